#include "info/centre/AxInformationTableView.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "info/centre/AxInfoRequest.h"
#include "info/requests/AxInfoPackets.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace ax {

AX_REGISTER_FACTORY(AxInformationListPage, "createInformationListPage:", &AxInformationListPage::createInformationListPage);
extern const bool kAxInformationListPageRegistered = true;

namespace {
constexpr int kOpenPage = 2003;

void openPage(const QString& name, const QVariantMap& params)
{
    if (QObject* page = AxComponentFactory::createAndRegComponent(name, params, name))
        AxMessageCenter::sendMessage(kOpenPage, nullptr, nullptr,
                                     {{QStringLiteral("targetpage"), AxMessage::objectValue(page)}});
}
} // namespace

// --- rows and cells ------------------------------------------------------------------

QString AxInformationTitleCellData::changeDateFormat(const QString& d)
{
    if (d.size() < 8)
        return d;
    return d.left(4) + QLatin1Char('/') + d.mid(4, 2) + QLatin1Char('/') + d.mid(6, 2);
}

AxInformationTitleCell::AxInformationTitleCell(const QString& reuseIdentifier) : AxInformationTitleCellEx(reuseIdentifier)
{
}

void AxInformationTitleCell::setTitleData(const AxInformationTitleCellData& d)
{
    titleData_ = d;
    AxInformationTitleCellDataEx shown;
    shown.contentTitle = d.title;
    shown.date = d.date;
    shown.serialNO = d.serialNO;
    shown.filepath = d.vcFilePath;
    setData(shown);
}

QVariantMap AxInformationTitleCell::detailParams(const AxInformationTitleCellData& d)
{
    QVariantMap p;
    const std::pair<const char*, const QString*> values[] = {{"serialNO", &d.serialNO}, {"date", &d.date},
                                                            {"contentTitle", &d.title}, {"url", &d.url},
                                                            {"vcFilePath", &d.vcFilePath}};
    // A missing value leaves out only its own key.
    for (const auto& [key, value] : values)
        if (!value->isEmpty())
            p.insert(QString::fromLatin1(key), *value);
    return p;
}

void AxInformationTitleCell::displayDetailPage()
{
    openPage(pageName_.isEmpty() ? QStringLiteral("informationDetailPage") : pageName_, detailParams(titleData_));
}

AxInformationMenuCell::AxInformationMenuCell() : axp::TableViewCell(axp::TableViewCellStyle::Default, identifier())
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    title_ = new axp::Label(axp::Rect(10, 1, 300, 42), contentView());
    title_->setTextColor(uiColor("#1861b1"));
    title_->setFont(AxConfigrationHelpers::systemFontOfSize(16));
    title_->setBackgroundColor(Qt::transparent);
    auto* line = new axp::View(axp::Rect(0, 43, axp::Screen::main().width(), 1), contentView());
    line->setBackgroundColor(uiColor("#d8d8d8"));
}

void AxInformationMenuCell::setItem(const AxInformationMenuItemPtr& item)
{
    item_ = item;
    title_->setText(item ? item->serviceName : QString());
}

void AxInformationMenuCell::displayDetailPage()
{
    if (item_)
        openPage(QStringLiteral("informationListPage"), {{QStringLiteral("menuItem"), QVariant::fromValue(item_)}});
}

// --- the table -------------------------------------------------------------------------

AxInfoPagedTable::AxInfoPagedTable(const axp::Rect& frame, axp::View* superview, const QColor& background)
    : AxTableViewOne(frame, superview)
{
    setAxDelegate(this);
    setBackgroundColor(background);
    setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    setMultiPages(true);
    setGettingData(false);
}

AxInfoPagedTable::~AxInfoPagedTable()
{
    setAxDelegate(nullptr);
    AxNetworkController::removeNetworkListener(this);
}

AxInformationTitleCell* AxInfoPagedTable::titleCell(const AxInformationTitleCellData& row, const QString& pageName)
{
    auto* cell = dynamic_cast<AxInformationTitleCell*>(dequeueReusableCellWithIdentifier(AxInformationTitleCell::identifier()));
    if (!cell)
        cell = new AxInformationTitleCell();
    cell->setPageName(pageName);
    cell->setTitleData(row);
    cell->refresh();
    return cell;
}

void AxInfoPagedTable::leave(qint64 beginPosition)
{
    positionInfoWithItem_.insert(QString::number(itemIndex_), QString::number(beginPosition));
    AxNetworkController::removeNetworkListener(this);
    setGettingData(false);
}

AxInformationTableView::AxInformationTableView(const axp::Rect& frame, axp::View* superview)
    : AxInfoPagedTable(frame, superview, uiColor("#fafafa"))
{
}

AxInformationTableView::~AxInformationTableView() = default;

void AxInformationTableView::setMenuItem(const AxInformationMenuItemPtr& item)
{
    if (item == menuItem_)
        return;
    menuItem_ = item;
    menuChanged_ = true;
    // What was asked for the previous column is no answer for this one.
    titleEventId_ = menuEventId_ = -1;
}

void AxInformationTableView::setMenuItem(const AxInformationMenuItemPtr& item, int index)
{
    if (index == itemIndex_)
        return;
    itemIndex_ = index;
    setMenuItem(item);
}

void AxInformationTableView::setCount(int pageSize, bool onlyOnePage)
{
    requestCount_ = std::max(1, pageSize) + 1;
    onlyOnePage_ = onlyOnePage;
}

void AxInformationTableView::viewDidDisplay()
{
    beginPosition_ = int(storedPosition());
    getContent();
}

void AxInformationTableView::viewDidDisappear() { leave(beginPosition_); }

void AxInformationTableView::enterMenuMode()
{
    tableType_ = MenuMode;
    setMultiPages(false);
    setGettingData(false);
    displayMenuNameList();
}

void AxInformationTableView::enterTitleMode()
{
    tableType_ = TitleMode;
    setMultiPages(!onlyOnePage_);
    setGettingData(false);
}

void AxInformationTableView::getContent()
{
    if (menuChanged_ && !titles_.isEmpty()) {
        // The previous column's titles would stand under the new column's name until its
        // answer came, and a tap would open the other column's article.
        titles_.clear();
        receiveCount_ = 0;
        reloadData();
    }
    if (menuChanged_ && menuItem_ && (!menuItem_->serviceSite.isEmpty() || !menuItem_->hasServiceNO())) {
        getInformationMenu();
    } else if (menuChanged_) {
        menuChanged_ = false;
        enterTitleMode();
        getInformationTitle();
    } else if (tableType_ == MenuMode) {
        displayMenuNameList();
    } else {
        getInformationTitle();
    }
}

void AxInformationTableView::getInformationMenu()
{
    if (!menuItem_)
        return;
    menuItemArray_.clear();
    if (!menuItem_->childMenus.isEmpty()) {
        menuItemArray_ = menuItem_->childMenus;
        menuChanged_ = false;
        enterMenuMode();
        return;
    }
    auto packet = std::make_shared<AxInfoCategory>();
    packet->setServiceSite(menuItem_->serviceSite);
    menuEventId_ = axSendInfoRequest(packet, this);
}

void AxInformationTableView::displayMenuNameList() { reloadData(); }

void AxInformationTableView::getInformationTitle() { getInformationTitle(beginPosition_); }

void AxInformationTableView::getInformationTitle(int position)
{
    titleEventId_ = -1;
    if (!menuItem_ || !menuItem_->hasServiceNO()) {
        titles_.clear();
        receiveCount_ = 0;
        reloadData();
        setGettingData(false);
        return;
    }
    auto packet = std::make_shared<AxInfoTitle>();
    packet->setLServiceNO(*menuItem_->serviceNO);
    packet->setVCServiceNO(*menuItem_->serviceNO);
    packet->setPosition(QString::number(position));
    packet->setRequestNum(QString::number(requestCount_));
    requestedPosition_ = position;
    titleEventId_ = axSendInfoRequest(packet, this);
}

bool AxInformationTableView::onNetResponse(AxNetEvent& event)
{
    const int id = event.getEventID();
    if (id != titleEventId_ && id != menuEventId_)
        return false;
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success || !event.getMessageBody()) {
        // A failed page turn ends the pull and says why; the rows stay.
        if (id == titleEventId_) {
            setGettingData(false);
            AxConfigrationHelpers::MessageBox(verdict.errorInfo.isEmpty() ? QStringLiteral("资讯请求失败") : verdict.errorInfo);
        }
        return true;
    }
    if (id == titleEventId_)
        receiveInformationTitle(event);
    else
        receiveInformationMenu(event);
    return true;
}

void AxInformationTableView::receiveInformationMenu(AxNetEvent& event)
{
    menuEventId_ = -1;
    AxInfoCategory answer(AxFromStream{}, *event.getMessageBody());
    const QString site = menuItem_ ? menuItem_->serviceSite : QString();
    menuItemArray_.clear();
    answer.beforeFirst();
    while (answer.nextRow()) {
        AxInformationMenuItemPtr item = AxInformationMenuItem::menuItemWithPacket(answer);
        if (item && item->serviceSite.size() == site.size() + 1)
            menuItemArray_.append(item);
    }
    menuChanged_ = false;
    if (!menuItemArray_.isEmpty()) {
        enterMenuMode();
        return;
    }
    enterTitleMode();
    beginPosition_ = endPosition_ = 0;
    getInformationTitle();
}

void AxInformationTableView::receiveInformationTitle(AxNetEvent& event)
{
    AxInfoTitle answer(AxFromStream{}, *event.getMessageBody());
    // The page turn is made now that its page is here.
    titleEventId_ = -1;
    beginPosition_ = requestedPosition_;
    receiveCount_ = readTitles(answer, requestCount_, titles_, [&](AxInformationTitleCellData& d) {
        d.title = answer.getTitle().value_or(QString());
        d.date = AxInformationTitleCellData::changeDateFormat(answer.getSendDate().value_or(QString()));
        d.serialNO = answer.getSerialNO().value_or(QString());
        d.url = answer.getHttpUrl().value_or(QString());
    });
    endPosition_ = beginPosition_ + int(titles_.size());
    reloadData();
    setGettingData(false);
}

std::optional<bool> AxInformationTableView::willScrollToNextPage()
{
    return tableType_ == TitleMode && receiveCount_ >= requestCount_;
}

bool AxInformationTableView::scrollToNextPage()
{
    getInformationTitle(receiveCount_ == requestCount_ ? beginPosition_ + requestCount_ - 1 : beginPosition_);
    return true;
}

std::optional<bool> AxInformationTableView::willScrollToPrePage() { return tableType_ == TitleMode && beginPosition_ > 0; }

bool AxInformationTableView::scrollToPrePage()
{
    getInformationTitle(std::max(0, beginPosition_ - (requestCount_ - 1)));
    return true;
}

axp::TableViewCell* AxInformationTableView::getCellForRowAtIndexPath(const axp::IndexPath& p)
{
    if (p.row < 0 || p.row >= tableItems())
        return nullptr;
    if (tableType_ == MenuMode) {
        auto* cell = dynamic_cast<AxInformationMenuCell*>(dequeueReusableCellWithIdentifier(AxInformationMenuCell::identifier()));
        if (!cell)
            cell = new AxInformationMenuCell();
        cell->setItem(menuItemArray_[p.row]);
        return cell;
    }
    AxInformationTitleCell* cell = titleCell(titles_[p.row], titlePageName_);
    if (dark_)
        cell->setTitleColor(uiColor("#d4d4d4"));
    return cell;
}

void AxInformationTableView::tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p)
{
    if (p.row < 0 || p.row >= tableItems())
        return;
    if (tableType_ == MenuMode) {
        setMenuItem(menuItemArray_[p.row]);
        getContent();
    } else if (auto* cell = dynamic_cast<AxInformationTitleCell*>(cellForRowAtIndexPath(p))) {
        cell->displayDetailPage();
    }
    deselectRowAtIndexPath(p, true);
}

// --- the column page ---------------------------------------------------------------------

QObject* AxInformationListPage::createInformationListPage(const QVariant& param)
{
    const auto item = param.toMap().value(QStringLiteral("menuItem")).value<AxInformationMenuItemPtr>();
    auto* page = new AxInformationListPage();
    page->setNavigationStatus(0);
    page->setMenuStatus(2);
    page->setMenuItem(item);
    if (item)
        page->setTitle(item->serviceName);
    return page;
}

AxInformationListPage::AxInformationListPage()
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height()))
{
    setBackgroundColor(uiColor("#fafafa"));
    tableView_ = new AxInformationTableView(axp::Rect(0, 0, width(), height() - 44), this);
}

void AxInformationListPage::setMenuItem(const AxInformationMenuItemPtr& item)
{
    menuItem_ = item;
    tableView_->setMenuItem(item);
    tableView_->setCount(20, false);
}

bool AxInformationListPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxInformationListPage>(sel) || AxViewPage::respondsTo(sel);
}

void AxInformationListPage::sendRequest() { tableView_->viewDidDisplay(); }
void AxInformationListPage::componentDidDisplay() { tableView_->viewDidDisplay(); }
void AxInformationListPage::componentDidDisappear() { tableView_->viewDidDisappear(); }
void AxInformationListPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (tableView_)
        adjustForContentSize(frame.size());
}

void AxInformationListPage::adjustForContentSize(const axp::Size& size)
{
    tableView_->setFrame(axp::Rect(0, 0, size.width(), size.height()));
}

} // namespace ax
