#include "trade/negotiated/AxNTMarketCommitTradePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/negotiated/AxNegotiatedFormKit.h"
#include "trade/negotiated/AxThirdMarketPackets.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxFormRows.h"

namespace ax {

namespace {

constexpr qreal kCommitPitch = 40;
constexpr std::int16_t kCommitNameType = 7173;
QColor commitHex(const char* c) { return QColor(QString::fromLatin1(c)); }

} // namespace

QString ContractElem::description() const
{
    return agreementNo.isEmpty() ? QStringLiteral("%1 - %2").arg(stockCode, stockName)
                                 : QStringLiteral("%1 - %2 - %3").arg(agreementNo, stockCode, stockName);
}

AX_REGISTER_FACTORY(AxNTMarketCommitTradePage, "createPage:", &AxNTMarketCommitTradePage::createPage);
AX_REGISTER_FACTORY(AxNTMarketCommitTradePage, "createTestPage:", &AxNTMarketCommitTradePage::createTestPage);

QObject* AxNTMarketCommitTradePage::createTestPage(const QVariant& params)
{
    return new AxNTMarketCommitTradePage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()),
                                         int(axp::leadingInteger(params.toMap().value(QStringLiteral("entrustType")).toString())), false);
}

QObject* AxNTMarketCommitTradePage::createPage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    auto* page = new AxNTMarketCommitTradePage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()),
                                               int(axp::leadingInteger(p.value(QStringLiteral("entrustType")).toString())));
    if (const QString code = p.value(QStringLiteral("stock_code")).toString(); !code.isEmpty()) {
        page->codeField_->setText(code);
        page->priceField_->setText(p.value(QStringLiteral("PriceString")).toString());
        page->volumeField_->setText(p.value(QStringLiteral("EntrustVolume")).toString());
        page->seatField_->setText(p.value(QStringLiteral("EntrustSeatNO")).toString());
        page->contractField_->setText(p.value(QStringLiteral("EntrustContract")).toString());
    }
    return page;
}

AxNTMarketCommitTradePage::AxNTMarketCommitTradePage(const axp::Rect& frame, int entrustType, bool withRows)
    : AxViewPage(frame)
{
    if (entrustType < 0)
        entrustType = 0;
    kind_ = entrustType / 2;
    direction_ = entrustType % 2;
    setTitle(isSell() ? QStringLiteral("确定卖出") : QStringLiteral("确定买入"));
    negotiatedform::dressPage(*this);
    if (!withRows)
        return;
    const qreal W = frame.width();
    auto* rows = new AxFormView(axp::Rect(0, 0, W, 0), kCommitPitch, 96, this);
    rows->setBackgroundColor(Qt::white);
    auto field = [](const QString& placeholder) {
        auto* f = entrustform::field(nullptr, axp::Rect(), placeholder);
        f->setBorderStyle(axp::TextBorderStyle::None);
        f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
        return f;
    };
    accountField_ = field(QStringLiteral("请选择股东账号"));
    accounts_ = new AxFormPicker<AxStockAccountModel>(accountField_, QStringLiteral("选择股东账户"), negotiatedform::accountText);
    // The accounts of the security's market: the first stands in when the chosen one is gone.
    accounts_->setChoosesFirst(true);
    accounts_->setOnChosen([this](int) {
        if (const AxStockAccountModel* a = chosenAccount())
            accountField_->setText(negotiatedform::accountText(*a));
        gate_.refresh();
    });
    rows->addRow(QStringLiteral("股东账号"), accountField_);
    codeField_ = entrustform::codeField(nullptr, axp::Rect(), QStringLiteral("股票名称/代码"));
    codeField_->setBorderStyle(axp::TextBorderStyle::None);
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) {
        const QString t = codeField_->text();
        if (t.size() > 6) {
            codeField_->setText(t.left(6));
            return;
        }
        searchView_->setHidden(t.isEmpty());
        if (security_ && t != security_->code())
            security_.reset();
        gate_.refresh();
        if (t.isEmpty())
            AxNetworkController::removeNetworkListener(searchView_);
        else
            searchView_->searchForString(t);
    }, this);
    rows->addRow(QStringLiteral("证券代码"), codeField_);
    nameLabel_ = entrustform::insideLabel(nullptr, axp::Rect());
    nameLabel_->setTextAlignment(axp::TextAlignment::Left);
    rows->addRow(QStringLiteral("证券名称"), nameLabel_);
    contractField_ = field(kind_ == 1 ? QStringLiteral("输入成交约定号") : QStringLiteral("选择协议编号"));
    // An agreement number is digits: typed on the digit pad, kept as typed (its leading
    // zeros are part of it).
    contractField_->setKeyboardType(axp::KeyboardTypeNumberPad);
    rows->addRow(QStringLiteral("成交约定号"), contractField_);
    priceField_ = field(kind_ == 1 ? QStringLiteral("输入价格") : QStringLiteral("股票价格"));
    priceField_->setNumberInput(3);
    priceField_->addTarget(axp::ControlEventEditingDidEnd, [this](axp::Control*) { askAmount(); }, this);
    priceField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { gate_.refresh(); }, this);
    rows->addRow(QStringLiteral("股票价格"), priceField_);
    availableLabel_ = entrustform::insideLabel(nullptr, axp::Rect());
    availableLabel_->setTextAlignment(axp::TextAlignment::Left);
    availableLabel_->setText(QStringLiteral("--"));
    rows->addRow(isSell() ? QStringLiteral("可卖数量") : QStringLiteral("可买数量"), availableLabel_);
    volumeField_ = field(QStringLiteral("输入委托数量"));
    volumeField_->setNumberInput(0);
    rows->addRow(QStringLiteral("委托数量"), volumeField_);
    seatField_ = field(kind_ == 1 ? QStringLiteral("输入对方席位") : QStringLiteral("对方席位"));
    rows->addRow(QStringLiteral("对方席位"), seatField_);
    if (kind_ == 1) {
        counterpartyField_ = field(QStringLiteral("输入对方股东账号"));
        rows->addRow(QStringLiteral("对方股东账号"), counterpartyField_);
    }
    for (axp::Label* l : rows->findChildren<axp::Label*>(QString(), Qt::FindDirectChildrenOnly)) {
        l->setTextColor(commitHex("#373737"));
        l->setFont(axp::Font::systemFont(14));
    }
    rows->setFrame(axp::Rect(0, 0, W, rows->contentHeight()));
    if (kind_ != 1) {
        // The agreement comes from the list: a tap on its row asks the list.
        // An agreement is chosen by its number and code, wherever a new list puts it.
        contractPicker_ = new AxFormPicker<ContractElem>(contractField_, kind_ == 0 ? QStringLiteral("选择协议编号") : QString(),
                                                          [](const ContractElem& c) { return c.description(); },
                                                          [](const ContractElem& c) { return c.agreementNo + QLatin1Char('/') + c.stockCode; });
        contractPicker_->setOnChosen([this](int index) {
            if (!offering_)
                chooseContract(index);
        });
        contractButton_ = new axp::Button(contractField_->convertRectToView(contractField_->bounds(), this), this);
        contractButton_->setBackgroundColor(Qt::transparent);
        contractButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { requestContracts(); }, this);
    }
    const qreal y = rows->contentHeight() + 12;
    const negotiatedform::OrderButtons buttons = negotiatedform::orderButtons(
        this, axp::Rect(10, y, (W - 30) / 2, 36), axp::Rect(20 + (W - 30) / 2, y, (W - 30) / 2, 36), isSell(),
        [this] { confirmButtonPressed(); },
        [this] {
            AxMoneyLifecycle::sharedManager().withdraw(this);
            clearFields();
            if (contractPicker_)
                offerContracts({});
            takeAccounts();
        });
    confirmButton_ = buttons.confirm;
    resetButton_ = buttons.reset;
    searchView_ = new AxTradeSearchView(axp::Rect(96, 2 * kCommitPitch, W - 100, 120), this);
    searchView_->setSearchType(4);
    searchView_->setDelegate(this);
    searchView_->setHidden(true);

    // The amount of the security, account (and the buy price) it was asked for.
    const auto amountKey = [this] {
        const AxStockAccountModel* a = chosenAccount();
        return AxFormKey{{AxFormKey::Security, codeField_->text().trimmed()},
                         {AxFormKey::Market, exchangeType_},
                         {AxFormKey::Account, a ? a->exchangeType + QLatin1Char('/') + a->stockAccount : QString()}};
    };
    const auto clearAmount = [this] {
        available_ = 0;
        availableLabel_->setText(QStringLiteral("--"));
    };
    gate_.declare(kBuyableSender, [this, amountKey] { return amountKey().with(AxFormKey::Price, priceField_->text().trimmed()); })
        .clears(clearAmount);
    gate_.declare(kSellableSender, amountKey).clears(clearAmount);
    if (contractPicker_) {
        // The agreement list of the side, the session's account and the code it filters by;
        // the names of its codes, of the list taken last.
        const auto listKey = [this] {
            const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
            return AxFormKey{{AxFormKey::Account, record ? record->account : QString()},
                             {AxFormKey::Mode, isSell() ? QStringLiteral("6B") : QStringLiteral("6S")},
                             {AxFormKey::Security, listCode()}};
        };
        gate_.declare(kContractSender, listKey).clears([this] { offerContracts({}); });
        gate_.declare(kNameSender, [this, listKey] { return listKey().with(AxFormKey::List, QString::number(listGeneration_)); });
    }
}

QString AxNTMarketCommitTradePage::listCode() const
{
    const bool filter = AxConfigration::readConfigWithKey(QStringLiteral("custumer_type_flag")).toString() == QLatin1String("rosk") &&
                        kind_ == 0 && codeField_->text().size() == 6;
    return filter ? codeField_->text() : QString();
}

AxNTMarketCommitTradePage::~AxNTMarketCommitTradePage()
{
    AxNetworkController::removeNetworkListener(this);
    AxTradeConfigration::sharedManager().setStockAccountLister(nullptr);
}

const QList<ContractElem>& AxNTMarketCommitTradePage::contracts() const
{
    static const QList<ContractElem> none;
    return contractPicker_ ? contractPicker_->items() : none;
}

bool AxNTMarketCommitTradePage::respondsTo(AxSel sel) const
{
    // The bare page has nothing to ask when shown.
    return (hasRows() && (sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentWillDisappear)) ||
           AxViewPage::respondsTo(sel);
}

void AxNTMarketCommitTradePage::componentDidDisplay()
{
    if (!security_ && !codeField_->text().isEmpty())
        searchView_->searchForString(codeField_->text());
    negotiatedform::awaitAccounts(*this);
    askAmount();
}

void AxNTMarketCommitTradePage::componentWillDisappear() { negotiatedform::leaveScreen(*this, this, gate_); }

void AxNTMarketCommitTradePage::onStockAccountReceived() { takeAccounts(); }

void AxNTMarketCommitTradePage::takeAccounts()
{
    const std::optional<int> offered = negotiatedform::offerAccounts(*accounts_, *accountField_, exchangeType_);
    if (offered && !exchangeType_.isEmpty() && *offered == 0)
        AxConfigrationHelpers::MessageBox(QStringLiteral("无可用股东账号!"), QStringLiteral("提示"));
}

const AxStockAccountModel* AxNTMarketCommitTradePage::chosenAccount() const { return accounts_->chosen(); }

// ---- the security ----------------------------------------------------------------------------

void AxNTMarketCommitTradePage::searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results)
{
    if (results.isEmpty() || entrustform::codePart(codeField_->text()).size() != 6)
        return;
    AxSearchCodeInfo r = results.first();
    if (AxConfigrationHelpers::isInvalidateExchange(r.exchangeType, r.name))
        AxConfigrationHelpers::MessageBox(QStringLiteral("无此代码，或\n该账号不支持此类股票交易"), QStringLiteral("提示"));
    // The share-transfer system's own market.
    r.exchangeType = QStringLiteral("9");
    if (!(security_ && security_->code() == r.code))
        take(r);
}

void AxNTMarketCommitTradePage::userSelectedRowWithInfo(const AxSearchCodeInfo& info)
{
    AxSearchCodeInfo r = info;
    r.exchangeType = QStringLiteral("9");
    take(r);
}

void AxNTMarketCommitTradePage::take(const AxSearchCodeInfo& info)
{
    searchView_->setHidden(true);
    if (security_ && security_->code() != info.code)
        volumeField_->setText(QString());
    security_ = std::make_shared<AxStockBasicInfo>(info.name, info.code, info.type);
    exchangeType_ = info.exchangeType;
    codeField_->blockSignals(true);
    codeField_->setText(info.code);
    codeField_->blockSignals(false);
    nameLabel_->setText(info.name);
    takeAccounts();
    gate_.refresh();
    askAmount();
}

void AxNTMarketCommitTradePage::askAmount()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const QString code = codeField_->text().trimmed();
    if (!record || code.isEmpty() || !security_)
        return;
    const AxStockAccountModel* account = chosenAccount();
    std::shared_ptr<AxTablePacket> packet;
    int sender = kSellableSender;
    if (!isSell()) {
        if (axp::leadingDouble(priceField_->text()) <= 0)
            return;
        auto p = std::make_shared<AxEntrustPricePacket>();
        record->setLoginInfoToPacket(*p);
        p->setEntrustPrice(priceField_->text());
        if (kind_ <= 1)
            p->setEntrustProp(kind_ == 1 ? QStringLiteral("e") : QStringLiteral("c"));
        p->setStockCode(code);
        p->setExchangeType(QStringLiteral("9"));
        p->insertValue(QStringLiteral("1"), QStringLiteral("entrust_bs"));
        if (account)
            p->setStockAccount(account->stockAccount);
        packet = p;
        sender = kBuyableSender;
    } else {
        auto p = std::make_shared<AxStockPositionQuery>();
        record->setLoginInfoToPacket(*p);
        p->setExchangeType(exchangeType_.isEmpty() ? QStringLiteral("9") : exchangeType_);
        p->setStockCode(code);
        packet = p;
    }
    AxNetEvent ev(packet);
    ev.setSenderId(sender);
    gate_.send(ev, sender, this);
}

// ---- the agreement list --------------------------------------------------------------------------

void AxNTMarketCommitTradePage::requestContracts()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record || kind_ == 1)
        return;
    auto p = std::make_shared<AxThirdMarketNewQuoteQuery>();
    record->setLoginInfoToPacket(*p);
    p->setExchangeType(QStringLiteral("9"));
    // Buying takes a sell-side agreement, selling a buy-side one.
    p->setTransType(isSell() ? QStringLiteral("6B") : QStringLiteral("6S"));
    const QString code = listCode();
    if (!code.isEmpty())
        p->setStockCode(code);
    withCode_ = !code.isEmpty();
    AxNetEvent ev(p);
    ev.setSenderId(kContractSender);
    gate_.send(ev, kContractSender, this);
}

void AxNTMarketCommitTradePage::contractAnswer(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!body || body->getDatalen() == 0)
        return;
    std::unique_ptr<AxTablePacket> a = AxTablePacket::initWithStream(*body);
    QList<ContractElem> list;
    for (int r = 1; r < a->getRowCount(); ++r) {
        a->locateRow(r);
        auto cell = [&](const char* c) { return a->getStringValue(QString::fromLatin1(c)).value_or(QString()); };
        if (cell("stock_code").isEmpty())
            continue;
        list << ContractElem{cell("stock_code"), QString(), cell("entrust_amount"), cell("entrust_price"), cell("seat_no"), cell("confer_no")};
    }
    if (list.isEmpty())
        return;
    ++listGeneration_;
    if (withCode_) {
        QList<ContractElem> named = list;
        for (ContractElem& c : named)
            c.stockName = nameLabel_->text();
        offerContracts(named);
        contractPicker_->open();
        return;
    }
    offerContracts(list);
    // The names of the listed codes, from the quote server.
    auto ask = std::make_shared<AxQuoteFieldPacket>();
    for (const ContractElem& c : list)
        ask->addReqData(AxCodeInfo(c.stockCode, kCommitNameType));
    ask->addReqField(1);
    AxNetEvent ev(ask);
    ev.setSenderId(kNameSender);
    gate_.send(ev, kNameSender, this);
}

void AxNTMarketCommitTradePage::namesAnswer(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    QList<ContractElem> list = contractPicker_->items();
    if (body && event.getReturnCode() == 0) {
        AxQuoteFieldPacket answer(AxFromStream{}, *body);
        if (const AxQuoteFieldAnsData* data = answer.getAnsFieldData())
            for (ContractElem& c : list)
                c.stockName = data->getStockNameWidthEx(AxCodeInfo(c.stockCode, kCommitNameType)).value_or(QString()).trimmed();
    }
    // The row of the agreement shown, else the first.
    int at = 0;
    for (int i = 0; i < list.size(); ++i)
        if (list[i].agreementNo == contractField_->text())
            at = i;
    offerContracts(list, at);
    contractPicker_->open();
}

void AxNTMarketCommitTradePage::offerContracts(const QList<ContractElem>& list, int preselect)
{
    // The picker shows its row in the agreement field; until "确定" the field keeps the
    // agreement the form holds.
    const QString held = contractField_->text();
    offering_ = true;
    contractPicker_->setItems(list);
    if (preselect >= 0)
        contractPicker_->select(preselect);
    offering_ = false;
    contractField_->setText(held);
}

void AxNTMarketCommitTradePage::chooseContract(int index)
{
    const QList<ContractElem>& list = contracts();
    if (index < 0 || index >= list.size())
        return;
    const ContractElem c = list[index];
    AxSearchCodeInfo info;
    info.code = c.stockCode;
    info.name = c.stockName;
    info.type = 0x1C01;
    info.exchangeType = QStringLiteral("9");
    searchView_->searchForString(c.stockCode);
    seatField_->setText(c.seatNoDF);
    contractField_->setText(c.agreementNo);
    priceField_->setText(c.price);
    nameLabel_->setText(c.stockName);
    codeField_->blockSignals(true);
    codeField_->setText(c.stockCode);
    codeField_->blockSignals(false);
    // The reported amount is the counterparty's: the customer types the volume.
    askAmount();
}

// ---- answers -----------------------------------------------------------------------------------

bool AxNTMarketCommitTradePage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    // The list and its names only for the list asked last, while the side, the account and
    // the code it was asked for hold.
    if (sender == kNameSender) {
        if (gate_.take(event))
            namesAnswer(event);
        return true;
    }
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (sender == kContractSender) {
        if (!gate_.take(event))
            return true;
        if (!v.success)
            AxConfigrationHelpers::MessageBox(v.errorInfo.isEmpty() ? QStringLiteral("查询失败") : v.errorInfo, QStringLiteral("提示"));
        else
            contractAnswer(event);
        return true;
    }
    if (sender != kBuyableSender && sender != kSellableSender)
        return true;
    if (!gate_.take(event))
        return true;
    if (!v.success) {
        available_ = 0;
        availableLabel_->setText(QStringLiteral("--"));
        const bool same = security_ && codeField_->text() == security_->code();
        AxConfigrationHelpers::MessageBox(entrustform::amountFailureText(v.errorInfo, sender == kBuyableSender, same),
                                          QStringLiteral("提示"));
        return true;
    }
    double amount = negotiatedform::enableAmountOf(event, sender == kBuyableSender, codeField_->text());
    if (sender == kSellableSender && AxConfigration::readConfigWithKey(QStringLiteral("custumer_type_flag")).toString() == QLatin1String("rosk"))
        amount = std::min(amount, 1000000.0);
    available_ = amount;
    availableLabel_->setText(axp::shortestText(amount));
    return true;
}

// ---- the order ----------------------------------------------------------------------------------

void AxNTMarketCommitTradePage::confirmButtonPressed()
{
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    negotiatedform::endEditing(*this);
    const QString account = [&] {
        const QStringList parts = accountField_->text().split(QLatin1Char('-'));
        return parts.size() == 2 ? parts[1] : parts.size() == 1 ? parts[0] : QString();
    }();
    AxFormValidators checks;
    negotiatedform::addOrderChecks(checks, codeField_->text().trimmed(), priceField_, volumeField_,
                                   QStringLiteral("价格或数量不能为0或空，请确认并重新输入！"))
        .add([this] { return !seatField_->text().trimmed().isEmpty(); }, QStringLiteral("对方席位号不能为空，请确认并重新输入！"))
        .add([this] { return !contractField_->text().trimmed().isEmpty(); }, QStringLiteral("成交约定号不能为空，请确认并重新输入！"))
        .add([&] { return !account.trimmed().isEmpty(); }, QStringLiteral("股东账号不能为空！"));
    if (kind_ == 1)
        checks.add([this] { return !counterpartyField_->text().trimmed().isEmpty(); }, QStringLiteral("对方股东账号不能为空，请确认并重新输入！"))
            .add([&] { return counterpartyField_->text().trimmed() != account.trimmed(); },
                 QStringLiteral("您输入的对方股东账号与您的股东账号相同，请确认并重新输入！"));
    if (const std::optional<QString> failure = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*failure);
        return;
    }
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const AxStockAccountModel* chosen = chosenAccount();
    if (!record || !chosen || chosen->exchangeType.isEmpty()) {
        entrustform::present(entrustform::formAlert(QStringLiteral("通知"), entrustform::noAccountText(),
                                                    nullptr, 0, {}, false));
        return;
    }
    auto p = std::make_shared<AxThirdMarketEntrustPacket>();
    record->setLoginInfoToPacket(*p);
    if (kind_ <= 1)
        p->setEntrustProp(kind_ == 1 ? QStringLiteral("e") : QStringLiteral("c"));
    p->setStockCode(codeField_->text().trimmed());
    p->setEntrustPrice(axReadAmount(priceField_->text(), 3).normalised);
    p->setEntrustAmount(axReadAmount(volumeField_->text(), 0).normalised);
    p->setOppoSeatno(seatField_->text().trimmed());
    p->setConferNo(contractField_->text().trimmed());
    if (kind_ == 1)
        p->setOppoStkaccount(counterpartyField_->text().trimmed());
    p->setStockAccount(chosen->stockAccount);
    p->setExchangeType(QStringLiteral("9"));
    p->setEntrustBs(isSell() ? QStringLiteral("2") : QStringLiteral("1"));
    p->insertValue(QStringLiteral("1"), QStringLiteral("market_flag"));
    AxMoneyContext context;
    context.security = codeField_->text().trimmed();
    context.account = record->account;
    gate_.stamp(context);
    context.shown[QStringLiteral("entrust_bs")] = isSell() ? QStringLiteral("卖出") : QStringLiteral("买入");
    auto request = std::make_unique<AxMoneyRequest>(p, context);
    AxMoneyConfirmation c;
    c.message = QStringLiteral("股东账户:%1\r操作类别:%2\r股票代码:%3\r股票名称:%4\r委托价格:%5\r委托数量:%6\r对方席位:%7\r协议编号:%8")
                    .arg(account, request->context().shown.value(QStringLiteral("entrust_bs")), request->value(QStringLiteral("stock_code")),
                         nameLabel_->text(), axShownAmount(request->value(QStringLiteral("entrust_price"))),
                         request->value(QStringLiteral("entrust_amount")), request->value(QStringLiteral("oppo_seatno")),
                         request->value(QStringLiteral("confer_no")));
    if (kind_ == 1)
        c.message += QStringLiteral("\r对方股东账号:%1").arg(request->value(QStringLiteral("oppo_stkaccount")));
    gate_.confirm(std::move(request), std::move(c));
}

void AxNTMarketCommitTradePage::clearFields()
{
    security_.reset();
    exchangeType_.clear();
    for (axp::TextField* f : {codeField_, priceField_, volumeField_, seatField_, contractField_, counterpartyField_})
        if (f) {
            f->blockSignals(true);
            f->setText(QString());
            f->blockSignals(false);
        }
    nameLabel_->setText(QString());
    availableLabel_->setText(QStringLiteral("--"));
    available_ = 0;
    gate_.refresh();
}

bool AxNTMarketCommitTradePage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Every answer takes the quantity; placed, or found placed once the list was asked,
    // takes the form's figures; a request not found keeps the form as it was.
    if (!o.resolved || o.placed())
        volumeField_->setText(QString());
    if (o.placed())
        clearFields();
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o);
    return true;
}

} // namespace ax
