#include "trade/etf_hk_vote/AxEtfPurchase.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/etf_hk_vote/AxEtfPackets.h"
#include "trade/session/AxTradeSessionPackets.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxTypingRule.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

AX_REGISTER_FACTORY(AxEtfPurchase, "createPage:", &AxEtfPurchase::createPage);

namespace {

axp::Label* purchaseHint(axp::View* parent, const char* text)
{
    auto* l = new axp::Label(axp::Rect(), parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(15));
    l->setTextColor(QColor(QStringLiteral("#f24957")));
    l->setText(QString::fromUtf8(text));
    return l;
}

axp::Label* purchaseValue(axp::View* parent)
{
    auto* l = new axp::Label(axp::Rect(), parent);
    l->setBackgroundColor(Qt::transparent);
    l->setFont(axp::Font::systemFont(14));
    l->setTextAlignment(axp::TextAlignment::Right);
    l->setAdjustsFontSizeToFitWidth(true);
    l->setText(QStringLiteral("--"));
    return l;
}

const AxStockAccountModel* sessionAccountOf(const QString& exchangeType)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    return record && !exchangeType.isEmpty() ? record->accountModelWithExchangeType(exchangeType) : nullptr;
}

} // namespace

QObject* AxEtfPurchase::createPage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    const axp::Size size = axp::Screen::main().pageSize();
    auto* page = new AxEtfPurchase(axp::Rect(0, 0, size.width(), size.height() - 44),
                                   p.value(QStringLiteral("etfPurchaseType")).toString().toInt() == 1 ? 1 : 0);
    page->setTargetName(QStringLiteral("etfPurchase"));
    page->setTitle(page->isCash() ? QStringLiteral("现金认购") : QStringLiteral("股份换购"));
    return page;
}

AxEtfPurchase::AxEtfPurchase(const axp::Rect& frame, int pageType) : AxSuperEnturstTypePage(frame), pageType_(pageType)
{
    type_ = 6; // neither a buy nor a sell of the base
    buildPage();
    // The ETF's name, exchange, account and limits belong to the code typed; the amount to
    // the component, its exchange and the account it leaves from; the funds to the customer.
    gate_.declare(kCodeInfoSender, [this] { return AxFormKey{{AxFormKey::Code, etfCodeField_->text()}}; })
        .clears([this] { clearEtfInfo(); });
    for (int kind : {kPositionsSender, kPositionsQuietSender, kEnableSender, kEnableQuietSender})
        gate_.declare(kind, [this] { return securityKey(componentAccount()); }).clears([this] { clearAvailable(); });
    gate_.declare(kCapitalSender, [] {
        return AxFormKey{{AxFormKey::Client, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
    });
    confirmButton_->setTitle(isCash() ? QStringLiteral("认购") : QStringLiteral("换购"));
    confirmButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    layoutItems();
}

void AxEtfPurchase::initVariable()
{
    AxSuperEnturstTypePage::initVariable();
    tFunctionId_ = 403; // the stock positions
}

void AxEtfPurchase::initUpLeftView()
{
    AxSuperEnturstTypePage::initUpLeftView();
    accountHint_->setText(QStringLiteral("股东账户"));
    etfCodeHint_ = purchaseHint(this, "认购代码");
    etfCodeField_ = entrustform::field(this, axp::Rect(), QStringLiteral("ETF代码"));
    etfCodeField_->setTextAlignment(axp::TextAlignment::Center);
    etfCodeField_->setObjectName(QStringLiteral("etfCode"));
    etfCodeField_->setNumberInput(0);
    etfCodeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { etfCodeChanged(); }, this);
    etfNameHint_ = purchaseHint(this, "认购名称");
    etfName_ = purchaseValue(this);
    codeHint_->setText(QStringLiteral("股票代码"));
    codeField_->setPlaceholder(QStringLiteral("股票名称/代码"));
    codeField_->setFont(axp::Font::systemFont(13));
    volumeField_->setFont(axp::Font::systemFont(13));
    componentNameHint_ = purchaseHint(this, "股票名称");
    componentName_ = purchaseValue(this);
    availableHint_->setText(isCash() ? QStringLiteral("可用资金") : QStringLiteral("可换数量"));
    availableLabel_->setTextAlignment(axp::TextAlignment::Right);
    upperHint_ = purchaseHint(this, "认购上限");
    upper_ = purchaseValue(this);
    lowerHint_ = purchaseHint(this, "认购下限");
    lower_ = purchaseValue(this);
    volumeHint_->setText(QStringLiteral("委托数量"));
    cashAmount_ = entrustform::field(this, axp::Rect(), QStringLiteral("认购金额"));
    cashAmount_->setTextAlignment(axp::TextAlignment::Center);
    cashAmount_->setNumberInput(0);
    for (axp::Button* b : btnArray_)
        b->setHidden(true);
    // "全仓" and "1/2" to "1/5" of the exchangeable quantity, worded as every order form's.
    for (int tag = 1; tag <= 5; ++tag) {
        auto* b = new axp::Button(axp::Rect(), this);
        b->setTag(tag);
        b->setTitle(tag == 1 ? QStringLiteral("全仓") : QStringLiteral("1/%1").arg(tag));
        b->setTitleColor(QColor(QStringLiteral("#f24957")));
        b->titleLabel()->setFont(axp::Font::systemFont(11));
        b->titleLabel()->setAdjustsFontSizeToFitWidth(true);
        b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_vol")));
        b->addTarget(axp::ControlEventTouchUpInside, [this, tag](axp::Control*) { quickQuantity(tag); }, this);
        quickButtons_ << b;
    }
    clearButton_ = entrustform::confirmButton(this, axp::Rect(), [this] { resetForm(); });
    clearButton_->setTitle(QStringLiteral("重置"));
    clearButton_->setTitleColor(QColor(QStringLiteral("#383838")));
    clearButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_clear")));
    bringSubviewToFront(searchView_);
}

void AxEtfPurchase::layoutItems()
{
    if (!clearButton_)
        return;
    const double W = frame().width(), H = frame().height();
    const double g = 6, fieldX = 84, fieldW = 108 * W / 320, h = 30, pitch = 36;
    auto row = [&](axp::View* hint, axp::View* value, int i) {
        const double y = 8 + i * pitch;
        if (hint) {
            hint->setHidden(false);
            hint->setFrame(axp::Rect(g, y, 76, h));
        }
        value->setHidden(false);
        value->setFrame(axp::Rect(fieldX, y, fieldW, h));
    };
    for (axp::View* v : std::initializer_list<axp::View*>{codeHint_, codeField_, componentNameHint_, componentName_, upperHint_,
                                                         upper_, lowerHint_, lower_, volumeHint_, volumeField_, cashAmount_})
        v->setHidden(true);
    row(accountHint_, accountField_, 0);
    accountButton_->setFrame(accountField_->frame());
    row(etfCodeHint_, etfCodeField_, 1);
    row(etfNameHint_, etfName_, 2);
    int last = 3;
    if (isCash()) {
        row(availableHint_, availableLabel_, 3);
        row(upperHint_, upper_, 4);
        row(lowerHint_, lower_, 5);
        row(volumeHint_, cashAmount_, 6);
        volumeHint_->setText(QStringLiteral("认购金额"));
        last = 7;
        for (axp::Button* b : quickButtons_)
            b->setHidden(true);
    } else {
        row(codeHint_, codeField_, 3);
        searchView_->setFrame(axp::Rect(fieldX, 8 + 4 * pitch, fieldW, 100));
        row(componentNameHint_, componentName_, 4);
        row(availableHint_, availableLabel_, 5);
        row(volumeHint_, volumeField_, 6);
        const double bw = (fieldX + fieldW - g - 16) / 5;
        for (int i = 0; i < quickButtons_.size(); ++i)
            quickButtons_[i]->setFrame(axp::Rect(g + i * (bw + 4), 8 + 7 * pitch, bw, 23));
        last = 8;
    }
    const double by = 8 + last * pitch;
    const double bw = (fieldX + fieldW - g - 8) / 2;
    confirmButton_->setFrame(axp::Rect(g, by, bw, 30));
    clearButton_->setFrame(axp::Rect(g + bw + 8, by, bw, 30));
    const double paneX = fieldX + fieldW + 6;
    form_.setBookFrames(axp::Rect(paneX, 8, W - paneX - 2, 236), axp::Rect(), axp::Rect());
    upLimitTradeView_->setHidden(true);
    downLimitTradeView_->setHidden(true);
    const double top = by + 40;
    form_.setPagerFrame(axp::Rect(0, top, W, std::max(0.0, H - top)));
}

void AxEtfPurchase::componentDidDisplay()
{
    AxSuperEnturstTypePage::componentDidDisplay();
    if (isCash())
        sendCapital();
}

void AxEtfPurchase::etfCodeChanged()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    QString code = etfCodeField_->text();
    if (code.size() > 6) {
        etfCodeField_->setText(code.left(6));
        return;
    }
    const AxFormKey before = securityKey(componentAccount());
    gate_.refresh(); // another code: the last ETF's figures go
    followComponentAccount(before); // and with its account, the amount asked for it
    if (code.isEmpty()) {
        etfName_->setText(QStringLiteral("--"));
        if (isCash())
            resetForm();
        return;
    }
    if (code.size() == 6 && code != askedEtfCode_) {
        sendCodeInfo();
        if (isCash())
            cashAmount_->becomeFirstResponder();
        else
            codeField_->becomeFirstResponder();
    }
}

void AxEtfPurchase::sendCodeInfo()
{
    // The code information goes without the session's columns: only the ETF code.
    auto q = std::make_shared<AxEtfCodeInfoQuery>();
    q->setStockCode3(etfCodeField_->text());
    askedEtfCode_ = etfCodeField_->text();
    AxNetEvent ev(q);
    gate_.send(ev, kCodeInfoSender, this);
}

void AxEtfPurchase::sendCapital()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    auto q = std::make_shared<AxBankCapitalQuery>();
    record->setLoginInfoToPacket(*q);
    q->setMoneyType(QStringLiteral("0"));
    AxNetEvent ev(q);
    gate_.send(ev, kCapitalSender, this);
}

void AxEtfPurchase::userSelectedCode(const QString& code)
{
    if (isCash()) {
        etfCodeField_->setText(code.left(6));
        return;
    }
    AxSuperEnturstTypePage::userSelectedCode(code);
}

void AxEtfPurchase::sendAvailableRequest(bool shown)
{
    if (isCash())
        return;
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const QString code = backCodeField();
    if (!record || code.isEmpty() || (!basicInfo_ && exchangeType_.isEmpty()))
        return;
    const AxStockAccountModel* account = componentAccount();
    std::shared_ptr<AxTablePacket> packet;
    int sender = 0;
    if (AxConfigration::readConfigWithKey(QStringLiteral("trade_more_seat")).toString() == QLatin1String("true")) {
        auto q = std::make_shared<AxStockPositionQuery>();
        record->setLoginInfoToPacket(*q);
        q->setStockAccount(account ? account->stockAccount : QString());
        q->setExchangeType(securityExchangeType());
        q->setStockCode(code);
        packet = q;
        sender = shown ? kPositionsSender : kPositionsQuietSender;
    } else {
        auto q = std::make_shared<AxEntrustStockPacket>();
        record->setLoginInfoToPacket(*q);
        q->setStockAccount(account ? account->stockAccount : QString());
        q->setExchangeType(securityExchangeType());
        q->setEntrustProp(QStringLiteral("N"));
        q->setStockCode(code);
        packet = q;
        sender = shown ? kEnableSender : kEnableQuietSender;
    }
    AxNetEvent ev(packet);
    ev.setSenderId(sender);
    gate_.refresh();
    gate_.send(ev, sender, this);
}

bool AxEtfPurchase::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if (sender == kFieldSender || sender == kTrendSender) {
        const bool handled = dealRightEvent(event);
        if (sender == kFieldSender && basicInfo_) {
            componentName_->setText(basicInfo_->name().isEmpty() ? QStringLiteral("--") : basicInfo_->name());
            sendAvailableRequest(true);
        }
        return handled;
    }
    if (!gate_.take(event))
        return true;
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    if (sender == kCodeInfoSender) {
        if (!body) {
            AxConfigrationHelpers::MessageBox(verdict.errorInfo);
            return true;
        }
        AxEtfCodeInfoQuery answer(AxFromStream{}, *body);
        answer.locateRow(1);
        const QString info = answer.getStringValue(QStringLiteral("error_info")).value_or(QString());
        // The counter's words are shown and its answer is used all the same.
        if (!info.isEmpty() && info != QLatin1String("0"))
            AxConfigrationHelpers::MessageBox(info);
        answer.locateRow(1);
        etfName_->setText(answer.getStockName().value_or(QStringLiteral("--")));
        const AxFormKey before = securityKey(componentAccount());
        etfExchangeType_ = answer.getExchangeType().value_or(QString());
        // The account of the stock on the form (a holding tapped: its own) stays when it is of
        // the ETF's exchange; else the exchange's main account.
        const AxStockAccountModel* held = basicInfo_ ? accountModel() : nullptr;
        takeEtfAccount(held && held->exchangeType == etfExchangeType_ ? held : sessionAccountOf(etfExchangeType_));
        followComponentAccount(before);
        if (!isCash())
            offerEtfAccounts();
        if (isCash()) {
            upper_->setText(answer.getCashMax().value_or(QStringLiteral("--")));
            lower_->setText(answer.getCashMin().value_or(QStringLiteral("--")));
        }
        return true;
    }
    if (!verdict.success || !body) {
        if (sender == kCapitalSender || sender == kPositionsQuietSender || sender == kEnableQuietSender) {
            availableLabel_->setText(QStringLiteral("--"));
            return true;
        }
        availableLabel_->setText(QStringLiteral("--"));
        if (lastErrorID_ != sender) {
            lastErrorID_ = sender;
            showAlert(QStringLiteral("提示"),
                      verdict.errorInfo.isEmpty() ? QStringLiteral("无此股票持仓，或\n系统暂不支持交易") : verdict.errorInfo, 0);
        }
        return true;
    }
    AxTablePacket answer(AxFromStream{}, *body);
    if (sender == kCapitalSender) {
        answer.locateRow(1);
        const QString enable = answer.getStringValue(QStringLiteral("enable_balance")).value_or(QString());
        availableLabel_->setText(enable.isEmpty() ? QStringLiteral("--") : axp::fixedText(axp::leadingDouble(enable), 2));
    } else if (sender == kPositionsSender || sender == kPositionsQuietSender) {
        long long sum = 0;
        for (int i = 1; i < answer.getRowCount(); ++i) {
            answer.locateRow(i);
            sum += static_cast<long long>(axp::leadingDouble(answer.getStringValue(QStringLiteral("enable_amount")).value_or(QString())));
        }
        availableVolume_ = double(sum);
        availableLabel_->setText(QString::number(sum));
    } else {
        answer.locateRow(1);
        availableVolume_ = axp::leadingDouble(answer.getStringValue(QStringLiteral("enable_amount")).value_or(QString()));
        availableLabel_->setText(AxConfigrationHelpers::doubleToFormatStr(availableVolume_));
    }
    return true;
}

void AxEtfPurchase::quickQuantity(int divisor)
{
    const double available = axp::leadingDouble(availableLabel_->text());
    volumeField_->setText(QString::number(static_cast<long long>(available / std::max(1, divisor))));
}

int AxEtfPurchase::checkFieldsValid()
{
    if (etfCodeField_->text().isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("认购代码不能为空！"));
        return 1;
    }
    if (!isCash()) {
        if (codeField_->text().isEmpty()) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("股票代码不能为空！"));
            return 1;
        }
        if (static_cast<long long>(axp::leadingDouble(volumeField_->text())) == 0) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("委托数量不能为0或空，请确认并重新输入！"));
            return 1;
        }
    }
    return 0;
}

void AxEtfPurchase::takeEtfAccount(const AxStockAccountModel* account)
{
    purchaseKey_ = account ? const_cast<AxStockAccountModel*>(account)->accountKey() : QString();
    showEtfAccount();
}

void AxEtfPurchase::showEtfAccount()
{
    if (!purchaseKey_.isEmpty())
        accountField_->setText(purchaseKey_);
}

void AxEtfPurchase::setBasicInfo(std::shared_ptr<AxStockBasicInfo> info, bool request)
{
    AxSuperEnturstTypePage::setBasicInfo(std::move(info), request);
    showEtfAccount();
}

void AxEtfPurchase::onStockAccountReceived()
{
    AxSuperEnturstTypePage::onStockAccountReceived();
    showEtfAccount();
}

void AxEtfPurchase::userSetStockAccountChicangClicked(const std::optional<QString>& account, bool chicang)
{
    AxSuperEnturstTypePage::userSetStockAccountChicangClicked(account, chicang);
    showEtfAccount();
}

void AxEtfPurchase::showChoicePickerWithType(int kind)
{
    // Once the ETF is known the row is its account: the picker offers its exchange's.
    if (kind == 0 && !etfExchangeType_.isEmpty()) {
        offerEtfAccounts();
        return;
    }
    AxSuperEnturstTypePage::showChoicePickerWithType(kind);
}

const AxStockAccountModel* AxEtfPurchase::purchaseAccount() const
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const AxStockAccountModel* account = record ? record->accountModelWithStockAccount(purchaseKey_) : nullptr;
    // Only an account of the ETF's own exchange receives its units.
    if (account && account->exchangeType == etfExchangeType_)
        return account;
    return sessionAccountOf(etfExchangeType_);
}

const AxStockAccountModel* AxEtfPurchase::componentAccount() const
{
    // On the ETF's own exchange the shares go from the account that receives the units (the
    // one the row shows); on another, from the chosen account of that exchange, never one
    // found from the shown text.
    const QString exchange = securityExchangeType();
    if (const AxStockAccountModel* p = etfExchangeType_.isEmpty() ? nullptr : purchaseAccount(); p && p->exchangeType == exchange)
        return p;
    const AxStockAccountModel* chosen = accountModel();
    return chosen && chosen->exchangeType == exchange ? chosen : sessionAccountOf(exchange);
}

void AxEtfPurchase::offerEtfAccounts()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record || etfExchangeType_.isEmpty() || etfAccountSheet_)
        return;
    etfAccountKeys_.clear();
    int selected = 0;
    for (AxStockAccountModel* m : record->getAllStockAccountModelsWithType(etfExchangeType_)) {
        if (m->accountKey() == purchaseKey_)
            selected = int(etfAccountKeys_.size());
        etfAccountKeys_ << m->accountKey();
    }
    // One account on the ETF's exchange needs no choice.
    if (etfAccountKeys_.size() < 2)
        return;
    // The sheet's rows are not left under a keyboard.
    endEditing(true);
    etfAccountSheet_ = entrustform::showPicker(etfAccountKeys_, selected, QStringLiteral("选择股东账户"), &etfAccountRelay_);
}

void AxEtfPurchase::etfAccountPicked(axp::View* content)
{
    auto* picker = qobject_cast<AxPickerView*>(content);
    const int row = picker ? int(picker->currentrow()) : 0;
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (record && row >= 0 && row < etfAccountKeys_.size()) {
        AxMoneyLifecycle::sharedManager().withdraw(this);
        takeEtfAccount(record->accountModelWithStockAccount(etfAccountKeys_[row]));
        // The shares to exchange may be of the account now chosen.
        if (!isCash() && basicInfo_)
            sendAvailableRequest(true);
    }
}

std::unique_ptr<AxMoneyRequest> AxEtfPurchase::orderRequest()
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    // The ETF's own exchange decides the account that receives the units: the one picked.
    // Without the code information of the code typed there is no exchange to send it on.
    if (!gate_.current(kCodeInfoSender))
        return nullptr;
    const AxStockAccountModel* purchase = purchaseAccount();
    if (!record || !purchase)
        return nullptr;
    AxMoneyContext context;
    context.security = etfCodeField_->text();
    context.account = purchaseKey_;
    if (isCash()) {
        auto p = std::make_shared<AxEtfCashPurchasePacket>();
        record->setLoginInfoToPacket(*p);
        p->setStockAccount(purchase->stockAccount);
        p->setExchangeType(purchase->exchangeType);
        p->setStockCode(etfCodeField_->text());
        p->setEntrustAmount(cashAmount_->text());
        // Beside the order its confirmation names the limits of this ETF code and the funds of
        // this client: figures the form holds for its current key only (a new code clears the
        // limits, another client the funds).
        context.figures.insert(QStringLiteral("认购上限"), upper_->text());
        context.figures.insert(QStringLiteral("认购下限"), lower_->text());
        context.figures.insert(QStringLiteral("可用资金"), availableLabel_->text());
        return std::make_unique<AxMoneyRequest>(p, context);
    }
    const AxStockAccountModel* component = componentAccount();
    if (!component)
        return nullptr;
    auto p = std::make_shared<AxEtfSharePurchasePacket>();
    record->setLoginInfoToPacket(*p);
    p->setComponentStockAccount(component->stockAccount);
    p->setComponentExchangeType(component->exchangeType);
    p->setStockAccount(purchase->stockAccount);
    p->setExchangeType(purchase->exchangeType);
    p->setStockCode(etfCodeField_->text());
    p->setComponentCode(backCodeField());
    p->setEntrustAmount(volumeField_->text());
    context.shown[QStringLiteral("component_name")] = basicInfo_ ? basicInfo_->name() : QStringLiteral("--");
    return std::make_unique<AxMoneyRequest>(p, context);
}

void AxEtfPurchase::popConfirmView()
{
    std::unique_ptr<AxMoneyRequest> order = orderRequest();
    if (!order) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("股东账户不存在."));
        return;
    }
    const QString amount = order->value(QStringLiteral("entrust_amount"));
    // Within what is shown as available: an unknown amount ("--") holds nothing.
    const bool valid = !amount.startsWith(QLatin1Char('0')) && axp::leadingDouble(amount) > 0 &&
                       axp::leadingDouble(amount) <= axp::leadingDouble(availableLabel_->text());
    const QString warning = valid ? QString()
                                  : QStringLiteral("\n%1不合法，\n交易可能不成功").arg(isCash() ? QStringLiteral("认购金额")
                                                                                                  : QStringLiteral("委托数量"));
    QString message;
    if (isCash())
        message = QStringLiteral("股东账户:%1\r认购代码:%2\r认购名称:%3\r认购上限:%4\r认购下限:%5\r可用资金:%6\r认购金额:%7%8\n")
                      .arg(order->value(QStringLiteral("stock_account")), order->value(QStringLiteral("stock_code")),
                           etfName_->text(), order->context().figures.value(QStringLiteral("认购上限")),
                           order->context().figures.value(QStringLiteral("认购下限")),
                           order->context().figures.value(QStringLiteral("可用资金")), amount, warning);
    else {
        // The shares go from the component's own account: named when it is another.
        const QString component = order->value(QStringLiteral("component_stock_account"));
        const QString from = component == order->value(QStringLiteral("stock_account")) ? QString()
                                                                                          : QStringLiteral("\r换出账户:%1").arg(component);
        message = QStringLiteral("股东账户:%1\r认购代码:%2\r认购名称:%3\r股票代码:%4\r股票名称:%5%6\r委托数量:%7%8\n")
                      .arg(order->value(QStringLiteral("stock_account")), order->value(QStringLiteral("stock_code")),
                           etfName_->text(), order->value(QStringLiteral("component_code")),
                           order->context().shown.value(QStringLiteral("component_name")), from, amount, warning);
    }
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("委托确认");
    confirmation.message = message;
    confirmation.messageIndent = 30;
    AxMoneyLifecycle::sharedManager().confirm(std::move(order), std::move(confirmation), this);
}

bool AxEtfPurchase::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const bool shown = !isHidden() && window();
    // Every answer takes the amount; a request not found keeps the form as it was.
    if (!o.resolved || o.placed())
        amountField()->setText(QString());
    if (!o.placed()) {
        if ((o.unknown()) && isCash())
            sendCapital();
        if (shown)
            AxMoneyLifecycle::notify(o);
        return shown;
    }
    // Placed, or found placed once the list was asked: the form lets go of it.
    resetForm();
    if (isCash())
        sendCapital();
    if (!shown)
        return false;
    AxMoneyLifecycle::notify(o);
    return true;
}

void AxEtfPurchase::moneyListDidAnswer(const AxMoneyFunction&)
{
    // An order that may have gone moved the funds.
    if (isCash())
        sendCapital();
}

void AxEtfPurchase::followComponentAccount(const AxFormKey& before)
{
    if (securityKey(componentAccount()) == before)
        return;
    if (!isCash() && basicInfo_)
        sendAvailableRequest(true); // clears the last account's amount and asks this one's
    else
        gate_.refresh();
}

void AxEtfPurchase::clearEtfInfo()
{
    askedEtfCode_.clear();
    etfName_->setText(QStringLiteral("--"));
    upper_->setText(QStringLiteral("--"));
    lower_->setText(QStringLiteral("--"));
    etfExchangeType_.clear();
    purchaseKey_.clear();
}

void AxEtfPurchase::resetForm()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    {
        QSignalBlocker quiet(etfCodeField_);
        etfCodeField_->setText(QString());
    }
    clearEtfInfo();
    gate_.refresh();
    componentName_->setText(QStringLiteral("--"));
    cashAmount_->setText(QString());
    const QString available = availableLabel_->text();
    resetStockQuote();
    if (isCash())
        availableLabel_->setText(available);
    form_.showPage(0);
    componentWillDisappear();
}

} // namespace ax
