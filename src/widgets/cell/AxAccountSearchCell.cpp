#include "widgets/cell/AxAccountSearchCell.h"
#include "config/AxConfigrationHelpers.h"

namespace ax {

AxAccountSearchCell::AxAccountSearchCell(axp::TableViewCellStyle style, const QString& reuseIdentifier)
    : axp::TableViewCell(style, reuseIdentifier) {
    setBackgroundColor(Qt::transparent);
    selectedFlag_ = new axp::ImageView(axp::Rect(0, 0, 15, 15), contentView());
    selectedFlag_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("ax_btn_overlap_selected")));
    selectedFlag_->setHidden(true);
    accountLabel_ = new axp::Label(axp::Rect(60, 0, 120, 35), contentView());
    accountLabel_->setBackgroundColor(Qt::transparent);
    accountLabel_->setLineBreakMode(axp::LineBreakMode::TruncateMiddle);
    accountLabel_->setFont(axp::Font::systemFont(14));
    accountLabel_->setHighlightedTextColor(Qt::white);
    deleteBtn_ = new axp::Button(axp::Rect(width() - 55, 0, 55, 35), contentView());
    deleteBtn_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("wvqe_BaseTextFieldClear")));
}

void AxAccountSearchCell::setFrame(const axp::Rect& frame) {
    axp::TableViewCell::setFrame(frame);
    const qreal w = frame.width();
    selectedFlag_->setFrame(axp::Rect(25, 10, 15, 15));
    deleteBtn_->setFrame(axp::Rect(w - 55, 0, 55, 35));
    if (isShowSelectedFlag_) {
        accountLabel_->setFrame(axp::Rect(60, 0, 120, 35));
        accountLabel_->setFont(axp::Font::systemFont(14));
    } else {
        accountLabel_->setFrame(axp::Rect(10, 0, w - 20, 35));
        accountLabel_->setFont(axp::Font::systemFont(12));
    }
}

} // namespace ax
