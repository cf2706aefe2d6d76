#include "peer/trade/OptionDesk.h"

#include "peer/quote/QuoteFixture.h"
#include "peer/selfstock/SelfStockServer.h"
#include "peer/trade/Counters.h"
#include "peer/trade/TradeCounter.h"

#include <cmath>

namespace axpeer {

namespace {

struct Contract {
    const char* code;
    const char* name;
    const char* exchange; // "1" Shanghai, "2" Shenzhen
    const char* underlying;
    const char* date;
    const char* strike;
    const char* type;
    double price; // 0: not traded yet
};

// Out of date order on purpose; 10000003 is a call without a put.
constexpr Contract kContracts[] = {
    {"10000001", "50ETF购3月2500", "1", "510050", "20270324", "2.500", "C", 0.1500},
    {"10000002", "50ETF沽3月2500", "1", "510050", "20270324", "2.500", "P", 0.0820},
    {"10000003", "50ETF购1月2600", "1", "510050", "20270127", "2.600", "C", 0.0310},
    {"10000004", "50ETF购3月2600", "1", "510050", "20270324", "2.600", "C", 0.0900},
    {"10000005", "50ETF沽3月2600", "1", "510050", "20270324", "2.600", "P", 0},
    {"10000006", "50ETF购6月2700", "1", "510050", "20270623", "2.700", "C", 0.0650},
    {"10000007", "50ETF沽6月2700", "1", "510050", "20270623", "2.700", "P", 0.2100},
    {"90000001", "300ETF购3月4000", "2", "159919", "20270324", "4.000", "C", 0.1800},
    {"90000002", "300ETF沽3月4000", "2", "159919", "20270324", "4.000", "P", 0.1200},
};

constexpr std::uint16_t typeOf(const Contract& c) { return c.exchange[0] == '2' ? 0x7200 : 0x7100; }

QueryRow rowOf(std::initializer_list<std::pair<const char*, QString>> cells)
{
    QueryRow r;
    for (const auto& [column, value] : cells)
        r[QString::fromLatin1(column)] = value;
    return r;
}

QString u(const char* t) { return QString::fromUtf8(t); }

} // namespace

OptionDesk::OptionDesk(Peer& peer, Counters& counters, TradeCounter& stock)
    : peer_(peer), counters_(counters), stock_(stock)
{
    QList<QueryRow>& contracts = counters_.rows(18, 9100);
    contracts.clear();
    for (const Contract& c : kContracts)
        contracts << rowOf({{"option_code", u(c.code)}, {"option_name", u(c.name)}, {"exchange_type", u(c.exchange)},
                            {"stock_code", u(c.underlying)}, {"option_type", u(c.type)}, {"exercise_price", u(c.strike)},
                            {"exe_end_date", u(c.date)}, {"amount_per_hand", QStringLiteral("10000")}});
    counters_.rows(18, 9101) << rowOf({{"exchange_type", QStringLiteral("2")}, {"stock_code", QStringLiteral("159919")},
                                       {"stock_name", QStringLiteral("300ETF")}, {"stock_type", QStringLiteral("T")},
                                       {"amount_per_hand", QStringLiteral("10000")}, {"underly_status", QStringLiteral("0")}});
    // The counter's quote of the put nobody traded yet.
    counters_.rows(18, 395) << rowOf({{"option_code", QStringLiteral("10000005")}, {"option_name", u("50ETF沽3月2600")},
                                      {"last_price", QStringLiteral("0.0450")}, {"buy_price1", QStringLiteral("0.0440")},
                                      {"sale_price1", QStringLiteral("0.0460")}});
    // A writer's position and a Shenzhen holding beside the fixture's.
    counters_.rows(18, 9123) << rowOf({{"exchange_type", QStringLiteral("1")}, {"option_code", QStringLiteral("10000006")},
                                       {"option_name", u("50ETF购6月2700")}, {"stock_code", QStringLiteral("510050")},
                                       {"opthold_type", QStringLiteral("1")}, {"current_amount", QStringLiteral("2")},
                                       {"enable_amount", QStringLiteral("2")}, {"cost_balance", QStringLiteral("0.00")}})
                             << rowOf({{"exchange_type", QStringLiteral("2")}, {"option_code", QStringLiteral("90000001")},
                                       {"option_name", u("300ETF购3月4000")}, {"stock_code", QStringLiteral("159919")},
                                       {"opthold_type", QStringLiteral("0")}, {"current_amount", QStringLiteral("5")},
                                       {"enable_amount", QStringLiteral("5")}, {"cost_balance", QStringLiteral("900.00")}});
    counters_.rows(18, 9130) << rowOf({{"exchange_type", QStringLiteral("2")}, {"stock_code", QStringLiteral("159919")},
                                       {"stock_name", QStringLiteral("300ETF")}, {"enable_amount", QStringLiteral("30000")},
                                       {"locked_amount", QStringLiteral("0")}});
    // Today's order of the fixture keeps a number of its own, apart from the counter's serials.
    for (QueryRow& o : counters_.rows(18, 9120))
        if (o[QStringLiteral("entrust_no")] == QLatin1String("1"))
            o[QStringLiteral("entrust_no")] = QStringLiteral("9001");
    // The option account of Shenzhen beside Shanghai's OP0001.
    stock_.addStockholder({QStringLiteral("3001"), QStringLiteral("2"), QStringLiteral("OP0002"), QStringLiteral("S22"),
                           QString(), QStringLiteral("1")});

    // What the holder may exercise: the enabled amount of its holder position.
    peer_.addHandler(18, 9110, [this](const Request& r) -> std::optional<Answer> {
        if (std::optional<Answer> refused = stock_.checkedSession(r))
            return refused;
        QString amount = QStringLiteral("0");
        for (const QueryRow& p : counters_.rows(18, 9123)) {
            auto code = p.find(QStringLiteral("option_code"));
            auto kind = p.find(QStringLiteral("opthold_type"));
            auto enable = p.find(QStringLiteral("enable_amount"));
            if (code != p.end() && code->second == r.value(QStringLiteral("option_code")) && kind != p.end() &&
                kind->second == QLatin1String("0") && enable != p.end())
                amount = enable->second;
        }
        Answer a;
        a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info"), QStringLiteral("enable_amount")};
        a.rows = {QStringList{QStringLiteral("0"), QString(), amount}};
        return a;
    });
}

OptionDesk::~OptionDesk() { peer_.removeHandler(18, 9110); }

void OptionDesk::addToQuotes(QuoteFixture& quotes)
{
    for (const Contract& c : kContracts) {
        const ax::AxCodeInfo code(QString::fromLatin1(c.code), static_cast<std::int16_t>(typeOf(c)));
        QuoteFixture::Security* s = quotes.find(code);
        if (!s) {
            QuoteFixture::Security n;
            n.code = code;
            quotes.addSecurity(n);
            s = quotes.find(code);
        }
        s->name = u(c.name);
        std::tie(s->unit, s->decimals) = QuoteFixture::priceUnitAndDecimals(typeOf(c));
        s->prevClose = s->open = s->price = s->high = s->low = std::llround(c.price * s->unit);
        s->hand = 10000;
        s->tick = c.price > 0 ? 1 : 0; // a contract nobody traded stays at 0
        s->shares = 0;
    }
}

void OptionDesk::addToCodeSearch(SelfStockServer& search)
{
    search.addSecurity({QStringLiteral("159919"), 0x1204, QStringLiteral("300ETF"), QStringLiteral("300ETF")});
    for (const Contract& c : kContracts)
        search.addSecurity({QString::fromLatin1(c.code), typeOf(c), u(c.name), QString::fromLatin1(c.code)});
}

} // namespace axpeer
