#include "peer/trade/MarginAccount.h"

#include "peer/trade/QuerySchemas.h"
#include "peer/trade/TitledQuery.h"
#include "platform/NumberText.h"

#include <QDate>
#include <algorithm>

namespace axpeer {

namespace {

QString val(const Request& r, const char* column) { return r.value(QString::fromLatin1(column)).trimmed(); }

QString money(qint64 cents) { return axp::fixedQuotientText(cents, 100, 2); }
QString price(qint64 milli) { return axp::fixedQuotientText(milli, 1000, 3); }
qint64 centsOf(const QString& text) { return qint64(axp::leadingDouble(text) * 100.0 + 0.5); }
qint64 milliOf(const QString& text) { return qint64(axp::leadingDouble(text) * 1000.0 + 0.5); }
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")); }

// A refusal on the event and in the dataset, as the counter sends it.
Answer refused(const QString& info)
{
    Answer a;
    a.returnCode = -1;
    a.errorNo = MarginAccount::kErrRefused;
    a.errorInfo = info;
    a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")};
    a.rows = {{QString::number(MarginAccount::kErrRefused), info}};
    return a;
}

// A member's answer: one row of `pairs` after error_no "0".
Answer accepted(std::initializer_list<std::pair<const char*, QString>> pairs)
{
    Answer a;
    a.columns << QStringLiteral("error_no");
    QStringList row{QStringLiteral("0")};
    for (const auto& [column, value] : pairs) {
        a.columns << QString::fromLatin1(column);
        row << value;
    }
    a.rows << row;
    return a;
}

bool matches(const Request& r, const char* column, const QString& value)
{
    const QString wanted = val(r, column);
    return wanted.isEmpty() || wanted == value;
}

const QuerySchema& contractSchema()
{
    static const QuerySchema s = schemaOf({
        "serial_no|合同编号|合同编号", "init_date|开仓日期|日期", "exchange_type|交易类别|", "stock_account|股东账号|",
        "stock_code|证券代码|代码", "stock_name|证券名称|名称", "entrust_no|委托编号|", "entrust_price|委托价格|",
        "entrust_amount|委托数量|", "business_amount|成交数量|数量", "business_price|成交价格|",
        "business_balance|成交金额|金额", "business_fare|费用|", "real_compact_balance|未还金额|未还金额",
        "real_compact_amount|未还数量|", "real_compact_fare|未还费用|", "real_compact_interest|未还利息|",
        "debit_balance|负债金额|", "debit_balance_explicit|应还金额|", "debit_balance_sell|卖券还款负债|",
        "debit_amount|负债数量|", "ent_debit_amount|应还数量|", "debit_interest|负债利息|",
        "debit_return_balance|已还金额|", "debit_return_amount|已还数量|", "payback_return_amount|可还数量|",
        "transfer_return_amount|直接还券数量|", "compact_status||", "compact_status_name|合约状态|状态", "compact_type|合约类型|",
        "money_type|币种|", "position_str||"});
    return s;
}

} // namespace

MarginAccount::MarginAccount(Peer& peer, SessionCheck check) : peer_(peer), check_(std::move(check))
{
    const std::pair<int, std::optional<Answer> (MarginAccount::*)(const Request&)> handlers[] = {
        {704, &MarginAccount::entrust},      {707, &MarginAccount::cashRepay},   {708, &MarginAccount::stockReturn},
        {705, &MarginAccount::summary},      {720, &MarginAccount::financeDebts}, {721, &MarginAccount::financeDebts},
        {706, &MarginAccount::lendingDebts}, {722, &MarginAccount::lendingDebts}, {401, &MarginAccount::orders},
        {304, &MarginAccount::cancel},       {403, &MarginAccount::positions},
        {405, &MarginAccount::capital},
        {712, &MarginAccount::collateralIn}, {713, &MarginAccount::nonTrade},    {719, &MarginAccount::withdraw},
        {452, &MarginAccount::banks},        {500, &MarginAccount::bankTransfer}, {501, &MarginAccount::bankFlows},
        {502, &MarginAccount::bankBalance},  {702, &MarginAccount::buyable},      {703, &MarginAccount::lendable},
        {700, &MarginAccount::codeInfo},     {701, &MarginAccount::returnable},   {714, &MarginAccount::assureInfo},
        {730, &MarginAccount::contract},     {28572, &MarginAccount::quotaApply}, {28573, &MarginAccount::repaidMode},
        {28035, &MarginAccount::crossSeats}, {28036, &MarginAccount::crossPositions},
    };
    for (const auto& [fn, h] : handlers) {
        peer_.addHandler(kSystem, fn, [this, h = h](const Request& r) -> std::optional<Answer> {
            if (check_)
                if (std::optional<Answer> refusal = check_(r))
                    return refusal;
            return (this->*h)(r);
        });
        installed_.push_back(fn);
    }
    // The freeze pair of the collateral transfer lives on the normal counter.
    for (const auto& [fn, h] : {std::pair{711, &MarginAccount::freeze}, std::pair{718, &MarginAccount::unfreeze}}) {
        peer_.addHandler(103, fn, [this, h = h](const Request& r) -> std::optional<Answer> {
            if (check_)
                if (std::optional<Answer> refusal = check_(r))
                    return refusal;
            return (this->*h)(r);
        });
        installedOther_.emplace_back(103, fn);
    }
}

MarginAccount::~MarginAccount()
{
    for (int fn : installed_)
        peer_.removeHandler(kSystem, fn);
    for (const auto& [sys, fn] : installedOther_)
        peer_.removeHandler(sys, fn);
}

// --- fixture --------------------------------------------------------------------------------

void MarginAccount::setCash(const QString& fa, qint64 cents) { books_[fa].cashCents = cents; }
void MarginAccount::addPosition(const QString& fa, const Position& p) { books_[fa].positions.push_back(p); }
void MarginAccount::addBank(const QString& fa, const Bank& b) { books_[fa].banks.push_back(b); }

void MarginAccount::loadDefaultFixture()
{
    const QString fa = QStringLiteral("2001");
    setCash(fa, 10000000);
    addPosition(fa, {QStringLiteral("1"), QStringLiteral("E0001"), QStringLiteral("600000"), QStringLiteral("浦发银行"),
                     10000, QStringLiteral("10.000")});
    addPosition(fa, {QStringLiteral("1"), QStringLiteral("E0001"), QStringLiteral("600036"),
                     QStringLiteral("招商银行"), 5000, QStringLiteral("30.000")});
    Bank b;
    b.bankNo = QStringLiteral("1");
    b.bankName = QStringLiteral("工商银行");
    b.bankAccount = QStringLiteral("6222000011112222");
    b.passwordRule = QStringLiteral("1|0|0|1|1|0|0");
    b.mainFlag = QStringLiteral("1");
    b.balanceCents = 5000000;
    addBank(fa, b);
}

void MarginAccount::addContract(const QString& fa, bool financing, const QString& serialNo, const QString& initDate,
                                const QString& exchangeType, const QString& stockAccount, const QString& stockCode,
                                qint64 amount, qint64 priceMilli)
{
    Contract c;
    c.serialNo = serialNo;
    c.initDate = initDate;
    c.entrustNo = nextNo();
    c.exchangeType = exchangeType;
    c.stockAccount = stockAccount;
    c.stockCode = stockCode;
    c.amount = amount;
    c.priceMilli = priceMilli;
    c.balanceCents = amount * priceMilli / 10;
    if (financing)
        c.debitCents = c.balanceCents;
    else
        c.debitAmount = amount;
    (financing ? books_[fa].finance : books_[fa].lending).push_back(c);
}

void MarginAccount::loadDebtFixture()
{
    const QString fa = QStringLiteral("2001"), sh = QStringLiteral("1"), acc = QStringLiteral("E0001");
    addContract(fa, true, QStringLiteral("F1001"), QStringLiteral("20261201"), sh, acc, QStringLiteral("600000"), 1000, 10000);
    addContract(fa, true, QStringLiteral("F1002"), QStringLiteral("20261202"), sh, acc, QStringLiteral("600036"), 500, 30000);
    addContract(fa, false, QStringLiteral("L2001"), QStringLiteral("20261203"), sh, acc, QStringLiteral("600036"), 300, 30000);
}

qint64 MarginAccount::financeDebtOf(const QString& fa) const
{
    qint64 sum = 0;
    if (auto it = books_.find(fa); it != books_.end())
        for (const Contract& c : it->second.finance)
            sum += c.debitCents;
    return sum;
}

qint64 MarginAccount::lendingDebtOf(const QString& fa) const
{
    qint64 sum = 0;
    if (auto it = books_.find(fa); it != books_.end())
        for (const Contract& c : it->second.lending)
            sum += c.debitAmount;
    return sum;
}

qint64 MarginAccount::cashOf(const QString& fa) const
{
    auto it = books_.find(fa);
    return it == books_.end() ? 0 : it->second.cashCents;
}

qint64 MarginAccount::bankBalanceOf(const QString& fa, const QString& bankNo) const
{
    auto it = books_.find(fa);
    if (it == books_.end())
        return 0;
    for (const Bank& b : it->second.banks)
        if (b.bankNo == bankNo)
            return b.balanceCents;
    return 0;
}

MarginAccount::Book& MarginAccount::book(const Request& r) { return books_[val(r, "fund_account")]; }

QString MarginAccount::nextNo() { return QString::number(++serial_ + 7000); }

// --- orders and debts -----------------------------------------------------------------------

std::optional<Answer> MarginAccount::entrust(const Request& r)
{
    Book& b = book(r);
    Order o{nextNo(),          val(r, "exchange_type"), val(r, "stock_account"), val(r, "stock_code"),
            val(r, "entrust_bs"), val(r, "entrust_type"), val(r, "entrust_prop"), val(r, "entrust_amount"),
            val(r, "entrust_price"), val(r, "serial_no")};
    const qint64 amount = axp::leadingInteger(o.amount);
    const qint64 milli = milliOf(o.price);
    if (o.stockCode.isEmpty() || amount <= 0 || (o.entrustBs != QLatin1String("1") && o.entrustBs != QLatin1String("2")))
        return refused(QStringLiteral("委托参数错误"));
    const qint64 value = amount * milli / 10; // cents
    const bool buy = o.entrustBs == QLatin1String("1");
    if (o.entrustType == QLatin1String("6") || o.entrustType == QLatin1String("7")) {
        std::vector<Contract>& list = o.entrustType == QLatin1String("6") ? b.finance : b.lending;
        const bool opens = (o.entrustType == QLatin1String("6")) == buy; // financing buy, short sell
        if (opens) {
            Contract c;
            c.serialNo = nextNo();
            c.initDate = today();
            c.entrustNo = o.entrustNo;
            c.exchangeType = o.exchangeType;
            c.stockAccount = o.stockAccount;
            c.stockCode = o.stockCode;
            c.amount = amount;
            c.priceMilli = milli;
            c.balanceCents = value;
            if (o.entrustType == QLatin1String("6"))
                c.debitCents = value;
            else
                c.debitAmount = amount;
            list.push_back(c);
        } else {
            // Repays the named contract, else the open ones in their order.
            qint64 cents = value, shares = amount;
            bool found = o.serialNo.isEmpty();
            for (Contract& c : list) {
                if (!c.open() || (!o.serialNo.isEmpty() && c.serialNo != o.serialNo))
                    continue;
                found = true;
                c.repay(cents, shares);
            }
            if (!found)
                return refused(QStringLiteral("合约不存在"));
            b.cashCents += o.entrustType == QLatin1String("6") ? cents : -value;
            o.filled = true;
        }
    } else {
        if (buy && b.cashCents < value)
            return refused(QStringLiteral("可用资金不足"));
        o.cashCents = buy ? -value : value;
        b.cashCents += o.cashCents;
    }
    b.orders.push_back(o);
    return accepted({{"entrust_no", o.entrustNo}, {"init_date", today()}, {"report_no", o.entrustNo}});
}

std::optional<Answer> MarginAccount::cashRepay(const Request& r)
{
    Book& b = book(r);
    qint64 cents = centsOf(val(r, "occur_balance"));
    if (cents <= 0)
        return refused(QStringLiteral("还款金额错误"));
    if (cents > b.cashCents)
        return refused(QStringLiteral("可用资金不足"));
    const bool chosen = val(r, "pay_type") == QLatin1String("1");
    const QString serial = val(r, "serial_no");
    if (chosen && serial.isEmpty())
        return refused(QStringLiteral("请指定合约"));
    // A securities-lending contract named: the cash pays its interest and fees.
    if (chosen)
        for (const Contract& c : b.lending)
            if (c.open() && c.serialNo == serial && matches(r, "init_date", c.initDate)) {
                b.cashCents -= cents;
                const QString no = nextNo();
                return accepted({{"error_info", QString()}, {"entrust_no", no}, {"serial_no", no}, {"occur_balance", money(cents)}});
            }
    qint64 paidTotal = 0;
    bool found = !chosen;
    for (Contract& c : b.finance) {
        if (!c.open() || (chosen && (c.serialNo != serial || !matches(r, "init_date", c.initDate))))
            continue;
        found = true;
        const qint64 before = cents;
        qint64 noShares = 0;
        c.repay(cents, noShares);
        paidTotal += before - cents;
    }
    if (!found)
        return refused(QStringLiteral("合约不存在"));
    if (paidTotal == 0)
        return refused(QStringLiteral("无待还负债"));
    b.cashCents -= paidTotal;
    const QString no = nextNo();
    return accepted({{"error_info", QString()}, {"entrust_no", no}, {"serial_no", no}, {"occur_balance", money(paidTotal)}});
}

std::optional<Answer> MarginAccount::stockReturn(const Request& r)
{
    Book& b = book(r);
    qint64 shares = axp::leadingInteger(val(r, "occur_amount"));
    const QString code = val(r, "stock_code");
    if (shares <= 0 || code.isEmpty())
        return refused(QStringLiteral("还券数量错误"));
    bool found = false;
    for (Contract& c : b.lending) {
        if (!c.open() || c.stockCode != code || !matches(r, "serial_no", c.serialNo))
            continue;
        found = true;
        qint64 noCents = 0;
        c.repay(noCents, shares);
    }
    if (!found)
        return refused(QStringLiteral("无融券负债"));
    return accepted({{"entrust_no", nextNo()}});
}

std::optional<Answer> MarginAccount::summary(const Request& r)
{
    const Book& b = book(r);
    qint64 debit = 0;
    for (const Contract& c : b.finance)
        debit += c.debitCents;
    const qint64 market = marketCents(b);
    static const QuerySchema s = schemaOf({
        "fund_account|资金账号|", "money_type|币种|", "enable_balance|可用资金|可用", "current_balance|资金余额|",
        "credit_balance|保证金可用余额|", "fund_asset|现金资产|", "market_value_all|总市值|",
        "finance_market_value_assure|融资市值|", "self_market_value_assure|自有融资市值|",
        "finance_debit|融资负债|", "interest_debit|利息负债|", "fare_debit|费用负债|", "other_debit|其他负债|",
        "fin_compact_fare|融资合约费用|", "fin_compact_interest|融资合约利息|",
        "need_return_balance|应还金额|", "enable_return_balance|可还金额|", "total_debit|总负债|",
        "asset_balance|总资产|"});
    const QueryRow row{{QStringLiteral("fund_account"), val(r, "fund_account")},
                       {QStringLiteral("money_type"), QStringLiteral("0")},
                       {QStringLiteral("enable_balance"), money(b.cashCents)},
                       {QStringLiteral("current_balance"), money(b.cashCents)},
                       {QStringLiteral("credit_balance"), money(b.cashCents)},
                       {QStringLiteral("fund_asset"), money(b.cashCents)},
                       {QStringLiteral("market_value_all"), money(market)},
                       {QStringLiteral("finance_market_value_assure"), money(0)},
                       {QStringLiteral("self_market_value_assure"), money(market)},
                       {QStringLiteral("finance_debit"), money(debit)},
                       {QStringLiteral("interest_debit"), money(0)},
                       {QStringLiteral("fare_debit"), money(0)},
                       {QStringLiteral("other_debit"), money(0)},
                       {QStringLiteral("fin_compact_fare"), money(0)},
                       {QStringLiteral("fin_compact_interest"), money(0)},
                       {QStringLiteral("need_return_balance"), money(debit)},
                       {QStringLiteral("enable_return_balance"), money(std::min(debit, b.cashCents))},
                       {QStringLiteral("total_debit"), money(debit)},
                       {QStringLiteral("asset_balance"), money(b.cashCents + market)}};
    return titledAnswer(r, s, {row});
}

namespace {

// Contracts of one kind as query rows; query_type "0" the open ones, "1" the closed.
template <typename Contracts>
QList<QueryRow> contractRows(const Request& r, const Contracts& list, bool finance)
{
    QList<QueryRow> rows;
    const QString type = val(r, "query_type");
    for (const auto& c : list) {
        if ((type == QLatin1String("0") && !c.open()) || (type == QLatin1String("1") && c.open()))
            continue;
        if (!matches(r, "serial_no", c.serialNo) || !matches(r, "stock_code", c.stockCode) ||
            !matches(r, "exchange_type", c.exchangeType) || !matches(r, "stock_account", c.stockAccount))
            continue;
        const QString debit = finance ? money(c.debitCents) : money(0);
        const QString debitAmount = QString::number(c.debitAmount);
        rows << QueryRow{{QStringLiteral("serial_no"), c.serialNo},
                         {QStringLiteral("init_date"), c.initDate},
                         {QStringLiteral("exchange_type"), c.exchangeType},
                         {QStringLiteral("stock_account"), c.stockAccount},
                         {QStringLiteral("stock_code"), c.stockCode},
                         {QStringLiteral("entrust_no"), c.entrustNo},
                         {QStringLiteral("entrust_price"), price(c.priceMilli)},
                         {QStringLiteral("entrust_amount"), QString::number(c.amount)},
                         {QStringLiteral("business_amount"), QString::number(c.amount)},
                         {QStringLiteral("business_price"), price(c.priceMilli)},
                         {QStringLiteral("business_balance"), money(c.balanceCents)},
                         {QStringLiteral("business_fare"), money(0)},
                         {QStringLiteral("real_compact_balance"), debit},
                         {QStringLiteral("real_compact_amount"), debitAmount},
                         {QStringLiteral("real_compact_fare"), money(0)},
                         {QStringLiteral("real_compact_interest"), money(0)},
                         {QStringLiteral("debit_balance"), debit},
                         {QStringLiteral("debit_balance_explicit"), debit},
                         {QStringLiteral("debit_balance_sell"), debit},
                         {QStringLiteral("debit_amount"), debitAmount},
                         {QStringLiteral("ent_debit_amount"), debitAmount},
                         {QStringLiteral("debit_interest"), money(0)},
                         {QStringLiteral("debit_return_balance"), money(c.repaidCents)},
                         {QStringLiteral("debit_return_amount"), QString::number(c.repaidAmount)},
                         {QStringLiteral("payback_return_amount"), debitAmount},
                         {QStringLiteral("transfer_return_amount"), debitAmount},
                         {QStringLiteral("compact_status"), c.open() ? QStringLiteral("0") : QStringLiteral("3")},
                         {QStringLiteral("compact_status_name"), c.open() ? QStringLiteral("未了结") : QStringLiteral("已了结")},
                         {QStringLiteral("compact_type"), finance ? QStringLiteral("0") : QStringLiteral("1")},
                         {QStringLiteral("money_type"), QStringLiteral("0")}};
    }
    return rows;
}

} // namespace

std::optional<Answer> MarginAccount::financeDebts(const Request& r)
{
    return titledAnswer(r, contractSchema(), contractRows(r, book(r).finance, true));
}

std::optional<Answer> MarginAccount::lendingDebts(const Request& r)
{
    return titledAnswer(r, contractSchema(), contractRows(r, book(r).lending, false));
}

std::optional<Answer> MarginAccount::orders(const Request& r)
{
    static const QuerySchema s = schemaOf({
        "entrust_no|委托编号|", "exchange_type|交易类别|", "stock_account|股东账号|", "stock_code|证券代码|代码",
        "entrust_bs|买卖方向|", "bs_name|买卖|买卖", "entrust_type|委托类别|", "entrust_prop|委托属性|",
        "entrust_amount|委托数量|数量", "entrust_price|委托价格|价格", "entrust_status||",
        "status_name|状态|状态", "cancel_flag||", "position_str||"});
    QList<QueryRow> rows;
    const bool cancellableOnly = val(r, "action_in") == QLatin1String("1");
    for (const Order& o : book(r).orders) {
        if (!matches(r, "stock_code", o.stockCode) || !matches(r, "exchange_type", o.exchangeType))
            continue;
        const bool open = !o.filled && !o.cancelled;
        if (cancellableOnly && !open)
            continue;
        rows << QueryRow{{QStringLiteral("entrust_no"), o.entrustNo},
                         {QStringLiteral("exchange_type"), o.exchangeType},
                         {QStringLiteral("stock_account"), o.stockAccount},
                         {QStringLiteral("stock_code"), o.stockCode},
                         {QStringLiteral("entrust_bs"), o.entrustBs},
                         {QStringLiteral("bs_name"), o.entrustBs == QLatin1String("1") ? QStringLiteral("买入") : QStringLiteral("卖出")},
                         {QStringLiteral("entrust_type"), o.entrustType},
                         {QStringLiteral("entrust_prop"), o.entrustProp},
                         {QStringLiteral("entrust_amount"), o.amount},
                         {QStringLiteral("entrust_price"), o.price},
                         {QStringLiteral("entrust_status"), o.cancelled ? QStringLiteral("6") : open ? QStringLiteral("2") : QStringLiteral("8")},
                         {QStringLiteral("status_name"), o.cancelled ? QStringLiteral("已撤") : open ? QStringLiteral("已报") : QStringLiteral("已成")},
                         {QStringLiteral("cancel_flag"), open ? QStringLiteral("1") : QStringLiteral("0")}};
    }
    return titledAnswer(r, s, rows);
}

QString MarginAccount::addOpenOrder(const QString& fundAccount, const QString& stockAccount, const QString& stockCode,
                                   const QString& amount, const QString& price)
{
    Order o;
    o.entrustNo = nextNo();
    o.exchangeType = QStringLiteral("1");
    o.stockAccount = stockAccount;
    o.stockCode = stockCode;
    o.entrustBs = QStringLiteral("1");
    o.entrustType = QStringLiteral("0");
    o.entrustProp = QStringLiteral("0");
    o.amount = amount;
    o.price = price;
    books_[fundAccount].orders.push_back(o);
    return o.entrustNo;
}

bool MarginAccount::orderOpen(const QString& fundAccount, const QString& entrustNo) const
{
    const auto b = books_.find(fundAccount);
    if (b == books_.end())
        return false;
    for (const Order& o : b->second.orders)
        if (o.entrustNo == entrustNo)
            return !o.filled && !o.cancelled;
    return false;
}

int MarginAccount::cancelledOrders(const QString& fundAccount) const
{
    const auto b = books_.find(fundAccount);
    return b == books_.end() ? 0 : int(std::count_if(b->second.orders.begin(), b->second.orders.end(),
                                                     [](const Order& o) { return o.cancelled; }));
}

std::optional<Answer> MarginAccount::cancel(const Request& r)
{
    Book& b = book(r);
    auto o = std::find_if(b.orders.begin(), b.orders.end(), [&](const Order& x) { return x.entrustNo == val(r, "entrust_no"); });
    if (o == b.orders.end())
        return refused(QStringLiteral("委托不存在"));
    if (o->filled || o->cancelled)
        return refused(QStringLiteral("该委托不可撤"));
    o->cancelled = true;
    b.cashCents -= o->cashCents;
    for (std::vector<Contract>* list : {&b.finance, &b.lending})
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [&](const Contract& c) { return c.entrustNo == o->entrustNo && c.repaidCents == 0 && c.repaidAmount == 0; }),
                    list->end());
    return accepted({{"entrust_no", o->entrustNo}});
}

std::optional<Answer> MarginAccount::positions(const Request& r)
{
    static const QuerySchema s = schemaOf({
        "stock_code|证券代码|代码", "stock_name|证券名称|名称", "exchange_type|交易类别|", "stock_account|股东账号|",
        "current_amount|当前数量|持仓", "enable_amount|可用数量|可用", "last_price|最新价|现价",
        "market_value|市值|市值", "seat|席位|", "position_str||"});
    QList<QueryRow> rows;
    for (const Position& p : book(r).positions) {
        if (!matches(r, "stock_code", p.stockCode) || !matches(r, "exchange_type", p.exchangeType) ||
            !matches(r, "stock_account", p.stockAccount))
            continue;
        rows << QueryRow{{QStringLiteral("stock_code"), p.stockCode},
                         {QStringLiteral("stock_name"), p.stockName},
                         {QStringLiteral("exchange_type"), p.exchangeType},
                         {QStringLiteral("stock_account"), p.stockAccount},
                         {QStringLiteral("current_amount"), QString::number(p.amount)},
                         {QStringLiteral("enable_amount"), QString::number(p.amount)},
                         {QStringLiteral("last_price"), priceOf(p)},
                         {QStringLiteral("market_value"), money(p.amount * milliOf(priceOf(p)) / 10)},
                         {QStringLiteral("seat"), p.seat}};
    }
    return titledAnswer(r, s, rows);
}

// The collateral's value in cents at the prices positions are valued at.
qint64 MarginAccount::marketCents(const Book& b) const
{
    qint64 market = 0;
    for (const Position& p : b.positions)
        market += p.amount * milliOf(priceOf(p)) / 10;
    return market;
}

QString MarginAccount::priceOf(const Position& p) const
{
    if (priceSource_)
        if (const std::optional<double> price = priceSource_(p.stockCode))
            return axp::fixedText(*price, 3);
    return p.lastPrice;
}

// The credit account's money in renminbi, valued as the summary values it.
std::optional<Answer> MarginAccount::capital(const Request& r)
{
    const Book& b = book(r);
    const qint64 market = marketCents(b);
    if (wantsTitles(r)) {
        const QString asked = val(r, "money_type");
        if (!asked.isEmpty() && asked != QLatin1String("0"))
            return titledAnswer(r, querySchema(405), {});
        return titledAnswer(r, querySchema(405),
                            {QueryRow{{QStringLiteral("money_type"), QStringLiteral("0")},
                                      {QStringLiteral("money_name"), QStringLiteral("人民币")},
                                      {QStringLiteral("current_balance"), money(b.cashCents)},
                                      {QStringLiteral("enable_balance"), money(b.cashCents)},
                                      {QStringLiteral("fetch_balance"), money(b.cashCents)},
                                      {QStringLiteral("market_value"), money(market)},
                                      {QStringLiteral("asset_balance"), money(b.cashCents + market)},
                                      {QStringLiteral("fund_balance"), money(b.cashCents)},
                                      {QStringLiteral("fund_account"), val(r, "fund_account")}}});
    }
    return accepted({{"money_type", QStringLiteral("0")}, {"asset_balance", money(b.cashCents + market)},
                     {"current_balance", money(b.cashCents)}, {"enable_balance", money(b.cashCents)},
                     {"fetch_balance", money(b.cashCents)}, {"market_value", money(market)}});
}


// --- collateral -----------------------------------------------------------------------------

std::optional<Answer> MarginAccount::collateralIn(const Request& r)
{
    Book& b = book(r);
    const QString gh = val(r, "gh_type");
    const qint64 amount = axp::leadingInteger(val(r, "occur_amount"));
    if ((gh != QLatin1String("1") && gh != QLatin1String("2")) || amount <= 0 || val(r, "stock_code").isEmpty())
        return refused(QStringLiteral("划转参数错误"));
    Transfer t{nextNo(), gh, val(r, "exchange_type"), val(r, "stock_account_crdt"), val(r, "stock_code"),
               QString::number(amount), val(r, "seat_no_crdt"), val(r, "stock_account_comm"), val(r, "fund_account_comm")};
    if (t.stockAccount.isEmpty())
        t.stockAccount = val(r, "stock_account");
    b.transfers.push_back(t);
    return accepted({{"error_info", QString()}, {"entrust_no", t.entrustNo}});
}

std::optional<Answer> MarginAccount::crossSeats(const Request& r)
{
    static const QuerySchema s = schemaOf({"exchange_type|交易类别|", "stock_account|股东账号|股东", "seat_no|席位|席位",
                                           "exchange_name|市场|", "fund_account|资金账号|", "position_str||"});
    QList<QueryRow> rows;
    for (const CrossSeat& c : crossSeats_[val(r, "fund_account")])
        if (matches(r, "exchange_type", c.exchangeType))
            rows << QueryRow{{QStringLiteral("exchange_type"), c.exchangeType}, {QStringLiteral("stock_account"), c.stockAccount},
                             {QStringLiteral("seat_no"), c.seatNo},             {QStringLiteral("exchange_name"), c.exchangeName},
                             {QStringLiteral("fund_account"), c.fundAccount}};
    return titledAnswer(r, s, rows);
}

std::optional<Answer> MarginAccount::crossPositions(const Request& r)
{
    static const QuerySchema s = schemaOf({"stock_code|证券代码|代码", "stock_name|证券名称|名称", "exchange_type|交易类别|",
                                           "stock_account|股东账号|", "current_amount|当前数量|持仓",
                                           "enable_amount|可用数量|可用", "position_str||"});
    QList<QueryRow> rows;
    for (const CrossPosition& p : crossPositions_[val(r, "fund_account")])
        if (matches(r, "stock_code", p.stockCode) && matches(r, "exchange_type", p.exchangeType) &&
            matches(r, "stock_account", p.stockAccount))
            rows << QueryRow{{QStringLiteral("stock_code"), p.stockCode},
                             {QStringLiteral("stock_name"), p.stockName},
                             {QStringLiteral("exchange_type"), p.exchangeType},
                             {QStringLiteral("stock_account"), p.stockAccount},
                             {QStringLiteral("current_amount"), QString::number(p.amount)},
                             {QStringLiteral("enable_amount"), QString::number(p.amount)}};
    return titledAnswer(r, s, rows);
}

// Collateral eligibility: the two blue chips are; every other code is not.
std::optional<Answer> MarginAccount::assureInfo(const Request& r)
{
    const QString code = val(r, "stock_code");
    if (code.isEmpty())
        return refused(QStringLiteral("无此证券"));
    const bool eligible = code == QLatin1String("600000") || code == QLatin1String("600036");
    return accepted({{"stock_code", code}, {"assure_status", eligible ? QStringLiteral("0") : QStringLiteral("1")}});
}

std::optional<Answer> MarginAccount::freeze(const Request& r)
{
    const qint64 amount = axp::leadingInteger(val(r, "occur_amount"));
    if (amount <= 0 || val(r, "stock_code").isEmpty() || val(r, "stock_account").isEmpty())
        return refused(QStringLiteral("冻结参数错误"));
    Freeze f{nextNo(), val(r, "fund_account"), val(r, "stock_account"), val(r, "exchange_type"), val(r, "stock_code"),
             QString::number(amount)};
    freezes_.push_back(f);
    if (freezeWithoutSerial_)
        return accepted({{"error_info", QString()}});
    return accepted({{"error_info", QString()}, {"serial_no", f.serialNo}});
}

std::optional<Answer> MarginAccount::unfreeze(const Request& r)
{
    for (Freeze& f : freezes_)
        if (f.serialNo == val(r, "serial_no") && !f.released) {
            f.released = true;
            return accepted({{"error_info", QString()}});
        }
    return refused(QStringLiteral("冻结流水不存在"));
}

std::optional<Answer> MarginAccount::nonTrade(const Request& r)
{
    static const QuerySchema s = schemaOf({
        "entrust_no|委托编号|委托编号", "init_date|委托日期|", "gh_type|划转方向|", "gh_name|业务名称|业务",
        "exchange_type|交易类别|", "stock_account|股东账号|", "stock_code|证券代码|代码", "entrust_amount|委托数量|数量",
        "fund_account_in|转入资金账号|", "fund_account_out|转出资金账号|", "stock_account_in|转入股东账号|",
        "stock_account_out|转出股东账号|", "seat_no|席位|", "entrust_status||", "status_name|状态|状态",
        "cancel_flag|可撤|", "position_str||"});
    const Book& b = book(r);
    const bool cancellable = val(r, "action_in") == QLatin1String("1");
    const QString crdtFund = val(r, "fund_account");
    QList<QueryRow> rows;
    for (const Transfer& t : b.transfers) {
        if ((cancellable && t.withdrawn) || !matches(r, "entrust_no", t.entrustNo) ||
            !matches(r, "stock_code", t.stockCode) || !matches(r, "exchange_type", t.exchangeType))
            continue;
        const bool in = t.ghType == QLatin1String("1");
        rows << QueryRow{{QStringLiteral("entrust_no"), t.entrustNo},
                         {QStringLiteral("init_date"), today()},
                         {QStringLiteral("gh_type"), t.ghType},
                         {QStringLiteral("gh_name"), in ? QStringLiteral("担保品划入") : QStringLiteral("担保品划出")},
                         {QStringLiteral("exchange_type"), t.exchangeType},
                         {QStringLiteral("stock_account"), t.stockAccount},
                         {QStringLiteral("stock_code"), t.stockCode},
                         {QStringLiteral("entrust_amount"), t.amount},
                         {QStringLiteral("fund_account_in"), in ? crdtFund : t.fundAccountComm},
                         {QStringLiteral("fund_account_out"), in ? t.fundAccountComm : crdtFund},
                         {QStringLiteral("stock_account_in"), in ? t.stockAccount : t.stockAccountComm},
                         {QStringLiteral("stock_account_out"), in ? t.stockAccountComm : t.stockAccount},
                         {QStringLiteral("seat_no"), t.seatNo},
                         {QStringLiteral("entrust_status"), t.withdrawn ? QStringLiteral("6") : QStringLiteral("2")},
                         {QStringLiteral("status_name"), t.withdrawn ? QStringLiteral("已撤") : QStringLiteral("已报")},
                         {QStringLiteral("cancel_flag"), t.withdrawn ? QStringLiteral("0") : QStringLiteral("1")}};
    }
    return titledAnswer(r, s, rows);
}

std::optional<Answer> MarginAccount::withdraw(const Request& r)
{
    Book& b = book(r);
    const QString no = val(r, "entrust_no");
    for (Transfer& t : b.transfers) {
        if (t.entrustNo != no || !matches(r, "exchange_type", t.exchangeType))
            continue;
        if (t.withdrawn)
            return refused(QStringLiteral("委托已撤销"));
        t.withdrawn = true;
        return accepted({{"error_info", QString()}, {"entrust_no", t.entrustNo}, {"batch_no", QString()},
                         {"init_date", today()}});
    }
    return refused(QStringLiteral("委托不存在"));
}

// --- bank -----------------------------------------------------------------------------------

std::optional<Answer> MarginAccount::banks(const Request& r)
{
    // Success carries an empty error_info, as some counters send it.
    Answer a;
    a.columns = QStringList{QStringLiteral("error_no"),     QStringLiteral("error_info"),
                            QStringLiteral("bank_no"),      QStringLiteral("bank_name"),
                            QStringLiteral("bank_account"), QStringLiteral("money_type"),
                            QStringLiteral("bank_password_require"), QStringLiteral("showpassword"),
                            QStringLiteral("main_flag")};
    for (const Bank& b : book(r).banks) {
        if (!matches(r, "bank_no", b.bankNo) || !matches(r, "money_type", b.moneyType))
            continue;
        a.rows << QStringList{QStringLiteral("0"), QString(), b.bankNo, b.bankName, b.bankAccount, b.moneyType,
                              b.passwordRule, QString(), b.mainFlag};
    }
    return a;
}

std::optional<Answer> MarginAccount::bankTransfer(const Request& r)
{
    Book& bk = book(r);
    const QString direction = val(r, "transfer_direction");
    const qint64 cents = centsOf(val(r, "occur_balance"));
    if ((direction != QLatin1String("1") && direction != QLatin1String("2")) || cents <= 0)
        return refused(QStringLiteral("转账参数错误"));
    auto bank = std::find_if(bk.banks.begin(), bk.banks.end(), [&](const Bank& b) { return b.bankNo == val(r, "bank_no"); });
    if (bank == bk.banks.end())
        return refused(QStringLiteral("银行账户不存在"));
    const bool in = direction == QLatin1String("1");
    if ((in && bank->balanceCents < cents) || (!in && bk.cashCents < cents))
        return refused(QStringLiteral("余额不足"));
    bank->balanceCents += in ? -cents : cents;
    bk.cashCents += in ? cents : -cents;
    Flow f{nextNo(), bank->bankNo, bank->bankName, val(r, "money_type"), direction, cents,
           QStringLiteral("093000")};
    bk.flows.push_back(f);
    return accepted({{"error_info", QString()}, {"entrust_no", f.entrustNo}});
}

std::optional<Answer> MarginAccount::bankFlows(const Request& r)
{
    static const QuerySchema s = schemaOf({
        "entrust_no|流水号|流水号", "bank_no|银行代码|", "bank_name|银行名称|银行", "money_type|币种|",
        "business_type|业务类别|", "trans_name|转账类型|类型", "occur_balance|发生金额|金额",
        "entrust_time|委托时间|时间", "entrust_status||", "entrust_name|状态|状态", "bank_error_info|银行信息|",
        "fund_account|资金账号|", "position_str||"});
    QList<QueryRow> rows;
    for (const Flow& f : book(r).flows) {
        if (!matches(r, "entrust_no", f.entrustNo) || !matches(r, "bank_no", f.bankNo))
            continue;
        const bool in = f.direction == QLatin1String("1");
        rows << QueryRow{{QStringLiteral("entrust_no"), f.entrustNo},
                         {QStringLiteral("bank_no"), f.bankNo},
                         {QStringLiteral("bank_name"), f.bankName},
                         {QStringLiteral("money_type"), f.moneyType},
                         {QStringLiteral("business_type"), f.direction},
                         {QStringLiteral("trans_name"), in ? QStringLiteral("银行转证券") : QStringLiteral("证券转银行")},
                         {QStringLiteral("occur_balance"), money(f.cents)},
                         {QStringLiteral("entrust_time"), f.time},
                         {QStringLiteral("entrust_status"), QStringLiteral("2")},
                         {QStringLiteral("entrust_name"), QStringLiteral("成功")},
                         {QStringLiteral("fund_account"), val(r, "fund_account")}};
    }
    return titledAnswer(r, s, rows);
}

std::optional<Answer> MarginAccount::bankBalance(const Request& r)
{
    Book& bk = book(r);
    for (const Bank& b : bk.banks)
        if (b.bankNo == val(r, "bank_no")) {
            if (!balanceBySerial_)
                return accepted({{"error_info", QString()}, {"bank_name", b.bankName},
                                 {"bankbalance", money(b.balanceCents)}, {"serial_no", QString()}});
            // The bank answers later: a flow whose amount is the balance.
            Flow f{nextNo(), b.bankNo, b.bankName, val(r, "money_type"), QStringLiteral("3"), b.balanceCents,
                   QStringLiteral("093000")};
            bk.flows.push_back(f);
            return accepted({{"error_info", QString()}, {"bank_name", b.bankName}, {"bankbalance", QString()},
                             {"serial_no", f.entrustNo}});
        }
    return refused(QStringLiteral("银行账户不存在"));
}

// --- amounts, contract and applications -----------------------------------------------------

std::optional<Answer> MarginAccount::buyable(const Request& r)
{
    const qint64 milli = milliOf(val(r, "entrust_price"));
    if (val(r, "stock_code").isEmpty() || milli <= 0)
        return refused(QStringLiteral("委托价格错误"));
    qint64 debt = 0;
    for (const Contract& c : book(r).finance)
        debt += c.debitCents;
    const qint64 line = std::max<qint64>(0, 50000000 - debt);
    // A market order (price "1") is priced at 10.00.
    const qint64 at = val(r, "entrust_price") == QLatin1String("1") ? 10000 : milli;
    const qint64 shares = line * 10 / at / 100 * 100;
    return accepted({{"enable_amount", QString::number(shares)}});
}

// The collateral of the code that may be sold to repay.
std::optional<Answer> MarginAccount::codeInfo(const Request& r)
{
    const QString code = val(r, "stock_code");
    if (code.isEmpty())
        return refused(QStringLiteral("无此证券"));
    qint64 held = 0;
    for (const Position& p : book(r).positions)
        if (p.stockCode == code && matches(r, "stock_account", p.stockAccount) && matches(r, "exchange_type", p.exchangeType))
            held += p.amount;
    return accepted({{"stock_code", code}, {"enable_amount", QString::number(held)}});
}

// The shares of the code that may be returned directly: held and still owed.
std::optional<Answer> MarginAccount::returnable(const Request& r)
{
    const QString code = val(r, "stock_code");
    if (code.isEmpty())
        return refused(QStringLiteral("无此证券"));
    qint64 held = 0, owed = 0;
    for (const Position& p : book(r).positions)
        if (p.stockCode == code && matches(r, "stock_account", p.stockAccount))
            held += p.amount;
    for (const Contract& c : book(r).lending)
        if (c.stockCode == code)
            owed += c.debitAmount;
    return accepted({{"stock_code", code},
                     {"enable_return_amount", returnableText_ ? *returnableText_ : QString::number(std::min(held, owed))}});
}

std::optional<Answer> MarginAccount::lendable(const Request& r)
{
    if (val(r, "stock_code").isEmpty())
        return refused(QStringLiteral("无此证券"));
    qint64 lent = 0;
    for (const Contract& c : book(r).lending)
        if (c.stockCode == val(r, "stock_code"))
            lent += c.debitAmount;
    return accepted({{"enable_amount", QString::number(std::max<qint64>(0, 20000 - lent))}});
}

std::optional<Answer> MarginAccount::contract(const Request& r)
{
    // The contract list of the query pages comes titled; the member record reads the row alone.
    if (wantsTitles(r))
        return titledAnswer(r, schemaOf({"contract_no|合同编号|合同编号", "credit_ratio|保证金比例|比例",
                                         "contract_status||", "status_name|合同状态|状态",
                                         "end_date|到期日期|到期日期"}),
                            {{{QStringLiteral("contract_no"), QStringLiteral("HT") + val(r, "fund_account")},
                              {QStringLiteral("credit_ratio"), QStringLiteral("1.50")},
                              {QStringLiteral("contract_status"), QStringLiteral("0")},
                              {QStringLiteral("status_name"), QStringLiteral("正常")},
                              {QStringLiteral("end_date"), QStringLiteral("20271231")}}});
    return accepted({{"credit_ratio", QStringLiteral("1.50")}, {"contract_status", QStringLiteral("0")}});
}

std::optional<Answer> MarginAccount::quotaApply(const Request& r)
{
    const QString kind = val(r, "crquota_type");
    if (kind != QLatin1String("0") && kind != QLatin1String("2") && kind != QLatin1String("3"))
        return refused(QStringLiteral("申请类型错误"));
    book(r).quotaApplications.push_back({{QStringLiteral("crquota_type"), kind},
                                         {QStringLiteral("fin_apply_quota"), val(r, "fin_apply_quota")},
                                         {QStringLiteral("slo_apply_quota"), val(r, "slo_apply_quota")}});
    return accepted({{"serial_no", nextNo()}});
}

std::optional<Answer> MarginAccount::repaidMode(const Request& r)
{
    const QString mode = val(r, "repaid_type");
    if (mode != QLatin1String("1") && mode != QLatin1String("2") && mode != QLatin1String("3"))
        return refused(QStringLiteral("偿还模式错误"));
    book(r).repaidType = mode;
    return accepted({});
}

QString MarginAccount::repaidTypeOf(const QString& fa) const
{
    auto it = books_.find(fa);
    return it == books_.end() ? QString() : it->second.repaidType;
}

std::vector<std::map<QString, QString>> MarginAccount::quotaApplicationsOf(const QString& fa) const
{
    auto it = books_.find(fa);
    return it == books_.end() ? std::vector<std::map<QString, QString>>() : it->second.quotaApplications;
}

} // namespace axpeer
