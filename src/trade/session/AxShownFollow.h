#pragma once
// A counter list that follows the account while the customer looks at it: every period
// its owner asks it again, as long as the list is on screen and the owner is not in the
// middle of something the new rows would disturb (an open confirmation, a request in
// flight, a next page on its way). "On screen": in a window, nothing above it hidden,
// some of it inside the window (a tab page scrolled aside is not). The owner starts it
// when the page shows and stops it when the page leaves; the check on screen covers a
// leave the owner was not told of.
#include "platform/Timer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QPointer>
#include <functional>

namespace ax {

class AxShownFollow {
public:
    // Orders fill and prices move within seconds; asking more often adds nothing.
    static constexpr axp::Millis kDefaultPeriodMs = 5000;

    AxShownFollow(std::function<void()> ask, std::function<bool()> busy = {}) : ask_(std::move(ask)), busy_(std::move(busy)) {}

    void start(axp::View* list, axp::Millis periodMs = kDefaultPeriodMs)
    {
        list_ = list;
        timer_.start(periodMs, true, [this] { tick(); });
    }
    void stop() { timer_.invalidate(); }
    bool isFollowing() const { return timer_.isValid(); }

    static bool onScreen(const axp::View* v)
    {
        if (!v || !v->window())
            return false;
        for (const axp::View* up = v; up; up = up->superview())
            if (up->isHidden())
                return false;
        const axp::Point origin = v->convertToWindow(axp::Point(0, 0));
        return v->window()->bounds().intersects(axp::Rect(origin, v->bounds().size()));
    }

private:
    void tick()
    {
        if (!list_) {
            stop();
            return;
        }
        if (!onScreen(list_) || (busy_ && busy_()))
            return;
        ask_();
    }

    std::function<void()> ask_;
    std::function<bool()> busy_;
    QPointer<axp::View> list_;
    axp::Timer timer_;
};

} // namespace ax
