// The OTC product channels against the peer's stateful counter, OPWA back office and
// product server: the channel rule by setting and edition, product records decoded whole,
// orders listed and cancelled on both channels, the product server's paging and sorting,
// and which link and which session columns each system's requests carry.
#include "MainFrame/registration/AxOPWARegPackets.h"
#include "OtcFixture.h"
#include "trade/otc/AxOPWAOtcPackets.h"
#include "trade/otc/AxOtcChannel.h"
#include "trade/otc/AxOtcCounterPackets.h"
#include "trade/otc/AxProductServerPackets.h"

#include <QSet>

namespace axtest {
namespace {

using ax::AxOtcChannel;
using ax::AxOtcOperation;
using ax::AxOtcProduct;

// The rows of a list answer, each as column -> text.
QList<std::map<QString, QString>> rowsOf(const ax::AxByteData& body)
{
    ax::AxTablePacket p(ax::AxFromStream{}, body);
    QList<std::map<QString, QString>> out;
    for (int r = 1; r < p.getRowCount(); ++r) {
        p.locateRow(r);
        std::map<QString, QString> row;
        for (const QString& c : p.getTableHeadNames())
            row[c] = p.getStringValue(c).value_or(QString());
        out << row;
    }
    return out;
}

class OtcChannelTest : public OtcTest {
protected:
    // A list of the account's orders as the generic query asks it (not titled).
    QList<std::map<QString, QString>> listed(int system, int function, const char* queryMode = "0")
    {
        auto p = std::make_shared<ax::AxTradePacket>(function);
        p->setSubSystemNo(system);
        session().setLoginInfoToPacket(*p);
        p->insertValue(QString::fromLatin1(queryMode), QStringLiteral("query_mode"));
        std::unique_ptr<OtcCaller> c = send(p);
        EXPECT_TRUE(c->verdict.success) << c->verdict.errorInfo.toStdString();
        return c->body ? rowsOf(*c->body) : QList<std::map<QString, QString>>{};
    }
    static bool lists(const QList<std::map<QString, QString>>& rows, const QString& allotNo, const char* status)
    {
        for (const auto& r : rows)
            if (r.count(QStringLiteral("allot_no")) && r.at(QStringLiteral("allot_no")) == allotNo)
                return r.at(QStringLiteral("entrust_status")) == QLatin1String(status);
        return false;
    }
};

TEST_F(OtcChannelTest, TheChannelRuleChoosesClassSystemAndFunctionInOnePlace)
{
    struct Case {
        const char* aisle;
        const char* edition;
        AxOtcProduct product;
        AxOtcOperation op;
        int system, function;
    };
    using P = AxOtcProduct;
    using O = AxOtcOperation;
    const Case cases[] = {
        {"", "", P::Securities, O::Subscribe, 103, 10411},
        {"opwa", "", P::Securities, O::Subscribe, 14, 834010},
        {"opwa", "", P::Securities, O::CodeQuery, 14, 834007},
        {"opwa", "", P::Reserved, O::CodeQuery, 14, 834007},
        {"opwa", "", P::Securities, O::Cancel, 14, 834013},
        {"opwa", "", P::Securities, O::TransferOrder, 14, 834024},
        {"opwa", "", P::Reserved, O::Holdings, 103, 10077}, // the reservation's lists stay on the counter
        {"opwa", "", P::Bank, O::Subscribe, 103, 10311},    // bank and trust products always on the counter
        {"opwa", "", P::Trust, O::Purchase, 103, 8111},
        {"opwa", "vbak", P::Bank, O::CodeQuery, 5003, 10300},
        {"", "vbak", P::Securities, O::Subscribe, 5003, 10411},
        {"", "vbak", P::Securities, O::Holdings, 5003, 10451},
        {"", "vbak", P::Reserved, O::Redeem, 5003, 10073},
        {"", "vbak", P::Securities, O::TransferSellable, 5003, 10490},
        {"", "vbak", P::Securities, O::Cancel, 103, 10414}, // cancels are the query lists' and stay
        {"", "vbak", P::Securities, O::OpenAccount, 103, 10420},
        {"", "vbak", P::Service, O::Purchase, 103, 10010},
        {"opwa", "vbak", P::Securities, O::Subscribe, 14, 834010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.aisle) + "/" + c.edition + "/" + std::to_string(c.function));
        rt("trade_otc_aisle", QString::fromLatin1(c.aisle));
        rt("custumer_type_flag", QString::fromLatin1(c.edition));
        EXPECT_EQ(AxOtcChannel::functionOf(c.product, c.op), c.function);
        EXPECT_EQ(AxOtcChannel::usesOpwa(c.product, c.op), c.system == 14);
        std::shared_ptr<ax::AxTablePacket> p = AxOtcChannel::makeRequest(c.product, c.op);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->getSubSystemNo(), c.system);
        EXPECT_EQ(p->getFunctionId(), c.function);
        EXPECT_EQ(AxOtcChannel::specOf(c.function), AxOtcChannel::specOf(p->getFunctionId()));
    }
    EXPECT_FALSE(AxOtcChannel::makeRequest(P::Service, O::Redeem));
    rt("custumer_type_flag", QStringLiteral("vbak"));
    EXPECT_EQ(AxOtcChannel::counterSystem(), 5003);
    rt("custumer_type_flag", QString());
    EXPECT_EQ(AxOtcChannel::counterSystem(), 103);

    // One filling code serves both channels: a column is written only where the class
    // declares its setter.
    ax::AxFinanceSecuSubscription counterOrder;
    ax::AxOPWAOtcSecuRengou opwaOrder;
    for (ax::AxTablePacket* p : {static_cast<ax::AxTablePacket*>(&counterOrder), static_cast<ax::AxTablePacket*>(&opwaOrder)}) {
        for (const char* column : {"prod_code", "entrust_balance", "ta_code", "trade_account", "elig_confirm_type"})
            AxOtcChannel::set(*p, column, QStringLiteral("x"));
    }
    EXPECT_EQ(counterOrder.getTableHeadNames(), (QStringList{"prod_code", "entrust_balance", "ta_code", "trade_account"}));
    EXPECT_EQ(opwaOrder.getTableHeadNames(), (QStringList{"prod_code", "entrust_balance", "elig_confirm_type"}));
    // A bare packet under a member's function id is not the member: nothing is written.
    ax::AxTradePacket bare(10411);
    EXPECT_FALSE(AxOtcChannel::set(bare, "prod_code", QStringLiteral("x")));
    EXPECT_EQ(bare.getColumnCount(), 0);
}

TEST_F(OtcChannelTest, TheCodeInformationOfTheBackOfficeDecodesEveryProductColumn)
{
    auto q = std::make_shared<ax::AxOPWAOtcSecuCodeInfoQuery>();
    session().setLoginInfoToPacket(*q);
    q->setProdCode(QStringLiteral("SP0001"));
    std::unique_ptr<OtcCaller> c = send(q, false, 100);
    ASSERT_TRUE(c->verdict.success) << c->verdict.errorInfo.toStdString();
    ASSERT_TRUE(c->body);
    ax::AxOPWAOtcSecuCodeInfoQuery answer(ax::AxFromStream{}, *c->body);
    ASSERT_TRUE(answer.hasJsonObject());
    EXPECT_EQ(answer.getErrorNO(), 0);
    ASSERT_EQ(answer.getRowCount(), 2);
    const ax::AxPacketSpec& spec = ax::AxOPWAOtcSecuCodeInfoQuery::packetSpec();
    ASSERT_EQ(spec.answer.size(), 59u);
    int filled = 0;
    for (const ax::AxPacketColumnSpec& col : spec.answer) {
        const QVariant v = col.get(answer);
        EXPECT_TRUE(v.isValid()) << col.accessor; // every product column is there
        filled += !v.toString().isEmpty();
    }
    EXPECT_GE(filled, 30);
    EXPECT_EQ(answer.getProdCode(), QStringLiteral("SP0001"));
    EXPECT_EQ(answer.getProdName(), QStringLiteral("稳健收益1号"));
    EXPECT_EQ(answer.getProdtaNo(), QStringLiteral("TA01"));
    EXPECT_EQ(answer.getProdriskLevel(), QStringLiteral("2"));
    EXPECT_EQ(answer.getMinShare(), QStringLiteral("10000"));
    // What the counter's record has but this class does not read reads as no value.
    for (const char* absent : {"ta_code", "econtract_flag", "econtract_content", "prodpay_ctrlstr"})
        EXPECT_FALSE(answer.getStringValue(QString::fromLatin1(absent))) << absent;
    // The counter's code query of the same product has them.
    auto counterQuery = std::make_shared<ax::AxFinanceSecuCodeQuery>();
    session().setLoginInfoToPacket(*counterQuery);
    counterQuery->setProdCode(QStringLiteral("SP0002"));
    std::unique_ptr<OtcCaller> k = send(counterQuery);
    ASSERT_TRUE(k->body);
    ax::AxFinanceSecuCodeQuery record(ax::AxFromStream{}, *k->body);
    EXPECT_EQ(record.getTaCode(), QStringLiteral("01"));
    EXPECT_EQ(record.getEcontractFlag(), QStringLiteral("1"));
    // No product of that code: no record.
    counterQuery = std::make_shared<ax::AxFinanceSecuCodeQuery>();
    session().setLoginInfoToPacket(*counterQuery);
    counterQuery->setProdCode(QStringLiteral("NONE01"));
    k = send(counterQuery);
    ASSERT_TRUE(k->verdict.success);
    EXPECT_EQ(ax::AxFinanceSecuCodeQuery(ax::AxFromStream{}, *k->body).getRowCount(), 1);
}

TEST_F(OtcChannelTest, AnOrderOfEitherChannelIsListedAndCancelledOnce)
{
    struct Case {
        const char* channel;
        int system, order, list, cancel;
    };
    for (const Case& c : {Case{"OPWA", 14, 834010, 834019, 834013}, Case{"counter", 103, 10411, 10452, 10414}}) {
        SCOPED_TRACE(c.channel);
        std::shared_ptr<ax::AxTablePacket> order = AxOtcChannel::specOf(c.order)->make();
        session().setLoginInfoToPacket(*order);
        for (const auto& [column, value] : {std::pair{"prod_code", "SP0001"}, {"prodta_no", "TA01"},
                                            {"entrust_balance", "20000.00"}, {"secum_account", "SC1001"}})
            AxOtcChannel::set(*order, column, QString::fromLatin1(value));
        std::unique_ptr<OtcCaller> placed = send(order, false, 200);
        ASSERT_TRUE(placed->verdict.success) << placed->verdict.errorInfo.toStdString();
        // The order's number in the dataset (the object holds only the result).
        const QString allot = ax::AxTablePacket(ax::AxFromStream{}, *placed->body).getStringValue(QStringLiteral("allot_no")).value_or(QString());
        ASSERT_FALSE(allot.isEmpty());
        EXPECT_TRUE(last(c.system, c.order).tls);

        EXPECT_TRUE(lists(listed(c.system, c.list), allot, "2"));
        EXPECT_TRUE(lists(listed(c.system, c.list, "1"), allot, "2")); // among the cancellable ones

        auto cancel = [&] {
            std::shared_ptr<ax::AxTablePacket> p = AxOtcChannel::specOf(c.cancel)->make();
            session().setLoginInfoToPacket(*p);
            AxOtcChannel::set(*p, "prod_code", QStringLiteral("SP0001"));
            AxOtcChannel::set(*p, "allot_no", allot);
            AxOtcChannel::set(*p, "prodta_no", QStringLiteral("TA01"));
            return send(p, false, 10004);
        };
        std::unique_ptr<OtcCaller> first = cancel();
        ASSERT_TRUE(first->verdict.success) << first->verdict.errorInfo.toStdString();
        EXPECT_FALSE(ax::AxTablePacket(ax::AxFromStream{}, *first->body).getStringValue(QStringLiteral("serial_no")).value_or(QString()).isEmpty());
        EXPECT_TRUE(lists(listed(c.system, c.list), allot, "6"));
        EXPECT_FALSE(lists(listed(c.system, c.list, "1"), allot, "6"));
        EXPECT_FALSE(lists(listed(c.system, c.list, "1"), allot, "2"));
        // A second cancel of it is refused with the channel's words.
        std::unique_ptr<OtcCaller> again = cancel();
        EXPECT_FALSE(again->verdict.success);
        EXPECT_FALSE(again->verdict.transportFailure);
        EXPECT_FALSE(again->verdict.errorInfo.isEmpty());
    }
    // Both channels keep one book: the counter lists the back office's order too.
    int opwaOrders = 0;
    for (const auto& row : listed(103, 10452))
        opwaOrders += row.at(QStringLiteral("prod_code")) == QLatin1String("SP0001");
    EXPECT_GE(opwaOrders, 3); // the fixture's and both placed above
}

// A subscription or purchase holds its money on either channel: more than the available
// money is refused and books nothing; within it the money is held, and a cancel gives it
// back.
TEST_F(OtcChannelTest, AnOrderAboveTheAvailableMoneyIsRefusedOnEitherChannelAndMovesNothing)
{
    struct Case {
        const char* channel;
        int system, order, cancel;
        const char* code;
        const char* ta;
    };
    const auto enable = [&] { return counter->capitalOf(QStringLiteral("1001"), QStringLiteral("0"))->enable; };
    const auto ordersOf = [&](const char* code) {
        int n = 0;
        for (const auto& o : book->orders)
            n += o.count(QStringLiteral("prod_code")) && o.at(QStringLiteral("prod_code")) == QLatin1String(code);
        return n;
    };
    for (const Case& c : {Case{"OPWA purchase", 14, 834011, 834013, "SP0002", "TA01"},
                          Case{"counter purchase", 103, 10412, 10414, "SP0002", "TA01"},
                          Case{"counter bank purchase", 103, 10312, 10314, "BK0002", "BK01"}}) {
        SCOPED_TRACE(c.channel);
        counter->setCapital(QStringLiteral("1001"), QStringLiteral("0"), QStringLiteral("11480.00"), QStringLiteral("11480.00"),
                            QStringLiteral("11480.00"), QStringLiteral("0.00"));
        const int before = ordersOf(c.code);
        const auto order = [&](const char* money) {
            std::shared_ptr<ax::AxTablePacket> p = AxOtcChannel::specOf(c.order)->make();
            session().setLoginInfoToPacket(*p);
            for (const auto& [column, value] : {std::pair{"prod_code", c.code}, {"prodta_no", c.ta}, {"entrust_balance", money},
                                                {"secum_account", "SC1001"}})
                AxOtcChannel::set(*p, column, QString::fromLatin1(value));
            return send(p, false, 200);
        };
        std::unique_ptr<OtcCaller> above = order("80000");
        EXPECT_FALSE(above->verdict.success);
        EXPECT_FALSE(above->verdict.transportFailure);
        EXPECT_EQ(above->verdict.errorInfo, QStringLiteral("可用资金不足"));
        EXPECT_EQ(enable(), QStringLiteral("11480.00"));
        EXPECT_EQ(ordersOf(c.code), before);

        std::unique_ptr<OtcCaller> within = order("11000");
        ASSERT_TRUE(within->verdict.success) << within->verdict.errorInfo.toStdString();
        EXPECT_EQ(enable(), QStringLiteral("480.00"));
        EXPECT_EQ(ordersOf(c.code), before + 1);
        const QString allot = ax::AxTablePacket(ax::AxFromStream{}, *within->body).getStringValue(QStringLiteral("allot_no")).value_or(QString());
        std::shared_ptr<ax::AxTablePacket> cancel = AxOtcChannel::specOf(c.cancel)->make();
        session().setLoginInfoToPacket(*cancel);
        AxOtcChannel::set(*cancel, "prod_code", QString::fromLatin1(c.code));
        AxOtcChannel::set(*cancel, "allot_no", allot);
        AxOtcChannel::set(*cancel, "prodta_no", QString::fromLatin1(c.ta));
        std::unique_ptr<OtcCaller> cancelled = send(cancel, false, 10004);
        ASSERT_TRUE(cancelled->verdict.success) << cancelled->verdict.errorInfo.toStdString();
        EXPECT_EQ(enable(), QStringLiteral("11480.00"));
    }
}

TEST_F(OtcChannelTest, TheEditionsCounterTakesTheOrderOnItsOwnSystemWithThePasswordOnTheTradeLink)
{
    rt("custumer_type_flag", QStringLiteral("vbak"));
    std::shared_ptr<ax::AxTablePacket> order = AxOtcChannel::makeRequest(AxOtcProduct::Securities, AxOtcOperation::Purchase);
    ASSERT_EQ(order->getSubSystemNo(), 5003);
    session().setLoginInfoToPacket(*order);
    AxOtcChannel::set(*order, "prod_code", QStringLiteral("SP0002"));
    AxOtcChannel::set(*order, "entrust_balance", QStringLiteral("3000"));
    std::unique_ptr<OtcCaller> c = send(order);
    ASSERT_TRUE(c->verdict.success) << c->verdict.errorInfo.toStdString();
    EXPECT_TRUE(peer.requestsFor(103, 10412).isEmpty());
    const axpeer::Request r = last(5003, 10412);
    EXPECT_EQ(r.function, 10412);
    EXPECT_TRUE(r.tls); // system 5003 carries the trade password
    EXPECT_TRUE(r.reserved.find(QStringLiteral("vtk")) == r.reserved.end()); // and no trade token
    // The edition's counter checks the password it is sent.
    std::shared_ptr<ax::AxTablePacket> wrong = AxOtcChannel::makeRequest(AxOtcProduct::Securities, AxOtcOperation::Purchase);
    session().setLoginInfoToPacket(*wrong);
    wrong->insertValue(QStringLiteral("999999"), QStringLiteral("password"));
    AxOtcChannel::set(*wrong, "prod_code", QStringLiteral("SP0002"));
    AxOtcChannel::set(*wrong, "entrust_balance", QStringLiteral("3000"));
    EXPECT_FALSE(send(wrong)->verdict.success);
}

TEST_F(OtcChannelTest, TheProductServerPagesUntilAnEmptyPageAndSortsInItsOwnOrder)
{
    auto page = [&](int start, const QString& column, const QString& direction) {
        auto p = std::make_shared<ax::AxFundCenterProductPacket>();
        p->setProdType(QStringLiteral("3"));
        if (!column.isEmpty()) {
            p->setOrderColumn(column);
            p->setOrderDirection(direction);
        }
        p->insertValue(QString::number(start), QStringLiteral("start"));
        p->insertValue(QStringLiteral("10"), QStringLiteral("limit"));
        std::unique_ptr<OtcCaller> c = send(p, false, 720001);
        EXPECT_TRUE(c->verdict.success);
        QStringList codes;
        ax::AxFundCenterProductPacket answer(ax::AxFromStream{}, c->body.value_or(ax::AxByteData()));
        answer.locateRow(0);
        while (answer.nextRow())
            codes << answer.getProdCode().value_or(QString());
        return codes;
    };
    QStringList all;
    QList<int> sizes;
    for (int start = 1; start <= 4; ++start) {
        const QStringList codes = page(start, QString(), QString());
        sizes << int(codes.size());
        all += codes;
    }
    EXPECT_EQ(sizes, (QList<int>{10, 10, 3, 0}));
    EXPECT_EQ(all.size(), 23);
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 23);
    const axpeer::Request first = peer.requestsFor(115, 720001).first();
    EXPECT_EQ(first.columns, (QStringList{"prod_type", "start", "limit"}));
    EXPECT_EQ(first.rows.size(), 1);
    EXPECT_FALSE(first.tls);

    // Sorted by the unit net value, descending: the peer's order, across pages.
    QStringList sorted;
    for (int start = 1; start <= 3; ++start)
        sorted += page(start, QStringLiteral("prod_nav"), QStringLiteral("desc"));
    axpeer::Request asked = peer.requestsFor(115, 720001).last();
    QStringList expected;
    for (const axpeer::QueryRow& p : products->listed(QStringLiteral("fund"), asked))
        expected << p.at(QStringLiteral("prod_code"));
    EXPECT_EQ(sorted, expected);
    double previous = 1e9;
    for (const axpeer::QueryRow& p : products->listed(QStringLiteral("fund"), asked)) {
        const double nav = p.at(QStringLiteral("prod_nav")).toDouble();
        EXPECT_LE(nav, previous);
        previous = nav;
    }
    EXPECT_NE(sorted, all); // not the book's order

    // The multi-finance list names its kind with the quotes.
    auto banks = std::make_shared<ax::AxMultiFinanceProductQuery>();
    banks->setProdKind(QStringLiteral("'6'"));
    banks->insertValue(QStringLiteral("1"), QStringLiteral("start"));
    banks->insertValue(QStringLiteral("3"), QStringLiteral("limit"));
    std::unique_ptr<OtcCaller> c = send(banks, false, 7290011);
    ASSERT_TRUE(c->verdict.success);
    EXPECT_EQ(last(115, 729001).value(QStringLiteral("prod_kind")).size(), 3);
    ax::AxMultiFinanceProductQuery answer(ax::AxFromStream{}, *c->body);
    int rows = 0;
    answer.locateRow(0);
    while (answer.nextRow()) {
        ++rows;
        EXPECT_EQ(answer.getProdKind(), QStringLiteral("6"));
    }
    EXPECT_EQ(rows, 3);
}

TEST_F(OtcChannelTest, ProductServerRequestsGoPlainWithoutPasswordWhileLoginsAndOrdersTakeTheTradeLink)
{
    // A detail request stamped by a logged-in account: the product server learns the
    // client, never the password or the session.
    auto detail = std::make_shared<ax::AxFundDetailProductPacket>();
    session().setLoginInfoToPacket(*detail);
    detail->setProdCode(QStringLiteral("000001"));
    std::unique_ptr<OtcCaller> d = send(detail);
    ASSERT_TRUE(d->verdict.success);
    const axpeer::Request r = last(115, 720003);
    EXPECT_EQ(r.columns, (QStringList{"client_id", "prod_code"}));
    EXPECT_EQ(r.value(QStringLiteral("client_id")), session().clientID);
    EXPECT_FALSE(r.tls);
    EXPECT_TRUE(r.reserved.find(QStringLiteral("vtk")) == r.reserved.end());
    EXPECT_EQ(ax::AxFundDetailProductPacket(ax::AxFromStream{}, *d->body).getProdName(), QStringLiteral("甲成长混合证券投资基金"));

    // The user login and a subscription of the back office carry passwords: trade link.
    registration->addOpwaUser(QStringLiteral("13700137000"), QStringLiteral("pw"));
    auto userLogin = std::make_shared<ax::AxOPWALoginPacket>();
    userLogin->setInputContent(QStringLiteral("b"));
    userLogin->setAccountContent(QStringLiteral("13700137000"));
    userLogin->setContentType(QStringLiteral("0"));
    userLogin->setPassword(QStringLiteral("pw"));
    userLogin->setPasswordType(QStringLiteral("3"));
    std::unique_ptr<OtcCaller> l = send(userLogin, false, 831000);
    ASSERT_TRUE(l->verdict.success) << l->verdict.errorInfo.toStdString();
    EXPECT_EQ(ax::AxOPWALoginPacket(ax::AxFromStream{}, *l->body).getJsonString(QStringLiteral("mobile_tel")),
              QStringLiteral("13700137000"));
    EXPECT_TRUE(last(14, 831000).tls);

    auto subscription = std::make_shared<ax::AxOPWAOtcSecuRengou>();
    session().setLoginInfoToPacket(*subscription);
    subscription->setProdCode(QStringLiteral("SP0001"));
    subscription->setEntrustBalance(QStringLiteral("10000"));
    EXPECT_TRUE(send(subscription)->verdict.success);
    EXPECT_TRUE(last(14, 834010).tls);
    EXPECT_TRUE(last(14, 834010).columns.contains(QStringLiteral("password")));
}

} // namespace
} // namespace axtest
