#pragma once
// A save that runs on a thread of its own when asked, so that no caller waits for the
// disk. Asks made while a save waits or runs are answered together by the next run: the
// save writes the state as it is when it runs, so the last run writes the latest state.
// The thread is made with the first ask and ends with the saver, once it has answered an
// ask still waiting then: nothing asked for is dropped.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace axp {

class BackgroundSaver {
public:
    explicit BackgroundSaver(std::function<void()> save);
    ~BackgroundSaver();
    BackgroundSaver(const BackgroundSaver&) = delete;
    BackgroundSaver& operator=(const BackgroundSaver&) = delete;

    void request();
    // Returns once no save is asked for or running.
    void waitUntilIdle();

private:
    void run();

    const std::function<void()> save_;
    std::mutex m_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool requested_ = false;
    bool running_ = false;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace axp
