#include "hybrid/account_opening/AxOnlineOpenAccountPageForLMKT.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxDebugLog.h"
#include "platform/ui/Screen.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxOnlineOpenAccountPageForLMKT, "createPage:", &AxOnlineOpenAccountPageForLMKT::createPage);

QObject* AxOnlineOpenAccountPageForLMKT::createPage(const QVariant& params)
{
    auto* page = new AxOnlineOpenAccountPageForLMKT();
    page->getOnlineOpenParams(params.toMap());
    return page;
}

AxOnlineOpenAccountPageForLMKT::AxOnlineOpenAccountPageForLMKT()
    : AxViewPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()))
{
    setBackgroundColor(Qt::white);
}

AxOnlineOpenAccountPageForLMKT::~AxOnlineOpenAccountPageForLMKT() = default;

bool AxOnlineOpenAccountPageForLMKT::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxOnlineOpenAccountPageForLMKT>(sel) || AxViewPage::respondsTo(sel);
}

void AxOnlineOpenAccountPageForLMKT::getOnlineOpenParams(const QVariantMap& params)
{
    onlineOpenParams_ = params.value(QStringLiteral("btnTag")).toString().toInt();
}

void AxOnlineOpenAccountPageForLMKT::componentDidDisplay() { viewDidLoad(); }

void AxOnlineOpenAccountPageForLMKT::viewDidLoad()
{
    if (loaded_)
        return;
    loaded_ = true;
    switch (onlineOpenParams_) {
    case 1:
        AxDebugLog("杠杆炒股按钮");
        jumpPageWithTag(QStringLiteral("2"));
        return;
    case 2:
        jumpPageWithTag(QStringLiteral("1"));
        return;
    case 3:
        AxDebugLog("杠杆打新按钮");
        jumpPageWithTag(QStringLiteral("3"));
        return;
    default:
        jumpPageWithTag(QStringLiteral("0"));
        return;
    }
}

void AxOnlineOpenAccountPageForLMKT::jumpPageWithTag(const QString& serverNo)
{
    if (!viewCtl_) {
        viewCtl_ = new MainViewController(axp::Rect(0, 0, width(), height()), this);
        viewCtl_->topViewColor = QColor(255, 59, 48);
        viewCtl_->type = serverNo;
        if (serverNo != QLatin1String("0")) {
            AxTradeConfigration& trade = AxTradeConfigration::sharedManager();
            if (AxUserTradeInfoModels* account = trade.currentAccountLoginstatus() ? trade.usermodels() : nullptr) {
                viewCtl_->username = account->account;
                viewCtl_->accountType = account->tradeType == QLatin1String("普通交易") ? QStringLiteral("1") : QStringLiteral("3");
            }
        }
        viewCtl_->setDelegate(this);
    }
    viewCtl_->setFrame(axp::Rect(0, 0, width(), height()));
    viewCtl_->viewDidLoad();
    viewCtl_->viewDidAppear();
}

void AxOnlineOpenAccountPageForLMKT::quitSjkh()
{
    AxDebugLog("leaving the account-opening flow");
    AxViewController& root = AxViewController::sharedManager();
    if (onlineOpenParams_ == 0 || onlineOpenParams_ == 1) {
        root.back();
        return;
    }
    root.reloadMenuAtSelected(16);
    root.home();
}

} // namespace ax
