// The pledge-financing order cancel as a customer meets it: from the trade home's "笃行贷"
// menu to its cancel list, through the client's own wiring against the peer's desks.
#include "trade_money/MoneyRoad.h"
#include "trade_negotiated/TradeHomeEntry.h"

#include "platform/ui/AlertView.h"
#include "trade/query/AxStockSearchPage.h"

namespace {

class PledgeFinanceCancel : public axtest::MoneyRoadFixture {
protected:
    void SetUp() override
    {
        MoneyRoadFixture::SetUp();
        launch({QStringLiteral("trade_default_tab_page=0")});
    }
};

// "是否撤单？" names the order it cancels: its number and what its row shows (the stock,
// the amount), and "取消" sends nothing.
TEST_F(PledgeFinanceCancel, TheCancelQuestionNamesTheOrderOfItsRow)
{
    ASSERT_TRUE((axtest::openFromTradeHome<ax::AxStockSearchPage>(*this, "笃行贷", "笃行贷", "委托撤单")))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("撤单")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("是否撤单")); }));
    const QString question = alerts().last()->message();
    driver->screenshot(QStringLiteral("pledge_finance_cancel_question"));
    EXPECT_TRUE(question.startsWith(QStringLiteral("是否撤单？\n委托编号:"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("\n名称:"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("\n金额:"))) << question.toStdString();
    const int sent = int(peer.requestsFor(103, 28760).size());
    ASSERT_TRUE(press(QStringLiteral("取消")));
    EXPECT_EQ(int(peer.requestsFor(103, 28760).size()), sent);
}

} // namespace
