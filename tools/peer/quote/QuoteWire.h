#pragma once
// The peer's own encoders of the variable parts of quote answers, written from the
// byte layouts of the protocol and sharing nothing with the client's decoders: the
// wire form of every field id, the option record of field 117, and the lengths of
// the realtime records (which the size prefix of an extended item announces). A
// layout mistake on either side then shows in the round trips instead of passing on
// both.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace axpeer::quotewire {

// How the value of a field id travels. Text is a 1-byte length and the bytes (names,
// numbers kept as text, and every skipped id); Option a 2-byte length and the record.
enum class FieldWire : std::uint8_t { Text, I32, F32, U32, I16, U8, I64, Code, Option };

// The wire form of `id` (signed 8-bit) in the normal or the 64-bit form.
FieldWire fieldWire(int id, bool form64 = false);
// Bytes of a fixed form; 0 for the length-prefixed ones.
int fixedBytes(FieldWire w);

// The terms of an option, as field 117 carries them.
struct OptionTerms {
    std::int32_t exerciseDate = 0, expireDate = 0, startDate = 0, endDate = 0;
    QByteArray optionType, callPut; // up to 2 bytes each
    QString securityName, securityCode;
    std::int32_t exercisePrice = 0;
    QString statusFlag;
    std::int32_t optionUnit = 0, preClosePrice = 0, hand = 0;
};
// The record's bytes (without the 2-byte length of the field).
QByteArray optionRecord(const OptionTerms& o);

// Bytes of the market record a realtime item of `codeType` carries (plain or extended
// form); 0 when the type has none.
int realtimeRecordLength(std::uint16_t codeType, bool ext);
// The size an extended realtime item announces: the whole item, its own size and
// version fields included.
int extendedItemLength(std::uint16_t codeType);

} // namespace axpeer::quotewire
