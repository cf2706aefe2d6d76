#pragma once
// The two pages on a lending contract of the securities counter (system 103), over the
// list of the customer's lending contracts (9056): "prepaymentPage" ends a contract early
// (9053: a date and a reason, the whole stored amount), "agreeExtendPage" consents to its
// extension (9054: a quantity, the counterparty's contract number and the recall flag).
//
// The stored contract (number, amount, start date, exchange type, stockholder account) is
// the chosen row's, or, for a typed number, that of the contract lookup's answer once the
// field ends editing (9056 with compact_id); a failed lookup keeps the stored contract.
#include "trade/pledge/refinancing/AxRefinanceFormPage.h"
#include "widgets/button/AxCheckBoxWidgets.h"

namespace ax {

struct AxLoanContract {
    QString compactId, compactAmount, initDate, exchangType, stockAccount;
};

class AxLoanContractPage : public AxRefinanceFormPage {
    Q_OBJECT
public:
    static constexpr int kLookupSender = 100;

    explicit AxLoanContractPage(const axp::Rect& frame);
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxLoanContractPage>(sel) || AxRefinanceFormPage::respondsTo(sel);
    }
    const AxLoanContract& contract() const { return contract_; }
    axp::TextField* contractField() const { return compact_; }

    void userSelectedContract(const AxPositionRowData& row) override;
    void textFieldDidEndEditing(axp::TextField* field) override;

protected:
    axp::TextField* compact_;

private:
    AxLoanContract contract_;
    QString askedFor_;
};

class AxPrepaymentPage : public AxLoanContractPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxPrepaymentPage(const axp::Rect& frame);
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxPrepaymentPage>(sel) || AxLoanContractPage::respondsTo(sel);
    }
    axp::TextField* dateOfEnd() const { return date_; }
    axp::TextField* reasonField() const { return reason_; }
    AxRefPicker* reasonPicker() const { return reasons_; }
    void confirmPressed() override;

private:
    void clearForm() override;
    axp::TextField* date_;
    axp::TextField* reason_;
    AxRefPicker* reasons_;
};

class AxAgreeExtendPage : public AxLoanContractPage, public AxCheckBoxWidgetsDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxAgreeExtendPage(const axp::Rect& frame);
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxAgreeExtendPage>(sel) || AxLoanContractPage::respondsTo(sel);
    }
    axp::TextField* quantityField() const { return quantity_; }
    axp::TextField* oppositeField() const { return opposite_; }
    AxCheckBoxWidgets* recallBox() const { return recall_; }
    bool recallFlag() const { return recallFlag_; }
    void confirmPressed() override;
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;

private:
    void clearForm() override;
    // The quantity of a consent of unknown outcome goes: the contracts cannot show one.
    void forgetAmount() override { quantity_->setText(QString()); }
    axp::TextField* quantity_;
    axp::TextField* opposite_;
    AxCheckBoxWidgets* recall_;
    bool recallFlag_ = false;
};

} // namespace ax
