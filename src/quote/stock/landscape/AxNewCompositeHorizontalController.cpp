#include "quote/stock/landscape/AxNewCompositeHorizontalController.h"

#include "platform/NumberText.h"
#include "quote/chart/AxChartCanvas.h"
#include "platform/ui/Text.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/protocol/records/AxRealtimeRecords.h"

namespace ax {

namespace {

const QColor kRise(QStringLiteral("#f24957"));
const QColor kFall(QStringLiteral("#07ae4c"));
const QColor kFlat(QStringLiteral("#9b9b9c"));
const QColor kCaption(QStringLiteral("#676769"));
const QColor kBorder(QStringLiteral("#d6d6d7"));

axp::Label* label(axp::View* parent, const axp::Rect& r, const QColor& c = Qt::black)
{
    auto* l = new axp::Label(r, parent);
    l->setFont(axp::Font::systemFont(14));
    l->setTextColor(c);
    l->setBackgroundColor(Qt::transparent);
    return l;
}

QColor colourOf(std::int64_t v, std::int64_t ref) { return v > ref ? kRise : (v < ref ? kFall : kFlat); }

} // namespace

// The chart views hold their delegates weakly; the controller keeps this adapter.
struct AxNewCompositeHorizontalController::Adapter : AxKlineDelegate, AxTrendDelegate {
    AxNewCompositeHorizontalController* c = nullptr;
    void requestHistoryData() override { c->requestHistoryData(); }
    void updateKLineData(const StockCompDayData* bar, const StockCompDayData* previous) override { c->updateKLineData(bar, previous); }
    void endUpdateKLineData() override { c->endUpdateKLineData(); }
    void dataChangeByUser() override
    {
        if (c->netEvent_.klineDataPack().focuseIndex() < 0)
            c->netEvent_.sendFieldRequest();
        c->kLineViewHoriz_->setNeedsDisplay();
    }
    void updateTrendData(const tagTrendData& p, std::int64_t pre, const QString& t) override { c->updateTrendData(p, pre, t); }
    void endUpdatesTrendData() override { c->endUpdatesTrendData(); }
};

const QStringList& AxNewCompositeHorizontalController::periodTitles()
{
    static const QStringList t{QStringLiteral("分时"), QStringLiteral("日K"), QStringLiteral("周K"), QStringLiteral("月K"),
                               QStringLiteral("5分"), QStringLiteral("15分"), QStringLiteral("30分"), QStringLiteral("60分")};
    return t;
}

std::int64_t AxNewCompositeHorizontalController::periodOfIndex(int i)
{
    static const std::int64_t p[] = {0, 16, 128, 144, 48, 64, 80, 96};
    return i >= 0 && i < 8 ? p[i] : -1;
}

AxNewCompositeHorizontalController::AxNewCompositeHorizontalController(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview), adapter_(std::make_shared<Adapter>())
{
    adapter_->c = this;
    setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
    headView_ = new axp::View(axp::Rect(), this);
    codeLabel_ = label(headView_, axp::Rect());
    priceLabel_ = label(headView_, axp::Rect());
    codeRaiseLabel_ = label(headView_, axp::Rect());
    timeLabel_ = label(headView_, axp::Rect(), kCaption);
    closeBtn_ = new axp::Button(axp::Rect(), headView_);
    closeBtn_->setImage(axp::Image::named(QStringLiteral("quote_horiclose")));
    closeBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { exitCompositeHorizontalView(); }, this);

    kLineInfoView_ = new axp::View(axp::Rect(), this);
    kLineInfoView_->setHidden(true);
    buildRow(kLineInfoView_, {QStringLiteral("开"), QStringLiteral("高"), QStringLiteral("低"), QStringLiteral("收"), QStringLiteral("涨幅")},
             {60, 60, 60, 60, 60}, 80, klineValues_);
    trendInfoView_ = new axp::View(axp::Rect(), this);
    trendInfoView_->setHidden(true);
    buildRow(trendInfoView_, {QStringLiteral("价格"), QStringLiteral("涨幅"), QStringLiteral("成交"), QStringLiteral("均价")},
             {80, 60, 90, 60}, 60, trendValues_);

    contentView_ = new axp::View(axp::Rect(), this);
    contentView_->setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
    rightSegmentView_ = new axp::View(axp::Rect(), contentView_);
    detailView_ = new AxDetailView(axp::Rect(0, 30, 94, 465));
    detailView_->setType(2);
    detailView_->setDelegate(this);
    rightSegmentView_->addSubview(detailView_);
    trendViewHoriz_ = new AxTrendHorizontalView(axp::Rect(), contentView_);
    trendViewHoriz_->setBoundColor(QColor(QStringLiteral("#f9f9f9")));
    trendViewHoriz_->setDelegate(std::weak_ptr<AxTrendDelegate>(adapter_));
    kLineViewHoriz_ = new AxKlineHorizontalView(axp::Rect(), contentView_);
    kLineViewHoriz_->setDelegate(std::weak_ptr<AxKlineDelegate>(adapter_));
    kLineViewHoriz_->setHidden(true);

    for (int i = 0; i < periodTitles().size(); ++i) {
        auto* b = new axp::Button(axp::Rect(), this);
        b->setTitle(periodTitles()[i]);
        b->titleLabel()->setFont(axp::Font::systemFont(12));
        b->setTitleColor(QColor(QStringLiteral("#454545")));
        b->setTitleColor(kRise, axp::ControlStateSelected);
        b->setBackgroundColor(QColor(QStringLiteral("#f6f6f8")));
        b->setBorderWidth(1);
        b->setBorderColor(kBorder);
        b->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) { segmentChanged(i); }, this);
        periodButtons_.push_back(b);
    }
    netEvent_.setKlineRequestNum(kBarsPerPage);
    netEvent_.setDelegate(this);
}

AxNewCompositeHorizontalController::~AxNewCompositeHorizontalController() { netEvent_.clearEvent(); }

void AxNewCompositeHorizontalController::buildRow(axp::View* row, const QStringList& captions, const std::vector<double>& widths,
                                                  double firstWidth, std::vector<axp::Label*>& values)
{
    double x = 15;
    values.push_back(label(row, axp::Rect(x, 0, firstWidth, 40), kCaption));
    x += firstWidth;
    for (int i = 0; i < captions.size(); ++i) {
        const double cw = AxChartCanvas::textSize(captions[i], 14).width() + 4;
        label(row, axp::Rect(x, 0, cw, 40), kCaption)->setText(captions[i]);
        x += cw;
        values.push_back(label(row, axp::Rect(x, 0, widths[static_cast<std::size_t>(i)], 40)));
        x += widths[static_cast<std::size_t>(i)];
    }
    row->setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
}

void AxNewCompositeHorizontalController::setStaticInfo(const AxStockStaticInfo* info)
{
    if (!info)
        return;
    staticInfo_ = *info;
    hasStock_ = true;
    netEvent_.configStock(staticInfo_);
    bindStores();
}

void AxNewCompositeHorizontalController::bindStores()
{
    trendViewHoriz_->setTrendDataPack(netEvent_.trendDataPackPtr());
    kLineViewHoriz_->setKlineDataPack(netEvent_.klineDataPackPtr());
    detailView_->setBasicInfo(netEvent_.staticInfo().basicInfoPtr());
}

void AxNewCompositeHorizontalController::layoutScreenWithRect(const axp::Rect& r)
{
    const double W = r.width(), H = r.height();
    setFrame(r);
    trendRightHeight_ = H - 110;
    headView_->setFrame(axp::Rect(0, 0, W, 40));
    codeLabel_->setFrame(axp::Rect(15, 0, 120, 40));
    priceLabel_->setFrame(axp::Rect(codeLabel_->right() + 10, 0, 80, 40));
    codeRaiseLabel_->setFrame(axp::Rect(priceLabel_->right(), 0, 60, 40));
    timeLabel_->setFrame(axp::Rect(codeRaiseLabel_->right() + 10, 0, 180, 40));
    closeBtn_->setFrame(axp::Rect(W - 55, 0, 40, 40));
    kLineInfoView_->setFrame(axp::Rect(0, 0, W - 94, 40));
    trendInfoView_->setFrame(axp::Rect(0, 0, W, 40));
    contentView_->setFrame(axp::Rect(10, 40, W, H - 80));
    rightSegmentView_->setFrame(axp::Rect(W - 104, 0, 94, trendRightHeight_ + 30));
    trendViewHoriz_->setFrame(axp::Rect(10, 0, W - 119, H - 80));
    kLineViewHoriz_->setFrame(axp::Rect(0, 0, W - 114, H - 85));
    const double barWidth = kLineViewHoriz_->width() - 10;
    const double seg = barWidth / static_cast<double>(periodButtons_.size());
    for (std::size_t i = 0; i < periodButtons_.size(); ++i)
        periodButtons_[i]->setFrame(axp::Rect(10 + seg * static_cast<double>(i), H - 35, seg, 30));
    const int kind = hasStock_ ? staticInfo_.basicInfo().layoutType() : 0;
    if (kind == 1 || kind == 3) {
        rightSegmentView_->setHidden(true);
        trendViewHoriz_->setFrame(axp::Rect(10, 0, W - 20, H - 80));
    }
}

void AxNewCompositeHorizontalController::viewDidAppear()
{
    selectedIndex_ = static_cast<int>(chartType_);
    timeLabel_->setText(statusInfo_);
    sendRequest();
}

void AxNewCompositeHorizontalController::viewDidDisappear() { netEvent_.clearEvent(); }

void AxNewCompositeHorizontalController::sendRequest()
{
    netEvent_.sendFieldRequest();
    segmentChanged(selectedIndex_);
    netEvent_.sendTrendRequest();
}

void AxNewCompositeHorizontalController::showKline(bool on)
{
    kLineViewHoriz_->setHidden(!on);
    trendViewHoriz_->setHidden(on);
    const int kind = hasStock_ ? staticInfo_.basicInfo().layoutType() : 0;
    rightSegmentView_->setHidden(on || kind == 1 || kind == 3);
}

void AxNewCompositeHorizontalController::segmentChanged(int index)
{
    if (index < 0 || index >= static_cast<int>(periodButtons_.size()))
        return;
    // Leaving the period leaves draw mode and its points.
    kLineViewHoriz_->setDrawPress(false);
    kLineViewHoriz_->arrayPoint().clear();
    selectedIndex_ = index;
    for (std::size_t i = 0; i < periodButtons_.size(); ++i) {
        periodButtons_[i]->setSelected(static_cast<int>(i) == index);
        periodButtons_[i]->setBackgroundColor(static_cast<int>(i) == index ? QColor(Qt::white) : QColor(QStringLiteral("#f6f6f8")));
    }
    if (index == 0) {
        netEvent_.klineDataPack().setFocuseIndex(-1);
        endUpdateKLineData();
        showKline(false);
        netEvent_.sendRealtimeRequest();
        netEvent_.sendTrendRequest();
        isKlineView_ = false;
        trendViewHoriz_->refreshDisplay();
        return;
    }
    klinePeriod_ = periodOfIndex(index);
    netEvent_.klineDataPack().setFocuseIndex(-1);
    endUpdateKLineData();
    endUpdatesTrendData();
    showKline(true);
    netEvent_.sendKlineRequestWithPeriod(klinePeriod_);
    // The loader may have replaced the stores for the new period.
    kLineViewHoriz_->setKlineDataPack(netEvent_.klineDataPackPtr());
    isKlineView_ = true;
}

void AxNewCompositeHorizontalController::requestHistoryData() { netEvent_.sendKlineHistoryRequest(); }

void AxNewCompositeHorizontalController::updateKLineData(const StockCompDayData* bar, const StockCompDayData* previous)
{
    if (!isKlineView_ || !bar)
        return;
    headView_->setHidden(true);
    kLineInfoView_->setHidden(false);
    AxStockBasicInfo& b = netEvent_.staticInfo().basicInfo();
    const std::int64_t r = previous ? previous->m_lClosePrice : bar->m_lOpenPrice;
    klineValue(0)->setText(netEvent_.klineDataPack().timeOfDate(bar->m_lDate));
    const std::int64_t prices[4] = {bar->m_lOpenPrice, bar->m_lMaxPrice, bar->m_lMinPrice, bar->m_lClosePrice};
    for (int i = 0; i < 4; ++i) {
        klineValue(1 + i)->setText(b.stringOfPrice(prices[i]));
        klineValue(1 + i)->setTextColor(colourOf(prices[i], r));
    }
    if (r == 0) {
        klineValue(5)->setText(QStringLiteral("--"));
        klineValue(5)->setTextColor(kFlat);
        return;
    }
    const double ratio = double(bar->m_lClosePrice - r) / double(r);
    klineValue(5)->setText(axp::fixedText(ratio * 100, 2) + QStringLiteral("%"));
    const QColor c = ratio > 0 ? kRise : (ratio < 0 ? kFall : kFlat);
    klineValue(5)->setTextColor(c);
    klineValue(4)->setTextColor(c);
}

void AxNewCompositeHorizontalController::endUpdateKLineData()
{
    kLineInfoView_->setHidden(true);
    headView_->setHidden(false);
}

void AxNewCompositeHorizontalController::updateTrendData(const tagTrendData& p, std::int64_t prePrice, const QString& time)
{
    if (isKlineView_)
        return;
    headView_->setHidden(true);
    trendInfoView_->setHidden(false);
    AxStockBasicInfo& b = netEvent_.staticInfo().basicInfo();
    const QColor c = colourOf(p.M_lNewPrice, prePrice);
    trendValue(0)->setText(time);
    trendValue(1)->setText(b.stringOfPrice(p.M_lNewPrice));
    trendValue(2)->setText(b.zhangdiefuOfNewPrice(p.M_lNewPrice));
    const int kind = b.layoutType();
    trendValue(3)->setText(b.stringOfVolume(double(p.M_lVolume)) + ((kind == 4 || kind == 8) ? QStringLiteral("股") : QStringLiteral("手")));
    trendValue(4)->setText(b.stringOfPrice(static_cast<std::int64_t>(p.M_dAvgPrice)));
    for (int i : {1, 2, 4})
        trendValue(i)->setTextColor(c);
}

void AxNewCompositeHorizontalController::endUpdatesTrendData()
{
    trendInfoView_->setHidden(true);
    headView_->setHidden(false);
}

void AxNewCompositeHorizontalController::exitCompositeHorizontalView()
{
    if (delegate_)
        delegate_->exitCompositeHorizontalView();
}

void AxNewCompositeHorizontalController::updateHeadInfoWithNewPrice(std::int64_t p)
{
    const AxStockBasicInfo& b = netEvent_.staticInfo().basicInfo();
    const QString name = b.name().isEmpty() ? QStringLiteral("--") : b.name();
    const QString code = b.code().isEmpty() ? QStringLiteral("--") : b.code();
    codeLabel_->setText(name + QStringLiteral("(") + code + QStringLiteral(")"));
    codeLabel_->setAdjustsFontSizeToFitWidth(true);
    priceLabel_->setText(b.stringOfPrice(p));
    codeRaiseLabel_->setText(b.zhangdiefuOfNewPrice(p));
    const int s = b.dataStatusOfPrice(p);
    if (s == 1 || s == 2 || s == 3) {
        const QColor c = s == 3 ? kRise : (s == 1 ? kFall : kFlat);
        priceLabel_->setTextColor(c);
        codeRaiseLabel_->setTextColor(c);
    }
}

void AxNewCompositeHorizontalController::cneDidFinishFieldRequest(AxCompositeNetEvent& l, const AxQuoteFieldAnsData&)
{
    updateHeadInfoWithNewPrice(l.staticInfo().currentPrice);
    detailView_->setBasicInfo(l.staticInfo().basicInfoPtr());
}

void AxNewCompositeHorizontalController::cneDidFinishTrendRequest(AxCompositeNetEvent& l, AxTrendDataPackHD&,
                                                                  const AxBaseRealtimeData* realtime, const AxStockOtherData*)
{
    if (realtime)
        updateHeadInfoWithNewPrice(realtime->getNewPrice());
    trendViewHoriz_->setTrendDataPack(l.trendDataPackPtr());
    trendViewHoriz_->refreshDisplay();
}

void AxNewCompositeHorizontalController::cneDidFinishKlineRequest(AxCompositeNetEvent& l, AxKlineDataPackHD& k)
{
    k.setIsRequesting(false);
    kLineViewHoriz_->setKlineDataPack(l.klineDataPackPtr());
    kLineViewHoriz_->setNeedsDisplay();
}

void AxNewCompositeHorizontalController::cneDidFailKlineRequest(AxCompositeNetEvent&, AxKlineDataPackHD&)
{
    kLineViewHoriz_->setNeedsDisplay();
}

void AxNewCompositeHorizontalController::cneDidFinishDetailRequest(AxCompositeNetEvent&, const std::vector<AxStockTickData>& ticks)
{
    detailView_->upadateWithDataArray(ticks);
}

bool AxNewCompositeHorizontalController::cneAutoPushDataArrive(AxCompositeNetEvent& l, const AxPushRecords& records)
{
    const AxCodeInfo mine(l.staticInfo().basicInfo().code(), static_cast<std::int16_t>(l.staticInfo().basicInfo().type()));
    for (const AxPushRecord& r : records) {
        const AxRealtimeData* rt = AxQuotePushDecoders::realtimeOf(r);
        if (!rt)
            continue;
        const AxCodeInfo& c = rt->getCodeInfo();
        if (c.codeTypePattern() != mine.codeTypePattern() || c.getCode().compare(mine.getCode(), Qt::CaseInsensitive) != 0)
            continue;
        const AxBaseRealtimeData* d = rt->getData();
        if (!d)
            break;
        AxTrendRealtime point;
        point.newPrice = d->getNewPrice();
        point.total = d->getTotal();
        point.time = rt->getOtherData().getTime();
        if (l.trendDataPack().updateWithRealTimeData(point))
            trendViewHoriz_->refreshDisplay();
        updateHeadInfoWithNewPrice(d->getNewPrice());
        const auto& pre = detailView_->lastTickData();
        detailView_->updateWithTickData(AxStockTickData::initWithRealtimeData(*rt, pre ? &*pre : nullptr));
        l.trendDataPack().startPulsing();
    }
    return true;
}

} // namespace ax
