#include "quote/stock/AxCompositeHeadView.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/NumberText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "quote/protocol/model/AxNumberFormat.h"
#include "quote/protocol/records/AxRealtimeRecords.h"

#include <QPainter>

namespace ax {

using namespace stockui;

namespace {

double screenWidth() { return axp::Screen::main().width(); }

// The grid's seven titles and values by the kind of security.
struct GridRow {
    QString title;
    QString value;
};

} // namespace

// --- bid/ask pane ---------------------------------------------------------------------------

AxHeadTradePaneView::AxHeadTradePaneView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::white);
}

void AxHeadTradePaneView::setPriceTapped(PriceTapped f)
{
    if (!priceTapped_ && f)
        addGestureRecognizer(new axp::TapGestureRecognizer(
            [this](axp::GestureRecognizer* g) {
                const int tag = tagAtPoint(g->locationInView(this));
                if (tag >= 0 && priceTapped_)
                    priceTapped_(tag, priceTextOfTag(tag));
            },
            this));
    priceTapped_ = std::move(f);
}

int AxHeadTradePaneView::tagAtPoint(const axp::Point& p) const
{
    // Eleven rows: sell 5 to sell 1, the separator, buy 1 to buy 5.
    const double rowH = height() / 11.0;
    if (rowH <= 0 || p.y() < 0)
        return -1;
    const int row = static_cast<int>(p.y() / rowH);
    if (row < 5)
        return 5 + (4 - row);
    if (row >= 6 && row < 11)
        return row - 6;
    return -1;
}

QString AxHeadTradePaneView::priceTextOfTag(int tag) const
{
    if (!record_ || !basic_ || tag < 0 || tag > 9)
        return QStringLiteral("--");
    const std::int64_t price = tag > 4 ? record_->getSellPrice(tag - 4) : record_->getBuyPrice(tag + 1);
    return price > 0 ? basic_->stringOfPrice(price) : QStringLiteral("--");
}

QString AxHeadTradePaneView::countTextOfTag(int tag) const
{
    if (!record_ || !basic_ || tag < 0 || tag > 9)
        return QStringLiteral("--");
    const std::int64_t count = tag > 4 ? record_->getSellCount(tag - 4) : record_->getBuyCount(tag + 1);
    const std::int64_t hand = basic_->hand() > 0 ? basic_->hand() : 1;
    return count > 0 ? axp::fixedText(double(count) / double(hand), 0) : QStringLiteral("--");
}

void AxHeadTradePaneView::drawRect(QPainter& p, const axp::Rect&)
{
    const double rowH = height() / 11.0;
    p.setFont(AxConfigrationHelpers::systemFontOfSize(9));
    const std::int64_t pre = basic_ ? basic_->previousPrice() : 0;
    auto priceColor = [&](std::int64_t v) {
        if (v <= 0 || pre <= 0 || v == pre)
            return kValue;
        return v > pre ? kRise : kFall;
    };
    auto row = [&](int i, const QString& name, int tag) {
        const QRectF r(2, i * rowH, width() - 4, rowH);
        p.setPen(kHint);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, name);
        const std::int64_t price = !record_ ? 0 : tag > 4 ? record_->getSellPrice(tag - 4) : record_->getBuyPrice(tag + 1);
        p.setPen(priceColor(price));
        p.drawText(QRectF(r.x() + 20, r.y(), 42, r.height()), Qt::AlignRight | Qt::AlignVCenter, priceTextOfTag(tag));
        p.setPen(kValue);
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, countTextOfTag(tag));
    };
    static const char* const kSell[] = {"卖5", "卖4", "卖3", "卖2", "卖1"};
    static const char* const kBuy[] = {"买1", "买2", "买3", "买4", "买5"};
    for (int i = 0; i < 5; ++i) {
        row(i, QString::fromUtf8(kSell[i]), 5 + (4 - i)); // sell 5 .. sell 1
        row(6 + i, QString::fromUtf8(kBuy[i]), i);          // buy 1 .. buy 5
    }
    p.setPen(kBorder);
    p.drawLine(QPointF(0, 5.5 * rowH), QPointF(width(), 5.5 * rowH));
}

// --- price strip ------------------------------------------------------------------------------

AxHeadInfoView::AxHeadInfoView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    const double W = frame.width(), S = screenWidth();
    setBackgroundColor(kGrey);
    auto* line = new axp::View(axp::Rect(0, 0, S, 1), this);
    QColor sep = kBorder;
    sep.setAlphaF(0.5f);
    line->setBackgroundColor(sep);
    priceLabel_ = makeLabel(this, axp::Rect(W / 10, 17, 2 * W / 3 - W / 10, 50), Qt::white, 40,
                            axp::TextAlignment::Left, true);
    riseFallPriceLabel_ = makeLabel(this, axp::Rect(W - S / 3, 17, S / 3, 25), Qt::white, 18, axp::TextAlignment::Left);
    riseFallPercentLabel_ = makeLabel(this, axp::Rect(W - S / 3, 42, S / 3, 25), Qt::white, 18, axp::TextAlignment::Left);
    arrow_ = new axp::ImageView(axp::Image::named(QStringLiteral("right_arrow")), this);
    arrow_->setFrame(axp::Rect(S - 23, (frame.height() - 20) / 2, 13, 20));
    tapGesture_ = new axp::TapGestureRecognizer([this](axp::GestureRecognizer*) { tapAction(); }, this);
    addGestureRecognizer(tapGesture_);
}

void AxHeadInfoView::showPrice(const QString& text)
{
    priceLabel_->setText(text);
    const QFont base = AxConfigrationHelpers::systemFontOfSize(40, QStringLiteral("bold"));
    const qreal size = axp::fittingFontSize(text, base, std::max(1.0, priceLabel_->width() - kPriceGap), 20);
    priceLabel_->setFont(axp::Font::withPointSize(base, size));
}

void AxHeadInfoView::tapAction()
{
    if (auto* d = delegate_.get())
        d->headInfoViewClick();
}

void AxHeadInfoView::displayEventEnable(bool on)
{
    tapGesture_->setEnabled(on);
    arrow_->setHidden(!on);
}

// --- value grid ----------------------------------------------------------------------------------

AxHeadGridView::AxHeadGridView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(kBorder);
    const double W = frame.width(), cw = (W - 3) / 4, rh = (110.0 - 3) / 2;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            const int index = 4 * r + c;
            if (index == kMoreTag) {
                auto* more = new axp::Button(axp::Rect(3 * cw + 4, rh + 2, cw, rh), this);
                more->setBackgroundColor(Qt::white);
                more->setTitle(QStringLiteral("更多"));
                more->setTitleColor(kHint);
                more->setTag(kMoreTag);
                more->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { moreBtnClick(); }, this);
                continue;
            }
            auto* cell = new axp::View(axp::Rect(c * cw + c + 1, r + 1 + r * rh, cw, rh), this);
            cell->setBackgroundColor(Qt::white);
            cell->setTag(index);
            auto* title = makeLabel(cell, axp::Rect(0, 4, cw, rh / 2), kHint, 12, axp::TextAlignment::Center);
            title->setTag(index + 10);
            auto* value = makeLabel(cell, axp::Rect(0, 4 + rh / 2 - 8, cw, rh / 2), kValue, 15, axp::TextAlignment::Center);
            value->setTag(index + 20);
        }
}

void AxHeadGridView::fillDridDateWithTitle(const QString& title, const QString& value, int index)
{
    if (auto* t = dynamic_cast<axp::Label*>(viewWithTag(index + 10)))
        t->setText(title);
    if (auto* v = valueLabel(index))
        v->setText(value);
}

axp::Label* AxHeadGridView::valueLabel(int index) const
{
    return dynamic_cast<axp::Label*>(const_cast<AxHeadGridView*>(this)->viewWithTag(index + 20));
}

QString AxHeadGridView::titleAt(int index) const
{
    auto* t = dynamic_cast<axp::Label*>(const_cast<AxHeadGridView*>(this)->viewWithTag(index + 10));
    return t ? t->text() : QString();
}

QString AxHeadGridView::valueAt(int index) const
{
    auto* v = valueLabel(index);
    return v ? v->text() : QString();
}

void AxHeadGridView::moreBtnClick()
{
    if (auto* d = delegate_.get())
        d->headGridMoreBtnClick();
}

// --- chart block ------------------------------------------------------------------------------------

AxHeadChartView::AxHeadChartView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    const double W = frame.width();
    setBackgroundColor(hex("#eeeeee"));
    segmentCtl_ = new AxStockSegmentBar(axp::Rect(0, 8, W, 35),
                                        {QStringLiteral("分时"), QStringLiteral("日K"), QStringLiteral("周K"),
                                         QStringLiteral("月K")},
                                        this);
    segmentCtl_->onChange = [this](int i) { segmentChanged(i); };
    container_ = new axp::View(axp::Rect(0, 43, W, 178), this);
    container_->setBackgroundColor(Qt::white);
    const double cw = container_->width(), ch = container_->height();
    for (const axp::Rect& r : {axp::Rect(0, 0, 1, 178), axp::Rect(cw - 1, 0, 1, 178), axp::Rect(0, ch, cw, 1)}) {
        auto* l = new axp::View(r, container_);
        l->setBackgroundColor(kBorder);
    }
    simpleTrendView_ = new AxSimpleTrendView(axp::Rect(5, 5, cw - 100 - 10, ch - 10), container_);
    simpleTrendView_->setType(2);
    const QColor bound = AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("qbound"), QStringLiteral("fc"));
    if (bound.isValid())
        simpleTrendView_->setBoundColor(bound);
    tradePaneView_ = new AxHeadTradePaneView(axp::Rect(simpleTrendView_->right(), 5, 100, simpleTrendView_->height()), container_);
    tradePaneView_->setType(2);
    klineView_ = new AxKlineHDView(axp::Rect(5, 0, cw - 10, ch), container_);
    klineView_->setHidden(true);
    auto* tap = new axp::TapGestureRecognizer([this](axp::GestureRecognizer*) { onFillHorizontalScreen(); }, this);
    container_->addGestureRecognizer(tap);
}

AxHeadChartView::~AxHeadChartView() = default;

void AxHeadChartView::setStaticInfo(const std::optional<AxStockStaticInfo>& s)
{
    staticInfo_ = s;
    tradePaneView_->setBasicInfo(s ? s->basicInfoPtr() : nullptr);
}

void AxHeadChartView::setKLineDataPack(std::shared_ptr<AxKlineDataPackHD> s)
{
    kLineDataPack_ = std::move(s);
    if (kLineDataPack_)
        kLineDataPack_->setTotalWidth(std::int64_t(klineView_->width()));
}

void AxHeadChartView::setTrendDataPack(std::shared_ptr<AxTrendDataPackHD> s)
{
    trendDataPack_ = std::move(s);
    // The head's small chart has the order pages' layout, and their line colour: the
    // plain chart colour is meant for the dark background image of the large charts.
    const QColor line = AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("tradetrend"), QStringLiteral("fc"));
    if (trendDataPack_ && line.isValid())
        trendDataPack_->setTrendLineColor(line);
}

void AxHeadChartView::segmentChanged(int index)
{
    segmentCtl_->setSelectedSegmentIndex(index);
    if (index == 0) {
        currentType_ = 0;
        simpleTrendView_->setHidden(false);
        tradePaneView_->setHidden(!tradePaneShow_);
        klineView_->setHidden(true);
        return;
    }
    currentType_ = index;
    simpleTrendView_->setHidden(true);
    tradePaneView_->setHidden(true);
    klineView_->setHidden(false);
    if (auto* d = delegate_.get())
        d->switchChartTo(index);
}

void AxHeadChartView::chartViewReset() { segmentChanged(0); }

void AxHeadChartView::hideTradePangeView()
{
    tradePaneView_->setHidden(true);
    simpleTrendView_->setWidth(container_->width() - 10);
    tradePaneShow_ = false;
}

void AxHeadChartView::showTradePangeView()
{
    tradePaneView_->setHidden(currentType_ != 0);
    simpleTrendView_->setWidth(container_->width() - 100 - 10);
    tradePaneShow_ = true;
}

void AxHeadChartView::redrawTrendChart()
{
    simpleTrendView_->setTrendDataPack(trendDataPack_);
    simpleTrendView_->setNeedsDisplay();
}

void AxHeadChartView::redrawKLineChart()
{
    klineView_->setKlineDataPack(kLineDataPack_);
    klineView_->setNeedsDisplay();
}

void AxHeadChartView::redrawChart()
{
    if (simpleTrendView_->isHidden())
        redrawKLineChart();
    else if (klineView_->isHidden())
        redrawTrendChart();
}

void AxHeadChartView::refreshTradePaneViewWithRealData(std::shared_ptr<const AxBaseRealtimeData> r)
{
    if (r)
        tradePaneView_->upadateWithStockRealtime(std::move(r));
    else
        tradePaneView_->clearContent();
}

void AxHeadChartView::onFillHorizontalScreen()
{
    // The landscape chart screen is its own page; the head only chooses the first
    // indicator of the security's list for it.
    if (kLineDataPack_ && staticInfo_)
        kLineDataPack_->setIdxType(staticInfo_->basicInfo().layoutType() == 3 ? kIdxDealMoney : kIdxVolume);
    if (auto* d = delegate_.get())
        d->onFillHorizontalScreen();
}

// --- the head --------------------------------------------------------------------------------------

AxCompositeHeadView::AxCompositeHeadView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    const double W = frame.width();
    setBackgroundColor(hex("#eeeeee"));
    headInfoView_ = new AxHeadInfoView(axp::Rect(0, 0, W, kInfoHeight), this);
    headGridView_ = new AxHeadGridView(axp::Rect(0, kInfoHeight, W, kGridHeight), this);
    headChartView_ = new AxHeadChartView(axp::Rect(3, kInfoHeight + kGridHeight, W - 6, AxHeadChartView::kChartViewHeight), this);
    indicatorView_ = new axp::ActivityIndicatorView(axp::ActivityIndicatorViewStyle::Gray, headChartView_);
    indicatorView_->setFrame(axp::Rect((headChartView_->width() - 20) / 2, (headChartView_->height() - 20) / 2, 20, 20));
    indicatorView_->setHidden(true);
}

void AxCompositeHeadView::setDelegates(AxCompositeHeadInfoPressDelegate* info, AxCompositeHeadGridPressDelegate* grid,
                                       AxCompositeHeadChartViewDelegate* chart)
{
    if (delegate_.get() == chart)
        return;
    delegate_ = chart;
    headInfoView_->setHeadInfoDelegate(info);
    headGridView_->setHeadGridDelegate(grid);
    headChartView_->setDelegate(chart);
}

void AxCompositeHeadView::updateWithStaticInfo(const std::optional<AxStockStaticInfo>& s)
{
    staticInfo_ = s;
    headChartView_->setStaticInfo(s);
    if (!s) {
        currentPrice_ = 0;
        return;
    }
    currentPrice_ = s->currentPrice;
    refreshDisplay();
}

void AxCompositeHeadView::updateWithRealtimeData(std::shared_ptr<const AxBaseRealtimeData> r)
{
    realtimeData_ = std::move(r);
    if (!realtimeData_) {
        currentPrice_ = 0;
        return;
    }
    currentPrice_ = realtimeData_->getNewPrice();
    headChartView_->refreshTradePaneViewWithRealData(realtimeData_);
    refreshDisplay();
}

void AxCompositeHeadView::updateWithOtherData(const AxStockOtherData* o)
{
    if (o)
        otherData_ = *o;
}

void AxCompositeHeadView::updateWithCodeInfo(const AxCodeInfo& c)
{
    codeInfo_ = c;
    headChartView_->updateWithCodeInfo(c);
}

void AxCompositeHeadView::setupTrendDataPacket(std::shared_ptr<AxTrendDataPackHD> s)
{
    if (s)
        headChartView_->setTrendDataPack(std::move(s));
}

void AxCompositeHeadView::setupKLineDataPacket(std::shared_ptr<AxKlineDataPackHD> s)
{
    if (s)
        headChartView_->setKLineDataPack(std::move(s));
}

void AxCompositeHeadView::headViewReset() { headChartView_->chartViewReset(); }

void AxCompositeHeadView::clearDisplay()
{
    const QString dash = QStringLiteral("--");
    configHeadDataWithPrice(dash, dash, dash, dash, 6);
    for (int i = 0; i < AxHeadGridView::kMoreTag; ++i)
        headGridView_->fillDridDateWithTitle(headGridView_->titleAt(i), dash, i);
}

void AxCompositeHeadView::showNewSecurity(std::shared_ptr<AxTrendDataPackHD> trend, std::shared_ptr<AxKlineDataPackHD> kline)
{
    headViewReset();
    staticInfo_.reset();
    headChartView_->setStaticInfo(std::nullopt);
    realtimeData_.reset();
    currentPrice_ = 0;
    clearDisplay();
    headChartView_->refreshTradePaneViewWithRealData(nullptr);
    setupTrendDataPacket(std::move(trend));
    setupKLineDataPacket(std::move(kline));
    headChartView_->redrawTrendChart();
    headChartView_->redrawKLineChart();
}

void AxCompositeHeadView::configHeadDataWithPrice(const QString& price, const QString& riseFall, const QString& percent,
                                                  const QString&, int dataStatus)
{
    headInfoView_->showPrice(price);
    QColor color = kGrey;
    QString change = riseFall, pct = percent;
    if (dataStatus == 3) {
        color = kRise;
        change = QStringLiteral("+") + riseFall;
        pct = QStringLiteral("+") + percent;
    } else if (dataStatus == 1) {
        color = kFall;
    }
    headInfoView_->riseFallPriceLabel()->setText(change);
    headInfoView_->riseFallPercentLabel()->setText(pct);
    headInfoView_->setBackgroundColor(color);
    stripColor_ = color;
    if (onStripColor)
        onStripColor(color);
}

void AxCompositeHeadView::refreshDisplay()
{
    if (!staticInfo_ && !realtimeData_) {
        clearDisplay();
        return;
    }
    if (!staticInfo_)
        return;
    // Without a record yet (its answer failed or is late) the field answer alone is
    // drawn: its price and reference prices, "--" for what only the record gives.
    const AxStockStaticInfo& si = *staticInfo_;
    AxStockBasicInfo& b = si.basicInfo();
    const AxBaseRealtimeData* r = realtimeData_.get();
    std::int64_t P = r ? r->getNewPrice() : si.currentPrice;
    if (P == 0)
        P = b.previousPrice();
    configHeadDataWithPrice(b.stringOfPrice(P), b.zhangdieOfNewPrice(P), b.zhangdiefuOfNewPrice(P), QString(),
                            b.dataStatusOfPrice(P));
    const std::int64_t O = !r || r->getOpen() < 1 ? b.openPrice() : r->getOpen();
    const QString open = QStringLiteral("今开"), pre = QStringLiteral("昨收"), high = QStringLiteral("最高"),
                  low = QStringLiteral("最低"), dash = QStringLiteral("--");
    auto price = [&](std::int64_t v) { return b.stringOfPrice(v); };
    // A value of the record, "--" while there is none.
    auto rec = [&](auto f) { return r ? f(*r) : dash; };
    auto recPrice = [&](std::int64_t (AxBaseRealtimeData::*get)() const) {
        return rec([&](const AxBaseRealtimeData& x) { return price((x.*get)()); });
    };
    auto totalVolume = [&] { return rec([&](const AxBaseRealtimeData& x) { return b.stringOfVolume(double(x.getTotal())); }); };
    auto turnover = [&] { return rec([&](const AxBaseRealtimeData& x) { return si.huanshoulvofTotalVol(x.getTotal()); }); };
    std::vector<GridRow> rows;
    switch (b.layoutType()) {
    case 1: {
        const auto* idx = dynamic_cast<const AxIndexRealtimeData*>(r);
        rows = {{open, price(O)},
                {pre, price(b.previousPrice())},
                {high, recPrice(&AxBaseRealtimeData::getMaxPrice)},
                {low, recPrice(&AxBaseRealtimeData::getMinPrice)},
                {QStringLiteral("成交额"),
                 rec([&](const AxBaseRealtimeData& x) { return stringWithAmountUnit(double(x.getTotalAmount()) * 100); })},
                {QStringLiteral("成交量(手)"), totalVolume()},
                {QStringLiteral("涨家数"), idx ? axp::fixedText(double(idx->getRiseCount()), 0) : dash}};
        break;
    }
    case 2: {
        const auto* f = dynamic_cast<const AxFuturesRealtimeData*>(r);
        rows = {{open, price(O)},
                {QStringLiteral("昨结"), price(b.previousPrice())},
                {QStringLiteral("涨停"), f ? price(f->getRaisingLimit()) : dash},
                {QStringLiteral("跌停"), f ? price(f->getLimitDown()) : dash},
                {QStringLiteral("结算"), f ? price(f->getNewSettlingPrice()) : dash},
                {QStringLiteral("前结"), f ? price(f->getPreSettlingPrice()) : dash},
                {QStringLiteral("总持"), rec([&](const AxBaseRealtimeData& x) { return b.stringOfVolume(double(x.getOpenInterest())); })}};
        break;
    }
    case 3:
        rows = {{open, price(O)},
                {pre, price(b.previousPrice())},
                {high, recPrice(&AxBaseRealtimeData::getMaxPrice)},
                {low, recPrice(&AxBaseRealtimeData::getMinPrice)},
                {QStringLiteral("成交额"), rec([&](const AxBaseRealtimeData& x) { return b.stringOfVolume(double(x.getTotalAmount())); })},
                {QStringLiteral("振幅"),
                 rec([&](const AxBaseRealtimeData& x) { return b.zhenfuOfMaxPrice(x.getMaxPrice(), x.getMinPrice()); })},
                {QStringLiteral("总市值"), si.zongshizhiOfNewPrice(r ? r->getNewPrice() : P)}};
        break;
    case 4:
    case 8:
        rows = {{open, price(O)},
                {pre, price(b.previousPrice())},
                {high, recPrice(&AxBaseRealtimeData::getMaxPrice)},
                {low, recPrice(&AxBaseRealtimeData::getMinPrice)},
                {QStringLiteral("成交量(股)"), totalVolume()},
                {QStringLiteral("换手率"), turnover()},
                {QStringLiteral("市盈率"), si.shiyinglvOfNewPrice(P)}};
        break;
    case 7:
        rows = {{open, price(O)},
                {QStringLiteral("昨结"), price(b.previousPrice())},
                {high, recPrice(&AxBaseRealtimeData::getMaxPrice)},
                {low, recPrice(&AxBaseRealtimeData::getMinPrice)},
                {QStringLiteral("成交量"), totalVolume()},
                {QStringLiteral("换手率"), turnover()},
                {QStringLiteral("市盈率"), si.shiyinglvOfNewPrice(P)}};
        break;
    default:
        rows = {{open, price(O)},
                {pre, price(b.previousPrice())},
                {high, recPrice(&AxBaseRealtimeData::getMaxPrice)},
                {low, recPrice(&AxBaseRealtimeData::getMinPrice)},
                {QStringLiteral("成交量(手)"), totalVolume()},
                {QStringLiteral("换手率"), turnover()},
                {QStringLiteral("市盈率"), si.shiyinglvOfNewPrice(P)}};
        break;
    }
    for (int i = 0; i < int(rows.size()); ++i)
        headGridView_->fillDridDateWithTitle(rows[size_t(i)].title, rows[size_t(i)].value, i);
    headChartView_->redrawChart();
}

} // namespace ax
