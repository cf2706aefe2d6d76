#include "hybrid/account_opening/CaHandle.h"

#include "config/AxConfigration.h"
#include "platform/CredentialStore.h"
#include "platform/Sandbox.h"
#include "platform/Secret.h"
#include "platform/Timer.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <memory>
#include <thread>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace ax {

namespace {

const QString kSnService = QStringLiteral("sjkh.cert");
const QString kPendingService = QStringLiteral("sjkh.cert.pending");
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

QByteArray bioText(BIO* bio)
{
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    return n > 0 ? QByteArray(data, int(n)) : QByteArray();
}

// Hex SHA-256 of the key's SubjectPublicKeyInfo: names a pending key by its public half.
QString publicKeyHash(EVP_PKEY* key)
{
    unsigned char* der = nullptr;
    const int n = i2d_PUBKEY(key, &der);
    if (n <= 0)
        return {};
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(der, size_t(n), md, &len, EVP_sha256(), nullptr);
    OPENSSL_free(der);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(md), int(len)).toHex());
}

const EVP_MD* digest() { return CaHandle::md5Compatibility() ? EVP_md5() : EVP_sha256(); }

struct Made {
    QByteArray request;  // PEM
    QByteArray key;      // encrypted PKCS#8 PEM
    QString keyHash;
};

// Runs on the worker thread: touches no object of the client.
Made makeKeyAndRequest(QByteArray password, const EVP_MD* md)
{
    Made out;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr);
    EVP_PKEY* raw = nullptr;
    BIGNUM* e = BN_new();
    const bool generated = ctx && e && BN_set_word(e, RSA_F4) == 1 && EVP_PKEY_keygen_init(ctx) == 1 &&
                           EVP_PKEY_CTX_set_rsa_keygen_bits(ctx, 2048) == 1 &&
                           EVP_PKEY_CTX_set1_rsa_keygen_pubexp(ctx, e) == 1 && EVP_PKEY_keygen(ctx, &raw) == 1;
    BN_free(e);
    EVP_PKEY_CTX_free(ctx);
    Pkey key(raw);
    if (!generated || !key) {
        axp::wipeSecret(password);
        return out;
    }
    X509_REQ* req = X509_REQ_new();
    X509_NAME* name = X509_NAME_new();
    bool ok = req && name && X509_REQ_set_version(req, 0) == 1 &&
              X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("dozere"), -1, -1, 0) == 1 &&
              X509_REQ_set_subject_name(req, name) == 1 && X509_REQ_set_pubkey(req, key.get()) == 1 &&
              X509_REQ_sign(req, key.get(), md) > 0;
    BIO* reqBio = BIO_new(BIO_s_mem());
    ok = ok && reqBio && PEM_write_bio_X509_REQ(reqBio, req) == 1;
    if (ok)
        out.request = bioText(reqBio);
    BIO_free(reqBio);
    X509_NAME_free(name);
    X509_REQ_free(req);
    BIO* keyBio = BIO_new(BIO_s_mem());
    ok = ok && keyBio &&
         PEM_write_bio_PKCS8PrivateKey(keyBio, key.get(), EVP_aes_256_cbc(), password.data(), int(password.size()), nullptr,
                                       nullptr) == 1;
    if (ok) {
        out.key = bioText(keyBio);
        out.keyHash = publicKeyHash(key.get());
    } else {
        out.request.clear();
    }
    BIO_free(keyBio);
    axp::wipeSecret(password);
    return out;
}

bool writeOwnerOnly(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
        return false;
    const bool ok = f.write(bytes) == bytes.size();
    f.close();
    return ok;
}

QByteArray readAll(const QString& path, qint64 limit = 1 << 20)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(limit) : QByteArray();
}

QString pendingPath(const QString& hash) { return CertFileUtil::getCertFileDir() + QStringLiteral("/pending_%1.pem").arg(hash); }
QString keyPath(const QString& sn) { return CertFileUtil::getCertFileDir() + QStringLiteral("/prikey_%1.pem").arg(sn); }

Pkey certificatePublicKey(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    X509* cert = nullptr;
    if (bytes.contains("-----BEGIN")) {
        // The page may have percent-encoded the blanks and line breaks of the PEM.
        bytes = QByteArray::fromPercentEncoding(bytes);
        BIO* bio = BIO_new_mem_buf(bytes.constData(), int(bytes.size()));
        cert = bio ? PEM_read_bio_X509(bio, nullptr, nullptr, nullptr) : nullptr;
        BIO_free(bio);
    } else {
        QByteArray b64 = QByteArray::fromPercentEncoding(bytes);
        b64 = b64.simplified().replace(' ', "");
        auto der = QByteArray::fromBase64Encoding(b64, QByteArray::AbortOnBase64DecodingErrors);
        if (der && !der.decoded.isEmpty()) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(der.decoded.constData());
            cert = d2i_X509(nullptr, &p, long(der.decoded.size()));
        }
    }
    if (!cert)
        return nullptr;
    Pkey key(X509_get_pubkey(cert));
    X509_free(cert);
    return key;
}

} // namespace

// --- CertFileUtil ------------------------------------------------------------------------

QString CertFileUtil::getCertFileDir()
{
    const QString dir = QDir(axp::Sandbox::documentsDir()).filePath(QStringLiteral("cert"));
    if (!QDir(dir).exists()) {
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return dir;
}

bool CertFileUtil::isUsableSn(const QString& sn)
{
    static const QRegularExpression usable(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return usable.match(sn).hasMatch();
}

bool CertFileUtil::saveSnPassFile(const QString& sn, const QString& password)
{
    if (!isUsableSn(sn))
        return false;
    return axp::CredentialStore::set(kSnService, sn, password);
}

QString CertFileUtil::readSnPassFile(const QString& sn)
{
    if (!isUsableSn(sn))
        return QStringLiteral("-10");
    if (!axp::CredentialStore::get(kSnService, sn) || !QFile::exists(keyPath(sn)))
        return QStringLiteral("-2");
    return QStringLiteral("0");
}

std::optional<QString> CertFileUtil::passwordOf(const QString& sn)
{
    if (!isUsableSn(sn))
        return std::nullopt;
    return axp::CredentialStore::get(kSnService, sn);
}

bool CertFileUtil::writeFileWithNSStrng(const QString& path, const QByteArray& content) { return writeOwnerOnly(path, content); }

// --- CaHandle ----------------------------------------------------------------------------

CaHandle::CaHandle(QObject* parent) : QObject(parent) { dropStalePending(); }

CaHandle::~CaHandle() { dropPending(); }

void CaHandle::dropPending()
{
    for (const QString& hash : std::as_const(pendingKeys_)) {
        QFile::remove(pendingPath(hash));
        axp::CredentialStore::remove(kPendingService, hash);
    }
    pendingKeys_.clear();
}

void CaHandle::dropStalePending()
{
    const QDir dir(CertFileUtil::getCertFileDir());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    static const QRegularExpression name(QStringLiteral("^pending_([0-9a-f]{64})\\.pem$"));
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("pending_*.pem")}, QDir::Files)) {
        const QRegularExpressionMatch m = name.match(f.fileName());
        if (!m.hasMatch() || f.lastModified().toUTC().secsTo(now) < kPendingMaxAgeSecs)
            continue;
        QFile::remove(f.filePath());
        axp::CredentialStore::remove(kPendingService, m.captured(1));
    }
}

bool CaHandle::md5Compatibility()
{
    return AxConfigration::readConfigWithKey(QStringLiteral("sjkh_cert_md5")).toString() == QLatin1String("1");
}

void CaHandle::setPassWord(const QString& password, std::function<void(const QString&)> done)
{
    if (password.isEmpty()) {
        // No password, no protection for the key: nothing is made.
        axp::postToMain([done] { done(QString()); }, this);
        return;
    }
    ++pending_;
    QByteArray secret = password.toUtf8();
    const EVP_MD* md = digest();
    QPointer<CaHandle> self(this);
    auto keep = std::make_shared<QString>(axp::ownedSecretCopy(password));
    std::thread([secret, md, self, keep, done = std::move(done)]() mutable {
        Made made = makeKeyAndRequest(std::move(secret), md);
        axp::postToMain([self, keep, made, done] {
            if (!self)
                return;
            --self->pending_;
            QString request;
            if (!made.request.isEmpty() && writeOwnerOnly(pendingPath(made.keyHash), made.key) &&
                axp::CredentialStore::set(kPendingService, made.keyHash, *keep)) {
                self->pendingKeys_.append(made.keyHash);
                CertFileUtil::writeFileWithNSStrng(CertFileUtil::getCertFileDir() + QStringLiteral("/csr.pem"), made.request);
                request = QString::fromUtf8(made.request);
            } else if (!made.keyHash.isEmpty()) {
                QFile::remove(pendingPath(made.keyHash));
            }
            axp::wipeSecret(*keep);
            done(request);
        });
    }).detach();
}

bool CaHandle::saveCert(const QString& sn, const QString& certText)
{
    if (!CertFileUtil::isUsableSn(sn))
        return false;
    Pkey pub = certificatePublicKey(certText);
    if (!pub)
        return false;
    const QString hash = publicKeyHash(pub.get());
    const QString pending = pendingPath(hash);
    std::optional<QString> password = axp::CredentialStore::get(kPendingService, hash);
    if (hash.isEmpty() || !QFile::exists(pending) || !password)
        return false;
    const QByteArray key = readAll(pending);
    if (key.isEmpty() || !writeOwnerOnly(keyPath(sn), key) || !CertFileUtil::saveSnPassFile(sn, *password)) {
        axp::wipeSecret(*password);
        return false;
    }
    axp::wipeSecret(*password);
    writeOwnerOnly(CertFileUtil::getCertFileDir() + QStringLiteral("/cert_%1.txt").arg(sn), certText.toUtf8());
    QFile::remove(pending);
    axp::CredentialStore::remove(kPendingService, hash);
    pendingKeys_.removeAll(hash);
    return true;
}

std::optional<QString> CaHandle::sign(const QString& sn, const QByteArray& text) const
{
    if (!CertFileUtil::isUsableSn(sn) || !QFile::exists(keyPath(sn)))
        return std::nullopt;
    std::optional<QString> password = CertFileUtil::passwordOf(sn);
    if (!password)
        return std::nullopt;
    const QByteArray pem = readAll(keyPath(sn));
    QByteArray pass = password->toUtf8();
    axp::wipeSecret(*password);
    BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    Pkey key(bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, pass.data()) : nullptr);
    BIO_free(bio);
    axp::wipeSecret(pass);
    if (!key)
        return std::nullopt;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t len = 0;
    QByteArray sig;
    bool ok = ctx && EVP_DigestSignInit(ctx, nullptr, digest(), nullptr, key.get()) == 1 &&
              EVP_DigestSign(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(text.constData()), size_t(text.size())) == 1;
    if (ok) {
        sig.resize(qsizetype(len));
        ok = EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &len,
                            reinterpret_cast<const unsigned char*>(text.constData()), size_t(text.size())) == 1;
        sig.resize(qsizetype(len));
    }
    EVP_MD_CTX_free(ctx);
    if (!ok)
        return std::nullopt;
    return QString::fromLatin1(sig.toBase64());
}

} // namespace ax
