#include "quote/stock/landscape/AxNewCompositeHorizontalController.h"
#include "widgets/hint/AxAlertViewOfToast.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/NumberText.h"
#include "quote/chart/AxChartCanvas.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/protocol/records/AxRealtimeRecords.h"

#include <algorithm>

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
    void changeTabbar(std::int64_t f) override { c->changeTabbar(f); }
    void refreshKlineSetting() override { c->refreshKlineSetting(); }
    void chuQuanBtnClicked(std::int64_t index, std::int64_t day) override { c->chuQuanBtnClicked(index, day); }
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

// The switch lists and the settings popup hold their delegate weakly: this glue.
struct AxNewCompositeHorizontalController::SettingGlue : AxKLineSwitchDelegate, AxQuoteSettingDelegate {
    explicit SettingGlue(AxNewCompositeHorizontalController* owner) : c(owner) {}
    AxNewCompositeHorizontalController* c;
    void swithChartType(std::int64_t t) override { c->swithChartType(t); }
    std::int64_t selectedIndicatrix() override { return c->selectedIndicatrix(); }
    int getLayoutType() override { return c->getLayoutType(); }
    void indicatrixSelectedWithIndex(std::int64_t i) override { c->indicatrixSelectedWithIndex(i); }
    std::shared_ptr<AxStockBasicInfo> basicInfoOfOverlay() override { return c->basicInfoOfOverlay(); }
    void setOverlayWithBasicInfo(std::shared_ptr<AxStockBasicInfo> s) override { c->setOverlayWithBasicInfo(std::move(s)); }
    std::int64_t getKlineFOcuseIndex() override { return c->getKlineFOcuseIndex(); }
    void sendHisTrendRequestWithDate(std::int64_t date, std::int64_t f, std::int64_t d) override
    {
        c->sendHisTrendRequestWithDate(date, f, d);
    }
    void clearFocuseIndex() override { c->clearFocuseIndex(); }
};

AxNewCompositeHorizontalController::AxNewCompositeHorizontalController(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview), adapter_(std::make_shared<Adapter>()), settingGlue_(std::make_unique<SettingGlue>(this))
{
    adapter_->c = this;
    setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
    headView_ = new axp::View(axp::Rect(), this);
    codeLabel_ = label(headView_, axp::Rect());
    priceLabel_ = label(headView_, axp::Rect());
    codeRaiseLabel_ = label(headView_, axp::Rect());
    timeLabel_ = label(headView_, axp::Rect(), kCaption);
    // On screens taller than 480 points the close button stays on screen while a
    // focus row covers the head line.
    closeBtn_ = new axp::Button(axp::Rect(), axp::Screen::main().bounds().height() > 480 ? static_cast<axp::View*>(this) : headView_);
    closeBtn_->setImage(axp::Image::named(QStringLiteral("quote_horiclose")));
    closeBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { exitCompositeHorizontalView(); }, this);
    drawButton_ = new axp::Button(axp::Rect(), headView_);
    drawButton_->setImage(axp::Image::named(QStringLiteral("btn_draw_line")));
    drawButton_->setImage(axp::Image::named(QStringLiteral("btn_draw_line_highlight")), axp::ControlStateSelected);
    drawButton_->setCornerRadius(2);
    drawButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { drawButtonPressed(); }, this);

    kLineInfoView_ = new axp::View(axp::Rect(), this);
    kLineInfoView_->setHidden(true);
    buildRow(kLineInfoView_, {QStringLiteral("开"), QStringLiteral("高"), QStringLiteral("低"), QStringLiteral("收"), QStringLiteral("涨幅")},
             {60, 60, 60, 60, 60}, 80, klineValues_);
    trendInfoView_ = new axp::View(axp::Rect(), this);
    trendInfoView_->setHidden(true);
    buildRow(trendInfoView_, {QStringLiteral("价格"), QStringLiteral("涨幅"), QStringLiteral("成交"), QStringLiteral("均价")},
             {80, 60, 90, 60}, 60, trendValues_, &trendCaptions_);

    contentView_ = new axp::View(axp::Rect(), this);
    contentView_->setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
    rightSegmentView_ = new axp::View(axp::Rect(), contentView_);
    rightSegmentView_->setBackgroundColor(Qt::transparent);
    tradePaneView_ = new AxHeadTradePaneView(axp::Rect(0, 30, 94, 0), rightSegmentView_);
    tradePaneView_->setBackgroundColor(Qt::white);
    detailView_ = new AxDetailView(axp::Rect(0, 30, 94, 465));
    detailView_->setType(2);
    detailView_->setDelegate(this);
    detailView_->setHidden(true);
    rightSegmentView_->addSubview(detailView_);
    for (int i = 0; i < 2; ++i) {
        auto* b = new axp::Button(axp::Rect(), rightSegmentView_);
        b->titleLabel()->setFont(axp::Font::systemFont(12));
        b->setTitleColor(QColor(QStringLiteral("#454545")));
        b->setTitleColor(QColor(QStringLiteral("#f24957")), axp::ControlStateSelected);
        b->setBorderWidth(1);
        b->setBorderColor(kBorder);
        b->addTarget(axp::ControlEventTouchUpInside, [this, b](axp::Control*) { trendSegmentChanged(b->tag()); }, this);
        trendSegmentButtons_.push_back(b);
    }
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
    switchKLineView_ = new AxKLineSwitchView(axp::Rect(), contentView_);
    switchKLineView_->setDelegate(settingGlue_.get());
    switchKLineView_->setHidden(true);
    btnView_ = new axp::View(axp::Rect(), this);
    btnView_->setBackgroundColor(Qt::transparent);
    const auto stripButton = [this](const QString& title, int type) {
        auto* b = new axp::Button(axp::Rect(0, 0, 94, 30), btnView_);
        b->setTitle(title);
        b->setBackgroundColor(Qt::white);
        b->setTitleColor(QColor(QStringLiteral("#454545")));
        b->titleLabel()->setFont(axp::Font::systemFont(12));
        b->setBorderWidth(1);
        b->setBorderColor(kBorder);
        b->setCornerRadius(3);
        b->addTarget(axp::ControlEventTouchUpInside, [this, type](axp::Control*) { showSettingWithType(type); }, this);
        return b;
    };
    historyBtn_ = stripButton(QStringLiteral("历史"), 2);
    historyBtn_->setHidden(true);
    overlayBtn_ = stripButton(QStringLiteral("叠加"), 0);
    settingBtn_ = stripButton(QStringLiteral("设置"), 1);
    settingBtn_->setHidden(true);
    netEvent_.setKlineRequestNum(kBarsPerPage);
    netEvent_.setDelegate(this);
}

AxNewCompositeHorizontalController::~AxNewCompositeHorizontalController()
{
    turnWindow(false);
    netEvent_.clearEvent();
    delete settingView_.data();
}

void AxNewCompositeHorizontalController::buildRow(axp::View* row, const QStringList& captions, const std::vector<double>& widths,
                                                  double firstWidth, std::vector<axp::Label*>& values,
                                                  std::vector<axp::Label*>* captionLabels)
{
    double x = 15;
    values.push_back(label(row, axp::Rect(x, 0, firstWidth, 40), kCaption));
    x += firstWidth;
    for (int i = 0; i < captions.size(); ++i) {
        const double cw = AxChartCanvas::textSize(captions[i], 14).width() + 4;
        axp::Label* caption = label(row, axp::Rect(x, 0, cw, 40), kCaption);
        caption->setText(captions[i]);
        if (captionLabels)
            captionLabels->push_back(caption);
        x += cw;
        values.push_back(label(row, axp::Rect(x, 0, widths[static_cast<std::size_t>(i)], 40)));
        x += widths[static_cast<std::size_t>(i)];
    }
    row->setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
}

void AxNewCompositeHorizontalController::layoutTrendInfoRow(int kind, bool lead)
{
    trendCaption(3)->setText(lead ? QStringLiteral("领先价") : QStringLiteral("均价"));
    const bool hkIndex = kind == 3;
    for (int i : {2, 3}) {
        trendCaption(i)->setHidden(hkIndex);
        trendValue(i + 1)->setHidden(hkIndex);
    }
    // Each caption starts where the value before it ends; a Hong Kong index's average
    // follows its change value.
    double x = trendValue(0)->right();
    for (int i = 0; i < 4; ++i) {
        if (hkIndex && i == 2)
            continue;
        axp::Label* caption = trendCaption(i);
        axp::Label* value = trendValue(i + 1);
        const double cw = AxChartCanvas::textSize(caption->text(), 14).width() + 4;
        caption->setFrame(axp::Rect(x, 0, cw, 40));
        x += cw;
        value->setFrame(axp::Rect(x, 0, value->width(), 40));
        x += value->width();
    }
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
    tradePaneView_->setBasicInfo(netEvent_.staticInfo().basicInfoPtr());
}

bool AxNewCompositeHorizontalController::ticksOnly() const
{
    const int kind = hasStock_ ? staticInfo_.basicInfo().layoutType() : 0;
    return kind == 4 || kind == 8;
}

// "五档" and "明细", or "明细" alone for Hong Kong securities, whose ticks are asked at once.
void AxNewCompositeHorizontalController::layoutTrendSegment()
{
    const QStringList titles = ticksOnly() ? QStringList{QStringLiteral("明细")} : QStringList{QStringLiteral("五档"), QStringLiteral("明细")};
    const double seg = 94.0 / static_cast<double>(titles.size());
    for (std::size_t i = 0; i < trendSegmentButtons_.size(); ++i) {
        axp::Button* b = trendSegmentButtons_[i];
        const bool used = static_cast<int>(i) < titles.size();
        b->setHidden(!used);
        if (!used)
            continue;
        b->setTitle(titles[static_cast<int>(i)]);
        b->setTag(ticksOnly() ? 1 : static_cast<int>(i));
        b->setFrame(axp::Rect(seg * static_cast<double>(i), 0, seg, 30));
    }
    tradePaneView_->setFrame(axp::Rect(0, 30, 94, trendRightHeight_));
    detailView_->setFrame(axp::Rect(0, 30, 94, trendRightHeight_));
    if (ticksOnly()) {
        tradePaneView_->setHidden(true);
        detailView_->setHidden(false);
        trendSegmentIndex_ = 1;
        netEvent_.sendDetailRequest();
    } else {
        trendSegmentIndex_ = -1;
        trendSegmentChanged(0);
    }
    paintTrendSegments();
}

void AxNewCompositeHorizontalController::trendSegmentChanged(int index)
{
    kLineViewHoriz_->setDrawPress(false);
    drawButton_->setSelected(false);
    kLineViewHoriz_->arrayPoint().clear();
    if (ticksOnly() || (index != 0 && index != 1))
        return;
    trendSegmentIndex_ = index;
    tradePaneView_->setHidden(index == 1);
    detailView_->setHidden(index == 0);
    if (index == 1)
        netEvent_.sendDetailRequest();
    paintTrendSegments();
}

// White behind the chosen column, as the period bar; its title takes the period bar's
// chosen red, since white on "#f6f6f8" alone does not show which one is chosen.
void AxNewCompositeHorizontalController::paintTrendSegments()
{
    for (axp::Button* b : trendSegmentButtons_) {
        const bool chosen = b->tag() == trendSegmentIndex_;
        b->setSelected(chosen);
        b->setBackgroundColor(chosen ? QColor(Qt::white) : QColor(QStringLiteral("#f6f6f8")));
    }
}

void AxNewCompositeHorizontalController::userClickedOnDetailTicket()
{
    if (ticksOnly())
        return;
    trendSegmentChanged(0);
    netEvent_.sendRealtimeRequest();
}

void AxNewCompositeHorizontalController::drawButtonPressed()
{
    drawButton_->setSelected(!drawButton_->isSelected());
    kLineViewHoriz_->setDrawPress(drawButton_->isSelected());
    if (!drawButton_->isSelected()) {
        kLineViewHoriz_->arrayPoint().clear();
        kLineViewHoriz_->setNeedsDisplay();
    }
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
    if (closeBtn_->superview() == this)
        bringSubviewToFront(closeBtn_);
    drawButton_->setFrame(axp::Rect(closeBtn_->right() - 80, 0, 40, 40));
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
    switchKLineView_->setFrame(axp::Rect(kLineViewHoriz_->right() + 10, kLineViewHoriz_->y(), 94, kLineViewHoriz_->height()));
    btnView_->setFrame(axp::Rect(W - 104, H - 35, 94, 30));
    const int kind = hasStock_ ? staticInfo_.basicInfo().layoutType() : 0;
    switchKLineView_->setUpArray({QStringLiteral("不复权"), QStringLiteral("前复权"), QStringLiteral("后复权")});
    if (kind == 3)
        switchKLineView_->setDownArray({QStringLiteral("成交额"), QStringLiteral("MACD"), QStringLiteral("KDJ"), QStringLiteral("RSI"),
                                        QStringLiteral("BOLL"), QStringLiteral("PSY"), QStringLiteral("DMI"), QStringLiteral("WR")});
    else
        switchKLineView_->setDownArray({QStringLiteral("成交量"), QStringLiteral("MACD"), QStringLiteral("KDJ"), QStringLiteral("RSI"),
                                        QStringLiteral("VOL"), QStringLiteral("BOLL"), QStringLiteral("PSY"), QStringLiteral("OBV"),
                                        QStringLiteral("DMI"), QStringLiteral("WR"), QStringLiteral("ASI"), QStringLiteral("DMA"),
                                        QStringLiteral("BIAS"), QStringLiteral("VR"), QStringLiteral("CCI")});
    switchKLineView_->reloadSwithView(-1);
    const QString code = hasStock_ ? staticInfo_.basicInfo().code() : QString();
    layoutTrendInfoRow(kind, code.compare(QLatin1String("1a0001"), Qt::CaseInsensitive) == 0 ||
                                 code.compare(QLatin1String("2a01"), Qt::CaseInsensitive) == 0);
    layoutTrendSegment();
    if (kind == 3)
        netEvent_.klineDataPack().setIdxType(15);
    if (kind == 1 || kind == 3) {
        rightSegmentView_->setHidden(true);
        trendViewHoriz_->setFrame(axp::Rect(10, 0, W - 20, H - 80));
    }
}

void AxNewCompositeHorizontalController::turnWindow(bool landscape)
{
    if (landscape) {
        // A portrait window turns: the screen's sides swap and the status strip runs
        // along the landscape top, above the head line. A window that is landscape
        // already keeps the frame its owner gave the screen.
        axp::Window* w = window();
        if (!w || turnedWindow_ || w->width() >= w->height())
            return;
        turnedWindow_ = w;
        portraitWindowFrame_ = w->frame();
        // The strip's colour across the whole landscape width.
        portraitWindowColour_ = w->backgroundColor();
        w->setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("navbarbg"), QStringLiteral("fc")));
        const qreal strip = axp::Screen::main().statusBarHeight();
        w->setFrame(axp::Rect(portraitWindowFrame_.x(), portraitWindowFrame_.y(), portraitWindowFrame_.height(),
                              portraitWindowFrame_.width()));
        setFrame(axp::Rect(0, strip, w->width(), w->height() - strip));
        w->bringOverlaysToFront();
        return;
    }
    // The screen has left the window by now (it is dismissed first): the window
    // it turned is turned back.
    if (auto* w = qobject_cast<axp::Window*>(turnedWindow_.data())) {
        turnedWindow_ = nullptr;
        w->setFrame(portraitWindowFrame_);
        w->setBackgroundColor(portraitWindowColour_);
    }
}

void AxNewCompositeHorizontalController::viewDidAppear()
{
    turnWindow(true);
    layoutScreenWithRect(frame());
    selectedIndex_ = static_cast<int>(chartType_);
    timeLabel_->setText(statusInfo_);
    const int kind = getLayoutType();
    if (kind == 1 || kind == 3 || kind == 7 || kind == 2)
        switchKLineView_->hideChuquanView();
    sendRequest();
}

void AxNewCompositeHorizontalController::viewDidDisappear()
{
    turnWindow(false);
    netEvent_.clearEvent();
}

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
    switchKLineView_->setHidden(!on);
    historyBtn_->setHidden(true);
    settingBtn_->setHidden(!on);
    overlayBtn_->setHidden(on || kind == 1 || kind == 2);
}

void AxNewCompositeHorizontalController::swithChartType(std::int64_t t)
{
    AxKlineDataPackHD& k = netEvent_.klineDataPack();
    if (t >= 0 && t <= 15)
        k.setIdxType(t);
    else if (t == 16)
        k.chuQuanWithType(3);
    else if (t == 17)
        k.chuQuanWithType(0);
    else if (t == 18)
        k.chuQuanWithType(1);
    k.generateIndicatrix();
    kLineViewHoriz_->setNeedsDisplay();
}

void AxNewCompositeHorizontalController::changeTabbar(std::int64_t noFocus)
{
    const bool history = !noFocus && klinePeriod_ == 16;
    settingBtn_->setHidden(history);
    historyBtn_->setHidden(!history);
}

void AxNewCompositeHorizontalController::refreshKlineSetting()
{
    netEvent_.klineDataPack().readSysConfig();
    netEvent_.klineDataPack().generateIndicatrix();
    kLineViewHoriz_->setNeedsDisplay();
}

void AxNewCompositeHorizontalController::chuQuanBtnClicked(std::int64_t index, std::int64_t day)
{
    if (!chuQuanPicker_)
        chuQuanPicker_ = std::make_unique<AxChuQuanPicker>(this);
    // The store tells of its new prices (refreshKlineSetting); it may be new since last time.
    netEvent_.klineDataPack().setDelegate(std::weak_ptr<AxKlineDelegate>(adapter_));
    chuQuanPicker_->setStore(netEvent_.klineDataPackPtr());
    chuQuanPicker_->chuQuanBtnClicked(std::pair{index, day});
}

void AxNewCompositeHorizontalController::indicatrixSelectedWithIndex(std::int64_t i)
{
    if (i != -1)
        netEvent_.klineDataPack().setIdxType(i);
    switchKLineView_->reloadSwithView(netEvent_.klineDataPack().idxType());
    if (settingView_)
        settingView_->removeFromSuperview();
    refreshKlineSetting();
}

void AxNewCompositeHorizontalController::showSettingWithType(int t)
{
    if (!settingView_) {
        settingView_ = new AxQuoteSettingView(axp::Rect(0, 0, width(), height()));
        settingView_->setDelegate(settingGlue_.get());
    }
    const double Wv = width(), Hv = height();
    settingView_->setType(t);
    if (t == 0) {
        settingView_->setLocatedRect(axp::Rect((Wv - 170) / 2, (Hv - 180) / 2, 170, 180));
    } else if (t == 1) {
        settingView_->setLocatedRect(axp::Rect((Wv - 480) / 2, (Hv - 243) / 2, 480, 243));
    } else {
        settingView_->setDateList(netEvent_.klineDataPack().dateList().value_or(QStringList()));
        settingView_->setLocatedRect(axp::Rect((Wv - 300) / 2, Hv - 169 - 28, 300, 169));
    }
    addSubview(settingView_);
    bringSubviewToFront(settingView_);
}

void AxNewCompositeHorizontalController::setOverlayWithBasicInfo(std::shared_ptr<AxStockBasicInfo> s)
{
    if (s) {
        // Another index: the loader has taken the last one's curve away.
        netEvent_.setOverlayStock(std::move(s));
        trendViewHoriz_->refreshDisplay();
        netEvent_.sendOverlayFieldRequest();
        return;
    }
    netEvent_.trendDataPack().clearOverlay();
    trendViewHoriz_->refreshDisplay();
    netEvent_.setOverlayStock(nullptr);
}

void AxNewCompositeHorizontalController::clearFocuseIndex()
{
    netEvent_.klineDataPack().setFocuseIndex(-1);
    endUpdateKLineData();
}

void AxNewCompositeHorizontalController::sendHisTrendRequestWithDate(std::int64_t date, std::int64_t f, std::int64_t d)
{
    axPlaceKlineOnHistoryDay(netEvent_.klineDataPack(), *kLineViewHoriz_, f, d, settingView_);
    kLineViewHoriz_->setNeedsDisplay();
    netEvent_.sendTrendHistoryRequestWithDate(date);
}

void AxNewCompositeHorizontalController::segmentChanged(int index)
{
    if (index < 0 || index >= static_cast<int>(periodButtons_.size()))
        return;
    // Leaving the period leaves draw mode and its points.
    kLineViewHoriz_->setDrawPress(false);
    drawButton_->setSelected(false);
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

namespace {
// A rise carries its sign, as on the stock page's head and in the lists; a change too small
// to show reads as none ("0.00%", no sign).
QString signedWhenRising(const QString& percent, bool rising)
{
    const bool shown = std::any_of(percent.cbegin(), percent.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return rising && shown ? QStringLiteral("+") + percent : percent;
}
} // namespace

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
    klineValue(5)->setText(signedWhenRising(axp::fixedText(ratio * 100, 2) + QStringLiteral("%"), ratio > 0));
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
    trendValue(2)->setText(signedWhenRising(b.zhangdiefuOfNewPrice(p.M_lNewPrice), b.dataStatusOfPrice(p.M_lNewPrice) == 3));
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
    const int s = b.dataStatusOfPrice(p);
    codeRaiseLabel_->setText(signedWhenRising(b.zhangdiefuOfNewPrice(p), s == 3));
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
    switchKLineView_->viewDidDisplay();
    kLineViewHoriz_->setNeedsDisplay();
}

void AxNewCompositeHorizontalController::cneDidFailKlineRequest(AxCompositeNetEvent&, AxKlineDataPackHD&)
{
    kLineViewHoriz_->setNeedsDisplay();
}

void AxNewCompositeHorizontalController::cneDidFinishRealtimeRequest(AxCompositeNetEvent&, const AxBaseRealtimeData& r,
                                                                     const AxStockOtherData&)
{
    tradePaneView_->upadateWithStockRealtime(AxCompositeNetEvent::copyRecord(r));
}

void AxNewCompositeHorizontalController::cneDidFinishDetailRequest(AxCompositeNetEvent&, const std::vector<AxStockTickData>& ticks)
{
    detailView_->upadateWithDataArray(ticks);
}

bool AxNewCompositeHorizontalController::cneAutoPushDataArrive(AxCompositeNetEvent& l, const AxPushRecords& records)
{
    const AxCodeInfo mine(l.staticInfo().basicInfo().code(), static_cast<std::int16_t>(l.staticInfo().basicInfo().type()));
    for (const AxPushRecord& r : records) {
        const AxRealtimeItemRef rt = axRealtimeOfSecurity(r, mine);
        if (!rt)
            continue;
        const AxRealtimeRecordRef d = rt->getData();
        if (!d)
            break;
        const AxTrendRealtime point = AxCompositeNetEvent::trendPointOf(*rt);
        if (l.trendDataPack().updateWithRealTimeData(point))
            trendViewHoriz_->refreshDisplay();
        // The loader has moved the newest K-line bar with the record.
        if (isKlineView_)
            kLineViewHoriz_->setNeedsDisplay();
        updateHeadInfoWithNewPrice(d->getNewPrice());
        if (!l.staticInfo().basicInfo().future())
            tradePaneView_->upadateWithStockRealtime(d.copy());
        const auto& pre = detailView_->lastTickData();
        detailView_->updateWithTickData(AxStockTickData::initWithRealtimeData(*rt, pre ? &*pre : nullptr));
        l.trendDataPack().startPulsing();
    }
    return true;
}

} // namespace ax

namespace ax {

void AxNewCompositeHorizontalController::cneDidFinishTrendHisRequest(AxCompositeNetEvent&, AxTrendDataPackHD& day,
                                                                     const std::vector<AxTrendHisItem>& points)
{
    if (points.empty()) {
        alertWithMessage(QStringLiteral("无对应分时数据"));
        return;
    }
    if (!settingView_)
        return;
    // The loader's day store lives only for the answer: the popup gets its own.
    auto store = std::make_shared<AxTrendDataPackHD>();
    store->setParser(day.parser());
    store->setPrePrice(day.prePrice());
    store->updateWithHisTrendDatas(points);
    settingView_->showHistoryTrend(std::move(store));
}

void AxNewCompositeHorizontalController::alertWithMessage(const QString& text)
{
    axp::View* host = superview() ? superview() : this;
    const double w = host->width() > 0 ? host->width() : width();
    const double h = host->height() > 0 ? host->height() : height();
    auto* toast = new AxAlertViewOfToast(axp::Rect((w - 300) / 2, (h - 40) / 2, 300, 40));
    toast->setMessage(text);
    toast->showInSuperView(host);
}

} // namespace ax
