// Answers of the OTC product channels: every member of the counter's, the product
// server's and the OPWA back office's families walks all rows through its getters, the
// OPWA base reads its object and error model, the answer rule judges the body as an
// answer of the back office and of the counter, and a valid JSON text has the first key
// of its "errors" scanned.
#include "../FamilyWalk.h"
#include "MainFrame/registration/AxOPWARegPackets.h"
#include "network/AxNetEvent.h"
#include "network/AxOPWATradePacket.h"
#include "network/AxTradeAnswer.h"
#include "trade/otc/AxOPWAOtcPackets.h"
#include "trade/otc/AxOtcAccountPackets.h"
#include "trade/otc/AxOtcCounterPackets.h"
#include "trade/otc/AxOtcReservedPackets.h"
#include "trade/otc/AxOtcServicePackets.h"
#include "trade/otc/AxProductServerPackets.h"

#include <QJsonDocument>
#include <cstddef>
#include <cstdint>

using namespace ax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return axfuzz::walkInput(opwaOtcPacketSpecs(), data, size, [&](const AxByteData& body) {
        for (AxPacketFamilySpecs family : {otcCounterPacketSpecs(), otcReservedPacketSpecs(), otcServicePacketSpecs(),
                                          otcAccountPacketSpecs(), productServerPacketSpecs(), opwaRegPacketSpecs()})
            axfuzz::readEveryAnswer(family, body, 8);
        AxOPWATradePacket p(AxFromStream{}, body);
        (void)p.getErrorNO();
        (void)p.getErrorInfo();
        (void)p.getErrorInfoDetail();
        (void)p.getJsonString(QStringLiteral("mobile_tel"));
        for (int system : {14, 103, 115}) {
            AxNetEvent e(system, 834007, &body);
            (void)AxTradeAnswer::judge(e);
        }
        const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        if (!QJsonDocument::fromJson(text).isNull())
            (void)AxOPWATradePacket::firstKeyOfMember(text, QLatin1String("errors"));
    });
}
