#include "peer/quote/QuoteMarket.h"

#include "quote/protocol/frame/AxQuoteTypes.h"

#include <algorithm>

namespace axpeer {

namespace {

constexpr int kFunctions[] = {ax::AxQuoteReqType::RealTime, ax::AxQuoteReqType::RealTimeExt, ax::AxQuoteReqType::Field,
                              ax::AxQuoteReqType::KLine, ax::AxQuoteReqType::Trend, ax::AxQuoteReqType::TrendExt,
                              ax::AxQuoteReqType::Lead, ax::AxQuoteReqType::LimitTick, ax::AxQuoteReqType::SimpleXR,
                              ax::AxQuoteReqType::SimpleXRHK, ax::AxQuoteReqType::HisTrend};

std::optional<Answer> plainAnswer(QuoteServer& server, int function, const Request& r)
{
    auto body = server.answerBody(function, r.body.value_or(QByteArray()));
    if (!body)
        return std::nullopt;
    Answer a;
    a.rawBody = *body;
    return a;
}

// The access server's stock queries: one security by code (217) and the neighbours of
// a security in the fixture's order (218).
constexpr int kAccessSystem = 104, kStockExQuery = 217, kNeighbourQuery = 218;

QStringList rowOf(const QuoteFixture::Security& s)
{
    return {s.code.getCode(), s.name, QString::number(s.code.codeTypePattern())};
}

} // namespace

QuoteMarket::QuoteMarket(Peer& peer, QuoteServer& server) : peer_(peer), server_(server)
{
    for (int f : kFunctions)
        peer_.addHandler(ax::kAxQuoteSubSystemNo, f, [this, f](const Request& r) { return answer(f, r); });
    peer_.addHandler(kAccessSystem, kStockExQuery, [this](const Request& r) -> std::optional<Answer> {
        Answer a;
        a.columns = QStringList{"stock_code", "stock_name", "stock_type"};
        for (const auto& s : server_.fixture().securities())
            if (s.code.getCode().compare(r.value(QStringLiteral("code")), Qt::CaseInsensitive) == 0)
                a.rows.append(rowOf(s));
        return a;
    });
    peer_.addHandler(kAccessSystem, kNeighbourQuery, [this](const Request& r) -> std::optional<Answer> {
        Answer a;
        a.columns = QStringList{"stock_code", "stock_name", "stock_type"};
        const auto& all = server_.fixture().securities();
        const QString code = r.value(QStringLiteral("input_code"));
        const int n = std::max(1, r.value(QStringLiteral("request_num")).toInt());
        int at = 0;
        for (int i = 0; i < int(all.size()); ++i)
            if (all[size_t(i)].code.getCode() == code)
                at = i;
        for (int i = std::max(0, at - n / 2); i < int(all.size()) && a.rows.size() < n; ++i)
            a.rows.append(rowOf(all[size_t(i)]));
        return a;
    });
}

QuoteMarket::~QuoteMarket()
{
    peer_.removeHandler(kAccessSystem, kStockExQuery);
    peer_.removeHandler(kAccessSystem, kNeighbourQuery);
    QuoteServer* server = &server_;
    for (int f : kFunctions)
        peer_.addHandler(ax::kAxQuoteSubSystemNo, f,
                         [server, f](const Request& r) { return plainAnswer(*server, f, r); });
}

void QuoteMarket::step(int trades, int minutesPerTrade)
{
    for (int i = 0; i < trades; ++i) {
        if (minutesPerTrade > 0)
            server_.history().advanceMinutes(minutesPerTrade);
        // The records pushed and answered carry the minute the trend has reached, so
        // that a push of the current minute fits the curve the trend answer gave.
        server_.fixture().setMinute(server_.history().minute());
        server_.step();
    }
}

void QuoteMarket::failNext(int function, int count, int errorNo) { failures_[function] = {count, errorNo}; }

void QuoteMarket::hold(int function)
{
    if (std::find(holding_.begin(), holding_.end(), function) == holding_.end())
        holding_.push_back(function);
}

void QuoteMarket::release(int function)
{
    holding_.erase(std::remove(holding_.begin(), holding_.end(), function), holding_.end());
    auto it = held_.find(function);
    if (it == held_.end())
        return;
    std::vector<Request> waiting = std::move(it->second);
    held_.erase(it);
    for (const Request& r : waiting)
        if (auto a = answer(function, r))
            peer_.reply(r, *a);
}

int QuoteMarket::heldCount(int function) const
{
    auto it = held_.find(function);
    return it == held_.end() ? 0 : static_cast<int>(it->second.size());
}

std::optional<Answer> QuoteMarket::answer(int function, const Request& r)
{
    if (std::find(holding_.begin(), holding_.end(), function) != holding_.end()) {
        held_[function].push_back(r);
        return std::nullopt;
    }
    auto f = failures_.find(function);
    if (f != failures_.end() && f->second.first > 0) {
        --f->second.first;
        Answer a;
        a.errorNo = f->second.second;
        a.errorInfo = QStringLiteral("simulated failure");
        return a;
    }
    return plainAnswer(server_, function, r);
}

} // namespace axpeer
