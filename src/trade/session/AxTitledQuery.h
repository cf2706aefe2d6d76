#pragma once
// The one builder of the generic query (the titled list a counter answers with its
// columns' full and short titles in the first two records). Each kind of query sender
// takes the stamp and the defaults its row of AxQueryKinds.def gives it, then its
// conditions, and goes with the reserved pair qt = "true" (tag 69):
//
// - List: the query pages, the query operation and the request lifecycle's lookups and
//   snapshots: the session's query stamp (AxUserTradeInfoModels::setLoginInfoToQuery),
//   `version` and `position_str` empty and `request_num` "1000";
// - SupportList, CodeList: the query support's list query (sender 1103): the query stamp,
//   `version` empty, `request_num` "1000" unless the page gives one;
// - PageList, StampedList: the lists of business pages with defaults of their own (the
//   funds' cancellable orders; the regular investment plans, stamped as a trade request);
// - Detail: the query support's single-record query (sender 1003): the table stamp of every
//   trade request (setLoginInfoToPacket) and its page's parameters, no paging.
//
// A counter refuses a query that lacks its kind's columns or carries one of another kind.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

namespace ax {

class AxNetEvent;
class AxTablePacket;
class AxTradePacket;
class AxUserTradeInfoModels;

enum class AxQueryKind { List, SupportList, CodeList, PageList, StampedList, Detail };

struct AxTitledQuery {
    static constexpr const char* kRequestNum = "1000";
    using Writer = std::function<void(const QString& value, const QString& column)>;
    using Conditions = QList<QPair<QString, QString>>;

    // The columns of a query of `kind` for (system, function) in the order first written:
    // the kind's stamp of `record` (none when null), its defaults and the function's, then
    // `conditions` in order except the kind's skipped ones (each replacing an earlier value
    // of its column; `writer` is called once a write, a later call replacing an earlier).
    static void write(AxQueryKind kind, int system, int function, const AxUserTradeInfoModels* record,
                      const Conditions& conditions, const Writer& writer);
    // The List kind's stamp and defaults, for a sender that adds its conditions itself.
    static void stamp(const AxUserTradeInfoModels* record, const Writer& writer);
    // The reserved data of a query of `kind` ("qt", and "sfn" from the conditions where
    // the kind carries it) and its sender id.
    static void mark(AxQueryKind kind, AxNetEvent& event, const Conditions& conditions = {});
    // The reserved pair of the titled answer alone.
    static void markTitled(AxNetEvent& event);
    // The sender id of the kind's event (0: none).
    static int senderOf(AxQueryKind kind);
    // A whole query: its one-row request table and its marked event.
    static std::shared_ptr<AxTradePacket> packet(AxQueryKind kind, int system, int function,
                                                 const AxUserTradeInfoModels* record, const Conditions& conditions = {});
    static AxNetEvent event(AxQueryKind kind, int system, int function, const AxUserTradeInfoModels* record,
                            const Conditions& conditions = {});
    // The List kind's.
    static std::shared_ptr<AxTradePacket> packet(int system, int function, const AxUserTradeInfoModels* record,
                                                 const Conditions& conditions = {});
    static AxNetEvent event(int system, int function, const AxUserTradeInfoModels* record,
                            const Conditions& conditions = {});
    // The content rows of a titled answer (its records after the two title records), as
    // a dataset of the same columns; null when `answer` is not one.
    static std::shared_ptr<AxTablePacket> contentOf(AxTablePacket& answer);
};

} // namespace ax
