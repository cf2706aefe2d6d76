// Counter answers as the order pages read them: every class of the order, position and
// amount family walks all rows through its getters (the legacy forms collect their
// lists), the order outcome is read from an event with the body, and the positions
// model builds its rows from the body as a titled answer.
#include "../FamilyWalk.h"
#include "network/AxNetEvent.h"
#include "trade/entrust/AxEntrustAnswer.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/entrust/AxPositionQueryModel.h"

#include <cstddef>
#include <cstdint>

using namespace ax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return axfuzz::walkInput(entrustPacketSpecs(), data, size, [&](const AxByteData& body) {
        for (const AxPacketSpec* spec : entrustPacketSpecs()) {
            auto packet = spec->decode(body);
            (void)answerColumn(*packet, QStringLiteral("entrust_no"));
        }
        AxNetEvent e(103, 302, &body);
        (void)AxEntrustAnswer::readOrderAnswer(e);
        auto answer = AxTablePacket::initWithStream(body);
        AxPositionQueryModel model;
        model.setFilterDict({{QStringLiteral("exchange_type"), QStringLiteral("1")}});
        model.loadDataFromPacket(*answer, 403);
        for (int i = 0; i < model.count(); ++i)
            (void)model.rowDataOfRow(i)->valueOfColumn(i);
    });
}
