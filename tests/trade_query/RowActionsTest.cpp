// The row actions of the query lists against the peer's counters: every action sends its
// record's system, function and columns after the session stamp, and reports the
// counter's number in its result text (or the text without a number); a refusal shows the
// counter's error even when it carries an order number; one action waits for its answer
// before another goes out; the cancel of a real order from its result cell moves the
// order book and the result alert's dismissal makes the list query again.
#include "trade_session/TradeFixture.h"

#include "config/AxURLUtil.h"
#include "config/AxFileCoder.h"
#include "config/AxRequirementsConfig.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/RowActions.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "trade/query/AxFundContractChecks.h"
#include "trade/query/AxQueryRowActions.h"
#include "trade/query/AxTradeSearchTableCell.h"
#include "uidriver/UiDriver.h"
#include "widgets/alert/AxAlertViewManager.h"
#include "widgets/button/AxLinkWidgets.h"

using namespace axtest;
using ax::AxQueryRowActions;

namespace {

class Refreshes : public ax::AxQueryRowActionsDelegate {
public:
    void refreshTableDate() override { ++count; }
    int count = 0;
};

class RowActionsRoad : public TradeSessionTest {
protected:
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        window.makeKeyAndVisible();
        actions = std::make_unique<axpeer::RowActions>(peer, *counter);
        // Cancels whose state lives in counters this fixture leaves out.
        for (auto [sys, fn] : {std::pair{112, 304}, std::pair{112, 719}, std::pair{18, 9112}, std::pair{18, 28732}})
            peer.addHandler(sys, fn, [](const axpeer::Request&) -> std::optional<axpeer::Answer> {
                axpeer::Answer a;
                a.columns = QStringList{"entrust_no", "serial_no"};
                a.rows = {{"77", "77"}};
                return a;
            });
        connectBoth();
        login(stockForm());
        AxQueryRowActions::sharedManager().setDelegate(&refreshes);
    }
    void TearDown() override
    {
        AxQueryRowActions::sharedManager().resetForTesting();
        ax::AxFundContractChecks::sharedManager().resetForTesting();
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        actions.reset();
        TradeSessionTest::TearDown();
    }
    // The text of the one alert on screen once it shows.
    QString alertText()
    {
        pump([&] { return !ui.alerts().isEmpty(); });
        return ui.alerts().isEmpty() ? QString() : ui.alerts().back()->message();
    }
    // The columns of the last request of (system, function) after the session stamp.
    QStringList sentAfterStamp(int system, int function)
    {
        const QList<axpeer::Request> got = peer.requestsFor(system, function);
        if (got.isEmpty())
            return {};
        const axpeer::Request& r = got.back();
        QStringList out;
        const int from = std::max(0, static_cast<int>(r.columns.indexOf(QStringLiteral("terminal_os"))) + 1);
        for (int i = from; i < r.columns.size(); ++i) {
            const QString& c = r.columns[i];
            if (c == QLatin1String("UserCode") || c == QLatin1String("SessionNo") || c.startsWith(QLatin1String("UserParam")) ||
                c == QLatin1String("terminal_way"))
                continue;
            out << c + QLatin1Char('=') + r.value(c);
        }
        return out;
    }
    void closeAlerts()
    {
        for (axp::AlertView* a : ui.alerts())
            a->pressButtonAtIndex(0);
    }

    axp::Window window;
    UiDriver ui{&window};
    Refreshes refreshes;
    std::unique_ptr<axpeer::RowActions> actions;
};

// The row every case sends from: each key's value names it.
QVariantMap fullRow()
{
    QVariantMap row;
    for (const char* k : {"entrust_no", "stock_code", "serial_no", "init_date", "prod_code", "allot_no", "prodta_no",
                          "current_amount", "original_appno", "refpreapply_id", "entrust_date", "entrust_balance",
                          "occur_balance", "date_back", "join_contract_id", "etfcode_type", "entrust_amount",
                          "component_code", "seat_no", "report_seat", "qrp_pre_type", "fund_company", "fund_code",
                          "trans_account"})
        row.insert(QString::fromLatin1(k), QStringLiteral("v-") + QString::fromLatin1(k));
    row.insert(QStringLiteral("exchange_type"), QStringLiteral("1"));
    row.insert(QStringLiteral("stock_account"), QStringLiteral("A0002"));
    // The counter refuses a number that is not exact: the row's figures are figures, each
    // its own so that the column it lands in names it.
    row.insert(QStringLiteral("current_amount"), QStringLiteral("300"));
    row.insert(QStringLiteral("entrust_balance"), QStringLiteral("2000.00"));
    row.insert(QStringLiteral("occur_balance"), QStringLiteral("500.00"));
    row.insert(QStringLiteral("entrust_amount"), QStringLiteral("1000"));
    return row;
}

} // namespace

TEST_F(RowActionsRoad, EveryActionSendsItsRecordAndReportsItsNumber)
{
    const struct {
        const char* operation;
        int system, function;
        const char* columns; // after the stamp, "col=value" joined by spaces; "v-x" is the row's x
        const char* withNumber; // %1: the peer's number
        const char* withoutNumber;
    } cases[] = {
        {"marginStockWithdrawByEntrustNo", 112, 304, "stock_account=A0002 exchange_type=1 entrust_no=v-entrust_no",
         "撤单请求已提交，委托编号：%1", nullptr},
        {"thirdMarketWithdrawByEntrustNo", 103, 334, "stock_account=A0002 exchange_type=1 entrust_no=v-entrust_no",
         "撤单请求已提交，委托编号：%1", "撤单请求已提交"},
        {"marginSeucWithdrawByEntrustNo", 112, 719, "batch_flag=0 exchange_type=1 stock_account=A0002 entrust_no=v-entrust_no",
         "撤单请求已提交，委托编号：%1", nullptr},
        {"wjsWithdrawByEntrustNo", 103, 28369, "serial_no_t=v-serial_no build_date=v-init_date", "撤单请求已提交，委托编号：%1",
         "撤单请求已提交"},
        {"sendOTCStockSRWithdrawByProdCode", 103, 10414, "prod_code=v-prod_code allot_no=v-allot_no prodta_no=v-prodta_no",
         "撤单请求已提交，委托编号：%1", "撤单请求已提交"},
        {"sendOTCStockSRWithdrawByYuYueProdCode", 103, 10075, "allot_no=v-allot_no", "撤单请求已提交，委托编号：%1",
         "撤单请求已提交"},
        // The price-transfer record reads no serial number: outside edition "vbak" no number.
        {"sendOTCStockWithdrawByEntrustNo", 103, 10493, "entrust_no=v-entrust_no", "撤单请求已提交", "撤单请求已提交"},
        {"sendOTCProtocolSRWithdrawByProdCode", 103, 8112, "prod_code=v-prod_code allot_no=v-allot_no prodta_no=v-prodta_no",
         "撤单请求已提交，委托编号：%1", "撤单请求已提交"},
        {"sendOTCBankSRWithdrawByProdCode", 103, 10314, "prod_code=v-prod_code allot_no=v-allot_no prodta_no=v-prodta_no",
         "撤单请求已提交，委托编号：%1", "撤单请求已提交"},
        {"sendOTCBankDirectionWithdrawByProdCode", 103, 10313,
         "prod_code=v-prod_code prodta_no=v-prodta_no allot_no=v-allot_no amount=300",
         "赎回请求已提交，委托编号：%1", "赎回请求已提交"},
        {"sendOTCServiceProductUnsubscribe", 103, 10011, "prod_code=v-prod_code original_appno=v-original_appno",
         "购买产品退订已提交，委托编号：%1", "购买产品退订已提交"},
        {"sendOTCServiceProductWithdraw", 103, 10012, "prod_code=v-prod_code allot_no=v-allot_no",
         "购买撤销已提交，委托编号：%1", "购买撤销已提交"},
        {"sendREFPromiseWithdrawRequest", 112, 9017, "refpreapply_id=v-refpreapply_id",
         "撤单请求已提交，申请编号：v-refpreapply_id", "撤单请求已提交"},
        {"sendREFLoanEntrustWithdrawRequest", 103, 9052, "entrust_no=v-entrust_no allot_no=v-allot_no",
         "撤单请求已提交，委托编号：%1", "撤单请求已提交"},
        {"sendNELKEntrustWithdrawRequest", 103, 28518,
         "exchange_type=1 entrust_date=v-entrust_date serial_no=v-entrust_no entrust_balance=2000.00",
         "撤单请求已提交，委托编号：%1", "撤单请求已提交"},
        {"sendCancelReserveTerminationRequest", 103, 28521,
         "qrp_pre_type=1 exchange_type=1 serial_no=v-entrust_no entrust_date=v-entrust_date stock_account=A0002 "
         "entrust_balance=2000.00",
         "预约终止请求已提交，委托编号：%1", "预约终止请求已提交"},
        {"sendCancelPreDrawDownRequest", 103, 28513, "action_in=2 entrust_balance=500.00",
         "预约终止请求已提交，委托编号：%1", "预约终止请求已提交"},
        {"sendCancelHuGangTongEntrustRequest", 103, 7765, "entrust_no=v-entrust_no exchange_type=G stock_account=A0002",
         "撤单请求已提交，委托编号：%1", "撤单请求已提交"},
        {"sendCancelOptionEntrustRequest", 18, 9112, "entrust_no=v-entrust_no exchange_type=1",
         "撤单请求已提交，委托编号：%1", nullptr},
        {"sendOptionNoEntrustQueryRequest", 18, 28732,
         "entrust_no=v-entrust_no exchange_type=1 seat_no=v-seat_no report_seat=v-report_seat",
         "撤单请求已提交，委托编号：%1", nullptr},
        {"sendCancelVyxoEntrustRequest", 103, 28760, "entrust_no=v-entrust_no exchange_type=1",
         "撤单请求已提交，委托编号：%1", "撤单请求已提交"},
        {"sendCancelDuxaEntrustRequest", 103, 28760, "entrust_no=v-entrust_no exchange_type=1",
         "撤单请求已提交，委托编号：%1", "撤单请求已提交"},
        {"sendPreDownVyxoEntrustRequest", 103, 7798,
         "date_back=v-date_back exchange_type=1 join_contract_id=v-join_contract_id srp_kind=2",
         "购回交易(还钱)请求已提交，委托编号：%1", "购回交易(还钱)请求已提交"},
        {"sendPreDownDuxaEntrustRequest", 103, 7798,
         "date_back=v-date_back exchange_type=1 join_contract_id=v-join_contract_id srp_kind=1",
         "还款解质请求已提交，委托编号：%1", "还款解质请求已提交"},
        {"sendFundAfterHourWithdrawRequest", 103, 7607, "entrust_no=v-entrust_no stock_code=v-stock_code exchange_type=1",
         "撤单请求已提交，委托编号：%1", "撤单请求已提交"},
        {"sendEtfSubcribeRedeemQueryRevoke", 103, 7711, "exchange_type=1 entrust_no=v-entrust_no stock_code=v-stock_code",
         "撤单请求已提交，委托编号：%1", "撤单请求已提交"},
        {"sendEtfSubcribeRedeemQueryRevokeForPavt", 103, 28528,
         "exchange_type=1 entrust_no=v-entrust_no stock_code=v-stock_code", "撤单请求已提交，委托编号：%1", "撤单请求已提交"},
        {"tradeEtfSharePurchaseRevoke", 103, 28431,
         "exchange_type=1 stock_account=A0002 stock_code=v-stock_code etfcode_type=v-etfcode_type "
         "entrust_amount=1000 entrust_date=v-entrust_date entrust_no=v-entrust_no component_code=v-component_code",
         "撤单请求已提交，委托编号：%1", "撤单请求已提交"},
        {"tradeEtfCashPurchaseRevoke", 103, 28430,
         "exchange_type=1 stock_account=A0002 stock_code=v-stock_code etfcode_type=v-etfcode_type "
         "entrust_amount=1000 entrust_date=v-entrust_date entrust_no=v-entrust_no",
         "撤单请求已提交，委托编号：%1", "撤单请求已提交"},
        {"sendEntrustRevocableRequest", 103, 13004, "exchange_type=O1 entrust_no=v-entrust_no qrp_pre_type=v-qrp_pre_type",
         "撤单请求已提交，委托编号：%1", "撤单请求已提交"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        ASSERT_TRUE(AxQueryRowActions::sharedManager().send(QString::fromLatin1(c.operation), fullRow()));
        const QString got = alertText();
        const QList<axpeer::Request> sent = peer.requestsFor(c.system, c.function);
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_EQ(sentAfterStamp(c.system, c.function).join(QLatin1Char(' ')), QString::fromUtf8(c.columns));
        EXPECT_EQ(sent.back().value(QStringLiteral("fund_account")), QStringLiteral("1001")); // stamped
        // The peer numbers its answers; the margin and option stand-ins answer 77.
        const bool served = std::ranges::count(axpeer::RowActions::functions(), std::pair{c.system, c.function}) > 0;
        const QString number = served ? actions->lastNumber() : QStringLiteral("77");
        EXPECT_EQ(got, QString::fromUtf8(c.withNumber).replace(QStringLiteral("%1"), number));
        const int before = refreshes.count;
        closeAlerts();
        EXPECT_EQ(refreshes.count, before + 1); // dismissal asks the list again
        if (c.withoutNumber && served) {
            actions->answerWithoutNumberNext(c.system, c.function);
            ASSERT_TRUE(AxQueryRowActions::sharedManager().send(QString::fromLatin1(c.operation), fullRow()));
            EXPECT_EQ(alertText(), QString::fromUtf8(c.withoutNumber));
            closeAlerts();
        }
    }
}

TEST_F(RowActionsRoad, EditionAndChannelPickTheRecordAndTheNumber)
{
    rt("trade_otc_aisle", QStringLiteral("opwa"));
    ASSERT_TRUE(AxQueryRowActions::sharedManager().send(QStringLiteral("sendOTCStockSRWithdrawByYuYueProdCode"), fullRow()));
    alertText();
    EXPECT_EQ(sentAfterStamp(14, 834013).join(QLatin1Char(' ')),
              QStringLiteral("prod_code=v-prod_code allot_no=v-allot_no prodta_no=v-prodta_no"));
    closeAlerts();
    rt("trade_otc_aisle", QString());
    rt("custumer_type_flag", QStringLiteral("vbak"));
    // In edition vbak the bank product cancel shows no number, the transfer cancel its own.
    ASSERT_TRUE(AxQueryRowActions::sharedManager().send(QStringLiteral("sendOTCBankSRWithdrawByProdCode"), fullRow()));
    EXPECT_EQ(alertText(), QStringLiteral("撤单请求已提交"));
    closeAlerts();
    ASSERT_TRUE(AxQueryRowActions::sharedManager().send(QStringLiteral("sendOTCStockWithdrawByEntrustNo"), fullRow()));
    const QString transfer = alertText();
    EXPECT_EQ(transfer, QStringLiteral("撤单请求已提交，委托编号：") + actions->lastNumber());
    closeAlerts();
    // The logged-in holder of the row's exchange when the row brings no account.
    QVariantMap row = fullRow();
    row.remove(QStringLiteral("stock_account"));
    ASSERT_TRUE(AxQueryRowActions::sharedManager().send(QStringLiteral("stockWithdrawByEntrustNo"), row));
    alertText();
    const QString holder = S::sharedManager().usermodels()->stockAccountWithExchangeType(QStringLiteral("1")).value_or(QString());
    EXPECT_FALSE(holder.isEmpty());
    EXPECT_EQ(peer.requestsFor(103, 304).back().value(QStringLiteral("stock_account")), holder);
    closeAlerts();
    // No row: the row-reading actions send nothing.
    EXPECT_FALSE(AxQueryRowActions::sharedManager().send(QStringLiteral("sendCancelHuGangTongEntrustRequest"), std::nullopt));
    EXPECT_TRUE(peer.requestsFor(103, 7765).isEmpty());
}

TEST_F(RowActionsRoad, RefusalWithAnOrderNumberIsNoSuccess)
{
    for (auto [op, fn] : {std::pair{"thirdMarketWithdrawByEntrustNo", 334}, std::pair{"sendFundAfterHourWithdrawRequest", 7607},
                          std::pair{"sendOTCServiceProductWithdraw", 10012}}) {
        SCOPED_TRACE(op);
        actions->refuseNext(103, fn, -1, QStringLiteral("该委托不能撤单"), QStringLiteral("123"));
        ASSERT_TRUE(AxQueryRowActions::sharedManager().send(QString::fromLatin1(op), fullRow()));
        EXPECT_EQ(alertText(), QStringLiteral("该委托不能撤单"));
        const int before = refreshes.count;
        closeAlerts();
        EXPECT_EQ(refreshes.count, before); // a refusal leaves the list as it is
    }
}

TEST_F(RowActionsRoad, CashProductCancelAsksFirst)
{
    AxQueryRowActions::sharedManager().askConfirmToProductCancel(fullRow());
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts().back()->title(), QStringLiteral("是否注销"));
    ui.alerts().back()->pressButtonAtIndex(1); // 取消
    pump(nullptr, 50);
    EXPECT_TRUE(peer.requestsFor(103, 7476).isEmpty());
    AxQueryRowActions::sharedManager().askConfirmToProductCancel(fullRow());
    ui.alerts().back()->pressButtonAtIndex(0); // 确定
    EXPECT_EQ(alertText(), QStringLiteral("注销成功!"));
    EXPECT_EQ(sentAfterStamp(103, 7476).join(QLatin1Char(' ')),
              QStringLiteral("fund_company=v-fund_company fund_code=v-fund_code stock_account=A0002 trans_account=v-trans_account"));
}

TEST_F(RowActionsRoad, CancelOfARealOrderFromItsResultCell)
{
    Page page;
    ASSERT_EQ(order(page).errorNo, 0);
    ASSERT_FALSE(counter->orderBook().orders().empty());
    const auto& placed = counter->orderBook().orders().back();

    ax::AxTableCellContentDTO dto;
    dto.leftUpStr = QStringLiteral("鹏丰银行");
    dto.leftDownStr = QStringLiteral("买入");
    dto.middleUpStr = QStringLiteral("10.00");
    dto.middelDownStr = QStringLiteral("100");
    dto.rightUpStr = QStringLiteral("已报");
    dto.entrustNo = QString::number(placed.entrustNo);
    dto.exchangeType = QStringLiteral("1");
    dto.targetName = QStringLiteral("tradeEntrustRevocablePage");
    dto.params->insert(QStringLiteral("cancel_flag"), QStringLiteral("1"));
    dto.params->insert(QStringLiteral("colorType"), QStringLiteral("1"));
    auto* cell = new ax::AxTradeSearchTableCell;
    cell->setFunId(401);
    cell->setSubSysNo(103);
    cell->setFrame(axp::Rect(0, 100, window.width(), 44));
    // Four header titles: three columns of text and the button's.
    ASSERT_TRUE(cell->buildSearchTableCell(dto, 4));
    window.addSubview(cell);
    ASSERT_TRUE(cell->button());
    ui.settle();
    ui.record(QStringLiteral("h3-result-cell"));

    ASSERT_TRUE(ui.tap(cell->button()));
    ASSERT_EQ(ui.alerts().size(), 1);
    // The question names the order by its number and what its row shows.
    EXPECT_EQ(ui.alerts().back()->message(), QStringLiteral("是否撤单？\n委托编号:") + QString::number(placed.entrustNo));
    EXPECT_EQ(ui.alertButtons(), (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));
    ui.alerts().back()->pressButtonAtIndex(0);
    // A second tap while the first cancel waits (or meets its outcome's words over the
    // list) asks no second confirmation: nothing more can be sent.
    ui.tap(cell->button());
    EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr), nullptr);
    ASSERT_TRUE(pump([&] { return alertText() == QStringLiteral("撤单请求已提交，委托编号：") + QString::number(placed.entrustNo); }))
        << alertText().toStdString();
    ASSERT_EQ(peer.requestsFor(103, 304).size(), 1);
    EXPECT_EQ(sentAfterStamp(103, 304).join(QLatin1Char(' ')),
              QStringLiteral("stock_account=%1 exchange_type=1 entrust_no=%2")
                  .arg(S::sharedManager().usermodels()->stockAccountWithExchangeType(QStringLiteral("1")).value_or(QString()))
                  .arg(placed.entrustNo));
    EXPECT_EQ(counter->orderBook().orders().back().status, QStringLiteral("6"));
    closeAlerts();
    EXPECT_EQ(refreshes.count, 1);
    delete cell;
}

TEST_F(RowActionsRoad, ACancelRefusedAsFilledSaysSoAndTheListAsksAgain)
{
    Page page;
    ASSERT_EQ(order(page).errorNo, 0);
    const int no = counter->orderBook().orders().back().entrustNo;
    // The order fills while the list still shows it open.
    ASSERT_TRUE(counter->orderBook().fill(no));
    ax::AxTableCellContentDTO dto;
    dto.leftUpStr = QStringLiteral("鹏丰银行");
    dto.entrustNo = QString::number(no);
    dto.exchangeType = QStringLiteral("1");
    dto.targetName = QStringLiteral("tradeEntrustRevocablePage");
    dto.params->insert(QStringLiteral("cancel_flag"), QStringLiteral("1"));
    auto* cell = new ax::AxTradeSearchTableCell;
    cell->setFunId(401);
    cell->setSubSysNo(103);
    cell->setFrame(axp::Rect(0, 100, window.width(), 44));
    ASSERT_TRUE(cell->buildSearchTableCell(dto, 4));
    window.addSubview(cell);
    ui.settle();
    ASSERT_TRUE(ui.tap(cell->button()));
    ui.alerts().back()->pressButtonAtIndex(0);
    EXPECT_EQ(alertText(), QStringLiteral("该委托已成交或已撤销，不能撤单"));
    // The list is asked again at once, so that it shows the order filled.
    EXPECT_EQ(refreshes.count, 1);
    closeAlerts();
    EXPECT_EQ(refreshes.count, 1);
    delete cell;
}

TEST_F(RowActionsRoad, ConfirmationTextsByRow)
{
    struct Case {
        int funId;
        const char* target;
        const char* title;
        const char* message;
    } cases[] = {
        {10351, "", "提示", "是否赎回？"},
        {0, "OTCServiceProductUnsubscribe", "提示", "是否退订"},
        {0, "vyxoRepayForPledgePage", "提示", "是否提前购回？"},
        {401, "marginEntrustRevocablePage", "提示", "是否撤单？"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ax::AxTableCellContentDTO dto;
        dto.targetName = QString::fromLatin1(c.target);
        ax::AxTradeSearchTableCell cell;
        cell.setFunId(c.funId);
        ASSERT_TRUE(cell.buildSearchTableCell(dto, 3));
        const auto conf = cell.confirmationFor(false);
        EXPECT_EQ(conf.title, QString::fromUtf8(c.title));
        EXPECT_EQ(conf.message, QString::fromUtf8(c.message));
    }
    ax::AxTableCellContentDTO fund;
    fund.leftUpStr = QStringLiteral("甲成长");
    fund.leftDownStr = QStringLiteral("000001");
    fund.middleUpStr = QStringLiteral("1.000");
    fund.middelDownStr = QStringLiteral("500");
    fund.entrustNo = QStringLiteral("42");
    ax::AxTradeSearchTableCell cell;
    cell.setFunId(7410);
    ASSERT_TRUE(cell.buildSearchTableCell(fund, 3));
    const auto conf = cell.confirmationFor(false);
    EXPECT_EQ(conf.title, QStringLiteral("撤单确认"));
    EXPECT_EQ(conf.message, QStringLiteral("\n委托编号:42\n基金代码:000001\n基金名称:甲成长\n委托价格:1.000\n撤单数量:500"));
    EXPECT_EQ(conf.buttons, (QStringList{QStringLiteral("确认"), QStringLiteral("取消")}));
}

// --- fund e-contracts ----------------------------------------------------------------------------

class EContracts : public RowActionsRoad {
protected:
    void SetUp() override
    {
        RowActionsRoad::SetUp();
        peer.addHandler(103, 7423, [this](const axpeer::Request&) -> std::optional<axpeer::Answer> {
            axpeer::Answer a;
            a.columns = QStringList{"error_no", "enable_flag", "error_info"};
            a.rows = {{"0", enableFlag, ""}};
            return a;
        });
        peer.addHandler(103, 7437, [](const axpeer::Request&) -> std::optional<axpeer::Answer> {
            axpeer::Answer a;
            a.columns = QStringList{"serial_no"};
            a.rows = {{"88"}};
            return a;
        });
        ax::AxFundContractChecks::sharedManager().setDelegate(&refreshes);
        ax::AxFundContractChecks::sharedManager().setPopUpOpener(
            [this](const ax::AxFundContractChecks::ContractPopUp& p) { popUps << p.fundType; });
    }
    // Switches the risk-level steps on through the requirements file of the documents.
    void riskStepsOn()
    {
        using ax::AxURLUtil;
        const QString name = QStringLiteral("requirementscfg.xml.encode");
        QByteArray xml = AxURLUtil::encryptDataFromAxUrl(name).value_or(QByteArray());
        ASSERT_TRUE(xml.contains("<function-added>"));
        xml.replace("<function-added>", "<function-added><item id=\"1-21-5-13\" name=\"风险\"/>");
        const auto key = AxURLUtil::dataFromAxUrl(AxURLUtil::fileCoderKeyName());
        sandbox.putDocument(name, AxURLUtil::readsEncodedFilesPlain() || !key ? xml : ax::AxFileCoder::encode(xml, *key));
        ax::AxRequirementsConfig::resetForTesting();
        ASSERT_TRUE(ax::AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-5-13")));
    }
    void press653Row(const char* ofundType)
    {
        ax::AxTableCellContentDTO dto;
        dto.params->insert(QStringLiteral("fund_code"), QStringLiteral("000001"));
        dto.params->insert(QStringLiteral("fund_company"), QStringLiteral("98"));
        dto.params->insert(QStringLiteral("fund_name"), QStringLiteral("甲成长混合"));
        dto.params->insert(QStringLiteral("ofund_type"), QString::fromLatin1(ofundType));
        cell = std::make_unique<ax::AxTradeSearchTableCell>();
        cell->setFunId(653);
        ASSERT_TRUE(cell->buildSearchTableCell(dto, 3));
        ASSERT_TRUE(cell->button());
        EXPECT_EQ(cell->button()->currentTitle(), QStringLiteral("签约"));
        cell->signElectronContract(cell->button());
    }

    QString enableFlag = QStringLiteral("1");
    QList<int> popUps;
    std::unique_ptr<ax::AxTradeSearchTableCell> cell;
};

TEST_F(EContracts, SigningWithRiskStepsMatchesThenAsksBeforeSigning)
{
    riskStepsOn();
    enableFlag = QStringLiteral("0");
    auto& checks = ax::AxFundContractChecks::sharedManager();
    press653Row("m");
    EXPECT_EQ(popUps, QList<int>{109});
    checks.signContractOnConfirmed(0); // not every document accepted
    EXPECT_TRUE(ui.alerts().isEmpty());
    checks.signContractOnConfirmed(1);
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts().back()->title(), QStringLiteral("确认"));
    EXPECT_EQ(ui.alerts().back()->message(), QStringLiteral("基金代码:000001\n基金名称:\n 甲成长混合\n"));
    ui.alerts().back()->pressButtonAtIndex(0);
    // The match answers "over the risk": the customer is asked before anything is signed.
    EXPECT_EQ(alertText(), QStringLiteral("超风险委托"));
    ASSERT_EQ(peer.requestsFor(103, 7423).size(), 1);
    EXPECT_EQ(peer.requestsFor(103, 7423).back().value(QStringLiteral("fund_company")), QStringLiteral("98"));
    EXPECT_TRUE(peer.requestsFor(103, 7437).isEmpty());
    ui.alerts().back()->pressButtonAtIndex(0);
    EXPECT_EQ(alertText(), QStringLiteral("请求已提交，流水号：88"));
    ASSERT_EQ(peer.requestsFor(103, 7437).size(), 1);
    EXPECT_EQ(peer.requestsFor(103, 7437).back().value(QStringLiteral("ofcash_status")), QStringLiteral("0"));
    EXPECT_EQ(peer.requestsFor(103, 7437).back().value(QStringLiteral("sign_risk_notice")), QStringLiteral("1"));
    closeAlerts();
    EXPECT_EQ(refreshes.count, 1);
}

TEST_F(EContracts, FailedRiskMatchStopsTheSigning)
{
    riskStepsOn();
    peer.addHandler(103, 7423, [](const axpeer::Request&) -> std::optional<axpeer::Answer> {
        axpeer::Answer a;
        a.returnCode = -1;
        a.errorNo = -5;
        a.errorInfo = QStringLiteral("适当性检查失败");
        return a;
    });
    press653Row("0");
    EXPECT_EQ(popUps, QList<int>{48});
    ax::AxFundContractChecks::sharedManager().signContractOnConfirmed(1);
    ui.alerts().back()->pressButtonAtIndex(0);
    EXPECT_EQ(alertText(), QStringLiteral("适当性检查失败"));
    pump(nullptr, 50);
    EXPECT_TRUE(peer.requestsFor(103, 7437).isEmpty());
}

TEST_F(EContracts, CancelAsksTheConfiguredWarningFirst)
{
    auto& checks = ax::AxFundContractChecks::sharedManager();
    ax::AxTableCellContentDTO dto;
    dto.params->insert(QStringLiteral("fund_code"), QStringLiteral("000001"));
    dto.params->insert(QStringLiteral("targetName"), QStringLiteral("cancelContract"));
    cell = std::make_unique<ax::AxTradeSearchTableCell>();
    cell->setFunId(7439);
    ASSERT_TRUE(cell->buildSearchTableCell(dto, 3));
    ASSERT_EQ(cell->button()->currentTitle(), QStringLiteral("解约"));
    // Without a warning the request waits for its own confirmation; on "确定" it goes,
    // with the row's ofcash_status.
    cell->signElectronContract(cell->button());
    ASSERT_FALSE(ui.alerts().isEmpty());
    EXPECT_EQ(ui.alerts().back()->message(), QStringLiteral("基金代码:000001\n基金名称:"));
    EXPECT_TRUE(peer.requestsFor(103, 7437).isEmpty());
    ui.alerts().back()->pressButtonAtIndex(0);
    EXPECT_EQ(alertText(), QStringLiteral("请求已提交，流水号：88"));
    EXPECT_EQ(peer.requestsFor(103, 7437).back().value(QStringLiteral("ofcash_status")), QStringLiteral("1"));
    closeAlerts();
    rt("econtract_cancel_prompt", QStringLiteral("解约后不能再申购"));
    cell->signElectronContract(cell->button());
    ASSERT_TRUE(checks.customAlert());
    EXPECT_EQ(checks.customAlert()->pTitle(), QStringLiteral("解约协议提示"));
    EXPECT_EQ(peer.requestsFor(103, 7437).size(), 1);
    ui.settle();
    ASSERT_TRUE(ui.tap(QStringLiteral("确定"))); // the warning's proceeding button
    EXPECT_EQ(alertText(), QStringLiteral("请求已提交，流水号：88"));
    EXPECT_EQ(peer.requestsFor(103, 7437).size(), 2);
}
