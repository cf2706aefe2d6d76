#include "trade/negotiated/AxDzjyEntrustPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/entrust/AxEntrustForm.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/negotiated/AxNegotiatedFormKit.h"
#include "trade/negotiated/AxNegotiatedOrderPage.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxFormRows.h"

#include <cmath>

namespace ax {

AX_REGISTER_FACTORY(AxDzjyEntrustPage, "createPage:", &AxDzjyEntrustPage::createPage);

namespace {

const AxDzjyMode kDzjyModes[] = {
    {"确认买入", "a", false, true}, {"确认卖出", "a", true, true}, {"定价买入", "b", false, true},
    {"定价卖出", "b", true, true}, {"意向买入", "c", false, false}, {"意向卖出", "c", true, false},
};
constexpr qreal kDzjyPitch = 44;
const QString kDzjyStock = QStringLiteral("股票");

QColor dzjyHex(const char* c) { return QColor(QString::fromLatin1(c)); }

QString accountKeyOf(const AxStockAccountModel& a)
{
    return a.exchangeName.isEmpty() ? a.stockAccount : QStringLiteral("%1-%2").arg(a.exchangeName, a.stockAccount);
}

} // namespace

const AxDzjyMode* AxDzjyMode::of(int mode) { return mode >= 0 && mode < 6 ? &kDzjyModes[mode] : nullptr; }

double axDzjyPriceStep(std::int32_t codeType, bool isFund)
{
    return codeType == 4354 || codeType == 4610 || isFund ? 0.001 : 0.01;
}

// ---- the form -------------------------------------------------------------------------

AxDzjyEntrustView::AxDzjyEntrustView(const axp::Rect& frame, axp::View* superview) : axp::ScrollView(frame, superview)
{
    setBackgroundColor(dzjyHex("#f3f3f4"));
}

AxDzjyEntrustView::~AxDzjyEntrustView()
{
    AxNetworkController::removeNetworkListener(this);
}

void AxDzjyEntrustView::setPageEntrustProp(int mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    for (axp::View* v : subviews())
        delete v;
    build();
}

void AxDzjyEntrustView::build()
{
    const AxDzjyMode* m = AxDzjyMode::of(mode_);
    if (!m)
        return;
    const qreal W = width();
    rows_ = new AxFormView(axp::Rect(0, 0, W, 0), kDzjyPitch, 80, this);
    rows_->setBackgroundColor(Qt::white);
    auto field = [](const QString& placeholder) {
        auto* f = entrustform::field(nullptr, axp::Rect(), placeholder);
        f->setBorderStyle(axp::TextBorderStyle::None);
        f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
        return f;
    };
    accountField_ = field(QStringLiteral("请选择股东账号"));
    accounts_ = new AxFormPicker<AxStockAccountModel>(accountField_, QStringLiteral("选择股东账户"),
                                                       [](const AxStockAccountModel& a) { return accountKeyOf(a); });
    // The accounts of the security's market: the first stands in when the chosen one is gone.
    accounts_->setChoosesFirst(true);
    accounts_->setOnChosen([this](int) {
        if (const AxStockAccountModel* a = chosenAccount())
            accountField_->setText(accountKeyOf(*a));
        gate_.refresh();
        askAmount();
    });
    rows_->addRow(QStringLiteral("股东账号"), accountField_);
    codeField_ = field(QStringLiteral("请输入证券代码"));
    codeField_->setNumberInput(0);
    codeField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { codeChanged(); }, this);
    rows_->addRow(QStringLiteral("证券代码"), codeField_);
    nameLabel_ = entrustform::insideLabel(nullptr, axp::Rect());
    nameLabel_->setTextAlignment(axp::TextAlignment::Left);
    rows_->addRow(QStringLiteral("证券名称"), nameLabel_);
    auto stepper = [this, field](const QString& placeholder, int places, int baseTag, std::function<void(int)> step) {
        auto* box = new axp::View(axp::Rect(0, 0, 200, kDzjyPitch - 8));
        box->setBackgroundColor(Qt::transparent);
        auto* f = field(placeholder);
        box->addSubview(f);
        f->setNumberInput(places);
        for (int i = 0; i < 2; ++i) {
            auto* b = new axp::Button(axp::Rect(), box);
            b->setTag(baseTag + i);
            b->setTitle(i == 0 ? QStringLiteral("-") : QStringLiteral("+"));
            b->setBackgroundColor(dzjyHex("#f4f4f6"));
            b->setTitleColor(dzjyHex("#949495"));
            b->titleLabel()->setFont(axp::Font::boldSystemFont(20));
            b->addTarget(axp::ControlEventTouchUpInside, [step, i](axp::Control*) { step(i == 0 ? -1 : 1); }, this);
        }
        return std::make_pair(box, f);
    };
    auto [priceBox, price] = stepper(QStringLiteral("请输入委托价格"), 3, 100, [this](int d) { stepPrice(d); });
    priceField_ = price;
    priceField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) {
        autoFillPrice_ = false;
        gate_.refresh();
    }, this);
    priceField_->addTarget(axp::ControlEventEditingDidEnd, [this](axp::Control*) {
        colourPrice();
        askAmount();
    }, this);
    rows_->addRow(QStringLiteral("委托价格"), priceBox);
    if (m->contactRows) {
        fundsLabel_ = entrustform::insideLabel(nullptr, axp::Rect());
        fundsLabel_->setTextAlignment(axp::TextAlignment::Left);
        fundsLabel_->setText(QStringLiteral("--"));
        rows_->addRow(QStringLiteral("可用资金"), fundsLabel_);
    }
    availableLabel_ = entrustform::insideLabel(nullptr, axp::Rect());
    availableLabel_->setTextAlignment(axp::TextAlignment::Left);
    rows_->addRow(m->sell ? QStringLiteral("可卖数量") : QStringLiteral("可买数量"), availableLabel_);
    auto [amountBox, amount] = stepper(QStringLiteral("请输入委托数量"), 0, 102, [this](int d) { stepAmount(d); });
    amountField_ = amount;
    amountField_->addTarget(axp::ControlEventEditingDidEnd, [this](axp::Control*) { colourAmount(); }, this);
    rows_->addRow(QStringLiteral("委托数量"), amountBox);
    const QStringList extras = m->contactRows ? QStringList{QStringLiteral("联系人"), QStringLiteral("联系电话")}
                                              : QStringList{QStringLiteral("对方席位"), QStringLiteral("约定号")};
    const QStringList holders = m->contactRows ? QStringList{QStringLiteral("请输入联系人名称"), QStringLiteral("请输入联系电话")}
                                               : QStringList{QStringLiteral("请输入对方席位"), QStringLiteral("请输入约定号")};
    for (int i = 0; i < 2; ++i) {
        extraFields_[i] = field(holders[i]);
        rows_->addRow(extras[i], extraFields_[i]);
    }
    if (m->contactRows)
        extraFields_[1]->setKeyboardType(axp::KeyboardTypePhonePad); // a telephone number is digits
    for (axp::Label* l : rows_->findChildren<axp::Label*>(QString(), Qt::FindDirectChildrenOnly)) {
        l->setTextColor(dzjyHex("#1e1e1e"));
        l->setFont(axp::Font::systemFont(15));
    }
    rows_->setFrame(axp::Rect(0, 0, W, rows_->contentHeight()));
    // The stepper rows lay their buttons out at the ends of the width the form gave them.
    for (axp::View* box : {priceBox, amountBox}) {
        const qreal w = box->width(), h = box->height();
        for (axp::View* v : box->subviews()) {
            if (v->tag() == 100 || v->tag() == 102)
                v->setFrame(axp::Rect(0, 0, 28, h));
            else if (v->tag() == 101 || v->tag() == 103)
                v->setFrame(axp::Rect(w - 28, 0, 28, h));
            else
                v->setFrame(axp::Rect(30, 0, std::max<qreal>(0, w - 60), h));
        }
    }
    confirmButton_ = entrustform::confirmButton(this, axp::Rect(10, rows_->contentHeight() + 10, W - 20, 40),
                                                [this] { confirmButtonPressed(); });
    confirmButton_->setTitle(QStringLiteral("确定委托"));
    confirmButton_->titleLabel()->setFont(axp::Font::boldSystemFont(18));
    confirmButton_->setBackgroundColor(m->sell ? dzjyHex("#16ac03") : dzjyHex("#eb3045"));
    confirmButton_->setCornerRadius(3);
    setContentSize(axp::Size(W, confirmButton_->frame().top() + 50));
    searchView_ = new AxTradeSearchView(axp::Rect(90, 2 * kDzjyPitch, W - 100, 120), this);
    searchView_->setSearchType(4);
    searchView_->setDelegate(this);
    searchView_->setHidden(true);

    // The amount of the security, market, account, kind and price it was asked for.
    const auto amountKey = [this] {
        const AxStockAccountModel* a = chosenAccount();
        return AxFormKey{{AxFormKey::Security, entrustform::codePart(codeField_->text())},
                         {AxFormKey::Market, exchangeType_},
                         {AxFormKey::Account, a ? a->exchangeType + QLatin1Char('/') + a->stockAccount : QString()},
                         {AxFormKey::Mode, QString::number(mode_)},
                         {AxFormKey::Price, priceField_->text().trimmed()}};
    };
    const auto clearAmount = [this] {
        available_ = 0;
        availableLabel_->setText(QString());
    };
    gate_.declare(kBuyableSender, amountKey).clears(clearAmount);
    gate_.declare(kSellableSender, amountKey).clears(clearAmount);
    gate_.declare(kFundsSender, [] { return AxFormKey(); });
    gate_.refresh();
}

const AxStockAccountModel* AxDzjyEntrustView::chosenAccount() const { return accounts_ ? accounts_->chosen() : nullptr; }

void AxDzjyEntrustView::pageWillShow()
{
    negotiatedform::awaitAccounts(*this);
    if (security_) {
        askFields();
    } else if (!codeField_->text().isEmpty()) {
        searchView_->searchForString(codeField_->text());
    }
    askFunds();
}

void AxDzjyEntrustView::pageWillDisappear()
{
    negotiatedform::leaveScreen(*this, this, gate_);
}

void AxDzjyEntrustView::onStockAccountReceived() { takeAccounts(); }

void AxDzjyEntrustView::takeAccounts()
{
    // The picker holds the accounts of the security's exchange (all while none is known).
    if (accounts_)
        negotiatedform::offerAccounts(*accounts_, *accountField_, exchangeType_, accountKeyOf);
}

void AxDzjyEntrustView::codeChanged()
{
    const QString text = codeField_->text();
    autoFillPrice_ = true;
    if (security_ && text != security_->code())
        resetSecurity();
    searchView_->setHidden(text.isEmpty());
    if (text.isEmpty()) {
        AxNetworkController::removeNetworkListener(searchView_);
        return;
    }
    searchView_->searchForString(text);
}

void AxDzjyEntrustView::searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& results)
{
    const QString typed = entrustform::codePart(codeField_->text());
    if (typed.size() != 6 || results.isEmpty() || results.size() > 2 || results.first().code.size() > typed.size())
        return;
    const AxSearchCodeInfo& first = results.first();
    if (AxConfigrationHelpers::isInvalidateExchange(first.exchangeType, first.name)) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("无此代码，或\n该账号不支持此类%1交易").arg(kDzjyStock));
        searchView_->setHidden(true);
        return;
    }
    if (results.size() == 1 && first.type != 0 && !(security_ && security_->code() == first.code))
        take(first);
}

void AxDzjyEntrustView::userSelectedRowWithInfo(const AxSearchCodeInfo& info)
{
    autoFillPrice_ = true;
    take(info);
}

void AxDzjyEntrustView::take(const AxSearchCodeInfo& info)
{
    searchView_->setHidden(true);
    codeField_->blockSignals(true);
    codeField_->setText(info.code);
    codeField_->blockSignals(false);
    nameLabel_->setText(info.name.isEmpty() ? QStringLiteral("--") : info.name);
    amountField_->setText(QString());
    exchangeType_ = info.exchangeType == QLatin1String("0") ? QString() : info.exchangeType;
    security_ = std::make_shared<AxStockBasicInfo>(info.name, info.code, info.type);
    priceUnit_ = security_->priceUnit();
    upLimit_ = downLimit_ = 0;
    priceField_->setTextColor(dzjyHex("#1e1e1e"));
    takeAccounts();
    gate_.refresh();
    askFields();
}

void AxDzjyEntrustView::askFields()
{
    auto ask = std::make_shared<AxQuoteFieldPacket>();
    ask->addReqData(AxCodeInfo(security_->code(), std::int16_t(security_->type())));
    for (int id : {2, 49, 46, 72, 52, 62, 4, 5})
        ask->addReqField(id);
    AxNetEvent ev(ask);
    ev.setSenderId(kFieldSender);
    AxNetworkController::sendRequest(ev, this);
}

void AxDzjyEntrustView::resetSecurity()
{
    security_.reset();
    exchangeType_.clear();
    nameLabel_->setText(QString());
    availableLabel_->setText(QString());
    available_ = 0;
    takeAccounts();
    gate_.refresh();
}

void AxDzjyEntrustView::fieldAnswer(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!security_ || event.getReturnCode() != 0 || !body)
        return;
    AxQuoteFieldPacket answer(AxFromStream{}, *body);
    const AxQuoteFieldAnsData* data = answer.getAnsFieldData();
    const AxCodeInfo code(security_->code(), std::int16_t(security_->type()));
    if (!data || !data->rowOf(code))
        return;
    upLimit_ = double(data->getUpLimitWithCodeEx(code));
    downLimit_ = double(data->getDownLimitWithCodeEx(code));
    security_->setPreviousPrice(data->getLastClosePriceWidthEx(code));
    if (const std::int32_t hand = data->getHandWithCodeEx(code); hand > 0)
        security_->setHand(hand);
    if (!autoFillPrice_)
        return;
    const AxDzjyMode* m = AxDzjyMode::of(mode_);
    std::int64_t p = m && m->sell ? data->getBuyPrice1WithCodeEx(code) : data->getSellPrice1WithCodeEx(code);
    if (p <= 0)
        p = data->getNewPriceWithCodeEx(code);
    if (p <= 0)
        p = data->getLastClosePriceWidthEx(code);
    if (p > 0) {
        priceField_->setText(security_->stringOfPrice(p));
        autoFillPrice_ = false;
        if (chosenAccount())
            askAmount();
    }
}

void AxDzjyEntrustView::askAmount()
{
    const AxDzjyMode* m = AxDzjyMode::of(mode_);
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    const QString code = entrustform::codePart(codeField_->text());
    if (!m || !record || code.isEmpty() || !security_)
        return;
    const AxStockAccountModel* account = chosenAccount();
    const QString exchange = exchangeType_.isEmpty() ? entrustform::exchangeTypeOfCodeType(security_->type()) : exchangeType_;
    std::shared_ptr<AxTablePacket> packet;
    int sender = 0;
    if (!m->sell) {
        if (axp::leadingDouble(priceField_->text()) <= 0)
            return;
        auto p = std::make_shared<AxEntrustPricePacket>();
        record->setLoginInfoToPacket(*p);
        p->setStockCode(code);
        if (account)
            p->setStockAccount(account->stockAccount);
        p->setEntrustProp(QString::fromLatin1(m->entrustProp));
        p->setEntrustPrice(priceField_->text());
        p->setExchangeType(exchange);
        packet = p;
        sender = kBuyableSender;
    } else {
        auto p = std::make_shared<AxEntrustStockPacket>();
        record->setLoginInfoToPacket(*p);
        p->setStockCode(code);
        if (account)
            p->setStockAccount(account->stockAccount);
        p->setExchangeType(exchange);
        p->setEntrustProp(QString::fromLatin1(m->entrustProp));
        if (!priceField_->text().isEmpty())
            p->setEntrustPrice(priceField_->text());
        packet = p;
        sender = kSellableSender;
    }
    AxNetEvent ev(packet);
    ev.setSenderId(sender);
    gate_.send(ev, sender, this);
}

void AxDzjyEntrustView::askFunds()
{
    const AxDzjyMode* m = AxDzjyMode::of(mode_);
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!m || !record)
        return;
    auto p = std::make_shared<AxTradePacket>(7712);
    record->setLoginInfoToPacket(*p);
    p->insertValue(QStringLiteral("0"), QStringLiteral("money_type"));
    AxNetEvent ev(p);
    ev.setSenderId(kFundsSender);
    gate_.send(ev, kFundsSender, this);
}

bool AxDzjyEntrustView::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if (sender == kFieldSender) {
        fieldAnswer(event);
        return true;
    }
    if (!gate_.take(event))
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        // Every failure is shown: stale amounts and funds would mislead the order.
        if (sender == kBuyableSender || sender == kSellableSender)
            autoFillPrice_ = false;
        if (sender == kBuyableSender)
            AxFormAnswers::showFailure(v, QStringLiteral("可能无法买入该%1").arg(kDzjyStock));
        else if (sender == kSellableSender)
            AxFormAnswers::showFailure(v, QStringLiteral("可能无法卖出该%1").arg(kDzjyStock));
        else if (sender == kFundsSender) {
            if (fundsLabel_)
                fundsLabel_->setText(QStringLiteral("--"));
            AxFormAnswers::showFailure(v, QStringLiteral("可用资金查询失败"));
        }
        return true;
    }
    const AxByteData* body = event.getMessageBody();
    if (!body || body->getDatalen() == 0)
        return true;
    std::unique_ptr<AxTablePacket> a = AxTablePacket::initWithStream(*body);
    a->locateRow(1);
    if (sender == kFundsSender) {
        if (fundsLabel_)
            fundsLabel_->setText(a->getStringValue(QStringLiteral("enable_balance")).value_or(QStringLiteral("--")));
        return true;
    }
    available_ = axp::leadingDouble(a->getStringValue(QStringLiteral("enable_amount")).value_or(QString()));
    if (sender == kBuyableSender)
        availableLabel_->setText(QString::number(static_cast<long long>(available_)));
    else
        availableLabel_->setText(available_ == std::floor(available_) ? axp::fixedText(available_, 0) : axp::fixedText(available_, 2));
    colourAmount();
    return true;
}

void AxDzjyEntrustView::stepPrice(int direction)
{
    const bool isFund = security_ && !security_->stock();
    const double step = axDzjyPriceStep(security_ ? security_->type() : 0, isFund);
    const int places = step < 0.005 ? 3 : 2;
    if (const std::optional<QString> t = negotiatedstep::price(priceField_->text(), direction, step, places)) {
        priceField_->setText(*t);
        autoFillPrice_ = false;
        if (axp::leadingDouble(*t) > 0.000001)
            askAmount();
    }
    colourPrice();
}

void AxDzjyEntrustView::stepAmount(int direction)
{
    const long long lot = security_ ? std::max<long long>(1, security_->hand()) : 1;
    if (const std::optional<QString> t = negotiatedstep::amount(amountField_->text(), direction, lot))
        amountField_->setText(*t);
    colourAmount();
}

void AxDzjyEntrustView::colourPrice()
{
    const double p = axp::leadingDouble(priceField_->text()) * priceUnit_;
    const bool red = downLimit_ < upLimit_ && !priceField_->text().isEmpty() && (p < downLimit_ - 1e-6 || p > upLimit_ + 1e-6);
    priceField_->setTextColor(red ? dzjyHex("#f24957") : dzjyHex("#1e1e1e"));
}

void AxDzjyEntrustView::colourAmount()
{
    const AxDzjyMode* m = AxDzjyMode::of(mode_);
    if (!security_ || !m)
        return;
    const long long n = static_cast<long long>(axp::leadingDouble(amountField_->text()));
    bool red = false;
    if (m->sell)
        red = available_ > 0 && n > available_;
    else
        red = security_->hand() > 0 && n % security_->hand() != 0;
    amountField_->setTextColor(red ? dzjyHex("#f24957") : dzjyHex("#1e1e1e"));
}

void AxDzjyEntrustView::confirmButtonPressed()
{
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    negotiatedform::endEditing(*this);
    const AxDzjyMode* m = AxDzjyMode::of(mode_);
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!m || !record)
        return;
    const QString code = entrustform::codePart(codeField_->text());
    AxFormValidators checks;
    negotiatedform::addOrderChecks(checks, code, priceField_, amountField_, QStringLiteral("价格或数量应大于0，请确认并重新输入！"));
    if (const std::optional<QString> failure = checks.firstFailure()) {
        AxConfigrationHelpers::MessageBox(*failure);
        return;
    }
    // Above what the counter says may be bought or sold, the order goes no further than the
    // form, as on the stock order page: the counter would only refuse it.
    const QString availableText = availableLabel_->text();
    if (!availableText.isEmpty() && availableText != QLatin1String("--") && axp::leadingDouble(amountField_->text()) > available_) {
        AxConfigrationHelpers::MessageBox(m->sell ? QStringLiteral("可卖数量不足，请确认并重新输入！")
                                                  : QStringLiteral("可买数量不足，请确认并重新输入！"));
        return;
    }
    auto p = std::make_shared<AxEntrustConfirmPacket>();
    record->setLoginInfoToPacket(*p);
    p->setStockCode(code);
    if (const AxStockAccountModel* a = chosenAccount())
        p->setStockAccount(a->stockAccount);
    p->setExchangeType(exchangeType_.isEmpty() && security_ ? entrustform::exchangeTypeOfCodeType(security_->type()) : exchangeType_);
    p->setEntrustPrice(axReadAmount(priceField_->text(), 3).normalised);
    p->setEntrustAmount(axReadAmount(amountField_->text(), 0).normalised);
    p->setEntrustProp(QString::fromLatin1(m->entrustProp));
    p->setEntrustBs(m->sell ? QStringLiteral("2") : QStringLiteral("1"));
    AxMoneyContext context;
    context.security = code;
    context.account = record->account;
    gate_.stamp(context);
    context.shown[QStringLiteral("stock_name")] = nameLabel_->text().isEmpty() ? QStringLiteral("--") : nameLabel_->text();
    // The kind and direction the order's property and side carry, as the tab names them.
    context.shown[QStringLiteral("entrust_prop")] = QString::fromUtf8(m->tabTitle);
    auto request = std::make_unique<AxMoneyRequest>(p, context);
    AxMoneyConfirmation c;
    // The account the order goes on leads, as the other negotiated orders' confirmations.
    c.message = QStringLiteral("股东账户:%1\r操作类别:%2\r%3代码:%4\r%3名称:%5\r委托价格:%6\r委托数量:%7")
                    .arg(request->value(QStringLiteral("stock_account")), request->context().shown.value(QStringLiteral("entrust_prop")),
                         kDzjyStock, request->value(QStringLiteral("stock_code")),
                         context.shown.value(QStringLiteral("stock_name")), axShownAmount(request->value(QStringLiteral("entrust_price"))),
                         request->value(QStringLiteral("entrust_amount")));
    gate_.confirm(std::move(request), std::move(c));
}

bool AxDzjyEntrustView::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    // Placed, or found placed once the list was asked: the code stays, the order's amount
    // goes, and the kept security's figures (its name, the proposed price and what may be
    // bought or sold at it) are asked again, as when it was taken.
    if (o.placed() && o.context.security == entrustform::codePart(codeField_->text())) {
        amountField_->setText(QString());
        autoFillPrice_ = true;
        if (security_ && security_->code() == o.context.security) {
            AxSearchCodeInfo kept;
            kept.name = security_->name();
            kept.code = security_->code();
            kept.type = security_->type();
            kept.exchangeType = exchangeType_;
            take(kept);
        } else {
            resetSecurity();
            searchView_->searchForString(codeField_->text());
        }
    }
    // Placed (or found placed), or perhaps (unknown): the funds are asked again.
    if (o.placed() || o.unknown())
        askFunds();
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o);
    return true;
}

// ---- the page ---------------------------------------------------------------------------

QObject* AxDzjyEntrustPage::createPage(const QVariant& params)
{
    auto* page = new AxDzjyEntrustPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->configPageWithParam(params.toMap());
    return page;
}

AxDzjyEntrustPage::AxDzjyEntrustPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    setBackgroundColor(dzjyHex("#f3f3f4"));
    tabs_ = new AxSimpleSegmentView(axp::Rect(0, 0, frame.width(), 36), this);
    tabs_->setBackgroundColor(Qt::white);
    tabs_->setNormalColor(dzjyHex("#454545"));
    tabs_->setHighColor(dzjyHex("#eb3045"));
    tabs_->setDelegate(this);
}

void AxDzjyEntrustPage::configPageWithParam(const QVariantMap& params)
{
    const QString item = params.value(QStringLiteral("AxTradeParmaKey_ItemName")).toString();
    static const QStringList kItems{QStringLiteral("1-21-53-1"), QStringLiteral("1-21-53-2"), QStringLiteral("1-21-53-3"),
                                    QStringLiteral("1-21-53-4"), QStringLiteral("1-21-53-5"), QStringLiteral("1-21-53-6")};
    const int i = int(kItems.indexOf(item));
    sell_ = i >= 0 && i % 2 == 1;
    tab_ = i >= 0 ? i / 2 : 0;
    setTitle(sell_ ? QStringLiteral("大宗卖出") : QStringLiteral("大宗买入"));
    QStringList titles;
    for (int t = 0; t < 3; ++t)
        titles << QString::fromUtf8(AxDzjyMode::of(t * 2 + (sell_ ? 1 : 0))->tabTitle);
    tabs_->setTitles(titles);
    tabs_->setFocusIndexWithoutAction(tab_);
    showTab(tab_);
}

AxDzjyEntrustView* AxDzjyEntrustPage::currentForm() const { return tab_ >= 0 && tab_ < 3 ? forms_[tab_].data() : nullptr; }

void AxDzjyEntrustPage::showTab(int tab)
{
    if (tab < 0 || tab > 2)
        return;
    if (AxDzjyEntrustView* old = currentForm(); old && tab != tab_) {
        old->pageWillDisappear();
        old->setHidden(true);
    }
    tab_ = tab;
    if (!forms_[tab]) {
        forms_[tab] = new AxDzjyEntrustView(axp::Rect(0, 36, width(), std::max(0.0, height() - 36)), this);
        forms_[tab]->setPageEntrustProp(tab * 2 + (sell_ ? 1 : 0));
    }
    forms_[tab]->setHidden(false);
    if (window())
        forms_[tab]->pageWillShow();
}

void AxDzjyEntrustPage::componentDidDisplay()
{
    if (AxDzjyEntrustView* f = currentForm())
        f->pageWillShow();
}

void AxDzjyEntrustPage::componentDidDisappear()
{
    if (AxDzjyEntrustView* f = currentForm())
        f->pageWillDisappear();
}

void AxDzjyEntrustPage::segmentChangedFromTo(axp::View*, std::int64_t, std::int64_t to) { showTab(int(to)); }

} // namespace ax
