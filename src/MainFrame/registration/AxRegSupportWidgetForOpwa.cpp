#include "MainFrame/registration/AxRegSupportWidgetForOpwa.h"

#include "MainFrame/registration/AxOPWARegPackets.h"
#include "MainFrame/registration/AxRegLayout.h"
#include "MainFrame/registration/AxRegPassword.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Screen.h"

namespace ax {

AxRegSupportWidgetForOpwa::AxRegSupportWidgetForOpwa() : axp::View(axp::Rect())
{
    setBackgroundColor(Qt::transparent);
    segmentFocusIndex_ = 0;
    bShowRecommend_ = configText("reg_recommend") == QLatin1String("true");
    reloadView();
    // Every request of system 14 carries the phone number and most the password: they
    // travel over the trade link only, which comes up while the user types (as the trade
    // login page brings it up when it is shown).
    if (!AxNetworkController::isSSLNetWorkAvailableLocal())
        AxNetworkController::connectSSL();
}

AxRegSupportWidgetForOpwa::~AxRegSupportWidgetForOpwa() { clearEvent(); }

qreal AxRegSupportWidgetForOpwa::screenWidth() const { return axp::Screen::main().width(); }

axp::Label* AxRegSupportWidgetForOpwa::caption(axp::Label*& slot, const QString& text, qreal y)
{
    if (!slot) {
        slot = new axp::Label(axp::Rect(), this);
        reglayout::styleCaption(slot);
    }
    slot->setText(text);
    slot->setFrame(axp::Rect(10, y, screenWidth() - 20, 31));
    slot->setHidden(false);
    return slot;
}

regui::AxTextField* AxRegSupportWidgetForOpwa::field(regui::AxTextField*& slot, const QString& placeholder, qreal y)
{
    if (!slot) {
        slot = new regui::AxTextField(axp::Rect(), this);
        slot->setFont(AxConfigrationHelpers::systemFontOfSize(16));
        slot->setTextColor(Qt::black);
        slot->setDelegate(this);
    }
    slot->setPlaceholder(placeholder);
    slot->setText(QString());
    slot->setFrame(axp::Rect(10, y, screenWidth() - 20, 31));
    slot->setHidden(false);
    return slot;
}

axp::Button* AxRegSupportWidgetForOpwa::button(axp::Button*& slot, const QString& title, qreal y,
                                               void (AxRegSupportWidgetForOpwa::*action)())
{
    if (!slot) {
        slot = new axp::Button(axp::ButtonType::Custom, axp::Rect(), this);
        reglayout::styleActionButton(slot);
        slot->addTarget(axp::ControlEventTouchUpInside, [this, action](axp::Control*) { (this->*action)(); }, this);
    }
    slot->setTitle(title);
    slot->setFrame(axp::Rect(10, y, screenWidth() - 20, 30));
    slot->setEnabled(false);
    slot->setHidden(false);
    return slot;
}

void AxRegSupportWidgetForOpwa::reloadView()
{
    for (axp::View* v : std::initializer_list<axp::View*>{validateHint_, validateField_, regHelpLabel_, sendButton_,
                                                          regButton_, loginButton_})
        if (v)
            v->setHidden(true);

    const qreal S = screenWidth();
    if (!segmentView_) {
        segmentView_ = new regui::AxSimpleSegmentView(axp::Rect(10, 0, S - 20, 30),
                                                      {QStringLiteral("注册"), QStringLiteral("登录")}, this);
        segmentView_->setDelegate(this);
    }
    segmentView_->setFocusIndex(segmentFocusIndex_);

    caption(telphoneHint_, QStringLiteral("请输入您的手机号"), 30);
    field(telphoneField_, QStringLiteral("请输入手机号"), 61);
    qreal y = 92;
    if (bShowRecommend_) {
        caption(recommendHint_, QStringLiteral("请输入您的推荐人手机号"), 92);
        field(recommendField_, QStringLiteral("请输入手机号"), 123);
        y = 154;
    }
    if (segmentFocusIndex_ == 0) {
        button(sendButton_, QStringLiteral("获取验证码"), y + 10, &AxRegSupportWidgetForOpwa::sendButtonPressed);
        caption(validateHint_, QStringLiteral("请输入您获取的验证码"), y + 41);
        field(validateField_, QStringLiteral("请输入验证码"), y + 72);
        y += 103;
    }
    caption(pswdHint_, QStringLiteral("请输入您的密码"), y);
    field(pswdField_, QStringLiteral("请输入您的密码"), y + 31);
    pswdField_->setSecureTextEntry(true);
    y += 31;

    contentHeight_ = 368;
    if (segmentFocusIndex_ == 1) {
        button(loginButton_, QStringLiteral("登录"), y + 41, &AxRegSupportWidgetForOpwa::loginButtonPressed);
    } else if (segmentFocusIndex_ == 0) {
        axp::Button* reg = button(regButton_, QStringLiteral("注册"), y + 41, &AxRegSupportWidgetForOpwa::regButtonPressed);
        if (!regHelpLabel_) {
            regHelpLabel_ = new axp::Label(axp::Rect(), this);
            reglayout::styleHelp(regHelpLabel_);
        }
        const QString help = configText("reg_help");
        const qreal h = reglayout::helpHeight(help);
        regHelpLabel_->setText(help);
        regHelpLabel_->setFrame(axp::Rect(10, reg->bottom() + 10, S - 20, h));
        regHelpLabel_->setHidden(false);
        contentHeight_ = 368 + h;
    }
    setFrame(axp::Rect(frame().left(), frame().top(), S, contentHeight_));
}

void AxRegSupportWidgetForOpwa::segmentChangedFromTo(regui::AxSimpleSegmentView*, int, int to)
{
    segmentFocusIndex_ = to;
    reloadView();
}

// ---- actions --------------------------------------------------------------------------

void AxRegSupportWidgetForOpwa::sendButtonPressed()
{
    const QString phone = telphoneField_ ? telphoneField_->text() : QString();
    if (phone.isEmpty())
        return;
    requestPacketOPWAGetMessageCode(phone);
    interval_ = configText("reg_protect_time").toLongLong();
    if (interval_ < 1)
        return;
    sendButton_->setEnabled(false);
    timer_.invalidate();
    timer_.start(1000, true, [this] { timeFire(); }, this);
}

void AxRegSupportWidgetForOpwa::timeFire()
{
    if (!sendButton_)
        return;
    if (interval_ >= 1) {
        sendButton_->setEnabled(false);
        sendButton_->setTitle(QStringLiteral("%1(%2s 后可以点击)").arg(QStringLiteral("获取验证码")).arg(interval_));
        --interval_;
        return;
    }
    sendButton_->setEnabled(telphoneField_ && telphoneField_->text().size() > 10);
    sendButton_->setTitle(QStringLiteral("获取验证码"));
    timer_.invalidate();
}

void AxRegSupportWidgetForOpwa::regButtonPressed()
{
    const QString phone = telphoneField_->text();
    const QString code = validateField_ ? validateField_->text() : QString();
    const QString pswd = pswdField_->text();
    if (phone.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请先输入11位手机号"));
        return;
    }
    if (code.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请先输入验证码"));
        return;
    }
    if (pswd.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请先输入密码"));
        return;
    }
    cachePhoneNumber_ = phone;
    cacheValidateCode_ = code;
    cacheRegPswd_ = pswd;
    requestPacketOPWAIsRegisterCheck();
}

void AxRegSupportWidgetForOpwa::loginButtonPressed()
{
    const QString phone = telphoneField_->text();
    if (phone.size() != 11) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请先输入11位手机号，再登录"));
        return;
    }
    cachePhoneNumber_ = phone;
    cacheRegPswd_ = pswdField_->text();
    if (cacheRegPswd_.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请先输入密码"));
        return;
    }
    requestPacketOPWALogin();
}

// ---- requests -------------------------------------------------------------------------

void AxRegSupportWidgetForOpwa::send(const std::shared_ptr<AxCommonBizPacket>& packet, int senderId)
{
    AxNetEvent event(packet);
    event.setSenderId(senderId);
    // System 14 carries the password: the controller sends it over the TLS link.
    AxNetworkController::sendRequest(event, this);
}

void AxRegSupportWidgetForOpwa::requestPacketOPWAGetMessageCode(const QString& phone)
{
    auto p = std::make_shared<AxOPWAMsgCodeSendPacket>();
    const QString device = reglayout::deviceId();
    if (!device.isEmpty())
        p->setOpStation(device);
    p->setMobileTel(phone);
    send(p, kSenderMsgCode);
}

void AxRegSupportWidgetForOpwa::requestPacketOPWAIsRegisterCheck()
{
    auto p = std::make_shared<AxOPWAIsRegisterCheck>();
    p->setMobileTel(cachePhoneNumber_);
    send(p, kSenderIsRegister);
}

void AxRegSupportWidgetForOpwa::requestPacketOPWARegister()
{
    auto p = std::make_shared<AxOPWARegisterInfoQuery>();
    const QString device = reglayout::deviceId();
    if (!device.isEmpty())
        p->setOpStation(device);
    p->setMobileTel(cachePhoneNumber_);
    p->setPassword(cacheRegPswd_);
    p->setMobileCode(cacheValidateCode_);
    p->setCsdcOpenFlag(QStringLiteral("0"));
    send(p, kSenderRegister);
}

void AxRegSupportWidgetForOpwa::requestPacketOPWALogin()
{
    auto p = std::make_shared<AxOPWALoginPacket>();
    const QString device = reglayout::deviceId();
    if (!device.isEmpty())
        p->setOpStation(device);
    p->setInputContent(QStringLiteral("b"));
    p->setAccountContent(cachePhoneNumber_);
    p->setContentType(QStringLiteral("0"));
    p->setPassword(cacheRegPswd_);
    p->setPasswordType(QStringLiteral("3"));
    p->setImageCode(AxRegPassword::imageCode());
    send(p, kSenderLogin);
}

// ---- answers --------------------------------------------------------------------------

bool AxRegSupportWidgetForOpwa::onNetResponse(AxNetEvent& event)
{
    switch (event.getSenderId()) {
    case kSenderMsgCode: responsePacketOPWAGetMessageCode(event); return true;
    case kSenderIsRegister: responsePacketIsRegisterCheck(event); return true;
    case kSenderRegister: responsePacketOPWARegister(event); return true;
    case kSenderLogin: responsePacketOPWALogin(event); return true;
    default: return false;
    }
}

namespace {
// The answer judged by the one rule; on success `out` holds the answer decoded as `P`.
// A refusal, a time-out and an answer without its JSON object are all failures.
template <class P>
AxTradeAnswerVerdict judged(AxNetEvent& event, std::unique_ptr<P>* out)
{
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (const AxByteData* body = event.getMessageBody(); body && out)
        *out = P::initWithStream(*body);
    return v;
}
} // namespace

void AxRegSupportWidgetForOpwa::showFailure(AxNetEvent& event, const AxTradeAnswerVerdict& verdict, const QString& title,
                                            const QString& fallback)
{
    // The channel's detail first, then its error text, then the step's own words: a
    // failure is always shown.
    std::optional<QString> text;
    if (const AxByteData* body = event.getMessageBody(); body && !verdict.transportFailure)
        text = AxOPWATradePacket(AxFromStream{}, *body).getErrorInfoDetail();
    if ((!text || text->isEmpty()) && !verdict.errorInfo.isEmpty())
        text = verdict.errorInfo;
    AxConfigrationHelpers::MessageBox(text && !text->isEmpty() ? *text : fallback, title);
}

void AxRegSupportWidgetForOpwa::responsePacketOPWAGetMessageCode(AxNetEvent& event)
{
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (v.success)
        AxConfigrationHelpers::MessageBox(QStringLiteral("验证码成功"));
    else
        showFailure(event, v, QStringLiteral("验证码提示"), QStringLiteral("验证码发送失败"));
}

void AxRegSupportWidgetForOpwa::responsePacketIsRegisterCheck(AxNetEvent& event)
{
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (v.success)
        requestPacketOPWARegister();
    else
        showFailure(event, v, QStringLiteral("注册提示"), QStringLiteral("注册失败"));
}

void AxRegSupportWidgetForOpwa::responsePacketOPWARegister(AxNetEvent& event)
{
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (v.success)
        AxConfigrationHelpers::MessageBox(QStringLiteral("注册成功"));
    else
        showFailure(event, v, QStringLiteral("注册提示"), QStringLiteral("注册失败"));
}

void AxRegSupportWidgetForOpwa::responsePacketOPWALogin(AxNetEvent& event)
{
    std::unique_ptr<AxOPWALoginPacket> p;
    const AxTradeAnswerVerdict v = judged(event, &p);
    if (!v.success || !p) {
        showFailure(event, v, QStringLiteral("登录提示"), QStringLiteral("登录失败"));
        return;
    }
    // The start-up logs in again with the kept password: a login whose password
    // could not be kept is no registration, and the stored state stays as it was.
    if (!AxRegPassword::store(cacheRegPswd_)) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("密码保存失败，登录未完成，请重试"), QStringLiteral("登录提示"));
        return;
    }
    AxConfigrationHelpers::MessageBox(QStringLiteral("登录成功"));
    AxConfigration::writeConfigWithKey(QStringLiteral("user_telephone"),
                                       p->getJsonString(QStringLiteral("mobile_tel")).value_or(QString()));
    AxConfigration::writeConfigWithKey(QStringLiteral("should_register_phone"), QStringLiteral("NO"));
    if (AxRegSupportWidgetForOpwaDelegate* d = delegate_.get())
        d->regWidgetForOpwaSuccess(this);
}

// ---- fields ---------------------------------------------------------------------------

bool AxRegSupportWidgetForOpwa::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f,
                                                                                       axp::TextRange range,
                                                                                       const QString& replacement)
{
    const qsizetype len = f->text().size() - range.length + replacement.size();
    if (f == telphoneField_) {
        if (sendButton_)
            sendButton_->setEnabled(len >= 11 && !timer_.isValid());
        return len <= 11;
    }
    if (f == recommendField_) {
        if (sendButton_)
            sendButton_->setEnabled(len >= 11);
        return len <= 11;
    }
    if (f == validateField_) {
        if (regButton_)
            regButton_->setEnabled(len > 0);
        return true;
    }
    if (f == pswdField_) {
        if (loginButton_)
            loginButton_->setEnabled(len > 0);
        return true;
    }
    return false;
}

bool AxRegSupportWidgetForOpwa::textFieldShouldReturn(axp::TextField* f)
{
    if (segmentFocusIndex_ == 0) {
        if (f == telphoneField_ && validateField_)
            validateField_->becomeFirstResponder();
        else if (f == validateField_)
            pswdField_->becomeFirstResponder();
        else if (f == pswdField_)
            pswdField_->resignFirstResponder();
    } else {
        if (f == telphoneField_)
            pswdField_->becomeFirstResponder();
        else if (f == pswdField_)
            pswdField_->resignFirstResponder();
    }
    return true;
}

void AxRegSupportWidgetForOpwa::keyboardWillShow(const QVariant& note)
{
    if (AxRegSupportWidgetForOpwaDelegate* d = delegate_.get())
        d->regWidgetForOpwaKeyboardWillShow(this, note);
}

void AxRegSupportWidgetForOpwa::keyboardWillHide(const QVariant& note)
{
    if (AxRegSupportWidgetForOpwaDelegate* d = delegate_.get())
        d->regWidgetForOpwaKeyboardWillHide(this, note);
}

void AxRegSupportWidgetForOpwa::resignAllFieldResponder()
{
    for (axp::TextField* f : std::initializer_list<axp::TextField*>{telphoneField_, validateField_, recommendField_,
                                                                   pswdField_})
        if (f)
            f->resignFirstResponder();
}

void AxRegSupportWidgetForOpwa::clearEvent()
{
    AxNetworkController::removeNetworkListener(this);
    timer_.invalidate();
}

} // namespace ax
