#include "platform/ui/View.h"
#include "platform/Timer.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LayerBorder.h"
#include "platform/ui/RasterPicture.h"
#include "platform/ui/WideBlend.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace axp {

Point Touch::locationInView(const View* v) const { return v ? v->convertFromWindow(windowLocation) : windowLocation; }
Point Touch::previousLocationInView(const View* v) const {
    return v ? v->convertFromWindow(previousWindowLocation) : previousWindowLocation;
}

View::View(const Rect& frame, View* superview) : QWidget(nullptr) {
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(false);
    frame_ = frame;
    applyGeometry();
    if (superview) superview->addSubview(this);
}

View::~View() {
    if (avoidsKeyboard_) KeyboardArea::forgetView(this);
    // Children are deleted by QWidget after this body; they must not reach back.
    for (View* v : std::as_const(subviews_)) v->superview_ = nullptr;
    subviews_.clear();
    for (auto& rt : transitions_) *rt.live = false;
    if (superview_) superview_->subviews_.removeOne(this);
    superview_ = nullptr;
}

// ---------------------------------------------------------------- geometry

void View::applyGeometry() {
    Point origin = frame_.topLeft();
    if (superview_) origin -= superview_->boundsOrigin_;
    const int x = int(std::lround(origin.x()));
    const int y = int(std::lround(origin.y()));
    const int r = int(std::lround(origin.x() + frame_.width()));
    const int b = int(std::lround(origin.y() + frame_.height()));
    if (superview_) QWidget::setGeometry(x, y, std::max(0, r - x), std::max(0, b - y));
    else QWidget::resize(std::max(0, r - x), std::max(0, b - y));
}

void View::setFrame(const Rect& frame) {
    const Size old = frame_.size();
    frame_ = frame;
    applyGeometry();
    if (old != frame.size()) {
        autoresize(old);
        setNeedsLayout();
    }
}

void View::setFrameFromLayout(const Rect& frame) {
    const Size old = frame_.size();
    frame_ = frame;
    applyGeometry();
    if (old != frame.size()) autoresize(old);
}

void View::autoresize(const Size& oldSize) {
    if (!autoresizesSubviews_) return;
    const qreal dw = frame_.width() - oldSize.width();
    const qreal dh = frame_.height() - oldSize.height();
    for (View* v : std::as_const(subviews_)) {
        const int m = v->autoresizingMask_;
        if (m == AutoresizingNone) continue;
        Rect f = v->frame_;
        // Share the change among the flexible parts, as the platform does.
        auto apply = [](qreal& pos, qreal& len, qreal delta, bool flexLead, bool flexLen, bool flexTrail) {
            const int n = int(flexLead) + int(flexLen) + int(flexTrail);
            if (n == 0) return;
            const qreal share = delta / n;
            if (flexLead) pos += share;
            if (flexLen) len += share;
        };
        qreal x = f.x(), y = f.y(), w = f.width(), h = f.height();
        apply(x, w, dw, m & AutoresizingFlexibleLeftMargin, m & AutoresizingFlexibleWidth,
              m & AutoresizingFlexibleRightMargin);
        apply(y, h, dh, m & AutoresizingFlexibleTopMargin, m & AutoresizingFlexibleHeight,
              m & AutoresizingFlexibleBottomMargin);
        v->setFrame(Rect(x, y, w, h));
    }
}

void View::setBounds(const Rect& b) {
    const Point c = center();
    boundsOrigin_ = b.topLeft();
    if (b.size() != frame_.size()) {
        setFrame(Rect(c.x() - b.width() / 2, c.y() - b.height() / 2, b.width(), b.height()));
    }
    for (View* v : std::as_const(subviews_)) v->applyGeometry();
}

void View::setCenter(const Point& c) { setFrame(Rect(c.x() - width() / 2, c.y() - height() / 2, width(), height())); }
void View::setLeft(qreal v) { setFrame(Rect(v, top(), width(), height())); }
void View::setTop(qreal v) { setFrame(Rect(left(), v, width(), height())); }
void View::setRight(qreal v) { setFrame(Rect(v - width(), top(), width(), height())); }
void View::setBottom(qreal v) { setFrame(Rect(left(), v - height(), width(), height())); }
void View::setCenterX(qreal v) { setFrame(Rect(v - width() / 2, top(), width(), height())); }
void View::setCenterY(qreal v) { setFrame(Rect(left(), v - height() / 2, width(), height())); }
void View::setWidth(qreal v) { setFrame(Rect(left(), top(), v, height())); }
void View::setHeight(qreal v) { setFrame(Rect(left(), top(), width(), v)); }

// ---------------------------------------------------------------- appearance

void View::setBackgroundColor(const QColor& c) {
    background_ = c.isValid() ? c : QColor(Qt::transparent);
    update();
}

void View::setAlpha(qreal a) {
    alpha_ = std::clamp(a, 0.0, 1.0);
    update();
    for (View* v : std::as_const(subviews_)) v->update();
}

qreal View::effectiveAlpha() const {
    qreal a = alpha_;
    for (View* v = superview_; v; v = v->superview_) a *= v->alpha_;
    return a;
}

void View::setHidden(bool hidden) {
    hidden_ = hidden;
    applyVisibility();
}

void View::applyVisibility() {
    // A detached view stays a hidden widget, so it never becomes a window of its own.
    if (superview_) QWidget::setVisible(!hidden_);
}

void View::setCornerRadius(qreal r) {
    cornerRadius_ = r;
    update();
    updateLayerBorder();
}
void View::setBorderWidth(qreal w) {
    borderWidth_ = w;
    updateLayerBorder();
}
void View::setBorderColor(const QColor& c) {
    borderColor_ = c;
    updateLayerBorder();
}
void View::setClipsToBounds(bool on) {
    clips_ = on;
    updateLayerBorder();
}
void View::updateLayerBorder() {
    if (!border_ && (borderWidth_ > 0 || (clips_ && cornerRadius_ > 0))) border_ = new LayerBorder(this);
    if (border_) border_->sync();
}
void View::setZPosition(qreal z) {
    zPosition_ = z;
    if (superview_) superview_->applyStacking();
}

// ---------------------------------------------------------------- tree

Window* View::window() const {
    const View* v = this;
    while (v->superview_) v = v->superview_;
    return dynamic_cast<Window*>(const_cast<View*>(v));
}

bool View::isDescendantOfView(const View* ancestor) const {
    for (const View* v = this; v; v = v->superview_)
        if (v == ancestor) return true;
    return false;
}

void View::notifyWillMoveToWindow(Window* w) {
    willMoveToWindow(w);
    for (View* v : std::as_const(subviews_)) v->notifyWillMoveToWindow(w);
}

void View::notifyDidMoveToWindow() {
    didMoveToWindow();
    for (View* v : std::as_const(subviews_)) v->notifyDidMoveToWindow();
}

void View::attach(View* view, int index) {
    if (!view || view == this || isDescendantOfView(view)) return;
    if (view->superview_ == this) {
        subviews_.removeOne(view);
        subviews_.insert(std::clamp(index, 0, int(subviews_.size())), view);
        applyStacking();
        return;
    }
    Window* oldWindow = view->window();
    Window* newWindow = window();
    if (view->superview_) view->removeFromSuperview();
    if (oldWindow != newWindow) view->notifyWillMoveToWindow(newWindow);
    view->willMoveToSuperview(this);
    view->QWidget::setParent(this);
    subviews_.insert(std::clamp(index, 0, int(subviews_.size())), view);
    view->superview_ = this;
    view->applyGeometry();
    view->applyVisibility();
    applyStacking();
    didAddSubview(view);
    view->didMoveToSuperview();
    if (oldWindow != newWindow) view->notifyDidMoveToWindow();
    view->setNeedsLayout();
}

void View::addSubview(View* view) { attach(view, int(subviews_.size())); }
void View::insertSubviewAtIndex(View* view, int index) { attach(view, index); }

void View::insertSubviewBelow(View* view, View* sibling) {
    if (view == sibling) return;
    if (view && view->superview_ == this) subviews_.removeOne(view);
    const int i = subviews_.indexOf(sibling);
    attach(view, i < 0 ? int(subviews_.size()) : i);
}

void View::insertSubviewAbove(View* view, View* sibling) {
    if (view == sibling) return;
    if (view && view->superview_ == this) subviews_.removeOne(view);
    const int i = subviews_.indexOf(sibling);
    attach(view, i < 0 ? int(subviews_.size()) : i + 1);
}

void View::bringSubviewToFront(View* view) {
    if (!view || view->superview_ != this) return;
    subviews_.removeOne(view);
    subviews_.append(view);
    applyStacking();
}

void View::sendSubviewToBack(View* view) {
    if (!view || view->superview_ != this) return;
    subviews_.removeOne(view);
    subviews_.prepend(view);
    applyStacking();
}

void View::exchangeSubviewAtIndex(int a, int b) {
    if (a < 0 || b < 0 || a >= subviews_.size() || b >= subviews_.size()) return;
    subviews_.swapItemsAt(a, b);
    applyStacking();
}

void View::applyStacking() {
    QList<View*> order = subviews_;
    std::stable_sort(order.begin(), order.end(), [](View* x, View* y) { return x->zPosition_ < y->zPosition_; });
    for (View* v : order) v->raise();
    if (border_) border_->raise();
    // Widgets of Qt controls inside a view stay below or above as their owner placed them.
    if (auto* w = dynamic_cast<Window*>(this)) w->bringOverlaysToFront();
}

void View::removeFromSuperview() {
    View* parent = superview_;
    if (!parent) return;
    Window* oldWindow = window();
    if (oldWindow) notifyWillMoveToWindow(nullptr);
    parent->willRemoveSubview(this);
    willMoveToSuperview(nullptr);
    // The first responder leaves with its subtree (a page pushed away takes its field's
    // keyboard with it); one that will not end its editing is let go all the same.
    if (oldWindow)
        if (View* fr = oldWindow->firstResponder(); fr && (fr == this || fr->isDescendantOfView(this)))
            if (!fr->resignFirstResponder() && oldWindow->firstResponder() == fr) oldWindow->setFirstResponder(nullptr);
    parent->subviews_.removeOne(this);
    superview_ = nullptr;
    QWidget::setParent(nullptr);
    didMoveToSuperview();
    if (oldWindow) notifyDidMoveToWindow();
}

View* View::viewWithTag(int tag) {
    if (tag_ == tag) return this;
    for (View* v : std::as_const(subviews_))
        if (View* found = v->viewWithTag(tag)) return found;
    return nullptr;
}

// ---------------------------------------------------------------- layout, drawing

void View::setNeedsLayout() {
    needsLayout_ = true;
    for (View* v = this; v; v = v->superview_) v->branchNeedsLayout_ = true;
    if (layoutPosted_) return;
    layoutPosted_ = true;
    QPointer<View> self(this);
    postToMain(
        [self] {
            if (!self) return;
            self->layoutPosted_ = false;
            self->layoutIfNeeded();
        },
        this);
}

void View::runLayoutPass() {
    if (!branchNeedsLayout_) return;
    // Cleared first: a view that asks for layout while this pass runs marks the branch again.
    branchNeedsLayout_ = false;
    if (needsLayout_) {
        needsLayout_ = false;
        layoutSubviews();
    }
    const QList<View*> children = subviews_;
    for (View* v : children)
        if (v->superview_ == this) v->runLayoutPass();
}

void View::layoutIfNeeded() { runLayoutPass(); }

void View::sizeToFit() {
    const Size s = sizeThatFits(Size(1e6, 1e6));
    setFrame(Rect(frame_.topLeft(), s));
}

namespace {
// A translucent fill (an alert's dimming of the whole window) blends every pixel under it.
// Qt hands a fill of more than about a hundred pixel rows to its pool of threads in pieces
// and waits for them; on two cores the hand-over and the waits took longer than blending
// the rows here (the window's dimming 1.7 times as long). So a tall translucent fill goes in
// bands of 64 device rows, split on whole device rows: each pixel is covered as by one fill.
// A view lies on whole device rows only at a whole scale; at another one it is one fill.
// Before either: over a phone-sized window the engine's fill of a dimming is the largest part
// of drawing an alert, and the same arithmetic in the processor's wide vectors (AVX2,
// AVX-512, see WideBlend.h) takes a quarter of the time to a half; where there are none, the
// engine fills.

// Blends `color` over the device pixels of `r` in the painter's picture as the engine would,
// when that picture is a raster image of 32-bit premultiplied pixels drawn through a scale,
// `r` lies on whole device pixels and the painter has no clip of its own (the system clip,
// what of the picture is being painted, may be any region); false (nothing drawn) otherwise.
bool blendOnWholePixels(QPainter& p, const Rect& r, const QColor& color) {
    const BlendRow blend = wideBlendRow();
    if (!blend) return false;
    QImage* image = rasterPictureOf(p);
    if (!image) return false;
    const QTransform& t = p.deviceTransform();
    // A painter's own clip (a path, or a rectangle between pixels) is the engine's to apply.
    if (p.hasClipping()) return false;
    const QRectF d = t.mapRect(QRectF(r));
    const auto whole = [](qreal v) { return std::abs(v - std::round(v)) < 1e-9; };
    if (!whole(d.left()) || !whole(d.top()) || !whole(d.right()) || !whole(d.bottom())) return false;
    QRect target(QPoint(int(std::lround(d.left())), int(std::lround(d.top()))),
                 QPoint(int(std::lround(d.right())) - 1, int(std::lround(d.bottom())) - 1));
    target &= image->rect();
    // The colour as the engine takes it: premultiplied at 16 bits a channel, then rounded to 8.
    const quint32 colour = qPremultiply(color.rgba64()).toArgb32();
    if (qAlpha(colour) == 255) return false; // opaque: the engine's own fill
    QRegion area(target);
    const QRegion system = p.paintEngine()->systemClip(); // in device pixels; none: the whole picture
    if (!system.isEmpty()) area &= system;
    auto* bits = const_cast<uchar*>(image->constBits()); // the picture the painter draws in, as it stands
    const qsizetype stride = image->bytesPerLine();
    for (const QRect& part : area)
        for (int y = part.top(); y <= part.bottom(); ++y)
            blend(reinterpret_cast<quint32*>(bits + y * stride) + part.left(), part.width(), colour, 255 - qAlpha(colour));
    return true;
}

void fillTranslucent(QPainter& p, const Rect& r, const QColor& color) {
    if (blendOnWholePixels(p, r, color)) return;
    constexpr int kBandRows = 64;
    const QTransform& device = p.deviceTransform();
    const qreal scale = device.m22() > 0 ? device.m22() : 1.0;
    const qreal dy = device.dy();
    if (r.height() * scale <= kBandRows || std::abs(scale - std::round(scale)) > 1e-9) {
        p.fillRect(r, color);
        return;
    }
    qreal top = r.top();
    // The first split on a whole device row.
    qreal next = (std::floor(top * scale + dy) + kBandRows - dy) / scale;
    while (top < r.bottom()) {
        const qreal bottom = std::min(next, r.bottom());
        p.fillRect(QRectF(r.left(), top, r.width(), bottom - top), color);
        top = bottom;
        next += kBandRows / scale;
    }
}
// A rounded opaque background (an alert's box) at a whole scale, on whole device pixels: the
// rows between its corners are one opaque fill, and each corner's band of rows is drawn from
// a short rounded rectangle with the same corners (the same edges cross those rows; its
// places differ from the box's by whole points, so its arcs are the same numbers), clipped to
// the band: the rasteriser finds a row's coverage from the edges that cross it, so the pixels
// are those of the whole path, which it would rasterise all down the box. Otherwise, and at
// other scales, the path as a whole.
void fillRounded(QPainter& p, const Rect& r, qreal radius, const QColor& color, qreal alpha) {
    const QTransform& t = p.deviceTransform();
    const qreal scale = t.m22();
    const auto whole = [](qreal v) { return std::abs(v - std::round(v)) < 1e-9; };
    const int band = int(std::ceil(radius)) + 1; // whole points: whole device rows
    const int top = int(std::floor(r.height())) - band;
    if (color.alpha() < 255 || alpha < 1.0 || t.type() > QTransform::TxScale || scale <= 0 || t.m11() != scale ||
        !whole(scale) || !whole(t.dx()) || !whole(t.dy()) || !r.topLeft().isNull() || !whole(r.width()) ||
        top - band < 2) {
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        p.fillPath(path, color);
        return;
    }
    p.fillRect(QRectF(0, band, r.width(), top - band), color);
    p.save();
    QPainterPath upper;
    upper.addRoundedRect(QRectF(0, 0, r.width(), 2 * band + 2), radius, radius);
    p.setClipRect(QRectF(0, 0, r.width(), band));
    p.fillPath(upper, color);
    const int from = top - band - 2; // a whole number of points above the bottom's band
    QPainterPath lower;
    lower.addRoundedRect(QRectF(0, from, r.width(), r.height() - from), radius, radius);
    p.setClipRect(QRectF(0, top, r.width(), std::ceil(r.height()) - top));
    p.fillPath(lower, color);
    p.restore();
}
} // namespace

void View::paintEvent(QPaintEvent*) {
    const qreal a = effectiveAlpha();
    if (a <= 0.0) return;
    QPainter p(this);
    p.setOpacity(a);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-boundsOrigin_);
    const Rect r = bounds();
    if (background_.alpha() > 0) {
        if (cornerRadius_ > 0) {
            fillRounded(p, r, cornerRadius_, background_, a);
        } else if ((background_.alpha() < 255 || a < 1.0) && p.deviceTransform().type() <= QTransform::TxScale) {
            // What opaque subviews cover is left out, on whole device pixels only (a whole
            // scale, the bounds at the origin): every other pixel is blended as by one fill.
            const QRect covered = opaquelyCovered();
            const qreal scale = p.deviceTransform().m22();
            if (!covered.isEmpty() && boundsOrigin_.isNull() && std::abs(scale - std::round(scale)) < 1e-9 &&
                p.deviceTransform().m11() == scale) {
                for (const QRect& part : QRegion(r.toAlignedRect()).subtracted(covered) & r.toAlignedRect())
                    fillTranslucent(p, Rect(part) & r, background_);
            } else {
                fillTranslucent(p, r, background_);
            }
        } else {
            p.fillRect(r, background_);
        }
    }
    drawRect(p, r);
    // The border is drawn by its own child widget, above the subviews.
}

// ---------------------------------------------------------------- touches

bool View::pointInside(const Point& point) const { return bounds().contains(point); }

View* View::hitTest(const Point& point) {
    if (hidden_ || !interaction_ || alpha_ < 0.01 || !pointInside(point)) return nullptr;
    for (int i = int(subviews_.size()) - 1; i >= 0; --i) {
        View* v = subviews_[i];
        const Point local = point - v->frame_.topLeft() + v->boundsOrigin_;
        if (View* hit = v->hitTest(local)) return hit;
    }
    return this;
}

Point View::convertToWindow(const Point& p) const {
    Point q = p;
    for (const View* v = this; v->superview_; v = v->superview_) q = q - v->boundsOrigin_ + v->frame_.topLeft();
    return q;
}

Point View::convertFromWindow(const Point& p) const {
    QList<const View*> chain;
    for (const View* v = this; v->superview_; v = v->superview_) chain.prepend(v);
    Point q = p;
    for (const View* v : chain) q = q - v->frame_.topLeft() + v->boundsOrigin_;
    return q;
}

Point View::convertPointToView(const Point& p, const View* to) const {
    const Point w = convertToWindow(p);
    return to ? to->convertFromWindow(w) : w;
}

Point View::convertPointFromView(const Point& p, const View* from) const {
    return convertFromWindow(from ? from->convertToWindow(p) : p);
}

Rect View::convertRectToView(const Rect& r, const View* to) const {
    return Rect(convertPointToView(r.topLeft(), to), r.size());
}

Rect View::convertRectFromView(const Rect& r, const View* from) const {
    return Rect(convertPointFromView(r.topLeft(), from), r.size());
}

void View::touchesBegan(const TouchSet& t) {
    if (superview_) superview_->touchesBegan(t);
}
void View::touchesMoved(const TouchSet& t) {
    if (superview_) superview_->touchesMoved(t);
}
void View::touchesEnded(const TouchSet& t) {
    if (superview_) superview_->touchesEnded(t);
}
void View::touchesCancelled(const TouchSet& t) {
    if (superview_) superview_->touchesCancelled(t);
}

void View::addGestureRecognizer(GestureRecognizer* r) {
    if (!r) return;
    r->setParent(this);
    r->view_ = this;
}

void View::removeGestureRecognizer(GestureRecognizer* r) {
    if (r && r->parent() == this) delete r;
}

QList<GestureRecognizer*> View::gestureRecognizers() const {
    return findChildren<GestureRecognizer*>(QString(), Qt::FindDirectChildrenOnly);
}

bool View::isFirstResponder() const {
    Window* w = window();
    return w && w->firstResponder() == this;
}

bool View::becomeFirstResponder() {
    Window* w = window();
    if (!w || !canBecomeFirstResponder()) return false;
    if (w->firstResponder() == this) return true;
    if (View* cur = w->firstResponder()) {
        w->switchingResponder_ = true;
        const bool resigned = cur->resignFirstResponder();
        w->switchingResponder_ = false;
        if (!resigned) return false;
    }
    w->setFirstResponder(this);
    return true;
}

bool View::resignFirstResponder() {
    Window* w = window();
    if (w && w->firstResponder() == this) w->setFirstResponder(nullptr);
    return true;
}

void View::reloadInputViews() {
    if (isFirstResponder()) window()->reloadInputViews();
}

bool View::endEditing(bool force) {
    Window* w = window();
    View* fr = w ? w->firstResponder() : nullptr;
    if (!fr || !fr->isDescendantOfView(this)) return false;
    const bool done = fr->resignFirstResponder();
    if (!done && force) w->setFirstResponder(nullptr);
    return done || force;
}

// Real pointer input (a person at a screen) takes the same path as the test driver.
void View::mousePressEvent(QMouseEvent* e) {
    if (Window* w = window()) w->sendTouch(TouchPhase::Began, w->convertFromWidget(this, e->position()));
}
void View::mouseMoveEvent(QMouseEvent* e) {
    if (Window* w = window()) w->sendTouch(TouchPhase::Moved, w->convertFromWidget(this, e->position()));
}
void View::mouseReleaseEvent(QMouseEvent* e) {
    if (Window* w = window()) w->sendTouch(TouchPhase::Ended, w->convertFromWidget(this, e->position()));
}

// ---------------------------------------------------------------- transitions

void View::addTransition(const Transition& t, const QString& key) {
    if (!key.isEmpty()) {
        for (int i = 0; i < transitions_.size(); ++i)
            if (transitions_[i].key == key) {
                RunningTransition old = transitions_.takeAt(i);
                *old.live = false;
                if (old.t.didStop) old.t.didStop(false);
                break;
            }
    }
    lastTransition_ = t;
    lastTransitionKey_ = key;
    auto live = std::make_shared<bool>(true);
    transitions_.append({key, t, live});
    QPointer<View> self(this);
    after(Millis(std::lround(t.duration * 1000)), this, [self, live] {
        if (!*live || !self) return;
        for (int i = 0; i < self->transitions_.size(); ++i)
            if (self->transitions_[i].live == live) {
                RunningTransition done = self->transitions_.takeAt(i);
                if (done.t.didStop) done.t.didStop(true);
                return;
            }
    });
}

bool View::hasTransitionForKey(const QString& key) const {
    return std::any_of(transitions_.begin(), transitions_.end(), [&](const auto& rt) { return rt.key == key; });
}

void View::removeAllTransitions() {
    const auto running = std::exchange(transitions_, {});
    for (const auto& rt : running) {
        *rt.live = false;
        if (rt.t.didStop) rt.t.didStop(false);
    }
}

} // namespace axp
