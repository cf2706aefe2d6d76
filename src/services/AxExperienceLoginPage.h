#pragma once
// "非北汀用户登录" (component "experienceloginpage"): the login of an experience (trial)
// card of the advisory club, guarded by a four-digit check code drawn on the device from
// a secure random source. "登录" checks the form (only the first failure is shown),
// sends the club verification (710106) with card and password and covers the page
// with a wait overlay until the answer or 12 s have passed; the wait is not a nested
// loop, and no second login starts while one waits. A verification that opens columns
// marks the club state logged in by card and either resumes the page that asked for
// the login (its notification) or opens "infoscrollpage" on the information tab.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "widgets/form/AxFormAnswers.h"

#include <QPointer>
#include <memory>

namespace axp {
class ActivityIndicatorView;
class Button;
class Label;
class TextField;
class Timer;
class View;
} // namespace axp

namespace ax {

class AxClubActionRunner;

class AxExperienceLoginPage : public AxViewPage {
    Q_OBJECT
public:
    static constexpr int kSender = 710106;
    static constexpr int kWaitMs = 12'000;
    static QObject* createPage(const QVariant& param);
    AxExperienceLoginPage();
    ~AxExperienceLoginPage() override;
    bool respondsTo(AxSel sel) const override;
    bool onNetResponse(AxNetEvent& event) override;

    void tradeLoginPress();
    void loginBack();
    void resetButtonPressed();
    void btnApplicationClick();
    void btnActivateClick();
    void btnAboutExperienceClick();
    void changeToTradeLoginPressed();
    void generateRandomValidateCode();

    QString titleName() const { return QStringLiteral("非北汀用户登录"); }
    bool isWaiting() const { return waiting_; }
    axp::TextField* cardField() const { return cardField_; }
    axp::TextField* passwordField() const { return passwordField_; }
    axp::TextField* codeField() const { return codeField_; }
    axp::Label* codeLabel() const { return codeLabel_; }
    axp::View* waitOverlay() const { return overlay_; }

private:
    bool validateInputFiledStatus();
    void sendExperienceCustomerLogin();
    void removeTextFieldFocus();
    void openPage(const QString& name, const QVariantMap& params = {});
    axp::TextField* cardField_;
    axp::TextField* passwordField_;
    axp::TextField* codeField_;
    axp::Label* codeLabel_;
    axp::View* overlay_;
    axp::ActivityIndicatorView* indicator_;
    std::unique_ptr<axp::Timer> waitTimer_;
    bool waiting_ = false;
    AxFormAnswers answers_; // the login of the card sent last
    QString sentCard_, sentPassword_;
    AxClubActionRunner* applyActions_;
};

} // namespace ax
