#include "trade/etf_hk_vote/AxEtfEntrustPage.h"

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
#include "trade/entrust/AxEntrustAnswer.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/etf_hk_vote/AxEtfPackets.h"
#include "trade/etf_hk_vote/AxMoneyFundPackets.h"
#include "trade/session/AxTradeSessionPackets.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxEtfEntrustPage, "createEtfEntrustPage:", &AxEtfEntrustPage::createEtfEntrustPage);
AX_REGISTER_FACTORY(AxEtfEntrustPageForPavt, "createEtfEntrustPage:", &AxEtfEntrustPageForPavt::createEtfEntrustPage);

namespace {

struct EtfTypeRow {
    const char* operation;
    const char* amountLabel;
    const char* placeholder;
    const char* availableLabel;
    const char* image;
};
constexpr EtfTypeRow kEtfTypes[] = {
    {"认购", "认购金额", "请输入认购金额", "可用资金", "trade_btn_buy"},
    {"申购", "委托数量", "请输入委托数量", "可用资金", "trade_btn_buy"},
    {"赎回", "委托数量", "请输入委托数量", "可赎份额", "trade_btn_sell"},
};

int etfTypeOf(const QString& t)
{
    return t == QLatin1String("purchase") ? AxEtfEntrustPage::kPurchase
           : t == QLatin1String("redeem") ? AxEtfEntrustPage::kRedeem
                                          : AxEtfEntrustPage::kSubscribe;
}

int etfMarketOf(const QString& m) { return m == QLatin1String("multi") ? 1 : m == QLatin1String("multiArea") ? 2 : 0; }

axp::Rect etfPageFrame(const QVariantMap& p)
{
    const QString frameText = p.value(QStringLiteral("frame")).toString();
    const axp::Size size = axp::Screen::main().pageSize();
    return frameText.isEmpty() ? axp::Rect(0, 0, size.width(), size.height() - 44) : axp::rectFromString(frameText);
}

template <class Page>
QObject* makeEtfPage(const QVariant& params, const char* target)
{
    const QVariantMap p = params.toMap();
    auto* page = new Page(etfPageFrame(p), etfTypeOf(p.value(QStringLiteral("type")).toString()),
                          etfMarketOf(p.value(QStringLiteral("market")).toString()));
    page->setTargetName(QString::fromLatin1(target));
    page->setTitle(page->operationName());
    return page;
}

} // namespace

QObject* AxEtfEntrustPage::createEtfEntrustPage(const QVariant& params)
{
    return makeEtfPage<AxEtfEntrustPage>(params, "etfEntrustList");
}

QObject* AxEtfEntrustPageForPavt::createEtfEntrustPage(const QVariant& params)
{
    return makeEtfPage<AxEtfEntrustPageForPavt>(params, "etfEntrustPageForPavt");
}

AxEtfEntrustPage::AxEtfEntrustPage(const axp::Rect& frame, int etfType, int market)
    : AxSuperEnturstTypePage(frame), etfType_(std::clamp(etfType, 0, 2)), market_(market),
      amountFilter_(AxTypingRule::of(etfType == kRedeem ? AxTypingKind::FundShares : AxTypingKind::WholeAmount))
{
    // Not a buy or sell of the base: no fraction of a trading unit, no automatic price.
    type_ = 6;
    buildPage();
    // The funds belong to the customer; the redeemable units to the ETF, its exchange and
    // the account: another one clears them.
    availableGate_.declare(kCapitalSender, [] {
        return AxFormKey{{AxFormKey::Client, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
    });
    availableGate_.declare(kRedeemableSender, [this] { return securityKey(accountModel()); }).clears([this] { clearAvailable(); });
    const EtfTypeRow& row = kEtfTypes[etfType_];
    confirmButton_->setTitle(operationName());
    confirmButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QString::fromLatin1(row.image)));
    availableHint_->setText(QString::fromUtf8(row.availableLabel));
    volumeHint_->setText(volumnHitName());
    volumeField_->setPlaceholder(QString::fromUtf8(row.placeholder));
    amountFilter_.apply(volumeField_);
    layoutItems();
}

QString AxEtfEntrustPage::operationName() const { return QString::fromUtf8(kEtfTypes[etfType_].operation); }

QString AxEtfEntrustPage::volumnHitName() const { return QString::fromUtf8(kEtfTypes[etfType_].amountLabel); }

QString AxEtfEntrustPageForPavt::volumnHitName() const
{
    return etfType_ == kPurchase ? QStringLiteral("申购金额") : QStringLiteral("委托数量");
}

void AxEtfEntrustPage::initVariable()
{
    AxSuperEnturstTypePage::initVariable();
    tFunctionId_ = 403; // the stock positions
}

void AxEtfEntrustPage::initUpLeftView()
{
    AxSuperEnturstTypePage::initUpLeftView();
    codeField_->setPlaceholder(QStringLiteral("股票名称/代码"));
    // The narrow fields keep the code and its name in sight.
    codeField_->setFont(axp::Font::systemFont(13));
    volumeField_->setFont(axp::Font::systemFont(13));
    for (axp::Button* b : btnArray_)
        b->setHidden(true);
    nameHint_ = new axp::Label(axp::Rect(), this);
    nameHint_->setBackgroundColor(Qt::transparent);
    nameHint_->setFont(axp::Font::systemFont(15));
    nameHint_->setTextColor(QColor(QStringLiteral("#f24957")));
    nameHint_->setText(QStringLiteral("股票名称"));
    nameValue_ = new axp::Label(axp::Rect(), this);
    nameValue_->setBackgroundColor(Qt::transparent);
    nameValue_->setFont(axp::Font::systemFont(14));
    nameValue_->setTextAlignment(axp::TextAlignment::Right);
    nameValue_->setAdjustsFontSizeToFitWidth(true);
    nameValue_->setText(QStringLiteral("--"));
    availableLabel_->setTextAlignment(axp::TextAlignment::Right);
    clearButton_ = entrustform::confirmButton(this, axp::Rect(), [this] { clearButtonPressed(); });
    clearButton_->setTitle(QStringLiteral("重置"));
    clearButton_->setTitleColor(QColor(QStringLiteral("#383838")));
    clearButton_->setObjectName(QStringLiteral("etfReset"));
    clearButton_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_clear")));
    bringSubviewToFront(searchView_);
}

void AxEtfEntrustPage::layoutItems()
{
    if (!clearButton_)
        return;
    const double W = frame().width(), H = frame().height();
    const double scale = W / 320;
    const double g = 7, fieldX = 84, right = 190 * scale, h = 31;
    accountHint_->setFrame(axp::Rect(g, 10, 76, h));
    accountField_->setFrame(axp::Rect(fieldX, 10, right - fieldX, h));
    accountButton_->setFrame(accountField_->frame());
    codeHint_->setFrame(axp::Rect(g, 50, 76, h));
    codeField_->setFrame(axp::Rect(fieldX, 50, right - fieldX, h));
    searchView_->setFrame(axp::Rect(fieldX, 81, right - fieldX, 100));
    nameHint_->setFrame(axp::Rect(g, 90, 76, 32));
    nameValue_->setFrame(axp::Rect(fieldX, 90, right - fieldX, 32));
    availableHint_->setFrame(axp::Rect(g, 126, 76, 32));
    availableLabel_->setFrame(axp::Rect(fieldX, 126, right - fieldX, 32));
    volumeHint_->setFrame(axp::Rect(g, 162, 76, h));
    volumeField_->setFrame(axp::Rect(fieldX, 162, right - fieldX, h));
    const double bw = (right - 2 * g - 8) / 2;
    confirmButton_->setFrame(axp::Rect(g, 205, bw, 30));
    clearButton_->setFrame(axp::Rect(g + bw + 8, 205, bw, 30));
    const double paneX = 198 * scale;
    form_.setBookFrames(axp::Rect(paneX, 10, W - paneX - 2, 236), axp::Rect(), axp::Rect());
    upLimitTradeView_->setHidden(true);
    downLimitTradeView_->setHidden(true);
    form_.setPagerFrame(axp::Rect(0, 250, W, std::max(0.0, H - 250)));
}

void AxEtfEntrustPage::componentDidDisplay()
{
    AxSuperEnturstTypePage::componentDidDisplay();
    sendAvailableOnce(false);
}

void AxEtfEntrustPage::takeFieldQuote(const AxEntrustForm::FieldQuote&, std::int64_t)
{
    if (basicInfo_ && shownCode_ != basicInfo_->code()) {
        shownCode_ = basicInfo_->code();
        nameValue_->setText(basicInfo_->name().isEmpty() ? QStringLiteral("--") : basicInfo_->name());
        // A new security: its redeemable units (subscription and purchase: the funds stay).
        if (etfType_ == kRedeem)
            sendAvailableOnce(true);
    }
}

void AxEtfEntrustPage::sendAvailableRequest(bool) {}

void AxEtfEntrustPage::sendAvailableOnce(bool shown)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return;
    std::shared_ptr<AxTablePacket> packet;
    int sender = 0;
    if (etfType_ != kRedeem) {
        auto q = std::make_shared<AxBankCapitalQuery>();
        record->setLoginInfoToPacket(*q);
        q->setMoneyType(QStringLiteral("0"));
        packet = q;
        sender = kCapitalSender;
    } else {
        const QString code = backCodeField();
        const AxStockAccountModel* account = accountModel();
        if (!basicInfo_ || code.isEmpty())
            return;
        auto q = std::make_shared<AxEntrustStockPacket>();
        record->setLoginInfoToPacket(*q);
        q->setStockAccount(account ? account->stockAccount : QString());
        q->setExchangeType(securityExchangeType());
        // No default: without the setting the column goes empty.
        q->setEntrustProp(AxConfigration::readConfigWithKey(QStringLiteral("etf_available_redemption_entrust_prop")).toString());
        q->setEntrustBs(QStringLiteral("1"));
        q->setStockCode(code);
        packet = q;
        sender = kRedeemableSender;
    }
    AxNetEvent ev(packet);
    (void)shown;
    availableGate_.refresh();
    availableGate_.send(ev, sender, this);
}

bool AxEtfEntrustPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if (sender == kCapitalSender || sender == kRedeemableSender) {
        if (!availableGate_.take(event))
            return true;
        if (!AxTradeAnswer::isSuccess(event)) {
            availableLabel_->setText(QStringLiteral("--"));
            AxConfigrationHelpers::MessageBox(AxTradeAnswer::judge(event).errorInfo);
            return true;
        }
        const AxByteData* body = event.getMessageBody();
        if (!body)
            return true;
        AxTablePacket answer(AxFromStream{}, *body);
        answer.locateRow(1);
        if (sender == kCapitalSender) {
            const QString enable = answer.getStringValue(QStringLiteral("enable_balance")).value_or(QString());
            availableLabel_->setText(enable.isEmpty() ? QStringLiteral("--") : enable);
        } else {
            const QString enable = answer.getStringValue(QStringLiteral("enable_amount")).value_or(QString());
            availableVolume_ = axp::leadingDouble(enable);
            availableLabel_->setText(QString::number(static_cast<long long>(availableVolume_)));
        }
        return true;
    }
    if (!AxTradeAnswer::isSuccess(event) && sender != kFieldSender && sender != kTrendSender) {
        AxConfigrationHelpers::MessageBox(AxTradeAnswer::judge(event).errorInfo);
        return true;
    }
    return dealRightEvent(event);
}

int AxEtfEntrustPage::checkFieldsValid()
{
    if (codeField_->text().isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("代码不能为空！"));
        return 1;
    }
    if (static_cast<float>(axp::leadingDouble(volumeField_->text())) < 0.0001f) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("%1不能为0或空,请确认并重新输入！").arg(volumnHitName()));
        return 1;
    }
    return 0;
}

std::shared_ptr<AxTablePacket> AxEtfEntrustPage::orderPacket(const AxStockAccountModel& account) const
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return nullptr;
    const QString amount = volumeField_->text();
    const QString code = backCodeField();
    if (etfType_ == kSubscribe) {
        auto p = std::make_shared<AxEntrustConfirmPacket>();
        p->setEntrustPrice(QStringLiteral("1"));
        p->setEntrustBs(QStringLiteral("1"));
        p->setEntrustProp(QStringLiteral("N"));
        p->setEntrustType(QStringLiteral("0"));
        record->setLoginInfoToPacket(*p);
        p->setExchangeType(account.exchangeType);
        p->setStockAccount(account.stockAccount);
        p->setStockCode(code);
        p->setEntrustAmount(amount);
        return p;
    }
    if (etfType_ == kPurchase) {
        // The amount goes first, ahead of the session's columns, as the counter reads it.
        auto p = std::make_shared<AxShEtfPurchasePacket>();
        p->setEntrustBalance(amount);
        record->setLoginInfoToPacket(*p);
        p->setExchangeType(account.exchangeType);
        p->setStockAccount(account.stockAccount);
        p->setStockCode(code);
        p->setEntrustAmount(amount);
        return p;
    }
    auto p = std::make_shared<AxShEtfRedemptionPacket>();
    record->setLoginInfoToPacket(*p);
    p->setExchangeType(account.exchangeType);
    p->setStockAccount(account.stockAccount);
    p->setStockCode(code);
    p->setEntrustAmount(amount);
    return p;
}

std::shared_ptr<AxTablePacket> AxEtfEntrustPageForPavt::orderPacket(const AxStockAccountModel& account) const
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return nullptr;
    // The variant knows purchase and redemption only; a subscription is the base page's.
    if (etfType_ == kSubscribe)
        return AxEtfEntrustPage::orderPacket(account);
    const QString amount = volumeField_->text();
    if (etfType_ == kPurchase) {
        auto p = std::make_shared<AxFundMonetarySubPacket>();
        p->setEntrustBalance(amount);
        record->setLoginInfoToPacket(*p);
        p->setExchangeType(account.exchangeType);
        p->setStockAccount(account.stockAccount);
        p->setStockCode(backCodeField());
        return p;
    }
    auto p = std::make_shared<AxCurrencyRedemptionPacket>();
    p->setEntrustAmount(amount);
    record->setLoginInfoToPacket(*p);
    p->setExchangeType(account.exchangeType);
    p->setStockAccount(account.stockAccount);
    p->setStockCode(backCodeField());
    return p;
}

void AxEtfEntrustPage::popConfirmView()
{
    // The chosen stockholder account itself, never one found again from the shown text.
    const AxStockAccountModel* account = accountModel();
    std::shared_ptr<AxTablePacket> packet =
        account && !account->exchangeType.isEmpty() && !account->stockAccount.isEmpty() ? orderPacket(*account) : nullptr;
    if (!packet) {
        showAlert(QStringLiteral("通知"), entrustform::noAccountText(), 0);
        return;
    }
    AxMoneyContext context;
    context.security = backCodeField();
    context.account = accountKey_;
    // The business the request's function is, in its words.
    context.shown[QStringLiteral("business_name")] = operationName();
    auto order = std::make_unique<AxMoneyRequest>(packet, context);
    order->setSenderId(kEntrustSender);
    const QString name = basicInfo_ && basicInfo_->code() == backCodeField() ? basicInfo_->name() : QString();
    const QString amount = order->value(QStringLiteral("entrust_amount")).isEmpty() ? order->value(QStringLiteral("entrust_balance"))
                                                                                     : order->value(QStringLiteral("entrust_amount"));
    const QString message = name.isEmpty()
                                ? QStringLiteral("股东账户:%1\r操作类别:%2\r股票代码:%3\r%4:%5")
                                      .arg(order->value(QStringLiteral("stock_account")), operationName(),
                                           order->value(QStringLiteral("stock_code")), volumnHitName(), amount)
                                : QStringLiteral("股东账户:%1\r操作类别:%2\r股票代码:%3\r股票名称:%4\r%5:%6")
                                      .arg(order->value(QStringLiteral("stock_account")), operationName(),
                                           order->value(QStringLiteral("stock_code")), name, volumnHitName(), amount);
    AxMoneyConfirmation confirmation;
    confirmation.message = message;
    confirmation.messageIndent = 30;
    AxMoneyLifecycle::sharedManager().confirm(std::move(order), std::move(confirmation), this);
}

bool AxEtfEntrustPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const bool shown = !isHidden() && window();
    if (!o.placed()) {
        // Refused or not found: the form stays; perhaps placed (unknown): what may have
        // moved is asked again.
        if (o.unknown()) {
            sendAvailableOnce(false);
            positionView_->sendRequest();
        }
        if (shown)
            AxMoneyLifecycle::notify(o);
        return shown;
    }
    // Placed, or found placed once the list was asked: the form lets go of it.
    clearButtonPressed();
    if (shown)
        AxMoneyLifecycle::notify(o);
    sendAvailableOnce(false);
    positionView_->sendRequest();
    return shown;
}

void AxEtfEntrustPage::moneyListDidAnswer(const AxMoneyFunction&)
{
    // An order that may have gone moved the funds and the holdings.
    sendAvailableOnce(false);
    positionView_->sendRequest();
}

void AxEtfEntrustPage::clearButtonPressed()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    codeField_->setText(QString());
    volumeField_->setText(QString());
    nameValue_->setText(QStringLiteral("--"));
    if (etfType_ == kRedeem)
        availableLabel_->setText(QStringLiteral("--"));
    resetStockQuote();
    componentWillDisappear();
}

void AxEtfEntrustPage::resetStockQuote()
{
    const QString available = availableLabel_->text();
    AxSuperEnturstTypePage::resetStockQuote();
    shownCode_.clear();
    nameValue_->setText(QStringLiteral("--"));
    // The funds do not depend on the security.
    if (etfType_ != kRedeem)
        availableLabel_->setText(available);
    form_.showPage(0);
}

} // namespace ax
