#include "platform/Encoding.h"

#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

namespace axp {
namespace {

// Converts with iconv; nothing on any invalid or incomplete sequence.
std::optional<QByteArray> iconvConvert(const QByteArray& in, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    QByteArray out;
    // GB18030 needs at most 4 bytes per UTF-8 code point and UTF-8 at most 3 bytes
    // per GB18030 byte pair; grow on E2BIG anyway.
    out.resize(in.size() * 2 + 16);
    char* inPtr = const_cast<char*>(in.constData());
    size_t inLeft = static_cast<size_t>(in.size());
    size_t used = 0;
    bool ok = true;
    while (true) {
        char* outPtr = out.data() + used;
        size_t outLeft = static_cast<size_t>(out.size()) - used;
        const size_t r = inLeft > 0 ? iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft)
                                    : iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        used = static_cast<size_t>(outPtr - out.data());
        if (r != static_cast<size_t>(-1)) {
            if (inLeft == 0 && inPtr != nullptr) {
                inPtr = nullptr; // one more call flushes any shift state
                continue;
            }
            break;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        ok = false; // EILSEQ or EINVAL (truncated sequence)
        break;
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(static_cast<qsizetype>(used));
    return out;
}

// Qt's UTF-8 encoder quietly replaces these; text that cannot be encoded must fail.
bool hasUnpairedSurrogate(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate()) return true;
            ++i;
        } else if (c.isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<QString> decodeText(const QByteArray& bytes, StringEncoding enc) {
    switch (enc) {
    case StringEncoding::ASCII: {
        for (char c : bytes)
            if (static_cast<unsigned char>(c) > 0x7F) return std::nullopt;
        return QString::fromLatin1(bytes);
    }
    case StringEncoding::GB18030: {
        auto utf8 = iconvConvert(bytes, "UTF-8", "GB18030");
        if (!utf8) return std::nullopt;
        return QString::fromUtf8(*utf8);
    }
    case StringEncoding::UTF8:
        break;
    }
    // Stateless: a sequence cut at the end is an error, not something to wait for.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

std::optional<QByteArray> encodeText(const QString& text, StringEncoding enc) {
    if (enc == StringEncoding::ASCII) {
        for (QChar c : text)
            if (c.unicode() > 0x7F) return std::nullopt;
        return text.toLatin1();
    }
    // Both remaining encodings start from strict UTF-8: a lone surrogate fails here.
    if (hasUnpairedSurrogate(text)) return std::nullopt;
    QByteArray utf8 = text.toUtf8();
    if (enc == StringEncoding::GB18030) return iconvConvert(utf8, "GB18030", "UTF-8");
    return utf8;
}

StringEncoding encodingFromNumber(long long n) {
    switch (n) {
    case static_cast<long long>(StringEncoding::ASCII): return StringEncoding::ASCII;
    case static_cast<long long>(StringEncoding::GB18030): return StringEncoding::GB18030;
    default: return StringEncoding::UTF8;
    }
}

} // namespace axp
