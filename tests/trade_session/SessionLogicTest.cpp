// The session's logic without a counter: the stamp, the answer rule, accounts and
// logout, the lock and the lock time, remembered accounts, the SMS view's state and the
// packet family's table.
#include "TradeFixture.h"
#include "support/SystemLifecycle.h"

#include "MainFrame/shell/AxAppDelegate.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "network/AxBusinessTable.h"
#include "network/AxTradeAnswer.h"
#include "trade/session/AxTradeRememberedAccounts.h"
#include "trade/session/AxTradeSessionPackets.h"

using namespace axtest;
using S = ax::AxTradeConfigration;
using ax::AxUserTradeInfoModels;

namespace {

class Prompt : public ax::AxUnlockPrompt {
public:
    void show(const QString& m, const QString& a) override { ++shown, message = m, account = a; }
    void dispose(bool) override { ++disposed; }
    void clearField() override { ++cleared; }
    int shown = 0, disposed = 0, cleared = 0;
    QString message, account;
};

class Observer : public ax::AxTradeSessionObserver {
public:
    void showHintWithStatus(const QString& t) override { hints << t; }
    QStringList hints;
};

class Listener : public QObject, public ax::AxMessageHandleDelegate {
public:
    bool handleMessage(ax::AxMessage& m) override { numbers.push_back(m.number()); return true; }
    std::vector<std::uint64_t> numbers;
};

// The application's delegate (not launched) following a window of its own, so that
// the window minimised and restored through Qt reaches the session the way it does in
// the program.
struct DelegateOnAWindow {
    DelegateOnAWindow()
    {
        auto& app = axp::Application::sharedApplication();
        app.setDelegate(&delegate);
        window.resize(320, 568);
        window.show();
        serveQt();
        app.followSystemState(&window);
    }
    ~DelegateOnAWindow()
    {
        // Back to active for the next test, with nobody listening.
        auto& app = axp::Application::sharedApplication();
        app.followSystemState(nullptr);
        app.setDelegate(nullptr);
        app.moveToState(axp::ApplicationState::Active);
    }
    ax::AxAppDelegate delegate;
    QWidget window;
};

class SessionLogic : public ::testing::Test {
protected:
    void SetUp() override
    {
        ax::AxConfigration::resetForTesting();
        S::resetForTesting();
        auto nav = std::make_unique<RecordingNavigator>();
        navigator = nav.get();
        S::sharedManager().setNavigator(std::move(nav));
    }
    void TearDown() override
    {
        S::resetForTesting();
        ax::AxConfigration::resetForTesting();
    }
    static void rt(const char* key, const QVariant& v) { ax::AxConfigration::writeRtMemoryWithKey(QString::fromLatin1(key), v); }
    // Files a logged-in record as a login page does.
    static void logIn(const QString& type, const QString& account, bool remember = true)
    {
        auto r = std::make_unique<AxUserTradeInfoModels>();
        r->tradeType = type;
        r->account = account;
        r->password = QStringLiteral("pw-") + account;
        r->loginstatus = true;
        r->remberAccount = remember;
        r->accountType = QStringLiteral("资金账号");
        r->accountValue = account;
        r->sessionNo = QStringLiteral("S-") + account;
        S::sharedManager().setCurrentTradeType(S::tradeType(type));
        S::sharedManager().setUserInfoModel(std::move(r), type + QLatin1Char('-') + account, remember);
        S::sharedManager().setUserLoginPkt(type + QLatin1Char('-') + account, std::make_shared<ax::AxSecuLoginPacket>());
    }
    static QStringList columnsOf(ax::AxTablePacket& p) { return p.getTableHeadNames(); }

    TestSandbox sandbox;
    axp::ScopedVirtualClock vclock;
    RecordingNavigator* navigator = nullptr;
};

} // namespace

TEST_F(SessionLogic, StampTakesTheEntrustWayOfTheCurrentTypeAndTheSessionNumbersOfTheCurrentRecord)
{
    struct Case {
        int type;
        const char* key;
        const char* value;
        const char* expected;
    } cases[] = {
        {2, "entrust_way_margin", "0", "8"}, {2, "entrust_way_margin", "7", "7"},
        {3, "entrust_way_secu", "5", "5"},   {1, "entrust_way_futs", "abc", "8"},
        {0, "entrust_way_secu", "", "8"},
    };
    for (const Case& c : cases) {
        ax::AxConfigration::resetForTesting();
        rt(c.key, QString::fromLatin1(c.value));
        S::sharedManager().setCurrentTradeType(c.type);
        AxUserTradeInfoModels r;
        ax::AxTradePacket p(302);
        r.setLoginInfoToPacket(p);
        EXPECT_EQ(p.getStringValue(QStringLiteral("entrust_way")), QString::fromLatin1(c.expected)) << c.key << c.value;
        EXPECT_EQ(p.getStringValue(QStringLiteral("op_entrust_way")), QString::fromLatin1(c.expected));
    }

    // A record that is not current: its account, the current record's session numbers;
    // an empty client id keeps its column, an empty user code has none; no terminal_way.
    logIn(QStringLiteral("普通交易"), QStringLiteral("1001"));
    AxUserTradeInfoModels other;
    other.account = QStringLiteral("9009");
    ax::AxTradePacket p(302);
    other.setLoginInfoToPacket(p);
    EXPECT_EQ(columnsOf(p), (QStringList{"entrust_way", "op_entrust_way", "op_station", "fund_account", "password",
                                         "branch_no", "client_id", "internal_ip", "client_ver", "version",
                                         "mobile_uuid", "terminal_os", "SessionNo"}));
    EXPECT_EQ(p.getStringValue(QStringLiteral("fund_account")), QStringLiteral("9009"));
    EXPECT_EQ(p.getStringValue(QStringLiteral("SessionNo")), QStringLiteral("S-1001"));

    ax::AxTradePacket option(602);
    other.setLoginInfoToOptionPacket(option);
    EXPECT_TRUE(option.isExistsColumn(QStringLiteral("fund_account")));
    EXPECT_EQ(option.getStringValue(QStringLiteral("fund_account")).value_or(QString()), QString());

    QStringList queried;
    other.setLoginInfoToQuery([&](const QString&, const QString& column) { queried << column; });
    EXPECT_FALSE(queried.contains(QStringLiteral("entrust_way")));
    EXPECT_FALSE(queried.contains(QStringLiteral("version")));
    EXPECT_EQ(queried.first(), QStringLiteral("op_entrust_way"));
}

TEST_F(SessionLogic, AnAnswerSucceedsOnlyWithoutErrorOnTheEventAndInTheDataset)
{
    struct Case {
        int returnCode, eventError;
        const char* bodyError; // null: no body
        bool success, transport;
    } cases[] = {
        {0, 0, nullptr, true, false}, {0, 0, "0", true, false},       {0, 0, "", true, false},
        {0, 0, "E001", false, false}, {0, 0, "-63", false, false},    {-1, 716044, "716044", false, false},
        {1, -102, nullptr, false, true}, {0, -20140822, nullptr, false, true},
    };
    for (const Case& c : cases) {
        ax::AxNetEvent e(103, 200, nullptr);
        e.setRetunCode(c.returnCode);
        e.setErrorNO(c.eventError);
        if (c.bodyError) {
            ax::AxBusinessTable t(103, 200);
            t.addStringColumn(QStringLiteral("error_no"));
            t.appendRow();
            t.locateRow(1);
            t.setStringValue(QStringLiteral("error_no"), QString::fromLatin1(c.bodyError));
            auto packed = t.pack();
            ASSERT_TRUE(packed);
            e.setMessageBody(packed.get());
        }
        const ax::AxTradeAnswerVerdict v = ax::AxTradeAnswer::judge(e);
        EXPECT_EQ(v.success, c.success) << c.returnCode << " " << c.eventError << " " << (c.bodyError ? c.bodyError : "-");
        EXPECT_EQ(v.transportFailure, c.transport) << c.eventError;
    }
}

TEST_F(SessionLogic, LogoutOfTheCurrentAccountMakesTheLastUsedOtherOneCurrentAndTheLastEndsTheSession)
{
    Listener l;
    ax::AxMessageCenter::registerListener(&l, S::kMsgLoggedOut);
    S& s = S::sharedManager();
    logIn(QStringLiteral("普通交易"), QStringLiteral("1001"));
    logIn(QStringLiteral("融资融券"), QStringLiteral("2001"), false);
    logIn(QStringLiteral("普通交易"), QStringLiteral("1002"));
    s.changedAccount(QStringLiteral("融资融券-2001"));
    EXPECT_EQ(s.accountArray(), (QStringList{"普通交易-1001", "融资融券-2001", "普通交易-1002", S::kAddAccount}));

    // The margin account is not remembered: it leaves the bar and the records.
    s.logout();
    ASSERT_TRUE(s.usermodels());
    EXPECT_EQ(s.currentAccount(), QStringLiteral("普通交易-1002"));
    EXPECT_EQ(s.currentTradeType(), S::kStock);
    EXPECT_FALSE(s.accountArray().contains(QStringLiteral("融资融券-2001")));
    EXPECT_FALSE(s.userLoginPkt(QStringLiteral("融资融券-2001")));
    EXPECT_TRUE(l.numbers.empty());

    s.logout();
    EXPECT_EQ(s.currentAccount(), QStringLiteral("普通交易-1001"));
    s.logout();
    EXPECT_FALSE(s.loginstatus());
    EXPECT_FALSE(s.usermodels());
    EXPECT_EQ(l.numbers, std::vector<std::uint64_t>{S::kMsgLoggedOut});
    // Remembered records stay filed, cleared, with their keys in the bar.
    ASSERT_TRUE(s.recordForKey(QStringLiteral("普通交易-1001")));
    EXPECT_TRUE(s.recordForKey(QStringLiteral("普通交易-1001"))->password.isEmpty());
    EXPECT_TRUE(s.accountArray().contains(QStringLiteral("普通交易-1001")));
    EXPECT_TRUE(s.sslTimerHeld());
    ax::AxMessageCenter::cancelAllEventsWithListener(&l);
}

TEST_F(SessionLogic, ARefusedClientGroupLeavesNoSessionBehind)
{
    rt("business_type_flag", QStringLiteral("lumKT"));
    S& s = S::sharedManager();
    logIn(QStringLiteral("普通交易"), QStringLiteral("1001"));
    auto again = std::make_unique<AxUserTradeInfoModels>();
    again->tradeType = QStringLiteral("普通交易");
    again->loginstatus = true;
    again->clientGroup = QStringLiteral("5");
    s.setUserInfoModel(std::move(again), QStringLiteral("普通交易-1001"), true,
                       {{QStringLiteral("AxKeyForIsLmktLogin"), true}});
    EXPECT_FALSE(s.loginstatus());
    EXPECT_FALSE(s.usermodels());
    EXPECT_FALSE(s.userLoginPkt(QStringLiteral("普通交易-1001")));
}

TEST_F(SessionLogic, TimeAwayBeyondTheLockTimeLocksAndOnlyTheRightPasswordUnlocks)
{
    rt("trade_timeinterval", QStringLiteral("300"));
    S& s = S::sharedManager();
    Prompt prompt;
    Observer observer;
    s.setUnlockPrompt(&prompt);
    s.setObserver(&observer);
    navigator->menuId = S::kTradeMenu;
    logIn(QStringLiteral("普通交易"), QStringLiteral("1001"));
    DelegateOnAWindow app;

    for (const auto& [seconds, locks] : {std::pair{300, false}, {301, true}}) {
        awayFor(&app.window, vclock.clock, seconds * 1000);
        EXPECT_EQ(s.bLockAndFreezed(), locks) << seconds;
    }
    EXPECT_EQ(prompt.shown, 1);
    EXPECT_EQ(prompt.message, QStringLiteral("资金账号:"));
    EXPECT_EQ(prompt.account, QStringLiteral("1001"));

    s.unlockButtonClicked(1, QStringLiteral("wrong"));
    EXPECT_TRUE(s.bLockAndFreezed());
    EXPECT_EQ(prompt.cleared, 1);
    EXPECT_TRUE(observer.hints.last().startsWith(QStringLiteral("解锁失败  ")));
    s.unlockButtonClicked(1, QStringLiteral("pw-1001"));
    EXPECT_FALSE(s.bLockAndFreezed());
    EXPECT_EQ(prompt.disposed, 1);
    EXPECT_TRUE(observer.hints.last().startsWith(QStringLiteral("解锁成功  ")));
    EXPECT_TRUE(s.loginstatus());
}

TEST_F(SessionLogic, TimeAwayCountsTheMachineAsleepAndNotAWallClockSetBack)
{
    rt("trade_timeinterval", QStringLiteral("300"));
    logIn(QStringLiteral("普通交易"), QStringLiteral("1001"));
    DelegateOnAWindow app;
    S& s = S::sharedManager();

    // Asleep for hours: the monotonic clock stood still, the time away did not.
    awayFor(&app.window, vclock.clock, 3 * 3600 * 1000, Away::Asleep);
    EXPECT_TRUE(s.bLockAndFreezed());

    s.unlockButtonClicked(1, QStringLiteral("pw-1001"));
    ASSERT_FALSE(s.bLockAndFreezed());
    // The wall clock set back while away does not shorten it either.
    minimiseWindow(&app.window);
    const QDateTime left = axp::Clock::current().wallNow();
    vclock.clock.advance(400'000);
    vclock.clock.setWallTime(left);
    restoreWindow(&app.window);
    EXPECT_TRUE(s.bLockAndFreezed());
}

TEST_F(SessionLogic, WhileLockedATradePageWaitsForTheUnlockAndOpensAfterIt)
{
    S& s = S::sharedManager();
    Prompt prompt;
    s.setUnlockPrompt(&prompt);
    Root root;
    ax::AxMessageCenter::setDefaultHandler(&root);
    logIn(QStringLiteral("普通交易"), QStringLiteral("1001"));
    logIn(QStringLiteral("普通交易"), QStringLiteral("1002"));
    s.freezeLoginAccount(); // the market page is on screen: no prompt yet
    ASSERT_EQ(prompt.shown, 0);

    QObject page;
    for (const auto& [number, params] :
         {std::pair{S::kMsgTradePage, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(&page)}}},
          {S::kMsgSwitchAccount, QVariantMap{{QStringLiteral("tradeaccount"), QStringLiteral("普通交易-1001")}}}}) {
        root.messages.clear();
        ax::AxMessage m(number);
        m.setParams(params);
        s.distributeTradeMessage(m);
        EXPECT_TRUE(root.messages.empty()) << number;
        EXPECT_TRUE(s.holdsTradeRequest()) << number;
        EXPECT_EQ(prompt.shown, 1) << number;
        // A wrong password opens nothing; the right one opens what was asked.
        s.unlockButtonClicked(1, QStringLiteral("wrong"));
        EXPECT_TRUE(root.messages.empty()) << number;
        s.unlockButtonClicked(1, QStringLiteral("pw-1002"));
        ASSERT_EQ(root.messages.size(), 1u) << number;
        EXPECT_EQ(root.messages[0].first, S::kMsgOpenPage) << number;
        EXPECT_FALSE(s.holdsTradeRequest());
        if (number == S::kMsgSwitchAccount)
            EXPECT_EQ(s.currentAccount(), QStringLiteral("普通交易-1001"));
        else
            EXPECT_EQ(ax::AxMessage::objectFrom(root.messages[0].second.value(QStringLiteral("targetpage"))), &page);
        prompt.shown = 0;
        s.freezeLoginAccount();
        logIn(QStringLiteral("普通交易"), QStringLiteral("1002")); // current again
    }

    // A held page that goes away is not opened; a logout drops the request.
    s.freezeLoginAccount();
    {
        QObject gone;
        ax::AxMessage m(S::kMsgTradePage);
        m.setParams({{QStringLiteral("targetpage"), QVariant::fromValue(&gone)}});
        root.messages.clear();
        s.distributeTradeMessage(m);
    }
    s.unlockButtonClicked(1, QStringLiteral("pw-1002"));
    EXPECT_TRUE(root.messages.empty());
    ax::AxMessageCenter::setDefaultHandler(nullptr);
}

// The trade home's functions open their pages through the session's page route; while
// locked that route too waits for the unlock rather than opening behind the prompt.
TEST_F(SessionLogic, WhileLockedATradeHomeFunctionOpensOnlyAfterTheUnlock)
{
    S& s = S::sharedManager();
    Prompt prompt;
    s.setUnlockPrompt(&prompt);
    Root root;
    ax::AxMessageCenter::setDefaultHandler(&root);
    logIn(QStringLiteral("普通交易"), QStringLiteral("1001"));
    s.freezeLoginAccount();
    s.enterTradePageWithComponent(QStringLiteral("stockentrustpage"), {{QStringLiteral("EntrustDirection"), QStringLiteral("0")}},
                                  QString(), S::kStock);
    EXPECT_TRUE(root.messages.empty());
    EXPECT_TRUE(navigator->created.isEmpty());
    EXPECT_TRUE(s.holdsTradeRequest());
    EXPECT_EQ(prompt.shown, 1);
    s.unlockButtonClicked(1, QStringLiteral("wrong"));
    EXPECT_TRUE(root.messages.empty());
    s.unlockButtonClicked(1, QStringLiteral("pw-1001"));
    ASSERT_EQ(root.messages.size(), 1u);
    EXPECT_EQ(root.messages[0].first, S::kMsgOpenPage);
    QObject* opened = ax::AxMessage::objectFrom(root.messages[0].second.value(QStringLiteral("targetpage")));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->objectName(), QStringLiteral("stockentrustpage"));
    EXPECT_FALSE(s.holdsTradeRequest());
    ax::AxMessageCenter::setDefaultHandler(nullptr);
}

TEST_F(SessionLogic, RepeatedWrongUnlockPasswordsAndTheLogoutButtonEndEverySession)
{
    Listener l;
    ax::AxMessageCenter::registerListener(&l, S::kMsgLoggedOut);
    S& s = S::sharedManager();
    Prompt prompt;
    s.setUnlockPrompt(&prompt);
    for (int tag : {1, 2}) {
        logIn(QStringLiteral("普通交易"), QStringLiteral("1001"));
        logIn(QStringLiteral("融资融券"), QStringLiteral("2001"));
        navigator->menuId = S::kTradeMenu;
        s.freezeLoginAccount();
        ASSERT_TRUE(s.bIsUnlocking());
        if (tag == 1) {
            for (int i = 0; i < S::kMaxUnlockFailures - 1; ++i)
                s.unlockButtonClicked(1, QStringLiteral("000000"));
            EXPECT_TRUE(s.loginstatus());
            s.unlockButtonClicked(1, QStringLiteral("000000"));
        } else {
            s.unlockButtonClicked(2, QString()); // "注销"
        }
        EXPECT_FALSE(s.loginstatus()) << tag;
        EXPECT_FALSE(s.bLockAndFreezed());
        EXPECT_FALSE(s.bIsUnlocking());
        EXPECT_EQ(navigator->menuId, S::kTradeMenu);
    }
    EXPECT_EQ(l.numbers.size(), 2u);
    ax::AxMessageCenter::cancelAllEventsWithListener(&l);
}

TEST_F(SessionLogic, LockTimesAreWrittenAsNormalisedWholeSeconds)
{
    struct Case {
        const char* typed;
        const char* written; // null: refused
    } cases[] = {{"1", "1"}, {"86400", "86400"}, {"12abc", "12"}, {" 0300", "300"},
                 {"0", nullptr}, {"86401", nullptr}, {"", nullptr}, {"abc", nullptr}};
    for (const Case& c : cases) {
        ax::AxConfigration::writeConfigWithKey(QStringLiteral("trade_timeinterval"), QStringLiteral("60"));
        EXPECT_EQ(S::confirmTradeTimeInterval(QString::fromLatin1(c.typed)), c.written != nullptr) << c.typed;
        EXPECT_EQ(ax::AxConfigration::readConfigWithKey(QStringLiteral("trade_timeinterval")).toString(),
                  QString::fromLatin1(c.written ? c.written : "60"))
            << c.typed;
    }
}

TEST_F(SessionLogic, RememberedAccountListsAddOnceRemoveWithoutTheBoxAndSkipBrokenEntries)
{
    using R = ax::AxTradeRememberedAccounts;
    const QString n = QStringLiteral("普通交易");
    QString list = R::changeSaveAccountInfo(QString(), n, QStringLiteral("A"), true);
    EXPECT_EQ(list, QStringLiteral("普通交易-A"));
    list = R::changeSaveAccountInfo(list, n, QStringLiteral("B"), true);
    EXPECT_EQ(list, QStringLiteral("普通交易-A,普通交易-B"));
    EXPECT_EQ(R::changeSaveAccountInfo(list, n, QStringLiteral("A"), true), list);
    EXPECT_EQ(R::changeSaveAccountInfo(list, n, QStringLiteral("A"), false), QStringLiteral("普通交易-B"));
    EXPECT_EQ(R::accountsOfList(QStringLiteral("普通交易-A,broken,-X,普通交易-,普通交易-C-D,")),
              (QStringList{"A", "C"}));
    // What a login writes: never its password.
    R::Login login;
    login.tradeTypeName = n;
    login.account = QStringLiteral("1001");
    login.safetyType = 6;
    R::saveUserInformation(login);
    EXPECT_EQ(ax::AxConfigration::readConfigWithKey(QStringLiteral("trade_account_secu")).toString(),
              QStringLiteral("普通交易-1001"));
    EXPECT_EQ(ax::AxConfigration::readConfigWithKey(QStringLiteral("stock_account_select")).toString(),
              QStringLiteral("1001"));
    EXPECT_EQ(ax::AxConfigration::readConfigWithKey(QStringLiteral("remember_account")).toString(), QStringLiteral("1"));
}

TEST_F(SessionLogic, SmsViewShowsTheKindAndTheMaskedNumberAndSendsNamelessKindsAsZero)
{
    struct Case {
        const char* code;
        const char* name;
        const char* sent;
    } cases[] = {{"J", "本国护照", "J"}, {"Z", "身份证", "0"}, {"j", "身份证", "0"},
                 {"I", "", "I"},       {"", "身份证", "0"},   {"3", "军官证", "3"}};
    for (const Case& c : cases) {
        ax::AxTradeFetchSMSPwdModel m;
        m.setSKindID(QString::fromLatin1(c.code));
        EXPECT_EQ(m.kindName(), QString::fromUtf8(c.name)) << c.code;
        EXPECT_EQ(m.sKindID(), QString::fromLatin1(c.sent)) << c.code;
    }
    ax::AxTradeFetchSMSPwdModel m;
    m.setSMobileNo(QStringLiteral("1380013"));
    EXPECT_EQ(m.maskedMobileNo(), QStringLiteral("<未知>"));
    m.setSMobileNo(QStringLiteral("13800138000"));
    EXPECT_EQ(m.maskedMobileNo(), QStringLiteral("138*****000"));
}

TEST_F(SessionLogic, EveryPacketOfTheFamilySendsItsColumnsInTheOrderTheyWereWritten)
{
    for (const ax::AxPacketSpec* spec : ax::tradeSessionPacketSpecs()) {
        std::unique_ptr<ax::AxTablePacket> p = spec->make();
        EXPECT_EQ(p->getSubSystemNo(), spec->subSystemNo) << spec->className;
        EXPECT_EQ(p->getFunctionId(), spec->functionId) << spec->className;
        QStringList written;
        for (const ax::AxPacketColumnSpec& c : spec->request) {
            c.set(*p, QStringLiteral("v-") + QString::fromLatin1(c.column));
            written << QString::fromLatin1(c.column);
        }
        if (written.isEmpty())
            continue;
        auto body = p->pack();
        ASSERT_TRUE(body) << spec->className;
        std::unique_ptr<ax::AxTablePacket> back = spec->decode(*body);
        EXPECT_EQ(back->getTableHeadNames(), written) << spec->className;
        for (const ax::AxPacketColumnSpec& c : spec->answer)
            if (written.contains(QString::fromLatin1(c.column))) {
                EXPECT_EQ(c.get(*back).toString(), QStringLiteral("v-") + QString::fromLatin1(c.column))
                    << spec->className << "." << c.accessor;
            }
    }
    // The older forms send every declared column, "1.0" as the version, and nothing
    // they did not declare.
    for (const ax::AxPacketSpec* spec : ax::tradeSessionPacketSpecs()) {
        if (spec->kind != 'D')
            continue;
        std::unique_ptr<ax::AxTablePacket> p = spec->make();
        p->setValue(QStringLiteral("x"), QStringLiteral("not_declared"));
        auto body = p->pack();
        ASSERT_TRUE(body) << spec->className;
        std::unique_ptr<ax::AxTablePacket> back = spec->decode(*body);
        QStringList declared;
        for (const ax::AxPacketColumnSpec& c : spec->request)
            declared << QString::fromLatin1(c.column);
        EXPECT_EQ(back->getTableHeadNames(), declared) << spec->className;
        EXPECT_EQ(back->getStringValue(QStringLiteral("version")), QStringLiteral("1.0")) << spec->className;
    }
    // The kept login packs the same message every time.
    auto login = ax::AxTradeLoginService::buildLoginPacket(stockForm(), false);
    auto first = login->pack();
    auto second = login->pack();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(first->data()), first->getDatalen()),
              QByteArray(reinterpret_cast<const char*>(second->data()), second->getDatalen()));
}

TEST_F(SessionLogic, TradePagesOpenForTheRightTradeTypeOrStartTheLoginPreselectedToIt)
{
    Root root;
    ax::AxMessageCenter::setDefaultHandler(&root);
    S& s = S::sharedManager();

    // Nobody logged in: the login page opens with futures preselected, nothing else.
    s.enterTradePageWithComponent(QStringLiteral("firstpage"), {}, QString(), S::kFutures);
    EXPECT_EQ(navigator->shown, QStringList{QStringLiteral("tradeloginpage")});
    EXPECT_EQ(s.appointTypeForLogin(), S::kFutures);
    EXPECT_TRUE(root.messages.empty());

    // A margin login instead: the route is refused with the banner and a step back.
    logIn(QStringLiteral("融资融券"), QStringLiteral("2001"));
    s.redirectToTradePage();
    EXPECT_EQ(navigator->banners, QStringList{QStringLiteral("登录成功的类型和选择的不合而中止处理")});
    EXPECT_EQ(navigator->backs, 1);

    // With a stock and a margin account, a margin page makes the margin account current.
    logIn(QStringLiteral("普通交易"), QStringLiteral("1001"));
    ASSERT_EQ(s.currentTradeType(), S::kStock);
    s.enterTradePageWithComponent(QStringLiteral("marginentrust"), {}, QString(), S::kMargin);
    EXPECT_EQ(s.currentAccount(), QStringLiteral("融资融券-2001"));
    ASSERT_FALSE(root.messages.empty());
    EXPECT_EQ(root.messages.back().first, S::kMsgOpenPage);
    EXPECT_EQ(root.messages.back().second.value(QStringLiteral("targetpage")).value<QObject*>()->objectName(),
              QStringLiteral("marginentrust"));
    EXPECT_TRUE(s.tradePagesDict().isEmpty());

    // A quick sell of a share-transfer stock goes to its order page with "entrustType" "3"
    // when the function is configured, and is refused otherwise.
    EXPECT_EQ(S::particularConvertForThreeBoad({{QStringLiteral("EntrustDirection"), QStringLiteral("1")}})
                  .value(QStringLiteral("entrustType")),
              QStringLiteral("3"));
    EXPECT_EQ(S::particularConvertForThreeBoad({}).value(QStringLiteral("entrustType")), QStringLiteral("2"));
    ax::AxMessageCenter::setDefaultHandler(nullptr);
}

TEST_F(SessionLogic, TheEditionLoginsSecondStepSendsTheDemandedFactorsColumns)
{
    using L = ax::AxTradeLoginService;
    struct Case {
        int type;
        const char* safety;
        QStringList columns;
    } cases[] = {
        {2, "2", {"commpassword", "comm_pwd"}}, {3, "3", {"dyn_pwd"}}, {6, "6", {"mob_ck_code"}}};
    for (const Case& c : cases) {
        L::EditionLogin e;
        e.secondStep = true;
        e.safetyType = c.type;
        e.account = QStringLiteral("1001");
        e.password = QStringLiteral("111111");
        e.secondField = QStringLiteral("246810");
        auto p = L::buildEditionLoginPacket(e);
        EXPECT_EQ(p->getStringValue(QStringLiteral("entrust_safety")), QString::fromLatin1(c.safety)) << c.type;
        for (const QString& col : c.columns)
            EXPECT_EQ(p->getStringValue(col), QStringLiteral("246810")) << c.type << col.toStdString();
        for (const char* other : {"dyn_pwd", "mob_ck_code", "comm_pwd"})
            if (!c.columns.contains(QString::fromLatin1(other))) {
                EXPECT_FALSE(p->isExistsColumn(QString::fromLatin1(other))) << c.type << other;
            }
    }
    L::EditionLogin first;
    first.margin = true;
    auto p = L::buildEditionLoginPacket(first);
    EXPECT_EQ(p->getSubSystemNo(), 112);
    EXPECT_EQ(p->getStringValue(QStringLiteral("branch_no")), QStringLiteral("30000"));
    EXPECT_EQ(p->getStringValue(QStringLiteral("op_entrust_way")), QStringLiteral("7"));
    EXPECT_EQ(p->getStringValue(QStringLiteral("input_content")), QStringLiteral("6"));
    for (const auto& [text, type] : {std::pair{"", 3}, {"6", 6}, {"4", 0}, {"2", 2}, {"x", 0}})
        EXPECT_EQ(L::editionSafetyTypeOf(QString::fromLatin1(text)), type) << text;
}

TEST_F(SessionLogic, LastLoginTextFillsItsDefaultsAndShowsTheRegionOnlyWhenAsked)
{
    AxUserTradeInfoModels r;
    r.lastOpIP = QStringLiteral("10.0.0.1");
    EXPECT_TRUE(ax::AxTradeLoginService::lastLoginInformation(r).isEmpty());
    rt("trade_login_show_security_info", QStringLiteral("true"));
    EXPECT_EQ(ax::AxTradeLoginService::lastLoginInformation(r),
              QStringLiteral("您的预留信息是:<无>\n上次登录时间:<未知>\nIP地址或手机号码:10.0.0.1\nMAC地址:"));
    rt("unified_ismiss_value", QStringLiteral("0"));
    EXPECT_TRUE(ax::AxTradeLoginService::lastLoginInformation(r).endsWith(QStringLiteral("\n地区(仅供参考):<未知>")));
    EXPECT_EQ(S::stringWithLoginTime(QStringLiteral("93005"), QStringLiteral("20260101")), QStringLiteral("20260101/09:30:05"));
    EXPECT_EQ(S::stringWithLoginTime(QStringLiteral("93005"), QString()), QString());
}

TEST_F(SessionLogic, SwitchingToTheStockHomeMakesAStockAccountCurrentOrStartsTheLogin)
{
    Root root;
    ax::AxMessageCenter::setDefaultHandler(&root);
    S& s = S::sharedManager();
    logIn(QStringLiteral("融资融券"), QStringLiteral("2001"));
    s.switchToStockHomePage();
    EXPECT_EQ(navigator->shown.last(), QStringLiteral("tradeloginpage"));
    EXPECT_TRUE(root.messages.empty());

    logIn(QStringLiteral("普通交易"), QStringLiteral("1001"));
    s.changedAccount(QStringLiteral("融资融券-2001"));
    s.switchToStockHomePage();
    EXPECT_EQ(s.currentAccount(), QStringLiteral("普通交易-1001"));
    EXPECT_EQ(navigator->banners.last(), QStringLiteral("当前账号已自动切换"));
    ASSERT_FALSE(root.messages.empty());
    EXPECT_EQ(root.messages.back().second.value(QStringLiteral("targetpage")).value<QObject*>()->objectName(),
              QStringLiteral("tradestocklistpage"));
    ax::AxMessageCenter::setDefaultHandler(nullptr);
}

TEST_F(SessionLogic, RememberedAccountsWaitAsEmptyRecordsAndALoginReplacesTheirs)
{
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("trade_type"), QStringList{"普通交易", "融资融券"});
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("trade_account_secu"), QStringLiteral("普通交易-1001,普通交易-1002"));
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("trade_account_margin"), QStringLiteral("融资融券-2001"));
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("trade_select_type"), QStringLiteral("融资融券"));
    S& s = S::sharedManager();
    s.loadMultiTradeAccountInfo();
    EXPECT_EQ(s.accountArray(), (QStringList{"普通交易-1001", "普通交易-1002", "融资融券-2001", S::kAddAccount}));
    EXPECT_EQ(s.currentTradeType(), S::kMargin);
    EXPECT_FALSE(s.loginstatus());
    ASSERT_TRUE(s.recordForKey(QStringLiteral("普通交易-1002")));
    EXPECT_FALSE(s.recordForKey(QStringLiteral("普通交易-1002"))->loginstatus);

    logIn(QStringLiteral("普通交易"), QStringLiteral("1002"));
    EXPECT_EQ(s.accountArray().size(), 4); // the bar keeps its list
    EXPECT_TRUE(s.recordForKey(QStringLiteral("普通交易-1002"))->loginstatus);
    EXPECT_EQ(s.getLastLoginedAccount(S::kStock), QStringLiteral("普通交易-1002"));
    EXPECT_FALSE(s.getLastLoginedAccount(5));
    EXPECT_TRUE(s.loginstatusForType(S::kAnyType));
}
