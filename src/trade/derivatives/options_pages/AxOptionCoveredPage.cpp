#include "trade/derivatives/options_pages/AxOptionCoveredPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "config/AxConfigration.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "trade/derivatives/futures_pages/AxFutsPageKit.h"
#include "trade/derivatives/options/AxOptionPackets.h"
#include "trade/derivatives/options_pages/AxOptionPageKit.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/textfield/AxTextField.h"

namespace ax {

AX_REGISTER_FACTORY(AxOptionCoveredPage, "createPage:", &AxOptionCoveredPage::createPage);

namespace {
using Kit = AxOptionPageKit;
const QString kDigits = QStringLiteral("0123456789");
} // namespace

QStringList AxOptionCoveredPage::typeTitles() { return {QStringLiteral("备兑证券锁定"), QStringLiteral("备兑证券解锁")}; }

QObject* AxOptionCoveredPage::createPage(const QVariant&)
{
    auto* page = new AxOptionCoveredPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(QStringLiteral("备兑划转"));
    return page;
}

AxOptionCoveredPage::AxOptionCoveredPage(const axp::Rect& frame) : AxViewPage(frame)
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
    setMenuStatus(2);
    setBackgroundColor(QColor(QStringLiteral("#f3f3f4")));
    const double w = frame.width();
    form_ = new AxOptionKeyboardForm(axp::Rect(0, 0, w, frame.height()), this);
    const char* captions[] = {"划转类型", "证券代码", "证券名称", "最大委托", "委托数量"};
    for (int i = 0; i < 5; ++i) {
        Kit::strip(form_, 45 * i, w, 1);
        Kit::caption(form_, axp::Rect(10, 45 * i + 7, 102, 30), QString::fromUtf8(captions[i]), 14);
    }
    coveredTypeField_ = Kit::choiceField(form_, axp::Rect(112, 7, w - 112, 30), 14, false);
    coveredTypeField_->setDelegate(this);
    coveredTypeField_->setText(typeTitles().first());
    stockCodeField_ = Kit::entryField(form_, axp::Rect(112, 52, w - 122, 30), QStringLiteral("请输入证券代码"), 14, false);
    static_cast<AxTextField*>(stockCodeField_)->setAxKeyboardType(AxKeyboardNumber);
    stockCodeField_->setDelegate(this);
    stockCodeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { stockCodeChanged(); }, this);
    stockNameView_ = Kit::valueLabel(form_, axp::Rect(112, 97, w - 122, 30), 14);
    avaiBuyAmountView_ = Kit::valueLabel(form_, axp::Rect(112, 142, w - 122, 30), 14);
    amountField_ = Kit::entryField(form_, axp::Rect(112, 187, w - 122, 30), QStringLiteral("请输入委托数量"), 14, false);
    amountField_->setNumberInput(0);
    static_cast<AxTextField*>(amountField_)->setAxKeyboardType(AxKeyboardNumber);
    amountField_->setDelegate(this);
    amountField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { gate_.refresh(); }, this);
    const double c = (w - 40) / 2;
    submitButton_ = Kit::formButton(form_, axp::Rect(10, 250, c, 45), QStringLiteral("提交"), "trade_btn_buy");
    submitButton_->setKeptAboveKeyboard(true);
    submitButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { submitButtonPressed(); }, this);
    resetButton_ = Kit::formButton(form_, axp::Rect(c + 30, 250, c, 45), QStringLiteral("重置"), "trade_btn_clear");
    resetButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetButtonPressed(); }, this);
}

void AxOptionCoveredPage::layoutSubviews()
{
    AxViewPage::layoutSubviews();
    form_->setFrame(axp::Rect(0, 0, width(), height()));
    if (!form_->isScrollEnabled())
        form_->setContentSize(axp::Size(width(), height()));
}

AxOptionCoveredPage::~AxOptionCoveredPage()
{
    AxNetworkController::removeNetworkListener(this);
    if (sheet_)
        sheet_->setSheetDelegate(nullptr);
}

// --- typing ----------------------------------------------------------------------------------

bool AxOptionCoveredPage::textFieldShouldBeginEditing(axp::TextField* field)
{
    if (field != coveredTypeField_)
        return true;
    endEditing();
    if (!sheet_)
        sheet_ = AxPickerViewSheet::showOneColumn(typeTitles(), typeRow_, QStringLiteral("划转类型"), this);
    return false;
}

bool AxOptionCoveredPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                                  axp::TextRange range,
                                                                                  const QString& text)
{
    if (field == stockCodeField_)
        return Kit::onlyOf(text, kDigits) && Kit::textAfter(field->text(), range, text).size() <= 6;
    if (field == amountField_)
        return Kit::onlyOf(text, kDigits);
    return true;
}

bool AxOptionCoveredPage::textFieldShouldReturn(axp::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

void AxOptionCoveredPage::endEditing()
{
    for (axp::TextField* f : {stockCodeField_, amountField_})
        f->resignFirstResponder();
}

void AxOptionCoveredPage::stockCodeChanged()
{
    // Another code: the last one's exchange, account, name and maximum are not its own.
    clearTextField();
    const QString text = stockCodeField_->text();
    if (text.size() != 6)
        return;
    auto p = std::make_shared<AxQurnStockExQuery>();
    p->setType(4);
    p->setCount(10);
    p->setCode(text);
    Kit::send(p, kCodeSender, this, &gate_);
}

void AxOptionCoveredPage::clearTextField()
{
    exchangeType_.clear();
    avaiBuyAmountView_->setText(QString());
    stockNameView_->setText(QString());
    amountField_->setText(QString());
    gate_.refresh();
}

bool AxOptionCoveredPage::onSheetDidDone()
{
    const auto* picker = sheet_ ? dynamic_cast<AxPickerView*>(sheet_->currentView()) : nullptr;
    chooseType(picker ? int(picker->currentrow()) : typeRow_);
    return true;
}

void AxOptionCoveredPage::chooseType(int row)
{
    if (row < 0 || row > 1)
        return;
    typeRow_ = row;
    coveredTypeField_->setText(typeTitles()[row]);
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
    if (!gate_.take(event))
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        if (window())
            AxFutsPageKit::alert(QString(), v.errorInfo, {QStringLiteral("确定")});
        return true;
    }
    const AxByteData* body = event.getMessageBody();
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
    return QString();
}

void AxOptionCoveredPage::submitButtonPressed()
{
    endEditing();
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this) || orderPending())
        return;
    if (const QString problem = check(); !problem.isEmpty()) {
        AxFutsPageKit::message(problem);
        return;
    }
    std::unique_ptr<AxMoneyRequest> transfer = transferRequest();
    if (!transfer) {
        AxFutsPageKit::message(QStringLiteral("请先登录期权账户"));
        return;
    }
    transfer->context().shown[QStringLiteral("entrust_bs")] =
        transfer->value(QStringLiteral("entrust_bs")) == QLatin1String("2") ? typeTitles()[1] : typeTitles()[0];
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("确认信息");
    confirmation.message = QStringLiteral("划转类型:%1\n证券代码:%2\n证券名称:%3\n委托数量:%4")
                               .arg(transfer->context().shown.value(QStringLiteral("entrust_bs")),
                                    transfer->value(QStringLiteral("stock_code")),
                                    transfer->context().shown.value(QStringLiteral("stock_name")),
                                    transfer->value(QStringLiteral("entrust_amount")));
    QPointer<AxOptionCoveredPage> page(this);
    confirmation.gate = [page](std::function<void()> proceed, std::function<void()>) {
        if (page)
            page->setPending(true);
        proceed();
    };
    gate_.confirm(std::move(transfer), std::move(confirmation));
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

void AxOptionCoveredPage::setPending(bool on)
{
    pending_ = on;
    submitButton_->setEnabled(!on);
}

bool AxOptionCoveredPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    setPending(false);
    // Locked or unlocked, or found so once the lockable shares were asked: the form lets
    // go of it; whatever became of it, the shares are asked again.
    if (o.placed() && o.context.security == stockCodeField_->text().trimmed())
        resetButtonPressed();
    else if (!o.sessionRenewed && stockCodeField_->text().size() == 6)
        requestMaximum(); // the shares as they are now

    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o);
    return true;
}

void AxOptionCoveredPage::resetButtonPressed()
{
    clearTextField();
    stockCodeField_->setText(QString());
    stockNameView_->setText(QString());
    avaiBuyAmountView_->setText(QString());
    amountField_->setText(QString());
    typeRow_ = 0;
    coveredTypeField_->setText(typeTitles().first());
    gate_.refresh();
}

} // namespace ax
