// Answers that were read reach their listeners whatever happens to the link afterwards:
// a listener that spins the loop inside its answer (as the link openings do) does not
// hold back the rest of its link's read, an answer read before the server ends the link
// is not failed as a time-out, and a link opened after one that was closed in the middle
// of a frame starts with nothing of it.
#include "TransportFixture.h"

#include "platform/RunLoop.h"

using namespace axtest;

namespace {

axpeer::Answer valueAnswer(const QString& value)
{
    axpeer::Answer a;
    a.columns = {QStringLiteral("v")};
    a.rows = {{value}};
    return a;
}

// Spins the loop for `ms` inside its answer, after `act`; notes what the others heard
// meanwhile.
class SpinningListener : public ax::AxNetworkListener {
public:
    bool onNetResponse(ax::AxNetEvent&) override
    {
        ++calls;
        if (std::function<void()> a = std::exchange(act, nullptr))
            a();
        spinning = true;
        axp::RunLoop::spinFor(spinMs);
        spinning = false;
        return true;
    }
    std::function<void()> act;
    axp::Millis spinMs = 20000; // longer than the manager's time-out (10 s)
    bool spinning = false;
    int calls = 0;
};

// Records each answer and whether it came while the spinner was still inside its own.
class WatchingListener : public RecordingListener {
public:
    explicit WatchingListener(const SpinningListener& s) : spinner_(s) {}
    bool onNetResponse(ax::AxNetEvent& e) override
    {
        duringSpin.push_back(spinner_.spinning);
        return RecordingListener::onNetResponse(e);
    }
    std::vector<bool> duringSpin;

private:
    const SpinningListener& spinner_;
};

} // namespace

class ReadAnswers : public TlsTest {
protected:
    bool startPeer()
    {
        axpeer::Peer::Config c;
        c.tcp = true;
        c.tls = true;
        c.certFile = certs().serverCertFile;
        c.keyFile = certs().serverKeyFile;
        c.caFile = certs().caFile;
        if (!peer.start(c))
            return false;
        peer.addHandler(104, 500, [this](const axpeer::Request& r) {
            held.append(r);
            return std::optional<axpeer::Answer>();
        });
        return true;
    }
    bool connect(bool tls)
    {
        if (!tls)
            return connectTcp();
        mgr->setCertificateFilePath(certs().clientP12File, certs().clientPassword);
        const bool ok = connectTls();
        pump([&] { return !status.connects.empty(); });
        return ok;
    }
    const axpeer::Request* heldFor(const ax::AxNetEvent& ev) const
    {
        for (const axpeer::Request& r : held)
            if (r.eventId == ev.getEventID())
                return &r;
        return nullptr;
    }
    QList<axpeer::Request> held;
};

// The spinner's answer and the watcher's: in the same write, the watcher's coming while
// the spinner spins, or coming and the server ending the link right after it. The
// watcher hears its answer while the spinner still spins, never a time-out; a request
// the server never answered fails with the lost link.
TEST_F(ReadAnswers, AnAnswerReadReachesItsListenerWhileAnotherSpinsInsideItsOwn)
{
    enum class Then { SameWrite, DuringTheSpin, DuringTheSpinAndTheServerEnds };
    const struct Case {
        bool tls;
        Then then;
    } cases[] = {
        {false, Then::SameWrite}, {false, Then::DuringTheSpin}, {false, Then::DuringTheSpinAndTheServerEnds},
        {true, Then::SameWrite},  {true, Then::DuringTheSpin},  {true, Then::DuringTheSpinAndTheServerEnds},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(testing::Message() << "tls " << tc.tls << " then " << static_cast<int>(tc.then));
        held.clear();
        mgr = ax::AxNetworkManager::initWithNoRetainListener();
        mgr->setStatusdelegate(&status);
        status = RecordingStatus();
        ASSERT_TRUE(startPeer());
        ASSERT_TRUE(connect(tc.tls));

        SpinningListener spinner;
        WatchingListener watcher(spinner);
        RecordingListener unanswered;
        auto a = request(104, 500, 1), b = request(104, 500, 2), c = request(104, 500, 3);
        ASSERT_EQ(mgr->postEvent(*a, &spinner), 0);
        ASSERT_EQ(mgr->postEvent(*b, &watcher), 0);
        ASSERT_EQ(mgr->postEvent(*c, &unanswered), 0);
        ASSERT_TRUE(pump([&] { return held.size() == 3; }));
        const axpeer::Request ra = *heldFor(*a), rb = *heldFor(*b);
        switch (tc.then) {
        case Then::SameWrite:
            peer.injectFault(axpeer::Fault::Coalesce, 1, 2);
            peer.reply(ra, valueAnswer(QStringLiteral("A")));
            peer.reply(rb, valueAnswer(QStringLiteral("B")));
            break;
        case Then::DuringTheSpin:
        case Then::DuringTheSpinAndTheServerEnds:
            spinner.act = [&, ends = tc.then == Then::DuringTheSpinAndTheServerEnds] {
                peer.reply(rb, valueAnswer(QStringLiteral("B")));
                if (ends)
                    peer.closeConnections();
            };
            peer.reply(ra, valueAnswer(QStringLiteral("A")));
            break;
        }
        ASSERT_TRUE(pump([&] { return spinner.calls == 1 && !spinner.spinning; }, 10000));
        settle();
        ASSERT_EQ(watcher.got.size(), 1u);
        EXPECT_EQ(watcher.got[0].returnCode, 0);
        EXPECT_EQ(watcher.got[0].errorNo, 0) << watcher.got[0].errorInfo.toStdString();
        EXPECT_EQ(watcher.got[0].firstValue, QStringLiteral("B"));
        EXPECT_TRUE(watcher.duringSpin[0]);
        if (tc.then == Then::DuringTheSpinAndTheServerEnds) {
            ASSERT_EQ(unanswered.got.size(), 1u);
            EXPECT_EQ(unanswered.got[0].errorNo, -102);
            EXPECT_EQ(unanswered.got[0].errorInfo, QStringLiteral("连接超时"));
        }
        mgr.reset();
        peer.stop();
        settle();
    }
}

// A frame half read when the link is closed by its owner (a log-out, an account switch)
// or replaced by an open to another site: the next link's authentication and first answer
// are read as they came, not glued behind those bytes.
TEST_F(ReadAnswers, ALinkOpenedAfterOneClosedInsideAFrameStartsWithNothingOfIt)
{
    for (bool closedFirst : {true, false}) {
        SCOPED_TRACE(closedFirst);
        held.clear();
        mgr = ax::AxNetworkManager::initWithNoRetainListener();
        mgr->setStatusdelegate(&status);
        status = RecordingStatus();
        ASSERT_TRUE(startPeer());
        peer.setAnswer(104, 203, valueAnswer(QStringLiteral("fresh")));
        ASSERT_TRUE(connectTcp());

        RecordingListener first;
        auto ev = request(104, 500, 1);
        ASSERT_EQ(mgr->postEvent(*ev, &first), 0);
        ASSERT_TRUE(pump([&] { return held.size() == 1; }));
        // The answer in three writes, a clock tick apart: only the first arrives now.
        const std::uint32_t before = mgr->getNetworkTraffic();
        peer.injectFault(axpeer::Fault::Split, 1, 3);
        peer.reply(held[0], valueAnswer(QString(300, QLatin1Char('x'))));
        vclock.clock.advance(0);
        ASSERT_TRUE(pump([&] { return mgr->getNetworkTraffic() > before; }));
        settle();
        ASSERT_TRUE(first.got.empty());

        const int authentications = peer.authentications().size();
        if (closedFirst)
            mgr->terminateConnect();
        const bool opened = mgr->establishConnect(0, QStringLiteral("127.0.0.1"), QString::number(peer.tcpPort()));
        EXPECT_TRUE(opened);
        EXPECT_EQ(peer.authentications().size(), authentications + 1);
        RecordingListener next;
        auto again = request(104, 203, 2);
        ASSERT_EQ(mgr->postEvent(*again, &next), 0);
        ASSERT_TRUE(pump([&] { return !next.got.empty(); }));
        EXPECT_EQ(next.got[0].errorNo, 0) << next.got[0].errorInfo.toStdString();
        EXPECT_EQ(next.got[0].firstValue, QStringLiteral("fresh"));
        mgr.reset();
        peer.stop();
        settle();
    }
}
