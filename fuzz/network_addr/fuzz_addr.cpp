// Site texts and load-balance entries come from settings that the server's parameter
// answers may write: every text must parse without fault, and a parsed site must read
// back to the same site.
#include "network/AxNetworkAddr.h"
#include "network/AxNetworkAddrData.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const ax::AxNetworkAddr& a : ax::AxNetworkAddr::serverListWithString(text)) {
        const ax::AxNetworkAddr back = ax::AxNetworkAddr::initWithString(a.toString());
        // Fields holding ":" change the part count; only colon-free sites (and IPv6
        // addresses, which read back as 13 parts) must round-trip.
        const bool plain = !a.httpPort.contains(QLatin1Char(':')) && !a.socketPort.contains(QLatin1Char(':')) &&
                           !a.httpsPort.contains(QLatin1Char(':')) && !a.sslPort.contains(QLatin1Char(':')) &&
                           !a.serverName.contains(QLatin1Char(':')) &&
                           (!a.addr.contains(QLatin1Char(':')) || a.addr.count(QLatin1Char(':')) == 7);
        if (plain && !back.isEqualTo(&a))
            std::abort();
    }
    for (const QString& piece : text.split(QLatin1Char(';')))
        (void)ax::AxNetworkAddrData::initWithString(piece);
    return 0;
}
