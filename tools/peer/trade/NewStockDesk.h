#pragma once
// The new-stock side of the test peer beside the counters' new-stock tables: the
// information service's calendars and the open quote service's price snapshots over
// HTTPS (the test CA's server certificate for 127.0.0.1, no client certificate), and the
// counter's titled allotment list (355).
//
//   GET /info/v2/query/new_share/purchase_today|not_issued|issued_not_listed
//       ?access_token=T   {"data":[{"<list code>":[row, ...], ...}]}
//   GET /quote/v1/real?en_prod_code=C.XSHG,...&fields=...&access_token=T
//       {"data":{"snapshot":{"fields":[...],"C.XSHG":[..,..,name,last,preclose]}}}
//   GET /token?...&_jm=...   {"access_token":"T"}   the token service start-up and the
//       calendar's renewal ask (over the same HTTPS)
// A wrong or missing token is answered 401 with an error object (no "data"); other
// modes: an HTML error page, an empty "data" list, no answer at all, every list and
// snapshot answered 403, the snapshot answered 500.
//
// The counter: 107 issues of the day carry their subscription unit (buy_unit), and each
// issue is a security of the order book at its issue price, so that 301 and 302 take
// subscriptions; 355 answers the allotments that 414 and 356 keep, titled when asked, each
// with the money it still misses: the account's available money pays them in their order.
#include "peer/AxPeer.h"
#include "peer/trade/TitledQuery.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <map>
#include <memory>

namespace axpeer {

class Counters;
class TradeCounter;

class NewStockDesk {
public:
    enum class Mode { Normal, HtmlError, EmptyData, Silent, Forbidden, SnapshotError };

    // Registers 355 on `peer`; all three must outlive the desk.
    NewStockDesk(Peer& peer, Counters& counters, TradeCounter& trade);
    ~NewStockDesk();
    NewStockDesk(const NewStockDesk&) = delete;
    NewStockDesk& operator=(const NewStockDesk&) = delete;

    // Calendars with duplicate codes across the day's lists, stocks not yet issued on
    // interleaved dates, issued stocks with snapshots; the counter's issues with their
    // units, as securities of the order book.
    void loadDefaultFixture();
    // The rows of a list code in the answer of a list path ("purchase_today", ...).
    void setCalendarRows(const QString& path, const QString& listCode, const QJsonArray& rows);
    void setSnapshot(const QString& productKey, const QString& name, const QString& last, const QString& preclose);
    // The counter's issue of the day (107) as a security the order book takes.
    void addIssue(const QString& code, const QString& name, const QString& exchangeType, const QString& price,
                  const QString& buyUnit, const QString& highAmount);

    // HTTPS on loopback with the server certificate and key files (PEM).
    bool startHttps(const QString& certFile, const QString& keyFile, quint16 port = 0);
    quint16 httpsPort() const;
    QString baseUrl() const; // "https://127.0.0.1:<port>"
    // The token service's address as the setting "new_stock_calendar_quote_url" names it
    // first: "https://127.0.0.1:<port>/token?".
    QString tokenServiceUrl() const;
    void setAccessToken(const QString& token) { token_ = token; }
    void setMode(Mode mode) { mode_ = mode; }
    QStringList httpRequests() const { return requests_; }

private:
    class Server;
    void serve(QTcpSocket* s);
    std::pair<QByteArray, QByteArray> answer(const QString& target); // status line, body
    // The allotments as 355 answers them to the request's account, with what each still
    // misses of the account's available money (ipo_short_balance).
    QList<QueryRow> allotmentsOf(const Request& r) const;

    Peer& peer_;
    Counters& counters_;
    TradeCounter& trade_;
    std::unique_ptr<Server> https_;
    QString token_ = QStringLiteral("peer-access-token");
    Mode mode_ = Mode::Normal;
    std::map<QString, QJsonObject> lists_; // path -> {"list code": [rows]}
    QJsonObject snapshot_;
    QStringList requests_;
};

} // namespace axpeer
