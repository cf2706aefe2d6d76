// The credit order form follows the quote push of its security through the peer: each
// trade the quote server pushes shows in the bid/ask pane; hidden, the form takes no
// more pushes.
#include "trade_margin_pages/MarginPagesFixture.h"

#include "network/AxAutoPushManager.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/records/AxRealtime.h"
#include "trade/margin/pages/AxMarginCreditPage.h"

using namespace ax;
using namespace axtest;

namespace {

struct CreditQuotePushTest : MarginPagesTest {
    void SetUp() override
    {
        // The controller and its push manager start on this test's clock.
        C::resetForTesting();
        MarginPagesTest::SetUp();
        AxQuotePushDecoders::install();
    }
    void TearDown() override
    {
        MarginPagesTest::TearDown();
        AxAutoPushManager::setPushDecoder({});
    }
    std::int64_t paneNewPrice(AxMarginCreditPage* p) const
    {
        const auto& record = p->infoPane()->realtimeData();
        return record ? record->getNewPrice() : -1;
    }
};

} // namespace

TEST_F(CreditQuotePushTest, PushedTradesShowInThePaneUntilTheFormIsHidden)
{
    loginMargin();
    auto* p = open<AxMarginCreditPage>("mgfinacncing");
    ASSERT_TRUE(p);
    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return p->basicInfo() && p->availableVolume() > 0 && p->infoPane()->realtimeData(); }));
    // The push manager subscribes at its next tick.
    ASSERT_TRUE(waitFor([&] {
        ui.advance(500);
        return !quotes->realtimeCodes().empty();
    }));
    const auto* sec = quotes->fixture().find(AxCodeInfo(QStringLiteral("600000"), 0x1101));
    ASSERT_TRUE(sec);
    for (int i = 0; i < 4; ++i) {
        const std::int64_t before = sec->price;
        quotes->step();
        ASSERT_TRUE(waitFor([&] {
            ui.advance(100);
            return paneNewPrice(p) == sec->price;
        })) << i << ": " << before << " -> " << sec->price << ", pane " << paneNewPrice(p);
    }
    const QString shown = p->basicInfo()->stringOfPrice(sec->price);
    ui.record(QStringLiteral("h6-credit-pushed"));

    // Hidden, the form drops its subscription: a later trade leaves the pane as it was.
    p->componentDidDisappear();
    const auto kept = p->infoPane()->realtimeData();
    for (int i = 0; i < 3; ++i) {
        quotes->step();
        ui.advance(600);
        ui.settle();
    }
    EXPECT_EQ(p->infoPane()->realtimeData(), kept);
    EXPECT_EQ(p->basicInfo()->stringOfPrice(paneNewPrice(p)), shown);
}
