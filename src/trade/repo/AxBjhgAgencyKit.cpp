#include "trade/repo/AxBjhgAgencyKit.h"

#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "trade/repo/AxBusinessSupportForDUNM.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

AxBjhgSupplementaryAgreement::Gate AxBjhgSupplementaryAgreement::gate()
{
    return [this](std::function<void()> proceed, std::function<void()> abandon) {
        proceed_ = std::move(proceed);
        abandon_ = std::move(abandon);
        const axp::Size s(axp::Screen::main().width(), axp::Screen::main().height());
        auto* view = new AxSignContractView(axp::Rect(0, 0, s.width(), s.height()));
        view->setTitle(QStringLiteral("溪伴盈补充协议"));
        view->setContent(AxBusinessSupportForDUNM::readFile(QStringLiteral("agency_business_protocol"), QStringLiteral("txt")));
        view->setPrompt(QStringLiteral("我已详细阅读,并完全接受上述条款"));
        view->setDelegate(this);
        view_ = view;
        view->showContract();
    };
}

void AxBjhgSupplementaryAgreement::dismiss()
{
    if (view_)
        view_->onSignContractDispose(1);
}

void AxBjhgSupplementaryAgreement::signContractViewDissmissWithButtonIndex(AxSignContractView* view, qint64 index)
{
    if (view != view_)
        return;
    auto proceed = std::exchange(proceed_, {});
    auto abandon = std::exchange(abandon_, {});
    if (index == 0 && proceed)
        proceed();
    else if (abandon)
        abandon();
}

std::shared_ptr<AxTradePacket> AxBjhgAgencyKit::stamped(std::shared_ptr<AxTradePacket> p)
{
    const AxUserTradeInfoModels* a = AxTradeConfigration::sharedManager().usermodels();
    if (!a || !p)
        return nullptr;
    p->setSubSystemNo(103);
    if (p->getRowCount() < 2)
        p->appendRow();
    a->setLoginInfoToPacket(*p);
    return p;
}

void AxBjhgAgencyKit::sendCapitalQuery(AxNetworkListener* listener, int sender)
{
    auto p = stamped(std::make_shared<AxTradePacket>(405));
    if (!p)
        return;
    p->insertValue(QStringLiteral("0"), QStringLiteral("money_type"));
    AxNetEvent e(p);
    e.setSenderId(sender);
    AxNetworkController::sendRequest(e, listener);
}

void AxBjhgAgencyKit::layoutButtons(axp::Button* confirm, axp::Button* reset, double W, double y, bool confirmOnly)
{
    const double half = (W - 16) / 2;
    reset->setHidden(confirmOnly);
    if (confirmOnly) {
        confirm->setFrame(axp::Rect((W - half) / 2, y, half, 30));
    } else {
        reset->setFrame(axp::Rect(4, y, half, 30));
        confirm->setFrame(axp::Rect(half + 12, y, half, 30));
    }
}

void AxBjhgAgencyKit::submit(std::unique_ptr<AxMoneyRequest> r, int kind, AxMoneyObserver* observer)
{
    if (!r)
        return;
    r->setTag(kind);
    AxMoneyLifecycle::sharedManager().submit(std::move(r), observer);
}

QString AxBjhgAgencyKit::serialOf(const AxMoneyOutcome& o)
{
    return o.answer ? o.answer->getStringValue(QStringLiteral("serial_no")).value_or(QString()) : QString();
}

void AxBjhgAgencyKit::showFailure(const AxMoneyOutcome& o) { message(o.text.isEmpty() ? QStringLiteral("请求失败") : o.text); }

void AxBjhgAgencyKit::message(const QString& text) { AxConfigrationHelpers::MessageBox(text, QStringLiteral("提示")); }

} // namespace ax
