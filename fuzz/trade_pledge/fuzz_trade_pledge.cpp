// Answers of the negotiated and stock-pledge counters: every member of the OTC quote,
// share-transfer, carbon and cultural, stock-pledge repo, pledge-request and financed
// new-stock families walks all rows through its getters, and every record kind of the
// pledge pages is built from each row of the answer as a typed record.
#include "../FamilyWalk.h"
#include "trade/negotiated/AxCarbonCulturalPackets.h"
#include "trade/negotiated/AxOtcQuotePackets.h"
#include "trade/negotiated/AxThirdMarketPackets.h"
#include "trade/pledge/AxPledgeRequestPackets.h"
#include "trade/pledge/AxRepurchasePackets.h"
#include "trade/pledge/AxRzdxNewStockPackets.h"
#include "trade/query/AxPledgeRecord.h"

#include <cstddef>
#include <cstdint>

using namespace ax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return axfuzz::walkInput(repurchasePacketSpecs(), data, size, [&](const AxByteData& body) {
        for (AxPacketFamilySpecs family : {otcQuotePacketSpecs(), thirdMarketPacketSpecs(), carbonCulturalPacketSpecs(),
                                          pledgeRequestPacketSpecs(), rzdxNewStockPacketSpecs()})
            axfuzz::readEveryAnswer(family, body, 8);
        AxTablePacket answer(AxFromStream{}, body);
        int rows = 0;
        do {
            for (int kind = 0; kind <= static_cast<int>(AxPledgeRecordKind::SupplementaryPayment); ++kind)
                (void)AxPledgeRecord::fromPacket(static_cast<AxPledgeRecordKind>(kind), answer);
        } while (answer.nextRow() && ++rows < 8);
    });
}
