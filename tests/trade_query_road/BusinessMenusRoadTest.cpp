// The business menus through the client's own wiring (launch with the bundle's registry,
// function configuration and pictures, the trade tab, the trade login) against the peer:
// the trade home's listed-fund, cash-management, market-maker and electronic-trade entries
// open their menus; every entry of every tab opens its registered page under the entry's
// title; the cash registrations list the peer's row, whose "操作" offers "关闭", "修改"
// and "注销", and "修改" opens "cashModifyPage" over the list with that row.
#include "support/RoadSteps.h"
#include "support/SystemLifecycle.h"
#include "support/TradeRoadFixture.h"

#include "MainFrame/framework/AxPageBase.h"
#include "peer/trade/FamilyCounter.h"
#include "peer/trade/RowActions.h"
#include "platform/ui/AlertView.h"
#include "trade/home/AxTradeMenuPage.h"
#include "trade/listedfund_cash/AxCashQueryAlertPage.h"
#include "trade/query/AxStockSearchPage.h"
#include "trade/query/AxTableViewThree.h"
#include "widgets/form/AxFormConfirmation.h"
#include "widgets/segment/AxSegmentViews.h"

namespace {

using Step = axtest::RoadStep;

class BusinessMenusRoad : public axtest::TradeRoadFixture {
protected:
    void SetUp() override
    {
        TradeRoadFixture::SetUp();
        // The families of the client's tables, and the row actions' books (made after them,
        // they answer their own: the cash registrations and their cancellation).
        families = std::make_unique<axpeer::FamilyCounter>(peer, *trade);
        families->loadDefaultFixture();
        rowActions = std::make_unique<axpeer::RowActions>(peer, *trade);
    }
    void releaseServers() override
    {
        rowActions.reset();
        families.reset();
    }
    std::unique_ptr<axpeer::FamilyCounter> families;
    std::unique_ptr<axpeer::RowActions> rowActions;
    ax::AxPageBase* presented() const
    {
        return dynamic_cast<ax::AxPageBase*>(ax::AxViewController::sharedManager().presentedPage());
    }
    ax::AxTradeMenuPage* menu(const char* target) const
    {
        auto* p = shown<ax::AxTradeMenuPage>();
        return p && p->targetName() == QLatin1String(target) ? p : nullptr;
    }
    // The lowest control showing `text` (the entry under a section heading of the same name).
    bool tapLowest(const QString& text)
    {
        axp::View* lowest = nullptr;
        for (axp::View* v : driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == text && v->window(); }))
            if (!lowest || v->convertToWindow(v->bounds().center()).y() > lowest->convertToWindow(lowest->bounds().center()).y())
                lowest = v;
        if (!lowest)
            return false;
        for (axp::View* up = lowest; up; up = up->superview())
            if (dynamic_cast<axp::TableViewCell*>(up) || dynamic_cast<axp::Control*>(up))
                return driver->tap(up);
        return driver->tap(lowest);
    }
    // Opens the section `text` of the trade home, dragging the list until it is in view,
    // then taps its one entry.
    bool openSection(const QString& text)
    {
        driver->settle();
        if (driver->visibleTexts().count(text) > 1) // open already: its entry under the heading
            return tapLowest(text);
        bool opened = false;
        for (int i = 0; i < 10 && !opened; ++i) {
            opened = tapText(text);
            if (!opened) {
                driver->drag(axp::Point(160, 420), axp::Point(160, 260));
                waitFor([] { return false; }, 3);
            }
        }
        return opened && waitFor([&] {
                   return driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == text; }).size() > 1;
               }) && tapLowest(text);
    }
    bool back()
    {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_back"); });
        return !all.isEmpty() && driver->tap(all.last());
    }
    // Back to the trade home, the way the customer goes: the back arrow until the home shows.
    bool backToTradeHome()
    {
        for (int i = 0; i < 5; ++i) {
            if (waitFor([&] { return showsText(QStringLiteral("普通交易")); }, 10))
                return true;
            back();
        }
        return false;
    }
    QString alertText() const
    {
        const auto alerts = driver->alerts();
        return alerts.isEmpty() ? QString() : alerts.last()->title() + QLatin1Char('|') + alerts.last()->message();
    }
    // The registrations the list shows, by product code.
    QStringList listedCodes() const
    {
        QStringList out;
        auto* p = shown<ax::AxStockSearchPage>();
        if (p && p->targetName() == QLatin1String("cashQueryPage"))
            for (const auto& section : p->tableView()->customCellArray())
                for (const auto& row : section)
                    out << row->params->value(QStringLiteral("fund_code")).toString();
        return out;
    }
    ax::AxCashQueryAlertPage* cashAlert() const
    {
        for (axp::AlertView* a : driver->alerts())
            if (auto* c = dynamic_cast<ax::AxCashQueryAlertPage*>(a))
                return c;
        return nullptr;
    }
    // Every entry of every tab of the menu on screen opens a page under the entry's title
    // (a later issue's page may still be the placeholder), and the back arrow returns.
    ::testing::AssertionResult everyEntryOpens(const char* target)
    {
        ax::AxTradeMenuPage* page = menu(target);
        if (!page)
            return ::testing::AssertionFailure() << target << " not shown";
        const int tabs = int(page->listContent().size());
        for (int tab = 0; tab < tabs; ++tab) {
            if (tabs > 1 && !(page = menu(target)))
                return ::testing::AssertionFailure() << target << " left";
            if (page->segment() && !page->segment()->isHidden())
                page->segment()->setFocusIndex(tab); // as the finger on the tab does: the delegate is told
            for (const ax::AxFuncObject::Ptr& f : page->listContent()[tab]) {
                if (!waitFor([&] { return menu(target) != nullptr; }) || !tapText(f->title))
                    return ::testing::AssertionFailure() << target << ": cannot tap " << f->title.toStdString();
                if (!waitFor([&] { return presented() && presented() != menu(target) && presented()->title() == f->title &&
                                          !menu(target); }))
                    return ::testing::AssertionFailure() << target << ": " << f->title.toStdString() << " opened nothing";
                if (!back() || !waitFor([&] { return menu(target) != nullptr; }))
                    return ::testing::AssertionFailure() << target << ": no way back from " << f->title.toStdString();
            }
        }
        return ::testing::AssertionSuccess();
    }
};

} // namespace

TEST_F(BusinessMenusRoad, TheTradeHomeEntriesOpenTheirMenusAndTheCashRowAlertModifiesThatRow)
{
    launch();
    auto tap = [this](const char* text) { return [this, text] { return tapText(QString::fromUtf8(text)); }; };
    const std::vector<Step> road = {
        {"b00_home", nullptr, {"首页", "交易"}, nullptr},
        {"b01_trade", tap("交易"), {"普通交易"}, nullptr},
        {"b02_login", [&] { return openSection(QStringLiteral("上证LOF基金")); }, {"交易登录", "登录"}, nullptr},
        // The listed-fund menu: its two groups as tabs, the first shown.
        {"b03_szlof", [&] { return login("1001"); }, {"上证LOF基金", "交易", "查询", "基金认购", "基金合并"},
         [&] { return menu("SZLOFListPage") != nullptr; }},
        {"b04_szlof_query", [&] { return tapText(QStringLiteral("查询")); }, {"当日委托", "历史成交"}, nullptr},
        {"b05_trade_home", [&] { return backToTradeHome(); }, {"普通交易"}, nullptr},
        {"b06_cash", [&] { return openSection(QStringLiteral("现金管理")); }, {"现金管理", "业务", "查询", "登记"},
         [&] { return menu("cashMgrList") != nullptr; }},
        {"b07_cash_query_tab", tap("查询"), {"登记查询", "产品列表"}, nullptr},
        // The registrations: the peer's one row with its action.
        {"b08_registrations", tap("登记查询"), {"现金宝货币", "操作"},
         [&] { return presented() && presented()->componentID() == QStringLiteral("cashQueryPage"); }},
        {"b09_row_alert", tap("操作"), {"业务操作", "关闭", "修改", "注销"},
         [&] {
             return cashAlert() && listedCodes().size() == 1 &&
                    cashAlert()->params().value(QStringLiteral("fund_code")) == listedCodes().first() &&
                    cashAlert()->params().value(QStringLiteral("trans_account")) == QStringLiteral("T0001");
         }},
        {"b10_modify", [&] { return driver->pressAlertButton(QStringLiteral("修改")); }, {},
         [&] { return driver->alerts().isEmpty() && presented() && presented()->componentID() == QStringLiteral("cashModifyPage"); }},
        {"b11_back_to_list", [&] { return back(); }, {"现金宝货币"}, nullptr},
        {"b12_trade_home", [&] { return backToTradeHome(); }, {"普通交易"}, nullptr},
        // The market-maker menu: plain entries, one list without tabs.
        {"b13_market_maker", [&] { return openSection(QStringLiteral("做市委托")); }, {"点击成交", "投资者买入", "投资者卖出"},
         [&] { return menu("marketEntrustFirstpage") && menu("marketEntrustFirstpage")->segment()->isHidden(); }},
        {"b14_trade_home", [&] { return backToTradeHome(); }, {"普通交易"}, nullptr},
        {"b15_electronic", [&] { return openSection(QStringLiteral("电子报价交易")); }, {"竞价买单", "补充报单"},
         [&] { return menu("electronicTradeFirstpage") != nullptr; }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("business_menus_road_"), [&] { return alertText(); }));

    // The registrations were asked of the counter once per showing, the modify page made
    // from the row the alert held.
    EXPECT_FALSE(peer.requestsFor(103, 7470).empty());
    EXPECT_TRUE(peer.requestsFor(103, 7476).empty()) << "修改 cancels nothing";

    // Every entry of every menu opens its page.
    EXPECT_TRUE(everyEntryOpens("electronicTradeFirstpage"));
    ASSERT_TRUE(backToTradeHome());
    ASSERT_TRUE(openSection(QStringLiteral("做市委托")));
    ASSERT_TRUE(waitFor([&] { return menu("marketEntrustFirstpage") != nullptr; }));
    EXPECT_TRUE(everyEntryOpens("marketEntrustFirstpage"));
    ASSERT_TRUE(backToTradeHome());
    ASSERT_TRUE(openSection(QStringLiteral("现金管理")));
    ASSERT_TRUE(waitFor([&] { return menu("cashMgrList") != nullptr; }));
    EXPECT_TRUE(everyEntryOpens("cashMgrList"));
    ASSERT_TRUE(backToTradeHome());
    ASSERT_TRUE(openSection(QStringLiteral("上证LOF基金")));
    ASSERT_TRUE(waitFor([&] { return menu("SZLOFListPage") != nullptr; }));
    EXPECT_TRUE(everyEntryOpens("SZLOFListPage"));
}

TEST_F(BusinessMenusRoad, TheRowAlertsCancelGoesOutAsTheRowsCancellationAfterTheConfirmation)
{
    launch();
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("首页")) && tapText(QStringLiteral("交易")); }));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("普通交易")); }));
    ASSERT_TRUE(openSection(QStringLiteral("现金管理")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("登录")); }));
    ASSERT_TRUE(login("1001"));
    ASSERT_TRUE(waitFor([&] { return menu("cashMgrList") != nullptr; }));
    ASSERT_TRUE(tapText(QStringLiteral("查询")));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("登记查询")); }));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("现金宝货币")) && tapText(QStringLiteral("操作")); }));
    ASSERT_TRUE(waitFor([&] { return cashAlert() != nullptr; }));
    const QVariantMap row = cashAlert()->params();
    ASSERT_FALSE(row.value(QStringLiteral("fund_code")).toString().isEmpty());
    ASSERT_TRUE(driver->pressAlertButton(QStringLiteral("注销")));
    ASSERT_TRUE(waitFor([&] { return alertText().startsWith(QStringLiteral("是否注销|")); })) << alertText().toStdString();
    ASSERT_TRUE(driver->pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertText().contains(QStringLiteral("注销成功!")); })) << alertText().toStdString();
    driver->record(QStringLiteral("business_menus_road_cancelled"));
    // The report's dismissal asks the list again: the registration has left it.
    ASSERT_TRUE(driver->pressAlertButton(0)) << driver->alertButtons().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(waitFor([&] { return showsText(QStringLiteral("暂无记录")) && listedCodes().isEmpty(); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    const auto cancels = peer.requestsFor(103, 7476);
    ASSERT_EQ(cancels.size(), 1);
    EXPECT_EQ(cancels.front().value("fund_code"), row.value(QStringLiteral("fund_code")).toString());
    EXPECT_EQ(cancels.front().value("fund_company"), QStringLiteral("97"));
    EXPECT_EQ(cancels.front().value("stock_account"), QStringLiteral("A0002"));
    EXPECT_EQ(cancels.front().value("trans_account"), QStringLiteral("T0001"));
}

// The toolkit's confirmation of a request that moves no money, in the launched client: "确定"
// at index 0, registered with the trade-confirm alert list, so the application's turning
// inactive closes it as cancelled.
TEST_F(BusinessMenusRoad, AFormConfirmationIsATradeConfirmAlertClosedAsCancelledWhenTheAppGoesInactive)
{
    launch();
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("首页")); }));
    QList<bool> answers;
    axp::AlertView* alert =
        ax::AxFormConfirmation::show(QStringLiteral("设置确认"), QStringLiteral("产品代码:970001\r金额:1.5"),
                                     [&](bool confirmed) { answers << confirmed; });
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), QStringLiteral("产品代码:970001\n金额:1.5"));
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
    EXPECT_TRUE(delegate->tradeConfirmAlertViewArray().contains(alert));
    axtest::qtApplicationState(Qt::ApplicationInactive);
    driver->advance(1000);
    EXPECT_TRUE(driver->alerts().isEmpty());
    EXPECT_EQ(answers, QList<bool>{false});
    axtest::qtApplicationState(Qt::ApplicationActive);

    ASSERT_TRUE(ax::AxFormConfirmation::show(QStringLiteral("设置确认"), QStringLiteral("金额:1.5"),
                                             [&](bool confirmed) { answers << confirmed; }));
    ASSERT_TRUE(driver->pressAlertButton(QStringLiteral("确定")));
    driver->settle();
    EXPECT_EQ(answers, (QList<bool>{false, true}));
}
