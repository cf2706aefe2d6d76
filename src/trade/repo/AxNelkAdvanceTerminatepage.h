#pragma once
// Ending a daily cash contract before maturity: page type 0 ("nelkAdvanceTerminatePage")
// buys it back now (28518); page type 1 ("nelkLargeReserveTerminatePage", or the
// "大额预约" box) reserves the buy-back for a date (28521, "qrp_pre_type" "0"). The
// customer picks a contract of the unexpired list under the form (28520, "action_in"
// "1" or "2"), keeps or lowers the amount and confirms; the request goes through the
// request lifecycle and the list is asked again after it.
#include "MainFrame/framework/AxViewPage.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/repo/AxNelkFormKit.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxTypingRule.h"

#include <QMap>

namespace ax {

class AxNelkAdvanceTerminatepage : public AxViewPage,
                                   public AxMoneyObserver,
                                   public AxStockPositionDelegate,
                                   public AxCheckBoxWidgetsDelegate {
    Q_OBJECT
public:
    static QObject* createAdvanceTerminatePage(const QVariant& params);
    static QObject* createLargeReserveTerminatePage(const QVariant& params);
    AxNelkAdvanceTerminatepage(const axp::Rect& frame, int pageType);
    ~AxNelkAdvanceTerminatepage() override;

    int pageType() const { return pageType_; }
    void setPageType(int type);
    void setNelkQueryRowData(const QMap<QString, QString>& row);
    void confirmPressed();
    void resetPressed();
    axp::TextField* amountField() const { return amount_; }
    axp::TextField* codeField() const { return code_; }
    axp::TextField* dateField() const { return date_; }
    AxCheckBoxWidgets* checkBox() const { return box_; }
    AxStockPositionView* positionView() const { return list_; }

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxNelkAdvanceTerminatepage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void userSelectedContract(const AxPositionRowData& row) override;
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;

private:
    void layoutForm();
    void clearForm();
    QString amountLabel() const;
    // The label of what the amount may not exceed.
    QString availableLabel() const;

    int pageType_;
    QString serialNo_, exchangeType_, entrustDate_, stockAccount_;
    nelk::AmountField amountKit_;
    axp::Label* labels_[5];
    axp::TextField* code_;
    axp::TextField* name_;
    axp::TextField* available_;
    axp::TextField* date_;
    axp::TextField* amount_;
    AxFormPicker<QString>* dates_;
    AxCheckBoxWidgets* box_;
    axp::Label* boxLabel_;
    axp::Button* confirm_;
    axp::Button* reset_;
    AxStockPositionView* list_;
};

} // namespace ax
