#include "peer/trade/RefinanceDesk.h"
#include "peer/trade/CounterAnswers.h"

#include "peer/trade/OrderBook.h"
#include "peer/trade/RowActions.h"
#include "peer/trade/TradeCounter.h"
#include "platform/Clock.h"
#include "platform/NumberText.h"

#include <QDate>

namespace axpeer {

namespace {

constexpr int kRefCredit = 112;
constexpr int kRefSecurities = 103;
constexpr int kRefCreditFunctions[] = {9003, 9010, 9011, 9012, 9013, 9014, 9015, 9016, 9019};
constexpr int kRefSecuritiesFunctions[] = {9003, 9050, 9051, 9053, 9054, 9056, 28364};

Answer refRefusal(const QString& info) { return counterRefusal(-1, info); }

Answer refRow(const QStringList& columns, const QStringList& values)
{
    Answer a;
    a.columns = QStringList{QStringLiteral("error_no")} + columns;
    a.rows = {QStringList{QStringLiteral("0")} + values};
    return a;
}

QString refToday() { return axp::Clock::current().wallNow().date().toString(QStringLiteral("yyyyMMdd")); }

bool refIsDate(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid(); }

// A decimal above zero with at most `places` places.
std::optional<double> refAmount(const QString& text, int places)
{
    const std::optional<QString> v = axp::exactDecimal(text.trimmed(), places);
    if (!v || v->toDouble() <= 0)
        return std::nullopt;
    return v->toDouble();
}

const QStringList& refTerms()
{
    static const QStringList terms{QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("14"), QStringLiteral("28"),
                                   QStringLiteral("182")};
    return terms;
}

const QuerySchema& promiseContractSchema()
{
    static const QuerySchema s = schemaOf({"cashcompact_id|合约编号|合约编号", "stock_name|证券名称|名称",
                                           "compact_balance|合约余额|余额", "ref_term|期限天数|期限",
                                           "init_date|开始日期|", "status_name|状态|状态", "position_str||"});
    return s;
}

const QuerySchema& lendingContractSchema()
{
    static const QuerySchema s = schemaOf({"compact_id|合约编号|合约编号", "stock_name|证券名称|名称",
                                           "compact_amount|合约数量|数量", "init_date|开始日期|开始日期",
                                           "ref_term|期限天数|", "stock_code|证券代码|", "exchange_type||",
                                           "stock_account|股东账号|", "compact_status|合约状态|",
                                           "status_name|状态|状态", "preend_status|提前终止状态|",
                                           "preend_date|提前终止日期|", "position_str||"});
    return s;
}

const QuerySchema& securitiesPromiseSchema()
{
    static const QuerySchema s = schemaOf({"stock_name|证券名称|名称", "stock_code|证券代码|代码",
                                           "entrust_amount|数量|数量", "status_name|状态|状态",
                                           "refpreapply_id|申请编号|编号", "position_str||"});
    return s;
}

const QuerySchema& lendingDealSchema()
{
    static const QuerySchema s = schemaOf({"stock_name|证券名称|名称", "stock_code|证券代码|代码",
                                           "business_amount|成交数量|数量", "business_ref_rate|成交利率|利率",
                                           "entrust_no|委托编号|编号", "business_date|成交日期|", "ref_term|期限天数|",
                                           "exchange_type||", "stock_account||", "position_str||"});
    return s;
}

} // namespace

RefinanceDesk::RefinanceDesk(Peer& peer, TradeCounter& counter, RowActions& rows)
    : peer_(peer), counter_(counter), rows_(rows)
{
    for (int fn : kRefCreditFunctions)
        peer_.addHandler(kRefCredit, fn, [this](const Request& r) { return answer(r); });
    for (int fn : kRefSecuritiesFunctions)
        peer_.addHandler(kRefSecurities, fn, [this](const Request& r) { return answer(r); });
    loadDefaultFixture();
}

RefinanceDesk::~RefinanceDesk()
{
    for (int fn : kRefCreditFunctions)
        peer_.removeHandler(kRefCredit, fn);
    for (int fn : kRefSecuritiesFunctions)
        peer_.removeHandler(kRefSecurities, fn);
}

void RefinanceDesk::loadDefaultFixture()
{
    lending_.clear();
    promises_.clear();
    securitiesPromises_.clear();
    deals_.clear();
    const QString started = axp::Clock::current().wallNow().date().addDays(-10).toString(QStringLiteral("yyyyMMdd"));
    lending_[QStringLiteral("1001")] = {
        {QStringLiteral("L7001"), QStringLiteral("600000"), QStringLiteral("鹏丰银行"), QStringLiteral("1"),
         QStringLiteral("A0002"), started, QStringLiteral("28"), QStringLiteral("5000")}};
    promises_[QStringLiteral("2001")] = {
        {QStringLiteral("C9001"), QString(), QStringLiteral("融资约定"), QString(), QString(), started,
         QStringLiteral("28"), QStringLiteral("50000.00")}};
}

int RefinanceDesk::done(int system, int function) const
{
    const auto it = done_.find({system, function});
    return it == done_.end() ? 0 : it->second;
}

QString RefinanceDesk::rateOf(int system, const QString& term)
{
    // The credit counter's promise rates and the securities counter's lending rates differ.
    static const std::map<QString, QString> credit{{"3", "2.50"}, {"7", "2.60"}, {"14", "2.80"}, {"28", "3.00"}, {"182", "3.50"}};
    static const std::map<QString, QString> lending{{"3", "1.50"}, {"7", "1.60"}, {"14", "1.80"}, {"28", "2.00"}, {"182", "2.50"}};
    const auto& table = system == kRefCredit ? credit : lending;
    const auto it = table.find(term);
    return it == table.end() ? QString() : it->second;
}

RefinanceDesk::Contract* RefinanceDesk::lendingContract(const QString& fa, const QString& id)
{
    for (Contract& c : lending_[fa])
        if (c.id == id)
            return &c;
    return nullptr;
}

RefinanceDesk::Contract* RefinanceDesk::promiseContract(const QString& fa, const QString& id)
{
    for (Contract& c : promises_[fa])
        if (c.id == id)
            return &c;
    return nullptr;
}

long long RefinanceDesk::promisedShares(const QString& fa, const QString& code) const
{
    // A securities promise holds its shares while its application is listed (not withdrawn).
    const auto it = securitiesPromises_.find(fa);
    if (it == securitiesPromises_.end())
        return 0;
    long long shares = 0;
    for (const QueryRow& p : it->second) {
        if (p.at(QStringLiteral("stock_code")) != code)
            continue;
        for (const QueryRow& listed : rows_.listRows(kRefCredit, 9018))
            if (listed.count(QStringLiteral("refpreapply_id")) && listed.at(QStringLiteral("refpreapply_id")) == p.at(QStringLiteral("refpreapply_id"))) {
                shares += axp::leadingInteger(p.at(QStringLiteral("entrust_amount")));
                break;
            }
    }
    return shares;
}

QString RefinanceDesk::lendableOf(const QString& fa, const QString& code, const QString& stockAccount) const
{
    long long shares = 0;
    for (const OrderBook::Position& p : counter_.orderBook().positionsOf(fa))
        if (p.code == code && (stockAccount.isEmpty() || p.stockAccount == stockAccount))
            shares += p.enable;
    return QString::number(std::max(0LL, shares)) + QStringLiteral(".00");
}

std::optional<Answer> RefinanceDesk::answer(const Request& r)
{
    TradeCounter::Account a;
    if (auto refusal = counter_.admit(r, &a))
        return refusal;
    std::optional<Answer> out = r.system == kRefCredit ? credit(r, a.fundAccount) : securities(r, a.fundAccount);
    if (out && out->returnCode == 0)
        ++done_[{r.system, r.function}];
    return out;
}

std::optional<Answer> RefinanceDesk::credit(const Request& r, const QString& fa)
{
    const QString mode = r.value(QStringLiteral("refpreapply_mode"));
    const QString term = r.value(QStringLiteral("ref_term"));
    const bool modeKnown = mode == QLatin1String("0") || mode == QLatin1String("1") || mode == QLatin1String("2");
    switch (r.function) {
    case 9003: {
        const QString rate = rateOf(kRefCredit, term);
        if (rate.isEmpty())
            return refRefusal(QStringLiteral("期限天数不正确"));
        return refRow({QStringLiteral("ref_term"), QStringLiteral("ref_rate"), QStringLiteral("year_rate"), QStringLiteral("ref_type")},
                      {term, rate, rate, QStringLiteral("0")});
    }
    case 9011:
        if (!modeKnown)
            return refRefusal(QStringLiteral("约定模式不正确"));
        return refRow({QStringLiteral("high_balance"), QStringLiteral("low_balance"), QStringLiteral("report_unit")},
                      {QStringLiteral("5000000.00"), QStringLiteral("10000.00"), QStringLiteral("1000")});
    case 9010:
        if (!modeKnown || r.value(QStringLiteral("stock_code")).isEmpty() || !refTerms().contains(term))
            return refRefusal(QStringLiteral("约定参数不正确"));
        return refRow({QStringLiteral("high_amount"), QStringLiteral("low_amount")},
                      {QString::number(kPromisableShares - promisedShares(fa, r.value(QStringLiteral("stock_code")))), QStringLiteral("100")});
    case 9013:
    case 9014: {
        const bool financing = r.function == 9013;
        const QString amountText = r.value(financing ? QStringLiteral("entrust_balance") : QStringLiteral("entrust_amount"));
        const std::optional<double> amount = refAmount(amountText, financing ? 2 : 0);
        if (!modeKnown || !refTerms().contains(term))
            return refRefusal(QStringLiteral("约定参数不正确"));
        if (financing && !QStringList{"0", "1", "2"}.contains(r.value(QStringLiteral("money_type"))))
            return refRefusal(QStringLiteral("币种类别不正确"));
        if (!financing && (r.value(QStringLiteral("stock_code")).isEmpty() || r.value(QStringLiteral("exchange_type")).isEmpty()))
            return refRefusal(QStringLiteral("证券代码不正确"));
        const double promisable = financing ? 5000000.0 : double(kPromisableShares - promisedShares(fa, r.value(QStringLiteral("stock_code"))));
        if (!amount || *amount > promisable + 1e-9)
            return refRefusal(financing ? QStringLiteral("委托金额超过可约金额") : QStringLiteral("委托数量超过可约数量"));
        // The dates belong to the mixed mode, and there they must be dates.
        const bool dated = r.columns.contains(QStringLiteral("start_date")) || r.columns.contains(QStringLiteral("end_date"));
        if (mode == QLatin1String("2") && !(refIsDate(r.value(QStringLiteral("start_date"))) && refIsDate(r.value(QStringLiteral("end_date")))))
            return refRefusal(QStringLiteral("起止日期不正确"));
        if (mode != QLatin1String("2") && dated)
            return refRefusal(QStringLiteral("非混合模式不能指定日期"));
        const QString id = QStringLiteral("P%1").arg(next_++);
        const QString code = r.value(QStringLiteral("stock_code"));
        // A securities promise is listed by its stock; a financing one, of money alone, by its kind.
        const OrderBook::Security* security = financing ? nullptr : counter_.orderBook().security(code);
        const QString name = financing ? QStringLiteral("融资约定") : (security ? security->name : code);
        QueryRow row{{QStringLiteral("stock_name"), name},
                     {QStringLiteral("stock_code"), code},
                     {QStringLiteral("entrust_amount"), amountText},
                     {QStringLiteral("status_name"), QStringLiteral("已报")},
                     {QStringLiteral("refpreapply_id"), id},
                     {QStringLiteral("entrust_date"), refToday()}};
        rows_.listRows(kRefCredit, 9018).append(row);
        if (!financing)
            securitiesPromises_[fa].append(row);
        QStringList cols{QStringLiteral("refpreapply_id")};
        QStringList vals{id};
        if (!financing) {
            cols << QStringLiteral("batch_no");
            vals << id;
        }
        return refRow(cols, vals);
    }
    case 9012:
        return titledAnswer(r, securitiesPromiseSchema(), securitiesPromises_[fa]);
    case 9019: {
        QList<QueryRow> out;
        for (const Contract& c : promises_[fa])
            out << QueryRow{{QStringLiteral("cashcompact_id"), c.id}, {QStringLiteral("stock_name"), c.stockName},
                            {QStringLiteral("compact_balance"), c.amount}, {QStringLiteral("ref_term"), c.term},
                            {QStringLiteral("init_date"), c.initDate},
                            {QStringLiteral("status_name"), c.status == QLatin1String("0") ? QStringLiteral("有效") : QStringLiteral("已展期")}};
        return titledAnswer(r, promiseContractSchema(), out);
    }
    case 9015:
    case 9016: {
        Contract* c = promiseContract(fa, r.value(QStringLiteral("cashcompact_id")));
        if (!c)
            return refRefusal(QStringLiteral("合约不存在"));
        const std::optional<double> amount = refAmount(r.value(QStringLiteral("entrust_amount")), 9);
        const double balance = c->amount.toDouble();
        if (!amount || *amount > balance + 1e-9)
            return refRefusal(r.function == 9015 ? QStringLiteral("展期数量超过合约余额") : QStringLiteral("归还数量超过合约余额"));
        if (r.function == 9016) {
            const double left = balance - *amount;
            if (left < 0.005)
                promises_[fa].removeIf([&](const Contract& x) { return x.id == c->id; });
            else
                c->amount = axp::fixedText(left, 2);
        } else {
            c->status = QStringLiteral("1");
        }
        return refRow({QStringLiteral("refpreapply_id")}, {QStringLiteral("P%1").arg(next_++)});
    }
    default:
        return std::nullopt;
    }
}

std::optional<Answer> RefinanceDesk::securities(const Request& r, const QString& fa)
{
    const QString term = r.value(QStringLiteral("ref_term"));
    switch (r.function) {
    case 9003: {
        const QString rate = rateOf(kRefSecurities, term);
        if (rate.isEmpty() || r.value(QStringLiteral("stock_code")).isEmpty())
            return refRefusal(QStringLiteral("出借参数不正确"));
        return refRow({QStringLiteral("ref_term"), QStringLiteral("ref_rate"), QStringLiteral("year_rate"), QStringLiteral("ref_type"),
                       QStringLiteral("ref_bs"), QStringLiteral("stock_code")},
                      {term, rate, rate, r.value(QStringLiteral("ref_type")), r.value(QStringLiteral("ref_bs")),
                       r.value(QStringLiteral("stock_code"))});
    }
    case 9050: {
        const QString code = r.value(QStringLiteral("stock_code"));
        const QString lendable = lendableOf(fa, code, r.value(QStringLiteral("stock_account")));
        return refRow({QStringLiteral("enable_amount"), QStringLiteral("max_enable_amount"), QStringLiteral("min_enable_amount"),
                       QStringLiteral("unit_name")},
                      {lendable, lendable, QStringLiteral("100.00"), QStringLiteral("股")});
    }
    case 9051: {
        const QString code = r.value(QStringLiteral("stock_code"));
        const QString amountText = r.value(QStringLiteral("entrust_amount"));
        const std::optional<double> amount = refAmount(amountText, 0);
        if (code.isEmpty() || r.value(QStringLiteral("stock_account")).isEmpty() || r.value(QStringLiteral("exchange_type")).isEmpty())
            return refRefusal(QStringLiteral("证券代码或股东账号不正确"));
        if (!refTerms().contains(term))
            return refRefusal(QStringLiteral("期限天数不正确"));
        if (r.columns.contains(QStringLiteral("cbpconfer_id")) && r.value(QStringLiteral("cbpconfer_id")).trimmed().isEmpty())
            return refRefusal(QStringLiteral("约定号不能为空"));
        if (!amount || *amount > lendableOf(fa, code, r.value(QStringLiteral("stock_account"))).toDouble())
            return refRefusal(QStringLiteral("委托数量超过可出借数量"));
        const QString no = QString::number(next_++);
        const OrderBook::Security* s = counter_.orderBook().security(code);
        const QString name = s ? s->name : code;
        rows_.listRows(kRefSecurities, 9055)
            .append(QueryRow{{QStringLiteral("stock_name"), name},
                             {QStringLiteral("stock_code"), code},
                             {QStringLiteral("entrust_amount"), amountText},
                             {QStringLiteral("status_name"), QStringLiteral("已报")},
                             {QStringLiteral("entrust_no"), no},
                             {QStringLiteral("allot_no"), QStringLiteral("A") + no},
                             {QStringLiteral("entrust_date"), refToday()}});
        deals_[fa].append(QueryRow{{QStringLiteral("stock_name"), name},
                                   {QStringLiteral("stock_code"), code},
                                   {QStringLiteral("business_amount"), amountText},
                                   {QStringLiteral("business_ref_rate"), rateOf(kRefSecurities, term)},
                                   {QStringLiteral("entrust_no"), no},
                                   {QStringLiteral("business_date"), refToday()},
                                   {QStringLiteral("ref_term"), term},
                                   {QStringLiteral("exchange_type"), r.value(QStringLiteral("exchange_type"))},
                                   {QStringLiteral("stock_account"), r.value(QStringLiteral("stock_account"))}});
        return refRow({QStringLiteral("entrust_no"), QStringLiteral("allot_no")}, {no, QStringLiteral("A") + no});
    }
    case 9056: {
        const QString wanted = r.value(QStringLiteral("compact_id"));
        QList<QueryRow> out;
        for (const Contract& c : lending_[fa])
            if (wanted.isEmpty() || c.id == wanted)
                out << QueryRow{{QStringLiteral("compact_id"), c.id},           {QStringLiteral("stock_name"), c.stockName},
                                {QStringLiteral("compact_amount"), c.amount},   {QStringLiteral("init_date"), c.initDate},
                                {QStringLiteral("ref_term"), c.term},           {QStringLiteral("stock_code"), c.stockCode},
                                {QStringLiteral("exchange_type"), c.exchangeType}, {QStringLiteral("stock_account"), c.stockAccount},
                                {QStringLiteral("compact_status"), c.status},
                                {QStringLiteral("preend_status"), c.terminating() ? QStringLiteral("1") : QStringLiteral("0")},
                                {QStringLiteral("preend_date"), c.preendDate},
                                {QStringLiteral("status_name"),
                                 c.terminating() ? QStringLiteral("提前终止申报") : QStringLiteral("出借中")}};
        if (!wanted.isEmpty() && out.isEmpty())
            return refRefusal(QStringLiteral("合约不存在"));
        return titledAnswer(r, lendingContractSchema(), out);
    }
    case 9053: {
        Contract* c = lendingContract(fa, r.value(QStringLiteral("compact_id")));
        if (!c)
            return refRefusal(QStringLiteral("合约不存在"));
        if (r.value(QStringLiteral("entrust_amount")) != c->amount || r.value(QStringLiteral("init_date")) != c->initDate ||
            r.value(QStringLiteral("stock_account")) != c->stockAccount || r.value(QStringLiteral("exchange_type")) != c->exchangeType)
            return refRefusal(QStringLiteral("合约信息不符"));
        if (!QStringList{"01", "02", "03", "99"}.contains(r.value(QStringLiteral("preend_reason"))) ||
            !refIsDate(r.value(QStringLiteral("preend_date"))))
            return refRefusal(QStringLiteral("提前终止日期或原因不正确"));
        // The counter takes the application once: the contract is listed from then on as
        // terminating early (preend_status "1") until the lender's shares come back, which
        // this desk does not play; it takes no second termination nor an extension.
        if (c->terminating())
            return refRefusal(QStringLiteral("合约已申请提前终止"));
        c->preendDate = r.value(QStringLiteral("preend_date"));
        return refRow({QStringLiteral("entrust_no")}, {QString::number(next_++)});
    }
    case 9054: {
        Contract* c = lendingContract(fa, r.value(QStringLiteral("compact_id")));
        if (!c)
            return refRefusal(QStringLiteral("合约不存在"));
        if (c->terminating())
            return refRefusal(QStringLiteral("合约已申请提前终止，不能展期"));
        const std::optional<double> amount = refAmount(r.value(QStringLiteral("entrust_amount")), 9);
        if (!amount || *amount > c->amount.toDouble())
            return refRefusal(QStringLiteral("同意展期数量超过合约数量"));
        if (r.value(QStringLiteral("oppcsfc_compact_id")).trimmed().isEmpty() ||
            !QStringList{"0", "1"}.contains(r.value(QStringLiteral("preend_flag"))))
            return refRefusal(QStringLiteral("展期参数不正确"));
        return refRow({QStringLiteral("entrust_no")}, {QString::number(next_++)});
    }
    case 28364:
        return titledAnswer(r, lendingDealSchema(), deals_[fa]);
    default:
        return std::nullopt;
    }
}

} // namespace axpeer
