// The trade session end to end against the peer's trading counter over TLS: the SMS
// login, the stamp of later requests, token renewal, password change, second-factor
// re-prompt, stockholder accounts and the end of the session.
#include "TradeFixture.h"

#include "platform/Sandbox.h"
#include "trade/session/AxTradeCredentialServices.h"

#include <QDir>
#include <QFile>

using namespace axtest;
using S = ax::AxTradeConfigration;

namespace {

class Listener5208 : public QObject, public ax::AxMessageHandleDelegate {
public:
    bool handleMessage(ax::AxMessage& m) override
    {
        if (m.number() == S::kMsgLoggedOut)
            ++count;
        return true;
    }
    int count = 0;
};

class CredentialDelegate : public ax::AxTradeCredentialDelegate {
public:
    void credentialFailed(const QString& t) override { failed << t; }
    void credentialSucceeded(const QString& t) override { succeeded << t; }
    QStringList failed, succeeded;
};

QByteArray settingsFileBytes()
{
    QByteArray all;
    for (const QFileInfo& fi : QDir(axp::Sandbox::documentsDir()).entryInfoList(QDir::Files)) {
        QFile f(fi.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly))
            all += f.readAll();
    }
    return all;
}

} // namespace

TEST_F(TradeSessionTest, SmsLoginOpensTheAskedPageFilesTheAccountAndKeepsNoPasswordInTheSettings)
{
    connectBoth();
    counter->setRequiredSafety(QStringLiteral("1001"), QStringLiteral("6"));

    // A trade page asked for while nobody is logged in starts the login.
    QObject asked;
    asked.setObjectName(QStringLiteral("tradestocklistpage"));
    ax::AxMessage request(S::kMsgTradePage);
    request.setParams({{QStringLiteral("targetpage"), QVariant::fromValue(&asked)}});
    S::sharedManager().distributeTradeMessage(request);
    EXPECT_EQ(navigator->shown.value(0), QStringLiteral("tradeloginpage"));

    // "获取密码": mobile number, identity check, SMS; the code is read from the counter.
    ax::AxTradeLoginForm form = stockForm();
    form.safetyType = 6;
    service.fetchCertificationInfo(form);
    ASSERT_TRUE(pump([&] { return delegate.view != nullptr; }));
    EXPECT_EQ(delegate.view->maskedMobileNo(), QStringLiteral("138*****000"));
    EXPECT_EQ(delegate.view->kindName(), QStringLiteral("身份证"));
    delegate.view->sId_No = QStringLiteral("110101199001011234");
    service.sendSpecialUserVerify();
    ASSERT_TRUE(pump([&] { return delegate.smsClosed == 1; }));
    EXPECT_TRUE(delegate.messages.contains(QStringLiteral("验证成功,请等待短信密码!")));
    const QString code = counter->smsCodeFor(QStringLiteral("1001"));
    ASSERT_EQ(code.size(), 6);
    // Before any login the SMS steps carry no session stamp.
    EXPECT_FALSE(peer.requestsFor(103, 28009).first().columns.contains(QStringLiteral("SessionNo")));
    EXPECT_TRUE(peer.requestsFor(103, 65040).first().tls);

    form.secondField = code;
    form.secondField.detach(); // the form's copy, which the service wipes after the answer
    login(form);
    const auto sent = peer.requestsFor(103, 200).last();
    EXPECT_EQ(sent.value(QStringLiteral("entrust_safety")), QStringLiteral("6"));
    EXPECT_EQ(sent.value(QStringLiteral("mob_ck_code")), code);
    EXPECT_TRUE(sent.tls);

    S& s = S::sharedManager();
    ASSERT_EQ(s.currentAccount(), QStringLiteral("普通交易-1001"));
    EXPECT_TRUE(s.checkIsLoginedAccount(QStringLiteral("普通交易-1001")));
    EXPECT_EQ(s.accountArray(), (QStringList{QStringLiteral("普通交易-1001"), S::kAddAccount}));
    EXPECT_EQ(s.usermodels()->sessionNo, counter->sessionNoOf(QStringLiteral("1001")));

    // The page that was asked for opens.
    ASSERT_FALSE(root.messages.empty());
    EXPECT_EQ(root.messages.back().first, S::kMsgOpenPage);
    EXPECT_EQ(root.messages.back().second.value(QStringLiteral("targetpage")).value<QObject*>(), &asked);

    // Remembered accounts are written; no password ever reaches the settings file.
    EXPECT_EQ(setting("trade_account_secu"), QStringLiteral("普通交易-1001"));
    EXPECT_EQ(setting("trade_select_safety"), QStringLiteral("6"));
    ASSERT_TRUE(ax::AxConfigration::sharedManager().saveFileDic());
    const QByteArray file = settingsFileBytes();
    EXPECT_FALSE(file.isEmpty());
    EXPECT_FALSE(file.contains("111111"));
    EXPECT_FALSE(file.contains(code.toLatin1()));
}

TEST_F(TradeSessionTest, StockholderAnswerFillsTheRecordAndTheMainAccountOfAnExchangeIsChosen)
{
    connectBoth();
    login(stockForm());
    const ax::AxUserTradeInfoModels* r = S::sharedManager().usermodels();
    ASSERT_EQ(r->allStockAccountModels().size(), 3u);
    // Two Shanghai accounts, the second the main one: every look-up names it.
    EXPECT_EQ(r->accountModelWithExchangeType(QStringLiteral("1"))->stockAccount, QStringLiteral("A0002"));
    EXPECT_EQ(r->stockAccountWithExchangeType(QStringLiteral("1")), QStringLiteral("A0002"));
    EXPECT_EQ(r->seatNoWithExchangeType(QStringLiteral("1")), QStringLiteral("S02"));
    // No exchange name: the key is made from the exchange type's name.
    EXPECT_TRUE(r->allStockAccounts().contains(QStringLiteral("深A-0100001")));
}

TEST_F(TradeSessionTest, StampedOrderCarriesTheEighteenSessionColumnsInOrderAndTheCountersSessionNumbers)
{
    rt("terminal_way", QStringLiteral("1203"));
    rt("user_telephone", QStringLiteral("13900000000"));
    connectBoth();
    login(stockForm());
    Page page;
    const Page::Got got = order(page);
    EXPECT_EQ(got.errorNo, 0);
    const auto r = peer.requestsFor(103, 302).last();
    EXPECT_TRUE(r.tls);
    const QStringList expected{"entrust_way", "op_entrust_way", "op_station", "fund_account", "password",
                               "branch_no", "client_id", "internal_ip", "client_ver", "version", "mobile_uuid",
                               "terminal_os", "UserCode", "SessionNo", "UserParam1", "UserParam2", "UserParam3",
                               "terminal_way"};
    EXPECT_EQ(r.columns.mid(0, 18), expected);
    EXPECT_EQ(r.value(QStringLiteral("SessionNo")), counter->sessionNoOf(QStringLiteral("1001")));
    EXPECT_EQ(r.value(QStringLiteral("UserCode")), counter->userCodeOf(QStringLiteral("1001")));
    EXPECT_EQ(r.value(QStringLiteral("entrust_way")), QStringLiteral("8"));
    EXPECT_EQ(r.value(QStringLiteral("op_station")), QStringLiteral("13900000000"));
    EXPECT_EQ(r.value(QStringLiteral("internal_ip")), QStringLiteral("000000000000"));
    EXPECT_EQ(r.value(QStringLiteral("terminal_os")), QStringLiteral("MI;UUID"));
    EXPECT_EQ(r.reserved.at(QStringLiteral("vtk")), counter->currentToken(QStringLiteral("1001")));
}

TEST_F(TradeSessionTest, ExpiredTokenIsRenewedByTheKeptLoginAlsoAfterAPasswordChange)
{
    connectBoth();
    counter->setRequiredSafety(QStringLiteral("1001"), QStringLiteral("2"));
    ax::AxTradeLoginForm form = stockForm();
    form.safetyType = 2;
    form.secondField = QStringLiteral("222222");
    login(form);
    Page page;
    const int loginsBefore = counter->loginCount();

    counter->expireTokens();
    Page::Got got = order(page);
    EXPECT_EQ(got.errorNo, 0) << got.errorInfo.toStdString();
    EXPECT_EQ(counter->loginCount(), loginsBefore + 1);
    EXPECT_EQ(peer.requestsFor(103, 200).last().value(QStringLiteral("password")), QStringLiteral("111111"));

    // The trade password changes at the counter; the session and its kept login follow.
    CredentialDelegate cd;
    ax::AxTradePasswordModify modify(&cd);
    ASSERT_TRUE(modify.submit(QStringLiteral("2"), QStringLiteral("交易密码"), QStringLiteral("111111"),
                              QStringLiteral("135790"), QStringLiteral("135790")));
    ASSERT_TRUE(pump([&] { return !cd.succeeded.isEmpty() || !cd.failed.isEmpty(); }));
    ASSERT_TRUE(cd.failed.isEmpty()) << cd.failed.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(counter->passwordOf(QStringLiteral("1001"), QStringLiteral("2")), QStringLiteral("135790"));
    EXPECT_EQ(S::sharedManager().usermodels()->password, QStringLiteral("135790"));

    counter->expireTokens();
    got = order(page);
    EXPECT_EQ(got.errorNo, 0) << got.errorInfo.toStdString();
    EXPECT_EQ(counter->loginCount(), loginsBefore + 2);
    const auto renewal = peer.requestsFor(103, 200).last();
    EXPECT_EQ(renewal.value(QStringLiteral("password")), QStringLiteral("135790"));
    EXPECT_TRUE(renewal.tls);
}

// A counter that lost its sessions (started again) takes the kept login as a new session:
// the request made before goes again with the new session's numbers, so the customer hears
// its answer, never the counter's words for an old session number.
TEST_F(TradeSessionTest, ARequestSentAgainAfterTheCounterLostItsSessionsCarriesTheNewSession)
{
    connectBoth();
    login(stockForm());
    Page page;
    const QString before = S::sharedManager().usermodels()->sessionNo;
    const int logins = counter->loginCount();
    counter->endSessions();
    const Page::Got got = order(page);
    EXPECT_EQ(got.errorNo, 0) << got.errorInfo.toStdString();
    EXPECT_EQ(counter->loginCount(), logins + 1);
    const QString renewed = S::sharedManager().usermodels()->sessionNo;
    EXPECT_NE(renewed, before);
    EXPECT_EQ(peer.requestsFor(103, 302).last().value(QStringLiteral("SessionNo")), renewed);
    EXPECT_TRUE(navigator->banners.isEmpty()) << navigator->banners.join(QLatin1Char('|')).toStdString();
}

TEST_F(TradeSessionTest, DemandedSecondFactorsReplaceTheOfferedOnes)
{
    connectBoth();
    counter->setRequiredSafety(QStringLiteral("1001"), QStringLiteral("3|6"));
    ASSERT_TRUE(service.submit(stockForm()));
    ASSERT_TRUE(pump([&] { return !delegate.failures.isEmpty(); }));
    EXPECT_EQ(delegate.safety, (QList<int>{3, 6}));
    EXPECT_FALSE(S::sharedManager().loginstatus());

    // The demanded token code logs in.
    ax::AxTradeLoginForm form = stockForm();
    form.safetyType = 3;
    form.secondField = QStringLiteral("654321");
    delegate.failures.clear();
    login(form);
    EXPECT_EQ(peer.requestsFor(103, 200).last().value(QStringLiteral("dyn_pwd")), QStringLiteral("654321"));
}

TEST_F(TradeSessionTest, LoggingOutTheLastAccountPosts5208AndClosesTheTradingLinkAfter600s)
{
    connectBoth();
    Listener5208 l;
    ax::AxMessageCenter::registerListener(&l, S::kMsgLoggedOut);
    login(stockForm());
    S::sharedManager().logout();
    EXPECT_EQ(l.count, 1);
    EXPECT_FALSE(S::sharedManager().loginstatus());
    EXPECT_EQ(setting("isUserLogin"), QStringLiteral("NO"));

    vclock.clock.advance(599'000);
    pump(nullptr, 50);
    EXPECT_TRUE(C::isSSLNetWorkAvailableLocal());
    vclock.clock.advance(1'000);
    ASSERT_TRUE(pump([] { return !C::isSSLNetWorkAvailableLocal(); }));
    EXPECT_TRUE(C::isNetWorkAvailable()); // the TCP link stays
    ax::AxMessageCenter::cancelAllEventsWithListener(&l);
}

TEST_F(TradeSessionTest, AStockholderAnswerAfterASwitchIsFiledUnderTheAccountThatAsked)
{
    connectBoth();
    login(stockForm(QStringLiteral("1001")));
    delegate.succeeded.clear();
    login(stockForm(QStringLiteral("3001")));
    S& s = S::sharedManager();
    ASSERT_EQ(s.currentAccount(), QStringLiteral("普通交易-3001"));

    peer.injectFault(axpeer::Fault::Late, 1, 1000);
    s.sendStockAccountRequest();
    s.changedAccount(QStringLiteral("普通交易-1001"));
    pump([&] { return !peer.requestsFor(103, 407).isEmpty() && peer.requestsFor(103, 407).size() == 3; });
    vclock.clock.advance(1000);
    ASSERT_TRUE(pump([&] { return !s.recordForKey(QStringLiteral("普通交易-3001"))->stockAccountReqing; }));

    const ax::AxUserTradeInfoModels* a = s.recordForKey(QStringLiteral("普通交易-1001"));
    EXPECT_EQ(a->allStockAccountModels().size(), 3u);
    EXPECT_FALSE(a->allStockAccounts().contains(QStringLiteral("沪A-OP0001")));
    EXPECT_TRUE(s.recordForKey(QStringLiteral("普通交易-3001"))->allStockAccounts().contains(QStringLiteral("沪A-OP0001")));
}

TEST_F(TradeSessionTest, AnswersForAClosedSmsViewAreDroppedAndNoSmsIsRequested)
{
    connectBoth();
    ax::AxTradeLoginForm form = stockForm();
    form.safetyType = 6;
    service.fetchCertificationInfo(form);
    ASSERT_TRUE(pump([&] { return delegate.view != nullptr; }));
    delegate.view->sId_No = QStringLiteral("110101199001011234");
    service.sendSpecialUserVerify();
    // The user cancels before the identity check answers.
    delegate.view->close();
    delegate.view.reset();
    ASSERT_TRUE(pump([&] { return !peer.requestsFor(103, 28009).isEmpty(); }));
    pump(nullptr, 100);
    EXPECT_TRUE(peer.requestsFor(103, 65040).isEmpty());
    EXPECT_TRUE(delegate.messages.isEmpty());
    EXPECT_TRUE(counter->smsCodeFor(QStringLiteral("1001")).isEmpty());
}

TEST_F(TradeSessionTest, OptionLoginStaysAnOptionSessionAndFetchesItsContractAndFundAccounts)
{
    connectBoth();
    ax::AxTradeLoginForm form = stockForm(QStringLiteral("3001"));
    form.tradeType = S::kOption;
    form.tradeTypeName = QStringLiteral("股票期权");
    login(form);
    S& s = S::sharedManager();
    EXPECT_EQ(s.currentAccount(), QStringLiteral("股票期权-3001"));
    EXPECT_EQ(s.currentTradeType(), S::kOption);
    EXPECT_TRUE(peer.requestsFor(18, 200).last().tls);
    ASSERT_TRUE(pump([&] { return !s.usermodels()->optionFundAccountOpt.isEmpty(); }));
    EXPECT_EQ(s.usermodels()->optionFundAccountOpt, QStringLiteral("3001"));
    EXPECT_EQ(s.usermodels()->optionFundAccountComm, QStringLiteral("1001"));
    // The fund-account query goes out with an empty fund_account.
    EXPECT_EQ(peer.requestsFor(18, 602).last().value(QStringLiteral("fund_account")), QString());
    EXPECT_EQ(s.usermodels()->stockAccountWithExchangeType(QStringLiteral("1")), QStringLiteral("OP0001"));
}

TEST_F(TradeSessionTest, AMarginAccountLoggedInAsStockBecomesAMarginSession)
{
    connectBoth();
    login(stockForm(QStringLiteral("2001")));
    S& s = S::sharedManager();
    EXPECT_EQ(s.currentAccount(), QStringLiteral("融资融券-2001"));
    EXPECT_EQ(s.currentTradeType(), S::kMargin);
    // The margin counter's stockholder answer carries no main flag.
    EXPECT_FALSE(peer.requestsFor(112, 407).isEmpty());
    EXPECT_EQ(s.usermodels()->stockAccountWithExchangeType(QStringLiteral("1")), QStringLiteral("E0001"));
}

TEST_F(TradeSessionTest, EachAccountsRequestsCarryItsOwnTokenAfterASwitch)
{
    connectBoth();
    login(stockForm(QStringLiteral("1001")));
    delegate.succeeded.clear();
    login(stockForm(QStringLiteral("3001")));
    S& s = S::sharedManager();
    Page page;
    s.changedAccount(QStringLiteral("普通交易-1001"));
    Page::Got got = order(page);
    EXPECT_EQ(got.errorNo, 0) << got.errorInfo.toStdString();
    EXPECT_EQ(peer.requestsFor(103, 302).last().reserved.at(QStringLiteral("vtk")),
              counter->currentToken(QStringLiteral("1001")));
    s.changedAccount(QStringLiteral("普通交易-3001"));
    got = order(page);
    EXPECT_EQ(got.errorNo, 0) << got.errorInfo.toStdString();
    EXPECT_EQ(peer.requestsFor(103, 302).last().value(QStringLiteral("fund_account")), QStringLiteral("3001"));
}

TEST_F(TradeSessionTest, ARefusedRenewalLogsTheAccountOutInsteadOfRenewingAgain)
{
    connectBoth();
    login(stockForm());
    Page page;
    counter->setTradePassword(QStringLiteral("1001"), QStringLiteral("999999"));
    counter->expireTokens();
    const int logins = counter->loginCount();
    const Page::Got got = order(page);
    EXPECT_EQ(got.errorNo, axpeer::TradeCounter::kErrTokenInvalid);
    EXPECT_EQ(counter->loginCount(), logins + 1);
    EXPECT_FALSE(S::sharedManager().loginstatus());
    EXPECT_EQ(navigator->banners, QStringList{QStringLiteral("登录已失效，请重新登录")});
}

namespace {
class ExpiryDelegate : public CredentialDelegate {
public:
    void loginExpired(const QString& t) override { expired << t; }
    void clearFields() override { ++cleared; }
    QStringList expired;
    int cleared = 0;
};
} // namespace

TEST_F(TradeSessionTest, PasswordChangesOfOtherKindsLeaveTheSessionPasswordAndAnExpiredLoginIsReported)
{
    connectBoth();
    login(stockForm());
    ExpiryDelegate d;
    ax::AxTradePasswordModify modify(&d);
    EXPECT_EQ(ax::AxTradePasswordModify::checkinput(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")).first,
              QStringLiteral("新密码两次输入不匹配！"));
    ASSERT_TRUE(modify.submit(QStringLiteral("1"), QStringLiteral("资金密码"), QStringLiteral("333333"),
                              QStringLiteral("444444"), QStringLiteral("444444")));
    ASSERT_TRUE(pump([&] { return !d.succeeded.isEmpty() || !d.failed.isEmpty(); }));
    EXPECT_EQ(d.succeeded, QStringList{QStringLiteral("密码修改成功")});
    EXPECT_EQ(counter->passwordOf(QStringLiteral("1001"), QStringLiteral("1")), QStringLiteral("444444"));
    EXPECT_EQ(S::sharedManager().usermodels()->password, QStringLiteral("111111"));
    EXPECT_EQ(peer.requestsFor(103, 201).last().value(QStringLiteral("password")), QStringLiteral("333333"));

    counter->failNext(103, 201, -1, QStringLiteral("登录已过期,请重新登录"));
    ASSERT_TRUE(modify.submit(QStringLiteral("2"), QStringLiteral("交易密码"), QStringLiteral("111111"),
                              QStringLiteral("555555"), QStringLiteral("555555")));
    ASSERT_TRUE(pump([&] { return !d.expired.isEmpty(); }));
    EXPECT_EQ(S::sharedManager().usermodels()->password, QStringLiteral("111111"));
    EXPECT_EQ(d.cleared, 2);
    ax::AxTradePasswordModify::logoutAfterExpiry();
    EXPECT_FALSE(S::sharedManager().loginstatus());
}

TEST_F(TradeSessionTest, ReservedMessageChangeIsKeptByTheCounterAndTheSession)
{
    connectBoth();
    login(stockForm());
    CredentialDelegate d;
    ax::AxCentralizedCertService cert(&d);
    ASSERT_TRUE(cert.sendReservedMessage(QStringLiteral("早安")));
    ASSERT_TRUE(pump([&] { return !d.succeeded.isEmpty() || !d.failed.isEmpty(); }));
    EXPECT_EQ(counter->reserveMsgOf(QStringLiteral("1001")), QStringLiteral("早安"));
    EXPECT_EQ(S::sharedManager().usermodels()->userReserveMsg, QStringLiteral("早安"));
    EXPECT_EQ(peer.requestsFor(103, 65032).last().value(QStringLiteral("reserve_action")), QStringLiteral("1"));
}

TEST_F(TradeSessionTest, WebProductLoginTravelsOverTlsRemembersTheUserAndClearsTheFields)
{
    connectBoth();
    counter->addUser(QStringLiteral("u01"), QStringLiteral("pw01"));
    ExpiryDelegate d;
    ax::AxCaoPanLoginService web(&d);
    EXPECT_EQ(ax::AxCaoPanLoginService::validate(QStringLiteral("u01"), QStringLiteral("pw01"), QStringLiteral("AB1c"),
                                                 QStringLiteral("ab1C")),
              0);
    EXPECT_EQ(ax::AxCaoPanLoginService::validate(QStringLiteral("u01"), QStringLiteral("pw01"), QStringLiteral("AB1d"),
                                                 QStringLiteral("ab1C")),
              -4);
    ASSERT_TRUE(web.submit(QStringLiteral("u01"), QStringLiteral("pw01"), true, QString()));
    ASSERT_TRUE(pump([&] { return !d.succeeded.isEmpty() || !d.failed.isEmpty(); }));
    EXPECT_TRUE(d.failed.isEmpty());
    EXPECT_EQ(d.cleared, 1);
    EXPECT_TRUE(peer.requestsFor(101, 20056).last().tls);
    EXPECT_EQ(setting("isUserLogin"), QStringLiteral("YES"));
    EXPECT_EQ(setting("user_login_account_array"), QStringLiteral("u01"));
    EXPECT_EQ(navigator->shown.last(), QStringLiteral("hybridCaoPan"));
}

namespace {
class NoticeDelegate : public LoginDelegate {
public:
    void showNotice(int tag, const QString& title, const QString& text) override { notices.push_back({tag, title, text}); }
    struct Notice {
        int tag;
        QString title, text;
    };
    std::vector<Notice> notices;
};
} // namespace

TEST_F(TradeSessionTest, AllotmentsOfTheDayAreNoticedBeforeTheTradePageOpens)
{
    rt("counter_type", QStringLiteral("2"));
    connectBoth();
    NoticeDelegate d;
    ax::AxTradeLoginService notices(&d);
    ASSERT_TRUE(notices.submit(stockForm()));
    ASSERT_TRUE(pump([&] { return !d.notices.empty(); }));
    EXPECT_EQ(d.notices[0].tag, 355);
    EXPECT_EQ(d.notices[0].title, QStringLiteral("中签通知"));
    EXPECT_TRUE(d.notices[0].text.contains(QStringLiteral("\n中签股票1:乙新股(732002)中签500股\n中签股票2:丙新股(002999)中签1000股\n")));
    EXPECT_FALSE(d.notices[0].text.contains(QStringLiteral("甲新股")));
    EXPECT_EQ(peer.requestsFor(103, 355).last().value(QStringLiteral("SessionNo")), counter->sessionNoOf(QStringLiteral("1001")));
    const size_t before = root.messages.size();
    notices.noticeDismissed(355);
    ASSERT_GT(root.messages.size(), before);
    EXPECT_EQ(root.messages.back().second.value(QStringLiteral("targetpage")).value<QObject*>()->objectName(),
              QStringLiteral("tradestocklistpage"));
}
