#include "widgets/tabbar/AxSimpleTabbar.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Text.h"

namespace ax {

AxSimpleTabbar::AxSimpleTabbar(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview) {
    buttons_.reserve(11);
    backImage_ = AxConfigrationHelpers::getImgFile(QStringLiteral("stabbarselect"));
    setBackgroundColor(Qt::transparent);
}

void AxSimpleTabbar::clearButtons() {
    for (axp::Button* b : std::as_const(buttons_)) {
        b->removeFromSuperview();
        b->deleteLater(); // its own tap may be what asked for new buttons
    }
    buttons_.clear();
}

axp::Button* AxSimpleTabbar::makeButton(int tag) {
    auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect());
    b->setTag(tag);
    b->setTitleColor(normalColor_, axp::ControlStateNormal);
    b->titleLabel()->setFont(axp::Font::systemFont(15));
    b->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    addSubview(b);
    buttons_.append(b);
    return b;
}

void AxSimpleTabbar::generateButtonsWithArray(const QStringList& titles) {
    clearButtons();
    for (int i = 0; i < titles.size(); ++i) {
        axp::Button* b = makeButton(i);
        b->setTitle(titles[i], axp::ControlStateNormal);
        if (titles[i] == QStringLiteral("设置")) {
            b->setBackgroundImage(backImage_, axp::ControlStateNormal);
            b->setTitleColor(highColor_, axp::ControlStateNormal);
        }
    }
}

void AxSimpleTabbar::generateButtonOfNumber(std::int64_t count) {
    clearButtons();
    for (std::int64_t i = 0; i < std::min<std::int64_t>(count, 1000); ++i) makeButton(int(i));
}

void AxSimpleTabbar::setTitlsForState(const QStringList& titles, int state) {
    for (int i = 0; i < buttons_.size(); ++i) {
        if (i < titles.size()) buttons_[i]->setTitle(titles[i], state);
        else buttons_[i]->setEnabled(false);
    }
}

void AxSimpleTabbar::addTarget(QObject* target, const axp::Control::Action& action, int events) {
    for (axp::Button* b : std::as_const(buttons_)) b->addTarget(events, action, target);
}

void AxSimpleTabbar::setFocusIndex(std::int64_t k) {
    if (k == 8 || k == focusIndex_) return;
    if (focusIndex_ >= 0 && focusIndex_ < buttons_.size()) {
        axp::Button* old = buttons_[int(focusIndex_)];
        old->setBackgroundImage(axp::Image(), axp::ControlStateNormal);
        old->setTitleColor(normalColor_, axp::ControlStateNormal);
    }
    focusIndex_ = k;
    if (k >= 0 && k < buttons_.size()) {
        axp::Button* now = buttons_[int(k)];
        now->setBackgroundImage(backImage_, axp::ControlStateNormal);
        now->setTitleColor(highColor_, axp::ControlStateNormal);
    }
}

void AxSimpleTabbar::setFrame(const axp::Rect& frame) {
    axp::View::setFrame(frame);
    const int n = int(buttons_.size());
    if (n == 0) return;
    const float slot = float(frame.width()) / float(n);
    for (int i = 0; i < n; ++i)
        buttons_[i]->setFrame(axp::Rect((slot - 38) / 2 + slot * float(i) + 1, 1, 38, 21));
}

} // namespace ax
