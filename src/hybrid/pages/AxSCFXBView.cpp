#include "hybrid/pages/AxSCFXBView.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Text.h"
#include "quote/protocol/model/AxNumberFormat.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ax {

namespace {
constexpr qreal kScaleWidth = 30;
constexpr qreal kDateHeight = 15;
constexpr int kSenderId = 28106;
} // namespace

AxSCFXBView::AxSCFXBView(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview), basicInfo_(AxStockBasicInfo::initWithCode(QStringLiteral("1A0001"), 0x1100))
{
    setBackgroundColor(Qt::white);
}

AxSCFXBView::~AxSCFXBView() { AxNetworkController::removeNetworkListener(this); }

QColor AxSCFXBView::colorWithIntValue(std::int32_t rgb) { return QColor::fromRgb(AxInvestDayData::opaqueColor(rgb)); }

void AxSCFXBView::sendRequest()
{
    auto packet = std::make_shared<AxQuoteInvestData>();
    packet->setCycle(static_cast<int>(months_));
    packet->setCodeInfo(AxCodeInfo(QStringLiteral("1A0001"), 0x1100));
    if (!answers_.declared(kSenderId))
        answers_.declare(kSenderId, [this] { return AxFormKey{{AxFormKey::Term, QString::number(months_)}}; });
    AxNetEvent event(packet);
    event.setSenderId(kSenderId);
    // Only the answer to this request is drawn: an earlier period's answer that comes
    // late must not stand under the period now chosen.
    answers_.asked(event, kSenderId);
    AxNetworkController::sendRequest(event, this);
}

void AxSCFXBView::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    answers_.forgetAsked();
}

bool AxSCFXBView::onNetResponse(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!answers_.take(event))
        return true;
    if (event.getErrorNO() != 0 || event.getReturnCode() != 0 || !body)
        return true;
    AxQuoteInvestData answer(AxFromStream{}, *body);
    updateWithDataArray(answer.getResultInvestDayData());
    return true;
}

void AxSCFXBView::updateWithDataArray(const std::vector<AxInvestDayData>& data)
{
    dataArray_ = data;
    checkDataRange();
    setNeedsDisplay();
}

void AxSCFXBView::checkDataRange()
{
    if (dataArray_.empty())
        return;
    std::int64_t lo = dataArray_.front().minPrice(), hi = lo;
    for (const AxInvestDayData& d : dataArray_)
        for (std::int64_t v : {d.minPrice(), d.maxPrice(), d.openPrice(), d.closePrice()}) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    if (lo == hi) {
        hi += 100000;
        lo -= 100000;
    }
    upLimit_ = hi;
    downLimit_ = lo;
    const std::int64_t q = (static_cast<std::int64_t>(width()) - 30) / static_cast<std::int64_t>(dataArray_.size());
    if (q < 3)
        pillarWidth_ = 1;
    else
        pillarWidth_ = std::min<std::int64_t>(q % 2 ? q : q - 1, 11);
}

qreal AxSCFXBView::levelOf(std::int64_t v, qreal hB) const
{
    const qreal range = static_cast<qreal>(upLimit_ - downLimit_);
    if (range <= 0)
        return 1;
    return 1 + (hB - 3) * static_cast<qreal>(upLimit_ - v) / range + 0.1;
}

axp::Rect AxSCFXBView::infoBoxFrame() const
{
    if (focusIndex_ < 0 || dataArray_.empty())
        return axp::Rect();
    const int n = static_cast<int>(dataArray_.size());
    const int i = std::min(focusIndex_, n - 1);
    return axp::Rect(i > n / 2 ? 32 : width() - 62, 2, 60, 80);
}

void AxSCFXBView::drawRect(QPainter& p, const axp::Rect&)
{
    const qreal w = width();
    const qreal h = height() - kDateHeight;
    const QColor border = borderColor();
    const QFont small = axp::Font::systemFont(8);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Price scale.
    for (int i = 0; i <= 4; ++i) {
        const std::int64_t value = upLimit_ - i * (upLimit_ - downLimit_) / 4;
        const QString text = basicInfo_->stringOfPurePrice(value);
        const QFont f = axp::Font::withPointSize(small, axp::fittingFontSize(text, small, kScaleWidth, 4));
        const qreal lineH = axp::sizeOfText(text, f).height();
        qreal y = i * h / 4 - lineH / 2;
        if (i == 0)
            y = 0;
        else if (i == 4)
            y = h - lineH;
        axp::drawText(p, text, axp::Rect(0, y, kScaleWidth, lineH), f, Qt::black, axp::LineBreakMode::Clip,
                      axp::TextAlignment::Right, 1);
    }

    // Grid.
    QPen solid(border, 1);
    QPen dashed(border, 1);
    dashed.setDashPattern({1, 1});
    for (int k = 0; k <= 4; ++k) {
        const qreal y = std::floor(k * (h - 1) / 4) + 0.5;
        p.setPen(k == 0 || k == 4 ? solid : dashed);
        p.drawLine(QPointF(kScaleWidth, y), QPointF(w, y));
    }
    p.setPen(solid);
    p.drawLine(QPointF(30.5, 0), QPointF(30.5, h));
    p.drawLine(QPointF(std::floor(w - 1) + 0.5, 0), QPointF(std::floor(w - 1) + 0.5, h));

    const int n = static_cast<int>(dataArray_.size());
    if (n == 0)
        return;

    // Dates.
    const QString first = stringOfDate(dataArray_.front().date());
    axp::drawText(p, first, axp::Point(31, h + 1), small, border);
    if (n > 1) {
        const QString last = stringOfDate(dataArray_.back().date());
        const qreal lw = axp::sizeOfText(last, small).width();
        if (w - 1 - lw >= 31)
            axp::drawText(p, last, axp::Point(w - 1 - lw, h + 1), small, border);
    }

    // Bars.
    const qreal x0 = kScaleWidth, wB = w - kScaleWidth, hB = h;
    const qreal P = static_cast<qreal>(pillarWidth_);
    const qreal range = static_cast<qreal>(upLimit_ - downLimit_);
    const auto xOf = [&](int i) { return n == 1 ? x0 + 1 : x0 + 1 + i * (wB - 2 - P) / (n - 1); };
    const qreal top = 1.1, bottom = hB - 1.9;
    for (int i = 0; i < n; ++i) {
        const AxInvestDayData& d = dataArray_[static_cast<size_t>(i)];
        const QColor c = colorWithIntValue(d.lineItemColor());
        const qreal x = xOf(i);
        const qreal yHigh = std::clamp(levelOf(d.maxPrice(), hB), top, bottom);
        const qreal len = (hB - 3) * static_cast<qreal>(d.maxPrice() - d.minPrice()) / range + 1;
        p.setPen(QPen(c, 1));
        p.drawLine(QPointF(x + P / 2 + 0.5, yHigh), QPointF(x + P / 2 + 0.5, std::min(yHigh + len, bottom)));
        // The body runs from the higher of open and close down to the lower one, on a
        // rising day as on a falling one.
        const qreal yBody = std::clamp(levelOf(std::max(d.openPrice(), d.closePrice()), hB), top, bottom);
        qreal bodyH = (hB - 3) * std::abs(static_cast<qreal>(d.closePrice() - d.openPrice())) / range;
        bodyH = std::min(bodyH, hB - 3 - yBody);
        p.setBrush(c);
        p.drawRect(QRectF(x + 0.5, yBody, std::max<qreal>(P - 1, 0), std::max<qreal>(bodyH, 0)));
        if (d.onLineShape() == 1) {
            // The marker sits on the bar's low, centred on the bar.
            p.setPen(Qt::NoPen);
            p.setBrush(colorWithIntValue(d.onLineColor()));
            const qreal cy = std::clamp(levelOf(d.minPrice(), hB), top, bottom);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.drawEllipse(QPointF(x + P / 2 + 0.5, cy), 4, 4);
            p.setRenderHint(QPainter::Antialiasing, false);
        }
    }
    p.setBrush(Qt::NoBrush);

    // Focus.
    if (focusIndex_ < 0)
        return;
    const int i = std::min(focusIndex_, n - 1);
    const AxInvestDayData& d = dataArray_[static_cast<size_t>(i)];
    p.setPen(QPen(border, 1));
    const qreal fx = std::floor(x0 + 1 + P / 2 + (n == 1 ? 0 : i * (wB - 2 - P) / (n - 1))) + 0.5;
    p.drawLine(QPointF(fx, 1), QPointF(fx, hB - 2));
    const qreal fy = std::floor(levelOf(d.closePrice(), hB)) + 0.5;
    p.drawLine(QPointF(x0 + 1, fy), QPointF(x0 + wB - 2, fy));
    const axp::Rect box = infoBoxFrame();
    p.setBrush(QColor(128, 128, 128, 204));
    p.drawRect(QRectF(box.x(), box.y(), box.width(), box.height()));
    const auto price = [this](std::int64_t v) { return v > 0 ? basicInfo_->stringOfPurePrice(v) : QStringLiteral("--"); };
    const QString rows[6][2] = {{QStringLiteral("日:"), stringOfDate(d.date())},
                                {QStringLiteral("开:"), price(d.openPrice())},
                                {QStringLiteral("收:"), price(d.closePrice())},
                                {QStringLiteral("高:"), price(d.maxPrice())},
                                {QStringLiteral("低:"), price(d.minPrice())},
                                {QStringLiteral("量:"), stringWithAmountUnitOrDash(d.total())}};
    for (int r = 0; r < 6; ++r) {
        const qreal y = box.y() + 5 + r * 12;
        axp::drawText(p, rows[r][0], axp::Point(box.x() + 2, y), small, Qt::black);
        axp::drawText(p, rows[r][1], axp::Point(box.x() + 20, y), small, Qt::black, box.width() - 21);
    }
}

void AxSCFXBView::focusAt(qreal x)
{
    const int n = static_cast<int>(dataArray_.size());
    if (n == 0)
        return;
    const qreal P = static_cast<qreal>(pillarWidth_);
    if (x < kScaleWidth || n == 1)
        focusIndex_ = 0;
    else
        focusIndex_ = static_cast<int>((n - 1) * (x - kScaleWidth + P / 2) / (width() - 32 - P));
    focusIndex_ = std::clamp(focusIndex_, 0, n - 1);
    setNeedsDisplay();
}

void AxSCFXBView::touchesBegan(const axp::TouchSet& touches)
{
    if (touches.size() == 1)
        focusAt(touches.first().locationInView(this).x());
}

void AxSCFXBView::touchesMoved(const axp::TouchSet& touches)
{
    if (touches.size() == 1)
        focusAt(touches.first().locationInView(this).x());
}

void AxSCFXBView::touchesEnded(const axp::TouchSet& touches)
{
    if (touches.size() != 1)
        return;
    focusIndex_ = -1;
    setNeedsDisplay();
}

void AxSCFXBView::touchesCancelled(const axp::TouchSet& touches) { touchesEnded(touches); }

} // namespace ax
