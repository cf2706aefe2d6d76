#include "peer/otc/OtcCounter.h"

#include "peer/otc/OtcAnswers.h"
#include "peer/otc/OtcColumns.h"
#include "peer/trade/Counters.h"
#include "peer/trade/TradeCounter.h"

namespace axpeer {

namespace {

using otc::cell;
using K = OtcBook::Kind;
using O = OtcBook::Order;

constexpr int kSystems[] = {103, 5003};

QString val(const Request& r, const char* column) { return r.value(QString::fromLatin1(column)).trimmed(); }

QList<QueryRow> ofKind(QList<QueryRow> rows, std::initializer_list<const char*> kinds)
{
    QList<QueryRow> out;
    for (const QueryRow& r : rows) {
        bool keep = false;
        for (const char* k : kinds)
            keep = keep || cell(r, "kind") == QLatin1String(k);
        if (keep)
            out << r;
    }
    return out;
}

QList<QueryRow> withCode(const QList<QueryRow>& rows, const QString& code)
{
    if (code.isEmpty())
        return rows;
    QList<QueryRow> out;
    for (const QueryRow& r : rows)
        if (cell(r, "prod_code") == code)
            out << r;
    return out;
}

QList<QueryRow> cancellable(const QList<QueryRow>& rows, bool only)
{
    if (!only)
        return rows;
    QList<QueryRow> out;
    for (const QueryRow& r : rows)
        if (cell(r, "withdraw_flag") == QLatin1String("1"))
            out << r;
    return out;
}

double balanceOf(const OtcBook::Outcome& o)
{
    return o.row ? cell(*o.row, "entrust_balance").toDouble() : 0;
}

Answer outcome(int function, const OtcBook::Outcome& o)
{
    if (!o.row)
        return otc::counterRefusal(OtcCounter::kErrRefused, o.refusal);
    return otc::counterRecord(function, *o.row);
}

} // namespace

std::optional<double> OtcCounter::availableMoney(const TradeCounter& trade, const QString& fa)
{
    const std::optional<TradeCounter::Capital> c = trade.capitalOf(fa, QStringLiteral("0"));
    if (!c)
        return std::nullopt;
    return c->enable.toDouble();
}

void OtcCounter::moveMoney(TradeCounter& trade, const QString& fa, double delta)
{
    const std::optional<TradeCounter::Capital> c = trade.capitalOf(fa, QStringLiteral("0"));
    if (!c || delta == 0)
        return;
    const auto moved = [delta](const QString& v) { return QString::number(v.toDouble() + delta, 'f', 2); };
    trade.setCapital(fa, QStringLiteral("0"), moved(c->current), moved(c->enable), moved(c->fetch), c->marketValue);
}

std::function<QString(const QString&, const QString&)> OtcCounter::suitabilityGate(const OtcBook& book, Counters& counters)
{
    return [&book, &counters](const QString&, const QString& code) -> QString {
        const QueryRow* p = book.product(code);
        if (!p)
            return {};
        const QString flag = cell(*p, "econtract_flag");
        if (flag.isEmpty() || flag == QLatin1String("0"))
            return {};
        if (!counters.clientRights().contains(QLatin1Char('e')))
            return QStringLiteral("未签署电子签名约定书");
        for (const QueryRow& c : counters.rows(103, 28385))
            if (cell(c, "prod_code") == code)
                return {};
        return QStringLiteral("未签署产品电子合同");
    };
}

QList<int> OtcCounter::functions()
{
    return {10400, 10300, 8100, 10070, 10000, 10401, 10411, 10412, 10413, 10311, 10312, 10313, 8111, 10071, 10072,
            10073, 10414, 10314, 8112, 10075, 10451, 10351, 10077, 10452, 10352, 8152, 10076, 10490, 10491, 10492,
            10493, 10453, 10454, 10420, 8120, 10320, 10450, 10350, 10601, 10010, 10011, 10012, 10050, 10051, 10910, 397};
}

OtcCounter::OtcCounter(Peer& peer, TradeCounter& trade, OtcBook& book) : peer_(peer), trade_(trade), book_(book)
{
    for (int sys : kSystems)
        for (int fn : functions())
            peer_.addHandler(sys, fn, [this](const Request& r) { return handle(r); });
}

OtcCounter::~OtcCounter()
{
    for (int sys : kSystems)
        for (int fn : functions())
            peer_.removeHandler(sys, fn);
}

std::optional<Answer> OtcCounter::admit(const Request& r, QString* fa, QString* clientId) const
{
    if (r.system == 103) {
        TradeCounter::Account a;
        if (std::optional<Answer> refused = trade_.admit(r, &a))
            return refused;
        *fa = a.fundAccount;
        *clientId = a.clientId;
        return std::nullopt;
    }
    // The edition's counter takes no token: the account and its trade password decide.
    const QString account = val(r, "fund_account");
    const QString password = trade_.passwordOf(account, QStringLiteral("2"));
    if (account.isEmpty() || password.isEmpty() || r.value(QStringLiteral("password")) != password)
        return otc::counterRefusal(kErrPassword, QStringLiteral("资金账号或交易密码错误"));
    *fa = account;
    *clientId = val(r, "client_id");
    return std::nullopt;
}

std::optional<Answer> OtcCounter::handle(const Request& r)
{
    const int fn = r.function;
    const QString code = val(r, "prod_code");
    // The service product's code information goes without any session field.
    if (fn == 10000)
        return otc::counterList(r, fn, book_.productsOf(K::Service, code));
    QString fa, clientId;
    if (std::optional<Answer> refused = admit(r, &fa, &clientId))
        return refused;
    const bool cancellableOnly = val(r, "query_mode") == QLatin1String("1") || val(r, "action_in") == QLatin1String("1");
    switch (fn) {
    // --- code queries -----------------------------------------------------------------
    case 10400: {
        // A reserved product is one of the brokerage's products too: asked by its code (the
        // reservation page asks its open date so) it answers with its record.
        QList<QueryRow> rows = book_.productsOf(K::Securities, code);
        if (!code.isEmpty())
            rows += book_.productsOf(K::Reserved, code);
        return otc::counterList(r, fn, rows);
    }
    case 10300: return otc::counterList(r, fn, book_.productsOf(K::Bank, code));
    case 8100: return otc::counterList(r, fn, book_.productsOf(K::Trust, code));
    case 10070: return otc::counterList(r, fn, book_.productsOf(K::Reserved, code));
    case 10401: {
        QList<QueryRow> rows = book_.productsOf(K::Securities, code);
        for (QueryRow& p : rows)
            for (const auto& [c, v] : {std::pair{"buy_unit", "100"}, {"store_unit", "100"}, {"price_step", "0.0001"},
                                       {"up_price", "1.1000"}, {"down_price", "0.9000"}, {"high_amount", "1000000"},
                                       {"low_amount", "100"}})
                p[QString::fromLatin1(c)] = QString::fromLatin1(v);
        return otc::counterList(r, fn, rows);
    }
    // --- orders ---------------------------------------------------------------------------
    case 10411: case 10412: case 10413: case 10311: case 10312: case 10313: case 8111: case 10071: case 10072: case 10073: {
        const K kind = fn >= 10411 ? K::Securities : fn >= 10311 ? K::Bank : fn == 8111 ? K::Trust : K::Reserved;
        const O order = (fn == 10411 || fn == 10311 || fn == 10071) ? O::Subscribe
                        : (fn == 10413 || fn == 10313 || fn == 10073) ? O::Redeem
                                                                      : O::Purchase;
        const QString shares = val(r, "amount").isEmpty() ? val(r, "entrust_amount") : val(r, "amount");
        const QString hope = kind == K::Reserved ? val(r, "hope_date") : QString();
        if (kind == K::Reserved && hope.isEmpty())
            return otc::counterRefusal(kErrRefused, QStringLiteral("请选择预约日期"));
        if (order != O::Redeem && gateRefusal)
            if (const QString refusal = gateRefusal(fa, code); !refusal.isEmpty())
                return otc::counterRefusal(kErrRefused, refusal);
        // An order placed now holds its money, within what is available (a reservation
        // holds none until its day).
        const bool holdsMoney = order != O::Redeem && kind != K::Reserved;
        OtcBook::Outcome o = book_.placeOrder(kind, order, fa, clientId, code, val(r, "entrust_balance"), shares,
                                              val(r, "allot_no"), hope,
                                              holdsMoney ? availableMoney(trade_, fa) : std::nullopt);
        if (o.row && order == O::Redeem)
            (*o.row)[QStringLiteral("redeem_info")] = QStringLiteral("赎回申请已受理");
        if (o.row && kind == K::Trust)
            (*o.row)[QStringLiteral("trust_fare")] = QStringLiteral("0.00");
        if (o.row && holdsMoney)
            moveMoney(trade_, fa, -balanceOf(o));
        return outcome(fn, o);
    }
    case 10414: case 10314: case 8112: {
        OtcBook::Outcome o = book_.cancelOrder(fa, val(r, "allot_no"), code);
        if (o.row && cell(*o.row, "business_flag") != QLatin1String("124") && cell(*o.row, "kind") != QLatin1String("reserved"))
            moveMoney(trade_, fa, balanceOf(o));
        return outcome(fn, o);
    }
    case 10075: // the reserved order's number alone
        return outcome(fn, book_.cancelOrder(fa, val(r, "allot_no"), QString()));
    // --- holdings and order lists ------------------------------------------------------------
    case 10451: return otc::counterList(r, fn, withCode(ofKind(OtcBook::select(book_.holdings, fa, "", ""), {"secu"}), code));
    case 10351: return otc::counterList(r, fn, withCode(ofKind(OtcBook::select(book_.holdings, fa, "", ""), {"bank"}), code));
    case 10077: return otc::counterList(r, fn, withCode(ofKind(OtcBook::select(book_.holdings, fa, "", ""), {"reserved"}), code));
    case 10452:
        return otc::counterList(r, 834019, cancellable(ofKind(OtcBook::select(book_.orders, fa, "", ""), {"secu"}), cancellableOnly));
    case 10352:
        return otc::counterList(r, 834019, cancellable(ofKind(OtcBook::select(book_.orders, fa, "", ""), {"bank"}), cancellableOnly));
    case 8152:
        return otc::counterList(r, 834019, cancellable(ofKind(OtcBook::select(book_.orders, fa, "", ""), {"trust"}), cancellableOnly));
    case 10076:
        return otc::counterList(r, fn, cancellable(ofKind(OtcBook::select(book_.orders, fa, "", ""), {"reserved"}), cancellableOnly));
    // --- the agreement-quote market: every investor's resting intent and pricing quotes -------
    case 397: {
        QList<QueryRow> quotes;
        for (const QueryRow& t : book_.transfers) {
            const QString prop = cell(t, "prod_prop");
            if (cell(t, "withdraw_flag") != QLatin1String("1") || !(prop.startsWith(QLatin1Char('H')) || prop.startsWith(QLatin1Char('O'))))
                continue;
            if (!code.isEmpty() && cell(t, "prod_code") != code)
                continue;
            QueryRow q;
            for (const char* c : {"entrust_no", "prod_code", "prod_name", "entrust_price", "entrust_amount"})
                q[QString::fromLatin1(c)] = cell(t, c);
            q[QStringLiteral("trans_type")] = prop.left(2);
            q[QStringLiteral("stock_account")] = cell(t, "secum_account");
            quotes << q;
        }
        return titledAnswer(r, otcListSchema({QStringLiteral("prod_code"), QStringLiteral("prod_name"), QStringLiteral("trans_type"),
                                              QStringLiteral("entrust_price"), QStringLiteral("entrust_amount"),
                                              QStringLiteral("stock_account"), QStringLiteral("entrust_no")}),
                            quotes);
    }
    // --- transfers -----------------------------------------------------------------------------
    case 10490: return outcome(fn, book_.sellable(fa, code));
    case 10491: {
        const std::optional<TradeCounter::Capital> capital = trade_.capitalOf(fa, QStringLiteral("0"));
        return outcome(fn, book_.buyable(fa, code, val(r, "entrust_price"), capital ? capital->enable : QString()));
    }
    case 10492:
        return outcome(fn, book_.placeTransfer(fa, code, val(r, "prod_prop"), val(r, "entrust_price"), val(r, "entrust_amount")));
    case 10493: return outcome(fn, book_.cancelTransfer(fa, val(r, "entrust_no")));
    case 10453: return otc::counterList(r, 834020, cancellable(OtcBook::select(book_.transfers, fa, "", ""), cancellableOnly));
    case 10454: return otc::counterList(r, 834021, OtcBook::select(book_.deals, fa, "", ""));
    // --- product accounts ------------------------------------------------------------------------
    case 10420: return outcome(fn, book_.openAccount(K::Securities, fa, clientId, val(r, "prodta_no")));
    case 8120: return outcome(fn, book_.openAccount(K::Trust, fa, clientId, val(r, "prodta_no")));
    case 10320: return outcome(fn, book_.openAccount(K::Bank, fa, clientId, val(r, "prodta_no")));
    case 10450: return otc::counterList(r, fn, OtcBook::select(book_.taAccounts, fa, "prodta_no", val(r, "prodta_no")));
    case 10350: return otc::counterList(r, fn, OtcBook::select(book_.bankAccounts, fa, "prodta_no", val(r, "prodta_no")));
    case 10601: return otc::counterList(r, fn, OtcBook::select(book_.registrars, QString(), "prodta_no", val(r, "prodta_no")));
    // --- service products -----------------------------------------------------------------------
    case 10010: {
        OtcBook::Outcome o = book_.buyService(fa, code, val(r, "consume_balance"), val(r, "begin_date"), val(r, "end_date"),
                                              availableMoney(trade_, fa));
        if (o.row)
            moveMoney(trade_, fa, -balanceOf(o));
        return outcome(fn, o);
    }
    case 10011: return outcome(fn, book_.unsubscribeService(fa, val(r, "original_appno")));
    case 10012: return outcome(fn, book_.cancelService(fa, val(r, "allot_no")));
    case 10050: return otc::counterList(r, fn, withCode(OtcBook::select(book_.serviceHoldings, fa, "", ""), code));
    case 10051: return otc::counterList(r, fn, cancellable(withCode(OtcBook::select(book_.serviceFlows, fa, "", ""), code), cancellableOnly));
    case 10910: return otc::counterList(r, fn, withCode(OtcBook::select(book_.serviceFlows, fa, "", ""), code));
    default: return std::nullopt;
    }
}

} // namespace axpeer
