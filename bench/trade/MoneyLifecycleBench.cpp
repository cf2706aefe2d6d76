// The money-moving roads of the one request lifecycle, one benchmark engine over the rows
// of its table: for each row a logged-in account confirms a request of that function, and
// the lifecycle sends it over the trade link to the peer, which answers it placed. Two
// roads, each timed beside a bare socket round trip of the same run:
//  - BM_MoneyConfirmToWire/<row>: from the tap on the confirmation's "确定" to the request
//    read off the wire by the counter;
//  - BM_MoneyAnswerToDrawnOutcome/<row>: from the counter's answer on the client's socket
//    (its bytes written there) to the outcome drawn on screen (judged, matched to its
//    request, worded and shown as the notice, and the window's own repaint of it done: what
//    the screen's update draws, on a screen of the phone's scale).
// Each road and its reference start with the event loop quiet: nothing left to draw or
// delete of the step before, so that neither pays for the other's work.
// The rows: the first of each kind (every wording) and the first of each counter system
// (every link and stamp), but the OPWA back office's; every row takes the same road
// through the lifecycle.
#include "../common/BareEcho.h"
#include "../common/BenchTradeSession.h"

#include "network/AxTradePacket.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "trade/session/AxMoneyLifecycle.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using axbench::serveUntil;

double ns(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::nano>(b - a).count(); }

// A page that leaves the outcome's words to the lifecycle (its notice).
class NoticeObserver : public ax::AxMoneyObserver {
public:
    bool moneyRequestDidFinish(const ax::AxMoneyOutcome& o) override
    {
        ++finished;
        placed += o.placed() ? 1 : 0;
        return false;
    }
    int finished = 0, placed = 0;
};

// The window the outcome shows in: notes when its own repaint (the update the screen
// takes) has drawn an alert.
class ScreenWindow : public axp::Window {
public:
    using axp::Window::Window;
    int drawsWithAlert = 0;
    Clock::time_point drawnAt;

protected:
    bool event(QEvent* e) override
    {
        const bool update = e->type() == QEvent::UpdateRequest;
        const bool handled = axp::Window::event(e);
        if (update && !axp::AlertView::visibleAlerts().isEmpty()) {
            drawnAt = Clock::now();
            ++drawsWithAlert;
        }
        return handled;
    }
};

// Serves what the loop holds now (posted events, deletions, the window's repaint) until
// nothing is left of the step before.
void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// One logged-in account, the window alerts show in, and the bare echo: made once, for
// every row's benchmark.
struct World {
    World()
    {
        window.makeKeyAndVisible();
        failed = session.login();
    }
    axbench::TradeSession session;
    ScreenWindow window{axp::Rect(0, 0, 320, 568)};
    NoticeObserver observer;
    const char* failed = nullptr;
    std::unique_ptr<axbench::BareEcho> echo = std::make_unique<axbench::BareEcho>();
};

World& world()
{
    static World* w = new World(); // lives to the process's end: the links outlive the benchmarks
    return *w;
}

constexpr int kOpwaSystemNo = 14;

std::vector<const ax::AxMoneyFunction*> representativeRows()
{
    std::vector<const ax::AxMoneyFunction*> rows;
    std::set<int> kinds, systems;
    for (const ax::AxMoneyFunction& f : ax::AxMoneyFunctions::all()) {
        // The OPWA back office's requests and answers are of a packet family of their own;
        // the engine builds the counters' trade packets.
        if (f.system == kOpwaSystemNo)
            continue;
        const bool newKind = kinds.insert(int(f.kind)).second;
        const bool newSystem = systems.insert(f.system).second;
        if (newKind || newSystem)
            rows.push_back(&f);
    }
    return rows;
}

// What the counter answers a placed request of `fn`, with the counter's number for it: each
// request's own, so that no notice's words are those of the one before.
axpeer::Answer placedAnswer(const ax::AxMoneyFunction& fn, int number)
{
    axpeer::Answer a;
    a.columns = {QStringLiteral("error_no"), QStringLiteral("error_info")};
    a.rows = {{QStringLiteral("0"), QString()}};
    if (*fn.numberColumn) {
        a.columns << QString::fromLatin1(fn.numberColumn);
        a.rows[0] << QString::number(number);
    }
    return a;
}

enum class Road { ConfirmToWire, AnswerToDrawn };

void moneyRoad(benchmark::State& state, const ax::AxMoneyFunction* fn, Road road)
{
    World& w = world();
    if (w.failed) {
        state.SkipWithError(w.failed);
        return;
    }
    Clock::time_point onWire;
    std::optional<axpeer::Request> kept;
    int number = 1024;
    // The counter keeps the request; its answer is written once the client is quiet.
    w.session.peer.addHandler(fn->system, fn->function, [&](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        onWire = Clock::now();
        kept = r;
        return std::nullopt;
    });
    ax::AxMoneyLifecycle& lifecycle = ax::AxMoneyLifecycle::sharedManager();
    const int finishedAtStart = w.observer.finished, placedAtStart = w.observer.placed;
    double ours = 0, ref = 0;
    for (auto _ : state) {
        state.PauseTiming();
        settle();
        state.ResumeTiming();
        const auto r0 = Clock::now();
        w.echo->roundTrip();
        ref += ns(r0, Clock::now());

        auto packet = std::make_shared<ax::AxTradePacket>(fn->function);
        packet->setSubSystemNo(fn->system);
        w.session.session().usermodels()->setLoginInfoToPacket(*packet);
        packet->insertValue(QStringLiteral("600000"), QStringLiteral("stock_code"));
        packet->insertValue(QStringLiteral("100"), QStringLiteral("entrust_amount"));
        auto request = std::make_unique<ax::AxMoneyRequest>(packet);
        ax::AxMoneyConfirmation confirmation;
        confirmation.message = QStringLiteral("证券代码：%1\r委托数量：%2")
                                   .arg(request->value(QStringLiteral("stock_code")),
                                        request->value(QStringLiteral("entrust_amount")));
        const int finishedBefore = w.observer.finished;
        if (!lifecycle.confirm(std::move(request), std::move(confirmation), &w.observer)) {
            state.SkipWithError("the lifecycle did not confirm");
            break;
        }
        axp::AlertView* alert = lifecycle.openConfirmation(&w.observer);
        int sendIndex = -1;
        for (int i = 0; alert && i < alert->numberOfButtons(); ++i)
            if (alert->buttonTitleAtIndex(i) == QStringLiteral("确定"))
                sendIndex = i;
        if (sendIndex < 0) {
            state.SkipWithError("no confirmation to tap");
            break;
        }
        kept.reset();
        const auto tap = Clock::now();
        alert->pressButtonAtIndex(sendIndex);
        if (!serveUntil([&] { return kept.has_value(); }, 3000)) {
            state.SkipWithError("the request did not reach the counter");
            break;
        }
        // The counter answers after the client has drawn the closed confirmation.
        state.PauseTiming();
        settle();
        w.window.drawsWithAlert = 0;
        const axpeer::Answer answer = placedAnswer(*fn, ++number);
        const bool quiet = axp::AlertView::visibleAlerts().isEmpty() && w.observer.finished == finishedBefore;
        state.ResumeTiming();
        if (!quiet) {
            state.SkipWithError("an alert or an outcome came before the answer");
            break;
        }
        w.session.peer.reply(*kept, answer);
        const auto answered = Clock::now(); // the answer's bytes are on the client's socket
        // Drawn: the notice on screen, in the window's own repaint.
        if (!serveUntil([&] { return w.observer.finished > finishedBefore && w.window.drawsWithAlert > 0; }, 3000)) {
            state.SkipWithError("no outcome drawn");
            break;
        }
        ours += road == Road::ConfirmToWire ? ns(tap, onWire) : ns(answered, w.window.drawnAt);
        state.PauseTiming();
        for (axp::AlertView* a : axp::AlertView::visibleAlerts())
            a->pressButtonAtIndex(0);
        settle();
        state.ResumeTiming();
    }
    w.session.peer.removeHandler(fn->system, fn->function);
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ours_us"] = ours / n / 1e3;
    state.counters["ref_ns"] = ref / n;
    state.counters["ratio"] = ref > 0 ? ours / ref : 0;
    if (w.observer.placed - placedAtStart != w.observer.finished - finishedAtStart)
        state.SkipWithError("an outcome was not placed");
    state.SetLabel(fn->key);
}

const bool registered = [] {
    for (const ax::AxMoneyFunction* fn : representativeRows()) {
        benchmark::RegisterBenchmark((std::string("BM_MoneyConfirmToWire/") + fn->key).c_str(), moneyRoad, fn,
                                     Road::ConfirmToWire);
        benchmark::RegisterBenchmark((std::string("BM_MoneyAnswerToDrawnOutcome/") + fn->key).c_str(), moneyRoad, fn,
                                     Road::AnswerToDrawn);
    }
    return true;
}();

} // namespace
