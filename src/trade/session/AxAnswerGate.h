#pragma once
// The keyed answers of a trade form (widgets/form/AxFormAnswers) bound to the one request
// lifecycle: every change refresh() finds withdraws the owner's open confirmation
// (AxMoneyLifecycle::withdraw), so nothing confirmed for the old inputs goes out; a request
// is stamped with the form's key when it is built, and confirm() hands it to the lifecycle
// only while the form still has that key, so a confirmation is drawn only from the
// figures of the request being confirmed.
//
//   AxAnswerGate gate_{this};  // the page is the AxMoneyObserver
//   gate_.declare(kBuyable, [this] { return AxFormKey{{AxFormKey::Security, codeText()},
//                                                    {AxFormKey::Account, accountKey_}}; })
//        .clears([this] { availableLabel_->setText(QStringLiteral("--")); });
//   gate_.send(ev, kBuyable, this);                      // asks for the key of now
//   if (gate_.take(event)) responseForAvailableBuy(event); // only the current key's answer
//   void Page::setSecurity(...) { ...; gate_.refresh(); } // clears, withdraws, asks again
//   gate_.stamp(context);  ...  gate_.confirm(std::move(request), confirmation);
//
// Pages keep one gate per form, on the main thread.
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxFormAnswers.h"

#include <cstdint>
#include <memory>

namespace ax {

class AxNetEvent;

class AxAnswerGate : public AxFormAnswers {
public:
    // `owner` (may be null) has its open confirmation withdrawn on every change.
    explicit AxAnswerGate(AxMoneyObserver* owner = nullptr);

    // The form's key now into the context of a request being built.
    void stamp(AxMoneyContext& context) const;
    // True while the form has the key `context` was stamped with.
    bool holds(const AxMoneyContext& context) const { return context.key == key(); }
    // The lifecycle's confirm() for `request` as the owner, only while the form still has
    // the key the request was stamped with; false, nothing shown, otherwise.
    bool confirm(std::unique_ptr<AxMoneyRequest> request, AxMoneyConfirmation confirmation);

private:
    AxMoneyObserver* owner_;
};

} // namespace ax
