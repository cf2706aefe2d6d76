#include "trade/entrust/AxTradePaneView.h"

#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace ax {

namespace {

QColor hex(const char* text) { return QColor(QString::fromLatin1(text)); }

axp::Label* rowLabel(axp::View* parent, axp::TextAlignment align, bool shrinks)
{
    auto* l = new axp::Label(axp::Rect(), parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(10));
    l->setTextAlignment(align);
    if (shrinks) {
        l->setAdjustsFontSizeToFitWidth(true);
        l->setMinimumScaleFactor(0.5);
    }
    return l;
}

// Rows top to bottom: the five asks from level 5 down, then the five bids from level 1.
struct Level {
    const char* label;
    bool sell;
    int level;
};
constexpr Level kLevels[AxTradePaneView::kRowCount] = {
    {"卖五", true, 5},  {"卖四", true, 4},  {"卖三", true, 3},  {"卖二", true, 2},  {"卖一", true, 1},
    {"买一", false, 1}, {"买二", false, 2}, {"买三", false, 3}, {"买四", false, 4}, {"买五", false, 5},
};

// Minimum row height of each look.
double minimumRowHeight(int type)
{
    switch (type) {
    case 0: return 20;
    case 1: return 16;
    case 2: return 16.5;
    default: return 18;
    }
}

bool hasBook(const AxBaseRealtimeData* r)
{
    return dynamic_cast<const AxStockRealtimeData*>(r) || dynamic_cast<const AxStockRealtimeDataExt*>(r) ||
           dynamic_cast<const AxHongKongRealtimeData*>(r) || dynamic_cast<const AxHongKongRealtimeExtData*>(r) ||
           dynamic_cast<const AxOPTRealtimeData*>(r) || dynamic_cast<const AxFuturesRealtimeData*>(r);
}

} // namespace

// --- one row ---------------------------------------------------------------------------------

AxTradeInfoView::AxTradeInfoView(const axp::Rect& frame, axp::View* superview) : axp::Control(frame, superview)
{
    hintLabel_ = rowLabel(this, axp::TextAlignment::Left, false);
    priceLabel_ = rowLabel(this, axp::TextAlignment::Right, true);
    volumeLabel_ = rowLabel(this, axp::TextAlignment::Right, true);
    volumeLabel_->setTextColor(Qt::black);
    setFrame(frame);
}

void AxTradeInfoView::setFontSize(double size)
{
    fontSize_ = size;
    for (axp::Label* l : {hintLabel_, priceLabel_, volumeLabel_})
        l->setFont(axp::Font::systemFont(size));
}

void AxTradeInfoView::setFrame(const axp::Rect& frame)
{
    axp::Control::setFrame(frame);
    const int w = static_cast<int>(frame.width());
    const int h = static_cast<int>(frame.height());
    const int e = w - 48;
    const int v = e / 2;
    const int p = e - v;
    hintLabel_->setFrame(axp::Rect(5, 0, 32, h));
    priceLabel_->setFrame(axp::Rect(40, 0, p, h));
    volumeLabel_->setFrame(axp::Rect(p + 43, 0, v, h));
}

void AxTradeInfoView::drawRect(QPainter& p, const axp::Rect& rect)
{
    // The row background ("rowBack") shows only while the row is held down.
    if (isHighlighted()) {
        const axp::Image back = AxConfigrationHelpers::getImgFile(QStringLiteral("rowBack"));
        if (!back.isNull())
            back.drawInRect(p, bounds());
    }
    axp::Control::drawRect(p, rect);
}

// --- the pane ----------------------------------------------------------------------------------

AxTradePaneView::AxTradePaneView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    rows_.reserve(kRowCount);
}

void AxTradePaneView::generateStockElement()
{
    if (!separatorImageView_ && !sepView_) {
        if (type_ == 0) {
            separatorImageView_ = new axp::ImageView(AxConfigrationHelpers::getImgFile(QStringLiteral("linehorizon")), this);
        } else {
            sepView_ = AxSysConfig::separateView(axp::Rect(), 1);
            addSubview(sepView_);
        }
    }
    for (int i = 0; i < kRowCount; ++i) {
        auto* row = new AxTradeInfoView(axp::Rect(), this);
        row->setTag(i);
        row->setHint(QString::fromUtf8(kLevels[i].label));
        row->setPrice(QStringLiteral("--"));
        row->setVolume(QStringLiteral("--"));
        row->addTarget(axp::ControlEventTouchUpInside, [this, row](axp::Control*) { tradeInfoClicked(row); }, this);
        row->setHintColor(hex("#676769"));
        row->setVolumeColor(hex("#454545"));
        if (fontSize_ != 0)
            row->setFontSize(fontSize_);
        rows_.push_back(row);
    }
    setNeedsLayout();
}

void AxTradePaneView::setBasicInfo(std::shared_ptr<AxStockBasicInfo> info)
{
    basicInfo_ = std::move(info);
    displayContent();
}

void AxTradePaneView::setRealtimeData(std::shared_ptr<const AxBaseRealtimeData> record)
{
    if (record && record != realtimeData_ && basicInfo_ && basicInfo_->hand() == 1 && record->getHand() > 1)
        basicInfo_->setHand(record->getHand());
    realtimeData_ = std::move(record);
    displayContent();
}

void AxTradePaneView::upadateWithStockRealtime(std::shared_ptr<const AxBaseRealtimeData> record)
{
    if (record)
        setRealtimeData(std::move(record));
}

QColor AxTradePaneView::priceColorOfStatus(int status)
{
    return status == 3 ? hex("#f24957") : status == 1 ? hex("#07ae4c") : hex("#454545");
}

void AxTradePaneView::fillRow(AxTradeInfoView* row, std::int64_t price, std::int64_t volume)
{
    row->setPrice(basicInfo_->stringOfPrice(price));
    row->setVolume(basicInfo_->stringOfVolume(static_cast<double>(volume)));
    row->setPriceColor(priceColorOfStatus(basicInfo_->dataStatusOfPrice(price)));
}

void AxTradePaneView::displayContent()
{
    const AxBaseRealtimeData* r = realtimeData_.get();
    if (!r || !basicInfo_ || !hasBook(r) || rows_.size() != kRowCount)
        return;
    if (r->getOpen() == 0 && r->getBuyPrice(1) == 0 && r->getSellPrice(1) == 0) {
        for (AxTradeInfoView* row : rows_) {
            row->setPrice(QStringLiteral("--"));
            row->setVolume(QStringLiteral("--"));
        }
        return;
    }
    // A futures book is shown at its best level only.
    const bool bestOnly = dynamic_cast<const AxFuturesRealtimeData*>(r) != nullptr;
    for (int i = 0; i < kRowCount; ++i) {
        const Level& l = kLevels[i];
        if (bestOnly && l.level != 1)
            continue;
        fillRow(rows_[i], l.sell ? r->getSellPrice(l.level) : r->getBuyPrice(l.level),
                l.sell ? r->getSellCount(l.level) : r->getBuyCount(l.level));
    }
}

void AxTradePaneView::clearContent()
{
    for (AxTradeInfoView* row : rows_) {
        row->setPriceColor(hex("#454545"));
        row->setPrice(QStringLiteral("--"));
        row->setVolume(QStringLiteral("--"));
    }
}

void AxTradePaneView::setSeparatorImage(const axp::Image& image)
{
    if (separatorImageView_)
        separatorImageView_->setImage(image);
}

void AxTradePaneView::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    setNeedsLayout();
}

void AxTradePaneView::layoutSubviews()
{
    const int n = static_cast<int>(rows_.size());
    if (n == 0)
        return;
    const double W = width();
    const double h = std::max((height() - 5) / n, minimumRowHeight(type_));
    const axp::Rect sep(5, (n / 2) * h + 2, W - 8, 0.5);
    if (separatorImageView_)
        separatorImageView_->setFrame(sep);
    if (sepView_)
        sepView_->setFrame(sep);
    for (int i = 0; i < n; ++i)
        rows_[i]->setFrame(axp::Rect(0, i * h + (i >= 5 ? 4 : 0), W, h));
}

void AxTradePaneView::tradeInfoClicked(AxTradeInfoView* row)
{
    if (AxTradePaneDelegate* d = delegate_.get())
        d->userClickedOn(row, row->price());
}

} // namespace ax
