#pragma once
// The text a query list or detail line shows for one answer value: the code's name, the
// time as HH:mm:ss, the number at its decimals (one table of entries, AxQueryDisplay.def).
// A price of a row that names its security on a stock exchange is shown at that market's
// number of places, the rule by which the order forms write a price (stringOfPrice), so
// that a loaded row, a pushed row and a confirmation show one figure alike.
#include <QString>
#include <optional>

namespace ax {

// The security a row is of, as the counters' rows name it.
struct AxQueryRowSecurity {
    QString code;         // stock_code
    QString exchangeType; // exchange_type
};

class AxQueryDisplay {
public:
    enum class Kind { Plain, Time, Date, Price, Cost, Money, Quantity };
    // A price or a cost: shown at the row's market's places.
    static bool isPriceLike(Kind k) { return k == Kind::Price || k == Kind::Cost; }
    // The shown text of `value` in answer column `column` of counter `system` (0: the
    // entries of any counter only), in a row of `security`.
    static QString text(int system, const QString& column, const QString& value, const AxQueryRowSecurity& security = {});
    // The name of code `value` in answer column `column` of counter `system`; any other
    // value as it is (no number is formatted: for lists whose figures are formatted already).
    static QString name(int system, const QString& column, const QString& value);
    static Kind kindOf(const QString& column);
    static QString formatted(Kind kind, const QString& value);
    // The number of places of the prices in a row of `security` at counter `system`: its
    // market's (the stock and credit counters' securities of the stock exchanges),
    // nothing when the row names no such security.
    static std::optional<int> pricePlaces(int system, const AxQueryRowSecurity& security);
    // A price text at `places` places: the counter's zeros beyond them go and missing
    // ones are added; a digit that counts beyond them stays (a price is never cut).
    // With `rounded` (a cost) a digit beyond them rounds instead. A value that is no
    // plain number is returned as it is.
    static QString priceAtPlaces(const QString& value, int places, bool rounded = false);
    // The title of a list group headed by a date: a counter's "yyyyMMdd" reads "yyyy-MM-dd";
    // any other value as it is.
    static QString groupTitle(const QString& value);
};

} // namespace ax
