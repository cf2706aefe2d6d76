#pragma once
// Registration and login of the application user with the OTC channel's user service
// (system 14): register a phone number with a password of the user's own, confirmed
// by an SMS code, then log in with number and password. Shown only inside the
// registration widget (its mode 7), which finishes the registration when this widget
// reports a successful login.
//
// Every answer is judged by the one rule (network/AxTradeAnswer): a refusal, a time-out
// and an answer without the channel's JSON object are failures, each shown in the step's
// alert ("验证码提示", "注册提示", "登录提示") with the channel's detail, else its error text,
// else the step's own words; only a judged success shows "验证码成功", "注册成功", "登录成功".
// A successful login stores "user_telephone" and "should_register_phone" = "NO" in the
// settings and the password in the credential store (AxRegPassword), never in the
// settings file. When the credential store cannot keep the password the login is
// reported as failed and nothing is stored (the start-up could not log in again).
// Ownership: the controls are subviews; the delegate is not owned.
#include "MainFrame/registration/AxRegStandIns.h"
#include "network/AxNetworkListener.h"
#include "network/AxTradeAnswer.h"
#include "platform/Timer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace ax {

class AxRegSupportWidgetForOpwa;

class AxRegSupportWidgetForOpwaDelegate : public axp::Observed {
public:
    virtual void regWidgetForOpwaSuccess(AxRegSupportWidgetForOpwa* widget) { (void)widget; }
    virtual void regWidgetForOpwaKeyboardWillShow(AxRegSupportWidgetForOpwa* widget, const QVariant& note)
    {
        (void)widget, (void)note;
    }
    virtual void regWidgetForOpwaKeyboardWillHide(AxRegSupportWidgetForOpwa* widget, const QVariant& note)
    {
        (void)widget, (void)note;
    }
};

class AxRegSupportWidgetForOpwa : public axp::View,
                                  public axp::TextFieldDelegate,
                                  public regui::AxSimpleSegmentViewDelegate,
                                  public AxNetworkListener {
    Q_OBJECT
public:
    static constexpr int kSenderMsgCode = 830005;
    static constexpr int kSenderIsRegister = 830101;
    static constexpr int kSenderRegister = 831002;
    static constexpr int kSenderLogin = 831000;

    // init: the register segment laid out.
    AxRegSupportWidgetForOpwa();
    ~AxRegSupportWidgetForOpwa() override;

    void reloadView();
    double contentHeight() const { return contentHeight_; }
    void setContentHeight(double h) { contentHeight_ = h; }
    AxRegSupportWidgetForOpwaDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxRegSupportWidgetForOpwaDelegate* d) { delegate_ = d; }
    int segmentFocusIndex() const { return segmentFocusIndex_; }

    void segmentChangedFromTo(regui::AxSimpleSegmentView* view, int from, int to) override;

    void sendButtonPressed();
    void regButtonPressed();
    void loginButtonPressed();
    void timeFire();

    void requestPacketOPWAGetMessageCode(const QString& phone);
    void requestPacketOPWAIsRegisterCheck();
    void requestPacketOPWARegister();
    void requestPacketOPWALogin();

    bool onNetResponse(AxNetEvent& event) override;
    void responsePacketOPWAGetMessageCode(AxNetEvent& event);
    void responsePacketIsRegisterCheck(AxNetEvent& event);
    void responsePacketOPWARegister(AxNetEvent& event);
    void responsePacketOPWALogin(AxNetEvent& event);

    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                 const QString& replacement) override;
    bool textFieldShouldReturn(axp::TextField* field) override;

    void keyboardWillShow(const QVariant& note);
    void keyboardWillHide(const QVariant& note);
    void resignAllFieldResponder();
    void clearEvent();

    // For the host and tests.
    axp::TextField* telphoneField() const { return telphoneField_; }
    axp::TextField* recommendField() const { return recommendField_; }
    axp::TextField* validateField() const { return validateField_; }
    axp::TextField* pswdField() const { return pswdField_; }
    axp::Button* sendButton() const { return sendButton_; }
    axp::Button* regButton() const { return regButton_; }
    axp::Button* loginButton() const { return loginButton_; }
    bool isCounting() const { return timer_.isValid(); }

private:
    axp::Label* caption(axp::Label*& slot, const QString& text, qreal y);
    regui::AxTextField* field(regui::AxTextField*& slot, const QString& placeholder, qreal y);
    axp::Button* button(axp::Button*& slot, const QString& title, qreal y, void (AxRegSupportWidgetForOpwa::*action)());
    void send(const std::shared_ptr<class AxCommonBizPacket>& packet, int senderId);
    static void showFailure(AxNetEvent& event, const AxTradeAnswerVerdict& verdict, const QString& title,
                            const QString& fallback);
    qreal screenWidth() const;

    regui::AxSimpleSegmentView* segmentView_ = nullptr;
    int segmentFocusIndex_ = 0;
    axp::Label* telphoneHint_ = nullptr;
    regui::AxTextField* telphoneField_ = nullptr;
    axp::Label* recommendHint_ = nullptr;
    regui::AxTextField* recommendField_ = nullptr;
    axp::Label* validateHint_ = nullptr;
    regui::AxTextField* validateField_ = nullptr;
    axp::Label* pswdHint_ = nullptr;
    regui::AxTextField* pswdField_ = nullptr;
    axp::Button* sendButton_ = nullptr;
    axp::Button* regButton_ = nullptr;
    axp::Button* loginButton_ = nullptr;
    axp::Label* regHelpLabel_ = nullptr;
    axp::WeakRef<AxRegSupportWidgetForOpwaDelegate> delegate_;
    axp::Timer timer_;
    qint64 interval_ = 0;
    double contentHeight_ = 0;
    QString cachePhoneNumber_, cacheValidateCode_, cacheRegPswd_;
    bool bShowRecommend_ = false;
};

} // namespace ax
