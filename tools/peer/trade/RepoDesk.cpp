#include "peer/trade/RepoDesk.h"

#include "peer/startup/StartupServer.h"
#include "peer/trade/RowActions.h"
#include "peer/trade/TradeCounter.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/FileUtil.h"
#include "platform/NumberText.h"

#include <QDate>

namespace axpeer {

namespace {

constexpr int kRepoSystem = 103;
constexpr int kRepoFunctions[] = {7700, 7701, 7702, 28427, 251, 225, 226, 9873, 9874, 9875, 9607, 255, 256, 257, 258};

Answer repoTable(const QStringList& columns, const QList<QStringList>& rows)
{
    Answer a;
    a.columns = columns;
    a.rows = rows;
    return a;
}

Answer repoRefused(const QString& info)
{
    return repoTable({QStringLiteral("error_no"), QStringLiteral("error_info")}, {{QStringLiteral("-1"), info}});
}

// The counter's day is Beijing's.
QString repoToday() { return axp::exchangeToday().toString(QStringLiteral("yyyyMMdd")); }

} // namespace

RepoDesk::RepoDesk(Peer& peer, TradeCounter& counter, RowActions& book, StartupServer* startup, const QString& filesDir)
    : peer_(peer), counter_(counter), book_(book)
{
    auto p = [](const char* code, const char* name, const char* ex, const char* rate, const char* early, const char* term,
                const char* postpone, const char* endFlag, const char* apptermFlag, const char* buy) {
        return Product{QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(ex), QString::fromUtf8(rate),
                       QString::fromUtf8(early), QString::fromUtf8(term), QString::fromUtf8(postpone),
                       QString::fromUtf8(endFlag), QString::fromUtf8(apptermFlag), QString::fromUtf8(buy)};
    };
    products = {p("204001", "GC001", "1", "2.800", "1.500", "7天", "3", "1", "0", "1"),
                p("204007", "GC007", "1", "3.100", "1.600", "14天", "1", "0", "0", "1"),
                p("131981", "R-001", "2", "2.600", "1.200", "7天", "0", "0", "0", "1"),
                p("204014", "GC014", "1", "3.300", "1.700", "28天", "2", "0", "0", "0")};
    tiers = {{QStringLiteral("204001"), QStringLiteral("50000"), QStringLiteral("3.000")},
             {QStringLiteral("204001"), QStringLiteral("100000"), QStringLiteral("3.200")},
             {QStringLiteral("204001"), QStringLiteral("500000"), QStringLiteral("3.500")}};
    // A Shenzhen contract open to a partial early buy-back.
    RowActions::RepoContract sz;
    sz.serialNo = QStringLiteral("S1");
    sz.stockCode = QStringLiteral("131981");
    sz.stockName = QStringLiteral("R-001");
    sz.exchangeType = QStringLiteral("2");
    sz.stockAccount = QStringLiteral("0100001");
    const QDate today = axp::exchangeToday();
    sz.entrustDate = today.addDays(-2).toString(QStringLiteral("yyyyMMdd"));
    sz.dateBack = today.addDays(5).toString(QStringLiteral("yyyyMMdd"));
    sz.balance = QStringLiteral("100000.00");
    sz.expireRate = QStringLiteral("2.600");
    sz.preendRate = QStringLiteral("1.200");
    sz.canPostpone = QStringLiteral("0");
    book_.repoContracts << sz;
    plans = {{QStringLiteral("P1"), QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("工商银行"),
              QStringLiteral("10000.00"), today.addDays(-30).toString(QStringLiteral("yyyyMMdd")),
              QStringLiteral("29991231"), today.addDays(-30).toString(QStringLiteral("yyyyMMdd")), false}};
    // A cancelled buy gives back the quota it used.
    book_.repoReleased = [this](double money) { usedQuota = std::max(0.0, usedQuota - money); };
    counter_.holderRights = [this](const QString& account) { return holderRights.value(account); };
    counter_.accountData = [this](const QString& fund) { return accountData.value(fund); };
    for (int fn : kRepoFunctions)
        peer_.addHandler(kRepoSystem, fn, [this, fn](const Request& r) -> std::optional<Answer> {
            last[fn] = r;
            if (auto refused = counter_.admit(r, nullptr))
                return refused;
            std::optional<Answer> a;
            switch (fn) {
            case 7700: return productList(r);
            case 7701: return quotaAnswer(r);
            case 7702: a = order(r); break;
            case 28427: return tierList(r);
            case 9607: return planList(r);
            case 258: return agencyList(r);
            case 255:
            case 256:
            case 257: a = agencyAction(r); break;
            case 251:
            case 225:
            case 226: a = privilege(r); break;
            default: a = planAction(r); break;
            }
            if (a && !a->rows.isEmpty() && a->rows.first().value(0) == QLatin1String("0"))
                ++done[fn];
            return a;
        });
    if (startup && !filesDir.isEmpty()) {
        // The agreement texts and the partner fund list the settings name.
        for (const char* f : {"agency_protocol.txt", "agency_risk.txt", "agency_business_protocol.txt", "tolBekFund.xml"})
            if (const auto bytes = axp::readFile(filesDir + QLatin1Char('/') + QString::fromLatin1(f)))
                startup->serveFileAs(QString::fromLatin1(f), *bytes);
    }
}

RepoDesk::~RepoDesk()
{
    book_.repoReleased = nullptr;
    counter_.holderRights = nullptr;
    counter_.accountData = nullptr;
    for (int fn : kRepoFunctions)
        peer_.removeHandler(kRepoSystem, fn);
}

std::optional<Answer> RepoDesk::productList(const Request& r)
{
    const QString code = r.value(QStringLiteral("stock_code"));
    QList<QStringList> rows;
    for (const Product& p : products) {
        if (!code.isEmpty() && p.code != code)
            continue;
        rows << QStringList{QStringLiteral("0"), p.code, p.name, p.exchangeType, p.rate, p.earlyRate, p.term,
                            QString::number(quota - usedQuota, 'f', 2), p.postpone, p.endDateFlag, p.apptermDateFlag,
                            p.buyFlag, QStringLiteral("7")};
    }
    return repoTable({QStringLiteral("error_no"), QStringLiteral("stock_code"), QStringLiteral("stock_name"),
                      QStringLiteral("exchange_type"), QStringLiteral("expire_year_rate"), QStringLiteral("preend_year_rate"),
                      QStringLiteral("bond_term"), QStringLiteral("enable_quota"), QStringLiteral("code_postpone_flag"),
                      QStringLiteral("end_date_flag"), QStringLiteral("appterm_date_flag"), QStringLiteral("buy_flag"),
                      QStringLiteral("appterm_day")},
                     rows);
}

std::optional<Answer> RepoDesk::quotaAnswer(const Request& r)
{
    const auto c = counter_.capitalOf(r.value(QStringLiteral("fund_account")), QStringLiteral("0"));
    return repoTable({QStringLiteral("error_no"), QStringLiteral("enable_quota"), QStringLiteral("enable_balance")},
                     {{QStringLiteral("0"), axp::fixedText(quota - usedQuota, 2), c ? c->enable : QStringLiteral("0.00")}});
}

std::optional<Answer> RepoDesk::order(const Request& r)
{
    const QString code = r.value(QStringLiteral("stock_code"));
    const Product* product = nullptr;
    for (const Product& p : products)
        if (p.code == code && p.exchangeType == r.value(QStringLiteral("exchange_type")))
            product = &p;
    if (!product || product->buyFlag == QLatin1String("0"))
        return repoRefused(QStringLiteral("该品种不可买入"));
    const double money = axp::leadingDouble(r.value(QStringLiteral("entrust_balance")));
    if (money <= 0)
        return repoRefused(QStringLiteral("委托金额不正确"));
    // The contract runs at the rate of the tier the money reaches (the product's own rate
    // below every tier); an order that states another rate is refused.
    const QString rate = tierRate(*product, money);
    const QString stated = r.value(QStringLiteral("entrust_price"));
    if (r.columns.contains(QStringLiteral("entrust_price")) && axp::leadingDouble(stated) != axp::leadingDouble(rate))
        return repoRefused(QStringLiteral("委托利率与品种利率不符"));
    const QString endDate = r.value(QStringLiteral("end_date"));
    if (!endDate.isEmpty() && endDate < repoToday())
        return repoRefused(QStringLiteral("结束日期不能早于当前日期"));
    if (money > quota - usedQuota + 1e-9)
        return repoRefused(QStringLiteral("报价回购额度不足"));
    const QString fund = r.value(QStringLiteral("fund_account"));
    const auto c = counter_.capitalOf(fund, QStringLiteral("0"));
    QString fetchHeld;
    if (c) {
        const double enable = axp::leadingDouble(c->enable) - money;
        if (enable < -1e-9)
            return repoRefused(QStringLiteral("可用资金不足"));
        const double fetch = std::min(axp::leadingDouble(c->fetch), enable);
        fetchHeld = axp::fixedText(axp::leadingDouble(c->fetch) - fetch, 2);
        counter_.setCapital(fund, QStringLiteral("0"), c->current, axp::fixedText(enable, 2), axp::fixedText(fetch, 2), c->marketValue);
    }
    usedQuota += money;
    ++ordersPlaced;
    const QString no = QString::number(next_++);
    const QString balance = axp::fixedText(money, 2);
    book_.repoOrders << RowActions::RepoOrder{no, product->code, product->name, product->exchangeType,
                                              r.value(QStringLiteral("stock_account")), repoToday(), balance, false, fetchHeld};
    RowActions::RepoContract k;
    k.serialNo = QStringLiteral("H") + no;
    k.stockCode = product->code;
    k.stockName = product->name;
    k.exchangeType = product->exchangeType;
    k.stockAccount = r.value(QStringLiteral("stock_account"));
    k.entrustDate = repoToday();
    k.dateBack = axp::exchangeToday().addDays(7).toString(QStringLiteral("yyyyMMdd"));
    k.balance = balance;
    k.expireRate = rate;
    k.preendRate = product->earlyRate;
    // Bought with its renewal asked ("是否续约" on): the contract is renewed, as a renewal
    // (7706) leaves it, and may only stop renewing.
    const bool renewed = r.value(QStringLiteral("postpone_flag")) == QLatin1String("1");
    k.canPostpone = renewed ? QStringLiteral("3") : QStringLiteral("0");
    if (renewed)
        k.renewal = RowActions::RepoContract::Renewal::Renewed;
    book_.repoContracts << k;
    book_.repoHeldBy[no] = fund;
    return repoTable({QStringLiteral("error_no"), QStringLiteral("entrust_no")}, {{QStringLiteral("0"), no}});
}

QString RepoDesk::tierRate(const Product& product, double money) const
{
    // The highest floor the money reaches wins, whatever the list's order.
    QString rate = product.rate;
    double floor = -1;
    for (const Tier& t : tiers) {
        const double low = axp::leadingDouble(t.lowBalance);
        if (t.code == product.code && low <= money + 1e-9 && low > floor) {
            rate = t.rate;
            floor = low;
        }
    }
    return rate;
}

std::optional<Answer> RepoDesk::tierList(const Request& r)
{
    static const QuerySchema schema = schemaOf({"stock_code|产品代码|代码", "stock_name|产品名称|名称",
                                                "low_balance|起始金额|起始金额", "expire_year_rate|年收益率|年收益率",
                                                "init_date|日期|", "exchange_type||"});
    const QString code = r.value(QStringLiteral("stock_code"));
    QList<QueryRow> rows;
    for (const Tier& t : tiers) {
        if (!code.isEmpty() && t.code != code)
            continue;
        QueryRow q;
        q[QStringLiteral("stock_code")] = t.code;
        for (const Product& p : products)
            if (p.code == t.code) {
                q[QStringLiteral("stock_name")] = p.name;
                q[QStringLiteral("exchange_type")] = p.exchangeType;
            }
        q[QStringLiteral("low_balance")] = t.lowBalance;
        q[QStringLiteral("expire_year_rate")] = t.rate;
        q[QStringLiteral("init_date")] = repoToday();
        rows << q;
    }
    return titledAnswer(r, schema, rows);
}

std::optional<Answer> RepoDesk::privilege(const Request& r)
{
    const QString fund = r.value(QStringLiteral("fund_account"));
    if (r.function == 251) {
        const QString account = r.value(QStringLiteral("stock_account"));
        if (account.isEmpty() || r.value(QStringLiteral("exchange_type")) != QLatin1String("1"))
            return repoRefused(QStringLiteral("股东账号不正确"));
        if (!holderRights.value(account).contains(QLatin1Char('k')))
            holderRights[account] += QLatin1Char('k');
    } else {
        const QString letter = r.value(QStringLiteral("account_data_char"));
        if (letter.size() != 1)
            return repoRefused(QStringLiteral("权限字符不正确"));
        QString& data = accountData[fund];
        if (r.function == 225 && !data.contains(letter))
            data += letter;
        else if (r.function == 226)
            data.remove(letter);
    }
    return repoTable({QStringLiteral("error_no"), QStringLiteral("serial_no")}, {{QStringLiteral("0"), QString::number(next_++)}});
}

std::optional<Answer> RepoDesk::planAction(const Request& r)
{
    const QString serial = QString::number(next_++);
    if (r.function == 9873) {
        if (r.value(QStringLiteral("bank_password")).isEmpty())
            return repoRefused(QStringLiteral("银行密码错误"));
        if (r.value(QStringLiteral("begin_date")) < repoToday())
            return repoRefused(QStringLiteral("起始日期不能早于当前日期"));
        plans << Plan{QStringLiteral("P") + serial, r.value(QStringLiteral("fund_account_src")), r.value(QStringLiteral("bank_no")),
                      QStringLiteral("工商银行"), axp::fixedText(axp::leadingDouble(r.value(QStringLiteral("reserve_balance"))), 2),
                      r.value(QStringLiteral("begin_date")), r.value(QStringLiteral("end_date")), repoToday(), false};
    } else {
        Plan* plan = nullptr;
        for (Plan& p : plans)
            if (p.serialNo == r.value(QStringLiteral("serial_no")) && !p.cancelled)
                plan = &p;
        if (!plan)
            return repoRefused(QStringLiteral("转账计划不存在"));
        if (r.function == 9875) {
            // The plan is its source account's: another account cannot cancel it.
            if (r.value(QStringLiteral("fund_account")) != plan->fundAccount)
                return repoRefused(QStringLiteral("资金账号与计划不符"));
            plan->cancelled = true;
        } else {
            plan->balance = axp::fixedText(axp::leadingDouble(r.value(QStringLiteral("reserve_balance"))), 2);
        }
    }
    return repoTable({QStringLiteral("error_no"), QStringLiteral("serial_no")}, {{QStringLiteral("0"), serial}});
}

std::optional<Answer> RepoDesk::planList(const Request& r)
{
    static const QuerySchema schema = schemaOf(
        {"bank_name|银行名称|银行", "occur_balance|预留金额|金额", "plan_status_name|触发状态|状态",
         "serial_no|序号|", "fund_account_s|资金账号|", "fund_account_d||", "bank_no||", "money_type||", "plan_period||",
         "plan_date||", "plan_type||", "plan_type_name|转账类型|", "plan_status||", "exec_type||", "init_date||",
         "begin_date|起始日期|", "end_date|结束日期|"});
    QList<QueryRow> rows;
    const QString fund = r.value(QStringLiteral("fund_account"));
    for (const Plan& p : plans) {
        if (p.cancelled || p.fundAccount != fund)
            continue;
        QueryRow q;
        q[QStringLiteral("bank_name")] = p.bankName;
        q[QStringLiteral("occur_balance")] = p.balance;
        q[QStringLiteral("plan_status_name")] = QStringLiteral("正常");
        q[QStringLiteral("serial_no")] = p.serialNo;
        q[QStringLiteral("fund_account_s")] = p.fundAccount;
        q[QStringLiteral("fund_account_d")] = p.fundAccount;
        q[QStringLiteral("bank_no")] = p.bankNo;
        q[QStringLiteral("money_type")] = QStringLiteral("0");
        q[QStringLiteral("plan_period")] = QStringLiteral("9");
        q[QStringLiteral("plan_date")] = QStringLiteral("0");
        q[QStringLiteral("plan_type")] = QStringLiteral("1");
        q[QStringLiteral("plan_type_name")] = QStringLiteral("银转证");
        q[QStringLiteral("plan_status")] = QStringLiteral("0");
        q[QStringLiteral("exec_type")] = QStringLiteral("2");
        q[QStringLiteral("init_date")] = p.initDate;
        q[QStringLiteral("begin_date")] = p.beginDate;
        q[QStringLiteral("end_date")] = p.endDate;
        rows << q;
    }
    return titledAnswer(r, schema, rows);
}

std::optional<Answer> RepoDesk::agencyAction(const Request& r)
{
    const QString fund = r.value(QStringLiteral("fund_account"));
    const QString account = r.value(QStringLiteral("stock_account"));
    const QString code = r.value(QStringLiteral("stock_code"));
    // The client's live order of that account (and code, when named); any single one when
    // the request names none.
    const auto find = [&]() -> Agency* {
        Agency* only = nullptr;
        int live = 0;
        for (Agency& a : agencies) {
            if (a.cancelled || a.fundAccount != fund)
                continue;
            ++live;
            only = &a;
            if (!account.isEmpty() && a.stockAccount == account && (code.isEmpty() || a.stockCode == code))
                return &a;
        }
        return account.isEmpty() && live == 1 ? only : nullptr;
    };
    const QString serial = QString::number(next_++);
    if (r.function == 255) {
        const Product* product = nullptr;
        for (const Product& p : products)
            if (p.code == code)
                product = &p;
        if (!product)
            return repoRefused(QStringLiteral("证券代码不正确"));
        if (account.isEmpty())
            return repoRefused(QStringLiteral("股东账号不正确"));
        // The agency buys the product for that account: of its exchange, and on sale.
        QString market;
        for (const TradeCounter::Holder& h : counter_.holdersOf(fund))
            if (h.stockAccount == account)
                market = h.exchangeType;
        if (market != product->exchangeType)
            return repoRefused(QStringLiteral("股东账号与品种市场不符"));
        if (product->buyFlag == QLatin1String("0"))
            return repoRefused(QStringLiteral("该品种不可买入"));
        for (const Agency& a : agencies)
            if (!a.cancelled && a.fundAccount == fund && a.stockAccount == account)
                return repoRefused(QStringLiteral("该股东账号已登记溪采联"));
        if (axp::leadingDouble(r.value(QStringLiteral("reserve_balance"))) <= 0)
            return repoRefused(QStringLiteral("预留金额不正确"));
        agencies << Agency{serial, fund, account, product->code, product->name,
                           axp::fixedText(axp::leadingDouble(r.value(QStringLiteral("reserve_balance"))), 2),
                           QStringLiteral("0"), repoToday(), false};
    } else {
        Agency* a = find();
        if (!a)
            return repoRefused(QStringLiteral("溪采联委托不存在"));
        if (r.function == 256) {
            a->cancelled = true;
        } else {
            if (axp::leadingDouble(r.value(QStringLiteral("reserve_balance"))) <= 0)
                return repoRefused(QStringLiteral("预留金额不正确"));
            a->reserve = axp::fixedText(axp::leadingDouble(r.value(QStringLiteral("reserve_balance"))), 2);
            if (const QString status = r.value(QStringLiteral("cbpagentacct_status")); !status.isEmpty())
                a->status = status;
        }
    }
    return repoTable({QStringLiteral("error_no"), QStringLiteral("serial_no")}, {{QStringLiteral("0"), serial}});
}

std::optional<Answer> RepoDesk::agencyList(const Request& r)
{
    const QString fund = r.value(QStringLiteral("fund_account"));
    QList<QStringList> rows;
    for (const Agency& a : agencies)
        if (!a.cancelled && a.fundAccount == fund)
            rows << QStringList{QStringLiteral("0"), a.stockAccount, a.stockCode, a.stockName, a.reserve, a.status, a.openDate};
    return repoTable({QStringLiteral("error_no"), QStringLiteral("stock_account"), QStringLiteral("stock_code"),
                      QStringLiteral("stock_name"), QStringLiteral("reserve_balance"), QStringLiteral("cbpagentacct_status"),
                      QStringLiteral("open_date")},
                     rows);
}

} // namespace axpeer
