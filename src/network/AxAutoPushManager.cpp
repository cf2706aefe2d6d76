#include "network/AxAutoPushManager.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeSession.h"

#include <QStringList>
#include <algorithm>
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
    return codeIds_.try_emplace(code, static_cast<int>(codeIds_.size())).first->second;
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
    std::vector<qsizetype> first(codeIds_.size(), -1);
    std::vector<qsizetype> next(records.size(), -1);
    for (size_t i = records.size(); i-- > 0;) {
        auto id = codeIds_.find(records[i].code);
        if (id == codeIds_.end())
            continue;
        next[i] = first[static_cast<size_t>(id->second)];
        first[static_cast<size_t>(id->second)] = static_cast<qsizetype>(i);
    }
    for (const AxAutoPushModel& model : listIt->second) {
        if (!model.delegate)
            continue;
        auto ids = model.idMap.find(key);
        if (ids == model.idMap.end())
            continue;
        // The page's list shares the pushed records and holds only their positions.
        std::vector<std::uint32_t> positions;
        positions.reserve(std::min(ids->second.size(), records.size()));
        for (int id : ids->second)
            for (qsizetype i = first[static_cast<size_t>(id)]; i >= 0; i = next[static_cast<size_t>(i)])
                positions.push_back(static_cast<std::uint32_t>(i));
        if (positions.empty())
            continue;
        auto op = std::make_shared<AxOperation>();
        op->param = records.select(std::move(positions));
        op->target = model.delegate;
        op->type = type;
        operationQueue_.addOperation(std::move(op));
    }
    return true;
}

} // namespace ax
