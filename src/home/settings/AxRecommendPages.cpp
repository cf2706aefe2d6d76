#include "home/settings/AxRecommendPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/packets/AxManagementPackets.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace ax {

AX_REGISTER_FACTORY(AxRecommendToFriendPage, "createPage:", &AxRecommendToFriendPage::createPage);
AX_REGISTER_FACTORY(AxSecurityAssistantPage, "createSecurityAssistantPage:", &AxSecurityAssistantPage::createSecurityAssistantPage);
AX_REGISTER_FACTORY(AxSecurityAssistantPage, "createIdenUpdate:", &AxSecurityAssistantPage::createIdenUpdate);
extern const bool kAxRecommendPagesRegistered = true;

namespace {

void alert(const QString& title, const QString& message)
{
    auto* a = new axp::AlertView(title, message, nullptr, QStringLiteral("确定"));
    a->show();
}
} // namespace

QObject* AxRecommendToFriendPage::createPage(const QVariant&)
{
    auto* page = new AxRecommendToFriendPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(QStringLiteral("推荐好友"));
    return page;
}

AxRecommendToFriendPage::AxRecommendToFriendPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownWithSearch);
    setMenuStatus(2);
    setBackgroundColor(uiColor("#f3f3f4"));
    const qreal W = axp::Screen::main().bounds().width();
    auto* l = new axp::Label(axp::Rect(10, 10, W - 15, 30), this);
    l->setText(QStringLiteral("输入推荐好友手机"));
    l->setBackgroundColor(Qt::transparent);
    mobile_ = new axp::TextField(axp::Rect(10, 45, 120, 30), this);
    mobile_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    mobile_->setKeyboardType(4); // number pad
    auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(10, 80, 80, 30), this);
    b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_bg")), axp::ControlStateNormal);
    b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_bg_high")), axp::ControlStateHighlighted);
    b->setBackgroundColor(uiColor("#c23640"));
    b->setTitle(QStringLiteral("推荐"), axp::ControlStateNormal);
    b->setTitleColor(Qt::white, axp::ControlStateNormal);
    b->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { recommend(); }, this);
}

bool AxRecommendToFriendPage::recommend()
{
    if (mobile_->text().size() != 11) {
        alert(QStringLiteral("提示"), QStringLiteral("手机号码错误，请检查输入"));
        return false;
    }
    // The recommendation goes under the user's own registered number: without one the
    // server could only refuse it, so the user hears what is missing instead.
    const QString own = AxConfigration::readConfigWithKey(QStringLiteral("user_telephone")).toString();
    if (own.size() != 11) {
        alert(QStringLiteral("提示"), QStringLiteral("您尚未登记本人手机号码，请先完成手机号码注册后再推荐好友"));
        return false;
    }
    auto packet = std::make_shared<AxCustomerRecommendPacket>();
    packet->setActionIn(1);
    packet->setMobileTel(mobile_->text());
    packet->setMobileTel2(own);
    AxNetEvent event(packet);
    AxNetworkController::sendRequest(event, this);
    return true;
}

bool AxRecommendToFriendPage::onNetResponse(AxNetEvent& event)
{
    // A failure (time-out included) is judged by the event first, then the answer.
    bool failed = event.getReturnCode() != 0 || event.getErrorNO() != 0;
    QString error = failed ? event.getErrorInfo() : QString();
    if (!failed && event.getMessageBody()) {
        auto answer = AxCustomerRecommendPacket::initWithStream(*event.getMessageBody());
        if (answer->getIntValue(QStringLiteral("error_no")) != 0) {
            failed = true;
            error = answer->getStringValue(QStringLiteral("error_info")).value_or(QString());
        }
    }
    if (failed) alert(QStringLiteral("失败提示"), error);
    else alert(QStringLiteral("提示"), QStringLiteral("成功推荐好友%1").arg(mobile_->text()));
    return true;
}

// --- security assistant ----------------------------------------------------------------

QObject* AxSecurityAssistantPage::createSecurityAssistantPage(const QVariant&)
{
    auto* page = new AxSecurityAssistantPage(axp::Rect());
    page->setTitle(QStringLiteral("安全助手"));
    return page;
}

QObject* AxSecurityAssistantPage::createIdenUpdate(const QVariant&)
{
    auto* page = new AxSecurityAssistantPage(axp::Rect(), true);
    page->setTitle(QStringLiteral("特征码升级"));
    return page;
}

AxSecurityAssistantPage::AxSecurityAssistantPage(const axp::Rect& frame, bool signatureUpdate)
    : AxViewPage(frame), update_(signatureUpdate)
{
    setMenuStatus(2);
    setBackgroundColor(QColor(0xef, 0xef, 0xf4));
    rows_ = new axp::View(axp::Rect(), this);
    const QStringList texts = rowTexts();
    for (int i = 0; i < texts.size(); ++i) {
        auto* row = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 20 + 64 * i, 320, 44), rows_);
        row->setBackgroundColor(Qt::white);
        row->setContentHorizontalAlignment(axp::ContentHorizontalAlignment::Left);
        row->setTitle(texts[i], axp::ControlStateNormal);
        row->setTitleColor(Qt::black, axp::ControlStateNormal);
        if (!update_ && i == 1) row->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { openSignatureUpdate(); }, this);
        if (!update_ && i == 0) {
            // The real-time protection switch: off on every new page, its state not kept.
            protectSwitch_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(205, 9, 79, 27), row);
            protectSwitch_->setCornerRadius(13);
            protectSwitch_->setTitleColor(Qt::white, axp::ControlStateNormal);
            protectSwitch_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) {
                showProtectSwitch(!protectSwitch_->isSelected());
                OnSwitchValueChanged();
            }, this);
            showProtectSwitch(false);
        }
    }
}

void AxSecurityAssistantPage::showProtectSwitch(bool on)
{
    protectSwitch_->setSelected(on);
    protectSwitch_->setTitle(on ? QStringLiteral("开") : QStringLiteral("关"), axp::ControlStateNormal);
    protectSwitch_->setBackgroundColor(on ? uiColor("#4cd964") : uiColor("#c8c8c8"));
}

void AxSecurityAssistantPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (rows_) rows_->setFrame(axp::Rect(axp::Point(0, 0), frame.size()));
}

QStringList AxSecurityAssistantPage::rowTexts() const
{
    return update_ ? QStringList{QStringLiteral("正在检测病毒库版本,请稍候..."), QStringLiteral("升级")}
                   : QStringList{QStringLiteral("实时保护"), QStringLiteral("特征码升级")};
}

void AxSecurityAssistantPage::openSignatureUpdate()
{
    if (QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("identUpdate"), QVariant(), QStringLiteral("identUpdate")))
        AxViewController::sharedManager().addPageToTop(page);
}

} // namespace ax
