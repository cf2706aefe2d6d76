#pragma once
// The compound request (0x8FFE): several quote requests in one message, and the answer
// split into one byte buffer per part.
//
// The members are packed first (a member adds its own items, codes included, only
// when it is packed) and each part's length is taken from its packed bytes, so the
// lengths always match what follows. Part lengths are unsigned 16-bit numbers; an
// answer part that runs past the body ends the list.
#include "quote/protocol/frame/AxQuotePacket.h"

#include <QByteArray>
#include <vector>

namespace ax {

class AxReqComponentData final : public AxIQuoteRequest {
public:
    // The packed asks of the members, in order.
    explicit AxReqComponentData(std::vector<QByteArray> parts) : parts_(std::move(parts)) {}
    std::uint16_t getSize() const { return static_cast<std::uint16_t>(parts_.size()); }
    const std::vector<QByteArray>& parts() const { return parts_; }
    void writeTo(AxByteData& out) const override;
    int getLength() const override;
    bool isCompoundItem() const override { return true; }

private:
    std::vector<QByteArray> parts_;
};

class AxAnsComponentData final : public AxAnswerData {
public:
    explicit AxAnsComponentData(AxByteData& stream);
    std::uint16_t getSize() const { return size_; }
    const std::vector<std::uint16_t>& getLengths() const { return arrLength_; }
    // One buffer per part that the body holds whole, each read from its start.
    const std::vector<AxByteData>& getAnsPackets() const { return arrPacket_; }
    bool isComplete() const { return complete_; }

private:
    std::uint16_t size_ = 0;
    std::vector<std::uint16_t> arrLength_;
    std::vector<AxByteData> arrPacket_;
    bool complete_ = false;
};

class AxQuoteCompoPacket final : public AxQuotePacket {
public:
    AxQuoteCompoPacket();
    AxQuoteCompoPacket(AxFromStream, const AxByteData& body);

    // Appends a member; members are packed with the compound packet. A member whose
    // packed ask is longer than a part length can say (65535 bytes) is left out.
    void addReqestPacket(std::unique_ptr<AxQuotePacket> packet);
    const AxAnsComponentData* getAnsComponentData() const;
    const std::vector<AxByteData>* getCompDatas() const;
    // The answer's part count when there is an answer, else the number of members.
    int getSize() const;

protected:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;

private:
    std::vector<std::unique_ptr<AxQuotePacket>> requestlist_;
};

} // namespace ax
