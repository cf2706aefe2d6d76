#pragma once
// The K-line views: plain views whose drawing pass lays out rectangles and calls the
// store's drawing operations, and whose touches change the store's window and focus.
//   AxKlineHDView         compact chart of the composite head; no touches.
//   AxKlineInfoView       the one-line day strip of the focused or newest bar.
//   AxKlineHorizontalView the landscape chart: long-press focus, pan into history,
//                         two-finger pillar width and pan, double tap, draw-line mode.
// A view shares its store with the host (which replaces it on a new security) and
// reports to a weakly held delegate.
#include "platform/ui/Gesture.h"
#include "platform/ui/View.h"
#include "quote/chart/AxKlineDataPackHD.h"

#include <QVariantMap>
#include <optional>
#include <memory>

namespace ax {

class AxChartCanvas;

// Base of the chart views: renders the drawing pass into the view's pixels.
class AxKlineViewBase : public axp::View {
    Q_OBJECT
public:
    explicit AxKlineViewBase(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    const std::shared_ptr<AxKlineDataPackHD>& klineDataPack() const { return store_; }
    void setKlineDataPack(std::shared_ptr<AxKlineDataPackHD> s)
    {
        store_ = std::move(s);
        setNeedsDisplay();
    }
    void setDelegate(std::weak_ptr<AxKlineDelegate> d) { delegate_ = std::move(d); }
    QColor boundColor() const { return boundColor_; }
    void setBoundColor(const QColor& c) { boundColor_ = c; }
    // The store recomputes its indicators, then the view redraws.
    void refresh();
    // The drawing pass into any canvas (tests record it).
    virtual void drawInto(AxChartCanvas& c, double w, double h) = 0;
    void drawRect(QPainter& p, const axp::Rect& rect) override;

protected:
    std::shared_ptr<AxKlineDelegate> delegate() const { return delegate_.lock(); }
    std::shared_ptr<AxKlineDataPackHD> store_;
    std::weak_ptr<AxKlineDelegate> delegate_;
    QColor boundColor_{Qt::black};
};

class AxKlineHDView final : public AxKlineViewBase {
    Q_OBJECT
public:
    using AxKlineViewBase::AxKlineViewBase;
    void drawInto(AxChartCanvas& c, double w, double h) override;
};

class AxKlineInfoView final : public AxKlineViewBase {
    Q_OBJECT
public:
    using AxKlineViewBase::AxKlineViewBase;
    void drawInto(AxChartCanvas& c, double w, double h) override;
};

class AxKlineHorizontalView final : public AxKlineViewBase, public axp::GestureRecognizerDelegate {
    Q_OBJECT
public:
    static constexpr double kScaleWidth = 40;
    static constexpr std::int64_t kMaxPillarWidth = 26;

    explicit AxKlineHorizontalView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    void drawInto(AxChartCanvas& c, double w, double h) override;

    QColor infoBackColor() const { return infoBackColor_; }
    void setInfoBackColor(const QColor& c) { infoBackColor_ = c; }
    bool drawPress() const { return drawPress_; }
    void setDrawPress(bool on) { drawPress_ = on; }
    QVariantList& arrayPoint() { return arrayPoint_; }
    std::int64_t type() const { return type_; }
    void setType(std::int64_t t) { type_ = t; }

    // Moves the focus and the window by n bars (n < 0 towards older bars).
    void dataShowMove(std::int64_t n);
    void changeTabbar();

    // Gesture handlers (public for the controller and the tests).
    void doubleTapAction(axp::GestureRecognizer* g);
    void panAction(axp::GestureRecognizer* g);
    void longPressAction(axp::GestureRecognizer* g);
    bool gestureRecognizerShouldBegin(axp::GestureRecognizer* g) override;

    void touchesBegan(const axp::TouchSet& touches) override;
    void touchesMoved(const axp::TouchSet& touches) override;
    void touchesEnded(const axp::TouchSet& touches) override;

private:
    bool inDrawArea(const axp::Point& p) const;
    // The line being drawn ends at `p` when it lies in the drawing area: a new line, or the
    // one begun at the same point moved. False outside the area.
    bool endDrawnLineAt(const axp::Point& p);
    // The ex-rights mark under a tap, as the last drawing placed it.
    std::optional<AxKlineDataPackHD::ChuQuanMark> markAt(const axp::Point& p) const;
    QColor infoBackColor_{Qt::transparent};
    bool drawPress_ = false;
    QVariantList arrayPoint_;
    QVariantMap dicPoint_;
    bool drawing_ = false;
    axp::Point beginPoint_;
    std::optional<axp::Point> tapStart_;
    double lastDistance_ = 0;
    std::int64_t type_ = 0;
};

} // namespace ax
