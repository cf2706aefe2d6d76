#include "quote/chart/AxChartCanvas.h"

#include "platform/ui/Text.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <QVarLengthArray>
#include <cmath>

namespace ax {

void AxChartCanvas::restore()
{
    if (stack_.empty())
        return;
    state_ = stack_.back();
    stack_.pop_back();
}

namespace {
bool finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }
} // namespace

void AxChartCanvas::moveTo(double x, double y)
{
    if (!finite(x, y))
        return;
    path_.lines.push_back({QPointF(x, y)});
    path_.closed.push_back(false);
}

void AxChartCanvas::lineTo(double x, double y)
{
    if (!finite(x, y))
        return;
    if (path_.lines.empty())
        moveTo(x, y);
    else
        path_.lines.back().push_back(QPointF(x, y));
}

void AxChartCanvas::closePath()
{
    if (!path_.closed.empty())
        path_.closed.back() = true;
}

void AxChartCanvas::addRect(double x, double y, double w, double h)
{
    if (finite(x, y) && finite(w, h))
        path_.rects.push_back(QRectF(x, y, w, h));
}

void AxChartCanvas::addEllipse(double x, double y, double w, double h)
{
    if (finite(x, y) && finite(w, h))
        path_.ellipses.push_back(QRectF(x, y, w, h));
}

void AxChartCanvas::paint(Paint kind)
{
    if (!path_.empty())
        paintPath(path_, kind, state_);
    path_ = Path();
}

void AxChartCanvas::strokeLine(double x1, double y1, double x2, double y2)
{
    moveTo(x1, y1);
    lineTo(x2, y2);
    strokePath();
}

void AxChartCanvas::fillRect(double x, double y, double w, double h)
{
    addRect(x, y, w, h);
    fillPath();
}

void AxChartCanvas::clearRect(double x, double y, double w, double h)
{
    addRect(x, y, w, h);
    paint(Paint::Clear);
}

void AxChartCanvas::fillEllipse(double x, double y, double w, double h)
{
    addEllipse(x, y, w, h);
    fillPath();
}

namespace {
struct MeasureKey {
    QString text;
    int size100;
    bool operator==(const MeasureKey&) const = default;
};
size_t qHash(const MeasureKey& k, size_t seed = 0) { return ::qHash(k.text, seed) ^ size_t(k.size100); }

QHash<MeasureKey, QSizeF>& sizeCache()
{
    static QHash<MeasureKey, QSizeF> cache;
    return cache;
}
} // namespace

QSizeF AxChartCanvas::textSize(const QString& text, double fontSize)
{
    auto& cache = sizeCache();
    const MeasureKey key{text, int(std::lround(fontSize * 100))};
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() > 20000)
        cache.clear();
    const QSizeF s = axp::sizeOfText(text, axp::Font::systemFont(fontSize));
    cache.insert(key, s);
    return s;
}

double AxChartCanvas::fittingFontSize(const QString& text, double fontSize, double minSize, double width)
{
    double size = fontSize;
    while (size > minSize) {
        if (textSize(text, size).width() <= width)
            return size;
        size -= 1;
    }
    return std::max(minSize, 1.0);
}

QSizeF AxChartCanvas::drawText(const QString& text, double x, double y, double fontSize)
{
    const QSizeF s = textSize(text, fontSize);
    if (!text.isEmpty() && finite(x, y))
        paintText(text, QRectF(QPointF(x, y), s), fontSize, state_.fill, 0);
    return s;
}

double AxChartCanvas::drawText(const QString& text, double x, double y, double width, double fontSize, double minSize,
                               AxTextBreak mode, bool centreBaseline)
{
    const double actual = fittingFontSize(text, fontSize, minSize, width);
    if (text.isEmpty() || !finite(x, y))
        return actual;
    if (centreBaseline)
        y += (textSize(text, fontSize).height() - textSize(text, actual).height()) / 2;
    QString shown = text;
    QSizeF s = textSize(text, actual);
    if (mode == AxTextBreak::TruncateHead && s.width() > width) {
        QFontMetricsF fm(axp::Font::systemFont(actual));
        shown = fm.elidedText(text, Qt::ElideLeft, width);
        s = textSize(shown, actual);
    }
    paintText(shown, QRectF(QPointF(x, y), s), actual, state_.fill, mode == AxTextBreak::Clip ? width : 0);
    return actual;
}

QSizeF AxChartCanvas::drawText(const QString& text, const QRectF& rect, double fontSize, AxTextAlign align)
{
    const QSizeF s = textSize(text, fontSize);
    double x = rect.x();
    if (align == AxTextAlign::Center)
        x += (rect.width() - s.width()) / 2;
    else if (align == AxTextAlign::Right)
        x += rect.width() - s.width();
    if (!text.isEmpty())
        paintText(text, QRectF(QPointF(x, rect.y()), s), fontSize, state_.fill, rect.width());
    return s;
}

// --- image ------------------------------------------------------------------------------

AxImageCanvas::AxImageCanvas(int width, int height, double scale, const QColor& background)
    : layer_(std::max(1, int(std::lround(width * scale))), std::max(1, int(std::lround(height * scale))),
             QImage::Format_ARGB32_Premultiplied),
      background_(background), direct_(background.alpha() == 255)
{
    layer_.setDevicePixelRatio(scale);
    // On an opaque ground the frame is painted straight onto it, and a clear paints the
    // ground back: the same pixels as a transparent layer laid over the ground, in one pass
    // and one image. A see-through ground needs the layer, so that clears show what lies under.
    layer_.fill(direct_ ? background : QColor(Qt::transparent));
    painter_ = std::make_unique<QPainter>(&layer_);
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
}

AxImageCanvas::~AxImageCanvas() = default;

const QImage& AxImageCanvas::image()
{
    // A clear ground adds nothing to the layer: the layer is the image.
    const bool layerIsImage = direct_ || background_.alpha() == 0;
    if (!painter_)
        return layerIsImage ? layer_ : image_;
    painter_->end();
    painter_.reset();
    if (layerIsImage)
        return layer_;
    image_ = QImage(layer_.size(), QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(layer_.devicePixelRatio());
    image_.fill(background_);
    QPainter over(&image_);
    over.drawImage(QPointF(0, 0), layer_);
    over.end();
    return image_;
}

namespace {
bool strokeAsSegments(const AxChartCanvas::Path& path, const AxChartCanvas::State& st)
{
    if (!st.dash.empty() || !path.rects.empty() || !path.ellipses.empty() || path.lines.empty())
        return false;
    for (std::size_t i = 0; i < path.lines.size(); ++i)
        if (path.lines[i].size() != 2 || path.closed[i])
            return false;
    return true;
}
} // namespace

void AxImageCanvas::paintPath(const Path& path, Paint kind, const State& st)
{
    if (!painter_)
        return;
    if (kind == Paint::Stroke && strokeAsSegments(path, st)) {
        // Solid straight segments (grid, wicks, volume bars): the painter's line
        // rasterizer draws them directly, without building and stroking an outline.
        // A level segment is the box its flat-capped outline is: filled as one (the line
        // rasterizer walks a long line pixel by pixel).
        QVarLengthArray<QLineF, 16> segments;
        for (const auto& l : path.lines) {
            if (l[0].y() == l[1].y()) {
                const double w = st.lineWidth;
                painter_->fillRect(QRectF(std::min(l[0].x(), l[1].x()), l[0].y() - w / 2, std::fabs(l[1].x() - l[0].x()), w),
                                   st.stroke);
                continue;
            }
            segments.append(QLineF(l[0], l[1]));
        }
        if (segments.isEmpty())
            return;
        QPen pen(st.stroke, st.lineWidth);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter_->setPen(pen);
        painter_->drawLines(segments.constData(), int(segments.size()));
        return;
    }
    if (kind != Paint::Clear && st.dash.empty() && path.lines.empty() && path.ellipses.empty()) {
        // Boxes alone (candle bodies, volume bars): filled and outlined as rectangles, the
        // same outline as the path's, without building one.
        QPainter& g = *painter_;
        if ((kind == Paint::Fill || kind == Paint::FillStroke) && st.fill.alpha() > 0)
            for (const QRectF& r : path.rects)
                g.fillRect(r.normalized(), st.fill);
        if (kind == Paint::Stroke || kind == Paint::FillStroke) {
            // A box's mitred outline is the band between the box grown and shrunk by half
            // the line's width: filled as that, without stroking.
            const double m = st.lineWidth / 2;
            for (const QRectF& box : path.rects) {
                const QRectF r = box.normalized();
                const QRectF outer = r.adjusted(-m, -m, m, m), inner = r.adjusted(m, m, -m, -m);
                if (inner.width() <= 0 || inner.height() <= 0) {
                    g.fillRect(outer, st.stroke);
                    continue;
                }
                QPainterPath band;
                band.setFillRule(Qt::OddEvenFill);
                band.addRect(outer);
                band.addRect(inner);
                g.fillPath(band, st.stroke);
            }
        }
        return;
    }
    QPainterPath p;
    for (std::size_t i = 0; i < path.lines.size(); ++i) {
        const auto& l = path.lines[i];
        p.moveTo(l.front());
        for (std::size_t k = 1; k < l.size(); ++k)
            p.lineTo(l[k]);
        if (path.closed[i])
            p.closeSubpath();
    }
    for (const auto& r : path.rects)
        p.addRect(r.normalized());
    for (const auto& e : path.ellipses)
        p.addEllipse(e);
    QPainter& g = *painter_;
    if (kind == Paint::Clear) {
        g.save();
        if (direct_) {
            g.setCompositionMode(QPainter::CompositionMode_Source);
            g.fillPath(p, background_);
        } else {
            g.setCompositionMode(QPainter::CompositionMode_Clear);
            g.fillPath(p, Qt::black);
        }
        g.restore();
        return;
    }
    if ((kind == Paint::Fill || kind == Paint::FillStroke) && st.fill.alpha() > 0)
        g.fillPath(p, st.fill);
    if (kind == Paint::Stroke || kind == Paint::FillStroke) {
        QPen pen(st.stroke, st.lineWidth);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        if (!st.dash.empty()) {
            QList<qreal> pattern;
            for (double d : st.dash)
                pattern << std::max(d / std::max(st.lineWidth, 0.01), 0.01);
            if (pattern.size() % 2)
                pattern << pattern.back();
            pen.setDashPattern(pattern);
        }
        g.strokePath(p, pen);
    }
}

void AxImageCanvas::paintText(const QString& text, const QRectF& box, double fontSize, const QColor& color,
                              double clipWidth)
{
    if (!painter_)
        return;
    QPainter& g = *painter_;
    // The font of each size made and measured once (a thread's own: fonts are not shared).
    struct Face {
        QFont font;
        double ascent;
    };
    thread_local QHash<int, Face> faces;
    const int key = int(std::lround(fontSize * 100));
    auto it = faces.constFind(key);
    if (it == faces.constEnd()) {
        const QFont font = axp::Font::systemFont(fontSize);
        it = faces.insert(key, Face{font, QFontMetricsF(font).ascent()});
    }
    const bool clip = clipWidth > 0;
    if (clip) {
        g.save();
        g.setClipRect(QRectF(box.x(), box.y(), clipWidth, box.height() + 1));
    }
    g.setFont(it->font);
    g.setPen(color);
    g.drawText(QPointF(box.x(), box.y() + it->ascent), text);
    if (clip)
        g.restore();
}

void AxImageCanvas::paintImage(const QImage& image, const QRectF& rect)
{
    if (painter_ && !image.isNull())
        painter_->drawImage(rect, image);
}

// --- recording ----------------------------------------------------------------------------

void AxRecordingCanvas::paintPath(const Path& path, Paint kind, const State& st)
{
    AxCanvasOp op;
    op.kind = kind == Paint::Stroke ? AxCanvasOp::Stroke
            : kind == Paint::Fill   ? AxCanvasOp::Fill
            : kind == Paint::Clear  ? AxCanvasOp::Clear
                                    : AxCanvasOp::FillStroke;
    op.stroke = st.stroke;
    op.fill = st.fill;
    op.lineWidth = st.lineWidth;
    op.dash = st.dash;
    op.lines = path.lines;
    op.rects = path.rects;
    op.ellipses = path.ellipses;
    ops.push_back(std::move(op));
}

void AxRecordingCanvas::paintText(const QString& text, const QRectF& box, double fontSize, const QColor& color,
                                  double)
{
    AxCanvasOp op;
    op.kind = AxCanvasOp::Text;
    op.fill = color;
    op.text = text;
    op.box = box;
    op.fontSize = fontSize;
    ops.push_back(std::move(op));
}

void AxRecordingCanvas::paintImage(const QImage&, const QRectF& rect)
{
    AxCanvasOp op;
    op.kind = AxCanvasOp::Image;
    op.box = rect;
    ops.push_back(std::move(op));
}

QStringList AxRecordingCanvas::texts() const
{
    QStringList out;
    for (const auto& op : ops)
        if (op.kind == AxCanvasOp::Text)
            out << op.text;
    return out;
}

const AxCanvasOp* AxRecordingCanvas::findText(const QString& text) const
{
    for (const auto& op : ops)
        if (op.kind == AxCanvasOp::Text && op.text == text)
            return &op;
    return nullptr;
}

} // namespace ax
