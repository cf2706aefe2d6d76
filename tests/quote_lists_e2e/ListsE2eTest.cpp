// The list requests over the transport against the in-process peer: a custom sort
// page by page, the layered sort and the simple A/H list (system 104) through the
// network controller, decoded from the answers the page receives.
#include "config/AxConfigration.h"
#include "network/AxAutoPushManager.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeSession.h"
#include "peer/AxPeer.h"
#include "peer/quote/QuoteLists.h"
#include "peer/quote/QuoteServer.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/answers/AxQuoteAH.h"
#include "quote/protocol/answers/AxQuoteSort.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "support/QuotePeerTest.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <functional>

using namespace ax;
using axpeer::QuoteListServer;

namespace {

using axtest::Answered;
using axtest::pump;

class QuoteListsE2e : public axtest::QuotePeerTest {
protected:
    void addServers() override { lists = std::make_unique<axpeer::QuoteListServer>(peer, server->fixture()); }
    void removeServers() override { lists.reset(); }

    std::unique_ptr<axpeer::QuoteListServer> lists;
};

} // namespace

TEST_F(QuoteListsE2e, CustomSortByChangeInPagesOfTwenty)
{
    const auto expected = lists->rank(0x1101, {}, QuoteListServer::kColChangePercent, true, 0, 1000);
    std::vector<AxCodeInfo> got;
    for (int begin = 0; begin < static_cast<int>(expected.size()); begin += 20) {
        auto packet = std::make_shared<AxQuoteCustomSort>();
        packet->setMarketType(0x1101);
        packet->setColId(QuoteListServer::kColChangePercent);
        packet->setSortOrder(1);
        packet->setBegin(static_cast<std::int16_t>(begin));
        packet->setCount(20);
        packet->addFields({1, 49});
        std::optional<Answered> answer = ask(packet, 41);
        ASSERT_TRUE(answer && answer->body);
        EXPECT_EQ(answer->senderId, 41);
        AxQuoteCustomSort decoded(AxFromStream{}, *answer->body);
        ASSERT_TRUE(decoded.getAnsCustomSortData() && decoded.getAnsCustomSortData()->getSortData());
        const auto& rows = *decoded.getAnsCustomSortData()->getSortData();
        EXPECT_LE(rows.size(), 20u);
        for (const auto& r : rows)
            got.push_back(r.fieldBean.codeInfo());
    }
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], expected[i]->code) << i;
}

TEST_F(QuoteListsE2e, LayeredSortAndTheSimpleAHList)
{
    auto layer = std::make_shared<AxQuoteCustomSortForLayer>();
    layer->setColId(QuoteListServer::kColAmount);
    layer->setCount(10);
    layer->setMarker(2);
    layer->addMarket(static_cast<std::int16_t>(QuoteListServer::kLayerTypeBase + 1));
    layer->addFields({50, 51});
    std::optional<Answered> answer = ask(layer, 42);
    ASSERT_TRUE(answer && answer->body);
    AxQuoteCustomSortForLayer decoded(AxFromStream{}, *answer->body);
    ASSERT_TRUE(decoded.getAnsCustomSortData() && decoded.getAnsCustomSortData()->getSortData());
    const auto& rows = *decoded.getAnsCustomSortData()->getSortData();
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& r : rows) {
        EXPECT_GT(r.fieldBean.intValue(51), 0xFFFFFFFFLL);
        EXPECT_EQ(r.sortValue, r.fieldBean.intValue(51));
    }

    auto ah = std::make_shared<AxQuoteAHPacket>();
    ah->SetReqData(0, 10);
    answer = ask(ah, 43);
    ASSERT_TRUE(answer && answer->body);
    AxQuoteAHPacket pairs(AxFromStream{}, *answer->body);
    ASSERT_EQ(pairs.getDataCount(), static_cast<int>(lists->pairs().size()));
    pairs.setIndex(0);
    EXPECT_EQ(pairs.getCodeInfoA(), lists->pairs()[0].a);
    EXPECT_EQ(pairs.getCodeInfoH(), lists->pairs()[0].h);
}
