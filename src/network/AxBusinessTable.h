#pragma once
// The binary dataset carried in a message body: named, typed columns and rows of
// values with a row cursor. Row 0 is the name row; data rows are 1 .. getRowCount()-1.
// Cells are kept by row, so a value always lands in the row the cursor names.
//
// A received dataset is kept as its bytes plus, row-major, the offset at which each
// cell starts (4 bytes a cell, no object per cell); a cell is converted only when it is
// read. Values written in memory (requests, or a value set on a received row) are kept
// beside them and take precedence.
//
// Limits of a received dataset (beyond them it is broken data, the table stays empty):
// at most kMaxColumns columns and kMaxCells cells (rows x columns), and never more cells
// than the body can hold (each takes at least 1 byte, a raw one 5; a dataset without
// columns has at most kMaxEmptyRows rows). A dataset at the limits costs a copy of its
// bytes plus 4 MiB of offsets.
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
    // Limits of a received dataset (see above). A query answer of 10,000 rows of 40
    // columns takes 400,000 cells.
    static constexpr int kMaxColumns = 4096;
    static constexpr std::int64_t kMaxCells = 1 << 20;
    static constexpr int kMaxEmptyRows = 1 << 16;

    enum class DecodeStatus { Ok, Truncated, TooLarge };

    // initWithsubSysNo:funcID:[Encodeing:]
    AxBusinessTable(int subSysNo, int funcID);
    AxBusinessTable(int subSysNo, int funcID, AxCharSet encoding);

    // AxIBusinessPack. pack: null when there is no column or no row; unpack: replaces
    // the content; false for a null buffer or a dataset cut short or beyond the limits
    // (then the table is left empty, see decodeStatus()). Nothing is allocated for a
    // dataset before its counts have passed the limits.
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
    int getColumnCount() const { return static_cast<int>(cols().size()); }
    QString getColumnName(int index) const;
    char getColumnType(int index) const;
    const std::vector<AxColumnInfo>& columnInfos() const { return cols(); }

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
    // Overwrites where they are stored the texts written in memory in the columns
    // `names` (every row, axp::wipeSecret) and empties them: a request's passwords once
    // it is done with. Every copy that shares such a text's buffer is overwritten too.
    void wipeStrings(const QStringList& names);

private:
    // Where the value of one cell is: a value written in memory, or the bytes of a
    // received cell inside body_ (text without its 0x00, raw bytes without their length).
    struct CellRef {
        const QVariant* written = nullptr;
        const std::uint8_t* bytes = nullptr;
        std::int32_t length = 0;
        explicit operator bool() const { return written || bytes; }
    };
    // The cell of data row `row` (1 ..) and column `index`; empty when it has no value.
    CellRef cellAt(int row, int index) const;
    QVariant materialise(const CellRef& c, int index) const;
    bool receivedInteger(const CellRef& c, int index, std::int64_t& out) const;

    int subSystemNo_ = 0;
    int functionId_ = 0;
    AxCharSet encoding_ = kAxCharSetUTF8;
    // The columns. A layout read from the wire is shared with the layouts this thread
    // keeps for the next answers (and with copies of the table) until a column is added.
    std::shared_ptr<std::vector<AxColumnInfo>> columns_;
    const std::vector<AxColumnInfo>& cols() const
    {
        static const std::vector<AxColumnInfo> none;
        return columns_ ? *columns_ : none;
    }
    std::vector<AxColumnInfo>& editColumns();
    // name -> first column of that name, kept only beyond kLinearColumns columns: a
    // short table is searched in place, so decoding one builds no index.
    static constexpr std::size_t kLinearColumns = 16;
    void indexColumns();
    QHash<QString, int> columnIndex_;
    // The received dataset: its bytes, and where each of its receivedRows_ x
    // receivedColumns_ cells starts (row-major, one more entry closes the last cell), so
    // a cell's bytes run to the start of the next one.
    QByteArray body_;
    // The offsets live in the same block as the bytes, after them (one allocation for
    // both, written once by unpack and never changed, so copies share it): entry i at
    // offsetsAt_ + 4 i. A body that shares a received frame's bytes is not copied: the
    // block holds the offsets only (offsetsAt_ 0) and shared_ keeps the bytes.
    std::shared_ptr<const std::uint8_t> shared_;
    const std::uint8_t* bytes_ = nullptr; // the dataset's bytes: in body_ or shared_
    std::size_t offsetsAt_ = 0;
    int receivedRows_ = 0;
    int receivedColumns_ = 0;
    // written_[r - 1] holds the values written in data row r; a row may be shorter than
    // the column count, and an invalid QVariant is a cell nothing was written to.
    std::vector<std::vector<QVariant>> written_;
    int tableRows_ = 1;
    int row_ = 0;
    bool ispack_ = false;
    DecodeStatus status_ = DecodeStatus::Ok;
};

} // namespace ax
