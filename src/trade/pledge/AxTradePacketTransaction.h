#pragma once
// The serial request transaction of the stock-pledge pages: one check or order per
// pledge record (trade/query/AxPledgeRecord.h) that carries a positive amount, in array
// order, each sent only after the previous one was answered. Six kinds of run, one row
// each of AxTradePacketTransactionKinds.def: the fee check (0) and the orders (1) of an
// initial pledge, the fee check (2) and the orders (3) of a cover, the repayment
// calculation (4) and the repayment orders (5).
//
// - Each request: the logged-in account's session stamp, then the delegate's fill
//   callback (the columns that are the same for all records), then the row's own
//   columns, which replace what the callback wrote under the same column. The request of
//   record i carries the sender id i + 1; an answer with another sender id is ignored.
// - A check run (0, 2, 4) is judged by the one answer rule (network/AxTradeAnswer), the
//   event first: a refusal, a time-out or an answer without a body fails the whole check
//   (transactionParamCheckDidFail; the counter's text, when there is one, in the message
//   box) and nothing more is sent. Otherwise the answers' fees or amounts are summed as
//   exact decimals and reported "%.2f" at the end (transactionParamCheckDidSuccess).
// - An order run (1, 3, 5) is captured whole: every record's order is built at once, from
//   what the delegate's callback writes now (buildOrders), and the lifecycle
//   (trade/session/AxMoneyLifecycle.h) sends them as one batch, one after another: placed
//   is "委托成功!", refused the counter's text or "委托失败!", unknown (time-out, lost link,
//   no body) the lifecycle's wording for that record. A refused or unknown order does not
//   stop the run; after an unknown one the rest waits until the business's list has
//   answered, and when that list cannot be had the rest is not sent ("未提交"). The end
//   report (transactionPledgeEntrustDidFinish, made by report()) counts the orders sent and
//   keys each outcome by the record's index in the whole array.
// - A run in which no record takes part reports on the next turn of the main loop, never
//   inside the constructor, so the owner has stored the transaction first.
//
// Ownership: the page that starts a run owns the transaction (and replaces it for the
// next run); the delegate is not owned and is never called once destroyed. Destroying
// a check's transaction ends it: its pending answer is dropped, nothing more is sent or
// reported. An order run belongs to the lifecycle once built: destroying its transaction
// only stops the report to the delegate; the lifecycle sends the rest and shows the
// outcome of every record as a notice. Main thread only.
#include "network/AxNetworkListener.h"
#include "trade/pledge/AxPledgeRequestPackets.h"
#include "trade/pledge/AxRepurchasePackets.h"
#include "trade/session/AxMoneyRequest.h"

#include <QList>
#include <QVariantMap>
#include <memory>
#include <span>
#include <vector>

namespace ax {

class AxTradePacketTransaction;

enum class AxTradePacketTransactionKind {
#define AX_TRANSACTION_KIND(id, name, amountKey, test, Request, hook, report, columns, sums) name = id,
#include "trade/pledge/AxTradePacketTransactionKinds.def"
#undef AX_TRANSACTION_KIND
};

// The owner of a run. Every operation is optional (does nothing by default).
class AxTradePacketTransactionDelegate : public AxLiveObject {
public:
    // Fill callbacks, once per request, after the session stamp and before the row's columns.
    virtual void transactionApplyOrCoverCheck(AxTradePacketTransaction&, AxRepurchasedaimaCheck&) {}
    virtual void transactionInitOrCoverEntrust(AxTradePacketTransaction&, AxRepurchaseInitEntrust&) {}
    virtual void transactionReturnCheck(AxTradePacketTransaction&, AxRepurchasePartReturnEntrust&) {}
    virtual void transactionReturnEntrust(AxTradePacketTransaction&, AxRepurchaseReturnEntrust&) {}
    // A check run ended: the sums under AxParamPledgeRegisterFeeKey and
    // AxParamCommissionFeeKey (kinds 0, 2) or AxParamInterestAmountKey,
    // AxParamPrincipalAmountKey and AxParamDefaultPayAmountKey (kind 4), each "%.2f".
    virtual void transactionParamCheckDidSuccess(AxTradePacketTransaction&, const QVariantMap&) {}
    // A check failed (the first refused or unanswered record); nothing more follows.
    virtual void transactionParamCheckDidFail(AxTradePacketTransaction&) {}
    // An order run ended: AxParamInitEntrustCount (int, the orders sent),
    // AxParamInitEntrustResultMsgDictKey (QVariantMap: index text to outcome text) and
    // AxParamInitEntrustSuccessIndexs (QVariantList of the placed indexes, in order).
    virtual void transactionPledgeEntrustDidFinish(AxTradePacketTransaction&, const QVariantMap&) {}
};

// One row of the kinds table.
struct AxTradePacketTransactionSpec {
    int id;
    const char* name;
    const char* amountKey;
    bool shares;   // the amount is a share count (an integer), else money
    bool orders;   // an order run (the lifecycle), else a check run
    const char* columns;
    const char* sums;
    std::unique_ptr<AxTablePacket> (*make)();
    void (*hook)(AxTradePacketTransactionDelegate&, AxTradePacketTransaction&, AxTablePacket&);
};

class AxTradePacketTransaction : public AxNetworkListener {
public:
    // Stores the records and the delegate and sends the first request at once.
    AxTradePacketTransaction(AxTradePacketTransactionKind kind, QList<QVariantMap> records,
                             AxTradePacketTransactionDelegate* delegate);
    ~AxTradePacketTransaction() override;
    AxTradePacketTransaction(const AxTradePacketTransaction&) = delete;
    AxTradePacketTransaction& operator=(const AxTradePacketTransaction&) = delete;

    // The six initializers, by kind.
    static std::unique_ptr<AxTradePacketTransaction> initOfRepurchaseApplyCheckWithData(
        QList<QVariantMap> records, AxTradePacketTransactionDelegate* delegate);
    static std::unique_ptr<AxTradePacketTransaction> initOfRepurchaseInitEntrustWithData(
        QList<QVariantMap> records, AxTradePacketTransactionDelegate* delegate);
    static std::unique_ptr<AxTradePacketTransaction> initOfRepurchaseCoverCheckWithData(
        QList<QVariantMap> records, AxTradePacketTransactionDelegate* delegate);
    static std::unique_ptr<AxTradePacketTransaction> initOfRepurchaseCoverEntrustWithData(
        QList<QVariantMap> records, AxTradePacketTransactionDelegate* delegate);
    static std::unique_ptr<AxTradePacketTransaction> initOfRepurchaseReturnCheckWithData(
        QList<QVariantMap> records, AxTradePacketTransactionDelegate* delegate);
    static std::unique_ptr<AxTradePacketTransaction> initOfRepurchaseReturnEntrustWithData(
        QList<QVariantMap> records, AxTradePacketTransactionDelegate* delegate);

    int packetTransactionId() const;
    const QList<QVariantMap>& sourceData() const { return records_; }
    // The index of the record in flight (the next to look at once the run moved on).
    qint64 tradeOffsetSenderId() const { return index_; }
    // The run reported its end or stopped at a failed check.
    bool isFinished() const { return finished_; }

    // Whether the record takes part in a run of `spec` (the amount test of the kind).
    static bool takesPart(const AxTradePacketTransactionSpec& spec, const QVariantMap& record);
    // The orders of an order run of `kind` over `records`, built now and not sent: one per
    // record that takes part, in order, each with the session stamp, then `delegate`'s fill
    // callback, then the record's own columns; tagged with the record's index and named by
    // its stock name (AxStockNameKey). The customer confirms them and the lifecycle sends
    // them as one batch (AxMoneyRequest::batch).
    static std::vector<std::unique_ptr<AxMoneyRequest>> buildOrders(AxTradePacketTransactionKind kind,
                                                                    const QList<QVariantMap>& records,
                                                                    AxTradePacketTransactionDelegate* delegate);
    // The end report of an order run from the lifecycle's outcome of its batch (the keys of
    // transactionPledgeEntrustDidFinish); a record the run never sent reads "未提交" and
    // is not counted as sent.
    static QVariantMap report(const AxMoneyOutcome& outcome);
    // The table's rows, by id.
    static std::span<const AxTradePacketTransactionSpec> kinds();
    static const AxTradePacketTransactionSpec& spec(AxTradePacketTransactionKind kind);

    // The transport's delivery of a check's answer (the orders' go to the lifecycle): an
    // answer whose sender id is not the record in flight's is ignored.
    bool onNetResponse(AxNetEvent& event) override;

private:
    class OrderObserver;
    struct State;
    struct Dormant {};
    AxTradePacketTransaction(Dormant, AxTradePacketTransactionKind kind, AxTradePacketTransactionDelegate* delegate);

    void sendNext();
    std::shared_ptr<AxTablePacket> buildRequest(const QVariantMap& record);
    void checkAnswered(AxNetEvent& event);
    void report();
    void reportOrders(const QVariantMap& param);
    AxTradePacketTransactionDelegate* delegate() const;

    const AxTradePacketTransactionSpec& spec_;
    QList<QVariantMap> records_;
    AxWeakRef<AxTradePacketTransactionDelegate> delegate_;
    qint64 index_ = 0;
    bool finished_ = false;
    std::unique_ptr<State> state_;
};

} // namespace ax
