#include "quote/protocol/AxQuoteStartupServices.h"

#include "network/AxStartupQuoteHooks.h"
#include "quote/protocol/model/AxSimpleInit.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"

namespace ax {

void installQuoteStartupServices() {
    AxStartupQuoteHooks h;
    h.makeInitPacket = [](int appType) -> std::shared_ptr<AxCommonBizPacket> {
        auto p = std::make_shared<AxQuoteSimpleInitPacket>();
        p->setCharset(1);
        for (std::int16_t m : AxQuoteSimpleInitPacket::kStartupMarkets) p->addMarketType(m);
        if (appType == 3) p->addMarketType(0x3000);
        return p;
    };
    h.loadInitData = [](const AxByteData& body) {
        AxQuoteSimpleInitPacket packet(AxFromStream{}, body);
        AxStockInfoDataImpl& store = AxStockInfoDataImpl::sharedManager();
        store.readAndInitMemData();
        store.resolveMarkets(packet);
        store.resolveMarketTypeTotalNum(packet.getSecuMarketList());
    };
    h.setTransferLayers = [](std::vector<AxStartupQuoteLayer> layers) {
        std::vector<AxStockTransferLayerModel> models;
        models.reserve(layers.size());
        for (auto& l : layers) models.push_back({l.marker, l.markerName, l.codeNum, l.markets});
        AxStockInfoDataImpl::sharedManager().setStockTransferLayerArr(std::move(models));
    };
    AxStartupQuoteHooks::install(std::move(h));
}

} // namespace ax
