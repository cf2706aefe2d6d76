#include "peer/trade/NumberCheck.h"

#include <set>
#include <utility>

namespace axpeer {

namespace {

// The money-moving functions of the counters (system, function).
const std::set<std::pair<int, int>>& moneyFunctions()
{
    static const std::set<std::pair<int, int>> functions{
        {103, 302},  {112, 302},  {103, 611},  {103, 711},  {103, 718},   {103, 356},  {103, 1731},
        {103, 7401}, {103, 7402}, {103, 7403}, {103, 7405}, {112, 500},   {112, 704},  {112, 707},
        {112, 708},  {112, 712},  {112, 719},  {111, 1004}, {111, 1011},  {18, 9111},  {18, 9131},
        {18, 28731}, {118, 1004}, {118, 1011}};
    return functions;
}

bool isNumberColumn(const QString& name)
{
    for (const char* suffix : {"price", "amount", "balance", "share", "shares"})
        if (name.endsWith(QLatin1String(suffix)))
            return true;
    return false;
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

void installNumberCheck(Peer& peer)
{
    peer.addRequestCheck([](const Request& r) -> std::optional<Answer> {
        if (!moneyFunctions().count({r.system, r.function}))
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
    });
}

} // namespace axpeer
