#pragma once
// The view tree in the shape the pages are written for: frames in points in the
// superview's coordinate system, bounds with an origin (scroll offset), ordered
// subviews, alpha, hidden, tag, layer look, layout and drawing hooks, touches,
// gesture recognisers and transitions.
//
// Ownership: a view owns its subviews (Qt parent). removeFromSuperview() hands the
// view back to the caller, who keeps or deletes it; deleting a view removes it
// from its superview.
//
// Geometry is kept in floating points; the underlying widget is placed at the
// rounded position. Children are always clipped to their parent's rectangle.
#include "platform/Clock.h"
#include "platform/ui/Geometry.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QTransform>
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;

namespace axp {

class View;
class Window;
class GestureRecognizer;
class LayerBorder;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Point windowLocation;
    Point previousWindowLocation;
    Millis timestamp = 0;
    int tapCount = 1;
    QPointer<View> view; // the view the touch began on
    Point locationInView(const View* v) const;
    Point previousLocationInView(const View* v) const;
};
using TouchSet = QList<Touch>;

enum AutoresizingMask {
    AutoresizingNone = 0,
    AutoresizingFlexibleLeftMargin = 1,
    AutoresizingFlexibleWidth = 2,
    AutoresizingFlexibleRightMargin = 4,
    AutoresizingFlexibleTopMargin = 8,
    AutoresizingFlexibleHeight = 16,
    AutoresizingFlexibleBottomMargin = 32,
};

enum class TransitionType { Fade, MoveIn, Push, Reveal };
enum class TransitionSubtype { None, FromRight, FromLeft, FromTop, FromBottom };
enum class TimingFunction { Default, Linear, EaseIn, EaseOut, EaseInEaseOut };

// A layer transition: recorded on the view, finished when the clock passes its
// duration (the pages' page switches are 0.3 s move-in or push).
struct Transition {
    TransitionType type = TransitionType::Fade;
    TransitionSubtype subtype = TransitionSubtype::None;
    double duration = 0.25; // seconds
    TimingFunction timing = TimingFunction::Default;
    std::function<void(bool finished)> didStop;
};

class View : public QWidget {
    Q_OBJECT
public:
    explicit View(const Rect& frame = Rect(), View* superview = nullptr);
    ~View() override;

    // --- geometry (points)
    Rect frame() const { return frame_; }
    // Subclasses override to lay out again; they call View::setFrame.
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return Rect(boundsOrigin_, frame_.size()); }
    void setBounds(const Rect& bounds);
    Point center() const { return frame_.center(); }
    void setCenter(const Point& c);
    QTransform transform() const { return transform_; }
    void setTransform(const QTransform& t) { transform_ = t; } // stored; drawn untransformed
    qreal left() const { return frame_.left(); }
    qreal top() const { return frame_.top(); }
    qreal right() const { return frame_.right(); }
    qreal bottom() const { return frame_.bottom(); }
    qreal centerX() const { return frame_.center().x(); }
    qreal centerY() const { return frame_.center().y(); }
    qreal width() const { return frame_.width(); }
    qreal height() const { return frame_.height(); }
    void setLeft(qreal v);
    void setTop(qreal v);
    void setRight(qreal v);  // moves, keeping the width
    void setBottom(qreal v); // moves, keeping the height
    void setCenterX(qreal v);
    void setCenterY(qreal v);
    void setWidth(qreal v);
    void setHeight(qreal v);
    int autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(int mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }

    // --- appearance
    QColor backgroundColor() const { return background_; }
    void setBackgroundColor(const QColor& c);
    qreal alpha() const { return alpha_; }
    void setAlpha(qreal a);
    qreal effectiveAlpha() const;
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    bool clipsToBounds() const { return clips_; }
    void setClipsToBounds(bool on);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool on) { opaque_ = on; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool isUserInteractionEnabled() const { return interaction_; }
    void setUserInteractionEnabled(bool on) { interaction_ = on; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool on) { exclusiveTouch_ = on; }
    // Layer look.
    qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal r);
    qreal borderWidth() const { return borderWidth_; }
    void setBorderWidth(qreal w);
    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& c);
    bool masksToBounds() const { return clips_; }
    void setMasksToBounds(bool on) { setClipsToBounds(on); }
    // Siblings with a higher z position are drawn above, whatever their order.
    qreal zPosition() const { return zPosition_; }
    void setZPosition(qreal z);

    // --- tree
    View* superview() const { return superview_; }
    const QList<View*>& subviews() const { return subviews_; }
    void addSubview(View* view);
    void insertSubviewAtIndex(View* view, int index);
    void insertSubviewBelow(View* view, View* sibling);
    void insertSubviewAbove(View* view, View* sibling);
    void bringSubviewToFront(View* view);
    void sendSubviewToBack(View* view);
    void exchangeSubviewAtIndex(int a, int b);
    void removeFromSuperview();
    // The window at the root of this view's tree, or null.
    Window* window() const;
    // This view or the first descendant (depth first) with `tag`.
    View* viewWithTag(int tag);
    bool isDescendantOfView(const View* ancestor) const;
    template <class T>
    QList<T*> subviewsOfType() const {
        QList<T*> out;
        for (View* v : subviews_)
            if (T* t = dynamic_cast<T*>(v)) out.append(t);
        return out;
    }

    // --- hooks
    virtual void willMoveToWindow(Window* window) {}
    virtual void didMoveToWindow() {}
    virtual void willMoveToSuperview(View* superview) {}
    virtual void didMoveToSuperview() {}
    virtual void didAddSubview(View* subview) {}
    virtual void willRemoveSubview(View* subview) {}

    // --- layout and drawing
    virtual void layoutSubviews() {}
    // Asks for layoutSubviews at the next turn of the loop (or layoutIfNeeded).
    void setNeedsLayout();
    // Runs pending layout of this view and its subtree now.
    void layoutIfNeeded();
    virtual Size sizeThatFits(const Size& size) const { return frame_.size(); }
    void sizeToFit();
    // Custom drawing in the view's coordinates (bounds), after the background.
    virtual void drawRect(QPainter& p, const Rect& rect) {}
    void setNeedsDisplay() { update(); }

    // --- touches and responders
    virtual View* hitTest(const Point& point);
    virtual bool pointInside(const Point& point) const;
    Point convertPointToView(const Point& p, const View* to) const;   // to == null: window
    Point convertPointFromView(const Point& p, const View* from) const; // from == null: window
    Rect convertRectToView(const Rect& r, const View* to) const;
    Rect convertRectFromView(const Rect& r, const View* from) const;
    Point convertToWindow(const Point& p) const;
    Point convertFromWindow(const Point& p) const;
    // Default: pass the touches on to the superview (the next responder).
    virtual void touchesBegan(const TouchSet& touches);
    virtual void touchesMoved(const TouchSet& touches);
    virtual void touchesEnded(const TouchSet& touches);
    virtual void touchesCancelled(const TouchSet& touches);
    // Takes ownership.
    void addGestureRecognizer(GestureRecognizer* recognizer);
    void removeGestureRecognizer(GestureRecognizer* recognizer); // deletes it
    QList<GestureRecognizer*> gestureRecognizers() const;
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // A tap elsewhere is about to end this first responder's editing: what it holds takes
    // its final form now, before the tapped view reads it (a number field's number).
    virtual void willEndEditingByTapElsewhere() {}
    // What shows in the window's keyboard area while this view is first
    // responder: its input view (not owned by the area), else the system
    // keyboard when it types through it, else nothing.
    virtual View* inputView() const { return nullptr; }
    virtual bool typesWithSystemKeyboard() const { return false; }
    // Shows the input view again after it was changed while first responder.
    void reloadInputViews();
    // Keyboard avoidance. While the keyboard is up for a first responder inside a view
    // that avoids the keyboard (the nearest such ancestor), that view moves its content
    // up (its bounds origin) just far enough that the responder and the views of its
    // subtree kept above the keyboard (a form's submit button) clear the keyboard - the
    // responder first, when not everything fits below the view's top. It moves back
    // when the keyboard hides or another responder takes over. Off by default; pages
    // turn it on.
    bool avoidsKeyboard() const { return avoidsKeyboard_; }
    void setAvoidsKeyboard(bool on) { avoidsKeyboard_ = on; }
    bool isKeptAboveKeyboard() const { return keptAboveKeyboard_; }
    void setKeptAboveKeyboard(bool on) { keptAboveKeyboard_ = on; }
    // Resigns the first responder inside this subtree; returns whether it did.
    bool endEditing(bool force);

    // --- transitions
    void addTransition(const Transition& t, const QString& key = QString());
    bool hasTransitionForKey(const QString& key) const;
    void removeAllTransitions(); // ends them at once, not finished
    // The last transition added (for assertions), with its key.
    std::optional<Transition> lastTransition() const { return lastTransition_; }
    QString lastTransitionKey() const { return lastTransitionKey_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Applies frame_ to the widget without calling setFrame.
    void applyGeometry();
    // Sets the frame a view's own layoutSubviews computed for it (its size from its
    // content): as View::setFrame, without asking for that layout again.
    void setFrameFromLayout(const Rect& frame);
    // The part of the bounds, in whole points, that subviews drawn above the background cover
    // with opaque pixels whatever lies under them: a translucent background is not blended
    // there (its blend would be drawn over). Nothing, unless a subclass knows better.
    virtual QRect opaquelyCovered() const { return QRect(); }

private:
    friend class Window;
    void attach(View* view, int index);
    void applyVisibility();
    void applyStacking();
    void autoresize(const Size& oldSize);
    void notifyWillMoveToWindow(Window* w);
    void notifyDidMoveToWindow();
    void runLayoutPass();

    Rect frame_;
    Point boundsOrigin_;
    QTransform transform_;
    QColor background_ = Qt::transparent;
    QColor borderColor_ = Qt::black;
    // Border and rounded clip, made when first needed; owned as a child widget.
    LayerBorder* border_ = nullptr;
    void updateLayerBorder();
    qreal alpha_ = 1.0;
    qreal cornerRadius_ = 0;
    qreal borderWidth_ = 0;
    qreal zPosition_ = 0;
    int tag_ = 0;
    int autoresizingMask_ = AutoresizingNone;
    bool autoresizesSubviews_ = true;
    bool hidden_ = false;
    bool clips_ = false;
    bool opaque_ = false;
    bool interaction_ = true;
    bool exclusiveTouch_ = false;
    bool avoidsKeyboard_ = false;
    bool keptAboveKeyboard_ = false;
    bool needsLayout_ = true;
    // This view or one below it waits for its layoutSubviews: a layout pass goes down only
    // the branches that hold such a view. Set on every view above one that asks for layout.
    bool branchNeedsLayout_ = true;
    bool layoutPosted_ = false;
    View* superview_ = nullptr;
    QList<View*> subviews_;
    struct RunningTransition {
        QString key;
        Transition t;
        std::shared_ptr<bool> live;
    };
    QList<RunningTransition> transitions_;
    std::optional<Transition> lastTransition_;
    QString lastTransitionKey_;
};

} // namespace axp
