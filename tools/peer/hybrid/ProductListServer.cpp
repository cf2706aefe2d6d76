#include "peer/hybrid/ProductListServer.h"

namespace axpeer {

ProductListServer::ProductListServer(Peer& peer) : peer_(peer)
{
    products_ = {
        {QStringLiteral("SA0001"), QStringLiteral("稳健增利一号"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3.85")},
        {QStringLiteral("SA0002"), QStringLiteral("季季红理财"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4.10")},
        {QStringLiteral("FB0101"), QStringLiteral("成长精选基金"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("")},
    };
    peer_.addHandler(115, 720011, [this](const Request& r) { return std::optional<Answer>(answer(r)); });
}

ProductListServer::~ProductListServer() { peer_.removeHandler(115, 720011); }

void ProductListServer::failNext(int errorNo, const QString& errorInfo)
{
    failErrorNo_ = errorNo;
    failInfo_ = errorInfo;
}

Answer ProductListServer::answer(const Request& r)
{
    last_ = r;
    ++count_;
    Answer a;
    if (failErrorNo_ != 0) {
        a.returnCode = -1;
        a.errorNo = failErrorNo_;
        a.errorInfo = failInfo_;
        failErrorNo_ = 0;
        return a;
    }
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
