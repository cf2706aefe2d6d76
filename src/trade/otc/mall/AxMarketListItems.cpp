#include "trade/otc/mall/AxMarketListItems.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/NumberText.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ax {

namespace {
QColor css(const char* hex) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(hex)); }
} // namespace

AxMarketCardCell::AxMarketCardCell(const axp::Rect& frame) : AxBaseTableCell(QString())
{
    setFrame(frame);
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    const double W = axp::Screen::main().width(), H = frame.height();
    card_ = new axp::View(axp::Rect(5, 10, W - 10, H - 11), contentView());
    card_->setBorderWidth(1);
    card_->setBorderColor(css("#cfcfcf"));
}

axp::Label* AxMarketCardCell::addLabel(const axp::Rect& r, double size, const char* color, bool bold)
{
    auto* l = new axp::Label(r, card_);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(bold ? AxConfigrationHelpers::systemFontOfSize(size, QStringLiteral("bold"))
                    : AxConfigrationHelpers::systemFontOfSize(size));
    l->setTextColor(css(color));
    l->setTextAlignment(axp::TextAlignment::Left);
    return l;
}

// --- the fund card -------------------------------------------------------------------------

AxFundMarketListItem::AxFundMarketListItem(const axp::Rect& frame, int) : AxMarketCardCell(frame)
{
    card_->setBackgroundColor(Qt::transparent);
    const double cw = card_->width(), ch = card_->height();
    auto* strip = new axp::View(axp::Rect(0, 0, cw, 27), card_);
    strip->setBackgroundColor(css("#f3f3f3"));
    auto* body = new axp::View(axp::Rect(0, 27, cw, std::max(0.0, ch - 1 - 27)), card_);
    body->setBackgroundColor(css("#fafafa"));
    code_ = addLabel(axp::Rect(10, 5, 54, 20), 12, "#383838");
    // Within the card (the name starts at the code's right edge).
    name_ = addLabel(axp::Rect(64, 5, std::min(300.0, cw - 74), 20), 14, "#383838");
    name_->setAdjustsFontSizeToFitWidth(true);
    firstHint_ = addLabel(axp::Rect(20, 32, 90, 20), 12, "#909090");
    firstHint_->setText(QStringLiteral("七日年化收益"));
    secondHint_ = addLabel(axp::Rect(123, 32, 90, 20), 12, "#909090");
    secondHint_->setText(QStringLiteral("每万份收益"));
    thirdHint_ = addLabel(axp::Rect(229, 32, 75, 20), 12, "#909090");
    thirdHint_->setText(QStringLiteral("风险等级"));
    first_ = addLabel(axp::Rect(23, 54, 85, 22), 18, "#383838", true);
    second_ = addLabel(axp::Rect(124, 54, 75, 22), 18, "#383838", true);
    third_ = addLabel(axp::Rect(229, 54, 70, 22), 18, "#c81319", true);
    third_->setTextAlignment(axp::TextAlignment::Center);
    // A long figure ("70000.00") shrinks rather than losing its end.
    for (axp::Label* l : {first_, second_, third_})
        l->setAdjustsFontSizeToFitWidth(true);
    placeFigures();
}

void AxFundMarketListItem::placeFigures()
{
    // A card lower than the figures' rows need (a row of 88 leaves a card of 77) raises
    // them: each figure, as tall as its text's line, ends two points above the bottom
    // border, its caption right above.
    const double ch = card_->height(), inside = ch - 1 - 2;
    for (auto [hint, figure] : {std::pair{firstHint_, first_}, std::pair{secondHint_, second_}, std::pair{thirdHint_, third_}}) {
        const axp::Rect f = figure->frame(), h = hint->frame();
        const double tall = std::max(f.height(), std::ceil(axp::Font::lineHeight(figure->font())));
        const double y = std::max(27.0 + h.height(), std::min(54.0, inside - tall));
        figure->setFrame(axp::Rect(f.x(), y, f.width(), tall));
        hint->setFrame(axp::Rect(h.x(), std::max(27.0, std::min(32.0, y - h.height())), h.width(), h.height()));
    }
}

void AxFundMarketListItem::setData(const AxFundMarketListItemModel& model, int)
{
    model_ = model;
    code_->setText(model.fundCode);
    name_->setText(model.productName);
    first_->setText(model.sevenProfitPerYear);
    second_->setText(model.profitPerMillion);
    firstHint_->setText(model.sevenProfitPerYearTitle);
    secondHint_->setText(model.profitPerMillionTitle);
    if (model.riskHint.isEmpty()) {
        third_->setText(AxConfigrationHelpers::getRiskLevelName(int(axp::leadingInteger(model.risk))));
        return;
    }
    thirdHint_->setText(model.riskHint);
    third_->setText(model.risk);
    if (model.riskHint == QStringLiteral("年收益率")) {
        coloredCheck();
        // A product without a yearly yield shows none (not a made-up 0.000%).
        if (!model.risk.trimmed().isEmpty())
            third_->setText(axp::fixedText(axp::leadingDouble(model.risk), 3) + QLatin1Char('%'));
    }
}

void AxFundMarketListItem::coloredCheck()
{
    const double v = axp::leadingDouble(third_->text());
    third_->setTextColor(v > 0 ? css("#c81319") : v < 0 ? css("#009933") : QColor(Qt::black));
}

void AxFundMarketListItem::fitFigures()
{
    for (axp::Label* l : {first_, second_, third_})
        l->sizeToFit();
    placeFigures();
}

// --- the calendar and financing card -----------------------------------------------------

AxProductMarketListItem::AxProductMarketListItem(const axp::Rect& frame, int type) : AxMarketCardCell(frame)
{
    card_->setBackgroundColor(css("#fafafa"));
    const double cw = card_->width();
    if (type != 1) {
        auto* strip = new axp::View(axp::Rect(0, 0, cw, 27), card_);
        strip->setBackgroundColor(css("#f3f3f3"));
    }
    code_ = addLabel(axp::Rect(10, 5, 54, 20), 12, "#383838");
    name_ = addLabel(axp::Rect(64, 5, std::min(300.0, cw - 74), 20), 14, "#383838");
    type_ = addLabel(axp::Rect(10, 30, 100, 20), 14, "#cd0102");
    rightOne_ = addLabel(axp::Rect(cw - 135, 30, 125, 20), 12, "#868686");
    rightOne_->setTextAlignment(axp::TextAlignment::Right);
    expire_ = addLabel(axp::Rect(10, 51, 150, 20), 14, "#383838");
    expire_->setAdjustsFontSizeToFitWidth(true);
    rightTwo_ = addLabel(axp::Rect(cw - 135, 51, 125, 20), 14, "#3d73a5");
    rightTwo_->setTextAlignment(axp::TextAlignment::Right);
    if (type == 1) {
        introduction_ = addLabel(axp::Rect(10, 51, cw - 20, 32), 10, "#909090");
        introduction_->setNumberOfLines(2);
    }
}

void AxProductMarketListItem::setData(const AxFundMarketListItemModel& model, int type)
{
    model_ = model;
    if (type == 0) {
        code_->setText(model.fundCode);
        name_->setText(model.productName);
        type_->setText(QStringLiteral("%1风险").arg(AxConfigrationHelpers::getRiskLevelName(int(axp::leadingInteger(model.risk)))));
        expire_->setText(AxConfigrationHelpers::getProductStatus(model.productStatus));
        expire_->setHidden(false);
        rightOne_->setText(QStringLiteral("上架日期"));
        rightTwo_->setText(model.productUpperDate);
    } else if (type == 1) {
        code_->setHidden(true);
        expire_->setHidden(true);
        name_->setFrame(axp::Rect(10, 13, std::min(300.0, card_->width() - 20), 20));
        name_->setFont(AxConfigrationHelpers::systemFontOfSize(16));
        name_->setText(model.productName);
        type_->setText(QString());
        if (!introduction_) {
            introduction_ = addLabel(axp::Rect(10, 38, 290, 32), 12, "#909090");
            introduction_->setNumberOfLines(2);
        }
        introduction_->setFrame(axp::Rect(10, 38, 290, 32));
        introduction_->setFont(AxConfigrationHelpers::systemFontOfSize(12));
        introduction_->setText(model.productIntroduction);
    }
}

} // namespace ax
