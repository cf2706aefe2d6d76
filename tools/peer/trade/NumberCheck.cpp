#include "peer/trade/NumberCheck.h"

#include <set>
#include <utility>

namespace axpeer {

namespace {

// The money-moving functions of the counters (system, function): the rows of the client's
// own table of them, so that every function the client moves money with is checked and
// none it no longer sends is.
const std::set<std::pair<int, int>>& moneyFunctions()
{
    static const std::set<std::pair<int, int>> functions{
#define AX_MONEY_FUNCTION(key, system, function, kind, numberColumn, listSystem, listFunction) {system, function},
#include "trade/session/AxMoneyFunctions.def"
#undef AX_MONEY_FUNCTION
    };
    return functions;
}

// The counter's words for the columns an order carries, as its order checks say them.
QString refusalText(const QString& column)
{
    if (column == QLatin1String("entrust_price"))
        return QStringLiteral("委托价格错误");
    if (column == QLatin1String("entrust_amount"))
        return QStringLiteral("委托数量错误");
    return QStringLiteral("%1数值格式不正确").arg(column);
}

} // namespace

bool isNumberColumn(const QString& name)
{
    for (const char* suffix : {"price", "amount", "balance", "share", "shares"})
        if (name.endsWith(QLatin1String(suffix)))
            return true;
    return false;
}

bool isExactNumber(const QString& text)
{
    if (text.isEmpty())
        return true;
    int dots = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == QLatin1Char('.')) {
            if (++dots > 1 || i == 0 || i == text.size() - 1)
                return false;
        } else if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

bool checksNumbersOf(int system, int function) { return moneyFunctions().count({system, function}) > 0; }

std::optional<Answer> numberRefusal(const Request& r)
{
    if (!checksNumbersOf(r.system, r.function))
        return std::nullopt;
    for (int c = 0; c < r.columns.size(); ++c) {
        if (!isNumberColumn(r.columns[c]))
            continue;
        for (const QStringList& row : r.rows)
            if (c < row.size() && !isExactNumber(row[c])) {
                Answer a;
                a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")};
                a.rows = {QStringList{QStringLiteral("-52"), refusalText(r.columns[c])}};
                return a;
            }
    }
    return std::nullopt;
}

void installNumberCheck(Peer& peer) { peer.addRequestCheck(&numberRefusal); }

} // namespace axpeer
