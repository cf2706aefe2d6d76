// The stock customer's holdings and business order roads through the client's own
// wiring against the peer's counter: the trade tab, the login of account 1001, the
// holdings tab with its reference profit and loss and asset figures, then from the
// stock trade home's "更多" list the reverse repo of 204001 and the conversion of the
// convertible bond 110030. Each step taps or types, checks the screen and saves a
// screenshot.
#include "support/TradeRoadFixture.h"
#include "support/RoadSteps.h"
#include "support/SystemLifecycle.h"

#include "peer/quote/QuoteFixture.h"
#include "peer/trade/OrderBook.h"
#include "platform/ui/AlertView.h"
#include "trade/entrust/AxBondStockTradePage.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/entrust/AxTradeBondsCashPageEx.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/holding/AxTradeHoldingPage.h"
#include "trade/home/AxTradeStockHomePage.h"

namespace {

// Keeps the placeholder page, and its registration, in the program for every road of this suite.
[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

using Step = axtest::RoadStep;

class EntrustRoad : public axtest::TradeRoadFixture {
protected:
    QList<axpeer::Request> sent(int function) const { return peer.requestsFor(103, function); }
    QString cell(const axpeer::Request& r, const char* column) const { return r.value(QString::fromLatin1(column)); }
    ax::AxTradeHoldingPage* holdings() const { return shown<ax::AxTradeHoldingPage>(); }

    // SALES − BUYS + MV − PREV over the peer's own figures: today's deals, the market
    // value of the positions at the last prices and the previous closes of the quote side
    // for the amounts held before today.
    double referenceProfitAndLoss() const
    {
        double sales = 0, buys = 0;
        QMap<QString, long long> net; // code -> amount bought less amount sold today
        for (const auto& d : trade->orderBook().deals()) {
            if (d.fundAccount != QLatin1String("1001"))
                continue;
            const bool sell = d.bs == QLatin1String("2");
            (sell ? sales : buys) += d.price * double(d.amount);
            net[d.code] += sell ? -d.amount : d.amount;
        }
        double prev = 0;
        QMap<QString, std::pair<QString, long long>> held;
        for (const auto& p : trade->orderBook().positionsOf(QStringLiteral("1001"))) {
            held[p.code].first = p.exchangeType;
            held[p.code].second += p.current;
        }
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            const std::int16_t type = it.value().first == QLatin1String("2") ? 0x1201 : 0x1101;
            const auto* q = quotes->fixture().find(ax::AxCodeInfo(it.key(), type));
            if (!q)
                q = quotes->fixture().find(ax::AxCodeInfo(it.key(), 0x1103));
            if (!q)
                return std::nan("");
            prev += double(it.value().second - net.value(it.key())) * double(q->prevClose) / q->unit;
        }
        return sales - buys + trade->orderBook().marketValueOf(QStringLiteral("1001")).value_or(0) - prev;
    }
    bool runRoad(const char* prefix, const std::vector<Step>& road)
    {
        const auto walked = axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                             QString::fromLatin1(prefix));
        EXPECT_TRUE(walked);
        return bool(walked);
    }
    bool back()
    {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_back"); });
        return !all.isEmpty() && driver->tap(all.last());
    }
    std::function<bool()> tab(const char* title)
    {
        return [this, title] { return tapText(QString::fromUtf8(title)); };
    }
    // The code typed into `field` and the first match of the drop-down taken, as a finger
    // does; a page that takes a full code's only match itself needs no tap.
    template <class Page>
    bool chooseCode(Page* page, const QString& code)
    {
        auto* rows = page->searchView()->tableView();
        return driver->typeText(page->codeField(), code) &&
               waitFor([&] { return rows->numberOfRowsInSection(0) > 0 || page->basicInfo(); }) &&
               (page->basicInfo() || driver->tap(rows->cellForRowAtIndexPath(axp::IndexPath{0, 0})));
    }
    bool noticeShown(const QString& start) const
    {
        const auto alerts = driver->alerts();
        return alerts.size() == 1 && alerts.first()->message().startsWith(start);
    }
    // The login steps from the trade tab to the stock trade home's holdings tab.
    std::vector<Step> loginToHoldings()
    {
        return {
            {"00_home", nullptr, {"首页", "交易"}, nullptr},
            {"01_trade", tab("交易"), {"普通交易", "融资融券"}, nullptr},
            {"02_holdings_login", tab("持仓"), {"交易登录", "登录"}, nullptr},
            {"03_login", [this] { return login("1001"); }, {"持仓"},
             [this] { return ax::AxTradeConfigration::sharedManager().loginstatus() && holdings() != nullptr; }},
        };
    }
};

} // namespace

TEST_F(EntrustRoad, HoldingsShowTheDaysReferenceProfitAndLossAndTheCountersBalances)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    auto entrust = [this] { return shown<ax::AxStockEntrustPage>(); };
    auto figuresShown = [this] {
        auto* p = holdings();
        return p && p->summary() && p->positionView()->model().count() > 0 &&
               p->summary()->topValueLabel()->text() == ax::AxTradeHoldingPage::convertStringForWithNum(referenceProfitAndLoss());
    };
    std::vector<Step> road = loginToHoldings();
    const std::vector<Step> rest = {
        {"04_figures", nullptr, {"参考当日盈亏(人民币)", "总资产", "资金余额", "总市值", "鹏丰银行"}, figuresShown},
        // A sell of 200 of 600000 that the counter fills at 10.20 makes the day's deals.
        {"05_sell_tab", tab("卖出"), {"卖出"}, [=] { return entrust() != nullptr && !entrust()->isBuy(); }},
        {"06_sell_code", [=] { return chooseCode(entrust(), QStringLiteral("600000")); },
         {"鹏丰银行"}, [=] { return entrust()->basicInfo() && entrust()->availableVolume() > 0; }},
        // The pager below the form turned to the stock's trend, and ends where the page the
        // trade home framed ends (the trend's lowest prices are not under the screen's edge).
        {"06_sell_trend", nullptr, {},
         [=] {
             const axp::Rect f = entrust()->form().pager()->frame();
             return entrust()->form().page() == 1 && f.y() + f.height() == entrust()->frame().height();
         }},
        {"07_sell_volume", [=] { return typeInto(QStringLiteral("输入数量"), QStringLiteral("200")); }, {},
         [=] { return entrust()->volumeField()->text() == QStringLiteral("200"); }},
        {"08_sell_confirm", [=] { return driver->tap(entrust()->confirmButton()); }, {"交易确认"}, nullptr},
        {"09_sell_sent", [=] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [=] { return noticeShown(QStringLiteral("委托请求已提交")); }},
        {"10_filled",
         [=] {
             return driver->pressAlertButton(QStringLiteral("确定")) && !trade->orderBook().orders().empty() &&
                    trade->orderBook().fill(trade->orderBook().orders().back().entrustNo, 10.20);
         },
         {}, [=] { return driver->alerts().isEmpty() && trade->orderBook().deals().size() == 1; }},
        {"11_holdings_again", tab("持仓"), {"参考当日盈亏(人民币)"}, figuresShown},
    };
    road.insert(road.end(), rest.begin(), rest.end());
    ASSERT_TRUE(runRoad("e_", road));
    // The day's sale counts: the figure is not the positions' change alone.
    EXPECT_NE(referenceProfitAndLoss(), 0.0);
    auto* p = holdings();
    const auto capital = trade->capitalOf(QStringLiteral("1001"), QStringLiteral("0"));
    ASSERT_TRUE(capital);
    EXPECT_EQ(p->summary()->readBottomValueLabelAtIndex(1)->text(),
              ax::AxTradeHoldingPage::convertStringForWithNum(capital->current.toDouble()));
    EXPECT_EQ(p->summary()->readBottomValueLabelAtIndex(2)->text(),
              ax::AxTradeHoldingPage::convertStringForWithNum(trade->orderBook().marketValueOf(QStringLiteral("1001")).value_or(0)));
}

TEST_F(EntrustRoad, TheReverseRepoAndTheConversionFromTheMoreList)
{
    // The account holds 95 of the convertible bond on the Shanghai account the pages start on.
    trade->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"),
                                    QStringLiteral("110030"), 95, 95, 100});
    launch({QStringLiteral("trade_default_tab_page=0")});
    auto repo = [this] { return shown<ax::AxTradeBondsCashPageEx>(); };
    auto bond = [this] { return shown<ax::AxBondStockTradePage>(); };
    auto homePage = [this] { return shown<ax::AxTradeStockHomePage>(); };
    std::vector<Step> road = loginToHoldings();
    const std::vector<Step> rest = {
        {"r04_more", tab("更多"), {"国债逆回购", "可转债转股"}, nullptr},
        {"r05_repo", tab("国债逆回购"), {"国债逆回购", "卖出"}, [=] { return repo() != nullptr; }},
        {"r06_repo_code", [=] { return chooseCode(repo(), QStringLiteral("204001")); },
         {"GC001"},
         [=] {
             return repo()->basicInfo() && repo()->basicInfo()->code() == QStringLiteral("204001") &&
                    !repo()->priceField()->text().isEmpty() && repo()->availableVolume() > 0;
         }},
        {"r07_repo_volume", [=] { return typeInto(QStringLiteral("输入数量"), QStringLiteral("100")); }, {},
         [=] { return repo()->volumeField()->text() == QStringLiteral("100"); }},
        {"r08_repo_confirm", [=] { return driver->tap(repo()->confirmButton()); }, {"交易确认"},
         [=] { return repo()->messageInfo().contains(QStringLiteral("204001")); }},
        {"r09_repo_sent", [=] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [=] { return noticeShown(QStringLiteral("委托请求已提交")); }},
        {"r10_repo_closed", [=] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [=] { return driver->alerts().isEmpty(); }},
        {"r11_home_again", [=] { return back(); }, {"更多"}, [=] { return homePage() != nullptr && repo() == nullptr; }},
        {"r12_more", tab("更多"), {"可转债转股"}, nullptr},
        {"r13_conversion", tab("可转债转股"), {"可转债转股", "委托"}, [=] { return bond() != nullptr; }},
        {"r14_bond_code", [=] { return chooseCode(bond(), QStringLiteral("110030")); },
         {"戈澜转债"}, [=] { return bond()->availableVolume() == 95; }},
        {"r15_bond_volume", [=] { return typeInto(QStringLiteral("请输入委托数量"), QStringLiteral("90")); }, {},
         [=] { return bond()->volumeField()->text() == QStringLiteral("90"); }},
        {"r16_bond_confirm", [=] { return driver->tap(bond()->confirmButton()); }, {"交易确认"},
         [=] { return bond()->messageInfo().contains(QStringLiteral("债转股")); }},
        {"r17_bond_sent", [=] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [=] { return noticeShown(QStringLiteral("委托请求已提交")); }},
    };
    road.insert(road.end(), rest.begin(), rest.end());
    ASSERT_TRUE(runRoad("r_", road));

    // The repo's amount query and order: side "2", property "4", the rate as the price.
    bool askedRepo = false;
    for (const auto& r : sent(301))
        askedRepo = askedRepo || (cell(r, "stock_code") == QStringLiteral("204001") && cell(r, "entrust_bs") == QStringLiteral("2") &&
                                  cell(r, "entrust_prop") == QStringLiteral("4"));
    EXPECT_TRUE(askedRepo);
    const auto orders = sent(302);
    ASSERT_EQ(orders.size(), 2);
    EXPECT_EQ(cell(orders[0], "stock_code"), QStringLiteral("204001"));
    EXPECT_EQ(cell(orders[0], "entrust_bs"), QStringLiteral("2"));
    EXPECT_EQ(cell(orders[0], "entrust_prop"), QStringLiteral("4"));
    EXPECT_EQ(cell(orders[0], "entrust_amount"), QStringLiteral("100"));
    // The conversion: property "7", side "1", price "1".
    EXPECT_EQ(cell(orders[1], "stock_code"), QStringLiteral("110030"));
    EXPECT_EQ(cell(orders[1], "entrust_prop"), QStringLiteral("7"));
    EXPECT_EQ(cell(orders[1], "entrust_bs"), QStringLiteral("1"));
    EXPECT_EQ(cell(orders[1], "entrust_price"), QStringLiteral("1"));
    EXPECT_EQ(cell(orders[1], "entrust_amount"), QStringLiteral("90"));
    // Both orders rest at the counter under the numbers the notices gave.
    const auto& book = trade->orderBook().orders();
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(book[0].code, QStringLiteral("204001"));
    EXPECT_EQ(book[0].bs, QStringLiteral("2"));
    EXPECT_EQ(book[1].code, QStringLiteral("110030"));
    EXPECT_TRUE(driver->alerts().first()->message().contains(QString::number(book[1].entrustNo)));
}

TEST_F(EntrustRoad, TheRoskEditionsSecondCurrencyIsAskedWhenTheCustomerSwipesToIt)
{
    launch({QStringLiteral("trade_default_tab_page=0"), QStringLiteral("custumer_type_flag=rosk")});
    std::vector<Step> road = loginToHoldings();
    road.push_back({"04_rmb", nullptr, {"参考当日盈亏(人民币)"},
                    [this] { return holdings()->totalAsssetBalance().has_value() && !sent(405).isEmpty(); }});
    road.push_back({"05_usd",
                    [this] {
                        axp::ScrollView* pager = holdings()->pager();
                        const axp::Rect r = pager->bounds();
                        const double y = r.center().y();
                        driver->swipe(pager->convertToWindow(axp::Point(r.right() - 20, y)),
                                      pager->convertToWindow(axp::Point(r.left() + 20, y)));
                        return true;
                    },
                    {"美元"},
                    [this] {
                        // The whole summary stands on the second page once the dollar capital came.
                        auto* summary = holdings()->summary();
                        const axp::Rect pager = holdings()->pager()->frame();
                        return cell(sent(405).last(), "money_type") == QStringLiteral("1") && summary->superview() &&
                               summary->frame() == axp::Rect(pager.width(), 0, pager.width(), summary->frame().height()) &&
                               holdings()->totalAsssetBalance().has_value();
                    }});
    ASSERT_TRUE(runRoad("u_", road));
    EXPECT_EQ(cell(sent(405).first(), "money_type"), QStringLiteral("0"));
    EXPECT_EQ(holdings()->currentMoneyType(), 1);
}

// A row's menu is its position's: the positions asked again at the next display, one row
// fewer above it (600000 of A0001 sold off elsewhere), leave it under 600036, and its
// "买入" opens the order of 600036, not of the position that moved under it.
TEST_F(EntrustRoad, TheHoldingsRowMenuStaysWithItsPositionWhenTheListIsAskedAgain)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(runRoad("menu_", loginToHoldings()));
    ax::AxStockPositionView* list = holdings()->positionView();
    const auto codeAt = [&](int row) {
        const ax::AxPositionRowData* r = list->model().rowDataOfRow(row);
        return r ? r->codeValue : QString();
    };
    ASSERT_TRUE(waitFor([&] { return list->model().count() == 4; }));
    ASSERT_EQ(codeAt(2), QStringLiteral("600036"));
    ASSERT_EQ(codeAt(3), QStringLiteral("000001"));
    ASSERT_TRUE(driver->tap(list->tableView()->cellForRowAtIndexPath(axp::IndexPath{0, 2})));
    ASSERT_EQ(list->menuRow(), 3);

    ASSERT_TRUE(trade->orderBook().transferHolding(QStringLiteral("1001"), QStringLiteral("A0001"), QStringLiteral("600000"), -500));
    const int asked = int(sent(403).size());
    axtest::minimiseWindow(delegate->window());
    axtest::restoreWindow(delegate->window());
    ASSERT_TRUE(waitFor([&] { return int(sent(403).size()) > asked && list->model().count() == 3; }));
    driver->settle();
    // Open under its own position, or closed: never under another one.
    ASSERT_GE(list->menuRow(), 1) << "the menu closed";
    EXPECT_EQ(codeAt(int(list->menuRow()) - 1), QStringLiteral("600036")) << "the menu moved under another position";
    driver->record(QStringLiteral("holdings_menu_kept"));

    axp::TableViewCell* menu = list->tableView()->cellForRowAtIndexPath(axp::IndexPath{0, int(list->menuRow())});
    ASSERT_NE(menu, nullptr);
    axp::View* buy = nullptr;
    for (axp::View* v : driver->views([&](axp::View* v) { return dynamic_cast<axp::Control*>(v) && v->tag() == 0 && v->isDescendantOfView(menu); }))
        buy = v;
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(driver->tap(buy));
    ASSERT_TRUE(waitFor([&] {
        auto* entrust = shown<ax::AxStockEntrustPage>();
        return entrust && entrust->basicInfo();
    })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shown<ax::AxStockEntrustPage>()->basicInfo()->code(), QStringLiteral("600036"));
}
