#include "peer/otc/OtcBook.h"

#include "platform/Clock.h"

#include <cmath>

namespace axpeer {

namespace {

QString cell(const QueryRow& r, const char* column)
{
    auto it = r.find(QString::fromLatin1(column));
    return it == r.end() ? QString() : it->second;
}

QueryRow rowOf(std::initializer_list<std::pair<const char*, QString>> cells)
{
    QueryRow r;
    for (const auto& [column, value] : cells)
        r[QString::fromLatin1(column)] = value;
    return r;
}

void put(QueryRow& r, const char* column, const QString& value) { r[QString::fromLatin1(column)] = value; }

// Amounts are exact decimals on the wire (the number check refuses others first).
double number(const QString& t) { return t.trimmed().isEmpty() ? 0.0 : t.trimmed().toDouble(); }
QString money(double v) { return QString::number(v, 'f', 2); }
QString shares(double v) { return QString::number(v, 'f', 0); }

const QString kFundAccount = QStringLiteral("1001");
const QString kClientId = QStringLiteral("C1001");

} // namespace

QString OtcBook::kindName(Kind k)
{
    switch (k) {
    case Kind::Securities: return QStringLiteral("secu");
    case Kind::Bank: return QStringLiteral("bank");
    case Kind::Trust: return QStringLiteral("trust");
    case Kind::Reserved: return QStringLiteral("reserved");
    case Kind::Service: return QStringLiteral("service");
    }
    return {};
}

QString OtcBook::today() { return axp::Clock::current().wallNow().date().toString(QStringLiteral("yyyyMMdd")); }

OtcBook::OtcBook() { loadDefaultFixture(); }

void OtcBook::loadDefaultFixture()
{
    serial_ = 0;
    const QString day = today();
    auto addProduct = [&](Kind kind, const char* code, const char* name, const char* ta, const char* taCode,
                       const char* status, const char* risk, const char* econtract, const char* minShare,
                       const char* minShare2, const char* ratio) {
        QueryRow r = rowOf({{"kind", kindName(kind)},
                            {"prod_code", QString::fromLatin1(code)},
                            {"prod_name", QString::fromUtf8(name)},
                            {"prodalias_name", QString::fromUtf8(name)},
                            {"prodta_no", QString::fromLatin1(ta)},
                            {"ta_code", QString::fromLatin1(taCode)},
                            {"prod_status", QString::fromLatin1(status)},
                            {"prodrisk_level", QString::fromLatin1(risk)},
                            {"econtract_flag", QString::fromLatin1(econtract)},
                            {"econtract_content",
                             QString::fromLatin1(econtract)[0] == QLatin1Char('0')
                                 ? QString()
                                 : QStringLiteral("http://127.0.0.1/econtract/%1.html").arg(QLatin1String(code))},
                            {"min_share", QString::fromLatin1(minShare)},
                            {"min_share2", QString::fromLatin1(minShare2)},
                            {"org_lowlimit_balance", QStringLiteral("100000")},
                            {"org_lowlimit_balance2", QStringLiteral("50000")},
                            // The expected yield as a ratio (the client shows it in percent).
                            {"prodpre_ratio", *ratio ? QString::number(QString::fromLatin1(ratio).toDouble() / 100, 'f', 4) : QString()},
                            {"prodpay_ctrlstr", QString::fromLatin1(ratio) + QStringLiteral("%")},
                            {"nav", QStringLiteral("1.0000")},
                            {"par_value", QStringLiteral("1.00")},
                            {"issue_price", QStringLiteral("1.00")},
                            {"money_type", QStringLiteral("0")},
                            {"invest_type", QStringLiteral("1")},
                            {"assess_level", QString::fromLatin1(risk)},
                            {"prod_begin_date", QStringLiteral("20240101")},
                            {"prod_end_date", QStringLiteral("20271231")},
                            {"ipo_begin_date", day},
                            {"ipo_end_date", QStringLiteral("20291231")},
                            {"prod_open_date", day},
                            {"prod_term", QStringLiteral("365")},
                            {"prodcompany_name", QStringLiteral("本公司资产管理部")},
                            {"prod_manager", QStringLiteral("张经理")},
                            {"prod_sponsor", QStringLiteral("本公司")},
                            {"prod_trustee", QStringLiteral("托管银行")},
                            {"trustee_bank", QStringLiteral("托管银行")},
                            {"prod_internal_code", QString::fromLatin1(code) + QStringLiteral("I")},
                            {"prod_min_bala", QString::fromLatin1(minShare)},
                            {"prod_max_bala", QStringLiteral("10000000")},
                            {"redemption_unit", QStringLiteral("1")},
                            {"en_allow_busin", QStringLiteral("1")},
                            {"prod_type", QStringLiteral("5")}});
        products << r;
    };
    products.clear();
    addProduct(Kind::Securities, "SP0001", "稳健收益1号", "TA01", "01", "0", "2", "0", "10000", "1000", "4.20");
    addProduct(Kind::Securities, "SP0002", "季季增利2号", "TA01", "01", "1", "4", "1", "5000", "1000", "5.10");
    addProduct(Kind::Securities, "SP0003", "收益凭证3号", "TA01", "01", "1", "3", "2", "1000", "1000", "3.60");
    addProduct(Kind::Securities, "SP0004", "新发收益4号", "TA02", "02", "0", "3", "0", "1000", "1000", "3.90");
    addProduct(Kind::Bank, "BK0001", "银行理财甲", "BK01", "B1", "0", "2", "0", "50000", "10000", "4.00");
    addProduct(Kind::Bank, "BK0002", "银行理财乙", "BK01", "B1", "1", "3", "0", "50000", "10000", "4.35");
    addProduct(Kind::Trust, "TR0001", "信托计划一期", "TR01", "T1", "0", "5", "1", "1000000", "1000000", "7.00");
    addProduct(Kind::Reserved, "RS0001", "预约理财1号", "TA01", "01", "1", "2", "0", "10000", "1000", "4.50");
    addProduct(Kind::Service, "tg0001", "投资资讯服务", "SV01", "S1", "1", "1", "0", "30", "30", "");
    addProduct(Kind::Service, "tg0002", "组合策略服务", "SV01", "S1", "1", "1", "1", "60", "60", "");
    // The service products' code information names no contract flag, and the buy page shows
    // their contract: its text is served here too.
    for (QueryRow& p : products)
        if (cell(p, "kind") == kindName(Kind::Service))
            p[QStringLiteral("econtract_content")] = QStringLiteral("http://127.0.0.1/econtract/%1.html").arg(cell(p, "prod_code"));
    for (QueryRow& p : products)
        if (cell(p, "kind") == QLatin1String("service"))
            p[QStringLiteral("issue_price")] = cell(p, "min_share");

    auto account = [&](const char* ta, const char* secum) {
        return rowOf({{"prodta_no", QString::fromLatin1(ta)}, {"secum_account", QString::fromLatin1(secum)},
                      {"branch_no", QStringLiteral("1001")}, {"fund_account", kFundAccount}, {"client_id", kClientId},
                      {"id_kind", QStringLiteral("0")}, {"id_no", QStringLiteral("110101199001011234")},
                      {"prodholder_status", QStringLiteral("0")}, {"open_date", QStringLiteral("20240102")},
                      {"trade_account", QStringLiteral("TRD") + QString::fromLatin1(secum)},
                      {"ta_code", QString::fromLatin1(ta).right(2)}, {"stock_account", QStringLiteral("A0001")}});
    };
    taAccounts = {account("TA01", "SC1001"), account("TR01", "TC1001")};
    bankAccounts = {rowOf({{"bankm_account", QStringLiteral("BM1001")}, {"branch_no", QStringLiteral("1001")},
                           {"client_id", kClientId}, {"fund_account", kFundAccount}, {"id_kind", QStringLiteral("0")},
                           {"id_no", QStringLiteral("110101199001011234")}, {"open_date", QStringLiteral("20240102")},
                           {"prodholder_status", QStringLiteral("0")}, {"prodta_no", QStringLiteral("BK01")}})};
    registrars.clear();
    for (const auto& [ta, name] : {std::pair{"TA01", "本公司资管"}, {"TA02", "本公司新资管"}, {"BK01", "合作银行"},
                                   {"TR01", "合作信托"}, {"SV01", "资讯服务中心"}})
        registrars << rowOf({{"agency_no", QStringLiteral("AG") + QString::fromLatin1(ta)},
                             {"econtract_content", QString()},
                             {"init_date", day},
                             {"prodta_no", QString::fromLatin1(ta)},
                             {"prod_type", QStringLiteral("5")},
                             {"risk_note", QStringLiteral("理财非存款，投资需谨慎")},
                             {"ta_ctrlstr", QStringLiteral("1")},
                             {"ta_name", QString::fromUtf8(name) + QStringLiteral("登记机构")},
                             {"ta_shortname", QString::fromUtf8(name)},
                             {"ta_status", QStringLiteral("0")}});

    auto holding = [&](Kind kind, const char* allot, const char* code, const char* amount, const char* secum) {
        const QueryRow* p = product(QString::fromLatin1(code));
        return rowOf({{"kind", kindName(kind)}, {"allot_no", QString::fromLatin1(allot)},
                      {"prod_code", QString::fromLatin1(code)}, {"prod_name", p ? cell(*p, "prod_name") : QString()},
                      {"prodta_no", p ? cell(*p, "prodta_no") : QString()}, {"branch_no", QStringLiteral("1001")},
                      {"buy_date", QStringLiteral("20250102")}, {"client_id", kClientId},
                      {"cost_price", QStringLiteral("1.0000")}, {"current_amount", QString::fromLatin1(amount)},
                      {"enable_amount", QString::fromLatin1(amount)}, {"frozen_amount", QStringLiteral("0")},
                      {"fund_account", kFundAccount}, {"market_value", QString::fromLatin1(amount) + QStringLiteral(".00")},
                      {"money_type", QStringLiteral("0")}, {"secum_account", QString::fromLatin1(secum)},
                      {"secum_market_value", QString::fromLatin1(amount) + QStringLiteral(".00")},
                      {"bankm_account", kind == Kind::Bank ? QStringLiteral("BM1001") : QString()},
                      {"prod_account", QString::fromLatin1(secum)}, {"prod_type", QStringLiteral("5")},
                      {"nav", QStringLiteral("1.0000")}, {"last_price", QStringLiteral("1.0000")}});
    };
    holdings = {holding(Kind::Securities, "H0001", "SP0002", "5000", "SC1001"),
                holding(Kind::Securities, "H0002", "SP0003", "2000", "SC1001"),
                holding(Kind::Bank, "BH0001", "BK0002", "10000", ""),
                holding(Kind::Reserved, "RH0001", "RS0001", "3000", "SC1001")};

    orders.clear();
    auto order = [&](Kind kind, const char* allot, const char* code, const char* flag, const char* balance,
                     const char* hope) {
        const QueryRow* p = product(QString::fromLatin1(code));
        orders << rowOf({{"kind", kindName(kind)}, {"allot_no", QString::fromLatin1(allot)},
                         {"prod_code", QString::fromLatin1(code)}, {"prod_name", p ? cell(*p, "prod_name") : QString()},
                         {"prodta_no", p ? cell(*p, "prodta_no") : QString()}, {"business_flag", QString::fromLatin1(flag)},
                         {"entrust_balance", QString::fromLatin1(balance)}, {"entrust_amount", QStringLiteral("0")},
                         {"entrust_price", QStringLiteral("1.0000")}, {"entrust_status", QStringLiteral("2")},
                         {"withdraw_flag", QStringLiteral("1")}, {"entrust_date", day},
                         {"entrust_time", QStringLiteral("093000")}, {"init_date", day}, {"curr_date", day},
                         {"curr_time", QStringLiteral("093000")}, {"fund_account", kFundAccount},
                         {"client_id", kClientId}, {"branch_no", QStringLiteral("1001")},
                         {"secum_account", QStringLiteral("SC1001")}, {"money_type", QStringLiteral("0")},
                         {"hope_date", QString::fromLatin1(hope)}, {"entrust_no", QString::fromLatin1(allot)},
                         {"batch_no", QString()}, {"prodrisk_flag", QStringLiteral("1")},
                         {"prod_type", QStringLiteral("5")}, {"serial_no", QString::fromLatin1(allot) + QStringLiteral("S")}});
    };
    order(Kind::Securities, "O0001", "SP0001", "130", "20000.00", "");
    order(Kind::Securities, "O0002", "SP0002", "122", "8000.00", "");
    order(Kind::Bank, "B0001", "BK0001", "130", "60000.00", "");
    order(Kind::Trust, "T0001", "TR0001", "122", "1000000.00", "");
    order(Kind::Reserved, "R0001", "RS0001", "122", "20000.00", "20261231");

    transfers = {rowOf({{"entrust_no", QStringLiteral("Z0001")}, {"prod_code", QStringLiteral("SP0003")},
                        {"prod_name", QStringLiteral("收益凭证3号")}, {"prodta_no", QStringLiteral("TA01")},
                        {"prod_prop", QStringLiteral("OB0")}, {"entrust_price", QStringLiteral("1.0100")},
                        {"entrust_amount", QStringLiteral("500")}, {"business_amount", QStringLiteral("0")},
                        {"business_price", QStringLiteral("0")}, {"entrust_status", QStringLiteral("2")},
                        {"withdraw_flag", QStringLiteral("1")}, {"entrust_date", day},
                        {"entrust_time", QStringLiteral("100000")}, {"init_date", day}, {"fund_account", kFundAccount},
                        {"secum_account", QStringLiteral("SC1001")}, {"report_no", QStringLiteral("Z0001")},
                        {"seat_no", QStringLiteral("S01")}})};
    transfers << transfers.first();
    transfers.last()[QStringLiteral("entrust_no")] = QStringLiteral("Z0002");
    deals = {rowOf({{"business_id", QStringLiteral("D0001")}, {"entrust_no", QStringLiteral("Z0000")},
                    {"prod_code", QStringLiteral("SP0003")}, {"prod_name", QStringLiteral("收益凭证3号")},
                    {"prodta_no", QStringLiteral("TA01")}, {"prod_prop", QStringLiteral("OB0")},
                    {"business_amount", QStringLiteral("200")}, {"business_price", QStringLiteral("1.0000")},
                    {"business_balance", QStringLiteral("200.00")}, {"business_status", QStringLiteral("0")},
                    {"business_time", QStringLiteral("101500")}, {"business_times", QStringLiteral("1")},
                    {"fund_account", kFundAccount}, {"init_date", day}, {"secum_account", QStringLiteral("SC1001")},
                    {"report_no", QStringLiteral("Z0000")}, {"serial_no", QStringLiteral("D0001")}})};
    intentQuotes = {rowOf({{"client_id", QStringLiteral("C2002")}, {"client_name", QStringLiteral("意向报价方")},
                           {"confer_no", QStringLiteral("CF0001")}, {"entrust_amount", QStringLiteral("1000")},
                           {"entrust_price", QStringLiteral("1.0200")}, {"phonecode", QStringLiteral("13900000000")},
                           {"prod_code", QStringLiteral("SP0003")}, {"prod_name", QStringLiteral("收益凭证3号")},
                           {"prod_type", QStringLiteral("5")}, {"record_status", QStringLiteral("0")},
                           {"remark", QString()}, {"report_seqno", QStringLiteral("1")},
                           {"report_time", QStringLiteral("100000")}, {"serial_no", QStringLiteral("IQ0001")},
                           {"spare_flag", QStringLiteral("0")}, {"trans_type", QStringLiteral("HS0")},
                           {"unit_code", QStringLiteral("U01")}})};
    serviceHoldings = {rowOf({{"allot_no", QStringLiteral("SA0001")}, {"original_appno", QStringLiteral("SA0001")},
                              {"prod_code", QStringLiteral("tg0002")}, {"prod_name", QStringLiteral("组合策略服务")},
                              {"prodta_no", QStringLiteral("SV01")}, {"begin_date", QStringLiteral("20260101")},
                              {"end_date", QStringLiteral("20261231")}, {"branch_no", QStringLiteral("1001")},
                              {"buy_balance", QStringLiteral("720.00")}, {"client_id", kClientId},
                              {"current_amount", QStringLiteral("1")}, {"enable_amount", QStringLiteral("1")},
                              {"fund_account", kFundAccount}, {"money_type", QStringLiteral("0")},
                              {"pay_kind", QStringLiteral("0")}})};
    serviceFlows = {rowOf({{"allot_no", QStringLiteral("S0001")}, {"batch_no", QStringLiteral("S0001")},
                           {"prod_code", QStringLiteral("tg0001")}, {"prod_name", QStringLiteral("投资资讯服务")},
                           {"begin_date", day}, {"end_date", QStringLiteral("20271231")},
                           {"branch_no", QStringLiteral("1001")}, {"business_flag", QStringLiteral("130")},
                           {"client_id", kClientId}, {"entrust_balance", QStringLiteral("60.00")},
                           {"entrust_date", day}, {"entrust_no", QStringLiteral("S0001")},
                           {"entrust_status", QStringLiteral("2")}, {"entrust_time", QStringLiteral("090000")},
                           {"fund_account", kFundAccount}, {"init_date", day}, {"money_type", QStringLiteral("0")},
                           {"original_appno", QString()}, {"pay_kind", QStringLiteral("0")},
                           {"withdraw_flag", QStringLiteral("1")}})};
}

QList<QueryRow> OtcBook::productsOf(std::optional<Kind> kind, const QString& code) const
{
    QList<QueryRow> out;
    for (const QueryRow& p : products)
        if ((!kind || cell(p, "kind") == kindName(*kind)) && (code.isEmpty() || cell(p, "prod_code") == code))
            out << p;
    return out;
}

void OtcBook::setDocumentBase(const QString& base)
{
    for (QueryRow& p : products) {
        QString& address = p[QStringLiteral("econtract_content")];
        const qsizetype at = address.indexOf(QLatin1String("/econtract/"));
        if (at > 0 && address.startsWith(QLatin1String("http://127.0.0.1")))
            address = base + address.mid(at);
    }
}

void OtcBook::adoptMallProducts(const QList<QueryRow>& mall)
{
    for (const QueryRow& m : mall) {
        const QString category = cell(m, "category"), kind = cell(m, "prod_kind");
        const QString code = cell(m, "prod_code");
        const char* like = category == QLatin1String("wealth")                                ? "SP0001"
                           : category == QLatin1String("multi") && kind == QLatin1String("6") ? "BK0001"
                           : category == QLatin1String("multi") && kind == QLatin1String("s") ? "tg0001"
                                                                                               : nullptr;
        const QueryRow* model = like ? product(QString::fromLatin1(like)) : nullptr;
        if (!model || product(code))
            continue;
        QueryRow r = *model;
        r[QStringLiteral("prod_code")] = code;
        r[QStringLiteral("prod_name")] = r[QStringLiteral("prodalias_name")] = cell(m, "prod_abbrname");
        r[QStringLiteral("prod_status")] = cell(m, "prod_status");
        r[QStringLiteral("prodrisk_level")] = r[QStringLiteral("assess_level")] = cell(m, "prod_risk_level");
        r[QStringLiteral("prod_internal_code")] = code + QStringLiteral("I");
        // The mall's own figures: what the customer read there is what the order page shows,
        // its term and the day it ends among them.
        if (const QString term = cell(m, "prod_term"); !term.isEmpty())
            r[QStringLiteral("prod_term")] = term;
        if (const QString end = cell(m, "prod_expire_date"); !end.isEmpty())
            r[QStringLiteral("prod_end_date")] = end;
        if (const QString start = cell(m, "prod_start_balance"); !start.isEmpty())
            r[QStringLiteral("min_share")] = r[QStringLiteral("min_share2")] = start;
        if (const QString rate = cell(m, "prod_year_yield_rate"); !rate.isEmpty()) {
            r[QStringLiteral("prodpre_ratio")] = QString::number(rate.toDouble() / 100, 'f', 4);
            r[QStringLiteral("prodpay_ctrlstr")] = rate + QStringLiteral("%");
        }
        products << r;
    }
}

const QueryRow* OtcBook::product(const QString& code) const
{
    for (const QueryRow& p : products)
        if (cell(p, "prod_code") == code)
            return &p;
    return nullptr;
}

QList<QueryRow> OtcBook::select(const QList<QueryRow>& table, const QString& fundAccount, const char* column,
                                const QString& value)
{
    QList<QueryRow> out;
    for (const QueryRow& r : table)
        if ((fundAccount.isEmpty() || cell(r, "fund_account").isEmpty() || cell(r, "fund_account") == fundAccount) &&
            (value.isEmpty() || cell(r, column) == value))
            out << r;
    return out;
}

QueryRow* OtcBook::holdingOf(const QString& fundAccount, const QString& code, const QString& allotNo)
{
    for (QueryRow& h : holdings)
        if (cell(h, "fund_account") == fundAccount && cell(h, "prod_code") == code &&
            (allotNo.isEmpty() || cell(h, "allot_no") == allotNo))
            return &h;
    return nullptr;
}

OtcBook::Outcome OtcBook::placeOrder(Kind kind, Order o, const QString& fa, const QString& clientId, const QString& code,
                                     const QString& moneyText, const QString& sharesText, const QString& allotNo,
                                     const QString& hopeDate, std::optional<double> available)
{
    const QueryRow* p = product(code);
    // The reserved business books the brokerage's own products, reserved or not.
    const bool kindMatches = p && (cell(*p, "kind") == kindName(kind) ||
                                   (kind == Kind::Reserved && cell(*p, "kind") == kindName(Kind::Securities)) ||
                                   (kind == Kind::Securities && cell(*p, "kind") == kindName(Kind::Reserved)));
    if (!kindMatches)
        return Outcome::refused(QStringLiteral("产品代码不存在"));
    QueryRow row = rowOf({{"kind", kindName(kind)}, {"prod_code", code}, {"prod_name", cell(*p, "prod_name")},
                          {"prodta_no", cell(*p, "prodta_no")}, {"entrust_status", QStringLiteral("2")},
                          {"withdraw_flag", QStringLiteral("1")}, {"entrust_date", today()},
                          {"entrust_time", QStringLiteral("100000")}, {"init_date", today()}, {"curr_date", today()},
                          {"curr_time", QStringLiteral("100000")}, {"fund_account", fa}, {"client_id", clientId},
                          {"branch_no", QStringLiteral("1001")}, {"secum_account", QStringLiteral("SC1001")},
                          {"money_type", QStringLiteral("0")}, {"hope_date", hopeDate},
                          {"entrust_price", cell(*p, "nav")}, {"prodrisk_flag", QStringLiteral("1")},
                          {"prod_type", QStringLiteral("5")}});
    if (o == Order::Redeem) {
        const double amount = number(sharesText);
        QueryRow* h = holdingOf(fa, code, allotNo);
        if (!h)
            return Outcome::refused(QStringLiteral("无可赎回份额"));
        if (amount <= 0)
            return Outcome::refused(QStringLiteral("赎回份额必须大于零"));
        if (amount > number(cell(*h, "enable_amount")))
            return Outcome::refused(QStringLiteral("可赎回份额不足"));
        put(*h, "enable_amount", shares(number(cell(*h, "enable_amount")) - amount));
        put(*h, "frozen_amount", shares(number(cell(*h, "frozen_amount")) + amount));
        put(row, "business_flag", QStringLiteral("124"));
        put(row, "entrust_amount", shares(amount));
        put(row, "entrust_balance", QStringLiteral("0.00"));
        put(row, "holding_allot_no", cell(*h, "allot_no"));
    } else {
        const double balance = number(moneyText);
        if (balance <= 0)
            return Outcome::refused(QStringLiteral("委托金额必须大于零"));
        const double minimum = number(cell(*p, o == Order::Subscribe ? "min_share" : "min_share2"));
        if (balance < minimum)
            return Outcome::refused(QStringLiteral("委托金额低于起购金额%1元").arg(cell(*p, o == Order::Subscribe ? "min_share" : "min_share2")));
        if (available && balance > *available + 1e-9)
            return Outcome::refused(QStringLiteral("可用资金不足"));
        put(row, "business_flag", o == Order::Subscribe ? QStringLiteral("130") : QStringLiteral("122"));
        put(row, "entrust_balance", money(balance));
        put(row, "entrust_amount", QStringLiteral("0"));
    }
    const QString allot = nextNumber("A");
    put(row, "allot_no", allot);
    put(row, "entrust_no", allot);
    put(row, "serial_no", nextNumber("S"));
    orders << row;
    return Outcome::accepted(row);
}

OtcBook::Outcome OtcBook::cancelOrder(const QString& fa, const QString& allotNo, const QString& code)
{
    for (QueryRow& o : orders) {
        if (cell(o, "allot_no") != allotNo || (!code.isEmpty() && cell(o, "prod_code") != code))
            continue;
        if (!cell(o, "fund_account").isEmpty() && cell(o, "fund_account") != fa)
            continue;
        if (cell(o, "withdraw_flag") != QLatin1String("1"))
            return Outcome::refused(QStringLiteral("该委托已撤销或已确认，不能撤单"));
        put(o, "withdraw_flag", QStringLiteral("0"));
        put(o, "entrust_status", QStringLiteral("6"));
        if (cell(o, "business_flag") == QLatin1String("124"))
            if (QueryRow* h = holdingOf(fa, cell(o, "prod_code"), cell(o, "holding_allot_no"))) {
                const double amount = number(cell(o, "entrust_amount"));
                put(*h, "enable_amount", shares(number(cell(*h, "enable_amount")) + amount));
                put(*h, "frozen_amount", shares(number(cell(*h, "frozen_amount")) - amount));
            }
        QueryRow answer = o;
        put(answer, "serial_no", nextNumber("S"));
        put(answer, "init_date", today());
        return Outcome::accepted(answer);
    }
    return Outcome::refused(QStringLiteral("委托不存在"));
}

OtcBook::Outcome OtcBook::placeTransfer(const QString& fa, const QString& code, const QString& prop, const QString& price,
                                        const QString& amountText)
{
    const QueryRow* p = product(code);
    if (!p || cell(*p, "kind") != kindName(Kind::Securities))
        return Outcome::refused(QStringLiteral("产品代码不存在"));
    static const QStringList kProps{QStringLiteral("HB0"), QStringLiteral("HS0"), QStringLiteral("1B0"),
                                    QStringLiteral("1S0"), QStringLiteral("OB0"), QStringLiteral("OS0")};
    if (!kProps.contains(prop))
        return Outcome::refused(QStringLiteral("转让类型不正确"));
    const double amount = number(amountText);
    if (amount <= 0)
        return Outcome::refused(QStringLiteral("委托数量必须大于零"));
    const bool sell = prop.endsWith(QLatin1String("S0"));
    if (sell) {
        QueryRow* h = holdingOf(fa, code, QString());
        if (!h || amount > number(cell(*h, "enable_amount")))
            return Outcome::refused(QStringLiteral("可转让份额不足"));
        put(*h, "enable_amount", shares(number(cell(*h, "enable_amount")) - amount));
        put(*h, "frozen_amount", shares(number(cell(*h, "frozen_amount")) + amount));
    }
    const QString no = nextNumber("E");
    QueryRow row = rowOf({{"entrust_no", no}, {"prod_code", code}, {"prod_name", cell(*p, "prod_name")},
                          {"prodta_no", cell(*p, "prodta_no")}, {"prod_prop", prop}, {"entrust_price", price},
                          {"entrust_amount", shares(amount)}, {"business_amount", QStringLiteral("0")},
                          {"business_price", QStringLiteral("0")}, {"entrust_status", QStringLiteral("2")},
                          {"withdraw_flag", QStringLiteral("1")}, {"entrust_date", today()},
                          {"entrust_time", QStringLiteral("100000")}, {"init_date", today()}, {"fund_account", fa},
                          {"secum_account", QStringLiteral("SC1001")}, {"report_no", no}, {"seat_no", QStringLiteral("S01")},
                          {"remark", QString()}});
    transfers << row;
    return Outcome::accepted(row);
}

OtcBook::Outcome OtcBook::cancelTransfer(const QString& fa, const QString& entrustNo)
{
    for (QueryRow& t : transfers) {
        if (cell(t, "entrust_no") != entrustNo || cell(t, "fund_account") != fa)
            continue;
        if (cell(t, "withdraw_flag") != QLatin1String("1"))
            return Outcome::refused(QStringLiteral("该委托已撤销或已成交，不能撤单"));
        put(t, "withdraw_flag", QStringLiteral("0"));
        put(t, "entrust_status", QStringLiteral("6"));
        if (cell(t, "prod_prop").endsWith(QLatin1String("S0")))
            if (QueryRow* h = holdingOf(fa, cell(t, "prod_code"), QString())) {
                const double amount = number(cell(t, "entrust_amount"));
                put(*h, "enable_amount", shares(number(cell(*h, "enable_amount")) + amount));
                put(*h, "frozen_amount", shares(number(cell(*h, "frozen_amount")) - amount));
            }
        return Outcome::accepted(t);
    }
    return Outcome::refused(QStringLiteral("委托不存在"));
}

OtcBook::Outcome OtcBook::sellable(const QString& fa, const QString& code) const
{
    const QueryRow* p = product(code);
    if (!p)
        return Outcome::refused(QStringLiteral("产品代码不存在"));
    QueryRow r = *p;
    QString enable = QStringLiteral("0");
    for (const QueryRow& h : holdings)
        if (cell(h, "fund_account") == fa && cell(h, "prod_code") == code)
            enable = cell(h, "enable_amount");
    put(r, "fund_account", fa);
    put(r, "secum_account", QStringLiteral("SC1001"));
    put(r, "branch_no", QStringLiteral("1001"));
    put(r, "enable_amount", enable);
    put(r, "transmit_amount", enable);
    put(r, "enable_balance", QStringLiteral("100000.00"));
    put(r, "last_price", cell(*p, "nav"));
    put(r, "cost_price", QStringLiteral("1.0000"));
    put(r, "up_price", QStringLiteral("1.1000"));
    put(r, "down_price", QStringLiteral("0.9000"));
    put(r, "high_amount", QStringLiteral("1000000"));
    put(r, "low_amount", QStringLiteral("100"));
    put(r, "hand_flag", QStringLiteral("0"));
    put(r, "stock_interest", QStringLiteral("0.00"));
    put(r, "error_no", QStringLiteral("0"));
    put(r, "error_info", QString());
    return Outcome::accepted(r);
}

OtcBook::Outcome OtcBook::buyable(const QString& fa, const QString& code, const QString& price, const QString& moneyText) const
{
    (void)fa;
    if (!product(code))
        return Outcome::refused(QStringLiteral("产品代码不存在"));
    const double p = number(price);
    const double available = number(moneyText);
    const QString amount = p > 0 ? shares(std::floor(available / p / 100) * 100) : QStringLiteral("0");
    return Outcome::accepted(rowOf({{"enable_amount", amount}, {"enable_buy_amount", amount},
                                    {"store_unit", QStringLiteral("100")}, {"high_amount", QStringLiteral("1000000")}}));
}

OtcBook::Outcome OtcBook::openAccount(Kind kind, const QString& fa, const QString& clientId, const QString& taNo)
{
    bool known = false;
    for (const QueryRow& r : registrars)
        known = known || cell(r, "prodta_no") == taNo;
    if (!known)
        return Outcome::refused(QStringLiteral("登记机构不存在"));
    QList<QueryRow>& table = kind == Kind::Bank ? bankAccounts : taAccounts;
    for (const QueryRow& a : table)
        if (cell(a, "prodta_no") == taNo && cell(a, "fund_account") == fa)
            return Outcome::refused(QStringLiteral("已在该登记机构开户"));
    const QString secum = nextNumber(kind == Kind::Bank ? "BM" : "SC");
    QueryRow a = rowOf({{"prodta_no", taNo}, {"secum_account", secum}, {"bankm_account", kind == Kind::Bank ? secum : QString()},
                        {"branch_no", QStringLiteral("1001")}, {"fund_account", fa}, {"client_id", clientId},
                        {"id_kind", QStringLiteral("0")}, {"id_no", QStringLiteral("110101199001011234")},
                        {"prodholder_status", QStringLiteral("0")}, {"open_date", today()},
                        {"trade_account", QStringLiteral("TRD") + secum}, {"ta_code", taNo.right(2)},
                        {"stock_account", QStringLiteral("A0001")}});
    table << a;
    put(a, "serial_no", nextNumber("S"));
    put(a, "init_date", today());
    return Outcome::accepted(a);
}

OtcBook::Outcome OtcBook::buyService(const QString& fa, const QString& code, const QString& balance, const QString& begin,
                                     const QString& end, std::optional<double> available)
{
    const QueryRow* p = product(code);
    if (!p || cell(*p, "kind") != kindName(Kind::Service))
        return Outcome::refused(QStringLiteral("服务产品不存在"));
    const double price = number(cell(*p, "issue_price"));
    const double paid = number(balance);
    // The money must be a whole number of months of the price.
    if (paid <= 0 || price <= 0 || std::fmod(paid, price) > 1e-6)
        return Outcome::refused(QStringLiteral("购买金额须为%1元的整数倍").arg(cell(*p, "issue_price")));
    if (available && paid > *available + 1e-9)
        return Outcome::refused(QStringLiteral("可用资金不足"));
    const QString batch = nextNumber("SB");
    QueryRow flow = rowOf({{"allot_no", batch}, {"batch_no", batch}, {"prod_code", code}, {"prod_name", cell(*p, "prod_name")},
                           {"begin_date", begin}, {"end_date", end}, {"branch_no", QStringLiteral("1001")},
                           {"business_flag", QStringLiteral("130")}, {"client_id", QStringLiteral("C1001")},
                           {"entrust_balance", money(paid)}, {"entrust_date", today()}, {"entrust_no", batch},
                           {"entrust_status", QStringLiteral("2")}, {"entrust_time", QStringLiteral("100000")},
                           {"fund_account", fa}, {"init_date", today()}, {"money_type", QStringLiteral("0")},
                           {"original_appno", QString()}, {"pay_kind", QStringLiteral("0")},
                           {"withdraw_flag", QStringLiteral("1")}});
    serviceFlows << flow;
    serviceHoldings << rowOf({{"allot_no", batch}, {"original_appno", batch}, {"prod_code", code},
                              {"prod_name", cell(*p, "prod_name")}, {"prodta_no", cell(*p, "prodta_no")},
                              {"begin_date", begin}, {"end_date", end}, {"branch_no", QStringLiteral("1001")},
                              {"buy_balance", money(paid)}, {"client_id", QStringLiteral("C1001")},
                              {"current_amount", QStringLiteral("1")}, {"enable_amount", QStringLiteral("1")},
                              {"fund_account", fa}, {"money_type", QStringLiteral("0")}, {"pay_kind", QStringLiteral("0")}});
    return Outcome::accepted(flow);
}

OtcBook::Outcome OtcBook::cancelService(const QString& fa, const QString& allotNo)
{
    for (QueryRow& f : serviceFlows) {
        if (cell(f, "allot_no") != allotNo || cell(f, "fund_account") != fa)
            continue;
        if (cell(f, "withdraw_flag") != QLatin1String("1"))
            return Outcome::refused(QStringLiteral("该购买已撤销，不能撤单"));
        put(f, "withdraw_flag", QStringLiteral("0"));
        put(f, "entrust_status", QStringLiteral("6"));
        serviceHoldings.removeIf([&](const QueryRow& h) { return cell(h, "allot_no") == allotNo; });
        QueryRow answer = f;
        put(answer, "serial_no", nextNumber("S"));
        return Outcome::accepted(answer);
    }
    return Outcome::refused(QStringLiteral("购买记录不存在"));
}

OtcBook::Outcome OtcBook::unsubscribeService(const QString& fa, const QString& appNo)
{
    for (qsizetype i = 0; i < serviceHoldings.size(); ++i) {
        const QueryRow& h = serviceHoldings[i];
        if (cell(h, "original_appno") != appNo || cell(h, "fund_account") != fa)
            continue;
        QueryRow answer = h;
        serviceHoldings.removeAt(i);
        put(answer, "serial_no", nextNumber("S"));
        put(answer, "init_date", today());
        return Outcome::accepted(answer);
    }
    return Outcome::refused(QStringLiteral("未持有该服务"));
}

} // namespace axpeer
