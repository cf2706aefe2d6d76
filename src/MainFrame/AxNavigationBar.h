#pragma once
// The bar the root shows above every page, also put on themselves by a few
// widgets: the style sheet's "navbarbg" colour of block "fc", or an image drawn
// over the whole bar when one is set.
#include "platform/ui/NavigationBar.h"

namespace ax {

class AxNavigationBar : public axp::NavigationBar {
    Q_OBJECT
public:
    explicit AxNavigationBar(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    axp::Image backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(const axp::Image& image);

    void drawRect(QPainter& p, const axp::Rect& rect) override;

private:
    axp::Image backgroundImage_;
};

} // namespace ax
