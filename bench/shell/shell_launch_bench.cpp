// Launch to the first shown page: the application delegate's whole start-up
// without a network (settings, component registry and requirement map of the
// built package, root controller, bars, bottom menu, market page pre-pushed and
// the edition's home page presented).
//
// Limit: 300 ms, one page transition; a launch slower than the transition it
// is followed by would be felt. Reference beside it: the same settings and
// registry loading without any view, which the launch cannot undercut.
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxTestPage.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "platform/Sandbox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

void freshProcessState() {
    ax::AxViewController::resetForTesting();
    ax::AxConfigration::resetForTesting();
    ax::AxComponentFactory::sharedManager().resetForTesting();
    ax::resetShellHooksForTesting();
    ax::AxMessageCenter::removeAllListeners();
}

void BM_LaunchToFirstShownPage(benchmark::State& state) {
    QTemporaryDir data;
    axp::Sandbox::setup(QStringLiteral(AX_BENCH_BUNDLE_DIR), data.path());
    for (auto _ : state) {
        state.PauseTiming();
        freshProcessState();
        state.ResumeTiming();
        ax::AxAppDelegate delegate;
        delegate.applicationDidFinishLaunchingWithOptions(axp::Application::sharedApplication(), {});
        QObject* shown = ax::AxViewController::sharedManager().presentedPage();
        if (!shown) {
            state.SkipWithError("no page shown after launch");
            break;
        }
        benchmark::DoNotOptimize(shown);
        state.PauseTiming();
        ax::AxViewController::resetForTesting();
        QCoreApplication::processEvents(); // released pages are deleted on the loop
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchToFirstShownPage)->Unit(benchmark::kMillisecond);

// Reference: settings and both registries, no views.
void BM_ReferenceSettingsAndRegistries(benchmark::State& state) {
    QTemporaryDir data;
    axp::Sandbox::setup(QStringLiteral(AX_BENCH_BUNDLE_DIR), data.path());
    for (auto _ : state) {
        state.PauseTiming();
        freshProcessState();
        state.ResumeTiming();
        ax::AxConfigration::sharedManager().loadConfigData();
        ax::AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
        ax::AxComponentFactory::mapRequirementsWithXml(QStringLiteral("requirementsmap.xml.encode"));
        benchmark::DoNotOptimize(ax::AxComponentFactory::sharedManager().regComponentDic().size());
    }
}
BENCHMARK(BM_ReferenceSettingsAndRegistries)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    freshProcessState();
    return 0;
}
