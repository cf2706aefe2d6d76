#include "quote/stock/standalone/AxStandalonePages.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxShellServices.h"
#include "config/AxConfigrationHelpers.h"
#include "widgets/hint/AxNoticeWidget.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "quote/chart/AxKlineRecords.h"
#include "quote/chart/AxKlineViews.h"
#include "quote/chart/AxTrendTouchViews.h"
#include "platform/ui/ImageView.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/answers/AxKLine.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/answers/AxTrend.h"
#include "quote/stock/AxCompositeNetEvent.h"
#include "quote/stock/AxNewCompositePage.h" // the stock model metatype
#include "quote/stock/blocks/AxRelativeBlockView.h"

#include <cmath>

namespace ax {

namespace {

using C = AxNetworkController;
using A = AxStandaloneShell::MenuAction;

constexpr std::uint64_t kMsgOpenPage = 2003;
constexpr std::uint64_t kMsgHome = 2005;

// Items 2 to 9, the same on every page.
const AxStandaloneShell::MenuEntry kCommonMenu[] = {
    {"添加", nullptr, A::SelfStock, "menu_addselfstock", "menu_addselfstock_high"},
    {"平仓", "futsentrustpage", A::FuturesOrder, "menu_flatware", "menu_flatware_high"},
    {"开仓", "futsentrustpage", A::FuturesOrder, "menu_openware", "menu_openware_high"},
    {"自选", "selfstockpage", A::OpenPage, "mi_ziuan", "mi_ziuan_highlighted"},
    {"明细", "detailpage", A::OpenPage, "mi_mingi", "mi_mingi_highlighted"},
    {"合约", "futscontractbailpage", A::OpenPage, "menu_contract", "menu_contract_high"},
    {"证券市场", "generalsortpage", A::OpenPage, "mi_shichang", "mi_shichang_highlighted"},
    {"首页", nullptr, A::Home, "mi_shouye", "mi_shouye_highlighted"},
};
const AxStandaloneShell::MenuEntry kTrendItem = {"分时", "trendpage", A::OpenPage, "mi_fenshi", "mi_fenshi_highlighted"};
const AxStandaloneShell::MenuEntry kKlineItem = {"K线", "klinepage", A::OpenPage, "mi_k", "mi_k_highlighted"};
const AxStandaloneShell::MenuEntry kQuoteItem = {"报价", "quotepage", A::OpenPage, "menu_price", "menu_price_high"};
const AxStandaloneShell::MenuEntry kKlineFirst[2] = {kTrendItem, kQuoteItem};
const AxStandaloneShell::MenuEntry kTrendFirst[2] = {kKlineItem, kQuoteItem};
const AxStandaloneShell::MenuEntry kQuoteFirst[2] = {kTrendItem, kKlineItem};

bool requirementOn(const char* id)
{
    try {
        return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QString::fromLatin1(id));
    } catch (...) {
        return false;
    }
}

std::int64_t wallSeconds() { return static_cast<std::int64_t>(std::floor(axp::Clock::current().wallSeconds())); }

QColor css(const char* block, const QColor& fallback)
{
    const QColor c = AxConfigrationHelpers::uiColorOfCSS(QString::fromLatin1(block), QStringLiteral("fc"));
    return c.isValid() ? c : fallback;
}

axp::Rect pageRect()
{
    const axp::Size s = axp::Screen::main().pageSize();
    return axp::Rect(0, 0, s.width(), s.height());
}

// A page of the screen's page size with the creator's parameters applied.
template <class Page>
Page* madeFrom(const QVariant& params)
{
    auto* p = new Page(pageRect());
    p->applyParams(params);
    return p;
}

} // namespace

// --- shell ---------------------------------------------------------------------------------

AxStandaloneShell::AxStandaloneShell(const axp::Rect& frame, std::uint64_t menuBase, const MenuEntry first[2])
    : AxViewPage(frame), infoBar_(new AxStockInfoBar(axp::Rect(0, 0, 320, 43), this)), menuBase_(menuBase)
{
    setBackgroundColor(Qt::white);
    entries_ = {first[0], first[1]};
    entries_.insert(entries_.end(), std::begin(kCommonMenu), std::end(kCommonMenu));
    const bool market = requirementOn("2-11");
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i == 8 && !market)
            continue;
        auto item = std::make_shared<AxMenuItemInfo>(menuBase_ + i, QString::fromUtf8(entries_[i].title));
        item->setImagePath(QString::fromLatin1(entries_[i].image));
        item->setHighlightImagePath(QString::fromLatin1(entries_[i].highlighted));
        menuItems_.append(item);
    }
    setMenuSource(menuItems_);
}

void AxStandaloneShell::addContentBackground()
{
    auto* back = new axp::ImageView(axp::Rect(0, 43, 320, 324), this);
    back->setImage(axp::Image::named(QStringLiteral("market_background")));
    sendSubviewToBack(back);
}

AxStandaloneShell::~AxStandaloneShell()
{
    C::unregisterAutoPush(this);
    answers_.dropAll();
    C::removeNetworkListener(this);
}

void AxStandaloneShell::applyParams(const QVariant& params)
{
    const QVariantMap m = params.toMap();
    if (auto b = axStockFromEntry(m.value(QStringLiteral("basicInfo"))))
        setBasicInfo(b);
    setNewPrice(m.value(QStringLiteral("newprice")).toLongLong());
}

void AxStandaloneShell::componentDidDisappear()
{
    answers_.dropAll();
    C::removeNetworkListener(this);
    C::unregisterAutoPush(this);
}

QObject* AxStandaloneShell::menuBarClickedWithMenuID(std::uint64_t menuId)
{
    if (menuId < menuBase_ || menuId >= menuBase_ + entries_.size())
        return nullptr;
    const MenuEntry& e = entries_[static_cast<std::size_t>(menuId - menuBase_)];
    switch (e.action) {
    case A::Home: {
        AxMessage m(kMsgHome, this);
        AxMessageCenter::sendMessage(m);
        return nullptr;
    }
    case A::OpenPage: {
        const QString name = QString::fromLatin1(e.component);
        QVariantMap params;
        const bool withSecurity = menuId - menuBase_ <= 1 || name == QLatin1String("detailpage") ||
                                  name == QLatin1String("futscontractbailpage");
        if (withSecurity) {
            if (basicInfo() && !basicInfo()->code().isEmpty())
                params.insert(QStringLiteral("basicInfo"), QVariant::fromValue(basicInfo()));
            if (infoBar_->newPrice() > 0)
                params.insert(QStringLiteral("newprice"), QString::fromLatin1(std::to_string(infoBar_->newPrice()).c_str()));
        }
        QObject* page = AxComponentFactory::createAndRegComponent(name, params, name);
        if (!page && name == QLatin1String("futscontractbailpage"))
            return nullptr;
        AxMessage m(kMsgOpenPage, this);
        m.setParams({{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
        AxMessageCenter::sendMessage(m);
        return page;
    }
    case A::SelfStock: {
        // The banner tells the list's real answer, not the wish.
        auto item = menuItems_.value(2);
        const auto& b = basicInfo();
        if (!b || !item)
            return nullptr;
        AxSelfStockService* list = AxSelfStockService::installed();
        if (item->title() == QStringLiteral("删除")) {
            const bool ok = list && list->delMyStockWithCode(b->code(), b->type());
            if (ok)
                item->setTitle(QStringLiteral("添加"));
            const QString text = b->name() + (ok ? QStringLiteral(" 删除成功") : QStringLiteral(" 删除失败"));
            AxStockInfoBar::notify(text);
            if (ok)
                selfStockRemoved(text);
        } else {
            const bool ok = list && list->addMyStockWithCode(b->code(), b->type());
            if (ok)
                item->setTitle(QStringLiteral("删除"));
            AxStockInfoBar::notify(b->name() + (ok ? QStringLiteral(" 添加成功") : QStringLiteral(" 添加失败")));
        }
        infoBar_->setInMyStock(item->title() == QStringLiteral("删除"));
        return nullptr;
    }
    case A::FuturesOrder: {
        // The futures order page on this contract at its last price, through the trade
        // session (which asks for the futures login first when there is none).
        QVariantMap params{{QStringLiteral("EntrustPrice"), QString::number(infoBar_->newPrice())}};
        if (basicInfo() && !basicInfo()->code().isEmpty())
            params.insert(QStringLiteral("basicInfo"), QVariant::fromValue(basicInfo()));
        const QString name = QString::fromLatin1(e.component);
        QObject* page = AxComponentFactory::createAndRegComponent(name, params, name);
        if (!page)
            return nullptr;
        AxMessage m(kMsgOpenPage, this);
        m.setParams({{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
        AxShellServices::distributeTradeMessage(m);
        return page;
    }
    }
    return nullptr;
}

AxCodeInfo AxStandaloneShell::codeInfo() const
{
    const auto& b = basicInfo();
    return b ? AxCodeInfo(b->code(), static_cast<std::int16_t>(b->type())) : AxCodeInfo();
}

void AxStandaloneShell::send(std::shared_ptr<AxQuotePacket> p, int senderId)
{
    AxNetEvent ev(std::move(p));
    ev.setSenderId(senderId);
    answers_.send(ev, keyOf(senderId));
}

QString AxStandaloneShell::keyOf(int) const
{
    const AxCodeInfo c = codeInfo();
    return c.getCode() + QLatin1Char(':') + QString::number(c.codeTypePattern());
}

void AxStandaloneShell::registerPush() { C::registerAutoPush(this, AxAutoPushManager::kTypeRealtime); }

std::optional<QList<AxPushCode>> AxStandaloneShell::getAutoPushDataWithPushType(int)
{
    if (!basicInfo())
        return std::nullopt;
    return QList<AxPushCode>{AxQuotePushDecoders::pushCodeOf(codeInfo())};
}

AxRealtimeItemRef AxStandaloneShell::recordOfMine(const AxPushRecord& r) const { return axRealtimeOfSecurity(r, codeInfo()); }

bool AxStandaloneShell::onNetResponse(AxNetEvent& e)
{
    // An answer of a request dropped or superseded, or asked for what no longer holds,
    // belongs to another moment: not even its failure counts.
    if (!answers_.takeFor(e, keyOf(e.getSenderId())))
        return true;
    if (e.getReturnCode() != 0 || e.getErrorNO() != 0) {
        answerFailed(e.getSenderId());
        return true;
    }
    answer(e.getSenderId(), axBodyOf(e));
    return true;
}

bool AxStandaloneShell::applyFieldAnswer(const AxByteData& body, AxStockStaticInfo& info)
{
    AxQuoteFieldPacket p(AxFromStream{}, body);
    const AxQuoteFieldAnsData* a = p.getAnsFieldData();
    const AxCodeInfo code = codeInfo();
    if (!a || !a->getValueByCodeEx(code, info.basicInfo().future() ? 77 : 2))
        return false;
    info.fillFromFieldAnswer(*a, code);
    infoBar_->setBasicInfo(infoBar_->basicInfo());
    const std::int64_t price = a->getLongValueByCodeInfo(code, 49);
    if (price != 0 || info.basicInfo().openPrice() != 0)
        infoBar_->updateWithNewPrice(price);
    return true;
}

bool AxStandaloneShell::takeSecurity(std::shared_ptr<AxStockBasicInfo>& mine, const std::shared_ptr<AxStockBasicInfo>& b)
{
    if (!b || b == mine)
        return false;
    mine = std::make_shared<AxStockBasicInfo>(*b);
    infoBar_->setBasicInfo(mine);
    return true;
}

void AxStandaloneShell::followPushedPrice(const AxRealtimeRecordRef& d)
{
    if (const auto f = d.as<AxFuturesRealtimeData>())
        if (f->getPreSettlingPrice() > 0 && f->getPreSettlingPrice() != basicInfo()->previousPrice())
            basicInfo()->setPreviousPrice(f->getPreSettlingPrice());
    infoBar_->updateWithNewPrice(d->getNewPrice());
}

// --- K-line page ---------------------------------------------------------------------------

const QStringList& AxKlinePage::periodTitles()
{
    static const QStringList t{QStringLiteral("日线"), QStringLiteral("周线"), QStringLiteral("1分"), QStringLiteral("5分"),
                               QStringLiteral("15分"), QStringLiteral("30分"), QStringLiteral("60分")};
    return t;
}

std::int32_t AxKlinePage::periodOfTab(int index)
{
    static const std::int32_t p[] = {16, 128, 192, 48, 64, 80, 96};
    return index >= 0 && index < 7 ? p[index] : -1;
}

// The chart's touches: a pan past the oldest bar asks for more; a focus change (the
// long press, the double tap that clears it) shows or hides the strip.
struct AxKlinePage::ChartGlue : AxKlineDelegate {
    explicit ChartGlue(AxKlinePage* owner) : c(owner) {}
    AxKlinePage* c;
    void requestHistoryData() override { c->requestHistoryData(); }
    void dataChangeByUser() override { c->dataChangeByUser(); }
    void changeTabbar(std::int64_t) override { c->dataChangeByUser(); }
};

AxKlinePage::AxKlinePage(const axp::Rect& frame)
    : AxStandaloneShell(frame, 4106, kKlineFirst), chartGlue_(std::make_shared<ChartGlue>(this))
{
    setTitle(QStringLiteral("K线"));
    addContentBackground();
    const QColor infoBack = css("qinfobak", QColor(QStringLiteral("#f2f2f2")));
    tabbar_ = new AxSimpleTabbar(axp::Rect(), this);
    tabbar_->setNormalColor(css("qperiodbn", QColor(QStringLiteral("#454545"))));
    tabbar_->setHighColor(css("qfperiodbn", QColor(QStringLiteral("#f24957"))));
    tabbar_->setBackgroundColor(infoBack);
    tabbar_->generateButtonsWithArray(periodTitles());
    // The tab bar lays its buttons out when it is given its frame.
    tabbar_->setFrame(axp::Rect(3, 44, 314, 23));
    tabbar_->addTarget(this, [this](axp::Control* b) { switchPeriodToIndex(static_cast<int>(b->tag())); },
                       axp::ControlEventTouchUpInside);
    tabbar_->setFocusIndex(0);
    // Over the tabs while a bar is focused.
    infoView_ = new AxKlineInfoView(axp::Rect(3, 44, 314, 23), this);
    infoView_->setBackgroundColor(infoBack);
    infoView_->setHidden(true);
    klineView_ = new AxKlineHorizontalView(axp::Rect(3, 72, 314, 318), this);
    klineView_->setBoundColor(css("qbound", QColor(QStringLiteral("#d6d6d7"))));
    klineView_->setDelegate(std::weak_ptr<AxKlineDelegate>(chartGlue_));
    auto store = std::make_shared<AxKlineDataPackHD>();
    store->setPeriod(klinePeriod_);
    setStore(std::move(store));
}

void AxKlinePage::setStore(std::shared_ptr<AxKlineDataPackHD> store)
{
    klineDataPack_ = std::move(store);
    // The bars fill the chart less its price scale.
    klineDataPack_->setTotalWidth(static_cast<std::int64_t>(klineView_->width() - 50));
    klineView_->setKlineDataPack(klineDataPack_);
    infoView_->setKlineDataPack(klineDataPack_);
    infoView_->setHidden(true);
}

void AxKlinePage::dataChangeByUser()
{
    const bool focused = klineDataPack_->focuseIndex() >= 0;
    if (focused && infoView_->isHidden()) {
        infoView_->setHidden(false);
        bringSubviewToFront(infoView_);
    } else if (!focused) {
        infoView_->setHidden(true);
    }
    infoView_->setNeedsDisplay();
    klineView_->setNeedsDisplay();
}

AxKlinePage* AxKlinePage::createPage(const QVariant& params) { return madeFrom<AxKlinePage>(params); }

void AxKlinePage::setBasicInfo(std::shared_ptr<AxStockBasicInfo> b)
{
    if (!takeSecurity(basicInfo_, b))
        return;
    klineDataPack_->setParser(basicInfo_);
    klineView_->setNeedsDisplay();
}

void AxKlinePage::sendRequest()
{
    if (!basicInfo_)
        return;
    sendFieldRequest();
    sendKlineRequest(0);
}

void AxKlinePage::sendFieldRequest()
{
    auto p = std::make_shared<AxQuoteFieldPacket>();
    p->addReqData(codeInfo());
    for (int f : {basicInfo_->future() ? 77 : 2, 49, 46, 72})
        p->addReqField(f);
    send(p, kSenderField);
}

QString AxKlinePage::keyOf(int senderId) const
{
    const QString security = AxStandaloneShell::keyOf(senderId);
    return senderId == kSenderData ? security + QLatin1Char('/') + QString::number(klinePeriod_) : security;
}

void AxKlinePage::sendKlineRequest(std::int64_t begin)
{
    auto p = std::make_shared<AxQuoteKLine>();
    p->setReqCodeInfo(codeInfo());
    p->setreqBeginPosition(begin);
    p->setReqDay(kBarsPerPage);
    p->setReqPeriod(static_cast<std::uint16_t>(klinePeriod_));
    send(p, kSenderData);
}

void AxKlinePage::switchPeriodToIndex(int index)
{
    if (index < 0 || index >= periodTitles().size())
        return;
    selectedTab_ = index;
    tabbar_->setFocusIndex(index);
    klinePeriod_ = periodOfTab(index);
    // The previous period's bars must not merge into the new period's; the security's
    // field answer still belongs to the page (the price bar, the pushes it starts).
    answers_.drop(kSenderData);
    auto store = std::make_shared<AxKlineDataPackHD>();
    store->setParser(basicInfo_);
    store->setPeriod(klinePeriod_);
    store->setPillarWidth(klineDataPack_->pillarWidth());
    setStore(std::move(store));
    klineView_->setNeedsDisplay();
    lastRequest_ = 0;
    sendKlineRequest(0);
}

void AxKlinePage::requestHistoryData()
{
    // One older page at a time.
    if (klineDataPack_->pointNum() > 0 && lastRequest_ >= kBarsPerPage && !klineDataPack_->isRequesting()) {
        klineDataPack_->setIsRequesting(true);
        sendKlineRequest(klineDataPack_->pointNum());
    }
}

void AxKlinePage::answer(int senderId, const AxByteData& body)
{
    if (senderId == kSenderData) {
        AxQuoteKLine p(AxFromStream{}, body);
        if (p.answersForOther(codeInfo()))
            return;
        const auto& wire = p.getAnsDayData();
        lastRequest_ = static_cast<std::int32_t>(wire.size());
        std::vector<AxKlinePackedBar> bars;
        bars.reserve(wire.size());
        for (const auto& w : wire)
            bars.push_back(packedBarFromWire(w));
        klineDataPack_->updateWithStockCompdayDatas(bars);
        klineDataPack_->setIsRequesting(false);
        klineView_->setNeedsDisplay();
        infoView_->setNeedsDisplay();
    } else if (senderId == kSenderField) {
        if (!basicInfo_)
            return;
        AxStockStaticInfo shown(basicInfo_, nullptr);
        if (!applyFieldAnswer(body, shown))
            return;
        klineDataPack_->setParser(basicInfo_);
        klineView_->setNeedsDisplay();
        registerPush();
    }
}

void AxKlinePage::onAutoPushDataArrived(const AxPushRecords& records)
{
    forEachPushOfMine(records, [this](const AxRealtimeItemRef&, const AxRealtimeRecordRef& d) { followPushedPrice(d); });
}

// --- trend page ----------------------------------------------------------------------------

AxTrendPage::AxTrendPage(const axp::Rect& frame)
    : AxStandaloneShell(frame, 4106, kTrendFirst), trendDataPack_(std::make_shared<AxTrendDataPackHD>())
{
    setTitle(QStringLiteral("分时"));
    addContentBackground();
    trendView_ = new AxTrendHDView(axp::Rect(3, 46, 314, 318), this);
    trendView_->setBoundColor(css("qbound", QColor(QStringLiteral("#d6d6d7"))));
    trendView_->setTrendDataPack(trendDataPack_);
}

AxTrendPage* AxTrendPage::createPage(const QVariant& params) { return madeFrom<AxTrendPage>(params); }

void AxTrendPage::setBasicInfo(std::shared_ptr<AxStockBasicInfo> b)
{
    if (!takeSecurity(basicInfo_, b))
        return;
    trendDataPack_->setParser(basicInfo_);
    trendView_->setNeedsDisplay();
}

void AxTrendPage::sendRequest()
{
    if (!basicInfo_)
        return;
    if (basicInfo_->future()) {
        registerPush();
    } else {
        auto p = std::make_shared<AxQuoteFieldPacket>();
        p->addReqData(codeInfo());
        for (int f : {2, 49, 46, 72})
            p->addReqField(f);
        send(p, kSenderField);
    }
    sendTrendRequest();
}

void AxTrendPage::sendTrendRequest()
{
    send(axTrendRequest(codeInfo()), kSenderData);
    lastTrendTime_ = wallSeconds();
}

void AxTrendPage::answer(int senderId, const AxByteData& body)
{
    if (!basicInfo_)
        return;
    if (senderId == kSenderField) {
        AxStockStaticInfo shown(basicInfo_, nullptr);
        if (!applyFieldAnswer(body, shown))
            return;
        trendDataPack_->setParser(basicInfo_);
        trendDataPack_->refreshData();
        trendView_->setNeedsDisplay();
        registerPush();
        return;
    }
    if (senderId != kSenderData)
        return;
    if (AxCompositeNetEvent::isLeadIndex(basicInfo_->code())) {
        AxQuoteLead p(AxFromStream{}, body);
        if (p.answersForOther(codeInfo()))
            return;
        std::vector<AxTrendLeadItem> items = leadItemsFromWire(p.getAnsLeadData());
        trendDataPack_->updateWithLeadTrendDatas(items);
    } else {
        AxQuoteTrend p(AxFromStream{}, body);
        if (p.answersForOther(codeInfo()))
            return;
        if (const auto* f = dynamic_cast<const AxFuturesRealtimeData*>(p.getRealData()); f && basicInfo_->future()) {
            basicInfo_->setPreviousPrice(f->getPreSettlingPrice());
            basicInfo_->setHand(f->getHand());
            basicInfo_->setOpenPrice(f->getOpen());
            infoBar_->setBasicInfo(basicInfo_);
            infoBar_->updateWithNewPrice(f->getNewPrice());
            trendDataPack_->setParser(basicInfo_);
        }
        std::vector<AxTrendAnsItem> items = trendItemsFromWire(p.getAnsTrendData());
        trendDataPack_->updateWithAnsTrendDatas(items);
    }
    trendDataPack_->refreshData();
    trendView_->setNeedsDisplay();
}

void AxTrendPage::onAutoPushDataArrived(const AxPushRecords& records)
{
    forEachPushOfMine(records, [this](const AxRealtimeItemRef& rt, const AxRealtimeRecordRef& d) {
        const AxTrendRealtime point = AxCompositeNetEvent::trendPointOf(*rt);
        if (trendDataPack_->updateWithRealTimeData(point))
            trendView_->setNeedsDisplay();
        else if (wallSeconds() - lastTrendTime_ > kRefreshSeconds)
            sendTrendRequest();
        followPushedPrice(d);
    });
}

// --- quote page ----------------------------------------------------------------------------

const QStringList& AxQuotePage::rowTitles()
{
    static const QStringList t{QStringLiteral("最低"), QStringLiteral("最高"), QStringLiteral("总持"), QStringLiteral("日增"),
                               QStringLiteral("总手"), QStringLiteral("现手"), QStringLiteral("今开"), QStringLiteral("均价"),
                               QStringLiteral("卖价"), QStringLiteral("卖量"), QStringLiteral("买价"), QStringLiteral("买量"),
                               QStringLiteral("外盘"), QStringLiteral("内盘"), QStringLiteral("涨停"), QStringLiteral("跌停"),
                               QStringLiteral("委比"), QStringLiteral("委差"), QStringLiteral("昨结")};
    return t;
}

AxQuotePage::AxQuotePage(const axp::Rect& frame)
    : AxStandaloneShell(frame, 4126, kQuoteFirst), riseColor(QStringLiteral("#e90000")), fallColor(QStringLiteral("#0b9a00")),
      stableColor(QStringLiteral("#6c6c6c")), valueColor(QStringLiteral("#d8ad00"))
{
    setTitle(QStringLiteral("报价"));
    const QColor titleColor = css("qtext", Qt::black);
    for (int i = 0; i < kRows; ++i) {
        const double x = 155.0 * (i % 2);
        const double y = 46 + 32 * (i / 2);
        auto* t = new axp::Label(axp::Rect(10 + x, y, 60, 28), this);
        t->setText(rowTitles()[i]);
        t->setTextColor(titleColor);
        t->setBackgroundColor(Qt::transparent);
        auto* v = new axp::Label(axp::Rect(70 + x, y, 85, 28), this);
        v->setTextAlignment(axp::TextAlignment::Right);
        v->setBackgroundColor(Qt::transparent);
        objectArray_.push_back(v);
    }
}

AxQuotePage::~AxQuotePage() = default;

void AxQuotePage::selfStockRemoved(const QString& text)
{
    AxNoticeWidget::toastWithTitle(QStringLiteral("提示"), text, nullptr);
}

AxQuotePage* AxQuotePage::createPage(const QVariant& params) { return madeFrom<AxQuotePage>(params); }

void AxQuotePage::setBasicInfo(std::shared_ptr<AxStockBasicInfo> b)
{
    if (!b || b == staticInfo_.basicInfoPtr())
        return;
    staticInfo_ = AxStockStaticInfo(b, nullptr);
    infoBar_->setBasicInfo(b);
}

void AxQuotePage::sendRequest()
{
    if (!basicInfo())
        return;
    auto f = std::make_shared<AxQuoteFieldPacket>();
    f->addReqData(codeInfo());
    for (int id : {basicInfo()->future() ? 77 : 2, 49, 46, 72, 3, 4, 5, 40, 14, 12, 8, 41})
        f->addReqField(id);
    send(f, kSenderField);
    auto r = std::make_shared<AxQuoteRealTime>();
    r->addReqCodeInfo(codeInfo());
    send(r, kSenderData);
}

void AxQuotePage::answer(int senderId, const AxByteData& body)
{
    if (!basicInfo())
        return;
    if (senderId == kSenderField) {
        if (!applyFieldAnswer(body, staticInfo_))
            return;
        registerPush();
    } else if (senderId == kSenderData) {
        AxQuoteRealTime p(AxFromStream{}, body);
        const AxCodeInfo mine = codeInfo();
        for (const auto& item : p.getAnsRealTimeData()) {
            const AxCodeInfo& c = item->getCodeInfo();
            if (c.isSameSecurity(mine))
                updateWithRealtimeData(item->getData(), &item->getOtherData());
        }
    }
}

void AxQuotePage::updateWithRealtimeData(const AxBaseRealtimeData* data, const AxStockOtherData* other)
{
    if (!data && !other)
        return;
    if (const auto* f = dynamic_cast<const AxFuturesRealtimeData*>(data))
        realtimeData_ = *f;
    else if (data)
        realtimeData_.reset(); // not a futures record: the grid stays as it was
    if (other)
        otherData_ = *other;
    refreshDataDisplay();
}

void AxQuotePage::refreshDataDisplay()
{
    if (!basicInfo() || basicInfo()->code().isEmpty() || !realtimeData_)
        return;
    const AxFuturesRealtimeData& R = *realtimeData_;
    const AxStockOtherData O = otherData_.value_or(AxStockOtherData());
    AxStockBasicInfo& b = *basicInfo();
    auto price = [&](int i, std::int64_t p) {
        valueLabel(i)->setText(b.stringOfPrice(p));
        const int s = b.dataStatusOfPrice(p);
        if (s == 3)
            valueLabel(i)->setTextColor(riseColor);
        else if (s == 1)
            valueLabel(i)->setTextColor(fallColor);
        else if (s == 2)
            valueLabel(i)->setTextColor(stableColor);
    };
    auto volume = [&](int i, std::int64_t v) {
        valueLabel(i)->setText(b.stringOfVolume(static_cast<double>(v)));
        valueLabel(i)->setTextColor(valueColor);
    };
    price(0, R.getMinPrice());
    price(1, R.getMaxPrice());
    volume(2, R.getOpenInterest());
    const std::int64_t d = R.getOpenInterest() - R.getPreOpenInterest();
    valueLabel(3)->setText(b.stringOfVolume(static_cast<double>(d < 0 ? -d : d)));
    valueLabel(3)->setTextColor(d > 0 ? riseColor : (d < 0 ? fallColor : stableColor));
    volume(4, R.getTotal());
    volume(5, O.getCurrent());
    price(6, R.getOpen());
    price(7, R.getCloseShortPosition());
    price(8, R.getSellPrice1());
    volume(9, R.getSellCount1());
    price(10, R.getBuyPrice1());
    volume(11, R.getBuyCount1());
    volume(12, O.getOutside());
    volume(13, O.getInside());
    price(14, R.getRaisingLimit());
    price(15, R.getLimitDown());
    const std::int64_t bc = R.getBuyCount1();
    const std::int64_t sc = R.getSellCount1();
    if (bc + sc == 0) {
        for (int i : {16, 17}) {
            valueLabel(i)->setText(QStringLiteral("--"));
            valueLabel(i)->setTextColor(stableColor);
        }
    } else {
        const float ratio = static_cast<float>(std::llabs(bc - sc)) / static_cast<float>(bc + sc) * 100.0f;
        const QColor c = bc > sc ? riseColor : (bc < sc ? fallColor : stableColor);
        valueLabel(16)->setText(axp::fixedText(static_cast<double>(ratio), 2) + QStringLiteral("%"));
        valueLabel(17)->setText(b.stringOfPureVolume(static_cast<double>(std::llabs(bc - sc))));
        valueLabel(16)->setTextColor(c);
        valueLabel(17)->setTextColor(c);
    }
    valueLabel(18)->setText(b.stringOfPrice(R.getPreSettlingPrice()));
    valueLabel(18)->setTextColor(stableColor);
}

void AxQuotePage::onAutoPushDataArrived(const AxPushRecords& records)
{
    forEachPushOfMine(records, [this](const AxRealtimeItemRef& rt, const AxRealtimeRecordRef& d) {
        followPushedPrice(d);
        const std::unique_ptr<AxBaseRealtimeData> record = d.copy();
        const AxStockOtherData other = rt->getOtherData();
        updateWithRealtimeData(record.get(), &other);
    });
}

} // namespace ax

#include "MainFrame/framework/AxClassRegistry.h"

namespace ax {
namespace {
QVariantMap sampleSecurity(const QString& code, std::int32_t type, const QString& name)
{
    auto b = AxStockBasicInfo::initWithCode(code, type);
    if (b && !name.isEmpty())
        b->setName(name);
    return {{QStringLiteral("basicInfo"), QVariant::fromValue(b)}};
}
} // namespace

AxKlinePage* AxKlinePage::createTestPage(const QVariant&) { return createPage(sampleSecurity(QStringLiteral("600000"), 0x1101, QString())); }
AxTrendPage* AxTrendPage::createTestPage(const QVariant&) { return createPage(sampleSecurity(QStringLiteral("600000"), 0x1101, QString())); }
AxQuotePage* AxQuotePage::createTestPage(const QVariant&)
{
    return createPage(sampleSecurity(QStringLiteral("IF0001"), 0x4000, QStringLiteral("当月连续")));
}

AX_REGISTER_FACTORY(AxKlinePage, "createPage:", [](const QVariant& p) -> QObject* { return AxKlinePage::createPage(p); });
AX_REGISTER_FACTORY(AxTrendPage, "createPage:", [](const QVariant& p) -> QObject* { return AxTrendPage::createPage(p); });
AX_REGISTER_FACTORY(AxQuotePage, "createPage:", [](const QVariant& p) -> QObject* { return AxQuotePage::createPage(p); });
AX_REGISTER_FACTORY(AxKlinePage, "createTestPage:", [](const QVariant& p) -> QObject* { return AxKlinePage::createTestPage(p); });
AX_REGISTER_FACTORY(AxTrendPage, "createTestPage:", [](const QVariant& p) -> QObject* { return AxTrendPage::createTestPage(p); });
AX_REGISTER_FACTORY(AxQuotePage, "createTestPage:", [](const QVariant& p) -> QObject* { return AxQuotePage::createTestPage(p); });
} // namespace ax
