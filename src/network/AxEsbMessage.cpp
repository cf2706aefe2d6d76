#include "network/AxEsbMessage.h"

#include "network/AxWireText.h"
#include "platform/NumberText.h"
#include "platform/TextValues.h"

#include <zlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace ax {

namespace {

const QString kTagBody = QStringLiteral("8");
const QString kTagCompress = QStringLiteral("43");
const QString kTagMobileReserved = QStringLiteral("69");
const QString kTagSizeFactor = QStringLiteral("86");

// Start of the name that ends at `eq`: just after the last 0x00 in [from, eq).
const std::uint8_t* nameStart(const std::uint8_t* from, const std::uint8_t* eq)
{
    if (eq <= from)
        return eq;
    const void* z = memrchr(from, 0, static_cast<std::size_t>(eq - from));
    return z ? static_cast<const std::uint8_t*>(z) + 1 : from;
}

const std::uint8_t* findByte(const std::uint8_t* from, const std::uint8_t* end, int byte)
{
    if (from >= end)
        return nullptr;
    return static_cast<const std::uint8_t*>(std::memchr(from, byte, static_cast<std::size_t>(end - from)));
}

// A length or count of a raw or array entry: decimal digits only, at most 2^31 - 1.
bool parseCount(const std::uint8_t* p, const std::uint8_t* end, std::int64_t& out)
{
    // Leading white space and a plus sign are tolerated as the number readers do.
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    if (p < end && *p == '+')
        ++p;
    if (p == end) {
        out = 0; // an empty count reads as 0, as the text readers do
        return true;
    }
    if (end - p <= 9) {
        // The usual count, up to nine digits and nothing else, read in place.
        std::int64_t v = 0;
        const std::uint8_t* q = p;
        for (; q < end && static_cast<unsigned>(*q - '0') <= 9; ++q)
            v = v * 10 + (*q - '0');
        if (q == end) {
            out = v;
            return true;
        }
    }
    std::int64_t v = 0;
    auto r = std::from_chars(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(end), v);
    if (r.ec != std::errc() || v < 0 || v > 0x7FFFFFFF)
        return false;
    out = v;
    return true;
}

bool isSingle(const std::uint8_t* s, const std::uint8_t* e, char c)
{
    return e - s == 1 && *s == static_cast<std::uint8_t>(c);
}

// findByte and nameStart for the short spans of tag names and values: a few bytes are
// looked at in place before the library's search is called.
constexpr std::ptrdiff_t kShortSpan = 32;

const std::uint8_t* findByteShort(const std::uint8_t* from, const std::uint8_t* end, std::uint8_t byte)
{
    const std::uint8_t* stop = end - from > kShortSpan ? from + kShortSpan : end;
    for (; from < stop; ++from)
        if (*from == byte)
            return from;
    return findByte(from, end, byte);
}

const std::uint8_t* nameStartShort(const std::uint8_t* from, const std::uint8_t* eq)
{
    if (eq <= from)
        return eq;
    const std::uint8_t* stop = eq - from > kShortSpan ? eq - kShortSpan : from;
    for (const std::uint8_t* q = eq; q > stop; --q)
        if (q[-1] == 0)
            return q;
    return stop == from ? from : nameStart(from, stop);
}

bool isAscii(const std::uint8_t* p, const std::uint8_t* e)
{
    std::uint8_t acc = 0;
    for (; p < e; ++p)
        acc |= *p;
    return acc < 0x80;
}

// axp::intValue of ASCII text; plain decimals skip building the text.
int integerOf(const std::uint8_t* p, std::uint32_t n)
{
    if (n >= 1 && n <= 18) {
        std::int64_t v = 0;
        const char* c = reinterpret_cast<const char*>(p);
        auto r = std::from_chars(c, c + n, v);
        if (r.ec == std::errc() && r.ptr == c + n)
            return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()));
    }
    return axp::intValue(QString::fromLatin1(reinterpret_cast<const char*>(p), static_cast<qsizetype>(n)));
}

} // namespace

const AxEsbMessage::FlatText* AxEsbMessage::findIn(std::span<const FlatText> entries, const std::uint8_t* bytes,
                                                     const QString& name)
{
    // Names are ASCII bytes sorted as bytes; a name asked for compares code unit by
    // code unit, so one with other characters sorts after them all and is not found.
    const QChar* u = name.constData();
    const auto n = static_cast<std::size_t>(name.size());
    std::size_t lo = 0;
    std::size_t hi = entries.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        const FlatText& t = entries[mid];
        const std::uint8_t* b = bytes + t.name;
        const std::size_t m = std::min<std::size_t>(n, t.nameLength);
        int c = 0;
        for (std::size_t i = 0; i < m && c == 0; ++i)
            c = int(b[i]) - int(u[i].unicode());
        if (c == 0)
            c = t.nameLength < n ? -1 : t.nameLength > n ? 1 : 0;
        if (c == 0)
            return &t;
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return nullptr;
}

void AxEsbMessage::materialise()
{
    if (!isFlat_)
        return;
    isFlat_ = false;
    for (const RawEntry& raw : rawFlat_)
        if (raw.present)
            dicMap2Type_[raw.name] = 'R';
    const std::uint8_t* bytes = flatBytes();
    for (const FlatText& t : flatTexts())
        dicStringTags_.insert_or_assign(dicStringTags_.end(),
                                        *wire::decodeSharedText(bytes + t.name, t.nameLength, kAxCharSetUTF8),
                                        *wire::decodeSharedText(bytes + t.value, t.valueLength, kAxCharSetUTF8));
    flat_.erase(flat_.begin(), flat_.begin() + static_cast<std::ptrdiff_t>(textCount_));
    textCount_ = 0;
}

std::map<QString, QString> AxEsbMessage::dicStringTags() const
{
    if (!isFlat_)
        return dicStringTags_;
    std::map<QString, QString> texts;
    const std::uint8_t* bytes = flatBytes();
    for (const FlatText& t : flatTexts())
        texts.emplace_hint(texts.end(), *wire::decodeSharedText(bytes + t.name, t.nameLength, kAxCharSetUTF8),
                           *wire::decodeSharedText(bytes + t.value, t.valueLength, kAxCharSetUTF8));
    return texts;
}

std::optional<QString> AxEsbMessage::mobileReservedValue(const QString& key) const
{
    if (const FlatText* t = findIn(flatReserved(), flatBytes(), key))
        return wire::decodeSharedText(flatBytes() + t->value, t->valueLength, kAxCharSetUTF8);
    auto it = mobileReservedDict_.find(key);
    if (it == mobileReservedDict_.end())
        return std::nullopt;
    return it->second;
}

AxStringMap AxEsbMessage::mobileReservedDict() const
{
    if (flatReserved().empty())
        return mobileReservedDict_;
    AxStringMap pairs; // flat pairs are kept only while the map is empty
    const std::uint8_t* bytes = flatBytes();
    for (const FlatText& t : flatReserved())
        pairs.emplace_hint(pairs.end(), *wire::decodeSharedText(bytes + t.name, t.nameLength, kAxCharSetUTF8),
                           *wire::decodeSharedText(bytes + t.value, t.valueLength, kAxCharSetUTF8));
    return pairs;
}

void AxEsbMessage::materialiseReserved()
{
    mobileReservedDict_ = mobileReservedDict();
    flat_.resize(textCount_);
}

void AxEsbMessage::setStringTag(const QString& name, const std::optional<QString>& value)
{
    materialise();
    if (!value) {
        if (dicStringTags_.erase(name)) {
            auto t = dicMap2Type_.find(name);
            if (t != dicMap2Type_.end() && (t->second == 'S' || t->second == 'I'))
                dicMap2Type_.erase(t);
        }
        return;
    }
    dicStringTags_[name] = *value;
    dicMap2Type_[name] = 'S';
}

std::optional<QString> AxEsbMessage::getStringTag(const QString& name) const
{
    if (isFlat_) {
        const FlatText* t = findFlat(name);
        if (!t)
            return std::nullopt;
        return wire::decodeSharedText(flatBytes() + t->value, t->valueLength, kAxCharSetUTF8);
    }
    auto it = dicStringTags_.find(name);
    if (it == dicStringTags_.end())
        return std::nullopt;
    return it->second;
}

void AxEsbMessage::setIntegerTag(const QString& name, int value)
{
    materialise();
    dicStringTags_[name] = QString::number(value);
    dicMap2Type_[name] = 'I';
}

int AxEsbMessage::getIntegerTag(const QString& name) const
{
    if (isFlat_) {
        const FlatText* t = findFlat(name);
        return t ? integerOf(flatBytes() + t->value, t->valueLength) : 0;
    }
    auto it = dicStringTags_.find(name);
    return it == dicStringTags_.end() ? 0 : axp::intValue(it->second);
}

void AxEsbMessage::setFloatTag(const QString& name, float value)
{
    materialise();
    dicStringTags_[name] = axp::fixedText(static_cast<double>(value), 6);
    dicMap2Type_[name] = 'S';
}

float AxEsbMessage::getFloatTag(const QString& name) const
{
    if (isFlat_) {
        const auto text = getStringTag(name);
        return text ? static_cast<float>(axp::doubleValue(*text)) : 0.0f;
    }
    auto it = dicStringTags_.find(name);
    return it == dicStringTags_.end() ? 0.0f : static_cast<float>(axp::doubleValue(it->second));
}

void AxEsbMessage::setArrayTag(const QString& name, const QStringList& value)
{
    materialise();
    dicArrayTags_[name] = value;
    dicMap2Type_[name] = 'A';
}

void AxEsbMessage::setRawDataTag(const QString& name, const AxByteData* value)
{
    if (!value)
        return;
    setRawDataTag(name, AxByteData(*value));
}

void AxEsbMessage::setRawDataTag(const QString& name, AxByteData&& value)
{
    materialise();
    value.seek();
    if (RawEntry* received = rawFlatEntry(name)) {
        received->value = std::move(value);
        received->present = true;
    } else {
        dicRawDataTags_.insert_or_assign(name, std::move(value));
    }
    dicMap2Type_[name] = 'R';
}

AxEsbMessage::RawEntry* AxEsbMessage::rawFlatEntry(const QString& name)
{
    for (RawEntry& e : rawFlat_)
        if (e.name == name)
            return &e;
    return nullptr;
}

const AxByteData* AxEsbMessage::findRawFlat(const QString& name) const
{
    for (const RawEntry& e : rawFlat_)
        if (e.present && e.name == name)
            return &e.value;
    return nullptr;
}

void AxEsbMessage::eraseRaw(const QString& name)
{
    if (RawEntry* received = rawFlatEntry(name)) {
        // Kept in its place (the others' pointers stay valid), without its bytes.
        received->value = AxByteData::initWithSize(0);
        received->present = false;
        return;
    }
    dicRawDataTags_.erase(name);
}

AxByteData* AxEsbMessage::getRawDataTag(const QString& name)
{
    return const_cast<AxByteData*>(std::as_const(*this).getRawDataTag(name));
}

const AxByteData* AxEsbMessage::getRawDataTag(const QString& name) const
{
    if (const AxByteData* received = findRawFlat(name))
        return received;
    if (dicRawDataTags_.empty())
        return nullptr;
    auto it = dicRawDataTags_.find(name);
    return it == dicRawDataTags_.end() ? nullptr : &it->second;
}

std::map<QString, AxByteData> AxEsbMessage::dicRawDataTags() const
{
    std::map<QString, AxByteData> all = dicRawDataTags_;
    for (const RawEntry& e : rawFlat_)
        if (e.present)
            all.emplace(e.name, e.value);
    return all;
}

char AxEsbMessage::getTagType(const QString& name) const
{
    if (isFlat_) // no name is both a raw entry and a text here, and every raw entry is received
        return findRawFlat(name) ? 'R' : findFlat(name) ? 'S' : 0;
    auto it = dicMap2Type_.find(name);
    if (it != dicMap2Type_.end())
        return it->second;
    // Texts read from the wire are the only entries without their own type.
    return dicStringTags_.count(name) ? 'S' : 0;
}

void AxEsbMessage::pack(AxByteData& out, AxCharSet charSet) const
{
    packStringTags(out, charSet);
    packStringArrayTags(out, charSet);
    packByteArrayTags(out, charSet);
}

void AxEsbMessage::packStringTags(AxByteData& out, AxCharSet charSet) const
{
    // A received message's flat texts are written as their maps would be: in name
    // order, one a name.
    std::map<QString, QString> flatTexts;
    if (isFlat_)
        flatTexts = dicStringTags();
    for (const auto& [name, value] : isFlat_ ? flatTexts : dicStringTags_) {
        if (wire::isReservedTagName(name))
            continue;
        wire::Rollback rb(out);
        if (!wire::writeText(out, name, charSet)) {
            rb.undo();
            continue;
        }
        out.addEqual();
        if (!wire::writeText(out, value, charSet)) {
            rb.undo();
            continue;
        }
        out.addSplit();
    }
}

void AxEsbMessage::packStringArrayTags(AxByteData& out, AxCharSet charSet) const
{
    for (const auto& [name, list] : dicArrayTags_) {
        if (wire::isReservedTagName(name))
            continue;
        wire::Rollback rb(out);
        out.write("2=", 2);
        wire::writeDecimal(out, list.size());
        out.addSplit();
        bool ok = wire::writeText(out, name, charSet);
        out.addEqual();
        for (const QString& e : list) {
            ok = ok && wire::writeText(out, e, charSet);
            out.addSplit();
        }
        if (!ok)
            rb.undo();
    }
}

void AxEsbMessage::packByteArrayTags(AxByteData& out, AxCharSet charSet) const
{
    // The received entries and the others, merged in name order (as one map would be).
    auto flat = rawFlat_.begin();
    auto kept = dicRawDataTags_.begin();
    for (;;) {
        while (flat != rawFlat_.end() && !flat->present)
            ++flat;
        const bool fromFlat = flat != rawFlat_.end() && (kept == dicRawDataTags_.end() || flat->name < kept->first);
        if (!fromFlat && kept == dicRawDataTags_.end())
            break;
        const QString& name = fromFlat ? flat->name : kept->first;
        const AxByteData& raw = fromFlat ? flat->value : kept->second;
        if (fromFlat)
            ++flat;
        else
            ++kept;
        if (wire::isReservedTagName(name))
            continue;
        wire::Rollback rb(out);
        out.write("1=", 2);
        wire::writeDecimal(out, raw.getDatalen());
        out.addSplit();
        if (!wire::writeText(out, name, charSet)) {
            rb.undo();
            continue;
        }
        out.addEqual();
        out.write(raw.data(), raw.getDatalen());
        out.addSplit();
    }
}

bool AxEsbMessage::unpack(const AxByteData* in, AxCharSet charSet)
{
    if (!in)
        return false;
    return unpack(in->bytes(), charSet);
}

bool AxEsbMessage::unpack(std::span<const std::uint8_t> payload, AxCharSet charSet)
{
    status_ = DecodeStatus::Ok;
    const bool fresh = !isFlat_ && flat_.empty() && rawFlat_.empty() && dicStringTags_.empty() &&
                       dicArrayTags_.empty() && dicRawDataTags_.empty() && dicMap2Type_.empty();
    if (!fresh || !unpackFlat(payload, charSet)) {
        materialise();
        unpackIntoMaps(payload, charSet);
    }
    return decodeRest();
}

bool AxEsbMessage::unpackIntoMapsOnly(std::span<const std::uint8_t> payload, AxCharSet charSet)
{
    status_ = DecodeStatus::Ok;
    materialise();
    unpackIntoMaps(payload, charSet);
    return decodeRest();
}

bool AxEsbMessage::decodeRest()
{
    if (status_ != DecodeStatus::Ok)
        return false;
    resolveMobileReserved();
    if (getIntegerTag(kTagCompress) >= 1 && !unzipMessageBody())
        return false;
    return true;
}

namespace {

// One raw ("1") or array ("2") entry: its count, name and first value byte.
struct CountedEntry {
    std::int64_t count = 0;
    const std::uint8_t* name = nullptr;
    const std::uint8_t* nameEnd = nullptr;
    const std::uint8_t* value = nullptr;
};

// Reads the count and the name of the entry whose count starts at `from`; Ok or the
// fault.
AxEsbMessage::DecodeStatus countedEntry(const std::uint8_t* from, const std::uint8_t* end, CountedEntry& e)
{
    const std::uint8_t* z = findByteShort(from, end, 0);
    if (!z)
        return AxEsbMessage::DecodeStatus::Truncated;
    if (!parseCount(from, z, e.count))
        return AxEsbMessage::DecodeStatus::BadLength;
    const std::uint8_t* eq2 = findByteShort(z + 1, end, '=');
    if (!eq2)
        return AxEsbMessage::DecodeStatus::Truncated;
    e.name = nameStartShort(z + 1, eq2);
    e.nameEnd = eq2;
    e.value = eq2 + 1;
    return AxEsbMessage::DecodeStatus::Ok;
}

} // namespace

void AxEsbMessage::sortKeepingLast(std::vector<FlatText>& entries, std::size_t from, const std::uint8_t* flatBytes)
{
    // Sorted by name, one entry a name (the last one received); messages list their
    // texts in name order (as pack writes them), so this is mostly one check.
    const char* bytes = reinterpret_cast<const char*>(flatBytes);
    auto nameOf = [bytes](const FlatText& t) { return std::string_view(bytes + t.name, t.nameLength); };
    // Names are a few bytes: compared in place, not by the library's call.
    auto ascending = [bytes](const FlatText& a, const FlatText& b) {
        const auto* x = reinterpret_cast<const std::uint8_t*>(bytes + a.name);
        const auto* y = reinterpret_cast<const std::uint8_t*>(bytes + b.name);
        const std::uint32_t n = std::min(a.nameLength, b.nameLength);
        for (std::uint32_t i = 0; i < n; ++i)
            if (x[i] != y[i])
                return x[i] < y[i];
        return a.nameLength < b.nameLength;
    };
    bool sorted = true;
    for (std::size_t i = from + 1; i < entries.size() && sorted; ++i)
        sorted = ascending(entries[i - 1], entries[i]);
    if (sorted)
        return;
    std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(from), entries.end(),
                     [&](const FlatText& a, const FlatText& b) { return nameOf(a) < nameOf(b); });
    std::size_t kept = from;
    for (std::size_t i = from; i < entries.size(); ++i) {
        if (i + 1 < entries.size() && nameOf(entries[i]) == nameOf(entries[i + 1]))
            continue; // a later entry of this name follows
        entries[kept++] = entries[i];
    }
    entries.resize(kept);
}

bool AxEsbMessage::unpackFlat(std::span<const std::uint8_t> payload, AxCharSet charSet)
{
    const std::uint8_t* const begin = payload.data();
    const std::uint8_t* const end = begin + payload.size();
    const std::uint8_t* p = begin;
    // One copy of the payload: every flat entry and raw view is a place in it.
    std::shared_ptr<std::uint8_t[]> copy;
    if (!payload.empty()) {
        copy = std::make_shared_for_overwrite<std::uint8_t[]>(payload.size());
        std::memcpy(copy.get(), begin, payload.size());
    }
    frame_ = copy;
    frameLength_ = payload.size();
    const std::shared_ptr<const void> keeper = copy;
    flat_.reserve(24);
    rawFlat_.reserve(4);
    auto notPlain = [this] {
        flat_.clear();
        rawFlat_.clear();
        frame_.reset();
        frameLength_ = 0;
        textCount_ = 0;
        status_ = DecodeStatus::Ok;
        return false;
    };

    while (p < end) {
#if defined(__SSE2__)
        // A short text wholly inside the next 16 bytes (its name, "=", value and 0x00) is
        // read from three masks of them: no byte-by-byte walk.
        if (end - p >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const auto eqs = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('='))));
            const auto zeros = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
            if (eqs) {
                const int e = __builtin_ctz(eqs);
                const std::uint32_t after = zeros & ~((2u << e) - 1);
                if (after) {
                    const int zi = __builtin_ctz(after);
                    const std::uint32_t before = zeros & ((1u << e) - 1);
                    const int nsi = before ? 32 - __builtin_clz(before) : 0;
                    const bool counted = e - nsi == 1 && (p[nsi] == '1' || p[nsi] == '2');
                    if (!counted) {
                        const auto high = static_cast<std::uint32_t>(_mm_movemask_epi8(v));
                        if (high & ((1u << zi) - 1) & ~((1u << nsi) - 1))
                            return notPlain();
                        const auto at = static_cast<std::uint32_t>(p + nsi - begin);
                        FlatText& t = flat_.emplace_back();
                        t.name = at;
                        t.nameLength = static_cast<std::uint32_t>(e - nsi);
                        t.value = at + t.nameLength + 1;
                        t.valueLength = static_cast<std::uint32_t>(zi - e - 1);
                        p += zi;
                        continue;
                    }
                }
            }
        }
#endif
        const std::uint8_t* eq = findByteShort(p, end, '=');
        if (!eq)
            break;
        const std::uint8_t* ns = nameStartShort(p, eq);

        if (isSingle(ns, eq, '2'))
            return notPlain();
        if (isSingle(ns, eq, '1')) {
            CountedEntry e;
            status_ = countedEntry(eq + 1, end, e);
            if (status_ != DecodeStatus::Ok)
                break;
            if (e.count > end - e.value) {
                status_ = DecodeStatus::Truncated;
                break;
            }
            if (auto name = wire::decodeSharedText(e.name, e.nameEnd - e.name, charSet)) {
                // In name order, the last of a name kept (as the map would).
                auto at = std::lower_bound(rawFlat_.begin(), rawFlat_.end(), *name,
                                           [](const RawEntry& r, const QString& n) { return r.name < n; });
                AxByteData value = AxByteData::viewOf(keeper, copy.get() + (e.value - begin), static_cast<int>(e.count));
                if (at != rawFlat_.end() && at->name == *name)
                    at->value = std::move(value);
                else
                    rawFlat_.insert(at, RawEntry{std::move(*name), std::move(value)});
            }
            p = e.value + e.count;
            continue;
        }

        // The value up to its 0x00 (or the payload end), checked for ASCII on the way.
        const std::uint8_t* z = eq + 1;
        std::uint8_t seen = 0;
        for (const std::uint8_t* stop = end - z > kShortSpan ? z + kShortSpan : end; z < stop && *z; ++z)
            seen |= *z;
        if (z < end && *z) {
            const std::uint8_t* rest = findByte(z, end, 0);
            z = rest ? rest : end;
        }
        if ((seen & 0x80) || !isAscii(ns, eq) || !isAscii(eq + 1 + std::min<std::ptrdiff_t>(z - eq - 1, kShortSpan), z))
            return notPlain();
        const auto at = static_cast<std::uint32_t>(ns - begin);
        const auto nameLength = static_cast<std::uint32_t>(eq - ns);
        // Field by field into its place: built whole on the stack, the entry was read
        // back with one wide load from four narrow stores, which stalls.
        FlatText& t = flat_.emplace_back();
        t.name = at;
        t.nameLength = nameLength;
        t.value = at + nameLength + 1;
        t.valueLength = static_cast<std::uint32_t>(z - eq - 1);
        p = z;
    }

    sortKeepingLast(flat_, 0, flatBytes());
    textCount_ = flat_.size();
    for (const RawEntry& raw : rawFlat_)
        if (findFlat(raw.name))
            return notPlain(); // the kind such a name reads as depends on the order
    isFlat_ = true;
    return true;
}

void AxEsbMessage::unpackIntoMaps(std::span<const std::uint8_t> payload, AxCharSet charSet)
{
    const std::uint8_t* const begin = payload.data();
    const std::uint8_t* const end = begin + payload.size();
    const std::uint8_t* p = begin;

    while (p < end) {
        const std::uint8_t* eq = findByte(p, end, '=');
        if (!eq)
            break;
        const std::uint8_t* ns = nameStart(p, eq);

        if (isSingle(ns, eq, '1') || isSingle(ns, eq, '2')) {
            const bool raw = *ns == '1';
            const std::uint8_t* z = findByte(eq + 1, end, 0);
            if (!z) {
                status_ = DecodeStatus::Truncated;
                break;
            }
            std::int64_t count = 0;
            if (!parseCount(eq + 1, z, count)) {
                status_ = DecodeStatus::BadLength;
                break;
            }
            const std::uint8_t* eq2 = findByte(z + 1, end, '=');
            if (!eq2) {
                status_ = DecodeStatus::Truncated;
                break;
            }
            const std::uint8_t* ns2 = nameStart(z + 1, eq2);
            auto name = wire::decodeSharedText(ns2, eq2 - ns2, charSet);
            const std::uint8_t* v = eq2 + 1;
            if (raw) {
                if (count > end - v) {
                    status_ = DecodeStatus::Truncated;
                    break;
                }
                if (name)
                    setRawDataTag(*name, AxByteData::initWith(v, static_cast<int>(count)));
                p = v + count;
            } else {
                QStringList list;
                bool valid = true;
                // Each element takes at least its terminator, so the count is bounded
                // by the bytes left before anything is reserved.
                if (count > end - v) {
                    status_ = DecodeStatus::Truncated;
                    break;
                }
                list.reserve(static_cast<qsizetype>(count));
                for (std::int64_t i = 0; i < count; ++i) {
                    const std::uint8_t* ez = findByte(v, end, 0);
                    if (!ez) {
                        status_ = DecodeStatus::Truncated;
                        break;
                    }
                    auto e = wire::decodeText(v, ez - v, charSet);
                    valid = valid && e.has_value();
                    if (e)
                        list.append(*e);
                    v = ez + 1;
                }
                if (status_ != DecodeStatus::Ok)
                    break;
                if (name && valid)
                    setArrayTag(*name, list);
                p = v;
            }
            continue;
        }

        const std::uint8_t* z = findByte(eq + 1, end, 0);
        if (!z)
            z = end;
        auto name = wire::decodeSharedText(ns, eq - ns, charSet);
        if (name) {
            auto value = wire::decodeSharedText(eq + 1, z - (eq + 1), charSet);
            if (value) {
                // A received text keeps no entry of its own in the type map (see
                // getTagType); one left by an earlier tag of that name now says 'S'.
                if (!dicMap2Type_.empty()) {
                    auto t = dicMap2Type_.find(*name);
                    if (t != dicMap2Type_.end())
                        t->second = 'S';
                }
                // Messages list their texts in name order (as pack writes them), so the
                // end is the first place tried.
                dicStringTags_.insert_or_assign(dicStringTags_.end(), std::move(*name), std::move(*value));
            }
        }
        p = z;
    }
}

void AxEsbMessage::resolveMobileReserved()
{
    const AxByteData* block = getRawDataTag(kTagMobileReserved);
    if (!block)
        return;
    const std::uint8_t* p = block->data();
    const std::uint8_t* const end = p + block->getDatalen();
    // An ASCII block of the received payload read into no earlier pairs is kept flat, a
    // place for each pair in the payload's copy. Any other goes into the map, as pairs
    // merged into it.
    const std::uint8_t* const base = flatBytes();
    const bool inFrame = base && std::less_equal<const std::uint8_t*>()(base, p) &&
                         std::less_equal<const std::uint8_t*>()(end, base + frameLength_);
    if (inFrame && mobileReservedDict_.empty() && flatReserved().empty() && isAscii(p, end)) {
        const std::uint8_t* q = p;
        while (q < end) {
            const std::uint8_t* z = findByteShort(q, end, 0);
            if (!z)
                z = end;
            // Split at the first "=" only: values (tokens) may contain "=".
            if (const std::uint8_t* eq = z > q ? findByteShort(q, z, '=') : nullptr) {
                FlatText& t = flat_.emplace_back();
                t.name = static_cast<std::uint32_t>(q - base);
                t.nameLength = static_cast<std::uint32_t>(eq - q);
                t.value = t.name + t.nameLength + 1;
                t.valueLength = static_cast<std::uint32_t>(z - eq - 1);
            }
            q = z + 1;
        }
        sortKeepingLast(flat_, textCount_, base);
        return;
    }
    materialiseReserved();
    while (p < end) {
        const std::uint8_t* z = findByte(p, end, 0);
        if (!z)
            z = end;
        if (z > p) {
            // Split at the first "=" only: values (tokens) may contain "=".
            const std::uint8_t* eq = findByte(p, z, '=');
            if (eq) {
                auto key = wire::decodeSharedText(p, eq - p, kAxCharSetUTF8);
                auto value = wire::decodeSharedText(eq + 1, z - (eq + 1), kAxCharSetUTF8);
                if (key && value)
                    mobileReservedDict_[*key] = *value;
            }
        }
        p = z + 1;
    }
}

bool AxEsbMessage::unzipMessageBody()
{
    AxByteData* body = getRawDataTag(kTagBody);
    if (!body || body->getDatalen() == 0)
        return true;

    // Starting room from the server's size factor, in 64 bits and capped: it is only a
    // hint, the stream decides the real size.
    std::int64_t factor = static_cast<std::int64_t>(static_cast<double>(getIntegerTag(kTagSizeFactor)) * 1.5);
    factor = std::clamp<std::int64_t>(factor, 1, 1 << 16);
    const std::int64_t hint = std::min<std::int64_t>(factor * body->getDatalen(), 4 << 20);

    std::vector<std::uint8_t> out;
    out.resize(static_cast<std::size_t>(std::max<std::int64_t>(hint, 256)));

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        status_ = DecodeStatus::InflateFailed;
        eraseRaw(kTagBody);
        return false;
    }
    zs.next_in = body->data();
    zs.avail_in = static_cast<uInt>(body->getDatalen());
    std::size_t produced = 0;
    int rc = Z_OK;
    for (;;) {
        if (produced == out.size()) {
            if (static_cast<std::int64_t>(out.size()) >= kMaxInflatedBody) {
                rc = Z_MEM_ERROR; // marks the cap below
                break;
            }
            const std::size_t grown = std::min<std::size_t>(out.size() * 2, kMaxInflatedBody);
            out.resize(grown);
        }
        zs.next_out = out.data() + produced;
        zs.avail_out = static_cast<uInt>(out.size() - produced);
        rc = inflate(&zs, Z_NO_FLUSH);
        produced = out.size() - zs.avail_out;
        if (rc == Z_STREAM_END)
            break;
        if (rc == Z_OK)
            continue;
        if (rc == Z_BUF_ERROR && zs.avail_out == 0)
            continue; // needs more room
        break;        // data error, or input ended before the stream did
    }
    inflateEnd(&zs);

    if (rc != Z_STREAM_END) {
        status_ = rc == Z_MEM_ERROR ? DecodeStatus::InflateTooLarge : DecodeStatus::InflateFailed;
        eraseRaw(kTagBody);
        return false;
    }
    setRawDataTag(kTagBody, produced ? AxByteData::initWith(out.data(), static_cast<int>(produced))
                                     : AxByteData::initWithSize(0));
    return true;
}

} // namespace ax
