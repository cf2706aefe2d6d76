#pragma once
// The uploads of the account-opening flow: a photo or a recorded video as one multipart
// form POST with the page's cookies for the upload's domain and path, a progress overlay
// on the host view while one runs (at most 60 s), and the server's answer to the
// delegate given with that upload. Each upload has its own request, answer and delegate:
// an answer that comes late, or after the next upload's, reaches the one it answers.
// An answer that is no JSON object with "resMap", or no answer, is a failure; a
// "fileType" "0" answer (a log upload) empties the business log and tells no one.
#include "platform/Http.h"
#include "platform/Timer.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <functional>

namespace axp {
class View;
}

namespace ax {

class UploadHelper : public QObject {
    Q_OBJECT
public:
    struct Delegate {
        std::function<void(const QString& answer)> requstSuccess;
        std::function<void(const QString& message)> requstFail;
    };
    UploadHelper(axp::View* host, QList<QSslCertificate> roots, QObject* parent = nullptr);
    ~UploadHelper() override;

    void uploadImageWithURL(const QUrl& url, const QList<std::pair<QString, QString>>& params, const QImage& image,
                            const QString& picFileName, const QString& cookieDomain, const QString& cookiePath,
                            const QString& cookieStr, Delegate delegate);
    void uploadVideoWithURL(const QUrl& url, const QList<std::pair<QString, QString>>& params, const QByteArray& data,
                            const QString& cookieDomain, const QString& cookiePath, const QString& cookieStr,
                            Delegate delegate);
    // Whether an upload is running (its overlay shown).
    bool isUploading() const { return running_ > 0; }
    axp::View* progressOverlay() const { return hud_; }

    static const QString kFailText;
    static const QString kProgressText;
    static constexpr axp::Millis kTimeoutMs = 60000;

private:
    void start(const QUrl& url, const QByteArray& body, const QString& cookieDomain, const QString& cookiePath,
               const QString& cookieStr, Delegate delegate);
    void finished(const axp::HttpResponse& r, const Delegate& delegate);
    void showHud();
    void hideHud();

    QPointer<axp::View> host_;
    QList<QSslCertificate> roots_;
    QPointer<axp::View> hud_;
    axp::Timer hudTimer_;
    int running_ = 0;
};

} // namespace ax
