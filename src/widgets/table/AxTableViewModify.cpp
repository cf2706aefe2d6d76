#include "widgets/table/AxTableViewModify.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/AlertView.h"

namespace ax {

using Sel = AxTableViewOneDelegate::Sel;

AxTableViewModify::AxTableViewModify(const axp::Rect& frame, axp::View* superview)
    : AxPagedTableCore(frame, superview) {}

// The footer of this family sits under the rows from the start (at least a screen down).
void AxTableViewModify::setMultiPages(bool on) {
    turnMultiPages(on, [this] { return new AxTableTopView1(axp::Rect(0, -50, width(), 50)); },
                   [this] {
                       tableDisplayHeight_ = std::max(tableDisplayHeight_, std::int64_t(height()));
                       auto* b = new AxTableBottomView1(axp::Rect(0, double(tableDisplayHeight_), width(), 40));
                       addSubview(b);
                       return b;
                   });
}

// The pictures by name from the bundle.
void AxTableViewModify::setBackgroundImage(const QString& name) {
    showBackgroundImage(name, &axp::Image::named, topView() ? topView()->separator() : nullptr);
}

void AxTableViewModify::changeBottomViewPosition() {
    if (AxPullView* b = bottom())
        b->setFrame(axp::Rect(0, double(tableHeaderHeight_ + tableDisplayHeight_), width(), 40));
}

void AxTableViewModify::changeBottomViewEdge() { setContentInset(axp::EdgeInsets{}); }

void AxTableViewModify::endLoad() {
    gettingData_ = false;
    if (top()) top()->setState(0);
    if (bottom()) bottom()->setState(0);
    setContentInset(axp::EdgeInsets{});
}

void AxTableViewModify::backScrollView() {
    endLoad();
    setContentOffset(axp::Point(0, 0));
    auto* alert = new axp::AlertView(QStringLiteral("提示"), QStringLiteral("网络异常，请稍后重试！"), nullptr,
                                     QStringLiteral("确认"), {});
    alert->show();
}

void AxTableViewModify::backOnlyScrollView() { endLoad(); }

void AxTableViewModify::loadNext(bool scrollToFooterAlways) {
    AxTableViewOneDelegate1* del = axDelegate();
    AxPullView* b = bottom();
    setGettingData(true);
    b->displayNotification(3, -1);
    QPointer<AxTableViewModify> self(this);
    del->scrollToNextPage();
    if (!self) return;
    setContentInset(axp::EdgeInsets{0, 0, 40, 0});
    del = axDelegate(); // the request may have ended the delegate
    const bool more = del && del->respondsTo(Sel::getScrollNextPage);
    if (scrollToFooterAlways || more) scrollRectToVisible(axp::Rect(0, b->frame().y() - 40, 320, 40), false);
    if (more && self && (del = axDelegate())) del->getScrollNextPage();
}

void AxTableViewModify::scrollViewDidScroll(axp::ScrollView*) {
    if (!multiPages_ || gettingData_) return;
    const double y = contentOffset().y();
    if (AxPullView* t = top(); t && y < 0) {
        if (willPre()) {
            t->countForState(y);
            t->displayNotification(t->state(), -1);
        } else {
            t->displayNotification(4, -1);
            t->setState(4);
        }
    }
    AxPullView* b = bottom();
    const double e = y + height();
    if (!b || e < b->frame().y()) return;
    if (!willNext()) {
        b->displayNotification(4, -1);
        b->setState(4);
        return;
    }
    b->countForState(e - b->frame().y());
    b->displayNotification(b->state(), -1);
    AxTableViewOneDelegate1* del = axDelegate();
    // Resting with the end of the rows exactly at the bottom edge.
    if (e == b->frame().y() && del && del->respondsTo(Sel::scrollToNextPage)) loadNext(false);
}

void AxTableViewModify::scrollViewDidEndDraggingWillDecelerate(axp::ScrollView*, bool decelerate) {
    if (!multiPages_ || !decelerate || gettingData_) return;
    scrollDragEnd_ = contentOffset().y();
    const double d = scrollDragEnd_ - scrollDragBegin_;
    AxTableViewOneDelegate1* del = axDelegate();
    if (d > 0) {
        AxPullView* b = bottom();
        if (!b) return;
        if (b->state() == 3 && candragTab_ && del && del->respondsTo(Sel::scrollToNextPage)) loadNext(true);
        else b->setState(1);
    } else {
        AxPullView* t = top();
        if (!t) return;
        if (t->state() == 2 && candragTab_ && del && del->respondsTo(Sel::scrollToPrePage)) {
            setGettingData(true);
            t->displayNotification(3, -1);
            QPointer<AxTableViewModify> self(this);
            del->scrollToPrePage();
            if (!self) return;
            setContentInset(axp::EdgeInsets{-d, 0, 0, 0});
            scrollRectToVisible(axp::Rect(0, 0, 320, 40), false);
            del = axDelegate();
            if (del && del->respondsTo(Sel::getScrollPrePage)) del->getScrollPrePage();
        } else {
            t->setState(0);
        }
    }
}

} // namespace ax
