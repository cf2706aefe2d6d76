// The fund roads as a customer walks them in the launched client against the in-process
// peer: trade tab → "开放式基金" → "基金申购" (through the login), "基金撤单" and
// "基金赎回", with the whole gate before a purchase of a fund whose company holds no
// TA account of the client and whose e-contract is not signed.
#include "trade_home/TradeHomeShell.h"
#include "trade/session/AxMoneyLifecycle.h"

#include "MainFrame/framework/AxPageBase.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "config/AxFileCoder.h"
#include "config/AxURLUtil.h"
#include "peer/trade/Counters.h"
#include "peer/trade/FundDesk.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "hybrid/bridge/HybridBridgeMainViewController.h"
#include "hybrid/pages/HyBirdBaseView.h"
#include "platform/ui/WebView.h"
#include "trade/fund/AxFundBuyPages.h"
#include "trade/fund/AxFundCompanyPages.h"
#include "trade/fund/AxFundFirstPage.h"
#include "trade/fund/AxFundOpen.h"
#include "trade/fund/AxOpenFundAccountPage.h"
#include "trade/fund/AxFundBusinessSupport.h"
#include "trade/fund/AxFundFixedAddViewPage.h"
#include "trade/fund/AxFundFixedDetailPage.h"
#include "trade/fund/AxFundFixedInvestPage.h"
#include "trade/fund/AxFundTransferPage.h"
#include "widgets/form/AxKeyboardForm.h"
#include "widgets/pickers/AxPickerView.h"
#include "trade/fund/AxFundSellPages.h"
#include "trade/home/AxTradeHomePage.h"
#include "trade/login/AxTradeLoginPage.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "trade/query/AxTableCellContentDTO.h"
#include "support/AgreementReading.h"

#include <QCoreApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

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

class FundRoad : public TradeHomeShell {
protected:
    void SetUp() override
    {
        TradeHomeShell::SetUp();
        // No outcome of an earlier test holds a business of this one.
        ax::AxMoneyLifecycle::resetForTesting();
        counters = std::make_unique<axpeer::Counters>(peer, *counter);
        counters->loadDefaultFixture();
        desk = std::make_unique<axpeer::FundDesk>(peer, *counters, *counter);
        desk->loadDefaultFixture();
        ax::AxFundBusinessSupport::sharedManager().resetForTesting();
    }
    void TearDown() override
    {
        ax::AxFundBusinessSupport::sharedManager().resetForTesting();
        desk.reset();
        counters.reset();
        TradeHomeShell::TearDown();
        // Pages the shell let go are deleted while this test's clock still runs their timers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // From the trade tab's fund section to the entry, logging in on the way.
    template <class P>
    P* openEntry(const char* caption, const char* section = "开放式基金")
    {
        axtest::UiDriver& ui = *driver;
        if (!presented<ax::AxTradeHomePage>() && !ui.tap(ui.findByTag(515)))
            return nullptr;
        ui.settle();
        if (!ui.find(QString::fromUtf8(caption)) && !tapControl(ui, QString::fromUtf8(section)))
            return nullptr;
        ui.settle();
        if (!tapControl(ui, QString::fromUtf8(caption)))
            return nullptr;
        return loggedInTo<P>();
    }
    // The page `P` once shown, logging in when the login page comes first.
    template <class P>
    P* loggedInTo()
    {
        settledPump([&] { return presented<P>() != nullptr || presented<ax::AxTradeLoginPage>() != nullptr; });
        if (presented<ax::AxTradeLoginPage>()) {
            if (!login([&] { return presented<P>() != nullptr; }))
                return nullptr;
        }
        return presented<P>();
    }
    // On the login page: the account logs in, then `shown` is awaited and the notices closed.
    bool login(const std::function<bool()>& shown)
    {
        axtest::UiDriver& ui = *driver;
        auto* account = dynamic_cast<axp::TextField*>(ui.find(QStringLiteral("请输入账号")));
        auto* password = dynamic_cast<axp::TextField*>(ui.find(QStringLiteral("请输入账号密码")));
        if (!account || !password)
            return false;
        ui.typeText(account, QStringLiteral("1001"));
        ui.typeText(password, QStringLiteral("111111"));
        ui.pressReturn(password);
        ui.tap(QStringLiteral("登录"));
        settledPump(shown);
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        ui.settle();
        return true;
    }
    // Every document of the pop-up read in the reader and its box ticked, as a customer does.
    bool readAndTick(ax::AxFundSignContractView* contract)
    {
        return axtest::readAndTickContract(*driver, [&](const std::function<bool()>& done) { return settledPump(done); }, contract);
    }
    bool back()
    {
        auto* page = dynamic_cast<ax::AxPageBase*>(shell().presentedPage());
        const bool ok = page && page->repraceLeftView() && driver->tap(page->repraceLeftView());
        driver->settle();
        return ok;
    }
    // The last alert on screen, answered with `index` once it shows `text`.
    bool answerAlert(const QString& text, int index)
    {
        if (!settledPump([&] { return !driver->alerts().isEmpty() && driver->alerts().last()->message().contains(text); }))
            return false;
        driver->alerts().last()->pressButtonAtIndex(index);
        driver->settle();
        return true;
    }
    // 1000 of 乙成长混合 (000011) ordered on the purchase page after its look-ups were read
    // and closed, up to the account-opening question, answered "开户".
    void orderUpToTheAccountOpening(ax::AxPurchasePage* page)
    {
        axtest::UiDriver& ui = *driver;
        ASSERT_TRUE(ui.typeText(page->codeField(), QStringLiteral("000011")));
        ASSERT_TRUE(settledPump([&] { return page->fundNameField()->text() == QStringLiteral("乙成长混合"); }));
        // What the look-ups said (the contract's status among them) is read and closed.
        ASSERT_TRUE(settledPump([&] { return requests(7439) >= 1; }));
        int rounds = 0;
        settledPump([&] { return ++rounds > 20; });
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        ASSERT_TRUE(ui.typeText(page->moneyField(), QStringLiteral("1000")));
        ASSERT_TRUE(ui.tap(page->confirmButton()));
        ASSERT_TRUE(answerAlert(QStringLiteral("申购金额:1000"), 0)) << alertTexts().toStdString();
        ASSERT_TRUE(settledPump([&] { return !ui.alerts().isEmpty() && ui.alerts().last()->title() == QStringLiteral("是否开户"); }))
            << alertTexts().toStdString();
        ui.alerts().last()->pressButtonAtIndex(0);
    }
    QString alertTexts() const
    {
        QStringList t;
        for (axp::AlertView* a : driver->alerts())
            t << a->title() + QLatin1Char(':') + a->message();
        return t.join(QLatin1Char('|'));
    }
    int requests(int function, int system = 103) const { return int(peer.requestsFor(system, function).size()); }
    // The position of the first request of `function` after position `from` in the log.
    int indexOf(int function, int from = 0) const
    {
        const QList<axpeer::Request> all = peer.requests();
        for (int i = from; i < all.size(); ++i)
            if (all[i].function == function)
                return i;
        return -1;
    }

    std::unique_ptr<axpeer::Counters> counters;
    std::unique_ptr<axpeer::FundDesk> desk;
};

} // namespace

TEST_F(FundRoad, APurchaseWithoutTaAccountOpensItSignsTheContractAndIsCancelledFromTheList)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    auto* page = openEntry<ax::AxPurchasePage>("基金申购");
    ASSERT_TRUE(page) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(page->title(), QStringLiteral("基金申购"));
    // On display: the available money and, with the risk steps, the client's risk level.
    ASSERT_TRUE(settledPump([&] { return !page->enableField()->text().isEmpty(); }));
    EXPECT_GE(requests(405), 1);
    EXPECT_EQ(requests(7424), 1);
    for (const char* text : {"基金代码", "基金名称", "基金净值", "申购金额", "可用金额", "下单"})
        EXPECT_TRUE(ui.find(QString::fromUtf8(text))) << text;

    // Six digits look the fund up, then its company's TA account.
    const int before = int(peer.requests().size());
    ASSERT_TRUE(ui.typeText(page->codeField(), QStringLiteral("000011")));
    ASSERT_TRUE(settledPump([&] { return page->fundNameField()->text() == QStringLiteral("乙成长混合"); }));
    const int quote = indexOf(7413, before);
    ASSERT_GE(quote, 0);
    ASSERT_TRUE(settledPump([&] { return indexOf(7414, quote) > quote; })) << "the TA account after the fund";
    EXPECT_EQ(page->fundNavField()->text(), QStringLiteral("1.0860"));
    EXPECT_EQ(page->leastMoneyLabel()->text(), QStringLiteral("最少金额: 1000.00,最少追加: 100.00"));
    ASSERT_TRUE(settledPump([&] { return requests(729004, 115) == 1; })) << "the unsigned contract's documents";

    // An amount as typed with a leading zero goes out normalised.
    ASSERT_TRUE(ui.typeText(page->moneyField(), QStringLiteral("01000.50")));
    ui.record(QStringLiteral("fund_purchase_page"));
    ASSERT_TRUE(ui.tap(page->confirmButton()));
    ASSERT_TRUE(settledPump([&] { return !ui.alerts().isEmpty(); }));
    EXPECT_EQ(ui.alerts().last()->title(), QStringLiteral("申购"));
    EXPECT_TRUE(ui.alerts().last()->message().contains(QStringLiteral("申购金额:1000.5")));
    EXPECT_TRUE(ui.alerts().last()->message().contains(QStringLiteral("基金风险等级:中低风险")));
    ui.alerts().last()->pressButtonAtIndex(0);
    ui.settle();

    // No TA account with company 02: the opening is offered and sent.
    ASSERT_TRUE(settledPump([&] { return !ui.alerts().isEmpty() && ui.alerts().last()->title() == QStringLiteral("是否开户"); }))
        << alertTexts().toStdString();
    const int opening = int(peer.requests().size());
    ui.alerts().last()->pressButtonAtIndex(0);
    // Opening, then the risk match, then the e-contract pop-up with the fund's documents.
    ASSERT_TRUE(settledPump([&] { return page->contractView() != nullptr; })) << alertTexts().toStdString();
    const int open = indexOf(7418, opening);
    ASSERT_GE(open, 0);
    EXPECT_GT(indexOf(7423, open), open);
    EXPECT_EQ(peer.requestsFor(103, 7423).last().value(QStringLiteral("business_flag")), QStringLiteral("22"));
    ax::AxFundSignContractView* contract = page->contractView();
    // The documents at the addresses the peer serves them (with its port).
    EXPECT_EQ(contract->fileAssociateContract(),
              (QStringList{QStringLiteral("基金合同"), desk->documentBase() + QStringLiteral("/contract/000011.html"),
                           QStringLiteral("招募说明书"), desk->documentBase() + QStringLiteral("/prospectus/000011.html")}));
    ui.settle();
    ui.record(QStringLiteral("fund_purchase_econtract"));
    EXPECT_FALSE(contract->buttonOK()->isEnabled());
    // A box ticks only once its document has been read in the client.
    ASSERT_FALSE(contract->arrayChecks().isEmpty());
    ui.tap(contract->arrayChecks()[0]);
    EXPECT_FALSE(contract->arrayChecks()[0]->isChecked()) << "a contract was accepted unread";
    ASSERT_TRUE(readAndTick(contract));
    EXPECT_TRUE(desk->documentRequests().contains(QStringLiteral("/contract/000011.html")));
    ASSERT_TRUE(contract->buttonOK()->isEnabled());
    const int signing = int(peer.requests().size());
    ASSERT_TRUE(ui.tap(contract->buttonOK()));

    // Signed: the risk match once more, then the purchase.
    ASSERT_TRUE(settledPump([&] { return requests(7402) == 1; })) << alertTexts().toStdString();
    const int sign = indexOf(7437, signing);
    ASSERT_GE(sign, 0);
    EXPECT_GT(indexOf(7402, sign), sign);
    const axpeer::Request order = peer.requestsFor(103, 7402).last();
    EXPECT_EQ(order.value(QStringLiteral("fund_code")), QStringLiteral("000011"));
    EXPECT_EQ(order.value(QStringLiteral("fund_company")), QStringLiteral("02"));
    EXPECT_EQ(order.value(QStringLiteral("balance")), QStringLiteral("1000.5"));
    EXPECT_EQ(order.value(QStringLiteral("fund_risklevel")), QStringLiteral("2"));
    ASSERT_TRUE(settledPump([&] {
        return !ui.alerts().isEmpty() && ui.alerts().last()->message().startsWith(QStringLiteral("基金申购已提交，委托编号："));
    })) << alertTexts().toStdString();
    EXPECT_TRUE(page->moneyField()->text().isEmpty());
    EXPECT_TRUE(page->confirmButton()->isEnabled());
    ui.alerts().last()->pressButtonAtIndex(0);
    ui.settle();

    // The order waits in the cancel list; cancelling it refreshes the list without it.
    ASSERT_TRUE(back());
    auto* list = openEntry<ax::AxFundWithdrawPage>("基金撤单");
    ASSERT_TRUE(list) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(settledPump([&] { return ui.find(QStringLiteral("乙成长混合")) != nullptr; }))
        << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    const int rows = list->tableView()->rowCount(0);
    EXPECT_EQ(peer.requestsFor(103, 7410).last().value(QStringLiteral("action_in")), QStringLiteral("1"));
    ui.record(QStringLiteral("fund_withdraw_list"));
    axp::View* name = ui.find(QStringLiteral("乙成长混合"));
    axp::View* cell = name;
    while (cell && !dynamic_cast<axp::TableViewCell*>(cell))
        cell = cell->superview();
    ASSERT_TRUE(cell);
    // The row's own cancel button.
    const QList<axp::View*> buttons = ui.views([&](axp::View* v) {
        if (!dynamic_cast<axp::Control*>(v) || axtest::UiDriver::textOf(v) != QStringLiteral("撤单"))
            return false;
        for (axp::View* p = v; p; p = p->superview())
            if (p == cell)
                return true;
        return false;
    });
    {
        QStringList all;
        for (axp::View* v : ui.views([](axp::View* v) { return dynamic_cast<axp::Button*>(v) != nullptr; }))
            all << axtest::UiDriver::textOf(v) + QStringLiteral("@") + QString::number(v->frame().x()) + QStringLiteral(",") + QString::number(v->isHidden());
        ASSERT_FALSE(buttons.isEmpty()) << all.join(QLatin1Char('|')).toStdString();
    }
    ASSERT_TRUE(ui.tap(buttons.first()));
    // The confirmation names the fund by its name (not its company's number).
    ASSERT_TRUE(settledPump([&] { return !ui.alerts().isEmpty() && ui.alerts().last()->message().contains(QStringLiteral("委托编号:")); }))
        << alertTexts().toStdString();
    EXPECT_TRUE(ui.alerts().last()->message().contains(QStringLiteral("基金名称:乙成长混合"))) << alertTexts().toStdString();
    const std::optional<axpeer::TradeCounter::Capital> frozen = counter->capitalOf(QStringLiteral("1001"), QStringLiteral("0"));
    ASSERT_TRUE(answerAlert(QStringLiteral("委托编号:"), 0)) << alertTexts().toStdString();
    ASSERT_TRUE(settledPump([&] { return requests(7404) == 1; }));
    ASSERT_TRUE(answerAlert(QStringLiteral("撤单请求已提交"), 0)) << alertTexts().toStdString();
    ASSERT_TRUE(settledPump([&] { return list->tableView()->rowCount(0) == rows - 1; }));
    EXPECT_FALSE(ui.find(QStringLiteral("乙成长混合")));
    // The cancelled purchase's money is available again.
    const std::optional<axpeer::TradeCounter::Capital> back = counter->capitalOf(QStringLiteral("1001"), QStringLiteral("0"));
    ASSERT_TRUE(frozen && back);
    EXPECT_DOUBLE_EQ(axp::leadingDouble(back->enable), axp::leadingDouble(frozen->enable) + 1000.5);
}

// The contract list of the settings (the procedure without the counter's list): "阅读" opens
// the document in the client's reader at its address with the fund's code, never the
// system's opener, and its box ticks only once the text has loaded.
// A document of the e-contract pop-up opens in the client's reader, which stands as a page
// does: the status strip above its bar is of the bar's colour, the navigation bar's of
// every page, not the pop-up's dimming above a bar of another colour.
TEST_F(FundRoad, TheContractsReaderHasThePagesBarUnderTheStatusStrip)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    auto* page = openEntry<ax::AxPurchasePage>("基金申购");
    ASSERT_TRUE(page) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(settledPump([&] { return !page->enableField()->text().isEmpty(); }));
    // A point of the strip and one of the bar below it, clear of their words.
    const auto colours = [&](const QString& shot) {
        const QImage image(ui.screenshot(shot));
        const qreal k = image.width() / axp::Screen::main().width();
        const int x = int(image.width() - 16 * k);
        return std::pair{image.pixelColor(x, int(6 * k)).rgb(), image.pixelColor(x, int(30 * k)).rgb()};
    };
    const auto [pageStrip, pageBar] = colours(QStringLiteral("fund_purchase_bar"));
    ASSERT_EQ(pageStrip, pageBar) << "a page's strip and bar are of one colour";

    ASSERT_TRUE(ui.typeText(page->codeField(), QStringLiteral("000011")));
    ASSERT_TRUE(settledPump([&] { return requests(729004, 115) == 1; }));
    ASSERT_TRUE(ui.typeText(page->moneyField(), QStringLiteral("1000")));
    ASSERT_TRUE(ui.tap(page->confirmButton()));
    ASSERT_TRUE(settledPump([&] { return !ui.alerts().isEmpty(); }));
    ui.alerts().last()->pressButtonAtIndex(0);
    ui.settle();
    ASSERT_TRUE(settledPump([&] { return !ui.alerts().isEmpty() && ui.alerts().last()->title() == QStringLiteral("是否开户"); }));
    ui.alerts().last()->pressButtonAtIndex(0);
    ASSERT_TRUE(settledPump([&] { return page->contractView() != nullptr; })) << alertTexts().toStdString();
    ui.settle();
    ax::AxFundSignContractView* contract = page->contractView();
    ASSERT_FALSE(contract->readButtons().isEmpty());
    ASSERT_TRUE(ui.tap(contract->readButtons().first()));
    ASSERT_TRUE(settledPump([] {
        ax::AxAgreementReader* r = ax::AxAgreementReader::current();
        return r && r->superview() && r->hasLoaded();
    }));
    const auto [readerStrip, readerBar] = colours(QStringLiteral("fund_econtract_reader"));
    EXPECT_EQ(QColor(readerStrip).name(), QColor(pageStrip).name());
    EXPECT_EQ(QColor(readerBar).name(), QColor(pageBar).name());
}

TEST_F(FundRoad, ASettingsListContractIsReadInTheClientBeforeItsBoxTicks)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    rt("trade_etc_contract_sign_type", QStringLiteral("0"));
    rt("trade_electronic_contract", QStringLiteral("基金合同|") + desk->documentBase() + QStringLiteral("/contract/xxxx.html"));
    axtest::UiDriver& ui = *driver;
    auto* page = openEntry<ax::AxPurchasePage>("基金申购");
    ASSERT_TRUE(page) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_NO_FATAL_FAILURE(orderUpToTheAccountOpening(page));
    ASSERT_TRUE(settledPump([&] { return page->contractView() != nullptr; })) << alertTexts().toStdString();
    ax::AxFundSignContractView* contract = page->contractView();
    ASSERT_EQ(contract->arrayChecks().size(), 1);
    ui.settle();
    ui.tap(contract->arrayChecks()[0]);
    EXPECT_FALSE(contract->arrayChecks()[0]->isChecked()) << "the contract was accepted unopened";
    EXPECT_FALSE(contract->buttonOK()->isEnabled());
    const QStringList opener = axp::Application::sharedApplication().openedURLs();
    const int signings = requests(7437);
    ASSERT_TRUE(readAndTick(contract));
    EXPECT_EQ(contract->openedAddress(), desk->documentBase() + QStringLiteral("/contract/000011.html"));
    EXPECT_TRUE(desk->documentRequests().contains(QStringLiteral("/contract/000011.html")));
    EXPECT_EQ(axp::Application::sharedApplication().openedURLs(), opener) << "the contract went to the system's opener";
    ui.record(QStringLiteral("fund_purchase_settings_econtract"));
    ASSERT_TRUE(contract->buttonOK()->isEnabled());
    ASSERT_TRUE(ui.tap(contract->buttonOK()));
    ASSERT_TRUE(settledPump([&] { return requests(7437) > signings; })) << alertTexts().toStdString();
}

// A fund's answer that comes once its code was cut from the field names no fund on the
// form: no name, and no 可赎份额 beside the part of a code left.
TEST_F(FundRoad, TheRedemptionShowsSharesOnlyBesideTheFundTheyWereAskedFor)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    auto* page = openEntry<ax::AxRedeemPage>("基金赎回");
    ASSERT_TRUE(page) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 2000;
    peer.setFunctionFault(103, 7413, late);
    ASSERT_TRUE(ui.typeText(page->codeField(), QStringLiteral("000001")));
    ASSERT_TRUE(settledPump([&] { return requests(7413) > 0; }));
    ui.pressBackspace(page->codeField(), 6);
    ui.settle();
    ASSERT_TRUE(page->codeField()->text().isEmpty());
    vclock.clock.advance(late.lateMs);
    settledPump([] { return false; }); // the fund's answer, and whatever it would ask
    EXPECT_TRUE(page->sharesField()->text().isEmpty()) << page->sharesField()->text().toStdString() << " beside an empty code";
    EXPECT_TRUE(page->fundNameField()->text().isEmpty()) << page->fundNameField()->text().toStdString();
}

TEST_F(FundRoad, ARedemptionFromTheHoldingsLowersTheSharesThePeerReports)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    auto* page = openEntry<ax::AxRedeemPage>("基金赎回");
    ASSERT_TRUE(page) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(settledPump([&] { return page->holdView()->model().count() > 0; }));
    ASSERT_TRUE(tapControl(ui, QStringLiteral("甲成长混合")));
    ASSERT_TRUE(settledPump([&] { return page->sharesField()->text() == QStringLiteral("1000.00"); }))
        << page->codeField()->text().toStdString();
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("000001"));
    EXPECT_EQ(page->fundNameField()->text(), QStringLiteral("甲成长混合"));

    // Zero in any form is refused before anything is sent.
    ASSERT_TRUE(ui.typeText(page->redeemField(), QStringLiteral("0.00")));
    ASSERT_TRUE(ui.tap(page->confirmButton()));
    ASSERT_TRUE(answerAlert(QStringLiteral("赎回数量不能为0或空"), 0));
    EXPECT_EQ(requests(7403), 0);

    page->redeemField()->setText(QString());
    ASSERT_TRUE(ui.typeText(page->redeemField(), QStringLiteral("300")));
    ASSERT_TRUE(ui.tap(page->confirmButton()));
    ASSERT_TRUE(settledPump([&] { return !ui.alerts().isEmpty() && ui.alerts().last()->title() == QStringLiteral("赎回"); }));
    EXPECT_TRUE(ui.alerts().last()->message().endsWith(QStringLiteral("赎回数量:300\n")));
    ui.alerts().last()->pressButtonAtIndex(0);
    // The notice names the order; the cleared form shows no shares of the fund it left.
    ASSERT_TRUE(settledPump([&] { return alertTexts().contains(QStringLiteral("基金赎回请求已提交")) && alertTexts().contains(QStringLiteral("委托编号：")); }))
        << alertTexts().toStdString();
    // Under the one title of a request the counter took, as every business's.
    EXPECT_EQ(ui.alerts().last()->title(), QStringLiteral("交易提示"));
    EXPECT_TRUE(page->sharesField()->text().isEmpty()) << page->sharesField()->text().toStdString();
    ASSERT_TRUE(answerAlert(QStringLiteral("基金赎回请求已提交"), 0)) << alertTexts().toStdString();
    const axpeer::Request r = peer.requestsFor(103, 7403).last();
    EXPECT_EQ(r.value(QStringLiteral("amount")), QStringLiteral("300"));
    EXPECT_EQ(r.value(QStringLiteral("fund_company")), QStringLiteral("01"));
    EXPECT_EQ(counters->rows(103, 7411).first().at(QStringLiteral("enable_shares")), QStringLiteral("700.00"));
    EXPECT_TRUE(page->redeemField()->text().isEmpty());

    // The fund again: its shares are the lowered ones.
    ASSERT_TRUE(ui.typeText(page->codeField(), QStringLiteral("000001")));
    ASSERT_TRUE(settledPump([&] { return page->sharesField()->text() == QStringLiteral("700.00"); }));
}

TEST_F(FundRoad, WithoutTheRiskStepsTheOrderGoesOutWithoutRiskLevelOrMatch)
{
    using ax::AxURLUtil;
    const QString name = QStringLiteral("requirementscfg.xml.encode");
    QByteArray xml = AxURLUtil::encryptDataFromAxUrl(name).value_or(QByteArray());
    ASSERT_TRUE(xml.contains("1-21-5-13"));
    xml.replace("<item id=\"1-21-5-13\"", "<item id=\"1-21-5-99\"");
    const auto key = AxURLUtil::dataFromAxUrl(AxURLUtil::fileCoderKeyName());
    sandbox.putDocument(name, AxURLUtil::readsEncodedFilesPlain() || !key ? xml : ax::AxFileCoder::encode(xml, *key));
    ax::AxRequirementsConfig::resetForTesting();
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_FALSE(ax::AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-5-13")));
    rt("trade_etc_contract_sign_type", QStringLiteral("2"));
    axtest::UiDriver& ui = *driver;
    auto* page = openEntry<ax::AxPurchasePage>("基金申购");
    ASSERT_TRUE(page);
    ASSERT_TRUE(ui.typeText(page->codeField(), QStringLiteral("000001")));
    ASSERT_TRUE(settledPump([&] { return !page->fundNameField()->text().isEmpty(); }));
    ASSERT_TRUE(ui.typeText(page->moneyField(), QStringLiteral("500")));
    ASSERT_TRUE(ui.tap(page->confirmButton()));
    ASSERT_TRUE(settledPump([&] { return !ui.alerts().isEmpty(); }));
    EXPECT_FALSE(ui.alerts().last()->message().contains(QStringLiteral("客户风险等级")));
    ui.alerts().last()->pressButtonAtIndex(0);
    ASSERT_TRUE(answerAlert(QStringLiteral("基金申购已提交，委托编号："), 0)) << alertTexts().toStdString();
    EXPECT_EQ(requests(7424), 0);
    EXPECT_EQ(requests(7423), 0);
    EXPECT_EQ(requests(7402), 1);
}

TEST_F(FundRoad, AClientNeverAssessedIsSentToTheRiskTestOnDisplay)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axpeer::Answer never;
    never.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("valid_flag"), QStringLiteral("client_risklevel")};
    never.rows = {QStringList{QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3")}};
    peer.setAnswer(103, 7424, never);
    auto* page = openEntry<ax::AxPurchasePage>("基金申购");
    ASSERT_TRUE(page);
    // A stored level does not make a never-assessed client valid.
    ASSERT_TRUE(settledPump([&] {
        for (axp::AlertView* a : driver->alerts())
            if (a->message() == ax::AxFundBuyPage::riskText("U1"))
                return true;
        return false;
    })) << alertTexts().toStdString();
}

TEST_F(FundRoad, ACancelTheCounterRefusesInItsDatasetIsNoSuccess)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    auto* list = openEntry<ax::AxFundWithdrawPage>("基金撤单");
    ASSERT_TRUE(list);
    ASSERT_TRUE(settledPump([&] { return list->tableView()->rowCount(0) == 1; }));
    counters->refuseNext(103, 7404, axpeer::Counters::Refusal::DatasetOnly, -1, QStringLiteral("委托已确认，不能撤单"));
    const QList<axp::View*> buttons = ui.views([](axp::View* v) {
        return dynamic_cast<axp::Control*>(v) && axtest::UiDriver::textOf(v) == QStringLiteral("撤单");
    });
    ASSERT_EQ(buttons.size(), 1);
    ASSERT_TRUE(ui.tap(buttons.first()));
    ASSERT_TRUE(answerAlert(QStringLiteral("委托编号:1"), 0));
    ASSERT_TRUE(answerAlert(QStringLiteral("委托已确认，不能撤单"), 0)) << alertTexts().toStdString();
    for (axp::AlertView* a : ui.alerts())
        EXPECT_FALSE(a->message().contains(QStringLiteral("撤单成功")));
    EXPECT_EQ(list->tableView()->rowCount(0), 1);
}

TEST_F(FundRoad, TheCompanyListPagesByFifteenAndAFundRowOpensItsOrderPage)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    // The market's fund entry (requirement "1-17") as the home and menus open it.
    QObject* made = ax::AxComponentFactory::createAndRegComponentWithID(QStringLiteral("1-17"), QVariant());
    auto* companies = dynamic_cast<ax::AxFundCompanyPage*>(made);
    ASSERT_TRUE(companies);
    ax::AxMessageCenter::sendMessage(2003, nullptr, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(made)}});
    ASSERT_TRUE(settledPump([&] { return companies->tableView()->tableItemArray().size() == 15; }));
    ASSERT_EQ(requests(650, 104), 1);
    EXPECT_EQ(peer.requestsFor(104, 650).last().value(QStringLiteral("l_request_num")), QStringLiteral("16"));
    EXPECT_EQ(peer.requestsFor(104, 650).last().value(QStringLiteral("vc_position_str")), QStringLiteral("0"));
    EXPECT_TRUE(ui.find(QStringLiteral("基金公司名称")));
    ui.record(QStringLiteral("fund_company_list"));

    // A pull at the end asks from position 15 and appends the rest.
    ax::AxFundCompanyTableView* table = companies->tableView();
    for (int i = 0; i < 6 && requests(650, 104) < 2; ++i) {
        ui.drag(axp::Point(160, 450), axp::Point(160, -50), 10);
        ui.advance(1000);
    }
    ASSERT_EQ(requests(650, 104), 2);
    EXPECT_EQ(peer.requestsFor(104, 650).last().value(QStringLiteral("vc_position_str")), QStringLiteral("15"));
    ASSERT_TRUE(settledPump([&] { return table->tableItemArray().size() == 20; }));
    EXPECT_EQ(table->tableItemArray().first().companyName, QStringLiteral("甲基金"));

    // A company, then a fund's "下单" → "申购": the purchase page with the fund filled in.
    ASSERT_TRUE(table->scrollToPrePage());
    ASSERT_TRUE(settledPump([&] { return table->tableItemArray().size() == 15; }));
    table->setContentOffset(axp::Point(0, 0));
    ui.settle();
    ASSERT_TRUE(tapControl(ui, QStringLiteral("乙基金")));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxOpenFundListPage>() != nullptr; }));
    auto* funds = presented<ax::AxOpenFundListPage>();
    ASSERT_TRUE(settledPump([&] { return funds->tableItemArray().size() == 2; }));
    EXPECT_EQ(funds->title(), QStringLiteral("乙基金"));
    EXPECT_EQ(peer.requestsFor(104, 651).last().value(QStringLiteral("fund_company")), QStringLiteral("02"));
    ASSERT_TRUE(ui.find(QStringLiteral("乙成长混合")));
    axp::View* row = ui.find(QStringLiteral("乙成长混合"));
    while (row && !dynamic_cast<axp::TableViewCell*>(row))
        row = row->superview();
    const QList<axp::View*> orders = ui.views([&](axp::View* v) {
        if (!dynamic_cast<axp::Control*>(v) || axtest::UiDriver::textOf(v) != QStringLiteral("下单"))
            return false;
        for (axp::View* p = v; p; p = p->superview())
            if (p == row)
                return true;
        return false;
    });
    ASSERT_EQ(orders.size(), 1);
    ASSERT_TRUE(ui.tap(orders.first()));
    ASSERT_TRUE(settledPump([&] { return !ui.alerts().isEmpty(); }));
    ui.alerts().last()->pressButtonAtIndex(1);
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxPurchasePage>() || presented<ax::AxTradeLoginPage>(); }));
    if (presented<ax::AxTradeLoginPage>()) {
        ui.typeText(dynamic_cast<axp::TextField*>(ui.find(QStringLiteral("请输入账号"))), QStringLiteral("1001"));
        auto* password = dynamic_cast<axp::TextField*>(ui.find(QStringLiteral("请输入账号密码")));
        ui.typeText(password, QStringLiteral("111111"));
        ui.pressReturn(password);
        ui.tap(QStringLiteral("登录"));
    }
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxPurchasePage>() != nullptr; }));
    auto* page = presented<ax::AxPurchasePage>();
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("000011"));
    ASSERT_TRUE(settledPump([&] { return page->fundNameField()->text() == QStringLiteral("乙成长混合"); }));
}

// A regular investment plan walked from the trade tab: the plans tab lists the peer's
// plan, "添加" opens an empty form, a plan for 000001 passes the checks and the gate and
// is added; the new plan opens in the detail page, is changed to a count limit and then
// cancelled, each time followed by a fresh home.
// The plan's risk match judges the level the risk query names, on one scale: a 相对积极型
// client (3) bears a 中风险 fund (3), a 相对保守型 one (1) is warned, with both levels named
// as the counter gave them.
TEST_F(FundRoad, ThePlansRiskMatchJudgesTheLevelTheRiskQueryNames)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    rt("trade_electronic_contract", QStringLiteral("基金合同|") + desk->documentBase() + QStringLiteral("/contract/xxxx.html"));
    axtest::UiDriver& ui = *driver;
    auto* home = openEntry<ax::AxFundFixedInvestPage>("定投基金", "基金定投");
    ASSERT_TRUE(home) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    struct Case {
        const char *level, *name;
        bool warned;
    };
    // The warned case first: its panel closes the flow, and the form is opened again.
    for (const Case c : {Case{"1", "相对保守型", true}, Case{"3", "相对积极型", false}}) {
        SCOPED_TRACE(c.name);
        counter->setRiskLevel(QStringLiteral("1001"), QString::fromLatin1(c.level));
        ASSERT_TRUE(settledPump([&] { return presented<ax::AxFundFixedInvestPage>() != nullptr; }));
        ASSERT_TRUE(tapControl(ui, QStringLiteral("添加")));
        ASSERT_TRUE(settledPump([&] { return presented<ax::AxFundFixedAddViewPage>() != nullptr; }));
        auto* editor = presented<ax::AxFundFixedAddViewPage>();
        ASSERT_TRUE(ui.typeText(editor->codeField(), QStringLiteral("000001")));
        ASSERT_TRUE(settledPump([&] { return editor->fundNameLabel()->text() == QStringLiteral("甲成长混合"); }));
        ASSERT_TRUE(ui.typeText(editor->dayField(), QStringLiteral("8")));
        ui.pressReturn(editor->dayField());
        editor->pickEndDate(axp::Clock::current().wallNow().date().addYears(1));
        ASSERT_TRUE(ui.tap(editor->checkBox()));
        ASSERT_TRUE(answerAlert(QStringLiteral("请先阅读"), 0));
        ASSERT_TRUE(axtest::readAgreement(ui, [&](const std::function<bool()>& done) { return settledPump(done); }, editor->disclosureLink()));
        ASSERT_TRUE(ui.tap(editor->checkBox()));
        ASSERT_TRUE(ui.tap(editor->confirmButton()));
        ASSERT_TRUE(settledPump([&] { return !ui.alerts().isEmpty() && ui.alerts().last()->title() == QStringLiteral("添加定投"); }))
            << alertTexts().toStdString();
        EXPECT_TRUE(ui.alerts().last()->message().contains(QStringLiteral("客户风险等级:") + QString::fromUtf8(c.name)))
            << ui.alerts().last()->message().toStdString();
        const int matches = requests(7423);
        ui.alerts().last()->pressButtonAtIndex(0);
        // The match's answer: a panel, or the next step of the plan's way.
        ASSERT_TRUE(settledPump([&] {
            return requests(7423) == matches + 1 &&
                   (editor->panel() || editor->contractView() || ui.find(QStringLiteral("电子签名约定书")) || requests(7432) > 0);
        })) << alertTexts().toStdString();
        const bool warned = ui.find(QStringLiteral("您的风险等级与产品不符")) != nullptr;
        EXPECT_EQ(warned, c.warned);
        if (warned) {
            EXPECT_TRUE(ui.find(QStringLiteral("本产品要求『中风险』风险等级承受能力，您为『%1』。您是否确定要继续购买").arg(QString::fromUtf8(c.name))))
                << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
            ui.record(QStringLiteral("fund_fixed_risk_panel"));
            ASSERT_TRUE(ui.tap(ui.views([](axp::View* v) { return v->objectName() == QStringLiteral("panelClose"); }).value(0)));
            ASSERT_TRUE(back());
        }
    }
}

TEST_F(FundRoad, APlanIsAddedModifiedAndCancelledThroughTheRegularInvestmentPages)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    rt("trade_electronic_contract", QStringLiteral("基金合同|") + desk->documentBase() + QStringLiteral("/contract/xxxx.html"));
    axtest::UiDriver& ui = *driver;
    // The disclosure box ticks only once its text was read in the client's reader.
    const auto readAndTickDisclosure = [&](ax::AxFundFixedAddViewPage* editor) {
        if (!ui.tap(editor->checkBox()) || editor->checkBox()->isChecked() ||
            !answerAlert(QStringLiteral("请先阅读《开放式基金定投业务风险揭示书》"), 0))
            return false;
        const qsizetype documents = desk->documentRequests().size();
        if (!axtest::readAgreement(ui, [&](const std::function<bool()>& done) { return settledPump(done); }, editor->disclosureLink()) ||
            !desk->documentRequests().mid(documents).contains(QStringLiteral("/contract/") + editor->codeField()->text() + QStringLiteral(".html")))
            return false;
        return ui.tap(editor->checkBox()) && editor->checkBox()->isChecked();
    };
    auto* home = openEntry<ax::AxFundFixedInvestPage>("定投基金", "基金定投");
    ASSERT_TRUE(home) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(home->title(), QStringLiteral("定投基金"));
    ASSERT_TRUE(settledPump([&] { return ui.find(QStringLiteral("甲成长混合")) != nullptr; }))
        << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(peer.requestsFor(103, 7431).last().value(QStringLiteral("action_in")), QStringLiteral("1"));
    EXPECT_TRUE(ui.find(QStringLiteral("已定投产品")));
    EXPECT_TRUE(ui.find(QStringLiteral("可投产品")));
    ui.record(QStringLiteral("fund_fixed_home"));

    // A fund of the second tab opens the editor with its code (not its name).
    ASSERT_TRUE(tapControl(ui, QStringLiteral("可投产品")) || ui.tap(QStringLiteral("可投产品")));
    ASSERT_TRUE(settledPump([&] { return ui.find(QStringLiteral("乙成长混合")) != nullptr; }))
        << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    {
        axp::View* row = ui.find(QStringLiteral("乙成长混合"));
        while (row && !dynamic_cast<axp::TableViewCell*>(row))
            row = row->superview();
        ASSERT_TRUE(row && ui.tap(row));
        ASSERT_TRUE(settledPump([&] { return presented<ax::AxFundFixedAddViewPage>() != nullptr; }));
        auto* preset = presented<ax::AxFundFixedAddViewPage>();
        EXPECT_EQ(preset->codeField()->text(), QStringLiteral("000011"));
        ASSERT_TRUE(settledPump([&] { return preset->fundNameLabel()->text() == QStringLiteral("乙成长混合"); }));
        ASSERT_TRUE(back());
        ASSERT_TRUE(settledPump([&] { return presented<ax::AxFundFixedInvestPage>() == home; }));
    }

    // "添加": the empty editor on the end-date type.
    ASSERT_TRUE(tapControl(ui, QStringLiteral("添加")));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxFundFixedAddViewPage>() != nullptr; }));
    auto* editor = presented<ax::AxFundFixedAddViewPage>();
    EXPECT_EQ(editor->title(), QStringLiteral("添加定投设置"));
    EXPECT_TRUE(editor->codeField()->text().isEmpty());
    EXPECT_EQ(editor->expiryField()->text(), QStringLiteral("结束日期"));
    EXPECT_EQ(editor->confirmButton()->currentTitle(), QStringLiteral("添加定投"));
    // The fields end before their units' text, and the disclosure's title has room for
    // itself whole.
    for (axp::TextField* f : {editor->dayField(), editor->moneyField(), editor->endField()})
        EXPECT_LE(f->frame().x() + f->frame().width(),
                  editor->moneyUnitLabel()->frame().x() + editor->moneyUnitLabel()->frame().width() -
                      axp::sizeOfText(QStringLiteral("元"), editor->moneyUnitLabel()->font()).width());
    EXPECT_LE(axp::sizeOfText(editor->disclosureLink()->currentTitle(), editor->disclosureLink()->titleLabel()->font()).width(),
              editor->disclosureLink()->frame().width());
    // With the keypad up, for the first field as for the last, "添加定投" stays above it in
    // reach, and the field being typed stays in sight.
    for (axp::TextField* f : {editor->codeField(), editor->moneyField()}) {
        ASSERT_TRUE(ui.tap(f));
        ui.settle();
        const qreal keyboardTop = driver->window()->keyboardArea()->frame().top();
        const axp::Rect button = editor->confirmButton()->convertRectToView(editor->confirmButton()->bounds(), nullptr);
        const axp::Rect field = f->convertRectToView(f->bounds(), nullptr);
        EXPECT_LE(button.bottom(), keyboardTop);
        EXPECT_LE(field.bottom(), button.top());
        EXPECT_GE(field.top(), 64.0);
        f->resignFirstResponder();
        ui.settle();
    }
    EXPECT_EQ(editor->confirmButton()->frame().bottom(), editor->frame().height());

    // Checks in order: the code first, the disclosure box last.
    ASSERT_TRUE(ui.tap(editor->confirmButton()));
    ASSERT_TRUE(answerAlert(QStringLiteral("基金代码不能为空!"), 0)) << alertTexts().toStdString();
    ASSERT_TRUE(ui.typeText(editor->codeField(), QStringLiteral("000001")));
    ASSERT_TRUE(settledPump([&] { return editor->fundNameLabel()->text() == QStringLiteral("甲成长混合"); }));
    EXPECT_EQ(editor->netValueLabel()->text(), QStringLiteral("1.2345"));
    EXPECT_EQ(editor->moneyField()->text(), QStringLiteral("100"));
    // A day above 28 is refused and emptied.
    ASSERT_TRUE(ui.typeText(editor->dayField(), QStringLiteral("29")));
    ui.pressReturn(editor->dayField());
    ASSERT_TRUE(answerAlert(QStringLiteral("请填写正确日期"), 0)) << alertTexts().toStdString();
    EXPECT_TRUE(editor->dayField()->text().isEmpty());
    ASSERT_TRUE(ui.typeText(editor->dayField(), QStringLiteral("8")));
    ui.pressReturn(editor->dayField());
    ASSERT_TRUE(ui.tap(editor->confirmButton()));
    ASSERT_TRUE(answerAlert(QStringLiteral("结束日期不能为空!"), 0)) << alertTexts().toStdString();
    editor->pickEndDate(axp::Clock::current().wallNow().date().addYears(1));
    const QString end = axp::Clock::current().wallNow().date().addYears(1).toString(QStringLiteral("yyyyMMdd"));
    // An amount the counter could not read is refused before the disclosure.
    for (const char* amount : {"0", "1.234", "."}) {
        editor->moneyField()->setText(QString::fromLatin1(amount));
        ASSERT_TRUE(ui.tap(editor->confirmButton()));
        ASSERT_TRUE(answerAlert(QStringLiteral("请输入正确的申购金额"), 0)) << amount << alertTexts().toStdString();
    }
    // The customer's amount, above the fund's least (100).
    ASSERT_TRUE(ui.retypeText(editor->moneyField(), QStringLiteral("500")));
    ASSERT_TRUE(ui.tap(editor->confirmButton()));
    ASSERT_TRUE(answerAlert(QStringLiteral("请先阅读基金定投业务风险揭示书!"), 0)) << alertTexts().toStdString();
    EXPECT_EQ(requests(7432), 0);
    ASSERT_TRUE(readAndTickDisclosure(editor)) << alertTexts().toStdString();
    // The fund asked again by the fund service (another step, another page) reaches the
    // editor: its least amount does not replace the customer's.
    editor->netValueLabel()->setText(QString());
    ax::AxFundBusinessSupport::sharedManager().searchFundCodeInfo(QStringLiteral("000001"));
    ASSERT_TRUE(settledPump([&] { return editor->netValueLabel()->text() == QStringLiteral("1.2345"); }));
    EXPECT_EQ(editor->moneyField()->text(), QStringLiteral("500"));
    ui.record(QStringLiteral("fund_fixed_editor"));
    ASSERT_TRUE(ui.tap(editor->confirmButton()));
    ASSERT_TRUE(settledPump([&] { return !ui.alerts().isEmpty() && ui.alerts().last()->title() == QStringLiteral("添加定投"); }))
        << alertTexts().toStdString();
    EXPECT_TRUE(ui.alerts().last()->message().startsWith(QStringLiteral("基金代码:000001\n基金名称:甲成长混合\n申购金额:500\n扣款日:")))
        << ui.alerts().last()->message().toStdString();
    // The fund's price is the form's figure, not the plan's.
    EXPECT_FALSE(ui.alerts().last()->message().contains(QStringLiteral("基金净值")));
    ui.alerts().last()->pressButtonAtIndex(0);
    ui.settle();

    // The gate: risk match with flag "22", then what the fund needs, then the plan once.
    ASSERT_TRUE(settledPump([&] { return requests(7423) >= 1; }));
    EXPECT_EQ(peer.requestsFor(103, 7423).last().value(QStringLiteral("business_flag")), QStringLiteral("22"));
    for (int step = 0; step < 6 && requests(7432) == 0; ++step) {
        settledPump([&] { return requests(7432) > 0 || editor->panel() || editor->contractView() || ui.find(QStringLiteral("电子签名约定书")); });
        if (requests(7432) > 0)
            break;
        if (editor->panel()) {
            ASSERT_TRUE(tapControl(ui, QStringLiteral("继续添加")));
        } else if (ax::AxFundSignContractView* contract = editor->contractView()) {
            ASSERT_TRUE(readAndTick(contract));
            ASSERT_TRUE(ui.tap(contract->buttonOK()));
        } else if (ui.find(QStringLiteral("电子签名约定书"))) {
            auto* view = dynamic_cast<ax::AxSignContractView*>(ui.views([](axp::View* v) {
                return dynamic_cast<ax::AxSignContractView*>(v) != nullptr && !v->isHidden();
            }).value(0));
            ASSERT_TRUE(view);
            view->setChecked(true);
            view->onSignContractDispose(0);
        }
        ui.settle();
    }
    ASSERT_TRUE(settledPump([&] { return requests(7432) == 1; })) << alertTexts().toStdString();
    const axpeer::Request add = peer.requestsFor(103, 7432).last();
    EXPECT_EQ(add.value(QStringLiteral("fund_code")), QStringLiteral("000001"));
    EXPECT_EQ(add.value(QStringLiteral("en_fund_date")), QStringLiteral("8"));
    EXPECT_EQ(add.value(QStringLiteral("balance")), QStringLiteral("500"));
    EXPECT_EQ(add.value(QStringLiteral("ration_type")), QStringLiteral("0"));
    EXPECT_EQ(add.value(QStringLiteral("end_date")), end);
    EXPECT_FALSE(add.columns.contains(QStringLiteral("allotno")));
    EXPECT_FALSE(add.columns.contains(QStringLiteral("max_ration_times")));
    // A fresh home after two seconds, with both plans.
    ASSERT_TRUE(settledPump([&] {
        vclock.clock.advance(300);
        return presented<ax::AxFundFixedInvestPage>() && presented<ax::AxFundFixedInvestPage>() != home;
    }))
        << (shell().presentedPage() ? shell().presentedPage()->metaObject()->className() : "none") << " "
        << alertTexts().toStdString() << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    home = presented<ax::AxFundFixedInvestPage>();
    ASSERT_TRUE(settledPump([&] { return ui.views([](axp::View* v) { return axtest::UiDriver::textOf(v) == QStringLiteral("甲成长混合"); }).size() >= 2; }))
        << ui.visibleTexts().join(QLatin1Char('|')).toStdString();

    // The second plan opens in the detail page, read again from 7431 by its row.
    const QString added = counters->rows(103, 7431).last().at(QStringLiteral("allotno"));
    ASSERT_TRUE(settledPump([&] { return ui.find(added) != nullptr; })) << added.toStdString();
    axp::View* cell = ui.find(added);
    while (cell && !dynamic_cast<axp::TableViewCell*>(cell))
        cell = cell->superview();
    ASSERT_TRUE(cell && ui.tap(cell));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxFundFixedDetailPage>() != nullptr; }));
    auto* detail = presented<ax::AxFundFixedDetailPage>();
    EXPECT_EQ(detail->title(), QStringLiteral("定投详情"));
    ASSERT_TRUE(settledPump([&] { return !detail->fullValue().isEmpty() && detail->header(); }));
    EXPECT_TRUE(detail->fullValue().contains(end)) << detail->fullValue().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(detail->modifyParams().value(QStringLiteral("end_date")).toString(), end);
    EXPECT_TRUE(ui.find(QStringLiteral("中风险")));
    // The plan's company code ("01") reads as the company's name from the fund's code information.
    EXPECT_TRUE(settledPump([&] { return ui.find(QStringLiteral("基金公司: 甲基金")) != nullptr; }))
        << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(ui.find(QStringLiteral("基金公司: 01")));
    ui.record(QStringLiteral("fund_fixed_detail"));

    // Modify: the editor shows the plan's date with dashes; a count limit goes out instead.
    ASSERT_TRUE(tapControl(ui, QStringLiteral("定投修改")));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxFundFixedAddViewPage>() != nullptr; }));
    editor = presented<ax::AxFundFixedAddViewPage>();
    EXPECT_EQ(editor->title(), QStringLiteral("修改定投"));
    EXPECT_EQ(editor->endField()->text(), axp::Clock::current().wallNow().date().addYears(1).toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(editor->dayField()->text(), QStringLiteral("8"));
    // The expiry sheet: the amount type shows "元" and the available money, then the count type.
    const auto pickExpiry = [&](int row) {
        ui.tap(editor->expiryField());
        ax::AxPickerViewSheet* sheet = nullptr;
        settledPump([&] {
            vclock.clock.advance(10);
            sheet = dynamic_cast<ax::AxPickerViewSheet*>(
                ui.views([](axp::View* v) { return dynamic_cast<ax::AxPickerViewSheet*>(v) != nullptr; }).value(0));
            return sheet != nullptr;
        });
        if (!sheet)
            return false;
        auto* picker = dynamic_cast<ax::AxPickerView*>(sheet->currentView());
        if (!picker)
            return false;
        picker->selectRow(row, 0, false);
        sheet->doOK();
        // The sheet slides away before the page takes touches again.
        return settledPump([&] {
            vclock.clock.advance(100);
            return ui.views([](axp::View* v) { return dynamic_cast<ax::AxPickerViewSheet*>(v) != nullptr; }).isEmpty();
        });
    };
    ASSERT_TRUE(pickExpiry(ax::AxFundFixedAddViewPage::kByAmount));
    EXPECT_EQ(editor->expiryField()->text(), QStringLiteral("累计金额"));
    EXPECT_EQ(editor->endLabel()->text(), QStringLiteral("金额上限"));
    EXPECT_FALSE(editor->moneyUnitLabel()->isHidden());
    EXPECT_FALSE(editor->endField()->text().isEmpty());
    ASSERT_TRUE(pickExpiry(ax::AxFundFixedAddViewPage::kByTimes));
    EXPECT_TRUE(editor->moneyUnitLabel()->isHidden());
    EXPECT_TRUE(editor->endField()->text().isEmpty());
    EXPECT_EQ(editor->endLabel()->text(), QStringLiteral("次数上限"));
    ASSERT_TRUE(ui.typeText(editor->endField(), QStringLiteral("12")));
    ui.pressReturn(editor->endField());
    ASSERT_TRUE(settledPump([&] { return editor->fundNameLabel()->text() == QStringLiteral("甲成长混合"); }));
    ASSERT_TRUE(readAndTickDisclosure(editor)) << alertTexts().toStdString();
    ASSERT_TRUE(ui.tap(editor->confirmButton()));
    ASSERT_TRUE(settledPump([&] { return !ui.alerts().isEmpty() && ui.alerts().last()->title() == QStringLiteral("修改定投"); }))
        << alertTexts().toStdString();
    ui.alerts().last()->pressButtonAtIndex(0);
    ui.settle();
    for (int step = 0; step < 6 && requests(7433) == 0; ++step) {
        settledPump([&] { return requests(7433) > 0 || editor->panel() || editor->contractView() || ui.find(QStringLiteral("电子签名约定书")); });
        if (requests(7433) > 0)
            break;
        if (editor->panel()) {
            ASSERT_TRUE(tapControl(ui, QStringLiteral("继续添加")));
        } else if (ax::AxFundSignContractView* contract = editor->contractView()) {
            ASSERT_TRUE(readAndTick(contract));
            ASSERT_TRUE(ui.tap(contract->buttonOK()));
        } else if (ui.find(QStringLiteral("电子签名约定书"))) {
            auto* view = dynamic_cast<ax::AxSignContractView*>(ui.views([](axp::View* v) {
                return dynamic_cast<ax::AxSignContractView*>(v) != nullptr && !v->isHidden();
            }).value(0));
            ASSERT_TRUE(view);
            view->setChecked(true);
            view->onSignContractDispose(0);
        }
        ui.settle();
    }
    ASSERT_TRUE(settledPump([&] { return requests(7433) == 1; })) << alertTexts().toStdString();
    const axpeer::Request modify = peer.requestsFor(103, 7433).last();
    EXPECT_EQ(modify.value(QStringLiteral("ration_type")), QStringLiteral("2"));
    EXPECT_EQ(modify.value(QStringLiteral("max_ration_times")), QStringLiteral("12"));
    EXPECT_FALSE(modify.value(QStringLiteral("allotno")).isEmpty());
    EXPECT_FALSE(modify.columns.contains(QStringLiteral("end_date")));
    const QString allotno = modify.value(QStringLiteral("allotno"));
    ASSERT_TRUE(settledPump([&] {
        vclock.clock.advance(300);
        return presented<ax::AxFundFixedInvestPage>() && presented<ax::AxFundFixedInvestPage>() != home;
    }));

    // Cancel from the detail page: the panel, 7434 with the plan number, a fresh home.
    home = presented<ax::AxFundFixedInvestPage>();
    ASSERT_TRUE(settledPump([&] { return ui.views([](axp::View* v) { return axtest::UiDriver::textOf(v) == QStringLiteral("甲成长混合"); }).size() >= 2; }));
    ASSERT_TRUE(settledPump([&] { return ui.find(added) != nullptr; })) << added.toStdString();
    cell = ui.find(added);
    while (cell && !dynamic_cast<axp::TableViewCell*>(cell))
        cell = cell->superview();
    ASSERT_TRUE(cell && ui.tap(cell));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxFundFixedDetailPage>() != nullptr; }));
    detail = presented<ax::AxFundFixedDetailPage>();
    ASSERT_TRUE(settledPump([&] { return !detail->fullValue().isEmpty(); }));
    ASSERT_TRUE(tapControl(ui, QStringLiteral("取消定投")));
    ASSERT_TRUE(detail->panel());
    EXPECT_TRUE(ui.find(QStringLiteral("您确定要取消本次基金定投吗？")));
    ASSERT_TRUE(tapControl(ui, QStringLiteral("取消本基金定投")));
    ASSERT_TRUE(settledPump([&] { return requests(7434) == 1; }));
    EXPECT_EQ(peer.requestsFor(103, 7434).last().value(QStringLiteral("allotno")), allotno);
    EXPECT_EQ(peer.requestsFor(103, 7434).last().value(QStringLiteral("fund_code")), QStringLiteral("000001"));
    ASSERT_TRUE(settledPump([&] {
        vclock.clock.advance(300);
        return presented<ax::AxFundFixedInvestPage>() && presented<ax::AxFundFixedInvestPage>() != home;
    }));
    EXPECT_EQ(counters->rows(103, 7431).size(), 1);
}

// A conversion from the fund menu: the source's convertible shares, the target's risk
// matched with flag "36", then 7405 with the target code; without the risk steps the
// confirmation sends it at once.
// Two plans of a fund whose plans need the e-signature agreement: the account signs it at
// the first (when it had not yet), and the second goes on without asking it again.
TEST_F(FundRoad, TheESignatureAgreementIsAskedOfTheAccountOnceNotAtEveryPlan)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    rt("trade_electronic_contract", QStringLiteral("基金合同|") + desk->documentBase() + QStringLiteral("/contract/xxxx.html"));
    axtest::UiDriver& ui = *driver;
    auto* home = openEntry<ax::AxFundFixedInvestPage>("定投基金", "基金定投");
    ASSERT_TRUE(home) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    int agreements = 0;
    const auto addPlan = [&](int plansBefore) {
        ASSERT_TRUE(settledPump([&] { return presented<ax::AxFundFixedInvestPage>() != nullptr; }));
        ASSERT_TRUE(tapControl(ui, QStringLiteral("可投产品")) || ui.tap(QStringLiteral("可投产品")));
        ASSERT_TRUE(settledPump([&] { return ui.find(QStringLiteral("乙成长混合")) != nullptr; }));
        axp::View* row = ui.find(QStringLiteral("乙成长混合"));
        while (row && !dynamic_cast<axp::TableViewCell*>(row))
            row = row->superview();
        ASSERT_TRUE(row && ui.tap(row));
        ASSERT_TRUE(settledPump([&] { return presented<ax::AxFundFixedAddViewPage>() != nullptr; }));
        auto* editor = presented<ax::AxFundFixedAddViewPage>();
        ASSERT_TRUE(settledPump([&] { return editor->fundNameLabel()->text() == QStringLiteral("乙成长混合"); }));
        ASSERT_TRUE(ui.typeText(editor->dayField(), QStringLiteral("8")));
        ui.pressReturn(editor->dayField());
        editor->pickEndDate(axp::Clock::current().wallNow().date().addYears(1));
        ASSERT_TRUE(ui.retypeText(editor->moneyField(), QStringLiteral("500")));
        editor->moneyField()->resignFirstResponder();
        ui.settle();
        if (!editor->checkBox()->isChecked()) {
            ASSERT_TRUE(ui.tap(editor->checkBox()));
            if (!editor->checkBox()->isChecked()) {
                ASSERT_TRUE(answerAlert(QStringLiteral("请先阅读"), 0));
                ASSERT_TRUE(axtest::readAgreement(ui, [&](const std::function<bool()>& done) { return settledPump(done); },
                                                  editor->disclosureLink()));
                ASSERT_TRUE(ui.tap(editor->checkBox()));
            }
        }
        ASSERT_TRUE(editor->checkBox()->isChecked());
        ASSERT_TRUE(ui.tap(editor->confirmButton()));
        ASSERT_TRUE(answerAlert(QStringLiteral("基金代码:000011"), 0)) << alertTexts().toStdString();
        for (int step = 0; step < 8 && requests(7432) == plansBefore; ++step) {
            settledPump([&] {
                return requests(7432) > plansBefore || editor->panel() || editor->contractView() ||
                       ui.find(QStringLiteral("电子签名约定书"));
            });
            if (requests(7432) > plansBefore)
                break;
            if (editor->panel()) {
                ASSERT_TRUE(tapControl(ui, QStringLiteral("继续添加")) || tapControl(ui, QStringLiteral("开通账户 继续添加")))
                    << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
            } else if (ax::AxFundSignContractView* contract = editor->contractView()) {
                ASSERT_TRUE(readAndTick(contract));
                ASSERT_TRUE(ui.tap(contract->buttonOK()));
            } else if (ui.find(QStringLiteral("电子签名约定书"))) {
                ++agreements;
                auto* view = dynamic_cast<ax::AxSignContractView*>(ui.views([](axp::View* v) {
                    return dynamic_cast<ax::AxSignContractView*>(v) != nullptr && !v->isHidden();
                }).value(0));
                ASSERT_TRUE(view);
                view->setChecked(true);
                view->onSignContractDispose(0);
            }
            ui.settle();
        }
        ASSERT_TRUE(settledPump([&] { return requests(7432) == plansBefore + 1; })) << alertTexts().toStdString();
        ASSERT_TRUE(settledPump([&] {
            vclock.clock.advance(300);
            return presented<ax::AxFundFixedInvestPage>() != nullptr;
        }));
    };
    ASSERT_NO_FATAL_FAILURE(addPlan(requests(7432)));
    const int first = agreements;
    EXPECT_LE(first, 1);
    ASSERT_NO_FATAL_FAILURE(addPlan(requests(7432)));
    EXPECT_EQ(agreements, first) << "the agreement signed with the first plan was asked again";
}

TEST_F(FundRoad, AConversionShowsTheSharesMatchesTheTargetRiskAndIsSentOnce)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    auto* page = openEntry<ax::AxFundTransferPage>("基金转换");
    ASSERT_TRUE(page) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(page->enableLabel()->text(), QStringLiteral("--"));
    // Both buttons whole on the page (the reset's border is not cut at the edge).
    EXPECT_LE(page->resetButton()->frame().x() + page->resetButton()->frame().width(), page->width() - 1);
    EXPECT_GE(page->confirmButton()->frame().x(), 1);
    ASSERT_TRUE(settledPump([&] { return requests(7424) == 1; }));
    // Six characters at most, letters and digits; shares digits and dots.
    EXPECT_FALSE(ax::AxFundTransferPage::acceptsChange(true, QStringLiteral("000001"), QStringLiteral("1")));
    EXPECT_FALSE(ax::AxFundTransferPage::acceptsChange(true, QStringLiteral("0000"), QStringLiteral("123")));
    EXPECT_FALSE(ax::AxFundTransferPage::acceptsChange(false, QString(), QStringLiteral("a")));
    EXPECT_TRUE(ax::AxFundTransferPage::acceptsChange(false, QStringLiteral("1"), QStringLiteral(".5")));

    ASSERT_TRUE(ui.tap(page->confirmButton()));
    ASSERT_TRUE(answerAlert(QStringLiteral("基金转出代码不能为0或空"), 0)) << alertTexts().toStdString();
    ASSERT_TRUE(ui.typeText(page->outputCodeField(), QStringLiteral("000001")));
    ui.pressReturn(page->outputCodeField());
    ASSERT_TRUE(settledPump([&] { return page->enableLabel()->text() == QStringLiteral("1000.00"); }))
        << page->enableLabel()->text().toStdString();
    ASSERT_TRUE(ui.typeText(page->inputCodeField(), QStringLiteral("000011")));
    ui.pressReturn(page->inputCodeField());
    ASSERT_TRUE(settledPump([&] { return requests(7413) >= 1; }));
    ASSERT_TRUE(ui.typeText(page->transferField(), QStringLiteral("100")));
    ui.pressReturn(page->transferField());
    ui.record(QStringLiteral("fund_transfer_page"));
    ASSERT_TRUE(ui.tap(page->confirmButton()));
    ASSERT_TRUE(settledPump([&] { return !ui.alerts().isEmpty() && ui.alerts().last()->title() == QStringLiteral("基金转换"); }))
        << alertTexts().toStdString();
    EXPECT_TRUE(ui.alerts().last()->message().startsWith(QStringLiteral("转出代码:000001\n转入代码:000011\n转换份额:100\n客户风险等级:")));
    EXPECT_TRUE(ui.alerts().last()->message().endsWith(QStringLiteral("基金风险等级:\n中低风险")));
    ui.alerts().last()->pressButtonAtIndex(0);
    ASSERT_TRUE(settledPump([&] { return requests(7423) == 1; }));
    EXPECT_EQ(peer.requestsFor(103, 7423).last().value(QStringLiteral("business_flag")), QStringLiteral("36"));
    EXPECT_EQ(peer.requestsFor(103, 7423).last().value(QStringLiteral("fund_code")), QStringLiteral("000011"));
    ASSERT_TRUE(settledPump([&] { return requests(7405) == 1 || (!ui.alerts().isEmpty() && ui.alerts().last()->tag() == ax::AxFundTransferPage::kTradeRiskTag); }));
    if (requests(7405) == 0)
        ui.alerts().last()->pressButtonAtIndex(0);
    ASSERT_TRUE(answerAlert(QStringLiteral("基金转换请求已提交，委托编号："), 0)) << alertTexts().toStdString();
    EXPECT_EQ(requests(7405), 1);
    const axpeer::Request c = peer.requestsFor(103, 7405).last();
    EXPECT_EQ(c.value(QStringLiteral("fund_code")), QStringLiteral("000001"));
    EXPECT_EQ(c.value(QStringLiteral("trans_code")), QStringLiteral("000011"));
    EXPECT_EQ(c.value(QStringLiteral("trans_amount")), QStringLiteral("100"));
    // The company is the source fund's (000001 of company 01); the risk level the target's.
    EXPECT_EQ(c.value(QStringLiteral("fund_company")), QStringLiteral("01"));
    EXPECT_EQ(c.value(QStringLiteral("fund_risklevel")), QStringLiteral("2"));
    EXPECT_EQ(c.value(QStringLiteral("risk_flag")), QStringLiteral("0")) << "the flag of this conversion's match";
    EXPECT_TRUE(page->outputCodeField()->text().isEmpty());
    EXPECT_EQ(page->enableLabel()->text(), QStringLiteral("--"));
    EXPECT_TRUE(page->confirmButton()->isEnabled());
}

// The conversion's form makes room for the keyboard while it is up, the shares field
// brought up, and is back at its top and still however the keyboard goes: Return, or a
// finger beside the fields.
TEST_F(FundRoad, TheConversionFormIsBackAtItsTopHoweverTheKeyboardGoes)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    auto* page = openEntry<ax::AxFundTransferPage>("基金转换");
    ASSERT_TRUE(page);
    axp::ScrollView* form = page->form();
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Return", [&] { ui.pressReturn(page->transferField()); }},
        {"a tap beside the fields", [&] { ui.tapAt(page->enableLabel()->convertToWindow(axp::Point(-40, 14))); }},
    };
    for (const auto& [way, putAway] : ways) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(ui.tap(page->transferField()));
        ui.settle();
        ASSERT_TRUE(ui.keyboardShown());
        EXPECT_EQ(form->contentSize().height(), 576);
        EXPECT_TRUE(form->isScrollEnabled());
        EXPECT_EQ(form->contentOffset().y(), 80);
        putAway();
        ASSERT_TRUE(settledPump([&] { return !ui.keyboardShown(); }));
        EXPECT_EQ(form->contentOffset().y(), 0);
        EXPECT_FALSE(form->isScrollEnabled());
        EXPECT_EQ(form->contentSize().height(), 376);
    }
    ui.record(QStringLiteral("fund_transfer_keyboard_gone"));
}

TEST_F(FundRoad, WithoutTheRiskStepsAConversionGoesOutAtOnce)
{
    using ax::AxURLUtil;
    const QString name = QStringLiteral("requirementscfg.xml.encode");
    QByteArray xml = AxURLUtil::encryptDataFromAxUrl(name).value_or(QByteArray());
    xml.replace("<item id=\"1-21-5-13\"", "<item id=\"1-21-5-99\"");
    const auto key = AxURLUtil::dataFromAxUrl(AxURLUtil::fileCoderKeyName());
    sandbox.putDocument(name, AxURLUtil::readsEncodedFilesPlain() || !key ? xml : ax::AxFileCoder::encode(xml, *key));
    ax::AxRequirementsConfig::resetForTesting();
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_FALSE(ax::AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-5-13")));
    axtest::UiDriver& ui = *driver;
    auto* page = openEntry<ax::AxFundTransferPage>("基金转换");
    ASSERT_TRUE(page);
    ASSERT_TRUE(ui.typeText(page->outputCodeField(), QStringLiteral("000001")));
    ui.pressReturn(page->outputCodeField());
    ASSERT_TRUE(ui.typeText(page->inputCodeField(), QStringLiteral("000011")));
    ui.pressReturn(page->inputCodeField());
    ASSERT_TRUE(ui.typeText(page->transferField(), QStringLiteral("100")));
    ui.pressReturn(page->transferField());
    ASSERT_TRUE(ui.tap(page->confirmButton()));
    ASSERT_TRUE(settledPump([&] { return !ui.alerts().isEmpty() && ui.alerts().last()->title() == QStringLiteral("基金转换"); }));
    EXPECT_EQ(ui.alerts().last()->message(), QStringLiteral("转出代码:000001\n转入代码:000011\n转换份额:100"));
    ui.alerts().last()->pressButtonAtIndex(0);
    ASSERT_TRUE(settledPump([&] { return requests(7405) == 1; }));
    EXPECT_EQ(requests(7424), 0);
    EXPECT_EQ(requests(7423), 0);
    // Only the source fund is looked up: the conversion carries its company and no risk values.
    ASSERT_EQ(requests(7413), 1);
    EXPECT_EQ(peer.requestsFor(103, 7413).last().value(QStringLiteral("fund_code")), QStringLiteral("000001"));
    EXPECT_EQ(peer.requestsFor(103, 7405).last().value(QStringLiteral("fund_company")), QStringLiteral("01"));
    EXPECT_TRUE(peer.requestsFor(103, 7405).last().value(QStringLiteral("fund_risklevel")).isEmpty());
    ASSERT_TRUE(answerAlert(QStringLiteral("基金转换请求已提交"), 0)) << alertTexts().toStdString();
}

// The fund trading home lists the configured fund functions as one group.
TEST_F(FundRoad, TheFundHomeListsTheConfiguredFundFunctions)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    const QString id = QStringLiteral("fundFirstpage");
    std::unique_ptr<QObject> made(ax::AxComponentFactory::createAndRegComponent(id, QVariant(), id));
    auto* home = dynamic_cast<ax::AxFundFirstPage*>(made.get());
    ASSERT_TRUE(home);
    EXPECT_EQ(home->title(), QStringLiteral("基金交易"));
    ASSERT_EQ(home->listContent().size(), 1);
    QStringList targets;
    for (const ax::AxFuncObject::Ptr& f : home->listContent().first())
        targets << f->target;
    EXPECT_TRUE(targets.contains(QStringLiteral("fundSubscribePage"))) << targets.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(targets.contains(QStringLiteral("fundPurchasePage")));
    EXPECT_TRUE(targets.contains(QStringLiteral("fundtransfer")));
    // Only single functions: no segment bar, the list at the top.
    EXPECT_TRUE(home->segment()->isHidden());
    EXPECT_EQ(home->listView()->frame().y(), 0);
}

// The TA account page offers the companies without an account and opens one; the
// list is read again and the opened company is no longer offered.
TEST_F(FundRoad, ATaAccountIsOpenedAtACompanyWithoutOne)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    auto* page = openEntry<ax::AxFundOpen>("基金开户");
    ASSERT_TRUE(page) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(settledPump([&] { return !page->captionData().isEmpty(); }));
    // Company 01 holds an account; 99 has no display name but its company name.
    EXPECT_EQ(page->captionData(), (QStringList{QStringLiteral("乙基金管理公司"), QStringLiteral("外围基金")}));
    EXPECT_EQ(page->fundCompanyField()->text(), QStringLiteral("乙基金管理公司"));
    EXPECT_EQ(peer.requestsFor(103, 7417).last().value(QStringLiteral("request_num")), QStringLiteral("1000"));
    ui.record(QStringLiteral("fund_account_open"));
    // "取消" sends nothing.
    ASSERT_TRUE(ui.tap(page->confirmButton()));
    ASSERT_TRUE(answerAlert(QStringLiteral("乙基金管理公司是否开户"), 1)) << alertTexts().toStdString();
    EXPECT_EQ(requests(7418), 0);
    ASSERT_TRUE(ui.tap(page->confirmButton()));
    ASSERT_TRUE(answerAlert(QStringLiteral("乙基金管理公司是否开户"), 0)) << alertTexts().toStdString();
    ASSERT_TRUE(settledPump([&] { return requests(7418) == 1; }));
    EXPECT_EQ(peer.requestsFor(103, 7418).last().value(QStringLiteral("fund_company")), QStringLiteral("02"));
    ASSERT_TRUE(answerAlert(QStringLiteral("开户请求已提交"), 0)) << alertTexts().toStdString();
    ASSERT_TRUE(settledPump([&] { return page->captionData() == QStringList{QStringLiteral("外围基金")}; }))
        << page->captionData().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(page->fundCompanyField()->text(), QStringLiteral("外围基金"));
}

TEST(FundOpenChoice, CompaniesWithAnAccountAreNotOffered)
{
    const QList<ax::AxFundCompanyItem> all{{"01", "甲"}, {"02", "乙"}, {"03", "乙"}};
    const QList<ax::AxFundCompanyItem> open{{"01", "甲"}};
    const QList<ax::AxFundCompanyItem> left = ax::AxFundOpen::unopened(all, open);
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0].fundCompanyKey, QStringLiteral("02"));
    EXPECT_EQ(left[1].fundCompanyKey, QStringLiteral("03"));
}

// The Shanghai TA application: identity and telephone from the client information, the
// kind of application chosen, one application sent.
TEST_F(FundRoad, AShanghaiTaApplicationCarriesTheClientInformation)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    ASSERT_TRUE(openEntry<ax::AxPurchasePage>("基金申购")) << "logged in on the way";
    const QString id = QStringLiteral("openFundAccount");
    QObject* made = ax::AxComponentFactory::createAndRegComponent(id, QVariant(), id);
    ASSERT_TRUE(dynamic_cast<ax::AxOpenFundAccountPage*>(made));
    shell().addPageToTop(made);
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxOpenFundAccountPage>() != nullptr; }));
    auto* page = presented<ax::AxOpenFundAccountPage>();
    using P = ax::AxOpenFundAccountPage;
    ASSERT_TRUE(settledPump([&] { return !page->field(P::kIdNo)->text().isEmpty(); }));
    EXPECT_EQ(page->field(P::kCompany)->text(), QStringLiteral("[99]沪市TA"));
    ASSERT_TRUE(settledPump([&] { return !page->field(P::kHolder)->text().isEmpty(); })) << "the Shanghai stockholder account";
    EXPECT_EQ(page->field(P::kApply)->text(), QStringLiteral("首次开户"));
    EXPECT_FALSE(page->field(P::kPhone)->text().isEmpty()) << "the mobile number stands in for the telephone";
    EXPECT_FALSE(page->field(P::kIdNo)->isEnabled());
    EXPECT_TRUE(ax::AxOpenFundAccountPage::checkInputTextIsNumber(QStringLiteral("13800000000")));
    EXPECT_FALSE(ax::AxOpenFundAccountPage::checkInputTextIsNumber(QStringLiteral("a1")));
    ui.record(QStringLiteral("fund_sh_ta_open"));
    page->pick(P::kApply, 1);
    EXPECT_EQ(page->field(P::kApply)->text(), QStringLiteral("新增开户"));
    ASSERT_TRUE(ui.tap(page->confirmButton()));
    ASSERT_TRUE(answerAlert(QStringLiteral("基金公司:[99]沪市TA\n"), 1)) << alertTexts().toStdString();
    EXPECT_EQ(requests(7421), 0);
    ASSERT_TRUE(ui.tap(page->confirmButton()));
    ASSERT_TRUE(answerAlert(QStringLiteral("申请类别:新增开户"), 0)) << alertTexts().toStdString();
    ASSERT_TRUE(settledPump([&] { return requests(7421) == 1; }));
    const axpeer::Request r = peer.requestsFor(103, 7421).last();
    EXPECT_EQ(r.value(QStringLiteral("fund_company")), QStringLiteral("99"));
    EXPECT_EQ(r.value(QStringLiteral("action_in")), QStringLiteral("1"));
    EXPECT_EQ(r.value(QStringLiteral("phonecode")), page->field(P::kPhone)->text());
    EXPECT_EQ(r.value(QStringLiteral("id_no")), page->field(P::kIdNo)->text());
    EXPECT_EQ(r.value(QStringLiteral("shstock_account")), page->field(P::kHolder)->text());
    ASSERT_TRUE(answerAlert(QStringLiteral("开户委托成功!"), 0)) << alertTexts().toStdString();
    EXPECT_FALSE(page->confirmButton()->isEnabled());
}

// Reached through the trade login (the page made before the session's stockholder accounts
// are in), the Shanghai TA application proposes and sends the session's main Shanghai
// account, as it does for a session already logged in.
TEST_F(FundRoad, TheShanghaiTaApplicationAfterTheLoginProposesTheMainShanghaiAccount)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    using P = ax::AxOpenFundAccountPage;
    P* page = openEntry<P>("沪市TA开户", "基金账户与协议");
    ASSERT_NE(page, nullptr) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    const ax::AxUserTradeInfoModels* session = ax::AxTradeConfigration::sharedManager().usermodels();
    ASSERT_TRUE(settledPump([&] { return session && session->stockAccountWithExchangeType(QStringLiteral("1")).has_value(); }));
    const QString main = session->stockAccountWithExchangeType(QStringLiteral("1")).value_or(QString());
    ASSERT_EQ(main, QStringLiteral("A0002")) << "the fixture's main Shanghai account";
    ASSERT_TRUE(settledPump([&] { return !page->field(P::kIdNo)->text().isEmpty() && !page->field(P::kHolder)->text().isEmpty(); }));
    settledPump([] { return false; }); // every answer of the page is in
    EXPECT_EQ(page->field(P::kHolder)->text(), main);
    ASSERT_TRUE(ui.tap(page->confirmButton()));
    ASSERT_TRUE(answerAlert(QStringLiteral("基金公司:[99]沪市TA\n"), 0)) << alertTexts().toStdString();
    ASSERT_TRUE(settledPump([&] { return requests(7421) == 1; }));
    EXPECT_EQ(peer.requestsFor(103, 7421).last().value(QStringLiteral("shstock_account")), main);
}

// The gate of a purchase at a company without the client's TA account and with the
// contract unsigned, each of its steps answered as the case says. The order goes only
// when every step passed, with the risk match asked once, and the money the counter
// then reports available is lower by the amount; a step that fails stops the order and
// the money stays.
namespace {

struct PurchaseGateCase {
    const char* name;
    int function = 0; // the step met by the fault (0: none)
    axpeer::FunctionFault mode = axpeer::FunctionFault::Silent;
    int count = 1; // requests of the step it meets (0: all)
    bool cancelContract = false; // "取消" on the e-contract pop-up
    bool ordered = false;
};

class FundPurchaseGate : public FundRoad, public ::testing::WithParamInterface<PurchaseGateCase> {};

} // namespace

TEST_P(FundPurchaseGate, TheOrderGoesOnlyThroughEveryStep)
{
    const PurchaseGateCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    auto* page = openEntry<ax::AxPurchasePage>("基金申购");
    ASSERT_TRUE(page) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(settledPump([&] { return !page->enableField()->text().isEmpty(); }));
    const double before = axp::leadingDouble(page->enableField()->text());
    if (c.function) {
        axpeer::FunctionFaultSpec spec;
        spec.mode = c.mode;
        spec.count = c.count;
        peer.setFunctionFault(103, c.function, spec);
    }
    ASSERT_NO_FATAL_FAILURE(orderUpToTheAccountOpening(page));
    ui.settle();

    // Until the order went or the gate stopped (a step nobody answers times out).
    bool contractShown = false;
    for (int step = 0; step < 4; ++step) {
        settledPump([&] {
            vclock.clock.advance(500);
            return requests(7402) > 0 || (page->contractView() && !page->contractView()->isHidden()) ||
                   page->confirmButton()->isEnabled();
        });
        ax::AxFundSignContractView* contract = page->contractView();
        if (requests(7402) > 0 || !contract || contract->isHidden())
            break;
        contractShown = true;
        if (c.cancelContract) {
            contract->onPanelButtonClicked(ax::AxFundSignContractView::kCancel);
        } else {
            ASSERT_TRUE(readAndTick(contract));
            ASSERT_TRUE(ui.tap(contract->buttonOK()));
        }
        ui.settle();
    }
    ASSERT_TRUE(settledPump([&] {
        vclock.clock.advance(500);
        return page->confirmButton()->isEnabled();
    })) << alertTexts().toStdString();
    EXPECT_EQ(requests(7402), c.ordered ? 1 : 0) << alertTexts().toStdString();
    if (!c.ordered) {
        EXPECT_FALSE(alertTexts().contains(QStringLiteral("已提交"))) << alertTexts().toStdString();
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        // The counter's money, asked afresh.
        const int asked = requests(405);
        page->enableField()->setText(QString());
        ax::AxFundBusinessSupport::sharedManager().fundAccountQuery();
        ASSERT_TRUE(settledPump([&] { return requests(405) > asked && !page->enableField()->text().isEmpty(); }));
        EXPECT_DOUBLE_EQ(axp::leadingDouble(page->enableField()->text()), before);
        return;
    }
    EXPECT_TRUE(contractShown);
    EXPECT_EQ(requests(7423), 1) << "the risk match of one order is asked once";
    ASSERT_TRUE(settledPump([&] { return alertTexts().contains(QStringLiteral("基金申购已提交")); })) << alertTexts().toStdString();
    ASSERT_TRUE(settledPump([&] { return axp::leadingDouble(page->enableField()->text()) == before - 1000; }))
        << page->enableField()->text().toStdString() << " from " << before;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FundPurchaseGate,
    ::testing::Values(PurchaseGateCase{"EveryStepPasses", 0, {}, 1, false, true},
                      PurchaseGateCase{"RiskMatchRefused", 7423, axpeer::FunctionFault::RefuseInDataset},
                      PurchaseGateCase{"RiskMatchRefusedOnTheEvent", 7423, axpeer::FunctionFault::RefuseOnEvent},
                      PurchaseGateCase{"RiskMatchUnanswered", 7423, axpeer::FunctionFault::Silent},
                      PurchaseGateCase{"ContractStatusRefused", 7439, axpeer::FunctionFault::RefuseInDataset, 0},
                      PurchaseGateCase{"ContractStatusUnanswered", 7439, axpeer::FunctionFault::Silent, 0},
                      PurchaseGateCase{"ContractStatusWithoutBodyAsksTheContract", 7439, axpeer::FunctionFault::NoBody, 0, false, true},
                      PurchaseGateCase{"ContractDeclined", 0, {}, 1, true},
                      PurchaseGateCase{"SigningRefused", 7437, axpeer::FunctionFault::RefuseInDataset},
                      PurchaseGateCase{"SigningUnanswered", 7437, axpeer::FunctionFault::Silent},
                      PurchaseGateCase{"OpeningRefused", 7418, axpeer::FunctionFault::RefuseInDataset}),
    [](const ::testing::TestParamInfo<PurchaseGateCase>& i) { return std::string(i.param.name); });

// A plan of the list opens by its number and fund even when the counter lists its plans in
// another order by then; a plan no longer listed is said to be gone and no cancel names it.
namespace {

struct PlanRowCase {
    const char* name;
    bool removed; // false: the list reversed
};

class FundPlanRow : public FundRoad, public ::testing::WithParamInterface<PlanRowCase> {};

} // namespace

TEST_P(FundPlanRow, TheDetailShowsThePlanTapped)
{
    counters->rows(103, 7431) << axpeer::QueryRow{
        {QStringLiteral("allotno"), QStringLiteral("P2")},         {QStringLiteral("fund_code"), QStringLiteral("000011")},
        {QStringLiteral("fund_name"), QStringLiteral("乙成长混合")}, {QStringLiteral("fund_company"), QStringLiteral("02")},
        {QStringLiteral("en_fund_date"), QStringLiteral("18")},    {QStringLiteral("balance"), QStringLiteral("300.00")},
        {QStringLiteral("end_date"), QStringLiteral("20281130")},  {QStringLiteral("max_ration_balance"), QStringLiteral("0")},
        {QStringLiteral("max_ration_times"), QStringLiteral("0")}};
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    auto* home = openEntry<ax::AxFundFixedInvestPage>("定投基金", "基金定投");
    ASSERT_TRUE(home) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(settledPump([&] { return ui.find(QStringLiteral("P2")) != nullptr; }))
        << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    QList<axpeer::QueryRow>& plans = counters->rows(103, 7431);
    if (GetParam().removed)
        plans.removeLast();
    else
        std::reverse(plans.begin(), plans.end());

    axp::View* cell = ui.find(QStringLiteral("P2"));
    while (cell && !dynamic_cast<axp::TableViewCell*>(cell))
        cell = cell->superview();
    ASSERT_TRUE(cell && ui.tap(cell));
    ASSERT_TRUE(settledPump([&] { return presented<ax::AxFundFixedDetailPage>() != nullptr; }));
    auto* detail = presented<ax::AxFundFixedDetailPage>();
    if (!GetParam().removed) {
        ASSERT_TRUE(settledPump([&] { return !detail->fullValue().isEmpty(); }));
        EXPECT_TRUE(detail->fullValue().contains(QStringLiteral("20281130"))) << detail->fullValue().join(QLatin1Char(',')).toStdString();
        EXPECT_FALSE(detail->fullValue().contains(QStringLiteral("20271231")));
        EXPECT_EQ(detail->modifyParams().value(QStringLiteral("serial_no")).toString(), QStringLiteral("P2"));
        return;
    }
    ASSERT_TRUE(answerAlert(QStringLiteral("该定投计划已不存在"), 0)) << alertTexts().toStdString();
    EXPECT_FALSE(detail->planListed());
    EXPECT_TRUE(detail->fullValue().isEmpty());
    ASSERT_TRUE(tapControl(ui, QStringLiteral("取消定投")));
    if (detail->panel())
        tapControl(ui, QStringLiteral("取消本基金定投"));
    ui.settle();
    EXPECT_EQ(requests(7434), 0);
}

INSTANTIATE_TEST_SUITE_P(Lists, FundPlanRow,
                         ::testing::Values(PlanRowCase{"ListedInAnotherOrder", false}, PlanRowCase{"NoLongerListed", true}),
                         [](const ::testing::TestParamInfo<PlanRowCase>& i) { return std::string(i.param.name); });

// The shipped menus reach the fund home (menu item 640 "基金", the trade functions of
// "1-21-5"), the fund company list (menu item 320 "基金", of market item "1-17"; the home
// grid shows eight cells and the package's eight are others) and the dividend method (the
// trade tab's fund section).
// A package page's fund buttons, as a brokerage's web page calls the bridge: the embedded
// hybrid view of the web homes shows the package's page, a finger on "认购" opens the
// subscription page and on "申购" the purchase page, each through the login and with the
// fund the page names: its code, then the name and net value the counter gives for it.
TEST_F(FundRoad, APackagePagesFundButtonsOpenTheOrderPagesWithTheirFund)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    const auto js = [&](axp::WebView* web, const QString& expression) {
        std::optional<QString> result;
        web->evaluateJavaScript(QStringLiteral("JSON.stringify(%1)").arg(expression),
                                [&](const QVariant& v) { result = v.toString(); });
        axtest::pump([&] { return result.has_value(); }, 5000);
        return result.value_or(QString());
    };
    // The view on the page shown now, its package page loaded with the bridge's script.
    const auto embedded = [&]() -> ax::HyBirdBaseView* {
        auto* host = dynamic_cast<axp::View*>(shell().presentedPage());
        if (!host)
            return nullptr;
        auto* view = new ax::HyBirdBaseView(axp::Rect(0, 0, host->width(), host->height()), host);
        view->setStartPage(QStringLiteral("./www/lmkt/index.html"));
        axp::WebView* web = view->hybridController()->webView();
        const bool ready = axtest::pump(
            [&] {
                return js(web, QStringLiteral("!!(window.ProvexFrame && document.getElementById('fundPurchase'))")) ==
                       QLatin1String("true");
            },
            30000);
        return ready ? view : nullptr;
    };
    // A real click on the element, as a finger gives it.
    const auto tapElement = [&](axp::WebView* web, const char* id) {
        const QJsonObject r = QJsonDocument::fromJson(
                                  js(web, QStringLiteral("(function(){var b=document.getElementById('%1').getBoundingClientRect();"
                                                         "return {x: b.left + b.width / 2, y: b.top + b.height / 2};})()")
                                              .arg(QString::fromLatin1(id)))
                                      .toUtf8())
                                  .object();
        QWidget* target = web->engineView() ? web->engineView()->focusProxy() : nullptr;
        if (r.isEmpty() || !target)
            return false;
        QTest::mouseClick(target, Qt::LeftButton, {},
                          QPoint(int(r.value(QLatin1String("x")).toDouble()), int(r.value(QLatin1String("y")).toDouble())));
        return true;
    };

    struct Case {
        const char* button;
        const char* code;
        const char* name;
        bool subscribe;
    };
    for (const Case c : {Case{"fundSubscribe", "000011", "乙成长混合", true}, Case{"fundPurchase", "000001", "甲成长混合", false}}) {
        SCOPED_TRACE(c.button);
        ax::HyBirdBaseView* view = embedded();
        ASSERT_TRUE(view) << "the package page did not load";
        ASSERT_TRUE(tapElement(view->hybridController()->webView(), c.button));
        ax::AxFundBuyPage* page = c.subscribe ? static_cast<ax::AxFundBuyPage*>(loggedInTo<ax::AxSubscribePage>())
                                              : static_cast<ax::AxFundBuyPage*>(loggedInTo<ax::AxPurchasePage>());
        ASSERT_TRUE(page) << (shell().presentedPage() ? shell().presentedPage()->metaObject()->className() : "none");
        EXPECT_EQ(page->title(), c.subscribe ? QStringLiteral("认购") : QStringLiteral("申购"));
        EXPECT_EQ(page->codeField()->text(), QString::fromLatin1(c.code));
        ASSERT_TRUE(settledPump([&] { return page->fundNameField()->text() == QString::fromUtf8(c.name); }))
            << page->fundNameField()->text().toStdString();
        EXPECT_FALSE(page->fundNavField()->text().isEmpty());
        ui.record(QStringLiteral("fund_from_package_page_") + QString::fromLatin1(c.button));
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        shell().backButtonPressed(nullptr);
        ui.settle();
    }
}

namespace {

struct FundMenuCase {
    const char* name;
    std::uint32_t menu;  // the menu item opened (0: the way says)
    const char* grid;    // the item of the home grid's cell (nullptr: none)
    const char* caption; // the trade tab's fund entry tapped (nullptr: none)
    bool (*isPage)(QObject*);
};

class FundMenus : public FundRoad, public ::testing::WithParamInterface<FundMenuCase> {};

template <class P>
bool isA(QObject* o)
{
    return dynamic_cast<P*>(o) != nullptr;
}

} // namespace

TEST_P(FundMenus, TheShippedMenuOpensThePage)
{
    const FundMenuCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(launch());
    axtest::UiDriver& ui = *driver;
    const auto shownPage = [&] { return shell().presentedPage() && c.isPage(shell().presentedPage()); };
    if (c.grid) {
        // The home grid's cell of the item.
        bool listed = false;
        for (const ax::AxRequirementsConfig::Item& i : ax::AxRequirementsConfig::sharedManager().getDesktopItems().value_or(
                 QList<ax::AxRequirementsConfig::Item>()))
            listed = listed || (i->itemId == QString::fromLatin1(c.grid) && i->itemName == QStringLiteral("基金") && i->bEnable);
        EXPECT_TRUE(listed) << "no home grid cell of " << c.grid;
    }
    if (c.menu) {
        const std::shared_ptr<ax::AxMenuItemInfo> item = ax::AxMenuItemInfo::systemMenuInfoWithID(c.menu);
        ASSERT_TRUE(item) << "no entry of menu item " << c.menu << " in the shipped configuration";
        EXPECT_EQ(item->title(), QStringLiteral("基金"));
        shell().forwordWithMenuOnClick(c.menu);
    } else {
        ASSERT_TRUE(ui.tap(ui.findByTag(515)));
        ui.settle();
        ASSERT_TRUE(tapControl(ui, QStringLiteral("开放式基金")));
        ui.settle();
        ASSERT_TRUE(tapControl(ui, QString::fromUtf8(c.caption))) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
    }
    settledPump([&] { return shownPage() || presented<ax::AxTradeLoginPage>() != nullptr; });
    if (presented<ax::AxTradeLoginPage>())
        ASSERT_TRUE(login(shownPage));
    ASSERT_TRUE(settledPump(shownPage)) << (shell().presentedPage() ? shell().presentedPage()->metaObject()->className() : "none");
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, FundMenus,
    ::testing::Values(FundMenuCase{"FundHome", 640, nullptr, nullptr, &isA<ax::AxFundFirstPage>},
                      FundMenuCase{"FundCompanies", 320, nullptr, nullptr, &isA<ax::AxFundCompanyPage>},
                      FundMenuCase{"DividendMethod", 0, nullptr, "分红设置", &isA<ax::AxDividendsPage>}),
    [](const ::testing::TestParamInfo<FundMenuCase>& i) { return std::string(i.param.name); });
