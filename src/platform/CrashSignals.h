#pragma once
// Last-resort crash capture: handlers for the fatal signals and a terminate hook
// for uncaught C++ exceptions that write one raw crash record and let the process
// die as it would have.
//
// A handler runs in a process that may be broken (inside the allocator, holding a
// lock, on an overflowed stack), so it only does async-signal-safe work: it writes
// a record prepared from fixed buffers with write(2) and backtrace_symbols_fd to a
// file opened at installation, sets the signal back to its default action and
// raises it again. Turning the raw record into something a person reads is left
// to the next launch (readRawRecord).
//
// Signals are installed by name: SIGABRT, SIGILL, SIGSEGV, SIGFPE, SIGBUS, SIGPIPE.
// SIGPIPE: the transport blocks it on its socket thread, so a peer that closes a
// socket never lands here; a broken pipe anywhere else is a crash like the others.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace axp {

// A raw record read back at the next launch.
struct CrashRecord {
    int signal = 0;             // 0 for an uncaught exception
    QString signalName;         // "SIGSEGV"; empty for an exception
    QString exceptionType;      // demangled type of an uncaught exception
    QString reason;             // what() of an uncaught exception
    qint64 time = 0;            // seconds since 1970 when it was written
    QString info;               // the text given at installation
    QStringList frames;         // call-stack lines, innermost first
};

class CrashSignals {
public:
    // Opens `rawRecordPath` (created, emptied; a symbolic link there is replaced by a new
    // file, never followed) and installs the handlers. `info` is
    // written at the head of every record (application and device text; up to
    // 4 KiB are kept). Installing again replaces path and text.
    static bool install(const QString& rawRecordPath, const QByteArray& info);
    // Puts the default actions and the previous terminate handler back; closes the file.
    static void uninstall();
    static bool isInstalled();

    // The signals handled, in the order of installation.
    static QList<int> handledSignals();
    // "SIGSEGV" for SIGSEGV, ... ; "SIG<n>" for others.
    static QString signalName(int sig);

    // The record in `rawRecordPath`; nothing when the file is missing, empty or not
    // a record. A record cut short by the dying process keeps what was written.
    static std::optional<CrashRecord> readRawRecord(const QString& rawRecordPath);
};

} // namespace axp
