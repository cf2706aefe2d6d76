#include "quote/selfstock/AxSelfStockAdapters.h"

#include "quote/selfstock/AxSelfStockStore.h"
#include "quote/stock/AxNewCompositePage.h"

namespace ax {

namespace {

// Every answer is the store's own: a refused change reads as a failure on the page.
class StoreAdapter final : public AxSelfStockService, public AxLastBrowseService {
public:
    bool isMyStockContainCode(const QString& code, int type) override
    {
        return AxSelfStockStore::isMyStockContainCode(code, std::int16_t(type));
    }
    bool addMyStockWithCode(const QString& code, int type) override
    {
        return AxSelfStockStore::addMyStockWithCode(code, std::int16_t(type));
    }
    bool delMyStockWithCode(const QString& code, int type) override
    {
        return AxSelfStockStore::delMyStockWithCode(code, std::int16_t(type));
    }
    void addLastBrowseStock(const AxCodeInfo& code) override { AxSelfStockStore::addLastBrowseStock(code); }
};

} // namespace

void installSelfStockAdapters()
{
    static StoreAdapter adapter;
    AxSelfStockService::install(&adapter);
    AxLastBrowseService::install(&adapter);
}

} // namespace ax
