// One bridge round trip in the real web engine (offscreen): the page's script calls
// ProvexFrame.getConfigParam, the call crosses to the native host, and the host's answer
// runs the page's callback. Beside it, in the same engine and page, a bare script
// evaluation with its result handed back. Each iteration waits for its own answer.
#include "hybrid/bridge/HybridBridgeMainViewController.h"
#include "platform/Sandbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

bool pumpUntil(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Answers getConfigParam as a page does, and notes when the page's callback has run.
class BenchHost final : public QObject, public ax::HybridHost {
public:
    explicit BenchHost(ax::HybridBridgeMainViewController* c) : controller(c) {}
    bool performHostOperation(const QString& operation, const QVariant&) override
    {
        if (operation != QLatin1String("getConfigParam:"))
            return false;
        controller->webView()->evaluateJavaScript(QStringLiteral("getConfig({\"a\":\"1\"})"),
                                                  [this](const QVariant&) { answered = true; });
        return true;
    }
    ax::HybridBridgeMainViewController* controller;
    bool answered = false;
};

struct Engine {
    Engine()
    {
        axp::Sandbox::setup(QStringLiteral(AX_BENCH_BUNDLE_DIR), data.path());
        controller = std::make_unique<ax::HybridBridgeMainViewController>();
        host = std::make_unique<BenchHost>(controller.get());
        controller->setH2cDelegate(host.get());
        controller->view()->setFrame(axp::Rect(0, 0, 320, 480));
        controller->webView()->setFrame(axp::Rect(0, 0, 320, 480));
        controller->setStartPage(QStringLiteral("./hoyb/IOS/data/index.html"));
        ready = controller->loadStartPage() && pumpUntil([this] { return controller->hasLoaded(); });
        controller->webView()->evaluateJavaScript(QStringLiteral("window.getConfig = function (o) { window.last = o; }"));
        // The first call also waits for the channel to connect.
        ready = ready && roundTrip();
    }
    bool roundTrip()
    {
        host->answered = false;
        controller->webView()->evaluateJavaScript(QStringLiteral("ProvexFrame.getConfigParam('a')"));
        return pumpUntil([this] { return host->answered; });
    }
    QTemporaryDir data;
    std::unique_ptr<ax::HybridBridgeMainViewController> controller;
    std::unique_ptr<BenchHost> host;
    bool ready = false;
};

// Made on first use and ended by main while the application lives: the web engine's
// pages must go before its profile and the application.
std::unique_ptr<Engine>& engineHolder()
{
    static std::unique_ptr<Engine> e;
    return e;
}

Engine& engine()
{
    if (!engineHolder())
        engineHolder() = std::make_unique<Engine>();
    return *engineHolder();
}

void BM_BridgeRoundTrip(benchmark::State& state)
{
    Engine& e = engine();
    if (!e.ready) {
        state.SkipWithError("the page did not load");
        return;
    }
    for (auto _ : state)
        if (!e.roundTrip()) {
            state.SkipWithError("no answer");
            return;
        }
}
BENCHMARK(BM_BridgeRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_BareEvaluateRoundTrip(benchmark::State& state)
{
    Engine& e = engine();
    if (!e.ready) {
        state.SkipWithError("the page did not load");
        return;
    }
    for (auto _ : state) {
        bool done = false;
        e.controller->webView()->evaluateJavaScript(QStringLiteral("1 + 1"), [&done](const QVariant&) { done = true; });
        if (!pumpUntil([&done] { return done; })) {
            state.SkipWithError("no answer");
            return;
        }
    }
}
BENCHMARK(BM_BareEvaluateRoundTrip)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engineHolder().reset();
    return 0;
}
