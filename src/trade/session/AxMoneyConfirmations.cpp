// The lifecycle's confirmations: the box drawn from the request that "确定" sends, its
// answer (sent, after the page's gate when it has one; or cancelled), and its withdrawal
// when the page's form changes under it or the page goes. Nothing is sent from here but
// through a new flight (AxMoneyFlights.cpp).
#include "trade/session/AxMoneyLifecycleParts.h"

#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigrationHelpers.h"

namespace ax {

using namespace moneylife;

bool AxMoneyLifecycle::confirm(std::unique_ptr<AxMoneyRequest> request, AxMoneyConfirmation confirmation,
                               AxMoneyObserver* observer)
{
    if (!request || !admit(request->function(), observer, true, request.get()))
        return false;
    withdraw(observer); // a gate left waiting by an earlier confirmation
    askSnapshot(*request);
    auto c = std::make_unique<Confirming>();
    c->id = nextId_++;
    c->observer = weakOf(observer);
    c->observerAddress = observer;
    c->request = std::move(request);
    c->confirmation = std::move(confirmation);
    const AxMoneyConfirmation& conf = c->confirmation;
    QString message = conf.message; // lines broken with "\r" show one per line
    auto* alert = new axp::AlertView(conf.title, message.replace(QLatin1Char('\r'), QLatin1Char('\n')), alertLink_.get(),
                                     QString(),
                                     conf.cancelTitle.isEmpty() ? QStringList{conf.confirmTitle}
                                                                : QStringList{conf.confirmTitle, conf.cancelTitle});
    if (conf.messageIndent > 0)
        AxConfigrationHelpers::formatMessageContent(alert, conf.messageIndent);
    c->alert = alert;
    const std::uint64_t id = c->id;
    alertLink_->ids_[alert] = id;
    confirming_[id] = std::move(c);
    alert->show();
    if (!alert->isVisible()) {
        // No window to ask in: nothing is confirmed, nothing goes out.
        alertLink_->forget(alert);
        confirming_.erase(id);
        delete alert;
        return false;
    }
    AxAppDelegate::addTradeConfirmAlertView(alert);
    return true;
}

void AxMoneyLifecycle::confirmationAnswered(std::uint64_t id, bool confirmed)
{
    auto it = confirming_.find(id);
    if (it == confirming_.end() || it->second->gating)
        return;
    Confirming& c = *it->second;
    c.alert = nullptr;
    if (!confirmed) {
        std::function<void()> cancelled = std::move(c.confirmation.cancelled);
        confirming_.erase(it);
        if (cancelled)
            cancelled();
        return;
    }
    const std::uint64_t given = generation();
    auto send = [given, id] {
        AxMoneyLifecycle* self = liveLifecycle(given);
        if (!self)
            return;
        auto found = self->confirming_.find(id);
        if (found == self->confirming_.end())
            return;
        std::unique_ptr<Confirming> done = std::move(found->second);
        self->confirming_.erase(found);
        AxMoneyObserver* observer = done->observer.get();
        if (done->observerAddress && !observer)
            return; // the page went while its gate ran: nothing was confirmed for good
        std::shared_ptr<Flight> f = self->newFlight(observer);
        self->sendPart(f, std::move(done->request));
    };
    if (!c.confirmation.gate) {
        send();
        return;
    }
    c.gating = true;
    auto once = std::make_shared<bool>(false);
    auto gate = c.confirmation.gate;
    gate(
        [once, send] {
            if (*once)
                return;
            *once = true;
            send();
        },
        [given, once, id] {
            if (*once)
                return;
            *once = true;
            if (AxMoneyLifecycle* self = liveLifecycle(given))
                self->confirming_.erase(id);
        });
}

void AxMoneyLifecycle::withdraw(AxMoneyObserver* observer)
{
    for (auto it = confirming_.begin(); it != confirming_.end();) {
        if (!isOf(*it->second, observer)) {
            ++it;
            continue;
        }
        std::unique_ptr<Confirming> c = std::move(it->second);
        it = confirming_.erase(it);
        if (c->alert) {
            alertLink_->forget(c->alert);
            c->alert->dismissWithClickedButtonIndex(-1, false);
        }
    }
}

void AxMoneyLifecycle::observerGone(const AxMoneyObserver* observer)
{
    withdraw(const_cast<AxMoneyObserver*>(observer));
}

} // namespace ax
