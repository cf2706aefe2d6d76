#include "platform/ui/Window.h"
#include "platform/Misc.h"
#include "platform/ui/Application.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/ViewController.h"

#include <QPainter>
#include <QTimeZone>
#include <cmath>

namespace axp {

namespace {
// How far a finger may wander and still tap, in points.
constexpr qreal kTapSlop = 10;

QPointer<Window>& keyWindowRef() {
    static QPointer<Window> w;
    return w;
}

// The 20-point strip at the top: the time in the style's colour.
class StatusStrip final : public View {
public:
    using View::View;
    void drawRect(QPainter& p, const Rect& r) override {
        const bool light = Application::sharedApplication().statusBarStyle() == StatusBarStyle::LightContent;
        drawText(p, Window::statusBarText(), r, Font::boldSystemFont(12), light ? Qt::white : Qt::black,
                 LineBreakMode::Clip, TextAlignment::Center, 1);
    }
};
} // namespace

// In the zone every date shown is in, not the machine's. The strip is drawn with every
// repaint under it (an alert's dimming repaints the whole window): its text is made once a
// minute of the clock, not at each paint (a zone's offset is whole minutes), and again when
// the zone is set; the system's zone (when none is set) is read once a minute with it.
QString Window::statusBarText() {
    const QDateTime now = Clock::current().wallNow();
    if (!now.isValid()) return QString();
    const qint64 ms = now.toMSecsSinceEpoch();
    const qint64 minute = ms / 60000 - (ms % 60000 < 0 ? 1 : 0);
    struct Kept {
        qint64 minute = 0;
        quint64 zoneSerial = 0;
        QTimeZone zone;
        QString text;
    };
    thread_local Kept kept;
    const quint64 serial = timeZoneSerial();
    if (!kept.text.isEmpty() && kept.minute == minute && kept.zoneSerial == serial) return kept.text;
    const QTimeZone zone = timeZone();
    if (kept.text.isEmpty() || kept.minute != minute || kept.zone != zone)
        kept = Kept{minute, serial, zone, formatDate(now, QStringLiteral("HH:mm"))};
    kept.zoneSerial = serial;
    return kept.text;
}

Window::Window(const Rect& frame) : View(frame.isEmpty() ? Screen::main().bounds() : frame) {
    setBackgroundColor(Qt::white);
    setWindowTitle(QStringLiteral("Phone"));
    auto* strip = new StatusStrip(Rect(0, 0, width(), Screen::main().statusBarHeight()));
    strip->setUserInteractionEnabled(false);
    strip->setAutoresizingMask(AutoresizingFlexibleWidth);
    statusBar_ = strip;
    addSubview(strip);
    keyboardArea_ = new KeyboardArea(this);
    if (!keyWindowRef()) keyWindowRef() = this;
    // The application object's status bar shows on the key window's strip.
    static const bool listening = [] {
        Application::sharedApplication().setStatusBarListener([](Application::StatusBarChange change) {
            Window* w = Window::keyWindow();
            if (!w) return;
            if (change == Application::StatusBarChange::Hidden)
                w->statusBar()->setHidden(Application::sharedApplication().isStatusBarHidden());
            else
                w->statusBar()->setNeedsDisplay();
        });
        return true;
    }();
    (void)listening;
}

Window::~Window() {
    if (keyWindowRef() == this) keyWindowRef() = nullptr;
    // The subviews go after this body, the first responder among them: nothing of
    // the window may answer their going.
    disconnect(responderGone_);
    keyboardArea_ = nullptr;
}

Window* Window::keyWindow() { return keyWindowRef(); }
void Window::makeKeyWindow() { keyWindowRef() = this; }

void Window::makeKeyAndVisible() {
    makeKeyWindow();
    QWidget::setVisible(true);
}

void Window::setRootViewController(ViewController* vc) {
    if (root_ && root_->isViewLoaded() && root_->view()->superview() == this) root_->view()->removeFromSuperview();
    root_ = vc;
    if (vc) {
        View* v = vc->view();
        v->setFrame(bounds());
        insertSubviewAtIndex(v, 0);
    }
}

void Window::setFirstResponder(View* v) {
    if (firstResponder_ == v) return;
    disconnect(responderGone_);
    firstResponder_ = v;
    if (v) {
        // A responder deleted while first takes its keyboard with it.
        responderGone_ = connect(v, &QObject::destroyed, this, [this] {
            // Forgotten before anything reads it: it is no longer a View here.
            firstResponder_.clear();
            if (keyboardArea_) keyboardArea_->showFor(nullptr);
        });
    }
    // Between the old responder's resign and the new one's begin the keyboard stays.
    if (keyboardArea_ && !(switchingResponder_ && !v)) keyboardArea_->showFor(v);
}

void Window::reloadInputViews() {
    if (keyboardArea_) keyboardArea_->showFor(firstResponder_, true);
}

void Window::addOverlay(View* v) {
    if (!v) return;
    overlays_.removeAll(nullptr);
    overlays_.removeAll(QPointer<View>(v));
    overlays_.append(v);
    addSubview(v);
}

void Window::bringOverlaysToFront() {
    // Raise directly (not through the subview order) so this never recurses.
    if (statusBar_) statusBar_->raise();
    if (keyboardArea_) keyboardArea_->raise();
    for (const auto& o : std::as_const(overlays_))
        if (o && o->superview() == this) o->raise();
}

View* Window::hitTest(const Point& p) {
    if (isHidden() || !isUserInteractionEnabled() || !pointInside(p)) return nullptr;
    QList<View*> front;
    for (int i = int(overlays_.size()) - 1; i >= 0; --i)
        if (overlays_[i] && overlays_[i]->superview() == this) front.append(overlays_[i]);
    if (keyboardArea_) front.append(keyboardArea_);
    for (View* v : front)
        if (View* hit = v->hitTest(p - v->frame().topLeft() + v->bounds().topLeft())) return hit;
    return View::hitTest(p);
}

void Window::didAddSubview(View*) { bringOverlaysToFront(); }

void Window::willRemoveSubview(View* v) {
    overlays_.removeAll(QPointer<View>(v));
    if (v == keyboardArea_) keyboardArea_ = nullptr;
}

Point Window::convertFromWidget(QWidget* w, const QPointF& pos) const {
    if (w == this) return pos;
    return QPointF(w->mapTo(const_cast<Window*>(this), QPoint(0, 0))) + pos;
}

// ---------------------------------------------------------------- touches

bool Window::simultaneous(GestureRecognizer* a, GestureRecognizer* b) const {
    auto* da = a->delegate();
    auto* db = b->delegate();
    return (da && da->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(a, b)) ||
           (db && db->gestureRecognizerShouldRecognizeSimultaneouslyWithGestureRecognizer(b, a));
}

bool Window::mayRecognize(GestureRecognizer* r) const {
    for (const auto& o : seq_.recognizers) {
        if (!o || o == r) continue;
        const GestureState s = o->state();
        if ((s == GestureState::Began || s == GestureState::Changed || s == GestureState::Ended) && !simultaneous(r, o))
            return false;
    }
    return true;
}

void Window::didRecognize(GestureRecognizer* r) {
    for (const auto& o : seq_.recognizers) {
        if (!o || o == r || simultaneous(r, o)) continue;
        if (o->state() == GestureState::Began || o->state() == GestureState::Changed) o->setState(GestureState::Cancelled);
        else if (o->state() == GestureState::Possible) o->state_ = GestureState::Failed;
    }
    if (r->cancelsTouchesInView() && seq_.active && !seq_.viewCancelled) {
        seq_.viewCancelled = true;
        if (seq_.view) {
            Touch t = touch_;
            t.phase = TouchPhase::Cancelled;
            seq_.view->touchesCancelled({t});
        }
    }
}

void Window::sendTouch(TouchPhase phase, const Point& p) {
    if (Application::sharedApplication().isIgnoringInteractionEvents() && phase == TouchPhase::Began) return;
    layoutIfNeeded();
    const Millis now = Clock::current().monotonicMs();
    if (phase == TouchPhase::Began) {
        if (seq_.active) {
            if (seq_.view && seq_.view->window() == this) return;
            // The touched view left the window before the finger lifted (a control
            // that replaced its page on touch-down): its end never comes here, so
            // the old touch is over and this one starts afresh.
            touch_.phase = TouchPhase::Cancelled;
            for (const auto& r : std::as_const(seq_.recognizers))
                if (r && (r->state() == GestureState::Possible || r->state() == GestureState::Began ||
                          r->state() == GestureState::Changed))
                    r->touchesCancelled({touch_});
            finishSequence();
        }
        View* hit = hitTest(p);
        if (!hit) return;
        seq_ = Sequence{};
        seq_.active = true;
        seq_.view = hit;
        seq_.start = p;
        if (firstResponder_ && !hit->isDescendantOfView(firstResponder_) &&
            !(keyboardArea_ && hit->isDescendantOfView(keyboardArea_)))
            seq_.editing = firstResponder_;
        touch_ = Touch{0, TouchPhase::Began, p, p, now, 1, hit};
        gatherRecognizers(hit);
        for (const auto& r : std::as_const(seq_.recognizers))
            if (r && r->state() == GestureState::Possible) r->touchesBegan({touch_});
        if (!seq_.viewCancelled && seq_.view) seq_.view->touchesBegan({touch_});
        return;
    }
    if (!seq_.active) return;
    if (std::hypot(p.x() - seq_.start.x(), p.y() - seq_.start.y()) > kTapSlop) seq_.moved = true;
    // The control a tap elsewhere reaches reads the number the field will end with.
    if (phase == TouchPhase::Ended && !seq_.moved && seq_.editing)
        seq_.editing->willEndEditingByTapElsewhere();
    touch_.previousWindowLocation = touch_.windowLocation;
    touch_.windowLocation = p;
    touch_.phase = phase;
    touch_.timestamp = now;
    const auto recognizers = seq_.recognizers;
    for (const auto& r : recognizers) {
        if (!r) continue;
        const GestureState s = r->state();
        if (s == GestureState::Failed || s == GestureState::Cancelled || s == GestureState::Ended) continue;
        switch (phase) {
        case TouchPhase::Moved: r->touchesMoved({touch_}); break;
        case TouchPhase::Ended: r->touchesEnded({touch_}); break;
        case TouchPhase::Cancelled: r->touchesCancelled({touch_}); break;
        case TouchPhase::Began: break;
        }
    }
    if (!seq_.viewCancelled && seq_.view) {
        switch (phase) {
        case TouchPhase::Moved: seq_.view->touchesMoved({touch_}); break;
        case TouchPhase::Ended: seq_.view->touchesEnded({touch_}); break;
        case TouchPhase::Cancelled: seq_.view->touchesCancelled({touch_}); break;
        case TouchPhase::Began: break;
        }
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        const QPointer<View> editing = phase == TouchPhase::Ended && !seq_.moved ? seq_.editing : nullptr;
        finishSequence();
        // A tap elsewhere puts the keyboard away, after the tapped control has acted.
        if (editing && editing == firstResponder_) editing->resignFirstResponder();
    }
}

void Window::gatherRecognizers(View* hit) {
    for (View* v = hit; v; v = v->superview())
        for (GestureRecognizer* r : v->gestureRecognizers()) {
            if (!r->isEnabled()) continue;
            if (auto* d = r->delegate(); d && !d->gestureRecognizerShouldReceiveTouch(r, touch_)) continue;
            r->arbiter_ = this;
            seq_.recognizers.append(r);
        }
}

void Window::sendTouches(TouchPhase phase, const QList<Point>& points) {
    if (points.size() <= 1) {
        if (!points.isEmpty()) sendTouch(phase, points.first());
        return;
    }
    if (Application::sharedApplication().isIgnoringInteractionEvents() && phase == TouchPhase::Began) return;
    layoutIfNeeded();
    const Millis now = Clock::current().monotonicMs();
    if (phase == TouchPhase::Began) {
        if (seq_.active) return;
        View* hit = hitTest(points.first());
        if (!hit) return;
        seq_ = Sequence{};
        seq_.active = true;
        seq_.view = hit;
        touches_.clear();
        for (int i = 0; i < points.size(); ++i) touches_.append(Touch{i, TouchPhase::Began, points[i], points[i], now, 1, hit});
        touch_ = touches_.first();
        gatherRecognizers(hit);
        for (const auto& r : std::as_const(seq_.recognizers))
            if (r && r->state() == GestureState::Possible) r->touchesBegan(touches_);
        if (!seq_.viewCancelled && seq_.view) seq_.view->touchesBegan(touches_);
        return;
    }
    if (!seq_.active || touches_.size() != points.size()) return;
    for (int i = 0; i < points.size(); ++i) {
        touches_[i].previousWindowLocation = touches_[i].windowLocation;
        touches_[i].windowLocation = points[i];
        touches_[i].phase = phase;
        touches_[i].timestamp = now;
    }
    touch_ = touches_.first();
    const auto recognizers = seq_.recognizers;
    for (const auto& r : recognizers) {
        if (!r) continue;
        const GestureState s = r->state();
        if (s == GestureState::Failed || s == GestureState::Cancelled || s == GestureState::Ended) continue;
        if (phase == TouchPhase::Moved) r->touchesMoved(touches_);
        else if (phase == TouchPhase::Ended) r->touchesEnded(touches_);
        else if (phase == TouchPhase::Cancelled) r->touchesCancelled(touches_);
    }
    if (!seq_.viewCancelled && seq_.view) {
        if (phase == TouchPhase::Moved) seq_.view->touchesMoved(touches_);
        else if (phase == TouchPhase::Ended) seq_.view->touchesEnded(touches_);
        else if (phase == TouchPhase::Cancelled) seq_.view->touchesCancelled(touches_);
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        touches_.clear();
        finishSequence();
    }
}

void Window::finishSequence() {
    const auto recognizers = seq_.recognizers;
    seq_ = Sequence{};
    for (const auto& r : recognizers) {
        if (!r) continue;
        r->arbiter_ = nullptr;
        const GestureState s = r->state();
        if (s == GestureState::Ended || s == GestureState::Cancelled || s == GestureState::Failed) r->reset();
    }
}

} // namespace axp
