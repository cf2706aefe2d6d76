#include "widgets/form/AxTypingRule.h"

#include "platform/NumberText.h"

namespace ax {

const AxTypingRule& AxTypingRule::of(AxTypingKind kind)
{
    // places, length, whole digits, leading point, zero replaced, leading zeros
    static const AxTypingRule kBankMoney{2, 13, 0, false, true, false};
    static const AxTypingRule kReservedFunds{3, 0, 0, false, true, false};
    static const AxTypingRule kRepoMoney{2, 0, 0, false, false};
    static const AxTypingRule kPlanMoney{2, 0, 10, true, false};
    static const AxTypingRule kCashShares{9, 14, 0, true, false};
    static const AxTypingRule kPriceOrAmount{3, 0, 0, true, false};
    static const AxTypingRule kOrderDecimal{3, 0, 0, true, false};
    static const AxTypingRule kFundShares{9, 0, 0, true, false};
    static const AxTypingRule kWholeAmount{0, 10, 0, false, false};
    switch (kind) {
    case AxTypingKind::BankMoney: return kBankMoney;
    case AxTypingKind::ReservedFunds: return kReservedFunds;
    case AxTypingKind::RepoMoney: return kRepoMoney;
    case AxTypingKind::PlanMoney: return kPlanMoney;
    case AxTypingKind::CashShares: return kCashShares;
    case AxTypingKind::PriceOrAmount: return kPriceOrAmount;
    case AxTypingKind::OrderDecimal: return kOrderDecimal;
    case AxTypingKind::FundShares: return kFundShares;
    case AxTypingKind::WholeAmount: return kWholeAmount;
    }
    return kBankMoney;
}

std::optional<QString> AxTypingRule::judge(const QString& text, axp::TextRange range, const QString& replacement) const
{
    if (range.location < 0 || range.length < 0 || range.location > text.size() ||
        range.length > text.size() - range.location)
        return std::nullopt;
    QString next = text.left(range.location) + replacement + text.mid(range.location + range.length);
    const bool deletion = replacement.isEmpty();
    if (zeroReplaced && text == QLatin1String("0") && range.location == 1 && range.length == 0 &&
        replacement.size() == 1 && replacement.front() >= QLatin1Char('1') && replacement.front() <= QLatin1Char('9'))
        next = replacement;
    if (next.isEmpty())
        return next;
    if (maxLength > 0 && next.size() > maxLength)
        return std::nullopt;
    const bool lonePoint = next == QLatin1String(".");
    if (!lonePoint && !axp::exactDecimal(next, places))
        return std::nullopt;
    if (lonePoint && (places <= 0 || !leadingPoint))
        return std::nullopt;
    const QString whole = next.section(QLatin1Char('.'), 0, 0);
    if (maxWholeDigits > 0 && whole.size() > maxWholeDigits)
        return std::nullopt;
    // What a deletion leaves of a number stays (it was typed that way); typing never
    // makes a leading point or a superfluous zero where the row has none.
    if (!deletion) {
        if (!leadingPoint && next.startsWith(QLatin1Char('.')))
            return std::nullopt;
        if (!leadingZeros && whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
            return std::nullopt;
    }
    return next;
}

void AxNumberFilter::apply(axp::TextField* field)
{
    if (!field)
        return;
    field->setNumberInput(rule_.places);
    field->setDelegate(this);
}

bool AxNumberFilter::shouldChange(axp::TextField* field, axp::TextRange range, const QString& replacement) const
{
    const QString text = field ? field->text() : QString();
    const std::optional<QString> next = rule_.judge(text, range, replacement);
    if (!next)
        return false;
    const QString plain = text.left(range.location) + replacement + text.mid(range.location + range.length);
    if (*next == plain)
        return true;
    if (field) // the replaced "0": the field takes the rule's text, the cursor at its end
        field->setText(*next);
    return false;
}

} // namespace ax
