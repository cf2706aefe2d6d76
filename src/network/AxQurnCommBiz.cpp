#include "network/AxQurnCommBiz.h"

namespace ax {

AxQurnCommBiz::AxQurnCommBiz(int funId) : AxTablePacket(kSystemNo, funId) {}

AxQurnCommBiz::AxQurnCommBiz(int subSysNo, int funId) : AxTablePacket(subSysNo, funId) {}

AxQurnCommBiz::AxQurnCommBiz(AxFromStream tag, const AxByteData& body) : AxTablePacket(tag, body) {}

std::unique_ptr<AxQurnCommBiz> AxQurnCommBiz::initWithStream(const AxByteData& body)
{
    return std::make_unique<AxQurnCommBiz>(AxFromStream{}, body);
}

int AxQurnCommBiz::getErrorNO()
{
    return getIntValue(QStringLiteral("error_no"));
}

std::optional<QString> AxQurnCommBiz::getErrorInfo()
{
    return getStringValue(QStringLiteral("error_info"));
}

} // namespace ax
