#include "peer/hybrid/ProductListServer.h"

#include "peer/FundBook.h"

#include <algorithm>

namespace axpeer {

ProductListServer::ProductListServer(Peer& peer) : peer_(peer)
{
    products_ = {
        {QStringLiteral("SA0001"), QStringLiteral("稳健增利一号"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3.85")},
        {QStringLiteral("SA0002"), QStringLiteral("季季红理财"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4.10")},
        {QStringLiteral("FB0101"), QStringLiteral("成长精选基金"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("")},
    };
    // The carousel's funds as the fund book names them (a money fund or a fixed-yield one
    // by its yield, not a net value).
    for (const BookFund& f : fundBook()) {
        const bool byNav = f.profitMode == QLatin1String("0");
        funds_.push_back({f.code, f.name, f.profitMode, QString::number(f.riskLevel), byNav ? f.nav : QString(),
                          byNav ? f.navTotal : QString(), f.yieldRate, f.gain, f.startBalance});
    }
    peer_.addHandler(115, 720011, [this](const Request& r) { return std::optional<Answer>(answer(r)); });
    peer_.addHandler(115, 720001, [this](const Request& r) { return std::optional<Answer>(fundAnswer(r)); });
}

ProductListServer::~ProductListServer()
{
    peer_.removeHandler(115, 720011);
    peer_.removeHandler(115, 720001);
}

std::optional<Answer> ProductListServer::takeFailure()
{
    if (failErrorNo_ == 0)
        return std::nullopt;
    Answer a;
    a.returnCode = -1;
    a.errorNo = failErrorNo_;
    a.errorInfo = failInfo_;
    failErrorNo_ = 0;
    return a;
}

Answer ProductListServer::fundAnswer(const Request& r)
{
    lastFund_ = r;
    if (auto refused = takeFailure())
        return *refused;
    Answer a;
    // "start" counts from 1; "limit" rows from there.
    const int start = std::max(1, r.value(QStringLiteral("start")).toInt());
    const int limit = std::max(0, r.value(QStringLiteral("limit")).toInt());
    a.columns = {QStringLiteral("error_no"), QStringLiteral("prod_code"), QStringLiteral("prod_abbrname"),
                 QStringLiteral("prod_profit_mode"), QStringLiteral("prod_risk_level"), QStringLiteral("prod_nav"),
                 QStringLiteral("prod_nav_total"), QStringLiteral("prod_year_yield_rate"), QStringLiteral("gain"),
                 QStringLiteral("prod_start_balance"), QStringLiteral("total_count")};
    for (int i = start - 1; i < int(funds_.size()) && i < start - 1 + limit; ++i) {
        const Fund& f = funds_[std::size_t(i)];
        a.rows.append({QStringLiteral("0"), f.code, f.name, f.profitMode, f.riskLevel, f.nav, f.navTotal, f.yearRate, f.gain,
                       f.startBalance, QString::number(funds_.size())});
    }
    return a;
}

void ProductListServer::failNext(int errorNo, const QString& errorInfo)
{
    failErrorNo_ = errorNo;
    failInfo_ = errorInfo;
}

Answer ProductListServer::answer(const Request& r)
{
    last_ = r;
    ++count_;
    if (auto refused = takeFailure())
        return *refused;
    Answer a;
    const QString type = r.value(QStringLiteral("prod_type"));
    const QString code = r.value(QStringLiteral("prod_code"));
    a.columns = {QStringLiteral("error_no"), QStringLiteral("prod_code"), QStringLiteral("prod_name"),
                 QStringLiteral("prod_type"), QStringLiteral("prod_risk_level"), QStringLiteral("year_rate")};
    for (const Product& p : products_) {
        if (!type.isEmpty() && p.type != type)
            continue;
        if (!code.isEmpty() && p.code != code)
            continue;
        a.rows.append({QStringLiteral("0"), p.code, p.name, p.type, p.riskLevel, p.rate});
    }
    return a;
}

} // namespace axpeer
