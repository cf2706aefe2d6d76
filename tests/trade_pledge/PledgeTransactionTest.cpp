// The serial pledge transaction against the peer's pledge counter, logged in through a
// real session: which records take part and under which sender ids, the stamp, the
// owner's columns and the record's own in that order, exact sums, the outcome of each
// order through the request lifecycle under every fault of the counter, the failure of a
// check, the report of a run without records after the owner stored it, and a run that
// stops when its owner lets it go.
#include "network/AxNetEvent.h"
#include "peer/trade/FamilyCounter.h"
#include "peer/trade/NumberCheck.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/PledgeCounter.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "trade/pledge/AxTradePacketTransaction.h"
#include "trade/query/AxPledgeRecord.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade_session/TradeFixture.h"
#include "uidriver/UiDriver.h"

namespace axtest {
namespace {

using ax::AxTradePacketTransaction;
using axpeer::FunctionFault;
namespace key = ax::pledge;

// The owner of a run: fills every request with `fill` and keeps what it was told.
class Owner : public ax::AxTradePacketTransactionDelegate {
public:
    void transactionApplyOrCoverCheck(AxTradePacketTransaction&, ax::AxRepurchasedaimaCheck& p) override { filled(p); }
    void transactionInitOrCoverEntrust(AxTradePacketTransaction&, ax::AxRepurchaseInitEntrust& p) override { filled(p); }
    void transactionReturnCheck(AxTradePacketTransaction&, ax::AxRepurchasePartReturnEntrust& p) override { filled(p); }
    void transactionReturnEntrust(AxTradePacketTransaction&, ax::AxRepurchaseReturnEntrust& p) override { filled(p); }
    void transactionParamCheckDidSuccess(AxTradePacketTransaction&, const QVariantMap& p) override
    {
        param = p;
        ++reports;
    }
    void transactionParamCheckDidFail(AxTradePacketTransaction&) override { ++failures; }
    void transactionPledgeEntrustDidFinish(AxTradePacketTransaction&, const QVariantMap& p) override
    {
        param = p;
        ++reports;
    }
    void filled(ax::AxTablePacket& p)
    {
        ++hooks;
        if (fill)
            fill(p, hooks);
    }
    std::function<void(ax::AxTablePacket&, int call)> fill;
    QVariantMap param;
    int reports = 0, failures = 0, hooks = 0;
};

// A pledgeable stock as the chooser builds it, with the customer's amount.
QVariantMap stock(const char* code, const char* exchange, const char* amount,
                  const QString& amountKey = key::AxStockApplyMoneyKey)
{
    QVariantMap r = ax::AxPledgeRecord::fromRow(
        ax::AxPledgeRecordKind::PledgeableStock,
        QVariantMap{{QStringLiteral("stock_code"), QString::fromLatin1(code)},
                    {QStringLiteral("exchange_type"), QString::fromLatin1(exchange)},
                    {QStringLiteral("enable_finance_quota"), QStringLiteral("100000.00")}});
    r.insert(amountKey, QString::fromLatin1(amount));
    return r;
}

QStringList textsOf(const QVariant& v)
{
    QStringList out;
    for (const QVariant& i : v.toList())
        out << i.toString();
    return out;
}

class PledgeTransaction : public TradeSessionTest {
protected:
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        window.makeKeyAndVisible();
        axpeer::installNumberCheck(peer);
        families = std::make_unique<axpeer::FamilyCounter>(peer, *counter);
        pledge = std::make_unique<axpeer::PledgeCounter>(peer, *counter);
        // The customer holds the shares its pledges pledge: the counter takes them from the holding.
        for (const auto& [ex, account, seat, code] : {std::tuple{"1", "A0002", "S02", "600000"}, std::tuple{"2", "0100001", "S11", "000001"},
                                                      std::tuple{"1", "A0002", "S02", "600519"}, std::tuple{"1", "A0002", "S02", "600036"}})
            counter->orderBook().addPosition({QStringLiteral("1001"), QString::fromLatin1(ex), QString::fromLatin1(account),
                                          QString::fromLatin1(seat), QString::fromLatin1(code), 10000000, 10000000, 10.00});
        connectBoth();
        login(stockForm());
        peer.clearRecords();
    }
    void TearDown() override
    {
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        ax::AxMoneyLifecycle::resetForTesting();
        pledge.reset();
        families.reset();
        TradeSessionTest::TearDown();
    }
    QList<axpeer::Request> recorded(int function) const { return peer.requestsFor(103, function); }
    // Lets virtual time pass in steps until `done` (timers that re-arm need their turns).
    bool waitFor(const std::function<bool()>& done, int stepMs = 1000, int steps = 200)
    {
        for (int i = 0; i < steps && !done(); ++i) {
            pump(nullptr, 5);
            vclock.clock.advance(stepMs);
        }
        return pump(done);
    }
    QStringList stampColumns()
    {
        ax::AxRepurchasedaimaCheck probe;
        S::sharedManager().usermodels()->setLoginInfoToPacket(probe);
        return probe.getTableHeadNames();
    }
    QString today() const { return axp::Clock::current().wallNow().date().toString(QStringLiteral("yyyyMMdd")); }

    std::unique_ptr<axpeer::FamilyCounter> families;
    std::unique_ptr<axpeer::PledgeCounter> pledge;
    axp::Window window;
    UiDriver ui{&window};
};

// Records of 5000, 0 and 6000: the checks go out for the first and the third under the
// sender ids 1 and 3, each with the stamp, then the owner's columns in the order it wrote
// them, then the record's own (which replace the owner's stock code and date); the fees
// add up exactly (a register fee of 1234567.89 stays one, where single-precision sums
// drift to ...88). The orders of the same records number their outcomes "0" and "2" and
// make two contracts, each its own join contract, listed with the owner's funder and kind.
TEST_F(PledgeTransaction, RecordsWithAnAmountGoOutInOrderAndTheFeesAddUpExactly)
{
    pledge->setFees(QStringLiteral("600000"), QStringLiteral("1234567.89"), QStringLiteral("0.01"));
    const QList<QVariantMap> records{stock("600000", "1", "5000"), stock("600519", "1", "0"), stock("000001", "2", "6000")};
    Owner owner;
    owner.fill = [](ax::AxTablePacket& p, int) {
        auto& check = static_cast<ax::AxRepurchasedaimaCheck&>(p);
        check.setFunderNo(QStringLiteral("2"));
        check.setEntrustDate(QStringLiteral("19990101"));
        check.setStockCode(QStringLiteral("999999"));
    };
    auto tx = AxTradePacketTransaction::initOfRepurchaseApplyCheckWithData(records, &owner);
    ASSERT_TRUE(waitFor([&] { return owner.reports + owner.failures > 0; }));
    EXPECT_EQ(owner.failures, 0);
    const QList<axpeer::Request> checks = recorded(7790);
    ASSERT_EQ(checks.size(), 2);
    EXPECT_EQ(checks[0].senderId, 1);
    EXPECT_EQ(checks[1].senderId, 3);
    const QStringList own{"funder_no", "entrust_date", "stock_code", "stock_account", "exchange_type", "entrust_balance"};
    EXPECT_EQ(checks[0].columns, stampColumns() + own);
    EXPECT_EQ(checks[0].value(QStringLiteral("stock_code")), QStringLiteral("600000"));
    EXPECT_EQ(checks[0].value(QStringLiteral("entrust_date")), today());
    EXPECT_EQ(checks[0].value(QStringLiteral("funder_no")), QStringLiteral("2"));
    EXPECT_EQ(checks[0].value(QStringLiteral("entrust_balance")), QStringLiteral("5000"));
    EXPECT_EQ(checks[0].value(QStringLiteral("stock_account")),
              S::sharedManager().usermodels()->stockAccountWithExchangeType(QStringLiteral("1")).value_or(QString()));
    EXPECT_FALSE(checks[0].value(QStringLiteral("stock_account")).isEmpty());
    EXPECT_EQ(checks[1].value(QStringLiteral("stock_code")), QStringLiteral("000001"));
    // 6000 on 000001: register fee 0.60, commission 0.1%, 6.00.
    EXPECT_EQ(owner.param.value(key::AxParamPledgeRegisterFeeKey).toString(), QStringLiteral("1234568.49"));
    EXPECT_EQ(owner.param.value(key::AxParamCommissionFeeKey).toString(), QStringLiteral("6.01"));
    EXPECT_EQ(tx->packetTransactionId(), 0);

    Owner orders;
    orders.fill = [](ax::AxTablePacket& p, int) {
        auto& order = static_cast<ax::AxRepurchaseInitEntrust&>(p);
        order.setFunderNo(QStringLiteral("2"));
        order.setSrpKind(QStringLiteral("0"));
        order.setSrpKindCode(QStringLiteral("ZY180"));
    };
    tx = AxTradePacketTransaction::initOfRepurchaseInitEntrustWithData(records, &orders);
    ASSERT_TRUE(waitFor([&] { return orders.reports > 0; }));
    const QList<axpeer::Request> sent = recorded(7789);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].senderId, 1);
    EXPECT_EQ(sent[1].senderId, 3);
    EXPECT_EQ(orders.param.value(key::AxParamInitEntrustCount).toInt(), 2);
    const QVariantMap results = orders.param.value(key::AxParamInitEntrustResultMsgDictKey).toMap();
    EXPECT_EQ(results.keys(), (QStringList{"0", "2"}));
    EXPECT_EQ(results.value(QStringLiteral("0")).toString(), QStringLiteral("委托成功!"));
    EXPECT_EQ(textsOf(orders.param.value(key::AxParamInitEntrustSuccessIndexs)), (QStringList{"0", "2"}));
    ASSERT_EQ(pledge->contracts().size(), 2);
    for (const axpeer::QueryRow& c : pledge->contracts()) {
        EXPECT_EQ(c.at(QStringLiteral("contract_id")), c.at(QStringLiteral("join_contract_id")));
        EXPECT_EQ(c.at(QStringLiteral("funder_no")), QStringLiteral("2"));
        EXPECT_EQ(c.at(QStringLiteral("srp_kind")), QStringLiteral("0"));
        EXPECT_FALSE(c.at(QStringLiteral("date_back")).isEmpty());
    }
    EXPECT_EQ(pledge->orders().size(), 2);
}

// Three orders whose second meets each of the counter's faults: every record gets its
// outcome (placed "委托成功!", refused with the counter's text or "委托失败!", unknown with
// the lifecycle's wording) and the run goes on to the third; after an unknown outcome the
// third waits until the pledge orders (7787) were asked again and answered. The count is
// always 3, and every order was built before the first left: the owner's callback ran
// three times at the start.
TEST_F(PledgeTransaction, EachOrderOfARunHasItsOwnOutcomeUnderEveryFault)
{
    struct Case {
        const char* name;
        FunctionFault mode;
        const char* errorInfo;
        const char* second;  // the outcome of the second record
        bool listAskedFirst; // the third order waits for the order list
    };
    const Case cases[] = {
        {"refused without a text", FunctionFault::RefuseInDataset, "", "委托失败!", false},
        {"refused with a text", FunctionFault::RefuseInDataset, "超过单笔限额", "超过单笔限额", false},
        {"refused on the event", FunctionFault::RefuseOnEvent, "柜台暂停服务", "柜台暂停服务", false},
        {"silent", FunctionFault::Silent, "", "委托结果未知，请查询我的质押", true},
        {"no body", FunctionFault::NoBody, "", "委托结果未知，请查询我的质押", true},
        {"accepted and lost", FunctionFault::AcceptLose, "", "委托结果未知，请查询我的质押", true},
        {"late", FunctionFault::Late, "", "委托成功!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.clearRecords();
        pledge->contracts().clear();
        pledge->orders().clear();
        Owner owner;
        axpeer::FunctionFaultSpec f;
        f.mode = c.mode;
        f.errorInfo = QString::fromUtf8(c.errorInfo);
        f.lateMs = 800;
        f.skip = 1;
        peer.setFunctionFault(103, 7789, f);
        const QList<QVariantMap> records{stock("600000", "1", "5000"), stock("000001", "2", "4000"),
                                         stock("600000", "1", "3000")};
        auto tx = AxTradePacketTransaction::initOfRepurchaseInitEntrustWithData(records, &owner);
        EXPECT_EQ(owner.hooks, 3);
        ASSERT_TRUE(waitFor([&] { return owner.reports > 0; }));
        EXPECT_EQ(owner.param.value(key::AxParamInitEntrustCount).toInt(), 3);
        const QVariantMap results = owner.param.value(key::AxParamInitEntrustResultMsgDictKey).toMap();
        EXPECT_EQ(results.value(QStringLiteral("0")).toString(), QStringLiteral("委托成功!"));
        EXPECT_EQ(results.value(QStringLiteral("1")).toString(), QString::fromUtf8(c.second));
        EXPECT_EQ(results.value(QStringLiteral("2")).toString(), QStringLiteral("委托成功!"));
        const bool secondPlaced = QString::fromUtf8(c.second) == QStringLiteral("委托成功!");
        const QStringList placed = secondPlaced ? QStringList{"0", "1", "2"} : QStringList{"0", "2"};
        EXPECT_EQ(textsOf(owner.param.value(key::AxParamInitEntrustSuccessIndexs)), placed);
        EXPECT_EQ(recorded(7789).size(), 3);
        // Sent once each, never again by itself.
        // The order list is asked as the run starts (the rows it holds then are none of the
        // run's) and, once an order went, only after an unknown one.
        {
            const QList<axpeer::Request> all = peer.requests();
            bool ordered = false, listedAfter = false;
            for (const axpeer::Request& r : all) {
                ordered = ordered || r.function == 7789;
                listedAfter = listedAfter || (ordered && r.function == 7787);
            }
            EXPECT_EQ(listedAfter, c.listAskedFirst);
        }
        if (c.listAskedFirst) {
            const QList<axpeer::Request> all = peer.requests();
            qsizetype list = -1, third = -1;
            for (qsizetype i = 0; i < all.size(); ++i) {
                if (all[i].function == 7787 && list < 0 && i > 0 && std::any_of(all.cbegin(), all.cbegin() + i, [](const axpeer::Request& r) { return r.function == 7789; }))
                    list = i;
                if (all[i].function == 7789 && all[i].senderId == 3)
                    third = i;
            }
            EXPECT_LT(list, third);
        }
        // Acted on whenever the counter saw it, whatever the answer said.
        const int acted = c.mode == FunctionFault::RefuseInDataset || c.mode == FunctionFault::RefuseOnEvent ||
                                  c.mode == FunctionFault::Silent
                              ? 2
                              : 3;
        EXPECT_EQ(pledge->contracts().size(), acted);
        // The owner reports the run; nothing pops up by itself but the lifecycle's words of
        // what the order list showed of an unknown order.
        for (axp::AlertView* a : ui.alerts()) {
            EXPECT_TRUE(c.listAskedFirst) << a->message().toStdString();
            // Told away from the run's page, the words name the order first.
            EXPECT_TRUE(a->message().endsWith(ax::AxMoneyLifecycle::kNotFoundText) || a->message().contains(QStringLiteral("已查到该委托")))
                << a->message().toStdString();
            a->dismissWithClickedButtonIndex(-1, false);
        }
        tx.reset();
        ax::AxMoneyLifecycle::resetForTesting();
    }
}

// A check whose second record meets a fault: refused (its text in the message box),
// silent until the time-out or answered without a body fails the whole check, reports no
// sums and sends nothing more; a late answer is still the check's.
TEST_F(PledgeTransaction, ACheckFailsAtItsFirstUnansweredOrRefusedRecord)
{
    struct Case {
        const char* name;
        FunctionFault mode;
        const char* errorInfo;
        bool fails;
        const char* shown; // the message box's text ("" none)
    };
    const Case cases[] = {
        {"refused", FunctionFault::RefuseInDataset, "证券代码不存在", true, "证券代码不存在"},
        {"refused on the event", FunctionFault::RefuseOnEvent, "柜台暂停服务", true, "柜台暂停服务"},
        {"silent", FunctionFault::Silent, "", true, nullptr},
        {"no body", FunctionFault::NoBody, "", true, nullptr},
        {"late", FunctionFault::Late, "", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.clearRecords();
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        Owner owner;
        owner.fill = [&](ax::AxTablePacket&, int call) {
            if (call != 2)
                return;
            axpeer::FunctionFaultSpec f;
            f.mode = c.mode;
            f.errorInfo = QString::fromUtf8(c.errorInfo);
            f.lateMs = 800;
            peer.setFunctionFault(103, 7790, f);
        };
        const QList<QVariantMap> records{stock("600000", "1", "5000"), stock("000001", "2", "4000"),
                                         stock("600000", "1", "3000")};
        auto tx = AxTradePacketTransaction::initOfRepurchaseApplyCheckWithData(records, &owner);
        ASSERT_TRUE(waitFor([&] { return owner.reports + owner.failures > 0; }));
        pump(nullptr, 50);
        EXPECT_EQ(owner.failures, c.fails ? 1 : 0);
        EXPECT_EQ(owner.reports, c.fails ? 0 : 1);
        EXPECT_EQ(recorded(7790).size(), c.fails ? 2 : 3);
        EXPECT_TRUE(tx->isFinished());
        QStringList shown;
        for (axp::AlertView* a : ui.alerts())
            shown << a->message();
        if (c.shown)
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.shown))) << shown.join(QLatin1Char('|')).toStdString();
        else if (c.mode != FunctionFault::Silent)
            EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    }
}

// The fees add up exactly up to the edge of any real figure; a figure, or a sum, of a
// trillion or more (ten register fees of 999999999999.99, which a signed count of
// millionths cannot hold) is not believed: the check fails at that answer with the words
// of an answer that does not read, and no further record is asked.
TEST_F(PledgeTransaction, FeesBeyondAnyRealOneFailTheCheckAndStopTheRun)
{
    struct Case {
        const char* name;
        const char* fee;
        int asked;          // checks sent before the run ended
        const char* summed; // the register fee reported, or nullptr: the check failed
    };
    const Case cases[] = {
        {"ten fees just below the edge", "99999999999.99", 10, "999999999999.90"},
        {"ten absurd fees", "999999999999.99", 2, nullptr},
        {"one absurd figure", "1000000000000.00", 1, nullptr},
        {"one absurd negative figure", "-1000000000000.00", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.clearRecords();
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        pledge->setFees(QStringLiteral("600000"), QString::fromLatin1(c.fee), QStringLiteral("0.01"));
        const QList<QVariantMap> records(10, stock("600000", "1", "5000"));
        Owner owner;
        auto tx = AxTradePacketTransaction::initOfRepurchaseApplyCheckWithData(records, &owner);
        ASSERT_TRUE(waitFor([&] { return owner.reports + owner.failures > 0; }));
        pump(nullptr, 50);
        EXPECT_TRUE(tx->isFinished());
        EXPECT_EQ(recorded(7790).size(), c.asked);
        QStringList shown;
        for (axp::AlertView* a : ui.alerts())
            shown << a->message();
        if (c.summed) {
            EXPECT_EQ(owner.failures, 0);
            ASSERT_EQ(owner.reports, 1);
            EXPECT_EQ(owner.param.value(key::AxParamPledgeRegisterFeeKey).toString(), QString::fromLatin1(c.summed));
            EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_EQ(owner.reports, 0);
            EXPECT_EQ(owner.failures, 1);
            EXPECT_EQ(shown, QStringList{QStringLiteral("服务器返回的数据错误")});
        }
    }
}

// An answer under another sender id than the record in flight's changes nothing: the
// check waits for its own.
TEST_F(PledgeTransaction, AnAnswerUnderAnotherSenderIdIsIgnored)
{
    axpeer::FunctionFaultSpec late;
    late.mode = FunctionFault::Late;
    late.lateMs = 1500;
    peer.setFunctionFault(103, 7790, late);
    Owner owner;
    auto tx = AxTradePacketTransaction::initOfRepurchaseApplyCheckWithData({stock("600000", "1", "5000")}, &owner);
    ASSERT_TRUE(pump([&] { return recorded(7790).size() == 1; }));
    ax::AxNetEvent foreign(103, 7790, nullptr); // refused, under sender id 2
    foreign.setSenderId(2);
    foreign.setRetunCode(-1);
    foreign.setErrorNO(-51);
    tx->onNetResponse(foreign);
    EXPECT_EQ(owner.failures, 0);
    EXPECT_FALSE(tx->isFinished());
    ASSERT_TRUE(waitFor([&] { return owner.reports > 0; }, 200));
    EXPECT_EQ(owner.failures, 0);
    EXPECT_EQ(owner.param.value(key::AxParamPledgeRegisterFeeKey).toString(), QStringLiteral("0.50"));
}

// Without a record that takes part (empty, "0", 0.001, a negative, not a number) a run
// reports on the next turn of the loop, after its owner stored it: check sums "0.00", an
// order count 0 with empty outcomes. 0.0011 takes part.
TEST_F(PledgeTransaction, ARunWithoutRecordsReportsAfterItsOwnerStoredIt)
{
    Owner check;
    std::unique_ptr<AxTradePacketTransaction> stored;
    stored = AxTradePacketTransaction::initOfRepurchaseApplyCheckWithData(
        {stock("600000", "1", ""), stock("600000", "1", "0"), stock("600000", "1", "0.001"), stock("600000", "1", "abc")},
        &check);
    EXPECT_EQ(check.reports, 0); // not from inside the initializer
    ASSERT_TRUE(pump([&] { return check.reports > 0; }));
    EXPECT_EQ(check.param.value(key::AxParamPledgeRegisterFeeKey).toString(), QStringLiteral("0.00"));
    EXPECT_EQ(check.param.value(key::AxParamCommissionFeeKey).toString(), QStringLiteral("0.00"));
    EXPECT_TRUE(recorded(7790).isEmpty());

    Owner cover;
    const QString supply = key::AxStockSupplyNumberKey;
    stored = AxTradePacketTransaction::initOfRepurchaseCoverEntrustWithData(
        {stock("600000", "1", "0", supply), stock("600000", "1", "-5", supply), stock("600000", "1", "abc", supply)},
        &cover);
    EXPECT_EQ(cover.reports, 0);
    ASSERT_TRUE(pump([&] { return cover.reports > 0; }));
    EXPECT_EQ(cover.param.value(key::AxParamInitEntrustCount).toInt(), 0);
    EXPECT_TRUE(cover.param.value(key::AxParamInitEntrustResultMsgDictKey).toMap().isEmpty());
    EXPECT_TRUE(cover.param.value(key::AxParamInitEntrustSuccessIndexs).toList().isEmpty());
    EXPECT_TRUE(recorded(7789).isEmpty());

    Owner edge;
    stored = AxTradePacketTransaction::initOfRepurchaseApplyCheckWithData(
        {stock("600000", "1", "0.001"), stock("600000", "1", "0.0011")}, &edge);
    ASSERT_TRUE(waitFor([&] { return edge.reports + edge.failures > 0; }));
    ASSERT_EQ(recorded(7790).size(), 1);
    EXPECT_EQ(recorded(7790)[0].senderId, 2);
}

// Let go in the middle of a run, a transaction calls nobody. A check sends nothing more
// and its late answer is dropped; a run of orders was confirmed whole and is the
// lifecycle's: the next record's order still leaves, and the lifecycle's notice names
// every record by its stock.
TEST_F(PledgeTransaction, ALetGoRunCallsNobodyAndOnlyAConfirmedRunGoesOn)
{
    axpeer::FunctionFaultSpec late;
    late.mode = FunctionFault::Late;
    late.lateMs = 1500;
    late.count = 0;
    QList<QVariantMap> records{stock("600000", "1", "5000"), stock("000001", "2", "6000")};
    records[0].insert(key::AxStockNameKey, QStringLiteral("浦发银行"));
    records[1].insert(key::AxStockNameKey, QStringLiteral("平安银行"));
    for (int function : {7790, 7789}) {
        SCOPED_TRACE(function);
        peer.clearRecords();
        peer.setFunctionFault(103, function, late);
        Owner owner;
        auto tx = function == 7790 ? AxTradePacketTransaction::initOfRepurchaseApplyCheckWithData(records, &owner)
                                   : AxTradePacketTransaction::initOfRepurchaseInitEntrustWithData(records, &owner);
        ASSERT_TRUE(pump([&] { return recorded(function).size() == 1; }));
        tx.reset();
        waitFor([] { return false; }, 500, 12);
        EXPECT_EQ(owner.reports + owner.failures, 0);
        if (function == 7790) {
            EXPECT_EQ(recorded(function).size(), 1);
            EXPECT_TRUE(ui.alerts().isEmpty());
            continue;
        }
        EXPECT_EQ(recorded(function).size(), 2);
        ASSERT_TRUE(waitFor([&] { return !ui.alerts().isEmpty(); }));
        const QString notice = ui.alerts().constLast()->message();
        EXPECT_TRUE(notice.contains(QStringLiteral("浦发银行：")) && notice.contains(QStringLiteral("平安银行："))) << notice.toStdString();
    }
}

// A repayment over a contract the run's orders made: the calculation sends the contract
// as contract_Id and sums what the counter splits off (no penalty before the date, the
// term's interest first, the rest principal); the repayment order lowers what is due.
TEST_F(PledgeTransaction, ARepaymentIsCalculatedThenLowersTheAmountDue)
{
    Owner open;
    auto tx = AxTradePacketTransaction::initOfRepurchaseInitEntrustWithData({stock("600000", "1", "50000")}, &open);
    ASSERT_TRUE(waitFor([&] { return open.reports > 0; }));
    ASSERT_EQ(pledge->contracts().size(), 1);
    axpeer::QueryRow& contract = pledge->contracts().first();
    const QString contractId = contract.at(QStringLiteral("contract_id"));
    const QString interest = contract.at(QStringLiteral("unsettle_interest"));
    ASSERT_NE(interest, QStringLiteral("0.00"));

    // A contract record as the contract choice builds it from the contract list.
    QVariantMap listed;
    for (const auto& [column, value] : contract)
        listed.insert(column, value);
    QVariantMap repay = ax::AxPledgeRecord::fromRow(ax::AxPledgeRecordKind::RepayableContract, listed);
    repay.insert(key::AxStockReturnMoneyKey, QStringLiteral("20000"));
    Owner calc;
    tx = AxTradePacketTransaction::initOfRepurchaseReturnCheckWithData({repay}, &calc);
    ASSERT_TRUE(waitFor([&] { return calc.reports + calc.failures > 0; }));
    ASSERT_EQ(recorded(28541).size(), 1);
    EXPECT_EQ(recorded(28541)[0].value(QStringLiteral("contract_Id")), contractId);
    EXPECT_FALSE(recorded(28541)[0].columns.contains(QStringLiteral("contract_id")));
    EXPECT_EQ(calc.param.value(key::AxParamDefaultPayAmountKey).toString(), QStringLiteral("0.00"));
    EXPECT_EQ(calc.param.value(key::AxParamInterestAmountKey).toString(), interest);
    const qint64 interestCents = qRound64(interest.toDouble() * 100);
    EXPECT_EQ(calc.param.value(key::AxParamPrincipalAmountKey).toString(),
              axp::fixedQuotientText(2000000 - interestCents, 100, 2));

    const QString dueBefore = contract.at(QStringLiteral("back_balance"));
    Owner order;
    tx = AxTradePacketTransaction::initOfRepurchaseReturnEntrustWithData({repay}, &order);
    ASSERT_TRUE(waitFor([&] { return order.reports > 0; }));
    EXPECT_EQ(order.param.value(key::AxParamInitEntrustResultMsgDictKey).toMap().value(QStringLiteral("0")).toString(),
              QStringLiteral("委托成功!"));
    ASSERT_EQ(recorded(28538).size(), 1);
    const axpeer::Request sent = recorded(28538).first();
    EXPECT_EQ(sent.value(QStringLiteral("contract_id")), contractId);
    EXPECT_EQ(sent.value(QStringLiteral("entrust_balance")), QStringLiteral("20000"));
    EXPECT_TRUE(sent.columns.contains(QStringLiteral("remark")));
    EXPECT_EQ(qRound64(pledge->contracts().first().at(QStringLiteral("back_balance")).toDouble() * 100),
              qRound64(dueBefore.toDouble() * 100) - 2000000);
}

} // namespace
} // namespace axtest

namespace axtest {
namespace {

// The pledge counter's lists as the product list, the stock chooser and the contract
// pages ask them: products by kind and funder, a stock's financing quota lowered by an
// order, the order's contract and the debt it makes.
TEST_F(PledgeTransaction, TheCountersListsFollowItsProductsAndOrders)
{
    // Sends `p` stamped and gives the answer's body.
    auto ask = [&](std::shared_ptr<ax::AxTablePacket> p) {
        struct Keeper : ax::AxNetworkListener {
            bool onNetResponse(ax::AxNetEvent& e) override
            {
                if (const ax::AxByteData* b = e.getMessageBody())
                    body = *b;
                done = true;
                return true;
            }
            ax::AxByteData body;
            bool done = false;
        } keeper;
        S::sharedManager().usermodels()->setLoginInfoToPacket(*p);
        ax::AxNetEvent ev(p);
        C::sendRequest(ev, &keeper);
        EXPECT_TRUE(pump([&] { return keeper.done; }));
        return keeper.body;
    };
    struct Products {
        const char* kind;
        const char* funder;
        QStringList codes;
    };
    const Products products[] = {
        {"0", "", {"ZY180", "ZY365"}},
        {"34", "", {"ZYZDY"}},
        {"!", "1", {"DXD365"}},
        {"", "2", {"XJD365"}},
    };
    for (const Products& c : products) {
        SCOPED_TRACE(c.kind);
        auto q = std::make_shared<ax::AxRepurchaseQixianlilvQuery>();
        q->setSrpKind(QString::fromLatin1(c.kind));
        if (*c.funder)
            q->setFunderNo(QString::fromLatin1(c.funder));
        // Through the typed class, as the product list reads it.
        ax::AxRepurchaseQixianlilvQuery a(ax::AxFromStream{}, ask(q));
        QStringList codes;
        while (a.nextRow())
            codes << a.getSrpKindCode().value_or(QString());
        EXPECT_EQ(codes, c.codes);
    }

    Owner owner;
    // The order of a standard product, as the product pages send it.
    owner.fill = [](ax::AxTablePacket& p, int) { p.insertValue(QStringLiteral("0"), QStringLiteral("srp_kind")); };
    auto tx = AxTradePacketTransaction::initOfRepurchaseInitEntrustWithData({stock("000001", "2", "5000")}, &owner);
    ASSERT_TRUE(waitFor([&] { return owner.reports > 0; }));
    for (const axpeer::QueryRow& s : pledge->stocks())
        if (s.at(QStringLiteral("stock_code")) == QLatin1String("000001"))
            EXPECT_EQ(s.at(QStringLiteral("enable_finance_quota")), QStringLiteral("55000.00"));
    ASSERT_EQ(pledge->contracts().size(), 1);
    const axpeer::QueryRow& contract = pledge->contracts().first();
    EXPECT_EQ(contract.at(QStringLiteral("entrust_balance")), QStringLiteral("5000.00"));
    EXPECT_EQ(contract.at(QStringLiteral("entrust_amount")), QStringLiteral("900")); // 5000 at half of 12.30, whole lots
    EXPECT_EQ(contract.at(QStringLiteral("stock_name")), QStringLiteral("沛安银行"));
    ax::AxRepurchaseHetongQuery listed(ax::AxFromStream{}, ask(std::make_shared<ax::AxRepurchaseHetongQuery>()));
    EXPECT_EQ(listed.getContractId(), contract.at(QStringLiteral("contract_id")));
    EXPECT_EQ(listed.getBackBalance(), contract.at(QStringLiteral("back_balance")));
    ax::AxRepurchaseDebtQuery debt(ax::AxFromStream{}, ask(std::make_shared<ax::AxRepurchaseDebtQuery>()));
    // The debt is the principal; the interest due with it is reported apart.
    EXPECT_EQ(debt.getTotalDebit(), QStringLiteral("5000.00"));
    EXPECT_EQ(debt.getInterestDebit(), contract.at(QStringLiteral("unsettle_interest")));
    EXPECT_EQ(debt.getUsedQuota(), QStringLiteral("5000.00"));
}

} // namespace
} // namespace axtest
