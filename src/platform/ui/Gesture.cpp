#include "platform/ui/Gesture.h"
#include "platform/ui/Window.h"

#include <QLineF>
#include <cmath>

namespace axp {

namespace {
qreal distance(const Point& a, const Point& b) { return QLineF(a, b).length(); }
Millis now() { return Clock::current().monotonicMs(); }
} // namespace

GestureRecognizer::GestureRecognizer(Action action, QObject* context) {
    if (action) addTarget(std::move(action), context);
}

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addTarget(Action action, QObject* context) {
    targets_.append({std::move(action), QPointer<QObject>(context), context != nullptr});
}

void GestureRecognizer::setEnabled(bool on) {
    enabled_ = on;
    if (!on && (state_ == GestureState::Began || state_ == GestureState::Changed)) setState(GestureState::Cancelled);
    if (!on) reset();
}

Point GestureRecognizer::locationInView(const View* v) const { return v ? v->convertFromWindow(lastWindow_) : lastWindow_; }

bool GestureRecognizer::setState(GestureState s) {
    const bool recognising = state_ == GestureState::Possible && (s == GestureState::Began || s == GestureState::Ended);
    if (recognising) {
        GestureRecognizerDelegate* d = delegate_.get();
        if ((d && !d->gestureRecognizerShouldBegin(this)) || (arbiter_ && !arbiter_->mayRecognize(this))) {
            state_ = GestureState::Failed;
            return false;
        }
    }
    state_ = s;
    QPointer<GestureRecognizer> self(this);
    if (recognising && arbiter_) arbiter_->didRecognize(this);
    if (!self) return true;
    const bool fires = s == GestureState::Began || s == GestureState::Changed || s == GestureState::Ended ||
                       (s == GestureState::Cancelled && isContinuous());
    if (fires) {
        const auto targets = targets_;
        for (const Target& t : targets) {
            if (t.hasContext && !t.context) continue;
            t.action(this);
            if (!self) return true;
        }
    }
    return true;
}

void GestureRecognizer::touchesBegan(const TouchSet& t) {
    touching_ = true;
    touchCount_ = int(t.size());
    startWindow_ = lastWindow_ = t.value(0).windowLocation;
    startTime_ = now();
}
void GestureRecognizer::touchesMoved(const TouchSet& t) { lastWindow_ = t.value(0).windowLocation; }
void GestureRecognizer::touchesEnded(const TouchSet& t) {
    lastWindow_ = t.value(0).windowLocation;
    touching_ = false;
}
void GestureRecognizer::touchesCancelled(const TouchSet& t) {
    touching_ = false;
    if (state_ == GestureState::Began || state_ == GestureState::Changed) setState(GestureState::Cancelled);
    else state_ = GestureState::Failed;
}
void GestureRecognizer::reset() {
    state_ = GestureState::Possible;
    touching_ = false;
}

// ---------------------------------------------------------------- pinch

void PinchGestureRecognizer::touchesBegan(const TouchSet& t) {
    GestureRecognizer::touchesBegan(t);
    scale_ = 1;
    velocity_ = 0;
    lastTime_ = startTime_;
    startDistance_ = t.size() >= 2 ? distance(t[0].windowLocation, t[1].windowLocation) : 0;
}

void PinchGestureRecognizer::touchesMoved(const TouchSet& t) {
    GestureRecognizer::touchesMoved(t);
    if (t.size() < 2 || startDistance_ <= 0) return;
    const qreal d = distance(t[0].windowLocation, t[1].windowLocation);
    const qreal next = d / startDistance_;
    const Millis n = now();
    if (n > lastTime_) velocity_ = (next - scale_) * (1000.0 / double(n - lastTime_));
    lastTime_ = n;
    scale_ = next;
    if (state_ == GestureState::Possible) {
        if (std::abs(d - startDistance_) >= kHysteresis) setState(GestureState::Began);
    } else if (state_ == GestureState::Began || state_ == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void PinchGestureRecognizer::touchesEnded(const TouchSet& t) {
    GestureRecognizer::touchesEnded(t);
    if (state_ == GestureState::Began || state_ == GestureState::Changed) setState(GestureState::Ended);
    else if (state_ == GestureState::Possible) state_ = GestureState::Failed;
}

void PinchGestureRecognizer::reset() {
    GestureRecognizer::reset();
    scale_ = 1;
    velocity_ = 0;
    startDistance_ = 0;
}

// ---------------------------------------------------------------- tap

void TapGestureRecognizer::touchesBegan(const TouchSet& t) {
    const Point first = startWindow_;
    GestureRecognizer::touchesBegan(t);
    if (count_ > 0 && distance(first, startWindow_) > 40) state_ = GestureState::Failed;
    if (count_ > 0) startWindow_ = first;
    wait_.invalidate();
}

void TapGestureRecognizer::touchesMoved(const TouchSet& t) {
    GestureRecognizer::touchesMoved(t);
    if (state_ == GestureState::Possible && distance(startWindow_, lastWindow_) > 10) state_ = GestureState::Failed;
}

void TapGestureRecognizer::touchesEnded(const TouchSet& t) {
    GestureRecognizer::touchesEnded(t);
    if (state_ != GestureState::Possible) return;
    if (++count_ >= taps_) {
        setState(GestureState::Ended);
        return;
    }
    QPointer<TapGestureRecognizer> self(this);
    wait_.start(350, false, [self] {
        if (self) self->reset();
    }, this);
}

void TapGestureRecognizer::reset() {
    GestureRecognizer::reset();
    count_ = 0;
    wait_.invalidate();
}

// ---------------------------------------------------------------- pan

Point PanGestureRecognizer::translationInView(const View*) const { return lastWindow_ - origin_; }
void PanGestureRecognizer::setTranslation(const Point& t, const View*) { origin_ = lastWindow_ - t; }
Point PanGestureRecognizer::velocityInView(const View*) const { return velocity_; }

void PanGestureRecognizer::touchesBegan(const TouchSet& t) {
    GestureRecognizer::touchesBegan(t);
    origin_ = startWindow_;
    velocity_ = Point();
    lastTime_ = startTime_;
}

void PanGestureRecognizer::touchesMoved(const TouchSet& t) {
    const Point prev = lastWindow_;
    GestureRecognizer::touchesMoved(t);
    const Millis n = now();
    if (n > lastTime_) velocity_ = (lastWindow_ - prev) * (1000.0 / double(n - lastTime_));
    lastTime_ = n;
    if (state_ == GestureState::Possible) {
        if (distance(startWindow_, lastWindow_) >= kHysteresis) setState(GestureState::Began);
    } else if (state_ == GestureState::Began || state_ == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& t) {
    GestureRecognizer::touchesEnded(t);
    if (state_ == GestureState::Began || state_ == GestureState::Changed) setState(GestureState::Ended);
    else if (state_ == GestureState::Possible) state_ = GestureState::Failed;
}

void PanGestureRecognizer::touchesCancelled(const TouchSet& t) { GestureRecognizer::touchesCancelled(t); }

// ---------------------------------------------------------------- swipe

void SwipeGestureRecognizer::evaluate(bool final) {
    if (state_ != GestureState::Possible) return;
    if (now() - startTime_ > kMaxDuration) {
        state_ = GestureState::Failed;
        return;
    }
    const Point d = lastWindow_ - startWindow_;
    auto along = [&](int dir) -> bool {
        switch (dir) {
        case Right: return d.x() >= kMinDistance && std::abs(d.y()) < d.x() / 2;
        case Left: return -d.x() >= kMinDistance && std::abs(d.y()) < -d.x() / 2;
        case Down: return d.y() >= kMinDistance && std::abs(d.x()) < d.y() / 2;
        case Up: return -d.y() >= kMinDistance && std::abs(d.x()) < -d.y() / 2;
        }
        return false;
    };
    for (int dir : {Right, Left, Up, Down})
        if ((direction_ & dir) && along(dir)) {
            setState(GestureState::Ended);
            return;
        }
    if (final) state_ = GestureState::Failed;
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet& t) {
    GestureRecognizer::touchesMoved(t);
    evaluate(false);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet& t) {
    GestureRecognizer::touchesEnded(t);
    evaluate(true);
}

// ---------------------------------------------------------------- long press

void LongPressGestureRecognizer::touchesBegan(const TouchSet& t) {
    GestureRecognizer::touchesBegan(t);
    QPointer<LongPressGestureRecognizer> self(this);
    timer_.start(Millis(std::lround(minDuration_ * 1000)), false, [self] {
        if (self && self->state_ == GestureState::Possible && self->touching_) self->setState(GestureState::Began);
    }, this);
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet& t) {
    GestureRecognizer::touchesMoved(t);
    if (state_ == GestureState::Possible && distance(startWindow_, lastWindow_) > allowable_) {
        timer_.invalidate();
        state_ = GestureState::Failed;
    } else if (state_ == GestureState::Began || state_ == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet& t) {
    GestureRecognizer::touchesEnded(t);
    timer_.invalidate();
    if (state_ == GestureState::Began || state_ == GestureState::Changed) setState(GestureState::Ended);
    else if (state_ == GestureState::Possible) state_ = GestureState::Failed;
}

void LongPressGestureRecognizer::touchesCancelled(const TouchSet& t) {
    timer_.invalidate();
    GestureRecognizer::touchesCancelled(t);
}

void LongPressGestureRecognizer::reset() {
    GestureRecognizer::reset();
    timer_.invalidate();
}

} // namespace axp
