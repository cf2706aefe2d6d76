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
// - An order run (1, 3, 5) hands each order to the one request lifecycle
//   (trade/session/AxMoneyLifecycle.h) without a confirmation of its own (the page
//   confirmed the whole run): placed is "委托成功!", refused the counter's text or
//   "委托失败!", unknown (time-out, lost link, no body) the lifecycle's wording for that
//   record. A refused or unknown order does not stop the run; after an unknown one the
//   next order waits until the lifecycle's list has answered, as every submit of the
//   business does. The end report (transactionPledgeEntrustDidFinish) counts the orders
//   sent and keys each outcome by the record's index in the whole array.
// - A run in which no record takes part reports on the next turn of the main loop, never
//   inside the constructor, so the owner has stored the transaction first.
//
// Ownership: the page that starts a run owns the transaction (and replaces it for the
// next run); the delegate is not owned and is never called once destroyed. Destroying
// the transaction ends the run: a check's pending answer is dropped, no further request
// is sent and nothing more is reported. An order already on the wire belongs to the
// lifecycle, which shows its outcome as a notice. Main thread only.
#include "network/AxNetworkListener.h"
#include "trade/pledge/AxPledgeRequestPackets.h"
#include "trade/pledge/AxRepurchasePackets.h"

#include <QList>
#include <QVariantMap>
#include <memory>
#include <span>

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
    // The table's rows, by id.
    static std::span<const AxTradePacketTransactionSpec> kinds();
    static const AxTradePacketTransactionSpec& spec(AxTradePacketTransactionKind kind);

    // The transport's delivery of a check's answer (the orders' go to the lifecycle): an
    // answer whose sender id is not the record in flight's is ignored.
    bool onNetResponse(AxNetEvent& event) override;

private:
    class OrderObserver;
    struct State;

    void sendNext();
    std::shared_ptr<AxTablePacket> buildRequest(const QVariantMap& record);
    void checkAnswered(AxNetEvent& event);
    void orderFinished(int index, const QString& outcome, bool placed);
    void report();
    AxTradePacketTransactionDelegate* delegate() const;

    const AxTradePacketTransactionSpec& spec_;
    QList<QVariantMap> records_;
    AxWeakRef<AxTradePacketTransactionDelegate> delegate_;
    qint64 index_ = 0;
    bool finished_ = false;
    std::unique_ptr<State> state_;
};

} // namespace ax
