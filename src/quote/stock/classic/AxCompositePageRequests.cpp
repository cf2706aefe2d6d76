#include "quote/stock/classic/AxCompositePage.h"

// The requests of the classic composite page: each sent as the latest of its kind for
// the key of what it asks (the security, the period, the overlay, the tick page), and
// the quote, neighbour and news requests themselves.

#include "MainFrame/packets/AxQurnPackets.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "quote/protocol/answers/AxAuctionDDXInvest.h"
#include "quote/protocol/answers/AxKLine.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/answers/AxTick.h"
#include "quote/protocol/answers/AxTrend.h"
#include "quote/stock/AxCompositeNetEvent.h"
#include "quote/stock/AxStockInfoTitles.h"
#include "quote/stock/classic/AxCompositePageSupport.h"

namespace ax {

namespace {
using C = AxNetworkController;
} // namespace

AxCodeInfo AxCompositePage::codeInfo() const
{
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    return AxCodeInfo(b.code(), static_cast<std::int16_t>(b.type()));
}

QString AxCompositePage::securityKey() const
{
    const AxCodeInfo c = codeInfo();
    return c.getCode() + QLatin1Char(':') + QString::number(c.codeTypePattern());
}

QString AxCompositePage::keyOf(int kind) const
{
    switch (kind) {
    case kSenderKline:
    case kKindKlineOlder: return securityKey() + QLatin1Char('/') + QString::number(klinePeriod_);
    case kSenderOverlayField:
    case kSenderOverlayTrend: {
        const AxCodeInfo c = overlayCode();
        return overlayStock_ ? c.getCode() + QLatin1Char(':') + QString::number(c.codeTypePattern()) : QString();
    }
    // The full tick list in its latest ticks or on one page of its time query.
    case kSenderDetail: return detailView_ && detailView_->isQueryDetail() ? QStringLiteral("query") : QStringLiteral("latest");
    case kSenderQueryDetail:
        return detailView_ && detailView_->isQueryDetail()
                   ? QStringLiteral("%1+%2").arg(detailView_->beginTime()).arg(detailView_->queryBegin())
                   : QString();
    default: return securityKey();
    }
}

bool AxCompositePage::send(std::shared_ptr<AxQuotePacket> p, int senderId, int kind, const QString& key)
{
    AxNetEvent ev(std::move(p));
    ev.setSenderId(senderId);
    if (kind == 0)
        kind = senderId;
    return answers_.send(ev, kind, key.isNull() ? keyOf(kind) : key);
}

void AxCompositePage::sendRequest()
{
    if (!hasStock_)
        return;
    // Everything afresh: both stores, and the counter of pushes without an open.
    resetStores();
    for (axp::View* chart : {static_cast<axp::View*>(klineView_), static_cast<axp::View*>(klineViewHoriz_)}) {
        const QList<axp::View*> marks = chart->subviews();
        for (axp::View* v : marks)
            v->removeFromSuperview();
    }
    openCheckNum_ = 0;
    if (switchCodeList_.isEmpty())
        sendNeighborCodesRequest();
    sendFieldRequest();
    sendTrendOrExtRequest();
    if (staticInfo_.basicInfo().stock())
        sendStockInfoRequest();
    if (pageControl_->currentPage() > 0) {
        sendChuQuanRequest();
        sendKlineRequest(0);
    }
    if (detailView_ && !detailView_->isHidden()) {
        if (detailView_->isQueryDetail())
            sendDetailRequestfromBeginTime(detailView_->beginTime(), 0);
        else
            sendDetailRequest();
    } else if (ddeView_ && !ddeView_->isHidden()) {
        sendDDXRequest();
        C::registerAutoPush(this, AxAutoPushManager::kTypeCapitalFlow);
    } else if (relativeBlockview_ && !relativeBlockview_->isHidden()) {
        relativeBlockview_->sendRequest();
    } else if (simpleDetailView_ && !simpleDetailView_->isHidden()) {
        sendDetailRequest();
    }
}

void AxCompositePage::sendTrendOrExtRequest()
{
    if (staticInfo_.basicInfo().isOptionMarket())
        sendTrendExtRequest();
    else
        sendTrendRequest();
}

void AxCompositePage::sendTrendExtRequest()
{
    auto p = std::make_shared<AxQuoteTrendExt>();
    p->addReqCodeInfo(codeInfo());
    send(p, kSenderTrendExt);
    lastTrendTime_ = compositepage::wallSeconds();
}

void AxCompositePage::sendNeighborCodesRequest()
{
    axSendNeighbourQuery(staticInfo_.basicInfo(), kSenderNeighbours, this);
}

void AxCompositePage::sendStockInfoRequest()
{
    // Another security's titles never stand under this one's name: neither those shown
    // nor an answer still on the way.
    if (stockInfoRequest_)
        C::cancelRequest(*stockInfoRequest_, this);
    const QString code = staticInfo_.basicInfo().code();
    if (code != stockInfoCode_) {
        stockInfoCode_ = code;
        if (infoTitleList_)
            stockinfo::setTitleRows(infoTitleList_, {});
        if (newsList_)
            newsList_->setTitles({});
    }
    auto q = std::make_shared<AxQurnStockInfoIndexPacket>();
    q->setCode(code);
    q->setRequestNum(4);
    q->setPositionStr(QStringLiteral("0"));
    stockInfoRequest_ = std::make_unique<AxNetEvent>(q);
    stockInfoRequest_->setSenderId(kSenderStockInfo);
    C::sendRequest(*stockInfoRequest_, this);
}

void AxCompositePage::sendFieldRequest()
{
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    // A stock's snapshot also brings the overlay's previous close and open.
    const bool overlay = overlayStock_ && b.layoutType() == 0;
    send(axSnapshotRequest(b, overlay ? std::optional<AxCodeInfo>(overlayCode()) : std::nullopt, true), kSenderField);
}

void AxCompositePage::sendTrendRequest()
{
    send(axTrendRequest(codeInfo()), kSenderTrend);
    lastTrendTime_ = compositepage::wallSeconds();
}

void AxCompositePage::sendKlineRequest(std::int64_t begin)
{
    auto p = std::make_shared<AxQuoteKLine>();
    p->setReqCodeInfo(codeInfo());
    p->setreqBeginPosition(begin);
    p->setReqDay(kBarsPerPage + 1);
    p->setReqPeriod(static_cast<std::uint16_t>(klinePeriod_));
    klineDataPack_->setIsRequesting(true);
    // A first page asked again (a reload) drops the one that waits; an older page is a
    // request of its own.
    send(p, kSenderKline, begin == 0 ? int(kSenderKline) : kKindKlineOlder);
}

void AxCompositePage::requestHistoryData()
{
    if (klineDataPack_->isRequesting() || klineDataPack_->pointNum() <= 0 || lastRequest_ <= kBarsPerPage)
        return;
    sendKlineRequest(klineDataPack_->pointNum());
}

void AxCompositePage::sendChuQuanRequest()
{
    const bool hk = staticInfo_.basicInfo().HKStock();
    send(axExRightsRequest(codeInfo(), hk), hk ? kSenderChuQuanHK : kSenderChuQuan);
}

AxCodeInfo AxCompositePage::overlayCode() const
{
    return overlayStock_ ? AxCodeInfo(overlayStock_->code(), static_cast<std::int16_t>(overlayStock_->type())) : AxCodeInfo();
}

void AxCompositePage::sendOverlayFieldRequest()
{
    if (!overlayStock_)
        return;
    send(axOverlayFieldRequest(overlayCode()), kSenderOverlayField);
    lastOverlayTrendTime_ = compositepage::wallSeconds();
}

void AxCompositePage::sendOverlayTrendRequest()
{
    if (!overlayStock_)
        return;
    auto p = std::make_shared<AxQuoteLead>();
    p->addReqCodeInfo(overlayCode());
    send(p, kSenderOverlayTrend);
}

void AxCompositePage::sendDDXRequest()
{
    if (!compositepage::classicDdxEnabled())
        return;
    auto p = std::make_shared<AxQuoteDDXData>();
    p->setCodeInfo(codeInfo());
    send(p, kSenderDDX);
}

void AxCompositePage::sendDetailRequest()
{
    send(axLatestTicksRequest(codeInfo(), 40), kSenderDetail);
}

void AxCompositePage::sendRealTimeExt()
{
    auto p = std::make_shared<AxQuoteRealTimeExtPacket>();
    p->addReqCodeInfo(codeInfo());
    send(p, kSenderRealtimeExt);
}

void AxCompositePage::sendDetailRequestfromBeginTime(std::int16_t beginTime, std::int32_t queryBegin)
{
    C::unregisterAutoPush(this, AxAutoPushManager::kTypeRealtime);
    if (detailView_)
        detailView_->setGettingData(true);
    send(axTickPageRequest(codeInfo(), beginTime, queryBegin, detailView_ ? detailView_->maxCount() : 0), kSenderQueryDetail);
}

} // namespace ax
