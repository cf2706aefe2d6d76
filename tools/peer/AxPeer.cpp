#include "AxPeer.h"

#include "network/AxBusinessTable.h"
#include "network/AxByteData.h"
#include "network/AxNetEvent.h"
#include "network/AxTlsPipe.h"
#include "platform/Timer.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslConfiguration>
#include <QSslSocket>

#include <sys/socket.h>

#include <charconv>

namespace axpeer {

struct Peer::Connection {
    int id = 0;
    bool tls = false;
    bool authenticated = false;
    QPointer<QTcpSocket> socket;
    // The TLS session of a framed TLS connection, over the plain socket.
    std::unique_ptr<ax::AxTlsPipe> pipe;
    ax::AxFrameCutter cutter;
    // HTTP: the request bytes not yet taken, whether a POST waits for its response, and
    // the answer bytes gathered for it.
    bool http = false;
    QByteArray httpIn;
    bool httpAwaiting = false;
    bool httpFlushQueued = false;
    QByteArray httpOut;
};

class Peer::TlsServer : public QTcpServer {
public:
    explicit TlsServer(Peer* peer, bool http = false) : peer_(peer), http_(http) {}

protected:
    void incomingConnection(qintptr fd) override
    {
        if (!http_) {
            // Framed TLS: the session over memory beside a plain socket, written at once.
            auto* s = new QTcpSocket(peer_);
            if (!s->setSocketDescriptor(fd)) {
                delete s;
                return;
            }
            // Sealed records are written at once, one by one: none may wait for the
            // client's delayed acknowledgement (Nagle).
            s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            // A stalled handshake: the client's hello is never read.
            const bool stall = peer_->config_.tlsNeverHandshakes;
            Connection* c = peer_->accept(s, true, !stall);
            if (stall)
                return;
            ax::AxTlsPipe::Setup setup;
            setup.server = true;
            setup.localCertificate = peer_->cert_;
            setup.privateKey = peer_->key_;
            setup.roots = peer_->clientCas_;
            setup.requirePeerCertificate = peer_->config_.requireClientCert;
            c->pipe = std::make_unique<ax::AxTlsPipe>();
            if (!c->pipe->start(setup))
                peer_->drop(c, false);
            return;
        }
        auto* s = new QSslSocket(peer_);
        if (!s->setSocketDescriptor(fd)) {
            delete s;
            return;
        }
        peer_->accept(s, true, true, http_);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(peer_->cert_);
        conf.setPrivateKey(peer_->key_);
        conf.setCaCertificates(peer_->clientCas_);
        conf.setPeerVerifyMode(peer_->config_.requireClientCert ? QSslSocket::VerifyPeer : QSslSocket::VerifyNone);
        s->setSslConfiguration(conf);
        s->startServerEncryption();
    }

private:
    Peer* peer_;
    bool http_;
};

QString jsonRefusalText(int errorNo, const QString& errorInfo)
{
    const QJsonObject o{{QStringLiteral("error_no"), errorNo}, {QStringLiteral("error_info"), errorInfo}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString Request::value(const QString& column, int row) const
{
    const int i = columns.indexOf(column);
    if (i < 0 || row < 0 || row >= rows.size() || i >= rows[row].size())
        return {};
    return rows[row][i];
}

Peer::Peer(QObject* parent) : QObject(parent) {}

Peer::~Peer() { stop(); }

bool Peer::start(const Config& config)
{
    stop();
    clearRecords();
    faults_.clear();
    functionFaults_.clear();
    held_.clear();
    config_ = config;
    if (config.tcp) {
        tcpServer_ = std::make_unique<QTcpServer>();
        if (!tcpServer_->listen(QHostAddress::LocalHost, config.tcpPort))
            return false;
        tcpPort_ = tcpServer_->serverPort();
        connect(tcpServer_.get(), &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = tcpServer_->nextPendingConnection()) {
                s->setParent(this);
                // Answers and pushes are written at once, one by one (no Nagle).
                s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
                accept(s, false, true);
            }
        });
    }
    if (config.http) {
        httpServer_ = std::make_unique<QTcpServer>();
        if (!httpServer_->listen(QHostAddress::LocalHost, config.httpPort))
            return false;
        httpPort_ = httpServer_->serverPort();
        connect(httpServer_.get(), &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = httpServer_->nextPendingConnection()) {
                s->setParent(this);
                accept(s, false, true, true);
            }
        });
    }
    if (config.tls || config.https) {
        QFile cf(config.certFile), kf(config.keyFile);
        if (!cf.open(QIODevice::ReadOnly) || !kf.open(QIODevice::ReadOnly))
            return false;
        cert_ = QSslCertificate(cf.readAll(), QSsl::Pem);
        key_ = QSslKey(kf.readAll(), QSsl::Ec, QSsl::Pem);
        if (key_.isNull()) {
            kf.seek(0);
            key_ = QSslKey(kf.readAll(), QSsl::Rsa, QSsl::Pem);
        }
        clientCas_.clear();
        if (!config.caFile.isEmpty()) {
            QFile ca(config.caFile);
            if (ca.open(QIODevice::ReadOnly))
                clientCas_ = QSslCertificate::fromData(ca.readAll(), QSsl::Pem);
        }
        if (cert_.isNull() || key_.isNull())
            return false;
    }
    if (config.tls) {
        tlsServer_ = std::make_unique<TlsServer>(this);
        if (!tlsServer_->listen(QHostAddress::LocalHost, config.tlsPort))
            return false;
        tlsPort_ = tlsServer_->serverPort();
    }
    if (config.https) {
        httpsServer_ = std::make_unique<TlsServer>(this, true);
        if (!httpsServer_->listen(QHostAddress::LocalHost, config.httpsPort))
            return false;
        httpsPort_ = httpsServer_->serverPort();
    }
    return true;
}

void Peer::stop()
{
    stopListening();
    closeConnections();
    tcpServer_.reset();
    tlsServer_.reset();
    httpServer_.reset();
    httpsServer_.reset();
}

quint16 Peer::tcpPort() const { return tcpPort_; }
quint16 Peer::tlsPort() const { return tlsPort_; }

void Peer::stopListening()
{
    if (tcpServer_)
        tcpServer_->close();
    if (tlsServer_)
        tlsServer_->close();
    if (httpServer_)
        httpServer_->close();
    if (httpsServer_)
        httpsServer_->close();
}

quint16 Peer::refusingPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

void Peer::addHandler(int system, int function, Handler handler)
{
    handlers_[{system, function}] = [this, h = std::move(handler)](const Request& r) {
        std::optional<Answer> a = h(r);
        if (handled)
            handled();
        return a;
    };
}

void Peer::setAnswer(int system, int function, const Answer& answer)
{
    // The same answer every time: its dataset is packed once here, not once an answer.
    Answer prebuilt = answer;
    if (!prebuilt.rawBody && !prebuilt.columns.isEmpty()) {
        if (std::optional<QByteArray> body = datasetBody(system, function, prebuilt)) {
            prebuilt.rawBody = std::move(body);
            prebuilt.columns.clear();
            prebuilt.rows.clear();
        }
    }
    addHandler(system, function, [prebuilt](const Request&) { return std::optional<Answer>(prebuilt); });
}

void Peer::removeHandler(int system, int function) { handlers_.erase({system, function}); }

Peer::Handler Peer::handlerFor(int system, int function) const
{
    const auto it = handlers_.find({system, function});
    return it == handlers_.end() ? Handler() : it->second;
}

bool Peer::reply(const Request& request, const Answer& a)
{
    for (const auto& c : connections_) {
        if (c->id == request.connection && c->socket) {
            answer(c.get(), request, a, true);
            return true;
        }
    }
    return false;
}

void Peer::injectFault(Fault fault, int count, int param)
{
    for (int i = 0; i < count; ++i)
        faults_.emplace_back(fault, param);
}

QList<Request> Peer::requestsFor(int system, int function) const
{
    QList<Request> out;
    for (const Request& r : requests_)
        if (r.system == system && r.function == function)
            out.append(r);
    return out;
}

std::map<int, int> Peer::authenticationsPerConnection(bool tls) const
{
    std::map<int, int> out;
    for (const auto& c : connections_)
        if (c->tls == tls && c->id >= firstRecordedConnection_)
            out[c->id] = 0;
    for (const Request& r : auths_)
        if (r.tls == tls)
            ++out[r.connection];
    return out;
}

void Peer::clearRecords()
{
    firstRecordedConnection_ = nextConnection_;
    requests_.clear();
    auths_.clear();
    heartbeats_.clear();
}

int Peer::openConnections() const
{
    int n = 0;
    for (const auto& c : connections_)
        if (c->socket && c->socket->state() == QAbstractSocket::ConnectedState)
            ++n;
    return n;
}

Peer::Connection* Peer::accept(QTcpSocket* socket, bool tls, bool serve, bool http)
{
    ++accepted_;
    auto c = std::make_unique<Connection>();
    c->id = nextConnection_++;
    c->tls = tls;
    c->http = http;
    c->socket = socket;
    Connection* raw = c.get();
    connections_.push_back(std::move(c));
    if (serve && http)
        connect(socket, &QIODevice::readyRead, this, [this, raw] { onHttpReadable(raw); });
    else if (serve)
        connect(socket, &QIODevice::readyRead, this, [this, raw] { onReadable(raw); });
    connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    return raw;
}

void Peer::onReadable(Connection* c)
{
    if (!c->socket)
        return;
    const QByteArray bytes = c->socket->readAll();
    if (!c->pipe) {
        takeFrames(c, bytes);
        return;
    }
    const auto st = c->pipe->take(bytes.constData(), bytes.size());
    c->pipe->sendTo(c->socket);
    // The records that arrived whole count, also when a later one of the same read broke
    // the session.
    const std::string_view plain = c->pipe->plain();
    if (!plain.empty())
        takeFrames(c, QByteArray::fromRawData(plain.data(), static_cast<qsizetype>(plain.size())));
    if (st == ax::AxTlsPipe::State::Failed)
        drop(c, false);
}

void Peer::takeFrames(Connection* c, const QByteArray& bytes)
{
    c->cutter.append(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<int>(bytes.size()));
    for (;;) {
        std::span<const std::uint8_t> frame;
        const auto r = c->cutter.next(frame);
        if (r == ax::AxFrameCutter::Result::NeedMore)
            return;
        if (r == ax::AxFrameCutter::Result::Broken) {
            drop(c, false);
            return;
        }
        // Copy: handling may write, and the view dies at the next call of the cutter.
        const std::vector<std::uint8_t> copy(frame.begin(), frame.end());
        handleFrame(c, copy);
        if (!c->socket)
            return;
    }
}

void Peer::handleFrame(Connection* c, std::span<const std::uint8_t> frame)
{
    std::unique_ptr<ax::AxNetEvent> ev = ax::AxNetEvent::initWithDataStream(frame, true);
    Request req;
    req.connection = c->id;
    req.tls = c->tls;
    req.http = c->http;
    req.system = ev->getSubSystemNo();
    req.function = ev->getFunctionId();
    req.eventId = ev->getEventID();
    req.senderId = ev->getSenderId();
    req.reserved = ev->jolvMessage().mobileReservedDict();
    req.tags = ev->jolvMessage().dicStringTags();
    req.arrayTags = ev->jolvMessage().dicArrayTags();
    req.at = axp::Clock::current().monotonicMs();
    if (const ax::AxByteData* body = ev->getMessageBody()) {
        const auto raw = body->bytes();
        req.body = QByteArray(reinterpret_cast<const char*>(raw.data()), static_cast<qsizetype>(raw.size()));
        ax::AxBusinessTable t(req.system, req.function);
        if (t.unpack(req.function, body)) {
            for (const auto& col : t.columnInfos())
                req.columns.append(col.name);
            for (int r = 1; r < t.getRowCount(); ++r) {
                t.locateRow(r);
                QStringList row;
                for (int i = 0; i < t.getColumnCount(); ++i)
                    row.append(t.getStringWithIndex(i).value_or(QString()));
                req.rows.append(row);
            }
        }
    }

    if (req.function == 33) {
        heartbeats_.append(req.at);
        if (answerHeartbeats_ && !silent_) {
            Answer a;
            answer(c, req, a, false);
        }
        return;
    }
    if (req.function == 32) {
        auths_.append(req);
        if (authMode_ == AuthMode::Silent || silent_)
            return;
        Answer a;
        a.errorNo = authMode_ == AuthMode::Accept ? 0 : -1;
        if (a.errorNo != 0)
            a.errorInfo = QStringLiteral("authentication refused");
        a.reserved[QStringLiteral("markid")] = markPrefix_ + QString::number(c->id);
        c->authenticated = a.errorNo == 0;
        answer(c, req, a, false);
        return;
    }
    requests_.append(std::move(req));
    auto it = handlers_.find({requests_.constLast().system, requests_.constLast().function});
    if (it == handlers_.end() || silent_)
        return;
    // The handler reads the recorded request itself; the snapshot keeps it alive should
    // the handler clear or add to the records.
    const QList<Request> recorded = requests_;
    const Request& r = recorded.constLast();
    std::optional<FunctionFaultSpec> fault;
    if (auto ff = functionFaults_.find({r.system, r.function}); ff != functionFaults_.end()) {
        if (ff->second.skip > 0) {
            --ff->second.skip;
        } else {
            fault = ff->second;
            if (ff->second.count > 0 && --ff->second.count == 0)
                functionFaults_.erase(ff);
        }
    }
    if (fault && fault->mode == FunctionFault::Silent)
        return;
    if (fault && (fault->mode == FunctionFault::RefuseInDataset || fault->mode == FunctionFault::RefuseOnEvent ||
                  fault->mode == FunctionFault::RefuseOnBoth)) {
        Answer refusal;
        if (fault->mode != FunctionFault::RefuseOnEvent && r.system == kJsonSystemNo) {
            // The OPWA back office refuses in the JSON object of its answer.
            refusal.columns = QStringList{QStringLiteral("json_result")};
            refusal.rows = {QStringList{jsonRefusalText(fault->errorNo, fault->errorInfo)}};
        } else if (fault->mode != FunctionFault::RefuseOnEvent) {
            refusal.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")};
            refusal.rows = {QStringList{QString::number(fault->errorNo), fault->errorInfo}};
        }
        if (fault->mode != FunctionFault::RefuseInDataset) {
            refusal.returnCode = -1;
            refusal.errorNo = fault->errorNo;
            refusal.errorInfo = fault->errorInfo;
        }
        answer(c, r, refusal, true);
        return;
    }
    for (const Check& check : checks_)
        if (std::optional<Answer> refused = check(r)) {
            answer(c, r, *refused, true);
            return;
        }
    std::optional<Answer> a = it->second(r);
    if (!a || !fault) {
        if (a)
            answer(c, r, *a, true);
        return;
    }
    switch (fault->mode) {
    case FunctionFault::AcceptLose: return;
    case FunctionFault::NoBody: {
        Answer bare;
        bare.reserved = a->reserved;
        answer(c, r, bare, true);
        return;
    }
    case FunctionFault::Late:
        writeFrame(c, frameOf(r, *a), Fault::Late, fault->lateMs);
        return;
    case FunctionFault::Held:
        heldAnswers_[{r.system, r.function}].push_back({c, c->socket, frameOf(r, *a)});
        return;
    default: answer(c, r, *a, true); return;
    }
}

int Peer::releaseHeld(int system, int function)
{
    const auto it = heldAnswers_.find({system, function});
    if (it == heldAnswers_.end())
        return 0;
    const std::vector<HeldAnswer> held = std::move(it->second);
    heldAnswers_.erase(it);
    int written = 0;
    for (const HeldAnswer& h : held)
        if (h.socket) {
            writeOut(h.connection, h.frame);
            ++written;
        }
    return written;
}

int Peer::heldCount(int system, int function) const
{
    const auto it = heldAnswers_.find({system, function});
    return it == heldAnswers_.end() ? 0 : int(it->second.size());
}

void Peer::setFunctionFault(int system, int function, const FunctionFaultSpec& spec)
{
    functionFaults_[{system, function}] = spec;
}

bool Peer::setFunctionFault(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 3)
        return false;
    bool okSystem = false, okFunction = false;
    const int system = parts[0].toInt(&okSystem);
    const int function = parts[1].toInt(&okFunction);
    static const std::map<QString, FunctionFault> modes{
        {QStringLiteral("silent"), FunctionFault::Silent},          {QStringLiteral("late"), FunctionFault::Late},
        {QStringLiteral("nobody"), FunctionFault::NoBody},          {QStringLiteral("refuse"), FunctionFault::RefuseInDataset},
        {QStringLiteral("refuse-event"), FunctionFault::RefuseOnEvent}, {QStringLiteral("refuse-both"), FunctionFault::RefuseOnBoth},
        {QStringLiteral("lose"), FunctionFault::AcceptLose}};
    const auto mode = modes.find(parts[2]);
    if (!okSystem || !okFunction || mode == modes.end())
        return false;
    FunctionFaultSpec spec;
    spec.mode = mode->second;
    // Without a count the fault holds for every request ("a counter that never answers").
    spec.count = 0;
    if (parts.size() > 3)
        spec.count = parts[3].toInt();
    if (parts.size() > 4)
        spec.lateMs = parts[4].toInt();
    if (parts.size() > 5)
        spec.skip = parts[5].toInt();
    setFunctionFault(system, function, spec);
    return true;
}

std::optional<QByteArray> Peer::datasetBody(int system, int function, const Answer& a)
{
    ax::AxBusinessTable t(system, function);
    for (const QString& col : a.columns)
        t.addStringColumn(col);
    for (const QStringList& row : a.rows) {
        t.appendRow();
        for (int i = 0; i < row.size() && i < a.columns.size(); ++i)
            t.setStringValue(a.columns[i], row[i]);
    }
    const std::unique_ptr<ax::AxByteData> body = t.pack();
    if (!body)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(body->data()), body->getDatalen());
}

// The answer frame written from the layout: a four-byte head (check byte, 24-bit
// length), then name=value pairs of the text tags, then each raw tag as
// "1=<length>" and name=bytes; every field ends with a zero byte. Tags go in the order
// of their names as texts, texts in UTF-8.
namespace {

void putNumber(QByteArray& out, long long v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
}

void putIntTag(QByteArray& out, const char* name, int v)
{
    out.append(name);
    out.append('=');
    putNumber(out, v);
    out.append('\0');
}

void putRawTag(QByteArray& out, const char* name, const char* bytes, qsizetype n)
{
    out.append("1=", 2);
    putNumber(out, n);
    out.append('\0');
    out.append(name);
    out.append('=');
    out.append(bytes, n);
    out.append('\0');
}

} // namespace

QByteArray Peer::frameOf(const Request& req, const Answer& a)
{
    QByteArray reserved;
    for (const auto& [k, v] : a.reserved) {
        reserved.append(k.toUtf8());
        reserved.append('=');
        reserved.append(v.toUtf8());
        reserved.append('\0');
    }
    std::optional<QByteArray> body = a.rawBody;
    if (!body && !a.columns.isEmpty())
        body = datasetBody(req.system, req.function, a);

    QByteArray out;
    out.reserve(96 + reserved.size() + (body ? body->size() : 0));
    out.append(4, '\0');
    putIntTag(out, "11", a.eventId.value_or(req.eventId));
    putIntTag(out, "12", a.senderId.value_or(req.senderId));
    if (a.errorNo != 0)
        putIntTag(out, "19", a.errorNo);
    if (!a.errorInfo.isEmpty()) {
        out.append("20=", 3);
        out.append(a.errorInfo.toUtf8());
        out.append('\0');
    }
    putIntTag(out, "4", req.system);
    putIntTag(out, "5", a.functionId.value_or(req.function));
    if (a.returnCode != 0)
        putIntTag(out, "7", a.returnCode);
    putRawTag(out, "69", reserved.constData(), reserved.size());
    if (body)
        putRawTag(out, "8", body->constData(), body->size());

    const qsizetype length = out.size() - 4;
    if (length < 1 || length > ax::AxNetEvent::kMaxFrameLength)
        return QByteArray(); // a client would take such a head as a broken stream
    out[1] = static_cast<char>((length >> 16) & 0xFF);
    out[2] = static_cast<char>((length >> 8) & 0xFF);
    out[3] = static_cast<char>(length & 0xFF);
    out[0] = static_cast<char>(out[1] ^ out[2] ^ out[3]);
    return out;
}

void Peer::answer(Connection* c, const Request& req, const Answer& a, bool faultsApply)
{
    Fault fault = Fault::None;
    int param = 0;
    if (faultsApply && !faults_.empty()) {
        std::tie(fault, param) = faults_.front();
        faults_.pop_front();
    }
    if (fault == Fault::UnknownId) {
        Answer unknown = a;
        unknown.eventId = 0x7FFFFF00;
        writeFrame(c, frameOf(req, unknown), fault, param);
        return;
    }
    writeFrame(c, frameOf(req, a), fault, param);
}

void Peer::writeFrame(Connection* c, const QByteArray& frame, Fault fault, int param)
{
    QPointer<QTcpSocket> s = c->socket;
    if (!s)
        return;
    switch (fault) {
    case Fault::None:
    case Fault::UnknownId:
        writeOut(c, frame);
        break;
    case Fault::Double:
        writeOut(c, frame + frame);
        break;
    case Fault::BadCheck: {
        QByteArray bad = frame;
        bad[0] = static_cast<char>(bad[0] ^ 0x5A);
        writeOut(c, bad);
        break;
    }
    case Fault::ZeroLength:
        writeOut(c, QByteArray(4, '\0'));
        break;
    case Fault::OverLength:
        writeOut(c, QByteArray::fromHex("31300001"));
        break;
    case Fault::Late:
        axp::after(param, s, [this, c, s, frame] {
            if (s)
                writeOut(c, frame);
        });
        break;
    case Fault::Split: {
        const int parts = std::max(2, param ? param : 3);
        const qsizetype step = std::max<qsizetype>(1, frame.size() / parts);
        for (int i = 0; i < parts; ++i) {
            const qsizetype from = i * step;
            const QByteArray piece = i == parts - 1 ? frame.mid(from) : frame.mid(from, step);
            axp::after(i, s, [this, c, s, piece] {
                if (s) {
                    writeOut(c, piece);
                    s->flush();
                }
            });
        }
        break;
    }
    case Fault::Coalesce: {
        if (param != -1) {
            holdCount_ = std::max(2, param ? param : 2);
            // The following answers join this one until the count is reached.
            for (int i = 1; i < holdCount_; ++i)
                faults_.emplace_front(Fault::Coalesce, -1);
        }
        held_.append(frame);
        if (held_.size() >= holdCount_) {
            writeOut(c, held_.join());
            held_.clear();
        }
        break;
    }
    case Fault::Reset:
        drop(c, true);
        break;
    case Fault::Close:
        drop(c, false);
        break;
    case Fault::Silence:
        break;
    }
}

void Peer::drop(Connection* c, bool reset)
{
    QTcpSocket* s = c->socket.data();
    if (!s)
        return;
    c->socket.clear();
    if (reset) {
        // Linger 0 turns the close into a reset.
        struct linger lg = {1, 0};
        ::setsockopt(static_cast<int>(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
        s->abort();
    } else {
        if (c->pipe) {
            c->pipe->close();
            c->pipe->sendTo(s);
        }
        s->flush();
        s->disconnectFromHost();
    }
    s->deleteLater();
}

void Peer::push(int system, int function, const Answer& answer)
{
    Request req;
    req.system = system;
    req.function = function;
    Answer a = answer;
    a.eventId = 0;
    a.senderId = a.senderId.value_or(0);
    const QByteArray frame = frameOf(req, a);
    for (const auto& c : connections_)
        if (c->socket && c->authenticated)
            writeOut(c.get(), frame);
}

void Peer::writeOut(Connection* c, const QByteArray& bytes)
{
    if (!c->socket)
        return;
    if (c->pipe) {
        if (c->pipe->seal(bytes.constData(), bytes.size())) {
            c->pipe->sendTo(c->socket);
        }
        return;
    }
    if (!c->http) {
        c->socket->write(bytes);
        return;
    }
    c->httpOut += bytes;
    // The answers of one POST go out together, at the next turn of the loop.
    if (c->httpAwaiting && !c->httpFlushQueued) {
        c->httpFlushQueued = true;
        QPointer<QTcpSocket> s = c->socket;
        axp::postToMain([this, c, s] {
            if (s)
                flushHttp(c);
        }, s);
    }
}

namespace {
QByteArray httpResponse(const QByteArray& status, const QByteArray& type, const QByteArray& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}
} // namespace

void Peer::flushHttp(Connection* c)
{
    c->httpFlushQueued = false;
    if (!c->socket || !c->httpAwaiting || c->httpOut.isEmpty())
        return;
    c->socket->write(httpResponse("200 OK", "application/octet-stream", c->httpOut));
    c->httpOut.clear();
    c->httpAwaiting = false;
    // A next request may already be waiting behind this one.
    if (!c->httpIn.isEmpty())
        onHttpReadable(c);
}

void Peer::onHttpReadable(Connection* c)
{
    if (!c->socket)
        return;
    c->httpIn += c->socket->readAll();
    if (c->httpAwaiting)
        return; // one request at a time: the next is read after this one's response
    const qsizetype headEnd = c->httpIn.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (c->httpIn.size() > 64 * 1024) // no request head is that large
            drop(c, false);
        return;
    }
    const QByteArray head = c->httpIn.left(headEnd);
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            length = line.mid(colon + 1).trimmed().toLongLong();
    }
    if (length < 0 || length > 16 * ax::AxNetEvent::kMaxFrameLength) {
        drop(c, false);
        return;
    }
    if (c->httpIn.size() < headEnd + 4 + length)
        return;
    const QByteArray body = c->httpIn.mid(headEnd + 4, length);
    c->httpIn.remove(0, headEnd + 4 + length);
    const QByteArray path = requestLine.value(1).split('?').value(0);
    if (requestLine.value(0) != "POST" || path != "/qurn") {
        c->socket->write(httpResponse("404 Not Found", "text/plain", "not found"));
        if (!c->httpIn.isEmpty())
            onHttpReadable(c);
        return;
    }
    c->httpAwaiting = true;
    c->httpOut.clear();
    // Each POST is a message of its own: no frame runs on from the previous body.
    c->cutter.reset();
    takeFrames(c, body);
    if (c->socket && !c->httpOut.isEmpty() && !c->httpFlushQueued)
        flushHttp(c);
}

void Peer::resetConnections()
{
    for (const auto& c : connections_)
        drop(c.get(), true);
}

void Peer::closeConnections()
{
    for (const auto& c : connections_)
        drop(c.get(), false);
}

} // namespace axpeer
