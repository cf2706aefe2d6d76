#pragma once
// Deferred delivery quantities (0x0222) and deferred-delivery fee rates (0x0221).
// Records are read whole or not at all; a list above 10000 records is refused.
#include "quote/protocol/frame/AxQuotePacket.h"
#include "quote/protocol/records/AxRealtime.h"

#include <optional>
#include <vector>

namespace ax {

struct AxAnsDeferDeliveryData {
    static constexpr int kLength = 56;
    std::int16_t len = 0;
    std::int16_t version = 0;
    AxCodeInfo codeInfo;
    AxStockOtherData otherData;
    std::int64_t bidLot = 0, askLot = 0, midBidLot = 0, midAskLot = 0, reserved = 0;
    int getLength() const { return kLength; }
    bool initWithStream(AxByteData& stream);
};

class AxAnsDeferDelivery final : public AxAnswerData {
public:
    explicit AxAnsDeferDelivery(AxByteData& stream);
    std::uint16_t getSize() const { return size_; }
    const std::optional<std::vector<AxAnsDeferDeliveryData>>& getDatas() const { return datas_; }

private:
    std::uint16_t size_ = 0;
    std::optional<std::vector<AxAnsDeferDeliveryData>> datas_;
};

class AxQuoteAnsDeferDelivery final : public AxQuotePacket {
public:
    AxQuoteAnsDeferDelivery();
    AxQuoteAnsDeferDelivery(AxFromStream, const AxByteData& body);
    void addReqCodeInfo(const AxCodeInfo& code) { codes_.push_back(code); }
    const AxAnsDeferDelivery* getAns() const;

protected:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;

private:
    std::vector<AxCodeInfo> codes_;
};

struct AxDeferFeeRate {
    static constexpr int kLength = 17;
    std::int32_t effectDate = 0;
    AxCodeInfo codeInfo;
    std::uint8_t payDirection = 0;
    std::int32_t feeRate = 0;
    int getLength() const { return kLength; }
    bool resolveDataStream(AxByteData& stream);
};

class AxAnsTDeferFeeRate final : public AxAnswerData {
public:
    explicit AxAnsTDeferFeeRate(AxByteData& stream);
    std::uint16_t getSize() const { return size_; }
    const std::optional<std::vector<AxDeferFeeRate>>& dataArr() const { return dataArr_; }

private:
    std::uint16_t size_ = 0;
    std::optional<std::vector<AxDeferFeeRate>> dataArr_;
};

// The fee-rate packet is its own request item.
class AxQuoteAnsTDeferFeeRate final : public AxQuotePacket, public AxIQuoteRequest {
public:
    AxQuoteAnsTDeferFeeRate();
    AxQuoteAnsTDeferFeeRate(AxFromStream, const AxByteData& body);
    void setCodeInfo(const AxCodeInfo& c);
    void setOffset(std::uint16_t v) { offset_ = v; }
    std::uint16_t offset() const { return offset_; }
    void setCount(std::uint16_t v) { count_ = v; }
    std::uint16_t count() const { return count_; }
    void writeTo(AxByteData& out) const override;
    int getLength() const override { return code_ ? 12 : 4; }
    const AxAnsTDeferFeeRate* ansData() const;

protected:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;

private:
    std::optional<AxCodeInfo> code_;
    std::uint16_t offset_ = 0;
    std::uint16_t count_ = 0;
};

} // namespace ax
