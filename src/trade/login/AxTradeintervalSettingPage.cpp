#include "trade/login/AxTradeintervalSettingPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxShellServices.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeintervalSettingPage, "createTradeintervalSettingPage:",
                    &AxTradeintervalSettingPage::createTradeintervalSettingPage);

QObject* AxTradeintervalSettingPage::createTradeintervalSettingPage(const QVariant&)
{
    auto* page = new AxTradeintervalSettingPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(QStringLiteral("交易账号锁定时间设置"));
    return page;
}

AxTradeintervalSettingPage::AxTradeintervalSettingPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setBackgroundColor(QColor(0xef, 0xef, 0xf4));
    auto* row = new axp::View(axp::Rect(0, 20, frame.width(), 44), this);
    row->setBackgroundColor(Qt::white);
    auto* caption = new axp::Label(axp::Rect(0, 0, 150, 44), row);
    caption->setText(QStringLiteral("锁定时间（秒）"));
    caption->setTextAlignment(axp::TextAlignment::Center);
    caption->setBackgroundColor(Qt::transparent);
    field_ = new axp::TextField(axp::Rect(150, 5, 80, 35), row);
    field_->setFont(axp::Font::systemFont(14));
    field_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    field_->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    field_->setClearsOnBeginEditing(true);
    // Whole seconds, typed on the number pad.
    field_->setNumberInput(0);
    field_->setPlaceholder(AxConfigration::readConfigWithKey(QStringLiteral("trade_timeinterval")).toString());
    auto* ok = new axp::Button(axp::ButtonType::System, axp::Rect(240, 5, 60, 35), row);
    ok->setTitle(QStringLiteral("确定"));
    ok->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmAction(); }, this);
    // The lock counts only the time away from the app (in the background or the screen
    // locked), not the time it stands open unused: the customer reads it here.
    auto* help = new axp::Label(axp::Rect(15, 72, frame.width() - 30, 60), this);
    help->setText(helpText());
    help->setFont(axp::Font::systemFont(13));
    help->setTextColor(QColor(0x66, 0x66, 0x66));
    help->setNumberOfLines(0);
    help->setBackgroundColor(Qt::transparent);
}

QString AxTradeintervalSettingPage::helpText()
{
    return QStringLiteral("离开应用（切到后台或锁屏）的时间超过锁定时间后，回到应用时需重新登录交易账号；应用在前台时不计时。");
}

void AxTradeintervalSettingPage::confirmAction()
{
    field_->setPlaceholder(AxConfigration::readConfigWithKey(QStringLiteral("trade_timeinterval")).toString());
    if (!AxTradeConfigration::confirmTradeTimeInterval(field_->text())) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请输入有效数字(1s~86400s)"));
        return;
    }
    auto* alert = new axp::AlertView(QStringLiteral("提示"), QStringLiteral("修改成功！"), this, QStringLiteral("确定"));
    alert->setTag(100);
    alert->show();
}

void AxTradeintervalSettingPage::alertViewDidDismissWithButtonIndex(axp::AlertView* alert, int index)
{
    if (alert->tag() == 100 && index == 0)
        AxTradeConfigration::sharedManager().navigator().back();
}

} // namespace ax
