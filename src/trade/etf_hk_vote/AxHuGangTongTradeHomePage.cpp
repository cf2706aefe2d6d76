#include "trade/etf_hk_vote/AxHuGangTongTradeHomePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxPage.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "platform/NumberText.h"
#include "platform/ui/Screen.h"
#include "trade/etf_hk_vote/AxHuGangTongEntrustPage.h"
#include "trade/home/AxTradeMenus.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

AX_REGISTER_FACTORY(AxHuGangTongTradeHomePage, "createPage:", &AxHuGangTongTradeHomePage::createPage);

namespace {

const QString kHgtDirection = QStringLiteral("EntrustDirection");

QString connectTitle()
{
    const std::optional<QString> named = AxRequirementsConfig::sharedManager().functionAddedNameWithID(QStringLiteral("1-21-39"));
    return named && !named->isEmpty() ? *named : QStringLiteral("港股通");
}

// The cancel tab: today's cancellable connect orders, a row's tap cancels it.
QVariantMap cancelTabParams()
{
    return {{QStringLiteral("AxTradeSearchKeyForSubSysNo"), QStringLiteral("103")},
            {QStringLiteral("AxTradeSearchKeyForFuncId"), QStringLiteral("7768")},
            {QStringLiteral("AxTradeSearchKeyForPkgParam"), QVariantMap{{QStringLiteral("query_kind"), QStringLiteral("1")}}},
            {QStringLiteral("AxTradeSearchKeyForNameOfShowColor"), QStringLiteral("entrust_amount")},
            {QStringLiteral("AxTradeSearchKeyForNameOfJudgeColor"), QStringLiteral("entrust_bs")},
            {QStringLiteral("AxTradeSearchKeyForValueOfUpColor"), QStringLiteral("买")},
            {QStringLiteral("AxTradeSearchKeyForEventType"), QStringLiteral("1")},
            {QStringLiteral("AxTradeSearchKeyForFuncIdOfEvent"), QStringLiteral("7765")},
            {QStringLiteral("AxTradeSearchKeyForAlertMsgOfEvent"), QStringLiteral("是否撤单？")},
            {QStringLiteral("AxTradeSearchKeyForPkgParamOfEvent"), QVariantMap{{QStringLiteral("exchange_type"), QStringLiteral("G")}}},
            {QStringLiteral("AxTradeSearchKeyForNameArrOfEvent"),
             QStringList{QStringLiteral("entrust_no"), QStringLiteral("stock_account"), QStringLiteral("stock_name"),
                         QStringLiteral("stock_code"), QStringLiteral("entrust_price"), QStringLiteral("entrust_amount")}}};
}

} // namespace

const QStringList& AxHuGangTongTradeHomePage::titles()
{
    static const QStringList t{QStringLiteral("买入"), QStringLiteral("卖出"), QStringLiteral("撤单"),
                               QStringLiteral("持仓"), QStringLiteral("查询"), QStringLiteral("其他")};
    return t;
}

QObject* AxHuGangTongTradeHomePage::createPage(const QVariant& params)
{
    const axp::Size size = axp::Screen::main().pageSize();
    auto* page = new AxHuGangTongTradeHomePage(axp::Rect(0, 0, size.width(), size.height() - 44));
    const QVariantMap p = params.toMap();
    const QString direction = p.value(kHgtDirection).toString();
    if (!direction.isEmpty() && axp::leadingInteger(direction) <= 1) {
        page->initialIndex_ = int(std::max<std::int64_t>(0, axp::leadingInteger(direction)));
        page->params_ = p;
    }
    page->selectedIndexStr_ = p.value(QStringLiteral("selectedIndex")).toString();
    page->setTitle(connectTitle());
    return page;
}

AxHuGangTongTradeHomePage::AxHuGangTongTradeHomePage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setPageCacheType(AxPageCacheCurrentStack);
    setBackgroundColor(uiColor("#f3f3f4"));
    scrollView_ = new AxScrollInfoView(axp::Rect(0, 0, frame.width(), frame.height()), this);
    scrollView_->setBackgroundColor(uiColor("#f6f6f8"));
    scrollView_->setInfoScrolldelegate(this);
    scrollView_->_setPageCache(true);
    scrollView_->loadTitle();
    if (AxConfigration::readConfigWithKey(QStringLiteral("trade_default_tab_page")).toString().toInt() == 1)
        initialIndex_ = 3;
    notification_ = QObject::connect(&AxTradeNotificationCenter::defaultCenter(), &AxTradeNotificationCenter::notified,
                                     this, [this](const QString& name, const QVariantMap& info) {
                                         if (name == QLatin1String(AxTradeNotificationForSwitchToStockEntrust))
                                             switchToStockEntrustNotification(info);
                                     });
}

AxHuGangTongTradeHomePage::~AxHuGangTongTradeHomePage() { QObject::disconnect(notification_); }

void AxHuGangTongTradeHomePage::componentDidDisplay()
{
    if (!selectedIndexStr_.isEmpty()) {
        initialIndex_ = std::clamp(int(axp::leadingInteger(selectedIndexStr_)), 0, 5);
        selectedIndexStr_.clear();
        selectTab(initialIndex_);
        return;
    }
    if (!scrollView_->currentPage())
        selectTab(initialIndex_);
    else
        AxScrollInfoView::displayEventOfPage(scrollView_->currentPage());
}

void AxHuGangTongTradeHomePage::componentDidDisappear()
{
    scrollView_->stopActivity();
    if (QObject* page = scrollView_->currentPage())
        AxScrollInfoView::disappearEventOfPage(page);
}

void AxHuGangTongTradeHomePage::selectTab(int index) { scrollView_->_setFocusIndex(index); }

QObject* AxHuGangTongTradeHomePage::tabPage(int index) const
{
    const QList<QObject*> pages = scrollView_->contentView();
    return index >= 0 && index < pages.size() ? pages[index] : nullptr;
}

QObject* AxHuGangTongTradeHomePage::getScrollContentViewIndex(int index)
{
    endEditing(true);
    const qreal w = frame().width();
    const qreal h = frame().height() - 37;
    QString component;
    QVariantMap params{{QStringLiteral("frame"), axp::stringFromRect(axp::Rect(0, 0, w, h))}};
    if (index == 0 || index == 1) {
        component = QStringLiteral("huGangTongEntrustPage");
        const QString direction = QString::number(index);
        params.insert(kHgtDirection, direction);
        if (tapHold_ == direction && !stockCode_.isEmpty())
            params.insert(QStringLiteral("stock_code"), stockCode_);
        // The creation parameters reach the first order tab only.
        for (auto it = params_.constBegin(); it != params_.constEnd(); ++it)
            if (it.key() != QLatin1String("frame"))
                params.insert(it.key(), it.value());
        params_.clear();
        params.insert(kHgtDirection, direction);
    } else if (index == 2) {
        component = QStringLiteral("tradeSearchPage");
        params.insert(cancelTabParams());
    } else if (index == 3) {
        component = QStringLiteral("huGangTongholdingPage");
    } else if (index == 4) {
        component = QStringLiteral("huGangTongSearchListPage");
    } else if (index == 5) {
        component = QStringLiteral("huGangTongTradeListPage");
    } else {
        return nullptr;
    }
    QObject* page = AxComponentFactory::createAndRegComponent(component, QVariant(params), component);
    if (axp::View* v = AxViewOfComponent(page))
        v->setFrame(axp::Rect(index * w, 0, w, h));
    return page;
}

void AxHuGangTongTradeHomePage::switchToStockEntrustNotification(const QVariantMap& info)
{
    if (AxTradeConfigration::sharedManager().currentTradeType() != AxTradeConfigration::kStock)
        return;
    stockCode_.clear();
    tapHold_.clear();
    if (!info.contains(kHgtDirection))
        return;
    const int tab = info.value(kHgtDirection).toString() == QLatin1String("0") ? 0 : 1;
    tapHold_ = QString::number(tab);
    stockCode_ = info.value(QStringLiteral("stock_code")).toString();
    if (auto* existing = dynamic_cast<AxHuGangTongEntrustPage*>(tabPage(tab))) {
        existing->reset();
        existing->setCodeAndSearch(stockCode_);
        tapHold_.clear();
    }
    selectTab(tab);
}

} // namespace ax
