// The new-stock roads as a customer walks them in the launched client against the
// in-process peer (the counter over TLS, the calendar and snapshot services over HTTPS
// with the test CA): trade tab → "买入" (login) → the stock trade home's "更多" tab →
// "新股申购", "新股日历", "中签缴款" or the new-stock menu "新股业务".
#include "trade_home/TradeHomeShell.h"

#include "MainFrame/framework/AxPageBase.h"
#include "peer/trade/Counters.h"
#include "peer/trade/NewStockDesk.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextField.h"
#include "trade/home/AxTradeHomePage.h"
#include "trade/home/AxTradeStockHomePage.h"
#include "trade/login/AxTradeLoginPage.h"
#include "trade/newstock/AxNewStockCalendarPages.h"
#include "trade/newstock/AxNewStockPurchaseList.h"
#include "trade/newstock/AxNewStockRationPage.h"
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
        rt("new_stock_calendar_quote_url", QStringLiteral("http://127.0.0.1:1/token?,") + desk->baseUrl());
        rt("new_stock_snapshot_url", desk->baseUrl());
        rt("access_Token", token);
    }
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

    std::unique_ptr<axpeer::Counters> counters;
    std::unique_ptr<axpeer::NewStockDesk> desk;
    QString token = QStringLiteral("peer-access-token");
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
    driver->screenshot(QStringLiteral("newstock_ration_list"));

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
    ASSERT_TRUE(alertText().contains(QStringLiteral("股票代码:732001\n股票名称:甲新股\n委托价格:12.35\n委托数量:1000")))
        << alertText().toStdString();
    driver->screenshot(QStringLiteral("newstock_ration_confirm"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(settledPump([&] { return alertText().startsWith(QStringLiteral("交易委托请求已提交,委托编号：")); }))
        << alertText().toStdString();
    const axpeer::Request order = peer.requestsFor(103, 302).back();
    EXPECT_EQ(order.value(QStringLiteral("stock_code")), QStringLiteral("732001"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_price")), QStringLiteral("12.35"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_amount")), QStringLiteral("1000"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_bs")), QStringLiteral("1"));
    EXPECT_EQ(order.value(QStringLiteral("stock_account")), QStringLiteral("A0002"));
    EXPECT_EQ(requests(302), ordersBefore + 1) << "one order per confirmation";
    driver->screenshot(QStringLiteral("newstock_ration_placed"));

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
    EXPECT_TRUE(ui.alerts().isEmpty()) << "no second order while the first is out";
    ui.advance(61000);
    ASSERT_TRUE(settledPump([&] { return alertText() == ax::AxNewStockRationPage::kUnknownOutcomeText; })) << alertText().toStdString();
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
    // The money at its two decimals.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d{2}$")).match(home->availableMoneyLabel()->text()).hasMatch())
        << home->availableMoneyLabel()->text().toStdString();
    // Today: 732001 comes in both of the day's lists and is shown once.
    ax::AxTodaySubscribePage* today = home->todaySubscribe();
    ASSERT_TRUE(today);
    ASSERT_TRUE(settledPump([&] { return today->dataArray().size() == 3; }));
    QStringList codes;
    for (const ax::AxSubscribeModel& m : today->dataArray())
        codes << m.prodCode;
    EXPECT_EQ(codes, (QStringList{QStringLiteral("732001"), QStringLiteral("002999"), QStringLiteral("787002")}));
    EXPECT_TRUE(today->confirmButton()->isEnabled());
    driver->screenshot(QStringLiteral("newstock_calendar_today"));

    // Not issued: grouped by date, the group of the 21st first with both of its rows.
    ASSERT_TRUE(tapControl(ui, QStringLiteral("未发行")));
    ASSERT_TRUE(settledPump([&] { return home->notIssue() && home->notIssue()->timeArray().size() == 2; }));
    EXPECT_EQ(home->notIssue()->timeArray()[0].timeStr, QStringLiteral("12月21日"));
    EXPECT_EQ(home->notIssue()->timeArray()[0].indexes, (QList<int>{0, 2}));
    driver->screenshot(QStringLiteral("newstock_calendar_not_issued"));

    // Issued, not listed: each row's snapshot by product key (an untraded one shows its close).
    ASSERT_TRUE(tapControl(ui, QStringLiteral("未上市")));
    ASSERT_TRUE(settledPump([&] { return home->hasMarket() && home->hasMarket()->stockArray().size() == 2; }));
    EXPECT_EQ(home->hasMarket()->stockCodeStr(), QStringLiteral("603010.XSHG,301020.XSHE"));
    ui.settle();
    EXPECT_TRUE(shows(QStringLiteral("16.80")));
    EXPECT_TRUE(shows(QStringLiteral("-3.24%")));
    driver->screenshot(QStringLiteral("newstock_calendar_has_market"));
    EXPECT_TRUE(desk->httpRequests().first().contains(QStringLiteral("access_token=peer-access-token")));

    // A row opens its detail page.
    ASSERT_TRUE(tapControl(ui, QStringLiteral("壬智能")));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxSubscribeDetailPage>() != nullptr; }));
    EXPECT_TRUE(shows(QStringLiteral("公司简介")));
    EXPECT_EQ(presented<ax::AxSubscribeDetailPage>()->bottomView(), nullptr) << "no subscription of a listed-soon stock";
}

TEST_F(NewStockRoad, AnExpiredTokenShowsAnErrorNotAnEmptyDay)
{
    token = QStringLiteral("expired-token");
    auto* home = openEntry<ax::AxNewStockSubscribePage>("新股日历");
    ASSERT_TRUE(home);
    ax::AxTodaySubscribePage* today = home->todaySubscribe();
    ASSERT_TRUE(today);
    ASSERT_TRUE(settledPump([&] { return !today->stateLabel()->isHidden(); }));
    EXPECT_EQ(today->stateLabel()->text(), QStringLiteral("授权已失效，请重新启动后再试"));
    EXPECT_FALSE(today->confirmButton()->isEnabled());
    driver->screenshot(QStringLiteral("newstock_calendar_bad_token"));
}

TEST_F(NewStockRoad, TheBatchAsksEachMaximumInTurnAndSendsOneBatchOrder)
{
    // Today's subscriptions of the batch: one of each exchange.
    desk->setCalendarRows(QStringLiteral("purchase_today"), QStringLiteral("10104010"),
                          {row("甲新股", "732001", "10.00", "83", "2026-12-17"), row("丙新股", "002999", "8.00", "90", "2026-12-17")});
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
        << requests(301) - before << " asked, sender " << batch->senderId() << ", " << alertText().toStdString();
    const auto asked = peer.requestsFor(103, 301);
    EXPECT_EQ(asked[before].value(QStringLiteral("stock_code")), QStringLiteral("732001"));
    EXPECT_EQ(asked[before + 1].value(QStringLiteral("stock_code")), QStringLiteral("002999"));
    EXPECT_NE(batch->volumeOf(QStringLiteral("732001")), QStringLiteral("0"));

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
    driver->screenshot(QStringLiteral("newstock_batch_confirm"));
    // The peer refuses the Shenzhen entry inside a successful answer.
    counters->rows(103, 107).removeIf([](const axpeer::QueryRow& r) { return r.at(QStringLiteral("stock_code")) == QLatin1String("002999"); });
    ASSERT_TRUE(ui.tap(batch->alertView()->okButton()));
    ASSERT_TRUE(settledPump([&] { return !ui.alerts().isEmpty(); }));
    const auto batches = peer.requestsFor(103, 1731);
    ASSERT_EQ(batches.size(), 1);
    EXPECT_EQ(batches[0].value(QStringLiteral("batch_entrust_info")),
              QStringLiteral("1,A0002,732001,1,10.00,1000,0;2,0100001,002999,1,8.00,500,0"));
    EXPECT_TRUE(alertText().startsWith(QStringLiteral("732001委托成功，委托编号为："))) << alertText().toStdString();
    EXPECT_TRUE(alertText().contains(QStringLiteral("002999委托失败，非今日申购新股\n")));
    driver->screenshot(QStringLiteral("newstock_batch_result"));
}

TEST_F(NewStockRoad, TheAllotmentsShowTheirTotalsAndAGiveUpIsSentAndAnswered)
{
    auto* list = openEntry<ax::AxWinnerNumQueryPage>("中签缴款");
    ASSERT_TRUE(list) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    axtest::UiDriver& ui = *driver;
    ASSERT_TRUE(settledPump([&] { return list->dataArray().size() == 2; }));
    EXPECT_EQ(list->winnerNumPayValue()->text(), QStringLiteral("13800.00"));
    EXPECT_EQ(list->winnerNumSuppleValue()->text(), QStringLiteral("800.00"));
    EXPECT_EQ(list->openEntry(), 0) << "the first entry's buttons open by themselves";
    driver->screenshot(QStringLiteral("newstock_allotments"));
    ASSERT_TRUE(ui.tap(QStringLiteral("放弃")));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxPayCommitPage>() != nullptr; }));
    auto* giveUp = presented<ax::AxPayCommitPage>();
    EXPECT_EQ(giveUp->volumeField()->placeholder(), QStringLiteral("500"));
    // Too many: the counter's refusal is shown.
    ASSERT_TRUE(ui.typeText(giveUp->volumeField(), QStringLiteral("900")));
    ASSERT_TRUE(ui.tap(giveUp->commitButton()));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确认")));
    ASSERT_TRUE(settledPump([&] { return alertText() == QStringLiteral("放弃数量超过中签数量"); })) << alertText().toStdString();
    ui.pressAlertButton(0);
    giveUp->volumeField()->setText(QString());
    ASSERT_TRUE(ui.typeText(giveUp->volumeField(), QStringLiteral("200")));
    ASSERT_TRUE(ui.tap(giveUp->commitButton()));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确认")));
    ASSERT_TRUE(settledPump([&] { return alertText().startsWith(QStringLiteral("委托成功")); })) << alertText().toStdString();
    EXPECT_EQ(alertText(), QStringLiteral("委托成功，发生金额：2000.00,主动放弃数量：200.00，中签数量：300.00，中签金额：3000.00"));
    const axpeer::Request sent = peer.requestsFor(103, 356).back();
    EXPECT_EQ(sent.value(QStringLiteral("stock_code")), QStringLiteral("732002"));
    EXPECT_EQ(sent.value(QStringLiteral("ipo_accancel_amount")), QStringLiteral("200"));
    EXPECT_EQ(sent.value(QStringLiteral("init_date")), QStringLiteral("20260105"));
    driver->screenshot(QStringLiteral("newstock_give_up"));
}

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
    driver->screenshot(QStringLiteral("newstock_menu"));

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
    driver->screenshot(QStringLiteral("newstock_today_page"));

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
