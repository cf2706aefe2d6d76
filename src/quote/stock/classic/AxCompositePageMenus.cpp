#include "quote/stock/classic/AxCompositePage.h"

// The bottom bar of the classic composite page and where its entries lead: the self-stock
// button, buy and sell (also from a tapped bid/ask price) through the trade session's
// router, the more-menu with the entries of the shown security and the edition, and the
// information and news pages it opens.

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "platform/NumberText.h"
#include "platform/ui/Animation.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "quote/stock/AxNewCompositePage.h"
#include "quote/stock/AxStockInfoTitles.h"
#include "quote/stock/classic/AxCompositePageSupport.h"
#include "widgets/hint/AxNoticeWidget.h"

#include <cmath>

namespace ax {

bool AxCompositePage::hasDDEView(const AxStockBasicInfo& b)
{
    return compositepage::requirementOn("1-23-1") && b.normalStock();
}

bool AxCompositePage::hasDetailView(const AxStockBasicInfo& b)
{
    return b.stock() || b.future() || b.HKStock() || b.isOptionMarket();
}

AxMenuItemList AxCompositePage::moreMenuEntries() const
{
    AxMenuItemList list;
    if (!hasStock_)
        return list;
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    const auto add = [&list](std::uint64_t id, const char* title, const char* image) {
        auto e = std::make_shared<AxMenuItemInfo>(id);
        e->setTitle(QString::fromUtf8(title));
        e->setImagePath(QString::fromLatin1(image));
        list.append(e);
    };
    const auto addSystem = [&list](std::uint32_t id, const char* image) {
        if (auto e = AxMenuItemInfo::systemMenuInfoWithID(id)) {
            e->setImagePath(QString::fromLatin1(image));
            list.append(e);
        }
    };
    const int app = compositepage::appType();
    if (app == 1 || app == 3) {
        if (hasDDEView(b))
            add(4102, "资金流", "mi_dde");
        if (hasDetailView(b))
            add(4101, "明细", "mi_mingi");
        if (app != 3 && b.normalStock())
            add(4105, "关联板块", "mi_bankuai");
        if (b.stock() && app != 3
            && AxConfigration::readConfigWithKey(QStringLiteral("source_of_information")).toString() == QLatin1String("true"))
            add(4103, "关联资讯", "mi_ziun");
        if (b.stock() && (app != 3 || compositepage::requirementOn("1-6-5")))
            add(4104, "F10", "mi_f10");
    } else if (app == 2) {
        if (!b.index())
            add(4101, "明细", "mi_mingi");
        if (b.future()) {
            add(4106, "平仓", "menu_flatware");
            add(4107, "开仓", "menu_openware");
            add(4108, "合约", "menu_contract");
        }
        addSystem(385, "mi_shanghai");
        addSystem(386, "mi_dalian");
        addSystem(387, "mi_zhengzhou");
        addSystem(388, "mi_duojin");
        if (compositepage::requirementOn("2-11"))
            addSystem(256, "mi_shichang");
    }
    return list;
}

void AxCompositePage::generateMoreMenuView()
{
    const double w = width() > 0 ? width() : 320;
    const double h = height() > 0 ? height() : 460;
    auto* holder = new axp::Button(axp::Rect(0, 0, w, h - 49));
    holder->setClipsToBounds(true);
    holder->setObjectName(QStringLiteral("moreMenuView"));
    holder->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) {
        if (moreMenuView_ && moreMenuView_->superview())
            dismissMoreMenu();
    }, this);
    moreMenuView_ = holder;
}

void AxCompositePage::_showMoreCustomMenu()
{
    const AxMenuItemList list = moreMenuEntries();
    if (list.isEmpty()) {
        menuMore_->setHidden(true);
        return;
    }
    customMenuBar_->loadItemsFromCustomSource(list, false);
    menuMore_->setHidden(false);
}

void AxCompositePage::moreMenuOnClick()
{
    if (!moreMenuView_)
        return;
    if (moreMenuView_->superview()) {
        dismissMoreMenu();
        return;
    }
    customMenuBar_->presentMoreContentViewFromPoint(axp::Point(moreMenuView_->width(), moreMenuView_->height()), moreMenuView_);
    displayMoreMenu();
}

void AxCompositePage::displayMoreMenu()
{
    if (!moreMenuView_)
        return;
    moreMenuView_->setAlpha(0);
    addSubview(moreMenuView_);
    bringSubviewToFront(moreMenuView_);
    QPointer<axp::Button> holder = moreMenuView_;
    axp::ViewAnimation::animate(0.4, [holder] {
        if (holder)
            holder->setAlpha(1);
    }, {}, this);
}

void AxCompositePage::dismissMoreMenu()
{
    if (!moreMenuView_)
        return;
    QPointer<axp::Button> holder = moreMenuView_;
    axp::ViewAnimation::animate(0.4, [holder] {
        if (holder)
            holder->setAlpha(0);
    }, [holder](bool) {
        if (holder)
            holder->removeFromSuperview();
    }, this);
}

void AxCompositePage::clearMoreMenu()
{
    if (!moreMenuView_)
        return;
    const QList<axp::View*> subs = moreMenuView_->subviews();
    for (axp::View* v : subs) {
        // The grid belongs to the menu bar; it only leaves the holder.
        if (auto* grid = qobject_cast<AxMoreMenuContentView*>(v))
            grid->detachItems();
        v->removeFromSuperview();
    }
    moreMenuView_->removeFromSuperview();
}

namespace {
AxCompositePage::TradeRoute& tradeRoute()
{
    static AxCompositePage::TradeRoute r;
    return r;
}
} // namespace

void AxCompositePage::setTradeRoute(TradeRoute route) { tradeRoute() = std::move(route); }

// Every trade road of the page goes through the session's router, which shows a trade
// page only to a logged-in account of its trade type.
void AxCompositePage::routeTrade(const QString& action, const QVariantMap& params)
{
    if (tradeRoute()) {
        tradeRoute()(action, params);
        return;
    }
    AxTradeSessionHooks* trade = AxTradeSessionHooks::installed();
    if (!trade)
        return;
    if (action == QLatin1String("fastBuy"))
        trade->fastBuyWithParams(params);
    else if (action == QLatin1String("fastSell"))
        trade->fastSellWithParams(params);
    else if (action == QLatin1String("futsentrustpage"))
        trade->enterTradePageWithComponent(action, params, 1);
    else
        trade->directToTradePage(action, params);
}

void AxCompositePage::setInMyStock(bool in)
{
    inMyStock_ = in;
    myStockBtn_->setTitle(in ? QStringLiteral("删除自选") : QStringLiteral("添加自选"));
}

void AxCompositePage::changedMyStock()
{
    if (!hasStock_)
        return;
    if (auto* root = qobject_cast<AxViewController*>(AxShellServices::rootController()); root && root->isNotificationAnimating())
        return;
    // Not named yet (the field answer is out): the banner could not say what was done.
    if (staticInfo_.basicInfo().name().isEmpty()) {
        AxShellServices::displayNotification(AxSelfStockService::notReadyText());
        return;
    }
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    const AxSelfStockService::Change c = AxSelfStockService::toggle(b.code(), b.type(), b.name(), inMyStock_);
    if (c.done)
        setInMyStock(!inMyStock_);
    AxShellServices::displayNotification(c.banner);
}

void AxCompositePage::speedTrade(bool sell)
{
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    if (AxShellServices::currentTradeType() == 3 && !b.isOptionMarket()) {
        AxShellServices::displayNotification(QStringLiteral("请您先切换账号，再重新操作!"));
        return;
    }
    QVariantMap params;
    const QString price = axp::fixedText(double(topPane_->newPrice()), 0);
    if (b.HKStock()) {
        if (b.type() == 0x2601 && AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-39"))) {
            params = {{QStringLiteral("basicInfo"), QVariant::fromValue(staticInfo_.basicInfoPtr())},
                      {QStringLiteral("EntrustPrice"), price},
                      {QStringLiteral("EntrustDirection"), sell ? QStringLiteral("1") : QStringLiteral("0")}};
            routeTrade(QStringLiteral("huGangTongTradeHomePage"), params);
            return;
        }
    } else if (b.stock() || b.isOptionMarket()) {
        params = {{QStringLiteral("basicInfo"), QVariant::fromValue(staticInfo_.basicInfoPtr())},
                  {QStringLiteral("EntrustPrice"), price}};
    }
    // The root remembers where to come back to after trading.
    AxMessage m(2016, this);
    AxMessageCenter::sendMessage(m);
    routeTrade(sell ? QStringLiteral("fastSell") : QStringLiteral("fastBuy"), params);
}

void AxCompositePage::userClickedOn(int tag, const QString& priceText)
{
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    if (AxShellServices::currentTradeType() == 3 && !b.isOptionMarket()) {
        AxShellServices::displayNotification(QStringLiteral("请您先切换账号，再重新操作!"));
        return;
    }
    const double unit = AxStockInfoDataImpl::sharedManager().getPriceUnit(static_cast<std::int16_t>(b.type()));
    const QString price = axp::fixedText(std::trunc(unit * axp::leadingDouble(priceText)), 0);
    const bool sell = tag > 4;
    if (b.HKStock()) {
        if (b.type() == 0x2601 && AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-39"))) {
            routeTrade(QStringLiteral("huGangTongTradeHomePage"),
                       {{QStringLiteral("EntrustPrice"), price},
                        {QStringLiteral("EntrustDirection"), sell ? QStringLiteral("1") : QStringLiteral("0")},
                        {QStringLiteral("basicInfo"), QVariant::fromValue(staticInfo_.basicInfoPtr())}});
        } else {
            AxNoticeWidget::toastWithTitle(QStringLiteral("提示"), QStringLiteral("不支持港股交易"), nullptr);
        }
        return;
    }
    if ((b.stock() || b.future() || b.isOptionMarket()) && axp::leadingDouble(priceText) > 0)
        routeTrade(sell ? QStringLiteral("fastSell") : QStringLiteral("fastBuy"),
                   {{QStringLiteral("basicInfo"), QVariant::fromValue(staticInfo_.basicInfoPtr())},
                    {QStringLiteral("EntrustPrice"), price}});
}

QObject* AxCompositePage::menuBarClickedWithMenuID(std::uint64_t id)
{
    changeTabbarTitle(QStringLiteral("设置"));
    switch (id) {
    case 4096: switchPage(kOverview); return nullptr;
    case 4097: switchPage(kTrend); return nullptr;
    case 4098: switchPage(kKline); return nullptr;
    case 4099:
    case 4100:
        // From the menu the order goes out without telling the root first.
        routeTrade(id == 4099 ? QStringLiteral("fastBuy") : QStringLiteral("fastSell"),
                   {{QStringLiteral("basicInfo"), QVariant::fromValue(staticInfo_.basicInfoPtr())},
                    {QStringLiteral("EntrustPrice"), axp::fixedText(double(topPane_->newPrice()), 0)}});
        return nullptr;
    case 4106: // "平仓" and "开仓": the futures order page, after the login it may need
    case 4107:
        routeTrade(QStringLiteral("futsentrustpage"),
                   {{QStringLiteral("basicInfo"), QVariant::fromValue(staticInfo_.basicInfoPtr())},
                    {QStringLiteral("EntrustPrice"), axp::fixedText(double(topPane_->newPrice()), 0)}});
        return nullptr;
    case 4108: { // "合约": the contract's margin page
        QVariantMap params;
        if (!staticInfo_.basicInfo().code().isEmpty())
            params.insert(QStringLiteral("basicInfo"), QVariant::fromValue(staticInfo_.basicInfoPtr()));
        if (topPane_->newPrice() >= 1)
            params.insert(QStringLiteral("newprice"), axp::fixedText(double(topPane_->newPrice()), 0));
        const QString component = QStringLiteral("futscontractbailpage");
        QObject* page = AxComponentFactory::createAndRegComponent(component, params, component);
        AxMessage m(compositepage::kMsgOpenPage, this);
        m.setName(component);
        if (page)
            params.insert(QStringLiteral("targetpage"), QVariant::fromValue(page));
        m.setParams(params);
        AxMessageCenter::sendMessage(m);
        return page;
    }
    case 4101: switchPage(kTicks); return nullptr;
    case 4102: switchPage(kCapitalFlow); return nullptr;
    case 4105: switchPage(kRelatedBlocks); return nullptr;
    case 4103: // "关联资讯" opens the same page as "F10"
    case 4104: openInformationPage(); return nullptr;
    default: return nullptr;
    }
}

void AxCompositePage::openInformationPage()
{
    QVariantMap params;
    if (!staticInfo_.basicInfo().code().isEmpty())
        params.insert(QStringLiteral("AxStockBasicInfo"), QVariant::fromValue(staticInfo_.basicInfoPtr()));
    QString component = QStringLiteral("informationF10Page");
    if (stockinfo::webProfileChosen()) {
        params.insert(QStringLiteral("pageType"), QStringLiteral("webF10"));
        component = QStringLiteral("webInfoListPage");
    }
    QObject* page = AxComponentFactory::createAndRegComponent(component, params, component);
    AxMessage m(compositepage::kMsgOpenPage, this);
    m.setName(component); // the page asked for, also when none was made
    if (page)
        params.insert(QStringLiteral("targetpage"), QVariant::fromValue(page));
    m.setParams(params);
    AxMessageCenter::sendMessage(m);
}

void AxCompositePage::openNewsTitle(int row)
{
    const QList<AxStockNewsTitle>& titles = newsList_->titles();
    if (row < 0 || row >= titles.size())
        return;
    // The stock news detail page asks the item's text by its serial number. The list's
    // record carries the file path as its address; every present value is passed.
    const AxStockNewsTitle& t = titles.at(row);
    QVariantMap params;
    const std::pair<const char*, const QString*> values[] = {
        {"serialNO", &t.serialNo}, {"date", &t.sendDate}, {"contentTitle", &t.title}, {"url", &t.filePath}};
    for (const auto& [key, value] : values)
        if (!value->isEmpty())
            params.insert(QString::fromLatin1(key), *value);
    params.insert(QStringLiteral("vcFilePath"), QString());
    const QString component = QStringLiteral("stockinformationDetailPage");
    QObject* page = AxComponentFactory::createAndRegComponent(component, params, component);
    if (!page)
        return;
    AxMessage m(compositepage::kMsgOpenPage, this);
    m.setParams({{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
    AxMessageCenter::sendMessage(m);
}

} // namespace ax
