#pragma once
// The trade login page ("tradeloginpage"): trade type, account kind, account, trade
// password, the safety type with its second field (check code drawn on the device,
// communication password, dynamic token or SMS password with "获取密码"), the remember
// box and "登录"/"重置". What happens after "登录" is the login service's; the page
// shows its answers (wait overlay, failures, the SMS view, notices).
//
// Passwords stay in the fields and in the form handed to the service; the page never
// writes them anywhere.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "trade/login/AxTradeFetchSMSPwdView.h"
#include "trade/login/AxTradeLockActionView.h"
#include "trade/session/AxTradeLoginService.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <QStringList>
#include <memory>

namespace axp {
class Button;
class Label;
class ScrollView;
}

namespace ax {

class AxCustomSegmentControl;
class AxPickerView;
class AxTextField;
class AxTextFieldExt;

class AxTradeLoginPage : public AxViewPage,
                         public axp::TextFieldDelegate,
                         public AxPickerViewSheetDelegate,
                         public AxTradeFetchSMSPwdViewDelegate,
                         public axp::AlertViewDelegate,
                         public AxTradeLockActionDelegete {
public:
    // Pickers of the form (their tags).
    enum PickerKind { TradeTypePicker = 1, AccountKindPicker = 2, AccountPicker = 3, SafetyPicker = 4, BranchPicker = 5 };

    static QObject* createTradeLoginPage(const QVariant& param);
    explicit AxTradeLoginPage(const axp::Rect& frame);
    ~AxTradeLoginPage() override;

    QString targetName() const { return QStringLiteral("tradeloginpage"); }
    QString paramAccount() const { return paramAccount_; }
    void setParamAccount(const QString& p) { paramAccount_ = p; }
    QString webAction() const { return webAction_; }
    void setWebAction(const QString& a) { webAction_ = a; }
    bool isTradePage() const { return false; }
    // Embedded in the web product's login page: a successful login opens `webAction`
    // instead of the trade pages.
    bool isCaoPanEntry() const { return isCaoPanEntry_; }
    void setIsCaoPanEntry(bool on) { isCaoPanEntry_ = on; }

    // --- page
    void componentWillDisplay() override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeLoginPage>(sel) || AxViewPage::respondsTo(sel); }
    std::optional<bool> defaultBackEvent() override { return false; }

    // --- actions
    void loginButtonPressed();
    void resetButtonPressed();
    void fetchCertificationInfo();
    void showPicker(PickerKind kind);
    void generateRandomValidateCode();
    // The lumKT edition picks the trade type with the segment control.
    void segmentChanged();
    // "非北汀用户登录" (edition "jrou"): the experience login on top.
    void changeToExperiencePressed();
    // "在线开户": the firm's address (edition "fesk", http/https only) or the opening page.
    void doOpenAccount();
    static bool isLumKT();
    AxCustomSegmentControl* segmentControl() const { return segmentControl_; }

    // --- state (what the form shows)
    int safetyType() const { return safetyType_; }
    int tradeType() const { return tradeType_; }
    QStringList safeTypeNames() const { return safeTypeArray_; }
    bool isMutilSafeType() const { return isMutilSafeType_; }
    bool branchHidden() const { return branchHidden_; }
    QString validateCode() const;
    AxTradeFetchSMSPwdView* fetchSMSView() const { return fetchSMS_; }
    AxTradeLoginService& service() { return *service_; }
    // The validation code of the form (0 when it may be sent) and its message.
    int validateInputFiledStatus() const;
    static QString geterrorInfo(int code);

    // --- delegates
    bool textFieldShouldBeginEditing(axp::TextField* field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                 const QString& text) override;
    bool textFieldShouldReturn(axp::TextField* field) override;
    // The keyboard covers the lower form: the field being edited is scrolled into view.
    void textFieldDidBeginEditing(axp::TextField* field) override;
    void textFieldDidEndEditing(axp::TextField* field) override;
    void OnMultiSheetDidDone(axp::View* contentView) override;
    void sendSpecialUserVerify() override;
    void smsViewCancelled() override;
    // The notices after a login: the route goes on when the user dismisses them.
    void alertViewDidDismissWithButtonIndex(axp::AlertView* alert, int index) override;

private:
    class ServiceDelegate;
    friend class ServiceDelegate;

    axp::Label* caption(const axp::Rect& frame, const QString& text, qreal size = 16);
    axp::TextField* pickerField(const axp::Rect& frame, PickerKind kind);
    void layoutinit();
    void dynamicSafetyLayout();
    void loadTradeSafetyType(const QString& settingKey);
    void applySafetyList(const QStringList& list, bool useLastChoice);
    void setTradeSafetyType();
    void setTradeType();
    void loadTradeTypeInfo();
    void loadAccountTypeDataFromTradeType();
    void readAccountArrayFromTradeType();
    void loadUserInformation();
    void setupAccount(bool firstRemembered);
    void removeTextFieldFocus() override;
    void showWait(bool on);
    AxTradeLoginForm form() const;
    QStringList offeredTradeTypes() const;
    QStringList branchNames() const;

    // Answers of the service.
    void loginFailed(const QString& errorInfo);
    void safetyTypesReplaced(const QList<int>& types);
    void tradeTypeChanged(const QString& name);
    void smsViewOpened(const std::shared_ptr<AxTradeFetchSMSPwdModel>& model);
    void smsViewClosed();
    void showNotice(int tag, const QString& title, const QString& text);

    std::unique_ptr<ServiceDelegate> serviceDelegate_;
    std::unique_ptr<AxTradeLoginService> service_;

    QString paramAccount_, webAction_;
    bool branchHidden_ = true;
    int safetyType_ = 0;
    int tradeType_ = 0;
    bool isMutilSafeType_ = false;
    bool tradeTypeFixed_ = false;
    bool isCaoPanEntry_ = false;
    QStringList safeTypeArray_;
    QStringList accountArray_;
    QList<QVariantMap> accountKinds_;
    QString vCode_;

    axp::ScrollView* scrollView_ = nullptr;
    axp::View* form_ = nullptr;
    axp::TextField* tradeTypeField_ = nullptr;
    axp::TextField* accountTypeField_ = nullptr;
    axp::TextField* branchField_ = nullptr;
    AxTextFieldExt* accountField_ = nullptr;
    AxTextField* passwordField_ = nullptr;
    axp::Label* safeTypeLabel_ = nullptr;
    axp::TextField* safeTypeField_ = nullptr;
    axp::Button* safeTypeBtn_ = nullptr;
    AxTextField* validateField_ = nullptr;
    axp::Label* safetyLabel_ = nullptr;
    axp::Label* vCodelabel_ = nullptr;
    axp::Button* codeLink_ = nullptr;
    axp::Button* safeSMSFetchBtn_ = nullptr;
    AxCheckBoxWidgets* rememberPwd_ = nullptr;
    axp::Button* btnLogin_ = nullptr;
    axp::Button* btnReset_ = nullptr;
    axp::Button* btnOpenAccount_ = nullptr;
    axp::Button* changeToExperienceBtn_ = nullptr;
    AxCustomSegmentControl* segmentControl_ = nullptr;
    axp::View* waitView_ = nullptr;
    QPointer<AxTradeFetchSMSPwdView> fetchSMS_;
    QPointer<AxPickerViewSheet> sheet_;
};

} // namespace ax
