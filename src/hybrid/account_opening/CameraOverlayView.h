#pragma once
// The account-opening camera, a screen of our own over the picture source:
//   TouchTextView: the prompts to read aloud, a text the finger scrolls when it is longer
//     than its band;
//   CameraOverlayView: the guide over the live picture by photo kind: the identity-card
//     frame with its dimmed surround, green corners and turned hint ("front", "back"),
//     the dashed face frame ("face"), the prompts to read and the notes before recording
//     ("video", page 0 before and 1 while recording);
//   CameraScreen: the full-screen camera: the preview with the overlay, the shutter
//     (for video the record button, then stop, and "重拍" back to page 0) and the cancel
//     button. It hands the picture or the recording to its owner, once, or a cancel.
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureSource.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <QImage>
#include <QStringList>
#include <functional>

namespace ax {

// Not editable: a drag scrolls the text; its end of touch brings the scroll indicators
// back, as the end of a scroll does.
class TouchTextView : public axp::ScrollView {
    Q_OBJECT
public:
    explicit TouchTextView(const axp::Rect& frame, axp::View* superview = nullptr);
    void setText(const QString& text);
    QString text() const;
    axp::Label* textLabel() const { return label_; }
    // The indicators fully shown (the end of a touch or of a scroll, and `run`).
    void showIndicators();
    bool indicatorsShown() const { return indicatorsShown_; }
    void touchesEnded(const axp::TouchSet& touches) override;

private:
    axp::Label* label_ = nullptr;
    bool indicatorsShown_ = false;
};

class CameraOverlayView : public axp::View, public axp::ScrollViewDelegate {
    Q_OBJECT
public:
    CameraOverlayView(const axp::Rect& frame, const QString& picType, axp::View* superview = nullptr);

    const QString& picType() const { return picType_; }
    void setMsg(const QStringList& prompts);
    const QStringList& msg() const { return msg_; }
    unsigned page() const { return page_; }
    void setRifImg(bool on) { rifImg_ = on; update(); }
    // Record button: the next page; retake: back to page 0.
    void cameraOverlayNextPage();
    void cameraOverlayReTake();
    // The card frame in the overlay's points (front and back).
    axp::Rect cardFrame() const;
    // Where the hint before recording ("wqmb-video-prompt") is drawn, under the prompts' band.
    axp::Rect hintFrame() const;
    void drawRect(QPainter& p, const axp::Rect& rect) override;

    static const QStringList& eventArray();
    // The prompts' text view of the recording pages, or null.
    TouchTextView* promptView() const { return promptView_; }
    // 0.4 s after the prompts are drawn: the text a little down its band, the indicators shown.
    void run();
    void scrollViewDidEndDecelerating(axp::ScrollView* scrolled) override;

private:
    void rebuildVideoViews();

    QString picType_;
    QStringList msg_;
    unsigned page_ = 0;
    unsigned msgIndex_ = 0;
    int flag_ = 0;
    bool rifImg_ = true;
    TouchTextView* promptView_ = nullptr;
    axp::View* notesBand_ = nullptr;
    axp::ImageView* startPrompt_ = nullptr;
};

class CameraScreen : public axp::View {
    Q_OBJECT
public:
    struct Result {
        bool cancelled = true;
        QImage picture;       // a photo
        QString recording;    // a video's file
    };
    // `overlay`: whether the guide is drawn (a device with the camera and memory for it).
    CameraScreen(const axp::Rect& frame, const QString& picType, axp::PictureSource::Camera camera, bool overlay,
                 const QStringList& prompts, int maxSeconds, std::function<void(const Result&)> done,
                 axp::View* superview);

    CameraOverlayView* overlayView() const { return overlay_; }
    axp::Button* shutterButton() const { return shutter_; }
    axp::Button* cancelButton() const { return cancel_; }
    axp::Button* retakeButton() const { return retake_; }
    bool isRecording() const { return recording_; }
    int maxSeconds() const { return maxSeconds_; }

private:
    void shutter();
    void finish(const Result& r);

    QString picType_;
    axp::PictureSource::Camera camera_;
    CameraOverlayView* overlay_ = nullptr;
    axp::ImageView* preview_ = nullptr;
    axp::Button* shutter_ = nullptr;
    axp::Button* cancel_ = nullptr;
    axp::Button* retake_ = nullptr;
    std::function<void(const Result&)> done_;
    bool recording_ = false;
    int maxSeconds_ = 0;
};

} // namespace ax
