#pragma once
// The history trend (0x0304): the intraday curve of a past trading day, asked for the
// day of a chosen daily bar. The answer holds the day's previous close, the market
// record of the security in a 112-byte slot (AxHistoryLayouts.h: decoded inside the
// slot, so an option record, which does not fit, is never misread) and one point per
// minute.
//
// The history head is 124 bytes, so the points begin 140 bytes into the body. Every
// whole point is read, up to the head's count when it gives one; a point cut short by
// the end of the body is not listed.
#include "quote/protocol/frame/AxQuotePacket.h"
#include "quote/protocol/records/AxHistoryLayouts.h"

namespace ax {

class AxStockHistoryTrendHead {
public:
    static constexpr int kLength = 124;

    // Reads the head with the code info that decides the slot's record; nothing (read
    // position unmoved) when the body does not hold the whole head.
    static std::optional<AxStockHistoryTrendHead> resolveDataStream(AxByteData& stream, const AxCodeInfo& code);

    std::int64_t lDate() const { return values_.get(AxSlot::HtDate); }
    // May be 0: pages then take the previous close from the stock model.
    std::int64_t lPrevClose() const { return values_.get(AxSlot::HtPrevClose); }
    std::int16_t nSize() const { return static_cast<std::int16_t>(values_.get(AxSlot::HtSize)); }
    std::int16_t nAlignment() const { return 0; }
    // The slot's record, or null; typed views of it by record kind.
    const AxBaseRealtimeData* record() const { return record_.get(); }
    const AxStockRealtimeData* stockRtData() const { return dynamic_cast<const AxStockRealtimeData*>(record()); }
    const AxIndexRealtimeData* indexRtData() const { return dynamic_cast<const AxIndexRealtimeData*>(record()); }
    const AxHongKongRealtimeData* hkRtData() const { return dynamic_cast<const AxHongKongRealtimeData*>(record()); }
    const AxFuturesRealtimeData* futuresRtData() const { return dynamic_cast<const AxFuturesRealtimeData*>(record()); }
    const AxForexRealTimeData* forexRtData() const { return dynamic_cast<const AxForexRealTimeData*>(record()); }

private:
    AxStockHistoryTrendHead() : values_(axHistoryTrendHeadLayout()) {}
    AxRecordValues values_;
    std::shared_ptr<const AxBaseRealtimeData> record_;
};

// One minute of the day (20 bytes).
class AxStockCompHistoryData : public AxFixedRecord<axCompHistoryLayout, 20> {
public:
    static std::optional<AxStockCompHistoryData> resolveDataStream(AxByteData& s) { return read<AxStockCompHistoryData>(s); }
    std::int64_t lNewPrice() const { return v(AxSlot::NewPrice); }
    std::int64_t lTotal() const { return v(AxSlot::Total); }
    float fAvgPrice() const { return f(AxSlot::AvgPrice); }
    std::int64_t lBuyCount() const { return v(AxSlot::HpBuyCount); }
    std::int64_t lSellCount() const { return v(AxSlot::HpSellCount); }
};

class AxAnsHisTrend final : public AxAnswerData {
public:
    explicit AxAnsHisTrend(AxByteData& stream);

    // Absent when the head is not in the body or the data head names no security.
    const std::optional<AxStockHistoryTrendHead>& shHead() const { return shHead_; }
    const std::vector<AxStockCompHistoryData>& shData() const { return shData_; }

private:
    std::optional<AxStockHistoryTrendHead> shHead_;
    std::vector<AxStockCompHistoryData> shData_;
};

// The request item: code info (when set) and the day.
class AxReqHisTrendItem final : public AxIQuoteRequest {
public:
    std::optional<AxCodeInfo> codeInfo;
    std::int64_t lDate = 0;
    void writeTo(AxByteData& out) const override;
    int getLength() const override { return 12; }
};

class AxQuoteReqHisTrend final : public AxQuotePacket {
public:
    AxQuoteReqHisTrend();
    AxQuoteReqHisTrend(AxFromStream, const AxByteData& body);

    // Into the data head and the body.
    void setCodeInfo(const AxCodeInfo& code);
    // The day, yyyymmdd.
    void setLDate(std::int64_t ymd) { item_.lDate = ymd; }
    std::int64_t lDate() const { return item_.lDate; }

    const AxAnsHisTrend* andHisTrend() const { return dynamic_cast<const AxAnsHisTrend*>(responseData_.get()); }

private:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;
    AxReqHisTrendItem item_;
};

// --- the older family of the same type, which no page sends --------------------------

class AxHisTrendHeadData {
public:
    static constexpr int kLength = 124;
    static std::optional<AxHisTrendHeadData> read(AxByteData& stream, const AxCodeInfo& code);
    std::int32_t date() const { return static_cast<std::int32_t>(values_.get(AxSlot::HtDate)); }
    std::int32_t prevClose() const { return static_cast<std::int32_t>(values_.get(AxSlot::HtPrevClose)); }
    std::int16_t size() const { return static_cast<std::int16_t>(values_.get(AxSlot::HtSize)); }
    std::int16_t alignment() const { return static_cast<std::int16_t>(values_.get(AxSlot::Reserved)); }
    const AxBaseRealtimeData* record() const { return record_.get(); }

private:
    AxHisTrendHeadData() : values_(axHisTrendHeadDataLayout()) {}
    AxRecordValues values_;
    std::shared_ptr<const AxBaseRealtimeData> record_;
};

class AxHisCompData : public AxFixedRecord<axHisCompLayout, 20> {
public:
    std::int64_t getNewPrice() const { return v(AxSlot::NewPrice); }
    std::int64_t getTotal() const { return v(AxSlot::Total); }
    float getAvgPriceFloat() const { return f(AxSlot::AvgPrice); }
    // The average price truncated to an integer.
    std::int64_t getAvgPrice() const { return v(AxSlot::AvgPrice); }
    std::int64_t getBuyCount() const { return v(AxSlot::HpBuyCount); }
    std::int64_t getSellCount() const { return v(AxSlot::HpSellCount); }
};

// Read only when the body holds the head and one point (144 bytes); then the head's
// count of points, as far as the body holds them whole.
class AxAnsHisTrendData final : public AxAnswerData {
public:
    explicit AxAnsHisTrendData(AxByteData& stream);
    const std::optional<AxHisTrendHeadData>& head() const { return head_; }
    const std::vector<AxHisCompData>& points() const { return points_; }

private:
    std::optional<AxHisTrendHeadData> head_;
    std::vector<AxHisCompData> points_;
};

class AxReqHisTrendData final : public AxIQuoteRequest {
public:
    std::optional<AxCodeInfo> codeInfo;
    std::int32_t date = 0;
    void writeTo(AxByteData& out) const override;
    int getLength() const override { return 12; }
};

class AxQuoteHisTrend final : public AxQuotePacket {
public:
    AxQuoteHisTrend();
    AxQuoteHisTrend(AxFromStream, const AxByteData& body);

    void setHisTrendCodeInfo(const AxCodeInfo& code);
    void setHisTrendDate(std::int32_t ymd) { item_.date = ymd; }

    std::int32_t getDate() const;
    std::int32_t getPrevClose() const;
    int getCompDataSize() const;
    int getAlignment() const;
    const std::vector<AxHisCompData>& getCompDatas() const;
    const AxBaseRealtimeData* getRealTimeData() const;

    // The realtime record's values; 0 without a record.
    std::int64_t getOpeningPrice() const { return rt(&AxBaseRealtimeData::getOpen); }
    std::int64_t getCloseingPrice() const { return rt(&AxBaseRealtimeData::getNewPrice); }
    std::int64_t getMaxPrice() const { return rt(&AxBaseRealtimeData::getMaxPrice); }
    std::int64_t getMinPrice() const { return rt(&AxBaseRealtimeData::getMinPrice); }
    std::int64_t getNewPrice() const { return rt(&AxBaseRealtimeData::getNewPrice); }
    std::int64_t getTotal() const { return rt(&AxBaseRealtimeData::getTotal); }
    std::int64_t getTotalAmount() const { return rt(&AxBaseRealtimeData::getTotalAmount); }
    std::int64_t getHand() const { return rt(&AxBaseRealtimeData::getHand); }
    std::int64_t getNationDebtratio() const { return rt(&AxBaseRealtimeData::getNationDebtratio); }
#define AX_HIS_LEVEL(n)                                                                  \
    std::int64_t getBuyPrice##n() const { return rt(&AxBaseRealtimeData::getBuyPrice##n); }   \
    std::int64_t getBuyCount##n() const { return rt(&AxBaseRealtimeData::getBuyCount##n); }   \
    std::int64_t getSellPrice##n() const { return rt(&AxBaseRealtimeData::getSellPrice##n); } \
    std::int64_t getSellCount##n() const { return rt(&AxBaseRealtimeData::getSellCount##n); }
    AX_HIS_LEVEL(1) AX_HIS_LEVEL(2) AX_HIS_LEVEL(3) AX_HIS_LEVEL(4) AX_HIS_LEVEL(5)
#undef AX_HIS_LEVEL

private:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;
    const AxAnsHisTrendData* answer() const { return dynamic_cast<const AxAnsHisTrendData*>(responseData_.get()); }
    std::int64_t rt(std::int64_t (AxBaseRealtimeData::*get)() const) const
    {
        const AxBaseRealtimeData* r = getRealTimeData();
        return r ? (r->*get)() : 0;
    }
    AxReqHisTrendData item_;
};

} // namespace ax
