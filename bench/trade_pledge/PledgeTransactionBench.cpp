// The serial pledge transaction: 20 records checked one after another (each request
// leaves only when the previous was answered) against a pledge counter that answers after
// 20 ms, beside 20 stamped round trips of the same check sent and awaited one by one. The
// transaction's own cost is the difference ("ratio" near 1: the run is the round trips).
#include "config/AxConfigration.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "peer/AxPeer.h"
#include "peer/TestCerts.h"
#include "peer/trade/FamilyCounter.h"
#include "peer/trade/PledgeCounter.h"
#include "peer/trade/TradeCounter.h"
#include "peer/transport/PeerTransport.h"
#include "platform/Reachability.h"
#include "platform/Sandbox.h"
#include "trade/pledge/AxTradePacketTransaction.h"
#include "trade/query/AxPledgeRecord.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeLoginService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 20;
constexpr int kLatencyMs = 20;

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

class Owner : public ax::AxTradePacketTransactionDelegate {
public:
    void transactionParamCheckDidSuccess(ax::AxTradePacketTransaction&, const QVariantMap&) override { ++done; }
    void transactionParamCheckDidFail(ax::AxTradePacketTransaction&) override { ++failed; }
    int done = 0, failed = 0;
};

void BM_PledgeTransactionBesideRoundTrips(benchmark::State& state)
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
    axpeer::FamilyCounter families(peer, counter);
    axpeer::PledgeCounter pledge(peer, counter);
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = kLatencyMs;
    late.count = 0;
    peer.setFunctionFault(103, 7790, late);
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


    QList<QVariantMap> records;
    for (int i = 0; i < kRows; ++i)
        records << QVariantMap{{ax::pledge::AxStockCodeKey, QStringLiteral("600000")},
                               {ax::pledge::AxExchangeTypeKey, QStringLiteral("1")},
                               {ax::pledge::AxStockApplyMoneyKey, QStringLiteral("100")}};
    double runNs = 0, tripsNs = 0;
    Owner owner;
    Page page;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const int before = owner.done;
        auto run = ax::AxTradePacketTransaction::initOfRepurchaseApplyCheckWithData(records, &owner);
        serveUntil([&] { return owner.done > before || owner.failed > 0; });
        runNs += static_cast<double>(t.nsecsElapsed());
        t.restart();
        for (int i = 0; i < kRows; ++i) {
            auto p = std::make_shared<ax::AxRepurchasedaimaCheck>();
            session.usermodels()->setLoginInfoToPacket(*p);
            p->setStockCode(QStringLiteral("600000"));
            p->setExchangeType(QStringLiteral("1"));
            p->setEntrustBalance(QStringLiteral("100"));
            ax::AxNetEvent ev(p);
            ev.setSenderId(i + 1);
            const int answered = page.answers;
            C::sendRequest(ev, &page);
            serveUntil([&] { return page.answers > answered; });
        }
        tripsNs += static_cast<double>(t.nsecsElapsed());
    }
    if (owner.failed > 0 || page.ok != page.answers)
        state.SkipWithError("a check was refused");
    const double n = static_cast<double>(state.iterations());
    state.counters["transaction_ms"] = runNs / 1e6 / n;
    state.counters["round_trips_ms"] = tripsNs / 1e6 / n;
    state.counters["ratio"] = tripsNs > 0 ? runNs / tripsNs : 0;
    state.SetItemsProcessed(state.iterations() * kRows);
    ax::AxTradeConfigration::resetForTesting();
    C::resetForTesting();
}

BENCHMARK(BM_PledgeTransactionBesideRoundTrips)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
