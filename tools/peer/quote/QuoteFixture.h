#pragma once
// A small market for the quote side of the test peer: a few securities of every market
// type with names, reference prices, trading units and fundamentals, stepped by the
// test (never by wall time), and the answer and push bodies the quote server sends.
//
// Prices are real prices times the price unit that the fixture's start-up answer gives
// for the security's type, with decimals (by the code-type rule, or a decimals marker)
// that show the market's tick: IF2406 at 3600.0 is 3,600,000 at unit 1000 with one
// decimal. Field values, the option record and the size of extended realtime items are
// written by the peer's own encoders (QuoteWire.h); the fixed market records use the
// record layouts shared with the client, which the tests check against byte strings
// written by hand.
#include "quote/protocol/frame/AxCodeInfo.h"
#include "quote/protocol/records/AxWireLayout.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <tuple>
#include <optional>
#include <span>
#include <vector>

namespace axpeer {

class QuoteFixture {
public:
    struct Security {
        ax::AxCodeInfo code;
        QString name;
        std::int32_t unit = 1000; // price unit of the type
        int decimals = -1;        // decimals marker of the type; -1: the code-type rule
        std::int64_t prevClose = 0;
        std::int64_t open = 0;
        std::int64_t price = 0;
        std::int64_t high = 0;
        std::int64_t low = 0;
        std::int64_t volume = 0;
        double amount = 0;
        std::int32_t hand = 100;
        std::int64_t tick = 10; // price step between levels, in price units
        float shares = 0;       // units of 10,000 (Hong Kong 1,000,000)
        float eps = 0;
        int phase = 0;          // where in the step pattern this security starts
        // Before the open: no open price and an empty book in its records and
        // snapshots, as the servers send them until the first trade.
        bool beforeOpen = false;
        // An item of the auction market: its listing record (custom-sort field id →
        // value, ids -1 to -8) and its bids (date, time HHmmss, price), oldest first.
        std::map<int, std::int64_t> listing;
        std::vector<std::tuple<std::uint32_t, std::uint32_t, std::int64_t>> bids;
    };

    QuoteFixture();

    const std::vector<Security>& securities() const { return securities_; }
    const Security* find(const ax::AxCodeInfo& code) const;
    // Another security (other servers' fixtures add theirs).
    void addSecurity(const Security& s) { securities_.push_back(s); }
    Security* find(const ax::AxCodeInfo& code);
    // One trade per security: prices move by a tick along a fixed pattern (each
    // security from its own phase), or on a random walk once setRandomWalk() was called.
    void step();
    int steps() const { return steps_; }
    // Steps move prices a few ticks at random, kept within 9 % of the previous close,
    // and volumes by a random number of lots (the run command's live market).
    void setRandomWalk(std::uint32_t seed) { walk_ = seed ? seed : 1; }
    // A new trading day: every security back at its previous close, nothing traded.
    void startDay();
    // The day's moving figures (each security's price, open, extremes, volume and amount,
    // the step count and the walk's state), for a peer started again later the same day;
    // restoreDay() takes them up for the securities it knows and is false for data it
    // cannot read (nothing is changed then).
    QByteArray saveDay() const;
    bool restoreDay(const QByteArray& data);
    // The minute of the trading day that realtime records carry in their other data.
    void setMinute(int minute) { minute_ = minute; }
    int minute() const { return minute_; }
    // The fifty Shanghai stocks 600100-600149 (with distinct changes between -2.0 %
    // and +2.0 %) that the list and self-stock servers share; those held already stay.
    void addShanghaiStocks();
    // Contracts of the four futures exchanges (Dalian 0x4201, Zhengzhou 0x4101, Shanghai
    // 0x4301, financial 0x4501) for their quote lists; those held already stay.
    void addFuturesContracts();
    // Those contracts, which the code search and the futures counter know as well.
    struct FuturesContract {
        const char* code;
        std::uint16_t type;
        const char* name;
        double prev, tick;
    };
    static std::span<const FuturesContract> futuresContracts();
    // The section indexes whose turnover an index's page shows: A shares, B shares,
    // bonds (Shenzhen: the SME board) and funds (Shenzhen: ChiNext) of Shanghai
    // (1A0002, 1A0003, 1B0012, 1B0011) and Shenzhen (2C02, 2C03, 399005, 399006),
    // each with its own volume; those held already stay.
    void addIndexSections();

    // --- answer bodies ----------------------------------------------------------
    // Realtime answer (plain or extended items) for the codes of an ask, in the order
    // asked; unknown codes are left out.
    QByteArray realtimeAnswer(const QByteArray& ask, bool ext) const;
    // Field answer for the codes and field ids of an ask.
    QByteArray fieldAnswer(const QByteArray& ask) const;
    // Start-up market information for every market of the fixture.
    QByteArray simpleInitAnswer() const;
    // Realtime push body (push type 101) of the given codes.
    QByteArray realtimePush(const std::vector<ax::AxCodeInfo>& codes) const;
    // Capital-flow push body of the given codes.
    QByteArray capitalFlowPush(const std::vector<ax::AxCodeInfo>& codes) const;

    // --- pieces -------------------------------------------------------------------
    // The market record values of a security in `layout`.
    static void fillRecord(const Security& s, ax::AxRecordValues& v);
    // One side of the five-level book the records show, best level first: bid level n is
    // n ticks below the price with n lots, ask level n n ticks above with n + 1 lots (in
    // price units and shares); empty before the open.
    struct Level {
        std::int64_t price = 0;
        std::int64_t volume = 0;
    };
    static std::vector<Level> book(const Security& s, bool asks);
    // An index's lead line and buying and selling strength at `price`, in 1/10000 of
    // the previous close: the equal-weighted index runs with the weighted one, a fifth
    // further from the close, and the strength leans the way the day has gone. The
    // lead answers and the pushed index records carry the same values.
    struct Lead {
        std::int16_t lead = 0;
        std::uint16_t riseTrend = 0;
        std::uint16_t fallTrend = 0;
    };
    static Lead leadOf(const Security& s, std::int64_t price);
    // The price unit and the decimals marker (-1: none) the start-up answer gives a type.
    static std::pair<std::int32_t, int> priceUnitAndDecimals(std::uint16_t codeType);
    // One realtime item (code info, other data at `minute`, record) of a security.
    static void appendRealtimeItem(const Security& s, bool ext, ax::AxByteData& out, int minute = 120);
    // Codes (and field ids) of an ask body.
    static std::vector<ax::AxCodeInfo> codesOfAsk(const QByteArray& ask, std::vector<int>* fieldIds = nullptr);
    // Codes of a subscription text "101-SH600000,SZ000001#" (prefix and code).
    std::vector<ax::AxCodeInfo> codesOfSubscription(const QString& text) const;

private:
    std::vector<Security> securities_;
    int steps_ = 0;
    int minute_ = 120;
    std::uint32_t walk_ = 0; // random-walk state; 0: the fixed pattern
};

} // namespace axpeer
