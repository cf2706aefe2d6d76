#include "network/AxNetEvent.h"

#include "network/AxWireText.h"

#include <atomic>

namespace ax {

namespace {

std::atomic<std::int32_t> gNextEventId{AxNetEvent::kFirstEventId};
std::atomic<bool> gVolume64{false};

const QString kTagSubSystem = QStringLiteral("4");
const QString kTagFunction = QStringLiteral("5");
const QString kTagBranch = QStringLiteral("6");
const QString kTagReturnCode = QStringLiteral("7");
const QString kTagBody = QStringLiteral("8");
const QString kTagEventId = QStringLiteral("11");
const QString kTagSender = QStringLiteral("12");
const QString kTagErrorNo = QStringLiteral("19");
const QString kTagErrorInfo = QStringLiteral("20");
const QString kTagCompress = QStringLiteral("43");
const QString kTagSystemNo = QStringLiteral("46");
const QString kTagMobileReserved = QStringLiteral("69");
const QString kTagTradePairs = QStringLiteral("70");
const QString kTagRouteInfo = QStringLiteral("71");
const QString kTagRouteList = QStringLiteral("84");

const QString kKeyToken = QStringLiteral("vtk");
const QString kKeyMarkId = QStringLiteral("markid");
const QString kKeyClientVersion = QStringLiteral("clientVersion");
const QString kKeyClientType = QStringLiteral("clientType");
const QString kKeyClientUnique = QStringLiteral("clientUnique");
const QString kKeySubscription = QStringLiteral("1");

} // namespace

std::int32_t AxNetEvent::takeNextEventId()
{
    return gNextEventId.fetch_add(1, std::memory_order_relaxed);
}

void AxNetEvent::setVolume64(bool on)
{
    gVolume64.store(on, std::memory_order_relaxed);
}

bool AxNetEvent::isVolume64()
{
    return gVolume64.load(std::memory_order_relaxed);
}

AxNetEvent::AxNetEvent() = default;

AxNetEvent::AxNetEvent(int subSystemNo, int functionId, const AxByteData* body)
    : AxNetEvent(subSystemNo, functionId, body, kAxCharSetUTF8)
{
}

AxNetEvent::AxNetEvent(int subSystemNo, int functionId, const AxByteData* body, AxCharSet charSet)
    : charSet_(charSet)
{
    jolvMessage_.setIntegerTag(kTagEventId, takeNextEventId());
    setSubSystemNo(subSystemNo);
    setFunctionId(functionId);
    if (body) {
        jolvMessage_.setRawDataTag(kTagBody, body);
        authentication_ = false;
    } else {
        authentication_ = true;
    }
}

void AxNetEvent::fillFromPacket(int subSystemNo, int functionId, const AxByteData* body,
                                const AxStringMap* tradePairs)
{
    setSubSystemNo(subSystemNo);
    setFunctionId(functionId);
    if (body)
        jolvMessage_.setRawDataTag(kTagBody, body);
    setTradeNVpairs(tradePairs ? *tradePairs : AxStringMap{});
}

std::unique_ptr<AxNetEvent> AxNetEvent::initWithDataStream(const AxByteData& data, bool withHead)
{
    return initWithDataStream(data.bytes(), withHead);
}

std::unique_ptr<AxNetEvent> AxNetEvent::initWithDataStream(std::span<const std::uint8_t> data,
                                                           bool withHead)
{
    auto ev = std::make_unique<AxNetEvent>();
    std::span<const std::uint8_t> payload = data;
    if (withHead) {
        const int length = checkHeadAvailable(data);
        if (length <= 0)
            return ev;
        if (data.size() - kFrameHeadLength < static_cast<std::size_t>(length)) {
            ev->broken_ = true; // the head announces more than was received
            return ev;
        }
        payload = data.subspan(kFrameHeadLength, static_cast<std::size_t>(length));
    }
    if (!ev->jolvMessage_.unpack(payload, kAxCharSetUTF8))
        ev->broken_ = true;
    ev->received_ = true;
    return ev;
}

int AxNetEvent::checkHeadAvailable(const AxByteData& data)
{
    return checkHeadAvailable(data.bytes());
}

int AxNetEvent::checkHeadAvailable(std::span<const std::uint8_t> data)
{
    if (data.size() < static_cast<std::size_t>(kFrameHeadLength))
        return 0;
    if (data[0] != (data[1] ^ data[2] ^ data[3]))
        return 0;
    return (int(data[1]) << 16) | (int(data[2]) << 8) | int(data[3]);
}

void AxNetEvent::writeFrameHead(std::uint8_t head[4], int length)
{
    head[1] = static_cast<std::uint8_t>((length >> 16) & 0xFF);
    head[2] = static_cast<std::uint8_t>((length >> 8) & 0xFF);
    head[3] = static_cast<std::uint8_t>(length & 0xFF);
    head[0] = head[1] ^ head[2] ^ head[3];
}

AxByteData AxNetEvent::pack()
{
    generateMobileReserved();
    AxByteData frame;
    std::uint8_t head[4] = {0, 0, 0, 0};
    frame.write(head, 4);
    jolvMessage_.pack(frame, charSet_);
    const int length = frame.getDatalen() - kFrameHeadLength;
    if (length < kMinFrameLength || length > kMaxFrameLength)
        return AxByteData::initWithSize(0); // a peer would take such a head as a broken stream
    writeFrameHead(frame.data(), length);
    frame.seek();
    return frame;
}

void AxNetEvent::Dictionary2Byte(const AxStringMap& map, AxByteData& out) const
{
    for (const auto& [key, value] : map) {
        wire::Rollback rb(out);
        if (!wire::writeText(out, key, charSet_))
            continue;
        out.addEqual();
        if (!wire::writeText(out, value, charSet_)) {
            rb.undo();
            continue;
        }
        out.addSplit();
    }
}

void AxNetEvent::setTradeNVpairs(const AxStringMap& map)
{
    AxByteData block = AxByteData::initWithSize(0);
    Dictionary2Byte(map, block);
    jolvMessage_.setRawDataTag(kTagTradePairs, std::move(block));
}

void AxNetEvent::generateMobileReserved()
{
    if (!authentication_)
        addQuoteSubscibeField();
    if (const QString token = receivedToken(); !token.isEmpty())
        mobileReserved_.try_emplace(kKeyToken, token);
    AxByteData block = AxByteData::initWithSize(0);
    Dictionary2Byte(mobileReserved_, block);
    jolvMessage_.setRawDataTag(kTagMobileReserved, std::move(block));
}

void AxNetEvent::subscribeQuote(int kind, const QStringList& stockCodes)
{
    quoteRealTimeDataSubscribe_ = QStringList();
    quoteCapitalFlowDataSubscribe_ = QStringList();
    if (kind == 0) {
        quoteRealTimeDataSubscribe_ = stockCodes;
        unSubscribeQuote_ = false;
    } else if (kind == 1) {
        quoteCapitalFlowDataSubscribe_ = stockCodes;
        unSubscribeCapital_ = false;
    }
}

void AxNetEvent::unsubscribeQuote()
{
    unSubscribeQuote_ = true;
}

void AxNetEvent::unsubscribeQuote(short kind)
{
    if (kind == 0) {
        unSubscribeQuote_ = true;
        unSubscribeCapital_ = false;
    } else if (kind == 1) {
        unSubscribeQuote_ = false;
        unSubscribeCapital_ = true;
    }
}

void AxNetEvent::addQuoteSubscibeField()
{
    const QString f = isVolume64() ? QStringLiteral("201")
                    : isExtAutoPush_ ? QStringLiteral("107")
                                     : QStringLiteral("101");
    if (unSubscribeQuote_) {
        mobileReserved_[kKeySubscription] = f;
        return;
    }
    if (unSubscribeCapital_) {
        mobileReserved_[kKeySubscription] = QStringLiteral("105");
        return;
    }
    if (!quoteRealTimeDataSubscribe_ && !quoteCapitalFlowDataSubscribe_)
        return;
    QString value;
    if (quoteRealTimeDataSubscribe_ && !quoteRealTimeDataSubscribe_->isEmpty()) {
        const QString& first = quoteRealTimeDataSubscribe_->first();
        if (first.startsWith(QLatin1String("108")) || first.startsWith(QLatin1String("109"))) {
            value = first;
        } else {
            value = f + QLatin1Char('-') + quoteRealTimeDataSubscribe_->join(QLatin1Char(',')) +
                    QLatin1Char('#');
            autopushfundid_ = f.toInt();
        }
    }
    if (quoteCapitalFlowDataSubscribe_ && !quoteCapitalFlowDataSubscribe_->isEmpty()) {
        value = QStringLiteral("105-") + quoteCapitalFlowDataSubscribe_->join(QLatin1Char(','));
        autopushfundid_ = 105;
    }
    mobileReserved_[kKeySubscription] = value;
}

int AxNetEvent::getAutoPushFunctionId() const
{
    const int f = getFunctionId();
    return f != 0 ? f : autopushfundid_;
}

void AxNetEvent::subscribeInfo(int kind, const QStringList& serviceNos)
{
    (void)kind;
    infoSubscribe_ = serviceNos;
    unSubscribeInfo_ = false;
}

void AxNetEvent::setSubSystemNo(int v) { jolvMessage_.setIntegerTag(kTagSubSystem, v); }
int AxNetEvent::getSubSystemNo() const { return jolvMessage_.getIntegerTag(kTagSubSystem); }
void AxNetEvent::setFunctionId(int v) { jolvMessage_.setIntegerTag(kTagFunction, v); }
int AxNetEvent::getFunctionId() const { return jolvMessage_.getIntegerTag(kTagFunction); }
void AxNetEvent::setBranchNo(int v) { jolvMessage_.setIntegerTag(kTagBranch, v); }
int AxNetEvent::getBranchNo() const { return jolvMessage_.getIntegerTag(kTagBranch); }
void AxNetEvent::setRetunCode(int v) { jolvMessage_.setIntegerTag(kTagReturnCode, v); }
int AxNetEvent::getRetunCode() const { return jolvMessage_.getIntegerTag(kTagReturnCode); }

void AxNetEvent::setMessageBody(const AxByteData* body, AxCharSet)
{
    jolvMessage_.setRawDataTag(kTagBody, body);
}

AxByteData* AxNetEvent::getMessageBody()
{
    AxByteData* b = jolvMessage_.getRawDataTag(kTagBody);
    if (b)
        b->seek();
    return b;
}

const AxByteData* AxNetEvent::getMessageBody() const
{
    return jolvMessage_.getRawDataTag(kTagBody);
}

void AxNetEvent::setEventID(int v) { jolvMessage_.setIntegerTag(kTagEventId, v); }
int AxNetEvent::getEventID() const { return jolvMessage_.getIntegerTag(kTagEventId); }
void AxNetEvent::setSenderId(int v) { jolvMessage_.setIntegerTag(kTagSender, v); }
int AxNetEvent::getSenderId() const { return jolvMessage_.getIntegerTag(kTagSender); }
void AxNetEvent::setErrorNO(int v) { jolvMessage_.setIntegerTag(kTagErrorNo, v); }
int AxNetEvent::getErrorNO() const { return jolvMessage_.getIntegerTag(kTagErrorNo); }
void AxNetEvent::setErrorInfo(const QString& v) { jolvMessage_.setStringTag(kTagErrorInfo, v); }
QString AxNetEvent::getErrorInfo() const
{
    return jolvMessage_.getStringTag(kTagErrorInfo).value_or(QString());
}
void AxNetEvent::setCompressId(int v) { jolvMessage_.setIntegerTag(kTagCompress, v); }
int AxNetEvent::getCompressId() const { return jolvMessage_.getIntegerTag(kTagCompress); }
void AxNetEvent::setSystemNo(int v) { jolvMessage_.setIntegerTag(kTagSystemNo, v); }
int AxNetEvent::getSystemNo() const { return jolvMessage_.getIntegerTag(kTagSystemNo); }

void AxNetEvent::setMobileReserved(const AxByteData& block)
{
    jolvMessage_.setRawDataTag(kTagMobileReserved, &block);
}

const AxByteData* AxNetEvent::getMobileReservedBody() const
{
    return jolvMessage_.getRawDataTag(kTagMobileReserved);
}

void AxNetEvent::setRouteInfo(const QString& v) { jolvMessage_.setStringTag(kTagRouteInfo, v); }
QString AxNetEvent::getRouteInfo() const
{
    return jolvMessage_.getStringTag(kTagRouteInfo).value_or(QString());
}
void AxNetEvent::setRouteInfoCount(const QStringList& routes)
{
    jolvMessage_.setArrayTag(kTagRouteList, routes);
}

void AxNetEvent::setToken(const QString& token) { mobileReserved_[kKeyToken] = token; }
QString AxNetEvent::getToken() const
{
    auto it = mobileReserved_.find(kKeyToken);
    return it == mobileReserved_.end() ? receivedToken() : it->second;
}

QString AxNetEvent::receivedToken() const
{
    if (!received_)
        return QString();
    auto token = jolvMessage_.mobileReservedValue(kKeyToken);
    return token && !token->isEmpty() ? *token : QString();
}

AxStringMap AxNetEvent::mobileReserved() const
{
    AxStringMap pairs = mobileReserved_;
    if (const QString token = receivedToken(); !token.isEmpty())
        pairs.try_emplace(kKeyToken, token);
    return pairs;
}

void AxNetEvent::setMarkIdValue(const std::optional<QString>& v)
{
    if (v)
        mobileReserved_[kKeyMarkId] = *v;
}

QString AxNetEvent::getMarkIdValue() const
{
    return jolvMessage_.mobileReservedValue(kKeyMarkId).value_or(QString());
}

void AxNetEvent::setClientVersionValue(const std::optional<QString>& v)
{
    if (v)
        mobileReserved_[kKeyClientVersion] = *v;
}

void AxNetEvent::setClientTypeValue(const std::optional<QString>& v)
{
    if (v)
        mobileReserved_[kKeyClientType] = *v;
}

void AxNetEvent::setClientUnquieValue(const std::optional<QString>& v)
{
    if (v)
        mobileReserved_[kKeyClientUnique] = *v;
}

void AxNetEvent::setResveredData(const QString& value, const QString& key)
{
    mobileReserved_[key] = value;
}

std::optional<QString> AxNetEvent::getReservedData(const QString& key) const
{
    auto own = mobileReserved_.find(key);
    if (own != mobileReserved_.end())
        return own->second;
    return jolvMessage_.mobileReservedValue(key);
}

} // namespace ax
