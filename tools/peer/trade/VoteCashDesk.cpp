#include "peer/trade/VoteCashDesk.h"
#include "peer/trade/CounterAnswers.h"

#include "peer/selfstock/SelfStockServer.h"
#include "peer/trade/FamilyCounter.h"
#include "peer/trade/TradeCounter.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace axpeer {

namespace {

constexpr int kVoteCashSystem = 103;
constexpr int kVoteCashFunctions[] = {7804, 7805, 7806, 28558, 28559, 840,   284,   282,   28516, 28524,
                                      28523, 28517, 28520, 28519, 28518, 28521, 28512, 28513, 28514};

QueryRow voteCashRow(std::initializer_list<std::pair<const char*, QString>> cells)
{
    QueryRow r;
    for (const auto& [column, value] : cells)
        r[QString::fromLatin1(column)] = value;
    return r;
}

QString voteCashCell(const QueryRow& r, const char* column)
{
    auto it = r.find(QString::fromLatin1(column));
    return it == r.end() ? QString() : it->second;
}

Answer voteCashRefusal(const QString& info) { return counterRefusal(-1, info); }

// An amount above zero with at most two places, normalised; empty for anything else.
QString voteCashAmount(const QString& text)
{
    const std::optional<QString> v = axp::exactDecimal(text.trimmed(), 2);
    if (!v || axp::leadingDouble(*v) <= 0)
        return QString();
    return QString::number(axp::leadingDouble(*v), 'f', 2);
}

// The counter's day is Beijing's.
QString voteCashToday() { return axp::exchangeToday().toString(QStringLiteral("yyyyMMdd")); }

const QuerySchema& contractSchema()
{
    static const QuerySchema s = schemaOf({"component_name|产品名称|名称", "component_code|产品代码|代码",
                                           "entrust_balance|合约金额|金额", "entrust_date|委托日期|日期",
                                           "serial_no|合约编号|编号", "end_date|到期日期|", "stock_code||",
                                           "stock_name||", "exchange_type||", "stock_account||", "entrust_no||",
                                           "cancel_flag||", "position_str||"});
    return s;
}

const QuerySchema& drawDownSchema()
{
    static const QuerySchema s = schemaOf({"fund_account|资金账号|资金账号", "occur_balance|预约金额|金额",
                                           "entrust_date|预约日期|日期", "status_name|状态|状态", "serial_no|流水号|编号",
                                           "stock_name||", "position_str||"});
    return s;
}

const QuerySchema& reservedEndSchema()
{
    static const QuerySchema s = schemaOf({"stock_name|产品名称|名称", "entrust_balance|金额|金额",
                                           "pre_date|预约日期|日期", "status_name|状态|状态", "entrust_no|委托编号|编号",
                                           "serial_no||", "exchange_type||", "stock_account||", "cancel_flag||",
                                           "position_str||"});
    return s;
}

const QuerySchema& agreementSchema()
{
    // The agreement and its state by their dictionary words; the codes travel untitled.
    static const QuerySchema s = schemaOf({"stock_account|股东账号|账号", "agreement_name|协议类型|类型",
                                           "status_name|签约状态|状态", "reserve_balance|触发金额|金额",
                                           "right_open_date|签约日期|", "position_str||", "agreement_type||",
                                           "account_status||"});
    return s;
}

const QuerySchema& productSchema()
{
    static const QuerySchema s = schemaOf({"component_name|产品名称|名称", "component_code|产品代码|代码",
                                           "expire_year_rate|到期年收益率(%)|年收益率(%)", "bond_term|回购期限|期限",
                                           "low_balance|最小买入|", "buy_unit|交易单位|", "preend_year_rate|提前购回年收益率|",
                                           "enable_quota|可用额度|", "stock_code||", "stock_name||", "exchange_type||",
                                           "position_str||"});
    return s;
}

const QuerySchema& recordSchema()
{
    static const QuerySchema s = schemaOf({"entrust_date|委托日期|日期", "stock_name|证券名称|名称",
                                           "meeting_name|股东大会|会议", "vote_info|投票内容|内容", "entrust_no|委托编号|",
                                           "stock_code||", "meeting_seq||", "position_str||"});
    return s;
}

} // namespace

VoteCashDesk::VoteCashDesk(Peer& peer, TradeCounter& trade) : peer_(peer), trade_(trade)
{
    for (int fn : kVoteCashFunctions) {
        functions_.push_back(fn);
        peer_.addHandler(kVoteCashSystem, fn, [this](const Request& r) { return answer(r); });
    }
}

VoteCashDesk::~VoteCashDesk()
{
    for (int fn : functions_)
        peer_.removeHandler(kVoteCashSystem, fn);
}

void VoteCashDesk::loadDefaultFixture(const QString& fundAccount)
{
    const auto meeting = [](const char* seq, const char* name, const char* code, const char* company) {
        return voteCashRow({{"meeting_seq", QString::fromUtf8(seq)}, {"meeting_name", QString::fromUtf8(name)},
                            {"stock_code", QString::fromUtf8(code)}, {"stock_name", QString::fromUtf8(company)},
                            {"company_code", QString::fromUtf8(code)}, {"company_name", QString::fromUtf8(company)},
                            {"begin_date", QStringLiteral("20261220")}, {"end_date", QStringLiteral("20270115")},
                            {"deal_status", QStringLiteral("1")}, {"exchange_type", QStringLiteral("1")}});
    };
    meetings_[fundAccount] = {meeting("M20260001", "2026年第一次临时股东大会", "600000", "鹏丰银行"),
                              meeting("M20260002", "2026年年度股东大会", "000001", "沛安银行")};
    const auto motion = [](const char* seq, const char* code, const char* number, const char* type, const char* text) {
        return voteCashRow({{"meeting_seq", QString::fromUtf8(seq)}, {"en_refcode", QString::fromUtf8(code)},
                            {"vote_motion", QString::fromUtf8(number)}, {"vote_type", QString::fromUtf8(type)},
                            {"vote_info", QString::fromUtf8(text)},
                            {"meeting_name", QStringLiteral("2026年第一次临时股东大会")}});
    };
    motions_ = {motion("M20260001", "738000", "1", "0", "关于修订公司章程的议案"),
                motion("M20260001", "738000", "2", "0", "关于2026年度财务预算的议案"),
                motion("M20260001", "738000", "3", "0", "关于发行债券的议案"),
                motion("M20260001", "738000", "3.01", "0", "发行规模"),
                motion("M20260001", "738000", "3.02", "0", "发行期限"),
                motion("M20260001", "738001", "4.00", "1", "关于选举董事的议案"),
                motion("M20260001", "738001", "4.01", "1", "选举张一为董事"),
                motion("M20260001", "738001", "4.02", "1", "选举李二为董事"),
                motion("M20260002", "360001", "1", "0", "关于2026年度利润分配的议案")};
    products_ = {voteCashRow({{"component_code", QStringLiteral("131991")}, {"component_name", QStringLiteral("日日丰储1天")},
                              {"stock_code", QStringLiteral("131990")}, {"stock_name", QStringLiteral("日日丰储")},
                              {"buy_unit", QStringLiteral("1000")}, {"bond_term", QStringLiteral("1")},
                              {"low_balance", QStringLiteral("1000")}, {"expire_year_rate", QStringLiteral("2.100")},
                              {"preend_year_rate", QStringLiteral("0.350")}, {"enable_quota", QStringLiteral("5000000.00")},
                              {"exchange_type", QStringLiteral("2")}})};
}

void VoteCashDesk::addToCodeSearch(SelfStockServer& search)
{
    search.addSecurity({QStringLiteral("738000"), 0x1101, QStringLiteral("鹏丰投票"), QStringLiteral("PFTP")});
    search.addSecurity({QStringLiteral("738001"), 0x1101, QStringLiteral("鹏丰累积"), QStringLiteral("PFLJ")});
    search.addSecurity({QStringLiteral("360001"), 0x1201, QStringLiteral("沛安投票"), QStringLiteral("PATP")});
}

void VoteCashDesk::sign(const QString& fundAccount, const QString& stockAccount, const QString& type)
{
    QList<QueryRow>& list = agreements_[fundAccount];
    for (QueryRow& row : list)
        if (voteCashCell(row, "stock_account") == stockAccount && voteCashCell(row, "agreement_type") == type) {
            row[QStringLiteral("account_status")] = QStringLiteral("0");
            return;
        }
    list << voteCashRow({{"stock_account", stockAccount}, {"agreement_type", type}, {"account_status", QStringLiteral("0")},
                         {"exchange_type", QStringLiteral("2")}, {"reserve_balance", QString()},
                         {"right_open_date", voteCashToday()}});
}

void VoteCashDesk::nextDay()
{
    const QString today = voteCashToday();
    for (auto& [fund, rows] : drawDowns_)
        rows.removeIf([&](const QueryRow& d) { return !voteCashCell(d, "entrust_date").isEmpty() && voteCashCell(d, "entrust_date") < today; });
}

Answer VoteCashDesk::list(const Request& r, const QList<QueryRow>& rows, const QuerySchema& schema)
{
    if (wantsTitles(r))
        return titledAnswer(r, schema, rows);
    return FamilyCounter::rowsAnswer(r, rows);
}

Answer VoteCashDesk::one(const Request& r, QueryRow row)
{
    row.try_emplace(QStringLiteral("init_date"), voteCashToday());
    return FamilyCounter::rowsAnswer(r, {row});
}

std::optional<Answer> VoteCashDesk::answer(const Request& r)
{
    if (std::optional<Answer> refused = FamilyCounter::undeclaredColumn(r))
        return refused;
    TradeCounter::Account account;
    if (std::optional<Answer> refused = trade_.admit(r, &account))
        return refused;
    const QString fund = account.fundAccount;
    const QString number = QString::number(next_++);
    switch (r.function) {
    case 7804:
    case 7806: return list(r, meetings_[fund], {});
    case 7805: {
        const QString seq = r.value(QStringLiteral("meeting_seq"));
        QList<QueryRow> rows;
        for (const QueryRow& m : motions_)
            if (seq.isEmpty() || voteCashCell(m, "meeting_seq") == seq)
                rows << m;
        return list(r, rows, {});
    }
    case 28558: {
        const QString seq = r.value(QStringLiteral("meeting_seq"));
        const QString batch = r.value(QStringLiteral("batch_info"));
        if (batch.isEmpty())
            return voteCashRefusal(QStringLiteral("投票内容不能为空"));
        QString name;
        bool found = false;
        for (QueryRow& m : meetings_[fund])
            if (voteCashCell(m, "meeting_seq") == seq) {
                m[QStringLiteral("deal_status")] = QStringLiteral("0");
                name = voteCashCell(m, "meeting_name");
                found = true;
            }
        if (!found)
            return voteCashRefusal(QStringLiteral("股东大会不存在"));
        batches_ << batch;
        records_[fund] << voteCashRow({{"entrust_date", voteCashToday()}, {"stock_name", name}, {"meeting_name", name},
                                        {"meeting_seq", seq}, {"stock_code", r.value(QStringLiteral("stock_code"))},
                                        {"vote_info", batch}, {"entrust_no", number}});
        return one(r, voteCashRow({{"error_code", QStringLiteral("0")}, {"error_result", QStringLiteral("投票成功")}}));
    }
    case 28559: return list(r, records_[fund], recordSchema());
    case 840:
        return one(r, voteCashRow({{"servticket_id", QStringLiteral("T%1").arg(number)},
                                   {"check_string", QStringLiteral("K%1+/=").arg(number)}}));
    case 284:
    case 282:
        ++declarations_;
        return one(r, voteCashRow({{"request_id", number}}));
    case 28516: return list(r, products_, productSchema());
    case 28524: {
        const QString stockAccount = r.value(QStringLiteral("stock_account"));
        const QString type = r.value(QStringLiteral("agreement_type"));
        QList<QueryRow> rows;
        for (const QueryRow& a : agreements_[fund])
            if ((stockAccount.isEmpty() || voteCashCell(a, "stock_account") == stockAccount) &&
                (type.isEmpty() || voteCashCell(a, "agreement_type") == type)) {
                QueryRow named = a;
                const QString kind = voteCashCell(a, "agreement_type"), status = voteCashCell(a, "account_status");
                named[QStringLiteral("agreement_name")] = kind == QLatin1String("702")   ? QStringLiteral("报价回购协议")
                                                          : kind == QLatin1String("701") ? QStringLiteral("自动转入协议")
                                                                                          : kind;
                named[QStringLiteral("status_name")] =
                    status == QLatin1String("0") || status == QLatin1String("2") ? QStringLiteral("已签署") : QStringLiteral("未签署");
                rows << named;
            }
        if (!wantsTitles(r) && rows.isEmpty())
            rows << voteCashRow({{"stock_account", stockAccount}, {"account_status", QStringLiteral("1")}});
        return list(r, rows, agreementSchema());
    }
    case 28523: {
        if (!refuseSigning_.isEmpty()) {
            const QString text = refuseSigning_;
            refuseSigning_.clear();
            return voteCashRefusal(text);
        }
        const QString stockAccount = r.value(QStringLiteral("stock_account"));
        const QString type = r.value(QStringLiteral("agreement_type"));
        QList<QueryRow>& list = agreements_[fund];
        const auto signedOf = [&](const QString& t) {
            for (const QueryRow& a : list)
                if (voteCashCell(a, "stock_account") == stockAccount && voteCashCell(a, "agreement_type") == t &&
                    voteCashCell(a, "account_status") == QLatin1String("0"))
                    return true;
            return false;
        };
        if (stockAccount.isEmpty())
            return voteCashRefusal(QStringLiteral("股东账号不能为空"));
        if (r.value(QStringLiteral("action_in")) == QLatin1String("2")) {
            const auto before = list.size();
            list.removeIf([&](const QueryRow& a) {
                return voteCashCell(a, "stock_account") == stockAccount && voteCashCell(a, "agreement_type") == type;
            });
            if (list.size() == before)
                return voteCashRefusal(QStringLiteral("该协议未签署"));
            ++signings_;
            return one(r, voteCashRow({{"op_remark", QStringLiteral("协议注销成功")}}));
        }
        if (type == QLatin1String("701") && !signedOf(QStringLiteral("702")))
            return voteCashRefusal(QStringLiteral("请先签署报价回购协议"));
        sign(fund, stockAccount, type);
        for (QueryRow& a : list)
            if (voteCashCell(a, "stock_account") == stockAccount && voteCashCell(a, "agreement_type") == type)
                a[QStringLiteral("reserve_balance")] = r.value(QStringLiteral("reserve_balance"));
        ++signings_;
        return one(r, voteCashRow({{"op_remark", QStringLiteral("协议签署成功")}}));
    }
    case 28517: {
        const QString stockAccount = r.value(QStringLiteral("stock_account"));
        bool signedOk = false;
        for (const QueryRow& a : agreements_[fund])
            if (voteCashCell(a, "stock_account") == stockAccount && voteCashCell(a, "agreement_type") == QLatin1String("702") &&
                voteCashCell(a, "account_status") == QLatin1String("0"))
                signedOk = true;
        if (!signedOk)
            return voteCashRefusal(QStringLiteral("未签署报价回购协议"));
        const QString amount = voteCashAmount(r.value(QStringLiteral("entrust_balance")));
        if (amount.isEmpty())
            return voteCashRefusal(QStringLiteral("委托金额不正确"));
        QString productName;
        const QueryRow* product = nullptr;
        for (const QueryRow& p : products_)
            if (voteCashCell(p, "component_code") == r.value(QStringLiteral("component_code"))) {
                productName = voteCashCell(p, "component_name");
                product = &p;
            }
        if (productName.isEmpty())
            return voteCashRefusal(QStringLiteral("产品不存在"));
        // Whole trade units, at least the minimum purchase, in exact cents.
        const qint64 cents = std::llround(axp::leadingDouble(amount) * 100.0);
        const qint64 unit = std::llround(axp::leadingDouble(voteCashCell(*product, "buy_unit")) * 100.0);
        if (cents < std::llround(axp::leadingDouble(voteCashCell(*product, "low_balance")) * 100.0))
            return voteCashRefusal(QStringLiteral("委托金额低于最小买入单位"));
        if (unit > 0 && cents % unit != 0)
            return voteCashRefusal(QStringLiteral("委托金额须为交易单位的整数倍"));
        // The purchase takes its money from the account's available balance.
        if (!trade_.moveCash(fund, -axp::leadingDouble(amount), -axp::leadingDouble(amount)))
            return voteCashRefusal(QStringLiteral("可用资金不足"));
        ++purchases_;
        const QString end = axp::exchangeToday().addDays(1).toString(QStringLiteral("yyyyMMdd"));
        contracts_[fund] << voteCashRow({{"component_name", productName},
                                          {"component_code", r.value(QStringLiteral("component_code"))},
                                          {"stock_code", r.value(QStringLiteral("stock_code"))},
                                          {"stock_name", productName},
                                          {"entrust_balance", amount}, {"entrust_date", voteCashToday()},
                                          // The contract goes by the number of the order that made it.
                                          {"serial_no", number}, {"entrust_no", number},
                                          {"end_date", end}, {"exchange_type", QStringLiteral("2")},
                                          {"stock_account", stockAccount}, {"cancel_flag", QStringLiteral("1")}});
        return one(r, voteCashRow({{"entrust_no", number}, {"end_date", end}}));
    }
    case 28520:
    case 28519: return list(r, contracts_[fund], contractSchema());
    case 28518: {
        // An early termination buys back the amount asked: the contract keeps the rest and
        // ends only when nothing is left; more than it holds is refused.
        const QString serial = r.value(QStringLiteral("serial_no"));
        QList<QueryRow>& contracts = contracts_[fund];
        const auto it = std::find_if(contracts.begin(), contracts.end(), [&](const QueryRow& c) {
            return voteCashCell(c, "serial_no") == serial || voteCashCell(c, "entrust_no") == serial;
        });
        if (it == contracts.end())
            return voteCashRefusal(QStringLiteral("合约不存在或已终止"));
        const QString asked = voteCashAmount(r.value(QStringLiteral("entrust_balance")));
        if (asked.isEmpty())
            return voteCashRefusal(QStringLiteral("提前终止金额不正确"));
        const qint64 held = std::llround(axp::leadingDouble(voteCashCell(*it, "entrust_balance")) * 100.0);
        const qint64 ended = std::llround(axp::leadingDouble(asked) * 100.0);
        if (ended > held)
            return voteCashRefusal(QStringLiteral("提前终止金额超过合约金额"));
        if (ended == held)
            contracts.erase(it);
        else
            (*it)[QStringLiteral("entrust_balance")] = axp::fixedQuotientText(held - ended, 100, 2);
        // The money ended is available again.
        trade_.moveCash(fund, double(ended) / 100.0, double(ended) / 100.0);
        ++terminations_;
        return one(r, voteCashRow({{"entrust_no", number}}));
    }
    case 28521: {
        const QString serial = r.value(QStringLiteral("serial_no"));
        QList<QueryRow>& reserved = reservedEnds_[fund];
        if (r.value(QStringLiteral("qrp_pre_type")) == QLatin1String("1")) {
            const auto before = reserved.size();
            reserved.removeIf([&](const QueryRow& c) {
                return voteCashCell(c, "serial_no") == serial || voteCashCell(c, "entrust_no") == serial;
            });
            if (reserved.size() == before)
                return voteCashRefusal(QStringLiteral("委托不存在或已撤销"));
            ++reservations_;
            return one(r, voteCashRow({{"serial_no", number}}));
        }
        QString name;
        for (const QueryRow& c : contracts_[fund])
            if (voteCashCell(c, "serial_no") == serial)
                name = voteCashCell(c, "component_name");
        if (name.isEmpty())
            return voteCashRefusal(QStringLiteral("合约不存在或已终止"));
        if (r.value(QStringLiteral("pre_date")).size() != 8)
            return voteCashRefusal(QStringLiteral("预约日期不正确"));
        ++reservations_;
        reserved << voteCashRow({{"stock_name", name}, {"entrust_balance", r.value(QStringLiteral("entrust_balance"))},
                                 {"pre_date", r.value(QStringLiteral("pre_date"))}, {"status_name", QStringLiteral("已预约")},
                                 {"entrust_no", serial}, {"serial_no", serial}, {"exchange_type", QStringLiteral("2")},
                                 {"stock_account", r.value(QStringLiteral("stock_account"))},
                                 {"cancel_flag", QStringLiteral("1")}});
        return one(r, voteCashRow({{"serial_no", number}}));
    }
    case 28512: return list(r, reservedEnds_[fund], reservedEndSchema());
    case 28513: {
        const QString amount = voteCashAmount(r.value(QStringLiteral("entrust_balance")));
        QList<QueryRow>& rows = drawDowns_[fund];
        if (r.value(QStringLiteral("action_in")) == QLatin1String("2")) {
            for (qsizetype i = 0; i < rows.size(); ++i)
                if (!amount.isEmpty() && voteCashAmount(voteCashCell(rows[i], "occur_balance")) == amount) {
                    rows.removeAt(i);
                    ++withdrawals_;
                    return one(r, voteCashRow({{"serial_no", number}, {"op_remark", QStringLiteral("撤销成功")}}));
                }
            return voteCashRefusal(QStringLiteral("预约取款不存在或已撤销"));
        }
        if (amount.isEmpty())
            return voteCashRefusal(QStringLiteral("预约取款金额不正确"));
        ++withdrawals_;
        rows << voteCashRow({{"fund_account", fund}, {"occur_balance", amount}, {"entrust_date", voteCashToday()},
                             {"status_name", QStringLiteral("预约")}, {"serial_no", number},
                             {"stock_name", QStringLiteral("日日丰储")}});
        return one(r, voteCashRow({{"serial_no", number}, {"op_remark", QStringLiteral("预约成功")}}));
    }
    case 28514: return list(r, drawDowns_[fund], drawDownSchema());
    default: break;
    }
    return std::nullopt;
}

} // namespace axpeer
