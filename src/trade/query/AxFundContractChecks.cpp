#include "trade/query/AxFundContractChecks.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "network/AxTradePacket.h"
#include "platform/NumberText.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/alert/AxAlertViewManager.h"

namespace ax {

namespace {
const QString kRiskSteps = QStringLiteral("1-21-5-13");

bool riskStepsOn() { return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(kRiskSteps); }
QString setting(const char* key) { return AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString(); }
QString text(const QVariantMap& m, const char* key) { return m.value(QString::fromLatin1(key)).toString(); }
} // namespace

class AxFundContractChecks::ManagerLink : public AxAlertViewManagerDelegate {
public:
    explicit ManagerLink(AxFundContractChecks* owner) : owner_(owner) {}
    void alertViewManagerClickedButtonAtIndex(AxAlertViewManager* m, qint64 index) override
    {
        if (!m)
            return;
        if (index == m->otherButtonIndex())
            owner_->customAlertProceeded(m->viewTag());
        else
            owner_->customAlertDeclined(m->viewTag());
    }

private:
    AxFundContractChecks* owner_;
};

AxFundContractChecks& AxFundContractChecks::sharedManager()
{
    static AxFundContractChecks instance;
    return instance;
}

AxFundContractChecks::AxFundContractChecks() : link_(std::make_unique<ManagerLink>(this)) {}

AxFundContractChecks::~AxFundContractChecks()
{
    for (const QPointer<axp::AlertView>& a : alerts_)
        if (a)
            a->setDelegate(nullptr);
    if (custom_)
        custom_->setPDelegate(nullptr);
}

void AxFundContractChecks::setDelegate(AxQueryRowActionsDelegate* d)
{
    delegate_ = d ? AxWeakRef<AxQueryRowActionsDelegate>(d, d->liveToken()) : AxWeakRef<AxQueryRowActionsDelegate>();
}

void AxFundContractChecks::signElectronContract(const QVariantMap& row)
{
    fundCode_ = text(row, "fund_code");
    fundCompany_ = text(row, "fund_company");
    fundName_ = text(row, "fund_name");
    ofcashStatus_ = text(row, "ofcash_status");
    moneyFund_ = text(row, "ofund_type") == QLatin1String("m");
    // The request is made of the row now: the flow that follows confirms and sends it.
    signing_ = agreeRequest(fundCode_, fundCompany_);
    if (signing_)
        signing_->context().shown.insert(QStringLiteral("fund_name"), fundName_);
    if (currFundId_ == 653) {
        const qreal w = axp::Screen::main().width();
        if (opener_)
            opener_({axp::Rect(20, 60, w - 40, 380), fundCode_, moneyFund_ ? 109 : 48});
    } else if (currFundId_ == 7439) {
        const QString prompt = AxConfigration::readConfigWithKey(QStringLiteral("econtract_cancel_prompt")).toString();
        if (!AxConfigration::readConfigWithKey(QStringLiteral("econtract_cancel_prompt")).isValid()) {
            // Without the edition's warning the request still waits for its confirmation.
            if (signing_) {
                AxMoneyConfirmation confirmation;
                confirmation.title = QStringLiteral("解约确认");
                confirmation.message = QStringLiteral("基金代码:%1\n基金名称:%2")
                                           .arg(signing_->value(QStringLiteral("fund_code")),
                                                signing_->context().shown.value(QStringLiteral("fund_name")));
                AxMoneyLifecycle::sharedManager().confirm(std::move(signing_), std::move(confirmation), this);
            }
        } else {
            customAlert(QStringLiteral("解约协议提示"), prompt, QStringLiteral("取消"), QStringLiteral("确定"), kCancelWarning);
        }
    }
}

QString AxFundContractChecks::confirmationMessage() const
{
    // The fund of the request that will be sent.
    const QString code = signing_ ? signing_->value(QStringLiteral("fund_code")) : fundCode_;
    const QString name = signing_ ? signing_->context().shown.value(QStringLiteral("fund_name")) : fundName_;
    QString m = QStringLiteral("基金代码:%1\n基金名称:\n %2").arg(code, name);
    if (riskStepsOn())
        m += QLatin1Char('\n') +
             (riskLevelName_ ? QStringLiteral("客户风险等级:\n") + *riskLevelName_ : QString());
    return m;
}

void AxFundContractChecks::signContractOnConfirmed(int index)
{
    if (index != 1 || !signing_)
        return;
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("确认");
    confirmation.message = confirmationMessage();
    if (riskStepsOn())
        // The product-risk match, and where it answers "over the risk" the customer's
        // answers, run between "确定" and the sending.
        confirmation.gate = [this](std::function<void()> proceed, std::function<void()> abandon) {
            proceed_ = std::move(proceed);
            abandon_ = std::move(abandon);
            fundTradeRiskQuery(fundCode_, QString());
            if (pending_ != kRiskMatchSender)
                gateDone(false); // the match could not be asked: nothing is signed
        };
    AxMoneyLifecycle::sharedManager().confirm(std::move(signing_), std::move(confirmation), this);
}

void AxFundContractChecks::gateDone(bool go)
{
    std::function<void()> proceed = std::exchange(proceed_, {});
    std::function<void()> abandon = std::exchange(abandon_, {});
    if (go && proceed)
        proceed();
    else if (!go && abandon)
        abandon();
}

bool AxFundContractChecks::send(std::shared_ptr<AxTradePacket> packet, int sender)
{
    // One request of the flow at a time: a second tap waits for the first answer.
    if (pending_)
        return false;
    AxNetEvent event(std::move(packet));
    event.setSenderId(sender);
    pending_ = sender;
    if (!answers_.declared(sender))
        answers_.declare(sender, [] {
            return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
        });
    if (!answers_.send(event, sender, this)) {
        pending_ = 0;
        return false;
    }
    return true;
}

namespace {
std::shared_ptr<AxTradePacket> stamped(int function)
{
    auto p = std::make_shared<AxTradePacket>(function);
    p->setSubSystemNo(103);
    p->appendRow();
    if (const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels())
        m->setLoginInfoToPacket(*p);
    return p;
}
} // namespace

void AxFundContractChecks::fundTradeRiskQuery(const QString& fundCode, const QString& businessFlag)
{
    auto p = stamped(7423);
    p->insertValue(businessFlag, QStringLiteral("business_flag"));
    p->insertValue(fundCode, QStringLiteral("fund_code"));
    p->insertValue(fundCompany_, QStringLiteral("fund_company"));
    send(p, kRiskMatchSender);
}

std::unique_ptr<AxMoneyRequest> AxFundContractChecks::agreeRequest(const QString& fundCode, const QString& fundCompany) const
{
    if (!AxTradeConfigration::sharedManager().usermodels())
        return nullptr;
    auto p = stamped(7437);
    p->insertValue(fundCompany, QStringLiteral("fund_company"));
    p->insertValue(fundCode, QStringLiteral("fund_code"));
    p->insertValue(QStringLiteral("1"), QStringLiteral("sign_risk_notice"));
    p->insertValue(ofcashStatus_, QStringLiteral("ofcash_status"));
    AxMoneyContext context;
    context.security = fundCode;
    context.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    auto r = std::make_unique<AxMoneyRequest>(p, context);
    r->setSenderId(kSignSender);
    return r;
}

void AxFundContractChecks::sendAgree(const QString& fundCode, const QString& fundCompany)
{
    if (std::unique_ptr<AxMoneyRequest> r = agreeRequest(fundCode, fundCompany))
        AxMoneyLifecycle::sharedManager().submit(std::move(r), this);
}

void AxFundContractChecks::sendFundRiskLevelQuery()
{
    if (riskStepsOn() && fundService_.sendFundRiskLevelQuery)
        fundService_.sendFundRiskLevelQuery();
}

void AxFundContractChecks::showFunRiskTest(bool systemDefault)
{
    if (axp::leadingInteger(setting("fund_new_rule")) == 0) {
        displayFundRisk();
        return;
    }
    systemAlert(QStringLiteral("提示"),
                systemDefault ? QStringLiteral("由系统默认风险评测？") : QStringLiteral("原风险评测是否继续有效并被保留？"),
                {QStringLiteral("确定"), QStringLiteral("取消")}, kRiskAssessment);
}

void AxFundContractChecks::displayFundRisk()
{
    AxConfigrationHelpers::MessageBox(QStringLiteral("风险评测结果无效!"), QStringLiteral("提示"));
}

bool AxFundContractChecks::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if (!pending_ || sender != pending_)
        return true;
    // The check's answer counts for the account that asked it; dropped, the flow stops.
    if (!answers_.take(event)) {
        pending_ = 0;
        return true;
    }
    pending_ = 0;
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    std::unique_ptr<AxTradePacket> answer = body ? std::make_unique<AxTradePacket>(AxFromStream{}, *body) : nullptr;
    if (sender == kRiskMatchSender) {
        // Only a definite answer lets the signing go on; a failed match stops here.
        if (verdict.transportFailure || !answer) {
            if (!verdict.errorInfo.isEmpty())
                AxConfigrationHelpers::MessageBox(verdict.errorInfo, QStringLiteral("提示"));
            gateDone(false);
            return true;
        }
        const QString enable = answer->getStringValue(QStringLiteral("enable_flag")).value_or(QString());
        if (enable == QLatin1String("0")) {
            const QString info = answer->getStringValue(QStringLiteral("error_info")).value_or(QString());
            systemAlert(QStringLiteral("提示"), info.isEmpty() ? QStringLiteral("超风险委托") : info,
                        {QStringLiteral("确定"), QStringLiteral("取消")}, kExcessRisk);
        } else if (!verdict.success) {
            if (!verdict.errorInfo.isEmpty())
                AxConfigrationHelpers::MessageBox(verdict.errorInfo, QStringLiteral("提示"));
            gateDone(false);
        } else {
            gateDone(true);
        }
    }
    return true;
}

bool AxFundContractChecks::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const AxWeakRef<AxFundContractChecks> self(this, AxMoneyObserver::liveToken());
    const auto refresh = [self] {
        if (self.get())
            if (AxQueryRowActionsDelegate* d = self.get()->delegate_.get())
                d->refreshTableDate();
    };
    if (!o.placed()) {
        // A refusal in the counter's words, an unknown outcome in the lifecycle's: the list
        // asks again, as the contract's state may have changed.
        AxMoneyLifecycle::notify(o, o.text.isEmpty() && !o.unknown() ? QStringLiteral("签署失败") : QString());
        refresh();
        return true;
    }
    // Signed, or found signed once the list was asked: the list as it is now, once read.
    const QString serial = o.answer ? o.answer->getStringValue(QStringLiteral("serial_no")).value_or(QString()) : o.number;
    QString text = o.resolved ? o.text : QStringLiteral("请求已提交");
    if (!o.resolved && !serial.isEmpty())
        text += QStringLiteral("，流水号：") + serial;
    if (axp::AlertView* a = AxMoneyLifecycle::notify(o, text, refresh))
        alerts_ << a;
    return true;
}

void AxFundContractChecks::systemAlert(const QString& title, const QString& message, const QStringList& buttons, int tag)
{
    auto* alert = new axp::AlertView(title, message, this, buttons.value(0), buttons.mid(1));
    alert->setTag(tag);
    alerts_ << alert;
    alert->show();
}

void AxFundContractChecks::customAlert(const QString& title, const QString& message, const QString& cancel,
                                       const QString& proceed, int tag)
{
    if (custom_)
        custom_->setPDelegate(nullptr);
    custom_ = std::make_unique<AxAlertViewManager>(title, message, link_.get(), cancel, proceed, 1);
    custom_->setViewTag(tag);
    custom_->setBDismissWhenAppWillResignActive(true);
    if (axp::Window* w = axp::Window::keyWindow())
        custom_->showInSuperview(w);
}

void AxFundContractChecks::customAlertProceeded(std::int64_t tag)
{
    if (tag == kCommitment)
        gateDone(true);
    else if (tag == kCancelWarning && signing_)
        AxMoneyLifecycle::sharedManager().submit(std::move(signing_), this);
}

void AxFundContractChecks::customAlertDeclined(std::int64_t tag)
{
    if (tag == kCommitment)
        gateDone(false);
    else if (tag == kCancelWarning)
        signing_.reset();
}

void AxFundContractChecks::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (!alert)
        return;
    alerts_.removeAll(QPointer<axp::AlertView>(alert));
    const int tag = static_cast<int>(alert->tag());
    if (tag == kResult) {
        if (AxQueryRowActionsDelegate* d = delegate_.get())
            d->refreshTableDate();
        return;
    }
    if (tag == kExcessRisk && index != 0) {
        gateDone(false); // the customer keeps off the excess risk: nothing is signed
        return;
    }
    if (index != 0)
        return;
    switch (tag) {
    case kExcessRisk: {
        const QString commitment = setting("fund_super_danger_prompt");
        if (commitment.isEmpty())
            gateDone(true);
        else
            customAlert(QStringLiteral("投资者承诺函"), commitment, QStringLiteral("不同意"), QStringLiteral("同意"), kCommitment);
        break;
    }
    case kRiskAssessment:
        if (fundService_.sendFundRiskSetting)
            fundService_.sendFundRiskSetting();
        break;
    default:
        break;
    }
}

void AxFundContractChecks::resetForTesting()
{
    for (const QPointer<axp::AlertView>& a : alerts_)
        if (a) {
            a->setDelegate(nullptr);
            a->dismissWithClickedButtonIndex(-1, false);
        }
    alerts_.clear();
    if (custom_) {
        custom_->setPDelegate(nullptr);
        custom_->dismissWithClickedButtonIndex(-1, false);
        custom_.reset();
    }
    pending_ = 0;
    AxMoneyLifecycle::sharedManager().withdraw(this);
    signing_.reset();
    proceed_ = {};
    abandon_ = {};
    currFundId_ = 0;
    riskLevelName_.reset();
    opener_ = nullptr;
    fundService_ = {};
    delegate_ = {};
}

} // namespace ax
