#include "MainFrame/startup/AxCrashLog.h"
#include "MainFrame/startup/AxExceptionLogPage.h"
#include "StartupFixture.h"

#include "platform/Clock.h"
#include "platform/PropertyList.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "uidriver/UiDriver.h"

#include <QUrl>

using ax::AxCrashLog;
using ax::AxExceptionLogPage;

namespace {

struct ExceptionLogPageTest : startuptest::StartupFixture {
    axp::ScopedVirtualClock vc;
    axp::Window window;
    axtest::UiDriver ui{&window};
    void SetUp() override {
        StartupFixture::SetUp();
        window.makeKeyAndVisible();
        axp::Application::sharedApplication().clearOpenedURLs();
    }
    AxExceptionLogPage* open() {
        auto* page = qobject_cast<AxExceptionLogPage*>(AxExceptionLogPage::createPage(QVariant()));
        if (page) window.addSubview(page);
        ui.settle();
        return page;
    }
};

TEST_F(ExceptionLogPageTest, ShowsTheRecordAndMailsItToTheDeveloper) {
    axp::CrashRecord record;
    record.signal = 11;
    record.info = "App : x 1(2)\n";
    record.frames = {"main+0x10 [0x1]", "op&erator#?+ [0x2]"};
    ASSERT_TRUE(axp::PropertyList::writeFile(AxCrashLog::exceptionLogPath(), AxCrashLog::logDictionary(record)));
    ax::AxConfigration::writeConfigWithKey("developer_mail", "dev@example.com");

    AxExceptionLogPage* page = open();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "查看日志");
    EXPECT_EQ(page->navigationStatus(), 2);
    EXPECT_EQ(page->pageCacheType(), 1);
    EXPECT_TRUE(page->fileContent().contains("Signal 11 was raised."));
    EXPECT_TRUE(ui.visibleTexts().contains(page->fileContent()));

    axp::View* send = ui.find("发送日志");
    ASSERT_TRUE(send);
    EXPECT_EQ(send->frame(), axp::Rect(70, page->height() - 45, 180, 30));
    EXPECT_TRUE(ui.tap(send));

    const QStringList opened = axp::Application::sharedApplication().openedURLs();
    ASSERT_EQ(opened.size(), 1);
    const QString url = opened.first();
    const QString prefix = "mailto://dev@example.com?subject=";
    ASSERT_TRUE(url.startsWith(prefix)) << url.toStdString();
    const QStringList parts = url.mid(prefix.size()).split('&');
    ASSERT_EQ(parts.size(), 2); // the "&" of the call stack stays inside the body
    EXPECT_EQ(QUrl::fromPercentEncoding(parts[0].toUtf8()), "bug报告");
    ASSERT_TRUE(parts[1].startsWith("body="));
    EXPECT_EQ(QUrl::fromPercentEncoding(parts[1].mid(5).toUtf8()),
              "感谢您的配合!\n错误详情:\n" + page->fileContent() + "\n");
    delete page;
}

TEST_F(ExceptionLogPageTest, WithoutARecordThereIsNothingToSend) {
    AxExceptionLogPage* page = open();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->fileContent().isEmpty());
    EXPECT_EQ(ui.find("发送日志"), nullptr);
    EXPECT_TRUE(page->subviews().isEmpty());
    delete page;
}

} // namespace
