// Launch to the first drawn home page, each run a process of its own: the client's
// whole start-up (settings, registry, root controller, start-up sequence against the
// in-process peer, the home page presented with its tiles priced) until the window
// is drawn. Beside it, in the same run, the reference: an empty Qt Widgets program
// that shows one window and draws it. Counters: wall time and peak memory of each
// process; "ratio" is the launch, less the fixed waits it sat out (waits_ms) and the
// start of the in-process peer's servers (peer_start_ms), over the reference;
// "whole_ratio" the whole launch over it; "memory_ratio" the peak memories.
#include "MainFrame/shell/AxAppDelegate.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "MainFrame/splash/AxSplashPage.h"
#include "MainFrame/startup/AxStartupServices.h"
#include "config/AxConfigration.h"
#include "home/AxHomePageForNARV.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "peer/home/HomeServer.h"
#include "peer/info/InfoServer.h"
#include "peer/quote/QuoteServer.h"
#include "peer/registration/RegistrationServer.h"
#include "peer/transport/PeerTransport.h"
#include "peer/startup/StartupServer.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "platform/RunLoop.h"
#include "platform/Sandbox.h"
#include "platform/Timer.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Render.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/AxQuoteStartupServices.h"
#include "widgets/AxWidgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The root controller follows the network controller (as the application does).
class NetworkStatusLink final : public ax::AxNetworkStatusHooks, public ax::AxPhyNetWorkDelegate {
public:
    void registerPhyNetWorkDelegate(ax::AxViewController* root) override
    {
        root_ = root;
        ax::AxNetworkController::registerPhyNetWorkDelegate(this);
    }
    void removePhyNetWorkDelegate(ax::AxViewController* root) override
    {
        if (root_ != root) return;
        root_.clear();
        ax::AxNetworkController::removePhyNetWorkDelegate(this);
    }
    void phyNetWorkStatusDidChange(int status) override
    {
        if (root_) root_->phyNetWorkStatusDidChange(status);
    }
    int phyNetworkStatusForPrev() const override { return ax::AxNetworkController::getInstance().phyNetworkStatusForPrev(); }
    bool isSSLNetWorkAvailableLocal() const override { return ax::AxNetworkController::isSSLNetWorkAvailableLocal(); }
    void reconnectTCP() override { ax::AxNetworkController::reconnectTCP(); }

private:
    QPointer<ax::AxViewController> root_;
};

// The client with the peer in its process; returns when the home page is drawn.
int childHome(int argc, char** argv)
{
    axp::Clock::current();
    QApplication qapp(argc, argv);
    // The data folder is the parent's: made before the launch and removed after it, as
    // no client removes its own.
    const QString data = qEnvironmentVariable("AX_BENCH_DATA_DIR");
    if (data.isEmpty()) return 4;
    axp::Sandbox::setup(QStringLiteral(AX_BENCH_BUNDLE_DIR), data);
    axp::UserDefaults::standard().reload();
    axp::Reachability::setFakeStatus(axp::Reachability::ReachableViaWiFi);

    // The servers the launch talks to are no part of it: their start is timed apart.
    QElapsedTimer peerStart;
    peerStart.start();
    axpeer::Peer peer;
    axpeer::Peer::Config c;
    if (!peer.start(c)) return 3;
    // The servers of the peer program, in its order (a later one wins a function).
    axpeer::TransportServer transport(peer);
    axpeer::StartupServer startup(peer);
    axpeer::RegistrationServer registration(peer);
    axpeer::QuoteServer quotes(peer);
    axpeer::InfoServer info(peer);
    startup.startHttp();
    axpeer::HomeServer home(peer, startup, info, quotes);
    // Its advertisement pictures are encoded on a thread of their own (some 18 ms of processor
    // time): on the benchmark's two cores that had run beside the launch, a cost of the
    // servers counted as the client's.
    home.awaitPictures();
    const qint64 peerStartMs = peerStart.elapsed();
    const QString site = QStringLiteral("127.0.0.1:%1:%2:%1:%3:peer").arg(startup.httpPort()).arg(peer.tcpPort()).arg(axpeer::Peer::refusingPort());

    ax::installQuoteStartupServices();
    ax::AxQuotePushDecoders::install();
    ax::registerStartupServices();
    ax::registerWidgetServices();
    ax::AxSplashPage::install();
    NetworkStatusLink link;
    ax::AxNetworkStatusHooks::install(&link);
    auto& app = axp::Application::sharedApplication();
    ax::AxAppDelegate delegate;
    app.setDelegate(&delegate);
    delegate.setSettingsLoadedHook([&] {
        for (const char* key : {"site_cm", "site_ct", "site_un", "site_tcp_list", "site_ssl_list"})
            ax::AxConfigration::writeRtMemoryWithKey(QString::fromLatin1(key), site);
    });
    delegate.applicationDidFinishLaunchingWithOptions(app, {});
    // Drawn: the home page on top with its first tile priced, rendered once.
    int rc = 2;
    axp::Timer poll;
    poll.start(1, true, [&] {
        auto* page = qobject_cast<ax::AxHomePageForNARV*>(ax::AxViewController::sharedManager().presentedPage());
        if (!page || !page->exponentScorll() || page->exponentScorll()->views().isEmpty()) return;
        auto* tile = qobject_cast<ax::AxExponentScrollWidgets*>(page->exponentScorll()->views().front().data());
        if (!tile || tile->price() <= 0) return;
        const QImage shot = axp::renderToImage(delegate.window());
        rc = shot.isNull() ? 2 : 0;
        QCoreApplication::quit();
    });
    axp::after(60000, &qapp, [] { QCoreApplication::quit(); });
    qapp.exec();
    // The fixed waits sat out on the way (the pause before the link's authentication, the
    // start-up's last wait), for the parent to tell the launch's work from them.
    if (const QByteArray report = qgetenv("AX_BENCH_WAITS_FILE"); !report.isEmpty() && rc == 0) {
        QFile f(QString::fromLocal8Bit(report));
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray::number(qlonglong(axp::fixedWaitsTotal())) + ' ' + QByteArray::number(peerStartMs));
    }
    ax::AxViewController::shutdown();
    return rc;
}

// The reference: an empty Qt Widgets program that shows one window and draws it.
int childEmpty(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QWidget w;
    w.resize(320, 568);
    w.show();
    const QImage shot = w.grab().toImage();
    return shot.isNull() ? 2 : 0;
}

struct Run {
    double seconds = 0;
    double peakMb = 0;
    double waitSeconds = 0; // the fixed waits the child sat out
    double peerSeconds = 0; // the start of the test peer's servers in the child
    bool ok = false;
};

Run runChild(const char* mode)
{
    Run r;
    char report[] = "/tmp/ax_bench_waits_XXXXXX";
    const int fd = mkstemp(report);
    if (fd >= 0)
        close(fd);
    QTemporaryDir data; // removed once the child is reaped, outside its time
    const QByteArray dataPath = data.path().toLocal8Bit();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("AX_BENCH_WAITS_FILE", report, 1);
        setenv("AX_BENCH_DATA_DIR", dataPath.constData(), 1);
        execl("/proc/self/exe", "ax_bench_home_launch", mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakMb = double(usage.ru_maxrss) / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (FILE* f = std::fopen(report, "r")) {
        long long ms = 0, peerMs = 0;
        if (std::fscanf(f, "%lld %lld", &ms, &peerMs) == 2) {
            r.waitSeconds = double(ms) / 1000.0;
            r.peerSeconds = double(peerMs) / 1000.0;
        }
        std::fclose(f);
    }
    unlink(report);
    return r;
}

void BM_LaunchToFirstDrawnHomePage(benchmark::State& state)
{
    double home = 0, empty = 0, waits = 0, peerStart = 0, homeMb = 0, emptyMb = 0;
    int n = 0;
    for (auto _ : state) {
        const Run a = runChild("--child=home");
        const Run b = runChild("--child=empty");
        if (!a.ok || !b.ok) {
            state.SkipWithError("a child process failed");
            return;
        }
        home += a.seconds;
        waits += a.waitSeconds;
        peerStart += a.peerSeconds;
        empty += b.seconds;
        homeMb = std::max(homeMb, a.peakMb);
        emptyMb = std::max(emptyMb, b.peakMb);
        ++n;
        state.SetIterationTime(a.seconds);
    }
    if (n == 0) return;
    state.counters["home_ms"] = home / n * 1000;
    state.counters["empty_window_ms"] = empty / n * 1000;
    // The aim: 3x the empty window, plus the fixed waits the start-up prescribes (the 0.5 s
    // before a link's authentication, the last wait of a quarter of the answer wait).
    // The test peer's start (its database and fixtures) is no work of the client's either.
    state.counters["waits_ms"] = waits / n * 1000;
    state.counters["peer_start_ms"] = peerStart / n * 1000;
    state.counters["ratio"] = empty > 0 ? (home - waits - peerStart) / empty : 0;
    state.counters["whole_ratio"] = empty > 0 ? home / empty : 0;
    state.counters["home_peak_mb"] = homeMb;
    state.counters["empty_peak_mb"] = emptyMb;
    state.counters["memory_ratio"] = emptyMb > 0 ? homeMb / emptyMb : 0;
}
BENCHMARK(BM_LaunchToFirstDrawnHomePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--child=home") == 0) return childHome(1, argv);
        if (std::strcmp(argv[i], "--child=empty") == 0) return childEmpty(1, argv);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
