#include "quote/protocol/frame/AxAskData.h"

namespace ax {

void AxAskData::addRequestData(Item item)
{
    if (!item)
        return;
    requestDataList_.push_back(std::move(item));
    if (!manual_)
        ++size_;
}

void AxAskData::setRequestData(std::vector<Item> items)
{
    requestDataList_.clear();
    for (auto& i : items)
        if (i)
            requestDataList_.push_back(std::move(i));
    if (!manual_)
        size_ = static_cast<std::uint16_t>(requestDataList_.size());
}

void AxAskData::addRequestField(int fieldId)
{
    requestFieldList_.push_back(fieldId);
    ++reserved_;
}

void AxAskData::addRequestRange(const QString& range)
{
    requestRangeList_.push_back(range);
}

void AxAskData::calculateSize()
{
    manual_ = true;
    int n = getLength() - 20;
    std::uint16_t type = datahead_.getType();
    if (type == AxQuoteReqType::ByteCounted)
        size_ = static_cast<std::uint16_t>(n);
    else if (type == AxQuoteReqType::Field || type == AxQuoteReqType::Field64)
        return;
    else
        size_ = static_cast<std::uint16_t>((n + 7) / 8);
}

int AxAskData::getLength() const
{
    int n = 20;
    for (const auto& i : requestDataList_)
        n += i->getLength();
    n += static_cast<int>(requestFieldList_.size());
    if (!requestRangeList_.isEmpty())
        n += 4 + 8 * static_cast<int>(requestRangeList_.size());
    return n;
}

void AxAskData::writeTo(AxByteData& out) const
{
    check();
    datahead_.writeTo(out);
    if (requestDataList_.empty() || !requestDataList_.front()->isCompoundItem()) {
        out.writeValue(size_);
        out.writeValue(reserved_);
    }
    for (const auto& i : requestDataList_)
        i->writeTo(out);
    for (int f : requestFieldList_)
        out.writeValue(static_cast<std::uint8_t>(f & 0xFF));
    if (!requestRangeList_.isEmpty()) {
        out.writeValue(static_cast<std::uint32_t>(requestRangeList_.size()));
        for (const QString& r : requestRangeList_) {
            const QStringList parts = r.split(QLatin1Char('-'));
            out.writeValue(static_cast<std::int32_t>(parts.value(0).toInt()));
            out.writeValue(static_cast<std::int32_t>(parts.size() > 1 ? parts[1].toInt() : 0));
        }
    }
}

} // namespace ax
