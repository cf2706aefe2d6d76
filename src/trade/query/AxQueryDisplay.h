#pragma once
// The text a query list or detail line shows for one answer value: the code's name, the
// time as HH:mm:ss, the number at its decimals (one table of entries, AxQueryDisplay.def).
#include <QString>

namespace ax {

class AxQueryDisplay {
public:
    enum class Kind { Plain, Time, Price, Money, Quantity };
    // The shown text of `value` in answer column `column` of counter `system` (0: the
    // entries of any counter only).
    static QString text(int system, const QString& column, const QString& value);
    static Kind kindOf(const QString& column);
    static QString formatted(Kind kind, const QString& value);
};

} // namespace ax
