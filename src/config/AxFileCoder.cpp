#include "config/AxFileCoder.h"
#include "config/Base64.h"

namespace ax {

const QByteArray& AxFileCoder::codeTable() {
    static const QByteArray table("uCX9d1wPNm2n4xDqAlB6SR+vYc7ZyhWJfjpUKHVkrsbegiI83LtFaTEo/OQGM05z");
    return table;
}

QByteArray AxFileCoder::encode(const QByteArray& data, const QByteArray& key) {
    if (key.isEmpty()) return data;
    const qsizetype L = data.size();
    const qsizetype N = key.size();
    QByteArray buf;
    buf.reserve(L + N);
    if (L < N) {
        buf = key + data;
    } else {
        // Key byte k goes just before data byte k * s.
        const qsizetype s = L / N;
        for (qsizetype i = 0; i < L; ++i) {
            if (i % s == 0 && i / s < N) buf.append(key[i / s]);
            buf.append(data[i]);
        }
    }
    char* b = buf.data();
    for (qsizetype j = 0; j < buf.size(); ++j) b[j] = char(b[j] ^ key[j % N]);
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
    for (qsizetype j = 0; j < M; ++j) b[j] = char(b[j] ^ key[j % N]);
    const qsizetype L = M - N;
    if (L < N) return m.mid(N);
    // t = M div N is the encoder's s + 1: the key bytes stand at 0, t, 2t, ...
    const qsizetype t = M / N;
    QByteArray out;
    out.resize(L);
    char* o = out.data();
    for (qsizetype j = 0; j < M; ++j) {
        if (j % t == 0 && j / t < N) continue;
        *o++ = b[j];
    }
    return out;
}

} // namespace ax
