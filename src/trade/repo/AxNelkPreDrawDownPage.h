#pragma once
// A reserved cash withdrawal from the daily cash product ("nelkPreDrawDownPage"): the
// fund account (from the reserved withdrawals listed under the form, 28514), the amount
// that can be reserved (405) and the amount; "确定" reserves it (28513, "action_in" "1")
// through the request lifecycle, after which the funds and the list are asked again.
// A reservation is cancelled by the list's row action ("nelkCancelPreDrawDownPage").
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/repo/AxNelkFormKit.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxTypingRule.h"

namespace ax {

class AxNelkPreDrawDownPage : public AxViewPage,
                              public AxMoneyObserver,
                              public AxStockPositionDelegate {
    Q_OBJECT
public:
    static constexpr int kCapitalSender = 1004;
    static QObject* createPage(const QVariant& params);
    explicit AxNelkPreDrawDownPage(const axp::Rect& frame);
    ~AxNelkPreDrawDownPage() override;

    void confirmPressed();
    void resetPressed();
    void sendBankCapitalQuery();
    axp::TextField* fundField() const { return fund_; }
    axp::TextField* availableField() const { return available_; }
    axp::TextField* amountField() const { return amount_; }
    AxStockPositionView* positionView() const { return list_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxNelkPreDrawDownPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void getReturnPacket(AxTablePacket& answer) override;
    void userSelectedCode(const QString& code) override;

private:
    QStringList fundAccounts_;
    AxFormAnswers answers_;
    nelk::AmountField amountKit_;
    axp::TextField* fund_;
    axp::TextField* available_;
    axp::TextField* amount_;
    AxStockPositionView* list_;
};

} // namespace ax
