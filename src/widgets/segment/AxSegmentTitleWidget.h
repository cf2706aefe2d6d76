#pragma once
// Title rows with a coloured mark under the selected title, above paged
// content: AxSegmentTitleWidget scrolls and sizes each title to its text plus a
// spacing; AxSegmentTitleWidgetEx3 shares a fixed width evenly and enlarges and
// colours the selected title. Both report a selection to a weak delegate.
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/ScrollView.h"

#include <cstdint>

namespace ax {

class AxSegmentTitleWidgetDelegate : public virtual axp::Observed {
public:
    virtual void segmentTitleWidgetDidSelectIndex(axp::View* widget, std::int64_t index) {}
};

class AxSegmentTitleWidget : public axp::ScrollView {
    Q_OBJECT
public:
    explicit AxSegmentTitleWidget(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    void loadViewWithTitleArray(const QStringList& titles, std::int64_t selectedIndex);
    void setSelectedIndex(std::int64_t index);
    void resetSelectedIndexWithButton(axp::Button* b);
    void cellBtnPressUp(axp::Button* b);
    std::int64_t selectedIndex() const { return selectedIndex_; }
    double separateSpace() const { return separateSpace_; }
    void setSeparateSpace(double s) { separateSpace_ = s; }
    void setBgColorForMarkView(const QColor& c) { bgColorForMarkView_ = c; }
    axp::View* markView() const { return markView_; }
    AxSegmentTitleWidgetDelegate* widgetDelegate() const { return delegate_.get(); }
    void setWidgetDelegate(AxSegmentTitleWidgetDelegate* d) { delegate_ = d; }
    QList<axp::Button*> buttons() const;

private:
    QStringList dataArray_;
    QPointer<axp::View> markView_;
    std::int64_t selectedIndex_ = 0;
    double separateSpace_ = 40;
    QColor bgColorForMarkView_;
    axp::WeakRef<AxSegmentTitleWidgetDelegate> delegate_;
};

class AxSegmentTitleWidgetEx3 : public axp::View {
    Q_OBJECT
public:
    explicit AxSegmentTitleWidgetEx3(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    void loadViewWithTitleArray(const QStringList& titles, std::int64_t selectedIndex);
    void setSelectedIndex(std::int64_t index);
    std::int64_t selectedIndex() const { return selectedIndex_; }
    void setTitleColor(const QColor& c);
    void setTitleColorForFocus(const QColor& c);
    void setTitleFontSize(double s) { titleFontSize_ = s; }
    void setMarkBottomEdge(double e) { markBottomEdge_ = e; }
    double separateSpace() const { return separateSpace_; }
    void reloadSubview();
    void resetPositionOfMarkView();
    void cellBtnPressUp(axp::Button* b);
    std::int64_t readTitleCount() const { return dataArray_.size(); }
    QString readFocusTitle() const;
    axp::View* markView() const { return markView_; }
    AxSegmentTitleWidgetDelegate* widgetDelegate() const { return delegate_.get(); }
    void setWidgetDelegate(AxSegmentTitleWidgetDelegate* d) { delegate_ = d; }
    QList<axp::Button*> buttons() const;

private:
    QStringList dataArray_;
    std::int64_t selectedIndex_ = -1;
    double separateSpace_ = 0;
    axp::View* markView_;
    double markBottomEdge_ = 0;
    double titleFontSize_ = 14;
    QColor titleColor_ = Qt::black;
    QColor titleColorForFocus_;
    axp::WeakRef<AxSegmentTitleWidgetDelegate> delegate_;
};

} // namespace ax
