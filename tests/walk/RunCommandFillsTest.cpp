// The run command's peer fills orders only within the exchanges' session on the wall
// clock: an order that rests on a Saturday or at night is not dealt until the market
// opens, while the replayed session that the tests step keeps filling.
#include "peer/AxPeer.h"
#include "peer/assembly/PeerAssembly.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/TradeCounter.h"
#include "platform/Clock.h"
#include "support/TestSandbox.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <memory>

namespace {

QDateTime beijing(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone(8 * 3600)).toUTC();
}

struct Moment {
    const char* what;
    QDateTime wall;
    bool sessionOnly;
    bool fills;
};

TEST(RunCommandFills, OrdersFillOnlyWithinTheSessionWhenTheMarketIsLive)
{
    const Moment moments[] = {
        {"a Saturday morning", beijing(2026, 12, 26, 10, 0), true, false},
        {"a Sunday afternoon", beijing(2026, 12, 27, 14, 0), true, false},
        {"a weekday night", beijing(2026, 12, 29, 20, 0), true, false},
        {"a weekday lunch break", beijing(2026, 12, 29, 12, 0), true, false},
        {"a weekday morning", beijing(2026, 12, 29, 10, 0), true, true},
        {"a weekday afternoon", beijing(2026, 12, 29, 14, 30), true, true},
        // The tests' peer fills on its replayed session whatever the day.
        {"a Saturday, tests' peer", beijing(2026, 12, 26, 10, 0), false, true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        axtest::TestSandbox sandbox;
        axp::ScopedVirtualClock vclock;
        vclock.clock.setWallTime(m.wall);
        axpeer::Peer peer;
        ASSERT_TRUE(peer.start(axpeer::Peer::Config{}));
        axpeer::PeerAssembly::Options options;
        options.today = m.wall.toOffsetFromUtc(8 * 3600).date();
        options.fillInSessionOnly = m.sessionOnly;
        axpeer::PeerAssembly servers(peer, options);
        ASSERT_TRUE(servers.ok());
        servers.start();
        axpeer::OrderBook& book = servers.trade().orderBook();
        axpeer::OrderBook::Order o;
        o.fundAccount = QStringLiteral("1001");
        o.exchangeType = QStringLiteral("1");
        o.stockAccount = QStringLiteral("A100000001");
        o.code = QStringLiteral("600000");
        o.bs = QStringLiteral("1");
        o.prop = QStringLiteral("0");
        o.price = 99.0; // above any price of the day: it fills whenever fills run
        o.amount = 100;
        const int no = book.addRestingOrder(o);
        vclock.clock.advance(3 * options.fillEveryMs);
        const auto it = std::find_if(book.orders().begin(), book.orders().end(),
                                     [no](const axpeer::OrderBook::Order& x) { return x.entrustNo == no; });
        ASSERT_NE(it, book.orders().end());
        EXPECT_EQ(it->status == QLatin1String("8"), m.fills) << "status " << it->status.toStdString();
        EXPECT_EQ(book.deals().empty(), !m.fills);
        peer.stop();
    }
}

} // namespace
