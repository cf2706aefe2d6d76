#include "MainFrame/startup/AxCrashLog.h"

#include "MainFrame/shell/AxShellHooks.h"
#include "config/AxConfigration.h"
#include "config/AxDebugLog.h"
#include "platform/FileUtil.h"
#include "platform/Misc.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"
#include "platform/UserDefaults.h"
#include "platform/ui/Screen.h"

#include <QDateTime>

namespace ax {

namespace {

// The call stack as a list prints: one quoted line per frame in parentheses.
QString printedFrames(const QStringList& frames) {
    QStringList quoted;
    for (QString f : frames) {
        f.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
        quoted << QStringLiteral("    \"%1\"").arg(f);
    }
    return QStringLiteral("(\n%1\n)").arg(quoted.join(QStringLiteral(",\n")));
}

} // namespace

QString AxCrashLog::exceptionLogPath() {
    return axp::Sandbox::documentsDir() + QStringLiteral("/LastExceptionLog.txt");
}

QString AxCrashLog::rawRecordPath() {
    return axp::Sandbox::documentsDir() + QStringLiteral("/LastExceptionLog.raw");
}

QString AxCrashLog::getUserAppInfo() {
    const QVariantMap info = axp::Sandbox::infoDictionary();
    const axp::Device& device = axp::Device::current();
    const QVariant uuid = axp::UserDefaults::standard().value(QStringLiteral("deviceId"));
    return QStringLiteral("App : %1 %2(%3)\nDevice : %4\nOS Version : %5 %6\nUUID : %7\n")
        .arg(info.value(QStringLiteral("CFBundleDisplayName")).toString(),
             info.value(QStringLiteral("CFBundleShortVersionString")).toString(),
             info.value(QStringLiteral("CFBundleVersion")).toString(), device.model, device.systemName,
             device.systemVersion, uuid.isValid() ? uuid.toString() : QString());
}

QVariantMap AxCrashLog::logDictionary(const axp::CrashRecord& record) {
    const bool isSignal = record.exceptionType.isEmpty();
    const QString name = isSignal ? signalExceptionName() : record.exceptionType;
    const QString reason = isSignal ? signalReason(record.signal) : record.reason;
    const QString content = QStringLiteral("错误详情:\n%1\n%2\n%3\n%4\n")
                                .arg(record.info, name, reason, printedFrames(record.frames));
    const QDateTime when = record.time > 0 ? QDateTime::fromSecsSinceEpoch(record.time) : QDateTime::currentDateTime();
    return QVariantMap{
        {QStringLiteral("LogFile"), QStringLiteral("logerror")},
        {QStringLiteral("TimeStamp"), axp::formatDate(when, QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {QStringLiteral("Logcontent"), content},
    };
}

bool AxCrashLog::convertPendingRecord() {
    const QString raw = rawRecordPath();
    if (!axp::fileExists(raw)) return false;
    const auto record = axp::CrashSignals::readRawRecord(raw);
    bool written = false;
    if (record) {
        written = axp::PropertyList::writeFile(exceptionLogPath(), logDictionary(*record));
        if (written) {
            AxConfigration::writeConfigWithKey(QStringLiteral("exception_log"), QStringLiteral("1"));
            // Only the settings file: the temporary layer is not the crash's business.
            AxConfigration::sharedManager().saveFileDic();
        } else {
            AxDebugLog("crash record could not be written");
        }
    }
    axp::removeFile(raw);
    return written;
}

void AxCrashLog::installExceptionHandler() {
    convertPendingRecord();
    if (!axp::CrashSignals::install(rawRecordPath(), getUserAppInfo().toUtf8()))
        AxDebugLog("crash handlers not installed: raw record cannot be opened");
}

void AxCrashLog::registerWithShell() {
    AxShellServiceHooks::shared().installExceptionHandler = &AxCrashLog::installExceptionHandler;
}

} // namespace ax
