#pragma once
// Exact decimal texts of the futures forms: prices are counted in whole quote units
// (the price times the code type's unit) and lots in whole numbers, never in floats.
#include <QString>
#include <cstdint>
#include <optional>

namespace ax {

class AxFutsDecimal {
public:
    // Digits with at most one '.', at least one digit, nothing else.
    static bool isDecimal(const QString& text);
    // A decimal without a fraction (or with an all-zero one).
    static bool isWhole(const QString& text);
    // The value times `unit`, truncated to a whole unit; nothing for a text that is not
    // a decimal or whose value does not fit.
    static std::optional<std::int64_t> units(const QString& text, std::int64_t unit);
    // The exact text a request carries for a decimal: no leading zeros, a "0" before a
    // leading point, no point at the end ("007.50" -> "7.50", ".5" -> "0.5", "12." -> "12");
    // "" for a text that is not a decimal.
    static QString normalized(const QString& text);
    // Whole hundredths of a money amount ("12.5" -> 1250); nothing when it has more
    // than two decimals or is not a decimal.
    static std::optional<std::int64_t> cents(const QString& text);
};

} // namespace ax
