#include "peer/quote/QuoteWire.h"

namespace axpeer::quotewire {

FieldWire fieldWire(int id, bool form64)
{
    const bool odd53to71 = id >= 53 && id <= 71 && id % 2 != 0;
    if (form64 && (id == 50 || id == 51 || odd53to71 || id == 99 || id == 100 || id == 101))
        return FieldWire::I64;
    if (odd53to71)
        return FieldWire::U32;
    if ((id >= 46 && id <= 49) || (id >= 52 && id <= 72 && id % 2 == 0) || (id >= 77 && id <= 92))
        return FieldWire::I32;
    if (id >= 102 && id <= 107)
        return FieldWire::F32;
    if (id >= 93 && id <= 96)
        return FieldWire::I16;
    switch (id) {
    case 2: case 3: case 6: case 98: case 110: case 111: case 115: case 118: case -3: case -4: case -5:
        return FieldWire::I32;
    case 4: case 5: case 7: case 8: case 12: case 14: case 17: case 18: case 31: case 40: case 41: case 42:
    case 44: case 51: case 112: case -10:
        return FieldWire::F32;
    case 50: case 99: case 100: case 101: case -15: case -25: case -26:
        return FieldWire::U32;
    case -16: case -24: case -30:
        return FieldWire::U8;
    case -1: case -2: case -6: case -7: case -8: case -9: case -11: case -12: case -13: case -14: case -20:
    case -21: case -22: case -27: case -28: case -29:
        return FieldWire::I64;
    case 108: case 109:
        return FieldWire::Code;
    case 117:
        return FieldWire::Option;
    default:
        // Names (1, -17, -18), numbers as text (113, 114, 116, 119-121) and every id
        // whose value is skipped.
        return FieldWire::Text;
    }
}

int fixedBytes(FieldWire w)
{
    switch (w) {
    case FieldWire::I32: case FieldWire::F32: case FieldWire::U32: return 4;
    case FieldWire::I16: return 2;
    case FieldWire::U8: return 1;
    case FieldWire::I64: case FieldWire::Code: return 8;
    case FieldWire::Text: case FieldWire::Option: return 0;
    }
    return 0;
}

namespace {
void i32(QByteArray& out, std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((u >> (8 * i)) & 0xFF));
}
void fixed2(QByteArray& out, const QByteArray& text)
{
    QByteArray t = text.left(2);
    out.append(t);
    out.append(2 - t.size(), '\0');
}
void prefixed(QByteArray& out, const QString& text)
{
    const QByteArray u = text.toUtf8().left(255);
    out.append(static_cast<char>(u.size()));
    out.append(u);
}
} // namespace

QByteArray optionRecord(const OptionTerms& o)
{
    // exerciseDate, expireDate, startDate, endDate (i32 each), optionType and callPut
    // (2 bytes each), securityName and securityCode (u8 length + UTF-8), exercisePrice
    // (i32), statusFlag (u8 length + text), optionUnit, preColsePrice, hand (i32 each).
    QByteArray out;
    i32(out, o.exerciseDate);
    i32(out, o.expireDate);
    i32(out, o.startDate);
    i32(out, o.endDate);
    fixed2(out, o.optionType);
    fixed2(out, o.callPut);
    prefixed(out, o.securityName);
    prefixed(out, o.securityCode);
    i32(out, o.exercisePrice);
    prefixed(out, o.statusFlag);
    i32(out, o.optionUnit);
    i32(out, o.preClosePrice);
    i32(out, o.hand);
    return out;
}

int realtimeRecordLength(std::uint16_t t, bool ext)
{
    const std::uint16_t market = t & 0xF000, kind = t & 0x00FF;
    switch (market) {
    case 0x1000:
    case 0x3000:
        if (kind == 14)
            return 0;
        if (kind == 0)
            return ext ? 104 : 80; // index; extended: size, version, index, ext-other
        return ext ? 136 : 112;    // stock; extended: size, version, stock, ext-other
    case 0x4000:
    case 0x5000: return 96;        // futures, one form
    case 0x6000: return 136;       // spot (0x6100) and commodities, one form
    case 0x2000: return ext ? 128 : 88;
    case 0x9000: return ext ? 88 : 112; // extended: the US record
    case 0x8000: return 28;
    case 0x7000: return 132;
    case 0xA000: return ext ? 104 : 80;
    default: return 0;
    }
}

int extendedItemLength(std::uint16_t codeType)
{
    // size u16, version u16, code 8, other data 24, the extended record.
    return 2 + 2 + 8 + 24 + realtimeRecordLength(codeType, true);
}

} // namespace axpeer::quotewire
