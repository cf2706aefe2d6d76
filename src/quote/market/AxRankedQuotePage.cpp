#include "quote/market/AxRankedQuotePage.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "quote/market/AxQuoteRows.h"

namespace ax {

AxRankedQuotePage::AxRankedQuotePage(const axp::Rect& frame, int senderId, const QStringList& heads)
    : AxViewPage(frame), senderId_(senderId)
{
    table_ = new AxHorverQuoteView(axp::Rect(0, 0, frame.width(), frame.height()), this);
    table_->setHeadStringArray(heads);
    table_->setMultiPage(true);
    table_->setQuoteDelegate(this, this);
    table_->setScrolldelegate(this, this);
}

AxRankedQuotePage::~AxRankedQuotePage() { AxNetworkController::removeNetworkListener(this); }

bool AxRankedQuotePage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentDidDisappear || sel == AxSel::SendRequest ||
           AxViewPage::respondsTo(sel);
}

void AxRankedQuotePage::setTableTop(qreal top)
{
    top_ = top;
    setFrame(frame());
}

void AxRankedQuotePage::dropTable()
{
    if (!table_)
        return;
    table_->removeFromSuperview();
    table_->deleteLater();
    table_ = nullptr;
}

void AxRankedQuotePage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (table_)
        table_->setFrame(axp::Rect(0, top_, frame.width(), std::max<qreal>(0, frame.height() - top_)));
}

void AxRankedQuotePage::restartPaging()
{
    begin_ = 0;
    if (table_) {
        table_->setCodeInfoArray({});
        table_->setContentDataArray({});
    }
}

void AxRankedQuotePage::componentDidDisplay()
{
    if (!table_)
        return;
    sendRequest();
    refreshTimer_.start(AxQuoteRows::refreshIntervalMs(), true, [this] { sendRequest(); }, this);
}

void AxRankedQuotePage::componentDidDisappear()
{
    refreshTimer_.invalidate();
    AxNetworkController::removeNetworkListener(this);
}

void AxRankedQuotePage::sendRequest()
{
    if (table_)
        askPage(begin_);
}

bool AxRankedQuotePage::onNetResponse(AxNetEvent& event)
{
    if (event.getSenderId() != senderId_)
        return false;
    const std::optional<QList<AxHorverQuoteRow>> rows = rowsOfAnswer(event);
    if (!rows || !table_)
        return true;
    if (rows->isEmpty() && begin_ > 0) {
        // Past the last row: the previous page stays.
        begin_ = std::max(0, begin_ - AxHorverQuoteView::kPageRows);
        return true;
    }
    QList<AxCodeInfo> codes;
    for (const AxHorverQuoteRow& row : *rows)
        codes.append(row.codeInfo);
    table_->setCodeInfoArray(codes);
    table_->setContentDataArray(*rows);
    rowsShown();
    return true;
}

void AxRankedQuotePage::selectRowIndex(int row)
{
    if (table_ && row >= 0 && row < table_->codeInfoArray().size())
        AxQuoteRows::openCompositePage(table_->codeInfoArray(), row);
}

void AxRankedQuotePage::scrollToPrePage()
{
    if (begin_ == 0)
        return;
    begin_ = std::max(0, begin_ - AxHorverQuoteView::kPageRows);
    sendRequest();
}

bool AxRankedQuotePage::hasNextPage() const
{
    return table_ && table_->contentDataArray().size() >= AxHorverQuoteView::kPageRows;
}

void AxRankedQuotePage::scrollToNextPage()
{
    if (!hasNextPage())
        return; // the last page
    begin_ += AxHorverQuoteView::kPageRows;
    sendRequest();
}

} // namespace ax
