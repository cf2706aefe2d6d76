#pragma once
// One small drawing interface for every chart: stroke and fill colours, line width,
// dash and a clear blend mode with a save/restore stack; paths of lines, rectangles
// and ellipses; one-line texts in the fill colour, measured with Qt's font metrics
// (cached) and shrunk to fit a width. Two back-ends: an image at a pixel scale, and a
// recording that keeps every operation with its coordinates, colours and texts.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <vector>

namespace ax {

enum class AxTextBreak { Clip = 2, TruncateHead = 3 };
enum class AxTextAlign { Left = 0, Center = 1, Right = 2 };

class AxChartCanvas {
public:
    struct State {
        QColor stroke{Qt::black};
        QColor fill{Qt::black};
        double lineWidth = 1.0;
        std::vector<double> dash; // on, off, ... in points; empty = solid
        bool clearBlend = false;
    };
    struct Path {
        std::vector<std::vector<QPointF>> lines; // polylines, each from a move
        std::vector<bool> closed;
        std::vector<QRectF> rects;
        std::vector<QRectF> ellipses;
        bool empty() const { return lines.empty() && rects.empty() && ellipses.empty(); }
    };
    enum class Paint { Stroke, Fill, FillStroke, Clear };

    virtual ~AxChartCanvas() = default;

    // --- state --------------------------------------------------------------------
    void save() { stack_.push_back(state_); }
    void restore();
    const State& state() const { return state_; }
    void setStrokeColor(const QColor& c) { state_.stroke = c; }
    void setFillColor(const QColor& c) { state_.fill = c; }
    void setLineWidth(double w) { state_.lineWidth = w; }
    void setLineDash(std::vector<double> d) { state_.dash = std::move(d); }
    void clearLineDash() { state_.dash.clear(); }
    void setClearBlend(bool on) { state_.clearBlend = on; }

    // --- paths (consumed by the paint operations) -----------------------------------
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void closePath();
    void addRect(double x, double y, double w, double h);
    void addEllipse(double x, double y, double w, double h);
    void strokePath() { paint(Paint::Stroke); }
    void fillPath() { paint(state_.clearBlend ? Paint::Clear : Paint::Fill); }
    // Fills in the fill colour (skipped when it is clear), then strokes.
    void fillStrokePath() { paint(Paint::FillStroke); }
    void strokeLine(double x1, double y1, double x2, double y2);
    void fillRect(double x, double y, double w, double h);
    void clearRect(double x, double y, double w, double h);
    void fillEllipse(double x, double y, double w, double h);
    void drawImage(const QImage& image, const QRectF& rect) { paintImage(image, rect); }

    // --- text (in the fill colour) ----------------------------------------------------
    // Width and line height of one line at a font size; cached.
    static QSizeF textSize(const QString& text, double fontSize);
    // From `fontSize` down to `minSize` in steps of 1 until the text fits `width`.
    static double fittingFontSize(const QString& text, double fontSize, double minSize, double width);
    // One line with its top left at (x, y); the size drawn.
    QSizeF drawText(const QString& text, double x, double y, double fontSize);
    // Shrunk to fit `width`, then clipped or truncated at the head; with `centreBaseline`
    // a shrunk text keeps the centre of the line of the original size. The actual size.
    double drawText(const QString& text, double x, double y, double width, double fontSize, double minSize,
                    AxTextBreak mode, bool centreBaseline = false);
    // Inside a rectangle, one line, aligned horizontally, at the top.
    QSizeF drawText(const QString& text, const QRectF& rect, double fontSize, AxTextAlign align);

protected:
    virtual void paintPath(const Path& path, Paint kind, const State& st) = 0;
    // `box`: top left and the measured size; `clipWidth` > 0 clips the text to it.
    virtual void paintText(const QString& text, const QRectF& box, double fontSize, const QColor& color,
                           double clipWidth) = 0;
    virtual void paintImage(const QImage&, const QRectF&) {}

private:
    void paint(Paint kind);
    State state_;
    std::vector<State> stack_;
    Path path_;
};

// Renders into an image of size × scale pixels (device pixel ratio = scale). The
// drawing goes into a layer of its own, laid over the background at the end, so that
// the clearing passes never punch through what lies beneath the chart.
class AxImageCanvas : public AxChartCanvas {
public:
    AxImageCanvas(int width, int height, double scale, const QColor& background = Qt::transparent);
    ~AxImageCanvas() override;
    // Ends painting; the image.
    const QImage& image();

protected:
    void paintPath(const Path& path, Paint kind, const State& st) override;
    void paintText(const QString& text, const QRectF& box, double fontSize, const QColor& color,
                   double clipWidth) override;
    void paintImage(const QImage& image, const QRectF& rect) override;

private:
    QImage layer_;
    QImage image_;
    QColor background_;
    bool direct_ = false; // opaque ground: painted onto `layer_` itself
    std::unique_ptr<QPainter> painter_;
};

// A view's frame of w x h points drawn by `draw` into an image canvas at the painter's
// device scale (at least 1), then painted; nothing for a size below a point.
template <class Draw>
void axPaintThroughImage(QPainter& p, double w, double h, Draw draw)
{
    if (w < 1 || h < 1)
        return;
    const double scale = std::max(1.0, p.device() ? p.device()->devicePixelRatioF() : 1.0);
    AxImageCanvas canvas(int(w), int(h), scale);
    draw(canvas);
    p.drawImage(QRectF(0, 0, int(w), int(h)), canvas.image());
}

// One recorded operation.
struct AxCanvasOp {
    enum Kind { Stroke, Fill, FillStroke, Clear, Text, Image } kind = Stroke;
    QColor stroke, fill;
    double lineWidth = 1;
    std::vector<double> dash;
    std::vector<std::vector<QPointF>> lines;
    std::vector<QRectF> rects;
    std::vector<QRectF> ellipses;
    QString text;
    QRectF box; // text: top left and measured size; image: its rectangle
    double fontSize = 0;
};

class AxRecordingCanvas : public AxChartCanvas {
public:
    std::vector<AxCanvasOp> ops;
    QStringList texts() const;
    const AxCanvasOp* findText(const QString& text) const;
    void clearOps() { ops.clear(); }

protected:
    void paintPath(const Path& path, Paint kind, const State& st) override;
    void paintText(const QString& text, const QRectF& box, double fontSize, const QColor& color,
                   double clipWidth) override;
    void paintImage(const QImage& image, const QRectF& rect) override;
};

// Truncates a coordinate toward zero; NaN and infinities become 0 so that nothing
// undefined reaches a path.
inline double trunc(double v)
{
    if (!(v > -1e15 && v < 1e15))
        return 0;
    return double(static_cast<long long>(v));
}

} // namespace ax
