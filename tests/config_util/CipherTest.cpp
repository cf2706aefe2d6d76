// Table Base64, the file coder and the ciphers against known answers (computed
// with an independent implementation and the openssl command line).
#include "config/AxCryptionWidget.h"
#include "config/AxFileCoder.h"
#include "config/AxStringDigest.h"
#include "config/Base64.h"
#include "config/DES3Util.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

using namespace ax;

namespace {
const QByteArray kStd = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

TEST(Base64Table, MatchesStandardBase64WithTheStandardTableAndRejectsBadInput) {
    for (const QByteArray& in : {QByteArray(""), QByteArray("f"), QByteArray("fo"), QByteArray("foo"),
                                QByteArray("foob"), QByteArray("\x00\xff\x10\x80", 4)}) {
        const QByteArray enc = Base64::Base64EncodeWithChars(in, kStd);
        EXPECT_EQ(enc, in.toBase64()) << in.toHex().constData();
        EXPECT_EQ(Base64::Base64DecodeWithChars(enc, kStd), in);
    }
    EXPECT_EQ(Base64::Base64EncodeWithChars("f", kStd).size(), 4); // two characters and "=="
    for (const QByteArray& bad : {QByteArray("abc"), QByteArray("ab=c"), QByteArray("a*cd"), QByteArray("=abc"),
                                 QByteArray("a===")})
        EXPECT_FALSE(Base64::Base64DecodeWithChars(bad, kStd)) << bad.constData();
    EXPECT_FALSE(Base64::Base64DecodeWithChars("abcd", "short table"));
}

TEST(FileCoder, KnownVectorsAndRoundTrips) {
    struct Case { QByteArray data, key, encoded; };
    const std::vector<Case> cases{
        {"abc", "12345", "uuuuuuCAS1u="},                 // shorter than the key: key then data
        {"hello", "world", "uuyhXlYZuL/NX3=="},           // as long as the key: s = 1
        {"0123456789", "xyz", "udHnBfCm6d3u6KOXAA=="},    // longer: key bytes before data 0, 3, 6
        {QByteArray("\x00\xff<a>&", 6), "k", "uwISR3sR6A=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AxFileCoder::encode(c.data, c.key), c.encoded) << c.data.constData();
        EXPECT_EQ(AxFileCoder::decode(c.encoded, c.key), c.data) << c.data.constData();
    }
    const QByteArray key = "rKVeHuR8nZxqyGVAtVS4ehhZFeiCA1SG";
    for (int len : {0, 1, 31, 32, 33, 63, 64, 65, 1000, 4099}) {
        QByteArray data(len, '\0');
        for (int i = 0; i < len; ++i) data[i] = char((i * 131 + 7) & 0xFF);
        EXPECT_EQ(AxFileCoder::decode(AxFileCoder::encode(data, key), key), data) << len;
    }
}

TEST(FileCoder, EmptyKeyPassesThroughAndBadTextIsRefused) {
    EXPECT_EQ(AxFileCoder::encode("plain", ""), "plain");
    EXPECT_EQ(AxFileCoder::decode("plain", ""), QByteArray("plain"));
    EXPECT_FALSE(AxFileCoder::decode("not*valid", "key"));
    // Decodes to fewer bytes than the key.
    EXPECT_FALSE(AxFileCoder::decode(Base64::Base64EncodeWithChars("ab", AxFileCoder::codeTable()), "longkey"));
    EXPECT_EQ(AxFileCoder::codeTable().size(), 64);
}

TEST(TripleDes, KnownAnswersWithTheBundleKey) {
    axtest::TestSandbox sandbox;
    EXPECT_EQ(AxCryptionWidget::tripleDES("13800138000", AxCryptionWidget::Encrypt), "P9WxNrLt1gco/0hOI2CbJQ==");
    // An 8-byte text gets a whole padding block: 16 cipher bytes, 24 characters.
    EXPECT_EQ(AxCryptionWidget::tripleDES("12345678", AxCryptionWidget::Encrypt), "5ppwI++L8G2wVkcJolZu1Q==");
    EXPECT_EQ(AxCryptionWidget::tripleDES("P9WxNrLt1gco/0hOI2CbJQ==", AxCryptionWidget::Decrypt), "13800138000");
    EXPECT_EQ(AxCryptionWidget::tripleDES("中文", 1, "0UloEthH3sA9Whlzbp6qOdC2"),
              QString()); // not Base64 of a cipher text
    const QString round = AxCryptionWidget::tripleDES("中文号码", 0);
    EXPECT_EQ(AxCryptionWidget::tripleDES(round, 1), "中文号码");
}

TEST(TripleDes, MissingOrShortKeyGivesEmptyText) {
    QTemporaryDir emptyBundle;
    axtest::TestSandbox sandbox(emptyBundle.path());
    EXPECT_EQ(AxCryptionWidget::tripleDES("13800138000", 0), QString());
    EXPECT_EQ(AxCryptionWidget::tripleDES("13800138000", 0, "short"), QString());
    sandbox.putDocument("security.ks", "0UloEthH3sA9Whlzbp6qOdC2 trailing text is ignored");
    EXPECT_EQ(AxCryptionWidget::tripleDES("13800138000", 0), "P9WxNrLt1gco/0hOI2CbJQ==");
}

TEST(Aes, KnownAnswers) {
    const QString key = "0123456789abcdef";
    EXPECT_EQ(DES3Util::AES128Encrypt("hello", key), QString("zeROJ1tBZSD77+YTfY6QRw=="));
    // 16 bytes already aligned: a whole block of zero bytes is appended (32 bytes).
    EXPECT_EQ(DES3Util::AES128Encrypt("0123456789abcdef", key),
              QString("C5sV2ktEoPUVHc/EwB811bn9VZ1gaFjnG1fWItB7JhE="));
    EXPECT_EQ(DES3Util::AES128Decrypt("zeROJ1tBZSD77+YTfY6QRw==", key), QString("hello") + QString(11, QChar(0)));
    EXPECT_EQ(DES3Util::AES128Encrypt("hello", QString()), std::nullopt);

    EXPECT_EQ(DES3Util::encryptAES128("hello", key), QString("Z0x+8454yr2c7JwSWCOmOQ=="));
    EXPECT_EQ(DES3Util::encryptAES128("secret text", "key"), QString("xoRptYs6XJnmK3Pr3jtYWQ==")); // zero-filled key
    EXPECT_EQ(DES3Util::decryptAES128("xoRptYs6XJnmK3Pr3jtYWQ==", "key"), QString("secret text"));
    EXPECT_EQ(DES3Util::decryptAES128("not base64 !", "key"), QString("not base64 !"));
    EXPECT_EQ(DES3Util::encryptAES128(QString(), "key"), std::nullopt);
    // Long outputs come in 64-character lines.
    const QString longer = *DES3Util::encryptAES128(QString(100, 'x'), key);
    EXPECT_EQ(longer.indexOf("\r\n"), 64);
    EXPECT_EQ(DES3Util::decryptAES128(longer, key), QString(100, 'x'));
}

TEST(Digest, Md5AndScramble) {
    EXPECT_EQ(md532BitLower(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md532BitLower("中文abc"), "28251344f0303f110929e0bae4d2bd03");
    EXPECT_EQ(md532BitUpper("中文abc"), "28251344F0303F110929E0BAE4D2BD03");
    EXPECT_EQ(simpleEncode(QString(200, 'a')).size(), 256);
    EXPECT_EQ(simpleEncode("aaaaaa"), "b50b008c6a1b"); // each of the six constants once
}
