#pragma once
// Shows an image scaled by its content mode; a highlighted image when set.
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace axp {

enum class ContentMode { ScaleToFill = 0, ScaleAspectFit = 1, ScaleAspectFill = 2, Center = 4 };

class ImageView : public View {
    Q_OBJECT
public:
    explicit ImageView(const Rect& frame = Rect(), View* superview = nullptr);
    explicit ImageView(const Image& image, View* superview = nullptr); // sized to the image
    ~ImageView() override;

    Image image() const { return image_; }
    void setImage(const Image& img);
    Image highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(const Image& img);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h);
    ContentMode contentMode() const { return mode_; }
    void setContentMode(ContentMode m);
    Size sizeThatFits(const Size&) const override { return image_.size(); }
    void drawRect(QPainter& p, const Rect& rect) override;

private:
    Image image_;
    Image highlightedImage_;
    ContentMode mode_ = ContentMode::ScaleToFill;
    bool highlighted_ = false;
};

} // namespace axp
