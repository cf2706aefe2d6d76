#pragma once
// Start-up market information (0x138E / 5006): which markets the quote server has and,
// per security type, its price unit, number of securities, trading time segments,
// time zone and price decimals. Also the server-time request (0x0902) and the layer
// record of the layered share-transfer market.
//
// Records are read whole or not at all: a market or type record that the body does
// not cover is not delivered and decoding stops there; counts from the wire never
// drive an allocation beyond what the body holds, and negative counts count as 0.
#include "quote/protocol/frame/AxQuotePacket.h"
#include "quote/protocol/records/AxRecordLayouts.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace ax {

// One trading segment: open and close in minutes after midnight of the market's time.
class AxSecuTimeType {
public:
    static constexpr int kLength = 4;
    AxSecuTimeType() = default;
    AxSecuTimeType(std::int16_t open, std::int16_t close) : open_(open), close_(close) {}

    static std::optional<AxSecuTimeType> initWithStream(AxByteData& stream);
    int getLength() const { return kLength; }

    std::int16_t getOpenTimeValue() const { return open_; }
    std::int16_t getCloseTimeValue() const { return close_; }
    // The segment in the client's market time (UTC+8); the raw value when the segment
    // carries no time zone (-1).
    std::int16_t openTime() const { return convert(open_); }
    std::int16_t closeTime() const { return convert(close_); }
    std::int16_t timezone() const { return timezone_; }
    std::int16_t dst() const { return dst_; }
    std::int16_t kindCode() const { return kindCode_; }
    void setOpenTimeValue(std::int16_t v) { open_ = v; }
    void setCloseTimeValue(std::int16_t v) { close_ = v; }
    void setTimezone(std::int16_t v) { timezone_ = v; }
    void setDst(std::int16_t v) { dst_ = v; }
    void setKindCode(std::int16_t v) { kindCode_ = v; }

private:
    std::int16_t convert(std::int16_t raw) const;

    std::int16_t open_ = 0;
    std::int16_t close_ = 0;
    std::int16_t timezone_ = -1; // -1: no time zone (a segment that was not stamped)
    std::int16_t dst_ = 0;
    std::int16_t kindCode_ = 0;
};

class AxSimpleSecuType {
public:
    AxSimpleSecuType() : values_(axSecuTypeLayout()) {}
    // Reads the 36 fixed bytes and every segment; nothing (read position unmoved) when
    // the record is not complete.
    static std::optional<AxSimpleSecuType> initWithStream(AxByteData& stream);
    // Writes the record with `segments` as they go on the wire (peer side and tests).
    static void append(AxByteData& out, const QString& name, const AxRecordValues& fixed,
                       const std::vector<AxSecuTimeType>& wireSegments);

    const QString& getTypeName() const { return name_; }
    std::int16_t stockType() const { return i16(AxSlot::StType); }
    std::int16_t total() const { return i16(AxSlot::StTotal); }
    std::int16_t offset() const { return i16(AxSlot::StOffset); }
    std::int16_t priceUnit() const { return i16(AxSlot::StPriceUnit); }
    std::int16_t totalTime() const { return i16(AxSlot::StTotalTime); }
    std::uint8_t codeLength() const { return static_cast<std::uint8_t>(values_.get(AxSlot::StCodeLength)); }
    std::uint8_t nameLength() const { return static_cast<std::uint8_t>(values_.get(AxSlot::StNameLength)); }
    std::int16_t reserved() const { return i16(AxSlot::StReserved); }
    std::int16_t typeTimeSize() const { return i16(AxSlot::StTimeSize); }
    // The kept segments (the time-zone segment removed).
    const std::vector<AxSecuTimeType>& typeTimes() const { return typeTimes_; }

private:
    std::int16_t i16(AxSlot s) const { return static_cast<std::int16_t>(values_.get(s)); }

    QString name_;
    AxRecordValues values_;
    std::vector<AxSecuTimeType> typeTimes_;
};

class AxSimpleSecuMarketData {
public:
    AxSimpleSecuMarketData() : values_(axSecuMarketLayout()) {}
    // Reads the 34 fixed bytes and every type record; nothing (read position unmoved)
    // when the record is not complete.
    static std::optional<AxSimpleSecuMarketData> initWithStream(AxByteData& stream);
    // Writes the fixed part; the type records follow (peer side and tests).
    static void appendHead(AxByteData& out, const QString& name, const AxRecordValues& fixed);

    std::int16_t marketType() const { return static_cast<std::int16_t>(values_.get(AxSlot::MkType)); }
    std::int32_t crc() const { return static_cast<std::int32_t>(values_.get(AxSlot::MkCrc)); }
    const QString& getTypeName() const { return name_; }
    std::int16_t version() const { return static_cast<std::int16_t>(values_.get(AxSlot::MkVersion)); }
    std::int16_t reserved() const { return static_cast<std::int16_t>(values_.get(AxSlot::MkReserved)); }
    std::int32_t count() const { return static_cast<std::int32_t>(values_.get(AxSlot::MkCount)); }
    const std::vector<std::shared_ptr<const AxSimpleSecuType>>& secuTypeList() const { return secuTypeList_; }

private:
    QString name_;
    AxRecordValues values_;
    std::vector<std::shared_ptr<const AxSimpleSecuType>> secuTypeList_;
};

using AxSecuMarketList = std::vector<std::shared_ptr<const AxSimpleSecuMarketData>>;

// The body of the start-up request: charset, count, market types.
class AxReqSimpleInit final : public AxIQuoteRequest {
public:
    void addMarketType(std::int16_t t) { marketTypes_.push_back(t); }
    void setCharset(std::int16_t c) { charset_ = c; }
    std::int16_t charset() const { return charset_; }
    const std::vector<std::int16_t>& marketTypes() const { return marketTypes_; }
    int getLength() const override { return 4 + 2 * static_cast<int>(marketTypes_.size()); }
    void writeTo(AxByteData& out) const override;

private:
    std::int16_t charset_ = 0;
    std::vector<std::int16_t> marketTypes_;
};

class AxAnsSimpleSecuInit final : public AxAnswerData {
public:
    explicit AxAnsSimpleSecuInit(AxByteData& stream);
    std::int16_t getSize() const { return size_; }
    const AxSecuMarketList& markets() const { return markets_; }
    const AxSecuMarketList& getData() const { return markets_; }
    // False when the body ended inside a record (the complete ones are kept).
    bool isComplete() const { return complete_; }

private:
    std::int16_t size_ = 0;
    std::int16_t alignment_ = 0;
    bool complete_ = false;
    AxSecuMarketList markets_;
};

class AxQuoteSimpleInitPacket final : public AxQuotePacket {
public:
    // The start-up sequence sends it with these market types (0x3000 added for
    // application type 3), charset 1 and sender id 300.
    static constexpr std::int16_t kStartupMarkets[] = {0x1000, 0x2000, 0x2100, 0x2200, 0x2300, 0x4000,
                                                       0x5000, std::int16_t(0x8000), std::int16_t(0x9000),
                                                       0x7000, 0x6000};
    static constexpr int kStartupSenderId = 300;

    AxQuoteSimpleInitPacket();
    AxQuoteSimpleInitPacket(AxFromStream, const AxByteData& body);

    void addMarketType(std::int16_t t) { req_->addMarketType(t); }
    void setCharset(std::int16_t c) { req_->setCharset(c); }
    const AxSecuMarketList& markets() const { return markets_; }
    const AxSecuMarketList& getSecuMarketList() const { return markets_; }
    int getMarketsSize() const { return static_cast<int>(markets_.size()); }

protected:
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;

private:
    std::shared_ptr<AxReqSimpleInit> req_;
    AxSecuMarketList markets_;
};

class AxHqServerTimePacket final : public AxQuotePacket {
public:
    AxHqServerTimePacket();
    AxHqServerTimePacket(AxFromStream, const AxByteData& body);
    void setCodeType(std::int32_t t) { codeType_ = t; }
    std::int32_t getTimeStamp() const { return timeStamp_; }
    bool unpack(const AxByteData& data) override;

protected:
    void fillAsk() override;

private:
    std::int32_t codeType_ = 0;
    std::int32_t timeStamp_ = 0;
};

// One layer of the layered share-transfer market (columns "marker", "marker_name",
// "code_num", "markets" of the mobile access server's layer query).
struct AxStockTransferLayerModel {
    QString marker;
    QString markerName;
    QString codeNum;
    QString markets;
};

} // namespace ax
