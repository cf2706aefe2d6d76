#pragma once
// The container of the online account-opening web application: a full-screen view with
// a web view on the configured server's start page, serving the page's "objc:"
// commands (SjkhCommands.def) and answering by scripts of the page.
//
// The web application reaches the device only through this container, and only from
// its own origin: a command counts when the main document is on the https origin of the
// configured start address and a document of that origin followed the link (the engine
// names who started each navigation); from nowhere else (another origin in the main
// frame, a frame of another origin that navigates the top, an http page get nothing,
// not even an answer). Photos and videos go only to addresses
// of that origin; keys are made and kept through CaHandle and the credential store;
// no trade password reaches the page. The start address must be https: its chain is
// checked by a pre-flight against the system's roots and the CA of
// "network_ssl_ca_file" before the page loads.
//
// Server table: "sjkh-config.plist" of the package; the setting "sjkh_server"
// ("https://host:port") puts the four entries' addresses on another server and
// "sjkh_video_server" ("host:port") their video server (the run command's peer). The
// video witness connects to that server only, the one that knows the deployment's room
// password: a "startVideo/" that names another is refused with the end code 4.
// Deployment settings: "sjkh_access_key", "sjkh_video_password", "sjkh_map_key",
// "sjkh_geocoder_url", "sjkh_version_code" (replaces the table's version text).
// Main thread only; the host (AxOnlineOpenAccountPageForLMKT) owns it.
// Its definitions are cut by concern: MainViewController.cpp (views, loading, navigation,
// alerts), MainViewControllerCommands.cpp, MainViewControllerMedia.cpp,
// MainViewControllerWitness.cpp and MainViewControllerLocation.cpp, each saying what it owns.
#include "hybrid/account_opening/CameraOverlayView.h"
#include "hybrid/account_opening/ImageCropViewController.h"
#include "hybrid/account_opening/SjkhProtocol.h"
#include "hybrid/account_opening/UploadHelper.h"
#include "platform/LocationSource.h"
#include "platform/MediaExport.h"
#include "platform/VideoChatService.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

#include <QImage>
#include <QPointer>
#include <QSslCertificate>
#include <functional>
#include <memory>
#include <vector>

namespace ax {

class CaHandle;
class VideoChatController;

class MainViewDelegate : public virtual axp::Observed {
public:
    virtual void quitSjkh() = 0;
};

struct SjkhServer {
    QString webServerUrl; // the start address once loaded
    QString indexUrl;
    QString uploadPicUrl;
    QString cookieDomain;
    QString cookiePath;
    QString videoServerIp;
    int videoServerPort = 0;
    QString currVersion;
};

class MainViewController : public axp::View,
                           public axp::WebViewDelegate,
                           public axp::AlertViewDelegate,
                           public ImageCropViewControllerDelegate {
    Q_OBJECT
public:
    explicit MainViewController(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    ~MainViewController() override;

    // --- set by the host before viewDidLoad
    QString type;
    QString accessKey;
    QString appId;
    QString identifier;
    QString username;
    QString accountType;
    QString prodCode;
    QString mobileNo;
    QString channel;
    QColor topViewColor;
    qreal tabBarHeight = 0;
    void setDelegate(MainViewDelegate* d) { delegate_ = d; }
    void quitSjkh(std::function<void()> block) { mainViewBlock_ = std::move(block); }

    // Reads the server table and builds the start address (once).
    void viewDidLoad();
    // Builds the web view and starts the pre-flight and the page (once).
    void viewDidAppear();

    void callHtmlJS(const QString& script);
    void quitViewController();
    void clearCookieCache();
    void showLoadFail();

    // --- state, for the host and tests
    axp::WebView* webView() const { return myWebView_; }
    const SjkhServer& server() const { return server_; }
    bool authed() const { return authed_; }
    QUrl origin() const { return origin_; }
    CameraScreen* cameraScreen() const { return camera_; }
    ImageCropViewController* cropScreen() const { return crop_; }
    VideoChatController* videoChatController() const { return videoChat_; }
    axp::VideoChatService* videoService() const { return anychat_; }
    UploadHelper* uploadHelper() const { return upload_.get(); }
    axp::AlertView* shownAlert() const { return alert_; }
    axp::View* progressOverlay() const { return hud_; }
    const QString& province() const { return province_; }
    const QString& city() const { return city_; }
    int memorySize() const { return memorySize_; }
    // Scripts the container ran in the page, in order (never a secret among them).
    const QStringList& scriptsRun() const { return scriptsRun_; }
    // Commands refused because their page was not the configured origin.
    int refusedCommands() const { return refused_; }
    static QString configuredVideoPassword();

    // The recorded statement before its upload: a ".MOV" (the camera's, case counting)
    // becomes a medium-quality MPEG-4 file beside it (extension "mp4"), its index in
    // front, its picture turned as the video track says; any other file is given back at
    // once. `handler` runs on the main thread with the file to upload, or with nothing
    // when the conversion failed or was cancelled (leaving the flow cancels it). It is
    // not called once the container is gone.
    void convertVideoToLowQuailtyAndFixRotationWithInputURL(const QString& inputURL,
                                                            std::function<void(const QString& outputURL)> handler);
    // The picture of a conversion: the first video track turned by its transform, the
    // sides swapped for a portrait recording, a picture each frame at its nominal rate.
    static axp::VideoComposition getVideoComposition(const axp::MediaAsset& asset);
    // Whether the first video track is turned a quarter either way (no video track: no).
    static bool isVideoPortrait(const axp::MediaAsset& asset);
    // Conversions still running.
    int runningConversions() const { return int(exports_.size()); }

    // axp::WebViewDelegate
    bool webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl& url, axp::WebViewNavigationType) override;
    void webViewDidFinishLoad(axp::WebView*) override;
    void webViewDidFailLoad(axp::WebView*) override;
    // axp::AlertViewDelegate
    void alertViewClickedButtonAtIndex(axp::AlertView*, int index) override;
    void alertViewDidDismissWithButtonIndex(axp::AlertView*, int index) override;
    // ImageCropViewControllerDelegate
    void didFinishViewController(ImageCropViewController*, const QImage& cropImage) override;
    void didCancelViewController(ImageCropViewController*) override;

private:
    enum AlertTag { LoadFail = 1, VideoUpload = 2, Geocoder = 3, Source = 4, Notice = 5 };
    void loadHtml();
    void preflight();
    bool fromOrigin() const;
    bool allowedUpload(const QString& address) const;
    void runCommand(const sjkh::ParsedCommand& c);
    void answer(const QString& script);
    struct QueuedAlert {
        int tag = 0;
        QString title, message, cancel;
        QStringList others;
    };
    void showAlert(int tag, const QString& title, const QString& message, const QString& cancel, const QStringList& others);
    void showNextAlert();
    void alertGone();
    // The answer `index` (as the alert numbers its buttons) to the alert of `tag`.
    void decide(int tag, int index);
    void showHud(const QString& text);
    void hideHud();

    // photos and recordings
    void takePictures();
    void openMenu();
    void startCamera(bool camera);
    void pictureTaken(const QImage& picture, bool fromCamera);
    void recordingDone(const QString& path);
    void uploadVideo();
    // Uploads the converted file (`file` empty: the conversion gave none) of `recorded`.
    void uploadConverted(const QString& recorded, const QString& file);
    void dropRecording();
    // Removes the files of a recording once they are of no more use.
    void dropFiles(const QStringList& files);
    UploadHelper* upload();
    // What an upload's answer runs in the page: a video's "finishIOSSVideo", a photo's
    // "parsePicUrl"; the files of a video go once its answer or failure has come.
    UploadHelper::Delegate uploadAnswers(bool video, const QStringList& files = {});
    void requstSuccess(bool video, const QString& answer);
    void requstFail(const QString& message);
    // video witness
    void initAnychatSDK();
    void startVideo();
    void quitVideo(int code);
    // Ends the running attempt with `code`, once.
    void endAttempt(int code);
    void updateLocalSettings();
    // device position
    void setUpLocation();
    void locationInfo();

    axp::WeakRef<MainViewDelegate> delegate_;
    std::function<void()> mainViewBlock_;
    SjkhServer server_;
    QUrl origin_;
    QList<QSslCertificate> roots_;
    axp::WebView* myWebView_ = nullptr;
    QPointer<axp::AlertView> alert_; // the alert shown
    QueuedAlert shown_;                // what it asks
    bool answered_ = false;            // a button of it was pressed
    QList<QueuedAlert> alertQueue_;    // alerts waiting for it
    QPointer<axp::View> hud_;
    QPointer<CameraScreen> camera_;
    QPointer<ImageCropViewController> crop_;
    VideoChatController* videoChat_ = nullptr;
    QPointer<axp::VideoChatService> anychat_;
    std::unique_ptr<UploadHelper> upload_;
    CaHandle* caHandle_ = nullptr;
    axp::LocationSource* locationManager_ = nullptr;
    QStringList scriptsRun_;
    int refused_ = 0;
    bool loaded_ = false;
    bool appeared_ = false;
    bool authed_ = false;
    bool quit_ = false;
    bool idleWasDisabled_ = false;
    int memorySize_ = 1;
    bool rifImg_ = false;
    // the current photo or video task
    QString mPicType_;
    QString bizStr_;
    QString mCookieStr_;
    QString uploadVideoUrl_;
    QStringList videoMsg_;
    QString videoURL_;
    struct Conversion {
        std::unique_ptr<axp::VideoExportSession> session;
        QString recorded;
    };
    std::vector<Conversion> exports_; // conversions running, each with its recording
    // video witness
    int iCurrentChatUserId_ = 0;
    int iRemoteUserId_ = 0;
    int videoRoomId_ = 0;
    int quitCount_ = 0;
    bool attempt_ = false; // from "startVideo/" to the end code sent
    bool inCall_ = false;
    // device position
    double latitudeValue_ = 0;
    double longitudeValue_ = 0;
    QString province_;
    QString city_;
};

} // namespace ax
