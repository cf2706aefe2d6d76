#pragma once
// The collateral transfer-back page ("AxMarginSecuCreditReturnPage"): securities move
// from the credit account back into the customer's normal account (712, gh_type "2").
// It is the transfer-in form with `margin_guarantee_back` for its mode, a row with the
// largest quantity the credit positions allow, the holding looked for in the credit
// accounts (112/403), and a transfer that goes out in one step, nothing frozen.
#include "trade/margin/pages/AxMarginSecuCreditSubmitPage.h"

namespace ax {

class AxMarginSecuCreditReturnPage : public AxMarginSecuCreditSubmitPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxMarginSecuCreditReturnPage(const axp::Rect& frame) : AxMarginSecuCreditSubmitPage(frame, true) {}

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxMarginSecuCreditReturnPage>(sel) || AxMarginSecuCreditSubmitPage::respondsTo(sel);
    }
};

} // namespace ax
