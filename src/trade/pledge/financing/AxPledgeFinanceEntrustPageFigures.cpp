#include "trade/pledge/financing/AxPledgeFinanceEntrustPage.h"

// The counter's figures of the pledge-financing form: the rate and product B's terms
// (7785), the trial calculation (28762) and the supplementary order's contracts (7786),
// each asked for the form's key and read only while the key holds; the least loan, the
// contract kept by its number, and the amount's steps, colour and rule.

#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/pledge/AxRepurchasePackets.h"
#include "trade/pledge/AxRzdxNewStockPackets.h"
#include "trade/pledge/financing/AxPledgeFinanceEntrustPageSupport.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxFormRows.h"

#include <cmath>

namespace ax {

using namespace pledgefinance;

namespace {

// The pledge record keys of a contract and the answer columns they are read from.
const std::pair<const char*, const char*> kPledgeContractKeys[] = {
    {"AxExchangeTypeKey", "exchange_type"},   {"AxStockCodeKey", "stock_code"},
    {"AxContractIdKey", "contract_id"},       {"AxJoinContractIdKey", "join_contract_id"},
    {"AxDateBackKey", "date_back"},           {"AxFunderNoKey", "funder_no"},
    {"AxFunderTypeKey", "funder_type"},       {"AxMarginAlertRatioKey", "margin_alert_ratio"},
    {"AxSrpKindKey", "srp_kind"},             {"AxAvMarginRatioKey", "av_margin_ratio"},
    {"AxRealBackBalanceKey", "real_back_balance"}, {"AxEntrustBalanceKey", "entrust_balance"},
};

QString pledgeColumn(AxTablePacket& a, const char* column)
{
    return a.getStringValue(QString::fromLatin1(column)).value_or(QString());
}

// "%ld" of a counter's figure, truncated.
QString pledgeWhole(const QString& text) { return QString::number(static_cast<long long>(axp::leadingDouble(text))); }

} // namespace

QList<AxPledgeContract> axPledgeContractsOf(AxTablePacket& answer)
{
    QList<AxPledgeContract> out;
    for (int row = 1; row < answer.getRowCount(); ++row) {
        answer.locateRow(row);
        AxPledgeContract c;
        for (const auto& [key, column] : kPledgeContractKeys)
            c[QString::fromLatin1(key)] = pledgeColumn(answer, column);
        out << c;
    }
    return out;
}

void AxPledgeFinanceEntrustPage::askRate()
{
    const AxPledgeFinanceUse* use = uses_ ? uses_->chosen() : nullptr;
    QString market = exchangeType_;
    if (market.isEmpty() && security_)
        if (const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels())
            if (const AxStockAccountModel* a =
                    record->accountModelWithExchangeType(entrustform::exchangeTypeOfCodeType(security_->type())))
                market = a->exchangeType;
    if (market.isEmpty() && !security_)
        return;
    auto p = std::make_shared<AxRepurchaseQixianlilvQuery>();
    stamped(p);
    p->setExchangeType(market);
    if (!product_.termFromList) {
        setValue(QStringLiteral("融资利率"), QStringLiteral("--"));
        p->setSrpKindDays(QString::fromLatin1(product_.fixedTermDays));
    }
    p->setFunderNo(QString::fromLatin1(product_.funderNo));
    p->setSrpKind(use ? QString::fromLatin1(use->key) : QString::fromLatin1(product_.uses.first().key));
    AxNetEvent ev(p);
    ev.setSenderId(kRateSender);
    gate_.send(ev, kRateSender, this);
}

void AxPledgeFinanceEntrustPage::askTrial(bool second)
{
    const QString c = code();
    if (c.isEmpty() || choiceField_->text().isEmpty())
        return;
    if (kind_ == Order && termField_ && termField_->text().isEmpty())
        return;
    if (second && amountField_->text().isEmpty())
        return;
    const QString market = exchangeType_.isEmpty() && security_ ? entrustform::exchangeTypeOfCodeType(security_->type())
                                                                : exchangeType_;
    auto p = std::make_shared<AxRzdxInititalCodeConfirmPacket>();
    stamped(p);
    const qint64 amount = axPledgeWholeAmount(amountField_->text()).value_or(0);
    if (kind_ == Order) {
        if (!second) {
            availableVolume_ = 0;
            borrowable_ = 0;
            for (const char* l : {"可借金额", "可质押数量", "履约保障比"})
                setValue(QString::fromUtf8(l), QStringLiteral("--"));
        }
        const AxPledgeFinanceUse* use = uses_->chosen();
        p->setExchangeType(market);
        if (use)
            p->setSrpKind(QString::fromLatin1(use->key));
        p->setStockCode(c);
        p->setFunderNo(QString::fromLatin1(product_.funderNo));
        if (amount >= kPledgeMinimumLoan)
            p->setEntrustBalance(QString::number(amount));
        p->setSrpKindDays(termField_ ? entrustform::codePart(termField_->text()) : QString::fromLatin1(product_.fixedTermDays));
        p->setJoinContractId(QString());
        p->setActionIn(QString::fromLatin1(product_.firstTrialActionIn));
    } else {
        availableVolume_ = 0;
        for (const char* l : {"可质押数量", "购回日期", "预警值"})
            setValue(QString::fromUtf8(l), QStringLiteral("--"));
        const AxPledgeContract* contract = contractPicker_->chosen();
        p->setFunderNo(QString::fromLatin1(product_.funderNo));
        p->setEntrustBalance(QStringLiteral("0"));
        p->setEntrustAmount(amountField_->text().isEmpty() ? QStringLiteral("0") : amountField_->text());
        trialVolume_ = amountField_->text();
        p->setStockCode(c);
        p->setJoinContractId(choiceField_->text());
        p->setSrpKind(curSrpKind_);
        p->setActionIn(QStringLiteral("1"));
        if (contract)
            p->setDateBack(contract->value(QStringLiteral("AxDateBackKey")));
        p->setRequestNum(QStringLiteral("1"));
        if (*product_.fixedTermDays)
            p->setSrpKindDays(QString::fromLatin1(product_.fixedTermDays));
        p->setExchangeType(market);
        if (const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels())
            p->setStockAccount(record->stockAccountWithExchangeType(market).value_or(QString()));
    }
    const int sender = second ? kSecondTrialSender : kTrialSender;
    if (!second)
        firstTrialAmount_ = trialAmount();
    AxNetEvent ev(p);
    ev.setSenderId(sender);
    gate_.send(ev, sender, this);
}

void AxPledgeFinanceEntrustPage::askContracts()
{
    auto p = std::make_shared<AxRepurchaseHetongQuery>();
    stamped(p);
    p->setSrpKind(QStringLiteral("!"));
    p->setQueryType(QStringLiteral("1"));
    AxNetEvent ev(p);
    ev.setSenderId(kContractSender);
    gate_.send(ev, kContractSender, this);
}

bool AxPledgeFinanceEntrustPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if (!gate_.take(event))
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        if (sender == kTrialSender || sender == kSecondTrialSender)
            orderWaits_ = false; // nothing of that trial to confirm
        if (sender == kTrialSender) {
            trialFailed(v);
        } else if (sender == kContractSender) {
            AxFormAnswers::showFailure(v, QStringLiteral("合约查询失败"));
            contracts_.clear();
            contractPicker_->setItems({});
            curSrpKind_.clear();
            setValue(QStringLiteral("履约保障比"), QStringLiteral("--"));
        } else {
            AxFormAnswers::showFailure(v);
            if (sender == kRateSender && terms_) {
                listingTerms_ = true;
                terms_->setItems({});
                listingTerms_ = false;
            }
        }
        return true;
    }
    const AxByteData* body = event.getMessageBody();
    if (!body)
        return true;
    std::unique_ptr<AxTablePacket> a = AxTablePacket::initWithStream(*body);
    a->locateRow(1);
    switch (sender) {
    case kTrialSender:
        trialAnswer(*a, false);
        break;
    case kSecondTrialSender:
        trialAnswer(*a, true);
        break;
    case kRateSender:
        rateAnswer(*a);
        break;
    case kContractSender:
        contractAnswer(*a);
        break;
    default:
        break;
    }
    return true;
}

void AxPledgeFinanceEntrustPage::trialAnswer(AxTablePacket& a, bool second)
{
    const qint64 amount = axPledgeWholeAmount(amountField_->text()).value_or(0);
    if (kind_ == Supplementary) {
        availableVolume_ = axp::leadingDouble(pledgeColumn(a, "enable_amount"));
        setValue(QStringLiteral("可质押数量"), pledgeWhole(pledgeColumn(a, "enable_amount")));
        if (const AxPledgeContract* c = contractPicker_->chosen()) {
            setValue(QStringLiteral("预警值"), axPledgePercent(c->value(QStringLiteral("AxMarginAlertRatioKey"))));
            setValue(QStringLiteral("购回日期"), c->value(QStringLiteral("AxDateBackKey")));
        }
        // The ratio the contract would have with the volume tried, while that is the volume
        // typed; the contract's own for no volume.
        const QString ratio = pledgeColumn(a, "margin_ratio");
        const qint64 volume = axPledgeWholeAmount(trialVolume_).value_or(0);
        if (volume > 0 && trialVolume_ == amountField_->text() && !ratio.isEmpty()) {
            setValue(QStringLiteral("履约保障比"), axPledgePercent(ratio));
            ratioVolume_ = trialVolume_;
        } else {
            ratioVolume_.clear();
            showContractRatio();
        }
        colourAmount();
        return;
    }
    const AxFormKey amountKey = trialKey().with(AxFormKey::Amount, trialAmount());
    if (second) {
        setValue(QStringLiteral("质押数量"),
                 amount >= kPledgeMinimumLoan ? pledgeWhole(pledgeColumn(a, "entrust_amount")) : QString());
        // The ratio of the trial of this amount, when the counter gives it.
        const QString ratio = pledgeColumn(a, "margin_ratio");
        setValue(QStringLiteral("履约保障比"), ratio.isEmpty() ? QStringLiteral("--") : axPledgePercent(ratio));
        amountFigures_ = amountKey;
        resumeOrder();
        return;
    }
    availableVolume_ = axp::leadingDouble(pledgeColumn(a, "enable_amount"));
    if (amountField_->text().isEmpty())
        borrowable_ = axp::leadingDouble(pledgeColumn(a, "entrust_balance"));
    setValue(QStringLiteral("可质押数量"), pledgeWhole(pledgeColumn(a, "enable_amount")));
    setValue(QStringLiteral("可借金额"), axp::fixedText(borrowable_, 2));
    dateBack_ = pledgeColumn(a, "date_back");
    setValue(QStringLiteral("购回日期"), dateBack_.isEmpty() ? QStringLiteral("--") : dateBack_);
    if (!rate_.isEmpty())
        setValue(QStringLiteral("融资利率"), axPledgePercent(rate_));
    // The volume and the ratio only when the trial carried the amount the form holds now.
    if (firstTrialAmount_ == trialAmount()) {
        setValue(QStringLiteral("质押数量"), amount >= kPledgeMinimumLoan ? pledgeColumn(a, "entrust_amount") : QString());
        setValue(QStringLiteral("履约保障比"), axPledgePercent(pledgeColumn(a, "margin_ratio")));
        amountFigures_ = amountKey;
    }
    colourAmount();
    resumeOrder();
}

void AxPledgeFinanceEntrustPage::resumeOrder()
{
    if (std::exchange(orderWaits_, false))
        orderButtonPressed();
}

void AxPledgeFinanceEntrustPage::trialFailed(const AxTradeAnswerVerdict& v)
{
    availableVolume_ = 0;
    setValue(QStringLiteral("可质押数量"), QStringLiteral("--"));
    if (kind_ == Order) {
        borrowable_ = 0;
        setValue(QStringLiteral("可借金额"), QStringLiteral("--"));
        setValue(QStringLiteral("履约保障比"), QStringLiteral("--"));
    }
    if (lastErrorId_ == kTrialSender)
        return; // its alert is up
    lastErrorId_ = kTrialSender;
    const QString fallback = security_ && code() == security_->code() ? kPledgeNotSupported : kPledgeNoCode;
    axPledgeAlert(QStringLiteral("提示"), AxFormAnswers::failureText(v, fallback), {QStringLiteral("确定")},
                  [this](int) { lastErrorId_ = 0; });
}

void AxPledgeFinanceEntrustPage::rateAnswer(AxTablePacket& a)
{
    if (!product_.termFromList) {
        rate_ = pledgeColumn(a, "srp_interest_ratio");
        return;
    }
    // Product B's terms: one per row, keyed by the row number from "1".
    QList<QPair<QString, QString>> terms;
    termRates_.clear();
    termMinimums_.clear();
    for (int row = 1; row < a.getRowCount(); ++row) {
        a.locateRow(row);
        const QString key = QString::number(row);
        terms << qMakePair(key, QStringLiteral("%1 %2").arg(pledgeColumn(a, "srp_kind_days"), pledgeColumn(a, "srp_kind_name")));
        // The term's rate and the least it lends (融资起点金额), as the counter lists them.
        termRates_.insert(key, pledgeColumn(a, "srp_interest_ratio"));
        termMinimums_.insert(key, pledgeColumn(a, "initial_balance"));
    }
    listingTerms_ = true;
    terms_->setItems(terms);
    terms_->select(terms.isEmpty() ? -1 : 0);
    listingTerms_ = false;
    showMinimum();
    formChanged();
    askTrial(false);
}

qint64 AxPledgeFinanceEntrustPage::minimumCents() const
{
    // The chosen term's least loan; the product's 5000 when the counter names none.
    const QPair<QString, QString>* term = terms_ ? terms_->chosen() : nullptr;
    const QString listed = term ? termMinimums_.value(term->first) : QString();
    const std::optional<QString> exact = axp::exactDecimal(listed.trimmed(), 2);
    const qint64 cents = exact ? std::llround(exact->toDouble() * 100) : 0;
    return cents > 0 ? cents : kPledgeMinimumLoan * 100;
}

void AxPledgeFinanceEntrustPage::showMinimum()
{
    if (!terms_)
        return;
    setValue(QStringLiteral("融资起点金额"),
             terms_->chosen() ? axp::fixedQuotientText(minimumCents(), 100, 2) + QStringLiteral("元") : QStringLiteral("--"));
}

void AxPledgeFinanceEntrustPage::contractAnswer(AxTablePacket& a)
{
    QList<AxPledgeContract> own;
    for (const AxPledgeContract& c : axPledgeContractsOf(a))
        if (product_.ownsInitialContract(c))
            own << c;
    contracts_ = own;
    // The list is replaced without the choice's side effects (no stock is dropped). The
    // chosen contract is kept by its number; a list without it chooses none, so no check
    // or order goes without its repurchase date.
    auto* picker = contractPicker_;
    picker->setOnChosen({});
    picker->setItems(own);
    takeContract(picker->selectedIndex());
    picker->setOnChosen([this](int index) {
        takeContract(index);
        clearStock();
    });
    formChanged();
    askTrial(false);
}

void AxPledgeFinanceEntrustPage::takeContract(int index)
{
    ratioVolume_.clear();
    if (index < 0 || index >= contracts_.size()) {
        curSrpKind_.clear();
        setValue(QStringLiteral("履约保障比"), QStringLiteral("--"));
        return;
    }
    curSrpKind_ = contracts_[index].value(QStringLiteral("AxSrpKindKey"));
    showContractRatio();
}

void AxPledgeFinanceEntrustPage::showContractRatio()
{
    const AxPledgeContract* c = contractPicker_ ? contractPicker_->chosen() : nullptr;
    if (!c) {
        setValue(QStringLiteral("履约保障比"), QStringLiteral("--"));
        return;
    }
    setValue(QStringLiteral("履约保障比"),
             axPledgeGuaranteeRatio(c->value(QStringLiteral("AxAvMarginRatioKey")), c->value(QStringLiteral("AxRealBackBalanceKey")),
                                    c->value(QStringLiteral("AxEntrustBalanceKey"))));
}

void AxPledgeFinanceEntrustPage::step(int direction)
{
    const qint64 now = axPledgeWholeAmount(amountField_->text()).value_or(0);
    const qint64 next = direction < 0 ? (now <= 100 ? 0 : now - 100) : now + 100;
    amountField_->setText(QString::number(next));
    formChanged();
    if (next <= 0)
        return;
    colourAmount();
    if (!code().isEmpty())
        askTrial(kind_ == Order);
}

void AxPledgeFinanceEntrustPage::colourAmount()
{
    const QString text = amountField_->text();
    const qint64 v = axPledgeWholeAmount(text).value_or(0);
    bool red;
    if (kind_ == Order)
        red = v < kPledgeMinimumLoan || double(v) > borrowable_;
    else
        red = v <= 0 || double(v) > availableVolume_;
    amountField_->setTextColor(red ? pledgeHex("#f24957") : pledgeHex("#1e1e1e"));
}

bool AxPledgeFinanceEntrustPage::amountValid() const
{
    const QString text = amountField_->text().trimmed();
    const std::optional<qint64> v = axPledgeWholeAmount(text);
    if (!v || *v == 0 || text.startsWith(QLatin1Char('0')))
        return false;
    if (kind_ == Order)
        return *v >= kPledgeMinimumLoan && double(*v) <= borrowable_;
    return double(*v) <= availableVolume_;
}

} // namespace ax
