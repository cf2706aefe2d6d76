#include "platform/ui/AlertView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"

#include <QAccessible>
#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QWindow>
#include <cmath>

namespace axp {

namespace {
QList<QPointer<AlertView>>& registry() {
    static QList<QPointer<AlertView>> list;
    return list;
}
constexpr qreal kPad = 16, kButtonHeight = 44;
// The buttons' borders are the box's lines between them and above them.
constexpr qreal kButtonBorder = 0.5;

// Whether the dimming of `w` may be drawn over the window's picture in its backing store:
// a raster picture without an alpha channel (one with it is cleared before a paint) of a
// window on screen, the dimming over all of it.
bool drawsOverCurrentPicture(Window* w, View* dim) {
    if (!w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed()) return false;
    if (dim->frame() != w->bounds()) return false;
    QBackingStore* store = w->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return false;
    const auto* picture = static_cast<QImage*>(device);
    return !picture->hasAlphaChannel() && picture->size() == w->QWidget::size() * w->devicePixelRatioF();
}
// The alert's dimming: translucent black over the window, the box above it. The box's
// background is opaque, so the dimming is not blended where the box covers it (but for its
// rounded corners and a device pixel at its edges): what shows there is the box's own.
class Dimming final : public View {
public:
    using View::View;

protected:
    QRect opaquelyCovered() const override {
        for (View* v : subviews()) {
            auto* box = qobject_cast<AlertView*>(v);
            if (!box || box->isHidden() || box->backgroundColor().alpha() < 255 || box->effectiveAlpha() < 1.0)
                continue;
            const QRect at = box->geometry(); // whole points, where the box is drawn
            const int corner = int(std::ceil(box->cornerRadius())) + 1;
            const int w = int(std::floor(box->width())) - 2;
            const int h = int(std::floor(box->height())) - 2 * corner;
            if (w > 0 && h > 0) return QRect(at.x() + 1, at.y() + corner, w, h);
        }
        return QRect();
    }
};

View* makeDimming(const Rect& frame) {
    auto* dim = new Dimming(frame);
    dim->setBackgroundColor(QColor(0, 0, 0, 102));
    return dim;
}

#if QT_CONFIG(accessibility)
// Qt tells the accessibility layer of every widget that shows, and makes (and keeps, for the
// widget's life) each widget's accessible interface to do so, whether any assistive
// technology listens or not. A box made ahead has them made then, not as it shows.
void makeAccessibleInterfaces(QWidget* w) {
    QAccessible::queryAccessibleInterface(w);
    for (QObject* child : w->children())
        if (child->isWidgetType()) makeAccessibleInterfaces(static_cast<QWidget*>(child));
}
#endif
} // namespace

AlertView::AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
                     const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
    : View(Rect(0, 0, kWidth, 100)), delegate_(delegate) {
    setBackgroundColor(QColor(248, 248, 248));
    setCornerRadius(7);
    titleLabel_ = new Label(Rect(), this);
    titleLabel_->setFont(Font::boldSystemFont(17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setLineBreakMode(LineBreakMode::WordWrap);
    titleLabel_->setText(title);
    messageLabel_ = new Label(Rect(), this);
    messageLabel_->setFont(Font::systemFont(14));
    messageLabel_->setTextAlignment(TextAlignment::Center);
    messageLabel_->setNumberOfLines(0);
    messageLabel_->setLineBreakMode(LineBreakMode::WordWrap);
    messageLabel_->setText(message);
    if (!cancelButtonTitle.isEmpty()) {
        titles_.append(cancelButtonTitle);
        cancelIndex_ = 0;
    }
    titles_ += otherButtonTitles;
    rebuildButtons();
}

AlertView::~AlertView() {
    registry().removeAll(QPointer<AlertView>(this));
    // A dimming layer made ahead and never shown goes with the alert.
    if (View* dim = dim_; dim && !dim->superview() && superview() == dim) {
        removeFromSuperview();
        delete dim;
    }
}

QString AlertView::title() const { return titleLabel_->text(); }
void AlertView::setTitle(const QString& t) {
    titleLabel_->setText(t);
    setNeedsLayout();
}
QString AlertView::message() const { return messageLabel_->text(); }
void AlertView::setMessage(const QString& m) {
    messageLabel_->setText(m);
    setNeedsLayout();
}

void AlertView::setMessageIndent(qreal indent) {
    messageLabel_->setTextIndent(indent);
    messageLabel_->setTextAlignment(indent > 0 ? TextAlignment::Left : TextAlignment::Center);
    setNeedsLayout();
}

int AlertView::addButtonWithTitle(const QString& title) {
    titles_.append(title);
    rebuildButtons();
    return int(titles_.size()) - 1;
}

void AlertView::rebuildButtons() {
    qDeleteAll(buttons_);
    buttons_.clear();
    for (int i = 0; i < titles_.size(); ++i) {
        auto* b = new Button(ButtonType::System, Rect(), this);
        b->setTitle(titles_[i]);
        b->titleLabel()->setFont(i == cancelIndex_ ? Font::boldSystemFont(17) : Font::systemFont(17));
        b->setTag(i);
        b->setBorderWidth(kButtonBorder);
        b->setBorderColor(QColor(219, 219, 223));
        b->addTarget(ControlEventTouchUpInside, [this, i](Control*) { pressButtonAtIndex(i); }, this);
        buttons_.append(b);
    }
    layoutSubviews();
}

void AlertView::layoutSubviews() {
    const qreal w = kWidth - 2 * kPad;
    // A chooser without title or message is its buttons alone, with no empty band above them.
    const bool textless = titleLabel_->text().isEmpty() && messageLabel_->text().isEmpty();
    qreal y = textless ? 0 : kPad + 4;
    if (!titleLabel_->text().isEmpty()) {
        const Size s = titleLabel_->sizeThatFits(Size(w, 1e6));
        titleLabel_->setFrame(Rect(kPad, y, w, s.height()));
        y += s.height() + 4;
    }
    if (!messageLabel_->text().isEmpty()) {
        const Size s = messageLabel_->sizeThatFits(Size(w - messageLabel_->textIndent(), 1e6));
        messageLabel_->setFrame(Rect(kPad, y, w, s.height()));
        y += s.height();
    }
    if (!textless)
        y += kPad;
    // Two buttons side by side (cancel on the left) when both titles fit their half,
    // otherwise stacked with cancel last.
    const auto fitsHalf = [](Button* b) {
        return sizeOfText(b->currentTitle(), b->titleLabel()->font()).width() + 2 * kPad <= kWidth / 2;
    };
    // A button's border on the box's own edges lies outside the box, where the box cuts it
    // off: drawn there it would square the box's rounded corners. (A widget's place is in
    // whole points: the button reaches a point past those edges.)
    constexpr qreal e = 1;
    if (buttons_.size() == 2 && fitsHalf(buttons_[0]) && fitsHalf(buttons_[1])) {
        buttons_[0]->setFrame(Rect(-e, y, kWidth / 2 + e, kButtonHeight + e));
        buttons_[1]->setFrame(Rect(kWidth / 2, y, kWidth / 2 + e, kButtonHeight + e));
        y += kButtonHeight;
    } else {
        QList<Button*> order = buttons_;
        if (cancelIndex_ == 0 && order.size() >= 2) order.append(order.takeFirst());
        for (Button* b : order) {
            b->setFrame(Rect(-e, y, kWidth + 2 * e, kButtonHeight + (b == order.last() ? e : 0)));
            y += kButtonHeight;
        }
    }
    const Rect f = frame();
    // The box's size is this layout's outcome: it asks for no layout again.
    setFrameFromLayout(Rect(f.x(), f.y(), kWidth, y));
    if (dim_) setCenter(dim_->bounds().center());
}

void AlertView::show() {
    Window* w = Window::keyWindow();
    if (!w || visible_) return;
    QPointer<AlertView> self(this);
    if (AlertViewDelegate* d = delegate_.get()) d->willPresentAlertView(this);
    if (!self) return;
    View* dim = dim_;
    if (dim && !dim->superview() && superview() == dim) {
        dim->setFrame(w->bounds());
    } else {
        dim = makeDimming(w->bounds());
        dim_ = dim;
        dim->addSubview(this);
    }
    // One layout of the box, now: none is left waiting for the next turn of the loop.
    setNeedsLayout();
    dim->layoutIfNeeded();
    const bool overPicture = drawsOverCurrentPicture(w, dim);
    const auto drawWindowNow = [w] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater); // updates put off to now
        QEvent update(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(w, &update);
    };
    if (overPicture) {
        // What waits to be drawn of the window is drawn first: its picture is then the one
        // under the dimming.
        drawWindowNow();
        dim->setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
    w->addOverlay(dim);
    visible_ = true;
    registry().append(this);
    if (overPicture) {
        // Drawn now, while nothing under the dimming can change: the dimming blends over the
        // window's picture as it stands instead of over the window drawn again under it; the
        // pixels are those of the whole window drawn with the dimming on top. From then on
        // what changes under it is drawn as any view is, the dimming over it.
        drawWindowNow(); // the box's updates were put off to the loop as it showed
        dim->setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    if (AlertViewDelegate* d = delegate_.get()) d->didPresentAlertView(this);
}

void AlertView::prepareDimming() {
    if (visible_ || dim_ || superview()) return;
    Window* w = Window::keyWindow();
    View* dim = makeDimming(w ? w->bounds() : Rect(0, 0, kWidth, 100));
    dim_ = dim;
    dim->addSubview(this);
#if QT_CONFIG(accessibility)
    makeAccessibleInterfaces(dim);
#endif
}

void AlertView::dismissWithClickedButtonIndex(int index, bool) {
    if (!visible_) return;
    QPointer<AlertView> self(this);
    if (AlertViewDelegate* d = delegate_.get()) d->alertViewWillDismissWithButtonIndex(this, index);
    if (!self) return;
    visible_ = false;
    registry().removeAll(self);
    View* dim = dim_;
    if (AlertViewDelegate* d = delegate_.get()) d->alertViewDidDismissWithButtonIndex(this, index);
    // The dimming layer owns the alert; both go once the current call has returned.
    if (dim) {
        dim->removeFromSuperview();
        dim->deleteLater();
    }
}

void AlertView::pressButtonAtIndex(int index) {
    if (!visible_ || index < 0 || index >= titles_.size()) return;
    QPointer<AlertView> self(this);
    if (AlertViewDelegate* d = delegate_.get()) d->alertViewClickedButtonAtIndex(this, index);
    if (self) dismissWithClickedButtonIndex(index, true);
}

QList<AlertView*> AlertView::visibleAlerts() {
    QList<AlertView*> out;
    for (const auto& a : registry())
        if (a && a->visible_) out.append(a);
    return out;
}

} // namespace axp
