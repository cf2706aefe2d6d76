#include "MainFrame/packets/AxQurnPackets.h"

#define AX_PACKET_FAMILY_DEF "MainFrame/packets/AxQurnPackets.def"
#define AX_PACKET_FAMILY_NAME qurnPacketSpecs
#include "network/AxPacketFamilyDefine.inc"

namespace ax {

void AxOptionalStockUpload::addStockCode(const QString& code, const QString& marketType)
{
    addstockMartet(marketType);
    addStockCode(code);
}

void AxOptionalStockUpload::addstockMartet(const QString& marketType)
{
    marketTypes_.append(marketType);
}

void AxOptionalStockUpload::addStockCode(const QString& code)
{
    stockCodes_.append(code);
}

std::unique_ptr<AxByteData> AxOptionalStockUpload::pack()
{
    // The two lists grow in step; a list left longer by a direct call has no partner
    // for its tail, which is not sent.
    QStringList pairs;
    const qsizetype n = qMin(marketTypes_.size(), stockCodes_.size());
    for (qsizetype i = 0; i < n; ++i)
        pairs.append(marketTypes_.at(i) + QLatin1Char('-') + stockCodes_.at(i));
    setUpoadCodes(pairs.join(QLatin1Char(',')));
    return AxQurnCommBiz::pack();
}

} // namespace ax
