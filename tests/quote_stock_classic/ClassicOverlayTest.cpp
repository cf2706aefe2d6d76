// The classic page's overlay index against the peer: chosen in the settings popup
// from the button on the trend chart, it is asked as a two-field snapshot, then as a
// lead trend drawn over the stock's trend; a stock's field request carries it and its
// answer draws it again, an index's never; removing it clears the curve, and answers
// for an overlay removed or replaced meanwhile change nothing.
#include "ClassicFixture.h"

#include "peer/quote/QuoteFixture.h"

#include <cmath>

using namespace ax;
using namespace classictest;
using namespace stocktest;

namespace {

std::shared_ptr<AxStockBasicInfo> shanghai()
{
    return std::make_shared<AxStockBasicInfo>(QStringLiteral("上证指数"), QStringLiteral("1A0001"), 0x1100);
}

std::shared_ptr<AxStockBasicInfo> shenzhen()
{
    return std::make_shared<AxStockBasicInfo>(QStringLiteral("深证成指"), QStringLiteral("2A01"), 0x1200);
}

struct ClassicOverlayTest : ClassicFixture {
    void open(const AxCodeInfo& c)
    {
        ClassicFixture::open(c);
        ASSERT_TRUE(pump([&] { return !page->staticInfo().basicInfo().name().isEmpty(); }));
    }
    void openTrend(const AxCodeInfo& c)
    {
        open(c);
        page->switchPage(AxCompositePage::kTrend);
        ASSERT_TRUE(pump([&] { return page->trendDataPack().pointNum() > 0; }));
    }
    // The codes of field request n, and its field ids.
    QStringList fieldCodes(int n, std::vector<int>* ids = nullptr)
    {
        QStringList codes;
        const auto r = peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::Field);
        if (n < r.size())
            for (const AxCodeInfo& c : axpeer::QuoteFixture::codesOfAsk(r[n].body.value_or(QByteArray()), ids))
                codes << c.getCode();
        return codes;
    }
    // Lead-trend requests naming `code`.
    int leadsFor(const QString& code)
    {
        int n = 0;
        for (const auto& r : peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::Lead))
            for (const AxCodeInfo& c : axpeer::QuoteFixture::codesOfAsk(r.body.value_or(QByteArray())))
                n += c.getCode() == code;
        return n;
    }
    QuoteTrendSettingPage* popup() const { return page->settingView() ? page->settingView()->trendSettingPage() : nullptr; }
};

} // namespace

TEST_F(ClassicOverlayTest, ChosenInThePopupItAsksItsSnapshotThenItsLeadTrendAndDrawsOverTheTrend)
{
    openTrend(kPf);
    ASSERT_TRUE(page->overlayButton());
    ASSERT_FALSE(page->overlayButton()->isHidden());
    // On the trend chart, in its top-right corner.
    const axp::Rect chart = page->trendView()->frame(), button = page->overlayButton()->frame();
    EXPECT_TRUE(chart.contains(button));
    EXPECT_GT(button.x(), chart.center().x());
    EXPECT_EQ(button.y(), chart.y());

    ASSERT_TRUE(ui.tap(page->overlayButton()));
    ASSERT_TRUE(popup());
    EXPECT_EQ(page->settingView()->superview(), page);
    EXPECT_EQ(page->settingView()->type(), 0);
    EXPECT_EQ(popup()->selectedRow(), 2); // "取消叠加": none yet
    const int fields = count(AxQuoteReqType::Field);
    popup()->chooseRow(0);
    EXPECT_EQ(page->settingView()->superview(), nullptr);
    ASSERT_TRUE(page->basicInfoOfOverlay());
    EXPECT_EQ(page->basicInfoOfOverlay()->code(), QStringLiteral("1A0001"));

    ASSERT_TRUE(pump([&] { return page->trendDataPack().overlayNum() > 0; }));
    std::vector<int> ids;
    EXPECT_EQ(fieldCodes(fields, &ids), QStringList{QStringLiteral("1A0001")});
    EXPECT_EQ(ids, (std::vector<int>{2, 46}));
    EXPECT_EQ(page->lastOverlayTrendTime(), std::int64_t(std::floor(axp::Clock::current().wallSeconds())));
    EXPECT_EQ(leadsFor(QStringLiteral("1A0001")), 1);
    EXPECT_NE(page->basicInfoOfOverlay()->previousPrice(), 0);

    // The curve is the index's move from its own previous close, inside the price scale.
    const AxTrendDataPackHD& t = page->trendDataPack();
    EXPECT_EQ(t.overlayInfo(), QStringLiteral("上证指数"));
    double widest = 0;
    for (std::int64_t i = 0; i < t.overlayNum(); ++i)
        widest = std::max(widest, std::abs(double(t.overlayValue(i))));
    EXPECT_GT(widest, 0);
    EXPECT_GE(t.factor() + 1e-6, widest);
    ui.record(QStringLiteral("classic_overlay"), page);

    // Opened again, the popup marks the index overlaid now.
    page->overlayBtnPressed();
    EXPECT_EQ(popup()->selectedRow(), 0);
}

TEST_F(ClassicOverlayTest, AStocksFieldRequestCarriesTheOverlayAndRedrawsItAnIndexsNever)
{
    struct Case { const char* what; AxCodeInfo code; QStringList asked; bool redrawn; bool button; };
    const Case cases[] = {
        {"stock", kPf, {"600000", "1A0001"}, true, true},
        {"index", kSzIndex, {"2A01", "2C02", "2C03", "399005", "399006"}, false, false},
    };
    for (const Case& c : cases) {
        open(c.code);
        page->switchPage(AxCompositePage::kTrend);
        ASSERT_TRUE(page->overlayButton()) << c.what;
        EXPECT_EQ(!page->overlayButton()->isHidden(), c.button) << c.what;
        const int before = leadsFor(QStringLiteral("1A0001"));
        page->setOverlayWithBasicInfo(shanghai());
        ASSERT_TRUE(pump([&] { return leadsFor(QStringLiteral("1A0001")) == before + 1; })) << c.what;

        const int fields = count(AxQuoteReqType::Field);
        axtest::displayLikeTheRoot(page);
        ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::Field) > fields; })) << c.what;
        EXPECT_EQ(fieldCodes(fields), c.asked) << c.what;
        if (c.redrawn) {
            EXPECT_TRUE(pump([&] { return leadsFor(QStringLiteral("1A0001")) == before + 2; })) << c.what;
        } else {
            ASSERT_TRUE(pump([&] { return page->trendDataPack().pointNum() > 0; })) << c.what;
            pump(nullptr, 100);
            EXPECT_EQ(leadsFor(QStringLiteral("1A0001")), before + 1) << c.what;
        }
    }
}

TEST_F(ClassicOverlayTest, RemovingItClearsTheCurveAndLateAnswersOfAGoneOverlayAreIgnored)
{
    struct Case { const char* what; bool removed; };
    for (const Case& c : {Case{"removed", true}, Case{"replaced", false}}) {
        openTrend(kPf);
        if (c.removed) {
            page->overlayBtnPressed();
            popup()->chooseRow(0);
            ASSERT_TRUE(pump([&] { return page->trendDataPack().overlayNum() > 0; })) << c.what;
            // The next field answer asks the curve again; that answer is kept back.
            market->hold(AxQuoteReqType::Lead);
            axtest::displayLikeTheRoot(page);
            ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::Lead) == 1; })) << c.what;
            page->overlayBtnPressed();
            ASSERT_EQ(popup()->selectedRow(), 0) << c.what;
            popup()->chooseRow(2); // "取消叠加"
            EXPECT_EQ(page->basicInfoOfOverlay(), nullptr) << c.what;
            EXPECT_EQ(page->trendDataPack().overlayNum(), -1) << c.what;
            EXPECT_EQ(page->trendDataPack().factor(), page->trendDataPack().backFactor()) << c.what;
        } else {
            market->hold(AxQuoteReqType::Lead);
            page->setOverlayWithBasicInfo(shanghai());
            ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::Lead) == 1; })) << c.what;
            // The other index's snapshot fails, so only the first index's curve comes.
            const int fields = count(AxQuoteReqType::Field);
            market->failNext(AxQuoteReqType::Field);
            page->setOverlayWithBasicInfo(shenzhen());
            ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::Field) == fields + 1; })) << c.what;
        }
        market->release(AxQuoteReqType::Lead);
        ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::Lead) == 0; })) << c.what;
        pump(nullptr, 100);
        EXPECT_EQ(page->trendDataPack().overlayNum(), -1) << c.what;
    }
}
