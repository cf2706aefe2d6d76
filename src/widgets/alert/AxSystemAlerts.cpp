#include "widgets/alert/AxSystemAlerts.h"
#include "platform/ui/Text.h"

namespace ax {

namespace {
const QString kRoom = QStringLiteral(" \n");
QFont titleFont() { return axp::Font::boldSystemFont(axp::Font::kSystemFontSize + 5); }
QFont subTitleFont() { return axp::Font::systemFont(axp::Font::kSystemFontSize); }
} // namespace

AxInformView::AxInformView(const QString& title, const QString& subTitle, const QString& content,
                           const QString& cancelTitle)
    : axp::AlertView(kRoom, QString(), nullptr) {
    setTitleStr(title);
    setSubTitleStr(subTitle);
    setContent(content);
    setCancelTitle(cancelTitle);
    dealWithAttribute();
}

AxInformView* AxInformView::createInformWithTitle(const QString& title, const QString& subTitle, const QString& content,
                                                  const QString& cancelTitle) {
    auto* v = new AxInformView(title, subTitle, content, cancelTitle);
    v->show();
    return v;
}

void AxInformView::setTitleStr(const QString& title) {
    if (title.isEmpty()) return;
    delete titleLabelView_.data();
    auto* l = new axp::Label(axp::Rect(), this);
    l->setText(title);
    // The alert's own text colour: white on the light alert of this platform could not be read.
    l->setTextColor(titleLabel()->textColor());
    l->setBackgroundColor(Qt::transparent);
    l->setFont(titleFont());
    l->setTextAlignment(axp::TextAlignment::Center);
    l->setNumberOfLines(0);
    l->setLineBreakMode(axp::LineBreakMode::WordWrap);
    titleLabelView_ = l;
}

void AxInformView::setSubTitleStr(const QString& subTitle) {
    if (subTitle.isEmpty()) return;
    delete subTitleLabelView_.data();
    auto* l = new axp::Label(axp::Rect(), this);
    l->setText(subTitle);
    l->setTextColor(messageLabel()->textColor());
    l->setBackgroundColor(Qt::transparent);
    l->setFont(subTitleFont());
    l->setTextAlignment(axp::TextAlignment::Right);
    subTitleLabelView_ = l;
}

void AxInformView::setContent(const QString& content) {
    if (!content.isEmpty()) setMessage(content);
}

void AxInformView::setCancelTitle(const QString& cancelTitle) {
    if (!cancelTitle.isEmpty()) addButtonWithTitle(cancelTitle);
}

void AxInformView::dealWithAttribute() {
    if (!titleLabelView_) return;
    const qreal t = axp::sizeOfText(titleLabelView_->text(), titleFont(), 270, axp::LineBreakMode::WordWrap, 70).height();
    setTitle(kRoom.repeated(int(t / (axp::Font::kSystemFontSize + 5)) + 1));
    titleLabelView_->setFrame(axp::Rect(8, 16, 270, t));
    if (subTitleLabelView_) {
        const qreal s =
            axp::sizeOfText(subTitleLabelView_->text(), subTitleFont(), 270, axp::LineBreakMode::WordWrap, 70).height();
        subTitleLabelView_->setFrame(axp::Rect(8, t + 24, 262, s));
    }
}

} // namespace ax
