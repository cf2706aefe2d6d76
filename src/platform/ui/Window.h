#pragma once
// The phone screen: a top-level view of the screen's size with the 20-point
// status strip on top, overlays (alerts) above the content, the first responder,
// and the one touch path used both by pointer input and by the test driver.
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace axp {

class GestureRecognizer;
class KeyboardArea;

class Window : public View {
    Q_OBJECT
public:
    // A window of the main screen's size when `frame` is empty.
    explicit Window(const Rect& frame = Rect());
    ~Window() override;

    // The window that receives touches and shows alerts: the last made key.
    static Window* keyWindow();
    void makeKeyWindow();
    void makeKeyAndVisible();
    // Windows stack on the one screen by level: normal 0, the status strip 1000,
    // alerts 2000 (the screen picture draws them in that order, see ScreenRender.h).
    static constexpr qreal kLevelNormal = 0, kLevelStatusBar = 1000, kLevelAlert = 2000;
    qreal windowLevel() const { return level_; }
    void setWindowLevel(qreal level) { level_ = level; }

    // The controller whose view fills the window (not owned; its view is added).
    ViewController* rootViewController() const { return root_; }
    void setRootViewController(ViewController* vc);

    View* statusBar() const { return statusBar_; }
    // The time the status strip shows ("HH:mm" in the zone of axp::timeZone()).
    static QString statusBarText();
    // Views kept above every other subview (alert layers), front-most last.
    void addOverlay(View* v);
    const QList<QPointer<View>>& overlays() const { return overlays_; }
    void bringOverlaysToFront();

    View* firstResponder() const { return firstResponder_; }
    // The bottom keyboard area (216 points) showing the first responder's input view.
    KeyboardArea* keyboardArea() const { return keyboardArea_; }
    void reloadInputViews();

    // One touch at a time; `windowPoint` in points. A tap (a touch that did not move)
    // that began outside the first responder and outside the keyboard ends its editing
    // once the touched view has handled it, unless that moved the focus on; a number
    // field's number takes its normalised form before the touched view hears the tap.
    void sendTouch(TouchPhase phase, const Point& windowPoint);
    // Several fingers moving together (ids 0, 1, ...), hit-tested at the first.
    void sendTouches(TouchPhase phase, const QList<Point>& windowPoints);
    bool isTouching() const { return seq_.active; }
    Point convertFromWidget(QWidget* w, const QPointF& pos) const;

    // Overlays first (front-most first), then the keyboard area, then the rest.
    View* hitTest(const Point& point) override;

protected:
    void didAddSubview(View* v) override;
    void willRemoveSubview(View* v) override;

private:
    friend class View;
    friend class GestureRecognizer;
    void setFirstResponder(View* v);
    bool mayRecognize(GestureRecognizer* r) const;
    void didRecognize(GestureRecognizer* r);
    bool simultaneous(GestureRecognizer* a, GestureRecognizer* b) const;
    void finishSequence();
    // The enabled recognizers from the touched view up that take the touch (touch_),
    // into the sequence, with the window as their arbiter.
    void gatherRecognizers(View* hit);

    struct Sequence {
        bool active = false;
        bool viewCancelled = false;
        QPointer<View> view;
        QList<QPointer<GestureRecognizer>> recognizers;
        QPointer<View> editing; // the first responder a tap outside it would end
        Point start;
        bool moved = false;
    };
    Sequence seq_;
    Touch touch_;
    TouchSet touches_; // of a several-finger sequence
    qreal level_ = kLevelNormal;
    QPointer<View> firstResponder_;
    QPointer<ViewController> root_;
    View* statusBar_ = nullptr;
    KeyboardArea* keyboardArea_ = nullptr;
    QMetaObject::Connection responderGone_;
    bool switchingResponder_ = false;
    QList<QPointer<View>> overlays_;
};

} // namespace axp
