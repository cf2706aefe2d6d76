#include "trade/suitability/AxTradeSuitablePages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "config/AxFunctionConfig.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeSuitableListPage, "createPage:", &AxTradeSuitableListPage::createPage);
AX_REGISTER_FACTORY(AxTradeSuitableQueryPage, "createPage:", &AxTradeSuitableQueryPage::createPage);

namespace {
constexpr std::uint64_t kSuitabilityMenuEntry = 518;

axp::Rect pageFrame(qreal below)
{
    const axp::Size s = axp::Screen::main().pageSize();
    return axp::Rect(0, 0, s.width(), s.height() - below);
}
} // namespace

// --- the function list ------------------------------------------------------------------

QObject* AxTradeSuitableListPage::createPage(const QVariant&) { return new AxTradeSuitableListPage(pageFrame(44 + 49)); }

AxTradeSuitableListPage::AxTradeSuitableListPage(const axp::Rect& frame)
    : AxTradeFunctionListPage(
          frame,
          AxFunctionConfig::menuItemsWithMainName(QStringLiteral("general"), QStringLiteral("1-21-4-27")).value_or(QList<AxFunctionItem::Ptr>()),
          0)
{
    setTitle(QStringLiteral("适当性管理"));
    setMenuSource(AxMenuItemInfo::menuListForStockTradePageWithSelect(kSuitabilityMenuEntry));
}

// --- the current level ------------------------------------------------------------------

QObject* AxTradeSuitableQueryPage::createPage(const QVariant&) { return new AxTradeSuitableQueryPage(pageFrame(44)); }

AxTradeSuitableQueryPage::AxTradeSuitableQueryPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setMenuStatus(2);
    setTitle(AxFunctionConfig::functionNameWithFunctionID(QStringLiteral("1-21-4-27-2")).value_or(QStringLiteral("风险等级查询")));
    setBackgroundColor(QColor(0xf3, 0xf3, 0xf4));
    levelLabel_ = new axp::Label(axp::Rect(10, 0, frame.width() - 20, 30), this);
    expiryLabel_ = new axp::Label(axp::Rect(10, 50, frame.width() - 20, 60), this);
    for (axp::Label* l : {levelLabel_, expiryLabel_}) {
        l->setBackgroundColor(Qt::transparent);
        l->setFont(axp::Font::systemFont(15));
    }
    expiryLabel_->setNumberOfLines(0);
}

void AxTradeSuitableQueryPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    levelLabel_->setFrame(axp::Rect(10, 0, frame.width() - 20, 30));
    expiryLabel_->setFrame(axp::Rect(10, 50, frame.width() - 20, 60));
}

void AxTradeSuitableQueryPage::componentWillDisplay()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const QString level = record ? record->corpRiskLevel : QString();
    const QString name = record ? record->corpRiskLevelName : QString();
    const QString end = record ? record->corpEndDate : QString();
    QString line = QStringLiteral("当前用户风险等级：%1级").arg(level);
    if (!name.isEmpty())
        line += QStringLiteral("，") + name;
    levelLabel_->setText(line);
    expiryLabel_->setText(end.isEmpty() || end == QLatin1String("--")
                              ? QStringLiteral("请在券商规定时间内再次参加风险评测")
                              : QStringLiteral("风险评测到期日期为%1，请在此日期前再次参加风险评测。").arg(end));
}

void AxTradeSuitableQueryPage::componentDidDisappear() { AxNetworkController::removeNetworkListener(this); }

} // namespace ax
