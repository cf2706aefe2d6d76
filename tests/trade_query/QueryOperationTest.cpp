// A generic query run by the query operation against the peer's securities counter, for
// the logged-in account: the request at the peer (stamp, defaults, caller overrides, the
// reserved "qt"), the titled answer split into shown and detail columns, the "无记录"
// banner, an event error reaching the delegate and the user, and the session's columns
// kept off the plain link.
#include "trade_session/TradeFixture.h"

#include "MainFrame/framework/AxShellServices.h"
#include "peer/trade/QuerySchemas.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "uidriver/UiDriver.h"

using namespace axtest;

namespace {

class Banner : public QObject, public ax::AxRootHost {
public:
    void displayNotification(const QString& text) override { shown << text; }
    QStringList shown;
};

class Delegate : public ax::AxTradeQueryOperationDelegate {
public:
    void tradeQueryOperationDidFail(ax::AxTradeQueryOperation&) override { ++failed; }
    std::optional<bool> tradeQueryOperationCanDisplayNotify(ax::AxTradeQueryOperation&) override
    {
        ++asked;
        return allowBanner;
    }
    void tradeQueryOperationDidSuccessResponsePacket(ax::AxTradeQueryOperation&, ax::AxTradeQueryPacket&) override
    {
        ++succeeded;
    }
    bool done() const { return failed + succeeded > 0; }
    int failed = 0, succeeded = 0, asked = 0;
    std::optional<bool> allowBanner;
};

QList<axpeer::QueryRow> todaysOrders()
{
    return {
        {{"entrust_date", "20261217"}, {"stock_name", " 鹏丰银行 "}, {"bs_name", "买入"}, {"entrust_price", " 10.50 "},
         {"entrust_amount", "100"}, {"status_name", "已报"}, {"stock_code", "600000"}, {"entrust_no", "7"},
         {"stock_account", "A0002"}, {"exchange_type", "1"}, {"cancel_flag", "1"}},
        {{"entrust_date", "20261217"}, {"stock_name", "沛安银行"}, {"bs_name", "卖出"}, {"entrust_price", "12.00"},
         {"entrust_amount", "200"}, {"status_name", "已成"}, {"stock_code", "000001"}, {"entrust_no", "8"},
         {"stock_account", "0100001"}, {"exchange_type", "2"}, {"cancel_flag", "0"}},
    };
}

class QueryOperation : public TradeSessionTest {
protected:
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        window.makeKeyAndVisible();
        ax::AxShellServices::setRootController(&banner);
        // Today's orders, titled as the counter words them; `orders` may be emptied or
        // the next answer made an event error.
        peer.addHandler(103, 401, [this](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
            if (!refusal.isEmpty()) {
                axpeer::Answer a;
                a.returnCode = -1;
                a.errorNo = -1;
                a.errorInfo = refusal;
                return a;
            }
            return axpeer::titledAnswer(r, axpeer::querySchema(401), orders);
        });
        connectBoth();
        login(stockForm());
    }
    void TearDown() override
    {
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        ax::AxShellServices::setRootController(nullptr);
        TradeSessionTest::TearDown();
    }
    // Runs one query to its answer.
    void run(ax::AxTradeQueryOperation& op, Delegate& d, int system, int function, std::int64_t titles,
             const ax::AxQueryParams& params = {})
    {
        op.sendRequestWithSubSysNo(system, function, titles, &d, params);
        ASSERT_TRUE(pump([&] { return d.done(); }));
        ui.settle();
    }

    axp::Window window;
    UiDriver ui{&window};
    Banner banner;
    QList<axpeer::QueryRow> orders = todaysOrders();
    QString refusal;
};

} // namespace

TEST_F(QueryOperation, RequestCarriesTheStampDefaultsAndQt)
{
    ax::AxTradeQueryOperation op;
    Delegate d;
    run(op, d, 103, 401, 8);
    const QList<axpeer::Request> sent = peer.requestsFor(103, 401);
    ASSERT_EQ(sent.size(), 1);
    const axpeer::Request& r = sent.front();
    EXPECT_TRUE(r.tls);
    EXPECT_EQ(r.value("fund_account"), QStringLiteral("1001"));
    EXPECT_EQ(r.value("password"), QStringLiteral("111111"));
    EXPECT_EQ(r.value("client_id"), QStringLiteral("C1001"));
    EXPECT_EQ(r.value("internal_ip"), QStringLiteral("000000000000"));
    EXPECT_FALSE(r.value("SessionNo").isEmpty());
    for (const char* c : {"version", "position_str", "request_num"})
        EXPECT_TRUE(r.columns.contains(QLatin1String(c))) << c;
    EXPECT_EQ(r.value("version"), QString());
    EXPECT_EQ(r.value("position_str"), QString());
    EXPECT_EQ(r.value("request_num"), QStringLiteral("1000"));
    // The stamp goes first, the defaults after it.
    EXPECT_LT(r.columns.indexOf("fund_account"), r.columns.indexOf("version"));
    EXPECT_EQ(r.reserved.at(QStringLiteral("qt")), QStringLiteral("true"));

    // The caller's parameters replace the defaults and the stamp, each column sent once.
    ax::AxTradeQueryOperation next;
    Delegate d2;
    run(next, d2, 103, 401, 8,
        {{"request_num", "20"}, {"position_str", "1"}, {"op_station", "caller"}});
    const axpeer::Request r2 = peer.requestsFor(103, 401).back();
    EXPECT_EQ(r2.value("request_num"), QStringLiteral("20"));
    EXPECT_EQ(r2.value("position_str"), QStringLiteral("1"));
    EXPECT_EQ(r2.value("op_station"), QStringLiteral("caller"));
    EXPECT_EQ(r2.columns.count("op_station"), 1);
    ASSERT_EQ(next.showDataArray().size(), 1); // the peer continued after place 1
    EXPECT_EQ(next.showDataArray()[0][1], QStringLiteral("沛安银行"));
}

TEST_F(QueryOperation, AnswerSplitsIntoShownAndDetailColumns)
{
    struct Case {
        std::int64_t titleCount;
        QList<int> shownIdx;
    } cases[] = {{8, {0, 1, 3, 4, 5, 6}}, {6, {0, 1, 3, 4, 5, 6}}, {2, {0, 1}}, {0, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titleCount);
        ax::AxTradeQueryOperation op;
        Delegate d;
        run(op, d, 103, 401, c.titleCount);
        ASSERT_EQ(d.succeeded, 1);
        EXPECT_EQ(op.showTitleIdxArray(), c.shownIdx);
        const QStringList all{"委托日期", "名称", "买卖", "价格", "数量", "状态"};
        EXPECT_EQ(op.showTitleArray(), all.mid(0, c.shownIdx.size()));
        ASSERT_EQ(op.showDataArray().size(), 2);
        EXPECT_EQ(op.showDataArray()[0].size(), c.shownIdx.size());
    }
    ax::AxTradeQueryOperation op;
    Delegate d;
    run(op, d, 103, 401, 8);
    EXPECT_EQ(op.showDataArray()[0], (QStringList{"2026-12-17", "鹏丰银行", "买入", "10.50", "100", "已报"}));
    // Detail: every column with a full title, values as the counter sent them.
    const QStringList detail = op.detailTitleArray();
    EXPECT_EQ(detail.first(), QStringLiteral("委托日期"));
    EXPECT_TRUE(detail.contains(QStringLiteral("委托编号")));
    EXPECT_FALSE(detail.contains(QString()));
    const QStringList row = op.detailDataArray()[0];
    ASSERT_EQ(row.size(), detail.size());
    EXPECT_EQ(row[detail.indexOf("证券名称")], QStringLiteral(" 鹏丰银行 "));
    EXPECT_EQ(row[detail.indexOf("委托价格")], QStringLiteral(" 10.50 "));
    EXPECT_EQ(row[detail.indexOf("委托编号")], QStringLiteral("7"));
    EXPECT_TRUE(banner.shown.isEmpty());
    EXPECT_EQ(d.asked, 0);
}

TEST_F(QueryOperation, TitlesOnlyShowNoRecordUnlessTheDelegateDeclines)
{
    orders.clear();
    ax::AxTradeQueryOperation op;
    Delegate d;
    run(op, d, 103, 401, 8);
    EXPECT_EQ(d.succeeded, 1);
    EXPECT_EQ(banner.shown, QStringList{QStringLiteral("无记录")});
    EXPECT_EQ(op.showTitleArray().size(), 6);
    EXPECT_TRUE(op.showDataArray().isEmpty());

    ax::AxTradeQueryOperation quiet;
    Delegate declines;
    declines.allowBanner = false;
    run(quiet, declines, 103, 401, 8);
    EXPECT_EQ(declines.asked, 1);
    EXPECT_EQ(declines.succeeded, 1);
    EXPECT_EQ(banner.shown.size(), 1);
}

TEST_F(QueryOperation, EventErrorFailsAndAlerts)
{
    refusal = QStringLiteral("查询失败：柜台忙");
    ax::AxTradeQueryOperation op;
    Delegate d;
    run(op, d, 103, 401, 8);
    EXPECT_EQ(d.failed, 1);
    EXPECT_EQ(d.succeeded, 0);
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts().front()->title(), QStringLiteral("提示"));
    EXPECT_EQ(ui.alerts().front()->message(), refusal);
    EXPECT_TRUE(op.showDataArray().isEmpty());
}

TEST_F(QueryOperation, StampedQueryToAPlainSystemTravelsOverTls)
{
    peer.addHandler(104, 653, [](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        return axpeer::titledAnswer(r, axpeer::schemaOf({"contract_name|合同名称|名称"}), {{{"contract_name", "协议"}}});
    });
    ax::AxTradeQueryOperation op;
    Delegate d;
    run(op, d, 104, 653, 8);
    ASSERT_EQ(peer.requestsFor(104, 653).size(), 1);
    EXPECT_TRUE(peer.requestsFor(104, 653).front().tls);
    EXPECT_EQ(d.succeeded, 1);

    // Without the TLS link the query is refused, never sent in the clear.
    C::terminateSSL();
    ASSERT_TRUE(pump([] { return !C::isSSLNetWorkAvailableLocal(); }));
    ax::AxTradeQueryOperation refused;
    Delegate d2;
    refused.sendRequestWithSubSysNo(104, 653, 8, &d2);
    EXPECT_EQ(d2.failed, 1);
    pump(nullptr, 50);
    EXPECT_EQ(peer.requestsFor(104, 653).size(), 1);
}

TEST_F(QueryOperation, OnlyTheLatestQueryOfTheOperationIsAnswered)
{
    // The first list (today's orders from place 1) is held; the operation asks the whole
    // list again meanwhile.
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 2000;
    peer.setFunctionFault(103, 401, late);
    ax::AxTradeQueryOperation op;
    Delegate d;
    op.sendRequestWithSubSysNo(103, 401, 8, &d, {{"position_str", "1"}});
    ASSERT_TRUE(pump([&] { return peer.requestsFor(103, 401).size() == 1; }));
    run(op, d, 103, 401, 8);
    ASSERT_EQ(d.succeeded, 1);
    ASSERT_EQ(op.showDataArray().size(), 2);
    // The first query's answer comes: it is not the list asked last.
    vclock.clock.advance(late.lateMs);
    pump(nullptr, 300);
    EXPECT_EQ(d.succeeded, 1);
    EXPECT_EQ(op.showDataArray().size(), 2);

    // Nor is a list of the account that logged out the next one's.
    peer.setFunctionFault(103, 401, late);
    Delegate other;
    op.sendRequestWithSubSysNo(103, 401, 8, &other);
    ASSERT_TRUE(pump([&] { return peer.requestsFor(103, 401).size() == 3; }));
    ax::AxTradeConfigration::sharedManager().logout();
    vclock.clock.advance(late.lateMs);
    pump(nullptr, 300);
    EXPECT_FALSE(other.done());
}
