// The client's entry. For now it sets up the sandbox, loads the settings store and
// the requirements configuration and prints what it loaded.
//
//   axclient [--data <dir>] [--bundle <dir>] [--rt key=value]...
//
// --data: the data root (Documents, Library); default ~/.local/share/axclient.
// --rt:   a run-time setting written after loading (the run script points the
//         server sites at the ports of the test peer this way).
#include "config/AxConfigration.h"
#include "config/AxRequirementsConfig.h"
#include "platform/Sandbox.h"
#include "platform/TextValues.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

QString usage() {
    return QStringLiteral("usage: axclient [--data <dir>] [--bundle <dir>] [--rt key=value]...\n");
}

} // namespace

int main(int argc, char** argv) {
    // Without a display (a terminal, CI), run on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);

    QString dataRoot = QDir::homePath() + QStringLiteral("/.local/share/axclient");
    QString bundleDir = QStringLiteral(AX_APP_BUNDLE_DIR);
    QStringList rtSettings;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--data") && hasValue)
            dataRoot = args[++i];
        else if (a == QLatin1String("--bundle") && hasValue)
            bundleDir = args[++i];
        else if (a == QLatin1String("--rt") && hasValue && args[i + 1].contains(QLatin1Char('=')))
            rtSettings.append(args[++i]);
        else {
            std::fputs(usage().toLocal8Bit().constData(), stderr);
            return 2;
        }
    }

    axp::Sandbox::setup(bundleDir, dataRoot);
    axp::UserDefaults::standard().reload();

    ax::AxConfigration& store = ax::AxConfigration::sharedManager();
    store.loadConfigData();
    for (const QString& kv : rtSettings) {
        const qsizetype eq = kv.indexOf(QLatin1Char('='));
        ax::AxConfigration::writeRtMemoryWithKey(kv.left(eq), kv.mid(eq + 1));
    }

    out << "bundle:    " << axp::Sandbox::bundleDir() << "\n";
    out << "data root: " << axp::Sandbox::dataRoot() << "\n";
    out << "layers:    run-time " << store.rtConfDic().size() << ", settings file " << store.fileConfDic().size()
        << " (" << store.SysConfigFileName() << "), client configuration " << store.jfConfDic().size()
        << ", Info.plist " << store.sysConfDic().size() << "\n";
    out << "product:   " << store.sysProductKey() << "\n";
    out << "style sheet loaded: " << (store.cssProc() ? "yes" : "no") << "\n";
    const bool firstRun = ax::AxConfigration::applicationLaunchForFirstTime();
    out << "first run: " << (firstRun ? "yes" : "no") << "\n";
    for (const char* key : {"sys_clientver", "CFBundleVersion", "custumer_type_flag", "show_type_home",
                            "before_update_ver", "network_timeout", "site_cm", "site_tcp_list"}) {
        out << "  " << key << " = " << axp::stringValue(ax::AxConfigration::readConfigWithKey(QString::fromLatin1(key)))
            << "\n";
    }
    out.flush();

    int rc = 0;
    try {
        ax::AxRequirementsConfig& req = ax::AxRequirementsConfig::sharedManager();
        out << "app type:  " << req.getAppType() << "\n";
        out << "requirements on: " << req.functionAddedIds().join(QStringLiteral(", ")) << "\n";
        out << "desktop:";
        if (auto items = req.getDesktopItems()) {
            for (const auto& item : *items)
                out << " " << item->itemId << (item->bEnable ? "" : "(off)");
        } else {
            out << " (none: odd desktop_function)";
        }
        out << "\n";
    } catch (const ax::AxConfigFailure& failure) {
        out << "requirements configuration broken: " << failure.name() << " / " << failure.reason() << "\n";
        rc = 1;
    }
    out.flush();

    // What entering the background does: keep what this run decided (first run).
    store.storeConfigDataIfNeed();
    return rc;
}
