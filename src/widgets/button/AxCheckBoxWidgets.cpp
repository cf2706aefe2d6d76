#include "widgets/button/AxCheckBoxWidgets.h"
#include "config/AxConfigrationHelpers.h"

namespace ax {

namespace {
axp::Image tickImage(bool checked) {
    return AxConfigrationHelpers::getImgFile(checked ? QStringLiteral("btn_checkbox_clicked.png")
                                                     : QStringLiteral("btn_checkbox.png"));
}
} // namespace

AxCheckBoxWidgets::AxCheckBoxWidgets(const axp::Rect& frame, axp::View* superview)
    : axp::Button(frame, superview) {
    build();
    titleLabel()->setLineBreakMode(axp::LineBreakMode::CharWrap);
    titleLabel()->setNumberOfLines(0);
}

AxCheckBoxWidgets::AxCheckBoxWidgets(const axp::Rect& frame, bool onrepeatclick, axp::View* superview)
    : axp::Button(frame, superview) {
    build();
    repeat_ = onrepeatclick;
}

void AxCheckBoxWidgets::build() {
    setContentHorizontalAlignment(axp::ContentHorizontalAlignment::Left);
    setImage(tickImage(false));
    addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { checkBoxClicked(); }, this);
}

void AxCheckBoxWidgets::setIsChecked(bool checked) {
    isChecked_ = checked;
    setImage(tickImage(checked));
}

void AxCheckBoxWidgets::checkBoxClicked() {
    if (!isChecked_) setIsChecked(true);
    else if (repeat_) setIsChecked(false);
    if (auto* d = deletegate()) d->onCheckBoxClick(this);
}

} // namespace ax
