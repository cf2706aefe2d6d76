#include "trade/derivatives/options_pages/AxOptionCoveredPage.h"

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

AX_REGISTER_FACTORY(AxOptionCoveredPage, "createPage:", &AxOptionCoveredPage::createPage);

namespace {
using Kit = AxOptionPageKit;
} // namespace

QStringList AxOptionCoveredPage::typeTitles() { return {QStringLiteral("备兑证券锁定"), QStringLiteral("备兑证券解锁")}; }

QObject* AxOptionCoveredPage::createPage(const QVariant&) { return create<AxOptionCoveredPage>(QStringLiteral("备兑划转")); }

AxOptionCoveredPage::AxOptionCoveredPage(const axp::Rect& frame)
    : AxOptionFormPage(frame, Look{{QStringLiteral("划转类型"), QStringLiteral("证券代码"), QStringLiteral("证券名称"),
                                    QStringLiteral("最大委托"), QStringLiteral("委托数量")},
                                   1, 250, QString()})
{
    // The security's look-up belongs to the code typed; the maximum to the code, its exchange
    // and the direction.
    gate_.declare(kCodeSender, [this] { return AxFormKey{{AxFormKey::Code, stockCodeField_ ? stockCodeField_->text() : QString()}}; });
    gate_.declare(kAmountSender, [this] {
        const AxStockAccountModel* account = Kit::accountOf(exchangeType_);
        return AxFormKey{{AxFormKey::Security, stockCodeField_ ? stockCodeField_->text().trimmed() : QString()},
                         {AxFormKey::Market, exchangeType_},
                         {AxFormKey::Account, account ? account->stockAccount : QString()},
                         {AxFormKey::Mode, entrustBs()}};
    }).clears([this] { avaiBuyAmountView_->setText(QString()); });
    gate_.watch([this] { return AxFormKey{{AxFormKey::Amount, amountField_ ? amountField_->text().trimmed() : QString()}}; });
    choices_ = typeTitles();
    addChoiceField(0)->setText(choices_.first());
    addCodeField(1, QStringLiteral("请输入证券代码"));
    stockNameView_ = addValueLabel(2);
    avaiBuyAmountView_ = addValueLabel(3);
    addAmountField(4, QStringLiteral("请输入委托数量"));
    amountField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { gate_.refresh(); }, this);
    addButtons([this] { resetButtonPressed(); });
}

// --- typing ----------------------------------------------------------------------------------

void AxOptionCoveredPage::codeChanged()
{
    // Another code: the last one's exchange, account, name and maximum are not its own.
    clearTextField();
    if (stockCodeField_->text().size() == 6)
        askCode(kCodeSender);
}

void AxOptionCoveredPage::clearTextField()
{
    exchangeType_.clear();
    avaiBuyAmountView_->setText(QString());
    stockNameView_->setText(QString());
    amountField_->setText(QString());
    gate_.refresh();
}

void AxOptionCoveredPage::chooseType(int row)
{
    if (row < 0 || row > 1)
        return;
    choiceRow_ = row;
    choiceField_->setText(typeTitles()[row]);
    // The other direction has another maximum: the one shown goes at once (and an open
    // confirmation with it), the new one is asked.
    gate_.refresh();
    if (stockCodeField_->text().size() == 6)
        requestMaximum();
}

// --- requests and answers --------------------------------------------------------------------

template <class P>
void AxOptionCoveredPage::fillCommon(P& p) const
{
    const AxUserTradeInfoModels* record = Kit::optionSession();
    const AxStockAccountModel* account = Kit::accountOf(exchangeType_);
    p.setFundAccountComm(record ? record->optionFundAccountComm : QString());
    p.setFundAccountOpt(record ? record->optionFundAccountOpt : QString());
    p.setOptionAccount(account ? account->stockAccount : QString());
    p.setStockCode(stockCodeField_->text().trimmed());
    p.setExchangeType(exchangeType_);
    p.setEntrustBs(entrustBs());
    if (AxConfigration::readConfigWithKey(QStringLiteral("custumer_type_flag")).toString() == QLatin1String("rosk"))
        p.setSeatNo(account ? account->seatNo : QString());
}

void AxOptionCoveredPage::requestMaximum()
{
    if (exchangeType_.isEmpty())
        return;
    Kit::sendStamped<AxOptionTranferAmountPacket>(
        kAmountSender, this, [this](AxOptionTranferAmountPacket& p) { fillCommon(p); }, &gate_);
}

bool AxOptionCoveredPage::onNetResponse(AxNetEvent& event)
{
    const AxByteData* body = takeGated(event);
    if (!body)
        return true;
    if (event.getSenderId() == kCodeSender) {
        auto answer = AxQurnStockExQuery::initWithStream(*body);
        if (answer->getRowCount() == 2)
            stockNameView_->setText(answer->getStockName().value_or(QString()));
        exchangeType_ = answer->getExchangeType().value_or(QString()).trimmed();
        requestMaximum();
    } else if (event.getSenderId() == kAmountSender) {
        avaiBuyAmountView_->setText(
            AxOptionTranferAmountPacket::initWithStream(*body)->getEnableAmount().value_or(QStringLiteral("0")));
    }
    return true;
}

// --- submitting ------------------------------------------------------------------------------

QString AxOptionCoveredPage::check() const
{
    if (stockCodeField_->text().trimmed().isEmpty())
        return QStringLiteral("证券代码不能为0或空，请确认并重新输入");
    if (!Kit::isPositiveAmount(amountField_->text()))
        return QStringLiteral("委托数量不能为0或空，请确认并重新输入");
    // The exchange of the code typed last is known only once its search has answered.
    if (exchangeType_.isEmpty())
        return QStringLiteral("证券代码的市场未知，请确认证券代码");
    if (!Kit::accountOf(exchangeType_))
        return QStringLiteral("没有该市场的期权账户");
    // Above the maximum the counter answered for this code and direction nothing can move.
    bool known = false;
    const qint64 most = avaiBuyAmountView_->text().trimmed().toLongLong(&known);
    if (known && axp::leadingInteger(amountField_->text().trimmed()) > most)
        return QStringLiteral("委托数量不能大于最大委托%1，请确认并重新输入").arg(most);
    return QString();
}

QString AxOptionCoveredPage::confirmationText(AxMoneyRequest& transfer) const
{
    transfer.context().shown[QStringLiteral("entrust_bs")] =
        transfer.value(QStringLiteral("entrust_bs")) == QLatin1String("2") ? typeTitles()[1] : typeTitles()[0];
    return QStringLiteral("划转类型:%1\n证券代码:%2\n证券名称:%3\n委托数量:%4")
        .arg(transfer.context().shown.value(QStringLiteral("entrust_bs")), transfer.value(QStringLiteral("stock_code")),
             transfer.context().shown.value(QStringLiteral("stock_name")), transfer.value(QStringLiteral("entrust_amount")));
}

std::unique_ptr<AxMoneyRequest> AxOptionCoveredPage::transferRequest() const
{
    if (!check().isEmpty())
        return nullptr;
    auto p = std::make_shared<AxOptionTranferPacket>();
    if (!Kit::stamp(*p))
        return nullptr;
    fillCommon(*p);
    p->setEntrustAmount(QString::number(axp::leadingInteger(amountField_->text().trimmed())));
    AxMoneyContext context;
    context.security = stockCodeField_->text().trimmed();
    context.account = Kit::accountKey();
    gate_.stamp(context);
    context.shown[QStringLiteral("stock_name")] = stockNameView_->text();
    return std::make_unique<AxMoneyRequest>(p, context);
}

void AxOptionCoveredPage::outcomeArrived(const AxMoneyOutcome& o)
{
    // Locked or unlocked, or found so once the lockable shares were asked: the form lets
    // go of it; whatever became of it, the shares are asked again.
    if (o.placed() && o.context.security == stockCodeField_->text().trimmed())
        resetButtonPressed();
    else if (!o.sessionRenewed && stockCodeField_->text().size() == 6)
        requestMaximum(); // the shares as they are now
}

void AxOptionCoveredPage::resetButtonPressed()
{
    clearTextField();
    stockCodeField_->setText(QString());
    stockNameView_->setText(QString());
    avaiBuyAmountView_->setText(QString());
    amountField_->setText(QString());
    choiceRow_ = 0;
    choiceField_->setText(typeTitles().first());
    gate_.refresh();
}

} // namespace ax
