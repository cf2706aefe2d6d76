#include "trade/margin/pages/AxMarginLoanPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "trade/margin/pages/AxMarginRepayment.h"
#include "trade/margin/pages/AxMarginStamp.h"
#include "trade/margin/protocol/AxMarginOrderPackets.h"
#include "trade/margin/protocol/AxMarginQueryPackets.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

AX_REGISTER_FACTORY(AxMarginLoanPage, "createSellPage:", &AxMarginLoanPage::createSellPage);
AX_REGISTER_FACTORY(AxMarginLoanPage, "createBuyPage:", &AxMarginLoanPage::createBuyPage);
AX_REGISTER_FACTORY(AxMarginLoanPage, "createPage:", &AxMarginLoanPage::createPage);
AX_REGISTER_FACTORY(AxMarginLoanPage, "createTestPage:", &AxMarginLoanPage::createTestPage);
AX_REGISTER_FACTORY(AxMarginDirectStock, "createPage:", &AxMarginDirectStock::createPage);

namespace {

constexpr double kRow = 34;    // one form row
constexpr double kOwedAt = 142; // the form's rows from the quantity down sit under the amount owed
constexpr double kKindAt = 74, kPriceAt = 108; // the order kind and price rows a direct return leaves out

axp::Rect pageFrame() { return axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()); }

QColor hex(const char* t) { return QColor(QString::fromLatin1(t)); }

AxUserTradeInfoModels* session() { return AxTradeConfigration::sharedManager().usermodels(); }

AxMarginLoanPage* made(int type, int direction, int wayItem, const QVariant& params)
{
    auto* page = new AxMarginLoanPage(pageFrame(), type, direction, wayItem);
    page->applyParams(params.toMap());
    return page;
}

axp::Label* hintLabel(axp::View* parent, const char* text)
{
    auto* l = new axp::Label(axp::Rect(4, 0, 36, 31), parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(14));
    l->setTextColor(hex("#454545"));
    l->setText(QString::fromUtf8(text));
    return l;
}

axp::TextField* rowField(axp::View* parent, const QString& placeholder)
{
    auto* f = new axp::TextField(axp::Rect(0, 0, 10, 29), parent);
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setBackgroundColor(Qt::white);
    f->setFont(axp::Font::systemFont(13));
    f->setTextAlignment(axp::TextAlignment::Center);
    f->setPlaceholder(placeholder);
    return f;
}

} // namespace

QObject* AxMarginLoanPage::createSellPage(const QVariant& params) { return made(6, 1, 1, params); }
QObject* AxMarginLoanPage::createBuyPage(const QVariant& params) { return made(7, 0, 2, params); }
QObject* AxMarginLoanPage::createPage(const QVariant& params)
{
    const int d = int(axp::leadingInteger(params.toMap().value(QStringLiteral("EntrustDirection")).toString()));
    return made(d <= 0 ? 6 : 7, d <= 0 ? 0 : 1, -1, params);
}
QObject* AxMarginLoanPage::createTestPage(const QVariant&) { return new AxMarginLoanPage(pageFrame(), 0, 0, -1); }
QObject* AxMarginDirectStock::createPage(const QVariant&) { return new AxMarginDirectStock(pageFrame()); }

AxMarginLoanPage::AxMarginLoanPage(const axp::Rect& frame, int type, int direction, int wayItem, bool directReturn)
    : AxMarginOrderForm(frame, direction), type_(type), direct_(directReturn)
{
    loanRelay_.page = this;
    contractAnswers_.declare(kContractList, [this] {
        return AxFormKey{{AxFormKey::Mode, QString::number(kindIndex_)},
                         {AxFormKey::Client, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
    });
    setTitle(direct_                       ? QStringLiteral("现券还券")
             : type == 6 && direction == 1   ? QStringLiteral("卖券还款")
             : type == 7 && direction == 0 ? QStringLiteral("买券还券")
             : type == 7                   ? QStringLiteral("融券卖出")
             : type == 6                   ? QStringLiteral("融资买入")
                                           : QStringLiteral("委托买入"));
    // The way row shows on the sides that read the setting, when it offers designated
    // repayment on either side.
    if (wayItem >= 0) {
        kindArray_ << wayWords(false);
        if (axMarginDesignatedWayOffered(wayItem))
            kindArray_ << wayWords(true);
        kindIndex_ = (direct_ ? axMarginDesignatedWayOffered(wayItem) : axMarginOrderWayRowShown()) ? 0 : -1;
    }
    // The form's construction built the plain types: both sides offer the market's whole list.
    reloadOptions();
    if (direct_) {
        confirmButton()->setTitle(QStringLiteral("还券"));
        availableLabel()->setText(QStringLiteral("可还"));
    }
    if (type == 7 && direction == 0)
        positionView()->setFuctionID(722);

    for (axp::View* v : subviews())
        formViews_.append({QPointer<axp::View>(v), v->frame()});

    const double fx = 42, fw = frame.width() * 208 / 320 - fx;
    wayHint_ = hintLabel(this, "方式");
    wayField_ = rowField(this, QString());
    wayField_->setObjectName(QStringLiteral("loanWay"));
    contractHint_ = hintLabel(this, "合约");
    contractField_ = rowField(this, QStringLiteral("选择合约编号"));
    contractField_->setObjectName(QStringLiteral("loanContract"));
    owedHint_ = hintLabel(this, "负债");
    owedField_ = rowField(this, QString());
    owedField_->setObjectName(QStringLiteral("loanOwed"));
    owedField_->setEnabled(false);
    auto* owedLabel = new axp::Label(axp::Rect(fw - 40, 0, 36, 29), owedField_);
    owedLabel->setBackgroundColor(Qt::transparent);
    owedLabel->setTextColor(hex("#89898b"));
    owedLabel->setFont(axp::Font::systemFont(12));
    owedLabel->setTextAlignment(axp::TextAlignment::Right);
    owedLabel->setText(QStringLiteral("应还"));
    // Chosen, never typed: a cover over each picker row opens its sheet.
    for (auto [field, picker] : {std::pair{wayField_, int(kWayPicker)}, std::pair{contractField_, int(kContractPicker)}}) {
        field->setFrame(axp::Rect(fx, 0, fw, 29));
        auto* arrow = new axp::Label(axp::Rect(fw - 22, 0, 18, 29), field);
        arrow->setBackgroundColor(Qt::transparent);
        arrow->setTextColor(hex("#89898b"));
        arrow->setFont(axp::Font::systemFont(11));
        arrow->setText(QStringLiteral("▼"));
        auto* cover = new axp::Button(axp::Rect(0, 0, fw, 29), field);
        cover->addTarget(axp::ControlEventTouchUpInside, [this, p = picker](axp::Control*) { showLoanPicker(p); }, this);
    }
    owedField_->setFrame(axp::Rect(fx, 0, fw, 29));
    wayField_->setText(kindArray_.value(0));
    realign();
}

AxMarginLoanPage::~AxMarginLoanPage()
{
    AxNetworkController::removeNetworkListener(this);
    if (loanSheet_) {
        loanSheet_->setSheetDelegate(nullptr);
        loanSheet_->disMissView();
    }
}

// The form's rows keep their order; the rows this page adds push them down, and hidden
// rows leave no gap.
void AxMarginLoanPage::realign()
{
    const bool wayShown = kindIndex_ >= 0, contractShown = kindIndex_ >= 1, owedShown = !owedField_->text().isEmpty();
    double y = 6;
    auto place = [&](axp::View* hint, axp::View* field, bool shown) {
        hint->setHidden(!shown);
        field->setHidden(!shown);
        if (!shown)
            return;
        hint->setFrame(axp::Rect(4, y, 36, 29));
        field->setFrame(axp::Rect(field->frame().x(), y, field->frame().width(), 29));
        y += kRow;
    };
    place(wayHint_, wayField_, wayShown);
    place(contractHint_, contractField_, contractShown);
    const double top = y - 6, mid = owedShown ? kRow : 0;
    const double H = frame().height(), W = frame().width(), L = W * 208 / 320;
    // A direct return has no order kind and no price: the left column's lower rows move up.
    const double gone = direct_ ? 2 * kRow : 0;
    for (const auto& [view, at] : formViews_) {
        if (!view)
            continue;
        const bool left = at.x() < L && at.width() < W;
        if (direct_ && left && (at.y() == kKindAt || at.y() == kPriceAt)) {
            view->setHidden(true);
            continue;
        }
        const double dy = top + (at.y() >= kOwedAt ? mid - (left ? gone : 0) : 0);
        const bool last = view == positionView();
        view->setFrame(axp::Rect(at.x(), at.y() + dy, at.width(), last ? std::max(0.0, H - at.y() - dy) : at.height()));
    }
    y = kOwedAt + top - gone;
    place(owedHint_, owedField_, owedShown);
}

QList<AxKeyTitleObject> AxMarginLoanPage::optionsFor(int market) const
{
    // Both sides offer the market's whole list of order kinds.
    if (market == 0x1200)
        return kindsOf({{"0", "1.限价委托"}, {"Q", "2.对手方最优价格"}, {"S", "3.本方最优价格"},
                        {"T", "4.即时成交剩余撤销"}, {"V", "5.全额成交或撤单"}, {"U", "6.最优五档即时成交剩余撤销"}});
    return kindsOf({{"0", "1.限价委托"}, {"R", "2.最优五档即时成交剩余转限价"}, {"U", "3.最优五档即时成交剩余撤销"}});
}

std::shared_ptr<AxTablePacket> AxMarginLoanPage::amountRequest()
{
    if (direct_) {
        AxUserTradeInfoModels* r = session();
        auto p = axMarginStamped<AxMarginSloEntrustCodePacket>();
        p->setClientId(r ? r->clientID : QString());
        p->setStockAccount(stockAccount());
        p->setExchangeType(!accountExchangeType().isEmpty() ? accountExchangeType() : exchangeType());
        p->setEntrustProp(QStringLiteral("0"));
        p->setStockCode(codeText());
        p->setEntrustSafety(QStringLiteral("1"));
        return p;
    }
    const QString exchange = !exchangeType().isEmpty() ? exchangeType() : accountExchangeType();
    const QString price = priceField()->text();
    const bool market = price == QStringLiteral("市价");
    if (isLimitOrder() && axp::leadingDouble(price) < 0.01)
        return nullptr;
    if (isBuy()) {
        if (!market && axp::leadingDouble(price) < 0.001)
            return nullptr;
        auto p = axMarginStamped<AxMarginBuyableQuery>();
        p->setStockAccount(stockAccount());
        p->setEntrustProp(entrustProp());
        p->setEntrustPrice(entrustPrice());
        p->setExchangeType(exchange);
        p->setStockCode(codeText());
        p->setEntrustType(type_ == 6 ? QStringLiteral("6") : type_ == 7 ? QStringLiteral("7") : QStringLiteral("0"));
        return p;
    }
    auto p = axMarginStamped<AxMarginFinEntrustCodePacket>();
    p->setStockAccount(stockAccount());
    p->setExchangeType(exchange);
    p->setStockCode(codeText());
    return p;
}

std::shared_ptr<AxTablePacket> AxMarginLoanPage::entrustRequest()
{
    if (direct_) {
        // The return names no contract: a chosen one only fills the form. The seat is the
        // chosen account's, found by its key as the session keys accounts.
        AxUserTradeInfoModels* r = session();
        AxStockAccountModel* a = r ? r->accountModelWithStockAccount(accountKey()) : nullptr;
        auto p = axMarginStamped<AxMarginSloReturnPacket>();
        p->setStockAccount(stockAccount());
        p->setExchangeType(accountExchangeType());
        p->setSeatNo(a ? a->seatNo : QString());
        p->setStockCode(codeText());
        p->setOccurAmount(volumeText());
        return p;
    }
    auto p = axMarginStamped<AxMarginEntrustPacket>();
    p->setStockAccount(stockAccount());
    p->setExchangeType(accountExchangeType());
    p->setStockCode(codeText());
    p->setEntrustAmount(volumeText());
    p->setEntrustProp(entrustProp());
    p->setEntrustPrice(entrustPrice());
    if (const AxMarginContractModel* c = designated() ? chosenContract() : nullptr)
        p->setSerialNo(c->compactID);
    p->setEntrustType(type_ == 6 ? QStringLiteral("6") : type_ == 7 ? QStringLiteral("7") : QStringLiteral("0"));
    p->setEntrustBs(isBuy() ? QStringLiteral("1") : QStringLiteral("2"));
    return p;
}

// --- repayment way and contracts ------------------------------------------------------------

void AxMarginLoanPage::showLoanPicker(int type)
{
    endEditing(true);
    if (loanSheet_ || pickerSheet())
        return;
    QStringList rows;
    int selected = 0;
    if (type == kWayPicker) {
        rows = kindArray_;
        selected = std::max(0, kindIndex_);
    } else {
        if (contracts_.isEmpty())
            return;
        for (const AxMarginContractModel& c : contracts_)
            rows << c.compactID;
        selected = std::max(0, contractIndex_);
    }
    if (rows.isEmpty())
        return;
    loanPickerType_ = type;
    auto* picker = new AxPickerView(1);
    picker->setDataSourceOne(rows);
    picker->reloadAllComponents();
    loanPicker_ = picker;
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(type == kWayPicker ? QStringLiteral("选择还款方式") : QStringLiteral("选择合约编号"));
    sheet->setSheetDelegate(&loanRelay_);
    loanSheet_ = sheet;
    sheet->show();
    picker->selectRow(selected, 0, false);
}

void AxMarginLoanPage::loanSheetDone()
{
    const int row = loanPicker_ ? int(loanPicker_->currentrow()) : 0;
    if (loanPickerType_ == kWayPicker)
        chooseWay(row);
    else
        chooseContract(row);
}

void AxMarginLoanPage::chooseWay(int row)
{
    if (kindArray_.isEmpty())
        return;
    // Whatever row: the form starts over for the way.
    reset();
    {
        const QSignalBlocker quiet(codeField());
        codeField()->setText(QString());
    }
    priceField()->setText(QString());
    contractField_->setText(QString());
    owedField_->setText(QString());
    availableLabel()->setText(QString());
    if (row < 0 || row >= kindArray_.size())
        row = 0;
    if (row != kindIndex_) {
        kindIndex_ = row;
        wayField_->setText(kindArray_[row]);
        // Another way: the list asked for the last one is not this one's.
        contracts_.clear();
        contractIndex_ = -1;
        contractAnswers_.refresh();
        if (designated())
            sendContractRequest();
    }
    realign();
}

void AxMarginLoanPage::chooseContract(int row)
{
    if (contracts_.isEmpty())
        return;
    if (row < 0 || row >= contracts_.size())
        row = 0;
    if (row != contractIndex_ || contractField_->text().isEmpty()) {
        contractIndex_ = row;
        selectedContract(contracts_[row]);
    }
}

void AxMarginLoanPage::sendContractRequest()
{
    if (!session())
        return;
    std::shared_ptr<AxTablePacket> p;
    const bool financing = direction() == 1 && !direct_;
    if (financing) {
        auto q = axMarginStamped<AxMarginFinDebitDetailsQuery>();
        q->setQueryType(QStringLiteral("0"));
        p = q;
    } else {
        auto q = axMarginStamped<AxMarginSloDebitDetailsQuery>();
        q->setQueryType(QStringLiteral("0"));
        p = q;
    }
    AxNetEvent ev(p);
    ev.setSenderId(financing ? kFinContractSender : kSloContractSender);
    contractAnswers_.send(ev, kContractList, this);
}

void AxMarginLoanPage::selectedContract(const AxMarginContractModel& c)
{
    contractField_->setText(c.compactID);
    if (fillsFromContract()) {
        volumeField()->setText(c.entrustAmount);
        for (axp::Button* b : fractionButtons())
            b->setSelected(false);
    }
    setOwed(c.debitBalance);
    // The contract's security is loaded on its own market; the code search brings it.
    if (fillsFromContract() || !codeText().isEmpty()) {
        contractCode_ = c.stockCode;
        contractVolume_ = fillsFromContract() ? c.entrustAmount : QString();
        contractPrice_ = type_ == 7 ? c.entrustPrice : QString();
        setCodeAndExchangeType(c.stockCode, c.exchangeType);
    }
}

const AxMarginContractModel* AxMarginLoanPage::chosenContract() const
{
    if (contractIndex_ < 0 || contractIndex_ >= contracts_.size())
        return nullptr;
    const AxMarginContractModel& c = contracts_[contractIndex_];
    return !c.compactID.isEmpty() && c.compactID == contractField_->text() ? &c : nullptr;
}

void AxMarginLoanPage::responseForContracts(AxNetEvent& event)
{
    // A list asked for another way of repaying (or by a form since left) is not this one's.
    if (!contractAnswers_.take(event) || !designated())
        return;
    // A list refreshed under the open confirmation: what it showed may not be sent.
    AxMoneyLifecycle::sharedManager().withdraw(this);
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success) {
        if (!verdict.errorInfo.isEmpty())
            AxConfigrationHelpers::MessageBox(verdict.errorInfo);
        return;
    }
    // The choice is kept by its contract number: a contract no longer listed (repaid) is
    // no longer chosen; the first list chooses its first contract.
    const QString chosen = contractField_->text();
    contracts_ = AxMarginContractModel::fromRows(axMarginAnswerRows(event),
                                                 event.getSenderId() == kFinContractSender
                                                     ? AxMarginContractModel::FinancingForOrder
                                                     : AxMarginContractModel::LendingForOrder);
    int found = -1;
    for (int i = 0; i < contracts_.size(); ++i)
        if (!chosen.isEmpty() && contracts_[i].compactID == chosen)
            found = i;
    if (found < 0 && chosen.isEmpty() && !contracts_.isEmpty())
        found = 0;
    if (found < 0) {
        contractIndex_ = -1;
        contractField_->setText(QString());
        setOwed(QString());
        return;
    }
    contractIndex_ = found;
    selectedContract(contracts_[contractIndex_]);
}

// --- amount owed ----------------------------------------------------------------------------

void AxMarginLoanPage::setOwed(const QString& text)
{
    owedField_->setText(text);
    realign();
}

void AxMarginLoanPage::stockLoaded()
{
    if (!contractCode_.isEmpty() && basicInfo() && basicInfo()->code() == contractCode_) {
        if (!contractVolume_.isEmpty())
            volumeField()->setText(contractVolume_);
        if (!contractPrice_.isEmpty())
            fillPrice(contractPrice_); // a market order keeps "市价"
        contractCode_.clear();
    }
    AxUserTradeInfoModels* r = session();
    if (!r)
        return;
    if ((type_ == 7 || direct_) && kindIndex_ <= 0) {
        auto p = axMarginStamped<AxMarginSloDebitQuery>();
        p->setClientId(r->clientID);
        p->setStockAccount(stockAccount());
        p->setExchangeType(accountExchangeType());
        p->setStockCode(codeText());
        sendGated(p, kOwedVolumeSender, kOwedVolumeSender);
    } else if (type_ == 6 && direction() == 1) {
        const QString owed = owedField_->text();
        if (!owed.isEmpty() && owed != QLatin1String("--"))
            return;
        auto p = axMarginStamped<AxMarginDebitSummaryQuery>();
        p->setClientId(r->clientID);
        p->setStockCode(codeText());
        p->setMoneyType(QStringLiteral("0"));
        sendGated(p, kOwedMoneySender, kOwedMoneySender);
    }
}

void AxMarginLoanPage::stockCleared()
{
    // The designated buy-to-return side owes what its contract says.
    if (!(type_ == 7 && designated()))
        setOwed(QStringLiteral("--"));
}

void AxMarginLoanPage::responseForOwed(AxNetEvent& event)
{
    const QList<AxMarginContractModel::Row> rows = axMarginAnswerRows(event);
    if (rows.isEmpty()) {
        setOwed(QStringLiteral("--"));
        return;
    }
    const AxMarginContractModel::Row& row = rows.first();
    if (event.getSenderId() == kOwedVolumeSender) {
        // The counter lists the security's open contracts one a row: it owes them together.
        const QString column = direct_ ? QStringLiteral("transfer_return_amount") : QStringLiteral("payback_return_amount");
        const QString code = codeText();
        qint64 shares = 0;
        bool any = false;
        for (const AxMarginContractModel::Row& r : rows) {
            const QString rowCode = r.value(QStringLiteral("stock_code")).trimmed(), owed = r.value(column).trimmed();
            if ((!rowCode.isEmpty() && rowCode != code) || owed.isEmpty())
                continue;
            any = true;
            shares += axp::leadingInteger(owed);
        }
        setOwed(any ? QString::number(shares) : QString());
        return;
    }
    QString owed = row.value(QStringLiteral("need_return_balance")).trimmed();
    if (owed.isEmpty()) {
        // The debts summed exactly, as money.
        qint64 sum = 0;
        for (const char* c : {"finance_debit", "interest_debit", "fare_debit", "other_debit"})
            sum += axMarginTenThousandths(row.value(QString::fromLatin1(c))).value_or(0);
        owed = axMarginMoneyText(sum);
    }
    setOwed(owed);
}

// --- confirmation and order -----------------------------------------------------------------

QString AxMarginLoanPage::formRefusal() const
{
    // The contract shown is the one the order names.
    if (designated() && !chosenContract())
        return QStringLiteral("合约编号不能为空！");
    if (type_ != 7) {
        // The figure the label shows after its name ("可卖0").
        QString available = availableLabel()->text();
        if (available.startsWith(availableHint()))
            available = available.mid(availableHint().size());
        if (available == QLatin1String("0") || available == QLatin1String("--"))
            return type_ == 6 ? QStringLiteral("证券可用数量不足！") : QStringLiteral(" ");
    }
    return QString();
}

QString AxMarginLoanPage::confirmationWayLine(const AxMoneyRequest& r) const
{
    if (designated())
        return QStringLiteral("委托方式: %1\n合约编号:\n%2\n").arg(wayWords(true), r.value(QStringLiteral("serial_no")));
    return wayWords(false) + QLatin1Char('\n');
}

QString AxMarginLoanPage::wayWords(bool designatedContract) const
{
    // A side that returns shares (买券还券, 现券还券) returns them, it repays no money.
    const bool shares = direct_ || (type_ == 7 && isBuy());
    if (designatedContract)
        return shares ? QStringLiteral("指定合约还券") : QStringLiteral("指定合约还款");
    return shares ? QStringLiteral("系统自动顺序还券") : QStringLiteral("系统自动顺序还款");
}

QString AxMarginLoanPage::confirmationText(const AxMoneyRequest& r, const QString& warning) const
{
    if (!direct_)
        return AxMarginOrderForm::confirmationText(r, warning);
    return QStringLiteral("股东账户:%1\n操作类别:%2\n股票代码:%3\n股票名称:%4\n委托数量:%5%6")
        .arg(r.value(QStringLiteral("stock_account")), r.context().shown.value(QStringLiteral("business_name")),
             r.value(QStringLiteral("stock_code")),
             r.context().shown.value(QStringLiteral("stock_name")), r.value(QStringLiteral("occur_amount")), warning);
}

void AxMarginLoanPage::orderAccepted()
{
    if (designated())
        sendContractRequest();
}

void AxMarginLoanPage::noticeDismissed()
{
    if (designated())
        sendContractRequest();
}

// --- direct return --------------------------------------------------------------------------

void AxMarginLoanPage::responseForReturnable(AxNetEvent& event)
{
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success) {
        // The quiet request (the market not yet known) stays silent.
        if (event.getSenderId() == kSellableQuietSender)
            return;
        bound_ = 0;
        availableLabel()->setText(QStringLiteral("--"));
        for (axp::Button* b : fractionButtons())
            b->setEnabled(true);
        showFormAlert(QStringLiteral("提示"), !verdict.errorInfo.isEmpty() ? verdict.errorInfo
                                              : verdict.transportFailure ? QStringLiteral("无此股票持仓，或\n系统暂不支持交易")
                                                                         : QStringLiteral("无法交易该股票"));
        return;
    }
    const QString text = axMarginAnswerRows(event).value(0).value(QStringLiteral("enable_return_amount")).trimmed();
    // No figure: no bound on the quantity, and nothing for the quick buttons to divide.
    if (text.isEmpty() || text == QLatin1String("--")) {
        bound_.reset();
        availableLabel()->setText(QStringLiteral("--"));
    } else {
        bound_ = std::max<qint64>(0, axp::leadingInteger(text));
        availableLabel()->setText(QStringLiteral("可还") + QString::number(*bound_));
    }
    for (axp::Button* b : fractionButtons())
        b->setEnabled(bound_.has_value());
}

void AxMarginLoanPage::volumeCtrlPressed(int fraction)
{
    if (!direct_) {
        AxMarginOrderForm::volumeCtrlPressed(fraction);
        return;
    }
    if (fraction < 1 || fraction > 4 || !bound_)
        return;
    volumeField()->setText(QString::number(*bound_ / fraction));
    for (int i = 0; i < fractionButtons().size(); ++i)
        fractionButtons()[i]->setSelected(i + 1 == fraction);
}

void AxMarginLoanPage::confirmButtonPressed()
{
    if (!direct_) {
        AxMarginOrderForm::confirmButtonPressed();
        return;
    }
    endEditing(true);
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    const QString volume = volumeText();
    const qint64 q = axp::leadingInteger(volume);
    QString refusal;
    if (codeText().isEmpty() || !basicInfo())
        refusal = QStringLiteral("代码不能为空！");
    else if (designated() && !chosenContract())
        refusal = QStringLiteral("合约编号不能为空！");
    else if (q <= 0)
        refusal = QStringLiteral("数量不能为0或空，请确认并重新输入！");
    else if (bound_ && q > *bound_)
        refusal = QStringLiteral("委托数量不能大于可还数量！");
    if (!refusal.isEmpty()) {
        AxConfigrationHelpers::MessageBox(refusal);
        return;
    }
    confirmOrder(volume.startsWith(QLatin1Char('0')) ? QStringLiteral("\n数量不合法，\n交易可能不成功") : QString());
}

// --- lifecycle and answers ------------------------------------------------------------------

void AxMarginLoanPage::componentDidDisplay()
{
    realign();
    AxMarginOrderForm::componentDidDisplay();
    if (designated())
        sendContractRequest();
}

QString AxMarginLoanPage::amountRefusalText(int sender) const
{
    return sender == kBuyableSender || sender == kBuyableQuietSender ? QStringLiteral("无法买入该股票")
                                                                     : AxMarginOrderForm::amountRefusalText(sender);
}

bool AxMarginLoanPage::onNetResponse(AxNetEvent& event)
{
    switch (event.getSenderId()) {
    case kSellableSender:
    case kSellableQuietSender:
        if (!direct_)
            return AxMarginOrderForm::onNetResponse(event);
        if (takeGated(event))
            responseForReturnable(event);
        return true;
    case kOwedMoneySender:
    case kOwedVolumeSender:
        // What is owed on another security is not this form's.
        if (takeGated(event))
            responseForOwed(event);
        return true;
    case kSloContractSender:
    case kFinContractSender: responseForContracts(event); return true;
    default: return AxMarginOrderForm::onNetResponse(event);
    }
}

} // namespace ax
