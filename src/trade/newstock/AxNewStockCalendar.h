#pragma once
// The new-stock calendars of the information service and the price snapshots of the open
// quote service, both JSON over HTTPS only and authorised by the access token that start-up
// stores ("access_Token"). The calendar's base address is the second address of the
// setting "new_stock_calendar_quote_url", its token service the first; the snapshot
// service's host is the setting "new_stock_snapshot_url". An address that is not https is
// refused (nothing is sent, the token never travels in clear). The token goes
// percent-encoded into the query.
//
// A fetch runs on the main thread's network access (nothing blocks) and delivers once, on
// the main thread, to a live `context` only. An answer 401 or 403 renews the token once
// from the token service and asks again; a failed fetch (no answer, an HTTP error status,
// an answer that is not the calendar's JSON) delivers a result that is not ok with the
// text to show, never an empty day; a failed snapshot likewise. HTTPS verifies the chain
// against the system's roots and the CA file of "network_ssl_ca_file".
#include "trade/newstock/AxSubscribeModel.h"

#include <QObject>
#include <QUrl>
#include <functional>

namespace ax {

class AxNewStockCalendar {
public:
    enum class List { PurchaseToday, NotIssued, IssuedNotListed };
    static constexpr int kTimeoutMs = 60000;

    // The base address; empty unless the setting holds exactly two addresses and the
    // second is https.
    static QString baseAddress();
    // The token service (the first address), empty unless it is https.
    static QString tokenService();
    static QString accessToken();
    static QUrl listAddress(List list);
    static QUrl snapshotAddress(const QString& codeList);

    // The rows of `listCode` in the answer of `list`, with `status` attached.
    static void fetch(List list, const QString& listCode, const QString& status, QObject* context,
                      std::function<void(const AxCalendarResult&)> done);
    // Snapshot records of the code list; `error` is the text to show when it failed
    // (empty on success).
    static void fetchSnapshot(const QString& codeList, QObject* context,
                              std::function<void(const QList<AxStockPriceModel>&, const QString& error)> done);
    // Asks the token service for a new access token and stores it; `done(true)` once a
    // token was stored.
    static void renewToken(QObject* context, std::function<void(bool)> done);
};

} // namespace ax
