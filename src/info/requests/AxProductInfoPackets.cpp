#include "info/requests/AxProductInfoPackets.h"

#define AX_PACKET_FAMILY_DEF "info/requests/AxProductInfoPackets.def"
#define AX_PACKET_FAMILY_NAME productInfoPacketSpecs
#include "network/AxPacketFamilyDefine.inc"

namespace ax {

namespace {
QStringList columnOfRows(AxTablePacket& p, const QString& column)
{
    QStringList out;
    for (int r = 1; r < p.getRowCount(); ++r) {
        p.locateRow(r);
        // An empty cell counts as absent: the row does not carry that value.
        if (std::optional<QString> v = p.getStringValue(column); v && !v->isEmpty())
            out.append(*v);
    }
    return out;
}
} // namespace

QStringList AxCompanySearchPacket::companyId() { return columnOfRows(*this, QStringLiteral("company_id")); }
QStringList AxCompanySearchPacket::name() { return columnOfRows(*this, QStringLiteral("name")); }

} // namespace ax
