#pragma once
// The dot indicator under paged banners: dot colours chosen by a control type
// once its pictures are set (dot pictures themselves only on systems before 6).
#include "platform/ui/Image.h"
#include "platform/ui/PageControl.h"

namespace ax {

class AxPageControl : public axp::PageControl {
    Q_OBJECT
public:
    explicit AxPageControl(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    axp::Image imageNormal() const { return imageNormal_; }
    void setImageNormal(const axp::Image& image);
    axp::Image imageHighlight() const { return imageHighlight_; }
    void setImageHighlight(const axp::Image& image);
    int controlType() const { return controlType_; }
    // Stored only: the colours follow at the next different picture.
    void setControlType(int type) { controlType_ = type; }
    bool biOS6() const { return biOS6_; }

    void setCurrentPage(int page) override;
    void updateCurrentPageDisplay() override;
    void endTrackingWithTouch(const axp::Touch& touch) override;
    void updateDots();

private:
    QColor dotColor(bool current) const;
    axp::Image imageNormal_;
    axp::Image imageHighlight_;
    int controlType_ = 0;
    bool biOS6_ = true;
};

} // namespace ax
