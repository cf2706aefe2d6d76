#include "peer/trade/FamilyCounter.h"
#include "peer/trade/CounterAnswers.h"

#include "peer/trade/FamilyTables.h"
#include "peer/trade/QuerySchemas.h"
#include "peer/trade/TradeCounter.h"
#include "platform/Clock.h"

#include <QDate>
#include <algorithm>

namespace axpeer {

namespace {

constexpr int kSystem = 103;
// Sent without the session stamp (the ETF code information of the exchange purchase).
constexpr int kUnstamped[] = {6304};
// Typed requests that carry the reserved pair qt "true" all the same.
constexpr int kTypedWithTitles[] = {28504};
// Lists that no generic query titles: without rows they answer no record.
constexpr int kTypedLists[] = {513, 28413, 271, 7804, 7805, 7806, 6306, 9876, 7761, 7487, 28390};
// The answer columns that number an accepted request.
const char* const kNumberColumns[] = {"entrust_no", "serial_no", "request_id"};

template <std::size_t N>
bool in(const int (&list)[N], int function)
{
    return std::find(std::begin(list), std::end(list), function) != std::end(list);
}

QueryRow rowOf(std::initializer_list<std::pair<const char*, const char*>> cells)
{
    QueryRow r;
    for (const auto& [column, value] : cells)
        r[QString::fromLatin1(column)] = QString::fromUtf8(value);
    return r;
}

// A schema of bare columns: a titled answer of a function the catalogue titles nowhere
// shows every column in the detail view under its own name and none in the lists.
QuerySchema schemaOfColumns(const QStringList& columns, bool titled)
{
    QuerySchema s;
    for (const QString& c : columns) {
        // A titled list carries no refusal columns: its title records would stand in
        // them, and a refusal comes as a record of its own.
        if (titled && (c == QLatin1String("error_no") || c == QLatin1String("error_info")))
            continue;
        s.append({c, titled ? c : QString(), QString()});
    }
    return s;
}

Answer refusal(int errorNo, const QString& info) { return counterRefusal(errorNo, info); }

// The schema of a titled query of `function`: the catalogue's; for a function whose
// typed request is an order of another business (307, the cultural exchange's order), the
// list its titled query asks (the goods delivered out of the account); else bare columns.
QuerySchema titledSchema(int function)
{
    if (const QuerySchema& s = querySchema(function); !s.isEmpty())
        return s;
    if (function == 307)
        return schemaOf({"diliver_apply_date|申请日期|日期", "stock_code|产品代码|代码", "deliver_amount|提货数量|数量",
                         "status|状态|状态", "delivery_type|提货方式|", "diliver_date|提货日期|",
                         "deliver_address|提货地址|", "receiver|收货人|", "express_fee|快递费|", "memo|备注|",
                         "position_str||"});
    return schemaOfColumns(familyAnswerColumns(function), true);
}

} // namespace

const QStringList& FamilyCounter::stampColumns() { return tableStampColumns(); }

QString FamilyCounter::undeclaredText(const QString& column) { return QStringLiteral("请求字段%1未定义").arg(column); }

FamilyCounter::FamilyCounter(Peer& peer, TradeCounter& stock) : peer_(peer), stock_(stock), functions_(familyFunctions())
{
    for (int fn : functions_)
        peer_.addHandler(kSystem, fn, [this](const Request& r) { return answer(r); });
}

FamilyCounter::~FamilyCounter()
{
    for (int fn : functions_)
        peer_.removeHandler(kSystem, fn);
}

std::optional<Answer> FamilyCounter::undeclaredColumn(const Request& r)
{
    if (wantsTitles(r) && !in(kTypedWithTitles, r.function))
        return std::nullopt;
    const QStringList declared = familyRequestColumns(r.function);
    for (const QString& c : r.columns)
        if (!declared.contains(c) && !stampColumns().contains(c))
            return refusal(kErrColumn, undeclaredText(c));
    return std::nullopt;
}

Answer FamilyCounter::rowsAnswer(const Request& r, QList<QueryRow> rows)
{
    if (wantsTitles(r) && !in(kTypedWithTitles, r.function))
        return titledAnswer(r, titledSchema(r.function), rows);
    QStringList columns{QStringLiteral("error_no"), QStringLiteral("error_info")};
    for (const QString& c : familyAnswerColumns(r.function))
        if (!columns.contains(c))
            columns << c;
    for (QueryRow& row : rows) {
        for (const auto& [column, value] : row)
            if (!columns.contains(column))
                columns << column;
        row.try_emplace(QStringLiteral("error_no"), QStringLiteral("0"));
    }
    return titledAnswer(r, schemaOfColumns(columns, false), rows);
}

std::optional<Answer> FamilyCounter::answer(const Request& r)
{
    const bool titled = wantsTitles(r);
    if (std::optional<Answer> refused = undeclaredColumn(r))
        return refused;
    if (!in(kUnstamped, r.function))
        if (std::optional<Answer> refused = stock_.admit(r, nullptr))
            return refused;
    if (!titled)
        return typed(r);
    return titledAnswer(r, titledSchema(r.function), rows_[r.function]);
}

std::optional<Answer> FamilyCounter::typed(const Request& r)
{
    QStringList columns{QStringLiteral("error_no"), QStringLiteral("error_info")};
    for (const QString& c : familyAnswerColumns(r.function))
        if (!columns.contains(c))
            columns << c;
    QList<QueryRow> rows = rows_[r.function];
    for (const QueryRow& row : rows)
        for (const auto& [column, value] : row)
            if (!columns.contains(column))
                columns << column;
    if (rows.isEmpty() && querySchema(r.function).isEmpty() && !in(kTypedLists, r.function)) {
        // An order, cancel or signing: accepted, with a number of its own.
        QueryRow accepted;
        const QString number = QString::number(next_++);
        const QString today = axp::Clock::current().wallNow().date().toString(QStringLiteral("yyyyMMdd"));
        for (const QString& c : columns) {
            if (std::find(std::begin(kNumberColumns), std::end(kNumberColumns), c) != std::end(kNumberColumns))
                accepted[c] = number;
            else if (c == QLatin1String("init_date") || c == QLatin1String("curr_date"))
                accepted[c] = today;
            else if (r.columns.contains(c))
                accepted[c] = r.value(c);
        }
        rows << accepted;
    }
    for (QueryRow& row : rows)
        row.try_emplace(QStringLiteral("error_no"), QStringLiteral("0"));
    return titledAnswer(r, schemaOfColumns(columns, false), rows);
}

void FamilyCounter::loadDefaultFixture()
{
    const QString today = axp::Clock::current().wallNow().date().toString(QStringLiteral("yyyyMMdd"));
    const QByteArray day = today.toLatin1();
    const char* d = day.constData();
    // ETF
    rows(7723) = {rowOf({{"entrust_date", d}, {"stock_name", "上证50ETF"}, {"stock_code", "510050"}, {"bs_name", "申购"},
                         {"entrust_amount", "900000"}, {"entrust_balance", "0"}, {"status_name", "已报"},
                         {"entrust_no", "61"}, {"entrust_time", "100512"}, {"stock_account", "A0002"},
                         {"exchange_type", "1"}, {"etfcode_type", "1"}, {"cancel_flag", "1"}})};
    rows(7752) = {rowOf({{"entrust_date", "20260105"}, {"stock_name", "上证50ETF"}, {"stock_code", "510050"},
                         {"bs_name", "赎回"}, {"entrust_amount", "900000"}, {"status_name", "已成"}, {"entrust_no", "52"},
                         {"stock_account", "A0002"}, {"exchange_type", "1"}})};
    rows(9838) = {rowOf({{"entrust_date", d}, {"stock_name", "深证100ETF"}, {"stock_code", "159901"},
                         {"component_code", "000001"}, {"component_name", "沛安银行"}, {"entrust_amount", "1000"},
                         {"status_name", "已报"}, {"entrust_no", "71"}, {"stock_account", "0100001"},
                         {"exchange_type", "2"}, {"etfcode_type", "2"}, {"cancel_flag", "1"}})};
    rows(9836) = {rowOf({{"entrust_date", d}, {"stock_name", "深证100ETF"}, {"stock_code", "159901"},
                         {"entrust_amount", "1000"}, {"frozen_balance", "4512.00"}, {"status_name", "已报"},
                         {"entrust_no", "72"}, {"stock_account", "0100001"}, {"exchange_type", "2"},
                         {"etfcode_type", "2"}, {"cancel_flag", "1"}})};
    rows(6304) = {rowOf({{"stock_code", "510050"}, {"stock_name", "上证50ETF"}, {"nav", "2.715"}, {"cash_max", "1000000"},
                         {"cash_min", "1000"}, {"report_unit", "900000"}, {"status", "1"}, {"exchange_type", "1"},
                         {"etfcode_type", "1"}})};
    // Hong Kong connect
    rows(7768) = {rowOf({{"entrust_time", "101500"}, {"stock_name", "棠星控股"}, {"stock_code", "00700"}, {"entrust_bs", "1"},
                         {"entrust_price", "380.000"}, {"entrust_amount", "100"}, {"business_amount", "0"},
                         {"entrust_status", "2"}, {"entrust_no", "81"}, {"stock_account", "G0001"}, {"exchange_type", "G"},
                         {"withdraw_flag", "1"}})};
    // The tick table of the Hong Kong market (spread type 2).
    rows(7761) = {rowOf({{"spread_type", "2"}, {"begin_price", "0.010"}, {"end_price", "0.250"}, {"step_price", "0.001"}}),
                  rowOf({{"spread_type", "2"}, {"begin_price", "0.250"}, {"end_price", "0.500"}, {"step_price", "0.005"}}),
                  rowOf({{"spread_type", "2"}, {"begin_price", "0.500"}, {"end_price", "10.000"}, {"step_price", "0.010"}}),
                  rowOf({{"spread_type", "2"}, {"begin_price", "10.000"}, {"end_price", "20.000"}, {"step_price", "0.020"}}),
                  rowOf({{"spread_type", "2"}, {"begin_price", "20.000"}, {"end_price", "100.000"}, {"step_price", "0.050"}}),
                  rowOf({{"spread_type", "2"}, {"begin_price", "100.000"}, {"end_price", "200.000"}, {"step_price", "0.100"}}),
                  rowOf({{"spread_type", "2"}, {"begin_price", "200.000"}, {"end_price", "500.000"}, {"step_price", "0.200"}})};
    rows(7766) = {rowOf({{"stock_name", "棠星控股"}, {"stock_code", "00700"}, {"current_amount", "200"},
                         {"enable_amount", "200"}, {"last_price", "382.000"}, {"cost_price", "360.000"},
                         {"market_value", "76400.00"}, {"income_balance", "4400.00"}, {"stock_account", "G0001"},
                         {"exchange_type", "G"}})};
    rows(7769) = {rowOf({{"business_time", "102000"}, {"stock_name", "棠星控股"}, {"stock_code", "00700"},
                         {"entrust_bs", "1"}, {"business_price", "380.000"}, {"business_amount", "100"},
                         {"business_balance", "38000.00"}, {"entrust_no", "80"}, {"stock_account", "G0001"},
                         {"exchange_type", "G"}})};
    rows(7759) = {rowOf({{"init_date", "20260105"}, {"stock_name", "棠星控股"}, {"stock_code", "00700"},
                         {"entrust_bs", "1"}, {"entrust_price", "375.000"}, {"entrust_amount", "100"},
                         {"business_amount", "100"}, {"entrust_status", "8"}, {"entrust_no", "79"},
                         {"stock_account", "G0001"}, {"exchange_type", "G"}})};
    // Network vote
    rows(7804) = {rowOf({{"meeting_seq", "M20260001"}, {"meeting_name", "2026年第一次临时股东大会"}, {"stock_code", "600000"},
                         {"company_code", "600000"}, {"company_name", "鹏丰银行"}, {"begin_date", "20260105"},
                         {"end_date", "20260120"}, {"exchange_type", "1"}})};
    rows(7806) = {rowOf({{"meeting_seq", "M20260001"}, {"meeting_name", "2026年第一次临时股东大会"}, {"stock_code", "600000"},
                         {"stock_name", "鹏丰银行"}, {"company_code", "600000"}, {"company_name", "鹏丰银行"},
                         {"begin_date", "20260105"}, {"end_date", "20260120"}, {"deal_status", "1"},
                         {"stock_account", "A0002"}, {"exchange_type", "1"}})};
    rows(7805) = {rowOf({{"meeting_seq", "M20260001"}, {"meeting_name", "2026年第一次临时股东大会"}, {"en_refcode", "738000"},
                         {"vote_motion", "1.00"}, {"vote_type", "0"}, {"vote_info", "关于修订公司章程的议案"}}),
                  rowOf({{"meeting_seq", "M20260001"}, {"meeting_name", "2026年第一次临时股东大会"}, {"en_refcode", "738000"},
                         {"vote_motion", "2.00"}, {"vote_type", "0"}, {"vote_info", "关于选举董事的议案"}})};
    rows(28559) = {rowOf({{"entrust_date", "20260106"}, {"stock_name", "鹏丰银行"}, {"stock_code", "600000"},
                          {"meeting_name", "2026年第一次临时股东大会"}, {"meeting_seq", "M20260001"}, {"vote_motion", "1.00"},
                          {"vote_type", "0"}, {"vote_info", "同意"}, {"entrust_status", "已报"}, {"entrust_no", "91"},
                          {"stock_account", "A0002"}, {"exchange_type", "1"}})};
    rows(840) = {rowOf({{"servticket_id", "T20260106001"}, {"check_string", "c0ffee"}})};
    // Quoted repo and the daily cash product
    rows(7700) = {rowOf({{"stock_code", "204001"}, {"stock_name", "报价回购7天"}, {"exchange_type", "1"},
                         {"expire_year_rate", "2.800"}, {"preend_year_rate", "0.350"}, {"bond_term", "7"},
                         {"buy_unit", "1000"}, {"low_balance", "1000"}, {"enable_quota", "5000000.00"},
                         {"postpone_name", "自动续约"}, {"buy_flag", "1"}, {"end_date_flag", "0"},
                         {"appterm_date_flag", "0"}, {"code_postpone_flag", "1"}})};
    rows(7721) = {rowOf({{"stock_name", "报价回购7天"}, {"stock_code", "204001"}, {"entrust_balance", "100000.00"},
                         {"date_back", "20260112"}, {"expire_year_rate", "2.800"}, {"preend_year_rate", "0.350"},
                         {"serial_no", "R1"}, {"entrust_date", "20260105"}, {"entrust_no", "51"},
                         {"stock_account", "A0002"}, {"postpone_name", "自动续约"}, {"exchange_type", "1"},
                         {"advance_buy_flag", "1"}, {"appterm_flag", "1"}, {"can_postpone_flag", "123"},
                         {"prev_status", "0"}})};
    rows(7720) = {rowOf({{"entrust_date", d}, {"stock_name", "报价回购7天"}, {"stock_code", "204001"}, {"bs_name", "买入"},
                         {"entrust_balance", "50000.00"}, {"status_name", "已报"}, {"entrust_no", "53"},
                         {"entrust_time", "93512"}, {"stock_account", "A0002"}, {"exchange_type", "1"},
                         {"cancel_flag", "1"}, {"entrust_type", "0"}})};
    rows(7701) = {rowOf({{"enable_balance", "100000.00"}, {"enable_quota", "5000000.00"}, {"unit_name", "元"}})};
    rows(28516) = {rowOf({{"stock_code", "131990"}, {"stock_name", "日日丰储"}, {"expire_year_rate", "2.100"},
                          {"bond_term", "1"}, {"low_balance", "1000"}, {"high_balance", "10000000"}, {"buy_unit", "1000"},
                          {"component_code", "131991"}, {"exchange_type", "2"}, {"buy_flag", "1"}})};
    rows(28524) = {rowOf({{"stock_account", "0100001"}, {"account_status", "0"}, {"reserve_balance", "10000.00"},
                          {"right_open_date", "20251201"}, {"stock_code", "131990"}, {"component_code", "131991"}})};
    rows(258) = {rowOf({{"stock_name", "报价回购7天"}, {"stock_code", "204001"}, {"reserve_balance", "20000.00"},
                        {"cbpagentacct_status", "0"}, {"open_date", "20251201"}, {"stock_account", "A0002"}})};
    // Exchange money funds
    rows(28529) = {rowOf({{"entrust_no", "101"}, {"stock_name", "华宝添益"}, {"stock_code", "511990"}, {"entrust_bs", "1"},
                          {"entrust_amount", "100"}, {"entrust_balance", "10000.00"}, {"entrust_status", "2"},
                          {"curr_date", d}, {"stock_account", "A0002"}, {"exchange_type", "1"}, {"cancel_flag", "1"}})};
    // Cash management
    rows(7470) = {rowOf({{"fund_name", "现金宝货币"}, {"fund_code", "970001"}, {"fund_company", "97"},
                         {"company_name", "证券资产管理"}, {"ofcash_balance", "5000.00"}, {"ofcash_status", "0"},
                         {"expiry_date", "00000000"}, {"pause_expiry_date", ""}, {"open_date", "20251101"},
                         {"stock_account", "A0002"}, {"trans_account", "T0001"}, {"entrust_no", "C0001"}})};
    rows(28414) = {rowOf({{"init_date", "20260105"}, {"fund_code", "970001"}, {"fund_company", "97"},
                          {"sum_income_balance", "12.34"}, {"stock_account", "A0002"}})};
    rows(28413) = {rowOf({{"valid_date", "20260108"}}), rowOf({{"valid_date", "20260109"}})};
    rows(7472) = {rowOf({{"enable_amount", "8000.00"}, {"enable_sell", "8000.00"}})};
    rows(28504) = {rowOf({{"client_id", "C1001"}, {"money_type", "0"}, {"ofcash_balance", "5000.00"},
                          {"modify_date", "20251101"}, {"modify_time", "100000"}})};
}

} // namespace axpeer
