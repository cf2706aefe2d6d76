#include "TestCerts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace axpeer {

namespace {

struct Deleter {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(PKCS12* p) const { PKCS12_free(p); }
    void operator()(BIO* p) const { BIO_free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter>;
using Cert = std::unique_ptr<X509, Deleter>;

Key newKey() { return Key(EVP_EC_gen("P-256")); }

bool addExt(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// A certificate for `key`, signed by `issuerKey` (self-signed when issuer is null).
Cert makeCert(EVP_PKEY* key, const char* cn, long serial, X509* issuer, EVP_PKEY* issuerKey, bool ca,
              const char* san, const char* eku)
{
    Cert c(X509_new());
    if (!c)
        return nullptr;
    X509_set_version(c.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(c.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c.get()), 60L * 60 * 24 * 365);
    X509_set_pubkey(c.get(), key);
    X509_NAME* name = X509_get_subject_name(c.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    X509* iss = issuer ? issuer : c.get();
    X509_set_issuer_name(c.get(), X509_get_subject_name(iss));
    bool ok = true;
    if (ca) {
        ok &= addExt(c.get(), iss, NID_basic_constraints, "critical,CA:TRUE");
        ok &= addExt(c.get(), iss, NID_key_usage, "critical,keyCertSign,cRLSign");
        ok &= addExt(c.get(), iss, NID_subject_key_identifier, "hash");
    } else {
        ok &= addExt(c.get(), iss, NID_basic_constraints, "critical,CA:FALSE");
        ok &= addExt(c.get(), iss, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        if (eku)
            ok &= addExt(c.get(), iss, NID_ext_key_usage, eku);
        if (san)
            ok &= addExt(c.get(), iss, NID_subject_alt_name, san);
    }
    ok &= addExt(c.get(), iss, NID_authority_key_identifier, "keyid:always");
    if (!ok || X509_sign(c.get(), issuerKey ? issuerKey : key, EVP_sha256()) == 0)
        return nullptr;
    return c;
}

bool writeCert(const QString& path, X509* cert)
{
    std::unique_ptr<BIO, Deleter> bio(BIO_new_file(QFile::encodeName(path).constData(), "w"));
    return bio && PEM_write_bio_X509(bio.get(), cert) == 1;
}

bool writeKey(const QString& path, EVP_PKEY* key)
{
    std::unique_ptr<BIO, Deleter> bio(BIO_new_file(QFile::encodeName(path).constData(), "w"));
    return bio && PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
}

bool writeP12(const QString& path, EVP_PKEY* key, X509* cert, const QString& pass)
{
    const QByteArray pw = pass.toUtf8();
    std::unique_ptr<PKCS12, Deleter> p12(PKCS12_create(pw.constData(), "cli", key, cert, nullptr, NID_aes_256_cbc,
                                                       NID_aes_256_cbc, PKCS12_DEFAULT_ITER, PKCS12_DEFAULT_ITER, 0));
    if (!p12)
        return false;
    std::unique_ptr<BIO, Deleter> bio(BIO_new_file(QFile::encodeName(path).constData(), "wb"));
    return bio && i2d_PKCS12_bio(bio.get(), p12.get()) == 1;
}

} // namespace

namespace {

TestCerts pathsIn(const QString& dir, const QString& clientPassword)
{
    TestCerts t;
    t.dir = dir;
    t.caFile = dir + QStringLiteral("/ca.pem");
    t.caKeyFile = dir + QStringLiteral("/ca.key");
    t.serverCertFile = dir + QStringLiteral("/server.pem");
    t.serverKeyFile = dir + QStringLiteral("/server.key");
    t.wrongHostCertFile = dir + QStringLiteral("/wrong-host.pem");
    t.wrongHostKeyFile = dir + QStringLiteral("/wrong-host.key");
    t.clientP12File = dir + QStringLiteral("/cli.p12");
    t.otherCaFile = dir + QStringLiteral("/other-ca.pem");
    t.encryCertFile = dir + QStringLiteral("/encry_cert.pem");
    t.encryKeyFile = dir + QStringLiteral("/encry_cert.key");
    t.clientPassword = clientPassword;
    return t;
}

} // namespace

std::optional<TestCerts> TestCerts::openOrMake(const QString& dir, const QString& clientPassword)
{
    const TestCerts t = pathsIn(dir, clientPassword);
    for (const QString* f : {&t.caFile, &t.caKeyFile, &t.serverCertFile, &t.serverKeyFile, &t.wrongHostCertFile,
                             &t.wrongHostKeyFile, &t.clientP12File, &t.otherCaFile, &t.encryCertFile, &t.encryKeyFile})
        if (!QFileInfo(*f).isFile() || QFileInfo(*f).size() == 0)
            return make(dir, clientPassword);
    return t;
}

std::optional<TestCerts> TestCerts::make(const QString& dir, const QString& clientPassword)
{
    QDir().mkpath(dir);
    const TestCerts t = pathsIn(dir, clientPassword);

    Key caKey = newKey(), serverKey = newKey(), wrongKey = newKey(), clientKey = newKey(), otherKey = newKey();
    if (!caKey || !serverKey || !wrongKey || !clientKey || !otherKey)
        return std::nullopt;
    Cert ca = makeCert(caKey.get(), "Peer Test CA", 1, nullptr, nullptr, true, nullptr, nullptr);
    Cert other = makeCert(otherKey.get(), "Peer Other CA", 2, nullptr, nullptr, true, nullptr, nullptr);
    if (!ca || !other)
        return std::nullopt;
    // Clients name the server by its entries (the common name counts for nothing here):
    // the loopback address and "localhost".
    Cert server = makeCert(serverKey.get(), "127.0.0.1", 10, ca.get(), caKey.get(), false,
                           "IP:127.0.0.1,DNS:localhost", "serverAuth");
    Cert wrong = makeCert(wrongKey.get(), "wrong-host.invalid", 11, ca.get(), caKey.get(), false,
                          "DNS:wrong-host.invalid,IP:127.0.0.2", "serverAuth");
    Cert client = makeCert(clientKey.get(), "peer test client", 12, ca.get(), caKey.get(), false, nullptr,
                           "clientAuth");
    if (!server || !wrong || !client)
        return std::nullopt;
    // The field protection's key pair: RSA, as the client's PKCS#1 v1.5 blocks need.
    Key encryKey(EVP_RSA_gen(2048));
    Cert encry = encryKey ? makeCert(encryKey.get(), "peer cloud gateway", 13, ca.get(), caKey.get(), false, nullptr, nullptr)
                          : nullptr;
    if (!encry)
        return std::nullopt;
    const bool ok = writeCert(t.caFile, ca.get()) && writeKey(t.caKeyFile, caKey.get()) && writeCert(t.otherCaFile, other.get()) &&
                    writeCert(t.serverCertFile, server.get()) && writeKey(t.serverKeyFile, serverKey.get()) &&
                    writeCert(t.wrongHostCertFile, wrong.get()) && writeKey(t.wrongHostKeyFile, wrongKey.get()) &&
                    writeP12(t.clientP12File, clientKey.get(), client.get(), clientPassword) &&
                    writeCert(t.encryCertFile, encry.get()) && writeKey(t.encryKeyFile, encryKey.get());
    if (!ok)
        return std::nullopt;
    return t;
}

Peer::Config TestCerts::peerConfig() const
{
    Peer::Config c;
    c.tcp = true;
    c.tls = true;
    c.certFile = serverCertFile;
    c.keyFile = serverKeyFile;
    c.caFile = caFile;
    return c;
}

const TestCerts& TestCerts::shared()
{
    static QTemporaryDir tmp;
    static const TestCerts certs = make(tmp.path()).value_or(TestCerts{});
    return certs;
}

} // namespace axpeer
