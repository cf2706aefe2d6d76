// The trade function registry: every row of the tables is reached through its prefix,
// the guards are read at each call, and what no row answers falls back to the common
// query page (known prefix) or to nothing (unknown prefix).
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "support/TestSandbox.h"
#include "trade/home/AxTradeFunctionManager.h"
#include "trade/session/AxTradeConfigration.h"

#include <gtest/gtest.h>

using ax::AxFuncObject;
using ax::AxFunctionItem;
using ax::AxTradeFunctionManager;

namespace {

AxFunctionItem item(const QString& id, const QString& caption = QStringLiteral("功能"))
{
    AxFunctionItem i;
    i._itemName = id;
    i._itemCaption = caption;
    i._bEnable = true;
    return i;
}

class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ax::AxConfigration::resetForTesting();
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxTradeConfigration::resetForTesting();
    }
    void TearDown() override
    {
        ax::AxTradeConfigration::resetForTesting();
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxConfigration::resetForTesting();
    }
    static void setting(const char* key, const QString& value)
    {
        ax::AxConfigration::writeRtMemoryWithKey(QString::fromLatin1(key), value);
    }
    static void requirement(const QString& id, bool on)
    {
        ax::AxRequirementsConfig::sharedManager().enableRequireItem(
            {{QStringLiteral("id"), id}, {QStringLiteral("type"), QStringLiteral("a")},
             {QStringLiteral("enable"), on ? QStringLiteral("true") : QStringLiteral("false")},
             {QStringLiteral("name"), id}});
    }
    AxFuncObject::Ptr resolve(const AxFunctionItem& i) const { return mgr.getItemFunctionArrayWithItem(i); }
    static QString param(const AxFuncObject::Ptr& f, const char* key) { return f->params.value(QString::fromLatin1(key)).toString(); }

    axtest::TestSandbox sandbox;
    AxTradeFunctionManager mgr;
};

TEST_F(Registry, EveryRowIsReachedThroughItsPrefixWithItsSwitchesOn)
{
    for (const char* id : {"1-21-4-27", "1-21-13-1", "1-21-13-2", "1-21-13-3", "1-21-13-4", "1-21-15", "1-21-11",
                           "1-21-23", "1-21-49", "1-21-50", "1-21-22", "1-21-39", "1-21-30"})
        requirement(QString::fromLatin1(id), true);
    setting("fund_riskevaluation_type", QStringLiteral("1"));
    EXPECT_EQ(mgr.prefixCount(), 24);
    int rows = 0;
    for (auto t = mgr.tables().constBegin(); t != mgr.tables().constEnd(); ++t) {
        if (t.key() == QLatin1String("bank") || t.key() == QLatin1String("cultural"))
            continue; // asked directly by the menu pages
        for (const AxTradeFunctionManager::Row& row : t.value()) {
            if (row.guard.contains(QLatin1String("url")) || row.guard.contains(QLatin1String("safety")) ||
                row.guard.contains(QLatin1String("!set:")))
                continue; // item- and session-dependent rows: below
            ++rows;
            AxFunctionItem i = item(row.id);
            const AxFuncObject::Ptr f = resolve(i);
            ASSERT_TRUE(f) << row.id.toStdString();
            EXPECT_EQ(f->target, row.target) << row.id.toStdString();
            EXPECT_EQ(f->componentID, row.componentId) << row.id.toStdString();
            EXPECT_EQ(f->image, row.image) << row.id.toStdString();
        }
    }
    EXPECT_GT(rows, 350);
}

TEST_F(Registry, RowsGiveTheirParametersAndFallbacksTakeTheItemsOwn)
{
    requirement(QStringLiteral("1-21-4-27"), false); // the bundle switches the suitability menu on
    requirement(QStringLiteral("1-21-11"), false);   // and the quoted repo menu
    struct Case {
        const char* id;
        const char* target;
        const char* componentId;
        QVariantMap params; // every parameter the entry must carry, exactly
    };
    const QString fn = QStringLiteral("AxTradeSearchKeyForFuncId");
    const QString pkg = QStringLiteral("AxTradeSearchKeyForPkgParam");
    const QString sub = QStringLiteral("AxTradeSearchKeyForSubSysNo");
    const Case cases[] = {
        {"1-21-4-1", "stockentrustpage", "", {{"EntrustDirection", "0"}}},
        {"1-21-4-17", "fundLOFPurchasePage", "", {}},
        {"1-21-4-17-1", "fundLOFSubscribePage", "", {}},
        {"1-21-4-9", "tradeSearchPage", "",
         {{fn, "401"}, {pkg, QVariantMap{{"action_in", "0"}, {"query_type", "1"}}}}},
        {"1-21-4-6", "tradeSearchPage", "", {{fn, "403"}, {pkg, QVariantMap{{"position_str", ""}}}}},
        {"1-21-4-30", "tradeSearchPage", "",
         {{fn, "411"},
          {"AxTradeSearchKeyForFilterType", "1"},
          {pkg, QVariantMap{{"query_mode", "2"}, {"sfn", "1"}}},
          {"AxTradeSearchKeyForNameOfShowColor", "business_amount"},
          {"AxTradeSearchKeyForNameOfJudgeColor", "entrust_bs"},
          {"AxTradeSearchKeyForValueOfUpColor", "买"}}},
        {"1-21-4-14-8", "tradeLuckyNumQueryPage", "", {{"fundId", "414"}, {"query_type", "1"}, {"timeFrame", "noUse"}}},
        // Not in the stock table: the new-stock table answers, reached from the margin prefix too.
        {"1-21-4-32", "newStockRation", "", {{"fundId", "28525"}, {"subSystemID", "103"}}},
        {"1-21-9-1-15", "marginNewStockRation", "", {{"fundId", "28525"}, {"subSystemID", "112"}}},
        {"1-21-9-2-1", "mgfinacncing", "", {}},
        {"1-21-9-2-3", "margindirectmoney", "", {}},
        {"1-21-9-2-5", "tradeSearchPage", "", {{fn, "720"}, {sub, "112"}}},
        {"1-21-5-1", "fundSubscribePage", "", {}},
        {"1-21-21-1-8", "OTCStockOperatePage", "", {{"AxTargetNameKey", "OTCStockSRWithdrawPage"}}},
        {"1-21-53-3", "dzjyEntrustPage", "", {{"AxTradeParmaKey_ItemName", "1-21-53-3"}}},
        {"1-21-54-3", "fundFixedAddViewPage", "", {{fn, "7434"}}},
        // Switches off: known prefixes end as common query entries with the item's function id.
        {"1-21-4-27-1", "commonQueryPage", "", {{fn, "999"}}},
        {"1-21-11-1", "commonQueryPage", "", {{fn, "999"}}},
        {"1-21-15-19", "commonQueryPage", "", {{fn, "999"}}},
        {"1-21-13-3-1", "commonQueryPage", "", {{fn, "999"}}},
        {"1-21-20-3", "commonQueryPage", "", {{fn, "999"}}},
        {"1-21-5-16", "commonQueryPage", "", {{fn, "999"}}},
        {"1-21-23-5", "commonQueryPage", "", {{fn, "999"}}},
        {"1-21-45-1", "commonQueryPage", "", {{fn, "999"}}},
    };
    for (const Case& c : cases) {
        AxFunctionItem i = item(QString::fromLatin1(c.id), QStringLiteral("标题"));
        i._functionId = QStringLiteral("999");
        const AxFuncObject::Ptr f = resolve(i);
        ASSERT_TRUE(f) << c.id;
        EXPECT_EQ(f->target, QString::fromLatin1(c.target)) << c.id;
        EXPECT_EQ(f->componentID, QString::fromLatin1(c.componentId)) << c.id;
        EXPECT_EQ(f->params, c.params) << c.id;
        EXPECT_EQ(f->title, QStringLiteral("标题")) << c.id;
    }
    EXPECT_EQ(resolve(item(QStringLiteral("1-21-54-3")))->image, QString());
    EXPECT_EQ(resolve(item(QStringLiteral("1-21-4-99")))->image, QStringLiteral("trade_search_fund"));
}

TEST_F(Registry, UnknownPrefixesAndShortIdsResolveToNothing)
{
    for (const char* id : {"1-99-1-1", "1-21-6-1", "1-21-36", "1-21-4", "", "1-21-52-1"})
        EXPECT_FALSE(resolve(item(QString::fromLatin1(id)))) << id;
    // The three-part cultural ids exist only in the table the cultural menus ask first.
    const AxFuncObject::Ptr cultural = mgr.getItemFunctionArrayForCulturalWithItem(item(QStringLiteral("1-21-36")));
    ASSERT_TRUE(cultural);
    EXPECT_EQ(cultural->target, QStringLiteral("managementCostSummaryQueryPage"));
    const AxFuncObject::Ptr other = mgr.getItemFunctionArrayForCulturalWithItem(item(QStringLiteral("1-21-4-8")));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->params.value(QStringLiteral("AxTradeSearchKeyForFuncId")).toString(), QStringLiteral("404"));
    EXPECT_EQ(resolve(item(QStringLiteral("1-21-4-8")))->params.value(QStringLiteral("AxTradeSearchKeyForFuncId")).toString(),
              QStringLiteral("412"));
}

TEST_F(Registry, GuardsAreReadAtEveryCall)
{
    const AxFunctionItem suitable = item(QStringLiteral("1-21-4-27-1"));
    requirement(QStringLiteral("1-21-4-27"), false);
    EXPECT_EQ(resolve(suitable)->target, QStringLiteral("commonQueryPage"));
    requirement(QStringLiteral("1-21-4-27"), true);
    EXPECT_EQ(resolve(suitable)->target, QStringLiteral("tradeSuitableTestPage"));

    const AxFunctionItem history = item(QStringLiteral("1-21-4-30"));
    setting("custumer_type_flag", QStringLiteral("rosk"));
    EXPECT_EQ(param(resolve(history), "AxTradeSearchKeyForFuncId"), QStringLiteral("28362"));

    const AxFunctionItem lucky = item(QStringLiteral("1-21-4-14-8"));
    setting("counter_type", QStringLiteral("7"));
    const AxFuncObject::Ptr dated = resolve(lucky);
    EXPECT_EQ(param(dated, "start_date"), ax::AxConfigrationHelpers::getLasNDate(7));
    EXPECT_EQ(param(dated, "end_date"), ax::AxConfigrationHelpers::getLasNDate(0));
    EXPECT_EQ(param(dated, "timeFrame"), QStringLiteral("noUse"));

    const AxFunctionItem debt = item(QStringLiteral("1-21-9-2-5"));
    setting("margin_moneydebit_detail", QStringLiteral("true"));
    EXPECT_FALSE(resolve(debt)->params.contains(QStringLiteral("AxTradeSearchKeyForFilterType")));
    setting("margin_moneydebit_detail", QStringLiteral("1"));
    EXPECT_EQ(param(resolve(debt), "AxTradeSearchKeyForFilterType"), QStringLiteral("1"));

    // The risk evaluation: the local page wins over a configured address.
    const AxFunctionItem risk = item(QStringLiteral("1-21-5-16"));
    setting("fund_riskevaluation_url", QStringLiteral("https://127.0.0.1/risk"));
    const AxFuncObject::Ptr web = resolve(risk);
    EXPECT_EQ(web->target, QStringLiteral("webpage"));
    EXPECT_EQ(web->title, QStringLiteral("风险评测"));
    EXPECT_EQ(param(web, "webUrl"), QStringLiteral("https://127.0.0.1/risk"));
    setting("fund_riskevaluation_type", QStringLiteral("1"));
    EXPECT_EQ(resolve(risk)->target, QStringLiteral("localfundevaluateTableView"));

    // The vote: by whether the item has an address.
    AxFunctionItem vote = item(QStringLiteral("1-21-4-37"));
    EXPECT_EQ(resolve(vote)->target, QStringLiteral("shareholderVoteDetailPage"));
    EXPECT_TRUE(resolve(vote)->params.isEmpty());
    vote._itemUrl = QStringLiteral("https://127.0.0.1/vote");
    EXPECT_EQ(resolve(vote)->target, QStringLiteral("NetMeetingVoteForWebPage"));
    EXPECT_EQ(param(resolve(vote), "webUrlForVote"), QStringLiteral("https://127.0.0.1/vote"));

    // Two calls: two objects with equal contents.
    const AxFuncObject::Ptr a = resolve(item(QStringLiteral("1-21-4-1")));
    const AxFuncObject::Ptr b = resolve(item(QStringLiteral("1-21-4-1")));
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->params, b->params);
}

TEST_F(Registry, TheCommonQueryEntryLetsTheItemsOwnParametersWin)
{
    AxFunctionItem i = item(QStringLiteral("1-21-4-98"), QStringLiteral("资金流水"));
    i._functionId = QStringLiteral("418");
    i._datejug = true;
    EXPECT_EQ(resolve(i)->params.value(QStringLiteral("timeFrame")).toString(), QStringLiteral("use"));
    i._params.insert(QStringLiteral("timeFrame"), QStringLiteral("own"));
    i._params.insert(QStringLiteral("extra"), QStringLiteral("1"));
    const AxFuncObject::Ptr f = resolve(i);
    EXPECT_EQ(f->target, QStringLiteral("commonQueryPage"));
    EXPECT_EQ(f->title, QStringLiteral("资金流水"));
    EXPECT_EQ(f->params, (QVariantMap{{QStringLiteral("AxTradeSearchKeyForFuncId"), QStringLiteral("418")},
                                      {QStringLiteral("timeFrame"), QStringLiteral("own")},
                                      {QStringLiteral("extra"), QStringLiteral("1")}}));
    EXPECT_FALSE(mgr.getCommonQueryObject(item(QString())));
}

TEST_F(Registry, BankTransfersTakeTheColumnOfTheMenusTradeType)
{
    const AxFunctionItem toStock = item(QStringLiteral("1-21-6-1"));
    EXPECT_FALSE(mgr.getItemFunctionArrayForBankWithItem(toStock, 1));
    EXPECT_FALSE(mgr.getItemFunctionArrayForBankWithItem(toStock, 7));
    const AxFuncObject::Ptr option = mgr.getItemFunctionArrayForBankWithItem(toStock, 3);
    ASSERT_TRUE(option);
    EXPECT_EQ(option->target, QStringLiteral("tradeBankTransferPage"));
    EXPECT_EQ(option->params.value(QStringLiteral("pageType")), QVariant(3));
    EXPECT_EQ(option->params.value(QStringLiteral("transferName")).toString(), QStringLiteral("transToStock"));
    const AxFuncObject::Ptr margin = mgr.getItemFunctionArrayForBankWithItem(toStock, 2);
    ASSERT_TRUE(margin);
    EXPECT_EQ(margin->target, QStringLiteral("marginTradeBankTransferPage"));
    EXPECT_FALSE(margin->params.contains(QStringLiteral("pageType")));
    const AxFuncObject::Ptr history = mgr.getItemFunctionArrayForBankWithItem(item(QStringLiteral("1-21-6-5")), 2);
    EXPECT_EQ(history->params.value(QStringLiteral("AxTradeSearchKeyForSubSysNo")).toString(), QStringLiteral("112"));
    EXPECT_FALSE(mgr.getItemFunctionArrayForBankWithItem(item(QStringLiteral("1-21-6-9")), 0));
}

} // namespace
