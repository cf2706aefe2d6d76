#pragma once
// The trend views as views: each redraws completely from its store (shared with the
// host) with the drawing passes of AxTrendViews.h, shows the store's halo on the newest
// point while it pulses, and turns touches into the store's focus point.
//   AxSimpleTrendView     small chart (type 0, 100, or any other: order pages and the
//                         composite head); a touch end tells the delegate.
//   AxTrendHDView         portrait chart: a tap shows the cross, a drag moves it, a
//                         second quick tap near the same place hides it; quick swipes.
//   AxTrendHorizontalView landscape chart: the cross only while the finger is down.
//   AxTrendStandardView   portrait chart laid out in proportion to its frame: the cross
//                         while the finger is down; quick swipes.
//   AxHistoryTrendView    fixed 220 by 165 history-day chart; no touches.
#include "platform/Clock.h"
#include "platform/ui/View.h"
#include "quote/chart/AxTrendDataPackHD.h"
#include "quote/chart/AxTrendViews.h"

#include <QImage>
#include <memory>

namespace ax {

class AxChartCanvas;

class AxTrendViewBase : public axp::View {
    Q_OBJECT
public:
    explicit AxTrendViewBase(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    const std::shared_ptr<AxTrendDataPackHD>& trendDataPack() const { return store_; }
    void setTrendDataPack(std::shared_ptr<AxTrendDataPackHD> s)
    {
        store_ = std::move(s);
        setNeedsDisplay();
    }
    void setDelegate(std::weak_ptr<AxTrendDelegate> d) { delegate_ = std::move(d); }
    QColor boundColor() const { return boundColor_; }
    void setBoundColor(const QColor& c) { boundColor_ = c; }
    virtual void drawInto(AxChartCanvas& c, double w, double h) = 0;
    void drawRect(QPainter& p, const axp::Rect& rect) override;
    // The screen the fixed layouts follow.
    static AxTrendScreen screen();

protected:
    std::shared_ptr<AxTrendDelegate> delegate() const { return delegate_.lock(); }
    std::shared_ptr<AxTrendDataPackHD> store_;
    std::weak_ptr<AxTrendDelegate> delegate_;
    QColor boundColor_{Qt::black};
    QImage backImage_;
};

class AxSimpleTrendView final : public AxTrendViewBase {
    Q_OBJECT
public:
    explicit AxSimpleTrendView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    int type() const { return type_; }
    void setType(int t) { type_ = t; }
    void drawInto(AxChartCanvas& c, double w, double h) override;
    void touchesEnded(const axp::TouchSet& touches) override;

private:
    int type_ = 0;
};

class AxTrendHDView final : public AxTrendViewBase {
    Q_OBJECT
public:
    using AxTrendViewBase::AxTrendViewBase;
    void drawInto(AxChartCanvas& c, double w, double h) override;
    void touchesBegan(const axp::TouchSet& touches) override;
    void touchesMoved(const axp::TouchSet& touches) override;
    void touchesEnded(const axp::TouchSet& touches) override;
    void touchesCancelled(const axp::TouchSet& touches) override;

private:
    void focusAt(double x);
    void reportSwipe(const axp::Point& end);
    axp::Point beginPoint_, endPoint_;
    axp::Millis timestamp_ = 0;
    bool isSecondClick_ = false;
    bool isHasLine_ = false;
};

class AxTrendHorizontalView final : public AxTrendViewBase {
    Q_OBJECT
public:
    explicit AxTrendHorizontalView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    void refreshDisplay() { setNeedsDisplay(); }
    void drawInto(AxChartCanvas& c, double w, double h) override;
    void touchesBegan(const axp::TouchSet& touches) override;
    void touchesMoved(const axp::TouchSet& touches) override;
    void touchesEnded(const axp::TouchSet& touches) override;
    void touchesCancelled(const axp::TouchSet& touches) override;

private:
    bool focusAt(double x);
};

class AxTrendStandardView final : public AxTrendViewBase {
    Q_OBJECT
public:
    explicit AxTrendStandardView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    const AxTrendStandardLayout& layout() const { return layout_; }
    void setFrame(const axp::Rect& frame) override;
    void drawInto(AxChartCanvas& c, double w, double h) override;
    void touchesBegan(const axp::TouchSet& touches) override;
    void touchesMoved(const axp::TouchSet& touches) override;
    void touchesEnded(const axp::TouchSet& touches) override;
    void touchesCancelled(const axp::TouchSet& touches) override;

private:
    void focusAt(double x);
    void touchEnds(const axp::Touch& t);
    AxTrendStandardLayout layout_;
    axp::Point lastPoint_;
    axp::Millis timestamp_ = 0;
};

class AxHistoryTrendView final : public AxTrendViewBase {
    Q_OBJECT
public:
    explicit AxHistoryTrendView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    void drawInto(AxChartCanvas& c, double w, double h) override;
};

} // namespace ax
