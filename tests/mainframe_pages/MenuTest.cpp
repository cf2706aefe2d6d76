// Menu entries from the built-in table and the lists built from settings, the
// requirements configuration and the trade type.
#include "PagesFixture.h"

#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/menu/AxMenuItemTable.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"

#include <QSet>

using namespace ax;
using pagestest::PagesFixture;

namespace {

struct MenuTest : PagesFixture {
    static void set(const char* key, const QString& value) {
        AxConfigration::writeRtMemoryWithKey(QString::fromLatin1(key), value);
    }
    static QStringList titles(const AxMenuItemList& list) {
        QStringList out;
        for (const auto& e : list) out << e->title();
        return out;
    }
    static QList<quint64> ids(const AxMenuItemList& list) {
        QList<quint64> out;
        for (const auto& e : list) out << e->menuID();
        return out;
    }
};

} // namespace

TEST_F(MenuTest, BottomMenuFromTheSettingWithMarketSelected) {
    set("bottom_menu_function", "1-4,1-21-31,1-7,1-21,1-40");
    const auto list = AxMenuItemInfo::menuListWithSelectedMenuIDForStockEx(23);
    ASSERT_TRUE(list);
    EXPECT_EQ(titles(*list), (QStringList{"首页", "行情", "自选", "交易", "岱舟策"}));
    QStringList selected;
    for (const auto& e : *list) {
        EXPECT_TRUE(e->isCached());
        if (e->selected()) selected << e->title();
    }
    EXPECT_EQ(selected, QStringList{"行情"});
    EXPECT_EQ(list->at(1)->imagePath(), "mi_price");
    EXPECT_EQ(list->at(1)->highlightImagePath(), "mi_price_h");
    EXPECT_EQ(list->at(1)->key(), "行情mi_pricemi_price_h23");
}

TEST_F(MenuTest, BottomMenuPartsAndMallModes) {
    struct Case {
        QString setting, mallMode;
        QList<quint64> ids;
        QStringList titles;
    };
    const QList<Case> cases = {
        {"1-4,1-99,1-7,1-21,1-40", "", {16, 18, 515, 944}, {"首页", "自选", "交易", "岱舟策"}},
        {"1-50", "2:精选", {947}, {"精选"}},
        {"1-50", "3", {949}, {"精品基金"}},
        {"1-50", "4:精选", {}, {}},
        {"1-30,1-41,1-41", "", {17, 944, 944}, {"融资", "岱舟策", "岱舟策"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.toStdString() + " / " + c.mallMode.toStdString());
        set("bottom_menu_function", c.setting);
        set("products_mall_mode", c.mallMode);
        const auto list = AxMenuItemInfo::menuListWithSelectedMenuIDForStockEx(944);
        ASSERT_TRUE(list);
        EXPECT_EQ(ids(*list), c.ids);
        EXPECT_EQ(titles(*list), c.titles);
        for (const auto& e : *list) EXPECT_EQ(e->selected(), e->menuID() == 944);
    }
}

TEST_F(MenuTest, SixPartsAreRefusedWithAnAlert) {
    axp::Window window;
    window.makeKeyAndVisible();
    set("bottom_menu_function", "1-4,1-21-31,1-7,1-21,1-40,1-18");
    EXPECT_FALSE(AxMenuItemInfo::menuListWithSelectedMenuIDForStockEx(23));
    const auto alerts = axp::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0]->title(), "温馨提示");
    EXPECT_EQ(alerts[0]->message(), "您设置的配置项有问题");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "确定");
    alerts[0]->pressButtonAtIndex(0);
}

TEST_F(MenuTest, ConditionsOfBuiltInEntries) {
    // The package switches "1-22" on; the entry also needs the setting and a message centre type other than 2.
    set("support_message_center", "false");
    EXPECT_EQ(AxMenuItemInfo::systemMenuInfoWithID(22), nullptr);
    set("support_message_center", "true");
    ASSERT_NE(AxMenuItemInfo::systemMenuInfoWithID(22), nullptr);
    AxShellServices::setInfoCenterTypeSource([] { return 2; });
    EXPECT_EQ(AxMenuItemInfo::systemMenuInfoWithID(22), nullptr);

    // Requirement switched off (not in the package): no entry. No table row: an entry with only its id.
    EXPECT_EQ(AxMenuItemInfo::systemMenuInfoWithID(384), nullptr);
    auto bare = AxMenuItemInfo::systemMenuInfoWithID(4200);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->menuID(), 4200u);
    EXPECT_TRUE(bare->title().isEmpty() && bare->imagePath().isEmpty());

    // 945 takes desktop item "1-18" ("资讯中心" in the package) and its image by that name.
    auto info = AxMenuItemInfo::systemMenuInfoWithID(945);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->title(), "资讯中心");
    EXPECT_EQ(info->imagePath(), "mi_daizhouce");
    AxRequirementsConfig::sharedManager().enableDesktopItem(
        QVariantMap{{"id", "1-18"}, {"name", "溪伴联"}, {"enable", "true"}}, true, true);
    info = AxMenuItemInfo::systemMenuInfoWithID(945);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->title(), "溪伴联");
    EXPECT_EQ(info->imagePath(), "mi_xiban");
    EXPECT_EQ(info->highlightImagePath(), "mi_xiban_highlighted");

    // Written-out highlight images.
    EXPECT_EQ(AxMenuItemInfo::systemMenuInfoWithID(694)->highlightImagePath(), "menu_dyixiangmaichu_high");
    EXPECT_EQ(AxMenuItemInfo::systemMenuInfoWithID(687)->highlightImagePath(), "mi_btn_geguqiquan");
    // The navigation entry carries the navigation list.
    EXPECT_EQ(AxMenuItemInfo::systemMenuInfoWithID(20)->innerInfoItemList().size(),
              AxMenuItemInfo::menuListForNavi().size());
}

TEST_F(MenuTest, FixedListsAndHomeList) {
    set("support_message_center", "true");
    const auto stock = AxMenuItemInfo::menuListWithSelectedMenuID(18);
    ASSERT_FALSE(stock.isEmpty());
    EXPECT_EQ(stock.first()->menuID(), 18u);
    EXPECT_TRUE(stock.first()->selected());
    EXPECT_EQ(stock.last()->menuID(), 16u);
    // Entries whose requirement is off are left out (futures, Hong Kong, ...).
    EXPECT_FALSE(ids(stock).contains(384));
    EXPECT_TRUE(ids(stock).contains(22));
    const auto home = AxMenuItemInfo::menuListForHomePage();
    EXPECT_EQ(home.size(), stock.size() - 1);
    EXPECT_FALSE(ids(home).contains(16));
    for (const auto& e : AxMenuItemInfo::menuListForNavi()) EXPECT_FALSE(e->selected());
    EXPECT_EQ(ids(AxMenuItemInfo::menuListWithSelectedMenuIDForWJS(0)), (QList<quint64>{18, 258, 257, 515, 21, 19, 16}));
}

TEST_F(MenuTest, TradeFunctionsToMenuIdsByTradeType) {
    struct Case {
        int tradeType;
        const char* req;
        quint64 id;
    };
    const Case cases[] = {
        {0, "1-21-6", 514}, {2, "1-21-6", 678}, {3, "1-21-6", 955}, {1, "1-21-6", 0},
        {0, "1-21-2", 513}, {2, "1-21-2", 677}, {3, "1-21-2", 954}, {1, "1-21-2", 0},
        {1, "1-21-4", 576}, {0, "1-21-45", 952}, {0, "1-99", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.req) + " type " + std::to_string(c.tradeType));
        AxShellServices::setCurrentTradeTypeSource([t = c.tradeType] { return t; });
        EXPECT_EQ(AxMenuItemInfo::menuIDFromRequireID(c.req), c.id);
    }
    EXPECT_EQ(AxMenuItemInfo::menuIDFromMarginRequireID("1-21-3"), 512u);
    EXPECT_EQ(AxMenuItemInfo::menuIDFromMarginRequireID("1-21-4"), 0u);
}

TEST_F(MenuTest, StockTradeListPutsLogoutFifth) {
    const auto list = AxMenuItemInfo::menuListForStockTradePageWithSelect(512);
    ASSERT_GE(list.size(), 5);
    EXPECT_EQ(list[4]->menuID(), 512u);
    EXPECT_EQ(list[4]->title(), "注销");
    EXPECT_TRUE(list[4]->selected());
    EXPECT_EQ(list.last()->menuID(), 16u);
}

TEST_F(MenuTest, TableRowsAreUniqueAndComplete) {
    int count = 0;
    const menutable::Row* rows = menutable::rows(&count);
    QSet<quint32> seen;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(rows[i].id);
        EXPECT_FALSE(seen.contains(rows[i].id));
        seen.insert(rows[i].id);
        EXPECT_TRUE(rows[i].image && *rows[i].image);
        EXPECT_TRUE(rows[i].highlight && *rows[i].highlight);
    }
}
