// The margin home through the factory: the start tab follows trade_default_tab_page by
// the margin home's own mapping, the buy and sell tabs hold the collateral order form,
// the cancel tab the credit counter's cancellable orders, and the query and more tabs
// the configured margin lists that open the credit pages.
#include "trade_margin_pages/MarginPagesFixture.h"

#include "trade/margin/pages/AxMarginCreditPage.h"
#include "trade/margin/pages/AxMarginFunctionListPages.h"
#include "trade/holding/AxTradeHoldingPage.h"
#include "trade/margin/pages/AxTradeMarginHomePage.h"
#include "trade/query/AxTradeSearchPage.h"

using namespace ax;
using namespace axtest;

namespace {

struct MarginHomeTest : MarginPagesTest {};

QStringList targetsOf(const QList<AxFuncObject::Ptr>& list)
{
    QStringList out;
    for (const AxFuncObject::Ptr& f : list)
        out << f->target;
    return out;
}

} // namespace

TEST_F(MarginHomeTest, TheStartTabFollowsTheSettingByTheMarginMapping)
{
    loginMargin();
    struct Case {
        const char* setting;
        int index;
    };
    for (const Case& c : {Case{"0", 3}, Case{nullptr, 0}, Case{"9", 0}, Case{"2", 1}, Case{"4", 4}}) {
        rt("trade_default_tab_page", c.setting ? QVariant(QString::fromLatin1(c.setting)) : QVariant());
        auto* home = open<AxTradeMarginHomePage>("marginhome");
        ASSERT_TRUE(home);
        EXPECT_EQ(home->title(), QStringLiteral("融资融券"));
        EXPECT_EQ(home->currentIndex(), c.index) << (c.setting ? c.setting : "none");
        EXPECT_TRUE(waitFor([&] { return home->currentTabPage() != nullptr; })) << (c.setting ? c.setting : "none");
        pages.clear();
    }
    rt("trade_default_tab_page", QVariant(QStringLiteral("0")));
    auto* home = open<AxTradeMarginHomePage>("marginhome");
    ASSERT_TRUE(home);
    EXPECT_EQ(home->titleArray()[int(home->currentIndex())], QStringLiteral("持仓"));
    ui.record(QStringLiteral("h4-margin-home"));
}

// The holdings tab asks the credit counter for its money: the asset cells are the credit
// account's cash and collateral (100000.00 and 10000 × 10.000 + 5000 × 30.000), not zeros.
TEST_F(MarginHomeTest, TheHoldingsTabShowsTheCreditAccountsMoney)
{
    loginMargin();
    rt("trade_default_tab_page", QVariant(QStringLiteral("0")));
    auto* home = open<AxTradeMarginHomePage>("marginhome");
    ASSERT_TRUE(home);
    AxTradeHoldingPage* holdings = nullptr;
    ASSERT_TRUE(waitFor([&] { return (holdings = dynamic_cast<AxTradeHoldingPage*>(home->currentTabPage())) != nullptr; }));
    const QString asset = AxTradeHoldingPage::convertStringForWithNum(350000.0);
    ASSERT_TRUE(waitFor([&] { return holdings->summary()->readBottomValueLabelAtIndex(0)->text() == asset; }))
        << holdings->summary()->readBottomValueLabelAtIndex(0)->text().toStdString();
    EXPECT_EQ(holdings->summary()->readBottomValueLabelAtIndex(1)->text(), AxTradeHoldingPage::convertStringForWithNum(100000.0));
    EXPECT_EQ(holdings->summary()->readBottomValueLabelAtIndex(2)->text(), AxTradeHoldingPage::convertStringForWithNum(250000.0));
}

TEST_F(MarginHomeTest, TabsHoldTheCollateralFormTheCancellableOrdersAndTheMarginLists)
{
    loginMargin();
    auto* home = open<AxTradeMarginHomePage>("marginhome");
    ASSERT_TRUE(home);
    ASSERT_TRUE(waitFor([&] { return home->currentTabPage() != nullptr; }));
    auto* buy = dynamic_cast<AxMarginCollateralEntrustPage*>(home->currentTabPage());
    ASSERT_TRUE(buy);
    EXPECT_TRUE(buy->isBuy());
    EXPECT_EQ(buy->title(), QStringLiteral("担保品买入"));

    home->scrollView()->_setFocusIndex(2);
    ASSERT_TRUE(waitFor([&] { return home->currentIndex() == 2 && home->currentTabPage(); }));
    auto* cancel = dynamic_cast<AxTradeSearchPage*>(home->currentTabPage());
    ASSERT_TRUE(cancel);
    ASSERT_TRUE(waitFor([&] { return !sent(401).isEmpty(); }));
    EXPECT_EQ(sent(401).last().value(QStringLiteral("action_in")), QStringLiteral("1"));

    home->scrollView()->_setFocusIndex(4);
    ASSERT_TRUE(waitFor([&] { return home->currentIndex() == 4 && home->currentTabPage(); }));
    auto* query = dynamic_cast<AxMarginTradeListPage*>(home->currentTabPage());
    ASSERT_TRUE(query);
    ASSERT_EQ(query->listContent().size(), 1);
    EXPECT_TRUE(targetsOf(query->listContent()[0]).contains(QStringLiteral("marginFundPage")));

    home->scrollView()->_setFocusIndex(5);
    ASSERT_TRUE(waitFor([&] { return home->currentIndex() == 5 && home->currentTabPage(); }));
    auto* more = dynamic_cast<AxMarginTradeListPage*>(home->currentTabPage());
    ASSERT_TRUE(more);
    ASSERT_EQ(more->listContent().size(), 1);
    const QStringList targets = targetsOf(more->listContent()[0]);
    for (const char* t : {"mgfinacncing", "mgmarginsell", "marginRepaidTypeSetPage", "marginLineAdjustmentApplyPage"})
        EXPECT_TRUE(targets.contains(QString::fromLatin1(t))) << t;
    ui.record(QStringLiteral("h4-margin-home-more"));
    // Each credit page comes from its own component, never the home's buy tab.
    for (const AxFuncObject::Ptr& f : more->listContent()[0]) {
        if (f->target.startsWith(QStringLiteral("mg"))) {
            EXPECT_NE(f->componentID, QStringLiteral("marginentrust")) << f->target.toStdString();
        }
    }
}

TEST_F(MarginHomeTest, TheFunctionListShowsOneListPerSegment)
{
    loginMargin();
    auto* list = open<AxMarginFunctionListPage>("margintradefunctionlist");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->segmentTitles(), (QStringList{QStringLiteral("担保品交易"), QStringLiteral("融资交易"),
                                                  QStringLiteral("融券交易"), QStringLiteral("查询及其他")}));
    ASSERT_EQ(list->listContent().size(), list->segmentTitles().size());
    list->segmentChangedFromTo(list->segment(), 0, 1);
    EXPECT_EQ(targetsOf(list->listContent()[1]).first(), QStringLiteral("mgfinacncing"));
    // An index past the honoured ones leaves the list as it was.
    list->segmentChangedFromTo(list->segment(), 1, 5);
}
