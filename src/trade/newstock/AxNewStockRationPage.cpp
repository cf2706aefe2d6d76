#include "trade/newstock/AxNewStockRationPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxEntrustAnswer.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/newstock/AxNewStockInput.h"
#include "trade/newstock/AxNewStockPackets.h"
#include "trade/newstock/AxNewStockViews.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "trade/suitability/AxTradeDelist.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

AX_REGISTER_FACTORY(AxNewStockRationPage, "createNewStockRationPage:", &AxNewStockRationPage::createNewStockRationPage);

namespace {

AxDigitsOnlyFilter& digitsOnly()
{
    static AxDigitsOnlyFilter filter;
    return filter;
}

axp::TextField* formField(axp::View* parent, double y, double width, const QString& placeholder = QString())
{
    auto* f = new axp::TextField(axp::Rect(85, y, width, 31), parent);
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setBackgroundColor(Qt::white);
    f->setFont(axp::Font::systemFont(15));
    f->setTextAlignment(axp::TextAlignment::Center);
    f->setAdjustsFontSizeToFitWidth(true);
    f->setMinimumFontSize(6);
    f->setKeyboardType(2);
    f->setPlaceholder(placeholder);
    return f;
}

} // namespace

QObject* AxNewStockRationPage::createNewStockRationPage(const QVariant& params)
{
    auto* page = new AxNewStockRationPage(newStockPageFrame());
    const QString sub = params.toMap().value(QStringLiteral("subSystemID")).toString();
    if (!sub.isEmpty())
        page->setSubSystemID(int(axp::leadingInteger(sub)));
    return page;
}

AxNewStockRationPage::AxNewStockRationPage(const axp::Rect& frame) : AxViewPage(frame)
{
    sheetRelay_.page = this;
    alertRelay_.page = this;
    setTitle(QStringLiteral("委托买入"));
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    const double W = frame.width(), H = frame.height();
    const std::optional<QString> back = AxConfigrationHelpers::valueOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc"));
    setBackgroundColor(back && !back->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*back) : uiColor("#f3f3f4"));

    const char* const hints[] = {"股东账户", "证券代码", "委托价格", "可买数量", "配售额度", "委托数量"};
    const double hintY[] = {10, 48, 90, 126, 162, 200};
    for (int i = 0; i < 6; ++i) {
        auto* l = new axp::Label(axp::Rect(10, hintY[i], 65, 32), this);
        l->setText(QString::fromUtf8(hints[i]));
        l->setTextColor(uiColor("#003f97"));
        l->setFont(axp::Font::systemFont(16));
        l->setBackgroundColor(Qt::transparent);
    }
    accountField_ = formField(this, 10, W - 95);
    // Never typed into: a touch opens the account picker.
    auto* chooser = new axp::Button(axp::Rect(0, 0, W - 95, 31), accountField_);
    chooser->setObjectName(QStringLiteral("newStockAccountChooser"));
    chooser->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { showAccountPicker(); }, this);
    codeField_ = formField(this, 50, W - 95, QStringLiteral("股票名称/代码"));
    codeField_->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeChanged(); }, this);
    priceField_ = formField(this, 91, W - 95);
    priceField_->setEnabled(false);
    auto valueLabel = [this](double y) {
        auto* l = new axp::Label(axp::Rect(85, y, 160, 32), this);
        l->setFont(axp::Font::systemFont(15));
        l->setBackgroundColor(Qt::transparent);
        l->setText(QStringLiteral("--"));
        return l;
    };
    availableLabel_ = valueLabel(126);
    rationLabel_ = valueLabel(164);
    volumeField_ = formField(this, 200, W - 95);
    volumeField_->setMinimumFontSize(8);
    volumeField_->setNumberInput(0);
    volumeField_->setDelegate(&digitsOnly());
    const double bw = (W - 30) / 2;
    confirmButton_ = new axp::Button(axp::Rect(10, 244, bw, 30), this);
    confirmButton_->setTitle(QStringLiteral("买入"));
    confirmButton_->setTitleColor(Qt::white);
    confirmButton_->titleLabel()->setFont(axp::Font::boldSystemFont(20));
    const axp::Image buy = AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy"));
    confirmButton_->setBackgroundImage(buy);
    confirmButton_->setBackgroundColor(buy.isNull() ? uiColor("#f24957") : Qt::transparent);
    confirmButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirmButtonPressed(); }, this);
    confirmButton_->setKeptAboveKeyboard(true);
    clearButton_ = new axp::Button(axp::Rect(20 + bw, 244, bw, 30), this);
    clearButton_->setTitle(QStringLiteral("重置"));
    const axp::Image clear = AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_clear"));
    clearButton_->setBackgroundImage(clear);
    // The clear picture is light: a dark title reads on it (the style's button title is
    // white, for the dark pictures); without the picture, the other reset buttons' grey
    // under the style's light title.
    if (clear.isNull()) {
        const std::optional<QString> font = AxConfigrationHelpers::valueOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc"));
        clearButton_->setTitleColor(font && !font->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*font) : uiColor("#454545"));
        clearButton_->setBackgroundColor(uiColor("#666666"));
    } else {
        clearButton_->setTitleColor(uiColor("#454545"));
        clearButton_->setBackgroundColor(Qt::transparent);
    }
    clearButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { reset(); }, this);

    // Today's new stocks: the issue data as a titled list, asked at once.
    positionView_ = new AxStockPositionView(axp::Rect(0, 280, W, std::max(0.0, H - 280)), this);
    positionView_->setFuctionID(107);
    positionView_->params().insert(QStringLiteral("collect_date"), QString());
    positionView_->setDelegate(this);
    searchView_ = new AxTradeSearchView(axp::Rect(85, 81, W - 95, 100), this);
    searchView_->setSearchType(4);
    searchView_->setDelegate(this);
    searchView_->setHidden(true);
    // The issue's price is the stock's; its ration and buyable also the account's.
    gate_.declare(kIssuePriceSender, [this] { return AxFormKey{{AxFormKey::Security, code_}, {AxFormKey::Market, exchangeType_}}; });
    const auto accountKey = [this] {
        return AxFormKey{{AxFormKey::Security, code_}, {AxFormKey::Market, exchangeType_}, {AxFormKey::Account, stockAccount_}};
    };
    gate_.declare(kRationSender, accountKey);
    gate_.declare(kBuyableSender, accountKey);
}

AxNewStockRationPage::~AxNewStockRationPage()
{
    AxNetworkController::removeNetworkListener(this);
    if (accountSheet_) {
        accountSheet_->setSheetDelegate(nullptr);
        accountSheet_->disMissView();
    }
}

void AxNewStockRationPage::componentDidDisplay()
{
    positionView_->pageWillShow();
    if (accountKey_.isEmpty())
        chooseDefaultAccount();
    if (!code_.isEmpty())
        sendIssuePriceRequest();
}

void AxNewStockRationPage::componentDidDisappear()
{
    positionView_->pageWillDisappear();
    searchView_->setHidden(true);
    // Pending lookups go with the page; an order in flight belongs to the lifecycle.
    AxMoneyLifecycle::sharedManager().withdraw(this);
    AxNetworkController::removeNetworkListener(this);
}

void AxNewStockRationPage::chooseDefaultAccount()
{
    AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    const QString ex = exchangeType_.isEmpty() ? QStringLiteral("1") : exchangeType_;
    selectAccount(record->accountModelWithExchangeType(ex));
}

void AxNewStockRationPage::selectAccount(AxStockAccountModel* account)
{
    if (!account)
        return;
    stockAccount_ = account->stockAccount;
    accountKey_ = account->accountKey();
    accountField_->setText(accountKey_);
}

void AxNewStockRationPage::showAccountPicker()
{
    AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record || accountSheet_)
        return;
    endEditing(true);
    QStringList keys;
    int selected = 0;
    for (AxStockAccountModel* m : record->allStockAccountModels()) {
        if (m->stockAccount == stockAccount_)
            selected = int(keys.size());
        keys << m->accountKey();
    }
    if (keys.isEmpty())
        return;
    accountSheet_ = AxPickerViewSheet::showOneColumn(keys, selected, QStringLiteral("选择股东账户"), &sheetRelay_);
}

void AxNewStockRationPage::accountPicked(axp::View* contentView)
{
    auto* picker = qobject_cast<AxPickerView*>(contentView);
    AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!picker || !record)
        return;
    const auto all = record->allStockAccountModels();
    const int row = int(picker->currentrow());
    AxStockAccountModel* chosen = all.empty() ? nullptr : all[row >= 0 && row < int(all.size()) ? row : 0];
    if (!chosen)
        return;
    // An account of another market leaves the stock behind.
    if (!exchangeType_.isEmpty() && chosen->exchangeType != exchangeType_)
        reset();
    AxMoneyLifecycle::sharedManager().withdraw(this);
    selectAccount(chosen);
    gate_.refresh(); // the answers of the previous account go
    if (!code_.isEmpty()) {
        sendRationRequest();
        sendAvailableRequest();
    }
}

void AxNewStockRationPage::codeChanged()
{
    QString text = codeField_->text();
    if (text.size() > 6) {
        codeField_->setText(text.left(6));
        return;
    }
    if (text.isEmpty()) {
        reset();
        return;
    }
    if (!code_.isEmpty() && text != code_)
        clearForm();
    searchView_->setHidden(false);
    searchView_->searchForString(text);
}

void AxNewStockRationPage::searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results)
{
    const QString typed = codeField_->text().section(QLatin1Char(' '), 0, 0);
    if (typed.size() == 6 && results.size() == 1 && results.first().code == typed && results.first().code != code_)
        userSelectedRowWithInfo(results.first());
}

void AxNewStockRationPage::userSelectedRowWithInfo(const AxSearchCodeInfo& info)
{
    searchView_->setHidden(true);
    codeField_->resignFirstResponder();
    chooseStock(info.code, info.name, info.exchangeType == QLatin1String("0") ? QString() : info.exchangeType);
}

void AxNewStockRationPage::userSelectedCode(const QString& code)
{
    searchView_->setHidden(true);
    codeField_->setText(code);
}

void AxNewStockRationPage::userSelectedRowData(const AxPositionRowData& row)
{
    const int nameColumn = int(positionView_->model().columnNames().indexOf(QStringLiteral("stock_name")));
    chooseStock(row.codeValue, row.valueOfColumn(nameColumn), row.exchangType);
}

void AxNewStockRationPage::userSetStockAccountChicangClicked(const std::optional<QString>& account, bool)
{
    // The issue rows carry no stockholder account: the row's market chose it already.
    AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record || !account || account->isEmpty())
        return;
    AxStockAccountModel* m = record->accountModelWithStockAccount(*account);
    if (!m)
        return;
    const QString before = stockAccount_;
    selectAccount(m);
    // Another account than the market's: its ration and buyable are asked for it.
    if (gate_.refresh() && stockAccount_ != before && !code_.isEmpty()) {
        sendRationRequest();
        sendAvailableRequest();
    }
}

void AxNewStockRationPage::chooseStock(const QString& code, const QString& name, const QString& exchangeType)
{
    if (code.isEmpty())
        return;
    clearForm();
    code_ = code;
    name_ = name;
    exchangeType_ = exchangeType;
    codeField_->setText(name.isEmpty() ? code : code + QLatin1Char(' ') + name);
    if (AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels())
        selectAccount(record->accountModelWithExchangeType(exchangeType_));
    gate_.refresh(); // a new stock: every answer of the previous one goes
    sendIssuePriceRequest();
    sendRationRequest();
}

void AxNewStockRationPage::sendIssuePriceRequest()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record || code_.isEmpty())
        return;
    auto p = std::make_shared<AxNewStockEntrustQueryPacket>();
    record->setLoginInfoToPacket(*p);
    p->setStockCode(code_);
    // Sent even when the market is not known yet.
    p->insertValue(exchangeType_, QStringLiteral("exchange_type"));
    AxNetEvent ev(p);
    ev.setSenderId(kIssuePriceSender);
    gate_.asked(ev, kIssuePriceSender);
    AxNetworkController::sendRequest(ev, this);
}

void AxNewStockRationPage::sendRationRequest()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    auto p = std::make_shared<AxUserRationQuery>();
    record->setLoginInfoToPacket(*p);
    if (!stockAccount_.isEmpty())
        p->setStockAccount(stockAccount_);
    if (!exchangeType_.isEmpty())
        p->setExchangeType(exchangeType_);
    AxNetEvent ev(p);
    ev.setSenderId(kRationSender);
    gate_.asked(ev, kRationSender);
    AxNetworkController::sendRequest(ev, this);
}

void AxNewStockRationPage::sendAvailableRequest()
{
    availableVolume_ = 0;
    if (code_.isEmpty() || stockAccount_.isEmpty() || axp::leadingDouble(priceField_->text()) < 0.001)
        return;
    sendBuyableRequest(this, kBuyableSender, 103, {code_, exchangeType_, stockAccount_, priceField_->text()}, &gate_,
                       kBuyableSender);
}

bool AxNewStockRationPage::onNetResponse(AxNetEvent& event)
{
    // Only the latest question of each kind, asked for the stock and account shown.
    if (!gate_.take(event))
        return true;
    switch (event.getSenderId()) {
    case kIssuePriceSender: responseForIssuePrice(event); break;
    case kRationSender: responseForRation(event); break;
    case kBuyableSender: responseForAvailable(event); break;
    default: break;
    }
    return true;
}

void AxNewStockRationPage::responseForIssuePrice(AxNetEvent& event)
{
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    if (!v.success || !body || body->getDatalen() == 0) {
        priceField_->setText(QString());
        volumeField_->setText(QString());
        availableLabel_->setText(QStringLiteral("--"));
        showAlert(QStringLiteral("提示"), v.errorInfo.isEmpty() ? QStringLiteral("发行价格获取失败") : v.errorInfo, 0);
        return;
    }
    std::unique_ptr<AxNewStockEntrustQueryPacket> p = AxNewStockEntrustQueryPacket::initWithStream(*body);
    // The row of the chosen code (the counter may answer the day's whole list).
    for (int r = 1; r < p->getRowCount(); ++r) {
        p->locateRow(r);
        if (p->getStockCode().value_or(QString()) != code_)
            continue;
        priceField_->setText(p->getLastPrice().value_or(QString()));
        hand_ = std::max<long long>(0, axp::leadingInteger(p->getBuyUnit().value_or(QString())));
        if (exchangeType_.isEmpty()) {
            exchangeType_ = p->getExchangeType().value_or(QString());
            chooseDefaultAccount();
            // The quota is the exchange's: asked again now that the exchange is known.
            if (!exchangeType_.isEmpty())
                sendRationRequest();
        }
        if (name_.isEmpty()) {
            name_ = p->getStockName().value_or(QString());
            if (!name_.isEmpty())
                codeField_->setText(code_ + QLatin1Char(' ') + name_);
        }
        sendAvailableRequest();
        return;
    }
    priceField_->setText(QString());
    showAlert(QStringLiteral("提示"), QStringLiteral("该代码不是今日申购新股"), 0);
}

void AxNewStockRationPage::responseForRation(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    QString amount;
    if (AxTradeAnswer::isSuccess(event) && body && body->getDatalen() > 0) {
        std::unique_ptr<AxUserRationQuery> p = AxUserRationQuery::initWithStream(*body);
        // The row of the stock's exchange and, where the counter names one, of the
        // stockholder account in use; nothing while the exchange is not known.
        for (int r = 1; r < p->getRowCount() && !exchangeType_.isEmpty(); ++r) {
            p->locateRow(r);
            const QString ex = p->getExchangeType().value_or(QString()).trimmed();
            const QString holder = p->getStockAccount().value_or(QString()).trimmed();
            if (ex == exchangeType_ && (holder.isEmpty() || stockAccount_.isEmpty() || holder == stockAccount_)) {
                amount = p->getEnableAmount().value_or(QString());
                break;
            }
        }
    }
    rationLabel_->setText(amount.isEmpty() ? QStringLiteral("--") : amount);
}

void AxNewStockRationPage::responseForAvailable(AxNetEvent& event)
{
    const AxAmountAnswer a = AxEntrustAnswer::readAmountAnswer(event);
    if (!a.success) {
        availableVolume_ = 0;
        availableLabel_->setText(QStringLiteral("--"));
        // The counter's words; a refusal without them may not be able to buy, a request that
        // got no answer names the account.
        const QString text = !a.text.isEmpty()                               ? a.text
                             : AxTradeAnswer::judge(event).transportFailure ? QStringLiteral("该账号不支持此类股票交易")
                                                                            : QStringLiteral("可能无法买入该股票");
        showAlert(QStringLiteral("提示"), text, 0);
        return;
    }
    availableVolume_ = std::max<long long>(0, axp::leadingInteger(a.enableAmount));
    availableLabel_->setText(QString::number(availableVolume_));
    if (hand_ > 0 && availableVolume_ < hand_)
        volumeField_->setText(QString());
    std::unique_ptr<AxEntrustPricePacket> p = AxEntrustPricePacket::initWithStream(*event.getMessageBody());
    stockPlate_ = p->getStockPlate().value_or(QString()).trimmed();
    tradeDeadLine_ = p->getDelistDate().value_or(QString());
    warningInfo_ = p->getWarningInfo().value_or(QString());
}

void AxNewStockRationPage::showAlert(const QString& title, const QString& message, int tag, const QStringList& others)
{
    auto* alert = new axp::AlertView(title, message, &alertRelay_, QStringLiteral("确定"), others);
    alert->setTag(tag);
    alert->show();
    if (!alert->isVisible())
        delete alert;
}

void AxNewStockRationPage::confirmButtonPressed()
{
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    endEditing(true);
    if (code_.isEmpty() || codeField_->text().trimmed().isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("代码不能为空！"), QStringLiteral("提示"));
        return;
    }
    const long long amount = wholeShares(volumeField_->text());
    if (axp::leadingDouble(priceField_->text()) < 0.0001 || amount <= 0) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("价格或数量不能为0或空，请确认并重新输入！"), QStringLiteral("提示"));
        return;
    }
    if (hand_ > 0 && amount % hand_ != 0) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("申购数量须为%1股的整数倍").arg(hand_), QStringLiteral("提示"));
        return;
    }
    if (amount > availableVolume_) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("申购数量超过可买数量%1").arg(availableVolume_), QStringLiteral("提示"));
        return;
    }
    if (stockAccount_.isEmpty() || exchangeType_.isEmpty()) {
        showAlert(QStringLiteral("通知"), QStringLiteral("市场类型或股东账号取不到，交易可能不会成功"), 0);
        return;
    }
    const bool boards = AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-27"));
    std::unique_ptr<AxMoneyRequest> order =
        subscriptionOrder(103, {code_, exchangeType_, stockAccount_, priceField_->text(), amount}, name_, boards);
    if (!order)
        return;
    gate_.stamp(order->context());
    const auto v = [&](const char* column) { return order->value(QString::fromLatin1(column)); };
    const QString name = order->context().shown.value(QStringLiteral("stock_name"));
    AxMoneyConfirmation confirmation;
    confirmation.message =
        name.isEmpty() ? QStringLiteral("股东账户:%1\n操作类别:%2\n股票代码:%3\n委托价格:%4\n委托数量:%5")
                             .arg(v("stock_account"), QStringLiteral("申购"), v("stock_code"), v("entrust_price"), v("entrust_amount"))
                       : QStringLiteral("股东账户:%1\n操作类别:%2\n股票代码:%3\n股票名称:%4\n委托价格:%5\n委托数量:%6")
                             .arg(v("stock_account"), QStringLiteral("申购"), v("stock_code"), name, v("entrust_price"),
                                  v("entrust_amount"));
    // The delisting and risk-warning boards: the board's notice and agreement, signed on
    // the counter, before the order goes.
    if (boards && (stockPlate_ == QLatin1String("Z") || stockPlate_ == QLatin1String("S"))) {
        QPointer<AxNewStockRationPage> self(this);
        const QVariantMap stock = boardStock();
        confirmation.gate = [self, stock](std::function<void()> proceed, std::function<void()> abandon) {
            if (!self) {
                abandon();
                return;
            }
            AxTradeDelistGate::checkBuy(self, stock, std::move(proceed), false);
        };
    }
    AxMoneyLifecycle::sharedManager().confirm(std::move(order), std::move(confirmation), this);
}

QVariantMap AxNewStockRationPage::boardStock() const
{
    return {{QStringLiteral("stockcode"), code_},         {QStringLiteral("stockname"), name_},
            {QStringLiteral("exchangetype"), exchangeType_}, {QStringLiteral("stockaccount"), stockAccount_},
            {QStringLiteral("stockplate"), stockPlate_},   {QStringLiteral("tradedeadline"), tradeDeadLine_},
            {QStringLiteral("riskinfo"), warningInfo_}};
}

void AxNewStockRationPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int)
{
    if (alert->tag() == kResultTag)
        positionView_->sendRequest();
}

bool AxNewStockRationPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const bool same = o.context.security == code_;
    // Every answer takes the quantity; a request not found keeps the form as it was.
    if (same && (!o.resolved || o.placed()))
        volumeField_->setText(QString());
    const bool shown = !isHidden() && window();
    const QPointer<AxNewStockRationPage> self(this);
    const auto listAgain = [self] {
        if (self)
            self->positionView_->sendRequest();
    };
    if (o.placed()) {
        // Placed, or found placed once the list was asked: the form lets go of it.
        if (same) {
            clearForm();
            code_.clear();
            codeField_->setText(QString());
        }
        if (!shown)
            return false;
        AxMoneyLifecycle::notify(o, QString(), listAgain);
        return true;
    }
    // The buyable amount may have moved: asked again for the stock shown.
    if (same)
        sendAvailableRequest();
    if (!shown)
        return false;
    if (o.unknown())
        AxMoneyLifecycle::notify(o, QString(), listAgain); // the day's list again
    else
        AxMoneyLifecycle::notify(o);
    return true;
}

void AxNewStockRationPage::clearForm()
{
    priceField_->setText(QString());
    volumeField_->setText(QString());
    availableLabel_->setText(QStringLiteral("--"));
    rationLabel_->setText(QStringLiteral("--"));
    availableVolume_ = 0;
    hand_ = 0;
    stockPlate_.clear();
    tradeDeadLine_.clear();
    warningInfo_.clear();
}

void AxNewStockRationPage::reset()
{
    // The whole state: the form, the stock, its answers and an open confirmation.
    AxMoneyLifecycle::sharedManager().withdraw(this);
    clearForm();
    code_.clear();
    name_.clear();
    exchangeType_.clear();
    gate_.refresh();
    codeField_->setText(QString());
    searchView_->setHidden(true);
    endEditing(true);
}

} // namespace ax
