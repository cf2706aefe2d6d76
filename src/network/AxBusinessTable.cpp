#include "network/AxBusinessTable.h"

#include "network/AxWireText.h"
#include "platform/Encoding.h"
#include "platform/NumberText.h"
#include "platform/Secret.h"
#include "platform/TextValues.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
#include <immintrin.h>
#endif

namespace ax {

namespace {

constexpr std::uint8_t kHead[4] = {0x21, 0x00, 0x03, 0x00};
constexpr int kHeadLength = 20;

void writeBE32(AxByteData& out, std::int32_t v)
{
    const std::uint32_t u = static_cast<std::uint32_t>(v);
    const std::uint8_t b[4] = {std::uint8_t(u >> 24), std::uint8_t(u >> 16), std::uint8_t(u >> 8),
                               std::uint8_t(u)};
    out.write(b, 4);
}

void writeLE32(AxByteData& out, std::int32_t v)
{
    const std::uint32_t u = static_cast<std::uint32_t>(v);
    const std::uint8_t b[4] = {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16),
                               std::uint8_t(u >> 24)};
    out.write(b, 4);
}

std::int32_t readBE32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>((std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
                                     (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]));
}

std::int32_t readLE32(const std::uint8_t* p)
{
    return static_cast<std::int32_t>((std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) |
                                     (std::uint32_t(p[1]) << 8) | std::uint32_t(p[0]));
}

QString doubleText(double v) { return axp::shortestText(v); }

QString floatText(float v) { return axp::shortestText(v); }

// Text of a cell as it is written to the wire and read by getString.
QString cellText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::Double:
        return doubleText(v.toDouble());
    case QMetaType::Float:
        return floatText(v.value<float>());
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

// Plain decimal integers ("-12", "0") take the fast path; anything else goes through
// the general number readers.
bool plainInteger(const std::uint8_t* p, std::int64_t n, std::int64_t& out)
{
    if (n <= 0 || n > 18)
        return false;
    const char* c = reinterpret_cast<const char*>(p);
    auto r = std::from_chars(c, c + n, out);
    return r.ec == std::errc() && r.ptr == c + n;
}

QVariant textCell(char type, const std::uint8_t* p, std::int64_t n, AxCharSet cs)
{
    switch (type) {
    case 'S': {
        auto s = wire::decodeText(p, n, cs);
        return s ? QVariant(*s) : QVariant(QString(QLatin1String("")));
    }
    case 'I': {
        std::int64_t v = 0;
        if (plainInteger(p, n, v) && v >= std::numeric_limits<int>::min() &&
            v <= std::numeric_limits<int>::max())
            return QVariant(static_cast<int>(v));
        return QVariant(axp::intValue(wire::decodeText(p, n, cs).value_or(QString())));
    }
    case 'L': {
        std::int64_t v = 0;
        if (plainInteger(p, n, v))
            return QVariant(static_cast<qlonglong>(v));
        return QVariant(static_cast<qlonglong>(axp::longLongValue(wire::decodeText(p, n, cs).value_or(QString()))));
    }
    case 'D': {
        std::int64_t iv = 0;
        if (plainInteger(p, n, iv))
            return QVariant(static_cast<double>(iv));
        return QVariant(axp::doubleValue(wire::decodeText(p, n, cs).value_or(QString())));
    }
    default:
        return QVariant();
    }
}

// Finds the 0x00 that ends each text cell. Cells are a few bytes long, so one 16-byte
// compare serves several of them; positions are asked for in rising order.
class ZeroScanner {
public:
    explicit ZeroScanner(const std::uint8_t* end) : end_(end) {}
    // The first 0x00 in [from, end), or null.
    const std::uint8_t* next(const std::uint8_t* from)
    {
#if defined(__SSE2__)
        for (;;) {
            if (block_ && from < block_ + 16) {
                const std::uint32_t m = bits_ & (~0u << (from - block_));
                if (m)
                    return block_ + __builtin_ctz(m);
                from = block_ + 16;
            }
            if (end_ - from < 16)
                break;
            block_ = from;
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            bits_ = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
        }
        block_ = nullptr;
#endif
        if (from >= end_)
            return nullptr;
        return static_cast<const std::uint8_t*>(std::memchr(from, 0, static_cast<std::size_t>(end_ - from)));
    }

private:
    const std::uint8_t* end_;
    const std::uint8_t* block_ = nullptr;
    std::uint32_t bits_ = 0;
};

// The column layouts last read on this thread, a few of them, each with the bytes it
// was read from.
struct ColumnLayout {
    std::vector<std::uint8_t> bytes;
    AxCharSet encoding = 0;
    std::int32_t count = 0;
    std::shared_ptr<std::vector<AxColumnInfo>> infos;
    std::int64_t minRowBytes = 0;
    bool textOnly = true; // no raw column: the cells are back-to-back texts
};

class KnownLayouts {
public:
    // The layout of `count` columns whose descriptors start at p, or null.
    const ColumnLayout* find(const std::uint8_t* p, const std::uint8_t* end, std::int32_t count,
                             AxCharSet encoding) const
    {
        for (const ColumnLayout& l : slots_)
            if (l.count == count && count > 0 && l.encoding == encoding &&
                static_cast<std::size_t>(end - p) >= l.bytes.size() &&
                std::memcmp(p, l.bytes.data(), l.bytes.size()) == 0)
                return &l;
        return nullptr;
    }
    void add(const std::uint8_t* from, const std::uint8_t* to, AxCharSet encoding,
             const std::shared_ptr<std::vector<AxColumnInfo>>& infos, std::int64_t minRowBytes, bool textOnly)
    {
        // Only layouts of a usual size are kept: a large one costs its copy each time.
        if (!infos || infos->empty() || infos->size() > 256)
            return;
        ColumnLayout& l = slots_[next_];
        next_ = (next_ + 1) % kSlots;
        l.bytes.assign(from, to);
        l.encoding = encoding;
        l.count = static_cast<std::int32_t>(infos->size());
        l.infos = infos;
        l.minRowBytes = minRowBytes;
        l.textOnly = textOnly;
    }

private:
    static constexpr std::size_t kSlots = 4;
    ColumnLayout slots_[kSlots];
    std::size_t next_ = 0;
};

KnownLayouts& knownLayouts()
{
    thread_local KnownLayouts layouts;
    return layouts;
}

// Cells of a dataset without raw columns are back-to-back texts, each ended by 0x00:
// cell i + 1 starts after the i-th 0x00. Fills starts[1 .. cells] (starts[0] is the
// first cell) and returns the end of the last cell, or null when the body ends first.
// starts[] has kScanSlack entries of room after the last one: a block's starts are
// written past its own count, and the next block writes over them.
constexpr std::size_t kScanSlack = 16;

// Index of the lowest set bit of m (0 for 0), by a de Bruijn multiplication: the bit
// scan instruction of the baseline instruction set waits on its own previous result,
// which chains every start of a block to the one before.
inline std::uint32_t lowestBit(std::uint64_t m)
{
    static constexpr std::uint8_t kIndex[64] = {
        0,  1,  48, 2,  57, 49, 28, 3,  61, 58, 50, 42, 38, 29, 17, 4,  62, 55, 59, 36, 53, 51,
        43, 22, 45, 39, 33, 30, 24, 18, 12, 5,  63, 47, 56, 27, 60, 41, 37, 16, 54, 35, 52, 21,
        44, 32, 23, 11, 46, 26, 40, 15, 34, 20, 31, 10, 25, 14, 19, 9,  13, 8,  7,  6};
    const std::uint64_t low = m & (0 - m);
    return kIndex[(low * 0x03f79d71b4cb0a89ULL) >> 58];
}

// The places of the set bits of each byte value, lowest first (the rest 0).
struct BitPlaces {
    std::uint64_t places[256];
    constexpr BitPlaces() : places()
    {
        for (int v = 0; v < 256; ++v) {
            std::uint64_t out = 0;
            int n = 0;
            for (int b = 0; b < 8; ++b)
                if (v & (1 << b))
                    out |= std::uint64_t(b) << (8 * n++);
            places[v] = out;
        }
    }
};
constexpr BitPlaces kBitPlaces;

// kBitOps: compiled for a processor with the bit-count and bit-scan instructions, where
// the lowest bit of a mask is one instruction and taking it off another. i: the first
// entry of starts[] still to write.
template <bool kBitOps>
[[gnu::always_inline]] inline const std::uint8_t* scanTextCellsWith(const std::uint8_t* p, const std::uint8_t* end,
                                                                  const std::uint8_t* begin, std::uint32_t* starts,
                                                                  std::size_t cells, std::size_t i = 1)
{
#if defined(__SSE2__)
    // 64 bytes a step: one mask of their 0x00 bytes. While the block holds fewer ends
    // than the cells left, its starts are written without a test per cell.
    const __m128i zero = _mm_setzero_si128();
    auto mask16 = [&](const std::uint8_t* q) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero))));
    };
    while (end - p >= 64) {
        std::uint64_t m = mask16(p) | (mask16(p + 16) << 16) | (mask16(p + 32) << 32) | (mask16(p + 48) << 48);
        const auto base = static_cast<std::uint32_t>(p + 1 - begin);
        const auto count = static_cast<std::size_t>(std::popcount(m));
        if (count <= cells - i) {
            // The starts are written whatever the count (a fixed pattern the branch
            // predictor does not have to learn); those past the count are written over by
            // the next block. The two halves of the mask are walked apart, the second after
            // the first in the order of the stores, so that the two walks overlap.
            std::uint32_t* out = starts + i;
            const std::uint64_t low = m & 0xFFFFFFFFu;
            const auto lowCount = static_cast<std::size_t>(std::popcount(low));
            if constexpr (kBitOps) {
                // The top bit keeps the count defined once the mask is used up.
                for (int j = 0; j < 16; ++j) {
                    out[j] = base + static_cast<std::uint32_t>(__builtin_ctzll(m | (1ULL << 63)));
                    m &= m - 1;
                }
                for (std::size_t k = 16; k < count; k += 8)
                    for (int j = 0; j < 8; ++j) {
                        out[k + j] = base + static_cast<std::uint32_t>(__builtin_ctzll(m | (1ULL << 63)));
                        m &= m - 1;
                    }
            } else if (lowCount <= 8 && count - lowCount <= 8) {
                std::uint64_t a = low;
                std::uint64_t b = m >> 32;
                for (int j = 0; j < 8; ++j) {
                    out[j] = base + lowestBit(a);
                    a &= a - 1;
                }
                std::uint32_t* upper = out + lowCount;
                for (int j = 0; j < 8; ++j) {
                    upper[j] = base + 32 + lowestBit(b);
                    b &= b - 1;
                }
            } else {
                for (std::size_t k = 0; k < count; k += 8)
                    for (int j = 0; j < 8; ++j) {
                        out[k + j] = base + lowestBit(m);
                        m &= m - 1;
                    }
            }
            i += count;
            p += 64;
            continue;
        }
        while (m) {
            const int bit = std::countr_zero(m);
            starts[i] = base + static_cast<std::uint32_t>(bit);
            if (i++ == cells)
                return p + bit + 1;
            m &= m - 1;
        }
        p += 64; // not reached: the block held the last cell's end
    }
    while (end - p >= 16) {
        std::uint64_t m = mask16(p);
        while (m) {
            const int bit = std::countr_zero(m);
            starts[i] = static_cast<std::uint32_t>(p + bit + 1 - begin);
            if (i++ == cells)
                return p + bit + 1;
            m &= m - 1;
        }
        p += 16;
    }
#endif
    for (; p < end; ++p) {
        if (*p == 0) {
            starts[i] = static_cast<std::uint32_t>(p + 1 - begin);
            if (i++ == cells)
                return p + 1;
        }
    }
    return nullptr;
}

#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
[[gnu::target("popcnt,bmi")]] const std::uint8_t* scanTextCellsBitOps(const std::uint8_t* p, const std::uint8_t* end,
                                                                    const std::uint8_t* begin, std::uint32_t* starts,
                                                                    std::size_t cells)
{
    return scanTextCellsWith<true>(p, end, begin, starts, cells);
}
#endif

#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
// With 8-lane vectors: a 64-byte block's starts are written 8 of its bytes at a time,
// from a table of the bit places of each byte value, with no chain from one start to the
// next (walking the mask bit by bit chains them). Each step writes 8 entries, those past
// its count written over by the next; the block holding the last cell's end and the
// tail go the bit-scan way.
[[gnu::target("avx2,popcnt,bmi")]] const std::uint8_t* scanTextCellsWiden(const std::uint8_t* p,
                                                                         const std::uint8_t* end,
                                                                         const std::uint8_t* begin,
                                                                         std::uint32_t* starts, std::size_t cells)
{
    std::size_t i = 1;
    const __m256i zero = _mm256_setzero_si256();
    while (end - p >= 64) {
        const auto lo = static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), zero)));
        const auto hi = static_cast<std::uint32_t>(_mm256_movemask_epi8(
            _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32)), zero)));
        const std::uint64_t m = lo | (std::uint64_t(hi) << 32);
        const auto count = static_cast<std::size_t>(std::popcount(m));
        if (count > cells - i)
            break;
        __m256i base = _mm256_set1_epi32(static_cast<int>(p + 1 - begin));
        std::uint32_t* out = starts + i;
        for (int j = 0; j < 8; ++j) {
            const auto byte = static_cast<std::uint32_t>((m >> (8 * j)) & 0xFF);
            const __m256i places =
                _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(kBitPlaces.places[byte])));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_add_epi32(places, base));
            base = _mm256_add_epi32(base, _mm256_set1_epi32(8));
            out += std::popcount(byte);
        }
        i += count;
        p += 64;
    }
    return scanTextCellsWith<true>(p, end, begin, starts, cells, i);
}
#endif

const std::uint8_t* scanTextCells(const std::uint8_t* p, const std::uint8_t* end, const std::uint8_t* begin,
                                  std::uint32_t* starts, std::size_t cells)
{
#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
    static const bool widen = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") &&
                              __builtin_cpu_supports("bmi");
    if (widen)
        return scanTextCellsWiden(p, end, begin, starts, cells);
    static const bool bitOps = __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
    if (bitOps)
        return scanTextCellsBitOps(p, end, begin, starts, cells);
#endif
    return scanTextCellsWith<false>(p, end, begin, starts, cells);
}

QVariant defaultCell(char type)
{
    switch (type) {
    case 'S':
    case 'R':
        return QVariant(QString(QLatin1String("")));
    case 'I':
        return QVariant(0);
    case 'L':
        return QVariant(qlonglong(0));
    case 'D':
        return QVariant(0.0);
    default:
        return QVariant();
    }
}

std::int64_t toLong(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
        return v.toInt();
    case QMetaType::LongLong:
        return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (std::isnan(d))
            return 0;
        return static_cast<std::int64_t>(std::clamp(d, -9.2e18, 9.2e18));
    }
    case QMetaType::QByteArray:
        return axp::longLongValue(QString::fromUtf8(v.toByteArray()));
    default:
        return axp::longLongValue(v.toString());
    }
}

int toInt(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return axp::intValue(v.toString());
    if (v.typeId() == QMetaType::Int)
        return v.toInt();
    return static_cast<int>(std::clamp<std::int64_t>(toLong(v), std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

double toDouble(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QByteArray:
        return axp::doubleValue(QString::fromUtf8(v.toByteArray()));
    default:
        return axp::doubleValue(v.toString());
    }
}

} // namespace

AxBusinessTable::AxBusinessTable(int subSysNo, int funcID)
    : AxBusinessTable(subSysNo, funcID, kAxCharSetUTF8)
{
}

AxBusinessTable::AxBusinessTable(int subSysNo, int funcID, AxCharSet encoding)
    : subSystemNo_(subSysNo), functionId_(funcID)
{
    if (!setCharset(encoding))
        encoding_ = kAxCharSetUTF8;
}

bool AxBusinessTable::setCharset(AxCharSet charSet)
{
    const auto known = static_cast<std::uint64_t>(
        static_cast<std::uint32_t>(axp::encodingFromNumber(static_cast<long long>(charSet))));
    if (known != charSet)
        return false;
    encoding_ = charSet;
    return true;
}

void AxBusinessTable::addColumn(const QString& name, char columnType)
{
    if (findColumn(name) >= 0)
        return;
    AxColumnInfo info;
    info.name = name;
    info.type = columnType;
    editColumns().push_back(std::move(info));
    if (cols().size() == kLinearColumns + 1)
        indexColumns();
    else if (cols().size() > kLinearColumns + 1)
        columnIndex_.insert(name, getColumnCount() - 1);
}

std::vector<AxColumnInfo>& AxBusinessTable::editColumns()
{
    // Only this table holds it: no other owner can appear while it is changed.
    if (!columns_)
        columns_ = std::make_shared<std::vector<AxColumnInfo>>();
    else if (columns_.use_count() > 1)
        columns_ = std::make_shared<std::vector<AxColumnInfo>>(*columns_);
    return *columns_;
}

void AxBusinessTable::indexColumns()
{
    columnIndex_.clear();
    columnIndex_.reserve(static_cast<qsizetype>(cols().size()));
    for (std::size_t i = 0; i < cols().size(); ++i)
        if (!columnIndex_.contains(cols()[i].name))
            columnIndex_.insert(cols()[i].name, static_cast<int>(i));
}

int AxBusinessTable::findColumn(const QString& name) const
{
    if (cols().size() > kLinearColumns)
        return columnIndex_.value(name, -1);
    for (std::size_t i = 0; i < cols().size(); ++i)
        if (cols()[i].name == name)
            return static_cast<int>(i);
    return -1;
}

QString AxBusinessTable::getColumnName(int index) const
{
    if (index < 0 || index >= getColumnCount())
        return QString(QLatin1String(""));
    return cols()[static_cast<std::size_t>(index)].name;
}

char AxBusinessTable::getColumnType(int index) const
{
    if (index < 0 || index >= getColumnCount())
        return 0;
    return cols()[static_cast<std::size_t>(index)].type;
}

void AxBusinessTable::appendRow()
{
    row_ = tableRows_;
    ++tableRows_;
    if (row_ < 1)
        return;
    written_.resize(static_cast<std::size_t>(row_));
    auto& cells = written_.back();
    cells.clear();
    cells.reserve(cols().size());
    for (const AxColumnInfo& c : cols())
        cells.push_back(defaultCell(c.type));
}

void AxBusinessTable::locateRow(int n)
{
    if (n >= 0 && n < tableRows_)
        row_ = n;
}

bool AxBusinessTable::nextRow()
{
    if (row_ < tableRows_ - 1) {
        ++row_;
        return true;
    }
    return false;
}

void AxBusinessTable::clearData()
{
    columns_.reset();
    columnIndex_.clear();
    body_.clear();
    shared_.reset();
    bytes_ = nullptr;
    offsetsAt_ = 0;
    receivedRows_ = 0;
    receivedColumns_ = 0;
    written_.clear();
    tableRows_ = 0;
    row_ = 0;
}

AxBusinessTable::CellRef AxBusinessTable::cellAt(int row, int index) const
{
    if (row < 1 || row >= tableRows_ || index < 0 || index >= getColumnCount())
        return {};
    const auto r = static_cast<std::size_t>(row - 1);
    const auto c = static_cast<std::size_t>(index);
    if (r < written_.size() && c < written_[r].size() && written_[r][c].isValid())
        return {&written_[r][c]};
    if (row > receivedRows_ || index >= receivedColumns_)
        return {};
    const std::size_t i = r * static_cast<std::size_t>(receivedColumns_) + c;
    const std::uint8_t* base = bytes_;
    const auto* starts = reinterpret_cast<const std::uint32_t*>(body_.constData() + offsetsAt_);
    const std::uint32_t start = starts[i];
    const std::uint32_t next = starts[i + 1];
    switch (cols()[c].type) {
    case 'R': // 4-byte length, bytes, 0x00
        return {nullptr, base + start + 4, static_cast<std::int32_t>(next - start - 5)};
    case 'S':
    case 'I':
    case 'L':
    case 'D': // text, 0x00
        return {nullptr, base + start, static_cast<std::int32_t>(next - start - 1)};
    default: // a type the wire does not know keeps no value
        return {};
    }
}

QVariant AxBusinessTable::materialise(const CellRef& c, int index) const
{
    if (c.written)
        return *c.written;
    const char type = getColumnType(index);
    if (type == 'R')
        return QVariant(QByteArray(reinterpret_cast<const char*>(c.bytes), c.length));
    return textCell(type, c.bytes, c.length, encoding_);
}

QVariant AxBusinessTable::getObject(const QString& name) const
{
    return getObjectWithIndex(findColumn(name));
}

QVariant AxBusinessTable::getObjectWithIndex(int index) const
{
    const CellRef c = cellAt(row_, index);
    return c ? materialise(c, index) : QVariant();
}

std::optional<QString> AxBusinessTable::getString(const QString& name) const
{
    return getStringWithIndex(findColumn(name));
}

std::optional<QString> AxBusinessTable::getStringWithIndex(int index) const
{
    const CellRef c = cellAt(row_, index);
    if (!c)
        return std::nullopt;
    return cellText(materialise(c, index));
}

int AxBusinessTable::getInt(const QString& name) const { return getIntWithIndex(findColumn(name)); }
std::int64_t AxBusinessTable::getLong(const QString& name) const { return getLongWithIndex(findColumn(name)); }
float AxBusinessTable::getFloat(const QString& name) const { return getFloatWithIndex(findColumn(name)); }
double AxBusinessTable::getDouble(const QString& name) const { return getDoubleWithIndex(findColumn(name)); }

bool AxBusinessTable::receivedInteger(const CellRef& c, int index, std::int64_t& out) const
{
    // Received plain decimal text converts without building the cell's value; 'I'
    // cells are excluded where their 32-bit clamp would differ.
    if (c.written || getColumnType(index) == 'R')
        return false;
    return plainInteger(c.bytes, c.length, out);
}

int AxBusinessTable::getIntWithIndex(int index) const
{
    const CellRef c = cellAt(row_, index);
    if (!c)
        return 0;
    std::int64_t v = 0;
    if (receivedInteger(c, index, v))
        return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    return toInt(materialise(c, index));
}

std::int64_t AxBusinessTable::getLongWithIndex(int index) const
{
    const CellRef c = cellAt(row_, index);
    if (!c)
        return 0;
    std::int64_t v = 0;
    if (getColumnType(index) != 'I' && receivedInteger(c, index, v))
        return v;
    return toLong(materialise(c, index));
}

float AxBusinessTable::getFloatWithIndex(int index) const
{
    return static_cast<float>(getDoubleWithIndex(index));
}

double AxBusinessTable::getDoubleWithIndex(int index) const
{
    const CellRef c = cellAt(row_, index);
    return c ? toDouble(materialise(c, index)) : 0.0;
}

void AxBusinessTable::setObject(const QString& name, const QVariant& value)
{
    setObjectForIndex(findColumn(name), value);
}

void AxBusinessTable::setObjectForIndex(int index, const QVariant& value)
{
    // The name row is never written: names are set only by addColumn.
    if (!value.isValid() || index < 0 || index >= getColumnCount() || row_ < 1 || row_ >= tableRows_)
        return;
    const auto r = static_cast<std::size_t>(row_ - 1);
    if (r >= written_.size())
        written_.resize(r + 1);
    auto& cells = written_[r];
    if (static_cast<std::size_t>(index) >= cells.size())
        cells.resize(static_cast<std::size_t>(index) + 1);
    cells[static_cast<std::size_t>(index)] = value;
}

void AxBusinessTable::setInt(const QString& name, int value) { setObject(name, QVariant(value)); }
void AxBusinessTable::setLong(const QString& name, std::int64_t value) { setObject(name, QVariant(qlonglong(value))); }
void AxBusinessTable::setFloat(const QString& name, float value) { setObject(name, QVariant(value)); }
void AxBusinessTable::setDouble(const QString& name, double value) { setObject(name, QVariant(value)); }
void AxBusinessTable::setStringValue(const QString& name, const QString& value) { setObject(name, QVariant(value)); }
void AxBusinessTable::setIntForIndex(int index, int value) { setObjectForIndex(index, QVariant(value)); }
void AxBusinessTable::setLongForIndex(int index, std::int64_t value) { setObjectForIndex(index, QVariant(qlonglong(value))); }
void AxBusinessTable::setFloatForIndex(int index, float value) { setObjectForIndex(index, QVariant(value)); }
void AxBusinessTable::setDoubleForIndex(int index, double value) { setObjectForIndex(index, QVariant(value)); }
void AxBusinessTable::setStringValueForIndex(int index, const QString& value) { setObjectForIndex(index, QVariant(value)); }

void AxBusinessTable::wipeStrings(const QStringList& names)
{
    for (const QString& name : names) {
        const int index = findColumn(name);
        if (index < 0)
            continue;
        for (std::vector<QVariant>& row : written_) {
            if (std::size_t(index) >= row.size() || row[std::size_t(index)].typeId() != QMetaType::QString)
                continue;
            // The text inside the variant, not a copy of it: its buffer is the one shared.
            axp::wipeSecret(*static_cast<QString*>(row[std::size_t(index)].data()));
            row[std::size_t(index)] = QVariant(QString());
        }
    }
}

std::unique_ptr<AxByteData> AxBusinessTable::pack()
{
    if (cols().empty() || tableRows_ < 1)
        return nullptr;
    auto out = std::make_unique<AxByteData>();
    out->write(kHead, 4);
    writeBE32(*out, getColumnCount());
    writeBE32(*out, tableRows_ - 1);
    const std::uint8_t reserved[8] = {};
    out->write(reserved, 8);

    for (const auto& c : cols()) {
        if (!wire::writeText(*out, c.name, encoding_))
            wire::writeText(*out, c.name, kAxCharSetUTF8);
        out->addSplit();
        out->write(&c.type, 1);
        writeLE32(*out, c.length);
        out->write(&c.precision, 1);
    }

    for (int r = 1; r < tableRows_; ++r) {
        for (std::size_t c = 0; c < cols().size(); ++c) {
            QVariant held;
            const QVariant* v = nullptr;
            if (const CellRef cell = cellAt(r, static_cast<int>(c))) {
                held = materialise(cell, static_cast<int>(c));
                v = &held;
            }
            switch (cols()[c].type) {
            case 'S':
            case 'I':
            case 'L':
            case 'D':
                if (v)
                    wire::writeText(*out, cellText(*v), encoding_);
                out->addSplit();
                break;
            case 'R': {
                QByteArray bytes;
                if (v)
                    bytes = v->typeId() == QMetaType::QByteArray ? v->toByteArray() : cellText(*v).toUtf8();
                writeBE32(*out, static_cast<std::int32_t>(bytes.size()));
                out->write(bytes.constData(), static_cast<int>(bytes.size()));
                out->addSplit();
                break;
            }
            default:
                break; // no bytes for a type the wire does not know
            }
        }
    }
    ispack_ = true;
    out->seek();
    return out;
}

bool AxBusinessTable::unpack(int, const AxByteData* data)
{
    ispack_ = false;
    clearData();
    status_ = DecodeStatus::Ok;
    if (!data)
        return false;
    if (data->getReadCount() > data->getDatalen())
        return true;
    tableRows_ = 1;
    if (data->getDatalen() == 0)
        return true; // an empty body is an empty table

    auto fail = [this](DecodeStatus s) {
        clearData();
        tableRows_ = 1;
        status_ = s;
        return false;
    };
    if (data->getDatalen() < kHeadLength)
        return fail(DecodeStatus::Truncated);

    // Everything is read from the caller's buffer; the bytes are copied only once the
    // whole dataset has been found sound.
    const std::uint8_t* const begin = data->data();
    const std::uint8_t* const end = begin + data->getDatalen();
    const std::uint8_t* p = begin;

    const std::int32_t k = readBE32(p + 4);
    const std::int32_t n = readBE32(p + 8);
    p += kHeadLength;
    // A descriptor takes at least 7 bytes; counts beyond what the body can hold or
    // beyond the limits are refused before anything is allocated.
    if (k < 0 || n < 0 || n == std::numeric_limits<std::int32_t>::max())
        return fail(DecodeStatus::TooLarge);
    if (k > (end - p) / 7)
        return fail(DecodeStatus::Truncated);
    if (k > kMaxColumns || static_cast<std::int64_t>(n) * k > kMaxCells)
        return fail(DecodeStatus::TooLarge);

    // Answers of one query repeat their column layout: a layout read before (the same
    // descriptor bytes in the same encoding) is shared instead of read again.
    std::int64_t minRowBytes = 0;
    bool textOnly = true;
    if (const ColumnLayout* known = knownLayouts().find(p, end, k, encoding_)) {
        columns_ = known->infos;
        minRowBytes = known->minRowBytes;
        textOnly = known->textOnly;
        p += known->bytes.size();
    } else {
        const std::uint8_t* const first = p;
        editColumns().reserve(static_cast<std::size_t>(k));
        for (std::int32_t i = 0; i < k; ++i) {
            const auto* z = static_cast<const std::uint8_t*>(std::memchr(p, 0, static_cast<std::size_t>(end - p)));
            if (!z || end - (z + 1) < 6)
                return fail(DecodeStatus::Truncated);
            AxColumnInfo info;
            info.name = wire::decodeSharedText(p, z - p, encoding_).value_or(QString(QLatin1String("")));
            info.type = static_cast<char>(z[1]);
            info.length = readLE32(z + 2);
            info.precision = z[6];
            minRowBytes += info.type == 'R' ? 5 : 1;
            textOnly = textOnly && info.type != 'R';
            editColumns().push_back(std::move(info));
            p = z + 7;
        }
        knownLayouts().add(first, p, encoding_, columns_, minRowBytes, textOnly);
    }

    if (cols().size() > kLinearColumns)
        indexColumns();

    // Every cell takes at least one byte (a raw one five), so the rows must fit in what
    // is left; rows without columns take none and are limited by count.
    if (minRowBytes == 0 ? n > kMaxEmptyRows : n > (end - p) / minRowBytes)
        return fail(minRowBytes == 0 ? DecodeStatus::TooLarge : DecodeStatus::Truncated);

    const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(k);
    if (cells > 0) {
        // Every entry is written below before it is read.
        // One block: room for the dataset's bytes (at most what is left of the body),
        // then the offsets, 4-aligned. Every byte used is written before it is read. A
        // body that shares a received frame's bytes is kept by sharing them: the block
        // holds the offsets only.
        std::shared_ptr<const std::uint8_t> shared = data->sharedBytes();
        const std::size_t room = shared ? 0 : static_cast<std::size_t>(end - begin);
        const std::size_t offsetsAt = (room + 3) & ~std::size_t(3);
        QByteArray block(static_cast<qsizetype>(offsetsAt + 4 * (cells + 1 + kScanSlack)), Qt::Uninitialized);
        std::uint32_t* out = reinterpret_cast<std::uint32_t*>(block.data() + offsetsAt);
        if (textOnly) {
            out[0] = static_cast<std::uint32_t>(p - begin);
            p = scanTextCells(p, end, begin, out, cells);
            if (!p)
                return fail(DecodeStatus::Truncated);
            out += cells;
        } else {
            ZeroScanner zeros(end);
            for (std::int32_t r = 0; r < n; ++r) {
                for (std::int32_t c = 0; c < k; ++c) {
                    *out++ = static_cast<std::uint32_t>(p - begin);
                    const char type = cols()[static_cast<std::size_t>(c)].type;
                    if (type == 'R') {
                        if (end - p < 4)
                            return fail(DecodeStatus::Truncated);
                        const std::int32_t len = readBE32(p);
                        p += 4;
                        if (len < 0 || len > end - p - 1 || p[len] != 0)
                            return fail(DecodeStatus::Truncated);
                        p += len + 1;
                    } else {
                        // Text up to its 0x00; a type the wire does not know is read the
                        // same way and keeps no value.
                        const std::uint8_t* z = zeros.next(p);
                        if (!z)
                            return fail(DecodeStatus::Truncated);
                        p = z + 1;
                    }
                }
            }
        }
        *out = static_cast<std::uint32_t>(p - begin);
        if (!shared)
            std::memcpy(block.data(), begin, static_cast<std::size_t>(p - begin));
        body_ = std::move(block);
        offsetsAt_ = offsetsAt;
        if (shared) {
            shared_ = std::move(shared);
            bytes_ = shared_.get();
        } else {
            bytes_ = reinterpret_cast<const std::uint8_t*>(body_.constData());
        }
    }
    receivedRows_ = n;
    receivedColumns_ = k;
    tableRows_ = n + 1;
    row_ = 0;
    return true;
}

} // namespace ax
