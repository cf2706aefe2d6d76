#pragma once
// The K-line chart's own records: one bar as the store packs it, the bar object the
// indicators and the ex-rights adjustment read, and one ex-rights event. Prices are
// integers in thousandths of the currency unit.
#include <cstdint>
#include <vector>

namespace ax {

// One bar as received: the store keeps these unadjusted. Deal money is stored in
// thousands of the currency unit, as the wire carries it.
struct AxKlinePackedBar {
    std::uint64_t date = 0; // YYYYMMDD; minute bars (year - 1990) * 1e8 + MMDD * 1e4 + hhmm
    std::int64_t open = 0;
    std::int64_t high = 0;
    std::int64_t low = 0;
    std::int64_t close = 0;
    std::int64_t money = 0;
    std::int64_t total = 0;
    std::int64_t nationalDebtRatio = 0;
};

// The adapter point for the quote protocol's bar records: anything with the eight
// getters of a wire bar becomes a packed bar.
template <class WireBar>
AxKlinePackedBar packedBarFromWire(const WireBar& w)
{
    AxKlinePackedBar b;
    b.date = static_cast<std::uint64_t>(w.getDate());
    b.open = w.getOpenPrice();
    b.high = w.getMaxPrice();
    b.low = w.getMinPrice();
    b.close = w.getClosePrice();
    b.money = w.getMoney();
    b.total = w.getTotal();
    b.nationalDebtRatio = w.getNationalDebtRatio();
    return b;
}

// Today's figures of a security, as its realtime record carries them, on the exchange's
// date: what the newest bar of a day, week or month chart follows while it is shown.
struct AxKlineToday {
    std::uint64_t date = 0; // YYYYMMDD at the exchange
    std::int64_t open = 0;
    std::int64_t high = 0;
    std::int64_t low = 0;
    std::int64_t close = 0; // the newest price
    std::int64_t total = 0; // volume since the open
    double amount = 0;      // deal money since the open, in currency units
};

// One bar as the chart reads it (prices possibly ex-rights adjusted).
struct StockCompDayData {
    std::uint64_t m_lDate = 0;
    std::int64_t m_lOpenPrice = 0;
    std::int64_t m_lMaxPrice = 0;
    std::int64_t m_lMinPrice = 0;
    std::int64_t m_lClosePrice = 0;
    std::int64_t moneyStored = 0; // thousands of the currency unit
    std::int64_t m_lTotal = 0;
    std::int64_t m_nationalDebtRatio = 0;

    // The full amount.
    std::int64_t m_lMoney() const { return moneyStored * 1000; }
    void setMoney(std::int64_t stored) { moneyStored = stored; }

    // A packed bar with the zero-price corrections: open 0 takes the close, high and
    // low 0 take the (corrected) open.
    static StockCompDayData fromPacked(const AxKlinePackedBar& b);
    // Only the four prices, with the same corrections.
    void restorePrices(const AxKlinePackedBar& b);
};

// One ex-rights event.
struct ChuQuan {
    std::int64_t valueTime = 0; // YYYYMMDD
    std::int64_t index = 0;     // first bar on or after the date; -1 when every bar is later
    float sg = 0;               // bonus shares per share
    float pg = 0;               // rights-issue shares per share
    float pgPrice = 0;          // rights-issue price, thousandths
    float give = 0;             // cash dividend per share, currency units
    std::int32_t exDate = 0;    // Hong Kong record
    float ratioAdjustingFactor = 0; // Hong Kong record; <= 0 counts as 1
    std::int32_t type = 0;      // 0 mainland, 1 Hong Kong

    // YYYYMMDD of an event time in seconds since 1970, in the exchange's zone (UTC+8),
    // so that the event never moves a day on a device elsewhere.
    static std::int64_t valueTimeFromSeconds(std::int64_t seconds);
    float factorOrOne() const { return ratioAdjustingFactor > 0 ? ratioAdjustingFactor : 1.0f; }
};

} // namespace ax
