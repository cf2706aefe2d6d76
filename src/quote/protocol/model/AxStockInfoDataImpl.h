#pragma once
// The process-wide store of what the quote server said about its markets at start-up:
// per market its security types, per security type its price unit, trading segments,
// time zone and decimals. Everything that turns an integer price into text or needs
// the length of a trading day asks it. Until it is filled every lookup falls back:
// price unit 1000, decimals by the code-type rule, 330/255/240 trading minutes.
//
// The two maps are also kept in the settings store's runtime memory ("topMarket" and
// "subMarket"), so that readAndInitMemData finds a store filled once again.
// Created once under a lock, then used on the main thread only.
#include "quote/protocol/model/AxSimpleInit.h"

#include <QMap>
#include <QMetaType>
#include <map>
#include <memory>

namespace ax {

using AxSecuTypeDict = std::map<std::int16_t, std::shared_ptr<const AxSimpleSecuType>>;
using AxMarketTypeDict = std::map<std::int16_t, std::shared_ptr<const AxSimpleSecuMarketData>>;
using AxSecuTypeList = std::vector<std::shared_ptr<const AxSimpleSecuType>>;

class AxStockInfoDataImpl {
public:
    static constexpr int kDefaultPriceUnit = 1000;
    static constexpr std::uint64_t kLayersChangedEvent = 2020;

    static AxStockInfoDataImpl& sharedManager();
    // Test only: empties the store (as a fresh process would have it).
    void resetForTesting();

    // --- loading ------------------------------------------------------------
    // Picks up the maps kept in runtime memory, or starts new empty ones.
    void readAndInitMemData();
    // Stores every market and type record of the answer (later records replace
    // earlier ones with the same key), then publishes both maps to runtime memory.
    void resolveMarkets(const AxQuoteSimpleInitPacket& packet);
    void resolveMarkets(const AxSecuMarketList& markets);
    // Fills the count map: "%d" of every type's stockType -> "%d" of its total.
    void resolveMarketTypeTotalNum(const AxSecuMarketList& markets);
    void setStockTransferLayerArr(std::vector<AxStockTransferLayerModel> layers);
    const std::vector<AxStockTransferLayerModel>& stockTransferLayerArr() const { return layers_; }
    const QMap<QString, QString>& marketTypeTotalNumDict() const { return totalNum_; }

    // --- lookups (t is a code type) ----------------------------------------
    // By market (t & 0xFF00); null when absent.
    std::shared_ptr<const AxSimpleSecuType> getSecuType(std::int16_t t) const;
    std::shared_ptr<const AxSimpleSecuMarketData> getMarketType(std::int16_t t) const;
    AxSecuTypeList getSecuTypeList(std::int16_t t) const;
    // The unit of the exact type, else of its market entry; a unit of 0 or below is
    // treated as absent; 1000 when none is usable.
    int getPriceUnit(std::int16_t t) const;
    // The trading segments of the exact type (else its market entry), up to the first
    // segment holding -1 or the decimals marker; empty when unknown.
    std::vector<AxSecuTimeType> getOpenCloseTime(std::int16_t t) const;
    // Trading minutes of one day: the sum over the segments getOpenCloseTime gives,
    // ending at a segment whose open equals its close; 330 for an unknown Hong Kong
    // type, 255 for futures, 240 otherwise.
    int getTradingTime(std::int16_t t) const;
    // Decimals from the init data (the last segment's close below 10), else -1.
    int _flotNaberWithType(std::int16_t t) const;
    int getFloatNumberWithType(std::int16_t t) const;
    int getFloatNumberWithCode(const QString& code, std::int16_t t) const;
    // price / unit with the type's decimals, computed in double precision.
    QString formatPrice(double price, const AxCodeInfo& code) const;
    int getMarketTypeNum(const QString& key) const;

    // --- market groups ------------------------------------------------------
    AxSecuTypeList getChildMakrtsByParentMarket(std::int16_t parent) const;
    std::vector<std::shared_ptr<const AxSimpleSecuMarketData>> getWPFutureMarketData() const;
    std::vector<std::shared_ptr<const AxSimpleSecuMarketData>> getGlobalIndexMarketData(int ignored = 0) const;
    std::vector<std::shared_ptr<const AxSimpleSecuMarketData>> getOptionMarketData() const;
    std::vector<std::shared_ptr<const AxSimpleSecuMarketData>> getWPOrWHMarketData(std::int16_t m) const;

    const AxSecuTypeDict& secuTypeDict() const { return *secuTypeDict_; }
    const AxMarketTypeDict& marketTypeDict() const { return *marketTypeDict_; }

private:
    AxStockInfoDataImpl();
    AxStockInfoDataImpl(const AxStockInfoDataImpl&) = delete;
    AxStockInfoDataImpl& operator=(const AxStockInfoDataImpl&) = delete;

    std::shared_ptr<const AxSimpleSecuType> exactOrMarket(std::int16_t t) const;
    std::vector<std::shared_ptr<const AxSimpleSecuMarketData>> byHighByte(std::uint8_t a, std::uint8_t b) const;

    std::shared_ptr<AxSecuTypeDict> secuTypeDict_;
    std::shared_ptr<AxMarketTypeDict> marketTypeDict_;
    QMap<QString, QString> totalNum_;
    std::vector<AxStockTransferLayerModel> layers_;
};

} // namespace ax

Q_DECLARE_METATYPE(std::shared_ptr<ax::AxSecuTypeDict>)
Q_DECLARE_METATYPE(std::shared_ptr<ax::AxMarketTypeDict>)
