#pragma once
// The business desks of the securities side, over a trade counter: what the run command's
// peer (PeerAssembly) and the money roads both stand up, listed here once. They are made
// in the order of the members (where two answer the same function the later one wins:
// the OTC counter and OPWA back office answer the OTC cancels the row actions answer too)
// and go in the reverse order; the ground must outlive them. A road's fixture holds them
// as members of its own (it derives from this), so they are empty until `make`.
#include "peer/AxPeer.h"
#include "peer/otc/OpwaDesk.h"
#include "peer/otc/OtcBook.h"
#include "peer/otc/OtcCounter.h"
#include "peer/quote/QuoteServer.h"
#include "peer/selfstock/SelfStockServer.h"
#include "peer/startup/StartupServer.h"
#include "peer/trade/CashDesk.h"
#include "peer/trade/Counters.h"
#include "peer/trade/EtfConnectDesk.h"
#include "peer/trade/FundDesk.h"
#include "peer/trade/ListedFundDesk.h"
#include "peer/trade/NewStockDesk.h"
#include "peer/trade/OptionDesk.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/OtcQuoteDesk.h"
#include "peer/trade/PledgeCounter.h"
#include "peer/trade/PledgeFinanceDesk.h"
#include "peer/trade/QueryCounter.h"
#include "peer/trade/RefinanceDesk.h"
#include "peer/trade/RepoDesk.h"
#include "peer/trade/RowActions.h"
#include "peer/trade/TradeCounter.h"
#include "peer/trade/VoteCashDesk.h"
#include "platform/Clock.h"

#include <QString>
#include <memory>

namespace axpeer {

class PeerDesks {
public:
    // What the desks stand on, and where the two users differ.
    struct Ground {
        Peer& peer;
        TradeCounter& trade;
        // The option, listed-fund and OTC-quote products go on its quotes.
        QuoteServer& quotes;
        // ... and in its code search.
        SelfStockServer& selfStocks;
        // The repo desk's agreement texts are served on it from `repoFilesDir` (either may
        // be null or empty: nothing served).
        StartupServer* startup = nullptr;
        QString repoFilesDir;
        // How long a connect order rests before it fills.
        axp::Millis etfFillAfterMs = 3600 * 1000;
    };

    // The trade counter's accounts the desks' pages meet: the credit debts, the margin
    // customer's normal account and a convertible bond on the stock account.
    static void prepareTrade(TradeCounter& trade)
    {
        trade.margin().loadDebtFixture();
        trade.loadNormalAccountOfMargin();
        trade.loadCulturalCustomer();
        trade.orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"),
                                       QStringLiteral("110030"), 100, 100, 100.00});
    }

    PeerDesks() = default;
    PeerDesks(PeerDesks&&) = default;
    PeerDesks& operator=(PeerDesks&&) = delete;

    void make(const Ground& g)
    {
        queries = std::make_unique<QueryCounter>(g.peer);
        counters = std::make_unique<Counters>(g.peer, g.trade);
        counters->loadDefaultFixture();
        // Futures orders trade where the quote side's market reaches them.
        counters->setFuturesPriceSource([quotes = &g.quotes](const QString& code) -> std::optional<double> {
            for (const auto& s : quotes->fixture().securities())
                if ((s.code.getCodeType() & 0xF000) == 0x4000 && s.code.getCode() == code && s.unit > 0)
                    return double(s.price) / double(s.unit);
            return std::nullopt;
        });
        // The option contracts of both exchanges, on the counter and on the quote side.
        options = std::make_unique<OptionDesk>(g.peer, *counters, g.trade);
        OptionDesk::addToQuotes(g.quotes.fixture());
        OptionDesk::addToCodeSearch(g.selfStocks);
        rowActions = std::make_unique<RowActions>(g.peer, g.trade);
        // The ETF and connect orders enter the row actions' lists, connect orders fill, and
        // the connect positions and capital move with them.
        etfConnect = std::make_unique<EtfConnectDesk>(g.peer, g.trade, *rowActions);
        etfConnect->loadDefaultFixture();
        etfConnect->setFillAfterMs(g.etfFillAfterMs);
        // Connect positions are valued at the quote side's moving prices.
        etfConnect->setPriceSource([quotes = &g.quotes](const QString& code) -> std::optional<double> {
            for (const auto& s : quotes->fixture().securities())
                if (s.code.getCode() == code && s.unit > 0)
                    return double(s.price) / double(s.unit);
            return std::nullopt;
        });
        // The quoted repo products, quota, tiers, privileges and plans beside the repo book.
        repo = std::make_unique<RepoDesk>(g.peer, g.trade, *rowActions, g.startup, g.repoFilesDir);
        // The stock-pledge counter beside the pledge-financing lists the row actions answer
        // and act on (the products' own: the repo keeps its contracts and orders apart); the
        // customer holds sample contracts.
        pledge = std::make_unique<PledgeCounter>(
            g.peer, g.trade, PledgeCounter::SharedLists{&rowActions->listRows(103, 7786), &rowActions->listRows(103, 7787)});
        pledge->addSampleContracts();
        // The new-stock calendars and snapshots, and the issues the counter takes.
        newStocks = std::make_unique<NewStockDesk>(g.peer, *counters, g.trade);
        newStocks->loadDefaultFixture();
        // The day's issues are in the code search too, as in the exchange's code table: a
        // subscription code typed on an order page is found.
        for (const QueryRow& issue : counters->rows(103, 107)) {
            const auto cell = [&issue](const char* c) {
                const auto it = issue.find(QString::fromLatin1(c));
                return it == issue.end() ? QString() : it->second;
            };
            const QString code = cell("stock_code");
            if (code.isEmpty())
                continue;
            bool known = false;
            for (const SelfStockServer::Security& s : g.selfStocks.master())
                known = known || s.code == code;
            if (!known)
                g.selfStocks.addSecurity({code, cell("exchange_type") == QLatin1String("2") ? 0x1201 : 0x1101, cell("stock_name"), code});
        }
        // The pledge-financing products over the stock-pledge counter's lists, with a
        // contract of each product on the stock account.
        pledgeFinance = std::make_unique<PledgeFinanceDesk>(g.peer, g.trade, *pledge, *counters);
        pledgeFinance->loadDefaultFixture(QStringLiteral("1001"));
        // The fund pages' contract documents, authority, redemption and company lists.
        funds = std::make_unique<FundDesk>(g.peer, *counters, g.trade);
        funds->loadDefaultFixture();
        // Shareholder votes, connect declarations and the daily cash product with their
        // state (after the row actions, whose fixtures of them it replaces).
        voteCash = std::make_unique<VoteCashDesk>(g.peer, g.trade);
        voteCash->loadDefaultFixture();
        VoteCashDesk::addToCodeSearch(g.selfStocks);
        // The listed funds and warrants: their orders in the book, their holdings, maxima,
        // split and merge amounts and after-hours orders.
        listedFunds = std::make_unique<ListedFundDesk>(g.peer, g.trade, *rowActions, queries.get());
        listedFunds->loadDefaultFixture(counters.get());
        ListedFundDesk::addToQuotes(g.quotes.fixture());
        ListedFundDesk::addToCodeSearch(g.selfStocks);
        // The cash-management product, over the row actions' and fund counters' answers of
        // its functions.
        cash = std::make_unique<CashDesk>(g.peer, g.trade);
        cash->loadDefaultFixture();
        // Refinancing on both counters: promises on the credit counter, lending on the
        // securities counter, feeding the row actions' lists.
        refinance = std::make_unique<RefinanceDesk>(g.peer, g.trade, *rowActions);
        // The OTC products on the counter, the edition's counter and the OPWA back office
        // (after the row actions: their cancels move this book), gated by the counters'
        // suitability desk.
        otcBook = std::make_unique<OtcBook>();
        // Their contracts on the start-up server's pages, when it serves them already.
        if (g.startup && g.startup->httpPort() != 0)
            otcBook->setDocumentBase(QStringLiteral("http://127.0.0.1:%1").arg(g.startup->httpPort()));
        otcCounter = std::make_unique<OtcCounter>(g.peer, g.trade, *otcBook);
        otcCounter->gateRefusal = OtcCounter::suitabilityGate(*otcBook, *counters);
        opwa = std::make_unique<OpwaDesk>(g.peer, g.trade, *otcBook);
        // The OTC quote system's products, orders and quotes (after the row actions, whose
        // generic answers of these functions it replaces), on the quotes and in the search.
        otcQuotes = std::make_unique<OtcQuoteDesk>(g.peer, g.trade);
        otcQuotes->loadDefaultFixture();
        otcQuotes->addToQuotes(g.quotes.fixture());
        otcQuotes->addToCodeSearch(g.selfStocks);
    }
    // The desks' days kept with the trade counter's books (the run command's --books), each
    // under its own name: what they hold (orders, contracts, holds, lists and numbers) is
    // written with the books and read back when the peer starts again on them. Called after
    // make, before the counter's keepBooksIn.
    void keepDays(TradeCounter& trade)
    {
        keptIn_ = &trade;
        const auto keep = [this, &trade](const char* name, auto* desk) {
            if (!desk)
                return;
            const QString key = QString::fromLatin1(name);
            // A desk whose day holds requests of that day opens a new one (nextDay) when the
            // books are of an earlier day.
            std::function<void()> nextDay;
            if constexpr (requires { desk->nextDay(); })
                nextDay = [desk] { desk->nextDay(); };
            trade.keepBeside(
                key, [desk] { return KeptFields::save([desk](KeptFields& f) { desk->keepFields(f); }); },
                [desk](const QByteArray& day) { KeptFields::restore(day, [desk](KeptFields& f) { desk->keepFields(f); }); }, true,
                std::move(nextDay));
            keptNames_ << key;
        };
        keep("counters", counters.get());
        keep("rowActions", rowActions.get());
        keep("etfConnect", etfConnect.get());
        keep("repo", repo.get());
        keep("pledge", pledge.get());
        keep("pledgeFinance", pledgeFinance.get());
        keep("funds", funds.get());
        keep("voteCash", voteCash.get());
        keep("listedFunds", listedFunds.get());
        keep("cash", cash.get());
        keep("refinance", refinance.get());
        keep("otcBook", otcBook.get());
        keep("otcQuotes", otcQuotes.get());
        keep("queries", queries.get());
    }

    // Every desk goes, the last made first.
    void release()
    {
        if (keptIn_)
            for (const QString& name : keptNames_)
                keptIn_->keepBeside(name, nullptr, nullptr);
        keptIn_ = nullptr;
        keptNames_.clear();
        const PeerDesks gone(std::move(*this));
    }

    // In the order of their making.
    std::unique_ptr<QueryCounter> queries;
    std::unique_ptr<Counters> counters;
    std::unique_ptr<OptionDesk> options;
    std::unique_ptr<RowActions> rowActions;
    std::unique_ptr<EtfConnectDesk> etfConnect;
    std::unique_ptr<RepoDesk> repo;
    std::unique_ptr<PledgeCounter> pledge;
    std::unique_ptr<NewStockDesk> newStocks;
    std::unique_ptr<PledgeFinanceDesk> pledgeFinance;
    std::unique_ptr<FundDesk> funds;
    std::unique_ptr<VoteCashDesk> voteCash;
    std::unique_ptr<ListedFundDesk> listedFunds;
    std::unique_ptr<CashDesk> cash;
    std::unique_ptr<RefinanceDesk> refinance;
    std::unique_ptr<OtcBook> otcBook;
    std::unique_ptr<OtcCounter> otcCounter;
    std::unique_ptr<OpwaDesk> opwa;
    std::unique_ptr<OtcQuoteDesk> otcQuotes;

private:
    TradeCounter* keptIn_ = nullptr;
    QStringList keptNames_;
};

} // namespace axpeer
