#include "quote/stock/AxCompositeNetEvent.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/answers/AxExRights.h"
#include "quote/protocol/answers/AxHisTrend.h"
#include "quote/protocol/answers/AxKLine.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/answers/AxTick.h"
#include "quote/protocol/answers/AxTrend.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/protocol/records/AxRealtimeBlock.h"

#include <cmath>

namespace ax {

namespace {

using C = AxNetworkController;

// Fields asked for every security, in wire order.
// Extra fields of the Hong Kong connect type 0x2601.
constexpr std::uint16_t kConnectType = 0x2601;
constexpr std::int16_t kOptionMarket = 0x7000;

std::int64_t wallSeconds() { return static_cast<std::int64_t>(std::floor(axp::Clock::current().wallSeconds())); }

} // namespace

AxCompositeNetEvent::AxCompositeNetEvent()
    : klineDataPack_(std::make_shared<AxKlineDataPackHD>()), trendDataPack_(std::make_shared<AxTrendDataPackHD>())
{
}

AxCompositeNetEvent::~AxCompositeNetEvent() { clearEvent(); }

void AxCompositeNetEvent::setDelegate(AxCompositeNetEventDelegate* d)
{
    delegate_ = d ? AxWeakRef<AxCompositeNetEventDelegate>(d, d->liveToken()) : AxWeakRef<AxCompositeNetEventDelegate>();
}

std::vector<AxCodeInfo> AxCompositeNetEvent::companionCodes(std::int16_t codeType)
{
    if ((static_cast<std::uint16_t>(codeType) >> 8) == 0x12)
        return {AxCodeInfo(QStringLiteral("2C02"), 0x1200), AxCodeInfo(QStringLiteral("2C03"), 0x1200),
                AxCodeInfo(QStringLiteral("399005"), 0x1200), AxCodeInfo(QStringLiteral("399006"), 0x1200)};
    return {AxCodeInfo(QStringLiteral("1A0002"), 0x1100), AxCodeInfo(QStringLiteral("1A0003"), 0x1100),
            AxCodeInfo(QStringLiteral("1B0012"), 0x1100), AxCodeInfo(QStringLiteral("1B0011"), 0x1100)};
}

std::shared_ptr<const AxBaseRealtimeData> AxCompositeNetEvent::copyRecord(const AxBaseRealtimeData& r)
{
    std::unique_ptr<AxBaseRealtimeData> c = AxBaseRealtimeData::emptyRecordOf(r.values().layout());
    if (!c)
        return nullptr;
    c->values() = r.values();
    return c;
}

AxTrendRealtime AxCompositeNetEvent::trendPointOf(const AxRealtimeItemRef& item)
{
    AxTrendRealtime p;
    p.time = item.getOtherData().getTime();
    if (const AxRealtimeRecordRef d = item.getData()) {
        p.newPrice = d->getNewPrice();
        p.total = d->getTotal();
        // Records without these fields (every kind but an index) read 0.
        p.lead = static_cast<std::int16_t>(d->value(AxSlot::Lead));
        p.riseTrend = static_cast<std::int16_t>(d->value(AxSlot::RiseTrend));
        p.fallTrend = static_cast<std::int16_t>(d->value(AxSlot::FallTrend));
    }
    return p;
}

namespace {

// A record object or a pushed record's view: the same reads.
template <typename Record>
AxKlineToday todayOf(const Record& r)
{
    const QDate day = axp::exchangeToday();
    AxKlineToday t;
    t.date = std::uint64_t(day.year() * 10000 + day.month() * 100 + day.day());
    t.open = r.getOpen();
    t.high = r.getMaxPrice();
    t.low = r.getMinPrice();
    t.close = r.getNewPrice();
    t.total = r.getTotal();
    t.amount = double(r.totalAmount());
    return t;
}

} // namespace

AxKlineToday AxCompositeNetEvent::klineTodayOf(const AxBaseRealtimeData& r) { return todayOf(r); }

void AxCompositeNetEvent::noteToday(const AxBaseRealtimeData* r)
{
    if (!r)
        return;
    lastToday_ = klineTodayOf(*r);
    klineDataPack_->updateWithToday(*lastToday_);
}

void AxCompositeNetEvent::noteToday(const AxRealtimeRecordRef& r)
{
    if (!r)
        return;
    lastToday_ = todayOf(r);
    klineDataPack_->updateWithToday(*lastToday_);
}

bool AxCompositeNetEvent::isLeadIndex(const QString& code)
{
    return code.compare(QLatin1String("1a0001"), Qt::CaseInsensitive) == 0 ||
           code.compare(QLatin1String("2a01"), Qt::CaseInsensitive) == 0;
}

AxCodeInfo AxCompositeNetEvent::codeInfo() const
{
    const AxStockBasicInfo& b = pStaticInfo_.basicInfo();
    return AxCodeInfo(b.code(), static_cast<std::int16_t>(b.type()));
}

void AxCompositeNetEvent::resetStores()
{
    trendDataPack_->endPulsing();
    const std::int64_t period = klineDataPack_->period();
    trendDataPack_ = std::make_shared<AxTrendDataPackHD>();
    klineDataPack_ = std::make_shared<AxKlineDataPackHD>();
    lastToday_.reset();
    if (period != 0)
        klineDataPack_->setPeriod(period);
}

void AxCompositeNetEvent::configStock(const AxStockStaticInfo& info)
{
    if (hasStock_ && info.isEqualTo(pStaticInfo_))
        return;
    pStaticInfo_ = info;
    hasStock_ = true;
    resetStores();
    // Answers still on their way belong to the previous security.
    answers_.dropAll();
    C::removeNetworkListener(this);
    if (subscribed_)
        registerPush();
}

void AxCompositeNetEvent::setOverlayStock(std::shared_ptr<AxStockBasicInfo> s)
{
    if (s == overlayStock_ || (s && overlayStock_ && s->code() == overlayStock_->code() && s->type() == overlayStock_->type()))
        return;
    // The previous index's snapshot and curve must not be drawn as the new one's: neither
    // its answers still out nor the curve the store holds (until the new index's comes, no
    // overlay is drawn).
    answers_.drop(kSenderOverlayField);
    answers_.drop(kSenderOverlayTrend);
    if (trendDataPack_)
        trendDataPack_->clearOverlay();
    overlayStock_ = std::move(s);
}

void AxCompositeNetEvent::clearEvent()
{
    lastTrendTime_ = 0;
    C::unregisterAutoPush(this);
    subscribed_ = false;
    answers_.dropAll();
    C::removeNetworkListener(this);
}

bool AxCompositeNetEvent::send(std::shared_ptr<AxQuotePacket> packet, int senderId, const QString& key, int kind)
{
    AxNetEvent ev(std::move(packet));
    ev.setSenderId(senderId);
    return answers_.send(ev, kind != 0 ? kind : senderId, key);
}

QString AxCompositeNetEvent::securityKey() const
{
    const AxCodeInfo c = codeInfo();
    return c.getCode() + QLatin1Char(':') + QString::number(c.codeTypePattern());
}

QString AxCompositeNetEvent::klineKey() const { return securityKey() + QLatin1Char('/') + QString::number(klinePeriod_); }

QString AxCompositeNetEvent::overlayKey() const
{
    return overlayStock_ ? overlayStock_->code() + QLatin1Char(':') + QString::number(overlayStock_->type()) : QString();
}

void AxCompositeNetEvent::registerPush()
{
    subscribed_ = true;
    C::registerAutoPush(this, AxAutoPushManager::kTypeRealtime);
}

// --- requests -------------------------------------------------------------------------

// The new stock page's snapshot, apart from axSnapshotRequest: a three-board security also
// asks field -18, and an option's fields go by the security's own market (never an index's).
void AxCompositeNetEvent::sendFieldRequest()
{
    if (!hasStock_)
        return;
    const AxStockBasicInfo& b = pStaticInfo_.basicInfo();
    const AxCodeInfo code = codeInfo();
    auto p = std::make_shared<AxQuoteFieldPacket>();
    p->addReqData(code);
    if (b.index())
        for (const AxCodeInfo& c : companionCodes(code.getCodeType()))
            p->addReqData(c);
    else if (b.threeBoad())
        p->addReqField(-18);
    if (code.codeTypePattern() == kConnectType)
        for (int f : kStockConnectFieldIds)
            p->addReqField(f);
    for (int f : kStockCommonFieldIds)
        p->addReqField(f);
    if (!b.index() && code.getMarket() == kOptionMarket) {
        p->addReqField(117);
        p->addReqField(77);
    }
    send(p, kSenderField, securityKey());
}

void AxCompositeNetEvent::sendTrendRequest()
{
    if (!hasStock_)
        return;
    const AxCodeInfo code = codeInfo();
    if (pStaticInfo_.basicInfo().isOptionMarket()) {
        auto p = std::make_shared<AxQuoteTrendExt>();
        p->addReqCodeInfo(code);
        send(p, kSenderTrendExt, securityKey());
    } else {
        send(axTrendRequest(code), kSenderTrend, securityKey());
    }
    lastTrendTime_ = wallSeconds();
}

void AxCompositeNetEvent::sendTrendHistoryRequestWithDate(std::int64_t date)
{
    if (!hasStock_)
        return;
    auto p = std::make_shared<AxQuoteReqHisTrend>();
    p->setCodeInfo(codeInfo());
    p->setLDate(date);
    // The day asked: its answer names it in its head, and only the latest day counts.
    send(p, kSenderTrendHis, QString::number(date));
}

void AxCompositeNetEvent::sendRealtimeRequest()
{
    if (!hasStock_)
        return;
    const AxStockBasicInfo& b = pStaticInfo_.basicInfo();
    if (b.isOptionMarket() || b.HKStock()) {
        auto p = std::make_shared<AxQuoteRealTimeExtPacket>();
        p->addReqCodeInfo(codeInfo());
        send(p, kSenderRealtimeExt, securityKey());
    } else {
        auto p = std::make_shared<AxQuoteRealTime>();
        p->addReqCodeInfo(codeInfo());
        send(p, kSenderRealtime, securityKey());
    }
}

void AxCompositeNetEvent::sendDetailRequest()
{
    if (!hasStock_)
        return;
    send(axLatestTicksRequest(codeInfo(), 21), kSenderDetail, securityKey());
}

namespace {

// The first block of an ex-rights answer, each of its items made a record by `fill`.
template <class Answer, class Fill>
std::optional<AxExRightsRecords> firstExRightsBlock(const AxByteData& body, Fill fill)
{
    Answer p(AxFromStream{}, body);
    const auto* blocks = p.getXRDatas();
    if (!blocks || blocks->empty())
        return std::nullopt;
    AxExRightsRecords out;
    out.code = blocks->front().codeInfo();
    for (const auto& it : blocks->front().xrItems()) {
        ChuQuan q;
        fill(it, q);
        out.events.push_back(q);
    }
    return out;
}

} // namespace

std::optional<AxExRightsRecords> axExRightsRecords(const AxByteData& body, bool hk)
{
    if (hk)
        return firstExRightsBlock<AxQuoteSimpleXRHK>(body, [](const auto& it, ChuQuan& q) {
            q.valueTime = it.exDate();
            q.exDate = it.exDate();
            q.ratioAdjustingFactor = it.ratioAdjustingFactor();
            q.type = 1;
        });
    return firstExRightsBlock<AxQuoteSimpleXR>(body, [](const auto& it, ChuQuan& q) {
        // The exchange's day, whatever the device's zone.
        q.valueTime = ChuQuan::valueTimeFromSeconds(it.nTime());
        q.sg = it.fSg();
        q.pg = it.fPg();
        q.pgPrice = it.fPgPrice();
        q.give = it.fGive();
    });
}

std::shared_ptr<AxQuotePacket> axExRightsRequest(const AxCodeInfo& code, bool hk)
{
    if (hk) {
        auto p = std::make_shared<AxQuoteSimpleXRHK>();
        p->addCodeInfoDatas(code);
        return p;
    }
    auto p = std::make_shared<AxQuoteSimpleXR>();
    p->addCodeInfoDatas(code);
    return p;
}

std::shared_ptr<AxQuotePacket> axOverlayFieldRequest(const AxCodeInfo& index)
{
    auto p = std::make_shared<AxQuoteFieldPacket>();
    p->addReqData(index);
    p->addReqField(2);
    p->addReqField(46);
    return p;
}

std::shared_ptr<AxQuotePacket> axSnapshotRequest(const AxStockBasicInfo& b, const std::optional<AxCodeInfo>& overlay,
                                                 bool hongKongTwoFields)
{
    const AxCodeInfo code(b.code(), static_cast<std::int16_t>(b.type()));
    auto p = std::make_shared<AxQuoteFieldPacket>();
    p->addReqData(code);
    if (overlay)
        p->addReqData(*overlay);
    AxCodeInfo last = code;
    if (b.index())
        for (const AxCodeInfo& c : AxCompositeNetEvent::companionCodes(code.getCodeType())) {
            p->addReqData(c);
            last = c;
        }
    if (code.codeTypePattern() == 0x2601)
        for (int f : kStockConnectFieldIds)
            p->addReqField(f);
    if (hongKongTwoFields && last.getMarket() == 0x2000) {
        p->addReqField(2);
        p->addReqField(1);
    } else {
        for (int f : kStockCommonFieldIds)
            p->addReqField(f);
    }
    if (last.getMarket() == 0x7000) {
        p->addReqField(117);
        p->addReqField(77);
    }
    return p;
}

namespace {
// A request of kind `Packet` for one security.
template <class Packet>
std::shared_ptr<AxQuotePacket> askedForCode(const AxCodeInfo& code)
{
    auto p = std::make_shared<Packet>();
    p->addReqCodeInfo(code);
    return p;
}
} // namespace

std::shared_ptr<AxQuotePacket> axTrendRequest(const AxCodeInfo& code)
{
    return AxCompositeNetEvent::isLeadIndex(code.getCode()) ? askedForCode<AxQuoteLead>(code) : askedForCode<AxQuoteTrend>(code);
}

std::shared_ptr<AxQuotePacket> axLatestTicksRequest(const AxCodeInfo& code, int count)
{
    auto p = std::make_shared<AxQuoteLimitTick>();
    p->setAlignment(0);
    p->setReqCodeInfo(code);
    p->setReqQuantity(count);
    return p;
}

std::shared_ptr<AxQuotePacket> axTickPageRequest(const AxCodeInfo& code, std::int16_t beginTime, std::int32_t queryBegin, int count)
{
    auto p = std::make_shared<AxQuoteMinutePageTick>();
    AxReqMinuteTickData& r = p->reqtickinfo();
    r.setCodeInfo(code);
    r.setNMin(static_cast<std::int16_t>(beginTime + 1));
    r.setNOffset(static_cast<std::int16_t>(queryBegin));
    r.setNCount(static_cast<std::int16_t>(count));
    return p;
}

const AxQuoteFieldAnsData* axFillFromFieldAnswer(const AxQuoteFieldPacket& answer, AxStockStaticInfo& info)
{
    const AxQuoteFieldAnsData* a = answer.getAnsFieldData();
    const AxStockBasicInfo& b = info.basicInfo();
    const AxCodeInfo code(b.code(), static_cast<std::int16_t>(b.type()));
    if (!a || !a->getValueByCodeEx(code, 2))
        return nullptr;
    info.fillFromFieldAnswer(*a, code);
    return a;
}

AxByteData axBodyOf(AxNetEvent& answer)
{
    const AxByteData* b = answer.getMessageBody();
    return b ? *b : AxByteData();
}

AxRealtimeItemRef axRealtimeOfSecurity(const AxPushRecord& record, const AxCodeInfo& mine)
{
    const AxRealtimeItemRef rt = AxQuotePushDecoders::realtimeOf(record);
    if (!rt || !rt->getCodeInfo().isSameSecurity(mine))
        return {};
    return rt;
}

QList<AxPushCode> axPushCodesOf(const AxCodeInfo& code, bool index, int pushType)
{
    QList<AxPushCode> codes{AxQuotePushDecoders::pushCodeOf(code)};
    if (pushType == AxAutoPushManager::kTypeRealtime && index)
        for (const AxCodeInfo& c : AxCompositeNetEvent::companionCodes(code.getCodeType()))
            codes.append(AxQuotePushDecoders::pushCodeOf(c));
    return codes;
}

void AxCompositeNetEvent::sendChuQuanRequest()
{
    if (!hasStock_)
        return;
    const bool hk = pStaticInfo_.basicInfo().HKStock();
    // For the bars of the period now: a period change drops it.
    send(axExRightsRequest(codeInfo(), hk), hk ? kSenderChuQuanHK : kSenderChuQuan, klineKey());
}

void AxCompositeNetEvent::sendOverlayFieldRequest()
{
    if (!hasStock_ || !overlayStock_)
        return;
    const int layout = pStaticInfo_.basicInfo().layoutType();
    if (layout == 1 || layout == 3 || layout == 7)
        return;
    send(axOverlayFieldRequest(AxCodeInfo(overlayStock_->code(), static_cast<std::int16_t>(overlayStock_->type()))),
         kSenderOverlayField, overlayKey());
}

void AxCompositeNetEvent::sendOverlayTrendRequest()
{
    if (!overlayStock_)
        return;
    auto p = std::make_shared<AxQuoteLead>();
    p->addReqCodeInfo(AxCodeInfo(overlayStock_->code(), static_cast<std::int16_t>(overlayStock_->type())));
    send(p, kSenderOverlayTrend, overlayKey());
}

void AxCompositeNetEvent::sendKlineRequestWithPeriod(std::int64_t period)
{
    if (!hasStock_)
        return;
    // Nothing asked for the previous period (bars, older bars, their ex-rights records)
    // may become the new period's first load, nor end its loading.
    for (int kind : {int(kSenderKline), kKindKlineOlder, int(kSenderChuQuan), int(kSenderChuQuanHK)})
        answers_.drop(kind);
    klinePeriod_ = period;
    klineDataPack_->setPeriod(period);
    klineDataPack_->setIsRequesting(false);
    auto p = std::make_shared<AxQuoteKLine>();
    p->setReqCodeInfo(codeInfo());
    p->setreqBeginPosition(0);
    p->setReqDay(static_cast<int>(klineRequestNum_ + 1));
    p->setReqPeriod(static_cast<std::uint16_t>(period));
    send(p, kSenderKline, klineKey());
}

void AxCompositeNetEvent::sendKlineHistoryRequest()
{
    if (!hasStock_ || klineDataPack_->pointNum() < 1 || lastKlineRequest_ != klineRequestNum_ + 1)
        return;
    klineDataPack_->setIsRequesting(true);
    auto p = std::make_shared<AxQuoteKLine>();
    p->setReqCodeInfo(codeInfo());
    p->setreqBeginPosition(klineDataPack_->pointNum());
    p->setReqDay(static_cast<int>(klineRequestNum_ + 1));
    p->setReqPeriod(static_cast<std::uint16_t>(klinePeriod_));
    send(p, kSenderKline, klineKey(), kKindKlineOlder);
}

// --- answers ----------------------------------------------------------------------------

bool AxCompositeNetEvent::stillAsked(int sender, const QString& asked) const
{
    switch (sender) {
    case kSenderKline:
    case kSenderChuQuan:
    case kSenderChuQuanHK: return asked == klineKey();
    case kSenderOverlayField:
    case kSenderOverlayTrend: return overlayStock_ && asked == overlayKey();
    case kSenderTrendHis: return true; // the latest day asked; its head says which day it is
    default: return asked == securityKey();
    }
}

bool AxCompositeNetEvent::onNetResponse(AxNetEvent& e)
{
    const int sender = e.getSenderId();
    // An answer of a request dropped or superseded, or asked for what no longer holds
    // (another period, another overlay), belongs to another moment: not even its
    // failure counts now.
    const std::optional<QString> asked = answers_.take(e);
    if (!asked || !stillAsked(sender, *asked))
        return false;
    // A failure is looked at before anything is decoded.
    if (e.getReturnCode() != 0 || e.getErrorNO() != 0) {
        // An ex-rights failure while bars of the period wait is not theirs.
        const bool exRights = sender == kSenderChuQuan || sender == kSenderChuQuanHK;
        if (sender == kSenderKline || (exRights && !klineWaits()))
            failKline();
        return false;
    }
    const AxByteData body = axBodyOf(e);
    switch (sender) {
    case kSenderField:
        responseForField(body);
        registerPush();
        break;
    case kSenderTrend:
    case kSenderTrendExt: responseForTrend(body, sender); break;
    case kSenderTrendHis: responseForTrendHistory(body, asked->toLongLong()); break;
    case kSenderRealtime: responseForRealtime(body, false); break;
    case kSenderRealtimeExt: responseForRealtime(body, true); break;
    case kSenderKline: responseForKline(body); break;
    case kSenderDetail: responseForDetail(body); break;
    case kSenderOverlayField: responseForOverlayField(body); break;
    case kSenderOverlayTrend: responseForOverlayTrend(body); break;
    case kSenderChuQuan: responseForChuQuan(body, false); break;
    case kSenderChuQuanHK: responseForChuQuan(body, true); break;
    default: break;
    }
    return true;
}

bool AxCompositeNetEvent::answerIsForOtherSecurity(const AxQuotePacket& p) const { return p.answersForOther(codeInfo()); }

void AxCompositeNetEvent::failKline()
{
    klineDataPack_->setIsRequesting(false);
    if (auto* d = delegate())
        d->cneDidFailKlineRequest(*this, *klineDataPack_);
}

void AxCompositeNetEvent::responseForField(const AxByteData& body)
{
    AxQuoteFieldPacket p(AxFromStream{}, body);
    const AxQuoteFieldAnsData* a = axFillFromFieldAnswer(p, pStaticInfo_);
    if (!a)
        return;
    const auto& basic = pStaticInfo_.basicInfoPtr();
    trendDataPack_->setParser(basic);
    trendDataPack_->refreshData();
    klineDataPack_->setParser(basic);
    if (auto* d = delegate())
        d->cneDidFinishFieldRequest(*this, *a);
    if (overlayStock_) {
        const AxCodeInfo oc(overlayStock_->code(), static_cast<std::int16_t>(overlayStock_->type()));
        overlayStock_->setPreviousPrice(a->getLastClosePriceWidthEx(oc));
        overlayStock_->setOpenPrice(a->getOpenPriceWithCodeEx(oc));
        if (overlayStock_->previousPrice() != 0)
            sendOverlayTrendRequest();
    }
}

void AxCompositeNetEvent::responseForTrend(const AxByteData& body, int senderId)
{
    const AxCodeInfo code = codeInfo();
    if (senderId == kSenderTrend && isLeadIndex(code.getCode())) {
        AxQuoteLead p(AxFromStream{}, body);
        if (answerIsForOtherSecurity(p))
            return;
        std::vector<AxTrendLeadItem> items = leadItemsFromWire(p.getAnsLeadData());
        trendDataPack_->updateWithLeadTrendDatas(items);
        trendDataPack_->refreshData();
        noteToday(p.getIndexData());
        if (auto* d = delegate())
            d->cneDidFinishTrendRequest(*this, *trendDataPack_, p.getIndexData(), nullptr);
        return;
    }
    std::unique_ptr<AxQuoteTrend> p;
    std::vector<AxTrendAnsItem> items;
    if (senderId == kSenderTrendExt) {
        auto ext = std::make_unique<AxQuoteTrendExt>(AxFromStream{}, body);
        items = trendItemsFromWire(ext->getAnsTrendDataExt());
        p = std::move(ext);
    } else {
        p = std::make_unique<AxQuoteTrend>(AxFromStream{}, body);
        items = trendItemsFromWire(p->getAnsTrendData());
    }
    if (answerIsForOtherSecurity(*p))
        return;
    trendDataPack_->updateWithAnsTrendDatas(items);
    trendDataPack_->refreshData();
    noteToday(p->getRealData());
    if (auto* d = delegate())
        d->cneDidFinishTrendRequest(*this, *trendDataPack_, p->getRealData(), p->getOtherData());
}

std::vector<AxTrendHisItem> AxCompositeNetEvent::readTrendHistory(const AxAnsHisTrend& a, const AxStockStaticInfo& info,
                                                                   AxTrendDataPackHD& day)
{
    const AxStockBasicInfo& b = info.basicInfo();
    day.setParser(info.basicInfoPtr());
    std::int64_t pre = a.shHead() ? a.shHead()->lPrevClose() : 0;
    if (pre == 0)
        pre = b.isOptionMarket() ? b.zuoshouPrice() : b.previousPrice();
    day.setPrePrice(pre);
    std::vector<AxTrendHisItem> points;
    for (const auto& w : a.shData())
        points.push_back({w.lNewPrice(), w.lTotal()});
    day.updateWithHisTrendDatas(points);
    return points;
}

void AxCompositeNetEvent::responseForTrendHistory(const AxByteData& body, std::int64_t date)
{
    AxQuoteReqHisTrend p(AxFromStream{}, body);
    const AxAnsHisTrend* a = p.andHisTrend();
    if (!a || answerIsForOtherSecurity(p))
        return;
    // Another day's minutes are not the asked day's, whatever came in between.
    if (a->shHead() && a->shHead()->lDate() != 0 && a->shHead()->lDate() != date)
        return;
    AxTrendDataPackHD day;
    const std::vector<AxTrendHisItem> points = readTrendHistory(*a, pStaticInfo_, day);
    if (auto* d = delegate())
        d->cneDidFinishTrendHisRequest(*this, day, points);
}

void AxCompositeNetEvent::responseForRealtime(const AxByteData& body, bool ext)
{
    std::unique_ptr<AxQuoteRealTime> p = ext ? std::make_unique<AxQuoteRealTimeExtPacket>(AxFromStream{}, body)
                                             : std::make_unique<AxQuoteRealTime>(AxFromStream{}, body);
    const AxCodeInfo mine = codeInfo();
    for (const auto& item : p->getAnsRealTimeData()) {
        if (!item || !item->getData())
            continue;
        const AxCodeInfo& c = item->getCodeInfo();
        if (!c.isSameSecurity(mine))
            continue;
        if (auto* d = delegate())
            d->cneDidFinishRealtimeRequest(*this, *item->getData(), item->getOtherData());
    }
}

void AxCompositeNetEvent::responseForKline(const AxByteData& body)
{
    AxQuoteKLine p(AxFromStream{}, body);
    if (answerIsForOtherSecurity(p)) {
        failKline();
        return;
    }
    const auto& wire = p.getAnsDayData();
    lastKlineRequest_ = static_cast<std::int64_t>(wire.size());
    std::vector<AxKlinePackedBar> bars;
    bars.reserve(wire.size());
    // A bar beyond the page only tells that older history exists.
    const std::size_t skip = static_cast<std::int64_t>(wire.size()) > klineRequestNum_ ? 1 : 0;
    for (std::size_t i = skip; i < wire.size(); ++i)
        bars.push_back(packedBarFromWire(wire[i]));
    klineDataPack_->setParser(pStaticInfo_.basicInfoPtr());
    klineDataPack_->updateWithStockCompdayDatas(bars);
    // The answer was made after the records that came before it.
    klineDataPack_->setTodayIncluded(lastToday_);
    sendChuQuanRequest();
}

void AxCompositeNetEvent::responseForChuQuan(const AxByteData& body, bool hk)
{
    // While a page of bars of the period waits, its answer asks the records again and
    // that answer reports the K-line; this one would report bars not yet there.
    if (klineWaits())
        return;
    if (std::optional<AxExRightsRecords> records = axExRightsRecords(body, hk))
        klineDataPack_->setChuQuanArr(std::move(records->events));
    klineDataPack_->setIsRequesting(false);
    if (auto* d = delegate())
        d->cneDidFinishKlineRequest(*this, *klineDataPack_);
}

void AxCompositeNetEvent::responseForDetail(const AxByteData& body)
{
    registerPush();
    AxQuoteLimitTick p(AxFromStream{}, body);
    if (answerIsForOtherSecurity(p))
        return;
    if (auto* d = delegate())
        d->cneDidFinishDetailRequest(*this, p.getAnsTickData());
}

void AxCompositeNetEvent::responseForOverlayField(const AxByteData& body)
{
    if (!overlayStock_)
        return;
    AxQuoteFieldPacket p(AxFromStream{}, body);
    const AxQuoteFieldAnsData* a = p.getAnsFieldData();
    if (!a)
        return;
    const AxCodeInfo oc(overlayStock_->code(), static_cast<std::int16_t>(overlayStock_->type()));
    overlayStock_->setPreviousPrice(a->getLastClosePriceWidthEx(oc));
    overlayStock_->setOpenPrice(a->getOpenPriceWithCodeEx(oc));
    if (overlayStock_->previousPrice() != 0)
        sendOverlayTrendRequest();
}

void AxCompositeNetEvent::responseForOverlayTrend(const AxByteData& body)
{
    if (!overlayStock_)
        return;
    AxQuoteLead p(AxFromStream{}, body);
    // The curve is drawn and named as the overlay now: it must be that index's.
    if (p.answersForOther(AxCodeInfo(overlayStock_->code(), std::int16_t(overlayStock_->type()))))
        return;
    std::vector<AxTrendLeadItem> items = leadItemsFromWire(p.getAnsLeadData());
    trendDataPack_->updateOverlayWithLeadTrendDatas(items, *overlayStock_);
    if (auto* d = delegate())
        d->cneDidFinishOverlayFieldRequest(*this, *trendDataPack_);
}

// --- pushes -------------------------------------------------------------------------------

std::optional<QList<AxPushCode>> AxCompositeNetEvent::getAutoPushDataWithPushType(int pushType)
{
    if (!hasStock_)
        return std::nullopt;
    return axPushCodesOf(codeInfo(), pStaticInfo_.basicInfo().index(), pushType);
}

void AxCompositeNetEvent::onAutoPushDataArrived(const AxPushRecords& records)
{
    // The K-line bars follow the security's own record before the delegate draws.
    const AxCodeInfo mine = codeInfo();
    for (const AxPushRecord& rec : records)
        if (const AxRealtimeItemRef item = AxQuotePushDecoders::realtimeOf(rec))
            if (item->getCodeInfo().codeTypePattern() == mine.codeTypePattern() &&
                item->getCodeInfo().getCode() == mine.getCode())
                noteToday(item->getData());
    auto* d = delegate();
    if (!d || !d->cneAutoPushDataArrive(*this, records))
        return;
    if (lastTrendTime_ != 0 && wallSeconds() - lastTrendTime_ >= kTrendRefreshSeconds) {
        sendTrendRequest();
        sendOverlayFieldRequest();
    }
}

} // namespace ax
