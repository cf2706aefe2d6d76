#include "trade/entrust/AxTradeStockInfoView.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace ax {

namespace {

QColor css(const char* block, const QColor& fallback)
{
    const std::optional<QString> v = AxConfigrationHelpers::valueOfCSS(QString::fromLatin1(block), QStringLiteral("fc"));
    return v && !v->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*v) : fallback;
}

} // namespace

AxTradeStockInfoView::AxTradeStockInfoView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    riseColor_ = css("qrise", QColor(QStringLiteral("#f24957")));
    fallColor_ = css("qfall", QColor(QStringLiteral("#07ae4c")));
    stableColor_ = css("qstable", QColor(QStringLiteral("#9b9b9c")));
    const QColor head = css("tradehead", Qt::white);
    // A dark strip: the style's rise red and fall green were hardly legible on the mid
    // grey (#757575) at 12 points; the light hints stay as they were.
    setBackgroundColor(QColor(QStringLiteral("#2e2e2e")));
    // Columns drawn for a page 320 points wide.
    const double s = axp::Screen::main().width() / 320.0;
    auto label = [&](double x, double w, const QString& text, const QColor& color, bool shrinks) {
        auto* l = new axp::Label(axp::Rect(x * s, 0, w * s, 22), this);
        l->setBackgroundColor(Qt::transparent);
        l->setFont(axp::Font::systemFont(12));
        l->setText(text);
        l->setTextColor(color);
        if (shrinks) {
            l->setAdjustsFontSizeToFitWidth(true);
            l->setMinimumScaleFactor(0.5);
        }
        return l;
    };
    const QString none = QStringLiteral("--");
    nameLabel_ = label(10, 47, none, head, true);
    label(59, 32, QStringLiteral("现价:"), head, false);
    priceLabel_ = label(93, 45, none, stableColor_, true);
    label(140, 32, QStringLiteral("涨跌:"), head, false);
    changeLabel_ = label(174, 42, none, stableColor_, true);
    label(218, 45, QStringLiteral("涨跌幅:"), head, false);
    changePercentLabel_ = label(265, 45, none, stableColor_, true);
}

void AxTradeStockInfoView::setBasicInfo(std::shared_ptr<AxStockBasicInfo> info)
{
    basicInfo_ = std::move(info);
    displayContent();
}

void AxTradeStockInfoView::setNewPrice(std::int64_t price)
{
    if (price == newPrice_)
        return;
    newPrice_ = price;
    displayContent();
}

void AxTradeStockInfoView::updateWithNewPrice(std::int64_t price)
{
    if (price > 0)
        setNewPrice(price);
}

void AxTradeStockInfoView::displayContent()
{
    if (!basicInfo_) {
        clearContent();
        return;
    }
    const AxStockBasicInfo& b = *basicInfo_;
    nameLabel_->setText(b.name());
    priceLabel_->setText(b.stringOfPrice(newPrice_));
    changeLabel_->setText(b.zhangdieOfNewPrice(newPrice_));
    changePercentLabel_->setText(b.zhangdiefuOfNewPrice(newPrice_));
    const int status = b.dataStatusOfPrice(newPrice_);
    const QColor c = status == 3 ? riseColor_ : status == 1 ? fallColor_ : stableColor_;
    for (axp::Label* l : {priceLabel_, changeLabel_, changePercentLabel_})
        l->setTextColor(c);
}

void AxTradeStockInfoView::clearContent()
{
    newPrice_ = 0;
    nameLabel_->setText(QStringLiteral("--"));
    for (axp::Label* l : {priceLabel_, changeLabel_, changePercentLabel_}) {
        l->setText(QStringLiteral("--"));
        l->setTextColor(stableColor_);
    }
}

} // namespace ax
