#include "info/messages/AxNotifyInfoCenterPage.h"
#include "info/messages/NotifyInfoTitleView.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace ax {

AX_REGISTER_FACTORY(AxNotifyInfoCenterPage, "createPage:", &AxNotifyInfoCenterPage::createPage);
extern const bool kAxNotifyInfoCenterPageRegistered = true;

namespace {
const QString kCellId = QStringLiteral("AxNotifyListCell");
} // namespace

// --- page -----------------------------------------------------------------------------

QObject* AxNotifyInfoCenterPage::createPage(const QVariant&)
{
    auto* page = new AxNotifyInfoCenterPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(QStringLiteral("消息中心"));
    return page;
}

AxNotifyInfoCenterPage::AxNotifyInfoCenterPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setBackgroundColor(uiColor("#ececec"));
    model_ = std::make_unique<AxNotifyInfoListModel>();
    model_->setMyPage(this);
    model_->setDelegate(this);

    table_ = new axp::TableView(axp::Rect(), axp::TableViewStyle::Plain, this);
    table_->setDataSource(this);
    table_->setDelegate(this);
    table_->setBackgroundColor(uiColor("#ececec"));
    emptyLabel_ = new axp::Label(axp::Rect(0, 60, frame.width(), 30), this);
    emptyLabel_->setText(QStringLiteral("暂无消息"));
    emptyLabel_->setTextAlignment(axp::TextAlignment::Center);
    emptyLabel_->setFont(axp::Font::systemFont(16));
    emptyLabel_->setTextColor(uiColor("#888888"));
    emptyLabel_->setBackgroundColor(Qt::transparent);
    emptyLabel_->setHidden(true); // until the first list has come

    // The title view: the title and, at its right end, the switch between kinds.
    titleView_ = new NotifyInfoTitleView(axp::Rect((frame.width() - 160) / 2, 0, 160, 44));
    updateTitleButton();
    navigationItem()->setTitleView(titleView_);
    setFrame(frame);
}

AxNotifyInfoCenterPage::~AxNotifyInfoCenterPage() = default;

NotifyInfoTitleView* AxNotifyInfoCenterPage::titleView() const { return titleView_.data(); }
axp::Button* AxNotifyInfoCenterPage::titleButton() const { return titleView_ ? titleView_->button() : nullptr; }

void AxNotifyInfoCenterPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (table_)
        table_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
    if (emptyLabel_)
        emptyLabel_->setFrame(axp::Rect(0, 60, frame.width(), 30));
}

void AxNotifyInfoCenterPage::setTitle(const QString& title)
{
    // The title lives in the page's own title view, which carries the kind switch.
    if (titleView_)
        titleView_->titleLabel()->setText(title);
}

QString AxNotifyInfoCenterPage::title() const { return titleView_ ? titleView_->titleLabel()->text() : AxViewPage::title(); }

void AxNotifyInfoCenterPage::updateTitleButton()
{
    // While unread messages show, the button offers all of them, and the other way.
    if (titleView_)
        titleView_->setCurrentNew(titleShowsNew_);
}

void AxNotifyInfoCenterPage::componentWillDisplay()
{
    model_->setPageOnTop(true);
    model_->setBNewMessage(showNew_);
}

bool AxNotifyInfoCenterPage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentWillDisplay || sel == AxSel::ComponentWillDisappear ||
           sel == AxSel::ComponentDidDisappear || sel == AxSel::SendRequest || AxViewPage::respondsTo(sel);
}

void AxNotifyInfoCenterPage::componentWillDisappear() { model_->setPageOnTop(false); }

void AxNotifyInfoCenterPage::componentDidDisappear() { model_->viewDidDisappear(); }

void AxNotifyInfoCenterPage::sendRequest() { model_->refreshTableWithDataWithEvent(1); }

void AxNotifyInfoCenterPage::onChangeShowNew()
{
    showNew_ = !showNew_;
    model_->setBNewMessage(showNew_);
    table_->setContentOffset(axp::Point(0, 0));
}

void AxNotifyInfoCenterPage::onFinishedListLoad()
{
    if (model_->bNewMessage() != titleShowsNew_) {
        titleShowsNew_ = model_->bNewMessage();
        updateTitleButton();
    }
}

void AxNotifyInfoCenterPage::listModelChanged()
{
    sections_ = model_->sectionedListForInfoListPage();
    table_->reloadData();
    emptyLabel_->setHidden(!sections_.isEmpty());
}

void AxNotifyInfoCenterPage::setGettingData(bool getting)
{
    gettingData_ = getting;
    // A request that could not be sent (no push user yet) ends the wait with nothing.
    if (!getting && emptyLabel_) emptyLabel_->setHidden(!sections_.isEmpty());
}

void AxNotifyInfoCenterPage::scrollViewDidScroll(axp::ScrollView* scroll)
{
    if (sections_.isEmpty() || scroll->contentOffset().y() + scroll->height() < scroll->contentSize().height() - 1) return;
    model_->refreshTableWithDataWithEvent(2);
}

int AxNotifyInfoCenterPage::tableViewNumberOfRowsInSection(axp::TableView*, int section)
{
    return section >= 0 && section < sections_.size() ? int(sections_[section].size()) : 0;
}

axp::TableViewCell* AxNotifyInfoCenterPage::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    auto* cell = dynamic_cast<AxNotifyListCell*>(t->dequeueReusableCellWithIdentifier(kCellId));
    if (!cell)
        cell = new AxNotifyListCell(kCellId);
    if (p.section < sections_.size() && p.row < sections_[p.section].size())
        cell->showItem(sections_[p.section][p.row]);
    return cell;
}

axp::View* AxNotifyInfoCenterPage::tableViewViewForHeaderInSection(axp::TableView*, int section)
{
    return AxInformationTitleCellEx::dayHeader(width(), section >= 0 && section < sections_.size() ? sections_[section]
                                                                                                   : AxInfoSection());
}

void AxNotifyInfoCenterPage::tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    if (auto* cell = dynamic_cast<AxInformationTitleCellEx*>(t->cellForRowAtIndexPath(p)))
        cell->displayDetailPageWithData(sections_, p);
}

} // namespace ax
