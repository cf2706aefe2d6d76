#pragma once
// The money-moving roads: one row per function of the money-moving table, each reaching its
// real page from the trade home, filling the form and submitting it as a customer does.
// MoneyRoadsTest walks every road through the outcomes the peer can make for its function
// (refused, silent, no body, accepted and lost, an expired token, late while the page
// leaves) and the taps a customer makes (twice, cancel, an edit under the confirmation).
// A business adds its roads in a file of its own with MoneyRoadRegistration.
#include "support/RoadSteps.h"
#include "support/TradeRoadFixture.h"

#include "peer/otc/OpwaDesk.h"
#include "peer/otc/OtcBook.h"
#include "peer/otc/OtcCounter.h"
#include "peer/trade/CashDesk.h"
#include "peer/trade/Counters.h"
#include "peer/trade/EtfConnectDesk.h"
#include "peer/trade/FundDesk.h"
#include "peer/trade/ListedFundDesk.h"
#include "peer/trade/NewStockDesk.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/OptionDesk.h"
#include "peer/trade/OtcQuoteDesk.h"
#include "peer/trade/PledgeCounter.h"
#include "peer/trade/PledgeFinanceDesk.h"
#include "peer/trade/QueryCounter.h"
#include "peer/trade/RowActions.h"
#include "peer/trade/VoteCashDesk.h"
#include "peer/trade/RepoDesk.h"
#include "network/AxNetworkController.h"
#include "peer/trade/RefinanceDesk.h"
#include "platform/ui/AlertView.h"
#include "trade/session/AxMoneyLifecycle.h"

#include <QPointer>
#include <functional>
#include <memory>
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
};

std::vector<MoneyRoad>& moneyRoads();
// Rows of the money-moving table no road walks, with the reason.
std::map<QString, QString>& moneyExemptions();

struct MoneyRoadRegistration {
    explicit MoneyRoadRegistration(MoneyRoad road) { moneyRoads().push_back(std::move(road)); }
    MoneyRoadRegistration(const char* key, const char* why)
    {
        moneyExemptions()[QString::fromLatin1(key)] = QString::fromUtf8(why);
    }
};

// Every counter, desk and fixture of the run command's peer.
class MoneyRoadFixture : public TradeRoadFixture {
public:
    // The roads of each business reach the fixture's driver, peer and waits.
    using TradeRoadFixture::clock;
    using TradeRoadFixture::driver;
    using TradeRoadFixture::login;
    using TradeRoadFixture::openMade;
    using TradeRoadFixture::alerts;
    using TradeRoadFixture::alertSays;
    using TradeRoadFixture::press;
    using TradeRoadFixture::dismissAlerts;
    using TradeRoadFixture::peer;
    using TradeRoadFixture::quotes;
    using TradeRoadFixture::sandbox;
    using TradeRoadFixture::shown;
    using TradeRoadFixture::showsText;
    using TradeRoadFixture::tapText;
    using TradeRoadFixture::trade;
    using TradeRoadFixture::typeInto;
    using TradeRoadFixture::waitFor;
    void SetUp() override
    {
        TradeRoadFixture::SetUp();
        trade->margin().loadDebtFixture();
        trade->loadNormalAccountOfMargin();
        trade->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"),
                                        QStringLiteral("S02"), QStringLiteral("110030"), 100, 100, 100.00});
        queries = std::make_unique<axpeer::QueryCounter>(peer);
        counters = std::make_unique<axpeer::Counters>(peer, *trade);
        counters->loadDefaultFixture();
        options = std::make_unique<axpeer::OptionDesk>(peer, *counters, *trade);
        axpeer::OptionDesk::addToQuotes(quotes->fixture());
        axpeer::OptionDesk::addToCodeSearch(*selfStocks);
        rowActions = std::make_unique<axpeer::RowActions>(peer, *trade);
        // The ETF and connect orders: their lists are the row actions' books.
        etfConnect = std::make_unique<axpeer::EtfConnectDesk>(peer, *trade, *rowActions);
        etfConnect->loadDefaultFixture();
        etfConnect->setFillAfterMs(3600 * 1000);
        repo = std::make_unique<axpeer::RepoDesk>(peer, *trade, *rowActions, startup.get());
        newStocks = std::make_unique<axpeer::NewStockDesk>(peer, *counters, *trade);
        newStocks->loadDefaultFixture();
        funds = std::make_unique<axpeer::FundDesk>(peer, *counters, *trade);
        funds->loadDefaultFixture();
        // Votes and the daily cash product (after the row actions, whose lists it keeps).
        voteCash = std::make_unique<axpeer::VoteCashDesk>(peer, *trade);
        voteCash->loadDefaultFixture();
        axpeer::VoteCashDesk::addToCodeSearch(*selfStocks);
        listedFunds = std::make_unique<axpeer::ListedFundDesk>(peer, *trade, *rowActions, queries.get());
        listedFunds->loadDefaultFixture(counters.get());
        axpeer::ListedFundDesk::addToQuotes(quotes->fixture());
        axpeer::ListedFundDesk::addToCodeSearch(*selfStocks);
        // The OTC products on the counter and the OPWA back office, gated by the counters'
        // suitability desk.
        otcBook = std::make_unique<axpeer::OtcBook>();
        otcCounter = std::make_unique<axpeer::OtcCounter>(peer, *trade, *otcBook);
        otcCounter->gateRefusal = axpeer::OtcCounter::suitabilityGate(*otcBook, *counters);
        opwa = std::make_unique<axpeer::OpwaDesk>(peer, *trade, *otcBook);
        otcQuotes = std::make_unique<axpeer::OtcQuoteDesk>(peer, *trade);
        otcQuotes->loadDefaultFixture();
        otcQuotes->addToQuotes(quotes->fixture());
        otcQuotes->addToCodeSearch(*selfStocks);
        cash = std::make_unique<axpeer::CashDesk>(peer, *trade);
        cash->loadDefaultFixture();
        // Refinancing on both counters (after the row actions, whose lists it feeds).
        refinance = std::make_unique<axpeer::RefinanceDesk>(peer, *trade, *rowActions);
        // The stock-pledge counter over the row actions' lists, and the pledge-financing
        // products beside it.
        pledge = std::make_unique<axpeer::PledgeCounter>(
            peer, *trade, axpeer::PledgeCounter::SharedLists{&rowActions->listRows(103, 7786), &rowActions->listRows(103, 7787)});
        pledge->addSampleContracts();
        pledgeFinance = std::make_unique<axpeer::PledgeFinanceDesk>(peer, *trade, *pledge, *counters);
        pledgeFinance->loadDefaultFixture(QStringLiteral("1001"));
    }
    void releaseServers() override
    {
        pledgeFinance.reset();
        pledge.reset();
        refinance.reset();
        cash.reset();
        otcQuotes.reset();
        opwa.reset();
        otcCounter.reset();
        otcBook.reset();
        listedFunds.reset();
        voteCash.reset();
        funds.reset();
        newStocks.reset();
        etfConnect.reset();
        repo.reset();
        rowActions.reset();
        options.reset();
        counters.reset();
        queries.reset();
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


    std::unique_ptr<axpeer::QueryCounter> queries;
    std::unique_ptr<axpeer::Counters> counters;
    std::unique_ptr<axpeer::OptionDesk> options;
    std::unique_ptr<axpeer::RowActions> rowActions;
    std::unique_ptr<axpeer::EtfConnectDesk> etfConnect;
    std::unique_ptr<axpeer::RepoDesk> repo;
    std::unique_ptr<axpeer::NewStockDesk> newStocks;
    std::unique_ptr<axpeer::FundDesk> funds;
    std::unique_ptr<axpeer::VoteCashDesk> voteCash;
    std::unique_ptr<axpeer::ListedFundDesk> listedFunds;
    std::unique_ptr<axpeer::OtcBook> otcBook;
    std::unique_ptr<axpeer::OtcCounter> otcCounter;
    std::unique_ptr<axpeer::OpwaDesk> opwa;
    std::unique_ptr<axpeer::OtcQuoteDesk> otcQuotes;
    std::unique_ptr<axpeer::CashDesk> cash;
    std::unique_ptr<axpeer::RefinanceDesk> refinance;
    std::unique_ptr<axpeer::PledgeCounter> pledge;
    std::unique_ptr<axpeer::PledgeFinanceDesk> pledgeFinance;
};

} // namespace axtest
