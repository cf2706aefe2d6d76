#pragma once
// The 16-byte head of every ask and answer: type, index, operate, key and the code
// info of the one security the request or answer is about (8 zero bytes for none).
#include "quote/protocol/frame/AxCodeInfo.h"

#include <optional>

namespace ax {

class AxQuoteDatahead final : public AxIQuoteRequest {
public:
    static constexpr int kLength = 16;

    // initWithIndex: type 0, that index, operate 0, key 0, no code info, error 0.
    explicit AxQuoteDatahead(std::uint8_t index = 0) : index_(index) {}

    // initWithStream:inOffset: moves the read position forward by `offset`, then reads
    // 16 bytes; with fewer than offset + 16 bytes nothing is read and error becomes 1.
    static AxQuoteDatahead initWithStream(AxByteData& stream, int offset = 0);

    std::uint16_t getType() const { return type_; }
    void setType(std::uint16_t t) { type_ = t; }
    std::uint8_t getIndex() const { return index_; }
    void setIndex(std::uint8_t v) { index_ = v; }
    std::uint8_t getOperator() const { return operate_; }
    void setOperator(std::uint8_t v) { operate_ = v; }
    std::int32_t getKey() const { return key_; }
    void setKey(std::int32_t v) { key_ = v; }
    const std::optional<AxCodeInfo>& getPrivateKey() const { return privateKey_; }
    void setPrivateKey(std::optional<AxCodeInfo> c) { privateKey_ = std::move(c); }
    // 1 when the head could not be read from an answer.
    int getHeadError() const { return error_; }

    void writeTo(AxByteData& out) const override;
    int getLength() const override { return kLength; }

private:
    std::uint16_t type_ = 0;
    std::uint8_t index_ = 0;
    std::uint8_t operate_ = 0;
    std::int32_t key_ = 0;
    std::optional<AxCodeInfo> privateKey_;
    int error_ = 0;
};

} // namespace ax
