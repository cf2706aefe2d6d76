#pragma once
// A row of page views side by side in a horizontally scrolling strip under a
// title bar (one title per page, a red mark under the selected one); the owner
// hears changePage whenever the current page changes. AxPageContainerTopBar is
// that bar, also used alone as a row of column titles with sort icons.
//
// Ownership: the container owns its bar, strip, pages and titles; the bar its
// items. Delegates are not owned and never called once destroyed.
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "widgets/button/AxCustomButton.h"

#include <cstdint>

namespace ax {

class AxPageContainerTopBar;

class AxPageContainerTopBarDelegate : public virtual axp::Observed {
public:
    enum class Sel { itemAtButtonState };
    virtual bool respondsTo(Sel) const { return false; }
    virtual void itemAtIndexDidSelectInPagesContainerTopBar(std::uint64_t index, AxPageContainerTopBar* bar) {}
    virtual void itemAtIndexState(std::uint64_t index, std::uint64_t state) {}
    virtual void itemAtButtonState(AxCustomButton* button, std::uint64_t state) {}
};

class AxPageContainerTopBar : public axp::View, public AxCustomButtonTouchesDelegate {
    Q_OBJECT
public:
    explicit AxPageContainerTopBar(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    void setItemTitles(const QStringList& titles, std::int64_t selIndex, std::int64_t selState);
    AxCustomButton* addItemView(int index, std::int64_t selState);
    void layoutItemViews();
    void layoutSubviews() override;
    void setItemWidthArray(const QList<double>& widths) { topBarWidthArray_ += widths; }
    void setBackgroundImage(const axp::Image& image);
    void setItemTitleColor(const QColor& c);
    void setFont(const QFont& f);
    void setSelectedIndex(std::uint64_t index, bool animated);
    void setSelectedIndex(std::int64_t index) { selectedIndex_ = index; }
    void buttonTouchedUpInside(qint64 tag) override;
    axp::Point contentOffsetForSelectedItemAtIndex(std::uint64_t index) const;
    axp::Point centerForSelectedItemAtIndex(std::uint64_t index) const;

    const QStringList& itemTitles() const { return itemTitles_; }
    std::int64_t selectedIndex() const { return selectedIndex_; }
    int topBarType() const { return topBarType_; }
    void setTopBarType(int t) { topBarType_ = t; }
    QString itemBgColor() const { return itemBgColor_; }
    void setItemBgColor(const QString& c) { itemBgColor_ = c; }
    bool needSeparatorLine() const { return needSeparatorLine_; }
    void setNeedSeparatorLine(bool on) { needSeparatorLine_ = on; }
    double buttonWidth() const { return buttonWidth_; }
    void setButtonWidth(double w) { buttonWidth_ = w; }
    const QList<AxCustomButton*>& itemViews() const { return itemViews_; }
    axp::ScrollView* scrollView() const { return scrollView_; }
    AxPageContainerTopBarDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxPageContainerTopBarDelegate* d) { delegate_ = d; }
    axp::ImageView* backgroundImageView();

private:
    double itemWidth(int i) const;
    QStringList itemTitles_;
    std::int64_t selectedIndex_ = 0;
    QString itemBgColor_ = QStringLiteral("ffffff");
    bool needSeparatorLine_ = true;
    int topBarType_ = 0;
    QList<double> topBarWidthArray_;
    double buttonWidth_ = 100;
    QColor itemTitleColor_ = Qt::black;
    QFont font_;
    QList<AxCustomButton*> itemViews_;
    QList<axp::View*> separators_;
    axp::ScrollView* scrollView_;
    axp::WeakRef<AxPageContainerTopBarDelegate> delegate_;
    QPointer<axp::ImageView> backgroundImageView_;
};

class AxPageContainerDelegate : public virtual axp::Observed {
public:
    virtual void changePage(std::uint64_t index) {}
};

class AxPageContainer : public axp::View, public axp::ScrollViewDelegate, public AxPageContainerTopBarDelegate {
    Q_OBJECT
public:
    AxPageContainer(const axp::Rect& frame, std::int64_t splitScreenNum, axp::View* superview = nullptr);

    void addTopBarTitleArray(const QStringList& titles) { topBarTitleArry_ = titles; }
    void setTopBarHeight(double height, bool separatorLine, const QString& bgColor, const QString& titleColor);
    void addUIView(axp::View* page);
    void showView();
    axp::View* getPageWithIndex(int index) const;
    void clearViews();
    void saveSubViews() {}
    double topBarHeight() const { return topBarHeight_; }
    void setTopBarHeight(double h) { topBarHeight_ = h; }
    std::int64_t curPageNum() const { return curPageNum_; }
    bool onePage() const { return onePage_; }
    void setOnePage(bool on) { onePage_ = on; }
    AxPageContainerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxPageContainerDelegate* d) { delegate_ = d; }
    AxPageContainerTopBar* topBar() const { return topBar_; }
    axp::ScrollView* contentView() const { return contentView_; }

    void scrollViewDidEndDecelerating(axp::ScrollView* s) override;
    void itemAtIndexDidSelectInPagesContainerTopBar(std::uint64_t index, AxPageContainerTopBar* bar) override;
    bool endOfScroll(axp::ScrollView* s);
    void endAutoAdjust(axp::ScrollView* s);
    void calcCurPage(axp::ScrollView* s);

private:
    double pageWidth() const;
    QStringList topBarTitleArry_;
    axp::ScrollView* contentView_;
    QList<QPointer<axp::View>> viewArray_;
    std::int64_t splitScreenNum_;
    AxPageContainerTopBar* topBar_;
    double topBarHeight_ = 37;
    std::int64_t curPageNum_ = 0;
    bool onePage_ = false;
    axp::WeakRef<AxPageContainerDelegate> delegate_;
};

} // namespace ax
