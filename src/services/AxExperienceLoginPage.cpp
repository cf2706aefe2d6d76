#include "services/AxExperienceLoginPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "info/centre/AxInfoRequest.h"
#include "info/requests/AxClubPackets.h"
#include "platform/Timer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "trade/login/AxLoginFormParts.h"
#include "services/AxClubActions.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/button/AxLinkWidgets.h"
#include "widgets/textfield/AxTextField.h"

namespace ax {

AX_REGISTER_FACTORY(AxExperienceLoginPage, "createPage:", &AxExperienceLoginPage::createPage);
extern const bool kAxExperienceLoginPageRegistered = true;

namespace {
AxExpUserInfoModels& club() { return AxTradeConfigration::sharedManager().expmodels(); }
QColor colour(const char* hex) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(hex)); }

axp::Label* rowLabel(const axp::Rect& r, const QString& text, axp::View* parent)
{
    auto* l = new axp::Label(r, parent);
    l->setText(text);
    l->setTextAlignment(axp::TextAlignment::Right);
    l->setFont(axp::Font::systemFont(16));
    l->setTextColor(Qt::black);
    l->setBackgroundColor(Qt::transparent);
    return l;
}

axp::TextField* field(const axp::Rect& r, const QString& placeholder, axp::View* parent)
{
    auto* f = new AxTextField(r, parent);
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    f->setFont(axp::Font::systemFont(16));
    f->setPlaceholder(placeholder);
    return f;
}

axp::Button* outlined(const axp::Rect& r, const QString& title, axp::View* parent)
{
    auto* b = new axp::Button(axp::ButtonType::Custom, r, parent);
    b->setTitle(title);
    b->setTitleColor(colour("#5C5C5C"));
    b->setBorderColor(colour("#5C5C5C"));
    b->setBorderWidth(1);
    b->setCornerRadius(4);
    b->setBackgroundColor(Qt::transparent);
    return b;
}
} // namespace

QObject* AxExperienceLoginPage::createPage(const QVariant&)
{
    auto* page = new AxExperienceLoginPage();
    page->setTitle(page->titleName());
    page->setNavigationStatus(2);
    page->setMenuStatus(2);
    page->setPageCacheType(1);
    return page;
}

AxExperienceLoginPage::AxExperienceLoginPage()
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44)),
      waitTimer_(std::make_unique<axp::Timer>()), applyActions_(new AxClubActionRunner(this))
{
    const qreal W = axp::Screen::main().width();
    const qreal H = axp::Screen::main().bounds().height();
    const qreal P = axp::Screen::main().pageSize().height();
    setBackgroundColor(Qt::white);
    rowLabel(axp::Rect(10, 10, 80, 28), QStringLiteral("体验卡号"), this);
    cardField_ = field(axp::Rect(100, 10, 198, 28), QStringLiteral("请输入体验卡号"), this);
    rowLabel(axp::Rect(10, 48, 80, 28), QStringLiteral("体验卡密码"), this);
    passwordField_ = field(axp::Rect(100, 48, 198, 28), QStringLiteral("请输入体验密码"), this);
    passwordField_->setSecureTextEntry(true);
    auto* codeBg = new axp::ImageView(axp::Rect(100, 86, 65, 28), this);
    codeBg->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_valcodebg")));
    codeLabel_ = new axp::Label(axp::Rect(100, 86, 65, 28), this);
    codeLabel_->setTextAlignment(axp::TextAlignment::Center);
    codeLabel_->setFont(axp::Font::systemFont(16));
    codeLabel_->setBackgroundColor(Qt::transparent);
    auto* link = new AxLinkWidgets(axp::Rect(180, 86, 118, 28), QStringLiteral("看不清楚,换一个"), 16, this);
    link->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { generateRandomValidateCode(); }, this);
    rowLabel(axp::Rect(10, 124, 80, 28), QStringLiteral("验证码"), this);
    codeField_ = field(axp::Rect(100, 124, 198, 28), QStringLiteral("请输入验证码"), this);
    // The card number, its password and the check code are digits: the digit keys, not the
    // stock-code keypad.
    for (axp::TextField* f : {cardField_, passwordField_, codeField_})
        static_cast<AxTextField*>(f)->setAxKeyboardType(AxKeyboardNumber);

    AxLoginFormParts::button(axp::Rect(165, 167, 140, 40), QStringLiteral("登录"), "#C80D17", this)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { tradeLoginPress(); }, this);
    AxLoginFormParts::button(axp::Rect(15, 167, 140, 40), QStringLiteral("重置"), "#5C5C5C", this)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetButtonPressed(); }, this);
    auto* hint = new axp::Label(axp::Rect(10, 217, W - 20, 16), this);
    hint->setText(QStringLiteral("没有体验卡号或尚未激活？"));
    hint->setFont(axp::Font::systemFont(12));
    hint->setBackgroundColor(Qt::transparent);
    outlined(axp::Rect(10, 238, W - 20, 40), QStringLiteral("申请体验卡"), this)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { btnApplicationClick(); }, this);
    outlined(axp::Rect(10, 288, W - 20, 40), QStringLiteral("激活体验卡"), this)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { btnActivateClick(); }, this);
    auto* about = new axp::Button(axp::ButtonType::Custom, axp::Rect(240, 338, 80, 20), this);
    about->setTitle(QStringLiteral("了解体验卡"));
    about->setTitleColor(Qt::blue);
    about->titleLabel()->setFont(axp::Font::systemFont(12));
    about->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { btnAboutExperienceClick(); }, this);
    auto* line = new axp::View(axp::Rect(0, H - 120, W, 1), this);
    line->setBackgroundColor(QColor(223, 223, 224));
    auto* trade = outlined(axp::Rect(15, H - 110, 290, 40), QStringLiteral("交易用户登录"), this);
    trade->setTitleColor(colour("#3A3A3A"));
    trade->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { changeToTradeLoginPressed(); }, this);

    overlay_ = new axp::View(axp::Rect(0, 0, W, P), this);
    overlay_->setBackgroundColor(colour("#00000080"));
    indicator_ = new axp::ActivityIndicatorView(axp::ActivityIndicatorViewStyle::White, overlay_);
    indicator_->setFrame(axp::Rect((W - 120) / 2, (P - 216 - 30) / 2, 30, 30));
    auto* wait = new axp::Label(axp::Rect((W - 120) / 2 + 30, (P - 216 - 30) / 2, 90, 30), overlay_);
    wait->setText(QStringLiteral("正在登录..."));
    wait->setTextColor(Qt::white);
    wait->setFont(axp::Font::systemFont(15));
    wait->setBackgroundColor(Qt::transparent);
    overlay_->setHidden(true);
    generateRandomValidateCode();
}

AxExperienceLoginPage::~AxExperienceLoginPage() { AxNetworkController::removeNetworkListener(this); }

bool AxExperienceLoginPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxExperienceLoginPage>(sel) || AxViewPage::respondsTo(sel);
}

void AxExperienceLoginPage::generateRandomValidateCode()
{
    codeLabel_->setText(AxLoginFormParts::drawValidateCode().toLower());
}

void AxExperienceLoginPage::removeTextFieldFocus()
{
    for (axp::TextField* f : {cardField_, passwordField_, codeField_})
        f->resignFirstResponder();
}

bool AxExperienceLoginPage::validateInputFiledStatus()
{
    const char* failure = nullptr;
    if (cardField_->text().isEmpty())
        failure = "请输入体验卡账号";
    else if (passwordField_->text().isEmpty())
        failure = "请输入体验卡密码";
    else if (codeField_->text().isEmpty())
        failure = "请输入验证码";
    const bool wrongCode = !failure && codeField_->text() != codeLabel_->text();
    if (wrongCode)
        failure = "验证码错误";
    if (failure)
        AxConfigrationHelpers::MessageBox(QString::fromUtf8(failure), QStringLiteral("提示"));
    // A wrong check code is not kept: a new code is drawn and typed afresh.
    if (wrongCode) {
        codeField_->setText(QString());
        generateRandomValidateCode();
    }
    return !failure;
}

void AxExperienceLoginPage::tradeLoginPress()
{
    // One login at a time: the overlay covers the form while one waits.
    if (waiting_)
        return;
    removeTextFieldFocus();
    if (!validateInputFiledStatus())
        return;
    waiting_ = true;
    overlay_->setHidden(false);
    bringSubviewToFront(overlay_);
    indicator_->startAnimating();
    sendExperienceCustomerLogin();
    // The wait ends by itself; the request is not cancelled, a later answer is shown.
    waitTimer_->start(kWaitMs, false, [this] { loginBack(); }, this);
}

void AxExperienceLoginPage::sendExperienceCustomerLogin()
{
    sentCard_ = cardField_->text();
    sentPassword_ = passwordField_->text();
    auto p = std::make_shared<AxInfoUserVerifyPacket>();
    p->setExperienceNo(sentCard_);
    p->setExperiencePwd(sentPassword_);
    if (!answers_.declared(kSender))
        answers_.declare(kSender, [] { return AxFormKey(); });
    axSendInfoRequest(p, this, kSender, answers_);
}

void AxExperienceLoginPage::loginBack()
{
    waiting_ = false;
    waitTimer_->invalidate();
    indicator_->stopAnimating();
    overlay_->setHidden(true);
}

bool AxExperienceLoginPage::onNetResponse(AxNetEvent& event)
{
    // The answer of the login sent last (a card typed since goes with its own login).
    if (!answers_.take(event))
        return false;
    loginBack();
    const AxTradeAnswerVerdict j = AxTradeAnswer::judge(event);
    if (!j.success || !event.getMessageBody()) {
        AxConfigrationHelpers::MessageBox(j.errorInfo, QStringLiteral("提示"));
        return false;
    }
    AxExpUserInfoModels& c = club();
    // The card is kept for the run so that the information pages can verify again.
    c.experienceAccount = sentCard_;
    c.experiencePwd = sentPassword_;
    AxTablePacket answer(AxFromStream{}, *event.getMessageBody());
    if (!c.applyVerifyAnswer(answer, true)) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("服务器返回的数据错误"), QStringLiteral("提示"));
        return false;
    }
    if (!c.experienceParamsArray.isEmpty()) {
        c.post(c.experienceFromPageIdentify);
        return true;
    }
    const QString name = QStringLiteral("infoscrollpage");
    if (QObject* page = AxComponentFactory::createAndRegComponent(name, QVariant(), name)) {
        AxViewController::sharedManager().addPageToTop(page);
        AxViewController::sharedManager().reloadMenuAtSelected(944);
    }
    return true;
}

void AxExperienceLoginPage::resetButtonPressed()
{
    for (axp::TextField* f : {passwordField_, cardField_, codeField_})
        f->setText(QString());
    removeTextFieldFocus();
}

void AxExperienceLoginPage::openPage(const QString& name, const QVariantMap& params)
{
    if (QObject* page = AxComponentFactory::createAndRegComponent(name, params.isEmpty() ? QVariant() : QVariant(params), name))
        AxViewController::sharedManager().addPageToTop(page);
}

void AxExperienceLoginPage::btnApplicationClick() { applyActions_->applyForTrialCard(); }

void AxExperienceLoginPage::btnActivateClick() { openPage(QStringLiteral("experienceActivePage")); }

void AxExperienceLoginPage::btnAboutExperienceClick() { openPage(QStringLiteral("qelvgoldexperiencecarddetailpage")); }

void AxExperienceLoginPage::changeToTradeLoginPressed()
{
    const QVariant v = AxConfigration::readConfigWithKey(QStringLiteral("experience_customer"));
    if (!v.isValid() || v.isNull() || v.toString() == QLatin1String("experience_customer"))
        AxConfigration::writeConfigWithKey(QStringLiteral("experience_customer"), QStringLiteral("trade_customer"));
    club().isFromTradeMenu = false;
    AxTradeConfigration::sharedManager().loginToHomePage();
}

} // namespace ax
