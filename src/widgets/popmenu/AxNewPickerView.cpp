#include "widgets/popmenu/AxNewPickerView.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Animation.h"
#include "widgets/cell/AxAccountSearchCell.h"

namespace ax {

namespace {
const QString kCellId = QStringLiteral("cellforsearch");
const QString kConfirm = QStringLiteral("确定");
} // namespace

AxNewPickerView::AxNewPickerView(const axp::Rect& frame, axp::View* superview) : axp::Control(frame, superview) {
    tableView_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height()), axp::TableViewStyle::Plain, this);
    tableView_->setBorderWidth(1);
    tableView_->setBorderColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#cccccc")));
    tableView_->setRowHeight(35);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { hiddenWhileTouch(); }, this);
    answer_.picker = this;
}

AxNewPickerView::~AxNewPickerView() = default;

void AxNewPickerView::setFrame(const axp::Rect& frame) {
    axp::Control::setFrame(frame);
    if (tableView_) tableView_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxNewPickerView::setSearchResults(const QStringList& rows) {
    if (rows != searchResults_) searchResults_ = rows;
    tableView_->reloadData();
}

void AxNewPickerView::showInView(axp::View* parent, const axp::Rect& r, qint64 index, bool animate) {
    if (!parent) return;
    selectedIndex_ = index + 1;
    tableView_->reloadData();
    if (animate) tableView_->setFrame(axp::Rect(r.x(), r.y(), r.width(), 0));
    setHidden(false);
    parent->addSubview(this);
    if (!animate) {
        tableView_->setFrame(r);
        return;
    }
    QPointer<axp::TableView> table = tableView_;
    axp::ViewAnimation::animate(kAnimation, [table, r] { if (table) table->setFrame(r); }, {}, this);
}

void AxNewPickerView::dismiss(bool animated) {
    const axp::Rect f = tableView_->frame();
    auto close = [this] {
        setHidden(true);
        removeFromSuperview();
    };
    if (!animated) {
        tableView_->setFrame(axp::Rect(f.x(), f.y(), f.width(), 0));
        close();
        return;
    }
    QPointer<axp::TableView> table = tableView_;
    axp::ViewAnimation::animate(
        kAnimation, [table, f] { if (table) table->setFrame(axp::Rect(f.x(), f.y(), f.width(), 0)); },
        [close](bool) { close(); }, this);
}

axp::TableViewCell* AxNewPickerView::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& p) {
    auto* cell = dynamic_cast<AxAccountSearchCell*>(table->dequeueReusableCellWithIdentifier(kCellId));
    if (!cell) {
        cell = new AxAccountSearchCell(axp::TableViewCellStyle::Default, kCellId);
        axp::Button* del = cell->deleteBtn();
        del->addTarget(axp::ControlEventTouchUpInside, [this, del](axp::Control*) { deleteBtnPressed(del); }, this);
    }
    const int n = int(searchResults_.size());
    cell->accountLabel()->setFrame(axp::Rect(60, 0, table->width() - 120, 35));
    cell->deleteBtn()->setTag(p.row);
    cell->deleteBtn()->setHidden(isBanDelete_);
    cell->setIsShowSelectedFlag(!isSelectedHidden_);
    const qint64 marked = selectedIndex_ < 1 ? n - 1 : selectedIndex_ - 1;
    cell->selectedFlag()->setHidden(isSelectedHidden_ || p.row != marked);
    if (p.row < n) cell->setAccount(searchResults_[p.row]);
    return cell;
}

void AxNewPickerView::tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) {
    if (p.row >= searchResults_.size()) return;
    selectedIndex_ = p.row + 1;
    const QString text = searchResults_[p.row];
    QPointer<AxNewPickerView> self(this);
    if (auto* d = delegate()) d->userSelectedRowWithString(text);
    if (!self) return;
    if (auto* d = delegate()) d->userSelectedRow(p.row);
}

void AxNewPickerView::deleteBtnPressed(axp::Button* sender) {
    const int row = sender ? sender->tag() : -1;
    if (row < 0 || row >= searchResults_.size()) return;
    confirm_ = std::make_unique<AxAlertViewManager>(QStringLiteral("宝宝提醒"),
                                                    QStringLiteral("确定要删除%1的信息记录么?").arg(searchResults_[row]),
                                                    &answer_, kConfirm, QStringLiteral("取消"), AxAlertViewManager::SystemAlert);
    confirm_->setViewTag(row);
    confirm_->show();
}

void AxNewPickerView::alertViewManagerClickedButtonAtIndex(AxAlertViewManager* manager, qint64 index) {
    const QString title = index == manager->cancelButtonIndex() ? manager->pCancelButtonTitle() : manager->pOtherButtonTitle();
    const qint64 row = manager->viewTag();
    if (title != kConfirm || row < 0 || row >= searchResults_.size()) return;
    if (auto* d = delegate()) d->deleteSelectedRowWithString(searchResults_[int(row)]);
}

} // namespace ax
