#pragma once
// One watcher of what the pages ask and hear: the request lifecycle hears the lists a held
// business waits for, whichever page asks them. `sent` sees each request the controller sends
// with a listener and says whether it wants the answer; `heard` then sees that answer (or its
// time-out) before the request's listener does.
//
//   AxAnswerWatch::set([](const AxNetEvent& request) { return wanted(request); },
//                      [](const AxNetEvent& answer) { ... });
//
// Main thread only, as sending from pages and the deliveries are; other threads' requests are
// not watched. With no watcher a request costs the test of a function object.
#include <functional>

namespace ax {

class AxNetEvent;

class AxAnswerWatch {
public:
    using Sent = std::function<bool(const AxNetEvent& request)>;
    using Heard = std::function<void(const AxNetEvent& answer)>;

    // Installs the watcher (empty functions: none); the answers wanted so far are forgotten.
    static void set(Sent sent, Heard heard);

    // The controller's side: a request going out with a listener, an answer being delivered.
    static void requestSent(const AxNetEvent& request);
    static void answerDelivered(const AxNetEvent& answer);
};

} // namespace ax
