#include "trade/margin/pages/AxTradeMarginHomePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxPage.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "trade/home/AxTradeMenus.h"
#include "trade/margin/pages/AxMarginOrderForm.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeMarginHomePage, "createPage:", &AxTradeMarginHomePage::createPage);

namespace {

const QString kBuy = QStringLiteral("买入");
const QString kSell = QStringLiteral("卖出");
const QString kDirection = QStringLiteral("EntrustDirection");
const QString kItemName = QStringLiteral("AxTradeParmaKey_ItemName");
const QString kEntrustPage = QStringLiteral("marginentrust");

struct Tab {
    const char* title;
    const char* component;
    bool cached;
};
constexpr Tab kTabs[] = {
    {"买入", "marginentrust", true},
    {"卖出", "marginentrust", true},
    {"撤单", "tradeSearchPage", true},
    {"持仓", "tradeholdingpage", false},
    {"查询", "margintradefunctionwithsearch", true},
    {"更多", "margintradefunctionwithmore", true},
};

} // namespace

QObject* AxTradeMarginHomePage::createPage(const QVariant& param)
{
    const axp::Size size = axp::Screen::main().pageSize();
    auto* page = new AxTradeMarginHomePage(axp::Rect(0, 0, size.width(), size.height() - 44));
    page->setTitle(QStringLiteral("融资融券"));
    if (const QVariantMap p = param.toMap(); !p.isEmpty())
        page->setParamsDic(p);
    return page;
}

AxTradeMarginHomePage::AxTradeMarginHomePage(const axp::Rect& frame) : AxViewPage(frame)
{
    setMenuStatus(2);
    setPageCacheType(AxPageCacheTradeStack);
    setBackgroundColor(uiColor("#f3f3f4"));
    const axp::Size screen = axp::Screen::main().bounds().size();
    scrollView_ = new AxScrollInfoView(axp::Rect(0, 0, screen.width(), screen.height() - 20 - 44), this);
    scrollView_->setBackgroundColor(uiColor("#f3f3f4"));
    scrollView_->setInfoScrolldelegate(this);
    for (const Tab& t : kTabs) {
        titleArray_ << QString::fromUtf8(t.title);
        pageCacheArray_ << (t.cached ? QStringLiteral("y") : QStringLiteral("n"));
    }
    // The margin home's own mapping: 0 is holdings here, not buy.
    const QVariant tab = AxConfigration::readConfigWithKey(QStringLiteral("trade_default_tab_page"));
    if (tab.isValid() && !tab.toString().isEmpty()) {
        static const char* const byValue[] = {"持仓", "买入", "卖出", "撤单", "查询", "更多"};
        const std::int64_t v = axp::leadingInteger(tab.toString());
        if (v >= 0 && v < 6)
            currentIndex_ = readIndexWithTitle(QString::fromUtf8(byValue[v]));
    }
    scrollView_->_setPageCache(true);
    scrollView_->loadTitle();
    notification_ = QObject::connect(&AxTradeNotificationCenter::defaultCenter(), &AxTradeNotificationCenter::notified,
                                     this, [this](const QString& name, const QVariantMap& info) {
                                         if (name == QLatin1String(AxTradeNotificationForSwitchToStockEntrust))
                                             switchToStockEntrustNotification(info);
                                     });
}

AxTradeMarginHomePage::~AxTradeMarginHomePage() { QObject::disconnect(notification_); }

void AxTradeMarginHomePage::focus(std::int64_t index) { scrollView_->_setFocusIndex(index); }

void AxTradeMarginHomePage::componentDidDisplay()
{
    if (!paramsDic_.isEmpty()) {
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
    } else {
        focus(currentIndex_);
    }
    if (!scrollView_->currentPage() && currentIndex_ >= 0)
        focus(currentIndex_);
}

void AxTradeMarginHomePage::componentDidDisappear() { scrollView_->stopActivity(); }

void AxTradeMarginHomePage::sendRequest()
{
    if (auto* page = dynamic_cast<AxPage*>(currentTabPage()); page && page->respondsTo(AxSel::SendRequest))
        page->sendRequest();
}

std::optional<bool> AxTradeMarginHomePage::isPageCache(int index)
{
    currentIndex_ = index;
    return pageCacheArray_.value(index) == QLatin1String("y");
}

axp::NavigationItem* AxTradeMarginHomePage::navigationItem()
{
    axp::NavigationItem* item = AxViewPage::navigationItem();
    if (navigationBuilt_)
        return item;
    navigationBuilt_ = true;
    auto* button = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 49, 31));
    button->setObjectName(QStringLiteral("top_icon_grid"));
    button->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("top_icon_grid")));
    button->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { openTradeGrid(); }, this);
    item->setRightBarButtonItem(axp::BarButtonItem::withCustomView(button));
    // The root keeps a page's own right view instead of its default one.
    setRepraceRightView(button);
    return item;
}

void AxTradeMarginHomePage::openTradeGrid()
{
    const QString id = QStringLiteral("marginTradeSudokuListPage");
    if (QObject* page = AxComponentFactory::createAndRegComponent(id, QVariant(), id))
        AxViewController::sharedManager().addPageToTop(page);
}

QObject* AxTradeMarginHomePage::getScrollContentViewIndex(int index)
{
    if (index < 0 || index >= titleArray_.size())
        return nullptr;
    endEditing(true);
    currentIndex_ = index;
    const QString title = titleArray_[index];
    const QString component = QString::fromLatin1(kTabs[index].component);
    if (title != kBuy && title != kSell)
        paramsDic_.clear();
    QVariantMap params;
    if (title == kBuy || title == kSell) {
        const QString d = title == kBuy ? QStringLiteral("0") : QStringLiteral("1");
        params = !paramsDic_.isEmpty() && paramsDic_.value(kDirection).toString() == d ? paramsDic_
                                                                                       : QVariantMap{{kDirection, d}};
    } else if (title == QStringLiteral("撤单")) {
        params = {{QStringLiteral("AxTradeSearchKeyForSubSysNo"), QStringLiteral("112")},
                  {QStringLiteral("AxTradeSearchKeyForFuncId"), QStringLiteral("401")},
                  {QStringLiteral("AxTradeSearchKeyForPkgParam"), QVariantMap{{QStringLiteral("action_in"), QStringLiteral("1")}}},
                  {QStringLiteral("AxTradeSearchKeyForEventType"), QStringLiteral("1")},
                  {QStringLiteral("AxTradeSearchKeyForFuncIdOfEvent"), QStringLiteral("304")},
                  {QStringLiteral("AxTradeSearchKeyForAlertMsgOfEvent"), QStringLiteral("是否撤单？")}};
    } else if (title == QStringLiteral("持仓")) {
        params = {{QStringLiteral("EntrustTradeType"), QStringLiteral("2")}};
    }
    QObject* page = AxComponentFactory::createAndRegComponent(component, params.isEmpty() ? QVariant() : QVariant(params),
                                                              component);
    while (tabPages_.size() <= index)
        tabPages_.append(AxComponentRef());
    tabPages_[index] = AxComponentRef::of(page);
    const qreal w = axp::Screen::main().width();
    if (axp::View* v = AxViewOfComponent(page))
        v->setFrame(axp::Rect(index * w, 0, w, axp::Screen::main().pageSize().height() - 44 - 37));
    return page;
}

void AxTradeMarginHomePage::switchToStockEntrustNotification(const QVariantMap& info)
{
    if (AxTradeConfigration::sharedManager().currentTradeType() != AxTradeConfigration::kMargin || !info.contains(kDirection))
        return;
    const int tab = readIndexWithTitle(info.value(kDirection).toString() == QLatin1String("0") ? kBuy : kSell);
    const QList<QObject*> pages = scrollView_->contentView();
    if (tab >= 0 && tab < pages.size())
        if (auto* form = dynamic_cast<AxMarginOrderForm*>(pages[tab])) {
            form->reset();
        }
    focus(tab);
    if (auto* form = dynamic_cast<AxMarginOrderForm*>(currentTabPage()))
        form->setCodeAndExchangeType(info.value(QStringLiteral("stock_code")).toString(),
                                     info.value(QStringLiteral("exchange_type")).toString());
}

} // namespace ax
