#include "quote/stock/AxIndividualShareMenuView.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "quote/stock/AxStockUi.h"

namespace ax {

namespace {
const QString kTradeTypeKey = QStringLiteral("ax_setting_def_trade_type");
}

AxIndividualShareMenuView::AxIndividualShareMenuView(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview)
{
    setBackgroundColor(stockui::hex("#f3f3f4"));
    tradeBuyBtn_ = createButton(stockui::kRise, "speed_buy", QStringLiteral("买入"), nullptr, QString());
    tradeSellBtn_ = createButton(stockui::kFall, "speed_sell", QStringLiteral("卖出"), nullptr, QString());
    selfStockBtn_ = createButton(Qt::black, "add_self_stock", QStringLiteral("添加自选"), "delete_self_stock",
                                 QStringLiteral("删除自选"));
    moreBtn_ = createButton(Qt::black, "composite_more", QStringLiteral("更多"), nullptr, QString());
    marginSwitchBtn_ = createButton(Qt::white, "ax_margin_switch", QStringLiteral("两融"), nullptr, QString());
    marginSwitchBtn_->setHidden(true);
    setIsSelectMargin(AxConfigration::readConfigWithKey(kTradeTypeKey).toString() == QLatin1String("1"));
    reloadButtons();
    auto* line = new axp::View(axp::Rect(0, 0, axp::Screen::main().width(), 1), this);
    line->setBackgroundColor(stockui::kBorder);
}

axp::Button* AxIndividualShareMenuView::createButton(const QColor& color, const char* image, const QString& title,
                                                     const char* selectedImage, const QString& selectedTitle)
{
    auto* b = new axp::Button(axp::Rect(), this);
    b->setBackgroundColor(Qt::transparent);
    b->setTitle(title);
    b->setTitleColor(color);
    b->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(12));
    b->setImage(axp::Image::named(QString::fromLatin1(image)));
    if (selectedImage) {
        b->setImage(axp::Image::named(QString::fromLatin1(selectedImage)), axp::ControlStateSelected);
        b->setTitle(selectedTitle, axp::ControlStateSelected);
    }
    b->addTarget(axp::ControlEventTouchUpInside, [this, b](axp::Control*) { buttonPressed(b); }, this);
    return b;
}

void AxIndividualShareMenuView::setTradeable(bool on)
{
    tradeable_ = on;
    tradeBuyBtn_->setHidden(!on);
    tradeSellBtn_->setHidden(!on);
    marginSwitchBtn_->setHidden(!on || appointTradeType_ != kTradeChoice);
    reloadButtons();
}

void AxIndividualShareMenuView::reloadButtons()
{
    const double W = width(), H = height();
    if (!tradeable_) {
        const int n = moreBtn_->isHidden() ? 1 : 2;
        const double d = W / n;
        selfStockBtn_->setFrame(axp::Rect(0, 0, d, H));
        if (!moreBtn_->isHidden())
            moreBtn_->setFrame(axp::Rect(d, 0, d, H));
        return;
    }
    const double s = marginSwitchBtn_->isHidden() ? 0 : 44;
    if (s > 0)
        marginSwitchBtn_->setFrame(axp::Rect(0, 0, 44, H));
    const int n = moreBtn_->isHidden() ? 3 : 4;
    const double d = (W - s) / n;
    tradeBuyBtn_->setFrame(axp::Rect(s, 0, d, H));
    tradeSellBtn_->setFrame(axp::Rect(s + d, 0, d, H));
    selfStockBtn_->setFrame(axp::Rect(s + 2 * d, 0, d, H));
    if (!moreBtn_->isHidden())
        moreBtn_->setFrame(axp::Rect(s + 3 * d, 0, d, H));
}

void AxIndividualShareMenuView::applyTitles()
{
    const bool margin = appointTradeType_ == kTradeMargin ||
                        (appointTradeType_ == kTradeChoice && marginSwitchBtn_->isSelected());
    tradeBuyBtn_->setTitle(margin ? QStringLiteral("融买") : QStringLiteral("买入"));
    tradeSellBtn_->setTitle(margin ? QStringLiteral("融卖") : QStringLiteral("卖出"));
}

void AxIndividualShareMenuView::setAppointTradeType(int t)
{
    appointTradeType_ = t;
    marginSwitchBtn_->setHidden(!tradeable_ || t != kTradeChoice);
    applyTitles();
    reloadButtons();
}

void AxIndividualShareMenuView::setIsInSelfStock(bool b) { selfStockBtn_->setSelected(b); }

void AxIndividualShareMenuView::setIsHideMoreBtn(bool b)
{
    moreBtn_->setHidden(b);
    reloadButtons();
}

void AxIndividualShareMenuView::setIsSelectMargin(bool b)
{
    marginSwitchBtn_->setSelected(b);
    marginSwitchBtn_->setBackgroundColor(b ? stockui::hex("#ec2f45") : stockui::hex("#b1b1b1"));
    if (appointTradeType_ == kTradeChoice)
        applyTitles();
    reloadButtons();
}

int AxIndividualShareMenuView::readCurrAppointTradeType() const
{
    if (appointTradeType_ != kTradeChoice)
        return appointTradeType_;
    return marginSwitchBtn_->isSelected() ? kTradeMargin : kTradeOrdinary;
}

axp::Rect AxIndividualShareMenuView::readCurrMoreBtnFrame() const { return moreBtn_->frame(); }

void AxIndividualShareMenuView::buttonPressed(axp::Button* b)
{
    auto* d = delegate_.get();
    if (b == tradeBuyBtn_) {
        if (d)
            d->fastTradeWithDirection(0);
    } else if (b == tradeSellBtn_) {
        if (d)
            d->fastTradeWithDirection(1);
    } else if (b == selfStockBtn_) {
        setIsInSelfStock(!selfStockBtn_->isSelected());
        if (d)
            d->manipulateSelfStock();
    } else if (b == moreBtn_) {
        if (d)
            d->moreBtnClick();
    } else if (b == marginSwitchBtn_) {
        setIsSelectMargin(!marginSwitchBtn_->isSelected());
        AxConfigration::writeConfigWithKey(kTradeTypeKey,
                                           marginSwitchBtn_->isSelected() ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

} // namespace ax
