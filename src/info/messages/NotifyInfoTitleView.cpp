#include "info/messages/NotifyInfoTitleView.h"

#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

#include <QMetaObject>

namespace ax {

NotifyInfoTitleView::NotifyInfoTitleView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::transparent);
    titleLabel_ = new axp::Label(axp::Rect(), this);
    titleLabel_->setTextAlignment(axp::TextAlignment::Center);
    titleLabel_->setFont(axp::Font::systemFont(20));
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    titleLabel_->setBaselineAdjustment(axp::BaselineAdjustment::AlignCenters);
    titleLabel_->setTextColor(Qt::white);
    titleLabel_->setBackgroundColor(Qt::transparent);
    button_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(), this);
    button_->setObjectName(QStringLiteral("notifyInfoTitleButton"));
    button_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { onButtonReadNewInfoTouched(); }, this);
    setCurrentNew(false);
    layoutSubviews();
}

void NotifyInfoTitleView::layoutSubviews()
{
    const qreal w = width();
    titleLabel_->setFrame(axp::Rect(35, 8, w - 80, 28));
    button_->setFrame(axp::Rect(w - 40, 2, 40, 40));
}

void NotifyInfoTitleView::setCurrentNew(bool isNew)
{
    currentNew_ = isNew;
    const QString name = isNew ? QStringLiteral("home_title_quanbuxinxi") : QStringLiteral("home_title_xinxi");
    button_->setImage(AxConfigrationHelpers::getImgFile(name), axp::ControlStateNormal);
    button_->setImage(AxConfigrationHelpers::getImgFile(name + QStringLiteral("_highlighted")), axp::ControlStateSelected);
}

void NotifyInfoTitleView::onButtonReadNewInfoTouched()
{
    // The page on screen switches its list (the message centre; any page that can).
    if (QObject* page = AxViewController::sharedManager().presentedPage())
        QMetaObject::invokeMethod(page, "onChangeShowNew", Qt::DirectConnection);
}

} // namespace ax
