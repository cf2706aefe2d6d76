#include "widgets/table/AxBasicTableView.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Animation.h"

#include <algorithm>

namespace ax {

AxBasicTableView::AxBasicTableView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview) {
    dataArray_.reserve(10);
    tableView_ = new axp::TableView(axp::Rect(axp::Point(0, 0), frame.size()), axp::TableViewStyle::Plain, this);
    tableView_->setBackgroundColor(Qt::transparent);
    tableView_->setSeparatorColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("separateline"), QStringLiteral("bg")));
    tableView_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
}

AxBasicTableView::~AxBasicTableView() {
    if (bottomView_ && !bottomView_->superview()) delete bottomView_.data();
}

void AxBasicTableView::setFrame(const axp::Rect& f) {
    axp::View::setFrame(f);
    const axp::Rect inner(axp::Point(0, 0), f.size());
    if (backView_) backView_->setFrame(inner);
    tableView_->setFrame(inner);
}

void AxBasicTableView::setMultiPages(bool on) {
    multiPages_ = on;
    if (!on) {
        for (AxPullView* v : {static_cast<AxPullView*>(topView_.data()), static_cast<AxPullView*>(bottomView_.data())})
            if (v) {
                v->removeFromSuperview();
                delete v;
            }
        return;
    }
    if (!topView_) {
        topView_ = new AxTableTopView(axp::Rect(0, -60, width(), 60));
        tableView_->addSubview(topView_);
    }
    if (!bottomView_) bottomView_ = new AxTableBottomView(axp::Rect(0, 0, width(), 60));
}

void AxBasicTableView::setBackgroundImage(const QString& name) {
    if (!name.isEmpty()) {
        if (backView_) {
            backView_->removeFromSuperview();
            delete backView_.data();
        }
        backView_ = new axp::ImageView(axp::Rect(axp::Point(0, 0), frame().size()));
        backView_->setImage(AxConfigrationHelpers::getImgFile(name));
        addSubview(backView_);
        sendSubviewToBack(backView_);
        if (multiPages_ && topView_)
            topView_->separator()->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("table_cell_blue_separator")));
        setBackgroundColor(Qt::transparent);
    } else if (multiPages_ && topView_) {
        topView_->separator()->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("table_cell_white_separator")));
    }
}

void AxBasicTableView::setInControl(bool on) {
    inControl_ = on;
    if (on || !multiPages_) return;
    if (topView_) topView_->setState(0);
    if (bottomView_) bottomView_->setState(0);
    if (tableView_->contentInset() != axp::EdgeInsets{}) {
        tableView_->setContentInset(axp::EdgeInsets{});
        tableView_->setContentOffset(axp::Point(0, 0));
    }
}

void AxBasicTableView::_reloadDataWithAnimatedType(int type) {
    if (multiPages_ && bottomView_) {
        const double y = std::max<double>(double(dataArray_.size()) * 44, double(std::int64_t(height())));
        bottomView_->setFrame(axp::Rect(0, y, width(), 60));
        if (bottomView_->superview() != tableView_) tableView_->addSubview(bottomView_);
    } else if (bottomView_) {
        bottomView_->removeFromSuperview();
    }
    if (type > 0 && !tableView_->isDragging()) {
        axp::ViewAnimation::beginAnimations(QString());
        QPointer<AxBasicTableView> self(this);
        axp::ViewAnimation::setAnimationDidStop([self](const QString&, bool) {
            if (self) self->animationDidStop();
        }, this);
        setInControl(false);
        axp::ViewAnimation::commitAnimations();
        return;
    }
    setInControl(false);
    tableView_->reloadData();
}

void AxBasicTableView::animationDidStop() { tableView_->reloadData(); }

axp::TableViewCell* AxBasicTableView::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath&) {
    return axPlainCell(t);
}

void AxBasicTableView::scrollViewWillBeginDragging(axp::ScrollView*) {
    if (multiPages_) scrollDragBegin_ = tableView_->contentOffset().y();
}

void AxBasicTableView::scrollViewDidScroll(axp::ScrollView*) {
    if (!multiPages_) return;
    const double y = tableView_->contentOffset().y();
    if (topView_ && y < 0 && !inControl_) {
        if (pageUpEnable_) {
            topView_->countForState(y);
            topView_->displayNotification(topView_->state(), -1);
        } else {
            topView_->displayNotification(4, -1);
            topView_->setState(4);
        }
    }
    const double e = y + tableView_->height();
    if (bottomView_ && bottomView_->frame().y() < e && !inControl_) {
        if (pageDownEnable_) {
            bottomView_->countForState(e - bottomView_->frame().y());
            bottomView_->displayNotification(bottomView_->state(), -1);
        } else {
            bottomView_->displayNotification(4, -1);
            bottomView_->setState(4);
        }
    }
}

void AxBasicTableView::scrollViewDidEndDraggingWillDecelerate(axp::ScrollView*, bool decelerate) {
    // Ignored while loading: the frozen state 2 would request the page again.
    if (!multiPages_ || !decelerate || inControl_) return;
    scrollDragEnd_ = tableView_->contentOffset().y();
    const double d = scrollDragEnd_ - scrollDragBegin_;
    AxTableViewOneDelegate* del = delegate();
    using Sel = AxTableViewOneDelegate::Sel;
    if (d > 0) {
        if (!bottomView_) return;
        if (bottomView_->state() == 2 && del && del->respondsTo(Sel::scrollToNextPage)) {
            setInControl(true);
            bottomView_->displayNotification(3, -1);
            const double rows = std::max<double>(double(dataArray_.size()) * 44, height());
            const auto bottom = std::int64_t(height() + tableView_->contentOffset().y() - rows);
            tableView_->setContentInset(axp::EdgeInsets{0, 0, double(bottom), 0});
            del->scrollToNextPage();
        } else {
            bottomView_->setState(0);
        }
    } else {
        if (!topView_) return;
        if (topView_->state() == 2 && del && del->respondsTo(Sel::scrollToPrePage)) {
            setInControl(true);
            topView_->displayNotification(3, -1);
            tableView_->setContentInset(axp::EdgeInsets{double(-std::int64_t(tableView_->contentOffset().y())), 0, 0, 0});
            del->scrollToPrePage();
        } else {
            topView_->setState(0);
        }
    }
}

} // namespace ax
