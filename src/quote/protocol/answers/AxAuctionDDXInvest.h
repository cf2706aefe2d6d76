#pragma once
// Three small request families: dynamic auction ticks (0x021A, the price steps of an
// auction-traded security), DDX (0x1390, the DDX values over 1, 3 and 10 days) and
// investment day data (0x1392, daily bars of an index with four chart marks per day).
// The DDX and investment requests leave the data-head type 0.
//
// Lists hold only whole records; more than 10000 auction records make a broken answer
// without a list.
#include "quote/protocol/frame/AxQuotePacket.h"
#include "quote/protocol/records/AxHistoryLayouts.h"

#include <QString>

namespace ax {

// One auction step (16 bytes).
class AxDynAuctionTick : public AxFixedRecord<axDynAuctionTickLayout, 16> {
public:
    static std::optional<AxDynAuctionTick> resolveDataStream(AxByteData& s) { return read<AxDynAuctionTick>(s); }
    std::uint64_t lDate() const { return static_cast<std::uint64_t>(v(AxSlot::AuDate)); }
    // Time of day hhmmss.
    std::uint64_t lTime() const { return static_cast<std::uint64_t>(v(AxSlot::AuTime)); }
    std::int64_t lPrice() const { return v(AxSlot::AuPrice); }
    void setLDate(std::uint64_t d) { set(AxSlot::AuDate, static_cast<std::int64_t>(d)); }
    void setLTime(std::uint64_t t) { set(AxSlot::AuTime, static_cast<std::int64_t>(t)); }
    void setLPrice(std::int64_t p) { set(AxSlot::AuPrice, p); }
    // The time as pages show it: six digits with leading zeros ("093005").
    QString timeText() const;
};

class AxAnsDynAuctionTick final : public AxAnswerData {
public:
    static constexpr int kMaxRecords = 10000;
    explicit AxAnsDynAuctionTick(AxByteData& stream);
    // Absent for a broken answer.
    const std::optional<std::vector<AxDynAuctionTick>>& dataArr() const { return dataArr_; }
    std::uint16_t getSize() const { return size_; }
    bool isComplete() const { return complete_; }

private:
    std::uint16_t size_ = 0;
    bool complete_ = false;
    std::optional<std::vector<AxDynAuctionTick>> dataArr_;
};

// The auction request's item: code info (when set), offset, count; 12 bytes declared.
class AxDynAuctionTickItem final : public AxIQuoteRequest {
public:
    std::optional<AxCodeInfo> codeInfo;
    std::uint16_t offset = 0;
    std::uint16_t count = 0;
    void writeTo(AxByteData& out) const override;
    int getLength() const override { return 12; }
};

class AxQuoteDynAuctionTick final : public AxQuotePacket {
public:
    AxQuoteDynAuctionTick();
    AxQuoteDynAuctionTick(AxFromStream, const AxByteData& body);

    // Into the data head and the body.
    void setCodeInfo(const AxCodeInfo& code);
    void setOffset(std::uint16_t v) { item_.offset = v; }
    std::uint16_t offset() const { return item_.offset; }
    void setCount(std::uint16_t v) { item_.count = v; }
    std::uint16_t count() const { return item_.count; }

    const AxAnsDynAuctionTick* ansData() const { return dynamic_cast<const AxAnsDynAuctionTick*>(responseData_.get()); }

private:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;
    AxDynAuctionTickItem item_;
};

// A second auction item no packet uses: offset, count, the codes and the field ids.
class AxAskDynAuctionTick final : public AxIQuoteRequest {
public:
    void setOffset(std::uint16_t v) { offset_ = v; }
    void setCount(std::uint16_t v) { count_ = v; }
    void addCodeInfoDatas(const AxCodeInfo& c) { codes_.push_back(c); }
    void addField(int id) { fields_.push_back(id); }
    void addFields(const std::vector<int>& ids) { fields_.insert(fields_.end(), ids.begin(), ids.end()); }
    void writeTo(AxByteData& out) const override;
    int getLength() const override;

private:
    std::uint16_t offset_ = 0, count_ = 0;
    std::vector<AxCodeInfo> codes_;
    std::vector<int> fields_;
};

// DDX values of one security.
class AxDDXData {
public:
    AxDDXData() : values_(axDDXLayout()) {}
    const AxCodeInfo& codeInfo() const { return codeInfo_; }
    float ddx1() const { return values_.getFloat(AxSlot::Ddx1); }
    float ddx3() const { return values_.getFloat(AxSlot::Ddx3); }
    float ddx10() const { return values_.getFloat(AxSlot::Ddx10); }
    // Reads code info and values; nothing when the 20 bytes are not there.
    static std::optional<AxDDXData> read(AxByteData& stream);

private:
    AxCodeInfo codeInfo_;
    AxRecordValues values_;
};

class AxAnsDDXData final : public AxAnswerData {
public:
    explicit AxAnsDDXData(AxByteData& stream);
    std::int16_t size() const { return size_; }
    std::int16_t reserved() const { return reserved_; }
    const std::optional<AxDDXData>& ddxData() const { return ddxData_; }

private:
    std::int16_t size_ = 0;
    std::int16_t reserved_ = 0;
    std::optional<AxDDXData> ddxData_;
};

class AxAskDDXData final : public AxIQuoteRequest {
public:
    std::optional<AxCodeInfo> codeInfo;
    std::int16_t size = 0;     // not sent
    std::int16_t reserved = 0; // not sent
    void writeTo(AxByteData& out) const override;
    int getLength() const override { return 8; }
};

class AxQuoteDDXData final : public AxQuotePacket {
public:
    AxQuoteDDXData();
    AxQuoteDDXData(AxFromStream, const AxByteData& body);
    void setCodeInfo(const AxCodeInfo& code) { item_.codeInfo = code; }
    // The answer's values, or null.
    const AxDDXData* getResultDDXData() const;

private:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;
    AxAskDDXData item_;
};

// One investment day (52 bytes); also a request item of the same bytes.
class AxInvestDayData : public AxFixedRecord<axInvestDayLayout, 52> {
public:
    static std::optional<AxInvestDayData> resolveDataStream(AxByteData& s) { return read<AxInvestDayData>(s); }
    std::int64_t date() const { return v(AxSlot::BarDate); }
    std::int64_t openPrice() const { return v(AxSlot::Open); }
    std::int64_t maxPrice() const { return v(AxSlot::MaxPrice); }
    std::int64_t minPrice() const { return v(AxSlot::MinPrice); }
    std::int64_t closePrice() const { return v(AxSlot::ClosePrice); }
    std::int64_t money() const { return v(AxSlot::Money); }
    std::int64_t total() const { return v(AxSlot::Total); }
    std::int64_t nationalDebtRatio() const { return v(AxSlot::NationDebtratio); }
    std::uint8_t buttomShape() const { return static_cast<std::uint8_t>(v(AxSlot::IvBottomShape)); }
    std::int32_t buttomColor() const { return static_cast<std::int32_t>(v(AxSlot::IvBottomColor)); }
    std::uint8_t onLineShape() const { return static_cast<std::uint8_t>(v(AxSlot::IvOnLineShape)); }
    std::int32_t onLineColor() const { return static_cast<std::int32_t>(v(AxSlot::IvOnLineColor)); }
    std::uint8_t lineItemShape() const { return static_cast<std::uint8_t>(v(AxSlot::IvLineShape)); }
    std::int32_t lineItemColor() const { return static_cast<std::int32_t>(v(AxSlot::IvLineColor)); }
    std::uint8_t topShape() const { return static_cast<std::uint8_t>(v(AxSlot::IvTopShape)); }
    std::int32_t topColor() const { return static_cast<std::int32_t>(v(AxSlot::IvTopColor)); }
    // A colour as opaque 0xFFRRGGBB (bits 24 to 31 of the wire value are ignored).
    static std::uint32_t opaqueColor(std::int32_t c) { return 0xFF000000u | (static_cast<std::uint32_t>(c) & 0xFFFFFFu); }
};

class AxAnsInvestData final : public AxAnswerData {
public:
    explicit AxAnsInvestData(AxByteData& stream);
    const std::vector<AxInvestDayData>& data() const { return data_; }
    int getSize() const { return static_cast<int>(data_.size()); }
    bool isComplete() const { return complete_; }

private:
    std::vector<AxInvestDayData> data_;
    bool complete_ = false;
};

// Declares 36 bytes and writes 16 (code info when set, period, begin, count, cycle):
// the announced item count is therefore 5.
class AxAskInvestData final : public AxIQuoteRequest {
public:
    std::optional<AxCodeInfo> codeInfo;
    std::int16_t period = 0, begin = 0, count = 0;
    std::int16_t cycle = 0; // months
    void writeTo(AxByteData& out) const override;
    int getLength() const override { return 36; }
};

class AxQuoteInvestData final : public AxQuotePacket {
public:
    AxQuoteInvestData();
    AxQuoteInvestData(AxFromStream, const AxByteData& body);
    void setPeriod(int v) { item_.period = static_cast<std::int16_t>(v); }
    void setCycle(int v) { item_.cycle = static_cast<std::int16_t>(v); }
    void setBegin(int v) { item_.begin = static_cast<std::int16_t>(v); }
    void setCount(int v) { item_.count = static_cast<std::int16_t>(v); }
    void setCodeInfo(const AxCodeInfo& c) { item_.codeInfo = c; }
    const std::vector<AxInvestDayData>& getResultInvestDayData() const;

private:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;
    AxAskInvestData item_;
};

} // namespace ax
