#include "platform/CredentialStore.h"

#include "platform/FileUtil.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"
#include "platform/Secret.h"

#include <QCoreApplication>
#include <QDateTime>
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
#include <sys/stat.h>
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
// The key file as it was opened is the user's own and for the user only: another user's
// is refused; one others may read is made owner-only (a key another process replaced or
// read is no key of ours to trust or to keep open).
bool keyFileIsOurs(QFile& f)
{
    struct stat st {};
    if (::fstat(f.handle(), &st) != 0 || !S_ISREG(st.st_mode)) {
        qCWarning(lcStore, "the credential key %s is not a plain file: not used", qPrintable(f.fileName()));
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        qCWarning(lcStore, "the credential key %s belongs to another user: not used", qPrintable(f.fileName()));
        return false;
    }
    if ((st.st_mode & 0077) != 0) {
        if (::fchmod(f.handle(), S_IRUSR | S_IWUSR) != 0) {
            qCWarning(lcStore, "the credential key %s is open to others and cannot be made owner-only: not used",
                      qPrintable(f.fileName()));
            return false;
        }
        qCWarning(lcStore, "the credential key %s was open to others: made owner-only", qPrintable(f.fileName()));
    }
    return true;
}

std::optional<QByteArray> fileKey(bool create)
{
    const QString path = CredentialStore::keyFilePath();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        if (!keyFileIsOurs(f))
            return std::nullopt;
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

// The items of a store's file: none when there is no file, nothing when it is there and
// does not read as a list of items.
std::optional<QVariantList> loadItems(const QString& path)
{
    if (!QFileInfo::exists(path))
        return QVariantList();
    const std::optional<QVariant> v = PropertyList::readFile(path);
    if (!v || v->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return v->toList();
}

bool saveItems(const QVariantList& items)
{
    return writeOwnerOnly(CredentialStore::encryptedFilePath(), PropertyList::writeXml(items));
}

// The file that does not read, put aside under a name of its own: nothing of it is lost.
bool putAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString aside = path + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".unreadable-%1-%2").arg(stamp).arg(n);
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0) {
        qCWarning(lcStore, "the credential file %s does not read and cannot be put aside: nothing written", qPrintable(path));
        return false;
    }
    qCWarning(lcStore, "the credential file %s does not read: kept as %s, a new one is started", qPrintable(path),
              qPrintable(aside));
    return true;
}

CredentialStore::Read fileGet(const ItemKey& k)
{
    using Found = CredentialStore::Found;
    const std::optional<QVariantList> items = loadItems(CredentialStore::encryptedFilePath());
    if (!items) {
        qCWarning(lcStore, "the credential file does not read");
        return {Found::Unreadable, {}};
    }
    for (const QVariant& item : *items) {
        const QVariantMap m = item.toMap();
        if (!k.matches(m))
            continue;
        const std::optional<QByteArray> key = fileKey(false);
        std::optional<QByteArray> plain = key ? unseal(*key, k.aad(), m.value(QStringLiteral("sealed")).toByteArray()) : std::nullopt;
        if (!plain)
            return {Found::Unreadable, {}};
        QString secret = QString::fromUtf8(*plain);
        wipeSecret(*plain);
        return {Found::Item, secret};
    }
    return {Found::Absent, {}};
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
    const QString path = CredentialStore::encryptedFilePath();
    std::optional<QVariantList> items = loadItems(path);
    if (!items) {
        // Only a file is put aside; anything else in its place (a folder) leaves the store unusable.
        if (!QFileInfo(path).isFile()) {
            qCWarning(lcStore, "the credential file %s is not a file: nothing written", qPrintable(path));
            return false;
        }
        if (!putAside(path))
            return false;
        items = QVariantList();
    }
    items->removeIf([&](const QVariant& item) { return k.matches(item.toMap()); });
    items->append(QVariantMap{{QStringLiteral("group"), k.group},
                              {QStringLiteral("service"), k.service},
                              {QStringLiteral("account"), k.account},
                              {QStringLiteral("sealed"), *sealed}});
    return saveItems(*items);
}

bool fileRemove(const ItemKey& k)
{
    std::optional<QVariantList> items = loadItems(CredentialStore::encryptedFilePath());
    if (!items)
        return false;
    const qsizetype before = items->size();
    items->removeIf([&](const QVariant& item) { return k.matches(item.toMap()); });
    return items->size() != before && saveItems(*items);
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

CredentialStore::Read storeGet(const ItemKey& k)
{
    using Found = CredentialStore::Found;
    // Without a data folder there is nothing to keep secrets for.
    if (!Sandbox::isSetUp())
        return {Found::Absent, {}};
    if (state().backend == CredentialStore::Backend::SecretService) {
        const std::optional<std::optional<QString>> got = serviceGet(k);
        if (!got)
            return {Found::Unreadable, {}};
        return *got ? CredentialStore::Read{Found::Item, **got} : CredentialStore::Read{Found::Absent, {}};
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

// Moves the items of an older store's file into the store in use. An item moved leaves
// the file; one that cannot be moved now (its key is gone, the store refused it) stays in
// it for the next start; the file goes once none is left. A file that does not read is
// left as it is.
void moveItems(const QString& path, bool sealed)
{
    if (!QFileInfo(path).isFile())
        return;
    const std::optional<QVariantList> items = loadItems(path);
    if (!items) {
        qCWarning(lcStore, "older credentials in %s do not read: the file is kept as it is", qPrintable(path));
        return;
    }
    const std::optional<QByteArray> key = sealed ? fileKey(false) : std::nullopt;
    QVariantList left;
    for (const QVariant& item : *items) {
        const QVariantMap m = item.toMap();
        const ItemKey k{m.value(QStringLiteral("group")).toString(), m.value(QStringLiteral("service")).toString(),
                        m.value(QStringLiteral("account")).toString()};
        QString secret;
        if (sealed) {
            std::optional<QByteArray> plain =
                key ? unseal(*key, k.aad(), m.value(QStringLiteral("sealed")).toByteArray()) : std::nullopt;
            if (!plain) {
                left.append(item); // unreadable without its key: kept, never dropped
                continue;
            }
            secret = QString::fromUtf8(*plain);
            wipeSecret(*plain);
        } else {
            secret = m.value(QStringLiteral("secret")).toString();
        }
        if (!storeSet(k, secret))
            left.append(item);
        wipeSecret(secret);
    }
    if (left.isEmpty()) {
        shred(path);
        return;
    }
    // What was moved leaves the file, so that a later start never puts it back over a newer secret.
    if (left.size() != items->size() && !writeOwnerOnly(path, PropertyList::writeXml(left)))
        qCWarning(lcStore, "older credentials were moved but %s could not be rewritten", qPrintable(path));
    qCWarning(lcStore, "%lld older credentials in %s could not be moved: kept there for the next start",
              static_cast<long long>(left.size()), qPrintable(path));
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

CredentialStore::Read CredentialStore::read(const QString& service, const QString& account)
{
    QMutexLocker lock(&mutex());
    prepareLocked();
    return storeGet(keyOf(service, account));
}

std::optional<QString> CredentialStore::get(const QString& service, const QString& account)
{
    Read r = read(service, account);
    if (r.found != Found::Item)
        return std::nullopt;
    return std::move(r.secret);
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
