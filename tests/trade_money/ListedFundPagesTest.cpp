// The listed-fund and warrant pages through the client against the peer: reached from
// the menus, each lookup answered, each order sent as the counter expects it and found in
// its list afterwards; the number check and the amount rule of these pages.
#include "ListedFundRoads.h"

#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "widgets/pickers/AxPickerView.h"
#include "platform/NumberText.h"

#include <cmath>

namespace {

using Page = ax::AxListedFundOrderPage;

TEST(ListedFundNumberCheck, AnswersTrueForWhatIsNoPlainDecimal)
{
    const struct {
        const char* text;
        bool notANumber;
    } cases[] = {
        {"0", false}, {"12", false}, {"0.5", false}, {"1.123456789", false},
        {"", true},   {"012", true}, {".5", true},   {"5.", true},          {"1.1234567890", true},
        {"1a", true}, {"1\\2", true}, {"-1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ax::AxFundLOFBasePage::checkInputTextIsNumber(QString::fromLatin1(c.text)), c.notANumber) << c.text;
}

class ListedFundRoad : public axtest::MoneyRoadFixture {
protected:
    Page* page(const char* component) { return axtest::listedFundPage(*this, component); }
    const axpeer::Request* lastOf(int function)
    {
        static axpeer::Request last;
        const auto all = peer.requestsFor(103, function);
        if (all.isEmpty())
            return nullptr;
        last = all.last();
        return &last;
    }
    bool tapOrder(Page* p) { return driver->tap(p->entrustBtn()); }
    QString message() const
    {
        const auto all = driver->alerts();
        return all.isEmpty() ? QString() : all.last()->message();
    }
};

TEST_F(ListedFundRoad, ShanghaiPurchaseFindsTheFundPricesItAndShowsTheOrderInTodaysOrders)
{
    // The counter values at the market's price, as the run command's peer wires it.
    trade->orderBook().setPriceSource([this](const QString& code) -> std::optional<double> {
        for (const auto& s : quotes->fixture().securities())
            if (s.code.getCode() == code && s.unit > 0)
                return double(s.price) / double(s.unit);
        return std::nullopt;
    });
    // The market has moved off the counter's own price of the fund.
    const auto* moved = quotes->fixture().find(ax::AxCodeInfo(QStringLiteral("501001"), 0x1104));
    ASSERT_TRUE(moved);
    const auto opening = moved->price;
    for (int i = 0; i < 8 && moved->price == opening; ++i)
        quotes->step();
    ASSERT_NE(moved->price, opening);
    launch();
    ASSERT_TRUE(axtest::openListedFundFromMenu(*this, "SZLOFPurchasePage", "基金申购"))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    Page* p = page("SZLOFPurchasePage");
    ASSERT_TRUE(p);
    ASSERT_TRUE(driver->typeText(p->stockCodeField(), QStringLiteral("501001")));
    ASSERT_TRUE(waitFor([&] { return p->stockNameField()->text() == QStringLiteral("戊上证LOF") && !p->priceField()->text().isEmpty() &&
                                     p->limitLabel()->text() != QLatin1String("--"); }))
        << p->stockNameField()->text().toStdString() << "|" << p->priceField()->text().toStdString() << "|"
        << p->limitLabel()->text().toStdString() << "|" << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    // The account followed the fund to Shanghai; the latest price is field 49 over the price unit.
    EXPECT_EQ(p->exchangeType(), "1");
    const auto* q = quotes->fixture().find(ax::AxCodeInfo(QStringLiteral("501001"), 0x1104));
    ASSERT_TRUE(q);
    const float unit = float(ax::AxStockInfoDataImpl::sharedManager().getPriceUnit(0x1104));
    EXPECT_EQ(p->priceField()->text(), axp::fixedText(double(float(q->price) / unit), 3));
    const auto capital = trade->capitalOf(QStringLiteral("1001"), QStringLiteral("0"));
    ASSERT_TRUE(capital);
    // The largest quantity is the one at the price the field shows, not at another price.
    const double shown = axp::leadingDouble(p->priceField()->text());
    ASSERT_GT(shown, 0);
    EXPECT_NE(p->priceField()->text(), QStringLiteral("1.234"));
    EXPECT_EQ(p->limitLabel()->text(), QString::number(static_cast<long long>(std::floor(capital->enable.toDouble() / shown + 1e-9))))
        << "at " << p->priceField()->text().toStdString();
    EXPECT_EQ(lastOf(28900)->value("entrust_prop"), "LFC");
    driver->record(QStringLiteral("lfund_szlof_purchase_found"));

    ASSERT_TRUE(driver->typeText(p->amountField(), QStringLiteral("100")));
    ASSERT_TRUE(tapOrder(p));
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
    EXPECT_TRUE(message().contains(QStringLiteral("委托价格:") + p->priceField()->text())) << message().toStdString();
    EXPECT_TRUE(message().contains(QStringLiteral("申购数量:100")));
    driver->record(QStringLiteral("lfund_szlof_purchase_confirm"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    const axpeer::Request* order = lastOf(28901);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->value("entrust_prop"), "LFC");
    EXPECT_EQ(order->value("stock_account"), "A0002");
    EXPECT_EQ(order->value("entrust_amount"), "100");
    EXPECT_TRUE(order->columns.contains(QStringLiteral("prop_seat_no")));
    dismissAlerts();

    // Back to the menu, today's orders list it.
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("查询")); }));
    ASSERT_TRUE(tapText(QStringLiteral("查询")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("当日委托")); }));
    ASSERT_TRUE(tapText(QStringLiteral("当日委托")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("戊上证LOF")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    driver->record(QStringLiteral("lfund_szlof_today_orders"));
    // The book fills it: the holding grows by the shares bought.
    const int no = trade->orderBook().orders().back().entrustNo;
    ASSERT_TRUE(trade->orderBook().fill(no));
    long long held = 0;
    for (const auto& pos : trade->orderBook().positionsOf(QStringLiteral("1001")))
        if (pos.code == QLatin1String("501001"))
            held += pos.current;
    EXPECT_EQ(held, 5100);
}

TEST_F(ListedFundRoad, TheLargestQuantityStandsOnlyBesideTheMarketPriceItIsCountedAt)
{
    // The counter counts the largest quantity at the market's price; its request names none.
    trade->orderBook().setPriceSource([this](const QString& code) -> std::optional<double> {
        for (const auto& s : quotes->fixture().securities())
            if (s.code.getCode() == code && s.unit > 0)
                return double(s.price) / double(s.unit);
        return std::nullopt;
    });
    launch();
    const struct {
        const char* component;
        const char* caption;
    } cases[] = {{"SZLOFPurchasePage", "基金申购"}, {"SZLOFSubscribePage", "基金认购"}};
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        const char* component = c.component;
        if (first) {
            ASSERT_TRUE(axtest::openListedFundFromMenu(*this, component, c.caption));
            first = false;
        } else {
            ASSERT_TRUE(waitFor([&] { return showsText(QString::fromUtf8(c.caption)); }));
            ASSERT_TRUE(tapText(QString::fromUtf8(c.caption)));
            ASSERT_TRUE(waitFor([&] { return page(component) != nullptr; }));
        }
        Page* p = page(component);
        ASSERT_TRUE(p);
        ASSERT_TRUE(driver->typeText(p->stockCodeField(), QStringLiteral("501001")));
        ASSERT_TRUE(waitFor([&] { return !p->priceField()->text().isEmpty() && p->limitLabel()->text() != QLatin1String("--"); }));
        const QString market = p->priceField()->text(), largest = p->limitLabel()->text();
        const auto asked = peer.requestsFor(103, 28900).size();

        // A price typed over the market's: no figure of another price beside it, none asked.
        const QString typed = axp::fixedText(axp::leadingDouble(market) + 0.5, 3);
        ASSERT_TRUE(driver->tap(p->priceField()));
        ASSERT_TRUE(driver->retypeText(p->priceField(), typed));
        EXPECT_EQ(p->limitLabel()->text(), QStringLiteral("--"));
        waitFor([] { return false; }, 10);
        EXPECT_EQ(p->limitLabel()->text(), QStringLiteral("--")) << "beside " << typed.toStdString();
        EXPECT_EQ(peer.requestsFor(103, 28900).size(), asked);
        driver->record(QStringLiteral("lfund_szlof_typed_price"));

        // Back at the market's price, the counter's figure is asked again and shown.
        ASSERT_TRUE(driver->retypeText(p->priceField(), market));
        ASSERT_TRUE(waitFor([&] { return p->limitLabel()->text() == largest; })) << p->limitLabel()->text().toStdString();
        EXPECT_EQ(peer.requestsFor(103, 28900).size(), asked + 1);
        p->priceField()->resignFirstResponder();
        ASSERT_TRUE(back());
    }
}

TEST_F(ListedFundRoad, ListedFundPurchaseAndWarrantExerciseAreStockOrdersOfTheirBusiness)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(axtest::openListedFundFromMore(*this, "fundLOFPurchasePage", "LOF基金申购"))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(axtest::fillListedFund(*this, "fundLOFPurchasePage", "161005", "丁深证LOF", "1000"));
    Page* p = page("fundLOFPurchasePage");
    EXPECT_EQ(p->stockAccountField()->text(), p->accountPicker()->chosen() ? p->stockAccountField()->text() : QString());
    EXPECT_EQ(p->stockAccountStr(), "0100001");
    EXPECT_NE(p->fundsLabel()->text(), "--");
    ASSERT_TRUE(tapOrder(p));
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
    EXPECT_EQ(driver->alerts().last()->title(), "申购");
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    const axpeer::Request* order = lastOf(302);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->value("entrust_prop"), "L");
    EXPECT_EQ(order->value("entrust_bs"), "1");
    EXPECT_EQ(order->value("entrust_price"), "1");
    EXPECT_EQ(order->value("entrust_amount"), "1000");
    EXPECT_EQ(lastOf(301)->value("entrust_prop"), "L");
    dismissAlerts();
    ASSERT_TRUE(back());

    // The warrant exercise, from the same list.
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("权证行权")); }));
    ASSERT_TRUE(tapText(QStringLiteral("权证行权")));
    ASSERT_TRUE(waitFor([&] { return page("fundWarrantsPage") != nullptr; }));
    Page* w = page("fundWarrantsPage");
    EXPECT_EQ(w->stockCodeField()->placeholder(), QStringLiteral("请输入权证代码")) << "a warrant's code, not a fund's";
    ASSERT_TRUE(driver->typeText(w->stockCodeField(), QStringLiteral("580001")));
    ASSERT_TRUE(waitFor([&] { return w->limitLabel()->text() == QLatin1String("2000"); }));
    EXPECT_EQ(lastOf(300)->value("entrust_prop"), "P");
    // The warrant is named, as the code search names it.
    ASSERT_NE(w->warrantNameLabel(), nullptr);
    EXPECT_EQ(w->warrantNameLabel()->text(), QStringLiteral("庚认购权证"));
    ASSERT_TRUE(driver->typeText(w->amountField(), QStringLiteral("3000")));
    ASSERT_TRUE(tapOrder(w));
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
    // Above the exercisable quantity: warned, and it may still go (the counter decides).
    EXPECT_TRUE(message().contains(QStringLiteral("行权数量大于可行权数量")));
    ASSERT_TRUE(press(QStringLiteral("取消")));
    w->amountField()->setText(QString());
    ASSERT_TRUE(driver->typeText(w->amountField(), QStringLiteral("500")));
    ASSERT_TRUE(tapOrder(w));
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
    EXPECT_FALSE(message().contains(QStringLiteral("行权数量大于可行权数量")));
    driver->record(QStringLiteral("lfund_warrant_confirm"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    order = lastOf(302);
    EXPECT_EQ(order->value("entrust_prop"), "P");
    EXPECT_EQ(order->value("stock_code"), "580001");
    EXPECT_EQ(order->value("stock_account"), "A0002");
    // Filled: the warrants go, the underlying comes.
    ASSERT_TRUE(trade->orderBook().fill(trade->orderBook().orders().back().entrustNo));
    long long warrants = 0, shares = 0;
    for (const auto& pos : trade->orderBook().positionsOf(QStringLiteral("1001"))) {
        warrants += pos.code == QLatin1String("580001") ? pos.current : 0;
        shares += pos.code == QLatin1String("600000") && pos.stockAccount == QLatin1String("A0002") ? pos.current : 0;
    }
    EXPECT_EQ(warrants, 1500);
    EXPECT_EQ(shares, 800);
}

TEST_F(ListedFundRoad, ASplitIsListedAfterHoursAndCancelledThere)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(axtest::openListedFundFromMore(*this, "fundpartition", "基金拆分"));
    ASSERT_TRUE(axtest::fillListedFund(*this, "fundpartition", "161022", "丙分级母基金", "100"));
    Page* p = page("fundpartition");
    EXPECT_EQ(p->limitLabel()->text(), "6000");
    EXPECT_EQ(lastOf(7610)->value("exchange_type"), "2");
    ASSERT_TRUE(tapOrder(p));
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
    EXPECT_EQ(message(), QStringLiteral("基金拆分\n基金代码:161022\n基金拆分数量:100"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("基金拆分请求已提交，委托编号：")); }));
    const axpeer::Request* split = lastOf(7604);
    ASSERT_TRUE(split);
    EXPECT_EQ(split->value("amount"), "100");
    EXPECT_EQ(split->value("stock_account"), "0100001");
    dismissAlerts();
    EXPECT_TRUE(p->stockCodeField()->text().isEmpty()) << "an accepted split resets the form";
    ASSERT_TRUE(back());

    // The after-hours orders list it; its cancel takes it out.
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("更多")); }));
    ASSERT_TRUE(axtest::tapListEntry(*this, QStringLiteral("盘后基金撤单")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("丙分级母基金(拆分)")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    driver->record(QStringLiteral("lfund_after_hours"));
    // The topmost row's "撤单" is the split's (the newest first).
    axp::View* top = nullptr;
    for (axp::View* v : driver->views([](axp::View* v) {
             return dynamic_cast<axp::Control*>(v) && axtest::UiDriver::textOf(v) == QStringLiteral("撤单") && v->window();
         }))
        if (!top || v->convertToWindow(v->bounds().center()).y() < top->convertToWindow(top->bounds().center()).y())
            top = v;
    ASSERT_TRUE(top && driver->tap(top));
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return !peer.requestsFor(103, 7607).isEmpty(); }));
    EXPECT_EQ(peer.requestsFor(103, 7607).last().value("stock_code"), "161022");
    // The cancel's outcome is seen through: a request still open would outlive the test.
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("撤单请求已提交")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    dismissAlerts();
}

TEST_F(ListedFundRoad, AMergeOfNothingIsRefusedBeforeAnyConfirmation)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(axtest::openListedFundFromMore(*this, "fundmerge", "基金合并"));
    Page* m = page("fundmerge");
    ASSERT_TRUE(axtest::fillListedFund(*this, "fundmerge", "161022", "丙分级母基金", "0"));
    EXPECT_EQ(m->limitLabel()->text(), "4000");
    const int before = int(peer.requestsFor(103, 7603).size());
    ASSERT_TRUE(tapOrder(m));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("可合并基金数量不能为0或空，请确认并重新输入")); }));
    dismissAlerts();
    EXPECT_EQ(int(peer.requestsFor(103, 7603).size()), before);
    EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr), nullptr);
}

TEST_F(ListedFundRoad, AnswersLandInTheirOwnRowsWhateverOrderTheyComeIn)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(axtest::openListedFundFromMore(*this, "fundLOFPurchasePage", "LOF基金申购"))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    Page* p = page("fundLOFPurchasePage");
    ASSERT_TRUE(waitFor([&] { return p->fundsLabel()->text() != QLatin1String("--"); }));
    // The funds asked again and held back; the limit answers first, then the funds.
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    late.count = 1;
    peer.setFunctionFault(103, 405, late);
    p->fundsLabel()->setText(QStringLiteral("--"));
    ASSERT_TRUE(driver->typeText(p->stockCodeField(), QStringLiteral("161005")));
    ASSERT_TRUE(waitFor([&] { return p->limitLabel()->text() != QLatin1String("--"); }));
    EXPECT_EQ(p->fundsLabel()->text(), "--") << "the limit landed in the funds row";
    ASSERT_TRUE(waitFor([&] { return p->fundsLabel()->text() != QLatin1String("--"); }));
    const auto capital = trade->capitalOf(QStringLiteral("1001"), QStringLiteral("0"));
    EXPECT_EQ(p->fundsLabel()->text(), capital->enable);
    EXPECT_EQ(p->limitLabel()->text(), axp::fixedText(std::floor(capital->enable.toDouble() * 100) / 100, 2));
}

// A fund the code search knows without its name takes it from the fund information; that
// information come late for a code typed over never names the fund typed after it.
TEST_F(ListedFundRoad, ALateFundInformationOfACodeTypedOverNamesNoOtherFund)
{
    selfStocks->addSecurity({QStringLiteral("161901"), 0x1204, QString(), QStringLiteral("161901")});
    selfStocks->addSecurity({QStringLiteral("161902"), 0x1204, QStringLiteral("乙有名LOF"), QStringLiteral("161902")});
    counters->rows(103, 7413) << axtest::unnamedLofInformation();
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(axtest::openListedFundFromMore(*this, "fundLOFPurchasePage", "LOF基金申购"))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    Page* p = page("fundLOFPurchasePage");
    ASSERT_TRUE(p);
    // Without a late answer the information names the fund.
    ASSERT_TRUE(driver->typeText(p->stockCodeField(), QStringLiteral("161901")));
    ASSERT_TRUE(waitFor([&] { return p->stockNameField()->text() == QStringLiteral("甲无名LOF"); }))
        << p->stockNameField()->text().toStdString();

    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    peer.setFunctionFault(103, 7413, late);
    const auto asked = [&] {
        int n = 0;
        for (const axpeer::Request& r : peer.requestsFor(103, 7413))
            n += r.value(QStringLiteral("fund_code")) == QLatin1String("161901");
        return n;
    };
    ASSERT_TRUE(driver->retypeText(p->stockCodeField(), QStringLiteral("161901")));
    ASSERT_TRUE(waitFor([&] { return asked() == 2; }));
    ASSERT_TRUE(driver->retypeText(p->stockCodeField(), QStringLiteral("161902")));
    ASSERT_TRUE(waitFor([&] { return p->stockNameField()->text() == QStringLiteral("乙有名LOF"); }));
    waitFor([] { return false; }, 30); // the information of 161901 comes
    EXPECT_EQ(p->stockNameField()->text(), QStringLiteral("乙有名LOF"));
    EXPECT_EQ(p->stockCodeField()->text(), QStringLiteral("161902"));
}

TEST_F(ListedFundRoad, AmountsAreJudgedWholeBeforeAnyConfirmation)
{
    launch();
    ASSERT_TRUE(axtest::openListedFundFromMenu(*this, "SZLOFMergePage", "基金合并"));
    Page* p = page("SZLOFMergePage");
    ASSERT_TRUE(axtest::fillListedFund(*this, "SZLOFMergePage", "502000", "辛上证分级", "1"));
    EXPECT_EQ(p->limitLabel()->text(), "2000");
    EXPECT_EQ(lastOf(7800)->value("entrust_price"), p->priceField()->text());
    const struct {
        const char* typed;
        const char* says; // "" : the confirmation opens
    } cases[] = {
        {"0", "委托数量不能为0或空，请确认并重新输入"},
        {"0.000", "委托数量不能为0或空，请确认并重新输入"},
        {"012", "委托数量中包含非法字符，请重新输入"},
        {"1.5", ""},
    };
    for (const auto& c : cases) {
        p->amountField()->setText(QString::fromLatin1(c.typed));
        ASSERT_TRUE(tapOrder(p));
        ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); })) << c.typed;
        if (*c.says) {
            EXPECT_TRUE(alertSays(QString::fromUtf8(c.says))) << c.typed << ": " << message().toStdString();
            EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr), nullptr) << c.typed;
        } else {
            EXPECT_NE(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr), nullptr) << c.typed;
            EXPECT_TRUE(message().contains(QStringLiteral("委托数量:1.5")));
            ASSERT_TRUE(press(QStringLiteral("取消")));
        }
        dismissAlerts();
    }
    // The typing rule takes no backslash and no second point, typed or pasted.
    p->amountField()->setText(QString());
    EXPECT_FALSE(p->textFieldShouldChangeCharactersInRangeReplacementString(p->amountField(), axp::TextRange{0, 0}, QStringLiteral("1\\2")));
    EXPECT_FALSE(p->textFieldShouldChangeCharactersInRangeReplacementString(p->amountField(), axp::TextRange{0, 0}, QStringLiteral("1..")));
    EXPECT_EQ(peer.requestsFor(103, 28901).size(), 0);
}

} // namespace

namespace {

// The account the order carries is the one chosen in the picker: "取消" after turning the
// wheel keeps the previous one, "确定" takes the new one (never read back from the field).
TEST_F(ListedFundRoad, TheOrderCarriesThePickedAccountAndCancelKeepsThePreviousOne)
{
    launch();
    ASSERT_TRUE(axtest::openListedFundFromMenu(*this, "SZLOFPurchasePage", "基金申购"));
    Page* p = page("SZLOFPurchasePage");
    ASSERT_TRUE(axtest::fillListedFund(*this, "SZLOFPurchasePage", "501001", "戊上证LOF", "100"));
    ASSERT_EQ(p->stockAccountStr(), "A0002");
    auto turnTo = [&](int row, const char* button) {
        waitFor([] { return false; }, 5); // a closing sheet has gone
        if (!tapText(p->stockAccountField()->text()) || !waitFor([&] { return p->accountPicker()->sheet() != nullptr; }))
            return false;
        auto* wheel = dynamic_cast<ax::AxPickerView*>(p->accountPicker()->sheet()->currentView());
        if (!wheel || !driver->spin(wheel, 0, row))
            return false;
        driver->settle();
        ax::AxPickerViewSheet* sheet = p->accountPicker()->sheet();
        for (axp::View* v : driver->views([&](axp::View* v) {
                 return dynamic_cast<axp::Control*>(v) && axtest::UiDriver::textOf(v) == QString::fromUtf8(button) &&
                        v->isDescendantOfView(sheet);
             }))
            return driver->tap(v) && waitFor([&] { return p->accountPicker()->sheet() == nullptr; });
        return false;
    };
    ASSERT_TRUE(turnTo(1, "取消"));
    EXPECT_EQ(p->stockAccountStr(), "A0002");
    EXPECT_EQ(p->stockAccountField()->text(), "沪A-A0002");
    ASSERT_TRUE(turnTo(1, "确定"));
    EXPECT_EQ(p->stockAccountStr(), "0100001");
    waitFor([] { return false; }, 5);
    ASSERT_TRUE(tapOrder(p));
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
    EXPECT_TRUE(message().contains(QStringLiteral("股东账号:0100001"))) << message().toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return !peer.requestsFor(103, 28901).isEmpty(); }));
    EXPECT_EQ(peer.requestsFor(103, 28901).last().value("stock_account"), "0100001");
}

} // namespace

namespace {

// Each Shanghai listed-fund business from its menu entry: its business code, its price (the
// custody transfer's unseen latest price) and its seat go with the order.
TEST_F(ListedFundRoad, EveryShanghaiBusinessSendsItsCodePriceAndSeat)
{
    const struct {
        const char* component;
        const char* caption;
        const char* code;
        const char* name;
        const char* prop;
        const char* seat; // typed on the custody transfer only
    } cases[] = {
        {"SZLOFSubscribePage", "基金认购", "501001", "戊上证LOF", "LFS", ""},
        {"SZLOFRedeemPage", "基金赎回", "501001", "戊上证LOF", "LFR", ""},
        {"SZLOFTransferCustodianPage", "转托管", "501001", "戊上证LOF", "LFT", "20061"},
        {"SZLOFPartitionPage", "基金分拆", "502000", "辛上证分级", "LFP", ""},
        {"SZLOFMergePage", "基金合并", "502000", "辛上证分级", "LFM", ""},
    };
    launch();
    bool first = true;
    for (const auto& c : cases) {
        if (first) {
            ASSERT_TRUE(axtest::openListedFundFromMenu(*this, c.component, c.caption)) << c.component;
            first = false;
        } else {
            ASSERT_TRUE(waitFor([&] { return showsText(QString::fromUtf8(c.caption)); })) << c.component;
            ASSERT_TRUE(tapText(QString::fromUtf8(c.caption)));
            ASSERT_TRUE(waitFor([&] { return page(c.component) != nullptr; })) << c.component;
        }
        ASSERT_TRUE(axtest::fillListedFund(*this, c.component, c.code, c.name, "100")) << c.component;
        Page* p = page(c.component);
        if (p->seatField())
            ASSERT_TRUE(driver->typeText(p->seatField(), QString::fromLatin1(c.seat)));
        ASSERT_TRUE(waitFor([&] { return !p->entrustPrice().isEmpty(); })) << c.component;
        const QString price = p->entrustPrice();
        ASSERT_TRUE(tapOrder(p));
        ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); })) << c.component;
        ASSERT_TRUE(press(QStringLiteral("确定"))) << c.component << ": " << message().toStdString();
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); })) << c.component << ": " << message().toStdString();
        const axpeer::Request* order = lastOf(28901);
        ASSERT_TRUE(order);
        EXPECT_EQ(order->value("entrust_prop"), c.prop);
        EXPECT_EQ(order->value("prop_seat_no"), c.seat);
        EXPECT_TRUE(order->columns.contains(QStringLiteral("prop_seat_no")));
        EXPECT_EQ(order->value("entrust_price"), price) << c.component;
        dismissAlerts();
        ASSERT_TRUE(back());
    }
    // Every one of them is in the book, as the business it is.
    QStringList props;
    for (const auto& o : trade->orderBook().orders())
        props << o.prop;
    for (const auto& c : cases)
        EXPECT_TRUE(props.contains(QString::fromLatin1(c.prop))) << c.prop;
}

// The split and merge pages keep the fund after an order: what it can still split or merge
// is asked again and shows what the counter has now (2000 of 4000 split leave 2000), never
// the figure from before the order.
TEST_F(ListedFundRoad, AfterASplitOrMergeWhatIsLeftIsAskedAgain)
{
    const struct {
        const char* component;
        const char* caption;
        const char* amount;
        const char* before;
        const char* after;
    } cases[] = {
        {"SZLOFPartitionPage", "基金分拆", "2000", "4000", "2000"},
        {"SZLOFMergePage", "基金合并", "1000", "2000", "2000"},
    };
    launch();
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        if (first) {
            ASSERT_TRUE(axtest::openListedFundFromMenu(*this, c.component, c.caption));
            first = false;
        } else {
            ASSERT_TRUE(waitFor([&] { return showsText(QString::fromUtf8(c.caption)); }));
            ASSERT_TRUE(tapText(QString::fromUtf8(c.caption)));
            ASSERT_TRUE(waitFor([&] { return page(c.component) != nullptr; }));
        }
        ASSERT_TRUE(axtest::fillListedFund(*this, c.component, "502000", "辛上证分级", c.amount));
        Page* p = page(c.component);
        ASSERT_TRUE(waitFor([&] { return p->limitLabel()->text() == QLatin1String(c.before); })) << p->limitLabel()->text().toStdString();
        ASSERT_TRUE(answersIn());
        ASSERT_TRUE(tapOrder(p));
        ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
        const int asked = int(peer.requestsFor(103, 7800).size());
        ASSERT_TRUE(press(QStringLiteral("确定"))) << message().toStdString();
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); })) << message().toStdString();
        dismissAlerts();
        EXPECT_EQ(p->stockCodeField()->text(), QStringLiteral("502000")) << "the form keeps the fund";
        ASSERT_TRUE(waitFor([&] { return int(peer.requestsFor(103, 7800).size()) > asked; })) << "nothing was asked again";
        ASSERT_TRUE(waitFor([&] { return p->limitLabel()->text() == QLatin1String(c.after); })) << p->limitLabel()->text().toStdString();
        driver->record(QStringLiteral("lfund_after_%1").arg(QString::fromLatin1(c.component)));
        ASSERT_TRUE(back());
    }
}

} // namespace

namespace {

// The listed-fund subscription and redemption of the stock trade home's list: each asks its
// own limit (the buyable amount 301 with its business, the redeemable holding 403), sends a
// stock order 302 of its business and direction, and the redemption lists only the holdings
// of listed funds below its form.
TEST_F(ListedFundRoad, SubscriptionAndRedemptionAskTheirLimitsAndSendTheirBusiness)
{
    const struct {
        const char* component;
        const char* caption;
        const char* amount;
        const char* limit; // "" : the buyable amount, whatever the funds give
        const char* prop;
        const char* bs;
    } cases[] = {
        {"fundLOFSubscribePage", "LOF基金认购", "500", "", "3", "1"},
        {"fundLOFRedeemPage", "LOF基金赎回", "200", "3000", "L", "2"},
    };
    launch({QStringLiteral("trade_default_tab_page=0")});
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        if (first)
            ASSERT_TRUE(axtest::openListedFundFromMore(*this, c.component, c.caption));
        else {
            ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("市价买入")) || showsText(QStringLiteral("权证行权")); }));
            ASSERT_TRUE(axtest::tapListEntry(*this, QString::fromUtf8(c.caption)));
            ASSERT_TRUE(waitFor([&] { return page(c.component) != nullptr; }));
        }
        first = false;
        ASSERT_TRUE(axtest::fillListedFund(*this, c.component, "161005", "丁深证LOF", c.amount));
        Page* p = page(c.component);
        if (*c.limit) {
            EXPECT_EQ(p->limitLabel()->text(), c.limit);
            EXPECT_EQ(lastOf(403)->value("stock_code"), "161005");
        } else {
            EXPECT_EQ(lastOf(301)->value("entrust_prop"), c.prop);
        }
        if (p->positionsView()) {
            // Only the listed funds are held below the form: not the warrant, nor a plain stock.
            ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("戊上证LOF")) && showsText(QStringLiteral("丁深证LOF")); }))
                << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(showsText(QStringLiteral("庚认购权证")));
            EXPECT_FALSE(showsText(QStringLiteral("鹏丰银行")));
            driver->record(QStringLiteral("lfund_redeem"));
        }
        ASSERT_TRUE(tapOrder(p));
        ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
        EXPECT_TRUE(message().contains(QStringLiteral("基金代码:161005"))) << message().toStdString();
        ASSERT_TRUE(press(QStringLiteral("确定")));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); })) << message().toStdString();
        const axpeer::Request* order = lastOf(302);
        ASSERT_TRUE(order);
        EXPECT_EQ(order->value("entrust_prop"), c.prop);
        EXPECT_EQ(order->value("entrust_bs"), c.bs);
        EXPECT_EQ(order->value("entrust_price"), "1");
        EXPECT_EQ(order->value("entrust_amount"), c.amount);
        EXPECT_EQ(order->value("stock_account"), "0100001");
        dismissAlerts();
        ASSERT_TRUE(back());
    }
}

} // namespace

namespace {

// A lookup the counter refuses, in its dataset or on the event, fills no row: the page says
// the counter's words and the quantity stays unknown.
TEST_F(ListedFundRoad, ARefusedLookupFillsNoRowAndSaysWhy)
{
    const struct {
        const char* component;
        const char* caption;
        const char* code;
        int function;
        axpeer::FunctionFault mode;
    } cases[] = {
        {"SZLOFPurchasePage", "基金申购", "501001", 28900, axpeer::FunctionFault::RefuseInDataset},
        {"SZLOFMergePage", "基金合并", "502000", 7800, axpeer::FunctionFault::RefuseOnEvent},
    };
    launch();
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        if (first)
            ASSERT_TRUE(axtest::openListedFundFromMenu(*this, c.component, c.caption));
        else {
            ASSERT_TRUE(waitFor([&] { return showsText(QString::fromUtf8(c.caption)); }));
            ASSERT_TRUE(tapText(QString::fromUtf8(c.caption)));
            ASSERT_TRUE(waitFor([&] { return page(c.component) != nullptr; }));
        }
        first = false;
        axpeer::FunctionFaultSpec refuse;
        refuse.mode = c.mode;
        refuse.count = 1;
        refuse.errorNo = -61;
        refuse.errorInfo = QStringLiteral("可委托数量查询失败");
        peer.setFunctionFault(103, c.function, refuse);
        Page* p = page(c.component);
        ASSERT_TRUE(driver->typeText(p->stockCodeField(), QString::fromLatin1(c.code)));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("可委托数量查询失败")); }))
            << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(p->limitLabel()->text(), "--");
        dismissAlerts();
        ASSERT_TRUE(back());
    }
}

} // namespace

namespace {

// The edition that prices these orders at the counter ("rosk") shows no price row nor price
// line and sends the price "1".
TEST_F(ListedFundRoad, AnEditionPricedByTheCounterSendsThePriceOne)
{
    launch({QStringLiteral("custumer_type_flag=rosk")});
    ASSERT_TRUE(axtest::openListedFundFromMenu(*this, "SZLOFPurchasePage", "基金申购"))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(axtest::fillListedFund(*this, "SZLOFPurchasePage", "501001", "戊上证LOF", "100"));
    Page* p = page("SZLOFPurchasePage");
    EXPECT_FALSE(showsText(QStringLiteral("委托价格"))) << "no price row";
    ASSERT_TRUE(tapOrder(p));
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
    EXPECT_FALSE(message().contains(QStringLiteral("委托价格"))) << message().toStdString();
    EXPECT_TRUE(message().contains(QStringLiteral("申购数量:100")));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    EXPECT_EQ(lastOf(28901)->value("entrust_price"), "1");
    EXPECT_EQ(lastOf(28901)->value("entrust_prop"), "LFC");
}

} // namespace
