#pragma once
// The generic query's request as every query page sends it: the session's query stamp
// (AxUserTradeInfoModels::setLoginInfoToQuery), the default paging (`version` and
// `position_str` empty, `request_num` "1000": the first 1000 rows from the start) and the
// reserved pair qt = "true" (tag 69) that asks for the titled answer, whose first two
// records are the columns' full and short titles. The query operation and the query
// support service of the trade queries build their requests with it, and so does the
// request lifecycle when it looks at a business's list: a counter refuses a query that
// lacks them.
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

struct AxTitledQuery {
    static constexpr const char* kRequestNum = "1000";
    using Writer = std::function<void(const QString& value, const QString& column)>;

    // The session's columns of `record` (none when null), then `version` and
    // `position_str` empty and `request_num` "1000". A caller's conditions are written
    // after them and replace them.
    static void stamp(const AxUserTradeInfoModels* record, const Writer& write);
    // The reserved pair of the titled answer.
    static void markTitled(AxNetEvent& event);
    // A whole query of (system, function) for `record`: the stamp, then `conditions` in
    // order (each replacing a stamped value of its column); its event is titled.
    static std::shared_ptr<AxTradePacket> packet(int system, int function, const AxUserTradeInfoModels* record,
                                                 const QList<QPair<QString, QString>>& conditions = {});
    static AxNetEvent event(int system, int function, const AxUserTradeInfoModels* record,
                            const QList<QPair<QString, QString>>& conditions = {});
    // The content rows of a titled answer (its records after the two title records), as
    // a dataset of the same columns; null when `answer` is not one.
    static std::shared_ptr<AxTablePacket> contentOf(AxTablePacket& answer);
};

} // namespace ax
