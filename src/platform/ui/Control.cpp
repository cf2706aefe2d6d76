#include "platform/ui/Control.h"

#include <QPainter>

namespace axp {

Control::Control(const Rect& frame, View* superview) : View(frame, superview) {}

void Control::addTarget(int events, Action action, QObject* context) {
    if (action) targets_.append({events, std::move(action), QPointer<QObject>(context), context != nullptr});
}

void Control::removeTarget(QObject* context, int events) {
    for (Target& t : targets_)
        if (t.context == context) t.events &= ~events;
    targets_.removeIf([](const Target& t) { return t.events == 0; });
}

void Control::sendActionsForControlEvents(int events) {
    QPointer<Control> self(this);
    const auto targets = targets_;
    for (const Target& t : targets) {
        if (!(t.events & events) || (t.hasContext && !t.context)) continue;
        t.action(this);
        if (!self) return;
    }
}

int Control::state() const {
    if (!enabled_) return ControlStateDisabled;
    int s = ControlStateNormal;
    if (highlighted_) s |= ControlStateHighlighted;
    if (selected_) s |= ControlStateSelected;
    return s;
}

void Control::setEnabled(bool on) {
    enabled_ = on;
    stateChanged();
}
void Control::setSelected(bool on) {
    selected_ = on;
    stateChanged();
}
void Control::setHighlighted(bool on) {
    highlighted_ = on;
    stateChanged();
}
void Control::setContentHorizontalAlignment(ContentHorizontalAlignment a) {
    hAlign_ = a;
    setNeedsLayout();
}
void Control::setContentVerticalAlignment(ContentVerticalAlignment a) {
    vAlign_ = a;
    setNeedsLayout();
}

View* Control::hitTest(const Point& p) {
    View* hit = View::hitTest(p);
    // A disabled control swallows nothing: touches go on to what lies below.
    return (hit == this && !enabled_) ? nullptr : hit;
}

void Control::touchesBegan(const TouchSet&) {
    tracking_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(ControlEventTouchDown);
}

void Control::touchesMoved(const TouchSet& t) {
    if (!tracking_) return;
    const bool inside = pointInside(t.value(0).locationInView(this));
    if (inside != highlighted_) setHighlighted(inside);
    sendActionsForControlEvents(inside ? ControlEventTouchDragInside : ControlEventTouchDragOutside);
}

void Control::touchesEnded(const TouchSet& t) {
    if (!tracking_) return;
    tracking_ = false;
    setHighlighted(false);
    const bool inside = pointInside(t.value(0).locationInView(this));
    sendActionsForControlEvents(inside ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
}

void Control::touchesCancelled(const TouchSet&) {
    if (!tracking_) return;
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEventTouchCancel);
}

// ---------------------------------------------------------------- button

Button::Button(ButtonType type, const Rect& frame, View* superview) : Control(frame, superview), type_(type) {
    imageView_ = new ImageView(Rect(), this);
    titleLabel_ = new Label(Rect(), this);
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
    titleLabel_->setFont(Font::systemFont(15));
    if (type == ButtonType::System) {
        colors_[ControlStateNormal] = QColor(0, 122, 255);
        colors_[ControlStateHighlighted] = QColor(0, 122, 255, 90);
        colors_[ControlStateDisabled] = QColor(142, 142, 147);
    } else {
        colors_[ControlStateNormal] = Qt::white;
    }
    refresh();
}

template <class T>
T Button::lookup(const QMap<int, T>& m, int state, bool (*empty)(const T&)) {
    auto it = m.find(state);
    if (it != m.end() && !empty(*it)) return *it;
    // Selected and highlighted together fall back to selected, then to normal.
    if (state == (ControlStateSelected | ControlStateHighlighted)) {
        it = m.find(ControlStateSelected);
        if (it != m.end() && !empty(*it)) return *it;
    }
    it = m.find(ControlStateNormal);
    return it != m.end() ? *it : T();
}

void Button::setTitle(const QString& title, int state) {
    titles_[state] = title;
    refresh();
}
QString Button::titleForState(int state) const {
    return lookup<QString>(titles_, state, [](const QString& s) { return s.isNull(); });
}
void Button::setTitleColor(const QColor& c, int state) {
    colors_[state] = c;
    refresh();
}
QColor Button::titleColorForState(int state) const {
    return lookup<QColor>(colors_, state, [](const QColor& c) { return !c.isValid(); });
}
void Button::setImage(const Image& img, int state) {
    images_[state] = img;
    refresh();
}
Image Button::imageForState(int state) const {
    return lookup<Image>(images_, state, [](const Image& i) { return i.isNull(); });
}
void Button::setBackgroundImage(const Image& img, int state) {
    backgrounds_[state] = img;
    refresh();
}
Image Button::backgroundImageForState(int state) const {
    return lookup<Image>(backgrounds_, state, [](const Image& i) { return i.isNull(); });
}
void Button::setContentEdgeInsets(const EdgeInsets& e) {
    contentInsets_ = e;
    setNeedsLayout();
}
void Button::setTitleEdgeInsets(const EdgeInsets& e) {
    titleInsets_ = e;
    setNeedsLayout();
}
void Button::setImageEdgeInsets(const EdgeInsets& e) {
    imageInsets_ = e;
    setNeedsLayout();
}
void Button::setAdjustsImageWhenHighlighted(bool on) {
    darkenOnHighlight_ = on;
    refresh();
}

void Button::stateChanged() { refresh(); }

void Button::refresh() {
    const int s = state();
    titleLabel_->setText(titleForState(s));
    titleLabel_->setTextColor(titleColorForState(s));
    Image img = imageForState(s);
    const bool ownHighlighted = images_.contains(ControlStateHighlighted) && !images_[ControlStateHighlighted].isNull();
    if (isHighlighted() && darkenOnHighlight_ && !ownHighlighted) img = img.darkened();
    imageView_->setImage(img);
    imageView_->setAlpha(!isEnabled() && dimWhenDisabled_ && !images_.contains(ControlStateDisabled) ? 0.5 : 1.0);
    layoutSubviews();
    update();
}

Size Button::titleSize() const {
    const QString t = titleLabel_->text();
    if (t.isEmpty()) return Size(0, 0);
    const QFont f = titleLabel_->font();
    if (t != measuredTitle_ || f != measuredFont_) {
        measuredTitle_ = t;
        measuredFont_ = f;
        measuredSize_ = sizeOfText(t, f);
    }
    return measuredSize_;
}

Rect Button::imageRectForContentRect(const Rect& content) const {
    const Size is = imageView_->image().size();
    if (is.isEmpty()) return Rect(content.topLeft(), Size(0, 0));
    const Size ts = titleSize();
    const qreal total = std::min(content.width(), is.width() + ts.width());
    qreal x = content.x() + (content.width() - total) / 2;
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Left) x = content.x();
    else if (contentHorizontalAlignment() == ContentHorizontalAlignment::Right) x = content.right() - total;
    const Rect r(x, content.center().y() - is.height() / 2, is.width(), is.height());
    return r.translated(imageInsets_.left - imageInsets_.right, imageInsets_.top - imageInsets_.bottom);
}

Rect Button::titleRectForContentRect(const Rect& content) const {
    const Size is = imageView_->image().size();
    const QString t = titleLabel_->text();
    if (t.isEmpty()) return Rect(content.center(), Size(0, 0));
    const Size ts = titleSize();
    const qreal tw = std::min(ts.width(), std::max(0.0, content.width() - is.width()));
    const qreal total = is.width() + tw;
    qreal x = content.x() + (content.width() - total) / 2;
    if (contentHorizontalAlignment() == ContentHorizontalAlignment::Left) x = content.x();
    else if (contentHorizontalAlignment() == ContentHorizontalAlignment::Right) x = content.right() - total;
    const Rect r(x + is.width(), content.center().y() - ts.height() / 2, tw, ts.height());
    return r.translated(titleInsets_.left - titleInsets_.right, titleInsets_.top - titleInsets_.bottom);
}

Size Button::sizeThatFits(const Size&) const {
    const Size is = imageView_->image().size();
    const Size ts = titleSize();
    return Size(is.width() + ts.width() + contentInsets_.left + contentInsets_.right,
                std::max(is.height(), ts.height()) + contentInsets_.top + contentInsets_.bottom);
}

void Button::layoutSubviews() {
    const Rect content = contentInsets_.inset(bounds());
    imageView_->setFrame(imageRectForContentRect(content));
    titleLabel_->setFrame(titleRectForContentRect(content));
}

void Button::drawRect(QPainter& p, const Rect& r) {
    Image bg = backgroundImageForState(state());
    const bool ownHighlighted =
        backgrounds_.contains(ControlStateHighlighted) && !backgrounds_[ControlStateHighlighted].isNull();
    if (isHighlighted() && darkenOnHighlight_ && !ownHighlighted) bg = bg.darkened();
    bg.drawInRect(p, r);
}

} // namespace axp
