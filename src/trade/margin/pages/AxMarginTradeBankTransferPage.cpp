#include "trade/margin/pages/AxMarginTradeBankTransferPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxFunctionConfig.h"
#include "platform/ui/Screen.h"
#include "trade/bank/AxBankAccountList.h"
#include "trade/margin/pages/AxMarginFunctionListPages.h"
#include "trade/margin/pages/AxMarginStamp.h"
#include "trade/margin/protocol/AxMarginQueryPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxMarginTradeBankTransferPage, "createAxMarginTradeBankTransferPage:",
                    &AxMarginTradeBankTransferPage::createAxMarginTradeBankTransferPage);

QObject* AxMarginTradeBankTransferPage::createAxMarginTradeBankTransferPage(const QVariant& params)
{
    const QString name = params.toMap().value(QStringLiteral("transferName")).toString();
    const int kind = name == QLatin1String("transToBank") ? kTransferOut : name == QLatin1String("transTobalance") ? kBalance : kTransferIn;
    const char* const ids[] = {"1-21-6-1", "1-21-6-2", "1-21-6-4"};
    auto* page = new AxMarginTradeBankTransferPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()), kind);
    const bool known = name == QLatin1String("transToStock") || kind != kTransferIn;
    const QString title = known ? AxFunctionConfig::functionNameWithFunctionID(QString::fromLatin1(ids[kind])).value_or(QString())
                                : QString();
    static const char* const fallback[] = {"银行转证券", "证券转银行", "查询银行余额"};
    page->setTitle(title.isEmpty() && known ? QString::fromUtf8(fallback[kind]) : title);
    return page;
}

AxMarginTradeBankTransferPage::AxMarginTradeBankTransferPage(const axp::Rect& frame, int kind)
    : AxBankTransferForm(frame, kind, AxBankBalancePoll::kCredit, QStringLiteral("MarginGetPassword"),
                         {QStringLiteral("输入的金额中包含非法字符，请重新输入"), QStringLiteral("余额:"), QStringLiteral("余额:"),
                          false, QString()})
{
    buildForm();
}

std::shared_ptr<AxTablePacket> AxMarginTradeBankTransferPage::bankListRequest() const
{
    return axBankListRequest<AxMarginBankAccountQuery>();
}

std::optional<QString> AxMarginTradeBankTransferPage::takeBankList(const AxNetEvent& event, const QString& account)
{
    return AxMarginTradeBankTransferListPage::takeBankAnswer(event, account);
}

template <class P>
std::shared_ptr<P> AxMarginTradeBankTransferPage::bankRequest(const Values& v) const
{
    auto p = axMarginStamped<P>();
    if (const AxUserTradeInfoModels* r = AxTradeConfigration::sharedManager().usermodels()) {
        p->setMoneyType(v.moneyType);
        p->setFundAccount(r->account);
        p->setPassword(r->password);
        p->setBranchNo(r->branchNo);
        p->setBankNo(v.bankNo);
    }
    applyPasswords(*p, v);
    return p;
}

std::shared_ptr<AxTablePacket> AxMarginTradeBankTransferPage::transferRequest(const Values& v, const QString& direction,
                                                                              const QString& amount) const
{
    auto p = bankRequest<AxMarginBankTransferPacket>(v);
    p->setTransferDirection(direction);
    p->setOccurBalance(amount);
    return p;
}

std::shared_ptr<AxTablePacket> AxMarginTradeBankTransferPage::balanceRequest(const Values& v) const
{
    return bankRequest<AxMarginAccountBalanceQuery>(v);
}

std::shared_ptr<AxTablePacket> AxMarginTradeBankTransferPage::flowRequest(const QString& serial) const
{
    const AxUserTradeInfoModels* r = AxTradeConfigration::sharedManager().usermodels();
    if (!r)
        return nullptr;
    auto p = axMarginStamped<AxMarginBankTransferQuery>();
    p->setBranchNo(r->branchNo);
    p->setFundAccount(r->account);
    p->setEntrustNo(serial);
    p->setRequestNum(QStringLiteral("1"));
    return p;
}

} // namespace ax
