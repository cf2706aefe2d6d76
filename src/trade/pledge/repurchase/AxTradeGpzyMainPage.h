#pragma once
// The stock-pledge repo home ("gpzyhghomepage", trade home item "1-51" and menu 718): five
// segment titles over a paged area that shows one sub-page at a time. Each sub-page is
// made by the component factory on first use and kept (a child of this page) for the
// home's life; only the shown one is in the paged area, and the home passes the display,
// disappear and refresh hooks to it. The home sends nothing of its own.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ScrollView.h"
#include "widgets/segment/AxSegmentTitleWidget.h"

#include <QPointer>
#include <array>

namespace ax {

class AxTradeGpzyMainPage : public AxViewPage, public AxSegmentTitleWidgetDelegate, public axp::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int kSubPageTag = 501;
    static constexpr int kSegments = 5;
    static QObject* createPage(const QVariant& params);
    explicit AxTradeGpzyMainPage(const axp::Rect& frame);

    // Shows the sub-page of `index` (0 to 4); any other index shows none.
    void reloadContentViewWithId(int index);
    AxViewPage* subPage(int index) const;
    AxSegmentTitleWidget* segmentTitleWdgt() const { return segmentTitleWdgt_; }
    axp::ScrollView* contentScrollView() const { return contentScrollView_; }

    void segmentTitleWidgetDidSelectIndex(axp::View* widget, std::int64_t index) override;
    void scrollViewDidEndDecelerating(axp::ScrollView* view) override;
    void sendRequest() override;
    void componentDidDisplay() override;
    void componentWillDisappear() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeGpzyMainPage>(sel) || AxViewPage::respondsTo(sel); }

private:
    // The sub-pages' lists scroll up and down only: a sideways pan on them goes to the
    // paged area.
    class SidewaysPanYield : public axp::GestureRecognizerDelegate {
    public:
        bool gestureRecognizerShouldBegin(axp::GestureRecognizer* r) override;
    };
    AxViewPage* loadSubPage(int index);
    SidewaysPanYield panYield_;
    QPointer<AxSegmentTitleWidget> segmentTitleWdgt_;
    QPointer<axp::ScrollView> contentScrollView_;
    std::array<QPointer<AxViewPage>, kSegments> subPages_;
};

} // namespace ax
