#pragma once
// What the benchmarks of trade requests share: serving the event loop until a condition
// holds, a listener that counts answers by the one answer rule, and a logged-in account on
// the peer's trading counter over TCP and TLS with the test certificates.
#include "BenchServe.h"
#include "config/AxConfigration.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "peer/AxPeer.h"
#include "peer/TestCerts.h"
#include "peer/trade/TradeCounter.h"
#include "peer/transport/PeerTransport.h"
#include "platform/Reachability.h"
#include "platform/Sandbox.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeLoginService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace axbench {

// Counts answers and, of them, the successes.
class AnswerCounter : public ax::AxNetworkListener {
public:
    bool onNetResponse(ax::AxNetEvent& e) override
    {
        ++answers;
        const ax::AxTradeAnswerVerdict v = ax::AxTradeAnswer::judge(e);
        ok += v.success ? 1 : 0;
        if (!v.success && firstRefusal.isEmpty())
            firstRefusal = QString::number(v.errorNo) + QLatin1Char(' ') + v.errorInfo;
        return true;
    }
    int answers = 0, ok = 0;
    QString firstRefusal; // error number and text of the first answer that was no success
};

// A sandbox on the built package, the peer with its transport and trading counter (the
// default fixture), and account 1001 logged in through the login service. The peer can be
// given more counters and answers before `login`.
class TradeSession {
public:
    TradeSession()
    {
        axp::Sandbox::setup(QStringLiteral(AX_BUNDLE_BUILD_DIR), root_.path());
        const auto& certs = axpeer::TestCerts::shared();
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_ca_file"), certs.caFile);
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_cert_file"), certs.clientP12File);
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_cert_password"), certs.clientPassword);
        axp::Reachability::setFakeStatus(1);
        axpeer::Peer::Config c;
        c.tcp = true;
        c.tls = true;
        c.certFile = certs.serverCertFile;
        c.keyFile = certs.serverKeyFile;
        c.caFile = certs.caFile;
        if (!peer.start(c))
            return;
        started_ = true;
        transport_ = std::make_unique<axpeer::TransportServer>(peer);
        counter = std::make_unique<axpeer::TradeCounter>(peer);
        counter->loadDefaultFixture();
    }
    ~TradeSession()
    {
        ax::AxTradeConfigration::resetForTesting();
        ax::AxNetworkController::resetForTesting();
    }
    TradeSession(const TradeSession&) = delete;
    TradeSession& operator=(const TradeSession&) = delete;

    // Connects both links and logs in; null when all went well, else what failed.
    const char* login()
    {
        using C = ax::AxNetworkController;
        if (!started_)
            return "peer did not start";
        C::setAddress(ax::AxNetworkAddr::initWithString(
            QStringLiteral("127.0.0.1:0:%1:0:%2:peer").arg(peer.tcpPort()).arg(peer.tlsPort())));
        C::connectTCP();
        C::connectSSL();
        if (!serveUntil([] { return C::isNetWorkAvailable() && C::isSSLNetWorkAvailableLocal(); }))
            return "no links";
        C::setNetworkStep(1);
        Delegate d;
        ax::AxTradeLoginService service(&d);
        ax::AxTradeLoginForm form;
        form.account = QStringLiteral("1001");
        form.password = QStringLiteral("111111");
        form.accountTypeName = QStringLiteral("资金账号");
        service.submit(form);
        if (!serveUntil([&] { return d.done || d.failed; }) || d.failed)
            return "login failed";
        return nullptr;
    }

    ax::AxTradeConfigration& session() { return ax::AxTradeConfigration::sharedManager(); }

    axpeer::Peer peer;
    std::unique_ptr<axpeer::TradeCounter> counter;

private:
    class Delegate : public ax::AxTradeLoginDelegate {
    public:
        void loginSucceeded(const QString&) override { done = true; }
        void loginFailed(const QString&) override { failed = true; }
        bool done = false, failed = false;
    };

    QTemporaryDir root_;
    bool started_ = false;
    std::unique_ptr<axpeer::TransportServer> transport_;
};

} // namespace axbench
