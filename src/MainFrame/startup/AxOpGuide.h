#pragma once
// The operation guide: the numbered help pictures of the application package
// ("1.png", "2.png", ... up to the first missing number) one per screen with a
// page control. AxOpGuidePage is the content view, AxOpGuide the page the
// component factory makes ("AxOpGuide", selector "createGuidePage:").
#include "MainFrame/framework/AxViewControllerPage.h"
#include "MainFrame/startup/AxGuidePageControl.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

#include <QList>
#include <QPointer>

namespace ax {

class AxOpGuidePage : public axp::View, public axp::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int kMaxPictures = 99;

    // initWithFrame: finds the pictures and places the first two.
    explicit AxOpGuidePage(const axp::Rect& frame, axp::View* superview = nullptr);
    ~AxOpGuidePage() override;

    // Places picture `page` in the scroll view (numbered in its corner); nothing
    // outside 0 ..< number of pictures.
    void loadScrollViewWithPage(int page);
    // The page control's target: shows the page it points at.
    void pageTurn();

    axp::ScrollView* scrollView() const { return scrollView_; }
    AxGuidePageControl* pageControl() const { return pageControl_; }
    const QList<QPointer<axp::ImageView>>& tipViews() const { return tipViews_; }
    bool pageControlUsed() const { return pageControlUsed_; }

    // axp::ScrollViewDelegate
    void scrollViewDidScroll(axp::ScrollView* sv) override;
    void scrollViewDidEndDecelerating(axp::ScrollView* sv) override;

private:
    QPointer<axp::ScrollView> scrollView_;
    QPointer<AxGuidePageControl> pageControl_;
    QList<QPointer<axp::ImageView>> tipViews_;
    bool pageControlUsed_ = false;
};

class AxOpGuide : public AxViewControllerPage {
    Q_OBJECT
public:
    AxOpGuide();
    // A new page with target name "opGuide" and title "操作指南"; the parameter is ignored.
    static QObject* createGuidePage(const QVariant& param);

    QString targetName() const { return targetName_; }
    void setTargetName(const QString& name) { targetName_ = name; }
    AxOpGuidePage* guidePage() const { return guidePage_; }

    void loadView() override;

private:
    QString targetName_;
    QPointer<AxOpGuidePage> guidePage_;
};

} // namespace ax
