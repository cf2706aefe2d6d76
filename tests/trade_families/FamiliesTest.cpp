// The request families of the ETF, connect, vote, quoted repo, daily cash, listed-fund,
// cash-management, negotiated (OTC quote system, share transfer, carbon and cultural
// exchanges) and stock-pledge businesses against the peer's securities counter: every row goes out
// stamped by a real session with its function, system and columns as its table says, and
// the counter's answer reads back through the row's getters; the counter refuses a column
// no table declares and answers a titled query with the titles of its schema; the senders'
// orders the businesses call out; refusals, silence and an expired token reach the caller
// truthfully; and the row actions already sent by the query lists and the repo actions
// are requests the family rows build alike.
#include "network/AxTradeAnswer.h"
#include "peer/trade/FamilyCounter.h"
#include "peer/trade/FamilyTables.h"
#include "peer/trade/NumberCheck.h"
#include "peer/trade/QuerySchemas.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "trade/etf_hk_vote/AxEtfPackets.h"
#include "trade/etf_hk_vote/AxHKPackets.h"
#include "trade/etf_hk_vote/AxNetVotePackets.h"
#include "trade/listedfund_cash/AxCashProductPackets.h"
#include "trade/listedfund_cash/AxCashReservePackets.h"
#include "trade/listedfund_cash/AxFundDiskPackets.h"
#include "trade/etf_hk_vote/AxMoneyFundPackets.h"
#include "trade/listedfund_cash/AxSZLOFPackets.h"
#include "trade/negotiated/AxCarbonCulturalPackets.h"
#include "trade/negotiated/AxOtcQuotePackets.h"
#include "trade/negotiated/AxCulturalDeliveryPackets.h"
#include "trade/negotiated/AxOtcQuoteOrderPackets.h"
#include "trade/negotiated/AxThirdMarketPackets.h"
#include "trade/pledge/AxPledgeRequestPackets.h"
#include "trade/pledge/AxRepurchasePackets.h"
#include "trade/pledge/AxRzdxNewStockPackets.h"
#include "trade/query/AxQueryRowActions.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "trade/repo/AxBjhgAgencyPackets.h"
#include "trade/repo/AxBjhgPackets.h"
#include "trade/repo/AxBjhgPageSupport.h"
#include "trade/repo/AxBjhgQueryPackets.h"
#include "trade/repo/AxSZBjhgPackets.h"
#include "trade_session/TradeFixture.h"
#include "uidriver/UiDriver.h"

#include <set>

namespace axtest {
namespace {

using ax::AxPacketSpec;
using axpeer::FunctionFault;

using Caller = JudgedCaller;

// The generic query's delegate: keeps the split answer.
class QueryDelegate : public ax::AxTradeQueryOperationDelegate {
public:
    void tradeQueryOperationDidSuccessResponsePacket(ax::AxTradeQueryOperation&, ax::AxTradeQueryPacket& r) override
    {
        columns = r.columnNames();
        rows = r.contentRowCount();
        for (const QString& c : columns) {
            full[c] = r.fullTitleWithColumn(c).value_or(QString());
            shortTitles[c] = r.shortTitleWithColumn(c).value_or(QString());
            first[c] = r.contentAtRow(0, c).value_or(QString());
        }
        done = true;
    }
    void tradeQueryOperationDidFail(ax::AxTradeQueryOperation&) override { failed = done = true; }
    bool done = false, failed = false;
    QStringList columns;
    int rows = 0;
    std::map<QString, QString> full, shortTitles, first;
};

const ax::AxPacketFamilySpecs kFamilies[] = {
    ax::etfPacketSpecs(),       ax::hkPacketSpecs(),         ax::netVotePacketSpecs(),    ax::bjhgPacketSpecs(),
    ax::szBjhgPacketSpecs(),    ax::bjhgAgencyPacketSpecs(), ax::bjhgQueryPacketSpecs(),  ax::moneyFundPacketSpecs(),
    ax::szLofPacketSpecs(),     ax::fundDiskPacketSpecs(),   ax::cashProductPacketSpecs(), ax::cashReservePacketSpecs(),
    ax::otcQuotePacketSpecs(),  ax::thirdMarketPacketSpecs(), ax::carbonCulturalPacketSpecs(), ax::repurchasePacketSpecs(),
    ax::rzdxNewStockPacketSpecs(), ax::pledgeRequestPacketSpecs(), ax::otcQuoteOrderPacketSpecs(),
    ax::culturalDeliveryPacketSpecs()};

// The class of `function` that declares every one of `columns` (null when none does).
const AxPacketSpec* specFor(int function, const QStringList& columns)
{
    for (ax::AxPacketFamilySpecs f : kFamilies)
        for (const AxPacketSpec* s : f)
            if (s->functionId == function &&
                std::all_of(columns.begin(), columns.end(), [&](const QString& c) { return s->declaresRequestColumn(c); }))
                return s;
    return nullptr;
}

// Sets `column` through the row's setter, or adds it as the senders do when the row
// declares it without one.
void put(const AxPacketSpec& spec, ax::AxTablePacket& p, const QString& column, const QString& value)
{
    for (const ax::AxPacketColumnSpec& c : spec.request)
        if (column == QLatin1String(c.column)) {
            c.set(p, value);
            return;
        }
    p.insertValue(value, column);
}

// The text the counter answers for a 64-bit column, and what its getter reads of it.
const char* const kLongText = "093015 h";
constexpr qlonglong kLongValue = 93015;

// What a getter of `type` gives for `cell` (the answer's text; nothing, 0 or the empty
// text when the answer lacks the column).
QVariant expectedOf(char type, const std::optional<QString>& cell)
{
    switch (type) {
    case 'L': return QVariant::fromValue<qlonglong>(cell ? kLongValue : 0);
    case 'E': return cell.value_or(QString());
    default: return cell ? QVariant(*cell) : QVariant();
    }
}

class Families : public TradeSessionTest {
protected:
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        window.makeKeyAndVisible();
        families = std::make_unique<axpeer::FamilyCounter>(peer, *counter);
        connectBoth();
        login(stockForm());
    }
    void TearDown() override
    {
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        ax::AxQueryRowActions::sharedManager().resetForTesting();
        ax::AxBjhgPageSupport::sharedManager().resetForTesting();
        families.reset();
        TradeSessionTest::TearDown();
    }
    static void stamp(ax::AxTablePacket& p) { S::sharedManager().usermodels()->setLoginInfoToPacket(p); }

    std::unique_ptr<Caller> send(std::shared_ptr<ax::AxTablePacket> p, bool titled = false, bool resendable = true)
    {
        ax::AxNetEvent ev(p);
        ev.setSenderId(7);
        if (titled)
            ev.setResveredData(QStringLiteral("true"), QStringLiteral("qt"));
        ev.setResendable(resendable);
        auto c = std::make_unique<Caller>();
        C::sendRequest(ev, c.get());
        pump([&] { return c->answers > 0; });
        return c;
    }
    QList<axpeer::Request> recorded(int function) const { return peer.requestsFor(103, function); }

    std::unique_ptr<axpeer::FamilyCounter> families;
    axp::Window window;
    UiDriver ui{&window};
};

// Every row of the eighteen families and the page rows: stamped (but 6304, which goes
// without), every request column set twice in table order (the second value stays, in one
// column), the added columns after them; the counter saw the stamp's columns and then the
// new ones in the order of their first setting over the trade link, and answers the
// seeded record, which every getter reads (64-bit ones from the leading digits). A refusal
// in the dataset carries only error_no and error_info: the other getters read nothing, the
// text getErrorNo and the base's integer getErrorNO both read the refusal's number.
TEST_F(Families, EveryRowGoesOutAsItsTableSaysAndReadsTheCountersAnswer)
{
    int rows = 0;
    for (ax::AxPacketFamilySpecs family : kFamilies) {
        ASSERT_FALSE(family.empty());
        for (const AxPacketSpec* spec : family) {
            SCOPED_TRACE(spec->className);
            ++rows;
            std::shared_ptr<ax::AxTablePacket> p = spec->make();
            EXPECT_EQ(p->getSubSystemNo(), 103);
            EXPECT_EQ(p->getFunctionId(), spec->functionId);
            EXPECT_EQ(p->getColumnCount(), 0);
            const bool stamped = spec->functionId != 6304;
            if (stamped)
                stamp(*p);
            QStringList expected = p->getTableHeadNames();
            std::map<QString, QString> sent;
            for (const QString& c : expected)
                sent[c] = p->getStringValue(c).value_or(QString());
            auto setTwice = [&](const QString& column, auto write) {
                // The session's own values stay where the stamp wrote them.
                // A number column carries a number: the counter refuses a money-moving
                // function's price, amount or balance that is not an exact decimal.
                const bool number = axpeer::isNumberColumn(column);
                const QString last = sent.count(column) ? sent[column] : number ? QStringLiteral("12.5") : QStringLiteral("v-") + column;
                write(number ? QStringLiteral("1") : QStringLiteral("first-") + column);
                write(last);
                sent[column] = last;
                if (!expected.contains(column))
                    expected << column;
            };
            for (const ax::AxPacketColumnSpec& c : spec->request)
                setTwice(QString::fromLatin1(c.column), [&](const QString& v) { c.set(*p, v); });
            for (const ax::AxPacketColumnSpec& c : spec->added)
                setTwice(QString::fromLatin1(c.column), [&](const QString& v) { p->insertValue(v, QString::fromLatin1(c.column)); });

            // The counter answers one record with a value of its own in every column.
            axpeer::QueryRow seeded{{QStringLiteral("error_no"), QStringLiteral("0")}, {QStringLiteral("error_info"), QString()}};
            for (const ax::AxPacketColumnSpec& c : spec->answer) {
                const QString column = QString::fromLatin1(c.column);
                if (seeded.count(column))
                    continue;
                if (c.type == 'L')
                    seeded[column] = QString::fromLatin1(kLongText);
                else if (column == QLatin1String("position_str"))
                    seeded[column] = QStringLiteral("1"); // the place of the record
                else
                    seeded[column] = QStringLiteral("a-%1-%2").arg(spec->functionId).arg(column);
            }
            families->rows(spec->functionId) = {seeded};

            peer.clearRecords();
            std::unique_ptr<Caller> answer = send(p);
            ASSERT_EQ(answer->answers, 1);
            const QList<axpeer::Request> got = recorded(spec->functionId);
            ASSERT_EQ(got.size(), 1);
            EXPECT_TRUE(got[0].tls);
            EXPECT_EQ(got[0].columns, expected);
            EXPECT_EQ(got[0].rows.size(), 1);
            for (const QString& column : expected)
                EXPECT_EQ(got[0].value(column), sent[column]) << column.toStdString();
            EXPECT_TRUE(answer->verdict.success) << answer->verdict.errorInfo.toStdString();
            ASSERT_TRUE(answer->body);
            std::unique_ptr<ax::AxTablePacket> back = spec->decode(*answer->body);
            for (const ax::AxPacketColumnSpec& c : spec->answer) {
                const QString column = QString::fromLatin1(c.column);
                EXPECT_EQ(c.get(*back), expectedOf(c.type, seeded[column])) << c.accessor;
            }
            EXPECT_EQ(dynamic_cast<ax::AxTradePacket&>(*back).getErrorNO(), 0);

            // Refused in the dataset: nothing but the error reads.
            axpeer::FunctionFaultSpec refuse;
            refuse.mode = FunctionFault::RefuseInDataset;
            refuse.errorNo = -51;
            peer.setFunctionFault(103, spec->functionId, refuse);
            std::unique_ptr<Caller> refused = send(p);
            ASSERT_EQ(refused->answers, 1);
            EXPECT_FALSE(refused->verdict.success);
            ASSERT_TRUE(refused->body);
            std::unique_ptr<ax::AxTablePacket> none = spec->decode(*refused->body);
            for (const ax::AxPacketColumnSpec& c : spec->answer) {
                const QString column = QString::fromLatin1(c.column);
                const QVariant v = c.get(*none);
                if (column == QLatin1String("error_no"))
                    EXPECT_EQ(v, QVariant(QStringLiteral("-51")));
                else if (column != QLatin1String("error_info"))
                    EXPECT_EQ(v, expectedOf(c.type, std::nullopt)) << c.accessor;
            }
            auto* trade = dynamic_cast<ax::AxTradePacket*>(none.get());
            ASSERT_NE(trade, nullptr);
            EXPECT_EQ(trade->getErrorNO(), -51);
        }
    }
    EXPECT_EQ(rows, int(axpeer::familyRows().size())); // the counter reads the same tables
    // The repo queries' 64-bit getters (a text elsewhere), the privilege withdrawal's
    // serial number as the empty text when missing.
    static_assert(std::is_same_v<decltype(std::declval<ax::AxBjhgEntrustQuery&>().getEntrustTime()), std::int64_t>);
    static_assert(std::is_same_v<decltype(std::declval<ax::AxBjhgHisEntrustQuery&>().getEntrustTime()), std::int64_t>);
    static_assert(std::is_same_v<decltype(std::declval<ax::AxBjhgTransactionsQuery&>().getCurrTime()), std::int64_t>);
    static_assert(std::is_same_v<decltype(std::declval<ax::AxBjhgApplyFlowQuery&>().getCurrTime()), std::optional<QString>>);
    static_assert(std::is_same_v<decltype(std::declval<ax::AxCancelPriviledgePacket&>().getSerialNo()), QString>);
}

// The orders the senders keep where the businesses call them out: the exchange purchase
// page's 6304 without the stamp, the meeting lists with their paging and the motions with
// their meeting (an empty one too) before the stamp, the vote and the web-vote ticket after
// it, the ETF order's amount ahead of the stamp, and the retained amount's
// query with the reserved pair qt "true" although it is typed.
TEST_F(Families, TheSendersKeepTheOrdersTheirBusinessesCallOut)
{
    const QStringList stampColumns = [] {
        ax::AxShEtfEntrustQuery probe;
        stamp(probe);
        return probe.getTableHeadNames();
    }();
    ASSERT_TRUE(stampColumns.contains(QStringLiteral("password")));
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ax::AxTablePacket>()> build;
        QStringList before, after; // the sender's columns before and after the stamp's
        bool titled = false;
    };
    const Case cases[] = {
        {"6304 without the stamp",
         [] {
             auto p = std::make_shared<ax::AxEtfCodeInfoQuery>();
             p->setStockCode3(QStringLiteral("510050"));
             return p;
         },
         {QStringLiteral("stock_code_3")}, {}},
        {"7804 pages before the stamp",
         [] {
             auto p = std::make_shared<ax::AxNetMeetingListPacket>();
             p->setPositionStr(QStringLiteral("0"));
             p->setRequestNum(QStringLiteral("1000"));
             stamp(*p);
             return p;
         },
         {QStringLiteral("position_str"), QStringLiteral("request_num")}, {}},
        {"7806 pages before the stamp",
         [] {
             auto p = std::make_shared<ax::AxNetMeetingListWithStockAccountPacket>();
             p->setPositionStr(QStringLiteral("0"));
             p->setRequestNum(QStringLiteral("1000"));
             stamp(*p);
             return p;
         },
         {QStringLiteral("position_str"), QStringLiteral("request_num")}, {}},
        {"7805 names its meeting before the stamp, empty without a meeting row",
         [] {
             auto p = std::make_shared<ax::AxNetMeetingMotionPacket>();
             p->setMeetingSeq(QString());
             stamp(*p);
             return p;
         },
         {QStringLiteral("meeting_seq")}, {}},
        {"840 asks its ticket after the stamp",
         [] {
             auto p = std::make_shared<ax::AxNetMeetingVoteForServiceReceiptPacket>();
             stamp(*p);
             p->setRouterSystemId(QStringLiteral("5"));
             return p;
         },
         {}, {QStringLiteral("router_system_id")}},
        {"28558 votes after the stamp",
         [] {
             auto p = std::make_shared<ax::AxNetMeetingVotePacket>();
             stamp(*p);
             p->setBatchInfo(QStringLiteral("1,1;2,2;"));
             p->setMeetingSeq(QStringLiteral("M20260001"));
             p->setStockCode(QStringLiteral("600000"));
             p->setExchangeType(QStringLiteral("1"));
             p->setStockAccount(QStringLiteral("A0002"));
             return p;
         },
         {},
         {QStringLiteral("batch_info"), QStringLiteral("meeting_seq"), QStringLiteral("stock_code"),
          QStringLiteral("exchange_type"), QStringLiteral("stock_account")}},
        {"7709 writes its amount first",
         [] {
             auto p = std::make_shared<ax::AxShEtfPurchasePacket>();
             p->setEntrustBalance(QStringLiteral("900000"));
             stamp(*p);
             p->setEntrustAmount(QStringLiteral("900000"));
             p->setExchangeType(QStringLiteral("1"));
             return p;
         },
         {QStringLiteral("entrust_balance")}, {QStringLiteral("entrust_amount"), QStringLiteral("exchange_type")}},
        {"28504 typed with qt",
         [] {
             auto p = std::make_shared<ax::AxCashProductWithdrawQuery>();
             stamp(*p);
             return p;
         },
         {}, {}, true},
    };
    families->loadDefaultFixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<ax::AxTablePacket> p = c.build();
        const int function = p->getFunctionId();
        peer.clearRecords();
        std::unique_ptr<Caller> answer = send(p, c.titled);
        ASSERT_EQ(answer->answers, 1);
        EXPECT_TRUE(answer->verdict.success) << answer->verdict.errorInfo.toStdString();
        const QList<axpeer::Request> got = recorded(function);
        ASSERT_EQ(got.size(), 1);
        const bool stamped = function != 6304;
        EXPECT_EQ(got[0].columns, c.before + (stamped ? stampColumns : QStringList()) + c.after);
        EXPECT_EQ(got[0].reserved.count(QStringLiteral("qt")) ? got[0].reserved.at(QStringLiteral("qt")) : QString(),
                  c.titled ? QStringLiteral("true") : QString());
    }
    // The unstamped code information answers all the same.
    auto info = std::make_shared<ax::AxEtfCodeInfoQuery>();
    info->setStockCode3(QStringLiteral("510050"));
    std::unique_ptr<Caller> a = send(info);
    ASSERT_TRUE(a->body);
    EXPECT_EQ(ax::AxEtfCodeInfoQuery(ax::AxFromStream{}, *a->body).getStockName(), QStringLiteral("上证50ETF"));
}

// A function asked both ways gets both shapes: the typed class reads its record at the
// first row, the generic query reads names, full and short titles and then the record.
// The titled query carries the generic query's own columns besides the family's
// (request_num and position_str on 7470, which declares neither) and is not refused.
TEST_F(Families, AFunctionAskedTypedAndTitledGetsBothShapesOfAnswer)
{
    families->loadDefaultFixture();
    struct Case {
        int function;
        std::function<std::shared_ptr<ax::AxTablePacket>()> make;
        const char* column;  // a column the record carries
        const char* value;   // its value
        const char* title;   // its full title
    };
    const Case cases[] = {
        {7700, [] { return std::make_shared<ax::AxBjhgCodeQuery>(); }, "stock_name", "报价回购7天", "产品名称"},
        {7721, [] { return std::make_shared<ax::AxBjhgUnExpiredQuery>(); }, "date_back", "20260112", "到期日期"},
        {28524, [] { return std::make_shared<ax::AxSZBjhgNewAgreementQuery>(); }, "account_status", "0", "签约状态"},
        {7470, [] { return std::make_shared<ax::AxCashProductRegQuery>(); }, "fund_name", "现金宝货币", "产品名称"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        const QString column = QString::fromUtf8(c.column);
        std::shared_ptr<ax::AxTablePacket> typed = c.make();
        stamp(*typed);
        std::unique_ptr<Caller> a = send(typed);
        ASSERT_TRUE(a->verdict.success) << a->verdict.errorInfo.toStdString();
        ASSERT_TRUE(a->body);
        ax::AxTradePacket record(ax::AxFromStream{}, *a->body);
        EXPECT_EQ(record.getRowCount(), 2); // the names and one record
        EXPECT_EQ(record.getStringValue(column), QString::fromUtf8(c.value));
        // Every declared answer column travels, also those the record leaves empty.
        const QStringList head = record.getTableHeadNames();
        EXPECT_TRUE(head.contains(QStringLiteral("error_no")));
        for (const ax::AxPacketColumnSpec& answerColumn : specFor(c.function, {})->answer)
            EXPECT_TRUE(head.contains(QString::fromLatin1(answerColumn.column))) << answerColumn.column;

        QueryDelegate d;
        ax::AxTradeQueryOperation op;
        op.sendRequestWithSubSysNo(103, c.function, 6, &d);
        ASSERT_TRUE(pump([&] { return d.done; }));
        ASSERT_FALSE(d.failed);
        EXPECT_EQ(d.rows, 1);
        EXPECT_EQ(d.full[column], QString::fromUtf8(c.title));
        EXPECT_FALSE(d.shortTitles[column].isEmpty());
        EXPECT_EQ(d.first[column], QString::fromUtf8(c.value));
        EXPECT_EQ(d.columns, [&] {
            QStringList names;
            for (const axpeer::QueryColumn& q : axpeer::querySchema(c.function))
                names << q.name;
            return names;
        }());
        EXPECT_EQ(recorded(c.function).last().reserved.at(QStringLiteral("qt")), QStringLiteral("true"));
    }
}

// A request with a column its function does not declare (and the stamp does not write)
// is refused with error_no -1 and a text that names the column; the caller's one rule
// reports the failure with that text. The same order without it is placed.
TEST_F(Families, AnUndeclaredColumnIsRefusedAndTheCallerReportsItsText)
{
    auto order = [](bool extra) {
        auto p = std::make_shared<ax::AxBjhgCommitPacket>();
        stamp(*p);
        p->setExchangeType(QStringLiteral("1"));
        p->setStockAccount(QStringLiteral("A0002"));
        p->setStockCode(QStringLiteral("204001"));
        p->setEntrustBalance(QStringLiteral("50000"));
        p->setEntrustPrice(QStringLiteral("2.800"));
        p->setPostponeFlag(QStringLiteral("1"));
        if (extra)
            p->insertValue(QStringLiteral("1"), QStringLiteral("renew_flag"));
        return p;
    };
    std::unique_ptr<Caller> refused = send(order(true));
    ASSERT_EQ(refused->answers, 1);
    EXPECT_FALSE(refused->verdict.success);
    EXPECT_FALSE(refused->verdict.transportFailure);
    EXPECT_EQ(refused->verdict.errorNo, -1);
    EXPECT_EQ(refused->verdict.errorInfo, axpeer::FamilyCounter::undeclaredText(QStringLiteral("renew_flag")));
    EXPECT_TRUE(refused->verdict.errorInfo.contains(QStringLiteral("renew_flag")));
    ASSERT_TRUE(refused->body);
    EXPECT_EQ(ax::AxBjhgCommitPacket(ax::AxFromStream{}, *refused->body).getErrorNo(), QStringLiteral("-1"));

    std::unique_ptr<Caller> placed = send(order(false));
    ASSERT_TRUE(placed->verdict.success) << placed->verdict.errorInfo.toStdString();
    ASSERT_TRUE(placed->body);
    EXPECT_FALSE(ax::AxBjhgCommitPacket(ax::AxFromStream{}, *placed->body).getEntrustNo().value_or(QString()).isEmpty());
}

// The counter's refusals on the event, in the dataset and in both reach the caller as
// failures with the counter's words; silence becomes the transport's time-out.
TEST_F(Families, InjectedRefusalsAndSilenceReachTheCallerAsFailures)
{
    auto vote = [] {
        auto p = std::make_shared<ax::AxNetMeetingVotePacket>();
        stamp(*p);
        p->setBatchInfo(QStringLiteral("1,1;"));
        p->setMeetingSeq(QStringLiteral("M20260001"));
        return p;
    };
    for (FunctionFault mode : {FunctionFault::RefuseInDataset, FunctionFault::RefuseOnEvent, FunctionFault::RefuseOnBoth}) {
        axpeer::FunctionFaultSpec f;
        f.mode = mode;
        f.errorNo = -61;
        f.errorInfo = QStringLiteral("会议已结束%1").arg(int(mode));
        peer.setFunctionFault(103, 28558, f);
        std::unique_ptr<Caller> c = send(vote());
        ASSERT_EQ(c->answers, 1);
        EXPECT_FALSE(c->verdict.success) << int(mode);
        EXPECT_FALSE(c->verdict.transportFailure);
        EXPECT_EQ(c->verdict.errorNo, -61);
        EXPECT_EQ(c->verdict.errorInfo, f.errorInfo);
    }
    EXPECT_TRUE(send(vote())->verdict.success);

    axpeer::FunctionFaultSpec silent;
    silent.mode = FunctionFault::Silent;
    peer.setFunctionFault(103, 28558, silent);
    ax::AxNetEvent ev(vote());
    ev.setSenderId(9);
    Caller c;
    const int before = int(recorded(28558).size());
    C::sendRequest(ev, &c);
    pump([&] { return recorded(28558).size() > before; });
    EXPECT_EQ(c.answers, 0);
    vclock.clock.advance(120'000);
    ASSERT_TRUE(pump([&] { return c.answers > 0; }));
    EXPECT_FALSE(c.verdict.success);
    EXPECT_TRUE(c.verdict.transportFailure);
}

// After the token expired, a query of the families is sent again once under the renewed
// token and answered; a money-moving request is never sent again: its caller hears the
// invalid token.
TEST_F(Families, AnExpiredTokenSendsAQueryAgainOnceAndNeverAnOrder)
{
    families->loadDefaultFixture();
    const int logins = counter->loginCount();
    counter->expireTokens();
    auto query = std::make_shared<ax::AxShEtfEntrustQuery>();
    stamp(*query);
    query->setActionIn(QStringLiteral("1"));
    std::unique_ptr<Caller> q = send(query);
    ASSERT_EQ(q->answers, 1);
    EXPECT_TRUE(q->verdict.success) << q->verdict.errorInfo.toStdString();
    EXPECT_EQ(recorded(7723).size(), 2);
    EXPECT_EQ(counter->loginCount(), logins + 1);
    ASSERT_TRUE(q->body);
    EXPECT_EQ(ax::AxShEtfEntrustQuery(ax::AxFromStream{}, *q->body).getStockCode(), QStringLiteral("510050"));

    counter->expireTokens();
    auto order = std::make_shared<ax::AxHKEntrustConfirmPacket>();
    stamp(*order);
    order->setStockCode(QStringLiteral("00700"));
    order->setExchangeType(QStringLiteral("G"));
    std::unique_ptr<Caller> o = send(order, false, false);
    ASSERT_TRUE(pump([&] { return o->answers > 0; }));
    EXPECT_FALSE(o->verdict.success);
    EXPECT_EQ(o->verdict.errorNo, axpeer::TradeCounter::kErrTokenInvalid);
    pump(nullptr, 200);
    EXPECT_EQ(recorded(7764).size(), 1);
}

// Every request the query lists' row actions and the repo actions already send for a
// function of the families: each of its columns is one the family row declares, and the
// family row, stamped and set with the same columns in the same order, builds the same
// request, which the counter takes.
TEST_F(Families, TheRowActionsAndRepoActionsSendWhatTheFamilyRowsBuild)
{
    const QList<int> functions = axpeer::familyFunctions();
    // A row of the lists with a value for every column an action reads.
    QVariantMap row;
    for (const char* k : {"exchange_type", "entrust_no", "stock_code", "stock_account", "entrust_date", "serial_no",
                          "entrust_balance", "occur_balance", "etfcode_type", "entrust_amount", "component_code",
                          "fund_company", "fund_code", "trans_account", "init_date", "qrp_pre_type", "qrp_change_type",
                          "pre_date", "end_date", "date_back"})
        // The counter refuses an action's price, amount or balance that is not an exact decimal.
        row.insert(QString::fromLatin1(k), axpeer::isNumberColumn(QString::fromLatin1(k)) ? QStringLiteral("100")
                                                                               : QStringLiteral("r-%1").arg(QString::fromLatin1(k)));
    row.insert(QStringLiteral("entrust_balance"), QStringLiteral("1000.00"));
    row.insert(QStringLiteral("entrust_date"), QStringLiteral("2026-01-05"));

    struct Sent {
        QString who;
        axpeer::Request request;
        QString record; // the row action's class, where this family's table declares it
    };
    QList<Sent> sent;
    auto take = [&](const QString& who, int function) {
        ASSERT_TRUE(pump([&] { return !recorded(function).isEmpty(); })) << who.toStdString();
        sent.append({who, recorded(function).last(), QString()});
    };
    std::set<int> covered;
    for (const ax::AxRowActionSpec& s : ax::AxQueryRowActions::allSpecs()) {
        if (s.system != 103 || !functions.contains(s.function))
            continue;
        covered.insert(s.function);
        peer.clearRecords();
        ASSERT_TRUE(ax::AxQueryRowActions::sharedManager().send(QString::fromLatin1(s.operation), row)) << s.operation;
        take(QString::fromLatin1(s.operation), s.function);
        if (s.function == 334 || s.function == 28760 || s.function == 7798)
            sent.last().record = QString::fromLatin1(s.record);
        ASSERT_TRUE(pump([] { return !ax::AxQueryRowActions::sharedManager().isPending(); }));
        ax::AxQueryRowActions::sharedManager().resetForTesting();
    }
    for (int f : {7711, 28430, 28431, 28513, 28518, 28521, 28528, 7476, 7607, 7765, 334, 28760, 7798})
        EXPECT_TRUE(covered.count(f)) << f;
    ax::AxBjhgPageSupport& repo = ax::AxBjhgPageSupport::sharedManager();
    const std::pair<int, std::function<bool()>> repoActions[] = {
        {7703, [&] { return repo.sendCancelEntrustRequest(row); }},
        {7704, [&] { return repo.sendAheadCommitRequest(row); }},
        {7705, [&] { return repo.sendReservationAheadCommitRequest(row); }},
        {7706, [&] { return repo.sendRenewalChangeRequest(row); }},
        {7700, [&] { repo.showApptermDateInput(row, 7705, [](bool) {}); return true; }},
    };
    for (const auto& [function, act] : repoActions) {
        peer.clearRecords();
        ASSERT_TRUE(act()) << function;
        take(QStringLiteral("repo %1").arg(function), function);
        ASSERT_TRUE(pump([&] { return !repo.isPending(); }));
        repo.resetForTesting();
    }

    for (const Sent& a : sent) {
        SCOPED_TRACE(a.who.toStdString());
        const axpeer::Request& r = a.request;
        QStringList own;
        for (const QString& c : r.columns)
            if (!axpeer::FamilyCounter::stampColumns().contains(c))
                own << c;
        const AxPacketSpec* spec = specFor(r.function, own);
        ASSERT_NE(spec, nullptr) << "no row of " << r.function << " declares " << own.join(QLatin1Char(',')).toStdString();
        if (!a.record.isEmpty())
            EXPECT_EQ(QString::fromLatin1(spec->className), a.record); // the action's class is the family's row
        std::shared_ptr<ax::AxTablePacket> p = spec->make();
        stamp(*p);
        for (const QString& c : r.columns)
            put(*spec, *p, c, r.value(c));
        peer.clearRecords();
        std::unique_ptr<Caller> answer = send(p);
        EXPECT_TRUE(answer->verdict.success) << answer->verdict.errorInfo.toStdString();
        ASSERT_EQ(recorded(r.function).size(), 1);
        const axpeer::Request built = recorded(r.function).first();
        EXPECT_EQ(built.columns, r.columns);
        EXPECT_EQ(built.rows, r.rows);
    }
}

} // namespace
} // namespace axtest
