#pragma once
// The peer's named funds, one row each, read by every server that answers them: the
// counter's fund desk (products, holdings, orders and plans of 103) and the product
// mall's server and the hybrid pages' fund list (115), so that every page names a fund
// and shows its figures the same way. The first four are the home carousel's (000001,
// 000009, SF0001, 000011); SF0001 is sold by the mall only.
#include <QList>
#include <QString>

namespace axpeer {

struct BookFund {
    QString code;
    QString name;        // the short name every list shows
    QString company;     // the fund company's code on the counter
    QString companyName;
    QString companyFullName;
    int riskLevel = 0;   // 1 (low) to 5 (high)
    QString riskName;
    QString counterType; // ofund_type: "0" ordinary, "m" money fund
    QString mallType;    // prod_type of the mall: "3" equity, "4" mixed, "5" money, "6" fixed yield
    QString profitMode;  // "0" net value, "1" money fund, "2" expected yield
    QString nav;         // the unit net value ("1.0000" for a money fund)
    QString navTotal;
    QString yieldRate;   // seven-day or expected yearly yield, percent
    QString gain;        // a money fund's profit per ten thousand shares
    QString startBalance;
    QString status;      // the product's status: "1" open, "0" in its offering
    bool onCounter = true;
};

const QList<BookFund>& fundBook();
// The fund of `code`; a fund the book does not carry is a fixture fault and aborts.
const BookFund& bookFund(const QString& code);

} // namespace axpeer
