#include "trade/bank/AxBankMenuPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Screen.h"
#include "trade/bank/AxBankAccountList.h"
#include "trade/bank/AxBankPackets.h"
#include "trade/home/AxTradeFunctionManager.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeBankTransferListPage, "createAxTradeBankTransferListPage:",
                    &AxTradeBankTransferListPage::createAxTradeBankTransferListPage);
AX_REGISTER_FACTORY(AxMultiBankMgrPage, "createPage:", &AxMultiBankMgrPage::createPage);

namespace {

QList<AxFunctionItem::Ptr> bankMenuItems(const char* main, const char* menu)
{
    return AxFunctionConfig::menuItemsWithMainName(QString::fromLatin1(main), QString::fromLatin1(menu))
        .value_or(QList<AxFunctionItem::Ptr>());
}

axp::Rect bankMenuFrame()
{
    const axp::Size size = axp::Screen::main().pageSize();
    return axp::Rect(0, 0, size.width(), size.height());
}

QString bankMenuTitle(const char* menu)
{
    return AxFunctionConfig::getMainFunctionNameWithFunctionID(QString::fromLatin1(menu)).value_or(QString());
}

} // namespace

// ---- "1-21-6" ---------------------------------------------------------------------------

QObject* AxTradeBankTransferListPage::createAxTradeBankTransferListPage(const QVariant& param)
{
    // The root controller's option bank menu (955) names the option account.
    const int tradeType = param.toMap().value(QStringLiteral("pageType")).toString().toInt() == 955 ? 3 : 0;
    auto* page = new AxTradeBankTransferListPage(bankMenuFrame(), tradeType);
    page->setMenuSource(AxMenuItemInfo::menuListForStockTradePageWithSelect(514));
    return page;
}

AxTradeBankTransferListPage::AxTradeBankTransferListPage(const axp::Rect& frame, int tradeType)
    : AxTradeFunctionListPage(frame, bankMenuItems(tradeType == 3 ? "option" : "general", "1-21-6"), 0,
                              [tradeType](const AxFunctionItem& item) -> AxFuncObject::Ptr {
                                  const AxTradeFunctionManager* mgr = AxTradeFunctionManager::shared();
                                  return mgr ? mgr->getItemFunctionArrayForBankWithItem(item, tradeType) : nullptr;
                              }),
      tradeType_(tradeType)
{
    setTitle(bankMenuTitle("1-21-6"));
    setMenuStatus(2);
    submit();
}

AxTradeBankTransferListPage::~AxTradeBankTransferListPage() { AxNetworkController::removeNetworkListener(this); }

void AxTradeBankTransferListPage::submit()
{
    asked_.send(axBankListRequest<AxBankAccountQuery>(tradeType_ == 3 ? 18 : 0), this);
}

bool AxTradeBankTransferListPage::onNetResponse(AxNetEvent& event)
{
    asked_.answer(event, [](const AxNetEvent& e, const QString& account) {
        return AxBankAccountList::take(e, account, QStringLiteral("stockGetPassword"));
    });
    return true;
}

// ---- "1-21-7" ---------------------------------------------------------------------------

QObject* AxMultiBankMgrPage::createPage(const QVariant&)
{
    auto* page = new AxMultiBankMgrPage(bankMenuFrame());
    page->setMenuSource(AxMenuItemInfo::menuListForStockTradePageWithSelect(516));
    return page;
}

AxMultiBankMgrPage::AxMultiBankMgrPage(const axp::Rect& frame)
    : AxTradeFunctionListPage(frame, bankMenuItems("general", "1-21-7"), 0,
                              [](const AxFunctionItem& item) -> AxFuncObject::Ptr {
                                  const AxTradeFunctionManager* mgr = AxTradeFunctionManager::shared();
                                  return mgr ? mgr->getItemFunctionArrayWithItem(item) : nullptr;
                              })
{
    setTitle(bankMenuTitle("1-21-7"));
    setMenuStatus(2);
    requestBankInfo();
}

AxMultiBankMgrPage::~AxMultiBankMgrPage() { AxNetworkController::removeNetworkListener(this); }

void AxMultiBankMgrPage::requestBankInfo()
{
    const AxUserTradeInfoModels* r = AxTradeConfigration::sharedManager().usermodels();
    if (!r)
        return;
    auto p = std::make_shared<AxBankMultiAccountBankNoQuery>();
    r->setLoginInfoToPacket(*p);
    p->setMoneyType(QString());
    p->setBankNo(QString());
    asked_.send(p, this);
}

bool AxMultiBankMgrPage::onNetResponse(AxNetEvent& event)
{
    asked_.answer(event, &AxMultiBankList::take);
    return true;
}

} // namespace ax
