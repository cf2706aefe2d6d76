#include "platform/ui/ScreenRender.h"
#include "platform/ui/Render.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace axp {

QList<Window*> windowsByLevel() {
    QList<Window*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* win = dynamic_cast<Window*>(w)) out.append(win);
    std::stable_sort(out.begin(), out.end(),
                     [](const Window* a, const Window* b) { return a->windowLevel() < b->windowLevel(); });
    return out;
}

QImage renderScreen(qreal scale) {
    if (scale <= 0) scale = Screen::main().scale();
    const Rect screen = Screen::main().bounds();
    QImage img(std::max(1, int(std::ceil(screen.width() * scale))), std::max(1, int(std::ceil(screen.height() * scale))),
               QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(scale);
    img.fill(Qt::black);
    QPainter p(&img);
    for (Window* w : windowsByLevel()) {
        if (w->isHidden()) continue;
        const QImage layer = renderToImage(w, scale);
        p.drawImage(w->frame().topLeft(), layer);
    }
    p.end();
    return img;
}

bool saveScreenPng(const QString& path, qreal scale) {
    const QImage img = renderScreen(scale);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return img.save(path, "PNG");
}

} // namespace axp
