#include "trade/suitability/AxTradeDelist.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/WebView.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "trade/suitability/AxSuitabilityPackets.h"

#include <cmath>

namespace ax {

namespace {
constexpr std::uint64_t kAfterLogout = 5208;
// Never "try again": the counter may have signed; the words are the counter's or this.
const QString kSignFailed = QStringLiteral("协议签署失败");

QString text(const QVariantMap& m, const char* key) { return m.value(QString::fromLatin1(key)).toString(); }

bool isAddress(const QString& tip)
{
    return tip.startsWith(QLatin1String("http://")) || tip.startsWith(QLatin1String("https://"));
}

// The stock order page hands its confirmed buys to the board check.
[[maybe_unused]] const bool kStockPageChecked = [] {
    AxStockEntrustPage::setBuyCheck([](AxStockEntrustPage& page, const QVariantMap& stock, std::function<void()> send) {
        AxTradeDelistGate::checkBuy(&page, stock, std::move(send));
    });
    return true;
}();
} // namespace

const QString AxTradeDelist::kDefaultPrompt = QStringLiteral("签署协议请点击确认,不签署请点击取消");

AxTradeDelist::AxTradeDelist(QObject* parent) : QObject(parent) { alertRelay_.owner = this; }

AxTradeDelist::~AxTradeDelist()
{
    AxMessageCenter::cancelAllEventsWithListener(this);
    if (infoView_)
        delete infoView_.data();
}

void AxTradeDelist::showAlert(const QString& title, const QString& message, int tag, const QStringList& buttons)
{
    auto* alert = new axp::AlertView(title, message, &alertRelay_, buttons.value(0), buttons.mid(1));
    alert->setTag(tag);
    alert->show();
    if (!alert->isVisible())
        delete alert;
}

void AxTradeDelist::msgBoxForDelistStockInfo(const QVariantMap& stock, axp::View* parentView)
{
    delistAgrStatus_ = text(stock, "delistagrstatus");
    exchangeType_ = text(stock, "exchangetype");
    stockAccount_ = text(stock, "stockaccount");
    holderRights_ = text(stock, "holderrights");
    isRisk_ = false;
    parentView_ = parentView;
    QString message = QStringLiteral("股票代码:%1\r 股票名称:%2\r").arg(text(stock, "stockcode"), text(stock, "stockname"));
    if (!text(stock, "tradedeadline").isEmpty())
        message += QStringLiteral(" 最后交易日:%1\r").arg(text(stock, "tradedeadline"));
    if (!text(stock, "riskinfo").isEmpty())
        message += QStringLiteral("  %1\r").arg(text(stock, "riskinfo"));
    showAlert(QStringLiteral("退市股票通知"), message, kNoticeTag, {QStringLiteral("确定"), QStringLiteral("取消")});
}

void AxTradeDelist::msgBoxForDelistRiskTip(const QVariantMap& stock, axp::View* parentView)
{
    riskAgrStatus_ = text(stock, "riskagrstatus");
    exchangeType_ = text(stock, "exchangetype");
    stockAccount_ = text(stock, "stockaccount");
    isRisk_ = true;
    parentView_ = parentView;
    const QString message = QStringLiteral("股票代码:%1\r 股票名称:%2\r %3\r")
                                .arg(text(stock, "stockcode"), text(stock, "stockname"), text(stock, "riskinfo"));
    showAlert(QStringLiteral("风险警示"), message, kNoticeTag, {QStringLiteral("确定"), QStringLiteral("取消")});
}

void AxTradeDelist::alertClicked(int tag, int index)
{
    if (index != 0)
        return; // "取消": nothing is sent, nothing called back
    if (tag == kNoticeTag)
        noticeConfirmed();
    else if (tag == kPromptTag)
        sendSubscribe();
}

void AxTradeDelist::noticeConfirmed()
{
    if (!isRisk_ && configText("custumer_type_flag") == QLatin1String("lurbo")) {
        if (holderRights_.contains(QLatin1Char('d')))
            signedBack();
        else
            AxConfigrationHelpers::MessageBox(
                QStringLiteral("您未开通退市整理股票交易权限，请持本人身份证到开户营业部现场申请开通权限。"));
        return;
    }
    const QString status = isRisk_ ? riskAgrStatus_ : delistAgrStatus_;
    if (status == QLatin1String("N"))
        msgBoxForIsSupportSubscribe();
    else
        signedBack();
}

void AxTradeDelist::msgBoxForIsSupportSubscribe()
{
    const QString forbidden = configText("trade_forbidden_sign");
    if (!forbidden.isEmpty()) {
        showAlert(QStringLiteral("协议签署提示"), forbidden, kRefusalTag, {QStringLiteral("确认")});
        return;
    }
    showAgreement();
}

QString AxTradeDelist::getMarketTypeWitType(const QString& exchangeType, bool isRisk)
{
    const char* key = nullptr;
    if (exchangeType == QLatin1String("1") || exchangeType == QLatin1String("D"))
        key = isRisk ? "special_block_sh_s" : "special_block_sh_z";
    else if (exchangeType == QLatin1String("2") || exchangeType == QLatin1String("H") || exchangeType == QLatin1String("9"))
        key = isRisk ? "special_block_sz_s" : "special_block_sz_z";
    if (!key)
        return kDefaultPrompt;
    const QVariant v = AxConfigration::readConfigWithKey(QString::fromLatin1(key));
    return v.isValid() ? v.toString() : kDefaultPrompt;
}

void AxTradeDelist::showAgreement()
{
    strTip_ = getMarketTypeWitType(exchangeType_, isRisk_);
    // The delisting board takes an empty agreement as the default prompt; the risk-warning
    // board shows it in the overlay.
    const bool prompt = strTip_ == kDefaultPrompt || (!isRisk_ && strTip_.isEmpty());
    if (prompt)
        showAlert(QStringLiteral("协议签署"), kDefaultPrompt, kPromptTag, {QStringLiteral("确认"), QStringLiteral("取消")});
    else
        generateViewWithContent(strTip_);
}

void AxTradeDelist::generateViewWithContent(const QString& content)
{
    if (!parentView_)
        return;
    disMissView();
    AxMessageCenter::registerListener(this, kAfterLogout);
    const qreal h = std::floor(parentView_->height());
    auto* overlay = new axp::View(axp::Rect(0, 0, 320, h), parentView_);
    overlay->setBackgroundColor(QColor(0, 0, 0, 0x90));
    auto* panel = new axp::ImageView(axp::Rect(20, 20, 280, h - 40), overlay);
    panel->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("tc_bgd.png")));
    panel->setUserInteractionEnabled(true);
    auto* title = new axp::Label(axp::Rect(0, 10, 280, 30), panel);
    title->setText(QStringLiteral("协议签署"));
    title->setFont(axp::Font::systemFont(18));
    title->setTextAlignment(axp::TextAlignment::Center);
    title->setTextColor(Qt::white);
    title->setBackgroundColor(Qt::transparent);
    if (isAddress(content)) {
        // Secure addresses load with the engine's certificate checks.
        auto* web = new axp::WebView(axp::Rect(10, 40, 260, h - 140), panel);
        web->setObjectName(QStringLiteral("agreementWeb"));
        web->loadAddress(content);
    } else {
        auto* scroll = new axp::ScrollView(axp::Rect(0, 40, 280, h - 140), panel);
        auto* label = new axp::Label(axp::Rect(10, 0, 260, 0), scroll);
        label->setObjectName(QStringLiteral("agreementText"));
        label->setFont(axp::Font::systemFont(14));
        label->setTextColor(Qt::white);
        label->setBackgroundColor(Qt::transparent);
        label->setNumberOfLines(0);
        label->setUserInteractionEnabled(false);
        label->setText(content);
        const qreal textHeight = std::ceil(label->sizeThatFits(axp::Size(260, 10000)).height());
        label->setFrame(axp::Rect(10, 0, 260, textHeight));
        scroll->setContentSize(axp::Size(280, textHeight));
    }
    const auto button = [&](const QString& t, qreal x, auto action) {
        auto* b = new axp::Button(axp::Rect(x, h - 90, 100, 30), panel);
        b->setTitle(t);
        b->setTitleColor(Qt::black);
        b->titleLabel()->setFont(axp::Font::systemFont(16));
        b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_clear")));
        b->addTarget(axp::ControlEventTouchUpInside, [this, action](axp::Control*) { (this->*action)(); }, this);
        return b;
    };
    button(QStringLiteral("确定"), 30, &AxTradeDelist::confirmPressed)->setObjectName(QStringLiteral("agreementConfirm"));
    button(QStringLiteral("取消"), 150, &AxTradeDelist::cancelPressed)->setObjectName(QStringLiteral("agreementCancel"));
    infoView_ = overlay;
}

void AxTradeDelist::confirmPressed()
{
    sendSubscribe();
    disMissView();
}

void AxTradeDelist::cancelPressed() { disMissView(); }

void AxTradeDelist::disMissView()
{
    if (!infoView_)
        return;
    axp::View* v = infoView_.data();
    infoView_.clear();
    v->removeFromSuperview();
    v->deleteLater();
    AxMessageCenter::cancelAllEventsWithListener(this);
}

bool AxTradeDelist::handleMessage(AxMessage& message)
{
    if (message.number() != kAfterLogout || message.sender() == this)
        return false;
    disMissView();
    return true;
}

void AxTradeDelist::sendSubscribe()
{
    if (signing_ || AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return; // one signature at a time
    std::shared_ptr<AxTradePacket> packet;
    const QString batch = exchangeType_ + QLatin1Char(',') + stockAccount_;
    if (isRisk_) {
        auto p = std::make_shared<AxSecuSignRiskPacket>();
        if (const AxUserTradeInfoModels* r = AxTradeConfigration::sharedManager().usermodels())
            r->setLoginInfoToPacket(*p);
        p->setBatchInfo(batch);
        packet = p;
    } else {
        auto p = std::make_shared<AxDelistingSubscribePacket>();
        if (const AxUserTradeInfoModels* r = AxTradeConfigration::sharedManager().usermodels())
            r->setLoginInfoToPacket(*p);
        p->setBatchInfo(batch);
        packet = p;
    }
    AxMoneyContext ctx;
    ctx.security = stockAccount_;
    ctx.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    // The customer's "确认" of the agreement was the confirmation.
    signing_ = AxMoneyLifecycle::sharedManager().submit(std::make_unique<AxMoneyRequest>(packet, std::move(ctx)), this);
}

bool AxTradeDelist::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    signing_ = false;
    // Signed only when the counter answered and confirmed: a time-out, a lost link or an
    // answer without a body has no word of the counter and never counts as a signature.
    if (!o.placed()) {
        AxMoneyLifecycle::notify(o, o.text.isEmpty() ? kSignFailed : o.text);
        return true;
    }
    const QString code = o.answer ? o.answer->getStringValue(QStringLiteral("error_code")).value_or(QString()).trimmed() : QString();
    if (!code.isEmpty() && code != QLatin1String("0")) {
        const QString result = o.answer->getStringValue(QStringLiteral("error_result")).value_or(QString());
        AxMoneyLifecycle::notify(o, result.isEmpty() ? kSignFailed : result);
        return true;
    }
    const bool risk = o.function && o.function->function == 264;
    if (risk == isRisk_)
        signedBack();
    return true;
}

void AxTradeDelist::signedBack()
{
    if (AxTradeDelistDelegae* d = delegate_.get()) {
        if (isRisk_)
            d->backEntrustRequestForRisk();
        else
            d->backEntrustRequest();
    }
}

// --- the order pages' check -------------------------------------------------------------

namespace {
AxStockAccountModel* accountModel(const QString& exchangeType, const QString& stockAccount)
{
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().usermodels();
    if (!record)
        return nullptr;
    for (AxStockAccountModel* m : record->allStockAccountModels())
        if (m->exchangeType == exchangeType && m->stockAccount == stockAccount)
            return m;
    return nullptr;
}

QString statusOf(const QString& status)
{
    return status.isEmpty() || status == QLatin1String("U") ? QStringLiteral("N") : status;
}

// Carries one confirmed buy through the check: records the signature on the account and
// sends the order.
class GateRelay : public QObject, public AxTradeDelistDelegae {
public:
    GateRelay(QObject* parent, QString exchangeType, QString stockAccount, std::function<void()> send)
        : QObject(parent), exchangeType_(std::move(exchangeType)), stockAccount_(std::move(stockAccount)),
          send_(std::move(send))
    {
    }
    void backEntrustRequest() override { done(false); }
    void backEntrustRequestForRisk() override { done(true); }

private:
    void done(bool risk)
    {
        if (AxStockAccountModel* m = accountModel(exchangeType_, stockAccount_))
            (risk ? m->riskAgrStatus : m->delistAgrStatus) = QStringLiteral("Y");
        if (send_)
            send_();
    }
    QString exchangeType_, stockAccount_;
    std::function<void()> send_;
};
} // namespace

AxTradeDelist* AxTradeDelistGate::delistOf(axp::View* page)
{
    return page ? page->findChild<AxTradeDelist*>(QStringLiteral("tradeDelist"), Qt::FindDirectChildrenOnly) : nullptr;
}

void AxTradeDelistGate::checkBuy(axp::View* page, const QVariantMap& stock, std::function<void()> send, bool holderRights)
{
    const QString plate = text(stock, "stockplate").trimmed();
    const bool checked = AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-27"));
    if (!page || !checked || (plate != QLatin1String("Z") && plate != QLatin1String("S"))) {
        send();
        return;
    }
    if (plate == QLatin1String("Z") && configText("trade_enable_delist") != QLatin1String("true")) {
        auto* alert = new axp::AlertView(QStringLiteral("提示"),
                                         QStringLiteral("股票代码:%1\r 股票名称:%2\r 最后交易日:%3\r \r不允许进行委托!")
                                             .arg(text(stock, "stockcode"), text(stock, "stockname"), text(stock, "tradedeadline")),
                                         nullptr, QStringLiteral("确定"));
        alert->show();
        if (!alert->isVisible())
            delete alert;
        return;
    }
    AxTradeDelist* delist = delistOf(page);
    if (!delist) {
        delist = new AxTradeDelist(page);
        delist->setObjectName(QStringLiteral("tradeDelist"));
    }
    const QString ex = text(stock, "exchangetype"), account = text(stock, "stockaccount");
    delete dynamic_cast<GateRelay*>(delist->delegate()); // the check of an earlier buy
    auto* relay = new GateRelay(delist, ex, account, std::move(send));
    delist->setDelegate(relay);
    const AxStockAccountModel* model = accountModel(ex, account);
    QVariantMap d = stock;
    if (plate == QLatin1String("Z")) {
        d[QStringLiteral("delistagrstatus")] = statusOf(model ? model->delistAgrStatus : QString());
        if (holderRights)
            d[QStringLiteral("holderrights")] = model ? model->holderRights : QString();
        delist->msgBoxForDelistStockInfo(d, page);
    } else {
        d[QStringLiteral("riskagrstatus")] = statusOf(model ? model->riskAgrStatus : QString());
        delist->msgBoxForDelistRiskTip(d, page);
    }
}

} // namespace ax
