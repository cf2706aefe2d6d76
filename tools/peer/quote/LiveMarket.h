#pragma once
// The run command's market: the trading day of the quote server follows the machine's
// clock. Within the exchange's session (09:30-11:30 and 13:00-15:00 Beijing time, on a
// weekday) the day's minute is the clock's; outside it a session is replayed on a
// simulated clock that moves one minute every few seconds and starts afresh after the
// close, and the afternoon takes up the morning as the lunch break found it. Every beat is
// one trade per security (prices on a random walk) and the pushes of the subscribed
// codes. A peer started again within the session takes up the day it kept (takeUpDay)
// instead of starting it afresh. Timers and the wall clock are the platform clock's, so
// a test can drive a day with a virtual clock.
#include "peer/quote/QuoteServer.h"
#include "platform/Timer.h"

#include <QByteArray>
#include <functional>
#include <optional>

class QDate;
class QDateTime;

namespace axpeer {

class LiveMarket {
public:
    struct Options {
        axp::Millis beatMs = 2000;         // one trade per security per beat
        axp::Millis replayMinuteMs = 6000; // a minute of the replayed session
        int replayFrom = 60;               // a replay starts at 10:30, its first hour traded
        std::uint32_t seed = 20240603;
    };

    // `server` must outlive the market.
    explicit LiveMarket(QuoteServer& server);
    LiveMarket(QuoteServer& server, Options options);
    LiveMarket(const LiveMarket&) = delete;
    LiveMarket& operator=(const LiveMarket&) = delete;

    // A first beat at once, then one every beatMs.
    void start();
    // One beat: the day's clock moved to now, then a trade of every security.
    void beat();
    bool replaying() const { return replaying_; }
    // While held the beats trade nothing (a test reads a snapshot against the market);
    // the first beat after catches the day up.
    void setHeld(bool held) { held_ = held; }

    // The minute of the trading day (0 at the open, 239 the last) at `utc`, or nothing
    // outside the session.
    static std::optional<int> sessionMinute(const QDateTime& utc);
    // Between the morning's close and the afternoon's open on a weekday.
    static bool isLunchBreak(const QDateTime& utc);

    // The live session's day so far (its date, every security's figures, the curve and
    // the ticks), for a peer started again the same day; over the lunch break the
    // morning; empty while another session is replayed or before the first beat.
    QByteArray saveDay() const;
    // A day an earlier run kept: the first beat in the live session of that date takes it
    // up instead of starting the day afresh, and trades on from it to the clock's minute;
    // a day of another date, or one that does not read, is left.
    void takeUpDay(const QByteArray& data) { keptDay_ = data; }
    // Told each time the live session moves to its next minute (the run command keeps
    // the day then).
    std::function<void()> minutePassed;

private:
    // A new day, traded minute by minute up to `minute`.
    void startDay(int minute);
    // The kept day, when it is of `date` and not later than `minute`.
    bool takeUp(const QDate& date, int minute);
    void trade();

    QuoteServer& server_;
    Options options_;
    axp::Timer timer_;
    bool started_ = false;
    bool replaying_ = false;
    bool held_ = false;
    axp::Millis replayStart_ = 0;
    QByteArray keptDay_;
};

} // namespace axpeer
