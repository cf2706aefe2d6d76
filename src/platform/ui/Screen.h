#pragma once
// The simulated phone: screen size and scale, status strip and device identity.
// One profile per process; tests may change it before building views.
#include "platform/ui/Geometry.h"
#include <QString>

namespace axp {

class Screen {
public:
    static Screen& main();

    // Sets the screen size in points and the pixel scale (2 selects "@2x" images).
    void configure(const Size& size, qreal scale = 2.0);
    Rect bounds() const { return Rect(Point(0, 0), size_); }
    qreal width() const { return size_.width(); }
    qreal height() const { return size_.height(); }
    qreal scale() const { return scale_; }

    // The status strip: 20 points at the top of the screen in portrait.
    qreal statusBarHeight() const { return 20.0; }
    // The page area: the screen less the status strip.
    Size pageSize() const { return Size(width(), height() - statusBarHeight()); }

private:
    Size size_{320, 568};
    qreal scale_ = 2.0;
};

// Device identity as the pages ask for it.
struct Device {
    static Device& current();
    QString model = QStringLiteral("iPhone");
    QString systemName = QStringLiteral("iOS");
    QString systemVersion = QStringLiteral("8.0");
    double systemVersionNumber() const { return systemVersion.toDouble(); }
};

} // namespace axp
