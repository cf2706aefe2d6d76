#pragma once
// The extension ("REFPromiseExtendPage", page type 0, 9015) and the return
// ("REFPromiseReturnPage", page type 1, 9016) of a refinancing promise contract on the
// credit counter, over the list of the customer's promise contracts (9019): a chosen row
// fills the contract number and the quantity with its balance. The return variant says
// "归还" in its label, its button and its messages; the quantity is read by the one amount
// rule on its whole text.
#include "trade/pledge/refinancing/AxRefinanceFormPage.h"

namespace ax {

class AxPromisExtendAndReturnPage : public AxRefinanceFormPage {
    Q_OBJECT
public:
    static QObject* createREFPromiseExtendPage(const QVariant& param);
    static QObject* createREFPromiseReturnPage(const QVariant& param);
    AxPromisExtendAndReturnPage(const axp::Rect& frame, int pageType);

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxPromisExtendAndReturnPage>(sel) || AxRefinanceFormPage::respondsTo(sel);
    }
    int pageType() const { return pageType_; }
    axp::TextField* contractField() const { return contract_; }
    axp::TextField* quantityField() const { return quantity_; }
    // "展期数量" or "归还数量".
    QString quantityLabel() const;

    void confirmPressed() override;
    void userSelectedContract(const AxPositionRowData& row) override;

private:
    void clearForm() override;
    // The quantity of an extension or return of unknown outcome goes: no list tells one
    // return from another, and the contract's balance under the form is read again.
    void forgetAmount() override { quantity_->setText(QString()); }
    int pageType_;
    axp::TextField* contract_;
    axp::TextField* quantity_;
};

} // namespace ax
