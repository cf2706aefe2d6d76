#pragma once
// One request or answer on the wire: the tag=value message with its frame head, the
// process-wide event-id counter, the mobile-reserved key/value block (token, mark id,
// client identity, quote subscription field) and the typed tag accessors.
#include "network/AxByteData.h"
#include "network/AxEsbMessage.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <span>

namespace ax {

class AxCommonBizPacket; // packet base, network/AxCommonBizPacket.h

class AxNetEvent {
public:
    // Frame payload limits: a head announcing another length is a broken stream.
    static constexpr int kMinFrameLength = 1;
    static constexpr int kMaxFrameLength = 0x300000;
    static constexpr int kFrameHeadLength = 4;
    // First id of the process-wide counter; 0 marks pushed data.
    static constexpr std::int32_t kFirstEventId = 500;

    // init: empty message, UTF-8, no event id (push subscriptions).
    AxNetEvent();

    // initWithPacketObject: time-out 0, next event id, tag "4" = getSubSystemNo(),
    // tag "5" = getFunctionId(), tag "8" = pack() (when it gives bytes), tag "70" =
    // getTradeNvDic() pairs (empty raw value when none); the packet is retained.
    // The packet type provides: int getSubSystemNo(), int getFunctionId(),
    // pack() returning std::unique_ptr<AxByteData> (null for no body) and
    // getTradeNvDic() returning AxStringMap (or a pointer to one, null for none).
    template <typename Packet>
    explicit AxNetEvent(std::shared_ptr<Packet> packet);
    // setPacketObject: the same without taking a new event id.
    template <typename Packet>
    void setPacketObject(std::shared_ptr<Packet> packet);
    // The packet the request was built from (kept alive by the event), or null.
    AxCommonBizPacket* getPacketObject() const { return packet_.get(); }
    std::shared_ptr<AxCommonBizPacket> sharedPacketObject() const { return packet_; }

    // initWithData:FuncId:DataBuf:[CharSet:]: next event id, tags "4" and "5"; with a
    // buffer tag "8" is set, without one the event is an authentication event (no
    // subscription field is ever added).
    AxNetEvent(int subSystemNo, int functionId, const AxByteData* body);
    AxNetEvent(int subSystemNo, int functionId, const AxByteData* body, AxCharSet charSet);

    // initWithDataStream:WithHead: decodes a received frame (or, without head, a bare
    // payload). Never null. A head that fails its check gives an empty event; broken
    // content gives an event with isBroken() set.
    static std::unique_ptr<AxNetEvent> initWithDataStream(const AxByteData& data, bool withHead);
    static std::unique_ptr<AxNetEvent> initWithDataStream(std::span<const std::uint8_t> data,
                                                          bool withHead);
    // The payload length of the head at the start of `data` when at least 4 bytes are
    // there and the check byte matches, else 0 (the length limits are not tested).
    static int checkHeadAvailable(const AxByteData& data);
    static int checkHeadAvailable(std::span<const std::uint8_t> data);
    // The 4 head bytes for a payload of `length` bytes.
    static void writeFrameHead(std::uint8_t head[4], int length);

    // The whole frame: generateMobileReserved, then head and payload. A payload beyond
    // kMaxFrameLength cannot be framed: the result is empty (getDatalen() 0).
    AxByteData pack();
    // Appends key "=" value 0x00 for every pair, in the map's order, in charSet().
    void Dictionary2Byte(const AxStringMap& map, AxByteData& out) const;
    void setTradeNVpairs(const AxStringMap& map);
    // Subscription field (unless authentication), then tag "69" = mobileReserved pairs.
    void generateMobileReserved();

    void setEventTimeout(int ms) { timeout_ = ms; }
    int getEventTimeout() const { return timeout_; }

    // Quote push subscription.
    void subscribeQuote(int kind, const QStringList& stockCodes);
    void unsubscribeQuote();
    void unsubscribeQuote(short kind);
    void addQuoteSubscibeField();
    int getAutoPushFunctionId() const;
    void subscribeInfo(int kind, const QStringList& serviceNos);
    void unsubscribeInfo() { unSubscribeInfo_ = true; }
    void addInfoSubscibeField() {}
    bool isExtAutoPush() const { return isExtAutoPush_; }
    void setIsExtAutoPush(bool v) { isExtAutoPush_ = v; }
    int getSafeType() const { return 0; }
    void setSafeType(int) {}
    // The process-wide 64-bit volume switch read by the subscription field
    // (AxSecretToolkit::setVolume64 sets it).
    static void setVolume64(bool on);
    static bool isVolume64();

    // Tags.
    void setSubSystemNo(int v);
    int getSubSystemNo() const;
    void setFunctionId(int v);
    int getFunctionId() const;
    void setBranchNo(int v);
    int getBranchNo() const;
    void setRetunCode(int v);
    int getRetunCode() const;
    int getReturnCode() const { return getRetunCode(); }
    // The character-set argument is not used: the body is opaque here.
    void setMessageBody(const AxByteData* body, AxCharSet charSet = kAxCharSetUTF8);
    // The body (owned by the event, cursor at its start), or null.
    AxByteData* getMessageBody();
    const AxByteData* getMessageBody() const;
    void setEventID(int v);
    int getEventID() const;
    void setSenderId(int v);
    int getSenderId() const;
    void setErrorNO(int v);
    int getErrorNO() const;
    void setErrorInfo(const QString& v);
    QString getErrorInfo() const;
    void setCompressId(int v);
    int getCompressId() const;
    void setSystemNo(int v);
    int getSystemNo() const;
    void setMobileReserved(const AxByteData& block);
    const AxByteData* getMobileReservedBody() const;
    void setRouteInfo(const QString& v);
    QString getRouteInfo() const;
    void setRouteInfoCount(const QStringList& routes);

    // Mobile-reserved pairs sent in tag "69". The identity setters ignore nullopt.
    void setToken(const QString& token);
    QString getToken() const;
    void setMarkIdValue(const std::optional<QString>& v);
    // From the pairs of a received message.
    QString getMarkIdValue() const;
    void setClientVersionValue(const std::optional<QString>& v);
    void setClientTypeValue(const std::optional<QString>& v);
    void setClientUnquieValue(const std::optional<QString>& v);
    void setResveredData(const QString& value, const QString& key);
    std::optional<QString> getReservedData(const QString& key) const;
    // The pairs this event sends (with the token received, unless one was set).
    AxStringMap mobileReserved() const;

    AxEsbMessage& jolvMessage() { return jolvMessage_; }
    const AxEsbMessage& jolvMessage() const { return jolvMessage_; }
    AxCharSet charSet() const { return charSet_; }
    bool authentication() const { return authentication_; }
    // The received content could not be decoded (truncated entry, bad inflation): the
    // receive path answers it as broken data (-102).
    bool isBroken() const { return broken_; }
    // A time-out delivered after an earlier one since the last page presentation: still
    // a time-out (return code 1, -102), marked so that a page can leave out a second
    // alert. Local to the process; never on the wire.
    bool isRepeatedTimeOut() const { return repeatedTimeOut_; }
    void setRepeatedTimeOut(bool v) { repeatedTimeOut_ = v; }
    // The time-out of a request whose time ran out while its link stood (the server did
    // not answer in time), as against a link lost, broken data or a failed send, which
    // carry the same -102. Local to the process; never on the wire.
    bool isUnanswered() const { return unanswered_; }
    void setUnanswered(bool v) { unanswered_ = v; }
    // A request that moves money (an order, cancel, transfer, signing ...) is never sent
    // again by the transport on its own, also not after a token renewal: the customer
    // decides. Local to the process; never on the wire.
    bool isResendable() const { return resendable_; }
    void setResendable(bool v) { resendable_ = v; }

    // The next id of the process-wide counter (atomic).
    static std::int32_t takeNextEventId();

private:
    static const AxByteData* bodyOf(const std::unique_ptr<AxByteData>& b) { return b.get(); }
    static const AxByteData* bodyOf(const std::shared_ptr<AxByteData>& b) { return b.get(); }
    static const AxByteData* bodyOf(const AxByteData* b) { return b; }
    static const AxStringMap* pairsOf(const AxStringMap& m) { return &m; }
    static const AxStringMap* pairsOf(const AxStringMap* m) { return m; }
    void fillFromPacket(int subSystemNo, int functionId, const AxByteData* body,
                        const AxStringMap* tradePairs);
    // The non-empty token of a received message's pairs, or a null text.
    QString receivedToken() const;

    AxEsbMessage jolvMessage_;
    AxCharSet charSet_ = kAxCharSetUTF8;
    int timeout_ = 0;
    AxStringMap mobileReserved_;
    // A received event: a non-empty token in its message's pairs reads as if set by
    // setToken (one set later takes its place). It is read from the pairs when asked
    // for, so that an answer whose token nobody reads decodes none.
    bool received_ = false;
    bool unSubscribeQuote_ = false;
    bool unSubscribeCapital_ = false;
    std::optional<QStringList> quoteRealTimeDataSubscribe_;
    std::optional<QStringList> quoteCapitalFlowDataSubscribe_;
    bool unSubscribeInfo_ = false;
    std::optional<QStringList> infoSubscribe_;
    int autopushfundid_ = 0;
    bool authentication_ = false;
    bool isExtAutoPush_ = false;
    bool broken_ = false;
    bool repeatedTimeOut_ = false;
    bool unanswered_ = false;
    bool resendable_ = true;
    std::shared_ptr<AxCommonBizPacket> packet_;
};

template <typename Packet>
AxNetEvent::AxNetEvent(std::shared_ptr<Packet> packet)
{
    jolvMessage_.setIntegerTag(QStringLiteral("11"), takeNextEventId());
    setPacketObject(std::move(packet));
}

template <typename Packet>
void AxNetEvent::setPacketObject(std::shared_ptr<Packet> packet)
{
    timeout_ = 0;
    if (!packet)
        return;
    auto body = packet->pack();
    auto pairs = packet->getTradeNvDic();
    fillFromPacket(packet->getSubSystemNo(), packet->getFunctionId(), bodyOf(body), pairsOf(pairs));
    packet_ = std::move(packet);
}

} // namespace ax
