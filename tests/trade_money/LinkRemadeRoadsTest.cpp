// While the trading link is being made again, no business's form opens a confirmation its
// request could not follow: the tap says so, nothing is sent and the form stays; once the
// link is back the same tap confirms. A row a business of every kind: a bank transfer, a
// fund redemption, a credit order, an option order, a repo order.
#include "MoneyRoad.h"
#include "MainFrame/shell/AxViewController.h"
#include "network/AxNetworkController.h"
#include "trade/session/AxMoneyLifecycle.h"

#include <string_view>

namespace {

using axtest::MoneyRoad;
using axtest::moneyRoads;

const MoneyRoad* roadOf(const char* key)
{
    for (const MoneyRoad& r : moneyRoads())
        if (std::string_view(r.key) == key)
            return &r;
    return nullptr;
}

class LinkRemadeRoads : public axtest::MoneyRoadFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(LinkRemadeRoads, TheSubmitSaysTheLinkIsBeingMadeAgainAndOpensNoConfirmation)
{
    const MoneyRoad* road = roadOf(GetParam());
    ASSERT_TRUE(road) << GetParam();
    const ax::AxMoneyFunction* fn = ax::AxMoneyFunctions::byKey(QString::fromLatin1(road->key));
    ASSERT_TRUE(fn);
    if (road->prepare)
        road->prepare(*this);
    launch(road->settings);
    ASSERT_TRUE(road->open(*this)) << driver->visibleTexts().join('|').toStdString();
    ASSERT_TRUE(road->fill(*this));
    ax::AxMoneyLifecycle& lifecycle = ax::AxMoneyLifecycle::sharedManager();

    ax::AxViewController& root = ax::AxViewController::sharedManager();
    const quint16 tcp = peer.tcpPort(), tls = peer.tlsPort();
    const int before = int(peer.requestsFor(fn->system, fn->function).size());
    peer.stop();
    ASSERT_TRUE(waitFor([&] { return ax::AxNetworkController::isTradeLinkGone(); }, 40))
        << driver->visibleTexts().join('|').toStdString();
    ASSERT_TRUE(road->submit(*this));
    EXPECT_TRUE(waitFor([&] { return alertSays(ax::AxMoneyLifecycle::kLinkRemadeText); }, 10))
        << driver->visibleTexts().join('|').toStdString();
    EXPECT_EQ(lifecycle.openConfirmation(nullptr), nullptr) << "a confirmation the request cannot follow";
    if (road->formKept)
        EXPECT_TRUE(road->formKept(*this)) << "the form was emptied";
    dismissAlerts();

    axpeer::Peer::Config again = axpeer::TestCerts::shared().peerConfig();
    again.tcpPort = tcp;
    again.tlsPort = tls;
    ASSERT_TRUE(peer.start(again));
    ASSERT_TRUE(waitFor([&] { return !root.linkCover() && !ax::AxNetworkController::isTradeLinkGone(); }, 60));
    ASSERT_TRUE(road->fill(*this));
    ASSERT_TRUE(road->submit(*this));
    if (road->confirmed)
        EXPECT_TRUE(waitFor([&] { return lifecycle.openConfirmation(nullptr) != nullptr; }))
            << driver->visibleTexts().join('|').toStdString();
    EXPECT_EQ(int(peer.requestsFor(fn->system, fn->function).size()), before) << "a request went while the link was away";
}

INSTANTIATE_TEST_SUITE_P(Rows, LinkRemadeRoads,
                         ::testing::Values("bank.transfer", "fund.redeem", "credit.order", "option.order", "repo.order"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return axtest::testNameOf(info.param); });

} // namespace
