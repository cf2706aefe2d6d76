#include "network/AxAutoPushManager.h"
#include "network/AxHandOver.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeSession.h"

#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>

namespace ax {

namespace {

constexpr int kPushSystem = 109;
constexpr int kPushFunction = 2561;

std::unique_ptr<AxAutoPushManager>& instanceSlot()
{
    static std::unique_ptr<AxAutoPushManager> p;
    return p;
}
AxPushDecoder& decoderSlot()
{
    static AxPushDecoder d;
    return d;
}

QString typeKey(int type) { return QString::number(type); }

} // namespace

// ---- operation queue -----------------------------------------------------------------

void AxOperationQueue::addOperation(std::shared_ptr<AxOperation> op)
{
    waiting_.push_back(std::move(op));
    scheduleDrain();
}

void AxOperationQueue::setSuspended(bool on)
{
    suspended_ = on;
    if (!on)
        scheduleDrain();
}

void AxOperationQueue::cancelAllOperations()
{
    cancelOperations([](const AxOperation&) { return true; });
}

void AxOperationQueue::cancelOperations(const std::function<bool(const AxOperation&)>& match)
{
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (match(**it)) {
            (*it)->cancelled = true;
            (*it)->param.clear();
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
}

void AxOperationQueue::scheduleDrain()
{
    if (suspended_ || drainScheduled_ || waiting_.empty())
        return;
    drainScheduled_ = true;
    // Records handed over from a read on the main thread reach the pages when that
    // hand-over ends, after every listener of the push has heard it: no drain posted and
    // dispatched a push. A page unregistered before then still hears nothing.
    if (handover::active()) {
        handover::atEnd([guard = QPointer<QObject>(&context_), this] {
            if (guard)
                drain();
        });
        return;
    }
    axp::postToMain([this] { drain(); }, &context_);
}

void AxOperationQueue::drain()
{
    drainScheduled_ = false;
    // A page may register, unregister or suspend the queue from its callback.
    while (!suspended_ && !waiting_.empty()) {
        std::shared_ptr<AxOperation> op = std::move(waiting_.front());
        waiting_.pop_front();
        if (!op->cancelled)
            op->run();
        op->param.clear(); // the records go with their delivery, not with the next push
    }
}

// ---- manager -------------------------------------------------------------------------

AxAutoPushManager& AxAutoPushManager::shareInstance()
{
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new AxAutoPushManager());
    return *slot;
}

void AxAutoPushManager::resetForTesting()
{
    instanceSlot().reset();
}

void AxAutoPushManager::setPushDecoder(AxPushDecoder decoder)
{
    decoderSlot() = std::move(decoder);
}

AxAutoPushManager::AxAutoPushManager()
{
    subscribeTimer_.start(kSubscribeInterval, true, [this] { onScheduleTimer(); });
}

AxAutoPushManager::~AxAutoPushManager()
{
    subscribeTimer_.invalidate();
}

QString AxAutoPushManager::codeTextOf(const AxPushCode& c)
{
    const int type = c.codeType;
    QString prefix;
    if (c.market == 0x7100)
        prefix = QStringLiteral("OS");
    else if (c.market == 0x7200)
        prefix = QStringLiteral("OZ");
    else if (c.market == 0x1100)
        prefix = QStringLiteral("SH");
    else if (c.market == 0x1200)
        prefix = QStringLiteral("SZ");
    else if ((type & 0xFF00) == 0x2100)
        prefix = QStringLiteral("HM");
    else if ((type & 0xFF00) == 0x2300)
        prefix = QStringLiteral("HI");
    else if ((type & 0xFF00) == 0x2200)
        prefix = QStringLiteral("HE");
    else if (((type >> 8) & 0xFF) == 0x26)
        prefix = QStringLiteral("HS");
    else if ((type & 0xFF00) == 0x4200)
        prefix = QStringLiteral("F2");
    else if ((type & 0xFF00) == 0x4100)
        prefix = QStringLiteral("F1");
    else if ((type & 0xFF00) == 0x4300)
        prefix = QStringLiteral("F3");
    else if ((type & 0xFF00) == 0x4500)
        prefix = QStringLiteral("F4");
    else if ((type & 0xFF00) == 0x3300 || (type & 0xF000) == 0x3000)
        prefix = QStringLiteral("CC");
    else
        return QString();
    return prefix + c.code;
}

void AxAutoPushManager::registerWithDelegate(AxAutoPushDelegate* delegate, int pushType)
{
    if (!delegate)
        return;
    const std::optional<QList<AxPushCode>> codes = delegate->getAutoPushDataWithPushType(pushType);
    if (!codes || codes->isEmpty())
        return;
    const QString key = typeKey(pushType);
    std::vector<AxAutoPushModel>& models = pushModelsMap_[key];
    AxAutoPushModel* model = nullptr;
    std::set<AxPushCode> oldSet;
    for (AxAutoPushModel& m : models) {
        if (m.delegate.get() == delegate) {
            model = &m;
            if (auto it = m.dataMap.find(key); it != m.dataMap.end())
                oldSet = it->second;
            break;
        }
    }
    if (!model) {
        AxAutoPushModel fresh;
        fresh.delegate = AxWeakRef<AxAutoPushDelegate>(delegate, delegate->liveToken());
        models.push_back(std::move(fresh));
        model = &models.back();
    }
    const std::set<AxPushCode> newSet(codes->begin(), codes->end());
    model->dataMap[key] = newSet;
    auto ids = std::make_shared<std::vector<std::uint32_t>>();
    ids->reserve(newSet.size());
    for (const AxPushCode& c : newSet)
        ids->push_back(static_cast<std::uint32_t>(internCode(c)));
    model->ids = std::move(ids);
    const bool added = addCodeRefSet(newSet, key);
    const bool removed = deleteCodeRefSet(oldSet, key);
    if (added || removed)
        prepareScheduleWithTimer(pushType);
}

void AxAutoPushManager::unregisterWithDelegate(AxAutoPushDelegate* delegate, int pushType)
{
    if (!delegate)
        return;
    const QString key = typeKey(pushType);
    auto listIt = pushModelsMap_.find(key);
    if (listIt == pushModelsMap_.end())
        return;
    std::vector<AxAutoPushModel>& models = listIt->second;
    auto it = std::find_if(models.begin(), models.end(),
                           [delegate](const AxAutoPushModel& m) { return m.delegate.address() == delegate; });
    if (it == models.end())
        return;
    operationQueue_.setSuspended(true);
    operationQueue_.cancelOperations([delegate, pushType](const AxOperation& op) {
        return op.target.address() == delegate && op.type == pushType;
    });
    if (auto codes = it->dataMap.find(key); codes != it->dataMap.end()) {
        if (deleteCodeRefSet(codes->second, key))
            prepareScheduleWithTimer(pushType);
        it->dataMap.erase(codes);
    }
    it->ids.reset();
    if (it->dataMap.empty())
        models.erase(it);
    operationQueue_.setSuspended(false);
}

int AxAutoPushManager::internCode(const AxPushCode& code)
{
    return codeIds_.intern(code);
}

inline AxAutoPushManager::CodeIndex::Key AxAutoPushManager::CodeIndex::keyOf(const AxPushCode& code)
{
    Key k;
    const QChar* p = code.code.constData();
    const qsizetype n = code.code.size();
    k.meta = (std::uint64_t{code.market} << 48) | (std::uint64_t{code.codeType} << 32) | static_cast<std::uint32_t>(n);
    if (n >= 4) {
        std::memcpy(&k.head, p, sizeof k.head);
        if (n > 4)
            std::memcpy(&k.tail, p + n - 4, sizeof k.tail);
    } else {
        std::memcpy(&k.head, p, static_cast<size_t>(n) * sizeof(QChar));
    }
    return k;
}

inline std::uint64_t AxAutoPushManager::CodeIndex::hashOf(const Key& k)
{
    // The slot is the low bits: every character must reach them (a product's low bits
    // see only the factors' low bits), hence the folds between the multiplications.
    std::uint64_t h = (k.head ^ k.meta) * 0x9E3779B97F4A7C15ULL;
    h = (h ^ (h >> 32) ^ k.tail) * 0xBF58476D1CE4E5B9ULL;
    h = (h ^ (h >> 29)) * 0x94D049BB133111EBULL;
    return h ^ (h >> 32);
}

inline int AxAutoPushManager::CodeIndex::probe(const AxPushCode& code, const Key& key, size_t& slot) const
{
    const size_t mask = slots_.size() - 1;
    for (slot = static_cast<size_t>(hashOf(key)) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
        const std::uint32_t id = slots_[slot] - 1;
        if (keys_[id] != key)
            continue;
        // Up to eight characters the key is the whole code; a longer one is compared too.
        if (code.code.size() <= 8 || codes_[id].code == code.code)
            return static_cast<int>(id);
    }
    return -1;
}

int AxAutoPushManager::CodeIndex::find(const AxPushCode& code, int guess) const
{
    const Key key = keyOf(code);
    if (guess >= 0 && static_cast<size_t>(guess) < keys_.size() && keys_[static_cast<size_t>(guess)] == key &&
        (code.code.size() <= 8 || codes_[static_cast<size_t>(guess)].code == code.code))
        return guess;
    if (codes_.empty())
        return -1;
    size_t slot = 0;
    return probe(code, key, slot);
}

int AxAutoPushManager::CodeIndex::intern(const AxPushCode& code)
{
    const Key key = keyOf(code);
    size_t slot = 0;
    if (!codes_.empty())
        if (const int id = probe(code, key, slot); id >= 0)
            return id;
    if ((codes_.size() + 1) * 4 > slots_.size()) {
        // Grow to keep probes short (most codes in their first slot: a probe past it is a
        // mispredicted branch), and place every id again.
        std::vector<std::uint32_t> bigger(std::max<size_t>(64, slots_.size() * 2));
        const size_t mask = bigger.size() - 1;
        for (std::uint32_t id1 : slots_) {
            if (id1 == 0)
                continue;
            size_t s = static_cast<size_t>(hashOf(keys_[id1 - 1])) & mask;
            while (bigger[s] != 0)
                s = (s + 1) & mask;
            bigger[s] = id1;
        }
        slots_ = std::move(bigger);
        probe(code, key, slot); // the free slot of the new table
    }
    const int id = static_cast<int>(codes_.size());
    codes_.push_back(code);
    keys_.push_back(key);
    slots_[slot] = static_cast<std::uint32_t>(id + 1);
    return id;
}

void AxAutoPushManager::CodeIndex::clear()
{
    codes_.clear();
    keys_.clear();
    slots_.clear();
}

bool AxAutoPushManager::addCodeRefSet(const std::set<AxPushCode>& codes, const QString& type)
{
    std::map<AxPushCode, int>& counts = pushCodesMap_[type];
    if (counts.empty()) {
        for (const AxPushCode& c : codes)
            counts[c] = 1;
        return true;
    }
    bool changed = false;
    for (const AxPushCode& c : codes) {
        auto [it, inserted] = counts.try_emplace(c, 1);
        if (inserted)
            changed = true;
        else
            ++it->second;
    }
    return changed;
}

bool AxAutoPushManager::deleteCodeRefSet(const std::set<AxPushCode>& codes, const QString& type)
{
    auto mapIt = pushCodesMap_.find(type);
    if (mapIt == pushCodesMap_.end())
        return false;
    bool changed = false;
    for (const AxPushCode& c : codes) {
        auto it = mapIt->second.find(c);
        if (it == mapIt->second.end())
            continue;
        if (it->second < 2) {
            mapIt->second.erase(it);
            changed = true;
        } else {
            --it->second;
        }
    }
    return changed;
}

int AxAutoPushManager::referenceCount(const AxPushCode& code, int pushType) const
{
    auto mapIt = pushCodesMap_.find(typeKey(pushType));
    if (mapIt == pushCodesMap_.end())
        return 0;
    auto it = mapIt->second.find(code);
    return it == mapIt->second.end() ? 0 : it->second;
}

void AxAutoPushManager::prepareScheduleWithTimer(int type)
{
    pendingTypes_.insert(type);
}

void AxAutoPushManager::onScheduleTimer()
{
    if (pendingTypes_.empty() || !AxNetworkController::isNetWorkAvailable())
        return;
    const std::set<int> types = std::move(pendingTypes_);
    pendingTypes_.clear();
    for (int t : types)
        subscribeWithPushType(typeKey(t));
}

void AxAutoPushManager::subscribeWithPushType(const QString& type)
{
    const int t = type.toInt();
    QStringList texts;
    if (auto it = pushCodesMap_.find(type); it != pushCodesMap_.end())
        for (const auto& entry : it->second) {
            const QString text = codeTextOf(entry.first);
            if (!text.isEmpty())
                texts.append(text);
        }
    if (texts.isEmpty()) {
        cancelAutoPushWithPushType(t);
        return;
    }
    AxNetEvent ev;
    ev.setSubSystemNo(kPushSystem);
    ev.setFunctionId(kPushFunction);
    ev.setSenderId(t);
    ev.subscribeQuote(t == kTypeCapitalFlow ? 1 : 0, texts);
    AxNetworkController::sendRequest(ev);
}

void AxAutoPushManager::cancelAutoPushWithPushType(int type)
{
    AxNetEvent ev;
    ev.setSubSystemNo(kPushSystem);
    ev.setFunctionId(kPushFunction);
    ev.setSenderId(type);
    if (type == kTypeCapitalFlow)
        ev.unsubscribeQuote(static_cast<short>(1));
    else
        ev.unsubscribeQuote();
    AxNetworkController::sendRequest(ev);
}

void AxAutoPushManager::forceToSendRequest()
{
    for (const auto& entry : pushCodesMap_)
        subscribeWithPushType(entry.first);
}

void AxAutoPushManager::quoteLinkEstablished()
{
    // A type whose last code went needs no end of subscription on a link that never had one.
    pendingTypes_.clear();
    for (const auto& entry : pushCodesMap_)
        if (!entry.second.empty())
            subscribeWithPushType(entry.first);
    for (const AxWeakRef<AxAutoPushDelegate>& w : registeredDelegates())
        if (AxAutoPushDelegate* d = w.get())
            d->onAutoPushLinkEstablished();
}

std::vector<AxWeakRef<AxAutoPushDelegate>> AxAutoPushManager::registeredDelegates() const
{
    // Taken first: a page told may unregister, which changes the lists.
    std::vector<AxWeakRef<AxAutoPushDelegate>> out;
    std::set<const void*> seen;
    for (const auto& entry : pushModelsMap_)
        for (const AxAutoPushModel& m : entry.second)
            if (m.delegate.get() && seen.insert(m.delegate.address()).second)
                out.push_back(m.delegate);
    return out;
}

void AxAutoPushManager::quoteLinkLost()
{
    for (const AxWeakRef<AxAutoPushDelegate>& w : registeredDelegates())
        if (AxAutoPushDelegate* d = w.get())
            d->onAutoPushLinkLost();
}

void AxAutoPushManager::removeAllPush()
{
    operationQueue_.cancelAllOperations();
    for (const auto& entry : pushCodesMap_)
        cancelAutoPushWithPushType(entry.first.toInt());
    pushCodesMap_.clear();
    pushModelsMap_.clear();
    pendingTypes_.clear();
    codeIds_.clear();
}

bool AxAutoPushManager::onNetResponse(AxNetEvent& event)
{
    if (event.getErrorNO() != 0 || event.getReturnCode() != 0)
        return false;
    const int fn = event.getFunctionId();
    if (fn != 101 && fn != 201 && fn != 105 && fn != 202)
        return false;
    const AxPushDecoder& decode = decoderSlot();
    if (!decode)
        return false;
    std::optional<AxDecodedPush> pushed = decode(fn, event);
    if (!pushed)
        return false;
    if (pushed->reloadStockTransferLayers)
        if (AxTradeSession* s = AxNetworkController::tradeSession())
            s->requireInitStockTransferLayerInformation();
    if (pushed->pushType == 0)
        return false;
    return dealAutoPushData(pushed->records, pushed->pushType);
}

bool AxAutoPushManager::dealAutoPushData(const AxPushRecords& records, int type)
{
    if (records.empty())
        return false;
    const QString key = typeKey(type);
    auto listIt = pushModelsMap_.find(key);
    if (listIt == pushModelsMap_.end())
        return false;
    // First record of each registered code by its id, and a chain to the next record of
    // the same code (rarely more than one); records of codes nobody registered drop out.
    if (!firstRecord_ || firstRecord_.use_count() > 1)
        firstRecord_ = std::make_shared<std::vector<std::uint32_t>>();
    constexpr std::uint32_t kNone = 0xFFFFFFFFu; // -1 as a position
    firstRecord_->assign(codeIds_.size(), kNone);
    nextRecord_.assign(records.size(), -1);
    std::int32_t* const first = reinterpret_cast<std::int32_t*>(firstRecord_->data());
    std::int32_t* const next = nextRecord_.data();
    lastIds_.resize(records.size(), -1);
    std::int32_t* const guess = lastIds_.data();
    bool repeated = false; // a code with more than one record in this push
    size_t came = 0;       // codes with a record
    for (size_t i = records.size(); i-- > 0;) {
        const int id = codeIds_.find(records[i].code, guess[i]);
        guess[i] = id;
        if (id < 0)
            continue;
        repeated |= first[id] >= 0;
        came += first[id] < 0 ? 1 : 0;
        next[i] = first[id];
        first[id] = static_cast<std::int32_t>(i);
    }
    // Every registered code came once (a push of the whole subscription): each page's
    // list reads its records through the first records, with no positions written.
    const bool everyCodeOnce = !repeated && came == codeIds_.size();
    // Every page's positions go into one block that the pages' lists share, and the
    // operations into one vector: a push costs a few allocations, not a few per page,
    // and none for them when no page kept the last push's list and it was all handed over.
    size_t total = 0;
    if (!everyCodeOnce)
        for (const AxAutoPushModel& model : listIt->second)
            if (model.ids)
                total += std::min(model.ids->size(), records.size());
    // Sized for one record a code (and the one slot past the end that the branch-free
    // loop writes); a code pushed twice in one answer makes it grow.
    size_t capacity = total + 1;
    if (!positions_ || positions_.use_count() > 1)
        positions_ = std::make_shared<std::vector<std::uint32_t>>();
    std::vector<std::uint32_t>& block = *positions_;
    if (block.size() < capacity)
        block.resize(capacity);
    capacity = block.size();
    std::uint32_t* out = block.data();
    size_t used = 0;
    spans_.clear();
    for (const AxAutoPushModel& model : listIt->second) {
        if (!model.ids || model.ids->empty() || !model.delegate)
            continue;
        const size_t begin = used;
        const size_t n = model.ids->size();
        const std::uint32_t* ids = model.ids->data();
        if (everyCodeOnce) {
            spans_.push_back({&model, 0, n, true});
            continue;
        }
        if (!repeated) {
            // At most one record a code, the usual push. First as if every code of the
            // page came: a plain gather, no chain from one position to the next (a page
            // of more codes than records cannot have them all).
            std::int32_t missing = -1;
            if (n <= records.size()) {
                missing = 0;
#pragma GCC unroll 4
                for (size_t j = 0; j < n; ++j) {
                    const std::int32_t i = first[ids[j]];
                    out[used + j] = static_cast<std::uint32_t>(i);
                    missing |= i;
                }
            }
            if (missing >= 0) {
                used += n;
            } else {
                // Again, skipping the codes that did not come, branch-free.
                for (size_t j = 0; j < n; ++j) {
                    const std::int32_t i = first[ids[j]];
                    out[used] = static_cast<std::uint32_t>(i);
                    used += i >= 0 ? 1 : 0;
                }
            }
        } else {
            for (std::uint32_t id : *model.ids)
                for (std::int32_t i = first[id]; i >= 0; i = next[i]) {
                    if (used == capacity) {
                        capacity = capacity * 2 + 16;
                        block.resize(capacity);
                        out = block.data();
                    }
                    out[used++] = static_cast<std::uint32_t>(i);
                }
        }
        if (used > begin)
            spans_.push_back({&model, begin, used - begin, false});
    }
    if (spans_.empty())
        return true;
    const std::shared_ptr<const std::vector<std::uint32_t>> positions = positions_;
    if (!operations_ || operations_.use_count() > 1)
        operations_ = std::make_shared<std::vector<AxOperation>>();
    std::vector<AxOperation>& ops = *operations_;
    ops.resize(spans_.size());
    for (size_t k = 0; k < spans_.size(); ++k) {
        AxOperation& op = ops[k];
        op.param = spans_[k].keyed ? records.select(firstRecord_, spans_[k].model->ids)
                                   : records.select(positions, spans_[k].begin, spans_[k].count);
        op.target = spans_[k].model->delegate;
        op.type = type;
        op.cancelled = false;
        operationQueue_.addOperation(std::shared_ptr<AxOperation>(operations_, &op));
    }
    return true;
}

} // namespace ax
