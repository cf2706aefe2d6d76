#include "MainFrame/startup/AxCrashLog.h"
#include "StartupFixture.h"
#include "support/AddressSanitizer.h"

#include "config/AxConfigration.h"
#include "platform/FileUtil.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <stdexcept>
#include <thread>

using ax::AxCrashLog;

// Under the address sanitizer the crash handler must still see SIGSEGV itself, so the
// runtime of this test program leaves that signal to it.
#if AX_ADDRESS_SANITIZER
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0";
}
#endif

namespace {

struct CrashLogTest : startuptest::StartupFixture {
    void SetUp() override {
        StartupFixture::SetUp();
        // The child must see this test's sandbox: fork, do not re-execute.
        GTEST_FLAG_SET(death_test_style, "fast");
        axp::UserDefaults::standard().setValue(QStringLiteral("deviceId"), QStringLiteral("DEV-1"));
    }
    void TearDown() override {
        axp::UserDefaults::standard().setValue(QStringLiteral("deviceId"), QVariant());
        StartupFixture::TearDown();
    }
    // A forked child keeps the locks its parent's other threads held when it was made
    // (the allocator's among them): the settings' and the defaults' writing threads are
    // left idle before each fork.
    static void settleWritesBeforeFork() {
        ax::AxConfigration::sharedManager().waitUntilSaved();
        axp::UserDefaults::standard().waitUntilSaved();
    }
    // What the next launch shows: the crash file's dictionary.
    QVariantMap nextLaunchLog() {
        relaunch();
        EXPECT_TRUE(AxCrashLog::convertPendingRecord());
        EXPECT_FALSE(axp::fileExists(AxCrashLog::rawRecordPath())); // reported once
        return axp::PropertyList::readFile(AxCrashLog::exceptionLogPath()).value_or(QVariant()).toMap();
    }
};

void segfault() {
    volatile int* volatile p = nullptr;
    *p = 1;
}

TEST_F(CrashLogTest, FatalSignalLeavesARecordThatTheNextLaunchTurnsIntoTheLog) {
    settleWritesBeforeFork();
    EXPECT_EXIT((AxCrashLog::installExceptionHandler(), segfault()), ::testing::KilledBySignal(SIGSEGV), "");

    const auto raw = axp::CrashSignals::readRawRecord(AxCrashLog::rawRecordPath());
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->signal, SIGSEGV);
    EXPECT_EQ(raw->signalName, "SIGSEGV");
    EXPECT_GE(raw->frames.size(), 3);

    const QVariantMap log = nextLaunchLog();
    EXPECT_EQ(log.value("LogFile").toString(), "logerror");
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                    .match(log.value("TimeStamp").toString()).hasMatch());
    const QString content = log.value("Logcontent").toString();
    EXPECT_TRUE(content.startsWith("错误详情:\nApp : ")) << content.toStdString();
    EXPECT_TRUE(content.contains("UUID : DEV-1\n"));
    EXPECT_TRUE(content.contains(QStringLiteral("\nUncaughtExceptionHandlerSignalExceptionName\nSignal %1 was raised.\n(\n    \"")
                                     .arg(SIGSEGV)));
    EXPECT_TRUE(content.contains(raw->frames.first()));
    EXPECT_TRUE(content.endsWith("\"\n)\n"));

    // The flag is stored: it survives another launch.
    relaunch();
    EXPECT_EQ(ax::AxConfigration::readConfigWithKey("exception_log").toString(), "1");
    EXPECT_FALSE(AxCrashLog::convertPendingRecord()); // nothing pending any more
}

TEST_F(CrashLogTest, SignalsAreHandledByName) {
    for (int sig : {SIGBUS, SIGFPE, SIGABRT}) {
        SCOPED_TRACE(sig);
        settleWritesBeforeFork();
        EXPECT_EXIT((AxCrashLog::installExceptionHandler(), std::raise(sig)), ::testing::KilledBySignal(sig), "");
        const auto raw = axp::CrashSignals::readRawRecord(AxCrashLog::rawRecordPath());
        ASSERT_TRUE(raw);
        EXPECT_EQ(raw->signal, sig);
        EXPECT_EQ(raw->signalName, axp::CrashSignals::signalName(sig));
    }
    EXPECT_EQ(axp::CrashSignals::signalName(SIGBUS), "SIGBUS");
}

TEST_F(CrashLogTest, UncaughtExceptionOnABackgroundThreadIsRecordedAndTheSecondReplacesTheFirst) {
    settleWritesBeforeFork();
    EXPECT_EXIT((AxCrashLog::installExceptionHandler(), segfault()), ::testing::KilledBySignal(SIGSEGV), "");
    nextLaunchLog();

    settleWritesBeforeFork();
    EXPECT_EXIT(
        {
            AxCrashLog::installExceptionHandler();
            std::thread([] { throw std::runtime_error("order book\nbroken"); }).join();
        },
        ::testing::KilledBySignal(SIGABRT), "");
    const QString content = nextLaunchLog().value("Logcontent").toString();
    EXPECT_TRUE(content.contains("\nstd::runtime_error\norder book broken\n(\n")) << content.toStdString();
    EXPECT_FALSE(content.contains("UncaughtExceptionHandlerSignalExceptionName"));
}

TEST_F(CrashLogTest, WithoutADeviceIdTheUuidLineIsBlank) {
    axp::UserDefaults::standard().setValue(QStringLiteral("deviceId"), QVariant());
    EXPECT_TRUE(AxCrashLog::getUserAppInfo().endsWith("\nUUID : \n"));
}

TEST_F(CrashLogTest, ABrokenRawRecordIsDroppedWithoutAFlag) {
    sandbox->putDocument("LastExceptionLog.raw", "garbage");
    EXPECT_FALSE(AxCrashLog::convertPendingRecord());
    EXPECT_FALSE(axp::fileExists(AxCrashLog::rawRecordPath()));
    EXPECT_FALSE(axp::fileExists(AxCrashLog::exceptionLogPath()));
    EXPECT_FALSE(ax::AxConfigration::readConfigWithKey("exception_log").isValid());
}

// The crash record is opened afresh at every launch: a symbolic link planted under its name
// is replaced by the record, and the file it names is neither emptied nor made.
TEST_F(CrashLogTest, TheRecordReplacesALinkPlantedUnderItsName) {
    QTemporaryDir outside;
    const QString raw = AxCrashLog::rawRecordPath();
    for (const bool targetExists : {true, false}) {
        for (const bool throughTheLaunch : {true, false}) {
            SCOPED_TRACE(std::string(targetExists ? "to a file" : "to no file") + (throughTheLaunch ? ", at launch" : ", installed"));
            const QString victim = outside.filePath(QStringLiteral("victim-%1-%2").arg(targetExists).arg(throughTheLaunch));
            if (targetExists) {
                QFile f(victim);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("the user's own file");
            }
            QFile::remove(raw);
            ASSERT_TRUE(QFile::link(victim, raw));
            if (throughTheLaunch)
                AxCrashLog::installExceptionHandler();
            else
                EXPECT_TRUE(axp::CrashSignals::install(raw, "info"));
            axp::CrashSignals::uninstall();
            EXPECT_FALSE(QFileInfo(raw).isSymLink());
            EXPECT_TRUE(QFileInfo(raw).isFile());
            if (targetExists)
                EXPECT_EQ(axp::readFile(victim).value_or(QByteArray()), QByteArray("the user's own file"));
            else
                EXPECT_FALSE(QFileInfo::exists(victim));
        }
    }
}

} // namespace
