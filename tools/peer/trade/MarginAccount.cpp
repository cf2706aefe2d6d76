#include "peer/trade/MarginAccount.h"
#include "peer/trade/CounterAnswers.h"

#include "peer/trade/QuerySchemas.h"
#include "peer/trade/TitledQuery.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTime>
#include <algorithm>
#include <utility>

namespace axpeer {

namespace {

QString val(const Request& r, const char* column) { return r.value(QString::fromLatin1(column)).trimmed(); }

QString money(qint64 cents) { return axp::fixedQuotientText(cents, 100, 2); }
QString price(qint64 milli) { return axp::fixedQuotientText(milli, 1000, 3); }
qint64 centsOf(const QString& text) { return qint64(axp::leadingDouble(text) * 100.0 + 0.5); }
qint64 milliOf(const QString& text) { return qint64(axp::leadingDouble(text) * 1000.0 + 0.5); }
// The exchanges' day and time (Beijing), whatever the machine's zone.
QString today() { return axp::formatExchange(axp::exchangeNow(), QStringLiteral("yyyyMMdd")); }
QString now() { return axp::formatExchange(axp::exchangeNow(), QStringLiteral("HHmmss")); }
qint64 sharesOf(const QString& text) { return axp::leadingInteger(text); }

// The account's credit lines (cents): financing (what 702 lends against) and securities
// lending (the value of the shares a short sale borrows, at the market's price), and the
// shares of one code the counter lends the account.
constexpr qint64 kFinanceLine = 50000000, kLendingLine = 30000000;
constexpr qint64 kLendableShares = 20000;

// A refusal on the event and in the dataset, as the counter sends it.
Answer refused(const QString& info) { return counterRefusal(MarginAccount::kErrRefused, info); }

Answer accepted(std::initializer_list<std::pair<const char*, QString>> pairs) { return counterAccepted(pairs); }
bool matches(const Request& r, const char* column, const QString& value) { return matchesIfAsked(r, column, value); }

// Securities-lending contracts list what is still owed in shares: their short titles name
// the shares owed, not the amount once borrowed.
const QuerySchema& lendingSchema()
{
    static const QuerySchema s = schemaOf({
        "serial_no|合同编号|合同编号", "init_date|开仓日期|日期", "exchange_type|交易类别|", "stock_account|股东账号|",
        "stock_code|证券代码|代码", "stock_name|证券名称|名称", "entrust_no|委托编号|", "entrust_price|委托价格|",
        "entrust_amount|委托数量|", "business_amount|成交数量|", "business_price|成交价格|",
        "business_balance|成交金额|", "business_fare|费用|", "real_compact_balance|未还金额|",
        "real_compact_amount|未还数量|未还数量", "real_compact_fare|未还费用|", "real_compact_interest|未还利息|",
        "debit_balance|负债金额|", "debit_balance_explicit|应还金额|", "debit_balance_sell|卖券还款负债|",
        "debit_amount|负债数量|", "ent_debit_amount|应还数量|", "debit_interest|负债利息|",
        "debit_return_balance|已还金额|", "debit_return_amount|已还数量|已还数量", "payback_return_amount|可还数量|",
        "transfer_return_amount|直接还券数量|", "compact_status||", "compact_status_name|合约状态|状态", "compact_type|合约类型|",
        "money_type|币种|", "position_str||"});
    return s;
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

MarginAccount::MarginAccount(Peer& peer, SessionCheck check)
    : peer_(peer), check_(std::move(check)),
      bank_(BankBook::CashSide{[this](const QString& fa) { return cashOf(fa); },
                               [this](const QString& fa, qint64 delta) { books_[fa].cashCents += delta; }},
            [this] { return nextNo(); })
{
    const std::pair<int, std::optional<Answer> (MarginAccount::*)(const Request&)> handlers[] = {
        {704, &MarginAccount::entrust},      {707, &MarginAccount::cashRepay},   {708, &MarginAccount::stockReturn},
        {302, &MarginAccount::collateralOrder}, {300, &MarginAccount::sellAmount}, {301, &MarginAccount::buyAmount},
        {402, &MarginAccount::deals},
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
        {28325, &MarginAccount::creditQuota},
        {28570, &MarginAccount::riskLevel},  {28571, &MarginAccount::riskConfirm},
    };
    // What the counter acted on is counted per account and function.
    auto counted = [this](int fn, std::optional<Answer> a, const Request& r) {
        if (a && a->returnCode == 0 && a->errorNo == 0 && !a->rows.isEmpty() &&
            (a->rows.first().value(0).isEmpty() || a->rows.first().value(0) == QLatin1String("0")))
            ++book(r).booked[fn];
        return a;
    };
    for (const auto& [fn, h] : handlers) {
        peer_.addHandler(kSystem, fn, [this, h = h, fn = fn, counted](const Request& r) -> std::optional<Answer> {
            if (check_)
                if (std::optional<Answer> refusal = check_(r))
                    return refusal;
            std::optional<Answer> a = counted(fn, (this->*h)(r), r);
            touched();
            return a;
        });
        installed_.push_back(fn);
    }
    // The freeze pair of the collateral transfer lives on the normal counter.
    for (const auto& [fn, h] : {std::pair{711, &MarginAccount::freeze}, std::pair{718, &MarginAccount::unfreeze}}) {
        peer_.addHandler(103, fn, [this, h = h, fn = fn, counted](const Request& r) -> std::optional<Answer> {
            if (check_)
                if (std::optional<Answer> refusal = check_(r))
                    return refusal;
            std::optional<Answer> a = counted(fn, (this->*h)(r), r);
            touched();
            return a;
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
void MarginAccount::addBank(const QString& fa, const Bank& b) { bank_.addBank(fa, b); }

void MarginAccount::loadDefaultFixture()
{
    const QString fa = QStringLiteral("2001");
    setCash(fa, 10000000);
    addPosition(fa, {QStringLiteral("1"), QStringLiteral("E0001"), QStringLiteral("600000"), QStringLiteral("鹏丰银行"),
                     10000, QStringLiteral("10.000")});
    addPosition(fa, {QStringLiteral("1"), QStringLiteral("E0001"), QStringLiteral("600036"),
                     QStringLiteral("泽顺银行"), 5000, QStringLiteral("30.000")});
    Bank b;
    b.bankNo = QStringLiteral("1");
    b.bankName = QStringLiteral("固盛银行");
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


MarginAccount::Book& MarginAccount::book(const Request& r) { return books_[val(r, "fund_account")]; }

QString MarginAccount::nextNo() { return QString::number(++serial_ + 7000); }

// --- orders and debts -----------------------------------------------------------------------

std::optional<Answer> MarginAccount::entrust(const Request& r)
{
    Book& b = book(r);
    Order o{nextNo(),          val(r, "exchange_type"), val(r, "stock_account"), val(r, "stock_code"),
            val(r, "entrust_bs"), val(r, "entrust_type"), val(r, "entrust_prop"), val(r, "entrust_amount"),
            val(r, "entrust_price"), val(r, "serial_no")};
    o.time = now();
    if (!axp::exactDecimal(o.amount, 2) || (!o.price.isEmpty() && !axp::exactDecimal(o.price, 3)))
        return refused(QStringLiteral("委托参数错误"));
    const qint64 amount = sharesOf(o.amount);
    const qint64 milli = milliOf(o.price);
    if (o.stockCode.isEmpty() || amount <= 0 || (o.entrustBs != QLatin1String("1") && o.entrustBs != QLatin1String("2")))
        return refused(QStringLiteral("委托参数错误"));
    o.priceMilli = milli;
    const qint64 value = amount * milli / 10; // cents
    const bool buy = o.entrustBs == QLatin1String("1");
    if (o.entrustType == QLatin1String("6") || o.entrustType == QLatin1String("7")) {
        const bool financing = o.entrustType == QLatin1String("6");
        std::vector<Contract>& list = financing ? b.finance : b.lending;
        const bool opens = financing == buy; // financing buy, short sell
        // A short sale borrows no more than the counter lends of the code, and no more
        // than the lending line left.
        if (opens && !financing) {
            if (amount > lendableShares(b, o.stockCode))
                return refused(QStringLiteral("可融券数量不足"));
            if (value > lendingLineLeft(b))
                return refused(QStringLiteral("融券额度不足"));
        }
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
            if (financing)
                c.debitCents = value;
            else
                c.debitAmount = amount;
            list.push_back(c);
        } else {
            // A sell to repay sells held shares; a buy to return pays from cash.
            const bool named = !o.serialNo.isEmpty();
            bool found = !named;
            for (const Contract& c : list)
                found = found || (c.open() && c.serialNo == o.serialNo);
            if (!found)
                return refused(QStringLiteral("合约不存在"));
            if (financing && sellable(b, o.stockAccount, o.stockCode, std::nullopt) < amount)
                return refused(QStringLiteral("可卖数量不足"));
            if (!financing && b.cashCents < value)
                return refused(QStringLiteral("可用资金不足"));
            // It rests as every order does, holding back the shares it sells (a resting sell)
            // or the money it pays; its fill repays (fill()).
            if (!financing) {
                o.cashCents = -value;
                b.cashCents -= value;
            }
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

// A collateral order (the credit account's own money and shares).
std::optional<Answer> MarginAccount::collateralOrder(const Request& r)
{
    Book& b = book(r);
    const QString fa = val(r, "fund_account");
    Order o{nextNo(),          val(r, "exchange_type"), val(r, "stock_account"), val(r, "stock_code"),
            val(r, "entrust_bs"), QStringLiteral("0"),   val(r, "entrust_prop"), val(r, "entrust_amount"),
            val(r, "entrust_price"), QString()};
    if (o.entrustProp.isEmpty())
        o.entrustProp = QStringLiteral("0");
    o.function = 302;
    o.seat = val(r, "seat_no");
    o.time = now();
    // Plain numbers only ("1e2" and "10.01.9" are neither a price nor an amount).
    if (!axp::exactDecimal(o.amount, 2))
        return refused(QStringLiteral("委托数量错误"));
    if (!o.price.isEmpty() && !axp::exactDecimal(o.price, 3))
        return refused(QStringLiteral("委托价格错误"));
    const std::optional<Instrument> s = instruments_ ? instruments_(o.stockCode) : std::nullopt;
    if (!s)
        return refused(QStringLiteral("证券代码不存在"));
    const std::optional<QString> ownSeat = holders_ ? holders_(fa, o.stockAccount, o.exchangeType) : std::optional<QString>(QString());
    if (!ownSeat || o.exchangeType != s->exchangeType)
        return refused(QStringLiteral("股东账号与市场不符"));
    const bool buy = o.entrustBs == QLatin1String("1");
    if (!buy && o.entrustBs != QLatin1String("2"))
        return refused(QStringLiteral("买卖方向错误"));
    const qint64 amount = sharesOf(o.amount);
    if (amount <= 0)
        return refused(QStringLiteral("委托数量错误"));
    qint64 milli = milliOf(o.price);
    const qint64 up = qint64(s->upPrice * 1000 + 0.5), down = qint64(s->downPrice * 1000 + 0.5);
    if (o.entrustProp == QLatin1String("0")) {
        if (milli <= 0 || (up > 0 && (milli > up || milli < down)))
            return refused(QStringLiteral("委托价格超出涨跌停限制"));
    } else {
        milli = buy ? up : down; // a market order freezes at its limit
    }
    o.priceMilli = milli;
    if (buy) {
        if (s->hand > 0 && amount % s->hand != 0)
            return refused(QStringLiteral("买入数量须为整手"));
        const qint64 cost = amount * milli / 10;
        if (b.cashCents < cost)
            return refused(QStringLiteral("可用资金不足"));
        o.cashCents = -cost;
        b.cashCents -= cost;
    } else if (amount > sellable(b, o.stockAccount, o.stockCode, o.seat.isEmpty() ? Seat() : Seat(o.seat))) {
        return refused(QStringLiteral("可卖数量不足"));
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
    // A securities-lending contract named: the cash pays its fees and interest, no more
    // than they come to (its shares are returned in shares).
    if (chosen)
        for (Contract& c : b.lending)
            if (c.open() && c.serialNo == serial && matches(r, "init_date", c.initDate)) {
                const qint64 before = cents;
                qint64 noShares = 0;
                const qint64 debit = std::exchange(c.debitCents, 0);
                c.repay(cents, noShares);
                c.debitCents = debit;
                const qint64 paid = before - cents;
                if (paid == 0)
                    return refused(QStringLiteral("无待还利息费用"));
                b.cashCents -= paid;
                const QString no = nextNo();
                return accepted({{"error_info", QString()}, {"entrust_no", no}, {"serial_no", no}, {"occur_balance", money(paid)}});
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
    qint64 shares = sharesOf(val(r, "occur_amount"));
    const QString code = val(r, "stock_code"), account = val(r, "stock_account"), seat = val(r, "seat_no");
    if (shares <= 0 || code.isEmpty())
        return refused(QStringLiteral("还券数量错误"));
    // The shares are returned from the account's own seat, which the request must name.
    if (seat.isEmpty())
        return refused(QStringLiteral("席位号不能为空"));
    if (holders_) {
        const std::optional<QString> own = holders_(val(r, "fund_account"), account, val(r, "exchange_type"));
        if (!own)
            return refused(QStringLiteral("股东账号与市场不符"));
        if (!own->isEmpty() && *own != seat)
            return refused(QStringLiteral("席位号错误"));
    }
    qint64 owed = 0;
    for (const Contract& c : b.lending)
        if (c.open() && c.stockCode == code && matches(r, "serial_no", c.serialNo))
            owed += c.debitAmount;
    if (owed == 0)
        return refused(QStringLiteral("无融券负债"));
    const qint64 returned = std::min(shares, owed);
    if (sellable(b, account, code, std::nullopt) < returned)
        return refused(QStringLiteral("可还数量不足"));
    for (Contract& c : b.lending)
        if (c.open() && c.stockCode == code && matches(r, "serial_no", c.serialNo)) {
            qint64 noCents = 0;
            c.repay(noCents, shares);
        }
    takeShares(b, account, code, std::nullopt, returned);
    return accepted({{"entrust_no", nextNo()}});
}

std::optional<Answer> MarginAccount::summary(const Request& r)
{
    const Book& b = book(r);
    qint64 debit = 0, interest = 0, fare = 0;
    for (const Contract& c : b.finance) {
        debit += c.debitCents;
        interest += c.interestCents;
        fare += c.fareCents;
    }
    const qint64 owed = debit + interest + fare;
    // The shares owed are a debt at their market value, with the charges of their contracts.
    qint64 lent = 0;
    for (const Contract& c : b.lending)
        lent += c.debitAmount * lastMilli(c.stockCode, c.priceMilli) / 10 + c.interestCents + c.fareCents;
    const qint64 market = marketCents(b);
    static const QuerySchema s = schemaOf({
        "fund_account|资金账号|", "money_type|币种|", "enable_balance|可用资金|可用", "current_balance|资金余额|",
        "credit_balance|保证金可用余额|", "fund_asset|现金资产|", "market_value_all|总市值|",
        "finance_market_value_assure|融资市值|", "self_market_value_assure|自有融资市值|",
        "finance_debit|融资负债|", "interest_debit|利息负债|", "fare_debit|费用负债|", "other_debit|其他负债|",
        "fin_compact_fare|融资合约费用|", "fin_compact_interest|融资合约利息|",
        "need_return_balance|应还金额|", "enable_return_balance|可还金额|", "total_debit|总负债|",
        "asset_balance|总资产|", "acc_assure_ratio|维持担保比例|"});
    // The maintenance ratio: the account's assets over its debts, in per cent (none
    // without a debt).
    const qint64 debts = owed + lent;
    const QString ratio = debts > 0 ? axp::fixedQuotientText((b.cashCents + market) * 10000, debts, 2) + QLatin1Char('%')
                                    : QString();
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
                       {QStringLiteral("interest_debit"), money(interest)},
                       {QStringLiteral("fare_debit"), money(fare)},
                       {QStringLiteral("other_debit"), money(0)},
                       {QStringLiteral("fin_compact_fare"), money(fare)},
                       {QStringLiteral("fin_compact_interest"), money(interest)},
                       {QStringLiteral("need_return_balance"), money(owed)},
                       {QStringLiteral("enable_return_balance"), money(std::min(owed, b.cashCents))},
                       {QStringLiteral("total_debit"), money(owed + lent)},
                       {QStringLiteral("asset_balance"), money(b.cashCents + market)},
                       {QStringLiteral("acc_assure_ratio"), ratio}};
    return titledAnswer(r, s, {row});
}

namespace {

// Contracts of one kind as query rows; query_type "0" the open ones, "1" the closed.
template <typename Contracts>
QList<QueryRow> contractRows(const Request& r, const Contracts& list, bool finance,
                             const std::function<QString(const QString&)>& nameOf)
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
        const QString owed = finance ? money(c.owedCents()) : money(0);
        const QString debitAmount = QString::number(c.debitAmount);
        rows << QueryRow{{QStringLiteral("serial_no"), c.serialNo},
                         {QStringLiteral("init_date"), c.initDate},
                         {QStringLiteral("exchange_type"), c.exchangeType},
                         {QStringLiteral("stock_account"), c.stockAccount},
                         {QStringLiteral("stock_code"), c.stockCode},
                         {QStringLiteral("stock_name"), nameOf(c.stockCode)},
                         {QStringLiteral("entrust_no"), c.entrustNo},
                         {QStringLiteral("entrust_price"), price(c.priceMilli)},
                         {QStringLiteral("entrust_amount"), QString::number(c.amount)},
                         {QStringLiteral("business_amount"), QString::number(c.amount)},
                         {QStringLiteral("business_price"), price(c.priceMilli)},
                         {QStringLiteral("business_balance"), money(c.balanceCents)},
                         // The fees the contract was charged: with the amount lent and the
                         // interest it is what was owed before any repayment.
                         {QStringLiteral("business_fare"), money(c.fareChargedCents)},
                         {QStringLiteral("real_compact_balance"), debit},
                         {QStringLiteral("real_compact_amount"), debitAmount},
                         {QStringLiteral("real_compact_fare"), money(c.fareCents)},
                         {QStringLiteral("real_compact_interest"), money(c.interestCents)},
                         {QStringLiteral("debit_balance"), owed},
                         {QStringLiteral("debit_balance_explicit"), owed},
                         {QStringLiteral("debit_balance_sell"), debit},
                         {QStringLiteral("debit_amount"), debitAmount},
                         {QStringLiteral("ent_debit_amount"), debitAmount},
                         {QStringLiteral("debit_interest"), money(c.interestCents)},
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
    return titledAnswer(r, contractSchema(), contractRows(r, book(r).finance, true, [this](const QString& c) { return nameOf(c); }));
}

std::optional<Answer> MarginAccount::lendingDebts(const Request& r)
{
    return titledAnswer(r, lendingSchema(), contractRows(r, book(r).lending, false, [this](const QString& c) { return nameOf(c); }));
}

namespace {

// What an order is called in the lists: the credit kinds by their names.
QString bsName(const QString& type, const QString& bs)
{
    const bool buy = bs == QLatin1String("1");
    if (type == QLatin1String("6"))
        return buy ? QStringLiteral("融资买入") : QStringLiteral("卖券还款");
    if (type == QLatin1String("7"))
        return buy ? QStringLiteral("买券还券") : QStringLiteral("融券卖出");
    return buy ? QStringLiteral("买入") : QStringLiteral("卖出");
}

} // namespace

std::optional<Answer> MarginAccount::orders(const Request& r)
{
    static const QuerySchema s = schemaOf({
        "entrust_date|委托日期|", "entrust_time|委托时间|时间", "stock_name|证券名称|名称", "entrust_no|委托编号|",
        "exchange_type|交易类别|", "stock_account|股东账号|", "stock_code|证券代码|代码", "entrust_bs|买卖方向|",
        "bs_name|买卖|买卖", "entrust_type|委托类别|", "entrust_prop|委托属性|", "entrust_amount|委托数量|数量",
        "entrust_price|委托价格|价格", "business_amount|成交数量|成交", "entrust_status||",
        "status_name|状态|状态", "cancel_flag||", "position_str||"});
    QList<QueryRow> rows;
    const bool cancellableOnly = val(r, "action_in") == QLatin1String("1");
    const std::vector<Order>& list = book(r).orders;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const Order& o = *it;
        if (!matches(r, "stock_code", o.stockCode) || !matches(r, "exchange_type", o.exchangeType))
            continue;
        const bool open = !o.filled && !o.cancelled;
        if (cancellableOnly && !open)
            continue;
        rows << QueryRow{{QStringLiteral("entrust_date"), today()},
                         {QStringLiteral("entrust_time"), o.time},
                         {QStringLiteral("stock_name"), nameOf(o.stockCode)},
                         {QStringLiteral("entrust_no"), o.entrustNo},
                         {QStringLiteral("exchange_type"), o.exchangeType},
                         {QStringLiteral("stock_account"), o.stockAccount},
                         {QStringLiteral("stock_code"), o.stockCode},
                         {QStringLiteral("entrust_bs"), o.entrustBs},
                         {QStringLiteral("bs_name"), bsName(o.entrustType, o.entrustBs)},
                         {QStringLiteral("entrust_type"), o.entrustType},
                         {QStringLiteral("entrust_prop"), o.entrustProp},
                         {QStringLiteral("entrust_amount"), o.amount},
                         {QStringLiteral("entrust_price"), o.price},
                         {QStringLiteral("business_amount"), o.filled ? QString::number(sharesOf(o.amount)) : QStringLiteral("0")},
                         {QStringLiteral("entrust_status"), o.cancelled ? QStringLiteral("6") : open ? QStringLiteral("2") : QStringLiteral("8")},
                         {QStringLiteral("status_name"), o.cancelled ? QStringLiteral("已撤") : open ? QStringLiteral("已报") : QStringLiteral("已成")},
                         {QStringLiteral("cancel_flag"), open ? QStringLiteral("1") : QStringLiteral("0")}};
    }
    return titledAnswer(r, s, rows);
}

std::optional<Answer> MarginAccount::deals(const Request& r)
{
    static const QuerySchema s = schemaOf({
        "business_time|成交时间|时间", "stock_name|证券名称|名称", "entrust_bs||", "bs_name|买卖方向|买卖",
        "business_price|成交价格|价格", "business_amount|成交数量|数量", "business_balance|成交金额|金额",
        "stock_code|证券代码|", "entrust_no|委托编号|", "stock_account|股东账号|", "exchange_type||",
        "position_str||"});
    QList<QueryRow> rows;
    const Book& b = book(r);
    for (const Deal& d : b.deals) {
        if (!matches(r, "stock_code", d.stockCode))
            continue;
        QString type;
        for (const Order& o : b.orders)
            if (o.entrustNo == d.entrustNo)
                type = o.entrustType;
        rows << QueryRow{{QStringLiteral("business_time"), d.time},
                         {QStringLiteral("stock_name"), nameOf(d.stockCode)},
                         {QStringLiteral("entrust_bs"), d.entrustBs},
                         {QStringLiteral("bs_name"), bsName(type, d.entrustBs)},
                         {QStringLiteral("business_price"), price(d.priceMilli)},
                         {QStringLiteral("business_amount"), QString::number(d.amount)},
                         {QStringLiteral("business_balance"), money(d.amount * d.priceMilli / 10)},
                         {QStringLiteral("stock_code"), d.stockCode},
                         {QStringLiteral("entrust_no"), d.entrustNo},
                         {QStringLiteral("stock_account"), d.stockAccount},
                         {QStringLiteral("exchange_type"), d.exchangeType}};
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
    // A collateral sell resting on the book: it holds its shares back until cancelled.
    o.function = 302;
    o.priceMilli = milliOf(price);
    o.time = now();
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
        "market_value|市值|市值", "cost_price|成本价|成本", "income_balance|浮动盈亏|盈亏", "seat|席位|",
        "position_str||"});
    QList<QueryRow> rows;
    const Book& b = book(r);
    for (const Position& p : b.positions) {
        if (!matches(r, "stock_code", p.stockCode) || !matches(r, "exchange_type", p.exchangeType) ||
            !matches(r, "stock_account", p.stockAccount))
            continue;
        if (p.amount <= 0)
            continue;
        const qint64 enable = std::max<qint64>(0, (p.enable < 0 ? p.amount : p.enable) -
                                                      frozenSells(b, p.stockAccount, p.stockCode, Seat(p.seat)));
        rows << QueryRow{{QStringLiteral("stock_code"), p.stockCode},
                         {QStringLiteral("stock_name"), p.stockName},
                         {QStringLiteral("exchange_type"), p.exchangeType},
                         {QStringLiteral("stock_account"), p.stockAccount},
                         {QStringLiteral("current_amount"), QString::number(p.amount)},
                         {QStringLiteral("enable_amount"), QString::number(enable)},
                         {QStringLiteral("last_price"), priceOf(p)},
                         {QStringLiteral("market_value"), money(p.amount * milliOf(priceOf(p)) / 10)},
                         // Valued against the price the book took the shares at.
                         {QStringLiteral("cost_price"), p.lastPrice},
                         {QStringLiteral("income_balance"), money(p.amount * (milliOf(priceOf(p)) - milliOf(p.lastPrice)) / 10)},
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
    const qint64 amount = sharesOf(val(r, "occur_amount"));
    if ((gh != QLatin1String("1") && gh != QLatin1String("2")) || amount <= 0 || val(r, "stock_code").isEmpty())
        return refused(QStringLiteral("划转参数错误"));
    Transfer t{nextNo(), gh, val(r, "exchange_type"), val(r, "stock_account_crdt"), val(r, "stock_code"),
               QString::number(amount), val(r, "seat_no_crdt"), val(r, "stock_account_comm"), val(r, "fund_account_comm")};
    if (t.stockAccount.isEmpty())
        t.stockAccount = val(r, "stock_account");
    const bool in = gh == QLatin1String("1");
    // A transfer after a freeze takes the frozen shares.
    Freeze* frozen = nullptr;
    if (const QString serial = val(r, "serial_no"); in && !serial.isEmpty()) {
        for (Freeze& f : freezes_)
            if (f.serialNo == serial && !f.released && !f.used)
                frozen = &f;
        if (!frozen)
            return refused(QStringLiteral("冻结流水不存在"));
    }
    if (!in && sellable(b, t.stockAccount, t.stockCode, std::nullopt) < amount)
        return refused(QStringLiteral("可划转数量不足"));
    // The normal account's side moves too, where the counter knows it.
    if (normalSide_ && !t.fundAccountComm.isEmpty() && !t.stockAccountComm.isEmpty() &&
        !normalSide_(t.fundAccountComm, t.stockAccountComm, t.stockCode, in ? -amount : amount))
        return refused(QStringLiteral("普通账户可用数量不足"));
    if (frozen)
        frozen->used = true;
    if (in)
        addShares(b, t.exchangeType, t.stockAccount, t.stockCode, QString(), amount, true);
    else
        takeShares(b, t.stockAccount, t.stockCode, std::nullopt, amount);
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
        if (f.serialNo == val(r, "serial_no") && !f.released && !f.used) {
            // Only what was frozen is released.
            if (sharesOf(val(r, "cancel_amount")) != sharesOf(f.amount))
                return refused(QStringLiteral("解冻数量与冻结数量不符"));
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
        const qint64 amount = sharesOf(t.amount);
        const bool in = t.ghType == QLatin1String("1");
        // The shares go back where they came from.
        if (in && sellable(b, t.stockAccount, t.stockCode, std::nullopt) < amount)
            return refused(QStringLiteral("可撤数量不足"));
        if (normalSide_ && !t.fundAccountComm.isEmpty() && !t.stockAccountComm.isEmpty() &&
            !normalSide_(t.fundAccountComm, t.stockAccountComm, t.stockCode, in ? amount : -amount))
            return refused(QStringLiteral("普通账户可用数量不足"));
        if (in)
            takeShares(b, t.stockAccount, t.stockCode, std::nullopt, amount);
        else
            addShares(b, t.exchangeType, t.stockAccount, t.stockCode, QString(), amount, true);
        t.withdrawn = true;
        return accepted({{"error_info", QString()}, {"entrust_no", t.entrustNo}, {"batch_no", QString()},
                         {"init_date", today()}});
    }
    return refused(QStringLiteral("委托不存在"));
}

// --- bank -----------------------------------------------------------------------------------

// The bank side answers for the account (its handlers count what it booked).
std::optional<Answer> MarginAccount::banks(const Request& r) { return bank_.banks(r); }
std::optional<Answer> MarginAccount::bankTransfer(const Request& r) { return bank_.transfer(r); }
std::optional<Answer> MarginAccount::bankFlows(const Request& r) { return bank_.flows(r); }
std::optional<Answer> MarginAccount::bankBalance(const Request& r) { return bank_.balance(r); }

// --- amounts, contract and applications -----------------------------------------------------

std::optional<Answer> MarginAccount::buyable(const Request& r)
{
    const qint64 milli = milliOf(val(r, "entrust_price"));
    if (val(r, "stock_code").isEmpty() || milli <= 0)
        return refused(QStringLiteral("委托价格错误"));
    const Book& b = book(r);
    // A market order (price "1") is priced at 10.00.
    const qint64 at = val(r, "entrust_price") == QLatin1String("1") ? 10000 : milli;
    if (val(r, "entrust_type") == QLatin1String("7")) {
        // A buy to return is paid from cash and returns the shares owed: the smaller of the
        // debt of the code (in whole lots, enough to cover it) and what the cash buys.
        const QString code = val(r, "stock_code");
        const std::optional<Instrument> s = instruments_ ? instruments_(code) : std::nullopt;
        const qint64 hand = s ? std::max(1, s->hand) : 100;
        qint64 owed = 0;
        for (const Contract& c : b.lending)
            if (c.stockCode == code)
                owed += c.debitAmount;
        const qint64 cover = (owed + hand - 1) / hand * hand;
        const qint64 byCash = b.cashCents * 10 / at / hand * hand;
        return accepted({{"enable_amount", QString::number(std::min(cover, byCash))}});
    }
    qint64 debt = 0;
    for (const Contract& c : b.finance)
        debt += c.debitCents;
    const qint64 line = std::max<qint64>(0, 50000000 - debt);
    const qint64 shares = line * 10 / at / 100 * 100;
    return accepted({{"enable_amount", QString::number(shares)}});
}

// The collateral of the code that may be sold to repay: what the order would sell, so
// not today's buys nor the shares a resting sell holds back.
std::optional<Answer> MarginAccount::codeInfo(const Request& r)
{
    const QString code = val(r, "stock_code");
    if (code.isEmpty())
        return refused(QStringLiteral("无此证券"));
    Book& b = book(r);
    const QString exchange = val(r, "exchange_type");
    qint64 enable = 0;
    if (exchange.isEmpty() || std::any_of(b.positions.begin(), b.positions.end(), [&](const Position& p) {
            return p.stockCode == code && p.exchangeType == exchange;
        }))
        enable = sellable(b, val(r, "stock_account"), code, std::nullopt);
    return accepted({{"stock_code", code}, {"enable_amount", QString::number(enable)}});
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

qint64 MarginAccount::lendingLineLeft(const Book& b) const
{
    qint64 lent = 0;
    for (const Contract& c : b.lending)
        lent += c.debitAmount * lastMilli(c.stockCode, c.priceMilli) / 10;
    return std::max<qint64>(0, kLendingLine - lent);
}

qint64 MarginAccount::lendableShares(const Book& b, const QString& code) const
{
    qint64 lent = 0;
    for (const Contract& c : b.lending)
        if (c.stockCode == code)
            lent += c.debitAmount;
    return std::max<qint64>(0, kLendableShares - lent);
}

qint64 MarginAccount::shortSellable(const Book& b, const QString& code, qint64 priceMilli) const
{
    // The shares the counter lends, no more than the lending line left buys at the price.
    const qint64 milli = priceMilli > 0 ? priceMilli : lastMilli(code, 0);
    const qint64 byLine = milli > 0 ? lendingLineLeft(b) * 10 / milli : 0;
    return std::min(lendableShares(b, code), byLine);
}

std::optional<Answer> MarginAccount::lendable(const Request& r)
{
    if (val(r, "stock_code").isEmpty())
        return refused(QStringLiteral("无此证券"));
    return accepted({{"enable_amount", QString::number(shortSellable(book(r), val(r, "stock_code"), milliOf(val(r, "entrust_price"))))}});
}

std::optional<Answer> MarginAccount::contract(const Request& r)
{
    // The contract list of the query pages comes titled: the credit agreement and one row
    // per contract of the account (financing and lending, open or repaid); the member
    // record reads the credit ratio of the first row alone.
    if (wantsTitles(r)) {
        static const QuerySchema s = schemaOf({"contract_no|合约编号|合约编号", "stock_code|证券代码|代码",
                                               "compact_type|合约类型|类型", "credit_ratio|保证金比例|比例",
                                               "contract_status||", "status_name|状态|状态",
                                               "end_date|到期日期|到期日"});
        // The credit agreement first, then every contract opened under it.
        QList<QueryRow> rows{{{QStringLiteral("contract_no"), QStringLiteral("HT") + val(r, "fund_account")},
                              {QStringLiteral("compact_type"), QStringLiteral("授信合同")},
                              {QStringLiteral("credit_ratio"), QStringLiteral("1.50")},
                              {QStringLiteral("contract_status"), QStringLiteral("0")},
                              {QStringLiteral("status_name"), QStringLiteral("正常")},
                              {QStringLiteral("end_date"), QStringLiteral("20271231")}}};
        const Book& b = book(r);
        for (const bool financing : {true, false})
            for (const Contract& c : financing ? b.finance : b.lending) {
                const QDate opened = QDate::fromString(c.initDate, QStringLiteral("yyyyMMdd"));
                rows << QueryRow{{QStringLiteral("contract_no"), c.serialNo},
                                 {QStringLiteral("stock_code"), c.stockCode},
                                 {QStringLiteral("compact_type"), financing ? QStringLiteral("融资") : QStringLiteral("融券")},
                                 {QStringLiteral("credit_ratio"), QStringLiteral("1.50")},
                                 {QStringLiteral("contract_status"), c.open() ? QStringLiteral("0") : QStringLiteral("3")},
                                 {QStringLiteral("status_name"), c.open() ? QStringLiteral("正常") : QStringLiteral("已了结")},
                                 {QStringLiteral("end_date"), opened.isValid() ? opened.addMonths(6).toString(QStringLiteral("yyyyMMdd"))
                                                                               : QString()}};
            }
        return titledAnswer(r, s, rows);
    }
    return accepted({{"credit_ratio", QStringLiteral("1.50")}, {"contract_status", QStringLiteral("0")}});
}

// The credit lines less what the account owes on them: the financing line (what 702
// lends against) less the money owed, the lending line less the borrowed shares' value.
std::optional<Answer> MarginAccount::creditQuota(const Request& r)
{
    const Book& b = book(r);
    qint64 financed = 0;
    for (const Contract& c : b.finance)
        financed += c.debitCents;
    return titledAnswer(r, querySchema(28325),
                        {QueryRow{{QStringLiteral("fin_max_quota"), money(kFinanceLine)},
                                  {QStringLiteral("slo_max_quota"), money(kLendingLine)},
                                  {QStringLiteral("fin_enable_quota"), money(std::max<qint64>(0, kFinanceLine - financed))},
                                  {QStringLiteral("slo_enable_quota"), money(lendingLineLeft(b))},
                                  {QStringLiteral("money_type"), QStringLiteral("0")}}});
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

// --- positions and fills -------------------------------------------------------------------

std::vector<MarginAccount::Position*> MarginAccount::holdings(Book& b, const QString& stockAccount, const QString& code,
                                                               const Seat& seat)
{
    std::vector<Position*> out;
    for (Position& p : b.positions)
        if (p.stockCode == code && (stockAccount.isEmpty() || p.stockAccount == stockAccount) && (!seat || p.seat == *seat))
            out.push_back(&p);
    return out;
}

// A sell of held shares: a collateral sell (302) or a sell to repay (704, "6"); a short sale
// sells borrowed ones.
bool MarginAccount::holdsSharesBack(const Order& o)
{
    return o.entrustBs == QLatin1String("2") &&
           (o.function == 302 || (o.function == 704 && o.entrustType == QLatin1String("6")));
}

qint64 MarginAccount::frozenSells(const Book& b, const QString& stockAccount, const QString& code, const Seat& seat) const
{
    qint64 n = 0;
    for (const Order& o : b.orders)
        if (holdsSharesBack(o) && !o.filled && !o.cancelled && o.stockCode == code &&
            (stockAccount.isEmpty() || o.stockAccount == stockAccount) && (!seat || o.seat == *seat))
            n += sharesOf(o.amount);
    return n;
}

qint64 MarginAccount::sellable(Book& b, const QString& stockAccount, const QString& code, const Seat& seat)
{
    qint64 n = 0;
    for (const Position* p : holdings(b, stockAccount, code, seat))
        n += p->enable < 0 ? p->amount : p->enable;
    return std::max<qint64>(0, n - frozenSells(b, stockAccount, code, seat));
}

bool MarginAccount::takeShares(Book& b, const QString& stockAccount, const QString& code, const Seat& seat, qint64 shares)
{
    if (sellable(b, stockAccount, code, seat) < shares)
        return false;
    for (Position* p : holdings(b, stockAccount, code, seat)) {
        if (shares == 0)
            break;
        const qint64 enable = p->enable < 0 ? p->amount : p->enable;
        const qint64 take = std::min(shares, enable);
        p->amount -= take;
        p->enable = enable - take;
        shares -= take;
    }
    b.positions.erase(std::remove_if(b.positions.begin(), b.positions.end(), [](const Position& p) { return p.amount <= 0; }),
                      b.positions.end());
    return true;
}

void MarginAccount::addShares(Book& b, const QString& exchangeType, const QString& stockAccount, const QString& code,
                              const QString& seat, qint64 shares, bool sellableToday)
{
    for (Position& p : b.positions)
        if (p.stockCode == code && p.stockAccount == stockAccount && p.seat == seat) {
            const qint64 enable = p.enable < 0 ? p.amount : p.enable;
            p.amount += shares;
            p.enable = enable + (sellableToday ? shares : 0);
            return;
        }
    Position p{exchangeType, stockAccount, code, nameOf(code), shares, price(lastMilli(code, 0)), seat};
    p.enable = sellableToday ? shares : 0;
    b.positions.push_back(p);
}

void MarginAccount::deal(Book& b, const Order& o, qint64 priceMilli, qint64 amount)
{
    b.deals.push_back({o.entrustNo, o.exchangeType, o.stockAccount, o.stockCode, o.entrustBs, now(), priceMilli, amount});
}

qint64 MarginAccount::lastMilli(const QString& code, qint64 fallback) const
{
    if (priceSource_)
        if (const std::optional<double> p = priceSource_(code); p && *p > 0)
            return qint64(*p * 1000 + 0.5);
    return fallback;
}

QString MarginAccount::nameOf(const QString& code) const
{
    if (instruments_)
        if (const std::optional<Instrument> s = instruments_(code))
            return s->name;
    for (const auto& [fa, b] : books_)
        for (const Position& p : b.positions)
            if (p.stockCode == code && !p.stockName.isEmpty())
                return p.stockName;
    return QString();
}

bool MarginAccount::fill(const QString& entrustNo, qint64 priceMilli)
{
    for (auto& [fa, b] : books_)
        for (Order& o : b.orders) {
            if (o.entrustNo != entrustNo)
                continue;
            if (o.filled || o.cancelled)
                return false;
            const qint64 amount = sharesOf(o.amount);
            const qint64 at = priceMilli > 0 ? priceMilli : lastMilli(o.stockCode, o.priceMilli);
            const bool buy = o.entrustBs == QLatin1String("1");
            if (o.function == 302) {
                if (buy) {
                    // The frozen money pays the fill; a fill below the frozen price gives the rest back.
                    b.cashCents += -o.cashCents - amount * at / 10;
                    addShares(b, o.exchangeType, o.stockAccount, o.stockCode, o.seat, amount, false);
                } else {
                    // The frozen shares leave; the money comes in.
                    o.filled = true; // no longer a frozen sell
                    takeShares(b, o.stockAccount, o.stockCode, o.seat.isEmpty() ? Seat() : Seat(o.seat), amount);
                    b.cashCents += amount * at / 10;
                }
            } else if (o.entrustType == QLatin1String("6") && buy) {
                // A financing buy: the shares are bought with the money lent.
                addShares(b, o.exchangeType, o.stockAccount, o.stockCode, QString(), amount, false);
            } else if (o.entrustType == QLatin1String("6") || o.entrustType == QLatin1String("7")) {
                // A sell to repay: the shares it held back leave and their money pays the
                // financing debt (the contract named, or the open ones in their order). A buy
                // to return: the money it froze pays the fill and the shares go back against
                // the lending debt; shares beyond the debt are held as collateral.
                const bool financing = o.entrustType == QLatin1String("6");
                const bool named = !o.serialNo.isEmpty();
                qint64 cents = financing ? amount * at / 10 : 0, shares = financing ? 0 : amount;
                if (financing) {
                    o.filled = true; // no longer a resting sell
                    takeShares(b, o.stockAccount, o.stockCode, std::nullopt, amount);
                } else {
                    b.cashCents += -o.cashCents - amount * at / 10;
                }
                for (Contract& c : financing ? b.finance : b.lending)
                    if (c.open() && (!named || c.serialNo == o.serialNo))
                        c.repay(cents, shares);
                if (financing)
                    b.cashCents += cents; // what the debt left of the proceeds
                else if (shares > 0)
                    addShares(b, o.exchangeType, o.stockAccount, o.stockCode, QString(), shares, false);
            }
            o.filled = true;
            o.cashCents = 0;
            deal(b, o, at, amount);
            return true;
        }
    return false;
}

int MarginAccount::fillAll()
{
    std::vector<std::pair<QString, qint64>> due;
    for (const auto& [fa, b] : books_)
        for (const Order& o : b.orders) {
            if (o.filled || o.cancelled)
                continue;
            const qint64 last = lastMilli(o.stockCode, 0);
            const bool limit = o.entrustProp == QLatin1String("0") || o.entrustProp.isEmpty();
            const bool buy = o.entrustBs == QLatin1String("1");
            const bool reaches = !limit || last <= 0 || (buy ? last <= o.priceMilli : last >= o.priceMilli);
            if (reaches)
                due.emplace_back(o.entrustNo, limit || last <= 0 ? o.priceMilli : last);
        }
    int n = 0;
    for (const auto& [no, at] : due)
        n += fill(no, at) ? 1 : 0;
    if (n > 0)
        touched();
    return n;
}

std::vector<MarginAccount::OrderView> MarginAccount::ordersOf(const QString& fa) const
{
    std::vector<OrderView> out;
    if (auto it = books_.find(fa); it != books_.end())
        for (const Order& o : it->second.orders)
            out.push_back({o.entrustNo, QString::number(o.function), o.stockCode, o.entrustBs, o.entrustType, o.amount, o.seat,
                           o.filled, o.cancelled});
    return out;
}

qint64 MarginAccount::heldOf(const QString& fa, const QString& code) const
{
    qint64 n = 0;
    if (auto it = books_.find(fa); it != books_.end())
        for (const Position& p : it->second.positions)
            if (p.stockCode == code)
                n += p.amount;
    return n;
}

void MarginAccount::addCharges(const QString& fa, const QString& serialNo, qint64 interestCents, qint64 fareCents)
{
    for (std::vector<Contract>* list : {&books_[fa].finance, &books_[fa].lending})
        for (Contract& c : *list)
            if (c.serialNo == serialNo) {
                c.interestCents += interestCents;
                c.fareCents += fareCents;
                c.fareChargedCents += fareCents;
            }
}

namespace {
template <class Contracts>
qint64 chargesIn(const Contracts& contracts)
{
    qint64 sum = 0;
    for (const auto& c : contracts)
        sum += c.interestCents + c.fareCents;
    return sum;
}
} // namespace

qint64 MarginAccount::chargesOf(const QString& fa) const
{
    const auto it = books_.find(fa);
    return it == books_.end() ? 0 : chargesIn(it->second.finance);
}

qint64 MarginAccount::lendingChargesOf(const QString& fa) const
{
    const auto it = books_.find(fa);
    return it == books_.end() ? 0 : chargesIn(it->second.lending);
}

// --- collateral order amounts ---------------------------------------------------------------

// What may be sold of the code: its sellable positions (one seat when the request names it).
std::optional<Answer> MarginAccount::sellAmount(const Request& r)
{
    Book& b = book(r);
    const QString code = val(r, "stock_code");
    const std::optional<Instrument> s = instruments_ ? instruments_(code) : std::nullopt;
    if (!s)
        return refused(QStringLiteral("证券代码不存在"));
    const QString seat = val(r, "seat_no");
    const qint64 amount = sellable(b, val(r, "stock_account"), code, seat.isEmpty() ? Seat() : Seat(seat));
    return accepted({{"stock_code", code}, {"stock_name", s->name}, {"exchange_type", s->exchangeType},
                     {"enable_amount", QString::number(amount)}, {"up_price", axp::fixedText(s->upPrice, 3)},
                     {"down_price", axp::fixedText(s->downPrice, 3)},
                     {"last_price", price(lastMilli(code, 0))}, {"money_type", QStringLiteral("0")}});
}

// What the cash buys at the price (a market order: at the limit up), in whole hands.
std::optional<Answer> MarginAccount::buyAmount(const Request& r)
{
    const Book& b = book(r);
    const QString code = val(r, "stock_code");
    const std::optional<Instrument> s = instruments_ ? instruments_(code) : std::nullopt;
    if (!s)
        return refused(QStringLiteral("证券代码不存在"));
    qint64 milli = milliOf(val(r, "entrust_price"));
    const QString prop = val(r, "entrust_prop");
    if (milli <= 0 || (!prop.isEmpty() && prop != QLatin1String("0")))
        milli = s->upPrice > 0 ? qint64(s->upPrice * 1000 + 0.5) : lastMilli(code, 0);
    const qint64 hand = std::max(1, s->hand);
    const qint64 shares = milli > 0 ? b.cashCents * 10 / milli / hand * hand : 0;
    return accepted({{"enable_amount", QString::number(shares)}, {"elig_riskmatch_flag", QStringLiteral("1")},
                     {"delist_date", s->delistDate}, {"stock_plate", s->plate}, {"warning_info", s->warningInfo},
                     {"alert_info", s->alertInfo}});
}

// --- risk --------------------------------------------------------------------------------

std::optional<Answer> MarginAccount::riskLevel(const Request&)
{
    return accepted({{"alert_info", riskNotice_}});
}

std::optional<Answer> MarginAccount::riskConfirm(const Request&) { return accepted({{"error_info", QString()}}); }

int MarginAccount::bookedOf(const QString& fa, int function) const
{
    auto it = books_.find(fa);
    if (it == books_.end())
        return 0;
    auto f = it->second.booked.find(function);
    return f == it->second.booked.end() ? 0 : f->second;
}



// --- state kept across a restart ------------------------------------------------------------

namespace {

QJsonObject strings(std::initializer_list<std::pair<const char*, QString>> fields)
{
    QJsonObject o;
    for (const auto& [k, v] : fields)
        o.insert(QLatin1String(k), v);
    return o;
}

QString str(const QJsonObject& o, const char* k) { return o.value(QLatin1String(k)).toString(); }
qint64 num(const QJsonObject& o, const char* k) { return qint64(o.value(QLatin1String(k)).toDouble()); }

} // namespace

QByteArray MarginAccount::saveState() const
{
    QJsonObject root;
    root.insert(QStringLiteral("serial"), serial_);
    QJsonObject books;
    for (const auto& [fa, b] : books_) {
        QJsonObject jb;
        jb.insert(QStringLiteral("cash"), double(b.cashCents));
        jb.insert(QStringLiteral("repaidType"), b.repaidType);
        QJsonArray positions, finance, lending, orders, deals, transfers, booked, applications;
        for (const Position& p : b.positions) {
            QJsonObject o = strings({{"exchangeType", p.exchangeType}, {"stockAccount", p.stockAccount}, {"stockCode", p.stockCode},
                                     {"stockName", p.stockName}, {"lastPrice", p.lastPrice}, {"seat", p.seat}});
            o.insert(QStringLiteral("amount"), double(p.amount));
            o.insert(QStringLiteral("enable"), double(p.enable));
            positions.append(o);
        }
        for (const auto* list : {&b.finance, &b.lending})
            for (const Contract& c : *list) {
                QJsonObject o = strings({{"serialNo", c.serialNo}, {"initDate", c.initDate}, {"entrustNo", c.entrustNo},
                                         {"exchangeType", c.exchangeType}, {"stockAccount", c.stockAccount},
                                         {"stockCode", c.stockCode}});
                for (const auto& [k, v] : {std::pair{"amount", c.amount}, {"priceMilli", c.priceMilli}, {"balanceCents", c.balanceCents},
                                           {"debitCents", c.debitCents}, {"debitAmount", c.debitAmount},
                                           {"interestCents", c.interestCents}, {"fareCents", c.fareCents}, {"fareChargedCents", c.fareChargedCents},
                                           {"repaidCents", c.repaidCents}, {"repaidAmount", c.repaidAmount}})
                    o.insert(QLatin1String(k), double(v));
                (list == &b.finance ? finance : lending).append(o);
            }
        for (const Order& x : b.orders) {
            QJsonObject o = strings({{"entrustNo", x.entrustNo}, {"exchangeType", x.exchangeType}, {"stockAccount", x.stockAccount},
                                     {"stockCode", x.stockCode}, {"entrustBs", x.entrustBs}, {"entrustType", x.entrustType},
                                     {"entrustProp", x.entrustProp}, {"amount", x.amount}, {"price", x.price},
                                     {"serialNo", x.serialNo}, {"seat", x.seat}, {"time", x.time}});
            o.insert(QStringLiteral("function"), x.function);
            o.insert(QStringLiteral("priceMilli"), double(x.priceMilli));
            o.insert(QStringLiteral("cashCents"), double(x.cashCents));
            o.insert(QStringLiteral("filled"), x.filled);
            o.insert(QStringLiteral("cancelled"), x.cancelled);
            orders.append(o);
        }
        for (const Deal& d : b.deals) {
            QJsonObject o = strings({{"entrustNo", d.entrustNo}, {"exchangeType", d.exchangeType}, {"stockAccount", d.stockAccount},
                                     {"stockCode", d.stockCode}, {"entrustBs", d.entrustBs}, {"time", d.time}});
            o.insert(QStringLiteral("priceMilli"), double(d.priceMilli));
            o.insert(QStringLiteral("amount"), double(d.amount));
            deals.append(o);
        }
        for (const Transfer& t : b.transfers) {
            QJsonObject o = strings({{"entrustNo", t.entrustNo}, {"ghType", t.ghType}, {"exchangeType", t.exchangeType},
                                     {"stockAccount", t.stockAccount}, {"stockCode", t.stockCode}, {"amount", t.amount},
                                     {"seatNo", t.seatNo}, {"stockAccountComm", t.stockAccountComm},
                                     {"fundAccountComm", t.fundAccountComm}});
            o.insert(QStringLiteral("withdrawn"), t.withdrawn);
            transfers.append(o);
        }
        for (const auto& [fn, n] : b.booked)
            booked.append(QJsonArray{fn, n});
        for (const auto& a : b.quotaApplications) {
            QJsonObject o;
            for (const auto& [k, v] : a)
                o.insert(k, v);
            applications.append(o);
        }
        jb.insert(QStringLiteral("positions"), positions);
        jb.insert(QStringLiteral("finance"), finance);
        jb.insert(QStringLiteral("lending"), lending);
        jb.insert(QStringLiteral("orders"), orders);
        jb.insert(QStringLiteral("deals"), deals);
        jb.insert(QStringLiteral("transfers"), transfers);
        jb.insert(QStringLiteral("booked"), booked);
        jb.insert(QStringLiteral("quotaApplications"), applications);
        books.insert(fa, jb);
    }
    root.insert(QStringLiteral("books"), books);
    QJsonArray freezes;
    for (const Freeze& f : freezes_) {
        QJsonObject o = strings({{"serialNo", f.serialNo}, {"fundAccount", f.fundAccount}, {"stockAccount", f.stockAccount},
                                 {"exchangeType", f.exchangeType}, {"stockCode", f.stockCode}, {"amount", f.amount}});
        o.insert(QStringLiteral("released"), f.released);
        o.insert(QStringLiteral("used"), f.used);
        freezes.append(o);
    }
    root.insert(QStringLiteral("freezes"), freezes);
    // The bank side: each account's banks with their balances, the day's transfers and the
    // history.
    QJsonObject bank;
    KeptFields keptBank(bank);
    const_cast<BankBook&>(bank_).keepFields(keptBank);
    root.insert(QStringLiteral("bank"), bank);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

bool MarginAccount::restoreState(const QByteArray& state)
{
    const QJsonDocument doc = QJsonDocument::fromJson(state);
    if (!doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    serial_ = root.value(QStringLiteral("serial")).toInt();
    const QJsonObject books = root.value(QStringLiteral("books")).toObject();
    for (auto it = books.begin(); it != books.end(); ++it) {
        const QJsonObject jb = it.value().toObject();
        Book& b = books_[it.key()];
        b.cashCents = num(jb, "cash");
        b.repaidType = str(jb, "repaidType");
        b.positions.clear();
        for (const QJsonValue& v : jb.value(QStringLiteral("positions")).toArray()) {
            const QJsonObject o = v.toObject();
            Position p{str(o, "exchangeType"), str(o, "stockAccount"), str(o, "stockCode"), str(o, "stockName"),
                       num(o, "amount"), str(o, "lastPrice"), str(o, "seat")};
            p.enable = num(o, "enable");
            b.positions.push_back(p);
        }
        for (auto [key, list] : {std::pair{"finance", &b.finance}, {"lending", &b.lending}}) {
            list->clear();
            for (const QJsonValue& v : jb.value(QLatin1String(key)).toArray()) {
                const QJsonObject o = v.toObject();
                Contract c;
                c.serialNo = str(o, "serialNo");
                c.initDate = str(o, "initDate");
                c.entrustNo = str(o, "entrustNo");
                c.exchangeType = str(o, "exchangeType");
                c.stockAccount = str(o, "stockAccount");
                c.stockCode = str(o, "stockCode");
                c.amount = num(o, "amount");
                c.priceMilli = num(o, "priceMilli");
                c.balanceCents = num(o, "balanceCents");
                c.debitCents = num(o, "debitCents");
                c.debitAmount = num(o, "debitAmount");
                c.interestCents = num(o, "interestCents");
                c.fareCents = num(o, "fareCents");
                c.fareChargedCents = num(o, "fareChargedCents");
                c.repaidCents = num(o, "repaidCents");
                c.repaidAmount = num(o, "repaidAmount");
                list->push_back(c);
            }
        }
        b.orders.clear();
        for (const QJsonValue& v : jb.value(QStringLiteral("orders")).toArray()) {
            const QJsonObject o = v.toObject();
            Order x{str(o, "entrustNo"), str(o, "exchangeType"), str(o, "stockAccount"), str(o, "stockCode"), str(o, "entrustBs"),
                    str(o, "entrustType"), str(o, "entrustProp"), str(o, "amount"), str(o, "price"), str(o, "serialNo")};
            x.seat = str(o, "seat");
            x.time = str(o, "time");
            x.function = int(num(o, "function"));
            x.priceMilli = num(o, "priceMilli");
            x.cashCents = num(o, "cashCents");
            x.filled = o.value(QStringLiteral("filled")).toBool();
            x.cancelled = o.value(QStringLiteral("cancelled")).toBool();
            b.orders.push_back(x);
        }
        b.deals.clear();
        for (const QJsonValue& v : jb.value(QStringLiteral("deals")).toArray()) {
            const QJsonObject o = v.toObject();
            b.deals.push_back({str(o, "entrustNo"), str(o, "exchangeType"), str(o, "stockAccount"), str(o, "stockCode"),
                               str(o, "entrustBs"), str(o, "time"), num(o, "priceMilli"), num(o, "amount")});
        }
        b.transfers.clear();
        for (const QJsonValue& v : jb.value(QStringLiteral("transfers")).toArray()) {
            const QJsonObject o = v.toObject();
            Transfer t{str(o, "entrustNo"), str(o, "ghType"), str(o, "exchangeType"), str(o, "stockAccount"), str(o, "stockCode"),
                       str(o, "amount"), str(o, "seatNo"), str(o, "stockAccountComm"), str(o, "fundAccountComm")};
            t.withdrawn = o.value(QStringLiteral("withdrawn")).toBool();
            b.transfers.push_back(t);
        }
        b.booked.clear();
        for (const QJsonValue& v : jb.value(QStringLiteral("booked")).toArray())
            b.booked[v.toArray().at(0).toInt()] = v.toArray().at(1).toInt();
        b.quotaApplications.clear();
        for (const QJsonValue& v : jb.value(QStringLiteral("quotaApplications")).toArray()) {
            std::map<QString, QString> a;
            const QJsonObject o = v.toObject();
            for (auto f = o.begin(); f != o.end(); ++f)
                a[f.key()] = f.value().toString();
            b.quotaApplications.push_back(a);
        }
    }
    freezes_.clear();
    for (const QJsonValue& v : root.value(QStringLiteral("freezes")).toArray()) {
        const QJsonObject o = v.toObject();
        Freeze f{str(o, "serialNo"), str(o, "fundAccount"), str(o, "stockAccount"), str(o, "exchangeType"), str(o, "stockCode"),
                 str(o, "amount")};
        f.released = o.value(QStringLiteral("released")).toBool();
        f.used = o.value(QStringLiteral("used")).toBool();
        freezes_.push_back(f);
    }
    if (const QJsonValue bank = root.value(QStringLiteral("bank")); bank.isObject()) {
        const QJsonObject kept = bank.toObject();
        KeptFields keptBank(kept);
        bank_.keepFields(keptBank);
    }
    return true;
}

void MarginAccount::nextDay()
{
    for (auto& [fa, b] : books_) {
        // What rested at the close expires: its money comes back, an opening it made goes.
        for (const Order& o : b.orders)
            if (!o.filled && !o.cancelled) {
                b.cashCents -= o.cashCents;
                for (std::vector<Contract>* list : {&b.finance, &b.lending})
                    list->erase(std::remove_if(list->begin(), list->end(),
                                               [&](const Contract& c) {
                                                   return c.entrustNo == o.entrustNo && c.repaidCents == 0 && c.repaidAmount == 0;
                                               }),
                                list->end());
            }
        b.orders.clear();
        b.deals.clear();
        // Shares bought yesterday are sellable.
        for (Position& p : b.positions)
            p.enable = -1;
    }
    // Yesterday's bank transfers are history.
    bank_.nextDay();
}

} // namespace axpeer
