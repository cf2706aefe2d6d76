// Every kind of generic query the client sends, against the peer's credit counter, which
// checks each as a counter does: the list queries (the query operation, the query support's
// list and code queries, the request lifecycle's lookup), the single-record pages of the
// credit account (资产查询 and the debt summaries: function 705 in its forms, the credit
// upper bound). Each is answered as its sender sends it, and the same request is refused,
// naming the column, with one column more that its kind does not take or one it needs left
// out.
#include "trade_margin_pages/MarginPagesFixture.h"

#include "network/AxTradeAnswer.h"
#include "peer/trade/TitledQuery.h"
#include "trade/query/AxSearchPageSupport.h"
#include "trade/query/AxStockSearchPage.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "trade/query/AxTradeQueryPacket.h"
#include "trade/query/AxTradeSearchTable.h"
#include "trade/session/AxTitledQuery.h"

using namespace axtest;

namespace {

struct Listener : ax::AxNetworkListener {
    bool onNetResponse(ax::AxNetEvent& e) override
    {
        got.push_back(std::make_unique<ax::AxNetEvent>(e));
        return true;
    }
    std::vector<std::unique_ptr<ax::AxNetEvent>> got;
};

struct ListPage : ax::StockSearchDataResolveDelegate {
    int lists = 0;
    void dictionaryDataCallBack(const ax::AxQueryListResult* r) override { lists += r ? 1 : 0; }
};

struct DetailSink : ax::StockSearchDataResolveDelegate {
    int details = 0;
    void tableDetailCallBack(const QStringList& titles, const QStringList&) override { details += titles.isEmpty() ? 0 : 1; }
};

struct OperationOwner : ax::AxTradeQueryOperationDelegate {
    int answers = 0;
    void tradeQueryOperationDidSuccessResponsePacket(ax::AxTradeQueryOperation&, ax::AxTradeQueryPacket&) override
    {
        ++answers;
    }
};

class QueryKinds : public MarginPagesTest {
protected:
    void SetUp() override
    {
        MarginPagesTest::SetUp();
        loginMargin();
    }
    void TearDown() override
    {
        ax::AxSearchPageSupport::sharedManager().resetListenerForDelegate(nullptr);
        MarginPagesTest::TearDown();
    }
    // `r` sent again with `without` left out and `with` added (its value "1"), its
    // reserved data as it went; the counter's verdict.
    ax::AxTradeAnswerVerdict resend(const axpeer::Request& r, const QString& without = {}, const QString& with = {})
    {
        auto p = std::make_shared<ax::AxTradePacket>(r.function);
        p->setSubSystemNo(r.system);
        p->appendRow();
        for (int i = 0; i < r.columns.size(); ++i)
            if (r.columns[i] != without)
                p->insertValue(r.rows.value(0).value(i), r.columns[i]);
        if (!with.isEmpty())
            p->insertValue(QStringLiteral("1"), with);
        ax::AxNetEvent ev(p);
        ev.setSenderId(r.senderId);
        for (const auto& [key, value] : r.reserved)
            ev.setResveredData(value, key);
        const size_t before = listener.got.size();
        C::sendRequest(ev, &listener);
        EXPECT_TRUE(waitFor([&] { return listener.got.size() > before; }));
        return listener.got.size() > before ? ax::AxTradeAnswer::judge(*listener.got.back())
                                            : ax::AxTradeAnswerVerdict{};
    }

    Listener listener;
};

} // namespace

TEST_F(QueryKinds, EachKindIsAnsweredAndRefusedWithAColumnMoreOrLess)
{
    ax::AxSearchPageSupport& support = ax::AxSearchPageSupport::sharedManager();
    ListPage listPage;
    OperationOwner owner;
    DetailSink detailSink;
    std::unique_ptr<ax::AxTradeQueryOperation> operation;
    ax::AxMarginSearchDetailPage* detailPage = nullptr;
    auto openDetail = [&](const char* component) {
        return [&, component] {
            detailPage = open<ax::AxMarginSearchDetailPage>(component);
            return detailPage != nullptr;
        };
    };
    auto detailShown = [&] { return detailPage && detailPage->tableView()->detailLineCount() > 0; };
    struct Case {
        const char* name;
        int function;
        const char* sfn;                 // the form it asks ("" none)
        std::function<bool()> send;      // through its real sender
        std::function<bool()> answered;  // its sender got the answer
        const char* more;                // a column its kind does not take
        const char* less;                // a column its kind needs
    } cases[] = {
        {"list: the query operation", 401, "",
         [&] {
             operation = std::make_unique<ax::AxTradeQueryOperation>();
             operation->sendRequestWithSubSysNo(112, 401, 5, &owner, {});
             return true;
         },
         [&] { return owner.answers == 1; }, "bjhgBusinessType", "request_num"},
        {"list: the query support", 401, "1",
         [&] {
             support.resetListenerForDelegate(&listPage);
             ax::AxSearchParams params{{"action_in", "1"}, {"sfn", "1"}};
             support.sendTradeQueryAction(112, 401, params);
             return true;
         },
         [&] { return listPage.lists == 1; }, "sfn", "fund_account"},
        {"list: the code query", 403, "",
         [&] {
             support.resetListenerForDelegate(&listPage);
             ax::AxSearchParams params;
             support.sendTradeQueryWithCode(112, 403, params, QStringLiteral("600000"));
             return true;
         },
         [&] { return listPage.lists == 2; }, "isFilterFlag", "request_num"},
        {"list: the lifecycle's lookup of a cash repayment", 705, "",
         [&] {
             ax::AxNetEvent ev = ax::AxTitledQuery::event(112, 705, S::sharedManager().usermodels());
             C::sendRequest(ev, &listener);
             return true;
         },
         [&] { return !listener.got.empty() && ax::AxTradeAnswer::judge(*listener.got.back()).success; }, "bjhgBusinessType",
         "op_entrust_way"},
        {"detail: 资产查询", 705, "", openDetail("marginFundQueryPage"), detailShown, "request_num", "entrust_way"},
        {"detail: 负债汇总 (sfn 01)", 705, "01", openDetail("marginDebitSummaryQueryPage"), detailShown, "position_str",
         "password"},
        {"detail: 保证金 (sfn 02)", 705, "02",
         [&] {
             support.resetListenerForDelegate(&detailSink);
             ax::AxSearchParams params{{"sfn", "02"}, {"money_type", "0"}};
             support.sendTableDetailQueryAction(112, 705, params);
             return true;
         },
         [&] { return detailSink.details == 1; },
         "request_num", "version"},
        {"detail: 融资负债综合 (sfn 03)", 705, "03", openDetail("marginFinDebitSynthesizePage"), detailShown,
         "request_num", "fund_account"},
        {"detail: 融券负债综合 (sfn 04)", 705, "04", openDetail("marginSloDebitSynthesizePage"), detailShown,
         "position_str", "op_entrust_way"},
        {"detail: 信用 (sfn 05)", 705, "05", openDetail("marginXingyongPage"), detailShown, "request_num",
         "terminal_os"},
        {"detail: 授信额度", 28325, "", openDetail("marginCreditUpperBoundPage"), detailShown, "position_str",
         "entrust_way"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = sent(c.function).size();
        ASSERT_TRUE(c.send());
        ASSERT_TRUE(waitFor([&] { return sent(c.function).size() > before && c.answered(); }))
            << alertMessages().join(QLatin1Char('|')).toStdString();
        const axpeer::Request r = sent(c.function).last();
        auto reserved = [&](const char* key) {
            auto it = r.reserved.find(QString::fromLatin1(key));
            return it == r.reserved.end() ? QString() : it->second;
        };
        EXPECT_EQ(reserved("qt"), QStringLiteral("true"));
        EXPECT_EQ(reserved("sfn"), QString::fromLatin1(c.sfn));
        EXPECT_FALSE(r.columns.contains(QStringLiteral("sfn")));
        dismissAlerts();
        // As it went, it is answered again; with a column more or less it is refused by name.
        const ax::AxTradeAnswerVerdict same = resend(r);
        EXPECT_TRUE(same.success) << same.errorInfo.toStdString();
        const QString more = QString::fromLatin1(c.more);
        const QString less = QString::fromLatin1(c.less);
        ASSERT_FALSE(r.columns.contains(more));
        ASSERT_TRUE(r.columns.contains(less));
        const ax::AxTradeAnswerVerdict withMore = resend(r, {}, more);
        EXPECT_FALSE(withMore.success);
        EXPECT_EQ(withMore.errorInfo, QStringLiteral("请求字段不符: ") + more);
        const ax::AxTradeAnswerVerdict withLess = resend(r, less);
        EXPECT_FALSE(withLess.success);
        EXPECT_TRUE(withLess.errorInfo.startsWith(QStringLiteral("请求字段不符: ")));
        EXPECT_TRUE(withLess.errorInfo.contains(less) || less == QLatin1String("entrust_way"))
            << withLess.errorInfo.toStdString();
        dismissAlerts();
    }
}

// The single-record query carries the table stamp and its page's parameters: no paging,
// whatever the form; the list queries carry their paging.
TEST_F(QueryKinds, TheDetailQueryCarriesNoPagingAndTheListsTheirs)
{
    ax::AxSearchPageSupport& support = ax::AxSearchPageSupport::sharedManager();
    ax::AxSearchParams detail{{"sfn", "03"}, {"money_type", "0"}};
    support.sendTableDetailQueryAction(112, 705, detail);
    ax::AxSearchParams later{{"position_str", "20"}, {"request_num", "21"}, {"isFilterFlag", "1"}};
    support.sendTradeQueryAction(112, 401, later);
    ASSERT_TRUE(waitFor([&] { return !sent(705).isEmpty() && !sent(401).isEmpty(); }));
    const axpeer::Request d = sent(705).last();
    for (const char* column : {"request_num", "position_str", "sfn"})
        EXPECT_FALSE(d.columns.contains(QString::fromLatin1(column))) << column;
    for (const QString& column : axpeer::tableStampColumns())
        if (column != QLatin1String("UserCode") && column != QLatin1String("SessionNo") &&
            !column.startsWith(QLatin1String("UserParam")) && column != QLatin1String("terminal_way"))
            EXPECT_TRUE(d.columns.contains(column)) << column.toStdString();
    EXPECT_EQ(d.value(QStringLiteral("money_type")), QStringLiteral("0"));
    const axpeer::Request l = sent(401).last();
    EXPECT_FALSE(l.columns.contains(QStringLiteral("entrust_way")));
    EXPECT_FALSE(l.columns.contains(QStringLiteral("isFilterFlag")));
    EXPECT_EQ(l.value(QStringLiteral("position_str")), QStringLiteral("20"));
    EXPECT_EQ(l.value(QStringLiteral("request_num")), QStringLiteral("21"));
    EXPECT_EQ(l.columns.count(QStringLiteral("request_num")), 1);
}
