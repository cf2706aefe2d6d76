// The mall's pieces: the figure texts (cut, not rounded), the figures a row shows by its
// list and profit mode, the two card cells and the recommended-fund tile drawn to
// pictures (test artefacts "mall_card_*", "mall_tile").
#include "config/AxConfigration.h"
#include "support/WidgetFixture.h"
#include "trade/otc/mall/AxFundMarketListItemModel.h"
#include "trade/otc/mall/AxFundRecommendItem.h"
#include "trade/otc/mall/AxMarketListItems.h"
#include "trade/otc/mall/AxSuperMarketUtils.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using ax::AxSuperMarketUtils;
using U = AxSuperMarketUtils;

TEST(SuperMarketUtils, FiguresAreCutOrPaddedAsTextNeverRoundedAndEmptyIsADash)
{
    struct Case {
        QString (*op)(const QString&);
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {U::addPercentSignForString, "", "--"},
        {U::addPercentSignForString, "5", "5.000%"},
        {U::addPercentSignForString, "3.1", "3.100%"},
        {U::addPercentSignForString, "3.14159", "3.141%"}, // cut, not rounded
        {U::addPercentSignForString, "0", "0.000%"},
        {U::addPercentSignForString, "-0.25", "-0.250%"},
        {U::keepFourDecimalString, "1", "1.0000"},
        {U::keepFourDecimalString, "1.41629", "1.4162"},
        {U::keepFourDecimalString, "0.5", "0.5000"},
        {U::keepFourDecimalString, "", "--"},
        {U::replaceWithDashIfStringIsNull, "50000", "50000.00"},
        {U::replaceWithDashIfStringIsNull, "", "--"},
        {U::replaceWithDashIfStringIsNull, "abc", "0.00"},
        {U::replaceWithDashIfStringIsNull, "2.126", "2.13"}, // this one rounds
        {U::addPercentSignForRealString, "0.05", "5.000%"},
        {U::addPercentSignForRealString, "0.0523", "5.230%"},
        {U::addPercentSignForRealString, "", "0.000%"},
        {U::replaceLimitedWithDashIfStringIsNull, "90", "限期90天"},
        {U::replaceLimitedWithDashIfStringIsNull, "", "--"},
        {U::replaseDayWithDashIfStringIsNull, "90", "90天"},
        {U::replaseDayWithDashIfStringIsNull, "", "--"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.op(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

struct TermsTest : axtest::WidgetPhone {
    ~TermsTest() override { ax::AxConfigration::resetForTesting(); }
};

TEST_F(TermsTest, TheServiceTermsComeFromTheSettingOrTheBuiltInList)
{
    ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("otc_service_products"), QString());
    const QMap<QString, QString> builtIn = U::getProductTermDic();
    EXPECT_EQ(builtIn.size(), 9);
    EXPECT_EQ(builtIn.value(QStringLiteral("tg0004")), QStringLiteral("1"));
    EXPECT_EQ(builtIn.value(QStringLiteral("tg0002")), QStringLiteral("2"));
    ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("otc_service_products"), QStringLiteral("ab-3"));
    EXPECT_EQ(U::getProductTermDic(), (QMap<QString, QString>{{QStringLiteral("ab"), QStringLiteral("3")}}));
    // A later item of the same code wins; an item without "-" maps to itself.
    ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("otc_service_products"), QStringLiteral("ab-3,cd,ab-6"));
    EXPECT_EQ(U::getProductTermDic(),
              (QMap<QString, QString>{{QStringLiteral("ab"), QStringLiteral("6")}, {QStringLiteral("cd"), QStringLiteral("cd")}}));
}

// The figures a row of each list shows, by its profit mode.
TEST(MallRows, FiguresFollowTheListAndTheProfitMode)
{
    using L = ax::AxMallRow::List;
    using S = ax::AxFigureStyle;
    struct Case {
        L list;
        S style;
        QMap<QString, QString> row;
        const char *firstTitle, *first, *secondTitle, *second;
    };
    const QMap<QString, QString> nav{{"prod_profit_mode", "0"}, {"prod_nav", "1.23456"}, {"prod_nav_total", "3"}};
    const QMap<QString, QString> money{{"prod_profit_mode", "1"}, {"prod_year_yield_rate", "2.8567"}, {"gain", "0.78125"}};
    const QMap<QString, QString> yield{{"prod_profit_mode", "2"}, {"prod_year_yield_rate", "4.2"}, {"prod_start_balance", "50000"}};
    QMap<QString, QString> yieldNoStart = yield;
    yieldNoStart["prod_start_balance"] = "";
    const QMap<QString, QString> other{{"prod_profit_mode", "7"}, {"prod_nav", "1"}};
    const QMap<QString, QString> bank{{"prod_profit_rate_max", "4.15"}, {"prod_start_balance", "50000"}};
    const Case cases[] = {
        {L::Fund, S::Invest, nav, "单位净值", "1.2345", "累计净值", "3.0000"},
        {L::Fund, S::Invest, money, "七日年化", "2.856%", "万份收益", "0.7812"},
        {L::Fund, S::Invest, yield, "预期收益", "4.200%", "起购金额", "50000.00"},
        {L::Fund, S::Invest, yieldNoStart, "预期收益", "4.200%", "起购金额", "--"},
        {L::Fund, S::Invest, other, "", "", "", ""},
        {L::Wealth, S::Invest, yield, "预期收益", "4.200%", "起购金额", "50000.00"},
        {L::Wealth, S::Invest, yieldNoStart, "预期收益", "4.200%", "起购金额", "--"},
        {L::Financing, S::Invest, nav, "净值", "1.2345", "累计净值", "3.0000"},
        {L::Financing, S::Invest, money, "七日年化收益率", "2.856%", "万份单位收益", "0.7812"},
        {L::Financing, S::Invest, yield, "预期年化收益率", "4.2", "", ""},
        {L::Bank, S::Invest, bank, "预期收益", "4.150%", "起购金额", "50000.00"},
    };
    for (const Case& c : cases) {
        const ax::AxFundMarketListItemModel m =
            ax::AxMallRow(c.list, c.style).read([&](const char* col) { return c.row.value(QString::fromLatin1(col)); });
        EXPECT_EQ(m.sevenProfitPerYearTitle, QString::fromUtf8(c.firstTitle)) << int(c.list) << c.row.value("prod_profit_mode").toStdString();
        EXPECT_EQ(m.sevenProfitPerYear, QString::fromUtf8(c.first)) << int(c.list);
        EXPECT_EQ(m.profitPerMillionTitle, QString::fromUtf8(c.secondTitle)) << int(c.list);
        EXPECT_EQ(m.profitPerMillion, QString::fromUtf8(c.second)) << int(c.list);
    }
    // The bank list page writes the minimum in amount units; an empty one gives 0.00.
    ax::AxMallRow list(L::Bank);
    list.bankStartInUnits = true;
    EXPECT_EQ(list.read([&](const char* col) { return bank.value(QString::fromLatin1(col)); }).profitPerMillion, QStringLiteral("5.00万"));
    EXPECT_EQ(list.read([](const char*) { return QString(); }).profitPerMillion, QStringLiteral("0.00"));
    // A service product: the configured term, the issue price as the third figure.
    ax::AxMallRow service(L::Service);
    service.terms = {{QStringLiteral("tg0004"), QStringLiteral("1")}};
    const QMap<QString, QString> s{{"prod_code", "tg0004"}, {"prod_parvalue", "30"}, {"prod_term", "90"}};
    const ax::AxFundMarketListItemModel sm = service.read([&](const char* col) { return s.value(QString::fromLatin1(col)); });
    EXPECT_EQ(sm.sevenProfitPerYear, QStringLiteral("1个月"));
    EXPECT_EQ(sm.profitPerMillion, QStringLiteral("90天"));
    EXPECT_EQ(sm.riskHint, QStringLiteral("发行价格"));
    EXPECT_EQ(sm.risk, QStringLiteral("30"));
    // A fund's risk level is a whole number whatever decimals come.
    const QMap<QString, QString> f{{"prod_risk_level", "3.7"}};
    EXPECT_EQ(ax::AxMallRow(L::Fund).read([&](const char* col) { return f.value(QString::fromLatin1(col)); }).risk,
              QStringLiteral("3"));
}

struct Cards : axtest::WidgetPhone {
    // A card as the mall shows it, 92 high, in the window; its picture saved.
    template <class Cell>
    Cell* show(Cell* cell, const char* picture)
    {
        window.addSubview(cell);
        cell->setFrame(axp::Rect(0, 0, axp::Screen::main().width(), 92));
        EXPECT_FALSE(ui.screenshot(QString::fromLatin1(picture), cell).isEmpty());
        return cell;
    }
};

TEST_F(Cards, TheFundCardShowsTheThreeFiguresTheirCaptionsAndTheSignOfAYearlyYield)
{
    ax::AxFundMarketListItemModel m;
    m.fundCode = QStringLiteral("000001");
    m.productName = QStringLiteral("甲成长混合");
    m.sevenProfitPerYearTitle = QStringLiteral("单位净值");
    m.sevenProfitPerYear = QStringLiteral("1.2345");
    m.profitPerMillionTitle = QStringLiteral("累计净值");
    m.profitPerMillion = QStringLiteral("3.4567");
    m.risk = QStringLiteral("3");
    auto* card = show(new ax::AxFundMarketListItem(axp::Rect(0, 0, 320, 92), 0), "mall_card_fund");
    card->setData(m, 0);
    ui.record(QStringLiteral("mall_card_fund"), card);
    EXPECT_EQ(card->riskLabel()->text(), QStringLiteral("中"));
    EXPECT_EQ(card->riskHint()->text(), QStringLiteral("风险等级"));
    EXPECT_EQ(card->sevenPerYearHint()->text(), QStringLiteral("单位净值"));
    EXPECT_EQ(card->model(), m); // a copy of the row with every field

    struct Case {
        const char *hint, *risk, *shown;
        QColor colour;
    };
    const Case cases[] = {
        {"", "7", "未知", QColor("#c81319")},
        {"年收益率", "-0.5", "-0.500%", QColor("#009933")},
        {"年收益率", "0", "0.000%", QColor(Qt::black)},
        {"年收益率", "1.23456", "1.235%", QColor("#c81319")},
        {"年收益率", "", "", QColor(Qt::black)},   // no yearly yield: nothing made up
        {"发行价格", "30", "30", QColor("#c81319")}, // the raw issue price, no sign colouring
    };
    for (const Case& c : cases) {
        m.riskHint = QString::fromUtf8(c.hint);
        m.risk = QString::fromUtf8(c.risk);
        auto* cell = new ax::AxFundMarketListItem(axp::Rect(0, 0, 320, 92), 0);
        cell->setData(m, 0);
        EXPECT_EQ(cell->riskLabel()->text(), QString::fromUtf8(c.shown)) << c.hint << c.risk;
        EXPECT_EQ(cell->riskLabel()->textColor(), c.colour) << c.hint << c.risk;
        if (*c.hint)
            EXPECT_EQ(cell->riskHint()->text(), QString::fromUtf8(c.hint));
        if (QString::fromUtf8(c.risk) == QLatin1String("-0.5"))
            show(cell, "mall_card_yearly_yield");
        else
            delete cell;
    }
    // Touched, the card dims; released, it is whole again.
    card->selectEvent();
    EXPECT_DOUBLE_EQ(card->alpha(), 0.5);
    card->deselectEvent();
    EXPECT_DOUBLE_EQ(card->alpha(), 1.0);
}

TEST_F(Cards, TheCalendarCardShowsTheStatusAndTheFinancingCardOnlyNameAndIntroduction)
{
    ax::AxFundMarketListItemModel m;
    m.fundCode = QStringLiteral("W00003");
    m.productName = QStringLiteral("稳健理财3期");
    m.risk = QStringLiteral("2");
    m.productUpperDate = QStringLiteral("20261130");
    for (const auto& [status, name] : {std::pair{"2", "封闭期"}, {"z", "预售期"}, {"x", "未知"}}) {
        m.productStatus = QString::fromLatin1(status);
        auto* cell = new ax::AxProductMarketListItem(axp::Rect(0, 0, 320, 92), 0);
        cell->setData(m, 0);
        EXPECT_EQ(cell->expireLabel()->text(), QString::fromUtf8(name));
        EXPECT_EQ(cell->typeLabel()->text(), QStringLiteral("中低风险"));
        EXPECT_EQ(cell->rightOneLabel()->text(), QStringLiteral("上架日期"));
        EXPECT_EQ(cell->rightTwoLabel()->text(), QStringLiteral("20261130"));
        if (QLatin1String(status) == QLatin1String("2"))
            show(cell, "mall_card_calendar");
        else
            delete cell;
    }
    m.productName = QStringLiteral("融资宝1号");
    m.productIntroduction = QStringLiteral("以持仓证券质押融资，额度循环使用，随借随还，按日计息，"
                                           "融资期限灵活，适合短期资金周转。");
    auto* financing = new ax::AxProductMarketListItem(axp::Rect(0, 0, 320, 92), 1);
    financing->setData(m, 1);
    show(financing, "mall_card_financing");
    EXPECT_TRUE(financing->codeLabel()->isHidden());
    EXPECT_TRUE(financing->expireLabel()->isHidden());
    EXPECT_EQ(financing->nameLabel()->text(), QStringLiteral("融资宝1号"));
    EXPECT_EQ(financing->introductionLabel()->numberOfLines(), 2);
    EXPECT_TRUE(financing->typeLabel()->text().isEmpty());
}

TEST_F(Cards, TheRecommendedTileShowsItsProductAndItsButtonDoesNothing)
{
    auto* tile = new ax::AxFundRecommendItem(axp::Rect(0, 0, 320, 200), &window);
    tile->setBackgroundColor(Qt::white);
    tile->setData({QStringLiteral("稳盈九十天"), QStringLiteral("SF0001"), QString(),
                   QStringLiteral("九十天一个周期，到期自动续期，适合稳健投资者。"), QStringLiteral("4.20%"),
                   QStringLiteral("12倍"), QString()});
    EXPECT_EQ(tile->statusText(), QStringLiteral("正常"));
    EXPECT_EQ(tile->rateLabel()->text(), QStringLiteral("4.20%"));
    EXPECT_EQ(tile->doubleRateHint()->text(), QStringLiteral("是银行活期利率的"));
    ASSERT_TRUE(ui.tap(tile->submitButton()));
    EXPECT_EQ(tile->submitButton()->currentTitle(), QStringLiteral("即将发售"));
    EXPECT_EQ(tile->rateLabel()->text(), QStringLiteral("4.20%"));
    EXPECT_FALSE(ui.screenshot(QStringLiteral("mall_tile"), tile).isEmpty());

    // The three-column cell: widths 80, 120, 100 put the columns at 0, 80 and 200.
    ax::FinancialCell labels(axp::TableViewCellStyle::Default, QString(), false);
    labels.setColumnWidth({80, 120, 100});
    EXPECT_EQ(labels.label2()->frame(), axp::Rect(80, 0, 120, 70));
    EXPECT_EQ(labels.label3()->frame(), axp::Rect(200, 0, 100, 70));
    ax::FinancialCell withButton(axp::TableViewCellStyle::Default, QString(), true);
    withButton.setColumnWidth({80, 120, 100});
    EXPECT_EQ(withButton.button()->frame(), axp::Rect(240, 18, 80, 30));
    EXPECT_EQ(withButton.button()->currentTitle(), QStringLiteral("签署"));
}

} // namespace
