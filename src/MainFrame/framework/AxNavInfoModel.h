#pragma once
// A snapshot of a page's navigation bar for the swipe-back animation: the views
// the root placed left and right for the page, and its title view. Not owned.
#include "platform/ui/View.h"
#include <QPointer>

namespace ax {

class AxPage;

class AxNavInfoModel {
public:
    AxNavInfoModel() = default;
    // Filled from the page's repraceLeftView, title view and repraceRightView.
    static AxNavInfoModel fromPage(AxPage* page);

    axp::View* leftView() const { return leftView_; }
    void setLeftView(axp::View* v) { leftView_ = v; }
    axp::View* titleView() const { return titleView_; }
    void setTitleView(axp::View* v) { titleView_ = v; }
    axp::View* rightView() const { return rightView_; }
    void setRightView(axp::View* v) { rightView_ = v; }

private:
    QPointer<axp::View> leftView_;
    QPointer<axp::View> titleView_;
    QPointer<axp::View> rightView_;
};

} // namespace ax
