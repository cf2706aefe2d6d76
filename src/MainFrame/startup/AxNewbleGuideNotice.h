#pragma once
// The first-use guide: three full-screen pictures over the root controller's view,
// shown once per installed version before the splash page (the root controller
// decides when). Leaving the last picture hands over to the splash.
//
// At most one guide exists at a time; the root controller's view and its splash
// are reached through the host functions (set by registerWithShell at start).
#include "MainFrame/startup/AxGuidePageControl.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <QPointer>
#include <functional>

namespace ax {

class AxNewbleGuideNotice : public axp::View, public axp::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int kPictures = 3;

    // The guide on screen, or a new one added on top of the host view.
    static AxNewbleGuideNotice* showNotice();
    // The guide on screen, or null.
    static AxNewbleGuideNotice* current();

    // Where the guide goes and what follows it. The defaults: no view (the guide
    // is made without a parent) and nothing.
    static void setHost(std::function<axp::View*()> rootView, std::function<void()> showSplash);
    // The root controller as host, and the shell's first-use guide service.
    static void registerWithShell();

    explicit AxNewbleGuideNotice(const axp::Rect& frame);
    ~AxNewbleGuideNotice() override;

    // Removes the guide and forgets it; the splash is not started by this alone.
    void onCloseWidget();

    void setNoticeText(const QString& text);
    QString noticeText() const;

    axp::ScrollView* pageContentView() const { return pageContentView_; }
    AxGuidePageControl* pageControl() const { return pageControl_; }

    // axp::ScrollViewDelegate
    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* sv, bool decelerate) override;
    void scrollViewWillBeginDecelerating(axp::ScrollView* sv) override;
    void scrollViewDidEndDecelerating(axp::ScrollView* sv) override;
    void scrollViewDidEndScrollingAnimation(axp::ScrollView* sv) override;

private:
    void onTap();
    void updateDot();
    void finish(); // close and hand over to the splash

    QPointer<axp::ScrollView> pageContentView_;
    QPointer<AxGuidePageControl> pageControl_;
    QPointer<axp::Label> label_;
    bool finished_ = false;
};

} // namespace ax
