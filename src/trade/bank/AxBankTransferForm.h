#pragma once
// The one bank transfer form of every account: bank to securities (500 with
// transfer_direction "1"), securities to bank ("2") or the bank balance (502, and when the
// bank answers only a serial number, the flow record of that serial 501 a moment later,
// AxBankBalancePoll). The banks, currencies and password flags come from the session's
// lists; the flags of the chosen bank decide which of the bank and fund passwords are
// shown and sent. The transfer goes through the one request lifecycle; the passwords of a
// balance query are kept only until the customer has decided on its retry, so that
// "重试" asks with what was submitted, not with the emptied form. The passwords typed are
// overwritten (axp::wipeSecret) in every copy once their request is answered or dropped:
// the transfer's by the lifecycle, the balance query's here.
//
// Every answer belongs to its moment (trade/session/AxAnswerGate): the bank list to the
// account that asked it; a balance to the account, bank, currency and fund account it was
// asked for, and the record of a serial to that serial too, so the late balance of the
// bank the customer left is never announced over the next one's form, and a record of an
// earlier enquiry never stands for the latest. Another bank or currency withdraws an open
// transfer confirmation and the balance retry of the bank left.
//
// An account's form says which counter it speaks to (its requests), where its bank list
// comes from and how it words its answers: the credit account's form, the securities and
// option accounts' form and the multi-bank form derive from this one.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "trade/bank/AxBankBalancePoll.h"
#include "trade/bank/AxBankPasswordFlags.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QMetaObject>
#include <QPointer>

namespace ax {

class AxTablePacket;

class AxBankTransferForm : public AxViewPage,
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

    // One bank the form offers.
    struct Bank {
        QString name, moneyName, moneyType, bankNo, fundAccount, flags;
    };
    // What one request carries of the form.
    struct Values {
        QString moneyType, bankNo, fundAccount, bankPassword, fundPassword;
    };

    ~AxBankTransferForm() override;

    int kind() const { return kind_; }
    // Whether the flag string asks for the row at `index` (0, 2, … 12).
    static bool shouldDisplay(const QString& flags, int index) { return AxBankPasswordFlags::shouldDisplay(flags, index); }
    bool bankPasswordShown() const { return rows_pw_.bankPassword; }
    bool fundPasswordShown() const { return rows_pw_.fundPassword; }
    bool submitLocked() const;

    void refreshData();
    void chooseBank(int row);
    int bankRow() const { return bankRow_; }
    void surebuttonPressed();
    void resetbuttonPressed();

    axp::TextField* bankField() const { return bankField_; }
    axp::TextField* moneyField() const { return moneyField_; }
    axp::TextField* passwordField() const { return passwordField_; }
    axp::TextField* fundPasswordField() const { return fundPasswordField_; }
    axp::TextField* amountField() const { return amountField_; }
    axp::Button* confirmButton() const { return confirmBtn_; }
    axp::Button* resetButton() const { return resetBtn_; }
    QString serialNo() const { return poll_.serial(); }
    bool polling() const { return poll_.polling(); }
    // The balance query on the wire (null once answered): what a test inspects.
    std::shared_ptr<const AxTablePacket> balanceQuerySent() const { return balanceSent_; }
    // The balance query a retry would send still holds passwords.
    bool keepsPasswords() const { return !pendingBalance_.bankPassword.isEmpty() || !pendingBalance_.fundPassword.isEmpty(); }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxBankTransferForm>(sel) || AxViewPage::respondsTo(sel);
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

protected:
    // How an account's form speaks and words its answers.
    struct Wording {
        QString badAmount;       // an amount with other characters than digits and "."
        QString balance;         // before a balance that came with the balance answer
        QString recordBalance;   // before a balance that came with the flow record
        bool balanceAsItCame;    // the balance answer's balance shown as it came, not "%.2f"
        QString balanceEnd;      // after the balance answer's balance
        // The amount is checked before the passwords, and a missing password is named
        // ("请输入银行密码！", "请输入资金密码！"), not "请输入密码！".
        bool amountFirstNamedPasswords = false;
    };
    AxBankTransferForm(const axp::Rect& frame, int kind, AxBankBalancePoll::Policy policy, const QString& notification,
                       Wording wording);
    // Builds the form; called by the derived constructor once the banks can be read.
    void buildForm();

    // The banks the form offers, in picker order: the session's depository bank lists.
    virtual QList<Bank> banks() const;
    // Whether the bank list has come (the form is locked until it has).
    virtual bool bankListReady() const;
    // The bank list request of the account (stamped), sent with sender 452.
    virtual std::shared_ptr<AxTablePacket> bankListRequest() const = 0;
    // Reads the bank list's answer asked for `account`: nothing, or the failure's text.
    virtual std::optional<QString> takeBankList(const AxNetEvent& event, const QString& account);
    virtual std::shared_ptr<AxTablePacket> transferRequest(const Values& v, const QString& direction,
                                                           const QString& amount) const = 0;
    virtual std::shared_ptr<AxTablePacket> balanceRequest(const Values& v) const = 0;
    virtual std::shared_ptr<AxTablePacket> flowRequest(const QString& serial) const = 0;
    // Writes the passwords the rows ask for, and only those.
    template <class P>
    void applyPasswords(P& request, const Values& v) const
    {
        AxBankPasswordFlags::applyPasswords(request, rows_pw_, v.bankPassword, v.fundPassword);
    }
    void sendBankInfoQuery();

private:
    void passwordRows();
    void layoutRows();
    void showPicker(int type);
    QString moneyOf(int row) const;
    Values formValues() const;
    void submitTransfer(const Values& v);
    void submitBalance(const Values& v);
    void submitFlow(const QString& serial);
    QString checkInput() const;
    void showRetry(const QString& text);
    void wipePending();
    // The balance query goes out and is kept until answered; then its passwords are overwritten.
    void sendBalance(const Values& v);
    void wipeBalanceSent();
    void bankListFailed(const QString& text);
    // The inputs a balance is asked for: the account, the bank, its currency and fund account.
    AxFormKey bankKey() const;
    // After the bank, the currency or the list changed: what belonged to the old one goes.
    void inputsChanged();

    int kind_ = 0;
    int bankRow_ = 0;
    QString notificationName_;
    Wording wording_;
    AxBankPasswordFlags::Rows rows_pw_;
    int pickerType_ = 0;
    AxBankBalancePoll poll_; // the balance's record, asked a moment after a serial-only answer
    Values pendingBalance_; // the balance query a retry sends again, until the retry is decided
    std::shared_ptr<AxTablePacket> balanceSent_; // the balance query on the wire, until its answer
    int balanceEvent_ = 0;  // the event of balanceSent_
    QString bankAccount_;   // the account the bank list was asked for
    AxAnswerGate gate_{this};
    QPointer<axp::AlertView> retryAlert_; // the balance retry offered, while it is open
    QList<Bank> banks_;
    QList<axp::View*> rows_[3]; // the password, fund password and amount rows
    axp::TextField* bankField_ = nullptr;
    axp::TextField* moneyField_ = nullptr;
    axp::TextField* passwordField_ = nullptr;
    axp::TextField* fundPasswordField_ = nullptr;
    axp::TextField* amountField_ = nullptr;
    axp::Button* confirmBtn_ = nullptr;
    axp::Button* resetBtn_ = nullptr;
    axp::Label* lockLabel_ = nullptr;
    QPointer<AxPickerViewSheet> sheet_;
    QPointer<class AxPickerView> picker_;
    QMetaObject::Connection notification_;
};

} // namespace ax
