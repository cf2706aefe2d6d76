#pragma once
// Rows of equal-width segments that switch between sibling lists or modes.
//  - AxSimpleSegmentView: image-backed segment buttons with a selected look,
//    separators, badges, a background picture and a sliding mark; reports
//    through AxSimpleSegmentDelegate (changed-from-to before click). Segments
//    react when the finger lands.
//  - AxSegmentViewForZORT: the same idea with fixed-size buttons centred in
//    their slots, no mark.
//  - AxCustomSegmentControl: a control with colour-filled segments and
//    separator lines that sends its value-changed actions.
// Delegates are not owned and never called once destroyed.
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/ImageView.h"

#include <cstdint>
#include <optional>

namespace ax {

class AxSimpleSegmentView;

class AxSimpleSegmentDelegate : public virtual axp::Observed {
public:
    virtual void segmentChangedFromTo(axp::View* segment, std::int64_t from, std::int64_t to) = 0;
    virtual void segmentClickSegmentIndex(axp::View* segment, std::int64_t index) {}
    // YES when the press opens another page, so the mark stays; nullopt: not answered.
    virtual std::optional<bool> judgeSegmentChangetoOtherPage(std::int64_t index) { return std::nullopt; }
    virtual void segmentPositionInit() {}
};

class AxSimpleSegmentView : public axp::View {
    Q_OBJECT
public:
    explicit AxSimpleSegmentView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    void setTitles(const QStringList& titles);
    void setSegmentNumber(std::int64_t n);
    void setFocusIndex(std::int64_t index);
    void setFocusIndexWithoutAction(std::int64_t index);
    void changeTheScrollPosition(int index);
    void setBottomViewFlag(bool on);
    bool bottomViewFlag() const { return bottomViewFlag_; }
    void addBadgeImage(const QString& name, std::int64_t index);
    // Made on first use, behind everything.
    axp::ImageView* backImageView();
    void buttonPressed(axp::Button* button);
    void _setSegment(axp::Button* button, const axp::Image& highImage);
    void layoutSubviews() override;

    void setHighImage(const axp::Image& i) { highImage_ = i; }
    void setLeftHighImage(const axp::Image& i) { leftHighImage_ = i; }
    void setRightHighImage(const axp::Image& i) { rightHighImage_ = i; }
    void setSeparatorImage(const axp::Image& i) { separatorImage_ = i; }
    void setNormalColor(const QColor& c) { normalColor_ = c; }
    void setHighColor(const QColor& c) { highColor_ = c; }
    const QList<axp::Button*>& segments() const { return segments_; }
    const QList<axp::ImageView*>& separators() const { return separators_; }
    std::int64_t focusIndex() const { return focusIndex_; }
    AxSimpleSegmentDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxSimpleSegmentDelegate* d) { delegate_ = d; }
    axp::ImageView* bottomView() const { return bottomView_; }

private:
    void slideMark(double x);
    QPointer<axp::ImageView> backImageView_;
    axp::Image separatorImage_, highImage_, leftHighImage_, rightHighImage_;
    QColor normalColor_, highColor_;
    QList<axp::Button*> segments_;
    QList<axp::ImageView*> separators_;
    std::int64_t focusIndex_ = 0;
    axp::WeakRef<AxSimpleSegmentDelegate> delegate_;
    axp::ImageView* bottomView_;
    bool bottomViewFlag_ = false;
    double titleWidth_ = 0, beginWidth_ = 0;
};

class AxSegmentViewForZORT : public axp::View {
    Q_OBJECT
public:
    explicit AxSegmentViewForZORT(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    void setTitles(const QStringList& titles);
    void setSegmentNumber(std::int64_t n);
    void _setSegment(axp::Button* button, const axp::Image& highImage);
    void buttonPressed(axp::Button* button);
    void layoutSubviews() override;
    void setFocusIndex(std::int64_t i) { focusIndex_ = i; }
    std::int64_t focusIndex() const { return focusIndex_; }
    void setSegmentBtnWidth(double w) { segmentBtnWidth_ = w; }
    void setSegmentBtnHeight(double h) { segmentBtnHeight_ = h; }
    void setSeparatorImage(const axp::Image& i) { separatorImage_ = i; }
    const QList<axp::Button*>& segments() const { return segments_; }
    AxSimpleSegmentDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxSimpleSegmentDelegate* d) { delegate_ = d; }

private:
    axp::Image highImage_, separatorImage_;
    QColor normalColor_, highColor_;
    QList<axp::Button*> segments_;
    QList<axp::ImageView*> separators_;
    std::int64_t focusIndex_ = 0;
    axp::WeakRef<AxSimpleSegmentDelegate> delegate_;
    double segmentBtnHeight_ = 0, segmentBtnWidth_ = 0;
};

class AxCustomSegmentControl : public axp::Control {
    Q_OBJECT
public:
    explicit AxCustomSegmentControl(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    AxCustomSegmentControl(const axp::Rect& frame, const QStringList& titles, std::int64_t styleType,
                           axp::View* superview = nullptr);

    void setTitleArray(const QStringList& titles);
    const QStringList& titleArray() const { return titleArray_; }
    void setStyleType(std::int64_t t);
    std::int64_t styleType() const { return styleType_; }
    void setupFont(const QFont& f);
    void setupSeperatorLineWithColor(const QColor& c);
    void configureColorWithSelectedColor(const QColor& selected, const QColor& unselected);
    void configureTextColorWithSelectedColor(const QColor& selected, const QColor& unselected);
    void setBorderColor(const QColor& c);
    void setScrollerColor(const QColor& c);
    void setSelectedSegmentIndex(std::int64_t k);
    std::int64_t selectedSegmentIndex() const { return selectedSegmentIndex_; }
    void scrollTitleFlag(std::int64_t k);
    void adpatScrollerWithText(const QString& text, const QFont& font, double centerX);
    void buttonClick(axp::Button* b);
    const QList<axp::Button*>& btnArr() const { return btnArr_; }

private:
    void recolour();
    void fitScroller(int k);
    QColor selectedColor_, unSelectedColor_, selectedTextColor_, unSelectedTextColor_;
    QPointer<axp::View> scroller_;
    std::int64_t selectedSegmentIndex_ = 0;
    QStringList titleArray_;
    std::int64_t styleType_ = 0;
    QColor scrollerColor_;
    QList<axp::Button*> btnArr_;
};

} // namespace ax
