#pragma once
// The market records that follow the code info and the other data of every realtime
// item: one class per market and kind, all read through their record layout
// (AxRecordLayouts.h), and the factory that picks the class by code type.
//
// A record is produced only when the bytes cover it whole; a record that could not be
// read is never handed out with zero prices.
#include "quote/protocol/frame/AxCodeInfo.h"
#include "quote/protocol/records/AxRecordArena.h"
#include "quote/protocol/records/AxRecordLayouts.h"

#include <QString>
#include <memory>

namespace ax {

// The getters every market record answers, over whatever holds its values: the record
// objects and the views of a decoded push's block (AxRealtimePush.h) read the same way.
// `Values` gives value(slot) and floatValue(slot).
template <typename Values>
class AxRealtimeGetters {
public:
    std::int64_t getOpen() const { return v(AxSlot::Open); }
    std::int64_t getMaxPrice() const { return v(AxSlot::MaxPrice); }
    std::int64_t getMinPrice() const { return v(AxSlot::MinPrice); }
    std::int64_t getNewPrice() const { return v(AxSlot::NewPrice); }
    std::int64_t getTotal() const { return v(AxSlot::Total); }
    // The float amount truncated to an integer; totalAmount() gives the float.
    std::int64_t getTotalAmount() const { return v(AxSlot::TotalAmount); }
    float totalAmount() const { return self().floatValue(AxSlot::TotalAmount); }
    std::int64_t getOpenInterest() const { return v(AxSlot::OpenInterest); }
    std::int64_t getNationDebtratio() const { return v(AxSlot::NationDebtratio); }
    std::int64_t getHand() const { return v(AxSlot::Hand); }

    // Price and volume levels 1..10 (0 for levels the record does not carry).
    std::int64_t getBuyPrice(int level) const { return at(AxSlot::BuyPrice1, level); }
    std::int64_t getBuyCount(int level) const { return at(AxSlot::BuyCount1, level); }
    std::int64_t getSellPrice(int level) const { return at(AxSlot::SellPrice1, level); }
    std::int64_t getSellCount(int level) const { return at(AxSlot::SellCount1, level); }
#define AX_LEVEL_GETTERS(n)                                                   \
    std::int64_t getBuyPrice##n() const { return v(AxSlot::BuyPrice##n); }   \
    std::int64_t getBuyCount##n() const { return v(AxSlot::BuyCount##n); }   \
    std::int64_t getSellPrice##n() const { return v(AxSlot::SellPrice##n); } \
    std::int64_t getSellCount##n() const { return v(AxSlot::SellCount##n); }
    AX_LEVEL_GETTERS(1) AX_LEVEL_GETTERS(2) AX_LEVEL_GETTERS(3) AX_LEVEL_GETTERS(4)
    AX_LEVEL_GETTERS(5) AX_LEVEL_GETTERS(6) AX_LEVEL_GETTERS(7) AX_LEVEL_GETTERS(8)
    AX_LEVEL_GETTERS(9) AX_LEVEL_GETTERS(10)
#undef AX_LEVEL_GETTERS

private:
    const Values& self() const { return static_cast<const Values&>(*this); }
    std::int64_t v(AxSlot s) const { return self().value(s); }
    // The ten levels of a side are consecutive slots.
    std::int64_t at(AxSlot first, int level) const
    {
        return level >= 1 && level <= 10
                   ? v(static_cast<AxSlot>(static_cast<int>(first) + level - 1))
                   : 0;
    }
};

class AxBaseRealtimeData : public AxArenaPlaced, public AxRealtimeGetters<AxBaseRealtimeData> {
public:
    virtual ~AxBaseRealtimeData() = default;
    AxBaseRealtimeData(const AxBaseRealtimeData&) = default;
    AxBaseRealtimeData& operator=(const AxBaseRealtimeData&) = default;

    // The factory: the record class of the code type (extended form when asked),
    // read at the stream's read position. Null when the code type has no record class
    // or the unread bytes do not cover the record (nothing is read then). Placed in
    // `arena` when one is given.
    static std::unique_ptr<AxBaseRealtimeData> creatEntryWithCodeInfo(const AxCodeInfo& code,
                                                                      AxByteData& stream,
                                                                      bool isExt = false,
                                                                      AxRecordArena* arena = nullptr);
    // The layout the factory would read for the code type, or null.
    static const AxRecordLayout* layoutForCodeType(std::int16_t codeType, bool isExt);
    // An empty record of the class that reads `layout` (for encoders and tests).
    static std::unique_ptr<AxBaseRealtimeData> emptyRecordOf(const AxRecordLayout& layout);

    // Record slots the trend answers reserve for a plain and an extended record.
    static constexpr int getMaxLength() { return 112; }
    static constexpr int getMaxLengthExt() { return 136; }

    int getLength() const { return values_.layout().length(); }
    const AxRecordValues& values() const { return values_; }
    AxRecordValues& values() { return values_; }
    std::int64_t value(AxSlot s) const { return values_.get(s); }

    float floatValue(AxSlot s) const { return values_.getFloat(s); }

protected:
    explicit AxBaseRealtimeData(const AxRecordLayout& layout) : values_(layout) {}
    // Copies every slot both layouts know into `to` (views of contained records).
    void copySlotsTo(AxBaseRealtimeData& to) const;
    // A record of kind `R` holding what this one knows of it.
    template <class R>
    R copiedAs() const
    {
        R r;
        copySlotsTo(r);
        return r;
    }

    AxRecordValues values_;
};

// Typed reader shared by the record classes.
template <typename Derived>
class AxRealtimeRecord : public AxBaseRealtimeData {
public:
    // Reads one record at the read position; null (nothing read) when it does not fit.
    static std::unique_ptr<Derived> initWithStream(AxByteData& stream)
    {
        auto r = std::make_unique<Derived>();
        if (!r->values_.layout().read(stream, r->values_))
            return nullptr;
        return r;
    }
    // The layout this class reads (one class per layout).
    static const AxRecordLayout& classLayout()
    {
        static const AxRecordLayout* l = &Derived().values().layout();
        return *l;
    }

protected:
    using AxBaseRealtimeData::AxBaseRealtimeData;
};

class AxStockRealtimeData final : public AxRealtimeRecord<AxStockRealtimeData> {
public:
    AxStockRealtimeData() : AxRealtimeRecord(axStockRealtimeLayout()) {}
};

class AxIndexRealtimeData final : public AxRealtimeRecord<AxIndexRealtimeData> {
public:
    AxIndexRealtimeData() : AxRealtimeRecord(axIndexRealtimeLayout()) {}
    std::int16_t getRiseCount() const { return static_cast<std::int16_t>(value(AxSlot::RiseCount)); }
    std::int16_t getFallCount() const { return static_cast<std::int16_t>(value(AxSlot::FallCount)); }
    std::int32_t getTotalStock() const { return static_cast<std::int32_t>(value(AxSlot::TotalStock)); }
    // Total bid and ask volumes of the constituents.
    std::int32_t getBuyCount() const { return static_cast<std::int32_t>(value(AxSlot::IdxBuyCount)); }
    std::int32_t getSellCount() const { return static_cast<std::int32_t>(value(AxSlot::IdxSellCount)); }
    std::int16_t getType() const { return static_cast<std::int16_t>(value(AxSlot::IdxType)); }
    std::int16_t getLead() const { return static_cast<std::int16_t>(value(AxSlot::Lead)); }
    std::int16_t getRiseTrend() const { return static_cast<std::int16_t>(value(AxSlot::RiseTrend)); }
    std::int16_t getFallTrend() const { return static_cast<std::int16_t>(value(AxSlot::FallTrend)); }
    std::int16_t getTotalStock2() const { return static_cast<std::int16_t>(value(AxSlot::TotalStock2)); }
    std::int32_t getADL() const { return static_cast<std::int32_t>(value(AxSlot::Adl)); }
    // Reserved values, i = 0..4 and 0..2.
    std::int16_t getNo2(int i) const;
    std::int32_t getNo3(int i) const;
};

class AxFuturesRealtimeData final : public AxRealtimeRecord<AxFuturesRealtimeData> {
public:
    AxFuturesRealtimeData() : AxRealtimeRecord(axFuturesRealtimeLayout()) {}
    std::int64_t getPreSettlingPrice() const { return value(AxSlot::PreSettlingPrice); }
    std::int64_t getNewSettlingPrice() const { return value(AxSlot::NewSettlingPrice); }
    std::int64_t getCloseingPrice() const { return value(AxSlot::CloseingPrice); }
    std::int64_t getHighestPrice() const { return value(AxSlot::HighestPrice); }
    std::int64_t getLowestPrice() const { return value(AxSlot::LowestPrice); }
    std::int64_t getRaisingLimit() const { return value(AxSlot::RaisingLimit); }
    std::int64_t getLimitDown() const { return value(AxSlot::LimitDown); }
    std::int64_t getPreOpenInterest() const { return value(AxSlot::PreOpenInterest); }
    std::int64_t getOpenLongPosition() const { return value(AxSlot::OpenLongPosition); }
    std::int64_t getCloseLongPosition() const { return value(AxSlot::CloseLongPosition); }
    std::int64_t getOpenShortPosition() const { return value(AxSlot::OpenShortPosition); }
    std::int64_t getCloseShortPosition() const { return value(AxSlot::CloseShortPosition); }
    std::int64_t getPreCloseingPrice() const { return value(AxSlot::PreCloseingPrice); }
};

class AxStockRealtimeDataExtOtherSpeed final : public AxRealtimeRecord<AxStockRealtimeDataExtOtherSpeed> {
public:
    AxStockRealtimeDataExtOtherSpeed() : AxRealtimeRecord(axExtOtherSpeedLayout()) {}
    float SpeedUp() const { return values_.getFloat(AxSlot::SpeedUp); }
    std::int64_t Res1() const { return value(AxSlot::Res1); }
    std::int64_t Res2() const { return value(AxSlot::Res2); }
};

class AxStockRealtimeDataExtOther final : public AxRealtimeRecord<AxStockRealtimeDataExtOther> {
public:
    AxStockRealtimeDataExtOther() : AxRealtimeRecord(axExtOtherLayout()) {}
    std::int64_t Ext1() const { return value(AxSlot::Ext1); }
    std::int64_t StopFlag() const { return value(AxSlot::StopFlag); }
    AxStockRealtimeDataExtOtherSpeed Speed() const;
};

// Getters of the extended records answer from the contained record, whose fields
// share the slots of the flat layout.
class AxStockRealtimeDataExt final : public AxRealtimeRecord<AxStockRealtimeDataExt> {
public:
    AxStockRealtimeDataExt() : AxRealtimeRecord(axStockRealtimeExtLayout()) {}
    std::uint16_t Size() const { return static_cast<std::uint16_t>(value(AxSlot::ExtSize)); }
    std::uint16_t Version() const { return static_cast<std::uint16_t>(value(AxSlot::ExtVersion)); }
    AxStockRealtimeData StockRealtime() const;
    AxStockRealtimeDataExtOther StockOther() const;
};

class AxIndexRealtimeDataExt final : public AxRealtimeRecord<AxIndexRealtimeDataExt> {
public:
    AxIndexRealtimeDataExt() : AxRealtimeRecord(axIndexRealtimeExtLayout()) {}
    std::uint16_t Size() const { return static_cast<std::uint16_t>(value(AxSlot::ExtSize)); }
    std::uint16_t Version() const { return static_cast<std::uint16_t>(value(AxSlot::ExtVersion)); }
    AxIndexRealtimeData IndexRealtimeData() const;
    AxStockRealtimeDataExtOther StockOther() const;
};

class AxHongKongRealtimeData final : public AxRealtimeRecord<AxHongKongRealtimeData> {
public:
    AxHongKongRealtimeData() : AxRealtimeRecord(axHongKongRealtimeLayout()) {}
    std::int64_t getBuySpread() const { return value(AxSlot::BuySpread); }
    std::int64_t getSellSpread() const { return value(AxSlot::SellSpread); }
    std::int64_t getIEV() const { return value(AxSlot::IEV); }
};

class AxHongKongRealtimeExtData final : public AxRealtimeRecord<AxHongKongRealtimeExtData> {
public:
    AxHongKongRealtimeExtData() : AxRealtimeRecord(axHongKongRealtimeExtLayout()) {}
    AxHongKongRealtimeData hongkongRealtimeData() const;
    std::int64_t getBuySpread() const { return value(AxSlot::BuySpread); }
    std::int64_t getSellSpread() const { return value(AxSlot::SellSpread); }
    std::int64_t getIEV() const { return value(AxSlot::IEV); }
};

class AxUsStockRealtimeData final : public AxRealtimeRecord<AxUsStockRealtimeData> {
public:
    AxUsStockRealtimeData() : AxRealtimeRecord(axUsStockRealtimeLayout()) {}
    std::int64_t getMaxPrice52() const { return value(AxSlot::MaxPrice52); }
    std::int64_t getMinPrice52() const { return value(AxSlot::MinPrice52); }
    std::int64_t us_lWeightedAveragePx() const { return value(AxSlot::WeightedAveragePx); }
    std::int16_t us_nDelayFlag() const { return static_cast<std::int16_t>(value(AxSlot::DelayFlag)); }
    std::int16_t us_nTrandCond() const { return static_cast<std::int16_t>(value(AxSlot::TrandCond)); }
    std::uint64_t us_lTime() const { return static_cast<std::uint64_t>(value(AxSlot::UsTime)); }
    std::uint64_t us_lPrice() const { return static_cast<std::uint64_t>(value(AxSlot::UsPrice)); }
    std::uint64_t us_lVolume() const { return static_cast<std::uint64_t>(value(AxSlot::UsVolume)); }
    // Change and change ratio: negative when the price fell.
    std::int64_t us_lRise() const { return value(AxSlot::UsRise); }
    std::int64_t us_lRiseRatio() const { return value(AxSlot::UsRiseRatio); }
};

class AxOPTRealtimeData final : public AxRealtimeRecord<AxOPTRealtimeData> {
public:
    AxOPTRealtimeData() : AxRealtimeRecord(axOptionRealtimeLayout()) {}
    std::int32_t getJieSuanPrice() const { return static_cast<std::int32_t>(value(AxSlot::JieSuanPrice)); }
    std::int32_t getAutionPrice() const { return static_cast<std::int32_t>(value(AxSlot::AutionPrice)); }
    std::int32_t getPreJieSuanPrice() const { return static_cast<std::int32_t>(value(AxSlot::PreJieSuanPrice)); }
    float getAutionQty() const { return values_.getFloat(AxSlot::AutionQty); }
    float getPrePosition() const { return values_.getFloat(AxSlot::TotalLongPosition); }
    float getOptTotal() const { return values_.getFloat(AxSlot::OptTotal); }
    // The four trading-phase characters up to the first NUL.
    QString getTradingPhase() const;
};

class AxSpotRealTimeData final : public AxRealtimeRecord<AxSpotRealTimeData> {
public:
    AxSpotRealTimeData() : AxRealtimeRecord(axSpotRealtimeLayout()) {}
    std::int32_t getPosition() const { return static_cast<std::int32_t>(value(AxSlot::Position)); }
    std::int32_t getAvgPrice() const { return static_cast<std::int32_t>(value(AxSlot::AvgPrice)); }
    std::int32_t getPreJieSuanPrice() const { return static_cast<std::int32_t>(value(AxSlot::PreJieSuanPrice)); }
    std::int32_t getJieSuanPrice() const { return static_cast<std::int32_t>(value(AxSlot::JieSuanPrice)); }
    std::int32_t getOrderAmount() const { return static_cast<std::int32_t>(value(AxSlot::OrderAmount)); }
    std::int32_t getPrevPosition() const { return static_cast<std::int32_t>(value(AxSlot::PrePosition)); }
    std::int32_t getReserved() const { return static_cast<std::int32_t>(value(AxSlot::Reserved)); }
};

class AxCommoditiesRealTimeData final : public AxRealtimeRecord<AxCommoditiesRealTimeData> {
public:
    AxCommoditiesRealTimeData() : AxRealtimeRecord(axCommoditiesRealtimeLayout()) {}
    std::int64_t getPosition() const { return value(AxSlot::Position); }
    std::int64_t getPrePosition() const { return value(AxSlot::PrePosition); }
    std::int64_t getReserved() const { return value(AxSlot::Reserved); }
    std::int64_t getOrderAmount() const { return value(AxSlot::OrderAmount); }
    std::int64_t getPreJieSuanPrice() const { return value(AxSlot::PreJieSuanPrice); }
    std::int64_t getJieSuanPrice() const { return value(AxSlot::JieSuanPrice); }
    std::int64_t getAvgPrice() const { return value(AxSlot::AvgPrice); }
};

class AxForexRealTimeData final : public AxRealtimeRecord<AxForexRealTimeData> {
public:
    AxForexRealTimeData() : AxRealtimeRecord(axForexRealtimeLayout()) {}
    std::int32_t mCount() const { return static_cast<std::int32_t>(value(AxSlot::MCount)); }
};

} // namespace ax
