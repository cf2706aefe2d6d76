// The credential store against both of its stores: the secret service (GNOME Keyring on a
// bus the program starts, where the machine can) and the encrypted file. Whichever
// serves, items are keyed by group, service and account, no secret is in any file of
// the data folder, and an older build's clear file is moved in and gone.
#include "platform/CredentialStore.h"
#include "platform/FileUtil.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"
#include "platform/UserDefaults.h"
#include "support/SecretService.h"
#include "support/TestSandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using axp::CredentialStore;

[[maybe_unused]] auto* const kService = axtest::useSecretService();

unsigned modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// Each store the program can offer: the secret service (when it runs) and the file.
class EitherStore : public ::testing::TestWithParam<CredentialStore::Backend> {
protected:
    void SetUp() override
    {
        if (GetParam() == CredentialStore::Backend::SecretService && !axtest::SecretServiceEnvironment::available())
            GTEST_SKIP() << "no secret service on this machine";
        if (GetParam() == CredentialStore::Backend::EncryptedFile)
            file.emplace();
        CredentialStore::setAccessGroup(QString());
    }
    void TearDown() override { CredentialStore::setAccessGroup(QString()); }
    axtest::TestSandbox box;
    std::optional<axtest::EncryptedCredentialStore> file;
};

TEST_P(EitherStore, ItemsAreKeyedByGroupServiceAndAccountAndNoneIsInTheDataFolder)
{
    EXPECT_EQ(CredentialStore::prepare(), GetParam());
    EXPECT_FALSE(CredentialStore::get("svc", "alice"));
    EXPECT_FALSE(CredentialStore::remove("svc", "alice"));

    const mode_t oldMask = umask(0); // the widest a careless process could have
    const bool stored = CredentialStore::set("svc", "alice", "s3cret-密码");
    umask(oldMask);
    ASSERT_TRUE(stored);
    EXPECT_EQ(CredentialStore::get("svc", "alice"), QStringLiteral("s3cret-密码"));

    // Each part of (group, service, account) separates items.
    ASSERT_TRUE(CredentialStore::set("svc", "bob", "b0b-secret"));
    ASSERT_TRUE(CredentialStore::set("other", "alice", "0ther-secret"));
    CredentialStore::setAccessGroup("SEED.group");
    EXPECT_EQ(CredentialStore::accessGroup(), "SEED.group");
    EXPECT_FALSE(CredentialStore::get("svc", "alice"));
    ASSERT_TRUE(CredentialStore::set("svc", "alice", "gr0up-secret"));
    CredentialStore::setAccessGroup("");
    EXPECT_EQ(CredentialStore::get("svc", "alice"), QStringLiteral("s3cret-密码"));
    EXPECT_EQ(CredentialStore::get("svc", "bob"), QStringLiteral("b0b-secret"));
    EXPECT_EQ(CredentialStore::get("other", "alice"), QStringLiteral("0ther-secret"));

    // Replacing keeps one item; removing takes only its own.
    ASSERT_TRUE(CredentialStore::set("svc", "alice", "n3w-secret"));
    EXPECT_EQ(CredentialStore::get("svc", "alice"), QStringLiteral("n3w-secret"));
    EXPECT_TRUE(CredentialStore::remove("svc", "alice"));
    EXPECT_FALSE(CredentialStore::get("svc", "alice"));
    EXPECT_FALSE(CredentialStore::remove("svc", "alice"));
    EXPECT_EQ(CredentialStore::get("svc", "bob"), QStringLiteral("b0b-secret"));

    axp::UserDefaults::standard().reload();
    ASSERT_TRUE(axp::UserDefaults::standard().synchronize());
    for (const char* secret : {"s3cret-密码", "b0b-secret", "0ther-secret", "gr0up-secret", "n3w-secret"})
        EXPECT_EQ(axtest::filesHolding(box.root(), QString::fromUtf8(secret)), QStringList()) << secret;
    if (GetParam() == CredentialStore::Backend::SecretService)
        EXPECT_FALSE(QFile::exists(CredentialStore::encryptedFilePath())) << "the secrets are the service's";
    else
        EXPECT_EQ(modeOf(CredentialStore::encryptedFilePath()), 0600u);
}

// What an older build left in clear is moved into the store in use at the first use
// and the clear file is gone.
TEST_P(EitherStore, AnOlderBuildsClearFileIsMovedInAndGone)
{
    const QString clear = axp::Sandbox::libraryDir() + QStringLiteral("/credentials.plist");
    const QVariantList items{QVariantMap{{"group", ""}, {"service", "AxRegistration"}, {"account", "reg_password"}, {"secret", "0ld-clear-pw"}},
                             QVariantMap{{"group", "SEED.group"}, {"service", "sjkh.cert"}, {"account", "5A01"}, {"secret", "0ld-cert-pw"}}};
    ASSERT_TRUE(axp::PropertyList::writeFile(clear, items));
    CredentialStore::resetForTesting();
    EXPECT_EQ(CredentialStore::get("AxRegistration", "reg_password"), QStringLiteral("0ld-clear-pw"));
    CredentialStore::setAccessGroup("SEED.group");
    EXPECT_EQ(CredentialStore::get("sjkh.cert", "5A01"), QStringLiteral("0ld-cert-pw"));
    EXPECT_FALSE(QFile::exists(clear));
    for (const char* secret : {"0ld-clear-pw", "0ld-cert-pw"})
        EXPECT_EQ(axtest::filesHolding(box.root(), QString::fromUtf8(secret)), QStringList()) << secret;
}

INSTANTIATE_TEST_SUITE_P(Stores, EitherStore,
                         ::testing::Values(CredentialStore::Backend::SecretService, CredentialStore::Backend::EncryptedFile),
                         [](const auto& info) {
                             return std::string(info.param == CredentialStore::Backend::SecretService ? "SecretService"
                                                                                                      : "EncryptedFile");
                         });

// The encrypted file: sealed under a key that is not in the data folder, each secret
// bound to its item, and a file whose key is gone gives nothing rather than garbage.
TEST(EncryptedCredentials, SealedUnderAKeyOutsideTheDataFolderAndBoundToTheirItem)
{
    axtest::TestSandbox box;
    axtest::EncryptedCredentialStore file;
    ASSERT_TRUE(CredentialStore::set("svc", "alice", "al1ce-secret"));
    ASSERT_TRUE(CredentialStore::set("svc", "bob", "b0b-secret"));
    const QString key = CredentialStore::keyFilePath();
    ASSERT_TRUE(QFileInfo::exists(key));
    EXPECT_FALSE(QFileInfo(key).absoluteFilePath().startsWith(QFileInfo(box.root()).absoluteFilePath()));
    EXPECT_EQ(modeOf(key), 0600u);
    EXPECT_EQ(QFileInfo(key).size(), 32);

    // Bob's sealed secret put in Alice's item does not open as hers.
    const QString path = CredentialStore::encryptedFilePath();
    QVariantList items = axp::PropertyList::readFile(path)->toList();
    ASSERT_EQ(items.size(), 2);
    QVariantMap alice = items[0].toMap(), bob = items[1].toMap();
    if (alice.value("account") != "alice")
        std::swap(alice, bob);
    alice["sealed"] = bob.value("sealed");
    ASSERT_TRUE(axp::PropertyList::writeFile(path, QVariantList{alice, bob}));
    EXPECT_FALSE(CredentialStore::get("svc", "alice"));
    EXPECT_EQ(CredentialStore::get("svc", "bob"), QStringLiteral("b0b-secret"));

    // Without its key the file gives nothing; a new secret is sealed under a new key.
    const QByteArray saved = *axp::readFile(key);
    ASSERT_TRUE(QFile::remove(key));
    EXPECT_FALSE(CredentialStore::get("svc", "bob"));
    ASSERT_TRUE(CredentialStore::set("svc", "carol", "car0l-secret"));
    EXPECT_EQ(CredentialStore::get("svc", "carol"), QStringLiteral("car0l-secret"));
    ASSERT_TRUE(QFile::remove(key));
    ASSERT_TRUE(axp::writeFileAtomically(key, saved));
    QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The secret service keeps the items of one data folder apart from another's, and takes
// in what a run without it left in the encrypted file.
TEST(SecretServiceCredentials, ItemsOfTwoDataFoldersAreApartAndTheEncryptedFileIsMovedIn)
{
    if (!axtest::SecretServiceEnvironment::available())
        GTEST_SKIP() << "no secret service on this machine";
    {
        axtest::TestSandbox first;
        ASSERT_TRUE(CredentialStore::set("svc", "alice", "f1rst-folder"));
        axtest::TestSandbox second;
        EXPECT_FALSE(CredentialStore::get("svc", "alice"));
    }
    axtest::TestSandbox box;
    {
        axtest::EncryptedCredentialStore file;
        ASSERT_TRUE(CredentialStore::set("svc", "dave", "d4ve-secret"));
        ASSERT_TRUE(QFile::exists(CredentialStore::encryptedFilePath()));
    }
    EXPECT_EQ(CredentialStore::prepare(), CredentialStore::Backend::SecretService);
    EXPECT_EQ(CredentialStore::get("svc", "dave"), QStringLiteral("d4ve-secret"));
    EXPECT_FALSE(QFile::exists(CredentialStore::encryptedFilePath()));
    EXPECT_EQ(axtest::filesHolding(box.root(), QStringLiteral("d4ve-secret")), QStringList());
}

} // namespace

namespace {

QVariantList itemsOf(const QString& path)
{
    const std::optional<QVariant> v = axp::PropertyList::readFile(path);
    return v ? v->toList() : QVariantList();
}

QStringList accountsOf(const QString& path)
{
    QStringList out;
    for (const QVariant& item : itemsOf(path))
        out << item.toMap().value("account").toString();
    return out;
}

// Alice's item made one that no key opens: it holds Bob's sealed secret.
void breakAlicesItem()
{
    const QString path = CredentialStore::encryptedFilePath();
    QVariantList items = itemsOf(path);
    ASSERT_EQ(items.size(), 2);
    QVariantMap alice = items[0].toMap(), bob = items[1].toMap();
    if (alice.value("account") != "alice")
        std::swap(alice, bob);
    alice["sealed"] = bob.value("sealed");
    ASSERT_TRUE(axp::PropertyList::writeFile(path, QVariantList{alice, bob}));
}

} // namespace

// When the secret service takes over, an item of the encrypted file that does not open
// now stays in the file (what was moved leaves it), and the file is not deleted.
TEST(SecretServiceCredentials, AnItemThatCannotBeMovedStaysInTheEncryptedFile)
{
    if (!axtest::SecretServiceEnvironment::available())
        GTEST_SKIP() << "no secret service on this machine";
    axtest::TestSandbox box;
    {
        axtest::EncryptedCredentialStore file;
        ASSERT_TRUE(CredentialStore::set("svc", "alice", "al1ce-secret"));
        ASSERT_TRUE(CredentialStore::set("svc", "bob", "b0b-secret"));
        breakAlicesItem();
    }
    EXPECT_EQ(CredentialStore::prepare(), CredentialStore::Backend::SecretService);
    EXPECT_EQ(CredentialStore::get("svc", "bob"), QStringLiteral("b0b-secret"));
    ASSERT_TRUE(QFile::exists(CredentialStore::encryptedFilePath())) << "the item not moved is still there";
    EXPECT_EQ(accountsOf(CredentialStore::encryptedFilePath()), QStringList{"alice"});
    EXPECT_EQ(CredentialStore::read("svc", "alice").found, CredentialStore::Found::Absent);
}

// An encrypted file that does not read is reported, never taken for an empty store, and
// never written over: the next write keeps it aside, byte for byte, and starts a new file.
TEST(EncryptedCredentials, AFileThatDoesNotReadIsReportedAndKeptAside)
{
    axtest::TestSandbox box;
    axtest::EncryptedCredentialStore file;
    ASSERT_TRUE(CredentialStore::set("svc", "alice", "al1ce-secret"));
    const QString path = CredentialStore::encryptedFilePath();
    QByteArray broken = *axp::readFile(path);
    broken.chop(20);
    ASSERT_TRUE(axp::writeFileAtomically(path, broken));

    EXPECT_EQ(CredentialStore::read("svc", "alice").found, CredentialStore::Found::Unreadable);
    EXPECT_EQ(CredentialStore::read("svc", "nobody").found, CredentialStore::Found::Unreadable);
    EXPECT_FALSE(CredentialStore::remove("svc", "alice"));
    EXPECT_EQ(*axp::readFile(path), broken) << "a read or a remove changes nothing";

    ASSERT_TRUE(CredentialStore::set("svc", "bob", "b0b-secret"));
    const QFileInfoList aside = QDir(QFileInfo(path).absolutePath())
                                    .entryInfoList({QFileInfo(path).fileName() + QStringLiteral(".unreadable-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(*axp::readFile(aside[0].absoluteFilePath()), broken);
    EXPECT_EQ(CredentialStore::get("svc", "bob"), QStringLiteral("b0b-secret"));
    EXPECT_EQ(CredentialStore::read("svc", "alice").found, CredentialStore::Found::Absent);
}

// A key file that is not the user's own and for the user only: one others may read is
// made owner-only and still opens the store; another user's is refused, and no secret is
// sealed under it or written beside it.
TEST(EncryptedCredentials, AKeyFileNotTheUsersOwnForTheUserOnlyIsNotUsedAsItIs)
{
    axtest::TestSandbox box;
    axtest::EncryptedCredentialStore file;
    ASSERT_TRUE(CredentialStore::set("svc", "alice", "al1ce-secret"));
    const QString key = CredentialStore::keyFilePath();
    const QByteArray keyBytes = *axp::readFile(key);

    ASSERT_EQ(::chmod(QFile::encodeName(key).constData(), 0644), 0);
    EXPECT_EQ(CredentialStore::get("svc", "alice"), QStringLiteral("al1ce-secret"));
    EXPECT_EQ(modeOf(key), 0600u) << "made owner-only";

    if (::geteuid() != 0)
        GTEST_SKIP() << "a key file of another user needs root to be made";
    ASSERT_EQ(::chown(QFile::encodeName(key).constData(), 65534, 65534), 0);
    EXPECT_EQ(CredentialStore::read("svc", "alice").found, CredentialStore::Found::Unreadable);
    const QByteArray before = *axp::readFile(CredentialStore::encryptedFilePath());
    EXPECT_FALSE(CredentialStore::set("svc", "bob", "b0b-secret"));
    EXPECT_EQ(*axp::readFile(CredentialStore::encryptedFilePath()), before);
    EXPECT_EQ(*axp::readFile(key), keyBytes) << "the key file is left as it is";
    ASSERT_EQ(::chown(QFile::encodeName(key).constData(), ::geteuid(), ::getegid()), 0);
    EXPECT_EQ(CredentialStore::get("svc", "alice"), QStringLiteral("al1ce-secret"));
}
