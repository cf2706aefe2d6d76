#pragma once
// The exchanges' clock. Trading days, deadlines, order times and every business date a
// counter checks are Beijing time (UTC+8, no daylight saving), whatever zone the machine
// runs in: a date taken from the UTC wall clock is the day before from 00:00 to 08:00.
// Everything reads the platform clock, so tests move it with a VirtualClock.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>

namespace axp {

// Asia/Shanghai, or a fixed UTC+8 where the system has no zone database.
QTimeZone exchangeTimeZone();
// Now on the exchanges' clock (Clock::current().wallNow() in Beijing time).
QDateTime exchangeNow();
// The exchanges' date today.
QDate exchangeToday();
// The instant of a Beijing date and time, as counters and exchanges write them
// ("20261230" "153000", "2026-12-30 15:30:00").
QDateTime exchangeDateTime(const QDate& date, const QTime& time);
// Parses an exchange's local date-time text with a Qt pattern (`pattern` e.g.
// "yyyy-MM-dd HH:mm:ss", "yyyyMMddHHmmss"); invalid when the text does not match.
QDateTime parseExchangeDateTime(const QString& text, const QString& pattern);
// `t` written on the exchanges' clock with a Qt pattern ("yyyyMMdd", "HH:mm:ss").
QString formatExchange(const QDateTime& t, const QString& pattern);

} // namespace axp
