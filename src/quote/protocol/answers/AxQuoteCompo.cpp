#include "quote/protocol/answers/AxQuoteCompo.h"

namespace ax {

int AxReqComponentData::getLength() const
{
    int n = 2;
    for (const QByteArray& p : parts_)
        n += 2 + static_cast<int>(p.size());
    return n;
}

void AxReqComponentData::writeTo(AxByteData& out) const
{
    out.writeValue(getSize());
    for (const QByteArray& p : parts_)
        out.writeValue(static_cast<std::uint16_t>(p.size()));
    for (const QByteArray& p : parts_)
        out.write(p.constData(), static_cast<int>(p.size()));
}

AxAnsComponentData::AxAnsComponentData(AxByteData& s) : AxAnswerData(s)
{
    if (error_ || !s.readValue(size_))
        return;
    if (size_ == 0) {
        complete_ = true;
        return;
    }
    if (s.getUReadCount() < 2 * static_cast<int>(size_))
        return; // the length list itself is cut short
    arrLength_.reserve(size_);
    for (int i = 0; i < size_; ++i) {
        std::uint16_t n = 0;
        s.readValue(n);
        arrLength_.push_back(n);
    }
    for (std::uint16_t n : arrLength_) {
        if (s.getUReadCount() < n)
            return;
        AxByteData part = AxByteData::initWith(s.getOffset(), n);
        part.seek();
        s.MoveOffset(n);
        arrPacket_.push_back(std::move(part));
    }
    complete_ = true;
}

AxQuoteCompoPacket::AxQuoteCompoPacket()
    : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::Compound, AxQuoteReqType::Compound)
{
}

AxQuoteCompoPacket::AxQuoteCompoPacket(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::Compound;
    unpack(body);
}

void AxQuoteCompoPacket::addReqestPacket(std::unique_ptr<AxQuotePacket> packet)
{
    if (packet)
        requestlist_.push_back(std::move(packet));
}

void AxQuoteCompoPacket::fillAsk()
{
    std::vector<QByteArray> parts;
    parts.reserve(requestlist_.size());
    for (const auto& p : requestlist_) {
        std::unique_ptr<AxByteData> bytes = p->pack();
        if (!bytes || bytes->getDatalen() > 0xFFFF)
            continue;
        parts.emplace_back(reinterpret_cast<const char*>(bytes->data()), bytes->getDatalen());
    }
    addReqData(std::make_shared<AxReqComponentData>(std::move(parts)));
}

std::unique_ptr<AxAnswerData> AxQuoteCompoPacket::decodeAnswer(AxByteData& body)
{
    return std::make_unique<AxAnsComponentData>(body);
}

const AxAnsComponentData* AxQuoteCompoPacket::getAnsComponentData() const
{
    return dynamic_cast<const AxAnsComponentData*>(responseData_.get());
}

const std::vector<AxByteData>* AxQuoteCompoPacket::getCompDatas() const
{
    auto* a = getAnsComponentData();
    return a ? &a->getAnsPackets() : nullptr;
}

int AxQuoteCompoPacket::getSize() const
{
    if (auto* a = getAnsComponentData())
        return a->getSize();
    return static_cast<int>(requestlist_.size());
}

} // namespace ax
