#pragma once
// The whole test peer: every server the run command's peer serves, on one peer, in one
// order (where two answer the same function the later one wins: registration answers
// 104/210 and 101/51207, the quote part 109/2561, the OTC counter and OPWA back office
// the OTC cancels, the product server 115/720001), with the fixtures the program loads
// (accounts, positions and debts, option contracts, new stocks, funds, the information
// centre, the hybrid home's marquee column, the home announcement), its HTTP side, the
// new-stock HTTPS side when certificates are given, orders filling at the quote side's
// prices every few seconds and the live market. The program and the walk of the main
// road build this same assembly.
//
// Timers are the platform clock's, so a test drives the market and the fills with a
// virtual clock. The servers go in the reverse order of their making; the peer must
// outlive the assembly.
#include "peer/AxPeer.h"
#include "peer/TestCerts.h"
#include "peer/assembly/PeerDesks.h"
#include "platform/Timer.h"

#include <QDate>
#include <memory>

namespace axpeer {

class TransportServer;
class StartupServer;
class RegistrationServer;
class QuoteServer;
class QuoteListServer;
class TradeCounter;
class FamilyCounter;
class InfoServer;
class ProductListServer;
class SelfStockServer;
class HomeServer;
class LiveMarket;
class ProductServer;
class OpenAccountServer;
class ClubDesk;

class PeerAssembly {
public:
    struct Options {
        // The new-stock calendar's HTTPS side needs a server identity.
        const TestCerts* certs = nullptr;
        // The day of the home announcement (the machine's today by default).
        QDate today = QDate::currentDate();
        axp::Millis fillEveryMs = 5000;
        // Orders fill only within the exchanges' session on the wall clock (the program's
        // live market): at night and on weekends they rest, as at an exchange. Tests that
        // step a replayed session leave it off.
        bool fillInSessionOnly = false;
        // The account-opening side's ports (0: ephemeral); it needs the certificates too.
        quint16 openAccountPort = 0;
        quint16 openAccountVideoPort = 0;
        // The HTTP side's and the new-stock HTTPS side's ports (0: ephemeral), so that a
        // peer started again can take the ports the client already knows.
        quint16 httpPort = 0;
        quint16 httpsPort = 0;
        // The SQLite file the stock counter's books are kept in, so that they outlive a
        // restart (empty: they live in memory and every start serves the fixture).
        QString booksFile;
    };

    explicit PeerAssembly(Peer& peer);
    PeerAssembly(Peer& peer, const Options& options);
    ~PeerAssembly();
    PeerAssembly(const PeerAssembly&) = delete;
    PeerAssembly& operator=(const PeerAssembly&) = delete;

    // The HTTP side listens (and the HTTPS side, when asked for, too).
    bool ok() const { return httpOk_ && httpsOk_ && booksOk_; }
    // Starts the market and the fills.
    void start();

    TransportServer& transport() { return *transport_; }
    StartupServer& startup() { return *startup_; }
    RegistrationServer& registration() { return *registration_; }
    QuoteServer& quotes() { return *quotes_; }
    QuoteListServer& lists() { return *lists_; }
    TradeCounter& trade() { return *trade_; }
    FamilyCounter& families() { return *families_; }
    // The business desks (the money roads stand up the same).
    PeerDesks& desks() { return desks_; }
    InfoServer& info() { return *info_; }
    ProductListServer& products() { return *products_; }
    SelfStockServer& selfStocks() { return *selfStocks_; }
    HomeServer& home() { return *home_; }
    LiveMarket& market() { return *market_; }
    ProductServer& productServer() { return *productServer_; }
    ClubDesk& club() { return *club_; }
    // Null without certificates.
    OpenAccountServer* openAccount() { return openAccount_.get(); }

private:
    std::unique_ptr<TransportServer> transport_;
    std::unique_ptr<StartupServer> startup_;
    std::unique_ptr<RegistrationServer> registration_;
    std::unique_ptr<QuoteServer> quotes_;
    std::unique_ptr<QuoteListServer> lists_;
    std::unique_ptr<TradeCounter> trade_;
    std::unique_ptr<FamilyCounter> families_;
    PeerDesks desks_;
    std::unique_ptr<InfoServer> info_;
    std::unique_ptr<ProductListServer> products_;
    std::unique_ptr<SelfStockServer> selfStocks_;
    std::unique_ptr<HomeServer> home_;
    std::unique_ptr<LiveMarket> market_;
    std::unique_ptr<ProductServer> productServer_;
    std::unique_ptr<OpenAccountServer> openAccount_;
    std::unique_ptr<ClubDesk> club_;
    axp::Timer fills_;
    axp::Millis fillEveryMs_;
    bool fillInSessionOnly_ = false;
    bool httpOk_ = false;
    bool httpsOk_ = true;
    bool booksOk_ = true;
};

} // namespace axpeer
