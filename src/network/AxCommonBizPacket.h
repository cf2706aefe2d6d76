#pragma once
// Root of every business packet: the system number a request is addressed to (tag "4"
// of its event), the function id (tag "5"), the answer body a packet was decoded from
// and the character set of its texts. Table packets, quote packets and every packet
// family derive from it.
#include "network/AxByteData.h"
#include "network/AxEsbMessage.h"

#include <memory>
#include <optional>

namespace ax {

// Marks the constructors that decode an answer body (initWithStream:) instead of
// building a request.
struct AxFromStream {
    explicit AxFromStream() = default;
};

// What the transport needs of a packet.
class AxIBizPacket {
public:
    virtual ~AxIBizPacket() = default;
    virtual int getSystemNo() const = 0;
    virtual int getSubSystemNo() const = 0;
    virtual int getFunctionId() const = 0;
    virtual const AxByteData* getRawContent() const = 0;
    // The request body; null when the packet has nothing to send.
    virtual std::unique_ptr<AxByteData> pack() = 0;
    virtual bool unpack(const AxByteData& data) = 0;
};

class AxCommonBizPacket : public AxIBizPacket {
public:
    // initWithSubSysNo:funId: a request of function `funId` to system `subSysNo`, UTF-8.
    AxCommonBizPacket(int subSysNo, int funId);
    // initWithStream: keeps `body` as the raw content, UTF-8; system and function stay 0.
    AxCommonBizPacket(AxFromStream, const AxByteData& body);
    ~AxCommonBizPacket() override;
    AxCommonBizPacket(const AxCommonBizPacket&) = delete;
    AxCommonBizPacket& operator=(const AxCommonBizPacket&) = delete;

    int getSystemNo() const override { return systemNo_; }
    int getSubSystemNo() const override { return subSystemNo_; }
    int getFunctionId() const override { return fundId_; }
    // The answer body the packet was made from, or null for a request.
    const AxByteData* getRawContent() const override { return rawContent_.get(); }
    AxCharSet getCharset() const { return charSet_; }
    void setCharset(AxCharSet charSet) { charSet_ = charSet; }
    void setCompanyNO(int companyNO) { companyNO_ = companyNO; }

    // Trade name/value pairs of tag "70". No packet of the system has any: this is null,
    // and addTradeNvData stores nothing, so tag "70" always goes out empty.
    const AxStringMap* getTradeNvDic() const { return tradeNV_ ? &*tradeNV_ : nullptr; }
    void addTradeNvData(const QString& value, const QString& key);

    // Whether a family member built from an answer body (initWithStream) takes its
    // member's system and function; the transport's answers carry no address (0, 0).
    static constexpr bool kAnswerNamesMember = false;

    // True for the quote systems 107, 108 and 109.
    static bool isQuotePacket(int subSystemNo);

    // The root has no content: null / false. Subclasses pack and unpack theirs.
    std::unique_ptr<AxByteData> pack() override;
    bool unpack(const AxByteData& data) override;

protected:
    int subSystemNo_ = 0;
    int fundId_ = 0;
    int systemNo_ = 0;
    int companyNO_ = 0;
    std::unique_ptr<AxByteData> rawContent_;
    AxCharSet charSet_ = kAxCharSetUTF8;
    std::optional<AxStringMap> tradeNV_;
};

} // namespace ax
