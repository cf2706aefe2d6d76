#pragma once
// Who read an answer by its moment. Every answer the controller hands to a listener is
// handed inside a delivery; the keyed answers of a form (widgets/form/AxFormAnswers) mark
// the delivery under way as judged when they match it to one of their requests (applied or
// dropped as another moment's). An observer, when one is installed, hears of every delivery
// once the listener has returned: the listener (null when it went away in its handler), its
// class, the answer, and whether it was so judged.
// A page that applies an answer by its sender or function id alone leaves its deliveries
// unjudged, and the pages' check (tests/trade_answers) names it.
//
//   AxAnswerAudit::setObserver([](AxNetworkListener* l, const std::type_info& t, const AxNetEvent& a,
//                                 bool judged) { ... });
//
// Main thread only, as the deliveries are. With no observer a delivery costs the test of a
// function object.
#include <functional>
#include <typeinfo>

namespace ax {

class AxNetEvent;
class AxNetworkListener;

class AxAnswerAudit {
public:
    using Observer =
        std::function<void(AxNetworkListener* listener, const std::type_info& type, const AxNetEvent& answer, bool judged)>;

    // Installs `observer` (empty: none).
    static void setObserver(Observer observer);
    static bool observing();
    // The delivery under way was judged by the keyed answers of its listener's form.
    static void judged();

    // Hands `answer` to `listener` inside a delivery (the controller's only way to call a
    // listener); returns what the listener returned.
    static bool deliver(AxNetworkListener* listener, AxNetEvent& answer);
};

} // namespace ax
