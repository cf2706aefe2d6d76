#pragma once
// The trade session against the in-process peer's trading counter: both links up on the
// virtual clock, a recording navigator in place of the root controller, a recording
// root handler for bus messages, and a login delegate that keeps what it was told.
#include "support/Pump.h"
#include "config/AxConfigration.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "network/AxTradePacket.h"
#include "peer/AxPeer.h"
#include "peer/TestCerts.h"
#include "peer/trade/TradeCounter.h"
#include "peer/transport/PeerTransport.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "support/TestSandbox.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeLoginService.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace axtest {

// Pages are plain objects named after their component.
class RecordingNavigator : public ax::AxTradeNavigator {
public:
    QObject* createPage(const QString& component, const QVariantMap& params) override
    {
        auto p = std::make_unique<QObject>();
        p->setObjectName(component);
        p->setProperty("params", params);
        created << component;
        pages.push_back(std::move(p));
        return pages.back().get();
    }
    void addPageToTop(QObject* page, int) override { shown << page->objectName(); }
    void insertPageToTop(QObject* page) override { inserted << page->objectName(); }
    void back() override { ++backs; }
    void reloadMenuAtSelected(std::int64_t menu) override { menuId = menu; }
    std::int64_t currentMenuID() const override { return menuId; }
    bool currentStackEmpty() const override { return true; }
    QObject* bottomPageOfCurrentStack() const override { return nullptr; }
    void addPageToBottomTrade(QObject*, int) override {}
    void removeTradePages() override { ++removals; }
    bool isTradeMenuShown() const override { return menuId == ax::AxTradeConfigration::kTradeMenu; }
    void displayNotification(const QString& text) override { banners << text; }
    QString componentIdOf(QObject* page) const override { return page ? page->objectName() : QString(); }

    std::vector<std::unique_ptr<QObject>> pages;
    QStringList created, shown, inserted, banners;
    std::int64_t menuId = 16;
    int backs = 0, removals = 0;
};

class Root : public QObject, public ax::AxMessageHandleDelegate {
public:
    bool handleMessage(ax::AxMessage& m) override
    {
        messages.emplace_back(m.number(), m.params());
        return true;
    }
    std::vector<std::pair<std::uint64_t, QVariantMap>> messages;
};

class LoginDelegate : public ax::AxTradeLoginDelegate {
public:
    void loginFailed(const QString& text) override { failures << text; }
    void safetyTypesReplaced(const QList<int>& t) override { safety = t; }
    void loginSucceeded(const QString& key) override { succeeded << key; }
    void showMessage(const QString& text) override { messages << text; }
    void smsViewOpened(const std::shared_ptr<ax::AxTradeFetchSMSPwdModel>& v) override { view = v; }
    void smsViewClosed() override { view.reset(); ++smsClosed; }
    QStringList failures, succeeded, messages;
    QList<int> safety;
    std::shared_ptr<ax::AxTradeFetchSMSPwdModel> view;
    int smsClosed = 0;
};

// A trade page: keeps its answers.
class Page : public ax::AxNetworkListener {
public:
    bool onNetResponse(ax::AxNetEvent& e) override
    {
        answers.push_back({e.getReturnCode(), e.getErrorNO(), e.getErrorInfo()});
        return true;
    }
    struct Got {
        int returnCode, errorNo;
        QString errorInfo;
    };
    std::vector<Got> answers;
};

// A caller that keeps the one rule's verdict, the body and the system of its last answer.
class JudgedCaller : public ax::AxNetworkListener {
public:
    bool onNetResponse(ax::AxNetEvent& e) override
    {
        verdict = ax::AxTradeAnswer::judge(e);
        body.reset();
        if (const ax::AxByteData* b = e.getMessageBody())
            body = *b;
        system = e.getSubSystemNo();
        answered = true;
        ++answers;
        return true;
    }
    bool answered = false;
    int answers = 0;
    int system = 0;
    ax::AxTradeAnswerVerdict verdict;
    std::optional<ax::AxByteData> body;
};

inline bool pump(const std::function<bool()>& done, int realMs = 4000) { return pumpEvents(done, realMs); }

inline ax::AxTradeLoginForm stockForm(const QString& account = QStringLiteral("1001"))
{
    ax::AxTradeLoginForm f;
    f.tradeType = 0;
    f.tradeTypeName = QStringLiteral("普通交易");
    f.account = account;
    f.password = QStringLiteral("111111");
    f.accountTypeName = QStringLiteral("资金账号");
    return f;
}

class TradeSessionTest : public ::testing::Test {
protected:
    using C = ax::AxNetworkController;
    using S = ax::AxTradeConfigration;

    void SetUp() override
    {
        // A controller made as the last test's pages went (its timers on that test's
        // clock) is not this test's.
        C::resetForTesting();
        ax::AxConfigration::resetForTesting();
        S::resetForTesting();
        axp::Reachability::setFakeStatus(1);
        const auto& certs = axpeer::TestCerts::shared();
        ASSERT_FALSE(certs.caFile.isEmpty());
        rt("network_ssl_ca_file", certs.caFile);
        rt("network_ssl_cert_file", certs.clientP12File);
        rt("network_ssl_cert_password", certs.clientPassword);
        axpeer::Peer::Config c;
        c.tcp = true;
        c.tls = true;
        c.certFile = certs.serverCertFile;
        c.keyFile = certs.serverKeyFile;
        c.caFile = certs.caFile;
        ASSERT_TRUE(peer.start(c));
        transport = std::make_unique<axpeer::TransportServer>(peer);
        counter = std::make_unique<axpeer::TradeCounter>(peer);
        counter->loadDefaultFixture();
        auto nav = std::make_unique<RecordingNavigator>();
        navigator = nav.get();
        S::sharedManager().setNavigator(std::move(nav));
        ax::AxMessageCenter::setDefaultHandler(&root);
    }
    void TearDown() override
    {
        ax::AxMessageCenter::setDefaultHandler(nullptr);
        S::resetForTesting();
        C::resetForTesting();
        counter.reset();
        transport.reset();
        peer.stop();
        pump(nullptr, 60);
        axp::Reachability::setFakeStatus(std::nullopt);
        ax::AxConfigration::resetForTesting();
    }
    static void rt(const char* key, const QVariant& v) { ax::AxConfigration::writeRtMemoryWithKey(QString::fromLatin1(key), v); }
    static QString setting(const char* key) { return ax::AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString(); }

    void connectBoth()
    {
        C::setAddress(ax::AxNetworkAddr::initWithString(
            QStringLiteral("127.0.0.1:0:%1:0:%2:peer").arg(peer.tcpPort()).arg(peer.tlsPort())));
        C::connectTCP();
        C::connectSSL();
        ASSERT_TRUE(pump([] { return C::isNetWorkAvailable() && C::isSSLNetWorkAvailableLocal(); }));
        C::setNetworkStep(1);
    }
    // Logs the form in and waits for the stockholder answer.
    void login(const ax::AxTradeLoginForm& form)
    {
        // This login's own outcome: a test that logs in again finds the last one's recorded.
        const qsizetype succeeded = delegate.succeeded.size(), failed = delegate.failures.size();
        ASSERT_TRUE(service.submit(form));
        ASSERT_TRUE(pump([&] { return delegate.succeeded.size() > succeeded || delegate.failures.size() > failed; }));
        ASSERT_EQ(delegate.failures.size(), failed) << delegate.failures.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(pump([] { return S::sharedManager().usermodels() && S::sharedManager().usermodels()->allStockAccountReq; }));
    }
    // A stamped order of the current account; waits for its answer.
    Page::Got order(Page& page)
    {
        auto p = std::make_shared<ax::AxTradePacket>(302);
        S::sharedManager().usermodels()->setLoginInfoToPacket(*p);
        p->insertValue(QStringLiteral("1"), QStringLiteral("exchange_type"));
        p->insertValue(S::sharedManager().usermodels()->stockAccountWithExchangeType(QStringLiteral("1")).value_or(QString()),
                       QStringLiteral("stock_account"));
        p->insertValue(QStringLiteral("600000"), QStringLiteral("stock_code"));
        // A buy of one hand the counter's order book accepts.
        p->insertValue(QStringLiteral("1"), QStringLiteral("entrust_bs"));
        p->insertValue(QStringLiteral("0"), QStringLiteral("entrust_prop"));
        p->insertValue(QStringLiteral("10.00"), QStringLiteral("entrust_price"));
        p->insertValue(QStringLiteral("100"), QStringLiteral("entrust_amount"));
        ax::AxNetEvent ev(p);
        ev.setSenderId(1);
        const size_t before = page.answers.size();
        C::sendRequest(ev, &page);
        pump([&] { return page.answers.size() > before; });
        return page.answers.size() > before ? page.answers.back() : Page::Got{-99, -99, QString()};
    }

    TestSandbox sandbox;
    axp::ScopedVirtualClock vclock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::TransportServer> transport;
    std::unique_ptr<axpeer::TradeCounter> counter;
    RecordingNavigator* navigator = nullptr;
    Root root;
    LoginDelegate delegate;
    ax::AxTradeLoginService service{&delegate};
};

} // namespace axtest
