#include "network/AxSecretToolkit.h"

#include "config/AxConfigration.h"
#include "network/AxBase64.h"
#include "network/AxNetEvent.h"
#include "network/AxSecretKeyInfo.h"
#include "network/AxTablePacket.h"
#include "platform/Sandbox.h"

#include <QFile>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace ax {

namespace {

constexpr int kPkcs1Overhead = 11; // bytes of PKCS#1 v1.5 padding per RSA block
const QString kSecretKeyColumn = QStringLiteral("secret_key_info");

const EVP_CIPHER* aesEcb(int keyLength)
{
    switch (keyLength) {
    case 16: return EVP_aes_128_ecb();
    case 24: return EVP_aes_192_ecb();
    case 32: return EVP_aes_256_ecb();
    default: return nullptr;
    }
}

// The key bytes: UTF-8 of the key text, zero-filled or cut to the key length.
QByteArray aesKeyBytes(const QString& key, int keyLength)
{
    QByteArray bytes = key.toUtf8();
    bytes.resize(keyLength, '\0');
    return bytes;
}

std::optional<QByteArray> aesEcbRun(bool encrypt, int keyLength, const QByteArray& key,
                                    const QByteArray& input)
{
    const EVP_CIPHER* cipher = aesEcb(keyLength);
    if (!cipher)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                       &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr,
                                  reinterpret_cast<const unsigned char*>(key.constData()),
                                  nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    QByteArray out(input.size() + EVP_CIPHER_block_size(cipher), Qt::Uninitialized);
    int n1 = 0;
    int n2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(input.constData()),
                         static_cast<int>(input.size())) != 1
        || EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1)
        return std::nullopt;
    out.resize(n1 + n2);
    return out;
}

} // namespace

void AxSecretToolkit::KeyDeleter::operator()(evp_pkey_st* key) const
{
    EVP_PKEY_free(key);
}

QString AxSecretToolkit::certificatePath()
{
    // The gateway's certificate is a deployment value: the setting names its PEM file;
    // without it the package's certificate is used.
    const QString file = AxConfigration::readConfigWithKey(QStringLiteral("encry_cert_file")).toString();
    if (!file.isEmpty())
        return file;
    return axp::Sandbox::pathForResource(QStringLiteral("encry_cert"), QStringLiteral("pem"));
}

AxSecretToolkit& AxSecretToolkit::getInstance()
{
    // A function-local static is created once even when two threads ask together.
    static AxSecretToolkit instance(certificatePath());
    instance.useCertificate(certificatePath());
    return instance;
}

bool AxSecretToolkit::protect(AxNetEvent* event)
{
    static AxSecretToolkit& toolkit = getInstance();
    auto* packet = event ? dynamic_cast<AxTablePacket*>(event->getPacketObject()) : nullptr;
    if (!packet || toolkit.columnsIn(packet->getFunctionId()).isEmpty())
        return false;
    return getInstance().secretIn(event);
}

AxSecretToolkit::AxSecretToolkit(const QString& certPath)
    : publicKey_(getPublicKey(certPath)), certPath_(certPath)
{
    loadColumns();
}

void AxSecretToolkit::useCertificate(const QString& certPath)
{
    std::lock_guard lock(mutex_);
    if (certPath == certPath_)
        return;
    publicKey_ = getPublicKey(certPath);
    certPath_ = certPath;
}

AxSecretToolkit::~AxSecretToolkit() = default;

std::unique_ptr<evp_pkey_st, AxSecretToolkit::KeyDeleter>
AxSecretToolkit::getPublicKey(const QString& certPath)
{
    if (certPath.isEmpty())
        return nullptr;
    QFile file(certPath);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QString pem = QString::fromUtf8(file.readAll());
    pem.remove(QStringLiteral("-----BEGIN CERTIFICATE-----"));
    pem.remove(QStringLiteral("-----END CERTIFICATE-----"));
    const QByteArray der = AxBase64::decodeBase64String(pem);
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    std::unique_ptr<X509, decltype(&X509_free)> cert(d2i_X509(nullptr, &p, der.size()), &X509_free);
    if (!cert)
        return nullptr;
    std::unique_ptr<evp_pkey_st, KeyDeleter> key(X509_get_pubkey(cert.get()));
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA)
        return nullptr;
    return key;
}

void AxSecretToolkit::loadColumns()
{
    std::lock_guard lock(mutex_);
    columnsInMaps_ = {
        {819200, {QStringLiteral("password"), QStringLiteral("safety_info")}},
        {819202, {QStringLiteral("password")}},
        {819215, {QStringLiteral("bank_password"), QStringLiteral("fund_password")}},
        {819216, {QStringLiteral("bank_password"), QStringLiteral("fund_password")}},
        {819218, {QStringLiteral("new_password"), QStringLiteral("old_password")}},
    };
}

QStringList AxSecretToolkit::columnsIn(int functionId) const
{
    std::lock_guard lock(mutex_);
    return columnsInMaps_.value(functionId);
}

bool AxSecretToolkit::secretIn(AxNetEvent* event) const
{
    if (!event)
        return false;
    auto* packet = dynamic_cast<AxTablePacket*>(event->getPacketObject());
    if (!packet)
        return false;
    const QStringList columns = columnsIn(packet->getFunctionId());
    if (columns.isEmpty())
        return false;

    const AxSecretKeyInfo key(AxSecretKeyInfo::kAes256);
    for (const QString& column : columns) {
        if (!packet->isExistsColumn(column))
            continue;
        const std::optional<QString> plain = packet->getStringValue(column);
        if (!plain)
            continue;
        // A value that cannot be enciphered goes out empty, never in clear.
        packet->setStringValue(encrypt(*plain, &key).value_or(QString()), column);
    }
    packet->locateRow(0);
    packet->addStringColumn(kSecretKeyColumn);
    packet->nextRow();
    packet->setStringValue(encodeRSA(key.toString()).value_or(QString()), kSecretKeyColumn);

    const std::unique_ptr<AxByteData> body = packet->pack();
    event->setMessageBody(body.get(), packet->getCharset());
    return true;
}

bool AxSecretToolkit::secretOut(AxNetEvent* event, AxTablePacket* packet) const
{
    if (!event || !packet)
        return false;
    std::lock_guard lock(mutex_);
    if (columnsOutMaps_.value(packet->getFunctionId()).isEmpty())
        return false;
    // Request keys are never kept (putEvent stores none): nothing to decipher with.
    return false;
}

void AxSecretToolkit::putEvent(AxNetEvent*, int) const
{
    // Keys are kept only for answers that carry enciphered columns; none does.
}

std::optional<QString> AxSecretToolkit::encrypt(const QString& text, const AxSecretKeyInfo* key)
{
    if (!key || key->secret() != AxSecretKeyInfo::kAes256 || key->random().isEmpty())
        return std::nullopt;
    return encryptAES256(text, key->random());
}

std::optional<QString> AxSecretToolkit::decrypt(const QString& text, const AxSecretKeyInfo* key)
{
    if (!key || key->secret() != AxSecretKeyInfo::kAes256 || key->random().isEmpty())
        return std::nullopt;
    return decryptAES256(text, key->random());
}

std::optional<QString> AxSecretToolkit::encryptAES256(const QString& text, const QString& key)
{
    return encryptAES(32, text, key);
}

std::optional<QString> AxSecretToolkit::encryptAES128(const QString& text, const QString& key)
{
    return encryptAES(16, text, key);
}

std::optional<QString> AxSecretToolkit::decryptAES256(const QString& text, const QString& key)
{
    return decryptAES(32, text, key);
}

std::optional<QString> AxSecretToolkit::decryptAES128(const QString& text, const QString& key)
{
    return decryptAES(16, text, key);
}

std::optional<QString> AxSecretToolkit::encryptAES(int keyLength, const QString& text,
                                                   const QString& key)
{
    if (text.isNull() || key.isNull())
        return std::nullopt;
    const auto cipher = aesEcbRun(true, keyLength, aesKeyBytes(key, keyLength), text.toUtf8());
    if (!cipher)
        return std::nullopt;
    return AxBase64::encodeBase64Data(*cipher);
}

std::optional<QString> AxSecretToolkit::decryptAES(int keyLength, const QString& text,
                                                   const QString& key)
{
    if (text.isNull() || key.isNull())
        return std::nullopt;
    const auto plain = aesEcbRun(false, keyLength, aesKeyBytes(key, keyLength),
                                 AxBase64::decodeBase64String(text));
    if (!plain)
        return std::nullopt;
    QString out = QString::fromUtf8(*plain);
    if (out.toUtf8() != *plain)
        return std::nullopt;
    return out;
}

std::optional<QString> AxSecretToolkit::encodeRSA(const QString& text) const
{
    std::lock_guard lock(mutex_);
    if (!publicKey_)
        return std::nullopt;
    const int block = EVP_PKEY_get_size(publicKey_.get());
    const int chunk = block - kPkcs1Overhead;
    if (chunk <= 0)
        return std::nullopt;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
        EVP_PKEY_CTX_new(publicKey_.get(), nullptr), &EVP_PKEY_CTX_free);
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1
        || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
        return std::nullopt;

    const QByteArray plain = text.toUtf8();
    QByteArray out;
    for (qsizetype pos = 0; pos < plain.size(); pos += chunk) {
        const qsizetype len = qMin<qsizetype>(chunk, plain.size() - pos);
        size_t outLen = static_cast<size_t>(block);
        QByteArray piece(block, Qt::Uninitialized);
        if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(piece.data()), &outLen,
                             reinterpret_cast<const unsigned char*>(plain.constData() + pos),
                             static_cast<size_t>(len)) != 1)
            return std::nullopt;
        out.append(piece.constData(), static_cast<qsizetype>(outLen));
    }
    return QString::fromLatin1(out.toBase64());
}

void AxSecretToolkit::setVolume64(bool on)
{
    AxNetEvent::setVolume64(on);
}

bool AxSecretToolkit::isVolume64()
{
    return AxNetEvent::isVolume64();
}

} // namespace ax
