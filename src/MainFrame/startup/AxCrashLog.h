#pragma once
// The crash log: what a crash leaves behind and how the next launch shows it.
//
// At launch installExceptionHandler first turns a raw record left by the last run
// (axp::CrashSignals) into "LastExceptionLog.txt" in the Documents folder, an XML
// property list {LogFile, TimeStamp, Logcontent}, and sets the setting
// `exception_log` to "1"; then it installs the signal handlers and the terminate
// hook for this run. The crash itself only writes the raw record: formatting,
// property lists and settings are no work for a dying process.
#include "platform/CrashSignals.h"

#include <QString>
#include <QVariantMap>

namespace ax {

class AxCrashLog {
public:
    // "<home>/Documents/LastExceptionLog.txt".
    static QString exceptionLogPath();
    // The raw record of the running process, beside it.
    static QString rawRecordPath();

    // Converts a pending raw record, then installs the handlers.
    static void installExceptionHandler();
    // Makes installExceptionHandler the shell's crash-handler service.
    static void registerWithShell();

    // The raw record of the last run, when there is one, becomes the crash file:
    // true when a file was written (`exception_log` set and saved). The raw record
    // is removed either way, so one crash is reported once.
    static bool convertPendingRecord();

    // "App : <name> <version>(<build>)\nDevice : ...\nOS Version : ... ...\nUUID : <id>\n".
    static QString getUserAppInfo();
    // The crash file's dictionary for a record.
    static QVariantMap logDictionary(const axp::CrashRecord& record);

    // Texts of the record of a fatal signal.
    static QString signalExceptionName() { return QStringLiteral("UncaughtExceptionHandlerSignalExceptionName"); }
    static QString signalReason(int sig) { return QStringLiteral("Signal %1 was raised.").arg(sig); }
};

} // namespace ax
