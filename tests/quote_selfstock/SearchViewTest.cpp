// The search view through the shell against the peer: typing gives the results with
// hot keys in front; choosing a security puts it first in the recently browsed list and
// opens the stock page; the history shows the browsed stocks by name; shown again, the
// view takes no answer to the text typed before, and a cleared history no reload.
#include "peer/selfstock/SelfStockServer.h"
#include "quote/market/AxMarketListPage.h"
#include "quote/selfstock/AxHotKeyActions.h"
#include "quote/selfstock/AxLastBrowsePage.h"
#include "quote/selfstock/AxNewSelfStockPage.h"
#include "quote/selfstock/AxSelfStockEditPage.h"
#include "quote/selfstock/AxSelfStockTableView.h"
#include "quote/selfstock/AxSearchView.h"
#include "quote/selfstock/AxSelfStockServices.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "platform/ui/Control.h"
#include "widgets/keyboards/AxKeyboardView.h"
#include "widgets/keyboards/AxKeyboards.h"
#include "quote_market/ShellPeer.h"

using namespace ax;
using shelltest::StockPageProbe;

AX_REGISTER_FACTORY(StockPageProbe, "create:", &StockPageProbe::create);

namespace {

class SearchViewShell : public shelltest::ShellPeerTest {
protected:
    void addServers() override
    {
        selfStocks = std::make_unique<axpeer::SelfStockServer>(peer, &quotes->fixture());
        AxSelfStockStore::resetForTesting();
    }
    void afterShellDown() override
    {
        selfStocks.reset();
        AxSelfStockStore::resetForTesting();
    }
    std::unique_ptr<axpeer::SelfStockServer> selfStocks;
};

} // namespace

TEST_F(SearchViewShell, TypeChooseAndFindItInTheHistory)
{
    installSelfStockServices();
    launch();
    auto* search = dynamic_cast<AxSearchView*>(root().searchView());
    ASSERT_NE(search, nullptr) << "the shell's search view is the real one";
    root().displaySearchView();
    driver->settle();
    ASSERT_TRUE(driver->typeText(search->textField(), QStringLiteral("600")));
    ASSERT_TRUE(pump([&] { return search->results().size() > 2; }));
    EXPECT_TRUE(std::holds_alternative<AxHotKey>(search->results()[0]));
    EXPECT_EQ(selfStocks->codeQueries().back(), QStringLiteral("600"));
    driver->settle();
    driver->record(QStringLiteral("search_view_results"));

    // The add button of a row turns it into "自选"; the text typed and its rows stay, so
    // that another of them can be added.
    int row = -1;
    for (int i = 0; i < search->results().size(); ++i)
        if (const auto* s = std::get_if<AxSearchCodeInfo>(&search->results()[i]); s && s->code == "600036")
            row = i;
    ASSERT_GE(row, 0);
    search->resultTable()->scrollToRowAtIndexPath(axp::IndexPath{0, row}, axp::TableViewScrollPosition::Middle, false);
    driver->settle();
    axp::TableViewCell* cell = search->resultTable()->cellForRowAtIndexPath(axp::IndexPath{0, row});
    ASSERT_NE(cell, nullptr);
    axp::Button* add = nullptr;
    for (axp::Button* b : cell->findChildren<axp::Button*>())
        if (b->currentTitle() == QStringLiteral("+") && !b->isHidden())
            add = b;
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(driver->tap(add));
    driver->settle();
    EXPECT_TRUE(AxSelfStockStore::isMyStockContainCode(QStringLiteral("600036"), 0x1101));
    EXPECT_EQ(search->textField()->text(), QStringLiteral("600")) << "the text typed was emptied by \"+\"";
    EXPECT_FALSE(search->results().isEmpty());

    // Choosing 600000: first in the recently browsed list, the stock page opens.
    for (int i = 0; i < search->results().size(); ++i)
        if (const auto* s = std::get_if<AxSearchCodeInfo>(&search->results()[i]); s && s->code == "600000")
            row = i;
    search->chooseResult(row);
    ASSERT_FALSE(AxSelfStockStore::lastBrowseStocks().isEmpty());
    EXPECT_EQ(AxSelfStockStore::lastBrowseStocks().front(), AxCodeInfo(QStringLiteral("600000"), 0x1101));
    ASSERT_TRUE(pump([&] { return presented<StockPageProbe>() != nullptr; }));
    EXPECT_EQ(root().currentMenuID(), 23) << "from the home menu, the market menu first";

    // The next showing lists the history by name.
    root().displaySearchView();
    driver->settle();
    ASSERT_TRUE(pump([&] { return search->historyView() && search->historyView()->rows().size() == 1; }));
    EXPECT_EQ(search->historyView()->rows()[0].value(QStringLiteral("codeName")).toString(), QStringLiteral("鹏丰银行"));

    // Nothing found: the no-result marks.
    ASSERT_TRUE(driver->typeText(search->textField(), QStringLiteral("ZZZZ")));
    ASSERT_TRUE(pump([&] { return search->noResultShown(); }));
}

// Closed while its answer is out and shown again: the field is empty, and the answer to
// the text typed before never fills the list under it.
TEST_F(SearchViewShell, ShownAgainTheSearchDropsTheAnswerToTheTextTypedBefore)
{
    installSelfStockServices();
    launch();
    auto* search = dynamic_cast<AxSearchView*>(root().searchView());
    ASSERT_NE(search, nullptr);
    root().displaySearchView();
    driver->settle();
    // Every code query answered late.
    peer.setFunctionFault(104, 200, axpeer::FunctionFaultSpec{.mode = axpeer::FunctionFault::Late, .count = 0, .lateMs = 5000});
    ASSERT_TRUE(driver->typeText(search->textField(), QStringLiteral("600")));
    ASSERT_TRUE(pump([&] { return !selfStocks->codeQueries().isEmpty() && selfStocks->codeQueries().back() == QStringLiteral("600"); }));
    ASSERT_TRUE(driver->tap(QStringLiteral("取消")));
    peer.clearFunctionFaults();
    root().displaySearchView();
    driver->settle();
    EXPECT_TRUE(search->textField()->text().isEmpty());

    clock->clock.advance(5000); // the answers to "6", "60" and "600"
    pump(nullptr, 300);
    driver->settle();
    EXPECT_TRUE(search->results().isEmpty()) << search->results().size() << " rows under the empty field";
    EXPECT_EQ(search->resultTable()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(search->noResultShown()) << "nothing was searched since it was shown";
    driver->record(QStringLiteral("search_shown_again"));
}

// "清除记录" while the history is asked again: the cleared history stays empty.
TEST_F(SearchViewShell, AClearedHistoryTakesNoRowsFromAReloadThatWasOut)
{
    installSelfStockServices();
    launch();
    AxSelfStockStore::addLastBrowseStock(AxCodeInfo(QStringLiteral("600000"), 0x1101));
    auto* search = dynamic_cast<AxSearchView*>(root().searchView());
    ASSERT_NE(search, nullptr);
    root().displaySearchView();
    driver->settle();
    ASSERT_TRUE(pump([&] { return search->historyView() && search->historyView()->rows().size() == 1; }));
    peer.setFunctionFault(ax::kAxQuoteSubSystemNo, ax::AxQuoteReqType::CustomSort,
                          axpeer::FunctionFaultSpec{.mode = axpeer::FunctionFault::Late, .count = 1, .lateMs = 5000});
    search->refreshControlsWithIsNoSearch(true); // the field emptied: the history asked again, late
    driver->settle();
    ASSERT_TRUE(driver->tap(QStringLiteral("清除记录")));
    EXPECT_TRUE(AxSelfStockStore::lastBrowseStocks().isEmpty());
    clock->clock.advance(5000);
    pump(nullptr, 300);
    EXPECT_TRUE(search->historyView()->rows().isEmpty()) << "the cleared stocks came back";
}

TEST_F(SearchViewShell, TheSelfStockMenuShowsTheListAndTheRecentlyBrowsedPagePages)
{
    QList<AxCodeInfo> list{AxCodeInfo(QStringLiteral("600000"), 0x1101), AxCodeInfo(QStringLiteral("000001"), 0x1201),
                           AxCodeInfo(QStringLiteral("600036"), 0x1101)};
    for (int i = 0; i < 4; ++i)
        list.append(AxCodeInfo(QString::number(600100 + i * 3), 0x1101));
    AxSelfStockStore::setMyStock(list);
    installSelfStockServices();
    launch();
    root().menuBarClickedWithMenuID(nullptr, 18);
    auto* page = presented<AxNewSelfStockPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pump([&] { return page->selfStockList().size() == 7; }));
    EXPECT_EQ(page->rowTexts(0)[0], QStringLiteral("鹏丰银行"));
    EXPECT_EQ(page->rowTexts(1)[1], QStringLiteral("000001")); // the stored order
    driver->settle();
    driver->record(QStringLiteral("selfstock_page"));

    // 45 browsed stocks: pages of 20, the last of 5; no page after it.
    AxConfigration::writeConfigWithKey(QStringLiteral("last_browse_count"), QStringLiteral("50"));
    AxSelfStockStore::resetLastBrowseStocks();
    for (int i = 0; i < 45; ++i)
        AxSelfStockStore::addLastBrowseStock(AxCodeInfo(QString::number(600100 + i), 0x1101));
    root().addNormalPage(QStringLiteral("lastbrowsepage"));
    auto* browsed = presented<AxLastBrowsePage>();
    ASSERT_NE(browsed, nullptr);
    ASSERT_TRUE(pump([&] { return browsed->quoteView()->contentDataArray().size() == 20; }));
    EXPECT_EQ(browsed->pageCodes().front().getCode(), QStringLiteral("600144")); // newest first
    browsed->scrollToNextPage();
    browsed->scrollToNextPage();
    ASSERT_TRUE(pump([&] { return browsed->quoteView()->contentDataArray().size() == 5; })) << browsed->quoteView()->contentDataArray().size() << " " << browsed->pageNumber() << " " << browsed->quoteView()->loadCodeInfoArray().size();
    EXPECT_FALSE(browsed->willScrollToNextPage());
    EXPECT_EQ(browsed->quoteView()->contentDataArray().back().name, QStringLiteral("沪股0"));
}

TEST_F(SearchViewShell, TheSelfStockPagesNavigationOpensTheEditPageAndTheSearch)
{
    AxSelfStockStore::setMyStock({AxCodeInfo(QStringLiteral("600000"), 0x1101)});
    installSelfStockServices();
    launch();
    root().menuBarClickedWithMenuID(nullptr, 18);
    auto* page = presented<AxNewSelfStockPage>();
    ASSERT_NE(page, nullptr);
    page->navEditting();
    auto* edit = presented<AxSelfStockEditPage>();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(pump([&] { return edit->tableView()->rows().size() == 1; }));
    EXPECT_TRUE(edit->tableView()->isEditing());
    page->navSearch();
    EXPECT_NE(dynamic_cast<AxSearchView*>(root().searchView()), nullptr);
    EXPECT_NE(root().searchView()->superview(), nullptr);
}

TEST_F(SearchViewShell, HotKeysRunOnlyTheirFixedActions)
{
    installSelfStockServices();
    launch();
    EXPECT_FALSE(AxHotKeyActions::run(QStringLiteral("deleteEverything"))); // not in the table: nothing
    EXPECT_FALSE(AxHotKeyActions::actionNamed(QStringLiteral("")).has_value());
    for (const QString& name : AxHotKeyActions::names())
        EXPECT_TRUE(AxHotKeyActions::actionNamed(name).has_value()) << qPrintable(name);
    // A market hot key opens the ranking of its market on the market stack.
    ASSERT_TRUE(AxHotKeyActions::run(QStringLiteral("SZAStocks")));
    EXPECT_EQ(root().currentMenuID(), 23);
    auto* page = presented<AxMarketListPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(AxMarketListPage::rankings()[std::size_t(page->currentRanking())].marketType, 0x1201);
}

// The field opens on the stock keypad, whose keys type a code; the letter keyboard
// is one switch key away.
TEST_F(SearchViewShell, TheSearchOpensOnTheStockKeypadAndItsKeysTypeACode)
{
    installSelfStockServices();
    axInstallKeyboards(); // as the program does at start
    launch();
    auto* search = dynamic_cast<AxSearchView*>(root().searchView());
    ASSERT_NE(search, nullptr);
    root().displaySearchView();
    driver->advance(20); // the field takes the focus once the view is shown
    ASSERT_TRUE(search->textField()->isFirstResponder());
    ASSERT_TRUE(driver->keyboardShown());
    EXPECT_TRUE(dynamic_cast<AxKeyboardTransView*>(driver->keyboardView())) << "a keypad of our own, not the letters";
    for (const char* digit : {"6", "0", "0"})
        ASSERT_TRUE(driver->tapKey(QString::fromLatin1(digit))) << digit;
    EXPECT_EQ(search->textField()->text(), QStringLiteral("600"));
    ASSERT_TRUE(pump([&] { return search->results().size() > 2; }));
    EXPECT_EQ(selfStocks->codeQueries().back(), QStringLiteral("600"));
    driver->record(QStringLiteral("search_keypad_600"));

    // The market-prefix key types its prefix; backspace takes one character.
    search->cleanSearchField();
    ASSERT_TRUE(driver->tapKey(QStringLiteral("600")));
    EXPECT_EQ(search->textField()->text(), QStringLiteral("600"));
    ASSERT_TRUE(driver->tapKey(QStringLiteral("backspace")));
    EXPECT_EQ(search->textField()->text(), QStringLiteral("60"));

    // One switch key away: the letters.
    EXPECT_FALSE(driver->findKey(QStringLiteral("q")));
    ASSERT_TRUE(driver->tapKey(QStringLiteral("switch_keyboard")));
    EXPECT_TRUE(driver->findKey(QStringLiteral("q")));
}
