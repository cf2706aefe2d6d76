// The new composite page against the peer's market, through the UI driver: the head
// and its grid, pushes moving the price and the trend, the K-line segments, the code
// list, the bottom menu by security kind, the pages it opens, and the link policy of
// its information tabs. Screenshots under $AX_TEST_ARTIFACTS.
#include "support/PageDisplay.h"
#include "support/StockFixture.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"
#include "quote/chart/AxChartCanvas.h"
#include "quote/chart/AxTrendViews.h"
#include "network/AxNetEvent.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/model/AxSimpleInit.h"
#include "quote/stock/AxNewCompositePage.h"
#include "uidriver/UiDriver.h"

#include <QWebEnginePage>
#include <QWebEngineView>

using namespace ax;
using namespace stocktest;

namespace {

QVariant element(const AxCodeInfo& c)
{
    return QVariantMap{{QStringLiteral("code"), c.getCode()}, {QStringLiteral("type"), int(c.getCodeType())}};
}

struct Opened {
    QString name;
    QVariantMap params;
};

struct SelfStocks : AxSelfStockService {
    bool isMyStockContainCode(const QString& code, int) override { return codes.contains(code); }
    bool addMyStockWithCode(const QString& code, int) override
    {
        if (full)
            return false;
        codes << code;
        return true;
    }
    bool delMyStockWithCode(const QString& code, int) override { return codes.removeAll(code) > 0; }
    QStringList codes;
    bool full = false;
};

// The trade session's router as the page sees it: a quick order is handed to it whole.
struct TradeRouter : AxTradeSessionHooks {
    bool loginstatus() const override { return false; }
    void tradeStatusInvalid(double) override {}
    void distributeTradeMessage(AxMessage&) override {}
    void fastBuyWithParams(const QVariantMap& p) override { routed->push_back({QStringLiteral("fastBuy"), p}); }
    void fastSellWithParams(const QVariantMap& p) override { routed->push_back({QStringLiteral("fastSell"), p}); }
    std::vector<Opened>* routed = nullptr;
};

struct PageTest : StockFixture {
    void SetUp() override
    {
        StockFixture::SetUp();
        window.makeKeyAndVisible();
        AxComponentFactory::sharedManager().resetForTesting();
        AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
        AxNewCompositePage::setPageOpener([this](QObject* page, const QString& name, const QVariantMap& p) {
            opened.push_back({name, p});
            delete page;
        });
        AxNewCompositePage::setNotifier([this](const QString& t) { banners << t; });
        AxSelfStockService::install(&self);
        router.routed = &opened;
        AxTradeSessionHooks::install(&router);
        // The information pages load from loopback, where nothing answers.
        AxConfigration::writeConfigWithKey(QStringLiteral("information_server_host"), QStringLiteral("https://127.0.0.1:9"));
        // The one-time landscape hint has been seen (one test shows it).
        AxConfigration::writeConfigWithKey(QStringLiteral("is_switch_cross_screen"), QStringLiteral("1"));
    }
    void TearDown() override
    {
        page.reset();
        AxSelfStockService::install(nullptr);
        AxTradeSessionHooks::install(nullptr);
        AxNewCompositePage::setPageOpener({});
        AxNewCompositePage::setNotifier({});
        AxComponentFactory::sharedManager().resetForTesting();
        StockFixture::TearDown();
    }
    void open(const QVariantList& list, int index)
    {
        QObject* made = AxComponentFactory::sharedManager().createComponent(
            QStringLiteral("compositepage"), QVariantMap{{QStringLiteral("codeList"), list}, {QStringLiteral("codeIndex"), index}});
        page.reset(qobject_cast<AxNewCompositePage*>(made));
        ASSERT_NE(page, nullptr);
        window.addSubview(page.get());
        page->componentWillDisplay();
        axtest::displayLikeTheRoot(page);
    }
    QString priceText() const { return axtest::UiDriver::textOf(page->headView()->headInfoView()->priceLabel()); }
    bool showsPrice(std::int64_t price) const { return priceText() == page->staticInfo().basicInfo().stringOfPrice(price); }
    // The price drawn from the trend answer's record (the field answer alone shows its own first).
    bool waitForPrice(std::int64_t price)
    {
        return pump([&] { return page->headView()->realtimeData() && showsPrice(price); });
    }

    axp::Window window;
    axtest::UiDriver ui{&window};
    std::unique_ptr<AxNewCompositePage> page;
    std::vector<Opened> opened;
    QStringList banners;
    SelfStocks self;
    TradeRouter router;
};

} // namespace

TEST_F(PageTest, HeadShowsPriceChangeAndGridAndPushesMoveItAndTheTrend)
{
    open({element(kPf), element(kZs)}, 0);
    const auto* s = server->fixture().find(kPf);
    ASSERT_TRUE(waitForPrice(s->price));
    const AxStockBasicInfo& b = page->staticInfo().basicInfo();
    const int status = b.dataStatusOfPrice(s->price);
    const QString change = axtest::UiDriver::textOf(page->headView()->headInfoView()->riseFallPriceLabel());
    EXPECT_EQ(change, (status == 3 ? QStringLiteral("+") : QString()) + b.zhangdieOfNewPrice(s->price));
    EXPECT_EQ(page->headView()->stripColor(), status == 3 ? stockui::kRise : status == 1 ? stockui::kFall : stockui::kGrey);
    AxHeadGridView* grid = page->headView()->headGridView();
    EXPECT_EQ(grid->titleAt(0), QStringLiteral("今开"));
    EXPECT_EQ(grid->titleAt(4), QStringLiteral("成交量(手)"));
    EXPECT_EQ(grid->valueAt(2), b.stringOfPrice(s->high));
    EXPECT_EQ(page->titleView()->name(), QStringLiteral("鹏丰银行"));
    ui.record(QStringLiteral("composite_page_trend"), page.get());

    // A pushed record moves the head price and the newest trend point and starts the halo.
    subscribe();
    AxTrendDataPackHD& trend = page->compositeNetEvent().trendDataPack();
    const std::int64_t points = trend.pointNum();
    std::int64_t moved = s->price;
    for (int i = 0; i < 6 && moved == s->price - 0; ++i) {
        const std::int64_t before = s->price;
        push();
        if (s->price != before)
            moved = s->price;
    }
    ASSERT_TRUE(waitForPrice(s->price));
    EXPECT_EQ(trend.point(trend.pointNum() - 1).M_lNewPrice, s->price);
    EXPECT_EQ(trend.pointNum(), points);
    ASSERT_NE(trend.halo(), nullptr);
    EXPECT_FALSE(trend.halo()->hidden);
}

TEST_F(PageTest, DayKlineSegmentDrawsTheBarsAfterTheExRightsAnswer)
{
    open({element(kPf)}, 0);
    ASSERT_TRUE(waitForPrice(server->fixture().find(kPf)->price));
    ASSERT_TRUE(ui.tap(QStringLiteral("日K")));
    AxHeadChartView* chart = page->headView()->headChartView();
    ASSERT_TRUE(pump([&] { return chart->klineView()->klineDataPack() && chart->klineView()->klineDataPack()->pointNum() == 90; }));
    EXPECT_EQ(page->klinePeriod(), kPeriodDay);
    EXPECT_TRUE(chart->simpleTrendView()->isHidden());
    EXPECT_FALSE(chart->klineView()->isHidden());
    const auto kl = peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::KLine);
    ASSERT_EQ(kl.size(), 1);
    // The K-line is drawn only once its ex-rights answer came.
    EXPECT_GE(count(AxQuoteReqType::SimpleXR), 1);
    AxRecordingCanvas rec;
    chart->klineView()->drawInto(rec, chart->klineView()->width(), chart->klineView()->height());
    EXPECT_FALSE(rec.ops.empty());
    ui.record(QStringLiteral("composite_page_kline"), page.get());
    ASSERT_TRUE(ui.tap(QStringLiteral("周K")));
    ASSERT_TRUE(pump([&] { return page->compositeNetEvent().klineDataPack().period() == kPeriodWeek &&
                                  page->compositeNetEvent().klineDataPack().pointNum() > 0; }));
    ASSERT_TRUE(ui.tap(QStringLiteral("分时")));
    EXPECT_FALSE(chart->simpleTrendView()->isHidden());
}

// The day bars' ex-rights records are still out when week is tapped: their answer is not
// the week's, and neither is the page's own ex-rights answer while the week bars are out;
// the week's loading ends with the week bars, drawn after their own ex-rights answer.
TEST_F(PageTest, APeriodChangeLoadsUntilTheNewPeriodsBarsAndTheirExRightsCame)
{
    open({element(kPf)}, 0);
    ASSERT_TRUE(waitForPrice(server->fixture().find(kPf)->price));
    axp::ActivityIndicatorView* loading = page->headView()->indicatorView();
    market->hold(AxQuoteReqType::SimpleXR);
    ASSERT_TRUE(ui.tap(QStringLiteral("日K")));
    ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::SimpleXR) >= 1; }));
    EXPECT_TRUE(loading->isAnimating());
    market->hold(AxQuoteReqType::KLine);
    ASSERT_TRUE(ui.tap(QStringLiteral("周K")));
    ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::KLine) == 1; }));
    market->release(AxQuoteReqType::SimpleXR); // the day's records, the week's first request
    pump(nullptr, 200);
    const AxKlineDataPackHD& week = page->compositeNetEvent().klineDataPack();
    EXPECT_EQ(week.period(), kPeriodWeek);
    EXPECT_EQ(week.pointNum(), 0);
    EXPECT_TRUE(loading->isAnimating()) << "no week bar is there yet";

    market->release(AxQuoteReqType::KLine);
    ASSERT_TRUE(pump([&] { return !loading->isAnimating(); }));
    EXPECT_GT(week.pointNum(), 0);
    EXPECT_EQ(page->headView()->headChartView()->klineView()->klineDataPack().get(), &week);
}

TEST_F(PageTest, PreviousAndNextWalkTheCodeList)
{
    open({element(kPf), element(kZs)}, 7); // outside the list: the first
    EXPECT_EQ(page->codeIndex(), 0);
    EXPECT_FALSE(page->titleView()->leftButton()->isEnabled());
    EXPECT_TRUE(page->titleView()->rightButton()->isEnabled());
    ASSERT_TRUE(pump([&] { return page->titleView()->name() == QStringLiteral("鹏丰银行"); }));
    page->titleView()->rightButton()->sendActionsForControlEvents(axp::ControlEventTouchUpInside);
    ASSERT_TRUE(pump([&] { return page->titleView()->name() == QStringLiteral("泽顺银行"); }));
    EXPECT_EQ(page->codeIndex(), 1);
    EXPECT_FALSE(page->titleView()->rightButton()->isEnabled());
    ASSERT_TRUE(waitForPrice(server->fixture().find(kZs)->price));
    page->titleView()->leftButton()->sendActionsForControlEvents(axp::ControlEventTouchUpInside);
    ASSERT_TRUE(pump([&] { return page->titleView()->name() == QStringLiteral("鹏丰银行"); }));
}

TEST_F(PageTest, BottomMenuAndTheMoreMenuFollowTheKindOfSecurity)
{
    struct Case {
        AxCodeInfo code;
        QStringList items;
        bool moreHidden;
        QString buy;
    };
    const Case cases[] = {
        {kPf, {"关联板块", "明细", "F10"}, false, "买入"},
        {AxCodeInfo(QStringLiteral("1A0001"), 0x1100), {}, true, "买入"},
        {AxCodeInfo(QStringLiteral("IF2406"), 0x4501), {"明细"}, false, "买入"},
        {AxCodeInfo(QStringLiteral("HSI"), 0x2300), {"F10"}, false, "买入"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.getCode().toStdString());
        open({element(c.code)}, 0);
        EXPECT_EQ(page->moreViewTitleArray(), c.items);
        EXPECT_EQ(page->customBar()->moreBtn()->isHidden(), c.moreHidden);
        EXPECT_EQ(page->customBar()->tradeBuyBtn()->currentTitle(), c.buy);
        page.reset();
    }
    // The margin choice is remembered: kind 4 starts on margin buying.
    AxConfigration::writeConfigWithKey(QStringLiteral("ax_setting_def_trade_type"), QStringLiteral("1"));
    open({element(kPf)}, 0);
    EXPECT_EQ(page->customBar()->tradeBuyBtn()->currentTitle(), QStringLiteral("融买"));
    EXPECT_EQ(page->customBar()->readCurrAppointTradeType(), 2);
}

TEST_F(PageTest, PagesItOpensGetTheirParametersAndSelfStockReportsTheRealResult)
{
    open({element(kPf)}, 0);
    ASSERT_TRUE(waitForPrice(server->fixture().find(kPf)->price));
    ASSERT_TRUE(ui.tap(QStringLiteral("买入")));
    ASSERT_EQ(opened.size(), 1u);
    // The order goes to the trade router, which decides the page and the login.
    EXPECT_EQ(opened[0].name, QStringLiteral("fastBuy"));
    EXPECT_EQ(opened[0].params.value(QStringLiteral("EntrustPrice")).toString(),
              QString::number(server->fixture().find(kPf)->price));
    EXPECT_EQ(opened[0].params.value(QStringLiteral("EntrustTradeType")).toString(), QStringLiteral("0"));
    EXPECT_EQ(opened[0].params.value(QStringLiteral("basicInfo")).value<std::shared_ptr<AxStockBasicInfo>>()->code(),
              QStringLiteral("600000"));

    page->moreBtnClick();
    EXPECT_TRUE(page->isShowMore());
    ASSERT_TRUE(ui.tap(QStringLiteral("明细")));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].name, QStringLiteral("stockDetailQueryPage"));
    EXPECT_EQ(opened[1].params.value(QStringLiteral("codeInfo")).value<AxCodeInfo>(), kPf);
    EXPECT_FALSE(page->isShowMore());

    // The list refuses: the banner says so and the button stays as it was.
    self.full = true;
    ASSERT_TRUE(ui.tap(page->customBar()->selfStockBtn()));
    EXPECT_EQ(banners.last(), QStringLiteral("鹏丰银行 添加失败"));
    EXPECT_FALSE(page->isInMyStock());
    EXPECT_FALSE(page->customBar()->selfStockBtn()->isSelected());
    self.full = false;
    ASSERT_TRUE(ui.tap(page->customBar()->selfStockBtn()));
    EXPECT_EQ(banners.last(), QStringLiteral("鹏丰银行 添加成功"));
    EXPECT_TRUE(page->isInMyStock());
}

TEST_F(PageTest, InformationLinksOpenOnlyWebAddresses)
{
    open({element(kPf)}, 0);
    EXPECT_TRUE(page->webViewUrlString().startsWith(QStringLiteral("https://127.0.0.1:9/trade_gawm/stock/news_app.html")));
    EXPECT_TRUE(page->webViewUrlString().contains(QStringLiteral("600000.SS")));
    ASSERT_NE(page->webView(), nullptr);
    axp::WebView* web = page->webView();
    EXPECT_TRUE(web->decideNavigation(QUrl(page->webViewUrlString()), axp::WebViewNavigationType::Other));
    EXPECT_FALSE(web->decideNavigation(QUrl(QStringLiteral("https://news.example.com/a.html")),
                                       axp::WebViewNavigationType::LinkClicked));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, QStringLiteral("webInfoListPage"));
    EXPECT_EQ(opened[0].params.value(QStringLiteral("pageType")).toString(), QStringLiteral("webStock"));
    for (const char* link : {"axapp://trade/buy", "javascript:alert(1)", "file:///etc/passwd"}) {
        EXPECT_FALSE(web->decideNavigation(QUrl(QString::fromLatin1(link)), axp::WebViewNavigationType::LinkClicked));
    }
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(PageTest, SwitchingSecurityWithAnswersInFlightShowsOnlyTheNewOne)
{
    market->hold(AxQuoteReqType::Field);
    market->hold(AxQuoteReqType::Trend);
    open({element(kPf), element(kZs)}, 0);
    ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::Trend) == 1; }));
    page->titleView()->rightButton()->sendActionsForControlEvents(axp::ControlEventTouchUpInside);
    ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::Trend) == 2; }));
    market->release(AxQuoteReqType::Field);
    market->release(AxQuoteReqType::Trend);
    const auto* zs = server->fixture().find(kZs);
    ASSERT_TRUE(waitForPrice(zs->price));
    pump(nullptr, 100);
    EXPECT_EQ(page->titleView()->name(), QStringLiteral("泽顺银行"));
    AxTrendDataPackHD& trend = page->compositeNetEvent().trendDataPack();
    ASSERT_GT(trend.pointNum(), 0);
    EXPECT_EQ(trend.point(trend.pointNum() - 1).M_lNewPrice, zs->price);
    EXPECT_EQ(priceText(), page->staticInfo().basicInfo().stringOfPrice(zs->price));
}

TEST_F(PageTest, TheCapitalTabComesFromTheSettingAndItsLinksOpenNothing)
{
    AxConfigration::writeConfigWithKey(QStringLiteral("information_source_url"),
                                       QStringLiteral("capital_url=https://127.0.0.1:9/cap?c={full_stock_code}"));
    open({element(AxCodeInfo(QStringLiteral("000001"), 0x1201))}, 0);
    ASSERT_EQ(page->informationBtnsView()->numberOfSegments(), 4);
    EXPECT_EQ(page->informationBtnsView()->titleAt(3), QStringLiteral("资金"));
    ASSERT_TRUE(ui.tap(QStringLiteral("资金")));
    EXPECT_EQ(page->webViewUrlString(), QStringLiteral("https://127.0.0.1:9/cap?c=000001.SZ"));
    EXPECT_FALSE(page->webView()->decideNavigation(QUrl(QStringLiteral("https://news.example.com/b.html")),
                                                   axp::WebViewNavigationType::LinkClicked));
    EXPECT_TRUE(opened.empty());
}

// The configured address of an information tab opens only as a web address: a file, a
// data: or a script address loads nothing and the pane says why.
TEST_F(PageTest, AnInformationAddressOfAnotherSchemeOpensNothing)
{
    for (const char* address : {"file:///etc/passwd?c={full_stock_code}", "data:text/html;base64,PGI+eDwvYj4=",
                                "javascript:alert(1)//{full_stock_code}"}) {
        SCOPED_TRACE(address);
        AxConfigration::writeConfigWithKey(QStringLiteral("information_source_url"), QStringLiteral("capital_url=") + QLatin1String(address));
        open({element(AxCodeInfo(QStringLiteral("000001"), 0x1201))}, 0);
        ASSERT_TRUE(ui.tap(QStringLiteral("资金")));
        EXPECT_TRUE(page->webViewUrlString().startsWith(QString::fromLatin1(address).section(QLatin1Char(':'), 0, 0)));
        const QString loaded = page->webView()->url().scheme();
        EXPECT_TRUE(loaded.isEmpty() || loaded == QLatin1String("https")) << qPrintable(page->webView()->url().toString());
        EXPECT_EQ(page->webView()->errorText(), axp::WebView::kNotWebAddressText);
    }
}

TEST_F(PageTest, AStockCodeAloneAsksWhatItIsAndABasicInfoAsksItsNeighbours)
{
    auto show = [&](const QVariantMap& params) {
        page.reset(qobject_cast<AxNewCompositePage*>(
            AxComponentFactory::sharedManager().createComponent(QStringLiteral("compositepage"), params)));
        ASSERT_NE(page, nullptr);
        window.addSubview(page.get());
        page->componentWillDisplay();
        axtest::displayLikeTheRoot(page);
    };
    show({{QStringLiteral("stock_code"), QStringLiteral("600036")}});
    ASSERT_TRUE(pump([&] { return page->titleView()->name() == QStringLiteral("泽顺银行"); }));
    ASSERT_EQ(peer.requestsFor(104, 217).size(), 1);
    EXPECT_EQ(peer.requestsFor(104, 217).front().value(QStringLiteral("code")), QStringLiteral("600036"));
    EXPECT_EQ(page->switchCodeList().size(), 1);
    EXPECT_FALSE(page->titleView()->leftButton()->isEnabled());
    EXPECT_FALSE(page->titleView()->rightButton()->isEnabled());
    ASSERT_TRUE(waitForPrice(server->fixture().find(kZs)->price));
    EXPECT_EQ(peer.requestsFor(104, 218).size(), 0);

    auto basic = std::make_shared<AxStockBasicInfo>(QStringLiteral("鹏丰银行"), kPf.getCode(), kPf.getCodeType());
    show({{QStringLiteral("basicInfo"), QVariant::fromValue(basic)}});
    ASSERT_TRUE(pump([&] { return page->switchCodeList().size() > 1; }));
    EXPECT_EQ(peer.requestsFor(104, 218).size(), 1);
    EXPECT_EQ(page->staticInfo().basicInfoPtr(), basic); // the shown row keeps the page's own record
    EXPECT_EQ(page->switchCodeList().at(page->codeIndex()).value<std::shared_ptr<AxStockBasicInfo>>(), basic);
    EXPECT_TRUE(page->titleView()->leftButton()->isEnabled());
    EXPECT_TRUE(page->titleView()->rightButton()->isEnabled());
}

TEST_F(PageTest, TheLandscapeHintShowsOncePerInstallation)
{
    AxConfigration::writeConfigWithKey(QStringLiteral("is_switch_cross_screen"), QString());
    open({element(kPf)}, 0);
    ASSERT_NE(page->viewForSwitchCrossScreen(), nullptr);
    ASSERT_TRUE(ui.tap(page->viewForSwitchCrossScreen()));
    EXPECT_EQ(page->viewForSwitchCrossScreen(), nullptr);
    EXPECT_EQ(AxConfigration::readConfigWithKey(QStringLiteral("is_switch_cross_screen")).toString(), QStringLiteral("1"));
    open({element(kPf)}, 0);
    EXPECT_EQ(page->viewForSwitchCrossScreen(), nullptr);
}

TEST_F(PageTest, AChangeOfSecurityClearsTheHeadAndDrawsTheFieldAnswerAloneUntilTheTrend)
{
    // The new security's trend answer fails, or comes late.
    for (const bool late : {false, true}) {
        SCOPED_TRACE(late ? "late" : "failed");
        open({element(kPf), element(kZs)}, 0);
        ASSERT_TRUE(waitForPrice(server->fixture().find(kPf)->price));
        AxHeadChartView* chart = page->headView()->headChartView();
        ASSERT_NE(chart->tradePaneView()->record(), nullptr);
        ASSERT_GT(chart->simpleTrendView()->trendDataPack()->pointNum(), 0);
        if (late)
            market->hold(AxQuoteReqType::Trend);
        else
            market->failNext(AxQuoteReqType::Trend);
        market->hold(AxQuoteReqType::Field);
        page->titleView()->rightButton()->sendActionsForControlEvents(axp::ControlEventTouchUpInside);

        // At once: nothing of 鹏丰银行 under the new title.
        AxHeadGridView* grid = page->headView()->headGridView();
        EXPECT_EQ(priceText(), QStringLiteral("--"));
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(grid->valueAt(i), QStringLiteral("--")) << i;
        EXPECT_EQ(page->headView()->stripColor(), stockui::kGrey);
        EXPECT_EQ(chart->tradePaneView()->record(), nullptr);
        EXPECT_EQ(chart->simpleTrendView()->trendDataPack()->pointNum(), 0);

        // The field answer alone: its price and reference prices, the rest "--".
        market->release(AxQuoteReqType::Field);
        const auto* zs = server->fixture().find(kZs);
        ASSERT_TRUE(pump([&] { return showsPrice(zs->price); }));
        pump(nullptr, 100);
        const AxStockBasicInfo& b = page->staticInfo().basicInfo();
        EXPECT_EQ(page->titleView()->name(), QStringLiteral("泽顺银行"));
        EXPECT_EQ(grid->valueAt(0), b.stringOfPrice(zs->open));
        EXPECT_EQ(grid->valueAt(1), b.stringOfPrice(zs->prevClose));
        EXPECT_EQ(grid->valueAt(2), QStringLiteral("--"));
        EXPECT_EQ(grid->valueAt(4), QStringLiteral("--"));
        EXPECT_EQ(chart->tradePaneView()->record(), nullptr);
        EXPECT_EQ(chart->simpleTrendView()->trendDataPack()->pointNum(), 0);

        if (late) {
            market->release(AxQuoteReqType::Trend);
            ASSERT_TRUE(pump([&] { return grid->valueAt(2) == b.stringOfPrice(zs->high); }));
            EXPECT_NE(chart->tradePaneView()->record(), nullptr);
            EXPECT_GT(chart->simpleTrendView()->trendDataPack()->pointNum(), 0);
        }
        page.reset();
    }
}

namespace {

// The market store as the start-up fills it, from the peer's init answer (it gives
// each kind of security its sessions).
void loadMarketsFromThePeer()
{
    struct Listener : AxNetworkListener {
        bool onNetResponse(AxNetEvent& e) override
        {
            if (const AxByteData* b = e.getMessageBody())
                body = *b;
            return true;
        }
        std::optional<AxByteData> body;
    } listener;
    auto init = std::make_shared<AxQuoteSimpleInitPacket>();
    init->setCharset(1);
    for (std::int16_t m : AxQuoteSimpleInitPacket::kStartupMarkets)
        init->addMarketType(m);
    AxNetEvent ev(init);
    ev.setSenderId(AxQuoteSimpleInitPacket::kStartupSenderId);
    ASSERT_TRUE(AxNetworkController::sendRequest(ev, &listener));
    ASSERT_TRUE(axtest::pumpEvents([&] { return listener.body.has_value(); }, 4000));
    AxNetworkController::removeNetworkListener(&listener);
    AxQuoteSimpleInitPacket answer(AxFromStream{}, *listener.body);
    AxStockInfoDataImpl::sharedManager().readAndInitMemData();
    AxStockInfoDataImpl::sharedManager().resolveMarkets(answer);
}

// Where the drawn price curve of the head's small trend ends, as a fraction of the
// plot right of the 34-point label column: read from the view's picture.
double curveEndInPlot(AxSimpleTrendView* view)
{
    const QImage img = axp::renderToImage(view, 1).convertToFormat(QImage::Format_RGB32);
    const QColor line = AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("tradetrend"), QStringLiteral("fc"));
    // The plot starts right of the price labels (further right for wide prices).
    const double left = view->trendDataPack() ? simpleTrendPlotLeft(*view->trendDataPack()) : 34.0;
    int right = -1;
    for (int y = 4; y < img.height() - 2; ++y)
        for (int x = int(left) + 1; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (std::abs(c.red() - line.red()) + std::abs(c.green() - line.green()) + std::abs(c.blue() - line.blue()) < 60)
                right = std::max(right, x);
        }
    return right < 0 ? -1 : (right - left) / (view->width() - left);
}

} // namespace

TEST_F(PageTest, TheHeadTrendSpansItsOwnPlotBesideTheBidAskPane)
{
    loadMarketsFromThePeer();
    const AxCodeInfo us(QStringLiteral("AAPL"), static_cast<std::int16_t>(0x9101));
    // The peer's day has 240 minutes (its last is 239); a US stock's session spans 390.
    const struct {
        AxCodeInfo code;
        int minute; // of the peer's trading day
        double end; // where the curve ends in the plot
    } cases[] = {
        {kPf, 120, 120.0 / 240}, // the middle
        {us, 120, 120.0 / 390},  // the same minute of a 390-minute day
        {kPf, 239, 1.0},         // the close: the plot's right edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.getCode().toStdString() + " minute " + std::to_string(c.minute));
        if (c.minute > server->history().minute())
            market->step(c.minute - server->history().minute(), 1);
        ASSERT_EQ(server->history().minute(), c.minute);
        open({QVariant::fromValue(c.code)}, 0); // as the lists pass their codes
        AxSimpleTrendView* view = page->headView()->headChartView()->simpleTrendView();
        ASSERT_TRUE(pump([&] { return view->trendDataPack() && view->trendDataPack()->pointNum() > 1; }));
        pump(nullptr, 50);
        EXPECT_FALSE(page->headView()->headChartView()->tradePaneView()->isHidden());
        EXPECT_LE(view->right(), page->headView()->headChartView()->tradePaneView()->left());
        EXPECT_NEAR(curveEndInPlot(view), c.end, 0.02);
        ui.record(QStringLiteral("composite_head_trend_%1_%2").arg(c.code.getCode()).arg(c.minute), page.get());
        page.reset();
    }
}

TEST_F(PageTest, AFailedInformationLoadShowsOurOwnErrorText)
{
    open({element(kPf)}, 0);
    axp::WebView* web = page->webView();
    ASSERT_NE(web, nullptr);
    // Nothing answers at the configured loopback port.
    ASSERT_TRUE(pump([&] { return web->errorView() && !web->errorView()->isHidden(); }, 20000));
    EXPECT_TRUE(ui.find(axp::WebView::kLoadFailedText) != nullptr);
    EXPECT_EQ(web->errorView()->frame(), axp::Rect(0, 0, web->width(), web->height()));
    // The engine drew no error page of its own under ours.
    QString engineText = QStringLiteral("unread");
    qobject_cast<QWebEngineView*>(web->engineView())->page()->toPlainText([&](const QString& t) { engineText = t; });
    ASSERT_TRUE(pump([&] { return engineText != QStringLiteral("unread"); }));
    EXPECT_TRUE(engineText.trimmed().isEmpty()) << engineText.toStdString();
    ui.record(QStringLiteral("composite_page_web_error"), page.get());
}

// The price strip of an index of five digits (深证成指, above 10000): the price, as drawn,
// keeps clear of the change column beside it, as a stock's price does.
TEST_F(PageTest, AFiveDigitIndexPriceKeepsClearOfItsChangeColumn)
{
    for (const AxCodeInfo& code : {AxCodeInfo(QStringLiteral("2A01"), 0x1200), kPf}) {
        SCOPED_TRACE(code.getCode().toStdString());
        open({element(code)}, 0);
        ASSERT_TRUE(waitForPrice(server->fixture().find(code)->price));
        AxHeadInfoView* strip = page->headView()->headInfoView();
        ASSERT_FALSE(strip->riseFallPriceLabel()->text().isEmpty());
        const QImage drawn = axp::renderToImage(strip, 1);
        // The white ink of the price's band and of the change column's band, column by column.
        const axp::Rect price = strip->priceLabel()->frame(), change = strip->riseFallPriceLabel()->frame();
        auto inkColumns = [&](const axp::Rect& band, int from, int to) {
            std::vector<int> xs;
            for (int x = std::max(0, from); x < std::min(drawn.width(), to); ++x)
                for (int y = int(band.top()); y < int(band.bottom()) && y < drawn.height(); ++y)
                    if (qGray(drawn.pixel(x, y)) > 235) {
                        xs.push_back(x);
                        break;
                    }
            return xs;
        };
        const auto priceInk = inkColumns(price, int(price.left()), int(change.left()));
        const auto changeInk = inkColumns(change, int(change.left()), int(change.right()));
        ASSERT_FALSE(priceInk.empty());
        ASSERT_FALSE(changeInk.empty());
        // Clear by more than a third of the price's type size (40), as the eye reads a gap.
        EXPECT_GT(changeInk.front() - priceInk.back(), 40.0 / 3) << "the price runs into its change column";
    }
    ui.record(QStringLiteral("stock_index_five_digit_price"));
}
