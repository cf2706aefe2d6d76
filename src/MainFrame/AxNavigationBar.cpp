#include "MainFrame/AxNavigationBar.h"
#include "config/AxConfigrationHelpers.h"

namespace ax {

AxNavigationBar::AxNavigationBar(const axp::Rect& frame, axp::View* superview) : axp::NavigationBar(frame, superview) {
    const QColor colour = AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("navbarbg"), QStringLiteral("fc"));
    setBackgroundColor(colour);
}

void AxNavigationBar::setBackgroundImage(const axp::Image& image) {
    backgroundImage_ = image;
    setNeedsDisplay();
}

void AxNavigationBar::drawRect(QPainter& p, const axp::Rect& rect) {
    // Without an image nothing is drawn, so the background colour shows.
    if (!backgroundImage_.isNull()) backgroundImage_.drawInRect(p, axp::Rect(0, 0, width(), height()));
}

} // namespace ax
