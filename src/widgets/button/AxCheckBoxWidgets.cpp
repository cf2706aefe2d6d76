#include "widgets/button/AxCheckBoxWidgets.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Text.h"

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

void AxCheckBoxWidgets::layoutSubviews() {
    axp::Button::layoutSubviews();
    axp::Label* title = titleLabel();
    if (title->numberOfLines() != 0 || title->text().isEmpty()) return;
    const axp::Rect b = bounds();
    const qreal x = title->frame().x();
    const qreal w = std::max<qreal>(0, b.right() - x);
    const qreal h = std::min(b.height(), axp::sizeOfText(title->text(), title->font(), w, title->lineBreakMode()).height());
    title->setFrame(axp::Rect(x, b.center().y() - h / 2, w, h));
    // Lines of one paragraph start under each other.
    title->setTextAlignment(axp::TextAlignment::Left);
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
