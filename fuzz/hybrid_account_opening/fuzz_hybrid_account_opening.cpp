// What the account-opening flow reads from outside: the page's "objc:" commands (and
// the callback names and cookie strings they carry), the upload server's answers, the
// reverse geocoder's answers, the stored branch text and the video server's lines. The
// first byte picks the decoder.
#include "hybrid/account_opening/SjkhProtocol.h"
#include "platform/VideoChatService.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > (1 << 16))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, int(size - 1));
    const QString text = QString::fromUtf8(bytes);
    switch (data[0] % 6) {
    case 0:
        if (auto c = ax::sjkh::parseCommand(QStringLiteral("objc://") + text)) {
            for (const QString& p : c->parts) {
                (void)ax::sjkh::quoted(p);
                (void)ax::sjkh::callbackName(p, QStringLiteral("cb"));
            }
        }
        break;
    case 1:
        for (const axp::HttpCookie& c : ax::sjkh::parseCookieString(text, QStringLiteral("kh.cn"), QStringLiteral("/")))
            (void)axp::Http::cookieMatches(c, QUrl(QStringLiteral("https://kh.cn/kh/upload")));
        break;
    case 2: (void)ax::sjkh::parseUploadAnswer(bytes); break;
    case 3: (void)ax::sjkh::parseGeocoderAnswer(bytes); break;
    case 4: (void)ax::sjkh::branchFromText(text); break;
    case 5:
        for (const QByteArray& line : bytes.split('\n'))
            (void)axp::parseVideoLine(line);
        break;
    }
    (void)ax::sjkh::multipartBody({{text.left(40), text}}, std::nullopt);
    return 0;
}
