#pragma once
// Byte helpers for the codec tests: frames and payloads written as readable text.
#include "network/AxByteData.h"

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <string_view>

namespace axtest {

// Bytes from text pieces: every piece is taken whole, embedded 0x00 included.
inline QByteArray bytes(std::initializer_list<std::string_view> pieces)
{
    QByteArray out;
    for (auto p : pieces)
        out.append(p.data(), static_cast<qsizetype>(p.size()));
    return out;
}

inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

inline QByteArray toQByteArray(const ax::AxByteData& b)
{
    return QByteArray(reinterpret_cast<const char*>(b.data()), b.getDatalen());
}

inline ax::AxByteData toByteData(const QByteArray& a)
{
    if (a.isEmpty())
        return ax::AxByteData::initWithSize(0);
    return ax::AxByteData::initWith(a.constData(), static_cast<int>(a.size()));
}

// Frame of a payload: check byte, 24-bit length, payload.
inline QByteArray frame(const QByteArray& payload)
{
    const int n = static_cast<int>(payload.size());
    QByteArray out(4, '\0');
    out[1] = char((n >> 16) & 0xFF);
    out[2] = char((n >> 8) & 0xFF);
    out[3] = char(n & 0xFF);
    out[0] = char(out[1] ^ out[2] ^ out[3]);
    return out + payload;
}

} // namespace axtest

using namespace std::string_view_literals;
