#pragma once
// The refinancing promise order on the credit counter (system 112), in two variants:
// "REFFinancePromisePage" (page type 0, a financing promise of an amount in a currency,
// 9011 then 9013) and "REFMarginPromisePage" (page type 1, a securities promise of a
// quantity of one stock: the code looked up, 9010 then 9014). Both ask the promise rate of
// the term (9003 on the credit counter) and list the counter's rows below the form (9018
// financing, 9012 securities).
//
// The start and end dates travel as start_date and end_date only in the mode "混合", the
// one mode in which they can be chosen; "T+0约定" and "T+1约定" leave the two columns unset.
//
// The rate belongs to the term, the promisable figure to the mode (and the stock and term
// of a securities promise): another term or mode asks them again for it.
//
// With the keyboard up for the order amount the form is scrolled 50 points (financing) or
// 130 points (securities, whose form is longer); it is back at 0 when the keyboard goes.
#include "trade/pledge/refinancing/AxRefinanceFormPage.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

class AxPromiseCreditPage : public AxRefinanceFormPage, public AxStockAccountListener {
    Q_OBJECT
public:
    static constexpr int kAmountSender = 200;
    static constexpr int kRateSender = 300;
    static constexpr int kLookupSender = 500;

    static QObject* createREFFinancePromisePage(const QVariant& param);
    static QObject* createREFMarginPromisePage(const QVariant& param);
    AxPromiseCreditPage(const axp::Rect& frame, int pageType);
    ~AxPromiseCreditPage() override;

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxPromiseCreditPage>(sel) || AxRefinanceFormPage::respondsTo(sel);
    }
    int pageType() const { return pageType_; }
    const QString& exchangeType() const { return exchangeType_; }

    void componentWillDisplay() override;
    void componentWillDisappear() override;
    void onStockAccountReceived() override;
    void confirmPressed() override;

    axp::TextField* codeField() const { return code_; }
    axp::TextField* amountField() const { return amount_; }
    axp::TextField* startDateField() const { return start_; }
    axp::TextField* endDateField() const { return end_; }
    axp::TextField* modeField() const { return mode_; }
    axp::TextField* termField() const { return term_; }
    axp::TextField* currencyField() const { return currency_; }
    axp::TextField* accountField() const { return account_; }
    axp::Label* promisableLabel() const { return promisable_; }
    axp::Label* rateLabel() const { return rate_; }
    AxRefPicker* modePicker() const { return modes_; }
    AxRefPicker* termPicker() const { return terms_; }
    AxRefPicker* currencyPicker() const { return currencies_; }

private:
    bool financing() const { return pageType_ == 0; }
    void clearForm() override;
    void keyboardShown() override;
    void keyboardHidden() override;
    void applyMode();
    void applyDateRule();
    void askPromisable();
    void askRate();
    void loadAccounts();
    void showAccountOf(const QString& exchangeType);

    int pageType_;
    QString exchangeType_;
    QString stockName_;
    QString lookedUp_; // the code asked of the lookup last
    bool promisableShown_ = false;
    bool rateShown_ = false;
    axp::TextField* account_ = nullptr;
    AxFormPicker<AxStockAccountModel>* accounts_ = nullptr;
    axp::TextField* code_ = nullptr;
    axp::Label* name_ = nullptr;
    axp::TextField* currency_ = nullptr;
    AxRefPicker* currencies_ = nullptr;
    axp::TextField* term_ = nullptr;
    AxRefPicker* terms_ = nullptr;
    axp::TextField* mode_ = nullptr;
    AxRefPicker* modes_ = nullptr;
    axp::TextField* start_ = nullptr;
    axp::TextField* end_ = nullptr;
    axp::Label* promisable_ = nullptr;
    axp::Label* rate_ = nullptr;
    axp::TextField* amount_ = nullptr;
};

} // namespace ax
