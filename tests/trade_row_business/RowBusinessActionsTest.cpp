// The row actions of the query lists that belong to later businesses, pressed in the
// result cell and answered by the peer: the fund order cancel (7404 with the row's order,
// allotment and fund), the futures cancel by contract (1510, 1500, then 1005), the quoted
// repo chooser and confirmations (7703, 7705), and the product channel's JSON answers.
#include "trade_session/TradeFixture.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxSysConfig.h"
#include "peer/trade/Counters.h"
#include "peer/trade/RowActions.h"
#include "platform/Clock.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "trade/derivatives/futures_pages/AxTradeSearchBusinessSupport.h"
#include "support/PageDisplay.h"
#include "trade/fund/AxFundBusinessSupport.h"
#include "trade/fund/AxFundSellPages.h"
#include "trade/query/AxTableViewThree.h"
#include "MainFrame/framework/AxViewPage.h"
#include "trade/query/AxQueryRowActions.h"
#include "trade/query/AxTradeSearchTableCell.h"
#include "trade/repo/AxBjhgPageSupport.h"
#include "uidriver/UiDriver.h"
#include "widgets/pickers/AxPickerViewSheet.h"
#include "widgets/button/AxLinkWidgets.h"

#include <QTimeZone>

using namespace axtest;
using ax::AxQueryRowActions;

namespace {

class Refreshes : public ax::AxQueryRowActionsDelegate {
public:
    void refreshTableDate() override { ++count; }
    int count = 0;
};

class RowBusiness : public TradeSessionTest {
protected:
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        window.makeKeyAndVisible();
        counters = std::make_unique<axpeer::Counters>(peer, *counter);
        counters->loadDefaultFixture();
        actions = std::make_unique<axpeer::RowActions>(peer, *counter);
        connectBoth();
        AxQueryRowActions::sharedManager().setDelegate(&refreshes);
    }
    void TearDown() override
    {
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        AxQueryRowActions::sharedManager().resetForTesting();
        ax::AxBjhgPageSupport::sharedManager().resetForTesting();
        ax::AxFundBusinessSupport::sharedManager().resetForTesting();
        ax::AxTradeSearchBusinessSupport::sharedManager().cancleNetworkListener();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        delete cell;
        actions.reset();
        counters.reset();
        TradeSessionTest::TearDown();
    }
    void loginFutures()
    {
        ax::AxComponentFactory::sharedManager().resetForTesting();
        ax::AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
        ax::AxTradeLoginForm f = stockForm(QStringLiteral("5001"));
        f.tradeType = S::kFutures;
        f.tradeTypeName = S::tradeTypeNameForType(S::kFutures);
        ASSERT_TRUE(service.submit(f));
        ASSERT_TRUE(pump([&] { return !delegate.succeeded.isEmpty() || !delegate.failures.isEmpty(); }));
        ASSERT_TRUE(delegate.failures.isEmpty());
    }
    // The row's cell as a list builds it, on screen.
    ax::AxTradeSearchTableCell* build(const ax::AxTableCellContentDTO& dto, int funId, int count = 4)
    {
        cell = new ax::AxTradeSearchTableCell;
        cell->setFunId(funId);
        cell->setSubSysNo(103);
        cell->setFrame(axp::Rect(0, 100, window.width(), 44));
        cell->buildSearchTableCell(dto, count);
        window.addSubview(cell);
        ui.settle();
        return cell;
    }
    bool alertShows(const QString& text)
    {
        return pump([&] {
            ui.settle();
            return !ui.alerts().isEmpty() && ui.alerts().back()->message().contains(text);
        });
    }
    QString lastSent(int system, int function, const char* column) const
    {
        const QList<axpeer::Request> got = peer.requestsFor(system, function);
        return got.isEmpty() ? QStringLiteral("<none>") : got.back().value(QString::fromLatin1(column));
    }

    axp::Window window;
    UiDriver ui{&window};
    Refreshes refreshes;
    std::unique_ptr<axpeer::Counters> counters;
    std::unique_ptr<axpeer::RowActions> actions;
    ax::AxTradeSearchTableCell* cell = nullptr;
};

} // namespace

TEST_F(RowBusiness, FundOrderCancelSendsTheRowsOrderAndReportsTheSerial)
{
    login(stockForm());
    const axpeer::QueryRow order = counters->rows(103, 7410).front();
    ax::AxTableCellContentDTO dto;
    dto.leftUpStr = QStringLiteral("甲基金");
    dto.leftDownStr = order.at(QStringLiteral("fund_code"));
    dto.middleUpStr = QStringLiteral("1.000");
    dto.middelDownStr = QStringLiteral("1000");
    dto.entrustNo = order.at(QStringLiteral("entrust_no"));
    dto.allotNo = QStringLiteral("A1");
    dto.allotDate = QStringLiteral("20260105");
    dto.targetName = QStringLiteral("fundWithdrawPage");
    build(dto, 7410);
    ASSERT_TRUE(cell->button());
    EXPECT_EQ(cell->button()->currentTitle(), QStringLiteral("撤单"));
    ui.record(QStringLiteral("h5-fund-cancel-cell"));

    ASSERT_TRUE(ui.tap(cell->button()));
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts().back()->title(), QStringLiteral("撤单确认"));
    // The order the cancel names, not the order's price and amount, which it does not carry.
    EXPECT_EQ(ui.alerts().back()->message(), QStringLiteral("\n委托编号:%1\n基金代码:%2\n基金名称:甲基金").arg(*dto.entrustNo, *dto.leftDownStr));
    EXPECT_EQ(ui.alertButtons(), (QStringList{QStringLiteral("确认"), QStringLiteral("取消")}));
    ui.alerts().back()->pressButtonAtIndex(0);
    ASSERT_TRUE(alertShows(QStringLiteral("撤单请求已提交")));
    EXPECT_EQ(lastSent(103, 7404, "entrust_no"), *dto.entrustNo);
    EXPECT_EQ(lastSent(103, 7404, "fund_code"), *dto.leftDownStr);
    EXPECT_EQ(lastSent(103, 7404, "fund_company"), QStringLiteral("甲基金"));
    EXPECT_EQ(lastSent(103, 7404, "allotno"), QStringLiteral("A1"));
    EXPECT_EQ(lastSent(103, 7404, "allotdate"), QStringLiteral("20260105"));
    EXPECT_EQ(lastSent(103, 7404, "fund_account"), QStringLiteral("1001"));
    EXPECT_TRUE(ui.alerts().back()->message().startsWith(QStringLiteral("撤单请求已提交，委托编号：")));
}

TEST_F(RowBusiness, FundCancelListSendsTheOrdersOwnFundAndAllotment)
{
    login(stockForm());
    ax::AxComponentFactory::sharedManager().resetForTesting();
    ax::AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
    std::unique_ptr<ax::AxFundWithdrawPage> page(
        dynamic_cast<ax::AxFundWithdrawPage*>(ax::AxComponentFactory::sharedManager().createComponent(QStringLiteral("fundWithdrawPage"), {})));
    ASSERT_TRUE(page);
    window.addSubview(page.get());
    displayLikeTheRoot(page);
    ASSERT_TRUE(pump([&] { ui.settle(); return page->tableView()->rowCount(0) == 1; }));
    const QList<axp::View*> buttons =
        ui.views([](axp::View* v) { return dynamic_cast<axp::Control*>(v) && UiDriver::textOf(v) == QStringLiteral("撤单"); });
    ASSERT_EQ(buttons.size(), 1);
    ASSERT_TRUE(ui.tap(buttons.first()));
    ASSERT_TRUE(alertShows(QStringLiteral("委托编号:1")));
    // The fund by its name, not by its company's code.
    EXPECT_EQ(ui.alerts().back()->message(),
              QStringLiteral("\n委托编号:1\n基金代码:000001\n基金名称:甲成长混合"));
    ui.alerts().back()->pressButtonAtIndex(0);
    ASSERT_TRUE(alertShows(QStringLiteral("撤单请求已提交")));
    // The counter's own columns of the order, not the texts of the row.
    EXPECT_EQ(lastSent(103, 7404, "fund_company"), QStringLiteral("01"));
    EXPECT_EQ(lastSent(103, 7404, "fund_code"), QStringLiteral("000001"));
    EXPECT_EQ(lastSent(103, 7404, "allotno"), QStringLiteral("A1"));
    // Today's order, of today's date.
    EXPECT_EQ(lastSent(103, 7404, "allotdate"), axp::Clock::current().wallNow().date().toString(QStringLiteral("yyyyMMdd")));
    ui.alerts().back()->pressButtonAtIndex(0);
    ASSERT_TRUE(pump([&] { ui.settle(); return page->tableView()->rowCount(0) == 0; }));
    page->removeFromSuperview();
}

TEST_F(RowBusiness, FuturesCancelGoesThroughTheContractAndTheSeatThenTheListQueriesAgain)
{
    loginFutures();
    const axpeer::QueryRow order = counters->rows(111, 1504).front();
    ax::AxTableCellContentDTO dto;
    dto.leftUpStr = order.at(QStringLiteral("contract_code"));
    dto.contractCode = order.at(QStringLiteral("contract_code"));
    dto.entrustNo = order.at(QStringLiteral("entrust_no"));
    dto.params->insert(QStringLiteral("cancel_flag"), QStringLiteral("1"));
    build(dto, 33333);
    ASSERT_TRUE(cell->button());
    EXPECT_EQ(cell->button()->currentTitle(), QStringLiteral("撤单"));
    ui.record(QStringLiteral("h5-futures-cancel-cell"));

    ASSERT_TRUE(ui.tap(cell->button()));
    ASSERT_TRUE(alertShows(QStringLiteral("是否撤单？")));
    ui.alerts().back()->pressButtonAtIndex(0);
    ASSERT_TRUE(alertShows(QStringLiteral("撤单请求已提交")));
    EXPECT_EQ(lastSent(111, 1510, "contract_code"), *dto.contractCode);
    EXPECT_FALSE(peer.requestsFor(111, 1500).isEmpty());
    EXPECT_EQ(lastSent(111, 1005, "entrust_no"), *dto.entrustNo);
    EXPECT_FALSE(lastSent(111, 1005, "seat_no").isEmpty());
    EXPECT_EQ(refreshes.count, 0);
    ui.alerts().back()->pressButtonAtIndex(0);
    EXPECT_EQ(refreshes.count, 1);
}

TEST_F(RowBusiness, RepoReservationAndItsCancelFromTheChooserSendWithoutAskingAgain)
{
    login(stockForm());
    const struct {
        int funId;
        const char* businessType;
        const char* button;   // the row's button, the chooser's title and its action
        const char* title;
        const char* action;
        const char* preType;
        const char* report;
    } cases[] = {
        {28351, "3", "预约", "是否确定预约?", "预约", "0", "预约购回请求已提交，委托编号："},
        {28352, "5", "撤销", "是否确定撤销?", "撤销", "1", "撤销预约购回请求已提交，委托编号："},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.funId);
        ax::AxTableCellContentDTO dto;
        dto.leftUpStr = QStringLiteral("204001");
        dto.params->insert(QStringLiteral("business_type"), QString::fromLatin1(c.businessType));
        for (const char* k : {"serial_no", "entrust_date", "exchange_type", "stock_account", "stock_code"})
            dto.params->insert(QString::fromLatin1(k), QStringLiteral("v-") + QString::fromLatin1(k));
        dto.params->insert(QStringLiteral("entrust_balance"), QStringLiteral("100000.00")); // a figure the counter reads
        delete std::exchange(cell, nullptr);
        build(dto, c.funId);
        ASSERT_TRUE(cell->button());
        EXPECT_EQ(cell->button()->currentTitle(), QString::fromUtf8(c.button));
        ASSERT_TRUE(ui.tap(cell->button()));
        ASSERT_EQ(ui.alerts().size(), 1);
        EXPECT_EQ(ui.alerts().back()->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(ui.alerts().back()->message(), QStringLiteral("选择操作项或[关闭]终止操作"));
        EXPECT_EQ(ui.alertButtons(), (QStringList{QStringLiteral("关闭"), QString::fromUtf8(c.action)}));
        ui.alerts().back()->pressButtonAtIndex(1);
        // "ASK_FLAG" "0" on the row: no question; the product takes no date, so it goes out.
        ASSERT_TRUE(alertShows(QStringLiteral("预约购回请求已提交")));
        EXPECT_EQ(ui.alerts().back()->title(), QStringLiteral("交易提示"));
        EXPECT_EQ(ui.alerts().back()->message(), QString::fromUtf8(c.report) + actions->lastNumber());
        EXPECT_EQ(lastSent(103, 7705, "qrp_pre_type"), QString::fromLatin1(c.preType));
        EXPECT_EQ(lastSent(103, 7705, "serial_no"), QStringLiteral("v-serial_no"));
        EXPECT_EQ(lastSent(103, 7705, "pre_date"), QString());
        EXPECT_EQ(lastSent(103, 7705, "fund_account"), QStringLiteral("1001"));
        EXPECT_EQ(cell->params().value(QStringLiteral("ASK_FLAG")).toString(), QStringLiteral("0")); // stays on the row
        const int before = refreshes.count;
        ui.alerts().back()->pressButtonAtIndex(0);
        EXPECT_EQ(refreshes.count, before + 1);
    }
}

TEST_F(RowBusiness, RepoReservationListOffersTheRowsActionAndQueriesAgainAfterIt)
{
    login(stockForm());
    ax::AxComponentFactory::sharedManager().resetForTesting();
    ax::AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
    std::unique_ptr<ax::AxViewPage> page(dynamic_cast<ax::AxViewPage*>(
        ax::AxComponentFactory::sharedManager().createComponent(QStringLiteral("bjhgLargeAheadPage"), {})));
    ASSERT_TRUE(page);
    window.addSubview(page.get());
    displayLikeTheRoot(page);
    const auto reserveButtons = [&] {
        return ui.views([](axp::View* v) { return dynamic_cast<axp::Control*>(v) && UiDriver::textOf(v) == QStringLiteral("预约"); });
    };
    ASSERT_TRUE(pump([&] { ui.settle(); return reserveButtons().size() == 1; })) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lastSent(103, 28351, "action_in"), QStringLiteral("1"));
    EXPECT_TRUE(ui.find(QStringLiteral("GC001")));
    ui.record(QStringLiteral("h5-repo-reservation-list"));
    const int asked = int(peer.requestsFor(103, 28351).size());
    ASSERT_TRUE(ui.tap(reserveButtons().first()));
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts().back()->title(), QStringLiteral("是否确定预约?"));
    ui.alerts().back()->pressButtonAtIndex(1);
    ASSERT_TRUE(alertShows(QStringLiteral("预约购回请求已提交")));
    EXPECT_EQ(lastSent(103, 7705, "serial_no"), QStringLiteral("R1"));
    EXPECT_EQ(lastSent(103, 7705, "stock_code"), QStringLiteral("204001"));
    ui.alerts().back()->pressButtonAtIndex(0);
    // The list that held the row asks again (not some other delegate).
    ASSERT_TRUE(pump([&] { return int(peer.requestsFor(103, 28351).size()) > asked; }));
    EXPECT_EQ(refreshes.count, 0);
    page->removeFromSuperview();
}

TEST_F(RowBusiness, RenewalOfAProductWithAnEndDateAsksTheDateAndSendsIt)
{
    // 07:30 in Beijing, still the evening before in UTC: the date shown is the exchange's.
    vclock.clock.setWallTime(QDateTime(QDate(2026, 12, 30), QTime(7, 30), QTimeZone(QByteArrayLiteral("Asia/Shanghai"))));
    login(stockForm());
    actions->setRepoDateFlags(false, true);
    ax::AxTableCellContentDTO dto;
    dto.leftUpStr = QStringLiteral("204001");
    dto.params->insert(QStringLiteral("business_type"), QStringLiteral("2"));
    dto.params->insert(QStringLiteral("can_postpone_flag"), QStringLiteral("1"));
    dto.params->insert(QStringLiteral("entrust_no"), QStringLiteral("E9"));
    dto.params->insert(QStringLiteral("entrust_date"), QStringLiteral("2026-01-05"));
    dto.params->insert(QStringLiteral("stock_code"), QStringLiteral("204001"));
    dto.params->insert(QStringLiteral("exchange_type"), QStringLiteral("1"));
    build(dto, 7727);
    ASSERT_TRUE(cell->button());
    EXPECT_EQ(cell->button()->currentTitle(), QStringLiteral("操作"));
    ASSERT_TRUE(ui.tap(cell->button()));
    EXPECT_EQ(ui.alerts().back()->title(), QStringLiteral("业务操作"));
    EXPECT_EQ(ui.alertButtons(), (QStringList{QStringLiteral("关闭"), QStringLiteral("续约")}));
    ui.alerts().back()->pressButtonAtIndex(1);
    // The product look-up says an end date is needed: the date alert, with today's date.
    ax::AxBjhgDateInputAlertPage& date = ax::AxBjhgDateInputAlertPage::shareInstance();
    ASSERT_TRUE(pump([&] { ui.settle(); return date.isShown(); }));
    EXPECT_EQ(lastSent(103, 7700, "stock_code"), QStringLiteral("204001"));
    EXPECT_EQ(date.title, QStringLiteral("续约"));
    EXPECT_EQ(date.message, QStringLiteral("请确认是否续约/请选择续约时间\n"));
    ASSERT_TRUE(date.focusTextField());
    EXPECT_EQ(date.focusTextField()->text(), QStringLiteral("20261230"));
    ui.record(QStringLiteral("h5-repo-date-alert"));
    // A tap opens the date sheet, never a keyboard.
    ASSERT_TRUE(ui.tap(date.focusTextField()));
    ui.settle();
    EXPECT_FALSE(ui.keyboardShown());
    auto* picker = ui.findByType<axp::DatePicker>();
    auto* sheet = ui.findByType<ax::AxPickerViewSheet>();
    ASSERT_TRUE(picker && sheet);
    EXPECT_EQ(picker->date().date(), QDate(2026, 12, 30));
    ui.setDate(picker, QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    sheet->doOK();
    ui.advance(400); // the sheet slides away
    ASSERT_FALSE(ui.findByType<ax::AxPickerViewSheet>());
    EXPECT_EQ(date.focusTextField()->text(), QStringLiteral("20260301"));
    ASSERT_TRUE(ui.tap(QStringLiteral("确认")));
    ASSERT_TRUE(alertShows(QStringLiteral("续约展期成功!")));
    EXPECT_EQ(ui.alerts().back()->message(), QStringLiteral("续约展期成功!委托编号：") + actions->lastNumber());
    EXPECT_EQ(lastSent(103, 7706, "qrp_change_type"), QStringLiteral("0"));
    EXPECT_EQ(lastSent(103, 7706, "end_date"), QStringLiteral("20260301"));
    // Without a serial number both columns carry the order number; the date loses its dashes.
    EXPECT_EQ(lastSent(103, 7706, "serial_no"), QStringLiteral("E9"));
    EXPECT_EQ(lastSent(103, 7706, "entrust_no"), QStringLiteral("E9"));
    EXPECT_EQ(lastSent(103, 7706, "entrust_date"), QStringLiteral("20260105"));
}

TEST_F(RowBusiness, RepoChooserButtonsByTheRowsFlags)
{
    const struct {
        QVariantMap row;
        QStringList buttons;
        const char* title;
    } cases[] = {
        {{{"business_type", "4"}, {"can_postpone_flag", "13"}}, {"关闭", "续约", "终止", "撤单"}, "业务操作"},
        {{{"business_type", "4"}, {"can_postpone_flag", "2"}, {"cancel_flag", "0"}}, {"关闭", "变更"}, "业务操作"},
        {{{"business_type", "2"}, {"can_postpone_flag", "0"}}, {"关闭"}, "无可执行操作"},
        {{{"business_type", "5"}}, {"关闭", "撤销"}, "业务操作"},
        {{{"business_type", "9"}}, {"关闭"}, "无可执行操作"},
    };
    for (const auto& c : cases) {
        ax::AxBjhgAlertView chooser(QStringLiteral("业务操作"), c.row);
        QStringList got;
        for (int i = 0; i < chooser.numberOfButtons(); ++i)
            got << chooser.buttonTitleAtIndex(i);
        EXPECT_EQ(got, c.buttons) << c.row.value(QStringLiteral("business_type")).toString().toStdString();
        EXPECT_EQ(chooser.title(), QString::fromUtf8(c.title));
    }
}

TEST_F(RowBusiness, RepoOrderCancelAsksThenSendsAndARefusalShowsTheCountersError)
{
    login(stockForm());
    rt("counter_type_support", QStringLiteral("10"));
    ax::AxTableCellContentDTO dto;
    dto.leftUpStr = QStringLiteral("204001");
    dto.params->insert(QStringLiteral("business_type"), QStringLiteral("4"));
    dto.params->insert(QStringLiteral("entrust_type"), QStringLiteral("2"));
    dto.params->insert(QStringLiteral("entrust_no"), QStringLiteral("E7"));
    dto.params->insert(QStringLiteral("exchange_type"), QStringLiteral("1"));
    build(dto, 7720);
    ASSERT_EQ(ax::AxSysConfig::counterType(), 10);
    ASSERT_TRUE(cell->button());
    EXPECT_EQ(cell->button()->currentTitle(), QStringLiteral("撤单"));
    ASSERT_TRUE(ui.tap(cell->button()));
    ASSERT_TRUE(alertShows(QStringLiteral("确定要[撤单]吗?")));
    ui.alerts().back()->pressButtonAtIndex(0);
    ASSERT_TRUE(alertShows(QStringLiteral("撤单请求已提交")));
    EXPECT_EQ(ui.alerts().back()->message(), QStringLiteral("撤单请求已提交，委托编号：") + actions->lastNumber());
    EXPECT_EQ(lastSent(103, 7703, "entrust_no"), QStringLiteral("E7"));
    ui.alerts().back()->pressButtonAtIndex(0);

    // A refusal that still carries a number is no success.
    actions->refuseNext(103, 7703, -1, QStringLiteral("该委托不能撤单"), QStringLiteral("123"));
    ASSERT_TRUE(ui.tap(cell->button()));
    ASSERT_TRUE(alertShows(QStringLiteral("确定要[撤单]吗?")));
    ui.alerts().back()->pressButtonAtIndex(0);
    ASSERT_TRUE(alertShows(QStringLiteral("该委托不能撤单")));
    // ... and the list asks again at once: the order may have moved on.
    EXPECT_EQ(refreshes.count, 2);
    rt("counter_type_support", QString());
}

TEST_F(RowBusiness, ProductChannelAnswersAreReadFromTheirJson)
{
    login(stockForm());
    rt("trade_otc_aisle", QStringLiteral("opwa"));
    rt("custumer_type_flag", QStringLiteral("vbak"));
    const QVariantMap row{{QStringLiteral("entrust_no"), QStringLiteral("P1")}};
    ASSERT_TRUE(AxQueryRowActions::sharedManager().send(QStringLiteral("sendOTCStockWithdrawByEntrustNo"), row));
    ASSERT_TRUE(alertShows(QStringLiteral("撤单请求已提交"))) << (ui.alerts().isEmpty() ? std::string("no alert") : ui.alerts().back()->message().toStdString())
        << lastSent(14, 834025, "entrust_no").toStdString();
    EXPECT_TRUE(lastSent(14, 834025, "entrust_no") == QStringLiteral("P1"));
    EXPECT_EQ(ui.alerts().back()->message(), QStringLiteral("撤单请求已提交，委托编号：") + actions->lastNumber());
    ui.alerts().back()->pressButtonAtIndex(0);
    // A refusal inside the JSON object is a refusal.
    actions->refuseNext(14, 834025, 1001, QStringLiteral("产品已确认，不能撤单"));
    ASSERT_TRUE(AxQueryRowActions::sharedManager().send(QStringLiteral("sendOTCStockWithdrawByEntrustNo"), row));
    ASSERT_TRUE(alertShows(QStringLiteral("产品已确认，不能撤单")));
    // ... and the list asks again at once, to show the product as it now stands.
    EXPECT_EQ(refreshes.count, 2);
    rt("trade_otc_aisle", QString());
    rt("custumer_type_flag", QString());
}

TEST_F(RowBusiness, RepoBuyBackNowAsksThenSendsTheContract)
{
    login(stockForm());
    ax::AxTableCellContentDTO dto;
    dto.leftUpStr = QStringLiteral("204001");
    for (const auto& [k, v] : {std::pair{"business_type", "1"}, std::pair{"advance_buy_flag", "1"}, std::pair{"exchange_type", "1"},
                               std::pair{"serial_no", "R7"}, std::pair{"entrust_date", "20260105"},
                               std::pair{"stock_code", "204001"}, std::pair{"entrust_balance", "1000.00"}})
        dto.params->insert(QString::fromLatin1(k), QString::fromLatin1(v));
    build(dto, 7721);
    ASSERT_TRUE(cell->button());
    EXPECT_EQ(cell->button()->currentTitle(), QStringLiteral("全部购回"));
    ASSERT_TRUE(ui.tap(cell->button()));
    ASSERT_TRUE(alertShows(QStringLiteral("确定要[立即购回]吗?")));
    ui.alerts().back()->pressButtonAtIndex(1); // 取消: nothing goes out
    pump(nullptr, 50);
    EXPECT_TRUE(peer.requestsFor(103, 7704).isEmpty());
    ASSERT_TRUE(ui.tap(cell->button()));
    ASSERT_TRUE(alertShows(QStringLiteral("确定要[立即购回]吗?")));
    ui.alerts().back()->pressButtonAtIndex(0);
    ASSERT_TRUE(alertShows(QStringLiteral("立即购回成功")));
    EXPECT_EQ(ui.alerts().back()->message(), QStringLiteral("立即购回成功，委托编号：") + actions->lastNumber());
    EXPECT_EQ(lastSent(103, 7704, "serial_no"), QStringLiteral("R7"));
    EXPECT_EQ(lastSent(103, 7704, "entrust_balance"), QStringLiteral("1000.00"));
    EXPECT_EQ(lastSent(103, 7704, "stock_code"), QStringLiteral("204001"));
}
