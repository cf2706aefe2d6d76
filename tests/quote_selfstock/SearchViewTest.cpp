// The search view through the shell against the peer: typing gives the results with
// hot keys in front; choosing a security puts it first in the recently browsed list and
// opens the stock page; the history shows the browsed stocks by name.
#include "peer/selfstock/SelfStockServer.h"
#include "quote/selfstock/AxSearchView.h"
#include "quote/selfstock/AxSelfStockServices.h"
#include "quote/selfstock/AxSelfStockStore.h"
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
    driver->screenshot(QStringLiteral("search_view_results"));

    // The add button turns into "自选" and empties the field; the rows stay.
    int row = -1;
    for (int i = 0; i < search->results().size(); ++i)
        if (const auto* s = std::get_if<AxSearchCodeInfo>(&search->results()[i]); s && s->code == "600036")
            row = i;
    ASSERT_GE(row, 0);
    EXPECT_TRUE(search->addResultToMyStocks(row));
    EXPECT_TRUE(AxSelfStockStore::isMyStockContainCode(QStringLiteral("600036"), 0x1101));
    EXPECT_TRUE(search->textField()->text().isEmpty());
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
    EXPECT_EQ(search->historyView()->rows()[0].value(QStringLiteral("codeName")).toString(), QStringLiteral("浦发银行"));

    // Nothing found: the no-result marks.
    ASSERT_TRUE(driver->typeText(search->textField(), QStringLiteral("ZZZZ")));
    ASSERT_TRUE(pump([&] { return search->noResultShown(); }));
}
