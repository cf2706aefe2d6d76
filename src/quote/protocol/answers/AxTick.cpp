#include "quote/protocol/answers/AxTick.h"

#include "quote/protocol/records/AxRealtime.h"
#include "quote/protocol/records/AxRealtimeBlock.h"

#include <algorithm>

namespace ax {

namespace {

void writeCode(AxByteData& out, const std::optional<AxCodeInfo>& c)
{
    std::uint8_t code[AxCodeInfo::kLength] = {};
    if (c)
        c->writeBytes(code);
    out.write(code, AxCodeInfo::kLength);
}

// Ticks above what a 16-bit count can announce never come from one answer.
constexpr std::int64_t kU16Ceiling = 0xFFFF;

} // namespace

void AxStockTickData::SetBuyOrSellUsePreTickdata(const AxStockTickData* p, AxStockTickData& c)
{
    if (!p) {
        c.setBuyOrSell(kAxTickSell);
        return;
    }
    const AxStockTickData* r = p;
    if (p->getBuyPrice() < c.getPrice() && c.getPrice() < p->getSellPrice())
        r = &c;
    const bool outer = r->getSellPrice() != 0 && c.getPrice() >= r->getSellPrice();
    c.setBuyOrSell(outer ? kAxTickBuy : kAxTickSell);
}

void AxStockTickData::setVolumeUsePreTickdata(const AxStockTickData* p, AxStockTickData& c)
{
    if (p)
        c.setVolume(c.getVolume2() - p->getVolume2());
}

template <typename Item>
AxStockTickData AxStockTickData::fromItem(const Item& q, const AxStockTickData* pre)
{
    AxStockTickData t;
    const AxStockOtherData& o = q.getOtherData();
    t.set(AxSlot::TkTime, o.getTime());
    t.set(AxSlot::TkSecond, o.getSecond() & 0xFF);
    if (const auto r = q.getData()) {
        t.set(AxSlot::TkVolume2, r->getTotal());
        t.set(AxSlot::NewPrice, r->getNewPrice());
        t.set(AxSlot::BuyPrice1, r->getBuyPrice1());
        t.set(AxSlot::SellPrice1, r->getSellPrice1());
        t.set(AxSlot::OpenInterest, r->getOpenInterest());
    }
    t.setVolume(t.getVolume2() - (pre ? pre->getVolume2() : 0));
    SetBuyOrSellUsePreTickdata(pre, t);
    return t;
}

AxStockTickData AxStockTickData::initWithRealtimeData(const AxRealtimeData& q, const AxStockTickData* pre)
{
    return fromItem(q, pre);
}

AxStockTickData AxStockTickData::initWithRealtimeData(const AxRealtimeItemRef& q, const AxStockTickData* pre)
{
    return fromItem(q, pre);
}

void AxReqLimitTickData::writeTo(AxByteData& out) const
{
    writeCode(out, codeInfo_);
    out.writeValue(count_);
    out.writeValue(alignment_);
}

void AxReqMinuteTickData::writeTo(AxByteData& out) const
{
    writeCode(out, codeInfo_);
    out.writeValue(nMin_);
    out.writeValue(nOffset_);
    out.writeValue(nCount_);
    out.writeValue(nReserved_);
}

void AxReqPageTickData::writeTo(AxByteData& out) const
{
    out.writeValue(beginTime_);
    out.writeValue(endTime_);
    out.writeValue(begin_);
    out.writeValue(static_cast<std::int16_t>(size_ > 0 ? size_ + 1 : size_));
    writeCode(out, codeInfo_);
}

AxAnsTickData::AxAnsTickData(AxByteData& stream) : AxAnswerData(stream)
{
    if (error_)
        return;
    hasList_ = true;
    if (!stream.readValue(size_))
        return;
    if (size_ == 0) {
        complete_ = true;
        return;
    }
    std::uint16_t reserved = 0;
    if (!stream.readValue(reserved))
        return;
    complete_ = axReadRecordList(stream, size_, kU16Ceiling, stockticklist_);
    for (std::size_t k = 0; k < stockticklist_.size(); ++k) {
        AxStockTickData& c = stockticklist_[k];
        if (k == 0) {
            c.setVolume(c.getVolume2());
            continue;
        }
        const AxStockTickData& p = stockticklist_[k - 1];
        AxStockTickData::SetBuyOrSellUsePreTickdata(&p, c);
        AxStockTickData::setVolumeUsePreTickdata(&p, c);
    }
}

AxAnsMinutePageTickData::AxAnsMinutePageTickData(AxByteData& stream) : AxAnswerData(stream)
{
    std::uint32_t total = 0, size = 0;
    if (error_ || !stream.readValue(total) || !stream.readValue(size))
        return;
    totalSize_ = total;
    size_ = size;
    if (size == 0 || size > kMaxTicks) {
        complete_ = size == 0;
        return;
    }
    complete_ = axReadRecordList(stream, size, kMaxTicks, tickList_);
    for (AxStockTickData& t : tickList_)
        t.setVolume(t.getVolume2());
    // Newest first: the tick after k in the list is k's predecessor in time. The last
    // two of the answer keep the direction sent.
    const std::int64_t last = std::min<std::int64_t>(static_cast<std::int64_t>(tickList_.size()) - 1,
                                                     static_cast<std::int64_t>(size) - 2);
    for (std::int64_t k = 1; k <= last; ++k)
        AxStockTickData::SetBuyOrSellUsePreTickdata(&tickList_[static_cast<std::size_t>(k)],
                                                    tickList_[static_cast<std::size_t>(k - 1)]);
}

AxAnsPageTickData::AxAnsPageTickData(AxByteData& stream, int asked) : AxAnsTickData(stream, 0)
{
    if (error_)
        return;
    hasList_ = true;
    if (!stream.readValue(size_) || !stream.readValue(totalSize_))
        return;
    AxTickList read;
    complete_ = axReadRecordList(stream, size_, kU16Ceiling, read);
    const std::size_t n = read.size();
    for (std::size_t k = 1; k < n; ++k) {
        AxStockTickData::SetBuyOrSellUsePreTickdata(&read[k], read[k - 1]);
        AxStockTickData::setVolumeUsePreTickdata(&read[k], read[k - 1]);
    }
    if (n >= 2) {
        // Every tick but the last had its predecessor in the answer. The last one, asked
        // in addition, is the day's first trade only when the day is shorter than asked.
        stockticklist_.assign(read.begin(), read.end() - 1);
        AxStockTickData lastTick = read.back();
        lastTick.setVolume(lastTick.getVolume2());
        const bool isLastOfAnswer = complete_;
        if (isLastOfAnswer && lastTick.getTime() == 0 && (asked <= 0 || totalSize_ < asked))
            stockticklist_.push_back(lastTick);
    }
    std::reverse(stockticklist_.begin(), stockticklist_.end());
}

// --- packets ----------------------------------------------------------------------

namespace {

template <typename A>
const A* answerOf(const std::unique_ptr<AxAnswerData>& a)
{
    return dynamic_cast<const A*>(a.get());
}

const AxTickList& noTicks()
{
    static const AxTickList none;
    return none;
}

} // namespace

AxQuoteLimitTick::AxQuoteLimitTick() : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::LimitTick, AxQuoteReqType::LimitTick) {}

AxQuoteLimitTick::AxQuoteLimitTick(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::LimitTick;
    unpack(body);
}

void AxQuoteLimitTick::fillAsk() { addReqData(std::make_shared<AxReqLimitTickData>(item_)); }

std::unique_ptr<AxAnswerData> AxQuoteLimitTick::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsTickData>(body);
}

const AxTickList& AxQuoteLimitTick::getAnsTickData() const
{
    const auto* a = answerOf<AxAnsTickData>(responseData_);
    return a ? a->getData() : noTicks();
}

int AxQuoteLimitTick::getSize() const
{
    const auto* a = answerOf<AxAnsTickData>(responseData_);
    return a ? a->getSize() : 0;
}

AxQuoteMinutePageTick::AxQuoteMinutePageTick()
    : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::MinutePageTick, AxQuoteReqType::MinutePageTick)
{
}

AxQuoteMinutePageTick::AxQuoteMinutePageTick(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::MinutePageTick;
    unpack(body);
}

void AxQuoteMinutePageTick::fillAsk() { addReqData(std::make_shared<AxReqMinuteTickData>(item_)); }

std::unique_ptr<AxAnswerData> AxQuoteMinutePageTick::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsMinutePageTickData>(body);
}

const AxTickList& AxQuoteMinutePageTick::getAnsTickData() const
{
    const auto* a = answerOf<AxAnsMinutePageTickData>(responseData_);
    return a ? a->tickList() : noTicks();
}

int AxQuoteMinutePageTick::getSize() const
{
    const auto* a = answerOf<AxAnsMinutePageTickData>(responseData_);
    return a ? static_cast<int>(a->getSize() & 0xFFFF) : 0;
}

AxQuoteTick::AxQuoteTick() : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::Tick, AxQuoteReqType::Tick) {}

AxQuoteTick::AxQuoteTick(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::Tick;
    unpack(body);
}

void AxQuoteTick::fillAsk()
{
    if (code_)
        addReqData(*code_);
}

std::unique_ptr<AxAnswerData> AxQuoteTick::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsTickData>(body);
}

const AxTickList& AxQuoteTick::getAnsTickData() const
{
    const auto* a = answerOf<AxAnsTickData>(responseData_);
    return a ? a->getData() : noTicks();
}

int AxQuoteTick::getSize() const
{
    const auto* a = answerOf<AxAnsTickData>(responseData_);
    return a ? a->getSize() : 0;
}

AxQuotePageTick::AxQuotePageTick() : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::PageTick, AxQuoteReqType::PageTick) {}

AxQuotePageTick::AxQuotePageTick(AxFromStream f, const AxByteData& body, int asked) : AxQuotePacket(f, body), asked_(asked)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::PageTick;
    unpack(body);
}

int AxQuotePageTick::askedCount() const
{
    return item_.getSize() + (item_.getBegin() > 0 ? item_.getBegin() : 0);
}

void AxQuotePageTick::fillAsk() { addReqData(std::make_shared<AxReqPageTickData>(item_)); }

std::unique_ptr<AxAnswerData> AxQuotePageTick::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsPageTickData>(body, asked_);
}

const AxTickList& AxQuotePageTick::getAnsTickData() const
{
    const auto* a = answerOf<AxAnsTickData>(responseData_);
    return a ? a->getData() : noTicks();
}

int AxQuotePageTick::getSize() const
{
    const auto* a = answerOf<AxAnsTickData>(responseData_);
    return a ? a->getSize() : 0;
}

} // namespace ax
