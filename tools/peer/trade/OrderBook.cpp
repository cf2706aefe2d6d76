#include "peer/trade/OrderBook.h"
#include "platform/ExchangeTime.h"
#include "peer/trade/CounterAnswers.h"

#include "peer/trade/TitledQuery.h"
#include "peer/trade/TradeCounter.h"
#include "platform/NumberText.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace axpeer {

namespace {

QString num(long long v) { return QString::number(v); }
QString money(double v) { return axp::fixedText(v, 2); }
QString price3(double v) { return axp::fixedText(v, 3); }
QString val(const Request& r, const char* c) { return r.value(QString::fromLatin1(c)); }

bool isBlockTrade(const QString& prop)
{
    return prop == QLatin1String("a") || prop == QLatin1String("b") || prop == QLatin1String("c");
}

Answer refused(const QString& info) { return counterRefusal(OrderBook::kErrOrder, info); }

Answer rowsAnswer(const QStringList& columns, const QList<QStringList>& rows)
{
    Answer a;
    a.columns = QStringList{QStringLiteral("error_no"), QStringLiteral("error_info")} + columns;
    for (const QStringList& r : rows)
        a.rows << (QStringList{QStringLiteral("0"), QString()} + r);
    if (rows.isEmpty())
        a.rows << (QStringList{QStringLiteral("0"), QString()} + QStringList(columns.size()));
    return a;
}

QString statusName(const QString& status)
{
    if (status == QLatin1String("2"))
        return QStringLiteral("已报");
    if (status == QLatin1String("7"))
        return QStringLiteral("部成");
    if (status == QLatin1String("8"))
        return QStringLiteral("已成");
    return QStringLiteral("已撤");
}

bool rests(const OrderBook::Order& o) { return o.status == QLatin1String("2") || o.status == QLatin1String("7"); }

// Conversion ("7") and put-back ("8") hand in bonds the account holds, as a sell does.
bool convertsBonds(const QString& prop) { return prop == QLatin1String("7") || prop == QLatin1String("8"); }
bool spendsHolding(const OrderBook::Order& o)
{
    return convertsBonds(o.prop) || (o.bs == QLatin1String("2") && o.prop != QLatin1String(OrderBook::kRepoProp));
}
// A business order is named by its kind in the lists, as a counter does, not as a buy or sell.
QString bsNameOf(const OrderBook::Order& o, const OrderBook::Security* s)
{
    if (s && s->issue && o.bs == QLatin1String("1"))
        return QStringLiteral("申购");
    static const std::map<QString, const char*> listed = {
        {"3", "认购"}, {"P", "行权"}, {"LFC", "申购"}, {"LFS", "认购"}, {"LFR", "赎回"},
        {"LFP", "分拆"}, {"LFM", "合并"}, {"LFT", "转托管"}};
    if (o.prop == QLatin1String("L"))
        return o.bs == QLatin1String("1") ? QStringLiteral("申购") : QStringLiteral("赎回");
    if (auto it = listed.find(o.prop); it != listed.end())
        return QString::fromUtf8(it->second);
    if (o.prop == QLatin1String("7"))
        return QStringLiteral("转股");
    if (o.prop == QLatin1String("8"))
        return QStringLiteral("回售");
    if (o.prop == QLatin1String("6"))
        return QStringLiteral("指定交易");
    if (o.prop == QLatin1String(OrderBook::kOfferSubscriptionProp))
        return QStringLiteral("认购");
    return o.bs == QLatin1String("1") ? QStringLiteral("买入") : QStringLiteral("卖出");
}
// Business orders (repo, conversion, designated trading) are the counter's to settle:
// they rest and are never matched like a trade.
bool matches(const OrderBook::Order& o)
{
    return o.prop != QLatin1String(OrderBook::kRepoProp) && o.prop != QLatin1String("6") && !convertsBonds(o.prop) &&
           o.prop != QLatin1String(OrderBook::kOfferSubscriptionProp);
}

const QuerySchema& orderSchema()
{
    static const QuerySchema s = schemaOf({
        "entrust_date|委托日期|委托日期", "entrust_time|委托时间|", "stock_name|证券名称|名称", "entrust_bs||",
        "bs_name|买卖方向|买卖", "entrust_price|委托价格|价格", "entrust_amount|委托数量|数量",
        "business_amount|成交数量|成交", "status_name|委托状态|状态", "entrust_status||", "stock_code|证券代码|",
        "entrust_no|委托编号|", "stock_account|股东账号|", "exchange_type||", "cancel_flag||", "position_str||"});
    return s;
}

const QuerySchema& dealSchema()
{
    static const QuerySchema s = schemaOf({
        "business_time|成交时间|时间", "stock_name|证券名称|名称", "entrust_bs||", "bs_name|买卖方向|买卖",
        "business_price|成交价格|价格", "business_amount|成交数量|数量", "business_balance|成交金额|金额",
        "stock_code|证券代码|", "entrust_no|委托编号|", "stock_account|股东账号|", "exchange_type||",
        "position_str||"});
    return s;
}

const QuerySchema& positionSchema()
{
    static const QuerySchema s = schemaOf({
        "stock_name|证券名称|名称", "stock_code|证券代码|代码", "current_amount|当前数量|持仓",
        "enable_amount|可卖数量|可卖", "cost_price|成本价|成本", "last_price|最新价|现价",
        "market_value|市值|市值", "income_balance|浮动盈亏|盈亏", "income_balance_ratio|盈亏比例|",
        "stock_account|股东账号|", "seat|席位|", "exchange_type||", "hand_flag||", "stock_type||", "position_str||"});
    return s;
}

} // namespace

OrderBook::OrderBook(Peer& peer, TradeCounter& counter) : peer_(peer), counter_(counter)
{
    using H = std::optional<Answer> (OrderBook::*)(const Request&);
    const std::pair<int, H> handlers[] = {
        {300, &OrderBook::stockInfo}, {301, &OrderBook::buyable},      {302, &OrderBook::entrust},
        {304, &OrderBook::cancel},    {401, &OrderBook::orderQuery},   {402, &OrderBook::dealQuery},
        {403, &OrderBook::positionQuery}, {409, &OrderBook::bondAmount},
    };
    for (const auto& [fn, h] : handlers) {
        peer_.addHandler(103, fn, [this, h = h](const Request& r) { return (this->*h)(r); });
        installed_.emplace_back(103, fn);
    }
}

OrderBook::~OrderBook()
{
    for (const auto& [sys, fn] : installed_)
        peer_.removeHandler(sys, fn);
}

OrderBook::Security* OrderBook::security(const QString& code)
{
    auto it = securities_.find(code);
    if (it == securities_.end() && securitySource_ && !code.isEmpty())
        if (std::optional<Security> s = securitySource_(code); s && s->code == code)
            it = securities_.emplace(code, *s).first;
    return it == securities_.end() ? nullptr : &it->second;
}

void OrderBook::addPosition(const Position& p)
{
    if (Position* have = position(p.fundAccount, p.stockAccount, p.seat, p.code)) {
        *have = p;
        return;
    }
    positions_.push_back(p);
}

void OrderBook::loadDefaultFixture()
{
    auto sec = [&](const char* code, const char* name, const char* ex, double price, const char* plate = "") {
        Security s;
        s.code = QString::fromLatin1(code);
        s.name = QString::fromUtf8(name);
        s.exchangeType = QString::fromLatin1(ex);
        s.price = price;
        s.upPrice = std::round(price * 110) / 100;
        s.downPrice = std::round(price * 90) / 100;
        s.plate = QString::fromLatin1(plate);
        addSecurity(s);
    };
    sec("600000", "鹏丰银行", "1", 10.00);
    sec("600036", "泽顺银行", "1", 35.00);
    sec("510050", "50ETF", "1", 2.50);
    sec("510180", "180ETF", "1", 9.80);
    sec("000001", "沛安银行", "2", 12.00);
    sec("600100", "沪股0", "1", 10.00); // the quote side's first Shanghai stock, under its name there
    sec("600899", "退市测试", "1", 3.00, "Z");
    security(QStringLiteral("600899"))->delistDate = QStringLiteral("20261231");
    security(QStringLiteral("600899"))->warningInfo = QStringLiteral("该股票处于退市整理期");
    sec("204001", "GC001", "1", 100.00);
    security(QStringLiteral("204001"))->bondFinAmount = QStringLiteral("50000.00");
    security(QStringLiteral("204001"))->hand = 10;
    // A convertible bond (conversion "7", put-back "8") and the designated-trading code.
    sec("110030", "戈澜转债", "1", 120.00);
    security(QStringLiteral("110030"))->hand = 10;
    sec("799999", "登记指定", "1", 1.00);
    const QString fa = QStringLiteral("1001");
    addPosition({fa, QStringLiteral("1"), QStringLiteral("A0001"), QStringLiteral("S01"), QStringLiteral("600000"), 500, 500, 9.50});
    addPosition({fa, QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"), QStringLiteral("600000"), 300, 300, 10.80});
    addPosition({fa, QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"), QStringLiteral("600036"), 200, 200, 36.20});
    addPosition({fa, QStringLiteral("2"), QStringLiteral("0100001"), QStringLiteral("S11"), QStringLiteral("000001"), 1000, 1000, 11.20});
}

OrderBook::Position* OrderBook::position(const QString& fa, const QString& account, const QString& seat, const QString& code)
{
    for (Position& p : positions_)
        if (p.fundAccount == fa && p.stockAccount == account && p.code == code && (seat.isNull() || p.seat == seat))
            return &p;
    return nullptr;
}

long long OrderBook::frozenSells(const QString& fa, const QString& account, const QString& seat, const QString& code) const
{
    long long n = 0;
    for (const Order& o : orders_)
        if (rests(o) && spendsHolding(o) && o.fundAccount == fa && o.stockAccount == account &&
            o.code == code && (seat.isNull() || o.seat == seat))
            n += o.amount - o.businessAmount;
    return n;
}

long long OrderBook::frozenOn(const Position& row) const
{
    // A sell placed on a seat holds back that seat's shares; one placed without a seat holds
    // back what its fill would take: the account's rows of the code in their order.
    auto seated = [this](const Position& p) {
        long long n = 0;
        for (const Order& o : orders_)
            if (rests(o) && spendsHolding(o) && o.fundAccount == p.fundAccount && o.stockAccount == p.stockAccount &&
                o.code == p.code && !o.seat.isEmpty() && o.seat == p.seat)
                n += o.amount - o.businessAmount;
        return n;
    };
    long long unseated = 0;
    for (const Order& o : orders_)
        if (rests(o) && spendsHolding(o) && o.fundAccount == row.fundAccount && o.stockAccount == row.stockAccount &&
            o.code == row.code && o.seat.isEmpty())
            unseated += o.amount - o.businessAmount;
    for (const Position& p : positions_) {
        if (p.fundAccount != row.fundAccount || p.stockAccount != row.stockAccount || p.code != row.code)
            continue;
        const long long own = seated(p);
        const long long take = std::min(unseated, std::max(0LL, p.enable - own));
        if (&p == &row)
            return own + take;
        unseated -= take;
    }
    return seated(row);
}

long long OrderBook::sellable(const QString& fa, const QString& account, const QString& code) const
{
    long long n = 0;
    for (const Position& p : positions_)
        if (p.fundAccount == fa && p.stockAccount == account && p.code == code)
            n += p.enable;
    return std::max(0LL, n - frozenSells(fa, account, QString(), code));
}

double OrderBook::lastPrice(const QString& code) const
{
    if (priceSource_)
        if (std::optional<double> p = priceSource_(code); p && *p > 0)
            return *p;
    auto it = securities_.find(code);
    return it == securities_.end() ? 0 : it->second.price;
}

void OrderBook::moveCapital(const QString& fa, double enableDelta, double currentDelta, double marketDelta, bool saleProceeds)
{
    const QString mt = QStringLiteral("0");
    std::optional<TradeCounter::Capital> c = counter_.capitalOf(fa, mt);
    if (!c)
        return;
    auto d = [](const QString& t) { return axp::leadingDouble(t); };
    // A freeze takes its money from what may be drawn, its release (a cancel, a fill below
    // the limit) gives it back; a sale's money is drawn only from the next day on. What may
    // be drawn is never more than what is available.
    const double enable = d(c->enable) + enableDelta;
    const double fetch = std::clamp(d(c->fetch) + (saleProceeds ? 0.0 : enableDelta), 0.0, std::max(0.0, enable));
    counter_.setCapital(fa, mt, money(d(c->current) + currentDelta), money(enable), money(fetch),
                        money(d(c->marketValue) + marketDelta));
}

std::vector<OrderBook::Position> OrderBook::positionsOf(const QString& fa) const
{
    std::vector<Position> out;
    for (const Position& p : positions_)
        if (p.fundAccount == fa)
            out.push_back(p);
    return out;
}

bool OrderBook::transferHolding(const QString& fa, const QString& account, const QString& code, long long delta)
{
    const bool moved = moveHolding(fa, account, code, delta);
    if (moved)
        touched();
    return moved;
}

bool OrderBook::moveHolding(const QString& fa, const QString& account, const QString& code, long long delta)
{
    if (delta < 0 && sellable(fa, account, code) < -delta)
        return false;
    long long left = -delta;
    for (Position& p : positions_) {
        if (p.fundAccount != fa || p.stockAccount != account || p.code != code)
            continue;
        if (delta > 0) {
            p.current += delta;
            p.enable += delta;
            return true;
        }
        const long long take = std::min(left, p.enable);
        p.current -= take;
        p.enable -= take;
        left -= take;
        if (left == 0)
            return true;
    }
    if (delta > 0) {
        QString seat, exchange;
        for (const TradeCounter::Holder& h : counter_.holdersOf(fa))
            if (h.stockAccount == account) {
                seat = h.seatNo;
                exchange = h.exchangeType;
            }
        const Security* s = security(code);
        positions_.push_back({fa, s ? s->exchangeType : exchange, account, seat, code, delta, delta, s ? s->price : 0});
    }
    return delta > 0 || left == 0;
}

// --- the functions --------------------------------------------------------------------------

std::optional<Answer> OrderBook::forSecurity(const Request& r, const SecurityAnswer& answer)
{
    TradeCounter::Account a;
    if (auto refusal = counter_.admit(r, &a))
        return refusal;
    const Security* s = security(val(r, "stock_code"));
    if (!s)
        return refused(QStringLiteral("证券代码不存在"));
    return answer(a, *s);
}

std::optional<Answer> OrderBook::stockInfo(const Request& r)
{
    return forSecurity(r, [&](const TradeCounter::Account& a, const Security& s) {
        const long long amount = sellable(a.fundAccount, val(r, "stock_account"), s.code);
        return rowsAnswer({QStringLiteral("stock_code"), QStringLiteral("stock_name"), QStringLiteral("exchange_type"),
                           QStringLiteral("enable_amount"), QStringLiteral("up_price"), QStringLiteral("down_price"),
                           QStringLiteral("last_price"), QStringLiteral("money_type")},
                          {{s.code, s.name, s.exchangeType, num(amount), price3(s.upPrice), price3(s.downPrice),
                            price3(lastPrice(s.code)), QStringLiteral("0")}});
    });
}

std::optional<Answer> OrderBook::buyable(const Request& r)
{
    return forSecurity(r, [&](const TradeCounter::Account& a, const Security& s) {
        double price = axp::leadingDouble(val(r, "entrust_price"));
        // A listed fund's purchase and subscription are money: the limit is the money free.
        if (val(r, "entrust_prop") == QLatin1String("L") || val(r, "entrust_prop") == QLatin1String("3")) {
            const std::optional<TradeCounter::Capital> c = counter_.capitalOf(a.fundAccount, QStringLiteral("0"));
            return rowsAnswer({QStringLiteral("enable_amount")},
                              {{money(std::floor((c ? axp::leadingDouble(c->enable) : 0) * 100) / 100)}});
        }
        // A repo order's price is a rate: the money is the face value of its units.
        if (val(r, "entrust_prop") == QLatin1String(kRepoProp))
            price = kRepoFaceValue;
        else if (price <= 0 || val(r, "entrust_prop") != QLatin1String("0"))
            price = s.upPrice > 0 ? s.upPrice : lastPrice(s.code);
        const std::optional<TradeCounter::Capital> c = counter_.capitalOf(a.fundAccount, QStringLiteral("0"));
        const double enable = c ? axp::leadingDouble(c->enable) : 0;
        const long long hands = price > 0 ? static_cast<long long>(std::floor(enable / price / s.hand + 1e-9)) : 0;
        return rowsAnswer({QStringLiteral("enable_amount"), QStringLiteral("elig_riskmatch_flag"),
                           QStringLiteral("delist_date"), QStringLiteral("stock_plate"), QStringLiteral("warning_info"),
                           QStringLiteral("alert_info")},
                          {{num(hands * s.hand), QStringLiteral("1"), s.delistDate, s.plate, s.warningInfo, s.alertInfo}});
    });
}

std::optional<Answer> OrderBook::entrust(const Request& r)
{
    TradeCounter::Account a;
    if (auto refusal = counter_.admit(r, &a))
        return refusal;
    const QString code = val(r, "stock_code"), ex = val(r, "exchange_type"), account = val(r, "stock_account");
    const QString bs = val(r, "entrust_bs"), prop = val(r, "entrust_prop").isEmpty() ? QStringLiteral("0") : val(r, "entrust_prop");
    // The counter takes plain numbers only ("1e2" and "10.01.9" are neither a price nor
    // an amount); the amount may come as "%.2f" from a split sell.
    if (!axp::exactDecimal(val(r, "entrust_amount"), isListedProp(prop) ? 9 : 2))
        return refused(QStringLiteral("委托数量错误"));
    if (!val(r, "entrust_price").isEmpty() && !axp::exactDecimal(val(r, "entrust_price"), 3))
        return refused(QStringLiteral("委托价格错误"));
    const long long amount = static_cast<long long>(axp::leadingDouble(val(r, "entrust_amount")));
    double price = axp::leadingDouble(val(r, "entrust_price"));
    const Security* s = security(code);
    if (!s)
        return refused(QStringLiteral("证券代码不存在"));
    bool ownsAccount = false;
    for (const TradeCounter::Holder& h : counter_.holdersOf(a.fundAccount))
        ownsAccount = ownsAccount || (h.stockAccount == account && h.exchangeType == ex);
    if (!ownsAccount || ex != s->exchangeType)
        return refused(QStringLiteral("股东账号与市场不符"));
    if (bs != QLatin1String("1") && bs != QLatin1String("2"))
        return refused(QStringLiteral("买卖方向错误"));
    if (axp::leadingDouble(val(r, "entrust_amount")) <= 0)
        return refused(QStringLiteral("委托数量错误"));
    if (isListedProp(prop)) {
        Order o;
        o.fundAccount = a.fundAccount;
        o.exchangeType = ex;
        o.stockAccount = account;
        o.code = code;
        o.bs = bs;
        o.prop = prop;
        o.price = price > 0 ? price : s->price;
        o.amount = amount;
        o.toSeat = val(r, "prop_seat_no");
        return listedEntrust(r, a, *s, o);
    }
    if (amount <= 0)
        return refused(QStringLiteral("委托数量错误"));
    const bool repo = prop == QLatin1String(kRepoProp);
    const bool business = repo || convertsBonds(prop) || prop == QLatin1String("6");
    if (prop == QLatin1String(kOfferSubscriptionProp)) {
        // An ETF's subscription in its offer period buys units at the offer price, whatever
        // the market's price: the amount of money the customer named.
        price = kOfferPrice;
    } else if (repo) {
        if (price <= 0)
            return refused(QStringLiteral("委托利率错误"));
    } else if (business) {
        // Conversion, put-back and designated trading carry no price of their own.
    } else if (prop == QLatin1String("0") || isBlockTrade(prop)) {
        // Block trades (confirm "a", fixed price "b", intent "c") are priced orders too.
        if (price <= 0 || (s->upPrice > 0 && (price > s->upPrice + 1e-9 || price < s->downPrice - 1e-9)))
            return refused(QStringLiteral("委托价格超出涨跌停限制"));
    } else {
        price = bs == QLatin1String("1") ? s->upPrice : s->downPrice; // market orders freeze at the limit
    }
    Order o;
    o.entrustNo = nextEntrust_;
    o.fundAccount = a.fundAccount;
    o.exchangeType = ex;
    o.stockAccount = account;
    o.seat = val(r, "seat_no");
    o.code = code;
    o.bs = bs;
    o.prop = prop;
    o.price = price;
    o.amount = amount;
    o.status = QStringLiteral("2");
    const QDateTime now = axp::exchangeNow();
    o.date = now.toString(QStringLiteral("yyyyMMdd"));
    o.time = now.toString(QStringLiteral("HHmmss"));
    if (convertsBonds(prop)) {
        if (amount > sellable(a.fundAccount, account, code))
            return refused(QStringLiteral("可转数量不足"));
    } else if (prop == QLatin1String("6")) {
        // Designated trading registers the account; nothing is frozen.
    } else if (repo) {
        if (amount % s->hand != 0)
            return refused(QStringLiteral("委托数量须为整手"));
        // Reverse repo (2) lends the face value, frozen until the order ends; financing
        // (1) borrows against the bonds the account may pledge.
        if (bs == QLatin1String("2")) {
            const std::optional<TradeCounter::Capital> c = counter_.capitalOf(a.fundAccount, QStringLiteral("0"));
            const double cost = kRepoFaceValue * double(amount);
            if (!c || axp::leadingDouble(c->enable) + 1e-9 < cost)
                return refused(QStringLiteral("可用资金不足"));
            o.frozenFunds = cost;
            moveCapital(a.fundAccount, -cost, 0, 0);
        } else if (double(amount) > axp::leadingDouble(s->bondFinAmount)) {
            return refused(QStringLiteral("可融资数量不足"));
        }
    } else if (bs == QLatin1String("1")) {
        if (amount % s->hand != 0)
            return refused(QStringLiteral("买入数量须为整手"));
        // An issue is subscribed within the quota the day's subscriptions leave.
        if (s->issue) {
            if (subscriptionQuota)
                if (const std::optional<long long> quota = subscriptionQuota(ex, account); quota && amount > *quota)
                    return refused(QStringLiteral("超过新股申购额度"));
        }
        if (s->plate == QLatin1String("Z") && !(agreementSigned && agreementSigned(account, 'z')))
            return refused(QStringLiteral("未签署退市整理期股票风险揭示书"));
        const std::optional<TradeCounter::Capital> c = counter_.capitalOf(a.fundAccount, QStringLiteral("0"));
        const double cost = price * double(amount);
        if (!c || axp::leadingDouble(c->enable) + 1e-9 < cost)
            return refused(QStringLiteral("可用资金不足"));
        o.frozenFunds = cost;
        moveCapital(a.fundAccount, -cost, 0, 0);
    } else {
        const long long free = o.seat.isEmpty()
                                   ? sellable(a.fundAccount, account, code)
                                   : [&] {
                                         const Position* p = position(a.fundAccount, account, o.seat, code);
                                         return p ? p->enable - frozenSells(a.fundAccount, account, o.seat, code) : 0LL;
                                     }();
        if (amount > free)
            return refused(QStringLiteral("可卖数量不足"));
    }
    ++nextEntrust_;
    orders_.push_back(o);
    if (s->issue && bs == QLatin1String("1") && subscribed)
        subscribed(ex, account, amount);
    touched();
    return rowsAnswer({QStringLiteral("entrust_no")}, {{num(o.entrustNo)}});
}

int OrderBook::addRestingOrder(Order o)
{
    o.entrustNo = nextEntrust_++;
    if (o.status.isEmpty())
        o.status = QStringLiteral("2");
    orders_.push_back(std::move(o));
    touched();
    return orders_.back().entrustNo;
}

std::optional<Answer> OrderBook::cancel(const Request& r)
{
    TradeCounter::Account a;
    if (auto refusal = counter_.admit(r, &a))
        return refusal;
    const int no = val(r, "entrust_no").toInt();
    for (Order& o : orders_) {
        if (o.entrustNo != no || o.fundAccount != a.fundAccount)
            continue;
        if (!rests(o))
            return refused(QStringLiteral("该委托已成交或已撤销，不能撤单"));
        o.status = QStringLiteral("6");
        if (o.frozenFunds > 0) {
            moveCapital(o.fundAccount, o.frozenFunds, 0, 0);
            o.frozenFunds = 0;
        }
        touched();
        return rowsAnswer({QStringLiteral("entrust_no")}, {{num(o.entrustNo)}});
    }
    return refused(QStringLiteral("委托不存在"));
}

std::optional<Answer> OrderBook::orderQuery(const Request& r)
{
    TradeCounter::Account a;
    if (auto refusal = counter_.admit(r, &a))
        return refusal;
    const bool cancellableOnly = val(r, "action_in") == QLatin1String("1");
    QList<QueryRow> rows;
    for (auto it = orders_.rbegin(); it != orders_.rend(); ++it) {
        const Order& o = *it;
        if (o.fundAccount != a.fundAccount || (cancellableOnly && !rests(o)))
            continue;
        const Security* s = security(o.code);
        rows << QueryRow{{QStringLiteral("entrust_date"), o.date},
                         {QStringLiteral("entrust_time"), o.time},
                         {QStringLiteral("stock_name"), s ? s->name : QString()},
                         {QStringLiteral("entrust_bs"), o.bs},
                         {QStringLiteral("bs_name"), bsNameOf(o, security(o.code))},
                         {QStringLiteral("entrust_price"), price3(o.price)},
                         {QStringLiteral("entrust_amount"), num(o.amount)},
                         {QStringLiteral("business_amount"), num(o.businessAmount)},
                         {QStringLiteral("status_name"), statusName(o.status)},
                         {QStringLiteral("entrust_status"), o.status},
                         {QStringLiteral("stock_code"), o.code},
                         {QStringLiteral("entrust_no"), num(o.entrustNo)},
                         {QStringLiteral("stock_account"), o.stockAccount},
                         {QStringLiteral("exchange_type"), o.exchangeType},
                         {QStringLiteral("cancel_flag"), rests(o) ? QStringLiteral("1") : QStringLiteral("0")}};
    }
    return titledAnswer(r, orderSchema(), rows);
}

std::optional<Answer> OrderBook::dealQuery(const Request& r)
{
    TradeCounter::Account a;
    if (auto refusal = counter_.admit(r, &a))
        return refusal;
    QList<QueryRow> rows;
    for (const Deal& d : deals_) {
        if (d.fundAccount != a.fundAccount)
            continue;
        const Security* s = security(d.code);
        rows << QueryRow{{QStringLiteral("business_time"), d.time},
                         {QStringLiteral("stock_name"), s ? s->name : QString()},
                         {QStringLiteral("entrust_bs"), d.bs},
                         {QStringLiteral("bs_name"), d.bs == QLatin1String("1") ? QStringLiteral("买入") : QStringLiteral("卖出")},
                         {QStringLiteral("business_price"), price3(d.price)},
                         {QStringLiteral("business_amount"), num(d.amount)},
                         {QStringLiteral("business_balance"), money(d.price * double(d.amount))},
                         {QStringLiteral("stock_code"), d.code},
                         {QStringLiteral("entrust_no"), num(d.entrustNo)},
                         {QStringLiteral("stock_account"), d.stockAccount},
                         {QStringLiteral("exchange_type"), d.exchangeType}};
    }
    return titledAnswer(r, dealSchema(), rows);
}

std::optional<double> OrderBook::marketValueOf(const QString& fundAccount) const
{
    std::optional<double> sum;
    for (const Position& p : positions_)
        if (p.fundAccount == fundAccount && p.current > 0)
            sum = sum.value_or(0) + lastPrice(p.code) * double(p.current);
    return sum;
}

std::optional<Answer> OrderBook::positionQuery(const Request& r)
{
    TradeCounter::Account a;
    if (auto refusal = counter_.admit(r, &a))
        return refusal;
    const QString code = val(r, "stock_code"), account = val(r, "stock_account"), ex = val(r, "exchange_type");
    QList<QueryRow> rows;
    for (const Position& p : positions_) {
        if (p.fundAccount != a.fundAccount || (!code.isEmpty() && p.code != code) ||
            (!account.isEmpty() && p.stockAccount != account) || (!ex.isEmpty() && p.exchangeType != ex))
            continue;
        if (p.current <= 0 && p.enable <= 0)
            continue;
        const Security* s = security(p.code);
        const double last = lastPrice(p.code);
        const double mv = last * double(p.current), income = (last - p.costPrice) * double(p.current);
        // What the sell form offers of the account's code is what its rows offer together.
        const long long enable = std::max(0LL, p.enable - frozenOn(p));
        rows << QueryRow{{QStringLiteral("stock_name"), s ? s->name : QString()},
                         {QStringLiteral("stock_code"), p.code},
                         {QStringLiteral("current_amount"), num(p.current)},
                         {QStringLiteral("enable_amount"), num(enable)},
                         {QStringLiteral("cost_price"), price3(p.costPrice)},
                         {QStringLiteral("last_price"), price3(last)},
                         {QStringLiteral("market_value"), money(mv)},
                         {QStringLiteral("income_balance"), money(income)},
                         {QStringLiteral("income_balance_ratio"),
                          p.costPrice > 0 ? axp::fixedText((last / p.costPrice - 1) * 100, 2) + QLatin1Char('%') : QString()},
                         {QStringLiteral("stock_account"), p.stockAccount},
                         {QStringLiteral("seat"), p.seat},
                         {QStringLiteral("exchange_type"), p.exchangeType},
                         {QStringLiteral("hand_flag"), QStringLiteral("0")},
                         {QStringLiteral("stock_type"), s && !s->stockType.isEmpty() ? s->stockType : QStringLiteral("0")}};
    }
    return titledAnswer(r, positionSchema(), rows);
}

std::optional<Answer> OrderBook::bondAmount(const Request& r)
{
    if (auto refusal = counter_.admit(r, nullptr))
        return refusal;
    const Security* s = security(val(r, "stock_code"));
    return rowsAnswer({QStringLiteral("bond_fin_amount"), QStringLiteral("bond_code"), QStringLiteral("bond_name")},
                      {{s ? s->bondFinAmount : QString(), val(r, "stock_code"), s ? s->name : QString()}});
}

// --- matching -----------------------------------------------------------------------------------

bool OrderBook::fill(int entrustNo, double price, long long amount)
{
    auto it = std::find_if(orders_.begin(), orders_.end(), [&](const Order& o) { return o.entrustNo == entrustNo; });
    if (it == orders_.end() || !rests(*it) || !matches(*it))
        return false;
    Order& o = *it;
    if (isListedProp(o.prop)) {
        fillListed(o);
        touched();
        return true;
    }
    if (price <= 0)
        price = lastPrice(o.code) > 0 ? lastPrice(o.code) : o.price;
    const long long rest = o.amount - o.businessAmount;
    if (amount <= 0 || amount > rest)
        amount = rest;
    const double balance = price * double(amount);
    o.businessAmount += amount;
    o.businessBalance += balance;
    o.status = o.businessAmount == o.amount ? QStringLiteral("8") : QStringLiteral("7");
    Deal d{o.entrustNo, o.fundAccount, o.exchangeType, o.stockAccount, o.code, o.bs,
           axp::exchangeNow().toString(QStringLiteral("HHmmss")), price, amount};
    deals_.push_back(d);
    QString seat = o.seat;
    if (seat.isEmpty())
        for (const TradeCounter::Holder& h : counter_.holdersOf(o.fundAccount))
            if (h.stockAccount == o.stockAccount)
                seat = h.seatNo;
    if (o.bs == QLatin1String("1")) {
        // The frozen part of this fill is spent; a fill below the limit frees the difference.
        const double frozen = o.price * double(amount);
        o.frozenFunds = std::max(0.0, o.frozenFunds - frozen);
        moveCapital(o.fundAccount, frozen - balance, -balance, balance);
        Position* p = position(o.fundAccount, o.stockAccount, seat, o.code);
        if (!p) {
            positions_.push_back({o.fundAccount, o.exchangeType, o.stockAccount, seat, o.code, 0, 0, 0});
            p = &positions_.back();
        }
        p->costPrice = (p->costPrice * double(p->current) + balance) / double(p->current + amount);
        p->current += amount; // sellable from the next day on
    } else {
        long long left = amount;
        for (Position& p : positions_) {
            if (left == 0)
                break;
            if (p.fundAccount != o.fundAccount || p.stockAccount != o.stockAccount || p.code != o.code ||
                (!o.seat.isEmpty() && p.seat != o.seat))
                continue;
            const long long take = std::min(left, p.enable);
            p.enable -= take;
            p.current -= take;
            left -= take;
        }
        moveCapital(o.fundAccount, balance, balance, -balance, true);
    }
    if (o.status == QLatin1String("8") && o.frozenFunds > 0) {
        moveCapital(o.fundAccount, o.frozenFunds, 0, 0);
        o.frozenFunds = 0;
    }
    touched();
    return true;
}

int OrderBook::fillAll()
{
    int n = 0;
    std::vector<int> resting;
    for (const Order& o : orders_)
        if (rests(o))
            resting.push_back(o.entrustNo);
    for (int no : resting) {
        const Order& o = *std::find_if(orders_.begin(), orders_.end(), [&](const Order& x) { return x.entrustNo == no; });
        if (bookSource_ && matches(o) && !isListedProp(o.prop) && !isBlockTrade(o.prop)) {
            // Against the resting levels it reaches, each part at the level's price; a market
            // order's limit is the day's limit it froze at.
            const bool buy = o.bs == QLatin1String("1");
            bool filled = false;
            for (const auto& [price, shares] : bookSource_(o.code, buy)) {
                const auto it = std::find_if(orders_.begin(), orders_.end(), [&](const Order& x) { return x.entrustNo == no; });
                const long long rest = it->amount - it->businessAmount;
                if (rest <= 0 || price <= 0 || shares <= 0 || (buy ? price > it->price + 1e-9 : price < it->price - 1e-9))
                    break;
                filled = fill(no, price, std::min(rest, shares)) || filled;
            }
            n += filled ? 1 : 0;
            continue;
        }
        const double last = lastPrice(o.code);
        const bool reaches = o.prop != QLatin1String("0") || last <= 0 ||
                             (o.bs == QLatin1String("1") ? last <= o.price + 1e-9 : last >= o.price - 1e-9);
        if (reaches && fill(no, last > 0 && o.prop == QLatin1String("0") ? o.price : last))
            ++n;
    }
    return n;
}

void OrderBook::nextDay()
{
    for (Order& o : orders_)
        if (o.frozenFunds > 0)
            moveCapital(o.fundAccount, o.frozenFunds, 0, 0);
    orders_.clear();
    deals_.clear();
    for (Position& p : positions_)
        p.enable = p.current;
    touched();
}

void OrderBook::restore(const Snapshot& s)
{
    positions_ = s.positions;
    orders_ = s.orders;
    deals_ = s.deals;
    nextEntrust_ = std::max(s.nextEntrust, 1);
}

} // namespace axpeer

namespace axpeer {

bool OrderBook::isListedProp(const QString& prop)
{
    static const QStringList props = {"L", "3", "P", "LFC", "LFS", "LFR", "LFP", "LFM", "LFT"};
    return props.contains(prop);
}

std::optional<Answer> OrderBook::listedEntrust(const Request& r, const TradeCounter::Account& a, const Security& s, Order o)
{
    const double typed = axp::leadingDouble(val(r, "entrust_amount"));
    const bool moneyOrder = (o.prop == QLatin1String("L") || o.prop == QLatin1String("3")) && o.bs == QLatin1String("1");
    const std::optional<TradeCounter::Capital> c = counter_.capitalOf(a.fundAccount, QStringLiteral("0"));
    const double enable = c ? axp::leadingDouble(c->enable) : 0;
    const long long held = sellable(a.fundAccount, o.stockAccount, o.code);
    if (moneyOrder || o.prop == QLatin1String("LFC") || o.prop == QLatin1String("LFS")) {
        // A purchase or subscription freezes its money: typed money, or the quantity at the price.
        const double cost = moneyOrder ? typed : o.price * typed;
        if (enable + 1e-9 < cost)
            return refused(QStringLiteral("可用资金不足"));
        o.frozenFunds = cost;
        moveCapital(a.fundAccount, -cost, 0, 0);
    } else if (o.prop == QLatin1String("P")) {
        const double cost = s.strike * typed;
        if (typed > double(held))
            return refused(QStringLiteral("可行权数量不足"));
        if (enable + 1e-9 < cost)
            return refused(QStringLiteral("可用资金不足"));
        o.frozenFunds = cost;
        moveCapital(a.fundAccount, -cost, 0, 0);
    } else if (o.prop == QLatin1String("LFM")) {
        // A merge takes half the quantity of each part.
        for (const QString& part : s.parts)
            if (typed / 2 > double(sellable(a.fundAccount, o.stockAccount, part)))
                return refused(QStringLiteral("可合并数量不足"));
        if (s.parts.size() != 2)
            return refused(QStringLiteral("该基金不能合并"));
    } else {
        if (o.prop == QLatin1String("LFP") && s.parts.size() != 2)
            return refused(QStringLiteral("该基金不能分拆"));
        if (o.prop == QLatin1String("LFT") && o.toSeat.isEmpty())
            return refused(QStringLiteral("对方席位不能为空"));
        if (typed > double(held))
            return refused(QStringLiteral("可用份额不足"));
    }
    o.entrustNo = nextEntrust_++;
    o.status = QStringLiteral("2");
    const QDateTime now = axp::exchangeNow();
    o.date = now.toString(QStringLiteral("yyyyMMdd"));
    o.time = now.toString(QStringLiteral("HHmmss"));
    orders_.push_back(o);
    touched();
    return rowsAnswer({QStringLiteral("entrust_no")}, {{num(o.entrustNo)}});
}

void OrderBook::fillListed(Order& o)
{
    const Security* s = security(o.code);
    const double nav = s && s->price > 0 ? s->price : 1;
    auto take = [&](const QString& code, long long n) {
        for (Position& p : positions_) {
            if (n <= 0)
                break;
            if (p.fundAccount != o.fundAccount || p.stockAccount != o.stockAccount || p.code != code)
                continue;
            const long long t = std::min(n, p.enable);
            p.enable -= t;
            p.current -= t;
            n -= t;
        }
    };
    auto give = [&](const QString& code, long long n, const QString& seat, bool sellableNow) {
        Position* p = position(o.fundAccount, o.stockAccount, seat, code);
        if (!p) {
            const Security* x = security(code);
            positions_.push_back({o.fundAccount, x ? x->exchangeType : o.exchangeType, o.stockAccount, seat, code, 0, 0,
                                  x ? x->price : nav});
            p = &positions_.back();
        }
        p->current += n;
        if (sellableNow)
            p->enable += n;
    };
    QString seat;
    for (const TradeCounter::Holder& h : counter_.holdersOf(o.fundAccount))
        if (h.stockAccount == o.stockAccount)
            seat = h.seatNo;
    long long dealt = o.amount;
    double balance = 0;
    const bool moneyOrder = (o.prop == QLatin1String("L") || o.prop == QLatin1String("3")) && o.bs == QLatin1String("1");
    if (moneyOrder || o.prop == QLatin1String("LFC") || o.prop == QLatin1String("LFS")) {
        // The money frozen buys whole shares at the fund's value; the rest is freed.
        const double spent = o.frozenFunds;
        dealt = moneyOrder ? static_cast<long long>(std::floor(spent / nav + 1e-9)) : o.amount;
        balance = moneyOrder ? double(dealt) * nav : spent;
        moveCapital(o.fundAccount, spent - balance, -balance, balance);
        give(o.code, dealt, seat, false);
    } else if (o.prop == QLatin1String("P")) {
        // An exercise spends the warrants and the exercise money for the underlying shares.
        balance = o.frozenFunds;
        take(o.code, o.amount);
        moveCapital(o.fundAccount, 0, -balance, 0);
        if (s && !s->underlying.isEmpty())
            give(s->underlying, o.amount, seat, false);
    } else if (o.prop == QLatin1String("LFP") && s && s->parts.size() == 2) {
        take(o.code, o.amount);
        for (const QString& part : s->parts)
            give(part, o.amount / 2, seat, true);
    } else if (o.prop == QLatin1String("LFM") && s && s->parts.size() == 2) {
        for (const QString& part : s->parts)
            take(part, o.amount / 2);
        give(o.code, o.amount, seat, true);
    } else if (o.prop == QLatin1String("LFT")) {
        // The shares leave for the other seat: they are held there, not here.
        take(o.code, o.amount);
    } else {
        // A redemption pays the fund's value.
        balance = nav * double(o.amount);
        take(o.code, o.amount);
        moveCapital(o.fundAccount, balance, balance, -balance, true);
    }
    o.frozenFunds = 0;
    o.businessAmount = o.amount;
    o.businessBalance = balance;
    o.status = QStringLiteral("8");
    deals_.push_back({o.entrustNo, o.fundAccount, o.exchangeType, o.stockAccount, o.code, o.bs,
                      axp::exchangeNow().toString(QStringLiteral("HHmmss")), dealt > 0 ? balance / double(dealt) : nav,
                      dealt});
}

} // namespace axpeer
