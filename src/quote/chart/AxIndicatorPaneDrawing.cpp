// The lower pane of the K-line chart: one table row per indicator says which buffer it
// draws, how its value range starts and widens, and what its info line shows.
#include "quote/chart/AxChartCanvas.h"
#include "quote/chart/AxKlineDataPackHD.h"

#include "platform/NumberText.h"
#include "quote/protocol/model/AxNumberFormat.h"
#include "quote/protocol/model/AxStockModel.h"

#include <algorithm>
#include <cmath>

namespace ax {

namespace {

enum class Start { Zero, FirstIndex, LastIndex, Volume };
enum class Empty { PlusMinusTen, Hundred, WidenThenHundred, Widen };
enum class Value { Fixed2, Price, Amount };

struct Pane {
    std::int64_t type;
    const std::vector<float> AxIndicatorBuffers::*buffer;
    int members;     // drawn members (and scanned for the range)
    int stride;      // floats per bar in the buffer
    Start start;
    Empty empty;
    const char* title; // printf-like with the parameters; nullptr: no title
    bool titleBlack;   // black, else the "other" colour
    std::array<const char*, 4> labels;
    Value value;
};

// The fourteen indicator panes.
const Pane kPanes[] = {
    {kIdxMACD, &AxIndicatorBuffers::macd, 3, 3, Start::Zero, Empty::PlusMinusTen, "MACD", true,
     {"DIFF:", "DEA:", "MACD:"}, Value::Fixed2},
    {kIdxRSI, &AxIndicatorBuffers::rsi, 3, 3, Start::FirstIndex, Empty::Hundred, "RSI", true,
     {"RSI1:", "RSI2:", "RSI3:"}, Value::Fixed2},
    {kIdxWR, &AxIndicatorBuffers::wr, 2, 2, Start::FirstIndex, Empty::Hundred, "WR", false, {"WR1:", "WR2:"},
     Value::Fixed2},
    {kIdxKDJ, &AxIndicatorBuffers::kdj, 3, 3, Start::FirstIndex, Empty::Hundred, "KDJ", true, {"K:", "D:", "J:"},
     Value::Fixed2},
    {kIdxPSY, &AxIndicatorBuffers::psy, 2, 2, Start::FirstIndex, Empty::Hundred, "PSY", false, {"PSY:", "PSYMA:"},
     Value::Fixed2},
    {kIdxBIAS, &AxIndicatorBuffers::bias, 3, 3, Start::LastIndex, Empty::WidenThenHundred, "BIAS", false,
     {"BIAS1:", "BIAS2:", "BIAS3:"}, Value::Fixed2},
    {kIdxASI, &AxIndicatorBuffers::asi, 2, 2, Start::LastIndex, Empty::WidenThenHundred, "ASI", false,
     {"ASI:", "ASIMA:"}, Value::Fixed2},
    {kIdxVR, &AxIndicatorBuffers::vr, 1, 1, Start::LastIndex, Empty::WidenThenHundred, "VR", false, {"VR:"},
     Value::Fixed2},
    {kIdxBOLL, &AxIndicatorBuffers::boll, 3, 3, Start::FirstIndex, Empty::Widen, "BOLL", false,
     {"MID:", "UPPER:", "LOWER:"}, Value::Price},
    {kIdxOBV, &AxIndicatorBuffers::obv, 1, 1, Start::FirstIndex, Empty::Widen, nullptr, false, {"OBV:"},
     Value::Amount},
    {kIdxDMA, &AxIndicatorBuffers::dma, 2, 2, Start::FirstIndex, Empty::Widen, "DMA", false, {"DDD:", "AMA:"},
     Value::Fixed2},
    {kIdxDMI, &AxIndicatorBuffers::dmi, 4, 4, Start::FirstIndex, Empty::Widen, "DMI", false,
     {"PDI:", "MDI:", "ADX:", "ADXR:"}, Value::Fixed2},
    {kIdxVOL, &AxIndicatorBuffers::volhs, 2, 2, Start::Volume, Empty::Widen, nullptr, false, {"MA", "MA"},
     Value::Amount},
    {kIdxCCI, &AxIndicatorBuffers::cci, 1, 1, Start::FirstIndex, Empty::Widen, nullptr, false, {"CCI"},
     Value::Fixed2},
};

const Pane* paneOf(std::int64_t type)
{
    for (const Pane& p : kPanes)
        if (p.type == type)
            return &p;
    return nullptr;
}

QString fixed2(double v) { return axp::fixedText(v, 2); }

QString joined(std::initializer_list<std::int64_t> values)
{
    QStringList parts;
    for (auto v : values)
        parts << QString::number(v);
    return QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace

void AxKlineDataPackHD::rangeFromMembers(const std::vector<float>& values, int members, std::int64_t startIndex)
{
    bool started = false;
    auto take = [&](float v) {
        if (!std::isfinite(v))
            return; // a non-finite value never reaches the scale
        if (!started) {
            upLimit_ = downLimit_ = double(v);
            started = true;
        }
        upLimit_ = std::max(upLimit_, double(v));
        downLimit_ = std::min(downLimit_, double(v));
    };
    if (startIndex >= 0)
        take(values[size_t(startIndex) * size_t(members)]);
    for (std::int64_t i = firstIndex(); i <= baseIndex_; ++i)
        for (int m = 0; m < members; ++m)
            take(values[size_t(i) * size_t(members) + size_t(m)]);
}

void AxKlineDataPackHD::prepareDrawData(const std::vector<float>& values, int members)
{
    if (baseIndex_ < 0 || baseIndex_ >= pointNum())
        return;
    rangeFromMembers(values, members, baseIndex_);
    if (upLimit_ == downLimit_) {
        upLimit_ *= 1.1;
        downLimit_ *= 0.9;
        if (upLimit_ == 0)
            upLimit_ = 100;
    }
}

void AxKlineDataPackHD::prepareDrawIndex()
{
    if (baseIndex_ < 0 || baseIndex_ >= pointNum())
        return;
    if (idxType_ == kIdxVolume) {
        prepareDrawVolume();
        return;
    }
    if (idxType_ == kIdxDealMoney) {
        prepareDrawDealMoney();
        return;
    }
    if (idxType_ == kIdxBOLL) {
        prepareDrawPrice();
        return;
    }
    const Pane* p = paneOf(idxType_);
    if (!p)
        return;
    const std::vector<float>& v = indicators().*(p->buffer);
    switch (p->start) {
    case Start::Zero:
        upLimit_ = downLimit_ = 0;
        for (std::int64_t i = firstIndex(); i <= baseIndex_; ++i)
            for (int m = 0; m < p->stride; ++m) {
                const float x = v[size_t(i) * size_t(p->stride) + size_t(m)];
                if (std::isfinite(x)) {
                    upLimit_ = std::max(upLimit_, double(x));
                    downLimit_ = std::min(downLimit_, double(x));
                }
            }
        break;
    case Start::FirstIndex:
        rangeFromMembers(v, p->stride, firstIndex());
        break;
    case Start::LastIndex:
        prepareDrawData(v, p->stride);
        return;
    case Start::Volume:
        prepareDrawVolume();
        for (std::int64_t i = firstIndex(); i <= baseIndex_; ++i)
            for (int m = 0; m < 2; ++m)
                upLimit_ = std::max(upLimit_, double(v[size_t(i) * 2 + size_t(m)]));
        break;
    }
    if (upLimit_ != downLimit_)
        return;
    switch (p->empty) {
    case Empty::PlusMinusTen:
        upLimit_ += 10;
        downLimit_ -= 10;
        break;
    case Empty::Hundred:
        upLimit_ = 100;
        downLimit_ = 0;
        break;
    case Empty::WidenThenHundred:
        upLimit_ *= 1.1;
        downLimit_ *= 0.9;
        if (upLimit_ == 0)
            upLimit_ = 100;
        break;
    case Empty::Widen:
        upLimit_ *= 1.1;
        downLimit_ *= 0.9;
        break;
    }
}

void AxKlineDataPackHD::drawData(const std::vector<float>& values, int members, double x, double y, double w, double h,
                                 AxChartCanvas& c)
{
    drawDataMembers(values, members, members, x, y, h, c);
}

void AxKlineDataPackHD::drawDataMembers(const std::vector<float>& values, int stride, int members, double x, double y,
                                        double h, AxChartCanvas& c)
{
    if (members < 1 || baseIndex_ < 0 || baseIndex_ >= pointNum())
        return;
    for (int m = 0; m < members; ++m) {
        for (std::int64_t j = firstIndex(); j <= baseIndex_; ++j) {
            const double cx = trunc(barLeft(j, x) + double(pillarWidth_ / 2)) + 0.5;
            const double cy = curveRow(values[size_t(j) * size_t(stride) + size_t(m)], y, h) + 0.5;
            if (j == firstIndex())
                c.moveTo(cx, cy);
            else
                c.lineTo(cx, cy);
        }
        c.setStrokeColor(colors_.line[size_t(m)]);
        c.strokePath();
    }
}

void AxKlineDataPackHD::drawMACDDataInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (baseIndex_ < 0 || baseIndex_ >= pointNum())
        return;
    drawDataMembers(indicators().macd, 3, 2, x, y, h, c);
    const double top = y + 1;
    const double range = upLimit_ - downLimit_;
    double z = std::fabs(range) > 0 ? trunc(top + (h - 3) * upLimit_ / range) : trunc(top);
    for (std::int64_t j = firstIndex(); j <= baseIndex_; ++j) {
        const float v = indicators().macd[size_t(j) * 3 + 2];
        const double cx = trunc(barLeft(j, x) + double(pillarWidth_ / 2)) + 0.5;
        c.setStrokeColor(v > 0 ? colors_.rise : v < 0 ? colors_.fall : colors_.stable);
        c.strokeLine(cx, z, cx, curveRow(v, y, h));
    }
    if (z < y + 2)
        z = trunc(y + 2.1);
    c.setStrokeColor(colors_.stable);
    c.strokeLine(trunc(x + 1), z + 0.5, trunc(x + w - 2), z + 0.5);
}

void AxKlineDataPackHD::drawIndexDataInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    switch (idxType_) {
    case kIdxVolume:
        drawVolumeChartInRect(x, y, w, h, c);
        return;
    case kIdxDealMoney:
        drawDealMoneyChartInRect(x, y, w, h, c);
        return;
    case kIdxMACD:
        drawMACDDataInRect(x, y, w, h, c);
        return;
    case kIdxBOLL:
        drawDayDatasInRect(x, y, w, h, c);
        drawData(indicators().boll, 3, x, y, w, h, c);
        return;
    case kIdxVOL:
        drawVolumeInIdxRect(x, y, w, h, c);
        c.clearLineDash();
        drawData(indicators().volhs, 2, x, y, w, h, c);
        return;
    default:
        if (const Pane* p = paneOf(idxType_))
            drawDataMembers(indicators().*(p->buffer), p->stride, p->members, x, y, h, c);
    }
}

void AxKlineDataPackHD::drawIndexInfoInRect(double x, double y, double w, double h, AxChartCanvas& c)
{
    if (idxType_ == kIdxVolume) {
        drawFocusVolumeInRect(x, y, w, h, c, true);
        return;
    }
    if (idxType_ == kIdxDealMoney) {
        drawFocusDealMoneyInRect(x, y, w, h, c, true);
        return;
    }
    const Pane* p = paneOf(idxType_);
    if (!p)
        return;
    const auto& sp = AxSharedIndicatorParams::shared();
    const std::int64_t k = infoIndex();
    const bool have = k >= 0;
    const std::vector<float>& v = indicators().*(p->buffer);
    double px = trunc(x + 1);
    const double py = trunc(y);
    auto put = [&](const QString& text, const QColor& color) {
        c.setFillColor(color);
        const QSizeF s = c.drawText(text, px, py, 8);
        px += s.width() + 5;
    };
    QString params;
    switch (p->type) {
    case kIdxMACD: params = joined({params_.macdS, params_.macdL, params_.macdA}); break;
    case kIdxRSI: params = joined({sp.rsi[0], sp.rsi[1], sp.rsi[2]}); break;
    case kIdxWR: params = joined({sp.wr[0], sp.wr[1]}); break;
    case kIdxKDJ: params = joined({params_.kdjR, params_.kdjK, params_.kdjD}); break;
    case kIdxPSY: params = joined({sp.psy[0], sp.psy[1]}); break;
    case kIdxBIAS: params = joined({sp.bias[0], sp.bias[1], sp.bias[2]}); break;
    case kIdxVR: params = joined({sp.vr}); break;
    case kIdxBOLL: params = joined({sp.boll[0], sp.boll[1]}); break;
    case kIdxDMA: params = joined({sp.dma[0], sp.dma[1], sp.dma[2]}); break;
    case kIdxDMI: params = joined({sp.dmi[0], sp.dmi[1]}); break;
    default: break;
    }
    if (p->title)
        put(QString::fromLatin1(p->title) + params, p->titleBlack ? QColor(Qt::black) : colors_.other);
    const QString dash = QStringLiteral("--");
    auto valueText = [&](float value) {
        switch (p->value) {
        case Value::Price:
            return parser_ ? parser_->stringOfPurePrice(std::int64_t(value)) : QString::number(std::int64_t(value));
        case Value::Amount:
            return stringWithAmountUnit(double(value));
        case Value::Fixed2:
            break;
        }
        return fixed2(double(value));
    };
    if (p->type == kIdxVOL) {
        // In the scale's unit (hands).
        put(QStringLiteral("VOL:") + (have ? stringWithAmountUnit(volumeOf(bars_[size_t(k)])) : dash), colors_.other);
        for (int m = 0; m < 2; ++m)
            put(QStringLiteral("MA") + QString::number(sp.volhs[size_t(m)]) + QLatin1Char(':') +
                    (have ? stringWithAmountUnit(double(v[size_t(k) * 2 + size_t(m)]) / double(volumeUnit())) : dash),
                colors_.line[size_t(m)]);
        return;
    }
    if (p->type == kIdxCCI) {
        put(QStringLiteral("CCI(") + QString::number(sp.cci) + QStringLiteral("):") + (have ? fixed2(double(v[size_t(k)])) : dash),
            colors_.line[0]);
        return;
    }
    for (int m = 0; m < p->members; ++m) {
        QString label = QString::fromLatin1(p->labels[size_t(m)]);
        if (!have && p->type == kIdxWR)
            label = QStringLiteral("WR:");
        const QString text = label + (have ? valueText(v[size_t(k) * size_t(p->stride) + size_t(m)]) : dash);
        const bool lastMacd = !have && p->type == kIdxMACD && m == 2;
        put(text, lastMacd ? colors_.stable : colors_.line[size_t(m)]);
    }
    if (p->type == kIdxBOLL)
        adjustBOLLIdxCal(); // the pane's scale then reads in prices
}

void AxKlineDataPackHD::adjustBOLLIdxCal()
{
    upLimit_ /= 1000;
    downLimit_ /= 1000;
}

void AxKlineDataPackHD::drawIdxCalInRect(double x, double y, double w, double h, int n, AxChartCanvas& c)
{
    if (n < 0)
        return;
    c.setFillColor(chart_color::systemGray());
    for (int i = 0; i <= n; ++i) {
        double v = n == 0 ? upLimit_ : upLimit_ - i * (upLimit_ - downLimit_) / n;
        if (std::fabs(v) < 0.01)
            v = 0;
        const QString text = idxType_ == kIdxVOL || idxType_ == kIdxOBV ? stringWithAmountUnit(v / double(volumeUnit()))
                                                                         : fixed2(v);
        const double actual = AxChartCanvas::fittingFontSize(text, 10, 5, w);
        const QSizeF s = AxChartCanvas::textSize(text, actual);
        double ty = (n == 0 ? y : y + h * i / n) - s.height() / 2;
        if (i == 0)
            ty += (actual - 1) / 2;
        else if (i == n)
            ty -= (actual - 1) / 2;
        c.drawText(text, trunc(x + w - std::min(s.width(), w)), trunc(ty), w, 10, 5, AxTextBreak::TruncateHead);
    }
}

} // namespace ax
