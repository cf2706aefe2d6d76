#pragma once
// A money-moving request and its outcome, as the one request lifecycle (AxMoneyLifecycle)
// sends and judges it.
//
// An AxMoneyRequest owns the packet that will go on the wire: the page fills and stamps it
// once, draws its confirmation from it (value()), and the lifecycle sends that very object
// after the customer confirmed. The row of AxMoneyFunctions.def that its system and
// function name decides how its outcome is worded and which list is asked again when the
// outcome is unknown.
#include "network/AxTablePacket.h"

#include <QMap>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ax {

class AxNetEvent;

enum class AxMoneyKind { Order, Cancel, Transfer, InternalTransfer, Freeze, Repayment, Subscription, Redemption, Plan, Signing, GiveUp, Application };

// One row of the money-moving table.
struct AxMoneyFunction {
    const char* key;
    int system;
    int function;
    AxMoneyKind kind;
    const char* numberColumn;
    int listSystem;
    int listFunction;
};

class AxMoneyFunctions {
public:
    // The row of (system, function), or null when the function moves no money.
    static const AxMoneyFunction* find(int system, int function);
    static const AxMoneyFunction* byKey(const QString& key);
    static std::span<const AxMoneyFunction> all();
    // The customer's words for a request of `fn` whose outcome is unknown
    // ("委托结果未知，请查询当日委托", "转账结果未知，请查询转账流水" ...).
    static QString unknownText(const AxMoneyFunction& fn);
    // The notice of a placed request when its page is no longer there to word it.
    static QString placedText(const AxMoneyFunction& fn);
    // The words of a refusal whose answer carries no text of the counter's ("委托失败").
    static QString refusedText(const AxMoneyFunction& fn);
    // What the counter's number of a placed request is called ("委托编号", "流水号").
    static QString numberLabel(const AxMoneyFunction& fn);
};

// What a request was made for: an answer is applied to a page only while the page still
// shows the same security, account and cycle.
struct AxMoneyContext {
    QString security;   // the security code (or contract, fund, product) the form showed
    QString account;    // the account key of the logged-in record it was stamped from
    std::uint64_t cycle = 0; // the page's form cycle (a new security starts a new one)
    // Texts the confirmation showed that the request does not carry (a row's stock name),
    // captured when the request was made.
    QMap<QString, QString> shown;
};

// One request's outcome.
struct AxMoneyPart {
    enum Kind { Placed, Refused, Unknown };
    Kind kind = Unknown;
    const AxMoneyFunction* function = nullptr;
    QString number;   // the counter's number (may be empty when placed)
    QString text;     // the counter's refusal or this system's words
    int errorNo = 0;
    QString label;    // what the page called this part ("席位号：…\n卖出数量:…")
};

struct AxMoneyOutcome {
    using Kind = AxMoneyPart::Kind;
    // Placed: every part was placed. Refused: the counter (or the link before sending)
    // refused the last part sent. Unknown: the last part sent may or may not have been
    // acted on (time-out, lost link, an answer without a body).
    Kind kind = AxMoneyPart::Unknown;
    const AxMoneyFunction* function = nullptr; // of the last part sent
    QString number;       // of the last part placed
    QString text;         // refusal text or unknown wording (of the last part)
    int errorNo = 0;
    // Refused because the session's token had to be renewed: nothing was acted on and
    // the customer may confirm again ("会话已更新，请重新提交").
    bool sessionRenewed = false;
    // The request was not sent at all (no network before sending).
    bool notSent = false;
    AxMoneyContext context;
    std::vector<AxMoneyPart> parts; // every part sent, in order (a sequence, a batch)
    // The answer dataset of the last part placed (for pages that read more columns).
    std::shared_ptr<AxTablePacket> answer;
    // Free for the page: the value it attached when it submitted (a batch row's key).
    QVariant tag;

    bool placed() const { return kind == AxMoneyPart::Placed; }
    bool refused() const { return kind == AxMoneyPart::Refused; }
    bool unknown() const { return kind == AxMoneyPart::Unknown; }
    // The numbers of every placed part, in order.
    QStringList numbers() const;
};

class AxMoneyRequest {
public:
    // `packet` is filled and stamped; its system and function must be a row of the table.
    explicit AxMoneyRequest(std::shared_ptr<AxTablePacket> packet, AxMoneyContext context = {});

    // Null when the packet's function is not in the table (the lifecycle refuses it).
    const AxMoneyFunction* function() const { return function_; }
    AxTablePacket& packet() const { return *packet_; }
    std::shared_ptr<AxTablePacket> sharedPacket() const { return packet_; }
    // The text written into `column` (row 0), or empty: what a confirmation shows.
    QString value(const QString& column) const;
    const AxMoneyContext& context() const { return context_; }
    AxMoneyContext& context() { return context_; }

    // What the page calls this part in a report of several parts.
    void setLabel(const QString& label) { label_ = label; }
    const QString& label() const { return label_; }
    // Milliseconds to wait for the answer (0: the transport's default).
    void setTimeout(int ms) { timeoutMs_ = ms; }
    int timeout() const { return timeoutMs_; }
    void setTag(const QVariant& tag) { tag_ = tag; }
    const QVariant& tag() const { return tag_; }
    // The sender id the request goes out with (0: the lifecycle's own). Answers are matched
    // by event id; a page whose function names its sender keeps it on the wire.
    void setSenderId(int id) { senderId_ = id; }
    int senderId() const { return senderId_; }

    // A sequence: after this request is placed, `next` builds the following one from its
    // outcome (null ends the sequence). Runs inside the lifecycle, so the sequence
    // finishes also when the page that started it has gone: capture values, not the page.
    using Builder = std::function<std::unique_ptr<AxMoneyRequest>(const AxMoneyOutcome&)>;
    void setNext(Builder next) { next_ = std::move(next); }
    // Sent when a later part of the sequence is refused or unknown, after this one was
    // placed (an unfreeze after a failed transfer); given the failing outcome, it may
    // return null to leave this part as it is.
    void setUndo(Builder undo) { undo_ = std::move(undo); }
    const Builder& next() const { return next_; }
    // The first of `parts` with the others chained behind it as a sequence: each is sent
    // once the one before it is placed; a refused or unknown part ends it.
    static std::unique_ptr<AxMoneyRequest> sequence(std::vector<std::unique_ptr<AxMoneyRequest>> parts);
    const Builder& undo() const { return undo_; }

private:
    std::shared_ptr<AxTablePacket> packet_;
    const AxMoneyFunction* function_ = nullptr;
    AxMoneyContext context_;
    QString label_;
    QVariant tag_;
    int timeoutMs_ = 0;
    int senderId_ = 0;
    Builder next_;
    Builder undo_;
};

// Judges the answer to one money-moving request (the one answer judge, stricter on one
// point: only an answer whose dataset says so is placed). Pure; for the lifecycle and tests.
AxMoneyPart judgeMoneyAnswer(const AxMoneyFunction& fn, const AxNetEvent& answer,
                             std::shared_ptr<AxTablePacket>* answerOut = nullptr, bool* sessionRenewed = nullptr,
                             bool* notSent = nullptr);

} // namespace ax
