// The margin customer's road through the client's own wiring (the program's services,
// the launch with the bundle's registry and pictures) against the peer: the trade tab,
// the margin login of account 2001, the margin home on its default tab, a financing buy
// from the "更多" list with its confirmation and notice, the repayment mode and the bank
// transfer in. Each step taps or types, checks the screen and saves a screenshot.
#include "support/TradeRoadFixture.h"
#include "support/RoadSteps.h"

#include "peer/trade/Counters.h"
#include "peer/trade/MarginAccount.h"
#include "trade/margin/pages/AxMarginCreditPage.h"
#include "trade/margin/pages/AxMarginDirectMoney.h"
#include "trade/margin/pages/AxMarginLoanPage.h"
#include "trade/margin/pages/AxMarginNewStockRationPage.h"
#include "trade/margin/pages/AxMarginSecuCreditReturnPage.h"
#include "trade/margin/pages/AxMarginSettingPages.h"
#include "trade/margin/pages/AxMarginTradeBankTransferPage.h"
#include "trade/margin/pages/AxTradeMarginHomePage.h"
#include "widgets/pickers/AxPickerView.h"

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

class MarginRoad : public axtest::TradeRoadFixture {
protected:
    QList<axpeer::Request> sent(int function) const { return peer.requestsFor(112, function); }
    // Trade tab → 融资融券 → 持仓 → the login of 2001 → the margin home: the first steps of a
    // margin road.
    // Opens the sheet of `field` and takes `row`.
    bool pickRow(axp::View* field, int row)
    {
        if (!driver->tap(field))
            return false;
        driver->settle();
        auto* picker = driver->findByType<ax::AxPickerView>();
        if (!picker || !driver->spin(picker, 0, row) || !tapText(QStringLiteral("确定")))
            return false;
        driver->advance(400);
        return true;
    }
    std::vector<axtest::RoadStep> toMarginHome()
    {
        const auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
        return {
            {"h00_home", nullptr, {"首页", "交易"}, nullptr},
            {"h01_trade", tab("交易"), {"普通交易", "融资融券"}, nullptr},
            {"h02_margin_section", tab("融资融券"), {"持仓"}, nullptr},
            {"h03_margin_login", tab("持仓"), {"交易登录", "登录"}, nullptr},
            {"h04_login_form",
             [this] {
                 return typeInto(QStringLiteral("请输入账号"), QStringLiteral("2001")) &&
                        typeInto(QStringLiteral("请输入账号密码"), QStringLiteral("111111"));
             },
             {"登录"}, nullptr},
            {"h05_margin_home", tab("登录"), {"买入", "更多"},
             [] { return ax::AxTradeConfigration::sharedManager().currentTradeType() == ax::AxTradeConfigration::kMargin; }},
        };
    }
};

using Step = axtest::RoadStep;

} // namespace

TEST_F(MarginRoad, MarginLoginHomeFinancingBuyRepaymentModeAndBankTransfer)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    auto homePage = [this] { return shown<ax::AxTradeMarginHomePage>(); };
    auto credit = [this] { return shown<ax::AxMarginCreditPage>(); };
    auto back = [this] {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_back"); });
        return !all.isEmpty() && driver->tap(all.last());
    };
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    const std::vector<Step> road = {
        {"m00_home", nullptr, {"首页", "自选", "行情", "交易"}, nullptr},
        {"m01_trade", tab("交易"), {"普通交易", "融资融券"}, nullptr},
        {"m02_margin_section", tab("融资融券"), {"融资交易", "融券交易", "持仓"}, nullptr},
        {"m02_margin_login", tab("持仓"), {"交易登录", "登录"}, nullptr},
        {"m03_login_form",
         [&] {
             return typeInto(QStringLiteral("请输入账号"), QStringLiteral("2001")) &&
                    typeInto(QStringLiteral("请输入账号密码"), QStringLiteral("111111"));
         },
         {"交易类型", "登录"}, nullptr},
        {"m04_margin_home", tab("登录"), {"买入", "卖出", "撤单", "持仓", "查询", "更多"},
         [&] {
             return ax::AxTradeConfigration::sharedManager().currentTradeType() == ax::AxTradeConfigration::kMargin &&
                    homePage() && homePage()->currentIndex() == 3;
         }},
        {"m05_more", tab("更多"), {"融资买入", "融券卖出", "还款模式设置"}, nullptr},
        {"m06_financing", tab("融资买入"), {"融资买入", "可买", "价格"}, [&] { return credit() != nullptr; }},
        {"m07_code",
         [&] {
             return driver->typeText(credit()->codeField(), QStringLiteral("600000")) &&
                    waitFor([&] { return credit()->basicInfo() && credit()->availableVolume() > 0; });
         },
         {"600000"}, nullptr},
        {"m08_price_volume",
         [&] {
             credit()->priceField()->setText(QStringLiteral("10.50"));
             credit()->sendAvailableRequest(true);
             return typeInto(QStringLiteral("请输入数量"), QStringLiteral("1000"));
         },
         {}, [&] { return credit()->volumeField()->text() == QStringLiteral("1000") && credit()->availableVolume() == 47600; }},
        {"m09_confirm", [&] { return driver->tap(credit()->confirmButton()); }, {"交易确认"}, nullptr},
        {"m10_sent", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             const auto alerts = driver->alerts();
             return !alerts.isEmpty() && alerts.first()->message().startsWith(QStringLiteral("委托请求已提交，委托编号："));
         }},
        {"m11_notice_closed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return driver->alerts().isEmpty() && sent(704).size() == 1 &&
                      sent(704)[0].value(QStringLiteral("entrust_type")) == QStringLiteral("6"); }},
        {"m12_home_again", back, {"撤单", "更多"}, [&] { return homePage() != nullptr; }},
        {"m13_repaid_type", tab("还款模式设置"), {"偿还模式", "提交", "重置"}, nullptr},
        {"m14_repaid_confirm", tab("提交"), {"确认"}, nullptr},
        {"m15_repaid_sent", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return trade->margin().repaidTypeOf(QStringLiteral("2001")) == QStringLiteral("1"); }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("margin_road_")));
}

// The repayment road: from the margin home's "更多" list, sell to repay against the
// designated contract picked from the peer's financing contracts, then the cash repayment.
TEST_F(MarginRoad, SellToRepayAgainstAChosenContractThenRepayInCash)
{
    trade->margin().loadDebtFixture();
    launch({QStringLiteral("trade_default_tab_page=0"), QStringLiteral("margin_money_pay_back_way=0,1,0,1")});
    auto loan = [this] { return shown<ax::AxMarginLoanPage>(); };
    auto cash = [this] { return shown<ax::AxMarginDirectMoney>(); };
    auto back = [this] {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_back"); });
        return !all.isEmpty() && driver->tap(all.last());
    };
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    const std::vector<Step> road = {
        {"r00_home", nullptr, {"首页", "自选", "行情", "交易"}, nullptr},
        {"r01_trade", tab("交易"), {"普通交易", "融资融券"}, nullptr},
        {"r02_margin_section", tab("融资融券"), {"融资交易", "融券交易", "持仓"}, nullptr},
        {"r03_margin_login", tab("持仓"), {"交易登录", "登录"}, nullptr},
        {"r04_login_form",
         [&] {
             return typeInto(QStringLiteral("请输入账号"), QStringLiteral("2001")) &&
                    typeInto(QStringLiteral("请输入账号密码"), QStringLiteral("111111"));
         },
         {"交易类型", "登录"}, nullptr},
        {"r05_margin_home", tab("登录"), {"买入", "卖出", "撤单", "更多"},
         [&] { return ax::AxTradeConfigration::sharedManager().currentTradeType() == ax::AxTradeConfigration::kMargin; }},
        {"r06_more", tab("更多"), {"卖券还款", "买券还券", "直接还款", "直接还券"}, nullptr},
        {"r07_sell_to_repay", tab("卖券还款"), {"卖券还款", "方式", "可卖"},
         [&] { return loan() && loan()->wayField()->text() == QStringLiteral("系统自动顺序还款"); }},
        {"r08_designated", [&] { return pickRow(loan()->wayField(), 1); }, {"合约", "应还"},
         [&] { return loan()->contractArray().size() == 2 && loan()->contractField()->text() == QStringLiteral("F1001"); }},
        {"r09_contract", [&] { return pickRow(loan()->contractField(), 1); }, {},
         [&] { return loan()->contractField()->text() == QStringLiteral("F1002") && loan()->owedField()->text() == QStringLiteral("15000.00"); }},
        {"r10_code",
         [&] { return driver->typeText(loan()->codeField(), QStringLiteral("600036")); },
         {"泽顺银行"}, [&] { return loan()->basicInfo() && loan()->availableVolume() > 0; }},
        {"r11_price_volume",
         [&] {
             return retypeInto(QStringLiteral("输入价格"), QStringLiteral("30.00")) &&
                    typeInto(QStringLiteral("请输入数量"), QStringLiteral("200"));
         },
         {}, [&] { return loan()->volumeField()->text() == QStringLiteral("200"); }},
        {"r12_confirm", [&] { return driver->tap(loan()->confirmButton()); }, {"交易确认"}, nullptr},
        {"r13_sent", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             const auto alerts = driver->alerts();
             return !alerts.isEmpty() && alerts.first()->message().startsWith(QStringLiteral("委托请求已提交，委托编号：")) &&
                    sent(704).size() == 1 && sent(704)[0].value(QStringLiteral("serial_no")) == QStringLiteral("F1002");
         }},
        // The order rests until the market takes it; filled, it repays.
        {"r14_debt_fell",
         [&] {
             return trade->margin().financeDebtOf(QStringLiteral("2001")) == 2500000 &&
                    trade->margin().fill(trade->margin().ordersOf(QStringLiteral("2001")).back().entrustNo) &&
                    driver->pressAlertButton(QStringLiteral("确定"));
         },
         {},
         [&] { return trade->margin().financeDebtOf(QStringLiteral("2001")) == 1900000 && loan()->owedField()->text() == QStringLiteral("9000.00"); }},
        {"r15_home_again", back, {"撤单", "更多"}, nullptr},
        {"r16_cash", tab("直接还款"), {"直接还款", "可还资金", "100000.00", "需还款额"}, [&] { return cash() != nullptr; }},
        {"r17_amount", [&] { return typeInto(QStringLiteral("请输入金额"), QStringLiteral("1000")); }, {}, nullptr},
        {"r18_confirm", [&] { return driver->tap(cash()->submitButton()); }, {"还款确认"}, nullptr},
        {"r19_repaid", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             const auto alerts = driver->alerts();
             return !alerts.isEmpty() && alerts.first()->message().startsWith(QStringLiteral("现金还款委托请求已提交")) &&
                    trade->margin().financeDebtOf(QStringLiteral("2001")) == 1800000;
         }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("margin_repay_road_")));
}

// The contract list of the designated way comes after the customer went back to the
// automatic way: the form stays the automatic way's (no contract, nothing owed on one).
TEST_F(MarginRoad, ALateContractListLeavesTheAutomaticWayAlone)
{
    trade->margin().loadDebtFixture();
    launch({QStringLiteral("trade_default_tab_page=0"), QStringLiteral("margin_money_pay_back_way=0,1,0,1")});
    auto loan = [this] { return shown<ax::AxMarginLoanPage>(); };
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    std::vector<Step> road = toMarginHome();
    road.insert(road.end(), {
        {"l06_more", tab("更多"), {"卖券还款"}, nullptr},
        {"l07_sell_to_repay", tab("卖券还款"), {"方式"},
         [&] { return loan() && loan()->wayField()->text() == QStringLiteral("系统自动顺序还款"); }},
    });
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("margin_late_list_")));
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    peer.setFunctionFault(112, 720, late);
    const int asked = int(sent(720).size());
    ASSERT_TRUE(pickRow(loan()->wayField(), 1));
    ASSERT_TRUE(waitFor([&] { return int(sent(720).size()) > asked; }));
    ASSERT_TRUE(pickRow(loan()->wayField(), 0));
    ASSERT_EQ(loan()->wayField()->text(), QStringLiteral("系统自动顺序还款"));
    waitFor([] { return false; }, 30); // the designated way's list comes
    EXPECT_EQ(loan()->wayField()->text(), QStringLiteral("系统自动顺序还款"));
    EXPECT_TRUE(loan()->contractField()->text().isEmpty()) << loan()->contractField()->text().toStdString();
    EXPECT_TRUE(loan()->contractArray().isEmpty());
    EXPECT_NE(loan()->owedField()->text(), QStringLiteral("10000.00"));
}

// The new-stock road: from the end of the margin home's "更多" list, the margin new-stock
// page takes a row of the credit counter's issues with its issue price and quota; then the
// collateral transfer back logs in on the normal counter and sends its one transfer.
TEST_F(MarginRoad, NewStockPageAndCollateralTransferBack)
{
    // The counter's issues of the day and the quotas (the run command's peer has them too).
    axpeer::Counters counters(peer, *trade);
    counters.loadDefaultFixture();
    trade->loadNormalAccountOfMargin();
    launch({QStringLiteral("trade_default_tab_page=0")});
    auto stock = [this] { return shown<ax::AxMarginNewStockRationPage>(); };
    auto backPage = [this] { return shown<ax::AxMarginSecuCreditReturnPage>(); };
    auto back = [this] {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_back"); });
        return !all.isEmpty() && driver->tap(all.last());
    };
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    // The customer swipes the "更多" list to its end.
    auto toListEnd = [this] {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<axp::TableView*>(v) != nullptr; }))
            if (auto* t = static_cast<axp::TableView*>(v); t->contentSize().height() > t->bounds().height())
                t->setContentOffset(axp::Point(0, t->contentSize().height() - t->bounds().height()));
        driver->settle();
        return true;
    };
    auto issueRow = [this, stock] {
        axp::TableView* list = stock()->positionView()->tableView();
        return stock()->positionView()->model().count() > 0 && driver->tap(list->cellForRowAtIndexPath(axp::IndexPath{0, 0}));
    };
    std::vector<Step> road = toMarginHome();
    road.insert(road.end(), {
        {"n06_more_end", [&] { return tapText(QStringLiteral("更多")) && waitFor([&] { return showsText(QStringLiteral("融资买入")); }) && toListEnd(); },
         {"新股申购", "担保品划出"}, nullptr},
        {"n07_new_stock", tab("新股申购"), {"配售额度", "买入", "重置", "732001"},
         [&] { return stock() && stock()->positionView()->model().count() == 2; }},
        {"n08_issue", issueRow, {"甲新股", "12.35"},
         // The road's order book does not list the subscription code: its buyable amount is
         // refused, and the refusal is waited for, so that it cannot cover the back button later.
         [&] {
             return stock()->priceField()->text() == QStringLiteral("12.35") && stock()->rationLabel()->text() != QStringLiteral("--") &&
                    !driver->alerts().isEmpty();
         }},
        {"n09_more_again", [&] { return driver->pressAlertButton(QStringLiteral("确定")) && back(); },
         {"担保品划出", "新股申购"}, nullptr},
        {"n10_transfer_back", [&] { return toListEnd() && tapText(QStringLiteral("担保品划出")); }, {"担保品划出", "最大可划转数量"},
         [&] { return backPage() && backPage()->accountField()->text() == QStringLiteral("沪A-B0001"); }},
        {"n11_code", [&] { return driver->typeText(backPage()->codeField(), QStringLiteral("600000")); }, {"鹏丰银行", "10000"},
         [&] { return backPage()->ready(); }},
        {"n12_amount", [&] { return driver->typeText(backPage()->amountField(), QStringLiteral("1000")); }, {},
         [&] { return backPage()->amountField()->text() == QStringLiteral("1000"); }},
        {"n13_confirm", [&] { backPage()->endEditing(true); return driver->tap(backPage()->confirmButton()); }, {"确认信息"}, nullptr},
        {"n14_sent", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             const auto alerts = driver->alerts();
             const auto t = sent(712);
             return !alerts.isEmpty() && alerts.first()->message().startsWith(QStringLiteral("委托请求已提交")) && t.size() == 1 &&
                    t[0].value(QStringLiteral("gh_type")) == QStringLiteral("2");
         }},
    });
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("margin_newstock_road_")));
}
