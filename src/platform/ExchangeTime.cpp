#include "platform/ExchangeTime.h"

#include "platform/Clock.h"

namespace axp {

QTimeZone exchangeTimeZone() {
    static const QTimeZone zone = [] {
        const QTimeZone beijing(QByteArrayLiteral("Asia/Shanghai"));
        return beijing.isValid() ? beijing : QTimeZone(8 * 3600);
    }();
    return zone;
}

QDateTime exchangeNow() { return Clock::current().wallNow().toTimeZone(exchangeTimeZone()); }

// The exchange's day is asked per request and per list (the keys of what the day has seen):
// the zone's conversion is made once a minute of the clock (the zone's offsets are whole
// minutes, so a day turns on a minute's start).
QDate exchangeToday() {
    const QDateTime now = Clock::current().wallNow();
    if (!now.isValid()) return now.toTimeZone(exchangeTimeZone()).date();
    const qint64 ms = now.toMSecsSinceEpoch();
    const qint64 minute = ms / 60000 - (ms % 60000 < 0 ? 1 : 0);
    struct Kept {
        qint64 minute = 0;
        QDate day;
    };
    thread_local Kept kept;
    if (!kept.day.isValid() || kept.minute != minute) kept = Kept{minute, now.toTimeZone(exchangeTimeZone()).date()};
    return kept.day;
}

QDateTime exchangeDateTime(const QDate& date, const QTime& time) {
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time, exchangeTimeZone());
}

QDateTime parseExchangeDateTime(const QString& text, const QString& pattern) {
    QDateTime t = QDateTime::fromString(text.trimmed(), pattern);
    if (!t.isValid()) return {};
    return exchangeDateTime(t.date(), t.time());
}

QString formatExchange(const QDateTime& t, const QString& pattern) {
    if (!t.isValid()) return {};
    return t.toTimeZone(exchangeTimeZone()).toString(pattern);
}

} // namespace axp
