#pragma once
// A packet whose content is one dataset: the request's fields are its columns and the
// answer's rows are read through its cursor. Row 0 is the name row; a request packet
// has one data row, row 1.
//
// An answer whose dataset cannot be decoded (cut short, beyond the dataset's limits) is
// the local answer "broken data": it has no rows, isBrokenAnswer() is set, and its
// "error_no" column reads kErrBrokenData and "error_info" textBrokenData() through every
// getter below, so the error getters of every packet class report it to the page.
//
// Argument order follows the packet convention (value, column), the reverse of
// AxBusinessTable's (column, value).
#include "network/AxBusinessTable.h"
#include "network/AxCommonBizPacket.h"

#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <type_traits>
#include <vector>

namespace ax {

class AxTablePacket : public AxCommonBizPacket {
public:
    // What a broken answer reports: the error number of broken data on the transport
    // and its text.
    static constexpr int kErrBrokenData = -102;
    static QString textBrokenData();

    // initWithSubSysNo:funId: an empty dataset of that system and function, UTF-8.
    AxTablePacket(int subSysNo, int funId);
    // initWithStream: the dataset of `body`, unpacked at once; the cursor stands on the
    // name row until the first getter or nextRow.
    AxTablePacket(AxFromStream, const AxByteData& body);
    static std::unique_ptr<AxTablePacket> initWithStream(const AxByteData& body);
    ~AxTablePacket() override;

    // The dataset's packed bytes; null when the packet has no column.
    std::unique_ptr<AxByteData> pack() override;
    // Replaces the content by the dataset of `data`; false (a broken answer) when it
    // cannot be decoded.
    bool unpack(const AxByteData& data) override;
    // The last dataset decoded into this packet could not be decoded.
    bool isBrokenAnswer() const { return broken_; }

    // Columns.
    void addColumn(const QString& name) { addStringColumn(name); }
    void addStringColumn(const QString& name) { bizTable_->addStringColumn(name); }
    void addIntColumn(const QString& name) { bizTable_->addIntColumn(name); }
    void addLongColumn(const QString& name) { bizTable_->addLongColumn(name); }
    void addDoubleColumn(const QString& name) { bizTable_->addDoubleColumn(name); }

    // Values of the current row.
    void setValue(const QString& value, const QString& columnName);
    void setStringValue(const QString& value, const QString& columnName);
    void setIntValue(int value, const QString& columnName);
    void setLongValue(std::int64_t value, const QString& columnName);
    void setFloatValue(float value, const QString& columnName);
    void setDoubleValue(double value, const QString& columnName);
    // Adds the text column `columnName` to the request row and writes `value` there (an
    // empty or null value leaves the cell empty). Nothing for an empty column name.
    void insertValue(const QString& value, const QString& columnName);

    // Reads of the current row; each first steps from the name row to row 1.
    // A column without a value reads as nothing / 0.
    QVariant getValue(const QString& columnName);
    std::optional<QString> getStringValue(const QString& columnName);
    int getIntValue(const QString& columnName);
    std::int64_t getLongValue(const QString& columnName);
    float getFloatValue(const QString& columnName);
    double getDoubleValue(const QString& columnName);
    // The raw bytes of a raw column ('R'); the UTF-8 bytes of a text cell; nothing else.
    std::optional<QByteArray> getRawValue(const QString& columnName);
    // Steps to row 1 when the cursor stands on the name row.
    void compatibleNextRow();
    // The current row's values in column order; an invalid QVariant where a column has
    // no value.
    QVariantList getRowData() const;

    // Cursor (getRowCount counts the name row).
    int getCurrentRow() const { return bizTable_->getRow(); }
    int getRowCount() const { return bizTable_->getRowCount(); }
    void appendRow() { bizTable_->appendRow(); }
    void locateRow(int n) { bizTable_->locateRow(n); }
    void beforeFirst() { bizTable_->beforeFirst(); }
    bool nextRow() { return bizTable_->nextRow(); }
    void clearData() { bizTable_->clearData(); }

    bool isExistsColumn(const QString& name) const { return bizTable_->findColumn(name) >= 0; }
    int getColumnCount() const { return bizTable_->getColumnCount(); }
    QString getColumnNameWithIndex(int index) const { return bizTable_->getColumnName(index); }
    QStringList getTableHeadNames() const;
    // The columns that carry a password: "password", "bank_password", "fund_password".
    static const QStringList& secretColumns();
    bool carriesSecret() const;
    // Overwrites where they are stored the passwords typed for this request
    // ("bank_password", "fund_password", kept in buffers of the packet's own), once it is
    // done with. The trade password the session stamps ("password") is the session's,
    // shared with its record, and stays.
    void wipeTypedSecrets();

    // Adds a text column for each name.
    void initTableColumn(const QStringList& names);
    // Appends a row and writes the texts into columns 0, 1, 2 … of it.
    void addRowData(const QStringList& values);

    // tableDataWithProcess:withTarget: calls `process` with the packet once for every data
    // row, the cursor standing on that row (rows 1 … n), and returns the results that are
    // not empty. `process` returns std::optional<T> (or a pointer, null for none).
    template <typename F>
    auto tableDataWithProcess(F&& process);

    AxBusinessTable& bizTable() { return *bizTable_; }
    const AxBusinessTable& bizTable() const { return *bizTable_; }

protected:
    // Writes one column of the request row as the packet setters do: cursor to the name
    // row, add the column (a column that exists keeps its place and type), step to row 1,
    // write the value there.
    void setRequestColumn(const QString& name, char type, const QVariant& value);

private:
    // The value a broken answer gives for `columnName` (invalid for every other column).
    QVariant brokenAnswerValue(const QString& columnName) const;

    std::unique_ptr<AxBusinessTable> bizTable_;
    bool broken_ = false;
};

template <typename F>
auto AxTablePacket::tableDataWithProcess(F&& process)
{
    using R = std::decay_t<std::invoke_result_t<F&, AxTablePacket&>>;
    using T = std::decay_t<decltype(*std::declval<R&>())>;
    std::vector<std::conditional_t<std::is_pointer_v<R>, R, T>> out;
    for (int r = 1; r < getRowCount(); ++r) {
        locateRow(r);
        R result = process(*this);
        if (!result)
            continue;
        if constexpr (std::is_pointer_v<R>)
            out.push_back(result);
        else
            out.push_back(std::move(*result));
    }
    return out;
}

} // namespace ax
