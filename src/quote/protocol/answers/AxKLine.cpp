#include "quote/protocol/answers/AxKLine.h"

#include "platform/NumberText.h"

namespace ax {

namespace {

// A range text "begin-end" with two non-negative decimal bounds.
bool isRangeText(const QString& r)
{
    const QStringList parts = r.split(QLatin1Char('-'));
    if (parts.size() != 2)
        return false;
    for (const QString& p : parts) {
        if (p.isEmpty())
            return false;
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
    }
    return true;
}

} // namespace

bool axIsDayTypePeriod(std::uint16_t period)
{
    return period == AxKLinePeriod::Day || period == AxKLinePeriod::Week || period == AxKLinePeriod::Month;
}

std::int64_t axMinuteDateToYmd(std::uint64_t d)
{
    if (d <= 100000000u)
        return static_cast<std::int64_t>(d);
    return static_cast<std::int64_t>((d / 100000000u) * 10000u + (d % 100000000u) / 10000u + 19900000u);
}

void AxReqDayData::writeTo(AxByteData& out) const
{
    out.writeValue(periodNum_);
    out.writeValue(size_);
    out.writeValue(static_cast<std::uint32_t>(static_cast<std::uint64_t>(beginPosition_) & 0xFFFFFFFFu));
    out.writeValue(day_);
    out.writeValue(period_);
    std::uint8_t code[AxCodeInfo::kLength] = {};
    if (codeInfo_)
        codeInfo_->writeBytes(code);
    out.write(code, AxCodeInfo::kLength);
}

AxAnsDayData::AxAnsDayData(AxByteData& stream, int offset) : AxAnswerData(stream, offset)
{
    if (error_ || !stream.readValue(size_))
        return;
    complete_ = axReadRecordList(stream, size_, kMaxBars, data_);
}

AxQuoteKLine::AxQuoteKLine() : AxQuoteKLine(AxQuoteReqType::KLine) {}

AxQuoteKLine::AxQuoteKLine(int type) : AxQuotePacket(kAxQuoteSubSystemNo, type, type) {}

AxQuoteKLine::AxQuoteKLine(AxFromStream f, const AxByteData& body) : AxQuoteKLine(f, body, AxQuoteReqType::KLine) {}

AxQuoteKLine::AxQuoteKLine(AxFromStream f, const AxByteData& body, int type) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = type;
    unpack(body);
}

void AxQuoteKLine::fillAsk()
{
    addReqData(std::make_shared<AxReqDayData>(item_));
}

std::unique_ptr<AxAnswerData> AxQuoteKLine::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsDayData>(body);
}

const AxAnsDayData* AxQuoteKLine::getAnsDayObject() const
{
    return dynamic_cast<const AxAnsDayData*>(responseData_.get());
}

const std::vector<AxStockCompdayDataex>& AxQuoteKLine::getAnsDayData() const
{
    static const std::vector<AxStockCompdayDataex> none;
    const AxAnsDayData* a = getAnsDayObject();
    return a ? a->getData() : none;
}

std::int32_t AxQuoteKLine::getAnsSize() const
{
    const AxAnsDayData* a = getAnsDayObject();
    return a ? a->getSize() : 0;
}

AxQuoteKLineRange::AxQuoteKLineRange() : AxQuoteKLine(AxQuoteReqType::KLineRange) {}

AxQuoteKLineRange::AxQuoteKLineRange(AxFromStream f, const AxByteData& body)
    : AxQuoteKLine(f, body, AxQuoteReqType::KLineRange)
{
}

bool AxQuoteKLineRange::addRangeWithBegin(std::int64_t begin, std::int64_t end)
{
    if (begin < 0 || end < 0 || begin > 0x7FFFFFFF || end > 0x7FFFFFFF)
        return false;
    requestData_.addRequestRange(axp::fixedText(static_cast<double>(begin), 0) + QLatin1Char('-') +
                                 axp::fixedText(static_cast<double>(end), 0));
    return true;
}

void AxQuoteKLineRange::setRanges(const QStringList& ranges)
{
    QStringList kept;
    for (const QString& r : ranges)
        if (isRangeText(r))
            kept << r;
    requestData_.setRequestRanges(kept);
}

} // namespace ax
