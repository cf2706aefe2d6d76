#pragma once
// The rows of a titled generic-query answer as the positions list shows them: the first
// record holds each column's full title, the second its short title, the content rows
// follow. A column with a short title is a short column, listed in answer order; each
// kept row carries its key fields by name. A filter keeps only the rows whose columns
// hold the filter's values. A row's prices are kept at the places of its market (see
// AxQueryDisplay), as the pushed prices and the order forms write them.
#include "network/AxTablePacket.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace ax {

class AxPositionRowData {
public:
    QString codeValue;     // stock_code
    QString exchangType;   // exchange_type (spelled as the callers know it)
    QString stockAccount;  // stock_account
    QString gainLoss;      // income_balance
    QString availableSell; // enable_amount
    bool hasGainLoss = false;
    QStringList titles;    // full title of each column
    QStringList dataArray; // value of each column
    int count() const { return int(dataArray.size()); }
    // The value at a position, "" outside the values.
    QString valueOfColumn(int index) const { return index >= 0 && index < dataArray.size() ? dataArray[index] : QString(); }
};

class AxPositionQueryModel {
public:
    // Rebuilds rows and titles from a titled answer of counter `system` (nothing for
    // fewer than two records).
    void loadDataFromPacket(AxTablePacket& answer, int functionId, int system = 103);
    void setFilterDict(const QMap<QString, QString>& filter) { filter_ = filter; }

    int count() const { return int(rows_.size()); }
    // The row at an index, null outside the rows.
    const AxPositionRowData* rowDataOfRow(int index) const;
    const AxPositionRowData* readDataWithRow(int index) const { return rowDataOfRow(index); }
    // Writes `value` into `column` of the rows of that code (and exchange type, when
    // given); the number of rows changed.
    int setValueForCode(const QString& column, const QString& code, const QString& exchangeType, const QString& value);
    // A new price of one security (code, and exchange type when given): its rows show it
    // as "last_price", and the market value, the floating profit and its ratio move with
    // it as far as the row carries them (the counter's own market value scaled by the
    // price, the cost it implies kept). The number of rows changed.
    int updatePriceForCode(const QString& code, const QString& exchangeType, const QString& price);
    const QStringList& shortTitleArray() const { return shortTitles_; }
    // Answer column index of each short column.
    const std::vector<int>& shortIdxArray() const { return shortIdx_; }
    const QStringList& columnNames() const { return columns_; }

private:
    QMap<QString, QString> filter_;
    QStringList columns_;
    QStringList shortTitles_;
    std::vector<int> shortIdx_;
    std::vector<AxPositionRowData> rows_;
};

} // namespace ax
