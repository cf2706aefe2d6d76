#include "widgets/button/AxCustomButton.h"
#include "config/AxConfigrationHelpers.h"

#include <QPainter>
#include <cmath>

namespace ax {

AxCustomButton::AxCustomButton(const axp::Rect& frame, axp::View* superview) : axp::Button(frame, superview) {
    addTarget(axp::ControlEventTouchDown, [this](axp::Control*) { onTouchDown(); }, this);
    addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { onTouchUpInside(); }, this);
    addTarget(axp::ControlEventTouchUpOutside, [this](axp::Control*) { onTouchUpOutside(); }, this);
    addTarget(axp::ControlEventTouchCancel, [this](axp::Control*) { onTouchCancel(); }, this);
}

void AxCustomButton::setIconImgArray(const QList<axp::Image>& icons, qint64 state) {
    iconImgArray_.append(icons);
    iconImgState_ = state;
}

void AxCustomButton::setButtonStrech(const axp::Image& normal, const axp::Image& highlighted) {
    auto capped = [](const axp::Image& img) {
        const axp::Size s = img.size();
        return img.stretchable(int(std::floor(s.width() / 2)), int(std::floor(s.height() / 2)));
    };
    if (!normal.isNull()) setBackgroundImage(capped(normal), axp::ControlStateNormal);
    if (!highlighted.isNull()) setBackgroundImage(capped(highlighted), axp::ControlStateHighlighted);
}

void AxCustomButton::setBackgroundColor(const QString& bg, const QString& sel) {
    customButtonType_ = PressedColour;
    bgColor_ = bg;
    bgSelColor_ = sel;
    showColour(bgColor_);
}

void AxCustomButton::showColour(const QString& text) {
    axp::View::setBackgroundColor(AxConfigrationHelpers::uiColorFromString(text));
}

void AxCustomButton::onTouchDown() {
    if (customButtonType_ == PressedColour) showColour(bgSelColor_);
    if (auto* d = touchesdelegate()) d->buttonTouchedDown(tag());
}

void AxCustomButton::onTouchUpInside() {
    if (customButtonType_ == CyclingIcon) {
        // The first icon (neutral) shows only until the first tap: 0, 1, 2, 1, 2 ...
        if (iconImgArray_.isEmpty()) {
            ++iconImgState_;
        } else {
            iconImgState_ = (iconImgState_ + 1) % iconImgArray_.size();
            if (iconImgState_ == 0) iconImgState_ = 1;
        }
        setNeedsDisplay();
    } else if (customButtonType_ == PressedColour) {
        showColour(bgColor_);
    }
    if (auto* d = touchesdelegate()) d->buttonTouchedUpInside(tag());
}

void AxCustomButton::onTouchUpOutside() {
    if (customButtonType_ == PressedColour) showColour(bgColor_);
    if (auto* d = touchesdelegate()) d->buttonTouchedUpOutside(tag());
}

void AxCustomButton::onTouchCancel() {
    if (customButtonType_ == PressedColour) showColour(bgColor_);
    if (auto* d = touchesdelegate()) d->buttonTouchedCancel(tag());
}

void AxCustomButton::drawRect(QPainter& p, const axp::Rect& rect) {
    const axp::Rect title = titleLabel()->frame();
    if (customButtonType_ == Underline && isMarked_) {
        p.save();
        p.setPen(QPen(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#E32832")), 4));
        p.drawLine(QPointF(title.left(), rect.bottom()), QPointF(title.right(), rect.bottom()));
        p.restore();
    } else if (customButtonType_ == CyclingIcon && iconImgState_ >= 0 && iconImgState_ < iconImgArray_.size()) {
        const axp::Image& icon = iconImgArray_[int(iconImgState_)];
        icon.drawAtPoint(p, axp::Point(title.right(), (height() - icon.size().height()) / 2));
    }
    axp::Button::drawRect(p, rect);
}

AxCustomButtonNormal::AxCustomButtonNormal(const axp::Rect& frame, axp::View* superview)
    : AxCustomButton(frame, superview) {
    customButtonType_ = PressedColour;
}

void AxCustomButtonNormal::setBackgroundColor(const QString& bg, const QString& sel) {
    bgColor_ = bg;
    bgSelColor_ = sel;
    showColour(bgColor_);
}

} // namespace ax
