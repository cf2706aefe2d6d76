// The one tab rule of the configurable menu pages, over a table of configurations (groups
// only, plain only, mixed, a group that resolves nothing, five groups), and the menu page
// that shows it: its title by the menu's data, and only the first four tabs switching.
#include "config/AxConfigration.h"
#include "config/AxFileCoder.h"
#include "config/AxFunctionConfig.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxURLUtil.h"
#include "MainFrame/shell/AxViewController.h"
#include "support/TestSandbox.h"
#include "trade/home/AxTradeMenuPage.h"
#include "trade/session/AxTradeConfigration.h"

#include <gtest/gtest.h>

namespace {

using Item = ax::AxFunctionItem::Ptr;

// A plain item "name:caption"; names beginning with "ok" resolve, others do not.
Item item(const char* name, const char* caption)
{
    auto i = std::make_shared<ax::AxFunctionItem>();
    i->_itemName = QString::fromLatin1(name);
    i->_itemCaption = QString::fromUtf8(caption);
    return i;
}
Item group(const char* caption, std::initializer_list<Item> members)
{
    auto g = item("group", caption);
    for (const Item& m : members)
        g->_functionsArray << m;
    return g;
}
ax::AxFuncObject::Ptr resolve(const ax::AxFunctionItem& i)
{
    return i._itemName.startsWith(QLatin1String("ok")) ? std::make_shared<ax::AxFuncObject>(i._itemCaption, QStringLiteral("page"))
                                                       : nullptr;
}
// Each list as its entries' titles joined by ",".
QStringList lists(const ax::AxTradeMenuTabs& tabs)
{
    QStringList out;
    for (const auto& l : tabs.lists) {
        QStringList titles;
        for (const auto& f : l)
            titles << f->title;
        out << titles.join(QLatin1Char(','));
    }
    return out;
}

TEST(MenuTabRule, OneTabPerListTitledByItsGroupThePlainItemsLast)
{
    const struct Case {
        const char* name;
        QList<Item> items;
        QStringList titles;
        QStringList lists;
    } cases[] = {
        {"groups", {group("交易", {item("ok1", "认购"), item("ok2", "申购")}), group("查询", {item("ok3", "委托")})},
         {"交易", "查询"}, {"认购,申购", "委托"}},
        // Plain items only: one list, no tabs.
        {"plain", {item("ok1", "认购"), item("no", "未知"), item("ok2", "申购")}, {}, {"认购,申购"}},
        // Mixed: the plain items under a last tab of their own.
        {"mixed", {item("ok0", "登记"), group("查询", {item("ok1", "持仓")}), item("ok2", "退出")},
         {"查询", "其他"}, {"持仓", "登记,退出"}},
        // A group that resolves nothing gives no tab and no title: titles and lists stay paired.
        {"unresolved group", {group("空", {item("no1", "x")}), group("查询", {item("ok1", "持仓")}), item("ok2", "退出")},
         {"查询", "其他"}, {"持仓", "退出"}},
        // Only unresolved groups: the plain items alone, without tabs.
        {"no group resolves", {group("空", {item("no1", "x")}), item("ok2", "退出")}, {}, {"退出"}},
        {"five groups",
         {group("一", {item("ok1", "a")}), group("二", {item("ok2", "b")}), group("三", {item("ok3", "c")}),
          group("四", {item("ok4", "d")}), group("五", {item("ok5", "e")})},
         {"一", "二", "三", "四", "五"}, {"a", "b", "c", "d", "e"}},
        {"empty", {}, {}, {}},
    };
    for (const Case& c : cases) {
        const ax::AxTradeMenuTabs tabs = ax::axTradeMenuTabs(c.items, &resolve);
        EXPECT_EQ(tabs.titles, c.titles) << c.name;
        EXPECT_EQ(lists(tabs), c.lists) << c.name;
    }
    // The enable flag says which groups gave a tab.
    const QList<Item> items{group("空", {item("no1", "x")}), group("查询", {item("ok1", "持仓")})};
    ax::axTradeMenuTabs(items, &resolve);
    EXPECT_FALSE(items[0]->_bEnable);
    EXPECT_TRUE(items[1]->_bEnable);
}

// A menu of five groups of the registry's own items, and a plain menu, in the Documents copy
// of the function configuration.
const char* const kMenus = R"(<?xml version="1.0" encoding="UTF-8"?>
<functions>
  <main name="general" caption="普通交易">
    <function name="1-21-51" caption="配置的标题">
      <tab name="a" caption="一"><item name="1-21-51-1" caption="认购" enable="true"/></tab>
      <tab name="b" caption="二"><item name="1-21-51-2" caption="申购" enable="true"/></tab>
      <tab name="c" caption="三"><item name="1-21-51-3" caption="赎回" enable="true"/></tab>
      <tab name="d" caption="四"><item name="1-21-51-4" caption="转托管" enable="true"/></tab>
      <tab name="e" caption="五"><item name="1-21-51-5" caption="分拆" enable="true"/></tab>
    </function>
    <function name="1-21-17" caption="现金管理">
      <item name="1-21-17-7" caption="登记" enable="true"/>
      <item name="1-21-17-8" caption="登记查询" enable="true"/>
    </function>
  </main>
</functions>
)";

class MenuPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ax::AxConfigration::resetForTesting();
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxFunctionConfig::resetForTesting();
        ax::AxTradeConfigration::resetForTesting();
        const QByteArray key = *ax::AxURLUtil::dataFromAxUrl(ax::AxURLUtil::fileCoderKeyName());
        sandbox.putDocument(QStringLiteral("trade_function_config.xml.encode"), ax::AxFileCoder::encode(kMenus, key));
    }
    void TearDown() override
    {
        ax::AxViewController::resetForTesting();
        ax::AxTradeConfigration::resetForTesting();
        ax::AxFunctionConfig::resetForTesting();
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxConfigration::resetForTesting();
    }
    static std::unique_ptr<ax::AxTradeMenuPage> make(const ax::AxTradeMenuSpec& spec)
    {
        return std::unique_ptr<ax::AxTradeMenuPage>(dynamic_cast<ax::AxTradeMenuPage*>(ax::AxTradeMenuPage::create(spec)));
    }
    static QStringList shown(const ax::AxTradeMenuPage& p)
    {
        QStringList out;
        for (const auto& f : p.listView()->objectArray())
            out << f->title;
        return out;
    }
    axtest::TestSandbox sandbox;
};

TEST_F(MenuPage, OnlyTheFirstFourTabsSwitchAndAPlainMenuFillsThePage)
{
    const ax::AxTradeMenuSpec grouped{"SZLOFListPage", "1-21-51", "上证LOF基金"};
    auto page = make(grouped);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->targetName(), QStringLiteral("SZLOFListPage"));
    ASSERT_FALSE(page->segment()->isHidden());
    EXPECT_EQ(page->listView()->frame().y(), 30);
    EXPECT_EQ(shown(*page), QStringList{QStringLiteral("认购")});
    page->segmentChangedFromTo(page->segment(), 0, 3);
    EXPECT_EQ(shown(*page), QStringList{QStringLiteral("转托管")});
    page->segmentChangedFromTo(page->segment(), 3, 4);
    EXPECT_EQ(shown(*page), QStringList{QStringLiteral("转托管")}) << "the fifth tab does not switch";

    const ax::AxTradeMenuSpec plain{"cashMgrList", "1-21-17", "", ax::AxTradeMenuTitle::FunctionCaption, 652};
    page = make(plain);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->segment()->isHidden());
    EXPECT_EQ(page->listView()->frame().y(), 0) << "without tabs the list starts at the top";
    EXPECT_EQ(shown(*page), (QStringList{QStringLiteral("登记"), QStringLiteral("登记查询")}));
    ASSERT_TRUE(page->menuSource());
}

TEST_F(MenuPage, TheTitleIsTheMenusNameElseTheBuiltInOneAndTheEditionsOwn)
{
    const ax::AxTradeMenuSpec byRequirement{"SZLOFListPage", "1-21-51", "上证LOF基金"};
    const ax::AxTradeMenuSpec byCaption{"cashMgrList", "1-21-17", "", ax::AxTradeMenuTitle::FunctionCaption, 652,
                                        "jrou:鸿福添裕"};
    EXPECT_EQ(ax::AxTradeMenuPage::titleOf(byRequirement), QStringLiteral("上证LOF基金")) << "no requirement name";
    EXPECT_EQ(ax::AxTradeMenuPage::titleOf(byCaption), QStringLiteral("现金管理"));
    ax::AxRequirementsConfig::sharedManager().enableRequireItem(
        {{QStringLiteral("id"), QStringLiteral("1-21-51")}, {QStringLiteral("type"), QStringLiteral("a")},
         {QStringLiteral("name"), QStringLiteral("场内基金")}});
    EXPECT_EQ(ax::AxTradeMenuPage::titleOf(byRequirement), QStringLiteral("场内基金"));
    ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("custumer_type_flag"), QStringLiteral("jrou"));
    EXPECT_EQ(ax::AxTradeMenuPage::titleOf(byCaption), QStringLiteral("鸿福添裕"));
    EXPECT_EQ(ax::AxTradeMenuPage::titleOf(byRequirement), QStringLiteral("场内基金"));
}

} // namespace
