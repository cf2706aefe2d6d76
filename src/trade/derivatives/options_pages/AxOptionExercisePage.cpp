#include "trade/derivatives/options_pages/AxOptionExercisePage.h"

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

AX_REGISTER_FACTORY(AxOptionExercisePage, "createPage:", &AxOptionExercisePage::createPage);

namespace {
using Kit = AxOptionPageKit;
const QString kDigits = QStringLiteral("0123456789");
} // namespace

QObject* AxOptionExercisePage::createPage(const QVariant&)
{
    auto* page = new AxOptionExercisePage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(QStringLiteral("期权行权"));
    return page;
}

AxOptionExercisePage::AxOptionExercisePage(const axp::Rect& frame) : AxViewPage(frame)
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
    setMenuStatus(2);
    setBackgroundColor(QColor(QStringLiteral("#f3f3f4")));
    const double w = frame.width();
    form_ = new AxOptionKeyboardForm(axp::Rect(0, 0, w, frame.height()), this);
    const char* captions[] = {"标的证券", "合约代码", "合约名称", "可用资金", "可行权数", "行权数量"};
    for (int i = 0; i < 6; ++i) {
        Kit::strip(form_, 45 * i, w, 0.5);
        Kit::caption(form_, axp::Rect(10, 45 * i + 7, 102, 30), QString::fromUtf8(captions[i]), 14);
    }
    stockCodeField_ = Kit::entryField(form_, axp::Rect(112, 7, w - 122, 30), QStringLiteral("请输入标的证券"), 14, false);
    static_cast<AxTextField*>(stockCodeField_)->setAxKeyboardType(AxKeyboardNumber);
    stockCodeField_->setDelegate(this);
    stockCodeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { stockCodeChanged(); }, this);
    optionCodeField_ = Kit::choiceField(form_, axp::Rect(112, 52, w - 112, 30), 14, false);
    optionCodeField_->setPlaceholder(QStringLiteral("请选择合约代码"));
    optionCodeField_->setDelegate(this);
    optionNameView_ = Kit::valueLabel(form_, axp::Rect(112, 97, w - 122, 30), 14);
    moneyView_ = Kit::valueLabel(form_, axp::Rect(112, 142, w - 122, 30), 14);
    avaiBuyAmountView_ = Kit::valueLabel(form_, axp::Rect(112, 187, w - 122, 30), 14);
    amountField_ = Kit::entryField(form_, axp::Rect(112, 232, w - 122, 30), QStringLiteral("请输入行权数量"), 14, false);
    amountField_->setNumberInput(0);
    static_cast<AxTextField*>(amountField_)->setAxKeyboardType(AxKeyboardNumber);
    amountField_->setDelegate(this);
    const double c = (w - 40) / 2;
    submitButton_ = Kit::formButton(form_, axp::Rect(10, 280, c, 45), QStringLiteral("提交"), "trade_btn_buy");
    submitButton_->setKeptAboveKeyboard(true);
    submitButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { submitButtonPressed(); }, this);
    resetButton_ = Kit::formButton(form_, axp::Rect(c + 30, 280, c, 45), QStringLiteral("重置"), "trade_btn_clear");
    resetButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetAction(); }, this);
    requestPositions();
    requestAssets();
}

void AxOptionExercisePage::layoutSubviews()
{
    AxViewPage::layoutSubviews();
    form_->setFrame(axp::Rect(0, 0, width(), height()));
    if (!form_->isScrollEnabled())
        form_->setContentSize(axp::Size(width(), height()));
}

AxOptionExercisePage::~AxOptionExercisePage()
{
    AxNetworkController::removeNetworkListener(this);
    if (sheet_)
        sheet_->setSheetDelegate(nullptr);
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

bool AxOptionExercisePage::textFieldShouldBeginEditing(axp::TextField* field)
{
    if (field != optionCodeField_)
        return true;
    endEditing();
    if (!sheet_)
        sheet_ = AxPickerViewSheet::showOneColumn(optionCodeArray_, entryRow_, QStringLiteral("合约代码"), this);
    return false;
}

bool AxOptionExercisePage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                                   axp::TextRange range,
                                                                                   const QString& text)
{
    if (field == stockCodeField_)
        return Kit::onlyOf(text, kDigits) && Kit::textAfter(field->text(), range, text).size() <= 6;
    if (field == amountField_)
        return Kit::onlyOf(text, kDigits);
    return true;
}

bool AxOptionExercisePage::textFieldShouldReturn(axp::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

void AxOptionExercisePage::endEditing()
{
    for (axp::TextField* f : {stockCodeField_, optionCodeField_, amountField_})
        f->resignFirstResponder();
}

void AxOptionExercisePage::stockCodeChanged()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    const QString text = stockCodeField_->text();
    if (text.size() == 6) {
        auto p = std::make_shared<AxQurnStockExQuery>();
        p->setType(4);
        p->setCount(10);
        p->setCode(text);
        Kit::send(p, kCodeSender, this, &gate_);
    } else {
        clearTextField();
    }
}

void AxOptionExercisePage::clearTextField()
{
    optionNameView_->setText(QString());
    optionCodeField_->setText(QString());
    optionCodeArray_.clear();
    entryRow_ = 0;
    chosenPosition_ = -1;
    amountField_->setText(QString());
    avaiBuyAmountView_->setText(QString());
    AxMoneyLifecycle::sharedManager().withdraw(this);
}

// --- answers ---------------------------------------------------------------------------------

bool AxOptionExercisePage::onNetResponse(AxNetEvent& event)
{
    if (!gate_.take(event))
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        if (window())
            AxFutsPageKit::alert(QStringLiteral("错误信息"), v.errorInfo, {QStringLiteral("确定")});
        return true;
    }
    const AxByteData* body = event.getMessageBody();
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
    optionCodeArray_.clear();
    for (const Position& p : optionHold_)
        if (p.stockCode == stockCode)
            optionCodeArray_ << entryOf(p);
    entryRow_ = 0;
    chosenPosition_ = -1;
    optionNameView_->setText(QString());
    avaiBuyAmountView_->setText(QString());
    optionCodeField_->setText(optionCodeArray_.value(0));
    chooseEntry(0);
}

bool AxOptionExercisePage::onSheetDidDone()
{
    const auto* picker = sheet_ ? dynamic_cast<AxPickerView*>(sheet_->currentView()) : nullptr;
    chooseEntry(picker ? int(picker->currentrow()) : entryRow_);
    return true;
}

void AxOptionExercisePage::chooseEntry(int row)
{
    if (optionCodeArray_.isEmpty() || row < 0 || row >= optionCodeArray_.size())
        return;
    AxMoneyLifecycle::sharedManager().withdraw(this);
    entryRow_ = row;
    const QString entry = optionCodeArray_[row];
    optionCodeField_->setText(entry);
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
    if (optionCodeField_->text().trimmed().isEmpty())
        return QStringLiteral("合约代码不能为0或空，请确认并重新输入");
    const Position* p = chosen();
    if (!p || p->code != codeOfEntry(optionCodeField_->text()))
        return QStringLiteral("没有该合约的持仓，请重新选择合约代码");
    if (!Kit::isPositiveAmount(amountField_->text()))
        return QStringLiteral("行权数量不能为0或空，请确认并重新输入");
    if (!Kit::accountOf(p->exchangeType))
        return QStringLiteral("没有该市场的期权账户");
    return QString();
}

void AxOptionExercisePage::submitButtonPressed()
{
    endEditing();
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this) || orderPending())
        return;
    if (const QString problem = check(); !problem.isEmpty()) {
        AxFutsPageKit::message(problem);
        return;
    }
    std::unique_ptr<AxMoneyRequest> exercise = exerciseRequest();
    if (!exercise) {
        AxFutsPageKit::message(QStringLiteral("请先登录期权账户"));
        return;
    }
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("确认信息");
    confirmation.message = QStringLiteral("标的证券:%1\n合约代码:%2\n合约名称:%3\n行权数量:%4")
                               .arg(exercise->context().shown.value(QStringLiteral("stock_code")),
                                    exercise->value(QStringLiteral("option_code")),
                                    exercise->context().shown.value(QStringLiteral("option_name")),
                                    exercise->value(QStringLiteral("entrust_amount")));
    QPointer<AxOptionExercisePage> page(this);
    confirmation.gate = [page](std::function<void()> proceed, std::function<void()>) {
        if (page)
            page->setPending(true);
        proceed();
    };
    AxMoneyLifecycle::sharedManager().confirm(std::move(exercise), std::move(confirmation), this);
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

void AxOptionExercisePage::setPending(bool on)
{
    pending_ = on;
    submitButton_->setEnabled(!on);
}

bool AxOptionExercisePage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    setPending(false);
    // Exercised, or found so once the list was asked: what was exercised has left the
    // positions.
    if (o.placed()) {
        requestPositions();
        if (const Position* p = chosen(); p && p->code == o.context.security)
            resetAction();
    }
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o);
    return true;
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
    optionCodeField_->setText(QString());
    amountField_->setText(QString());
    optionNameView_->setText(QString());
    avaiBuyAmountView_->setText(QString());
    moneyView_->setText(QString());
    chosenPosition_ = -1;
    requestAssets();
}

} // namespace ax
