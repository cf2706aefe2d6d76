#include "quote/protocol/records/AxQuoteAutoPush.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace ax {

AxQuoteAutoPush::AxQuoteAutoPush() : AxQuotePacket(kAxQuoteSubSystemNo, AxQuotePushFunction::RealTime) {}

AxQuoteAutoPush::AxQuoteAutoPush(AxFromStream f, const AxByteData& body, bool isExtData)
    : AxQuotePacket(f, body), isExtData_(isExtData)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuotePushFunction::RealTime;
    result_ = unpack(body);
}

bool AxQuoteAutoPush::isRealtimePushType(std::int16_t t)
{
    return t == AxQuotePushBodyType::RealTime || t == AxQuotePushBodyType::RealTimeExt ||
           t == AxQuotePushBodyType::RealTime64 || t == AxQuotePushBodyType::RealTimeAlt;
}

namespace {

template <typename Record>
bool readRecords(AxByteData& s, int count, std::vector<Record>& out)
{
    out.reserve(std::min(count, s.getUReadCount() / Record::getLength()));
    for (int i = 0; i < count; ++i) {
        auto r = Record::initWithStream(s);
        if (!r)
            return false;
        out.push_back(std::move(*r));
    }
    return true;
}

} // namespace

bool AxQuoteAutoPush::unpack(const AxByteData& data)
{
    datalist_.clear();
    breakers_.clear();
    bids_.clear();
    answerBody_.reset();
    type_ = 0;
    size_ = 0;
    const std::span<const std::uint8_t> bytes(data.data(), static_cast<std::size_t>(std::max(data.getDatalen(), 0)));
    constexpr std::size_t kHead = 6; // type, 2 skipped bytes, count
    if (bytes.size() >= 2) // a head cut short still tells its type
        std::memcpy(&type_, bytes.data(), 2);
    if (bytes.size() < kHead)
        return false;
    std::memcpy(&size_, bytes.data() + 4, 2);
    bool complete;
    int read;
    if (isRealtimePushType(type_)) {
        // Read in place: the items are values in their block, no copy of the body.
        complete = datalist_.read(bytes.subspan(kHead), size_, isExtData_);
        read = static_cast<int>(datalist_.size());
    } else {
        answerBody_ = std::make_unique<AxByteData>(AxByteData::initWith(data.data(), data.getDatalen()));
        AxByteData& s = *answerBody_;
        s.seek();
        s.MoveOffset(static_cast<int>(kHead));
        if (type_ == AxQuotePushBodyType::HkBreaker) {
            complete = readRecords(s, size_, breakers_);
            read = static_cast<int>(breakers_.size());
        } else if (type_ == AxQuotePushBodyType::HkBid) {
            complete = readRecords(s, size_, bids_);
            read = static_cast<int>(bids_.size());
        } else {
            return false;
        }
    }
    if (!complete)
        size_ = static_cast<std::uint16_t>(read);
    return complete;
}

AxQuoteNoticeAutoPush::AxQuoteNoticeAutoPush(AxByteData& stream) : AxAnswerData(stream)
{
    if (error_ || !stream.readValue(type_) || !stream.readValue(size_))
        return;
    valid_ = true;
    if (type_ != 0)
        return;
    int n = std::min<int>(size_, stream.getUReadCount());
    data_ = QString::fromUtf8(reinterpret_cast<const char*>(stream.getOffset()), n);
    stream.MoveOffset(n);
}

} // namespace ax
