#include "services/AxExperienceActivePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "info/centre/AxInfoRequest.h"
#include "info/requests/AxClubPackets.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "services/AxClubActions.h"
#include "services/AxClubForm.h"
#include "trade/login/AxLoginFormParts.h"
#include "widgets/pickers/AxPickerView.h"


namespace ax {

AX_REGISTER_FACTORY(AxExperienceActivePage, "createPage:", &AxExperienceActivePage::createPage);
extern const bool kAxExperienceActivePageRegistered = true;

namespace {
const QStringList& genders()
{
    static const QStringList g{QStringLiteral("男"), QStringLiteral("女")};
    return g;
}
constexpr int kGenderTag = 5022;
} // namespace

QObject* AxExperienceActivePage::createPage(const QVariant&)
{
    auto* page = new AxExperienceActivePage();
    page->setTitle(QStringLiteral("体验卡激活"));
    page->setNavigationStatus(2);
    page->setMenuStatus(2);
    page->setPageCacheType(1);
    return page;
}

AxExperienceActivePage::AxExperienceActivePage()
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44))
{
    const qreal W = width();
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")));
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, W, height()), this);
    auto row = [this](qreal y, const char* label) { AxClubForm::hint(axp::Rect(12, y, 68, 30), QString::fromUtf8(label), 16, scroll_); };
    row(15, "体验卡");
    card_ = AxClubForm::field(axp::Rect(88, 15, 218, 30), this, scroll_);
    card_->setPlaceholder(QStringLiteral("请输入体验卡号"));
    row(55, "密码");
    password_ = AxClubForm::field(axp::Rect(88, 55, 218, 30), this, scroll_);
    password_->setSecureTextEntry(true);
    password_->setPlaceholder(QStringLiteral("请输入体验卡密码"));
    AxClubForm::separator(95, scroll_);
    // No package is chosen here (the card names its own): no heading over nothing.
    row(125, "姓名");
    name_ = AxClubForm::field(axp::Rect(88, 125, 218, 30), this, scroll_, false);
    row(165, "性别");
    gender_ = AxClubForm::choiceField(axp::Rect(88, 165, 218, 30), kGenderTag, scroll_, [this] { showSexPickerView(); }, this);
    row(205, "手机号码");
    phone_ = AxClubForm::field(axp::Rect(88, 205, 218, 30), this, scroll_);
    phone_->setPlaceholder(QStringLiteral("请输入手机号码"));
    row(245, "验证码");
    code_ = AxClubForm::field(axp::Rect(88, 245, 133, 30), this, scroll_);
    code_->setPlaceholder(QStringLiteral("短信验证码"));
    auto* sms = AxClubForm::redOutlined(axp::Rect(221, 245, 85, 30), QStringLiteral("获取验证码"), scroll_);
    sms->setBackgroundColor(Qt::transparent);
    sms->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { sendValidateButtonPressed(); }, this);
    // The button activates the card; the login is the next page's.
    AxLoginFormParts::button(axp::Rect(165, 300, 140, 40), QStringLiteral("激活"), "#C80D17", scroll_)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { loginButtonPressed(); }, this);
    AxLoginFormParts::button(axp::Rect(15, 300, 140, 40), QStringLiteral("重置"), "#5C5C5C", scroll_)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetButtonPressed(); }, this);
    scroll_->setContentSize(axp::Size(W, 350));
}

AxExperienceActivePage::~AxExperienceActivePage() { AxNetworkController::removeNetworkListener(this); }

bool AxExperienceActivePage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxExperienceActivePage>(sel) || AxViewPage::respondsTo(sel);
}

void AxExperienceActivePage::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

void AxExperienceActivePage::removeTextFieldFocus()
{
    for (axp::TextField* f : {card_, password_, code_, name_, phone_})
        f->resignFirstResponder();
}

void AxExperienceActivePage::showSexPickerView()
{
    removeTextFieldFocus();
    const int row = AxConfigrationHelpers::selectPickViewIndex(genders(), gender_->text());
    AxLoginFormParts::showPicker(kGenderTag, genders(), row, QStringLiteral("性别"), this);
}

bool AxExperienceActivePage::textFieldShouldReturn(axp::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

void AxExperienceActivePage::OnMultiSheetDidDone(axp::View* contentView)
{
    auto* picker = dynamic_cast<axp::PickerView*>(contentView);
    if (!picker || picker->tag() != kGenderTag)
        return;
    const int row = picker->selectedRowInComponent(0);
    if (row >= 0 && row < genders().size() && gender_->text() != genders()[row])
        gender_->setText(genders()[row]);
}

void AxExperienceActivePage::sendValidateButtonPressed() { AxClubForm::sendCheckCode(phone_->text(), this, answers_); }

int AxExperienceActivePage::validateInputFiledStatus() const
{
    if (card_->text().isEmpty())
        return -1;
    if (password_->text().isEmpty())
        return -2;
    if (code_->text().isEmpty())
        return -3;
    return 0;
}

QString AxExperienceActivePage::geterrorInfo(int code)
{
    switch (code) {
    case -1: return QStringLiteral("请输入体验卡!");
    case -2: return QStringLiteral("请输入密码!");
    case -3: return QStringLiteral("请输入验证码!");
    default: return QString();
    }
}

void AxExperienceActivePage::loginButtonPressed()
{
    removeTextFieldFocus();
    if (const int status = validateInputFiledStatus()) {
        AxConfigrationHelpers::MessageBox(geterrorInfo(status));
        return;
    }
    // A question the customer can decline.
    confirm_ = new axp::AlertView(QStringLiteral("交易提示"), QStringLiteral("确定提交"), this, QString(),
                                  {QStringLiteral("确定"), QStringLiteral("取消")});
    confirm_->setTag(101);
    confirm_->show();
}

void AxExperienceActivePage::sendRequest_()
{
    // The password is checked on the form only: the activation has no column for it.
    auto p = std::make_shared<AxInfoTrialActivePacket>();
    p->setType(QStringLiteral("0"));
    p->setClientName(name_->text());
    p->setAuthCheckCode(code_->text());
    p->setTrialCode(card_->text());
    p->setMobileTel(phone_->text());
    p->setGender(gender_->text());
    if (!answers_.declared(kSender))
        answers_.declare(kSender, [] { return AxFormKey(); });
    axSendInfoRequest(p, this, kSender, answers_);
}

void AxExperienceActivePage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (alert == confirm_ && index == 0)
        sendRequest_();
    else if (alert == done_ && index == 0)
        AxClubActionRunner::openPage(QStringLiteral("experienceloginpage"));
}

bool AxExperienceActivePage::onNetResponse(AxNetEvent& event)
{
    // Only the latest ask's outcome.
    if (bool handled = false; !AxClubForm::taken(answers_, event, handled))
        return handled;
    const int sender = event.getSenderId();
    if (sender == AxClubForm::kCheckCodeSender) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("验证码已发送"));
        return true;
    }
    for (axp::TextField* f : {card_, password_, name_, phone_, code_})
        f->setText(QString());
    done_ = new axp::AlertView(QStringLiteral("温馨提示"), QStringLiteral("体验卡激活成功，点击确定进入登录界面"), this, QString(),
                               {QStringLiteral("确定"), QStringLiteral("取消")});
    done_->setTag(kSender);
    done_->show();
    return true;
}

void AxExperienceActivePage::resetButtonPressed()
{
    for (axp::TextField* f : {card_, password_, name_, gender_, phone_, code_})
        f->setText(QString());
}

} // namespace ax
