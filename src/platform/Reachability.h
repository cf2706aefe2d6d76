#pragma once
// The device's physical network: whether it reaches the internet and through what.
//
// Production reads the interface table (an interface that is up, running, not the
// loopback and has an address other than link-local) and polls it on the platform
// clock while notifying. Tests replace what every monitor reports with
// setFakeStatus(); monitors that are notifying then hear the change on the main thread.
#include "platform/Timer.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace axp {

class Reachability {
public:
    enum Status : int { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };
    // Poll period of the interface table while notifying.
    static constexpr Millis kPollInterval = 2000;

    // A monitor of general internet connectivity.
    static std::unique_ptr<Reachability> reachabilityForInternetConnection();
    ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    // The status now: the fake when one is set, else the interface table's. Wired
    // links count as Wi-Fi (unmetered), cellular-type interfaces as mobile.
    int currentReachabilityStatus() const;
    // `onChange` is called on the main thread with the new status whenever it differs
    // from the last one seen; never after stopNotifier() or destruction.
    void setChangeHandler(std::function<void(int)> onChange) { onChange_ = std::move(onChange); }
    // Starts watching from the status now (the status now is not reported).
    bool startNotifier();
    void stopNotifier();
    bool isNotifying() const { return notifying_; }

    // Tests: every monitor reports `status` (nullopt: the interface table again).
    static void setFakeStatus(std::optional<int> status);
    static std::optional<int> fakeStatus();

private:
    Reachability();
    void check();

    std::unique_ptr<QObject> context_; // drops queued checks of a destroyed monitor
    Timer poll_;
    std::function<void(int)> onChange_;
    int last_ = NotReachable;
    bool notifying_ = false;
};

} // namespace axp
