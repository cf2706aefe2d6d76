#include "trade/pledge/repurchase/AxTradeGpzyReturnPage.h"

#include "trade/session/AxMoneyLifecycle.h"
#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"
#include "trade/pledge/repurchase/AxGpzyPageKit.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeSessionPackets.h"

#include <algorithm>

namespace ax {

AX_REGISTER_FACTORY(AxTradeGpzyReturnPage, "createPage:", &AxTradeGpzyReturnPage::createPage);
AX_REGISTER_FACTORY(AxGpzySelectContractPage, "createPage:", &AxGpzySelectContractPage::createPage);

namespace key = pledge;

QObject* AxTradeGpzyReturnPage::createPage(const QVariant& params)
{
    const axp::Size s = axp::Screen::main().pageSize();
    auto* page = new AxTradeGpzyReturnPage(gpzy::frameParam(params, axp::Rect(0, 0, s.width(), s.height() - 81)));
    page->setTitle(QStringLiteral("归还"));
    return page;
}

AxTradeGpzyReturnPage::AxTradeGpzyReturnPage(const axp::Rect& frame)
    : AxViewPage(frame),
      run_(this, this, [this](const QString& summary, const AxMoneyOutcome& o, bool shown) { ordersFinished(summary, o, shown); },
           // After an unknown repayment the funds are asked again with the contracts.
           [this] { askFunds(); })
{
    setMenuStatus(2);
    setBackgroundColor(gpzy::color("#F1F1F1"));
    const qreal w = frame.width();
    gpzy::AxGpzyForm form(this, w, 36, 110);
    usable_ = form.addLabelRow(QStringLiteral("可用资金"), QStringLiteral("--"));
    sum_ = new axp::Label(axp::Rect());
    sum_->setFont(axp::Font::systemFont(14));
    sum_->setBackgroundColor(Qt::transparent);
    axp::Button* input = gpzy::inputButton(nullptr, axp::Rect());
    input->setObjectName(QStringLiteral("gpzyReturnInput"));
    input->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { inputBtnPress(); }, this);
    form.addControlRow(QStringLiteral("还款合计"), sum_, input, 44);
    interest_ = form.addLabelRow(QStringLiteral("归还利息金额"));
    principal_ = form.addLabelRow(QStringLiteral("归还本金金额"));
    penalty_ = form.addLabelRow(QStringLiteral("违约补偿金额"));
    for (axp::Label* l : findChildren<axp::Label*>())
        if (l->text() == QStringLiteral("违约补偿金额"))
            l->setTextColor(Qt::red);
    axp::Button* submit = gpzy::submitButton(this, axp::Rect(15, frame.height() - 38, w - 30, 30), QStringLiteral("提交"));
    submit->setObjectName(QStringLiteral("gpzyReturnSubmit"));
    submit->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { submitBtnPress(); }, this);
    // The usable money of the account logged in when it was asked: what a repayment is paid
    // from (the counter's enable_balance; what may be fetched is less once money is frozen).
    answers_
        .on(kFundsSender,
            [] { return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}}; },
            [this](AxTablePacket& a) { usable_->setText(gpzy::firstValue(a, QStringLiteral("enable_balance"), QStringLiteral("--"))); })
        .clears([this] { usable_->setText(QStringLiteral("--")); });
}

void AxTradeGpzyReturnPage::componentDidDisplay()
{
    answers_.refresh();
    askFunds();
}

void AxTradeGpzyReturnPage::askFunds()
{
    // Through the form's answers, whose key the answer is applied for.
    auto p = std::make_shared<AxBankCapitalQuery>();
    gpzy::send(p, kFundsSender, this, answers_, [&] { p->setMoneyType(QStringLiteral("0")); });
}

void AxTradeGpzyReturnPage::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    transaction_.reset();
}

void AxTradeGpzyReturnPage::inputBtnPress()
{
    transaction_.reset();
    gpzy::open(QStringLiteral("gpzyselectcontractpage"), {{QStringLiteral("delegate"), QVariant::fromValue<QObject*>(this)}});
}

void AxTradeGpzyReturnPage::clearComputed(const QString& text)
{
    for (axp::Label* l : {interest_.data(), principal_.data(), penalty_.data()})
        l->setText(text);
}

void AxTradeGpzyReturnPage::tradeSelectContractPageSubmitData(QObject*, const QList<QVariantMap>& rows)
{
    run_.withdraw();
    rows_ = rows;
    sum_->setText(gpzy::sumOf(rows, key::AxStockReturnMoneyKey));
    clearComputed(QStringLiteral("--"));
    transaction_.reset();
    transaction_ = AxTradePacketTransaction::initOfRepurchaseReturnCheckWithData(rows_, this);
}

void AxTradeGpzyReturnPage::transactionParamCheckDidSuccess(AxTradePacketTransaction&, const QVariantMap& p)
{
    interest_->setText(p.value(key::AxParamInterestAmountKey).toString());
    principal_->setText(p.value(key::AxParamPrincipalAmountKey).toString());
    penalty_->setText(p.value(key::AxParamDefaultPayAmountKey).toString());
}

void AxTradeGpzyReturnPage::transactionParamCheckDidFail(AxTradePacketTransaction&) { clearComputed(QString()); }

void AxTradeGpzyReturnPage::submitBtnPress()
{
    if (run_.busy())
        return;
    if (!gpzy::hasMoney(sum_->text())) {
        (new axp::AlertView(QString(), QStringLiteral("\n请输入还款\n"), nullptr, QStringLiteral("确认")))->show();
        return;
    }
    const QString message = QStringLiteral("还款合计: %1").arg(sum_->text()) +
                            gpzy::AxGpzyOrderRun::lines(rows_, AxTradePacketTransactionKind::ReturnEntrust, QStringLiteral("归还金额"));
    run_.confirm(AxTradePacketTransactionKind::ReturnEntrust, rows_, QString(), message, [this] {
        if (transaction_ && !transaction_->isFinished())
            transaction_.reset(); // "确认" stops a calculation still running
    });
}

void AxTradeGpzyReturnPage::ordersFinished(const QString& summary, const AxMoneyOutcome& o, bool shown)
{
    if (shown)
        AxMoneyLifecycle::notify(o, summary);
    clearComputed(QString());
    // A repayment placed moved the money: 可用资金 is the counter's after it (after an
    // unknown one it is asked once the contracts have answered).
    const bool anyPlaced = o.placed() || std::any_of(o.parts.cbegin(), o.parts.cend(), [](const AxMoneyPart& p) {
                               return p.kind == AxMoneyPart::Placed;
                           });
    if (!o.unknown() && anyPlaced && !isHidden() && window()) {
        answers_.refresh();
        askFunds();
    }
    if (rows_ != run_.records())
        return; // contracts chosen since are the customer's new choice
    // A repayment placed, or whose answer was lost, leaves the form: "提交" never repays
    // the same contract twice; the contracts are chosen again from the counter's list.
    rows_ = gpzy::AxGpzyOrderRun::keptAfter(rows_, o, AxTradePacketTransactionKind::ReturnEntrust);
    sum_->setText(rows_.isEmpty() ? QString() : gpzy::sumOf(rows_, key::AxStockReturnMoneyKey));
    if (o.unknown())
        usable_->setText(QStringLiteral("--")); // asked again once the contracts have answered
}

// ---- contract choice

QObject* AxGpzySelectContractPage::createPage(const QVariant& params) { return new AxGpzySelectContractPage(params.toMap()); }

AxGpzySelectContractPage::AxGpzySelectContractPage(const QVariantMap& params)
    : AxGpzyChoicePage(
          [] {
              const axp::Size s = axp::Screen::main().pageSize();
              return axp::Rect(0, 0, s.width(), s.height() - 44);
          }(),
          QStringLiteral("选择合同"), params, {QStringLiteral("名称"), QStringLiteral("应还金额"), QStringLiteral("归还金额")},
          "gpzySelectContractSubmit")
{
}

int AxGpzySelectContractPage::getIndexWithSection(int section, int row) const { return sections_.value(section) + row; }

std::optional<QVariantMap> AxGpzySelectContractPage::getDataWithSection(int section, int row) const
{
    const int i = getIndexWithSection(section, row);
    if (section < 0 || section >= sections_.size() || i < 0 || i >= rows_.size())
        return std::nullopt;
    return rows_.at(i);
}

int AxGpzySelectContractPage::tableViewNumberOfRowsInSection(axp::TableView*, int section)
{
    const int end = section + 1 < sections_.size() ? sections_[section + 1] : int(rows_.size());
    return end - sections_.value(section);
}

axp::View* AxGpzySelectContractPage::tableViewViewForHeaderInSection(axp::TableView* table, int section)
{
    const QString date = gpzy::textOf(rows_.value(sections_.value(section)), key::AxDateBackKey);
    return gpzy::sectionBar(table->width(), QStringLiteral("%1(到期日)").arg(date), gpzy::color("#3D73A5"), 12);
}

axp::TableViewCell* AxGpzySelectContractPage::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    const QString id = QStringLiteral("SelectContractCell");
    const qreal w = table->width();
    const qreal col = (w - 32) / 3;
    axp::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(id);
    if (!cell) {
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, id);
        cell->setBackgroundColor(Qt::white);
        cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
        gpzy::label(cell->contentView(), axp::Rect(8, 0, col, 32), QString(), 14, "#383838")->setTag(701);
        gpzy::label(cell->contentView(), axp::Rect(16 + col, 0, col, 32), QString(), 14, "#383838", axp::TextAlignment::Right)->setTag(702);
        amountField(cell->contentView(), axp::Rect(24 + 2 * col, 3, col, 26), QStringLiteral("0.00"), 2, "gpzyReturnAmount");
        gpzy::line(cell->contentView(), axp::Rect(0, 31.5, w, 0.5));
    }
    const int i = getIndexWithSection(path.section, path.row);
    const QVariantMap r = rows_.value(i);
    static_cast<axp::Label*>(cell->contentView()->viewWithTag(701))->setText(gpzy::textOf(r, key::AxStockNameKey));
    static_cast<axp::Label*>(cell->contentView()->viewWithTag(702))->setText(gpzy::textOf(r, key::AxBackBalanceKey));
    for (axp::TextField* f : cell->contentView()->subviewsOfType<axp::TextField>()) {
        tagField(f, i);
        f->setText(gpzy::textOf(r, key::AxStockReturnMoneyKey));
    }
    return cell;
}

void AxGpzySelectContractPage::textFieldDidBeginEditing(axp::TextField* f)
{
    const int i = rowOfField(f);
    if (i < 0 || i >= rows_.size() || !f->text().isEmpty())
        return;
    // An empty field starts at the whole amount due (a full repayment).
    const QString due = gpzy::textOf(rows_[i], key::AxBackBalanceKey);
    f->setText(due);
    f->setCursorPosition(int(f->text().size()));
    rows_[i].insert(key::AxStockReturnMoneyKey, due);
}

bool AxGpzySelectContractPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange range,
                                                                                       const QString& replacement)
{
    const int i = rowOfField(f);
    if (i < 0 || i >= rows_.size())
        return false;
    const std::optional<QString> next = gpzy::typedAmount(f->text(), range, replacement, gpzy::textOf(rows_[i], key::AxBackBalanceKey));
    if (!next)
        return false;
    rows_[i].insert(key::AxStockReturnMoneyKey, *next);
    return true;
}

void AxGpzySelectContractPage::textFieldDidEndEditing(axp::TextField* f)
{
    const int i = rowOfField(f);
    if (i >= 0 && i < rows_.size())
        rows_[i].insert(key::AxStockReturnMoneyKey, f->text());
}

bool AxGpzySelectContractPage::handBack(QObject* delegate)
{
    auto* d = dynamic_cast<AxGpzySelectContractPageDelegate*>(delegate);
    if (d)
        d->tradeSelectContractPageSubmitData(this, rows_);
    return d != nullptr;
}

void AxGpzySelectContractPage::tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket& packet)
{
    packet.setValue(QString(), QStringLiteral("exchange_type"));
    packet.setValue(QStringLiteral("1"), QStringLiteral("query_type"));
    packet.setValue(QString(), QStringLiteral("begin_date"));
    packet.setValue(QString(), QStringLiteral("end_date"));
}

void AxGpzySelectContractPage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation&, AxTradeQueryPacket& r)
{
    rows_.clear();
    for (int i = 0; i < r.contentRowCount(); ++i)
        rows_ << AxPledgeRecord::fromRow(AxPledgeRecordKind::RepayableContract,
                                         [&](const QString& column) { return r.contentAtRow(i, column); });
    sections_ = gpzy::dateSections(rows_, key::AxDateBackKey);
    loaded_ = true;
    table_->reloadData();
}


} // namespace ax
