#pragma once
// Fixed-size quote records described as data.
//
// Every fixed record of the quote protocol (the realtime records of each market, the
// other data, the Hong Kong auction records, the capital-flow blocks, the fixed parts
// of the start-up market information) is one AxRecordLayout: a table of wire fields,
// each naming the value slot it fills, its offset and width in the record and its wire
// type (which also says whether it is signed). One decoder reads any layout and one
// encoder writes it; the client's records and the test peer's answers share the
// tables, while golden byte vectors in the tests are written by hand.
//
// Values live in an AxRecordValues: one 64-bit cell per slot the layout knows.
// Integer fields are sign- or zero-extended by their wire type; 32-bit floats are kept
// as floats. Slots the layout does not know read 0.
#include "network/AxByteData.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <optional>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace ax {

// Value slots of the sort, A/H, deferred-delivery and code-table records.
#define AX_LIST_RECORD_SLOTS(X)                                                              \
    /* list answer heads */                                                                  \
    X(LsCount) X(LsReserved) X(LsFieldCount)                                                 \
    /* general sort */                                                                       \
    X(GsName) X(GsKey) X(GsPreClose) X(GsNewPrice) X(GsValue)                                \
    /* A/H pairs */                                                                          \
    X(AhKeyA) X(AhNameA) X(AhPreCloseA) X(AhNewPriceA) X(AhChangeRateA) X(AhTurnoverA)      \
    X(AhKeyH) X(AhNameH) X(AhPreCloseH) X(AhNewPriceH) X(AhChangeRateH) X(AhTurnoverH)      \
    X(AhMarketValue) X(AhPremium) X(AhPremiumRate)                                           \
    /* deferred delivery and fee rates */                                                    \
    X(DdLen) X(DdVersion) X(DdKey) X(DdBidLot) X(DdAskLot) X(DdMidBidLot) X(DdMidAskLot)     \
    X(DdReserved) X(FrEffectDate) X(FrKey) X(FrPayDirection) X(FrFeeRate)                    \
    /* code tables */                                                                        \
    X(CtName) X(IiMarketCount) X(IiVersion) X(IiDetailCount) X(IiListType) X(IiCodeCount)    \
    X(IiRecordLength)

// Every value slot of the fixed records, grouped by record family.
#define AX_RECORD_SLOTS(X)                                                                   \
    AX_LIST_RECORD_SLOTS(X)                                                                  \
    /* realtime: common */                                                                   \
    X(Open) X(MaxPrice) X(MinPrice) X(NewPrice) X(Total) X(TotalAmount) X(OpenInterest)      \
    X(NationDebtratio) X(Hand)                                                               \
    X(BuyPrice1) X(BuyPrice2) X(BuyPrice3) X(BuyPrice4) X(BuyPrice5)                         \
    X(BuyPrice6) X(BuyPrice7) X(BuyPrice8) X(BuyPrice9) X(BuyPrice10)                        \
    X(BuyCount1) X(BuyCount2) X(BuyCount3) X(BuyCount4) X(BuyCount5)                         \
    X(BuyCount6) X(BuyCount7) X(BuyCount8) X(BuyCount9) X(BuyCount10)                        \
    X(SellPrice1) X(SellPrice2) X(SellPrice3) X(SellPrice4) X(SellPrice5)                    \
    X(SellPrice6) X(SellPrice7) X(SellPrice8) X(SellPrice9) X(SellPrice10)                   \
    X(SellCount1) X(SellCount2) X(SellCount3) X(SellCount4) X(SellCount5)                    \
    X(SellCount6) X(SellCount7) X(SellCount8) X(SellCount9) X(SellCount10)                   \
    /* index */                                                                              \
    X(RiseCount) X(FallCount) X(TotalStock) X(IdxBuyCount) X(IdxSellCount) X(IdxType)        \
    X(Lead) X(RiseTrend) X(FallTrend) X(No2_1) X(No2_2) X(No2_3) X(No2_4) X(No2_5)           \
    X(TotalStock2) X(Adl) X(No3_1) X(No3_2) X(No3_3)                                         \
    /* futures */                                                                            \
    X(PreSettlingPrice) X(NewSettlingPrice) X(CloseingPrice) X(HighestPrice) X(LowestPrice)  \
    X(RaisingLimit) X(LimitDown) X(PreOpenInterest) X(OpenLongPosition) X(CloseLongPosition) \
    X(OpenShortPosition) X(CloseShortPosition) X(PreCloseingPrice)                           \
    /* extended records */                                                                   \
    X(ExtSize) X(ExtVersion) X(Ext1) X(StopFlag) X(SpeedUp) X(Res1) X(Res2)                  \
    /* Hong Kong */                                                                          \
    X(BuySpread) X(SellSpread) X(IEV)                                                        \
    /* US */                                                                                 \
    X(MaxPrice52) X(MinPrice52) X(WeightedAveragePx) X(DelayFlag) X(TrandCond) X(UsTime)     \
    X(UsPrice) X(UsVolume) X(UsRise) X(UsRiseRatio)                                          \
    /* options */                                                                            \
    X(JieSuanPrice) X(AutionPrice) X(PreJieSuanPrice) X(AutionQty) X(TotalLongPosition)      \
    X(OptTotal) X(OptBuyCount1) X(OptBuyCount2) X(OptBuyCount3) X(OptBuyCount4)             \
    X(OptBuyCount5) X(OptSellCount1) X(OptSellCount2) X(OptSellCount3) X(OptSellCount4)     \
    X(OptSellCount5) X(TradingPhase)                                                         \
    /* spot and commodities */                                                               \
    X(Position) X(AvgPrice) X(OrderAmount) X(PrePosition) X(Reserved)                        \
    /* foreign exchange */                                                                   \
    X(MCount)                                                                                \
    /* other data */                                                                         \
    X(OdTime) X(OdSecond) X(OdCurrent) X(OdOutside) X(OdInside) X(OdData1) X(OdData2)        \
    X(OdTradeState)                                                                          \
    /* K-line bars, trend points, ticks, ex-rights, auction ticks, DDX, investment days */   \
    X(BarDate) X(ClosePrice) X(Money) X(HtDate) X(HtPrevClose) X(HtSize) X(HpBuyCount)        \
    X(HpSellCount) X(TkTime) X(TkDirection) X(TkSecond) X(TkVolume2) X(TkVolume)              \
    X(XrTime) X(XrSg) X(XrPg) X(XrPgPrice) X(XrGive) X(XrShareDividend) X(XrWarrantDividend)   \
    X(XrCashDividend) X(XrExDate) X(XrRegDate) X(XrPayDate) X(XrListDate) X(XrFactor)          \
    X(XrCount) X(XrReserved) X(AuDate) X(AuTime) X(AuPrice) X(Ddx1) X(Ddx3) X(Ddx10)           \
    X(IvBottomShape) X(IvBottomColor) X(IvOnLineShape) X(IvOnLineColor) X(IvLineShape)         \
    X(IvLineColor) X(IvTopShape) X(IvTopColor)                                                 \
    /* Hong Kong volatility control and closing auction */                                   \
    X(VcmRefPrice) X(VcmReserved) X(VcmLowerPrice) X(VcmUpperPrice) X(VcmStartTime)          \
    X(VcmEndTime) X(VcmTimeStamp) X(CasReserved) X(CasIep) X(CasIev) X(CasRefPrice)          \
    X(CasLowerPrice) X(CasUpperPrice) X(CasOrderQuantity) X(CasTimeStamp) X(CasDirection)    \
    /* capital flow */                                                                       \
    X(CfStartDate) X(CfStartTime) X(CfEndDate) X(CfEndTime) X(CfFreq)                        \
    X(CfComparativeAmount) X(CfAmountInCount) X(CfAmountOutCount)                            \
    X(CfAmountEven) X(CfAmountEvenSum) X(CfAmountIn) X(CfAmountInSum) X(CfAmountOut)         \
    X(CfAmountOutSum) X(CfNetAmount) X(CfNetAmountSum) X(CfNetVolume) X(CfNetVolumeSum)      \
    X(CfVolumeEven) X(CfVolumeEvenSum) X(CfVolumeIn) X(CfVolumeInSum) X(CfVolumeOut)         \
    X(CfVolumeOutSum)                                                                        \
    /* start-up market information */                                                        \
    X(MkType) X(MkCrc) X(MkVersion) X(MkReserved) X(MkCount)                                 \
    X(StType) X(StTotal) X(StOffset) X(StPriceUnit) X(StTotalTime) X(StCodeLength)           \
    X(StNameLength) X(StReserved) X(StTimeSize) X(SegOpen) X(SegClose)

enum class AxSlot : std::uint16_t {
#define AX_SLOT_ENUM(n) n,
    AX_RECORD_SLOTS(AX_SLOT_ENUM)
#undef AX_SLOT_ENUM
    Count
};
inline constexpr int kAxSlotCount = static_cast<int>(AxSlot::Count);
std::string_view axSlotName(AxSlot s);

// Wire types; the signed ones sign-extend, the unsigned ones zero-extend. Chars is a
// text of at most 8 bytes kept as its raw bytes (little-endian in the cell). Text is a
// fixed text field of any width up to 255 bytes, kept as its raw bytes in as many
// consecutive cells as it needs. U16BE and I16BE are 16-bit numbers sent high byte
// first.
enum class AxWireType : std::uint8_t { U8, I8, U16, I16, U32, I32, U64, I64, F32, Chars, Text, U16BE, I16BE };
int axWireTypeWidth(AxWireType t); // 0 for Chars and Text (their width is the field's)

struct AxWireField {
    AxSlot slot;
    std::uint16_t offset;
    AxWireType type;
    std::uint8_t width = 0;  // 0: the type's width
    bool peek = false;       // read from bytes that another field also covers; not written

    int byteWidth() const { return width ? width : axWireTypeWidth(type); }
};

// Consecutive fields of one type starting at `offset`, one a slot.
std::vector<AxWireField> axWireRun(int offset, AxWireType type, std::initializer_list<AxSlot> list);

class AxRecordValues;
class AxRecordCells;

class AxRecordLayout {
public:
    static constexpr int kMaxSlots = 56;
    using Hook = void (*)(AxRecordCells&);

    // `derived` are slots computed by `afterDecode` rather than read.
    AxRecordLayout(std::string_view name, int length, std::vector<AxWireField> fields,
                   std::initializer_list<AxSlot> derived = {}, Hook afterDecode = nullptr);

    std::string_view name() const { return name_; }
    int length() const { return length_; }
    std::span<const AxWireField> fields() const { return fields_; }
    // Index of the slot's cell, or -1 when the layout does not know the slot.
    int cellOf(AxSlot s) const { return cellOf_[static_cast<int>(s)]; }
    bool isFloat(AxSlot s) const
    {
        const int c = cellOf(s);
        return c >= 0 && isFloat_[c];
    }
    int cellCount() const { return cellCount_; }
    // Byte width of a Chars or Text slot; 0 for other or absent slots.
    int textWidth(AxSlot s) const { return textWidth_[static_cast<int>(s)]; }

    // Decodes one record from the first length() bytes; false (values untouched) when
    // fewer bytes are given.
    bool decode(std::span<const std::uint8_t> bytes, AxRecordValues& out) const;
    // Decodes length() bytes at `bytes` (the caller has checked they are there) into
    // cellCount() cells at `cells`, as decode() would. Cells of derived slots are left
    // as they were unless the after-decode step sets them: zero them first where
    // decodesEveryCell() is false.
    void decodeCells(const std::uint8_t* bytes, std::int64_t* cells) const;
    bool decodesEveryCell() const { return !hasDerived_; }
    // Reads one record at the read position and advances it by length(); false and
    // nothing moved when the unread bytes do not cover the record.
    bool read(AxByteData& stream, AxRecordValues& out) const;
    // Writes length() bytes (zero where no field is) into `out`.
    void encode(const AxRecordValues& values, std::uint8_t* out) const;
    void append(const AxRecordValues& values, AxByteData& out) const;

    // The fields of another layout moved by `by` bytes (to build containing layouts).
    static std::vector<AxWireField> shifted(const AxRecordLayout& inner, int by);
    static std::vector<AxWireField> join(std::initializer_list<std::vector<AxWireField>> parts);

private:
    std::string_view name_;
    int length_;
    std::vector<AxWireField> fields_;
    std::array<std::int8_t, kAxSlotCount> cellOf_;
    std::array<bool, kMaxSlots> isFloat_{};
    std::array<std::uint8_t, kAxSlotCount> textWidth_{};
    int cellCount_ = 0;
    bool hasDerived_ = false;
    Hook afterDecode_;
    // The fields as decode() walks them: runs of adjacent 4-byte numbers bound for
    // adjacent cells (most of a record) as one step each, every other field alone.
    struct DecodeStep {
        std::uint16_t offset;
        std::int16_t cell;  // first cell of a run
        std::uint8_t count; // fields in a run; 0: the single field `field`
        bool isSigned;      // a run of I32 (otherwise U32 or F32, kept as their bits)
        std::uint16_t field;
    };
    std::vector<DecodeStep> steps_;
};

// The values of one record: one cell per slot of its layout. Only the layout's cells
// are ever written or read (and copied): most layouts use half the array or less.
class AxRecordValues {
public:
    explicit AxRecordValues(const AxRecordLayout& layout) : layout_(&layout)
    {
        std::fill_n(cells_.data(), layout.cellCount(), std::int64_t{0});
    }
    AxRecordValues(const AxRecordValues& o) : layout_(o.layout_)
    {
        std::copy_n(o.cells_.data(), o.layout_->cellCount(), cells_.data());
    }
    AxRecordValues& operator=(const AxRecordValues& o)
    {
        if (this != &o) {
            layout_ = o.layout_;
            std::copy_n(o.cells_.data(), o.layout_->cellCount(), cells_.data());
        }
        return *this;
    }

    const AxRecordLayout& layout() const { return *layout_; }
    bool has(AxSlot s) const { return layout_->cellOf(s) >= 0; }
    // Integer value; a float slot gives its value truncated toward zero; 0 when absent.
    std::int64_t get(AxSlot s) const { return getIn(*layout_, cells_.data(), s); }
    // Float value; an integer slot gives its value converted; 0 when absent.
    float getFloat(AxSlot s) const { return getFloatIn(*layout_, cells_.data(), s); }
    // The same reads over cells kept elsewhere (the values of a decoded push's block).
    static std::int64_t getIn(const AxRecordLayout& layout, const std::int64_t* cells, AxSlot s);
    static float getFloatIn(const AxRecordLayout& layout, const std::int64_t* cells, AxSlot s);
    static void setIn(const AxRecordLayout& layout, std::int64_t* cells, AxSlot s, std::int64_t v);
    // Stores into the slot (converted for float slots); ignored when absent.
    void set(AxSlot s, std::int64_t v);
    void setFloat(AxSlot s, float v);
    // A text slot's bytes up to its first zero byte (all of them when there is none);
    // empty when absent. Chars slots answer the same way.
    QByteArray text(AxSlot s) const;
    // The text as UTF-8; nothing when it is not valid UTF-8 or the slot is absent.
    std::optional<QString> utf8Text(AxSlot s) const;
    // Stores `bytes` cut or zero-padded to the slot's width; ignored when absent.
    void setText(AxSlot s, const QByteArray& bytes);
    // Raw cell access for the decoder and encoder.
    std::int64_t cell(int i) const { return cells_[i]; }
    void setCell(int i, std::int64_t v) { cells_[i] = v; }
    // The bytes of cells i, i + 1, ... (a text that spans several cells).
    std::uint8_t* cellBytes(int i) { return reinterpret_cast<std::uint8_t*>(cells_.data() + i); }
    const std::uint8_t* cellBytes(int i) const { return reinterpret_cast<const std::uint8_t*>(cells_.data() + i); }
    std::int64_t* cellData() { return cells_.data(); }
    const std::int64_t* cellData() const { return cells_.data(); }

private:
    const AxRecordLayout* layout_;
    std::array<std::int64_t, AxRecordLayout::kMaxSlots> cells_;
};

// A record's cells wherever they are kept, read and set as AxRecordValues does (what
// the after-decode steps are given).
class AxRecordCells {
public:
    AxRecordCells(const AxRecordLayout& layout, std::int64_t* cells) : layout_(layout), cells_(cells) {}
    std::int64_t get(AxSlot s) const { return AxRecordValues::getIn(layout_, cells_, s); }
    void set(AxSlot s, std::int64_t v) { AxRecordValues::setIn(layout_, cells_, s, v); }

private:
    const AxRecordLayout& layout_;
    std::int64_t* cells_;
};

// Float to integer, truncating toward zero; non-finite or out-of-range values give 0
// or the nearest 64-bit bound instead of undefined behaviour.
std::int64_t axTruncToInt64(double v);

} // namespace ax
