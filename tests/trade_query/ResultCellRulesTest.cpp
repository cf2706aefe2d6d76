// The result cell of the older query lists: which button a row gets (function, target,
// row values and counter type decide; first rule wins), the cancel gate, the row colour
// and where the built cell puts its labels and button.
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "trade/query/AxTradeSearchTableCell.h"
#include "widgets/button/AxLinkWidgets.h"

#include <gtest/gtest.h>

using ax::AxResultButton;
using ax::AxResultCellContext;
using ax::AxTradeSearchTableCell;
using Place = AxResultButton::Place;

namespace {

struct Case {
    int funId;
    const char* target;
    QVariantMap params;
    int counterType;
    std::optional<AxResultButton> expected;
};

AxResultButton btn(const char* title, const char* action, Place place = Place::Standard, double size = 14)
{
    return {QString::fromUtf8(title), QString::fromLatin1(action), place, size};
}

} // namespace

TEST(ResultCellRules, ButtonByFunctionTargetAndRow)
{
    const QVariantMap none;
    const Case cases[] = {
        // 1 futures positions
        {1503, "futsPositionsQueryPage", none, 0, btn("平仓", "jumpEntrustPage")},
        // 2 cancel-type pages and the gate
        {401, "tradeEntrustRevocablePage", {{"cancel_flag", "1"}}, 0, btn("撤单", "entrustWithdrawAction", Place::Cancel)},
        {402, "tradeEntrustRevocablePage", {{"cancel_flag", "0"}}, 0, std::nullopt},
        {402, "tradeEntrustRevocablePage", {{"entrust_amount", "0"}}, 0, std::nullopt},
        {401, "tradeTodayEntrustPage", {{"position_str", " "}}, 0, std::nullopt}, // not a cancel-type page: no rule
        {28603, "", {{"position_str", "3"}, {"withdraw_flag", "1"}}, 0, std::nullopt}, // wjs flow off
        {28514, "nelkWithdrawPage", {{"occur_balance", "0.99"}}, 0, std::nullopt},
        {28514, "nelkWithdrawPage", {{"occur_balance", "1"}}, 0, btn("撤单", "entrustWithdrawAction", Place::Cancel)},
        {10352, "OTCBankSRWithdrawPage", {{"withdraw_flag", "1"}}, 0, btn("撤销", "entrustWithdrawAction", Place::Cancel)},
        {10452, "OTCStockSRWithdrawPage", {{"withdraw_flag", "1"}}, 0, std::nullopt}, // no position string
        {9018, "REFPromiseWithdrawPage", {{"cancel_flag", "0"}}, 0, btn("撤单", "entrustWithdrawAction", Place::Cancel)},
        // 3 connect and option cancels
        {7766, "huGangTongWithdrawQueryPage", {{"withdraw_flag", "0"}}, 0, std::nullopt},
        {9120, "OptionWithdrawPage", none, 0, btn("撤单", "entrustWithdrawAction")},
        // 4 to 6
        {10351, "", none, 0, btn("赎回", "entrustWithdrawAction")},
        {0, "OTCServiceProductUnsubscribe", none, 0, btn("退订", "entrustWithdrawAction")},
        {0, "OTCServiceProductWithdraw", none, 0, btn("撤销", "entrustWithdrawAction")},
        // 7 quoted-repo orders
        {7720, "", {{"business_type", "4"}, {"entrust_type", "2"}}, 10, btn("撤单", "onButtonOptCommit")},
        {7720, "", {{"business_type", "4"}, {"entrust_type", "2"}}, 3, std::nullopt},
        {7720, "", {{"business_type", "4"}, {"entrust_type", "0"}, {"can_postpone_flag", "02"}}, 0,
         btn("操作", "showCustomAlertView")},
        {7720, "", {{"business_type", "3"}, {"cancel_flag", "1"}}, 10, std::nullopt},
        // 8, 9
        {393, "", {{"transaction_type", "6B"}}, 0, btn("定价卖", "matchAction")},
        {393, "", {{"transaction_type", "6S"}}, 0, btn("定价买", "matchAction")},
        {7470, "", none, 0, btn("操作", "showCashQueryAlertView")},
        // 10 quoted-repo contracts
        {7721, "", {{"business_type", "1"}, {"advance_buy_flag", "1"}, {"exchange_type", "1"}}, 0,
         btn("全部购回", "onButtonOptCommit", Place::Standard, 12)},
        {7721, "", {{"business_type", "1"}, {"advance_buy_flag", "1"}, {"exchange_type", "2"}}, 0,
         btn("购回", "onButtonOptCommit", Place::Standard, 12)},
        {7721, "", {{"business_type", "1"}, {"appterm_flag", "1"}}, 0, std::nullopt},
        {7727, "", {{"business_type", "1"}, {"prev_status", "4"}}, 0, btn("操作", "showCustomAlertView")},
        {28352, "", {{"business_type", "3"}}, 0, btn("预约", "renewal", Place::Reservation)},
        {28352, "", {{"business_type", "5"}}, 0, btn("撤销", "cancelRenewal", Place::Reservation)},
        {28351, "", {{"business_type", "6"}}, 0, btn("预约", "canNotWorkRenewal", Place::Reservation)},
        {28351, "", {{"business_type", "4"}}, 0, std::nullopt},
        // 11 to 16
        {0, "OTCAgreementMarketQueryPage", {{"transaction_type", "OS"}}, 0, btn("定价卖", "matchActionForOTC")},
        {7723, "", {{"cancel_flag", "0"}}, 0, std::nullopt},
        {0, "etfSubcribeRedeemQueryRevokeForPavt", none, 0, btn("撤单", "onEtfSubcribeRedeemQueryRevoke")},
        {7439, "", {{"targetName", "cancelContract"}}, 0, btn("解约", "signElectronContract", Place::Narrow)},
        {7439, "", none, 0, std::nullopt},
        {653, "", none, 0, btn("签约", "signElectronContract", Place::Signing)},
        {28516, "", none, 0, btn("购买", "nelkBuyProduct", Place::Narrow)},
        {0, "bjhgMarketSearchPage", none, 0, btn("购买", "bjhgBuyProduct")},
        {412, "tradeHistoryFundFlowPage", none, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.funId) + " " + c.target);
        AxResultCellContext ctx;
        ctx.funId = c.funId;
        ctx.targetName = QString::fromLatin1(c.target);
        ctx.params = c.params;
        ctx.counterType = c.counterType;
        EXPECT_EQ(AxTradeSearchTableCell::chooseButton(ctx), c.expected);
    }
    // The wjs cancel shows only when its list was asked with the flag on.
    AxResultCellContext wjs{28603, 103, QString(), {{"position_str", "3"}, {"withdraw_flag", "1"}}, true, 0};
    EXPECT_EQ(AxTradeSearchTableCell::chooseButton(wjs), btn("撤单", "entrustWithdrawAction", Place::Cancel));
}

TEST(ResultCellRules, RowColourByFunction)
{
    const QColor def(0x37, 0x37, 0x37), red(0xe9, 0, 0), green(0x0b, 0x9a, 0);
    const struct {
        int funId;
        QVariantMap params;
        QColor colour;
    } cases[] = {
        {412, {}, def},
        {401, {{"colorType", "买入"}}, red},
        {401, {{"colorType", "2"}}, green},
        {403, {{"colorType", "-3.5"}}, green},
        {403, {{"colorType", "0"}}, def},
        {1503, {{"colorType", "0"}}, green},
        {1506, {{"colorType", "1"}}, red},
        {9999, {{"colorType", "1"}}, def},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.funId);
        EXPECT_EQ(AxTradeSearchTableCell::rowColor(c.funId, c.params).rgb(), c.colour.rgb());
    }
}

TEST(ResultCellRules, LayoutOfLabelsAndButton)
{
    const qreal W = axp::Screen::main().width();
    ax::AxTableCellContentDTO dto;
    dto.leftUpStr = QStringLiteral("鹏丰银行");
    dto.middleUpStr = QStringLiteral("10.50");
    dto.params->insert(QStringLiteral("cancel_flag"), QStringLiteral("1"));
    dto.targetName = QStringLiteral("tradeEntrustRevocablePage");

    // Two columns: the middle column is right-aligned; B = 3c + 5 + 30W/320 lies beyond the
    // page, so the cancel button moves to W − 55.
    AxTradeSearchTableCell two;
    two.setFunId(401);
    two.setSubSysNo(103);
    ASSERT_TRUE(two.buildSearchTableCell(dto, 2));
    ASSERT_EQ(two.labels().size(), 6);
    EXPECT_EQ(two.labels()[2]->textAlignment(), axp::TextAlignment::Right);
    ASSERT_TRUE(two.button());
    EXPECT_EQ(two.button()->frame(), axp::Rect(static_cast<int>(W - 55), 9, 50, 28));
    EXPECT_EQ(two.button()->currentTitle(), QStringLiteral("撤单"));

    // Three columns: centred, and the button at B.
    AxTradeSearchTableCell three;
    three.setFunId(401);
    three.setSubSysNo(103);
    ASSERT_TRUE(three.buildSearchTableCell(dto, 3));
    EXPECT_EQ(three.labels()[2]->textAlignment(), axp::TextAlignment::Center);
    const int c = static_cast<int>((W - 10) / 3);
    const int B = static_cast<int>(3 * c + 5 + 30 * W / 320);
    EXPECT_EQ(three.button()->frame().x(), B > W ? static_cast<int>(W - 55) : B);

    // The params are the row's own: what the actions write stays on the row.
    AxTradeSearchTableCell contract;
    contract.setFunId(7439);
    dto.params->insert(QStringLiteral("targetName"), QStringLiteral("cancelContract"));
    ASSERT_TRUE(contract.buildSearchTableCell(dto, 3));
    EXPECT_EQ(dto.params->value(QStringLiteral("ofcash_status")).toString(), QStringLiteral("1"));
    EXPECT_EQ(contract.targetName(), QStringLiteral("cancelContract"));

    AxTradeSearchTableCell empty;
    EXPECT_TRUE(empty.buildSearchTableCell(dto, 0));
    EXPECT_TRUE(empty.labels().isEmpty());
}
