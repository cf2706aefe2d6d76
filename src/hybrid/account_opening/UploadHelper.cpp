#include "hybrid/account_opening/UploadHelper.h"

#include "hybrid/account_opening/LogUtilWQMB.h"
#include "hybrid/account_opening/SjkhProtocol.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

#include <QBuffer>

namespace ax {

const QString UploadHelper::kFailText = QStringLiteral("上传文件异常，请重新上传");
const QString UploadHelper::kProgressText = QStringLiteral("正在上传和识别，请稍等...");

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
    axp::Http::post(url, body, headers, sjkh::parseCookieString(cookieStr, cookieDomain, cookiePath),
                    [this, delegate = std::move(delegate)](const axp::HttpResponse& r) { finished(r, delegate); }, this,
                    kTimeoutMs, roots_);
}

void UploadHelper::finished(const axp::HttpResponse& r, const Delegate& delegate)
{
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
    auto* box = new axp::View(axp::Rect((host_->width() - 220) / 2, (host_->height() - 100) / 2, 220, 100), hud_);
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
