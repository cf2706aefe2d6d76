#include "quote/selfstock/AxSelfStockServices.h"

#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/splash/AxSplashPage.h"
#include "config/AxSysConfig.h"
#include "quote/market/AxMarketServices.h"
#include "quote/selfstock/AxHotKeyDatabase.h"
#include "quote/selfstock/AxSearchView.h"
#include "quote/selfstock/AxSelfStockAdapters.h"
#include "quote/selfstock/AxSelfStockStore.h"

namespace ax {

extern const bool kAxSelfStockPagesRegistered;

void installSelfStockServices()
{
    (void)kAxSelfStockPagesRegistered;
    installMarketServices();
    installSelfStockAdapters();
    auto& s = AxShellServiceHooks::shared();
    s.makeSearchView = [](const QRectF& frame) -> axp::View* { return new AxSearchView(axp::Rect(frame)); };
    s.openDatabase = [] { AxHotKeyDatabase::sharedManager().openDatabase(); };
    s.saveLastBrowseStocks = [] { AxSelfStockStore::saveLastBrowseStocks(); };
    AxSysConfig::setSelfStockHooks({[] { AxSelfStockStore::resetMyStock(); },
                                    [] { AxHotKeyDatabase::sharedManager().closeDatabase(); }});
    AxSplashPage::setMyStocksReader([] {
        QStringList keys;
        for (const AxCodeInfo& c : AxSelfStockStore::myStocks())
            keys << AxSelfStockStore::keyOfCode(c);
        return keys;
    });
}

} // namespace ax

// The application keeps these services by naming this symbol to the linker.
extern "C" {
extern const bool ax_quote_selfstock_installed;
const bool ax_quote_selfstock_installed = (ax::installSelfStockServices(), true);
}
