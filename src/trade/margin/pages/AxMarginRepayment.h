#pragma once
// What the repayment pages share: the repayment-way setting, the rows of a list answer
// and exact money text.
#include "network/AxNetEvent.h"
#include "network/AxTablePacket.h"
#include "platform/ui/TextField.h"
#include "trade/margin/pages/AxMarginContractModel.h"

#include <optional>

namespace ax {

// Item `item` of `margin_money_pay_back_way` ("1" offers "指定合约还款" on that page: 0 cash
// repayment, 1 sell to repay, 2 buy to return, 3 direct return); false unless the
// setting has exactly four items.
bool axMarginDesignatedWayOffered(int item);
// True when the setting has four items and item 1 or 2 is "1" (the repayment order page
// then shows its way row).
bool axMarginOrderWayRowShown();

// The data rows of a successful answer's dataset, each as column -> text.
QList<AxMarginContractModel::Row> axMarginAnswerRows(const AxNetEvent& answer);
// The same rows of an answer's dataset already judged a success.
QList<AxMarginContractModel::Row> axMarginAnswerRows(AxTablePacket& answer);

// A money text read exactly in ten-thousandths ("12.5" -> 125000); nothing when the text
// is empty or not a plain decimal number. Digits past the fourth decimal are dropped.
std::optional<qint64> axMarginTenThousandths(const QString& text);
// Ten-thousandths as money text with two decimals, rounded half up.
QString axMarginMoneyText(qint64 tenThousandths);
// A text field delegate shared by the margin pages: the keyboard's confirm key
// ends the editing (the keyboard hides), as the hide key does.
axp::TextFieldDelegate* axMarginEndsOnReturn();

} // namespace ax
