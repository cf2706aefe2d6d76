#include "peer/assembly/PeerAssembly.h"

#include "config/AxFileCoder.h"
#include "platform/FileUtil.h"

#include "peer/home/HomeServer.h"
#include "peer/hybrid/ProductListServer.h"
#include "peer/info/ClubDesk.h"
#include "peer/info/InfoServer.h"
#include "peer/otc/ProductServer.h"
#include "peer/quote/LiveMarket.h"
#include "platform/Clock.h"
#include "peer/quote/QuoteLists.h"
#include "peer/quote/QuoteServer.h"
#include "peer/registration/RegistrationServer.h"
#include "peer/selfstock/SelfStockServer.h"
#include "peer/startup/StartupServer.h"
#include "peer/trade/FamilyCounter.h"
#include "peer/hybrid/OpenAccountServer.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/TradeCounter.h"
#include "peer/transport/PeerTransport.h"

#include <QFileInfo>
#include <cmath>

namespace axpeer {

PeerAssembly::PeerAssembly(Peer& peer) : PeerAssembly(peer, Options()) {}

PeerAssembly::PeerAssembly(Peer& peer, const Options& o) : fillEveryMs_(o.fillEveryMs), fillInSessionOnly_(o.fillInSessionOnly)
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
    PeerDesks::prepareTrade(*trade_);
    // The counter's stocks of its special boards (the delisting board's) trade on the quote
    // side too: their order pages show a quote and the day's limits, as any stock's do.
    for (const char* code : {"600899"})
        if (const OrderBook::Security* b = trade_->orderBook().security(QString::fromLatin1(code))) {
            QuoteFixture::Security q;
            q.code = ax::AxCodeInfo(b->code, static_cast<std::int16_t>(b->exchangeType == QLatin1String("2") ? 0x1201 : 0x1101));
            q.name = b->name;
            std::tie(q.unit, q.decimals) = QuoteFixture::priceUnitAndDecimals(static_cast<std::uint16_t>(q.code.getCodeType()));
            q.prevClose = q.open = q.price = q.high = q.low = std::llround(b->price * q.unit);
            q.tick = q.unit / 100;
            q.hand = b->hand;
            q.volume = 50000;
            q.amount = double(q.volume) * b->price;
            q.shares = 100000;
            q.eps = 0.1f;
            if (!quotes_->fixture().find(q.code))
                quotes_->fixture().addSecurity(q);
        }
    // The first financing contract has run up interest and fees.
    trade_->margin().addCharges(QStringLiteral("2001"), QStringLiteral("F1001"), 12050, 1500);
    // The ETF, connect, vote, repo, daily cash, listed-fund and cash-management functions
    // from the client's family tables; the desks made after it answer theirs.
    families_ = std::make_unique<FamilyCounter>(peer, *trade_);
    families_->loadDefaultFixture();
    // Orders fill at the quote side's last price, a few seconds after they were placed.
    const auto lastPrice = [quotes = quotes_.get()](const QString& code) -> std::optional<double> {
        for (const auto& s : quotes->fixture().securities())
            if (s.code.getCode() == code && s.unit > 0)
                return double(s.price) / double(s.unit);
        return std::nullopt;
    };
    trade_->orderBook().setPriceSource(lastPrice);
    // A marketable order fills against the levels the quote side shows, at their prices.
    trade_->orderBook().setBookSource([quotes = quotes_.get()](const QString& code, bool asks) {
        std::vector<std::pair<double, long long>> levels;
        for (const auto& s : quotes->fixture().securities()) {
            const int type = s.code.getCodeType() & 0xFFFF;
            const int market = type & 0xFF00;
            if (s.code.getCode() != code || (market != 0x1100 && market != 0x1200) || (type & 0xFF) == 0 || s.unit <= 0)
                continue; // another market, or an index of the same code
            for (const QuoteFixture::Level& l : QuoteFixture::book(s, asks))
                levels.emplace_back(double(l.price) / double(s.unit), l.volume);
            break;
        }
        return levels;
    });
    // Every stock, fund and bond the quote side lists trades at the counter under its own
    // name and lot, within ten per cent of its previous close (on its price step).
    trade_->orderBook().setSecuritySource([quotes = quotes_.get()](const QString& code) -> std::optional<OrderBook::Security> {
        for (const auto& q : quotes->fixture().securities()) {
            const int type = q.code.getCodeType() & 0xFFFF;
            const int market = type & 0xFF00;
            if (q.code.getCode() != code || (market != 0x1100 && market != 0x1200) || (type & 0xFF) == 0 || q.unit <= 0)
                continue; // another market, or an index
            OrderBook::Security s;
            s.code = code;
            s.name = q.name;
            s.exchangeType = market == 0x1100 ? QStringLiteral("1") : QStringLiteral("2");
            const double unit = double(q.unit);
            const double step = q.tick > 0 ? double(q.tick) / unit : 0.01;
            const double close = double(q.prevClose > 0 ? q.prevClose : q.price) / unit;
            s.price = double(q.price) / unit;
            s.upPrice = std::floor(close * 1.1 / step + 1e-6) * step;
            s.downPrice = std::ceil(close * 0.9 / step - 1e-6) * step;
            s.hand = q.hand > 0 ? q.hand : 100;
            return s;
        }
        return std::nullopt;
    });
    // The credit account's collateral is valued at the same moving prices.
    trade_->margin().setPriceSource(lastPrice);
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
    selfStocks_ = std::make_unique<SelfStockServer>(peer, &quotes_->fixture());
    // The business desks, the money roads' own; the repo's agreement texts of the package
    // over 303, connect orders filling after a dozen rounds of fills.
    desks_.make({peer, *trade_, *quotes_, *selfStocks_, startup_.get(), QFileInfo(QStringLiteral(AX_PEER_BUNDLE_KEY)).path(),
                 12 * fillEveryMs_});
    if (o.certs)
        httpsOk_ = desks_.newStocks->startHttps(o.certs->serverCertFile, o.certs->serverKeyFile, o.httpsPort);
    // The account-opening web application, its upload receiver, issuer and video agent.
    if (o.certs) {
        openAccount_ = std::make_unique<OpenAccountServer>(*o.certs);
        httpsOk_ = openAccount_->start(o.openAccountPort, o.openAccountVideoPort) && httpsOk_;
        // The program's agent takes its time, so that the call screen can be seen.
        openAccount_->setAgentDelayMs(4000);
    }
    // The product mall's server (after the product list: its fund list is the mall's).
    productServer_ = std::make_unique<ProductServer>(peer);
    desks_.otcBook->adoptMallProducts(productServer_->products());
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
    httpOk_ = startup_->startHttp(o.httpPort);
    desks_.otcBook->setDocumentBase(QStringLiteral("http://127.0.0.1:%1").arg(startup_->httpPort()));
    home_ = std::make_unique<HomeServer>(peer, *startup_, *info_, *quotes_);
    home_->serveAnnouncement(o.today);
    // The market trades on the platform clock (a replayed session outside trading hours).
    market_ = std::make_unique<LiveMarket>(*quotes_);
    // Once every fixture is in: the books of an earlier run take their place. The market's
    // day is kept beside them, written at each minute it moves on and when the peer ends.
    if (!o.booksFile.isEmpty()) {
        trade_->keepBeside(QStringLiteral("market"), [this] { return market_->saveDay(); },
                           [this](const QByteArray& day) { market_->takeUpDay(day); }, false);
        desks_.keepDays(*trade_);
        trade_->keepBeside(QStringLiteral("families"),
                           [this] { return KeptFields::save([this](KeptFields& f) { families_->keepFields(f); }); },
                           [this](const QByteArray& day) { KeptFields::restore(day, [this](KeptFields& f) { families_->keepFields(f); }); });
        market_->minutePassed = [this] { trade_->saveBooks(); };
        if (!trade_->keepBooksIn(o.booksFile))
            booksOk_ = false;
    }
}

PeerAssembly::~PeerAssembly()
{
    fills_.invalidate();
    // The books as they are when the peer ends (the market's day since its last minute).
    trade_->saveBooks();
    trade_->keepBeside(QStringLiteral("market"), nullptr, nullptr);
    trade_->keepBeside(QStringLiteral("families"), nullptr, nullptr);
    market_->minutePassed = nullptr;
    market_.reset();
    home_.reset();
    productServer_.reset();
    desks_.release();
    selfStocks_.reset();
    products_.reset();
    club_.reset();
    info_.reset();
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
        // The futures counter trades on the replayed market at every hour, as its orders
        // trade when they reach it.
        // (Trades are written with the books at once, as a request's changes are.)
        if (desks_.counters->fillReachedFuturesOrders() > 0)
            trade_->saveBooks();
        if (fillInSessionOnly_ && !LiveMarket::sessionMinute(axp::Clock::current().wallNow()))
            return;
        trade_->orderBook().fillAll();
        trade_->margin().fillAll();
    });
}

} // namespace axpeer
