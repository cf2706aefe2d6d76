#include "quote/market/AxFutureListPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Screen.h"
#include "quote/market/AxQuoteRows.h"
#include "quote/protocol/answers/AxQuoteSort.h"

namespace ax {

AX_REGISTER_FACTORY(AxFutureListPage, "createFutureListPage:", &AxFutureListPage::createFutureListPage);
extern const bool kAxFutureListPageRegistered = true;

namespace {

constexpr int kChangeCol = 10057;
constexpr std::int16_t kFuturesMarket = 0x4000;

// The exchanges by the names the menus pass, in the order the futures keyboard lists them.
struct Exchange {
    const char* name;
    std::int16_t bourse;
};
constexpr Exchange kExchanges[] = {
    {"大连期货", 0x4200},
    {"郑州期货", 0x4100},
    {"上海期货", 0x4300},
    {"股指期货", 0x4500},
};

} // namespace

std::int16_t AxFutureListPage::bourseOfMarket(const QString& marketName)
{
    for (const Exchange& e : kExchanges)
        if (marketName == QString::fromUtf8(e.name))
            return e.bourse;
    return kFuturesMarket;
}

QObject* AxFutureListPage::createFutureListPage(const QVariant& param)
{
    const QString name = param.toMap().value(QStringLiteral("marketName")).toString();
    return new AxFutureListPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()), name);
}

AxFutureListPage::AxFutureListPage(const axp::Rect& frame, const QString& marketName)
    : AxViewPage(frame), marketType_(bourseOfMarket(marketName))
{
    setTitle(marketName.isEmpty() ? QStringLiteral("期货") : marketName);
    setBackgroundColor(uiColor("#f3f3f4"));
    table_ = new AxHorverQuoteView(axp::Rect(0, 0, frame.width(), frame.height()), this);
    table_->setHeadStringArray(AxQuoteRows::quoteHeads());
    table_->setMultiPage(true);
    table_->setQuoteDelegate(this, this);
    table_->setScrolldelegate(this, this);
}

AxFutureListPage::~AxFutureListPage() { AxNetworkController::removeNetworkListener(this); }

bool AxFutureListPage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentDidDisappear || sel == AxSel::SendRequest ||
           AxViewPage::respondsTo(sel);
}

void AxFutureListPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (table_)
        table_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxFutureListPage::componentDidDisplay()
{
    sendRequest();
    refreshTimer_.start(AxQuoteRows::refreshIntervalMs(), true, [this] { sendRequest(); }, this);
}

void AxFutureListPage::componentDidDisappear()
{
    refreshTimer_.invalidate();
    AxNetworkController::removeNetworkListener(this);
}

void AxFutureListPage::sendRequest()
{
    AxQuoteRows::askRankingPage(this, kSenderId, marketType_, kChangeCol, 1, begin_);
}

bool AxFutureListPage::onNetResponse(AxNetEvent& event)
{
    if (event.getSenderId() != kSenderId)
        return false;
    // On a failure the rows of the last answer stay.
    const auto answer = AxQuoteRows::rankingAnswerOf(event);
    const AxAnsCustomSort* data = answer ? answer->getAnsCustomSortData() : nullptr;
    if (!data)
        return true;
    const QList<AxHorverQuoteRow> rows = AxQuoteRows::rowsOfCustomSort(*data);
    if (rows.isEmpty() && begin_ > 0) {
        // Past the last contract: the previous page stays.
        begin_ = std::max(0, begin_ - AxHorverQuoteView::kPageRows);
        return true;
    }
    QList<AxCodeInfo> codes;
    for (const AxHorverQuoteRow& row : rows)
        codes.append(row.codeInfo);
    table_->setCodeInfoArray(codes);
    table_->setContentDataArray(rows);
    return true;
}

void AxFutureListPage::selectRowIndex(int row)
{
    if (row >= 0 && row < table_->codeInfoArray().size())
        AxQuoteRows::openCompositePage(table_->codeInfoArray(), row);
}

void AxFutureListPage::scrollToPrePage()
{
    if (begin_ == 0)
        return;
    begin_ = std::max(0, begin_ - AxHorverQuoteView::kPageRows);
    sendRequest();
}

void AxFutureListPage::scrollToNextPage()
{
    if (table_->contentDataArray().size() < AxHorverQuoteView::kPageRows)
        return; // the last page
    begin_ += AxHorverQuoteView::kPageRows;
    sendRequest();
}

} // namespace ax
