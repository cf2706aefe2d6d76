// The cultural exchange's own queries on the customer's road through the cultural
// application's real menus (its requirements in place of the package's, the trade tab, the
// trade home's "查询", the trade login) against the peer's counters: each of 管理费汇总,
// 管理费明细, 交割单查询 and 提货查询 opens on its list's columns, with the counter's rows
// or "暂无记录"; a query the counter does not answer says so, never that the server cannot
// be reached over a link that stands; a refusal shows the counter's words, never a
// column's name.
#include "support/RoadSteps.h"
#include "support/TradeRoadFixture.h"

#include "config/AxFileCoder.h"
#include "config/AxURLUtil.h"
#include "peer/trade/Counters.h"
#include "peer/trade/FamilyCounter.h"
#include "peer/trade/QueryCounter.h"
#include "trade/query/AxQueryEmptyNote.h"
#include "trade/query/AxSearchPageSupport.h"
#include "trade/query/AxStockSearchPage.h"
#include "platform/NumberText.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/query/AxTableViewThree.h"

#include <cmath>
#include <map>

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

using Step = axtest::RoadStep;

class CulturalQueriesRoad : public axtest::TradeRoadFixture {
protected:
    void SetUp() override
    {
        TradeRoadFixture::SetUp();
        queries = std::make_unique<axpeer::QueryCounter>(peer);
        families = std::make_unique<axpeer::FamilyCounter>(peer, *trade);
        counters = std::make_unique<axpeer::Counters>(peer, *trade);
        counters->loadDefaultFixture();
        trade->loadCulturalCustomer();
        useCulturalApplication();
    }
    void releaseServers() override
    {
        counters.reset();
        families.reset();
        queries.reset();
    }
    // The package's requirements turned into the cultural application's, as a downloaded
    // configuration in place of the package's.
    void useCulturalApplication()
    {
        const QString name = QStringLiteral("requirementscfg.xml.encode");
        QByteArray xml = ax::AxURLUtil::encryptDataFromAxUrl(name).value_or(QByteArray());
        ASSERT_TRUE(xml.contains("<apptype type=\"stock\"/>"));
        xml.replace("<apptype type=\"stock\"/>", "<apptype type=\"cultural\"/>");
        xml.replace("<stock>", "<cultural>");
        xml.replace("</stock>", "</cultural>");
        const auto key = ax::AxURLUtil::dataFromAxUrl(ax::AxURLUtil::fileCoderKeyName());
        sandbox->putDocument(name, ax::AxURLUtil::readsEncodedFilesPlain() || !key ? xml : ax::AxFileCoder::encode(xml, *key));
    }
    bool back()
    {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_back"); });
        return !all.isEmpty() && driver->tap(all.last());
    }
    // The catalogue's query page on screen for `funcId`.
    ax::AxStockSearchPage* queryPage(int funcId) const
    {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxStockSearchPage*>(v); }))
            if (auto* p = dynamic_cast<ax::AxStockSearchPage*>(v); p->funcId() == funcId && v->window() && !v->isHidden())
                return p;
        return nullptr;
    }
    QString noteOf(int funcId) const
    {
        ax::AxStockSearchPage* p = queryPage(funcId);
        return p ? ax::AxQueryEmptyNote::shownText(p->tableView()) : QString();
    }
    // From the trade tab's "查询" to the cultural query tab, logging in on the way.
    bool openQueryTab()
    {
        return waitFor([&] { return tapText(QStringLiteral("交易")); }) &&
               waitFor([&] { return tapText(QStringLiteral("查询")); }) &&
               waitFor([&] { return showsText(QStringLiteral("登录")); }) && login("1001") &&
               waitFor([&] { return showsText(QStringLiteral("当日委托")); });
    }
    // `text` on the list in view, the list pulled up by a finger while it is below the
    // fold; then tapped.
    bool reveal(const QString& text)
    {
        for (int i = 0; i < 6; ++i) {
            if (tapText(text))
                return true;
            driver->drag(axp::Point(160, 480), axp::Point(160, 200));
            driver->settle();
        }
        return tapText(text);
    }
    // The texts each row of the query page of `funcId` shows, in its cell's places
    // (left, middle, right; upper then lower).
    QList<QStringList> listedRows(int funcId) const
    {
        QList<QStringList> out;
        if (ax::AxStockSearchPage* p = queryPage(funcId))
            for (const auto& section : p->tableView()->customCellArray())
                for (const auto& row : section)
                    if (row)
                        out << QStringList{row->leftUpStr.value_or(QString()),   row->leftDownStr.value_or(QString()),
                                           row->middleUpStr.value_or(QString()), row->middelDownStr.value_or(QString()),
                                           row->rightUpStr.value_or(QString()),  row->rightDownStr.value_or(QString())};
        return out;
    }
    QString alertText() const
    {
        const auto all = driver->alerts();
        return all.isEmpty() ? QString() : all.last()->message();
    }

    std::unique_ptr<axpeer::QueryCounter> queries;
    std::unique_ptr<axpeer::FamilyCounter> families;
    std::unique_ptr<axpeer::Counters> counters;
};

} // namespace

TEST_F(CulturalQueriesRoad, EachQueryOfTheQueryTabShowsItsColumnsWithTheCountersRowsOrNoRecord)
{
    launch();
    ASSERT_EQ(ax::AxRequirementsConfig::sharedManager().getAppType(), ax::AxRequirementsConfig::AppTypeCultural);
    const auto tab = [this](const char* title) { return [this, title] { return reveal(QString::fromUtf8(title)); }; };
    const auto empty = [this](int funcId) {
        return [this, funcId] {
            ax::AxStockSearchPage* p = queryPage(funcId);
            return p && noteOf(funcId) == ax::AxQueryEmptyNote::text();
        };
    };
    const auto gone = [this](int funcId) { return [this, funcId] { return queryPage(funcId) == nullptr; }; };
    const auto rows = [this](int funcId) {
        return [this, funcId] { return queryPage(funcId) && !ax::AxQueryEmptyNote::isShown(queryPage(funcId)->tableView()); };
    };
    const std::vector<Step> road = {
        {"c00_home", nullptr, {"交易"}, nullptr},
        {"c01_trade", tab("交易"), {"普通交易", "查询"}, nullptr},
        {"c02_login", tab("查询"), {"交易登录", "登录"}, nullptr},
        // The cultural exchange's queries stand on its query tab beside the stock ones.
        {"c03_query_tab", [&] { return login("1001"); }, {"当日委托", "管理费汇总"}, nullptr},
        {"c04_cost_summary", tab("管理费汇总"), {"名称/数量", "管理费", "青瓷壹号", "200", "山水长卷", "12.60"}, rows(416)},
        {"c05_query_tab", [&] { return back(); }, {}, gone(416)},
        {"c06_cost_detail", tab("管理费明细"), {"青瓷壹号", "1.80"}, rows(417)},
        {"c07_query_tab", [&] { return back(); }, {}, gone(417)},
        {"c08_delivery_orders", tab("交割单查询"), {"鹏丰银行", "-1055.00"}, rows(308)},
        {"c09_query_tab", [&] { return back(); }, {}, gone(308)},
        // No goods delivered yet: the list's columns over "暂无记录".
        {"c10_deliveries_none", tab("提货查询"), {}, empty(307)},
        {"c11_query_tab",
         [&] {
             families->rows(307) = {{{"diliver_apply_date", "20260105"}, {"stock_code", "800101"}, {"deliver_amount", "10"},
                                     {"status", "已提货"}, {"deliver_address", "营业部"}}};
             dismissAlerts();
             return back();
         },
         {}, gone(307)},
        {"c12_deliveries", tab("提货查询"), {"800101", "10", "已提货"}, rows(307)},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("cultural_queries_road_"), [&] { return alertText(); }));
    // Every query went to the counter with the session and the menu's columns.
    const QList<axpeer::Request> summary = peer.requestsFor(103, 416);
    ASSERT_FALSE(summary.isEmpty());
    EXPECT_EQ(summary.last().value(QStringLiteral("query_mode")), QStringLiteral("2"));
    EXPECT_FALSE(summary.last().value(QStringLiteral("fund_account")).isEmpty());
    EXPECT_FALSE(showsText(QStringLiteral("error_info")));
}

// A query the counter leaves unanswered ends as a time-out of the query, with the link up;
// a refusal shows the counter's words, in the list and in the alert, whichever query it is.
TEST_F(CulturalQueriesRoad, AnUnansweredQuerySaysSoAndARefusalShowsTheCountersWords)
{
    launch();
    ASSERT_TRUE(openQueryTab()) << driver->visibleTexts().join('|').toStdString();
    struct Case {
        const char* list;
        int function;
    };
    const Case cases[] = {{"管理费汇总", 416}, {"管理费明细", 417}, {"交割单查询", 308}, {"提货查询", 307}};
    const QString timedOut = ax::AxSearchPageSupport::queryTimedOutText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        axpeer::FunctionFaultSpec silent;
        silent.mode = axpeer::FunctionFault::Silent;
        peer.setFunctionFault(103, c.function, silent);
        ASSERT_TRUE(waitFor([&] { return reveal(QString::fromUtf8(c.list)); }))
            << driver->record(QStringLiteral("cultural_query_tab_") + QString::number(c.function)).toStdString();
        ASSERT_TRUE(waitFor([&] { return queryPage(c.function) != nullptr; }));
        ASSERT_TRUE(waitFor([&] { return noteOf(c.function) == timedOut; }, 400)) << noteOf(c.function).toStdString();
        EXPECT_TRUE(waitFor([&] { return alertSays(timedOut); })) << alertText().toStdString();
        EXPECT_FALSE(alertSays(QStringLiteral("无法连接到服务器")));
        EXPECT_TRUE(ax::AxNetworkController::isSSLNetWorkAvailableLocal()) << "the link stood all along";
        driver->record(QStringLiteral("cultural_query_timed_out_") + QString::number(c.function));
        dismissAlerts();
        ASSERT_TRUE(back());
        ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("当日委托")) || showsText(QString::fromUtf8(c.list)); }));

        axpeer::FunctionFaultSpec refuse;
        refuse.mode = axpeer::FunctionFault::RefuseInDataset;
        refuse.errorInfo = QStringLiteral("该账户无文交所权限");
        peer.setFunctionFault(103, c.function, refuse);
        ASSERT_TRUE(waitFor([&] { return reveal(QString::fromUtf8(c.list)); }));
        ASSERT_TRUE(waitFor([&] { return noteOf(c.function) == ax::AxQueryEmptyNote::failedText(refuse.errorInfo); }))
            << noteOf(c.function).toStdString();
        EXPECT_TRUE(waitFor([&] { return alertSays(refuse.errorInfo); })) << alertText().toStdString();
        EXPECT_FALSE(alertSays(QStringLiteral("error_info")));
        driver->record(QStringLiteral("cultural_query_refused_") + QString::number(c.function));
        dismissAlerts();
        ASSERT_TRUE(back());
        ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("当日委托")) || showsText(QString::fromUtf8(c.list)); }));
        peer.clearFunctionFaults();
    }
}

// A counter whose titled list carries its error columns among the list's (their titles in
// the title records): those titles are never taken for a refusal. The list shows its row,
// or "暂无记录", and no alert names a column.
TEST_F(CulturalQueriesRoad, TheTitlesOfACountersErrorColumnsAreNeverARefusal)
{
    QList<axpeer::QueryRow> rows;
    peer.addHandler(103, 307, [&](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        return axpeer::titledAnswer(r,
                                    axpeer::schemaOf({"diliver_apply_date|申请日期|日期", "stock_code|产品代码|代码",
                                                      "deliver_amount|提货数量|数量", "status|状态|状态",
                                                      "error_no|error_no|", "error_info|error_info|"}),
                                    rows);
    });
    launch();
    ASSERT_TRUE(openQueryTab()) << driver->visibleTexts().join('|').toStdString();
    for (bool filled : {false, true}) {
        SCOPED_TRACE(filled);
        if (filled)
            rows = {{{"diliver_apply_date", "20260105"}, {"stock_code", "800205"}, {"deliver_amount", "5"},
                     {"status", "已申请"}, {"error_no", "0"}, {"error_info", ""}}};
        ASSERT_TRUE(waitFor([&] { return reveal(QStringLiteral("提货查询")); }));
        ASSERT_TRUE(waitFor([&] { return queryPage(307) != nullptr && !peer.requestsFor(103, 307).isEmpty(); }));
        if (filled)
            ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("800205")) && showsText(QStringLiteral("已申请")); }))
                << driver->visibleTexts().join('|').toStdString();
        else
            ASSERT_TRUE(waitFor([&] { return noteOf(307) == ax::AxQueryEmptyNote::text(); })) << noteOf(307).toStdString();
        EXPECT_FALSE(alertSays(QStringLiteral("error_info"))) << alertText().toStdString();
        EXPECT_FALSE(showsText(QStringLiteral("查询失败：error_info")));
        dismissAlerts();
        ASSERT_TRUE(back());
        ASSERT_TRUE(waitFor([&] { return queryPage(307) == nullptr; }));
    }
}

// 管理费汇总 sums, per product held, the very charges 管理费明细 lists: the same products,
// the same quantity, and a total that is the sum of the product's days.
TEST_F(CulturalQueriesRoad, TheCostSummaryIsTheSumOfTheDetailsDays)
{
    launch();
    ASSERT_TRUE(openQueryTab()) << driver->visibleTexts().join('|').toStdString();
    const auto cents = [](const QString& t) { return qint64(std::llround(axp::leadingDouble(t) * 100)); };
    // 管理费汇总: 名称/数量 and 管理费, one row per product.
    ASSERT_TRUE(waitFor([&] { return reveal(QStringLiteral("管理费汇总")); }));
    ASSERT_TRUE(waitFor([&] { return !listedRows(416).isEmpty(); }));
    std::map<QString, qint64> summary;
    for (const QStringList& r : listedRows(416))
        summary[r[0]] += cents(r[2]);
    driver->record(QStringLiteral("cultural_cost_summary"));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return queryPage(416) == nullptr; }));
    // 管理费明细: 日期, 名称 and 管理费, one row per product and day.
    ASSERT_TRUE(waitFor([&] { return reveal(QStringLiteral("管理费明细")); }));
    ASSERT_TRUE(waitFor([&] { return !listedRows(417).isEmpty(); }));
    std::map<QString, qint64> detail;
    for (const QStringList& r : listedRows(417))
        detail[r[1]] += cents(r[2]);
    driver->record(QStringLiteral("cultural_cost_detail"));
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(detail, summary);
    EXPECT_TRUE(showsText(QStringLiteral("山水长卷"))) << driver->visibleTexts().join('|').toStdString();
}

// The cultural exchange's customer buys a product on its order page: found by the code
// search, priced by its quote, confirmed, placed on the exchange's account, and listed in
// the day's orders.
TEST_F(CulturalQueriesRoad, ACulturalOrderIsChosenConfirmedPlacedAndListed)
{
    launch();
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("交易")); }));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("买入")); })) << driver->visibleTexts().join('|').toStdString();
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("登录")); }));
    ASSERT_TRUE(login("5001"));
    ax::AxStockEntrustPage* page = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxStockEntrustPage*>(v) != nullptr; }))
            if (v->window() && !v->isHidden())
                page = dynamic_cast<ax::AxStockEntrustPage*>(v);
        return page && !page->accountKey().isEmpty();
    })) << driver->visibleTexts().join('|').toStdString();
    ASSERT_TRUE(driver->typeText(page->codeField(), QStringLiteral("8001")));
    ASSERT_TRUE(waitFor([&] { return !page->searchView()->searchResults().isEmpty() && !page->searchView()->isHidden(); }));
    driver->record(QStringLiteral("cultural_order_drop_down"));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("青瓷壹号")); })) << driver->visibleTexts().join('|').toStdString();
    // The quote fills the price, near the 10.00 the counter trades it at.
    ASSERT_TRUE(waitFor([&] { return page->basicInfo() && axp::leadingDouble(page->priceField()->text()) > 9; }))
        << page->priceField()->text().toStdString();
    EXPECT_EQ(page->nameLabel()->text(), QStringLiteral("青瓷壹号"));
    ASSERT_TRUE(waitFor([&] { return page->availableLabel()->text() != QStringLiteral("--"); }));
    EXPECT_GE(page->availableLabel()->text().toInt(), 4900) << page->availableLabel()->text().toStdString();
    ASSERT_TRUE(driver->typeText(page->volumeField(), QStringLiteral("100")));
    driver->record(QStringLiteral("cultural_order_form"));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("800101")); })) << alertText().toStdString();
    driver->record(QStringLiteral("cultural_order_confirmation"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托编号")); })) << alertText().toStdString();
    driver->record(QStringLiteral("cultural_order_placed"));
    const QList<axpeer::Request> orders = peer.requestsFor(103, 302);
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders.last().value(QStringLiteral("exchange_type")), QStringLiteral("W"));
    EXPECT_EQ(orders.last().value(QStringLiteral("stock_account")), QStringLiteral("W0001"));
    EXPECT_EQ(orders.last().value(QStringLiteral("stock_code")), QStringLiteral("800101"));
    dismissAlerts();
    // The day's orders list it.
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("查询")); })) << driver->visibleTexts().join('|').toStdString();
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("当日委托")); })) << driver->visibleTexts().join('|').toStdString();
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("青瓷壹号")) && showsText(QStringLiteral("100")); }))
        << driver->visibleTexts().join('|').toStdString();
    driver->record(QStringLiteral("cultural_order_listed"));
}
