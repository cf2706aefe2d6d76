#pragma once
// The binary dataset carried in a message body: named, typed columns and rows of
// values with a row cursor. Row 0 is the name row; data rows are 1 .. getRowCount()-1.
// Cells are kept by row, so a value always lands in the row the cursor names.
#include "network/AxByteData.h"
#include "network/AxEsbMessage.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ax {

// What every packable table offers.
class AxIBusinessPack {
public:
    virtual ~AxIBusinessPack() = default;
    virtual std::unique_ptr<AxByteData> pack() = 0;
    virtual bool unpack(int functionId, const AxByteData* data) = 0;
    virtual int getSubSystemNo() const = 0;
    virtual int getFunctionId() const = 0;
    virtual bool setCharset(AxCharSet charSet) = 0;
    virtual AxCharSet getCharset() const = 0;
};

// Descriptor of one column.
struct AxColumnInfo {
    QString name;
    char type = 'S';
    std::int32_t length = 1024;
    std::uint8_t precision = 100;
};

class AxBusinessTable : public AxIBusinessPack {
public:
    // Column type bytes.
    static constexpr char kTypeString = 'S';
    static constexpr char kTypeInt = 'I';
    static constexpr char kTypeLong = 'L';
    static constexpr char kTypeDouble = 'D';
    static constexpr char kTypeRaw = 'R';
    // Rows of a dataset whose cells take no bytes at all (only unknown column types)
    // are not taken beyond this count.
    static constexpr int kMaxEmptyRows = 1 << 16;

    enum class DecodeStatus { Ok, Truncated, TooLarge };

    // initWithsubSysNo:funcID:[Encodeing:]
    AxBusinessTable(int subSysNo, int funcID);
    AxBusinessTable(int subSysNo, int funcID, AxCharSet encoding);

    // AxIBusinessPack. pack: null when there is no column or no row; unpack: replaces
    // the content; false for a null buffer or a dataset cut short or oversized (then
    // the table is left empty, see decodeStatus()).
    std::unique_ptr<AxByteData> pack() override;
    bool unpack(int functionId, const AxByteData* data) override;
    int getSubSystemNo() const override { return subSystemNo_; }
    int getFunctionId() const override { return functionId_; }
    // Accepted only for an encoding the platform offers (ASCII, UTF-8, GB18030).
    bool setCharset(AxCharSet charSet) override;
    AxCharSet getCharset() const override { return encoding_; }
    bool isDataPack() const { return ispack_; }
    DecodeStatus decodeStatus() const { return status_; }

    // Columns. Adding an existing name does nothing (the first type stays).
    void addColumn(const QString& name, char columnType);
    void addStringColumn(const QString& name) { addColumn(name, kTypeString); }
    void addIntColumn(const QString& name) { addColumn(name, kTypeInt); }
    void addLongColumn(const QString& name) { addColumn(name, kTypeLong); }
    void addDoubleColumn(const QString& name) { addColumn(name, kTypeDouble); }
    int findColumn(const QString& name) const;
    int getColumnCount() const { return static_cast<int>(columnInfos_.size()); }
    QString getColumnName(int index) const;
    char getColumnType(int index) const;
    const std::vector<AxColumnInfo>& columnInfos() const { return columnInfos_; }

    // Rows and cursor.
    void appendRow();
    int getRow() const { return row_; }
    int getRowCount() const { return tableRows_; }
    void locateRow(int n);
    void beforeFirst() { row_ = 0; }
    bool nextRow();
    void clearData();

    // Reads in the cursor row. Invalid QVariant = no value (cursor on row 0, column
    // absent or no value there). 'S' cells hold QString, 'I' int, 'L' qlonglong,
    // 'D' double, 'R' QByteArray.
    QVariant getObject(const QString& name) const;
    QVariant getObjectWithIndex(int index) const;
    std::optional<QString> getString(const QString& name) const;
    std::optional<QString> getStringWithIndex(int index) const;
    int getInt(const QString& name) const;
    std::int64_t getLong(const QString& name) const;
    float getFloat(const QString& name) const;
    double getDouble(const QString& name) const;
    int getIntWithIndex(int index) const;
    std::int64_t getLongWithIndex(int index) const;
    float getFloatWithIndex(int index) const;
    double getDoubleWithIndex(int index) const;

    // Writes in the cursor row: (column, value). Ignored for an invalid value, an
    // absent column, or the cursor on the name row.
    void setObject(const QString& name, const QVariant& value);
    void setObjectForIndex(int index, const QVariant& value);
    void setInt(const QString& name, int value);
    void setLong(const QString& name, std::int64_t value);
    void setFloat(const QString& name, float value);
    void setDouble(const QString& name, double value);
    void setStringValue(const QString& name, const QString& value);
    void setIntForIndex(int index, int value);
    void setLongForIndex(int index, std::int64_t value);
    void setFloatForIndex(int index, float value);
    void setDoubleForIndex(int index, double value);
    void setStringValueForIndex(int index, const QString& value);

private:
    // One cell: a value set in memory, or the bytes of a received cell inside body_
    // (converted only when read, so decoding a large answer copies no texts).
    struct Cell {
        QVariant value;
        std::int32_t off = -1;
        std::int32_t len = 0;
        bool present() const { return off >= 0 || value.isValid(); }
    };
    const Cell* cellAt(int index) const;
    QVariant materialise(const Cell& c, int index) const;
    bool receivedInteger(const Cell& c, int index, std::int64_t& out) const;

    int subSystemNo_ = 0;
    int functionId_ = 0;
    AxCharSet encoding_ = kAxCharSetUTF8;
    std::vector<AxColumnInfo> columnInfos_;
    QHash<QString, int> columnIndex_; // name -> first column of that name
    // rows_[r - 1] holds data row r; a row may be shorter than the column count
    // (columns added later), missing cells read as no value.
    std::vector<std::vector<Cell>> rows_;
    QByteArray body_; // the received dataset the cells point into
    int tableRows_ = 1;
    int row_ = 0;
    bool ispack_ = false;
    DecodeStatus status_ = DecodeStatus::Ok;
};

} // namespace ax
