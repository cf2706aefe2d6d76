#include "trade/home/AxTradeTabHomePage.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxPage.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "trade/home/AxTradeMenus.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

const QString AxTradeTabHomePage::kBuy = QStringLiteral("买入");
const QString AxTradeTabHomePage::kSell = QStringLiteral("卖出");
const QString AxTradeTabHomePage::kDirection = QStringLiteral("EntrustDirection");
const QString AxTradeTabHomePage::kItemName = QStringLiteral("AxTradeParmaKey_ItemName");

AxTradeTabHomePage::AxTradeTabHomePage(const axp::Rect& frame, int tradeType, const QColor& scrollBackground)
    : AxViewPage(frame), tradeType_(tradeType)
{
    setMenuStatus(2);
    setPageCacheType(AxPageCacheTradeStack);
    setBackgroundColor(uiColor("#f3f3f4"));
    const axp::Size screen = axp::Screen::main().bounds().size();
    scrollView_ = new AxScrollInfoView(axp::Rect(0, 0, screen.width(), screen.height() - 20 - 44), this);
    scrollView_->setBackgroundColor(scrollBackground);
    scrollView_->setInfoScrolldelegate(this);
    notification_ = QObject::connect(&AxTradeNotificationCenter::defaultCenter(), &AxTradeNotificationCenter::notified,
                                     this, [this](const QString& name, const QVariantMap& info) {
                                         if (name == QLatin1String(AxTradeNotificationForSwitchToStockEntrust))
                                             switchToStockEntrustNotification(info);
                                     });
}

AxTradeTabHomePage::~AxTradeTabHomePage() { QObject::disconnect(notification_); }

void AxTradeTabHomePage::setTabs(const QList<Tab>& tabs, const QStringList& defaultTabByValue)
{
    tabs_ = tabs;
    titleArray_.clear();
    for (const Tab& t : tabs_)
        titleArray_ << t.title;
    const QVariant tab = AxConfigration::readConfigWithKey(QStringLiteral("trade_default_tab_page"));
    if (tab.isValid() && !tab.toString().isEmpty()) {
        const std::int64_t v = axp::leadingInteger(tab.toString());
        if (v >= 0 && v < defaultTabByValue.size())
            currentIndex_ = readIndexWithTitle(defaultTabByValue[int(v)]);
        // A default naming a tab this edition does not show opens on the first tab
        // rather than on none.
        if (currentIndex_ < 0)
            currentIndex_ = 0;
    }
    scrollView_->_setPageCache(true);
    scrollView_->loadTitle();
}

axp::NavigationItem* AxTradeTabHomePage::navigationItem()
{
    axp::NavigationItem* item = AxViewPage::navigationItem();
    if (navigationBuilt_)
        return item;
    navigationBuilt_ = true;
    axp::Button* button = makeNavigationButton();
    item->setRightBarButtonItem(axp::BarButtonItem::withCustomView(button));
    // The root keeps a page's own right view instead of its default one.
    setRepraceRightView(button);
    return item;
}

void AxTradeTabHomePage::focus(std::int64_t index) { scrollView_->_setFocusIndex(index); }

void AxTradeTabHomePage::focusByParams()
{
    if (paramsDic_.contains(kDirection)) {
        const QString d = paramsDic_.value(kDirection).toString();
        if (d == QLatin1String("0"))
            focus(readIndexWithTitle(kBuy));
        else if (d == QLatin1String("1"))
            focus(readIndexWithTitle(kSell));
    } else if (paramsDic_.contains(kItemName)) {
        currentIndex_ = readIndexWithTitle(paramsDic_.value(kItemName).toString());
        focus(currentIndex_);
    } else {
        focus(currentIndex_);
    }
}

void AxTradeTabHomePage::focusCurrentWhenNone()
{
    if (!scrollView_->currentPage() && currentIndex_ >= 0)
        focus(currentIndex_);
}

void AxTradeTabHomePage::componentDidDisplay()
{
    focusByParams();
    if (forgetsParamsOnDisplay_)
        paramsDic_.clear();
    focusCurrentWhenNone();
}

void AxTradeTabHomePage::componentDidDisappear() { scrollView_->stopActivity(); }

void AxTradeTabHomePage::sendRequest()
{
    if (auto* page = dynamic_cast<AxPage*>(currentTabPage()); page && page->respondsTo(AxSel::SendRequest))
        page->sendRequest();
}

std::optional<bool> AxTradeTabHomePage::isPageCache(int index)
{
    currentIndex_ = index;
    return index >= 0 && index < tabs_.size() && tabs_[index].cached;
}

QVariantMap AxTradeTabHomePage::cancelTabParams()
{
    return {{QStringLiteral("AxTradeSearchKeyForFuncId"), QStringLiteral("401")},
            {QStringLiteral("AxTradeSearchKeyForPkgParam"), QVariantMap{{QStringLiteral("action_in"), QStringLiteral("1")}}},
            {QStringLiteral("AxTradeSearchKeyForEventType"), QStringLiteral("1")},
            {QStringLiteral("AxTradeSearchKeyForFuncIdOfEvent"), QStringLiteral("304")},
            {QStringLiteral("AxTradeSearchKeyForAlertMsgOfEvent"), QStringLiteral("是否撤单？")}};
}

QObject* AxTradeTabHomePage::getScrollContentViewIndex(int index)
{
    if (index < 0 || index >= tabs_.size())
        return nullptr;
    // A keyboard left open by the tab being left must not cover the next one.
    endEditing(true);
    currentIndex_ = index;
    const Tab& tab = tabs_[index];
    QVariantMap params = tab.params;
    if (tab.title == kBuy || tab.title == kSell) {
        const QString d = tab.title == kBuy ? QStringLiteral("0") : QStringLiteral("1");
        params = !paramsDic_.isEmpty() && paramsDic_.value(kDirection).toString() == d ? paramsDic_ : orderTabParams(d);
    } else {
        paramsDic_.clear();
    }
    QObject* page = AxComponentFactory::createAndRegComponent(tab.component, params.isEmpty() ? QVariant() : QVariant(params),
                                                              tab.component);
    while (tabPages_.size() <= index)
        tabPages_.append(AxComponentRef());
    tabPages_[index] = AxComponentRef::of(page);
    const qreal w = axp::Screen::main().width();
    if (axp::View* v = AxViewOfComponent(page))
        v->setFrame(axp::Rect(index * w, 0, w, axp::Screen::main().pageSize().height() - 44 - 37));
    return page;
}

void AxTradeTabHomePage::resetOrderPage(QObject* page)
{
    if (auto* entrust = dynamic_cast<AxStockEntrustTab*>(page))
        entrust->reset();
}

void AxTradeTabHomePage::showSecurityOnOrderPage(QObject* page, const QString& code, const QString& exchangeType,
                                                 const QVariant& direction)
{
    if (auto* entrust = dynamic_cast<AxStockEntrustTab*>(page)) {
        entrust->setCode(code, exchangeType);
    } else if (auto* p = dynamic_cast<AxPage*>(page); p && p->respondsTo(AxSel::UpdateWithParams)) {
        // An order page that takes the security as parameters.
        p->updateWithParams(QVariantMap{{kDirection, direction},
                                        {QStringLiteral("stock_code"), code},
                                        {QStringLiteral("exchange_type"), exchangeType}});
    }
}

void AxTradeTabHomePage::switchToStockEntrustNotification(const QVariantMap& info)
{
    if (AxTradeConfigration::sharedManager().currentTradeType() != tradeType_ || !info.contains(kDirection))
        return;
    const int tab = readIndexWithTitle(info.value(kDirection).toString() == QLatin1String("0") ? kBuy : kSell);
    const QList<QObject*> pages = scrollView_->contentView();
    if (tab >= 0 && tab < pages.size())
        resetOrderPage(pages[tab]);
    focus(tab);
    showSecurityOnOrderPage(currentTabPage(), info.value(QStringLiteral("stock_code")).toString(),
                            info.value(QStringLiteral("exchange_type")).toString(), info.value(kDirection));
}

} // namespace ax
