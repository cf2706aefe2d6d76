#pragma once
// The price chart of a dynamic auction: the ticks' prices from left to right in a framed
// chart area (40, 34, W − 50, H − 34), nine price labels on the left from the lowest
// price − 200 to the highest + 200 (price units), and an info bar above with the time and
// price of the last tick, or of the tick under the finger while it moves; a focus line
// follows the finger. Drawn on the chart canvas (quote/chart/AxChartCanvas.h).
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

namespace ax {

class AxChartCanvas;

// One tick of the series.
struct AxBiddingTrendModel {
    int index = 0;
    double value = 0;
    QString time; // "HHmmss"
    QString date; // "yyyyMMdd"
};

class AxBiddingTrendWidget : public axp::View {
    Q_OBJECT
public:
    explicit AxBiddingTrendWidget(const axp::Rect& frame, axp::View* superview = nullptr);

    // Replaces the series (each point takes its index); the selection goes to the last point.
    void setData(const QList<AxBiddingTrendModel>& points);
    const QList<AxBiddingTrendModel>& points() const { return points_; }
    QColor boundColor() const { return boundColor_; }
    void setBoundColor(const QColor& c) { boundColor_ = c; setNeedsDisplay(); }
    QColor trendLineColor() const { return trendLineColor_; }
    void setTrendLineColor(const QColor& c) { trendLineColor_ = c; setNeedsDisplay(); }
    void setFatherScrollView(axp::ScrollView* v) { fatherScrollView_ = v; }
    int selectedIndex() const { return selected_; }
    axp::View* focusLine() const { return focusLine_; }
    axp::Label* timeLabel() const { return timeLabel_; }
    axp::Label* priceLabel() const { return priceLabel_; }
    // The price labels, lowest first.
    QList<axp::Label*> valueLabels() const;

    int getFocusIndexFromCoordinate(const axp::Point& p) const;
    double getCoordinateXFromFocusIndex(int index) const;
    // "yyyyMMddHHmmss" → "yyyyMMdd/HH:mm:ss" (local time); the text itself when it is no such moment.
    static QString formateDateTime(const QString& text);

    // The whole drawing of the chart (frame and line) into `canvas`; the labels are views.
    void drawInto(AxChartCanvas& canvas) const;
    void drawRect(QPainter& p, const axp::Rect& rect) override;
    // The strip, the info bar and the price labels follow the widget's size.
    void layoutSubviews() override;
    void touchesBegan(const axp::TouchSet& touches) override;
    void touchesMoved(const axp::TouchSet& touches) override;
    void touchesEnded(const axp::TouchSet& touches) override;
    void touchesCancelled(const axp::TouchSet& touches) override;

private:
    void drawCoordinate();
    void drawSelectInfo();
    void focusAt(const axp::Point& p);
    void touchEnd();
    double lo() const { return min_ - 200; }
    double hi() const { return max_ + 200; }

    QList<AxBiddingTrendModel> points_;
    double max_ = 0, min_ = 0;
    int selected_ = -1;
    QColor boundColor_{QStringLiteral("#ededed")};
    QColor trendLineColor_{QStringLiteral("#FF0000")};
    QPointer<axp::ScrollView> fatherScrollView_;
    axp::View* focusLine_ = nullptr;
    axp::View* valueStrip_ = nullptr;
    axp::Label* timeLabel_ = nullptr;
    axp::Label* priceLabel_ = nullptr;
};

} // namespace ax
