#include "quote/protocol/model/AxStockInfoDataImpl.h"

#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "quote/protocol/model/AxNumberFormat.h"

#include <algorithm>

namespace ax {

namespace {
const QString kTopMarket = QStringLiteral("topMarket");
const QString kSubMarket = QStringLiteral("subMarket");

std::int16_t marketKey(std::int16_t t) { return static_cast<std::int16_t>(t & 0xFF00); }

// A segment that ends the trading day's list: a -1 value, or the decimals marker
// (a last segment whose close is below 10).
bool endsSegments(const std::vector<AxSecuTimeType>& segs, std::size_t i)
{
    const AxSecuTimeType& s = segs[i];
    if (s.getOpenTimeValue() == -1 || s.getCloseTimeValue() == -1)
        return true;
    return i + 1 == segs.size() && segs.size() > 1 &&
           static_cast<std::uint16_t>(s.getCloseTimeValue()) < 10;
}
} // namespace

AxStockInfoDataImpl& AxStockInfoDataImpl::sharedManager()
{
    // Never destroyed: pages may ask it while the process ends.
    static AxStockInfoDataImpl* instance = new AxStockInfoDataImpl();
    return *instance;
}

AxStockInfoDataImpl::AxStockInfoDataImpl()
    : secuTypeDict_(std::make_shared<AxSecuTypeDict>()), marketTypeDict_(std::make_shared<AxMarketTypeDict>())
{
}

void AxStockInfoDataImpl::resetForTesting()
{
    secuTypeDict_ = std::make_shared<AxSecuTypeDict>();
    marketTypeDict_ = std::make_shared<AxMarketTypeDict>();
    totalNum_.clear();
    layers_.clear();
}

void AxStockInfoDataImpl::readAndInitMemData()
{
    QVariant sub = AxConfigration::readConfigWithKey(kSubMarket);
    QVariant top = AxConfigration::readConfigWithKey(kTopMarket);
    auto s = sub.value<std::shared_ptr<AxSecuTypeDict>>();
    auto m = top.value<std::shared_ptr<AxMarketTypeDict>>();
    secuTypeDict_ = s ? s : std::make_shared<AxSecuTypeDict>();
    marketTypeDict_ = m ? m : std::make_shared<AxMarketTypeDict>();
}

void AxStockInfoDataImpl::resolveMarkets(const AxQuoteSimpleInitPacket& packet)
{
    resolveMarkets(packet.markets());
}

void AxStockInfoDataImpl::resolveMarkets(const AxSecuMarketList& markets)
{
    for (const auto& m : markets) {
        (*marketTypeDict_)[m->marketType()] = m;
        for (const auto& t : m->secuTypeList())
            (*secuTypeDict_)[t->stockType()] = t;
    }
    AxConfigration::writeRtMemoryWithKey(kTopMarket, QVariant::fromValue(marketTypeDict_));
    AxConfigration::writeRtMemoryWithKey(kSubMarket, QVariant::fromValue(secuTypeDict_));
}

void AxStockInfoDataImpl::resolveMarketTypeTotalNum(const AxSecuMarketList& markets)
{
    for (const auto& m : markets)
        for (const auto& t : m->secuTypeList())
            totalNum_.insert(QString::number(t->stockType()), QString::number(t->total()));
}

void AxStockInfoDataImpl::setStockTransferLayerArr(std::vector<AxStockTransferLayerModel> layers)
{
    layers_ = std::move(layers);
    AxMessage message(kLayersChangedEvent);
    AxMessageCenter::notifyMessage(message);
}

std::shared_ptr<const AxSimpleSecuType> AxStockInfoDataImpl::getSecuType(std::int16_t t) const
{
    auto it = secuTypeDict_->find(marketKey(t));
    return it == secuTypeDict_->end() ? nullptr : it->second;
}

std::shared_ptr<const AxSimpleSecuMarketData> AxStockInfoDataImpl::getMarketType(std::int16_t t) const
{
    auto it = marketTypeDict_->find(marketKey(t));
    return it == marketTypeDict_->end() ? nullptr : it->second;
}

AxSecuTypeList AxStockInfoDataImpl::getSecuTypeList(std::int16_t t) const
{
    auto m = getMarketType(t);
    return m ? m->secuTypeList() : AxSecuTypeList{};
}

std::shared_ptr<const AxSimpleSecuType> AxStockInfoDataImpl::exactOrMarket(std::int16_t t) const
{
    auto it = secuTypeDict_->find(t);
    return it != secuTypeDict_->end() ? it->second : getSecuType(t);
}

int AxStockInfoDataImpl::getPriceUnit(std::int16_t t) const
{
    auto it = secuTypeDict_->find(t);
    if (it != secuTypeDict_->end() && it->second->priceUnit() > 0)
        return it->second->priceUnit();
    auto m = getSecuType(t);
    if (m && m->priceUnit() > 0)
        return m->priceUnit();
    return kDefaultPriceUnit;
}

std::vector<AxSecuTimeType> AxStockInfoDataImpl::getOpenCloseTime(std::int16_t t) const
{
    std::vector<AxSecuTimeType> out;
    auto type = exactOrMarket(t);
    if (!type)
        return out;
    const auto& segs = type->typeTimes();
    for (std::size_t i = 0; i < segs.size() && !endsSegments(segs, i); ++i)
        out.push_back(segs[i]);
    return out;
}

int AxStockInfoDataImpl::getTradingTime(std::int16_t t) const
{
    auto it = secuTypeDict_->find(t);
    if (it == secuTypeDict_->end()) {
        std::uint16_t m = axMarketOf(static_cast<std::uint16_t>(t));
        return m == AxMarket::HongKong ? 330 : m == AxMarket::Futures ? 255 : 240;
    }
    const auto& segs = it->second->typeTimes();
    int sum = 0;
    for (std::size_t i = 0; i < segs.size() && !endsSegments(segs, i); ++i) {
        const AxSecuTimeType& s = segs[i];
        if (s.openTime() == s.closeTime())
            break;
        sum += s.closeTime() - s.openTime();
    }
    return sum;
}

int AxStockInfoDataImpl::_flotNaberWithType(std::int16_t t) const
{
    auto it = secuTypeDict_->find(t);
    if (it == secuTypeDict_->end() || it->second->typeTimes().empty())
        return -1;
    auto close = static_cast<std::uint16_t>(it->second->typeTimes().back().getCloseTimeValue());
    return close < 10 ? close : -1;
}

int AxStockInfoDataImpl::getFloatNumberWithType(std::int16_t t) const
{
    int d = _flotNaberWithType(t);
    return d >= 0 ? d : AxCodeInfo::getFloatNumberWithType(t);
}

int AxStockInfoDataImpl::getFloatNumberWithCode(const QString& code, std::int16_t t) const
{
    int d = _flotNaberWithType(t);
    return d >= 0 ? d : AxCodeInfo::getFloatNumberWithCodeInfo(code, t);
}

QString AxStockInfoDataImpl::formatPrice(double price, const AxCodeInfo& code) const
{
    int decimals = getFloatNumberWithCode(code.getCode(), code.getCodeType());
    return axFormatFixed(static_cast<long double>(price) / getPriceUnit(code.getCodeType()), decimals);
}

int AxStockInfoDataImpl::getMarketTypeNum(const QString& key) const
{
    if (key == QLatin1String("4865")) {
        int sum = 0;
        for (const char* k : {"4353", "4354", "4613", "4614", "4621"})
            sum += totalNum_.value(QLatin1String(k)).toInt();
        return sum;
    }
    return totalNum_.value(key).toInt();
}

AxSecuTypeList AxStockInfoDataImpl::getChildMakrtsByParentMarket(std::int16_t parent) const
{
    std::vector<std::int16_t> children;
    switch (static_cast<std::uint16_t>(parent)) {
    case 0x1000: children = {0x1100, 0x1200}; break;
    case 0x4000: children = {0x4200, 0x4100, 0x4300, 0x4500}; break;
    case 0x2000: children = {0x2300, 0x2100, 0x2200}; break;
    default: break;
    }
    AxSecuTypeList out;
    for (std::int16_t c : children) {
        auto it = marketTypeDict_->find(c);
        if (it != marketTypeDict_->end())
            out.insert(out.end(), it->second->secuTypeList().begin(), it->second->secuTypeList().end());
    }
    return out;
}

std::vector<std::shared_ptr<const AxSimpleSecuMarketData>> AxStockInfoDataImpl::byHighByte(std::uint8_t a,
                                                                                            std::uint8_t b) const
{
    // The map is ordered by signed 16-bit key already.
    std::vector<std::shared_ptr<const AxSimpleSecuMarketData>> out;
    for (const auto& [k, m] : *marketTypeDict_) {
        auto hi = static_cast<std::uint8_t>(static_cast<std::uint16_t>(k) >> 8);
        if (hi == a || hi == b)
            out.push_back(m);
    }
    return out;
}

std::vector<std::shared_ptr<const AxSimpleSecuMarketData>> AxStockInfoDataImpl::getWPFutureMarketData() const
{
    return byHighByte(0x53, 0x54);
}

std::vector<std::shared_ptr<const AxSimpleSecuMarketData>> AxStockInfoDataImpl::getGlobalIndexMarketData(int) const
{
    return byHighByte(0x51, 0x52);
}

std::vector<std::shared_ptr<const AxSimpleSecuMarketData>> AxStockInfoDataImpl::getOptionMarketData() const
{
    return byHighByte(0x71, 0x72);
}

std::vector<std::shared_ptr<const AxSimpleSecuMarketData>> AxStockInfoDataImpl::getWPOrWHMarketData(std::int16_t m) const
{
    std::vector<std::shared_ptr<const AxSimpleSecuMarketData>> out;
    for (const auto& [k, d] : *marketTypeDict_)
        if (static_cast<std::int16_t>(k & ~0x0FFF) == m)
            out.push_back(d);
    return out;
}

} // namespace ax
