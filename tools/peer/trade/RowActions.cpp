#include "peer/trade/RowActions.h"

#include "platform/NumberText.h"

#include "peer/trade/TitledQuery.h"
#include "peer/trade/TradeCounter.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"

#include <algorithm>
#include <QJsonDocument>
#include <QJsonObject>

namespace axpeer {

std::vector<std::pair<int, int>> RowActions::functions()
{
    std::vector<std::pair<int, int>> out{{103, 334}, {112, 9017}, {14, 834013}, {14, 834025}};
    for (int fn : {28369, 10414, 10075, 10493, 8112, 10314, 10313, 10011, 10012, 9052, 28518, 28521, 28513, 7765, 7703, 7704, 7705, 7706,
                   28760, 7798, 7607, 7711, 28528, 28431, 28430, 13004, 7476})
        out.emplace_back(103, fn);
    return out;
}


namespace {

// The lists whose rows offer an action: columns (name|full title|short title) and the
// fixture's rows, each a "column=value" text joined by ";" ("#" is the row's number).
struct ListSpec {
    int system, function;
    std::initializer_list<const char*> schema;
    std::initializer_list<const char*> rows;
};

const ListSpec kLists[] = {
    // Share-transfer market orders that can be cancelled.
    {103, 333,
     {"stock_name|证券名称|名称", "bs_name|买卖方向|买卖", "entrust_price|委托价格|价格", "entrust_amount|委托数量|数量",
      "status_name|委托状态|状态", "entrust_no|委托编号|编号", "stock_code|证券代码|", "stock_account|股东账号|",
      "exchange_type||", "entrust_bs||", "cancel_flag||", "position_str||"},
     {"stock_name=甲挂牌;bs_name=买入;entrust_bs=1;entrust_price=2.500;entrust_amount=1000;status_name=已报;entrust_no=#;"
      "stock_code=430001;stock_account=C0001;exchange_type=9;cancel_flag=1"}},
    // Securities products: subscriptions, reserved subscriptions, transfer orders (the
    // counter's and the product channel's functions).
    {103, 10452, {}, {}},
    {103, 834019, {}, {}},
    {103, 10076, {}, {}},
    {103, 834031, {}, {}},
    {103, 10453,
     {"prod_name|产品名称|名称", "prod_code|产品代码|代码", "entrust_price|委托价格|价格", "entrust_amount|委托数量|数量",
      "status_name|委托状态|状态", "entrust_no|委托编号|编号", "position_str||"},
     {"prod_name=乙收益凭证;prod_code=SP1001;entrust_price=1.0000;entrust_amount=5000;status_name=已报;entrust_no=#"}},
    {103, 834020, {}, {}},
    // Trust, bank and service products.
    {103, 8152, {}, {}},
    {103, 10352, {}, {}},
    {103, 10351,
     {"prod_name|产品名称|名称", "prod_code|产品代码|代码", "current_amount|持有份额|份额", "status_name|状态|状态",
      "allot_no|申请编号|编号", "prodta_no|TA编号|", "position_str||"},
     {"prod_name=丙理财;prod_code=BP2001;current_amount=30000;status_name=持有;allot_no=#;prodta_no=BK"}},
    {103, 10050,
     {"prod_name|产品名称|名称", "prod_code|产品代码|代码", "original_appno|原申请编号|申请编号", "status_name|状态|状态",
      "position_str||"},
     {"prod_name=丁资讯服务;prod_code=SV3001;original_appno=#;status_name=有效"}},
    {103, 10051, {}, {}},
    // Refinancing: promises (on the credit counter) and lending orders.
    {112, 9018,
     {"stock_name|证券名称|名称", "stock_code|证券代码|代码", "entrust_amount|数量|数量", "status_name|状态|状态",
      "refpreapply_id|申请编号|编号", "position_str||"},
     {"stock_name=鹏丰银行;stock_code=600000;entrust_amount=1000;status_name=已报;refpreapply_id=#"}},
    {103, 9055,
     {"stock_name|证券名称|名称", "stock_code|证券代码|代码", "entrust_amount|数量|数量", "status_name|状态|状态",
      "entrust_no|委托编号|编号", "allot_no|申请编号|", "position_str||"},
     {"stock_name=鹏丰银行;stock_code=600000;entrust_amount=1000;status_name=已报;entrust_no=#;allot_no=L1"}},
    // The daily cash product: holdings to terminate, termination reservations, draw-downs.
    {103, 28519,
     {"stock_name|产品名称|名称", "entrust_balance|金额|金额", "entrust_date|日期|委托日期", "status_name|状态|状态",
      "entrust_no|委托编号|编号", "exchange_type||", "stock_account||", "cancel_flag||", "position_str||"},
     {"stock_name=日日金;entrust_balance=20000.00;entrust_date=$today;status_name=有效;entrust_no=#;exchange_type=1;"
      "stock_account=A0002;cancel_flag=1"}},
    {103, 28512, {}, {}},
    {103, 28514,
     {"stock_name|产品名称|名称", "occur_balance|金额|金额", "entrust_date|日期|委托日期", "status_name|状态|状态",
      "serial_no|流水号|编号", "position_str||"},
     {"stock_name=日日金;occur_balance=5000.00;entrust_date=$today;status_name=预约;serial_no=#"}},
    // Connect orders that can be cancelled.
    {103, 7768,
     {"stock_name|证券名称|名称", "bs_name|买卖方向|买卖", "entrust_price|委托价格|价格", "entrust_amount|委托数量|数量",
      "status_name|委托状态|状态", "entrust_no|委托编号|编号", "stock_account||", "exchange_type||", "entrust_bs||",
      "withdraw_flag||", "position_str||"},
     {"stock_name=棠星控股;stock_code=00700;bs_name=买入;entrust_bs=1;entrust_price=380.000;entrust_amount=100;"
      "business_amount=0;entrust_status=2;status_name=已报;entrust_no=#;entrust_date=$today;init_date=$today;"
      "entrust_time=093512;stock_account=H0001;exchange_type=G;withdraw_flag=1"}},
    // Pledge financing: orders (7787) and contracts (7786) of both products.
    {103, 7787,
     {"stock_name|证券名称|名称", "entrust_balance|金额|金额", "entrust_date|日期|委托日期", "status_name|状态|状态",
      "entrust_no|委托编号|编号", "exchange_type||", "funder_type||", "cancel_flag||", "position_str||"},
     {"stock_name=鹏丰银行;entrust_balance=50000.00;entrust_date=$today;status_name=已报;entrust_no=#;exchange_type=1;"
      "funder_type=02;cancel_flag=1",
      "stock_name=沛安银行;entrust_balance=30000.00;entrust_date=$today;status_name=已报;entrust_no=#;exchange_type=2;"
      "funder_type=01;cancel_flag=1"}},
    {103, 7786,
     {"stock_name|证券名称|名称", "entrust_balance|金额|金额", "date_back|到期日|到期日", "status_name|状态|状态",
      "join_contract_id|合约编号|编号", "contract_id||", "exchange_type||", "funder_no||", "srp_kind||",
      // the pledge-financing pages' figures of a contract
      "stock_code||", "funder_type||", "margin_alert_ratio||", "av_margin_ratio||", "real_back_balance||",
      "position_str||"},
     {"stock_name=鹏丰银行;entrust_balance=50000.00;date_back=$date+30;status_name=有效;join_contract_id=#;contract_id=#;"
      "exchange_type=1;funder_no=2;srp_kind=",
      "stock_name=沛安银行;entrust_balance=30000.00;date_back=$date+30;status_name=有效;join_contract_id=#;contract_id=#;"
      "exchange_type=2;funder_no=1;srp_kind="}},
    // After-hours fund orders.
    {103, 7630,
     {"stock_name|基金名称|名称", "stock_code|基金代码|代码", "entrust_amount|委托数量|数量", "status_name|状态|状态",
      "entrust_no|委托编号|编号", "exchange_type||", "cancel_flag||", "position_str||"},
     {"stock_name=戊上证LOF;stock_code=501001;entrust_amount=1000;status_name=已报;entrust_no=#;exchange_type=1;cancel_flag=1"}},
    // ETF subscriptions and redemptions, the exchange money fund's, share and cash purchases.
    {103, 7723,
     {"stock_name|证券名称|名称", "stock_code|证券代码|代码", "entrust_amount|委托数量|数量", "status_name|状态|状态",
      "entrust_no|委托编号|编号", "exchange_type||", "stock_account||", "etfcode_type||", "cancel_flag||", "position_str||"},
     {"stock_name=己ETF;stock_code=510010;entrust_amount=100000;status_name=已报;entrust_no=#;exchange_type=1;"
      "stock_account=A0002;etfcode_type=0;cancel_flag=1"}},
    {103, 28529,
     {"stock_name|证券名称|名称", "stock_code|证券代码|代码", "entrust_amount|委托数量|数量", "status_name|状态|状态",
      "entrust_no|委托编号|编号", "exchange_type||", "cancel_flag||", "position_str||"},
     {"stock_name=庚货币ETF;stock_code=511990;entrust_amount=100;status_name=已报;entrust_no=#;exchange_type=1;cancel_flag=1"}},
    {103, 9838, {}, {}},
    {103, 9836,
     {"stock_name|证券名称|名称", "stock_code|证券代码|代码", "entrust_amount|委托数量|数量", "status_name|状态|状态",
      "entrust_no|委托编号|编号", "entrust_date|委托日期|", "exchange_type||", "stock_account||", "etfcode_type||",
      "component_code||", "cancel_flag||", "position_str||"},
     {"stock_name=己ETF;stock_code=510010;entrust_amount=100000;status_name=已报;entrust_no=#;entrust_date=$today;"
      "exchange_type=1;stock_account=A0002;etfcode_type=1;component_code=600000;cancel_flag=1"}},
    // Cash-management registrations, cancelled by 7476 (one registration per product).
    {103, 7470,
     {"fund_name|产品名称|名称", "fund_code|产品代码|代码", "company_name|基金公司|公司", "ofcash_balance|保留金额|保留金额",
      "ofcash_status|状态|状态", "expiry_date|到期日期|", "pause_expiry_date|暂停截止日期|", "open_date|登记日期|",
      "stock_account|股东账号|", "fund_company||", "trans_account||", "entrust_no||", "position_str||"},
     {"fund_name=现金宝货币;fund_code=970#;fund_company=97;company_name=证券资产管理;ofcash_balance=5000.00;ofcash_status=0;"
      "expiry_date=00000000;open_date=20251101;stock_account=A0002;trans_account=T0001;entrust_no=C#"}},
    // Funds whose e-contract can be signed (on the mobile access server).
    {104, 653,
     {"fund_code|基金代码|代码", "fund_name|基金名称|名称", "fund_company|基金公司|", "ofund_type||", "position_str||"},
     {"fund_code=000021;fund_name=丙稳健债券;fund_company=01;ofund_type=0"}},
};

// The lists that share the columns of another one.
struct SameAs {
    int system, function, asSystem, asFunction;
};
const SameAs kSameAs[] = {{103, 834020, 103, 10453}, {103, 28512, 103, 28519}, {103, 9838, 103, 9836}};

// The product lists: subscriptions (10452, 834019), reserved ones (10076, 834031), the
// trust's (8152), the bank's (10352) and the service's orders (10051).
const char* const kProductSchema[] = {"prod_name|产品名称|名称", "prod_code|产品代码|代码", "entrust_balance|金额|金额",
                                      "status_name|状态|状态", "allot_no|申请编号|编号", "prodta_no|TA编号|",
                                      "withdraw_flag||", "cancel_flag||", "position_str||"};
const int kProductLists[][2] = {{103, 10452}, {103, 834019}, {103, 10076}, {103, 834031},
                                {103, 8152},  {103, 10352},  {103, 10051}};

// What an action does to the lists: the lists it acts on, and the request's columns that
// name the row ("request<row" when the row's column is named otherwise).
struct ActionSpec {
    int system, function;
    std::initializer_list<std::pair<int, int>> lists;
    const char* key;
};

const ActionSpec kActions[] = {
    {103, 334, {{103, 333}}, "entrust_no"},
    {103, 10414, {{103, 10452}}, "allot_no"},
    {14, 834013, {{103, 834019}, {103, 834031}}, "allot_no"},
    {103, 10075, {{103, 10076}}, "allot_no"},
    {103, 10493, {{103, 10453}}, "entrust_no"},
    {14, 834025, {{103, 834020}}, "entrust_no"},
    {103, 8112, {{103, 8152}}, "allot_no"},
    {103, 10314, {{103, 10352}}, "allot_no"},
    {103, 10313, {{103, 10351}}, "allot_no"},
    {103, 10011, {{103, 10050}}, "original_appno"},
    {103, 10012, {{103, 10051}}, "allot_no"},
    {112, 9017, {{112, 9018}}, "refpreapply_id"},
    {103, 9052, {{103, 9055}}, "entrust_no"},
    {103, 28518, {{103, 28519}}, "serial_no<entrust_no"},
    {103, 28521, {{103, 28512}}, "serial_no<entrust_no"},
    {103, 28513, {{103, 28514}}, "entrust_balance<occur_balance"},
    {103, 7765, {{103, 7768}}, "entrust_no"},
    {103, 28760, {{103, 7787}}, "entrust_no"},
    {103, 7798, {{103, 7786}}, "join_contract_id"},
    {103, 7607, {{103, 7630}}, "entrust_no"},
    {103, 7711, {{103, 7723}}, "entrust_no"},
    {103, 28528, {{103, 28529}}, "entrust_no"},
    {103, 28431, {{103, 9838}}, "entrust_no"},
    {103, 28430, {{103, 9836}}, "entrust_no"},
    {103, 7476, {{103, 7470}}, "fund_code"},
};

const ListSpec* listSpec(int system, int function)
{
    for (const SameAs& a : kSameAs)
        if (a.system == system && a.function == function)
            return listSpec(a.asSystem, a.asFunction);
    for (const ListSpec& l : kLists)
        if (l.system == system && l.function == function)
            return &l;
    return nullptr;
}

bool isProductList(int system, int function)
{
    for (const auto& l : kProductLists)
        if (l[0] == system && l[1] == function)
            return true;
    return false;
}

QuerySchema schemaOfList(int system, int function)
{
    if (isProductList(system, function)) {
        QuerySchema s;
        for (const char* c : kProductSchema) {
            const QStringList parts = QString::fromUtf8(c).split(QLatin1Char('|'));
            s.append({parts.value(0), parts.value(1), parts.value(2)});
        }
        return s;
    }
    const ListSpec* spec = listSpec(system, function);
    return spec ? schemaOf(spec->schema) : QuerySchema();
}

// The fixture's row texts of a list.
QStringList fixtureRowsOf(int system, int function)
{
    if (isProductList(system, function))
        return {QStringLiteral("prod_name=乙收益凭证;prod_code=SP1001;entrust_balance=50000.00;status_name=已报;allot_no=#;"
                               "prodta_no=T1;withdraw_flag=1;cancel_flag=1")};
    QStringList out;
    if (const ListSpec* spec = listSpec(system, function))
        for (const char* r : spec->rows)
            out << QString::fromUtf8(r);
    return out;
}

QueryRow rowFromText(const QString& text, const QString& number)
{
    const QDate today = axp::Clock::current().wallNow().date();
    QueryRow row;
    for (const QString& pair : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        QString v = pair.mid(eq + 1);
        if (v.contains(QLatin1Char('#')))
            v.replace(QLatin1Char('#'), number);
        else if (v == QLatin1String("$today"))
            v = today.toString(QStringLiteral("yyyyMMdd"));
        else if (v.startsWith(QLatin1String("$date+")))
            v = today.addDays(v.mid(6).toInt()).toString(QStringLiteral("yyyyMMdd"));
        row[pair.left(eq)] = v;
    }
    return row;
}

const ActionSpec* actionSpec(int system, int function)
{
    for (const ActionSpec& a : kActions)
        if (a.system == system && a.function == function)
            return &a;
    return nullptr;
}

} // namespace

std::vector<std::pair<int, int>> RowActions::lists()
{
    std::vector<std::pair<int, int>> out;
    for (const ListSpec& l : kLists)
        out.emplace_back(l.system, l.function);
    return out;
}

QList<QueryRow>& RowActions::listRows(int system, int function) { return lists_[{system, function}]; }

int RowActions::done(int system, int function) const
{
    const auto it = done_.find({system, function});
    return it == done_.end() ? 0 : it->second;
}

QString RowActions::restock(int system, int function)
{
    const QStringList texts = fixtureRowsOf(system, function);
    if (texts.isEmpty())
        return {};
    // A fresh number for each row put back: a row acted on once is never offered again.
    const QString number = QString::number(900 + ++restocked_);
    QueryRow row = rowFromText(texts.front(), number);
    lists_[{system, function}].prepend(row);
    return number;
}

std::optional<Answer> RowActions::listAnswer(const Request& r)
{
    // The mobile access server keeps no trading session.
    if (r.system != 104)
        if (auto refusal = counter_.admit(r, nullptr))
            return refusal;
    return titledAnswer(r, schemaOfList(r.system, r.function), lists_[{r.system, r.function}]);
}

std::optional<Answer> RowActions::bookAction(const Request& r)
{
    const ActionSpec* spec = actionSpec(r.system, r.function);
    if (!spec)
        return std::nullopt;
    const QString key = QString::fromLatin1(spec->key);
    const QString requestColumn = key.section(QLatin1Char('<'), 0, 0);
    const QString rowColumn = key.contains(QLatin1Char('<')) ? key.section(QLatin1Char('<'), 1) : requestColumn;
    const QString wanted = r.value(requestColumn);
    for (const auto& list : spec->lists) {
        QList<QueryRow>& rows = lists_[list];
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const auto it = rows[i].find(rowColumn);
            if (it == rows[i].end() || it->second != wanted || wanted.isEmpty())
                continue;
            const QueryRow row = rows.takeAt(i);
            if (rowTaken)
                rowTaken(list.first, list.second, row);
            ++done_[{r.system, r.function}];
            taken_.insert(QString::number(r.function) + QLatin1Char('/') + wanted);
            return std::nullopt; // taken out: the action is answered as accepted
        }
    }
    // A row an earlier day left: its day is over.
    for (const auto& list : spec->lists)
        if (const auto e = earlier_.find(list); e != earlier_.end() && !wanted.isEmpty())
            for (const QueryRow& row : e->second)
                if (const auto it = row.find(rowColumn); it != row.end() && it->second == wanted) {
                    Answer a;
                    a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")};
                    a.rows = {{QString::number(kErrRefused), QStringLiteral("非当日委托，不能撤单")}};
                    return a;
                }
    // A row the book took out already: refused, so that a request sent twice shows. A
    // number the book never held is accepted as before.
    if (!wanted.isEmpty() && taken_.count(QString::number(r.function) + QLatin1Char('/') + wanted)) {
        Answer a;
        a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")};
        a.rows = {{QString::number(kErrRefused), QStringLiteral("委托不存在或已撤销")}};
        return a;
    }
    return std::nullopt;
}

RowActions::RowActions(Peer& peer, TradeCounter& counter) : peer_(peer), counter_(counter)
{
    // The lists' books, each with its fixture's rows.
    int number = 0;
    for (const auto& [sys, fn] : lists()) {
        for (const QString& text : fixtureRowsOf(sys, fn))
            lists_[{sys, fn}] << rowFromText(text, QStringLiteral("%1").arg(++number + 800));
        peer_.addHandler(sys, fn, [this](const Request& r) { return listAnswer(r); });
    }
    for (const auto& [sys, fn] : functions())
        peer_.addHandler(sys, fn, [this](const Request& r) { return accept(r); });
    peer_.addHandler(103, 7700, [this](const Request& r) { return repoProduct(r); });
    // The customer's quoted repo contracts, dated around today, and one order of today.
    const QDate today = axp::Clock::current().wallNow().date();
    auto day = [&](int d) { return today.addDays(d).toString(QStringLiteral("yyyyMMdd")); };
    RepoContract first;
    first.serialNo = QStringLiteral("R1");
    first.stockCode = QStringLiteral("204001");
    first.stockName = QStringLiteral("GC001");
    first.exchangeType = QStringLiteral("1");
    first.stockAccount = QStringLiteral("A0001");
    first.entrustDate = day(-3);
    first.dateBack = day(4);
    first.balance = QStringLiteral("100000.00");
    first.expireRate = QStringLiteral("2.800");
    first.preendRate = QStringLiteral("1.500");
    first.canPostpone = QStringLiteral("13");
    RepoContract second = first;
    second.serialNo = QStringLiteral("R2");
    second.stockCode = QStringLiteral("204007");
    second.stockName = QStringLiteral("GC007");
    second.entrustDate = day(-1);
    second.dateBack = day(6);
    second.balance = QStringLiteral("50000.00");
    second.expireRate = QStringLiteral("3.100");
    second.reserved = true; // its early buy-back already reserved
    second.preDate = day(5);
    repoContracts = {first, second};
    repoOrders = {{QStringLiteral("B1"), QStringLiteral("204001"), QStringLiteral("GC001"), QStringLiteral("1"),
                   QStringLiteral("A0001"), day(0), QStringLiteral("20000.00"), false}};
    for (int fn : {7721, 7727, 28351, 28352})
        peer_.addHandler(103, fn, [this](const Request& r) { return repoContractList(r); });
    peer_.addHandler(103, 7720, [this](const Request& r) { return repoOrderList(r); });
    peer_.addHandler(103, 7750, [this](const Request& r) { return repoOrderList(r); });
    // An order of an earlier day, for the history of orders.
    repoOrders << RepoOrder{QStringLiteral("B0"), QStringLiteral("204007"), QStringLiteral("GC007"), QStringLiteral("1"),
                            QStringLiteral("A0001"), day(-3), QStringLiteral("50000.00"), false};
}

const RowActions::RepoContract* RowActions::repoContract(const QString& serialNo) const
{
    for (const RepoContract& c : repoContracts)
        if (c.serialNo == serialNo)
            return &c;
    return nullptr;
}

std::optional<Answer> RowActions::repoContractList(const Request& r)
{
    if (auto refusal = counter_.admit(r, nullptr))
        return refusal;
    static const QuerySchema schema = schemaOf(
        {"stock_name|产品名称|名称", "entrust_balance|金额|金额", "date_back|到期日期|到期", "stock_code|产品代码|代码",
         "expire_year_rate|到期年收益率|年收益率", "entrust_date|委托日期|起始日", "serial_no|合同序号|",
         "preend_year_rate|提前购回年收益率|", "pre_date|预约日期|", "stock_account|股东账号|", "exchange_type||",
         "entrust_no||", "init_date||", "advance_buy_flag||", "appterm_flag||", "prev_status||", "can_postpone_flag||",
         "position_str||"});
    // The renewal list shows what was asked of each contract's renewal where the others
    // show the yearly rate.
    static const QuerySchema renewals = schemaOf(
        {"stock_name|产品名称|名称", "entrust_balance|金额|金额", "date_back|到期日期|到期", "stock_code|产品代码|代码",
         "postpone_status_name|续约状态|续约", "entrust_date|委托日期|起始日", "end_date|续约到期日期|",
         "expire_year_rate|到期年收益率|", "serial_no|合同序号|", "preend_year_rate|提前购回年收益率|", "pre_date|预约日期|",
         "stock_account|股东账号|", "exchange_type||", "entrust_no||", "init_date||", "advance_buy_flag||", "appterm_flag||",
         "prev_status||", "can_postpone_flag||", "postpone_status||", "position_str||"});
    const bool advanceOnly = r.value(QStringLiteral("advance_buy_flag")) == QLatin1String("1");
    const QString serial = r.function == 7721 ? r.value(QStringLiteral("serial_no")) : QString();
    QList<QueryRow> rows;
    for (const RepoContract& c : repoContracts) {
        if (c.boughtBack || (!serial.isEmpty() && c.serialNo != serial))
            continue;
        if ((r.function == 28351 && c.reserved) || (r.function == 28352 && !c.reserved) ||
            (r.function == 7721 && advanceOnly && !c.advanceBuy))
            continue;
        QueryRow q;
        q[QStringLiteral("stock_name")] = c.stockName;
        q[QStringLiteral("entrust_balance")] = c.balance;
        q[QStringLiteral("date_back")] = c.dateBack;
        q[QStringLiteral("stock_code")] = c.stockCode;
        q[QStringLiteral("expire_year_rate")] = c.expireRate;
        q[QStringLiteral("preend_year_rate")] = c.preendRate;
        q[QStringLiteral("entrust_date")] = c.entrustDate;
        q[QStringLiteral("init_date")] = c.entrustDate;
        q[QStringLiteral("serial_no")] = c.serialNo;
        q[QStringLiteral("entrust_no")] = c.serialNo;
        q[QStringLiteral("pre_date")] = c.preDate;
        q[QStringLiteral("stock_account")] = c.stockAccount;
        q[QStringLiteral("exchange_type")] = c.exchangeType;
        q[QStringLiteral("advance_buy_flag")] = c.advanceBuy ? QStringLiteral("1") : QStringLiteral("0");
        q[QStringLiteral("appterm_flag")] = c.reserved ? QStringLiteral("0") : QStringLiteral("1");
        q[QStringLiteral("prev_status")] = c.reserved ? QStringLiteral("4") : QStringLiteral("0");
        q[QStringLiteral("can_postpone_flag")] = c.canPostpone;
        using Renewal = RepoContract::Renewal;
        q[QStringLiteral("postpone_status")] = QString::number(int(c.renewal));
        q[QStringLiteral("postpone_status_name")] = c.renewal == Renewal::Renewed   ? QStringLiteral("已续约")
                                                    : c.renewal == Renewal::Stopped ? QStringLiteral("已终止续约")
                                                                                    : QStringLiteral("未续约");
        q[QStringLiteral("end_date")] = c.renewal == Renewal::Renewed ? c.renewedTo : QString();
        rows << q;
    }
    return titledAnswer(r, r.function == 7727 ? renewals : schema, rows);
}

std::optional<Answer> RowActions::repoOrderList(const Request& r)
{
    if (auto refusal = counter_.admit(r, nullptr))
        return refusal;
    static const QuerySchema schema = schemaOf(
        {"stock_name|产品名称|名称", "entrust_balance|委托金额|金额", "entrust_date|委托日期|日期",
         "status_name|委托状态|状态", "stock_code|产品代码|代码", "type_name|委托类别|类别", "entrust_no|委托编号|",
         "entrust_type||",
         "stock_account|股东账号|", "exchange_type||", "cancel_flag||", "can_postpone_flag||", "position_str||"});
    // Today's orders (7720), or the orders within the dates asked (7750).
    const QString today = axp::Clock::current().wallNow().date().toString(QStringLiteral("yyyyMMdd"));
    const QString from = r.value(QStringLiteral("start_date")), to = r.value(QStringLiteral("end_date"));
    QList<QueryRow> rows;
    for (const RepoOrder& o : repoOrders) {
        if (r.function == 7720 ? o.entrustDate != today
                               : (!from.isEmpty() && o.entrustDate < from) || (!to.isEmpty() && o.entrustDate > to))
            continue;
        QueryRow q;
        q[QStringLiteral("stock_name")] = o.stockName;
        q[QStringLiteral("entrust_balance")] = o.balance;
        q[QStringLiteral("entrust_date")] = o.entrustDate;
        q[QStringLiteral("status_name")] = o.cancelled ? QStringLiteral("已撤") : QStringLiteral("已报");
        q[QStringLiteral("stock_code")] = o.stockCode;
        q[QStringLiteral("entrust_type")] = QStringLiteral("1");
        q[QStringLiteral("type_name")] = QStringLiteral("买入");
        q[QStringLiteral("entrust_no")] = o.entrustNo;
        q[QStringLiteral("stock_account")] = o.stockAccount;
        q[QStringLiteral("exchange_type")] = o.exchangeType;
        q[QStringLiteral("cancel_flag")] = o.cancelled ? QStringLiteral("0") : QStringLiteral("1");
        q[QStringLiteral("can_postpone_flag")] = QStringLiteral("0");
        rows << q;
    }
    return titledAnswer(r, schema, rows);
}

void RowActions::nextDay()
{
    // The exchange's day, which the books open anew.
    const QString today = axp::exchangeToday().toString(QStringLiteral("yyyyMMdd"));
    // The lists of the day's orders (ETF purchases and redemptions, cash subscriptions, share
    // purchases, connect orders, promise applications, lending orders, pledge-financing
    // orders, after-hours fund orders): a row dated before today leaves them.
    for (const std::pair<int, int> list : {std::pair{103, 7723}, std::pair{103, 9836}, std::pair{103, 9838}, std::pair{103, 7768},
                                           std::pair{112, 9018}, std::pair{103, 9055}, std::pair{103, 7787}, std::pair{103, 7630}}) {
        const auto it = lists_.find(list);
        if (it == lists_.end())
            continue;
        QList<QueryRow>& rows = it->second;
        for (qsizetype i = 0; i < rows.size();) {
            QString date;
            for (const char* column : {"entrust_date", "init_date", "curr_date"})
                if (const auto d = rows[i].find(QString::fromLatin1(column)); date.isEmpty() && d != rows[i].end())
                    date = d->second;
            if (!date.isEmpty() && date < today)
                earlier_[list] << rows.takeAt(i);
            else
                ++i;
        }
    }
    // The repo buys of earlier days hold their money as contracts, not as orders.
    for (auto it = repoHeldBy.begin(); it != repoHeldBy.end();) {
        const auto o = std::find_if(repoOrders.cbegin(), repoOrders.cend(), [&](const RepoOrder& x) { return x.entrustNo == it->first; });
        it = o == repoOrders.cend() || o->entrustDate < today ? repoHeldBy.erase(it) : std::next(it);
    }
}

std::optional<Answer> RowActions::repoAction(const Request& r)
{
    auto refused = [](const QString& info) {
        Answer a;
        a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")};
        a.rows = {{QString::number(kErrRefused), info}};
        return a;
    };
    auto accepted = [this](const char* column) {
        const QString number = QString::number(next_++);
        Answer a;
        a.columns = QStringList{QStringLiteral("error_no"), QString::fromLatin1(column)};
        a.rows = {{QStringLiteral("0"), number}};
        return a;
    };
    if (r.function == 7703) {
        for (RepoOrder& o : repoOrders)
            if (o.entrustNo == r.value(QStringLiteral("entrust_no"))) {
                if (o.cancelled)
                    return refused(QStringLiteral("该委托已撤单"));
                // An order of an earlier day is its contract now.
                if (o.entrustDate < axp::Clock::current().wallNow().date().toString(QStringLiteral("yyyyMMdd")))
                    return refused(QStringLiteral("非当日委托，不能撤单"));
                o.cancelled = true;
                if (const auto held = repoHeldBy.find(o.entrustNo); held != repoHeldBy.end()) {
                    counter_.moveCash(held->second, axp::leadingDouble(o.balance));
                    if (const auto c = counter_.capitalOf(held->second, QStringLiteral("0")); c && !o.fetchHeld.isEmpty()) {
                        const double fetch = std::min(axp::leadingDouble(c->fetch) + axp::leadingDouble(o.fetchHeld), axp::leadingDouble(c->enable));
                        counter_.setCapital(held->second, QStringLiteral("0"), c->current, c->enable, axp::fixedText(fetch, 2), c->marketValue);
                    }
                    if (repoReleased)
                        repoReleased(axp::leadingDouble(o.balance));
                    repoContracts.removeIf([&](const RepoContract& k) { return k.serialNo == QStringLiteral("H") + o.entrustNo; });
                    repoHeldBy.erase(held);
                }
                return accepted("entrust_no");
            }
        return std::nullopt;
    }
    RepoContract* c = nullptr;
    for (RepoContract& k : repoContracts)
        if (k.serialNo == r.value(QStringLiteral("serial_no")))
            c = &k;
    if (!c)
        return std::nullopt;
    if (c->boughtBack)
        return refused(QStringLiteral("该合约已购回"));
    if (r.function == 7704) {
        // A part of the contract's amount (the Shenzhen early buy-back) lowers it; the
        // whole amount, or none named, buys it back.
        const QString asked = r.value(QStringLiteral("entrust_balance"));
        const qint64 cents = qRound64(axp::leadingDouble(asked) * 100), all = qRound64(axp::leadingDouble(c->balance) * 100);
        if (!asked.isEmpty() && cents > all)
            return refused(QStringLiteral("回购金额超过可回购金额"));
        if (!asked.isEmpty() && cents > 0 && cents < all)
            c->balance = axp::fixedText(double(all - cents) / 100.0, 2);
        else
            c->boughtBack = true;
        return accepted("entrust_no");
    }
    if (r.function == 7705) {
        if (r.value(QStringLiteral("qrp_pre_type")) == QLatin1String("1")) {
            if (!c->reserved)
                return refused(QStringLiteral("该合约没有提前购回预约"));
            c->reserved = false;
            c->preDate.clear();
        } else {
            if (c->reserved)
                return refused(QStringLiteral("该合约已预约提前购回"));
            c->reserved = true;
            c->preDate = r.value(QStringLiteral("pre_date")).isEmpty() ? c->dateBack : r.value(QStringLiteral("pre_date"));
        }
        return accepted("serial_no");
    }
    if (r.function == 7706) {
        // Renew, stop renewing or change the end date: what the contract still offers.
        const QString change = r.value(QStringLiteral("qrp_change_type"));
        const QString end = r.value(QStringLiteral("end_date"));
        using Renewal = RepoContract::Renewal;
        if (change == QLatin1String("1")) {
            c->canPostpone = QStringLiteral("1");
            c->renewal = Renewal::Stopped;
            c->renewedTo.clear();
            return accepted("serial_no");
        }
        // A renewal ends after the contract's own expiry, never before it.
        if (!end.isEmpty() && end <= c->dateBack)
            return refused(QStringLiteral("续约到期日期须晚于合约到期日期"));
        if (change == QLatin1String("0"))
            c->canPostpone = QStringLiteral("3");
        c->renewal = Renewal::Renewed;
        c->renewedTo = end;
        return accepted("serial_no");
    }
    return std::nullopt;
}

std::optional<Answer> RowActions::repoProduct(const Request& r)
{
    if (auto refusal = counter_.admit(r, nullptr))
        return refusal;
    const QString code = r.value(QStringLiteral("stock_code")).isEmpty() ? QStringLiteral("204001") : r.value(QStringLiteral("stock_code"));
    Answer a;
    a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("stock_code"), QStringLiteral("stock_name"),
                            QStringLiteral("exchange_type"), QStringLiteral("appterm_date_flag"), QStringLiteral("end_date_flag")};
    a.rows = {{QStringLiteral("0"), code, QStringLiteral("报价回购"), QStringLiteral("1"), apptermDate_ ? QStringLiteral("1") : QStringLiteral("0"),
               endDate_ ? QStringLiteral("1") : QStringLiteral("0")}};
    return a;
}

RowActions::~RowActions()
{
    for (const auto& [sys, fn] : lists())
        peer_.removeHandler(sys, fn);
    peer_.removeHandler(103, 7700);
    for (int fn : {7720, 7721, 7727, 7750, 28351, 28352})
        peer_.removeHandler(103, fn);
    for (const auto& [sys, fn] : functions())
        peer_.removeHandler(sys, fn);
}

void RowActions::refuseNext(int system, int function, int errorNo, const QString& info, const QString& number)
{
    refuse_[{system, function}] = {errorNo, info, number};
}

void RowActions::answerWithoutNumberNext(int system, int function)
{
    bare_[{system, function}] = true;
}

namespace {
// The product channel (system 14) answers one JSON object in the text column
// "json_result" instead of dataset columns.
Answer asJson(const Answer& plain)
{
    QJsonObject o;
    if (!plain.rows.empty())
        for (qsizetype i = 0; i < plain.columns.size() && i < plain.rows.front().size(); ++i) {
            const QString& c = plain.columns[i];
            const QString& v = plain.rows.front()[i];
            if (c == QLatin1String("error_no"))
                o.insert(c, v.toInt());
            else
                o.insert(c, v);
        }
    Answer json;
    json.columns = QStringList{QStringLiteral("json_result")};
    json.rows = {{QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact))}};
    return json;
}
} // namespace

std::optional<Answer> RowActions::accept(const Request& r)
{
    std::optional<Answer> plain = acceptPlain(r);
    if (plain && r.system == 14 && !plain->columns.isEmpty() && !plain->columns.contains(QStringLiteral("json_result")))
        return asJson(*plain);
    return plain;
}

std::optional<Answer> RowActions::acceptPlain(const Request& r)
{
    // The product channel keeps its own sign-in: the securities counter's session token
    // is not its to check.
    TradeCounter::Account a;
    if (r.system != 14)
        if (auto refusal = counter_.admit(r, &a))
            return refusal;
    const std::pair<int, int> key{r.system, r.function};
    Answer answer;
    if (auto it = refuse_.find(key); it != refuse_.end()) {
        const Refusal f = it->second;
        refuse_.erase(it);
        // A refusal of the counter: the dataset carries the error (and maybe a number).
        answer.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")};
        QStringList row{QString::number(f.errorNo), f.info};
        if (!f.number.isEmpty()) {
            answer.columns << QStringLiteral("entrust_no");
            row << f.number;
        }
        answer.rows = {row};
        return answer;
    }
    if (r.system == 103 && r.function >= 7703 && r.function <= 7706)
        if (std::optional<Answer> booked = repoAction(r))
            return booked;
    if (std::optional<Answer> refused = bookAction(r))
        return refused;
    if (bare_.erase(key)) {
        answer.columns = QStringList{QStringLiteral("error_no")};
        answer.rows = {{QStringLiteral("0")}};
        return answer;
    }
    const QString number = QString::number(next_++);
    answer.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("entrust_no"), QStringLiteral("serial_no")};
    QStringList row{QStringLiteral("0"), number, number};
    if (r.function == 9017) {
        answer.columns << QStringLiteral("refpreapply_id");
        row << r.value(QStringLiteral("refpreapply_id"));
    }
    answer.rows = {row};
    return answer;
}

} // namespace axpeer
