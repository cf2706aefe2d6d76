#include "quote/stock/classic/AxQuoteTopInfoPane.h"

#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "quote/chart/AxKlineRecords.h"
#include "quote/protocol/model/AxNumberFormat.h"
#include "quote/stock/AxInfoPaneView.h"
#include "quote/stock/AxNewCompositePage.h"

namespace ax {

namespace {

// The price as shown, times the shares (held in units of 10,000).
QString marketValue(const AxStockStaticInfo& s, std::int64_t price)
{
    return AxInfoPaneView::numberToStandardString(s.basicInfo().stringOfPrice(price).toDouble() *
                                                  static_cast<double>(s.fundInfo().shares) * 10000.0);
}

// The total volume as the pane shows it, live or for a bar: a stock's in hands (手), any
// other kind's (Hong Kong stocks included) in the shares sent.
QString totalVolumeText(const AxStockBasicInfo& b, std::int64_t shares)
{
    return stringWithAmountUnitOrDash(b.stock() ? shares / b.hand() : shares);
}

} // namespace

AxTwoEndsView::AxTwoEndsView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    hintLabel_ = new axp::Label(axp::Rect(), this);
    hintLabel_->setFont(axp::Font::systemFont(12));
    hintLabel_->setTextColor(Qt::white);
    hintLabel_->setBackgroundColor(Qt::transparent);
    valueLabel_ = new axp::Label(axp::Rect(), this);
    valueLabel_->setFont(axp::Font::systemFont(12));
    valueLabel_->setTextAlignment(axp::TextAlignment::Right);
    valueLabel_->setAdjustsFontSizeToFitWidth(true);
    valueLabel_->setBackgroundColor(Qt::transparent);
    layoutItems();
}

void AxTwoEndsView::setSplit(int s)
{
    if (s == split_)
        return;
    split_ = s;
    layoutItems();
}

void AxTwoEndsView::setFrame(const axp::Rect& f)
{
    axp::View::setFrame(f);
    layoutItems();
}

void AxTwoEndsView::layoutItems()
{
    hintLabel_->setFrame(axp::Rect(0, 0, split_, height()));
    valueLabel_->setFrame(axp::Rect(split_, 0, width() - split_, height()));
}

AxQuoteTopInfoPane::AxQuoteTopInfoPane(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(QColor(QStringLiteral("#251f21")));
    auto make = [this](qreal size, bool bold, axp::TextAlignment a) {
        auto* l = new axp::Label(axp::Rect(), this);
        l->setFont(bold ? axp::Font::boldSystemFont(size) : axp::Font::systemFont(size));
        l->setTextAlignment(a);
        l->setAdjustsFontSizeToFitWidth(true);
        l->setBackgroundColor(Qt::transparent);
        l->setTextColor(Qt::white);
        return l;
    };
    stockName_ = make(18, true, axp::TextAlignment::Center);
    latestPrice_ = make(18, true, axp::TextAlignment::Center);
    change_ = make(12, false, axp::TextAlignment::Right);
    percentage_ = make(12, false, axp::TextAlignment::Left);
    const auto arrow = [this](int tag, const char* name) {
        auto* b = new axp::Button(axp::Rect(), this);
        b->setTag(tag);
        const QString base = QString::fromLatin1(name);
        b->setImage(AxConfigrationHelpers::getImgFile(base + QStringLiteral("_default")));
        b->setImage(AxConfigrationHelpers::getImgFile(base + QStringLiteral("_selected")), axp::ControlStateHighlighted);
        b->setImage(AxConfigrationHelpers::getImgFile(base + QStringLiteral("_unselected")), axp::ControlStateDisabled);
        b->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control* c) { onCodeChangeBtnPressed(c); }, this);
        // Enabled by the page once it knows its neighbours; shown only expanded.
        b->setEnabled(false);
        b->setHidden(true);
        return b;
    };
    leftButton_ = arrow(kLeftButtonTag, "btn_back");
    rightButton_ = arrow(kRightButtonTag, "btn_next");
    switchBtn_ = new axp::Button(axp::Rect(), this);
    switchBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { switchToPage(); }, this);
    switchBtn_->setHidden(true);
    const QStringList titles{QStringLiteral("昨收"), QStringLiteral("今开"), QStringLiteral("最高"),
                             QStringLiteral("最低"), QStringLiteral("换手"), QStringLiteral("总手")};
    for (const QString& t : titles) {
        auto* p = new AxTwoEndsView(axp::Rect(), this);
        p->hintLabel()->setText(t);
        p->valueLabel()->setText(QStringLiteral("--"));
        objectArray_.push_back(p);
    }
    setExpanded(false);
    setFrame(frame);
}

void AxQuoteTopInfoPane::setFrame(const axp::Rect& f)
{
    axp::View::setFrame(f);
    if (objectArray_.empty())
        return;
    if (!expanded_) {
        latestPrice_->setFrame(axp::Rect(5, 2, 85, 30));
        change_->setFrame(axp::Rect(2, 27, 36, 18));
        percentage_->setFrame(axp::Rect(41, 27, 46, 18));
        // The collapsed pairs keep their own title width, also after a landscape spell.
        for (int i = 0; i < 6; ++i) {
            pair(i)->setFrame(axp::Rect(100 + 110 * (i % 2), 1 + 15 * (i / 2), 95, 15));
            pair(i)->setSplit(30);
        }
        return;
    }
    const double W = f.width(), H = f.height();
    stockName_->setFrame(axp::Rect(35, 2, 85, 30));
    latestPrice_->setFrame(axp::Rect(35, 27, 85, 18));
    leftButton_->setFrame(axp::Rect(0, (H - 35) / 2, 35, 35));
    rightButton_->setFrame(axp::Rect(120, (H - 35) / 2, 35, 35));
    // The wider turned screen of the 568-point phones takes a third column.
    const bool wide = axp::Screen::main().height() == 568;
    for (int i = 0; i < 6; ++i) {
        if (!wide)
            pair(i)->setFrame(axp::Rect(175 + 120 * (i % 2), 1 + 15 * (i / 2), 93, 15));
        else if (i < 4)
            pair(i)->setFrame(axp::Rect(160 + 120 * (i % 2), 6 + 21 * (i / 2), 93, 15));
        else
            pair(i)->setFrame(axp::Rect(400, 6 + 21 * (i % 2), 93, 15));
        pair(i)->setSplit(39);
    }
    const double X = wide ? 493 : 388;
    switchBtn_->setFrame(axp::Rect(X + (W - X - 40) / 2 + 10, 3, 40, 40));
}

void AxQuoteTopInfoPane::setTitles()
{
    const bool future = staticInfo_ && staticInfo_->basicInfo().future();
    const bool stock = staticInfo_ && staticInfo_->basicInfo().stock();
    pair(0)->hintLabel()->setText(future ? QStringLiteral("昨结") : QStringLiteral("昨收"));
    pair(1)->hintLabel()->setText(QStringLiteral("今开"));
    pair(2)->hintLabel()->setText(expanded_ ? QStringLiteral("涨跌") : QStringLiteral("换手"));
    pair(3)->hintLabel()->setText(expanded_ ? QStringLiteral("涨跌幅") : QStringLiteral("总量"));
    pair(4)->hintLabel()->setText(stock ? QStringLiteral("市盈") : QStringLiteral("最高"));
    pair(5)->hintLabel()->setText(stock ? QStringLiteral("市值") : QStringLiteral("最低"));
}

void AxQuoteTopInfoPane::setExpanded(bool on)
{
    expanded_ = on;
    stockName_->setHidden(!on);
    latestPrice_->setFont(axp::Font::boldSystemFont(on ? 12 : 18));
    change_->setHidden(on);
    percentage_->setHidden(on);
    for (axp::Button* b : {leftButton_, rightButton_, switchBtn_})
        b->setHidden(!on);
    setTitles();
    setFrame(frame());
    refreshDisplay();
}

void AxQuoteTopInfoPane::setTrend(bool trend)
{
    const QString name = trend ? QStringLiteral("mi_k") : QStringLiteral("mi_fenshi");
    switchBtn_->setBackgroundImage(AxConfigrationHelpers::getImgFile(name));
    switchBtn_->setBackgroundImage(AxConfigrationHelpers::getImgFile(name + QStringLiteral("_highlighted")),
                                   axp::ControlStateHighlighted);
}

void AxQuoteTopInfoPane::setStaticInfo(const AxStockStaticInfo& s)
{
    staticInfo_ = s;
    const AxStockBasicInfo& b = s.basicInfo();
    AxSelfStockService* self = AxSelfStockService::installed();
    inMyStock_ = self && self->isMyStockContainCode(b.code(), b.type());
    setTitles();
    if (realtimeData_)
        refreshDisplay();
}

void AxQuoteTopInfoPane::updateWithStaticInfo(const AxStockStaticInfo& s)
{
    // The type too: one code can name securities of different markets.
    if (!staticInfo_ || (staticInfo_->basicInfo().code() == s.basicInfo().code() &&
                         staticInfo_->basicInfo().type() == s.basicInfo().type()))
        setStaticInfo(s);
}

void AxQuoteTopInfoPane::setRealtimeData(std::shared_ptr<const AxBaseRealtimeData> r)
{
    realtimeData_ = std::move(r);
    refreshDisplay();
}

void AxQuoteTopInfoPane::updateWithRealtimeData(std::shared_ptr<const AxBaseRealtimeData> r)
{
    if (r)
        setRealtimeData(std::move(r));
}

void AxQuoteTopInfoPane::onCodeChangeBtnPressed(axp::Control* sender)
{
    const auto d = delegate_.lock();
    if (!d)
        return;
    if (sender && sender->tag() == kLeftButtonTag)
        d->preCodePress();
    else
        d->nextCodePress();
}

void AxQuoteTopInfoPane::switchToPage()
{
    if (const auto d = delegate_.lock())
        d->horizViewSwitched();
}

void AxQuoteTopInfoPane::mystockBtnPress()
{
    if (!staticInfo_)
        return;
    if (auto* root = qobject_cast<AxViewController*>(AxShellServices::rootController()); root && root->isNotificationAnimating())
        return;
    if (staticInfo_->basicInfo().name().isEmpty()) {
        AxShellServices::displayNotification(AxSelfStockService::notReadyText());
        return;
    }
    const AxStockBasicInfo& b = staticInfo_->basicInfo();
    const AxSelfStockService::Change c = AxSelfStockService::toggle(b.code(), b.type(), b.name(), inMyStock_);
    if (c.done)
        inMyStock_ = !inMyStock_;
    AxShellServices::displayNotification(c.banner);
}

void AxQuoteTopInfoPane::setDrawDictionary(std::shared_ptr<AxDrawDictionary> d)
{
    drawDictionary_ = std::move(d);
    const QColor v = drawDictionary_->colorForKey(QStringLiteral("KeyForClrValues"));
    pair(2)->valueLabel()->setTextColor(v);
    pair(3)->valueLabel()->setTextColor(v);
}

QColor AxQuoteTopInfoPane::colourOf(int status) const
{
    if (!drawDictionary_)
        return status == 3 ? QColor(QStringLiteral("#f24957")) : (status == 1 ? QColor(QStringLiteral("#07ae4c")) : QColor(QStringLiteral("#9b9b9c")));
    return drawDictionary_->colorForKey(status == 3 ? QStringLiteral("KeyForClrPriceRise")
                                                    : (status == 1 ? QStringLiteral("KeyForClrPriceFall") : QStringLiteral("KeyForClrPriceStable")));
}

void AxQuoteTopInfoPane::refreshDisplay()
{
    if (!staticInfo_) {
        clearDisplay();
        return;
    }
    AxStockBasicInfo& b = staticInfo_->basicInfo();
    const std::int64_t P = realtimeData_ ? realtimeData_->getNewPrice() : staticInfo_->currentPrice;
    const QColor cp = colourOf(b.dataStatusOfPrice(P));
    stockName_->setText(b.name());
    latestPrice_->setText(b.stringOfPrice(P));
    change_->setText(b.zhangdieOfNewPrice(P));
    percentage_->setText(b.zhangdiefuOfNewPrice(P));
    for (axp::Label* l : {latestPrice_, change_, percentage_})
        l->setTextColor(cp);
    const std::int64_t prev = b.isOptionMarket() ? b.zuoshouPrice() : b.previousPrice();
    pair(0)->valueLabel()->setText(b.stringOfPrice(prev));
    pair(0)->valueLabel()->setTextColor(colourOf(2));
    std::int64_t open = realtimeData_ ? realtimeData_->getOpen() : 0;
    if (open < 1)
        open = b.openPrice();
    pair(1)->valueLabel()->setText(b.stringOfPrice(open));
    pair(1)->valueLabel()->setTextColor(colourOf(b.dataStatusOfPrice(open)));
    if (b.stock()) {
        pair(4)->valueLabel()->setText(staticInfo_->shiyinglvOfNewPrice(P));
        pair(4)->valueLabel()->setTextColor(cp);
        pair(5)->valueLabel()->setText(marketValue(*staticInfo_, P));
        // A value, not a price: no rise or fall to tell.
        pair(5)->valueLabel()->setTextColor(colourOf(2));
    } else if (realtimeData_) {
        pair(4)->valueLabel()->setText(b.stringOfPrice(realtimeData_->getMaxPrice()));
        pair(4)->valueLabel()->setTextColor(colourOf(b.dataStatusOfPrice(realtimeData_->getMaxPrice())));
        pair(5)->valueLabel()->setText(b.stringOfPrice(realtimeData_->getMinPrice()));
        pair(5)->valueLabel()->setTextColor(colourOf(b.dataStatusOfPrice(realtimeData_->getMinPrice())));
    }
    const std::int64_t total = realtimeData_ ? realtimeData_->getTotal() : 0;
    if (expanded_) {
        pair(2)->valueLabel()->setText(b.zhangdieOfNewPrice(P));
        pair(3)->valueLabel()->setText(b.zhangdiefuOfNewPrice(P));
        pair(2)->valueLabel()->setTextColor(cp);
        pair(3)->valueLabel()->setTextColor(cp);
    } else {
        pair(2)->valueLabel()->setText(staticInfo_->huanshoulvofTotalVol(total));
        pair(3)->valueLabel()->setText(totalVolumeText(b, total));
        pair(2)->valueLabel()->setTextColor(colourOf(2));
        pair(3)->valueLabel()->setTextColor(colourOf(2));
    }
}

void AxQuoteTopInfoPane::updateWithNewPrice(std::int64_t p)
{
    if (!staticInfo_)
        return;
    staticInfo_->currentPrice = p;
    refreshDisplay();
}

void AxQuoteTopInfoPane::updateWithStockCompDayData(const StockCompDayData& B, const StockCompDayData* A)
{
    if (!staticInfo_)
        return;
    // Texts against the previous bar's close, from a copy of the model.
    AxStockBasicInfo b = staticInfo_->basicInfo();
    b.setPreviousPrice(A ? A->m_lClosePrice : 0);
    const std::int64_t c = B.m_lClosePrice;
    const QColor cc = colourOf(b.dataStatusOfPrice(c));
    latestPrice_->setText(b.stringOfPrice(c));
    change_->setText(b.zhangdieOfNewPrice(c));
    percentage_->setText(b.zhangdiefuOfNewPrice(c));
    for (axp::Label* l : {latestPrice_, change_, percentage_})
        l->setTextColor(cc);
    pair(0)->valueLabel()->setText(b.stringOfPrice(A ? A->m_lClosePrice : 0));
    pair(0)->valueLabel()->setTextColor(colourOf(2));
    pair(1)->valueLabel()->setText(b.stringOfPrice(B.m_lOpenPrice));
    pair(1)->valueLabel()->setTextColor(colourOf(b.dataStatusOfPrice(B.m_lOpenPrice)));
    if (b.stock()) {
        pair(4)->valueLabel()->setText(staticInfo_->shiyinglvOfNewPrice(c));
        pair(4)->valueLabel()->setTextColor(cc);
        pair(5)->valueLabel()->setText(marketValue(*staticInfo_, c));
        pair(5)->valueLabel()->setTextColor(colourOf(2));
    } else {
        // High and low against the bar before, as the close.
        pair(4)->valueLabel()->setText(b.stringOfPrice(B.m_lMaxPrice));
        pair(4)->valueLabel()->setTextColor(colourOf(b.dataStatusOfPrice(B.m_lMaxPrice)));
        pair(5)->valueLabel()->setText(b.stringOfPrice(B.m_lMinPrice));
        pair(5)->valueLabel()->setTextColor(colourOf(b.dataStatusOfPrice(B.m_lMinPrice)));
    }
    // A bar's volume is in shares, as the live total.
    pair(2)->valueLabel()->setText(staticInfo_->huanshoulvofTotalVol(B.m_lTotal));
    if (!expanded_)
        pair(3)->valueLabel()->setText(totalVolumeText(b, B.m_lTotal));
}

void AxQuoteTopInfoPane::clearData()
{
    staticInfo_.reset();
    realtimeData_.reset();
    clearDisplay();
}

void AxQuoteTopInfoPane::clearDisplay()
{
    const QColor flat = colourOf(2);
    for (axp::Label* l : {latestPrice_, change_, percentage_}) {
        l->setText(QStringLiteral("--"));
        l->setTextColor(flat);
    }
    for (int i = 0; i < 6; ++i) {
        pair(i)->valueLabel()->setText(QStringLiteral("--"));
        if (i < 2 || expanded_)
            pair(i)->valueLabel()->setTextColor(flat);
    }
}

} // namespace ax
