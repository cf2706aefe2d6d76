#include "trade/negotiated/AxBiddingQuotationPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/answers/AxAuctionDDXInvest.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/form/AxFormAnswers.h"

namespace ax {

namespace {

QColor quoteHex(const char* c) { return QColor(QString::fromLatin1(c)); }
const QString kBidCell = QStringLiteral("biddingQuotationCell");
const QString kPassed = QStringLiteral("0天00小时00分00秒");
// The header's four rows of 22 points, then the chart and the bid list.
constexpr qreal kChartTop = 8 + 4 * 22;
// Room under the chart's frame, so its bottom line shows above the page's edge.
constexpr qreal kChartBottomMargin = 6;

} // namespace

AX_REGISTER_FACTORY(AxBiddingQuotationPage, "createBiddingGraphyPage:", &AxBiddingQuotationPage::createBiddingGraphyPage);

QObject* AxBiddingQuotationPage::createBiddingGraphyPage(const QVariant& params)
{
    auto* page = new AxBiddingQuotationPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    const QVariantMap p = params.toMap();
    if (!p.contains(QStringLiteral("codeList")) || !p.contains(QStringLiteral("codeIndex")))
        return page;
    const QVariantList codes = p.value(QStringLiteral("codeList")).toList();
    const int index = int(axp::leadingInteger(p.value(QStringLiteral("codeIndex")).toString()));
    if (index < 0 || index >= codes.size() || !codes[index].canConvert<AxCodeInfo>())
        return page;
    page->codeInfo_ = codes[index].value<AxCodeInfo>();
    const QVariantList infos = p.value(QStringLiteral("beibanCodeInfo")).toList();
    if (index < infos.size() && infos[index].canConvert<AxBiddingInfo>()) {
        page->biddingInfo_ = infos[index].value<AxBiddingInfo>();
        page->setTitle(QStringLiteral("%1:%2").arg(page->codeInfo_->getCode(), page->biddingInfo_->stockName));
        page->initBiddingInfo();
        AxBiddingInfo::sendBidsRequest(*page->codeInfo_, kBidsSender, page);
    } else {
        page->setTitle(page->codeInfo_->getCode());
        AxBiddingInfo::sendListingRequest(*page->codeInfo_, kListingSender, page, true);
    }
    return page;
}

AxBiddingQuotationPage::AxBiddingQuotationPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setBackgroundColor(quoteHex("#282728"));
    const qreal W = frame.width(), H = frame.height();
    static const char* const labels[4][2] = {{"最新价", "挂牌截止"}, {"保证金", "挂牌剩余"}, {"挂牌日期", "补款截止"}, {"挂牌价格", "补款剩余"}};
    const qreal half = W / 2, rowH = 22;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c) {
            auto* name = new axp::Label(axp::Rect(c * half + 4, 4 + r * rowH, 50, rowH), this);
            name->setText(QString::fromUtf8(labels[r][c]));
            name->setFont(axp::Font::systemFont(11));
            name->setTextColor(quoteHex("#a0a0a0"));
            name->setBackgroundColor(Qt::transparent);
            const axp::Rect at(c * half + 54, 4 + r * rowH, half - 58, rowH);
            if (r == 0 && c == 0) {
                latest_ = new axp::Button(at, this);
                latest_->setTitle(QStringLiteral("--"));
                latest_->setTitleColor(quoteHex("#f24957"));
                latest_->titleLabel()->setFont(axp::Font::boldSystemFont(13));
                latest_->setContentHorizontalAlignment(axp::ContentHorizontalAlignment::Left);
                latest_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { biddingBuyPressed(); }, this);
                continue;
            }
            auto* value = new axp::Label(at, this);
            value->setText(QStringLiteral("--"));
            value->setFont(axp::Font::systemFont(11));
            value->setBackgroundColor(Qt::transparent);
            const bool countdown = c == 1 && (r == 1 || r == 3);
            value->setTextColor(countdown ? quoteHex("#f5d300") : quoteHex("#ffffff"));
            value->setAdjustsFontSizeToFitWidth(true);
            values_[name->text()] = value;
        }
    chart_ = new AxBiddingTrendWidget(axp::Rect(0, kChartTop, W * 2 / 3, std::max<qreal>(0, H - kChartTop)), this);
    table_ = new axp::TableView(axp::Rect(W * 2 / 3, kChartTop, W / 3, std::max<qreal>(0, H - kChartTop)), axp::TableViewStyle::Plain, this);
    table_->setBackgroundColor(quoteHex("#282728"));
    table_->setRowHeight(32);
    table_->setDataSource(this);
    table_->setDelegate(this);
}

void AxBiddingQuotationPage::layoutSubviews()
{
    AxViewPage::layoutSubviews();
    // The page is made at the screen's size and shown under the navigation bar: the chart
    // ends where the page does, so its frame and its lowest price stay on screen.
    const qreal W = width(), h = std::max<qreal>(0, height() - kChartTop);
    chart_->setFrame(axp::Rect(0, kChartTop, W * 2 / 3, std::max<qreal>(0, h - kChartBottomMargin)));
    table_->setFrame(axp::Rect(W * 2 / 3, kChartTop, W / 3, h));
}

AxBiddingQuotationPage::~AxBiddingQuotationPage()
{
    AxNetworkController::unregisterAutoPush(this);
    AxNetworkController::removeNetworkListener(this);
    hang_.invalidate();
    pay_.invalidate();
    refresh_.invalidate();
}

bool AxBiddingQuotationPage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentDidDisappear || AxViewPage::respondsTo(sel);
}

QString AxBiddingQuotationPage::headerValue(const QString& label) const
{
    if (label == QStringLiteral("最新价"))
        return latest_->titleForState(axp::ControlStateNormal);
    const axp::Label* l = values_.value(label);
    return l ? l->text() : QString();
}

// ---- display ------------------------------------------------------------------------------

void AxBiddingQuotationPage::componentDidDisplay()
{
    if (codeInfo_)
        AxNetworkController::registerAutoPush(this);
    // Back on screen: the countdowns go on, the bids are asked again and refresh from then.
    if (biddingInfo_ && !countdownsRunning())
        startCountdowns();
    if (refreshed_ && codeInfo_ && !refresh_.isValid()) {
        AxBiddingInfo::sendBidsRequest(*codeInfo_, kBidsSender, this);
        timeRefresh();
    }
}

void AxBiddingQuotationPage::componentDidDisappear()
{
    AxNetworkController::unregisterAutoPush(this);
    AxNetworkController::removeNetworkListener(this);
    refresh_.invalidate();
    hang_.invalidate();
    pay_.invalidate();
}

std::optional<QList<AxPushCode>> AxBiddingQuotationPage::getAutoPushDataWithPushType(int)
{
    if (!codeInfo_)
        return QList<AxPushCode>();
    return QList<AxPushCode>{AxQuotePushDecoders::pushCodeOf(*codeInfo_)};
}

void AxBiddingQuotationPage::initBiddingInfo()
{
    const AxBiddingInfo& b = *biddingInfo_;
    latest_->setTitle(axp::fixedText(double(b.dbNewPrice), 2));
    values_[QStringLiteral("保证金")]->setText(QStringLiteral("%1%").arg(b.dbMarginRatio / 1000000));
    values_[QStringLiteral("挂牌日期")]->setText(QString::number(b.dbListDate));
    values_[QStringLiteral("挂牌价格")]->setText(axp::fixedText(double(b.dbListPrice), 2));
    values_[QStringLiteral("挂牌截止")]->setText(AxBiddingInfo::formateDateTime(QString::number(b.dbValidListingTime)));
    values_[QStringLiteral("补款截止")]->setText(AxBiddingInfo::formateDateTime(QString::number(b.dbCompleteEndTime)));
    startCountdowns();
}

void AxBiddingQuotationPage::startCountdowns()
{
    hang_.start(1000, true, [this] { tick(true); }, this);
    pay_.start(1000, true, [this] { tick(false); }, this);
    tick(true);
    tick(false);
}

void AxBiddingQuotationPage::tick(bool listing)
{
    std::optional<QDateTime>& target = listing ? hangTarget_ : payTarget_;
    // The first tick takes the end time of its header value, for the page's life: the
    // exchange's own time (Beijing), whatever the device's zone.
    if (!target)
        target = axp::parseExchangeDateTime(values_[listing ? QStringLiteral("挂牌截止") : QStringLiteral("补款截止")]->text(),
                                            QStringLiteral("yyyyMMdd/HH:mm:ss"));
    axp::Label* shown = values_[listing ? QStringLiteral("挂牌剩余") : QStringLiteral("补款剩余")];
    const QString text = AxBiddingInfo::countdownText(axp::exchangeNow(), *target);
    shown->setText(text);
    if (text == kPassed)
        (listing ? hang_ : pay_).invalidate();
}

// ---- answers ----------------------------------------------------------------------------

bool AxBiddingQuotationPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if (event.getReturnCode() != 0 || event.getErrorNO() != 0) {
        AxFormAnswers::showFailure(AxTradeAnswer::judge(event), QStringLiteral("不支持此类股票交易"));
        return true;
    }
    if (sender == kListingSender) {
        std::optional<AxBiddingInfo> info = AxBiddingInfo::fromAnswer(event);
        if (!info || !codeInfo_)
            return true;
        biddingInfo_ = info;
        setTitle(QStringLiteral("%1:%2").arg(codeInfo_->getCode(), info->stockName));
        initBiddingInfo();
        AxBiddingInfo::sendBidsRequest(*codeInfo_, kBidsSender, this);
        return true;
    }
    if (sender == kBidsSender)
        bidsAnswer(event);
    return true;
}

void AxBiddingQuotationPage::bidsAnswer(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!body)
        return;
    AxQuoteDynAuctionTick answer(AxFromStream{}, *body);
    const AxAnsDynAuctionTick* data = answer.ansData();
    trendItemArray_.clear();
    dates_.clear();
    prices_.clear();
    if (data && data->dataArr()) {
        int i = 0;
        for (const AxDynAuctionTick& t : *data->dataArr()) {
            AxBiddingTrendModel m;
            m.index = i++;
            m.value = double(t.lPrice());
            m.time = QString::number(t.lTime()).rightJustified(6, QLatin1Char('0'));
            m.date = QString::number(t.lDate());
            trendItemArray_ << m;
        }
    }
    // Newest first in the list; the latest price is the last bid's.
    for (auto it = trendItemArray_.crbegin(); it != trendItemArray_.crend(); ++it) {
        dates_ << AxBiddingInfo::formateDateTime(it->date + it->time);
        prices_ << axp::fixedText(it->value, 2);
    }
    if (!trendItemArray_.isEmpty())
        latest_->setTitle(axp::fixedText(trendItemArray_.last().value, 2));
    chart_->setData(trendItemArray_);
    table_->reloadData();
    refreshed_ = true;
    timeRefresh();
}

void AxBiddingQuotationPage::timeRefresh()
{
    refresh_.start(kRefreshMs, true, [this] {
        if (codeInfo_)
            AxBiddingInfo::sendBidsRequest(*codeInfo_, kBidsSender, this);
    }, this);
}

axp::TableViewCell* AxBiddingQuotationPage::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    axp::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kBidCell);
    if (!cell) {
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, kBidCell);
        cell->setBackgroundColor(quoteHex("#282728"));
        cell->contentView()->setBackgroundColor(quoteHex("#282728"));
        cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
        const qreal w = table->width();
        auto* date = new axp::Label(axp::Rect(2, 1, w - 4, 15), cell->contentView());
        date->setObjectName(QStringLiteral("date"));
        date->setFont(axp::Font::systemFont(10));
        date->setTextColor(Qt::white);
        date->setBackgroundColor(Qt::transparent);
        date->setAdjustsFontSizeToFitWidth(true);
        auto* price = new axp::Label(axp::Rect(2, 16, w - 6, 15), cell->contentView());
        price->setObjectName(QStringLiteral("price"));
        price->setFont(axp::Font::systemFont(11));
        price->setTextColor(quoteHex("#f24957"));
        price->setTextAlignment(axp::TextAlignment::Right);
        price->setBackgroundColor(Qt::transparent);
    }
    const int row = path.row;
    for (axp::Label* l : cell->contentView()->findChildren<axp::Label*>()) {
        if (l->objectName() == QLatin1String("date"))
            l->setText(row < dates_.size() ? dates_[row] : QString());
        else if (l->objectName() == QLatin1String("price"))
            l->setText(row < prices_.size() ? prices_[row] : QString());
    }
    return cell;
}

// ---- the buy order --------------------------------------------------------------------------

void AxBiddingQuotationPage::biddingBuyPressed()
{
    if (!codeInfo_)
        return;
    // Nothing is offered at a placeholder price.
    if (axp::leadingDouble(latest_->titleForState(axp::ControlStateNormal)) <= 0)
        return;
    AxTradeConfigration::sharedManager().loginToStockTradePage(
        QStringLiteral("biddingBuyPage"),
        {{QStringLiteral("stock_name"), biddingInfo_ ? biddingInfo_->stockName : QString()},
         {QStringLiteral("stock_code"), codeInfo_->getCode()},
         {QStringLiteral("entrust_price"), latest_->titleForState(axp::ControlStateNormal)}});
}

} // namespace ax
