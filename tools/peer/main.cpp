// axpeer: the test peer as a program. Listens on 127.0.0.1, prints its ports and the
// certificate files it made, and serves a live market until it is ended.
#include "AxPeer.h"
#include "TestCerts.h"
#include "quote/LiveMarket.h"
#include "quote/QuoteLists.h"
#include "info/InfoServer.h"
#include "hybrid/ProductListServer.h"
#include "home/HomeServer.h"
#include "quote/QuoteServer.h"
#include "registration/RegistrationServer.h"
#include "selfstock/SelfStockServer.h"
#include "startup/StartupServer.h"
#include "trade/QueryCounter.h"
#include "trade/OrderBook.h"
#include "trade/Counters.h"
#include "trade/RowActions.h"
#include "trade/NewStockDesk.h"
#include "trade/OptionDesk.h"
#include "trade/FundDesk.h"
#include "trade/TradeCounter.h"
#include "transport/PeerTransport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTimer>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    // A client that vanishes must not end the peer.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Test peer of the client's wire protocol on 127.0.0.1"));
    p.addHelpOption();
    const QCommandLineOption tcpPort(QStringLiteral("tcp-port"), QStringLiteral("TCP port (0: ephemeral)"),
                                     QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption tlsPort(QStringLiteral("tls-port"), QStringLiteral("TLS port (0: ephemeral)"),
                                     QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption certDir(QStringLiteral("cert-dir"),
                                     QStringLiteral("folder for the generated CA, server and client certificates"),
                                     QStringLiteral("dir"), QDir::tempPath() + QStringLiteral("/axpeer-certs"));
    const QCommandLineOption auth(QStringLiteral("auth"), QStringLiteral("connect authentication: accept, reject, silent"),
                                  QStringLiteral("mode"), QStringLiteral("accept"));
    const QCommandLineOption tlsStall(QStringLiteral("tls-never-handshakes"),
                                      QStringLiteral("accept on the TLS port and never complete the handshake"));
    const QCommandLineOption noClientCert(QStringLiteral("no-client-cert"),
                                          QStringLiteral("do not require a client certificate"));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("accept and never write"));
    const QCommandLineOption noHeartbeat(QStringLiteral("no-heartbeat-answer"),
                                         QStringLiteral("leave heartbeats unanswered"));
    const QCommandLineOption fault(QStringLiteral("fault"),
                                   QStringLiteral("a function's fault, system:function:mode[:count[:ms]] with mode silent, late, "
                                                  "nobody, refuse, refuse-event or lose (count 0: every request); repeatable"),
                                   QStringLiteral("spec"));
    p.addOptions({tcpPort, tlsPort, certDir, auth, tlsStall, noClientCert, silent, noHeartbeat, fault});
    p.process(app);

    const auto certs = axpeer::TestCerts::make(p.value(certDir));
    if (!certs) {
        std::fprintf(stderr, "axpeer: cannot make the test certificates\n");
        return 1;
    }
    axpeer::Peer peer;
    axpeer::Peer::Config c;
    c.tls = true;
    c.tcpPort = static_cast<quint16>(p.value(tcpPort).toUInt());
    c.tlsPort = static_cast<quint16>(p.value(tlsPort).toUInt());
    c.certFile = certs->serverCertFile;
    c.keyFile = certs->serverKeyFile;
    c.caFile = certs->caFile;
    c.requireClientCert = !p.isSet(noClientCert);
    c.tlsNeverHandshakes = p.isSet(tlsStall);
    if (!peer.start(c)) {
        std::fprintf(stderr, "axpeer: cannot listen\n");
        return 1;
    }
    const QString mode = p.value(auth);
    peer.setAuthMode(mode == QLatin1String("reject")   ? axpeer::Peer::AuthMode::Reject
                     : mode == QLatin1String("silent") ? axpeer::Peer::AuthMode::Silent
                                                       : axpeer::Peer::AuthMode::Accept);
    peer.setSilent(p.isSet(silent));
    peer.setAnswerHeartbeats(!p.isSet(noHeartbeat));
    for (const QString& spec : p.values(fault))
        if (!peer.setFunctionFault(spec)) {
            std::fprintf(stderr, "axpeer: cannot read the fault %s\n", qPrintable(spec));
            return 1;
        }

    // The servers behind the ports. Where two answer the same function the later one
    // wins: registration answers 104/210 and 101/51207, the quote part 109/2561.
    axpeer::TransportServer transport(peer);
    axpeer::StartupServer startup(peer);
    axpeer::RegistrationServer registration(peer);
    axpeer::QuoteServer quotes(peer);
    axpeer::QuoteListServer lists(peer, quotes.fixture());
    // After the transport's stand-in login, so that the counter's login answers 200.
    axpeer::TradeCounter trade(peer);
    trade.loadDefaultFixture();
    // Debts for the margin repayment pages.
    trade.margin().loadDebtFixture();
    // The first financing contract has run up interest and fees.
    trade.margin().addCharges(QStringLiteral("2001"), QStringLiteral("F1001"), 12050, 1500);
    trade.loadNormalAccountOfMargin();
    // A convertible bond on the stock account, for the conversion and put-back pages.
    trade.orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"),
                                   QStringLiteral("110030"), 100, 100, 100.00});
    axpeer::QueryCounter queries(peer);
    // Orders fill at the quote side's last price, a few seconds after they were placed.
    const auto lastPrice = [&quotes](const QString& code) -> std::optional<double> {
        for (const auto& s : quotes.fixture().securities())
            if (s.code.getCode() == code && s.unit > 0)
                return double(s.price) / double(s.unit);
        return std::nullopt;
    };
    trade.orderBook().setPriceSource(lastPrice);
    // The credit account's collateral is valued at the same moving prices.
    trade.margin().setPriceSource(lastPrice);
    QTimer fills;
    QObject::connect(&fills, &QTimer::timeout, [&trade] {
        trade.orderBook().fillAll();
        trade.margin().fillAll();
    });
    fills.start(5000);
    axpeer::Counters counters(peer, trade);
    counters.loadDefaultFixture();
    // The option contracts of both exchanges, on the counter and on the quote side.
    axpeer::OptionDesk options(peer, counters, trade);
    axpeer::OptionDesk::addToQuotes(quotes.fixture());
    axpeer::RowActions rowActions(peer, trade);
    // The new-stock calendars and snapshots over HTTPS, and the issues the counter takes.
    axpeer::NewStockDesk newStocks(peer, counters, trade);
    newStocks.loadDefaultFixture();
    if (!newStocks.startHttps(certs->serverCertFile, certs->serverKeyFile))
        std::fprintf(stderr, "axpeer: the new-stock HTTPS side did not start\n");
    // The fund pages' contract documents, authority, redemption and company lists.
    axpeer::FundDesk funds(peer, counters, trade);
    funds.loadDefaultFixture();
    axpeer::InfoServer info(peer);
    info.loadDefaultFixture();
    axpeer::ProductListServer products(peer);
    // The column the hybrid home's marquee shows (service 4030).
    int marqueeSerial = 9101;
    for (const char* t : {"沪深两市午后震荡回升", "券商板块集体走强", "理财产品发行节奏加快"}) {
        axpeer::InfoServer::Title title;
        title.serialNo = QString::number(marqueeSerial++);
        title.title = QString::fromUtf8(t);
        title.date = QStringLiteral("20261217");
        title.time = QStringLiteral("100000");
        title.content = title.title;
        info.addTitle(QStringLiteral("4030"), title);
    }
    axpeer::SelfStockServer selfStocks(peer, &quotes.fixture());
    axpeer::OptionDesk::addToCodeSearch(selfStocks);
    startup.startHttp();
    axpeer::HomeServer home(peer, startup, info, quotes);
    home.serveAnnouncement(QDate::currentDate());
    // The market trades on the machine's clock (a replayed session outside trading hours).
    axpeer::LiveMarket market(quotes);
    market.start();

    std::printf("tcp_port=%u\ntls_port=%u\nhttp_port=%u\nhttps_port=%u\nca_file=%s\nclient_p12=%s\nclient_password=%s\n",
                peer.tcpPort(), peer.tlsPort(), startup.httpPort(), newStocks.httpsPort(), qPrintable(certs->caFile),
                qPrintable(certs->clientP12File), qPrintable(certs->clientPassword));
    std::fflush(stdout);
    return app.exec();
}
