#include "trade/bank/AxTradeBankTransferPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxFunctionConfig.h"
#include "platform/ui/Screen.h"
#include "trade/bank/AxBankAccountList.h"
#include "trade/bank/AxBankPackets.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeBankTransferPage, "createAxTradeBankTransferPage:", &AxTradeBankTransferPage::createAxTradeBankTransferPage);
AX_REGISTER_FACTORY(AxMultiBankToStockPage, "createBankToStockPage:", &AxMultiBankToStockPage::createBankToStockPage);

namespace {

const AxUserTradeInfoModels* bankPageSession() { return AxTradeConfigration::sharedManager().usermodels(); }

QString bankPageTitle(const char* function)
{
    return AxFunctionConfig::functionNameWithFunctionID(QString::fromLatin1(function)).value_or(QString());
}

} // namespace

// ---- the securities and option accounts' form ---------------------------------------------

QObject* AxTradeBankTransferPage::createAxTradeBankTransferPage(const QVariant& params)
{
    const QVariantMap map = params.toMap();
    const QString name = map.value(QStringLiteral("transferName")).toString();
    int kind = kTransferIn;
    QString title;
    if (name == QLatin1String("transToStock")) {
        title = bankPageTitle("1-21-6-1");
    } else if (name == QLatin1String("transToBank")) {
        kind = kTransferOut;
        title = bankPageTitle("1-21-6-2");
    } else if (name == QLatin1String("transTobalance")) {
        kind = kBalance;
        title = bankPageTitle("1-21-6-4");
    }
    auto* page = new AxTradeBankTransferPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()), kind,
                                             map.value(QStringLiteral("pageType")).toString().toInt());
    page->setTitle(title);
    if (kind == kTransferIn)
        page->setFromTradeHomePage(map.value(QStringLiteral("fromPage")).toString());
    return page;
}

AxTradeBankTransferPage::AxTradeBankTransferPage(const axp::Rect& frame, int kind, int tradeType)
    : AxBankTransferForm(frame, kind, AxBankBalancePoll::kSingleBank, QStringLiteral("stockGetPassword"),
                         {QStringLiteral("输入的金额有误,请重新输入金额!"), QStringLiteral("余额:"), QStringLiteral("余额: "), false,
                          QString()}),
      tradeType_(tradeType)
{
    buildForm();
}

void AxTradeBankTransferPage::setFromTradeHomePage(const QString& from)
{
    // Opened from the trade home's own grid: the page brings its own back button.
    setNavigationStatus(from == QLatin1String("tradeHomePage") ? 2 : 0);
}

template <class P>
std::shared_ptr<P> AxTradeBankTransferPage::stamped() const
{
    auto p = std::make_shared<P>();
    if (tradeType_ == 3)
        p->setSubSystemNo(18);
    if (const AxUserTradeInfoModels* r = bankPageSession())
        r->setLoginInfoToPacket(*p);
    return p;
}

std::shared_ptr<AxTablePacket> AxTradeBankTransferPage::bankListRequest() const
{
    return axBankListRequest<AxBankAccountQuery>(systemNo() == 18 ? 18 : 0);
}

std::shared_ptr<AxTablePacket> AxTradeBankTransferPage::transferRequest(const Values& v, const QString& direction,
                                                                        const QString& amount) const
{
    auto p = stamped<AxBankTransferPacket>();
    p->setMoneyType(v.moneyType);
    p->setBankNo(v.bankNo);
    applyPasswords(*p, v);
    p->setTransferDirection(direction);
    p->setOccurBalance(amount);
    return p;
}

std::shared_ptr<AxTablePacket> AxTradeBankTransferPage::balanceRequest(const Values& v) const
{
    auto p = stamped<AxBankBalanceQuery>();
    p->setMoneyType(v.moneyType);
    p->setBankNo(v.bankNo);
    applyPasswords(*p, v);
    return p;
}

std::shared_ptr<AxTablePacket> AxTradeBankTransferPage::flowRequest(const QString& serial) const
{
    auto p = stamped<AxBankTransferSerialQuery>();
    p->setEntrustNo(serial);
    p->setRequestNum(QStringLiteral("1"));
    return p;
}


// ---- the multi-bank form ------------------------------------------------------------------

QObject* AxMultiBankToStockPage::createBankToStockPage(const QVariant& params)
{
    const QString name = params.toMap().value(QStringLiteral("transferName")).toString();
    const int kind = name == QLatin1String("transToStock") ? kTransferIn : name == QLatin1String("transToBank") ? kTransferOut : kBalance;
    const char* const ids[] = {"1-21-7-2", "1-21-7-3", "1-21-7-8"};
    auto* page = new AxMultiBankToStockPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()), kind);
    page->setTitle(bankPageTitle(ids[kind]));
    return page;
}

AxMultiBankToStockPage::AxMultiBankToStockPage(const axp::Rect& frame, int kind)
    : AxBankTransferForm(frame, kind, AxBankBalancePoll::kFirstRecord, AxMultiBankList::kNotification,
                         {QStringLiteral("输入的金额有误,请重新输入金额!"), QStringLiteral("余额："), QStringLiteral("余额: "), true,
                          QStringLiteral("."), true})
{
    buildForm();
}

QString AxMultiBankToStockPage::formatMoneyType(const QString& name)
{
    if (name == QLatin1String("美元"))
        return QStringLiteral("1");
    if (name == QLatin1String("港币"))
        return QStringLiteral("2");
    return QStringLiteral("0");
}

QList<AxBankTransferForm::Bank> AxMultiBankToStockPage::banks() const
{
    QList<Bank> out;
    if (const AxUserTradeInfoModels* r = bankPageSession())
        for (const QVariantMap& e : r->multibankInfoArray) {
            Bank b;
            b.name = e.value(QStringLiteral("bankName")).toString();
            if (b.name.isEmpty())
                continue; // a bank without a name is not offered
            b.moneyName = e.value(QStringLiteral("moneyName")).toString();
            b.moneyType = formatMoneyType(b.moneyName);
            b.bankNo = e.value(QStringLiteral("bankNo")).toString();
            b.fundAccount = e.value(QStringLiteral("fundAccount")).toString();
            b.flags = e.value(QStringLiteral("needpwdflag")).toString();
            out << b;
        }
    return out;
}

bool AxMultiBankToStockPage::bankListReady() const
{
    const AxUserTradeInfoModels* r = bankPageSession();
    return r && !r->multibankInfoArray.isEmpty();
}

std::shared_ptr<AxTablePacket> AxMultiBankToStockPage::bankListRequest() const
{
    const AxUserTradeInfoModels* r = bankPageSession();
    if (!r)
        return nullptr;
    auto p = std::make_shared<AxBankMultiAccountBankNoQuery>();
    r->setLoginInfoToPacket(*p);
    p->setMoneyType(QString());
    p->setBankNo(QString());
    return p;
}

std::optional<QString> AxMultiBankToStockPage::takeBankList(const AxNetEvent& event, const QString& account)
{
    return AxMultiBankList::take(event, account);
}

std::shared_ptr<AxTablePacket> AxMultiBankToStockPage::transferRequest(const Values& v, const QString& direction,
                                                                       const QString& amount) const
{
    auto p = std::make_shared<AxBankTransferPacket>();
    if (const AxUserTradeInfoModels* r = bankPageSession())
        r->setLoginInfoToPacket(*p);
    p->setMoneyType(v.moneyType);
    applyPasswords(*p, v);
    p->setBankNo(v.bankNo);
    p->setFundAccount(v.fundAccount);
    p->setTransferDirection(direction);
    p->setOccurBalance(amount);
    return p;
}

std::shared_ptr<AxTablePacket> AxMultiBankToStockPage::balanceRequest(const Values& v) const
{
    auto p = std::make_shared<AxBankBalanceQuery>();
    if (const AxUserTradeInfoModels* r = bankPageSession())
        r->setLoginInfoToPacket(*p);
    p->setMoneyType(v.moneyType);
    p->setBankNo(v.bankNo);
    p->setFundAccount(v.fundAccount);
    applyPasswords(*p, v);
    return p;
}

std::shared_ptr<AxTablePacket> AxMultiBankToStockPage::flowRequest(const QString& serial) const
{
    auto p = std::make_shared<AxBankTransferSerialQuery>();
    if (const AxUserTradeInfoModels* r = bankPageSession())
        r->setLoginInfoToPacket(*p);
    p->setEntrustNo(serial);
    p->setRequestNum(QStringLiteral("1"));
    return p;
}

} // namespace ax
