#include "platform/ui/LayerBorder.h"
#include "platform/ui/View.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace axp {

LayerBorder::LayerBorder(View* owner) : QWidget(owner), owner_(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    owner->installEventFilter(this);
    sync();
}

void LayerBorder::sync() {
    setGeometry(0, 0, owner_->QWidget::width(), owner_->QWidget::height());
    setVisible(owner_->borderWidth() > 0);
    raise();
    update();
    const qreal radius = owner_->cornerRadius();
    if (owner_->clipsToBounds() && radius > 0) {
        // The clip works in whole points: it follows a curve a little outside the
        // drawn one, so the view's own smooth corner is never cut into steps.
        constexpr qreal kOut = 1.25;
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(0, 0), owner_->frame().size()).adjusted(-kOut, -kOut, kOut, kOut),
                            radius + kOut, radius + kOut);
        owner_->setMask(QRegion(path.toFillPolygon().toPolygon()));
        masked_ = true;
    } else if (masked_) {
        owner_->clearMask();
        masked_ = false;
    }
}

bool LayerBorder::eventFilter(QObject* watched, QEvent* e) {
    if (watched == owner_ && e->type() == QEvent::Resize) sync();
    return false;
}

void LayerBorder::paintEvent(QPaintEvent*) {
    const qreal w = owner_->borderWidth();
    const qreal a = owner_->effectiveAlpha();
    if (w <= 0 || a <= 0) return;
    QPainter p(this);
    p.setOpacity(a);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = w / 2;
    const QRectF frame(QPointF(0, 0), owner_->frame().size());
    const QRectF r = frame.adjusted(h, h, -h, -h);
    const qreal radius = owner_->cornerRadius();
    if (radius <= 0) {
        // A square border is the band between the frame and the frame inset by its width:
        // filled as that, without stroking it.
        const QRectF inner = frame.adjusted(w, w, -w, -w);
        if (inner.width() <= 0 || inner.height() <= 0) {
            p.fillRect(frame, owner_->borderColor());
            return;
        }
        QPainterPath band;
        band.setFillRule(Qt::OddEvenFill);
        band.addRect(frame);
        band.addRect(inner);
        p.fillPath(band, owner_->borderColor());
        return;
    }
    p.setPen(QPen(owner_->borderColor(), w));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, radius, radius);
}

} // namespace axp
