// Stamped trade requests of a logged-in account through the network controller to the
// peer's trading counter and back over TLS (stamp, token, routing, the counter's session
// check, the answer rule), beside the same number of bare TLS round trips through a
// manager (framing and matching only). "ratio" is stamped time over bare time.
#include "config/AxConfigration.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxNetworkManager.h"
#include "network/AxTradePacket.h"
#include "peer/AxPeer.h"
#include "peer/TestCerts.h"
#include "peer/trade/TradeCounter.h"
#include "peer/transport/PeerTransport.h"
#include "platform/Reachability.h"
#include "platform/Sandbox.h"
#include "network/AxTradeAnswer.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeLoginService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRequests = 1000;

bool serveUntil(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

class Page : public ax::AxNetworkListener {
public:
    bool onNetResponse(ax::AxNetEvent& e) override
    {
        ++answers;
        ok += ax::AxTradeAnswer::isSuccess(e) ? 1 : 0;
        return true;
    }
    int answers = 0, ok = 0;
};

class Delegate : public ax::AxTradeLoginDelegate {
public:
    void loginSucceeded(const QString&) override { done = true; }
    void loginFailed(const QString&) override { failed = true; }
    bool done = false, failed = false;
};

void BM_StampedTradeRequestsBesideBareTlsRoundTrips(benchmark::State& state)
{
    using C = ax::AxNetworkController;
    QTemporaryDir root;
    axp::Sandbox::setup(QStringLiteral(AX_BUNDLE_BUILD_DIR), root.path());
    const auto& certs = axpeer::TestCerts::shared();
    ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_ca_file"), certs.caFile);
    ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_cert_file"), certs.clientP12File);
    ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_cert_password"), certs.clientPassword);
    axp::Reachability::setFakeStatus(1);
    axpeer::Peer peer;
    axpeer::Peer::Config c;
    c.tcp = true;
    c.tls = true;
    c.certFile = certs.serverCertFile;
    c.keyFile = certs.serverKeyFile;
    c.caFile = certs.caFile;
    if (!peer.start(c)) {
        state.SkipWithError("peer did not start");
        return;
    }
    axpeer::TransportServer transport(peer);
    axpeer::TradeCounter counter(peer);
    counter.loadDefaultFixture();
    axpeer::Answer plain;
    plain.columns = {QStringLiteral("entrust_no"), QStringLiteral("error_no"), QStringLiteral("error_info")};
    plain.rows = {{QStringLiteral("1"), QStringLiteral("0"), QString()}};
    peer.setAnswer(104, 203, plain);

    C::setAddress(ax::AxNetworkAddr::initWithString(
        QStringLiteral("127.0.0.1:0:%1:0:%2:peer").arg(peer.tcpPort()).arg(peer.tlsPort())));
    C::connectTCP();
    C::connectSSL();
    if (!serveUntil([] { return C::isNetWorkAvailable() && C::isSSLNetWorkAvailableLocal(); })) {
        state.SkipWithError("no links");
        return;
    }
    C::setNetworkStep(1);
    Delegate d;
    ax::AxTradeLoginService login(&d);
    ax::AxTradeLoginForm form;
    form.account = QStringLiteral("1001");
    form.password = QStringLiteral("111111");
    form.accountTypeName = QStringLiteral("资金账号");
    login.submit(form);
    if (!serveUntil([&] { return d.done || d.failed; }) || d.failed) {
        state.SkipWithError("login failed");
        return;
    }
    ax::AxTradeConfigration& session = ax::AxTradeConfigration::sharedManager();

    auto mgr = ax::AxNetworkManager::initWithNoRetainListener();
    mgr->setCertificateFilePath(certs.clientP12File, certs.clientPassword);
    if (!mgr->establishConnect(3, QStringLiteral("127.0.0.1"), QString::number(peer.tlsPort()))) {
        state.SkipWithError("no bare link");
        return;
    }

    double stampedNs = 0, bareNs = 0;
    Page page, bare;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kRequests; ++i) {
            auto p = std::make_shared<ax::AxTradePacket>(302);
            session.usermodels()->setLoginInfoToPacket(*p);
            p->insertValue(QStringLiteral("1"), QStringLiteral("exchange_type"));
            p->insertValue(QStringLiteral("A0002"), QStringLiteral("stock_account"));
            p->insertValue(QStringLiteral("600000"), QStringLiteral("stock_code"));
            ax::AxNetEvent ev(p);
            ev.setSenderId(1);
            const int before = page.answers;
            C::sendRequest(ev, &page);
            serveUntil([&] { return page.answers > before; });
        }
        stampedNs += static_cast<double>(t.nsecsElapsed());
        t.restart();
        for (int i = 0; i < kRequests; ++i) {
            ax::AxNetEvent ev(104, 203, nullptr);
            ev.setSenderId(203);
            const int before = bare.answers;
            mgr->postEvent(ev, &bare);
            serveUntil([&] { return bare.answers > before; });
        }
        bareNs += static_cast<double>(t.nsecsElapsed());
    }
    if (page.ok != page.answers)
        state.SkipWithError("a stamped request was refused");
    state.counters["stamped_us_per_request"] = stampedNs / 1000.0 / (kRequests * static_cast<double>(state.iterations()));
    state.counters["bare_us_per_request"] = bareNs / 1000.0 / (kRequests * static_cast<double>(state.iterations()));
    state.counters["ratio"] = bareNs > 0 ? stampedNs / bareNs : 0;
    state.SetItemsProcessed(state.iterations() * kRequests);
    mgr.reset();
    ax::AxTradeConfigration::resetForTesting();
    C::resetForTesting();
}

BENCHMARK(BM_StampedTradeRequestsBesideBareTlsRoundTrips)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
