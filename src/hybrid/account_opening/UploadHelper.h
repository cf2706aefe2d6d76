#pragma once
// The uploads of the account-opening flow: a photo or a recorded video as one multipart
// form POST with the page's cookies for the upload's domain and path, a progress overlay
// on the host view while one runs (at most 60 s), and the server's answer to the
// delegate given with that upload. Each upload has its own request, answer and delegate:
// an answer that comes late, or after the next upload's, reaches the one it answers.
// An answer that is no JSON object with "resMap", or no answer, is a failure; a
// "fileType" "0" answer (a log upload) empties the business log and tells no one.
// The overlay's "取消上传" gives the page back at once (a server that has gone need not be
// waited for): every upload under way is dropped (its answer, should one still come, is
// not heard) and its delegate told kCancelText.
#include "platform/Http.h"
#include "platform/Timer.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <functional>

namespace axp {
class Button;
class View;
} // namespace axp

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
    // The overlay's "取消上传" (null while none shows).
    axp::Button* cancelButton() const { return cancel_; }
    // What "取消上传" does.
    void cancelUploads();

    static const QString kFailText;
    static const QString kProgressText;
    static const QString kCancelText;
    static constexpr axp::Millis kTimeoutMs = 60000;

private:
    void start(const QUrl& url, const QByteArray& body, const QString& cookieDomain, const QString& cookiePath,
               const QString& cookieStr, Delegate delegate);
    void finished(QObject* upload, const axp::HttpResponse& r, const Delegate& delegate);
    void showHud();
    void hideHud();

    QPointer<axp::View> host_;
    QList<QSslCertificate> roots_;
    QPointer<axp::View> hud_;
    QPointer<axp::Button> cancel_;
    // The uploads under way: each one's request lives as long as its own context object.
    QList<std::pair<QPointer<QObject>, Delegate>> pending_;
    axp::Timer hudTimer_;
    int running_ = 0;
};

} // namespace ax
