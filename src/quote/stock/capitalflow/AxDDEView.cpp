#include "quote/stock/capitalflow/AxDDEView.h"

#include "config/AxRequirementsConfig.h"
#include "config/AxSysConfig.h"
#include "platform/NumberText.h"
#include "platform/ui/Text.h"
#include "quote/chart/AxChartCanvas.h"
#include "quote/protocol/answers/AxAuctionDDXInvest.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/protocol/records/AxCapitalFlow.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace ax {

namespace {

const QString kRiseKey = QStringLiteral("KeyForClrPriceRise");
const QString kFallKey = QStringLiteral("KeyForClrPriceFall");
const QString kHintKey = QStringLiteral("KeyForClrHint");
const QString kBoundsKey = QStringLiteral("KeyForClrBounds");

bool ddxEnabled()
{
    try {
        return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-23"));
    } catch (...) {
        return false; // no requirement file: the plain edition
    }
}

QString percentText(float f) { return axp::fixedText(static_cast<double>(f) * 100.0, 0) + QStringLiteral("%"); }

// Texts centred in a rectangle (one line, the pane's captions).
void centred(AxChartCanvas& c, const QString& t, double x, double y, double w, double h, double size)
{
    const QSizeF s = AxChartCanvas::textSize(t, size);
    c.drawText(t, QRectF(x, y + std::max(0.0, (h - s.height()) / 2), w, h), size, AxTextAlign::Center);
}

} // namespace

QColor AxDrawDictionary::colorForKey(const QString& key) const
{
    const QVariant v = dictionary_.value(key);
    if (v.metaType() == QMetaType::fromType<QColor>())
        return v.value<QColor>();
    return Qt::black;
}

// --- pie ---------------------------------------------------------------------------------

AxPieChartView::AxPieChartView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::transparent);
}

void AxPieChartView::draw(AxChartCanvas& c) const
{
    if (percentages.empty() || colors.empty())
        return;
    const int cx = static_cast<int>(width() / 2);
    const int cy = static_cast<int>(height() / 2);
    int r = radius;
    if (r == 0) {
        const int a = static_cast<int>(width() / 2 - 2);
        r = a > 10 ? a : 10;
    }
    c.setStrokeColor(Qt::gray);
    c.addEllipse(cx - r + 1, cy - r + 1, 2 * r - 2, 2 * r - 2);
    c.strokePath();

    const std::size_t n = std::min(percentages.size(), colors.size());
    const double pi = std::numbers::pi;
    double start = -pi / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const double end = start - 2 * pi * percentages[i];
        // Counter-clockwise on screen (y down): the angle decreases.
        c.moveTo(cx, cy);
        const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(end - start) / (pi / 90))));
        for (int k = 0; k <= steps; ++k) {
            const double a = start + (end - start) * k / steps;
            c.lineTo(cx + r * std::cos(a), cy + r * std::sin(a));
        }
        c.closePath();
        c.setFillColor(colors[i]);
        c.fillPath();
        start = end;
    }
    start = -pi / 2;
    c.setFillColor(Qt::white);
    for (std::size_t i = 0; i < n; ++i) {
        const float f = percentages[i];
        const double end = start - 2 * pi * f;
        const double m = (start + end) / 2;
        if (f > 0.15f)
            c.drawText(percentText(f),
                       QRectF(static_cast<int>(cx + 0.5 * r * std::cos(m) - 10), static_cast<int>(cy + 0.5 * r * std::sin(m) - 6), 24, 20),
                       8, AxTextAlign::Center);
        else if (f > 0.05f)
            c.drawText(percentText(f),
                       QRectF(static_cast<int>(cx + 0.8 * r * std::cos(m) - 12),
                              static_cast<int>(cy + 0.7 * r * std::sin(m) - 10 * std::abs(std::sin(m))), 24, 20),
                       8, AxTextAlign::Center);
        start = end;
    }
}

void AxPieChartView::drawRect(QPainter& p, const axp::Rect&)
{
    AxImageCanvas c(static_cast<int>(width()), static_cast<int>(height()), 2.0);
    draw(c);
    p.drawImage(QRectF(0, 0, width(), height()), c.image());
}

// --- pane ----------------------------------------------------------------------------------

AxDDEView::AxDDEView(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview),
      colorItems_{QColor(QStringLiteral("#ff2040")), QColor(QStringLiteral("#d80321")), QColor(QStringLiteral("#aa0000")),
                  QColor(QStringLiteral("#8f0f0c")), QColor(QStringLiteral("#054e0f")), QColor(QStringLiteral("#038c17")),
                  QColor(QStringLiteral("#00aa18")), QColor(QStringLiteral("#01e321"))}
{
    showsDDX_ = ddxEnabled();
    for (int i = 0; i < kLabels; ++i) {
        auto* l = new axp::Label(axp::Rect(), this);
        l->setFont(axp::Font::systemFont(13));
        l->setBackgroundColor(Qt::transparent);
        labelItems_[static_cast<std::size_t>(i)] = l;
    }
    for (int i = 0; i < 3; ++i) {
        label(i)->setFrame(axp::Rect(5, 27 + 38 * i, 150, 20));
        label(i)->setTextAlignment(axp::TextAlignment::Left);
    }
    for (int k = 0; k < 4; ++k) {
        label(3 + k)->setFrame(axp::Rect(65, 153 + 22 * k, 60, 21));
        label(7 + k)->setFrame(axp::Rect(140, 153 + 22 * k, 60, 21));
        label(11 + k)->setFrame(axp::Rect(215, 153 + 22 * k, 50, 21));
        for (int j : {3, 7, 11})
            label(j + k)->setTextAlignment(axp::TextAlignment::Right);
        label(15 + k)->setFrame(axp::Rect(268, 158 + 22 * k, 0, 10));
    }
    if (showsDDX_)
        for (int c = 0; c < 3; ++c) {
            label(19 + c)->setFrame(axp::Rect(5 + static_cast<int>(310 * c / 3), 272, 103, 22));
            label(19 + c)->setTextAlignment(axp::TextAlignment::Center);
        }
    auto* sep = new axp::ImageView(axp::Rect(169, 30, 2, 60), this);
    sep->setImage(axp::Image::named(QStringLiteral("home_fenshi_center")));
    pieChart_ = new AxPieChartView(axp::Rect(185, 10, 110, 110), this);
}

const std::shared_ptr<AxDrawDictionary>& AxDDEView::drawDictionary()
{
    if (!drawDictionary_)
        drawDictionary_ = std::make_shared<AxDrawDictionary>();
    return drawDictionary_;
}

void AxDDEView::setDrawDictionary(std::shared_ptr<AxDrawDictionary> d)
{
    if (d && d != drawDictionary_) {
        drawDictionary_ = std::move(d);
        const QColor rise = drawDictionary_->colorForKey(kRiseKey);
        const QColor fall = drawDictionary_->colorForKey(kFallKey);
        label(0)->setTextColor(rise);
        label(1)->setTextColor(fall);
        for (int k = 0; k < 4; ++k) {
            label(3 + k)->setTextColor(rise);
            label(7 + k)->setTextColor(fall);
        }
    }
    setNeedsDisplay();
}

void AxDDEView::updateWithCapData(const AxCapitalFlowStruct& record)
{
    const AxCodeInfo& code = record.getStockCode();
    auto s = AxStockBasicInfo::initWithCode(code.getCode(), code.getCodeType());
    codeIsIndex_ = s && s->index();
    unit_ = codeIsIndex_ ? 100000000.0 : 10000.0;
    fill(record, AxSysConfig::isCustomer(QStringLiteral("dunmere")) ? Fields::Cumulative : Fields::Day);
}

void AxDDEView::updateWithCapDataDunm(const AxCapitalFlowStruct& record) { fill(record, Fields::Cumulative); }

void AxDDEView::fill(const AxCapitalFlowStruct& record, Fields which)
{
    const bool sum = which == Fields::Cumulative;
    auto in = [sum](const AxCapitalFlowDetailData& d) { return static_cast<double>(sum ? d.getAmountInSum() : d.getAmountIn()); };
    auto out = [sum](const AxCapitalFlowDetailData& d) { return static_cast<double>(sum ? d.getAmountOutSum() : d.getAmountOut()); };
    auto net = [sum](const AxCapitalFlowDetailData& d) { return static_cast<double>(sum ? d.getNetAmountSum() : d.getNetAmount()); };
    const std::shared_ptr<AxDrawDictionary>& dict = drawDictionary();
    const QColor rise = dict->colorForKey(kRiseKey);
    const QColor fall = dict->colorForKey(kFallKey);

    const AxCapitalFlowDetailData& main = record.getMFInfo();
    label(0)->setText(axp::fixedText(in(main) / unit_, 2));
    label(1)->setText(axp::fixedText(out(main) / unit_, 2));
    label(2)->setText(axp::fixedText(net(main) / unit_, 2));
    label(2)->setTextColor(net(main) > 0 ? rise : fall);

    const AxCapitalFlowDetailData* rows[4] = {&record.getSuperMFInfo(), &record.getLargeMFInfo(), &record.getMiddleMFInfo(),
                                               &record.getSmallMFInfo()};
    double largest = 0;
    double total = 0;
    for (int k = 0; k < 4; ++k) {
        const AxCapitalFlowDetailData& d = *rows[k];
        label(3 + k)->setText(axp::fixedText(in(d) / unit_, 2));
        label(7 + k)->setText(axp::fixedText(out(d) / unit_, 2));
        label(11 + k)->setText(axp::fixedText(std::abs(net(d)) / unit_, 2));
        const QColor c = net(d) > 0 ? rise : fall;
        label(11 + k)->setTextColor(c);
        label(15 + k)->setBackgroundColor(c);
        largest = std::max(largest, std::abs(net(d)));
        total += in(d) + out(d);
    }
    pieChart_->percentages.clear();
    if (total > 0.001) {
        // Slice order: outflows extra-large to small, then inflows small to extra-large.
        for (int k = 0; k < 4; ++k)
            pieChart_->percentages.push_back(static_cast<float>(out(*rows[k]) / total));
        for (int k = 3; k >= 0; --k)
            pieChart_->percentages.push_back(static_cast<float>(in(*rows[k]) / total));
        pieChart_->colors = {colorItems_[7], colorItems_[6], colorItems_[5], colorItems_[4],
                             colorItems_[3], colorItems_[2], colorItems_[1], colorItems_[0]};
    }
    pieChart_->setNeedsDisplay();
    for (int k = 0; k < 4; ++k)
        label(15 + k)->setFrame(
            axp::Rect(268, 158 + 22 * k, largest < 0.001 ? 0 : std::abs(net(*rows[k])) / largest * 40, 10));
    setNeedsDisplay();
}

void AxDDEView::updateWithDDXData(const AxDDXData& record)
{
    const std::shared_ptr<AxDrawDictionary>& dict = drawDictionary();
    const float v[3] = {record.ddx1(), record.ddx3(), record.ddx10()};
    for (int i = 0; i < 3; ++i) {
        label(19 + i)->setText(axp::fixedText(static_cast<double>(v[i]), 4));
        label(19 + i)->setTextColor(dict->colorForKey(v[i] < 0 ? kFallKey : kRiseKey));
    }
}

void AxDDEView::draw(AxChartCanvas& c)
{
    const std::shared_ptr<AxDrawDictionary>& dict = drawDictionary();
    const QColor hint = dict->colorForKey(kHintKey);
    const QColor bounds = dict->colorForKey(kBoundsKey);
    const QString unit = codeIsIndex_ ? QStringLiteral("(亿元)") : QStringLiteral("(万元)");
    c.setFillColor(hint);
    const QString captions[3] = {QStringLiteral("主力资金流入"), QStringLiteral("主力资金流出"), QStringLiteral("主力资金净流入")};
    for (int i = 0; i < 3; ++i)
        c.drawText(captions[i] + unit, 5, 10 + 38 * i, 13);

    c.setStrokeColor(bounds);
    for (int k = 0; k <= 5; ++k)
        c.strokeLine(5, 130.5 + 22 * k, 316, 130.5 + 22 * k);
    for (double x : {5.5, 65.5, 140.5, 215.5, 315.5})
        c.strokeLine(x, 130, x, 240);

    for (int i = 0; i < 4; ++i) {
        c.setFillColor(colorItems_[static_cast<std::size_t>(i)]);
        c.fillRect(125, 158 + 22 * i, 10, 10);
    }
    for (int i = 4; i < 8; ++i) {
        c.setFillColor(colorItems_[static_cast<std::size_t>(11 - i)]);
        c.fillRect(200, 158 + 22 * (i - 4), 10, 10);
    }

    c.setFillColor(hint);
    centred(c, unit, 5, 133, 60, 22, 13);
    centred(c, QStringLiteral("流入"), 65, 133, 75, 22, 13);
    centred(c, QStringLiteral("流出"), 140, 133, 75, 22, 13);
    centred(c, QStringLiteral("净流入"), 215, 133, 95, 22, 13);
    const QString rows[4] = {QStringLiteral("超大单"), QStringLiteral("大单"), QStringLiteral("中单"), QStringLiteral("小单")};
    for (int r = 1; r <= 4; ++r)
        centred(c, rows[r - 1], 5, 133 + 22 * r, 60, 22, 13);

    if (showsDDX_) {
        c.setStrokeColor(bounds);
        for (double y : {250.5, 272.5, 294.5})
            c.strokeLine(5, y, 316, y);
        for (int k = 0; k <= 3; ++k) {
            const double x = 5.5 + static_cast<int>(310 * k / 3);
            c.strokeLine(x, 250, x, 294);
        }
        c.setFillColor(hint);
        const QString ddx[3] = {QStringLiteral("当日DDX"), QStringLiteral("3日DDX"), QStringLiteral("10日DDX")};
        for (int k = 0; k < 3; ++k)
            centred(c, ddx[k], 5 + static_cast<int>(310 * k / 3), 253, 103, 22, 13);
    }
}

void AxDDEView::drawRect(QPainter& p, const axp::Rect&)
{
    AxImageCanvas c(static_cast<int>(width()), static_cast<int>(height()), 2.0);
    draw(c);
    p.drawImage(QRectF(0, 0, width(), height()), c.image());
}

} // namespace ax
