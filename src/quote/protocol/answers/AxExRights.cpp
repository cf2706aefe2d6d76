#include "quote/protocol/answers/AxExRights.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>

namespace ax {

namespace {
constexpr int kBlockHead = 12; // code info, event count, reserved
constexpr int kExchangeUtcOffset = 8 * 3600;
} // namespace

int AxXRItem::dateYmd() const
{
    const QDate d = QDateTime::fromSecsSinceEpoch(nTime(), QTimeZone(kExchangeUtcOffset)).date();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

template <typename Item>
std::optional<AxAnsXRBlock<Item>> AxAnsXRBlock<Item>::resolveDataStream(AxByteData& stream)
{
    AxRecordValues head(axXRBlockHeadLayout());
    const auto bytes = stream.unreadBytes();
    auto code = AxCodeInfo::fromBytes(bytes);
    if (!code || !axXRBlockHeadLayout().decode(bytes, head))
        return std::nullopt;
    const auto n = static_cast<std::uint16_t>(head.get(AxSlot::XrCount));
    if (bytes.size() < static_cast<std::size_t>(kBlockHead) + static_cast<std::size_t>(n) * Item::getLength())
        return std::nullopt;
    AxAnsXRBlock b;
    b.codeInfo_ = std::move(*code);
    b.nSize_ = n;
    b.nReserved_ = static_cast<std::uint16_t>(head.get(AxSlot::XrReserved));
    stream.MoveOffset(kBlockHead);
    axReadRecordList(stream, n, 0xFFFF, b.xrItems_);
    return b;
}

template <typename Item, bool HasVersion>
AxAnsSimpleFileOf<Item, HasVersion>::AxAnsSimpleFileOf(AxByteData& stream) : AxAnswerData(stream)
{
    if (error_ || !stream.readValue(nSize_) || nSize_ > kMaxSecurities)
        return;
    if (HasVersion && !stream.readValue(cVersion_))
        return;
    if (!stream.readValue(nElementSize_))
        return;
    std::vector<Block> blocks;
    blocks.reserve(std::min<std::size_t>(nSize_, static_cast<std::size_t>(stream.getUReadCount() / kBlockHead)));
    complete_ = true;
    for (int i = 0; i < nSize_; ++i) {
        auto b = Block::resolveDataStream(stream);
        if (!b) {
            complete_ = false;
            break;
        }
        blocks.push_back(std::move(*b));
    }
    ansXRs_ = std::move(blocks);
}

void AxXRCodesItem::writeTo(AxByteData& out) const
{
    for (const AxCodeInfo& c : codes_)
        c.writeTo(out);
}

template class AxAnsXRBlock<AxXRItem>;
template class AxAnsXRBlock<AxXRItemHK>;
template class AxAnsSimpleFileOf<AxXRItem, true>;
template class AxAnsSimpleFileOf<AxXRItemHK, false>;

} // namespace ax
