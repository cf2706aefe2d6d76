#include "trade/fund/AxFundTransferPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/form/AxKeyboardForm.h"
#include "platform/ui/Text.h"
#include "trade/fund/AxFundPackets.h"
#include "widgets/form/AxAmountRule.h"
#include "trade/fund/AxFundBuyPages.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

#include <QRegularExpression>

namespace ax {

AX_REGISTER_FACTORY(AxFundTransferPage, "createPage:", &AxFundTransferPage::createPage);

namespace {

bool riskSteps() { return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-5-13")); }
AxUserTradeInfoModels* account() { return AxTradeConfigration::sharedManager().usermodels(); }
void message(const QString& text) { AxConfigrationHelpers::MessageBox(text, QStringLiteral("提示")); }

template <class P>
std::unique_ptr<P> decode(const AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    return body && body->getDatalen() > 0 ? P::initWithStream(*body) : nullptr;
}

} // namespace

QObject* AxFundTransferPage::createPage(const QVariant&)
{
    auto* page = new AxFundTransferPage();
    page->setTitle(QStringLiteral("基金转换"));
    return page;
}

AxFundTransferPage::AxFundTransferPage()
    : AxViewPage([] {
          const axp::Size s = axp::Screen::main().pageSize();
          return axp::Rect(0, 0, s.width(), s.height() - 44);
      }())
{
    setNavigationStatus(0);
    setMenuStatus(2);
    setPageCacheType(1);
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")));
    const double W = width();
    // However the keyboard comes and goes (its own key, a tap beside the fields, Return),
    // the area grows for it and is back at its top when it hides.
    scroll_ = new AxKeyboardForm(axp::Rect(0, 0, W, 376), this);
    scroll_->setGrownContentSize([W](qreal) { return axp::Size(W, 576); });
    outputCode_ = field(0, QStringLiteral("转出代码"), QStringLiteral("请输入代码"));
    inputCode_ = field(1, QStringLiteral("转入代码"), QStringLiteral("请输入代码"));
    auto* caption = new axp::Label(axp::Rect(12, 10 + 2 * 37, 68, 28), scroll_);
    caption->setText(QStringLiteral("可转份额"));
    caption->setFont(axp::Font::systemFont(17));
    caption->setTextAlignment(axp::TextAlignment::Right);
    enable_ = new axp::Label(axp::Rect(88, 10 + 2 * 37, 218, 28), scroll_);
    enable_->setFont(axp::Font::systemFont(16));
    transfer_ = field(3, QStringLiteral("转换份额"), QStringLiteral("请输入份额"));
    transfer_->setNumberInput(2);
    const double y = 10 + 3 * 37 + 28 + 30;
    // Both buttons inside the page, 4 points from each edge and 14 apart (half the width
    // less 9 each would end the second one on the edge, its border cut).
    const double bw = (W - 4 - 4 - 14) / 2;
    confirmBtn_ = new axp::Button(axp::Rect(4, y, bw, 30), scroll_);
    confirmBtn_->setObjectName(QStringLiteral("fundTransferButton"));
    confirmBtn_->setKeptAboveKeyboard(true);
    confirmBtn_->setTitle(QStringLiteral("转换"));
    confirmBtn_->setTitleColor(Qt::white);
    confirmBtn_->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f24957")));
    confirmBtn_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    confirmBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { confirm(); }, this);
    auto* reset = resetBtn_ = new axp::Button(axp::Rect(4 + bw + 14, y, bw, 30), scroll_);
    reset->setObjectName(QStringLiteral("fundTransferResetButton"));
    reset->setTitle(QStringLiteral("重置"));
    // The clear image is light: a dark title stays readable on it.
    reset->setTitleColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#454545")));
    reset->setBackgroundColor(Qt::gray);
    reset->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_clear")));
    reset->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetInputs(); }, this);
    // The source fund's quote and shares are the code's asked: another code drops them.
    const auto sourceKey = [this] { return AxFormKey{{AxFormKey::Code, sourceCode_}}; };
    sourceGate_.declare(kSourceSender, sourceKey);
    sourceGate_.declare(kSharesSender, sourceKey);
    resetInputs();
}

AxFundTransferPage::~AxFundTransferPage()
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (s.delegate() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        s.setDelegate(nullptr);
    for (const QPointer<axp::AlertView>& a : alerts_)
        if (a)
            a->setDelegate(nullptr);
}

axp::TextField* AxFundTransferPage::field(int row, const QString& caption, const QString& placeholder)
{
    const double y = 10 + row * 37;
    auto* label = new axp::Label(axp::Rect(12, y, 68, 28), scroll_);
    label->setText(caption);
    label->setFont(axp::Font::systemFont(17));
    label->setTextAlignment(axp::TextAlignment::Right);
    auto* f = new axp::TextField(axp::Rect(88, y, width() - 100, 28), scroll_);
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setFont(axp::Font::systemFont(16));
    f->setPlaceholder(placeholder);
    f->setKeyboardType(2);
    f->setDelegate(this);
    return f;
}

void AxFundTransferPage::resetInputs()
{
    AxMoneyLifecycle::sharedManager().withdraw(this);
    sourceCode_.clear();
    sourceCompany_.clear();
    sourceGate_.refresh();
    outputCode_->setText(QString());
    inputCode_->setText(QString());
    transfer_->setText(QString());
    enable_->setText(QStringLiteral("--"));
}

bool AxFundTransferPage::acceptsChange(bool codeField, const QString& current, const QString& replacement)
{
    if (codeField && current.size() + replacement.size() > 6)
        return false;
    if (replacement.isEmpty())
        return true;
    const QChar c = replacement.front();
    if (codeField) {
        static const QRegularExpression first(QStringLiteral("^[a-zA-Z0-9]"));
        return first.match(replacement).hasMatch();
    }
    return c.isDigit() || c == QLatin1Char('.');
}

bool AxFundTransferPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* f, axp::TextRange,
                                                                                const QString& replacement)
{
    if (!acceptsChange(f != transfer_, f->text(), replacement))
        return false;
    // The form changes: a confirmation of the old one closes, an unsent conversion stops.
    AxMoneyLifecycle::sharedManager().withdraw(this);
    if (proceed_)
        abandon();
    return true;
}

void AxFundTransferPage::textFieldDidBeginEditing(axp::TextField* f)
{
    if (f == transfer_)
        scroll_->setContentOffset(axp::Point(0, 80), true);
}

void AxFundTransferPage::textFieldDidEndEditing(axp::TextField* f)
{
    if (f == outputCode_ && f->text().size() == 6) {
        askSource(f->text());
    } else if (f == inputCode_ && f->text().size() == 6 && riskSteps()) {
        AxFundBusinessSupport::sharedManager().searchFundCodeInfo(f->text());
    }
}

void AxFundTransferPage::askSource(const QString& code)
{
    if (code != sourceCode_) {
        // Another source: what was asked for the previous one goes.
        sourceCode_ = code;
        sourceCompany_.clear();
        sourceGate_.refresh();
        enable_->setText(QStringLiteral("--"));
    }
    const AxUserTradeInfoModels* a = account();
    if (!a)
        return;
    auto fund = std::make_shared<AxFundQuoteQuery>();
    a->setLoginInfoToPacket(*fund);
    fund->setFundCode(code);
    AxNetEvent fundEvent(fund);
    fundEvent.setSenderId(kSourceSender);
    sourceGate_.asked(fundEvent, kSourceSender);
    AxNetworkController::sendRequest(fundEvent, this);
    auto shares = std::make_shared<AxFundQuotaQuery>();
    a->setLoginInfoToPacket(*shares);
    shares->setFundCode(code);
    AxNetEvent sharesEvent(shares);
    sharesEvent.setSenderId(kSharesSender);
    sourceGate_.asked(sharesEvent, kSharesSender);
    AxNetworkController::sendRequest(sharesEvent, this);
}

bool AxFundTransferPage::textFieldShouldReturn(axp::TextField* f)
{
    f->resignFirstResponder();
    return true;
}

void AxFundTransferPage::componentDidDisplay()
{
    AxFundBusinessSupport::sharedManager().setDelegate(this);
    if (riskSteps())
        AxFundBusinessSupport::sharedManager().sendFundRiskLevelQuery();
}

void AxFundTransferPage::componentDidDisappear()
{
    // A confirmed conversion waiting for its risk match goes on: the page stays the
    // support's delegate until it is sent or stopped. One in flight is the lifecycle's.
    if (proceed_)
        return;
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (s.delegate() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        s.setDelegate(nullptr);
    AxMoneyLifecycle::sharedManager().withdraw(this);
    AxNetworkController::removeNetworkListener(this);
}

void AxFundTransferPage::dictionaryDataCallBack(const QVariantMap&)
{
    fundRiskName_ = AxFundBusinessSupport::sharedManager().riskName;
}

QString AxFundTransferPage::confirmationText(const AxMoneyRequest& order, bool riskLines)
{
    const QString base = QStringLiteral("转出代码:%1\r转入代码:%2\r转换份额:%3")
                             .arg(order.value(QStringLiteral("fund_code")), order.value(QStringLiteral("trans_code")),
                                  order.value(QStringLiteral("trans_amount")));
    if (!riskLines)
        return base;
    return base + QStringLiteral("\r客户风险等级:\r%1\r基金风险等级:\r%2")
                      .arg(order.context().shown.value(QStringLiteral("client_risk_name")),
                           order.context().shown.value(QStringLiteral("fund_risk_name")));
}

void AxFundTransferPage::confirm()
{
    endEditing(true);
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this) || proceed_)
        return;
    if (outputCode_->text().isEmpty())
        return message(QStringLiteral("基金转出代码不能为0或空，请确认并重新输入!"));
    if (inputCode_->text().isEmpty())
        return message(QStringLiteral("基金转入代码不能为0或空，请确认并重新输入!"));
    const AxAmount shares = axReadAmount(transfer_->text());
    if (shares.kind == AxAmount::Empty || shares.kind == AxAmount::Zero)
        return message(QStringLiteral("基金转换份额不能为0或空，请确认并重新输入!"));
    if (shares.kind == AxAmount::Malformed)
        return message(QStringLiteral("基金转换份额中包含非法字符，请重新输入!"));
    // The company is the source fund's own; the risk values are this conversion's target's.
    if (sourceCode_ != outputCode_->text() || sourceCompany_.isEmpty()) {
        askSource(outputCode_->text());
        return message(QStringLiteral("正在查询转出基金信息，请稍候"));
    }
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    const bool risk = riskSteps();
    if (risk && s.fundCode != inputCode_->text()) {
        s.searchFundCodeInfo(inputCode_->text());
        return message(QStringLiteral("正在查询转入基金信息，请稍候"));
    }
    auto p = std::make_shared<AxFundConvertPacket>();
    if (const AxUserTradeInfoModels* a = account())
        a->setLoginInfoToPacket(*p);
    p->setFundCode(outputCode_->text());
    p->setTransCode(inputCode_->text());
    p->setTransAmount(shares.normalised);
    p->setFundCompany(sourceCompany_);
    p->setRiskFlag(QString());
    p->insertValue(risk ? s.fundRiskmodel().clientRisklevel : QString(), QStringLiteral("client_risklevel"));
    p->insertValue(risk ? s.fundRiskLevel : QString(), QStringLiteral("fund_risklevel"));
    AxMoneyContext ctx;
    ctx.security = outputCode_->text();
    ctx.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    ctx.shown.insert(QStringLiteral("client_risk_name"), s.fundRiskmodel().clientRisklevelName);
    ctx.shown.insert(QStringLiteral("fund_risk_name"), fundRiskName_);
    auto order = std::make_unique<AxMoneyRequest>(p, std::move(ctx));
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("基金转换");
    confirmation.message = confirmationText(*order, risk);
    confirmation.messageIndent = 50; // laid out as the order pages lay their confirmations out
    if (risk) {
        QPointer<AxFundTransferPage> self(this);
        const QString target = inputCode_->text();
        confirmation.gate = [self, target](std::function<void()> go, std::function<void()> drop) {
            if (!self) {
                drop();
                return;
            }
            self->proceed_ = std::move(go);
            self->abandon_ = std::move(drop);
            self->keepAlive_ = AxComponentRef::of(self.data());
            AxFundBusinessSupport::sharedManager().setFlowOwner(self.data());
            self->confirmBtn_->setEnabled(false);
            AxFundBusinessSupport::sharedManager().sendFundTradeRisk(target, QStringLiteral("36"));
        };
    }
    gated_ = p;
    if (!AxMoneyLifecycle::sharedManager().confirm(std::move(order), std::move(confirmation), this))
        gated_.reset();
}

void AxFundTransferPage::proceed()
{
    if (!proceed_)
        return;
    if (gated_)
        gated_->setValue(AxFundBusinessSupport::sharedManager().riskFlag, QStringLiteral("risk_flag"));
    std::function<void()> go = std::move(proceed_);
    proceed_ = nullptr;
    abandon_ = nullptr;
    gated_.reset();
    go();
    if (AxFundBusinessSupport::sharedManager().gateTarget() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        AxFundBusinessSupport::sharedManager().setFlowOwner(nullptr);
    const AxComponentRef release = std::move(keepAlive_);
}

void AxFundTransferPage::abandon()
{
    std::function<void()> drop = std::move(abandon_);
    proceed_ = nullptr;
    abandon_ = nullptr;
    gated_.reset();
    confirmBtn_->setEnabled(true);
    if (drop)
        drop();
    if (AxFundBusinessSupport::sharedManager().gateTarget() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        AxFundBusinessSupport::sharedManager().setFlowOwner(nullptr);
    const AxComponentRef release = std::move(keepAlive_);
}

void AxFundTransferPage::willPresentAlertView(axp::AlertView* alert) { AxConfigrationHelpers::formatMessageContent(alert); }

void AxFundTransferPage::showAlert(const QString& text, int tag, const QStringList& others)
{
    auto* alert = new axp::AlertView(QStringLiteral("提示"), text, this, QStringLiteral("确定"), others);
    alert->setTag(tag);
    alerts_ << alert;
    alert->show();
}

void AxFundTransferPage::exceedTradeRiskAlert(const QString& text)
{
    if (proceed_)
        showAlert(text, kTradeRiskTag);
}

void AxFundTransferPage::confirmTradeRiskSumbit() { proceed(); }

void AxFundTransferPage::fundFlowFailed() { abandon(); }

bool AxFundTransferPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    confirmBtn_->setEnabled(true);
    const bool sameSource = o.context.security == outputCode_->text();
    // Converted, or found so once the list was asked: the form lets go of it; otherwise
    // the shares may have moved.
    if (o.placed() && sameSource)
        resetInputs();
    else if (sameSource)
        askSource(outputCode_->text());
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o); // the business's words
    return true;
}

void AxFundTransferPage::fundRiskVosKel(qint64 opStatus)
{
    vosKelOpStatus_ = opStatus;
    const char* text = opStatus == 0 ? "V0" : opStatus == 2 ? "V2" : opStatus == 3 ? "E" : nullptr;
    if (text)
        showAlert(AxFundBuyPage::riskText(text), kVosKelTag);
}

void AxFundTransferPage::systemDefalutFundRiskAlert()
{
    if (AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-4-27")))
        showAlert(AxFundBuyPage::riskText("U1"), kDefaultRiskTag);
    else if (configText("fund_risk_never_done").trimmed() == QLatin1String("1"))
        showAlert(AxFundBuyPage::riskText("U2"), kNeverDoneTag, {});
    else
        showAlert(AxFundBuyPage::riskText("U3"), kDefaultRiskTag);
}

void AxFundTransferPage::showFundRiskAlert() { showAlert(AxFundBuyPage::riskText("E"), kExpiredTag); }

void AxFundTransferPage::leave()
{
    confirmBtn_->setEnabled(false);
    AxViewController::sharedManager().back();
}

void AxFundTransferPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    const bool ok = index == 0;
    switch (alert->tag()) {
    case kNeverDoneTag: AxViewController::sharedManager().back(); break;
    case kDefaultRiskTag:
        if (!ok) {
            leave();
        } else if (configText("fund_risk_never_done").trimmed() == QLatin1String("1")) {
            AxViewController::sharedManager().back();
        } else if (AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-4-27"))) {
            AxMessage m(AxTradeConfigration::kMsgTradePage);
            QObject* test = AxComponentFactory::sharedManager().createComponent(QStringLiteral("tradeSuitableTestPage"), QVariant());
            m.params().insert(QStringLiteral("targetpage"), QVariant::fromValue(test));
            AxTradeConfigration::sharedManager().distributeTradeMessage(m);
        } else {
            s.sendFundRiskSetting();
        }
        break;
    case kExpiredTag:
        if (ok)
            s.sendFundRiskSetting();
        else
            leave();
        break;
    case kVosKelTag:
        if (!ok)
            leave();
        else if (vosKelOpStatus_ == 0 || vosKelOpStatus_ == 3)
            s.sendFundRiskSetting();
        else if (AxUserTradeInfoModels* a = account())
            a->defaultRiskTested = true;
        break;
    case kTradeRiskTag:
        if (ok) {
            proceed();
        } else {
            abandon();
            resetInputs();
        }
        break;
    default: break;
    }
}

bool AxFundTransferPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if ((sender != kSharesSender && sender != kSourceSender) || !sourceGate_.take(event))
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        message(v.errorInfo.isEmpty() ? QStringLiteral("请求失败") : v.errorInfo);
        return true;
    }
    if (sender == kSourceSender) {
        auto p = decode<AxFundQuoteQuery>(event);
        if (p && p->getRowCount() > 1) {
            p->locateRow(1);
            sourceCompany_ = p->getFundCompany().value_or(QString()).trimmed();
        }
        if (sourceCompany_.isEmpty())
            message(QStringLiteral("基金代码表记录不存在"));
        return true;
    }
    auto p = decode<AxFundQuotaQuery>(event);
    QString shares;
    if (p && p->getRowCount() > 1) {
        p->locateRow(1);
        shares = p->getStringValue(QStringLiteral("enable_shares")).value_or(QString()).trimmed();
    }
    enable_->setText(shares.isEmpty() ? QStringLiteral("--") : shares);
    return true;
}

} // namespace ax
