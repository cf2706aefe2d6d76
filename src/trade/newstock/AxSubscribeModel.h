#pragma once
// One new stock as every new-stock list shows it, filled from a row of the calendar
// service (JSON) or from a row of the counter's issue data (107), with the display forms
// the setters make; the calendar answers' reading; the price snapshot records of the open
// quote service and the market suffix of a listing code.
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ax {

class AxSubscribeModel {
public:
    // The status text this system attaches to a calendar row (the key ends in a blank).
    static constexpr const char* kStatusKey = "Subscribe_Status_Key ";

    AxSubscribeModel() = default;
    // initWithDict: a calendar row; `status` is the text the reading page attaches.
    static AxSubscribeModel fromCalendarRow(const QJsonObject& row, const QString& status = QString());
    // A row of today's stocks whose subscription has not ended ("申购结束" rows have).
    bool inSubscription() const { return status != QStringLiteral("申购结束"); }

    QString prodName, prodCode, stockCode, allotMax, indurstry, briefIntroduction, secuMarket, status;
    QString purchaseNum;

    QString issuePrice() const { return issuePrice_; }
    QString dilutedPeRatio() const { return dilutedPeRatio_; }
    QString naps() const { return naps_; }
    QString worthValue() const { return worthValue_; }
    QString issueVol() const { return issueVol_; }
    QString prospectusDate() const { return prospectusDate_; }
    // "%.2f" of the text's value ("0.00" for no number).
    void setIssuePrice(const QString& v) { issuePrice_ = twoDecimals(v); }
    void setDilutedPeRatio(const QString& v) { dilutedPeRatio_ = twoDecimals(v); }
    void setNaps(const QString& v) { naps_ = twoDecimals(v); }
    void setWorthValue(const QString& v) { worthValue_ = priceFormatWithString(v); }
    void setIssueVol(const QString& v) { issueVol_ = numbersFormatWithString(v); }
    void setProspectusDate(const QString& v) { prospectusDate_ = timeFormatWithString(v); }

    // Amounts in 亿/万 with two decimals, counts in whole 亿/万; both read the text as a
    // 64-bit integer, so a required market value of billions keeps its figure.
    static QString priceFormatWithString(const QString& text);
    static QString numbersFormatWithString(const QString& text);
    // Empty for "", "0"; the first ten characters of a longer date-time.
    static QString timeFormatWithString(const QString& text);
    static QString twoDecimals(const QString& text);
    // The calendar's market code as the counter's exchange type: "83" "1", "90" "2".
    static QString exchangeTypeOfSecuMarket(const QString& secuMarket);
    // The date label of the not-issued groups: "%@月%@日" of the date, "--" without one.
    static QString groupLabelOfDate(const QString& date);

private:
    QString issuePrice_ = QStringLiteral("0.00"), dilutedPeRatio_ = QStringLiteral("0.00"),
            naps_ = QStringLiteral("0.00");
    QString worthValue_, issueVol_, prospectusDate_;
};

// The list codes of the calendar answer, the status attached to their rows.
struct AxCalendarList {
    static constexpr const char* kPurchasing = "10104010"; // 申购中
    static constexpr const char* kNotIssued = "10104011";  // 未发行
    static constexpr const char* kIssued = "10104013";     // 申购结束 (issued, not listed)
};

// What a calendar or snapshot fetch delivers: rows, or the reason there are none.
struct AxCalendarResult {
    bool ok = false;
    QString error; // shown as the list's error state when not ok
    QList<AxSubscribeModel> rows;
};

// Reads a calendar answer body: the rows of `listCode` in element 0 of "data", each
// with `status` attached. An answer that is no JSON object or carries no "data" list is
// a failure (an expired token, an error page), never an empty day.
AxCalendarResult readCalendarAnswer(const QByteArray& body, const QString& listCode, const QString& status);

class AxStockPriceModel {
public:
    // initWithArray: index 2 the name, 3 the last price, 4 the previous close.
    static AxStockPriceModel fromArray(const QString& productKey, const QJsonArray& values);
    QString productKey; // "600001.XSHG", the key the snapshot answer carries
    QString stockName, lastPrice, preclosePx;
};

// The snapshot answer's records ("data" → "snapshot", every key but "fields").
QList<AxStockPriceModel> readSnapshotAnswer(const QByteArray& body);

// The suffix of a listing code in the open quote service: Shanghai "XSHG" for 60, 68,
// 73, 78, 90 and 11 codes; Shenzhen "XSHE" for 00, 30, 20, 12 and 15 codes; else empty.
QString marketSuffixOfListingCode(const QString& code);
// "%@.%@" of each row's listing code and suffix, joined by ",".
QString snapshotCodeList(const QList<AxSubscribeModel>& rows);
// The change of a last price against the issue price as "%.2f%%"; nothing for an issue
// price of 0.
std::optional<QString> changeAgainstIssue(const QString& price, const QString& issuePrice);

} // namespace ax
