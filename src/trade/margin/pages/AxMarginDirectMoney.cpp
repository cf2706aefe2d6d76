#include "trade/margin/pages/AxMarginDirectMoney.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxShellServices.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/entrust/AxEntrustAnswer.h"
#include "trade/margin/pages/AxMarginRepayment.h"
#include "trade/margin/pages/AxMarginStamp.h"
#include "trade/margin/protocol/AxMarginOrderPackets.h"
#include "trade/margin/protocol/AxMarginQueryPackets.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/textfield/AxTextField.h"

namespace ax {

AX_REGISTER_FACTORY(AxMarginDirectMoney, "createPage:", &AxMarginDirectMoney::createPage);
AX_REGISTER_FACTORY(AxMarginInterestMoneyPage, "createPage:", &AxMarginInterestMoneyPage::createPage);

namespace {

const QString kAuto = QStringLiteral("系统自动顺序还款");
const QString kDesignated = QStringLiteral("指定合约还款");
enum Hint { kWayHint, kContractHint, kEnableHint, kFinanceHint, kFareHint, kInterestHint, kMustHint, kAmountHint };
enum SheetType { kWaySheet = 1 };

axp::Rect pageFrame() { return axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()); }
QColor hex(const char* t) { return QColor(QString::fromLatin1(t)); }
AxUserTradeInfoModels* session() { return AxTradeConfigration::sharedManager().usermodels(); }

bool rateCharge()
{
    const QVariant v = AxConfigration::readConfigWithKey(QStringLiteral("margin_rate_charge"));
    return !v.isValid() || v.toString().isEmpty() || v.toString() == QLatin1String("true");
}

// Error texts only: the request carried the password.
void logFailure(const AxTradeAnswerVerdict& v)
{
    qWarning("getErrorNO = %d, getErroInfo = %s", v.errorNo, qPrintable(v.errorInfo));
}

void stow(axp::View* v)
{
    v->setFrame(axp::Rect(0, 0, 0, 0));
    v->setHidden(true);
}

} // namespace

QObject* AxMarginDirectMoney::createPage(const QVariant&)
{
    return new AxMarginDirectMoney(pageFrame(), false);
}

QObject* AxMarginInterestMoneyPage::createPage(const QVariant&)
{
    return new AxMarginInterestMoneyPage(pageFrame());
}

AxMarginDirectMoney::AxMarginDirectMoney(const axp::Rect& frame, bool interest) : AxViewPage(frame), interest_(interest)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setPageCacheType(1);
    setTitle(QStringLiteral("现金还款"));
    const std::optional<QString> bg = AxConfigrationHelpers::valueOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc"));
    setBackgroundColor(bg && !bg->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*bg) : hex("#F3F3F4"));

    const char* const hints[] = {"还款方式", "合约编号", "可还资金", "融资金额", "融资费用",
                                 interest ? "融券利息" : "融资利息", "需还款额", "还款金额"};
    for (const char* h : hints) {
        auto* l = new axp::Label(axp::Rect(), this);
        l->setTag(2);
        l->setBackgroundColor(Qt::transparent);
        l->setFont(axp::Font::systemFont(17));
        l->setTextAlignment(axp::TextAlignment::Right);
        l->setTextColor(hex("#454545"));
        l->setText(QString::fromUtf8(h));
        hints_ << l;
    }
    auto chosenField = [this](const char* name) {
        auto* f = new axp::TextField(axp::Rect(), this);
        f->setObjectName(QString::fromLatin1(name));
        f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
        f->setBackgroundColor(Qt::white);
        f->setFont(axp::Font::systemFont(16));
        f->setAdjustsFontSizeToFitWidth(true);
        return f;
    };
    kindField_ = chosenField("payMode");
    wayRelay_.page = this;
    kindField_->setDelegate(&wayRelay_);
    contractField_ = chosenField("contract");
    contractField_->setPlaceholder(QStringLiteral("选择合约编号"));
    // Chosen, never typed: a cover over each field opens its sheet.
    auto cover = [this](axp::TextField* over, std::function<void()> open) {
        auto* b = new axp::Button(axp::Rect(), this);
        b->setTitle(QStringLiteral("▼"));
        b->setTitleColor(hex("#89898b"));
        b->addTarget(axp::ControlEventTouchUpInside, [open = std::move(open)](axp::Control*) { open(); }, this);
        Q_UNUSED(over);
        return b;
    };
    kindButton_ = cover(kindField_, [this] { showPayModelPicker(); });
    contractButton_ = cover(contractField_, [this] { showContractPicker(); });
    auto value = [this](const char* name) {
        auto* l = new axp::Label(axp::Rect(), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setBackgroundColor(Qt::transparent);
        l->setFont(axp::Font::systemFont(16));
        l->setTextColor(hex("#f24957"));
        return l;
    };
    enableMoneyLabel_ = value("enableMoney");
    financeMoneyLabel_ = value("financeMoney");
    financeCoseLabel_ = value("financeCose");
    financeInterestLabel_ = value("financeInterest");
    mustMoneyLabel_ = value("mustMoney");
    auto* money = new AxTextField(axp::Rect(), this);
    money->setAxKeyboardType(AxKeyboardNumber);
    money->setDelegate(axMarginEndsOnReturn());
    returnMoneyField_ = money;
    returnMoneyField_->setObjectName(QStringLiteral("returnMoney"));
    returnMoneyField_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    returnMoneyField_->setBackgroundColor(Qt::white);
    returnMoneyField_->setFont(axp::Font::systemFont(16));
    returnMoneyField_->setPlaceholder(QStringLiteral("请输入金额"));
    returnMoneyField_->setNumberInput(2);
    // An amount changed under the open confirmation: what it showed is not sent.
    returnMoneyField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { gate_.refresh(); }, this);

    const double s = frame.width() / 320.0;
    auto button = [this](const char* title, const char* image, const axp::Rect& at) {
        auto* b = new axp::Button(at, this);
        b->setTitle(QString::fromUtf8(title));
        b->setTitleColor(Qt::white);
        b->titleLabel()->setFont(axp::Font::boldSystemFont(17));
        const axp::Image img = AxConfigrationHelpers::getImgFile(QString::fromLatin1(image));
        b->setBackgroundImage(img);
        b->setBackgroundColor(img.isNull() ? hex(image == std::string_view("trade_btn_buy") ? "#f24957" : "#8a8a8a") : Qt::transparent);
        return b;
    };
    if (interest_) {
        submitButton_ = button("还款", "trade_btn_buy", axp::Rect(10, 199, frame.width() - 20, 30));
    } else {
        submitButton_ = button("还款", "trade_btn_buy", axp::Rect(4 * s, 325, 150 * s, 30));
        resetButton_ = button("重置", "trade_btn_clear", axp::Rect(164 * s, 325, 150 * s, 30));
        resetButton_->setTitleColor(hex("#454545"));
        resetButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetInputField(); }, this);
    }
    submitButton_->setObjectName(QStringLiteral("repaySubmit"));
    submitButton_->setKeptAboveKeyboard(true);
    submitButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { submit(); }, this);

    kindArray_ << kAuto;
    if (axMarginDesignatedWayOffered(0))
        kindArray_ << kDesignated;
    kindIndex_ = interest_ ? 1 : 0;
    kindField_->setText(kAuto);
    contractField_->setText(QString());

    // The contract is chosen by its number and open date, wherever a new list puts it.
    contracts_ = new AxFormPicker<AxMarginContractModel>(
        contractField_, QStringLiteral("选择合约编号"), [](const AxMarginContractModel& c) { return c.compactID; },
        [](const AxMarginContractModel& c) { return c.compactID + QLatin1Char('|') + c.openDate; });
    contracts_->setOnChosen([this](int) {
        // The contract's figures show under the designated way only; under the automatic
        // way they are the summary's.
        if (kindIndex_ == 1)
            selectedContract(contracts_->chosen());
        gate_.refresh();
    });
    // The summary is the account's; the contracts are the account's for the way they were
    // asked for (the interest page has one way only).
    gate_.on(kSummarySender, [this] { return accountKey(); },
             [this](AxTablePacket& answer) { responseForSummary(answer); }, QString(), logFailure)
        .clears([this] { enableMoneyLabel_->setText(QString()); });
    gate_.on(kContractSender, [this] { return contractsKey(); },
             [this](AxTablePacket& answer) { responseForContracts(answer); }, QString(), logFailure)
        .clears([this] {
            // A refused list leaves the list it had; the list of another account or way goes.
            if (contractsKey() == listedFor_)
                return;
            listedFor_ = AxFormKey();
            contracts_->setItems({});
            if (kindIndex_ == 1)
                selectedContract(nullptr);
        });
    // What a confirmation is drawn for besides the queries: the way, the contract, the amount.
    gate_.watch([this] {
        return AxFormKey{{AxFormKey::Mode, kindField_->text()},
                         {AxFormKey::Contract, contracts_->chosenIdentity()},
                         {AxFormKey::Amount, returnMoneyField_->text().trimmed()}};
    });
    realign();
}

AxFormKey AxMarginDirectMoney::contractsKey() const
{
    return accountKey().with(AxFormKey::Mode, interest_ ? kDesignated : kindField_->text());
}

AxFormKey AxMarginDirectMoney::accountKey() const
{
    const AxUserTradeInfoModels* r = session();
    return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())},
                     {AxFormKey::Client, r ? r->clientID : QString()}};
}

AxMarginDirectMoney::~AxMarginDirectMoney()
{
    AxNetworkController::removeNetworkListener(this);
    if (sheet_) {
        sheet_->setSheetDelegate(nullptr);
        sheet_->disMissView();
    }
}

// Rows 38 points apart; rows without a value to show take no room.
void AxMarginDirectMoney::realign()
{
    const double s = interest_ ? 1.0 : frame().width() / 320.0;
    auto hint = [&](int h, double y) {
        hints_[h]->setHidden(false);
        hints_[h]->setFrame(axp::Rect(12 * s, y - 10, 68 * s, 21));
    };
    auto value = [&](axp::View* v, double y) {
        v->setHidden(false);
        v->setFrame(axp::Rect(88 * s, y - 14, 218 * s, 28));
    };
    for (axp::Label* l : hints_)
        stow(l);
    for (axp::View* v : std::initializer_list<axp::View*>{kindField_, kindButton_, contractField_, contractButton_, enableMoneyLabel_,
                                                          financeMoneyLabel_, financeCoseLabel_, financeInterestLabel_,
                                                          mustMoneyLabel_, returnMoneyField_})
        stow(v);
    if (interest_) {
        hints_[kContractHint]->setHidden(false);
        hints_[kContractHint]->setFrame(axp::Rect(12, 10, 68, 21));
        contractField_->setHidden(false);
        contractField_->setFrame(axp::Rect(93, 6, 190, 28));
        contractButton_->setHidden(false);
        contractButton_->setFrame(axp::Rect(278, 6, 28, 28));
        hint(kEnableHint, 58);
        value(enableMoneyLabel_, 58);
        double y = 96;
        if (rateCharge()) {
            hint(kInterestHint, y);
            value(financeInterestLabel_, y);
            y += 38;
        }
        hint(kAmountHint, y);
        value(returnMoneyField_, y);
        return;
    }
    double y = 20;
    if (kindArray_.size() > 1) {
        hint(kWayHint, y);
        value(kindField_, y);
        kindButton_->setHidden(false);
        kindButton_->setFrame(axp::Rect(278 * s, y - 14, 28 * s, 28));
        y = 58;
    }
    if (kindIndex_ == 1) {
        hint(kContractHint, y);
        contractField_->setHidden(false);
        contractField_->setFrame(axp::Rect(93 * s, y - 14, 190 * s, 28));
        contractButton_->setHidden(false);
        contractButton_->setFrame(axp::Rect(278 * s, y - 14, 28 * s, 28));
        y += 38;
    }
    hint(kEnableHint, y);
    value(enableMoneyLabel_, y);
    y += 38;
    if (!financeMoneyLabel_->text().isEmpty()) {
        hint(kFinanceHint, y);
        value(financeMoneyLabel_, y);
        y += 38;
    }
    if (rateCharge()) {
        hint(kFareHint, y);
        value(financeCoseLabel_, y);
        y += 38;
        hint(kInterestHint, y);
        value(financeInterestLabel_, y);
        y += 38;
    }
    hint(kMustHint, y);
    value(mustMoneyLabel_, y);
    y += 38;
    hint(kAmountHint, y);
    value(returnMoneyField_, y);
}

// --- lifecycle and requests -----------------------------------------------------------------

void AxMarginDirectMoney::componentDidDisplay() { sendSummaryRequest(); }

void AxMarginDirectMoney::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    gate_.forgetAsked();
}

void AxMarginDirectMoney::sendSummaryRequest()
{
    AxUserTradeInfoModels* r = session();
    if (!r)
        return;
    auto p = axMarginStamped<AxMarginDebitSummaryQuery>();
    p->setClientId(r->clientID);
    p->setMoneyType(QStringLiteral("0"));
    AxNetEvent ev(p);
    ev.setSenderId(kSummarySender);
    gate_.send(ev, kSummarySender, this);
}

void AxMarginDirectMoney::sendContractRequest()
{
    if (!session())
        return;
    // The interest page lists the securities-lending contracts with their own member.
    std::shared_ptr<AxTablePacket> p;
    if (interest_) {
        auto q = axMarginStamped<AxMarginSloDebitDetailsQuery>();
        q->setQueryType(QStringLiteral("0"));
        p = q;
    } else {
        auto q = axMarginStamped<AxMarginFinDebitDetailsQuery>();
        q->setQueryType(QStringLiteral("0"));
        p = q;
    }
    AxNetEvent ev(p);
    ev.setSenderId(kContractSender);
    gate_.send(ev, kContractSender, this);
}

bool AxMarginDirectMoney::onNetResponse(AxNetEvent& event)
{
    // Only the latest summary and contract list, and only while the form has the account
    // and the way they were asked for; the failure path shows the counter's words.
    gate_.dispatch(event);
    return true;
}

void AxMarginDirectMoney::responseForSummary(AxTablePacket& answer)
{
    const QList<AxMarginContractModel::Row> rows = axMarginAnswerRows(answer);
    const AxMarginContractModel::Row row = rows.value(0);
    enableMoneyLabel_->setText(row.value(QStringLiteral("enable_balance")));
    if (interest_) {
        sendContractRequest();
        return;
    }
    // The debt figures are the automatic way's: under the designated way they are the
    // chosen contract's.
    if (kindIndex_ != 0)
        return;
    auto firstOf = [&](const char* a, const char* b) {
        const QString ka = QString::fromLatin1(a);
        return row.contains(ka) ? row.value(ka) : row.value(QString::fromLatin1(b));
    };
    financeMoneyLabel_->setText(row.value(QStringLiteral("finance_debit")));
    financeCoseLabel_->setText(firstOf("fin_compact_fare", "fare_debit"));
    financeInterestLabel_->setText(firstOf("fin_compact_interest", "interest_debit"));
    // The amount due: what the debts come to, not what the cash can repay of them.
    const QString due = row.value(QStringLiteral("need_return_balance")).trimmed();
    mustMoneyLabel_->setText(!due.isEmpty() ? due : QStringLiteral("--"));
    realign();
}

void AxMarginDirectMoney::responseForContracts(AxTablePacket& answer)
{
    // The contract chosen stays chosen wherever the new list puts it; gone (repaid in
    // full), the choice is cleared until the customer picks again.
    const QString before = contracts_->chosenIdentity();
    listedFor_ = contractsKey();
    kindIndex_ = 1;
    contracts_->setItems(AxMarginContractModel::fromRows(axMarginAnswerRows(answer), AxMarginContractModel::ForCashRepayment));
    selectedContract(contracts_->chosen());
    if (contracts_->chosenIdentity() != before)
        gate_.refresh();
}

void AxMarginDirectMoney::selectedContract(const AxMarginContractModel* c)
{
    financeMoneyLabel_->setText(c ? c->realCompactBalance : QString());
    financeCoseLabel_->setText(c ? c->realCompactFare : QString());
    financeInterestLabel_->setText(c ? c->realCompactInterest : QString());
    mustMoneyLabel_->setText(c ? c->debitBalance : QString());
    kindIndex_ = 1;
    realign();
}

// --- pickers --------------------------------------------------------------------------------

void AxMarginDirectMoney::showSheet(const QStringList& rows, int selected, const QString& title, int type)
{
    if (sheet_)
        return;
    sheetType_ = type;
    auto* picker = new AxPickerView(1);
    picker->setDataSourceOne(rows);
    picker->reloadAllComponents();
    picker_ = picker;
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(title);
    sheet->setSheetDelegate(this);
    sheet_ = sheet;
    sheet->show();
    picker->selectRow(selected, 0, false);
}

bool AxMarginDirectMoney::WayFieldRelay::textFieldShouldBeginEditing(axp::TextField*)
{
    // Opened on a later turn, once the refused editing has ended.
    axp::postToMain([p = QPointer<AxMarginDirectMoney>(page)] {
        if (p)
            p->showPayModelPicker();
    }, page);
    return false;
}

void AxMarginDirectMoney::showPayModelPicker()
{
    returnMoneyField_->resignFirstResponder();
    if (interest_)
        return;
    showSheet(kindArray_, std::max(0, int(kindArray_.indexOf(kindField_->text()))), QStringLiteral("选择还款方式"), kWaySheet);
}

void AxMarginDirectMoney::showContractPicker()
{
    returnMoneyField_->resignFirstResponder();
    if (contracts_->items().isEmpty()) {
        AxShellServices::displayNotification(QStringLiteral("查询合约编号数据为空"));
        return;
    }
    contracts_->open();
}

bool AxMarginDirectMoney::onSheetDidDone()
{
    const int row = picker_ ? int(picker_->currentrow()) : 0;
    if (sheetType_ == kWaySheet)
        choosePayMode(row);
    return true;
}

void AxMarginDirectMoney::choosePayMode(int row)
{
    if (interest_ || row < 0 || row >= kindArray_.size() || kindArray_[row] == kindField_->text())
        return;
    kindField_->setText(kindArray_[row]);
    // The debt figures shown were the other way's: they go with it. The list of the other
    // way is not this one's (refresh drops its late answer and withdraws a confirmation).
    financeMoneyLabel_->setText(QString());
    financeCoseLabel_->setText(QString());
    financeInterestLabel_->setText(QString());
    mustMoneyLabel_->setText(QString());
    if (kindArray_[row] == kDesignated) {
        kindIndex_ = 1;
        realign();
        gate_.refresh();
        sendContractRequest();
        return;
    }
    kindIndex_ = 0;
    realign();
    gate_.refresh();
    sendSummaryRequest();
}

void AxMarginDirectMoney::chooseContract(int row) { contracts_->setSelectedIndex(row); }

// --- submission -----------------------------------------------------------------------------

void AxMarginDirectMoney::resetInputField() { returnMoneyField_->setText(QString()); }

void AxMarginDirectMoney::submit()
{
    returnMoneyField_->resignFirstResponder();
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return; // a second tap: the repayment is being confirmed or answered
    // Money is read exactly: 0.0001 is the least amount the page sends.
    const std::optional<qint64> amount = axMarginTenThousandths(returnMoneyField_->text());
    if (!amount || *amount < 1) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("还款金额不能为0或空，请确认并重新输入"));
        return;
    }
    if (!contractField_->isHidden() && contractField_->text().isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("合约编号不能为空！"));
        return;
    }
    std::unique_ptr<AxMoneyRequest> request = repayRequest();
    if (!request) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("合约编号不能为空！"));
        return;
    }
    // The interest and fees of the chosen lending contract bound what may be paid on it.
    if (interest_) {
        const AxMarginContractModel& c = *contracts_->chosen();
        const qint64 owed = axMarginTenThousandths(c.realCompactInterest).value_or(0) +
                            axMarginTenThousandths(c.realCompactFare).value_or(0);
        if (owed <= 0) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("该合约没有待还的利息费用"));
            return;
        }
        if (*amount > owed) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("还款金额不能大于应还利息费用%1").arg(axMarginMoneyText(owed)));
            return;
        }
    }
    // Drawn from the request: its way, contract and amount; the figures it was made beside.
    const AxMoneyRequest& r = *request;
    const QString contract = r.value(QStringLiteral("serial_no"));
    // The amount the request carries, as money reads: two decimals at least ("1000.00"), the
    // four a typed amount may have when it has them.
    const qint64 sent = axMarginTenThousandths(r.value(QStringLiteral("occur_balance"))).value_or(0);
    const QString typed = sent % 100 == 0 ? axMarginMoneyText(sent) : axp::fixedQuotientText(sent, 10000, 4);
    // What the repayment carries, and beside it the figures of the form's current way and
    // contract it is made against (the cash it may use, the amount due): asked for these
    // inputs, they are cleared with them, and a change withdraws the confirmation.
    if (interest_) {
        confirmMessage_ = QStringLiteral("合约编号:%1\n还款金额:%2").arg(contract, typed);
    } else {
        const bool byContract = r.value(QStringLiteral("pay_type")) == QLatin1String("1");
        request->context().shown.insert(QStringLiteral("pay_type"), byContract ? kDesignated : kAuto);
        const QString enable = enableMoneyLabel_->text(), due = mustMoneyLabel_->text();
        QString m = QStringLiteral("还款方式:%1\n").arg(byContract ? kDesignated : kAuto);
        if (byContract)
            m += QStringLiteral("合约编号:\n%1\n").arg(contract);
        m += QStringLiteral("可还资金:%1\n").arg(enable.isEmpty() ? QStringLiteral("--") : enable);
        request->context().figures.insert(QStringLiteral("可还资金"), enable);
        if (!due.isEmpty() && due != QLatin1String("--")) {
            m += QStringLiteral("需还款额:%1\n").arg(due);
            request->context().figures.insert(QStringLiteral("需还款额"), due);
        }
        m += QStringLiteral("还款金额:%1").arg(typed);
        confirmMessage_ = m;
    }
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("还款确认");
    confirmation.message = confirmMessage_;
    gate_.confirm(std::move(request), std::move(confirmation));
}

void AxMarginDirectMoney::alertViewClickedButtonAtIndex(axp::AlertView*, int) {}

std::unique_ptr<AxMoneyRequest> AxMarginDirectMoney::repayRequest()
{
    AxUserTradeInfoModels* r = session();
    if (!r)
        return nullptr;
    const bool byContract = interest_ || kindField_->text() != kAuto;
    // The contract chosen on the form, never one standing at its place in a newer list.
    const AxMarginContractModel* c = byContract ? contracts_->chosen() : nullptr;
    if (byContract && (!c || c->compactID != contractField_->text()))
        return nullptr;
    auto p = axMarginStamped<AxMarginFinReturnPacket>();
    p->setMoneyType(QStringLiteral("0"));
    p->setOccurBalance(returnMoneyField_->text().trimmed());
    // The contract's own account; else Shanghai's, else the lowest exchange type the
    // session holds, so that every run names the same account.
    QString exchange = c ? c->exchangeType : QString(), account = c ? c->stockAccount : QString();
    if (exchange.isEmpty() || account.isEmpty()) {
        const QStringList types = r->allExchangeTypes();
        exchange = types.contains(QStringLiteral("1")) ? QStringLiteral("1") : types.value(0);
        account = exchange.isEmpty() ? QString() : r->stockAccountWithExchangeType(exchange).value_or(QString());
    }
    if (!exchange.isEmpty()) {
        p->setExchangeType(exchange);
        p->setStockAccount(account);
    }
    p->setPayType(byContract ? QStringLiteral("1") : QStringLiteral("0"));
    if (c) {
        p->setSerialNo(c->compactID);
        p->setInitDate(c->openDate);
    }
    p->setClientId(r->clientID);
    AxMoneyContext context;
    context.security = c ? c->compactID : QString();
    context.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    context.shown[QStringLiteral("enable")] = enableMoneyLabel_->text();
    context.shown[QStringLiteral("must")] = mustMoneyLabel_->text();
    context.shown[QStringLiteral("interest")] = financeInterestLabel_->text();
    gate_.stamp(context);
    return std::make_unique<AxMoneyRequest>(p, context);
}

bool AxMarginDirectMoney::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const bool shown = !isHidden() && window();
    // Repaid, or found repaid once the list was asked: the amount goes. So does one whose
    // outcome is unknown: no list shows a repayment, and the debts it may have lowered are
    // read again, so the same amount is not one more tap away from going twice.
    if (o.placed() || o.unknown())
        returnMoneyField_->setText(QString());
    if (!shown)
        return false;
    // The debts the repayment moved (or may have moved) are asked again; a request the
    // session's renewal stopped moved nothing.
    if (!o.sessionRenewed) {
        sendSummaryRequest();
        if (!interest_ && kindField_->text() == kDesignated)
            sendContractRequest();
    }
    AxMoneyLifecycle::notify(o); // the business's words
    return true;
}

} // namespace ax
