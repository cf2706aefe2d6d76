#pragma once
// The service product order ("OTCServiceProductBuyPage", "产品购买"): a service sold by the
// month at a unit price for at least the product's minimum months (the setting
// "otc_service_products"). The customer types the code (10000 looks it up), the amount
// must be a whole number of months of the price, at least the minimum, and no more than
// the available money shown ("购买金额超过可用资金！" before anything is asked); the risk
// questionnaire comes first when the customer's assessment is not valid, then the
// e-signature agreement and the product's e-contract (AxOtcGateRunner; the contract is
// asked for the code ordered), then "交易确认" and the order 10010 through the request
// lifecycle: it begins tomorrow and ends the months and one day later.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TextField.h"
#include "trade/otc/pages/AxOtcGateRunner.h"
#include "trade/session/AxAnswerGate.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/suitability/AxTradeSuitableTestPage.h"
#include "widgets/form/AxFormAnswers.h"

#include <QDate>
#include <functional>

namespace axp {
class Button;
class Label;
class ScrollView;
} // namespace axp

namespace ax {

class AxFormView;

class AxOTCServicePRPage : public AxViewPage,
                           public AxMoneyObserver,
                           public axp::TextFieldDelegate,
                           public CallBackTestDelegate {
    Q_OBJECT
public:
    enum Sender { kCapitalSender = 405, kCodeSender = 10000 };
    static QObject* createOTCServiceProductBuyPage(const QVariant& params);
    explicit AxOTCServicePRPage(const axp::Rect& frame);

    void setData(const QVariant& data);
    void submitPressed();
    // The clock of the order's dates (tests set it).
    void setToday(std::function<QDate()> today) { today_ = std::move(today); }

    axp::TextField* codeField() const { return codeField_; }
    axp::TextField* amountField() const { return amountField_; }
    axp::Label* priceLabel() const { return priceLabel_; }
    axp::Label* availableLabel() const { return availableLabel_; }
    axp::Label* hintLabel() const { return hintLabel_; }
    axp::Button* submitButton() const { return submit_; }
    int minimumMonths() const;
    AxOtcGateRunner* gate() const { return runner_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxOTCServicePRPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    bool onNetResponse(AxNetEvent& event) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                  const QString& replacement) override;
    bool textFieldShouldReturn(axp::TextField* f) override;
    void testCommitSuccess() override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

private:
    void codeChanged();
    void clearProduct();
    void runGate();
    void confirmOrder();
    QString hintText() const;

    AxFormAnswers answers_;
    axp::ScrollView* scroll_;
    AxFormView* form_;
    axp::TextField* codeField_;
    axp::Label* nameLabel_;
    axp::Label* priceLabel_;
    axp::Label* availableLabel_;
    axp::TextField* amountField_;
    axp::Label* hintLabel_;
    axp::Button* submit_;
    AxOtcGateRunner* runner_;
    QString price_, prodTaNo_, eContractFlag_, eContractContent_, productCode_;
    int months_ = 0;
    bool waitingTest_ = false;
    std::function<QDate()> today_;
};

} // namespace ax
