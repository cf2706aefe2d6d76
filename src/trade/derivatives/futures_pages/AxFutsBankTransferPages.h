#pragma once
// Bank-futures transfers. The list page ("futsbanktransferlistpage", "银期转账") loads the
// futures account's linked banks (452) into the session, main bank first, and announces
// them ("futureGetPassword"); it offers bank to futures, futures to bank, the transfer
// flow and the bank balance. The transfer page ("futsbanktransferpage") is one form in
// three modes: a transfer (1011) in either direction, or a balance enquiry (1013, and
// 1012 for a balance the bank answers later). Which passwords it asks follows the
// chosen bank's flags. A transfer needs an amount above zero and goes through the one
// request lifecycle: confirmed from the transfer that is sent, once, its outcome placed,
// refused or unknown ("转账结果未知，请查询转账流水"); a balance or a hint is shown only
// on success. A balance belongs to the account, bank and currency it was asked for, and the
// record of a serial to that serial (trade/session/AxAnswerGate): the late balance of a
// bank left is never shown under another, nor a record of an earlier enquiry.
#include "trade/derivatives/futures_pages/AxFutsMenuPage.h"
#include "MainFrame/menubar/AxMenuBar.h"
#include "platform/ui/TextField.h"
#include "widgets/cell/AxTableCells.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <QStringList>

namespace axp {
class Button;
class Label;
} // namespace axp

namespace ax {

class AxPickerView;
class AxUserTradeInfoModels;

class AxBankTransferListPage : public AxFutsMenuPage, public AxMenuBarDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxBankTransferListPage(const axp::Rect& frame);
    ~AxBankTransferListPage() override;

    void loadBankAccounts();
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxBankTransferListPage>(sel) || AxFutsMenuPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    bool onNetResponse(AxNetEvent& event) override;
    void didSelectRowAtIndexPath(int row);
    void menuBarClickedWithMenuID(AxMenuBar* bar, std::uint64_t menuId) override;
    // Fills the session's bank, currency and password-flag lists from a 452 answer.
    static void storeBankAccounts(AxUserTradeInfoModels& record, AxNetEvent& answer);

private:
    struct RowRelay : cellOnClickDelegate {
        AxBankTransferListPage* page = nullptr;
        void didSelectRowAtIndexPath(int row) override { page->didSelectRowAtIndexPath(row); }
    };
    RowRelay rowRelay_;
    bool banksAsked_ = false;
    // The latest list, stored for the account that asked it.
    AxAnswerGate banks_;
    QString banksFor_;
};

class AxBankTransferPage : public AxFutsMenuPage,
                           public axp::TextFieldDelegate,
                           public AxPickerViewSheetDelegate,
                           public AxMenuBarDelegate,
                           public AxMoneyObserver {
    Q_OBJECT
public:
    enum Type { kToFutures = 0, kToBank = 1, kBalance = 2 };
    // The balance enquiry and the record of its serial, asked under their function ids.
    enum Sender { kBalanceSender = 1013, kFlowSender = 1012 };
    static QObject* createPage(const QVariant& params);
    AxBankTransferPage(const axp::Rect& frame, int type);
    ~AxBankTransferPage() override;

    int type() const { return type_; }
    bool bankPasswordShown() const { return bankPasswordShow_; }
    bool fundPasswordShown() const { return fundPasswordShow_; }
    bool locked() const { return locked_; }
    // Which password rows a flag string asks for in `type`.
    static std::pair<bool, bool> passwordsOf(const QString& flags, int type);

    void refreshData();
    void surebuttonPressed();
    void resetbuttonPressed();
    QString checkInput() const;
    void chooseBank(int row);
    void chooseCurrency(int row);
    void openPicker(int which);

    axp::TextField* bankField() const { return bankField_; }
    axp::TextField* moneyField() const { return moneyField_; }
    axp::TextField* bankPasswordField() const { return passwordField_; }
    axp::TextField* fundPasswordField() const { return fundPasswordField_; }
    axp::TextField* amountField() const { return amountField_; }
    axp::Button* confirmButton() const { return confirmBtn_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxBankTransferPage>(sel) || AxFutsMenuPage::respondsTo(sel);
    }
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    bool textFieldShouldBeginEditing(axp::TextField* field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                  const QString& text) override;
    bool textFieldShouldReturn(axp::TextField* field) override;
    void OnMultiSheetDidDone(axp::View* contentView) override;
    void menuBarClickedWithMenuID(AxMenuBar* bar, std::uint64_t menuId) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    // The transfer of the form as it would be sent now (null on the balance page or
    // without a futures session or a bank).
    std::unique_ptr<AxMoneyRequest> transferRequest() const;
    static QString confirmationText(const AxMoneyRequest& transfer);

private:
    void recomputePasswords();
    void layoutForm();
    void submit();
    void sendBalanceResult(const QString& serial);
    // The inputs a balance belongs to: the account, the bank account and the currency.
    AxFormKey balanceKey() const;
    void sendBalanceEnquiry();
    void clearSecrets();
    QString moneyType() const;

    int type_;
    bool bankPasswordShow_ = false, fundPasswordShow_ = false, locked_ = false;
    int bankRow_ = 0, currencyRow_ = 0;
    QString serialNo_; // of the latest enquiry's answer
    AxAnswerGate gate_{this};
    int retries_ = 0;
    QStringList bankNames_, currencyNames_;
    QPointer<AxPickerViewSheet> sheet_;
    int pickerType_ = 0;
    axp::View* form_;
    QList<axp::View*> rows_; // bank, currency, bank password, fund password, amount
    axp::TextField* bankField_;
    axp::TextField* moneyField_;
    axp::TextField* passwordField_;
    axp::TextField* fundPasswordField_;
    axp::TextField* amountField_;
    axp::Button* confirmBtn_;
    axp::Button* resetBtn_;
    axp::Label* lockLabel_;
};

} // namespace ax
