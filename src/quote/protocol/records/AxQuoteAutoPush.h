#pragma once
// Parsers of pushed quote bodies: realtime items and Hong Kong auction records
// (functions 101 and 201) and notices (function 202). Capital flow is AxCapitalFlow.h.
//
// A push delivers only complete records. A body that ends before the announced count
// keeps the records read so far, reports failure and corrects getSize() to their
// number, so that listeners can tell a short frame from a full one.
#include "quote/protocol/records/AxHkAuction.h"
#include "quote/protocol/records/AxRealtimeBlock.h"

#include <QString>

namespace ax {

class AxQuoteAutoPush final : public AxQuotePacket {
public:
    AxQuoteAutoPush();
    // Decodes the body (see unpack()); the result is kept in unpackResult().
    AxQuoteAutoPush(AxFromStream, const AxByteData& body, bool isExtData = false);

    // Push type (2 bytes), 2 skipped bytes, record count (2 bytes), records. True when
    // every announced record was read (or none was announced); false for an unknown
    // push type or a short body.
    bool unpack(const AxByteData& data) override;
    bool unpackResult() const { return result_; }

    // Realtime items of push types 101, 107, 201 and 588, decoded into one block (a
    // realtime push keeps no copy of its body: getAnsData() is null for it).
    const AxRealtimeBlock& getAutoPushData() const { return datalist_; }
    AxRealtimeBlock takeAutoPushData() { return std::move(datalist_); }
    const std::vector<AxHkBreakerData>& getHkBreakerData() const { return breakers_; }
    const std::vector<AxHkBidData>& getHkBidData() const { return bids_; }
    std::int16_t getType() const { return type_; }
    std::uint16_t getSize() const { return size_; }
    bool isExtData() const { return isExtData_; }
    void setIsExtData(bool v) { isExtData_ = v; }

    static bool isRealtimePushType(std::int16_t type);

private:
    std::int16_t type_ = 0;
    std::uint16_t size_ = 0;
    bool isExtData_ = false;
    bool result_ = false;
    AxRealtimeBlock datalist_;
    std::vector<AxHkBreakerData> breakers_;
    std::vector<AxHkBidData> bids_;
};

// Notice push: data head, notice type (1 byte), text length (2 bytes), then for type 0
// the UTF-8 text (the bytes present when the body is shorter than announced).
class AxQuoteNoticeAutoPush final : public AxAnswerData {
public:
    explicit AxQuoteNoticeAutoPush(AxByteData& stream);
    std::uint8_t getType() const { return type_; }
    std::uint16_t getSize() const { return size_; }
    const QString& getData() const { return data_; }
    // False when the type and length are not there.
    bool isValid() const { return valid_; }

private:
    std::uint8_t type_ = 0;
    std::uint16_t size_ = 0;
    QString data_;
    bool valid_ = false;
};

} // namespace ax
