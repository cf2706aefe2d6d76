// The video server's side of the witness link as the client reads it: the stream cut into
// pieces of the sizes the input's first bytes choose, the lines the reader makes of them,
// and each line the parser takes. What must hold: the lines are the stream's bytes in order,
// none lost or doubled; the open line never passes the reader's bound; and a line the
// parser takes, written again in the protocol's form, reads as the same line.
#include "platform/VideoChatService.h"

#include <QByteArray>
#include <QUrl>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using Kind = axp::VideoLine::Kind;

// The protocol's form of a server line (platform/VideoChatService.h).
QByteArray written(const axp::VideoLine& v)
{
    const QByteArray a = QByteArray::number(v.a), b = QByteArray::number(v.b);
    switch (v.kind) {
    case Kind::Login: return "LOGIN " + a + ' ' + b;
    case Kind::Room: return "ROOM " + a + ' ' + b;
    case Kind::Online: return "ONLINE " + a + ' ' + b;
    case Kind::Enter: return "ENTER " + a;
    case Kind::Leave: return "LEAVE " + a;
    case Kind::Close: return "CLOSE " + a;
    case Kind::Text: return "TEXT " + a + ' ' + b + ' ' + QUrl::toPercentEncoding(v.text);
    case Kind::Buffer: return "BUFFER " + a + ' ' + v.data.toBase64();
    }
    return {};
}

bool same(const axp::VideoLine& x, const axp::VideoLine& y)
{
    return x.kind == y.kind && x.a == y.a && x.b == y.b && x.text == y.text && x.data == y.data;
}

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kCuts = 4;
    if (size < kCuts || size > (1 << 16))
        return 0;
    const QByteArray stream(reinterpret_cast<const char*>(data) + kCuts, int(size - kCuts));
    axp::VideoLineReader reader;
    QByteArray lines;
    qsizetype at = 0;
    for (std::size_t i = 0; at < stream.size(); ++i) {
        const qsizetype piece = std::min<qsizetype>(1 + data[i % kCuts] * (1 + qsizetype(i % 3)), stream.size() - at);
        check(reader.append(stream.mid(at, piece)));
        at += piece;
        while (const std::optional<QByteArray> line = reader.next()) {
            check(!line->contains('\n'));
            lines += *line + '\n';
            if (const std::optional<axp::VideoLine> v = axp::parseVideoLine(*line)) {
                const std::optional<axp::VideoLine> again = axp::parseVideoLine(written(*v));
                check(again && same(*v, *again));
            }
        }
        check(reader.buffered() <= axp::VideoLineReader::kMaxLine);
    }
    // Every whole line came out, in order, and what stays is the line still open.
    const qsizetype whole = stream.lastIndexOf('\n') + 1;
    check(lines == stream.left(whole));
    check(reader.buffered() == stream.size() - whole);
    return 0;
}
