#include "network/AxCommonBizPacket.h"

namespace ax {

AxCommonBizPacket::AxCommonBizPacket(int subSysNo, int funId)
    : subSystemNo_(subSysNo), fundId_(funId)
{
}

AxCommonBizPacket::AxCommonBizPacket(AxFromStream, const AxByteData& body)
    : rawContent_(std::make_unique<AxByteData>(body))
{
}

AxCommonBizPacket::~AxCommonBizPacket() = default;

void AxCommonBizPacket::addTradeNvData(const QString& value, const QString& key)
{
    // Only a packet that made its pair map keeps pairs; none does.
    if (tradeNV_)
        (*tradeNV_)[key] = value;
}

bool AxCommonBizPacket::isQuotePacket(int subSystemNo)
{
    return subSystemNo == 107 || subSystemNo == 108 || subSystemNo == 109;
}

std::unique_ptr<AxByteData> AxCommonBizPacket::pack()
{
    return nullptr;
}

bool AxCommonBizPacket::unpack(const AxByteData&)
{
    return false;
}

} // namespace ax
