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
    const qreal listHeight = variant == Variant::Plain ? frame.height() : frame.height() - 50;
    table_ = new AxTradeSearchTable(axp::Rect(0, 0, w, listHeight), this);
    table_->setAllowsSelection(false);
    if (variant == Variant::Plain)
        return;
    button_ = new axp::Button(axp::Rect((w - 100) / 2, listHeight + 10, 100, 30), this);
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
