#pragma once
// The confirmation screen of a photo: the picture fitted on white, a toolbar with cancel
// ("xx.png"), confirm ("ok.png") and rotate right ("right.png"); rotating turns the
// picture a quarter turn (orientation 3 right, 2 left). Confirm hands the shown picture
// to the delegate, cancel tells it so; either closes the screen (the owner removes it).
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <QImage>

namespace ax {

class ImageCropViewController;

class ImageCropViewControllerDelegate : public virtual axp::Observed {
public:
    virtual void didFinishViewController(ImageCropViewController*, const QImage& cropImage) = 0;
    virtual void didCancelViewController(ImageCropViewController*) = 0;
};

class ImageCropViewController : public axp::View {
    Q_OBJECT
public:
    ImageCropViewController(const axp::Rect& frame, axp::View* superview);
    void show(const QImage& image, ImageCropViewControllerDelegate* delegate);
    const QImage& image() const { return image_; }
    void ok();
    void cancel();
    void left() { rotateImage(2); }
    void right() { rotateImage(3); }
    // 2: a quarter turn counter-clockwise, 3: clockwise; 0 and 1 (up, down) and the
    // mirrored 4 to 7 as the platform's orientations. Any other number does nothing.
    void rotateImage(int orientation);
    axp::Button* okButton() const { return ok_; }
    axp::Button* cancelButton() const { return cancel_; }
    axp::Button* rightButton() const { return right_; }
    axp::ImageView* imageView() const { return imageView_; }

private:
    void fit();

    axp::WeakRef<ImageCropViewControllerDelegate> delegate_;
    QImage image_;
    axp::ImageView* imageView_ = nullptr;
    axp::Button* ok_ = nullptr;
    axp::Button* cancel_ = nullptr;
    axp::Button* right_ = nullptr;
};

} // namespace ax
