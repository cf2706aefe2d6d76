#pragma once
// Hong Kong volatility-control (0x0812) and closing-auction (0x0814) records, which
// also arrive in realtime push frames (push types 203 and 204), and their packets.
#include "quote/protocol/frame/AxQuotePacket.h"
#include "quote/protocol/records/AxRecordLayouts.h"

#include <optional>
#include <vector>

namespace ax {

// A record made of a code info at offset 0 and the fields of its layout.
template <const AxRecordLayout& (*Layout)()>
class AxCodedRecord {
public:
    AxCodedRecord() : values_(Layout()) {}
    explicit AxCodedRecord(AxCodeInfo code) : codeInfo_(std::move(code)), values_(Layout()) {}
    static int getLength() { return Layout().length(); }

    // Reads one whole record at the read position; nothing (read position unmoved)
    // when the record does not fit.
    static std::optional<AxCodedRecord> initWithStream(AxByteData& stream)
    {
        AxCodedRecord r;
        auto code = AxCodeInfo::fromBytes(stream.unreadBytes());
        if (!code || !Layout().read(stream, r.values_))
            return std::nullopt;
        r.codeInfo_ = std::move(*code);
        return r;
    }
    // Writes the record (peer side and tests).
    void appendTo(AxByteData& out) const
    {
        std::uint8_t buf[64];
        Layout().encode(values_, buf);
        codeInfo_.writeBytes(buf);
        out.write(buf, Layout().length());
    }

    const AxCodeInfo& codeInfo() const { return codeInfo_; }
    const AxRecordValues& values() const { return values_; }
    AxRecordValues& values() { return values_; }

protected:
    AxCodeInfo codeInfo_;
    AxRecordValues values_;
};

class AxHkBreakerData final : public AxCodedRecord<axHkBreakerLayout> {
public:
    using AxCodedRecord::AxCodedRecord;
    AxHkBreakerData(const AxCodedRecord& r) : AxCodedRecord(r) {}
    static std::optional<AxHkBreakerData> initWithStream(AxByteData& s)
    {
        auto r = AxCodedRecord::initWithStream(s);
        return r ? std::optional<AxHkBreakerData>(AxHkBreakerData(*r)) : std::nullopt;
    }
    std::uint64_t vcm_ref_price() const { return static_cast<std::uint64_t>(values_.get(AxSlot::VcmRefPrice)); }
    std::uint8_t nReserved() const { return static_cast<std::uint8_t>(values_.get(AxSlot::VcmReserved)); }
    std::uint64_t vcm_lower_price() const { return static_cast<std::uint64_t>(values_.get(AxSlot::VcmLowerPrice)); }
    std::uint64_t vcm_upper_price() const { return static_cast<std::uint64_t>(values_.get(AxSlot::VcmUpperPrice)); }
    std::int64_t vcm_start_time() const { return values_.get(AxSlot::VcmStartTime); }
    std::int64_t vcm_end_time() const { return values_.get(AxSlot::VcmEndTime); }
    std::uint64_t time_stamp() const { return static_cast<std::uint64_t>(values_.get(AxSlot::VcmTimeStamp)); }
};

class AxHkBidData final : public AxCodedRecord<axHkBidLayout> {
public:
    using AxCodedRecord::AxCodedRecord;
    AxHkBidData(const AxCodedRecord& r) : AxCodedRecord(r) {}
    static std::optional<AxHkBidData> initWithStream(AxByteData& s)
    {
        auto r = AxCodedRecord::initWithStream(s);
        return r ? std::optional<AxHkBidData>(AxHkBidData(*r)) : std::nullopt;
    }
    std::uint8_t nReserved() const { return static_cast<std::uint8_t>(values_.get(AxSlot::CasReserved)); }
    std::uint64_t iep() const { return static_cast<std::uint64_t>(values_.get(AxSlot::CasIep)); }
    std::uint64_t iev() const { return static_cast<std::uint64_t>(values_.get(AxSlot::CasIev)); }
    std::uint64_t cas_ref_price() const { return static_cast<std::uint64_t>(values_.get(AxSlot::CasRefPrice)); }
    std::uint64_t cas_lower_price() const { return static_cast<std::uint64_t>(values_.get(AxSlot::CasLowerPrice)); }
    std::uint64_t cas_upper_price() const { return static_cast<std::uint64_t>(values_.get(AxSlot::CasUpperPrice)); }
    std::uint64_t ordery_quantity() const { return static_cast<std::uint64_t>(values_.get(AxSlot::CasOrderQuantity)); }
    std::uint64_t time_stamp() const { return static_cast<std::uint64_t>(values_.get(AxSlot::CasTimeStamp)); }
    std::uint8_t ordery_direction() const { return static_cast<std::uint8_t>(values_.get(AxSlot::CasDirection)); }
};

// Request of the records of a list of codes; answer: head, count, reserved, records.
template <typename Record, std::uint16_t Type>
class AxHkRecordPacket final : public AxQuotePacket {
public:
    AxHkRecordPacket() : AxQuotePacket(kAxQuoteSubSystemNo, Type, Type) {}
    AxHkRecordPacket(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
    {
        subSystemNo_ = kAxQuoteSubSystemNo;
        fundId_ = Type;
        unpack(body);
    }

    void addReqCodeInfo(const AxCodeInfo& c) { reqCodeList_.push_back(c); }
    const std::vector<Record>& getDatas() const { return dataList_; }
    const Record* getDataWithCodeInfo(const AxCodeInfo& c) const
    {
        for (const Record& r : dataList_)
            if (r.codeInfo() == c)
                return &r;
        return nullptr;
    }
    const Record* getDataWithCode(const QString& code) const
    {
        for (const Record& r : dataList_)
            if (r.codeInfo().getCode() == code)
                return &r;
        return nullptr;
    }
    std::uint16_t getSize() const { return size_; }
    std::uint16_t getReserved() const { return reserved_; }

protected:
    void fillAsk() override
    {
        for (const AxCodeInfo& c : reqCodeList_)
            addReqData(c);
    }
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override
    {
        auto a = std::make_unique<AxAnswerData>(body);
        dataList_.clear();
        size_ = reserved_ = 0;
        if (a->getError() || !body.readValue(size_) || !body.readValue(reserved_))
            return a;
        for (int i = 0; i < size_; ++i) {
            auto r = Record::initWithStream(body);
            if (!r)
                break;
            dataList_.push_back(std::move(*r));
        }
        return a;
    }

private:
    std::vector<AxCodeInfo> reqCodeList_;
    std::vector<Record> dataList_;
    std::uint16_t size_ = 0;
    std::uint16_t reserved_ = 0;
};

using AxHkBreakerPacket = AxHkRecordPacket<AxHkBreakerData, AxQuoteReqType::HkBreaker>;
using AxHkBidDataPacket = AxHkRecordPacket<AxHkBidData, AxQuoteReqType::HkBid>;

} // namespace ax
