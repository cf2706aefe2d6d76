#pragma once
// Registration of the application user's phone number, in the modes the settings
// choose ("reg_support", "reg_support_with_title"): 1 SMS to the brokerage, 2 a code the
// server sends, 4 one-key (an SMS carrying the device id, then the server is asked
// which number sent it), 5 phone-number registration, 7 the OTC-channel widget
// embedded whole. Requests go to the mobile access server (104/210, "reg_mode" 1) or
// the customer-management server (101/51207 and 51206, any other "reg_mode").
//
// Success stores "user_telephone", the certificate as "reg_certificate" (mobile access
// server only) and "NO" as "should_register_phone", removes the kept OTC password, and
// calls the host's regSupportLogin. Ownership: controls are subviews; the countdown
// timer is owned; the host (backdelegate) is not.
#include "MainFrame/registration/AxRegStandIns.h"
#include "MainFrame/registration/AxRegSupportWidgetForOpwa.h"
#include "network/AxNetworkListener.h"
#include "platform/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SmsComposer.h"
#include "platform/ui/View.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <memory>

namespace ax {

class AxRegristerSupportWidgets;

class AxRegristerSupportDelegate : public axp::Observed {
public:
    virtual void regSupportLogin(AxRegristerSupportWidgets* widget) = 0;
    virtual void regSupportUnLogin(AxRegristerSupportWidgets* widget) = 0;
};

class AxRegristerSupportWidgets : public axp::View,
                                  public axp::TextFieldDelegate,
                                  public regui::AxSimpleSegmentViewDelegate,
                                  public regui::AxActionScrollViewDelegate,
                                  public AxRegSupportWidgetForOpwaDelegate,
                                  public AxNetworkListener,
                                  public axp::SmsComposerDelegate,
                                  public axp::AlertViewDelegate {
    Q_OBJECT
public:
    // Sender ids of the requests.
    enum : int {
        kAskCodeOther = 101,
        kConfirmCodeOther = 102,
        kRecommendOther = 103,
        kSmsLoginOther = 104,
        kAskCode = 201,
        kConfirmCode = 202,
        kSmsLogin = 301,
        kOneKey = 401,
    };
    // Tags of the SMS buttons.
    enum : int { kTagMobile = 5001, kTagUnicom = 5002, kTagTelecom = 5003, kTagOneKey = 5004 };

    // initWithTitle: reads the settings and lays out the first configured mode; with a
    // non-empty title the widget draws its own bar with the title and "取消".
    explicit AxRegristerSupportWidgets(const QString& title = QString());
    ~AxRegristerSupportWidgets() override;

    void setFrame(const axp::Rect& frame) override;
    AxRegristerSupportDelegate* backdelegate() const { return backdelegate_.get(); }
    void setBackdelegate(AxRegristerSupportDelegate* d) { backdelegate_ = d; }
    QString targetName() const { return targetName_; }
    void setTargetName(const QString& n) { targetName_ = n; }
    bool isExit() const { return shouldExit_; }
    bool timerRunning() const { return timer_.isValid(); }

    // "取消": takes the widget off and tells the host (regSupportUnLogin); without a
    // host it sends message 2002, the end of the start-up.
    void leftBtnClick();
    void _loadSmsContent();
    void _layoutRegSupport(qint64 mode);
    void segmentChangedFromTo(regui::AxSimpleSegmentView* view, int from, int to) override;

    void sendSMSPressed(axp::Button* button);
    void sendActiveButtonPressed();
    void sendButtonPressed();
    void loginButtonPressed();
    void unloginButtonPressed();

    void sendRecommendRequest();
    void sendOneKeyActive();
    void responseForOneKeyActive(AxNetEvent& event);

    void timeFireCM(axp::Button* button);
    void timeFire();
    void changeWaitView(bool show);

    bool onNetResponse(AxNetEvent& event) override;
    void messageComposeViewControllerDidFinishWithResult(axp::SmsComposer* composer,
                                                        axp::MessageComposeResult result) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;

    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                 const QString& replacement) override;
    bool textFieldShouldReturn(axp::TextField* field) override;
    void textFieldDidBeginEditing(axp::TextField* field) override;
    void keyboardWillShow(const QVariant& note);
    void keyboardWillHide(const QVariant& note);
    void resignAllFieldResponder();
    void userTouchesEndWithoutMove() override;

    void regWidgetForOpwaSuccess(AxRegSupportWidgetForOpwa* widget) override;
    void regWidgetForOpwaKeyboardWillShow(AxRegSupportWidgetForOpwa* widget, const QVariant& note) override;
    void regWidgetForOpwaKeyboardWillHide(AxRegSupportWidgetForOpwa* widget, const QVariant& note) override;

    // --- read by hosts and tests
    const QStringList& iSupportArray() const { return iSupportArray_; }
    qint64 iSelSupport() const { return iSelSupport_; }
    qint64 regMode() const { return regMode_; }
    qint64 regProtectTime() const { return regProtectTime_; }
    qint64 interval() const { return interval_; }
    qint64 oneKeyCount() const { return oneKeyCount_; }
    bool bShowSMSButton() const { return bShowSMSButton_; }
    const QMap<QString, QString>& smsContentdic() const { return smsContentdic_; }
    regui::AxSimpleSegmentView* segmentView() const { return segmentView_; }
    regui::AxActionScrollView* scrollview() const { return scrollview_; }
    axp::TextField* telphoneField() const { return telphoneField_; }
    axp::TextField* recommendField() const { return recommendField_; }
    axp::TextField* validateField() const { return validateField_; }
    axp::Button* sendButton() const { return sendButton_; }
    axp::Button* loginButton() const { return loginButton_; }
    AxRegSupportWidgetForOpwa* viewForOpwa() const { return viewForOpwa_; }
    bool isWaitViewShown() const { return waitView_ && waitView_->superview(); }
    // The segment titles of a mode list: the configured title, else the default one;
    // modes without a default title add none.
    static QStringList segmentTitles(const QStringList& modes, const QMap<QString, QString>& titles);

private:
    axp::Label* addLabel(const QString& text, qreal y, qreal height);
    regui::AxTextField* addField(const QString& placeholder, qreal y);
    axp::Button* addActionButton(const QString& title, qreal y, void (AxRegristerSupportWidgets::*action)());
    void setTimer(std::function<void()> tick);
    QString plainSmsTitle(int tag) const;
    QString phoneForRequest(const QString& phone) const;
    void sendPacket(const std::shared_ptr<class AxCommonBizPacket>& packet, int senderId, bool encrypted);
    void storeSuccess(const QString& phone, const std::optional<QString>& certificate);
    void success();
    bool appendRule(axp::TextField* field, axp::TextRange range, const QString& replacement, int limit,
                    axp::Button* toggle);

    QString targetName_;
    regui::AxActionScrollView* scrollview_ = nullptr;
    regui::AxSimpleSegmentView* segmentView_ = nullptr;
    QPointer<axp::TextField> telphoneField_, recommendField_, validateField_;
    QPointer<axp::Button> loginButton_, sendButton_, lastSMSbtn_;
    bool shouldExit_ = false;
    bool bShowSMSButton_ = false;
    QStringList iSupportArray_;
    qint64 iSelSupport_ = 1;
    qint64 regMode_ = 1;
    qint64 bShowRecommend_ = 0;
    QMap<QString, QString> smsContentdic_;
    axp::WeakRef<AxRegristerSupportDelegate> backdelegate_;
    axp::Size scrContentSize_;
    std::unique_ptr<axp::SmsComposer> controller_;
    axp::Timer timer_;
    qint64 interval_ = 0;
    QPointer<axp::View> waitView_;
    qint64 showSMSButtonNum_ = 0;
    qint64 oneKeyCount_ = 0;
    qint64 regProtectTime_ = 30;
    bool needEncryptForTel_ = false;
    AxRegSupportWidgetForOpwa* viewForOpwa_ = nullptr;
    QPointer<axp::AlertView> cancelQuestion_;
};

} // namespace ax
