#include "peer/quote/QuoteServer.h"

#include "quote/protocol/frame/AxQuoteTypes.h"

namespace axpeer {

using namespace ax;

namespace {

constexpr int kSubscribeFunction = 2561;
constexpr int kAnswered[] = {AxQuoteReqType::RealTime, AxQuoteReqType::RealTimeExt, AxQuoteReqType::Field,
                             AxQuoteReqType::SimpleInit, AxQuoteReqType::KLine,
                             AxQuoteReqType::Trend, AxQuoteReqType::TrendExt, AxQuoteReqType::Lead,
                             AxQuoteReqType::LimitTick, AxQuoteReqType::MinutePageTick,
                             AxQuoteReqType::SimpleXR, AxQuoteReqType::SimpleXRHK, AxQuoteReqType::HisTrend,
                             AxQuoteReqType::DynAuctionTick, AxQuoteReqType::DDX, AxQuoteReqType::InvestData};

// The raw body (tag "8") of a request, as far as the engine records it.
template <typename R>
QByteArray bodyOf(const R& r)
{
    if constexpr (requires { r.body; }) {
        if constexpr (requires { r.body.value_or(QByteArray()); })
            return r.body.value_or(QByteArray());
        else
            return QByteArray(r.body);
    } else {
        return QByteArray();
    }
}

} // namespace

QuoteServer::QuoteServer(Peer& peer) : peer_(peer)
{
    for (int f : kAnswered)
        peer_.addHandler(kAxQuoteSubSystemNo, f, [this, f](const Request& r) -> std::optional<Answer> {
            auto body = answerBody(f, bodyOf(r));
            if (!body)
                return std::nullopt;
            Answer a;
            a.rawBody = *body;
            return a;
        });
    peer_.addHandler(kAxQuoteSubSystemNo, kSubscribeFunction, [this](const Request& r) -> std::optional<Answer> {
        auto it = r.reserved.find(QStringLiteral("1"));
        if (it != r.reserved.end())
            subscribe(it->second);
        return Answer{};
    });
}

QuoteServer::~QuoteServer()
{
    for (int f : kAnswered)
        peer_.removeHandler(kAxQuoteSubSystemNo, f);
    peer_.removeHandler(kAxQuoteSubSystemNo, kSubscribeFunction);
}

std::optional<QByteArray> QuoteServer::answerBody(int function, const QByteArray& ask) const
{
    switch (function) {
    case AxQuoteReqType::RealTime: return fixture_.realtimeAnswer(ask, false);
    case AxQuoteReqType::RealTimeExt: return fixture_.realtimeAnswer(ask, true);
    case AxQuoteReqType::Field: return fixture_.fieldAnswer(ask);
    case AxQuoteReqType::SimpleInit: return fixture_.simpleInitAnswer();
    case AxQuoteReqType::KLine: return history_.klineAnswer(ask);
    case AxQuoteReqType::Trend: return history_.trendAnswer(ask, false);
    case AxQuoteReqType::TrendExt: return history_.trendAnswer(ask, true);
    case AxQuoteReqType::Lead: return history_.leadAnswer(ask);
    case AxQuoteReqType::LimitTick: return history_.latestTicksAnswer(ask);
    case AxQuoteReqType::MinutePageTick: return history_.minutePageAnswer(ask);
    case AxQuoteReqType::SimpleXR: return history_.exRightsAnswer(ask, false);
    case AxQuoteReqType::SimpleXRHK: return history_.exRightsAnswer(ask, true);
    case AxQuoteReqType::HisTrend: return history_.hisTrendAnswer(ask);
    case AxQuoteReqType::DynAuctionTick: return history_.auctionAnswer(ask);
    case AxQuoteReqType::DDX: return history_.ddxAnswer(ask);
    case AxQuoteReqType::InvestData: return history_.investAnswer(ask);
    default: return std::nullopt;
    }
}

void QuoteServer::subscribe(const QString& text)
{
    // One subscription per push type replaces the previous set; the bare type ends it.
    if (text.startsWith(QLatin1String("101")) || text.startsWith(QLatin1String("107")) ||
        text.startsWith(QLatin1String("201")))
        realtime_ = fixture_.codesOfSubscription(text);
    else if (text.startsWith(QLatin1String("105")))
        capitalFlow_ = fixture_.codesOfSubscription(text);
}

void QuoteServer::startDay()
{
    fixture_.startDay();
    history_.startDay();
}

void QuoteServer::step()
{
    fixture_.step();
    history_.record();
    push();
}

void QuoteServer::push()
{
    if (!realtime_.empty()) {
        Answer a;
        a.rawBody = fixture_.realtimePush(realtime_);
        peer_.push(kAxQuoteSubSystemNo, AxQuotePushFunction::RealTime, a);
    }
    if (!capitalFlow_.empty()) {
        Answer a;
        a.rawBody = fixture_.capitalFlowPush(capitalFlow_);
        peer_.push(kAxQuoteSubSystemNo, AxQuotePushFunction::CapitalFlow, a);
    }
}

} // namespace axpeer
