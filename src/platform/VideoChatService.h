#pragma once
// The video-chat kit as the client uses it: the calls of a video witness (connect,
// log in, enter a room, speak and camera control per user, text messages, leave, log
// out, release) and its callbacks as signals, always on the main thread in arrival
// order. `LineVideoChatService` speaks it to the configured video server over TLS, one
// line per call or callback (words separated by one blank, texts percent-encoded UTF-8):
//   client: LOGIN <user> <password> | ENTER <room> <password> | LEAVE <room> | LOGOUT |
//           SPEAK <user id> <0|1> | CAMERA <user id> <0|1> | TEXT <user id> <text> |
//           INFO <user id> <type> <parameter>
//   server: LOGIN <user id> <error> | ROOM <room> <error> | ONLINE <users> <room> |
//           ENTER <user id> | LEAVE <user id> | TEXT <from> <to> <text> |
//           BUFFER <user id> <base64> | CLOSE <error>
// Options, capture and playback devices and video positions are local to the device
// and never sent. A line that does not read is dropped.
//
// The link carries the deployment's video password, the customer's room and the agent's
// verdict, so it is TLS only (1.2 or later), judged as the other links judge their servers:
// the chain against the system's roots and the roots the caller trusts, for the server
// purpose at Http::securityLevel(), the host named by OpenSSL's rule (Http::chainTrusted);
// nothing is written before that passed, and a server it fails is a failed connection.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSslSocket;

namespace axp {

class Timer;

class VideoChatService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~VideoChatService() override = default;

    virtual void activeCallLog(int on) = 0;
    virtual void setSDKOptionInt(int option, int value) = 0;
    virtual void initSDK(int flags) = 0;
    virtual QStringList enumVideoCapture() const = 0;
    virtual void selectVideoCapture(const QString& device) = 0;
    virtual QStringList enumAudioPlayback() const = 0;
    virtual void selectAudioPlayback(const QString& device) = 0;
    virtual void connectToServer(const QString& host, int port) = 0;
    virtual void login(const QString& user, const QString& password) = 0;
    virtual void enterRoom(int room, const QString& password) = 0;
    virtual void leaveRoom(int room) = 0;
    virtual void userSpeakControl(int userId, bool on) = 0;
    virtual void userCameraControl(int userId, bool on) = 0;
    virtual void sendTextMessage(int userId, bool secret, const QString& text) = 0;
    virtual void userInfoControl(int userId, int type, int parameter) = 0;
    virtual void logout() = 0;
    virtual void release() = 0;
    // The options set so far, in order (option number, value), for the call screen and tests.
    virtual QList<std::pair<int, int>> options() const = 0;

signals:
    void connected(bool success);
    void loggedIn(int userId, int error);
    void enteredRoom(int room, int error);
    void onlineUsers(int count, int room);
    void userEnteredRoom(int userId);
    void userLeftRoom(int userId);
    void linkClosed(int error);
    void textMessage(int from, int to, bool secret, const QString& text);
    void transBuffer(int userId, const QByteArray& data);
};

// One line of the server, read.
struct VideoLine {
    enum class Kind { Login, Room, Online, Enter, Leave, Text, Buffer, Close };
    Kind kind = Kind::Close;
    int a = 0;
    int b = 0;
    QString text;
    QByteArray data;
};
// Reads one line (without its line feed); nothing when it is not a server line.
std::optional<VideoLine> parseVideoLine(const QByteArray& line);

// The server's bytes as they arrive, in pieces of any size, cut into lines (without their
// line feed). A line still open past kMaxLine bytes fails the reader: a server that never
// ends a line cannot make it grow without bound.
class VideoLineReader {
public:
    static constexpr qsizetype kMaxLine = 1 << 20;
    // Takes `bytes`; false once the open line is longer than kMaxLine (and from then on).
    bool append(const QByteArray& bytes);
    // The next whole line, in order; nothing until one is whole.
    std::optional<QByteArray> next();
    void clear();
    qsizetype buffered() const { return buffer_.size() - at_; }

private:
    QByteArray buffer_;
    qsizetype at_ = 0;        // start of the first line not handed out yet
    qsizetype lastFeed_ = -1; // the last line feed in the buffer (-1: none)
    bool failed_ = false;
};

class LineVideoChatService final : public VideoChatService {
    Q_OBJECT
public:
    // Capture devices the device offers ("前置摄像头", "后置摄像头" by default); `extraRoots`
    // are trusted besides the system's roots (the deployment's CA).
    explicit LineVideoChatService(QObject* parent = nullptr, QStringList cameras = {},
                                  QList<QSslCertificate> extraRoots = {});
    ~LineVideoChatService() override;

    void activeCallLog(int) override {}
    void setSDKOptionInt(int option, int value) override { options_.append({option, value}); }
    void initSDK(int) override {}
    QStringList enumVideoCapture() const override { return cameras_; }
    void selectVideoCapture(const QString& device) override { camera_ = device; }
    QString selectedCamera() const { return camera_; }
    QStringList enumAudioPlayback() const override { return {QStringLiteral("receiver"), QStringLiteral("speaker")}; }
    void selectAudioPlayback(const QString& device) override { playback_ = device; }
    void connectToServer(const QString& host, int port) override;
    void login(const QString& user, const QString& password) override;
    void enterRoom(int room, const QString& password) override;
    void leaveRoom(int room) override;
    void userSpeakControl(int userId, bool on) override;
    void userCameraControl(int userId, bool on) override;
    void sendTextMessage(int userId, bool secret, const QString& text) override;
    void userInfoControl(int userId, int type, int parameter) override;
    void logout() override;
    void release() override;
    QList<std::pair<int, int>> options() const override { return options_; }

    static constexpr int kConnectTimeoutMs = 10000;

private:
    void sendLine(const QByteArray& line);
    void readLines();
    void dropSocket();
    bool serverTrusted() const;

    QSslSocket* socket_ = nullptr;
    QString host_;
    QList<QSslCertificate> extraRoots_;
    std::unique_ptr<Timer> connectTimer_;
    VideoLineReader reader_;
    QStringList cameras_;
    QString camera_;
    QString playback_;
    QList<std::pair<int, int>> options_;
    bool open_ = false;
};

} // namespace axp
