#pragma once
// The action alert of one row of the cash-management registrations (query 7470, its
// "操作" button): "关闭" (index 0) closes it; "修改" (1) opens "cashModifyPage" with the
// row's columns as its parameters, on top of the current page; "注销" (2) hands the row
// to the query row actions, which confirm and send the cancellation 7476 through the
// request lifecycle. The row's columns (stock_account, trans_account, fund_company,
// fund_code, fund_name, ofcash_status) are captured when the row is tapped.
//
// The alert is owned by the window while shown and goes when it closes.
#include "platform/ui/AlertView.h"

#include <QVariantMap>

namespace ax {

class AxCashQueryAlertPage : public axp::AlertView, public axp::AlertViewDelegate {
public:
    AxCashQueryAlertPage(const QString& title, const QVariantMap& params);
    const QVariantMap& params() const { return params_; }
    void alertViewDidDismissWithButtonIndex(axp::AlertView* alert, int index) override;

private:
    QVariantMap params_;
};

} // namespace ax
