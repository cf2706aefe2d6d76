#pragma once
// A paged table for lists that grow as the user reaches their end: pulling past
// the top refreshes (the previous page); the next page loads as soon as the list
// rests with the end of its rows exactly at the bottom edge, or at a release
// after an upward drag while the footer shows "loading". `candragTab` off turns
// the release loads off (the load at rest stays). The owner ends a load with
// setGettingData(false), backOnlyScrollView() or, after a failure,
// backScrollView() (which also shows the network-error alert).
#include "widgets/table/AxTableViewOne.h"

namespace ax {

// The delegate of the modify table: the paged table's operations, and
// getScrollNextPage / getScrollPrePage (listed by respondsTo) after a request.
class AxTableViewOneDelegate1 : public AxTableViewOneDelegate {
public:
    virtual void insertData() {}
    virtual void getScrollNextPage() {}
    virtual void getScrollPrePage() {}
};

class AxTableViewModify : public AxPagedTableCore {
    Q_OBJECT
public:
    explicit AxTableViewModify(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    AxTableViewOneDelegate1* axDelegate() const { return axDelegate_.get(); }
    void setAxDelegate(AxTableViewOneDelegate1* d) { axDelegate_ = d; }
    void setMultiPages(bool on);
    void setBackgroundImage(const QString& name);
    void changeBottomViewPosition() override;
    void changeBottomViewEdge();
    void backScrollView();
    void backOnlyScrollView();
    std::int64_t tableDisplayHeight() const { return tableDisplayHeight_; }
    void setTableDisplayHeight(std::int64_t h) { tableDisplayHeight_ = h; }
    bool candragTab() const { return candragTab_; }
    void setCandragTab(bool on) { candragTab_ = on; }
    AxTableTopView1* topView() const { return static_cast<AxTableTopView1*>(top()); }
    AxTableBottomView1* bottomView() const { return static_cast<AxTableBottomView1*>(bottom()); }

    void scrollViewDidScroll(axp::ScrollView*) override;
    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView*, bool decelerate) override;

protected:
    AxTableViewOneDelegate* pageDelegate() const override { return axDelegate_.get(); }

private:
    void endLoad();
    // A next-page load: loading, footer in state 3, the request, the bottom inset.
    void loadNext(bool scrollToFooterAlways);
    axp::WeakRef<AxTableViewOneDelegate1> axDelegate_;
    bool candragTab_ = true;
};

} // namespace ax
