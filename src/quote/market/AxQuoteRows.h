#pragma once
// Rows of the quote tables from quote answers, and the opening of the stock page for a
// row: shared by the market and the self-stock pages.
#include "platform/Clock.h"
#include "quote/market/AxHorverQuoteView.h"

#include <QVariantMap>
#include <memory>

namespace ax {

class AxAnsCustomSort;
class AxByteData;
class AxNetEvent;
class AxNetworkListener;
class AxQuoteCustomSort;

class AxQuoteRows {
public:
    // The fields a five-column quote row asks: name, price, previous close, volume, amount.
    static std::vector<int> quoteFields() { return {1, 49, 2, 50, 51}; }
    // The heads of those columns.
    static QStringList quoteHeads();
    // One row per answer record, in answer order: price, change, change percent (both
    // signed "+" for a rise), volume and amount, coloured by rise and fall.
    static QList<AxHorverQuoteRow> rowsOfCustomSort(const AxAnsCustomSort& answer);

    // The wide row of the share-transfer lists: the five columns above with previous
    // close, high, low, amplitude, turnover, volume ratio, price-earnings and
    // price-to-book ratios between and after them, in the order of wideQuoteHeads.
    static std::vector<int> wideQuoteFields() { return {1, 49, 2, 50, 51, 47, 48, 3, 7, 14, 40, 41, 72, 93}; }
    static QStringList wideQuoteHeads();
    static QList<AxHorverQuoteRow> wideRowsOfCustomSort(const AxAnsCustomSort& answer);
    // The row of one security's values.
    static AxHorverQuoteRow quoteRow(const QString& name, const AxCodeInfo& code, std::int64_t price,
                                     std::int64_t preClose, std::int64_t volume, double amount);
    // "codeList" (QVariantList of AxCodeInfo) and "codeIndex" (decimal text).
    static QVariantMap compositeParams(const QList<AxCodeInfo>& codes, int index);
    // Creates "compositepage" with those parameters and puts it on top.
    static QObject* openCompositePage(const QList<AxCodeInfo>& codes, int index);

    // How often a shown list asks its page again: the setting "refresh_time" in seconds,
    // 10 when it is not a positive number.
    static axp::Millis refreshIntervalMs();

    // Asks one page of a market ranked by a column (`order` 1: largest first) with the
    // quote row fields (or `fields`); only the listener's latest page counts.
    static void askRankingPage(AxNetworkListener* listener, int senderId, std::int16_t marketType, std::int32_t colId,
                               std::uint8_t order, int begin, const std::vector<int>& fields = quoteFields());
    // The ranking answer of `event`, or null on a failure, when the user is told why the
    // rows did not change.
    static std::unique_ptr<AxQuoteCustomSort> rankingAnswerOf(AxNetEvent& event);
    // The body of a list answer, or null on a failure (the user is told why).
    static const AxByteData* listBodyOf(AxNetEvent& event);
};

} // namespace ax
