#pragma once
// The colours of a chart, from the style sheet's "fc" entries.
#include <QColor>
#include <array>

namespace ax {

struct AxChartColors {
    QColor bound{0x3A, 0x3F, 0x4B}, rise{0xF2, 0x3A, 0x3A}, stable{0xC7, 0xCC, 0xD6}, fall{0x1D, 0xB9, 0x54};
    std::array<QColor, 4> line{QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0xD2, 0x00), QColor(0xFF, 0x4F, 0xD8),
                               QColor(0x3F, 0xA9, 0xF5)};
    QColor amount{0xE0, 0xE0, 0xE0}, time{0x9A, 0xA3, 0xB2}, focus{0xFF, 0xB4, 0x00};
    QColor other{Qt::black};
    QColor overlay{0x33, 0xFF, 0xFF};

    // Each entry of the style sheet that is present replaces its default.
    static AxChartColors fromStyleSheet();
};

// Fixed colours of the drawing.
namespace chart_color {
inline QColor hex(unsigned rgb, double alpha = 1.0)
{
    QColor c(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
    c.setAlphaF(float(alpha));
    return c;
}
inline QColor systemGray() { return hex(0x808080); }
inline QColor systemLightGray(double alpha = 1.0) { return hex(0xAAAAAA, alpha); }
inline QColor systemYellow() { return hex(0xFFFF00); }
inline QColor white(double alpha = 1.0) { return hex(0xFFFFFF, alpha); }
inline QColor clear() { return QColor(0, 0, 0, 0); }
} // namespace chart_color

} // namespace ax
