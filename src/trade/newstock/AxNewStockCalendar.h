#pragma once
// The new-stock calendars of the information service and the price snapshots of the open
// quote service, both JSON over HTTP(S) and authorised by the access token that start-up
// stores ("access_Token"). The calendar's base address is the second address of the
// setting "new_stock_calendar_quote_url"; the snapshot service's host is the setting
// "new_stock_snapshot_url". The token goes percent-encoded into the query.
//
// A fetch runs on the main thread's network access (nothing blocks) and delivers once, on
// the main thread, to a live `context` only. A failed fetch (no answer, an HTTP error
// status, an answer that is not the calendar's JSON, as an expired token gives) delivers
// a result that is not ok with the text to show, never an empty day. HTTPS verifies the
// chain against the system's roots and the CA file of "network_ssl_ca_file".
#include "trade/newstock/AxSubscribeModel.h"

#include <QObject>
#include <QUrl>
#include <functional>

namespace ax {

class AxNewStockCalendar {
public:
    enum class List { PurchaseToday, NotIssued, IssuedNotListed };
    static constexpr int kTimeoutMs = 60000;

    // The base address; empty unless the setting holds exactly two addresses.
    static QString baseAddress();
    static QString accessToken();
    static QUrl listAddress(List list);
    static QUrl snapshotAddress(const QString& codeList);

    // The rows of `listCode` in the answer of `list`, with `status` attached.
    static void fetch(List list, const QString& listCode, const QString& status, QObject* context,
                      std::function<void(const AxCalendarResult&)> done);
    // Snapshot records of the code list (empty on any failure).
    static void fetchSnapshot(const QString& codeList, QObject* context,
                              std::function<void(const QList<AxStockPriceModel>&)> done);
};

} // namespace ax
