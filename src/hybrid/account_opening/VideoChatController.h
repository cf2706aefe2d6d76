#pragma once
// The call screen of the video witness: the customer's own camera picture across the
// screen, the agent's picture in a corner, and the camera switch "前/后". It starts and
// finishes the media of one call on the video-chat service it is given.
#include "platform/VideoChatService.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace ax {

class VideoChatController : public axp::View {
    Q_OBJECT
public:
    VideoChatController(const axp::Rect& frame, axp::View* superview = nullptr);

    void setService(axp::VideoChatService* service) { service_ = service; }
    void StartVideoChat(int ownUserId, int remoteUserId);
    void FinishVideoChat();
    void selectVoiceMode();
    void OnSwitchCameraBtnClicked();

    int currentChatUserId() const { return iCurrentChatUserId_; }
    int remoteUserId() const { return iRemoteUserId_; }
    axp::Button* switchCameraButton() const { return switchButton_; }
    axp::View* remoteVideoSurface() const { return remoteVideoSurface_; }
    static int& selectedCameraIndex();

private:
    QPointer<axp::VideoChatService> service_;
    axp::ImageView* localVideoSurface_ = nullptr;
    axp::View* remoteVideoSurface_ = nullptr;
    axp::Button* switchButton_ = nullptr;
    int iCurrentChatUserId_ = 0;
    int iRemoteUserId_ = -1;
};

} // namespace ax
