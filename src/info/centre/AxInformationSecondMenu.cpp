#include "info/centre/AxInformationSecondMenu.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace ax {

namespace {
double screenWidth() { return axp::Screen::main().width(); }

QColor stripColour()
{
    const QColor c = AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("info_header_menu_bg"), QStringLiteral("bg"));
    return c.isValid() ? c : uiColor("#2f3a4c");
}
} // namespace

AxInformationSecondMenuItem::AxInformationSecondMenuItem(const QString& name, int index, AxInformationSecondMenu* menu,
                                                         axp::View* superview)
    : axp::Button(axp::Rect(), superview), name_(name), index_(index), menu_(menu)
{
    setBackgroundColor(Qt::transparent);
    setTitle(name);
    setTitle(name, axp::ControlStateHighlighted);
    titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(12));
    setTitleColor(Qt::white);
    const axp::Image selected = AxConfigrationHelpers::getImgFile(QStringLiteral("news_title_selected_bgd"));
    if (!selected.isNull())
        setBackgroundImage(selected, axp::ControlStateSelected);
    QColor selectedText = AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("select_text_color"), QStringLiteral("fc"));
    setTitleColor(selectedText.isValid() ? selectedText : uiColor("#f24957"), axp::ControlStateSelected);
    addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { onItemPressed(); }, this);
}

void AxInformationSecondMenuItem::onItemPressed()
{
    if (!menu_)
        return;
    menu_->setItemSelected(index_);
    menu_->onItemPressed(index_);
}

AxInformationSecondMenu::AxInformationSecondMenu(axp::View* superview)
    : axp::View(axp::Rect(0, 0, screenWidth(), kHeight), superview)
{
    setBackgroundColor(stripColour());
    contentView_ = new axp::ScrollView(axp::Rect(0, 0, screenWidth(), kHeight), this);
    contentView_->setShowsHorizontalScrollIndicator(false);
    contentView_->setShowsVerticalScrollIndicator(false);
    contentView_->setBounces(false);
    contentView_->setPagingEnabled(true);
    contentView_->setBackgroundColor(Qt::transparent);
    contentView_->setDelegate(this);
    contentView_->setContentSize(countForNewSize());
}

axp::Size AxInformationSecondMenu::countForNewSize() const { return axp::Size(pageCount_ * screenWidth(), kHeight); }

void AxInformationSecondMenu::addMenuItem(const QString& caption, int index)
{
    const double W = screenWidth();
    const int n = int(menuItemArray_.size()) + 1;
    const int page = (n - 1) / kItemsPerPage, slot = (n - 1) % kItemsPerPage;
    pageCount_ = page + 1;
    axp::View* pageView = contentView_->viewWithTag(100 + page);
    if (!pageView) {
        pageView = new axp::View(axp::Rect(page * W, 0, width(), height()), contentView_);
        pageView->setTag(100 + page);
        pageView->setBackgroundColor(Qt::transparent);
    }
    auto* item = new AxInformationSecondMenuItem(caption, index, this, pageView);
    item->setFrame(axp::Rect(std::floor((slot % 4) * W / 4), (slot / 4) * 30 + 1, W / 4, 30));
    item->setSelected(index == selectedItemIndex_);
    menuItemArray_.append(item);
    contentView_->setContentSize(countForNewSize());
}

void AxInformationSecondMenu::removeAllMenuItems()
{
    for (int page = 0; page < pageCount_; ++page)
        if (axp::View* pageView = contentView_->viewWithTag(100 + page)) {
            pageView->removeFromSuperview();
            pageView->deleteLater();
        }
    menuItemArray_.clear();
    for (axp::ImageView* dot : imageArray_)
        if (dot)
            dot->setHidden(true);
    pageCount_ = 1;
    selectedItemIndex_ = -1;
    contentView_->setContentOffset(axp::Point(0, 0), false);
    contentView_->setContentSize(countForNewSize());
}

void AxInformationSecondMenu::setItemSelected(int index)
{
    if (index == selectedItemIndex_)
        return;
    if (selectedItemIndex_ >= 0 && selectedItemIndex_ < menuItemArray_.size() && menuItemArray_[selectedItemIndex_])
        menuItemArray_[selectedItemIndex_]->setSelected(false);
    selectedItemIndex_ = index;
    if (index >= 0 && index < menuItemArray_.size() && menuItemArray_[index])
        menuItemArray_[index]->setSelected(true);
}

void AxInformationSecondMenu::refreshPageDot()
{
    while (imageArray_.size() < pageCount_) {
        auto* dot = new axp::ImageView(axp::Image(), this);
        dot->setFrame(axp::Rect(0, 0, 6, 6));
        dot->setHidden(true);
        imageArray_.append(dot);
    }
    if (pageCount_ < 2)
        return;
    const double W = screenWidth();
    const int current = contentView_->width() > 0 ? int(contentView_->contentOffset().x() / contentView_->width()) : 0;
    const axp::Image red = AxConfigrationHelpers::getImgFile(QStringLiteral("RedPoint"));
    const axp::Image blue = AxConfigrationHelpers::getImgFile(QStringLiteral("BluePoint"));
    for (int i = 0; i < imageArray_.size(); ++i) {
        axp::ImageView* dot = imageArray_[i];
        if (!dot)
            continue;
        dot->setFrame(axp::Rect(i * 12 + (W - (pageCount_ * 12 - 6)) / 2, 62, 6, 6));
        dot->setImage(i == current ? red : blue);
        dot->setHidden(i >= pageCount_);
    }
}

void AxInformationSecondMenu::adjustForMenuSize(int lines)
{
    const double h = lines * 30 + 10;
    setFrame(axp::Rect(frame().topLeft(), axp::Size(width(), h)));
    contentView_->setFrame(axp::Rect(0, 0, contentView_->width(), h));
}

void AxInformationSecondMenu::onItemPressed(int index)
{
    if (menuDelegate_)
        menuDelegate_->onSecondMenuItemPressed(index);
}

} // namespace ax
