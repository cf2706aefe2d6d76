// The update page and the store's version lookup, with the lookup service faked.
#include "config/AxConfigration.h"
#include "config/AxURLUtil.h"
#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "platform/TextValues.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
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

// Both the server's address and the store lookup's answer are a server's word: only an
// http(s) address with a host is handed to the system; anything else, even a scheme the
// system could open, shows the words of an address that cannot be opened.
TEST_F(UpdatePage, OnlyAWebAddressWithAHostLeavesTheApplication) {
    axp::ScopedVirtualClock vclock;
    axp::Window window(axp::Rect(0, 0, 320, 568));
    window.makeKeyAndVisible();
    axp::RunLoop::spinFor(50); // the alerts of the tests before, shown later on the main thread
    for (axp::AlertView* a : axp::AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(0, false);
    const QString serverWords = QStringLiteral("链接地址错误,请手动进入升级页面下载升级程序！");
    const QString storeWords = QStringLiteral("链接地址错误，无法自动打开App Store程序升级页面,请手动进入App Store升级程序！");
    for (const char* hostile : {"file:///etc/passwd", "tel:95555", "payapp://pay?to=6222&amount=50000", "http:///update",
                                "javascript:alert(1)", "//broker.test/update"}) {
        for (const bool fromServer : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 from %2").arg(QLatin1String(hostile), fromServer ? "c_update_url" : "the lookup").toStdString());
            axp::Application::sharedApplication().clearOpenedURLs();
            if (fromServer) {
                AxConfigration::writeConfigWithKey("c_update_url", QString::fromLatin1(hostile));
            } else {
                AxConfigration::writeConfigWithKey("c_update_url", QVariant());
                AxConfigration::writeConfigWithKey("apple_id", "123456");
                answer = QByteArray(R"({"resultCount":1,"results":[{"trackViewUrl":")") + hostile + R"(","version":"9"}]})";
            }
            AxURLUtil::gotoAppUpdatePage();
            axp::RunLoop::spinFor(50);
            EXPECT_TRUE(opened().isEmpty());
            QStringList words;
            for (axp::AlertView* a : axp::AlertView::visibleAlerts()) {
                words << a->message();
                a->dismissWithClickedButtonIndex(0, false);
            }
            EXPECT_EQ(words, QStringList{fromServer ? serverWords : storeWords});
            axp::RunLoop::spinFor(50);
        }
    }
}
