#pragma once
// The page in front of the application while it starts: it finds a server site,
// connects the TCP link, asks the mobile access server for the parameter update,
// checks for a new version and then runs the rest of the start-up on a background
// thread, one step after another, each step waiting for its answer on the page's
// condition lock: the self stocks, the device id, the activation state, the quote
// init data, the changed configuration files and the web home package, the layers
// of the stock-transfer market, the server date and the access token. The result
// goes to the root controller as bus message 2002 with "AxParamKey_Result".
//
// Made by the component factory ("splashpage", component id "splash") or by the
// root controller through install(). With the parameter "splashtype" = "setting" it
// is the site-selection page of the settings (type 1).
//
// Threads: everything of the page runs on the main thread; the background thread
// only reads settings, waits and posts its requests and status texts to the main
// thread. Each step has a completion flag of its own, set under the lock by the
// answer handler, so an answer that comes after its step gave up cannot end the
// wait of a later step, and an answer that comes before the wait began is not lost.
// The result is reported once per start: whichever of the expire timer and the end
// of the sequence comes first wins. One hand-over may follow: when the expiry came
// while the activation widget was up (the root keeps the splash for it), the end of
// the widget still sends a true result, so that the main interface opens.
//
// Ownership: the page owns its views, timers and the thread (joined before a new
// start and in the destructor); the delegates it registers with (address manager,
// network controller, bus) hold it weakly.
//
// The page is defined in three files, one concern each: AxSplashPage.cpp (the page, its
// display and lifecycle, how a start ends), AxSplashConnect.cpp (the steps on the page's
// thread: site, link, parameters, version) and AxSplashSteps.cpp (the background
// thread's steps and their answers).
#include "MainFrame/framework/AxPageBase.h"
#include "MainFrame/registration/AxRegristerSupportWidgets.h"
#include "MainFrame/shell/AxSplashScreen.h"
#include "network/AxNetworkAddrManager.h"
#include "network/AxNetworkController.h"
#include "platform/ConditionLock.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"

#include <QPointer>
#include <QStringList>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <thread>

namespace axp {
class ImageView;
class Label;
} // namespace axp

namespace ax {

class AxSplashPage final : public AxSplashScreen,
                           public AxPageBase,
                           public AxNetworkAddrManagerDelegate,
                           public AxPhyNetWorkDelegate,
                           public axp::AlertViewDelegate,
                           public AxRegristerSupportDelegate {
    Q_OBJECT
public:
    // Sender ids of the start-up requests.
    enum SenderId : int {
        kSenderParams = 101,
        kSenderInitData = 300,
        kSenderPhoneValidation = 360,
        kSenderRegState = 370,
        kSenderTradeConfig = 510,
        kSenderQuoteMenuConfig = 511,
        kSenderWebHome = 514,
        kSenderLayers = 654,
    };
    static constexpr axp::Millis kExpireMs = 60000;
    static constexpr int kAlertForceUpdate = 2612;
    static constexpr int kAlertSuggestUpdate = 2613;
    static constexpr const char* kClientVersion = "5.6.1.5";

    // createSplashPage: type 1 ("站点选择") when params["splashtype"] is "setting".
    static QObject* createSplashPage(const QVariant& params);
    // Makes the root controller use this page as its start-up page.
    static void install();

    explicit AxSplashPage(const axp::Rect& frame, int type = 0);
    ~AxSplashPage() override;

    // --- sequence ---------------------------------------------------------------
    void splashStart() override;
    // The activation widget is on screen (the root keeps the page meanwhile).
    bool isRegViewOnScreen() const override { return regView_ && regView_->superview(); }
    // The full-screen picture under the page's texts.
    const axp::ImageView* pictureView() const { return imageView_; }
    AxRegristerSupportWidgets* regView() const { return regView_; }
    void regSupportLogin(AxRegristerSupportWidgets* widget) override;
    void regSupportUnLogin(AxRegristerSupportWidgets* widget) override;
    // Site-selection page: waits for a network, then starts.
    void executeEvent();
    void phyNetWorkStatusDidChange(int status) override;
    bool handleMessage(AxMessage& message) override;
    bool onNetResponse(AxNetEvent& event) override;
    void networkAddrManagerDidReloadFinish(AxNetworkAddrManager* manager, bool success) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    // Reports `result` (message 2002) unless this start reported already; after an
    // expiry during the activation widget, the widget's end (true) still hands over.
    void splashFinish(bool result);
    void entryHomePage() { _entryHomePage(); }
    void setStatusDesc(const QString& text);
    void backButtonPressed();

    // --- page -------------------------------------------------------------------
    axp::NavigationItem* navigationItem() override;
    void setTitle(const QString& title) override { AxPageBase::setTitle(title); }
    QString title() const override { return AxPageBase::title(); }
    axp::View* pageView() override { return this; }
    void componentWillDisplay() override;
    void componentDidDisplay() override;
    void componentWillDisappear() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override;

    // --- state (read by the root controller and tests) ---------------------------
    int type() const { return type_; }
    axp::Millis dataTimeOutMs() const { return dataTimeOutMs_; }
    bool initCompleted() const { return initCompleted_; }
    QString statusText() const;
    QString deviceIdNew() const { return newDeviceId_; }
    const QStringList& ipListArray() const { return ipListArray_; }
    bool isSpinning() const { return spinning_; }
    bool isExpireTimerRunning() const { return splashExpireTimer_.isValid(); }
    bool isBackgroundRunning() const { return threadRunning_.load(); }
    // Waits of the background thread that an answer ended (not the time-out).
    int answeredWaits() const { return answeredWaits_.load(); }
    // A forced update is on screen: the start-up does not go on and reports nothing.
    bool isForcedUpdatePending() const { return forcedUpdate_; }

    // The "&_jm=" argument of the access-token request: `plain` cut into pieces of
    // 15 characters, each encrypted by itself under `key`, the Base64 texts joined
    // and percent-escaped (also "!*'();:@&=+$,/?%#[]"). Empty when a piece fails.
    static QString accessTokenArgument(const QString& plain, const QString& key);
    // Names of the settings with the calendar service's AES key and the OPWA code.
    static QString accessTokenKeySettingName() { return QStringLiteral("new_stock_calendar_aes_key"); }

    // The site choice of the settings pages (installed by them): a view made for
    // this page, shown in setting mode or hidden at start-up, that calls `done` once:
    // a site is stored, it is left without one, or no site answered the speed test
    // (the site in use stays). Without it the start-up goes on with the configured
    // site lists.
    enum class SiteChoiceEnd { Chosen, NoChoice, TimedOut };
    using ServerChoiceFactory = std::function<axp::View*(AxSplashPage* host, bool shown, std::function<void(SiteChoiceEnd)> done)>;
    static void setServerChoiceFactory(ServerChoiceFactory factory);

    // The self-stock list of the code search (installed by that subsystem; until
    // then the step reads nothing).
    static void setMyStocksReader(std::function<QStringList()> reader);

    // Work for the page's thread while the start-up sits out its last wait, which the
    // home's first frame would otherwise do on its way (installed by the home pages: their
    // pictures). Every call adds one.
    static void addLastWaitWork(std::function<void()> work);

private:
    // Bus messages of the start-up: its result, a failed connect, the TCP link's news.
    static constexpr std::uint64_t kMsgSplashResult = 2002, kMsgConnectFailed = 2014, kMsgTcpConnected = 5612,
                                   kMsgTcpReconnectFail = 5613;
    static void writeSetting(const QString& key, const QVariant& v);

    // --- main thread ---
    void buildDisplay();
    static axp::Image splashPicture();
    void willMoveToSuperview(axp::View* superview) override;
    void _serverChoice();
    void _connectToServer();
    void loadAllSiteInfo();
    void executeEventWithCurrAddress();
    void _doConnectSite();
    void _requireServerParams();
    void _updateServerParams(AxNetEvent& event);
    void _updateProgram();
    void startBackgroundThread();
    void stopBackgroundThread();
    void afterBackground(int run, bool showChoiceAgain);
    void _showRegristerPage();
    void showUserInfoRegristerPage();
    void removeRegView();
    void _entryHomePage();
    void clearEventStatus();
    void showConnectFailAlert();
    void setSpinning(bool on);
    bool tcpConnected(const QVariantMap& params);
    bool tcpReconnectFailed();

    void _processInitData(AxNetEvent& event);
    void _responseActiveValidation(AxNetEvent& event);
    void _responseActiveCertificate(AxNetEvent& event);
    void _updateFileFromQurn(AxNetEvent& event);
    void _updateCpscWebHomeFiles(AxNetEvent& event);
    void _responseInitStockTransferLayerInfo(AxNetEvent& event);
    void requestAccessToken();
    void unZipFilesToDocument(const QString& archivePath);
    // Sends `event` to the network controller with the page as listener.
    void send(std::shared_ptr<AxNetEvent> event);

    // --- background thread ---
    void threadDuringConnection(int run);
    // Wakes the background thread (an answer in, a wait's deadline come); under condition_.
    void wakeBackground();
    void _readMyStocks();
    void _requireUUID();
    bool _queryActivtionState();
    void _requireInitData();
    void _requestFileFromQurnWithName(const QString& name, int senderId);
    void _requireCpscWebHomeFilesWithPath(const QString& name);
    void _requireInitStockTransferLayerInfo();
    void _requestOther();
    void postStatus(const QString& text);
    void postToPage(std::function<void()> fn);
    // The start-up login of the OTC channel's user (system 14): over the trade link,
    // brought up first (page thread).
    void sendOverTradeLink(std::shared_ptr<AxNetEvent> event, int attempts);
    static constexpr int kTradeLinkPolls = 50;
    static constexpr axp::Millis kTradeLinkPollMs = 100;

    // --- step completion (F21) ---
    // A new ticket for the answer of `senderId`; the previous ticket of that sender
    // is forgotten, so its late answer completes nothing.
    int beginStep(int senderId);
    // The answer of `senderId` came: completes the sender's current ticket.
    void completeStep(int senderId);
    // Waits (lock held by the caller) until the ticket is complete, `ms` pass or the
    // page goes away. True when completed.
    bool waitStep(int ticket, axp::Millis ms);
    // Waits `ms` with nothing to complete it.
    void waitFor(axp::Millis ms);

    int type_ = 0;
    axp::Millis dataTimeOutMs_ = 8000;
    bool initCompleted_ = false;
    bool needEncryptForTel_ = false;
    QString newDeviceId_;
    QStringList ipListArray_;
    bool siteListLoaded_ = false;
    bool hasCondition_ = false;

    QPointer<axp::ImageView> imageView_;
    QPointer<axp::View> activityView_;
    QPointer<axp::Label> statusLabel_;
    QPointer<axp::AlertView> alertViewForNetworkErr_;
    QPointer<axp::AlertView> updateAlert_;
    QPointer<AxRegristerSupportWidgets> regView_;
    std::unique_ptr<axp::NavigationItem> navigationItem_;
    axp::Timer splashExpireTimer_;
    bool spinning_ = false;
    bool listening_ = false;
    bool addrDelegate_ = false;
    bool phyDelegate_ = false;
    bool forcedUpdate_ = false;
    // This start chose its site by the speed test (the page is the choice's delegate
    // until the start ends).
    bool siteChoiceThisStart_ = false;

    // One start = one run; the run that reported (or was replaced) reports nothing more.
    int run_ = 0;
    bool finished_ = true;
    bool handOverOwed_ = false; // finished while the activation widget was up

    // Shared with the background thread, under condition_.
    axp::ConditionLock condition_;
    int nextTicket_ = 0;
    std::map<int, int> ticketOfSender_;
    std::set<int> doneTickets_;
    std::atomic<bool> abort_{false};
    std::atomic<bool> threadRunning_{false};
    std::atomic<int> answeredWaits_{0};
    // Held while the background thread is at work rather than waiting: from its start, and
    // from the moment an answer or its wait's deadline wakes it until it waits again. A test's
    // step of the virtual clock waits for work that is out (axp::OffThreadWork), so a thread
    // held up at its work (a file read on a busy disk) does not see the clock run out the
    // start-up's waits meanwhile. Counts for nothing outside a virtual clock's tests.
    std::optional<axp::OffThreadWork> working_;
    std::thread thread_;
};

} // namespace ax
