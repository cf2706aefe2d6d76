// Pages of a launched shell and the transport: a page the root lets go leaves
// the network controller with it, so its pending requests end at once and no
// answer reaches it afterwards.
#include "ShellFixture.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkAddr.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "platform/Reachability.h"
#include "support/Pump.h"

using namespace ax;

namespace axtest {

namespace {

// A page that logs every answer it is given, in a log that outlives it.
class AskingPage : public AxViewPage {
public:
    explicit AskingPage(std::vector<int>* log) : AxViewPage(axp::Rect(0, 0, 320, 455)), log_(log) {}
    bool onNetResponse(AxNetEvent& e) override {
        log_->push_back(e.getSenderId());
        return true;
    }

private:
    std::vector<int>* log_;
};

struct ShellTransportTest : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        // The peer is on loopback: count the machine as connected whatever its interfaces.
        axp::Reachability::setFakeStatus(1);
        axpeer::Peer::Config c;
        c.tcp = true;
        ASSERT_TRUE(peer.start(c));
        // Requests of 104/9 are kept unanswered until the test replies.
        peer.addHandler(104, 9, [](const axpeer::Request&) { return std::optional<axpeer::Answer>(); });
    }
    void TearDown() override {
        ShellTest::TearDown();
        axp::Reachability::setFakeStatus(std::nullopt);
        peer.stop();
        pumpEvents(nullptr, 30);
    }
    void connectTCP() {
        AxNetworkController::setAddress(
            AxNetworkAddr::initWithString(QStringLiteral("127.0.0.1:0:%1:0:0:peer").arg(peer.tcpPort())));
        AxNetworkController::connectTCP();
        ASSERT_TRUE(pumpEvents([&] { return !peer.authentications().isEmpty(); }, 4000));
        pumpEvents(nullptr, 30);
    }
    axpeer::Peer peer;
};

} // namespace

TEST_F(ShellTransportTest, ReleasedPageLeavesTheTransportWithItsPendingRequests) {
    launch(0);
    connectTCP();
    AxNetworkManager& tcp = AxNetworkController::getInstance().managerTCP();

    std::vector<int> answers;
    auto* page = new AskingPage(&answers);
    root().components().insert(QStringLiteral("asking"), page);
    AxNetEvent request(104, 9, nullptr);
    request.setSenderId(7);
    ASSERT_TRUE(AxNetworkController::sendRequest(request, page));
    ASSERT_TRUE(pumpEvents([&] { return !peer.requestsFor(104, 9).isEmpty(); }, 4000));
    ASSERT_EQ(tcp.pendingRequestCount(), 1);

    // The root lets the page go: its request leaves the manager at once.
    root().components().insert(QStringLiteral("asking"), nullptr);
    EXPECT_EQ(tcp.pendingRequestCount(), 0);

    // A late answer and the time-out find nobody.
    axpeer::Answer a;
    a.columns = {QStringLiteral("x")};
    a.rows = {{QStringLiteral("1")}};
    ASSERT_TRUE(peer.reply(peer.requestsFor(104, 9).first(), a));
    pumpEvents(nullptr, 100);
    clock->clock.advance(AxNetworkController::kDefaultTimeout + 1000);
    pumpEvents(nullptr, 50);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(tcp.pendingRequestCount(), 0);
}

} // namespace axtest
