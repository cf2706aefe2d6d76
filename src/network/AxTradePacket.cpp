#include "network/AxTradePacket.h"

namespace ax {

AxTradePacket::AxTradePacket(int funId) : AxTablePacket(kSystemNo, funId) {}

AxTradePacket::AxTradePacket(int subSysNo, int funId) : AxTablePacket(subSysNo, funId) {}

AxTradePacket::AxTradePacket(AxFromStream tag, const AxByteData& body) : AxTablePacket(tag, body) {}

std::unique_ptr<AxTradePacket> AxTradePacket::initWithStream(const AxByteData& body)
{
    return std::make_unique<AxTradePacket>(AxFromStream{}, body);
}

int AxTradePacket::getErrorNO()
{
    return getIntValue(QStringLiteral("error_no"));
}

std::optional<QString> AxTradePacket::getErrorInfo()
{
    return getStringValue(QStringLiteral("error_info"));
}

void AxTradePacket::collectRowErrors()
{
    errorNo_.clear();
    errorInfo_.clear();
    const QString no = QStringLiteral("error_no");
    const QString info = QStringLiteral("error_info");
    if (isBrokenAnswer()) {
        // No row to read: the one error is the broken answer's.
        errorNo_.append(QString::number(kErrBrokenData));
        errorInfo_.append(textBrokenData());
        return;
    }
    for (int r = 1; r < getRowCount(); ++r) {
        locateRow(r);
        if (auto v = bizTable().getString(no))
            errorNo_.append(*v);
        if (auto v = bizTable().getString(info))
            errorInfo_.append(*v);
    }
    locateRow(getRowCount() > 1 ? 1 : 0);
}

// Each base setter: cursor to the name row, add the text column, and when the request
// row exists write the value there.
#define AX_TRADE_BASE_SETTER_DEF(setter, column)                                     \
    void AxTradePacket::setter(const QString& value)                                 \
    {                                                                                \
        setRequestColumn(QStringLiteral(column), AxBusinessTable::kTypeString, value); \
    }
AX_TRADE_BASE_COLUMNS(AX_TRADE_BASE_SETTER_DEF)
#undef AX_TRADE_BASE_SETTER_DEF

} // namespace ax
