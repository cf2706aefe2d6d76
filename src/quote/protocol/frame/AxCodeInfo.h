#pragma once
// The 8-byte key of a security: a 16-bit code type and a code of at most six UTF-8
// bytes, or, for stock options (market 0x7000), the code's value as a 32-bit number.
//
// A code info is an immutable value: it is copied, compared and hashed by value, so it
// is safe as a key of maps and sets (field answers, push indexing) and a copy handed to
// a request or record can never change under its holder.
#include "quote/protocol/frame/AxIQuoteRequest.h"
#include "quote/protocol/frame/AxQuoteTypes.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace ax {

class AxCodeInfo final : public AxIQuoteRequest {
public:
    static constexpr int kLength = 8;

    // Code type 0, empty code.
    AxCodeInfo() = default;
    // initWithCode:AndType:; an absent code is the empty text.
    AxCodeInfo(const QString& code, std::int16_t codeType) : codeType_(codeType), code_(code) {}
    static AxCodeInfo initWithCode(const QString& code, std::int16_t codeType)
    {
        return AxCodeInfo(code, codeType);
    }

    // Decodes the 8 wire bytes; nothing when fewer than 8 are given.
    static std::optional<AxCodeInfo> fromBytes(std::span<const std::uint8_t> bytes);
    // initWithStream: reads 8 bytes at the read position and advances it; with fewer
    // than 8 unread bytes the result is empty and the position does not move.
    static AxCodeInfo initWithStream(AxByteData& stream);
    // Reads at the read position and reports whether the 8 bytes were there.
    static std::optional<AxCodeInfo> readFrom(AxByteData& stream);

    std::int16_t getCodeType() const { return codeType_; }
    std::uint16_t codeTypePattern() const { return static_cast<std::uint16_t>(codeType_); }
    const QString& getCode() const { return code_; }

    // Masks of the code type, as signed 16-bit numbers.
    std::int16_t getMarket() const { return getMarketWithType(codeType_); }
    std::int16_t getMarketWP() const { return getMarketWithTypeWP(codeType_); }
    std::int16_t getBourseTyp() const { return getBourseTypeWithType(codeType_); }
    std::int16_t getKind() const { return getDetailKindWithType(codeType_); }

    // Writes the 8 wire bytes into `out8`.
    void writeBytes(std::uint8_t* out8) const;
    void writeTo(AxByteData& out) const override;
    int getLength() const override { return kLength; }

    bool operator==(const AxCodeInfo& o) const
    {
        return codeType_ == o.codeType_ && code_ == o.code_;
    }
    bool operator!=(const AxCodeInfo& o) const { return !(*this == o); }
    // The same security as the quote server names it: the same code type, the code in
    // either case (an answer's head or a push may spell its letters otherwise).
    bool isSameSecurity(const AxCodeInfo& o) const
    {
        return codeTypePattern() == o.codeTypePattern() && code_.compare(o.code_, Qt::CaseInsensitive) == 0;
    }
    bool operator<(const AxCodeInfo& o) const
    {
        return codeType_ != o.codeType_ ? codeType_ < o.codeType_ : code_ < o.code_;
    }
    // "%d-%@": the code type in decimal, a dash and the code ("4353-600000").
    QString description() const;
    std::size_t hash() const;

    static std::int16_t getMarketWithType(std::int16_t t) { return static_cast<std::int16_t>(t & 0xF000); }
    static std::int16_t getMarketWithTypeWP(std::int16_t t) { return static_cast<std::int16_t>(t & 0xFF00); }
    static std::int16_t getBourseTypeWithType(std::int16_t t) { return static_cast<std::int16_t>(t & 0xFF00); }
    static std::int16_t getKindWithType(std::int16_t t) { return static_cast<std::int16_t>(t & 0x00FF); }
    static std::int16_t getDetailKindWithType(std::int16_t t) { return static_cast<std::int16_t>(t & 0x00FF); }
    // Hong Kong stock: 0x2000..0x2FFF except the index type 0x2300.
    static bool HKStock(std::int16_t t);
    static bool HKIndex(std::int16_t t) { return static_cast<std::uint16_t>(t) == 0x2300; }
    // Kind 0 of the Shanghai and Shenzhen market, or 0x5100..0x52FF.
    static bool index(std::int16_t t);
    // Price decimals by the code type alone.
    static int getFloatNumberWithType(std::int16_t t);
    // Price decimals by code type, refined by the code text in market 0x1000.
    static int getFloatNumberWithCodeInfo(const QString& code, std::int16_t t);

private:
    std::int16_t codeType_ = 0;
    QString code_;
};

inline std::size_t qHash(const AxCodeInfo& c, std::size_t seed = 0) noexcept
{
    return c.hash() ^ seed;
}

} // namespace ax

template <>
struct std::hash<ax::AxCodeInfo> {
    std::size_t operator()(const ax::AxCodeInfo& c) const noexcept { return c.hash(); }
};
