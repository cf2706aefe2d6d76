#pragma once
// The client's request families of the ETF, connect and vote, quoted repo and daily cash,
// listed-fund, cash-management, negotiated (OTC quote system, share transfer, carbon and
// cultural exchanges) and stock-pledge businesses, read from the client's own tables (the
// .def files of src/trade/etf_hk_vote, src/trade/repo, src/trade/listedfund_cash,
// src/trade/negotiated and src/trade/pledge): each function's request columns (a setter's
// or one the senders add) and answer columns as the client declares them. A function with
// two classes (28498, whose first class is of the fund family; 307 and 611, also of the
// order entry) declares the columns of both.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace axpeer {

struct FamilyRow {
    QString className;
    int system = 0;
    int function = 0;
    QStringList request;                    // in table order
    QList<std::pair<QString, char>> answer; // column and type ('S', 'L', 'E' ...)
};

// Every class of the families, in table order.
const QList<FamilyRow>& familyRows();
// The distinct function ids of the families, ascending.
QList<int> familyFunctions();
// The request columns of every class of `function` (the first class's order first).
QStringList familyRequestColumns(int function);
// The answer columns of every class of `function` (the first class's order first).
QStringList familyAnswerColumns(int function);

} // namespace axpeer
