#include "widgets/alert/AxCustomAlertViews.h"

#include <algorithm>

namespace ax {

namespace {
const QColor kButtonBlue = QColor::fromRgbF(0.15, 0.56, 1, 1);
const QColor kContentGrey = QColor::fromRgbF(0.89, 0.89, 0.89, 1);
const QColor kLineGrey = QColor::fromRgbF(2.0 / 3, 2.0 / 3, 2.0 / 3, 1); // light grey

axp::Button* alertButton(const QString& title, axp::View* parent) {
    auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(), parent);
    b->setTitleColor(kButtonBlue);
    b->titleLabel()->setFont(axp::Font::systemFont(20));
    b->setTitle(title);
    return b;
}

axp::Label* centredLabel(const QFont& font, const QString& text, axp::View* parent) {
    auto* l = new axp::Label(axp::Rect(), parent);
    l->setBackgroundColor(Qt::transparent);
    l->setTextAlignment(axp::TextAlignment::Center);
    l->setFont(font);
    l->setText(text);
    return l;
}
} // namespace

AxCustomAlertViewBase::AxCustomAlertViewBase(const axp::Rect& frame, const QString& title,
                                             AxCustomAlertViewDelegate* delegate, const QString& cancelTitle,
                                             const QString& otherTitle)
    : axp::View(frame), pDelegate_(delegate) {
    setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.5));
    contentView_ = new axp::View(axp::Rect(), this);
    contentView_->setBackgroundColor(kContentGrey);
    contentView_->setCornerRadius(5);
    titleLabel_ = centredLabel(axp::Font::boldSystemFont(20), title, contentView_);
    cancelBtn_ = alertButton(cancelTitle, contentView_);
    otherBtn_ = alertButton(otherTitle, contentView_);
    horizontalLineView_ = new axp::View(axp::Rect(), contentView_);
    horizontalLineView_->setBackgroundColor(kLineGrey);
    verticalLineView_ = new axp::View(axp::Rect(), contentView_);
    verticalLineView_->setBackgroundColor(kLineGrey);
    for (axp::Button* b : {cancelBtn_, otherBtn_})
        b->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control* sender) { btnPressUp(sender); }, this);
}

void AxCustomAlertViewBase::layoutFrame(const axp::Rect& content, qreal lineTop) {
    const qreal w = width();
    contentView_->setFrame(content);
    titleLabel_->setFrame(axp::Rect(20, 22, w - 80, 21));
    cancelBtn_->setFrame(axp::Rect(5, lineTop + 1, (w - 50) / 2, 44));
    otherBtn_->setFrame(axp::Rect((w - 40) / 2 + 5, lineTop + 1, (w - 50) / 2, 44));
    horizontalLineView_->setFrame(axp::Rect(0, lineTop, w - 40, 0.5));
    verticalLineView_->setFrame(axp::Rect((w - 40) / 2, lineTop, 0.5, 45));
}

void AxCustomAlertViewBase::btnPressUp(axp::View* sender) {
    const qint64 index = sender == cancelBtn_ ? 0 : sender == otherBtn_ ? 1 : -1;
    if (auto* d = pDelegate()) d->customAlertViewClickedButtonAtIndex(this, index);
}

qreal AxCommonAlertView::messageHeight(const QString& message, qreal w, qreal h) {
    if (message.isEmpty()) return 31;
    const qreal text = axp::sizeOfText(message, axp::Font::systemFont(18), w - 80, axp::LineBreakMode::WordWrap, 1000).height();
    return std::min(text + 30, h - 133);
}

AxCommonAlertView::AxCommonAlertView(const axp::Rect& frame, const QString& title, const QString& message,
                                     AxCustomAlertViewDelegate* delegate, const QString& cancelTitle,
                                     const QString& otherTitle)
    : AxCustomAlertViewBase(frame, title, delegate, cancelTitle, otherTitle) {
    const qreal w = frame.width(), h = frame.height();
    const qreal m = messageHeight(message, w, h);
    messageView_ = centredLabel(axp::Font::systemFont(18), message, contentView());
    messageView_->setNumberOfLines(0);
    messageView_->setLineBreakMode(axp::LineBreakMode::WordWrap);
    messageView_->setFrame(axp::Rect(20, 46, w - 80, m));
    layoutFrame(axp::Rect(20, (h - (m + 93)) / 2, w - 40, m + 93), m + 48);
}

AxInputAlertView::AxInputAlertView(const axp::Rect& frame, const QString& title, const QString& message,
                                   AxCustomAlertViewDelegate* delegate, const QString& cancelTitle,
                                   const QString& otherTitle)
    : AxCustomAlertViewBase(frame, title, delegate, cancelTitle, otherTitle) {
    const qreal w = frame.width(), h = frame.height();
    const qreal y = std::min((h - 186) / 3, h - 186 - 250);
    messageView_ = centredLabel(axp::Font::systemFont(15), message, contentView());
    messageView_->setNumberOfLines(0);
    messageView_->setLineBreakMode(axp::LineBreakMode::WordWrap);
    messageView_->setFrame(axp::Rect(20, 46, w - 80, 60));
    inputTextField_ = new axp::TextField(axp::Rect(20, 111, w - 80, 25), contentView());
    inputTextField_->setBorderStyle(axp::TextBorderStyle::None);
    inputTextField_->setBackgroundColor(Qt::white);
    inputTextField_->setFont(axp::Font::systemFont(15));
    inputTextField_->setTextAlignment(axp::TextAlignment::Center);
    layoutFrame(axp::Rect(20, y, w - 40, 186), 141);
}

} // namespace ax
