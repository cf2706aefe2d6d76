// The stock screens while the peer holds an answer back: what they draw and what their
// controls do belong to the security, the index and the day of now, never to the last
// ones. The self-stock button tapped before the field answer has named the stock does
// nothing and says why (its words stay true); the landscape chart's overlay changed, or
// its history day stepped, draws neither the last index's curve nor the last day's
// minutes while the new answer is out.
#include "Screens.h"

#include "quote/chart/AxChartCanvas.h"
#include "quote/chart/AxKlineDataPackHD.h"
#include "quote/selfstock/AxSelfStockAdapters.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "quote/stock/AxIndividualShareMenuView.h"
#include "quote/stock/AxQuoteSettingView.h"
#include "quote/stock/landscape/AxNewCompositeHorizontalController.h"

using namespace ax;

namespace {

const AxCodeInfo kPf(QStringLiteral("600000"), 0x1101);

axpeer::FunctionFaultSpec held()
{
    axpeer::FunctionFaultSpec s;
    s.mode = axpeer::FunctionFault::Held;
    s.count = 0; // every request of the function until cleared
    return s;
}

class LateAnswers : public screenstest::Screens {
protected:
    void SetUp() override
    {
        Screens::SetUp();
        AxSelfStockStore::resetForTesting();
    }
    void afterShellDown() override
    {
        AxSelfStockService::install(nullptr);
        AxLastBrowseService::install(nullptr);
        AxSelfStockStore::resetForTesting();
        Screens::afterShellDown();
    }
    int asked(std::uint16_t function) const { return int(peer.requestsFor(kAxQuoteSubSystemNo, function).size()); }
    // The answers the peer held back, written now.
    void release(std::uint16_t function)
    {
        peer.clearFunctionFaults();
        peer.releaseHeld(kAxQuoteSubSystemNo, function);
    }
    // The landscape chart of the stock page on 600000, its trend in.
    AxNewCompositeHorizontalController* openLandscape()
    {
        AxNewCompositePage* page = openStock(kPf);
        if (!page || !driver->tap(page->headView()->headChartView()->container()) ||
            !waitFor([&] { return page->horizontalController() != nullptr; }))
            return nullptr;
        AxNewCompositeHorizontalController* screen = page->horizontalController();
        return waitFor([&] { return screen->compositeNetEvent().trendDataPack().pointNum() > 0; }) ? screen : nullptr;
    }
    // The texts the trend chart draws now.
    static QStringList drawnTexts(AxTrendHorizontalView* chart)
    {
        AxRecordingCanvas rec;
        chart->drawInto(rec, chart->width(), chart->height());
        return rec.texts();
    }
    static bool names(const QStringList& texts, const QString& index)
    {
        return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(index); });
    }
    bool tapIn(axp::View* in, const QString& text)
    {
        for (axp::View* v : driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == text && v->isDescendantOfView(in); }))
            if (driver->tap(v))
                return true;
        return false;
    }
};

} // namespace

// The button's words are what a tap does: tapped before the field answer, the list is not
// touched, the button keeps its words and the banner says why; once named, the tap does
// what the button says.
TEST_F(LateAnswers, TheSelfStockButtonTappedBeforeTheStockIsNamedChangesNothingAndSaysWhy)
{
    installSelfStockAdapters();
    launchScreens();
    const struct {
        const char* what;
        bool listed;
        const char* words;
        const char* done;
    } cases[] = {
        {"not a self stock", false, "添加自选", "鹏丰银行 添加成功"},
        {"a self stock", true, "删除自选", "鹏丰银行 删除成功"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AxSelfStockStore::setMyStock(c.listed ? QList<AxCodeInfo>{kPf} : QList<AxCodeInfo>{});
        const int fields = asked(AxQuoteReqType::Field);
        peer.setFunctionFault(kAxQuoteSubSystemNo, AxQuoteReqType::Field, held());
        AxQuoteRows::openCompositePage({kPf}, 0); // as a list row opens it: by its code alone
        AxNewCompositePage* page = nullptr;
        ASSERT_TRUE(waitFor([&] {
            page = presented<AxNewCompositePage>();
            return page && page->titleView()->code().startsWith(kPf.getCode()) && asked(AxQuoteReqType::Field) > fields;
        }));
        ASSERT_TRUE(page->staticInfo().basicInfo().name().isEmpty()) << "the field answer named it already";
        axp::Button* button = page->customBar()->selfStockBtn();
        EXPECT_EQ(button->currentTitle(), QString::fromUtf8(c.words));

        ASSERT_TRUE(driver->tap(button));
        EXPECT_EQ(button->currentTitle(), QString::fromUtf8(c.words)) << "the button turned though nothing was done";
        EXPECT_EQ(AxSelfStockStore::isMyStockContainCode(kPf), c.listed);
        EXPECT_EQ(root().notificationText(), AxSelfStockService::notReadyText());
        driver->record(QStringLiteral("late_selfstock_button_%1").arg(c.listed ? "listed" : "unlisted"));
        ASSERT_TRUE(waitFor([&] { return !root().isNotificationAnimating(); }));

        release(AxQuoteReqType::Field);
        ASSERT_TRUE(waitFor([&] { return page->staticInfo().basicInfo().name() == QStringLiteral("鹏丰银行"); }));
        ASSERT_TRUE(driver->tap(button));
        EXPECT_EQ(root().notificationText(), QString::fromUtf8(c.done));
        EXPECT_EQ(AxSelfStockStore::isMyStockContainCode(kPf), !c.listed);
        EXPECT_EQ(button->currentTitle(), QString::fromUtf8(c.listed ? "添加自选" : "删除自选"));
        ASSERT_TRUE(waitFor([&] { return !root().isNotificationAnimating(); }));
    }
}

// The landscape chart's overlay changed and its history day stepped, the new answer held
// back: what the chart draws meanwhile is not the last index's curve, nor the last day's
// minutes under the new day's title; the answer brings the new one.
TEST_F(LateAnswers, TheLandscapeChartDrawsNoneOfTheLastIndexOrDayWhileTheNewAnswerIsOut)
{
    market->step(20, 1);
    launchScreens();
    AxNewCompositeHorizontalController* screen = openLandscape();
    ASSERT_NE(screen, nullptr);
    AxTrendDataPackHD& trend = screen->compositeNetEvent().trendDataPack();
    auto chooseIndex = [&](int row) {
        return driver->tap(screen->overlayBtn()) && screen->settingView() && screen->settingView()->type() == 0 &&
               (screen->settingView()->trendSettingPage()->chooseRow(row), true);
    };
    // The history popup's day: its title, and the minutes its chart draws.
    auto popupDay = [&]() -> const AxTrendDataPackHD* {
        const auto& day = screen->settingView()->hisTrendView()->trendView()->trendDataPack();
        return day && day->pointNum() > 0 ? day.get() : nullptr;
    };
    auto popupTitle = [&] { return screen->settingView()->hisTrendView()->dateStr(); };
    // A day's minutes by what they hold, not where they lie: a new day's store may be made
    // where the last one's was freed.
    auto minutesOf = [](const AxTrendDataPackHD* day) {
        QList<std::int64_t> out;
        if (day) {
            out << day->prePrice();
            for (std::int64_t i = 0; i < day->pointNum(); ++i)
                out << day->point(i).M_lNewPrice << day->point(i).M_lVolume;
        }
        return out;
    };
    QList<std::int64_t> firstDay;
    QString firstTitle;

    const struct {
        const char* what;
        std::uint16_t function; // the new answer, held back
        std::function<bool()> showFirst, askNext;
        std::function<::testing::AssertionResult()> whileOut, afterwards;
    } cases[] = {
        {"the overlay index changed", AxQuoteReqType::Lead,
         [&] {
             return chooseIndex(0) && waitFor([&] { return trend.overlayNum() > 0 && names(drawnTexts(screen->trendView()), QStringLiteral("上证指数")); });
         },
         [&] { return chooseIndex(1); },
         [&]() -> ::testing::AssertionResult {
             const QStringList drawn = drawnTexts(screen->trendView());
             if (trend.overlayNum() > 0 || names(drawn, QStringLiteral("上证指数")))
                 return ::testing::AssertionFailure() << "the last index's curve is drawn: " << drawn.join('|').toStdString();
             return ::testing::AssertionSuccess();
         },
         [&]() -> ::testing::AssertionResult {
             const QStringList drawn = drawnTexts(screen->trendView());
             if (trend.overlayNum() > 0 && names(drawn, QStringLiteral("深证成指")) && !names(drawn, QStringLiteral("上证指数")))
                 return ::testing::AssertionSuccess();
             return ::testing::AssertionFailure() << "not the new index's curve: " << drawn.join('|').toStdString();
         }},
        {"the history day stepped back", AxQuoteReqType::HisTrend,
         [&] {
             if (!tapIn(screen, QStringLiteral("日K")))
                 return false;
             AxKlineDataPackHD& k = screen->compositeNetEvent().klineDataPack();
             if (!waitFor([&] { return k.period() == kPeriodDay && k.pointNum() > 5 && !k.isRequesting(); }))
                 return false;
             k.setFocuseIndex(k.pointNum() - 5);
             screen->changeTabbar(0);
             if (!driver->tap(screen->historyBtn()) || !screen->settingView() || screen->settingView()->type() != 2 ||
                 !tapIn(screen->settingView(), QStringLiteral("确定")) || !waitFor([&] { return popupDay() != nullptr; }))
                 return false;
             firstDay = minutesOf(popupDay());
             firstTitle = popupTitle();
             return true;
         },
         [&] { return driver->tap(screen->settingView()->hisTrendView()->prevButton()); },
         [&]() -> ::testing::AssertionResult {
             if (popupTitle() == firstTitle)
                 return ::testing::AssertionFailure() << "the title did not move";
             if (popupDay())
                 return ::testing::AssertionFailure() << "minutes drawn under " << popupTitle().toStdString()
                                                      << (minutesOf(popupDay()) == firstDay ? ": the last day's" : "");
             return ::testing::AssertionSuccess();
         },
         [&]() -> ::testing::AssertionResult {
             if (popupDay() && minutesOf(popupDay()) != firstDay && popupTitle() != firstTitle)
                 return ::testing::AssertionSuccess();
             return ::testing::AssertionFailure() << "the day before is not drawn under " << popupTitle().toStdString();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.showFirst());
        const int before = asked(c.function);
        peer.setFunctionFault(kAxQuoteSubSystemNo, c.function, held());
        ASSERT_TRUE(c.askNext());
        ASSERT_TRUE(waitFor([&] { return asked(c.function) > before; }));
        driver->settle();
        EXPECT_TRUE(c.whileOut());
        driver->record(QStringLiteral("late_landscape_%1").arg(c.function, 4, 16, QLatin1Char('0')));
        release(c.function);
        EXPECT_TRUE(waitFor([&] { return bool(c.afterwards()); })) << c.afterwards().message();
    }
}
