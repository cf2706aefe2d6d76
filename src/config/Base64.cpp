#include "config/Base64.h"
#include <array>

namespace ax {

namespace {
bool validTable(const QByteArray& table) {
    if (table.size() != 64) return false;
    std::array<bool, 256> seen{};
    for (char c : table) {
        const auto u = static_cast<unsigned char>(c);
        if (seen[u] || c == '=') return false;
        seen[u] = true;
    }
    return true;
}
} // namespace

QByteArray Base64::Base64EncodeWithChars(const QByteArray& bytes, const QByteArray& codeTable) {
    if (codeTable.size() != 64) return QByteArray();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    QByteArray out;
    out.resize(((n + 2) / 3) * 4);
    char* o = out.data();
    const char* t = codeTable.constData();
    qsizetype i = 0;
    for (; i + 3 <= n; i += 3) {
        const unsigned v = (unsigned(in[i]) << 16) | (unsigned(in[i + 1]) << 8) | in[i + 2];
        *o++ = t[(v >> 18) & 63];
        *o++ = t[(v >> 12) & 63];
        *o++ = t[(v >> 6) & 63];
        *o++ = t[v & 63];
    }
    if (n - i == 1) {
        const unsigned v = unsigned(in[i]) << 16;
        *o++ = t[(v >> 18) & 63];
        *o++ = t[(v >> 12) & 63];
        *o++ = '=';
        *o++ = '=';
    } else if (n - i == 2) {
        const unsigned v = (unsigned(in[i]) << 16) | (unsigned(in[i + 1]) << 8);
        *o++ = t[(v >> 18) & 63];
        *o++ = t[(v >> 12) & 63];
        *o++ = t[(v >> 6) & 63];
        *o++ = '=';
    }
    return out;
}

std::optional<QByteArray> Base64::Base64DecodeWithChars(const QByteArray& text, const QByteArray& codeTable) {
    if (!validTable(codeTable)) return std::nullopt;
    const qsizetype n = text.size();
    if (n % 4 != 0) return std::nullopt;
    if (n == 0) return QByteArray("");
    std::array<int, 256> rev;
    rev.fill(-1);
    for (int k = 0; k < 64; ++k) rev[static_cast<unsigned char>(codeTable[k])] = k;

    const auto* in = reinterpret_cast<const unsigned char*>(text.constData());
    int pad = 0;
    if (in[n - 1] == '=') pad = (in[n - 2] == '=') ? 2 : 1;
    QByteArray out;
    out.resize((n / 4) * 3 - pad);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    for (qsizetype i = 0; i < n; i += 4) {
        const bool last = (i + 4 == n);
        const int groupPad = last ? pad : 0;
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            int d = 0;
            if (k < 4 - groupPad) {
                d = rev[in[i + k]];
                if (d < 0) return std::nullopt; // includes "=" before the end
            }
            v = (v << 6) | unsigned(d);
        }
        *o++ = static_cast<unsigned char>(v >> 16);
        if (groupPad < 2) *o++ = static_cast<unsigned char>(v >> 8);
        if (groupPad < 1) *o++ = static_cast<unsigned char>(v);
    }
    return out;
}

} // namespace ax
