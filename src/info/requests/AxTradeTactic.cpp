#include "info/requests/AxTradeTactic.h"

#include <cstring>

namespace ax {

namespace {
// A NUL-padded UTF-8 field: the text up to its first NUL (all of it when full).
QString paddedText(const std::uint8_t* p, int n)
{
    int len = 0;
    while (len < n && p[len] != 0)
        ++len;
    return QString::fromUtf8(reinterpret_cast<const char*>(p), len);
}
} // namespace

AxTradeTactic AxTradeTactic::initWithStream(AxByteData& data)
{
    AxTradeTactic t;
    // The record is read from the read position: it must lie wholly in the used bytes.
    if (data.getUReadCount() < kRecordSize)
        return t;
    const std::uint8_t* p = data.getOffset();
    t.stockCode = paddedText(p, 6);
    t.stockName = paddedText(p + 6, 20);
    data.MoveOffset(26);
    data.readValue(t.codeType);
    data.readValue(t.targetPrice);
    data.readValue(t.createPrice);
    data.readValue(t.prevClose);
    data.readValue(t.tradeType);
    data.readValue(t.rate);
    data.readValue(t.newPrice);
    data.readValue(t.newRate);
    return t;
}

AxTradeTactic AxTradeTactic::initWithStream(AxByteData& data, int offset)
{
    if (offset < 0 || data.getDatalen() < offset + kRecordSize)
        return AxTradeTactic();
    return initWithStream(data);
}

AxPolitictradeAutoPush AxPolitictradeAutoPush::initWithStream(AxByteData& data)
{
    AxPolitictradeAutoPush p;
    p.tactic_ = AxTradeTactic::initWithStream(data);
    return p;
}

} // namespace ax
