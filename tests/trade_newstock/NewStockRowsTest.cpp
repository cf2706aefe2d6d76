// The new-stock rows and the calendar service's answers: the display forms of a row,
// the reading of calendar and snapshot answers (a failure is never an empty day), the
// market suffixes of listing codes, the addresses with the token escaped, and the
// amount fields that take digits only.
#include "config/AxConfigration.h"
#include "support/TestSandbox.h"
#include "trade/newstock/AxNewStockCalendar.h"
#include "trade/newstock/AxNewStockInput.h"
#include "trade/newstock/AxSubscribeModel.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QUrlQuery>

using ax::AxSubscribeModel;

TEST(NewStockRows, AmountsCountsAndDatesTakeTheirDisplayForms)
{
    struct Case {
        const char* text;
        const char* amount;
        const char* count;
    } cases[] = {
        {"250000000", "2.50亿", "2亿"},
        {"50000", "5.00万", "5万"},
        {"9999", "9999", "9999"},
        {"10000", "10000", "10000"},          // strictly above ten thousand
        {"100000000", "10000.00万", "10000万"}, // strictly above a hundred million
        {"123400000", "1.23亿", "1亿"},
        // 64-bit: five billion keeps its figure instead of wrapping to 21.47亿.
        {"5000000000", "50.00亿", "50亿"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AxSubscribeModel::priceFormatWithString(QString::fromLatin1(c.text)), QString::fromUtf8(c.amount)) << c.text;
        EXPECT_EQ(AxSubscribeModel::numbersFormatWithString(QString::fromLatin1(c.text)), QString::fromUtf8(c.count)) << c.text;
    }
    EXPECT_EQ(AxSubscribeModel::timeFormatWithString(QStringLiteral("2026-06-25 09:30:00")), QStringLiteral("2026-06-25"));
    EXPECT_EQ(AxSubscribeModel::timeFormatWithString(QStringLiteral("20260625")), QStringLiteral("20260625"));
    EXPECT_EQ(AxSubscribeModel::timeFormatWithString(QStringLiteral("0")), QString());
    EXPECT_EQ(AxSubscribeModel::groupLabelOfDate(QStringLiteral("2026-07-01")), QStringLiteral("07月01日"));
    EXPECT_EQ(AxSubscribeModel::groupLabelOfDate(QString()), QStringLiteral("--"));
}

TEST(NewStockRows, ACalendarRowIsReadAndAFailedAnswerIsNoEmptyDay)
{
    const QByteArray body = R"({"data":[{"10104010":[{"prod_name":"甲新股","prod_code":"732001","stock_code":"603001",
        "issue_price":12.3456,"naps":"x","worth_value":"250000000","secu_market":"83","prospectus_date":"2026-12-17 00:00:00"},
        {"prod_code":"002999","secu_market":"91"}],"10104013":[]}]})";
    const ax::AxCalendarResult r = ax::readCalendarAnswer(body, QStringLiteral("10104010"), QStringLiteral("申购中"));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.rows.size(), 2);
    const AxSubscribeModel& m = r.rows[0];
    EXPECT_EQ(m.prodName, QStringLiteral("甲新股"));
    EXPECT_EQ(m.issuePrice(), QStringLiteral("12.35"));
    EXPECT_EQ(m.naps(), QStringLiteral("0.00"));
    EXPECT_EQ(m.worthValue(), QStringLiteral("2.50亿"));
    EXPECT_EQ(m.secuMarket, QStringLiteral("1"));
    EXPECT_EQ(m.prospectusDate(), QStringLiteral("2026-12-17"));
    EXPECT_EQ(m.status, QStringLiteral("申购中"));
    EXPECT_EQ(r.rows[1].secuMarket, QString()) << "a market other than 83 and 90 has no exchange type";

    // A list code the answer lacks, or an empty "data": an empty day.
    for (const QByteArray& empty : {body, QByteArray(R"({"data":[]})")}) {
        const ax::AxCalendarResult e = ax::readCalendarAnswer(empty, QStringLiteral("10104011"), QString());
        EXPECT_TRUE(e.ok);
        EXPECT_TRUE(e.rows.isEmpty());
    }
    // An expired token's error object, an error page, broken JSON: failures with a text.
    for (const QByteArray& bad : {QByteArray(R"({"error_no":"10001","error_info":"token expired"})"),
                                  QByteArray("<html>error</html>"), QByteArray(R"({"data":[{)")}) {
        const ax::AxCalendarResult e = ax::readCalendarAnswer(bad, QStringLiteral("10104010"), QString());
        EXPECT_FALSE(e.ok) << bad.constData();
        EXPECT_FALSE(e.error.isEmpty());
    }
}

TEST(NewStockRows, SnapshotsAreKeyedByProductAndSuffixesCoverTodaysBoards)
{
    const QByteArray body = R"({"data":{"snapshot":{"fields":["prod_name","last_px","preclose_px"],
        "301020.XSHE":[0,1,"壬智能",17.9,18.5],"603010.XSHG":[0,1,"辛能源",0,16.8]}}})";
    const QList<ax::AxStockPriceModel> prices = ax::readSnapshotAnswer(body);
    ASSERT_EQ(prices.size(), 2) << "the key \"fields\" is no record";
    for (const ax::AxStockPriceModel& p : prices)
        EXPECT_TRUE(p.productKey == QLatin1String("301020.XSHE") ? p.lastPrice == QLatin1String("17.9")
                                                                 : p.preclosePx == QLatin1String("16.8"));
    struct Case {
        const char* code;
        const char* suffix;
    } cases[] = {{"300001", "XSHE"}, {"301020", "XSHE"}, {"000001", "XSHE"}, {"603001", "XSHG"},
                 {"688002", "XSHG"}, {"732001", "XSHG"}, {"787002", "XSHG"}, {"830001", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(ax::marketSuffixOfListingCode(QString::fromLatin1(c.code)), QString::fromLatin1(c.suffix)) << c.code;
    EXPECT_EQ(ax::changeAgainstIssue(QStringLiteral("11"), QStringLiteral("10.00")), QStringLiteral("10.00%"));
    EXPECT_FALSE(ax::changeAgainstIssue(QStringLiteral("11"), QStringLiteral("0.00"))) << "no division by a zero issue price";
}

TEST(NewStockRows, TheCalendarAddressTakesTheSecondAddressAndAnEscapedToken)
{
    axtest::TestSandbox sandbox;
    auto rt = [](const char* k, const QString& v) { ax::AxConfigration::writeRtMemoryWithKey(QString::fromLatin1(k), v); };
    rt("new_stock_calendar_quote_url", QStringLiteral("http://a/token?,https://calendar.example/"));
    rt("access_Token", QStringLiteral("a+b&c=d"));
    const QUrl url = ax::AxNewStockCalendar::listAddress(ax::AxNewStockCalendar::List::NotIssued);
    EXPECT_EQ(url.host(), QStringLiteral("calendar.example"));
    EXPECT_EQ(url.path(), QStringLiteral("/info/v2/query/new_share/not_issued"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded), QStringLiteral("a+b&c=d"));
    for (const char* setting : {"https://only-one", "a,b,c"}) {
        rt("new_stock_calendar_quote_url", QString::fromLatin1(setting));
        EXPECT_TRUE(ax::AxNewStockCalendar::baseAddress().isEmpty()) << setting;
    }
    ax::AxConfigration::resetForTesting();
}

TEST(NewStockRows, AmountFieldsTakeDigitsOnlyAndStepByMarket)
{
    ax::AxDigitsOnlyFilter filter;
    for (const char* ok : {"", "1", "1000"})
        EXPECT_TRUE(filter.textFieldShouldChangeCharactersInRangeReplacementString(nullptr, {}, QString::fromLatin1(ok)));
    for (const char* bad : {"1abc", "a", "1.5", "-1", " 1"})
        EXPECT_FALSE(filter.textFieldShouldChangeCharactersInRangeReplacementString(nullptr, {}, QString::fromLatin1(bad)));
    EXPECT_EQ(ax::wholeShares(QStringLiteral("1abc")), 0);
    EXPECT_EQ(ax::wholeShares(QStringLiteral("1500")), 1500);
    EXPECT_EQ(ax::steppedAmount(500, QStringLiteral("1"), false), 500);
    EXPECT_EQ(ax::steppedAmount(500, QStringLiteral("1"), true), 1500);
    EXPECT_EQ(ax::steppedAmount(0, QStringLiteral("2"), true), 500);
}
