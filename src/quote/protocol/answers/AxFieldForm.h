#pragma once
// How the value of a field id travels (its wire form, in the normal form or the 64-bit
// form of the layered sort), and the option record carried by field 117.
#include <QString>
#include <cstdint>
#include <span>

namespace ax {

enum class AxFieldKind : std::uint8_t {
    Text,       // UTF-8, text slot
    NumberText, // UTF-8 kept in the number slot
    Skip,       // bytes consumed, no value
    I32, F32, U32, I16, U8, I64,
    Code,       // an 8-byte code info
    Option,     // AxOptionInfo, 2-byte length prefix
};

struct AxFieldForm {
    AxFieldKind kind;
    int size; // bytes of a fixed value; -1: 1-byte length prefix; -2: 2-byte length prefix
};

// The wire form of a field id in the normal form or the 64-bit form (layered sort).
AxFieldForm axFieldForm(int id, bool form64 = false);

// The option terms carried in field 117.
class AxOptionInfo {
public:
    // Reads the record from exactly `bytes`; a text or number that does not fit ends
    // the record (fields after it stay empty/0).
    static AxOptionInfo fromBytes(std::span<const std::uint8_t> bytes);

    std::int32_t exerciseDate = 0;
    std::int32_t expireDate = 0;
    std::int32_t startDate = 0;
    std::int32_t endDate = 0;
    QString optionType;
    QString callPut;
    QString securityName;
    QString securityCode;
    std::int32_t exercisePrice = 0;
    QString statusFlag;
    std::int32_t optionUnit = 0;
    std::int32_t preColsePrice = 0;
    std::int32_t hand = 0;
    std::int16_t length = 0;

    const QString& getOptionType() const { return optionType; }
    const QString& getCallPut() const { return callPut; }
};

} // namespace ax
