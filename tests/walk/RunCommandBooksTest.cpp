// The run command's peer as a counter: a marketable limit order fills at the prices of
// the levels resting in the book, and pays what it paid; the books (orders, deals,
// positions, cash) kept in their file outlive a restart, while a peer without the file
// serves its fixture; the lists of past days hold no deal of a day without a session.
#include "peer/AxPeer.h"
#include "peer/assembly/PeerAssembly.h"
#include "peer/quote/QuoteFixture.h"
#include "peer/quote/QuoteServer.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/TradeCounter.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "quote/protocol/frame/AxCodeInfo.h"
#include "support/TestSandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <memory>

namespace {

using axpeer::OrderBook;

QDateTime beijing(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone(8 * 3600)).toUTC();
}

// The run command's peer on the virtual clock at `wall` (Beijing), its books in `books`
// when given.
struct RunPeer {
    explicit RunPeer(const QDateTime& wall, const QString& books = QString())
    {
        vclock.clock.setWallTime(wall);
        EXPECT_TRUE(peer.start(axpeer::Peer::Config{}));
        axpeer::PeerAssembly::Options options;
        options.today = wall.toOffsetFromUtc(8 * 3600).date();
        options.booksFile = books;
        servers = std::make_unique<axpeer::PeerAssembly>(peer, options);
        EXPECT_TRUE(servers->ok());
    }
    ~RunPeer()
    {
        servers.reset();
        peer.stop();
    }
    OrderBook& book() { return servers->trade().orderBook(); }
    double enable() const
    {
        return axp::leadingDouble(servers->trade().capitalOf(QStringLiteral("1001"), QStringLiteral("0"))->enable);
    }
    // A limit order of 1001 resting as 302 leaves it: a buy freezes its price times amount.
    int rest(const char* bs, double price, long long amount)
    {
        OrderBook::Order o;
        o.fundAccount = QStringLiteral("1001");
        o.exchangeType = QStringLiteral("1");
        o.stockAccount = QStringLiteral("A0002");
        o.seat = QStringLiteral("S02");
        o.code = QStringLiteral("600000");
        o.bs = QString::fromLatin1(bs);
        o.prop = QStringLiteral("0");
        o.price = price;
        o.amount = amount;
        if (o.bs == QLatin1String("1")) {
            o.frozenFunds = price * double(amount);
            servers->trade().moveCash(o.fundAccount, -o.frozenFunds);
        }
        return book().addRestingOrder(o);
    }
    const axpeer::QuoteFixture::Security& quote()
    {
        return *servers->quotes().fixture().find(ax::AxCodeInfo(QStringLiteral("600000"), 0x1101));
    }
    double level(bool asks, int n) { return double(axpeer::QuoteFixture::book(quote(), asks)[n].price) / quote().unit; }

    axtest::TestSandbox sandbox;
    axp::ScopedVirtualClock vclock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::PeerAssembly> servers;
};

const QDateTime kWednesday = beijing(2026, 12, 30, 10, 0);

TEST(RunCommandBooks, AMarketableLimitOrderFillsAtTheRestingLevelsAndPaysWhatItPaid)
{
    struct Case {
        const char* what;
        const char* bs;
        long long amount;
        // (level, shares) the order takes, best first
        std::vector<std::pair<int, long long>> takes;
    };
    const Case cases[] = {
        {"a buy within the best ask", "1", 200, {{0, 200}}},
        {"a buy through three asks", "1", 700, {{0, 200}, {1, 300}, {2, 200}}},
        {"a sell within the best bid", "2", 100, {{0, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunPeer run(kWednesday);
        const bool buy = QLatin1String(c.bs) == QLatin1String("1");
        // Limited ten levels' worth past the market: marketable, far from its own limit.
        const double limit = buy ? run.level(true, 0) + 10 * 0.01 : run.level(false, 0) - 10 * 0.01;
        const double before = run.enable();
        const int no = run.rest(c.bs, limit, c.amount);
        const double held = [&] {
            for (const auto& p : run.book().positionsOf(QStringLiteral("1001")))
                if (p.stockAccount == QLatin1String("A0002") && p.code == QLatin1String("600000"))
                    return double(p.current);
            return 0.0;
        }();
        const double costBefore = [&] {
            for (const auto& p : run.book().positionsOf(QStringLiteral("1001")))
                if (p.stockAccount == QLatin1String("A0002") && p.code == QLatin1String("600000"))
                    return p.costPrice;
            return 0.0;
        }();
        run.book().fillAll();
        double paid = 0;
        long long dealt = 0;
        std::vector<std::pair<double, long long>> deals;
        for (const auto& d : run.book().deals())
            if (d.entrustNo == no) {
                deals.emplace_back(d.price, d.amount);
                paid += d.price * double(d.amount);
                dealt += d.amount;
            }
        ASSERT_EQ(deals.size(), c.takes.size());
        for (size_t i = 0; i < deals.size(); ++i) {
            EXPECT_NEAR(deals[i].first, run.level(buy, c.takes[i].first), 1e-9) << "part " << i << " not at its level";
            EXPECT_EQ(deals[i].second, c.takes[i].second);
        }
        EXPECT_EQ(dealt, c.amount);
        if (buy) {
            // What was frozen at the limit and not paid is free again; the cost is what it paid.
            EXPECT_NEAR(run.enable(), before - paid, 0.006);
            for (const auto& p : run.book().positionsOf(QStringLiteral("1001")))
                if (p.stockAccount == QLatin1String("A0002") && p.code == QLatin1String("600000"))
                    EXPECT_NEAR(p.costPrice, (costBefore * held + paid) / (held + double(dealt)), 1e-9);
        } else {
            EXPECT_NEAR(run.enable(), before + paid, 0.006);
        }
    }
}

TEST(RunCommandBooks, TheBooksOutliveARestartAndANewDayOpensAsTheNextOne)
{
    const QString books = QDir::tempPath() + QStringLiteral("/ax-books-") + QString::number(QCoreApplication::applicationPid()) +
                          QStringLiteral(".sqlite");
    QFile::remove(books);
    int filled = 0, resting = 0;
    double enable = 0;
    std::vector<OrderBook::Position> positions;
    {
        RunPeer morning(kWednesday, books);
        filled = morning.rest("1", morning.level(true, 0), 200);
        morning.book().fillAll();
        resting = morning.rest("1", morning.level(false, 4) - 0.5, 100); // below every ask: it rests
        enable = morning.enable();
        positions = morning.book().positionsOf(QStringLiteral("1001"));
        ASSERT_EQ(morning.book().orders().size(), 2u);
    }
    {
        // Started again the same day: the morning's orders, deals, positions and cash.
        RunPeer again(kWednesday.addSecs(3600), books);
        ASSERT_EQ(again.book().orders().size(), 2u);
        EXPECT_EQ(again.book().orders()[0].entrustNo, filled);
        EXPECT_EQ(again.book().orders()[0].status, QStringLiteral("8"));
        EXPECT_EQ(again.book().orders()[1].entrustNo, resting);
        EXPECT_EQ(again.book().orders()[1].status, QStringLiteral("2"));
        EXPECT_EQ(again.book().deals().size(), 1u);
        EXPECT_NEAR(again.enable(), enable, 0.001);
        const auto now = again.book().positionsOf(QStringLiteral("1001"));
        ASSERT_EQ(now.size(), positions.size());
        for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i].code, positions[i].code);
            EXPECT_EQ(now[i].current, positions[i].current);
            EXPECT_NEAR(now[i].costPrice, positions[i].costPrice, 1e-9);
        }
        // The next order takes the next number.
        EXPECT_GT(again.rest("2", 10.0, 100), resting);
    }
    {
        // The next session day: yesterday's orders and deals are gone, the shares bought
        // are sellable, and what the resting buy froze is free again.
        RunPeer thursday(beijing(2026, 12, 31, 10, 0), books);
        EXPECT_TRUE(thursday.book().orders().empty());
        EXPECT_TRUE(thursday.book().deals().empty());
        for (const auto& p : thursday.book().positionsOf(QStringLiteral("1001")))
            EXPECT_EQ(p.enable, p.current) << p.code.toStdString();
        EXPECT_GT(thursday.enable(), enable);
    }
    {
        // A peer without the file serves its fixture.
        RunPeer fresh(kWednesday);
        EXPECT_TRUE(fresh.book().orders().empty());
        EXPECT_NEAR(fresh.enable(), 80000.0, 0.001);
    }
    QFile::remove(books);
}

TEST(RunCommandBooks, ThePastDaysListsHoldNoDealOfADayWithoutASession)
{
    // Every weekday of a fortnight, the lists of past deals, orders, deliveries and flows.
    for (int offset = 0; offset < 14; ++offset) {
        const QDateTime wall = beijing(2026, 12, 21, 10, 0).addDays(offset);
        SCOPED_TRACE(wall.toOffsetFromUtc(8 * 3600).date().toString(Qt::ISODate).toStdString());
        RunPeer run(wall);
        for (const auto& [function, column] : {std::pair{411, "date"}, {421, "entrust_date"}, {308, "date"}, {412, "business_date"}}) {
            axpeer::Request r;
            r.system = 103;
            r.function = function;
            const std::optional<axpeer::Answer> a = run.peer.handlerFor(103, function)(r);
            ASSERT_TRUE(a.has_value());
            const int at = int(a->columns.indexOf(QString::fromLatin1(column)));
            ASSERT_GE(at, 0) << function;
            for (const QStringList& row : a->rows) {
                const QDate day = QDate::fromString(row.value(at), QStringLiteral("yyyyMMdd"));
                if (!day.isValid())
                    continue; // the title rows
                EXPECT_LE(day.dayOfWeek(), 5) << function << " lists " << row.value(at).toStdString();
                EXPECT_LT(day, wall.toOffsetFromUtc(8 * 3600).date());
            }
        }
    }
}

} // namespace
