#include "quote/market/AxHorverQuoteNewView.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "quote/market/AxQuoteRows.h"
#include "quote/protocol/answers/AxQuoteSort.h"

#include <algorithm>

namespace ax {

AxHorverQuoteNewView::AxHorverQuoteNewView(const axp::Rect& frame, axp::View* superview)
    : AxHorverQuoteView(frame, superview)
{
}

AxHorverQuoteNewView::~AxHorverQuoteNewView() { AxNetworkController::removeNetworkListener(this); }

void AxHorverQuoteNewView::sendRequest()
{
    AxNetworkController::removeNetworkListener(this);
    eventId_ = -1;
    const int count = totalLoad_ ? int(loadCodes_.size()) : std::min<int>(pageItemCount_, int(loadCodes_.size()));
    if (count <= 0) {
        asked_.clear();
        setCodeInfoArray({});
        setContentDataArray({});
        return;
    }
    asked_ = loadCodes_.mid(0, count);
    auto packet = std::make_shared<AxQuoteCustomSort>();
    for (const AxCodeInfo& c : asked_)
        packet->addCodeInfo(c);
    packet->setCount(static_cast<std::int16_t>(std::min<int>(count, 0x7FFF)));
    packet->addFields(AxQuoteRows::quoteFields());
    AxNetEvent event(packet);
    event.setSenderId(kSenderId);
    eventId_ = event.getEventID();
    AxNetworkController::sendRequest(event, this);
}

void AxHorverQuoteNewView::viewDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    eventId_ = -1;
}

bool AxHorverQuoteNewView::onNetResponse(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (event.getEventID() != eventId_ || event.getSenderId() != kSenderId)
        return false;
    eventId_ = -1;
    if (event.getReturnCode() != 0 || event.getErrorNO() != 0 || !body)
        return false;
    AxQuoteCustomSort answer(AxFromStream{}, *body);
    const AxAnsCustomSort* data = answer.getAnsCustomSortData();
    if (!data)
        return true;
    // Rows in the order of the codes asked, cut to the grid's columns.
    QList<AxHorverQuoteRow> rows = AxQuoteRows::rowsOfCustomSort(*data);
    std::stable_sort(rows.begin(), rows.end(), [this](const AxHorverQuoteRow& a, const AxHorverQuoteRow& b) {
        return asked_.indexOf(a.codeInfo) < asked_.indexOf(b.codeInfo);
    });
    const qsizetype columns = headStringArray().size();
    QList<AxCodeInfo> codes;
    for (AxHorverQuoteRow& r : rows) {
        if (columns > 0 && r.values.size() > columns) {
            r.values = r.values.mid(0, columns);
            r.colors = r.colors.mid(0, columns);
        }
        codes.append(r.codeInfo);
    }
    setCodeInfoArray(codes);
    setContentDataArray(rows);
    emit marketRefreshed();
    return true;
}

void AxHorverQuoteNewView::tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    if (itemSelect_)
        AxHorverQuoteView::tableViewDidSelectRowAtIndexPath(t, p);
}

void AxBusinessLayoutView::clear()
{
    viewDidDisappear();
    setCodeInfoArray({});
    setContentDataArray({});
}

} // namespace ax
