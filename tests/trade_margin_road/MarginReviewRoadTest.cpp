// The margin pages as a customer meets them, each reached from the trade home through the
// margin login of account 2001, against the peer's credit counter: the collateral orders
// in the lists and the figures they move, the market orders that stay market orders, the
// direct return with its seat and the debt it lowers, the amount due, the bank list that
// failed, the collateral transfer's checks and its unfreeze, the borrowing orders named as
// such, the contracts, the password change.
#include "support/RoadSteps.h"
#include "support/TradeRoadFixture.h"

#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxFunctionConfig.h"
#include "peer/trade/MarginAccount.h"
#include "peer/trade/OrderBook.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/home/AxOtherTradePage.h"
#include "trade/margin/pages/AxMarginCreditPage.h"
#include "trade/margin/pages/AxMarginDirectMoney.h"
#include "trade/margin/pages/AxMarginLoanPage.h"
#include "trade/margin/pages/AxMarginLoginAlertView.h"
#include "trade/margin/pages/AxMarginSecuCreditSubmitPage.h"
#include "trade/margin/pages/AxMarginSettingPages.h"
#include "trade/margin/pages/AxMarginTradeBankTransferPage.h"
#include "trade/margin/pages/AxMarginTradePassWordModifyPage.h"
#include "trade/margin/pages/AxTradeMarginHomePage.h"
#include "trade/query/AxStockSearchPage.h"
#include "trade/session/AxMoneyLifecycle.h"

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

const QString kCredit = QStringLiteral("2001");

class MarginReview : public axtest::TradeRoadFixture {
protected:
    void SetUp() override
    {
        axtest::TradeRoadFixture::SetUp();
        trade->margin().loadDebtFixture();
        trade->loadNormalAccountOfMargin();
    }
    QList<axpeer::Request> sent(int function, int system = 112) const { return peer.requestsFor(system, function); }
    std::function<bool()> tap(const char* title)
    {
        return [this, title] { return tapText(QString::fromUtf8(title)); };
    }
    bool walk(const char* prefix, const std::vector<axtest::RoadStep>& road)
    {
        const ::testing::AssertionResult walked =
            axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road, QString::fromLatin1(prefix));
        if (!walked)
            ADD_FAILURE() << walked.message();
        return bool(walked);
    }
    // The trade tab's margin section, the margin login, the margin home on `tab`.
    bool marginHome(const char* tab = "买入")
    {
        return walk("review_margin_", {
                                          {"home", nullptr, {"首页", "交易"}, nullptr},
                                          {"trade", this->tap("交易"), {"融资融券"}, nullptr},
                                          {"section", this->tap("融资融券"), {"持仓"}, nullptr},
                                          {"login_page", this->tap("持仓"), {"登录"}, nullptr},
                                          {"login", [this] { return login("2001"); }, {"买入", "更多"},
                                           [this] { return shown<ax::AxTradeMarginHomePage>() != nullptr; }},
                                      }) &&
               tapText(QString::fromUtf8(tab));
    }
    // Taps `title` in the lists on screen, scrolling them until it can be touched.
    bool tapListed(const QString& title)
    {
        if (tapText(title))
            return true;
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<axp::TableView*>(v) != nullptr; })) {
            auto* t = static_cast<axp::TableView*>(v);
            if (!t->window() || t->isHidden())
                continue;
            const double page = t->bounds().height(), end = std::max(0.0, t->contentSize().height() - page);
            for (double y = 0; y <= end + page; y += page / 2) {
                t->setContentOffset(axp::Point(0, std::min(y, end)));
                driver->settle();
                if (tapText(title))
                    return true;
            }
        }
        return false;
    }
    // The margin home's "更多" list, then its item `title`.
    bool moreItem(const char* title)
    {
        return marginHome("更多") && waitFor([&] { return showsText(QStringLiteral("融资买入")); }) &&
               tapListed(QString::fromUtf8(title));
    }
    // The lowest view on screen showing `text` (a group's item under a header of the same name).
    bool tapLastShowing(const QString& text)
    {
        driver->settle();
        axp::View* lowest = nullptr;
        double y = -1;
        for (axp::View* v : driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == text && v->window() && !v->isHidden(); }))
            if (const double at = v->convertToWindow(v->bounds().center()).y(); at > y) {
                y = at;
                lowest = v;
            }
        if (!lowest)
            return false;
        axp::View* target = lowest;
        for (axp::View* up = lowest; up; up = up->superview())
            if (dynamic_cast<axp::Control*>(up) || dynamic_cast<axp::TableViewCell*>(up)) {
                target = up;
                break;
            }
        return driver->tap(target);
    }
    bool back()
    {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_back"); });
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if (!(*it)->isHidden() && (*it)->window())
                return driver->tap(*it);
        return false;
    }
    QString alertText() const
    {
        QStringList out;
        for (axp::AlertView* a : driver->alerts())
            out << a->title() + QLatin1Char(':') + a->message();
        return out.join(QLatin1Char('|'));
    }
    // The form's code taken, as a finger types it.
    template <class Form>
    bool takeCode(Form* page, const QString& code)
    {
        page->codeField()->setText(QString());
        return driver->typeText(page->codeField(), code) &&
               waitFor([&] { return page->basicInfo() && page->basicInfo()->code() == code; });
    }
    // Rows of the list on screen that show `text`.
    int rowsShowing(const QString& text) const
    {
        int n = 0;
        for (const QString& t : driver->visibleTexts())
            n += t == text ? 1 : 0;
        return n;
    }
    qint64 heldOnCredit(const char* code) const { return trade->margin().heldOf(kCredit, QString::fromLatin1(code)); }
};

} // namespace

// A market order page opened from "更多" stays a market order on either market, and
// after its order is placed.
TEST_F(MarginReview, AMarketOrderPageKeepsItsMarketType)
{
    struct Case {
        const char* item;
        const char* shanghai; // the kind on a Shanghai security
        const char* shenzhen; // ... and on a Shenzhen one
    };
    launch({QStringLiteral("trade_default_tab_page=0")});
    bool first = true;
    for (const Case c : {Case{"市价卖出", "2.最优五档即时成交剩余转限价", "2.对手方最优价格"},
                         Case{"市价买入", "2.最优五档即时成交剩余转限价", "2.对手方最优价格"}}) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(first ? moreItem(c.item) : (back() && waitFor([&] { return showsText(QStringLiteral("融资买入")); }) &&
                                                 tapListed(QString::fromUtf8(c.item))))
            << driver->visibleTexts().join('|').toStdString();
        first = false;
        auto page = [this] { return shown<ax::AxMarginCollateralEntrustPage>(); };
        ASSERT_TRUE(waitFor([&] { return page() != nullptr; }));
        EXPECT_EQ(page()->kindField()->text(), QString::fromUtf8(c.shanghai));
        EXPECT_EQ(page()->priceField()->text(), QStringLiteral("市价"));
        ASSERT_TRUE(takeCode(page(), QStringLiteral("000001")));
        EXPECT_EQ(page()->kindField()->text(), QString::fromUtf8(c.shenzhen));
        EXPECT_EQ(page()->priceField()->text(), QStringLiteral("市价"));
        ASSERT_TRUE(takeCode(page(), QStringLiteral("600000")));
        EXPECT_EQ(page()->kindField()->text(), QString::fromUtf8(c.shanghai));
        driver->record(QStringLiteral("review_market_") + QString::fromUtf8(c.item));
    }
}

// A collateral buy rests in "撤单" and "当日委托" until it fills, then shows in "当日成交";
// the cash it takes and the shares it brings show on the form and in the holdings.
TEST_F(MarginReview, ACollateralBuyShowsInTheListsAndMovesTheFigures)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(marginHome("买入"));
    auto form = [this] { return shown<ax::AxMarginCollateralEntrustPage>(); };
    ASSERT_TRUE(waitFor([&] { return form() != nullptr; }));
    ASSERT_TRUE(takeCode(form(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return form()->availableVolume() > 0 && !form()->priceField()->text().isEmpty(); }));
    const double buyable = form()->availableVolume();
    const qint64 cash = trade->margin().cashOf(kCredit);
    form()->volumeField()->setText(QString());
    ASSERT_TRUE(driver->typeText(form()->volumeField(), QStringLiteral("100")));
    form()->endEditing(true);
    ASSERT_TRUE(driver->tap(form()->confirmButton()));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); })) << alertText().toStdString();
    const QString number = driver->alerts().last()->message().section(QStringLiteral(": "), -1);
    EXPECT_LT(trade->margin().cashOf(kCredit), cash) << "the buy froze no cash";
    ASSERT_TRUE(press(QStringLiteral("确定")));

    // Resting: cancellable in "撤单", listed in "当日委托".
    ASSERT_TRUE(tapText(QStringLiteral("撤单")));
    ASSERT_TRUE(waitFor([&] { return showsText(number) || showsText(QStringLiteral("已报")); })) << driver->visibleTexts().join('|').toStdString();
    EXPECT_TRUE(showsText(QStringLiteral("600000")));
    driver->record(QStringLiteral("review_collateral_buy_cancellable"));
    // Filled: the deal, the holding and a smaller buyable amount.
    ASSERT_GE(trade->margin().fillAll(), 1);
    ASSERT_TRUE(tapText(QStringLiteral("查询")) && waitFor([&] { return showsText(QStringLiteral("当日成交")); }));
    ASSERT_TRUE(tapText(QStringLiteral("当日成交")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("鹏丰银行")) && showsText(QStringLiteral("100")); }))
        << driver->visibleTexts().join('|').toStdString();
    driver->record(QStringLiteral("review_collateral_buy_deals"));
    ASSERT_TRUE(back());
    EXPECT_EQ(heldOnCredit("600000"), 10000 + 100);
    ASSERT_TRUE(tapText(QStringLiteral("持仓")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("10100")); })) << driver->visibleTexts().join('|').toStdString();
    ASSERT_TRUE(tapText(QStringLiteral("买入")));
    ASSERT_TRUE(takeCode(form(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return form()->availableVolume() > 0 && form()->availableVolume() < buyable; }))
        << form()->availableVolume() << " " << buyable;
}

// A collateral sell offers the shares the credit account holds and sells them.
TEST_F(MarginReview, ACollateralSellOffersTheHeldSharesAndSellsThem)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(marginHome("卖出"));
    auto form = [this] { return shown<ax::AxMarginCollateralEntrustPage>(); };
    ASSERT_TRUE(waitFor([&] { return form() != nullptr && !form()->isBuy(); }));
    ASSERT_TRUE(takeCode(form(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return form()->availableVolume() == 10000 && !form()->priceField()->text().isEmpty(); }))
        << form()->availableLabel()->text().toStdString();
    EXPECT_EQ(form()->availableLabel()->text(), QStringLiteral("可卖10000"));
    form()->volumeField()->setText(QStringLiteral("300"));
    ASSERT_TRUE(driver->tap(form()->confirmButton()));
    ASSERT_TRUE(press(QStringLiteral("确定"))) << alertText().toStdString() << " | " << driver->visibleTexts().join('|').toStdString();
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); })) << alertText().toStdString();
    ASSERT_GE(trade->margin().fillAll(), 1);
    EXPECT_EQ(heldOnCredit("600000"), 10000 - 300);
    driver->record(QStringLiteral("review_collateral_sold"));
}

// The borrowing orders are named as such in their confirmation.
TEST_F(MarginReview, TheBorrowingConfirmationsNameTheirKind)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    struct Case {
        const char* item;
        const char* code;
        const char* kind;
    };
    bool first = true;
    for (const Case c : {Case{"融资买入", "600000", "操作类别:融资买入"}, Case{"融券卖出", "600036", "操作类别:融券卖出"}}) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(first ? moreItem(c.item)
                          : (back() && waitFor([&] { return showsText(QStringLiteral("融资买入")); }) && tapListed(QString::fromUtf8(c.item))));
        first = false;
        auto page = [this] { return shown<ax::AxMarginCreditPage>(); };
        ASSERT_TRUE(waitFor([&] { return page() != nullptr; }));
        ASSERT_TRUE(takeCode(page(), QString::fromLatin1(c.code)));
        ASSERT_TRUE(waitFor([&] { return !page()->priceField()->text().isEmpty(); }));
        page()->volumeField()->setText(QStringLiteral("100"));
        ASSERT_TRUE(driver->tap(page()->confirmButton()));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("交易确认")); }));
        EXPECT_TRUE(alertSays(QString::fromUtf8(c.kind))) << alertText().toStdString();
        driver->record(QStringLiteral("review_confirm_") + QString::fromUtf8(c.item));
        ASSERT_TRUE(press(QStringLiteral("取消")));
    }
}

// The direct return goes with the chosen account's seat, and the shares still owed that
// the lending debts list follow it.
TEST_F(MarginReview, TheDirectReturnNamesTheSeatAndLowersTheLendingDebt)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(moreItem("直接还券"));
    auto page = [this] { return shown<ax::AxMarginDirectStock>(); };
    ASSERT_TRUE(waitFor([&] { return page() != nullptr; }));
    ASSERT_TRUE(takeCode(page(), QStringLiteral("600036")));
    ASSERT_TRUE(waitFor([&] { return page()->returnBound().value_or(0) == 300; }));
    page()->volumeField()->setText(QStringLiteral("100"));
    ASSERT_TRUE(driver->tap(page()->confirmButton()));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("还券请求已提交")); })) << alertText().toStdString();
    ASSERT_EQ(sent(708).size(), 1);
    EXPECT_EQ(sent(708)[0].value(QStringLiteral("seat_no")), QStringLiteral("S01"));
    EXPECT_EQ(trade->margin().lendingDebtOf(kCredit), 200);
    EXPECT_EQ(heldOnCredit("600036"), 5000 - 100);
    ASSERT_TRUE(press(QStringLiteral("确定")));
    // The lending debts of the trade home's margin section show what is still owed.
    ASSERT_TRUE(back() && waitFor([&] { return shown<ax::AxTradeMarginHomePage>() != nullptr; }) && back());
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("融券交易")); })) << driver->visibleTexts().join('|').toStdString();
    ASSERT_TRUE(tapListed(QStringLiteral("融券交易")) && waitFor([&] { return showsText(QStringLiteral("融券负债")); }));
    ASSERT_TRUE(tapListed(QStringLiteral("融券负债")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("L2001")); })) << driver->visibleTexts().join('|').toStdString();
    EXPECT_TRUE(showsText(QStringLiteral("200")));
    EXPECT_FALSE(showsText(QStringLiteral("300"))) << driver->visibleTexts().join('|').toStdString();
    driver->record(QStringLiteral("review_lending_debts"));
}

// "需还款额" is the amount due: the debts with their interest and fees, also when the cash
// repays only part of them.
TEST_F(MarginReview, TheAmountDueIsWhatTheDebtsComeTo)
{
    trade->margin().setCash(kCredit, 1000000); // 10000.00, less than the 25000.00 owed
    trade->margin().addCharges(kCredit, QStringLiteral("F1001"), 1250, 200);
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(moreItem("直接还款"));
    auto page = [this] { return shown<ax::AxMarginDirectMoney>(); };
    ASSERT_TRUE(waitFor([&] { return page() && !page()->mustMoneyLabel()->text().isEmpty(); }));
    EXPECT_EQ(page()->enableMoneyLabel()->text(), QStringLiteral("10000.00"));
    EXPECT_EQ(page()->mustMoneyLabel()->text(), QStringLiteral("25014.50"));
    EXPECT_EQ(page()->financeInterestLabel()->text(), QStringLiteral("12.50"));
    EXPECT_EQ(page()->financeCoseLabel()->text(), QStringLiteral("2.00"));
    driver->record(QStringLiteral("review_amount_due"));
    // A repayment pays the fees and interest first.
    ASSERT_TRUE(driver->typeText(page()->returnMoneyField(), QStringLiteral("100")));
    page()->endEditing(true);
    ASSERT_TRUE(driver->tap(page()->submitButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("还款金额:100")); })) << alertText().toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("现金还款委托请求已提交")); })) << alertText().toStdString();
    EXPECT_EQ(trade->margin().chargesOf(kCredit), 0);
    EXPECT_EQ(trade->margin().financeDebtOf(kCredit), 2500000 - (10000 - 1450));
    ASSERT_TRUE(waitFor([&] { return page()->mustMoneyLabel()->text() == QStringLiteral("24914.50"); }))
        << page()->mustMoneyLabel()->text().toStdString();
}

// Sell to repay offers what sells today: the shares bought today are held but not yet
// sellable, so "全仓" takes the rest and the counter sells it.
TEST_F(MarginReview, SellToRepayOffersWhatSellsToday)
{
    ASSERT_TRUE(trade->margin().fill(trade->margin().addOpenOrder(kCredit, QStringLiteral("E0001"), QStringLiteral("600000"),
                                                                  QStringLiteral("100"), QStringLiteral("10.00"))));
    ASSERT_EQ(heldOnCredit("600000"), 10100);
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(moreItem("卖券还款"));
    auto page = [this] { return shown<ax::AxMarginLoanPage>(); };
    ASSERT_TRUE(waitFor([&] { return page() != nullptr && page()->type() == 6; }));
    ASSERT_TRUE(takeCode(page(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return page()->availableVolume() > 0 && !page()->priceField()->text().isEmpty(); }));
    EXPECT_EQ(page()->availableLabel()->text(), QStringLiteral("可卖10000"));
    ASSERT_TRUE(driver->tap(page()->fractionButtons()[0]));
    EXPECT_EQ(page()->volumeField()->text(), QStringLiteral("10000"));
    driver->record(QStringLiteral("review_sell_to_repay_all"));
    ASSERT_TRUE(driver->tap(page()->confirmButton()));
    ASSERT_TRUE(press(QStringLiteral("确定"))) << alertText().toStdString();
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); })) << alertText().toStdString();
    // Resting, the sell holds its shares back; filled, they are sold.
    EXPECT_EQ(heldOnCredit("600000"), 10100);
    ASSERT_TRUE(trade->margin().fill(trade->margin().ordersOf(kCredit).back().entrustNo));
    EXPECT_EQ(heldOnCredit("600000"), 100);
}

// The shares a security owes are those of all its open lending contracts, on the buy to
// return as on the direct return, beside what may be returned.
TEST_F(MarginReview, TheSharesOwedAreTheSumOfTheSecuritysContracts)
{
    trade->margin().addContract(kCredit, false, QStringLiteral("L2002"), QStringLiteral("20261204"), QStringLiteral("1"),
                                QStringLiteral("E0001"), QStringLiteral("600036"), 100, 30000);
    launch({QStringLiteral("trade_default_tab_page=0")});
    bool first = true;
    for (const char* item : {"买券还券", "直接还券"}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(first ? moreItem(item)
                          : (back() && waitFor([&] { return showsText(QStringLiteral("融资买入")); }) && tapListed(QString::fromUtf8(item))));
        first = false;
        auto page = [this] { return shown<ax::AxMarginLoanPage>(); };
        ASSERT_TRUE(waitFor([&] { return page() != nullptr; }));
        ASSERT_TRUE(takeCode(page(), QStringLiteral("600036")));
        ASSERT_TRUE(waitFor([&] { return !page()->owedField()->text().isEmpty() && page()->owedField()->text() != QStringLiteral("--"); }));
        EXPECT_EQ(page()->owedField()->text(), QStringLiteral("400"));
        if (page()->directReturn())
            ASSERT_TRUE(waitFor([&] { return page()->returnBound().value_or(0) == 400; }));
        driver->record(QStringLiteral("review_owed_") + QString::fromUtf8(item));
    }
}

// The pages of the trade home's margin section: a group's item, then the margin login.
class MarginSection : public MarginReview {
protected:
    bool open(const char* group, const char* item)
    {
        return walk("review_section_", {
                                           {"home", nullptr, {"首页", "交易"}, nullptr},
                                           {"trade", this->tap("交易"), {"融资融券"}, nullptr},
                                           {"section", this->tap("融资融券"), {group}, nullptr},
                                           {"group", [this, group] { return tapListed(QString::fromUtf8(group)); }, {}, nullptr},
                                           {"item", [this, item] { return tapLastShowing(QString::fromUtf8(item)); }, {"登录"}, nullptr},
                                           {"login", [this] { return login("2001"); }, {}, nullptr},
                                       });
    }
};

// A bank list the counter refused leaves no page waiting: the reason shows, "重试" asks again.
TEST_F(MarginSection, AFailedBankListSaysWhyAndAsksAgain)
{
    axpeer::FunctionFaultSpec refuse;
    refuse.mode = axpeer::FunctionFault::RefuseInDataset;
    refuse.errorInfo = QStringLiteral("银行服务暂停");
    peer.setFunctionFault(112, 452, refuse);
    launch();
    ASSERT_TRUE(open("银证转账", "银行转证券"));
    auto page = [this] { return shown<ax::AxMarginTradeBankTransferPage>(); };
    ASSERT_TRUE(waitFor([&] { return page() && alertSays(QStringLiteral("银行服务暂停")); })) << alertText().toStdString();
    EXPECT_TRUE(page()->submitLocked());
    EXPECT_TRUE(showsText(QStringLiteral("获取银行数据失败"))) << driver->visibleTexts().join('|').toStdString();
    driver->record(QStringLiteral("review_bank_list_failed"));
    const int asked = int(sent(452).size());
    ASSERT_TRUE(press(QStringLiteral("重试")));
    ASSERT_TRUE(waitFor([&] { return !page()->submitLocked(); })) << alertText().toStdString();
    EXPECT_EQ(int(sent(452).size()), asked + 1);
    EXPECT_EQ(page()->bankField()->text(), QStringLiteral("固盛银行"));
}

// The passwords of a balance query stay only until it was answered or its retry decided.
TEST_F(MarginSection, TheBalancePageKeepsNoPasswordsOnceAnswered)
{
    launch();
    ASSERT_TRUE(open("银证转账", "查询银行余额"));
    auto page = [this] { return shown<ax::AxMarginTradeBankTransferPage>(); };
    ASSERT_TRUE(waitFor([&] { return page() && !page()->submitLocked(); }));
    page()->passwordField()->setText(QStringLiteral("135790"));
    ASSERT_TRUE(driver->tap(page()->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("余额:50000.00")); })) << alertText().toStdString();
    EXPECT_EQ(sent(502).last().value(QStringLiteral("bank_password")), QStringLiteral("135790"));
    EXPECT_FALSE(page()->keepsPasswords());
    EXPECT_TRUE(page()->passwordField()->text().isEmpty());
}

// The password change of the credit account: the page's own words, what the counter
// refused kept for a correction, passwords of any length.
TEST_F(MarginSection, ThePasswordChangeWordsItsOutcomeAndKeepsWhatTheCounterRefused)
{
    launch();
    ASSERT_TRUE(open("修改密码", "修改密码"));
    auto page = [this] { return shown<ax::AxMarginTradePassWordModifyPage>(); };
    ASSERT_TRUE(waitFor([&] { return page() != nullptr; })) << driver->visibleTexts().join('|').toStdString();
    const QString longer = QStringLiteral("123456789012345678901234");
    auto fill = [&](const QString& fresh) {
        page()->oldField()->setText(QString());
        page()->newField()->setText(QString());
        page()->confirmField()->setText(QString());
        return driver->typeText(page()->oldField(), QStringLiteral("111111")) && driver->typeText(page()->newField(), fresh) &&
               driver->typeText(page()->confirmField(), fresh) && (page()->endEditing(true), true);
    };
    ASSERT_TRUE(fill(longer));
    EXPECT_EQ(page()->newField()->text(), longer) << "a long password was cut";
    axpeer::FunctionFaultSpec refuse;
    refuse.mode = axpeer::FunctionFault::RefuseInDataset;
    refuse.errorInfo = QStringLiteral("新密码不符合规则");
    peer.setFunctionFault(112, 201, refuse);
    ASSERT_TRUE(tapText(QStringLiteral("提交")) && press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("新密码不符合规则")); })) << alertText().toStdString();
    EXPECT_EQ(page()->oldField()->text(), QStringLiteral("111111"));
    EXPECT_EQ(page()->newField()->text(), longer);
    ASSERT_TRUE(press(QStringLiteral("确认")));
    ASSERT_TRUE(tapText(QStringLiteral("提交")) && press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("修改密码成功！")); })) << alertText().toStdString();
    EXPECT_EQ(trade->passwordOf(kCredit, QStringLiteral("2")), longer);
    EXPECT_TRUE(page()->newField()->text().isEmpty());
}

// Cash paid on a lending contract pays its interest and fees, no more than they come to:
// the page says so before anything is sent, and the counter lowers what it took.
TEST_F(MarginSection, TheLendingInterestRepaymentIsBoundedByWhatIsOwed)
{
    trade->margin().addCharges(kCredit, QStringLiteral("L2001"), 1250, 0);
    const qint64 cash = trade->margin().cashOf(kCredit);
    launch();
    ASSERT_TRUE(open("融券交易", "现金还款"));
    auto page = [this] { return shown<ax::AxMarginInterestMoneyPage>(); };
    ASSERT_TRUE(waitFor([&] { return page() && page()->contractField()->text() == QStringLiteral("L2001"); }))
        << driver->visibleTexts().join('|').toStdString();
    ASSERT_TRUE(waitFor([&] { return page()->financeInterestLabel()->text() == QStringLiteral("12.50"); }))
        << page()->financeInterestLabel()->text().toStdString();
    auto repay = [&](const char* amount) {
        page()->returnMoneyField()->setText(QString());
        return driver->typeText(page()->returnMoneyField(), QString::fromLatin1(amount)) && (page()->endEditing(true), true) &&
               driver->tap(page()->submitButton());
    };
    ASSERT_TRUE(repay("20"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("还款金额不能大于应还利息费用12.50")); })) << alertText().toStdString();
    EXPECT_TRUE(sent(707).isEmpty());
    dismissAlerts();
    ASSERT_TRUE(repay("10"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("还款确认")); })) << alertText().toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("现金还款委托请求已提交")); })) << alertText().toStdString();
    EXPECT_EQ(trade->margin().cashOf(kCredit), cash - 1000);
    EXPECT_EQ(trade->margin().lendingChargesOf(kCredit), 250);
    ASSERT_TRUE(waitFor([&] { return page()->financeInterestLabel()->text() == QStringLiteral("2.50"); }))
        << page()->financeInterestLabel()->text().toStdString();
    driver->record(QStringLiteral("review_lending_interest_paid"));
}

// The collateral transfer-in by mode: "确定" opens only once the checks of the resolved
// code passed; mode 3 lists the normal account's positions read through the credit
// counter, modes 1 and 2 list none.
struct TransferMode {
    const char* mode;
    bool listShown;   // the positions list under the form
    int listFunction; // and the function it reads
};

class MarginTransferModes : public MarginReview, public ::testing::WithParamInterface<TransferMode> {};

TEST_P(MarginTransferModes, TheConfirmationOpensOnlyAfterTheChecks)
{
    const TransferMode c = GetParam();
    trade->margin().addCrossSeat(kCredit, {QStringLiteral("1"), QStringLiteral("B0001"), QString(), QStringLiteral("沪A"),
                                           QStringLiteral("2002")});
    trade->margin().addCrossPosition(kCredit, {QStringLiteral("1"), QStringLiteral("B0001"), QStringLiteral("600000"),
                                               QStringLiteral("鹏丰银行"), 3000});
    launch({QStringLiteral("trade_default_tab_page=0"), QStringLiteral("margin_guarantee_submit=%1").arg(QString::fromLatin1(c.mode))});
    ASSERT_TRUE(moreItem("担保品划入"));
    auto page = [this] { return shown<ax::AxMarginSecuCreditSubmitPage>(); };
    ASSERT_TRUE(waitFor([&] { return page() != nullptr; }));
    driver->settle();
    EXPECT_FALSE(page()->confirmButton()->isEnabled()) << "open before any code";
    EXPECT_EQ(!page()->positionView()->isHidden(), c.listShown);
    if (c.listShown)
        EXPECT_TRUE(waitFor([&] {
            return !sent(c.listFunction).isEmpty() && !sent(c.listFunction).first().columns.contains(QStringLiteral("stock_code"));
        })) << "the normal account's positions were not asked";
    ASSERT_TRUE(driver->typeText(page()->codeField(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return page()->ready() && page()->confirmButton()->isEnabled(); })) << alertText().toStdString();
    driver->record(QStringLiteral("review_collateral_mode") + QString::fromLatin1(c.mode));
}

INSTANTIATE_TEST_SUITE_P(Modes, MarginTransferModes,
                         ::testing::Values(TransferMode{"1", false, 0}, TransferMode{"2", false, 0}, TransferMode{"3", true, 28036}),
                         [](const ::testing::TestParamInfo<TransferMode>& info) { return std::string("mode") + info.param.mode; });

// Mode 0: a refused transfer releases exactly what was frozen, whatever the amount field
// says by then, and tells both parts.
TEST_F(MarginReview, AnUnfreezeReleasesWhatWasFrozen)
{
    launch({QStringLiteral("trade_default_tab_page=0"), QStringLiteral("margin_guarantee_submit=0")});
    ASSERT_TRUE(moreItem("担保品划入"));
    auto page = [this] { return shown<ax::AxMarginSecuCreditSubmitPage>(); };
    ASSERT_TRUE(waitFor([&] { return page() && page()->accountField()->text() == QStringLiteral("沪A-B0001"); }));
    ASSERT_TRUE(driver->typeText(page()->codeField(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return page()->ready(); })) << alertText().toStdString();
    ASSERT_TRUE(driver->typeText(page()->amountField(), QStringLiteral("500")));
    page()->endEditing(true);
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 2000;
    peer.setFunctionFault(103, 711, late);
    axpeer::FunctionFaultSpec refuse;
    refuse.mode = axpeer::FunctionFault::RefuseInDataset;
    refuse.errorInfo = QStringLiteral("划转失败");
    peer.setFunctionFault(112, 712, refuse);
    ASSERT_TRUE(driver->tap(page()->confirmButton()));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    // While the freeze is out, the customer types another amount.
    ASSERT_TRUE(waitFor([&] { return !sent(711, 103).isEmpty(); }));
    page()->amountField()->setText(QString());
    ASSERT_TRUE(driver->typeText(page()->amountField(), QStringLiteral("300")));
    ASSERT_TRUE(waitFor([&] { return !sent(718, 103).isEmpty() && alertSays(QStringLiteral("划转失败")); })) << alertText().toStdString();
    EXPECT_EQ(sent(718, 103)[0].value(QStringLiteral("cancel_amount")), QStringLiteral("500"));
    EXPECT_EQ(sent(718, 103)[0].value(QStringLiteral("serial_no")), trade->margin().freezes()[0].serialNo);
    EXPECT_TRUE(trade->margin().freezes()[0].released);
    EXPECT_TRUE(alertSays(QStringLiteral("已解冻"))) << alertText().toStdString();
    driver->record(QStringLiteral("review_unfrozen"));
}

// The normal counter's login by itself went but its stockholders were refused: the form
// shows why and logs in again.
TEST_F(MarginReview, ARefusedStockholderQueryShowsTheLoginForm)
{
    axpeer::FunctionFaultSpec refuse;
    refuse.mode = axpeer::FunctionFault::RefuseOnEvent;
    refuse.errorNo = -1;
    refuse.errorInfo = QStringLiteral("股东查询失败");
    peer.setFunctionFault(103, 407, refuse);
    launch({QStringLiteral("trade_default_tab_page=0"), QStringLiteral("margin_guarantee_submit=0")});
    ASSERT_TRUE(moreItem("担保品划入"));
    auto page = [this] { return shown<ax::AxMarginSecuCreditSubmitPage>(); };
    ASSERT_TRUE(waitFor([&] { return page() && page()->loginAlertView() && page()->loginAlertView()->window() &&
                                     !page()->loginAlertView()->formView()->isHidden(); }))
        << alertText().toStdString();
    ax::AxMarginLoginAlertView* login = page()->loginAlertView();
    EXPECT_EQ(login->messageLabel()->text(), QStringLiteral("股东查询失败"));
    driver->record(QStringLiteral("review_normal_login_form"));
    ASSERT_TRUE(driver->typeText(login->passwordField(), QStringLiteral("111111")));
    login->onInputViewButtonClicked(2);
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("登录成功")); })) << alertText().toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return page()->accountField()->text() == QStringLiteral("沪A-B0001"); }));
}

// A tap on a row of the positions under the order form takes the row's account.
TEST_F(MarginReview, APositionRowTapTakesTheRowsAccount)
{
    trade->addStockholder({kCredit, QStringLiteral("1"), QStringLiteral("E0002"), QStringLiteral("S02"), QStringLiteral("沪A"),
                           QStringLiteral("0")});
    trade->margin().addPosition(kCredit, {QStringLiteral("1"), QStringLiteral("E0002"), QStringLiteral("600100"),
                                          QStringLiteral("沪股0"), 800, QStringLiteral("10.000")});
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(marginHome("卖出"));
    auto form = [this] { return shown<ax::AxMarginCollateralEntrustPage>(); };
    ASSERT_TRUE(waitFor([&] { return form() && form()->positionView()->model().count() >= 3; }));
    form()->positionView()->tableView()->reloadData();
    driver->settle();
    int row = -1;
    for (int i = 0; i < form()->positionView()->model().count(); ++i)
        if (const auto* r = form()->positionView()->model().rowDataOfRow(i); r && r->codeValue == QLatin1String("600100"))
            row = i;
    ASSERT_GE(row, 0);
    ASSERT_TRUE(driver->tap(form()->positionView()->tableView()->cellForRowAtIndexPath(axp::IndexPath{0, row})));
    ASSERT_TRUE(waitFor([&] { return form()->basicInfo() && form()->basicInfo()->code() == QLatin1String("600100"); }));
    EXPECT_EQ(form()->accountKey(), QStringLiteral("沪A-E0002"));
    EXPECT_EQ(form()->stockAccount(), QStringLiteral("E0002"));
    ASSERT_TRUE(waitFor([&] { return form()->availableVolume() == 800; })) << form()->availableVolume();
    // The price comes with the security's quote, which a loaded machine may bring later.
    ASSERT_TRUE(waitFor([&] { return !form()->priceField()->text().isEmpty(); }));
    form()->volumeField()->setText(QStringLiteral("100"));
    ASSERT_TRUE(driver->tap(form()->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("股东账户:E0002")); })) << alertText().toStdString();
}

// "合约查询" lists every contract of the account.
TEST_F(MarginReview, TheContractListShowsEveryContract)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(marginHome("查询") && waitFor([&] { return showsText(QStringLiteral("合约查询")); }));
    ASSERT_TRUE(tapListed(QStringLiteral("合约查询")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("F1001")); })) << driver->visibleTexts().join('|').toStdString();
    // Each contract once: its row, no heading of its own number over it.
    for (const char* contract : {"HT2001", "F1001", "F1002", "L2001"})
        EXPECT_EQ(rowsShowing(QString::fromLatin1(contract)), 1) << contract;
    driver->record(QStringLiteral("review_contracts"));
}

// Every cell of the margin grid opens a page.
TEST_F(MarginReview, EveryCellOfTheMarginGridOpensAPage)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(marginHome("持仓"));
    auto gridButton = [this]() -> axp::View* {
        for (axp::View* v : driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_grid"); }))
            if (v->window() && !v->isHidden())
                return v;
        return nullptr;
    };
    const char* const cells[] = {"担保品交易", "融资交易", "融券交易", "信用查询", "银证转账", "修改密码"};
    for (const char* cell : cells) {
        SCOPED_TRACE(cell);
        ASSERT_TRUE(waitFor([&] { return gridButton() != nullptr; }));
        ASSERT_TRUE(driver->tap(gridButton()));
        ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("修改密码")) && showsText(QStringLiteral("担保品交易")); }));
        ASSERT_TRUE(tapText(QString::fromUtf8(cell)));
        // The grid gave way to the cell's page.
        ASSERT_TRUE(waitFor([&] { return !showsText(QStringLiteral("担保品交易")) || showsText(QStringLiteral("担保品买入")); }))
            << driver->visibleTexts().join('|').toStdString();
        driver->record(QStringLiteral("review_grid_") + QString::fromUtf8(cell));
        ASSERT_TRUE(back()) << driver->visibleTexts().join('|').toStdString();
        ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("担保品交易")); }));
        ASSERT_TRUE(back());
    }
}

// The description of the repayment modes is whole: it scrolls in its area.
TEST_F(MarginReview, TheRepaymentModesAreDescribedWhole)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(moreItem("还款模式设置"));
    auto page = [this] { return shown<ax::AxMarginRepaidTypeSetPage>(); };
    ASSERT_TRUE(waitFor([&] { return page() != nullptr; }));
    axp::Label* text = page()->descriptionLabel();
    ASSERT_TRUE(text);
    const double needed = text->sizeThatFits(axp::Size(text->frame().width(), 100000)).height();
    EXPECT_GE(text->frame().height(), needed);
    auto* scroll = dynamic_cast<axp::ScrollView*>(text->superview());
    ASSERT_TRUE(scroll);
    EXPECT_GE(scroll->contentSize().height(), needed);
    scroll->setContentOffset(axp::Point(0, std::max(0.0, scroll->contentSize().height() - scroll->bounds().height())));
    driver->record(QStringLiteral("review_repaid_type_end"));
}

// The quick fractions of a collateral sell are whole lots; selling all of it sells the
// odd shares too.
TEST_F(MarginReview, TheSellFractionsAreWholeLotsButAllIsAll)
{
    trade->margin().addPosition(kCredit, {QStringLiteral("1"), QStringLiteral("E0001"), QStringLiteral("600100"),
                                          QStringLiteral("沪股0"), 350, QStringLiteral("10.000")});
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(marginHome("卖出"));
    auto form = [this] { return shown<ax::AxMarginCollateralEntrustPage>(); };
    ASSERT_TRUE(waitFor([&] { return form() != nullptr; }));
    ASSERT_TRUE(takeCode(form(), QStringLiteral("600100")));
    ASSERT_TRUE(waitFor([&] { return form()->availableVolume() == 350; })) << form()->availableVolume();
    struct Case {
        int fraction;
        const char* volume;
    };
    // A fraction below one lot offers no amount, as the cash form says.
    for (const Case c : {Case{1, "350"}, Case{2, "100"}, Case{3, "100"}, Case{4, ""}}) {
        ASSERT_TRUE(driver->tap(form()->fractionButtons()[c.fraction - 1]));
        EXPECT_EQ(form()->volumeField()->text(), QString::fromLatin1(c.volume)) << c.fraction;
    }
    EXPECT_TRUE(alertSays(QStringLiteral("可用数量不足一手"))) << alertText().toStdString();
}

// An amount asked for the previous security never lands on the next one.
TEST_F(MarginReview, ALateAmountOfThePreviousSecurityIsDropped)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(moreItem("融资买入"));
    auto page = [this] { return shown<ax::AxMarginCreditPage>(); };
    ASSERT_TRUE(waitFor([&] { return page() != nullptr; }));
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    peer.setFunctionFault(112, 702, late);
    const int before = int(sent(702).size());
    page()->codeField()->setText(QString());
    ASSERT_TRUE(driver->typeText(page()->codeField(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return int(sent(702).size()) > before; }));
    // Another security before the answer came.
    ASSERT_TRUE(takeCode(page(), QStringLiteral("600036")));
    ASSERT_TRUE(waitFor([&] { return page()->availableVolume() > 0; }));
    const double next = page()->availableVolume();
    // The late answer (for 600000, a larger amount at its lower price) comes and goes.
    clock->clock.advance(4000);
    driver->settle();
    waitFor([] { return false; }, 10);
    EXPECT_EQ(page()->availableVolume(), next);
    EXPECT_EQ(page()->basicInfo()->code(), QStringLiteral("600036"));
}

// The margin login's risk notice: its confirmation goes once through the request
// lifecycle; a refused one is told, a placed one needs no word.
TEST_F(MarginReview, TheRiskConfirmationGoesOnceAndARefusalIsTold)
{
    trade->margin().setRiskNotice(QStringLiteral("融资融券交易具有杠杆风险"));
    struct Case {
        bool refused;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.refused);
        if (c.refused) {
            axpeer::FunctionFaultSpec refuse;
            refuse.mode = axpeer::FunctionFault::RefuseInDataset;
            refuse.errorInfo = QStringLiteral("风险确认失败");
            peer.setFunctionFault(112, 28571, refuse);
            // Logged out again: the next login shows the notice once more.
            ax::AxTradeConfigration::sharedManager().logout();
            driver->settle();
        } else {
            launch({QStringLiteral("trade_default_tab_page=0"), QStringLiteral("margin_risk_evaluating_type=1")});
        }
        const int before = int(sent(28571).size());
        ASSERT_TRUE(walk("review_risk_", {
                                             {"home", nullptr, {"交易"}, nullptr},
                                             {"trade", this->tap("交易"), {"融资融券"}, nullptr},
                                             {"section", this->tap("融资融券"), {"持仓"}, nullptr},
                                             {"login_page", this->tap("持仓"), {"登录"}, nullptr},
                                             {"login", [this] { return login("2001"); }, {},
                                              [this] { return alertSays(QStringLiteral("融资融券交易具有杠杆风险")); }},
                                         }));
        ASSERT_TRUE(press(QStringLiteral("确定")));
        ASSERT_TRUE(waitFor([&] { return int(sent(28571).size()) == before + 1 && ax::AxMoneyLifecycle::sharedManager().inFlightCount() == 0; }));
        if (c.refused)
            EXPECT_TRUE(waitFor([&] { return alertSays(QStringLiteral("风险确认失败")); })) << alertText().toStdString();
        else
            EXPECT_FALSE(alertSays(QStringLiteral("签署"))) << alertText().toStdString();
        driver->record(QStringLiteral("review_risk_") + (c.refused ? QStringLiteral("refused") : QStringLiteral("confirmed")));
        EXPECT_EQ(int(sent(28571).size()), before + 1);
        while (!driver->alerts().isEmpty())
            driver->alerts().last()->pressButtonAtIndex(0);
    }
}

// The credit collateral list of the editions with a code bar: the bar gives up the
// keyboard once the sixth character is typed and asks that code; the list's buy item
// (4096, as the bottom bar hands it to the page on screen) opens the buy page.
TEST_F(MarginReview, TheCollateralListsCodeBarClosesAtSixAndItsBuyItemOpensTheBuyPage)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("custumer_type_flag"), QStringLiteral("vbak"));
    ASSERT_TRUE(marginHome());
    ax::AxViewController::sharedManager().forwordWithMenuOnClick(666); // "融资标的"
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxMarginSearchPage>() != nullptr && !sent(715).isEmpty(); }));
    auto* list = shown<ax::AxMarginSearchPage>();
    ASSERT_NE(list->filterText(), nullptr);
    ASSERT_TRUE(driver->tap(list->filterText()));
    ASSERT_TRUE(driver->typeText(list->filterText(), QStringLiteral("60000")));
    driver->settle();
    EXPECT_TRUE(list->filterText()->isFirstResponder());
    ASSERT_TRUE(driver->typeText(list->filterText(), QStringLiteral("0")));
    driver->settle();
    EXPECT_FALSE(list->filterText()->isFirstResponder());
    EXPECT_EQ(list->filterText()->text(), QStringLiteral("600000"));
    driver->record(QStringLiteral("review_credit_code_bar"));
    const int before = int(sent(715).size());
    ASSERT_TRUE(tapText(QStringLiteral("查询")));
    ASSERT_TRUE(waitFor([&] { return int(sent(715).size()) == before + 1; }));
    EXPECT_EQ(sent(715).last().value("stock_code"), "600000");

    const auto item = ax::AxMarginSearchPage::createMenuItem(
        {{QStringLiteral("menuId"), QStringLiteral("0")}, {QStringLiteral("menuTitle"), QStringLiteral("买入")},
         {QStringLiteral("menuImagePath"), QStringLiteral("menu_buy")}});
    EXPECT_EQ(item->menuID(), 4096u);
    EXPECT_EQ(item->highlightImagePath(), QStringLiteral("menu_buy_highlighted"));
    ax::AxMenuBarDelegate* receiver = ax::AxViewController::sharedManager().presentedMenuReceiver();
    ASSERT_EQ(dynamic_cast<ax::AxMarginSearchPage*>(receiver), list);
    receiver->menuBarClickedWithMenuID(nullptr, item->menuID());
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxStockEntrustPage>() != nullptr; })) << driver->visibleTexts().join('|').toStdString();
    EXPECT_EQ(shown<ax::AxStockEntrustPage>()->type(), 0);
    driver->record(QStringLiteral("review_credit_list_buy"));
}

// In edition vbak the more-trade page's OTC cell logs the account in use in to the OTC
// counter first (the margin login pop-up), then opens the OTC menu and asks the product
// accounts; a refused login shows the pop-up's form, whose "取消" goes back.
TEST_F(MarginReview, TheOTCCellLogsInToTheOTCCounterBeforeItsMenuOpens)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("custumer_type_flag"), QStringLiteral("vbak"));
    // The edition's function list has the OTC cell among the other trade functions.
    for (const ax::AxFunctionItem::Ptr& main : ax::AxFunctionConfig::sharedManager().mainFunctionItemArray())
        if (main && main->_itemName == QStringLiteral("general")) {
            auto otc = std::make_shared<ax::AxFunctionItem>();
            otc->_itemName = QStringLiteral("1-21-21");
            otc->_itemCaption = QStringLiteral("多金融");
            otc->_bEnable = true;
            main->_functionsArray << otc;
        }
    ASSERT_TRUE(walk("review_otc_", {
                                        {"home", nullptr, {"首页", "交易"}, nullptr},
                                        {"trade", this->tap("交易"), {"普通交易"}, nullptr},
                                        {"login_page", this->tap("买入"), {"登录"}, nullptr},
                                        {"login", [this] { return login("1001"); }, {"买入"},
                                         [] { return ax::AxTradeConfigration::sharedManager().loginstatus(); }},
                                    }));
    auto* user = ax::AxTradeConfigration::sharedManager().usermodels();
    ASSERT_NE(user, nullptr);
    struct Case {
        bool refused;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.refused);
        if (c.refused) {
            axpeer::FunctionFaultSpec refuse;
            refuse.mode = axpeer::FunctionFault::RefuseInDataset;
            refuse.errorInfo = QStringLiteral("OTC登录失败");
            peer.setFunctionFault(5003, 28009, refuse);
        }
        const int before = int(sent(28009, 5003).size());
        auto listButton = [this] {
            const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("tradeListButton") && v->window() && !v->isHidden(); });
            return all.isEmpty() ? nullptr : all.first();
        };
        // Back from the OTC menu lands on the more-trade page again.
        if (!shown<ax::AxOtherTradePage>()) {
            ASSERT_TRUE(waitFor([&] { return listButton() != nullptr; })) << driver->visibleTexts().join('|').toStdString();
            ASSERT_TRUE(driver->tap(listButton()));
        }
        // The pop-up's row under its label takes the tap (the label itself is no control).
        // It slides in: tapped until the page it leads to shows.
        ASSERT_TRUE(waitFor([&] {
            if (!shown<ax::AxOtherTradePage>())
                driver->tap(QStringLiteral("更多交易"));
            return shown<ax::AxOtherTradePage>() != nullptr && showsText(QStringLiteral("多金融"));
        }))
            << driver->visibleTexts().join('|').toStdString();
        // The more-trade page lists every business's functions: the cell is scrolled up to
        // the finger when it lies below the screen.
        bool tapped = false;
        for (int i = 0; i < 10 && !(tapped = tapText(QStringLiteral("多金融"))); ++i)
            driver->drag(axp::Point(160, 400), axp::Point(160, 250));
        ASSERT_TRUE(tapped) << driver->visibleTexts().join('|').toStdString();
        ASSERT_TRUE(waitFor([&] { return int(sent(28009, 5003).size()) == before + 1; }));
        EXPECT_EQ(sent(28009, 5003).last().value("client_id"), user->clientID);
        EXPECT_EQ(sent(28009, 5003).last().value("fund_account"), QStringLiteral("1001"));
        if (!c.refused) {
            ASSERT_TRUE(waitFor([&] { return !sent(10450, 5003).isEmpty() && shown<ax::AxOtherTradePage>() == nullptr; }))
                << driver->visibleTexts().join('|').toStdString();
            EXPECT_EQ(user->userParam2, QStringLiteral("OTC-1001"));
            ASSERT_TRUE(waitFor([&] { return !user->fundAccountArray.isEmpty(); }));
            EXPECT_EQ(user->fundAccountArray.first().value("secum_account"), QStringLiteral("S1001"));
            driver->record(QStringLiteral("review_otc_menu"));
            ASSERT_TRUE(back());
            continue;
        }
        ax::AxMarginLoginAlertView* form = nullptr;
        ASSERT_TRUE(waitFor([&] { form = shown<ax::AxMarginLoginAlertView>(); return form && !form->formView()->isHidden(); }));
        EXPECT_EQ(sent(10450, 5003).size(), 1);
        driver->record(QStringLiteral("review_otc_login_form"));
        ASSERT_TRUE(tapText(QStringLiteral("取消")));
        EXPECT_TRUE(waitFor([&] { return shown<ax::AxOtherTradePage>() == nullptr && shown<ax::AxMarginLoginAlertView>() == nullptr; }))
            << driver->visibleTexts().join('|').toStdString();
    }
}
