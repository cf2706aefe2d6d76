#pragma once
// The test peer: one server on 127.0.0.1 that speaks the client's framed tag=value
// protocol on a plain TCP port and a TLS port, and on request over HTTP and HTTPS: each
// POST to "/qurn" carries request frames and its response body the answers to them
// (an answer that comes later, late or by reply(), is the body of that response then).
// It runs on the event loop of the
// thread that starts it (the main thread in tests), so a client spinning that loop
// is served in the same process.
//
// The peer is an engine: every request is decoded, recorded (system, function, event
// and sender ids, dataset columns in wire order, mobile-reserved pairs) and handed to
// the handler registered for its (system, function), whose answer is framed and
// written back, echoing tags 4, 5, 11 and 12. Later features add their handlers in
// files of their own (addHandler). Built in: the connect authentication (function
// 32, a mark id per connection; modes accept, reject, silent) and the heartbeat
// (function 33, recorded and answered). Fault modes shape the next answers.
#include "network/AxEsbMessage.h"
#include "network/AxFrameCutter.h"
#include "platform/Clock.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace axpeer {

struct Request {
    int connection = 0;       // id of the connection it came on
    bool tls = false;
    bool http = false;        // came in the body of a POST to "/qurn"
    int system = 0;
    int function = 0;
    int eventId = 0;
    int senderId = 0;
    QStringList columns;           // dataset columns in wire order
    QList<QStringList> rows;       // dataset rows as texts
    ax::AxStringMap reserved;      // tag 69 pairs
    std::map<QString, QString> tags; // text tags
    std::map<QString, QStringList> arrayTags; // text-list tags (the route list, 84)
    std::optional<QByteArray> body; // raw body (tag 8) as sent, e.g. a binary quote request
    axp::Millis at = 0;            // monotonic clock when it arrived

    // The text of `column` in data row `row` (0-based), or empty.
    QString value(const QString& column, int row = 0) const;
};

struct Answer {
    int returnCode = 0;
    int errorNo = 0;
    QString errorInfo;
    QStringList columns;           // a dataset of text columns ...
    QList<QStringList> rows;
    std::optional<QByteArray> rawBody; // ... or these bytes as the body
    ax::AxStringMap reserved;      // tag 69 pairs
    std::optional<int> functionId; // default: the request's
    std::optional<int> eventId;    // default: the request's
    std::optional<int> senderId;   // default: the request's
};

enum class Fault {
    None,
    Split,       // the frame in `param` writes (default 3), one loop turn apart
    Coalesce,    // hold answers until `param` of them (default 2) go out in one write
    BadCheck,    // wrong check byte
    ZeroLength,  // the head 00 00 00 00 instead of the answer
    OverLength,  // a head announcing 0x300001 bytes instead of the answer
    Late,        // the answer `param` ms later (platform clock)
    Double,      // the answer twice
    UnknownId,   // the answer with an event id nobody asked for
    Reset,       // no answer: the connection is reset (RST)
    Close,       // no answer: the connection is closed (FIN)
    Silence,     // no answer
};

// What the counter does with a request of one function (a money-moving function's faults
// are tested per function: the client must word each outcome truthfully).
enum class FunctionFault {
    Silent,          // the counter never sees it: no book change, no answer
    Late,            // acted on; the answer `lateMs` later (platform clock)
    NoBody,          // acted on; the answer carries no dataset
    RefuseInDataset, // not acted on; a dataset with error_no / error_info (on system 14,
                     // the OPWA back office: its JSON object in "json_result")
    RefuseOnEvent,   // not acted on; the event's error number and text (return code -1)
    RefuseOnBoth,    // not acted on; the event's error and the dataset's error_no / error_info
    AcceptLose,      // acted on (the book changes); the answer is lost
    Held,            // acted on; the answer waits until releaseHeld() writes it
};

// The system whose answers carry their result as a JSON object in "json_result".
constexpr int kJsonSystemNo = 14;
// That object's text for a refusal.
QString jsonRefusalText(int errorNo, const QString& errorInfo);

struct FunctionFaultSpec {
    FunctionFault mode = FunctionFault::Silent;
    int count = 1; // requests it applies to; 0 or less: every request
    int lateMs = 0;
    int errorNo = -51;
    QString errorInfo = QStringLiteral("柜台拒绝");
    int skip = 0; // requests answered as usual before it applies (the second part of a run: 1)
};

class Peer : public QObject {
public:
    using Handler = std::function<std::optional<Answer>(const Request&)>; // nullopt: no answer
    enum class AuthMode { Accept, Reject, Silent };

    struct Config {
        bool tcp = true;
        bool tls = false;
        quint16 tcpPort = 0;       // 0: ephemeral
        quint16 tlsPort = 0;
        QString certFile, keyFile; // server identity (PEM)
        QString caFile;            // CA that client certificates must chain to
        bool requireClientCert = true;
        bool tlsNeverHandshakes = false; // accept TCP on the TLS port and never answer
        bool http = false;         // POST "/qurn" over plain HTTP
        bool https = false;        // the same over TLS (the TLS port's identity and CA)
        quint16 httpPort = 0;
        quint16 httpsPort = 0;
    };

    explicit Peer(QObject* parent = nullptr);
    ~Peer() override;

    // Listens (records and injected faults start afresh).
    bool start(const Config& config);
    void stop();
    quint16 tcpPort() const;
    quint16 tlsPort() const;
    quint16 httpPort() const { return httpPort_; }
    quint16 httpsPort() const { return httpsPort_; }
    // Stops accepting: new connections are refused; open ones stay.
    void stopListening();
    // A loopback port on which nothing listens (connections to it are refused).
    static quint16 refusingPort();

    // --- behaviour ----------------------------------------------------------
    void addHandler(int system, int function, Handler handler);
    // Told after every handler answered (or kept) a request, however it was reached: the
    // books are written after each request the counters acted on.
    std::function<void()> handled;
    void setAnswer(int system, int function, const Answer& answer);
    void removeHandler(int system, int function);
    // The handler now registered for (system, function), or an empty one: a later server
    // that answers part of a function hands the rest to it.
    Handler handlerFor(int system, int function) const;
    void setAuthMode(AuthMode mode) { authMode_ = mode; }
    // Mark id handed out on connection n is prefix + n ("peer-mark-" by default).
    void setMarkIdPrefix(const QString& prefix) { markPrefix_ = prefix; }
    void setAnswerHeartbeats(bool on) { answerHeartbeats_ = on; }
    // Nothing at all is written back (requests are still recorded).
    void setSilent(bool on) { silent_ = on; }
    // Answers a recorded request later (handlers that return nullopt and keep it);
    // false when its connection is gone.
    bool reply(const Request& request, const Answer& answer);
    // The next `count` answers (not authentication or heartbeat) get `fault`.
    void injectFault(Fault fault, int count = 1, int param = 0);
    // The next requests of (system, function) meet `spec` (replaces an earlier one).
    void setFunctionFault(int system, int function, const FunctionFaultSpec& spec);
    void clearFunctionFaults() { functionFaults_.clear(); }
    // Writes the answers a Held fault of (system, function) kept, in the order they were
    // made, to the connections still open; returns how many it wrote.
    int releaseHeld(int system, int function);
    // How many answers of (system, function) a Held fault keeps.
    int heldCount(int system, int function) const;
    // "system:function:mode[:count[:ms[:skip]]]" with mode silent, late, nobody, refuse,
    // refuse-event, refuse-both, lose (the program's --fault option); without a count it
    // holds for every request. False when it does not parse.
    bool setFunctionFault(const QString& text);
    // Checks run on every request before its handler; a check that answers refuses the
    // request (the counter's validation of numbers, for example).
    using Check = std::function<std::optional<Answer>(const Request&)>;
    void addRequestCheck(Check check) { checks_.push_back(std::move(check)); }

    // --- pushes and connections -----------------------------------------------
    // Writes `answer` with event id 0 to every authenticated connection.
    void push(int system, int function, const Answer& answer);
    void resetConnections();
    void closeConnections();
    int openConnections() const;
    int acceptedConnections() const { return accepted_; }

    // --- records ----------------------------------------------------------------
    QList<Request> requests() const { return requests_; }
    QList<Request> requestsFor(int system, int function) const;
    QList<Request> authentications() const { return auths_; }
    // Connect authentications per connection accepted on the TCP (tls false) or the TLS
    // port since the records were cleared, by connection id; one that sent none counts 0.
    std::map<int, int> authenticationsPerConnection(bool tls) const;
    QList<axp::Millis> heartbeatTimes() const { return heartbeats_; }
    void clearRecords();

private:
    struct Connection;
    class TlsServer;

    Connection* accept(QTcpSocket* socket, bool tls, bool serve, bool http = false);
    void onReadable(Connection* c);
    void onHttpReadable(Connection* c);
    void takeFrames(Connection* c, const QByteArray& bytes);
    // Every byte written back to a client goes here: straight to a socket, or into the
    // body of the waiting HTTP response.
    void writeOut(Connection* c, const QByteArray& bytes);
    void flushHttp(Connection* c);
    void handleFrame(Connection* c, std::span<const std::uint8_t> frame);
    void answer(Connection* c, const Request& req, const Answer& a, bool faultsApply);
    void writeFrame(Connection* c, const QByteArray& frame, Fault fault, int param);
    void drop(Connection* c, bool reset);
    static QByteArray frameOf(const Request& req, const Answer& a);
    // The body of `a`'s dataset as the peer frames it; nullopt when it does not pack.
    static std::optional<QByteArray> datasetBody(int system, int function, const Answer& a);

    std::unique_ptr<QTcpServer> tcpServer_;
    std::unique_ptr<TlsServer> tlsServer_;
    std::unique_ptr<QTcpServer> httpServer_;
    std::unique_ptr<TlsServer> httpsServer_;
    quint16 tcpPort_ = 0, tlsPort_ = 0, httpPort_ = 0, httpsPort_ = 0;
    Config config_;
    QSslCertificate cert_;
    QSslKey key_;
    QList<QSslCertificate> clientCas_;
    std::map<std::pair<int, int>, Handler> handlers_;
    std::deque<std::pair<Fault, int>> faults_;
    std::map<std::pair<int, int>, FunctionFaultSpec> functionFaults_;
    std::vector<Check> checks_;
    std::vector<std::unique_ptr<Connection>> connections_;
    QList<QByteArray> held_; // coalesced answers waiting
    struct HeldAnswer {
        Connection* connection;
        QPointer<QTcpSocket> socket; // the connection's; null once it has gone
        QByteArray frame;
    };
    std::map<std::pair<int, int>, std::vector<HeldAnswer>> heldAnswers_; // of Held faults
    int holdCount_ = 0;
    AuthMode authMode_ = AuthMode::Accept;
    QString markPrefix_ = QStringLiteral("peer-mark-");
    bool answerHeartbeats_ = true;
    bool silent_ = false;
    int nextConnection_ = 1;
    int firstRecordedConnection_ = 1; // the first connection since clearRecords()
    int accepted_ = 0;
    QList<Request> requests_;
    QList<Request> auths_;
    QList<axp::Millis> heartbeats_;
};

} // namespace axpeer
