#include "trade/listedfund_cash/AxCashTermPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Screen.h"
#include "trade/listedfund_cash/AxCashProductPackets.h"
#include "trade/listedfund_cash/AxCashReservePackets.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

AX_REGISTER_FACTORY(AxCashProtocolStatusMaintain, "createPage:", &AxCashProtocolStatusMaintain::createPage);
AX_REGISTER_FACTORY(AxCashRetainShare, "createPage:", &AxCashRetainShare::createPage);

namespace {
axp::Rect cashTermFrame() { return axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()); }
QString cashToday() { return axp::exchangeToday().toString(QStringLiteral("yyyyMMdd")); }
} // namespace

AxCashTermPage::AxCashTermPage(const axp::Rect& frame) : AxCashFormPage(frame, 40, 135)
{
    keyed(kLoadSender, [] { return clientKey(); }, [this](AxTablePacket& a) {
        registration_ = rowsOf(a).value(0);
        // Without a registered product there is nothing to set.
        loaded_ = !registration_.value(QStringLiteral("fund_code")).isEmpty();
        if (!loaded_)
            return;
        registrationLoaded();
        setButton_->setEnabled(true);
        setButton_->setAlpha(1.0);
        layoutBelowForm();
    });
}

void AxCashTermPage::addTermRows()
{
    longTermBox_ = new AxCheckBoxWidgets(axp::Rect(0, 0, 30, 30));
    longTermBox_->setIsChecked(true);
    longTermBox_->setDeletegate(this);
    longTermBox_->setObjectName(QStringLiteral("cashLongTerm"));
    form()->addRow(QStringLiteral("长期有效"), longTermBox_);
    deadlineField_ = pickerField();
    deadlineField_->setObjectName(QStringLiteral("cashDeadline"));
    deadlineField_->setText(cashToday());
    deadlineField_->setDelegate(this);
    form()->addRow(QStringLiteral("设定期限"), deadlineField_, 1u << 1);
    form()->setMode(0);
    setButton_ = actionButton(QStringLiteral("设定"), axp::Rect(10, 0, frame().width() - 20, 40), "trade_btn_clear");
    setButton_->setObjectName(QStringLiteral("cashSet"));
    // Nothing to set until the registration is known.
    setButton_->setEnabled(false);
    setButton_->setAlpha(0.5);
    setButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmPressed(); }, this);
    layoutBelowForm();
}

void AxCashTermPage::componentDidDisplay() { query(stamped<AxCashProductRegQuery>(), kLoadSender); }

void AxCashTermPage::failed()
{
    // A registration that did not load leaves nothing to set.
    if (!loaded_)
        setButton_->setEnabled(false);
}

void AxCashTermPage::readAgain()
{
    loaded_ = false;
    setButton_->setEnabled(false);
    setButton_->setAlpha(0.5);
    if (!isHidden() && window())
        componentDidDisplay();
}

void AxCashTermPage::showTerm(const QString& date)
{
    const bool longTerm = AxCashStatus::isLongTerm(date);
    longTermBox_->setIsChecked(longTerm);
    if (!longTerm)
        deadlineField_->setText(date);
    form()->setMode(longTerm ? 0 : 1);
    layoutBelowForm();
}

void AxCashTermPage::layoutBelowForm()
{
    const qreal y = form()->frame().y() + form()->contentHeight() + 15;
    if (resetButton_) {
        const qreal w = (frame().width() - 30) / 2;
        setButton_->setFrame(axp::Rect(10, y, w, 40));
        resetButton_->setFrame(axp::Rect(20 + w, y, w, 40));
    } else {
        setButton_->setFrame(axp::Rect(10, y, frame().width() - 20, 40));
    }
}

void AxCashTermPage::onCheckBoxClick(AxCheckBoxWidgets* box)
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    form()->setMode(box->isChecked() ? 0 : 1);
    layoutBelowForm();
}

bool AxCashTermPage::textFieldShouldBeginEditing(axp::TextField* field)
{
    if (field != deadlineField_) {
        openPicker(field);
        return false;
    }
    endEditing(true);
    if (sheet_)
        return false;
    auto* picker = new axp::DatePicker(axp::Rect(0, 0, axp::Screen::main().width(), 216));
    picker->setDatePickerMode(axp::DatePickerMode::Date);
    const QDate shown = QDate::fromString(field->text(), QStringLiteral("yyyyMMdd"));
    picker->setDate(QDateTime(shown.isValid() ? shown : axp::exchangeToday(), QTime(0, 0)));
    datePicker_ = picker;
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(QStringLiteral("选择日期"));
    sheet->setSheetDelegate(this);
    sheet_ = sheet;
    sheet->show();
    return false;
}

bool AxCashTermPage::onSheetDidDone()
{
    if (datePicker_ && sheet_ && sheet_->currentView() == datePicker_) {
        AxMoneyLifecycle::sharedManager().withdraw(this);
        deadlineField_->setText(datePicker_->date().date().toString(QStringLiteral("yyyyMMdd")));
        return true;
    }
    auto* picker = sheet_ ? dynamic_cast<AxPickerView*>(sheet_->currentView()) : nullptr;
    return pickerDone(picker ? int(picker->currentrow()) : -1);
}

// --- status maintenance ------------------------------------------------------------------------

QObject* AxCashProtocolStatusMaintain::createPage(const QVariant&) { return new AxCashProtocolStatusMaintain(cashTermFrame()); }

AxCashProtocolStatusMaintain::AxCashProtocolStatusMaintain(const axp::Rect& frame) : AxCashTermPage(frame)
{
    statusField_ = pickerField();
    statusField_->setObjectName(QStringLiteral("cashStatus"));
    statusField_->setText(QStringLiteral("正常"));
    statusField_->setDelegate(this);
    auto* drop = new axp::Button(axp::ButtonType::Custom, axp::Rect(statusField_->frame().width() - 30, 0, 30, 30), statusField_);
    drop->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_accountbtn")));
    drop->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { openPicker(statusField_); }, this);
    form()->addRow(QStringLiteral("处理状态"), statusField_);
    addTermRows();
}

void AxCashProtocolStatusMaintain::registrationLoaded()
{
    const QString status = registration().value(QStringLiteral("ofcash_status"));
    statusField_->setText(AxCashStatus::maintenanceText(status));
    showTerm(AxCashStatus::shownDate(status, registration().value(QStringLiteral("expiry_date")),
                                     registration().value(QStringLiteral("pause_expiry_date"))));
}

void AxCashProtocolStatusMaintain::placed(const AxMoneyOutcome&)
{
    // The status and term that stand now are the counter's (a change found in the list may
    // be an earlier one than the last chosen): the form shows them read again, so that a
    // later 设定 sets what it shows, a new request.
    readAgain();
}

void AxCashProtocolStatusMaintain::openPicker(axp::TextField* field)
{
    if (field != statusField_ || sheet_)
        return;
    endEditing(true);
    sheet_ = AxPickerViewSheet::showOneColumn({QStringLiteral("正常"), QStringLiteral("暂停")},
                                              statusField_->text() == QStringLiteral("正常") ? 0 : 1, QString(), this);
}

bool AxCashProtocolStatusMaintain::pickerDone(int row)
{
    if (row == 0 || row == 1) {
        AxMoneyLifecycle::sharedManager().withdraw(this);
        statusField_->setText(row == 0 ? QStringLiteral("正常") : QStringLiteral("暂停"));
    }
    return true;
}

void AxCashProtocolStatusMaintain::confirmPressed()
{
    if (!loaded())
        return;
    const bool longTerm = longTermBox()->isChecked();
    if (!longTerm && deadlineField()->text().isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("请设定日期！"));
        return;
    }
    const std::optional<QString> status = AxCashStatus::codeOfChoice(statusField_->text());
    if (!status)
        return;
    auto p = stamped<AxCashProductInfoEditPacket>();
    p->setFundCode(registration().value(QStringLiteral("fund_code")));
    p->setFundCompany(registration().value(QStringLiteral("fund_company")));
    p->setOfcashStatus(*status);
    // The day set goes with either status: a normal registration's is the end of its pause,
    // a paused one's the end of the registration (the columns the registration is read from).
    const QString dateColumn = *status == QLatin1String("0") ? QStringLiteral("pause_expiry_date") : QStringLiteral("expiry_date");
    if (!longTerm)
        p->insertValue(deadlineField()->text(), dateColumn);
    p->setStockAccount(registration().value(QStringLiteral("stock_account")));
    p->setTransAccount(registration().value(QStringLiteral("trans_account")));
    AxMoneyContext context;
    context.shown.insert(QStringLiteral("ofcash_status"), statusField_->text());
    const QList<AxConfirmLine> lines{{QStringLiteral("处理状态"), QStringLiteral("ofcash_status")},
                                     longTerm ? AxConfirmLine{QStringLiteral("长期有效"), QString()}
                                              : AxConfirmLine{QStringLiteral("设定日期"), dateColumn}};
    confirmMoney(std::make_unique<AxMoneyRequest>(p, std::move(context)), QStringLiteral("确定修改"), lines);
}

// --- retained amount ---------------------------------------------------------------------------

QObject* AxCashRetainShare::createPage(const QVariant&) { return new AxCashRetainShare(cashTermFrame()); }

AxCashRetainShare::AxCashRetainShare(const axp::Rect& frame)
    : AxCashTermPage(frame), amountFilter_(AxTypingRule::of(AxTypingKind::CashShares))
{
    currentLabel_ = valueLabel();
    currentLabel_->setObjectName(QStringLiteral("cashCurrentRetained"));
    form()->addRow(QStringLiteral("现有资金保留额度"), currentLabel_);
    // The longest caption of the form is drawn whole.
    if (axp::Label* l = form()->labelOf(currentLabel_)) {
        l->setAdjustsFontSizeToFitWidth(true);
        l->setMinimumFontSize(10);
    }
    amountField_ = inputField(QStringLiteral("请输入资金保留额度"));
    amountField_->setObjectName(QStringLiteral("cashRetainAmount"));
    amountFilter_.apply(amountField_);
    form()->addRow(QStringLiteral("资金保留额度"), amountField_);
    resetButton_ = actionButton(QStringLiteral("重置"), axp::Rect(0, 0, 100, 40), "trade_btn_clear");
    resetButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { amountField_->setText(QString()); }, this);
    addTermRows();
}

void AxCashRetainShare::registrationLoaded()
{
    currentLabel_->setText(registration().value(QStringLiteral("ofcash_balance")));
    showTerm(registration().value(QStringLiteral("expiry_date")));
}

void AxCashRetainShare::confirmPressed()
{
    endEditing(true);
    if (!loaded())
        return;
    AxFormValidators checks;
    checks.addAmount(amountField_, QStringLiteral("请设定资金保留额度！"), QStringLiteral("资金保留额度必须大于0！"), 9);
    if (!longTermBox()->isChecked())
        checks.add([this] { return !deadlineField()->text().isEmpty(); }, QStringLiteral("请设定日期！"));
    if (const std::optional<QString> problem = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*problem);
        return;
    }
    const QString amount = axReadAmount(amountField_->text(), 9).normalised;
    auto p = stamped<AxCashProductWithdrawPacket>();
    p->setOfcashBalance(amount);
    p->setFundCode(registration().value(QStringLiteral("fund_code")));
    if (!longTermBox()->isChecked())
        p->setExpiryDate(deadlineField()->text());
    // What is set, not what was: the amount now kept is the form's figure, not the request's.
    QList<AxConfirmLine> lines{{QStringLiteral("资金保留额度"), QStringLiteral("ofcash_balance")}};
    lines << (longTermBox()->isChecked() ? AxConfirmLine{QStringLiteral("长期有效"), QString()}
                                         : AxConfirmLine{QStringLiteral("设定日期"), QStringLiteral("expiry_date")});
    sentAmount_ = amount;
    confirmMoney(std::make_unique<AxMoneyRequest>(p), QStringLiteral("确定修改"), lines);
}

void AxCashRetainShare::placed(const AxMoneyOutcome& o)
{
    amountField_->setText(QString());
    // A setting found in the list (or answered late) may be an earlier one than the last
    // sent: the amount kept is read from the counter again.
    if (o.resolved) {
        if (!isHidden() && window())
            componentDidDisplay();
        return;
    }
    currentLabel_->setText(sentAmount_);
}

void AxCashRetainShare::moneyFailed(const AxMoneyOutcome& o)
{
    AxCashTermPage::moneyFailed(o);
    if (o.unknown() && !isHidden() && window())
        componentDidDisplay();
}

} // namespace ax
