#include "trade/session/AxAnswerGate.h"

#include "network/AxNetEvent.h"

namespace ax {

AxAnswerGate::AxAnswerGate(AxMoneyObserver* owner) : owner_(owner)
{
    setOnChange([this] {
        if (owner_)
            AxMoneyLifecycle::sharedManager().withdraw(owner_);
    });
}

void AxAnswerGate::stamp(AxMoneyContext& context) const
{
    context.key = key();
}

bool AxAnswerGate::confirm(std::unique_ptr<AxMoneyRequest> request, AxMoneyConfirmation confirmation)
{
    if (!request || !holds(request->context()))
        return false;
    return AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(confirmation), owner_);
}

} // namespace ax
