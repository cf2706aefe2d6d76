// The stock account's query lists on the customer's road through the client's own wiring
// (launch with the bundle's registry and menus, the trade tab, the trade login) against
// the peer's order book and counters: an empty list says "暂无记录"; an order placed and
// filled shows its price alike in today's orders and today's deals, and its time as
// HH:mm:ss; the delivery list settles the deals the history of deals lists; the money
// page marks the figures the counter leaves empty; the lucky numbers keep to their dates.
// Each step checks the screen and saves a screenshot.
#include "support/RoadSteps.h"

#include <QRegularExpression>
#include "support/SystemLifecycle.h"
#include "support/TradeRoadFixture.h"

#include "peer/trade/Counters.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/QueryCounter.h"
#include "platform/ui/AlertView.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/query/AxQueryEmptyNote.h"
#include "trade/query/AxStockFundPage.h"
#include "trade/query/AxStockSearchPage.h"
#include "trade/query/AxTableViewThree.h"
#include "trade/query/AxTradeSearchPage.h"
#include "MainFrame/shell/AxViewController.h"

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

using Step = axtest::RoadStep;

class QueryListsRoad : public axtest::TradeRoadFixture {
protected:
    void SetUp() override
    {
        TradeRoadFixture::SetUp();
        queries = std::make_unique<axpeer::QueryCounter>(peer);
        counters = std::make_unique<axpeer::Counters>(peer, *trade);
        counters->loadDefaultFixture();
    }
    void releaseServers() override
    {
        counters.reset();
        queries.reset();
    }
    ax::AxStockEntrustPage* entrust() const
    {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxStockEntrustPage*>(v); }))
            if (auto* p = dynamic_cast<ax::AxStockEntrustPage*>(v); p->type() == 0)
                return p;
        return nullptr;
    }
    // A counter's bare "yyyyMMdd" shown anywhere (the lists show "yyyy-MM-dd").
    bool showsRawDate() const
    {
        static const QRegularExpression raw(QStringLiteral("^20\\d{6}$"));
        for (const QString& t : driver->visibleTexts())
            if (raw.match(t).hasMatch())
                return true;
        return false;
    }
    // Whether the root's banner told of an empty list (its words stay after it has gone).
    static bool bannerOverTheNote()
    {
        const QString said = ax::AxViewController::sharedManager().notificationText();
        return said == QStringLiteral("无记录") || said == QStringLiteral("没有记录！");
    }
    ax::AxTradeSearchPage* searchPage(int funcId) const
    {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxTradeSearchPage*>(v); }))
            if (auto* p = dynamic_cast<ax::AxTradeSearchPage*>(v); p->config().funcId == funcId && v->window())
                return p;
        return nullptr;
    }
    bool back()
    {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_back"); });
        return !all.isEmpty() && driver->tap(all.last());
    }
    QString alertText() const
    {
        const auto alerts = driver->alerts();
        return alerts.isEmpty() ? QString() : alerts.last()->message();
    }
    // The value in column `title` (a short title) of the first row of the configurable list.
    QString firstRowValue(int funcId, const QString& title) const
    {
        ax::AxTradeSearchPage* p = searchPage(funcId);
        if (!p || p->showRows().isEmpty())
            return {};
        const int i = int(p->showTitles().indexOf(title));
        return i < 0 ? QString() : p->showRows().first().value(i);
    }

    std::unique_ptr<axpeer::QueryCounter> queries;
    std::unique_ptr<axpeer::Counters> counters;
};

} // namespace

TEST_F(QueryListsRoad, ListsShowTheirFiguresAlikeTheirTimesAndSayWhenTheyAreEmpty)
{
    launch();
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    QString orderNo, orderPrice;
    const std::vector<Step> road = {
        {"l00_home", nullptr, {"首页", "交易"}, nullptr},
        {"l01_trade", tab("交易"), {"普通交易"}, nullptr},
        {"l02_login", tab("查询"), {"交易登录", "登录"}, nullptr},
        {"l03_query_tab", [&] { return login("1001"); }, {"当日委托", "当日成交", "交割单", "中签查询"}, nullptr},
        // No order yet: the list says so under its header, and only there (no banner over it).
        {"l04_no_orders", tab("当日委托"), {"暂无记录"},
         [&] {
             auto* p = searchPage(401);
             return p && p->showRows().isEmpty() && ax::AxQueryEmptyNote::isShown(p->table()) && !bannerOverTheNote();
         }},
        {"l05_query_tab", [&] { return back(); }, {"资金查询"}, nullptr},
        // The money page: every figure the counter leaves empty reads "--".
        {"l06_money", tab("资金查询"), {"人民币", "利息", "预计利息", "盈亏", "基金市值"},
         [&] {
             auto* p = shown<ax::AxStockFundPage>();
             return p && driver->visibleTexts().count(QStringLiteral("--")) >= 4;
         }},
        {"l07_query_tab", [&] { return back(); }, {"交割单"}, nullptr},
        // The delivery list settles the deals of the history of deals, fees included.
        {"l08_delivery", tab("交割单"), {"鹏丰银行", "沛安银行", "桂岭酒业", "-1055.00"}, [&] { return !showsRawDate(); }},
        {"l09_query_tab", [&] { return back(); }, {"中签查询"}, nullptr},
        // The allotment of another year is outside the dates asked.
        {"l10_lucky", tab("中签查询"), {"暂无记录"},
         [&] {
             return !driver->visibleTexts().contains(QStringLiteral("20260105")) && !peer.requestsFor(103, 414).isEmpty() &&
                    !bannerOverTheNote();
         }},
        {"l11_query_tab", [&] { return back(); }, {"资金流水"}, nullptr},
        {"l12_transfers", tab("资金流水"), {"银行转证券", "09:30:15", "14:10:02"}, nullptr},
        {"l13_query_tab", [&] { return back(); }, {"当日成交"}, nullptr},
        // An order through the buy tab, filled by the counter.
        {"l14_buy_tab", tab("买入"), {"买入"}, [&] { return entrust() != nullptr; }},
        {"l15_order_code",
         [&] {
             // Six digits with one match: the page takes it without a tap.
             return driver->typeText(entrust()->codeField(), QStringLiteral("600000")) &&
                    waitFor([&] { return entrust()->basicInfo() && entrust()->basicInfo()->code() == QStringLiteral("600000"); });
         },
         {"鹏丰银行"}, [&] { return entrust()->basicInfo() && !entrust()->priceField()->text().isEmpty(); }},
        {"l16_order_volume", [&] { return typeInto(QStringLiteral("输入数量"), QStringLiteral("100")); }, {},
         [&] { return entrust()->volumeField()->text() == QStringLiteral("100"); }},
        {"l17_order_confirm",
         [&] {
             orderPrice = entrust()->priceField()->text();
             return driver->tap(entrust()->confirmButton());
         },
         {"交易确认"}, nullptr},
        {"l18_order_sent", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return alertText().contains(QStringLiteral("委托编号")); }},
        {"l19_filled",
         [&] {
             trade->orderBook().fillAll();
             return driver->pressAlertButton(QStringLiteral("确定"));
         },
         {}, [&] { return driver->alerts().isEmpty(); }},
        {"l20_query_tab", tab("查询"), {"当日委托"}, nullptr},
        {"l21_orders", tab("当日委托"), {"鹏丰银行"},
         [&] { return !firstRowValue(401, QStringLiteral("价格")).isEmpty(); }},
        {"l22_query_tab",
         [&] {
             // The order's price as the customer typed it, two decimals.
             EXPECT_EQ(firstRowValue(401, QStringLiteral("价格")), orderPrice);
             return back();
         },
         {"当日成交"}, nullptr},
        {"l23_deals", tab("当日成交"), {"鹏丰银行"},
         [&] { return !firstRowValue(402, QStringLiteral("价格")).isEmpty(); }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("query_lists_road_"), [&] { return alertText(); }));
    // The same order's price alike on both lists; the deal's time as HH:mm:ss.
    EXPECT_EQ(firstRowValue(402, QStringLiteral("价格")), orderPrice);
    const QString time = firstRowValue(402, QStringLiteral("时间"));
    EXPECT_TRUE(QTime::fromString(time, QStringLiteral("HH:mm:ss")).isValid()) << time.toStdString();
}

// The money page in three currencies. Shown again while 美元 is chosen, its question for
// every currency is held; meanwhile 港币 is chosen and answered. The held answer, when it
// comes, shows the record of the currency the segment has chosen: 港币, never 人民币.
TEST_F(QueryListsRoad, TheMoneyPageAskedAgainShowsTheCurrencyItsSegmentHasChosen)
{
    trade->setCapital(QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("8888.00"), QStringLiteral("7777.00"),
                      QStringLiteral("6666.00"), QStringLiteral("0.00"));
    trade->setCapital(QStringLiteral("1001"), QStringLiteral("2"), QStringLiteral("5555.00"), QStringLiteral("4444.00"),
                      QStringLiteral("3333.00"), QStringLiteral("0.00"));
    launch();
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    ax::AxStockFundPage* page = nullptr;
    const auto showing = [&](const char* current) { return page && page->shownValues().contains(QString::fromLatin1(current)); };
    const std::vector<Step> road = {
        {"m00_home", nullptr, {"首页", "交易"}, nullptr},
        {"m01_trade", tab("交易"), {"普通交易"}, nullptr},
        {"m02_login", tab("查询"), {"交易登录", "登录"}, nullptr},
        {"m03_query_tab", [&] { return login("1001"); }, {"资金查询"}, nullptr},
        {"m04_money", tab("资金查询"), {"人民币", "美元", "港币"},
         [&] { return (page = shown<ax::AxStockFundPage>()) && showing("100000.00"); }},
        {"m05_dollar", tab("美元"), {}, [&] { return showing("8888.00") && page->segment()->focusIndex() == 1; }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("money_")));

    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 6000;
    peer.setFunctionFault(103, 405, late);
    const int asked = int(peer.requestsFor(103, 405).size());
    axtest::minimiseWindow(delegate->window());
    axtest::restoreWindow(delegate->window());
    ASSERT_TRUE(waitFor([&] { return int(peer.requestsFor(103, 405).size()) > asked; }));
    ASSERT_TRUE(tapText(QStringLiteral("港币")));
    ASSERT_TRUE(waitFor([&] { return showing("5555.00"); }));
    for (int t = 0; t < 8000; t += 200) {
        axtest::stepClock(clock->clock, 200);
    }
    driver->settle();
    EXPECT_EQ(page->segment()->focusIndex(), 2);
    EXPECT_TRUE(showing("5555.00")) << page->shownValues().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(showing("100000.00")) << "the renminbi record under 港币";
    driver->record(QStringLiteral("money_kept_currency"));
}

// A list whose query the counter refuses says so with the counter's words where an empty
// list says "暂无记录": the customer checking an order is never told there is none. The
// lists of the query tab, whichever of the list engines shows them.
TEST_F(QueryListsRoad, AListWhoseQueryFailedSaysSoWithTheCountersWords)
{
    launch();
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("交易")); }));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("查询")); }));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("登录")); }));
    ASSERT_TRUE(login("1001"));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("当日委托")); }));
    struct Case {
        const char* list;
        int function;
    };
    const QString refusal = QStringLiteral("柜台系统繁忙");
    for (const Case c : {Case{"当日委托", 401}, Case{"当日成交", 402}, Case{"资金流水", 418}, Case{"交割单", 308}}) {
        SCOPED_TRACE(c.list);
        axpeer::FunctionFaultSpec refuse;
        refuse.mode = axpeer::FunctionFault::RefuseInDataset;
        refuse.errorInfo = refusal;
        peer.setFunctionFault(103, c.function, refuse);
        ASSERT_TRUE(waitFor([&] { return tapText(QString::fromUtf8(c.list)); }));
        ASSERT_TRUE(waitFor([&] {
            return driver->visibleTexts().contains(ax::AxQueryEmptyNote::failedText(refusal));
        })) << driver->visibleTexts().join('|').toStdString();
        EXPECT_FALSE(showsText(ax::AxQueryEmptyNote::text()));
        driver->record(QStringLiteral("query_failed_") + QString::number(c.function));
        dismissAlerts();
        ASSERT_TRUE(back());
        ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("当日委托")); }));
    }
    // Asked again with the counter answering: the empty list is empty again.
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("当日委托")); }));
    ASSERT_TRUE(waitFor([&] { return showsText(ax::AxQueryEmptyNote::text()); })) << driver->visibleTexts().join('|').toStdString();
    EXPECT_FALSE(showsText(ax::AxQueryEmptyNote::failedText(refusal)));
}
