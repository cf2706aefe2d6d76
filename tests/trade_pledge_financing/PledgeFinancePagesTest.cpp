// The pledge-financing pages as a customer meets them from the trade home's "笃行贷" and
// "迅捷贷" menus, through the client's own wiring against the peer's desks: the order
// cancel's question, and the financed subscription of a typed code.
#include "trade_money/MoneyRoad.h"
#include "trade_negotiated/TradeHomeEntry.h"

#include "platform/ui/AlertView.h"
#include "trade/pledge/financing/AxRzdxNewStockEntrustPage.h"
#include "trade/query/AxStockSearchPage.h"

namespace {

class PledgeFinancePages : public axtest::MoneyRoadFixture {
protected:
    void SetUp() override
    {
        MoneyRoadFixture::SetUp();
        launch({QStringLiteral("trade_default_tab_page=0")});
    }
};

// "是否撤单？" names the order it cancels: its number and its stock, and "取消" sends nothing.
TEST_F(PledgeFinancePages, TheCancelQuestionNamesTheOrderOfItsRow)
{
    ASSERT_TRUE((axtest::openFromTradeHome<ax::AxStockSearchPage>(*this, "笃行贷", "笃行贷", "委托撤单")))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("撤单")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("是否撤单")); }));
    const QString question = alerts().last()->message();
    driver->record(QStringLiteral("pledge_finance_cancel_question"));
    EXPECT_TRUE(question.startsWith(QStringLiteral("是否撤单？\n委托编号:"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("\n名称:"))) << question.toStdString();
    const int sent = int(peer.requestsFor(103, 28760).size());
    ASSERT_TRUE(press(QStringLiteral("取消")));
    EXPECT_EQ(int(peer.requestsFor(103, 28760).size()), sent);
}

// A subscription code typed whole is found as the day's issue: its name and issue price
// fill the form, and the counter's amounts are asked for it.
TEST_F(PledgeFinancePages, ATypedIssueCodeIsFoundAndPriced)
{
    auto* page = axtest::openFromTradeHome<ax::AxRzdxNewStockEntrustPage>(*this, "迅捷贷", "迅捷贷", "新股申购");
    ASSERT_TRUE(page) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(driver->typeText(page->codeField(), QStringLiteral("732001")));
    ASSERT_TRUE(waitFor([&] { return page->security() && page->security()->code() == QLatin1String("732001"); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(page->security()->name(), QStringLiteral("甲新股"));
    ASSERT_TRUE(waitFor([&] { return page->priceField()->text() == QLatin1String("12.35"); }));
    ASSERT_TRUE(waitFor([&] { return page->buyableLabel()->text() != QLatin1String("--"); }));
    EXPECT_EQ(peer.requestsFor(103, 28763).last().value(QStringLiteral("stock_code")), QStringLiteral("732001"));
    driver->record(QStringLiteral("pledge_finance_typed_issue"));
}

} // namespace
