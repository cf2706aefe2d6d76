#include "quote/protocol/answers/AxAuctionDDXInvest.h"

#include "platform/NumberText.h"

namespace ax {

QString AxDynAuctionTick::timeText() const
{
    return axp::fixedText(static_cast<double>(lTime()), 0).rightJustified(6, QLatin1Char('0'));
}

AxAnsDynAuctionTick::AxAnsDynAuctionTick(AxByteData& stream) : AxAnswerData(stream)
{
    std::uint16_t reserved = 0;
    if (error_ || !stream.readValue(size_) || size_ > kMaxRecords)
        return;
    std::vector<AxDynAuctionTick> list;
    complete_ = (size_ == 0 || stream.readValue(reserved)) && axReadRecordList(stream, size_, kMaxRecords, list);
    dataArr_ = std::move(list);
}

void AxDynAuctionTickItem::writeTo(AxByteData& out) const
{
    if (codeInfo)
        codeInfo->writeTo(out);
    out.writeValue(offset);
    out.writeValue(count);
}

AxQuoteDynAuctionTick::AxQuoteDynAuctionTick()
    : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::DynAuctionTick, AxQuoteReqType::DynAuctionTick)
{
}

AxQuoteDynAuctionTick::AxQuoteDynAuctionTick(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::DynAuctionTick;
    unpack(body);
}

void AxQuoteDynAuctionTick::setCodeInfo(const AxCodeInfo& code)
{
    setReqInfo(code);
    item_.codeInfo = code;
}

void AxQuoteDynAuctionTick::fillAsk() { addReqData(std::make_shared<AxDynAuctionTickItem>(item_)); }

std::unique_ptr<AxAnswerData> AxQuoteDynAuctionTick::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsDynAuctionTick>(body);
}

void AxAskDynAuctionTick::writeTo(AxByteData& out) const
{
    out.writeValue(offset_);
    out.writeValue(count_);
    out.writeValue(static_cast<std::int16_t>(codes_.size()));
    for (const AxCodeInfo& c : codes_)
        c.writeTo(out);
    out.writeValue(static_cast<std::int16_t>(fields_.size()));
    for (int id : fields_)
        out.writeValue(static_cast<std::uint8_t>(id & 0xFF));
}

int AxAskDynAuctionTick::getLength() const
{
    return 8 + AxCodeInfo::kLength * static_cast<int>(codes_.size()) + static_cast<int>(fields_.size());
}

std::optional<AxDDXData> AxDDXData::read(AxByteData& stream)
{
    AxDDXData d;
    auto code = AxCodeInfo::fromBytes(stream.unreadBytes());
    if (!code || !axDDXLayout().read(stream, d.values_))
        return std::nullopt;
    d.codeInfo_ = std::move(*code);
    return d;
}

AxAnsDDXData::AxAnsDDXData(AxByteData& stream) : AxAnswerData(stream)
{
    if (error_ || !stream.readValue(size_) || !stream.readValue(reserved_))
        return;
    ddxData_ = AxDDXData::read(stream);
}

void AxAskDDXData::writeTo(AxByteData& out) const
{
    std::uint8_t code[AxCodeInfo::kLength] = {};
    if (codeInfo)
        codeInfo->writeBytes(code);
    out.write(code, AxCodeInfo::kLength);
}

AxQuoteDDXData::AxQuoteDDXData() : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::DDX) {}

AxQuoteDDXData::AxQuoteDDXData(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::DDX;
    unpack(body);
}

const AxDDXData* AxQuoteDDXData::getResultDDXData() const
{
    const auto* a = dynamic_cast<const AxAnsDDXData*>(responseData_.get());
    return a && a->ddxData() ? &*a->ddxData() : nullptr;
}

void AxQuoteDDXData::fillAsk() { addReqData(std::make_shared<AxAskDDXData>(item_)); }

std::unique_ptr<AxAnswerData> AxQuoteDDXData::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsDDXData>(body);
}

AxAnsInvestData::AxAnsInvestData(AxByteData& stream) : AxAnswerData(stream)
{
    std::uint16_t count = 0, reserved = 0;
    if (error_ || !stream.readValue(count) || !stream.readValue(reserved))
        return;
    complete_ = axReadRecordList(stream, count, 0xFFFF, data_);
}

void AxAskInvestData::writeTo(AxByteData& out) const
{
    if (codeInfo)
        codeInfo->writeTo(out);
    out.writeValue(period);
    out.writeValue(begin);
    out.writeValue(count);
    out.writeValue(cycle);
}

AxQuoteInvestData::AxQuoteInvestData() : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::InvestData) {}

AxQuoteInvestData::AxQuoteInvestData(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::InvestData;
    unpack(body);
}

const std::vector<AxInvestDayData>& AxQuoteInvestData::getResultInvestDayData() const
{
    static const std::vector<AxInvestDayData> empty;
    const auto* a = dynamic_cast<const AxAnsInvestData*>(responseData_.get());
    return a ? a->data() : empty;
}

void AxQuoteInvestData::fillAsk() { addReqData(std::make_shared<AxAskInvestData>(item_)); }

std::unique_ptr<AxAnswerData> AxQuoteInvestData::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsInvestData>(body);
}

} // namespace ax
