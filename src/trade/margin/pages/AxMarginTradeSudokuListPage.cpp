#include "trade/margin/pages/AxMarginTradeSudokuListPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "trade/login/AxTradeSubTitleWidgets.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

AX_REGISTER_FACTORY(AxMarginTradeSudokuListPage, "createPage:", &AxMarginTradeSudokuListPage::createPage);

QObject* AxMarginTradeSudokuListPage::createPage(const QVariant&)
{
    auto* page = new AxMarginTradeSudokuListPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(QStringLiteral("交易"));
    return page;
}

AxMarginTradeSudokuListPage::AxMarginTradeSudokuListPage(const axp::Rect& frame) : AxViewPage(frame)
{
    // The compact account bar is only its "切换账号" button; without that function the root
    // puts its back arrow on the left (the grid opens over the margin home) beside our log-out.
    setNavigationStatus(AxTradeSubTitleWidgets::offersAccountSwitch() ? AxNavigationShownAsBuilt : AxNavigationShownLeftOnly);
    setBackgroundColor(uiColor("#f3f3f4"));
    // Under the navigation bar and above the bottom menu.
    widget_ = new AxSudokuWidget(axp::Rect(0, 0, frame.width(), frame.height() - 49 - 44), 4, 2, this);
    widget_->setDelegate(this);
}

AxMarginTradeSudokuListPage::~AxMarginTradeSudokuListPage() { logoutTimer_.invalidate(); }

axp::NavigationItem* AxMarginTradeSudokuListPage::navigationItem()
{
    axp::NavigationItem* item = AxViewPage::navigationItem();
    if (navigationBuilt_)
        return item;
    navigationBuilt_ = true;
    if (AxTradeSubTitleWidgets::offersAccountSwitch()) {
        subTitle_ = new AxTradeSubTitleWidgets(axp::Rect(0, 0, 56, 31), true);
        item->setLeftBarButtonItem(axp::BarButtonItem::withCustomView(subTitle_));
        // The root keeps a page's own bar views instead of its default ones.
        setRepraceLeftView(subTitle_);
    }
    logoutButton_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 49, 31));
    logoutButton_->setObjectName(QStringLiteral("top_icon_logout"));
    logoutButton_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("top_icon_logout")));
    logoutButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { logoutTrade(); }, this);
    item->setRightBarButtonItem(axp::BarButtonItem::withCustomView(logoutButton_));
    setRepraceRightView(logoutButton_);
    return item;
}

void AxMarginTradeSudokuListPage::OnSudokuClick(const QString& requirementId)
{
    if (const std::uint64_t menu = AxMenuItemInfo::menuIDFromMarginRequireID(requirementId)) {
        AxViewController::sharedManager().forwordWithMenuOnClick(menu);
        return;
    }
    // A function without a menu id of its own opens the list of its items, so that no
    // cell of the grid is dead.
    QString caption;
    for (const AxDesktopItem& item : widget_->items())
        if (item.itemId == requirementId)
            caption = item.itemName;
    const QString id = QStringLiteral("marginFunctionItemsPage");
    const QVariantMap param{{QStringLiteral("functionName"), requirementId}, {QStringLiteral("pagetitle"), caption}};
    if (QObject* page = AxComponentFactory::createAndRegComponent(id, param, id + QLatin1Char('_') + requirementId))
        AxViewController::sharedManager().addPageToTop(page);
}

void AxMarginTradeSudokuListPage::logoutTrade()
{
    // "确定" stands in the cancel position: index 0 confirms.
    auto* alert = new axp::AlertView(QString(), QStringLiteral("是否退出当前交易账号"), this, QStringLiteral("确定"),
                                     {QStringLiteral("取消")});
    alert->show();
}

void AxMarginTradeSudokuListPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (index != alert->cancelButtonIndex())
        return;
    // After the alert has gone: the log-out may take this page away.
    logoutTimer_.start(100, false, [] { AxTradeConfigration::sharedManager().logout(); }, this);
}

} // namespace ax
