#pragma once
// The tabbed page host: a strip of tab titles (each as wide as its text, a red
// mark under the selected one) over a horizontally paged strip of screen-wide
// pages. Pages are made lazily, one per tab, by the owner through
// scrollInfoViewDelegate; every page hears display and disappear events as the
// tabs change. AxscrollSegmentView is the title row, AxTitleInfo one title's
// geometry.
//
// Ownership: the view owns its strips, row, mark and line. A page object (a
// view or a controller page) is the owner's; the view keeps a weak reference
// per tab and places the page's view (AxViewOfComponent) in the page strip.
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

#include <QPointer>
#include <cstdint>
#include <memory>
#include <optional>
#include <functional>

namespace ax {

struct AxTitleInfo {
    double origin = 0;
    double width = 0;
    std::int64_t tag = 0;
};

class AxSegmentDelegate : public virtual axp::Observed {
public:
    virtual void changeSegmentTitleInfo(int index, const AxTitleInfo& info) = 0;
};

class AxscrollSegmentView : public axp::View {
    Q_OBJECT
public:
    explicit AxscrollSegmentView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    // Builds one button per title; returns the row's width (0 without titles).
    int setTitles(const QStringList& titles);
    // A tap on that title when it names one.
    void setFocusIndex(std::int64_t index);
    void buttonPressed(axp::Button* button);
    void layoutSubviews() override;

    const QList<AxTitleInfo>& titlesInfo() const { return titlesInfo_; }
    const QList<axp::Button*>& segments() const { return segments_; }
    double titleLine() const { return titleLine_; }
    void setTitleLine(double gap) { titleLine_ = gap; }
    std::int64_t focusIndex() const { return focusIndex_; }
    AxSegmentDelegate* segdelegate() const { return segdelegate_.get(); }
    void setSegdelegate(AxSegmentDelegate* d) { segdelegate_ = d; }

private:
    QList<axp::Button*> segments_;
    QStringList titlesName_;
    QList<AxTitleInfo> titlesInfo_;
    std::int64_t focusIndex_ = -1;
    axp::WeakRef<AxSegmentDelegate> segdelegate_;
    double titleLine_ = 0;
};

// Events of a page that is not a component of the page tree.
class AxScrollInfoPage {
public:
    virtual ~AxScrollInfoPage() = default;
    virtual void pageWillShow() {}
    virtual void pageWillDisappear() {}
};

// Every operation optional (nullopt / empty default: not answered).
class scrollInfoViewDelegate : public virtual axp::Observed {
public:
    virtual std::optional<QStringList> getScrollTitleArrays() { return std::nullopt; }
    // A page for the tab (the owner frames it); null when not answered.
    virtual QObject* getScrollContentViewIndex(int index) { return nullptr; }
    virtual std::optional<int> getCurrentPageIndexNo() { return std::nullopt; }
    virtual void sendInfoPageRequest(int index) {}
    virtual void getCurrentPage(int index) {}
    virtual std::optional<bool> isPageCache(int index) { return std::nullopt; }
    // Touches landing on a view of this kind do not swipe pages.
    virtual std::optional<std::function<bool(const axp::View*)>> touchViewCancelScroll() { return std::nullopt; }
};

class AxScrollInfoView : public axp::View, public axp::ScrollViewDelegate, public AxSegmentDelegate {
    Q_OBJECT
public:
    explicit AxScrollInfoView(const axp::Rect& frame, axp::View* superview = nullptr);

    bool loadTitle();
    void resetTitles(const QStringList& titles);
    void _setFocusIndex(std::int64_t index);
    void changeSegmentTitleInfo(int index, const AxTitleInfo& info) override;
    bool loadPage(int index);
    void updateScrollPage(int index, QObject* page);
    void deleteScrollPage(int index);
    void setPageScroll(int index);
    void switchedToPage(int index);
    static void displayEventOfPage(QObject* page);
    static void disappearEventOfPage(QObject* page);
    QObject* currentPage() const;
    void stopActivity();
    void currentContentDidDisappear() { stopActivity(); }
    void hideSegmentTitle();
    void _setSegmentTitleLine(int gap);
    void _setScrollLine(const QColor& c);
    void _setPageCache(bool on) { pageCache_ = on; }
    axp::View* hitTest(const axp::Point& point) override;

    void scrollViewDidEndDecelerating(axp::ScrollView*) override;
    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView*, bool decelerate) override;

    // One slot per tab: the page, or null while it is not made.
    QList<QObject*> contentView() const;
    scrollInfoViewDelegate* infoScrolldelegate() const { return delegate_.get(); }
    void setInfoScrolldelegate(scrollInfoViewDelegate* d) { delegate_ = d; }
    std::int64_t currentPageNum() const { return currentPageNum_; }
    axp::ScrollView* titleScrollView() const { return titleScrollView_; }
    axp::ScrollView* contentScrollView() const { return contentScrollView_; }
    AxscrollSegmentView* segmentView() const { return segmentView_; }
    axp::ImageView* bottomView() const { return bottomView_; }

private:
    void placePage(QObject* page);
    void removePage(QObject* page);
    QObject* slot(std::int64_t i) const;
    QList<QPointer<QObject>> content_;
    axp::ImageView* bottomView_;
    axp::ScrollView* titleScrollView_;
    axp::ScrollView* contentScrollView_;
    AxscrollSegmentView* segmentView_;
    axp::View* separateLineView_;
    axp::WeakRef<scrollInfoViewDelegate> delegate_;
    bool pageCache_ = false;
    std::int64_t currentPageNum_ = -1;
};

} // namespace ax
