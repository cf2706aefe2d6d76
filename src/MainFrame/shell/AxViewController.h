#pragma once
// The root controller: the view controller at the root of the window. It keeps
// one page stack per bottom-menu entry (16 home, 18 self stocks, 23 market,
// 515 trade, 944 information and the custom entries above 895), decides from a
// page's cache type on which stack it goes, builds the navigation bar and shows
// or hides the bottom menu by the page's statuses, runs the page lifecycle calls,
// animates page changes, goes back on a swipe from the left edge, forces the
// orientation a page asks for, owns the overlays (search, more-menu, action,
// modal, blocking, shadow, banner), handles the bus messages addressed to the
// root (2002-2016), hands over from the start-up page to the main interface,
// and turns bottom-menu and function-menu ids into pages.
//
// Ownership: pages are held through AxComponentRef by the component dictionary
// (`components()`, filled by the component factory), by the stacks and by
// `presentedPage`; a page is released when the last of them lets go. Bars and
// overlays are views owned by the root view or by the controller.
//
// One instance per process (sharedManager); main thread only.
#include "MainFrame/AxFuncitonListView.h"
#include "MainFrame/framework/AxComponentNode.h"
#include "MainFrame/framework/AxComponentRef.h"
#include "MainFrame/framework/AxNavInfoModel.h"
#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/menubar/AxMenuBar.h"
#include "MainFrame/shell/AxShellPopupList.h"
#include "MainFrame/shell/AxSplashScreen.h"
#include "config/AxMessage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace axp {
class Button;
} // namespace axp

namespace ax {

class AxLeftPanel;
class AxPage;

using AxPageStack = QList<AxComponentRef>;

class AxViewController final : public axp::ViewController,
                               public AxComponentNode,
                               public AxMessageHandleDelegate,
                               public AxRootHost,
                               public AxMenuBarHost,
                               public axp::GestureRecognizerDelegate,
                               public axp::AlertViewDelegate,
                               public AxFuncitonListViewDelegate {
    Q_OBJECT
public:
    // Start-up states.
    enum Status { SplashWaiting = -2, Starting = -1, Running = 0 };
    static constexpr int kNavigationBarHeight = 44;
    static constexpr int kMenuBarHeight = 49;
    static constexpr int kStatusStrip = 20;

    // The instance, made on first use (under a lock); it registers itself as the
    // bus's default handler and as the page framework's root.
    static AxViewController& sharedManager();
    static bool exists();
    // Destroys the instance and everything it holds; the client program calls it
    // before the application object goes (views cannot outlive it).
    static void shutdown();
    // Test only: the same, between tests.
    static void resetForTesting();
    ~AxViewController() override;

    // The start-up page to use instead of the stand-in (made on first show).
    using SplashFactory = std::function<AxSplashScreen*(const axp::Rect& frame)>;
    static void setSplashFactory(SplashFactory factory);

    // --- component
    QString componentID() const override { return componentID_; }
    void setComponentID(const QString& id) override { componentID_ = id; }
    QObject* parentComponent() const override { return nullptr; }
    void setParentComponent(QObject*) override {}
    AxComponentsDic& components() override { return componentsDic_; }
    const AxComponentsDic& components() const override { return componentsDic_; }

    // --- state
    int status() const { return status_; }
    QObject* presentedPage() const { return presentedPage_.get(); }
    axp::InterfaceOrientation pageOrientation() const { return forceOrientation_; }
    qreal screenWidth() const { return screenWidth_; }
    qreal screenHeight() const { return screenHeight_; }
    axp::NavigationBar* navigationBar() const { return navigationBar_; }
    AxMenuBar* menuBar() const { return menuBar_; }
    axp::View* contentView() const { return contentView_; }
    axp::View* marqueeView() const { return marqueeView_; }
    axp::View* searchView() const { return searchView_; }
    axp::View* sysBarView() const { return sysBarView_; }
    axp::View* moreMenuView() const { return moreMenuView_; }
    AxSplashScreen* splashPage() const { return splashPage_; }
    std::int64_t currentMenuID() const { return currentMenuID_; }
    std::int64_t getCurrentMenuID() const { return currentMenuID_; }
    std::int64_t lastSelMenuID() const { return lastSelMenuID_; }
    // The stack of a menu id ("%d" of the id), or null.
    const AxPageStack* stackForMenuID(std::int64_t menuId) const;
    const AxPageStack* currentPageStack() const { return currentPageStack_; }
    bool isMoving() const { return isMoving_; }
    bool dismissed() const { return dismissed_; }
    void setDismissed(bool d) { dismissed_ = d; }
    axp::View* modelView();
    axp::View* backGroundView() const { return backGroundView_; }
    axp::View* lastScreenShotView() const { return lastScreenShotView_; }
    const AxNavInfoModel& previousPageModel() const { return previousPageModel_; }
    const AxNavInfoModel& presentedPageModel() const { return presentedPageModel_; }

    // --- showing pages
    void addPageToTop(QObject* page);
    void addPageToTop(QObject* page, int animation); // 0 none, 1 from the right, 2 from the left
    void addNormalPage(const QString& name);
    void addNormalPage(const QString& name, int animation);
    void addLevel1Page(const QString& name);
    // `page` opened on the entry `menuId` from the page of another entry (the home's
    // ranking or index tiles open pages of the quotes entry): that entry is selected and
    // the page shown on its stack, and back from it returns to the entry and the page the
    // customer came from, not down the other entry's stack.
    void addPageToTopOfEntry(QObject* page, std::int64_t menuId);
    void insertPageToTop(QObject* page);
    void addPageToBottom(QObject* page);
    void addPageToBottomTrade(QObject* page, int index);
    void home();
    void back();
    void back(int animation);
    void backAgain();
    void backButtonPressed(QObject* sender);
    QObject* bottomPageOfCurrentStack() const;
    bool removePagesWithArray(const QList<QObject*>& pages);
    void backToTradePageWithID(const QString& componentId);
    void backToPageWithID(const QString& componentId);
    bool removePageWithID(const QString& componentId);
    void showCachePageFormTradeStack();
    void showPageWithName(const QString& name, const QString& componentId, const QVariant& params);
    void reloadPresentedPage();
    bool isTradePage() const;
    // The cover of updateLinkCover while it shows, else null.
    axp::View* linkCover() const;
    static QString linkGoneText() { return QStringLiteral("正在重新连接…"); }

    // --- layout and bars
    void refreshDisplay();
    void reloadMenuAtIndex(int index, const AxMenuItemInfo& info);
    void reloadMenu();
    void reloadMenuForSource(const AxMenuItemList& source);
    void setNavigationTitle(const QString& title);
    void addNavRepraceLeftView(axp::View* view, QObject* page);
    void addNavRepraceRightView(axp::View* view, QObject* page);
    void changeStatusViewForPAVTKH(bool hide);

    // --- left function panel (made at main entry, off screen until opened; the
    // root answers neither optional list operation, so a row opens through 2003)
    AxFuncitonListView* listMenuView() const { return listMenuView_; }
    void onExpandLeftView(bool open, bool animated);
    void onExpandLeftViewAnimated();
    // true adds the rightward swipe that opens (and then closes) the panel.
    void setGestureRecognizer(bool on);
    // The panel's swipe recogniser while it is on, else null.
    axp::SwipeGestureRecognizer* leftPanelSwipe() const;

    // --- overlays, banner, rotation
    void displayNotification(const QString& text) override;
    bool isNotificationAnimating() const { return notifyAnimating_; }
    QString notificationText() const;
    void displaySearchView();
    void displaySearchViewWithDelegate(QObject* delegate);
    void dismissSearchView();
    // `page` was opened from the search view: back from it returns to where the search
    // was opened and shows the search again, as the customer left it.
    void markOpenedFromSearch(QObject* page) { openedFromSearch_ = page; }
    // True while the search view is being shown again by such a back.
    bool isSearchShownAgain() const { return searchShownAgain_; }
    void searchButtonPressed(QObject* sender);
    void displayMoreMenu();
    void dismissMoreMenu() override;
    void dismissSelfPressed(axp::View* view);
    axp::View* acitonViewWithType(int kind);
    void presentActionView();
    void dismissActionView();
    void cleanActionView();
    void presentModelView();
    void dismissModelView();
    void cleanModelView();
    void presentBlockView();
    void dismissBlockView();
    axp::View* blockView() const { return blockView_; }
    void ShowShadowView(bool show);
    void _forceRotateToOrientation(axp::InterfaceOrientation o);
    void setPageRotateToOrientation(axp::InterfaceOrientation o) { _forceRotateToOrientation(o); }

    // --- bus and start-up
    bool handleMessage(AxMessage& message) override;
    void setupEvent();
    void showSplashView(bool onScreen);
    void removeSplashView();
    void initAndEnterMain();
    void forwordAxMainPage();
    QString judgeHomePage() const;
    bool splashStartAgain();
    void redoSplash();
    void phyNetWorkStatusDidChange(int networkState);
    void applicationEnterForeground();
    void applicationEnterBackground();
    void showNotifyInfoPage();

    // --- menu actions
    void menuBarClickedWithMenuID(AxMenuBar* bar, std::uint64_t menuId) override;
    void customMenuBarEvent(std::int64_t menuId, const QString& pageName);
    void reloadMenuAtSelected(std::int64_t menuId);
    void willBack();
    // A login that a page of another entry sent the customer to (shown on the trade
    // entry) has gone through: that entry is selected again and shows the page the
    // customer was on, its stack as it was; the trade entry keeps its pages for the next
    // visit. Nothing when the login was asked on the trade entry. Returns whether it went.
    bool backToEntryBeforeTrade();
    void forwordWithMenuOnClick(std::uint64_t menuId);
    void createPageWithComponent(const QString& name, const QVariantMap& param, std::uint64_t messageNumber,
                                 const QString& messagePageKey);
    void navigateToCompositePageWithParam(const QVariantMap& params);
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    // The trade bar's buttons: 9998 asks to log out, 9999 opens or closes the
    // trade-type pop-up list (made once, by the maker the widgets register).
    void navBtnTradeLogout(axp::View* button);
    AxShellPopupList* tradePopViewWidget() const { return tradePopup_.get(); }
    void popViewWidgetDidSelectRow(QObject* popup, int row);
    AxMenuBarDelegate* presentedMenuReceiver() override;

    // --- platform callbacks
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    axp::StatusBarStyle preferredStatusBarStyle() const override { return axp::StatusBarStyle::LightContent; }
    bool shouldAutorotate() const override;
    int supportedInterfaceOrientations() const override;
    bool shouldAutorotateToInterfaceOrientation(axp::InterfaceOrientation o) const override;
    void didRotateFromInterfaceOrientation(axp::InterfaceOrientation from) override;

    // --- swipe back
    bool gestureRecognizerShouldBegin(axp::GestureRecognizer* g) override;
    bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(axp::GestureRecognizer*,
                                                                            axp::GestureRecognizer*) override {
        return true;
    }
    void handelPan(axp::PanGestureRecognizer* pan);
    void moveViewWithX(qreal x);
    static constexpr qreal kSwipeEdge = 20;
    static constexpr qreal kSwipeThreshold = 80;

private:
    AxViewController();
    AxPage* pageOf(QObject* o) const;
    AxPageStack* stackFor(std::int64_t menuId);
    void selectMenu(std::int64_t menuId);
    void setRootBackground(const char* colour);
    void _presentPage(QObject* page, bool backArrow, bool animate, int animation);
    void _dismissPage(QObject* page);
    // Takes the presented page away; with `dropId` (or cache type 1) its id leaves
    // the component dictionary.
    void dismissPresented(bool dropIdAlways);
    void _pushPageIntoStack(QObject* page, std::int64_t menuId);
    void _pushPageIntoStack(QObject* page);
    QObject* rootPageWihtCurrentStack();
    void showTopOfStack(AxPageStack* stack);
    void cutToBottomAndShow();
    void entryClick(std::int64_t menuId, const QString& startPage);
    void tradeClick();
    QObject* createPage(const QString& name, const QVariantMap& params, const QString& componentId);
    void sendTradePage(const QString& name, const QVariantMap& params, const QString& componentId,
                       std::uint64_t number);
    void refreshOnReconnect(const QString& type);
    // While the link the presented page reads from is gone (the trading link on the trade
    // entry, the quote link elsewhere): its figures veiled grey and "正在重新连接…" above
    // them; taken away when the link is back. Touches go through to the page.
    void updateLinkCover();
    void newMessageArrived(AxMessage& message);
    bool searchCoversPage() const;
    axp::Button* makeBarButton(const QString& image, int events, std::function<void()> action);
    // Swipe back.
    axp::View* previousPageScreenShot();
    QObject* previousPage() const;
    void addRepraceView();
    void resetRePraceViewFrame();
    void gestureAnimation(bool goBack);
    void ensureMoreMenuView();
    void makeLeftPanel();
    // Views the controller made that are not always in the view tree (overlays,
    // the banner); deleted with the controller.
    void own(axp::View* v);
    QList<QPointer<axp::View>> ownedViews_;

    QString componentID_;
    AxComponentsDic componentsDic_;
    int status_ = SplashWaiting;
    AxComponentRef presentedPage_;
    axp::InterfaceOrientation forceOrientation_ = axp::InterfaceOrientation::Portrait;
    QPointer<axp::NavigationBar> navigationBar_;
    QPointer<axp::View> contentView_;
    QPointer<AxMenuBar> menuBar_;
    QPointer<axp::View> moreMenuView_;
    QPointer<axp::View> marqueeView_;
    QPointer<axp::View> actionView_;
    QPointer<axp::View> searchView_;
    QPointer<QObject> searchDelegate_;
    QPointer<axp::View> modelView_;
    QPointer<axp::View> blockView_;
    QPointer<axp::View> shadowView_;
    QPointer<axp::View> linkCover_;
    QPointer<axp::Label> linkStrip_; // its words, over the status strip while one shows
    QPointer<axp::Label> notifyhud_;
    bool notifyAnimating_ = false;
    qreal screenWidth_ = 320;
    qreal screenHeight_ = 568;
    AxPageStack pagesStack_, pagesStackMyStock_, pagesStackQuote_, pagesStackTrade_, pagesStackInfo_;
    QHash<QString, AxPageStack*> pageStackDicForMenuID_;
    std::int64_t currentMenuID_ = 0;
    std::int64_t lastSelMenuID_ = -1;
    // Pages opened on an entry from another one, with the entry they came from.
    std::vector<std::pair<QPointer<QObject>, std::int64_t>> cameFrom_;
    bool backToEntryCameFrom();
    // One step back (back() once no page is being presented).
    void stepBack(int animation);
    QPointer<QObject> openedFromSearch_;
    bool searchShownAgain_ = false;
    bool databaseOpened_ = false; // the code search's database asked to open
    AxPageStack* currentPageStack_ = nullptr;
    bool bPagePresenting_ = false;
    bool biOS7_ = true;
    QPointer<axp::View> sysBarView_;
    bool mainBuilt_ = false;
    axp::Point startPoint_;
    QPointer<axp::View> lastScreenShotView_;
    QPointer<axp::View> backGroundView_;
    AxNavInfoModel previousPageModel_, presentedPageModel_;
    bool dismissed_ = false;
    QPointer<AxSplashScreen> splashPage_;
    bool isMoving_ = false;
    QPointer<axp::PanGestureRecognizer> pan_;
    QPointer<axp::AlertView> logoutAlert_;
    std::unique_ptr<AxShellPopupList> tradePopup_;
    QPointer<AxFuncitonListView> listMenuView_;
    QPointer<AxLeftPanel> leftPanel_;
};

} // namespace ax
