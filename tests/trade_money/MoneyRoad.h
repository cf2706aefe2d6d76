#pragma once
// The money-moving roads: one row per function of the money-moving table, each reaching its
// real page from the trade home, filling the form and submitting it as a customer does.
// MoneyRoadsTest walks every road through the outcomes the peer can make for its function
// (refused, silent, no body, accepted and lost, an expired token, late while the page
// leaves) and the taps a customer makes (twice, cancel, an edit under the confirmation).
// A business adds its roads in a file of its own with MoneyRoadRegistration.
#include "support/RoadSteps.h"
#include "support/TradeRoadFixture.h"

#include "network/AxNetworkController.h"
#include "peer/assembly/PeerDesks.h"
#include "platform/ui/AlertView.h"
#include "trade/repo/AxBusinessSupportForDUNM.h"
#include "trade/session/AxMoneyLifecycle.h"

#include <QPointer>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace axtest {

class MoneyRoadFixture;

struct MoneyRoad {
    const char* key;     // the row of the money-moving table
    const char* account; // the account that logs in ("1001" stock, "2001" credit, "5001" futures ...)
    QStringList settings; // the launch's settings besides the run command's
    // From the home page to the page, logged in; true when the page shows.
    std::function<bool(MoneyRoadFixture&)> open;
    // Fills the form for one request (called again before every submit: answers empty fields).
    std::function<bool(MoneyRoadFixture&)> fill;
    // Taps what starts the request: the confirmation (or, without one, the request) follows.
    std::function<bool(MoneyRoadFixture&)> submit;
    // After a refusal: the page still shows what the customer typed or chose.
    std::function<bool(MoneyRoadFixture&)> formKept;
    // Changes the form (another security, a refreshed list) while the confirmation is open;
    // null when nothing on the page can change under it.
    std::function<bool(MoneyRoadFixture&)> editUnderConfirmation;
    // How many of the function's requests the peer's book holds (accepted and lost: once).
    std::function<int(MoneyRoadFixture&)> booked;
    // The submit ends in a confirmation alert whose first button sends.
    bool confirmed = true;
    // The answer of a placed request, as the page shows it.
    QString placedText = QStringLiteral("已提交");
    // Before the launch: what the road's edition puts in place (null: the package's).
    std::function<void(MoneyRoadFixture&)> prepare = nullptr;
    // The confirmation's button that sends (a Part names "确认" for some).
    QString confirmTitle = QStringLiteral("确定");
    // The silent outcome silences the row's list too; not where the page asks that list
    // before it sends (the e-contract gate asks the signed contracts first).
    bool silentList = true;
    // The query of the page's 可用资金 (system, function), which an unknown outcome asks
    // again; {0, 0} for a page that shows none.
    std::pair<int, int> funds{0, 0};
    // The road's submit itself chooses or types what the request carries (a booking's
    // amount typed into its dialog, the company an account is opened at): a tap of it
    // after a request was placed is a new request, not the same form tapped again.
    bool submitChooses = false;
    // How many queries of the row's list the silent outcome silences: the lifecycle's, and
    // the page's own where the page reads that very list again after an outcome (its answer
    // would tell what became of the request, as the lifecycle's does).
    int silentListReads = 1;
    // The query whose answer the form shows again once a request was placed: the counter's
    // standing values (the registration a status is set on), read after the outcome, which
    // one more tap sets again as a new request. {0, 0}: the form lets go of what went.
    std::pair<int, int> standing{0, 0};
};

// `road` whose submit chooses or types what its request carries (MoneyRoad::submitChooses).
inline MoneyRoad choosingOnSubmit(MoneyRoad road)
{
    road.submitChooses = true;
    return road;
}

// `road` whose page reads the row's list again after an outcome (MoneyRoad::silentListReads).
inline MoneyRoad readingItsListAgain(MoneyRoad road)
{
    road.silentListReads = 2;
    return road;
}

// `road` whose form shows the counter's standing values read by `query` again after a
// placed request (MoneyRoad::standing).
inline MoneyRoad showingWhatStands(MoneyRoad road, std::pair<int, int> query)
{
    road.standing = query;
    return road;
}

// A row's key as a test name: "fund.redeem" is "fund_redeem".
inline std::string testNameOf(std::string key)
{
    for (char& c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return key;
}

std::vector<MoneyRoad>& moneyRoads();

// The road of `key` (of those of the key, the first `pick` accepts).
inline const MoneyRoad& moneyRoadOf(const char* key, const std::function<bool(const MoneyRoad&)>& pick = {})
{
    for (const MoneyRoad& r : moneyRoads())
        if (std::string_view(r.key) == key && (!pick || pick(r)))
            return r;
    qFatal("no money road for %s", key);
}
// The stock buy of the trade home (the other stock orders of the table are listed funds').
inline const MoneyRoad& stockBuyRoad()
{
    return moneyRoadOf("stock.order", [](const MoneyRoad& r) {
        return r.settings.contains(QStringLiteral("trade_default_tab_page=0")) && r.placedText == QStringLiteral("委托请求已提交");
    });
}
// Rows of the money-moving table no road walks, with the reason.
std::map<QString, QString>& moneyExemptions();

struct MoneyRoadRegistration {
    explicit MoneyRoadRegistration(MoneyRoad road) { moneyRoads().push_back(std::move(road)); }
    MoneyRoadRegistration(const char* key, const char* why)
    {
        moneyExemptions()[QString::fromLatin1(key)] = QString::fromUtf8(why);
    }
};

// Every counter, desk and fixture of the run command's peer: its desks are the assembly's
// (PeerDesks), members of the fixture.
class MoneyRoadFixture : public TradeRoadFixture, public axpeer::PeerDesks {
public:
    // The roads of each business reach the fixture's driver, peer and waits.
    using TradeRoadFixture::clock;
    using TradeRoadFixture::delegate;
    using TradeRoadFixture::driver;
    using TradeRoadFixture::info;
    using TradeRoadFixture::login;
    using TradeRoadFixture::openMade;
    using TradeRoadFixture::alerts;
    using TradeRoadFixture::alertSays;
    using TradeRoadFixture::press;
    using TradeRoadFixture::dismissAlerts;
    using TradeRoadFixture::peer;
    using TradeRoadFixture::quotes;
    using TradeRoadFixture::sandbox;
    using TradeRoadFixture::selfStocks;
    using TradeRoadFixture::shown;
    using TradeRoadFixture::showsText;
    using TradeRoadFixture::tapText;
    using TradeRoadFixture::trade;
    using TradeRoadFixture::typeInto;
    using TradeRoadFixture::waitFor;
    void SetUp() override
    {
        TradeRoadFixture::SetUp();
        // The repo services' support lives for the process: what it learned of an earlier
        // road's customer (the privileges held) is not this road's.
        ax::AxBusinessSupportForDUNM::sharedManager().resetForTesting();
        axpeer::PeerDesks::prepareTrade(*trade);
        // Connect orders rest for the road's length.
        make({peer, *trade, *quotes, *selfStocks, startup.get(), QString(), 3600 * 1000});
    }
    void releaseServers() override { release(); }

    // --- a road's row, its requests and its form ---------------------------------------------
    static const ax::AxMoneyFunction& fnOf(const char* key)
    {
        const ax::AxMoneyFunction* fn = ax::AxMoneyFunctions::byKey(QString::fromLatin1(key));
        if (!fn)
            qFatal("no row %s", key);
        return *fn;
    }
    static const ax::AxMoneyFunction& fnOf(const MoneyRoad& road) { return fnOf(road.key); }
    // How many requests of the row reached the peer.
    int sentOf(const char* key) const { return int(peer.requestsFor(fnOf(key).system, fnOf(key).function).size()); }
    int sentOf(const MoneyRoad& road) const { return sentOf(road.key); }
    // The client launched with the road's settings and its page opened.
    bool launchOn(const MoneyRoad& road)
    {
        if (road.prepare)
            road.prepare(*this);
        launch(road.settings);
        return road.open(*this);
    }
    // Filled, submitted and confirmed as a customer does.
    bool confirmOn(const MoneyRoad& road)
    {
        driver->forgetTyped();
        if (!road.fill(*this) || !road.submit(*this))
            return false;
        if (!road.confirmed)
            return true;
        return waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) != nullptr; }) &&
               press(road.confirmTitle);
    }
    QString screen() const { return driver->visibleTexts().join(QLatin1Char('|')); }
    // Lets `ms` of virtual time pass in steps, serving the loop on the way, so that answers
    // on the wire come in their time (one jump would run every time-out first).
    void idle(int ms)
    {
        for (int t = 0; t < ms; t += 200)
            stepClock(clock->clock, 200);
        driver->settle();
    }

    // --- what a finger does ---------------------------------------------------------------
    bool back()
    {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_back"); });
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            if (!(*it)->isHidden() && (*it)->window())
                return driver->tap(*it);
        return false;
    }
    std::function<bool()> tap(const char* title)
    {
        return [this, title] { return tapText(QString::fromUtf8(title)); };
    }
    bool walk(const char* prefix, const std::vector<RoadStep>& road)
    {
        return bool(walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                             QString::fromLatin1(prefix)));
    }
    // The trade tab, the login form of the tab that needs it, `account` logged in.
    bool loginFromTradeTab(const char* tab, const char* account)
    {
        return walk("money_login_", {
                                        {"home", nullptr, {"首页", "交易"}, nullptr},
                                        {"trade", this->tap("交易"), {}, nullptr},
                                        {"tab", this->tap(tab), {"登录"}, nullptr},
                                        {"login", [this, account] { return login(account); }, {},
                                         [] { return ax::AxTradeConfigration::sharedManager().loginstatus(); }},
                                    });
    }

    // --- answers --------------------------------------------------------------------------
    // Waits until no request of the client waits for its answer on either link and what
    // came in has reached its page: what an outcome made the page ask again (its list, its
    // choices) is on screen before a finger picks a row of it or the peer's book is changed
    // under it.
    bool answersIn()
    {
        const auto out = [] {
            ax::AxNetworkController& c = ax::AxNetworkController::getInstance();
            return c.managerTCP().pendingRequestCount() + c.managerSSL().pendingRequestCount();
        };
        return waitFor([&] {
            if (out() > 0)
                return false;
            // An answer taken off the wire is handed to its page on the next turn.
            driver->settle();
            return out() == 0;
        });
    }

    // Taps the view `find` gives (a row, a row's button), found afresh for every try: an
    // answer that rebuilds the list as the finger comes down takes the view, and the
    // touch with it, away, and the finger tries the row drawn anew. False when nothing is
    // found, or when something covers the view (that touch is not repeated).
    bool tapFound(const std::function<axp::View*()>& find)
    {
        bool covered = false;
        const bool landed = waitFor([&] {
            axp::View* v = find();
            if (!v)
                return false;
            const QPointer<axp::View> guard(v);
            if (driver->tap(v))
                return true;
            covered = guard && guard->window();
            return covered;
        });
        return landed && !covered;
    }
};

// `field` emptied and `text` typed into it, then the keyboard put away.
inline bool retypeField(MoneyRoadFixture& f, axp::TextField* field, const QString& text)
{
    if (!field)
        return false;
    field->setText(QString());
    const bool typed = f.driver->typeText(field, text);
    field->resignFirstResponder();
    f.driver->settle();
    return typed;
}

} // namespace axtest
