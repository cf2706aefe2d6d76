// The classic composite page's K-line store against the peer's ex-rights records: the
// day bars before an event come out forward-adjusted, the bars from it on as received,
// and the month bars, which ask no records, stay as received.
#include "ClassicFixture.h"

#include "peer/quote/QuoteHistory.h"
#include "quote/chart/AxKlineDataPackHD.h"

#include <cmath>

using namespace ax;
using namespace classictest;
using namespace stocktest;

namespace {

struct ClassicExRightsTest : ClassicFixture {};

} // namespace

TEST_F(ClassicExRightsTest, DayBarsAreForwardAdjustedAndMonthBarsStayAsReceived)
{
    ASSERT_TRUE(openForwardAdjustedKline(kPf, 2));
    const AxKlineDataPackHD& store = page->klineDataPack();

    // The peer's event two trading days before today: 0.1 rights shares at 8.50 yuan
    // (8500 thousandths) and 0.2 yuan cash a share; the earlier one lies before every bar
    // held and changes nothing forward.
    const QDate day = axpeer::QuoteHistory::exRightsOf(kPf)[1].day;
    const std::uint64_t event = std::uint64_t(day.year() * 10000 + day.month() * 100 + day.day());
    const auto& bars = store.klineDataArr();
    const auto& raw = store.packedBars();
    ASSERT_EQ(bars.size(), raw.size());
    int before = 0, after = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (raw[i].date < event) {
            ++before;
            const double want = (double(raw[i].close) - 200.0 + 0.1 * 8500.0) / 1.1;
            EXPECT_EQ(bars[i].m_lClosePrice, std::llround(want)) << raw[i].date;
            EXPECT_NE(bars[i].m_lClosePrice, raw[i].close) << raw[i].date;
        } else {
            ++after;
            EXPECT_EQ(bars[i].m_lClosePrice, raw[i].close) << raw[i].date;
        }
    }
    EXPECT_GT(before, 0);
    EXPECT_EQ(after, 3); // the event's day, the next and today

    const int xr = count(AxQuoteReqType::SimpleXR);
    page->switchPeriodToIndex(2); // "月K": the held records stay, the bars are not adjusted
    // The period change put a new store in place.
    ASSERT_TRUE(pump([&] { return page->klineDataPack().pointNum() > 0 && page->klineDataPack().chuQuanType() == kChuQuanNone; }));
    const AxKlineDataPackHD& month = page->klineDataPack();
    EXPECT_EQ(count(AxQuoteReqType::SimpleXR), xr);
    EXPECT_EQ(month.chuQuanArr().size(), 2u);
    int spanning = 0;
    for (std::size_t i = 0; i < month.klineDataArr().size(); ++i) {
        EXPECT_EQ(month.klineDataArr()[i].m_lClosePrice, month.packedBars()[i].close);
        spanning += month.packedBars()[i].date < event;
    }
    EXPECT_GT(spanning, 0); // bars a forward adjustment would have changed
}
