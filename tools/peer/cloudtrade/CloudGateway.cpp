#include "CloudGateway.h"

#include "cloudtrade/AxCloudTradePackets.h"
#include "network/AxSecretToolkit.h"

#include <QFile>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace axpeer {

namespace {

const QString kSecretKeyInfo = QStringLiteral("secret_key_info");
const QString kTradeSession = QStringLiteral("trade_session");
constexpr int kLogin = 819200;

const ax::AxPacketSpec* specOf(int system, int function)
{
    for (const ax::AxPacketSpec* spec : ax::cloudTradePacketSpecs())
        if (spec->subSystemNo == system && spec->functionId == function)
            return spec;
    return nullptr;
}

std::optional<QByteArray> aesEcbDecrypt(const QByteArray& key, const QByteArray& cipherText)
{
    if (key.size() != 32)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr,
                                   reinterpret_cast<const unsigned char*>(key.constData()), nullptr) != 1)
        return std::nullopt;
    QByteArray out(cipherText.size() + 32, Qt::Uninitialized);
    int n1 = 0, n2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_DecryptUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(cipherText.constData()),
                          int(cipherText.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), o + n1, &n2) != 1)
        return std::nullopt;
    out.resize(n1 + n2);
    return out;
}

} // namespace

void CloudGateway::KeyFree::operator()(evp_pkey_st* key) const { EVP_PKEY_free(key); }

CloudGateway::CloudGateway(Peer& peer, const QString& privateKeyPem) : peer_(peer)
{
    QFile file(privateKeyPem);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray pem = file.readAll();
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), &BIO_free);
        if (bio)
            key_.reset(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    }
    for (const ax::AxPacketSpec* spec : ax::cloudTradePacketSpecs())
        peer_.addHandler(spec->subSystemNo, spec->functionId, [this](const Request& r) { return handle(r); });
}

CloudGateway::~CloudGateway()
{
    for (const ax::AxPacketSpec* spec : ax::cloudTradePacketSpecs())
        peer_.removeHandler(spec->subSystemNo, spec->functionId);
}

QList<CloudRequest> CloudGateway::requestsFor(int system, int function) const
{
    QList<CloudRequest> out;
    for (const CloudRequest& r : requests_)
        if (r.wire.system == system && r.wire.function == function)
            out.append(r);
    return out;
}

CloudRequest CloudGateway::decipher(const Request& request) const
{
    CloudRequest out;
    out.wire = request;
    for (const QString& column : request.columns)
        out.plain[column] = request.value(column);
    const auto info = out.plain.find(kSecretKeyInfo);
    if (info == out.plain.end() || !key_)
        return out;

    // The key record: RSA blocks of the key's size, each PKCS#1 v1.5, Base64 in all.
    const QByteArray wrapped = QByteArray::fromBase64(info->second.toLatin1());
    const int block = EVP_PKEY_get_size(key_.get());
    QByteArray record;
    bool ok = block > 0 && !wrapped.isEmpty() && wrapped.size() % block == 0;
    for (qsizetype pos = 0; ok && pos < wrapped.size(); pos += block) {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key_.get(), nullptr),
                                                                       &EVP_PKEY_CTX_free);
        size_t len = size_t(block);
        QByteArray piece(block, Qt::Uninitialized);
        ok = ctx && EVP_PKEY_decrypt_init(ctx.get()) == 1 &&
             EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) == 1 &&
             EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(piece.data()), &len,
                              reinterpret_cast<const unsigned char*>(wrapped.constData() + pos), size_t(block)) == 1;
        if (ok)
            record.append(piece.constData(), qsizetype(len));
    }
    const QStringList parts = QString::fromUtf8(record).split(QLatin1Char('|'));
    if (!ok || parts.size() != 3)
        return out;
    out.keyDeciphered = true;
    out.cipher = parts[0];
    out.keyLength = int(parts[2].size());
    const QByteArray key = parts[2].toUtf8();
    for (const QString& column : ax::AxSecretToolkit::getInstance().columnsIn(request.function)) {
        const auto it = out.plain.find(column);
        if (it == out.plain.end())
            continue;
        const auto plain = aesEcbDecrypt(key, QByteArray::fromBase64(it->second.toLatin1()));
        if (plain)
            it->second = QString::fromUtf8(*plain);
        else
            out.undeciphered.append(column);
    }
    return out;
}

std::optional<Answer> CloudGateway::handle(const Request& request)
{
    CloudRequest seen = decipher(request);
    requests_.append(seen);
    Answer a;
    const ax::AxPacketSpec* spec = specOf(request.system, request.function);
    if (!spec)
        return std::nullopt;
    auto refuse = [&a](const QString& info) {
        a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")};
        a.rows = {{QStringLiteral("-1"), info}};
        return a;
    };
    if (!ax::AxSecretToolkit::getInstance().columnsIn(request.function).isEmpty() &&
        (!seen.keyDeciphered || !seen.undeciphered.isEmpty()))
        return refuse(QStringLiteral("加密信息无效"));
    const QString session = seen.plain.count(kTradeSession) ? seen.plain[kTradeSession] : QString();
    QString newSession;
    if (request.function == kLogin) {
        newSession = QStringLiteral("cloud-session-%1").arg(nextSession_++);
        sessions_.insert(newSession);
    } else if (!session.isEmpty() && !sessions_.contains(session)) {
        return refuse(QStringLiteral("会话无效"));
    }
    a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")};
    QStringList row{QStringLiteral("0"), QString()};
    for (const ax::AxPacketColumnSpec& c : spec->answer) {
        const QString column = QString::fromLatin1(c.column);
        if (a.columns.contains(column))
            continue;
        a.columns.append(column);
        if (column == kTradeSession)
            row.append(newSession.isEmpty() ? session : newSession);
        else
            row.append(column + QStringLiteral("-1"));
    }
    a.rows = {row};
    return a;
}

} // namespace axpeer
