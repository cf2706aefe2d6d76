#include "hybrid/account_opening/MainViewController.h"

// The account-opening container's video witness: the platform's video-chat service
// connected to the configured video server only, over TLS under the roots the page's server
// is judged by, the room entered with the deployment's password, the agent awaited, its
// verdict taken from the agent alone, the session ended with its end code told to the page.

#include "hybrid/account_opening/MainViewControllerSupport.h"
#include "hybrid/account_opening/VideoChatController.h"
#include "platform/Device.h"

namespace ax {

using namespace sjkhcontainer;

void MainViewController::initAnychatSDK()
{
    if (!anychat_) {
        auto* s = new axp::LineVideoChatService(this, {}, roots_);
        anychat_ = s;
        videoChat_->setService(s);
        connect(s, &axp::VideoChatService::connected, this, [this](bool ok) {
            if (!ok) {
                endAttempt(4);
                return;
            }
            anychat_->login(QStringLiteral("user%1").arg(iCurrentChatUserId_), configuredVideoPassword());
        });
        connect(s, &axp::VideoChatService::loggedIn, this, [this](int, int error) {
            if (error != 0)
                return;
            updateLocalSettings();
            anychat_->enterRoom(videoRoomId_, configuredVideoPassword());
        });
        connect(s, &axp::VideoChatService::enteredRoom, this, [](int room, int error) {
            qCInfo(lcOpen, "entered room %d (%d)", room, error);
        });
        connect(s, &axp::VideoChatService::onlineUsers, this, [this](int count, int) {
            if (count >= 2)
                startVideo();
        });
        connect(s, &axp::VideoChatService::userEnteredRoom, this, [this](int user) {
            if (user == iRemoteUserId_)
                startVideo();
        });
        connect(s, &axp::VideoChatService::userLeftRoom, this, [this](int) {
            if (inCall_)
                endAttempt(2);
        });
        // Also before the call has started: the page's video step must not wait for ever.
        connect(s, &axp::VideoChatService::linkClosed, this, [this](int) {
            videoChat_->FinishVideoChat();
            if (anychat_ && attempt_)
                anychat_->logout();
            endAttempt(2);
        });
        connect(s, &axp::VideoChatService::textMessage, this, [this](int from, int, bool, const QString& text) {
            // A verdict counts only from the agent the call was put through to: anyone else in
            // the room (or on the server) saying "verified" is no agent's word.
            const bool verdict = text == QLatin1String("verified") || text == QLatin1String("unverified");
            if (verdict && from != iRemoteUserId_) {
                qCWarning(lcOpen, "a verdict from user %d, not the agent %d, was ignored", from, iRemoteUserId_);
            } else if (verdict && inCall_) {
                endAttempt(text == QLatin1String("verified") ? 1 : 3);
            } else if (text == QLatin1String("videoTurn")) {
                anychat_->userInfoControl(-1, 8, 16384);
            }
        });
        connect(s, &axp::VideoChatService::transBuffer, this, [this](int, const QByteArray& data) {
            anychat_->sendTextMessage(iRemoteUserId_, false, QString::fromUtf8(data));
        });
        s->activeCallLog(1);
        s->setSDKOptionInt(98, 1);
        s->initSDK(0);
    }
    const QStringList cameras = anychat_->enumVideoCapture();
    if (cameras.size() == 2)
        anychat_->selectVideoCapture(cameras.at(1));
    quitCount_ = 0;
    attempt_ = true;
    anychat_->connectToServer(server_.videoServerIp, server_.videoServerPort);
}

void MainViewController::endAttempt(int code)
{
    // Only the first end reason of an attempt reaches the page.
    if (!attempt_ || quitCount_ != 0)
        return;
    quitCount_ = 1;
    quitVideo(code);
}

void MainViewController::updateLocalSettings()
{
    for (const auto& [option, value] : {std::pair{40, 1}, {38, 352}, {39, 288}, {30, 65536}, {33, 10}, {34, 2}, {31, 2}, {35, 1}})
        anychat_->setSDKOptionInt(option, value);
}

void MainViewController::startVideo()
{
    if (inCall_)
        return;
    inCall_ = true;
    axp::Device::setIdleTimerDisabled(true);
    quitCount_ = 0;
    if (myWebView_)
        myWebView_->setHidden(true);
    videoChat_->setHidden(false);
    bringSubviewToFront(videoChat_);
    videoChat_->StartVideoChat(iCurrentChatUserId_, iRemoteUserId_);
}

void MainViewController::quitVideo(int code)
{
    videoChat_->FinishVideoChat();
    if (anychat_) {
        anychat_->leaveRoom(videoRoomId_);
        anychat_->logout();
    }
    inCall_ = false;
    attempt_ = false;
    videoChat_->setHidden(true);
    if (myWebView_)
        myWebView_->setHidden(false);
    answer(QStringLiteral("APP_video.finishVideo(%1)").arg(code));
}

} // namespace ax
