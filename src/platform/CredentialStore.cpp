#include "platform/CredentialStore.h"

#include "platform/FileUtil.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"
#include "platform/Secret.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <qt6keychain/keychain.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>

namespace axp {
namespace {

Q_LOGGING_CATEGORY(lcStore, "ax.platform.credentials")

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr int kKeyBytes = 32, kNonceBytes = 12, kTagBytes = 16;
constexpr int kProbeTimeoutMs = 5000;

QMutex& mutex()
{
    static QMutex m;
    return m;
}

QMutex& keyFolderMutex()
{
    static QMutex m;
    return m;
}

QString& keyFolderRef()
{
    static QString folder;
    return folder;
}

QString& groupRef()
{
    static QString g;
    return g;
}

struct State {
    std::optional<CredentialStore::Backend> backend;
    QString preparedRoot; // the data folder whose older entries were moved
};

State& state()
{
    static State s;
    return s;
}

struct ItemKey {
    QString group, service, account;
    bool matches(const QVariantMap& m) const
    {
        return m.value(QStringLiteral("group")).toString() == group && m.value(QStringLiteral("service")).toString() == service &&
               m.value(QStringLiteral("account")).toString() == account;
    }
    // What binds a sealed secret to its item.
    QByteArray aad() const { return group.toUtf8() + '\0' + service.toUtf8() + '\0' + account.toUtf8(); }
    // The item's name in the secret service.
    QString serviceKey() const
    {
        return QString::fromLatin1(QUrl::toPercentEncoding(group) + '/' + QUrl::toPercentEncoding(service) + '/' +
                                   QUrl::toPercentEncoding(account));
    }
};

ItemKey keyOf(const QString& service, const QString& account) { return {groupRef(), service, account}; }

QString clearFilePath() { return Sandbox::libraryDir() + QStringLiteral("/credentials.plist"); }

// A file of `bytes` made owner-only in one step (never a moment with wider permissions),
// put in place of `path` atomically.
bool writeOwnerOnly(const QString& path, const QByteArray& bytes)
{
    if (!makeDirs(QFileInfo(path).absolutePath()))
        return false;
    const QString tmp = path + QStringLiteral(".%1.tmp").arg(QUuid::createUuid().toString(QUuid::Id128));
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
        return false;
    const bool written = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    if (!written || ::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(tmp);
        return false;
    }
    return true;
}

// Overwrites a file's bytes before it is deleted: what was in clear does not stay in its blocks.
void shred(const QString& path)
{
    QFile f(path);
    if (f.open(QIODevice::ReadWrite)) {
        const QByteArray zeros(int(f.size()), '\0');
        f.write(zeros);
        f.flush();
        f.close();
    }
    QFile::remove(path);
}

// --- the key of the encrypted file ------------------------------------------------------------

// The key outside the data folder, made once: written under a name of its own and linked
// into place, so that two processes that start together end with one key.
std::optional<QByteArray> fileKey(bool create)
{
    const QString path = CredentialStore::keyFilePath();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray key = f.read(kKeyBytes + 1);
        if (key.size() == kKeyBytes)
            return key;
        qCWarning(lcStore, "the credential key file is broken");
        return std::nullopt;
    }
    if (!create)
        return std::nullopt;
    const QString dir = QFileInfo(path).absolutePath();
    if (!makeDirs(dir))
        return std::nullopt;
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QByteArray key(kKeyBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeyBytes) != 1)
        return std::nullopt;
    const QString tmp = path + QStringLiteral(".%1.tmp").arg(QUuid::createUuid().toString(QUuid::Id128));
    QFile t(tmp);
    if (!t.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
        return std::nullopt;
    const bool written = t.write(key) == key.size() && t.flush();
    t.close();
    // Linked into place, or another process was first: either way the key is the file's.
    if (written)
        (void)::link(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData());
    QFile::remove(tmp);
    wipeSecret(key);
    return written ? fileKey(false) : std::nullopt;
}

std::optional<QByteArray> seal(const QByteArray& key, const QByteArray& aad, const QByteArray& plain)
{
    QByteArray out(kNonceBytes + plain.size() + kTagBytes, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    if (RAND_bytes(nonce, kNonceBytes) != 1)
        return std::nullopt;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), nonce) == 1 &&
              EVP_EncryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(aad.constData()), int(aad.size())) == 1;
    ok = ok && EVP_EncryptUpdate(ctx, nonce + kNonceBytes, &len, reinterpret_cast<const unsigned char*>(plain.constData()),
                                 int(plain.size())) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx, nonce + kNonceBytes + total, &len) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, nonce + kNonceBytes + plain.size()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    return ok ? std::optional<QByteArray>(out) : std::nullopt;
}

std::optional<QByteArray> unseal(const QByteArray& key, const QByteArray& aad, const QByteArray& sealed)
{
    if (sealed.size() < kNonceBytes + kTagBytes)
        return std::nullopt;
    const int n = int(sealed.size()) - kNonceBytes - kTagBytes;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    QByteArray plain(n, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    QByteArray tag = sealed.right(kTagBytes);
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), nonce) == 1 &&
              EVP_DecryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(aad.constData()), int(aad.size())) == 1 &&
              EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &len, nonce + kNonceBytes, n) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1 &&
              EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + len, &len) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        wipeSecret(plain);
        return std::nullopt;
    }
    return plain;
}

// --- the encrypted file ------------------------------------------------------------------------

QVariantList loadItems(const QString& path)
{
    auto v = PropertyList::readFile(path);
    return v ? v->toList() : QVariantList();
}

bool saveItems(const QVariantList& items)
{
    return writeOwnerOnly(CredentialStore::encryptedFilePath(), PropertyList::writeXml(items));
}

std::optional<QString> fileGet(const ItemKey& k)
{
    const std::optional<QByteArray> key = fileKey(false);
    if (!key)
        return std::nullopt;
    for (const QVariant& item : loadItems(CredentialStore::encryptedFilePath())) {
        const QVariantMap m = item.toMap();
        if (!k.matches(m))
            continue;
        std::optional<QByteArray> plain = unseal(*key, k.aad(), m.value(QStringLiteral("sealed")).toByteArray());
        if (!plain)
            return std::nullopt;
        QString secret = QString::fromUtf8(*plain);
        wipeSecret(*plain);
        return secret;
    }
    return std::nullopt;
}

bool fileSet(const ItemKey& k, const QString& secret)
{
    const std::optional<QByteArray> key = fileKey(true);
    if (!key)
        return false;
    QByteArray plain = secret.toUtf8();
    const std::optional<QByteArray> sealed = seal(*key, k.aad(), plain);
    wipeSecret(plain);
    if (!sealed)
        return false;
    QVariantList items = loadItems(CredentialStore::encryptedFilePath());
    items.removeIf([&](const QVariant& item) { return k.matches(item.toMap()); });
    items.append(QVariantMap{{QStringLiteral("group"), k.group},
                             {QStringLiteral("service"), k.service},
                             {QStringLiteral("account"), k.account},
                             {QStringLiteral("sealed"), *sealed}});
    return saveItems(items);
}

bool fileRemove(const ItemKey& k)
{
    QVariantList items = loadItems(CredentialStore::encryptedFilePath());
    const qsizetype before = items.size();
    items.removeIf([&](const QVariant& item) { return k.matches(item.toMap()); });
    return items.size() != before && saveItems(items);
}

// --- the secret service --------------------------------------------------------------------------

// The jobs of the secret service run on a thread of their own with its own event loop,
// so that a caller waits without spinning its loop.
class ServiceThread {
public:
    static ServiceThread& shared()
    {
        static ServiceThread* t = [] {
            auto* made = new ServiceThread;
            // Stopped before the application object goes.
            qAddPostRoutine([] { shared().stop(); });
            return made;
        }();
        return *t;
    }

    struct Result {
        QKeychain::Error error = QKeychain::OtherError;
        QString text;
    };

    // Runs the job made by `make` on the thread; nothing when it did not finish in time.
    std::optional<Result> run(std::function<QKeychain::Job*()> make, int timeoutMs)
    {
        if (!thread_.isRunning())
            return std::nullopt;
        auto promise = std::make_shared<std::promise<Result>>();
        std::future<Result> future = promise->get_future();
        QMetaObject::invokeMethod(context_, [make = std::move(make), promise] {
            QKeychain::Job* job = make();
            job->setAutoDelete(true);
            QObject::connect(job, &QKeychain::Job::finished, job, [promise](QKeychain::Job* j) {
                Result r{j->error(), QString()};
                if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(j))
                    r.text = read->textData();
                promise->set_value(r);
            });
            job->start();
        }, Qt::QueuedConnection);
        if (future.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready) {
            qCWarning(lcStore, "the secret service did not answer in time");
            return std::nullopt;
        }
        return future.get();
    }

    void stop()
    {
        if (!thread_.isRunning())
            return;
        thread_.quit();
        thread_.wait(3000);
    }

private:
    ServiceThread()
    {
        thread_.setObjectName(QStringLiteral("secret service"));
        context_ = new QObject;
        context_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, context_, &QObject::deleteLater);
        thread_.start();
    }
    QThread thread_;
    QObject* context_ = nullptr;
};

// The name of this data folder's items in the secret service (none without a data folder).
QString serviceName()
{
    if (!Sandbox::isSetUp())
        return {};
    const QString path = Sandbox::libraryDir() + QStringLiteral("/credentials.id");
    QFile f(path);
    QString id;
    if (f.open(QIODevice::ReadOnly))
        id = QString::fromLatin1(f.read(64)).trimmed();
    if (QUuid::fromString(id).isNull()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (!writeOwnerOnly(path, id.toLatin1()))
            return {};
    }
    return QStringLiteral("axclient:") + id;
}

// Present and empty: nothing stored; nothing: the service failed. `name` is the items'
// service name (serviceName() when empty).
std::optional<std::optional<QString>> serviceGet(const ItemKey& k, int timeoutMs = CredentialStore::kServiceTimeoutMs,
                                                 QString name = QString())
{
    if (name.isEmpty())
        name = serviceName();
    const QString key = k.serviceKey();
    if (name.isEmpty())
        return std::nullopt;
    const std::optional<ServiceThread::Result> r = ServiceThread::shared().run([name, key]() -> QKeychain::Job* {
        auto* job = new QKeychain::ReadPasswordJob(name);
        job->setKey(key);
        return job;
    }, timeoutMs);
    if (!r)
        return std::nullopt;
    if (r->error == QKeychain::EntryNotFound)
        return std::optional<QString>();
    if (r->error != QKeychain::NoError)
        return std::nullopt;
    return std::optional<QString>(r->text);
}

bool serviceSet(const ItemKey& k, const QString& secret)
{
    const QString name = serviceName(), key = k.serviceKey();
    if (name.isEmpty())
        return false;
    const std::optional<ServiceThread::Result> r = ServiceThread::shared().run([name, key, secret]() -> QKeychain::Job* {
        auto* job = new QKeychain::WritePasswordJob(name);
        job->setKey(key);
        job->setTextData(secret);
        return job;
    }, CredentialStore::kServiceTimeoutMs);
    return r && r->error == QKeychain::NoError;
}

bool serviceRemove(const ItemKey& k)
{
    const QString name = serviceName(), key = k.serviceKey();
    if (name.isEmpty())
        return false;
    // The service deletes an absent item without complaint: ask first.
    const std::optional<std::optional<QString>> had = serviceGet(k);
    if (!had || !*had)
        return false;
    const std::optional<ServiceThread::Result> r = ServiceThread::shared().run([name, key]() -> QKeychain::Job* {
        auto* job = new QKeychain::DeletePasswordJob(name);
        job->setKey(key);
        return job;
    }, CredentialStore::kServiceTimeoutMs);
    return r && r->error == QKeychain::NoError;
}

// The session's bus has the secret service running. Nothing here starts a bus (no
// autolaunch) or the service (no activation).
bool secretServiceRuns()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || !QCoreApplication::instance())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
    if (!registered.isValid() || !registered.value())
        return false;
    // It answers (an unknown item is an answer): its collection is there and open.
    const std::optional<std::optional<QString>> probe = serviceGet({QStringLiteral("probe"), QStringLiteral("probe"), QString()},
                                                                   kProbeTimeoutMs, QStringLiteral("axclient:probe"));
    return probe.has_value();
}

std::optional<QString> storeGet(const ItemKey& k)
{
    // Without a data folder there is nothing to keep secrets for.
    if (!Sandbox::isSetUp())
        return std::nullopt;
    if (state().backend == CredentialStore::Backend::SecretService) {
        std::optional<std::optional<QString>> got = serviceGet(k);
        return got ? *got : std::nullopt;
    }
    return fileGet(k);
}

bool storeSet(const ItemKey& k, const QString& secret)
{
    if (!Sandbox::isSetUp())
        return false;
    return state().backend == CredentialStore::Backend::SecretService ? serviceSet(k, secret) : fileSet(k, secret);
}

bool storeRemove(const ItemKey& k)
{
    if (!Sandbox::isSetUp())
        return false;
    return state().backend == CredentialStore::Backend::SecretService ? serviceRemove(k) : fileRemove(k);
}

// Moves the items of an older store's file into the store in use; the file goes once
// every item is in.
void moveItems(const QString& path, bool sealed)
{
    if (!QFileInfo(path).isFile())
        return;
    const std::optional<QByteArray> key = sealed ? fileKey(false) : std::nullopt;
    bool all = true;
    for (const QVariant& item : loadItems(path)) {
        const QVariantMap m = item.toMap();
        const ItemKey k{m.value(QStringLiteral("group")).toString(), m.value(QStringLiteral("service")).toString(),
                        m.value(QStringLiteral("account")).toString()};
        QString secret;
        if (sealed) {
            std::optional<QByteArray> plain =
                key ? unseal(*key, k.aad(), m.value(QStringLiteral("sealed")).toByteArray()) : std::nullopt;
            if (!plain)
                continue; // unreadable without its key: nothing to move
            secret = QString::fromUtf8(*plain);
            wipeSecret(*plain);
        } else {
            secret = m.value(QStringLiteral("secret")).toString();
        }
        all = storeSet(k, secret) && all;
        wipeSecret(secret);
    }
    if (all)
        shred(path);
    else
        qCWarning(lcStore, "older credentials could not all be moved; they are moved at the next start");
}

// Under the mutex: the store chosen, and this data folder's older entries moved.
void prepareLocked()
{
    State& s = state();
    if (!s.backend) {
        s.backend = secretServiceRuns() ? CredentialStore::Backend::SecretService : CredentialStore::Backend::EncryptedFile;
        qCInfo(lcStore, "credentials kept in %s",
               s.backend == CredentialStore::Backend::SecretService ? "the secret service" : "the encrypted file");
    }
    if (!Sandbox::isSetUp() || s.preparedRoot == Sandbox::dataRoot())
        return;
    s.preparedRoot = Sandbox::dataRoot();
    moveItems(clearFilePath(), false);
    if (s.backend == CredentialStore::Backend::SecretService)
        moveItems(CredentialStore::encryptedFilePath(), true);
}

} // namespace

QString CredentialStore::encryptedFilePath() { return Sandbox::libraryDir() + QStringLiteral("/credentials.enc"); }

QString CredentialStore::keyFilePath()
{
    QMutexLocker lock(&keyFolderMutex());
    const QString folder = keyFolderRef().isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/axclient")
                               : keyFolderRef();
    return folder + QStringLiteral("/credential.key");
}

void CredentialStore::setKeyFolder(const QString& folder)
{
    QMutexLocker lock(&keyFolderMutex());
    keyFolderRef() = folder;
}

CredentialStore::Backend CredentialStore::prepare()
{
    QMutexLocker lock(&mutex());
    prepareLocked();
    return *state().backend;
}

std::optional<QString> CredentialStore::get(const QString& service, const QString& account)
{
    QMutexLocker lock(&mutex());
    prepareLocked();
    return storeGet(keyOf(service, account));
}

bool CredentialStore::set(const QString& service, const QString& account, const QString& secret)
{
    QMutexLocker lock(&mutex());
    prepareLocked();
    return storeSet(keyOf(service, account), secret);
}

bool CredentialStore::remove(const QString& service, const QString& account)
{
    QMutexLocker lock(&mutex());
    prepareLocked();
    return storeRemove(keyOf(service, account));
}

void CredentialStore::setAccessGroup(const QString& group)
{
    QMutexLocker lock(&mutex());
    groupRef() = group;
}

QString CredentialStore::accessGroup()
{
    QMutexLocker lock(&mutex());
    return groupRef();
}

void CredentialStore::resetForTesting()
{
    QMutexLocker lock(&mutex());
    state() = State();
}

} // namespace axp
