#include "peer/trade/OtcQuoteDesk.h"
#include "peer/trade/CounterAnswers.h"

#include "peer/quote/QuoteFixture.h"
#include "peer/selfstock/SelfStockServer.h"
#include "peer/trade/FamilyCounter.h"
#include "peer/trade/TradeCounter.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace axpeer {

namespace {

constexpr int kOtcSystem = 103;
const char* const kOtcExchange = "O1";

QString otcVal(const Request& r, const char* c) { return r.value(QString::fromLatin1(c)); }
QString otcPrice(double v) { return axp::fixedText(v, 2); }

Answer otcRefused(const QString& info) { return counterRefusal(OtcQuoteDesk::kErrOtc, info); }

QueryRow otcRow(std::initializer_list<std::pair<const char*, QString>> cells)
{
    QueryRow r;
    for (const auto& [c, v] : cells)
        r[QString::fromLatin1(c)] = v;
    return r;
}

QString otcCell(const QueryRow& row, const char* column)
{
    const auto it = row.find(QString::fromLatin1(column));
    return it == row.end() ? QString() : it->second;
}

// A standing quote's kind: the first two letters of the order property ("HB0" → "HB").
QString transTypeOf(const QString& prop) { return prop.left(2); }
bool standsAsQuote(const QString& prop)
{
    static const QStringList kinds{QStringLiteral("HB"), QStringLiteral("HS"), QStringLiteral("OB"), QStringLiteral("OS"),
                                   QStringLiteral("MB"), QStringLiteral("MS")};
    return kinds.contains(transTypeOf(prop));
}

} // namespace

OtcQuoteDesk::OtcQuoteDesk(Peer& peer, TradeCounter& counter) : peer_(peer), counter_(counter)
{
    const std::pair<int, std::optional<Answer> (OtcQuoteDesk::*)(const Request&)> handlers[] = {
        {13000, &OtcQuoteDesk::product},      {13016, &OtcQuoteDesk::holder},   {13001, &OtcQuoteDesk::buyable},
        {13008, &OtcQuoteDesk::holdings},     {13019, &OtcQuoteDesk::order},    {13003, &OtcQuoteDesk::order},
        {13004, &OtcQuoteDesk::cancel},       {13005, &OtcQuoteDesk::orderList}, {13006, &OtcQuoteDesk::orderList},
        {6177, &OtcQuoteDesk::quoteList},     {7712, &OtcQuoteDesk::funds},     {28603, &OtcQuoteDesk::transferList},
        {28369, &OtcQuoteDesk::transferWithdraw}, {332, &OtcQuoteDesk::shareOrder},
        {333, &OtcQuoteDesk::shareList},        {334, &OtcQuoteDesk::shareCancel}, {393, &OtcQuoteDesk::shareQuotations},
        {13017, &OtcQuoteDesk::wonList},
    };
    for (const auto& [fn, h] : handlers) {
        functions_ << fn;
        peer_.addHandler(kOtcSystem, fn, [this, h = h](const Request& r) -> std::optional<Answer> {
            if (std::optional<Answer> refused = counter_.admit(r, nullptr))
                return refused;
            return (this->*h)(r);
        });
    }
    // The amounts of the share-transfer system's products; the counter answers the others.
    stockBuyable_ = peer_.handlerFor(kOtcSystem, 301);
    stockPositions_ = peer_.handlerFor(kOtcSystem, 403);
    peer_.addHandler(kOtcSystem, 301, [this](const Request& r) -> std::optional<Answer> {
        if (!shareTransfer(r))
            return stockBuyable_ ? stockBuyable_(r) : std::nullopt;
        if (std::optional<Answer> refused = counter_.admit(r, nullptr))
            return refused;
        const double price = axp::leadingDouble(otcVal(r, "entrust_price"));
        if (price <= 0)
            return otcRefused(QStringLiteral("委托价格错误"));
        const std::optional<TradeCounter::Capital> c = counter_.capitalOf(otcVal(r, "fund_account"), QStringLiteral("0"));
        const long long n = c ? static_cast<long long>(std::floor(axp::leadingDouble(c->enable) / price + 1e-9)) : 0;
        return FamilyCounter::rowsAnswer(r, {otcRow({{"enable_amount", QString::number(n) + QStringLiteral(".00")},
                                                     {"stock_code", otcVal(r, "stock_code")}})});
    });
    peer_.addHandler(kOtcSystem, 403, [this](const Request& r) -> std::optional<Answer> {
        if (!shareTransfer(r))
            return stockPositions_ ? stockPositions_(r) : std::nullopt;
        if (std::optional<Answer> refused = counter_.admit(r, nullptr))
            return refused;
        return holdings(r);
    });
}

OtcQuoteDesk::~OtcQuoteDesk()
{
    for (int fn : functions_)
        peer_.removeHandler(kOtcSystem, fn);
    if (stockBuyable_)
        peer_.addHandler(kOtcSystem, 301, stockBuyable_);
    else
        peer_.removeHandler(kOtcSystem, 301);
    if (stockPositions_)
        peer_.addHandler(kOtcSystem, 403, stockPositions_);
    else
        peer_.removeHandler(kOtcSystem, 403);
}

bool OtcQuoteDesk::shareTransfer(const Request& r) const
{
    return otcVal(r, "exchange_type") == QLatin1String("9") && productOf(otcVal(r, "stock_code")) != nullptr;
}

const OtcQuoteDesk::AuctionItem* OtcQuoteDesk::auctionOf(const QString& code) const
{
    for (const AuctionItem& a : auctions_)
        if (a.code == code)
            return &a;
    return nullptr;
}

QString OtcQuoteDesk::holderAccountOf(const QString& fundAccount) { return QStringLiteral("O") + fundAccount.rightJustified(9, QLatin1Char('0')); }

void OtcQuoteDesk::loadDefaultFixture()
{
    products_ = {{QStringLiteral("430001"), QStringLiteral("沛华科技"), 0x1C01, 8.80},
                 {QStringLiteral("430002"), QStringLiteral("明川股份"), 0x1C01, 12.50},
                 {QStringLiteral("830009"), QStringLiteral("远岭新材"), 0x1C02, 5.20}};
    setHolding(QStringLiteral("1001"), QStringLiteral("430001"), 5000, 5000);
    setHolding(QStringLiteral("1001"), QStringLiteral("830009"), 2000, 2000);
    quotes_ = {{QStringLiteral("OB"), QStringLiteral("430001"), QStringLiteral("沛华科技"), QStringLiteral("S801"),
                QStringLiteral("700001"), 8.90, 1000, 0},
               {QStringLiteral("HB"), QStringLiteral("430002"), QStringLiteral("明川股份"), QStringLiteral("S802"),
                QStringLiteral("700002"), 12.40, 3000, 0},
               {QStringLiteral("HS"), QStringLiteral("830009"), QStringLiteral("远岭新材"), QStringLiteral("S803"),
                QStringLiteral("700003"), 5.30, 2000, 0},
               {QStringLiteral("OS"), QStringLiteral("430002"), QStringLiteral("明川股份"), QStringLiteral("S804"),
                QStringLiteral("700004"), 12.60, 1500, 0},
               {QStringLiteral("MB"), QStringLiteral("430001"), QStringLiteral("沛华科技"), QStringLiteral("M901"),
                QStringLiteral("700005"), 8.75, 10000, 0},
               {QStringLiteral("MS"), QStringLiteral("430001"), QStringLiteral("沛华科技"), QStringLiteral("M901"),
                QStringLiteral("700006"), 8.85, 10000, 0},
               // Investors' quotes a maker can close with a click deal; one without a price.
               {QStringLiteral("TS"), QStringLiteral("430001"), QStringLiteral("沛华科技"), QStringLiteral("T701"),
                QStringLiteral("700007"), 8.78, 500, 0},
               {QStringLiteral("TS"), QStringLiteral("430001"), QStringLiteral("沛华科技"), QStringLiteral("T702"),
                QStringLiteral("700008"), 0, 800, 0},
               {QStringLiteral("TB"), QStringLiteral("430001"), QStringLiteral("沛华科技"), QStringLiteral("T703"),
                QStringLiteral("700009"), 8.90, 200, 0}};
    // The share-transfer system's stockholder account of 1001.
    counter_.addStockholder({QStringLiteral("1001"), QStringLiteral("9"), QStringLiteral("C0001"), QStringLiteral("S31"),
                             QStringLiteral("股转"), QStringLiteral("1")});
    // Two auction items open to bids and one won by 1001 that waits for its payment.
    // The exchange's day (Beijing) and its own times of day.
    const QDate day = axp::exchangeToday();
    const auto stamp = [&day](int days, const char* hms) {
        return day.addDays(days).toString(QStringLiteral("yyyyMMdd")).toLongLong() * 1000000 + QByteArray(hms).toLongLong();
    };
    auctions_ = {{QStringLiteral("880001"), QStringLiteral("青山字画"), 1000, 100, 20000000, day.toString(QStringLiteral("yyyyMMdd")).toInt(),
                  stamp(2, "235959"), stamp(5, "170000")},
                 {QStringLiteral("880002"), QStringLiteral("白瓷茶具"), 5000, 500, 12500000, day.toString(QStringLiteral("yyyyMMdd")).toInt(),
                  stamp(3, "150000"), stamp(6, "170000")}};
    won_ = {{QStringLiteral("880009"), QStringLiteral("古琴一张"), QStringLiteral("1001"), QStringLiteral("4000.00"),
             QStringLiteral("5000.00")}};
    const QString today = day.toString(QStringLiteral("yyyyMMdd"));
    transfers_ = {otcRow({{"init_date", today}, {"serial_no", QStringLiteral("51001")}, {"bank_name", QStringLiteral("沛安银行")},
                          {"bank_account", QStringLiteral("6222000011112222")}, {"bank_no", QStringLiteral("9")},
                          {"occur_balance", QStringLiteral("5000.00")}, {"inbktrans_status", QStringLiteral("0")}})};
}

void OtcQuoteDesk::addToQuotes(QuoteFixture& quotes)
{
    quoteFixture_ = &quotes;
    const auto today = static_cast<std::uint32_t>(axp::exchangeToday().toString(QStringLiteral("yyyyMMdd")).toUInt());
    for (const AuctionItem& a : auctions_) {
        const ax::AxCodeInfo code(a.code, static_cast<std::int16_t>(kAuctionType));
        if (quotes.find(code))
            continue;
        QuoteFixture::Security s;
        s.code = code;
        s.name = a.name;
        // The market's figures in the quote side's units, the listing's in whole yuan.
        std::tie(s.unit, s.decimals) = QuoteFixture::priceUnitAndDecimals(kAuctionType);
        s.prevClose = s.open = s.low = s.high = a.listPrice * s.unit;
        s.price = (a.listPrice + a.step) * s.unit;
        s.tick = a.step * s.unit;
        s.hand = 1;
        // Two bids stand before the first of the customer's.
        s.bids = {{today, 93005, a.listPrice}, {today, 101512, a.listPrice + a.step}};
        s.listing = {{-1, a.listPrice + a.step}, {-2, a.listPrice}, {-3, a.marginRatio}, {-4, 0},
                     {-5, a.listDate}, {-6, a.listEnd}, {-7, a.payEnd}, {-8, 101512}};
        quotes.addSecurity(s);
    }
    for (const Product& p : products_) {
        const ax::AxCodeInfo code(p.code, static_cast<std::int16_t>(p.type));
        if (quotes.find(code))
            continue;
        QuoteFixture::Security s;
        s.code = code;
        s.name = p.name;
        std::tie(s.unit, s.decimals) = QuoteFixture::priceUnitAndDecimals(p.type);
        s.prevClose = s.open = s.low = s.high = s.price = std::llround(p.price * s.unit);
        s.tick = std::llround(0.01 * s.unit);
        s.hand = 100;
        s.volume = 25000;
        s.amount = double(s.volume) * p.price;
        s.shares = 50000;
        quotes.addSecurity(s);
        // The share-transfer names the agreement pages ask by code type 7173.
        QuoteFixture::Security named = s;
        named.code = ax::AxCodeInfo(p.code, static_cast<std::int16_t>(7173));
        if (!quotes.find(named.code))
            quotes.addSecurity(named);
    }
    replayBids();
}

void OtcQuoteDesk::replayBids()
{
    if (!quoteFixture_)
        return;
    for (const AuctionItem& a : auctions_) {
        QuoteFixture::Security* s = quoteFixture_->find(ax::AxCodeInfo(a.code, static_cast<std::int16_t>(kAuctionType)));
        if (!s)
            continue;
        bool added = false;
        for (const Order& o : orders_) {
            if (o.code != a.code || o.prop != QLatin1String("LB5") || o.function != 13003)
                continue;
            const auto bid = std::make_tuple(o.date.toUInt(), o.time.toUInt(), static_cast<std::int64_t>(std::llround(o.price)));
            if (std::find(s->bids.begin(), s->bids.end(), bid) != s->bids.end())
                continue;
            s->bids.push_back(bid);
            added = true;
        }
        // In the order they were placed, after the bids that stood before them, as taken.
        if (!added)
            continue;
        const auto& [date, time, price] = s->bids.back();
        (void)date;
        s->listing[-1] = price;
        s->listing[-8] = time;
        s->price = price * s->unit;
        s->high = std::max(s->high, s->price);
    }
}

void OtcQuoteDesk::addToCodeSearch(SelfStockServer& search) const
{
    for (const Product& p : products_)
        search.addSecurity({p.code, p.type, p.name, p.code});
    for (const AuctionItem& a : auctions_)
        search.addSecurity({a.code, kAuctionType, a.name, a.code});
}

const OtcQuoteDesk::Product* OtcQuoteDesk::productOf(const QString& code) const
{
    for (const Product& p : products_)
        if (p.code == code)
            return &p;
    return nullptr;
}

std::pair<long long, long long> OtcQuoteDesk::holding(const QString& fundAccount, const QString& code) const
{
    const auto it = holdings_.find({fundAccount, code});
    return it == holdings_.end() ? std::pair<long long, long long>{0, 0} : it->second;
}

void OtcQuoteDesk::setHolding(const QString& fundAccount, const QString& code, long long current, long long enable)
{
    holdings_[{fundAccount, code}] = {current, enable};
}

bool OtcQuoteDesk::moveMoney(const QString& fundAccount, double delta)
{
    const std::optional<TradeCounter::Capital> c = counter_.capitalOf(fundAccount, QStringLiteral("0"));
    if (!c)
        return false;
    const double enable = axp::leadingDouble(c->enable) + delta;
    if (enable < -1e-9)
        return false;
    counter_.setCapital(fundAccount, QStringLiteral("0"), otcPrice(axp::leadingDouble(c->current) + delta), otcPrice(enable),
                        otcPrice(std::max(0.0, axp::leadingDouble(c->fetch) + delta)), c->marketValue);
    return true;
}

std::optional<Answer> OtcQuoteDesk::product(const Request& r)
{
    if (const AuctionItem* a = auctionOf(otcVal(r, "stock_code")))
        return FamilyCounter::rowsAnswer(r, {otcRow({{"stock_code", a->code}, {"stock_name", a->name},
                                                     {"exchange_type", QString::fromLatin1(kOtcExchange)},
                                                     {"ref_value", otcPrice(double(a->step))}, {"buy_unit", QStringLiteral("1")}})});
    const Product* p = productOf(otcVal(r, "stock_code"));
    if (!p)
        return otcRefused(QStringLiteral("证券代码不存在"));
    return FamilyCounter::rowsAnswer(r, {otcRow({{"stock_code", p->code}, {"stock_name", p->name},
                                                 {"exchange_type", QString::fromLatin1(kOtcExchange)},
                                                 {"up_price", otcPrice(p->price * 1.3)}, {"down_price", otcPrice(p->price * 0.7)},
                                                 {"buy_unit", QStringLiteral("1")}, {"low_amount", QStringLiteral("1")}})});
}

std::optional<Answer> OtcQuoteDesk::holder(const Request& r)
{
    const QString fund = otcVal(r, "fund_account");
    return FamilyCounter::rowsAnswer(r, {otcRow({{"fund_account", fund}, {"stock_account", holderAccountOf(fund)},
                                                 {"exchange_type", QString::fromLatin1(kOtcExchange)},
                                                 {"holder_name", QStringLiteral("客户") + fund}, {"main_flag", QStringLiteral("1")},
                                                 {"holder_status", QStringLiteral("0")}, {"seat_no", QStringLiteral("S800")}})});
}

std::optional<Answer> OtcQuoteDesk::buyable(const Request& r)
{
    // An auction bid's deposit: the item's ratio of the amount.
    if (const AuctionItem* a = auctionOf(otcVal(r, "stock_code"))) {
        const double amount = axp::leadingDouble(otcVal(r, "entrust_price"));
        if (amount <= 0)
            return otcRefused(QStringLiteral("委托金额错误"));
        return FamilyCounter::rowsAnswer(r, {otcRow({{"enable_amount", QStringLiteral("1.00")},
                                                     {"prev_balance", otcPrice(amount * a->marginRatio / 1e8)}})});
    }
    const Product* p = productOf(otcVal(r, "stock_code"));
    if (!p)
        return otcRefused(QStringLiteral("证券代码不存在"));
    const double price = axp::leadingDouble(otcVal(r, "entrust_price"));
    if (price <= 0)
        return otcRefused(QStringLiteral("委托价格错误"));
    const std::optional<TradeCounter::Capital> c = counter_.capitalOf(otcVal(r, "fund_account"), QStringLiteral("0"));
    const long long n = c ? static_cast<long long>(std::floor(axp::leadingDouble(c->enable) / price + 1e-9)) : 0;
    return FamilyCounter::rowsAnswer(r, {otcRow({{"enable_amount", QString::number(n) + QStringLiteral(".00")},
                                                 {"prev_balance", c ? c->enable : QString()}})});
}

std::optional<Answer> OtcQuoteDesk::holdings(const Request& r)
{
    const QString fund = otcVal(r, "fund_account"), code = otcVal(r, "stock_code");
    QList<QueryRow> rows;
    for (const auto& [key, amounts] : holdings_) {
        if (key.first != fund || (!code.isEmpty() && key.second != code))
            continue;
        const Product* p = productOf(key.second);
        rows << otcRow({{"stock_code", key.second}, {"stock_name", p ? p->name : QString()},
                        {"exchange_type", QString::fromLatin1(kOtcExchange)}, {"stock_account", holderAccountOf(fund)},
                        {"fund_account", fund}, {"current_amount", QString::number(amounts.first) + QStringLiteral(".00")},
                        {"enable_amount", QString::number(amounts.second) + QStringLiteral(".00")},
                        {"last_price", p ? otcPrice(p->price) : QString()}});
    }
    return FamilyCounter::rowsAnswer(r, rows);
}

std::optional<Answer> OtcQuoteDesk::order(const Request& r)
{
    const QString fund = otcVal(r, "fund_account"), code = otcVal(r, "stock_code"), bs = otcVal(r, "entrust_bs");
    const QString prop = otcVal(r, "entrust_prop");
    if (otcVal(r, "exchange_type") != QLatin1String(kOtcExchange))
        return otcRefused(QStringLiteral("市场类型错误"));
    if (r.function == 13003 && prop == QLatin1String("LB5"))
        return auctionBid(r);
    if (r.function == 13003 && prop == QLatin1String("DB0"))
        return auctionPay(r);
    const Product* p = productOf(code);
    if (!p)
        return otcRefused(QStringLiteral("证券代码不存在"));
    if (!axp::exactDecimal(otcVal(r, "entrust_price"), 3) || !axp::exactDecimal(otcVal(r, "entrust_amount"), 0))
        return otcRefused(QStringLiteral("委托价格或数量错误"));
    const double price = axp::leadingDouble(otcVal(r, "entrust_price"));
    const long long amount = otcVal(r, "entrust_amount").toLongLong();
    if (price <= 0 || amount <= 0)
        return otcRefused(QStringLiteral("委托价格或数量错误"));
    if (prop == QLatin1String("NB4") || prop == QLatin1String("NS4"))
        return clickDeal(r, *p, price, amount);
    if (bs != QLatin1String("1") && bs != QLatin1String("2"))
        return otcRefused(QStringLiteral("买卖方向错误"));
    // A confirm order deals against the quote of its agreement number.
    const bool confirms = prop == QLatin1String("1B0") || prop == QLatin1String("1S0");
    Quote* against = nullptr;
    if (confirms) {
        const QString promise = otcVal(r, "inv_promise_no");
        for (Quote& q : quotes_)
            if (q.promiseNo == promise && q.code == code && q.entrustNo == 0 &&
                q.transType == (bs == QLatin1String("2") ? QLatin1String("OB") : QLatin1String("OS")))
                against = &q;
        if (!against)
            return otcRefused(QStringLiteral("约定号不存在"));
        if (amount > against->amount)
            return otcRefused(QStringLiteral("委托数量超过报价数量"));
    }
    const auto [current, enable] = holding(fund, code);
    if (bs == QLatin1String("2") && amount > enable)
        return otcRefused(QStringLiteral("可卖数量不足"));
    if (bs == QLatin1String("1") && !moveMoney(fund, -price * double(amount)))
        return otcRefused(QStringLiteral("可用资金不足"));
    if (bs == QLatin1String("2"))
        setHolding(fund, code, current, enable - amount);
    Order o;
    o.entrustNo = next_++;
    o.fundAccount = fund;
    o.stockAccount = holderAccountOf(fund);
    o.code = code;
    o.name = p->name;
    o.prop = prop;
    o.bs = bs;
    o.price = price;
    o.amount = amount;
    o.function = r.function;
    const QDateTime now = axp::exchangeNow();
    o.date = now.toString(QStringLiteral("yyyyMMdd"));
    o.time = now.toString(QStringLiteral("HHmmss"));
    if (confirms) {
        // Dealt at once: the shares and the money change hands.
        o.dealt = amount;
        o.status = QStringLiteral("8");
        against->amount -= amount;
        const auto [cur, en] = holding(fund, code);
        if (bs == QLatin1String("1"))
            setHolding(fund, code, cur + amount, en + amount);
        else {
            setHolding(fund, code, cur - amount, en);
            moveMoney(fund, price * double(amount));
        }
        quotes_.erase(std::remove_if(quotes_.begin(), quotes_.end(), [](const Quote& q) { return q.amount <= 0; }), quotes_.end());
    } else if (standsAsQuote(prop)) {
        o.promiseNo = QString::number(800000 + o.entrustNo % 100000);
        quotes_.push_back({transTypeOf(prop), code, p->name, QStringLiteral("S800"), o.promiseNo, price, amount, o.entrustNo});
    }
    orders_.push_back(o);
    return FamilyCounter::rowsAnswer(r, {otcRow({{"entrust_no", QString::number(o.entrustNo)}, {"init_date", o.date},
                                                 {"entrust_time", o.time}, {"batch_no", QString::number(o.entrustNo)}})});
}

std::optional<Answer> OtcQuoteDesk::cancel(const Request& r)
{
    const long long no = otcVal(r, "entrust_no").toLongLong();
    for (Order& o : orders_) {
        if (o.entrustNo != no || o.fundAccount != otcVal(r, "fund_account"))
            continue;
        if (o.status != QLatin1String("2"))
            return otcRefused(QStringLiteral("该委托不可撤"));
        release(o);
        return FamilyCounter::rowsAnswer(r, {otcRow({{"entrust_no", QString::number(no)}, {"init_date", o.date}})});
    }
    if (auto refusal = earlierRefusal(no, otcVal(r, "fund_account")))
        return refusal;
    return otcRefused(QStringLiteral("委托不存在"));
}

void OtcQuoteDesk::release(Order& o)
{
    o.status = QStringLiteral("6");
    const long long left = o.amount - o.dealt;
    if (o.bs == QLatin1String("1"))
        moveMoney(o.fundAccount, o.price * double(left));
    else {
        const auto [cur, en] = holding(o.fundAccount, o.code);
        setHolding(o.fundAccount, o.code, cur, en + left);
    }
    const long long no = o.entrustNo;
    quotes_.erase(std::remove_if(quotes_.begin(), quotes_.end(), [no](const Quote& q) { return q.entrustNo == no; }), quotes_.end());
}

std::optional<Answer> OtcQuoteDesk::earlierRefusal(long long no, const QString& fundAccount) const
{
    for (const Order& o : earlier_)
        if (o.entrustNo == no && o.fundAccount == fundAccount)
            return otcRefused(QStringLiteral("非当日委托，不能撤单"));
    return std::nullopt;
}

void OtcQuoteDesk::nextDay()
{
    const QString today = axp::formatExchange(axp::exchangeNow(), QStringLiteral("yyyyMMdd"));
    std::vector<Order> stays;
    for (Order& o : orders_) {
        if (o.date.isEmpty() || o.date >= today) {
            stays.push_back(std::move(o));
            continue;
        }
        if (o.status == QLatin1String("2"))
            release(o);
        earlier_.push_back(std::move(o));
    }
    orders_ = std::move(stays);
}

std::optional<Answer> OtcQuoteDesk::orderList(const Request& r)
{
    const QString fund = otcVal(r, "fund_account");
    QList<QueryRow> rows;
    for (auto it = orders_.crbegin(); it != orders_.crend(); ++it) {
        const Order& o = *it;
        if (o.fundAccount != fund || (r.function == 13005 && o.status != QLatin1String("2")))
            continue;
        rows << otcRow({{"entrust_no", QString::number(o.entrustNo)}, {"entrust_date", o.date}, {"entrust_time", o.time},
                        {"init_date", o.date}, {"stock_code", o.code}, {"stock_name", o.name},
                        {"exchange_type", QString::fromLatin1(kOtcExchange)}, {"stock_account", o.stockAccount},
                        {"entrust_prop", o.prop}, {"entrust_price", otcPrice(o.price)},
                        {"entrust_amount", QString::number(o.amount)}, {"business_amount", QString::number(o.dealt)},
                        {"business_price", o.dealt > 0 ? otcPrice(o.price) : QStringLiteral("0.00")},
                        {"entrust_status", o.status}, {"fund_account", o.fundAccount},
                        {"cancel_flag", o.status == QLatin1String("2") ? QStringLiteral("1") : QStringLiteral("0")}});
    }
    if (wantsTitles(r))
        return titledAnswer(r, schemaOf({"stock_name|证券名称|名称", "stock_code|证券代码|代码", "entrust_prop|委托属性|属性",
                                         "entrust_price|委托价格|价格", "entrust_amount|委托数量|数量",
                                         "business_amount|成交数量|成交", "entrust_status|委托状态|状态",
                                         "entrust_no|委托编号|", "entrust_time|委托时间|", "exchange_type||",
                                         "stock_account||", "cancel_flag||"}),
                            rows);
    return FamilyCounter::rowsAnswer(r, rows);
}

std::optional<Answer> OtcQuoteDesk::quoteList(const Request& r)
{
    const QStringList kinds = otcVal(r, "trans_type").split(QLatin1Char(','), Qt::SkipEmptyParts);
    static const std::map<QString, QString> kKindNames{
        {QStringLiteral("HB"), QStringLiteral("意向买入")}, {QStringLiteral("HS"), QStringLiteral("意向卖出")},
        {QStringLiteral("OB"), QStringLiteral("定价买入")}, {QStringLiteral("OS"), QStringLiteral("定价卖出")},
        {QStringLiteral("MB"), QStringLiteral("做市买入")}, {QStringLiteral("MS"), QStringLiteral("做市卖出")},
        {QStringLiteral("TB"), QStringLiteral("投资者买入")}, {QStringLiteral("TS"), QStringLiteral("投资者卖出")}};
    QList<QueryRow> rows;
    int serial = 0;
    for (const Quote& q : quotes_) {
        ++serial;
        if (!kinds.isEmpty() && !kinds.contains(q.transType))
            continue;
        if (!otcVal(r, "stock_code").isEmpty() && q.code != otcVal(r, "stock_code"))
            continue;
        // Only the counter's own columns (bj…): the code first, the price and amount third
        // and fourth, the agreement number fourteenth, as the pages read them by place. The
        // rows name no security by "stock_code" and write amounts with two places; a quote
        // without a price has no price.
        const auto kind = kKindNames.find(q.transType);
        rows << otcRow({{"bjzqdm", q.code}, {"bjmmlb", kind != kKindNames.end() ? kind->second : q.transType},
                        {"bjsbjg", q.price > 0 ? otcPrice(q.price) : QString()}, {"bjsbsl", otcPrice(double(q.amount))},
                        {"bjxwdm", q.seat}, {"bjyhdm", QString()}, {"bjyhmc", q.name},
                        {"bjlxfs", QString()}, {"bjsbsj", QStringLiteral("093000")},
                        {"bjsbrq", axp::exchangeToday().toString(QStringLiteral("yyyyMMdd"))},
                        {"bjsbxh", QString::number(serial)}, {"bjlsh", QString::number(100000 + serial)},
                        {"trans_type", q.transType}, {"bjzdydh", q.promiseNo},
                        {"trans_type_name", kind != kKindNames.end() ? kind->second : q.transType},
                        {"entrust_no", q.entrustNo ? QString::number(q.entrustNo) : QString()}});
    }
    return titledAnswer(r, schemaOf({"bjzqdm|证券代码|代码", "bjmmlb|买卖类别|类别", "bjsbjg|申报价格|价格", "bjsbsl|申报数量|数量",
                                     "bjxwdm|席位代码|席位", "bjyhdm|用户代码|", "bjyhmc|用户名称|", "bjlxfs|联系方式|",
                                     "bjsbsj|申报时间|", "bjsbrq|申报日期|", "bjsbxh|申报序号|", "bjlsh|流水号|",
                                     "trans_type_name|报价类型|", "bjzdydh|约定号|约定号", "entrust_no||", "trans_type||"}),
                        rows);
}

std::optional<Answer> OtcQuoteDesk::funds(const Request& r)
{
    const std::optional<TradeCounter::Capital> c = counter_.capitalOf(otcVal(r, "fund_account"), QStringLiteral("0"));
    return FamilyCounter::rowsAnswer(r, {otcRow({{"enable_balance", c ? c->enable : QStringLiteral("0.00")},
                                                 {"money_type", QStringLiteral("0")}})});
}

std::optional<Answer> OtcQuoteDesk::transferList(const Request& r)
{
    if (wantsTitles(r))
        return titledAnswer(r, schemaOf({"init_date|日期|日期", "bank_name|银行|银行", "occur_balance|金额|金额",
                                         "inbktrans_status|状态|状态", "serial_no|流水号|流水号", "bank_account||", "bank_no||"}),
                            transfers_);
    return FamilyCounter::rowsAnswer(r, transfers_);
}

std::optional<Answer> OtcQuoteDesk::transferWithdraw(const Request& r)
{
    const QString serial = otcVal(r, "serial_no_t");
    for (int i = 0; i < transfers_.size(); ++i)
        if (otcCell(transfers_[i], "serial_no") == serial) {
            if (otcCell(transfers_[i], "init_date") != otcVal(r, "build_date"))
                return otcRefused(QStringLiteral("日期不符"));
            transfers_.removeAt(i);
            return FamilyCounter::rowsAnswer(r, {otcRow({{"serial_no", serial}, {"op_remark", QStringLiteral("已撤销")}})});
        }
    return otcRefused(QStringLiteral("流水不存在"));
}

// ---- click deals -------------------------------------------------------------------------

std::optional<Answer> OtcQuoteDesk::clickDeal(const Request& r, const Product& p, double price, long long amount)
{
    // The maker's quote (its own number) against the investor's quote of the other side:
    // both close by the amount dealt.
    const bool makerBuys = otcVal(r, "entrust_prop") == QLatin1String("NB4");
    Quote* maker = nullptr;
    Quote* investor = nullptr;
    for (Quote& q : quotes_) {
        if (q.code != p.code)
            continue;
        if (q.promiseNo == otcVal(r, "otc_promise_no") && q.transType == (makerBuys ? QLatin1String("MB") : QLatin1String("MS")))
            maker = &q;
        if (q.promiseNo == otcVal(r, "inv_promise_no") && q.transType == (makerBuys ? QLatin1String("TS") : QLatin1String("TB")))
            investor = &q;
    }
    if (!maker || !investor)
        return otcRefused(QStringLiteral("约定号不存在"));
    if (amount > maker->amount || amount > investor->amount)
        return otcRefused(QStringLiteral("委托数量超过报价数量"));
    if (std::abs(price - investor->price) > 1e-6)
        return otcRefused(QStringLiteral("成交价格与报价不符"));
    const QString fund = otcVal(r, "fund_account");
    const auto [cur, en] = holding(fund, p.code);
    if (makerBuys) {
        if (!moveMoney(fund, -price * double(amount)))
            return otcRefused(QStringLiteral("可用资金不足"));
        setHolding(fund, p.code, cur + amount, en + amount);
    } else {
        if (amount > en)
            return otcRefused(QStringLiteral("可卖数量不足"));
        setHolding(fund, p.code, cur - amount, en - amount);
        moveMoney(fund, price * double(amount));
    }
    maker->amount -= amount;
    investor->amount -= amount;
    quotes_.erase(std::remove_if(quotes_.begin(), quotes_.end(), [](const Quote& q) { return q.amount <= 0; }), quotes_.end());
    Order o;
    o.entrustNo = next_++;
    o.fundAccount = fund;
    o.stockAccount = holderAccountOf(fund);
    o.code = p.code;
    o.name = p.name;
    o.prop = otcVal(r, "entrust_prop");
    o.bs = makerBuys ? QStringLiteral("1") : QStringLiteral("2");
    o.price = price;
    o.amount = o.dealt = amount;
    o.status = QStringLiteral("8");
    o.promiseNo = otcVal(r, "inv_promise_no");
    // The exchange's own day and time (Beijing), as the counter stamps its orders.
    const QDateTime now = axp::exchangeNow();
    o.date = axp::formatExchange(now, QStringLiteral("yyyyMMdd"));
    o.time = axp::formatExchange(now, QStringLiteral("HHmmss"));
    orders_.push_back(o);
    return FamilyCounter::rowsAnswer(r, {otcRow({{"entrust_no", QString::number(o.entrustNo)}, {"init_date", o.date}})});
}

// ---- the share-transfer system -----------------------------------------------------------

std::vector<OtcQuoteDesk::Order> OtcQuoteDesk::shareOrders() const
{
    std::vector<Order> out;
    for (const Order& o : orders_)
        if (o.function == 332)
            out.push_back(o);
    return out;
}

long long OtcQuoteDesk::addRestingShareOrder(const QString& fundAccount, const QString& stockAccount, const QString& code,
                                           double price, long long amount)
{
    const auto [current, enable] = holding(fundAccount, code);
    setHolding(fundAccount, code, current, enable - amount);
    Order o;
    o.entrustNo = next_++;
    o.fundAccount = fundAccount;
    o.stockAccount = stockAccount;
    o.code = code;
    const Product* p = productOf(code);
    o.name = p ? p->name : code;
    o.prop = QStringLiteral("b");
    o.bs = QStringLiteral("2");
    o.price = price;
    o.amount = amount;
    o.function = 332;
    const QDateTime now = axp::exchangeNow();
    o.date = axp::formatExchange(now, QStringLiteral("yyyyMMdd"));
    o.time = axp::formatExchange(now, QStringLiteral("HHmmss"));
    orders_.push_back(o);
    return o.entrustNo;
}

std::optional<Answer> OtcQuoteDesk::shareOrder(const Request& r)
{
    const QString fund = otcVal(r, "fund_account"), code = otcVal(r, "stock_code"), bs = otcVal(r, "entrust_bs");
    static const QStringList kProps{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("cc"),
                                    QStringLiteral("d"), QStringLiteral("e")};
    if (otcVal(r, "exchange_type") != QLatin1String("9") || otcVal(r, "stock_account").isEmpty())
        return otcRefused(QStringLiteral("股东账号或市场类型错误"));
    const Product* p = productOf(code);
    if (!p)
        return otcRefused(QStringLiteral("证券代码不存在"));
    if (!kProps.contains(otcVal(r, "entrust_prop")) && !otcVal(r, "entrust_prop").isEmpty())
        return otcRefused(QStringLiteral("委托属性错误"));
    if (!axp::exactDecimal(otcVal(r, "entrust_price"), 3) || !axp::exactDecimal(otcVal(r, "entrust_amount"), 0))
        return otcRefused(QStringLiteral("委托价格或数量错误"));
    const double price = axp::leadingDouble(otcVal(r, "entrust_price"));
    const long long amount = otcVal(r, "entrust_amount").toLongLong();
    if (price <= 0 || amount <= 0)
        return otcRefused(QStringLiteral("委托价格或数量错误"));
    if (bs != QLatin1String("1") && bs != QLatin1String("2"))
        return otcRefused(QStringLiteral("买卖方向错误"));
    const auto [current, enable] = holding(fund, code);
    if (bs == QLatin1String("2") && amount > enable)
        return otcRefused(QStringLiteral("可卖数量不足"));
    if (bs == QLatin1String("1") && !moveMoney(fund, -price * double(amount)))
        return otcRefused(QStringLiteral("可用资金不足"));
    if (bs == QLatin1String("2"))
        setHolding(fund, code, current, enable - amount);
    Order o;
    o.entrustNo = next_++;
    o.fundAccount = fund;
    o.stockAccount = otcVal(r, "stock_account");
    o.code = code;
    o.name = p->name;
    o.prop = otcVal(r, "entrust_prop");
    o.bs = bs;
    o.price = price;
    o.amount = amount;
    o.function = 332;
    o.promiseNo = otcVal(r, "confer_no");
    const QDateTime now = axp::exchangeNow();
    o.date = axp::formatExchange(now, QStringLiteral("yyyyMMdd"));
    o.time = axp::formatExchange(now, QStringLiteral("HHmmss"));
    orders_.push_back(o);
    return FamilyCounter::rowsAnswer(r, {otcRow({{"entrust_no", QString::number(o.entrustNo)}, {"init_date", o.date},
                                                 {"report_no", QString::number(o.entrustNo)}})});
}

std::optional<Answer> OtcQuoteDesk::shareList(const Request& r)
{
    const QString fund = otcVal(r, "fund_account");
    QList<QueryRow> rows;
    for (auto it = orders_.crbegin(); it != orders_.crend(); ++it) {
        const Order& o = *it;
        if (o.function != 332 || o.fundAccount != fund)
            continue;
        const bool open = o.status == QLatin1String("2");
        rows << otcRow({{"stock_name", o.name}, {"bs_name", o.bs == QLatin1String("1") ? QStringLiteral("买入") : QStringLiteral("卖出")},
                        {"entrust_price", axp::fixedText(o.price, 3)}, {"entrust_amount", QString::number(o.amount)},
                        {"status_name", open ? QStringLiteral("已报") : QStringLiteral("已撤")},
                        {"entrust_no", QString::number(o.entrustNo)}, {"stock_code", o.code}, {"stock_account", o.stockAccount},
                        {"exchange_type", QStringLiteral("9")}, {"entrust_bs", o.bs}, {"entrust_prop", o.prop},
                        {"cancel_flag", open ? QStringLiteral("1") : QStringLiteral("0")},
                        {"entrust_date", o.date}, {"entrust_time", o.time}, {"position_str", QString::number(o.entrustNo)}});
    }
    if (!wantsTitles(r))
        return FamilyCounter::rowsAnswer(r, rows);
    return titledAnswer(r, schemaOf({"stock_name|证券名称|名称", "bs_name|买卖方向|买卖", "entrust_price|委托价格|价格",
                                     "entrust_amount|委托数量|数量", "status_name|委托状态|状态", "entrust_no|委托编号|编号",
                                     "stock_code|证券代码|", "stock_account|股东账号|", "exchange_type||", "entrust_bs||",
                                     "entrust_prop||", "cancel_flag||", "entrust_date||", "entrust_time||", "position_str||"}),
                        rows);
}

std::optional<Answer> OtcQuoteDesk::shareCancel(const Request& r)
{
    const long long no = otcVal(r, "entrust_no").toLongLong();
    for (Order& o : orders_) {
        if (o.function != 332 || o.entrustNo != no || o.fundAccount != otcVal(r, "fund_account"))
            continue;
        if (o.status != QLatin1String("2"))
            return otcRefused(QStringLiteral("委托不存在或已撤销"));
        release(o);
        return FamilyCounter::rowsAnswer(r, {otcRow({{"entrust_no", QString::number(no)}, {"entrust_status", o.status},
                                                     {"init_date", o.date}})});
    }
    if (auto refusal = earlierRefusal(no, otcVal(r, "fund_account")))
        return refusal;
    return otcRefused(QStringLiteral("委托不存在或已撤销"));
}

std::optional<Answer> OtcQuoteDesk::shareQuotations(const Request& r)
{
    // "6S" the sell side's reported quotations, "6B" the buy side's; none named: both.
    const QString side = otcVal(r, "trans_type"), code = otcVal(r, "stock_code");
    QList<QueryRow> rows;
    for (const Quote& q : quotes_) {
        // The reported intent and fixed-price quotations (the makers' and investors' quotes
        // belong to the OTC quote system's lists).
        static const QStringList kReported{QStringLiteral("HB"), QStringLiteral("HS"), QStringLiteral("OB"), QStringLiteral("OS")};
        if (q.entrustNo != 0 || !productOf(q.code) || !kReported.contains(q.transType))
            continue;
        const bool sells = q.transType.endsWith(QLatin1Char('S'));
        if ((side == QLatin1String("6S") && !sells) || (side == QLatin1String("6B") && sells))
            continue;
        if (!code.isEmpty() && q.code != code)
            continue;
        rows << otcRow({{"stock_code", q.code}, {"stock_name", q.name}, {"entrust_price", axp::fixedText(q.price, 3)},
                        {"entrust_amount", QString::number(q.amount)}, {"seat_no", q.seat}, {"confer_no", q.promiseNo},
                        {"entrust_bs", sells ? QStringLiteral("2") : QStringLiteral("1")},
                        {"bs_name", sells ? QStringLiteral("卖出") : QStringLiteral("买入")}, {"exchange_type", QStringLiteral("9")},
                        {"trans_type", sells ? QStringLiteral("6S") : QStringLiteral("6B")}});
    }
    if (!wantsTitles(r))
        return FamilyCounter::rowsAnswer(r, rows);
    return titledAnswer(r, schemaOf({"stock_name|证券名称|名称", "bs_name|买卖方向|买卖", "entrust_price|申报价格|价格",
                                     "entrust_amount|申报数量|数量", "seat_no|对方席位|席位", "confer_no|成交约定号|约定号",
                                     "stock_code|证券代码|", "entrust_bs||", "exchange_type||", "trans_type||"}),
                        rows);
}

// ---- the auction market ----------------------------------------------------------------

std::optional<Answer> OtcQuoteDesk::auctionBid(const Request& r)
{
    const AuctionItem* a = auctionOf(otcVal(r, "stock_code"));
    if (!a)
        return otcRefused(QStringLiteral("竞价品种不存在"));
    if (otcVal(r, "entrust_amount") != QLatin1String("1") || otcVal(r, "entrust_bs") != QLatin1String("1"))
        return otcRefused(QStringLiteral("竞价委托数量或方向错误"));
    if (!axp::exactDecimal(otcVal(r, "entrust_price"), 2))
        return otcRefused(QStringLiteral("委托金额错误"));
    const double amount = axp::leadingDouble(otcVal(r, "entrust_price"));
    QuoteFixture::Security* s = quoteFixture_ ? quoteFixture_->find(ax::AxCodeInfo(a->code, static_cast<std::int16_t>(kAuctionType)))
                                              : nullptr;
    const std::int64_t latest = s && !s->bids.empty() ? std::get<2>(s->bids.back()) : 0;
    // A bid raises the latest by at least one step (the first one starts at the listing price).
    const double lowest = latest > 0 ? double(latest + a->step) : double(a->listPrice);
    if (amount + 1e-9 < lowest)
        return otcRefused(QStringLiteral("报价低于最低应价%1").arg(otcPrice(lowest)));
    const QString fund = otcVal(r, "fund_account");
    if (!moveMoney(fund, -amount * a->marginRatio / 1e8))
        return otcRefused(QStringLiteral("可用资金不足以缴纳保证金"));
    Order o;
    o.entrustNo = next_++;
    o.fundAccount = fund;
    o.stockAccount = holderAccountOf(fund);
    o.code = a->code;
    o.name = a->name;
    o.prop = QStringLiteral("LB5");
    o.bs = QStringLiteral("1");
    o.price = amount;
    o.amount = 1;
    o.function = 13003;
    const QDateTime now = axp::exchangeNow();
    o.date = axp::formatExchange(now, QStringLiteral("yyyyMMdd"));
    o.time = axp::formatExchange(now, QStringLiteral("HHmmss"));
    orders_.push_back(o);
    if (s) {
        const auto price = static_cast<std::int64_t>(std::llround(amount));
        s->bids.emplace_back(o.date.toUInt(), o.time.toUInt(), price);
        s->listing[-1] = price;
        s->listing[-8] = o.time.toLongLong();
        s->price = price * s->unit;
        s->high = std::max(s->high, s->price);
    }
    return FamilyCounter::rowsAnswer(r, {otcRow({{"entrust_no", QString::number(o.entrustNo)}, {"init_date", o.date}})});
}

std::optional<Answer> OtcQuoteDesk::auctionPay(const Request& r)
{
    const QString fund = otcVal(r, "fund_account"), code = otcVal(r, "stock_code");
    for (auto it = won_.begin(); it != won_.end(); ++it) {
        if (it->fundAccount != fund || it->code != code)
            continue;
        if (otcVal(r, "entrust_price") != it->entrustPrice || otcVal(r, "entrust_amount") != QLatin1String("1"))
            return otcRefused(QStringLiteral("补款金额不符"));
        if (!moveMoney(fund, -axp::leadingDouble(it->balanceTa)))
            return otcRefused(QStringLiteral("可用资金不足"));
        // The payment is an order of the day like any other, filled as it is placed.
        Order o;
        o.entrustNo = next_++;
        o.fundAccount = fund;
        o.stockAccount = holderAccountOf(fund);
        o.code = code;
        o.name = it->name;
        o.prop = QStringLiteral("DB0");
        o.bs = QStringLiteral("1");
        o.price = axp::leadingDouble(it->entrustPrice);
        o.amount = 1;
        o.dealt = 1;
        o.status = QStringLiteral("8");
        o.function = 13003;
        const QDateTime now = axp::exchangeNow();
        o.date = axp::formatExchange(now, QStringLiteral("yyyyMMdd"));
        o.time = axp::formatExchange(now, QStringLiteral("HHmmss"));
        orders_.push_back(o);
        won_.erase(it);
        const long long no = o.entrustNo;
        return FamilyCounter::rowsAnswer(r, {otcRow({{"entrust_no", QString::number(no)},
                                                     {"init_date", axp::exchangeToday().toString(QStringLiteral("yyyyMMdd"))}})});
    }
    return otcRefused(QStringLiteral("无待补款的竞价成交"));
}

std::optional<Answer> OtcQuoteDesk::wonList(const Request& r)
{
    const QString fund = otcVal(r, "fund_account");
    QList<QueryRow> rows;
    for (const WonItem& w : won_)
        if (w.fundAccount == fund)
            rows << otcRow({{"stock_code", w.code}, {"stock_name", w.name}, {"stock_account", holderAccountOf(fund)},
                            {"balance_ta", w.balanceTa}, {"entrust_price", w.entrustPrice},
                            {"exchange_type", QString::fromLatin1(kOtcExchange)}, {"fund_account", fund},
                            {"exchange_name", QStringLiteral("电子报价")}});
    if (!wantsTitles(r))
        return FamilyCounter::rowsAnswer(r, rows);
    // The market by its dictionary name; its code travels untitled.
    return titledAnswer(r, schemaOf({"stock_name|权益名称|名称", "stock_code|权益代码|代码", "entrust_price|成交金额|成交",
                                     "balance_ta|补款金额|补款", "stock_account|交易账号|账号", "exchange_name|市场|市场",
                                     "fund_account||", "exchange_type||"}),
                        rows);
}

} // namespace axpeer
