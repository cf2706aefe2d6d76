#include "hybrid/account_opening/MainViewController.h"

// The account-opening container's photos and recordings: the camera screen or the album
// for a photo, its confirmation and rotation, the recording converted to the low quality
// the server takes (its rotation fixed), and their multipart uploads to the page's origin
// with the page's cookies; the answers told to the page, and what a cancelled or failed
// one leaves behind.

#include "hybrid/account_opening/LogUtilWQMB.h"
#include "hybrid/account_opening/MainViewControllerSupport.h"
#include "hybrid/account_opening/UploadHelper.h"
#include "platform/Device.h"
#include "platform/ui/PictureSource.h"

#include <QFile>
#include <QFileInfo>

namespace ax {

using namespace sjkhcontainer;

void MainViewController::takePictures() { openMenu(); }

void MainViewController::openMenu()
{
    if (!axp::PictureSource::isCameraAvailable()) {
        startCamera(false);
        return;
    }
    showAlert(Source, QString(), QString(), QStringLiteral("取消"), {QStringLiteral("拍照"), QStringLiteral("相册")});
}

void MainViewController::startCamera(bool camera)
{
    const bool video = mPicType_ == QLatin1String("video");
    if (!camera || !axp::PictureSource::isCameraAvailable()) {
        if (video)
            return;
        std::optional<QImage> picked = axp::PictureSource::pickFromAlbum();
        if (picked)
            pictureTaken(*picked, false);
        return;
    }
    if (camera_)
        delete camera_.data();
    static const QStringList guided{QStringLiteral("front"), QStringLiteral("back"), QStringLiteral("face"), QStringLiteral("video")};
    const bool overlay = memorySize_ == 2 && guided.contains(mPicType_);
    const bool front = video || mPicType_ == QLatin1String("face");
    QPointer<MainViewController> self(this);
    camera_ = new CameraScreen(axp::Rect(0, 0, width(), height()), mPicType_,
                               front ? axp::PictureSource::Camera::Front : axp::PictureSource::Camera::Rear, overlay, videoMsg_,
                               sjkh::maxRecordSeconds(int(videoMsg_.size())), [self](const CameraScreen::Result& r) {
                                   if (!self)
                                       return;
                                   if (self->camera_)
                                       self->camera_->deleteLater();
                                   self->camera_ = nullptr;
                                   if (r.cancelled)
                                       return;
                                   if (!r.recording.isEmpty())
                                       self->recordingDone(r.recording);
                                   else
                                       self->pictureTaken(r.picture, true);
                               },
                               this);
}

void MainViewController::pictureTaken(const QImage& picture, bool fromCamera)
{
    QImage shown = picture;
    const bool card = mPicType_ == QLatin1String("front") || mPicType_ == QLatin1String("back");
    if (fromCamera && memorySize_ == 2 && card && rifImg_) {
        const QRect area = sjkh::cardCutOut(picture.size());
        if (!area.isEmpty())
            shown = picture.copy(area);
    }
    if (crop_)
        delete crop_.data();
    crop_ = new ImageCropViewController(axp::Rect(0, 0, width(), height()), this);
    crop_->show(shown, this);
}

void MainViewController::didFinishViewController(ImageCropViewController* c, const QImage& cropImage)
{
    c->deleteLater();
    crop_ = nullptr;
    const QSize size = sjkh::uploadSize(cropImage.size());
    const QImage image = size == cropImage.size() ? cropImage : cropImage.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QList<std::pair<QString, QString>> params;
    if (!mPicType_.isEmpty())
        params.append({QStringLiteral("picType"), mPicType_});
    if (!bizStr_.isEmpty())
        params.append({QStringLiteral("bizStr"), bizStr_});
    if (!allowedUpload(server_.uploadPicUrl)) {
        requstFail(UploadHelper::kFailText);
        return;
    }
    upload()->uploadImageWithURL(QUrl(server_.uploadPicUrl), params, image, QStringLiteral("temp.jpg"), server_.cookieDomain,
                                 server_.cookiePath, mCookieStr_, uploadAnswers(false));
}

void MainViewController::didCancelViewController(ImageCropViewController* c)
{
    c->deleteLater();
    crop_ = nullptr;
}

void MainViewController::recordingDone(const QString& path)
{
    videoURL_ = path;
    showAlert(VideoUpload, kNotice, QStringLiteral("您确认已经录制完成并上传吗？"), QStringLiteral("取消"), {QStringLiteral("上传")});
}

void MainViewController::uploadVideo()
{
    const QString recorded = videoURL_;
    QPointer<MainViewController> self(this);
    convertVideoToLowQuailtyAndFixRotationWithInputURL(recorded, [self, recorded](const QString& file) {
        if (self)
            self->uploadConverted(recorded, file);
    });
}

void MainViewController::uploadConverted(const QString& recorded, const QString& file)
{
    const QStringList files = file == recorded ? QStringList{recorded} : QStringList{recorded, file};
    if (quit_) {
        dropFiles(files);
        return;
    }
    QFile f(file);
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly) || f.size() == 0 || !allowedUpload(uploadVideoUrl_)) {
        // A failed or cancelled conversion is told to the page, never uploaded empty.
        dropFiles(files);
        requstFail(UploadHelper::kFailText);
        return;
    }
    const QByteArray data = f.readAll();
    upload()->uploadVideoWithURL(QUrl(uploadVideoUrl_), {}, data, server_.cookieDomain, server_.cookiePath, mCookieStr_,
                                 uploadAnswers(true, files));
}

void MainViewController::convertVideoToLowQuailtyAndFixRotationWithInputURL(const QString& inputURL,
                                                                            std::function<void(const QString&)> handler)
{
    const QFileInfo info(inputURL);
    if (info.suffix() != QLatin1String("MOV")) {
        handler(inputURL);
        return;
    }
    const QString output = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".mp4");
    auto session = std::make_unique<axp::VideoExportSession>(inputURL, axp::VideoExportSession::Preset::MediumQuality);
    session->setOutputPath(output);
    session->setOptimizedForNetworkUse(true);
    session->setVideoComposition(&MainViewController::getVideoComposition);
    axp::VideoExportSession* s = session.get();
    exports_.push_back({std::move(session), inputURL});
    // The session is this container's: its completion never outlives it.
    s->startExport([this, s, output, handler = std::move(handler)] {
        QString address;
        switch (s->status()) {
        case axp::VideoExportSession::Status::Cancelled:
            qCInfo(lcOpen, "Export canceled");
            break;
        case axp::VideoExportSession::Status::Failed:
            qCWarning(lcOpen, "Export failed: %s : %s", qPrintable(s->errorDescription()), qPrintable(s->errorReason()));
            break;
        default:
            address = output;
        }
        const auto it = std::find_if(exports_.begin(), exports_.end(), [s](const Conversion& c) { return c.session.get() == s; });
        if (it != exports_.end()) {
            it->session.release()->deleteLater(); // it is still in its completion
            exports_.erase(it);
        }
        handler(address);
    });
}

axp::VideoComposition MainViewController::getVideoComposition(const axp::MediaAsset& asset)
{
    axp::VideoComposition c;
    const QList<axp::MediaTrack> videos = asset.tracksWithMediaType(axp::MediaTrack::Type::Video);
    if (videos.isEmpty())
        return c;
    const axp::MediaTrack& track = videos.first();
    c.renderSize = isVideoPortrait(asset) ? track.naturalSize.transposed() : track.naturalSize;
    // One frame at the nominal rate, in seconds at the time scale 600 (30 a second when the
    // track does not say).
    const double rate = track.nominalFrameRate > 0 ? track.nominalFrameRate : 30;
    c.frameDurationTimescale = 600;
    c.frameDurationValue = std::max<qint64>(1, qRound64(600 / rate));
    c.transform = track.preferredTransform;
    return c;
}

bool MainViewController::isVideoPortrait(const axp::MediaAsset& asset)
{
    const QList<axp::MediaTrack> videos = asset.tracksWithMediaType(axp::MediaTrack::Type::Video);
    if (videos.isEmpty())
        return false;
    const axp::MediaTransform& t = videos.first().preferredTransform;
    return t.a == 0 && t.d == 0 && ((t.b == 1 && t.c == -1) || (t.b == -1 && t.c == 1));
}

UploadHelper* MainViewController::upload()
{
    if (!upload_)
        upload_ = std::make_unique<UploadHelper>(this, roots_);
    return upload_.get();
}

UploadHelper::Delegate MainViewController::uploadAnswers(bool video, const QStringList& files)
{
    // The answer goes to the script of what was uploaded, whatever the page took up since.
    QPointer<MainViewController> self(this);
    return {[self, video, files](const QString& a) {
                if (!self)
                    return;
                self->dropFiles(files); // uploaded: neither the recording nor its conversion is kept
                self->requstSuccess(video, a);
            },
            [self, files](const QString& m) {
                if (!self)
                    return;
                self->dropFiles(files); // a new recording replaces it
                self->requstFail(m);
            }};
}

void MainViewController::dropRecording()
{
    // The customer's face and voice stay on the device no longer than they are needed.
    dropFiles({videoURL_});
}

void MainViewController::dropFiles(const QStringList& files)
{
    for (const QString& f : files)
        if (!f.isEmpty())
            QFile::remove(f);
    if (files.contains(videoURL_))
        videoURL_.clear(); // a recording made since stays for its own upload
}

void MainViewController::requstSuccess(bool video, const QString& answerText)
{
    if (video)
        answer(QStringLiteral("finishIOSSVideo('%1')").arg(sjkh::quoted(answerText)));
    else
        answer(QStringLiteral("parsePicUrl('%1')").arg(sjkh::quoted(answerText)));
}

void MainViewController::requstFail(const QString& message)
{
    answer(QStringLiteral("showDialog({content:'%1',action:function(){}});").arg(sjkh::quoted(message)));
    LogUtilWQMB::writeBusinessLog(message);
}

} // namespace ax
