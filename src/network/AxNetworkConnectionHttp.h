#pragma once
// The HTTP links (types 1 and 2): each frame the manager sends is one POST to
// "/qurn" at the host and port of the open, over HTTP (type 1) or HTTPS (type 2), and
// the whole body of each answer is handed to the manager as one chunk. Requests go one
// at a time, in the order they were sent; the next starts when the one under way has
// finished. A failed request (no answer, a refused or unverifiable TLS peer, a status
// other than 2xx, a body beyond the frame limit, or no answer within 60 s, the URL
// loading system's usual wait) raises network event 1 and lets the next one go.
//
// HTTPS verifies the server's chain against the system's roots plus the CA file of
// the setting network_ssl_ca_file and its name against the host; there is no
// exception per host and no redirect is followed. The imported client identity, when
// there is one, is presented to a server that asks for it.
//
// There is no heartbeat, and the link can always take data. The connection lives on
// the thread that creates it (the manager's); sends from other threads are queued to
// it. Opening contacts nobody: it only fixes the address.
#include "network/AxNetworkConnection.h"
#include "platform/Timer.h"

#include <QByteArray>
#include <QPointer>
#include <QUrl>
#include <deque>

class QNetworkAccessManager;
class QNetworkReply;

namespace ax {

class AxNetworkConnectionHttp final : public AxNetworkConnection {
public:
    static constexpr axp::Millis kRequestTimeout = 60000;

    AxNetworkConnectionHttp();
    ~AxNetworkConnectionHttp() override;

    // Stores the address ("http" for type 1, "https" for type 2, the host, the port and
    // the path "/qurn") and answers true; no event is raised. A host or port that makes
    // no address answers false.
    bool openConnection(int type, const QString& host, const QString& port) override;
    // Cancels the request under way and drops the queued ones; a later send goes out
    // again to the same address (HTTP has no link to keep closed).
    void closeConnection() override;
    bool dataSendStatus() const override { return true; }
    // Queues one POST whose body is the bytes.
    void send(const std::uint8_t* bytes, int length) override;

    const QUrl& requestUrl() const { return requestUrl_; }
    // Requests queued, the one under way included.
    int pendingRequestCount() const { return static_cast<int>(pendingRequests_.size()); }

private:
    void enqueue(QByteArray body);
    void startNext();
    void finishCurrent(bool failed);

    QNetworkAccessManager* access_; // a child of this connection
    QUrl requestUrl_;
    std::deque<QByteArray> pendingRequests_; // the head is under way once started
    QPointer<QNetworkReply> urlConnection_;
    bool currentRequestFinished_ = true;
    QByteArray receiveData_;
    axp::Timer timeout_;
    std::uint64_t generation_ = 0; // changes at every close, so a late finish is not taken
};

} // namespace ax
