// Answers of the OTC product channels: every member of the counter's, the product
// server's and the OPWA back office's families walks all rows through its getters, the
// OPWA base reads its object and error model, the answer rule judges the body as an
// answer of the back office and of the counter, and a valid JSON text has the first key
// of its "errors" scanned; the detail pages' scale figure of every row's "prod_scale" is
// written as the pages write it.
#include "../FamilyWalk.h"
#include "config/AxConfigrationHelpers.h"
#include "MainFrame/registration/AxOPWARegPackets.h"
#include "network/AxNetEvent.h"
#include "network/AxOPWATradePacket.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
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
        AxTablePacket detail(AxFromStream{}, body);
        for (int r = 1; r < detail.getRowCount() && r <= 8; ++r) {
            detail.locateRow(r);
            (void)AxConfigrationHelpers::sxAmountToString(
                axp::leadingDouble(detail.getStringValue(QStringLiteral("prod_scale")).value_or(QString())));
        }
        const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        if (!QJsonDocument::fromJson(text).isNull())
            (void)AxOPWATradePacket::firstKeyOfMember(text, QLatin1String("errors"));
    });
}
