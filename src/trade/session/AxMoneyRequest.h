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
#include "widgets/form/AxFormKey.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QHash>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace ax {

class AxNetEvent;

enum class AxMoneyKind {
    Order,
    Cancel,
    Transfer,
    InternalTransfer,
    Freeze,
    Lock, // a covered position's lock or unlock of its underlying shares
    Repayment,
    Return, // a short sale's shares returned
    Subscription,
    Redemption,
    Plan,
    Signing,
    GiveUp,
    Application,
    Setting, // a figure the counter keeps for the account (a retained amount)
};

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

// The customer's words of one request's outcome (AxMoneyWords.def over the row's kind).
struct AxMoneyWording {
    QString placed;  // "委托请求已提交"
    QString refused; // "委托失败", when the counter gave no words of its own
    QString unknown; // "委托结果未知，请查询当日委托": the list to look in
    QString noun;    // what the request is called in the words that settle it ("委托", "撤单")
};

// How a request whose outcome was unknown is looked for in its row's list
// (AxMoneyLookups.def).
struct AxMoneyLookup {
    enum Mode { Adds, Sets, Acts, Unlisted };
    const char* key;
    const char* when;   // "" or "column=value" of the request
    Mode mode;
    const char* match;  // "column", "request>list", "list=value", space-separated
    const char* number; // the list's column numbering the row
    const char* state;  // the list's column wording its state
    // Acts: what shows that the action took, space-separated: "gone" (the row is no longer
    // listed), "~words" (its state says so), "column" (its value is not the one it had
    // before the request), "request>column" (its value moved by the request's amount).
    const char* effect;
};

// What the list showed of such a request.
struct AxMoneyFinding {
    bool found = false;
    // False when the list cannot tell (an action whose row shows nothing the lookup can
    // read, an amount without the rows from before the request): the unknown words stand.
    bool judged = true;
    bool gone = false; // an action's row is no longer listed
    QString number;  // the row's number ("" when the list numbers none)
    QString state;   // its state's words
    QString rowKey;  // the row's identity (see AxMoneyFunctions::rowKeys)
    // When the row was listed (its "entrust_time", on its "entrust_date" or today, the
    // exchange's time); invalid when the list shows no time.
    QDateTime listedAt;
};

struct AxMoneyContext;

class AxMoneyFunctions {
public:
    // How `request` (a packet of `fn`) is looked for in `fn`'s list after an unknown
    // outcome; null when the row has no list or its list cannot show the request.
    static const AxMoneyLookup* lookup(const AxMoneyFunction& fn, const AxTablePacket* request);
    // Rows by identity (their number, or their whole text where the list numbers none)
    // and how many of each.
    using RowCounts = QHash<QString, int>;
    // Looks for `request` among the data rows of `list` (the list's answer): the newest
    // row that matches it, passing over (mode Adds) as many rows of each identity as
    // `passOver` counts (rows seen before the request went, rows already claimed). An
    // action (mode Acts) is found only when its row shows its effect, against `before`
    // (the list as it was when the request's confirmation opened; null when unknown).
    static AxMoneyFinding find(const AxMoneyLookup& lookup, const AxTablePacket& request, AxTablePacket& list,
                               RowCounts passOver, AxTablePacket* before = nullptr);
    // The rows of `list` by identity.
    static RowCounts rowKeys(const AxMoneyLookup& lookup, AxTablePacket& list);
    // `into` with every identity at least as often as `more` has it.
    static void merge(RowCounts& into, const RowCounts& more);
    // The row of (system, function), or null when the function moves no money.
    static const AxMoneyFunction* find(int system, int function);
    // Whether the list (system, function) is asked as a member record (its business's page
    // asks it so), not as the generic query.
    static bool isRecordList(int system, int function);
    static const AxMoneyFunction* byKey(const QString& key);
    static std::span<const AxMoneyFunction> all();
    // The words of the counter's state code `code` in state column `column` (the state
    // codes of AxMoneyLookups.def: "2" of "entrust_status" is "已报"); nothing for a column
    // without codes or a code without words.
    static std::optional<QString> stateName(const QString& column, const QString& code);
    // The customer's words for a request of `fn` whose outcome is unknown
    // ("委托结果未知，请查询当日委托", "转账结果未知，请查询转账流水" ...).
    static QString unknownText(const AxMoneyFunction& fn);
    // The notice of a placed request when its page is no longer there to word it.
    static QString placedText(const AxMoneyFunction& fn);
    // The words of a refusal whose answer carries no text of the counter's ("委托失败").
    static QString refusedText(const AxMoneyFunction& fn);
    // What the counter's number of a placed request is called ("委托编号", "流水号").
    static QString numberLabel(const AxMoneyFunction& fn);
    // The words that settle an unknown outcome of a request of `fn` (`request`: its packet,
    // for a kind of request worded apart), in the words of its kind:
    // found in the list: "已查到该委托，委托编号：…，状态：…" ("已查到该撤单" …);
    static QString foundText(const AxMoneyFunction& fn, const QString& number, const QString& state,
                             const AxTablePacket* request = nullptr);
    // not found: "未查到该委托，可重新提交";
    static QString notFoundText(const AxMoneyFunction& fn, const AxTablePacket* request = nullptr);
    // an answer that came after the unknown words: "该委托已被受理，委托编号：…".
    static QString lateAcceptedText(const AxMoneyFunction& fn, const QString& number, const AxTablePacket* request = nullptr);
    // What names a request when its outcome is told away from its page: its label, or the
    // security (code and name), direction, and quantity or amount it carries, or the
    // number of the row it acts on ("买入 600000 浦发银行 数量1000").
    static QString describe(const AxMoneyFunction& fn, const AxTablePacket& request, const AxMoneyContext& context);
    // The words of `fn`'s requests, or of `request` (a packet of `fn`) where its kind of
    // request is worded apart.
    static AxMoneyWording wording(const AxMoneyFunction& fn, const AxTablePacket* request = nullptr);
    // The words of an unknown outcome of a request outside this table that changes the
    // customer's record (a questionnaire's scoring, a risk level set), in the table's
    // manner: what may have been done and the list that tells, never "请稍后重试"
    // ("风险测评结果未知，请勿重复提交，请查询风险等级").
    static QString recordUnknownText(const QString& business, const QString& list);
};

// What a request was made for: an answer is applied to a page only while the page still
// shows the same security, account and inputs.
struct AxMoneyContext {
    QString security;   // the security code (or contract, fund, product) the form showed
    QString account;    // the account key of the logged-in record it was stamped from
    // The form's inputs the request was built from (AxAnswerGate::stamp): the request may be
    // confirmed only while the form still has them.
    AxFormKey key;
    // Texts the confirmation showed that the request does not carry (a row's stock name),
    // captured when the request was made.
    QMap<QString, QString> shown;
    // Figures of the form's current key the confirmation showed beside the request's
    // columns (a rate, a fee), under the label that names them there: no part of the
    // request, and never another moment's.
    QMap<QString, QString> figures;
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
    QVariant tag;     // the tag the page gave this part's request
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
    // This outcome settles an earlier unknown one of the same request: what the list
    // asked again showed (placed: found with its number and state; refused: not found,
    // nothing was done), or an answer that came after the unknown words. `text` holds the
    // words the customer is told.
    bool resolved = false;
    // What the list showed of a request found there: its state's words.
    QString state;
    // The request this outcome is of: its notices are linked by it, so that the words
    // that settle an unknown outcome replace the unknown ones (AxMoneyLifecycle::notify).
    std::uint64_t id = 0;
    // What names the request away from its page (AxMoneyFunctions::describe).
    QString subject;
    AxMoneyContext context;
    std::vector<AxMoneyPart> parts; // every part sent, in order (a sequence, a batch)
    // The parts of a run that were never sent (after a refused or unknown part of a
    // sequence, or when the list an unknown part waits for could not be had), in order,
    // with their labels and tags.
    std::vector<AxMoneyPart> unsent;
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
    // A request let go (answered, refused, unknown, withdrawn or never sent) takes the
    // passwords typed for it along: the packet's password columns are overwritten, and
    // with them every copy of the form's that shares their text.
    ~AxMoneyRequest();

    // Null when the packet's function is not in the table (the lifecycle refuses it).
    const AxMoneyFunction* function() const { return function_; }
    AxTablePacket& packet() const { return *packet_; }
    std::shared_ptr<AxTablePacket> sharedPacket() const { return packet_; }
    // The text written into `column` (row 0), or empty: what a confirmation shows.
    QString value(const QString& column) const;
    const AxMoneyContext& context() const { return context_; }
    AxMoneyContext& context() { return context_; }

    // The words of this request's outcome (its row's, or its kind of request's).
    AxMoneyWording wording() const;
    // Words `part`, this request's outcome, in this request's words where the row's kind
    // would have spoken (an unknown outcome, a refusal without the counter's words).
    void word(AxMoneyPart& part) const;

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
    const Builder& undo() const { return undo_; }

    // A run captured whole when the customer confirms: the first of `parts` carries the
    // others, and the lifecycle sends them one after another, each once the one before was
    // answered, from what they hold now (nothing is built again from the page later).
    // - sequence: each once the one before it is placed; a refused or unknown part ends it
    //   and the rest is reported as not sent.
    // - batch: each stands alone, a refused part does not stop the rest; after an unknown
    //   part the rest waits until the business's list has answered, and when that list
    //   cannot be had the rest is reported as not sent.
    static std::unique_ptr<AxMoneyRequest> sequence(std::vector<std::unique_ptr<AxMoneyRequest>> parts);
    static std::unique_ptr<AxMoneyRequest> batch(std::vector<std::unique_ptr<AxMoneyRequest>> parts);
    // The parts a run's first request carries (moved out; the lifecycle sends them).
    std::vector<std::unique_ptr<AxMoneyRequest>> takeRest() { return std::exchange(rest_, {}); }
    bool hasRest() const { return !rest_.empty(); }
    bool isBatch() const { return batch_; }

    // The list the page shows, when it is not the row's list (the status of the page's own
    // agreement, the page's own items): after an unknown outcome the lifecycle asks it too,
    // stamped with the session, and the business waits until both have answered.
    struct List {
        int system = 0;
        int function = 0;
        QList<QPair<QString, QString>> columns; // after the session stamp
    };
    void setPageList(List list) { pageList_ = std::move(list); }
    const std::optional<List>& pageList() const { return pageList_; }

private:
    static std::unique_ptr<AxMoneyRequest> run(std::vector<std::unique_ptr<AxMoneyRequest>> parts, bool batch);

    std::shared_ptr<AxTablePacket> packet_;
    const AxMoneyFunction* function_ = nullptr;
    AxMoneyContext context_;
    QString label_;
    QVariant tag_;
    int timeoutMs_ = 0;
    int senderId_ = 0;
    Builder next_;
    Builder undo_;
    std::vector<std::unique_ptr<AxMoneyRequest>> rest_;
    bool batch_ = false;
    std::optional<List> pageList_;
};

// Judges the answer to one money-moving request (the one answer judge, stricter on one
// point: only an answer whose dataset says so is placed). Pure; for the lifecycle and tests.
AxMoneyPart judgeMoneyAnswer(const AxMoneyFunction& fn, const AxNetEvent& answer,
                             std::shared_ptr<AxTablePacket>* answerOut = nullptr, bool* sessionRenewed = nullptr,
                             bool* notSent = nullptr);

} // namespace ax
