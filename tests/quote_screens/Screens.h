#pragma once
// The launched shell with the real stock page against the peer's quote server and its
// market simulator, on the virtual clock: stock pages opened as a ranking row opens
// them (the component registry, then the root's stack), the push subscription let in.
#include "quote_market/ShellPeer.h"

#include "peer/quote/QuoteMarket.h"
#include "quote/market/AxMarketListPage.h"
#include "quote/market/AxMarketServices.h"
#include "quote/market/AxQuoteRows.h"
#include "quote/stock/AxCompositeHeadView.h"
#include "quote/stock/AxNewCompositePage.h"
#include "quote/stock/AxStockTitleView.h"

namespace screenstest {

class Screens : public shelltest::ShellPeerTest {
protected:
    void addServers() override { market = std::make_unique<axpeer::QuoteMarket>(peer, *quotes); }
    void afterShellDown() override { market.reset(); }

    void launchScreens()
    {
        ax::installMarketServices();
        launch(true, [] {
            // The information tabs load from loopback, where nothing answers; the one-time
            // landscape hint has been seen.
            ax::AxConfigration::writeConfigWithKey(QStringLiteral("information_server_host"),
                                                   QStringLiteral("https://127.0.0.1:9"));
            ax::AxConfigration::writeConfigWithKey(QStringLiteral("is_switch_cross_screen"), QStringLiteral("1"));
        });
        // The market entry of the bottom menu: its stack is where a ranking opens a stock.
        root().menuBarClickedWithMenuID(nullptr, 23);
    }
    // Serves the loop while the virtual clock moves on (transitions, the push tick).
    bool waitFor(const std::function<bool()>& done, int rounds = 100)
    {
        for (int i = 0; i < rounds; ++i) {
            driver->settle();
            if (done())
                return true;
            clock->clock.advance(200);
            pump(nullptr, 30);
        }
        return done();
    }
    // The stock page of `code`, opened as a ranking row opens it, once its trend has come.
    ax::AxNewCompositePage* openStock(const ax::AxCodeInfo& code)
    {
        ax::AxQuoteRows::openCompositePage({code}, 0);
        const bool shown = waitFor([&] {
            auto* p = presented<ax::AxNewCompositePage>();
            auto* chart = p ? p->headView()->headChartView() : nullptr;
            return chart && p->titleView()->code().startsWith(code.getCode()) && chart->trendDataPack() &&
                   chart->trendDataPack()->pointNum() > 0;
        });
        return shown ? presented<ax::AxNewCompositePage>() : nullptr;
    }
    // Lets the push manager send its subscription (its 3-s tick) and the peer note it.
    bool subscribed()
    {
        return waitFor([&] { return !quotes->realtimeCodes().empty(); }, 40);
    }

    std::unique_ptr<axpeer::QuoteMarket> market;
};

} // namespace screenstest
