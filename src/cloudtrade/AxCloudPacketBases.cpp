#include "cloudtrade/AxCloudPacketBases.h"

namespace ax {

void AxCloudPacket::setCloudColumn(const QString& column, const QString& value)
{
    // A bare base packet (initWithFunId) has no request row yet: its first column makes one.
    if (getRowCount() <= 1)
        appendRow();
    locateRow(0);
    addStringColumn(column);
    if (nextRow() && !value.isNull())
        setStringValue(value, column);
}

} // namespace ax
