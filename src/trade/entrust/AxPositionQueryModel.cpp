#include "trade/entrust/AxPositionQueryModel.h"

#include "network/AxBusinessTable.h"

namespace ax {

void AxPositionQueryModel::loadDataFromPacket(AxTablePacket& answer, int functionId)
{
    (void)functionId; // every function names its key fields alike
    columns_ = answer.getTableHeadNames();
    shortTitles_.clear();
    shortIdx_.clear();
    rows_.clear();
    // Records: 1 full titles, 2 short titles, 3.. content.
    if (answer.getRowCount() < 3)
        return;
    // Cells by column index: the name look-up per cell would dominate a 1000-row answer.
    AxBusinessTable& table = answer.bizTable();
    auto rowTexts = [&](int r) {
        table.locateRow(r);
        QStringList out;
        out.reserve(columns_.size());
        for (int c = 0; c < columns_.size(); ++c)
            out << table.getStringWithIndex(c).value_or(QString());
        return out;
    };
    const QStringList full = rowTexts(1);
    const QStringList shortRow = rowTexts(2);
    for (int i = 0; i < shortRow.size(); ++i)
        if (!shortRow[i].trimmed().isEmpty()) {
            shortTitles_ << shortRow[i].trimmed();
            shortIdx_.push_back(i);
        }
    auto indexOf = [&](const char* name) { return int(columns_.indexOf(QString::fromLatin1(name))); };
    const int code = indexOf("stock_code"), exchange = indexOf("exchange_type"), account = indexOf("stock_account"),
              income = indexOf("income_balance"), enable = indexOf("enable_amount");
    rows_.reserve(std::max(0, answer.getRowCount() - 3));
    for (int r = 3; r < answer.getRowCount(); ++r) {
        AxPositionRowData row;
        row.titles = full;
        for (QString& v : (row.dataArray = rowTexts(r)))
            v = v.trimmed();
        bool kept = true;
        for (auto it = filter_.cbegin(); it != filter_.cend() && kept; ++it) {
            const int c = int(columns_.indexOf(it.key()));
            kept = c >= 0 && row.dataArray[c] == it.value();
        }
        if (!kept)
            continue;
        row.codeValue = row.valueOfColumn(code);
        row.exchangType = row.valueOfColumn(exchange);
        row.stockAccount = row.valueOfColumn(account);
        row.gainLoss = row.valueOfColumn(income);
        row.hasGainLoss = income >= 0 && !row.gainLoss.isEmpty();
        row.availableSell = row.valueOfColumn(enable);
        rows_.push_back(std::move(row));
    }
}

const AxPositionRowData* AxPositionQueryModel::rowDataOfRow(int index) const
{
    return index >= 0 && index < count() ? &rows_[index] : nullptr;
}

int AxPositionQueryModel::setValueForCode(const QString& column, const QString& code, const QString& exchangeType,
                                          const QString& value)
{
    const int c = int(columns_.indexOf(column));
    if (c < 0)
        return 0;
    int changed = 0;
    for (AxPositionRowData& row : rows_) {
        if (row.codeValue != code || (!exchangeType.isEmpty() && !row.exchangType.isEmpty() && row.exchangType != exchangeType) ||
            c >= row.dataArray.size() || row.dataArray[c] == value)
            continue;
        row.dataArray[c] = value;
        ++changed;
    }
    return changed;
}

} // namespace ax
