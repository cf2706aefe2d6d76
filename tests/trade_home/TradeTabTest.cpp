// The trade tab of the launched client against the peer, as a customer walks it: the
// trade home with the edition's segments and sections, "买入" through the login to the
// stock trade home's buy tab, the holdings page's switch to the sell tab with a code,
// and the more-trade page that lists the logged accounts and logs one out.
#include "TradeHomeShell.h"

#include "trade/home/AxOtherTradePage.h"
#include "trade/home/AxTradeHomePage.h"
#include "trade/home/AxTradeStockHomePage.h"
#include "trade/login/AxTradeLoginPage.h"
#include "MainFrame/framework/AxPageBase.h"
#include "platform/ui/Control.h"
#include "platform/ui/Text.h"
#include "widgets/pickers/AxPickerView.h"

using namespace tradehometest;

AX_REGISTER_FACTORY(EntrustProbe, "create:", &EntrustProbe::create);

namespace {

axp::TextField* field(const axtest::UiDriver& ui, const char* placeholder)
{
    return dynamic_cast<axp::TextField*>(ui.find(QString::fromUtf8(placeholder)));
}

// Taps the control that shows `text` (its captions take no touches of their own).
bool tapControl(axtest::UiDriver& ui, const QString& text)
{
    axp::View* v = ui.find(text);
    while (v && !dynamic_cast<axp::Control*>(v))
        v = v->superview();
    return v && ui.tap(v);
}

} // namespace

TEST_F(TradeHomeShell, BuyFromTheTradeTabLogsInOpensTheBuyTabAndTheHoldingsSwitchGoesToSell)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    ASSERT_TRUE(ui.tap(ui.findByTag(515)));
    auto* home = presented<ax::AxTradeHomePage>();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->title(), QStringLiteral("交易"));
    EXPECT_EQ(home->tradeTypeNameArray(), (QStringList{QStringLiteral("普通交易"), QStringLiteral("融资融券"), QStringLiteral("股票期权")}));
    for (const char* text : {"买入", "卖出", "撤单", "持仓", "查询", "更多", "银证转账", "开放式基金", "港股通", "账号"})
        EXPECT_TRUE(ui.find(QString::fromUtf8(text))) << text;
    // A configured section opens on its header and offers its functions.
    ASSERT_TRUE(tapControl(ui, QStringLiteral("银证转账")));
    EXPECT_TRUE(ui.find(QStringLiteral("银行转证券")));
    ui.record(QStringLiteral("trade_home"));

    ASSERT_TRUE(tapControl(ui, QStringLiteral("买入")));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxTradeLoginPage>() != nullptr; }));
    ASSERT_TRUE(ui.typeText(field(ui, "请输入账号"), QStringLiteral("1001")));
    ASSERT_TRUE(ui.typeText(field(ui, "请输入账号密码"), QStringLiteral("111111")));
    ui.pressReturn(field(ui, "请输入账号密码"));
    ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxTradeStockHomePage>() != nullptr; }))
        << (ui.alerts().isEmpty() ? std::string() : ui.alerts().last()->message().toStdString());
    for (axp::AlertView* a : ui.alerts())
        a->dismissWithClickedButtonIndex(-1, false);
    ui.settle();
    auto* stock = presented<ax::AxTradeStockHomePage>();
    EXPECT_EQ(stock->titleArray().size(), 6);
    EXPECT_EQ(stock->currentIndex(), 0);
    auto* buy = dynamic_cast<EntrustProbe*>(stock->currentTabPage());
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->params.value(QStringLiteral("EntrustDirection")).toString(), QStringLiteral("0"));
    ui.record(QStringLiteral("trade_stock_home"));

    // The holdings page's sell action.
    ax::AxTradeNotificationCenter::defaultCenter().postNotification(
        QString::fromLatin1(ax::AxTradeNotificationForSwitchToStockEntrust),
        {{QStringLiteral("EntrustDirection"), QStringLiteral("1")},
         {QStringLiteral("stock_code"), QStringLiteral("600000")},
         {QStringLiteral("exchange_type"), QStringLiteral("1")}});
    ui.settle();
    EXPECT_EQ(stock->currentIndex(), 1);
    auto* sell = dynamic_cast<EntrustProbe*>(stock->currentTabPage());
    ASSERT_TRUE(sell);
    EXPECT_NE(sell, buy);
    EXPECT_EQ(sell->params.value(QStringLiteral("EntrustDirection")).toString(), QStringLiteral("1"));
    EXPECT_EQ(sell->code, QStringLiteral("600000"));
    EXPECT_EQ(sell->exchange, QStringLiteral("1"));
    // Without a direction nothing changes.
    ax::AxTradeNotificationCenter::defaultCenter().postNotification(
        QString::fromLatin1(ax::AxTradeNotificationForSwitchToStockEntrust), {{QStringLiteral("stock_code"), QStringLiteral("1")}});
    EXPECT_EQ(stock->currentIndex(), 1);
    // The cancel tab is the query of cancellable orders.
    ASSERT_TRUE(ui.tap(QStringLiteral("撤单")));
    EXPECT_EQ(stock->currentIndex(), 2);
    ASSERT_TRUE(ui.tap(QStringLiteral("查询")));
    ui.settle();
    EXPECT_TRUE(ui.find(QStringLiteral("当日委托")));
    EXPECT_TRUE(ui.find(QStringLiteral("历史成交")));

    // Back on the trade home, logged in: a section's function opens under its own title,
    // and "买入" opens the stock trade home at once.
    auto back = [&] {
        auto* page = dynamic_cast<ax::AxPageBase*>(shell().presentedPage());
        return page && page->repraceLeftView() && ui.tap(page->repraceLeftView());
    };
    ASSERT_TRUE(back());
    ASSERT_EQ(presented<ax::AxTradeHomePage>(), home);
    ASSERT_TRUE(tapControl(ui, QStringLiteral("银行转证券")));
    ui.settle();
    auto* transfer = dynamic_cast<ax::AxPage*>(shell().presentedPage());
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->title(), QStringLiteral("银行转证券"));
    ASSERT_TRUE(back());
    ASSERT_TRUE(tapControl(ui, QStringLiteral("买入")));
    ui.settle();
    stock = presented<ax::AxTradeStockHomePage>();
    ASSERT_TRUE(stock);

    // The trade list of the bar leads to the more-trade page.
    ASSERT_TRUE(ui.tap(ui.findByName(QStringLiteral("tradeListButton"))));
    ui.advance(300);
    ASSERT_TRUE(ui.find(QStringLiteral("更多交易")));
    ui.tap(QStringLiteral("更多交易")); // lands on the row under the label
    ui.advance(300);
    auto* more = presented<ax::AxOtherTradePage>();
    ASSERT_TRUE(more);
    EXPECT_EQ(more->userAccoutLabel()->text(), QStringLiteral("普通交易-1001   (测试客户)"));
    EXPECT_TRUE(ui.find(QStringLiteral("  其他交易")));
    ASSERT_TRUE(ui.tap(QStringLiteral("账号切换")));
    ui.advance(400);
    EXPECT_EQ(more->pickerRows(), (QStringList{QStringLiteral("普通交易-1001*"), QStringLiteral("添加新账号")}));
    ui.record(QStringLiteral("trade_account_picker"));
    ASSERT_TRUE(ui.tap(QStringLiteral("取消")));
    ui.advance(400);
    ui.record(QStringLiteral("trade_account_page"));

    ASSERT_TRUE(ui.tap(QStringLiteral("退出账号")));
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts().last()->message(), QStringLiteral("是否退出当前交易账号"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("取消")));
    ui.advance(200);
    EXPECT_TRUE(S::sharedManager().loginstatus());
    ASSERT_TRUE(ui.tap(QStringLiteral("退出账号")));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    EXPECT_TRUE(S::sharedManager().loginstatus()) << "the logout waits until the alert has gone";
    ui.advance(150);
    EXPECT_FALSE(S::sharedManager().loginstatus());
}

// Logged in, the trade home's bar names the account; the account page's "注销" asks
// first, then logs every account out and says so, and the bar names no one.
TEST_F(TradeHomeShell, TheTradeHomeNamesTheAccountAndItsLogoutAsksAndTells)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    ASSERT_TRUE(ui.tap(ui.findByTag(515)));
    auto* home = presented<ax::AxTradeHomePage>();
    ASSERT_TRUE(home);
    auto named = [&] { return home->accountButton() ? home->accountButton()->currentTitle() : QString(); };
    EXPECT_EQ(named(), QStringLiteral("账号")) << "nobody is logged in";

    ASSERT_TRUE(tapControl(ui, QStringLiteral("买入")));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxTradeLoginPage>() != nullptr; }));
    ASSERT_TRUE(ui.typeText(field(ui, "请输入账号"), QStringLiteral("1001")));
    ASSERT_TRUE(ui.typeText(field(ui, "请输入账号密码"), QStringLiteral("111111")));
    ui.pressReturn(field(ui, "请输入账号密码"));
    ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxTradeStockHomePage>() != nullptr; }));
    for (axp::AlertView* a : ui.alerts())
        a->dismissWithClickedButtonIndex(-1, false);
    auto* page = dynamic_cast<ax::AxPageBase*>(shell().presentedPage());
    ASSERT_TRUE(page && page->repraceLeftView() && ui.tap(page->repraceLeftView()));
    ui.settle();
    ASSERT_EQ(presented<ax::AxTradeHomePage>(), home);

    // The account, whole and on screen in the bar.
    EXPECT_EQ(named(), QStringLiteral("1001"));
    axp::Button* button = home->accountButton();
    ASSERT_TRUE(button && button->window());
    EXPECT_TRUE(ui.visibleTexts().contains(QStringLiteral("1001")));
    EXPECT_LE(axp::sizeOfText(button->currentTitle(), button->titleLabel()->font()).width(), button->width());
    ui.record(QStringLiteral("trade_home_account"));

    // "注销" on the account page the button opens: a question first.
    ASSERT_TRUE(ui.tap(button));
    ui.settle();
    ASSERT_TRUE(tapControl(ui, QStringLiteral("注销")));
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts().last()->message(), QStringLiteral("确认注销?"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("取消")));
    ui.advance(200);
    EXPECT_TRUE(S::sharedManager().loginstatus());
    ASSERT_TRUE(tapControl(ui, QStringLiteral("注销")));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ui.advance(150);
    EXPECT_FALSE(S::sharedManager().loginstatus());
    EXPECT_EQ(shell().notificationText(), QStringLiteral("已注销全部交易账号"));
    ui.settle();
    auto* after = presented<ax::AxTradeHomePage>();
    ASSERT_TRUE(after);
    EXPECT_EQ(after->accountButton()->currentTitle(), QStringLiteral("账号"));
    ui.record(QStringLiteral("trade_home_logged_out"));
}

// With a stock and a margin account logged in, the bar names the account of the segment
// chosen: each segment its own, "账号" on a segment of which nobody is logged in.
TEST_F(TradeHomeShell, TheTradeHomesBarNamesTheAccountOfTheChosenSegment)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    ASSERT_TRUE(ui.tap(ui.findByTag(515)));
    auto* home = presented<ax::AxTradeHomePage>();
    ASSERT_TRUE(home);
    const auto named = [&] { return home->accountButton() ? home->accountButton()->currentTitle() : QString(); };
    const auto segment = [&](const char* title) {
        const bool tapped = tapControl(ui, QString::fromUtf8(title));
        ui.settle();
        return tapped;
    };
    const auto back = [&] {
        auto* page = dynamic_cast<ax::AxPageBase*>(shell().presentedPage());
        const bool tapped = page && page->repraceLeftView() && ui.tap(page->repraceLeftView());
        ui.settle();
        return tapped && presented<ax::AxTradeHomePage>() == home;
    };
    // "买入" of the stock segment, through its login.
    ASSERT_TRUE(tapControl(ui, QStringLiteral("买入")));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxTradeLoginPage>() != nullptr; }));
    ASSERT_TRUE(ui.typeText(field(ui, "请输入账号"), QStringLiteral("1001")));
    ASSERT_TRUE(ui.typeText(field(ui, "请输入账号密码"), QStringLiteral("111111")));
    ui.pressReturn(field(ui, "请输入账号密码"));
    ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxTradeStockHomePage>() != nullptr; }));
    for (axp::AlertView* a : ui.alerts())
        a->dismissWithClickedButtonIndex(-1, false);
    ASSERT_TRUE(back());
    EXPECT_EQ(named(), QStringLiteral("1001"));
    ASSERT_TRUE(segment("融资融券"));
    EXPECT_EQ(named(), QStringLiteral("账号")) << "no margin account is logged in";
    // The margin account logged in as well (the session's login of the margin page); it is
    // the current account from then on.
    login(axtest::stockForm(QStringLiteral("2001")));
    ASSERT_EQ(S::sharedManager().currentAccount(), QStringLiteral("融资融券-2001"));
    ASSERT_TRUE(segment("普通交易"));
    EXPECT_EQ(named(), QStringLiteral("1001")) << "the stock segment's account, not the last logged in";
    // Still at the bar's right end, whole on screen.
    ui.settle();
    axp::Button* button = home->accountButton();
    ASSERT_TRUE(button && button->superview());
    EXPECT_GT(button->frame().x(), button->superview()->width() / 2);
    EXPECT_LE(button->frame().right(), button->superview()->width());
    ui.record(QStringLiteral("trade_home_segment_account"));
    ASSERT_TRUE(segment("融资融券"));
    EXPECT_EQ(named(), QStringLiteral("2001"));
}

// A segment shows its beginning: the margin segment's list is shorter than the stock
// segment's, so the offset a customer scrolled to there would show an empty page here.
TEST_F(TradeHomeShell, ASegmentChosenAfterScrollingShowsItsBeginning)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    ASSERT_TRUE(ui.tap(ui.findByTag(515)));
    auto* home = presented<ax::AxTradeHomePage>();
    ASSERT_TRUE(home);
    axp::TableView* table = home->tableView();
    // Opens every closed section of the stock segment, so its list outgrows the screen.
    for (const char* text : {"银证转账", "开放式基金", "港股通"})
        tapControl(ui, QString::fromUtf8(text));
    ui.settle();
    const axp::Rect onScreen = table->convertRectToView(table->bounds(), nullptr);
    ui.drag(axp::Point(onScreen.center().x(), onScreen.bottom() - 10), axp::Point(onScreen.center().x(), onScreen.top() + 10));
    ui.drag(axp::Point(onScreen.center().x(), onScreen.bottom() - 10), axp::Point(onScreen.center().x(), onScreen.top() + 10));
    ui.settle();
    ASSERT_GT(table->contentOffset().y(), 100.0) << "the stock segment did not scroll";

    ASSERT_TRUE(ui.tap(QStringLiteral("融资融券")));
    ui.settle();
    EXPECT_LE(table->contentOffset().y(), 0.0);
    const QStringList shown = ui.visibleTexts();
    for (const char* text : {"买入", "卖出", "撤单"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << " not on screen";
}

// A banner too long for the least width of the root's banner is shown whole: logged in on
// the 融资融券 segment with an account of another trade type, the banner that says why
// nothing more happens reads to its end.
TEST_F(TradeHomeShell, ABannerLongerThanTheLeastWidthIsShownWhole)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    ASSERT_TRUE(ui.tap(ui.findByTag(515)));
    ASSERT_TRUE(presented<ax::AxTradeHomePage>());
    ASSERT_TRUE(tapControl(ui, QStringLiteral("融资融券")) || ui.tap(QStringLiteral("融资融券")));
    ui.settle();
    ASSERT_TRUE(tapControl(ui, QStringLiteral("融资交易")));
    ASSERT_TRUE(tapControl(ui, QStringLiteral("融资买入")));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxTradeLoginPage>() != nullptr; }));
    ASSERT_TRUE(ui.typeText(field(ui, "请输入账号"), QStringLiteral("1001")));
    ASSERT_TRUE(ui.typeText(field(ui, "请输入账号密码"), QStringLiteral("111111")));
    ui.pressReturn(field(ui, "请输入账号密码"));
    ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
    const QString words = QStringLiteral("登录成功的类型和选择的不合而中止处理");
    ASSERT_TRUE(settledPump([&] { return ui.find(words) != nullptr; })) << shell().notificationText().toStdString();
    auto* banner = dynamic_cast<axp::Label*>(ui.find(words));
    ASSERT_TRUE(banner);
    ui.record(QStringLiteral("trade_banner_whole"));
    // Whole: on one line it needs no more than the banner's width, on several no more than
    // its height; and the banner is inside the window.
    const QFont font = banner->font();
    if (banner->numberOfLines() == 1)
        EXPECT_LE(axp::sizeOfText(words, font).width(), banner->width()) << "the banner cuts its words";
    else
        EXPECT_LE(axp::sizeOfText(words, font, banner->width(), axp::LineBreakMode::WordWrap).height(), banner->height())
            << "the banner cuts its words";
    const axp::Rect shown = banner->convertRectToView(banner->bounds(), ui.window());
    EXPECT_TRUE(ui.window()->bounds().contains(shown));
}
