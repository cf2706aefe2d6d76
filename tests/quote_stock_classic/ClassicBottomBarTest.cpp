// The classic composite page's bottom bar: its four buttons where a person sees them,
// a buy tap that tells the root before the order goes out, and the self-stock button
// whose title follows what the list really did.
#include "ClassicFixture.h"

#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "platform/NumberText.h"

using namespace ax;
using namespace classictest;
using namespace stocktest;

namespace {

struct Journal : QObject, AxMessageHandleDelegate {
    bool handleMessage(AxMessage& m) override
    {
        events << QStringLiteral("bus %1").arg(m.number());
        return false;
    }
    QStringList events;
};

struct ClassicBottomBarTest : ClassicFixture {
    void TearDown() override
    {
        close();
        AxCompositePage::setTradeRoute(nullptr);
        AxSelfStockService::install(nullptr);
        AxMessageCenter::setDefaultHandler(nullptr);
        ClassicFixture::TearDown();
    }
};

} // namespace

TEST_F(ClassicBottomBarTest, BuyTellsTheRootFirstAndSelfStockFollowsTheList)
{
    FakeSelfStock self;
    AxSelfStockService::install(&self);
    open(kPf);
    ASSERT_TRUE(pump([&] { return !page->staticInfo().basicInfo().name().isEmpty() && page->topPane()->newPrice() > 0; }));

    EXPECT_EQ(page->customBar()->frame(), axp::Rect(0, 548 - 49, 320, 49));
    const struct {
        axp::Button* b;
        QString title;
        axp::Rect frame;
    } entries[] = {
        {page->myStockBtn(), QStringLiteral("添加自选"), axp::Rect(10, 10, 80, 30)},
        {page->tradeBuyBtn(), QStringLiteral("买"), axp::Rect(110, 10, 49, 30)},
        {page->tradeSellBtn(), QStringLiteral("卖"), axp::Rect(179, 10, 49, 30)},
        {page->menuMore(), QString(), axp::Rect(248, 10, 49, 30)},
    };
    for (const auto& e : entries) {
        EXPECT_EQ(e.b->currentTitle(), e.title);
        EXPECT_EQ(e.b->frame(), e.frame) << e.title.toStdString();
        EXPECT_FALSE(e.b->isHidden());
    }
    ui.record(QStringLiteral("classic_bottom_bar"), page);

    Journal journal;
    AxMessageCenter::setDefaultHandler(&journal);
    QVariantMap order;
    AxCompositePage::setTradeRoute([&](const QString& action, const QVariantMap& p) {
        journal.events << action;
        order = p;
    });
    ASSERT_TRUE(ui.tap(page->tradeBuyBtn()));
    EXPECT_EQ(journal.events, (QStringList{QStringLiteral("bus 2016"), QStringLiteral("fastBuy")}));
    EXPECT_EQ(order.value(QStringLiteral("EntrustPrice")).toString(), axp::fixedText(double(page->topPane()->newPrice()), 0));
    const auto info = order.value(QStringLiteral("basicInfo")).value<std::shared_ptr<AxStockBasicInfo>>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->code(), kPf.getCode());

    ASSERT_TRUE(ui.tap(page->myStockBtn()));
    EXPECT_TRUE(self.held.contains(kPf.getCode()));
    EXPECT_EQ(page->myStockBtn()->currentTitle(), QStringLiteral("删除自选"));
    self.refuse = true; // a refused removal leaves the state as it was
    ASSERT_TRUE(ui.tap(page->myStockBtn()));
    EXPECT_TRUE(page->inMyStock());
    EXPECT_EQ(page->myStockBtn()->currentTitle(), QStringLiteral("删除自选"));

    // Another screen's change, heard on the bus: only this security's counts.
    const auto announce = [](std::uint64_t n, const AxCodeInfo& c) {
        AxMessageCenter::notifyMessage(n, nullptr, {{QStringLiteral("codeInfo"), QVariant::fromValue(c)}});
    };
    announce(4002, kZs);
    EXPECT_TRUE(page->inMyStock());
    announce(4002, kPf);
    EXPECT_EQ(page->myStockBtn()->currentTitle(), QStringLiteral("添加自选"));
}

TEST_F(ClassicBottomBarTest, MoreMenuEntriesReachTheirPanesAndPagesAndMenuOrdersSkipTheRoot)
{
    open(kPf);
    ASSERT_TRUE(pump([&] { return page->topPane()->newPrice() > 0; }));
    Journal journal;
    AxMessageCenter::setDefaultHandler(&journal);
    AxCompositePage::setTradeRoute([&](const QString& action, const QVariantMap&) { journal.events << action; });

    page->menuBarClickedWithMenuID(4101);
    EXPECT_EQ(page->currentPage(), AxCompositePage::kTicks);
    page->menuBarClickedWithMenuID(4102);
    EXPECT_EQ(page->currentPage(), AxCompositePage::kCapitalFlow);
    journal.events.clear();
    page->menuBarClickedWithMenuID(4099);
    EXPECT_EQ(journal.events, QStringList{QStringLiteral("fastBuy")}); // no 2016 from the menu
    journal.events.clear();
    page->menuBarClickedWithMenuID(4103); // "关联资讯": the information page, as "F10"
    EXPECT_EQ(journal.events, QStringList{QStringLiteral("bus 2003")});
}
