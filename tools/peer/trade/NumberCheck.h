#pragma once
// The counters' reading of numbers: a price, amount or money column of an order, transfer
// or repayment must be an exact decimal ("10.01", "100"), never "1e2", "10.01.9x", " 5" or
// "+3". A request with such a number is refused before any book changes.
#include "peer/AxPeer.h"

namespace axpeer {

// Installs the check on `peer` for the money-moving functions of every counter (the rows
// of the client's AxMoneyFunctions.def).
void installNumberCheck(Peer& peer);
// Whether the check reads the numbers of function `function` of counter `system`.
bool checksNumbersOf(int system, int function);
// The counter's refusal of a request whose price, amount or money is no exact decimal;
// nothing for a sound request or a function that moves no money.
std::optional<Answer> numberRefusal(const Request& r);
// Whether `text` is an exact, unsigned decimal (or empty: the column is optional).
bool isExactNumber(const QString& text);
// Whether the column named `name` holds a price, amount or money (the columns checked).
bool isNumberColumn(const QString& name);

} // namespace axpeer
