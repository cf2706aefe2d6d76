#pragma once
// The amounts of the fund order forms (money to buy, shares to redeem or convert, plan
// amounts): what a field admits while typing, and the one reading of a typed amount that
// an order may carry. Typing admits digits and the decimal point a character at a time;
// an order carries only a plain decimal above zero with at most two decimals, sent in
// its normalised form ("002" goes out as "2", "1.50" as "1.5"), so that the counter never
// sees a text the user did not mean.
#include "platform/ui/TextField.h"

#include <QString>
#include <optional>

namespace ax {

// The input filter of an amount field: a non-empty replacement is taken only when it
// consists of digits and points; a deletion always.
class AxFundAmountFilter : public axp::TextFieldDelegate {
public:
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField*, axp::TextRange,
                                                                  const QString& replacement) override;
    static AxFundAmountFilter& shared();
};

struct AxFundAmount {
    enum Kind { Empty, Malformed, Zero, Valid } kind = Empty;
    QString normalised; // set for Valid only
};

// Reads an amount text: Empty (nothing typed), Malformed (not a decimal of at most two
// places), Zero (a well-formed zero) or Valid with its normalised text.
AxFundAmount axReadFundAmount(const QString& text);
// A whole number above zero (plan counts, deduction days): the number, else nothing.
std::optional<long long> axReadWholeNumber(const QString& text);

} // namespace ax
