// The trade menu pages over a configuration of their own (a Documents copy of the
// function configuration wins over the package's): the stock trade home's tabs and its
// default tab, the trade home's segments and sections, and the function lists.
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxFileCoder.h"
#include "config/AxFunctionConfig.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxURLUtil.h"
#include "support/TestSandbox.h"
#include "trade/home/AxTradeFunctionListPage.h"
#include "trade/home/AxTradeHomePage.h"
#include "trade/home/AxTradeStockHomePage.h"
#include "trade/session/AxTradeConfigration.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// "1-21-4" with two children only: no "更多" anywhere.
const char* const kTwoChildren = R"(<?xml version="1.0" encoding="UTF-8"?>
<functions>
  <main name="general" caption="普通交易">
    <function name="1-21-4" caption="股票交易">
      <tab name="general_stock_trade" caption="交易">
        <item name="1-21-4-1" caption="买入" enable="true"/>
      </tab>
      <tab name="general_stock_query" caption="查询">
        <item name="1-21-4-1" caption="买入" enable="true"/>
        <item name="1-21-4-9" caption="当日委托" enable="true"/>
        <item name="1-99-1-1" caption="未知" enable="true"/>
      </tab>
    </function>
    <function name="1-21-8" caption="">
      <item name="1-99-2-1" caption="未知" enable="true"/>
    </function>
    <function name="1-21-10" caption="空功能"/>
    <function name="1-21-6" caption="银证转账">
      <item name="1-21-6-1" caption="银行转证券" enable="true"/>
    </function>
  </main>
  <main name="margin" caption="融资融券">
    <function name="1-21-6" caption="银证转账">
      <item name="1-21-6-1" caption="银行转证券" enable="true"/>
    </function>
  </main>
  <main name="option" caption="个股期权">
    <function name="1-21-24-2" caption="期权查询">
      <item name="1-21-24-2-1" caption="当日委托" enable="true"/>
      <item name="option_hold" caption="期权持仓" enable="true"/>
    </function>
  </main>
</functions>
)";

class MenuPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ax::AxConfigration::resetForTesting();
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxFunctionConfig::resetForTesting();
        ax::AxTradeConfigration::resetForTesting();
        const QByteArray key = *ax::AxURLUtil::dataFromAxUrl(ax::AxURLUtil::fileCoderKeyName());
        sandbox.putDocument(QStringLiteral("trade_function_config.xml.encode"), ax::AxFileCoder::encode(kTwoChildren, key));
    }
    void TearDown() override
    {
        ax::AxViewController::resetForTesting(); // the pages reach the root through its shared instance
        ax::AxTradeConfigration::resetForTesting();
        ax::AxFunctionConfig::resetForTesting();
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxConfigration::resetForTesting();
    }
    template <class T>
    std::unique_ptr<T> make(QObject* (*factory)(const QVariant&), const QVariant& p = QVariant())
    {
        return std::unique_ptr<T>(dynamic_cast<T*>(factory(p)));
    }
    static QStringList titles(const QList<ax::AxFuncObject::Ptr>& functions)
    {
        QStringList out;
        for (const auto& f : functions)
            out << f->title;
        return out;
    }
    axtest::TestSandbox sandbox;
};

TEST_F(MenuPages, TheDefaultTabNamesAShownTabOrFallsBackToTheFirst)
{
    struct Case {
        const char* setting; // nullptr: absent
        int index;
    };
    // "5" names "更多", which this configuration does not have.
    const Case cases[] = {{nullptr, 0}, {"3", 3}, {"1", 1}, {"9", 0}, {"abc", 0}, {"5", 0}};
    for (const Case& c : cases) {
        if (c.setting)
            ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("trade_default_tab_page"), QString::fromLatin1(c.setting));
        auto page = make<ax::AxTradeStockHomePage>(&ax::AxTradeStockHomePage::createPage);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->titleArray().size(), 5) << (c.setting ? c.setting : "-");
        EXPECT_EQ(page->currentIndex(), c.index) << (c.setting ? c.setting : "-");
    }
}

TEST_F(MenuPages, TheTradeHomeBuildsItsSegmentsSectionsAndPlaceholders)
{
    ax::AxRequirementsConfig::sharedManager().enableRequireItem(
        {{QStringLiteral("id"), QStringLiteral("1-21-24")}, {QStringLiteral("type"), QStringLiteral("a")},
         {QStringLiteral("name"), QStringLiteral("期权")}});
    ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("custumer_type_flag"), QStringLiteral("rosk"));
    auto home = make<ax::AxTradeHomePage>(&ax::AxTradeHomePage::createPage);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->tradeTypeNameArray(),
              (QStringList{QStringLiteral("普通交易"), QStringLiteral("融资融券"), QStringLiteral("股票期权")}));
    // No "更多" for stock; the fixed grid stands for "1-21-4".
    EXPECT_EQ(titles(home->functionsOfSection(0)).size(), 5);
    EXPECT_EQ(home->tableHeadArray(), (QStringList{QString(), QStringLiteral("--"), QStringLiteral("空功能"),
                                                   QStringLiteral("银证转账")}));
    EXPECT_EQ(titles(home->functionsOfSection(1)), QStringList{QStringLiteral("[待完善]")});
    EXPECT_TRUE(home->functionsOfSection(2).isEmpty());
    EXPECT_EQ(home->functionsOfSection(3).first()->target, QStringLiteral("tradeBankTransferPage"));
    EXPECT_EQ(home->calculateCellHeightInSection(0), 2 * 71 + 3 * 9);
    EXPECT_EQ(home->calculateCellHeightInSection(3), 33 + 2 * 5);
    EXPECT_EQ(home->calculateCellHeightInSection(9), 0);
    EXPECT_EQ(home->tableExpandArray(), (QStringList{"0", "1", "1", "1"}));
    home->expBtnPressUp(3);
    EXPECT_EQ(home->tableExpandArray()[3], QStringLiteral("0"));
    // A tap on the segment already selected rebuilds it: every section collapsed again.
    home->segmentTitleWidgetDidSelectIndex(nullptr, 0);
    EXPECT_EQ(home->tableExpandArray()[3], QStringLiteral("1"));

    home->segTitleWdgt()->setSelectedIndex(1);
    home->tabIndexChanged();
    EXPECT_EQ(home->tradeType(), 2);
    EXPECT_EQ(titles(home->functionsOfSection(0)).size(), 6) << "the margin grid always has its more button";
    EXPECT_EQ(home->functionsOfSection(1).first()->target, QStringLiteral("marginTradeBankTransferPage"));

    home->segTitleWdgt()->setSelectedIndex(2);
    home->tabIndexChanged();
    EXPECT_EQ(home->tradeType(), 3);
    ASSERT_EQ(home->dataArray().size(), 1);
    EXPECT_EQ(titles(home->functionsOfSection(0)), (QStringList{QStringLiteral("当日委托"), QStringLiteral("期权持仓")}));
    EXPECT_EQ(home->functionsOfSection(0)[1]->target, QStringLiteral("tradeStockSearchPage"));
    EXPECT_EQ(home->tableView()->numberOfRowsInSection(0), 2);

    // The appointed trade type of a login selects its segment once.
    ax::AxTradeConfigration::sharedManager().setAppointTypeForTradeHomePage(0);
    home->componentDidDisplay();
    EXPECT_EQ(home->tradeType(), 0);
    EXPECT_EQ(ax::AxTradeConfigration::sharedManager().appointTypeForTradeHomePage(), ax::AxTradeConfigration::kAnyType);
}

TEST_F(MenuPages, FunctionListsShowTheChildsKnownItems)
{
    // The query list: every item the registry knows; the unknown prefix is left out.
    auto search = make<ax::AxTradeFunctionListPage>(&ax::AxTradeFunctionListPage::createSearchListPage);
    ASSERT_TRUE(search);
    EXPECT_EQ(search->title(), QStringLiteral("证券交易"));
    EXPECT_EQ(titles(search->listView()->objectArray()), (QStringList{QStringLiteral("买入"), QStringLiteral("当日委托")}));
    // No "general_stock_other": no page.
    EXPECT_FALSE(ax::AxTradeFunctionListPage::createTradeListPage(QVariant()));
    auto segmented = make<ax::AxTradeFunctionListPage>(&ax::AxTradeFunctionListPage::createTestPage);
    ASSERT_TRUE(segmented);
    EXPECT_EQ(segmented->listContent().size(), 2);
    EXPECT_FALSE(segmented->segment()->isHidden());
    segmented->segmentChangedFromTo(nullptr, 0, 1);
    EXPECT_EQ(titles(segmented->listView()->objectArray()), (QStringList{QStringLiteral("买入"), QStringLiteral("当日委托")}));
    segmented->segmentChangedFromTo(nullptr, 1, 4);
    EXPECT_EQ(segmented->listView()->objectArray().size(), 2);
}

} // namespace
