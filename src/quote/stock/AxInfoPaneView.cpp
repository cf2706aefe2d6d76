#include "quote/stock/AxInfoPaneView.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/NumberText.h"
#include "quote/protocol/model/AxNumberFormat.h"
#include "quote/protocol/records/AxRealtimeRecords.h"
#include "quote/stock/AxStockUi.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ax {

namespace {

const QColor kRiseC = stockui::kRise, kFallC = stockui::kFall, kStable = stockui::kValue, kValueC = stockui::kValue,
             kHintC = stockui::kHint;
const QString kDash = QStringLiteral("--");

enum class Geometry { Single, TwoColumns, Cdg, Right };

struct Cell {
    QString hint;
    QString value;
    QColor color;
};

QColor statusColor(int status)
{
    switch (status) {
    case 3: return kRiseC;
    case 1: return kFallC;
    default: return kStable;
    }
}

QColor signColor(double d) { return d > 0 ? kRiseC : (d < 0 ? kFallC : kStable); }

// Bid/ask ratio and difference; `dashColor` colours the "--" of an empty book.
struct Book {
    QString ratio, diff;
    QColor color;
};
Book book(double b, double s, const QString& diffText, const QColor& dashColor)
{
    if (b + s == 0)
        return {kDash, kDash, dashColor};
    const float sum = float(b + s);
    const float ratio = float(b - s) / sum * 100.0f;
    return {axp::fixedText(double(ratio), 2) + QStringLiteral("%"), diffText, signColor(b - s)};
}


// The left column's tables are drawn for 242 points of width; a narrower pane (the
// classic page gives 195) scales them across so that no value falls off its edge.
constexpr double kLeftWidth = 242;
// The right column's values need a line of the 12-point font; a shorter rectangle
// would cut the glyphs in half.
constexpr double kRightValueHeight = 18;

std::vector<AxInfoPaneView::Row> place(const std::vector<Cell>& cells, Geometry g, double x0 = 10, double step = 28,
                                       double sx = 1)
{
    std::vector<AxInfoPaneView::Row> out;
    for (int i = 0; i < int(cells.size()); ++i) {
        AxInfoPaneView::Row r{cells[size_t(i)].hint, cells[size_t(i)].value, cells[size_t(i)].color, {}, {}};
        const int col = i % 2, line = i / 2;
        switch (g) {
        case Geometry::Single:
            r.hintAt = QPointF(15 * sx, 3 + 26 * i);
            r.valueRect = QRectF(128 * sx, 5 + 26 * i, 113 * sx, 26);
            break;
        case Geometry::TwoColumns:
            r.hintAt = QPointF((15 + 128 * col) * sx, 3 + 26 * line);
            r.valueRect = QRectF((44 + 128 * col) * sx, 3 + 26 * line, 70 * sx, 26);
            break;
        case Geometry::Cdg:
            r.hintAt = QPointF((8 + 128 * col) * sx, 3 + 26 * line);
            r.valueRect = QRectF((44 + 128 * col) * sx, 3 + 26 * line, 50 * sx, 26);
            break;
        case Geometry::Right:
            r.hintAt = QPointF(x0, 5 + step * i);
            r.valueRect = QRectF(28, 5 + step * i, 85, kRightValueHeight);
            break;
        }
        out.push_back(r);
    }
    return out;
}

// A table without what it needs: its hints with "--" values.
std::vector<Cell> placeholders(const QStringList& hints)
{
    std::vector<Cell> out;
    for (const QString& h : hints)
        out.push_back({h, kDash, kStable});
    return out;
}

QString twoDecimals(float v, bool negativeToo)
{
    if (v == 0 || (v < 0 && !negativeToo))
        return kDash;
    return stringWithDecimals(double(v), 2, false);
}

} // namespace

AxInfoPaneView::AxInfoPaneView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::transparent);
}

void AxInfoPaneView::setStaticInfo(const std::optional<AxStockStaticInfo>& s)
{
    staticInfo_ = s;
    update();
}

void AxInfoPaneView::setRealtimeData(std::shared_ptr<const AxBaseRealtimeData> r)
{
    if (r && r != realtimeData_ && staticInfo_ && staticInfo_->basicInfo().openPrice() == 0)
        staticInfo_->basicInfo().setOpenPrice(r->getOpen());
    realtimeData_ = std::move(r);
    update();
}

void AxInfoPaneView::setOtherData(const std::optional<AxStockOtherData>& o)
{
    otherData_ = o;
    update();
}

void AxInfoPaneView::setOptionInfo(std::shared_ptr<const AxOptionInfo> o)
{
    optionInfo_ = std::move(o);
    update();
}

void AxInfoPaneView::updateWithRealtimeData(std::shared_ptr<const AxBaseRealtimeData> r, const AxStockOtherData* other)
{
    if (r && staticInfo_) {
        const AxStockBasicInfo& b = staticInfo_->basicInfo();
        const AxBaseRealtimeData* p = r.get();
        const bool fits = (b.index() && dynamic_cast<const AxIndexRealtimeData*>(p)) ||
                          (b.future() && dynamic_cast<const AxFuturesRealtimeData*>(p)) ||
                          (b.stock() && dynamic_cast<const AxStockRealtimeData*>(p)) ||
                          (b.HKMarket() && dynamic_cast<const AxHongKongRealtimeData*>(p)) ||
                          (b.isOptionMarket() && dynamic_cast<const AxOPTRealtimeData*>(p));
        if (fits)
            setRealtimeData(std::move(r));
    }
    if (other)
        setOtherData(*other);
}

QString AxInfoPaneView::numberToStandardString(double x)
{
    const double a = std::abs(x);
    if (a < 0.01)
        return kDash;
    if (a > 1e11)
        return axp::fixedText(x / 1e11, 2) + QStringLiteral("千亿");
    if (a > 1e8)
        return axp::fixedText(x / 1e8, 2) + QStringLiteral("亿");
    if (a > 1e4)
        return axp::fixedText(x / 1e4, 2) + QStringLiteral("万");
    return axp::fixedText(x, 0);
}

std::vector<AxInfoPaneView::Row> AxInfoPaneView::rows() const
{
    if (type_ == 0)
        return leftRows();
    if (type_ == 1)
        return rightRows();
    return {};
}

std::vector<AxInfoPaneView::Row> AxInfoPaneView::leftRows() const
{
    if (!staticInfo_)
        return {};
    const AxStockStaticInfo& si = *staticInfo_;
    AxStockBasicInfo& b = si.basicInfo();
    const AxBaseRealtimeData* r = realtimeData_.get();
    const AxStockOtherData other = otherData_.value_or(AxStockOtherData());
    auto price = [&](std::int64_t v) { return b.stringOfPrice(v); };
    auto byStatus = [&](std::int64_t v) { return statusColor(b.dataStatusOfPrice(v)); };
    const double elapsed = double(other.getTime());
    const int layout = b.layoutType();
    const double sx = width() > 0 ? std::min(1.0, width() / kLeftWidth) : 1.0;

    switch (layout) {
    case 2: { // futures
        const auto* f = dynamic_cast<const AxFuturesRealtimeData*>(r);
        const QStringList hints{"委比", "委差", "卖价", "买价", "卖量", "买量", "均价"};
        if (!f)
            return place(placeholders(hints), Geometry::Single, 10, 28, sx);
        const double bb = double(f->getBuyCount1()), ss = double(f->getSellCount1());
        const Book k = book(bb, ss, b.stringOfPureVolume(bb - ss), kStable);
        return place({{hints[0], k.ratio, k.color},
                      {hints[1], k.diff, k.color},
                      {hints[2], price(f->getSellPrice1()), byStatus(f->getSellPrice1())},
                      {hints[3], price(f->getBuyPrice1()), byStatus(f->getBuyPrice1())},
                      {hints[4], stringWithAmountUnitOrDash(f->getSellCount1()), kValueC},
                      {hints[5], stringWithAmountUnitOrDash(f->getBuyCount1()), kValueC},
                      {hints[6], price(f->getCloseShortPosition()), byStatus(f->getCloseShortPosition())}},
                     Geometry::Single, 10, 28, sx);
    }
    case 1: { // index
        const auto* x = dynamic_cast<const AxIndexRealtimeData*>(r);
        const bool sz = ((b.type() >> 8) & 0xFF) == 0x12;
        const QStringList hints{"A股成交", "B股成交", sz ? "中小板成交" : "国债成交", sz ? "创业板成交" : "基金成交",
                                "委买手数", "委卖手数"};
        if (!x)
            return place(placeholders(hints), Geometry::Single, 10, 28, sx);
        return place({{hints[0], stringWithAmountUnitOrDash(aStockVolume_), kValueC},
                      {hints[1], stringWithAmountUnitOrDash(bStockVolume_), kValueC},
                      {hints[2], stringWithAmountUnitOrDash(nationVolume_), kValueC},
                      {hints[3], stringWithAmountUnitOrDash(fundVolume_), kValueC},
                      {hints[4], b.stringOfVolume(x->getBuyCount()), kValueC},
                      {hints[5], b.stringOfVolume(x->getSellCount()), kValueC}},
                     Geometry::Single, 10, 28, sx);
    }
    case 3:
    case 5: { // Hong Kong and CAE index: prices
        const QStringList hints{"昨收", "今开", "最高", "最低", "内盘", "外盘"};
        if (!r || (layout == 5 && !dynamic_cast<const AxIndexRealtimeData*>(r)))
            return place(placeholders(hints), Geometry::Single, 10, 28, sx);
        return place({{hints[0], price(b.previousPrice()), kStable},
                      {hints[1], price(r->getOpen()), byStatus(r->getOpen())},
                      {hints[2], price(r->getMaxPrice()), byStatus(r->getMaxPrice())},
                      {hints[3], price(r->getMinPrice()), byStatus(r->getMinPrice())},
                      {hints[4], b.neipanOfInside(other.getInside()), kFallC},
                      {hints[5], b.waipanOfOutside(other.getOutside()), kRiseC}},
                     Geometry::Single, 10, 28, sx);
    }
    case 4: { // Hong Kong security
        const auto* h = dynamic_cast<const AxHongKongRealtimeData*>(r);
        const QStringList hints{"委比", "委差", "现量", "量比", "振幅", "内盘", "外盘"};
        if (!h)
            return place(placeholders(hints), Geometry::Single, 10, 28, sx);
        const double bb = double(h->getBuyCount1()), ss = double(h->getSellCount1());
        const Book k = book(bb, ss, b.stringOfPureVolume(bb - ss), kStable);
        return place({{hints[0], k.ratio, k.color},
                      {hints[1], k.diff, k.color},
                      {hints[2], stringWithAmountUnitOrDash(other.getCurrent()), kValueC},
                      {hints[3], si.liangbiOfTotalVol(double(h->getTotal()), elapsed), kValueC},
                      {hints[4], b.zhenfuOfMaxPrice(h->getMaxPrice(), h->getMinPrice()), kValueC},
                      {hints[5], b.neipanOfInside(other.getInside()), kFallC},
                      {hints[6], b.waipanOfOutside(other.getOutside()), kRiseC}},
                     Geometry::Single, 10, 28, sx);
    }
    case 7: { // option terms
        const QStringList hints{"标的证券", "标的代码", "合约单位", "行权价格", "开始日期", "结束日期"};
        if (!optionInfo_)
            return place(placeholders(hints), Geometry::Single, 10, 28, sx);
        const AxOptionInfo& o = *optionInfo_;
        const std::int64_t pre = b.previousPrice();
        const QColor exColor = o.exercisePrice > pre ? kRiseC : (o.exercisePrice == pre ? kStable : kFallC);
        return place({{hints[0], o.securityName, kValueC},
                      {hints[1], o.securityCode, kValueC},
                      {hints[2], QString::number(o.optionUnit), kValueC},
                      {hints[3], price(o.exercisePrice), exColor},
                      {hints[4], QString::number(o.exerciseDate), kValueC},
                      {hints[5], QString::number(o.expireDate), kValueC}},
                     Geometry::Single, 10, 28, sx);
    }
    case 8: { // connect fundamentals
        const QStringList hints{"股本(百万)", "收益", "股息", "每股净资产", "市值(百万)", "市盈", "股息率"};
        if (!finacialData_)
            return place(placeholders(hints), Geometry::Single, 10, 28, sx);
        const AxHuGangTongFinancialData& d = *finacialData_;
        return place({{hints[0], twoDecimals(d.paidUpShares, false), kValueC},
                      {hints[1], twoDecimals(d.epsTTM, true), kValueC},
                      {hints[2], twoDecimals(d.dividendPerShare, false), kValueC},
                      {hints[3], twoDecimals(d.naps, false), kValueC},
                      {hints[4], twoDecimals(d.totalMarketValue, false), kValueC},
                      {hints[5], twoDecimals(d.peRatio, false), kValueC},
                      {hints[6], twoDecimals(d.dividendYield, false), kValueC}},
                     Geometry::Single, 10, 28, sx);
    }
    default: break;
    }

    // The two-column tables of stocks (CDG stocks with their own rows).
    const bool fits = dynamic_cast<const AxStockRealtimeData*>(r) || dynamic_cast<const AxHongKongRealtimeData*>(r);
    const double hand = double(b.hand());
    std::int64_t bb = 0, ss = 0;
    if (fits)
        for (int l = 1; l <= 5; ++l) {
            bb += r->getBuyCount(l);
            ss += r->getSellCount(l);
        }
    const Book k = book(double(bb), double(ss), b.stringOfVolume(double(bb - ss)), kStable);
    const QString current = fits ? stringWithAmountUnitOrDash(std::int64_t(double(other.getCurrent()) / hand)) : kDash;
    if (layout == 6) {
        const QStringList hints{"委比", "委差", "现量", "量比", "内盘", "外盘", "流通", "振幅", "市值", "金额"};
        if (!fits)
            return place(placeholders(hints), Geometry::Cdg, 10, 28, sx);
        return place({{hints[0], k.ratio, k.color},
                      {hints[1], k.diff, k.color},
                      {hints[2], current, kValueC},
                      {hints[3], si.liangbiOfTotalVol(double(r->getTotal()), elapsed), kValueC},
                      {hints[4], b.neipanOfInside(other.getInside()), kFallC},
                      {hints[5], b.waipanOfOutside(other.getOutside()), kRiseC},
                      {hints[6], si.liutongguben(), kValueC},
                      {hints[7], b.zhenfuOfMaxPrice(r->getMaxPrice(), r->getMinPrice()), kValueC},
                      {hints[8], si.liutongzhiOfNewPrice(r->getNewPrice()), kValueC},
                      {hints[9], stringWithAmountUnitOrDash(r->getTotalAmount()), kValueC}},
                     Geometry::Cdg, 10, 28, sx);
    }
    const std::uint16_t t = static_cast<std::uint16_t>(b.type());
    QString lastHint = QStringLiteral("净资"), lastValue;
    if (t == 0x1208 || t == 0x1209 || t == 0x1204 || t == 0x1104 || t == 0x1109) {
        lastHint = QStringLiteral("净值");
        lastValue = fits ? axp::fixedText(double(std::int32_t(r->getNationDebtratio())) / 100000.0, 3) : kDash;
    } else if (t == 0x1203 || t == 0x1103) {
        lastHint = QStringLiteral("利息");
        lastValue = fits ? axp::fixedText(double(std::int32_t(r->getNationDebtratio())) / 1000.0, 3) : kDash;
    } else {
        lastValue = si.jingzichan();
    }
    const QStringList hints{"涨停", "跌停", "委比", "委差", "现量", "量比", "内盘", "外盘", "股本", "流通", "总额", lastHint, "总市值"};
    if (!fits)
        return place(placeholders(hints), Geometry::TwoColumns, 10, 28, sx);
    return place({{hints[0], si.zhangting(), kRiseC},
                  {hints[1], si.dieting(), kFallC},
                  {hints[2], k.ratio, k.color},
                  {hints[3], k.diff, k.color},
                  {hints[4], current, kValueC},
                  {hints[5], si.liangbiOfTotalVol(double(r->getTotal()), elapsed), kValueC},
                  {hints[6], b.neipanOfInside(other.getInside()), kFallC},
                  {hints[7], b.waipanOfOutside(other.getOutside()), kRiseC},
                  {hints[8], si.zongguben(), kValueC},
                  {hints[9], si.liutongguben(), kValueC},
                  {hints[10], numberToStandardString(double(r->getTotalAmount())), kValueC},
                  {hints[11], lastValue, kValueC},
                  {hints[12], si.zongshizhiOfNewPrice(r->getNewPrice()), kValueC}},
                 Geometry::TwoColumns, 10, 28, sx);
}

std::vector<AxInfoPaneView::Row> AxInfoPaneView::rightRows() const
{
    if (!staticInfo_)
        return {};
    const AxStockStaticInfo& si = *staticInfo_;
    AxStockBasicInfo& b = si.basicInfo();
    const AxBaseRealtimeData* r = realtimeData_.get();
    const AxStockOtherData other = otherData_.value_or(AxStockOtherData());
    auto price = [&](std::int64_t v) { return b.stringOfPrice(v); };
    auto byStatus = [&](std::int64_t v) { return statusColor(b.dataStatusOfPrice(v)); };
    const double elapsed = double(other.getTime());
    const int layout = b.layoutType();
    switch (layout) {
    case 2: {
        const auto* f = dynamic_cast<const AxFuturesRealtimeData*>(r);
        const QStringList hints{"总手", "现手", "外盘", "内盘", "涨停", "跌停", "结算", "前结", "总持", "日增"};
        if (!f)
            return place(placeholders(hints), Geometry::Right, 5, 28);
        return place({{hints[0], b.stringOfVolume(double(f->getTotal())), kValueC},
                      {hints[1], b.stringOfVolume(double(other.getCurrent())), kValueC},
                      {hints[2], b.waipanOfOutside(other.getOutside()), kFallC},
                      {hints[3], b.neipanOfInside(other.getInside()), kRiseC},
                      {hints[4], price(f->getRaisingLimit()), kRiseC},
                      {hints[5], price(f->getLimitDown()), kFallC},
                      {hints[6], price(f->getNewSettlingPrice()), byStatus(f->getNewSettlingPrice())},
                      {hints[7], price(f->getPreSettlingPrice()), byStatus(f->getPreSettlingPrice())},
                      {hints[8], b.stringOfVolume(double(f->getOpenInterest())), kValueC},
                      {hints[9],
                       f->getPreOpenInterest() == 0 ? kDash
                                                    : b.stringOfVolume(double(f->getOpenInterest() - f->getPreOpenInterest())),
                       kValueC}},
                     Geometry::Right, 5, 28);
    }
    case 1: {
        const auto* x = dynamic_cast<const AxIndexRealtimeData*>(r);
        const QStringList hints{"上涨家数", "平盘家数", "下跌家数", "金额", "振幅", "委比", "委差"};
        if (!x)
            return place(placeholders(hints), Geometry::Right, 10, 42);
        const int rise = x->getRiseCount(), fall = x->getFallCount();
        int flat = x->getTotalStock2() - rise - fall;
        if (flat <= 0)
            flat = x->getTotalStock() - rise - fall;
        const std::int32_t bb = x->getBuyCount(), ss = x->getSellCount();
        const Book k = book(double(bb), double(ss), QString::number(std::int32_t(bb - ss)), kValueC);
        return place({{hints[0], QString::number(rise), kRiseC},
                      {hints[1], flat > 0 ? QString::number(flat) : QStringLiteral("0"), kStable},
                      {hints[2], QString::number(fall), kFallC},
                      {hints[3], stringWithAmountUnit(double(x->getTotalAmount()) * 100), kValueC},
                      {hints[4], b.zhenfuOfMaxPrice(x->getMaxPrice(), x->getMinPrice()), kValueC},
                      {hints[5], k.ratio, k.color},
                      {hints[6], k.diff, k.color}},
                     Geometry::Right, 10, 42);
    }
    case 3:
    case 5: {
        QStringList hints{"成交", "涨跌", "涨跌幅", "总量", "金额", "委比", "委差", "振幅", "量比"};
        if (layout == 3)
            hints << QStringLiteral("涨速");
        const auto* x = dynamic_cast<const AxIndexRealtimeData*>(r);
        if (!r || (layout == 5 && !x))
            return place(placeholders(hints), Geometry::Right, 10, 28);
        const std::int64_t np = r->getNewPrice();
        const QColor c = byStatus(np);
        Book k{kDash, kDash, kValueC};
        if (layout == 5 && x)
            k = book(double(x->getBuyCount()), double(x->getSellCount()), QString::number(x->getBuyCount() - x->getSellCount()), kValueC);
        const double hand = double(b.hand());
        std::vector<Cell> cells{{hints[0], price(np), c},
                                {hints[1], b.zhangdieOfNewPrice(np), c},
                                {hints[2], b.zhangdiefuOfNewPrice(np), c},
                                {hints[3], stringWithAmountUnitOrDash(std::int64_t(double(r->getTotal()) / hand)), kValueC},
                                {hints[4], stringWithAmountUnit(double(r->getTotalAmount())), kValueC},
                                {hints[5], k.ratio, k.color},
                                {hints[6], k.diff, k.color},
                                {hints[7], b.zhenfuOfMaxPrice(r->getMaxPrice(), r->getMinPrice()), kValueC},
                                {hints[8], si.liangbiOfTotalVol(double(r->getTotal()), elapsed), kValueC}};
        if (layout == 3)
            cells.push_back({hints[9], si.zhangsu(), kValueC});
        return place(cells, Geometry::Right, 10, 28);
    }
    case 7: {
        const auto* o = dynamic_cast<const AxOPTRealtimeData*>(r);
        const QStringList hints{"金额", "总量", "均价", "涨停", "跌停", "结算", "昨结"};
        if (!o)
            return place(placeholders(hints), Geometry::Right, 10, 34);
        const std::int64_t unit = optionInfo_ ? optionInfo_->optionUnit : 0;
        const std::int64_t divisor = unit * o->getTotal();
        const std::int64_t avg = divisor != 0 ? std::int64_t(double(o->getTotalAmount()) * 10000 / double(divisor)) : 0;
        const AxStockFundInfo& f = si.fundInfo();
        return place({{hints[0], stringWithAmountUnit(double(o->getTotalAmount())), kValueC},
                      {hints[1], stringWithAmountUnit(double(o->getTotal())), kValueC},
                      {hints[2], price(avg), byStatus(avg)},
                      {hints[3], price(std::int64_t(f.upLimitPrice)), kValueC},
                      {hints[4], price(std::int64_t(f.downLimitPrice)), kValueC},
                      {hints[5], price(o->getJieSuanPrice()), byStatus(o->getJieSuanPrice())},
                      {hints[6], price(o->getPreJieSuanPrice()), byStatus(o->getPreJieSuanPrice())}},
                     Geometry::Right, 10, 34);
    }
    default: return {};
    }
}

QFont AxInfoPaneView::valueFont(const Row& r) const
{
    // A value wider than the room its rectangle leaves beside its hint is drawn smaller,
    // down to 8 points, rather than cut or drawn over the hint.
    QFont font = AxConfigrationHelpers::systemFontOfSize(type_ == 1 ? 12 : 14);
    const double hintRight = r.hintAt.x() + QFontMetricsF(font).horizontalAdvance(r.hint) + 3;
    const double room = std::min(r.valueRect.width(), r.valueRect.right() - hintRight);
    // The platform's fonts are sized in pixels (points of the page).
    for (int px = font.pixelSize(); px > 8 && QFontMetricsF(font).horizontalAdvance(r.value) > room;)
        font.setPixelSize(--px);
    return font;
}

double AxInfoPaneView::contentHeight() const
{
    double bottom = 0;
    for (const Row& r : rows())
        bottom = std::max(bottom, r.valueRect.bottom());
    return std::ceil(bottom);
}

void AxInfoPaneView::drawRect(QPainter& p, const axp::Rect&)
{
    const QFont font = AxConfigrationHelpers::systemFontOfSize(type_ == 1 ? 12 : 14);
    for (const Row& r : rows()) {
        p.setFont(font);
        p.setPen(kHintC);
        p.drawText(QRectF(r.hintAt, QSizeF(110, 26)), Qt::AlignLeft | Qt::AlignTop, r.hint);
        p.setFont(valueFont(r));
        p.setPen(r.color);
        p.drawText(r.valueRect, Qt::AlignRight | Qt::AlignTop, r.value);
    }
}

} // namespace ax
