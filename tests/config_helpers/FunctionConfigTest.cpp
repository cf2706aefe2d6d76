// The function configuration: the trade and quote trees as the pages read them,
// an empty store for a missing trade tree, downloads that do not read set aside, and
// reloads that never repeat entries.
#include "HelpersFixture.h"

#include "config/AxLorvaneConfig.h"

#include <cstdlib>
#include <functional>

using ax::AxFunctionConfig;
using ax::AxStockTransferLayer;

namespace {

const QByteArray kTrade = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<functions>
  <main name="general" caption="普通交易">
    <function name="1-21-2" caption="修改密码(普通)" hint="h">
      <item name="1-21-2-1" caption="交易密码" enable="true" action="305" params="a=1;b;c=2=3;d=4"/>
      <item name="1-21-2-2" caption="资金密码" enable="false"/>
      <item caption="无名" enable="t"/>
      <other name="1-21-2-9" caption="ignored" enable="t"/>
    </function>
    <function name="1-21-4" caption="查询">
      <tab name="tab1" caption="当日">
        <item name="1-21-4-1" caption="当日委托" enable="t" datejug="t" url="axpage://open"/>
        <item name="1-21-4-2" caption="当日成交" enable="t" datejug="false"/>
      </tab>
      <tab caption="无名标签">
        <item name="1-21-4-3" caption="历史" enable="t"/>
      </tab>
    </function>
  </main>
  <main name="margin" caption="融资融券">
    <function name="1-21-2" caption="修改密码(信用)"/>
  </main>
  <main name="cultural" caption="文化">
    <function name="1-21-70" caption="文交所">
      <item name="1-21-70-1" caption="买入" enable="t"/>
    </function>
  </main>
</functions>
)xml";

const QByteArray kQuote = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<items>
  <group name="1-8" caption="指数">
    <entry name="1-8-1" caption="上证指数" market_type="4352" enable="t"/>
    <entry name="1-8-2" caption="深证成指" market_type="4608" enable="true"/>
  </group>
  <group caption="无名组"><entry name="x" enable="t"/></group>
  <group name="1-48" caption="股转">
    <entry name="1-48-0" caption="全部" market_type="" enable="t"/>
  </group>
</items>
)xml";

class FunctionConfig : public axtest::HelpersFixture {
protected:
    static QStringList names(const QList<AxFunctionConfig::Item>& items) {
        QStringList out;
        for (const auto& i : items) out << i->_itemName;
        return out;
    }
};

} // namespace

TEST_F(FunctionConfig, TradeTreeLevelsEnableAndParams) {
    makePackage({kTrade, kQuote, {}});
    AxFunctionConfig& cfg = AxFunctionConfig::sharedManager();

    EXPECT_EQ(names(cfg.mainFunctionItemArray()), QStringList({"general", "margin", "cultural"}));
    // Unnamed and disabled items are dropped, unknown element names ignored.
    auto menu = AxFunctionConfig::menuItemsWithMainName("general", "1-21-2");
    ASSERT_TRUE(menu);
    EXPECT_EQ(names(*menu), QStringList({"1-21-2-1"}));
    const auto& item = menu->at(0);
    EXPECT_TRUE(item->_bEnable); // "true" begins with "t"
    EXPECT_EQ(item->_functionId, "305");
    EXPECT_EQ(item->_params, (QMap<QString, QString>{{"a", "1"}, {"d", "4"}}));

    auto query = AxFunctionConfig::menuItemsWithMainName("general", "1-21-4");
    ASSERT_TRUE(query);
    EXPECT_EQ(names(*query), QStringList({"tab1"})); // the unnamed tab is not linked
    EXPECT_EQ(names(query->at(0)->_functionsArray), QStringList({"1-21-4-1", "1-21-4-2"}));
    EXPECT_TRUE(query->at(0)->_functionsArray[0]->_datejug);
    EXPECT_FALSE(query->at(0)->_functionsArray[1]->_datejug);

    // Items of unlinked tabs still count as enabled functions.
    EXPECT_TRUE(AxFunctionConfig::isDisplayWithFunctionID("1-21-4-3"));
    EXPECT_TRUE(AxFunctionConfig::isDisplayWithFunctionID("1-21-70-1"));
    EXPECT_FALSE(AxFunctionConfig::isDisplayWithFunctionID("1-21-2-2"));
    EXPECT_FALSE(AxFunctionConfig::isDisplayWithFunctionID("1-21-2-9"));
    EXPECT_EQ(AxFunctionConfig::functionNameWithFunctionID("1-21-4-1"), QString("当日委托"));
    EXPECT_EQ(AxFunctionConfig::functionNameWithFunctionID(""), std::nullopt);
    EXPECT_EQ(AxFunctionConfig::functionUrlWithFunctionID("1-21-4-1"), QString("axpage://open"));
    EXPECT_EQ(AxFunctionConfig::functionUrlWithFunctionID("1-21-4-2"), std::nullopt);

    // Menus only for the four trading businesses.
    EXPECT_FALSE(AxFunctionConfig::menuItemsWithMainName("cultural", "1-21-70"));
    EXPECT_FALSE(AxFunctionConfig::menuItemsWithMainName("", "1-21-2"));
    EXPECT_FALSE(AxFunctionConfig::menuItemsWithMainName("general", "1-21-99"));

    // A function under two main functions: the later one answers unless one is named.
    EXPECT_EQ(AxFunctionConfig::getMainFunctionNameWithFunctionID("1-21-2"), QString("修改密码(信用)"));
    EXPECT_EQ(AxFunctionConfig::getMainFunctionNameWithFunctionID("1-21-2", QString("general")), QString("修改密码(普通)"));
    EXPECT_TRUE(AxFunctionConfig::isExistDataWithFunctionID("1-21-70", std::nullopt));
    EXPECT_FALSE(AxFunctionConfig::isExistDataWithFunctionID("1-21-70", QString("general")));
}

TEST_F(FunctionConfig, QuoteTreeLayersAndRefreshWithoutDuplicates) {
    QList<AxStockTransferLayer> layers = {
        {QString("L1"), QString("基础层"), QString("81"), QString("120")},
        {QString("L2"), QString("创新层"), std::nullopt, std::nullopt},
        {std::nullopt, QString("其他"), QString("83"), QString("7")},
    };
    AxFunctionConfig::setStockTransferLayerSource([&] { return layers; });
    makePackage({kTrade, kQuote, {}});
    AxFunctionConfig& cfg = AxFunctionConfig::sharedManager();

    auto check = [&] {
        ASSERT_EQ(names(cfg.stockMarketItemArray()), QStringList({"1-8", "1-48"}));
        // Only exactly "t" enables a quote entry.
        EXPECT_EQ(names(cfg.stockMarketItemArray()[0]->_functionsArray), QStringList({"1-8-1"}));
        EXPECT_EQ(cfg.stockMarketItemArray()[0]->_functionsArray[0]->_itemHint, "4352");
        const auto& group = cfg.stockMarketItemArray()[1]->_functionsArray;
        ASSERT_EQ(names(group), QStringList({"1-48-0", "1-48", "1-48", "1-48"}));
        EXPECT_EQ(group[1]->_itemCaption, "基础层");
        EXPECT_EQ(group[1]->_codeId, "L1");
        EXPECT_EQ(group[1]->_params, (QMap<QString, QString>{
                                         {"marker", "L1"}, {"markets", "81"}, {"pageType", "layerPage"}, {"codeNum", "120"}}));
        EXPECT_EQ(group[2]->_params, (QMap<QString, QString>{{"marker", "L2"}, {"pageType", "layerPage"}}));
        EXPECT_EQ(group[3]->_params.value("marker", "absent"), "absent");
    };
    check();
    AxFunctionConfig::refreshMoreQuoteItemsData();
    AxFunctionConfig::refreshMoreQuoteItemsData();
    check();

    // Without layers group "1-48" keeps only its configured entries.
    layers.clear();
    AxFunctionConfig::refreshMoreQuoteItemsData();
    EXPECT_EQ(names(cfg.stockMarketItemArray()[1]->_functionsArray), QStringList({"1-48-0"}));
}

// A package without a trade tree (or a broken one) gives an empty store, not a failure
// thrown into the page that asked: no function shows, and the next enabled-item lookup
// reads the file again.
TEST_F(FunctionConfig, MissingOrBrokenTradeTreeGivesAnEmptyStoreAndNoFailure) {
    for (const std::optional<QByteArray>& trade : {std::optional<QByteArray>(), std::optional<QByteArray>("not xml at all")}) {
        makePackage({trade, kQuote, {}});
        EXPECT_NO_THROW(AxFunctionConfig::sharedManager());
        EXPECT_TRUE(AxFunctionConfig::sharedManager().mainFunctionItemArray().isEmpty());
        EXPECT_FALSE(AxFunctionConfig::isDisplayWithFunctionID("1-21-2-1"));
        EXPECT_FALSE(AxFunctionConfig::menuItemsWithMainName("general", "1-21-2"));
        // The tree comes with the next lookup once the package has it.
        put(bundleDir() + "/trade_function_config.xml.encode", axtest::encodedForTest(kTrade));
        EXPECT_TRUE(AxFunctionConfig::isDisplayWithFunctionID("1-21-2-1"));
    }
}

// A downloaded configuration in the Documents folder that does not read (nested deeper
// than any configuration is, never closed, cut short, not XML, not an encoding, empty, not
// what its reader needs) neither kills the client nor stops its start, at this launch or
// the next: it is set aside and the package's copy serves. Read in a child process, where a
// reader that recursed through the tree or threw would end it.
TEST_F(FunctionConfig, ADownloadThatDoesNotReadIsSetAsideAndThePackagesCopyServes) {
    GTEST_FLAG_SET(death_test_style, "fast"); // the child sees this test's sandbox
    const QByteArray deepOpen = "<functions>" + QByteArray("<main>").repeated(200000);
    const QByteArray deepClosed = "<functions>" + QByteArray("<m>").repeated(20000) + QByteArray("</m>").repeated(20000) +
                                  "</functions>";
    const QByteArray club = "<lorv><product><introduction>package intro</introduction></product></lorv>";
    struct Case {
        const char* name;
        const char* file;
        QByteArray downloaded; // as it lies in the Documents folder
        std::function<bool()> reads;
    };
    auto trade = [] { return AxFunctionConfig::isDisplayWithFunctionID("1-21-2-1"); };
    auto lorv = [] { return ax::AxLorvaneConfig::sharedManager().getProductInfo("introduction") == QString("package intro"); };
    auto requirements = [] { return ax::AxRequirementsConfig::sharedManager().checkFunctionAddedWithId("1-22"); };
    const Case cases[] = {
        {"deep, never closed", "trade_function_config.xml.encode", axtest::encodedForTest(deepOpen), trade},
        {"deep, closed", "trade_function_config.xml.encode", axtest::encodedForTest(deepClosed), trade},
        {"cut short", "trade_function_config.xml.encode", axtest::encodedForTest(kTrade.left(kTrade.indexOf("<tab"))), trade},
        {"not XML", "trade_function_config.xml.encode", axtest::encodedForTest("not xml at all"), trade},
        {"not an encoding", "trade_function_config.xml.encode", "%%% not the coder's text %%%", trade},
        {"empty", "trade_function_config.xml.encode", QByteArray(), trade},
        {"club file, deep", "lorv_ane.xml", axtest::encodedForTest("<lorv>" + QByteArray("<product>").repeated(200000)), lorv},
        {"club file, no section", "lorv_ane.xml", axtest::encodedForTest("<lorv><other/></lorv>"), lorv},
        {"requirements without the edition", "requirementscfg.xml.encode",
         axtest::encodedForTest("<requirements><apptype type=\"stock\"/></requirements>"), requirements},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makePackage({kTrade, kQuote, {}});
        put(bundleDir() + "/lorv_ane.xml", axtest::encodedForTest(club));
        const QString downloaded = sandbox_->documents() + "/" + c.file;
        put(downloaded, c.downloaded);
        // A forked child keeps the locks the store's writing threads held: they are idle.
        ax::AxConfigration::sharedManager().waitUntilSaved();
        axp::UserDefaults::standard().waitUntilSaved();
        EXPECT_EXIT(std::_Exit(c.reads() ? 0 : 3), ::testing::ExitedWithCode(0), "");
        // Set aside: the next launch does not read it again, and reads the package's copy.
        EXPECT_FALSE(QFileInfo::exists(downloaded));
        EXPECT_TRUE(QFileInfo::exists(downloaded + ".unreadable"));
        resetSingletons();
        ax::AxLorvaneConfig::resetForTesting();
        ax::AxConfigration::sharedManager().loadConfigData();
        EXPECT_TRUE(c.reads());
        ax::AxLorvaneConfig::resetForTesting();
    }
}

// A good download in the Documents folder is read, and kept.
TEST_F(FunctionConfig, AGoodDownloadIsReadAndKept) {
    makePackage({kTrade, kQuote, {}});
    const QString downloaded = sandbox_->documents() + "/trade_function_config.xml.encode";
    put(downloaded, axtest::encodedForTest(R"xml(<functions><main name="general"><function name="1-21-9">
        <item name="1-21-9-1" caption="下载的" enable="t"/></function></main></functions>)xml"));
    EXPECT_TRUE(AxFunctionConfig::isDisplayWithFunctionID("1-21-9-1"));
    EXPECT_FALSE(AxFunctionConfig::isDisplayWithFunctionID("1-21-2-1"));
    EXPECT_TRUE(QFileInfo::exists(downloaded));
}

TEST_F(FunctionConfig, DocumentsCopyWinsAndReloadRepeatsNoMainFunction) {
    // The package's tree has no enabled item, so the first lookup reads the tree again.
    const QByteArray noItems = R"xml(<functions><main name="general"><function name="1-21-2"/></main><main name="margin"/></functions>)xml";
    makePackage({noItems, std::nullopt, {}});
    AxFunctionConfig& cfg = AxFunctionConfig::sharedManager();
    EXPECT_TRUE(cfg.stockMarketItemArray().isEmpty()); // no quote tree: no groups, no failure
    EXPECT_FALSE(AxFunctionConfig::isDisplayWithFunctionID("1-21-2-1"));
    EXPECT_FALSE(AxFunctionConfig::isDisplayWithFunctionID("1-21-2-1"));
    EXPECT_EQ(names(cfg.mainFunctionItemArray()), QStringList({"general", "margin"}));

    // A downloaded copy replaces the package's at the next read.
    sandbox_->putDocument("trade_function_config.xml.encode", axtest::encodedForTest(kTrade));
    EXPECT_TRUE(AxFunctionConfig::isDisplayWithFunctionID("1-21-2-1"));
    EXPECT_EQ(names(cfg.mainFunctionItemArray()), QStringList({"general", "margin", "cultural"}));
    EXPECT_EQ(names(cfg.mainFunctionItemArray()[0]->_functionsArray), QStringList({"1-21-2", "1-21-4"}));
    EXPECT_EQ(cfg.functionItemArray().size(), 5);
}

TEST_F(FunctionConfig, ShippedFilesGiveTheMenusThePagesAskFor) {
    sandbox_ = std::make_unique<axtest::TestSandbox>(); // the built package
    axp::UserDefaults::standard().reload();
    resetSingletons();
    ax::AxConfigration::sharedManager().loadConfigData();
    AxFunctionConfig& cfg = AxFunctionConfig::sharedManager();
    const QStringList mains = names(cfg.mainFunctionItemArray());
    for (const char* m : {"general", "margin", "futures", "option"}) EXPECT_TRUE(mains.contains(m)) << m;
    auto passwords = AxFunctionConfig::menuItemsWithMainName("general", "1-21-2");
    ASSERT_TRUE(passwords);
    EXPECT_TRUE(names(*passwords).contains("1-21-2"));
    EXPECT_FALSE(cfg.stockMarketItemArray().isEmpty());
}
