// The update page and the store's version lookup, with the lookup service faked.
#include "config/AxConfigration.h"
#include "config/AxURLUtil.h"
#include "platform/TextValues.h"
#include "platform/ui/Application.h"
#include "support/TestSandbox.h"
#include <gtest/gtest.h>

using namespace ax;

namespace {
struct UpdatePage : ::testing::Test {
    void SetUp() override {
        AxConfigration::resetForTesting();
        AxConfigration::sharedManager().loadConfigData();
        AxConfigration::writeRtMemoryWithKey("appstore_base_url", "https://store.test");
        AxURLUtil::setStoreLookup([this](const QString& url) -> std::optional<QByteArray> {
            asked << url;
            return answer;
        });
        axp::Application::sharedApplication().clearOpenedURLs();
    }
    void TearDown() override {
        AxURLUtil::setStoreLookup(nullptr);
        AxConfigration::resetForTesting();
    }
    static QString setting(const char* key) { return axp::stringValue(AxConfigration::readConfigWithKey(key)); }
    const QStringList& opened() { return axp::Application::sharedApplication().openedURLs(); }

    axtest::TestSandbox sandbox;
    QStringList asked;
    std::optional<QByteArray> answer;
};
} // namespace

TEST(StoreLookup, ParsesOnlyAnswersWithResults) {
    const auto e = AxURLUtil::parseStoreLookup(R"({"resultCount":1,"results":[{"trackViewUrl":"https://s/x","version":"5.7"}]})");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->trackViewUrl, "https://s/x");
    EXPECT_EQ(e->version, "5.7");
    for (const char* bad : {R"({"resultCount":0,"results":[]})", R"({"resultCount":1,"results":[]})", "[1,2]", "{", ""})
        EXPECT_FALSE(AxURLUtil::parseStoreLookup(bad)) << bad;
}

TEST_F(UpdatePage, ServerAddressWinsAndTheRunningVersionIsRemembered) {
    AxConfigration::writeConfigWithKey("c_update_url", "https://broker.test/update");
    AxURLUtil::gotoAppUpdatePage();
    EXPECT_EQ(opened(), QStringList{"https://broker.test/update"});
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(setting("before_update_ver"), setting("sys_clientver"));
}

TEST_F(UpdatePage, StorePageOfTheIdRefinedByTheLookup) {
    AxConfigration::writeConfigWithKey("apple_id", "123456");
    AxURLUtil::gotoAppUpdatePage(); // lookup unreachable: the product page
    answer = R"({"resultCount":1,"results":[{"trackViewUrl":"https://store.test/track","version":"9"}]})";
    AxURLUtil::gotoAppUpdatePage();
    EXPECT_EQ(opened(), (QStringList{"https://store.test/cn/app/id123456", "https://store.test/track"}));
    EXPECT_EQ(asked.value(0), "https://store.test/lookup?id=123456");
}

TEST_F(UpdatePage, NoAddressOpensNothing) {
    AxURLUtil::gotoAppUpdatePage();
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(UpdatePage, NewerVersionOnlyWhenTheStoreListsOne) {
    EXPECT_EQ(AxURLUtil::updatePargamURL(), std::nullopt); // no id at all
    AxConfigration::writeConfigWithKey("apple_id", "42");
    const QString own = "5.6.1.5"; // CFBundleVersion of the package
    answer = QByteArray(R"({"resultCount":1,"results":[{"trackViewUrl":"https://store.test/t","version":")") +
             own.toUtf8() + "\"}]}";
    EXPECT_EQ(AxURLUtil::updatePargamURL(), std::nullopt);
    EXPECT_EQ(setting("appstore_version"), own);
    EXPECT_EQ(asked.last(), "https://store.test/lookup?id=42&country=cn");
    answer = R"({"resultCount":1,"results":[{"trackViewUrl":"https://store.test/t","version":"5.6.2"}]})";
    EXPECT_EQ(AxURLUtil::updatePargamURL(), QString("https://store.test/t"));
    EXPECT_EQ(setting("appstore_version"), "5.6.2");
}
