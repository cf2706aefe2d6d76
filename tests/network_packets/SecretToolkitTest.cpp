// Column encryption of the gateway requests: the password columns go out AES-256-ECB
// enciphered under a fresh key, and "secret_key_info" carries that key wrapped for the
// certificate's private key. The test makes its own RSA key pair and certificate.
#include "DatasetBytes.h"

#include "network/AxBase64.h"
#include "network/AxBusinessTable.h"
#include "network/AxNetEvent.h"
#include "network/AxSecretKeyInfo.h"
#include "network/AxSecretToolkit.h"
#include "network/AxTablePacket.h"
#include "platform/Clock.h"
#include "support/TestSandbox.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

using namespace ax;

namespace {

using PKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

// A self-signed certificate for a fresh RSA key of `bits`, written as PEM into `dir`.
struct TestCertificate {
    PKey key{nullptr, &EVP_PKEY_free};
    QString path;

    TestCertificate(const QString& dir, int bits)
    {
        key.reset(EVP_RSA_gen(static_cast<unsigned>(bits)));
        std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("test"), -1, -1, 0);
        X509_set_issuer_name(cert.get(), name);
        X509_set_pubkey(cert.get(), key.get());
        X509_sign(cert.get(), key.get(), EVP_sha256());
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
        PEM_write_bio_X509(bio.get(), cert.get());
        char* data = nullptr;
        const long n = BIO_get_mem_data(bio.get(), &data);
        path = dir + QStringLiteral("/encry_cert.pem");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data, n);
    }

    // PKCS#1 v1.5 decryption of every block of `wrapped`.
    QByteArray unwrap(const QByteArray& wrapped) const
    {
        const int block = EVP_PKEY_get_size(key.get());
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
            EVP_PKEY_CTX_new(key.get(), nullptr), &EVP_PKEY_CTX_free);
        EVP_PKEY_decrypt_init(ctx.get());
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING);
        QByteArray out;
        for (qsizetype pos = 0; pos + block <= wrapped.size(); pos += block) {
            QByteArray piece(block, '\0');
            size_t len = piece.size();
            if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(piece.data()), &len,
                                 reinterpret_cast<const unsigned char*>(wrapped.constData() + pos),
                                 block) != 1)
                return QByteArray();
            out.append(piece.left(qsizetype(len)));
        }
        return out;
    }
};

// AES-256-ECB decryption with OpenSSL directly, independent of the toolkit.
QByteArray aesDecrypt(const QByteArray& key, const QByteArray& cipherText)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                       &EVP_CIPHER_CTX_free);
    EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr,
                       reinterpret_cast<const unsigned char*>(key.constData()), nullptr);
    QByteArray out(cipherText.size() + 32, '\0');
    int n1 = 0, n2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_DecryptUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(cipherText.constData()),
                          int(cipherText.size())) != 1
        || EVP_DecryptFinal_ex(ctx.get(), o + n1, &n2) != 1)
        return QByteArray("<bad>");
    out.resize(n1 + n2);
    return out;
}

class SecretToolkit : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TestCertificate cert{dir.path(), 1024};
    AxSecretToolkit toolkit{cert.path};

    // A gateway request with the given text columns, wrapped in an event.
    std::pair<std::shared_ptr<AxTablePacket>, std::unique_ptr<AxNetEvent>>
    request(int function, const std::vector<std::pair<QString, QString>>& columns)
    {
        auto packet = std::make_shared<AxTablePacket>(120, function);
        packet->appendRow();
        for (const auto& [name, value] : columns)
            packet->insertValue(value, name);
        auto event = std::make_unique<AxNetEvent>(packet);
        return {packet, std::move(event)};
    }

    static AxBusinessTable sentTable(const AxNetEvent& event)
    {
        AxBusinessTable t(0, 0);
        EXPECT_NE(event.getMessageBody(), nullptr);
        if (event.getMessageBody())
            t.unpack(0, event.getMessageBody());
        t.nextRow();
        return t;
    }

    // The key record the server would unwrap: "AES-256|<ms>|<32 key characters>".
    QString unwrapKey(const AxBusinessTable& sent)
    {
        const QString wrapped = sent.getString(QStringLiteral("secret_key_info")).value_or(QString());
        return QString::fromUtf8(cert.unwrap(QByteArray::fromBase64(wrapped.toLatin1())));
    }
};

TEST_F(SecretToolkit, PasswordGoesOutEncipheredWithAWrappedKey)
{
    axp::ScopedVirtualClock clock;
    auto [packet, event] = request(819202, {{"fund_account", "1001"}, {"password", "123456"}});
    EXPECT_TRUE(toolkit.secretIn(event.get()));

    AxBusinessTable sent = sentTable(*event);
    ASSERT_EQ(sent.getColumnCount(), 3);
    EXPECT_EQ(sent.getColumnName(2), QStringLiteral("secret_key_info"));
    EXPECT_EQ(sent.getString(QStringLiteral("fund_account")), QStringLiteral("1001"));
    const QString password = sent.getString(QStringLiteral("password")).value_or(QString());
    EXPECT_EQ(password.size(), 24);
    EXPECT_TRUE(password.endsWith(QStringLiteral("==")));
    const QString wrapped = sent.getString(QStringLiteral("secret_key_info")).value_or(QString());
    EXPECT_EQ(wrapped.size(), 172) << "one 128-byte block, no line breaks";

    const QString record = unwrapKey(sent);
    const QStringList parts = record.split(QLatin1Char('|'));
    ASSERT_EQ(parts.size(), 3) << "the key record is never shown: " << record.size() << " bytes";
    EXPECT_EQ(record.toUtf8().size(), 54);
    EXPECT_EQ(parts[0], QStringLiteral("AES-256"));
    EXPECT_EQ(parts[1].toLongLong(), clock.clock.wallNow().toMSecsSinceEpoch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[!-i]{32}$")).match(parts[2]).hasMatch());
    EXPECT_EQ(aesDecrypt(parts[2].toLatin1(), AxBase64::decodeBase64String(password)), "123456");
}

TEST_F(SecretToolkit, OnlyTheListedColumnsThatArePresentAreEnciphered)
{
    auto [packet, event] = request(819215, {{"fund_password", "8888"}, {"bank_account", "62"}});
    EXPECT_TRUE(toolkit.secretIn(event.get()));
    AxBusinessTable sent = sentTable(*event);
    EXPECT_EQ(sent.findColumn(QStringLiteral("bank_password")), -1);
    EXPECT_EQ(sent.getString(QStringLiteral("bank_account")), QStringLiteral("62"));
    const QString key = unwrapKey(sent).section(QLatin1Char('|'), 2);
    EXPECT_EQ(aesDecrypt(key.toLatin1(),
                         AxBase64::decodeBase64String(
                             sent.getString(QStringLiteral("fund_password")).value_or(QString()))),
              "8888");

    // Login: both columns, one key; a value with non-ASCII text survives the round trip.
    auto [login, loginEvent] = request(819200, {{"password", "密码pw"}, {"safety_info", "otp"}});
    EXPECT_TRUE(toolkit.secretIn(loginEvent.get()));
    AxBusinessTable s = sentTable(*loginEvent);
    const QByteArray k = unwrapKey(s).section(QLatin1Char('|'), 2).toLatin1();
    EXPECT_EQ(QString::fromUtf8(aesDecrypt(k, AxBase64::decodeBase64String(
                                                  s.getString("password").value_or(QString())))),
              QStringLiteral("密码pw"));
    EXPECT_EQ(aesDecrypt(k, AxBase64::decodeBase64String(s.getString("safety_info").value_or(QString()))),
              "otp");
}

TEST_F(SecretToolkit, OtherFunctionsAndPacketlessEventsAreLeftAlone)
{
    auto [packet, event] = request(819201, {{"password", "123456"}});
    const QByteArray before = axtest::bytesOf(*event->getMessageBody());
    EXPECT_FALSE(toolkit.secretIn(event.get()));
    EXPECT_EQ(axtest::bytesOf(*event->getMessageBody()), before);

    AxNetEvent bare(104, 203, nullptr);
    EXPECT_FALSE(toolkit.secretIn(&bare));
    EXPECT_FALSE(toolkit.secretIn(nullptr));
}

TEST_F(SecretToolkit, EveryRequestGetsItsOwnKey)
{
    auto [p1, e1] = request(819202, {{"password", "same"}});
    auto [p2, e2] = request(819202, {{"password", "same"}});
    toolkit.secretIn(e1.get());
    toolkit.secretIn(e2.get());
    const AxBusinessTable s1 = sentTable(*e1);
    const AxBusinessTable s2 = sentTable(*e2);
    EXPECT_NE(unwrapKey(s1).section('|', 2), unwrapKey(s2).section('|', 2));
    EXPECT_NE(s1.getString("password"), s2.getString("password"));
}

TEST_F(SecretToolkit, WithoutACertificateTheKeyColumnStaysEmptyButPasswordsStayHidden)
{
    AxSecretToolkit keyless(dir.path() + QStringLiteral("/missing.pem"));
    EXPECT_FALSE(keyless.hasPublicKey());
    auto [packet, event] = request(819218, {{"old_password", "old"}, {"new_password", "new"}});
    EXPECT_TRUE(keyless.secretIn(event.get()));
    AxBusinessTable sent = sentTable(*event);
    EXPECT_EQ(sent.getString(QStringLiteral("secret_key_info")).value_or(QStringLiteral("?")), QString());
    EXPECT_EQ(sent.getString(QStringLiteral("old_password")).value_or(QString()).size(), 24);
    EXPECT_NE(sent.getString(QStringLiteral("new_password")), QStringLiteral("new"));

    // A certificate file that is not one gives no key either.
    QFile junk(dir.path() + QStringLiteral("/junk.pem"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n");
    junk.close();
    EXPECT_FALSE(AxSecretToolkit(junk.fileName()).hasPublicKey());
}

TEST_F(SecretToolkit, LongTextsAreWrappedInSeveralBlocks)
{
    const QString text(118, QLatin1Char('k')); // one byte more than a 1024-bit block takes
    const auto wrapped = toolkit.encodeRSA(text);
    ASSERT_TRUE(wrapped);
    EXPECT_FALSE(wrapped->contains(QLatin1Char('\n')));
    const QByteArray raw = QByteArray::fromBase64(wrapped->toLatin1());
    EXPECT_EQ(raw.size(), 256);
    EXPECT_EQ(cert.unwrap(raw), text.toUtf8());
    EXPECT_EQ(toolkit.encodeRSA(QString(117, QLatin1Char('k')))->size(), 172);
}

TEST(SecretToolkitBundle, TheSharedToolkitUsesTheBundleCertificate)
{
    // The package's certificate is a stand-in whose private key was discarded; the
    // server's own certificate replaces it in a real package.
    axtest::TestSandbox sandbox;
    AxSecretToolkit& shared = AxSecretToolkit::getInstance();
    EXPECT_EQ(&shared, &AxSecretToolkit::getInstance());
    ASSERT_TRUE(shared.hasPublicKey());
    EXPECT_EQ(shared.encodeRSA(QStringLiteral("AES-256|0|k"))->size(), 344) << "2048-bit key";
    EXPECT_EQ(shared.columnsIn(819202), QStringList{QStringLiteral("password")});
    EXPECT_TRUE(shared.columnsIn(333002).isEmpty());
}

TEST(SecretKeyInfo, KeysHaveTheirCipherLengthAndAlphabet)
{
    const AxSecretKeyInfo aes(AxSecretKeyInfo::kAes256);
    EXPECT_EQ(aes.random().size(), 32);
    const AxSecretKeyInfo rc4(AxSecretKeyInfo::kRc4128);
    EXPECT_EQ(rc4.random().size(), 16);
    EXPECT_TRUE(AxSecretKeyInfo(QStringLiteral("DES")).random().isNull());
    // Over many keys every character of "!" .. "i" shows up and nothing else does.
    std::set<ushort> seen;
    for (int i = 0; i < 200; ++i) {
        const AxSecretKeyInfo info(AxSecretKeyInfo::kAes256);
        const QString key = info.random();
        for (QChar c : key)
            seen.insert(c.unicode());
    }
    EXPECT_EQ(seen.size(), 73u);
    EXPECT_EQ(*seen.begin(), '!');
    EXPECT_EQ(*seen.rbegin(), 'i');
}

TEST(SecretCiphers, AesNeedsTextAndKeyAndOnlyAes256KeysEncipher)
{
    EXPECT_FALSE(AxSecretToolkit::encryptAES256(QString(), QStringLiteral("k")));
    EXPECT_FALSE(AxSecretToolkit::encryptAES256(QStringLiteral("t"), QString()));
    // A short key is zero-filled.
    const auto c = AxSecretToolkit::encryptAES256(QStringLiteral("t"), QStringLiteral("short"));
    ASSERT_TRUE(c);
    EXPECT_EQ(aesDecrypt(QByteArray("short").leftJustified(32, '\0'), AxBase64::decodeBase64String(*c)), "t");
    EXPECT_EQ(AxSecretToolkit::decryptAES256(*c, QStringLiteral("short")), QStringLiteral("t"));
    // 48 bytes of text give 64 cipher bytes: 88 Base64 characters on two lines.
    const auto longer = AxSecretToolkit::encryptAES256(QString(48, 'a'), QStringLiteral("k"));
    EXPECT_EQ(longer->size(), 90);
    EXPECT_EQ(longer->mid(64, 2), QStringLiteral("\r\n"));

    const AxSecretKeyInfo rc4(AxSecretKeyInfo::kRc4128);
    EXPECT_FALSE(AxSecretToolkit::encrypt(QStringLiteral("pw"), &rc4)) << "never in clear";
    EXPECT_FALSE(AxSecretToolkit::encrypt(QStringLiteral("pw"), nullptr));
}

TEST(Base64, LinesOf64AndBinaryDecoding)
{
    const QString b48 = AxBase64::encodeBase64Data(QByteArray(48, '\x01'));
    EXPECT_EQ(b48.size(), 64);
    EXPECT_FALSE(b48.contains('\n'));
    const QString b49 = AxBase64::encodeBase64Data(QByteArray(49, '\x01'));
    EXPECT_EQ(b49.size(), 70);
    EXPECT_EQ(b49.mid(64, 2), QStringLiteral("\r\n"));
    EXPECT_EQ(AxBase64::encodeBase64Data({}), QString());
    EXPECT_EQ(AxBase64::encodeBase64String(QStringLiteral("中")), QStringLiteral("5Lit"));

    // Decoding skips everything outside the alphabet and returns the bytes themselves.
    QByteArray binary;
    for (int i = 0; i < 256; ++i)
        binary.append(char(i));
    const QString text = AxBase64::encodeBase64Data(binary);
    EXPECT_EQ(AxBase64::decodeBase64String(text), binary);
    EXPECT_EQ(AxBase64::decodeBase64Data(" QU\r\nJD\t=="), QByteArray("ABC"));
    EXPECT_EQ(AxBase64::decodeBase64Data("QUI"), QByteArray("AB"));
    EXPECT_EQ(AxBase64::decodeBase64Data("Q"), QByteArray());
    EXPECT_EQ(AxBase64::decodeBase64String(QStringLiteral("QUJD中")), QByteArray("ABC"));
}

} // namespace
