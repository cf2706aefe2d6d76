#include "peer/trade/QueryCounter.h"

#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"

namespace axpeer {

namespace {
constexpr int kSystem = 103;
const int kFunctions[] = {411, 412, 421, 308, 406, 418};

// The date column by which each dated list keeps the rows of a range.
const char* dateColumnOf(int function)
{
    switch (function) {
    case 411:
    case 308:
    case 418: return "date";
    case 412: return "business_date";
    case 406: return "init_date";
    default: return "entrust_date";
    }
}
const int kDetailFunctions[] = {7767, 392, 7760};

// Rows within [start_date, end_date] when the request gives them.
QList<QueryRow> inRange(const Request& r, const QList<QueryRow>& rows, const char* dateColumn)
{
    const QString from = !r.value(QStringLiteral("start_date")).isEmpty() ? r.value(QStringLiteral("start_date"))
                                                                         : r.value(QStringLiteral("begin_date"));
    const QString to = r.value(QStringLiteral("end_date"));
    QList<QueryRow> out;
    for (const QueryRow& row : rows) {
        auto it = row.find(QString::fromLatin1(dateColumn));
        const QString d = it == row.end() ? QString() : it->second;
        if ((!from.isEmpty() && d < from) || (!to.isEmpty() && d > to))
            continue;
        out << row;
    }
    return out;
}
} // namespace

QueryCounter::QueryCounter(Peer& peer) : peer_(peer)
{
    // The exchange's day (Beijing time); a past day of the lists is a day with a session:
    // a weekend day is taken as the Monday after it, or the Friday before it when that
    // Monday is not past yet.
    const QDate today = axp::exchangeToday();
    auto day = [&](int back) {
        QDate d = today.addDays(-back);
        if (back > 0 && d.dayOfWeek() > 5) {
            const QDate monday = d.addDays(8 - d.dayOfWeek());
            d = monday < today ? monday : d.addDays(5 - d.dayOfWeek());
        }
        return d.toString(QStringLiteral("yyyyMMdd"));
    };
    rows_[411] = {
        {{"date", day(6)}, {"stock_name", "鹏丰银行"}, {"bs_name", "买入"}, {"business_price", "10.50"},
         {"occur_amount", "100"}, {"business_balance", "1050.00"}, {"stock_code", "600000"}, {"entrust_no", "31"},
         {"business_time", "93512"}, {"fare0", "5.00"}, {"stock_account", "A0002"}, {"exchange_type", "1"}, {"entrust_bs", "1"}},
        {{"date", day(6)}, {"stock_name", "沛安银行"}, {"bs_name", "卖出"}, {"business_price", "12.00"},
         {"occur_amount", "200"}, {"business_balance", "2400.00"}, {"stock_code", "000001"}, {"entrust_no", "32"},
         {"business_time", "101003"}, {"fare0", "5.00"}, {"stock_account", "0100001"}, {"exchange_type", "2"}, {"entrust_bs", "2"}},
        {{"date", day(3)}, {"stock_name", "桂岭酒业"}, {"bs_name", "买入"}, {"business_price", "1500.00"},
         {"occur_amount", "100"}, {"business_balance", "150000.00"}, {"stock_code", "600519"}, {"entrust_no", "41"},
         {"business_time", "140211"}, {"fare0", "45.00"}, {"stock_account", "A0002"}, {"exchange_type", "1"}, {"entrust_bs", "1"}},
    };
    rows_[412] = {
        {{"business_date", day(5)}, {"business_name", "证券买入"}, {"occur_balance", "-1055.00"}, {"post_balance", "98945.00"},
         {"stock_name", "鹏丰银行"}, {"stock_code", "600000"}, {"money_type", "0"}},
        {{"business_date", day(2)}, {"business_name", "银行转存"}, {"occur_balance", "5000.00"}, {"post_balance", "103945.00"},
         {"money_type", "0"}},
    };
    // The history of orders holds the orders those deals filled: one filled order per deal,
    // of its day, number, price and amount.
    for (const QueryRow& deal : rows_[411]) {
        QueryRow o;
        for (const auto& [to, from] : {std::pair{"entrust_date", "date"}, {"stock_name", "stock_name"}, {"bs_name", "bs_name"},
                                       {"entrust_price", "business_price"}, {"entrust_amount", "occur_amount"},
                                       {"stock_code", "stock_code"}, {"entrust_no", "entrust_no"}, {"entrust_bs", "entrust_bs"},
                                       {"exchange_type", "exchange_type"}})
            o[QString::fromLatin1(to)] = deal.at(QString::fromLatin1(from));
        o[QStringLiteral("status_name")] = QStringLiteral("已成");
        rows_[421] << o;
    }
    // The delivery list (交割单) settles the same deals as the history of deals: one line
    // per deal with its fees and the money it moved.
    for (const QueryRow& deal : rows_[411]) {
        QueryRow d = deal;
        const double balance = axp::leadingDouble(deal.at(QStringLiteral("business_balance")));
        const double fare = axp::leadingDouble(deal.count(QStringLiteral("fare0")) ? deal.at(QStringLiteral("fare0")) : QString());
        const bool buy = deal.count(QStringLiteral("entrust_bs")) && deal.at(QStringLiteral("entrust_bs")) == QLatin1String("1");
        d[QStringLiteral("occur_balance")] = axp::fixedText(buy ? -(balance + fare) : balance - fare, 2);
        rows_[308] << d;
    }
    // Numbers allotted to the customer's new-stock subscriptions.
    rows_[406] = {{{"init_date", day(4)}, {"stock_name", "乙新股"}, {"stock_code", "732002"}, {"occur_amount", "5"},
                   {"begin_serial", "100012001"}, {"stock_account", "A0002"}, {"exchange_type", "1"}}};
    // The account's bank transfers of the past days.
    rows_[418] = {{{"date", day(5)}, {"time", "93015"}, {"trans_name", "银行转证券"}, {"occur_balance", "5000.00"},
                   {"bank_trans_status_name", "成功"}, {"bank_name", "固盛银行"}, {"money_type", "0"}, {"serial_no", "T501"}},
                  {{"date", day(2)}, {"time", "141002"}, {"trans_name", "证券转银行"}, {"occur_balance", "2000.00"},
                   {"bank_trans_status_name", "成功"}, {"bank_name", "固盛银行"}, {"money_type", "0"}, {"serial_no", "T502"}}};
    for (int f : kFunctions)
        peer_.addHandler(kSystem, f, [this, f](const Request& r) -> std::optional<Answer> {
            return titledAnswer(r, querySchema(f), inRange(r, rows_[f], dateColumnOf(f)));
        });
    rows_[7767] = {{{"money_type", "2"}, {"money_name", "港币"}, {"enable_balance", "52000.00"},
                    {"fetch_balance", "50000.00"}, {"market_value", "18800.00"}, {"asset_balance", "70800.00"}}};
    rows_[392] = {{{"exchange_type", "G"}, {"initial_quota", "10500000000.00"}, {"remain_quota", "9300000000.00"},
                   {"quota_status", "额度可用"}}};
    rows_[7760] = {{{"money_type", "2"}, {"buy_rate", "0.9120"}, {"sell_rate", "0.8620"}, {"settle_rate", "0.8870"},
                    {"init_date", day(0)}}};
    for (int f : kDetailFunctions)
        peer_.addHandler(kSystem, f, [this, f](const Request& r) -> std::optional<Answer> {
            return titledAnswer(r, querySchema(f), rows_[f]);
        });
    // The credit asset detail: titles only until a test gives the account a record.
    peer_.addHandler(112, 28324, [this](const Request& r) -> std::optional<Answer> {
        return titledAnswer(r, querySchema(28324), rows_[28324]);
    });
    // The credit upper bound of the account is the margin account's (28325).
    peer_.addHandler(kSystem, 28900, [](const Request& r) -> std::optional<Answer> {
        Answer a;
        a.columns = QStringList{"stock_code", "high_amount"};
        a.rows = {{r.value(QStringLiteral("stock_code")), QStringLiteral("30000")}};
        return a;
    });
    peer_.addHandler(kSystem, 28901, [this](const Request& r) -> std::optional<Answer> {
        Answer a;
        const QString amount = r.value(QStringLiteral("entrust_amount"));
        if (axp::leadingInteger(amount) <= 0) {
            a.columns = QStringList{"error_no", "error_info"};
            a.rows = {{QStringLiteral("-61"), QStringLiteral("委托数量错误")}};
            return a;
        }
        const QString number = QString::number(5001 + fundOrders_.size());
        fundOrders_ << QueryRow{{"entrust_no", number}, {"stock_code", r.value(QStringLiteral("stock_code"))},
                                {"entrust_amount", amount}, {"entrust_prop", r.value(QStringLiteral("entrust_prop"))}};
        a.columns = QStringList{"entrust_no"};
        a.rows = {{number}};
        return a;
    });
}

QueryCounter::~QueryCounter()
{
    for (int f : kFunctions)
        peer_.removeHandler(kSystem, f);
    for (int f : kDetailFunctions)
        peer_.removeHandler(kSystem, f);
    peer_.removeHandler(112, 28324);
    peer_.removeHandler(kSystem, 28900);
    peer_.removeHandler(kSystem, 28901);
}

} // namespace axpeer
