// Decoders of what the information and product servers send: the pushed 50-byte
// tactic record (from any read position), and message-list, content, company-search
// and world-index answers read through every getter.
#include "info/requests/AxClubPackets.h"
#include "info/requests/AxInfoPackets.h"
#include "info/requests/AxProductInfoPackets.h"
#include "info/requests/AxTradeTactic.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const int n = static_cast<int>(size);
    ax::AxByteData bytes = ax::AxByteData::initWith(data, n);
    // The first byte picks a read position, as a record inside a larger push body.
    if (n > 0)
        bytes.MoveOffset(data[0] % 64);
    (void)ax::AxTradeTactic::initWithStream(bytes, data[0] % 64);
    bytes.seek();
    (void)ax::AxPolitictradeAutoPush::initWithStream(bytes);

    const ax::AxByteData body = ax::AxByteData::initWith(data, n);
    auto list = ax::AxMsgListQuery::initWithStream(body);
    for (int r = 1; r < list->getRowCount(); ++r) {
        list->locateRow(r);
        (void)list->getPushMsgId();
        (void)list->getPushMsgTitle();
        (void)list->getTotalCount();
    }
    for (ax::AxPacketFamilySpecs family : {ax::infoPacketSpecs(), ax::clubPacketSpecs()})
    for (const ax::AxPacketSpec* spec : family) {
        auto p = spec->decode(body);
        for (const ax::AxPacketColumnSpec& c : spec->answer)
            (void)c.get(*p);
    }
    auto companies = ax::AxCompanySearchPacket::initWithStream(body);
    (void)companies->companyId();
    (void)companies->name();
    return 0;
}
