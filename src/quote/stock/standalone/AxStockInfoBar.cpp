#include "quote/stock/standalone/AxStockInfoBar.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxRequirementsConfig.h"
#include "platform/ui/Text.h"
#include "MainFrame/shell/AxViewController.h"
#include "quote/chart/AxChartCanvas.h"
#include "quote/stock/AxNewCompositePage.h"

#include <QPainter>

namespace ax {

namespace {

QColor cssColor(const char* block, const QColor& fallback)
{
    const QColor c = AxConfigrationHelpers::uiColorOfCSS(QString::fromLatin1(block), QStringLiteral("fc"));
    return c.isValid() ? c : fallback;
}

} // namespace

AxStockInfoBar::AxStockInfoBar(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    nameColor = cssColor("qname", Qt::black);
    codeColor = cssColor("qcode", QColor(QStringLiteral("#676769")));
    riseColor = cssColor("qrise", QColor(QStringLiteral("#f24957")));
    stableColor = cssColor("qstable", QColor(QStringLiteral("#9b9b9c")));
    fallColor = cssColor("qfall", QColor(QStringLiteral("#07ae4c")));
    stockButton_ = new axp::Button(axp::Rect(0, 0, 80, 43), this);
    stockButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { mystockBtnPress(); }, this);
    myStockImageView_ = new axp::ImageView(axp::Rect(53, 26, 13, 13), this);
    myStockImageView_->setImage(axp::Image::named(QStringLiteral("btn_add")));
    arrowImageView_ = new axp::ImageView(axp::Rect(186, 15, 12, 12), this);
    arrowImageView_->setImage(axp::Image::named(QStringLiteral("upArrow")));
    priceButton_ = new axp::Button(axp::Rect(250, 6, 65, 32), this);
    priceButton_->titleLabel()->setFont(axp::Font::systemFont(18));
    priceButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    priceButton_->titleLabel()->setMinimumFontSize(12);
    priceButton_->setTitle(QStringLiteral("--"));
    priceButton_->setTitleColor(Qt::white);
    priceButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { priceBtnPress(); }, this);
    paintPriceButton();
    strategyButton_ = new axp::Button(axp::Rect(214, 9, 24, 24), this);
    strategyButton_->setBackgroundImage(axp::Image::named(QStringLiteral("alertRing")));
}

void AxStockInfoBar::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    stockButton_->setFrame(axp::Rect(0, 0, 80, 43));
    myStockImageView_->setFrame(axp::Rect(53, 26, 13, 13));
    arrowImageView_->setFrame(axp::Rect(186, 15, 12, 12));
    priceButton_->setFrame(axp::Rect(255, 2, 60, 39));
    if (strategyButton_)
        strategyButton_->setFrame(axp::Rect(214, 9, 24, 24));
}

void AxStockInfoBar::setBasicInfo(std::shared_ptr<AxStockBasicInfo> b)
{
    if (b && b != basicInfo_) {
        basicInfo_ = std::move(b);
        AxSelfStockService* list = AxSelfStockService::installed();
        setInMyStock(list && list->isMyStockContainCode(basicInfo_->code(), basicInfo_->type()));
        if (!basicInfo_->stock() && strategyButton_) {
            delete strategyButton_;
            strategyButton_ = nullptr;
        }
    }
    if (basicInfo_)
        priceButton_->setTitle(basicInfo_->stringOfPrice(newPrice_));
    setNeedsDisplay();
}

namespace {
std::function<void(const QString&)>& notifierSlot()
{
    static std::function<void(const QString&)> n;
    return n;
}
} // namespace

void AxStockInfoBar::setNotifier(std::function<void(const QString&)> n) { notifierSlot() = std::move(n); }

void AxStockInfoBar::notify(const QString& text)
{
    if (notifierSlot())
        notifierSlot()(text);
    else
        AxViewController::sharedManager().displayNotification(text);
}

void AxStockInfoBar::setInMyStock(bool on)
{
    inMyStock_ = on;
    myStockImageView_->setImage(axp::Image::named(on ? QStringLiteral("btn_delete") : QStringLiteral("btn_add")));
}

void AxStockInfoBar::mystockBtnPress()
{
    if (!basicInfo_ || AxViewController::sharedManager().isNotificationAnimating())
        return;
    const AxSelfStockService::Change c =
        AxSelfStockService::toggle(basicInfo_->code(), basicInfo_->type(), basicInfo_->name(), inMyStock_);
    if (c.done)
        setInMyStock(!inMyStock_);
    notify(c.banner);
}

void AxStockInfoBar::priceBtnPress()
{
    if (!basicInfo_)
        return;
    int appType = 0;
    try {
        appType = AxRequirementsConfig::sharedManager().getAppType();
    } catch (const AxConfigFailure&) {
        return;
    }
    const QVariantMap params{{QStringLiteral("basicInfo"), QVariant::fromValue(basicInfo_)},
                             {QStringLiteral("EntrustPrice"), QString::number(newPrice_)}};
    AxTradeSessionHooks* trade = AxTradeSessionHooks::installed();
    if (appType == 2) {
        if (trade && basicInfo_->future() && !basicInfo_->index())
            trade->fastBuyWithParams(params);
        return;
    }
    if ((appType != 1 && appType != 3) || !basicInfo_->stock())
        return;
    const QString name = trade && trade->currentTradeType() != 0 ? QStringLiteral("marginentrust") : QStringLiteral("stockentrustpage");
    QObject* page = AxComponentFactory::createAndRegComponent(name, params, name);
    if (!page)
        return;
    AxMessage m(2003, this);
    m.setParams({{QStringLiteral("targetpage"), AxMessage::objectValue(page)}});
    AxShellServices::distributeTradeMessage(m);
}

void AxStockInfoBar::setNewPrice(std::int64_t p)
{
    if (p != newPrice_) {
        newPrice_ = p;
        if (basicInfo_) {
            priceButton_->setTitle(basicInfo_->stringOfPrice(p));
            const std::int64_t prev = basicInfo_->previousPrice();
            setDataStatus(p > prev ? 3 : (p == prev ? 2 : 1));
        }
    }
    setNeedsDisplay();
}

void AxStockInfoBar::setDataStatus(int s)
{
    if (s == dataStatus_)
        return;
    dataStatus_ = s;
    arrowImageView_->setImage(axp::Image::named(s == 1 ? QStringLiteral("downArrow") : QStringLiteral("upArrow")));
    paintPriceButton();
}

void AxStockInfoBar::paintPriceButton()
{
    const int s = dataStatus_;
    priceButton_->setBackgroundImage(axp::Image::named(
        s == 3 ? QStringLiteral("longredbtn") : (s == 1 ? QStringLiteral("longgreenbtn") : QStringLiteral("longgraybtn"))));
    // The white price stays readable under the status colour even without the picture.
    priceButton_->setBackgroundColor(s == 3 ? riseColor : (s == 1 ? fallColor : stableColor));
}

void AxStockInfoBar::draw(AxChartCanvas& c) const
{
    if (!basicInfo_)
        return;
    c.setFillColor(nameColor);
    c.drawText(basicInfo_->name(), 5, 3, 120, 18, 6, AxTextBreak::Clip);
    c.setFillColor(codeColor);
    c.drawText(basicInfo_->code(), 5, 24, 12);
    c.setFillColor(dataStatus_ == 1 ? fallColor : (dataStatus_ == 3 ? riseColor : stableColor));
    c.drawText(basicInfo_->zhangdieOfNewPrice(newPrice_), QRectF(95, 2, 130, 22), 15, AxTextAlign::Center);
    c.drawText(basicInfo_->zhangdiefuOfNewPrice(newPrice_), QRectF(95, 22, 130, 22), 15, AxTextAlign::Center);
}

void AxStockInfoBar::drawRect(QPainter& p, const axp::Rect&)
{
    const axp::Image bg = axp::Image::named(QStringLiteral("selfStockCell_background"));
    if (!bg.pixels().isNull())
        p.drawImage(QRectF(0, 0, width(), height()), bg.pixels());
    AxImageCanvas c(static_cast<int>(width()), static_cast<int>(height()), 2.0);
    draw(c);
    p.drawImage(QRectF(0, 0, width(), height()), c.image());
}

} // namespace ax
