#pragma once
// The club edition with the trade counter and the club's counter on the peer: the
// packages, orders, trial cards and the branch directory (ClubDesk), a trade login
// through the login page, and the taps and waits the club's roads share.
#include "ClubFixture.h"

#include "peer/info/ClubDesk.h"
#include "peer/trade/TradeCounter.h"
#include "platform/ui/TextField.h"
#include "trade/login/AxTradeLoginPage.h"
#include "trade/session/AxMoneyLifecycle.h"

namespace clubtest {

struct ClubRoadFixture : ClubFixture {
    bool withTls() const override { return true; }
    void addServers() override
    {
        ClubFixture::addServers();
        trade = std::make_unique<axpeer::TradeCounter>(peer);
        trade->loadDefaultFixture();
        desk = std::make_unique<axpeer::ClubDesk>(peer, *info);
        desk->loadDefaultFixture();
    }
    void TearDown() override
    {
        ClubFixture::TearDown();
        ax::AxMoneyLifecycle::resetForTesting();
    }
    void afterShellDown() override
    {
        desk.reset();
        ClubFixture::afterShellDown();
        trade.reset();
    }
    void launchRoads()
    {
        launchClub([] { ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("trade_secu_safety"), QStringLiteral("0")); });
    }
    // Types the account on the trade login page that is shown and logs in.
    bool tradeLogin(const char* account = "1001", const char* password = "111111")
    {
        if (!until([&] { return presented<ax::AxTradeLoginPage>() != nullptr; }))
            return false;
        auto* a = dynamic_cast<axp::TextField*>(driver->find(QStringLiteral("请输入账号")));
        auto* p = dynamic_cast<axp::TextField*>(driver->find(QStringLiteral("请输入账号密码")));
        if (!a || !p)
            return false;
        driver->typeText(a, QString::fromLatin1(account));
        driver->typeText(p, QString::fromLatin1(password));
        driver->pressReturn(p);
        return driver->tap(driver->find(QStringLiteral("登录"))) &&
               until([] { return ax::AxTradeConfigration::sharedManager().loginstatus(); });
    }
    // Opens the trade tab's login and logs in, then returns to the home entry.
    bool loggedIn()
    {
        ax::AxTradeConfigration& s = ax::AxTradeConfigration::sharedManager();
        s.loginToStockTradePage(s.tradeHomePageName(), {});
        if (!tradeLogin())
            return false;
        root().reloadMenuAtSelected(16);
        driver->settle();
        return true;
    }
    bool tap(const char* text)
    {
        driver->settle();
        return driver->tap(driver->find(QString::fromUtf8(text)));
    }
    // Presses `title` on the newest alert that has it.
    bool press(const char* title)
    {
        driver->settle();
        const auto all = driver->alerts();
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            for (int i = 0; i < (*it)->numberOfButtons(); ++i)
                if ((*it)->buttonTitleAtIndex(i) == QString::fromUtf8(title)) {
                    (*it)->pressButtonAtIndex(i);
                    driver->settle();
                    return true;
                }
        return false;
    }
    bool alertSays(const char* part) const
    {
        for (axp::AlertView* a : axp::AlertView::visibleAlerts())
            if (a->message().contains(QString::fromUtf8(part)) || a->title().contains(QString::fromUtf8(part)))
                return true;
        return false;
    }
    // Lets virtual time pass (time-outs, late answers) until `done`.
    bool untilAfterTime(const std::function<bool()>& done, int seconds = 90)
    {
        for (int i = 0; i < seconds * 4; ++i) {
            driver->advance(250);
            pump(nullptr, 2);
            driver->settle();
            if (done && done())
                return true;
        }
        return done && done();
    }

    std::unique_ptr<axpeer::TradeCounter> trade;
    std::unique_ptr<axpeer::ClubDesk> desk;
};

} // namespace clubtest
