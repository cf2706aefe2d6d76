#include "peer/quote/QuoteRelatedBlocks.h"

#include "peer/quote/QuoteWire.h"
#include "quote/protocol/frame/AxQuoteTypes.h"

#include <cstring>

namespace axpeer {

namespace {

constexpr int kFunction = 5012;
constexpr int kAskPrefix = 20; // data head, item count, field count
constexpr std::uint16_t kBlockType = 0x1E01;

struct Bytes {
    QByteArray b;
    template <typename T>
    void num(T v)
    {
        char raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T)); // little-endian host, as the wire
        b.append(raw, sizeof(T));
    }
    void key(std::uint16_t type, const QByteArray& code)
    {
        num(type);
        QByteArray f = code.left(6);
        f.append(QByteArray(6 - f.size(), '\0'));
        b.append(f);
    }
    void text(const QByteArray& t)
    {
        num(static_cast<std::uint8_t>(t.size()));
        b.append(t);
    }
};

template <typename T>
T at(const QByteArray& b, int pos, bool& ok)
{
    T v{};
    if (pos < 0 || pos + static_cast<int>(sizeof(T)) > b.size()) {
        ok = false;
        return v;
    }
    std::memcpy(&v, b.constData() + pos, sizeof(T));
    return v;
}

} // namespace

QuoteRelatedBlocks::QuoteRelatedBlocks(Peer& peer, int count) : peer_(peer), count_(count)
{
    peer_.addHandler(ax::kAxQuoteSubSystemNo, kFunction, [this](const Request& r) -> std::optional<Answer> {
        Answer a;
        a.rawBody = answer(r.body.value_or(QByteArray()));
        return a;
    });
}

QuoteRelatedBlocks::~QuoteRelatedBlocks() { peer_.removeHandler(ax::kAxQuoteSubSystemNo, kFunction); }

QByteArray QuoteRelatedBlocks::answer(const QByteArray& ask) const
{
    // Item: market u16, begin i16, count i16, order u8, 3 spare, column i32, codes, ids.
    bool ok = true;
    int p = kAskPrefix;
    p += 2;
    const int begin = std::max<int>(0, at<std::int16_t>(ask, p, ok));
    const int count = std::max<int>(0, at<std::int16_t>(ask, p + 2, ok));
    p += 4 + 1 + 3 + 4;
    const int codes = at<std::uint16_t>(ask, p, ok);
    p += 2 + 8 * codes;
    const int n = at<std::uint16_t>(ask, p, ok);
    p += 2;
    std::vector<int> ids;
    for (int i = 0; i < n && ok; ++i)
        ids.push_back(at<std::int8_t>(ask, p + i, ok));
    Bytes o;
    o.num(std::uint16_t{0});
    o.b.append(QByteArray(14, '\0'));
    if (!ok || codes == 0) {
        o.num(std::uint16_t{0});
        o.num(std::uint16_t{0});
        o.num(std::int16_t{0});
        return o.b;
    }
    const int last = std::min(count_, begin + count);
    const int rows = std::max(0, last - begin);
    o.num(static_cast<std::uint16_t>(rows));
    o.num(std::uint16_t{0});
    o.num(static_cast<std::int16_t>(ids.size()));
    for (int id : ids)
        o.num(static_cast<std::int8_t>(id));
    for (int i = begin; i < last; ++i) {
        const QByteArray code = QByteArray("BK") + QByteArray::number(1000 + i);
        o.key(kBlockType, code);
        for (int id : ids) {
            switch (id) {
            case 113: o.text(QStringLiteral("板块%1").arg(i + 1).toUtf8()); break;
            case 114: o.text(code); break;
            case 116: o.text(QStringLiteral("领涨%1").arg(i + 1).toUtf8()); break;
            case 119: o.text(QStringLiteral("领跌%1").arg(i + 1).toUtf8()); break;
            case 108: o.key(0x1101, QByteArray::number(600100 + i)); break;
            case 109: o.key(0x1101, QByteArray::number(600200 + i)); break;
            case 94: o.num(static_cast<std::int16_t>(10 + i)); break;
            case 95: o.num(static_cast<std::int16_t>(5 + i)); break;
            case 50: o.num(static_cast<std::uint32_t>(1000000 * (i + 1))); break;
            case 51: o.num(static_cast<float>(2.5e8 * (i + 1))); break;
            case 110: o.num(static_cast<std::int32_t>(100 - i)); break; // tenths of a percent
            case 111: o.num(static_cast<std::int32_t>(-50 - i)); break;
            case 112: o.num(static_cast<float>((i % 2 ? -1 : 1) * 0.0123f)); break;
            case 115: o.num(static_cast<std::int32_t>(2)); break;
            default:
                switch (quotewire::fieldWire(id, false)) {
                case quotewire::FieldWire::Text: o.text(QByteArray()); break;
                case quotewire::FieldWire::Code: o.key(0, QByteArray()); break;
                case quotewire::FieldWire::I16: o.num(std::int16_t{0}); break;
                case quotewire::FieldWire::U8: o.num(std::uint8_t{0}); break;
                case quotewire::FieldWire::I64: o.num(std::int64_t{0}); break;
                case quotewire::FieldWire::Option: o.num(std::uint16_t{0}); break;
                default: o.num(std::int32_t{0}); break;
                }
            }
        }
        o.num(static_cast<std::int32_t>(0)); // sort value
    }
    return o.b;
}

} // namespace axpeer
