#include "platform/CrashSignals.h"

#include "platform/FileUtil.h"

#include <QFile>
#include <QStringList>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <typeinfo>

namespace axp {

namespace {

// Record layout (text):
//   AxCrashRecord 1
//   signal <n> <name>          or   exception <type>
//   reason <text>              (exceptions only, one line)
//   time <seconds since 1970>
//   info:
//   <info text>
//   frames:
//   <one backtrace_symbols_fd line per frame>
constexpr char kMagic[] = "AxCrashRecord 1\n";
constexpr int kMaxFrames = 128;
constexpr int kMaxCrashes = 10;
constexpr std::size_t kInfoSize = 4096;
constexpr std::size_t kTextSize = 1024;

const int kSignals[] = {SIGABRT, SIGILL, SIGSEGV, SIGFPE, SIGBUS, SIGPIPE};

std::atomic<int> gFd{-1};
std::atomic<int> gCrashCount{0};
std::atomic<bool> gWriting{false};
char gInfo[kInfoSize];
std::size_t gInfoLen = 0;
std::terminate_handler gPreviousTerminate = nullptr;
bool gInstalled = false;
char* gAltStack = nullptr;

// --- async-signal-safe helpers: fixed buffers, write(2) only ---
void writeAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w <= 0) return;
        p += w;
        n -= std::size_t(w);
    }
}
void writeStr(int fd, const char* s) { writeAll(fd, s, std::strlen(s)); }
void writeNum(int fd, long long v) {
    char buf[24];
    int i = sizeof buf;
    const bool neg = v < 0;
    unsigned long long u = neg ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    do {
        buf[--i] = char('0' + u % 10);
        u /= 10;
    } while (u && i > 1);
    if (neg) buf[--i] = '-';
    writeAll(fd, buf + i, sizeof buf - std::size_t(i));
}
const char* nameOf(int sig) {
    switch (sig) {
    case SIGABRT: return "SIGABRT";
    case SIGILL: return "SIGILL";
    case SIGSEGV: return "SIGSEGV";
    case SIGFPE: return "SIGFPE";
    case SIGBUS: return "SIGBUS";
    case SIGPIPE: return "SIGPIPE";
    default: return nullptr;
    }
}

// Writes the whole record from the start of the file. `exceptionType`/`reason`
// null for signals.
void writeRecord(int sig, const char* exceptionType, const char* reason) {
    const int fd = gFd.load();
    if (fd < 0) return;
    if (::ftruncate(fd, 0) != 0) { /* write over what is there */ }
    ::lseek(fd, 0, SEEK_SET);
    writeStr(fd, kMagic);
    if (exceptionType) {
        writeStr(fd, "exception ");
        writeStr(fd, exceptionType);
        writeStr(fd, "\nreason ");
        writeStr(fd, reason ? reason : "");
        writeStr(fd, "\n");
    } else {
        writeStr(fd, "signal ");
        writeNum(fd, sig);
        writeStr(fd, " ");
        const char* n = nameOf(sig);
        writeStr(fd, n ? n : "SIG?");
        writeStr(fd, "\n");
    }
    writeStr(fd, "time ");
    writeNum(fd, static_cast<long long>(::time(nullptr)));
    writeStr(fd, "\ninfo:\n");
    writeAll(fd, gInfo, gInfoLen);
    writeStr(fd, "\nframes:\n");
    void* frames[kMaxFrames];
    const int n = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, n, fd);
    ::fsync(fd);
}

void restoreDefaults() {
    struct sigaction sa {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int s : kSignals) ::sigaction(s, &sa, nullptr);
}

void onSignal(int sig, siginfo_t*, void*) {
    // The first crash writes; others (another thread, a crash inside the handler)
    // only die.
    if (gCrashCount.fetch_add(1) < kMaxCrashes && !gWriting.exchange(true)) writeRecord(sig, nullptr, nullptr);
    restoreDefaults();
    // Blocked while this handler runs: delivered with the default action on return.
    ::raise(sig);
}

// Copies `src` into `dst` on one line (newlines become spaces), cut to fit.
void copyLine(char* dst, std::size_t size, const char* src) {
    std::size_t i = 0;
    for (; src && src[i] && i + 1 < size; ++i) dst[i] = (src[i] == '\n' || src[i] == '\r') ? ' ' : src[i];
    dst[i] = '\0';
}

[[noreturn]] void onTerminate() {
    // Not a signal context, but the process is going down: fixed buffers only,
    // except the demangler, whose failure leaves the mangled name.
    static char type[kTextSize];
    static char reason[kTextSize];
    copyLine(type, sizeof type, "unknown");
    reason[0] = '\0';
    if (const std::type_info* t = abi::__cxa_current_exception_type()) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(t->name(), nullptr, nullptr, &status);
        copyLine(type, sizeof type, status == 0 && demangled ? demangled : t->name());
        std::free(demangled);
        if (std::exception_ptr e = std::current_exception()) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                copyLine(reason, sizeof reason, ex.what());
            } catch (...) {
            }
        }
    }
    if (gCrashCount.fetch_add(1) < kMaxCrashes && !gWriting.exchange(true)) writeRecord(0, type, reason);
    // The process ends as an uncaught exception does, without a second record.
    restoreDefaults();
    std::abort();
}

} // namespace

bool CrashSignals::install(const QString& rawRecordPath, const QByteArray& info) {
    const QByteArray path = QFile::encodeName(rawRecordPath);
    // The record is opened under its own name only: a symbolic link planted there is
    // removed and a new file made, so no launch empties or creates the file it names.
    int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == ELOOP && ::unlink(path.constData()) == 0)
        fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const int old = gFd.exchange(fd);
    if (old >= 0) ::close(old);
    gInfoLen = std::min<std::size_t>(std::size_t(info.size()), kInfoSize);
    std::memcpy(gInfo, info.constData(), gInfoLen);

    // The first backtrace() loads the unwinder, which allocates: do it now, not in a handler.
    void* warm[2];
    ::backtrace(warm, 2);

    // A stack overflow leaves no stack for the handler: give it one of its own
    // (for the installing thread, the main thread).
    if (!gAltStack) {
        const std::size_t size = std::max<std::size_t>(SIGSTKSZ, 64 * 1024);
        gAltStack = static_cast<char*>(std::malloc(size));
        stack_t ss {};
        ss.ss_sp = gAltStack;
        ss.ss_size = size;
        ::sigaltstack(&ss, nullptr);
    }

    struct sigaction sa {};
    sa.sa_sigaction = &onSignal;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    for (int s : kSignals) ::sigaction(s, &sa, nullptr);
    if (!gInstalled) gPreviousTerminate = std::set_terminate(&onTerminate);
    gCrashCount = 0;
    gWriting = false;
    gInstalled = true;
    return true;
}

void CrashSignals::uninstall() {
    if (!gInstalled) return;
    restoreDefaults();
    std::set_terminate(gPreviousTerminate);
    gPreviousTerminate = nullptr;
    const int fd = gFd.exchange(-1);
    if (fd >= 0) ::close(fd);
    gInstalled = false;
}

bool CrashSignals::isInstalled() { return gInstalled; }

QList<int> CrashSignals::handledSignals() { return QList<int>(std::begin(kSignals), std::end(kSignals)); }

QString CrashSignals::signalName(int sig) {
    const char* n = nameOf(sig);
    return n ? QString::fromLatin1(n) : QStringLiteral("SIG%1").arg(sig);
}

std::optional<CrashRecord> CrashSignals::readRawRecord(const QString& rawRecordPath) {
    const auto data = readFile(rawRecordPath);
    if (!data || !data->startsWith(kMagic)) return std::nullopt;
    const QString text = QString::fromUtf8(data->mid(qsizetype(sizeof kMagic - 1)));
    CrashRecord r;
    const qsizetype infoAt = text.indexOf(QLatin1String("info:\n"));
    const QString head = infoAt < 0 ? text : text.left(infoAt);
    bool kindKnown = false;
    for (const QString& line : head.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("signal "))) {
            const QStringList f = line.split(QLatin1Char(' '));
            r.signal = f.value(1).toInt(&kindKnown);
            r.signalName = f.value(2);
        } else if (line.startsWith(QLatin1String("exception "))) {
            r.exceptionType = line.mid(10);
            kindKnown = true;
        } else if (line.startsWith(QLatin1String("reason "))) {
            r.reason = line.mid(7);
        } else if (line.startsWith(QLatin1String("time "))) {
            r.time = line.mid(5).toLongLong();
        }
    }
    if (!kindKnown) return std::nullopt;
    if (infoAt >= 0) {
        const QString rest = text.mid(infoAt + 6);
        const qsizetype framesAt = rest.indexOf(QLatin1String("\nframes:\n"));
        r.info = framesAt < 0 ? rest : rest.left(framesAt);
        if (framesAt >= 0) r.frames = rest.mid(framesAt + 9).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return r;
}

} // namespace axp
