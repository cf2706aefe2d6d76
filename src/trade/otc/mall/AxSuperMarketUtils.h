#pragma once
// The texts the product mall, the product detail pages and the OTC order pages show for
// the figures of product answers. Inputs are the servers' texts (a decimal point, no
// thousands separators); a missing figure is "--". Class operations only, no state.
#include <QMap>
#include <QString>

namespace ax {

class AxSuperMarketUtils {
public:
    AxSuperMarketUtils() = delete;

    // Exactly three decimals and "%"; the digits are cut or padded as text, never
    // rounded ("3.14159" gives "3.141%", "5" gives "5.000%"); "--" for an empty text.
    static QString addPercentSignForString(const QString& text);
    // A fraction as a percentage: the value (a text that is no number counts as 0)
    // times 100, six decimals, then addPercentSignForString ("" gives "0.000%").
    static QString addPercentSignForRealString(const QString& text);
    // The value with two decimals, rounded; "--" for an empty text, "0.00" for no number.
    static QString replaceWithDashIfStringIsNull(const QString& text);
    // "限期<text>天", or "--" for an empty text.
    static QString replaceLimitedWithDashIfStringIsNull(const QString& text);
    // "<text>天", or "--" for an empty text.
    static QString replaseDayWithDashIfStringIsNull(const QString& text);
    // Exactly four decimals, cut or padded as text; "--" for an empty text.
    static QString keepFourDecimalString(const QString& text);
    // Service product code -> minimum purchase term in months, from the setting
    // "otc_service_products" ("code-months,..."; a built-in list when unset). A later
    // item of the same code wins; an item without "-" maps to itself.
    static QMap<QString, QString> getProductTermDic();

    // The fixed-decimals rule behind the percentage and four-decimal texts.
    static QString cutToDecimals(const QString& text, int places, const QString& suffix);
};

} // namespace ax
