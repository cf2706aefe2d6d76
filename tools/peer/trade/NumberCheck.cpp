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
        {103, 7401}, {103, 7402}, {103, 7403}, {103, 7405}, {103, 7475},  {103, 7432}, {103, 7433},
        {112, 500},  {112, 704},  {112, 707},
        {112, 708},  {112, 712},  {112, 719},  {111, 1004}, {111, 1011},  {18, 9111},  {18, 9131},
        {18, 28731}, {118, 1004}, {118, 1011},
        // Bank transfers (occur_balance): bank and securities, between bank fund accounts.
        {103, 500},  {18, 500},   {103, 9603},
        // The row actions of the query lists: order cancels carry the row's price and amount,
        // terminations, redemptions and buy-backs their balance.
        {103, 304},   {112, 304},   {18, 9112},   {18, 28732},  {103, 334},   {103, 7715},  {103, 28369},
        {103, 10414}, {14, 834013}, {103, 10075}, {103, 10493}, {14, 834025}, {103, 8112},  {103, 10314},
        {103, 10313}, {103, 10011}, {103, 10012}, {112, 9017},  {103, 9052},  {103, 28518}, {103, 28521},
        {103, 28513}, {103, 7765},  {103, 28760}, {103, 7798},  {103, 7607},  {103, 7711},  {103, 28528},
        {103, 28431}, {103, 28430}, {103, 13004}, {103, 7476},  {103, 7703},  {103, 7704},  {103, 7705},
        {103, 7706}};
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
