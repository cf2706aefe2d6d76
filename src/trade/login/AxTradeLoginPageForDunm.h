#pragma once
// The edition login page (custumer_type_flag "dunmere"): trade type, account,
// password, a picture code after repeated wrong passwords, the second-factor form the
// counter demands, the lock duration written to "trade_timeinterval", the remember
// switch, and its own digit keyboard docked at the bottom.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TextField.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/keyboards/AxKeyBoardForDunm.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <memory>

namespace axp {
class Button;
class Label;
}

namespace ax {

class AxSecuLoginPacket;

class AxTradeLoginPageForDunm : public AxViewPage,
                                public axp::TextFieldDelegate,
                                public AxPickerViewSheetDelegate,
                                public AxKeyboardDelegateForDunm {
public:
    static constexpr int kSender = 1000;
    enum PickerTag { TradeTypePicker = 1, AccountPicker = 2, LockPicker = 3 };
    // The links: the account-opening banner, the hotline and the dynamic-password help.
    enum LinkTag { OpenAccountLink = 801, HotlineLink = 803, HelpLink = 804 };

    static QObject* createTradeLoginPage(const QVariant& param);
    explicit AxTradeLoginPageForDunm(const axp::Rect& frame);
    ~AxTradeLoginPageForDunm() override;

    void setParamAccount(const QString& p) { paramAccount_ = p; }
    void setTradeTypeSeg(const QString& name);

    // The keyboard stays docked at the bottom.
    void setFrame(const axp::Rect& frame) override;
    void componentWillDisplay() override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeLoginPageForDunm>(sel) || AxViewPage::respondsTo(sel); }

    // "1天", "2小时" or whole minutes ("%ld分钟").
    static QString lockText(std::int64_t seconds);
    static std::int64_t lockSeconds(const QString& row);
    int validateInputFiledStatus() const;
    void loginButtonPressed();
    void showPicker(PickerTag tag);
    bool onNetResponse(AxNetEvent& event) override;
    void OnMultiSheetDidDone(axp::View* contentView) override;

    // Keyboard.
    void keyBoardReturnValue(const QString& digit) override;
    void keyBoarddelete() override;
    void keyBoardReturn() override;
    void keyBoardClear() override;

    bool textFieldShouldBeginEditing(axp::TextField* field) override;

    int currentType() const { return currentType_; }
    int safetyType() const { return safetyType_; }
    int errorCount() const { return iErrorCount_; }
    QString pictureCode() const { return code_; }
    axp::TextField* accountField() const { return accountField_; }
    axp::TextField* passwordField() const { return passwordField_; }
    axp::TextField* validateField() const { return validateField_; }
    AxKeyBoardForDunm* keyboard() const { return keyboard_; }
    axp::View* lockRow() const { return lockRow_; }
    axp::Button* linkButton(LinkTag tag) const;
    axp::Button* accountPickerButton() const { return accountPickerButton_; }
    // A link's action: the web pages on the firm's site ("trade_firm_web_site"), the
    // hotline ("trade_firm_hotline") dialled through a "tel://" link.
    void openLink(LinkTag tag);

private:
    void layoutChange(int state);
    void loadTradeTypeInfo();
    void loadAccountInfo();
    void drawCode();
    void saveUserInformation();
    void parserLoginSuccessed(AxNetEvent& event);
    axp::TextField* editing() const;
    QStringList accountList() const;

    QString paramAccount_;
    bool isNormalTrade_ = true;
    bool tradeTypeFixed_ = false;
    int safetyType_ = 1;
    int currentType_ = 0;
    int iErrorCount_ = 0;
    QString code_;
    std::shared_ptr<AxSecuLoginPacket> cacheLoginPacket_;
    QPointer<axp::TextField> editing_;

    axp::TextField* tradeTypeField_ = nullptr;
    axp::TextField* accountField_ = nullptr;
    axp::TextField* passwordField_ = nullptr;
    axp::TextField* validateField_ = nullptr;
    axp::Button* codeButton_ = nullptr;
    axp::Label* lockValue_ = nullptr;
    axp::View* lockRow_ = nullptr;
    AxCheckBoxWidgets* remember_ = nullptr;
    axp::Button* loginButton_ = nullptr;
    axp::Button* accountPickerButton_ = nullptr;
    axp::Button* openAccountBanner_ = nullptr;
    axp::Button* hotlineButton_ = nullptr;
    axp::Button* helpButton_ = nullptr;
    AxKeyBoardForDunm* keyboard_ = nullptr;
    QPointer<AxPickerViewSheet> sheet_;
};

} // namespace ax
