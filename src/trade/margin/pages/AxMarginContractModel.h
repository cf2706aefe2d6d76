#pragma once
// One debt contract of the credit account as the repayment pages keep it: the strings of
// one answer row of a financing (720) or securities-lending (706) contract list, never
// parsed here. Where two columns can give a field, the first wins whenever the row
// carries it, even empty.
#include <QList>
#include <QMap>
#include <QString>

namespace ax {

class AxMarginContractModel {
public:
    using Row = QMap<QString, QString>;
    // How a page reads its list.
    enum Reading {
        FinancingForOrder,   // 720 on the repayment order page
        LendingForOrder,     // 706 on the repayment order and direct return pages
        ForCashRepayment,    // 720 on the cash repayment page, 706 on the interest page
    };
    // The records of `rows` in answer order (the cash reading skips rows without serial_no).
    static QList<AxMarginContractModel> fromRows(const QList<Row>& rows, Reading reading);

    QString exchangeType, stockAccount, stockCode, compactID, openDate, compactStatus, entrustPrice, entrustAmount,
        bussinessBalance, bussinessFare, realCompactBalance, realCompactAmount, realCompactInterest, realCompactFare,
        debitBalance;
};

} // namespace ax
