#include "trade/fund/AxFundBuyPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"
#include "widgets/form/AxAmountRule.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AX_REGISTER_FACTORY(AxSubscribePage, "createSubscribePage:", &AxSubscribePage::createSubscribePage);
AX_REGISTER_FACTORY(AxPurchasePage, "createPurchasePage:", &AxPurchasePage::createPurchasePage);

namespace {

bool riskSteps() { return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-5-13")); }
QString setting(const char* key) { return configText(key).trimmed(); }
AxUserTradeInfoModels* account() { return AxTradeConfigration::sharedManager().usermodels(); }
// Agreement texts keep their paragraphs written as backslash-n.
QString paragraphs(QString t) { return t.replace(QStringLiteral("\\n"), QStringLiteral("\n")); }

template <class Page>
QObject* createBuyPage(const QVariant& params, int type, const QString& title)
{
    auto* page = new Page();
    page->getPageType(type);
    page->setTitle(title);
    page->setFundData(params.toMap().value(QStringLiteral("funddata")));
    return page;
}

} // namespace

QObject* AxSubscribePage::createSubscribePage(const QVariant& params)
{
    return createBuyPage<AxSubscribePage>(params, kSubscribe, QStringLiteral("认购"));
}

QObject* AxPurchasePage::createPurchasePage(const QVariant& params)
{
    return createBuyPage<AxPurchasePage>(params, kPurchase, QStringLiteral("申购"));
}

AxFundBuyPage::AxFundBuyPage(const axp::Rect& frame, bool subscribe) : AxFundBasePage(frame)
{
    pageType_ = subscribe ? kSubscribe : kPurchase;
    moneyField_ = createLabelTitle(subscribe ? QStringLiteral("认购金额") : QStringLiteral("申购金额"), 135, true, true, kMoneyTag);
    moneyField_->setNumberInput(2);
    enableField_ = createLabelTitle(QStringLiteral("可用金额"), 180, !subscribe, !subscribe, kEnableTag);
    leastMoney_ = new axp::Label(axp::Rect(10, 225, W_ - 20, 20), scroll_);
    leastMoney_->setTag(kLeastTag);
    leastMoney_->setText(QStringLiteral("最少金额"));
    leastMoney_->setFont(axp::Font::systemFont(12));
    leastMoney_->setTextColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#666666")));
    leastMoney_->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#ececec")));
    placeConfirmButton(250);
    if (setting("fund_dividend_flag") == QLatin1String("1"))
        createDividendsType(axp::Rect(10, 250, 120, 24));
}

QString AxFundBuyPage::getFundCode() const { return codeField_->text(); }
QString AxFundBuyPage::getMoney() const { return moneyField_->text(); }

QString AxFundBuyPage::riskText(const char* which)
{
    const QString never = QStringLiteral("客户未进行风险评测：根据监管部门要求，基金交易前需完成风险承受能力测评，您当前未做过风险测评");
    const QString cancelLine = QStringLiteral("\"取消\"请您先通过网站或者到营业部进行风险评测\n");
    const QString careful = QStringLiteral("请注意投资风险!\n");
    const QString w = QString::fromLatin1(which);
    if (w == QLatin1String("U1"))
        return never + QStringLiteral("\n\"确定\" 跳转到风险评测页面\n") + cancelLine + careful;
    if (w == QLatin1String("U2"))
        return never + QStringLiteral("，请您先通过网站或者到营业部进行风险评测\n") + careful;
    if (w == QLatin1String("U3"))
        return never + QStringLiteral("\n\"确定\" 系统将默认设置您的风险等级\n") + cancelLine + careful;
    if (w == QLatin1String("V0"))
        return never + QStringLiteral("\n\"确定\" 系统将默认您的风险评测结果为保守型\n") + cancelLine + careful;
    if (w == QLatin1String("E"))
        return QStringLiteral("客户风险评测结果已过有效期：您的风险评测结果已过有效期\n\"确定\" 您原风险评测结果将继续有效并被保留\n") +
               cancelLine + careful;
    if (w == QLatin1String("V2"))
        return QStringLiteral("客户风险评测结果为默认评测：您未主动进行测评，是否继续默认为保守型!\n \"确定\" 继续交易\n"
                              "\"取消\" 请您先通过网站或到营业部进行风险评测。\n") +
               careful;
    return QString();
}

void AxFundBuyPage::displayRequests()
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    s.fundAccountQuery();
    if (riskSteps())
        s.sendFundRiskLevelQuery();
    if (codeField_->text().size() == 6)
        s.searchFundCodeInfo(codeField_->text());
}

void AxFundBuyPage::showAlert(const QString& title, const QString& message, int tag, const QStringList& others)
{
    auto* alert = new axp::AlertView(title, message, this, QStringLiteral("确定"), others);
    alert->setTag(tag);
    alert->show();
}

void AxFundBuyPage::willPresentAlertView(axp::AlertView* alert) { AxConfigrationHelpers::formatMessageContent(alert); }

QString AxFundBuyPage::confirmationText(const AxMoneyRequest& order) const
{
    const bool cash = order.function() && order.function()->function == 7475;
    const QString amount = order.value(cash ? QStringLiteral("ofcash_balance") : QStringLiteral("balance"));
    const auto shown = [&](const char* key) { return order.context().shown.value(QString::fromLatin1(key)); };
    QStringList lines{QStringLiteral("基金代码:") + order.value(QStringLiteral("fund_code")),
                      QStringLiteral("基金名称:") + shown("fund_name"),
                      (isSubscribe() ? QStringLiteral("认购金额:") : QStringLiteral("申购金额:")) + amount};
    if (riskSteps()) {
        lines << QStringLiteral("客户风险等级:") + shown("client_risk_name");
        lines << QStringLiteral("基金风险等级:") + shown("fund_risk_name");
    }
    return lines.join(QLatin1Char('\r'));
}

bool AxFundBuyPage::inputFieldValidate()
{
    codeField_->resignFirstResponder();
    moneyField_->resignFirstResponder();
    if (flowRunning_ || AxMoneyLifecycle::sharedManager().isBusyOnTap(this) || !AxFundBasePage::inputFieldValidate())
        return false;
    const QString empty = isSubscribe() ? QStringLiteral("认购金额不能为0或空，请确认并重新输入")
                                        : QStringLiteral("申购金额不能为0或空，请确认并重新输入");
    const AxAmount amount = axReadAmount(moneyField_->text());
    switch (amount.kind) {
    case AxAmount::Empty:
    case AxAmount::Zero: showMessage(empty); return false;
    case AxAmount::Malformed:
        showMessage(isSubscribe() ? QStringLiteral("认购金额中包含非法字符，请重新输入")
                                  : QStringLiteral("申购金额中包含非法字符，请重新输入"));
        moneyField_->setText(QString());
        return false;
    case AxAmount::Valid: break;
    }
    if (!fundStateMatches())
        return false;
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    const QString code = codeField_->text();
    const QString flag = QString::number(dividendFlag_);
    std::unique_ptr<AxMoneyRequest> order;
    if (s.oFundType != QLatin1String("m") || setting("trade_cash_product_type") == QLatin1String("1"))
        order = isSubscribe() ? s.fundSubscribe(code, amount.normalised, flag) : s.fundPurchase(code, amount.normalised, flag);
    else
        order = s.sendCashRegister(code, fundCompany_, amount.normalised);
    if (!order)
        return false;
    order->context().shown.insert(QStringLiteral("fund_name"), fundNameField_->text());
    order->context().shown.insert(QStringLiteral("nav"), fundNavField_->text());
    order->context().shown.insert(QStringLiteral("fund_risk_name"), fundRiskName_);
    AxMoneyConfirmation confirmation;
    confirmation.title = isSubscribe() ? QStringLiteral("认购") : QStringLiteral("申购");
    confirmation.message = confirmationText(*order);
    confirmation.messageIndent = 50; // laid out as the order pages lay their confirmations out
    QPointer<AxFundBuyPage> self(this);
    confirmation.gate = [self](std::function<void()> proceed, std::function<void()> abandon) {
        if (!self) {
            abandon();
            return;
        }
        self->runGate(std::move(proceed), std::move(abandon));
    };
    gated_ = order->sharedPacket();
    gatedCode_ = code;
    if (!AxMoneyLifecycle::sharedManager().confirm(std::move(order), std::move(confirmation), this)) {
        gated_.reset();
        return false;
    }
    return true;
}

void AxFundBuyPage::endFlow()
{
    const bool wasRunning = flowRunning_;
    flowRunning_ = false;
    riskMatched_ = false;
    waitingContract_ = false;
    gated_.reset();
    proceed_ = nullptr;
    std::function<void()> abandon = std::move(abandon_);
    abandon_ = nullptr;
    confirmBtn_->setEnabled(true);
    // The confirmed order is dropped: nothing of it goes out.
    if (wasRunning && abandon)
        abandon();
    if (AxFundBusinessSupport::sharedManager().gateTarget() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        AxFundBusinessSupport::sharedManager().setFlowOwner(nullptr);
    const AxComponentRef drop = std::move(keepAlive_); // the page may go now
}

void AxFundBuyPage::fundFlowFailed()
{
    if (flowRunning_)
        endFlow();
}

void AxFundBuyPage::formChanged()
{
    AxFundBasePage::formChanged();
    // An order in its gate is the confirmed form's: a changed form stops it.
    if (flowRunning_ && proceed_)
        endFlow();
}

void AxFundBuyPage::runGate(std::function<void()> proceed, std::function<void()> abandon)
{
    proceed_ = std::move(proceed);
    abandon_ = std::move(abandon);
    keepAlive_ = AxComponentRef::of(this);
    AxFundBusinessSupport::sharedManager().setFlowOwner(this);
    afterConfirmation();
}

void AxFundBuyPage::afterConfirmation()
{
    flowRunning_ = true;
    riskMatched_ = false;
    // One order at a time: the button waits for the end of the flow.
    confirmBtn_->setEnabled(false);
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (ignoreETCProcedure_) {
        etcNormalProcedure();
        return;
    }
    const AxUserTradeInfoModels* a = account();
    if (setting("custumer_type_flag") == QLatin1String("lurbo") && !(a && a->clientRights.contains(QLatin1Char('e'))) &&
        enOtherFlag_.contains(QLatin1Char('6'))) {
        showMessage(isSubscribe() ? QStringLiteral("尚未签署电子签名约定书，请您先签署")
                                  : QStringLiteral("尚未签署电子签名约定书，请您先签署！"));
        endFlow();
        return;
    }
    if (!s.accountHasOpen) {
        showAccountRisk();
        return;
    }
    if (etcContractProcedure_ == QLatin1String("1"))
        newEtcContractProcedure();
    else
        dealContractAndEntrust();
}

void AxFundBuyPage::newEtcContractProcedure()
{
    const AxUserTradeInfoModels* a = account();
    if (a && a->authorityStatus == QLatin1String("0"))
        showSignatureAgreement();
    else
        dealContractAndEntrust();
}

void AxFundBuyPage::showSignatureAgreement()
{
    auto* view = new AxSignContractView(axp::Rect(0, 0, W_, H_));
    view->setTitle(QStringLiteral("电子签名约定书"));
    view->setContent(paragraphs(setting("etc_agreement_doc_details")));
    view->setPrompt(QStringLiteral("我已详细阅读,并完全接受上述条款"));
    view->setTag(kAgreementTag);
    view->setDelegate(this);
    view->showContract();
}

void AxFundBuyPage::showAccountRisk()
{
    const QString doc = setting("fund_open_account_doc_details");
    if (doc.isEmpty()) {
        showAlert(QStringLiteral("是否开户"), QString(), kOpenAccountTag);
        return;
    }
    auto* view = new AxSignContractView(axp::Rect(0, 0, W_, H_));
    view->setTitle(QStringLiteral("%1开户").arg(fundCompanyName_));
    view->setContent(paragraphs(doc));
    view->setPrompt(QStringLiteral("我已详细阅读,并完全接受上述条款"));
    view->setTag(kOpenAccountTag);
    view->setDelegate(this);
    view->showContract();
}

void AxFundBuyPage::dealContractAndEntrust()
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (s.fundProductType == QLatin1String("1") && !s.eContractStatusKnown()) {
        // A fund that needs a contract: without its status nothing says it is signed.
        waitingContract_ = true;
        if (!s.eContractStatusPending())
            s.sendFundEContractStatus(gatedCode_, fundCompany_);
        return;
    }
    waitingContract_ = false;
    if (!AxFundBusinessSupport::shouldSignContract()) {
        etcNormalProcedure();
        return;
    }
    if (etcContractProcedure_ != QLatin1String("1")) {
        signEContract();
        return;
    }
    if (riskMatched_) {
        signEContract();
        return;
    }
    sendTradeRisk(1);
}

void AxFundBuyPage::fundEContractStatusKnown()
{
    if (flowRunning_ && waitingContract_)
        dealContractAndEntrust();
}

void AxFundBuyPage::etcNormalProcedure()
{
    // The match of this order passed already (before its contract was signed).
    if (!riskSteps() || riskMatched_) {
        finalEntrust();
        return;
    }
    sendTradeRisk(0);
}

void AxFundBuyPage::sendTradeRisk(int type)
{
    confirmTradeRiskSumbitType_ = type;
    AxFundBusinessSupport::sharedManager().sendFundTradeRisk(gatedCode_, QStringLiteral("22"));
}

void AxFundBuyPage::signEContract()
{
    fundSignEContract(gatedCode_, fundCompany_, fundNameField_->text(), fundRiskName_, riskMatched_);
}

void AxFundBuyPage::fundSignEContract(const QString& fundCode, const QString&, const QString&, const QString&, bool)
{
    const double kw = axp::Window::keyWindow() ? axp::Window::keyWindow()->bounds().width() : W_;
    auto* view = new AxFundSignContractView(axp::Rect(20, 60, kw - 40, 380));
    view->setDelegate(this);
    view->setFundCode(fundCode);
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (etcContractProcedure_ == QLatin1String("1")) {
        view->setEContractShowType(1);
        view->setContentURL(s.eContractUrls);
    }
    view->setFundType(s.oFundType == QLatin1String("m") ? 'm' : '0');
    contractView_ = view;
    view->showInFront();
}

void AxFundBuyPage::SignContract(AxFundSignContractViewBase*, int tag)
{
    if (tag != AxFundSignContractView::kAgree) {
        endFlow();
        return;
    }
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    const bool sent = s.eContractStatus == QLatin1String("3") ? s.sendReSignContractPacket(gatedCode_, fundCompany_)
                                                              : s.sendSignContractPacket(gatedCode_, fundCompany_);
    if (!sent)
        endFlow();
}

void AxFundBuyPage::finalEntrust()
{
    if (!flowRunning_ || !proceed_)
        return;
    // The flag of the risk match goes with the order; nothing the confirmation showed changes.
    if (gated_ && gated_->getFunctionId() != 7475)
        gated_->setValue(AxFundBusinessSupport::sharedManager().riskFlag, QStringLiteral("risk_flag"));
    std::function<void()> proceed = std::move(proceed_);
    proceed_ = nullptr;
    abandon_ = nullptr;
    gated_.reset();
    proceed();
    if (AxFundBusinessSupport::sharedManager().gateTarget() == static_cast<CallBackDateResolveFinishedDelegate*>(this))
        AxFundBusinessSupport::sharedManager().setFlowOwner(nullptr);
    // Sent: the order is the lifecycle's, the page may go.
    const AxComponentRef drop = std::move(keepAlive_);
}

bool AxFundBuyPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    flowRunning_ = false;
    riskMatched_ = false;
    confirmBtn_->setEnabled(true);
    const bool shown = !isHidden() && window();
    const bool cash = o.function && o.function->function == 7475;
    // Whatever the outcome, the money is asked again: an order may have moved it.
    AxFundBusinessSupport::sharedManager().fundAccountQuery();
    if (o.placed()) {
        // Placed, or found placed once the list was asked: the form leaves the order's fund
        // only while it still shows it; a registration keeps its fund, its amount goes.
        if (!cash && o.context.security == codeField_->text())
            resetInputField();
        else if (cash && o.context.security == codeField_->text())
            moneyField_->setText(QString());
        if (!shown)
            return false;
        AxMoneyLifecycle::notify(o); // the business's words
        return true;
    }
    if (!shown)
        return false;
    AxMoneyLifecycle::notify(o);
    return true;
}

bool AxFundBuyPage::fundStepDidFinish(const AxMoneyOutcome& o)
{
    if (!flowRunning_)
        return false;
    // The flow goes on (or stops) also for a page that was left; the lifecycle words the
    // step's outcome then.
    const bool shown = !isHidden() && window();
    if (!o.placed()) {
        if (shown)
            AxMoneyLifecycle::notify(o);
        endFlow();
        return shown;
    }
    const QString key = QString::fromLatin1(o.function->key);
    if (key == QLatin1String("fund.openAccount")) {
        if (shown)
            AxShellServices::displayNotification(QStringLiteral("开户申请已提交"));
        fundOpenAccountSuccess();
    } else if (key == QLatin1String("fund.authoritySign")) {
        if (shown)
            AxShellServices::displayNotification(QStringLiteral("电子签名约定书签署成功"));
        dealContractAndEntrust();
    } else if (key == QLatin1String("fund.eContractSign") || key == QLatin1String("fund.eContractResign")) {
        if (shown && key == QLatin1String("fund.eContractSign"))
            AxShellServices::displayNotification(QStringLiteral("电子合同签署成功"));
        else if (shown)
            showMessage(QStringLiteral("电子合同补签成功"));
        etcContractSignSuccess();
    } else {
        return false;
    }
    return shown;
}

void AxFundBuyPage::componentDidDisappear()
{
    // An order confirmed and in its gate goes on while the gate waits only for the counter
    // (the risk match, the contract status): the page stays the support's delegate until
    // the order is sent or stopped. One in flight belongs to the lifecycle.
    if (flowRunning_ && proceed_) {
        confirmBtn_->resignFirstResponder();
        return;
    }
    AxFundBasePage::componentDidDisappear();
}

void AxFundBuyPage::resetInputField()
{
    AxFundBasePage::resetInputField();
    moneyField_->setText(QString());
    leastMoney_->setText(QStringLiteral("最少金额: －－－"));
}

void AxFundBuyPage::resetLabels()
{
    AxFundBasePage::resetLabels();
    leastMoney_->setText(QStringLiteral("最少金额"));
}

void AxFundBuyPage::dictionaryDataCallBack(const QVariantMap& fund)
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    fundNameField_->setText(fund.value(QStringLiteral("fundName")).toString());
    fundNavField_->setText(fund.value(QStringLiteral("nav")).toString());
    leastMoney_->setText(fund.value(QStringLiteral("leastAmount")).toString());
    enOtherFlag_ = fund.value(QStringLiteral("en_other_flag")).toString();
    fundRiskName_ = s.riskName;
    fundCompany_ = fund.value(QStringLiteral("fund_company")).toString();
    fundCompanyName_ = fund.value(QStringLiteral("company_name")).toString();
    if (!fundNameField_->text().isEmpty() && fund.value(QStringLiteral("contract_type")).toString() == QLatin1String("1"))
        s.sendFundEContractStatus(codeField_->text(), fundCompany_);
}

void AxFundBuyPage::propertiesDataCallBack(const QString& value)
{
    enableField_->setText(axp::fixedText(axp::leadingDouble(value), 2));
}

void AxFundBuyPage::systemDefalutFundRiskAlert()
{
    if (AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-4-27")))
        showAlert(QStringLiteral("提示"), riskText("U1"), kDefaultRiskTag);
    else if (setting("fund_risk_never_done") == QLatin1String("1"))
        showAlert(QStringLiteral("提示"), riskText("U2"), kNeverDoneTag, {});
    else
        askRiskSetting(riskText("U3"));
}

void AxFundBuyPage::showFundRiskAlert() { askRiskSetting(riskText("E")); }

void AxFundBuyPage::askRiskSetting(const QString& question)
{
    // "确定" keeps the level on the counter (7425): the question is that request's
    // confirmation; "取消" leaves the page.
    QPointer<AxFundBuyPage> self(this);
    AxFundBusinessSupport::sharedManager().sendFundRiskSetting(question, [self] {
        if (!self)
            return;
        self->confirmBtn_->setEnabled(false);
        AxViewController::sharedManager().back();
    });
}

void AxFundBuyPage::fundRiskVosKel(qint64 opStatus)
{
    vosKelOpStatus_ = opStatus;
    const char* text = opStatus == 0 ? "V0" : opStatus == 2 ? "V2" : opStatus == 3 ? "E" : nullptr;
    if (text)
        showAlert(QStringLiteral("提示"), riskText(text), kVosKelTag);
}

void AxFundBuyPage::exceedTradeRiskAlert(const QString& text)
{
    if (flowRunning_)
        showAlert(QStringLiteral("提示"), text, kExcessRiskTag);
}

void AxFundBuyPage::confirmTradeRiskSumbit()
{
    if (!flowRunning_)
        return;
    riskMatched_ = true;
    if (confirmTradeRiskSumbitType_ == 1 && AxFundBusinessSupport::shouldSignContract())
        signEContract();
    else
        finalEntrust();
}

void AxFundBuyPage::fundOpenAccountSuccess()
{
    if (!flowRunning_)
        return;
    if (etcContractProcedure_ == QLatin1String("1"))
        newEtcContractProcedure();
    else
        dealContractAndEntrust();
}

void AxFundBuyPage::etcContractSignSuccess()
{
    if (!flowRunning_)
        return;
    AxFundBusinessSupport::sharedManager().sendFundEContractStatus(gatedCode_, fundCompany_);
    etcNormalProcedure();
}

void AxFundBuyPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    const bool ok = index == 0;
    auto leave = [this] {
        confirmBtn_->setEnabled(false);
        AxViewController::sharedManager().back();
    };
    switch (alert->tag()) {
    case kDefaultRiskTag:
        if (ok) {
            AxMessage m(AxTradeConfigration::kMsgTradePage);
            QObject* test = AxComponentFactory::sharedManager().createComponent(QStringLiteral("tradeSuitableTestPage"), QVariant());
            m.params().insert(QStringLiteral("targetpage"), QVariant::fromValue(test));
            AxTradeConfigration::sharedManager().distributeTradeMessage(m);
        } else {
            leave();
        }
        break;
    case kNeverDoneTag: leave(); break;
    case kVosKelTag:
        if (!ok)
            leave();
        else if (vosKelOpStatus_ == 2) {
            if (AxUserTradeInfoModels* a = account())
                a->defaultRiskTested = true;
        } else {
            s.sendFundRiskSetting();
        }
        break;
    case kExcessRiskTag: {
        if (!ok) {
            endFlow();
            resetInputField();
            break;
        }
        const QString letter = setting("fund_super_danger_prompt");
        if (!letter.isEmpty()) {
            showAlert(QStringLiteral("投资者承诺函"), letter,
                      confirmTradeRiskSumbitType_ == 1 ? kLetterContractTag : kLetterOrderTag, {QStringLiteral("不同意")});
            break;
        }
        riskMatched_ = true; // the customer accepted the excess risk of this order
        if (confirmTradeRiskSumbitType_ == 1)
            signEContract();
        else
            finalEntrust();
        break;
    }
    case kLetterOrderTag:
    case kLetterContractTag:
        if (!ok) {
            endFlow();
            break;
        }
        riskMatched_ = true;
        if (alert->tag() == kLetterOrderTag)
            finalEntrust();
        else
            signEContract();
        break;
    case kOpenAccountTag:
        if (!ok || fundCompany_.isEmpty() || !s.sendFundAuthorizeOpenAccount(fundCompany_))
            endFlow();
        break;
    default: break;
    }
}

void AxFundBuyPage::signContractViewDissmissWithButtonIndex(AxSignContractView* view, qint64 index)
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (index != 0) {
        endFlow();
        return;
    }
    bool sent = false;
    if (view->tag() == kAgreementTag)
        sent = s.sendAuthoritySignRequest();
    else if (view->tag() == kOpenAccountTag && !fundCompany_.isEmpty())
        sent = s.sendFundAuthorizeOpenAccount(fundCompany_);
    if (!sent)
        endFlow();
}

} // namespace ax
