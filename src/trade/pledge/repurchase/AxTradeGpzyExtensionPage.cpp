#include "trade/pledge/repurchase/AxTradeGpzyExtensionPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Screen.h"
#include "trade/pledge/AxRepurchasePackets.h"
#include "trade/pledge/repurchase/AxGpzyPageKit.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxTradeGpzyExtensionPage, "createPage:", &AxTradeGpzyExtensionPage::createPage);
AX_REGISTER_FACTORY(AxGpzyExtensionDetailPage, "createPage:", &AxGpzyExtensionDetailPage::createPage);

namespace key = pledge;

QObject* AxTradeGpzyExtensionPage::createPage(const QVariant& params)
{
    const axp::Size s = axp::Screen::main().pageSize();
    auto* page = new AxTradeGpzyExtensionPage(gpzy::frameParam(params, axp::Rect(0, 0, s.width(), s.height() - 81)));
    page->setTitle(QStringLiteral("展期"));
    return page;
}

AxTradeGpzyExtensionPage::AxTradeGpzyExtensionPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setMenuStatus(2);
    setBackgroundColor(gpzy::color("#F1F1F1"));
    strip_ = new axp::View(axp::Rect(0, 0, frame.width(), 22), this);
    strip_->setBackgroundColor(gpzy::color("#EDEDED"));
    table_ = new axp::TableView(axp::Rect(0, 22, frame.width(), frame.height() - 22), axp::TableViewStyle::Plain, this);
    table_->setBackgroundColor(Qt::transparent);
    table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
    table_->setDataSource(this);
    table_->setDelegate(this);
}

void AxTradeGpzyExtensionPage::reloadHeaderViewForTableView()
{
    gpzy::fillGridStrip(strip_, query_ ? gpzy::pairedTitles(query_->showTitleArray()) : QStringList(), true);
}

axp::TableViewCell* AxTradeGpzyExtensionPage::tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    const QString id = QStringLiteral("TradeExtensionCellIdentifier");
    auto* cell = static_cast<gpzy::AxGpzyGridCell*>(table->dequeueReusableCellWithIdentifier(id));
    if (!cell) {
        cell = new gpzy::AxGpzyGridCell(id, table->width(), 44, QStringLiteral("展期"));
        cell->button()->setObjectName(QStringLiteral("gpzyExtend"));
        QPointer<gpzy::AxGpzyGridCell> c(cell);
        cell->button()->addTarget(axp::ControlEventTouchUpInside, [this, c](axp::Control*) {
            if (c)
                operateBtnPress(c->button()->tag());
        }, this);
    }
    cell->button()->setTag(path.row);
    cell->setValues(query_ ? query_->showDataArray().value(path.row) : QStringList());
    return cell;
}

void AxTradeGpzyExtensionPage::operateBtnPress(int index)
{
    if (index >= 0 && index < rows_.size())
        gpzy::open(QStringLiteral("gpzyextensiondetailpage"), rows_.at(index));
}

void AxTradeGpzyExtensionPage::tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path)
{
    table->deselectRowAtIndexPath(path, false);
    if (query_ && path.row < query_->detailDataArray().size())
        gpzy::openDetail(query_->detailDataArray().at(path.row), query_->detailTitleArray());
}

void AxTradeGpzyExtensionPage::tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket& packet)
{
    packet.setValue(QStringLiteral("34"), QStringLiteral("query_type"));
    packet.setValue(QString(), QStringLiteral("begin_date"));
    packet.setValue(QString(), QStringLiteral("end_date"));
}

void AxTradeGpzyExtensionPage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation&, AxTradeQueryPacket& r)
{
    rows_.clear();
    for (int i = 0; i < r.contentRowCount(); ++i)
        rows_ << AxPledgeRecord::fromRow(AxPledgeRecordKind::ExtendableContract,
                                         [&](const QString& column) { return r.contentAtRow(i, column); });
    reloadHeaderViewForTableView();
    table_->reloadData();
}

void AxTradeGpzyExtensionPage::tradeQueryOperationDidFail(AxTradeQueryOperation&)
{
    reloadHeaderViewForTableView();
    table_->reloadData();
}

void AxTradeGpzyExtensionPage::componentDidDisplay()
{
    ++displays_;
    query_ = std::make_unique<AxTradeQueryOperation>();
    query_->sendRequestWithSubSysNo(103, 7786, 6, this);
}

void AxTradeGpzyExtensionPage::componentDidDisappear()
{
    ++disappearances_;
    AxNetworkController::removeNetworkListener(this);
    query_.reset();
}

// ---- detail

QObject* AxGpzyExtensionDetailPage::createPage(const QVariant& params)
{
    auto* page = new AxGpzyExtensionDetailPage;
    page->setParamInfo(params.toMap());
    return page;
}

AxGpzyExtensionDetailPage::AxGpzyExtensionDetailPage()
    : AxViewPage([] {
          const axp::Size s = axp::Screen::main().pageSize();
          return axp::Rect(0, 0, s.width(), s.height() - 44);
      }())
{
    setTitle(QStringLiteral("展期"));
    setMenuStatus(2);
    setBackgroundColor(gpzy::color("#F1F1F1"));
    const qreal w = width();
    gpzy::AxGpzyForm form(this, w, 36, 110);
    contract_ = form.addLabelRow(QStringLiteral("协议编号"));
    origin_ = form.addLabelRow(QStringLiteral("原购回日期"));
    adjust_ = new axp::TextField(axp::Rect());
    adjust_->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    adjust_->setFont(axp::Font::systemFont(14));
    adjust_->setObjectName(QStringLiteral("gpzyAdjustDate"));
    form.addControlRow(QStringLiteral("调整购回日期"), adjust_);
    // A new date: the last date's figures go, its trial is asked.
    new gpzy::AxGpzyDateField(adjust_, QStringLiteral("选择日期"), {}, [this](const QString&) {
        if (gate_.refresh())
            submitWaits_ = false;
    });
    rate_ = form.addLabelRow(QStringLiteral("对应利率"), QString(), QStringLiteral("%/年"));
    compensation_ = form.addLabelRow(QStringLiteral("展期利息补偿额"));
    axp::Button* submit = gpzy::submitButton(this, axp::Rect(15, height() - 38, w - 30, 30), QStringLiteral("提交"));
    submit->setObjectName(QStringLiteral("gpzyExtensionSubmit"));
    submit->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { submitBtnPress(); }, this);
    gate_.on(kTrialSender, [this] { return AxFormKey{{AxFormKey::Contract, contractId_}, {AxFormKey::Date, adjustedDate()}}; },
             [this](AxTablePacket& a) {
                 rate_->setText(gpzy::firstValue(a, QStringLiteral("expire_year_rate"), QString()));
                 compensation_->setText(gpzy::firstValue(a, QStringLiteral("ex_farex"), QString()));
                 if (std::exchange(submitWaits_, false))
                     submitBtnPress();
             },
             QString(), [this](const AxTradeAnswerVerdict&) { submitWaits_ = false; })
        .clears([this] {
            rate_->setText(QStringLiteral("--"));
            compensation_->setText(QStringLiteral("--"));
        })
        .reasks([this] { sendTrial(); });
}

void AxGpzyExtensionDetailPage::setParamInfo(const QVariantMap& row)
{
    if (row.isEmpty())
        return;
    contractId_ = gpzy::textOf(row, key::AxContractIdKey);
    exchangeType_ = gpzy::textOf(row, key::AxExchangeTypeKey);
    joinContractId_ = gpzy::textOf(row, key::AxJoinContractIdKey);
    dateBack_ = gpzy::textOf(row, key::AxDateBackKey);
    realDateBack_ = gpzy::textOf(row, key::AxRealDateBackKey);
    contract_->setText(contractId_);
    origin_->setText(realDateBack_);
    adjust_->setText(realDateBack_);
}

QString AxGpzyExtensionDetailPage::adjustedDate() const { return adjust_->text().isEmpty() ? dateBack_ : adjust_->text(); }

void AxGpzyExtensionDetailPage::sendTrial()
{
    auto p = std::make_shared<AxRepurchaseInputChangeEntrust>();
    gpzy::send(p, kTrialSender, this, gate_, [&] {
        p->setStockAccount(gpzy::stockAccount(exchangeType_));
        p->setExchangeType(exchangeType_);
        p->setJoinContractId(contractId_);
        p->setDateBack(adjustedDate());
    });
}

void AxGpzyExtensionDetailPage::submitBtnPress()
{
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    if (realDateBack_.isEmpty()) {
        // An extension of unknown outcome may have moved the contract's date: while its
        // business waits for its list the customer is told so; otherwise the contract is
        // read again and "提交" goes on once it has answered.
        if (!AxMoneyLifecycle::sharedManager().mayStart(103, 7791))
            return;
        contractWaits_ = true;
        if (!contractAsking_)
            askContract();
        return;
    }
    if (!(axp::leadingInteger(realDateBack_) < axp::leadingInteger(adjust_->text()))) {
        (new axp::AlertView(QString(), QStringLiteral("\n调整购回日期必须大于原购回日期\n"), nullptr, QStringLiteral("确认")))->show();
        return;
    }
    // The rate and the compensation of the date sent: its trial's answer confirms.
    if (!gate_.current(kTrialSender)) {
        if (!gate_.waiting(kTrialSender))
            sendTrial();
        submitWaits_ = true;
        return;
    }
    auto p = std::make_shared<AxRepurchaseDateChangeEntrust>();
    if (const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels())
        m->setLoginInfoToPacket(*p);
    p->setStockAccount(gpzy::stockAccount(exchangeType_));
    p->setExchangeType(exchangeType_);
    p->setJoinContractId(contractId_);
    p->setReason(QString());
    p->setDateBack(adjustedDate());
    AxMoneyContext context;
    context.security = contractId_;
    gate_.stamp(context);
    // The contract's date before, and the rate and the compensation the trial of the date
    // sent answered (the gate holds them for that date): figures of the form's current key.
    context.figures.insert(QStringLiteral("原购回日期"), realDateBack_);
    context.figures.insert(QStringLiteral("对应利率"), rate_->text());
    const QString compensation = compensation_->text();
    context.figures.insert(QStringLiteral("展期利息补偿额"),
                           compensation.isEmpty() || compensation == QLatin1String("--") ? QStringLiteral("--")
                                                                                          : gpzy::money(gpzy::cents(compensation)));
    auto request = std::make_unique<AxMoneyRequest>(p, context);
    AxMoneyConfirmation c;
    c.title = QStringLiteral("展期委托确认");
    c.message = QStringLiteral("协议编号: %1\n原购回日期: %2\n调整购回日期: %3\n对应利率: %4\n展期利息补偿额: %5")
                    .arg(request->value(QStringLiteral("join_contract_id")), context.figures.value(QStringLiteral("原购回日期")),
                         request->value(QStringLiteral("date_back")), context.figures.value(QStringLiteral("对应利率")),
                         context.figures.value(QStringLiteral("展期利息补偿额")));
    c.confirmTitle = QStringLiteral("确认");
    c.cancelTitle = QStringLiteral("取消");
    c.messageIndent = 30;
    gate_.confirm(std::move(request), std::move(c));
}

bool AxGpzyExtensionDetailPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    if (o.unknown()) {
        // It may have been made, and no list tells one extension from another: the date
        // leaves the form, so "提交" cannot send it again unseen ("我的质押" shows the
        // contract's date).
        adjust_->setText(QString());
        gate_.refresh();
        // Nor against the contract's date from before: it is read again.
        realDateBack_.clear();
        origin_->setText(QStringLiteral("--"));
        if (!isHidden() && window())
            askContract();
    }
    if (!o.placed()) {
        AxMoneyLifecycle::notify(o, o.text.isEmpty() && !o.unknown() ? QStringLiteral("委托失败") : QString());
        return true;
    }
    AxMoneyLifecycle::notify(o, o.resolved ? QString() : QStringLiteral("委托成功"));
    // A further extension must go beyond the date extended to (the one sent, whatever the
    // field shows since).
    realDateBack_ = o.context.key.value(AxFormKey::Date);
    origin_->setText(realDateBack_);
    return true;
}

void AxGpzyExtensionDetailPage::askContract()
{
    contractAsking_ = true;
    contractQuery_ = std::make_unique<AxTradeQueryOperation>();
    contractQuery_->sendRequestWithSubSysNo(103, 7786, 6, this);
}

void AxGpzyExtensionDetailPage::tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket& packet)
{
    packet.setValue(QStringLiteral("34"), QStringLiteral("query_type"));
    packet.setValue(QString(), QStringLiteral("begin_date"));
    packet.setValue(QString(), QStringLiteral("end_date"));
}

void AxGpzyExtensionDetailPage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation&, AxTradeQueryPacket& r)
{
    for (int i = 0; i < r.contentRowCount(); ++i) {
        const QVariantMap row = AxPledgeRecord::fromRow(AxPledgeRecordKind::ExtendableContract,
                                                        [&](const QString& column) { return r.contentAtRow(i, column); });
        if (gpzy::textOf(row, key::AxContractIdKey) != contractId_)
            continue;
        dateBack_ = gpzy::textOf(row, key::AxDateBackKey);
        realDateBack_ = gpzy::textOf(row, key::AxRealDateBackKey);
        origin_->setText(realDateBack_);
    }
    contractAsking_ = false; // the operation is let go with the page's next question
    if (std::exchange(contractWaits_, false) && !realDateBack_.isEmpty())
        submitBtnPress();
}

void AxGpzyExtensionDetailPage::tradeQueryOperationDidFail(AxTradeQueryOperation&)
{
    contractAsking_ = false;
    contractWaits_ = false;
}

void AxGpzyExtensionDetailPage::componentDidDisplay()
{
    if (realDateBack_.isEmpty() && !contractId_.isEmpty() && !contractAsking_)
        askContract();
    gate_.refresh();
    if (!adjust_->text().isEmpty())
        sendTrial();
}

void AxGpzyExtensionDetailPage::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    AxMoneyLifecycle::sharedManager().withdraw(this);
    contractQuery_.reset();
    contractAsking_ = false;
    contractWaits_ = false;
    gate_.forgetAsked();
    submitWaits_ = false;
}

} // namespace ax
