#include "config/AxFileCoder.h"
#include "config/Base64.h"
#include <cstring>

namespace ax {

const QByteArray& AxFileCoder::codeTable() {
    static const QByteArray table("uCX9d1wPNm2n4xDqAlB6SR+vYc7ZyhWJfjpUKHVkrsbegiI83LtFaTEo/OQGM05z");
    return table;
}

namespace {
// XOR byte j with key[j mod N], walking the key instead of dividing per byte.
void mask(char* b, qsizetype n, const QByteArray& key) {
    const char* k = key.constData();
    const qsizetype N = key.size();
    for (qsizetype j = 0, i = 0; j < n; ++j) {
        b[j] = char(b[j] ^ k[i]);
        if (++i == N) i = 0;
    }
}
} // namespace

QByteArray AxFileCoder::encode(const QByteArray& data, const QByteArray& key) {
    if (key.isEmpty()) return data;
    const qsizetype L = data.size();
    const qsizetype N = key.size();
    QByteArray buf;
    if (L < N) {
        buf = key + data;
    } else {
        // Key byte k goes just before data byte k * s; the last run takes the rest.
        const qsizetype s = L / N;
        buf.resize(L + N);
        char* o = buf.data();
        const char* d = data.constData();
        for (qsizetype k = 0; k < N; ++k) {
            *o++ = key[k];
            const qsizetype from = k * s;
            const qsizetype to = (k + 1 < N) ? from + s : L;
            std::memcpy(o, d + from, size_t(to - from));
            o += to - from;
        }
    }
    mask(buf.data(), buf.size(), key);
    return Base64::Base64EncodeWithChars(buf, codeTable());
}

std::optional<QByteArray> AxFileCoder::decode(const QByteArray& text, const QByteArray& key) {
    if (key.isEmpty()) return text;
    auto decoded = Base64::Base64DecodeWithChars(text, codeTable());
    if (!decoded) return std::nullopt;
    QByteArray& m = *decoded;
    const qsizetype M = m.size();
    const qsizetype N = key.size();
    if (M < N) return std::nullopt;
    char* b = m.data();
    mask(b, M, key);
    const qsizetype L = M - N;
    if (L < N) return m.mid(N);
    // t = M div N is the encoder's s + 1: the key bytes stand at 0, t, 2t, ...
    const qsizetype t = M / N;
    QByteArray out;
    out.resize(L);
    char* o = out.data();
    for (qsizetype k = 0; k < N; ++k) {
        const qsizetype from = k * t + 1;
        const qsizetype to = (k + 1 < N) ? (k + 1) * t : M;
        std::memcpy(o, b + from, size_t(to - from));
        o += to - from;
    }
    return out;
}

} // namespace ax
