// The lifecycle of the launched shell as the system drives it: Qt's application state
// and the window minimised or restored raise the events in the phone's order, the idle
// lock of the trade session follows, and terminating saves the lists and the settings.
#include "ShellFixture.h"
#include "support/SystemLifecycle.h"

#include "config/AxConfigration.h"
#include "platform/Sandbox.h"
#include "trade/login/AxUnlockFreezeView.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/textfield/AxTextField.h"

#include <QFile>
#include <QThreadPool>

#include <atomic>

using namespace ax;
using axp::LifecycleEvent;

namespace axtest {

namespace {

struct Recorder : QObject {
    Recorder() { axp::Application::sharedApplication().addLifecycleObserver(this, [this](LifecycleEvent e) { seen << e; }); }
    QList<LifecycleEvent> take() { return std::exchange(seen, {}); }
    QList<LifecycleEvent> seen;
};

} // namespace

TEST_F(ShellTest, QtsApplicationStateAndTheWindowRaiseTheLifecycleInThePhonesOrder) {
    launch(0);
    auto& app = axp::Application::sharedApplication();
    QWidget* window = delegate->window();
    Recorder rec;
    using E = LifecycleEvent;
    const QList<std::pair<std::function<void()>, QList<E>>> steps = {
        {[&] { minimiseWindow(window); }, {E::WillResignActive, E::DidEnterBackground}},
        {[&] { restoreWindow(window); }, {E::WillEnterForeground, E::DidBecomeActive}},
        {[] { qtApplicationState(Qt::ApplicationInactive); }, {E::WillResignActive}},
        {[] { qtApplicationState(Qt::ApplicationHidden); }, {E::DidEnterBackground}},
        {[] { qtApplicationState(Qt::ApplicationActive); }, {E::WillEnterForeground, E::DidBecomeActive}},
        {[] { qtApplicationState(Qt::ApplicationSuspended); }, {E::WillResignActive, E::DidEnterBackground}},
        {[] { qtApplicationState(Qt::ApplicationInactive); }, {E::WillEnterForeground}},
        {[] { qtApplicationState(Qt::ApplicationActive); }, {E::DidBecomeActive}},
        {[] { qtApplicationState(Qt::ApplicationActive); }, {}},
    };
    for (qsizetype i = 0; i < steps.size(); ++i) {
        steps[i].first();
        EXPECT_EQ(rec.take(), steps[i].second) << "step " << i;
    }
    EXPECT_EQ(app.applicationState(), axp::ApplicationState::Active);
}

TEST_F(ShellTest, AnotherProgramInFrontClosesTheOrderConfirmations) {
    launch(0);
    auto* confirm = new axp::AlertView(QStringLiteral("委托确认"), QStringLiteral("买入"), nullptr, QStringLiteral("确定"));
    confirm->show();
    AxAppDelegate::addTradeConfirmAlertView(confirm);
    ASSERT_EQ(driver->alerts().size(), 1);
    qtApplicationState(Qt::ApplicationInactive);
    driver->advance(1000);
    EXPECT_TRUE(driver->alerts().isEmpty());
    qtApplicationState(Qt::ApplicationActive);
}

TEST_F(ShellTest, TerminatingSavesTheBrowsedListAndTheSettings) {
    launch(0);
    // The list the quote pages keep in memory, written into the settings when asked.
    int listSaves = 0;
    AxShellServiceHooks::shared().saveLastBrowseStocks = [&listSaves] {
        ++listSaves;
        AxConfigration::writeConfigWithKey(QStringLiteral("last_browse"), QStringLiteral("600000-4353"));
    };
    // The application terminates (quitting the event loop raises this in the program;
    // quitting it here would end the test's own).
    axp::Application::sharedApplication().sendLifecycleEvent(LifecycleEvent::WillTerminate);
    EXPECT_EQ(listSaves, 1);
    QFile f(axp::Sandbox::documentsDir() + QStringLiteral("/data.plist"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("600000-4353"));
    AxShellServiceHooks::shared().saveLastBrowseStocks = {};
}

TEST_F(ShellTest, TheCodeSearchDatabaseOpensWithTheFirstSearchNotWithTheMainInterface) {
    // Opened off the main thread: counted from the pool's thread.
    std::atomic<int> opens{0};
    AxShellServiceHooks::shared().openDatabase = [&opens] { ++opens; };
    launch(0);
    ASSERT_NE(root().menuBar(), nullptr) << "the main interface is built";
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(opens.load(), 0);
    root().displaySearchView();
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(opens.load(), 1);
    // Shown again, the open database serves it.
    root().dismissSearchView();
    root().displaySearchView();
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(opens.load(), 1);
    root().dismissSearchView();
    AxShellServiceHooks::shared().openDatabase = {};
}

TEST_F(ShellTest, WhatOnlyTheStartReadIsGivenBackOnceTheMainInterfaceHasBeenUpAWhile) {
    int settled = 0;
    AxShellServiceHooks::shared().startupSettled = [&settled] { ++settled; };
    launch(0);
    ASSERT_NE(root().menuBar(), nullptr) << "the main interface is built";
    // Not while the home's first prices, pictures and keyboards come.
    clock->clock.advance(10'000);
    driver->settle();
    EXPECT_EQ(settled, 0);
    clock->clock.advance(5'000);
    driver->settle();
    EXPECT_EQ(settled, 1);
    // Once: entering the foreground again builds nothing anew.
    awayFor(delegate->window(), clock->clock, 1'000);
    clock->clock.advance(60'000);
    driver->settle();
    EXPECT_EQ(settled, 1);
    AxShellServiceHooks::shared().startupSettled = {};
}

TEST_F(ShellTest, AfterTooLongInTheBackgroundATradePageWaitsForTheUnlockPrompt) {
    launch(0);
    using S = AxTradeConfigration;
    S::resetForTesting();
    S& session = S::sharedManager();
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("trade_timeinterval"), QStringLiteral("300"));
    auto record = std::make_unique<AxUserTradeInfoModels>();
    record->tradeType = QStringLiteral("普通交易");
    record->account = QStringLiteral("1001");
    record->accountType = QStringLiteral("资金账号");
    record->accountValue = QStringLiteral("1001");
    record->password = QStringLiteral("111111");
    record->loginstatus = true;
    session.setUserInfoModel(std::move(record), QStringLiteral("普通交易-1001"), true);
    ASSERT_TRUE(session.loginstatus());

    // Five minutes in the background do not lock; a minute more does (on the home page:
    // no prompt until a trade page is asked for).
    awayFor(delegate->window(), clock->clock, 300'000);
    EXPECT_FALSE(session.bLockAndFreezed());
    awayFor(delegate->window(), clock->clock, 360'000);
    driver->settle();
    ASSERT_TRUE(session.bLockAndFreezed());
    EXPECT_FALSE(driver->findByType<AxUnlockFreezeView>());

    // A trade query from the function menu: the prompt comes, the page waits.
    root().forwordWithMenuOnClick(583);
    driver->settle();
    auto* prompt = driver->findByType<AxUnlockFreezeView>();
    ASSERT_TRUE(prompt);
    EXPECT_NE(presentedId(), QStringLiteral("tradeStockSearchPage"));
    driver->record(QStringLiteral("mainframe_shell_unlock_prompt"));

    ASSERT_TRUE(driver->typeText(prompt->passwordField(), QStringLiteral("111111")));
    ASSERT_TRUE(driver->tap(QStringLiteral("解锁")));
    driver->advance(400);
    EXPECT_FALSE(session.bLockAndFreezed());
    EXPECT_FALSE(driver->findByType<AxUnlockFreezeView>());
    EXPECT_EQ(presentedId(), QStringLiteral("tradeStockSearchPage"));
    S::resetForTesting();
}

} // namespace axtest
