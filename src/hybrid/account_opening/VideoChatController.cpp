#include "hybrid/account_opening/VideoChatController.h"

#include "platform/ui/Label.h"
#include "platform/ui/PictureSource.h"
#include "platform/ui/Text.h"

namespace ax {

int& VideoChatController::selectedCameraIndex()
{
    static int index = -1;
    return index;
}

VideoChatController::VideoChatController(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    const qreal W = width(), H = height();
    setBackgroundColor(Qt::black);
    const QImage face = axp::PictureSource::capture(axp::PictureSource::Camera::Front);
    localVideoSurface_ = new axp::ImageView(axp::Image(face.scaledToWidth(int(W) * 2, Qt::SmoothTransformation), 2), this);
    localVideoSurface_->setFrame(axp::Rect(10, 20, W - 20, H - 60));
    localVideoSurface_->setContentMode(axp::ContentMode::ScaleAspectFill);
    localVideoSurface_->setClipsToBounds(true);
    const qreal w = (W - 20) * 1.5 / 3;
    remoteVideoSurface_ = new axp::View(axp::Rect(W - 10 - w - 5, H - 40 - 0.75 * w - 5, w, 0.75 * w), this);
    remoteVideoSurface_->setBackgroundColor(QColor(0x2b, 0x36, 0x40));
    remoteVideoSurface_->setBorderWidth(1);
    remoteVideoSurface_->setBorderColor(QColor(0x80, 0x90, 0xa0));
    auto* agent = new axp::Label(axp::Rect(0, 0, w, 0.75 * w), remoteVideoSurface_);
    agent->setText(QStringLiteral("见证人员"));
    agent->setTextColor(QColor(0xd0, 0xd8, 0xe0));
    agent->setFont(axp::Font::systemFont(13));
    agent->setTextAlignment(axp::TextAlignment::Center);
    switchButton_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(W - 20 - 58, 30, 58, 32), this);
    switchButton_->setTitle(QStringLiteral("前/后"));
    switchButton_->setTitleColor(Qt::white);
    switchButton_->setBackgroundColor(QColor(0, 102, 153));
    switchButton_->setBorderWidth(1);
    switchButton_->setBorderColor(QColor(0, 102, 153));
    switchButton_->setCornerRadius(4);
    switchButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { OnSwitchCameraBtnClicked(); }, this);
}

void VideoChatController::selectVoiceMode()
{
    if (!service_)
        return;
    for (const QString& device : service_->enumAudioPlayback())
        if (device.contains(QLatin1String("speaker"))) {
            service_->selectAudioPlayback(device);
            return;
        }
}

void VideoChatController::StartVideoChat(int ownUserId, int remoteUserId)
{
    selectVoiceMode();
    iCurrentChatUserId_ = ownUserId;
    iRemoteUserId_ = remoteUserId;
    if (!service_)
        return;
    service_->setSDKOptionInt(92, 1);
    service_->userSpeakControl(ownUserId, true);
    service_->userCameraControl(ownUserId, true);
    service_->userSpeakControl(remoteUserId, true);
    service_->userCameraControl(remoteUserId, true);
}

void VideoChatController::FinishVideoChat()
{
    if (service_) {
        service_->userSpeakControl(iCurrentChatUserId_, false);
        service_->userCameraControl(iCurrentChatUserId_, false);
        service_->userSpeakControl(iRemoteUserId_, false);
        service_->userCameraControl(iRemoteUserId_, false);
    }
    iRemoteUserId_ = -1;
}

void VideoChatController::OnSwitchCameraBtnClicked()
{
    if (!service_)
        return;
    const QStringList devices = service_->enumVideoCapture();
    if (devices.size() != 2)
        return;
    int& index = selectedCameraIndex();
    index = (index + 1) % 2;
    service_->selectVideoCapture(devices.at(index));
}

} // namespace ax
