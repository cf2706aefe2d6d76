#include "platform/TrustRoots.h"

#include "platform/Timer.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QSslConfiguration>
#include <QThreadPool>

#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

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
    QList<QSslCertificate> roots;
    std::optional<QList<QSslCertificate>> stand; // tests
    int reads = 0;
    std::vector<Waiting> waiting; // main thread's callbacks
    // Stores by their set of roots: a handful in a process (the deployment's CA, a web
    // view's private CA, none).
    std::map<QByteArray, std::shared_ptr<x509_store_st>> stores;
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

// Reads the store (unlocked) as the one reader of this generation, then keeps the roots
// unless they were replaced meanwhile.
void readNow(std::unique_lock<std::mutex>& lock)
{
    Holder& h = holder();
    const int generation = h.generation;
    h.readerGeneration = generation;
    const std::optional<QList<QSslCertificate>> stand = h.stand;
    lock.unlock();
    QList<QSslCertificate> roots = stand ? *stand : QSslConfiguration::systemCaCertificates();
    lock.lock();
    if (generation != h.generation)
        return; // replaced meanwhile: the next need reads again
    h.readerGeneration = -1;
    h.roots = std::move(roots);
    ++h.reads;
    h.state = ReadState::Read;
    h.read.notify_all();
    if (!h.waiting.empty())
        postToMain(runWaiting);
}

bool readerActive() { return holder().readerGeneration == holder().generation; }

void startRead(std::unique_lock<std::mutex>& lock)
{
    Holder& h = holder();
    h.state = ReadState::Reading;
    lock.unlock();
    QThreadPool::globalInstance()->start([] {
        std::unique_lock<std::mutex> l(holder().mutex);
        if (holder().state == ReadState::Reading && !readerActive())
            readNow(l);
    });
    lock.lock();
}

// The machine's roots, under the lock: read here when no read was started, else waited for.
const QList<QSslCertificate>& systemLocked(std::unique_lock<std::mutex>& lock)
{
    Holder& h = holder();
    while (h.state != ReadState::Read) {
        // No read started, or the pool has not begun the one asked for: read here.
        if (h.state == ReadState::NotStarted || !readerActive()) {
            h.state = ReadState::Reading;
            readNow(lock);
        } else {
            h.read.wait(lock);
        }
    }
    return h.roots;
}

X509* toX509(const QSslCertificate& c)
{
    const QByteArray der = c.toDer();
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    return der.isEmpty() ? nullptr : d2i_X509(nullptr, &p, static_cast<long>(der.size()));
}

std::shared_ptr<x509_store_st> makeStore(const QList<QSslCertificate>& a, const QList<QSslCertificate>& b)
{
    X509_STORE* store = X509_STORE_new();
    if (!store)
        return nullptr;
    for (const QList<QSslCertificate>* list : {&a, &b})
        for (const QSslCertificate& c : *list)
            if (X509* x = toX509(c)) {
                X509_STORE_add_cert(store, x); // a duplicate is refused harmlessly
                X509_free(x);
            }
    return std::shared_ptr<x509_store_st>(store, X509_STORE_free);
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
    return systemLocked(lock);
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
    const QList<QSslCertificate> system = withSystem ? systemLocked(lock) : QList<QSslCertificate>();
    std::shared_ptr<x509_store_st> made = makeStore(system, roots);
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
    h.roots.clear();
    h.stores.clear();
    // A read under way is dropped when it ends (its generation is gone); the waiting are
    // served by the next read.
    h.state = ReadState::NotStarted;
    h.read.notify_all(); // who waited for that read reads again
    if (!h.waiting.empty())
        startRead(lock);
}

} // namespace axp
