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

QDate exchangeToday() { return exchangeNow().date(); }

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
