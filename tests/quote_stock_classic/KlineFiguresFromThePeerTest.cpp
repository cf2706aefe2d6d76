// Figures the K-line screens show for bars and ex-rights events the peer sends, checked
// against figures worked out in the test from the peer's own bars and events: an index's
// deal amount in the stand-alone page's focus strip, and a forward-adjusted close in the
// focus box of the classic page's landscape chart.
#include "ClassicFixture.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "peer/quote/QuoteHistory.h"
#include "platform/ui/Application.h"
#include "quote/chart/AxChartCanvas.h"
#include "quote/chart/AxKlineViews.h"
#include "quote/stock/standalone/AxStandalonePages.h"

using namespace ax;
using namespace classictest;
using namespace stocktest;

namespace {

const AxCodeInfo kShIndex(QStringLiteral("1A0001"), 0x1100);

struct KlineFiguresTest : ClassicFixture {
    // The bundle's names must not shadow the stubs other tests register.
    void TearDown() override
    {
        AxComponentFactory::sharedManager().resetForTesting();
        ClassicFixture::TearDown();
    }
    const axpeer::QuoteHistory::Bar* peerBar(const AxCodeInfo& code, std::uint64_t date)
    {
        bars = server->history().barsOf(code, kPeriodDay);
        for (const auto& b : bars)
            if (b.date == date)
                return &b;
        return nullptr;
    }
    // A held finger on a point of `view`, long enough for a long press.
    void hold(axp::View* view, double x, double y)
    {
        const axp::Point at = view->convertPointToView(axp::Point(x, y), nullptr);
        window.sendTouch(axp::TouchPhase::Began, at);
        vclock.clock.advance(350);
        window.sendTouch(axp::TouchPhase::Ended, at);
        ui.settle();
    }
    std::vector<axpeer::QuoteHistory::Bar> bars;
};

} // namespace

// The peer sends an index bar's deal money in millions of yuan (bars of stocks in
// thousands); the focus strip's "额" has to read the bar's turnover in yuan, which the
// test works out from the bar's volume and close.
TEST_F(KlineFiguresTest, TheFocusStripShowsAnIndexBarsTurnoverInYuan)
{
    window.makeKeyAndVisible();
    AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
    std::unique_ptr<QObject> made(AxComponentFactory::sharedManager().createComponent(
        QStringLiteral("klinepage"),
        QVariantMap{{QStringLiteral("basicInfo"), QVariantMap{{QStringLiteral("code"), kShIndex.getCode()},
                                                              {QStringLiteral("codeType"), kShIndex.getCodeType()}}}}));
    auto* page = qobject_cast<AxKlinePage*>(made.get());
    ASSERT_TRUE(page);
    page->setFrame(axp::Rect(0, 64, 320, 504));
    window.addSubview(page);
    axtest::displayLikeTheRoot(page);
    ASSERT_TRUE(pump([&] { return page->klineDataPack().pointNum() > 0 && page->basicInfo()->hand() > 0; }));
    ui.settle();

    hold(page->klineView(), 100, 100);
    AxKlineDataPackHD& store = page->klineDataPack();
    const std::int64_t f = store.focuseIndex();
    ASSERT_GE(f, 0);
    ASSERT_LT(f, store.pointNum() - 1) << "an older bar, not today's";
    ASSERT_FALSE(page->infoView()->isHidden());
    const auto* raw = peerBar(kShIndex, store.klineDataArr()[size_t(f)].m_lDate);
    ASSERT_TRUE(raw);

    AxRecordingCanvas canvas;
    page->infoView()->drawInto(canvas, page->infoView()->width(), page->infoView()->height());
    const QStringList texts = canvas.texts();
    const int label = texts.indexOf(QStringLiteral("额"));
    ASSERT_GE(label, 0) << texts.join(' ').toStdString();
    ASSERT_LT(label + 1, texts.size());
    const QString shown = texts[label + 1];

    // The bar's money as sent, in millions of yuan, read as 亿 (10^8) with two decimals.
    EXPECT_EQ(shown, QString::asprintf("%.2f亿", double(raw->money) / 100.0));
    // The same figure as the bar's turnover: volume times the close (in thousandths).
    const double turnover = double(raw->volume) * double(raw->close) / 1000.0;
    ASSERT_TRUE(shown.endsWith(QStringLiteral("亿")));
    EXPECT_NEAR(shown.chopped(1).toDouble() * 1e8, turnover, turnover * 0.005) << shown.toStdString();
    page->componentDidDisappear();
    page->removeFromSuperview();
}

// The day chart of the classic page comes forward-adjusted: a bar held under the finger
// before the peer's event of a few trading days ago (0.1 rights shares at 8.50 yuan, 0.20 yuan cash)
// shows its close brought to today's level in the chart's focus box.
TEST_F(KlineFiguresTest, AHeldBarBeforeAnEventShowsItsForwardAdjustedClose)
{
    ASSERT_TRUE(openForwardAdjustedKline(kPf, 2));
    const classictest::LandscapeTurn landscape(window, *page);
    ui.advance(500);
    ASSERT_TRUE(pump([&] {
        const AxKlineDataPackHD& k = page->klineDataPack();
        return k.pointNum() > 0 && k.chuQuanType() == kChuQuanForward;
    }));
    ui.settle(); // the chart drawn at its latest bars before the finger comes

    AxKlineHorizontalView* chart = page->klineViewHoriz();
    AxKlineDataPackHD& k = page->klineDataPack();
    const std::int64_t bar = 3;
    hold(chart, AxKlineHorizontalView::kScaleWidth + double(k.leftOffset()) + double(bar) * double(k.pillarWidth() + 1) + 1,
         chart->height() / 3);
    const std::int64_t f = k.focuseIndex();
    ASSERT_EQ(f, k.firstIndex() + bar);
    const std::uint64_t date = k.klineDataArr()[size_t(f)].m_lDate;
    const auto* raw = peerBar(kPf, date);
    ASSERT_TRUE(raw);

    // The events after the bar, as the peer holds them (prices in yuan): only the recent one.
    std::vector<axpeer::QuoteHistory::XREvent> later;
    for (const auto& e : axpeer::QuoteHistory::exRightsOf(kPf))
        if (std::uint64_t(e.day.year() * 10000 + e.day.month() * 100 + e.day.day()) > date)
            later.push_back(e);
    ASSERT_EQ(later.size(), 1u) << date;
    const auto& e = later.front();
    const double close = double(raw->close);
    const double adjusted = (close - double(e.dividend) * 1000.0 + double(e.rights) * double(e.rightsPrice) * 1000.0) /
                            (1.0 + double(e.bonus) + double(e.rights));
    // Thousandths to the two decimals shown, half a cent rounding up.
    const std::int64_t cents = (std::llround(adjusted) + 5) / 10;
    const QString want = QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
    // The landscape chart's focus box: the white price text over the price pane.
    AxRecordingCanvas canvas;
    chart->drawInto(canvas, chart->width(), chart->height());
    QStringList boxed;
    for (const auto& op : canvas.ops)
        if (op.kind == AxCanvasOp::Text && op.fill == QColor(Qt::white) && op.box.bottom() <= chart->height() - 60 &&
            op.box.left() > AxKlineHorizontalView::kScaleWidth)
            boxed << op.text;
    EXPECT_EQ(boxed, QStringList{want}) << date << " close " << raw->close;
    EXPECT_NE(boxed.value(0), QString::asprintf("%.2f", close / 1000.0));
}
