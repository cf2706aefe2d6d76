#include "trade/derivatives/options_pages/AxOptionExercisePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "config/AxConfigration.h"
#include "network/AxNetEvent.h"
#include "platform/NumberText.h"
#include "platform/ui/Label.h"
#include "trade/derivatives/options/AxOptionPackets.h"
#include "trade/derivatives/options_pages/AxOptionPageKit.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxOptionExercisePage, "createPage:", &AxOptionExercisePage::createPage);

namespace {
using Kit = AxOptionPageKit;
} // namespace

QObject* AxOptionExercisePage::createPage(const QVariant&) { return create<AxOptionExercisePage>(QStringLiteral("期权行权")); }

AxOptionExercisePage::AxOptionExercisePage(const axp::Rect& frame)
    : AxOptionFormPage(frame, Look{{QStringLiteral("标的证券"), QStringLiteral("合约代码"), QStringLiteral("合约名称"),
                                    QStringLiteral("可用资金"), QStringLiteral("可行权数"), QStringLiteral("行权数量")},
                                   0.5, 280, QStringLiteral("错误信息")})
{
    // Positions and funds belong to the customer, the look-up to the code typed, the
    // exercisable amount to the position chosen and its exchange.
    const auto client = [] { return AxFormKey{{AxFormKey::Client, Kit::accountKey()}}; };
    gate_.declare(kAssetsSender, client);
    gate_.declare(kHoldSender, client);
    gate_.declare(kCodeSender, [this] { return AxFormKey{{AxFormKey::Code, stockCodeField_ ? stockCodeField_->text() : QString()}}; });
    gate_.declare(kAmountSender, [this] {
        const Position* p = chosen();
        return AxFormKey{{AxFormKey::Contract, p ? p->code : QString()}, {AxFormKey::Market, exchangeType_}};
    });
    addCodeField(0, QStringLiteral("请输入标的证券"));
    addChoiceField(1)->setPlaceholder(QStringLiteral("请选择合约代码"));
    optionNameView_ = addValueLabel(2);
    moneyView_ = addValueLabel(3);
    avaiBuyAmountView_ = addValueLabel(4);
    addAmountField(5, QStringLiteral("请输入行权数量"));
    addButtons([this] { resetAction(); });
    requestPositions();
    requestAssets();
}

QString AxOptionExercisePage::entryOf(const Position& p)
{
    const QString role = p.holdType == QLatin1String("0")   ? QStringLiteral("权利方")
                         : p.holdType == QLatin1String("1") ? QStringLiteral("义务方")
                                                            : QString();
    return QStringLiteral("%1     %2").arg(p.code, role);
}

void AxOptionExercisePage::requestPositions() { Kit::sendStamped<AxOptionHoldQuery>(kHoldSender, this, {}, &gate_); }

void AxOptionExercisePage::requestAssets()
{
    Kit::sendStamped<AxOptionAssetsQuery>(
        kAssetsSender, this, [](AxOptionAssetsQuery& p) { p.setMoneyType(QStringLiteral("0")); }, &gate_);
}

// --- typing ----------------------------------------------------------------------------------

void AxOptionExercisePage::codeChanged()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    if (stockCodeField_->text().size() == 6)
        askCode(kCodeSender);
    else
        clearTextField();
}

void AxOptionExercisePage::clearTextField()
{
    optionNameView_->setText(QString());
    choiceField_->setText(QString());
    choices_.clear();
    choiceRow_ = 0;
    chosenPosition_ = -1;
    amountField_->setText(QString());
    avaiBuyAmountView_->setText(QString());
    AxMoneyLifecycle::sharedManager().withdraw(this);
}

// --- answers ---------------------------------------------------------------------------------

bool AxOptionExercisePage::onNetResponse(AxNetEvent& event)
{
    const AxByteData* body = takeGated(event);
    if (!body)
        return true;
    switch (event.getSenderId()) {
    case kAssetsSender:
        moneyView_->setText(AxOptionAssetsQuery::initWithStream(*body)->getEnableBalance().value_or(QString()));
        break;
    case kHoldSender: {
        auto answer = AxOptionHoldQuery::initWithStream(*body);
        optionHold_.clear();
        answer->beforeFirst();
        while (answer->nextRow())
            optionHold_.append({answer->getOptionCode().value_or(QString()).trimmed(), answer->getOptionName().value_or(QString()),
                                answer->getStockCode().value_or(QString()).trimmed(),
                                answer->getOptholdType().value_or(QString()), answer->getExchangeType().value_or(QString())});
        holdLoaded_ = true;
        break;
    }
    case kCodeSender: {
        auto answer = AxQurnStockExQuery::initWithStream(*body);
        exchangeType_ = answer->getExchangeType().value_or(QString());
        if (answer->getRowCount() == 2 && holdLoaded_)
            rebuildEntries(answer->getStockCode().value_or(QString()).trimmed());
        break;
    }
    case kAmountSender:
        // An amount asked before the form was cleared names no chosen contract.
        if (chosen())
            avaiBuyAmountView_->setText(
                AxOptionEntrustAmountPacket::initWithStream(*body)->getEnableAmount().value_or(QStringLiteral("0")));
        break;
    default: break;
    }
    return true;
}

void AxOptionExercisePage::rebuildEntries(const QString& stockCode)
{
    choices_.clear();
    for (const Position& p : optionHold_)
        if (p.stockCode == stockCode)
            choices_ << entryOf(p);
    choiceRow_ = 0;
    chosenPosition_ = -1;
    optionNameView_->setText(QString());
    avaiBuyAmountView_->setText(QString());
    choiceField_->setText(choices_.value(0));
    chooseEntry(0);
}

void AxOptionExercisePage::chooseEntry(int row)
{
    if (choices_.isEmpty() || row < 0 || row >= choices_.size())
        return;
    AxMoneyLifecycle::sharedManager().withdraw(this);
    choiceRow_ = row;
    const QString entry = choices_[row];
    choiceField_->setText(entry);
    const QString code = codeOfEntry(entry);
    chosenPosition_ = -1;
    for (int i = 0; i < optionHold_.size(); ++i)
        if (optionHold_[i].code == code) {
            chosenPosition_ = i;
            break;
        }
    // A contract no position holds is no contract to exercise: another position's name
    // and exchange are never taken for it.
    const Position* p = chosen();
    optionNameView_->setText(p ? p->name : QString());
    avaiBuyAmountView_->setText(QString());
    if (!p)
        return;
    const AxStockAccountModel* account = Kit::accountOf(exchangeType_.isEmpty() ? p->exchangeType : exchangeType_);
    const QString exchange = exchangeType_;
    Kit::sendStamped<AxOptionEntrustAmountPacket>(
        kAmountSender, this,
        [&](AxOptionEntrustAmountPacket& q) {
            q.setOptionCode(code);
            q.setEntrustPrice(QStringLiteral("0"));
            q.setEntrustProp(QStringLiteral("OTE"));
            q.setEntrustOc(QStringLiteral("X"));
            q.setCoveredFlag(QStringLiteral("0"));
            q.setExchangeType(exchange);
            q.setOptionAccount(account ? account->stockAccount : QString());
            q.setEntrustBs(QStringLiteral("1"));
        },
        &gate_);
}

const AxOptionExercisePage::Position* AxOptionExercisePage::chosen() const
{
    return chosenPosition_ >= 0 && chosenPosition_ < optionHold_.size() ? &optionHold_[chosenPosition_] : nullptr;
}

// --- submitting ------------------------------------------------------------------------------

QString AxOptionExercisePage::check() const
{
    if (stockCodeField_->text().trimmed().isEmpty())
        return QStringLiteral("标的证券不能为0或空，请确认并重新输入");
    if (choiceField_->text().trimmed().isEmpty())
        return QStringLiteral("合约代码不能为0或空，请确认并重新输入");
    const Position* p = chosen();
    if (!p || p->code != codeOfEntry(choiceField_->text()))
        return QStringLiteral("没有该合约的持仓，请重新选择合约代码");
    if (!Kit::isPositiveAmount(amountField_->text()))
        return QStringLiteral("行权数量不能为0或空，请确认并重新输入");
    if (!Kit::accountOf(p->exchangeType))
        return QStringLiteral("没有该市场的期权账户");
    return QString();
}

QString AxOptionExercisePage::confirmationText(AxMoneyRequest& exercise) const
{
    return QStringLiteral("标的证券:%1\n合约代码:%2\n合约名称:%3\n行权数量:%4")
        .arg(exercise.context().shown.value(QStringLiteral("stock_code")), exercise.value(QStringLiteral("option_code")),
             exercise.context().shown.value(QStringLiteral("option_name")), exercise.value(QStringLiteral("entrust_amount")));
}

std::unique_ptr<AxMoneyRequest> AxOptionExercisePage::exerciseRequest() const
{
    const Position* p = chosen();
    if (!p || !check().isEmpty())
        return nullptr;
    const AxStockAccountModel* account = Kit::accountOf(p->exchangeType);
    auto q = std::make_shared<AxOptionEntrustPacket>();
    if (!account || !Kit::stamp(*q))
        return nullptr;
    const bool emptyCovered = AxConfigration::readConfigWithKey(QStringLiteral("counter_type")).toString() == QLatin1String("2");
    q->setExchangeType(p->exchangeType);
    q->setOptionAccount(account->stockAccount);
    q->setOptionCode(p->code);
    q->setEntrustAmount(QString::number(axp::leadingInteger(amountField_->text().trimmed())));
    q->setEntrustPrice(QStringLiteral("0"));
    q->setEntrustBs(QStringLiteral("1"));
    q->setEntrustOc(QStringLiteral("X"));
    q->setCoveredFlag(emptyCovered ? QString() : QStringLiteral("0"));
    q->setEntrustProp(QStringLiteral("OTE"));
    AxMoneyContext context;
    context.security = p->code;
    context.account = Kit::accountKey();
    gate_.stamp(context);
    context.shown[QStringLiteral("stock_code")] = stockCodeField_->text().trimmed();
    context.shown[QStringLiteral("option_name")] = p->name;
    return std::make_unique<AxMoneyRequest>(q, context);
}

void AxOptionExercisePage::outcomeArrived(const AxMoneyOutcome& o)
{
    // Exercised, or found so once the list was asked: what was exercised has left the
    // positions.
    if (o.placed()) {
        requestPositions();
        if (const Position* p = chosen(); p && p->code == o.context.security)
            resetAction();
    }
}

void AxOptionExercisePage::moneyListDidAnswer(const AxMoneyFunction&)
{
    // An exercise that may have gone moved the funds and the positions.
    requestPositions();
    requestAssets();
}

void AxOptionExercisePage::resetAction()
{
    stockCodeField_->setText(QString());
    choiceField_->setText(QString());
    amountField_->setText(QString());
    optionNameView_->setText(QString());
    avaiBuyAmountView_->setText(QString());
    moneyView_->setText(QString());
    chosenPosition_ = -1;
    requestAssets();
}

} // namespace ax
