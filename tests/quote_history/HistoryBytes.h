#pragma once
// Writing quote bodies by hand, and asking the peer's quote server for answers.
#include "network/AxByteData.h"
#include "peer/quote/QuoteServer.h"
#include "quote/protocol/frame/AxQuotePacket.h"

#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <vector>

namespace historytest {

struct Bytes {
    std::vector<std::uint8_t> b;

    template <typename T>
    Bytes& le(T v)
    {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            b.push_back(static_cast<std::uint8_t>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& f32(float v)
    {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        return le(u);
    }
    Bytes& zeros(int n)
    {
        b.insert(b.end(), static_cast<std::size_t>(n), 0);
        return *this;
    }
    Bytes& text(const char* s, int width)
    {
        int i = 0;
        for (; s[i] && i < width; ++i)
            b.push_back(static_cast<std::uint8_t>(s[i]));
        return zeros(width - i);
    }
    Bytes& code(std::uint16_t type, const char* code) { return le(type).text(code, 6); }
    // A data head of that type, with or without a code info.
    Bytes& head(std::uint16_t type) { return le(type).zeros(14); }
    Bytes& head(std::uint16_t type, std::uint16_t codeType, const char* c) { return le(type).zeros(6).code(codeType, c); }

    ax::AxByteData data() const { return ax::AxByteData::initWith(b.data(), static_cast<int>(b.size())); }
    int size() const { return static_cast<int>(b.size()); }
};

inline std::vector<std::uint8_t> vec(const ax::AxByteData& d)
{
    return std::vector<std::uint8_t>(d.data(), d.data() + d.getDatalen());
}

inline ax::AxByteData bodyOf(const QByteArray& q)
{
    return ax::AxByteData::initWith(q.constData(), static_cast<int>(q.size()));
}

// The peer's answer to a packed request, as the body the client decodes.
inline ax::AxByteData askPeer(axpeer::QuoteServer& server, ax::AxQuotePacket& request)
{
    auto ask = request.pack();
    const QByteArray q(reinterpret_cast<const char*>(ask->data()), ask->getDatalen());
    auto answer = server.answerBody(request.getFunctionId(), q);
    return answer ? bodyOf(*answer) : ax::AxByteData();
}

} // namespace historytest
