#include "network/AxStartupQuoteHooks.h"

#include <mutex>

namespace ax {

namespace {
std::mutex g_mutex; // the start-up thread reads while the main thread may install
AxStartupQuoteHooks& hooks() {
    static AxStartupQuoteHooks h;
    return h;
}
} // namespace

void AxStartupQuoteHooks::install(AxStartupQuoteHooks h) {
    std::lock_guard<std::mutex> lk(g_mutex);
    hooks() = std::move(h);
}

AxStartupQuoteHooks AxStartupQuoteHooks::current() {
    std::lock_guard<std::mutex> lk(g_mutex);
    return hooks();
}

} // namespace ax
