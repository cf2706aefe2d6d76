// The root controller's bus messages, start-up hand-over, background and
// foreground, and its menu actions.
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxPage.h"
#include "MainFrame/shell/AxMenuActions.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "platform/TextValues.h"
#include "platform/Timer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace ax {

AxViewController::SplashFactory& axSplashFactory();

namespace {

AxTradeSessionHooks* sessionHooks() { return AxTradeSessionHooks::installed(); }
bool isLoggedIn() { return sessionHooks() && sessionHooks()->loginstatus(); }
AxNetworkStatusHooks* net() { return AxNetworkStatusHooks::installed(); }
AxNotifyCenterHooks* notifyCenter() { return AxNotifyCenterHooks::installed(); }
AxShellServiceHooks& serviceHooks() { return AxShellServiceHooks::shared(); }
int infoCenterType() { return notifyCenter() ? notifyCenter()->infoCenterType() : 0; }

// Redraws the window's status strip at every turn of the minute (platform clock).
void tickStatusClock(AxViewController* root) {
    const qint64 now = axp::Clock::current().wallNow().toMSecsSinceEpoch();
    axp::after(60000 - now % 60000, root, [root] {
        if (axp::Window* w = root->isViewLoaded() ? root->view()->window() : nullptr)
            if (axp::View* strip = w->statusBar()) strip->setNeedsDisplay();
        tickStatusClock(root);
    });
}

constexpr const char* kVersionSeen = "5.6.1.5";
// After the main interface is built: long enough for the home page's first prices.
constexpr axp::Millis kKeyboardPreloadDelayMs = 1000;
// After the main interface is built: past the home's first prices and pictures and the
// keyboards made in advance.
constexpr axp::Millis kStartupSettledDelayMs = 15000;

} // namespace

// ====================================================================== bus

bool AxViewController::handleMessage(AxMessage& message) {
    const QVariantMap& params = message.params();
    switch (message.number()) {
    case 2002: {
        if (status_ == Starting) {
            const bool ok = params.value(QStringLiteral("AxParamKey_Result")).toBool();
            status_ = ok ? Running : SplashWaiting;
            if (ok && !AxConfigrationHelpers::isLoadBalance() && net()) net()->removePhyNetWorkDelegate(this);
        }
        if (splashPage_ && splashPage_->isRegViewOnScreen() && splashPage_->superview()) return true;
        removeSplashView();
        return true;
    }
    case 2003: {
        if (QObject* insert = AxMessage::objectFrom(params.value(QStringLiteral("tradeforwordinsertpage"))))
            pagesStackTrade_.append(AxComponentRef::of(insert));
        addPageToTop(AxMessage::objectFrom(params.value(QStringLiteral("targetpage"))));
        return true;
    }
    case 2004:
        back();
        return true;
    case 2005:
        home();
        return true;
    case 2006:
        addPageToBottom(AxMessage::objectFrom(params.value(QStringLiteral("targetpage"))));
        return true;
    case 2010:
        refreshOnReconnect(axp::stringValue(params.value(QStringLiteral("network_reconnect_type"))));
        return true;
    case 2012:
        newMessageArrived(message);
        return true;
    case 2013:
        if (notifyCenter()) notifyCenter()->showAffiche();
        return true;
    case 2014:
        return true;
    case 2015:
        if (AxPage* p = pageOf(presentedPage_.get()))
            if (p->respondsTo(AxSel::ComponentDidDisplay)) p->componentDidDisplay();
        newMessageArrived(message);
        return true;
    case 2016:
        lastSelMenuID_ = currentMenuID_ == 18 ? 18 : 23;
        return true;
    default:
        return AxMessageCenter::dispatchMessageToChild(message, this);
    }
}

bool AxViewController::searchCoversPage() const {
    return searchView_ && searchView_->superview() && searchView_.data() != qobject_cast<axp::View*>(presentedPage_.get());
}

void AxViewController::refreshOnReconnect(const QString& type) {
    bool refresh = false;
    if (type == QLatin1String("sys-tcp-connectTried")) refresh = currentMenuID_ != 515;
    else refresh = currentMenuID_ == 515 && isLoggedIn() && !(sessionHooks() && sessionHooks()->bLockAndFreezed());
    if (!refresh || searchCoversPage()) return;
    AxPage* p = pageOf(presentedPage_.get());
    if (!p) return;
    if (p->respondsTo(AxSel::ComponentDidDisplay)) p->componentDidDisplay();
    else if (p->respondsTo(AxSel::SendRequest)) p->sendRequest();
}

void AxViewController::newMessageArrived(AxMessage& message) {
    if (status_ != Running) return;
    AxNotifyCenterHooks* nc = notifyCenter();
    if (infoCenterType() == 2) {
        if (nc) nc->showLastNotify();
        return;
    }
    if (AxPage* p = pageOf(presentedPage_.get()))
        if (p->handleMessage(message)) return;
    const bool centrePage = nc && nc->isNotifyInfoCenterPage(presentedPage_.get());
    if (centrePage || configStringValue("reg_APNs_Telephone").isEmpty()) {
        if (nc) nc->notifyListShouldRefresh();
    } else {
        // An edition's home page listens for "axNotifyInfoEventIcon" to show its message mark.
        if (nc) axp::postToMain([] {
            if (AxNotifyCenterHooks* c = AxNotifyCenterHooks::installed()) c->postNotifyInfoEventIcon();
        });
    }
}

// ====================================================================== start-up

void AxViewController::setupEvent() {
    if (status_ == SplashWaiting) {
        if (AxConfigration::readConfigWithKey(QStringLiteral("show_type_home")).toInt() == 3)
            AxConfigration::writeConfigWithKey(QStringLiteral("homepage-NewbleGuideNotice"), QStringLiteral("showed"));
        if (configStringValue("before_update_ver") == QLatin1String(kVersionSeen)) {
            showSplashView(!splashPage_);
            return;
        }
        bool guide = false;
        if (!configStringValue("home_guide_show").isEmpty() && serviceHooks().showNewbleGuide) {
            guide = true;
            AxConfigration::writeConfigWithKey(QStringLiteral("homepage-NewbleGuideNotice"), QStringLiteral("showed"));
        }
        for (const char* key : {"site_current", "site_cm", "site_ct", "site_un"})
            AxConfigration::writeConfigWithKey(QString::fromLatin1(key), QVariant());
        AxConfigration::writeConfigWithKey(QStringLiteral("before_update_ver"), QString::fromLatin1(kVersionSeen));
        if (guide) serviceHooks().showNewbleGuide(); // the guide calls showSplashView(true) when left
        else showSplashView(true);
        return;
    }
    if (status_ == Running && presentedPage_) {
        if (searchCoversPage()) return;
        if (currentMenuID_ == 515 && !(net() && net()->isSSLNetWorkAvailableLocal())) return;
        AxPage* p = pageOf(presentedPage_.get());
        if (p->respondsTo(AxSel::ComponentWillDisplay)) p->componentWillDisplay();
        if (p->respondsTo(AxSel::ComponentDidDisplay)) p->componentDidDisplay();
    }
}

void AxViewController::showSplashView(bool onScreen) {
    if (!splashPage_) {
        const axp::Rect frame = axp::Screen::main().bounds();
        AxSplashScreen* s = axSplashFactory() ? axSplashFactory()(frame) : nullptr;
        splashPage_ = s ? s : new AxSplashStandIn(frame);
            }
    if (onScreen) {
        view()->addSubview(splashPage_);
        splashPage_->setFrame(view()->bounds());
    }
    if (net()) net()->registerPhyNetWorkDelegate(this);
    else phyNetWorkStatusDidChange(0);
    if (status_ == SplashWaiting) {
        if (serviceHooks().readDeviceUUID) serviceHooks().readDeviceUUID();
        removeSplashView();
    }
}

void AxViewController::phyNetWorkStatusDidChange(int state) {
    if (state == 0 || !splashPage_) return;
    if (status_ == SplashWaiting) {
        status_ = Starting;
        splashPage_->splashStart();
        return;
    }
    if (status_ == Starting || !AxConfigrationHelpers::isLoadBalance()) return;
    if (net() && state == net()->phyNetworkStatusForPrev()) {
        if (net()->checkReloadDataDuration(3600)) splashStartAgain();
        else net()->reconnectTCP();
    } else {
        splashStartAgain();
    }
}

void AxViewController::removeSplashView() {
    if (splashPage_ && splashPage_->superview()) {
        // As any page that leaves: the splash stops its spinner and its listeners.
        AxPage* splash = pageOf(splashPage_.data());
        if (splash && splash->respondsTo(AxSel::ComponentWillDisappear)) splash->componentWillDisappear();
        splashPage_->removeFromSuperview();
        if (splash && splash->respondsTo(AxSel::ComponentDidDisappear)) splash->componentDidDisappear();
        initAndEnterMain();
        return;
    }
    QObject* p = presentedPage_.get();
    if (p && !qobject_cast<AxSplashScreen*>(p))
        if (AxPage* page = pageOf(p))
            if (page->respondsTo(AxSel::ComponentDidDisplay)) page->componentDidDisplay();
}

void AxViewController::initAndEnterMain() {
    axp::View* root = view();
    if (!mainBuilt_) {
        mainBuilt_ = true;
        if (net()) net()->observeLinkState([self = QPointer<AxViewController>(this)] {
            if (self) self->updateLinkCover();
        });
        makeLeftPanel();
        tickStatusClock(this);
        if (biOS7_) {
            sysBarView_ = new axp::View(axp::Rect(0, 0, screenWidth_, kStatusStrip), root);
            sysBarView_->setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("navbarbg"), QStringLiteral("fc")));
        }
        navigationBar_ = new axp::NavigationBar(axp::Rect(0, kStatusStrip, screenWidth_, kNavigationBarHeight), root);
        navigationBar_->setTitleColor(Qt::white);
        menuBar_ = new AxMenuBar(axp::Rect(0, root->height() - kMenuBarHeight, screenWidth_, kMenuBarHeight));
        root->addSubview(menuBar_);
        const axp::Rect marquee(0, 0, screenWidth_, 27);
        marqueeView_ = serviceHooks().makeMarqueeView ? serviceHooks().makeMarqueeView(marquee) : new axp::View(marquee);
        own(marqueeView_);
        if (auto items = AxMenuItemInfo::menuListWithSelectedMenuIDForStockEx(16)) menuBar_->loadItemsFromSource(*items);
        refreshDisplay();
        // The custom keyboards are made in advance, once the home page has had its first
        // prices drawn: no field can ask for one before the customer has seen the home,
        // and one asked for sooner is made then.
        if (serviceHooks().loadKeyboards)
            axp::after(kKeyboardPreloadDelayMs, this, [] { if (serviceHooks().loadKeyboards) serviceHooks().loadKeyboards(); });
        if (serviceHooks().startupSettled)
            axp::after(kStartupSettledDelayMs, this, [] { if (serviceHooks().startupSettled) serviceHooks().startupSettled(); });
        const axp::Rect search(0, biOS7_ ? kStatusStrip : 0, screenWidth_, screenHeight_ - kStatusStrip);
        searchView_ = serviceHooks().makeSearchView ? serviceHooks().makeSearchView(search) : new axp::View(search);
        if (!serviceHooks().makeSearchView) {
            searchView_->setBackgroundColor(Qt::white);
            searchView_->setObjectName(QStringLiteral("searchView"));
        }
        own(searchView_);
        if (infoCenterType() != 2 && notifyCenter()) notifyCenter()->registerDevice(false);
    }
    view()->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4")));
    selectMenu(16);
    forwordAxMainPage();
}

void AxViewController::forwordAxMainPage() {
    if (QObject* market = AxComponentFactory::createAndRegComponent(QStringLiteral("marketlistpage"), QVariant(),
                                                                    QStringLiteral("marketlistpage")))
        _pushPageIntoStack(market, 23);
    const QString home = judgeHomePage();
    if (QObject* page = AxComponentFactory::createAndRegComponent(home, QVariant(), home)) addPageToTop(page, 0);
    if (notifyCenter()) notifyCenter()->showLastNotify();
}

QString AxViewController::judgeHomePage() const {
    QString e = configStringValue("custumer_type_flag");
    // The web home only with a page to show: without "web_url_home" it would be a white page
    // with neither bar nor menu, so the edition's own home stands.
    if (AxConfigration::readConfigWithKey(QStringLiteral("show_type_home")).toInt() == 3 &&
        !configStringValue("web_url_home").trimmed().isEmpty())
        e = QStringLiteral("ulmbweb");
    int appType = 0;
    try {
        appType = AxRequirementsConfig::sharedManager().getAppType();
    } catch (const AxConfigFailure&) {
        appType = 0;
    }
    static const QHash<QString, QString> byEdition = {
        {QStringLiteral("jrou"), QStringLiteral("homepageforqelv")},   {QStringLiteral("rosk"), QStringLiteral("homepagefornarv")},
        {QStringLiteral("ulmb"), QStringLiteral("homepagefornarv")},   {QStringLiteral("yomb"), QStringLiteral("homepagefornarv")},
        {QStringLiteral("cimq"), QStringLiteral("homepageforzortweb")}, {QStringLiteral("mtpw"), QStringLiteral("homepagefornarv")},
        {QStringLiteral("dunmere"), QStringLiteral("homepage")},       {QStringLiteral("corlane"), QStringLiteral("homepageforqelv")},
        {QStringLiteral("vbak"), QStringLiteral("homepagefornarv")},   {QStringLiteral("tamsel"), QStringLiteral("homepagefornarv")},
        {QStringLiteral("fesk"), QStringLiteral("homepagefornarv")},   {QStringLiteral("gawm"), QStringLiteral("homepagefornarv")},
        {QStringLiteral("lurbo"), QStringLiteral("homepagefornarv")},  {QStringLiteral("ulmbweb"), QStringLiteral("homepageforkova")},
    };
    if (appType == 3) return QStringLiteral("homepageforqelv");
    if (e == QLatin1String("nisp"))
        return configStringValue("business_type_flag") == QLatin1String("lumKT") ? QStringLiteral("homePageforlumkt")
                                                                       : QStringLiteral("homepagefornarv");
    return byEdition.value(e, QStringLiteral("homepagefornarv"));
}

bool AxViewController::splashStartAgain() {
    if (status_ != Running && status_ != SplashWaiting) return false;
    status_ = Starting;
    if (sessionHooks()) sessionHooks()->tradeLogoutAllAccount(false);
    if (net()) net()->removeAllPush();
    if (splashPage_) splashPage_->splashStart();
    return true;
}

void AxViewController::redoSplash() {
    if (AxConfigrationHelpers::isLoadBalance()) {
        if (!splashStartAgain()) axp::after(60000, this, [this] { redoSplash(); });
        return;
    }
    if (sessionHooks()) sessionHooks()->tradeLogoutAllAccount(false);
    dismissPresented(false);
    if (net()) net()->removeAllPush();
    pagesStack_.clear();
    pagesStackMyStock_.clear();
    pagesStackQuote_.clear();
    pagesStackTrade_.clear();
    componentsDic_.clear();
    status_ = SplashWaiting;
    showSplashView(true);
}

void AxViewController::applicationEnterForeground() { setupEvent(); }

void AxViewController::applicationEnterBackground() {
    if (status_ == Running) {
        if (AxPage* p = pageOf(presentedPage_.get())) {
            if (p->respondsTo(AxSel::ComponentWillDisappear)) p->componentWillDisappear();
            if (p->respondsTo(AxSel::ComponentDidDisappear)) p->componentDidDisappear();
        }
        if (AxUserActionHooks* a = AxUserActionHooks::installed()) a->notifyUserAction(1, QVariant());
    }
    if (net()) net()->saveNetWorkTraffic();
    if (serviceHooks().saveLastBrowseStocks) serviceHooks().saveLastBrowseStocks();
}

void AxViewController::showNotifyInfoPage() {
    if (notifyCenter() && notifyCenter()->unshowCount() > 0) addNormalPage(QStringLiteral("notifyInfoCenterPage"));
}

// ====================================================================== bottom menu

AxMenuBarDelegate* AxViewController::presentedMenuReceiver() {
    return dynamic_cast<AxMenuBarDelegate*>(presentedPage_.get());
}

void AxViewController::entryClick(std::int64_t menuId, const QString& startPage) {
    lastSelMenuID_ = -1;
    view()->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#ffffff")));
    if (currentMenuID_ != menuId) {
        selectMenu(menuId);
        if (currentPageStack_->isEmpty()) addNormalPage(startPage, 0);
        else showTopOfStack(currentPageStack_);
        return;
    }
    if (currentPageStack_ && currentPageStack_->size() > 1) cutToBottomAndShow();
}

void AxViewController::tradeClick() {
    if (AxTradeSessionHooks* t = sessionHooks()) {
        t->setEntrustBuyType(0);
        t->setIsFromTradeMenu(false);
    }
    view()->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4")));
    if (currentMenuID_ == 515) {
        if (!isLoggedIn() || (sessionHooks() && sessionHooks()->bLockAndFreezed()) || pagesStackTrade_.size() <= 1) return;
        cutToBottomAndShow();
    }
    selectMenu(515);
    lastSelMenuID_ = 515;
    QObject* page = nullptr;
    AxComponentRef keep;
    if (!pagesStackTrade_.isEmpty()) keep = AxComponentRef::of(rootPageWihtCurrentStack());
    else keep = AxComponentRef::of(AxComponentFactory::createAndRegComponent(QStringLiteral("tradehomepage"), QVariant(),
                                                                               QStringLiteral("tradehomepage")));
    page = keep.get();
    if (page) addPageToTop(page, 0);
}

void AxViewController::customMenuBarEvent(std::int64_t menuId, const QString& pageName) {
    lastSelMenuID_ = currentMenuID_ == 515 ? -1 : currentMenuID_;
    view()->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4")));
    const std::int64_t entry = menuId > 895 ? 944 : menuId;
    if (entry == currentMenuID_) {
        if (currentPageStack_ && currentPageStack_->size() > 1) cutToBottomAndShow();
        return;
    }
    selectMenu(944);
    if (currentPageStack_->isEmpty()) addNormalPage(pageName, 0);
    else showTopOfStack(currentPageStack_);
}

void AxViewController::menuBarClickedWithMenuID(AxMenuBar*, std::uint64_t menuId) {
    switch (menuId) {
    case 16:
        lastSelMenuID_ = -1;
        view()->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4")));
        if (currentMenuID_ == 16 && pagesStack_.size() == 1) return;
        selectMenu(16);
        home();
        return;
    case 17:
        if (sessionHooks())
            sessionHooks()->loginToStockTradePage(QStringLiteral("onlineopenaccountlmkt"), {{QStringLiteral("btnTag"), QStringLiteral("2")}});
        return;
    case 18:
        entryClick(18, QStringLiteral("selfstockpage"));
        return;
    case 23:
        entryClick(23, QStringLiteral("marketlistpage"));
        return;
    case 515:
        tradeClick();
        return;
    case 944: customMenuBarEvent(944, QStringLiteral("infoscrollpage")); return;
    case 945: customMenuBarEvent(945, QStringLiteral("informationPage")); return;
    case 946: customMenuBarEvent(946, QStringLiteral("financesupermarketpage")); return;
    case 947: customMenuBarEvent(947, QStringLiteral("supermarketPageForGAVQ")); return;
    case 948: customMenuBarEvent(948, QStringLiteral("informationPage")); return;
    case 949: customMenuBarEvent(949, QStringLiteral("supermarketPageForPAVT")); return;
    case AxMenuBar::kMoreMenuID:
        if (moreMenuView_ && moreMenuView_->superview()) {
            dismissMoreMenu();
            return;
        }
        ensureMoreMenuView();
        if (menuBar_) menuBar_->presentMoreContentViewFromPoint(axp::Point(moreMenuView_->width(), moreMenuView_->height()), moreMenuView_);
        displayMoreMenu();
        return;
    default:
        // The built-in lists put function ids on the bar (and in its grid): they
        // open what the function grids open.
        if (menuId < AxMenuBar::kMoreMenuID) {
            if (moreMenuView_ && moreMenuView_->superview()) dismissMoreMenu();
            forwordWithMenuOnClick(menuId);
        }
        return;
    }
}

void AxViewController::reloadMenuAtSelected(std::int64_t menuId) {
    static const QHash<std::int64_t, int> index = {{16, 0}, {18, 1}, {23, 2}, {515, 3}, {944, 4}};
    const auto it = index.find(menuId);
    if (it == index.end()) {
        selectMenu(16);
        if (menuBar_) menuBar_->reloadMenuAtSelected(0);
        return;
    }
    view()->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#ffffff")));
    if (menuId == 515 && currentMenuID_ != 515) lastSelMenuID_ = currentMenuID_;
    selectMenu(menuId);
    if (menuBar_) menuBar_->reloadMenuAtSelected(it.value());
}

bool AxViewController::backToEntryBeforeTrade() {
    const std::int64_t entry = lastSelMenuID_;
    if (currentMenuID_ != 515 || entry == -1 || entry == 515) return false;
    AxPageStack* stack = stackFor(entry);
    if (!stack || stack->isEmpty()) return false;
    lastSelMenuID_ = -1;
    reloadMenuAtSelected(entry);
    showTopOfStack(currentPageStack_);
    return true;
}

void AxViewController::willBack() {
    if (lastSelMenuID_ == -1 || isLoggedIn()) reloadMenuAtSelected(currentMenuID_);
    else reloadMenuAtSelected(lastSelMenuID_);
    back();
}

// ====================================================================== function menu

QObject* AxViewController::createPage(const QString& name, const QVariantMap& params, const QString& componentId) {
    return AxComponentFactory::createAndRegComponent(name, params.isEmpty() ? QVariant() : QVariant(params), componentId);
}

void AxViewController::sendTradePage(const QString& name, const QVariantMap& params, const QString& componentId,
                                     std::uint64_t number) {
    QObject* page = createPage(name, params, componentId);
    AxMessage message(number, this);
    message.params().insert(QStringLiteral("targetpage"), AxMessage::objectValue(page));
    if (AxTradeSessionHooks* t = sessionHooks()) t->distributeTradeMessage(message);
}

void AxViewController::createPageWithComponent(const QString& name, const QVariantMap& param, std::uint64_t number,
                                               const QString& key) {
    QObject* page = createPage(name, param, name);
    AxMessage message(number, this);
    message.params().insert(key, AxMessage::objectValue(page));
    if (AxTradeSessionHooks* t = sessionHooks()) t->distributeTradeMessage(message);
}

void AxViewController::forwordWithMenuOnClick(std::uint64_t menuId) {
    const AxMenuActionEntry* e = AxMenuActions::find(menuId);
    if (!e) return;
    const QString name = QString::fromUtf8(e->component ? e->component : "");
    const QVariantMap params = AxMenuActions::paramsOf(*e, [](std::uint64_t id) {
        auto info = AxMenuItemInfo::systemMenuInfoWithID(std::uint32_t(id));
        return info ? info->title() : QString();
    });
    switch (e->kind) {
    case AxMenuActionKind::Level1Page:
        addLevel1Page(name);
        return;
    case AxMenuActionKind::TopPage:
        if (QObject* p = createPage(name, params, name)) addPageToTop(p);
        return;
    case AxMenuActionKind::NormalPage:
        addNormalPage(name);
        return;
    case AxMenuActionKind::LogoutConfirm: {
        auto* alert = new axp::AlertView(QStringLiteral("提示"), QStringLiteral("确认注销?"), this, QStringLiteral("确定"),
                                         {QStringLiteral("取消")});
        logoutAlert_ = alert;
        alert->show();
        return;
    }
    case AxMenuActionKind::TradePage:
        sendTradePage(name, params, AxMenuActions::componentIdOf(*e), 5201);
        return;
    case AxMenuActionKind::TradePage2003:
        sendTradePage(name, params, AxMenuActions::componentIdOf(*e), 2003);
        return;
    }
}

void AxViewController::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) {
    if (index != 0) return;
    if (alert && alert->tag() == 6688) {
        addNormalPage(QStringLiteral("exceptionlogpage"));
        return;
    }
    if (AxTradeSessionHooks* t = sessionHooks()) t->tradeLogout();
}

void AxViewController::navBtnTradeLogout(axp::View* button) {
    if (!button) return;
    if (button->tag() == 9999) {
        if (!tradePopup_) {
            QPointer<AxViewController> self(this);
            tradePopup_ = AxShellPopupList::make(1, [self](qint64 row) {
                if (self) self->popViewWidgetDidSelectRow(nullptr, int(row));
            });
            if (!tradePopup_) return;
        }
        if (tradePopup_->checkSuperviewIsView(view())) {
            tradePopup_->dismissPopViewAnimated(true);
            return;
        }
        const int tradeType = sessionHooks() ? sessionHooks()->currentTradeType() : 0;
        QString first = AxRequirementsConfig::sharedManager().getAppType() == AxRequirementsConfig::AppTypeCultural
                            ? QStringLiteral("普通交易")
                            : QStringLiteral("证券交易");
        if (tradeType == 2) first = QStringLiteral("融资融券");
        else if (tradeType == 3) first = QStringLiteral("股票期权");
        tradePopup_->setTitleArray({first, QStringLiteral("更多交易")});
        tradePopup_->setIconArray({QStringLiteral("back_trade_icon"), QStringLiteral("back_trade_more_icon")});
        tradePopup_->showPopViewInView(view(), true);
        return;
    }
    if (button->tag() != 9998) return;
    auto* alert = new axp::AlertView(QString(), QStringLiteral("是否退出当前交易账号"), this, QStringLiteral("确定"),
                                     {QStringLiteral("取消")});
    logoutAlert_ = alert;
    alert->show();
}

void AxViewController::popViewWidgetDidSelectRow(QObject*, int row) {
    if (row == 0) backToTradePageWithID(sessionHooks() ? sessionHooks()->tradeHomePageName() : QStringLiteral("tradehomepage"));
    else if (row == 1) backToTradePageWithID(QStringLiteral("othertradepage"));
}

void AxViewController::navigateToCompositePageWithParam(const QVariantMap& params) {
    auto codeOf = [](const QVariant& v) -> QString {
        if (v.canConvert<QVariantMap>() && v.typeId() == QMetaType::QVariantMap) return axp::stringValue(v.toMap().value(QStringLiteral("code")));
        if (QObject* o = AxMessage::objectFrom(v)) {
            const QVariant c = o->property("code");
            return c.isValid() ? c.toString() : QString();
        }
        return QString();
    };
    QString code;
    if (params.contains(QStringLiteral("basicInfo"))) {
        code = codeOf(params.value(QStringLiteral("basicInfo")));
    } else if (params.contains(QStringLiteral("codeIndex"))) {
        const QVariantList list = params.value(QStringLiteral("codeList")).toList();
        const int i = params.value(QStringLiteral("codeIndex")).toInt();
        if (i >= 0 && i < list.size()) code = codeOf(list[i]);
    } else if (params.contains(QStringLiteral("stock_code"))) {
        code = axp::stringValue(params.value(QStringLiteral("stock_code")));
    }
    const QString id = !code.isEmpty() && AxConfigrationHelpers::showTopRank(code) ? QStringLiteral("compositeIndexPage")
                                                                                  : QStringLiteral("compositepage");
    if (QObject* p = AxComponentFactory::createAndRegComponent(QStringLiteral("compositepage"), params, id)) addPageToTop(p);
}

} // namespace ax
