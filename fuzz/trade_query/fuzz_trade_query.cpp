// Titled answers of the trading counters as the query machinery reads them: the generic
// record's accessors, the operation's split into shown and detail columns, the data
// model's tables and the position model; and every margin member walking its getters.
#include "trade/margin/protocol/AxMarginLoginPackets.h"
#include "trade/query/AxStockQueryDataModel.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "trade/query/AxTradeQueryPacket.h"

#include <cstddef>
#include <cstdint>

using namespace ax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return 0;
    const AxByteData body = AxByteData::initWith(data, static_cast<int>(size));
    std::shared_ptr<AxTradeQueryPacket> answer(AxTradeQueryPacket::initWithStream(&body).release());
    (void)answer->shortContentsAtRow(0);
    (void)answer->contentAtRow(answer->contentRowCount() - 1, 0);
    AxTradeQueryOperation op;
    op.setShowTitleCount(8);
    op.splitAnswer(*answer);
    AxTradeQueryDataModel model(answer);
    (void)model.fullDataTable();
    (void)model.shortDataTable();
    AxStockQueryDataModel positions;
    positions.setFilterDict({{QStringLiteral("exchange_type"), QStringLiteral("1")}});
    for (int function : {403, 9056, 10070, 28516})
        positions.loadDataFromPacket(*answer, function);
    for (const AxPacketSpec* spec : marginLoginPacketSpecs()) {
        auto packet = spec->decode(body);
        int rows = 0;
        do {
            for (const AxPacketColumnSpec& c : spec->answer)
                (void)c.get(*packet);
        } while (packet->nextRow() && ++rows < 64);
    }
    return 0;
}
