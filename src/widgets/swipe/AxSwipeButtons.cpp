#include "widgets/swipe/AxSwipeButtons.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Animation.h"
#include "platform/ui/LayerTransform.h"
#include "platform/ui/Render.h"

#include <algorithm>
#include <cmath>

namespace ax {

// ---------------------------------------------------------------- AxSwipeButton

AxSwipeButton::AxSwipeButton() : axp::Button(axp::ButtonType::Custom, axp::Rect()) {}

axp::Image AxSwipeButton::imageWithColor(const QColor& c, const axp::Size& s) { return axp::Image::withColor(c, s); }

AxSwipeButton* AxSwipeButton::buttonWithTitle(const QString& title, const axp::Image& icon, const QColor& color,
                                              Callback callback) {
    // The page's colour fills the button behind a white title; without one the row's
    // light grey, which takes a dark title (white on it cannot be read).
    const bool own = color.isValid() && color.alpha() > 0;
    auto* b = new AxSwipeButton();
    b->setTitle(title, axp::ControlStateNormal);
    b->setTitleColor(own ? QColor(Qt::white) : AxConfigrationHelpers::uiColorFromString(QStringLiteral("#454545")),
                     axp::ControlStateNormal);
    if (!icon.isNull()) b->setImage(icon, axp::ControlStateNormal);
    b->setCallback(std::move(callback));
    b->sizeToFit();
    axp::Rect r = b->frame();
    r.setWidth(std::max(r.width() + 10, 50.0));
    b->setFrame(r);
    const axp::Image fill =
        imageWithColor(own ? color : AxConfigrationHelpers::uiColorFromString(QStringLiteral("#e3e3e3")), r.size());
    b->setBackgroundImage(fill, axp::ControlStateNormal);
    b->setBackgroundImage(fill, axp::ControlStateHighlighted);
    // An expanded button lends the container its colour.
    b->setBackgroundColor(own ? color : AxConfigrationHelpers::uiColorFromString(QStringLiteral("#e3e3e3")));
    return b;
}

AxSwipeButton* AxSwipeButton::buttonWithTitle(const QString& t, const axp::Image& icon, const QColor& c) {
    return buttonWithTitle(t, icon, c, Callback());
}
AxSwipeButton* AxSwipeButton::buttonWithTitle(const QString& t, const QColor& c, Callback cb) {
    return buttonWithTitle(t, axp::Image(), c, std::move(cb));
}
AxSwipeButton* AxSwipeButton::buttonWithTitle(const QString& t, const QColor& c) {
    return buttonWithTitle(t, axp::Image(), c, Callback());
}
AxSwipeButton* AxSwipeButton::buttonChangeBackgroundColor(const QColor& c) {
    return buttonWithTitle(QString(), axp::Image(), c, Callback());
}

// ---------------------------------------------------------------- AxSwipeButtonsView

AxSwipeButtonsView::AxSwipeButtonsView(const QList<axp::Button*>& buttons, std::int32_t direction)
    : buttons_(buttons), fromLeft_(direction == AxSwipeDirectionLeftToRight) {
    double w = 0, h = 0;
    for (axp::Button* b : buttons) {
        w = std::max(w, b->bounds().width());
        h = std::max(h, b->bounds().height());
    }
    setFrame(axp::Rect(0, 0, w * buttons.size(), h));
    container_ = new axp::View(bounds(), this);
    container_->setClipsToBounds(true);
    container_->setBackgroundColor(Qt::transparent);
    for (axp::Button* b : buttons) {
        QPointer<AxSwipeButtonsView> self(this);
        b->addTarget(axp::ControlEventTouchUpInside, [self, b](axp::Control*) {
            if (self) self->buttonClicked(b);
        }, this);
        b->setFrame(axp::Rect(0, 0, w, h));
        b->setAutoresizingMask(axp::AutoresizingFlexibleHeight);
        if (fromLeft_) container_->insertSubviewAtIndex(b, 0);
        else container_->addSubview(b);
    }
    resetButtons();
}

AxSwipeCell* AxSwipeButtonsView::cell() const { return cellObject_ ? cell_ : nullptr; }

void AxSwipeButtonsView::setCell(AxSwipeCell* c) {
    cell_ = c;
    cellObject_ = c ? c->swipeCellView() : nullptr;
}

void AxSwipeButtonsView::resetButtons() {
    for (int i = 0; i < buttons_.size(); ++i) {
        axp::Button* b = buttons_[i];
        const double bw = b->width();
        b->setFrame(axp::Rect(i * bw, 0, bw, height()));
        b->setAutoresizingMask(axp::AutoresizingFlexibleHeight);
    }
}

void AxSwipeButtonsView::layoutExpansion(double offset) {
    expansionOffset_ = offset;
    container_->setFrame(fromLeft_ ? axp::Rect(0, 0, offset, height()) : axp::Rect(width() - offset, 0, offset, height()));
}

void AxSwipeButtonsView::layoutSubviews() {
    if (expandedButton_) layoutExpansion(expansionOffset_);
    else container_->setFrame(bounds());
}

void AxSwipeButtonsView::expandToOffset(double offset, std::int64_t index) {
    if (index < 0 || index >= buttons_.size()) return;
    if (!expandedButton_) {
        const int at = int(fromLeft_ ? index : buttons_.size() - 1 - index);
        expandedButton_ = buttons_[at];
        container_->setBackgroundColor(expandedButton_->backgroundColor());
        QPointer<AxSwipeButtonsView> self(this);
        axp::ViewAnimation::animate(0.2, [self] {
            if (!self) return;
            for (axp::Button* b : std::as_const(self->buttons_)) b->setHidden(b != self->expandedButton_);
            axp::Button* e = self->expandedButton_;
            const double cw = self->container_->width();
            if (self->fromLeft_) {
                e->setFrame(axp::Rect(cw - e->width(), 0, e->width(), e->height()));
                e->setAutoresizingMask(axp::AutoresizingFlexibleLeftMargin);
            } else {
                e->setFrame(axp::Rect(0, 0, e->width(), e->height()));
                e->setAutoresizingMask(axp::AutoresizingFlexibleRightMargin);
            }
        }, {}, this);
    }
    layoutExpansion(offset);
}

void AxSwipeButtonsView::endExpansioAnimated(bool animated) {
    if (!expandedButton_) return;
    QPointer<AxSwipeButtonsView> self(this);
    axp::ViewAnimation::animate(animated ? 0.2 : 0, [self] {
        if (!self) return;
        self->container_->setFrame(self->bounds());
        self->resetButtons();
        self->expandedButton_ = nullptr;
    }, [self](bool) {
        if (!self) return;
        self->container_->setBackgroundColor(Qt::transparent);
        for (axp::Button* b : std::as_const(self->buttons_)) b->setHidden(false);
    }, this);
}

void AxSwipeButtonsView::handleClick(axp::Button* b, bool fromExpansion) {
    QPointer<AxSwipeButtonsView> self(this);
    bool close = false;
    if (auto* sb = dynamic_cast<AxSwipeButton*>(b)) close = sb->callAxSwipeConvenienceCallback(cell());
    if (!self) return;
    AxSwipeCell* c = cell();
    AxSwipeTableCellDelegate* d = c ? c->swipeDelegate() : nullptr;
    if (d && d->respondsTo(AxSwipeTableCellDelegate::Sel::tappedButton)) {
        const int pos = int(buttons_.indexOf(b));
        const std::int64_t index = fromLeft_ ? pos : buttons_.size() - 1 - pos;
        close = d->swipeTableCellTappedButtonAtIndexDirectionFromExpansion(indexPath_, index, fromLeft_ ? 0 : 1,
                                                                           fromExpansion) ||
                close;
        if (!self) return;
        c = cell();
        d = c ? c->swipeDelegate() : nullptr;
        if (d && d->respondsTo(AxSwipeTableCellDelegate::Sel::startAutoPush)) d->startAutoPush();
    }
    if (!self || !(c = cell())) return;
    if (fromExpansion) {
        expandedButton_ = nullptr;
        c->setSwipeOffset(0);
    } else if (close) {
        c->hideSwipeAnimated(true);
    }
}

void AxSwipeButtonsView::transition(std::int32_t mode, double t) {
    if (mode != AxSwipeTransition3D && !turnedPicture_.isNull()) {
        turnedPicture_ = axp::Image();
        container_->setAlpha(1);
        setNeedsDisplay();
    }
    switch (mode) {
    case AxSwipeTransitionBorder: transtitionFloatBorder(t); break;
    case AxSwipeTransitionStatic: transitionStatic(t); break;
    case AxSwipeTransitionDrag: transitionDrag(t); break;
    case AxSwipeTransitionClipCenter: transitionClip(t); break;
    case AxSwipeTransition3D: transition3D(t); break;
    default: break;
    }
}

void AxSwipeButtonsView::transitionStatic(double t) {
    const double W = width();
    const int n = int(buttons_.size());
    for (int i = 0; i < n; ++i) {
        axp::Button* b = buttons_[i];
        const double bw = b->width(), bh = b->height();
        const double x = fromLeft_ ? W - W * t + i * bw : W * t - bw * (n - i);
        b->setFrame(axp::Rect(x, 0, bw, bh));
    }
}

void AxSwipeButtonsView::transtitionFloatBorder(double t) {
    const double W = width();
    const int n = int(buttons_.size());
    if (n == 0) return;
    const double base = fromLeft_ ? W * (1 - t) : W * t;
    const double step = W * t / n;
    for (int i = 0; i < n; ++i) {
        axp::Button* b = buttons_[i];
        const double bw = b->width();
        const double x = fromLeft_ ? base + step * (i + 1) - bw : base - step * (n - i);
        b->setFrame(axp::Rect(x, 0, bw, b->height()));
    }
}

void AxSwipeButtonsView::transitionClip(double t) {
    const int n = int(buttons_.size());
    if (n == 0) return;
    const double W = width();
    const double d = W * t / (2.0 * n);
    for (int i = 0; i < n; ++i) {
        axp::Button* b = buttons_[i];
        const double bw = b->width(), bh = b->height();
        masks_[b] = axp::Rect(bw / 2 - d, 0, 2 * d, bh);
        double x = d * (2 * i + 1) - bw / 2;
        if (fromLeft_) x += (1 - t) * W;
        b->setFrame(axp::Rect(x, 0, bw, bh));
    }
}

axp::Rect AxSwipeButtonsView::maskOf(const axp::Button* b) const { return masks_.value(b, b->bounds()); }

void AxSwipeButtonsView::transition3D(double t) {
    // A layer transform in the platform's convention: the entry of row 3, column 4
    // gives the perspective (a distance of 400 points).
    const double s = fromLeft_ ? 1 : -1;
    const double h = -container_->width() / 2;
    QMatrix4x4 m;
    m(3, 2) = float(-0.0025);
    m.translate(float(s * h * (2 * t - 1)), 0, 0);
    m.rotate(float(s * (1 - t) * 90.0), 0, 1, 0);
    m.translate(float(-s * h), 0, 0);
    transform3D_ = m;
    container_->setTransform(m.toTransform());
    // Views are drawn flat: a turned container is pictured once per step and
    // drawn through its transform by this view, the container itself left out.
    container_->setAlpha(1);
    turnedPicture_ = t >= 1 ? axp::Image() : axp::imageFromView(container_);
    container_->setAlpha(turnedPicture_.isNull() ? 1 : 0);
    setNeedsDisplay();
}

void AxSwipeButtonsView::drawRect(QPainter& p, const axp::Rect&) {
    if (!turnedPicture_.isNull()) axp::drawLayerTransformed(p, turnedPicture_, container_->frame(), transform3D_);
}

// ---------------------------------------------------------------- overlay

AxSwipeTableInputOverlay::AxSwipeTableInputOverlay(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview) {
    setBackgroundColor(Qt::transparent);
    setAutoresizingMask(axp::AutoresizingFlexibleWidth | axp::AutoresizingFlexibleHeight);
}

AxSwipeCell* AxSwipeTableInputOverlay::currentCell() const { return cellObject_ ? cell_ : nullptr; }

void AxSwipeTableInputOverlay::setCurrentCell(AxSwipeCell* c) {
    cell_ = c;
    cellObject_ = c ? c->swipeCellView() : nullptr;
}

axp::View* AxSwipeTableInputOverlay::hitTest(const axp::Point& p) {
    AxSwipeCell* c = currentCell();
    if (!c) return axp::View::hitTest(p);
    axp::TableViewCell* v = c->swipeCellView();
    if (v->bounds().contains(convertPointToView(p, v))) return nullptr;
    c->hideSwipeAnimated(true);
    return this;
}

} // namespace ax
