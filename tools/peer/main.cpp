// axpeer: the test peer as a program. Listens on 127.0.0.1, prints its ports and the
// certificate files it made, and serves a live market until it is ended.
#include "AxPeer.h"
#include "TestCerts.h"
#include "assembly/PeerAssembly.h"
#include "cloudtrade/CloudGateway.h"
#include "startup/StartupServer.h"
#include "trade/NewStockDesk.h"
#include "hybrid/OpenAccountServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

int quitPipe[2] = {-1, -1};

void askToQuit(int)
{
    const char c = 1;
    (void)!::write(quitPipe[1], &c, 1);
}

} // namespace

int main(int argc, char** argv)
{
    // A client that vanishes must not end the peer.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    // Ended by the run command (SIGTERM) or at a terminal (SIGINT), the peer leaves its
    // loop, so that its books are written as they stand then.
    if (::pipe(quitPipe) == 0) {
        auto* quit = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(quit, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        std::signal(SIGTERM, askToQuit);
        std::signal(SIGINT, askToQuit);
    }
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Test peer of the client's wire protocol on 127.0.0.1"));
    p.addHelpOption();
    const QCommandLineOption tcpPort(QStringLiteral("tcp-port"), QStringLiteral("TCP port (0: ephemeral)"),
                                     QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption tlsPort(QStringLiteral("tls-port"), QStringLiteral("TLS port (0: ephemeral)"),
                                     QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption certDir(QStringLiteral("cert-dir"),
                                     QStringLiteral("folder of the CA, server and client certificates: a whole set found "
                                                    "there is used again, else a new one is made there"),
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
                                   QStringLiteral("a function's fault, system:function:mode[:count[:ms[:skip]]] with mode silent, late, "
                                                  "nobody, refuse, refuse-event, refuse-both or lose (count: the requests it applies to, every "
                                                  "request when left out or 0; skip: requests answered before it applies); repeatable"),
                                   QStringLiteral("spec"));
    const QCommandLineOption openAccountPort(QStringLiteral("open-account-port"),
                                             QStringLiteral("HTTPS port of the account-opening web application (0: ephemeral)"),
                                             QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption openAccountVideoPort(QStringLiteral("open-account-video-port"),
                                                  QStringLiteral("port of the account-opening video agent (0: ephemeral)"),
                                                  QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption httpPort(QStringLiteral("http-port"), QStringLiteral("port of the HTTP side (0: ephemeral)"),
                                      QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption httpsPort(QStringLiteral("https-port"),
                                       QStringLiteral("port of the new-stock HTTPS side (0: ephemeral)"), QStringLiteral("port"),
                                       QStringLiteral("0"));
    const QCommandLineOption books(QStringLiteral("books"),
                                   QStringLiteral("SQLite file of the counters' and desks' books (orders, deals, positions, cash, "
                                                  "contracts, lists), kept across restarts (none: every start serves the fixture)"),
                                   QStringLiteral("file"));
    p.addOptions({tcpPort, tlsPort, certDir, auth, tlsStall, noClientCert, silent, noHeartbeat, fault, openAccountPort,
                  openAccountVideoPort, httpPort, httpsPort, books});
    p.process(app);

    // Kept across restarts: the client started against this peer trusts this CA.
    const auto certs = axpeer::TestCerts::openOrMake(p.value(certDir));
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

    // The servers behind the ports, with the program's fixtures, the HTTP side and the
    // new-stock HTTPS side.
    axpeer::PeerAssembly::Options options;
    options.certs = &*certs;
    options.openAccountPort = static_cast<quint16>(p.value(openAccountPort).toUInt());
    options.openAccountVideoPort = static_cast<quint16>(p.value(openAccountVideoPort).toUInt());
    options.httpPort = static_cast<quint16>(p.value(httpPort).toUInt());
    options.httpsPort = static_cast<quint16>(p.value(httpsPort).toUInt());
    options.fillInSessionOnly = true;
    options.booksFile = p.value(books);
    axpeer::PeerAssembly servers(peer, options);
    if (!servers.ok())
        std::fprintf(stderr, "axpeer: an HTTP side did not start, or the books file cannot be opened\n");
    // The cloud-trade gateway on the TLS port, with the field protection's private key.
    axpeer::CloudGateway gateway(peer, certs->encryKeyFile);
    // The market trades on the machine's clock (a replayed session outside trading hours).
    servers.start();

    // The account-opening side first: the run command waits for the client password line.
    if (axpeer::OpenAccountServer* open = servers.openAccount())
        std::printf("open_account_url=%s\nopen_account_video=127.0.0.1:%u\n", qPrintable(open->baseUrl()), open->videoPort());
    std::printf("tcp_port=%u\ntls_port=%u\nhttp_port=%u\nhttps_port=%u\nca_file=%s\nencry_cert=%s\nclient_p12=%s\nclient_password=%s\n",
                peer.tcpPort(), peer.tlsPort(), servers.startup().httpPort(), servers.desks().newStocks->httpsPort(), qPrintable(certs->caFile),
                qPrintable(certs->encryCertFile), qPrintable(certs->clientP12File), qPrintable(certs->clientPassword));
    std::fflush(stdout);
    return app.exec();
}
