#include "quote/stock/tick/AxStockDetailQuery.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Screen.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/answers/AxTick.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/protocol/records/AxRealtimeRecords.h"
#include "quote/stock/AxCompositeNetEvent.h"
#include "quote/stock/blocks/AxRelativeBlockView.h"

namespace ax {

namespace {

using C = AxNetworkController;

constexpr std::uint16_t kConnectType = 0x2601;
constexpr std::int16_t kOptionMarket = 0x7000;

} // namespace

AxStockDetailQuery::AxStockDetailQuery(const axp::Rect& frame) : AxViewPage(frame) {}

AxStockDetailQuery::~AxStockDetailQuery()
{
    unregisterPush();
    answers_.dropAll();
    C::removeNetworkListener(this);
}

AxStockDetailQuery* AxStockDetailQuery::createStockDetailQueryPage(const QVariant& params)
{
    const QVariant entry = params.toMap().value(QStringLiteral("codeInfo"));
    if (!stockOf(entry))
        return nullptr;
    const axp::Size page = axp::Screen::main().pageSize();
    auto* p = new AxStockDetailQuery(axp::Rect(0, 0, page.width(), page.height()));
    p->setCodeList(QVariantList{entry}, 0);
    return p;
}

std::shared_ptr<AxStockBasicInfo> AxStockDetailQuery::stockOf(const QVariant& entry) { return axStockFromEntry(entry); }

void AxStockDetailQuery::setCodeList(const QVariantList& list, int index)
{
    if (list.isEmpty())
        return;
    switchCodeList_ = list;
    codeIndex_ = index >= 0 && index < list.size() ? index : 0;
    if (auto s = stockOf(list.at(codeIndex_)))
        setBasicInfo(s);
    const auto& b = staticInfo_.basicInfoPtr();
    const axp::Size page = axp::Screen::main().pageSize();
    if (!detailView_ && b) {
        const double h = axp::Screen::main().height() - 64;
        if (b->future()) {
            detailView_ = new AxDetailView(axp::Rect(0, 0, page.width(), h));
            detailView_->setType(1);
        } else if (b->stock() || b->HKStock() || b->isOptionMarket()) {
            detailView_ = new AxDetailView(axp::Rect(0, 0, axp::Screen::main().width(), h));
            detailView_->setType(0);
        }
        if (detailView_) {
            detailView_->setDelegate(this);
            addSubview(detailView_);
        }
    }
    if (!simpleDetailView_) {
        simpleDetailView_ = new AxDetailView(axp::Rect(200, 5, 120, axp::Screen::main().height() - 64));
        simpleDetailView_->setType(2);
        simpleDetailView_->setHidden(true);
        simpleDetailView_->setDelegate(this);
        addSubview(simpleDetailView_);
    }
    showSecurity();
}

void AxStockDetailQuery::showSecurity()
{
    if (detailView_)
        detailView_->setBasicInfo(staticInfo_.basicInfoPtr());
    if (simpleDetailView_)
        simpleDetailView_->setBasicInfo(staticInfo_.basicInfoPtr());
}

void AxStockDetailQuery::setBasicInfo(const std::shared_ptr<AxStockBasicInfo>& info)
{
    if (!info || info == staticInfo_.basicInfoPtr())
        return;
    staticInfo_ = AxStockStaticInfo(info, nullptr);
    setTitle(info->name().isEmpty() ? info->code() : info->name() + QStringLiteral(" ") + info->code());
}

void AxStockDetailQuery::preCodePress()
{
    if (codeIndex_ > 0)
        codeChanged(switchCodeList_.at(--codeIndex_));
}

void AxStockDetailQuery::nextCodePress()
{
    if (codeIndex_ + 1 < switchCodeList_.size())
        codeChanged(switchCodeList_.at(++codeIndex_));
}

void AxStockDetailQuery::codeChanged(const QVariant& entry)
{
    auto s = stockOf(entry);
    if (!s)
        return;
    // The previous security's answers and pushes must not land on the new one.
    unregisterPush();
    answers_.dropAll();
    C::removeNetworkListener(this);
    setBasicInfo(s);
    showSecurity();
    sendRequest();
}

AxCodeInfo AxStockDetailQuery::codeInfo() const
{
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    return AxCodeInfo(b.code(), static_cast<std::int16_t>(b.type()));
}

QString AxStockDetailQuery::keyOf(int senderId) const
{
    const AxCodeInfo c = codeInfo();
    const QString security = c.getCode() + QLatin1Char(':') + QString::number(c.codeTypePattern());
    switch (senderId) {
    case kSenderLatest: return security + (inQuery() ? QStringLiteral("/query") : QStringLiteral("/latest"));
    case kSenderQuery:
        return inQuery() ? security + QStringLiteral("/%1+%2").arg(detailView_->beginTime()).arg(detailView_->queryBegin())
                         : QString();
    default: return security;
    }
}

void AxStockDetailQuery::send(std::shared_ptr<AxQuotePacket> p, int senderId)
{
    AxNetEvent ev(std::move(p));
    ev.setSenderId(senderId);
    answers_.send(ev, keyOf(senderId));
}

void AxStockDetailQuery::registerPush()
{
    subscribed_ = true;
    C::registerAutoPush(this, AxAutoPushManager::kTypeRealtime);
}

void AxStockDetailQuery::unregisterPush()
{
    subscribed_ = false;
    C::unregisterAutoPush(this);
}

// --- requests -----------------------------------------------------------------------------

void AxStockDetailQuery::sendRequest()
{
    if (!staticInfo_.basicInfoPtr() || staticInfo_.basicInfo().code().isEmpty())
        return;
    sendFieldRequest();
    if (detailView_ && !detailView_->isHidden()) {
        if (!detailView_->isQueryDetail())
            sendDetailRequest();
        else
            sendDetailRequestfromBeginTime(detailView_->beginTime(), 0);
    }
}

// The tick page's own snapshot, apart from axSnapshotRequest: an option's fields go by
// the security's own market, whatever companions an index brings.
void AxStockDetailQuery::sendFieldRequest()
{
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    const AxCodeInfo code = codeInfo();
    auto p = std::make_shared<AxQuoteFieldPacket>();
    p->addReqData(code);
    if (b.index())
        for (const AxCodeInfo& c : AxCompositeNetEvent::companionCodes(code.getCodeType()))
            p->addReqData(c);
    if (code.codeTypePattern() == kConnectType)
        for (int f : kStockConnectFieldIds)
            p->addReqField(f);
    for (int f : kStockCommonFieldIds)
        p->addReqField(f);
    if (code.getMarket() == kOptionMarket) {
        p->addReqField(117);
        p->addReqField(77);
    }
    send(p, kSenderField);
}

void AxStockDetailQuery::sendDetailRequest()
{
    send(axLatestTicksRequest(codeInfo(), kLatestCount), kSenderLatest);
}

void AxStockDetailQuery::sendDetailRequestfromBeginTime(std::int16_t beginTime, std::int32_t queryBegin)
{
    unregisterPush();
    if (detailView_)
        detailView_->setGettingData(true);
    send(axTickPageRequest(codeInfo(), beginTime, queryBegin, detailView_ ? detailView_->maxCount() : 0), kSenderQuery);
}

void AxStockDetailQuery::userClickedOnDetailTicket()
{
    if (detailView_)
        detailView_->setHidden(true);
    sendDetailRequest();
}

// --- answers ------------------------------------------------------------------------------

bool AxStockDetailQuery::onNetResponse(AxNetEvent& e)
{
    const int sender = e.getSenderId();
    // An answer of a request dropped or superseded, or asked while the list stood
    // otherwise (latest ticks before a time query, another query page), is not the
    // list's now: not even its failure counts.
    if (!answers_.takeFor(e, keyOf(sender)))
        return true;
    // A failure is looked at before anything is decoded; a failed page still ends
    // the list's loading state.
    if (e.getReturnCode() != 0 || e.getErrorNO() != 0) {
        if (sender == kSenderQuery && detailView_)
            detailView_->setGettingData(false);
        return true;
    }
    const AxByteData body = axBodyOf(e);
    switch (sender) {
    case kSenderField: responseForField(body); break;
    case kSenderLatest: responseForDetails(body); break;
    case kSenderQuery: responseForQueryDetails(body); break;
    default: break;
    }
    return true;
}

void AxStockDetailQuery::responseForField(const AxByteData& body)
{
    AxQuoteFieldPacket p(AxFromStream{}, body);
    if (!axFillFromFieldAnswer(p, staticInfo_))
        return;
    const AxStockBasicInfo& bi = staticInfo_.basicInfo();
    setTitle(bi.name().trimmed() + QStringLiteral(" ") + bi.code());
    // A batch of ticks that came before the previous close is shown now.
    showSecurity();
    // A time query shows the ticks of its page only: no pushes until the latest ticks
    // are asked again.
    if (!inQuery())
        registerPush();
}

void AxStockDetailQuery::responseForDetails(const AxByteData& body)
{
    AxQuoteLimitTick p(AxFromStream{}, body);
    if (p.answersForOther(codeInfo()))
        return;
    const AxTickList& ticks = p.getAnsTickData();
    // A page of the time query shows neither the latest ticks nor pushed ones.
    if (!inQuery()) {
        registerPush();
        if (detailView_)
            detailView_->upadateWithDataArray(ticks);
    }
    if (simpleDetailView_)
        simpleDetailView_->upadateWithDataArray(ticks);
}

void AxStockDetailQuery::responseForQueryDetails(const AxByteData& body)
{
    if (detailView_)
        detailView_->setGettingData(false);
    AxQuoteMinutePageTick p(AxFromStream{}, body);
    if (p.answersForOther(codeInfo()))
        return;
    if (detailView_)
        detailView_->upadateWithDataArray(p.getAnsTickData());
}

// --- pushes -------------------------------------------------------------------------------

std::optional<QList<AxPushCode>> AxStockDetailQuery::getAutoPushDataWithPushType(int pushType)
{
    if (!staticInfo_.basicInfoPtr())
        return std::nullopt;
    return axPushCodesOf(codeInfo(), staticInfo_.basicInfo().index(), pushType);
}

void AxStockDetailQuery::onAutoPushDataArrived(const AxPushRecords& records)
{
    const AxCodeInfo mine = codeInfo();
    for (const AxPushRecord& r : records) {
        const AxRealtimeItemRef rt = axRealtimeOfSecurity(r, mine);
        if (!rt)
            continue;
        const AxRealtimeRecordRef data = rt->getData();
        if (!data)
            return;
        if (const auto f = data.as<AxFuturesRealtimeData>()) {
            if (f->getPreSettlingPrice() > 0 && f->getPreSettlingPrice() != staticInfo_.basicInfo().previousPrice())
                staticInfo_.basicInfo().setPreviousPrice(f->getPreSettlingPrice());
            if (detailView_ && !inQuery()) {
                const auto& pre = detailView_->lastTickData();
                detailView_->updateWithTickData(AxStockTickData::initWithRealtimeData(*rt, pre ? &*pre : nullptr));
            }
            continue;
        }
        if (data.is<AxStockRealtimeData>() || data.is<AxHongKongRealtimeData>() || data.is<AxOPTRealtimeData>()) {
            for (AxDetailView* v : {detailView_, simpleDetailView_}) {
                if (!v || v->isQueryDetail())
                    continue;
                const auto& pre = v->lastTickData();
                v->updateWithTickData(AxStockTickData::initWithRealtimeData(*rt, pre ? &*pre : nullptr));
            }
        }
    }
}

} // namespace ax

#include "MainFrame/framework/AxClassRegistry.h"

namespace ax {
AX_REGISTER_FACTORY(AxStockDetailQuery, "createStockDetailQueryPage:",
                    [](const QVariant& p) -> QObject* { return AxStockDetailQuery::createStockDetailQueryPage(p); });
} // namespace ax
