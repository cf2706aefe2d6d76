#include "quote/stock/classic/AxCompositePage.h"

// The chart area of the classic composite page: the K-line's period bar and its store
// per period, the zoom buttons, the focused bar the top pane follows, the settings popup
// (indicators, the history days with their trend) and the overlay index drawn over the
// trend; the charts' redraws.

#include "network/AxNetworkController.h"
#include "platform/Timer.h"
#include "platform/ui/Screen.h"
#include "quote/chart/AxKlineRecords.h"
#include "quote/protocol/answers/AxHisTrend.h"
#include "quote/stock/AxCompositeNetEvent.h"
#include "quote/stock/classic/AxCompositePageSupport.h"

namespace ax {

namespace {
using C = AxNetworkController;
} // namespace

void AxCompositePage::redrawTrends()
{
    trendView_->setNeedsDisplay();
    trendViewHoriz_->setNeedsDisplay();
    simpleTrendView_->setNeedsDisplay();
}

void AxCompositePage::redrawKlines()
{
    klineView_->setNeedsDisplay();
    klineViewHoriz_->setNeedsDisplay();
}

void AxCompositePage::setKlineStore(std::shared_ptr<AxKlineDataPackHD> store)
{
    klineDataPack_ = std::move(store);
    // The page hears of the focus the store draws; a new store has none.
    klineDataPack_->setDelegate(std::weak_ptr<AxKlineDelegate>(chartGlue_));
    shownKlineFocus_ = -1;
    // The landscape chart is as wide as the turned screen.
    if (isLandscapeMode())
        klineDataPack_->setTotalWidth(static_cast<std::int64_t>(axp::Screen::main().height() - 50));
    klineView_->setKlineDataPack(klineDataPack_);
    klineViewHoriz_->setKlineDataPack(klineDataPack_);
}

std::int64_t AxCompositePage::periodOfButton(int i)
{
    static const std::int64_t p[] = {16, 128, 144, 192, 48, 64, 80, 96};
    return i >= 0 && i < 8 ? p[i] : -1;
}

void AxCompositePage::switchPeriodToIndex(int i)
{
    if (i < 0 || i >= tabbar_->objectArray().size())
        return;
    sendFieldRequest();
    tabbar_->setFocusIndex(i);
    if (i > 7) {
        const QString title = tabbar_->objectArray().at(i)->titleForState(axp::ControlStateNormal);
        if (title == QStringLiteral("设置"))
            showSettingWithType(1);
        else if (title == QStringLiteral("历史"))
            showSettingWithType(2);
        return;
    }
    klinePeriod_ = periodOfButton(i);
    // No page of the previous period (a first page asked twice, an older page) may merge
    // into this one.
    answers_.drop(kSenderKline);
    answers_.drop(kKindKlineOlder);
    const std::int64_t width = klineDataPack_->pillarWidth();
    // The ex-rights records outlive the period: only day and week ask them again.
    std::vector<ChuQuan> events = klineDataPack_->chuQuanArr();
    auto kline = std::make_shared<AxKlineDataPackHD>();
    kline->setChuQuanArr(std::move(events));
    kline->setParser(staticInfo_.basicInfoPtr());
    kline->setPeriod(klinePeriod_);
    kline->setPillarWidth(width);
    setKlineStore(std::move(kline));
    if (i == 0 || i == 1)
        sendChuQuanRequest();
    // The ex-rights markers belong to the bars of the old period.
    for (axp::View* chart : {static_cast<axp::View*>(klineView_), static_cast<axp::View*>(klineViewHoriz_)}) {
        const QList<axp::View*> marks = chart->subviews();
        for (axp::View* v : marks)
            v->removeFromSuperview();
    }
    klineDataPack_->setFocuseIndex(-1);
    changeTabbarTitle(QStringLiteral("设置"));
    sendKlineRequest(0);
}

void AxCompositePage::changeTabbarTitle(const QString& text)
{
    const auto& buttons = tabbar_->objectArray();
    if (buttons.size() > 8) {
        buttons.at(8)->setTitle(text, axp::ControlStateNormal);
        buttons.at(8)->setTitle(text, axp::ControlStateHighlighted);
    }
}

void AxCompositePage::showSettingWithType(int t)
{
    const double w = width(), h = height();
    if (!settingView_) {
        settingView_ = new AxQuoteSettingView(axp::Rect(0, 0, w, h));
        settingView_->setDelegate(settingGlue_.get());
    }
    settingView_->setType(t);
    if (t == 0) {
        settingView_->setLocatedRect(axp::Rect((w - 300) / 2, (h - 169) / 2, 300, 169));
    } else if (t == 1) {
        settingView_->setLocatedRect(axp::Rect((w - 300) / 2, (h - 260) / 2, 300, 260));
    } else {
        settingView_->setDateList(klineDataPack_->dateList().value_or(QStringList()));
        settingView_->setLocatedRect(axp::Rect((w - 300) / 2, h - 197, 300, 169));
    }
    addSubview(settingView_);
    bringSubviewToFront(settingView_);
}

void AxCompositePage::sendHisTrendRequestWithDate(std::int64_t date, std::int64_t focus, std::int64_t direction)
{
    axPlaceKlineOnHistoryDay(*klineDataPack_, *klineViewHoriz_, focus, direction, settingView_);
    redrawKlines();
    if (!hasStock_)
        return;
    auto p = std::make_shared<AxQuoteReqHisTrend>();
    p->setCodeInfo(codeInfo());
    p->setLDate(date);
    // The day asked: its answer names it in its head, and only the latest day counts.
    send(std::move(p), kSenderHisTrend, 0, QString::number(date));
}

void AxCompositePage::clearFocuseIndex()
{
    klineDataPack_->setFocuseIndex(-1);
    changeTabbarTitle(QStringLiteral("设置"));
    dataChangeByUser();
}

void AxCompositePage::indicatrixSelectedWithIndex(std::int64_t i)
{
    if (i != -1)
        klineDataPack_->setIdxType(i);
    if (settingView_)
        settingView_->removeFromSuperview();
    klineDataPack_->readSysConfig();
    klineDataPack_->generateIndicatrix();
    redrawKlines();
}

void AxCompositePage::zoomOutBtnClicked()
{
    zoomInBtn_->setEnabled(true);
    std::int64_t w = klineDataPack_->pillarWidth() - 2;
    if (w <= 1) {
        w = kMinPillarWidth;
        zoomOutBtn_->setEnabled(false);
    }
    klineDataPack_->setPillarWidth(w);
    if (klineDataPack_->pillarNum() > klineDataPack_->pointNum())
        requestHistoryData();
    klineDataPack_->setFocuseIndex(-1);
    redrawKlines();
}

void AxCompositePage::zoomInBtnClicked()
{
    zoomOutBtn_->setEnabled(true);
    std::int64_t w = klineDataPack_->pillarWidth() + 2;
    if (w > kMaxPillarWidth) {
        w = kMaxPillarWidth;
        zoomInBtn_->setEnabled(false);
    }
    klineDataPack_->setPillarWidth(w);
    klineDataPack_->setFocuseIndex(-1);
    redrawKlines();
}

void AxCompositePage::setOverlayWithBasicInfo(std::shared_ptr<AxStockBasicInfo> index)
{
    if (!index) {
        trendDataPack_->clearOverlay();
        redrawTrends();
        overlayStock_ = nullptr;
        return;
    }
    if (!overlayStock_ || index->code() != overlayStock_->code() || index->type() != overlayStock_->type()) {
        // The last index's curve is not the new one's: none is drawn until the new one comes.
        trendDataPack_->clearOverlay();
        redrawTrends();
    }
    if (index != overlayStock_)
        overlayStock_ = std::move(index);
    sendOverlayFieldRequest();
}

void AxCompositePage::dataChangeByUser()
{
    const std::int64_t f = klineDataPack_->focuseIndex();
    const auto& bars = klineDataPack_->klineDataArr();
    if (f < 0 || f >= static_cast<std::int64_t>(bars.size())) {
        shownKlineFocus_ = -1;
        // Back to the live values: the field answer registers the pushes again.
        sendFieldRequest();
    } else {
        shownKlineFocus_ = f;
        const auto i = static_cast<std::size_t>(f);
        topPane_->updateWithStockCompDayData(bars[i], i > 0 ? &bars[i - 1] : nullptr);
        // Pushes would overwrite an older bar's figures.
        if (f != klineDataPack_->lastIndex())
            C::unregisterAutoPush(this, AxAutoPushManager::kTypeRealtime);
    }
    redrawKlines();
}

void AxCompositePage::klineFocusDrawn()
{
    // Reported from inside a drawing pass: the pane follows after it.
    QPointer<AxCompositePage> self(this);
    const std::weak_ptr<AxKlineDataPackHD> store = klineDataPack_;
    axp::postToMain([self, store] {
        if (!self || store.lock() != self->klineDataPack_)
            return;
        const std::int64_t f = self->klineDataPack_->focuseIndex();
        const auto& bars = self->klineDataPack_->klineDataArr();
        if (f < 0 || f >= static_cast<std::int64_t>(bars.size()) || f == self->shownKlineFocus_)
            return;
        self->shownKlineFocus_ = f;
        const auto i = static_cast<std::size_t>(f);
        self->topPane_->updateWithStockCompDayData(bars[i], i > 0 ? &bars[i - 1] : nullptr);
        if (f != self->klineDataPack_->lastIndex())
            C::unregisterAutoPush(self.data(), AxAutoPushManager::kTypeRealtime);
    }, this);
}

void AxCompositePage::klineFocusEnded()
{
    // After the gesture's own steps: a two-finger move reports dataChangeByUser too, which
    // has asked for the live values already.
    QPointer<AxCompositePage> self(this);
    axp::postToMain([self] {
        if (!self || self->klineDataPack_->focuseIndex() >= 0 || self->shownKlineFocus_ < 0)
            return;
        self->shownKlineFocus_ = -1;
        self->sendFieldRequest();
    }, this);
}

} // namespace ax
