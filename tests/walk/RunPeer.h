#pragma once
// The run command's peer on the virtual clock, for the tests of its books: started at a
// Beijing wall time, its books in a file when given, with customers logged in on a
// counter as the client logs in and their requests stamped as the client stamps them.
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

#include <QTimeZone>
#include <gtest/gtest.h>
#include <memory>

namespace axtest::runpeer {

using axpeer::OrderBook;

inline QDateTime beijing(int y, int mo, int d, int h, int mi)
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

    // A customer logged in on a counter as the client logs in, and its requests stamped as
    // the client stamps them.
    struct Customer {
        RunPeer* run = nullptr;
        int system = 103;
        QString fundAccount, branchNo, sessionNo, userCode, token;
        // The handler's answer to `function` with the stamp and `columns`.
        std::optional<axpeer::Answer> ask(int function, std::initializer_list<std::pair<const char*, QString>> columns,
                                          int onSystem = 0) const
        {
            axpeer::Request r;
            r.system = onSystem ? onSystem : system;
            r.function = function;
            r.reserved[QStringLiteral("vtk")] = token;
            QStringList values;
            for (const auto& [c, v] : std::initializer_list<std::pair<const char*, QString>>{
                     {"fund_account", fundAccount}, {"password", QStringLiteral("111111")}, {"branch_no", branchNo},
                     {"SessionNo", sessionNo}, {"UserCode", userCode}}) {
                r.columns << QString::fromLatin1(c);
                values << v;
            }
            for (const auto& [c, v] : columns) {
                r.columns << QString::fromLatin1(c);
                values << v;
            }
            r.rows << values;
            const axpeer::Peer::Handler h = run->peer.handlerFor(r.system, function);
            return h ? h(r) : std::nullopt;
        }
        // The text of `column` in the first row of an answer (or a titled answer's first data row).
        static QString cell(const std::optional<axpeer::Answer>& a, const char* column)
        {
            if (!a)
                return QStringLiteral("<none>");
            const int at = int(a->columns.indexOf(QString::fromLatin1(column)));
            for (const QStringList& row : a->rows)
                if (at >= 0 && at < row.size() && row.value(0) != a->columns.value(0) && !row.value(at).isEmpty())
                    return row.value(at);
            return QString();
        }
        static bool refused(const std::optional<axpeer::Answer>& a) { return !a || a->returnCode != 0 || a->errorNo != 0; }
    };
    Customer login(int system, const char* fundAccount)
    {
        Customer c;
        c.run = this;
        c.system = system;
        c.fundAccount = QString::fromLatin1(fundAccount);
        axpeer::Request r;
        r.system = system;
        r.function = 200;
        r.columns = {QStringLiteral("input_content"), QStringLiteral("content_type"), QStringLiteral("account_content"),
                     QStringLiteral("password")};
        r.rows = {{QStringLiteral("1"), QStringLiteral("0"), c.fundAccount, QStringLiteral("111111")}};
        const std::optional<axpeer::Answer> a = peer.handlerFor(system, 200)(r);
        EXPECT_TRUE(a && a->returnCode == 0) << fundAccount;
        if (!a)
            return c;
        c.branchNo = Customer::cell(a, "branch_no");
        c.sessionNo = Customer::cell(a, "SessionNo");
        c.userCode = Customer::cell(a, "UserCode");
        c.token = a->reserved.count(QStringLiteral("vtk")) ? a->reserved.at(QStringLiteral("vtk")) : QString();
        return c;
    }
    double fetch() const
    {
        return axp::leadingDouble(servers->trade().capitalOf(QStringLiteral("1001"), QStringLiteral("0"))->fetch);
    }

    axtest::TestSandbox sandbox;
    axp::ScopedVirtualClock vclock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::PeerAssembly> servers;
};


} // namespace axtest::runpeer
