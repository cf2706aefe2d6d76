#pragma once
// The intraday trend of one security (0x0301; 0x030B for the option market, with the
// extended records) and the lead curve of the benchmark indexes and chart overlays
// (0x0702): one point per minute so far, with the security's realtime record and
// other data.
//
// The realtime record sits in a fixed slot (112 bytes, extended 136) chosen by the
// answer head's code info through the slot tables of AxHistoryLayouts.h; it is decoded
// inside the slot and the points are always read from the slot's end. A head without a
// code info is a broken answer (the slot cannot be told), and no point is listed that
// is not whole in the body, so a short answer never turns into minutes without trades.
#include "quote/protocol/frame/AxQuotePacket.h"
#include "quote/protocol/records/AxHistoryLayouts.h"
#include "quote/protocol/records/AxRealtime.h"

namespace ax {

// One point, 8 bytes (or, in the extended form, 20: see AxPricevolItmeExt).
class AxPricevolItme : public AxFixedRecord<axPricevolLayout, 8> {
public:
    static std::optional<AxPricevolItme> initWithStream(AxByteData& s) { return read<AxPricevolItme>(s); }
    // Latest price of the minute (0 for a minute without trades), volume since the open.
    std::int64_t getNewPrice() const { return v(AxSlot::NewPrice); }
    void setNewPrice(std::int64_t p) { set(AxSlot::NewPrice, p); }
    std::int64_t getTotal() const { return v(AxSlot::Total); }
    void setTotal(std::int64_t t) { set(AxSlot::Total, t); }
};

class AxPricevolItmeExt : public AxFixedRecord<axPricevolExtLayout, 20> {
public:
    static std::optional<AxPricevolItmeExt> initWithStream(AxByteData& s) { return read<AxPricevolItmeExt>(s); }
    std::int64_t getNewPrice() const { return v(AxSlot::NewPrice); }
    std::int64_t getTotal() const { return v(AxSlot::Total); }
    std::int16_t Size() const { return static_cast<std::int16_t>(v(AxSlot::ExtSize)); }
    std::int16_t Version() const { return static_cast<std::int16_t>(v(AxSlot::ExtVersion)); }
    std::int64_t Ext1() const { return v(AxSlot::Ext1); }
    std::int64_t StopFlag() const { return v(AxSlot::StopFlag); }
    // The inner 8-byte point (price and volume).
    AxPricevolItme priceVolItem() const;
};

class AxStockLeadData : public AxFixedRecord<axStockLeadLayout, 16> {
public:
    static std::optional<AxStockLeadData> initWithStream(AxByteData& s) { return read<AxStockLeadData>(s); }
    std::int64_t getNewprice() const { return v(AxSlot::NewPrice); }
    std::int64_t getTotal() const { return v(AxSlot::Total); }
    std::int16_t getLead() const { return static_cast<std::int16_t>(v(AxSlot::Lead)); }
    std::int32_t getRiseTrend() const { return static_cast<std::int32_t>(v(AxSlot::RiseTrend)); }
    std::int32_t getFallTrend() const { return static_cast<std::int32_t>(v(AxSlot::FallTrend)); }
};

// The trend answer; the extended answer keeps its points in their 20-byte form too.
class AxAnsTrendData : public AxAnswerData {
public:
    static constexpr int kMaxPoints = 0xFFFF;
    explicit AxAnsTrendData(AxByteData& stream) : AxAnsTrendData(stream, false) {}

    std::uint16_t getSize() const { return size_; }
    const AxStockOtherData& getOtherData() const { return otherData_; }
    // The slot's record, or null when the market has none (or it was not there).
    const AxBaseRealtimeData* getRealTimeData() const { return realTimeData_.get(); }
    // Price and volume of every point (both forms).
    const std::vector<AxPricevolItme>& getPriceVolItems() const { return priceVolItems_; }
    // Every announced point was read.
    bool isComplete() const { return complete_; }
    void clearData();

protected:
    AxAnsTrendData(AxByteData& stream, bool ext);

    std::uint16_t size_ = 0;
    AxStockOtherData otherData_;
    std::unique_ptr<AxBaseRealtimeData> realTimeData_;
    std::vector<AxPricevolItme> priceVolItems_;
    std::vector<AxPricevolItmeExt> extItems_;
    bool complete_ = false;
};

class AxAnsTrendDataExt final : public AxAnsTrendData {
public:
    explicit AxAnsTrendDataExt(AxByteData& stream) : AxAnsTrendData(stream, true) {}
    const std::vector<AxPricevolItmeExt>& getPriceVolItemsExt() const { return extItems_; }
};

class AxAnsLeadData final : public AxAnswerData {
public:
    explicit AxAnsLeadData(AxByteData& stream);
    std::int16_t getSize() const { return size_; }
    const std::vector<AxStockLeadData>& getDatas() const { return leadDatalist_; }
    // The index record, or null when the body did not hold it.
    const AxIndexRealtimeData* getRealData() const { return realTimeData_.get(); }
    bool isComplete() const { return complete_; }
    void clearData();

private:
    std::int16_t size_ = 0;
    std::unique_ptr<AxIndexRealtimeData> realTimeData_;
    std::vector<AxStockLeadData> leadDatalist_;
    bool complete_ = false;
};

class AxQuoteTrend : public AxQuotePacket {
public:
    AxQuoteTrend();
    AxQuoteTrend(AxFromStream, const AxByteData& body);

    void addReqCodeInfo(const AxCodeInfo& code) { reqestCodeList_.push_back(code); }
    const std::vector<AxCodeInfo>& reqestCodeList() const { return reqestCodeList_; }

    const std::vector<AxPricevolItme>& getAnsTrendData() const;
    const AxBaseRealtimeData* getRealData() const;
    const AxStockOtherData* getOtherData() const;
    int getSize() const;
    const AxAnsTrendData* getAnsTrendObject() const;

protected:
    AxQuoteTrend(int type);
    AxQuoteTrend(AxFromStream, const AxByteData& body, int type);
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;

    std::vector<AxCodeInfo> reqestCodeList_;
};

class AxQuoteTrendExt final : public AxQuoteTrend {
public:
    AxQuoteTrendExt();
    AxQuoteTrendExt(AxFromStream, const AxByteData& body);
    const std::vector<AxPricevolItmeExt>& getAnsTrendDataExt() const;

private:
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;
};

class AxQuoteLead final : public AxQuotePacket {
public:
    AxQuoteLead();
    AxQuoteLead(AxFromStream, const AxByteData& body);

    void addReqCodeInfo(const AxCodeInfo& code) { reqestCodeList_.push_back(code); }
    // Nothing at all without a code.
    std::unique_ptr<AxByteData> pack() override;

    const std::vector<AxStockLeadData>& getAnsLeadData() const;
    const AxIndexRealtimeData* getIndexData() const;

private:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;
    std::vector<AxCodeInfo> reqestCodeList_;
};

// The two benchmark indexes ("1a0001", "2a01", any case) take the lead request.
bool axIsLeadIndexCode(const QString& code);

} // namespace ax
