#include "trade/pledge/refinancing/AxLoanContractPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/NumberText.h"
#include "platform/ui/Screen.h"
#include "trade/pledge/refinancing/AxRefinancePackets.h"

namespace ax {

AX_REGISTER_FACTORY(AxPrepaymentPage, "createPage:", &AxPrepaymentPage::createPage);
AX_REGISTER_FACTORY(AxAgreeExtendPage, "createPage:", &AxAgreeExtendPage::createPage);

namespace {
axp::Rect loanContractFrame() { return axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()); }
} // namespace

// --- the stored contract ---------------------------------------------------------------------

AxLoanContractPage::AxLoanContractPage(const axp::Rect& frame) : AxRefinanceFormPage(frame, Counter::Securities, 40, 110)
{
    compact_ = numberField();
    compact_->setObjectName(QStringLiteral("refContract"));
    form()->addRow(QStringLiteral("合约编号"), compact_);
    // The stored contract of the number asked last: an answer for an earlier number is dropped.
    answers().on(kLookupSender, [this] { return AxFormKey{{AxFormKey::Contract, askedFor_}}; },
                 [this](AxTablePacket& a) {
                     const QMap<QString, QString> row = rowsOf(a).value(0);
                     if (row.isEmpty())
                         return;
                     contract_ = {askedFor_, row.value(QStringLiteral("compact_amount")), row.value(QStringLiteral("init_date")),
                                  row.value(QStringLiteral("exchange_type")), row.value(QStringLiteral("stock_account"))};
                 },
                 QStringLiteral("无法连接到服务器，请稍后重试一下"), [this](const AxTradeAnswerVerdict&) { failed(); });
}

void AxLoanContractPage::userSelectedContract(const AxPositionRowData& row)
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    contract_ = {rowValue(row, QStringLiteral("compact_id")), rowValue(row, QStringLiteral("compact_amount")),
                 rowValue(row, QStringLiteral("init_date")), rowValue(row, QStringLiteral("exchange_type")),
                 rowValue(row, QStringLiteral("stock_account"))};
    askedFor_ = contract_.compactId;
    compact_->setText(contract_.compactId);
    inputsChanged();
}

void AxLoanContractPage::textFieldDidEndEditing(axp::TextField* field)
{
    if (field != compact_)
        return;
    const QString typed = compact_->text().trimmed();
    if (typed.isEmpty() || typed == contract_.compactId)
        return;
    AxMoneyLifecycle::sharedManager().withdraw(this);
    askedFor_ = typed;
    inputsChanged();
    auto p = stamped<AxRefinanceLoanContractQuery>();
    p->setCompactId(typed);
    ask(p, kLookupSender);
}

// --- early termination -----------------------------------------------------------------------

QObject* AxPrepaymentPage::createPage(const QVariant&)
{
    auto* page = new AxPrepaymentPage(loanContractFrame());
    page->setTargetName(QStringLiteral("prepaymentPage"));
    return page;
}

AxPrepaymentPage::AxPrepaymentPage(const axp::Rect& frame) : AxLoanContractPage(frame)
{
    setTitle(QStringLiteral("提前终止"));
    date_ = dateField(QStringLiteral("选择提前终止日期"));
    date_->setObjectName(QStringLiteral("refPreendDate"));
    form()->addRow(QStringLiteral("提前终止日期"), date_);
    reason_ = pickerField();
    reason_->setObjectName(QStringLiteral("refPreendReason"));
    reasons_ = choice(reason_, QStringLiteral("选择提前终止原因"), AxRefTables::preendReasons());
    form()->addRow(QStringLiteral("提前终止原因"), reason_);
    finishLayout(0, 103, 9056);
}

void AxPrepaymentPage::confirmPressed()
{
    endTyping();
    AxFormValidators checks;
    checks.add([this] { return !compact_->text().trimmed().isEmpty(); }, QStringLiteral("合约编号不能为空！"));
    checks.add([this] { return !date_->text().isEmpty(); }, QStringLiteral("提前终止日期不能为空！"));
    checks.add([this] { return !reason_->text().isEmpty(); }, QStringLiteral("提前终止原因不能为空！"));
    // The whole contract ends: without its stored amount there is nothing to send.
    checks.add([this] { return contract().compactId == compact_->text().trimmed() && !contract().compactAmount.isEmpty(); },
               QStringLiteral("合约编号不存在！"));
    if (const std::optional<QString> problem = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*problem);
        return;
    }
    const AxLoanContract& c = contract();
    auto p = stamped<AxRefinanceLoanAheadReturn>();
    p->setInitDate(c.initDate);
    p->setCompactId(c.compactId);
    p->setPreendDate(date_->text());
    p->setPreendReason(codeOf(reasons_));
    p->setEntrustAmount(c.compactAmount);
    p->setStockAccount(c.stockAccount);
    p->setExchangeType(c.exchangType);
    // The whole contract ends: the quantity it sends is shown too.
    AxMoneyContext context;
    const QString reason = AxRefTables::textOf(AxRefTables::preendReasons(), sent(p, QStringLiteral("preend_reason")));
    context.shown.insert(QStringLiteral("preend_reason"), reason);
    confirmOrder(p, QStringLiteral("合约编号:\r%1\r提前终止数量:%2\r提前终止日期:\r%3\r提前终止原因:\r%4\r")
                        .arg(sent(p, QStringLiteral("compact_id")), sent(p, QStringLiteral("entrust_amount")),
                             sent(p, QStringLiteral("preend_date")), reason),
                 std::move(context));
}

void AxPrepaymentPage::clearForm()
{
    compact_->setText(QString());
    date_->setText(QString());
    reasons_->select(-1);
}

// --- extension consent -----------------------------------------------------------------------

QObject* AxAgreeExtendPage::createPage(const QVariant&)
{
    auto* page = new AxAgreeExtendPage(loanContractFrame());
    page->setTargetName(QStringLiteral("agreeExtendPage"));
    return page;
}

AxAgreeExtendPage::AxAgreeExtendPage(const axp::Rect& frame)
    : AxLoanContractPage(frame)
{
    setTitle(QStringLiteral("同意展期"));
    quantity_ = numberField();
    quantity_->setObjectName(QStringLiteral("refQuantity"));
    filterTyping(quantity_, AxTypingRule::of(AxTypingKind::FundShares));
    form()->addRow(QStringLiteral("同意展期数量"), quantity_);
    opposite_ = numberField();
    opposite_->setObjectName(QStringLiteral("refOppositeContract"));
    form()->addRow(QStringLiteral("对方合约编号"), opposite_);
    recall_ = new AxCheckBoxWidgets(axp::Rect(0, 0, 180, 30));
    recall_->setObjectName(QStringLiteral("refRecall"));
    recall_->setTitle(QStringLiteral("索还"));
    recall_->setTitleColor(QColor(0x37, 0x37, 0x37));
    recall_->setDeletegate(this);
    form()->addRow(QStringLiteral("索还标志"), recall_);
    finishLayout(0, 103, 9056);
}

void AxAgreeExtendPage::onCheckBoxClick(AxCheckBoxWidgets* box)
{
    if (box == recall_) {
        AxMoneyLifecycle::sharedManager().withdraw(this);
        recallFlag_ = box->isChecked();
    }
}

void AxAgreeExtendPage::confirmPressed()
{
    endTyping();
    AxFormValidators checks;
    checks.add([this] { return !compact_->text().trimmed().isEmpty(); }, QStringLiteral("合约编号不能为空！"));
    checks.add([this] { return !quantity_->text().trimmed().isEmpty(); }, QStringLiteral("同意展期数量不能为空！"));
    checks.add([this] { return !opposite_->text().trimmed().isEmpty(); }, QStringLiteral("对方保证金合约编号不能为空！"));
    checks.add([this] { return axp::leadingInteger(quantity_->text().trimmed()) > 0; }, QStringLiteral("同意展期数量输入不正确！"));
    checks.add([this] { return contract().compactId == compact_->text().trimmed(); }, QStringLiteral("合约编号不存在！"));
    if (const std::optional<QString> problem = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*problem);
        return;
    }
    const AxLoanContract& c = contract();
    auto p = stamped<AxRefinanceLoanAgreeRefer>();
    p->setInitDate(c.initDate);
    p->setCompactId(c.compactId);
    p->setPreendFlag(recallFlag_ ? QStringLiteral("1") : QStringLiteral("0"));
    p->setOppcsfcCompactId(opposite_->text().trimmed());
    p->setEntrustAmount(quantity_->text().trimmed());
    p->setStockAccount(c.stockAccount);
    p->setExchangeType(c.exchangType);
    // The recall flag goes with the consent: it is shown with it.
    AxMoneyContext context;
    const QString recall = sent(p, QStringLiteral("preend_flag")) == QLatin1String("1") ? QStringLiteral("是") : QStringLiteral("否");
    context.shown.insert(QStringLiteral("preend_flag"), recall);
    confirmOrder(p, QStringLiteral("合约编号:\r%1\r同意展期数量:%2\r对方保证金合约编号:\r%3\r索还标志:%4\r")
                        .arg(sent(p, QStringLiteral("compact_id")), sent(p, QStringLiteral("entrust_amount")),
                             sent(p, QStringLiteral("oppcsfc_compact_id")), recall),
                 std::move(context));
}

void AxAgreeExtendPage::clearForm()
{
    compact_->setText(QString());
    quantity_->setText(QString());
    opposite_->setText(QString());
}

} // namespace ax
