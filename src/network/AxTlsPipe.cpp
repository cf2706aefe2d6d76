#include "network/AxTlsPipe.h"

#include "platform/Http.h"

#include <QHostAddress>
#include <QSslCipher>
#include <QSslConfiguration>
#include <QUrl>

#include <algorithm>
#include <cstring>

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <sys/socket.h>

namespace ax {

namespace {

constexpr int kReadStep = 16384; // one record's plain bytes at most

X509* toX509(const QSslCertificate& c)
{
    const QByteArray der = c.toDer();
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    return der.isEmpty() ? nullptr : d2i_X509(nullptr, &p, static_cast<long>(der.size()));
}

EVP_PKEY* toKey(const QSslKey& k)
{
    QByteArray pem = k.toPem();
    BIO* b = BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size()));
    EVP_PKEY* key = b ? PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(b);
    // The key's text is a secret: gone from memory once OpenSSL holds the key.
    if (!pem.isEmpty())
        OPENSSL_cleanse(pem.data(), static_cast<size_t>(pem.size()));
    return key;
}

// The TLS 1.2 cipher list Qt's default configuration offers, so both paths offer the same.
QByteArray defaultCipherList()
{
    QByteArray list;
    for (const QSslCipher& c : QSslConfiguration::defaultConfiguration().ciphers()) {
        if (!list.isEmpty())
            list += ':';
        list += c.name().toLatin1();
    }
    return list;
}

QString openSslError()
{
    QString out;
    while (const unsigned long e = ERR_get_error()) {
        char buf[256];
        ERR_error_string_n(e, buf, sizeof buf);
        if (!out.isEmpty())
            out += QLatin1String("; ");
        out += QString::fromLatin1(buf);
    }
    return out;
}

} // namespace

struct AxTlsPipe::Impl {
    SSL_CTX* ctx = nullptr;
    SSL* ssl = nullptr;
    BIO* out = nullptr; // owned by ssl
    ~Impl()
    {
        SSL_free(ssl);
        SSL_CTX_free(ctx);
    }
};

AxTlsPipe::AxTlsPipe() = default;
AxTlsPipe::~AxTlsPipe() = default;

bool AxTlsPipe::start(const Setup& setup)
{
    d_ = std::make_unique<Impl>();
    state_ = State::Failed;
    failure_.clear();
    unsent_.clear();
    plainLength_ = 0;
    ERR_clear_error();
    d_->ctx = SSL_CTX_new(TLS_method());
    if (!d_->ctx) {
        failure_ = openSslError();
        return false;
    }
    SSL_CTX* ctx = d_->ctx;
    // TLS 1.2 and later (Qt's SecureProtocols) with the options of Qt's default
    // configuration: OpenSSL's workarounds, no compression, no legacy renegotiation.
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_options(ctx, SSL_OP_ALL | SSL_OP_NO_COMPRESSION);
    // The keys and signatures a chain may use (and this end's own).
    SSL_CTX_set_security_level(ctx, axp::Http::securityLevel());
    SSL_CTX_set_mode(ctx, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    static const QByteArray ciphers = defaultCipherList();
    if (!ciphers.isEmpty() && SSL_CTX_set_cipher_list(ctx, ciphers.constData()) != 1) {
        failure_ = openSslError();
        return false;
    }
    if (setup.store) {
        SSL_CTX_set1_cert_store(ctx, setup.store.get());
    } else {
        X509_STORE* store = SSL_CTX_get_cert_store(ctx);
        for (const QSslCertificate& c : setup.roots) {
            if (X509* x = toX509(c)) {
                X509_STORE_add_cert(store, x); // a duplicate is refused harmlessly
                X509_free(x);
            }
        }
    }
    ERR_clear_error();
    if (!setup.localCertificate.isNull()) {
        X509* x = toX509(setup.localCertificate);
        EVP_PKEY* key = toKey(setup.privateKey);
        const bool ok = x && key && SSL_CTX_use_certificate(ctx, x) == 1 && SSL_CTX_use_PrivateKey(ctx, key) == 1 &&
                        SSL_CTX_check_private_key(ctx) == 1;
        X509_free(x);
        EVP_PKEY_free(key);
        if (!ok) {
            failure_ = openSslError();
            return false;
        }
        for (const QSslCertificate& c : setup.localChain) {
            if (c == setup.localCertificate)
                continue;
            if (X509* link = toX509(c); !link || SSL_CTX_add1_chain_cert(ctx, link) != 1) {
                X509_free(link);
                failure_ = openSslError();
                return false;
            } else {
                X509_free(link);
            }
        }
    }
    int verify = SSL_VERIFY_PEER;
    if (setup.server)
        verify = setup.requirePeerCertificate ? SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT : SSL_VERIFY_NONE;
    SSL_CTX_set_verify(ctx, verify, nullptr);

    d_->ssl = SSL_new(ctx);
    BIO* in = BIO_new(BIO_s_mem());
    BIO* out = BIO_new(BIO_s_mem());
    if (!d_->ssl || !in || !out) {
        BIO_free(in);
        BIO_free(out);
        failure_ = openSslError();
        return false;
    }
    BIO_set_mem_eof_return(in, -1);
    BIO_set_mem_eof_return(out, -1);
    SSL_set_bio(d_->ssl, in, out);
    d_->out = out;
    if (setup.server) {
        SSL_set_accept_state(d_->ssl);
    } else {
        if (!nameThePeer(setup.peerName))
            return false;
        SSL_set_connect_state(d_->ssl);
    }
    state_ = State::Handshaking;
    if (!setup.server)
        advanceHandshake(); // the client's hello
    return state_ != State::Failed;
}

bool AxTlsPipe::nameThePeer(const QString& peerName)
{
    // Site texts may carry blanks around the host; they are no part of it.
    const QString host = peerName.trimmed();
    QHostAddress address(host);
    if (!address.isNull()) {
        // An address is named by an IP entry of the certificate only, and no server name
        // is sent for it.
        address.setScopeId(QString());
        const QByteArray ip = address.toString().toLatin1();
        if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(d_->ssl), ip.constData()) != 1) {
            failure_ = QStringLiteral("not an address a certificate can name: ") + host;
            return false;
        }
        return true;
    }
    // A host name in its A-label form, checked by OpenSSL in every handshake (the first
    // and any renegotiation) as soon as the server's certificate arrives, before this end
    // shows its own; the server name asked for is the same name without a final dot.
    const QByteArray name = QUrl::toAce(host);
    if (name.isEmpty()) {
        failure_ = host.isEmpty() ? QStringLiteral("no peer name") : QStringLiteral("not a host name: ") + host;
        return false;
    }
    const QByteArray serverName = name.endsWith('.') ? name.chopped(1) : name;
    if (SSL_set1_host(d_->ssl, name.constData()) != 1 ||
        (!serverName.isEmpty() && SSL_set_tlsext_host_name(d_->ssl, serverName.constData()) != 1)) {
        failure_ = openSslError();
        return false;
    }
    return true;
}

void AxTlsPipe::fail()
{
    state_ = State::Failed;
    const long v = d_->ssl ? SSL_get_verify_result(d_->ssl) : X509_V_OK;
    QString why = openSslError();
    if (v != X509_V_OK)
        why = QString::fromLatin1(X509_verify_cert_error_string(v)) + (why.isEmpty() ? QString() : QLatin1String("; ") + why);
    failure_ = why.isEmpty() ? QStringLiteral("TLS failure") : why;
}

void AxTlsPipe::advanceHandshake()
{
    ERR_clear_error();
    const int r = SSL_do_handshake(d_->ssl);
    if (r == 1) {
        state_ = State::Open;
        return;
    }
    const int e = SSL_get_error(d_->ssl, r);
    if (e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE)
        fail();
}

AxTlsPipe::State AxTlsPipe::take(const char* data, qint64 length)
{
    plainLength_ = 0;
    if (state_ != State::Handshaking && state_ != State::Open)
        return state_;
    if (length > 0 && BIO_write(SSL_get_rbio(d_->ssl), data, static_cast<int>(length)) != length) {
        fail();
        return state_;
    }
    if (state_ == State::Handshaking)
        advanceHandshake();
    if (state_ != State::Open)
        return state_;
    // TLS 1.3 sends its tickets after the handshake: a read also takes those. The error
    // queue is empty here (every failure drains it), so no clearing on this path.
    BIO* in = SSL_get_rbio(d_->ssl);
    for (;;) {
        if (plainCapacity_ - plainLength_ < kReadStep) {
            const size_t grown = std::max<size_t>(plainCapacity_ * 2, plainLength_ + kReadStep);
            auto bigger = std::make_unique_for_overwrite<char[]>(grown);
            if (plainLength_ > 0)
                std::memcpy(bigger.get(), plain_.get(), plainLength_);
            plain_ = std::move(bigger);
            plainCapacity_ = grown;
        }
        const int n = SSL_read(d_->ssl, plain_.get() + plainLength_, kReadStep);
        if (n <= 0) {
            readFailed(n);
            break;
        }
        plainLength_ += static_cast<size_t>(n);
        // Nothing more buffered or received: the next read would only say so.
        if (BIO_ctrl_pending(in) == 0 && !SSL_has_pending(d_->ssl))
            break;
    }
    // Bytes that waited for a handshake under way go now, when it has its answer.
    if (state_ == State::Open && !unsent_.isEmpty())
        sealUnsent();
    return state_;
}

void AxTlsPipe::readFailed(int result)
{
    const int e = SSL_get_error(d_->ssl, result);
    if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE)
        return;
    if (e == SSL_ERROR_ZERO_RETURN) {
        state_ = State::Closed; // the peer's close_notify
        return;
    }
    fail();
}

bool AxTlsPipe::seal(const char* data, qint64 length)
{
    if (state_ != State::Open)
        return false;
    if (!unsent_.isEmpty()) {
        unsent_.append(data, length); // after the bytes that wait, in order
        return sealUnsent();
    }
    qint64 done = 0;
    while (done < length) {
        const int n = SSL_write(d_->ssl, data + done, static_cast<int>(std::min<qint64>(length - done, 1 << 30)));
        if (n > 0) {
            done += n;
            continue;
        }
        const int e = SSL_get_error(d_->ssl, n);
        if (e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE) {
            fail();
            return false;
        }
        // A handshake under way (the server renegotiates) needs its answer first: the
        // bytes wait, from where this write began, and go when it has come (take()).
        unsent_.append(data + done, length - done);
        return true;
    }
    return true;
}

bool AxTlsPipe::sealUnsent()
{
    ERR_clear_error();
    while (!unsent_.isEmpty()) {
        const int n = SSL_write(d_->ssl, unsent_.constData(), static_cast<int>(std::min<qsizetype>(unsent_.size(), 1 << 30)));
        if (n > 0) {
            unsent_.remove(0, n);
            continue;
        }
        const int e = SSL_get_error(d_->ssl, n);
        if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE)
            return true;
        fail();
        return false;
    }
    return true;
}

void AxTlsPipe::close()
{
    if (state_ != State::Open)
        return;
    ERR_clear_error();
    SSL_shutdown(d_->ssl);
    state_ = State::Closed;
}

bool AxTlsPipe::hasOutgoing() const { return d_ && d_->out && BIO_ctrl_pending(d_->out) > 0; }

void AxTlsPipe::sendTo(QTcpSocket* socket)
{
    if (!d_ || !d_->out || !socket)
        return;
    char* data = nullptr;
    const long length = BIO_get_mem_data(d_->out, &data);
    if (length <= 0)
        return;
    long sent = 0;
    if (socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState) {
        // No SIGPIPE from a peer that vanished; never blocks.
        const ssize_t n = ::send(static_cast<int>(socket->socketDescriptor()), data, static_cast<size_t>(length),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0)
            sent = static_cast<long>(n);
    }
    if (sent < length)
        socket->write(data + sent, length - sent);
    (void)BIO_reset(d_->out);
}

QByteArray AxTlsPipe::takeOutgoing()
{
    if (!d_ || !d_->out)
        return {};
    const size_t pending = BIO_ctrl_pending(d_->out);
    if (pending == 0)
        return {};
    QByteArray bytes(static_cast<qsizetype>(pending), Qt::Uninitialized);
    const int n = BIO_read(d_->out, bytes.data(), static_cast<int>(pending));
    bytes.resize(n > 0 ? n : 0);
    return bytes;
}

} // namespace ax
