// The client's entry: sets up the sandbox and starts the application shell
// (settings, component registry, root controller, start-up, bottom menu) in a
// phone-sized window, or on the offscreen platform when there is no display.
//
//   axclient [--data <dir>] [--bundle <dir>] [--rt key=value]...
//            [--screenshot <file.png>] [--quit-after <seconds>]
//
// --data:       the data root (Documents, Library); default ~/.local/share/axclient.
// --bundle:     the application package; default the built bundle folder.
// --rt:         a run-time setting written right after the settings are loaded
//               (the run script points the server sites at the test peer this way).
// --screenshot: renders what the window shows once start-up has settled, then exits.
// --quit-after: ends the application after that many seconds, as a terminate would.
#include "app/AxClientWiring.h"
#include "MainFrame/framework/AxTestPage.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxRequirementsConfig.h"
#include "platform/Clock.h"
#include "platform/CredentialStore.h"
#include "platform/LoaderTables.h"
#include "network/AxNetworkController.h"
#include "platform/Reachability.h"
#include "platform/Sandbox.h"
#include "platform/Timer.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Render.h"
#include "platform/ui/WebView.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QThreadPool>
#include <cstdio>
#include <memory>

namespace {

// The placeholder page stands for every page not built yet; its object file
// carries the registrations the component registry names.
[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

QString usage() {
    return QStringLiteral("usage: axclient [--data <dir>] [--bundle <dir>] [--rt key=value]... "
                          "[--screenshot <file.png>] [--quit-after <seconds>] [--loopback-network]\n");
}

// How long start-up is given to settle before the screenshot is taken (the start-up
// sequence waits about 2.5 s on a prompt server).
constexpr axp::Millis kScreenshotDelayMs = 5000;

} // namespace

int main(int argc, char** argv) {
    // Singletons that hold timers (the push manager) cancel them when destroyed at
    // exit; the process clock is made first so that it is destroyed after them.
    axp::Clock::current();
    // The loader has bound the program's references to the libraries: its table is not read again.
    axp::releaseProgramRelocationPages();
    // Without a display (a terminal, CI), run on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Where the window is composed by Mesa's software rasteriser (no GPU), its frames are
    // small: drawn on the composing thread they cost less than with a rasteriser thread per
    // core woken for each one. Drivers of a GPU ignore the variable; one set outside wins.
    if (qEnvironmentVariableIsEmpty("LP_NUM_THREADS"))
        qputenv("LP_NUM_THREADS", "0");
    // The web engine loads with the first web page; where its pages will use the GPU, the
    // process shares GL contexts for it from the start.
    axp::WebView::prepareProcess();
    QApplication qapp(argc, argv);

    QString dataRoot = QDir::homePath() + QStringLiteral("/.local/share/axclient");
    QString bundleDir = QStringLiteral(AX_APP_BUNDLE_DIR);
    QStringList rtSettings;
    QString screenshot;
    double quitAfter = -1;
    bool loopbackNetwork = false;
    const QStringList args = qapp.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == QLatin1String("--data") && hasValue)
            dataRoot = args[++i];
        else if (a == QLatin1String("--bundle") && hasValue)
            bundleDir = args[++i];
        else if (a == QLatin1String("--rt") && hasValue && args[i + 1].contains(QLatin1Char('=')))
            rtSettings.append(args[++i]);
        else if (a == QLatin1String("--loopback-network"))
            loopbackNetwork = true;
        else if (a == QLatin1String("--screenshot") && hasValue)
            screenshot = args[++i];
        else if (a == QLatin1String("--quit-after") && hasValue)
            quitAfter = args[++i].toDouble(&ok);
        else
            ok = false;
        if (!ok || (a == QLatin1String("--quit-after") && quitAfter < 0)) {
            std::fputs(usage().toLocal8Bit().constData(), stderr);
            return 2;
        }
    }

    // The data folder holds the access token and the remembered accounts: only a folder of
    // this user's own is taken.
    if (const QString refusal = axp::Sandbox::dataRootRefusal(dataRoot); !refusal.isEmpty()) {
        std::fprintf(stderr, "axclient: %s\n", qPrintable(refusal));
        return 1;
    }
    axp::Sandbox::setup(bundleDir, dataRoot);
    axp::UserDefaults::standard().reload();
    // The secret service or the encrypted file, and an older build's clear entries moved in.
    axp::CredentialStore::prepare();

    // On a machine whose only network is the loopback (the test peer), the device
    // still counts as connected; otherwise the start-up sequence would not run.
    if (loopbackNetwork) axp::Reachability::setFakeStatus(axp::Reachability::ReachableViaWiFi);

    ax::AxNetworkStatusLink networkStatus;
    ax::axInstallClientServices(networkStatus);

    // What only the start read (its code, tables and glyph outlines) is given back once it is
    // over: the process's map is read off the main thread (some 8 ms), the mappings are let go
    // of on it, where no font or picture is unmapped meanwhile.
    ax::AxShellServiceHooks::shared().startupSettled = [] {
        QThreadPool::globalInstance()->start([] {
            auto mappings = std::make_shared<std::vector<axp::CleanFileMapping>>(axp::cleanFileMappings());
            axp::postToMain([mappings] { axp::releaseFileMappings(*mappings); });
        });
    };
    auto& app = axp::Application::sharedApplication();
    ax::AxAppDelegate delegate;
    app.setDelegate(&delegate);
    delegate.setSettingsLoadedHook([&rtSettings] {
        for (const QString& kv : rtSettings) {
            const qsizetype eq = kv.indexOf(QLatin1Char('='));
            ax::AxConfigration::writeRtMemoryWithKey(kv.left(eq), kv.mid(eq + 1));
        }
    });
    try {
        delegate.applicationDidFinishLaunchingWithOptions(app, {});
    } catch (const ax::AxConfigFailure& failure) {
        // A broken registry ends the start-up: nothing can be shown without it.
        std::fprintf(stderr, "axclient: start-up failed: %s (%s)\n", qPrintable(failure.name()),
                     qPrintable(failure.reason()));
        return 1;
    }
    // Quitting the loop raises will-terminate (the application follows the system's
    // state from the launch on).

    int rc = 0;
    if (!screenshot.isEmpty()) {
        axp::after(kScreenshotDelayMs, &qapp, [&] {
            if (!axp::savePng(delegate.window(), screenshot)) {
                std::fprintf(stderr, "axclient: could not write %s\n", qPrintable(screenshot));
                rc = 1;
            }
            QCoreApplication::quit();
        });
    }
    if (quitAfter >= 0) axp::after(axp::Millis(quitAfter * 1000), &qapp, [] { QCoreApplication::quit(); });
    const int loop = qapp.exec();
    ax::AxViewController::shutdown();
    return rc ? rc : loop;
}
