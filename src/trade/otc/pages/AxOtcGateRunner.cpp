#include "trade/otc/pages/AxOtcGateRunner.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "trade/otc/AxOtcChannel.h"
#include "trade/otc/pages/AxOtcPageSupport.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "trade/suitability/AxSuitabilityPackets.h"
#include "widgets/form/AxFormAnswers.h"

namespace ax {

namespace {

AxUserTradeInfoModels* sessionRecord() { return AxTradeConfigration::sharedManager().usermodels(); }

void stampAndAddress(AxTradePacket& p)
{
    if (const AxUserTradeInfoModels* m = sessionRecord())
        m->setLoginInfoToPacket(p);
    if (AxOtcChannel::isEditionCounter())
        p.setSubSystemNo(AxOtcChannel::kEditionCounterSystemNo);
}

} // namespace

AxOtcGateRunner::AxOtcGateRunner(QObject* owner) : QObject(owner)
{
    answers_.declare(kContractQuerySender, [this] {
        return running_ ? AxFormKey{{AxFormKey::Product, order_.code}, {AxFormKey::Code, order_.taNo}, {AxFormKey::List, QString::number(road_)}}
                        : AxFormKey();
    });
}

AxOtcGateRunner::~AxOtcGateRunner()
{
    AxNetworkController::removeNetworkListener(this);
    if (dialog_)
        dialog_->deleteLater();
}

bool AxOtcGateRunner::start(const Order& order, std::function<void()> reached, std::function<void()> ended)
{
    if (running_)
        return false;
    running_ = true;
    ++road_;
    order_ = order;
    reached_ = std::move(reached);
    ended_ = std::move(ended);
    advance();
    return true;
}

void AxOtcGateRunner::stop()
{
    if (running_)
        end(false);
}

void AxOtcGateRunner::end(bool reached)
{
    running_ = false;
    answers_.forgetAsked();
    pending_ = Pending::None;
    if (dialog_)
        dialog_->deleteLater();
    std::function<void()> f = reached ? std::move(reached_) : std::move(ended_);
    reached_ = nullptr;
    ended_ = nullptr;
    if (f)
        f();
}

void AxOtcGateRunner::advance()
{
    if (!running_)
        return;
    switch (axOtcGateNext(order_.facts)) {
    case AxOtcGateStep::Agreement: showAgreement(); return;
    case AxOtcGateStep::ContractQuery: {
        // Asked now, for the code being ordered: an answer for another code never counts.
        auto q = std::make_shared<AxOTCEtcContractQuery>();
        stampAndAddress(*q);
        q->setProdCode(order_.code);
        q->setProdtaNo(order_.taNo);
        AxNetEvent ev(q);
        answers_.send(ev, kContractQuerySender, this);
        return;
    }
    case AxOtcGateStep::ContractView: showContract(); return;
    case AxOtcGateStep::RiskConfirm: showRiskConfirm(); return;
    case AxOtcGateStep::Confirm: end(true); return;
    }
}

bool AxOtcGateRunner::onNetResponse(AxNetEvent& event)
{
    if (!answers_.owns(event))
        return false;
    if (!answers_.take(event) || !running_)
        return true; // a stopped road's answer
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    std::unique_ptr<AxTablePacket> answer = v.success && body && body->getDatalen() > 0 ? AxTablePacket::initWithStream(*body) : nullptr;
    if (!answer || answer->isBrokenAnswer()) {
        AxFormAnswers::showFailure(v, QStringLiteral("电子合同查询失败"));
        end(false);
        return true;
    }
    bool found = false;
    for (const QMap<QString, QString>& r : axOtcRows(*answer))
        found = found || r.value(QStringLiteral("prod_code"), order_.code) == order_.code;
    order_.facts.signedKnown = found;
    advance();
    return true;
}

void AxOtcGateRunner::showAgreement()
{
    const axp::Size s = axp::Screen::main().pageSize();
    auto* view = new AxSignContractView(axp::Rect(0, 0, s.width(), s.height()));
    view->setObjectName(QStringLiteral("otcSignatureAgreement"));
    view->setTitle(QStringLiteral("电子签名约定书"));
    QString doc = configText("etc_agreement_doc_details");
    view->setContent(doc.replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    view->setPrompt(QStringLiteral("我已详细阅读,并完全接受上述条款"));
    view->setTag(kAgreementTag);
    view->setDelegate(this);
    dialog_ = view;
    view->showContract();
}

void AxOtcGateRunner::signContractViewDissmissWithButtonIndex(AxSignContractView* view, qint64 index)
{
    if (!running_ || view->tag() != kAgreementTag)
        return;
    if (index != 0) {
        end(false);
        return;
    }
    auto p = std::make_shared<AxCustomerAddAuthority>();
    if (const AxUserTradeInfoModels* m = sessionRecord())
        m->setLoginInfoToPacket(*p);
    const QString right = configText("etc_agreement_right_tag").trimmed();
    p->setClientRights(right.isEmpty() ? QStringLiteral("e") : right);
    pending_ = Pending::Right;
    if (!AxMoneyLifecycle::sharedManager().submit(std::make_unique<AxMoneyRequest>(p), this))
        end(false);
}

void AxOtcGateRunner::showContract()
{
    const double kw = axp::Window::keyWindow() ? axp::Window::keyWindow()->bounds().width() : axp::Screen::main().width();
    auto* view = new AxFundSignContractView(axp::Rect(20, 60, kw - 40, 380));
    view->setObjectName(QStringLiteral("otcProductContract"));
    view->setDelegate(this);
    view->setEContractType(1);
    view->setEContractShowType(1);
    QString url = order_.contentUrl;
    if (configText("custumer_type_flag") == QLatin1String("dunmere"))
        url += order_.code;
    view->setContentURL(url);
    view->setFundCode(order_.code);
    dialog_ = view;
    view->showInFront();
}

void AxOtcGateRunner::SignContract(AxFundSignContractViewBase*, int tag)
{
    if (!running_)
        return;
    if (tag != AxFundSignContractViewBase::kAgree) {
        end(false);
        return;
    }
    if (order_.facts.signedKnown.value_or(false)) {
        order_.facts.contractAccepted = true;
        advance();
        return;
    }
    auto p = std::make_shared<AxOTCEtcContractSign>();
    stampAndAddress(*p);
    p->setProdCode(order_.code);
    p->setProdtaNo(order_.taNo);
    p->setSubRiskFlag(QStringLiteral("a"));
    AxMoneyContext c;
    c.security = order_.code;
    pending_ = Pending::Signing;
    if (!AxMoneyLifecycle::sharedManager().submit(std::make_unique<AxMoneyRequest>(p, c), this))
        end(false);
}

void AxOtcGateRunner::showRiskConfirm()
{
    const AxUserTradeInfoModels* m = sessionRecord();
    QString name = m ? m->corpRiskLevelName : QString();
    if (name.isEmpty())
        name = axOtcRiskLevelName(order_.facts.clientLevel);
    if (name.isEmpty())
        name = QStringLiteral("未知");
    auto* alert = new axp::AlertView(QStringLiteral("风险确认"),
                                     QStringLiteral("当前账户风险等级：%1,产品风险等级大于账户风险等级\r是否确定购买？").arg(name),
                                     this, QStringLiteral("确定"), {QStringLiteral("取消")});
    alert->setTag(kRiskTag);
    alert->show();
}

void AxOtcGateRunner::willPresentAlertView(axp::AlertView* alert) { AxConfigrationHelpers::formatMessageContent(alert, 10); }

void AxOtcGateRunner::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (alert->tag() != kRiskTag || !running_)
        return;
    if (index != 0) {
        end(false);
        return;
    }
    order_.facts.riskAccepted = true;
    advance();
}

bool AxOtcGateRunner::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const Pending was = pending_;
    pending_ = Pending::None;
    if (!running_ || was == Pending::None)
        return false;
    if (!o.placed()) {
        end(false);
        AxMoneyLifecycle::notify(o);
        return true;
    }
    if (was == Pending::Right) {
        if (AxUserTradeInfoModels* m = sessionRecord()) {
            if (!m->clientRights.contains(QLatin1Char('e')))
                m->clientRights += QLatin1Char('e');
            m->authorityStatus = QStringLiteral("1");
        }
        order_.facts.rightHeld = true;
    } else {
        order_.facts.contractAccepted = true;
        order_.facts.signedKnown = true;
    }
    advance();
    return true;
}

} // namespace ax
