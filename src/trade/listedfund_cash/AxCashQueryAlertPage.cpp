#include "trade/listedfund_cash/AxCashQueryAlertPage.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "trade/query/AxQueryRowActions.h"
#include "trade/query/AxTradeSearchTableCell.h"

namespace ax {

AxCashQueryAlertPage::AxCashQueryAlertPage(const QString& title, const QVariantMap& params)
    : axp::AlertView(title, QString(), nullptr, QStringLiteral("关闭"), {QStringLiteral("修改"), QStringLiteral("注销")}),
      params_(params)
{
    setDelegate(this);
}

void AxCashQueryAlertPage::alertViewDidDismissWithButtonIndex(axp::AlertView*, int index)
{
    if (index == 1) {
        const QString name = QStringLiteral("cashModifyPage");
        if (QObject* page = AxComponentFactory::createAndRegComponent(name, params_, name))
            AxViewController::sharedManager().addPageToTop(page);
    } else if (index == 2) {
        AxQueryRowActions::sharedManager().askConfirmToProductCancel(params_);
    }
}

namespace {
// The "操作" button of a registration row, there from the start.
const bool kRegistered = [] {
    AxTradeSearchTableCell::setBusinessAction(QStringLiteral("showCashQueryAlertView"), [](QVariantMap& row, const QString& title) {
        (new AxCashQueryAlertPage(title, row))->show();
    });
    return true;
}();
} // namespace

} // namespace ax
