// The catalogue pages on the customer's road through the client's own wiring (launch with
// the bundle's registry and pictures, the root's menu actions, the trade login) against
// the peer: the trade menus' today's orders and deals, history deals and history orders, and for the margin
// customer the credit assets, positions, contracts and upper bound. Each step checks the
// screen and saves a screenshot.
#include "support/TradeRoadFixture.h"

#include "peer/trade/QueryCounter.h"
#include "peer/trade/QuerySchemas.h"
#include "trade/query/AxStockSearchPage.h"
#include "trade/query/AxTableViewThree.h"
#include "trade/query/AxTradeSearchPage.h"
#include "trade/query/AxTradeSearchTable.h"

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

class CatalogueRoad : public axtest::TradeRoadFixture {
protected:
    void SetUp() override
    {
        TradeRoadFixture::SetUp();
        queries = std::make_unique<axpeer::QueryCounter>(peer);
    }
    void releaseServers() override { queries.reset(); }
    // The catalogue page on top shows at least one row of the answer.
    bool catalogueShowsRows()
    {
        auto* p = shown<ax::AxStockSearchPage>();
        return p && !p->tableView()->customCellArray().isEmpty() && !p->headerTitles().isEmpty();
    }

    std::unique_ptr<axpeer::QueryCounter> queries;
};

struct Step {
    const char* shot;
    std::function<bool()> act;
    std::vector<const char*> shows;
    std::function<bool()> holds;
};

void walk(CatalogueRoad& road, const std::vector<Step>& steps, const char* prefix,
          const std::function<bool(const std::function<bool()>&)>& waitFor, axtest::UiDriver& driver,
          const std::function<bool(const QString&)>& showsText)
{
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shot);
        if (step.act) {
            ASSERT_TRUE(step.act()) << driver.visibleTexts().join(QLatin1Char('|')).toStdString();
        }
        const bool ok = waitFor([&] {
            for (const char* t : step.shows)
                if (!showsText(QString::fromUtf8(t)))
                    return false;
            return !step.holds || step.holds();
        });
        const QString shot = driver.record(QString::fromLatin1(prefix) + QString::fromUtf8(step.shot));
        ASSERT_TRUE(ok) << driver.visibleTexts().join(QLatin1Char('|')).toStdString() << "\n" << shot.toStdString();
    }
    (void)road;
}

} // namespace

TEST_F(CatalogueRoad, TradeMenusOpenTodaysOrdersDealsAndHistoryDeals)
{
    // Today's lists of the securities counter, titled as the counter titles them.
    peer.addHandler(103, 401, [](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        return axpeer::titledAnswer(r, axpeer::querySchema(401),
                                    {{{"entrust_date", "20261217"}, {"stock_name", "鹏丰银行"}, {"bs_name", "买入"},
                                      {"entrust_price", "10.50"}, {"entrust_amount", "100"}, {"status_name", "已报"},
                                      {"stock_code", "600000"}, {"entrust_no", "7"}, {"position_str", "1"}}});
    });
    peer.addHandler(103, 402, [](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        return axpeer::titledAnswer(r, axpeer::querySchema(402),
                                    {{{"business_time", "093015"}, {"stock_name", "沛安银行"}, {"bs_name", "卖出"},
                                      {"business_price", "12.00"}, {"business_amount", "200"},
                                      {"business_balance", "2400.00"}, {"stock_code", "000001"}, {"position_str", "1"}}});
    });
    launch();
    auto root = [] { return &ax::AxViewController::sharedManager(); };
    const std::vector<Step> road = {
        {"c00_home", nullptr, {"首页", "交易"}, nullptr},
        {"c01_login_first", [&] { root()->forwordWithMenuOnClick(582); return true; }, {"登录"}, nullptr},
        {"c02_today_orders", [&] { return login("1001"); }, {"鹏丰银行"},
         [&] { return catalogueShowsRows() && shown<ax::AxStockSearchPage>()->targetName() == "tradeTodayEntrustPage"; }},
        {"c03_today_deals", [&] { root()->forwordWithMenuOnClick(584); return true; }, {"沛安银行"},
         [&] { return catalogueShowsRows() && shown<ax::AxStockSearchPage>()->targetName() == "tradeTodayTurnoverPage"; }},
        {"c04_history_deals", [&] { root()->forwordWithMenuOnClick(585); return true; }, {"桂岭酒业", "至"},
         [&] {
             auto* p = shown<ax::AxTradeSearchPage>();
             return p && !p->showRows().isEmpty();
         }},
        {"c05_history_orders", [&] { root()->forwordWithMenuOnClick(583); return true; }, {"起始", "截止", "查询"},
         [&] {
             auto* p = shown<ax::AxStockSearchPage>();
             return p && p->targetName() == "tradeHistoryEntrustPage" && p->dateWidgets() && catalogueShowsRows();
         }},
    };
    walk(*this, road, "catalogue_road_", [&](const std::function<bool()>& d) { return waitFor(d); }, *driver,
         [&](const QString& t) { return showsText(t); });
}

TEST_F(CatalogueRoad, MarginMenusOpenTheCreditAssetsPositionsContractsAndUpperBound)
{
    launch();
    auto root = [] { return &ax::AxViewController::sharedManager(); };
    const std::vector<Step> road = {
        {"m00_home", nullptr, {"首页", "交易"}, nullptr},
        {"m01_trade", [&] { return tapText("交易"); }, {"融资融券"}, nullptr},
        {"m02_margin", [&] { return tapText("融资融券"); }, {"持仓"}, nullptr},
        {"m03_login", [&] { return tapText("持仓"); }, {"登录"}, nullptr},
        {"m04_margin_home", [&] { return login("2001"); }, {"查询", "更多"}, nullptr},
        {"m05_credit_assets", [&] { root()->forwordWithMenuOnClick(681); return true; }, {"保证金可用余额"},
         [&] {
             auto* p = shown<ax::AxMarginSearchDetailPage>();
             return p && p->tableView()->detailLineCount() > 0 && !peer.requestsFor(112, 705).isEmpty();
         }},
        {"m06_credit_positions", [&] { root()->forwordWithMenuOnClick(662); return true; }, {"鹏丰银行"},
         [&] {
             auto* p = shown<ax::AxMarginSearchPage>();
             return p && p->targetName() == "marginStockPositionsPage" && catalogueShowsRows();
         }},
        {"m07_contracts", [&] { root()->forwordWithMenuOnClick(683); return true; }, {"HT2001", "正常"},
         [&] {
             auto* p = shown<ax::AxMarginSearchPage>();
             return p && p->targetName() == "marginContractQueryPage" && catalogueShowsRows();
         }},
        {"m08_upper_bound", [&] { root()->forwordWithMenuOnClick(685); return true; }, {"融资额度上限", "500000.00"},
         nullptr},
    };
    walk(*this, road, "catalogue_road_", [&](const std::function<bool()>& d) { return waitFor(d); }, *driver,
         [&](const QString& t) { return showsText(t); });
}
