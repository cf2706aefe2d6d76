#pragma once
// The single debug-log entry point of the system. Debug builds write one line per
// call to the standard error stream (or to the sink a test installs); release
// builds (NDEBUG) compile the body out, so nothing is formatted or written.
//
// Callers never pass secrets (passwords, tokens, keys, certificates, phone
// numbers in clear): the log is for the developer's eyes in debug builds only,
// but debug builds end up on test devices.
#include <QString>
#include <functional>

namespace ax {

// printf-style format and arguments; a line break is added.
void AxDebugLog(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Whether this build writes debug logs at all (false when built with NDEBUG).
bool AxDebugLogCompiledIn();

// Test hook: receives each line instead of the standard error stream; an empty
// function restores the default. Never called in a release build.
void setAxDebugLogSink(std::function<void(const QString& line)> sink);

} // namespace ax
