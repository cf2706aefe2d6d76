#pragma once
// The shared class-level helpers that go with the settings store (AxConfigration):
// resource lookup with the Documents-over-package rule, fonts and style-sheet
// colours, device switches read from settings, text, date and amount formatting,
// input validators, name tables, icon names and the standard message box.
//
// They are static members of one helper class rather than of AxConfigration, so
// that the store's own file stays the store; each keeps the store operation's
// name (AxConfigration::getImgFile: is AxConfigrationHelpers::getImgFile).
// Stateless apart from the measured screen scale and the store's home-notice
// flag. Main thread, like the pages that call them.
#include "platform/ui/Image.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace axp {
class AlertView;
}

namespace ax {

class AxConfigrationHelpers {
public:
    // --- resource lookup -----------------------------------------------------
    // Documents/<product key>/[<style>/]<name>, then <package>/[<style>/]<name>.
    // With the image flag a Documents hit is answered as its full image path (see
    // imageFullPathWithPath) and an image must load from it; a package hit is
    // answered as it stands. Empty text for an empty name, nothing when absent.
    static std::optional<QString> getFilePath(const QString& name, const QString& style, bool imgFlag);
    static std::optional<QString> getFilePath(const QString& name, const QString& style);
    static std::optional<QString> getFilePath(const QString& name);
    // Without the flag: the path when a file is there. With it: the full image
    // path when an image loads from it.
    static std::optional<QString> checkFilePath(const QString& path, bool imgFlag);
    // A path whose last component has a "." as it is; otherwise "@2x" (on a screen
    // scale above 1.1) and ".png" appended.
    static QString imageFullPathWithPath(const QString& path);
    // The image at the looked-up path, else the package image of the name's last
    // component; a null image for an empty name or when neither exists.
    static axp::Image getImgFile(const QString& name, const QString& style);
    static axp::Image getImgFile(const QString& name);
    // Scale of the package image "Icon", measured once (the screen's scale when
    // there is no such image).
    static double screenScale();
    // Test only: forget the measured scale.
    static void resetScreenScaleForTesting();

    // --- fonts and colours -----------------------------------------------------
    // Style "bold": "HelveticaNeue-Bold"; otherwise the system font.
    static QFont systemFontOfSize(double size, const QString& style);
    static QFont systemFontOfSize(double size);
    static std::optional<QString> valueOfCSS(const QString& classList, const QString& key);
    // The colour of that value, black when there is none.
    static QColor uiColorOfCSS(const QString& classList, const QString& key);
    static QColor uiColorFromString(const QString& text);
    // "#C23640" above the base, "#0b9a00" below, "#6c6c6c" equal.
    static QString getColorString(double value, double base);

    // --- device tests and switches --------------------------------------------
    static bool isIOS5();
    static bool isIOS7();
    static bool isIOS8();
    static bool isLoadBalance();     // "site_use_load_balance_protocol" is "true"
    static bool isVolume64();        // "quote_use_volume64_protocol" is "true"
    static bool isAnydoorEnabled();  // "anydoor_enable" is "true"
    static bool isTalkingDataEnabled();
    // "sys-connecttype": 2 for WAP2, 1 for WAP (case-insensitive), else 0.
    static int connectionType();
    // "terminal_os", or "MI;UUID" when empty.
    static QString terminalOS();
    // Market types 0x1100 to 0x12FF.
    static bool supportQuote64(int marketType);
    // Bit mask of the code search view, from the app type, added functions and settings.
    static std::uint32_t getSearchViewType();
    // Writes "0.000" to the traffic counters (persistent and run-time).
    static void resetNetcount();
    // Posts bus event 2013 the first time it is asked in this process.
    static void showHomePageAffiche();

    // --- text, time and numbers -------------------------------------------------
    static QString currentSystemTime();                 // "HH:mm:ss"
    static QString getLasNDate(std::int64_t n);         // n days back, "yyyyMMdd"
    // Size of `text` wrapped at words into `width`; lines split at "\n" are
    // measured one by one and their integer heights summed.
    static QSizeF getHeightSizeFormString(const QString& text, const QFont& font, int width);
    static QString trimString(const QString& text);     // spaces and tabs
    static bool isNullString(const std::optional<QString>& text);
    static QString doubleToFormatStr(double value);     // "%.0f" when whole, else "%.2f"
    static int hexStringToDecimal(const std::optional<QString>& hex);
    static QString sxAmountToString(double amount);
    static int selectPickViewIndex(const std::optional<QStringList>& list, const std::optional<QString>& text);
    // "a-b<sep>c-d": type 1 maps the second part to the first ("name-code" lists
    // become code -> name), other types the first to the second. The key (the
    // code) is turned from "0x.." hexadecimal into decimal text; empty keys and
    // elements of fewer than two parts are skipped. Separator ";" when empty;
    // nothing for an empty text.
    static std::optional<QMap<QString, QString>> getDicWithStr(const QString& text, int type, const QString& separator);

    // --- validators ---------------------------------------------------------------
    // The pattern (case-insensitive) matches and its last match ends at the text's end.
    static bool validRegex(const QString& text, const QString& pattern);
    static bool validTelNumExp(const QString& text);
    static bool validDigitOfDecimalPointMaxTwoExp(const QString& text);
    static bool validNonNegativeInteger(const QString& text);
    static bool validPureNumberString(const QString& text);
    // A stockholder account that cannot be used: no name, or exchange type empty or "0".
    static bool isInvalidateExchange(const QString& exchangeType, const QString& name);
    static bool showTopRank(const QString& code);

    // --- name tables --------------------------------------------------------------
    static QString getRiskLevelName(int level);
    static QString getFundTypeName(int type);
    static QString getFinancialType(int type);
    static QString getProductStatus(const QString& status);
    static QString getSortColumnByName(const QString& title);
    // From "risk_level_name_relationship" ("0=保守型;1=..." by default).
    static QMap<QString, QString> getClientRiskLevelNameDic();
    static QString getClientRiskNameWithLevel(const QString& level);
    static int changToNewQuoteColTypeWithOldType(int oldType);
    // Icon image name of a requirement id in group 0 home, 1 trade, 2 margin, 3 option.
    static std::optional<QString> imgNameWithreqID(const QString& reqId, int type);

    // --- message boxes -----------------------------------------------------------
    // Shows, later on the main thread, an alert with one button "确认".
    static void MessageBox(const QString& message, const QString& title);
    static void MessageBox(const QString& message); // titled "提示"
    // Title in the 20-point system font; the message left-aligned from `offset`.
    static void formatMessageContent(axp::AlertView* alert, double offset);
    static void formatMessageContent(axp::AlertView* alert); // offset 50
};

// A colour written in the code ("#RRGGBB" and the other forms uiColorFromString reads).
inline QColor uiColor(const char* text) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(text)); }

} // namespace ax
