// The self-stock quote table against the peer: pages of 10, a push refreshes one cell
// without a reload, a push of the same code in another market changes nothing, and a
// delete saves the list at once while every other table reloads through 4002; an older
// refresh (of the table, of the index marquee) never overwrites a newer one.
#include "PeerFixture.h"
#include "quote/market/AxIndexMarqueeView.h"
#include "platform/ui/Window.h"
#include "quote/selfstock/AxSelfStockTableView.h"
#include "network/AxNetEvent.h"
#include "uidriver/UiDriver.h"

using namespace ax;
using selfstocktest::PeerTest;

namespace {

class Table : public PeerTest {
protected:
    void seed(int n)
    {
        QList<AxCodeInfo> list;
        for (int i = 0; i < n; ++i)
            list.append(AxCodeInfo(QString::number(600100 + i), 0x1101));
        AxSelfStockStore::setMyStock(list);
    }
    int quoteRequests() const
    {
        int n = 0;
        for (const axpeer::Request& r : peer.requests())
            n += r.system == 109 && r.body && r.body->size() > 0 && r.function != 2561 ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(Table, PagesOfTenAndAPushRefreshesOneCell)
{
    seed(25);
    axp::Window window(axp::Rect(0, 0, 320, 568));
    window.makeKeyAndVisible();
    auto* table = new AxSelfStockTableView(axp::Rect(0, 0, 320, 568), false, &window);
    table->viewDidDisplay();
    ASSERT_TRUE(pump([&] { return table->rows().size() == 10; }));
    EXPECT_EQ(table->rows()[0]->codeInfo.getCode(), QStringLiteral("600100"));
    EXPECT_FALSE(table->willScrollToPrePage());
    ASSERT_TRUE(table->willScrollToNextPage());
    table->scrollToNextPage();
    ASSERT_TRUE(pump([&] { return !table->gettingData() && table->rows()[0]->codeInfo.getCode() == "600110"; }));
    EXPECT_TRUE(table->willScrollToNextPage()); // 25 holds at least 21
    table->scrollToNextPage();
    ASSERT_TRUE(pump([&] { return !table->gettingData() && table->rows().size() == 5; }));
    EXPECT_EQ(table->rows()[4]->codeInfo.getCode(), QStringLiteral("600124"));
    EXPECT_FALSE(table->willScrollToNextPage());
    table->scrollToPrePage();
    table->scrollToPrePage();
    ASSERT_TRUE(pump([&] { return !table->gettingData() && table->rows()[0]->codeInfo.getCode() == "600100"; }));

    // Subscribed at the peer; then one trade per security and its push.
    // The push manager subscribes at its next 3-second tick.
    vclock.clock.advance(3500);
    ASSERT_TRUE(pump([&] { return quotes->realtimeCodes().size() >= 10; }));
    std::vector<int> before;
    for (const auto& r : table->rows())
        before.push_back(r->cell ? r->cell->refreshCount() : -1);
    const QString oldPrice = table->rows()[3]->cell->priceText();
    const int requests = quoteRequests();
    const int cellsMade = table->tableView()->cellsCreated();
    quotes->step();
    ASSERT_TRUE(pump([&] { return table->rows()[3]->cell->priceText() != oldPrice; }));
    EXPECT_EQ(quoteRequests(), requests) << "a push is no reload";
    EXPECT_EQ(table->tableView()->cellsCreated(), cellsMade);
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] >= 0) {
            EXPECT_EQ(table->rows()[int(i)]->cell->refreshCount(), before[i] + 1) << "each row's own cell, once";
        }
    }
    axtest::UiDriver ui(&window);
    ui.record(QStringLiteral("selfstock_table"), &window);
}

TEST_F(Table, APushOfTheSameCodeInAnotherMarketLeavesTheRowAlone)
{
    // 600000 is also quoted (by the peer) in Shenzhen at another price.
    axpeer::QuoteFixture::Security twin = *quotes->fixture().find(AxCodeInfo(QStringLiteral("600000"), 0x1101));
    twin.code = AxCodeInfo(QStringLiteral("600000"), 0x1201);
    twin.price = twin.prevClose * 2;
    quotes->fixture().addSecurity(twin);
    AxSelfStockStore::setMyStock({AxCodeInfo(QStringLiteral("600000"), 0x1101)});
    AxSelfStockTableView table(axp::Rect(0, 0, 320, 400), true, false);
    table.viewDidDisplay();
    ASSERT_TRUE(pump([&] { return table.rows().size() == 1; }));
    const std::int32_t price = table.rows()[0]->newPrice;
    auto pushOf = [&](const AxCodeInfo& code) {
        const QByteArray raw = quotes->fixture().realtimePush({code});
        AxByteData body = AxByteData::initWith(raw.constData(), int(raw.size()));
        AxNetEvent event(109, 101, &body);
        auto decoded = AxQuotePushDecoders::decode(101, event);
        return decoded ? decoded->records : AxPushRecords();
    };
    const AxPushRecords other = pushOf(twin.code);
    ASSERT_EQ(other.size(), 1u);
    table.onAutoPushDataArrived(other);
    EXPECT_EQ(table.rows()[0]->newPrice, price);
    table.onAutoPushDataArrived(pushOf(AxCodeInfo(QStringLiteral("600000"), 0x1101)));
    EXPECT_EQ(table.rows()[0]->newPrice, price); // the same price pushed again
}

TEST_F(Table, DeleteSavesAtOnceAndOtherTablesReload)
{
    seed(3);
    AxSelfStockTableView home(axp::Rect(0, 0, 320, 400), true, false);
    AxSelfStockTableView edit(axp::Rect(0, 0, 320, 400), false, true);
    home.viewDidDisplay();
    edit.viewDidDisplay();
    ASSERT_TRUE(pump([&] { return home.rows().size() == 3 && edit.rows().size() == 3; }));
    const int requests = quoteRequests();
    edit.commitDeleteAtRow(1);
    EXPECT_EQ(AxConfigration::readConfigWithKey(QStringLiteral("my_stocks")).toString(),
              QStringLiteral("4353-600100,4353-600102,"));
    EXPECT_EQ(edit.rows().size(), 2);
    // Both tables asked again through the store's 4002.
    ASSERT_TRUE(pump([&] { return quoteRequests() >= requests + 2 && home.rows().size() == 2; }));

    // Moving the first row below the last in the edit table changes the stored order.
    edit.moveRow(0, 1);
    EXPECT_EQ(AxSelfStockStore::myStocks().front().getCode(), QStringLiteral("600102"));
    ASSERT_TRUE(pump([&] { return home.rows().size() == 2 && home.rows()[0]->codeInfo.getCode() == "600102"; }));

    // Deleting the only rows empties the store; no further request goes out.
    edit.commitDeleteAtRow(0);
    edit.commitDeleteAtRow(0);
    pump(nullptr, 100);
    const int after = quoteRequests();
    EXPECT_TRUE(AxSelfStockStore::myStocks().isEmpty());
    EXPECT_FALSE(home.getTableData());
    pump(nullptr, 50);
    EXPECT_EQ(quoteRequests(), after);
    EXPECT_TRUE(home.rows().isEmpty());
}

// An older refresh answered after a newer one changes nothing: the index marquee and the
// home's self-stock table keep the newer figures.
TEST_F(Table, AnOlderRefreshAnsweredAfterANewerOneChangesNothing)
{
    seed(3);
    axp::Window window(axp::Rect(0, 0, 320, 568));
    window.makeKeyAndVisible();
    auto* marquee = new AxIndexMarqueeView(axp::Rect(0, 0, 320, 27), &window);
    auto* table = new AxSelfStockTableView(axp::Rect(0, 27, 320, 541), false, &window);
    const auto prices = [&] {
        QStringList t;
        for (const auto& r : table->rows())
            t << QString::number(r->newPrice);
        return t.join(QLatin1Char(' '));
    };
    const struct {
        const char* what;
        std::function<void()> refresh;
        std::function<QString()> shown;
        QList<AxCodeInfo> codes;
    } cases[] = {
        {"index marquee", [&] { marquee->refresh(); }, [&] { return marquee->text(); },
         {AxCodeInfo(QStringLiteral("1A0001"), 0x1100), AxCodeInfo(QStringLiteral("2A01"), 0x1200)}},
        {"self-stock table", [&] { table->getTableData(); }, prices, AxSelfStockStore::myStocks()},
    };
    const auto pricesOf = [&](const QList<AxCodeInfo>& codes) {
        std::vector<std::int64_t> p;
        for (const AxCodeInfo& c : codes)
            p.push_back(quotes->fixture().find(c)->price);
        return p;
    };
    for (const auto& c : cases) {
        const QString empty = c.shown();
        c.refresh();
        ASSERT_TRUE(pump([&] { return c.shown() != empty; })) << c.what;
        const QString first = c.shown();
        peer.setFunctionFault(kAxQuoteSubSystemNo, AxQuoteReqType::Field,
                              axpeer::FunctionFaultSpec{.mode = axpeer::FunctionFault::Late, .count = 1, .lateMs = 5000});
        const int fields = peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::Field).size();
        c.refresh(); // answered late, with the figures of now
        ASSERT_TRUE(pump([&] { return peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::Field).size() == fields + 1; }));
        const auto before = pricesOf(c.codes);
        for (int i = 0; i < 8 && pricesOf(c.codes) == before; ++i)
            quotes->fixture().step();
        c.refresh(); // answered at once, with the newer figures
        ASSERT_TRUE(pump([&] { return c.shown() != first; })) << c.what;
        const QString newer = c.shown();
        vclock.clock.advance(5000); // the older refresh
        pump(nullptr, 300);
        EXPECT_EQ(c.shown().toStdString(), newer.toStdString()) << c.what << ": the older refresh overwrote the newer one";
    }
}
