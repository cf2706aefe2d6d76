#include "trade/entrust/AxPositionQueryModel.h"

#include "network/AxBusinessTable.h"
#include "trade/entrust/AxQueryDisplay.h"
#include "platform/NumberText.h"

namespace ax {

void AxPositionQueryModel::loadDataFromPacket(AxTablePacket& answer, int functionId, int system)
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
    // The OTC products' lists name their rows by the product code.
    const int code = indexOf("stock_code") >= 0 ? indexOf("stock_code") : indexOf("prod_code"), exchange = indexOf("exchange_type"), account = indexOf("stock_account"),
              income = indexOf("income_balance"), enable = indexOf("enable_amount");
    std::vector<std::pair<int, bool>> priceColumns; // column, a cost
    for (int c = 0; c < columns_.size(); ++c)
        if (const AxQueryDisplay::Kind k = AxQueryDisplay::kindOf(columns_[c]); AxQueryDisplay::isPriceLike(k))
            priceColumns.emplace_back(c, k == AxQueryDisplay::Kind::Cost);
    std::vector<int> named;
    for (const char* c : {"prod_status", "prodrisk_level"})
        if (indexOf(c) >= 0)
            named.push_back(indexOf(c));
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
        // A row of a security whose market is known shows its prices at that market's
        // places; any other row keeps the counter's text.
        if (const std::optional<int> places = AxQueryDisplay::pricePlaces(system, {row.codeValue, row.exchangType}))
            for (const auto& [c, cost] : priceColumns)
                row.dataArray[c] = AxQueryDisplay::priceAtPlaces(row.dataArray[c], *places, cost);
        // The OTC products' status and risk level in the product dictionaries' words.
        for (const int c : named)
            row.dataArray[c] = AxQueryDisplay::text(system, columns_[c], row.dataArray[c]);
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

int AxPositionQueryModel::updatePriceForCode(const QString& code, const QString& exchangeType, const QString& price)
{
    const int priceColumn = int(columns_.indexOf(QStringLiteral("last_price")));
    if (priceColumn < 0)
        return 0;
    const int value = int(columns_.indexOf(QStringLiteral("market_value")));
    const int income = int(columns_.indexOf(QStringLiteral("income_balance")));
    const int ratio = int(columns_.indexOf(QStringLiteral("income_balance_ratio")));
    const int amount = int(columns_.indexOf(QStringLiteral("current_amount")));
    const double now = axp::leadingDouble(price);
    int changed = 0;
    for (AxPositionRowData& row : rows_) {
        if (row.codeValue != code || (!exchangeType.isEmpty() && !row.exchangType.isEmpty() && row.exchangType != exchangeType) ||
            priceColumn >= row.dataArray.size() || row.dataArray[priceColumn] == price)
            continue;
        const double before = axp::leadingDouble(row.dataArray[priceColumn]);
        row.dataArray[priceColumn] = price;
        ++changed;
        if (value < 0 || value >= row.dataArray.size() || now <= 0)
            continue;
        const double oldValue = axp::leadingDouble(row.dataArray[value]);
        // The counter's market value may carry a factor of its own (a bond's face value):
        // it moves by the price's ratio; without an old price, amount times price.
        double newValue = 0;
        if (before > 0 && !row.dataArray[value].isEmpty())
            newValue = oldValue * now / before;
        else if (amount >= 0 && amount < row.dataArray.size() && !row.dataArray[amount].isEmpty())
            newValue = axp::leadingDouble(row.dataArray[amount]) * now;
        else
            continue;
        row.dataArray[value] = axp::fixedText(newValue, 2);
        if (income < 0 || income >= row.dataArray.size() || row.dataArray[income].isEmpty())
            continue;
        const double oldIncome = axp::leadingDouble(row.dataArray[income]);
        const double cost = oldValue - oldIncome;
        const double newIncome = newValue - cost;
        row.dataArray[income] = axp::fixedText(newIncome, 2);
        row.gainLoss = row.dataArray[income];
        row.hasGainLoss = true;
        if (ratio >= 0 && ratio < row.dataArray.size() && !row.dataArray[ratio].isEmpty() && cost > 0) {
            const bool percent = row.dataArray[ratio].endsWith(QLatin1Char('%'));
            row.dataArray[ratio] = axp::fixedText(newIncome / cost * 100, 2) + (percent ? QStringLiteral("%") : QString());
        }
    }
    return changed;
}

} // namespace ax
