// What a web view's own roots vouch for: a chain that leads to them, for the page's host,
// and only a certificate a TLS client takes for a server (its purpose, and the security
// level of the client's keys and signatures).
#include "platform/Http.h"

#include <QByteArray>
#include <QSslCertificate>
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

struct OpenSslFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, OpenSslFree>;
using Cert = std::unique_ptr<X509, OpenSslFree>;

struct Leaf {
    const char* keyUsage = "critical,digitalSignature,keyEncipherment";
    const char* extendedKeyUsage = "serverAuth"; // none: no extension
    const char* san = "DNS:open.example";
    const EVP_MD* (*digest)() = EVP_sha256;
    int rsaBits = 2048;
};

bool extend(X509* cert, X509* issuer, int nid, const char* value)
{
    if (!value)
        return true;
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    const bool ok = ext && X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// A certificate of `key` for `cn`; a CA's when `leaf` is null. Self-signed without issuer.
Cert issue(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuerKey, const Leaf* leaf)
{
    static long serial = 1;
    Cert c(X509_new());
    X509_set_version(c.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c.get()), serial++);
    X509_gmtime_adj(X509_getm_notBefore(c.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c.get()), 24L * 3600);
    X509_set_pubkey(c.get(), key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(c.get()), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    X509* iss = issuer ? issuer : c.get();
    X509_set_issuer_name(c.get(), X509_get_subject_name(iss));
    bool ok = true;
    if (!leaf) {
        ok = extend(c.get(), iss, NID_basic_constraints, "critical,CA:TRUE") &&
             extend(c.get(), iss, NID_key_usage, "critical,keyCertSign,cRLSign") &&
             extend(c.get(), iss, NID_subject_key_identifier, "hash");
    } else {
        ok = extend(c.get(), iss, NID_basic_constraints, "critical,CA:FALSE") &&
             extend(c.get(), iss, NID_key_usage, leaf->keyUsage) &&
             extend(c.get(), iss, NID_ext_key_usage, leaf->extendedKeyUsage) &&
             extend(c.get(), iss, NID_subject_alt_name, leaf->san) &&
             extend(c.get(), iss, NID_authority_key_identifier, "keyid:always");
    }
    const EVP_MD* md = leaf ? leaf->digest() : EVP_sha256();
    if (!ok || X509_sign(c.get(), issuerKey ? issuerKey : key, md) == 0)
        return nullptr;
    return c;
}

QSslCertificate toQt(X509* x)
{
    unsigned char* der = nullptr;
    const int n = i2d_X509(x, &der);
    const QByteArray bytes(reinterpret_cast<const char*>(der), n > 0 ? n : 0);
    OPENSSL_free(der);
    return QSslCertificate(bytes, QSsl::Der);
}

} // namespace

TEST(ChainTrust, TheViewsOwnRootsVouchOnlyForWhatATlsClientTakesForItsServer)
{
    // An RSA CA, so that its signatures can also be made with the old digests.
    Key caKey(EVP_RSA_gen(2048)), otherKey(EVP_RSA_gen(2048));
    ASSERT_TRUE(caKey && otherKey);
    Cert ca = issue(caKey.get(), "Open Account Test CA", nullptr, nullptr, nullptr);
    Cert other = issue(otherKey.get(), "Other CA", nullptr, nullptr, nullptr);
    ASSERT_TRUE(ca && other);
    const QList<QSslCertificate> roots{toQt(ca.get())};

    struct Case {
        const char* what;
        Leaf leaf;
        const char* host;
        bool signedByOther;
        bool trusted;
    };
    const Case cases[] = {
        {"a server certificate for the host (the control)", {}, "open.example", false, true},
        {"the same for an address", {.san = "IP:127.0.0.1"}, "127.0.0.1", false, true},
        {"another host", {}, "other.example", false, false},
        {"a CA the view does not trust", {}, "open.example", true, false},
        {"for client authentication only", {.extendedKeyUsage = "clientAuth"}, "open.example", false, false},
        {"for certificate signing only", {.keyUsage = "critical,keyCertSign", .extendedKeyUsage = nullptr},
         "open.example", false, false},
        {"signed with MD5", {.digest = EVP_md5}, "open.example", false, false},
        {"signed with SHA-1", {.digest = EVP_sha1}, "open.example", false, false},
        {"an RSA key of 1024 bits", {.rsaBits = 1024}, "open.example", false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Key key(EVP_RSA_gen(static_cast<unsigned>(k.leaf.rsaBits)));
        ASSERT_TRUE(key);
        Cert leaf = k.signedByOther ? issue(key.get(), "open.example", other.get(), otherKey.get(), &k.leaf)
                                    : issue(key.get(), "open.example", ca.get(), caKey.get(), &k.leaf);
        ASSERT_TRUE(leaf) << "the test could not make the certificate";
        EXPECT_EQ(axp::Http::chainTrusted({toQt(leaf.get())}, roots, QString::fromLatin1(k.host)), k.trusted);
    }
}
