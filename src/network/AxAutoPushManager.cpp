#include "network/AxAutoPushManager.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeSession.h"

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
    std::vector<int>& ids = model->idMap[key];
    ids.clear();
    ids.reserve(newSet.size());
    for (const AxPushCode& c : newSet)
        ids.push_back(internCode(c));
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
    it->idMap.erase(key);
    if (it->dataMap.empty())
        models.erase(it);
    operationQueue_.setSuspended(false);
}

int AxAutoPushManager::internCode(const AxPushCode& code)
{
    return codeIds_.intern(code);
}

inline std::uint64_t AxAutoPushManager::CodeIndex::hashOf(const AxPushCode& code)
{
    // Four characters a step: a code of six costs two multiplications, not six.
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ULL;
    const QChar* p = code.code.constData();
    qsizetype n = code.code.size();
    std::uint64_t h = ((std::uint64_t{code.market} << 32) | (std::uint64_t{code.codeType} << 16) |
                       static_cast<std::uint64_t>(n & 0xFFFF)) * kMul;
    for (; n >= 4; n -= 4, p += 4) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, p, sizeof chunk);
        h = (h ^ chunk) * kMul;
        h ^= h >> 29;
    }
    if (n > 0) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, p, static_cast<size_t>(n) * sizeof(QChar));
        h = (h ^ chunk) * kMul;
    }
    return h ^ (h >> 32);
}

inline int AxAutoPushManager::CodeIndex::probe(const AxPushCode& code, std::uint64_t hash, size_t& slot) const
{
    const size_t mask = slots_.size() - 1;
    for (slot = static_cast<size_t>(hash) & mask; slots_[slot].id1 != 0; slot = (slot + 1) & mask) {
        if (slots_[slot].hash != hash)
            continue;
        const std::uint32_t id = slots_[slot].id1 - 1;
        const AxPushCode& c = codes_[id];
        if (c.market == code.market && c.codeType == code.codeType && c.code.size() == code.code.size() &&
            std::memcmp(c.code.constData(), code.code.constData(), static_cast<size_t>(c.code.size()) * sizeof(QChar)) == 0)
            return static_cast<int>(id);
    }
    return -1;
}

int AxAutoPushManager::CodeIndex::find(const AxPushCode& code) const
{
    if (codes_.empty())
        return -1;
    size_t slot = 0;
    return probe(code, hashOf(code), slot);
}

int AxAutoPushManager::CodeIndex::intern(const AxPushCode& code)
{
    const std::uint64_t hash = hashOf(code);
    size_t slot = 0;
    if (!codes_.empty())
        if (const int id = probe(code, hash, slot); id >= 0)
            return id;
    if ((codes_.size() + 1) * 2 > slots_.size()) {
        // Grow to keep probes short, and place every id again.
        std::vector<Slot> bigger(std::max<size_t>(64, slots_.size() * 2));
        const size_t mask = bigger.size() - 1;
        for (const Slot& old : slots_) {
            if (old.id1 == 0)
                continue;
            size_t s = static_cast<size_t>(old.hash) & mask;
            while (bigger[s].id1 != 0)
                s = (s + 1) & mask;
            bigger[s] = old;
        }
        slots_ = std::move(bigger);
        probe(code, hash, slot); // the free slot of the new table
    }
    const int id = static_cast<int>(codes_.size());
    codes_.push_back(code);
    slots_[slot] = {hash, static_cast<std::uint32_t>(id + 1)};
    return id;
}

void AxAutoPushManager::CodeIndex::clear()
{
    codes_.clear();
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
    firstRecord_.assign(codeIds_.size(), -1);
    nextRecord_.assign(records.size(), -1);
    std::int32_t* const first = firstRecord_.data();
    std::int32_t* const next = nextRecord_.data();
    bool repeated = false; // a code with more than one record in this push
    for (size_t i = records.size(); i-- > 0;) {
        const int id = codeIds_.find(records[i].code);
        if (id < 0)
            continue;
        repeated |= first[id] >= 0;
        next[i] = first[id];
        first[id] = static_cast<std::int32_t>(i);
    }
    // Every page's positions go into one block that the pages' lists share, and the
    // operations into one allocation: a push costs a few allocations, not a few per page.
    size_t total = 0;
    for (const AxAutoPushModel& model : listIt->second)
        if (auto ids = model.idMap.find(key); ids != model.idMap.end())
            total += std::min(ids->second.size(), records.size());
    // Sized for one record a code (and the one slot past the end that the branch-free
    // loop writes); a code pushed twice in one answer makes it grow.
    size_t capacity = total + 1;
    auto block = std::make_shared<std::vector<std::uint32_t>>(capacity);
    std::uint32_t* out = block->data();
    size_t used = 0;
    struct Span {
        const AxAutoPushModel* model;
        size_t begin, count;
    };
    std::vector<Span> spans;
    spans.reserve(listIt->second.size());
    for (const AxAutoPushModel& model : listIt->second) {
        if (!model.delegate)
            continue;
        auto ids = model.idMap.find(key);
        if (ids == model.idMap.end())
            continue;
        const size_t begin = used;
        if (!repeated) {
            // At most one record a code, the usual push: a branch-free gather.
            for (int id : ids->second) {
                const std::int32_t i = first[id];
                out[used] = static_cast<std::uint32_t>(i);
                used += i >= 0 ? 1 : 0;
            }
        } else {
            for (int id : ids->second)
                for (std::int32_t i = first[id]; i >= 0; i = next[i]) {
                    if (used == capacity) {
                        capacity = capacity * 2 + 16;
                        block->resize(capacity);
                        out = block->data();
                    }
                    out[used++] = static_cast<std::uint32_t>(i);
                }
        }
        if (used > begin)
            spans.push_back({&model, begin, used - begin});
    }
    block->resize(used);
    if (spans.empty())
        return true;
    const std::shared_ptr<const std::vector<std::uint32_t>> positions = std::move(block);
    auto ops = std::make_shared<std::vector<AxOperation>>(spans.size());
    for (size_t k = 0; k < spans.size(); ++k) {
        AxOperation& op = (*ops)[k];
        op.param = records.select(positions, spans[k].begin, spans[k].count);
        op.target = spans[k].model->delegate;
        op.type = type;
        operationQueue_.addOperation(std::shared_ptr<AxOperation>(ops, &op));
    }
    return true;
}

} // namespace ax
