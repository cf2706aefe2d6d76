#pragma once
// The one reading of a typed amount that a request may carry (money, shares, a plan's
// amount): a plain decimal above zero with at most `places` fraction digits, digits on
// both sides of a point, sent in its normalised form ("002" goes out as "2", "1.50" as
// "1.5"), so the counter never sees a text the customer did not mean. A form reads the
// field again with it before any confirmation: the typing filter (AxTypingRule) lets a
// number on its way through ("12.", "."), this rule does not.
#include <QString>
#include <optional>

namespace ax {

struct AxAmount {
    enum Kind { Empty, Malformed, Zero, Valid } kind = Empty;
    QString normalised; // set for Valid only
};

// Reads an amount text (blanks around it ignored): Empty (nothing typed), Malformed (not
// a plain decimal of at most `places` places, or more than fifteen whole digits), Zero (a
// well-formed zero, "00" and "0.0" too) or Valid with its normalised text. Built on
// axp::exactDecimal (platform/NumberText.h).
AxAmount axReadAmount(const QString& text, int places = 2);
// A normalised amount as a confirmation shows it: its fraction filled with zeros to at
// least `places` digits ("12.6" -> "12.60", "12" -> "12.00"; "1.234" stays), the digits
// sent unchanged. A text that is not a plain decimal is returned as it is.
QString axShownAmount(const QString& normalised, int places = 2);
// A whole number above zero (plan counts, deduction days): the number, else nothing.
std::optional<long long> axReadWholeNumber(const QString& text);

} // namespace ax
