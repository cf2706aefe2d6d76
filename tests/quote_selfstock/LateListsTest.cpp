// The self-stock list and the code search through the shell while the peer holds their
// answers back: what they show meanwhile is the list and the text of now, never the last
// answer's. A stock deleted or pinned on 编辑自选 has left or moved on 我的自选 when the
// customer is back, before the refresh answers; the search says "无匹配结果" only for the
// text it answered, and shows no rows of an earlier text while its own are out.
#include "peer/selfstock/SelfStockServer.h"
#include "quote/selfstock/AxNewSelfStockPage.h"
#include "quote/selfstock/AxSearchView.h"
#include "quote/selfstock/AxSelfStockEditPage.h"
#include "quote/selfstock/AxSelfStockServices.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "quote/selfstock/AxSelfStockTableView.h"
#include "quote_market/ShellPeer.h"

using namespace ax;

namespace {

axpeer::FunctionFaultSpec held()
{
    axpeer::FunctionFaultSpec s;
    s.mode = axpeer::FunctionFault::Held;
    s.count = 0; // every request of the function until cleared
    return s;
}

class LateLists : public shelltest::ShellPeerTest {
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
    bool waitFor(const std::function<bool()>& done, int rounds = 60)
    {
        for (int i = 0; i < rounds; ++i) {
            driver->settle();
            if (done())
                return true;
            clock->clock.advance(200);
            pump(nullptr, 30);
        }
        return done();
    }
    static QStringList codesOf(const AxNewSelfStockPage& page)
    {
        QStringList out;
        for (int row = 0; row < page.selfStockList().size(); ++row)
            out << page.rowTexts(row)[1];
        return out;
    }
    static QStringList stored()
    {
        QStringList out;
        for (const AxCodeInfo& c : AxSelfStockStore::myStocks())
            out << c.getCode();
        return out;
    }
    bool tapBack()
    {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QLatin1String("top_icon_back"); });
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (driver->tap(*it))
                return true;
        return false;
    }
    std::unique_ptr<axpeer::SelfStockServer> selfStocks;
};

} // namespace

// 编辑自选 changes the list; back on 我的自选, whose refresh the peer holds back, the rows
// are the stored list at once (none of a deleted stock, a pinned one first), and stay it
// when the answer comes.
TEST_F(LateLists, BackFromTheEditPageTheListIsTheStoredOneBeforeTheRefreshAnswers)
{
    QList<AxCodeInfo> list;
    for (const char* code : {"600000", "600036", "000001", "600100"})
        list.append(AxCodeInfo(QString::fromLatin1(code), code[0] == '6' ? 0x1101 : 0x1201));
    AxSelfStockStore::setMyStock(list);
    installSelfStockServices();
    launch();
    root().menuBarClickedWithMenuID(nullptr, 18);
    auto* page = presented<AxNewSelfStockPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->selfStockList().size() == 4; }));

    const struct {
        const char* what;
        std::function<axp::Button*(AxTableStockCell*)> control;
        int row;
    } cases[] = {
        {"a stock deleted", [](AxTableStockCell* c) { return c->deleteButton(); }, 1},
        {"a stock pinned to the top", [](AxTableStockCell* c) { return c->pinButton(); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(driver->tap(QStringLiteral("编辑")));
        AxSelfStockEditPage* edit = nullptr;
        ASSERT_TRUE(waitFor([&] {
            edit = presented<AxSelfStockEditPage>();
            return edit && edit->tableView()->rows().size() == AxSelfStockStore::myStocks().size();
        }));
        auto* cell = dynamic_cast<AxTableStockCell*>(edit->tableView()->tableView()->cellForRowAtIndexPath({0, c.row}));
        ASSERT_NE(cell, nullptr);
        const QStringList before = stored();
        ASSERT_TRUE(driver->tap(c.control(cell)));
        ASSERT_NE(stored(), before);
        const QStringList now = stored();
        EXPECT_EQ(edit->tableView()->rows().size(), now.size());
        ASSERT_TRUE(waitFor([&] { return !root().isNotificationAnimating(); }));

        const int refreshes = int(peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::CustomSort).size());
        peer.setFunctionFault(kAxQuoteSubSystemNo, AxQuoteReqType::CustomSort, held());
        ASSERT_TRUE(tapBack());
        ASSERT_TRUE(waitFor([&] {
            return presented<AxNewSelfStockPage>() == page &&
                   int(peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::CustomSort).size()) > refreshes;
        }));
        EXPECT_EQ(codesOf(*page), now) << "the rows are the list of before the edit";
        EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), now.size());
        driver->record(QStringLiteral("late_selfstock_back_%1").arg(c.row));

        // The answer makes the rows anew.
        const AxNewSelfStockPage::Row first = page->selfStockList().value(0);
        peer.clearFunctionFaults();
        ASSERT_GT(peer.releaseHeld(kAxQuoteSubSystemNo, AxQuoteReqType::CustomSort), 0);
        ASSERT_TRUE(waitFor([&] { return page->selfStockList().value(0) != first; }));
        EXPECT_EQ(codesOf(*page), now);
    }
}

// The list empty, a stock added from the search; back on 我的自选, whose refresh the
// peer holds back, no "添加自选股" picture says the list is empty while its quotes are out.
TEST_F(LateLists, BackWithAStockAddedElsewhereTheListShowsNoEmptyPictureWhileItsQuotesAreOut)
{
    installSelfStockServices();
    launch();
    root().menuBarClickedWithMenuID(nullptr, 18);
    auto* page = presented<AxNewSelfStockPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->zeroButton() != nullptr; }));

    ASSERT_TRUE(driver->tap(page->zeroButton())); // the picture opens the search
    auto* search = dynamic_cast<AxSearchView*>(root().searchView());
    ASSERT_TRUE(search && search->superview());
    ASSERT_TRUE(driver->typeText(search->textField(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return !search->results().isEmpty(); }));
    int row = -1;
    for (int i = 0; i < search->results().size(); ++i)
        if (const auto* r = std::get_if<AxSearchCodeInfo>(&search->results()[i]); r && r->code == QLatin1String("600000"))
            row = i;
    ASSERT_TRUE(search->addResultToMyStocks(row));
    peer.setFunctionFault(kAxQuoteSubSystemNo, AxQuoteReqType::CustomSort, held());
    const int refreshes = int(peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::CustomSort).size());
    ASSERT_TRUE(driver->tap(QStringLiteral("取消")));
    root().menuBarClickedWithMenuID(nullptr, 18); // 自选 of the bottom menu again
    ASSERT_EQ(presented<AxNewSelfStockPage>(), page);
    ASSERT_TRUE(waitFor([&] { return int(peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::CustomSort).size()) > refreshes; }));
    EXPECT_EQ(page->zeroButton(), nullptr) << "the list holds a stock, its quote is out";
    EXPECT_FALSE(driver->visibleTexts().contains(QStringLiteral("添加自选股")));

    peer.clearFunctionFaults();
    ASSERT_GT(peer.releaseHeld(kAxQuoteSubSystemNo, AxQuoteReqType::CustomSort), 0);
    ASSERT_TRUE(waitFor([&] { return page->selfStockList().size() == 1; }));
    EXPECT_EQ(page->zeroButton(), nullptr);
}

// Typed while the code queries are held back: the search shows no "无匹配结果" of the last
// text nor its rows; the answer to the text typed brings its own.
TEST_F(LateLists, TheSearchShowsNothingOfTheLastTextWhileTheAnswerToTheTypedOneIsOut)
{
    installSelfStockServices();
    launch();
    auto* search = dynamic_cast<AxSearchView*>(root().searchView());
    ASSERT_NE(search, nullptr);
    root().displaySearchView();
    driver->settle();
    auto securities = [&] {
        QStringList codes;
        for (const AxSearchResult& r : search->results())
            if (const auto* s = std::get_if<AxSearchCodeInfo>(&r))
                codes << s->code;
        return codes;
    };
    const struct {
        const char* first;  // answered at once
        bool firstFinds;
        const char* more;   // typed on, its answers held back
    } cases[] = {
        {"99999", false, "600"}, // after "无匹配结果"
        {"600", true, "03"},     // after the rows of "600"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        search->cleanSearchField();
        ASSERT_TRUE(driver->typeText(search->textField(), QString::fromLatin1(c.first)));
        ASSERT_TRUE(waitFor([&] { return c.firstFinds ? securities().size() > 1 : search->noResultShown(); }));

        peer.setFunctionFault(104, 200, held());
        if (!c.firstFinds)
            search->cleanSearchField();
        ASSERT_TRUE(driver->typeText(search->textField(), QString::fromLatin1(c.more)));
        const QString typed = search->textField()->text();
        ASSERT_TRUE(waitFor([&] { return !selfStocks->codeQueries().isEmpty() && selfStocks->codeQueries().back() == typed; }));
        EXPECT_FALSE(search->noResultShown()) << "\"无匹配结果\" while the answer to " << typed.toStdString() << " is out";
        EXPECT_TRUE(search->results().isEmpty()) << securities().join('|').toStdString();
        EXPECT_EQ(search->resultTable()->numberOfRowsInSection(0), 0);
        driver->record(QStringLiteral("late_search_%1").arg(typed));

        peer.clearFunctionFaults();
        peer.releaseHeld(104, 200);
        ASSERT_TRUE(waitFor([&] { return !securities().isEmpty(); })) << typed.toStdString();
        EXPECT_FALSE(search->noResultShown());
        for (const QString& code : securities())
            EXPECT_TRUE(code.startsWith(typed)) << code.toStdString() << " is not a result of " << typed.toStdString();
    }
}
