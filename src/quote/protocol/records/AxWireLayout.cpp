#include "quote/protocol/records/AxWireLayout.h"

#include <QByteArrayView>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace ax {

std::string_view axSlotName(AxSlot s)
{
    static constexpr std::string_view names[] = {
#define AX_SLOT_NAME(n) #n,
        AX_RECORD_SLOTS(AX_SLOT_NAME)
#undef AX_SLOT_NAME
    };
    auto i = static_cast<int>(s);
    return i >= 0 && i < kAxSlotCount ? names[i] : std::string_view("?");
}

std::vector<AxWireField> axWireRun(int offset, AxWireType type, std::initializer_list<AxSlot> list)
{
    std::vector<AxWireField> out;
    for (AxSlot s : list) {
        out.push_back({s, static_cast<std::uint16_t>(offset), type});
        offset += axWireTypeWidth(type);
    }
    return out;
}

int axWireTypeWidth(AxWireType t)
{
    switch (t) {
    case AxWireType::U8:
    case AxWireType::I8:
        return 1;
    case AxWireType::U16:
    case AxWireType::I16:
    case AxWireType::U16BE:
    case AxWireType::I16BE:
        return 2;
    case AxWireType::U32:
    case AxWireType::I32:
    case AxWireType::F32:
        return 4;
    case AxWireType::U64:
    case AxWireType::I64:
        return 8;
    case AxWireType::Chars:
    case AxWireType::Text:
        return 0;
    }
    return 0;
}

std::int64_t axTruncToInt64(double v)
{
    if (!std::isfinite(v))
        return 0;
    constexpr double lo = -9223372036854775808.0;
    constexpr double hi = 9223372036854775807.0;
    if (v <= lo)
        return std::numeric_limits<std::int64_t>::min();
    if (v >= hi)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(v);
}

namespace {

float floatOfCell(std::int64_t c)
{
    auto bits = static_cast<std::uint32_t>(c);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

std::int64_t cellOfFloat(float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

} // namespace

AxRecordLayout::AxRecordLayout(std::string_view name, int length, std::vector<AxWireField> fields,
                               std::initializer_list<AxSlot> derived, Hook afterDecode)
    : name_(name), length_(length), fields_(std::move(fields)), afterDecode_(afterDecode)
{
    cellOf_.fill(-1);
    auto addSlot = [this](AxSlot s, bool isFloat, int cells) {
        if (cellOf_[static_cast<int>(s)] >= 0)
            return;
        if (cellCount_ + cells > kMaxSlots)
            throw std::logic_error("record layout has too many slots");
        isFloat_[cellCount_] = isFloat;
        cellOf_[static_cast<int>(s)] = static_cast<std::int8_t>(cellCount_);
        cellCount_ += cells;
    };
    for (const AxWireField& f : fields_) {
        const bool text = f.type == AxWireType::Text;
        if (f.offset + f.byteWidth() > length_ || (!text && f.byteWidth() > 8))
            throw std::logic_error("record field outside its record");
        if (text || f.type == AxWireType::Chars)
            textWidth_[static_cast<int>(f.slot)] = static_cast<std::uint8_t>(f.byteWidth());
        addSlot(f.slot, f.type == AxWireType::F32, text ? (f.byteWidth() + 7) / 8 : 1);
    }
    for (AxSlot s : derived) {
        addSlot(s, false, 1);
        hasDerived_ = true;
    }
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const AxWireField& f = fields_[i];
        const bool word = f.type == AxWireType::I32 || f.type == AxWireType::U32 || f.type == AxWireType::F32;
        const bool isSigned = f.type == AxWireType::I32;
        const int cell = cellOf(f.slot);
        if (word && f.byteWidth() == 4 && !steps_.empty()) {
            DecodeStep& last = steps_.back();
            if (last.count > 0 && last.count < 255 && last.isSigned == isSigned &&
                last.offset + 4 * last.count == f.offset && last.cell + last.count == cell) {
                ++last.count;
                continue;
            }
        }
        if (word && f.byteWidth() == 4)
            steps_.push_back({f.offset, static_cast<std::int16_t>(cell), 1, isSigned, static_cast<std::uint16_t>(i)});
        else
            steps_.push_back({f.offset, static_cast<std::int16_t>(cell), 0, false, static_cast<std::uint16_t>(i)});
    }
}

bool AxRecordLayout::decode(std::span<const std::uint8_t> bytes, AxRecordValues& out) const
{
    if (bytes.size() < static_cast<std::size_t>(length_))
        return false;
    decodeCells(bytes.data(), out.cellData());
    return true;
}

void AxRecordLayout::decodeCells(const std::uint8_t* p, std::int64_t* cells) const
{
    for (const DecodeStep& step : steps_) {
        if (step.count > 0) {
            const std::uint8_t* q = p + step.offset;
            if (step.isSigned) {
                for (int i = 0; i < step.count; ++i) {
                    std::int32_t x;
                    std::memcpy(&x, q + 4 * i, 4);
                    cells[step.cell + i] = x;
                }
            } else {
                for (int i = 0; i < step.count; ++i) {
                    std::uint32_t x;
                    std::memcpy(&x, q + 4 * i, 4);
                    cells[step.cell + i] = x;
                }
            }
            continue;
        }
        const AxWireField& f = fields_[step.field];
        const std::uint8_t* q = p + f.offset;
        std::int64_t v = 0;
        switch (f.type) {
        case AxWireType::U8: v = q[0]; break;
        case AxWireType::I8: v = static_cast<std::int8_t>(q[0]); break;
        case AxWireType::U16: { std::uint16_t x; std::memcpy(&x, q, 2); v = x; break; }
        case AxWireType::I16: { std::int16_t x; std::memcpy(&x, q, 2); v = x; break; }
        case AxWireType::U32: { std::uint32_t x; std::memcpy(&x, q, 4); v = x; break; }
        case AxWireType::I32: { std::int32_t x; std::memcpy(&x, q, 4); v = x; break; }
        case AxWireType::F32: { std::uint32_t x; std::memcpy(&x, q, 4); v = x; break; }
        case AxWireType::U64:
        case AxWireType::I64: { std::int64_t x; std::memcpy(&x, q, 8); v = x; break; }
        case AxWireType::Chars: { std::uint64_t x = 0; std::memcpy(&x, q, f.byteWidth()); v = static_cast<std::int64_t>(x); break; }
        case AxWireType::U16BE: v = static_cast<std::uint16_t>((q[0] << 8) | q[1]); break;
        case AxWireType::I16BE: v = static_cast<std::int16_t>(static_cast<std::uint16_t>((q[0] << 8) | q[1])); break;
        case AxWireType::Text: {
            const int c = cellOf(f.slot);
            auto* dst = reinterpret_cast<std::uint8_t*>(cells + c);
            const int w = f.byteWidth();
            std::memcpy(dst, q, w);
            std::memset(dst + w, 0, ((w + 7) / 8) * 8 - w);
            continue;
        }
        }
        cells[cellOf(f.slot)] = v;
    }
    if (afterDecode_) {
        AxRecordCells c(*this, cells);
        afterDecode_(c);
    }
}

bool AxRecordLayout::read(AxByteData& stream, AxRecordValues& out) const
{
    if (!decode(stream.unreadBytes(), out))
        return false;
    stream.MoveOffset(length_);
    return true;
}

void AxRecordLayout::encode(const AxRecordValues& values, std::uint8_t* out) const
{
    std::memset(out, 0, length_);
    for (const AxWireField& f : fields_) {
        if (f.peek)
            continue;
        if (f.type == AxWireType::Text) {
            std::memcpy(out + f.offset, values.cellBytes(cellOf(f.slot)), f.byteWidth());
            continue;
        }
        std::int64_t v = values.cell(cellOf(f.slot));
        if (f.type == AxWireType::U16BE || f.type == AxWireType::I16BE) {
            out[f.offset] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
            out[f.offset + 1] = static_cast<std::uint8_t>(v & 0xFF);
            continue;
        }
        // Little-endian host: the low bytes of the cell are the wire bytes.
        std::memcpy(out + f.offset, &v, f.byteWidth());
    }
}

void AxRecordLayout::append(const AxRecordValues& values, AxByteData& out) const
{
    std::uint8_t buf[512];
    if (length_ > static_cast<int>(sizeof buf))
        throw std::logic_error("record too long to encode");
    encode(values, buf);
    out.write(buf, length_);
}

std::vector<AxWireField> AxRecordLayout::shifted(const AxRecordLayout& inner, int by)
{
    std::vector<AxWireField> out(inner.fields_.begin(), inner.fields_.end());
    for (AxWireField& f : out)
        f.offset = static_cast<std::uint16_t>(f.offset + by);
    return out;
}

std::vector<AxWireField> AxRecordLayout::join(std::initializer_list<std::vector<AxWireField>> parts)
{
    std::vector<AxWireField> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::int64_t AxRecordValues::getIn(const AxRecordLayout& layout, const std::int64_t* cells, AxSlot s)
{
    int c = layout.cellOf(s);
    if (c < 0)
        return 0;
    return layout.isFloat(s) ? axTruncToInt64(floatOfCell(cells[c])) : cells[c];
}

float AxRecordValues::getFloatIn(const AxRecordLayout& layout, const std::int64_t* cells, AxSlot s)
{
    int c = layout.cellOf(s);
    if (c < 0)
        return 0.0f;
    return layout.isFloat(s) ? floatOfCell(cells[c]) : static_cast<float>(cells[c]);
}

void AxRecordValues::set(AxSlot s, std::int64_t v) { setIn(*layout_, cells_.data(), s, v); }

void AxRecordValues::setIn(const AxRecordLayout& layout, std::int64_t* cells, AxSlot s, std::int64_t v)
{
    int c = layout.cellOf(s);
    if (c >= 0)
        cells[c] = layout.isFloat(s) ? cellOfFloat(static_cast<float>(v)) : v;
}

QByteArray AxRecordValues::text(AxSlot s) const
{
    const int c = layout_->cellOf(s);
    const int w = layout_->textWidth(s);
    if (c < 0 || w == 0)
        return QByteArray();
    const auto* b = reinterpret_cast<const char*>(cellBytes(c));
    int n = 0;
    while (n < w && b[n] != 0)
        ++n;
    return QByteArray(b, n);
}

std::optional<QString> AxRecordValues::utf8Text(AxSlot s) const
{
    if (!has(s))
        return std::nullopt;
    QByteArray b = text(s);
    if (!QByteArrayView(b).isValidUtf8())
        return std::nullopt;
    return QString::fromUtf8(b);
}

void AxRecordValues::setText(AxSlot s, const QByteArray& bytes)
{
    const int c = layout_->cellOf(s);
    const int w = layout_->textWidth(s);
    if (c < 0 || w == 0)
        return;
    std::uint8_t* dst = cellBytes(c);
    const int n = std::min<int>(w, static_cast<int>(bytes.size()));
    std::memset(dst, 0, ((w + 7) / 8) * 8);
    std::memcpy(dst, bytes.constData(), n);
}

void AxRecordValues::setFloat(AxSlot s, float v)
{
    int c = layout_->cellOf(s);
    if (c >= 0)
        cells_[c] = layout_->isFloat(s) ? cellOfFloat(v) : axTruncToInt64(v);
}

} // namespace ax
