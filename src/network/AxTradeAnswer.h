#pragma once
// The one rule by which every page judges an answer of a server whose datasets carry
// "error_no" (the trade counters, the mobile access server). A server can refuse in two
// places: on the event (its error number, with return code -1) or in the dataset's
// "error_no"/"error_info"; a transport failure (time-out, broken link, no network) is an
// event without a counter's word. An answer succeeded only when the event carries no
// error and the dataset's "error_no" is absent, empty or "0" — a non-numeric "error_no"
// ("E001") is a refusal, never a success. The product channel's answers (system 14)
// carry the same two in a JSON object (network/AxOPWATradePacket): there success needs an
// answer body with that object and its "error_no" 0 (and no refusal in the dataset
// columns); an answer without the object, or with an "error_no" that is no whole number,
// is a protocol error (kErrNoJsonObject, counted with the transport's failures: whether
// the channel acted is not known).
#include "network/AxNetEvent.h"

#include <QString>
#include <optional>

namespace ax {

struct AxTradeAnswerVerdict {
    bool success = false;
    // The transport's own failure (no counter answered): time-out, broken data, no
    // network, connect failure.
    bool transportFailure = false;
    // The event or dataset error number; -1 for a refusal whose "error_no" is no number.
    int errorNo = 0;
    // The text to show: the dataset's "error_info", else the event's error text.
    QString errorInfo;
};

class AxTradeAnswer {
public:
    // Local error numbers of the transport (Part of the shared overview).
    static constexpr int kErrTimeout = -102;
    static constexpr int kErrUnreachable = -104;
    static constexpr int kErrUnavailable = -20140821;
    static constexpr int kErrConnectFailure = -20140822;
    // The counter demands other second factors.
    static constexpr int kErrNeedSafety = 716044;
    // The system whose answers carry their "error_no"/"error_info" in the JSON object of
    // the text column "json_result" (the product channel).
    static constexpr int kJsonSystemNo = 14;

    // Judges `answer`; reads the dataset of its body when there is one.
    static AxTradeAnswerVerdict judge(const AxNetEvent& answer);
    // Judges the answer of a titled generic query (reserved pair qt "true"): when its
    // dataset opens with the two title records (full and short titles), those hold the
    // columns' titles, never a refusal, and "error_no"/"error_info" are read from the
    // first content record (none: no refusal). A dataset of one record is a refusal
    // record, judged as judge() does.
    static AxTradeAnswerVerdict judgeTitled(const AxNetEvent& answer);
    static bool isSuccess(const AxNetEvent& answer) { return judge(answer).success; }
    // The textual rule for a dataset's "error_no": absent, empty (after trimming) or "0".
    static bool isSuccessErrorNo(const std::optional<QString>& errorNo);

private:
    static AxTradeAnswerVerdict judgeShaped(const AxNetEvent& answer, bool titled);
};

} // namespace ax
