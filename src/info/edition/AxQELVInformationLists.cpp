#include "info/edition/AxQELVInformationLists.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "info/centre/AxInfoRequest.h"
#include "info/edition/AxInfoScrollPage.h"
#include "info/requests/AxInfoPackets.h"
#include "platform/ui/Screen.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

AX_REGISTER_FACTORY(AxInformationScrollListPage, "createPage:", &AxInformationScrollListPage::createPage);
AX_REGISTER_FACTORY(AxQELVRealtimeInformationPage, "createPage:", &AxQELVRealtimeInformationPage::createPage);
extern const bool kAxQELVInformationListsRegistered = true;

namespace {
AxExpUserInfoModels& club() { return AxTradeConfigration::sharedManager().expmodels(); }
QColor colour(const char* hex) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(hex)); }
bool isNull(const QString& s) { return s.trimmed().isEmpty(); }

// The items of a 730011 answer, read from its first row on (an answer without rows
// still gives one), each marked with the column whose lock decides.
QList<AxInformationTitleContentCellData> itemsOf(AxNetEvent& event, const QString& columnNo)
{
    QList<AxInformationTitleContentCellData> out;
    if (!event.getMessageBody())
        return out;
    AxTablePacket answer(AxFromStream{}, *event.getMessageBody());
    answer.beforeFirst();
    answer.nextRow();
    do {
        AxInformationTitleContentCellData d = AxInformationTitleContentCellData::fromIndexRow(answer, QString());
        d.columnNo = columnNo;
        out.append(d);
    } while (answer.nextRow() && out.size() < 1000);
    return out;
}

// An answer of the title request in flight (`eventId`): its items for `columnNo`;
// nothing for another request's answer or a refusal (whose words are shown).
std::optional<QList<AxInformationTitleContentCellData>> itemsOfOwnAnswer(AxNetEvent& event, int eventId, const QString& columnNo)
{
    if (event.getEventID() != eventId)
        return std::nullopt;
    const AxTradeAnswerVerdict j = AxTradeAnswer::judge(event);
    if (!j.success) {
        AxConfigrationHelpers::MessageBox(j.errorInfo);
        return std::nullopt;
    }
    return itemsOf(event, columnNo);
}

int sendIndex(AxNetworkListener* l, const QString& serviceNo, int start, int limit)
{
    auto p = std::make_shared<AxInfoIndexQuery>();
    p->setServiceNo(serviceNo);
    p->setStart(QString::number(start));
    p->setLimit(QString::number(limit));
    return axSendInfoRequest(p, l, 730011);
}

void backAndRefuse(bool home)
{
    if (home)
        AxViewController::sharedManager().home();
    AxConfigrationHelpers::MessageBox(AxQELVInfoAccess::kRefused);
}
} // namespace

// --- the paging table ---------------------------------------------------------------------

AxInformationNewoneTable::AxInformationNewoneTable(const axp::Rect& frame, axp::View* superview)
    : AxTableViewModify(frame, superview)
{
    setAxDelegate(this);
    setMultiPages(true);
    setGettingData(false);
    setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    setBackgroundColor(colour("#F3F3F4"));
}

bool AxInformationNewoneTable::respondsTo(Sel sel) const
{
    return sel == Sel::scrollToPrePage || sel == Sel::scrollToNextPage || sel == Sel::getScrollNextPage ||
           sel == Sel::getScrollPrePage;
}

void AxInformationNewoneTable::takeRows(const QList<AxInformationTitleContentCellData>& rows)
{
    items_ = rows;
    setTableDisplayHeight(std::int64_t(items_.size()) * 44);
    reloadData();
}

void AxInformationNewoneTable::getInitData()
{
    if (AxInformationNewoneTableDelegate* d = infoDelegate_.get())
        takeRows(d->getInitData());
    pageEnd_ = items_.size() < kPage;
    backOnlyScrollView();
}

void AxInformationNewoneTable::getMoreData()
{
    if (AxInformationNewoneTableDelegate* d = infoDelegate_.get())
        takeRows(d->getMoreData());
    pageEnd_ = items_.size() % kPage != 0;
    setContentInset(axp::EdgeInsets());
    setGettingData(false);
    backOnlyScrollView();
}

axp::TableViewCell* AxInformationNewoneTable::getCellForRowAtIndexPath(const axp::IndexPath& p)
{
    if (p.row < 0 || p.row >= items_.size()) {
        auto* plain = new axp::TableViewCell();
        plain->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
        plain->setBackgroundColor(colour("#F3F3F4")); // the filler under the last item
        return plain;
    }
    auto* cell = static_cast<AxInformationTitleContentCell*>(
        dequeueReusableCellWithIdentifier(AxInformationTitleContentCell::identifier()));
    if (!cell) {
        cell = new AxInformationTitleContentCell();
        auto* sel = new axp::View(axp::Rect());
        sel->setBackgroundColor(colour("#E3E3E3"));
        cell->setSelectedBackgroundView(sel);
    }
    cell->setData(items_[p.row]);
    cell->refresh();
    return cell;
}

void AxInformationNewoneTable::getScrollNextPage()
{
    if (AxInformationNewoneTableDelegate* d = infoDelegate_.get())
        d->getScrollNextPage();
}

void AxInformationNewoneTable::getScrollPrePage()
{
    if (AxInformationNewoneTableDelegate* d = infoDelegate_.get())
        d->getScrollPrePage();
}

void AxInformationNewoneTable::tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p)
{
    deselectRowAtIndexPath(p, true);
    if (p.row < items_.size())
        if (AxInformationNewoneTableDelegate* d = infoDelegate_.get())
            d->didSelectRowWithInfo(p.row);
}

// --- the home page's list -----------------------------------------------------------------

AxInformationNewTableView::AxInformationNewTableView(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview)
{
    table_ = new AxInformationNewoneTable(axp::Rect(0, 0, frame.width(), frame.height()), this);
    table_->setInfoDelegate(this);
    table_->setMultiPages(false);
    table_->setBounces(false);
    table_->setCandragTab(false);
    club().observe(QStringLiteral("homepageForQELVTableItemClick"), this, [this] { validIsClickItem(); });
}

AxInformationNewTableView::~AxInformationNewTableView()
{
    AxNetworkController::removeNetworkListener(this);
    club().stopObserving(this);
}

void AxInformationNewTableView::setIsShowBottomView(bool on)
{
    isShowBottomView_ = on;
    if (on)
        table_->setContentInset(axp::EdgeInsets{0, 0, bottomViewHeight_, 0});
}

void AxInformationNewTableView::viewDidDisplay()
{
    requestPageNum_ = 0;
    sendInformationTitle();
}

void AxInformationNewTableView::sendInformationTitle()
{
    if (requestPageNum_ == 0)
        items_.clear();
    if (requestPageNum_ >= 0 && requestPageNum_ < sub_.size())
        eventId_ = sendIndex(this, sub_[requestPageNum_], 1, 10);
}

bool AxInformationNewTableView::onNetResponse(AxNetEvent& event)
{
    // Each row keeps the main column of the pair that delivered it.
    const auto items = itemsOfOwnAnswer(event, eventId_, requestPageNum_ < main_.size() ? main_[requestPageNum_] : QString());
    if (!items)
        return false;
    items_.append(*items);
    ++requestPageNum_;
    if (requestPageNum_ < sub_.size()) {
        sendInformationTitle();
        return true;
    }
    if (!items_.isEmpty())
        table_->getInitData();
    if (isShowBottomView_)
        calcBottomViewHeight();
    // A list that fits scrolls nothing: a sideways drag on it pages the home instead.
    table_->setScrollEnabled(items_.size() * 44.0 + bottomViewHeight_ > table_->height());
    return true;
}

void AxInformationNewTableView::calcBottomViewHeight()
{
    table_->setContentInset(axp::EdgeInsets{0, 0, bottomViewHeight_, 0});
    if (!bottomView_)
        bottomView_ = new axp::View(axp::Rect(), table_);
    bottomView_->setBackgroundColor(colour("#F3F3F4"));
    bottomView_->setFrame(axp::Rect(0, items_.size() * 44.0, axp::Screen::main().width(), bottomViewHeight_));
}

void AxInformationNewTableView::didSelectRowWithInfo(int row)
{
    currentRow_ = row;
    if (row < 0 || row >= items_.size() || isNull(items_[row].serviceNo))
        return;
    AxExpUserInfoModels& c = club();
    c.isFromTradeMenu = false;
    c.theInitRequestIndexNo = QStringLiteral("0");
    const AxInformationTitleContentCellData& item = items_[row];
    if (AxQELVInfoAccess::loggedIn()) {
        if (!c.isPermitted(item.columnNo))
            return backAndRefuse(true);
        AxQELVInfoAccess::openDetail(item);
        return;
    }
    AxQELVInfoAccess::routeToLogin(QVariantMap{{QStringLiteral("data"), QVariant::fromValue(item)}},
                                   QStringLiteral("homepageForQELVTableItemClick"));
}

void AxInformationNewTableView::validIsClickItem()
{
    AxExpUserInfoModels& c = club();
    if (c.experienceParamsArray.isEmpty() || currentRow_ < 0 || currentRow_ >= items_.size())
        return;
    const auto item = c.experienceParamsArray.first().toMap().value(QStringLiteral("data")).value<AxInformationTitleContentCellData>();
    if (!c.isPermitted(items_[currentRow_].columnNo))
        return backAndRefuse(true);
    c.experienceParamsArray.clear();
    AxQELVInfoAccess::openDetail(item);
}

// --- one sub-column -----------------------------------------------------------------------

QObject* AxInformationScrollListPage::createPage(const QVariant& param)
{
    const QVariantMap p = param.toMap();
    auto* page = new AxInformationScrollListPage(p.value(QStringLiteral("serviceNo")).toString(),
                                                 p.value(QStringLiteral("serviceIndex")).toString());
    page->setTitle(p.value(QStringLiteral("title")).toString());
    page->setNavigationStatus(0);
    page->setMenuStatus(2);
    page->setPageCacheType(0);
    page->getScrollPrePage(); // initDataInfo
    return page;
}

AxInformationScrollListPage::AxInformationScrollListPage(const QString& serviceNo, const QString& serviceIndex)
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().bounds().height() - 20 - 44)),
      serviceNo_(serviceNo), serviceIndex_(serviceIndex)
{
    table_ = new AxInformationNewoneTable(axp::Rect(0, 0, width(), height()), this);
    table_->setInfoDelegate(this);
    club().observe(QStringLiteral("qelvInfoScrollListPageClick"), this, [this] { validIsClickItem(); });
}

AxInformationScrollListPage::~AxInformationScrollListPage() { club().stopObserving(this); }

bool AxInformationScrollListPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxInformationScrollListPage>(sel) || AxViewPage::respondsTo(sel);
}

void AxInformationScrollListPage::getScrollPrePage()
{
    beginPosition_ = 1;
    sendIndexQueryRequest();
}

void AxInformationScrollListPage::getScrollNextPage()
{
    beginPosition_ = int(items_.size()) + 1;
    sendIndexQueryRequest();
}

void AxInformationScrollListPage::sendIndexQueryRequest()
{
    eventId_ = sendIndex(this, serviceNo_, beginPosition_, AxInformationNewoneTable::kPage);
}

bool AxInformationScrollListPage::onNetResponse(AxNetEvent& event)
{
    if (event.getEventID() != eventId_)
        return false;
    const AxTradeAnswerVerdict j = AxTradeAnswer::judge(event);
    if (!j.success) {
        if (!j.errorInfo.isEmpty())
            AxConfigrationHelpers::MessageBox(j.errorInfo);
        table_->setGettingData(false);
        return false;
    }
    if (beginPosition_ == 1)
        items_.clear();
    items_.append(itemsOf(event, serviceIndex_));
    if (beginPosition_ == 1)
        table_->getInitData();
    else
        table_->getMoreData();
    return true;
}

void AxInformationScrollListPage::didSelectRowWithInfo(int row)
{
    if (row < 0 || row >= items_.size() || isNull(items_[row].serviceNo))
        return;
    const AxInformationTitleContentCellData& item = items_[row];
    if (serviceNo_ == QLatin1String("20031") || serviceNo_ == QLatin1String("20032"))
        return AxQELVInfoAccess::openDetail(item);
    if (AxQELVInfoAccess::loggedIn()) {
        if (!club().isPermitted(serviceIndex_))
            return backAndRefuse(false);
        return AxQELVInfoAccess::openDetail(item);
    }
    AxQELVInfoAccess::routeToLogin(QVariantMap{{QStringLiteral("data"), QVariant::fromValue(item)}},
                                   QStringLiteral("qelvInfoScrollListPageClick"));
}

void AxInformationScrollListPage::validIsClickItem()
{
    AxExpUserInfoModels& c = club();
    if (c.experienceParamsArray.isEmpty())
        return;
    const auto item = c.experienceParamsArray.first().toMap().value(QStringLiteral("data")).value<AxInformationTitleContentCellData>();
    AxQELVInfoAccess::leaveLogin();
    if (!c.isPermitted(serviceIndex_))
        return backAndRefuse(false);
    c.experienceParamsArray.clear();
    AxQELVInfoAccess::openDetail(item);
}

// --- realtime -----------------------------------------------------------------------------

QObject* AxQELVRealtimeInformationPage::createPage(const QVariant& param)
{
    auto* page = new AxQELVRealtimeInformationPage(param.toMap().value(QStringLiteral("tableServiceNo")).toStringList());
    page->setTitle(QStringLiteral("实时资讯"));
    page->setNavigationStatus(0);
    page->setMenuStatus(2);
    page->setPageCacheType(0);
    return page;
}

AxQELVRealtimeInformationPage::AxQELVRealtimeInformationPage(const QStringList& tableServiceNo)
    : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().pageSize().height() - 44)),
      tableServiceNo_(tableServiceNo)
{
    table_ = new AxInformationNewoneTable(axp::Rect(0, 0, width(), height()), this);
    table_->setInfoDelegate(this);
    table_->setMultiPages(false);
}

bool AxQELVRealtimeInformationPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxQELVRealtimeInformationPage>(sel) || AxViewPage::respondsTo(sel);
}

void AxQELVRealtimeInformationPage::componentWillDisplay()
{
    items_.clear();
    currentIndex_ = 0;
    sendInformationTitle();
}

void AxQELVRealtimeInformationPage::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

void AxQELVRealtimeInformationPage::sendInformationTitle()
{
    // Nothing configured: nothing to ask.
    if (currentIndex_ < 0 || currentIndex_ >= tableServiceNo_.size())
        return;
    eventId_ = sendIndex(this, tableServiceNo_[currentIndex_], 1, 10);
}

bool AxQELVRealtimeInformationPage::onNetResponse(AxNetEvent& event)
{
    const auto items = itemsOfOwnAnswer(event, eventId_, tableServiceNo_.value(currentIndex_));
    if (!items)
        return false;
    items_.append(*items);
    ++currentIndex_;
    if (currentIndex_ < tableServiceNo_.size()) {
        sendInformationTitle();
        return true;
    }
    if (!items_.isEmpty())
        table_->getInitData();
    return true;
}

void AxQELVRealtimeInformationPage::didSelectRowWithInfo(int row)
{
    if (row >= 0 && row < items_.size())
        AxQELVInfoAccess::openDetail(items_[row]);
}

} // namespace ax
