#pragma once
// A compact store of field values: rows of codes by the columns of the field ids that
// carry a value (ids whose values are skipped take no column), each column typed by
// its id's wire form.
//
// Every row is one fixed-size record in a single byte vector: the code's 8 wire bytes,
// one presence bit per column and each value at its own width; texts and option
// records keep their bytes in one shared pool and become objects only when asked for.
// No value is a heap object of its own, so a grid takes about the bytes of the body it
// was read from. Field answers and the rows of the sort answers are read into it.
//
// A row is read whole or not at all: a value that the unread bytes do not hold drops
// the row, and a grid never allocates for bytes the body does not have.
#include "network/AxByteData.h"
#include "quote/protocol/answers/AxFieldForm.h"
#include "quote/protocol/frame/AxCodeInfo.h"

#include <QVariant>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace ax {

// One typed value, made when asked for: a number slot (integers, floats, number
// texts, code infos), a text slot or an object slot (option record); at most one is
// filled.
class AxQuoteFieldBean {
public:
    using Number = std::variant<std::monostate, std::int64_t, float, QString, AxCodeInfo>;

    AxQuoteFieldBean() = default;
    static AxQuoteFieldBean ofNumber(Number n);
    static AxQuoteFieldBean ofText(QString t);
    static AxQuoteFieldBean ofObject(std::shared_ptr<const AxOptionInfo> o);

    bool isEmpty() const { return std::holds_alternative<std::monostate>(number_) && !text_ && !object_; }
    const Number& getNumberData() const { return number_; }
    const std::optional<QString>& getStringData() const { return text_; }
    const std::shared_ptr<const AxOptionInfo>& getObjectData() const { return object_; }
    // The number slot, else the text slot, else the object slot, as a QVariant.
    QVariant getData() const;

    // The number slot as an integer: floats truncate, number texts give their leading
    // decimal integer; 0 otherwise.
    std::int64_t asInt64() const;
    double asDouble() const;

private:
    Number number_;
    std::optional<QString> text_;
    std::shared_ptr<const AxOptionInfo> object_;
};

class AxFieldGrid;

// One row of a grid; valid while the grid lives. A row the grid does not have reads
// as empty (code type 0, no values).
class AxFieldRowView {
public:
    AxFieldRowView(const AxFieldGrid& grid, std::size_t row) : grid_(&grid), row_(row) {}

    AxCodeInfo codeInfo() const;
    // True when the row holds a value of `id`.
    bool has(int id) const;
    // The value as an integer: floats truncate toward zero, number texts give their
    // leading decimal integer; 0 when absent or not a number.
    std::int64_t intValue(int id) const;
    // Floats as they are, other numbers converted; 0 when absent.
    double doubleValue(int id) const;
    // The text of a text id (1, -17, -18); nothing otherwise.
    std::optional<QString> text(int id) const;
    // The option record of id 117; null otherwise.
    std::shared_ptr<const AxOptionInfo> option(int id) const;
    // The value as a typed cell; nothing when absent.
    std::optional<AxQuoteFieldBean> value(int id) const;
    // A text or code cell as text (a code cell gives its code); empty otherwise.
    QString displayText(int id) const;

private:
    const AxFieldGrid* grid_;
    std::size_t row_;
};

class AxFieldGrid {
public:
    // Which rows a grid keeps: every row read (sort answers, in answer order), or one
    // row per code, a later row of a code replacing the earlier one in its place
    // (field answers).
    enum class Rows : std::uint8_t { All, OnePerCode };

    // The columns of `ids` in answer order, in the normal or the 64-bit form.
    explicit AxFieldGrid(std::vector<int> ids = {}, bool form64 = false, Rows rows = Rows::All);

    // Every id of the answer, in order, skipped ones included.
    const std::vector<int>& fieldIds() const { return ids_; }
    std::size_t size() const { return rowCount_; }
    bool empty() const { return rowCount_ == 0; }
    AxFieldRowView row(std::size_t i) const { return AxFieldRowView(*this, i); }
    // The row of `code` (the first one when every row is kept).
    std::optional<AxFieldRowView> find(const AxCodeInfo& code) const;

    // Reads one row at the read position: a code, then one value per id. False, with
    // nothing kept and the read position unmoved, when the unread bytes do not hold the
    // whole row. `trailer` more bytes must follow the values (a value of the row that
    // the grid does not keep, such as a sort value); they are left unread.
    bool readRow(AxByteData& stream, std::size_t trailer = 0);
    // Gives back the room kept for rows to come (once the last row is read).
    void shrinkToFit();

private:
    friend class AxFieldRowView;

    struct Column {
        AxFieldKind kind;
        std::uint8_t width;      // bytes of the stored value
        std::uint32_t offset;    // of the value in the row
        std::int32_t previous;   // the column before of the same id, or -1
    };
    struct Cell {
        const Column* column;
        const std::uint8_t* bytes; // the stored value
    };

    // The cell of `id` in `row` holding a value (the last such column of that id).
    std::optional<Cell> cell(std::size_t row, int id) const;
    const std::uint8_t* rowBytes(std::size_t row) const { return cells_.data() + row * stride_; }
    std::span<const std::uint8_t> pooled(const std::uint8_t* ref) const;
    std::uint64_t keyOf(std::size_t row) const;
    std::size_t slotOf(std::uint64_t key) const;
    void index(std::size_t row);

    std::vector<int> ids_;
    bool form64_;
    Rows rows_;
    std::vector<Column> columns_;
    std::vector<std::int32_t> columnOfId_;   // per id position: its column, or -1 (skipped)
    std::vector<std::int32_t> lastColumnOf_; // per id byte (0..255): its last column, or -1
    std::size_t presenceAt_ = 8;
    std::size_t stride_ = 8;
    std::size_t rowCount_ = 0;
    std::vector<std::uint8_t> cells_;        // rowCount_ x stride_
    std::vector<std::uint8_t> pool_;         // bytes of texts and option records
    std::vector<std::uint32_t> slots_;       // open-addressed index of rows by code: row + 1, 0 empty
};

} // namespace ax
