// The new-stock roads as a customer walks them in the launched client against the
// in-process peer (the counter over TLS, the calendar and snapshot services over HTTPS
// with the test CA): trade tab → "买入" (login) → the stock trade home's "更多" tab →
// "新股申购", "新股日历", "中签缴款" or the new-stock menu "新股业务".
#include "trade_home/TradeHomeShell.h"
#include "platform/Http.h"
#include "platform/RunLoop.h"
#include "trade/session/AxMoneyLifecycle.h"

#include "MainFrame/framework/AxPageBase.h"
#include "config/AxConfigration.h"
#include "peer/trade/Counters.h"
#include "peer/trade/NewStockDesk.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextField.h"
#include "trade/home/AxTradeHomePage.h"
#include "trade/home/AxTradeStockHomePage.h"
#include "trade/login/AxTradeLoginPage.h"
#include "trade/newstock/AxNewStockCalendarPages.h"
#include "trade/newstock/AxNewStockPurchaseList.h"
#include "trade/newstock/AxNewStockRationPage.h"
#include "trade/session/AxMoneyRequest.h"
#include "trade/newstock/AxNewStockInfoView.h"
#include "trade/newstock/AxOneKeyPurchasePage.h"
#include "trade/newstock/AxSubscribeDetailPage.h"
#include "trade/newstock/AxWinnerNumQueryPage.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

using namespace tradehometest;

AX_REGISTER_FACTORY(EntrustProbe, "create:", &EntrustProbe::create);

namespace {

bool tapControl(axtest::UiDriver& ui, const QString& text)
{
    axp::View* v = ui.find(text);
    while (v && !dynamic_cast<axp::Control*>(v) && !dynamic_cast<axp::TableViewCell*>(v))
        v = v->superview();
    return v && ui.tap(v);
}

QJsonObject row(const char* name, const char* code, const char* price, const char* market, const char* date)
{
    return QJsonObject{{QStringLiteral("prod_name"), QString::fromUtf8(name)}, {QStringLiteral("prod_code"), QString::fromLatin1(code)},
                       {QStringLiteral("stock_code"), QString::fromLatin1(code)}, {QStringLiteral("issue_price"), QString::fromLatin1(price)},
                       {QStringLiteral("secu_market"), QString::fromLatin1(market)},
                       {QStringLiteral("prospectus_date"), QString::fromLatin1(date)}};
}

class NewStockRoad : public TradeHomeShell {
protected:
    void SetUp() override
    {
        TradeHomeShell::SetUp();
        // No outcome of an earlier test holds a business of this one.
        ax::AxMoneyLifecycle::resetForTesting();
        counters = std::make_unique<axpeer::Counters>(peer, *counter);
        counters->loadDefaultFixture();
        desk = std::make_unique<axpeer::NewStockDesk>(peer, *counters, *counter);
        desk->loadDefaultFixture();
        const auto& certs = axpeer::TestCerts::shared();
        ASSERT_TRUE(desk->startHttps(certs.serverCertFile, certs.serverKeyFile));
    }
    // The launch loads the configuration afresh, so the services' settings follow it.
    void pointAtDesk()
    {
        rt("network_ssl_ca_file", axpeer::TestCerts::shared().caFile);
        rt("new_stock_calendar_quote_url",
           desk->tokenServiceUrl() + QStringLiteral(",") + (calendarBase.isEmpty() ? desk->baseUrl() : calendarBase));
        rt("new_stock_calendar_aes_key", QStringLiteral("0123456789abcdef"));
        rt("new_stock_snapshot_url", desk->baseUrl());
        rt("access_Token", token);
        for (const auto& [key, value] : pageSettings)
            rt(key, value);
    }
    // Settings of the edition under test, written after the launch (which loads them afresh).
    QList<std::pair<const char*, QString>> pageSettings;
    // The desk and the counters hold the shell's counter: they go before it.
    void TearDown() override
    {
        desk.reset();
        counters.reset();
        TradeHomeShell::TearDown();
    }

    // From the trade tab through the login to the stock trade home's "更多" tab, then the entry.
    template <class P>
    P* openEntry(const char* caption)
    {
        launch();
        pointAtDesk();
        axtest::UiDriver& ui = *driver;
        if (!ui.tap(ui.findByTag(515)) || !tapControl(ui, QStringLiteral("买入")))
            return nullptr;
        settledPump([&] { return presented<ax::AxTradeLoginPage>() != nullptr; });
        auto* account = dynamic_cast<axp::TextField*>(ui.find(QStringLiteral("请输入账号")));
        auto* password = dynamic_cast<axp::TextField*>(ui.find(QStringLiteral("请输入账号密码")));
        if (!account || !password)
            return nullptr;
        ui.typeText(account, QStringLiteral("1001"));
        ui.typeText(password, QStringLiteral("111111"));
        ui.pressReturn(password);
        ui.tap(QStringLiteral("登录"));
        settledPump([&] { return presented<ax::AxTradeStockHomePage>() != nullptr; });
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        ui.settle();
        if (!ui.tap(QStringLiteral("更多")))
            return nullptr;
        ui.settle();
        if (!tapControl(ui, QString::fromUtf8(caption)))
            return nullptr;
        settledPump([&] { return presented<P>() != nullptr; });
        return presented<P>();
    }
    // Serves the loop until `done` holds: while an exchange with the calendar and snapshot
    // services is out the wait goes on, as the client waits for it (up to its own time-out).
    bool settledPump(const std::function<bool()>& done)
    {
        return axtest::pumpWhileAnswersOut([&] { driver->settle(); return done(); }, [] { return axp::Http::pendingCount(); }, 4000,
                                           ax::AxNewStockCalendar::kTimeoutMs);
    }
    bool shows(const QString& text) const { return driver->find(text) != nullptr; }
    bool back()
    {
        // The newest bar's back button: the one a finger reaches.
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QLatin1String("top_icon_back"); });
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (driver->tap(*it))
                return true;
        return false;
    }
    static QStringList titles(const QList<ax::AxFuncObject::Ptr>& functions)
    {
        QStringList out;
        for (const ax::AxFuncObject::Ptr& f : functions)
            out << f->title;
        return out;
    }
    QString alertText() const
    {
        const auto alerts = driver->alerts();
        return alerts.isEmpty() ? QString() : alerts.last()->message();
    }
    int requests(int function) const { return int(peer.requestsFor(103, function).size()); }
    bool alertSays(const QString& text) const
    {
        for (axp::AlertView* a : driver->alerts())
            if (a->message() == text)
                return true;
        return false;
    }

    std::unique_ptr<axpeer::Counters> counters;
    std::unique_ptr<axpeer::NewStockDesk> desk;
    QString token = QStringLiteral("peer-access-token");
    QString calendarBase; // the calendar's base address when it is not the desk's own
};

} // namespace

TEST_F(NewStockRoad, ASubscriptionFromTodaysListIsOrderedAtTheIssuePriceInWholeLots)
{
    auto* page = openEntry<ax::AxNewStockRationPage>("新股申购");
    ASSERT_TRUE(page) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    axtest::UiDriver& ui = *driver;
    ASSERT_TRUE(settledPump([&] { return page->positionView()->model().count() == 2; }));
    EXPECT_EQ(page->title(), QStringLiteral("新股申购")) << "the menu's caption";
    EXPECT_TRUE(shows(QStringLiteral("甲新股")));
    driver->record(QStringLiteral("newstock_ration_list"));

    // The row fills code, account, issue price, buyable amount and quota.
    ASSERT_TRUE(tapControl(ui, QStringLiteral("甲新股")));
    ASSERT_TRUE(settledPump([&] { return page->availableVolume() > 0 && page->rationLabel()->text() != QLatin1String("--"); }));
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("732001 甲新股"));
    EXPECT_EQ(page->priceField()->text(), QStringLiteral("12.35"));
    EXPECT_EQ(page->accountField()->text(), QStringLiteral("沪A-A0002"));
    EXPECT_EQ(page->rationLabel()->text(), QStringLiteral("8000"));
    EXPECT_EQ(page->hand(), 1000);

    // Not a whole number of lots: refused before anything is sent.
    const int ordersBefore = requests(302);
    ASSERT_TRUE(ui.typeText(page->volumeField(), QStringLiteral("1500")));
    ASSERT_TRUE(ui.tap(page->confirmButton()));
    EXPECT_EQ(alertText(), QStringLiteral("申购数量须为1000股的整数倍"));
    ASSERT_TRUE(ui.pressAlertButton(0));
    EXPECT_EQ(requests(302), ordersBefore);

    // Digits only: a pasted "1abc" never reaches the field.
    page->volumeField()->setText(QString());
    ui.typeText(page->volumeField(), QStringLiteral("1abc"));
    EXPECT_EQ(page->volumeField()->text(), QStringLiteral("1"));
    page->volumeField()->setText(QString());

    ASSERT_TRUE(ui.typeText(page->volumeField(), QStringLiteral("1000")));
    ASSERT_TRUE(ui.tap(page->confirmButton()));
    ASSERT_TRUE(alertText().contains(QStringLiteral("操作类别:申购\n股票代码:732001\n股票名称:甲新股\n委托价格:12.35\n委托数量:1000")))
        << alertText().toStdString();
    driver->record(QStringLiteral("newstock_ration_confirm"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(settledPump([&] { return alertText().startsWith(QStringLiteral("委托请求已提交，委托编号：")); }))
        << alertText().toStdString();
    const axpeer::Request order = peer.requestsFor(103, 302).back();
    EXPECT_EQ(order.value(QStringLiteral("stock_code")), QStringLiteral("732001"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_price")), QStringLiteral("12.35"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_amount")), QStringLiteral("1000"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_bs")), QStringLiteral("1"));
    EXPECT_EQ(order.value(QStringLiteral("stock_account")), QStringLiteral("A0002"));
    EXPECT_EQ(requests(302), ordersBefore + 1) << "one order per confirmation";
    driver->record(QStringLiteral("newstock_ration_placed"));

    // Closing the notice asks the day's list again.
    const int lists = requests(107);
    ASSERT_TRUE(ui.pressAlertButton(0));
    EXPECT_TRUE(settledPump([&] { return requests(107) > lists; }));
}

TEST_F(NewStockRoad, AnOrderWithoutAnswerIsReportedUnknownNotSubmitted)
{
    auto* page = openEntry<ax::AxNewStockRationPage>("新股申购");
    ASSERT_TRUE(page);
    axtest::UiDriver& ui = *driver;
    ASSERT_TRUE(settledPump([&] { return page->positionView()->model().count() == 2; }));
    ASSERT_TRUE(tapControl(ui, QStringLiteral("丙新股")));
    ASSERT_TRUE(settledPump([&] { return page->availableVolume() > 0; }));
    EXPECT_EQ(page->hand(), 500);
    ASSERT_TRUE(ui.typeText(page->volumeField(), QStringLiteral("500")));
    ASSERT_TRUE(ui.tap(page->confirmButton()));
    peer.injectFault(axpeer::Fault::Silence);
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ui.tap(page->confirmButton());
    // No second order while the first is out: the tap hears so.
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts()[0]->message(), ax::AxMoneyLifecycle::kInFlightText);
    ui.alerts()[0]->pressButtonAtIndex(0);
    ui.settle();
    ui.advance(61000);
    // The request lifecycle's words for an order whose outcome is unknown.
    const QString unknown = ax::AxMoneyFunctions::unknownText(*ax::AxMoneyFunctions::find(103, 302));
    // The unknown words, or what the day's orders showed in their place.
    ASSERT_TRUE(settledPump([&] {
        // One list: the driver hands its alerts by value.
        const QList<axp::AlertView*> alerts = driver->alerts();
        return alertSays(unknown) || std::any_of(alerts.cbegin(), alerts.cend(), [](axp::AlertView* a) {
                   return a->message().startsWith(QStringLiteral("已查到该委托"));
               });
    })) << alertText().toStdString();
    for (axp::AlertView* a : driver->alerts())
        EXPECT_FALSE(a->message() == QStringLiteral("委托请求已提交")) << "an unknown outcome reported as submitted";
}

TEST_F(NewStockRoad, TheCalendarShowsTodaysMergedListTheGroupsAndTheSnapshots)
{
    auto* home = openEntry<ax::AxNewStockSubscribePage>("新股日历");
    ASSERT_TRUE(home) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    axtest::UiDriver& ui = *driver;
    EXPECT_TRUE(shows(QStringLiteral("申购中")) && shows(QStringLiteral("未发行")) && shows(QStringLiteral("未上市")));
    // The header: the counter's money and the quotas of both exchanges.
    ASSERT_TRUE(settledPump([&] {
        return home->shenAShareLabel()->text() == QLatin1String("4500") && home->availableMoneyLabel()->text() != QLatin1String("--");
    }));
    EXPECT_EQ(home->huAShareLabel()->text(), QStringLiteral("8000"));
    // Money at its two decimals, as the counter's capital says it (not "67650.000").
    const std::optional<axpeer::TradeCounter::Capital> capital = counter->capitalOf(QStringLiteral("1001"), QStringLiteral("0"));
    ASSERT_TRUE(capital);
    EXPECT_EQ(home->availableMoneyLabel()->text(), axp::fixedText(axp::leadingDouble(capital->enable), 2));
    // Today: 732001 comes in both of the day's lists and is shown once.
    ax::AxTodaySubscribePage* today = home->todaySubscribe();
    ASSERT_TRUE(today);
    ASSERT_TRUE(settledPump([&] { return today->dataArray().size() == 3; }));
    QStringList codes;
    for (const ax::AxSubscribeModel& m : today->dataArray())
        codes << m.prodCode;
    EXPECT_EQ(codes, (QStringList{QStringLiteral("732001"), QStringLiteral("002999"), QStringLiteral("787002")}));
    EXPECT_TRUE(today->confirmButton()->isEnabled());
    driver->record(QStringLiteral("newstock_calendar_today"));

    // Not issued: grouped by date, the group of the 21st first with both of its rows.
    ASSERT_TRUE(tapControl(ui, QStringLiteral("未发行")));
    ASSERT_TRUE(settledPump([&] { return home->notIssue() && home->notIssue()->timeArray().size() == 2; }));
    EXPECT_EQ(home->notIssue()->timeArray()[0].timeStr, QStringLiteral("12月21日"));
    EXPECT_EQ(home->notIssue()->timeArray()[0].indexes, (QList<int>{0, 2}));
    driver->record(QStringLiteral("newstock_calendar_not_issued"));

    // Issued, not listed: each row's snapshot by product key (an untraded one shows its close).
    ASSERT_TRUE(tapControl(ui, QStringLiteral("未上市")));
    ASSERT_TRUE(settledPump([&] { return home->hasMarket() && home->hasMarket()->stockArray().size() == 2; }));
    EXPECT_EQ(home->hasMarket()->stockCodeStr(), QStringLiteral("603010.XSHG,301020.XSHE"));
    ui.settle();
    EXPECT_TRUE(shows(QStringLiteral("16.80")));
    EXPECT_TRUE(shows(QStringLiteral("-3.24%")));
    driver->record(QStringLiteral("newstock_calendar_has_market"));
    EXPECT_TRUE(desk->httpRequests().first().contains(QStringLiteral("access_token=peer-access-token")));

    // A row opens its detail page; a listed-soon stock is no subscription: no maximum is
    // asked for it, so the counter has nothing to refuse ("证券代码不存在").
    const int maxima = requests(301);
    ASSERT_TRUE(tapControl(ui, QStringLiteral("壬智能")));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxSubscribeDetailPage>() != nullptr; }));
    EXPECT_TRUE(shows(QStringLiteral("公司简介")));
    EXPECT_EQ(presented<ax::AxSubscribeDetailPage>()->bottomView(), nullptr) << "no subscription of a listed-soon stock";
    ui.advance(1000);
    ui.settle();
    EXPECT_EQ(requests(301), maxima);
    for (axp::AlertView* a : ui.alerts())
        EXPECT_FALSE(a->message().contains(QStringLiteral("证券代码不存在"))) << a->message().toStdString();
}

// The calendar over https only: an expired token is renewed once from the token service
// and the list asked again; a service that keeps refusing, or an address that is not
// https, shows an error (never an empty day, never a restart to do).
struct TokenCase {
    const char* name;
    axpeer::NewStockDesk::Mode mode;
    bool plainHttp;
    const char* state; // nullptr: the day's rows show
};

class NewStockToken : public NewStockRoad, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(NewStockToken, AnExpiredTokenIsRenewedOnceAndAFailureIsShownNotAnEmptyDay)
{
    const TokenCase& c = GetParam();
    token = QStringLiteral("expired-token");
    desk->setMode(c.mode);
    if (c.plainHttp)
        calendarBase = QString(desk->baseUrl()).replace(QStringLiteral("https://"), QStringLiteral("http://"));
    auto* home = openEntry<ax::AxNewStockSubscribePage>("新股日历");
    ASSERT_TRUE(home);
    ax::AxTodaySubscribePage* today = home->todaySubscribe();
    ASSERT_TRUE(today);
    if (!c.state) {
        ASSERT_TRUE(settledPump([&] { return today->dataArray().size() == 3; })) << today->stateLabel()->text().toStdString();
        EXPECT_EQ(ax::AxConfigration::readConfigWithKey(QStringLiteral("access_Token")).toString(),
                  QStringLiteral("peer-access-token"))
            << "the renewed token is kept";
    } else {
        ASSERT_TRUE(settledPump([&] { return !today->stateLabel()->isHidden(); }));
        EXPECT_EQ(today->stateLabel()->text(), QString::fromUtf8(c.state));
        EXPECT_FALSE(today->confirmButton()->isEnabled());
    }
    const QStringList asked = desk->httpRequests();
    const auto count = [&](const char* part) {
        return int(std::count_if(asked.cbegin(), asked.cend(), [&](const QString& t) { return t.contains(QLatin1String(part)); }));
    };
    if (c.plainHttp) {
        EXPECT_EQ(count("new_share"), 0) << "the token went over plain http";
        EXPECT_EQ(count("/token"), 0);
    } else {
        // Each of the page's two fetches renews once at most, then asks once more.
        EXPECT_GE(count("/token"), 1);
        EXPECT_LE(count("/token"), 2);
        EXPECT_LE(count("new_share"), 4);
    }
    driver->record(QStringLiteral("newstock_calendar_token_%1").arg(QString::fromLatin1(c.name)));
}

INSTANTIATE_TEST_SUITE_P(Calendar, NewStockToken,
                         ::testing::Values(TokenCase{"renewed", axpeer::NewStockDesk::Mode::Normal, false, nullptr},
                                           TokenCase{"refused", axpeer::NewStockDesk::Mode::Forbidden, false,
                                                     "授权已失效，新股日历暂时无法获取"},
                                           TokenCase{"plainHttp", axpeer::NewStockDesk::Mode::Normal, true,
                                                     "新股日历服务地址无效"}),
                         [](const ::testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

// The issued-not-listed list says so when its prices could not be read.
TEST_F(NewStockRoad, AFailedPriceSnapshotIsShown)
{
    desk->setMode(axpeer::NewStockDesk::Mode::SnapshotError);
    auto* home = openEntry<ax::AxNewStockSubscribePage>("新股日历");
    ASSERT_TRUE(home);
    ASSERT_TRUE(tapControl(*driver, QStringLiteral("未上市")));
    ASSERT_TRUE(settledPump([&] { return home->hasMarket() && home->hasMarket()->dataArray().size() == 2; }));
    ax::AxHasMarketPage* listed = home->hasMarket();
    ASSERT_TRUE(settledPump([&] { return !listed->snapshotNote()->isHidden(); }));
    EXPECT_EQ(listed->snapshotNote()->text(), QStringLiteral("最新价格获取失败"));
    EXPECT_TRUE(listed->stockArray().isEmpty());
    driver->record(QStringLiteral("newstock_calendar_snapshot_failed"));
}

TEST_F(NewStockRoad, TheBatchAsksEachMaximumInTurnAndSendsOneBatchOrder)
{
    // Today's subscriptions of the batch: one of each exchange; the Shenzhen one allows 500
    // an account.
    QJsonObject shenzhen = row("丙新股", "002999", "8.00", "90", "2026-12-17");
    shenzhen[QStringLiteral("allot_max")] = QStringLiteral("500");
    desk->setCalendarRows(QStringLiteral("purchase_today"), QStringLiteral("10104010"),
                          {row("甲新股", "732001", "10.00", "83", "2026-12-17"), shenzhen});
    desk->setCalendarRows(QStringLiteral("purchase_today"), QStringLiteral("10104013"), {});
    desk->addIssue(QStringLiteral("732001"), QStringLiteral("甲新股"), QStringLiteral("1"), QStringLiteral("10.00"),
                   QStringLiteral("1000"), QStringLiteral("10000"));
    auto* home = openEntry<ax::AxNewStockSubscribePage>("新股日历");
    ASSERT_TRUE(home);
    axtest::UiDriver& ui = *driver;
    ASSERT_TRUE(settledPump([&] { return home->todaySubscribe() && home->todaySubscribe()->dataArray().size() == 2; }));
    ASSERT_TRUE(ui.tap(home->todaySubscribe()->confirmButton()));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxOneKeyPurchasePage>() != nullptr; }));
    auto* batch = presented<ax::AxOneKeyPurchasePage>();
    const int before = requests(301);
    ui.settle();
    EXPECT_EQ(requests(301), before) << "the maxima are asked half a second after display";
    ui.advance(500);
    ASSERT_TRUE(settledPump([&] { return requests(301) == before + 2 && batch->senderId() == 303; }))
        << requests(301) - before << " asked, sender " << batch->senderId() << ", rows " << batch->dataArray().size() << ", " << alertText().toStdString();
    const auto asked = peer.requestsFor(103, 301);
    EXPECT_EQ(asked[before].value(QStringLiteral("stock_code")), QStringLiteral("732001"));
    EXPECT_EQ(asked[before + 1].value(QStringLiteral("stock_code")), QStringLiteral("002999"));
    EXPECT_NE(batch->volumeOf(QStringLiteral("732001")), QStringLiteral("0"));
    // The counter would buy more of the Shenzhen issue than it allows an account: the
    // proposal stops at its limit.
    EXPECT_EQ(batch->volumeOf(QStringLiteral("002999")), QStringLiteral("500"));

    // Nothing ticked first; then both rows with their amounts.
    ASSERT_TRUE(ui.tap(batch->confirmButton()));
    EXPECT_EQ(alertText(), QStringLiteral("请选择申购代码！"));
    ui.pressAlertButton(0);
    batch->setTicked(QStringLiteral("732001"), true);
    batch->setTicked(QStringLiteral("002999"), true);
    batch->setVolume(QStringLiteral("732001"), QStringLiteral("1000"));
    batch->setVolume(QStringLiteral("002999"), QStringLiteral("500"));
    batch->tableView()->reloadData();
    ASSERT_TRUE(ui.tap(batch->confirmButton()));
    ASSERT_TRUE(batch->alertView());
    ui.settle();
    driver->record(QStringLiteral("newstock_batch_confirm"));
    // The peer refuses the Shenzhen entry inside a successful answer.
    counters->rows(103, 107).removeIf([](const axpeer::QueryRow& r) { return r.at(QStringLiteral("stock_code")) == QLatin1String("002999"); });
    ASSERT_TRUE(ui.tap(batch->alertView()->okButton()));
    ASSERT_TRUE(settledPump([&] { return !ui.alerts().isEmpty(); }));
    const auto batches = peer.requestsFor(103, 1731);
    ASSERT_EQ(batches.size(), 1) << alertText().toStdString();
    EXPECT_EQ(batches[0].value(QStringLiteral("batch_entrust_info")),
              QStringLiteral("1,A0002,732001,1,10.00,1000,0;2,0100001,002999,1,8.00,500,0"));
    EXPECT_TRUE(alertText().startsWith(QStringLiteral("732001委托请求已提交，委托编号："))) << alertText().toStdString();
    EXPECT_TRUE(alertText().contains(QStringLiteral("。\n002999委托失败，非今日申购新股。\n"))) << alertText().toStdString();
    driver->record(QStringLiteral("newstock_batch_result"));
}

// The batch page lists its rows in the new-stock list view, switched to its one-key rows:
// each row's box goes to the page, every row ticked ticks the select-all box (offered with
// counter_type 3), and the select-all box ticks or clears every row.
TEST_F(NewStockRoad, TheBatchListsItsRowsInTheListViewWhoseSelectAllBoxFollowsTheRows)
{
    desk->setCalendarRows(QStringLiteral("purchase_today"), QStringLiteral("10104010"),
                          {row("甲新股", "732001", "10.00", "83", "2026-12-17"), row("丙新股", "002999", "8.00", "90", "2026-12-17")});
    desk->setCalendarRows(QStringLiteral("purchase_today"), QStringLiteral("10104013"), {});
    auto* home = openEntry<ax::AxNewStockSubscribePage>("新股日历");
    ASSERT_TRUE(home);
    axtest::UiDriver& ui = *driver;
    ASSERT_TRUE(settledPump([&] { return home->todaySubscribe() && home->todaySubscribe()->dataArray().size() == 2; }));
    rt("counter_type", QStringLiteral("3")); // after the launch, which loads the settings afresh
    ASSERT_TRUE(ui.tap(home->todaySubscribe()->confirmButton()));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxOneKeyPurchasePage>() != nullptr; }));
    auto* batch = presented<ax::AxOneKeyPurchasePage>();
    ax::AxNewStockInfoView* list = batch->infoView();
    ASSERT_TRUE(list);
    ui.settle();
    EXPECT_EQ(list->cellType(), 3);
    EXPECT_EQ(list->headerLabels().value(2)->text(), QStringLiteral("申购数量"));
    ASSERT_FALSE(list->allBox()->isHidden());
    // The rows' boxes, as the customer sees them from the top.
    auto rowBox = [&](int i) -> axp::View* {
        ui.settle();
        QList<axp::View*> boxes = ui.views([&](axp::View* v) {
            if (!dynamic_cast<ax::AxCheckBoxWidgets*>(v) || v == list->allBox() || v->isHidden())
                return false;
            for (axp::View* p = v; p; p = p->superview())
                if (p == list->tableView())
                    return true;
            return false;
        });
        std::sort(boxes.begin(), boxes.end(), [](axp::View* a, axp::View* b) {
            return a->convertRectToView(a->bounds(), nullptr).y() < b->convertRectToView(b->bounds(), nullptr).y();
        });
        return boxes.size() == 2 ? boxes[i] : nullptr;
    };
    ASSERT_TRUE(rowBox(0));
    ASSERT_TRUE(ui.tap(rowBox(0)));
    EXPECT_TRUE(batch->isTicked(QStringLiteral("732001")));
    EXPECT_FALSE(list->allBox()->isChecked());
    ASSERT_TRUE(ui.tap(rowBox(1)));
    EXPECT_TRUE(batch->isTicked(QStringLiteral("002999")));
    EXPECT_TRUE(list->allBox()->isChecked());
    ui.record(QStringLiteral("h62-batch-list-view"));
    // The select-all box clears every row, and ticks every row again.
    ASSERT_TRUE(ui.tap(list->allBox()));
    EXPECT_FALSE(batch->isTicked(QStringLiteral("732001")) || batch->isTicked(QStringLiteral("002999")));
    ASSERT_TRUE(ui.tap(list->allBox()));
    EXPECT_TRUE(batch->isTicked(QStringLiteral("732001")) && batch->isTicked(QStringLiteral("002999")));
    // A ticked row whose box is cleared clears the select-all box.
    ASSERT_TRUE(ui.tap(rowBox(0)));
    EXPECT_FALSE(list->allBox()->isChecked());
}

// What the allotments still miss is the counter's: the account's available money (6400.00)
// pays them in their order, so 5000.00 of 乙新股 are covered and 7400.00 of 丙新股 are not; a
// give-up lowers both the money due and what is missing, on the list and on the give-up page.
TEST_F(NewStockRoad, TheAllotmentsShowTheirTotalsAndAGiveUpIsSentAndAnswered)
{
    const std::optional<axpeer::TradeCounter::Capital> capital = counter->capitalOf(QStringLiteral("1001"), QStringLiteral("0"));
    ASSERT_TRUE(capital);
    counter->setCapital(QStringLiteral("1001"), QStringLiteral("0"), capital->current, QStringLiteral("6400.00"),
                        QStringLiteral("6400.00"), capital->marketValue);
    auto* list = openEntry<ax::AxWinnerNumQueryPage>("中签缴款");
    ASSERT_TRUE(list) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    axtest::UiDriver& ui = *driver;
    ASSERT_TRUE(settledPump([&] { return list->dataArray().size() == 2; }));
    EXPECT_EQ(list->winnerNumPayValue()->text(), QStringLiteral("13800.00"));
    EXPECT_EQ(list->winnerNumSuppleValue()->text(), QStringLiteral("7400.00"));
    EXPECT_EQ(list->openEntry(), 0) << "the first entry's buttons open by themselves";
    driver->record(QStringLiteral("newstock_allotments"));
    ASSERT_TRUE(ui.tap(QStringLiteral("放弃")));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxPayCommitPage>() != nullptr; }));
    auto* giveUp = presented<ax::AxPayCommitPage>();
    // The allotment stands in the field as the amount "确定" takes.
    EXPECT_EQ(giveUp->volumeField()->text(), QStringLiteral("500"));
    const int giveUps = requests(356);
    ASSERT_TRUE(ui.tap(giveUp->commitButton()));
    ASSERT_TRUE(settledPump([&] { return alertText().contains(QStringLiteral("放弃数量:500")); })) << alertText().toStdString();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("取消")));
    // More than the allotment: refused before anything is confirmed or sent (a give-up
    // cannot be undone); the stepper stops at the allotment.
    giveUp->volumeField()->setText(QString());
    ASSERT_TRUE(ui.typeText(giveUp->volumeField(), QStringLiteral("900")));
    ASSERT_TRUE(ui.tap(giveUp->commitButton()));
    ASSERT_TRUE(settledPump([&] { return alertText() == QStringLiteral("放弃数量不能超过中签数量500"); })) << alertText().toStdString();
    ui.pressAlertButton(0);
    EXPECT_EQ(requests(356), giveUps);
    giveUp->volumeField()->setText(QStringLiteral("400"));
    giveUp->changeVolumeBtnClick(true);
    EXPECT_EQ(giveUp->volumeField()->text(), QStringLiteral("500")) << "the stepper passed the allotment";
    giveUp->volumeField()->setText(QString());
    ASSERT_TRUE(ui.typeText(giveUp->volumeField(), QStringLiteral("200")));
    ASSERT_TRUE(ui.tap(giveUp->commitButton()));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确认")));
    ASSERT_TRUE(settledPump([&] { return alertText().startsWith(QStringLiteral("委托成功")); })) << alertText().toStdString();
    EXPECT_EQ(alertText(), QStringLiteral("委托成功，发生金额：2000.00，主动放弃数量：200.00，中签数量：300.00，中签金额：3000.00"));
    const axpeer::Request sent = peer.requestsFor(103, 356).back();
    EXPECT_EQ(sent.value(QStringLiteral("stock_code")), QStringLiteral("732002"));
    EXPECT_EQ(sent.value(QStringLiteral("ipo_accancel_amount")), QStringLiteral("200"));
    EXPECT_EQ(sent.value(QStringLiteral("init_date")), QStringLiteral("20260105"));
    // The page shows what is left to pay.
    EXPECT_EQ(giveUp->valueLabels()[3]->text(), QStringLiteral("3000.00"));
    driver->record(QStringLiteral("newstock_give_up"));
    // The rest given up: nothing is left to pay for it.
    ui.pressAlertButton(0);
    ASSERT_TRUE(ui.tap(giveUp->commitButton()));
    ASSERT_TRUE(settledPump([&] { return alertText().contains(QStringLiteral("放弃数量:300")); })) << alertText().toStdString();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确认")));
    ASSERT_TRUE(settledPump([&] { return alertText().startsWith(QStringLiteral("委托成功")); })) << alertText().toStdString();
    EXPECT_EQ(giveUp->valueLabels()[3]->text(), QStringLiteral("0.00"));
    ui.pressAlertButton(0);
    // Back on the list: 8800.00 due, 2400.00 of it missing.
    ASSERT_TRUE(back());
    ASSERT_TRUE(settledPump([&] { return list->winnerNumPayValue()->text() == QStringLiteral("8800.00"); }))
        << list->winnerNumPayValue()->text().toStdString();
    EXPECT_EQ(list->winnerNumSuppleValue()->text(), QStringLiteral("2400.00"));
}

// A buyable amount the counter refuses without words of its own: the subscription page says
// it may not be able to buy the stock, and the amount is none.
TEST_F(NewStockRoad, ABuyableAmountRefusedWithoutWordsMayNotBuyTheStock)
{
    auto* page = openEntry<ax::AxNewStockRationPage>("新股申购");
    ASSERT_TRUE(page) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    axtest::UiDriver& ui = *driver;
    ASSERT_TRUE(settledPump([&] { return page->positionView()->model().count() == 2; }));
    const int asked = requests(301);
    counter->failNext(103, 301, -1, QString());
    ASSERT_TRUE(tapControl(ui, QStringLiteral("甲新股")));
    ASSERT_TRUE(settledPump([&] { return requests(301) > asked && !alertText().isEmpty(); }));
    EXPECT_EQ(alertText(), QStringLiteral("可能无法买入该股票"));
    EXPECT_EQ(page->availableVolume(), 0);
}

// The counter that pays allotments from the available money ("counter_type" 3) asks 414,
// costs each allotment at its issue price and shows, over the list, what they cost against
// the available money, red from the funds on when it falls short; with "ipo_frozen_fund" "1"
// what is still missing is what the available money lacks below zero.
namespace {

struct PaymentCase {
    const char* name;
    const char* counterType;
    const char* frozenFund;
    const char* balance;      // the account's available money
    bool oneLargeAllotment;   // one allotment of 1,000,000 shares at 20.00 instead of the fixture's
    const char* reminder;     // the reminder over the list (nullptr: the two-column head)
    const char* pay;          // "中签应缴款" of the two-column head
    const char* supplement;   // "中签补缴款" of the two-column head
};

class NewStockPayment : public NewStockRoad, public ::testing::WithParamInterface<PaymentCase> {};

} // namespace

TEST_P(NewStockPayment, TheHeadWeighsTheAllotmentsAgainstTheAvailableMoney)
{
    const PaymentCase& c = GetParam();
    pageSettings = {{"counter_type", QString::fromLatin1(c.counterType)}, {"ipo_frozen_fund", QString::fromLatin1(c.frozenFund)}};
    const std::optional<axpeer::TradeCounter::Capital> capital = counter->capitalOf(QStringLiteral("1001"), QStringLiteral("0"));
    ASSERT_TRUE(capital);
    counter->setCapital(QStringLiteral("1001"), QStringLiteral("0"), capital->current, QString::fromLatin1(c.balance),
                        QString::fromLatin1(c.balance), capital->marketValue);
    if (c.oneLargeAllotment)
        counters->rows(103, 414) = {axpeer::QueryRow{{QStringLiteral("stock_code"), QStringLiteral("732002")},
                                                     {QStringLiteral("stock_name"), QStringLiteral("乙新股")},
                                                     {QStringLiteral("exchange_type"), QStringLiteral("1")},
                                                     {QStringLiteral("issue_price"), QStringLiteral("20.00")},
                                                     {QStringLiteral("occur_amount"), QStringLiteral("1000000")},
                                                     {QStringLiteral("lucky_balance"), QStringLiteral("20000000.00")},
                                                     {QStringLiteral("init_date"), QStringLiteral("20260105")}}};
    auto* list = openEntry<ax::AxWinnerNumQueryPage>("中签缴款");
    ASSERT_TRUE(list) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    const int entries = c.oneLargeAllotment ? 1 : 2;
    ASSERT_TRUE(settledPump([&] { return list->dataArray().size() == entries; }));
    ASSERT_TRUE(settledPump([&] { return requests(405) > 0 && !peer.requestsFor(103, 405).isEmpty(); }));
    EXPECT_EQ(peer.requestsFor(103, 405).back().value(QStringLiteral("money_type")), QStringLiteral("0"));
    if (c.reminder) {
        const QString reminder = QString::fromUtf8(c.reminder);
        ASSERT_TRUE(list->remindLabel());
        ASSERT_TRUE(settledPump([&] { return list->remindLabel()->text() == reminder; }))
            << list->remindLabel()->text().toStdString();
        EXPECT_EQ(requests(355), 0) << "this counter lists the allotments with 414";
        EXPECT_EQ(list->remindLabel()->redFrom(), int(reminder.indexOf(QLatin1Char(','))));
        EXPECT_FALSE(list->winnerNumPayValue()) << "the two-column head is the other counters'";
        // Each allotment costs its issue price times its shares.
        EXPECT_EQ(list->dataArray().first().payMoney, c.oneLargeAllotment ? QStringLiteral("20000000.00") : QStringLiteral("5000.00"));
        // The list stands under the head, however many lines the reminder takes.
        EXPECT_EQ(list->infoView()->frame().y(), list->headView()->frame().bottom() + 5);
        EXPECT_GE(list->headView()->frame().height(), list->remindLabel()->frame().height());
    } else {
        ASSERT_TRUE(list->winnerNumPayValue());
        ASSERT_TRUE(settledPump([&] { return list->winnerNumSuppleValue()->text() == QString::fromUtf8(c.supplement); }))
            << list->winnerNumSuppleValue()->text().toStdString();
        EXPECT_EQ(list->winnerNumPayValue()->text(), QString::fromUtf8(c.pay));
        EXPECT_FALSE(list->remindLabel());
    }
    driver->record(QStringLiteral("newstock_payment_%1").arg(QString::fromLatin1(c.name)));
}

INSTANTIATE_TEST_SUITE_P(
    Payment, NewStockPayment,
    ::testing::Values(
        PaymentCase{"ShortOfMoney", "3", "", "6400.00", false,
                    "参考缴费金额：您本次中签应缴款金额：13800.00,您的资金：6400.00,尚缺：7400.00", nullptr, nullptr},
        PaymentCase{"MoneyEnough", "3", "", "20000.00", false, "参考缴费金额：您本次中签应缴款金额:13800.00", nullptr, nullptr},
        PaymentCase{"FundsInHundredMillions", "3", "", "15000000.00", true,
                    "参考缴费金额：您本次中签应缴款金额：20000000.00,您的资金：0.150亿,尚缺：5000000.00", nullptr, nullptr},
        PaymentCase{"FrozenFundBelowZero", "", "1", "-1234.50", false, nullptr, "13800.00", "1234.50"},
        PaymentCase{"FrozenFundAtZero", "", "1", "0.00", false, nullptr, "13800.00", "0.00"}),
    [](const ::testing::TestParamInfo<PaymentCase>& i) { return std::string(i.param.name); });

TEST_F(NewStockRoad, TheNewStockMenuListsItsTabsAndEachRowOpensItsPage)
{
    auto* menu = openEntry<ax::AxNewStockPurchaseList>("新股业务");
    ASSERT_TRUE(menu) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    axtest::UiDriver& ui = *driver;
    EXPECT_EQ(menu->title(), QStringLiteral("新股业务")) << "the configured caption of the menu";
    EXPECT_FALSE(menu->segment()->isHidden());
    ASSERT_EQ(menu->listContent().size(), 2);
    EXPECT_EQ(titles(menu->listView()->objectArray()),
              (QStringList{QStringLiteral("新股申购"), QStringLiteral("今日新股"), QStringLiteral("新股列表"), QStringLiteral("新股日历")}));
    EXPECT_EQ(menu->listView()->frame().y(), 30) << "the list starts under the segment";
    driver->record(QStringLiteral("newstock_menu"));

    // The second segment shows the queries; back to the first.
    ASSERT_TRUE(tapControl(ui, QStringLiteral("查询")));
    ui.settle();
    EXPECT_EQ(titles(menu->listView()->objectArray()),
              (QStringList{QStringLiteral("新股额度"), QStringLiteral("配号查询"), QStringLiteral("中签查询"), QStringLiteral("中签缴款")}));
    EXPECT_TRUE(shows(QStringLiteral("配号查询")));
    ASSERT_TRUE(tapControl(ui, QStringLiteral("申购")));
    ui.settle();

    // "今日新股": the calendar's today list with the account's own figures, and the batch button.
    ASSERT_TRUE(tapControl(ui, QStringLiteral("今日新股")));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxNewStockPage>() != nullptr; }));
    auto* today = presented<ax::AxNewStockPage>();
    EXPECT_EQ(today->title(), QStringLiteral("今日新股"));
    // Only the stocks in subscription today: the ended ones are the calendar's.
    ASSERT_TRUE(settledPump([&] { return today->infoView()->dataArray().size() == 2; })) << today->infoView()->dataArray().size();
    EXPECT_EQ(today->infoView()->dataArray().first().prodCode, QStringLiteral("732001"));
    ASSERT_TRUE(settledPump([&] { return today->headerView()->huAShareLabel()->text() == QLatin1String("8000"); }));
    EXPECT_EQ(today->headerView()->shenAShareLabel()->text(), QStringLiteral("4500"));
    EXPECT_TRUE(shows(QStringLiteral("一键申购")));
    driver->record(QStringLiteral("newstock_today_page"));

    // Back on the menu, the first row is the subscription order page, filled from today's list.
    ASSERT_TRUE(back());
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxNewStockPurchaseList>() == menu; }));
    ASSERT_TRUE(tapControl(ui, QStringLiteral("新股申购")));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxNewStockRationPage>() != nullptr; }));
    auto* ration = presented<ax::AxNewStockRationPage>();
    ASSERT_TRUE(settledPump([&] { return ration->positionView()->model().count() == 2; }));
    ASSERT_TRUE(tapControl(ui, QStringLiteral("甲新股")));
    ASSERT_TRUE(settledPump([&] { return ration->availableVolume() > 0; }));
    EXPECT_EQ(ration->codeField()->text(), QStringLiteral("732001 甲新股"));
    EXPECT_EQ(ration->priceField()->text(), QStringLiteral("12.35"));
}

// The batch's amounts are held to each row's 301 maximum and lot before the confirmation;
// a maximum that comes after the customer typed an amount leaves the typed amount; the
// confirmation shows every entry the order then sends.
namespace {

struct BatchAmountCase {
    const char* name;
    const char* volume; // the Shanghai row's amount ("max+lot": one lot above its maximum)
    const char* refusal; // nullptr: the batch goes (%1: the row's maximum)
    bool lateMaximum = false; // the maxima come 5 s late; the amount is typed before
};

class NewStockBatchAmount : public NewStockRoad, public ::testing::WithParamInterface<BatchAmountCase> {};

} // namespace

TEST_P(NewStockBatchAmount, TheAmountsAreHeldToTheMaximumAndTheLot)
{
    const BatchAmountCase& c = GetParam();
    desk->setCalendarRows(QStringLiteral("purchase_today"), QStringLiteral("10104010"),
                          {row("甲新股", "732001", "10.00", "83", "2026-12-17"), row("丙新股", "002999", "8.00", "90", "2026-12-17")});
    desk->setCalendarRows(QStringLiteral("purchase_today"), QStringLiteral("10104013"), {});
    desk->addIssue(QStringLiteral("732001"), QStringLiteral("甲新股"), QStringLiteral("1"), QStringLiteral("10.00"),
                   QStringLiteral("1000"), QStringLiteral("10000"));
    auto* home = openEntry<ax::AxNewStockSubscribePage>("新股日历");
    ASSERT_TRUE(home);
    axtest::UiDriver& ui = *driver;
    ASSERT_TRUE(settledPump([&] { return home->todaySubscribe() && home->todaySubscribe()->dataArray().size() == 2; }));
    if (c.lateMaximum) {
        axpeer::FunctionFaultSpec late;
        late.mode = axpeer::FunctionFault::Late;
        late.count = 0;
        late.lateMs = 5000;
        peer.setFunctionFault(103, 301, late);
    }
    ASSERT_TRUE(ui.tap(home->todaySubscribe()->confirmButton()));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxOneKeyPurchasePage>() != nullptr; }));
    auto* batch = presented<ax::AxOneKeyPurchasePage>();
    const int asked = requests(301);
    ui.advance(500);
    QString volume = QString::fromLatin1(c.volume);
    if (c.lateMaximum) {
        // The Shanghai row's amount field, typed while its maximum is still out.
        ASSERT_TRUE(settledPump([&] { return requests(301) > asked; }));
        QList<axp::View*> fields = ui.views([&](axp::View* v) {
            if (!dynamic_cast<axp::TextField*>(v) || v->isHidden())
                return false;
            for (axp::View* p = v; p; p = p->superview())
                if (p == batch->tableView())
                    return true;
            return false;
        });
        std::sort(fields.begin(), fields.end(), [](axp::View* a, axp::View* b) {
            return a->convertRectToView(a->bounds(), nullptr).y() < b->convertRectToView(b->bounds(), nullptr).y();
        });
        ASSERT_EQ(fields.size(), 2);
        auto* field = static_cast<axp::TextField*>(fields.first());
        field->setText(QString());
        ASSERT_TRUE(ui.typeText(field, volume));
        ui.pressReturn(field);
        field->resignFirstResponder(); // the keypad leaves the batch button
        EXPECT_TRUE(batch->isTyped(QStringLiteral("732001")));
    }
    ASSERT_TRUE(settledPump([&] {
        ui.advance(500);
        return batch->maximumOf(QStringLiteral("732001")) >= 0 && batch->maximumOf(QStringLiteral("002999")) >= 0;
    })) << alertText().toStdString();
    const long long max = batch->maximumOf(QStringLiteral("732001"));
    ASSERT_GE(max, 2000) << "a maximum of at least two lots";
    if (volume == QLatin1String("max+lot"))
        volume = QString::number(max + 1000);
    if (c.lateMaximum)
        EXPECT_EQ(batch->volumeOf(QStringLiteral("732001")), volume) << "the late maximum replaced the typed amount";
    else
        batch->setVolume(QStringLiteral("732001"), volume);
    batch->setVolume(QStringLiteral("002999"), QStringLiteral("500"));
    batch->setTicked(QStringLiteral("732001"), true);
    batch->setTicked(QStringLiteral("002999"), true);
    batch->tableView()->reloadData();
    ASSERT_TRUE(ui.tap(batch->confirmButton()));
    ui.settle();
    if (c.refusal) {
        const QString refusal = QString::fromUtf8(c.refusal);
        EXPECT_EQ(alertText(), refusal.contains(QLatin1String("%1")) ? refusal.arg(max) : refusal);
        EXPECT_FALSE(batch->alertView());
        ui.pressAlertButton(0);
        EXPECT_EQ(requests(1731), 0);
        return;
    }
    ASSERT_TRUE(batch->alertView()) << alertText().toStdString();
    const QList<QStringList> shown = batch->alertView()->dataArray();
    EXPECT_EQ(batch->alertView()->shownRows(), shown.size());
    ASSERT_TRUE(ui.tap(batch->alertView()->okButton()));
    ASSERT_TRUE(settledPump([&] {
        ui.advance(500);
        return requests(1731) == 1;
    }));
    const QString sent = peer.requestsFor(103, 1731).back().value(QStringLiteral("batch_entrust_info"));
    EXPECT_EQ(sent, QStringLiteral("1,A0002,732001,1,10.00,%1,0;2,0100001,002999,1,8.00,500,0").arg(volume));
    // What the confirmation showed is what went: an entry per row, with its amount.
    ASSERT_EQ(shown.size(), sent.split(QLatin1Char(';')).size());
    for (const QStringList& r : shown)
        EXPECT_TRUE(sent.contains(r.value(1) + QStringLiteral(",1,") + r.value(2) + QLatin1Char(',') + r.value(3)))
            << r.join(QLatin1Char('/')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Batch, NewStockBatchAmount,
    ::testing::Values(BatchAmountCase{"WholeLotsWithinTheMaximum", "2000", nullptr},
                      BatchAmountCase{"AboveTheMaximum", "max+lot", "732001申购数量超过可申购数量%1"},
                      BatchAmountCase{"OffTheLot", "1500", "732001申购数量须为1000股的整数倍"},
                      BatchAmountCase{"Nothing", "0", "请输入申购数量！"},
                      BatchAmountCase{"TypedBeforeALateMaximum", "2000", nullptr, true}),
    [](const ::testing::TestParamInfo<BatchAmountCase>& i) { return std::string(i.param.name); });

// The subscription page's quota is the one of the stock's exchange and of the stockholder
// account in use (the counter lists the quotas of every exchange and account).
namespace {

struct QuotaCase {
    const char* name;
    const char* stock; // the row of today's list tapped
    const char* exchange;
    const char* quota;
    bool otherHolder; // the counter lists a quota of another account of each exchange first
};

class NewStockQuota : public NewStockRoad, public ::testing::WithParamInterface<QuotaCase> {};

} // namespace

TEST_P(NewStockQuota, TheQuotaIsTheExchangesAndTheAccounts)
{
    const QuotaCase& c = GetParam();
    if (c.otherHolder)
        for (const char* ex : {"1", "2"})
            counters->rows(103, 28525).prepend(axpeer::QueryRow{{QStringLiteral("exchange_type"), QString::fromLatin1(ex)},
                                                                {QStringLiteral("stock_account"), QStringLiteral("X9999")},
                                                                {QStringLiteral("enable_amount"), QStringLiteral("100")}});
    auto* page = openEntry<ax::AxNewStockRationPage>("新股申购");
    ASSERT_TRUE(page) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    axtest::UiDriver& ui = *driver;
    ASSERT_TRUE(settledPump([&] { return page->positionView()->model().count() == 2; }));
    ASSERT_TRUE(tapControl(ui, QString::fromUtf8(c.stock)));
    ASSERT_TRUE(settledPump([&] { return page->availableVolume() > 0 && page->rationLabel()->text() != QLatin1String("--"); }))
        << page->rationLabel()->text().toStdString() << " " << alertText().toStdString();
    EXPECT_EQ(page->rationLabel()->text(), QString::fromLatin1(c.quota));
    EXPECT_EQ(peer.requestsFor(103, 28525).back().value(QStringLiteral("exchange_type")), QString::fromLatin1(c.exchange));
}

INSTANTIATE_TEST_SUITE_P(Quota, NewStockQuota,
                         ::testing::Values(QuotaCase{"Shanghai", "甲新股", "1", "8000", false},
                                           QuotaCase{"Shenzhen", "丙新股", "2", "4500", false},
                                           QuotaCase{"AnotherAccountListedFirst", "丙新股", "2", "4500", true}),
                         [](const ::testing::TestParamInfo<QuotaCase>& i) { return std::string(i.param.name); });

// A late maximum of the stock chosen before is not the maximum of the one chosen now: an
// amount above the new one's maximum is refused, nothing is ordered.
TEST_F(NewStockRoad, ALateMaximumOfThePreviousStockIsNotTheNewOnes)
{
    auto* page = openEntry<ax::AxNewStockRationPage>("新股申购");
    ASSERT_TRUE(page);
    axtest::UiDriver& ui = *driver;
    ASSERT_TRUE(settledPump([&] { return page->positionView()->model().count() == 2; }));
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    peer.setFunctionFault(103, 301, late);
    ASSERT_TRUE(tapControl(ui, QStringLiteral("甲新股")));
    ASSERT_TRUE(settledPump([&] { return peer.requestsFor(103, 301).size() > 0 &&
                                         peer.requestsFor(103, 301).back().value(QStringLiteral("stock_code")) == QLatin1String("732001"); }));
    ASSERT_TRUE(tapControl(ui, QStringLiteral("丙新股")));
    ASSERT_TRUE(settledPump([&] { return page->availableVolume() > 0 && page->codeField()->text().startsWith(QStringLiteral("002999")); }));
    const long long max = page->availableVolume();
    ui.advance(3500);
    ui.settle();
    EXPECT_EQ(page->availableVolume(), max) << "the earlier stock's answer taken for this one";
    const int orders = requests(302);
    ASSERT_TRUE(ui.typeText(page->volumeField(), QString::number((max / 500 + 20) * 500)));
    ASSERT_TRUE(ui.tap(page->confirmButton()));
    EXPECT_EQ(alertText(), QStringLiteral("申购数量超过可买数量%1").arg(max));
    ui.pressAlertButton(0);
    EXPECT_EQ(requests(302), orders);
}

// "重置" clears the whole page: the form and the stock, and a maximum still on its way does
// not fill the emptied form again; nothing is ordered.
TEST_F(NewStockRoad, TheResetClearsTheWholePage)
{
    auto* page = openEntry<ax::AxNewStockRationPage>("新股申购");
    ASSERT_TRUE(page);
    axtest::UiDriver& ui = *driver;
    ASSERT_TRUE(settledPump([&] { return page->positionView()->model().count() == 2; }));
    ASSERT_TRUE(tapControl(ui, QStringLiteral("甲新股")));
    ASSERT_TRUE(settledPump([&] { return page->availableVolume() > 0 && page->rationLabel()->text() != QLatin1String("--"); }));
    ASSERT_TRUE(ui.typeText(page->volumeField(), QStringLiteral("1000")));
    page->volumeField()->resignFirstResponder();
    ASSERT_TRUE(ui.tap(page->clearButton()));
    ui.settle();
    EXPECT_TRUE(page->codeField()->text().isEmpty()) << page->codeField()->text().toStdString();
    EXPECT_TRUE(page->volumeField()->text().isEmpty());
    // A maximum asked now comes late, after the reset.
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 2000;
    peer.setFunctionFault(103, 301, late);
    const int asked = requests(301);
    ASSERT_TRUE(tapControl(ui, QStringLiteral("丙新股")));
    ASSERT_TRUE(settledPump([&] { return requests(301) > asked; }));
    ASSERT_TRUE(ui.tap(page->clearButton()));
    ui.settle();
    ui.advance(2500);
    ui.settle();
    EXPECT_TRUE(page->codeField()->text().isEmpty()) << page->codeField()->text().toStdString();
    EXPECT_TRUE(page->priceField()->text().isEmpty());
    EXPECT_TRUE(page->volumeField()->text().isEmpty());
    EXPECT_EQ(page->availableVolume(), 0) << "a late maximum filled the emptied form";
    EXPECT_EQ(page->availableLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(page->rationLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(requests(302), 0);
}

// An earlier request to the calendar's server that did not trust it (no extra CA, as a
// start-up without the setting asks its token) does not leave the calendar failing: the
// day's rows still come.
TEST_F(NewStockRoad, AnUntrustedRequestBeforeLeavesTheCalendarWorking)
{
    std::optional<axp::HttpResponse> untrusted;
    axp::Http::get(QUrl(desk->tokenServiceUrl()), [&](const axp::HttpResponse& r) { untrusted = r; });
    ASSERT_TRUE(axp::RunLoop::spinUntil([&] { return untrusted.has_value(); }, 20000));
    ASSERT_FALSE(untrusted->ok) << "the desk's certificate is not among the system's roots";
    auto* home = openEntry<ax::AxNewStockSubscribePage>("新股日历");
    ASSERT_TRUE(home);
    ax::AxTodaySubscribePage* today = home->todaySubscribe();
    ASSERT_TRUE(today);
    ASSERT_TRUE(settledPump([&] { return today->dataArray().size() == 3 || !today->stateLabel()->isHidden(); }));
    EXPECT_EQ(today->dataArray().size(), 3) << today->stateLabel()->text().toStdString();
}
