// The classic composite page against the peer: the arrangement of an index (right
// value pane, capital-flow pane in hundred-millions), the field request with the four
// companion codes, the period bar's ex-rights rule, the zoom limits, the F10 entry and
// the news titles, which open their detail page.
#include "ClassicFixture.h"

#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/framework/AxViewPage.h"
#include "config/AxConfigration.h"
#include "info/centre/AxInfoTitleListView.h"
#include "info/centre/AxInformationDetailPage.h"
#include "peer/quote/QuoteFixture.h"
#include "platform/NumberText.h"
#include "quote/chart/AxChartCanvas.h"
#include "quote/protocol/model/AxNumberFormat.h"
#include "quote/protocol/records/AxCapitalFlow.h"
#include "quote/protocol/records/AxWireLayout.h"
#include "quote/stock/AxNewCompositePage.h"
#include "quote/chart/AxKlineRecords.h"

#include <QtEndian>

using namespace ax;
using namespace classictest;
using namespace stocktest;

namespace {

struct BusProbe : QObject, AxMessageHandleDelegate {
    bool handleMessage(AxMessage& m) override
    {
        names << m.name();
        targets << AxMessage::objectFrom(m.params().value(QStringLiteral("targetpage")));
        return false;
    }
    QStringList names;
    QList<QObject*> targets;
};

struct ClassicPageTest : ClassicFixture {
    int klinePeriodAsked()
    {
        const auto r = peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::KLine);
        if (r.isEmpty() || !r.back().body || r.back().body->size() < 32)
            return -1;
        return qFromLittleEndian<std::uint16_t>(r.back().body->constData() + 20 + 10);
    }
};

AxCapitalFlowStruct indexFlow(const AxCodeInfo& code)
{
    AxCapitalFlowStruct r;
    r.setStockCode(code);
    const double in[5] = {6.4e9, 0.4e9, 1e9, 2e9, 3e9}, out[5] = {3.6e9, 0.6e9, 0.5e9, 1.5e9, 1e9};
    for (int b = 0; b < 5; ++b) {
        r.block(b).values().setFloat(AxSlot::CfAmountIn, static_cast<float>(in[b]));
        r.block(b).values().setFloat(AxSlot::CfAmountOut, static_cast<float>(out[b]));
        r.block(b).values().setFloat(AxSlot::CfNetAmount, static_cast<float>(in[b] - out[b]));
    }
    return r;
}

} // namespace

TEST_F(ClassicPageTest, AnIndexArrangesItsRightPaneAndCapitalFlowAndAsksItsCompanions)
{
    open(kSzIndex);
    ASSERT_TRUE(page->rightInfoPaneView());
    EXPECT_FALSE(page->rightInfoPaneView()->isHidden());
    EXPECT_EQ(page->rightInfoPaneView()->type(), 1);
    EXPECT_EQ(page->simpleDetailView(), nullptr);
    ASSERT_TRUE(page->ddeView());
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::Field) == 1; }));
    const auto fields = peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::Field);
    QStringList codes;
    for (const AxCodeInfo& c : axpeer::QuoteFixture::codesOfAsk(fields[0].body.value_or(QByteArray())))
        codes << c.getCode();
    EXPECT_EQ(codes, (QStringList{"2A01", "2C02", "2C03", "399005", "399006"}));
    ASSERT_TRUE(pump([&] { return page->staticInfo().basicInfo().name() == QStringLiteral("深证成指"); }));

    page->switchPage(AxCompositePage::kCapitalFlow);
    EXPECT_FALSE(page->ddeView()->isHidden());
    page->applyCapitalFlow(indexFlow(kSzIndex));
    EXPECT_TRUE(page->ddeView()->codeIsIndex());
    EXPECT_EQ(page->ddeView()->pieChart()->percentages.size(), 8u);
    AxRecordingCanvas c;
    page->ddeView()->draw(c);
    EXPECT_TRUE(c.findText(QStringLiteral("(亿元)")));
    AxRecordingCanvas pie;
    page->ddeView()->pieChart()->draw(pie);
    for (const QString& t : pie.texts())
        EXPECT_GT(axp::leadingDouble(t), 5.0) << t.toStdString(); // no label at or below 5 %
    ui.record(QStringLiteral("classic_capital_flow"), page);
}

// A connect Hong Kong stock (0x2601) shows the fundamentals its snapshot brought (dividend,
// market value, P/E, yield), "--" for the figures the snapshot does not ask.
TEST_F(ClassicPageTest, AConnectHongKongStockShowsTheFundamentalsOfItsSnapshot)
{
    axpeer::QuoteFixture::Security s = *server->fixture().find(AxCodeInfo(QStringLiteral("00700"), 0x2100));
    s.code = AxCodeInfo(QStringLiteral("00700"), std::int16_t(0x2601));
    server->fixture().addSecurity(s);
    open(AxCodeInfo(QStringLiteral("00700"), std::int16_t(0x2601)));
    const auto value = [&](const char* hint) {
        for (const AxInfoPaneView::Row& r : page->leftInfoPaneView()->rows())
            if (r.hint == QString::fromUtf8(hint))
                return r.value;
        return QStringLiteral("(none)");
    };
    ASSERT_TRUE(pump([&] { return value("市盈") == QStringLiteral("15.50"); })) << value("市盈").toStdString();
    EXPECT_EQ(value("股息"), QStringLiteral("1.20"));
    EXPECT_EQ(value("股息率"), QStringLiteral("2.40"));
    EXPECT_EQ(value("市值(百万)"), QStringLiteral("300000.00"));
    EXPECT_EQ(value("股本(百万)"), QStringLiteral("--"));
}

TEST_F(ClassicPageTest, MonthAsksBarsWithoutExRightsAndTheZoomStopsAtTwoAndTwenty)
{
    open(kPf);
    page->switchPage(AxCompositePage::kKline);
    ASSERT_TRUE(pump([&] { return page->klineDataPack().pointNum() > 0; }));
    ui.record(QStringLiteral("classic_kline"), page);
    const int xr = count(AxQuoteReqType::SimpleXR);
    page->switchPeriodToIndex(2); // "月K"
    ASSERT_TRUE(pump([&] { return klinePeriodAsked() == 144; }));
    pump(nullptr, 100);
    EXPECT_EQ(count(AxQuoteReqType::SimpleXR), xr);
    page->switchPeriodToIndex(1); // week: ex-rights again
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::SimpleXR) == xr + 1; }));

    page->klineDataPack().setPillarWidth(3);
    page->zoomOutBtnClicked();
    EXPECT_EQ(page->klineDataPack().pillarWidth(), 2);
    EXPECT_FALSE(page->zoomOutBtn()->isEnabled());
    page->klineDataPack().setPillarWidth(19);
    page->zoomInBtnClicked();
    EXPECT_EQ(page->klineDataPack().pillarWidth(), 20);
    EXPECT_FALSE(page->zoomInBtn()->isEnabled());
    EXPECT_TRUE(page->zoomOutBtn()->isEnabled());
    page->zoomInBtnClicked();
    EXPECT_EQ(page->klineDataPack().pillarWidth(), 20);
}

TEST_F(ClassicPageTest, MenuEntryF10OpensTheInformationPageAndFailuresAreNotDecoded)
{
    open(kPf);
    BusProbe root; // stands in for the root controller, which opens the target page
    AxMessageCenter::setDefaultHandler(&root);
    page->menuBarClickedWithMenuID(4104);
    EXPECT_TRUE(root.names.contains(QStringLiteral("informationF10Page")));
    AxMessageCenter::setDefaultHandler(nullptr);

    // A failed K-line answer clears the requesting mark, merges nothing.
    market->failNext(AxQuoteReqType::KLine);
    page->switchPage(AxCompositePage::kKline);
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::KLine) == 1 && !page->klineDataPack().isRequesting(); }));
    EXPECT_EQ(page->klineDataPack().pointNum(), 0);
}

// The next security of the code list never shows the titles of the one before, while
// its own are still on the way.
TEST_F(ClassicPageTest, TheNextSecurityStartsWithoutTheTitlesOfTheOneBefore)
{
    AxConfigration::writeConfigWithKey(QStringLiteral("source_of_information"), QStringLiteral("true"));
    QStringList asked;
    peer.addHandler(104, 207, [&](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        asked << r.value(QStringLiteral("vc_code"));
        if (asked.last() != kPf.getCode())
            return std::nullopt; // still on the way
        axpeer::Answer a;
        a.columns = {QStringLiteral("vc_title"), QStringLiteral("l_send_date"), QStringLiteral("vc_filepath"),
                     QStringLiteral("l_serial_no")};
        a.rows = {{QStringLiteral("鹏丰银行发布年报"), QStringLiteral("20240601"), QStringLiteral("/news/a.txt"), QStringLiteral("71")}};
        return a;
    });
    open(QVariantMap{{QStringLiteral("codeList"), QVariantList{QVariant::fromValue(kPf), QVariant::fromValue(kZs)}},
                     {QStringLiteral("codeIndex"), 0}});
    auto list = [&] { return qobject_cast<AxInfoTitleListView*>(page->infoTitleList()); };
    ASSERT_TRUE(pump([&] { return list() && list()->objectArray().size() == 1; }));
    page->nextCodePress();
    ASSERT_TRUE(pump([&] { return asked.contains(kZs.getCode()); }));
    ui.settle();
    EXPECT_TRUE(list()->objectArray().isEmpty());
    EXPECT_EQ(ui.find(QStringLiteral("鹏丰银行发布年报")), nullptr);
}

// A tapped news title of the overview opens the stock news detail page on that item,
// which asks the item's text by its serial number and lays it out.
TEST_F(ClassicPageTest, ANewsTitleOpensItsDetailPage)
{
    AxConfigration::writeConfigWithKey(QStringLiteral("source_of_information"), QStringLiteral("true"));
    axpeer::Answer titles;
    titles.columns = {QStringLiteral("vc_title"), QStringLiteral("l_send_date"), QStringLiteral("vc_filepath"),
                      QStringLiteral("l_serial_no")};
    titles.rows = {{QStringLiteral("鹏丰银行发布年报"), QStringLiteral("20240601"), QStringLiteral("/news/a.txt"), QStringLiteral("71")},
                   {QStringLiteral("鹏丰银行分红公告"), QStringLiteral("20240531"), QStringLiteral("/news/b.txt"), QStringLiteral("72")}};
    peer.setAnswer(104, 207, titles);
    axpeer::Answer text;
    text.columns = {QStringLiteral("vc_content")};
    text.rows = {{QStringLiteral("分红方案：每十股派三元。")}};
    peer.setAnswer(104, 208, text);
    AxComponentFactory::sharedManager().registerComponent(QStringLiteral("stockinformationDetailPage"),
                                                          QStringLiteral("AxInformationDetailPage"),
                                                          QStringLiteral("createStockInformationDetailPage:"));
    open(kPf);
    // With the information library in the client the titles are its list ("信息地雷").
    auto list = [&] { return qobject_cast<AxInfoTitleListView*>(page->infoTitleList()); };
    ASSERT_TRUE(pump([&] { return list() && list()->objectArray().size() == 2 && !list()->isHidden(); }));
    EXPECT_EQ(page->newsList(), nullptr);
    EXPECT_EQ(list()->height(), AxInfoTitleListView::heightFor(2));
    EXPECT_EQ(list()->objectArray().first().serialNO, QStringLiteral("71"));
    EXPECT_EQ(list()->objectArray().first().URL, QStringLiteral("/news/a.txt"));
    ui.settle();
    ui.record(QStringLiteral("classic_news_titles"), page);
    // Stand-ins for the root controller: the parent of the pages made, and the handler of
    // the message that opens the target page.
    AxViewPage rootNode(axp::Rect(0, 0, 320, 568));
    AxShellServices::setRootController(&rootNode);
    BusProbe root;
    AxMessageCenter::setDefaultHandler(&root);
    // The titles lie under the value table: scrolled up to them, the finger lands on the
    // title's row (its label takes no touch).
    axp::ScrollView* overview = page->vScrollView();
    overview->setContentOffset(axp::Point(0, overview->contentSize().height() - overview->height()));
    ui.settle();
    axp::View* title = ui.find(QStringLiteral("鹏丰银行发布年报"));
    ASSERT_TRUE(title);
    ui.record(QStringLiteral("classic_news_titles_scrolled"), page);
    ui.tap(title->superview());
    ui.advance(300);
    AxMessageCenter::setDefaultHandler(nullptr);
    AxShellServices::setRootController(nullptr);
    ASSERT_EQ(root.targets.size(), 1);
    auto* detail = dynamic_cast<AxInformationDetailPage*>(root.targets.first());
    ASSERT_TRUE(detail);
    std::unique_ptr<QObject> owned(root.targets.first());
    window.addSubview(detail);
    axtest::displayLikeTheRoot(detail);
    ASSERT_TRUE(pump([&] { return !peer.requestsFor(104, 208).isEmpty(); }));
    const auto asked = peer.requestsFor(104, 208).first();
    EXPECT_EQ(asked.value(QStringLiteral("l_serial_no")), QStringLiteral("71"));
    ASSERT_TRUE(pump([&] { return ui.find(QStringLiteral("分红方案：每十股派三元。")) != nullptr; }));
    EXPECT_TRUE(ui.find(QStringLiteral("鹏丰银行发布年报")));
    ui.record(QStringLiteral("classic_news_detail"), detail);
    detail->removeFromSuperview();
}

TEST(TopInfoPane, FocusedBarsLeaveTheSharedModelAndTitlesFollowKindAndMode)
{
    axp::ScopedVirtualClock clock;
    AxQuoteTopInfoPane pane(axp::Rect(0, 0, 320, 47));
    AxStockStaticInfo s;
    s.setCode(QStringLiteral("IF2406"), 0x4501);
    s.basicInfo().setPreviousPrice(3600000);
    s.basicInfo().setOpenPrice(3590000);
    pane.setStaticInfo(s);
    EXPECT_EQ(pane.pair(0)->hintLabel()->text(), QStringLiteral("昨结"));
    pane.setExpanded(true);
    EXPECT_EQ(pane.pair(0)->hintLabel()->text(), QStringLiteral("昨结"));
    EXPECT_EQ(pane.pair(2)->hintLabel()->text(), QStringLiteral("涨跌"));
    EXPECT_EQ(pane.pair(3)->hintLabel()->text(), QStringLiteral("涨跌幅"));
    pane.setExpanded(false);
    EXPECT_EQ(pane.pair(2)->hintLabel()->text(), QStringLiteral("换手"));

    // A record without an open shows the model's open.
    auto r = std::make_shared<AxFuturesRealtimeData>();
    r->values().set(AxSlot::NewPrice, 3610000);
    pane.setRealtimeData(r);
    EXPECT_EQ(pane.pair(1)->valueLabel()->text(), s.basicInfo().stringOfPrice(3590000));

    StockCompDayData bar;
    bar.m_lOpenPrice = 3500000;
    bar.m_lClosePrice = 3550000;
    pane.updateWithStockCompDayData(bar, nullptr); // the first bar: no previous close
    EXPECT_EQ(s.basicInfo().previousPrice(), 3600000); // the shared model is untouched
    EXPECT_EQ(pane.priceLabel()->text(), s.basicInfo().stringOfPrice(3550000));
}

// The trend answer's record and every pushed record reach the top pane and the value
// pane, so the volume and the values the snapshot lacks are shown and kept current.
TEST_F(ClassicPageTest, TheTrendRecordAndPushesFillTheTopPaneAndTheValuePane)
{
    open(kPf);
    AxTwoEndsView* volume = page->topPane()->pair(3); // "总量" while collapsed
    ASSERT_TRUE(pump([&] { return page->leftInfoPaneView()->realtimeData() != nullptr; }));
    EXPECT_NE(volume->valueLabel()->text(), QStringLiteral("--"));
    const std::int64_t total = page->leftInfoPaneView()->realtimeData()->getTotal();

    subscribe();
    market->step(3);
    ASSERT_TRUE(pump([&] {
        const AxBaseRealtimeData* r = page->leftInfoPaneView()->realtimeData();
        return r && r->getTotal() > total;
    }));
    const std::int64_t hand = page->staticInfo().basicInfo().hand();
    EXPECT_EQ(volume->valueLabel()->text(),
              stringWithAmountUnitOrDash(page->leftInfoPaneView()->realtimeData()->getTotal() / (hand > 0 ? hand : 1)));
}
