#include "trade/query/AxTradeSearchDetailPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "trade/query/AxTradeSearchTable.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeSearchDetailPage, "createTradeSearchDetailPage:",
                    &AxTradeSearchDetailPage::createTradeSearchDetailPage);
extern const bool kAxTradeSearchDetailPageRegistered = true;

namespace {
bool settingIsOne(const char* key)
{
    return AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString() == QLatin1String("1");
}

void push(QObject* sender, const QString& component, const QVariantMap& params)
{
    if (QObject* page = AxComponentFactory::createAndRegComponent(component, params, component))
        AxMessageCenter::sendMessage(2003, sender, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}
} // namespace

QObject* AxTradeSearchDetailPage::createTradeSearchDetailPage(const QVariant& param)
{
    const QVariantMap m = param.toMap();
    Variant v = Variant::Plain;
    if (m.value(QStringLiteral("detail")).toString() == QLatin1String("1") && settingIsOne("trade_hold_to_histroy_deal"))
        v = Variant::HistoryDeals;
    else if (m.value(QStringLiteral("pingcang")).toString() == QLatin1String("1") &&
             settingIsOne("option_hold_detail_pingcang"))
        v = Variant::ClosePosition;
    auto* page = new AxTradeSearchDetailPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()), v);
    page->setTitle(QStringLiteral("详情"));
    page->showTableCell(m.value(QStringLiteral("fullTitle")).toStringList(),
                        m.value(QStringLiteral("cellValues")).toStringList());
    page->stockCodeForHistory = m.value(QStringLiteral("stockCodeValue")).toString();
    if (m.contains(QStringLiteral("contractCode")))
        page->contractCode = m.value(QStringLiteral("contractCode")).toString();
    if (m.contains(QStringLiteral("holdType")))
        page->holdType = m.value(QStringLiteral("holdType")).toString();
    return page;
}

AxTradeSearchDetailPage::AxTradeSearchDetailPage(const axp::Rect& frame, Variant variant)
    : AxViewPage(frame), variant_(variant)
{
    setMenuStatus(2);
    setBackgroundColor(Qt::white);
    const qreal w = axp::Screen::main().width();
    if (variant == Variant::Plain) {
        table_ = new AxTradeSearchTable(axp::Rect(0, 0, w, frame.height()), this);
        table_->setAllowsSelection(false);
        return;
    }
    // The list stands in a holder above the button, under the bar (44), the status bar (20)
    // and the tab bar's room (49); the holder's content runs 64 further.
    const qreal screenHeight = axp::Screen::main().height();
    const qreal holderHeight = screenHeight - 49 - 20 - 44;
    scroll_ = new axp::ScrollView(axp::Rect(0, 0, w, holderHeight), this);
    scroll_->setContentSize(axp::Size(w, screenHeight - 49));
    scroll_->setShowsHorizontalScrollIndicator(false);
    scroll_->setBounces(true);
    if (variant == Variant::ClosePosition)
        scroll_->setDelegate(this);
    // The list is as tall as its holder shows, so that it scrolls its own lines: the holder
    // takes no finger of its own under the list.
    table_ = new AxTradeSearchTable(axp::Rect(0, 0, w, holderHeight), scroll_);
    table_->setAllowsSelection(false);
    // 100 wide, so that "历史成交明细" reads whole.
    button_ = new axp::Button(axp::Rect((w - 100) / 2, holderHeight + 10, 100, 30), this);
    button_->setTitle(variant == Variant::HistoryDeals ? QStringLiteral("历史成交明细") : QStringLiteral("平仓"));
    button_->setTitleColor(Qt::black);
    button_->setBorderColor(Qt::black);
    button_->setBorderWidth(1);
    button_->setCornerRadius(4);
    button_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) {
        if (variant_ == Variant::HistoryDeals)
            jumpStockHistory();
        else
            pingcang();
    }, this);
}

void AxTradeSearchDetailPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (table_)
        table_->setFrame(axp::Rect(0, 0, frame.width(), scroll_ ? scroll_->height() : frame.height()));
}

void AxTradeSearchDetailPage::scrollViewDidScroll(axp::ScrollView* view)
{
    if (view != scroll_ || !table_)
        return;
    const qreal y = view->contentOffset().y();
    const qreal screenHeight = axp::Screen::main().height();
    if (y <= 0)
        table_->setContentOffset(axp::Point(0, 0));
    else if (y > screenHeight)
        table_->setContentOffset(axp::Point(0, screenHeight));
}

void AxTradeSearchDetailPage::showTableCell(const QStringList& titles, const QStringList& values)
{
    table_->showDetailLines(titles, values, QColor(0x45, 0x45, 0x45));
}

int AxTradeSearchDetailPage::lineCount() const { return table_->detailLineCount(); }

void AxTradeSearchDetailPage::jumpStockHistory()
{
    QVariantMap params{{QStringLiteral("AxTradeSearchKeyForFuncId"), QStringLiteral("411")},
                       {QStringLiteral("AxTradeSearchKeyForPageTitle"), QStringLiteral("历史成交明细")},
                       {QStringLiteral("AxTradeSearchKeyForFilterType"), QStringLiteral("1")},
                       {QStringLiteral("AxTradeSearchKeyForPkgParam"),
                        QVariantMap{{QStringLiteral("stock_code"), stockCodeForHistory},
                                    {QStringLiteral("historyDate"), QStringLiteral("1")},
                                    {QStringLiteral("detail"), QStringLiteral("1")}}}};
    if (AxTradeConfigration::sharedManager().currentTradeType() == AxTradeConfigration::kMargin)
        params.insert(QStringLiteral("AxTradeSearchKeyForSubSysNo"), QStringLiteral("112"));
    push(this, QStringLiteral("tradeSearchPage"), params);
}

void AxTradeSearchDetailPage::pingcang()
{
    push(this, QStringLiteral("optionentrust"),
         {{QStringLiteral("stockCodeValue"), stockCodeForHistory},
          {QStringLiteral("options"), QStringLiteral("options")},
          {QStringLiteral("contractCode"), contractCode},
          {QStringLiteral("holdType"), holdType}});
}

} // namespace ax
