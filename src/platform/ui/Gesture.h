#pragma once
// Gesture recognisers: tap, pan, swipe and long press. The window feeds them the
// touches of the views they are attached to (and of those views' subviews) before
// the views see them; a recogniser that recognises cancels the view's touches
// when cancelsTouchesInView is on. Actions run on every state change of a
// continuous gesture and once when a discrete one is recognised.
#include "platform/Timer.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/View.h"

#include <QObject>
#include <functional>

namespace axp {

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };
inline constexpr GestureState GestureRecognized = GestureState::Ended;

class GestureRecognizer;

class GestureRecognizerDelegate : public Observed {
public:
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer*) { return true; }
    virtual bool gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer*,
                                                                                    GestureRecognizer*) {
        return false;
    }
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer*, const Touch&) { return true; }
};

class GestureRecognizer : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(GestureRecognizer*)>;
    explicit GestureRecognizer(Action action = {}, QObject* context = nullptr);
    ~GestureRecognizer() override;

    // An action is dropped once its context (when given) is destroyed.
    void addTarget(Action action, QObject* context = nullptr);
    View* view() const { return view_; }
    GestureState state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    bool cancelsTouchesInView() const { return cancelsTouches_; }
    void setCancelsTouchesInView(bool on) { cancelsTouches_ = on; }
    bool delaysTouchesBegan() const { return delaysBegan_; }
    void setDelaysTouchesBegan(bool on) { delaysBegan_ = on; }
    GestureRecognizerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(GestureRecognizerDelegate* d) { delegate_ = d; }
    // Where the (last) touch is, in `v`'s coordinates (null: the window).
    Point locationInView(const View* v) const;
    int numberOfTouches() const { return touching_ ? touchCount_ : 0; }
    virtual bool isContinuous() const { return false; }

    // Fed by the window.
    virtual void touchesBegan(const TouchSet& touches);
    virtual void touchesMoved(const TouchSet& touches);
    virtual void touchesEnded(const TouchSet& touches);
    virtual void touchesCancelled(const TouchSet& touches);
    virtual void reset();

protected:
    // Moves to `s`. Leaving Possible asks the delegate (and the window) first; a
    // refusal turns the recogniser Failed. Returns whether the state was taken.
    bool setState(GestureState s);
    Point startWindow_;
    Point lastWindow_;
    Millis startTime_ = 0;
    bool touching_ = false;
    int touchCount_ = 0;
    GestureState state_ = GestureState::Possible;

private:
    friend class View;
    friend class Window;
    struct Target {
        Action action;
        QPointer<QObject> context;
        bool hasContext;
    };
    QPointer<View> view_;
    QPointer<Window> arbiter_; // the window of the touch sequence under way
    QList<Target> targets_;
    WeakRef<GestureRecognizerDelegate> delegate_;
    bool enabled_ = true;
    bool cancelsTouches_ = true;
    bool delaysBegan_ = false;
};

class TapGestureRecognizer final : public GestureRecognizer {
    Q_OBJECT
public:
    using GestureRecognizer::GestureRecognizer;
    int numberOfTapsRequired() const { return taps_; }
    void setNumberOfTapsRequired(int n) { taps_ = std::max(1, n); }
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void reset() override;

private:
    int taps_ = 1;
    int count_ = 0;
    Timer wait_; // the next tap must come within 0.35 s
};

class PanGestureRecognizer : public GestureRecognizer {
    Q_OBJECT
public:
    using GestureRecognizer::GestureRecognizer;
    bool isContinuous() const override { return true; }
    // Movement since the gesture's start (or the last setTranslation).
    Point translationInView(const View* v) const;
    void setTranslation(const Point& t, const View* v);
    // Points per second over the last move.
    Point velocityInView(const View* v) const;
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;
    // Movement needed before a pan begins.
    static constexpr qreal kHysteresis = 10.0;

private:
    Point origin_;
    Point velocity_;
    Millis lastTime_ = 0;
};

class SwipeGestureRecognizer final : public GestureRecognizer {
    Q_OBJECT
public:
    enum Direction { Right = 1, Left = 2, Up = 4, Down = 8 };
    using GestureRecognizer::GestureRecognizer;
    int direction() const { return direction_; }
    void setDirection(int d) { direction_ = d; }
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    static constexpr qreal kMinDistance = 30.0;
    static constexpr Millis kMaxDuration = 500;

private:
    void evaluate(bool final);
    int direction_ = Right;
};

// Two fingers moving apart or together: scale is the fingers' distance over
// their distance when the second came down.
class PinchGestureRecognizer final : public GestureRecognizer {
    Q_OBJECT
public:
    using GestureRecognizer::GestureRecognizer;
    bool isContinuous() const override { return true; }
    qreal scale() const { return scale_; }
    void setScale(qreal s) { scale_ = s; }
    // Scale per second over the last move.
    qreal velocity() const { return velocity_; }
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void reset() override;
    static constexpr qreal kHysteresis = 8.0; // change of the distance before a pinch begins

private:
    qreal startDistance_ = 0;
    qreal scale_ = 1;
    qreal velocity_ = 0;
    Millis lastTime_ = 0;
};

class LongPressGestureRecognizer final : public GestureRecognizer {
    Q_OBJECT
public:
    using GestureRecognizer::GestureRecognizer;
    bool isContinuous() const override { return true; }
    double minimumPressDuration() const { return minDuration_; }
    void setMinimumPressDuration(double seconds) { minDuration_ = seconds; }
    qreal allowableMovement() const { return allowable_; }
    void setAllowableMovement(qreal pts) { allowable_ = pts; }
    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void touchesCancelled(const TouchSet& touches) override;
    void reset() override;

private:
    double minDuration_ = 0.5;
    qreal allowable_ = 10;
    Timer timer_;
};

} // namespace axp
