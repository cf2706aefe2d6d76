// The new composite page over the real self-stock store: its self-stock button changes
// "my_stocks" and the banner tells what the store did; opening a stock, and walking the
// code list, puts it first in the recently browsed list.
#include "config/AxConfigration.h"
#include "platform/ui/Window.h"
#include "quote/selfstock/AxSelfStockAdapters.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "quote/stock/AxNewCompositePage.h"
#include "support/TestSandbox.h"
#include "uidriver/UiDriver.h"

#include <gtest/gtest.h>
#include <memory>

using namespace ax;

namespace {

const AxCodeInfo kPf(QStringLiteral("600000"), 0x1101);
const AxCodeInfo kZs(QStringLiteral("600036"), 0x1101);

class CompositePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        AxConfigration::resetForTesting();
        AxConfigration::sharedManager().loadConfigData();
        AxConfigration::writeConfigWithKey(QStringLiteral("is_switch_cross_screen"), QStringLiteral("1"));
        AxSelfStockStore::resetForTesting();
        installSelfStockAdapters();
        AxNewCompositePage::setNotifier([this](const QString& t) { banners << t; });
        window.makeKeyAndVisible();
    }
    void TearDown() override
    {
        page.reset();
        AxSelfStockService::install(nullptr);
        AxLastBrowseService::install(nullptr);
        AxNewCompositePage::setNotifier({});
        AxSelfStockStore::resetForTesting();
        AxConfigration::resetForTesting();
    }
    // Opened with a named security, so the page needs no answer before it can act.
    void openNamed(const QString& name, const AxCodeInfo& c)
    {
        auto b = std::make_shared<AxStockBasicInfo>(name, c.getCode(), c.getCodeType());
        page.reset(qobject_cast<AxNewCompositePage*>(
            AxNewCompositePage::createPage(QVariantMap{{QStringLiteral("basicInfo"), QVariant::fromValue(b)}})));
        ASSERT_NE(page, nullptr);
        window.addSubview(page.get());
        page->componentWillDisplay();
    }
    static QString stored() { return AxConfigration::readConfigWithKey(QStringLiteral("my_stocks")).toString(); }
    static AxCodeInfo firstBrowsed()
    {
        const auto& l = AxSelfStockStore::lastBrowseStocks();
        return l.isEmpty() ? AxCodeInfo() : l.first();
    }

    axtest::TestSandbox sandbox;
    axp::Window window;
    axtest::UiDriver ui{&window};
    std::unique_ptr<AxNewCompositePage> page;
    QStringList banners;
};

} // namespace

TEST_F(CompositePage, SelfStockButtonAddsAndRemovesThroughTheStoreAndReportsItsResult)
{
    openNamed(QStringLiteral("鹏丰银行"), kPf);
    EXPECT_FALSE(page->isInMyStock());
    ASSERT_TRUE(ui.tap(page->customBar()->selfStockBtn()));
    EXPECT_EQ(banners.last(), QStringLiteral("鹏丰银行 添加成功"));
    EXPECT_TRUE(AxSelfStockStore::isMyStockContainCode(kPf));
    EXPECT_EQ(stored(), QStringLiteral("4353-600000,"));
    EXPECT_TRUE(page->isInMyStock());
    EXPECT_TRUE(page->customBar()->selfStockBtn()->isSelected());

    ASSERT_TRUE(ui.tap(page->customBar()->selfStockBtn()));
    EXPECT_EQ(banners.last(), QStringLiteral("鹏丰银行 删除成功"));
    EXPECT_FALSE(AxSelfStockStore::isMyStockContainCode(kPf));
    EXPECT_EQ(stored(), QString());
    EXPECT_FALSE(page->isInMyStock());

    // A page opened on a listed stock shows it listed.
    AxSelfStockStore::addMyStock(kZs);
    openNamed(QStringLiteral("泽顺银行"), kZs);
    EXPECT_TRUE(page->isInMyStock());
    EXPECT_TRUE(page->customBar()->selfStockBtn()->isSelected());
}

TEST_F(CompositePage, AChangeTheStoreRefusesIsReportedAsAFailure)
{
    openNamed(QStringLiteral("鹏丰银行"), kPf);
    ASSERT_FALSE(page->isInMyStock());
    // Listed elsewhere after the page looked: the store refuses a second entry.
    ASSERT_TRUE(AxSelfStockStore::addMyStock(kPf));
    ASSERT_TRUE(ui.tap(page->customBar()->selfStockBtn()));
    EXPECT_EQ(banners.last(), QStringLiteral("鹏丰银行 添加失败"));
    EXPECT_EQ(AxSelfStockStore::myStocks().size(), 1);
    EXPECT_FALSE(page->isInMyStock());
}

TEST_F(CompositePage, OpeningAndWalkingStocksPutsEachFirstInRecentlyBrowsed)
{
    openNamed(QStringLiteral("泽顺银行"), kZs);
    EXPECT_EQ(firstBrowsed(), kZs);
    openNamed(QStringLiteral("鹏丰银行"), kPf);
    EXPECT_EQ(firstBrowsed(), kPf);
    EXPECT_EQ(AxSelfStockStore::lastBrowseStocks().size(), 2);

    const auto element = [](const AxCodeInfo& c) {
        return QVariant(QVariantMap{{QStringLiteral("code"), c.getCode()}, {QStringLiteral("type"), int(c.getCodeType())}});
    };
    page.reset(qobject_cast<AxNewCompositePage*>(AxNewCompositePage::createPage(QVariantMap{
        {QStringLiteral("codeList"), QVariantList{element(kPf), element(kZs)}}, {QStringLiteral("codeIndex"), 0}})));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(firstBrowsed(), kPf);
    page->nextCodePress();
    EXPECT_EQ(firstBrowsed(), kZs);
    // Moved to the front, not added twice.
    EXPECT_EQ(AxSelfStockStore::lastBrowseStocks().size(), 2);
}
