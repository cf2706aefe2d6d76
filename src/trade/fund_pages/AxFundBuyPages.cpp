#include "trade/fund_pages/AxFundBuyPages.h"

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
#include "trade/fund_pages/AxFundAmount.h"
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

QString AxFundBuyPage::confirmationText() const
{
    QStringList lines{QStringLiteral("基金代码:") + codeField_->text(), QStringLiteral("基金名称:") + fundNameField_->text(),
                      QStringLiteral("基金净值：") + fundNavField_->text(),
                      (isSubscribe() ? QStringLiteral("认购金额:") : QStringLiteral("申购金额:")) + orderAmount_};
    if (riskSteps()) {
        lines << QStringLiteral("客户风险等级:") + AxFundBusinessSupport::sharedManager().fundRiskmodel().clientRisklevelName;
        lines << QStringLiteral("基金风险等级:") + fundRiskName_;
    }
    return lines.join(QLatin1Char('\r'));
}

bool AxFundBuyPage::inputFieldValidate()
{
    codeField_->resignFirstResponder();
    moneyField_->resignFirstResponder();
    if (flowRunning_ || !AxFundBasePage::inputFieldValidate())
        return false;
    const QString empty = isSubscribe() ? QStringLiteral("认购金额不能为0或空，请确认并重新输入")
                                        : QStringLiteral("申购金额不能为0或空，请确认并重新输入");
    const AxFundAmount amount = axReadFundAmount(moneyField_->text());
    switch (amount.kind) {
    case AxFundAmount::Empty:
    case AxFundAmount::Zero: showMessage(empty); return false;
    case AxFundAmount::Malformed:
        showMessage(isSubscribe() ? QStringLiteral("认购金额中包含非法字符，请重新输入")
                                  : QStringLiteral("申购金额中包含非法字符，请重新输入"));
        moneyField_->setText(QString());
        return false;
    case AxFundAmount::Valid: break;
    }
    orderAmount_ = amount.normalised;
    showAlert(isSubscribe() ? QStringLiteral("认购") : QStringLiteral("申购"), confirmationText(), kConfirmTag);
    return true;
}

void AxFundBuyPage::endFlow()
{
    flowRunning_ = false;
    confirmBtn_->setEnabled(true);
}

void AxFundBuyPage::fundFlowFailed()
{
    if (flowRunning_)
        endFlow();
}

void AxFundBuyPage::afterConfirmation()
{
    flowRunning_ = true;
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
    if (!AxFundBusinessSupport::shouldSignContract()) {
        etcNormalProcedure();
        return;
    }
    if (etcContractProcedure_ != QLatin1String("1")) {
        signEContract();
        return;
    }
    sendTradeRisk(1);
}

void AxFundBuyPage::etcNormalProcedure()
{
    if (!riskSteps()) {
        finalEntrust();
        return;
    }
    sendTradeRisk(0);
}

void AxFundBuyPage::sendTradeRisk(int type)
{
    confirmTradeRiskSumbitType_ = type;
    AxFundBusinessSupport::sharedManager().sendFundTradeRisk(codeField_->text(), QStringLiteral("22"));
}

void AxFundBuyPage::signEContract()
{
    const double kw = axp::Window::keyWindow() ? axp::Window::keyWindow()->bounds().width() : W_;
    auto* view = new AxFundSignContractView(axp::Rect(20, 60, kw - 40, 380));
    view->setDelegate(this);
    view->setFundCode(codeField_->text());
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (etcContractProcedure_ == QLatin1String("1")) {
        view->setEContractShowType(1);
        view->setContentURL(s.eContractUrls);
    }
    view->setFundType(s.oFundType == QLatin1String("m") ? 'm' : '0');
    contractView_ = view;
    view->showInFront();
}

void AxFundBuyPage::SignContract(AxFundSignContractView*, int tag)
{
    if (tag != AxFundSignContractView::kAgree) {
        endFlow();
        return;
    }
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (s.eContractStatus == QLatin1String("3"))
        s.sendReSignContractPacket(codeField_->text(), fundCompany_);
    else
        s.sendSignContractPacket(codeField_->text(), fundCompany_);
}

void AxFundBuyPage::finalEntrust()
{
    AxFundBusinessSupport& s = AxFundBusinessSupport::sharedManager();
    if (s.oFundType != QLatin1String("m") || setting("trade_cash_product_type") == QLatin1String("1")) {
        const QString flag = QString::number(dividendFlag_);
        if (isSubscribe())
            s.fundSubscribe(codeField_->text(), orderAmount_, flag);
        else
            s.fundPurchase(codeField_->text(), orderAmount_, flag);
        return;
    }
    s.sendCashRegister(codeField_->text(), fundCompany_, orderAmount_);
    // A registration leaves the form as it is; the next order may follow at once.
    endFlow();
}

void AxFundBuyPage::resetInputField()
{
    AxFundBasePage::resetInputField();
    moneyField_->setText(QString());
    leastMoney_->setText(QStringLiteral("最少金额: －－－"));
    endFlow();
    AxFundBusinessSupport::sharedManager().fundAccountQuery();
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
        showAlert(QStringLiteral("提示"), riskText("U3"), kExpiredTag);
}

void AxFundBuyPage::showFundRiskAlert() { showAlert(QStringLiteral("提示"), riskText("E"), kExpiredTag); }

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
    etcNormalProcedure();
    AxFundBusinessSupport::sharedManager().sendFundEContractStatus(codeField_->text(), fundCompany_);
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
    case kConfirmTag:
        if (ok)
            afterConfirmation();
        break;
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
    case kExpiredTag:
        if (ok)
            s.sendFundRiskSetting();
        else
            leave();
        break;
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
        if (!letter.isEmpty())
            showAlert(QStringLiteral("投资者承诺函"), letter,
                      confirmTradeRiskSumbitType_ == 1 ? kLetterContractTag : kLetterOrderTag, {QStringLiteral("不同意")});
        else if (confirmTradeRiskSumbitType_ == 1)
            signEContract();
        else
            finalEntrust();
        break;
    }
    case kLetterOrderTag:
    case kLetterContractTag:
        if (!ok)
            endFlow();
        else if (alert->tag() == kLetterOrderTag)
            finalEntrust();
        else
            signEContract();
        break;
    case kOpenAccountTag:
        if (ok && !fundCompany_.isEmpty())
            s.sendFundAuthorizeOpenAccount(fundCompany_);
        else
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
    if (view->tag() == kAgreementTag)
        s.sendAuthoritySignRequest(this);
    else if (view->tag() == kOpenAccountTag && !fundCompany_.isEmpty())
        s.sendFundAuthorizeOpenAccount(fundCompany_);
    else
        endFlow();
}

bool AxFundBuyPage::onNetResponse(AxNetEvent& event)
{
    if (event.getSenderId() != AxFundBusinessSupport::kAuthoritySignSender)
        return true;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        showMessage(v.errorInfo.isEmpty() ? QStringLiteral("电子签名约定书签署失败") : v.errorInfo);
        endFlow();
        return true;
    }
    if (AxUserTradeInfoModels* a = account())
        a->authorityStatus = QStringLiteral("1");
    AxShellServices::displayNotification(QStringLiteral("电子签名约定书签署成功"));
    if (flowRunning_)
        dealContractAndEntrust();
    return true;
}

} // namespace ax
