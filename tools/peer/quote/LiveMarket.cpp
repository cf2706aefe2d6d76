#include "peer/quote/LiveMarket.h"

#include <QDataStream>
#include <QIODevice>
#include <QDateTime>
#include <utility>
#include <algorithm>

namespace axpeer {

namespace {

constexpr int kBeijingOffset = 8 * 3600;
constexpr int kMorningOpen = 9 * 60 + 30, kMorningClose = 11 * 60 + 30;
constexpr int kAfternoonOpen = 13 * 60, kAfternoonClose = 15 * 60;
constexpr int kLastMinute = QuoteHistory::kMinutesPerDay - 1;
// Trades in each minute that a new day fills in at once.
constexpr int kTradesPerFilledMinute = 3;

} // namespace

LiveMarket::LiveMarket(QuoteServer& server) : LiveMarket(server, Options{}) {}

LiveMarket::LiveMarket(QuoteServer& server, Options options) : server_(server), options_(options)
{
    server_.fixture().setRandomWalk(options_.seed);
}

std::optional<int> LiveMarket::sessionMinute(const QDateTime& utc)
{
    const QDateTime local = utc.toOffsetFromUtc(kBeijingOffset);
    if (local.date().dayOfWeek() > 5)
        return std::nullopt;
    const int m = local.time().hour() * 60 + local.time().minute();
    if (m >= kMorningOpen && m < kMorningClose)
        return m - kMorningOpen;
    if (m >= kAfternoonOpen && m < kAfternoonClose)
        return std::min(kLastMinute, kMorningClose - kMorningOpen + (m - kAfternoonOpen));
    return std::nullopt;
}

bool LiveMarket::isLunchBreak(const QDateTime& utc)
{
    const QDateTime local = utc.toOffsetFromUtc(kBeijingOffset);
    const int m = local.time().hour() * 60 + local.time().minute();
    return local.date().dayOfWeek() <= 5 && m >= kMorningClose && m < kAfternoonOpen;
}

void LiveMarket::start()
{
    beat();
    timer_.start(options_.beatMs, true, [this] { beat(); });
}

void LiveMarket::beat()
{
    if (held_ && started_)
        return;
    const axp::Clock& clock = axp::Clock::current();
    const axp::Millis now = clock.monotonicMs();
    int target = 0;
    if (const std::optional<int> live = sessionMinute(clock.wallNow())) {
        if (!started_ || replaying_) {
            replaying_ = false;
            if (!takeUp(clock.wallNow().toOffsetFromUtc(kBeijingOffset).date(), *live))
                startDay(*live);
        }
        target = *live;
    } else {
        if (!started_ || !replaying_) {
            // The morning is kept over the lunch break's replay for the afternoon.
            if (started_ && isLunchBreak(clock.wallNow()))
                keptDay_ = saveDay();
            replaying_ = true;
            replayStart_ = now;
            startDay(options_.replayFrom);
        }
        target = options_.replayFrom + static_cast<int>((now - replayStart_) / std::max<axp::Millis>(1, options_.replayMinuteMs));
        if (target > kLastMinute) {
            // After the close the replay starts its session again.
            replayStart_ = now;
            startDay(options_.replayFrom);
            target = options_.replayFrom;
        }
    }
    started_ = true;
    QuoteHistory& history = server_.history();
    const int before = history.minute();
    // Minutes the beats skipped (a stalled loop) get one trade each, so that the curve
    // has no holes.
    while (history.minute() < std::min(target, kLastMinute) - 1) {
        history.advanceMinutes(1);
        trade();
    }
    history.advanceMinutes(std::max(0, std::min(target, kLastMinute) - history.minute()));
    server_.fixture().setMinute(history.minute());
    server_.step();
    if (!replaying_ && history.minute() != before && minutePassed)
        minutePassed();
}

QByteArray LiveMarket::saveDay() const
{
    if (!started_)
        return keptDay_; // the day taken up, until the first beat reads it
    if (replaying_)
        return keptDay_; // the morning, over the lunch break
    QByteArray out;
    QDataStream d(&out, QIODevice::WriteOnly);
    d << axp::Clock::current().wallNow().toOffsetFromUtc(kBeijingOffset).date() << server_.fixture().saveDay()
      << server_.history().saveDay();
    return qCompress(out, 1);
}

bool LiveMarket::takeUp(const QDate& date, int minute)
{
    // No day kept (a fresh books file, or none): nothing to read.
    const QByteArray packed = std::exchange(keptDay_, {});
    if (packed.isEmpty())
        return false;
    const QByteArray kept = qUncompress(packed);
    QDataStream d(kept);
    QDate day;
    QByteArray fixture, history;
    d >> day >> fixture >> history;
    if (kept.isEmpty() || d.status() != QDataStream::Ok || day != date)
        return false;
    // What does not read leaves a new day (startDay() clears whatever was taken up).
    server_.startDay();
    if (!server_.fixture().restoreDay(fixture) || !server_.history().restoreDay(history) ||
        server_.history().minute() > minute)
        return false;
    server_.fixture().setMinute(server_.history().minute());
    return true;
}

void LiveMarket::startDay(int minute)
{
    server_.startDay();
    QuoteHistory& history = server_.history();
    for (int m = 0; m <= std::min(minute, kLastMinute); ++m) {
        if (m > 0)
            history.advanceMinutes(1);
        for (int i = 0; i < kTradesPerFilledMinute; ++i)
            trade();
    }
    server_.fixture().setMinute(history.minute());
}

void LiveMarket::trade()
{
    // Without pushes: only the beat's own trade is pushed.
    server_.fixture().step();
    server_.history().record();
}

} // namespace axpeer
