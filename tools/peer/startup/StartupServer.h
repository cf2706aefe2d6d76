#pragma once
// The start-up side of the test peer: what the mobile access server answers while
// the client starts, and the access-token endpoint of the new-stock calendar service.
//   104/300  parameter update: scripted rows (key, value, group, enable, showName, type)
//   104/303  file download: the file named by "vc_file_name" from a folder, in the raw
//            column "vc_file_content"; names with a folder part are not served, but for
//            the files a test hands in under any name (a hostile server)
//   104/210  registration state: error_no 0 or a scripted error
//   101/51207 phone validation of the customer-management server: the same error
//   104/229  operation records: logged, answered with no rows
//   104/654  stock-transfer layers: scripted rows (marker, marker_name, code_num, markets)
//   HTTP     GET on loopback answering {"access_token": ...}; the agreement texts the
//            client's agreement gates load (/agreement/<name>.html) and the OTC products'
//            contracts (/econtract/<code>.html); requests recorded
// The server date (104/203) is the transport part's (TransportServer), the quote init
// data (109/5006) the quote part's (QuoteServer).
#include "peer/AxPeer.h"

#include <QHash>
#include <QTcpServer>
#include <functional>
#include <memory>
#include <optional>

namespace axpeer {

class StartupServer {
public:
    struct ParamRow {
        QString key;
        QString value;
        qint64 group = 0;
        QString enable {};
        QString showName {};
        QString type {};
    };

    // Registers the handlers on `peer` (which must outlive the server).
    explicit StartupServer(Peer& peer);
    ~StartupServer();
    StartupServer(const StartupServer&) = delete;
    StartupServer& operator=(const StartupServer&) = delete;

    void setParamRows(const QList<ParamRow>& rows) { params_ = rows; }
    // Files of 104/303 come from this folder.
    void setFileFolder(const QString& dir) { fileDir_ = dir; }
    // 104/303 answers `content` when asked for exactly `name`, whatever the name holds
    // ("png/data.plist"): a server that names files as it likes.
    void serveFileAs(const QString& name, const QByteArray& content) { namedFiles_.insert(name, content); }
    // A non-zero error_no in the answers of 104/303 (0: serve the files).
    void setFileError(int errorNo) { fileError_ = errorNo; }
    void setRegistrationError(int errorNo, const QString& info = QString()) { regError_ = errorNo; regInfo_ = info; }
    void setLayerRows(const QList<QStringList>& rows) { layers_ = rows; }
    QList<Request> opRecords() const { return peer_.requestsFor(104, 229); }

    // --- HTTP ----------------------------------------------------------------------
    bool startHttp(quint16 port = 0);
    void stopHttp();
    quint16 httpPort() const;
    // "http://127.0.0.1:<port>/token?" (the service address of the client's setting).
    QString tokenServiceUrl() const;
    void setAccessToken(const QString& token) { token_ = token; }
    // Other GET targets: a handler's (content type, body), nothing for 404. The type
    // kRedirect answers "302 Found" to the address in the body.
    static constexpr const char* kRedirect = "redirect";
    using HttpRoute = std::function<std::optional<std::pair<QByteArray, QByteArray>>(const QString& target)>;
    void setHttpRoute(HttpRoute route) { route_ = std::move(route); }
    // The agreement texts served under /agreement/<name>.html.
    struct Agreement {
        QString name, title;
        QStringList paragraphs;
    };
    static const QList<Agreement>& agreements();
    // The setting of an agreement gate ("title|address;..."): the texts of `names`, here.
    QString agreementSetting(const QStringList& names) const;
    // Request targets ("/token?...&_jm=...") in arrival order.
    QStringList httpRequests() const { return httpRequests_; }

    // The body of a 104/303 answer with `content` in the raw column.
    static QByteArray fileAnswerBody(const QString& name, const QByteArray& content);

private:
    void serveHttp(QTcpSocket* s);
    static std::optional<std::pair<QByteArray, QByteArray>> agreementPage(const QString& target);

    Peer& peer_;
    QList<ParamRow> params_;
    QString fileDir_;
    QHash<QString, QByteArray> namedFiles_;
    int fileError_ = 0;
    int regError_ = 0;
    QString regInfo_;
    QList<QStringList> layers_;
    std::unique_ptr<QTcpServer> http_;
    QString token_ = QStringLiteral("peer-access-token");
    QStringList httpRequests_;
    HttpRoute route_;
};

} // namespace axpeer
