#pragma once
// The refinancing lending order ("lendingPage") on the securities counter (system 103):
// a stock looked up by its code (or chosen from the holdings below the form, 403), its
// stockholder account (the tapped holding's own, else the main account of its market),
// the lendable quantity (9050) and the counter's rate for the term
// (9003 on the securities counter), then the order (9051), either an intention ("意向委托",
// never with an agreement number) or a firm order ("确定委托", with its agreement number
// cbpconfer_id).
//
// While the keyboard is up the page's content is 220 points taller and scrolls; the order
// quantity, edited low on the form (its top + 263 beyond 410), is scrolled up to sit above
// the keyboard. When the keyboard goes the page is back at its top and still. The holdings
// lie in a paged area under the buttons with a two-dot indicator.
#include "trade/pledge/refinancing/AxRefinanceFormPage.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

class AxLendingPage : public AxRefinanceFormPage, public AxStockAccountListener {
    Q_OBJECT
public:
    static constexpr int kLookupSender = 100;
    static constexpr int kLendableSender = 300;
    static constexpr int kRateSender = 400;

    static QObject* createPage(const QVariant& param);
    explicit AxLendingPage(const axp::Rect& frame);

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxLendingPage>(sel) || AxRefinanceFormPage::respondsTo(sel);
    }
    const QString& stockName() const { return stockName_; }
    const QString& exchangeType() const { return exchangeType_; }
    const QString& stockAccount() const { return stockAccount_; }
    axp::TextField* codeField() const { return code_; }
    axp::TextField* termField() const { return term_; }
    axp::TextField* declarationField() const { return declaration_; }
    axp::TextField* agreementField() const { return agreement_; }
    axp::TextField* quantityField() const { return quantity_; }
    axp::Label* lendableLabel() const { return lendable_; }
    axp::Label* rateLabel() const { return rate_; }
    AxRefPicker* termPicker() const { return terms_; }
    AxRefPicker* declarationPicker() const { return declarations_; }

    void componentWillDisplay() override;
    void componentWillDisappear() override;
    void onStockAccountReceived() override;
    void confirmPressed() override;
    void userSelectedCode(const QString& code) override;
    void userSelectedRowData(const AxPositionRowData& row) override;

private:
    void clearForm() override;
    void keyboardShown() override;
    void keyboardHidden() override;
    bool firmOrder() const;
    void applyDeclaration();
    void lookUp(const QString& code);
    void accountsKnown();
    void askLendable();
    void askRate();

    QString stockName_, exchangeType_, stockAccount_;
    QString lookedUp_;
    // The stockholder account and market of the holding tapped for the code looked up
    // (empty for a typed code: the main account of its market lends).
    QString heldAccount_, heldExchange_;
    axp::TextField* code_;
    axp::Label* name_;
    axp::TextField* term_;
    AxRefPicker* terms_;
    axp::Label* rate_;
    axp::TextField* declaration_;
    AxRefPicker* declarations_;
    axp::TextField* agreement_;
    axp::Label* lendable_;
    axp::TextField* quantity_;
};

} // namespace ax
