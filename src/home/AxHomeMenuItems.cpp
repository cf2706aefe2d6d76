#include "home/AxHomeMenuItems.h"

#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Text.h"

#include <QHash>

namespace ax {

QString desktopImageInteral(const QString& itemId)
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("1-7"), QStringLiteral("home_mystock")},       {QStringLiteral("1-21"), QStringLiteral("home_trade")},
        {QStringLiteral("1-18"), QStringLiteral("home_info")},         {QStringLiteral("1-8"), QStringLiteral("home_stockindex")},
        {QStringLiteral("1-9"), QStringLiteral("home_sort")},          {QStringLiteral("1-27"), QStringLiteral("home_delisting")},
        {QStringLiteral("1-10"), QStringLiteral("home_blockstock")},   {QStringLiteral("1-13"), QStringLiteral("home_qihuo")},
        {QStringLiteral("1-14"), QStringLiteral("home_hk")},           {QStringLiteral("1-15"), QStringLiteral("home_waipan")},
        {QStringLiteral("1-24"), QStringLiteral("home_meiricaopan")},  {QStringLiteral("1-17"), QStringLiteral("home_fund")},
        {QStringLiteral("1-16"), QStringLiteral("home_waihui")},       {QStringLiteral("1-32"), QStringLiteral("home_quanqiuzs")},
        {QStringLiteral("1-22"), QStringLiteral("home_Messagecenter")}, {QStringLiteral("1-23"), QStringLiteral("home_dde")},
        {QStringLiteral("1-28"), QStringLiteral("home_data")},         {QStringLiteral("1-60"), QStringLiteral("home_kaihu")},
        {QStringLiteral("1-25"), QStringLiteral("home_news")},         {QStringLiteral("1-19"), QStringLiteral("home_help")},
        {QStringLiteral("1-20"), QStringLiteral("home_setting")},      {QStringLiteral("1-48"), QStringLiteral("home_rank_gz")},
        {QStringLiteral("1-91"), QStringLiteral("home_about")},        {QStringLiteral("1-52"), QStringLiteral("home_info")},
        {QStringLiteral("1-36"), QStringLiteral("home_hugangtong")},   {QStringLiteral("1-37"), QStringLiteral("home_sort")},
        {QStringLiteral("1-62"), QStringLiteral("home_wangting")},
    };
    return table.value(itemId);
}

QString desktopItemImage(AxDesktopItem& item)
{
    if (item.itemImg.isEmpty()) {
        const QString builtIn = desktopImageInteral(item.itemId);
        if (!builtIn.isEmpty()) item.itemImg = builtIn;
    }
    return item.itemImg;
}

AxMenuItemView::AxMenuItemView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    button_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(20, 0, 56, frame.height()), this);
    button_->setBackgroundColor(Qt::transparent);
    picture_ = new axp::ImageView(axp::Rect(10, 3, 56, 56), button_);
    picture_->setUserInteractionEnabled(false);
    title_ = new axp::Label(axp::Rect(), this);
    title_->setUserInteractionEnabled(false);
    button_->addTarget(axp::ControlEventTouchDown, [this](axp::Control*) { touchDown(); }, this);
    button_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { touchIn(); }, this);
    button_->addTarget(axp::ControlEventTouchUpOutside | axp::ControlEventTouchCancel,
                       [this](axp::Control*) { touchCancel(); }, this);
    titleColor_ = uiColor("#3a3a3a");
}

void AxMenuItemView::setDelegate(AxMenuItemViewDelegate* delegate, QObject* owner)
{
    delegate_ = delegate;
    delegateOwner_ = owner;
}

void AxMenuItemView::setMenuItemContent(const AxMainMenuItem& item)
{
    menuItem_ = item;
    title_->setText(item.title);
    title_->setAdjustsFontSizeToFitWidth(true);
    title_->setBackgroundColor(Qt::transparent);
    title_->setFont(axp::Font::boldSystemFont(12));
    title_->setMinimumFontSize(10);
    title_->setTextAlignment(axp::TextAlignment::Center);
    picture_->setImage(AxConfigrationHelpers::getImgFile(item.imageName));
}

void AxMenuItemView::setMenuItemFrame(const axp::Rect& frame)
{
    isJGG_ = true;
    button_->setFrame(axp::Rect(10, 0, frame.width() - 20, frame.height()));
    const axp::Size pic = picture_->image().size();
    picture_->setFrame(axp::Rect((button_->width() - pic.width()) / 2, 10, pic.width(), pic.height()));
    title_->setFrame(axp::Rect(10, pic.height() + 15, button_->width(), 20));
    title_->setFont(AxConfigrationHelpers::systemFontOfSize(12));
    title_->setTextAlignment(axp::TextAlignment::Center);
    title_->setTextColor(uiColor("#333333"));
}

void AxMenuItemView::clearNormalPicture()
{
    if (isJGG_) button_->setBackgroundImage(axp::Image(), axp::ControlStateNormal);
    else button_->setImage(axp::Image(), axp::ControlStateNormal);
}

void AxMenuItemView::touchIn()
{
    clearNormalPicture();
    if (menuItem_.itemId == QLatin1String("1-7")) AxViewController::sharedManager().reloadMenuAtSelected(18);
    title_->setTextColor(titleColor_);
    button_->setSelected(!button_->isSelected());
    if (delegate_ && delegateOwner_) delegate_->touchInName(menuItem_.itemId, menuItem_.title);
}

void AxMenuItemView::touchCancel()
{
    clearNormalPicture();
    title_->setTextColor(titleColor_);
}

void AxMenuItemView::showMenuItemBtnBackgroundImage()
{
    button_->setSelected(true);
    button_->setBackgroundImage(AxConfigrationHelpers::getImgFile(highlightImageName_), axp::ControlStateSelected);
}

} // namespace ax
