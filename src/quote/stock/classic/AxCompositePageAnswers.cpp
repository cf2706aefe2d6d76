#include "quote/stock/classic/AxCompositePage.h"

// The answers and pushes of the classic composite page: an answer counts only while its
// request is the latest of its kind and what it was asked for still holds; failures are
// looked at before anything is decoded; each answer then fills its stores and panes, and
// each push of the security (or of an index's companions) moves the trend, the value
// panes, the book and the tick lists.

#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "quote/chart/AxChartCanvas.h"
#include "quote/chart/AxKlineRecords.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/answers/AxAuctionDDXInvest.h"
#include "quote/protocol/answers/AxHisTrend.h"
#include "quote/protocol/answers/AxKLine.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/answers/AxTick.h"
#include "quote/protocol/answers/AxTrend.h"
#include "quote/protocol/records/AxCapitalFlow.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/protocol/records/AxRealtimeRecords.h"
#include "quote/stock/AxCompositeNetEvent.h"
#include "quote/stock/AxStockInfoTitles.h"
#include "quote/stock/classic/AxCompositePageSupport.h"

#include <algorithm>

namespace ax {

namespace {
using C = AxNetworkController;
} // namespace

bool AxCompositePage::forOther(const AxQuotePacket& p) const { return p.answersForOther(codeInfo()); }

bool AxCompositePage::onNetResponse(AxNetEvent& e)
{
    const int sender = e.getSenderId();
    // A quote answer of a request dropped or superseded, or asked for what no longer
    // holds (another period, day, overlay, tick page), belongs to another moment: not
    // even its failure counts now. The access server's two queries keep their own rules.
    std::int64_t day = 0;
    if (sender != kSenderStockInfo && sender != kSenderNeighbours) {
        const std::optional<QString> asked = answers_.take(e);
        if (!asked)
            return true;
        if (sender == kSenderHisTrend)
            day = asked->toLongLong(); // the latest day asked; its head says which day it is
        else if (*asked != keyOf(sender))
            return true;
    }
    // Failures first: nothing of a failed answer is decoded.
    if (e.getReturnCode() != 0 || e.getErrorNO() != 0) {
        if (sender == kSenderKline)
            klineDataPack_->setIsRequesting(false);
        if (sender == kSenderQueryDetail && detailView_)
            detailView_->setGettingData(false);
        return true;
    }
    const AxByteData body = axBodyOf(e);
    switch (sender) {
    case kSenderField: responseForField(body); break;
    case kSenderTrend: responseForTrend(body, false); break;
    case kSenderKline: responseForKline(body); break;
    case kSenderDetail: responseForDetails(body, false); break;
    case kSenderQueryDetail: responseForDetails(body, true); break;
    case kSenderDDX: responseForDDX(body); break;
    case kSenderRealtimeExt: responseForRealTimeExt(body); break;
    case kSenderOverlayField: responseForOverlayField(body); break;
    case kSenderOverlayTrend: responseForOverlayTrend(body); break;
    case kSenderChuQuan: responseForChuQuan(body, false); break;
    case kSenderChuQuanHK: responseForChuQuan(body, true); break;
    case kSenderTrendExt: responseForTrend(body, true); break;
    case kSenderNeighbours: responseForNeighborCodes(body); break;
    case kSenderStockInfo: responseForStockInfo(body); break;
    case kSenderHisTrend: responseForHisTrend(body, day); break;
    default: break;
    }
    return true;
}

void AxCompositePage::responseForNeighborCodes(const AxByteData& body)
{
    AxTablePacket table(AxFromStream{}, body);
    if (table.isBrokenAnswer() || !switchCodeList_.isEmpty())
        return;
    const AxNeighbourList n = axNeighbourListOf(table, staticInfo_.basicInfoPtr());
    // An answer without the shown security would make its first row the shown one
    // with nothing asked: such a list is not taken.
    if (n.index < 0)
        return;
    setCodeList(n.list, n.index);
}

void AxCompositePage::responseForStockInfo(const AxByteData& body)
{
    AxTablePacket table(AxFromStream{}, body);
    if (table.isBrokenAnswer() || !newsView())
        return;
    if (infoTitleList_) {
        const QVariantList rows = stockinfo::titleRows(table);
        const double n = static_cast<double>(rows.size());
        infoTitleList_->setFrame(axp::Rect(0, newsTop(), pageW_, 44 * n + 44));
        infoTitleList_->setHidden(false);
        vScrollView_->setContentSize(axp::Size(pageW_, newsTop() + 44 * n + 44));
        stockinfo::setTitleRows(infoTitleList_, rows);
        return;
    }
    QList<AxStockNewsTitle> titles;
    table.beforeFirst();
    while (table.nextRow())
        titles.append({table.getStringValue(QStringLiteral("vc_title")).value_or(QString()),
                       table.getStringValue(QStringLiteral("l_send_date")).value_or(QString()),
                       table.getStringValue(QStringLiteral("vc_filepath")).value_or(QString()),
                       table.getStringValue(QStringLiteral("l_serial_no")).value_or(QString())});
    const double n = static_cast<double>(titles.size());
    newsList_->setFrame(axp::Rect(0, newsTop(), pageW_, 44 * n + 44));
    newsList_->setHidden(false);
    vScrollView_->setContentSize(axp::Size(pageW_, newsTop() + 44 * n + 44));
    newsList_->setTitles(titles);
}

void AxCompositePage::responseForField(const AxByteData& body)
{
    AxQuoteFieldPacket p(AxFromStream{}, body);
    const AxQuoteFieldAnsData* a = axFillFromFieldAnswer(p, staticInfo_);
    if (!a)
        return;
    const AxCodeInfo code = codeInfo();
    // A connect Hong Kong stock's fundamentals (share capital, earnings, dividend ...) come
    // with its snapshot; the pane of any other security keeps what it held.
    if (code.codeTypePattern() == 0x2601)
        leftInfoPaneView_->setFinacialData(AxHuGangTongFinancialData::fromFieldAnswer(*a, code));
    if (staticInfo_.basicInfo().index()) {
        const auto comp = AxCompositeNetEvent::companionCodes(code.getCodeType());
        std::int64_t v[4] = {};
        for (std::size_t i = 0; i < comp.size() && i < 4; ++i)
            v[i] = a->getLongValueByCodeInfo(comp[i], 50);
        leftInfoPaneView_->setAStockVolume(v[0]);
        leftInfoPaneView_->setBStockVolume(v[1]);
        leftInfoPaneView_->setNationVolume(v[2]);
        leftInfoPaneView_->setFundVolume(v[3]);
    }
    leftInfoPaneView_->setStaticInfo(staticInfo_);
    riseAndFallInfoView_->setStaticInfo(staticInfo_);
    if (rightInfoPaneView_)
        rightInfoPaneView_->setStaticInfo(staticInfo_);
    // The book's prices are coloured against the previous close the answer brought.
    if (tradePaneView_)
        tradePaneView_->setBasicInfo(staticInfo_.basicInfoPtr());
    // Tick batches that came before the previous close are shown now.
    for (AxDetailView* v : {simpleDetailView_, detailView_})
        if (v)
            v->setBasicInfo(staticInfo_.basicInfoPtr());
    topPane_->setStaticInfo(staticInfo_);
    topPane_->updateWithNewPrice(staticInfo_.currentPrice);
    trendDataPack_->setParser(staticInfo_.basicInfoPtr());
    // A trend kept until the previous close was known is loaded now.
    trendDataPack_->refreshData();
    redrawTrends();
    klineDataPack_->setParser(staticInfo_.basicInfoPtr());
    const AxStockBasicInfo& bi = staticInfo_.basicInfo();
    if (isNeedRequst_ && titleView_) {
        titleView_->setName(bi.name().trimmed());
        titleView_->setCode(bi.code());
    }
    isNeedRequst_ = true;
    // Only a snapshot that asked for the overlay carries its prices; an index never
    // draws one from here.
    if (overlayStock_ && a->getValueByCodeEx(overlayCode(), 2)) {
        overlayStock_->setPreviousPrice(a->getLastClosePriceWidthEx(overlayCode()));
        overlayStock_->setOpenPrice(a->getOpenPriceWithCodeEx(overlayCode()));
        if (overlayStock_->previousPrice() != 0 && !bi.index())
            sendOverlayTrendRequest();
    }
    C::registerAutoPush(this, AxAutoPushManager::kTypeRealtime);
}

void AxCompositePage::responseForOverlayField(const AxByteData& body)
{
    if (!overlayStock_)
        return;
    AxQuoteFieldPacket p(AxFromStream{}, body);
    const AxQuoteFieldAnsData* a = p.getAnsFieldData();
    // An answer for an overlay replaced meanwhile names the other index.
    if (!a || !a->getValueByCodeEx(overlayCode(), 2))
        return;
    overlayStock_->setPreviousPrice(a->getLastClosePriceWidthEx(overlayCode()));
    overlayStock_->setOpenPrice(a->getOpenPriceWithCodeEx(overlayCode()));
    if (overlayStock_->previousPrice() != 0)
        sendOverlayTrendRequest();
}

void AxCompositePage::responseForOverlayTrend(const AxByteData& body)
{
    if (!overlayStock_)
        return;
    AxQuoteLead p(AxFromStream{}, body);
    if (p.answersForOther(overlayCode()))
        return;
    std::vector<AxTrendLeadItem> items = leadItemsFromWire(p.getAnsLeadData());
    trendDataPack_->updateOverlayWithLeadTrendDatas(items, *overlayStock_);
    redrawTrends();
}

void AxCompositePage::responseForTrend(const AxByteData& body, bool ext)
{
    if (ext) {
        // An option's trend: its points in the extended form, then as an ordinary one.
        AxQuoteTrendExt p(AxFromStream{}, body);
        if (forOther(p))
            return;
        std::vector<AxTrendAnsItem> items = trendItemsFromWire(p.getAnsTrendDataExt());
        trendDataPack_->updateWithAnsTrendDatas(items);
        if (const AxBaseRealtimeData* r = p.getRealData())
            applyRecordToPanes(AxCompositeNetEvent::copyRecord(*r), p.getOtherData());
    } else if (AxCompositeNetEvent::isLeadIndex(staticInfo_.basicInfo().code())) {
        AxQuoteLead p(AxFromStream{}, body);
        if (forOther(p))
            return;
        std::vector<AxTrendLeadItem> items = leadItemsFromWire(p.getAnsLeadData());
        trendDataPack_->updateWithLeadTrendDatas(items);
        if (const AxIndexRealtimeData* r = p.getIndexData()) {
            auto record = AxCompositeNetEvent::copyRecord(*r);
            topPane_->updateWithRealtimeData(record);
            leftInfoPaneView_->setRealtimeData(record);
            if (rightInfoPaneView_)
                rightInfoPaneView_->setRealtimeData(record);
        }
    } else {
        AxQuoteTrend p(AxFromStream{}, body);
        if (forOther(p))
            return;
        std::vector<AxTrendAnsItem> items = trendItemsFromWire(p.getAnsTrendData());
        trendDataPack_->updateWithAnsTrendDatas(items);
        if (const AxBaseRealtimeData* r = p.getRealData()) {
            auto record = AxCompositeNetEvent::copyRecord(*r);
            applyRecordToPanes(record, p.getOtherData());
            const AxStockBasicInfo& b = staticInfo_.basicInfo();
            if (tradePaneView_ && (b.stock() || b.HKStock()))
                tradePaneView_->upadateWithStockRealtime(record);
        }
    }
    trendDataPack_->refreshData();
    redrawTrends();
    // The trend's record of an option carries no book; the extended record does.
    if (staticInfo_.basicInfo().isOptionMarket())
        sendRealTimeExt();
}

void AxCompositePage::responseForRealTimeExt(const AxByteData& body)
{
    if (!tradePaneView_)
        return;
    AxQuoteRealTimeExtPacket p(AxFromStream{}, body);
    const AxCodeInfo mine = codeInfo();
    for (const auto& item : p.getAnsRealTimeData()) {
        if (!item || !item->getData())
            continue;
        const AxCodeInfo& c = item->getCodeInfo();
        if (!c.isSameSecurity(mine))
            continue;
        tradePaneView_->upadateWithStockRealtime(AxCompositeNetEvent::copyRecord(*item->getData()));
    }
}

void AxCompositePage::responseForKline(const AxByteData& body)
{
    klineDataPack_->setIsRequesting(false);
    AxQuoteKLine p(AxFromStream{}, body);
    if (forOther(p))
        return;
    const auto& wire = p.getAnsDayData();
    lastRequest_ = static_cast<std::int64_t>(wire.size());
    std::vector<AxKlinePackedBar> bars;
    const std::size_t skip = wire.size() > static_cast<std::size_t>(kBarsPerPage) ? 1 : 0;
    for (std::size_t i = skip; i < wire.size(); ++i)
        bars.push_back(packedBarFromWire(wire[i]));
    klineDataPack_->updateWithStockCompdayDatas(bars);
    // The merge rebuilt the bars from the prices as received.
    applyChuQuan();
    redrawKlines();
}

void AxCompositePage::responseForChuQuan(const AxByteData& body, bool hk)
{
    const AxCodeInfo mine = codeInfo();
    std::optional<AxExRightsRecords> records = axExRightsRecords(body, hk);
    // Nothing, or another security's: the held records stay.
    if (!records)
        return;
    if (!records->code.getCode().isEmpty() && !records->code.isSameSecurity(mine))
        return;
    klineDataPack_->setChuQuanArr(std::move(records->events));
    applyChuQuan();
    redrawKlines();
}

void AxCompositePage::applyChuQuan()
{
    if (klineDataPack_->pointNum() <= 0)
        return;
    const bool adjusted = klinePeriod_ == 16 || klinePeriod_ == 128;
    klineDataPack_->chuQuanWithType(adjusted ? kChuQuanForward : kChuQuanNone);
    klineDataPack_->generateIndicatrix();
}

void AxCompositePage::responseForDetails(const AxByteData& body, bool query)
{
    if (query) {
        if (detailView_)
            detailView_->setGettingData(false);
        AxQuoteMinutePageTick p(AxFromStream{}, body);
        if (!forOther(p) && detailView_)
            detailView_->upadateWithDataArray(p.getAnsTickData());
        return;
    }
    C::registerAutoPush(this, AxAutoPushManager::kTypeRealtime);
    AxQuoteLimitTick p(AxFromStream{}, body);
    if (forOther(p))
        return;
    // The latest ticks never replace a page of the time query (the short column beside
    // the bid/ask levels still takes them).
    if (detailView_ && !detailView_->isQueryDetail())
        detailView_->upadateWithDataArray(p.getAnsTickData());
    if (simpleDetailView_)
        simpleDetailView_->upadateWithDataArray(p.getAnsTickData());
}

void AxCompositePage::responseForDDX(const AxByteData& body)
{
    AxQuoteDDXData p(AxFromStream{}, body);
    if (const AxDDXData* d = p.getResultDDXData(); d && ddeView_)
        ddeView_->updateWithDDXData(*d);
}

void AxCompositePage::responseForHisTrend(const AxByteData& body, std::int64_t date)
{
    AxQuoteReqHisTrend p(AxFromStream{}, body);
    const AxAnsHisTrend* a = p.andHisTrend();
    // An answer for the security shown before a step to the next one is dropped, and so
    // is another day's.
    if (!a || !hasStock_ || forOther(p))
        return;
    if (a->shHead() && a->shHead()->lDate() != 0 && a->shHead()->lDate() != date)
        return;
    auto day = std::make_shared<AxTrendDataPackHD>();
    if (AxCompositeNetEvent::readTrendHistory(*a, staticInfo_, *day).empty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("无对应分时数据"));
        return;
    }
    if (settingView_)
        settingView_->showHistoryTrend(std::move(day));
}

// --- pushes --------------------------------------------------------------------------------

std::optional<QList<AxPushCode>> AxCompositePage::getAutoPushDataWithPushType(int pushType)
{
    if (!hasStock_)
        return std::nullopt;
    return axPushCodesOf(codeInfo(), staticInfo_.basicInfo().index(), pushType);
}

void AxCompositePage::onAutoPushDataArrived(const AxPushRecords& records)
{
    const AxCodeInfo mine = codeInfo();
    for (const AxPushRecord& r : records) {
        if (const AxCapitalFlowStruct* cf = AxQuotePushDecoders::capitalFlowOf(r)) {
            applyCapitalFlow(*cf);
            return;
        }
        const AxRealtimeItemRef rt = AxQuotePushDecoders::realtimeOf(r);
        if (!rt)
            continue;
        const AxCodeInfo& c = rt->getCodeInfo();
        if (c.isSameSecurity(mine)) {
            const AxRealtimeRecordRef d = rt->getData();
            if (!d)
                return;
            applyRealtime(rt);
            // After pushes without any opening price, the first with one reloads all.
            if (d->getOpen() != 0 || d->getBuyPrice1() != 0 || d->getSellPrice1() != 0) {
                if (openCheckNum_ >= 4)
                    sendRequest();
                openCheckNum_ = 0;
            } else {
                ++openCheckNum_;
            }
            continue;
        }
        applyCompanionRecord(rt);
    }
}

void AxCompositePage::applyCompanionRecord(const AxRealtimeItemRef& rt)
{
    if (!hasStock_ || !staticInfo_.basicInfo().index() || !rt.getData())
        return;
    // The section turnovers of an index: the pushed total volume, which is what the
    // snapshot's field 50 gives, so a push and an answer show the same figure.
    const QString code = rt.getCodeInfo().getCode();
    const std::int64_t volume = rt.getData()->getTotal();
    if (code == QLatin1String("1A0002") || code == QLatin1String("2C02"))
        leftInfoPaneView_->setAStockVolume(volume);
    else if (code == QLatin1String("1A0003") || code == QLatin1String("2C03"))
        leftInfoPaneView_->setBStockVolume(volume);
    else if (code == QLatin1String("1B0012") || code == QLatin1String("399005"))
        leftInfoPaneView_->setNationVolume(volume);
    else if (code == QLatin1String("1B0011") || code == QLatin1String("399006"))
        leftInfoPaneView_->setFundVolume(volume);
    else
        return;
    leftInfoPaneView_->setNeedsDisplay();
}

void AxCompositePage::applyCapitalFlow(const AxCapitalFlowStruct& record)
{
    if (!ddeView_)
        return;
    ddeView_->updateWithCapData(record);
    sendDDXRequest();
}

void AxCompositePage::applyRecordToPanes(const std::shared_ptr<const AxBaseRealtimeData>& record,
                                         const AxStockOtherData* other)
{
    topPane_->updateWithRealtimeData(record);
    leftInfoPaneView_->updateWithRealtimeData(record, other);
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    if (rightInfoPaneView_ && !b.stock() && !b.HKStock())
        rightInfoPaneView_->updateWithRealtimeData(record, other);
}

void AxCompositePage::applyRealtime(const AxRealtimeItemRef& rt)
{
    const AxRealtimeRecordRef d = rt.getData();
    if (!d)
        return;
    const AxTrendRealtime point = AxCompositeNetEvent::trendPointOf(rt);
    if (trendDataPack_->updateWithRealTimeData(point))
        lastTrendTime_ = compositepage::wallSeconds();
    else if (compositepage::wallSeconds() - lastTrendTime_ >= kTrendRefreshSeconds)
        sendTrendOrExtRequest();
    staticInfo_.currentPrice = d->getNewPrice();
    // The panes keep the record beyond the push: a copy of it.
    const std::shared_ptr<const AxBaseRealtimeData> record = d.copy();
    const AxStockOtherData other = rt.getOtherData();
    applyRecordToPanes(record, &other);
    // The records with a book.
    if (tradePaneView_
        && (d.is<AxStockRealtimeData>() || d.is<AxHongKongRealtimeData>() || d.is<AxOPTRealtimeData>()))
        tradePaneView_->upadateWithStockRealtime(record);
    for (AxDetailView* v : {simpleDetailView_, detailView_}) {
        if (!v || v->isHidden() || v->isQueryDetail())
            continue;
        const auto& pre = v->lastTickData();
        v->updateWithTickData(AxStockTickData::initWithRealtimeData(rt, pre ? &*pre : nullptr));
    }
    redrawTrends();
    leftInfoPaneView_->setNeedsDisplay();
}

void AxCompositePage::redrawPanes(AxChartCanvas& c)
{
    trendView_->drawInto(c, trendView_->width(), trendView_->height());
    if (ddeView_ && !ddeView_->isHidden())
        ddeView_->draw(c);
}

} // namespace ax
