#include "peer/otc/ProductServer.h"

#include "peer/FundBook.h"
#include "peer/otc/OtcAnswers.h"
#include "peer/otc/OtcColumns.h"

#include <QDate>
#include <algorithm>
#include <cstring>

namespace axpeer {

namespace {

using otc::cell;

const char* const kStatuses[] = {"z", "0", "1", "2", "3", "4", "5", "6", "9"};

QueryRow product(const QString& category, const QString& code, const QString& name, const QString& kind,
                 const QString& type, const QString& mode, int risk, const QString& status, const QString& nav,
                 const QString& navTotal, const QString& yieldRate, const QString& gain, const QString& startBalance)
{
    QueryRow r;
    const auto put = [&](const char* c, const QString& v) { r[QString::fromLatin1(c)] = v; };
    put("category", category);
    put("prod_code", code);
    put("prod_id", QStringLiteral("ID") + code);
    // Full names by what the product is.
    put("prod_name", name + (category == QLatin1String("wealth") ? QStringLiteral("集合资产管理计划")
                             : kind == QLatin1String("6")         ? QStringLiteral("人民币理财计划")
                             : kind == QLatin1String("s")         ? QString()
                                                                  : QStringLiteral("证券投资基金")));
    put("prod_abbrname", name);
    put("prod_kind", kind);
    put("prod_type", type);
    put("prod_type2", type);
    put("prod_profit_mode", mode);
    put("prod_risk_level", QString::number(risk));
    put("prod_grade_level", QString::number(6 - risk));
    put("prod_status", status);
    put("prod_nav", nav);
    put("prod_nav_total", navTotal);
    put("prod_year_yield_rate", yieldRate);
    put("gain", gain);
    put("prod_start_balance", startBalance);
    put("prod_profit_rate_max", yieldRate);
    put("prod_profit_rate_min", yieldRate.isEmpty() ? QString() : QStringLiteral("1.50"));
    put("prod_term", QStringLiteral("90"));
    put("prod_parvalue", kind == QLatin1String("s") ? QStringLiteral("30") : QStringLiteral("1.00"));
    put("data_date", QStringLiteral("20261216"));
    put("prod_scale", QStringLiteral("1200000000"));
    put("prod_real_scale", QStringLiteral("1180000000"));
    put("prod_desc", name + QStringLiteral("：稳健配置，长期持有。"));
    put("prod_manager", QStringLiteral("李经理"));
    put("prod_sponsor", QStringLiteral("本公司"));
    put("advisor_id", QStringLiteral("AD01"));
    put("advisor_name", QStringLiteral("本公司资产管理"));
    put("trustee_id", QStringLiteral("TB01"));
    put("trustee_name", QStringLiteral("托管银行"));
    put("prod_ta_code", QStringLiteral("TA01"));
    put("money_type", QStringLiteral("0"));
    put("total_count", QString());
    put("prod_setup_date", QStringLiteral("20200101"));
    put("ipo_begin_date", QStringLiteral("20261201"));
    put("ipo_end_date", QStringLiteral("20261231"));
    // A wealth-management product runs its term from the end of its offer; the others are
    // open-ended.
    put("prod_expire_date", category == QLatin1String("wealth")
                                ? QDate(2026, 12, 31).addDays(90).toString(QStringLiteral("yyyyMMdd"))
                                : QStringLiteral("20301231"));
    put("prod_upper_date", QStringLiteral("20261201"));
    put("prod_balance_note", QStringLiteral("起购金额") + startBalance + QStringLiteral("元"));
    put("prod_extend_1", QStringLiteral("扩展一"));
    put("prod_extend2", QStringLiteral("扩展二"));
    for (const char* c : {"price_increase_day", "price_increase_week", "price_increase_month1", "price_increase_month3",
                          "price_increase_month6", "price_increase_year", "price_increase_total"})
        put(c, QString::number(0.12 * (risk + 1) * (std::strlen(c) % 7 + 1), 'f', 2));
    return r;
}

bool asNumber(const QString& t, double* out)
{
    bool ok = false;
    *out = t.trimmed().toDouble(&ok);
    return ok && !t.trimmed().isEmpty();
}

// Whether `value` is one of the request's kinds: "'6'", "'6','s'" or a bare "6".
bool kindListed(const QString& request, const QString& value)
{
    for (QString k : request.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        k = k.trimmed();
        if (k.size() >= 2 && k.startsWith(QLatin1Char('\'')) && k.endsWith(QLatin1Char('\'')))
            k = k.mid(1, k.size() - 2);
        if (k == value)
            return true;
    }
    return false;
}

} // namespace

ProductServer::ProductServer(Peer& peer) : peer_(peer)
{
    // The carousel's four funds first, as the fund book names them; a money fund or a
    // fixed-yield one is listed by its yield, not a net value.
    for (const BookFund& f : fundBook()) {
        const bool byNav = f.profitMode == QLatin1String("0");
        products_ << product(QStringLiteral("fund"), f.code, f.name, QStringLiteral("1"), f.mallType, f.profitMode,
                             f.riskLevel, f.status, byNav ? f.nav : QString(),
                             byNav ? f.navTotal : QString(), f.yieldRate, f.gain, f.startBalance);
        // Its fund company, as the counter names it.
        products_.back()[QStringLiteral("advisor_id")] = QStringLiteral("AD") + f.company;
        products_.back()[QStringLiteral("advisor_name")] = f.companyName;
    }
    // 23 equity funds (the book's are mixed ones, as their names say); their net values
    // repeat every seven so that a sort by net value has ties to break.
    for (int i = 0; i < 23; ++i) {
        const QString code = QStringLiteral("F3%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        const QString nav = QString::number(0.9 + 0.125 * (i % 7), 'f', 4);
        const QString total = QString::number(1.5 + 0.11 * i, 'f', 4);
        products_ << product("fund", code, QStringLiteral("股票精选%1号").arg(i + 1), "1", "3", "0", i % 5 + 1,
                             kStatuses[i % 9], nav, total, "", "", QString::number(100 * (i % 4 + 1)));
    }
    for (int i = 0; i < 4; ++i) {
        products_ << product("fund", QStringLiteral("F4%1").arg(i + 1, 4, 10, QLatin1Char('0')), QStringLiteral("混合配置%1号").arg(i + 1),
                             "1", "4", "0", i + 2, kStatuses[(i + 2) % 9], QString::number(1.1 + 0.2 * i, 'f', 4),
                             QString::number(2.0 + 0.3 * i, 'f', 4), "", "", "1000");
        products_ << product("fund", QStringLiteral("F5%1").arg(i + 1, 4, 10, QLatin1Char('0')), QStringLiteral("货币增利%1号").arg(i + 1),
                             "1", "5", "1", 1, "1", "", "", QString::number(2.1 + 0.1 * i, 'f', 3),
                             QString::number(0.55 + 0.05 * i, 'f', 4), "100");
        products_ << product("fund", QStringLiteral("F6%1").arg(i + 1, 4, 10, QLatin1Char('0')), QStringLiteral("纯债优选%1号").arg(i + 1),
                             "1", "6", "2", 2, kStatuses[(i + 5) % 9], "", "", QString::number(3.5 + 0.2 * i, 'f', 2), "", "10000");
    }
    for (int i = 0; i < 12; ++i)
        products_ << product("wealth", QStringLiteral("W%1").arg(i + 1, 5, 10, QLatin1Char('0')), QStringLiteral("稳健理财%1期").arg(i + 1),
                             "2", QString::number(i % 5 + 1), QString::number(i % 3), i % 5 + 1, kStatuses[i % 9],
                             QString::number(1.0 + 0.01 * i, 'f', 4), QString::number(1.2 + 0.02 * i, 'f', 4),
                             QString::number(3.8 + 0.1 * i, 'f', 2), QString::number(0.6 + 0.01 * i, 'f', 4),
                             QString::number(50000 + 10000 * (i % 3)));
    for (int i = 0; i < 6; ++i) {
        products_ << product("multi", QStringLiteral("BK%1").arg(i + 1, 4, 10, QLatin1Char('0')), QStringLiteral("银行理财%1号").arg(i + 1),
                             "6", "1", "2", i % 5 + 1, kStatuses[(i + 1) % 9], "", "", QString::number(4.0 + 0.15 * i, 'f', 2),
                             "", "50000");
        products_ << product("multi", QStringLiteral("tg%1").arg(i + 1, 4, 10, QLatin1Char('0')), QStringLiteral("资讯服务%1号").arg(i + 1),
                             "s", "1", "2", 1, "1", "", "", "", "", QString::number(30 * (i + 1)));
    }
    // Financing products (the mall's "融资" list, 720016).
    for (int i = 0; i < 5; ++i)
        products_ << product("financing", QStringLiteral("RZ%1").arg(i + 1, 4, 10, QLatin1Char('0')),
                             QStringLiteral("融资宝%1号").arg(i + 1), "3", "1", QString::number(i % 3), 2, "1",
                             QString::number(1.01 + 0.01 * i, 'f', 4), QString::number(1.1 + 0.02 * i, 'f', 4),
                             QString::number(5.6 + 0.2 * i, 'f', 2), QString::number(0.9 + 0.01 * i, 'f', 4), "100000");
    // Dates on sale, newest first in the book's order.
    for (qsizetype i = 0; i < products_.size(); ++i)
        products_[i][QStringLiteral("prod_upper_date")] = QDate(2026, 12, 1).addDays(-int(i)).toString(QStringLiteral("yyyyMMdd"));
    for (QueryRow& p : products_)
        if (cell(p, "category") == QLatin1String("financing")) {
            p[QStringLiteral("prod_name")] = cell(p, "prod_abbrname");
            p[QStringLiteral("prod_desc")] = cell(p, "prod_abbrname") + QStringLiteral("：以持仓证券质押融资，额度循环使用，随借随还，按日计息。");
            // The detail shows no button of its own: where and how to apply is in its text.
            p[QStringLiteral("prod_extend_1")] = QStringLiteral("融资期限最长180天，起始金额10万元，按日计息，可提前归还。"
                                                                "申请方式：登录交易后进入“股票质押回购”，在“融资”中选择产品办理初始质押，"
                                                                "或携身份证到开户营业部办理。");
        }
    for (int fn : {720001, 721001, 729001})
        peer_.addHandler(115, fn, [this, fn](const Request& r) {
            return list(r, fn == 720001 ? QStringLiteral("fund") : fn == 721001 ? QStringLiteral("wealth") : QStringLiteral("multi"));
        });
    // The calendar (720018): the wealth-management products and the funds, in the book's
    // order; the financing list (720016); a product's description (720017, any product).
    peer_.addHandler(115, 720018, [this](const Request& r) { return list(r, QStringLiteral("calendar")); });
    peer_.addHandler(115, 720016, [this](const Request& r) { return list(r, QStringLiteral("financing")); });
    peer_.addHandler(115, 720017, [this](const Request& r) { return detail(r, QString()); });
    for (int fn : {720003, 721002, 729002})
        peer_.addHandler(115, fn, [this, fn](const Request& r) {
            return detail(r, fn == 720003 ? QStringLiteral("fund") : fn == 721002 ? QString() : QStringLiteral("multi"));
        });
}

ProductServer::~ProductServer()
{
    for (int fn : functions())
        peer_.removeHandler(115, fn);
}

QList<QueryRow> ProductServer::listed(const QString& category, const Request& r) const
{
    QList<QueryRow> rows;
    const QString kinds = r.value(QStringLiteral("prod_kind")).trimmed();
    const bool calendar = category == QLatin1String("calendar");
    QList<QueryRow> book;
    if (calendar) {
        for (const char* c : {"wealth", "fund"})
            for (const QueryRow& p : products_)
                if (cell(p, "category") == QLatin1String(c))
                    book << p;
    } else {
        for (const QueryRow& p : products_)
            if (cell(p, "category") == category)
                book << p;
    }
    for (const QueryRow& p : book) {
        if (!kinds.isEmpty() && !kindListed(kinds, cell(p, "prod_kind")))
            continue;
        bool keep = true;
        for (const char* c : {"prod_type", "prod_risk_level", "prod_status", "advisor_id"}) {
            const QString want = r.value(QString::fromLatin1(c)).trimmed();
            keep = keep && (want.isEmpty() || cell(p, c) == want);
        }
        if (keep)
            rows << p;
    }
    const QString column = r.value(QStringLiteral("order_column")).trimmed();
    const bool desc = r.value(QStringLiteral("order_direction")).trimmed().compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
    const QString key = column == QLatin1String("PROD_CODE") ? QStringLiteral("prod_code") : column;
    if (key.isEmpty() || key == QLatin1String("category") || rows.isEmpty() || !rows.first().count(key))
        return rows; // the book's order
    // -1, 0, 1 of the two products' values of `key`: numbers as numbers, empty first.
    const auto compare = [&](const QueryRow& a, const QueryRow& b) {
        const QString x = cell(a, key.toLatin1().constData()), y = cell(b, key.toLatin1().constData());
        if (x.isEmpty() || y.isEmpty())
            return x.isEmpty() == y.isEmpty() ? 0 : (x.isEmpty() ? -1 : 1);
        double dx = 0, dy = 0;
        if (asNumber(x, &dx) && asNumber(y, &dy))
            return dx < dy ? -1 : (dx > dy ? 1 : 0);
        return x < y ? -1 : (x > y ? 1 : 0);
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const QueryRow& a, const QueryRow& b) {
        const int c = compare(a, b);
        if (c != 0)
            return desc ? c > 0 : c < 0;
        return cell(a, "prod_code") < cell(b, "prod_code");
    });
    return rows;
}

std::optional<Answer> ProductServer::list(const Request& r, const QString& category)
{
    const QList<QueryRow> rows = listed(category, r);
    const int start = std::max(1, r.value(QStringLiteral("start")).trimmed().toInt());
    int limit = r.value(QStringLiteral("limit")).trimmed().toInt();
    if (limit <= 0)
        limit = 10;
    Answer a;
    a.columns = QStringList{QStringLiteral("error_no")} + otcAnswerColumns(r.function);
    const qsizetype first = qsizetype(start - 1) * limit;
    for (qsizetype i = first; i < rows.size() && i < first + limit; ++i) {
        QueryRow p = rows[i];
        p[QStringLiteral("error_no")] = QStringLiteral("0");
        p[QStringLiteral("total_count")] = QString::number(rows.size());
        QStringList values;
        for (const QString& c : a.columns)
            values << cell(p, c.toLatin1().constData());
        a.rows << values;
    }
    return a;
}

std::optional<Answer> ProductServer::detail(const Request& r, const QString& category)
{
    const QString code = r.value(QStringLiteral("prod_code")).trimmed();
    const QString kind = r.value(QStringLiteral("prod_kind")).trimmed();
    for (const QueryRow& p : products_) {
        if (cell(p, "prod_code") != code || (!category.isEmpty() && cell(p, "category") != category))
            continue;
        if (!kind.isEmpty() && r.function == 729002 && !kindListed(kind, cell(p, "prod_kind")))
            continue;
        Answer a;
        a.columns = QStringList{QStringLiteral("error_no")} + otcAnswerColumns(r.function);
        QueryRow q = p;
        q[QStringLiteral("error_no")] = QStringLiteral("0");
        QStringList values;
        for (const QString& c : a.columns)
            values << cell(q, c.toLatin1().constData());
        a.rows << values;
        return a;
    }
    return otc::counterRefusal(-1, QStringLiteral("产品不存在"));
}

} // namespace axpeer
