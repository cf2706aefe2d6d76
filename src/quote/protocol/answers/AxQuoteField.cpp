#include "quote/protocol/answers/AxQuoteField.h"

#include "platform/Encoding.h"
#include "quote/protocol/records/AxWireLayout.h"

#include <array>
#include <cstring>

namespace ax {

namespace {

using K = AxFieldKind;

struct FormTable {
    std::array<AxFieldForm, 256> normal;
    std::array<AxFieldForm, 256> wide;

    static int at(int id) { return static_cast<std::uint8_t>(static_cast<std::int8_t>(id)); }
    void set(int id, AxFieldForm f) { normal[at(id)] = wide[at(id)] = f; }
    void set(std::initializer_list<int> ids, AxFieldForm f)
    {
        for (int id : ids)
            set(id, f);
    }
    void range(int from, int to, int step, AxFieldForm f)
    {
        for (int id = from; id <= to; id += step)
            set(id, f);
    }

    FormTable()
    {
        // Everything not named below (ids below -30 or above 121 included) is a
        // length-prefixed value that is skipped.
        normal.fill({K::Skip, -1});
        wide.fill({K::Skip, -1});
        const AxFieldForm text{K::Text, -1}, numText{K::NumberText, -1}, i32{K::I32, 4}, f32{K::F32, 4},
            u32{K::U32, 4}, i16{K::I16, 2}, u8{K::U8, 1}, i64{K::I64, 8}, code{K::Code, 8}, option{K::Option, -2};
        set({1, -17, -18}, text);
        set({113, 114, 116, 119, 120, 121}, numText);
        set({2, 3, 6, 98, 110, 111, 115, 118, -3, -4, -5}, i32);
        range(46, 49, 1, i32);
        range(52, 72, 2, i32);
        range(77, 92, 1, i32);
        set({4, 5, 7, 8, 12, 14, 17, 18, 31, 40, 41, 42, 44, 51, 112, -10}, f32);
        range(102, 107, 1, f32);
        set({50, 99, 100, 101, -15, -25, -26}, u32);
        range(53, 71, 2, u32);
        range(93, 96, 1, i16);
        set({-16, -24, -30}, u8);
        set({-1, -2, -6, -7, -8, -9, -11, -12, -13, -14, -20, -21, -22, -27, -28, -29}, i64);
        set({108, 109}, code);
        set(117, option);
        // The 64-bit form widens the volume-like ids (and money) to signed 64 bits.
        for (int id : {50, 51, 99, 100, 101})
            wide[at(id)] = i64;
        for (int id = 53; id <= 71; id += 2)
            wide[at(id)] = i64;
    }
};

const FormTable& forms()
{
    static const FormTable t;
    return t;
}

template <typename T>
T load(std::span<const std::uint8_t> b)
{
    T v{};
    std::memcpy(&v, b.data(), std::min(sizeof(T), b.size()));
    return v;
}

std::optional<QString> utf8(std::span<const std::uint8_t> b)
{
    return axp::decodeText(QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())),
                           axp::StringEncoding::UTF8);
}

// A bounded cursor over one value's bytes.
struct Cursor {
    std::span<const std::uint8_t> b;
    std::size_t at = 0;
    bool ok = true;

    std::span<const std::uint8_t> take(std::size_t n)
    {
        if (!ok || b.size() - at < n) {
            ok = false;
            return {};
        }
        auto s = b.subspan(at, n);
        at += n;
        return s;
    }
    std::int32_t i32()
    {
        auto s = take(4);
        return ok ? load<std::int32_t>(s) : 0;
    }
    QString fixedText(std::size_t n)
    {
        auto s = take(n);
        std::size_t len = 0;
        while (len < s.size() && s[len] != 0)
            ++len;
        return ok ? utf8(s.first(len)).value_or(QString()) : QString();
    }
    QString prefixedText()
    {
        auto l = take(1);
        if (!ok)
            return {};
        auto s = take(l[0]);
        return ok ? utf8(s).value_or(QString()) : QString();
    }
};

} // namespace

AxFieldForm axFieldForm(int id, bool form64)
{
    const FormTable& t = forms();
    return (form64 ? t.wide : t.normal)[FormTable::at(id)];
}

// ---------------------------------------------------------------------------------
AxOptionInfo AxOptionInfo::fromBytes(std::span<const std::uint8_t> bytes)
{
    AxOptionInfo o;
    Cursor c{bytes};
    o.exerciseDate = c.i32();
    o.expireDate = c.i32();
    o.startDate = c.i32();
    o.endDate = c.i32();
    o.optionType = c.fixedText(2);
    o.callPut = c.fixedText(2);
    o.securityName = c.prefixedText();
    o.securityCode = c.prefixedText();
    o.exercisePrice = c.i32();
    o.statusFlag = c.prefixedText();
    o.optionUnit = c.i32();
    o.preColsePrice = c.i32();
    o.hand = c.i32();
    return o;
}

QByteArray AxOptionInfo::toBytes() const
{
    QByteArray out;
    auto i32 = [&](std::int32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto fixed = [&](const QString& s) {
        QByteArray u = s.toUtf8().left(2);
        out.append(u);
        out.append(2 - u.size(), '\0');
    };
    auto prefixed = [&](const QString& s) {
        QByteArray u = s.toUtf8().left(255);
        out.append(static_cast<char>(u.size()));
        out.append(u);
    };
    i32(exerciseDate);
    i32(expireDate);
    i32(startDate);
    i32(endDate);
    fixed(optionType);
    fixed(callPut);
    prefixed(securityName);
    prefixed(securityCode);
    i32(exercisePrice);
    prefixed(statusFlag);
    i32(optionUnit);
    i32(preColsePrice);
    i32(hand);
    return out;
}

// ---------------------------------------------------------------------------------
AxQuoteFieldBean AxQuoteFieldBean::decode(int id, std::span<const std::uint8_t> b, bool form64)
{
    AxQuoteFieldBean cell;
    AxFieldForm f = axFieldForm(id, form64);
    if (f.size > 0 && b.size() < static_cast<std::size_t>(f.size))
        return cell;
    switch (f.kind) {
    case K::Text: cell.text_ = utf8(b); break;
    case K::NumberText:
        if (auto t = utf8(b))
            cell.number_ = *t;
        break;
    case K::Skip: break;
    case K::I32: cell.number_ = std::int64_t{load<std::int32_t>(b)}; break;
    case K::F32: cell.number_ = load<float>(b); break;
    case K::U32: cell.number_ = std::int64_t{load<std::uint32_t>(b)}; break;
    case K::I16: cell.number_ = std::int64_t{load<std::int16_t>(b)}; break;
    case K::U8: cell.number_ = std::int64_t{b[0]}; break;
    case K::I64: cell.number_ = load<std::int64_t>(b); break;
    case K::Code: cell.number_ = *AxCodeInfo::fromBytes(b); break;
    case K::Option: cell.object_ = std::make_shared<const AxOptionInfo>(AxOptionInfo::fromBytes(b)); break;
    }
    return cell;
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
    if (auto* s = std::get_if<QString>(&number_)) {
        // The leading decimal integer.
        QString t = s->trimmed();
        qsizetype n = 0;
        if (n < t.size() && (t[n] == QLatin1Char('-') || t[n] == QLatin1Char('+')))
            ++n;
        while (n < t.size() && t[n].isDigit())
            ++n;
        return t.left(n).toLongLong();
    }
    return 0;
}

double AxQuoteFieldBean::asDouble() const
{
    if (auto* f = std::get_if<float>(&number_))
        return *f;
    return static_cast<double>(asInt64());
}

const AxQuoteFieldBean* AxFieldRow::find(int id) const
{
    for (const auto& [k, v] : cells)
        if (k == id)
            return &v;
    return nullptr;
}

bool axReadFieldValue(AxByteData& s, int id, bool form64, std::optional<AxQuoteFieldBean>& out)
{
    out.reset();
    AxFieldForm f = axFieldForm(id, form64);
    auto bytes = s.unreadBytes();
    std::size_t prefix = 0, len = 0;
    if (f.size == -2) {
        if (bytes.size() < 2)
            return false;
        prefix = 2;
        len = load<std::uint16_t>(bytes);
    } else if (f.size == -1) {
        if (bytes.size() < 2)
            return false;
        prefix = 1;
        len = bytes[0];
    } else {
        len = static_cast<std::size_t>(f.size);
    }
    if (bytes.size() - prefix < len)
        return false;
    s.MoveOffset(static_cast<int>(prefix + len));
    if (len > 0)
        out = AxQuoteFieldBean::decode(id, bytes.subspan(prefix, len), form64);
    return true;
}

// ---------------------------------------------------------------------------------
AxQuoteFieldAnsData::AxQuoteFieldAnsData(AxByteData& s) : AxAnswerData(s)
{
    std::int16_t n = 0;
    if (error_ || !s.readValue(n))
        return;
    if (n > s.getUReadCount())
        return; // an id list the body cannot hold: broken answer
    for (int i = 0; i < n; ++i) {
        std::int8_t id;
        s.readValue(id);
        ids_.push_back(id);
    }
    valid_ = true;
    while (s.getUReadCount() >= AxCodeInfo::kLength) {
        AxFieldRow row;
        row.code = *AxCodeInfo::readFrom(s);
        row.cells.reserve(ids_.size());
        for (int id : ids_) {
            std::optional<AxQuoteFieldBean> cell;
            if (!axReadFieldValue(s, id, false, cell))
                return; // the block is cut short: dropped
            if (cell)
                row.cells.emplace_back(id, std::move(*cell));
        }
        AxCodeInfo key = row.code;
        rows_.insert_or_assign(std::move(key), std::move(row));
    }
}

const AxFieldRow* AxQuoteFieldAnsData::rowOf(const AxCodeInfo& code) const
{
    auto it = rows_.find(code);
    return it == rows_.end() ? nullptr : &it->second;
}

const AxQuoteFieldBean* AxQuoteFieldAnsData::getValueByCodeEx(const AxCodeInfo& code, int id) const
{
    const AxFieldRow* r = rowOf(code);
    return r ? r->find(id) : nullptr;
}

std::int64_t AxQuoteFieldAnsData::getLongValueByCodeInfo(const AxCodeInfo& code, int id) const
{
    const AxQuoteFieldBean* b = getValueByCodeEx(code, id);
    return b ? b->asInt64() : 0;
}

std::int32_t AxQuoteFieldAnsData::getIntValueByCodeInfo(const AxCodeInfo& code, int id) const
{
    return static_cast<std::int32_t>(getLongValueByCodeInfo(code, id));
}

std::int16_t AxQuoteFieldAnsData::getShortValueByCodeInfo(const AxCodeInfo& code, int id) const
{
    return static_cast<std::int16_t>(getLongValueByCodeInfo(code, id));
}

float AxQuoteFieldAnsData::getFloatValueByCodeInfo(const AxCodeInfo& code, int id) const
{
    const AxQuoteFieldBean* b = getValueByCodeEx(code, id);
    return b ? static_cast<float>(b->asDouble()) : 0.0f;
}

std::optional<QString> AxQuoteFieldAnsData::getStringValueByCodeInfo(const AxCodeInfo& code, int id) const
{
    const AxQuoteFieldBean* b = getValueByCodeEx(code, id);
    return b ? b->getStringData() : std::nullopt;
}

const AxOptionInfo* AxQuoteFieldAnsData::getOptionInfoEx(const AxCodeInfo& code) const
{
    const AxQuoteFieldBean* b = getValueByCodeEx(code, 117);
    return b ? b->getObjectData().get() : nullptr;
}

// ---------------------------------------------------------------------------------
AxQuoteFieldPacket::AxQuoteFieldPacket()
    : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::Field, AxQuoteReqType::Field)
{
}

AxQuoteFieldPacket::AxQuoteFieldPacket(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::Field;
    unpack(body);
}

std::unique_ptr<AxAnswerData> AxQuoteFieldPacket::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxQuoteFieldAnsData>(body);
}

const AxQuoteFieldAnsData* AxQuoteFieldPacket::getAnsFieldData() const
{
    return dynamic_cast<const AxQuoteFieldAnsData*>(responseData_.get());
}

// ---------------------------------------------------------------------------------
bool AxFieldBean::resolve(AxByteData& s, const std::vector<int>& ids, bool form64)
{
    auto code = AxCodeInfo::readFrom(s);
    if (!code)
        return false;
    codeInfo_ = *code;
    row_.code = *code;
    row_.cells.clear();
    for (int id : ids) {
        std::optional<AxQuoteFieldBean> cell;
        if (!axReadFieldValue(s, id, form64, cell))
            return false;
        if (cell && !cell->isEmpty())
            row_.cells.emplace_back(id, std::move(*cell));
    }
    return true;
}

std::int64_t AxFieldBean::intValue(int id) const
{
    const AxQuoteFieldBean* b = value(id);
    return b ? b->asInt64() : 0;
}

double AxFieldBean::doubleValue(int id) const
{
    const AxQuoteFieldBean* b = value(id);
    return b ? b->asDouble() : 0.0;
}

} // namespace ax
