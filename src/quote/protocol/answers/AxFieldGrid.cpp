#include "quote/protocol/answers/AxFieldGrid.h"

#include "quote/protocol/records/AxWireLayout.h"

#include <QByteArrayView>
#include <cstring>

namespace ax {

namespace {

using K = AxFieldKind;

constexpr std::size_t kCode = AxCodeInfo::kLength;
constexpr std::size_t kPoolRef = 6; // offset u32, length u16

// Bytes a value of `kind` takes in a row.
std::uint8_t storedWidth(const AxFieldForm& f)
{
    switch (f.kind) {
    case K::Text:
    case K::NumberText:
    case K::Option: return kPoolRef;
    case K::Code: return kCode;
    case K::Skip: return 0;
    default: return static_cast<std::uint8_t>(f.size);
    }
}

template <typename T>
T loadLE(const std::uint8_t* b)
{
    std::uint64_t u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        u |= static_cast<std::uint64_t>(b[i]) << (8 * i);
    T v;
    if constexpr (sizeof(T) == 8)
        std::memcpy(&v, &u, 8);
    else {
        auto n = static_cast<std::conditional_t<sizeof(T) == 4, std::uint32_t,
                                                std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint8_t>>>(u);
        std::memcpy(&v, &n, sizeof(T));
    }
    return v;
}

// The code's 8 bytes with what a reader ignores zeroed (the bytes after the first zero
// of a text code, the two bytes after an option code's number), so that equal codes
// have equal bytes.
void normalizeCode(const std::uint8_t* in, std::uint8_t* out)
{
    std::memcpy(out, in, kCode);
    const auto type = static_cast<std::uint16_t>(in[0] | (in[1] << 8));
    std::size_t end = 2;
    if (axMarketOf(type) == AxMarket::Option) {
        end = 6;
    } else {
        while (end < kCode && in[end] != 0)
            ++end;
    }
    std::memset(out + end, 0, kCode - end);
}

std::uint64_t mix(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The leading decimal integer of a text kept as a number.
std::int64_t leadingInteger(const QString& s)
{
    QString t = s.trimmed();
    qsizetype n = 0;
    if (n < t.size() && (t[n] == QLatin1Char('-') || t[n] == QLatin1Char('+')))
        ++n;
    while (n < t.size() && t[n].isDigit())
        ++n;
    return t.left(n).toLongLong();
}

bool present(const std::uint8_t* row, std::size_t presenceAt, std::size_t column)
{
    return (row[presenceAt + column / 8] >> (column % 8)) & 1;
}

} // namespace

// ---------------------------------------------------------------------------------
AxQuoteFieldBean AxQuoteFieldBean::ofNumber(Number n)
{
    AxQuoteFieldBean b;
    b.number_ = std::move(n);
    return b;
}

AxQuoteFieldBean AxQuoteFieldBean::ofText(QString t)
{
    AxQuoteFieldBean b;
    b.text_ = std::move(t);
    return b;
}

AxQuoteFieldBean AxQuoteFieldBean::ofObject(std::shared_ptr<const AxOptionInfo> o)
{
    AxQuoteFieldBean b;
    b.object_ = std::move(o);
    return b;
}

QVariant AxQuoteFieldBean::getData() const
{
    if (auto* i = std::get_if<std::int64_t>(&number_))
        return QVariant::fromValue(*i);
    if (auto* f = std::get_if<float>(&number_))
        return QVariant::fromValue(*f);
    if (auto* s = std::get_if<QString>(&number_))
        return *s;
    if (auto* c = std::get_if<AxCodeInfo>(&number_))
        return c->description();
    if (text_)
        return *text_;
    return QVariant();
}

std::int64_t AxQuoteFieldBean::asInt64() const
{
    if (auto* i = std::get_if<std::int64_t>(&number_))
        return *i;
    if (auto* f = std::get_if<float>(&number_))
        return axTruncToInt64(*f);
    if (auto* s = std::get_if<QString>(&number_))
        return leadingInteger(*s);
    return 0;
}

double AxQuoteFieldBean::asDouble() const
{
    if (auto* f = std::get_if<float>(&number_))
        return *f;
    return static_cast<double>(asInt64());
}

// ---------------------------------------------------------------------------------
AxFieldGrid::AxFieldGrid(std::vector<int> ids, bool form64, Rows rows)
    : ids_(std::move(ids)), form64_(form64), rows_(rows), lastColumnOf_(256, -1)
{
    columnOfId_.assign(ids_.size(), -1);
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        const AxFieldForm f = axFieldForm(ids_[i], form64_);
        if (f.kind == K::Skip)
            continue;
        const auto byte = static_cast<std::uint8_t>(static_cast<std::int8_t>(ids_[i]));
        const auto c = static_cast<std::int32_t>(columns_.size());
        columns_.push_back({f.kind, storedWidth(f), offset, lastColumnOf_[byte]});
        lastColumnOf_[byte] = c;
        columnOfId_[i] = c;
        offset += storedWidth(f);
    }
    presenceAt_ = kCode;
    const std::size_t valuesAt = presenceAt_ + (columns_.size() + 7) / 8;
    for (Column& c : columns_)
        c.offset += static_cast<std::uint32_t>(valuesAt);
    stride_ = valuesAt + offset;
}

bool AxFieldGrid::readRow(AxByteData& stream, std::size_t trailer)
{
    const std::span<const std::uint8_t> in = stream.unreadBytes();
    if (in.size() < kCode)
        return false;
    const std::size_t start = cells_.size();
    const std::size_t poolMark = pool_.size();
    cells_.resize(start + stride_, 0);
    std::uint8_t* row = cells_.data() + start;
    normalizeCode(in.data(), row);
    auto drop = [&] {
        cells_.resize(start);
        pool_.resize(poolMark);
        return false;
    };

    std::size_t at = kCode;
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        const AxFieldForm f = axFieldForm(ids_[i], form64_);
        const std::size_t left = in.size() - at;
        std::size_t prefix = 0, len = 0;
        if (f.size < 0) {
            if (left < 2)
                return drop();
            prefix = f.size == -2 ? 2 : 1;
            len = prefix == 2 ? static_cast<std::size_t>(in[at] | (in[at + 1] << 8)) : in[at];
        } else {
            len = static_cast<std::size_t>(f.size);
        }
        if (left - prefix < len)
            return drop();
        const std::uint8_t* value = in.data() + at + prefix;
        at += prefix + len;
        const std::int32_t c = columnOfId_[i];
        if (c < 0 || len == 0)
            continue; // skipped, or nothing stored
        const Column& col = columns_[static_cast<std::size_t>(c)];
        std::uint8_t* dst = row + col.offset;
        switch (col.kind) {
        case K::Text:
        case K::NumberText:
            // Bytes that are not UTF-8 give no text.
            if (!QByteArrayView(value, static_cast<qsizetype>(len)).isValidUtf8())
                continue;
            [[fallthrough]];
        case K::Option: {
            const auto ref = static_cast<std::uint32_t>(pool_.size());
            const auto n = static_cast<std::uint16_t>(len);
            pool_.insert(pool_.end(), value, value + len);
            std::memcpy(dst, &ref, 4);
            std::memcpy(dst + 4, &n, 2);
            break;
        }
        case K::Code: normalizeCode(value, dst); break;
        default: std::memcpy(dst, value, col.width); break; // little-endian, as on the wire
        }
        row[presenceAt_ + static_cast<std::size_t>(c) / 8] |= static_cast<std::uint8_t>(1u << (c % 8));
    }
    if (in.size() - at < trailer)
        return drop();
    stream.MoveOffset(static_cast<int>(at));

    // Index the row by its code (growing the index first, so that probing ends).
    if ((rowCount_ + 1) * 2 > slots_.size()) {
        std::size_t cap = std::max<std::size_t>(16, slots_.size());
        while ((rowCount_ + 1) * 2 > cap)
            cap *= 2;
        slots_.assign(cap, 0);
        for (std::size_t r = 0; r < rowCount_; ++r)
            index(r);
    }
    const std::size_t slot = slotOf(keyOf(rowCount_));
    if (slots_[slot] != 0 && rows_ == Rows::OnePerCode) {
        // A later block of the same code replaces the earlier one in its place.
        std::memcpy(cells_.data() + (slots_[slot] - 1) * stride_, row, stride_);
        cells_.resize(start);
        return true;
    }
    if (slots_[slot] == 0)
        slots_[slot] = static_cast<std::uint32_t>(rowCount_ + 1);
    ++rowCount_;
    return true;
}

void AxFieldGrid::shrinkToFit()
{
    cells_.shrink_to_fit();
    pool_.shrink_to_fit();
}

std::uint64_t AxFieldGrid::keyOf(std::size_t row) const
{
    std::uint64_t k;
    std::memcpy(&k, rowBytes(row), kCode);
    return k;
}

std::size_t AxFieldGrid::slotOf(std::uint64_t key) const
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>(mix(key)) & mask;
    while (slots_[i] != 0 && keyOf(slots_[i] - 1) != key)
        i = (i + 1) & mask;
    return i;
}

void AxFieldGrid::index(std::size_t row)
{
    const std::size_t slot = slotOf(keyOf(row));
    if (slots_[slot] == 0)
        slots_[slot] = static_cast<std::uint32_t>(row + 1);
}

std::optional<AxFieldRowView> AxFieldGrid::find(const AxCodeInfo& code) const
{
    if (rowCount_ == 0)
        return std::nullopt;
    std::uint8_t wire[kCode], key[kCode];
    code.writeBytes(wire);
    normalizeCode(wire, key);
    std::uint64_t k;
    std::memcpy(&k, key, kCode);
    const std::size_t slot = slotOf(k);
    if (slots_[slot] == 0)
        return std::nullopt;
    AxFieldRowView found = row(slots_[slot] - 1);
    // A code the 8 bytes cannot hold (a text cut at six bytes, an option code that is
    // no plain number) is not the row's code.
    if (found.codeInfo() != code)
        return std::nullopt;
    return found;
}

std::optional<AxFieldGrid::Cell> AxFieldGrid::cell(std::size_t row, int id) const
{
    if (row >= rowCount_)
        return std::nullopt;
    const std::uint8_t* r = rowBytes(row);
    std::int32_t c = lastColumnOf_[static_cast<std::uint8_t>(static_cast<std::int8_t>(id))];
    for (; c >= 0; c = columns_[static_cast<std::size_t>(c)].previous) {
        const Column& col = columns_[static_cast<std::size_t>(c)];
        if (present(r, presenceAt_, static_cast<std::size_t>(c)))
            return Cell{&col, r + col.offset};
    }
    return std::nullopt;
}

std::span<const std::uint8_t> AxFieldGrid::pooled(const std::uint8_t* ref) const
{
    std::uint32_t at;
    std::uint16_t n;
    std::memcpy(&at, ref, 4);
    std::memcpy(&n, ref + 4, 2);
    return std::span<const std::uint8_t>(pool_).subspan(at, n);
}

// ---------------------------------------------------------------------------------
AxCodeInfo AxFieldRowView::codeInfo() const
{
    if (row_ >= grid_->size())
        return AxCodeInfo();
    return AxCodeInfo::fromBytes(std::span(grid_->rowBytes(row_), kCode)).value_or(AxCodeInfo());
}

bool AxFieldRowView::has(int id) const { return grid_->cell(row_, id).has_value(); }

std::int64_t AxFieldRowView::intValue(int id) const
{
    auto c = grid_->cell(row_, id);
    if (!c)
        return 0;
    switch (c->column->kind) {
    case K::I32: return loadLE<std::int32_t>(c->bytes);
    case K::U32: return loadLE<std::uint32_t>(c->bytes);
    case K::I16: return loadLE<std::int16_t>(c->bytes);
    case K::U8: return c->bytes[0];
    case K::I64: return loadLE<std::int64_t>(c->bytes);
    case K::F32: return axTruncToInt64(loadLE<float>(c->bytes));
    case K::NumberText: {
        auto b = grid_->pooled(c->bytes);
        return leadingInteger(QString::fromUtf8(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())));
    }
    default: return 0;
    }
}

double AxFieldRowView::doubleValue(int id) const
{
    auto c = grid_->cell(row_, id);
    if (c && c->column->kind == K::F32)
        return loadLE<float>(c->bytes);
    return static_cast<double>(intValue(id));
}

std::optional<QString> AxFieldRowView::text(int id) const
{
    auto c = grid_->cell(row_, id);
    if (!c || c->column->kind != K::Text)
        return std::nullopt;
    auto b = grid_->pooled(c->bytes);
    return QString::fromUtf8(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

std::shared_ptr<const AxOptionInfo> AxFieldRowView::option(int id) const
{
    auto c = grid_->cell(row_, id);
    if (!c || c->column->kind != K::Option)
        return nullptr;
    return std::make_shared<const AxOptionInfo>(AxOptionInfo::fromBytes(grid_->pooled(c->bytes)));
}

std::optional<AxQuoteFieldBean> AxFieldRowView::value(int id) const
{
    auto c = grid_->cell(row_, id);
    if (!c)
        return std::nullopt;
    switch (c->column->kind) {
    case K::F32: return AxQuoteFieldBean::ofNumber(loadLE<float>(c->bytes));
    case K::Text: return AxQuoteFieldBean::ofText(*text(id));
    case K::NumberText: {
        auto b = grid_->pooled(c->bytes);
        return AxQuoteFieldBean::ofNumber(
            QString::fromUtf8(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())));
    }
    case K::Code:
        return AxQuoteFieldBean::ofNumber(AxCodeInfo::fromBytes(std::span(c->bytes, kCode)).value_or(AxCodeInfo()));
    case K::Option: return AxQuoteFieldBean::ofObject(option(id));
    default: return AxQuoteFieldBean::ofNumber(intValue(id));
    }
}

QString AxFieldRowView::displayText(int id) const
{
    const std::optional<AxQuoteFieldBean> v = value(id);
    if (!v)
        return QString();
    if (v->getStringData())
        return *v->getStringData();
    const auto& n = v->getNumberData();
    if (const auto* t = std::get_if<QString>(&n))
        return *t;
    if (const auto* code = std::get_if<AxCodeInfo>(&n))
        return code->getCode();
    return QString();
}

} // namespace ax
