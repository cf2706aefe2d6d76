#pragma once
// The bank transfer of the credit account ("marginTradeBankTransferPage"): transfer in
// (bank to credit account, 500 with transfer_direction "1"), transfer out ("2") or the
// bank balance (502, and when the bank answers only a serial number, the transfer flow
// of that serial 501 a moment later). The bank, currency and password flags come from
// the session's bank lists (452, filled by the bank-transfer list or by this page: a
// failure says why and offers the retry); the flags of the chosen bank decide which of
// the bank and fund passwords are asked. The transfer goes through the one request
// lifecycle; the passwords of a balance query are kept only until the customer has
// decided on its retry.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "trade/bank/AxBankBalancePoll.h"
#include "trade/bank/AxBankPasswordFlags.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QMetaObject>
#include <QPointer>

namespace ax {

class AxTablePacket;

class AxMarginTradeBankTransferPage : public AxViewPage,
                                      public axp::AlertViewDelegate,
                                      public AxPickerViewSheetDelegate,
                                      public axp::TextFieldDelegate,
                                      public AxMoneyObserver {
    Q_OBJECT
public:
    enum Kind { kTransferIn = 0, kTransferOut = 1, kBalance = 2 };
    static constexpr int kBankSender = 452;
    static constexpr int kRetryTag = 3000;
    static constexpr int kBankRetryTag = 3001;
    static inline const QString& kDefaultFlags = AxBankPasswordFlags::kDefault; // "1|0|0|1|1|0|0"

    static QObject* createAxMarginTradeBankTransferPage(const QVariant& params);
    AxMarginTradeBankTransferPage(const axp::Rect& frame, int kind);
    ~AxMarginTradeBankTransferPage() override;
    QString targetName() const { return QStringLiteral("marginTradeBankTransferPage"); }

    int kind() const { return kind_; }
    // Whether the flag string asks for the row at `index` (0, 2, … 12).
    static bool shouldDisplay(const QString& flags, int index) { return AxBankPasswordFlags::shouldDisplay(flags, index); }
    bool bankPasswordShown() const { return rows_pw_.bankPassword; }
    bool fundPasswordShown() const { return rows_pw_.fundPassword; }
    bool submitLocked() const;

    void refreshData();
    void chooseBank(int row);
    void surebuttonPressed();
    void resetbuttonPressed();

    axp::TextField* bankField() const { return bankField_; }
    axp::TextField* moneyField() const { return moneyField_; }
    axp::TextField* passwordField() const { return passwordField_; }
    axp::TextField* fundPasswordField() const { return fundPasswordField_; }
    axp::TextField* amountField() const { return amountField_; }
    axp::Button* confirmButton() const { return confirmBtn_; }
    QString serialNo() const { return poll_.serial(); }
    // The balance query a retry would send still holds passwords.
    bool keepsPasswords() const { return !pendingBalance_.bankPassword.isEmpty() || !pendingBalance_.fundPassword.isEmpty(); }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxMarginTradeBankTransferPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    bool onSheetDidDone() override;
    bool textFieldShouldBeginEditing(axp::TextField* field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                 const QString& text) override;
    bool textFieldShouldReturn(axp::TextField* field) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    struct Values {
        QString moneyType, bankNo, bankPassword, fundPassword;
    };
    void sendBankInfoQuery();
    void passwordRows();
    void layoutRows();
    void showPicker(int type);
    Values formValues() const;
    template <class P>
    std::shared_ptr<P> bankRequest(const Values& v) const;
    void submitTransfer(const Values& v);
    void submitBalance(const Values& v);
    void submitFlow(const QString& serial);
    QString checkInput() const;
    void showRetry(const QString& text);
    void wipePending();
    void bankListFailed(const QString& text);
    void send(const std::shared_ptr<AxTablePacket>& p, int sender);

    int kind_ = 0;
    int bankRow_ = 0;
    AxBankPasswordFlags::Rows rows_pw_;
    int pickerType_ = 0;
    AxBankBalancePoll poll_; // the balance's record, asked a moment after a serial-only answer
    Values pendingBalance_; // the balance query a retry sends again, until the retry is decided
    int bankEvent_ = 0;     // the bank list this page asked, while it is out
    QString bankAccount_;   // the account it was asked for
    QStringList banks_, moneys_;
    QList<axp::View*> rows_[3]; // the password, fund password and amount rows
    axp::TextField* bankField_;
    axp::TextField* moneyField_;
    axp::TextField* passwordField_;
    axp::TextField* fundPasswordField_;
    axp::TextField* amountField_ = nullptr;
    axp::Button* confirmBtn_;
    axp::Button* resetBtn_;
    axp::Label* lockLabel_;
    QPointer<AxPickerViewSheet> sheet_;
    QPointer<class AxPickerView> picker_;
    QMetaObject::Connection notification_;
};

} // namespace ax
