#pragma once
// Code table requests: the init information (0x040A, a code-to-name list per market)
// and the full code table (0x13EC: per market its checksum, name and version, and per
// security type its parameters, trading segments and securities).
//
// Every count is checked against the bytes left: a market, type block, list or
// security cut short ends decoding, and the answer then says it is not complete, so a
// caller never mistakes a cut table for the whole one.
#include "quote/protocol/frame/AxQuotePacket.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <map>
#include <optional>
#include <vector>

namespace ax {

class SecuritiesCRC final : public AxIQuoteRequest {
public:
    SecuritiesCRC() = default;
    SecuritiesCRC(std::int16_t marketType, std::int32_t crc) : marketType_(marketType), crc_(crc) {}
    std::int16_t getMarketType() const { return marketType_; }
    void setMarketType(std::int16_t v) { marketType_ = v; }
    std::int32_t getCRC() const { return crc_; }
    void setCRC(std::int32_t v) { crc_ = v; }
    void writeTo(AxByteData& out) const override;
    int getLength() const override { return 6; }

private:
    std::int16_t marketType_ = 0;
    std::int32_t crc_ = 0;
};

// ---------------------------------------------------------------------------------
// Init information.
class AxQuoteInitInfoMarketCRC final : public AxIQuoteRequest {
public:
    void add(std::int16_t marketType, std::int32_t crc) { list_.emplace_back(marketType, crc); }
    void writeTo(AxByteData& out) const override;
    int getLength() const override { return 6 * static_cast<int>(list_.size()); }

private:
    std::vector<SecuritiesCRC> list_;
};

class AxQuoteInitInfoAnsData final : public AxAnswerData {
public:
    struct CodeList {
        std::uint16_t type = 0;
        std::int32_t count = 0;
        std::map<QString, QString> data; // code text -> name
    };

    explicit AxQuoteInitInfoAnsData(AxByteData& stream);
    std::int16_t getMarketCount() const { return marketCount_; }
    std::uint8_t getVersion() const { return version_; }
    std::int16_t getDetailMarketCount() const { return detailMarketCount_; }
    const std::vector<SecuritiesCRC>& getMarketCRC() const { return marketCRCList_; }
    const std::vector<CodeList>& codeLists() const { return lists_; }
    // The code lists by market type in decimal text: "type", "count" and "data" (code
    // text to name).
    QVariantMap getSimpleInfoDictionary() const;
    bool isComplete() const { return complete_; }

private:
    std::int16_t marketCount_ = 0;
    std::uint8_t version_ = 0;
    std::int16_t detailMarketCount_ = 0;
    std::vector<SecuritiesCRC> marketCRCList_;
    std::vector<CodeList> lists_;
    bool complete_ = false;
};

class AxQuoteInitInfoPacket final : public AxQuotePacket {
public:
    AxQuoteInitInfoPacket();
    AxQuoteInitInfoPacket(AxFromStream, const AxByteData& body);
    void addMarketInfoWidthMarketType(std::int16_t marketType, std::int32_t crc) { marketCRC_->add(marketType, crc); }
    const AxQuoteInitInfoAnsData* getAnsInitData() const;
    std::optional<AxCodeInfo> getCodeInfoWith(const QString& code) const;
    std::optional<QString> getStockNameWith(const QString& code) const;

protected:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;

private:
    std::shared_ptr<AxQuoteInitInfoMarketCRC> marketCRC_ = std::make_shared<AxQuoteInitInfoMarketCRC>();
    QHash<QString, AxCodeInfo> codeInfoList_;
    QHash<QString, QString> codeNameList_;
};

// ---------------------------------------------------------------------------------
// Full code table.
struct SecuTimeType {
    std::int16_t openTime = 0;
    std::int16_t closeTime = 0;
};

struct SecuInfo {
    QByteArray code; // raw bytes up to the first zero
    QByteArray name;
    QString stockCode;
    QString stockName;
    QString pinyin;
    std::uint8_t flag = 0; // updates: 1 add, 2 replace, 3 delete
};

struct SecuType {
    QString typeName;
    std::int16_t stockType = 0;
    std::int16_t total = 0;
    std::int16_t offset = 0;
    std::int16_t priceUnit = 0;
    std::int16_t totalTime = 0;
    std::uint8_t codeLength = 0;
    std::uint8_t nameLength = 0;
    std::int16_t reserved = 0;
    std::int16_t typeTimeSize = 0;
    std::vector<SecuTimeType> secuTypeTimeList;
    std::int16_t secuSize = 0;
    std::vector<SecuInfo> secuInfoList;
};

struct SecuMarketData {
    SecuritiesCRC secuCRC;
    QString typeName;
    std::int16_t version = 0;
    std::int16_t reserved = 0;
    std::int32_t count = 0;
    std::vector<SecuType> secuTypeList;
};

class AxReqInitData final : public AxIQuoteRequest {
public:
    void setCharSet(std::int16_t v) { charset_ = v; }
    std::int16_t charSet() const { return charset_; }
    void addSecuCRC(const SecuritiesCRC& c) { secuCRCarr_.push_back(c); }
    const std::vector<SecuritiesCRC>& secuCRCs() const { return secuCRCarr_; }
    void writeTo(AxByteData& out) const override;
    // The bytes written: 4 + 6 per market.
    int getLength() const override { return 4 + 6 * static_cast<int>(secuCRCarr_.size()); }

private:
    std::int16_t charset_ = 1;
    std::vector<SecuritiesCRC> secuCRCarr_;
};

class AxAnsInitData final : public AxAnswerData {
public:
    explicit AxAnsInitData(AxByteData& stream);
    std::int16_t getSize() const { return size_; }
    const std::vector<SecuMarketData>& getData() const { return marketData_; }
    // True when every announced market, type, segment and security was read.
    bool isComplete() const { return complete_; }

private:
    std::int16_t size_ = 0;
    std::int16_t alignment_ = 0;
    std::vector<SecuMarketData> marketData_;
    bool complete_ = false;
};

class AxQuoteInitData final : public AxQuotePacket {
public:
    AxQuoteInitData();
    AxQuoteInitData(AxFromStream, const AxByteData& body);
    void setCharset(std::int16_t v) { req_->setCharSet(v); }
    void addReqSecuritiesCRC(const SecuritiesCRC& c) { req_->addSecuCRC(c); }
    void addReqSecuritiesCRCWithMarket(std::int16_t market, std::int32_t crc) { req_->addSecuCRC({market, crc}); }
    const AxAnsInitData* getAns() const;
    int getAnsSize() const { return getAns() ? getAns()->getSize() : 0; }
    // The answer's markets (empty without an answer).
    const std::vector<SecuMarketData>& getAnsInitData() const;

protected:
    void fillAsk() override;
    std::unique_ptr<AxAnswerData> decodeAnswer(AxByteData& body) override;

private:
    std::shared_ptr<AxReqInitData> req_ = std::make_shared<AxReqInitData>();
};

} // namespace ax
