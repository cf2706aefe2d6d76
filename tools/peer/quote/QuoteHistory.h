#pragma once
// The chart side of the peer's quote server: bar histories per period, the trading
// day's ticks with the minute trend built from them, ex-rights events, auction steps,
// DDX values and investment days, and the answer bodies of their requests.
//
// The trading day runs on a clock the test moves (advanceMinutes); every record() is
// one trade per security at the current minute, taken from the fixture's prices. The
// trend of a security has one point per elapsed minute, the price of the minute's last
// trade (0 for a minute without trades) and the volume since the open.
//
// The day traded is today by the platform clock at the exchange (UTC+8); the history
// before it is one bar per weekday up to the day before. A week's or a month's bar sums
// up its days, today's included, so the current week and month have theirs. Ex-rights
// events lie a fixed number of trading days from today.
//
// Every body here is written byte by byte from the wire layouts, sharing nothing with
// the client's decoders; only the market records inside the trend slots use the
// fixture's record encoder (QuoteFixture::fillRecord with the shared record layouts,
// which the golden tests pin by hand).
#include "peer/quote/QuoteFixture.h"

#include <QDate>
#include <map>
#include <tuple>

namespace axpeer {

class QuoteHistory {
public:
    // Bars of every period (three runs of 91, and some).
    static constexpr int kBarsPerPeriod = 300;
    // Minutes of the trading day: 09:30-11:30 and 13:00-15:00.
    static constexpr int kMinutesPerDay = 240;

    struct Tick {
        std::int16_t minute = 0; // from the open, 0-based
        std::uint8_t direction = 'S';
        std::uint8_t second = 0;
        std::uint32_t price = 0, volume = 0, bid = 0, ask = 0, openInterest = 0; // volume since the open
    };
    struct Bar {
        std::uint32_t date = 0, open = 0, high = 0, low = 0, close = 0, money = 0, volume = 0, extra = 0;
    };

    explicit QuoteHistory(const QuoteFixture& fixture);

    // The day being traded (today at the exchange, by the platform clock) and its clock.
    static QDate tradeDate();
    // The weekday `n` trading days before (n < 0: after) `d`.
    static QDate tradingDaysFrom(const QDate& d, int n);
    int minute() const { return minute_; }
    void advanceMinutes(int n);
    // The day's minute, trade count and ticks, for a peer started again later the same
    // day; restoreDay() is false for data it cannot read (nothing is changed then).
    QByteArray saveDay() const;
    bool restoreDay(const QByteArray& data);
    // A new trading day: the clock back at the open, no trades.
    void startDay();
    // One trade per security at the current minute, at the fixture's current prices.
    void record();

    const std::vector<Tick>& ticksOf(const ax::AxCodeInfo& code) const;
    // The bars of a period, oldest first; the newest daily bar is today's, the newest
    // weekly and monthly ones those of the current week and month (dated today).
    std::vector<Bar> barsOf(const ax::AxCodeInfo& code, std::uint16_t period) const;
    // (price, volume) per elapsed minute 0..minute().
    std::vector<std::pair<std::int32_t, std::uint32_t>> trendOf(const ax::AxCodeInfo& code) const;
    // The calendar date (time of day for minute periods) as the peer encodes it; the
    // minute form overflows 32 bits in 2033, so later minutes are refused.
    static std::optional<std::uint32_t> minuteDate(const QDate& d, int hhmm);
    // Clock time hhmm of a minute of the trading day.
    static int clockOfMinute(int minute);

    // --- answer bodies (nothing for an ask the peer cannot read) -------------------
    std::optional<QByteArray> klineAnswer(const QByteArray& ask) const;
    // Trend (0x0301, 112-byte slot, 8-byte points), extended trend (0x030B, 136, 20)
    // and lead (0x0702) of the ask's code, with the code in the answer head.
    std::optional<QByteArray> trendAnswer(const QByteArray& ask, bool ext) const;
    std::optional<QByteArray> leadAnswer(const QByteArray& ask) const;
    // The newest `count` ticks (as asked), oldest first.
    std::optional<QByteArray> latestTicksAnswer(const QByteArray& ask) const;
    // A minute page: the ticks from minute nMin - 1 (nMin counts minutes from 1) on,
    // oldest first, of which nOffset are passed over and nCount taken; sent newest
    // first, with the number from that minute on as the total.
    std::optional<QByteArray> minutePageAnswer(const QByteArray& ask) const;

    // Ex-rights blocks (mainland 0x040D with its version byte, Hong Kong 0x1396) of the
    // ask's codes that the fixture holds, in the order asked.
    std::optional<QByteArray> exRightsAnswer(const QByteArray& ask, bool hongKong) const;
    // The curve of a past day (0x0304): 240 minutes, previous close, the slot record.
    std::optional<QByteArray> hisTrendAnswer(const QByteArray& ask) const;
    // Auction steps (0x021A) from offset, at most count.
    std::optional<QByteArray> auctionAnswer(const QByteArray& ask) const;
    // DDX values (0x1390) and investment days (0x1392) over the asked months.
    std::optional<QByteArray> ddxAnswer(const QByteArray& ask) const;
    std::optional<QByteArray> investAnswer(const QByteArray& ask) const;

    // A mainland event: its day (the exchange's midnight, UTC+8) and per-share figures.
    struct XREvent {
        QDate day;
        float bonus = 0, rights = 0, rightsPrice = 0, dividend = 0;
    };
    struct XREventHK {
        std::int32_t exDate = 0;
        float cashDividend = 0, factor = 1;
    };
    static std::vector<XREvent> exRightsOf(const ax::AxCodeInfo& code);
    static std::vector<XREventHK> exRightsHKOf(const ax::AxCodeInfo& code);
    static constexpr int kAuctionSteps = 30;
    // The 30 auction steps of a security: date, time hhmmss, price.
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::int64_t>> auctionOf(const ax::AxCodeInfo& code) const;

    // The slot a trend answer gives a code type's record: its layout, or null when the
    // type has none or its record does not fit the slot.
    static const ax::AxRecordLayout* slotRecord(std::uint16_t codeType, int slotSize);
    // The same for the history trend's 112-byte slot, which has its own table.
    static const ax::AxRecordLayout* hisSlotRecord(std::uint16_t codeType);

private:
    // The newest `count` day bars of a security, oldest first (today's from the trading day).
    std::vector<Bar> dayBars(const QuoteFixture::Security& s, int count) const;

    const QuoteFixture& fixture_;
    int minute_ = 0;
    int trades_ = 0;
    std::map<ax::AxCodeInfo, std::vector<Tick>> ticks_;
};

} // namespace axpeer
