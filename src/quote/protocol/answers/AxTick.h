#pragma once
// Ticks, the single trades of a security: the latest-ticks request (0x0603), the
// minute-page request (0x0612), the two requests no page sends (0x0601, 0x060C), and
// ticks derived from pushed realtime records.
//
// The wire carries each trade's cumulative volume; the trade's own volume and, where
// the server leaves it open, the direction (outer "B" at or above the ask, inner "S")
// are derived from the neighbouring tick by the two rules below. Answers list only
// ticks that are whole in the body: a short answer gives fewer ticks, never ticks of
// zeros.
#include "quote/protocol/frame/AxQuotePacket.h"
#include "quote/protocol/records/AxHistoryLayouts.h"

namespace ax {

class AxRealtimeData;
class AxRealtimeItemRef;

inline constexpr std::uint8_t kAxTickBuy = 0x42;  // "B"
inline constexpr std::uint8_t kAxTickSell = 0x53; // "S"

// One tick (24 bytes) and its derived own volume.
class AxStockTickData : public AxFixedRecord<axStockTickLayout, 24> {
public:
    // Reads one tick at the read position; `volume` is 0.
    static std::optional<AxStockTickData> initWithStream(AxByteData& s) { return read<AxStockTickData>(s); }
    // A tick from a pushed realtime record with the previous tick of the list (or none).
    static AxStockTickData initWithRealtimeData(const AxRealtimeData& record, const AxStockTickData* pre);
    static AxStockTickData initWithRealtimeData(const AxRealtimeItemRef& record, const AxStockTickData* pre);

    // c's direction from the previous tick p: the reference is p, or c itself when c's
    // price lies strictly between p's best bid and ask; "B" when c's price reaches the
    // reference's ask and that ask is not 0, else "S". Without p: "S".
    static void SetBuyOrSellUsePreTickdata(const AxStockTickData* pre, AxStockTickData& cur);
    // c's own volume: its cumulative volume minus p's (nothing without p).
    static void setVolumeUsePreTickdata(const AxStockTickData* pre, AxStockTickData& cur);

    // Minute of the trade counted from the market's opening minute.
    std::int16_t getTime() const { return static_cast<std::int16_t>(v(AxSlot::TkTime)); }
    std::uint8_t getBuyOrSell() const { return static_cast<std::uint8_t>(v(AxSlot::TkDirection)); }
    std::uint8_t getSecond() const { return static_cast<std::uint8_t>(v(AxSlot::TkSecond)); }
    std::int64_t getPrice() const { return v(AxSlot::NewPrice); }
    std::int64_t getVolume() const { return volume_; }
    std::int64_t getVolume2() const { return v(AxSlot::TkVolume2); }
    std::int64_t getBuyPrice() const { return v(AxSlot::BuyPrice1); }
    std::int64_t getSellPrice() const { return v(AxSlot::SellPrice1); }
    std::int64_t getChicang() const { return v(AxSlot::OpenInterest); }
    void setBuyOrSell(std::uint8_t d) { set(AxSlot::TkDirection, d); }
    void setVolume(std::int64_t n) { volume_ = n; }

private:
    std::int64_t volume_ = 0; // never on the wire

    // An item object or a pushed item's view: the same reads.
    template <typename Item>
    static AxStockTickData fromItem(const Item& record, const AxStockTickData* pre);
};

using AxTickList = std::vector<AxStockTickData>;

// Latest-ticks request item, 12 bytes: code info, count, alignment.
class AxReqLimitTickData final : public AxIQuoteRequest {
public:
    void setCodeInfo(std::optional<AxCodeInfo> c) { codeInfo_ = std::move(c); }
    const std::optional<AxCodeInfo>& getCodeInfo() const { return codeInfo_; }
    void setCount(std::int16_t n) { count_ = n; }
    std::int16_t getCount() const { return count_; }
    void setAlignment(std::int16_t n) { alignment_ = n; }
    std::int16_t getAlignment() const { return alignment_; }
    void writeTo(AxByteData& out) const override;
    int getLength() const override { return 12; }

private:
    std::optional<AxCodeInfo> codeInfo_;
    std::int16_t count_ = 0;
    std::int16_t alignment_ = 0;
};

// Minute-page request item, 16 bytes: code info, nMin, nOffset, nCount, nReserved.
// The page holds the ticks from minute nMin - 1 of the session on (nMin counts minutes
// from 1: pages send the chosen minute offset plus 1), of which nOffset are passed over
// and nCount taken; they come newest first, with the number from that minute on as
// the total.
class AxReqMinuteTickData final : public AxIQuoteRequest {
public:
    void setCodeInfo(std::optional<AxCodeInfo> c) { codeInfo_ = std::move(c); }
    const std::optional<AxCodeInfo>& codeInfo() const { return codeInfo_; }
    void setNMin(std::int16_t v) { nMin_ = v; }
    std::int16_t nMin() const { return nMin_; }
    void setNOffset(std::int16_t v) { nOffset_ = v; }
    std::int16_t nOffset() const { return nOffset_; }
    void setNCount(std::int16_t v) { nCount_ = v; }
    std::int16_t nCount() const { return nCount_; }
    void setNReserved(std::int16_t v) { nReserved_ = v; }
    std::int16_t nReserved() const { return nReserved_; }
    void writeTo(AxByteData& out) const override;
    int getLength() const override { return 16; }

private:
    std::optional<AxCodeInfo> codeInfo_;
    std::int16_t nMin_ = 0, nOffset_ = 0, nCount_ = 0, nReserved_ = 0;
};

// Page-tick request item, 16 bytes: beginTime, endTime, begin, size, code info.
class AxReqPageTickData final : public AxIQuoteRequest {
public:
    void setBeginTime(std::int16_t v) { beginTime_ = v; }
    void setEndTime(std::int16_t v) { endTime_ = v; }
    void setBegin(std::int16_t v) { begin_ = v; }
    std::int16_t getBegin() const { return begin_; }
    // The number asked for; one more travels when it is positive.
    void setSize(std::int16_t v) { size_ = v; }
    std::int16_t getSize() const { return size_; }
    void setCodeInfo(std::optional<AxCodeInfo> c) { codeInfo_ = std::move(c); }
    void writeTo(AxByteData& out) const override;
    int getLength() const override { return 16; }

private:
    std::int16_t beginTime_ = 0, endTime_ = 0, begin_ = 0, size_ = 0;
    std::optional<AxCodeInfo> codeInfo_;
};

// Answer of the latest ticks (and of all ticks of the day): ticks oldest first.
class AxAnsTickData : public AxAnswerData {
public:
    explicit AxAnsTickData(AxByteData& stream);

    // False when the answer reported an error: there is no tick list then.
    bool hasList() const { return hasList_; }
    const AxTickList& getData() const { return stockticklist_; }
    std::uint16_t getSize() const { return size_; }
    bool isComplete() const { return complete_; }

protected:
    AxAnsTickData(AxByteData& stream, int) : AxAnswerData(stream) {}

    std::uint16_t size_ = 0;
    bool hasList_ = false;
    bool complete_ = false;
    AxTickList stockticklist_;
};

// Answer of a minute page: ticks newest first, as sent.
class AxAnsMinutePageTickData final : public AxAnswerData {
public:
    static constexpr std::uint32_t kMaxTicks = 4999;
    explicit AxAnsMinutePageTickData(AxByteData& stream);

    const AxTickList& tickList() const { return tickList_; }
    std::uint64_t getSize() const { return size_; }
    std::uint64_t getTotalSize() const { return totalSize_; }
    bool isComplete() const { return complete_; }

private:
    std::uint64_t totalSize_ = 0;
    std::uint64_t size_ = 0;
    bool complete_ = false;
    AxTickList tickList_;
};

// Answer of a page of a time window: sent newest first, listed oldest first.
class AxAnsPageTickData final : public AxAnsTickData {
public:
    // `asked`: the number of ticks the request asked for (its size plus a positive
    // begin), 0 when none was asked.
    AxAnsPageTickData(AxByteData& stream, int asked);
    std::uint16_t getTotalSize() const { return totalSize_; }

private:
    std::uint16_t totalSize_ = 0;
};

class AxQuoteLimitTick final : public AxQuotePacket {
public:
    AxQuoteLimitTick();
    AxQuoteLimitTick(AxFromStream, const AxByteData& body);

    void setReqCodeInfo(const AxCodeInfo& c) { item_.setCodeInfo(c); }
    // n ticks wanted: n + 1 travel.
    void setReqQuantity(int n) { item_.setCount(static_cast<std::int16_t>(n + 1)); }
    void setAlignment(int v) { item_.setAlignment(static_cast<std::int16_t>(v)); }
    const AxReqLimitTickData& reqItem() const { return item_; }

    const AxTickList& getAnsTickData() const;
    int getSize() const;

private:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;
    AxReqLimitTickData item_;
};

class AxQuoteMinutePageTick final : public AxQuotePacket {
public:
    AxQuoteMinutePageTick();
    AxQuoteMinutePageTick(AxFromStream, const AxByteData& body);

    AxReqMinuteTickData& reqtickinfo() { return item_; }
    void setReqtickinfo(const AxReqMinuteTickData& item) { item_ = item; }

    const AxTickList& getAnsTickData() const;
    int getSize() const;

private:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;
    AxReqMinuteTickData item_;
};

// All ticks of the day (0x0601); no page sends it.
class AxQuoteTick final : public AxQuotePacket {
public:
    AxQuoteTick();
    AxQuoteTick(AxFromStream, const AxByteData& body);
    void setReqCodeInfo(const AxCodeInfo& c) { code_ = c; }
    const AxTickList& getAnsTickData() const;
    int getSize() const;

private:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;
    std::optional<AxCodeInfo> code_;
};

// A page of ticks of a time window (0x060C); no page sends it.
class AxQuotePageTick final : public AxQuotePacket {
public:
    AxQuotePageTick();
    // `asked`: what the request asked for (askedCount() of the request packet).
    AxQuotePageTick(AxFromStream, const AxByteData& body, int asked = 0);

    void setReqBeginTime(int v) { item_.setBeginTime(static_cast<std::int16_t>(v)); }
    void setReqEndTime(int v) { item_.setEndTime(static_cast<std::int16_t>(v)); }
    void setReqBegin(int v) { item_.setBegin(static_cast<std::int16_t>(v)); }
    void setReqSize(int v) { item_.setSize(static_cast<std::int16_t>(v)); }
    void setReqCodeInfo(const AxCodeInfo& c) { item_.setCodeInfo(c); }
    // The asked number: size plus begin when begin is positive.
    int askedCount() const;

    const AxTickList& getAnsTickData() const;
    int getSize() const;

private:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;
    AxReqPageTickData item_;
    int asked_ = 0;
};

} // namespace ax
