#include "trade/home/AxTradeStockHomePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxPage.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "MainFrame/shell/AxViewController.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "trade/home/AxTradeMenus.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeStockHomePage, "createPage:", &AxTradeStockHomePage::createPage);

namespace {

using S = AxTradeConfigration;
const QString kBuy = QStringLiteral("买入");
const QString kSell = QStringLiteral("卖出");
const QString kDirection = QStringLiteral("EntrustDirection");
const QString kItemName = QStringLiteral("AxTradeParmaKey_ItemName");
const QString kEntrustPage = QStringLiteral("stockentrustpage");

bool isLumKT()
{
    return AxConfigration::readConfigWithKey(QStringLiteral("business_type_flag")).toString() == QLatin1String("lumKT");
}

} // namespace

QObject* AxTradeStockHomePage::createPage(const QVariant& param)
{
    const axp::Size size = axp::Screen::main().pageSize();
    auto* page = new AxTradeStockHomePage(axp::Rect(0, 0, size.width(), size.height() - 44));
    page->setTitle(QStringLiteral("普通交易"));
    const QVariantMap p = param.toMap();
    if (!p.isEmpty()) {
        const bool keep = !isLumKT() || p.value(QStringLiteral("fastBuy")).toString() == QLatin1String("buy") ||
                          p.value(QStringLiteral("fastSell")).toString() == QLatin1String("sell") ||
                          p.value(QStringLiteral("type")).toString() == QLatin1String("1");
        if (keep)
            page->setParamsDic(p);
    }
    return page;
}

AxTradeStockHomePage::AxTradeStockHomePage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownWithSearch);
    setMenuStatus(2);
    setPageCacheType(AxPageCacheTradeStack);
    setBackgroundColor(uiColor("#f3f3f4"));
    const axp::Size screen = axp::Screen::main().bounds().size();
    scrollView_ = new AxScrollInfoView(axp::Rect(0, 0, screen.width(), screen.height() - 20 - 44), this);
    scrollView_->setBackgroundColor(uiColor("#f6f6f8"));
    scrollView_->setInfoScrolldelegate(this);
    titleArray_ = QStringList{kBuy, kSell, QStringLiteral("撤单"), QStringLiteral("持仓"), QStringLiteral("查询")};
    if (checkHasItem())
        titleArray_ << QStringLiteral("更多");
    const QVariant tab = AxConfigration::readConfigWithKey(QStringLiteral("trade_default_tab_page"));
    if (tab.isValid() && !tab.toString().isEmpty()) {
        static const QStringList byValue{kBuy, kSell, QStringLiteral("撤单"), QStringLiteral("持仓"),
                                         QStringLiteral("查询"), QStringLiteral("更多")};
        const std::int64_t v = axp::leadingInteger(tab.toString());
        if (v >= 0 && v < byValue.size())
            currentIndex_ = readIndexWithTitle(byValue[int(v)]);
        // A default naming a tab this edition does not show opens on the first tab
        // rather than on none.
        if (currentIndex_ < 0)
            currentIndex_ = 0;
    }
    scrollView_->_setPageCache(true);
    scrollView_->loadTitle();
    pageCacheArray_ = QStringList{QStringLiteral("y"), QStringLiteral("y"), QStringLiteral("y"),
                                  QStringLiteral("n"), QStringLiteral("y"), QStringLiteral("y")};
    notification_ = QObject::connect(&AxTradeNotificationCenter::defaultCenter(), &AxTradeNotificationCenter::notified,
                                     this, [this](const QString& name, const QVariantMap& info) {
                                         if (name == QLatin1String(AxTradeNotificationForSwitchToStockEntrust))
                                             switchToStockEntrustNotification(info);
                                     });
}

AxTradeStockHomePage::~AxTradeStockHomePage() { QObject::disconnect(notification_); }

axp::NavigationItem* AxTradeStockHomePage::navigationItem()
{
    axp::NavigationItem* item = AxViewPage::navigationItem();
    if (!navigationBuilt_) {
        navigationBuilt_ = true;
        auto* button = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 44, 44));
        button->setTag(9999);
        button->setObjectName(QStringLiteral("tradeListButton"));
        button->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_changedaccount")));
        button->addTarget(axp::ControlEventTouchUpInside, [](axp::Control* c) {
            AxViewController::sharedManager().navBtnTradeLogout(c);
        }, this);
        item->setRightBarButtonItem(axp::BarButtonItem::withCustomView(button));
        AxViewController::sharedManager().addNavRepraceRightView(button, this);
    }
    return item;
}

bool AxTradeStockHomePage::checkHasItem() { return axStockHasOtherItems(); }

void AxTradeStockHomePage::focus(std::int64_t index) { scrollView_->_setFocusIndex(index); }

void AxTradeStockHomePage::componentDidDisplay()
{
    if (isLumKT()) {
        type_ = int(axp::leadingInteger(paramsDic_.value(QStringLiteral("type")).toString()));
        if (type_ == 1) {
            isAdjustBuyBtn_ = true;
            focus(1);
        } else if (type_ == 0) {
            focus(isAdjustBuyBtn_ ? 0 : S::sharedManager().entrustBuyType() == 1 ? 1 : currentIndex_);
        } else {
            focus(0);
        }
    } else {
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
        paramsDic_.clear();
    }
    if (!scrollView_->currentPage())
        focus(currentIndex_);
}

void AxTradeStockHomePage::componentDidDisappear()
{
    type_ = 0;
    isAdjustBuyBtn_ = false;
    scrollView_->stopActivity();
}

void AxTradeStockHomePage::sendRequest()
{
    if (auto* page = dynamic_cast<AxPage*>(currentTabPage()); page && page->respondsTo(AxSel::SendRequest))
        page->sendRequest();
}

std::optional<bool> AxTradeStockHomePage::isPageCache(int index)
{
    currentIndex_ = index;
    return pageCacheArray_.value(index) == QLatin1String("y");
}

QObject* AxTradeStockHomePage::getScrollContentViewIndex(int index)
{
    // A keyboard left open by the tab being left must not cover the next one.
    endEditing(true);
    currentIndex_ = index;
    const QString title = titleArray_.value(index);
    if (title != kBuy && title != kSell)
        paramsDic_.clear();
    QString component;
    QVariantMap params;
    if (title == kBuy) {
        if (!paramsDic_.isEmpty() && paramsDic_.value(kDirection).toString() == QLatin1String("0")) {
            params = paramsDic_;
        } else {
            params.insert(kDirection, QStringLiteral("0"));
            if (isLumKT())
                params.insert(isAdjustBuyBtn_ ? QStringLiteral("AdjustBuyBtn") : QStringLiteral("TradeBtnClicked"),
                              QStringLiteral("TRUE"));
        }
        component = kEntrustPage;
    } else if (title == kSell) {
        params = !paramsDic_.isEmpty() && paramsDic_.value(kDirection).toString() == QLatin1String("1")
                     ? paramsDic_
                     : QVariantMap{{kDirection, QStringLiteral("1")}};
        component = kEntrustPage;
    } else if (title == QStringLiteral("撤单")) {
        component = QStringLiteral("tradeSearchPage");
        params = {{QStringLiteral("AxTradeSearchKeyForFuncId"), QStringLiteral("401")},
                  {QStringLiteral("AxTradeSearchKeyForPkgParam"), QVariantMap{{QStringLiteral("action_in"), QStringLiteral("1")}}},
                  {QStringLiteral("AxTradeSearchKeyForEventType"), QStringLiteral("1")},
                  {QStringLiteral("AxTradeSearchKeyForFuncIdOfEvent"), QStringLiteral("304")},
                  {QStringLiteral("AxTradeSearchKeyForAlertMsgOfEvent"), QStringLiteral("是否撤单？")}};
    } else if (title == QStringLiteral("持仓")) {
        component = QStringLiteral("tradeholdingpage");
    } else if (title == QStringLiteral("查询")) {
        component = QStringLiteral("tradefunctionwithsearch");
    } else if (title == QStringLiteral("更多")) {
        component = QStringLiteral("tradefunctionwithtrade");
    } else {
        return nullptr;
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

void AxTradeStockHomePage::switchToStockEntrustNotification(const QVariantMap& info)
{
    if (S::sharedManager().currentTradeType() != S::kStock || !info.contains(kDirection))
        return;
    const int tab = readIndexWithTitle(info.value(kDirection).toString() == QLatin1String("0") ? kBuy : kSell);
    const QList<QObject*> pages = scrollView_->contentView();
    if (tab >= 0 && tab < pages.size())
        if (auto* entrust = dynamic_cast<AxStockEntrustTab*>(pages[tab]))
            entrust->reset();
    focus(tab);
    QObject* current = currentTabPage();
    const QString code = info.value(QStringLiteral("stock_code")).toString();
    const QString exchange = info.value(QStringLiteral("exchange_type")).toString();
    if (auto* entrust = dynamic_cast<AxStockEntrustTab*>(current)) {
        entrust->setCode(code, exchange);
    } else if (auto* page = dynamic_cast<AxPage*>(current); page && page->respondsTo(AxSel::UpdateWithParams)) {
        // An order page that takes the security as parameters.
        page->updateWithParams(QVariantMap{{kDirection, info.value(kDirection)},
                                           {QStringLiteral("stock_code"), code},
                                           {QStringLiteral("exchange_type"), exchange}});
    }
}

} // namespace ax
