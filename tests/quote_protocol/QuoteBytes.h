#pragma once
// Small helpers to write quote bodies by hand in the tests.
#include "network/AxByteData.h"

#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace quotetest {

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
    Bytes& raw(std::initializer_list<int> bytes)
    {
        for (int x : bytes)
            b.push_back(static_cast<std::uint8_t>(x));
        return *this;
    }
    Bytes& text(const char* s, int width)
    {
        int i = 0;
        for (; s[i] && i < width; ++i)
            b.push_back(static_cast<std::uint8_t>(s[i]));
        for (; i < width; ++i)
            b.push_back(0);
        return *this;
    }
    Bytes& zeros(int n)
    {
        b.insert(b.end(), n, 0);
        return *this;
    }
    // A data head of that type and no code info.
    Bytes& head(std::uint16_t type) { return le(type).zeros(14); }
    Bytes& code(std::uint16_t type, const char* code) { return le(type).text(code, 6); }

    ax::AxByteData data() const { return ax::AxByteData::initWith(b.data(), static_cast<int>(b.size())); }
    QByteArray qbytes() const { return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())); }
    int size() const { return static_cast<int>(b.size()); }
};

inline std::vector<std::uint8_t> vec(const ax::AxByteData& d)
{
    return std::vector<std::uint8_t>(d.data(), d.data() + d.getDatalen());
}

} // namespace quotetest
