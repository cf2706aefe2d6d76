// The refinancing pages as a customer walks them in the launched client, against the peer's
// refinancing desk on both counters: the menus of the two trade sessions, the financing
// promise (9013) listed by 9018 and withdrawn by its row action (9017), the date rule of the
// modes, the return of a promise contract (9016), the lending order's two declarations
// (9051), the lendable quantity, the early termination (9053) and the extension consent
// (9054); the menus' sub-title bar, the lending page's page indicator and the forms' places
// under the keyboard.
#include "trade_money/RefinanceRoads.h"
#include "support/SearchListRows.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "peer/trade/RefinanceDesk.h"
#include "peer/trade/RowActions.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"
#include "trade/home/AxTradeMenuPage.h"
#include "trade/login/AxTradeSubTitleWidgets.h"
#include "trade/pledge/refinancing/AxLendingPage.h"
#include "trade/pledge/refinancing/AxLoanContractPages.h"
#include "trade/pledge/refinancing/AxPromisExtendAndReturnPage.h"
#include "trade/pledge/refinancing/AxPromiseCreditPage.h"
#include "trade/pledge/refinancing/AxRefinancePackets.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "trade/query/AxStockSearchPage.h"
#include "trade/query/AxTableViewThree.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/tabbar/AxPageControl.h"

namespace {

class RefinanceRoad : public axtest::MoneyRoadFixture {
protected:
    void SetUp() override
    {
        MoneyRoadFixture::SetUp();
        ax::AxMoneyLifecycle::resetForTesting();
        launch();
        rows = rowActions.get();
        desk = refinance.get();
    }
    // `entry` of the refinancing menu, `account` logged in from its trade tab.
    template <class P>
    P* open(const char* tab, const char* account, const char* entry)
    {
        return axtest::openRefinance<P>(*this, tab, account, entry) ? shown<P>() : nullptr;
    }
    bool type(axp::TextField* field, const QString& text) { return axtest::refRetype(*this, field, text); }
    // A choice field's sheet turned to `row` (whatever the field shows), "确定".
    bool choose(ax::AxRefPicker* picker, axp::TextField* field, int row)
    {
        field->setText(QString());
        return axtest::refChoose(*this, picker, field, row);
    }
    QString alertText()
    {
        waitFor([this] { return !driver->alerts().isEmpty(); });
        const auto all = driver->alerts();
        return all.isEmpty() ? QString() : all.last()->message();
    }
    void dismiss() { dismissAlerts(); }
    // The last request of (system, function): its columns after the session stamp.
    QMap<QString, QString> lastSent(int system, int function, QStringList* order = nullptr) const
    {
        const QList<axpeer::Request> all = peer.requestsFor(system, function);
        QMap<QString, QString> out;
        if (all.isEmpty())
            return out;
        const axpeer::Request& r = all.last();
        const int stamp = int(r.columns.indexOf(QStringLiteral("mobile_uuid")));
        for (int i = 0; i < r.columns.size(); ++i) {
            out[r.columns[i]] = r.value(r.columns[i]);
            if (order && i > stamp && !r.columns[i].startsWith(QStringLiteral("terminal_os")) &&
                !r.columns[i].startsWith(QStringLiteral("User")) && r.columns[i] != QStringLiteral("SessionNo"))
                *order << r.columns[i];
        }
        return out;
    }
    int sent(int system, int function) const { return int(peer.requestsFor(system, function).size()); }

    // Every row of `system` made by the family, stamped with the session, its columns set
    // in reverse table order but the first, and sent: the counter gets the stamp first, then
    // the set columns in the order of the calls, each as the text written.
    void everyRowReaches(int system)
    {
        int rowsSent = 0;
        for (const ax::AxPacketSpec* spec : ax::refinancePacketSpecs()) {
            if (spec->subSystemNo != system)
                continue;
            SCOPED_TRACE(spec->className);
            std::shared_ptr<ax::AxTablePacket> p = spec->make();
            const ax::AxUserTradeInfoModels* session = ax::AxTradeConfigration::sharedManager().usermodels();
            ASSERT_NE(session, nullptr);
            session->setLoginInfoToPacket(*p);
            QStringList expected;
            QMap<QString, QString> values;
            for (int i = int(spec->request.size()) - 1; i >= 1; --i) {
                const QString column = QString::fromLatin1(spec->request[i].column);
                const QString value = column.endsWith(QStringLiteral("_date")) ? QStringLiteral("20261228")
                                                                                : QStringLiteral("0%1.50").arg(i);
                spec->request[i].set(*p, value);
                expected << column;
                values[column] = value;
            }
            const int before = sent(system, spec->functionId);
            const int other = sent(system == 112 ? 103 : 112, spec->functionId);
            ax::AxNetEvent event(p);
            ASSERT_TRUE(ax::AxNetworkController::sendRequest(event));
            ASSERT_TRUE(waitFor([&] { return sent(system, spec->functionId) == before + 1; }));
            EXPECT_EQ(sent(system == 112 ? 103 : 112, spec->functionId), other); // the other counter got nothing
            const axpeer::Request r = peer.requestsFor(system, spec->functionId).last();
            ASSERT_FALSE(r.columns.isEmpty());
            EXPECT_EQ(r.columns.first(), QStringLiteral("entrust_way")); // the session stamp first
            EXPECT_EQ(r.value(QStringLiteral("fund_account")), session->account);
            const QStringList tail = r.columns.mid(r.columns.size() - expected.size());
            EXPECT_EQ(tail, expected);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                EXPECT_EQ(r.value(it.key()), it.value()) << it.key().toStdString();
            EXPECT_FALSE(r.columns.contains(QString::fromLatin1(spec->request[0].column)));
            ++rowsSent;
        }
        EXPECT_EQ(rowsSent, 8);
    }

    struct MenuCase {
        const char* tab;
        const char* account;
        const char* component;
        bool barShown;
        qreal segmentTop, listTop;
    };
    void menuPlacesTheBar(const MenuCase& c)
    {
        ASSERT_TRUE(axtest::openRefinanceMenu(*this, c.tab, c.account));
        ax::AxTradeMenuPage* menu = nullptr;
        ASSERT_TRUE(waitFor([&] {
            menu = shown<ax::AxTradeMenuPage>();
            return menu && menu->targetName() == QLatin1String(c.component);
        }));
        ax::AxTradeSubTitleWidgets* bar = ax::AxTradeSubTitleWidgets::tradeSubTitle();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->superview(), menu);
        EXPECT_EQ(bar->isHidden(), !c.barShown);
        EXPECT_EQ(bar->frame(), axp::Rect(0, 0, 320, 30));
        // Both menus have groups: the tabs show, the list below them to the page's bottom.
        ASSERT_FALSE(menu->segment()->isHidden());
        EXPECT_EQ(menu->segment()->frame().y(), c.segmentTop);
        EXPECT_EQ(menu->listView()->frame().y(), c.listTop);
        EXPECT_EQ(menu->listView()->frame().bottom(), menu->frame().height());
        if (c.barShown) {
            // Over the page's own views: a finger on the bar's strip reaches the bar.
            axp::View* hit = driver->window()->hitTest(bar->convertToWindow(bar->bounds().center()));
            EXPECT_TRUE(hit && (hit == bar || hit->isDescendantOfView(bar)));
        }
        driver->record(QStringLiteral("ref_menu_%1").arg(QString::fromLatin1(c.component)));
    }

    // The promise menu's "约定撤单", from the page shown.
    ax::AxStockSearchPage* openWithdrawals()
    {
        tapText(QStringLiteral("约定"));
        waitFor([&] { return tapText(QStringLiteral("约定撤单")); });
        waitFor([&] { return shown<ax::AxStockSearchPage>() != nullptr; });
        return shown<ax::AxStockSearchPage>();
    }
    // The application's row: its "撤单" button, scrolled into view and tapped.
    bool tapWithdrawOf(ax::AxStockSearchPage* list, const QString& id)
    {
        return axtest::tapButtonOfRow(*driver, list, QStringLiteral("refpreapply_id"), id, QStringLiteral("撤单"));
    }

    axpeer::RowActions* rows = nullptr;
    axpeer::RefinanceDesk* desk = nullptr;
};

// The promise menu shows the shared trade sub-title bar over its tabs and its list under
// both; the lending menu places the bar hidden and its tabs at the top.
TEST_F(RefinanceRoad, PromiseMenuShowsTheTradeSubTitleBarOverItsTabs)
{
    menuPlacesTheBar({"融资融券", "2001", "REFPromiseListPage", true, 30, 60});
}

TEST_F(RefinanceRoad, LendingMenuPlacesTheTradeSubTitleBarHidden)
{
    menuPlacesTheBar({"普通交易", "1001", "REFLoanListPage", false, 0, 30});
}

TEST_F(RefinanceRoad, EveryCreditRowReachesTheCreditCounter)
{
    ASSERT_NE(open<ax::AxPromiseCreditPage>("融资融券", "2001", "融资约定申报"), nullptr);
    everyRowReaches(112);
}

TEST_F(RefinanceRoad, EverySecuritiesRowReachesTheSecuritiesCounter)
{
    ASSERT_NE(open<ax::AxLendingPage>("普通交易", "1001", "出借委托"), nullptr);
    everyRowReaches(103);
}

TEST_F(RefinanceRoad, FinancingPromiseIsPlacedListedAndWithdrawn)
{
    auto* page = open<ax::AxPromiseCreditPage>("融资融券", "2001", "融资约定申报");
    ASSERT_NE(page, nullptr);
    // The promisable amount and the credit counter's rate for the default term.
    ASSERT_TRUE(waitFor([&] { return !page->promisableLabel()->text().isEmpty() && !page->rateLabel()->text().isEmpty(); }));
    EXPECT_EQ(page->rateLabel()->text(), axpeer::RefinanceDesk::rateOf(112, QStringLiteral("3")));
    EXPECT_EQ(lastSent(112, 9003).value(QStringLiteral("ref_term")), QStringLiteral("3"));
    EXPECT_EQ(lastSent(112, 9011).value(QStringLiteral("refpreapply_mode")), QStringLiteral("0"));

    // "T+0约定" keeps the dates out of reach; "混合" offers them.
    EXPECT_FALSE(page->startDateField()->isEnabled());
    EXPECT_FALSE(page->endDateField()->isEnabled());
    ASSERT_TRUE(choose(page->modePicker(), page->modeField(), 2));
    EXPECT_EQ(page->modeField()->text(), QStringLiteral("混合"));
    EXPECT_TRUE(page->startDateField()->isEnabled());
    EXPECT_TRUE(page->endDateField()->isEnabled());
    const QString start = page->startDateField()->text();
    ASSERT_TRUE(choose(page->modePicker(), page->modeField(), 0));
    EXPECT_FALSE(page->startDateField()->isEnabled());
    EXPECT_EQ(page->startDateField()->text(), start); // disabled, not emptied

    ASSERT_TRUE(type(page->amountField(), QStringLiteral("20000")));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    const QString confirmation = alertText();
    EXPECT_TRUE(confirmation.contains(QStringLiteral("期限天数:3天"))) << confirmation.toStdString();
    EXPECT_TRUE(confirmation.contains(QStringLiteral("委托金额:20000"))) << confirmation.toStdString();
    // What the promise does not carry is not confirmed: no dates outside "混合", not the
    // promisable amount; the rate stands beside it as the figure of the term sent.
    for (const char* unsent : {"起始日期", "终止日期", "可约金额"})
        EXPECT_FALSE(confirmation.contains(QString::fromUtf8(unsent))) << unsent << " in " << confirmation.toStdString();
    EXPECT_TRUE(confirmation.contains(QStringLiteral("约定利率:") + axpeer::RefinanceDesk::rateOf(112, QStringLiteral("3"))))
        << confirmation.toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    const QString placed = alertText();
    QStringList order;
    const QMap<QString, QString> sentRow = lastSent(112, 9013, &order);
    EXPECT_EQ(order, (QStringList{"money_type", "entrust_balance", "ref_term", "refpreapply_mode"}));
    EXPECT_EQ(sentRow.value(QStringLiteral("money_type")), QStringLiteral("0"));
    EXPECT_EQ(sentRow.value(QStringLiteral("ref_term")), QStringLiteral("3"));
    EXPECT_EQ(sentRow.value(QStringLiteral("refpreapply_mode")), QStringLiteral("0"));
    EXPECT_EQ(sentRow.value(QStringLiteral("fund_account")), QStringLiteral("2001"));
    EXPECT_FALSE(sentRow.contains(QStringLiteral("start_date"))); // not in "T+0约定"
    const QList<axpeer::QueryRow>& applications = rows->listRows(112, 9018);
    ASSERT_FALSE(applications.isEmpty());
    const QString id = applications.last().at(QStringLiteral("refpreapply_id"));
    EXPECT_EQ(placed, QStringLiteral("申请已提交，申请编号：%1").arg(id));
    dismiss();
    // After the order the form is empty: a second order needs its choices again.
    EXPECT_TRUE(page->termField()->text().isEmpty());
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    EXPECT_EQ(alertText(), QStringLiteral("币种类别不能为空！"));
    dismiss();

    // The withdrawal list offers the application; its row action withdraws it (9017).
    const int before = int(applications.size());
    ASSERT_TRUE(back());
    ax::AxStockSearchPage* list = openWithdrawals();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFor([&] { return showsText(id); }));
    ASSERT_TRUE(tapWithdrawOf(list, id)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
    // The question names the application by its number and its amount: two promises of
    // one stock are told apart.
    EXPECT_TRUE(alertText().contains(QStringLiteral("申请编号:") + id)) << alertText().toStdString();
    EXPECT_TRUE(alertText().contains(QStringLiteral("数量:20000"))) << alertText().toStdString();
    driver->record(QStringLiteral("ref_promise_withdraw_question"));
    // The row's action asks first, then sends the withdrawal of that very application.
    for (int guard = 0; guard < 3 && sent(112, 9017) == 0; ++guard) {
        if (!press(QStringLiteral("撤单")) && !press(QStringLiteral("确定")))
            break;
        waitFor([&] { return sent(112, 9017) > 0; }, 30);
    }
    ASSERT_EQ(sent(112, 9017), 1);
    EXPECT_EQ(lastSent(112, 9017).value(QStringLiteral("refpreapply_id")), id);
    EXPECT_TRUE(waitFor([&] { return int(rows->listRows(112, 9018).size()) == before - 1; }));
}

TEST_F(RefinanceRoad, MixedModeSendsTheChosenDates)
{
    auto* page = open<ax::AxPromiseCreditPage>("融资融券", "2001", "融资约定申报");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(choose(page->modePicker(), page->modeField(), 2));
    ASSERT_TRUE(choose(page->termPicker(), page->termField(), 3)); // 28天
    ASSERT_TRUE(type(page->amountField(), QStringLiteral("30000")));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    const QString today = axp::Clock::current().wallNow().date().toString(QStringLiteral("yyyyMMdd"));
    const QString confirmation = alertText().replace(QLatin1Char('\n'), QLatin1Char('\r'));
    EXPECT_TRUE(confirmation.contains(QStringLiteral("起始日期:%1\r终止日期:%1\r").arg(today))) << confirmation.toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(alertText().startsWith(QStringLiteral("申请已提交，申请编号：")));
    const QMap<QString, QString> r = lastSent(112, 9013);
    EXPECT_EQ(r.value(QStringLiteral("refpreapply_mode")), QStringLiteral("2"));
    EXPECT_EQ(r.value(QStringLiteral("ref_term")), QStringLiteral("28"));
    EXPECT_EQ(r.value(QStringLiteral("start_date")), today);
    EXPECT_EQ(r.value(QStringLiteral("end_date")), today);
}

// The securities promise is confirmed in its own words: the stock it promises and the
// quantity, never the financing's currency or "委托金额".
TEST_F(RefinanceRoad, SecuritiesPromiseConfirmsTheStockAndItsQuantity)
{
    auto* page = open<ax::AxPromiseCreditPage>("融资融券", "2001", "融券约定申报");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(type(page->codeField(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return !page->promisableLabel()->text().isEmpty() && !page->accountField()->text().isEmpty(); }));
    // A missing quantity is named a quantity, not an amount.
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    EXPECT_EQ(alertText(), QStringLiteral("委托数量不能为空！"));
    dismiss();
    ASSERT_TRUE(type(page->amountField(), QStringLiteral("1000")));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    const QString confirmation = alertText().replace(QLatin1Char('\n'), QLatin1Char('\r'));
    EXPECT_TRUE(confirmation.startsWith(QStringLiteral("股票代码:600000\r股票名称:"))) << confirmation.toStdString();
    EXPECT_TRUE(confirmation.contains(QStringLiteral("\r委托数量:1000\r"))) << confirmation.toStdString();
    for (const char* unsent : {"币种类别", "委托金额", "起始日期", "可约数量"})
        EXPECT_FALSE(confirmation.contains(QString::fromUtf8(unsent))) << unsent << " in " << confirmation.toStdString();
    EXPECT_TRUE(confirmation.contains(QStringLiteral("约定利率:") + axpeer::RefinanceDesk::rateOf(112, QStringLiteral("3"))))
        << confirmation.toStdString();
    driver->record(QStringLiteral("ref_securities_promise_confirm"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(alertText().startsWith(QStringLiteral("申请已提交，申请编号：")));
    EXPECT_EQ(lastSent(112, 9014).value(QStringLiteral("entrust_amount")), QStringLiteral("1000"));
    dismiss();
    // A second promise of the stock: the reset form asks no promisable quantity without a
    // term and a mode (the counter would refuse it), and asks it once they are chosen.
    const int asked = sent(112, 9010);
    ASSERT_TRUE(type(page->codeField(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return !page->accountField()->text().isEmpty(); }));
    waitFor([] { return false; }, 20);
    EXPECT_EQ(sent(112, 9010), asked) << "a promisable quantity asked without its term and mode";
    EXPECT_TRUE(driver->alerts().isEmpty()) << alertText().toStdString();
    ASSERT_TRUE(choose(page->termPicker(), page->termField(), 0));
    ASSERT_TRUE(choose(page->modePicker(), page->modeField(), 0));
    ASSERT_TRUE(waitFor([&] { return !page->promisableLabel()->text().isEmpty(); }));
    EXPECT_EQ(lastSent(112, 9010).value(QStringLiteral("ref_term")), QStringLiteral("3"));
    EXPECT_TRUE(driver->alerts().isEmpty()) << alertText().toStdString();

    // Its withdrawal asks about the stock by its name, not by the kind of promise.
    const QString id = rows->listRows(112, 9018).last().at(QStringLiteral("refpreapply_id"));
    ASSERT_TRUE(back());
    ax::AxStockSearchPage* list = openWithdrawals();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFor([&] { return showsText(id); }));
    ASSERT_TRUE(tapWithdrawOf(list, id)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
    EXPECT_TRUE(alertText().contains(QStringLiteral("名称:鹏丰银行"))) << alertText().toStdString();
    EXPECT_FALSE(alertText().contains(QStringLiteral("融券约定"))) << alertText().toStdString();
    driver->record(QStringLiteral("ref_securities_promise_withdraw_question"));
}

// The quantity a contract row fills in is replaced by what the customer types into it: a
// typed 10000 goes as 10000, never as "50000.0010000" read as 50000.001.
TEST_F(RefinanceRoad, AnExtensionTypedIntoThePrefilledQuantityReplacesIt)
{
    auto* page = open<ax::AxPromisExtendAndReturnPage>("融资融券", "2001", "约定展期");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("融资约定")); })); // the contract's row
    ASSERT_EQ(page->quantityField()->text(), QStringLiteral("50000.00"));
    ASSERT_TRUE(driver->tap(page->quantityField()));
    ASSERT_TRUE(driver->typeText(page->quantityField(), QStringLiteral("10000")));
    EXPECT_EQ(page->quantityField()->text(), QStringLiteral("10000"));
    page->quantityField()->resignFirstResponder();
    ASSERT_TRUE(tapText(QStringLiteral("展期")));
    EXPECT_EQ(alertText().replace(QLatin1Char('\n'), QLatin1Char('\r')).trimmed(), QStringLiteral("合约编号:\rC9001\r展期数量:10000"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    EXPECT_TRUE(alertText().startsWith(QStringLiteral("申请已提交，申请编号：P")));
    EXPECT_EQ(lastSent(112, 9015).value(QStringLiteral("entrust_amount")), QStringLiteral("10000"));
}

TEST_F(RefinanceRoad, ReturnSaysReturnThroughoutAndSends9016)
{
    auto* page = open<ax::AxPromisExtendAndReturnPage>("融资融券", "2001", "约定归还");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(showsText(QStringLiteral("归还数量")));
    EXPECT_EQ(page->confirmButton()->currentTitle(), QStringLiteral("归还"));
    // Empty quantity: the return's own words.
    ASSERT_TRUE(type(page->contractField(), QStringLiteral("C9001")));
    ASSERT_TRUE(tapText(QStringLiteral("归还")));
    EXPECT_EQ(alertText(), QStringLiteral("归还数量不能为空！"));
    dismiss();
    // The typing filter judges the whole text: a letter never gets in, 0.5 does.
    ASSERT_TRUE(type(page->quantityField(), QStringLiteral("1a")));
    EXPECT_EQ(page->quantityField()->text(), QStringLiteral("1"));
    // A contract row fills both fields.
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("融资约定")); })); // the contract's row
    EXPECT_EQ(page->contractField()->text(), QStringLiteral("C9001"));
    EXPECT_EQ(page->quantityField()->text(), QStringLiteral("50000.00"));
    ASSERT_TRUE(type(page->quantityField(), QStringLiteral("1000.5")));
    ASSERT_TRUE(tapText(QStringLiteral("归还")));
    EXPECT_EQ(alertText().replace(QLatin1Char('\n'), QLatin1Char('\r')).trimmed(), QStringLiteral("合约编号:\rC9001\r归还数量:1000.5"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    EXPECT_TRUE(alertText().startsWith(QStringLiteral("申请已提交，申请编号：P")));
    const QMap<QString, QString> r = lastSent(112, 9016);
    EXPECT_EQ(r.value(QStringLiteral("cashcompact_id")), QStringLiteral("C9001"));
    EXPECT_EQ(r.value(QStringLiteral("entrust_amount")), QStringLiteral("1000.5"));
    EXPECT_EQ(desk->promiseContracts(QStringLiteral("2001")).value(0).amount, QStringLiteral("48999.50"));
    EXPECT_EQ(sent(112, 9015), 0);
}

TEST_F(RefinanceRoad, LendingOrderIntentionAndFirm)
{
    auto* page = open<ax::AxLendingPage>("普通交易", "1001", "出借委托");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(type(page->codeField(), QStringLiteral("000001")));
    ASSERT_TRUE(waitFor([&] { return !page->lendableLabel()->text().isEmpty() && !page->rateLabel()->text().isEmpty(); }));
    // The peer answers "1000.00": a whole number of shares shows.
    EXPECT_EQ(page->lendableLabel()->text(), QStringLiteral("1000"));
    // The securities counter's rate, not the credit counter's, under the same 9003.
    EXPECT_EQ(page->rateLabel()->text(), axpeer::RefinanceDesk::rateOf(103, QStringLiteral("3")));
    EXPECT_NE(page->rateLabel()->text(), axpeer::RefinanceDesk::rateOf(112, QStringLiteral("3")));
    const QMap<QString, QString> rate = lastSent(103, 9003);
    EXPECT_EQ(rate.value(QStringLiteral("ref_type")), QStringLiteral("1"));
    EXPECT_EQ(rate.value(QStringLiteral("ref_bs")), QStringLiteral("2"));
    EXPECT_EQ(sent(112, 9003), 0);

    // More than may be lent stops at the form with its words; no confirmation opens.
    ASSERT_TRUE(type(page->quantityField(), QStringLiteral("1001")));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    EXPECT_EQ(alertText(), QStringLiteral("委托数量超过可出借数量！"));
    EXPECT_FALSE(alertSays(QStringLiteral("交易确认")));
    dismiss();
    EXPECT_EQ(sent(103, 9051), 0);

    // A firm order needs its agreement number.
    ASSERT_TRUE(choose(page->declarationPicker(), page->declarationField(), 1));
    EXPECT_TRUE(page->agreementField()->isEnabled());
    ASSERT_TRUE(type(page->quantityField(), QStringLiteral("300")));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    EXPECT_EQ(alertText(), QStringLiteral("约定号不能为空！"));
    dismiss();
    ASSERT_TRUE(type(page->agreementField(), QStringLiteral("778899")));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    alertText();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    const QString placed = alertText();
    const QMap<QString, QString> firm = lastSent(103, 9051);
    EXPECT_EQ(firm.value(QStringLiteral("cbpconfer_id")), QStringLiteral("778899"));
    EXPECT_EQ(firm.value(QStringLiteral("entrust_amount")), QStringLiteral("300"));
    EXPECT_EQ(firm.value(QStringLiteral("exchange_type")), QStringLiteral("2"));
    EXPECT_FALSE(firm.value(QStringLiteral("stock_account")).isEmpty());
    EXPECT_EQ(placed, QStringLiteral("委托请求已提交，委托编号：%1").arg(rows->listRows(103, 9055).last().at(QStringLiteral("entrust_no"))));
    dismiss();

    // Back to an intention with an agreement number typed before: the order never carries it.
    ASSERT_TRUE(type(page->codeField(), QStringLiteral("000001")));
    ASSERT_TRUE(waitFor([&] { return !page->lendableLabel()->text().isEmpty(); }));
    ASSERT_TRUE(type(page->agreementField(), QStringLiteral("112233")));
    ASSERT_TRUE(choose(page->declarationPicker(), page->declarationField(), 0));
    EXPECT_FALSE(page->agreementField()->isEnabled());
    ASSERT_TRUE(type(page->quantityField(), QStringLiteral("200")));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    alertText();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(alertText().startsWith(QStringLiteral("委托请求已提交，委托编号：")));
    ASSERT_EQ(sent(103, 9051), 2);
    EXPECT_FALSE(lastSent(103, 9051).contains(QStringLiteral("cbpconfer_id")));
}

// The rate belongs to the term it was asked for: each page asks it again for a term picked
// after the lookup, shows nothing of the earlier term meanwhile, and confirms the rate of
// the term it sends.
class RefinanceTermRoad : public RefinanceRoad {
protected:
    struct Form {
        int system;
        ax::AxRefinanceFormPage* page;
        ax::AxRefPicker* terms;
        axp::TextField* termField;
        axp::Label* rate;
        const char* rateLine;
        int order;
    };
    void termIsAskedItsOwnRate(const Form& f)
    {
        const QString threeDays = axpeer::RefinanceDesk::rateOf(f.system, QStringLiteral("3"));
        const QString longTerm = axpeer::RefinanceDesk::rateOf(f.system, QStringLiteral("182"));
        ASSERT_EQ(f.rate->text(), threeDays);
        // "182天", its rate late: the 3-day rate goes at once.
        axpeer::FunctionFaultSpec late;
        late.mode = axpeer::FunctionFault::Late;
        late.lateMs = 3000;
        peer.setFunctionFault(f.system, 9003, late);
        const int asked = sent(f.system, 9003);
        ASSERT_TRUE(choose(f.terms, f.termField, 4));
        ASSERT_EQ(f.termField->text(), QStringLiteral("182天"));
        EXPECT_NE(f.rate->text(), threeDays) << "the 3-day rate stayed beside 182 days";
        ASSERT_TRUE(waitFor([&] { return sent(f.system, 9003) > asked; }));
        EXPECT_EQ(lastSent(f.system, 9003).value(QStringLiteral("ref_term")), QStringLiteral("182"));
        ASSERT_TRUE(waitFor([&] { return f.rate->text() == longTerm; }));
        ASSERT_TRUE(tapText(QStringLiteral("确定")));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("交易确认")); }));
        // The confirmation names the term sent, and beside it the rate answered for that
        // term (a rate is no column of the request): never the 3-day one.
        EXPECT_TRUE(alertSays(QStringLiteral("期限天数:182天"))) << alertText().toStdString();
        EXPECT_TRUE(alertSays(QString::fromUtf8(f.rateLine) + longTerm)) << alertText().toStdString();
        EXPECT_FALSE(alertSays(QString::fromUtf8(f.rateLine) + threeDays)) << alertText().toStdString();
        ASSERT_TRUE(press(QStringLiteral("确定")));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("已提交，")); })) << alertText().toStdString();
        EXPECT_EQ(lastSent(f.system, f.order).value(QStringLiteral("ref_term")), QStringLiteral("182"));
    }
};

TEST_F(RefinanceTermRoad, LendingAsksTheRateOfATermPickedAfterTheLookup)
{
    auto* page = open<ax::AxLendingPage>("普通交易", "1001", "出借委托");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(type(page->codeField(), QStringLiteral("000001")));
    ASSERT_TRUE(waitFor([&] { return !page->rateLabel()->text().isEmpty() && !page->lendableLabel()->text().isEmpty(); }));
    ASSERT_TRUE(type(page->quantityField(), QStringLiteral("200")));
    termIsAskedItsOwnRate({103, page, page->termPicker(), page->termField(), page->rateLabel(), "年化利率:", 9051});
}

TEST_F(RefinanceTermRoad, FinancingPromiseAsksTheRateOfAPickedTerm)
{
    auto* page = open<ax::AxPromiseCreditPage>("融资融券", "2001", "融资约定申报");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return !page->rateLabel()->text().isEmpty(); }));
    ASSERT_TRUE(type(page->amountField(), QStringLiteral("20000")));
    termIsAskedItsOwnRate({112, page, page->termPicker(), page->termField(), page->rateLabel(), "约定利率:", 9013});
    // The promisable amount belongs to the mode: another mode asks it again.
    dismiss();
    ASSERT_TRUE(choose(page->modePicker(), page->modeField(), 0));
    ASSERT_TRUE(choose(page->termPicker(), page->termField(), 0));
    ASSERT_TRUE(choose(page->currencyPicker(), page->currencyField(), 0));
    const int asked = sent(112, 9011);
    ASSERT_TRUE(choose(page->modePicker(), page->modeField(), 1));
    ASSERT_TRUE(waitFor([&] { return sent(112, 9011) > asked && !page->promisableLabel()->text().isEmpty(); }));
    EXPECT_EQ(lastSent(112, 9011).value(QStringLiteral("refpreapply_mode")), QStringLiteral("1"));
}

// The lendable quantity and the order follow the holding tapped: its own stockholder
// account, not the main account of its market.
TEST_F(RefinanceRoad, ATappedHoldingLendsFromItsOwnStockholderAccount)
{
    auto* page = open<ax::AxLendingPage>("普通交易", "1001", "出借委托");
    ASSERT_NE(page, nullptr);
    ax::AxStockPositionView* holdings = page->listView();
    auto rowOf = [&](const char* account, const char* code) {
        for (int i = 0; i < holdings->model().count(); ++i)
            if (const ax::AxPositionRowData* r = holdings->model().rowDataOfRow(i);
                r && r->stockAccount == QLatin1String(account) && r->codeValue == QLatin1String(code))
                return i;
        return -1;
    };
    ASSERT_TRUE(waitFor([&] { return rowOf("A0001", "600000") >= 0 && rowOf("A0002", "600000") >= 0; }));
    struct Case {
        const char* account;
        const char* lendable;
    };
    for (const Case& c : {Case{"A0001", "500"}, Case{"A0002", "300"}, Case{"A0001", "500"}}) {
        SCOPED_TRACE(c.account);
        const int row = rowOf(c.account, "600000");
        axp::TableViewCell* cell = holdings->tableView()->cellForRowAtIndexPath(axp::IndexPath{0, row});
        ASSERT_NE(cell, nullptr);
        const int asked = sent(103, 9050);
        ASSERT_TRUE(driver->tap(cell));
        ASSERT_TRUE(waitFor([&] { return sent(103, 9050) > asked && page->lendableLabel()->text() == QLatin1String(c.lendable); }))
            << page->lendableLabel()->text().toStdString();
        EXPECT_EQ(lastSent(103, 9050).value(QStringLiteral("stock_account")), QString::fromLatin1(c.account));
        EXPECT_EQ(page->stockAccount(), QString::fromLatin1(c.account));
    }
    // All 500 shares of that holding are lent from it.
    ASSERT_TRUE(type(page->quantityField(), QStringLiteral("500")));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托数量:500")); })) << alertText().toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); })) << alertText().toStdString();
    EXPECT_EQ(lastSent(103, 9051).value(QStringLiteral("stock_account")), QStringLiteral("A0001"));
    EXPECT_EQ(lastSent(103, 9051).value(QStringLiteral("entrust_amount")), QStringLiteral("500"));
}

// The holdings under the lending form lie in a paged area one page wide, with the two-dot
// indicator along its bottom; the dot follows the area's offset.
TEST_F(RefinanceRoad, LendingHoldingsHaveTheTwoDotIndicator)
{
    auto* page = open<ax::AxLendingPage>("普通交易", "1001", "出借委托");
    ASSERT_NE(page, nullptr);
    axp::ScrollView* area = page->pagedArea();
    ax::AxPageControl* dots = page->pageIndicator();
    ASSERT_NE(area, nullptr);
    ASSERT_NE(dots, nullptr);
    EXPECT_TRUE(page->listView()->isDescendantOfView(area));
    EXPECT_EQ(area->contentSize().width(), area->frame().width());
    // Under the buttons, down to the page's bottom; the dots 10 high along it.
    const axp::Rect buttons = page->confirmButton()->convertRectToView(page->confirmButton()->bounds(), page);
    const axp::Rect areaOnPage = area->convertRectToView(area->bounds(), page);
    EXPECT_GE(areaOnPage.top(), buttons.bottom());
    EXPECT_EQ(areaOnPage.bottom(), page->frame().height());
    const axp::Rect dotsOnPage = dots->convertRectToView(dots->bounds(), page);
    EXPECT_EQ(dotsOnPage.height(), 10);
    EXPECT_EQ(dotsOnPage.bottom(), areaOnPage.bottom());
    EXPECT_EQ(dots->numberOfPages(), 2);
    EXPECT_FALSE(dots->isUserInteractionEnabled());
    EXPECT_FALSE(dots->imageNormal().isNull());
    EXPECT_FALSE(dots->imageHighlight().isNull());
    // The holdings answered: the area shows them (403 on the securities counter).
    ASSERT_TRUE(waitFor([&] { return sent(103, 403) > 0 && showsText(QStringLiteral("600000")); }));
    EXPECT_EQ(dots->currentPage(), 0);
    for (const auto& [x, page_] : {std::pair{199.0, 0}, {200.0, 1}, {0.0, 0}}) {
        area->setContentOffset(axp::Point(x, 0));
        EXPECT_EQ(dots->currentPage(), page_) << x;
    }
}

// The forms' places under the keyboard: the promise form scrolled 50 (financing) or 130
// (securities) points while the order amount is edited; the lending page taller and
// scrollable while the keyboard is up, back at its top and still when it goes.
TEST_F(RefinanceRoad, FormsTakeTheirPlacesUnderTheKeyboard)
{
    const auto edit = [&](axp::TextField* field) {
        return driver->tap(field) && waitFor([&] { return field->isFirstResponder() && driver->keyboardShown(); });
    };
    const auto done = [&](axp::TextField* field) {
        field->resignFirstResponder();
        return waitFor([&] { return !driver->keyboardShown(); });
    };
    auto* financing = open<ax::AxPromiseCreditPage>("融资融券", "2001", "融资约定申报");
    ASSERT_NE(financing, nullptr);
    ASSERT_TRUE(waitFor([&] { return !financing->rateLabel()->text().isEmpty(); }));
    ASSERT_TRUE(edit(financing->amountField()));
    EXPECT_EQ(financing->formScroll()->contentOffset().y(), 50);
    driver->record(QStringLiteral("ref_financing_keyboard"));
    ASSERT_TRUE(done(financing->amountField()));
    EXPECT_EQ(financing->formScroll()->contentOffset().y(), 0);

    ASSERT_TRUE(back());
    auto* securities = [&]() -> ax::AxPromiseCreditPage* {
        if (!waitFor([&] { return tapText(QStringLiteral("融券约定申报")); }))
            return nullptr;
        ax::AxPromiseCreditPage* p = nullptr;
        waitFor([&] { return (p = shown<ax::AxPromiseCreditPage>()) && p->pageType() == 1; });
        return p;
    }();
    ASSERT_NE(securities, nullptr);
    // The code field: the keyboard up, the form where it was; then the amount.
    ASSERT_TRUE(edit(securities->codeField()));
    EXPECT_EQ(securities->formScroll()->contentOffset().y(), 0);
    ASSERT_TRUE(done(securities->codeField()));
    ASSERT_TRUE(edit(securities->amountField()));
    EXPECT_EQ(securities->formScroll()->contentOffset().y(), 130);
    ASSERT_TRUE(done(securities->amountField()));
    EXPECT_EQ(securities->formScroll()->contentOffset().y(), 0);
}

TEST_F(RefinanceRoad, LendingFormScrollsOnlyWhileTheKeyboardIsUp)
{
    auto* page = open<ax::AxLendingPage>("普通交易", "1001", "出借委托");
    ASSERT_NE(page, nullptr);
    axp::ScrollView* form = page->formScroll();
    const qreal height = page->frame().height();
    EXPECT_FALSE(form->isScrollEnabled());
    EXPECT_EQ(form->contentSize().height(), height);
    ASSERT_TRUE(driver->tap(page->quantityField()));
    ASSERT_TRUE(waitFor([&] { return driver->keyboardShown(); }));
    EXPECT_TRUE(form->isScrollEnabled());
    EXPECT_EQ(form->contentSize().height(), height + 220);
    // The quantity and the buttons that send or clear it stand clear of the keyboard.
    const axp::Rect keyboard = driver->keyboardView()->convertRectToView(driver->keyboardView()->bounds(), nullptr);
    for (axp::View* v : std::initializer_list<axp::View*>{page->quantityField(), page->confirmButton(), page->resetButton()})
        EXPECT_LE(v->convertRectToView(v->bounds(), nullptr).bottom(), keyboard.top()) << axtest::UiDriver::textOf(v).toStdString();
    EXPECT_TRUE(driver->tap(page->confirmButton())) << "a finger reaches 确定";
    for (axp::AlertView* a : driver->alerts())
        a->dismissWithClickedButtonIndex(-1, false);
    ASSERT_TRUE(driver->tap(page->quantityField()));
    ASSERT_TRUE(waitFor([&] { return driver->keyboardShown(); }));
    driver->record(QStringLiteral("ref_lending_keyboard"));
    // A drag moves the taller form while the keyboard is up.
    driver->drag(axp::Point(160, 300), axp::Point(160, 150));
    driver->settle();
    EXPECT_GT(form->contentOffset().y(), 0);
    page->quantityField()->resignFirstResponder();
    ASSERT_TRUE(waitFor([&] { return !driver->keyboardShown(); }));
    EXPECT_EQ(form->contentOffset().y(), 0);
    EXPECT_FALSE(form->isScrollEnabled());
    EXPECT_EQ(form->contentSize().height(), height);
}

TEST_F(RefinanceRoad, EarlyTerminationSendsTheStoredAmountAndReasonCode)
{
    auto* page = open<ax::AxPrepaymentPage>("普通交易", "1001", "提前终止");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("L7001")); }));
    EXPECT_EQ(page->contractField()->text(), QStringLiteral("L7001"));
    ASSERT_TRUE(choose(page->reasonPicker(), page->reasonField(), 3));
    EXPECT_EQ(page->reasonField()->text(), QStringLiteral("其它原因"));
    waitFor([] { return false; }, 5); // the sheet has gone
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    EXPECT_TRUE(alertText().replace(QLatin1Char('\n'), QLatin1Char('\r')).startsWith(QStringLiteral("合约编号:\rL7001\r提前终止数量:5000\r提前终止日期:\r")));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    EXPECT_TRUE(alertText().startsWith(QStringLiteral("委托请求已提交，委托编号：")));
    const QMap<QString, QString> r = lastSent(103, 9053);
    EXPECT_EQ(r.value(QStringLiteral("compact_id")), QStringLiteral("L7001"));
    EXPECT_EQ(r.value(QStringLiteral("entrust_amount")), QStringLiteral("5000"));
    EXPECT_EQ(r.value(QStringLiteral("preend_reason")), QStringLiteral("99"));
    EXPECT_EQ(r.value(QStringLiteral("stock_account")), QStringLiteral("A0002"));
    EXPECT_EQ(r.value(QStringLiteral("exchange_type")), QStringLiteral("1"));
    dismiss();
    // After the reset the reason must be chosen again.
    EXPECT_TRUE(page->reasonField()->text().isEmpty());

    // The counter's book: the contract is listed as terminating, and takes no second one.
    ASSERT_TRUE(desk->lendingContracts(QStringLiteral("1001")).value(0).terminating());
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("提前终止申报")); }));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("L7001")); }));
    // The reset emptied the date too: today's, from its sheet.
    ASSERT_TRUE(driver->tap(page->dateOfEnd()));
    ASSERT_TRUE(waitFor([&] { return page->datePicker() != nullptr; }));
    for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxPickerViewSheet*>(v) != nullptr; }))
        if (!v->isHidden() && v->window())
            static_cast<ax::AxPickerViewSheet*>(v)->doOK();
    ASSERT_TRUE(waitFor([&] { return !page->dateOfEnd()->text().isEmpty(); }));
    ASSERT_TRUE(choose(page->reasonPicker(), page->reasonField(), 0));
    waitFor([] { return false; }, 5);
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    alertText();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    EXPECT_EQ(alertText(), QStringLiteral("合约已申请提前终止"));
    EXPECT_EQ(desk->done(103, 9053), 1);
    dismiss();
    // Nor an extension of the contract ending.
    ASSERT_TRUE(back());
    auto* consent = [&]() -> ax::AxAgreeExtendPage* {
        if (!waitFor([&] { return tapText(QStringLiteral("同意展期")); }))
            return nullptr;
        waitFor([&] { return shown<ax::AxAgreeExtendPage>() != nullptr; });
        return shown<ax::AxAgreeExtendPage>();
    }();
    ASSERT_NE(consent, nullptr);
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("L7001")); }));
    ASSERT_TRUE(type(consent->quantityField(), QStringLiteral("12")));
    ASSERT_TRUE(type(consent->oppositeField(), QStringLiteral("M5566")));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    alertText();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    EXPECT_EQ(alertText(), QStringLiteral("合约已申请提前终止，不能展期"));
    EXPECT_EQ(desk->done(103, 9054), 0);
}

TEST_F(RefinanceRoad, ExtensionConsentQuantityRule)
{
    auto* page = open<ax::AxAgreeExtendPage>("普通交易", "1001", "同意展期");
    ASSERT_NE(page, nullptr);
    // A typed contract number is looked up (9056 with compact_id) when its field ends editing.
    ASSERT_TRUE(type(page->contractField(), QStringLiteral("L7001")));
    ASSERT_TRUE(waitFor([&] { return page->contract().compactAmount == QStringLiteral("5000"); }));
    EXPECT_EQ(lastSent(103, 9056).value(QStringLiteral("compact_id")), QStringLiteral("L7001"));
    // The counterparty's contract is the counterparty's margin contract, by that name.
    ASSERT_TRUE(type(page->quantityField(), QStringLiteral("12")));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    EXPECT_EQ(alertText(), QStringLiteral("对方保证金合约编号不能为空！"));
    dismiss();
    ASSERT_TRUE(type(page->oppositeField(), QStringLiteral("M5566")));
    for (const char* bad : {"0", "0.5"}) {
        ASSERT_TRUE(type(page->quantityField(), QString::fromLatin1(bad)));
        ASSERT_TRUE(tapText(QStringLiteral("确定")));
        EXPECT_EQ(alertText(), QStringLiteral("同意展期数量输入不正确！")) << bad;
        dismiss();
    }
    EXPECT_EQ(sent(103, 9054), 0);
    ASSERT_TRUE(driver->tap(page->recallBox()));
    EXPECT_TRUE(page->recallFlag());
    ASSERT_TRUE(type(page->quantityField(), QStringLiteral("12")));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    // The recall flag it sends is confirmed with it.
    EXPECT_TRUE(alertText().contains(QStringLiteral("索还标志:是")));
    EXPECT_TRUE(alertText().contains(QStringLiteral("对方保证金合约编号:"))) << alertText().toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    EXPECT_TRUE(alertText().startsWith(QStringLiteral("委托请求已提交，委托编号：")));
    const QMap<QString, QString> r = lastSent(103, 9054);
    EXPECT_EQ(r.value(QStringLiteral("entrust_amount")), QStringLiteral("12"));
    EXPECT_EQ(r.value(QStringLiteral("preend_flag")), QStringLiteral("1"));
    EXPECT_EQ(r.value(QStringLiteral("oppcsfc_compact_id")), QStringLiteral("M5566"));
    EXPECT_EQ(r.value(QStringLiteral("init_date")), desk->lendingContracts(QStringLiteral("1001")).value(0).initDate);
    dismiss();
    // The recall flag outlives the reset.
    EXPECT_TRUE(page->recallFlag());
}

} // namespace
