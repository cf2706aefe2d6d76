#pragma once
// The edition push server's registration: reports the device token and the user's
// mobile number (scrambled with simpleEncode) by fire-and-forget HTTPS GETs, and shows
// a received push in an alert. The server's address is the deployment setting
// "message_center_server" (else "notify_center_pushsever"); nothing is sent without it.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <functional>

namespace ax {

class QVRAPushController {
public:
    static QVRAPushController& sharedInstance();
    static QVRAPushController& sharePushController() { return sharedInstance(); }
    // Discards the shared instance; the next use creates a new one.
    static void purgeSharedInstance();
    static QString pushServer();

    // The device's model name ("iPhone" gives client type 1, anything else 2) and
    // whether it may show alert notifications (state 1, else 2); platform facts that
    // tests set.
    static void setDeviceModel(const QString& model);
    static void setAlertsAllowed(bool allowed);
    // Where the GETs go (default: the platform HTTP client, answers ignored).
    static void setRequestSender(std::function<void(const QUrl&)> sender);

    void setToken(const QByteArray& token);
    void setNumber(const QString& number);
    void sendInfo();
    void showInfo(const QVariantMap& payload);
    void showInfoWhenLaunch(const QVariantMap& launchOptions);

    QString scrambledToken() const { return token_; }
    QString scrambledNumber() const { return number_; }

private:
    QVRAPushController() = default;
    QUrl urlFor(const QString& path, const QList<std::pair<QString, QString>>& query) const;
    static void get(const QUrl& url);

    QString token_;
    QString number_;
    QString server_; // kept; nothing reads it
};

} // namespace ax
