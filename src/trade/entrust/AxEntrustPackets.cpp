#include "trade/entrust/AxEntrustPackets.h"

namespace ax {

QStringList answerColumn(AxTablePacket& answer, const QString& column)
{
    QStringList out;
    if (!answer.isExistsColumn(column))
        return out;
    for (int r = 1; r < answer.getRowCount(); ++r) {
        answer.locateRow(r);
        out << answer.getStringValue(column).value_or(QString());
    }
    if (answer.getRowCount() > 1)
        answer.locateRow(1);
    return out;
}

} // namespace ax

#define AX_PACKET_FAMILY_DEF "trade/entrust/AxEntrustPackets.def"
#define AX_PACKET_FAMILY_NAME entrustPacketSpecs
#include "network/AxPacketFamilyDefine.inc"
