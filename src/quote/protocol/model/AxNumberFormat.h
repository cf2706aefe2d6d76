#pragma once
// The number texts of quote and trade pages. They print exactly as C's printf with a
// long double does ("%.2Lf"), so that every page shows the same rounding, but always
// with a '.' whatever the process locale.
#include <QString>
#include <cstdint>

namespace ax {

// `value` with `decimals` decimals; as a percentage (value x 100 and "%") when asked.
// Decimals outside 0..20 are clamped.
QString stringWithDecimals(double value, std::int64_t decimals, bool asPercent);
// Amounts with the unit words 万 (10^4), 亿 (10^8) and 千亿 (10^11), two decimals;
// "0.00" for |x| < 0.01; below 10,000 the integer without unit.
QString stringWithAmountUnit(double value);
// "--" for 0, otherwise stringWithAmountUnit.
QString stringWithAmountUnitOrDash(std::int64_t value);

// printf "%.<decimals>Lf" of a long double (the shared primitive of the texts).
QString axFormatFixed(long double value, int decimals);
// A change in per cent, `percent` with `decimals` decimals and "%": a change too small
// to show reads "0.00%", never "-0.00%".
QString axPercentText(long double percent, int decimals);

} // namespace ax
