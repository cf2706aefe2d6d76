#include "services/AxBranchPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "services/AxBranchDetailView.h"

#include <QMetaObject>

namespace ax {

AX_REGISTER_FACTORY(AxBranchPage, "createBranchPage:", &AxBranchPage::createBranchPage);
extern const bool kAxBranchPageRegistered = true;

namespace {
const QString kBranchCell = QStringLiteral("SearchBranch_cell");
}

// --- lookup view ------------------------------------------------------------------------------

AxBranchLookupView::AxBranchLookupView(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview), cascade_(new AxBranchCascade(true, this))
{
    table_ = new axp::TableView(bounds(), axp::TableViewStyle::Grouped, this);
    table_->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#ECECEC")));
    table_->setDataSource(this);
    table_->setDelegate(this);
    cascade_->loaded = [this] { table_->reloadData(); };
}

int AxBranchLookupView::numberOfSectionsInTableView(axp::TableView*)
{
    return 1 + int(cascade_->branchesOfSelectedCity().size());
}

int AxBranchLookupView::tableViewNumberOfRowsInSection(axp::TableView*, int section) { return section == 0 ? 1 : 2; }

axp::TableViewCell* AxBranchLookupView::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& path)
{
    axp::TableViewCell* cell = t->dequeueReusableCellWithIdentifier(kBranchCell);
    if (!cell)
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, kBranchCell);
    cell->textLabel()->setFont(axp::Font::systemFont(16));
    cell->textLabel()->setTextColor(Qt::black);
    cell->textLabel()->setNumberOfLines(1);
    if (path.section == 0) {
        cell->setAccessoryType(axp::TableViewCellAccessory::DisclosureIndicator);
        cell->textLabel()->setText(cascade_->getSelectArea());
        return cell;
    }
    cell->setAccessoryType(axp::TableViewCellAccessory::None);
    const QList<BranchData> list = cascade_->branchesOfSelectedCity();
    const BranchData& b = list[path.section - 1];
    if (path.row == 0) {
        cell->textLabel()->setText(b.branchName);
    } else {
        cell->textLabel()->setText(b.branchAddr);
        cell->textLabel()->setFont(axp::Font::systemFont(14));
    }
    return cell;
}

void AxBranchLookupView::tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& path)
{
    t->deselectRowAtIndexPath(path, true);
    if (path.section == 0) {
        if (cascade_->provs().isEmpty())
            AxConfigrationHelpers::MessageBox(QStringLiteral("没有数据！"));
        else
            onChooseBranchArea();
        return;
    }
    const QList<BranchData> list = cascade_->branchesOfSelectedCity();
    if (path.section - 1 >= list.size())
        return;
    BranchDetailView* card = BranchDetailView::showBranchDetail(list[path.section - 1], BranchDetailView::PopUp, nullptr);
    card->setLookupView(this);
    currentDetail_ = card;
}

void AxBranchLookupView::onChooseBranchArea()
{
    auto* sheet = new AxPickerViewSheet(cascade_->makePicker());
    sheet->setSheetTitle(QStringLiteral("选择区域"));
    sheet->setSheetDelegate(this);
    sheet->show();
}

bool AxBranchLookupView::onSheetDidDone()
{
    table_->reloadData();
    return true;
}

void AxBranchLookupView::segmentChangedFromTo(axp::View*, std::int64_t, std::int64_t to)
{
    if (to == 1) {
        if (AxMyBranch::departNo()) {
            showMyBranchInfo();
            return;
        }
        (new axp::AlertView(QStringLiteral("提示"), QStringLiteral("您还未选择自己的营业部"), nullptr, QString(),
                            {QStringLiteral("确定")}))
            ->show();
        // After the segment has taken the tap that chose it.
        QMetaObject::invokeMethod(this, [this] {
            if (segment_)
                segment_->setFocusIndex(0);
        }, Qt::QueuedConnection);
        return;
    }
    if (currentDetail_)
        currentDetail_->hideDetailView();
}

void AxBranchLookupView::showMyBranchInfo()
{
    if (currentDetail_)
        currentDetail_->hideDetailView();
    BranchDetailView* card = BranchDetailView::showBranchDetail(AxMyBranch::detail(), BranchDetailView::Embedded, this);
    card->setLookupView(this);
    currentDetail_ = card;
}

void AxBranchLookupView::refresh()
{
    if (segment_ && segment_->focusIndex() == 1)
        showMyBranchInfo();
}

// --- page ----------------------------------------------------------------------------------------

QObject* AxBranchPage::createBranchPage(const QVariant&)
{
    auto* page = new AxBranchPage();
    page->setTitle(AxRequirementsConfig::sharedManager().desktopNameWithID(QStringLiteral("1-43")).value_or(QStringLiteral("营业部查询")));
    page->setNavigationStatus(0);
    page->setMenuStatus(2);
    page->setPageCacheType(0);
    page->sendBranchRequest();
    return page;
}

AxBranchPage::AxBranchPage()
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44))
{
    const qreal W = width(), H = axp::Screen::main().pageSize().height();
    setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#ECECEC")));
    segment_ = new AxSimpleSegmentView(axp::Rect(0, 0, W, 30), this);
    segment_->setTitles({QStringLiteral("营业部搜索"), QStringLiteral("我的营业部")});
    segment_->setFocusIndexWithoutAction(0);
    lookup_ = new AxBranchLookupView(axp::Rect(0, 30, W, H - 30 - 44), this);
    segment_->setDelegate(lookup_);
    lookup_->setSegment(segment_);
}

bool AxBranchPage::respondsTo(AxSel sel) const { return axOverriddenOperation<AxBranchPage>(sel) || AxViewPage::respondsTo(sel); }

void AxBranchPage::sendBranchRequest() { lookup_->cascade()->start(); }

void AxBranchPage::componentDidDisplay() { lookup_->refresh(); }

void AxBranchPage::componentWillDisappear()
{
    BranchDetailView* card = lookup_->currentDetail();
    if (card && card->showMode() == BranchDetailView::PopUp) {
        lookup_->setCurrentDetail(nullptr);
        card->setHidden(true);
        card->removeFromSuperview();
        card->deleteLater();
    }
}

} // namespace ax
