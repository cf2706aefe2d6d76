#include "platform/BackgroundSaver.h"

namespace axp {

BackgroundSaver::BackgroundSaver(std::function<void()> save) : save_(std::move(save)) {}

BackgroundSaver::~BackgroundSaver() {
    {
        std::lock_guard lock(m_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void BackgroundSaver::request() {
    {
        std::lock_guard lock(m_);
        requested_ = true;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void BackgroundSaver::waitUntilIdle() {
    std::unique_lock lock(m_);
    idle_.wait(lock, [this] { return !requested_ && !running_; });
}

void BackgroundSaver::run() {
    std::unique_lock lock(m_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || requested_; });
        if (!requested_) break; // stopped with nothing asked: a save asked for is made first
        requested_ = false;
        running_ = true;
        lock.unlock();
        save_();
        lock.lock();
        running_ = false;
        if (!requested_) idle_.notify_all();
    }
    idle_.notify_all();
}

} // namespace axp
