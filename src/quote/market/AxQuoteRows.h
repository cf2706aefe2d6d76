#pragma once
// Rows of the quote tables from quote answers, and the opening of the stock page for a
// row: shared by the market and the self-stock pages.
#include "quote/market/AxHorverQuoteView.h"

#include <QVariantMap>

namespace ax {

class AxAnsCustomSort;

class AxQuoteRows {
public:
    // The fields a five-column quote row asks: name, price, previous close, volume, amount.
    static std::vector<int> quoteFields() { return {1, 49, 2, 50, 51}; }
    // The heads of those columns.
    static QStringList quoteHeads();
    // One row per answer record, in answer order: price, change, change percent,
    // volume and amount, coloured by rise and fall.
    static QList<AxHorverQuoteRow> rowsOfCustomSort(const AxAnsCustomSort& answer);
    // The row of one security's values.
    static AxHorverQuoteRow quoteRow(const QString& name, const AxCodeInfo& code, std::int64_t price,
                                     std::int64_t preClose, std::int64_t volume, double amount);
    // "codeList" (QVariantList of AxCodeInfo) and "codeIndex" (decimal text).
    static QVariantMap compositeParams(const QList<AxCodeInfo>& codes, int index);
    // Creates "compositepage" with those parameters and puts it on top.
    static QObject* openCompositePage(const QList<AxCodeInfo>& codes, int index);
};

} // namespace ax
