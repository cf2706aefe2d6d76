#include "widgets/cell/AxMoreCell.h"
#include "platform/ui/Screen.h"

namespace ax {

AxMoreCell::AxMoreCell(axp::TableViewCellStyle style, const QString& reuseIdentifier)
    : axp::TableViewCell(style, reuseIdentifier) {
    setFrame(axp::Rect(0, 0, axp::Screen::main().pageSize().width(), 30));
    contentView()->setBackgroundColor(Qt::transparent);
    auto* more = new axp::Label(axp::Rect(130, 0, 60, 30), this);
    more->setTextAlignment(axp::TextAlignment::Center);
    more->setText(QStringLiteral("更多"));
    more->setFont(axp::Font::boldSystemFont(15));
    more->setTextColor(Qt::gray);
    more->setBackgroundColor(Qt::transparent);
    moreLoad_ = new axp::ActivityIndicatorView(axp::ActivityIndicatorViewStyle::Gray, this);
    moreLoad_->setFrame(axp::Rect(280, 5, 20, 20));
    moreLoad_->setTag(kSpinnerTag);
}

} // namespace ax
