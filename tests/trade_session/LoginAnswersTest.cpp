// What a login leaves behind against the peer's counter: the lumKT client-group check,
// the futures type, the copies of the password, and a remembered account that survives
// a process that is killed.
#include "TradeFixture.h"

#include "platform/Sandbox.h"
#include "platform/Secret.h"

#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <thread>

using namespace axtest;
using S = ax::AxTradeConfigration;

namespace {

const QString kStockKey = QStringLiteral("普通交易-1009");
const QString kOptionKey = QStringLiteral("股票期权-1009");

// Waits for the login's last answer: success, or a failure text.
bool settled(const LoginDelegate& d) { return !d.succeeded.isEmpty() || !d.failures.isEmpty(); }

} // namespace

class LumKTLogin : public TradeSessionTest {
protected:
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        rt("business_type_flag", QStringLiteral("lumKT"));
        axpeer::TradeCounter::Account outsider;
        outsider.fundAccount = QStringLiteral("1009");
        outsider.clientId = QStringLiteral("C1009");
        outsider.clientName = QStringLiteral("外部客户");
        outsider.tradePassword = QStringLiteral("111111");
        outsider.clientGroup = QStringLiteral("5");
        counter->addAccount(outsider);
        connectBoth();
    }
    // Nothing of a refused login stays: no record logged in, no kept login, no entry.
    void expectNothingKept(const QString& key)
    {
        S& s = S::sharedManager();
        EXPECT_FALSE(s.checkIsLoginedAccount(key)) << key.toStdString();
        EXPECT_FALSE(s.userLoginPkt(key)) << key.toStdString();
        EXPECT_FALSE(s.getCurrLoginedAccounts().contains(key)) << key.toStdString();
    }
};

TEST_F(LumKTLogin, ARefusedClientGroupLeavesNoSessionWhateverTheTradeType)
{
    for (const auto& [type, name] : {std::pair{S::kStock, "普通交易"}, {S::kOption, "股票期权"}}) {
        delegate.failures.clear();
        ax::AxTradeLoginForm form = stockForm(QStringLiteral("1009"));
        form.tradeType = type;
        form.tradeTypeName = QString::fromUtf8(name);
        ASSERT_TRUE(service.submit(form));
        ASSERT_TRUE(pump([&] { return settled(delegate); }));
        ASSERT_EQ(delegate.failures.size(), 1) << name;
        EXPECT_TRUE(delegate.failures[0].startsWith(QStringLiteral("很遗憾"))) << name;
        EXPECT_TRUE(delegate.succeeded.isEmpty());
        EXPECT_FALSE(S::sharedManager().loginstatus()) << name;
        expectNothingKept(kStockKey);
        expectNothingKept(kOptionKey);
    }
    // The account list is written for group "17" only.
    EXPECT_FALSE(setting("trade_account_secu").contains(QStringLiteral("1009")));
}

TEST_F(LumKTLogin, NoAnswerToTheGroupQueryOrALeftPageAlsoTakeTheAccountOut)
{
    // The counter refuses the query.
    counter->failNext(103, 415, -1, QStringLiteral("查询失败"));
    ASSERT_TRUE(service.submit(stockForm(QStringLiteral("1001"))));
    ASSERT_TRUE(pump([&] { return settled(delegate); }));
    EXPECT_TRUE(delegate.succeeded.isEmpty());
    EXPECT_FALSE(S::sharedManager().loginstatus());
    EXPECT_FALSE(S::sharedManager().userLoginPkt(QStringLiteral("普通交易-1001")));

    // The page goes away between the login answer and the group's.
    delegate.failures.clear();
    const qsizetype queries = peer.requestsFor(103, 415).size();
    ASSERT_TRUE(service.submit(stockForm(QStringLiteral("1001"))));
    ASSERT_TRUE(pump([&] { return peer.requestsFor(103, 415).size() > queries; }));
    service.abandon();
    pump(nullptr, 200);
    EXPECT_FALSE(S::sharedManager().loginstatus());
    EXPECT_TRUE(delegate.succeeded.isEmpty());
}

TEST_F(LumKTLogin, AnAcceptedGroupKeepsWhatTheLoginAnswerGave)
{
    login(stockForm(QStringLiteral("1001")));
    S& s = S::sharedManager();
    ASSERT_EQ(s.currentAccount(), QStringLiteral("普通交易-1001"));
    const ax::AxUserTradeInfoModels* r = s.usermodels();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->clientGroup, QStringLiteral("17"));
    EXPECT_EQ(r->clientName, QStringLiteral("测试客户"));
    EXPECT_EQ(r->corpRiskLevel, QStringLiteral("3"));
    EXPECT_EQ(r->stockAccountWithExchangeType(QStringLiteral("1")), QStringLiteral("A0002"));
    EXPECT_TRUE(s.userLoginPkt(QStringLiteral("普通交易-1001")));
    EXPECT_EQ(s.getCurrLoginedAccounts(), QStringList{QStringLiteral("普通交易-1001")});
    EXPECT_TRUE(setting("trade_account_secu").contains(QStringLiteral("普通交易-1001")));
}

TEST_F(TradeSessionTest, AFuturesLoginSaysTheTypeIsNotOffered)
{
    connectBoth();
    ax::AxTradeLoginForm form = stockForm(QStringLiteral("1001"));
    form.tradeType = S::kFutures;
    form.tradeTypeName = QStringLiteral("期货");
    EXPECT_FALSE(service.submit(form));
    EXPECT_EQ(delegate.messages, QStringList{ax::AxTradeLoginService::kFuturesNotOffered});
    EXPECT_TRUE(peer.requestsFor(111, 28017).isEmpty());
}

TEST(SecretText, WipingOverwritesTheBufferEveryCopyShares)
{
    QString typed = QString::fromLatin1("111111");
    QString copy = typed; // shares the buffer, as the form handed around does
    const QString owned = axp::ownedSecretCopy(typed);
    axp::wipeSecret(typed);
    EXPECT_TRUE(typed.isEmpty());
    EXPECT_EQ(copy, QString(6, QChar(0)));
    EXPECT_EQ(owned, QStringLiteral("111111"));
    QString literal = QStringLiteral("literal"); // read-only storage: only emptied
    axp::wipeSecret(literal);
    EXPECT_TRUE(literal.isEmpty());
}

TEST_F(TradeSessionTest, TheSessionHoldsTheOnlyCopyOfThePasswordAndLogoutWipesIt)
{
    connectBoth();
    ax::AxTradeLoginForm form = stockForm(QStringLiteral("1001"));
    // The text as a password field holds it: every copy of the form shares this buffer.
    QString typed = QString::fromLatin1("111111");
    form.password = typed;
    login(form);
    form = ax::AxTradeLoginForm();
    // The service's copies are wiped once the answer is read (the shared buffer with them),
    // while the session's own copy still works.
    EXPECT_EQ(typed, QString(6, QChar(0)));
    S& s = S::sharedManager();
    const QString held = s.usermodels()->password; // a reader's copy of the session's text
    EXPECT_EQ(held, QStringLiteral("111111"));
    s.logout();
    EXPECT_EQ(held, QString(6, QChar(0)));
}

// --- a remembered account and a process that is killed ---------------------------------

namespace {
const char* const kChildRootVar = "AX_TEST_CHILD_DATA_ROOT";
const char* const kChildReady = "AX-CHILD-LOGGED-IN";
} // namespace

// Run only as the child of the test below: logs in with "记住账号" and waits to be killed.
class RememberedAccountChild : public TradeSessionTest {
protected:
    void SetUp() override
    {
        // The settings file goes where the parent looks for it.
        if (!qEnvironmentVariableIsEmpty(kChildRootVar))
            axp::Sandbox::setup(QString(AX_BUNDLE_BUILD_DIR), qEnvironmentVariable(kChildRootVar));
        TradeSessionTest::SetUp();
    }
};

TEST_F(RememberedAccountChild, DISABLED_LogsInAndWaitsToBeKilled)
{
    if (qEnvironmentVariableIsEmpty(kChildRootVar))
        GTEST_SKIP();
    connectBoth();
    ax::AxTradeLoginForm form = stockForm(QStringLiteral("1001"));
    form.remember = true;
    login(form);
    std::printf("%s\n", kChildReady);
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST(RememberedAccount, SurvivesAProcessKilledAfterTheLogin)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildRootVar), root.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=RememberedAccountChild.DISABLED_LogsInAndWaitsToBeKilled"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray out;
    while (!out.contains(kChildReady) && child.state() == QProcess::Running && child.waitForReadyRead(30000))
        out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains(kChildReady)) << out.toStdString() << child.readAllStandardError().toStdString();
    // No background, no terminate: the process just ends.
    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    axp::Sandbox::setup(QString(AX_BUNDLE_BUILD_DIR), root.path());
    ax::AxConfigration::resetForTesting();
    ax::AxConfigration::sharedManager().loadConfigData();
    EXPECT_EQ(ax::AxConfigration::readConfigWithKey(QStringLiteral("trade_account_secu")).toString(),
              QStringLiteral("普通交易-1001"));
    EXPECT_EQ(ax::AxConfigration::readConfigWithKey(QStringLiteral("remember_account")).toString(),
              QStringLiteral("1"));
    ax::AxConfigration::resetForTesting();
}
