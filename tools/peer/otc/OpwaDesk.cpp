#include "peer/otc/OpwaDesk.h"

#include "peer/otc/OtcAnswers.h"
#include "peer/otc/OtcCounter.h"
#include "peer/trade/TradeCounter.h"

namespace axpeer {

namespace {

using otc::cell;
using K = OtcBook::Kind;
using O = OtcBook::Order;

QString val(const Request& r, const char* column) { return r.value(QString::fromLatin1(column)).trimmed(); }

// The brokerage's own products: the securities products and their reserved business.
QList<QueryRow> ownProducts(const OtcBook& book, const QString& code)
{
    return book.productsOf(K::Securities, code) + book.productsOf(K::Reserved, code);
}

QList<QueryRow> ownRows(const QList<QueryRow>& rows)
{
    QList<QueryRow> out;
    for (const QueryRow& r : rows)
        if (cell(r, "kind") == QLatin1String("secu") || cell(r, "kind") == QLatin1String("reserved"))
            out << r;
    return out;
}

QList<QueryRow> filtered(const QList<QueryRow>& rows, const QString& code, bool cancellableOnly)
{
    QList<QueryRow> out;
    for (const QueryRow& r : rows)
        if ((code.isEmpty() || cell(r, "prod_code") == code) &&
            (!cancellableOnly || cell(r, "withdraw_flag") == QLatin1String("1")))
            out << r;
    return out;
}

Answer outcome(int function, const OtcBook::Outcome& o, const char* field = "prod_code")
{
    if (!o.row)
        return otc::opwaRefusal(OpwaDesk::kErrRefused, o.refusal, QString::fromLatin1(field));
    return otc::opwaRecord(function, *o.row);
}

// The record of a setting that moves no state: the numbers it answers.
QueryRow acknowledgement(OtcBook& book)
{
    const QString no = book.nextNumber("W");
    QueryRow r;
    for (const auto& [c, v] : {std::pair{"init_date", OtcBook::today()}, {"serial_no", no}, {"entrust_no", no},
                               {"batch_no", no}, {"op_remark", QStringLiteral("已受理")}, {"remark", QString()},
                               {"entrust_time", QStringLiteral("100000")}, {"enable_balance", QStringLiteral("100000.00")},
                               {"prod_type", QStringLiteral("5")}})
        r[QString::fromLatin1(c)] = v;
    return r;
}

} // namespace

QList<int> OpwaDesk::functions()
{
    QList<int> out;
    for (int fn = 834005; fn <= 834034; ++fn)
        out << fn;
    return out;
}

OpwaDesk::OpwaDesk(Peer& peer, TradeCounter& trade, OtcBook& book) : peer_(peer), trade_(trade), book_(book)
{
    for (int fn : functions())
        peer_.addHandler(14, fn, [this](const Request& r) { return handle(r); });
}

OpwaDesk::~OpwaDesk()
{
    for (int fn : functions())
        peer_.removeHandler(14, fn);
}

std::optional<Answer> OpwaDesk::handle(const Request& r)
{
    const int fn = r.function;
    const QString fa = val(r, "fund_account");
    const QString password = trade_.passwordOf(fa, QStringLiteral("2"));
    if (fa.isEmpty() || password.isEmpty() || r.value(QStringLiteral("password")) != password)
        return otc::opwaRefusal(kErrPassword, QStringLiteral("资金账号或交易密码错误"), QStringLiteral("password"));
    const QString clientId = val(r, "client_id");
    const QString code = val(r, "prod_code");
    const bool cancellableOnly = val(r, "query_mode") == QLatin1String("1");
    switch (fn) {
    case 834005: {
        const QList<QueryRow> p = ownProducts(book_, code);
        if (p.isEmpty())
            return otc::opwaRefusal(kErrRefused, QStringLiteral("产品代码不存在"), QStringLiteral("prod_code"));
        QueryRow q = p.first();
        for (const auto& [c, v] : {std::pair{"last_price", "1.0100"}, {"open_price", "1"}, {"high_price", "1.0200"},
                                   {"low_price", "0.9900"}, {"close_price", "1.0000"}, {"business_amount", "12000"},
                                   {"business_balance", "12120.00"}, {"stock_interest", "0.00"}, {"exchange_index", "O1"}})
            q[QString::fromLatin1(c)] = QString::fromLatin1(v);
        for (int level = 1; level <= 5; ++level) {
            q[QStringLiteral("buy_price%1").arg(level)] = QString::number(1.01 - 0.01 * level, 'f', 4);
            q[QStringLiteral("sale_price%1").arg(level)] = QString::number(1.01 + 0.01 * level, 'f', 4);
            q[QStringLiteral("buy_amount%1").arg(level)] = QString::number(1000 * level);
            q[QStringLiteral("sale_amount%1").arg(level)] = QString::number(800 * level);
        }
        return otc::opwaRecord(fn, q);
    }
    case 834006: return otc::opwaList(r, fn, filtered(book_.intentQuotes, code, false));
    case 834007: return otc::opwaList(r, fn, ownProducts(book_, code));
    case 834008: case 834029: {
        QList<QueryRow> rows = ownProducts(book_, code);
        for (QueryRow& p : rows)
            for (const auto& [c, v] : {std::pair{"buy_unit", "100"}, {"store_unit", "100"}, {"price_step", "0.0001"},
                                       {"up_price", "1.1000"}, {"down_price", "0.9000"}, {"high_amount", "1000000"},
                                       {"low_amount", "100"}, {"begin_date", "20260101"}, {"end_date", "20261231"},
                                       {"stage_kind", "1"}, {"en_prodbusi_type", "1"}, {"prod_type_ass", "1"},
                                       {"straddle_type", "0"}, {"net_value", "1.0000"}})
                p[QString::fromLatin1(c)] = QString::fromLatin1(v);
        return otc::opwaList(r, fn, rows);
    }
    case 834009: {
        QueryRow e;
        const QList<QueryRow> p = ownProducts(book_, code);
        if (!p.isEmpty())
            e = p.first();
        const std::optional<TradeCounter::Capital> capital = trade_.capitalOf(fa, QStringLiteral("0"));
        e[QStringLiteral("client_id")] = clientId;
        e[QStringLiteral("fund_account")] = fa;
        e[QStringLiteral("enable_balance")] = capital ? capital->enable : QString();
        e[QStringLiteral("enable_amount")] = QStringLiteral("0");
        for (const QueryRow& h : book_.holdings)
            if (cell(h, "fund_account") == fa && cell(h, "prod_code") == code)
                e[QStringLiteral("enable_amount")] = cell(h, "enable_amount");
        e[QStringLiteral("enable_quota")] = QStringLiteral("10000000");
        return otc::opwaRecord(fn, e);
    }
    case 834010: case 834011: case 834012: {
        const O order = fn == 834010 ? O::Subscribe : fn == 834011 ? O::Purchase : O::Redeem;
        const QueryRow* p = book_.product(code);
        const K kind = p && cell(*p, "kind") == QLatin1String("reserved") ? K::Reserved : K::Securities;
        // A subscription or purchase holds its money, as on the counter: never more than
        // the customer has.
        const bool holdsMoney = order != O::Redeem;
        OtcBook::Outcome o = book_.placeOrder(kind, order, fa, clientId, code, val(r, "entrust_balance"), val(r, "amount"),
                                              val(r, "allot_no"), QString(),
                                              holdsMoney ? OtcCounter::availableMoney(trade_, fa) : std::nullopt);
        if (o.row && order == O::Redeem)
            (*o.row)[QStringLiteral("redeem_info")] = QStringLiteral("赎回申请已受理");
        if (o.row && holdsMoney)
            OtcCounter::moveMoney(trade_, fa, -cell(*o.row, "entrust_balance").toDouble());
        return outcome(fn, o, order == O::Redeem ? "amount" : "entrust_balance");
    }
    case 834013: {
        OtcBook::Outcome o = book_.cancelOrder(fa, val(r, "allot_no"), code);
        // What the order held comes back (a redemption held shares, a reservation nothing).
        if (o.row && cell(*o.row, "business_flag") != QLatin1String("124") && cell(*o.row, "hope_date").isEmpty())
            OtcCounter::moveMoney(trade_, fa, cell(*o.row, "entrust_balance").toDouble());
        return outcome(fn, o, "allot_no");
    }
    case 834014: case 834015: case 834016: case 834017: case 834026: case 834027:
        return otc::opwaRecord(fn, acknowledgement(book_));
    case 834018: return otc::opwaList(r, fn, filtered(ownRows(OtcBook::select(book_.holdings, fa, "", "")), code, false));
    case 834019:
        return otc::opwaList(r, fn, filtered(ownRows(OtcBook::select(book_.orders, fa, "", "")), code, cancellableOnly));
    case 834031: return otc::opwaList(r, fn, filtered(ownRows(OtcBook::select(book_.orders, fa, "", "")), code, cancellableOnly));
    case 834020: case 834033:
        return otc::opwaList(r, fn, filtered(OtcBook::select(book_.transfers, fa, "", ""), code, cancellableOnly));
    case 834021: case 834034: return otc::opwaList(r, fn, filtered(OtcBook::select(book_.deals, fa, "", ""), code, false));
    case 834032: {
        // The account's flows: one per order, its money or shares as the amount moved.
        QList<QueryRow> flows;
        for (QueryRow o : filtered(ownRows(OtcBook::select(book_.orders, fa, "", "")), code, false)) {
            o[QStringLiteral("occur_balance")] = cell(o, "entrust_balance");
            o[QStringLiteral("occur_amount")] = cell(o, "entrust_amount");
            o[QStringLiteral("business_price")] = cell(o, "entrust_price");
            o[QStringLiteral("business_time")] = cell(o, "entrust_time");
            flows << o;
        }
        return otc::opwaList(r, fn, flows);
    }
    case 834022: {
        OtcBook::Outcome o = book_.sellable(fa, code);
        return outcome(fn, o);
    }
    case 834023: {
        const std::optional<TradeCounter::Capital> capital = trade_.capitalOf(fa, QStringLiteral("0"));
        return outcome(fn, book_.buyable(fa, code, val(r, "entrust_price"), capital ? capital->enable : QString()));
    }
    case 834024: {
        OtcBook::Outcome o =
            book_.placeTransfer(fa, code, val(r, "prod_prop"), val(r, "entrust_price"), val(r, "entrust_amount"));
        return outcome(fn, o, "entrust_amount");
    }
    case 834025: return outcome(fn, book_.cancelTransfer(fa, val(r, "entrust_no")), "entrust_no");
    case 834028: {
        QList<QueryRow> rows = filtered(ownRows(OtcBook::select(book_.holdings, fa, "", "")), code, false);
        QueryRow m;
        m[QStringLiteral("enable_amount")] = rows.isEmpty() ? QStringLiteral("0") : cell(rows.first(), "enable_amount");
        m[QStringLiteral("trans_amount")] = m[QStringLiteral("enable_amount")];
        return otc::opwaRecord(fn, m);
    }
    case 834030: {
        // The fee of an order: a rate of 0.1 % of its money.
        const double amount = val(r, "entrust_amount").toDouble();
        const double price = val(r, "entrust_price").isEmpty() ? 1.0 : val(r, "entrust_price").toDouble();
        QueryRow f;
        f[QStringLiteral("occur_amount")] = QString::number(amount, 'f', 0);
        f[QStringLiteral("fare_amount")] = QString::number(amount * price * 0.001, 'f', 2);
        f[QStringLiteral("fare0_ratio")] = QStringLiteral("0.001");
        f[QStringLiteral("fare0_par")] = QStringLiteral("0.00");
        return otc::opwaRecord(fn, f);
    }
    default: return std::nullopt;
    }
}

} // namespace axpeer
