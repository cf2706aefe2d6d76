#pragma once
// The realtime snapshot: request packets (0x0201, extended 0x020F), the answer and its
// items (code info, other data, market record). Pushes carry the same items but decode
// them into a block of values (AxRealtimeBlock.h).
//
// Items are read whole or not at all: an item whose code info, other data and market
// record are not all in the body is not delivered, and reading stops there, so a
// truncated answer never yields a quote with zero prices. No count from the wire sizes
// an allocation beyond what the body can hold.
#include "quote/protocol/frame/AxQuotePacket.h"
#include "quote/protocol/records/AxRealtimeRecords.h"

#include <memory>
#include <vector>

namespace ax {

// Trade-side figures of the snapshot (24 bytes).
class AxStockOtherData {
public:
    static constexpr int kLength = 24;
    AxStockOtherData() : values_(axStockOtherDataLayout()) {}

    // Reads 24 bytes at the read position; nothing (false) when fewer remain.
    bool read(AxByteData& stream) { return values_.layout().read(stream, values_); }
    static AxStockOtherData initWithStream(AxByteData& stream)
    {
        AxStockOtherData d;
        d.read(stream);
        return d;
    }
    int getLength() const { return kLength; }

    std::int16_t getTime() const { return static_cast<std::int16_t>(values_.get(AxSlot::OdTime)); }
    std::uint16_t getSecond() const { return static_cast<std::uint16_t>(values_.get(AxSlot::OdSecond)); }
    std::int64_t getCurrent() const { return values_.get(AxSlot::OdCurrent); }
    std::int64_t getOutside() const { return values_.get(AxSlot::OdOutside); }
    std::int64_t getInside() const { return values_.get(AxSlot::OdInside); }
    std::int32_t getData1() const { return static_cast<std::int32_t>(values_.get(AxSlot::OdData1)); }
    std::int32_t getData2() const { return static_cast<std::int32_t>(values_.get(AxSlot::OdData2)); }
    std::uint8_t getTradeState() const { return static_cast<std::uint8_t>(values_.get(AxSlot::OdTradeState)); }

    const AxRecordValues& values() const { return values_; }
    AxRecordValues& values() { return values_; }

private:
    AxRecordValues values_;
};

// One answer item. The answers place their items and records in shared blocks
// (AxRecordArena.h); each is still owned alone.
class AxRealtimeData : public AxArenaPlaced {
public:
    AxRealtimeData() = default;
    virtual ~AxRealtimeData() = default;
    AxRealtimeData(AxCodeInfo code, AxStockOtherData other, std::unique_ptr<AxBaseRealtimeData> record)
        : codeinfo_(std::move(code)), otherData_(std::move(other)), realTimeData_(std::move(record)) {}

    // Reads one complete item at the read position (code info, other data, record of
    // the code type, plain form); null, with the read position unmoved, when the item
    // is not complete. A code type without record class gives an item without record.
    // Item and record are placed in `arena` when one is given.
    static std::unique_ptr<AxRealtimeData> initWithStream(AxByteData& stream, AxRecordArena* arena = nullptr);
    // Wire length of an item of that code type (plain or extended form).
    static int itemLength(std::int16_t codeType, bool isExt);

    const AxCodeInfo& getCodeInfo() const { return codeinfo_; }
    const AxStockOtherData& getOtherData() const { return otherData_; }
    // The market record, or null.
    const AxBaseRealtimeData* getData() const { return realTimeData_.get(); }

protected:
    static bool readBody(AxByteData& stream, bool isExt, AxRealtimeData& into, AxRecordArena* arena);

    AxCodeInfo codeinfo_;
    AxStockOtherData otherData_;
    std::unique_ptr<AxBaseRealtimeData> realTimeData_;
};

// An extended item: size and version, then an item with the extended record.
class AxRealtimeDataExt final : public AxRealtimeData {
public:
    AxRealtimeDataExt() = default;
    AxRealtimeDataExt(AxCodeInfo code, AxStockOtherData other, std::unique_ptr<AxBaseRealtimeData> record,
                      std::uint16_t size, std::uint16_t version)
        : AxRealtimeData(std::move(code), std::move(other), std::move(record)), size_(size), version_(version) {}
    static std::unique_ptr<AxRealtimeDataExt> initWithStream(AxByteData& stream, AxRecordArena* arena = nullptr);
    std::uint16_t getSize() const { return size_; }
    std::uint16_t getVersion() const { return version_; }

private:
    std::uint16_t size_ = 0;
    std::uint16_t version_ = 0;
};

using AxRealtimeItems = std::vector<std::unique_ptr<AxRealtimeData>>;

// Reads up to `count` items back to back, stopping at the first incomplete one; true
// when all `count` were read. The answers' reader; AxRealtimeBlock reads pushes by the
// same rules.
bool axReadRealtimeItems(AxByteData& stream, int count, bool isExt, AxRealtimeItems& out);

class AxAnswerRealtime : public AxAnswerData {
public:
    // initWithStream:inOffset:isExt:
    explicit AxAnswerRealtime(AxByteData& stream, int offset = 0, bool isExt = false);

    const AxRealtimeItems& getRealTimeDatas() const { return realTimeDataList_; }
    AxRealtimeItems takeRealTimeDatas() { return std::move(realTimeDataList_); }
    void addRealTimeData(std::unique_ptr<AxRealtimeData> item) { realTimeDataList_.push_back(std::move(item)); }
    // The announced count; isComplete() tells whether every announced item was read.
    std::uint16_t getSize() const { return size_; }
    void setSize(std::uint16_t n) { size_ = n; }
    std::uint16_t getReserved() const { return reserved_; }
    bool isComplete() const { return complete_; }

protected:
    std::uint16_t size_ = 0;
    std::uint16_t reserved_ = 0;
    bool complete_ = false;
    AxRealtimeItems realTimeDataList_;
};

class AxAnswerRealtimeExt final : public AxAnswerRealtime {
public:
    explicit AxAnswerRealtimeExt(AxByteData& stream, int offset = 0) : AxAnswerRealtime(stream, offset, true) {}
};

class AxQuoteRealTime : public AxQuotePacket {
public:
    // A request: subsystem 109, type 0x0201 in function number and head.
    AxQuoteRealTime();
    // An answer decoded from the body (extended items when exAnalyze is set).
    AxQuoteRealTime(AxFromStream, const AxByteData& body, bool exAnalyze = false);

    void addReqCodeInfo(const AxCodeInfo& code) { reqestCodeList_.push_back(code); }
    const std::vector<AxCodeInfo>& reqestCodeList() const { return reqestCodeList_; }
    bool isExAnalyze() const { return isExAnalyze_; }
    void setIsExAnalyze(bool v) { isExAnalyze_ = v; }

    // The answer's items (empty without an answer).
    const AxRealtimeItems& getAnsRealTimeData() const;

protected:
    AxQuoteRealTime(int type);
    AxQuoteRealTime(AxFromStream, const AxByteData& body, int type, bool exAnalyze);
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;

    std::vector<AxCodeInfo> reqestCodeList_;
    bool isExAnalyze_ = false;
};

class AxQuoteRealTimeExtPacket final : public AxQuoteRealTime {
public:
    AxQuoteRealTimeExtPacket();
    AxQuoteRealTimeExtPacket(AxFromStream, const AxByteData& body);
};

} // namespace ax
