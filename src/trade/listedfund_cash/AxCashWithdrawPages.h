#pragma once
// Three small cash-management pages:
// - "prevFundSetting" (AxPreserveFundSettingPage): the reserved funds kept in the stock
//   account (28504, the row of the session's client, else the single row) and a new
//   amount (28503 without fund_code), with the prompt of "econtract_prefund_prompt";
// - "cashFastWithdrawPage" (AxCashFastWithdrawPage): a product code, its name (7413) and
//   withdrawable share (7472), the share withdrawn (7488) once the agreement "m" is found
//   signed (271) and the customer confirmed it; a failed look-up, or a code edited to
//   fewer than six digits, clears the product and nothing is sent without one; shares
//   must be above zero;
// - "fastWithdrawProtocolPage" (AxFastWithDrawProtocolPage): the fast-withdrawal
//   agreement "m": its status (271), the link of "cash_register_protocol_content", the
//   consent box and "开通权限" (28498).
#include "trade/listedfund_cash/AxCashFormPage.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/contract/AxAgreementReader.h"
#include "widgets/form/AxTypingRule.h"

namespace ax {

class AxPreserveFundSettingPage : public AxCashFormPage {
    Q_OBJECT
public:
    static constexpr int kQuerySender = 28504, kSetSender = 28503;
    static QObject* createSettingPage(const QVariant& param);
    explicit AxPreserveFundSettingPage(const axp::Rect& frame);
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxPreserveFundSettingPage>(sel) || AxCashFormPage::respondsTo(sel);
    }
    QString targetName() const { return QStringLiteral("prevFundSetting"); }
    void componentDidDisplay() override { sendRequestForPreserveFund(); }
    void sendRequestForPreserveFund();
    void confirmPressed();
    axp::Label* moneyTypeLabel() const { return moneyType_; }
    axp::Label* balanceLabel() const { return balance_; }
    axp::Label* timeLabel() const { return time_; }
    axp::TextField* amountField() const { return amountField_; }
    axp::Label* promptLabel() const { return prompt_; }

protected:
    QString placedText(const AxMoneyOutcome&) const override { return QStringLiteral("预留资金设置完成!"); }
    void placed(const AxMoneyOutcome& outcome) override;
    // A setting of unknown outcome may be what the counter keeps now: its figure is asked again.
    void moneyFailed(const AxMoneyOutcome& outcome) override;

private:
    axp::Label *moneyType_, *balance_, *time_, *prompt_ = nullptr;
    axp::TextField* amountField_;
    AxNumberFilter amountFilter_;
};

class AxCashFastWithdrawPage : public AxCashFormPage, public axp::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kInfoSender = kProductSender, kShareSender = 10000, kAgreementSender = 271;
    static QObject* createCashFastWithdrawPage(const QVariant& param);
    explicit AxCashFastWithdrawPage(const axp::Rect& frame);
    axp::TextField* codeField() const { return codeField_; }
    axp::Label* nameLabel() const { return nameLabel_; }
    axp::Label* shareLabel() const { return shareLabel_; }
    axp::TextField* shareField() const { return shareField_; }
    axp::Button* confirmButton() const { return confirmButton_; }
    QString fundCompany() const { return fundCompany_; }
    void confirmButtonPressed();
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                 const QString& text) override;

protected:
    QString placedText(const AxMoneyOutcome& outcome) const override;
    void placed(const AxMoneyOutcome& outcome) override;
    // A withdrawal of unknown outcome may have lowered the holding: its share goes and the
    // share that can be withdrawn is asked again.
    void moneyFailed(const AxMoneyOutcome& outcome) override;
    void failed() override
    {
        agreementAsked_ = false;
        confirmButton_->setEnabled(true);
    }

private:
    void onCodeChanged();
    // The checks of the form, each failure said; true when a withdrawal can be built.
    bool formIsSound() const;
    void agreementAnswered(bool signedAgreement);
    bool agreementAsked_ = false;
    axp::TextField* codeField_;
    axp::Label* nameLabel_;
    axp::Label* shareLabel_;
    axp::TextField* shareField_;
    axp::Button* confirmButton_;
    AxNumberFilter shareFilter_;
    QString fundCompany_;
};

class AxFastWithDrawProtocolPage : public AxCashFormPage, public AxCheckBoxWidgetsDelegate {
    Q_OBJECT
public:
    static constexpr int kStatusSender = 271;
    static QObject* createFastWithdrawProtocolPage(const QVariant& param);
    explicit AxFastWithDrawProtocolPage(const axp::Rect& frame);
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxFastWithDrawProtocolPage>(sel) || AxCashFormPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    bool signFlag() const { return signFlag_; }
    axp::Label* statusLabel() const { return status_; }
    AxCheckBoxWidgets* checkBox() const { return box_; }
    axp::Button* confirmButton() const { return confirm_; }
    axp::Button* link() const { return link_; }
    // Whether the agreement's text has loaded in the reader (true when there is none).
    bool agreementRead() const { return reads_.allRead(); }
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;
    void confirmPressed();
    void underlineBtnClick();

protected:
    QString placedText(const AxMoneyOutcome&) const override { return QStringLiteral("快速取现协议已签署"); }
    void placed(const AxMoneyOutcome& outcome) override;
    // Its own status (271 "m"), not the fund authority's list of the shared signing row.
    std::optional<AxMoneyRequest::List> pageList() const override;
    void moneyFailed(const AxMoneyOutcome& outcome) override;
    void moneyListDidAnswer(const AxMoneyFunction& fn) override;

private:
    void sendStatusQuery();
    bool signFlag_ = false;
    bool statusWithdrawn_ = false; // after an unknown signing, until the status has answered
    axp::Label* status_;
    axp::Button* link_;
    AxCheckBoxWidgets* box_;
    AxAgreementReads reads_;
    axp::Button* confirm_;
};

} // namespace ax
