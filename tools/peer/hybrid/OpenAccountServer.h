#pragma once
// The account-opening side of the test peer, on loopback:
//   HTTPS (the test CA's server certificate): the fixture web application under /kh/,
//     /xd/, /gg/ and /dx/ (one page and its script, our own), which sets its session
//     cookie "khsid"; the upload receiver POST /kh/upload (parses the multipart form,
//     checks the session cookie, keeps the parts, answers "resMap" with the picture's
//     address); the uploaded picture GET /kh/pic/<n>.jpg; the issuer POST /kh/issue
//     (signs a PKCS#10 request with the test CA, answers {"serial", "cert"}); the
//     reverse geocoder GET /geocoder/v2/.
//   HTTP: /outside.html, a page of another origin that sends the same commands, and
//     /framed.html, a page to frame in the application that, on a tap, sends the commands
//     of its address's fragment to the top document.
//   Video (TLS with the test CA's server certificate, the client's line protocol,
//     platform/VideoChatService.h): an agent that checks the room password, enters after
//     the customer, and once the customer asks for its camera acts by its mode after
//     `agentDelayMs` on the platform clock. It may show another certificate, or speak
//     plain TCP (a server a client must refuse).
// Every request and video line is recorded for tests.
#include "peer/TestCerts.h"
#include "platform/Clock.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace axpeer {

class OpenAccountServer {
public:
    // CloseBeforeCall: the link closes once the customer is in the room, before the agent comes.
    // OtherSaysVerified: another user of the room, then the customer's own id, write "verified"
    // to the customer before the agent's "unverified".
    enum class AgentMode { Verify, Unverify, Leave, CloseLink, Refuse, VerifyThenLeave, CloseBeforeCall, OtherSaysVerified };
    struct Upload {
        QList<std::pair<QString, QString>> fields; // form fields in order
        QString fileField;
        QString fileName;
        QByteArray fileType;
        QByteArray file;
        QByteArray cookieHeader;
        QByteArray rawBody;
        bool sessionOk = false;
    };
    struct HttpRecord {
        QByteArray method;
        QString target;
        QByteArray cookieHeader;
    };

    explicit OpenAccountServer(const TestCerts& certs);
    ~OpenAccountServer();

    // Listens on 127.0.0.1 (0: ephemeral ports). False when a port could not be taken.
    bool start(quint16 httpsPort = 0, quint16 videoPort = 0);
    quint16 httpsPort() const;
    quint16 httpPort() const;
    quint16 videoPort() const;
    QString baseUrl() const; // "https://127.0.0.1:<port>"

    // Refuse: the video port stops listening (connections are refused) until another mode.
    void setAgentMode(AgentMode m);
    void setAgentDelayMs(axp::Millis ms) { agentDelayMs_ = ms; }
    void setAgentId(int id) { agentId_ = id; }
    void setVideoPassword(const QString& p) { videoPassword_ = p; }
    // The certificate and key the video agent shows to the connections that come next (the
    // test CA's server certificate by default), or plain TCP in their place. After start().
    void setVideoIdentity(const QString& certFile, const QString& keyFile);
    void setVideoPlain(bool plain);
    // Upload answers: Normal, NotJson, NoResMap.
    enum class UploadAnswer { Normal, NotJson, NoResMap };
    void setUploadAnswer(UploadAnswer a) { uploadAnswer_ = a; }
    // The n-th upload received (from 0) is answered after delays[n] ms on the platform
    // clock (the rest at once): a late answer, or answers out of order.
    void setUploadAnswerDelays(const QList<axp::Millis>& delays) { uploadDelays_ = delays; }

    const QList<Upload>& uploads() const { return uploads_; }
    const QList<HttpRecord>& requests() const { return requests_; }
    const QList<QByteArray>& videoLines() const { return videoLines_; }
    // The certificates the issuer made, by serial number (PEM).
    const QHash<QString, QByteArray>& issued() const { return issued_; }
    QString sessionCookie() const { return session_; }

    class Http;
    class Video;

private:
    friend class Http;
    friend class Video;
    std::pair<QByteArray, QByteArray> answer(const QByteArray& method, const QString& target, const QByteArray& cookie,
                                             const QByteArray& contentType, const QByteArray& body, QByteArray* setCookie,
                                             axp::Millis* delay);
    QByteArray receiveUpload(const QByteArray& cookie, const QByteArray& contentType, const QByteArray& body);
    QByteArray issue(const QByteArray& csrPem);
    void videoLine(QTcpSocket* s, const QByteArray& line);

    const TestCerts certs_;
    std::unique_ptr<Http> https_;
    std::unique_ptr<Http> http_;
    std::unique_ptr<Video> video_;
    AgentMode agentMode_ = AgentMode::VerifyThenLeave;
    axp::Millis agentDelayMs_ = 200;
    int agentId_ = 2048;
    QString videoPassword_ = QStringLiteral("582046");
    UploadAnswer uploadAnswer_ = UploadAnswer::Normal;
    QList<axp::Millis> uploadDelays_;
    QList<Upload> uploads_;
    QList<HttpRecord> requests_;
    QList<QByteArray> videoLines_;
    QHash<QString, QByteArray> issued_;
    QString session_;
    int nextSerial_ = 0x5a01;
};

// The fixture web application (page with its script) and the outside page.
QByteArray openAccountAppPage();
QByteArray openAccountOutsidePage();
QByteArray openAccountFramedPage();

} // namespace axpeer
