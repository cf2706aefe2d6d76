#include "quote/selfstock/AxSelfStockTableView.h"

#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "quote/market/AxQuoteRows.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/protocol/records/AxRealtimeRecords.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "quote/selfstock/AxSelfStockSync.h"

#include <algorithm>

namespace ax {

class AxSelfStockTableView::Listener final : public QObject, public AxMessageHandleDelegate {
public:
    Listener(AxSelfStockTableView& t, bool pins) : table_(t)
    {
        for (int e : {4001, 4002, 4003})
            AxMessageCenter::registerListener(this, std::uint64_t(e));
        if (pins)
            AxMessageCenter::registerListener(this, AxTableStockCell::kEventStockTop);
    }
    ~Listener() override { AxMessageCenter::cancelAllEventsWithListener(this); }
    bool handleMessage(AxMessage& m) override { return table_.handleMessage(m); }

private:
    AxSelfStockTableView& table_;
};

AxSelfStockTableView::AxSelfStockTableView(const axp::Rect& frame, bool editing, axp::View* superview)
    : axp::View(frame, superview)
{
    multiPage_ = true;
    editing_ = editing;
    isCanEdit_ = true;
    gettingData_ = true;
    build(frame, false);
}

AxSelfStockTableView::AxSelfStockTableView(const axp::Rect& frame, bool defaultBackground, bool editing,
                                           axp::View* superview)
    : axp::View(frame, superview)
{
    editing_ = editing;
    isCanEdit_ = editing;
    defaultBackground_ = defaultBackground;
    build(frame, true);
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("quotemodel"), QStringLiteral("bg")));
}

void AxSelfStockTableView::build(const axp::Rect& frame, bool listenToPins)
{
    table_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height()), axp::TableViewStyle::Plain, this);
    table_->setRowHeight(AxTableStockCell::cellHeight());
    table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    table_->setDataSource(this);
    table_->setDelegate(this);
    listener_ = std::make_unique<Listener>(*this, listenToPins);
}

AxSelfStockTableView::~AxSelfStockTableView()
{
    listener_.reset();
    answers_.dropAll();
    AxNetworkController::removeNetworkListener(this);
    if (!editing_)
        AxNetworkController::unregisterAutoPush(this);
}

void AxSelfStockTableView::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    if (table_)
        table_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

QList<AxCodeInfo> AxSelfStockTableView::getStockInPage(int page)
{
    allMystocks_ = AxSelfStockStore::myStocks();
    loadCodeInfoArray_.clear();
    for (qsizetype i = qsizetype(page - 1) * kPageRows; i < qsizetype(page) * kPageRows && i < allMystocks_.size(); ++i)
        if (i >= 0)
            loadCodeInfoArray_.append(allMystocks_[i]);
    return loadCodeInfoArray_;
}

bool AxSelfStockTableView::getTableData()
{
    gettingData_ = true;
    QList<AxCodeInfo> codes = AxSelfStockStore::myStocks();
    if (codes.isEmpty()) {
        answers_.drop(kRefreshKind); // it would name rows that are gone
        allMystocks_.clear();
        tableItemArray_.clear();
        reload();
        return false;
    }
    if (multiPage_)
        codes = getStockInPage(pageNumber_);
    else
        allMystocks_ = codes;
    followTheStore(codes);
    auto packet = std::make_shared<AxQuoteFieldPacket>();
    for (const AxCodeInfo& c : codes)
        packet->addReqData(c);
    for (int f : {1, 77, 49, 2})
        packet->addReqField(f);
    AxNetEvent event(packet);
    if (answers_.send(event, kRefreshKind))
        return true;
    refreshFailed();
    return false;
}

void AxSelfStockTableView::followTheStore(const QList<AxCodeInfo>& codes)
{
    // A row of a stock the list no longer holds goes now, not with the answer; the rows
    // keep the list's order. Stocks added come with the answer.
    QList<AxTableStockCellDataPtr> rows;
    for (const AxCodeInfo& c : codes)
        for (const AxTableStockCellDataPtr& r : tableItemArray_)
            if (r->codeInfo == c) {
                rows.append(r);
                break;
            }
    if (rows == tableItemArray_)
        return;
    tableItemArray_ = rows;
    reload();
}

void AxSelfStockTableView::receiveTableData(const AxQuoteFieldAnsData& answer)
{
    tableItemArray_.clear();
    for (const AxCodeInfo& c : AxSelfStockStore::myStocks()) {
        const std::optional<QString> name = answer.getStockNameWidthEx(c);
        if (!name || name->isEmpty())
            continue;
        auto row = std::make_shared<AxTableStockCellData>();
        row->codeInfo = c;
        row->name = *name;
        row->prevSettlement = answer.getPrevSettlementPriceEx(c);
        row->newPrice = answer.getNewPriceWithCodeEx(c);
        row->preClose = answer.getLastClosePriceWidthEx(c);
        tableItemArray_.append(row);
    }
}

bool AxSelfStockTableView::onNetResponse(AxNetEvent& event)
{
    const bool own = sync_.isOwn(event);
    // A refresh overtaken by a newer one (or its failure) is not the table's now.
    if (!own && !answers_.take(event))
        return false;
    if (event.getErrorNO() != 0 || event.getReturnCode() != 0) {
        // A refresh that failed leaves the rows as they were, but not as live figures.
        if (!own)
            refreshFailed();
        return false;
    }
    // The table tells only a done upload or download, in a message box.
    const AxSelfStockSyncFlight::Kind kind = sync_.take(event);
    if (kind == AxSelfStockSyncFlight::Kind::Upload) {
        if (AxSelfStockSync::isUploadSuccess(event))
            AxConfigrationHelpers::MessageBox(QStringLiteral("上传自选完成"));
        return true;
    }
    if (kind == AxSelfStockSyncFlight::Kind::Download) {
        if (auto list = AxSelfStockSync::readDownload(event)) {
            AxSelfStockStore::setMyStock(*list);
            getTableData();
            AxConfigrationHelpers::MessageBox(QStringLiteral("下载自选完成"));
        }
        return true;
    }
    gettingData_ = false;
    const AxByteData* body = event.getMessageBody();
    if (!body)
        return true;
    AxQuoteFieldPacket packet(AxFromStream{}, *body);
    if (const AxQuoteFieldAnsData* answer = packet.getAnsFieldData()) {
        receiveTableData(*answer);
        reload();
        if (!editing_) {
            AxNetworkController::registerAutoPush(this);
            pushRegistered_ = true;
        }
    }
    return true;
}

void AxSelfStockTableView::viewDidDisappear()
{
    if (!editing_)
        AxNetworkController::unregisterAutoPush(this);
}

bool AxSelfStockTableView::handleMessage(AxMessage& message)
{
    if (message.sender() == this)
        return false;
    switch (message.number()) {
    case 4001:
    case 4002:
    case 4003:
        getTableData();
        return true;
    case AxTableStockCell::kEventStockTop:
        if (!isCanEdit_) {
            getTableData();
            return true;
        }
        getStockTop(AxMessage::objectFrom<AxTableStockCell>(message.params().value(QStringLiteral("stock_top"))));
        return false;
    default:
        return false;
    }
}

void AxSelfStockTableView::getStockTop(AxTableStockCell* cell)
{
    if (!cell || !cell->data())
        return;
    if (AxViewController::sharedManager().isNotificationAnimating()) {
        reload();
        return;
    }
    const AxTableStockCellDataPtr data = cell->data();
    AxSelfStockStore::insertMyStockForTop(data->codeInfo);
    if (!insertMyStockForTop(data->codeInfo))
        return;
    reload();
    AxViewController::sharedManager().displayNotification(QStringLiteral("%1 已经置顶").arg(data->name));
}

bool AxSelfStockTableView::insertMyStockForTop(const AxCodeInfo& code)
{
    for (qsizetype i = 0; i < tableItemArray_.size(); ++i)
        if (tableItemArray_[i]->codeInfo == code) {
            tableItemArray_.move(i, 0);
            return true;
        }
    return false;
}

void AxSelfStockTableView::scrollToPrePage()
{
    pageNumber_ = std::max(1, pageNumber_ - 1);
    getStockInPage(pageNumber_);
    getTableData();
}

void AxSelfStockTableView::scrollToNextPage()
{
    ++pageNumber_;
    getStockInPage(pageNumber_);
    getTableData();
}

void AxSelfStockTableView::commitDeleteAtRow(int row)
{
    if (row < 0 || row >= tableItemArray_.size())
        return;
    const AxTableStockCellDataPtr data = tableItemArray_[row];
    AxSelfStockStore::delMyStock(data->codeInfo); // saves and announces 4002
    const qsizetype at = tableItemArray_.indexOf(data);
    if (at >= 0)
        tableItemArray_.removeAt(at);
    reload();
    if (!editing_)
        AxNetworkController::registerAutoPush(this);
}

void AxSelfStockTableView::moveRow(int from, int to)
{
    if (!editing_)
        return;
    QList<AxCodeInfo> list = AxSelfStockStore::myStocks();
    if (from == to || from < 0 || from >= list.size() || to < 0 || to >= list.size())
        return;
    list.move(from, to);
    AxSelfStockStore::setMyStock(list); // saves and announces 4003
}

void AxSelfStockTableView::uploadSelfStocks() { sync_.send(AxSelfStockSyncFlight::Kind::Upload, this); }
void AxSelfStockTableView::downloadSelfStocks() { sync_.send(AxSelfStockSyncFlight::Kind::Download, this); }

std::optional<QList<AxPushCode>> AxSelfStockTableView::getAutoPushDataWithPushType(int)
{
    const QList<AxCodeInfo> all = AxSelfStockStore::myStocks();
    if (all.isEmpty() || tableItemArray_.isEmpty())
        return QList<AxPushCode>();
    const QList<AxCodeInfo> codes = multiPage_ ? getStockInPage(pageNumber_) : all;
    QList<AxPushCode> out;
    for (const AxCodeInfo& c : codes)
        out.append(AxQuotePushDecoders::pushCodeOf(c));
    return out;
}

void AxSelfStockTableView::onAutoPushDataArrived(const AxPushRecords& records)
{
    for (const AxPushRecord& r : records) {
        const AxRealtimeItemRef rt = AxQuotePushDecoders::realtimeOf(r);
        if (!rt || !rt->getData())
            continue;
        const AxCodeInfo& code = rt->getCodeInfo();
        for (const AxTableStockCellDataPtr& row : tableItemArray_) {
            // Code and code type: the same code text in another market is another stock.
            if (row->codeInfo != code)
                continue;
            row->newPrice = static_cast<std::int32_t>(rt->getData()->getNewPrice());
            row->stale = false;
            if ((row->codeInfo.codeTypePattern() & 0xF000) == 0x4000)
                row->prevSettlement = static_cast<std::int32_t>(rt->getData()->value(AxSlot::PreSettlingPrice));
            if (row->cell && !row->cell->hide() && row->cell->data() == row)
                row->cell->refresh();
            break;
        }
    }
}

void AxSelfStockTableView::onAutoPushLinkLost() { markRowsStale(); }

void AxSelfStockTableView::onAutoPushLinkEstablished()
{
    for (const AxTableStockCellDataPtr& row : tableItemArray_)
        if (row->stale) {
            getTableData();
            return;
        }
}

void AxSelfStockTableView::refreshFailed()
{
    markRowsStale();
    if (!editing_ && !tableItemArray_.isEmpty() && window() && !isHidden()) {
        AxNetworkController::registerAutoPush(this);
        pushRegistered_ = true;
    }
}

void AxSelfStockTableView::markRowsStale()
{
    for (const AxTableStockCellDataPtr& row : tableItemArray_) {
        if (row->stale)
            continue;
        row->stale = true;
        if (row->cell && !row->cell->hide() && row->cell->data() == row)
            row->cell->refresh();
    }
}

int AxSelfStockTableView::tableViewNumberOfRowsInSection(axp::TableView*, int) { return int(tableItemArray_.size()); }

axp::TableViewCell* AxSelfStockTableView::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    if (p.row < 0 || p.row >= tableItemArray_.size())
        return nullptr;
    auto* cell = static_cast<AxTableStockCell*>(t->dequeueReusableCellWithIdentifier(AxTableStockCell::identifier()));
    if (!cell)
        cell = new AxTableStockCell();
    const AxTableStockCellDataPtr& row = tableItemArray_[p.row];
    cell->setData(row);
    cell->setUseDefaultBackground(defaultBackground_);
    cell->refresh();
    cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    if (editing_) {
        cell->hideSubViews();
        // The row is found again by its data when the control is used: rows move.
        cell->setEditActions(
            [this](AxTableStockCell* c) {
                const qsizetype at = tableItemArray_.indexOf(c->data());
                if (at >= 0)
                    commitDeleteAtRow(int(at));
            },
            [this](const AxTableStockCellDataPtr& row, int by) {
                // By the stock: an answer during the drag makes the rows anew.
                qsizetype at = -1;
                for (qsizetype i = 0; i < tableItemArray_.size() && at < 0; ++i)
                    if (tableItemArray_[i]->codeInfo == row->codeInfo)
                        at = i;
                if (at < 0)
                    return;
                const int to = std::clamp(int(at) + by, 0, int(tableItemArray_.size()) - 1);
                moveRow(int(at), to);
            });
    } else {
        cell->setEditActions({}, {});
    }
    row->cell = cell;
    return cell;
}

void AxSelfStockTableView::tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    if (editing_)
        return;
    QList<AxCodeInfo> codes;
    for (const AxTableStockCellDataPtr& r : tableItemArray_)
        codes.append(r->codeInfo);
    AxQuoteRows::openCompositePage(codes, p.row);
    t->deselectRowAtIndexPath(p, false);
}

} // namespace ax
