#include "quote/protocol/model/AxSimpleInit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ax {

namespace {

constexpr int kNameLength = 20;

// The bytes up to the first NUL (all 20 without one), as UTF-8.
QString nameOf(std::span<const std::uint8_t> b)
{
    int n = 0;
    while (n < kNameLength && b[n] != 0)
        ++n;
    return QString::fromUtf8(reinterpret_cast<const char*>(b.data()), n);
}

void writeName(std::uint8_t* out, const QString& name)
{
    QByteArray u = name.toUtf8();
    std::memcpy(out, u.constData(), std::min<qsizetype>(u.size(), kNameLength));
}

// Restores the read position when a record turns out incomplete.
struct Rewind {
    AxByteData& s;
    int at;
    bool keep = false;
    ~Rewind()
    {
        if (!keep) {
            s.seek();
            s.MoveOffset(at);
        }
    }
};

// Whether a segment reads as a time-zone record: a zone of hours and minutes (-12:00
// to +14:00) and a daylight-saving offset of at most two hours. A trading session, in
// minutes after midnight, does not (570 is no zone, a close of 690 no daylight-saving
// offset), so a type sent without a zone keeps all its sessions.
bool isTimeZoneSegment(const AxSecuTimeType& s)
{
    const int zone = s.getOpenTimeValue(), dst = s.getCloseTimeValue();
    return zone >= -1200 && zone <= 1400 && std::abs(zone % 100) < 60 && dst >= -2 && dst <= 2;
}

} // namespace

std::int16_t AxSecuTimeType::convert(std::int16_t raw) const
{
    if (timezone_ == -1)
        return raw;
    int v = raw - (timezone_ / 100 + dst_) * 60 - timezone_ % 100 + 480;
    return static_cast<std::int16_t>(v);
}

std::optional<AxSecuTimeType> AxSecuTimeType::initWithStream(AxByteData& stream)
{
    AxRecordValues v(axSecuTimeLayout());
    if (!axSecuTimeLayout().read(stream, v))
        return std::nullopt;
    return AxSecuTimeType(static_cast<std::int16_t>(v.get(AxSlot::SegOpen)),
                          static_cast<std::int16_t>(v.get(AxSlot::SegClose)));
}

std::optional<AxSimpleSecuType> AxSimpleSecuType::initWithStream(AxByteData& stream)
{
    AxSimpleSecuType t;
    Rewind rewind{stream, stream.getReadCount()};
    auto bytes = stream.unreadBytes();
    if (!axSecuTypeLayout().read(stream, t.values_))
        return std::nullopt;
    t.name_ = nameOf(bytes);
    int n = std::max<int>(0, t.typeTimeSize());
    if (stream.getUReadCount() < n * AxSecuTimeType::kLength)
        return std::nullopt;
    std::vector<AxSecuTimeType> segs;
    segs.reserve(n);
    for (int i = 0; i < n; ++i)
        segs.push_back(*AxSecuTimeType::initWithStream(stream));
    // The second-to-last segment, unless its open is -1, carries the time zone (open)
    // and the daylight-saving hours (close) and is not a trading segment, when it reads
    // as one.
    std::int16_t zone = -1, dst = -1;
    int zoneAt = n - 2;
    if (zoneAt >= 0 && segs[zoneAt].getOpenTimeValue() != -1 && isTimeZoneSegment(segs[zoneAt])) {
        zone = segs[zoneAt].getOpenTimeValue();
        dst = segs[zoneAt].getCloseTimeValue();
    } else {
        zoneAt = -1;
    }
    for (int i = 0; i < n; ++i) {
        if (i == zoneAt)
            continue;
        AxSecuTimeType s = segs[i];
        if (s.getOpenTimeValue() != -1 && s.getCloseTimeValue() != -1) {
            s.setTimezone(zone);
            s.setDst(zone == -1 ? 0 : dst);
        }
        t.typeTimes_.push_back(s);
    }
    rewind.keep = true;
    return t;
}

void AxSimpleSecuType::append(AxByteData& out, const QString& name, const AxRecordValues& fixed,
                              const std::vector<AxSecuTimeType>& wireSegments)
{
    AxRecordValues v = fixed;
    v.set(AxSlot::StTimeSize, static_cast<std::int64_t>(wireSegments.size()));
    std::uint8_t buf[36];
    axSecuTypeLayout().encode(v, buf);
    writeName(buf, name);
    out.write(buf, sizeof buf);
    for (const AxSecuTimeType& s : wireSegments) {
        out.writeValue(s.getOpenTimeValue());
        out.writeValue(s.getCloseTimeValue());
    }
}

std::optional<AxSimpleSecuMarketData> AxSimpleSecuMarketData::initWithStream(AxByteData& stream)
{
    AxSimpleSecuMarketData m;
    Rewind rewind{stream, stream.getReadCount()};
    auto bytes = stream.unreadBytes();
    if (!axSecuMarketLayout().read(stream, m.values_))
        return std::nullopt;
    m.name_ = nameOf(bytes.subspan(6));
    int n = std::max<std::int32_t>(0, m.count());
    for (int i = 0; i < n; ++i) {
        auto t = AxSimpleSecuType::initWithStream(stream);
        if (!t)
            return std::nullopt;
        m.secuTypeList_.push_back(std::make_shared<const AxSimpleSecuType>(std::move(*t)));
    }
    rewind.keep = true;
    return m;
}

void AxSimpleSecuMarketData::appendHead(AxByteData& out, const QString& name, const AxRecordValues& fixed)
{
    std::uint8_t buf[34];
    axSecuMarketLayout().encode(fixed, buf);
    writeName(buf + 6, name);
    out.write(buf, sizeof buf);
}

void AxReqSimpleInit::writeTo(AxByteData& out) const
{
    out.writeValue(charset_);
    out.writeValue(static_cast<std::int16_t>(marketTypes_.size()));
    for (std::int16_t t : marketTypes_)
        out.writeValue(t);
}

AxAnsSimpleSecuInit::AxAnsSimpleSecuInit(AxByteData& stream) : AxAnswerData(stream)
{
    if (error_ || !stream.readValue(size_) || !stream.readValue(alignment_))
        return;
    int n = std::max<int>(0, size_);
    for (int i = 0; i < n; ++i) {
        auto m = AxSimpleSecuMarketData::initWithStream(stream);
        if (!m)
            return;
        markets_.push_back(std::make_shared<const AxSimpleSecuMarketData>(std::move(*m)));
    }
    complete_ = true;
}

AxQuoteSimpleInitPacket::AxQuoteSimpleInitPacket()
    : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::SimpleInit, AxQuoteReqType::SimpleInit),
      req_(std::make_shared<AxReqSimpleInit>())
{
    addReqData(req_);
}

AxQuoteSimpleInitPacket::AxQuoteSimpleInitPacket(AxFromStream f, const AxByteData& body)
    : AxQuotePacket(f, body), req_(std::make_shared<AxReqSimpleInit>())
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::SimpleInit;
    unpack(body);
}

std::unique_ptr<AxAnswerData> AxQuoteSimpleInitPacket::decodeAnswer(AxByteData& body)
{
    auto a = std::make_unique<AxAnsSimpleSecuInit>(body);
    markets_ = a->markets();
    return a;
}

AxHqServerTimePacket::AxHqServerTimePacket()
    : AxQuotePacket(kAxQuoteSubSystemNo, AxQuoteReqType::ServerTime, AxQuoteReqType::ServerTime)
{
}

AxHqServerTimePacket::AxHqServerTimePacket(AxFromStream f, const AxByteData& body) : AxQuotePacket(f, body)
{
    subSystemNo_ = kAxQuoteSubSystemNo;
    fundId_ = AxQuoteReqType::ServerTime;
    unpack(body);
}

void AxHqServerTimePacket::fillAsk()
{
    addReqData(AxCodeInfo(QStringLiteral("000000"), static_cast<std::int16_t>(codeType_)));
}

bool AxHqServerTimePacket::unpack(const AxByteData& data)
{
    if (!AxQuotePacket::unpack(data) || responseData_->getError())
        return false;
    answerBody_->readValue(timeStamp_);
    return true;
}

} // namespace ax
