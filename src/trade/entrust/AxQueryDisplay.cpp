#include "trade/entrust/AxQueryDisplay.h"

#include <QDate>
#include <algorithm>

#include "platform/NumberText.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/session/AxMoneyRequest.h"

#include <QRegularExpression>
#include <algorithm>

namespace ax {

namespace {

struct Names {
    int system;
    const char* column;
    const char* names; // null: the counter's state codes (AxMoneyFunctions::stateName)
};
struct Format {
    const char* column;
    AxQueryDisplay::Kind kind;
};

using Kind = AxQueryDisplay::Kind;
#define Time Kind::Time
#define Date Kind::Date
#define Price Kind::Price
#define Cost Kind::Cost
#define Money Kind::Money
#define Quantity Kind::Quantity

constexpr Names kNames[] = {
#define AX_QUERY_NAMES(system, column, names) {system, column, names},
#define AX_QUERY_STATE_NAMES(system, column) {system, column, nullptr},
#define AX_QUERY_FORMAT(column, kind)
#include "trade/entrust/AxQueryDisplay.def"
#undef AX_QUERY_STATE_NAMES
#undef AX_QUERY_NAMES
#undef AX_QUERY_FORMAT
};

constexpr Format kFormats[] = {
#define AX_QUERY_NAMES(system, column, names)
#define AX_QUERY_STATE_NAMES(system, column)
#define AX_QUERY_FORMAT(column, kind) {column, kind},
#include "trade/entrust/AxQueryDisplay.def"
#undef AX_QUERY_STATE_NAMES
#undef AX_QUERY_NAMES
#undef AX_QUERY_FORMAT
};

#undef Time
#undef Date
#undef Price
#undef Cost
#undef Money
#undef Quantity

bool names(const char* pattern, const QString& column)
{
    const QLatin1String p(pattern);
    if (p.size() > 1 && p.front() == QLatin1Char('*'))
        return column.endsWith(p.sliced(1));
    return column == p;
}

// "-12.3400" as sign, whole digits and decimals; nothing when it is no plain number.
struct Number {
    QString sign, whole, fraction;
};
std::optional<Number> plainNumber(const QString& value)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([-+]?)(\\d+)(?:\\.(\\d*))?\\s*$"));
    const QRegularExpressionMatch m = re.match(value);
    if (!m.hasMatch())
        return std::nullopt;
    return Number{m.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString(), m.captured(2), m.captured(3)};
}

QString withDecimals(const Number& n, int decimals)
{
    QString f = n.fraction;
    if (f.size() > decimals) {
        // Beyond the decimals the counter's zeros go; a digit that counts rounds.
        QString rest = f.mid(decimals);
        if (rest.count(QLatin1Char('0')) != rest.size())
            return axp::fixedText(axp::leadingDouble(n.sign + n.whole + QLatin1Char('.') + f), decimals);
        f.truncate(decimals);
    }
    while (f.size() < decimals)
        f += QLatin1Char('0');
    return n.sign + n.whole + (decimals > 0 ? QLatin1Char('.') + f : QString());
}

} // namespace

AxQueryDisplay::Kind AxQueryDisplay::kindOf(const QString& column)
{
    for (const Format& f : kFormats)
        if (names(f.column, column))
            return f.kind;
    return Kind::Plain;
}

QString AxQueryDisplay::formatted(Kind kind, const QString& value)
{
    switch (kind) {
    case Kind::Plain: return value;
    case Kind::Time: {
        static const QRegularExpression digits(QStringLiteral("^\\d{1,6}$"));
        const QString t = value.trimmed();
        if (!digits.match(t).hasMatch())
            return value;
        const QString six = t.rightJustified(6, QLatin1Char('0'));
        return six.left(2) + QLatin1Char(':') + six.mid(2, 2) + QLatin1Char(':') + six.mid(4, 2);
    }
    case Kind::Date: return groupTitle(value);
    case Kind::Price:
    case Kind::Cost: {
        const std::optional<Number> n = plainNumber(value);
        if (!n)
            return value;
        QString f = n->fraction;
        while (f.size() > 2 && f.endsWith(QLatin1Char('0')))
            f.chop(1);
        return withDecimals(*n, std::max<int>(2, int(f.size())));
    }
    case Kind::Money: {
        const std::optional<Number> n = plainNumber(value);
        return n ? withDecimals(*n, 2) : value;
    }
    case Kind::Quantity: {
        const std::optional<Number> n = plainNumber(value);
        if (!n || n->fraction.count(QLatin1Char('0')) != n->fraction.size())
            return value;
        return n->sign + n->whole;
    }
    }
    return value;
}

std::optional<int> AxQueryDisplay::pricePlaces(int system, const AxQueryRowSecurity& security)
{
    if (system != 103 && system != 112)
        return std::nullopt;
    const std::optional<std::int32_t> type = AxStockBasicInfo::typeOfTradeCode(security.exchangeType, security.code);
    if (!type)
        return std::nullopt;
    // The places the market information gives the type, else the code-type rule: what
    // the stock model's price texts use.
    return std::clamp(AxStockBasicInfo(QString(), security.code.trimmed(), *type).remain(), 0, 20);
}

QString AxQueryDisplay::priceAtPlaces(const QString& value, int places, bool rounded)
{
    const std::optional<Number> n = plainNumber(value);
    if (!n)
        return value;
    if (rounded)
        return withDecimals(*n, places);
    QString f = n->fraction;
    while (f.size() > places && f.endsWith(QLatin1Char('0')))
        f.chop(1);
    while (f.size() < places)
        f += QLatin1Char('0');
    return n->sign + n->whole + (f.isEmpty() ? QString() : QLatin1Char('.') + f);
}

namespace {
// The entry of the names table for the column at the counter, if any.
const Names* namesOf(int system, const QString& column)
{
    for (const Names& n : kNames)
        if ((n.system == 0 || n.system == system) && column == QLatin1String(n.column))
            return &n;
    return nullptr;
}

std::optional<QString> nameIn(const Names& n, const QString& code)
{
    if (!n.names)
        return AxMoneyFunctions::stateName(QString::fromLatin1(n.column), code);
    for (const QString& pair : QString::fromUtf8(n.names).split(QLatin1Char('|'))) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq > 0 && pair.left(eq) == code)
            return pair.mid(eq + 1);
    }
    return std::nullopt;
}
} // namespace

QString AxQueryDisplay::name(int system, const QString& column, const QString& value)
{
    const Names* n = namesOf(system, column);
    const std::optional<QString> shown = n ? nameIn(*n, value.trimmed()) : std::nullopt;
    return shown ? *shown : value;
}

QString AxQueryDisplay::text(int system, const QString& column, const QString& value, const AxQueryRowSecurity& security)
{
    // The value's own blanks around it stay (detail lines show the answer untrimmed).
    qsizetype head = 0, tail = value.size();
    while (head < tail && value.at(head).isSpace())
        ++head;
    while (tail > head && value.at(tail - 1).isSpace())
        --tail;
    const QString core = value.mid(head, tail - head);
    auto around = [&](const QString& shown) { return value.left(head) + shown + value.mid(tail); };
    if (const Names* n = namesOf(system, column)) {
        const std::optional<QString> shown = nameIn(*n, core);
        return shown ? around(*shown) : value;
    }
    const Kind kind = kindOf(column);
    if (isPriceLike(kind))
        if (const std::optional<int> places = pricePlaces(system, security))
            return around(priceAtPlaces(core, *places, kind == Kind::Cost));
    return around(formatted(kind, core));
}

QString AxQueryDisplay::groupTitle(const QString& value)
{
    const QString v = value.trimmed();
    if (v.size() != 8 || !std::all_of(v.begin(), v.end(), [](QChar c) { return c.isDigit(); }))
        return value;
    const QDate d = QDate::fromString(v, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : value;
}

} // namespace ax
