#include "config/AxDebugLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace ax {

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
std::function<void(const QString&)>& sink() {
    static std::function<void(const QString&)> s;
    return s;
}
} // namespace

bool AxDebugLogCompiledIn() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void AxDebugLog(const char* format, ...) {
#ifdef NDEBUG
    (void)format;
#else
    if (!format) return;
    va_list args;
    va_start(args, format);
    const QString line = QString::vasprintf(format, args);
    va_end(args);
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (sink()) {
        sink()(line);
    } else {
        const QByteArray bytes = line.toUtf8();
        std::fprintf(stderr, "%s\n", bytes.constData());
    }
#endif
}

void setAxDebugLogSink(std::function<void(const QString&)> s) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink() = std::move(s);
}

} // namespace ax
