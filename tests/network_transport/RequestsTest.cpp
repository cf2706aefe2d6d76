// Requests and answers over a live loopback link: delivery on the main loop, frame
// cutting, time-outs, broken streams, lost links, many requests, dead listeners.
#include "TransportFixture.h"

#include <QRandomGenerator>
#include <csignal>

using namespace axtest;

namespace {

axpeer::Answer rowAnswer(const QString& column, const QString& value)
{
    axpeer::Answer a;
    a.columns = {column};
    a.rows = {{value}};
    return a;
}

QByteArray frameBytes(int eventId, int function, const QString& value)
{
    ax::AxNetEvent ev;
    ev.setSubSystemNo(104);
    ev.setFunctionId(function);
    ev.setEventID(eventId);
    ev.setSenderId(7);
    ax::AxBusinessTable t(104, function);
    t.addStringColumn(QStringLiteral("v"));
    t.appendRow();
    t.setStringValue(QStringLiteral("v"), value);
    auto body = t.pack();
    ev.setMessageBody(body.get());
    const ax::AxByteData f = ev.pack();
    return QByteArray(reinterpret_cast<const char*>(f.data()), f.getDatalen());
}

void feed(ax::AxNetworkManager& m, const QByteArray& bytes)
{
    m.onNetRecv(ax::AxByteData::initWith(bytes.constData(), static_cast<int>(bytes.size())), true);
}

} // namespace

TEST_F(TransportTest, AnswerReachesItsListenerOnTheMainLoopAfterAuthentication)
{
    ASSERT_TRUE(startTcpPeer());
    peer.setAnswer(104, 203, rowAnswer(QStringLiteral("time_stamp"), QStringLiteral("1767225600000")));
    ASSERT_TRUE(connectTcp());
    ASSERT_EQ(status.connects.size(), 1u);
    EXPECT_EQ(status.connects[0], QStringLiteral("peer-mark-1"));
    EXPECT_EQ(mgr->markID(), QStringLiteral("peer-mark-1"));
    ASSERT_EQ(peer.authentications().size(), 1);
    const axpeer::Request auth = peer.authentications()[0];
    EXPECT_EQ(auth.system, 0);
    EXPECT_EQ(auth.reserved.at(QStringLiteral("clientType")), QStringLiteral("Iph"));
    EXPECT_EQ(auth.reserved.at(QStringLiteral("clientUnique")), QStringLiteral("DEV-1"));
    EXPECT_EQ(auth.reserved.at(QStringLiteral("markid")), QString());

    RecordingListener l;
    auto ev = request(104, 203, 203);
    EXPECT_EQ(mgr->postEvent(*ev, &l), 0);
    EXPECT_TRUE(l.got.empty()); // never inside the send call
    ASSERT_TRUE(pump([&] { return !l.got.empty(); }));
    ASSERT_EQ(l.got.size(), 1u);
    EXPECT_EQ(l.got[0].eventId, ev->getEventID());
    EXPECT_EQ(l.got[0].senderId, 203);
    EXPECT_EQ(l.got[0].returnCode, 0);
    EXPECT_EQ(l.got[0].firstValue, QStringLiteral("1767225600000"));
    ASSERT_EQ(peer.requestsFor(104, 203).size(), 1);
    EXPECT_EQ(peer.requestsFor(104, 203)[0].senderId, 203);
    EXPECT_EQ(mgr->pendingRequestCount(), 0);
}

TEST_F(TransportTest, FramesAreCutWhateverTheReadBoundaries)
{
    mgr->setIsCanSendDirectly(true); // records without a link
    RecordingListener a, b;
    auto ea = request(104, 1, 1), eb = request(104, 2, 2);
    ASSERT_EQ(mgr->postEvent(*ea, &a), 0);
    ASSERT_EQ(mgr->postEvent(*eb, &b), 0);

    // Two frames in one read.
    feed(*mgr, frameBytes(ea->getEventID(), 1, QStringLiteral("A")) + frameBytes(eb->getEventID(), 2, QStringLiteral("B")));
    ASSERT_TRUE(pump([&] { return a.got.size() + b.got.size() == 2; }));
    EXPECT_EQ(a.got.at(0).firstValue, QStringLiteral("A"));
    EXPECT_EQ(b.got.at(0).firstValue, QStringLiteral("B"));

    // One frame over three reads, the first ending inside the head.
    auto ec = request(104, 3, 3);
    RecordingListener c;
    ASSERT_EQ(mgr->postEvent(*ec, &c), 0);
    const QByteArray f = frameBytes(ec->getEventID(), 3, QStringLiteral("C"));
    feed(*mgr, f.left(2));
    feed(*mgr, f.mid(2, 10));
    settle();
    EXPECT_TRUE(c.got.empty());
    feed(*mgr, f.mid(12));
    ASSERT_TRUE(pump([&] { return !c.got.empty(); }));
    settle();
    EXPECT_EQ(c.got.size(), 1u);
    EXPECT_EQ(c.got[0].firstValue, QStringLiteral("C"));
    EXPECT_EQ(a.got.size(), 1u);
    EXPECT_EQ(b.got.size(), 1u);
}

TEST(ReceiveBuffer, LargeAnswerDoesNotKeepItsMemoryOnceCut)
{
    const QByteArray large = frameBytes(600, 1, QString(100000, QLatin1Char('L')));
    const QByteArray small = frameBytes(601, 2, QStringLiteral("S"));
    ax::AxFrameCutter cutter;
    QList<QByteArray> frames;
    auto feedCutter = [&](const QByteArray& bytes) {
        for (qsizetype i = 0; i < bytes.size(); i += 1024) {
            const QByteArray part = bytes.mid(i, 1024);
            cutter.append(part.constData(), static_cast<int>(part.size()));
            std::span<const std::uint8_t> f;
            while (cutter.next(f) == ax::AxFrameCutter::Result::Frame)
                frames.append(QByteArray(reinterpret_cast<const char*>(f.data()), static_cast<qsizetype>(f.size())));
        }
    };
    // While bytes of the next frame wait they are kept; once nothing waits, the grown
    // buffer is given back.
    feedCutter(large + small.left(3));
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0], large);
    EXPECT_EQ(cutter.pendingBytes(), 3);
    feedCutter(small.mid(3));
    ASSERT_EQ(frames.size(), 2);
    EXPECT_EQ(frames[1], small);
    EXPECT_EQ(cutter.pendingBytes(), 0);
    EXPECT_LE(cutter.capacity(), 10240);

    feedCutter(large);
    ASSERT_EQ(frames.size(), 3);
    EXPECT_EQ(frames[2], large);
    EXPECT_LE(cutter.capacity(), 10240);
}

TEST_F(TransportTest, PeerSplitAndCoalescedAnswersAreEachDeliveredOnce)
{
    ASSERT_TRUE(startTcpPeer());
    peer.setAnswer(104, 203, rowAnswer(QStringLiteral("v"), QStringLiteral("x")));
    ASSERT_TRUE(connectTcp());
    RecordingListener l;
    peer.injectFault(axpeer::Fault::Split, 1, 3);
    peer.injectFault(axpeer::Fault::Coalesce, 1, 2);
    std::vector<std::unique_ptr<ax::AxNetEvent>> evs;
    for (int i = 0; i < 3; ++i) {
        evs.push_back(request(104, 203, i));
        ASSERT_EQ(mgr->postEvent(*evs.back(), &l), 0);
    }
    ASSERT_TRUE(pump([&] { return peer.requests().size() == 3; }));
    vclock.clock.advance(5); // the split pieces go out one clock tick apart
    ASSERT_TRUE(pump([&] { return l.got.size() == 3; }));
    settle();
    EXPECT_EQ(l.got.size(), 3u);
}

TEST_F(TransportTest, RequestTooLargeForOneFrameIsRefusedAtOnce)
{
    ASSERT_TRUE(startTcpPeer());
    peer.setAnswer(104, 203, rowAnswer(QStringLiteral("v"), QStringLiteral("x")));
    ASSERT_TRUE(connectTcp());
    // The body alone fills a frame; with its tags the payload passes the limit.
    const QByteArray big(ax::AxNetEvent::kMaxFrameLength, 'x');
    const ax::AxByteData body = ax::AxByteData::initWith(big.constData(), static_cast<int>(big.size()));
    ax::AxNetEvent withListener(104, 1, &body);
    withListener.setSenderId(5);
    RecordingListener l;
    EXPECT_EQ(mgr->postEvent(withListener, &l), ax::AxNetworkManager::kTooLarge);
    EXPECT_TRUE(l.got.empty()); // never inside the send call
    EXPECT_EQ(mgr->pendingRequestCount(), 0);
    ASSERT_TRUE(pump([&] { return !l.got.empty(); }));
    EXPECT_EQ(l.got[0].eventId, withListener.getEventID());
    EXPECT_EQ(l.got[0].senderId, 5);
    EXPECT_EQ(l.got[0].returnCode, 1);
    EXPECT_EQ(l.got[0].errorNo, ax::AxNetworkManager::kErrTooLarge);
    EXPECT_FALSE(l.got[0].errorInfo.isEmpty());

    ax::AxNetEvent withoutListener(104, 2, &body);
    EXPECT_EQ(mgr->postEvent(withoutListener), ax::AxNetworkManager::kTooLarge);

    // Nothing of them reached the peer, and the link still carries ordinary requests.
    auto small = request(104, 203, 6);
    ASSERT_EQ(mgr->postEvent(*small, &l), 0);
    ASSERT_TRUE(pump([&] { return l.got.size() == 2; }));
    EXPECT_EQ(l.got[1].returnCode, 0);
    vclock.clock.advance(20000); // past every time-out: nothing else arrives
    settle();
    EXPECT_EQ(l.got.size(), 2u);
    EXPECT_TRUE(peer.requestsFor(104, 1).isEmpty());
    EXPECT_TRUE(peer.requestsFor(104, 2).isEmpty());
}

TEST_F(TransportTest, UnansweredRequestTimesOutAtItsTimeOut)
{
    ASSERT_TRUE(startTcpPeer());
    ASSERT_TRUE(connectTcp());
    mgr->setTimeOut(12000);
    struct Case {
        int eventTimeoutMs;
        axp::Millis expiresAfter;
    };
    // 999 ms carries 0 s and so the manager's 12 s; 1500 ms carries 1 s.
    for (const Case& tc : {Case{0, 12000}, Case{999, 12000}, Case{1500, 1000}}) {
        SCOPED_TRACE(tc.eventTimeoutMs);
        RecordingListener l;
        auto ev = request(104, 999, 42); // nothing answers it
        ev->setEventTimeout(tc.eventTimeoutMs);
        ASSERT_EQ(mgr->postEvent(*ev, &l), 0);
        vclock.clock.advance(tc.expiresAfter - 100);
        settle();
        EXPECT_TRUE(l.got.empty());
        vclock.clock.advance(100);
        ASSERT_TRUE(pump([&] { return !l.got.empty(); }));
        EXPECT_EQ(l.got[0].returnCode, 1);
        EXPECT_EQ(l.got[0].errorNo, -102);
        EXPECT_EQ(l.got[0].errorInfo, QStringLiteral("似乎无法连接到服务器，请稍后重试一下"));
        EXPECT_EQ(l.got[0].eventId, ev->getEventID());
        EXPECT_EQ(l.got[0].senderId, 42);
    }
    mgr->setCustomNetErrorInfo(QStringLiteral("无法连接到服务器，请稍后重试一下"));
    RecordingListener l;
    auto ev = request(104, 999, 1);
    ASSERT_EQ(mgr->postEvent(*ev, &l), 0);
    vclock.clock.advance(12000);
    ASSERT_TRUE(pump([&] { return !l.got.empty(); }));
    EXPECT_EQ(l.got[0].errorInfo, QStringLiteral("无法连接到服务器，请稍后重试一下"));
}

TEST_F(TransportTest, BrokenFrameHeadFailsEveryPendingRequestAndClosesTheLink)
{
    for (axpeer::Fault fault : {axpeer::Fault::BadCheck, axpeer::Fault::ZeroLength, axpeer::Fault::OverLength}) {
        SCOPED_TRACE(static_cast<int>(fault));
        mgr = ax::AxNetworkManager::initWithNoRetainListener();
        mgr->setStatusdelegate(&status);
        status = RecordingStatus();
        ASSERT_TRUE(startTcpPeer());
        peer.setAnswer(104, 203, rowAnswer(QStringLiteral("v"), QStringLiteral("x")));
        ASSERT_TRUE(connectTcp());

        // A request made while the stream is being discarded is refused, not dropped.
        RecordingListener during;
        std::unique_ptr<ax::AxNetEvent> evDuring = request(104, 1, 9);
        std::int64_t duringCode = 0;
        status.onCloseHook = [&] { duringCode = mgr->postEvent(*evDuring, &during); };

        RecordingListener waiting, broken;
        auto e1 = request(104, 999, 1); // unanswered
        auto e2 = request(104, 203, 2); // its answer is broken
        ASSERT_EQ(mgr->postEvent(*e1, &waiting), 0);
        peer.injectFault(fault);
        ASSERT_EQ(mgr->postEvent(*e2, &broken), 0);
        ASSERT_TRUE(pump([&] { return !waiting.got.empty() && !broken.got.empty() && !during.got.empty(); }));
        for (const Got& g : {waiting.got[0], broken.got[0]}) {
            EXPECT_EQ(g.returnCode, 1);
            EXPECT_EQ(g.errorNo, -102);
            EXPECT_EQ(g.errorInfo, QStringLiteral("连接超时"));
        }
        EXPECT_EQ(waiting.got[0].senderId, 1);
        EXPECT_EQ(broken.got[0].senderId, 2);
        EXPECT_NE(duringCode, 0);
        EXPECT_EQ(during.got[0].returnCode, -20140822);
        EXPECT_EQ(during.got[0].errorInfo, QStringLiteral("连接失败"));
        EXPECT_GE(status.closes, 1);
        EXPECT_FALSE(mgr->isConnected());
        EXPECT_FALSE(mgr->connection()->dataSendStatus());
        status.onCloseHook = nullptr;
        mgr.reset();
        peer.stop();
        settle();
    }
}

TEST_F(TransportTest, PeerEndingTheStreamFailsPendingRequestsAtOnce)
{
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        mgr = ax::AxNetworkManager::initWithNoRetainListener();
        mgr->setStatusdelegate(&status);
        status = RecordingStatus();
        ASSERT_TRUE(startTcpPeer());
        ASSERT_TRUE(connectTcp());
        RecordingListener l;
        auto ev = request(104, 999, 5);
        ASSERT_EQ(mgr->postEvent(*ev, &l), 0);
        ASSERT_TRUE(pump([&] { return peer.requests().size() == 1; }));
        const axp::Millis before = vclock.clock.monotonicMs();
        reset ? peer.resetConnections() : peer.closeConnections();
        ASSERT_TRUE(pump([&] { return !l.got.empty() && status.fails > 0; }));
        EXPECT_EQ(vclock.clock.monotonicMs(), before); // not by a time-out
        EXPECT_EQ(l.got[0].errorNo, -102);
        EXPECT_EQ(l.got[0].errorInfo, QStringLiteral("连接超时"));
        EXPECT_EQ(status.closes, 1);
        EXPECT_EQ(status.fails, 1);
        mgr.reset();
        peer.stop();
        settle();
    }
}

TEST_F(TransportTest, ThousandRequestsAnsweredInRandomOrderReachTheirListenersOnce)
{
    ASSERT_TRUE(startTcpPeer());
    QList<axpeer::Request> held;
    peer.addHandler(104, 500, [&](const axpeer::Request& r) {
        held.append(r);
        return std::optional<axpeer::Answer>();
    });
    ASSERT_TRUE(connectTcp());
    constexpr int kListeners = 10, kRequests = 1000;
    std::vector<RecordingListener> listeners(kListeners);
    std::map<int, int> owner; // event id -> listener
    for (int i = 0; i < kRequests; ++i) {
        auto ev = request(104, 500, i);
        owner[ev->getEventID()] = i % kListeners;
        ASSERT_EQ(mgr->postEvent(*ev, &listeners[i % kListeners]), 0);
    }
    ASSERT_TRUE(pump([&] { return held.size() == kRequests; }, 10000));
    QRandomGenerator rng(20261216);
    for (qsizetype i = held.size() - 1; i > 0; --i)
        held.swapItemsAt(i, rng.bounded(static_cast<int>(i + 1)));
    for (const axpeer::Request& r : held)
        ASSERT_TRUE(peer.reply(r, rowAnswer(QStringLiteral("id"), QString::number(r.eventId))));
    auto total = [&] {
        size_t n = 0;
        for (const auto& l : listeners)
            n += l.got.size();
        return n;
    };
    ASSERT_TRUE(pump([&] { return total() == kRequests; }, 10000));
    settle();
    EXPECT_EQ(total(), static_cast<size_t>(kRequests));
    std::set<int> seen;
    for (int li = 0; li < kListeners; ++li) {
        for (const Got& g : listeners[li].got) {
            EXPECT_EQ(owner.at(g.eventId), li);
            EXPECT_EQ(g.firstValue, QString::number(g.eventId));
            EXPECT_TRUE(seen.insert(g.eventId).second);
        }
    }
    EXPECT_EQ(mgr->pendingRequestCount(), 0);
}

TEST_F(TransportTest, DestroyedOrRemovedListenerHearsNothing)
{
    ASSERT_TRUE(startTcpPeer());
    QList<axpeer::Request> held;
    peer.addHandler(104, 500, [&](const axpeer::Request& r) {
        held.append(r);
        return std::optional<axpeer::Answer>();
    });
    ASSERT_TRUE(connectTcp());
    int deadCalls = 0, removedCalls = 0;
    auto dead = std::make_unique<RecordingListener>(&deadCalls);
    RecordingListener removed(&removedCalls), alive;
    auto e1 = request(104, 500, 1), e2 = request(104, 500, 2), e3 = request(104, 500, 3), e4 = request(104, 999, 4);
    ASSERT_EQ(mgr->postEvent(*e1, dead.get()), 0);
    ASSERT_EQ(mgr->postEvent(*e2, &removed), 0);
    ASSERT_EQ(mgr->postEvent(*e3, &alive), 0);
    ASSERT_EQ(mgr->postEvent(*e4, dead.get()), 0); // would time out
    ASSERT_TRUE(pump([&] { return held.size() == 3; }));
    dead.reset();
    mgr->removeNetResponseListener(&removed);
    for (const axpeer::Request& r : held)
        peer.reply(r, rowAnswer(QStringLiteral("v"), QStringLiteral("late")));
    ASSERT_TRUE(pump([&] { return !alive.got.empty(); }));
    vclock.clock.advance(30000);
    settle();
    EXPECT_EQ(deadCalls, 0);
    EXPECT_EQ(removedCalls, 0);
    EXPECT_EQ(alive.got.size(), 1u);
}

namespace {
volatile std::sig_atomic_t g_sigpipes = 0;
void countSigpipe(int) { g_sigpipes = g_sigpipes + 1; }
} // namespace

TEST_F(TransportTest, WritingToAClosedPeerRaisesNoSigpipe)
{
    struct sigaction sa {}, old {};
    sa.sa_handler = countSigpipe;
    sigemptyset(&sa.sa_mask);
    ASSERT_EQ(sigaction(SIGPIPE, &sa, &old), 0);
    g_sigpipes = 0;
    ASSERT_TRUE(startTcpPeer());
    ASSERT_TRUE(connectTcp());
    // The peer closes; the first write draws its reset, the second meets the broken
    // pipe. No loop turn in between, so the client has not seen the end of the stream.
    peer.closeConnections();
    const QByteArray bytes(4096, 'x');
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        mgr->connection()->send(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<int>(bytes.size()));
    }
    pump([&] { return status.closes > 0; });
    settle();
    sigaction(SIGPIPE, &old, nullptr);
    EXPECT_EQ(g_sigpipes, 0);
    EXPECT_EQ(status.closes, 1);
}

namespace {
// What the acting listeners heard, kept outside them: a listener may end inside its call.
struct Tally {
    std::map<int, int> calls; // by listener tag
    int depth = 0, deepest = 0;
};

class ActingListener : public ax::AxNetworkListener {
public:
    ActingListener(int tag, Tally& tally) : tag_(tag), tally_(tally) {}
    bool onNetResponse(ax::AxNetEvent&) override
    {
        Tally& t = tally_;
        ++t.calls[tag_];
        t.deepest = std::max(t.deepest, ++t.depth);
        // Taken out first: the act may end this listener.
        if (std::function<void()> a = std::exchange(act, nullptr))
            a();
        --t.depth;
        return true;
    }
    std::function<void()> act;

private:
    int tag_;
    Tally& tally_;
};
} // namespace

// A listener may act inside its answer: ask again, end itself or end the manager. Answers
// that came in the same read as its own still reach the listeners alive, once each, never
// inside another listener's answer; nothing reaches a listener or manager that ended.
TEST_F(TransportTest, AListenerMayAskAgainOrEndItselfOrTheManagerInsideItsAnswer)
{
    ASSERT_TRUE(startTcpPeer());
    peer.setAnswer(104, 203, rowAnswer(QStringLiteral("v"), QStringLiteral("x")));
    ASSERT_TRUE(connectTcp());
    enum class Act { AskAgain, EndItself, EndManager };
    struct Case {
        Act act;
        int to[3];                  // the listener (1: the actor, 2: the other) of each answer
        int actorCalls, otherCalls; // what each hears
    };
    // The three answers go out in one write. The manager's end comes last: the link goes
    // with it.
    const Case cases[] = {
        {Act::AskAgain, {1, 2, 2}, 2, 2},
        {Act::EndItself, {1, 1, 2}, 1, 1},
        {Act::EndManager, {1, 1, 2}, 1, 0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(static_cast<int>(tc.act));
        Tally tally;
        auto actor = std::make_unique<ActingListener>(1, tally);
        ActingListener other(2, tally);
        std::vector<std::unique_ptr<ax::AxNetEvent>> evs;
        ActingListener* a = actor.get();
        switch (tc.act) {
        case Act::AskAgain:
            a->act = [&, a] {
                evs.push_back(request(104, 203, 9));
                EXPECT_EQ(mgr->postEvent(*evs.back(), a), 0);
            };
            break;
        case Act::EndItself:
            a->act = [&] { actor.reset(); };
            break;
        case Act::EndManager:
            a->act = [&] { mgr.reset(); };
            break;
        }
        peer.injectFault(axpeer::Fault::Coalesce, 1, 3);
        for (int i = 0; i < 3; ++i) {
            evs.push_back(request(104, 203, i));
            ASSERT_EQ(mgr->postEvent(*evs.back(), tc.to[i] == 1 ? a : &other), 0);
        }
        pump([&] { return tally.calls[1] >= tc.actorCalls && tally.calls[2] >= tc.otherCalls; });
        settle();
        EXPECT_EQ(tally.calls[1], tc.actorCalls);
        EXPECT_EQ(tally.calls[2], tc.otherCalls);
        EXPECT_EQ(tally.deepest, 1);
        if (mgr)
            EXPECT_EQ(mgr->pendingRequestCount(), 0);
    }
}
