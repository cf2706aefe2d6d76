#pragma once
// Round trips through the list side of the test peer: a client packet is packed, the
// peer answers the ask from its own encoders, the client decodes the answer.
#include "network/AxByteData.h"
#include "peer/quote/QuoteLists.h"
#include "quote/protocol/frame/AxQuotePacket.h"

#include <QByteArray>

namespace sorttest {

inline QByteArray askOf(ax::AxQuotePacket& p)
{
    auto b = p.pack();
    return QByteArray(reinterpret_cast<const char*>(b->data()), b->getDatalen());
}

inline ax::AxByteData bodyOf(const QByteArray& b)
{
    return ax::AxByteData::initWith(b.constData(), static_cast<int>(b.size()));
}

// The answer packet of class P decoded from the peer's answer to `request`.
template <typename P, typename Req, typename... Extra>
std::unique_ptr<P> roundTrip(const axpeer::QuoteListServer& peer, Req& request, Extra... extra)
{
    const QByteArray ask = askOf(request);
    auto answer = peer.answerBody(request.getFunctionId(), ask);
    if (!answer)
        return nullptr;
    return std::make_unique<P>(ax::AxFromStream{}, bodyOf(*answer), extra...);
}

} // namespace sorttest
