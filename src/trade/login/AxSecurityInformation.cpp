#include "trade/login/AxSecurityInformation.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "config/AxSysConfig.h"

#include <QPointer>

namespace ax {

AX_REGISTER_FACTORY(AxSecurityInformationSettingPage, "createSecurityInformationSettingPage:",
                    &AxSecurityInformationSettingPage::createSecurityInformationSettingPage);

namespace {
const QString kShowKey = QStringLiteral("trade_login_show_security_info");

QPointer<AxSecurityInformationView>& shown()
{
    static QPointer<AxSecurityInformationView> view;
    return view;
}

void writeShow(bool on)
{
    AxConfigration::writeConfigWithKey(kShowKey, on ? QStringLiteral("true") : QStringLiteral("false"));
}
} // namespace

AxSecurityInformationView* AxSecurityInformationView::current() { return shown(); }

AxSecurityInformationView* AxSecurityInformationView::show(const QString& text)
{
    if (shown())
        return shown();
    auto* v = new AxSecurityInformationView(text);
    if (axp::Window* w = axp::Window::keyWindow()) {
        w->addSubview(v);
        w->bringSubviewToFront(v);
    }
    shown() = v;
    return v;
}

AxSecurityInformationView::AxSecurityInformationView(const QString& text)
    : axp::View(axp::Rect(25, 140, axp::Screen::main().width() - 50, 200)), text_(text)
{
    const qreal w = width(), h = height();
    const QColor grey = QColor::fromRgbF(0.89, 0.89, 0.89);
    setBackgroundColor(grey);
    setCornerRadius(10);
    auto* title = new axp::Label(axp::Rect(0, 0, w, 44), this);
    title->setText(QStringLiteral("安全信息"));
    title->setTextAlignment(axp::TextAlignment::Center);
    title->setBackgroundColor(Qt::transparent);
    auto* line = new axp::View(axp::Rect(0, h - 48, w, 1), this);
    line->setBackgroundColor(Qt::lightGray);
    auto* scroll = new axp::ScrollView(axp::Rect(1, 44, w - 2, h - 92), this);
    scroll->setBackgroundColor(grey);
    auto* message = new axp::Label(axp::Rect(), scroll);
    message->setFont(axp::Font::systemFont(14));
    message->setNumberOfLines(0);
    message->setLineBreakMode(axp::LineBreakMode::CharWrap);
    message->setBackgroundColor(Qt::transparent);
    message->setText(text);
    const axp::Size size = AxSysConfig::sizeForString(text, message->font(), w, axp::LineBreakMode::CharWrap);
    message->setFrame(axp::Rect(0, 0, size.width(), size.height()));
    scroll->setContentSize(size);
    box_ = new AxCheckBoxWidgets(axp::Rect(10, h - 48, 20, 47), true, this);
    box_->setTag(55);
    box_->setDeletegate(this);
    auto* toggle = new axp::Button(axp::ButtonType::Custom, axp::Rect(30, h - 48, 100, 47), this);
    toggle->setTitle(QStringLiteral("不再提示"));
    toggle->setTitleColor(Qt::black);
    toggle->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { box_->checkBoxClicked(); }, this);
    auto* closeBtn = new axp::Button(axp::ButtonType::System, axp::Rect(w - 105, h - 36, 100, 25), this);
    closeBtn->setTitle(QStringLiteral("关闭"));
    closeBtn->setCornerRadius(10);
    closeBtn->setBorderWidth(1);
    closeBtn->setBorderColor(Qt::gray);
    closeBtn->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { close(); }, this);
}

void AxSecurityInformationView::onCheckBoxClick(AxCheckBoxWidgets* box) { writeShow(!box->isChecked()); }

void AxSecurityInformationView::close()
{
    if (shown() == this)
        shown().clear();
    removeFromSuperview();
    deleteLater();
}

QObject* AxSecurityInformationSettingPage::createSecurityInformationSettingPage(const QVariant&)
{
    auto* page = new AxSecurityInformationSettingPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(QStringLiteral("安全信息设置"));
    return page;
}

AxSecurityInformationSettingPage::AxSecurityInformationSettingPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setBackgroundColor(QColor(0xef, 0xef, 0xf4));
    auto* row = new axp::View(axp::Rect(0, 20, frame.width(), 44), this);
    row->setBackgroundColor(Qt::white);
    auto* caption = new axp::Label(axp::Rect(15, 0, 180, 44), row);
    caption->setText(QStringLiteral("显示安全信息"));
    caption->setBackgroundColor(Qt::transparent);
    // The on/off control of the row: a check box that unticks on a second tap.
    switch_ = new AxCheckBoxWidgets(axp::Rect(200, 10, 94, 27), true, row);
    switch_->setDeletegate(this);
    componentWillDisplay();
}

void AxSecurityInformationSettingPage::componentWillDisplay()
{
    switch_->setIsChecked(AxConfigration::readConfigWithKey(kShowKey).toString() == QStringLiteral("true"));
}

void AxSecurityInformationSettingPage::onSwitchChange(bool on) { writeShow(on); }

void AxSecurityInformationSettingPage::onCheckBoxClick(AxCheckBoxWidgets* box) { onSwitchChange(box->isChecked()); }

} // namespace ax
