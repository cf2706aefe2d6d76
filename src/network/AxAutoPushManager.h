#pragma once
// Quote push subscriptions. Pages register the codes they show per push type (101
// realtime, 102 capital flow, 201 realtime in the 64-bit form); the manager keeps per
// type the union of all pages' codes with reference counts, subscribes that union at
// the quote server with one request (system 109, function 2561, tag 69 key "1") at the
// next 3-second tick once the TCP link is up, and hands every pushed record to the
// pages that registered its code, on the main thread, once per pushed answer.
//
// The transport does not know the quote records: the quote layer registers a decoder
// (setPushDecoder) that turns a pushed answer into records keyed by AxPushCode, each
// carried opaquely to the pages, which read them back as their own type.
//
// Delegates are held weakly and never called once destroyed; waiting deliveries of a
// page that unregisters are cancelled. Main thread only.
#include "network/AxNetworkListener.h"
#include "platform/Timer.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace ax {

class AxNetEvent;

// A security code as the push subscription sees it: market (the high byte of the code
// type, e.g. 0x1100), code type and the six-character code.
struct AxPushCode {
    std::uint16_t market = 0;
    std::uint16_t codeType = 0;
    QString code;

    bool operator==(const AxPushCode& o) const
    {
        return market == o.market && codeType == o.codeType && code == o.code;
    }
    bool operator<(const AxPushCode& o) const
    {
        if (market != o.market)
            return market < o.market;
        if (codeType != o.codeType)
            return codeType < o.codeType;
        return code < o.code;
    }
};

inline size_t qHash(const AxPushCode& c, size_t seed = 0)
{
    return ::qHash(c.code, seed) ^ (static_cast<size_t>(c.codeType) << 16) ^ c.market;
}

// One pushed record: its code and the decoded record, opaque here.
struct AxPushRecord {
    AxPushCode code;
    std::shared_ptr<const void> data;
};

// A list of pushed records, read like a vector of them. One push is handed to many
// pages, each its own list of the records it registered: those lists share the push's
// records and hold only their positions, so a page's list costs an index per record
// instead of a copy of it (a code and a reference count). A list that is changed while
// shared gets records of its own first, so no other list sees the change.
class AxPushRecords {
public:
    using value_type = AxPushRecord;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = const AxPushRecord&;
    using const_reference = const AxPushRecord&;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = AxPushRecord;
        using difference_type = std::ptrdiff_t;
        using pointer = const AxPushRecord*;
        using reference = const AxPushRecord&;

        const_iterator() = default;
        const_iterator(const AxPushRecords* list, size_type i) : list_(list), i_(i) {}
        reference operator*() const { return (*list_)[i_]; }
        pointer operator->() const { return &(*list_)[i_]; }
        reference operator[](difference_type n) const { return (*list_)[static_cast<size_type>(static_cast<difference_type>(i_) + n)]; }
        const_iterator& operator++() { ++i_; return *this; }
        const_iterator operator++(int) { const_iterator t = *this; ++i_; return t; }
        const_iterator& operator--() { --i_; return *this; }
        const_iterator operator--(int) { const_iterator t = *this; --i_; return t; }
        const_iterator& operator+=(difference_type n) { i_ = static_cast<size_type>(static_cast<difference_type>(i_) + n); return *this; }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
        friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
        friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b)
        {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.i_ <=> b.i_; }

    private:
        const AxPushRecords* list_ = nullptr;
        size_type i_ = 0;
    };
    using iterator = const_iterator;

    AxPushRecords() = default;
    AxPushRecords(std::initializer_list<AxPushRecord> records)
        : store_(std::make_shared<std::vector<AxPushRecord>>(records)) {}

    size_type size() const { return picked_ ? pickCount_ : (store_ ? store_->size() : 0); }
    bool empty() const { return size() == 0; }
    const AxPushRecord& operator[](size_type i) const { return (*store_)[picked_ ? pick(i) : i]; }
    const AxPushRecord& at(size_type i) const
    {
        if (i >= size())
            throw std::out_of_range("AxPushRecords::at");
        return (*this)[i];
    }
    const AxPushRecord& front() const { return (*this)[0]; }
    const AxPushRecord& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    void reserve(size_type n) { own().reserve(n); }
    void push_back(const AxPushRecord& r) { own().push_back(r); }
    void push_back(AxPushRecord&& r) { own().push_back(std::move(r)); }
    template <class... Args>
    AxPushRecord& emplace_back(Args&&... args) { return own().emplace_back(std::forward<Args>(args)...); }
    void clear()
    {
        store_.reset();
        picks_.reset();
        keys_.reset();
        pickBegin_ = pickCount_ = 0;
        picked_ = false;
    }

    // The records at `positions` of this list, in that order, sharing these records.
    AxPushRecords select(std::vector<std::uint32_t> positions) const
    {
        const size_type n = positions.size();
        return select(std::make_shared<const std::vector<std::uint32_t>>(std::move(positions)), 0, n);
    }
    // The same for `count` positions of a block that many lists share (one push handed to
    // many pages), from `begin`: a list then costs no allocation of its own.
    AxPushRecords select(std::shared_ptr<const std::vector<std::uint32_t>> block, size_type begin, size_type count) const
    {
        AxPushRecords out;
        out.store_ = store_;
        out.picked_ = true;
        out.pickCount_ = count;
        if (picked_) {
            auto mine = std::make_shared<std::vector<std::uint32_t>>();
            mine->reserve(count);
            for (size_type i = 0; i < count; ++i)
                mine->push_back(pick((*block)[begin + i]));
            out.picks_ = std::move(mine);
        } else {
            out.picks_ = std::move(block);
            out.pickBegin_ = begin;
        }
        return out;
    }
    // The records at table[k] for each k of `keys`, in that order: one push handed to
    // many pages, each list its page's keys into one table of the push (every key's
    // position there), so that a list costs neither an allocation nor a position per record.
    AxPushRecords select(std::shared_ptr<const std::vector<std::uint32_t>> table,
                         std::shared_ptr<const std::vector<std::uint32_t>> keys) const
    {
        if (picked_) {
            std::vector<std::uint32_t> positions;
            positions.reserve(keys->size());
            for (std::uint32_t k : *keys)
                positions.push_back((*table)[k]);
            return select(std::move(positions));
        }
        AxPushRecords out;
        out.store_ = store_;
        out.picked_ = true;
        out.pickCount_ = keys->size();
        out.picks_ = std::move(table);
        out.keys_ = std::move(keys);
        return out;
    }

private:
    // The position in store_ of this picked list's record i.
    size_type pick(size_type i) const { return keys_ ? (*picks_)[(*keys_)[i]] : (*picks_)[pickBegin_ + i]; }
    // The records to change: this list's own, copied out first when shared or picked.
    std::vector<AxPushRecord>& own()
    {
        if (!store_) {
            store_ = std::make_shared<std::vector<AxPushRecord>>();
        } else if (picked_ || store_.use_count() > 1) {
            auto mine = std::make_shared<std::vector<AxPushRecord>>();
            mine->reserve(size());
            for (const AxPushRecord& r : *this)
                mine->push_back(r);
            store_ = std::move(mine);
            picks_.reset();
            keys_.reset();
            pickBegin_ = pickCount_ = 0;
            picked_ = false;
        }
        return *store_;
    }

    std::shared_ptr<std::vector<AxPushRecord>> store_;
    // When picked_: positions in store_, pickCount_ of them from pickBegin_ of picks_;
    // with keys_, record i is at picks_[keys_[i]] (pickBegin_ 0).
    std::shared_ptr<const std::vector<std::uint32_t>> picks_;
    std::shared_ptr<const std::vector<std::uint32_t>> keys_;
    size_type pickBegin_ = 0;
    size_type pickCount_ = 0;
    bool picked_ = false;
};

// What the quote layer's decoder makes of a pushed answer.
struct AxDecodedPush {
    int pushType = 0;          // 101 or 102 to deliver; 0 delivers nothing
    AxPushRecords records;
    bool reloadStockTransferLayers = false; // a notice push of type 0
};
// Decodes the body of a pushed answer of `functionId` (101/201 realtime, 105 capital
// flow, 202 notice); nullopt for anything it does not decode.
using AxPushDecoder = std::function<std::optional<AxDecodedPush>(int functionId, const AxNetEvent& event)>;

// A page that registers for pushes: the codes it wants, and the records that came.
// What a registering page says it wants pushed.
class AxAutoPushDataSource {
public:
    virtual ~AxAutoPushDataSource() = default;
    // The codes wanted for `pushType`; nullopt: the page does not answer (not registered).
    virtual std::optional<QList<AxPushCode>> getAutoPushDataWithPushType(int pushType)
    {
        (void)pushType;
        return std::nullopt;
    }
};

// A registering page: its data source and the delivery of what was pushed. Held weakly.
class AxAutoPushDelegate : public AxLiveObject, public AxAutoPushDataSource {
public:
    // The records of the codes this page registered, from one pushed answer.
    virtual void onAutoPushDataArrived(const AxPushRecords& records) { (void)records; }
    // The quote link went down: nothing more comes until it is back, so what the page
    // shows from earlier pushes is no longer live.
    virtual void onAutoPushLinkLost() {}
    // A new quote link is up (the subscription goes out on it): a page whose figures are
    // not live asks for them again rather than wait for each code's next push.
    virtual void onAutoPushLinkEstablished() {}
};

// One delivery: the records for one delegate.
class AxOperation {
public:
    AxWeakRef<AxAutoPushDelegate> target;
    AxPushRecords param;
    int type = 0;
    bool cancelled = false;
    void run() const
    {
        if (AxAutoPushDelegate* d = target.get())
            d->onAutoPushDataArrived(param);
    }
};

// Deliveries waiting for the main thread. Running an operation only calls its page on
// the main thread, so the queue runs them there one after another, in order, from one
// posted drain: never more than one at once (the limit is kept for its users).
// Suspendable; waiting operations can be cancelled.
class AxOperationQueue {
public:
    explicit AxOperationQueue(int maxConcurrent) : max_(maxConcurrent) {}
    void addOperation(std::shared_ptr<AxOperation> op);
    void setSuspended(bool on);
    // Cancels waiting operations (all, or those `match` selects).
    void cancelAllOperations();
    void cancelOperations(const std::function<bool(const AxOperation&)>& match);
    int operationCount() const { return static_cast<int>(waiting_.size()); }
    int maxConcurrentOperationCount() const { return max_; }

private:
    void scheduleDrain();
    void drain();

    int max_;
    bool suspended_ = false;
    bool drainScheduled_ = false;
    std::deque<std::shared_ptr<AxOperation>> waiting_;
    QObject context_; // a queued drain dies with the queue
};

class AxAutoPushManager final : public AxNetworkListener {
public:
    static constexpr int kTypeRealtime = 101;
    static constexpr int kTypeCapitalFlow = 102;
    static constexpr int kTypeRealtime64 = 201;
    static constexpr axp::Millis kSubscribeInterval = 3000;

    // Made on first use (on the main thread); lives for the process.
    static AxAutoPushManager& shareInstance();
    // Test only: the next shareInstance() builds a fresh manager.
    static void resetForTesting();
    ~AxAutoPushManager() override;

    // The quote layer's decoder of pushed answers (until then pushes are dropped).
    static void setPushDecoder(AxPushDecoder decoder);
    // The subscription text of a code ("SH600000"), empty when it is not subscribed.
    static QString codeTextOf(const AxPushCode& code);

    void registerWithDelegate(AxAutoPushDelegate* delegate) { registerWithDelegate(delegate, kTypeRealtime); }
    void registerWithDelegate(AxAutoPushDelegate* delegate, int pushType);
    void unregisterWithDelegate(AxAutoPushDelegate* delegate) { unregisterWithDelegate(delegate, kTypeRealtime); }
    void unregisterWithDelegate(AxAutoPushDelegate* delegate, int pushType);
    // Sends the subscription of every push type again.
    void forceToSendRequest();
    // A new quote link is up: it carries no subscription yet, so the whole union of
    // every push type with codes goes out on it now, and nothing waits for the tick.
    void quoteLinkEstablished();
    // The quote link is gone: every registered page is told once (onAutoPushLinkLost).
    void quoteLinkLost();
    // Ends every subscription and forgets every registration.
    void removeAllPush();
    // A pushed answer (event id 0): decoded and delivered; false when dropped.
    bool onNetResponse(AxNetEvent& event) override;

    // Reference count of `code` for `pushType` (0 when not subscribed).
    int referenceCount(const AxPushCode& code, int pushType) const;
    // Push types waiting for the next tick.
    const std::set<int>& pendingTypes() const { return pendingTypes_; }

private:
    struct AxAutoPushModel {
        AxWeakRef<AxAutoPushDelegate> delegate;
        std::map<QString, std::set<AxPushCode>> dataMap; // push-type text -> codes
        // The codes of this list's push type, as interned ids; replaced, never changed, so
        // that the lists handed out over them keep theirs.
        std::shared_ptr<const std::vector<std::uint32_t>> ids;
    };
    // Every registered code gets a small id once, so that a push is matched to the pages
    // with one lookup per record instead of one per registered code: an open-addressed
    // table of the ids over a flat key per id (market, type, length and the first and
    // last four characters), so that a probe of the usual code of up to eight characters
    // compares three words in one array and follows no pointer.
    class CodeIndex {
    public:
        // The id of `code`, -1 when it has none; the id `guess` is tried first.
        int find(const AxPushCode& code, int guess = -1) const;
        int intern(const AxPushCode& code);
        size_t size() const { return codes_.size(); }
        void clear();

    private:
        struct Key {
            std::uint64_t head = 0; // characters 0-3
            std::uint64_t tail = 0; // the last four (from 4 on), 0 when fewer than five
            std::uint64_t meta = 0; // market, code type, length
            bool operator==(const Key&) const = default;
        };
        static Key keyOf(const AxPushCode& code);
        static std::uint64_t hashOf(const Key& key);
        int probe(const AxPushCode& code, const Key& key, size_t& slot) const;
        std::vector<AxPushCode> codes_; // by id
        std::vector<Key> keys_;         // by id
        std::vector<std::uint32_t> slots_; // id + 1 (0: free); a power of two, at most a quarter full
    };
    int internCode(const AxPushCode& code);
    // Every registered page once, whatever the push types it registered for.
    std::vector<AxWeakRef<AxAutoPushDelegate>> registeredDelegates() const;

    AxAutoPushManager();
    void subscribeWithPushType(const QString& type);
    void cancelAutoPushWithPushType(int type);
    bool addCodeRefSet(const std::set<AxPushCode>& codes, const QString& type);
    bool deleteCodeRefSet(const std::set<AxPushCode>& codes, const QString& type);
    void prepareScheduleWithTimer(int type);
    void onScheduleTimer();
    bool dealAutoPushData(const AxPushRecords& records, int type);

    std::map<QString, std::map<AxPushCode, int>> pushCodesMap_;
    std::map<QString, std::vector<AxAutoPushModel>> pushModelsMap_;
    AxOperationQueue operationQueue_{5};
    // Every type changed since the last tick is subscribed again at the tick (one
    // pending type would lose the resubscription of the type changed first).
    std::set<int> pendingTypes_;
    CodeIndex codeIds_;
    // Scratch of dealAutoPushData, kept between pushes: the first record of each code id
    // (shared by the pages' lists when each of their codes came once, taken again once
    // nothing holds it), the chain to the next record of the same code, the pages' spans
    // of the positions (or of none: the page's list reads through the first records).
    std::shared_ptr<std::vector<std::uint32_t>> firstRecord_;
    std::vector<std::int32_t> nextRecord_;
    struct Span {
        const AxAutoPushModel* model;
        size_t begin, count;
        bool keyed;
    };
    std::vector<Span> spans_;
    // The id of each record position in the last push: a quote server pushes the codes
    // of a subscription in the same order each time, so that is tried before the table.
    std::vector<std::int32_t> lastIds_;
    // The last push's positions and operations, taken again once nothing holds them.
    std::shared_ptr<std::vector<std::uint32_t>> positions_;
    std::shared_ptr<std::vector<AxOperation>> operations_;
    axp::Timer subscribeTimer_;
};

} // namespace ax
