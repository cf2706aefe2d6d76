#include "quote/protocol/answers/AxFieldForm.h"

#include "platform/Encoding.h"

#include <array>
#include <cstring>
#include <initializer_list>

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

QString utf8(std::span<const std::uint8_t> b)
{
    return axp::decodeText(QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())),
                           axp::StringEncoding::UTF8)
        .value_or(QString());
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
        std::int32_t v = 0;
        if (ok)
            std::memcpy(&v, s.data(), 4);
        return v;
    }
    QString fixedText(std::size_t n)
    {
        auto s = take(n);
        std::size_t len = 0;
        while (len < s.size() && s[len] != 0)
            ++len;
        return ok ? utf8(s.first(len)) : QString();
    }
    QString prefixedText()
    {
        auto l = take(1);
        if (!ok)
            return {};
        auto s = take(l[0]);
        return ok ? utf8(s) : QString();
    }
};

} // namespace

AxFieldForm axFieldForm(int id, bool form64)
{
    const FormTable& t = forms();
    return (form64 ? t.wide : t.normal)[FormTable::at(id)];
}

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

} // namespace ax
