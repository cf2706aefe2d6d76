#include "hybrid/account_opening/UploadHelper.h"

#include "platform/Timer.h"

#include "hybrid/account_opening/LogUtilWQMB.h"
#include "hybrid/account_opening/SjkhProtocol.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

#include <QBuffer>

namespace ax {

const QString UploadHelper::kFailText = QStringLiteral("上传文件异常，请重新上传");
const QString UploadHelper::kProgressText = QStringLiteral("正在上传和识别，请稍等...");
const QString UploadHelper::kCancelText = QStringLiteral("上传已取消，请重新上传");

UploadHelper::UploadHelper(axp::View* host, QList<QSslCertificate> roots, QObject* parent)
    : QObject(parent), host_(host), roots_(std::move(roots))
{
}

UploadHelper::~UploadHelper() { hideHud(); }

void UploadHelper::uploadImageWithURL(const QUrl& url, const QList<std::pair<QString, QString>>& params, const QImage& image,
                                      const QString& picFileName, const QString& cookieDomain, const QString& cookiePath,
                                      const QString& cookieStr, Delegate delegate)
{
    std::optional<sjkh::FilePart> file;
    if (!image.isNull()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "JPG", 90)) {
            bytes.clear();
            buffer.seek(0);
            image.save(&buffer, "PNG");
        }
        file = sjkh::FilePart{QStringLiteral("myFiles"), picFileName,
                              "Content-Type: image/jpge,image/gif, image/jpeg, image/pjpeg, image/pjpeg\r\n\r\n", bytes};
    }
    start(url, sjkh::multipartBody(params, file), cookieDomain, cookiePath, cookieStr, std::move(delegate));
}

void UploadHelper::uploadVideoWithURL(const QUrl& url, const QList<std::pair<QString, QString>>& params, const QByteArray& data,
                                      const QString& cookieDomain, const QString& cookiePath, const QString& cookieStr,
                                      Delegate delegate)
{
    const sjkh::FilePart file{QStringLiteral("myFiles"), QStringLiteral("s.mp4"), "Content-Type: video/mpeg4\r\n\r\n", data};
    start(url, sjkh::multipartBody(params, file), cookieDomain, cookiePath, cookieStr, std::move(delegate));
}

void UploadHelper::start(const QUrl& url, const QByteArray& body, const QString& cookieDomain, const QString& cookiePath,
                         const QString& cookieStr, Delegate delegate)
{
    const QList<std::pair<QByteArray, QByteArray>> headers{{"Content-Type", sjkh::multipartContentType()},
                                                           {"Content-Length", QByteArray::number(body.size())}};
    ++running_;
    showHud();
    // The upload's own context: dropping it (a cancel) drops its completion.
    auto* upload = new QObject(this);
    pending_.append({QPointer<QObject>(upload), delegate});
    axp::Http::post(url, body, headers, sjkh::parseCookieString(cookieStr, cookieDomain, cookiePath),
                    [this, upload, delegate = std::move(delegate)](const axp::HttpResponse& r) { finished(upload, r, delegate); },
                    upload, kTimeoutMs, roots_);
}

void UploadHelper::cancelUploads()
{
    const auto dropped = std::exchange(pending_, {});
    running_ = 0;
    hideHud();
    for (const auto& [upload, delegate] : dropped) {
        if (upload)
            delete upload.data(); // its answer, should one still come, reaches no one
        LogUtilWQMB::writeBusinessLog(kCancelText);
        if (delegate.requstFail)
            delegate.requstFail(kCancelText);
    }
}

void UploadHelper::finished(QObject* upload, const axp::HttpResponse& r, const Delegate& delegate)
{
    pending_.removeIf([upload](const auto& p) { return p.first == upload; });
    upload->deleteLater();
    --running_;
    if (running_ <= 0)
        hideHud();
    if (!r.ok) {
        LogUtilWQMB::writeBusinessLog(QStringLiteral("上传文件异常: [%1]%2").arg(r.status).arg(r.error));
        if (delegate.requstFail)
            delegate.requstFail(kFailText);
        return;
    }
    const sjkh::UploadAnswer a = sjkh::parseUploadAnswer(r.body);
    if (!a.json || !a.resMap) {
        if (delegate.requstFail)
            delegate.requstFail(kFailText);
        return;
    }
    if (a.fileType == QLatin1String("0")) {
        if (a.errorNo && *a.errorNo == 0)
            LogUtilWQMB::clearLogFile();
        return;
    }
    if (delegate.requstSuccess)
        delegate.requstSuccess(QString::fromUtf8(r.body));
}

void UploadHelper::showHud()
{
    if (hud_ || !host_)
        return;
    hud_ = new axp::View(axp::Rect(0, 0, host_->width(), host_->height()), host_);
    hud_->setBackgroundColor(QColor(0, 0, 0, 0));
    auto* box = new axp::View(axp::Rect((host_->width() - 220) / 2, (host_->height() - 140) / 2, 220, 140), hud_);
    box->setBackgroundColor(QColor(0, 0, 0, 190));
    box->setCornerRadius(8);
    auto* wheel = new axp::ActivityIndicatorView(axp::ActivityIndicatorViewStyle::WhiteLarge, box);
    wheel->setFrame(axp::Rect(92, 14, 36, 36));
    wheel->startAnimating();
    auto* text = new axp::Label(axp::Rect(6, 60, 208, 30), box);
    text->setText(kProgressText);
    text->setTextColor(Qt::white);
    text->setFont(axp::Font::systemFont(14));
    text->setTextAlignment(axp::TextAlignment::Center);
    // A way out of the wait: the customer need not sit out a server that has gone.
    cancel_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(60, 96, 100, 32), box);
    cancel_->setTitle(QStringLiteral("取消上传"));
    cancel_->setTitleColor(Qt::white);
    cancel_->titleLabel()->setFont(axp::Font::systemFont(14));
    cancel_->setBorderColor(QColor(255, 255, 255, 160));
    cancel_->setBorderWidth(1);
    cancel_->setCornerRadius(4);
    // After the tap's own handling: the overlay with its button goes.
    cancel_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { axp::postToMain([this] { cancelUploads(); }, this); },
                       this);
    hudTimer_.start(kTimeoutMs, false, [this] { hideHud(); }, this);
}

void UploadHelper::hideHud()
{
    hudTimer_.invalidate();
    if (hud_) {
        delete hud_.data();
        hud_ = nullptr;
    }
}

} // namespace ax
