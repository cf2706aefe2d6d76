#pragma once
// The one typing filter of the number fields of the business forms. Every variant the
// pages need is a row of data (AxTypingRule), and every edit - a key, a paste, a deletion -
// is judged on the whole text it would leave, never on the replacement alone, so "1", ".",
// "." never gives "1.." and a pasted "12a" never reaches an amount.
//
// The judgement is axp::exactDecimal (platform/NumberText.h) with the row's places, plus
// the row's own limits. A field that uses a rule also gets the platform's number input
// with the same places (apply()), so editing ends in the normalised number.
//
//   AxNumberFilter filter(AxTypingRule::of(AxTypingKind::BankMoney));
//   filter.apply(moneyField);          // the field's delegate: the filter itself
//   // or, from a page that is the field's delegate:
//   return filter.shouldChange(field, range, replacement);
#include "platform/ui/TextField.h"

#include <QString>
#include <optional>

namespace ax {

// The variants of the business forms' number fields.
enum class AxTypingKind {
    BankMoney,     // money of the bank transfers: 2 places, no leading "." and no "00" (a digit
                   // typed after a lone "0" replaces it), 13 characters at most
    ReservedFunds, // reserved funds: as BankMoney with 3 places, no length cap
    RepoMoney,     // quoted-repo money: 2 places, digits before any point
    PlanMoney,     // transfer plans: at most 10 whole digits and 2 places
    CashShares,    // cash-management shares and amounts: 9 places, 14 characters
    PriceOrAmount, // prices and amounts of the repo, OTC and withdrawal forms: 3 places
    OrderDecimal,  // listed-fund and agreement-price order prices: 3 places
    FundShares,    // listed-fund shares and money: 9 places
    WholeAmount,   // a whole amount: digits only, 10 characters
};

struct AxTypingRule {
    int places = 2;            // fraction digits; 0 takes whole numbers only
    int maxLength = 0;         // characters of the whole text; 0: no cap
    int maxWholeDigits = 0;    // digits before the point; 0: no cap
    bool leadingPoint = true;  // a "." may begin the text (".5" on its way to 0.5)
    bool zeroReplaced = false; // a digit typed after a lone "0" replaces the "0"
    bool leadingZeros = true;  // "05", "00" may be typed (the request carries the normalised number)

    static const AxTypingRule& of(AxTypingKind kind);

    // The text the field holds after replacing `range` of `text` with `replacement`, or
    // nothing when the edit is refused. A deletion is refused only when what is left is
    // no number at all.
    std::optional<QString> judge(const QString& text, axp::TextRange range, const QString& replacement) const;
};

// A rule as a text-field delegate. The filter is not owned by the field: the page keeps it.
class AxNumberFilter : public axp::TextFieldDelegate {
public:
    explicit AxNumberFilter(const AxTypingRule& rule = {}) : rule_(rule) {}
    const AxTypingRule& rule() const { return rule_; }
    // Number input with the rule's places, and this filter as the field's delegate.
    void apply(axp::TextField* field);
    // The judgement for a page that is the field's delegate itself: true lets the field
    // apply the edit; a different resulting text (the replaced "0") is put there now.
    bool shouldChange(axp::TextField* field, axp::TextRange range, const QString& replacement) const;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                  const QString& replacement) override
    {
        return shouldChange(field, range, replacement);
    }

private:
    AxTypingRule rule_;
};

} // namespace ax
