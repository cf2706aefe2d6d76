#include "trade/pledge/financing/AxPledgeFinanceEntrustPage.h"

// The pledge-financing order: "下单" checked against the form as it is (a trial of a new
// amount or term still on its way opens the confirmation once it answers), the 7797 order
// (joined to its contract for a supplementary one) confirmed through the request
// lifecycle with the amount in money and the rate, and its outcome on the form.

#include "config/AxConfigrationHelpers.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/pledge/AxRepurchasePackets.h"
#include "trade/pledge/AxRzdxNewStockPackets.h"
#include "trade/pledge/financing/AxPledgeFinanceEntrustPageSupport.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxFormRows.h"

namespace ax {

using namespace pledgefinance;

void AxPledgeFinanceEntrustPage::orderButtonPressed()
{
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    typedVolume_ = false; // ending the edit for the order asks no trial
    endEditing();
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    const QString c = code();
    const qint64 amount = axPledgeWholeAmount(amountField_->text()).value_or(0);
    AxFormValidators checks;
    checks.add([&] { return !c.isEmpty(); }, QStringLiteral("代码不能为空！"));
    if (kind_ == Order) {
        checks.add([&] { return amount % 100 == 0; }, QStringLiteral("最小变动单位为100元"))
            .add([&] { return amount > 0; }, QString::fromUtf8(product_.zeroAmountMessage));
        // A term's least loan is a floor the counter keeps: an amount under it is not sent.
        if (product_.termFromList)
            checks.add([&] { return amount * 100 >= minimumCents(); },
                       QStringLiteral("借款金额不能低于融资起点金额%1元").arg(axp::fixedQuotientText(minimumCents(), 100, 2)));
    } else
        checks.add([&] { return amount > 0; }, QStringLiteral("质押数量应大于0，请确认并重新输入！"))
            .add([this] { return contractPicker_->chosen() != nullptr; }, QStringLiteral("请选择关联合同号"));
    if (const std::optional<QString> failure = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*failure);
        return;
    }
    if (kind_ == Order && !figuresReady())
        return; // the confirmation opens once the trial of the form as it is answers
    const QString market = marketOfOrder();
    auto p = std::make_shared<AxInitialEntrustPacket>();
    stamped(p);
    p->setStockCode(c);
    p->setExchangeType(market);
    AxMoneyContext context;
    context.security = c;
    context.account = record->account;
    gate_.stamp(context);
    context.shown[QStringLiteral("stock_name")] = security_ && !security_->name().isEmpty() ? security_->name() : QStringLiteral("--");
    QString message;
    const QString warning = amountValid() ? QString()
                                          : QStringLiteral("\n%1不合法，\n交易可能不成功")
                                                .arg(kind_ == Order ? QString::fromUtf8(product_.amountWarningName)
                                                                    : QStringLiteral("数量"));
    if (kind_ == Order) {
        const AxPledgeFinanceUse* use = uses_->chosen();
        p->setEntrustBalance(QString::number(amount));
        p->setEntrustAmount(amountFiguresCurrent() ? valueText(QStringLiteral("质押数量")) : QString());
        p->setFunderNo(QString::fromLatin1(product_.funderNo));
        p->setSrpKind(use ? QString::fromLatin1(use->key) : QString());
        if (product_.termFromList)
            p->setJoinContractId(QString());
        p->setEntrustDate(axPledgeToday());
        p->setDateBack(dateBack_);
        // The use the order's kind carries, in its words.
        context.shown[QStringLiteral("srp_kind")] = choiceField_->text();
        // Product B's term, as the term list names it (its days are the order's date_back).
        if (termField_)
            context.shown[QStringLiteral("srp_kind_days")] = termField_->text();
        // The rate of the product (A: its 365 days; B: the term chosen), a figure of the
        // form's current key.
        const QPair<QString, QString>* term = terms_ ? terms_->chosen() : nullptr;
        const QString rate = product_.termFromList ? (term ? termRates_.value(term->first) : QString()) : rate_;
        context.figures.insert(QStringLiteral("融资利率"), rate.isEmpty() ? QStringLiteral("--") : axPledgePercent(rate));
        auto request = std::make_unique<AxMoneyRequest>(p, context);
        const qint64 balanceCents = axPledgeWholeAmount(request->value(QStringLiteral("entrust_balance"))).value_or(0) * 100;
        message = QStringLiteral("资金用途:%1\r股票代码:%2\r股票名称:%3\r").arg(context.shown.value(QStringLiteral("srp_kind")),
                                                                             request->value(QStringLiteral("stock_code")),
                                                                             context.shown.value(QStringLiteral("stock_name")));
        if (termField_)
            message += QStringLiteral("期限类型:%1\r").arg(context.shown.value(QStringLiteral("srp_kind_days")));
        message += QStringLiteral("借款金额:%1\r质押数量:%2\r")
                       .arg(axp::fixedQuotientText(balanceCents, 100, 2), request->value(QStringLiteral("entrust_amount")));
        if (termField_)
            message += QStringLiteral("购回日期:%1\r").arg(request->value(QStringLiteral("date_back")));
        message += QStringLiteral("融资利率:%1%2\n").arg(context.figures.value(QStringLiteral("融资利率")), warning);
        if (market.isEmpty()) {
            axPledgeAlert(QStringLiteral("通知"), kPledgeNoMarket, {QStringLiteral("确定")});
            return;
        }
        AxMoneyConfirmation confirmation;
        confirmation.message = message;
        confirmation.messageIndent = 30;
        gate_.confirm(std::move(request), std::move(confirmation));
        return;
    }
    const AxPledgeContract* contract = contractPicker_->chosen();
    p->setStockAccount(record->stockAccountWithExchangeType(market).value_or(QString()));
    p->setEntrustBalance(QStringLiteral("0"));
    p->setFunderNo(QString::fromLatin1(product_.funderNo));
    p->setEntrustAmount(QString::number(amount));
    p->setJoinContractId(choiceField_->text());
    p->setSrpKind(curSrpKind_);
    p->setDateBack(contract->value(QStringLiteral("AxDateBackKey")));
    context.shown[QStringLiteral("business_name")] = QString::fromUtf8(product_.supplementaryOperation);
    auto request = std::make_unique<AxMoneyRequest>(p, context);
    message = QStringLiteral("关联合同号:%1\r操作类别:%2\r股票代码:%3\r股票名称:%4\r质押数量:%5\r%6\n")
                  .arg(request->value(QStringLiteral("join_contract_id")), context.shown.value(QStringLiteral("business_name")),
                       request->value(QStringLiteral("stock_code")), context.shown.value(QStringLiteral("stock_name")),
                       request->value(QStringLiteral("entrust_amount")), warning);
    if (market.isEmpty()) {
        axPledgeAlert(QStringLiteral("通知"), kPledgeNoMarket, {QStringLiteral("确定")});
        return;
    }
    AxMoneyConfirmation confirmation;
    confirmation.message = message;
    confirmation.messageIndent = 30;
    gate_.confirm(std::move(request), std::move(confirmation));
}

bool AxPledgeFinanceEntrustPage::figuresReady()
{
    // The repurchase date and the volume the order carries come from the trials of the
    // stock, use, term and amount it holds now.
    const bool first = gate_.current(kTrialSender);
    const bool volume = trialAmount().isEmpty() || amountFiguresCurrent();
    if (first && volume)
        return true;
    if (!gate_.waiting(kTrialSender) && !gate_.waiting(kSecondTrialSender)) {
        if (first) {
            askTrial(true);
        } else {
            if (product_.id == P::A)
                askRate();
            askTrial(false);
        }
    }
    // A trial that cannot go (no term to try) leaves the figures empty, never another
    // moment's.
    orderWaits_ = gate_.waiting(kTrialSender) || gate_.waiting(kSecondTrialSender);
    return !orderWaits_;
}

// A placed order empties the form; whether the page is there to tell the outcome.
bool AxPledgeFinanceEntrustPage::formTakesOutcome(const AxMoneyOutcome& o)
{
    if (o.placed()) {
        clearStock();
        if (termField_)
            termField_->setText(QString());
        // The contract covered by more collateral: its guarantee ratio is asked again.
        if (kind_ == Supplementary)
            askContracts();
    }
    return !isHidden() && window();
}

bool AxPledgeFinanceEntrustPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Placed, or found placed once the list was asked: the form lets go of it.
    if (!formTakesOutcome(o))
        return false;
    if (!o.placed()) {
        AxMoneyLifecycle::notify(o);
        return true;
    }
    AxMoneyLifecycle::notify(o, QString(), [p = QPointer<AxPledgeFinanceEntrustPage>(this)] {
        if (p)
            p->positions_->sendRequest();
    });
    return true;
}

} // namespace ax
