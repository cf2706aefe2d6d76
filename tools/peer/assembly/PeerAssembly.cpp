#include "peer/assembly/PeerAssembly.h"

#include "peer/trade/CashDesk.h"

#include "config/AxFileCoder.h"
#include "platform/FileUtil.h"

#include "peer/home/HomeServer.h"
#include "peer/hybrid/ProductListServer.h"
#include "peer/info/ClubDesk.h"
#include "peer/info/InfoServer.h"
#include "peer/otc/OpwaDesk.h"
#include "peer/otc/OtcBook.h"
#include "peer/otc/OtcCounter.h"
#include "peer/otc/ProductServer.h"
#include "peer/quote/LiveMarket.h"
#include "peer/quote/QuoteLists.h"
#include "peer/quote/QuoteServer.h"
#include "peer/registration/RegistrationServer.h"
#include "peer/selfstock/SelfStockServer.h"
#include "peer/startup/StartupServer.h"
#include "peer/trade/Counters.h"
#include "peer/trade/EtfConnectDesk.h"
#include "peer/trade/FamilyCounter.h"
#include "peer/trade/FundDesk.h"
#include "peer/trade/VoteCashDesk.h"
#include "peer/trade/ListedFundDesk.h"
#include "peer/trade/NewStockDesk.h"
#include "peer/hybrid/OpenAccountServer.h"
#include "peer/trade/OptionDesk.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/OtcQuoteDesk.h"
#include "peer/trade/QueryCounter.h"
#include "peer/trade/PledgeCounter.h"
#include "peer/trade/PledgeFinanceDesk.h"
#include "peer/trade/RowActions.h"
#include "peer/trade/RefinanceDesk.h"
#include "peer/trade/RepoDesk.h"
#include "peer/trade/TradeCounter.h"
#include "peer/transport/PeerTransport.h"

#include <QFileInfo>

namespace axpeer {

PeerAssembly::PeerAssembly(Peer& peer) : PeerAssembly(peer, Options()) {}

PeerAssembly::PeerAssembly(Peer& peer, const Options& o) : fillEveryMs_(o.fillEveryMs)
{
    transport_ = std::make_unique<TransportServer>(peer);
    startup_ = std::make_unique<StartupServer>(peer);
    // The layers of the layered share-transfer market, over the quote lists' two tiers.
    startup_->setLayerRows({{QStringLiteral("1"), QStringLiteral("创新层"), QStringLiteral("3"), QStringLiteral("1c01")},
                            {QStringLiteral("2"), QStringLiteral("基础层"), QStringLiteral("3"), QStringLiteral("1c02")}});
    registration_ = std::make_unique<RegistrationServer>(peer);
    quotes_ = std::make_unique<QuoteServer>(peer);
    lists_ = std::make_unique<QuoteListServer>(peer, quotes_->fixture());
    // After the transport's stand-in login, so that the counter's login answers 200.
    trade_ = std::make_unique<TradeCounter>(peer);
    trade_->loadDefaultFixture();
    // Debts for the margin repayment pages.
    trade_->margin().loadDebtFixture();
    // The first financing contract has run up interest and fees.
    trade_->margin().addCharges(QStringLiteral("2001"), QStringLiteral("F1001"), 12050, 1500);
    trade_->loadNormalAccountOfMargin();
    // A convertible bond on the stock account, for the conversion and put-back pages.
    trade_->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"),
                                     QStringLiteral("110030"), 100, 100, 100.00});
    // The ETF, connect, vote, repo, daily cash, listed-fund and cash-management functions
    // from the client's family tables; the books made after it answer theirs.
    families_ = std::make_unique<FamilyCounter>(peer, *trade_);
    families_->loadDefaultFixture();
    queries_ = std::make_unique<QueryCounter>(peer);
    // Orders fill at the quote side's last price, a few seconds after they were placed.
    const auto lastPrice = [quotes = quotes_.get()](const QString& code) -> std::optional<double> {
        for (const auto& s : quotes->fixture().securities())
            if (s.code.getCode() == code && s.unit > 0)
                return double(s.price) / double(s.unit);
        return std::nullopt;
    };
    trade_->orderBook().setPriceSource(lastPrice);
    // The credit account's collateral is valued at the same moving prices.
    trade_->margin().setPriceSource(lastPrice);
    counters_ = std::make_unique<Counters>(peer, *trade_);
    counters_->loadDefaultFixture();
    // The option contracts of both exchanges, on the counter and on the quote side.
    options_ = std::make_unique<OptionDesk>(peer, *counters_, *trade_);
    OptionDesk::addToQuotes(quotes_->fixture());
    rowActions_ = std::make_unique<RowActions>(peer, *trade_);
    // The ETF and connect orders enter the row actions' lists, connect orders fill, and
    // the connect positions and capital move with them.
    etfConnect_ = std::make_unique<EtfConnectDesk>(peer, *trade_, *rowActions_);
    etfConnect_->loadDefaultFixture();
    etfConnect_->setFillAfterMs(12 * fillEveryMs_);
    // The quoted repo products, quota, tiers, privileges and plans beside the repo book,
    // and the agreement texts of the package over 303.
    repo_ = std::make_unique<RepoDesk>(peer, *trade_, *rowActions_, startup_.get(),
                                       QFileInfo(QStringLiteral(AX_PEER_BUNDLE_KEY)).path());
    // The stock-pledge counter: its contracts and orders join the pledge-financing lists
    // the row actions answer and act on.
    pledge_ = std::make_unique<PledgeCounter>(
        peer, *trade_, PledgeCounter::SharedLists{&rowActions_->listRows(103, 7786), &rowActions_->listRows(103, 7787)});
    // The stock-pledge repo contracts the customer holds.
    pledge_->addSampleContracts();
    // The new-stock calendars and snapshots over HTTPS, and the issues the counter takes.
    newStocks_ = std::make_unique<NewStockDesk>(peer, *counters_, *trade_);
    newStocks_->loadDefaultFixture();
    // The pledge-financing products over the stock-pledge counter's lists, with a contract
    // of each product on the stock account.
    pledgeFinance_ = std::make_unique<PledgeFinanceDesk>(peer, *trade_, *pledge_, *counters_);
    pledgeFinance_->loadDefaultFixture(QStringLiteral("1001"));
    if (o.certs)
        httpsOk_ = newStocks_->startHttps(o.certs->serverCertFile, o.certs->serverKeyFile);
    // The account-opening web application, its upload receiver, issuer and video agent.
    if (o.certs) {
        openAccount_ = std::make_unique<OpenAccountServer>(*o.certs);
        httpsOk_ = openAccount_->start(o.openAccountPort, o.openAccountVideoPort) && httpsOk_;
        // The program's agent takes its time, so that the call screen can be seen.
        openAccount_->setAgentDelayMs(4000);
    }
    // The fund pages' contract documents, authority, redemption and company lists.
    funds_ = std::make_unique<FundDesk>(peer, *counters_, *trade_);
    funds_->loadDefaultFixture();
    // Shareholder votes, connect declarations and the daily cash product with their state
    // (after the family counter and the row actions, whose fixtures of them it replaces).
    voteCash_ = std::make_unique<VoteCashDesk>(peer, *trade_);
    voteCash_->loadDefaultFixture();
    // The listed funds and warrants: their orders in the book, their holdings, their
    // maxima, split and merge amounts and after-hours orders.
    listedFunds_ = std::make_unique<ListedFundDesk>(peer, *trade_, *rowActions_, queries_.get());
    listedFunds_->loadDefaultFixture(counters_.get());
    ListedFundDesk::addToQuotes(quotes_->fixture());
    // The cash-management product, over the family counter's, row actions' and fund
    // counters' answers of its functions.
    cash_ = std::make_unique<CashDesk>(peer, *trade_);
    cash_->loadDefaultFixture();
    // Refinancing on both counters: promises on the credit counter, lending on the
    // securities counter (the two 9003 handlers apart), feeding the row actions' lists.
    refinance_ = std::make_unique<RefinanceDesk>(peer, *trade_, *rowActions_);
    info_ = std::make_unique<InfoServer>(peer);
    info_->loadDefaultFixture();
    // The advisory club: its columns and card, and its file on the access server, encoded
    // as the package's resources are.
    info_->loadClubFixture();
    if (const auto key = axp::readFile(QStringLiteral(AX_PEER_BUNDLE_KEY)))
        startup_->serveFileAs(QStringLiteral("lorv_ane.xml"), ax::AxFileCoder::encode(InfoServer::clubFileText(), *key));
    // The club's packages, orders and cards, and the branch directory.
    club_ = std::make_unique<ClubDesk>(peer, *info_);
    club_->loadDefaultFixture();
    products_ = std::make_unique<ProductListServer>(peer);
    // The OTC products on the counter, the edition's counter and the OPWA back office
    // (after the row actions: their cancels move this book), and the product mall's
    // server (after the product list: its fund list is the mall's).
    otcBook_ = std::make_unique<OtcBook>();
    otcCounter_ = std::make_unique<OtcCounter>(peer, *trade_, *otcBook_);
    otcCounter_->gateRefusal = OtcCounter::suitabilityGate(*otcBook_, *counters_);
    opwa_ = std::make_unique<OpwaDesk>(peer, *trade_, *otcBook_);
    productServer_ = std::make_unique<ProductServer>(peer);
    // The column the hybrid home's marquee shows (service 4030).
    int marqueeSerial = 9101;
    for (const char* t : {"沪深两市午后震荡回升", "券商板块集体走强", "理财产品发行节奏加快"}) {
        InfoServer::Title title;
        title.serialNo = QString::number(marqueeSerial++);
        title.title = QString::fromUtf8(t);
        title.date = QStringLiteral("20261217");
        title.time = QStringLiteral("100000");
        title.content = title.title;
        info_->addTitle(QStringLiteral("4030"), title);
    }
    selfStocks_ = std::make_unique<SelfStockServer>(peer, &quotes_->fixture());
    OptionDesk::addToCodeSearch(*selfStocks_);
    VoteCashDesk::addToCodeSearch(*selfStocks_);
    ListedFundDesk::addToCodeSearch(*selfStocks_);
    // The OTC quote system's products, orders and quotes (after the family tables and the
    // row actions, whose generic answers of these functions it replaces); its products on
    // the quote side and in the code search.
    otcQuotes_ = std::make_unique<OtcQuoteDesk>(peer, *trade_);
    otcQuotes_->loadDefaultFixture();
    otcQuotes_->addToQuotes(quotes_->fixture());
    otcQuotes_->addToCodeSearch(*selfStocks_);
    httpOk_ = startup_->startHttp();
    home_ = std::make_unique<HomeServer>(peer, *startup_, *info_, *quotes_);
    home_->serveAnnouncement(o.today);
    // The market trades on the platform clock (a replayed session outside trading hours).
    market_ = std::make_unique<LiveMarket>(*quotes_);
}

PeerAssembly::~PeerAssembly()
{
    fills_.invalidate();
    market_.reset();
    otcQuotes_.reset();
    home_.reset();
    selfStocks_.reset();
    productServer_.reset();
    opwa_.reset();
    otcCounter_.reset();
    otcBook_.reset();
    products_.reset();
    club_.reset();
    info_.reset();
    voteCash_.reset();
    refinance_.reset();
    cash_.reset();
    funds_.reset();
    newStocks_.reset();
    pledgeFinance_.reset();
    pledge_.reset();
    etfConnect_.reset();
    repo_.reset();
    rowActions_.reset();
    options_.reset();
    counters_.reset();
    queries_.reset();
    families_.reset();
    trade_.reset();
    lists_.reset();
    quotes_.reset();
    registration_.reset();
    startup_.reset();
    transport_.reset();
}

void PeerAssembly::start()
{
    market_->start();
    fills_.start(fillEveryMs_, true, [this] {
        trade_->orderBook().fillAll();
        trade_->margin().fillAll();
    });
}

} // namespace axpeer
