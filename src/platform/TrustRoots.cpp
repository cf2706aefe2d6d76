#include "platform/TrustRoots.h"

#include "platform/Timer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QPointer>
#include <QThreadPool>

#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace axp {

namespace {

enum class ReadState { NotStarted, Reading, Read };

struct Waiting {
    QPointer<QObject> context;
    bool guarded = false;
    std::function<void()> fn;
};

struct Holder {
    std::mutex mutex;
    std::condition_variable read;
    ReadState state = ReadState::NotStarted;
    int generation = 0; // a read begun before the roots were replaced is not kept
    int readerGeneration = -1; // the generation a read under way is for
    // The machine's roots as OpenSSL reads them: its default certificate file, decoded once.
    std::shared_ptr<x509_store_st> base;
    std::optional<QList<QSslCertificate>> list; // the same as Qt's certificates, made when asked
    std::optional<QList<QSslCertificate>> stand; // tests
    int reads = 0;
    std::vector<Waiting> waiting; // main thread's callbacks
    // Stores by their set of roots: a handful in a process (the deployment's CA, a web
    // view's private CA, none).
    std::map<QByteArray, std::shared_ptr<x509_store_st>> stores;
    QPointer<QThreadPool> readers; // the application's, ended with it
};

Holder& holder()
{
    static Holder* h = new Holder; // outlives the pool threads at the process's end
    return *h;
}

constexpr std::size_t kKeptStores = 16;

// Runs the callbacks that waited for the read (main thread).
void runWaiting()
{
    Holder& h = holder();
    std::vector<Waiting> due;
    {
        std::lock_guard<std::mutex> lock(h.mutex);
        due.swap(h.waiting);
    }
    for (Waiting& w : due)
        if (!w.guarded || w.context)
            w.fn();
}

X509* toX509(const QSslCertificate& c)
{
    const QByteArray der = c.toDer();
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    return der.isEmpty() ? nullptr : d2i_X509(nullptr, &p, static_cast<long>(der.size()));
}

void addAll(X509_STORE* store, const QList<QSslCertificate>& roots)
{
    for (const QSslCertificate& c : roots)
        if (X509* x = toX509(c)) {
            X509_STORE_add_cert(store, x); // a duplicate is refused harmlessly
            X509_free(x);
        }
}

std::shared_ptr<x509_store_st> owned(X509_STORE* store) { return std::shared_ptr<x509_store_st>(store, X509_STORE_free); }

// The machine's roots, read as an OpenSSL client reads them: its default certificate file
// (SSL_CERT_FILE, else the system's bundle), one decode of each certificate. (Qt's list of
// them reads every file of the certificate folders, each root twice, at some seven times the
// cost.)
std::shared_ptr<x509_store_st> readMachine()
{
    X509_STORE* store = X509_STORE_new();
    if (!store)
        return nullptr;
    if (X509_LOOKUP* file = X509_STORE_add_lookup(store, X509_LOOKUP_file()))
        X509_LOOKUP_load_file(file, nullptr, X509_FILETYPE_DEFAULT);
    ERR_clear_error(); // no default file is no root, not a failure to report later
    return owned(store);
}

// Reads the store (unlocked) as the one reader of this generation, then keeps the roots
// unless they were replaced meanwhile.
void readNow(std::unique_lock<std::mutex>& lock)
{
    Holder& h = holder();
    const int generation = h.generation;
    h.readerGeneration = generation;
    const std::optional<QList<QSslCertificate>> stand = h.stand;
    lock.unlock();
    std::shared_ptr<x509_store_st> base;
    if (stand) {
        base = owned(X509_STORE_new());
        if (base)
            addAll(base.get(), *stand);
    } else {
        base = readMachine();
    }
    lock.lock();
    if (generation != h.generation)
        return; // replaced meanwhile: the next need reads again
    h.readerGeneration = -1;
    h.base = std::move(base);
    ++h.reads;
    h.state = ReadState::Read;
    h.read.notify_all();
    if (!h.waiting.empty())
        postToMain(runWaiting);
}

bool readerActive() { return holder().readerGeneration == holder().generation; }

// The read's thread: one of its own, at the lowest priority, so that on a busy processor the
// start-up's own work (the main thread, the font database's read) goes first and the read
// takes what they leave (the start-up's waits); a verifier that needs the roots sooner waits
// for it. It belongs to the application object, whose end waits for it; without one, the
// global pool's.
QThreadPool* readerPool(Holder& h)
{
    if (!h.readers) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return QThreadPool::globalInstance();
        h.readers = new QThreadPool(app);
        h.readers->setMaxThreadCount(1);
    }
    return h.readers;
}

void lowerThisThread()
{
#ifdef Q_OS_LINUX
    // The thread's own nice value (the process's other threads keep theirs).
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
}

void startRead(std::unique_lock<std::mutex>& lock)
{
    Holder& h = holder();
    h.state = ReadState::Reading;
    QThreadPool* pool = readerPool(h);
    const bool own = pool != QThreadPool::globalInstance();
    lock.unlock();
    pool->start([own] {
        if (own)
            lowerThisThread();
        std::unique_lock<std::mutex> l(holder().mutex);
        if (holder().state == ReadState::Reading && !readerActive())
            readNow(l);
    });
    lock.lock();
}

// The machine's roots, under the lock: read here when no read was started (or the pool has
// not begun the one asked for), else waited for.
X509_STORE* baseLocked(std::unique_lock<std::mutex>& lock)
{
    Holder& h = holder();
    while (h.state != ReadState::Read) {
        if (h.state == ReadState::NotStarted || !readerActive()) {
            h.state = ReadState::Reading;
            readNow(lock);
        } else {
            h.read.wait(lock);
        }
    }
    return h.base.get();
}

// A store of the machine's roots (the same decoded certificates, shared) and `roots`. A
// root added to the machine's hashed folder after its bundle was made is found there when a
// chain asks for it, as OpenSSL's default paths do.
std::shared_ptr<x509_store_st> makeStore(X509_STORE* machine, bool hashedFolder, const QList<QSslCertificate>& roots)
{
    std::shared_ptr<x509_store_st> store = owned(X509_STORE_new());
    if (!store)
        return nullptr;
    if (machine) {
        STACK_OF(X509)* certs = X509_STORE_get1_all_certs(machine);
        for (int i = 0; certs && i < sk_X509_num(certs); ++i)
            X509_STORE_add_cert(store.get(), sk_X509_value(certs, i));
        sk_X509_pop_free(certs, X509_free);
        if (hashedFolder)
            if (X509_LOOKUP* dir = X509_STORE_add_lookup(store.get(), X509_LOOKUP_hash_dir()))
                X509_LOOKUP_add_dir(dir, nullptr, X509_FILETYPE_DEFAULT);
        ERR_clear_error();
    }
    addAll(store.get(), roots);
    return store;
}

} // namespace

void TrustRoots::readInBackground()
{
    Holder& h = holder();
    std::unique_lock<std::mutex> lock(h.mutex);
    if (h.state == ReadState::NotStarted)
        startRead(lock);
}

bool TrustRoots::isRead()
{
    Holder& h = holder();
    std::lock_guard<std::mutex> lock(h.mutex);
    return h.state == ReadState::Read;
}

QList<QSslCertificate> TrustRoots::system()
{
    Holder& h = holder();
    std::unique_lock<std::mutex> lock(h.mutex);
    X509_STORE* base = baseLocked(lock);
    if (!h.list) {
        QList<QSslCertificate> list;
        STACK_OF(X509)* certs = base ? X509_STORE_get1_all_certs(base) : nullptr;
        for (int i = 0; certs && i < sk_X509_num(certs); ++i) {
            unsigned char* der = nullptr;
            const int n = i2d_X509(sk_X509_value(certs, i), &der);
            if (n > 0)
                list << QSslCertificate(QByteArray(reinterpret_cast<const char*>(der), n), QSsl::Der);
            OPENSSL_free(der);
        }
        sk_X509_pop_free(certs, X509_free);
        h.list = std::move(list);
    }
    return *h.list;
}

void TrustRoots::whenRead(QObject* context, std::function<void()> fn)
{
    Holder& h = holder();
    std::unique_lock<std::mutex> lock(h.mutex);
    if (h.state == ReadState::Read) {
        lock.unlock();
        postToMain(std::move(fn), context);
        return;
    }
    h.waiting.push_back(Waiting{QPointer<QObject>(context), context != nullptr, std::move(fn)});
    if (h.state == ReadState::NotStarted)
        startRead(lock);
}

std::shared_ptr<x509_store_st> TrustRoots::store(const QList<QSslCertificate>& roots, bool withSystem)
{
    QByteArray key(withSystem ? "S" : "-");
    for (const QSslCertificate& c : roots)
        key += c.digest(QCryptographicHash::Sha256);
    Holder& h = holder();
    std::unique_lock<std::mutex> lock(h.mutex);
    if (auto it = h.stores.find(key); it != h.stores.end())
        return it->second;
    X509_STORE* machine = withSystem ? baseLocked(lock) : nullptr;
    std::shared_ptr<x509_store_st> made = makeStore(machine, withSystem && !h.stand, roots);
    if (made && h.stores.size() < kKeptStores)
        h.stores.emplace(key, made);
    return made;
}

int TrustRoots::readCount()
{
    Holder& h = holder();
    std::lock_guard<std::mutex> lock(h.mutex);
    return h.reads;
}

void TrustRoots::setSystemForTesting(std::optional<QList<QSslCertificate>> roots)
{
    Holder& h = holder();
    std::unique_lock<std::mutex> lock(h.mutex);
    ++h.generation;
    h.stand = std::move(roots);
    h.base.reset();
    h.list.reset();
    h.stores.clear();
    // A read under way is dropped when it ends (its generation is gone); the waiting are
    // served by the next read.
    h.state = ReadState::NotStarted;
    h.read.notify_all(); // who waited for that read reads again
    if (!h.waiting.empty())
        startRead(lock);
}

} // namespace axp
