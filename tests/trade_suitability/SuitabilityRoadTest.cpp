// The suitability road through the client's own wiring (launch with the bundle's registry
// and pictures, the trade tab, the trade login) against the peer's counters: the stock
// trade home's "适当性管理", the questionnaire answered and scored (28339, 28340), the level
// set (240) and shown by "风险等级查询"; then a buy of a delisting-board stock from the
// stock trade home: the notice, the agreement overlay, the signature (262) and the order.
// Each step checks the screen and saves a screenshot.
#include "support/TradeRoadFixture.h"
#include "support/RoadSteps.h"

#include "peer/trade/Counters.h"
#include "peer/trade/OrderBook.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/suitability/AxTradeDelist.h"
#include "trade/suitability/AxTradeSuitableTestPage.h"

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

QString cellOf(const axpeer::Request& r, const char* column)
{
    const int i = int(r.columns.indexOf(QString::fromLatin1(column)));
    return i < 0 || r.rows.isEmpty() ? QString() : r.rows.last().value(i);
}

class SuitabilityRoad : public axtest::TradeRoadFixture {
protected:
    void SetUp() override
    {
        TradeRoadFixture::SetUp();
        counters = std::make_unique<axpeer::Counters>(peer, *trade);
        counters->loadDefaultFixture();
        // 泽顺银行 stands on the delisting board.
        axpeer::OrderBook::Security* s = trade->orderBook().security(QStringLiteral("600036"));
        s->plate = QStringLiteral("Z");
        s->delistDate = QStringLiteral("20261231");
        s->warningInfo = QStringLiteral("该股票处于退市整理期");
    }
    void releaseServers() override { counters.reset(); }
    bool back()
    {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QLatin1String("top_icon_back"); });
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (driver->tap(*it))
                return true;
        return false;
    }
    QString alertTitle() const { return driver->alerts().isEmpty() ? QString() : driver->alerts().last()->title(); }
    QString alertMessage() const { return driver->alerts().isEmpty() ? QString() : driver->alerts().last()->message(); }
    int sent(int function) const { return int(peer.requestsFor(103, function).size()); }
    // A choice row of the questionnaire on top, scrolled to where a finger reaches it.
    bool tapChoice(int section, int row)
    {
        auto* p = shown<ax::AxTradeSuitableTestPage>();
        if (!p)
            return false;
        axp::TableView* t = p->tableView();
        t->scrollToRowAtIndexPath(axp::IndexPath{section, row}, axp::TableViewScrollPosition::Middle, false);
        driver->settle();
        axp::TableViewCell* cell = t->cellForRowAtIndexPath(axp::IndexPath{section, row});
        return cell && driver->tap(cell);
    }
    bool tapConfirm()
    {
        auto* p = shown<ax::AxTradeSuitableTestPage>();
        if (!p)
            return false;
        axp::TableView* t = p->tableView();
        t->setContentOffset(axp::Point(0, std::max<qreal>(0, t->contentSize().height() - t->height())));
        driver->settle();
        return driver->tap(p->confirmButton());
    }
    ax::AxStockEntrustPage* entrust()
    {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxStockEntrustPage*>(v); }))
            if (auto* p = dynamic_cast<ax::AxStockEntrustPage*>(v); p->type() == 0 && !p->isHidden() && p->window())
                return p;
        return nullptr;
    }

    std::unique_ptr<axpeer::Counters> counters;
};

using Step = axtest::RoadStep;

} // namespace

TEST_F(SuitabilityRoad, TheQuestionnaireSetsTheLevelAndADelistingBuyIsSignedFirst)
{
    launch({QStringLiteral("trade_enable_delist=true"), QStringLiteral("special_block_sh_z=退市整理期股票风险揭示书：……")});
    QString account;
    const auto alertIs = [this](const char* title) { return [this, title] { return alertTitle() == QString::fromUtf8(title); }; };
    const auto press = [this](const char* button) { return [this, button] { return driver->pressAlertButton(QString::fromUtf8(button)); }; };
    const auto tab = [this](const char* text) { return [this, text] { return tapText(QString::fromUtf8(text)); }; };
    const std::vector<Step> road = {
        {"s00_home", nullptr, {"首页", "交易"}, nullptr},
        {"s01_trade", tab("交易"), {"普通交易", "适当性管理", "买入"}, nullptr},
        {"s02_suitability", tab("适当性管理"), {"风险测评", "风险等级查询"}, nullptr},
        {"s03_login", tab("风险测评"), {"登录"}, nullptr},
        {"s04_questionnaire", [&] { return login("1001"); }, {"风险测评", "确   定"},
         [&] {
             auto* p = shown<ax::AxTradeSuitableTestPage>();
             return ax::AxTradeConfigration::sharedManager().loginstatus() && p && p->testArray().size() == 3 &&
                    p->confirmShown();
         }},
        {"s05_answered",
         [&] { return tapChoice(0, 0) && tapChoice(1, 0) && tapChoice(2, 0) && tapChoice(2, 1); }, {},
         [&] {
             auto* p = shown<ax::AxTradeSuitableTestPage>();
             return p && p->testArray()[2].answers[0].checked && p->testArray()[2].answers[1].checked;
         }},
        {"s06_scored", [&] { return tapConfirm(); }, {},
         [&] {
             return alertTitle() == QStringLiteral("测评结果") && sent(28340) == 1 &&
                    cellOf(peer.requestsFor(103, 28340).last(), "batch_entrust_info") == QStringLiteral("1,A,5;2,A,5;3,A,3B,2");
         }},
        // Every level the counter knows (the peer's names its levels in the level-name
        // table, counter type "2"); the customer takes the fourth, 相对积极型.
        {"s07_level_list",
         [&] {
             ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("counter_type"), QStringLiteral("2"));
             return driver->pressAlertButton(QStringLiteral("确定"));
         },
         {"保守型", "相对保守型", "稳健型", "相对积极型", "激进型"},
         [&] { return shown<ax::AxTradeSuitableTestPage>()->step() == 1; }},
        {"s08_level_set", [&] { return tapChoice(0, 3) && tapConfirm(); }, {},
         [&] { return alertMessage() == QStringLiteral("风险等级成功设置为：3级,相对积极型!") && sent(240) == 1; }},
        {"s09_back", press("确定"), {},
         [&] { return shown<ax::AxTradeSuitableTestPage>() == nullptr && sent(7424) > 0; }},
        {"s10_level_page",
         [&] {
             return tapText(QStringLiteral("风险等级查询")) ||
                    (tapText(QStringLiteral("适当性管理")) && waitFor([&] { return showsText(QStringLiteral("风险等级查询")); }) &&
                     tapText(QStringLiteral("风险等级查询")));
         },
         {"当前用户风险等级：3级，相对积极型"}, nullptr},
        {"s11_trade_tab", [&] { return back(); }, {"买入"}, nullptr},
        // The longer trade home may be left scrolled to the suitability section: a finger
        // pulls it back to its top row first.
        {"s12_stock_trade_home",
         [&] {
             for (int i = 0; i < 8; ++i) {
                 if (tapText(QStringLiteral("买入")))
                     return true;
                 driver->drag(axp::Point(160, 150), axp::Point(160, 450));
             }
             return false;
         },
         {"买入", "卖出"}, [&] { return entrust() != nullptr; }},
        {"s13_code",
         [&] {
             // Six digits with one match: the page takes it without a tap.
             return driver->typeText(entrust()->codeField(), QStringLiteral("600036")) &&
                    waitFor([&] { return entrust()->basicInfo() && entrust()->basicInfo()->code() == QStringLiteral("600036"); });
         },
         {"泽顺银行"}, [&] { return entrust()->availableVolume() > 0; }},
        {"s14_volume", [&] { return typeInto(QStringLiteral("输入数量"), QStringLiteral("100")); }, {},
         [&] { return entrust()->volumeField()->text() == QStringLiteral("100"); }},
        {"s15_confirm", [&] { return driver->tap(entrust()->confirmButton()); }, {}, alertIs("交易确认")},
        {"s16_delisting_notice", press("确定"), {}, alertIs("退市股票通知")},
        {"s17_agreement", press("确定"), {},
         [&] {
             auto* text = driver->findByName(QStringLiteral("agreementText"));
             return text && static_cast<axp::Label*>(text)->text() == QStringLiteral("退市整理期股票风险揭示书：……") && sent(262) == 0;
         }},
        {"s18_signed_and_sent", [&] { return driver->tap(driver->findByName(QStringLiteral("agreementConfirm"))); }, {},
         [&] {
             account = ax::AxTradeConfigration::sharedManager().usermodels()->stockAccountWithExchangeType(QStringLiteral("1")).value_or(QString());
             return alertTitle() == QStringLiteral("交易提示") && alertMessage().startsWith(QStringLiteral("委托请求已提交")) &&
                    sent(262) == 1 && cellOf(peer.requestsFor(103, 262).last(), "batch_info") == QStringLiteral("1,") + account &&
                    counters->agreementOf(account, 'z') == QStringLiteral("Y") && trade->orderBook().orders().size() == 1u;
         }},
        {"s19_done", press("确定"), {"买入"}, [&] { return driver->alerts().isEmpty(); }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("suitability_road_")));
}

// With the settings the client ships (no override), a buy on the delisting or the
// risk-warning board shows the board's notice and its agreement, signs it on the counter
// and then orders; it is not refused on the counter with no agreement offered.
namespace {

struct ShippedBoardCase {
    const char* name;
    const char* code;
    const char* plate;
    const char* notice;    // the notice's title
    const char* agreement; // how the shipped agreement begins
    int signing;
};

class ShippedBoards : public SuitabilityRoad, public ::testing::WithParamInterface<ShippedBoardCase> {};

} // namespace

TEST_P(ShippedBoards, ABuyShowsTheNoticeSignsTheAgreementAndOrders)
{
    const ShippedBoardCase& c = GetParam();
    axpeer::OrderBook::Security* s = trade->orderBook().security(QString::fromLatin1(c.code));
    ASSERT_TRUE(s);
    s->plate = QString::fromLatin1(c.plate);
    s->delistDate = QStringLiteral("20261231");
    launch();
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("交易")); }));
    ASSERT_TRUE(tapText(QStringLiteral("交易")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("买入")); }));
    ASSERT_TRUE(tapText(QStringLiteral("买入")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("登录")); }));
    ASSERT_TRUE(login("1001"));
    ASSERT_TRUE(waitFor([&] { return entrust() != nullptr && ax::AxTradeConfigration::sharedManager().loginstatus(); }));
    for (axp::AlertView* a : driver->alerts())
        a->dismissWithClickedButtonIndex(-1, false);
    ASSERT_TRUE(driver->typeText(entrust()->codeField(), QString::fromLatin1(c.code)));
    ASSERT_TRUE(waitFor([&] { return entrust()->availableVolume() > 0; })) << alertMessage().toStdString();
    ASSERT_TRUE(typeInto(QStringLiteral("输入数量"), QStringLiteral("100")));
    ASSERT_TRUE(driver->tap(entrust()->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertTitle() == QStringLiteral("交易确认"); })) << alertMessage().toStdString();
    ASSERT_TRUE(driver->pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertTitle() == QString::fromUtf8(c.notice); }))
        << alertTitle().toStdString() << ": " << alertMessage().toStdString();
    ASSERT_TRUE(driver->pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return driver->findByName(QStringLiteral("agreementText")) != nullptr; })) << alertMessage().toStdString();
    EXPECT_TRUE(static_cast<axp::Label*>(driver->findByName(QStringLiteral("agreementText")))->text().startsWith(QString::fromUtf8(c.agreement)));
    EXPECT_EQ(sent(c.signing), 0);
    driver->record(QStringLiteral("shipped_board_agreement_") + QString::fromLatin1(c.name));
    ASSERT_TRUE(driver->tap(driver->findByName(QStringLiteral("agreementConfirm"))));
    ASSERT_TRUE(waitFor([&] { return alertMessage().startsWith(QStringLiteral("委托请求已提交")); }))
        << alertTitle().toStdString() << ": " << alertMessage().toStdString();
    EXPECT_EQ(sent(c.signing), 1);
    EXPECT_EQ(trade->orderBook().orders().size(), 1u);
    EXPECT_EQ(trade->orderBook().orders().front().code, QString::fromLatin1(c.code));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ShippedBoards,
    ::testing::Values(ShippedBoardCase{"Delisting", "600036", "Z", "退市股票通知", "退市整理期股票风险揭示书", 262},
                      ShippedBoardCase{"RiskWarning", "600100", "S", "风险警示", "风险警示股票风险揭示书", 264}),
    [](const ::testing::TestParamInfo<ShippedBoardCase>& i) { return std::string(i.param.name); });
