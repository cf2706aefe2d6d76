#pragma once
// The small trend chart of the composite head as its view draws it: the pixels the view
// paints (rendered as on screen, at a pixel scale) and the price scale its labels give
// (the texts and places the same drawing writes, taken from a recording of it). A
// point of the price curve lies where its price label's scale puts that price.
#include "platform/ui/Render.h"
#include "quote/chart/AxChartCanvas.h"
#include "quote/chart/AxTrendTouchViews.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace axtest {

class DrawnTrend {
public:
    // The chart column's left edge in the view: the labels lie left of it.
    static constexpr double kChartLeft = 34;

    DrawnTrend(ax::AxSimpleTrendView* view, double scale) : scale_(scale)
    {
        image_ = axp::renderToImage(view, scale).convertToFormat(QImage::Format_ARGB32);
        curve_ = view->trendDataPack()->colors().line[0];
        ax::AxRecordingCanvas rec;
        view->drawInto(rec, view->width(), view->height());
        for (const ax::AxCanvasOp& op : rec.ops) {
            bool ok = false;
            const double price = op.text.toDouble(&ok);
            if (op.kind == ax::AxCanvasOp::Text && ok && op.box.right() <= kChartLeft + 1)
                labels_.emplace_back(op.box.center().y(), price);
        }
        std::sort(labels_.begin(), labels_.end());
    }

    // The price labels as (row of their centre in points, price as written), top first.
    const std::vector<std::pair<double, double>>& labels() const { return labels_; }
    // The scale of the inner labels (the outer two are moved inside the chart and
    // stand off their lines): the price at a row and the row of a price, in points.
    bool hasScale() const { return labels_.size() >= 4; }
    double priceAt(double row) const
    {
        const auto [r1, p1] = labels_[1];
        const auto [r2, p2] = labels_[labels_.size() - 2];
        return p1 + (row - r1) * (p2 - p1) / (r2 - r1);
    }
    double rowOf(double price) const
    {
        const auto [r1, p1] = labels_[1];
        const auto [r2, p2] = labels_[labels_.size() - 2];
        return r1 + (price - p1) * (r2 - r1) / (p2 - p1);
    }
    // The price a point of height stands for.
    double pricePerPoint() const { return std::abs(priceAt(0) - priceAt(1)); }

    // The top and bottom rows (points) of the price curve's pixels in the pixel column
    // under x (points); nothing where the curve draws none there.
    std::optional<std::pair<double, double>> curveAt(double x) const
    {
        const int px = int(x * scale_);
        if (px < 0 || px >= image_.width())
            return std::nullopt;
        int top = -1, bottom = -1;
        for (int py = 0; py < image_.height(); ++py)
            if (isCurve(image_.pixel(px, py))) {
                if (top < 0)
                    top = py;
                bottom = py;
            }
        if (top < 0)
            return std::nullopt;
        return std::make_pair(top / scale_, (bottom + 1) / scale_);
    }
    // Every column of the chart with curve pixels: (x in points, top row, bottom row).
    std::vector<std::tuple<double, double, double>> curveColumns() const
    {
        std::vector<std::tuple<double, double, double>> out;
        for (int px = int(kChartLeft * scale_); px < image_.width(); ++px)
            if (const auto c = curveAt((px + 0.5) / scale_))
                out.emplace_back((px + 0.5) / scale_, c->first, c->second);
        return out;
    }
    const QImage& image() const { return image_; }

private:
    // A pixel of the curve, whole or in part: the white ground blended towards the
    // curve's colour by at least a quarter (the grey and dark lines of the grid are
    // no such blend).
    bool isCurve(QRgb p) const
    {
        if (qAlpha(p) < 128)
            return false;
        const double pd[] = {255.0 - qRed(p), 255.0 - qGreen(p), 255.0 - qBlue(p)};
        const double cd[] = {255.0 - curve_.red(), 255.0 - curve_.green(), 255.0 - curve_.blue()};
        double dot = 0, norm = 0;
        for (int i = 0; i < 3; ++i) {
            dot += pd[i] * cd[i];
            norm += cd[i] * cd[i];
        }
        const double alpha = norm > 0 ? dot / norm : 0;
        double residual = 0;
        for (int i = 0; i < 3; ++i)
            residual += (pd[i] - alpha * cd[i]) * (pd[i] - alpha * cd[i]);
        return alpha > 0.25 && residual < 3 * 30 * 30;
    }

    double scale_;
    QImage image_;
    QColor curve_;
    std::vector<std::pair<double, double>> labels_;
};

} // namespace axtest
