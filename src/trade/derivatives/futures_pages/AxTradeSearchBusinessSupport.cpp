#include "trade/derivatives/futures_pages/AxTradeSearchBusinessSupport.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/View.h"
#include "trade/derivatives/futures/AxFutsTradePackets.h"
#include "trade/derivatives/futures_pages/AxFutsPageKit.h"
#include "trade/query/AxQueryRowActions.h"
#include "trade/query/AxTradeSearchTableCell.h"
#include "trade/session/AxTradeConfigration.h"

#include <QPointer>

namespace ax {

namespace {
// The futures cancel of a query list's row (function 33333), confirmed from the cancel it
// sends once the exchange and seat are known; once its notice is dismissed the list
// queries again.
const bool kFutsWithdrawRegistered = [] {
    AxTradeSearchTableCell::setBusinessAction(QStringLiteral("futsWithdrawByContractCode"), [](QVariantMap& args, const QString&) {
        static QObject* const lists = new QObject; // the query lists' side; lives for the process
        AxTradeSearchBusinessSupport::sharedManager().futsWithdrawByContractCode(
            args.value(QStringLiteral("contract_code")).toString(), args.value(QStringLiteral("entrust_no")).toString(), lists,
            [] { AxQueryRowActions::sharedManager().refreshPage(); }, true);
    });
    return true;
}();
} // namespace

AxTradeSearchBusinessSupport& AxTradeSearchBusinessSupport::sharedManager()
{
    static AxTradeSearchBusinessSupport* instance = new AxTradeSearchBusinessSupport; // lives for the process
    return *instance;
}

QStringList AxTradeSearchBusinessSupport::processTitleStyle(const QStringList& titles, bool withAction)
{
    QStringList headers;
    const qsizetype n = std::min<qsizetype>(titles.size(), 6);
    for (qsizetype i = 0; i < n; i += 2)
        headers << (i + 1 < n ? titles[i] + QLatin1Char('/') + titles[i + 1] : titles[i]);
    if (withAction)
        headers << QStringLiteral("操作");
    return headers;
}

QString AxTradeSearchBusinessSupport::getMoneyNameByType(const QString& type)
{
    if (type == QLatin1String("0"))
        return QStringLiteral("人民币");
    if (type == QLatin1String("1"))
        return QStringLiteral("美元");
    if (type == QLatin1String("2"))
        return QStringLiteral("港元");
    return type;
}

void AxTradeSearchBusinessSupport::cancleNetworkListener()
{
    AxNetworkController::removeNetworkListener(this);
    contractBailQueryEventID_ = fundAccountQueryEventID_ = 0;
}

void AxTradeSearchBusinessSupport::futsWithdrawByContractCode(const QString& contractCode, const QString& entrustNo,
                                                              QObject* owner, std::function<void()> cancelled, bool confirm)
{
    // One cancel at a time: the last is still being confirmed or answered.
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(&relay_))
        return;
    cancleNetworkListener();
    entrustNo_ = entrustNo;
    contractCode_ = contractCode;
    confirm_ = confirm;
    futuExchType_.clear();
    owner_ = owner;
    cancelled_ = std::move(cancelled);
    contractBailQueryEventID_ = AxFutsPageKit::sendStamped<AxFutsContractBailQuery>(
        0, this, [&](AxFutsContractBailQuery& p) { p.setContractCode(contractCode); });
    if (!contractBailQueryEventID_)
        fail(QStringLiteral("请先登录期货账户"));
}

void AxTradeSearchBusinessSupport::fail(const QString& text)
{
    cancleNetworkListener();
    AxFutsPageKit::message(text);
}

bool AxTradeSearchBusinessSupport::onNetResponse(AxNetEvent& event)
{
    const int id = event.getEventID();
    if (id == 0)
        return true;
    if (id == fundAccountQueryEventID_)
        responseForAccount(event);
    else if (id == contractBailQueryEventID_)
        responseForContract(event);
    return true;
}

void AxTradeSearchBusinessSupport::responseForContract(AxNetEvent& event)
{
    contractBailQueryEventID_ = 0;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    if (!v.success || !body) {
        fail(v.success || v.errorInfo.isEmpty() ? QStringLiteral("未查到该合约的交易所，撤单未发送") : v.errorInfo);
        return;
    }
    auto answer = AxFutsContractBailQuery::initWithStream(*body);
    futuExchType_ = answer->getFutuExchType().value_or(QString()).trimmed();
    if (futuExchType_.isEmpty()) {
        fail(QStringLiteral("未查到该合约的交易所，撤单未发送"));
        return;
    }
    fundAccountQueryEventID_ = AxFutsPageKit::sendStamped<AxFutsAccountQuery>(0, this);
    if (!fundAccountQueryEventID_)
        fail(QStringLiteral("请先登录期货账户"));
}

void AxTradeSearchBusinessSupport::responseForAccount(AxNetEvent& event)
{
    fundAccountQueryEventID_ = 0;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    if (!v.success || !body) {
        fail(v.success || v.errorInfo.isEmpty() ? QStringLiteral("未找到该交易所的交易席位，撤单未发送") : v.errorInfo);
        return;
    }
    auto answer = AxFutsAccountQuery::initWithStream(*body);
    QString seat;
    answer->beforeFirst();
    while (answer->nextRow())
        if (answer->getFutuExchType().value_or(QString()).trimmed() == futuExchType_) {
            seat = answer->getSeatNo().value_or(QString()).trimmed();
            break;
        }
    // The counter would cancel on a wrong seat or refuse it: never send one without.
    if (seat.isEmpty()) {
        fail(QStringLiteral("未找到该交易所的交易席位，撤单未发送"));
        return;
    }
    std::unique_ptr<AxMoneyRequest> cancel = cancelRequest(seat);
    if (!cancel) {
        fail(QStringLiteral("请先登录期货账户"));
        return;
    }
    AxMoneyLifecycle& lifecycle = AxMoneyLifecycle::sharedManager();
    if (!confirm_) {
        lifecycle.submit(std::move(cancel), &relay_);
        return;
    }
    // What is asked is what is sent: the order and contract of the row tapped.
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("提示");
    confirmation.message = QStringLiteral("是否撤单？\n委托编号:%1\n合约代码:%2")
                               .arg(cancel->value(QStringLiteral("entrust_no")), cancel->context().shown.value(QStringLiteral("order_name")));
    lifecycle.confirm(std::move(cancel), std::move(confirmation), &relay_);
}

std::unique_ptr<AxMoneyRequest> AxTradeSearchBusinessSupport::cancelRequest(const QString& seatNo) const
{
    auto p = std::make_shared<AxFutsEntrustCancelPacket>();
    if (!AxFutsPageKit::stamp(*p))
        return nullptr;
    p->setFutuExchType(futuExchType_);
    p->setSeatNo(seatNo);
    p->setEntrustNo(entrustNo_);
    AxMoneyContext context;
    context.security = contractCode_;
    context.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    // The order the cancel's number names, by its contract.
    context.shown[QStringLiteral("order_name")] = contractCode_;
    return std::make_unique<AxMoneyRequest>(p, context);
}

bool AxTradeSearchBusinessSupport::CancelRelay::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    QPointer<QObject> owner = support->owner_;
    const auto* view = dynamic_cast<const axp::View*>(owner.data());
    // A list that went away, or is not on screen, leaves the words to the lifecycle.
    if (!owner || (view && (view->isHidden() || !view->window())))
        return false;
    // Cancelled, found cancelled once the list was asked, or not: the list is asked again
    // once the words are closed.
    auto done = [owner, done = support->cancelled_] {
        if (owner && done)
            done();
    };
    if (!o.placed()) {
        AxMoneyLifecycle::notify(o, QString(), o.resolved ? std::function<void()>(done) : std::function<void()>());
        return true;
    }
    AxMoneyLifecycle::notify(o, QString(), done);
    return true;
}

} // namespace ax
