#include "trade/query/AxQueryResultShaping.h"

#include "config/AxConfigration.h"
#include "platform/NumberText.h"

#include <functional>
#include <vector>

namespace ax {

namespace {

// Rule tables keep their lists by value: they are copied into the tables.
using Strings = std::vector<const char*>;
using Ids = std::vector<int>;

bool among(const QString& value, const Strings& names)
{
    for (const char* n : names)
        if (value == QLatin1String(n))
            return true;
    return false;
}

bool among(int value, const Ids& ids)
{
    for (int i : ids)
        if (value == i)
            return true;
    return false;
}

bool namesADate(const QString& t) { return t.startsWith(QStringLiteral("日期")) || t.endsWith(QStringLiteral("日期")); }

QString setting(const char* key) { return AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString(); }

// Targets whose rows carry an action button, hence an "操作" header cell.
const Strings kActionTargets = {
    "tradeEntrustRevocablePage", "marginEntrustRevocablePage", "tradeEtfSharePurchaseRevokePage",
    "tradeEtfCashPurchaseRevokePage", "etfSubcribeRedeemQueryRevoke", "etfSubcribeRedeemQueryRevokeForPavt",
    "OTCStockSRWithdrawPage", "OTCStockChechanPage", "OTCStockWithdrawPage", "OTCProtocolWithDrawPage",
    "OTCBankSRWithdrawPage", "OTCBankDirectionRedeemPage", "REFPromiseWithdrawPage",
    "REFLoanEntrustForWithdrawQueryPage", "nelkWithdrawPage", "nelkCancelReserveTerminationPage",
    "nelkCancelPreDrawDownPage", "nelkBuyQueryPage", "bjhgMarketSearchPage", "huGangTongWithdrawQueryPage",
    "OTCServiceProductWithdraw", "OTCServiceProductUnsubscribe", "duxaRepayForPledgePage", "duxaWithdrawPage",
    "vyxoRepayForPledgePage", "vyxoWithdrawPage", "fundAfterHourWithdrawPage", "OptionWithdrawPage",
    "Optionnoentrustwithdraw", "OTCAgreementMarketQueryPage"};

// Targets whose first column is never the date of a group.
const Strings kUngroupedTargets = {"OTCStockChechanPage",       "OTCStockWithdrawPage",
                                       "OTCStockTradeEntrustQueryPage", "marginFinDebitDetailsPage",
                                       "marginSloDebitDetailsPage", "OTCStockSRWithdrawPage", "cancelContract",
                                       "marginContractQueryPage"};

bool hasActionColumn(const AxQueryContext& c)
{
    const int f = c.funcId;
    return among(c.targetName, kActionTargets) || among(f, {393, 653, 7720, 28351, 28352, 7470}) ||
           (among(f, {333, 713}) && c.actionIn == 1) || (among(f, {7721, 7727}) && c.bjhgBusinessType > 0) ||
           (f == 28603 && c.wjsflow) || (f == 7439 && c.targetName == QLatin1String("cancelContract"));
}

// One data row while it is shaped: its values by column, and its row dictionary.
struct Row {
    const AxTradeQueryPacket& answer;
    int index;
    QVariantMap params;
    bool hasParams = false;
    QString value(const char* column) const
    {
        return answer.contentAtRow(index, QString::fromLatin1(column)).value_or(QString());
    }
    std::optional<QString> present(const char* column) const
    {
        return answer.contentAtRow(index, QString::fromLatin1(column));
    }
    void put(const char* key, const QString& v)
    {
        params.insert(QString::fromLatin1(key), v);
        hasParams = true;
    }
    void copy(const Strings& columns)
    {
        for (const char* c : columns)
            put(c, value(c));
        hasParams = true;
    }
    void copyPresent(const Strings& columns)
    {
        for (const char* c : columns)
            if (const auto v = present(c))
                put(c, *v);
        hasParams = true;
    }
};

void putMarginRatio(Row& row)
{
    if (const auto t = AxQueryResultShaping::marginRatioText(row.value("av_margin_ratio"), row.value("real_back_balance"),
                                                             row.value("entrust_balance")))
        row.put("after_margin_ratio", *t);
}

// Product rules by target: first match wins; a row whose `column` does not match (equal
// to `value`, or among the new-stock codes when there is no value) as `equal` asks is
// dropped. Repayment targets also need the row to be its own joined contract.
enum class Gains { None, Entrust, Contract };
struct ProductRule {
    Strings targets;
    const char* column;
    const char* value;
    bool equal;
    Gains gains;
};

bool inNewStockCodes(const QString& code)
{
    return AxConfigration::readConfigWithKey(QStringLiteral("newStockcodes")).toStringList().contains(code);
}

const QList<ProductRule>& productRules()
{
    static const QList<ProductRule> rules = {
        {{"duxaHistoryContractQueryPage", "duxaWithdrawPage", "duxaPledgeEntrustQueryPage"}, "funder_type", "01", true,
         Gains::Entrust},
        {{"duxaRepayForPledgePage", "duxaTodayContractQueryPage"}, "funder_no", "1", true, Gains::Contract},
        {{"vyxoRepayForPledgePage", "vyxoTodayContractQueryPage"}, "funder_no", "1", false, Gains::Contract},
        {{"vyxoHistoryContractQueryPage", "vyxoWithdrawPage", "vyxoPledgeEntrustQueryPage"}, "funder_type", "01", false,
         Gains::Entrust},
        {{"duxaNewStockEntrustQueryPage", "vyxoNewStockEntrustQueryPage"}, "stock_code", nullptr, true, Gains::None},
    };
    return rules;
}

bool keeps(const ProductRule& rule, const Row& row, const QString& target)
{
    const QString v = row.value(rule.column);
    const bool match = rule.value ? v == QLatin1String(rule.value) : inNewStockCodes(v);
    if (match != rule.equal)
        return false;
    return !target.endsWith(QLatin1String("RepayForPledgePage")) ||
           row.value("join_contract_id") == row.value("contract_id");
}

void gain(const ProductRule& rule, Row& row, const QString& target)
{
    if (rule.gains == Gains::None)
        return;
    row.put("targetName", target);
    if (rule.gains == Gains::Entrust) {
        row.copy({"entrust_no", "exchange_type"});
        if (target.endsWith(QLatin1String("HistoryContractQueryPage")))
            putMarginRatio(row);
    } else {
        row.copy({"date_back", "exchange_type", "join_contract_id", "srp_kind", "srp_kind_name"});
        putMarginRatio(row);
    }
}

// Row dictionaries by function, for rows that matched no product rule.
struct KeyRule {
    Ids functions;
    std::function<bool(Row&, const AxQueryContext&, AxTableCellContentDTO&)> gain; // false drops the row
};

bool cancelRow(Row& r, const AxQueryContext& c, AxTableCellContentDTO& cell)
{
    r.copy({"cancel_flag", "stock_account", "position_str"});
    r.put("targetName", c.targetName);
    // A fund order's cancel names the fund by its name.
    if (c.funcId == 7410)
        r.copyPresent({"fund_name"});
    cell.exchangeType = r.present("exchange_type");
    cell.stockCode = r.present("stock_code");
    return true;
}

bool fundRow(Row& r, const AxQueryContext& c)
{
    r.copy({"fund_code", "fund_company", "fund_name", "ofund_type"});
    r.put("targetName", c.targetName);
    return true;
}

const QList<KeyRule>& functionRules()
{
    static const QList<KeyRule> rules = {
        {{333},
         [](Row& r, const AxQueryContext& c, AxTableCellContentDTO& cell) {
             r.put("colorType", r.present("entrust_bs") ? r.value("entrust_bs") : r.value("bs_name"));
             return cancelRow(r, c, cell);
         }},
        {{401, 713, 7410, 33333}, cancelRow},
        {{393},
         [](Row& r, const AxQueryContext&, AxTableCellContentDTO&) {
             r.copy({"stock_code"});
             r.put("PriceString", r.value("entrust_price"));
             r.put("EntrustVolume", r.value("entrust_amount"));
             r.put("transaction_type", r.value("trans_type"));
             r.put("EntrustContract", r.value("confer_no"));
             r.put("EntrustSeatNO", r.value("seat_no"));
             return true;
         }},
        {{653},
         [](Row& r, const AxQueryContext& c, AxTableCellContentDTO&) {
             fundRow(r, c);
             // Contracts already signed (by the e-contract list kept in memory) leave the list.
             const QVariantMap signedCodes =
                 AxConfigration::readConfigWithKey(QStringLiteral("codeAndStatueDicInMemory")).toMap();
             const QString code = r.value("fund_code");
             if (r.value("ofund_type") == QLatin1String("m"))
                 return !(signedCodes.contains(code) && signedCodes.value(code).toString() == QLatin1String("0"));
             return !signedCodes.contains(code);
         }},
        {{7439},
         [](Row& r, const AxQueryContext& c, AxTableCellContentDTO&) {
             fundRow(r, c);
             if (c.targetName == QLatin1String("cancelContract") && setting("custumer_type_flag") == QLatin1String("rosk"))
                 return r.value("ofund_type") == QLatin1String("m") && r.value("ofcash_status") == QLatin1String("0");
             return true;
         }},
        {{7470},
         [](Row& r, const AxQueryContext&, AxTableCellContentDTO&) {
             r.copy({"stock_account", "trans_account", "fund_company", "fund_code", "fund_name", "ofcash_status"});
             return true;
         }},
        {{7720},
         [](Row& r, const AxQueryContext&, AxTableCellContentDTO&) {
             r.copy({"entrust_date", "entrust_no", "stock_code", "exchange_type", "stock_account", "cancel_flag",
                     "can_postpone_flag"});
             r.put("business_type", QStringLiteral("4"));
             r.copy({"entrust_type"});
             return true;
         }},
        {{7721, 7727, 28351, 28352},
         [](Row& r, const AxQueryContext& c, AxTableCellContentDTO&) {
             r.copy({"serial_no", "entrust_no", "stock_account", "entrust_date", "stock_code", "exchange_type",
                     "advance_buy_flag", "can_postpone_flag", "appterm_flag", "prev_status", "init_date", "date_back",
                     "pre_date"});
             r.put("business_type", QString::number(c.bjhgBusinessType));
             r.copy({"entrust_balance", "expire_year_rate", "preend_year_rate", "stock_name"});
             if (c.funcId == 7727 && setting("counter_type_support").toInt() == 10)
                 r.put("entrust_date", r.value("init_date"));
             return true;
         }},
    };
    return rules;
}

// Row dictionaries by target, for the other functions.
struct TargetRule {
    Strings targets;
    std::function<void(Row&, const QString& target)> gain;
};

const QList<TargetRule>& targetRules()
{
    static const QList<TargetRule> rules = {
        {{"OTCStockSRWithdrawPage", "OTCStockChechanPage", "OTCStockWithdrawPage", "OTCProtocolWithDrawPage",
          "OTCBankSRWithdrawPage", "OTCBankDirectionRedeemPage", "OTCServiceProductWithdraw", "OTCServiceProductUnsubscribe"},
         [](Row& r, const QString& t) {
             r.copy({"prod_code", "allot_no", "prodta_no", "withdraw_flag", "original_appno"});
             if (t == QLatin1String("OTCBankDirectionRedeemPage"))
                 r.copy({"current_amount"});
         }},
        {{"OTCAgreementMarketQueryPage"},
         [](Row& r, const QString&) {
             r.put("stock_code", r.value("prod_code"));
             r.put("PriceString", r.value("entrust_price"));
             r.put("EntrustVolume", r.value("entrust_amount"));
             r.put("transaction_type", r.value("trans_type"));
         }},
        // The withdraw list's rows name their promise too: its withdraw sends that id.
        {{"REFPromiseEntrustQueryPage", "REFPromiseWithdrawPage"}, [](Row& r, const QString&) { r.copy({"refpreapply_id"}); }},
        {{"REFLoanEntrustForWithdrawQueryPage"}, [](Row& r, const QString&) { r.copy({"entrust_no", "allot_no"}); }},
        {{"huGangTongWithdrawQueryPage"},
         [](Row& r, const QString&) {
             r.copy({"entrust_no"});
             r.put("colorType", r.value("entrust_bs"));
         }},
        {{"huGangTongEnturstPage"}, [](Row& r, const QString&) { r.put("colorType", r.value("entrust_bs")); }},
        {{"fundAfterHourWithdrawPage"}, [](Row& r, const QString&) { r.copy({"entrust_no", "stock_code", "exchange_type"}); }},
        {{"nelkWithdrawPage", "nelkCancelReserveTerminationPage", "nelkCancelPreDrawDownPage"},
         [](Row& r, const QString& t) {
             r.copy({"withdraw_flag", "cancel_flag", "serial_no", "entrust_date", "entrust_balance", "exchange_type",
                     "entrust_no", "stock_account", "occur_balance"});
             r.put("targetName", t);
         }},
        {{"nelkBuyQueryPage"},
         [](Row& r, const QString&) {
             r.copy({"component_code", "component_name", "buy_unit", "bond_term", "low_balance", "expire_year_rate",
                     "preend_year_rate", "enable_quota", "stock_code"});
         }},
        {{"etfSubcribeRedeemQueryRevokeForPavt"},
         [](Row& r, const QString&) { r.copy({"exchange_type", "entrust_no", "stock_code"}); }},
    };
    return rules;
}

// The second pass, for every kept row, by function.
const QList<KeyRule>& secondPassRules()
{
    static const QList<KeyRule> rules = {
        {{401, 402, 411, 421, 1506},
         [](Row& r, const AxQueryContext&, AxTableCellContentDTO&) {
             const QString bs = r.value("bs_name");
             r.put("colorType", bs.isEmpty() ? r.value("entrust_bs") : bs);
             return true;
         }},
        {{403}, [](Row& r, const AxQueryContext&, AxTableCellContentDTO&) {
             r.put("colorType", r.value("income_balance"));
             return true;
         }},
        {{412}, [](Row& r, const AxQueryContext&, AxTableCellContentDTO&) {
             r.put("colorType",
                   setting("custumer_type_flag") == QLatin1String("rosk") ? r.value("entrust_bs") : r.value("sr_balance"));
             return true;
         }},
        {{1503}, [](Row& r, const AxQueryContext&, AxTableCellContentDTO&) {
             r.put("colorType", r.value("hold_profit_float"));
             r.copy({"enable_amount"});
             return true;
         }},
        {{7723}, [](Row& r, const AxQueryContext&, AxTableCellContentDTO&) {
             r.copy({"stock_code", "stock_account", "cancel_flag", "etfcode_type", "exchange_type", "entrust_no"});
             return true;
         }},
        {{9836}, [](Row& r, const AxQueryContext&, AxTableCellContentDTO&) {
             r.copy({"exchange_type", "stock_account", "stock_code", "etfcode_type", "entrust_amount", "entrust_date",
                     "entrust_no", "cancel_flag"});
             return true;
         }},
        {{9838}, [](Row& r, const AxQueryContext&, AxTableCellContentDTO&) {
             r.copy({"exchange_type", "stock_account", "stock_code", "etfcode_type", "entrust_amount", "entrust_date",
                     "entrust_no", "component_code", "cancel_flag"});
             return true;
         }},
        {{28603}, [](Row& r, const AxQueryContext& c, AxTableCellContentDTO&) {
             r.copy({"serial_no", "init_date", "inbktrans_status", "bank_no", "bank_account", "occur_balance",
                     "position_str", "withdraw_flag"});
             r.params.insert(QStringLiteral("wjscancel"), c.wjsflow);
             return true;
         }},
    };
    return rules;
}

void secondPassByTarget(Row& r, const QString& t)
{
    if (among(t, {"REFTodayLoanEntrustQueryPage", "REFLoanEntrustForWithdrawQueryPage", "REFPromiseEntrustQueryPage",
                  "REFPromiseWithdrawPage"}))
        r.put("targetName", t);
    else if (among(t, {"OTCStockSRWithdrawPage", "OTCStockChechanPage", "OTCStockWithdrawPage"}))
        r.copyPresent({"position_str", "allot_no", "prod_code", "prodta_no", "entrust_no"});
    else if (t == QLatin1String("OptionWithdrawPage"))
        r.copy({"exchange_type", "entrust_no", "withdraw_flag"});
    else if (t == QLatin1String("Optionnoentrustwithdraw"))
        r.copy({"exchange_type", "entrust_no", "withdraw_flag", "seat_no", "report_seat"});
}

template <class Rule>
const Rule* firstFor(const QList<Rule>& rules, int funcId)
{
    for (const Rule& r : rules)
        if (among(funcId, r.functions))
            return &r;
    return nullptr;
}

} // namespace

QList<QList<std::shared_ptr<AxTableCellContentDTO>>>
AxQueryListResult::groupByDate(const QList<std::shared_ptr<AxTableCellContentDTO>>& records, bool firstColumnJoins)
{
    QList<QList<std::shared_ptr<AxTableCellContentDTO>>> out;
    QList<std::shared_ptr<AxTableCellContentDTO>> group;
    for (int i = 0; i < records.size(); ++i) {
        const auto& r = records[i];
        const bool joins = (firstColumnJoins && r->leftUpStr) || !r->dateStr;
        if (i > 0 && !joins && r->dateStr != records[i - 1]->dateStr) {
            out << group;
            group.clear();
        }
        group << r;
    }
    if (!group.isEmpty())
        out << group;
    return out;
}

QString AxQueryListResult::positionOfRecord(int i) const
{
    if (!dataModel || i < 0 || i >= dataRows.size())
        return QString();
    return dataModel->contentAtRow(dataRows[i], QStringLiteral("position_str")).value_or(QString());
}

std::optional<QString> AxQueryResultShaping::marginRatioText(const QString& ratio, const QString& backBalance,
                                                             const QString& entrustBalance)
{
    const double entrust = axp::leadingDouble(entrustBalance);
    if (entrust == 0)
        return std::nullopt;
    const double v = axp::leadingDouble(ratio) * axp::leadingDouble(backBalance) / entrust * 100;
    return axp::fixedText(v, 3) + QLatin1Char('%');
}

QStringList AxQueryResultShaping::processTitleStyle(const QStringList& shortTitles, AxQueryContext& ctx,
                                                    bool& isDivSection)
{
    isDivSection = false;
    const QStringList titles = shortTitles.mid(0, 6);
    QStringList cells;
    for (int i = 0; i < titles.size(); i += 2)
        cells << (i + 1 < titles.size() ? titles[i] + QLatin1Char('/') + titles[i + 1] : titles[i]);
    if (hasActionColumn(ctx)) {
        cells << QStringLiteral("操作");
        if (among(ctx.funcId, {333, 401, 713}))
            ctx.actionIn = 0;
    }
    for (const QString& cell : cells) {
        const QStringList parts = cell.split(QLatin1Char('/'));
        if (namesADate(parts.value(0)) || (parts.size() % 2 == 0 && namesADate(parts.value(1)))) {
            isDivSection = true;
            break;
        }
    }
    return cells;
}

AxQueryListResult AxQueryResultShaping::shape(const std::shared_ptr<AxTradeQueryPacket>& answer, AxQueryContext& ctx)
{
    AxQueryListResult out;
    out.firstPage = ctx.firstPage;
    out.requestParams = ctx.params;
    out.dataModel = std::shared_ptr<AxTradeQueryDataModel>(AxTradeQueryDataModel::initWithPacketContentNotCopy(answer));
    out.dataModel->setSubSysNo(ctx.subSysNo);
    if (!answer)
        return out;
    AxTradeQueryDataModel whole(answer);
    whole.setSubSysNo(ctx.subSysNo);
    const QList<QStringList> shortTable = whole.shortDataTable();
    const QList<QStringList> fullTable = whole.fullDataTable();
    const QStringList shortTitles = shortTable.value(0);
    if (!shortTitles.isEmpty())
        out.shortTitle = processTitleStyle(shortTitles, ctx, out.isDivSection);
    const int rows = answer->contentRowCount();
    const QStringList fullTitles = fullTable.value(0);
    for (int k = 1; k < shortTable.size() && !shortTable[k].isEmpty(); ++k) {
        const int data = k - 1;
        auto cell = std::make_shared<AxTableCellContentDTO>();
        Row row{*answer, data, {}, false};
        cell->setSubSysNo(ctx.subSysNo);
        if (data == rows - 1)
            cell->positionStr = row.present("position_str");
        cell->entrustNo = row.present("entrust_no");
        cell->exchangeType = row.present("exchange_type");
        cell->targetName = ctx.targetName;
        row.params.insert(QStringLiteral("stock_account"), row.value("stock_account"));

        bool product = false, keep = true;
        for (const ProductRule& r : productRules())
            if (among(ctx.targetName, r.targets)) {
                product = true;
                keep = keeps(r, row, ctx.targetName);
                if (keep)
                    gain(r, row, ctx.targetName);
                break;
            }
        if (!keep)
            continue;
        if (!product) {
            if (const KeyRule* r = firstFor(functionRules(), ctx.funcId)) {
                if (!r->gain(row, ctx, *cell))
                    continue;
            } else {
                for (const TargetRule& t : targetRules())
                    if (among(ctx.targetName, t.targets)) {
                        t.gain(row, ctx.targetName);
                        break;
                    }
            }
        }
        if (const KeyRule* r = firstFor(secondPassRules(), ctx.funcId)) {
            r->gain(row, ctx, *cell);
            if (ctx.funcId == 28603)
                out.isDivSection = !ctx.wjsflow;
        } else {
            secondPassByTarget(row, ctx.targetName);
        }
        if (row.hasParams)
            *cell->params = row.params;
        else
            cell->params->clear();

        const QStringList& values = shortTable[k];
        if (ctx.funcId == 715)
            out.marginTargets << values.value(0);
        const bool groupsOnFirst = !among(ctx.targetName, kUngroupedTargets);
        cell->shownTitles = shortTitles.mid(0, std::min<qsizetype>(values.size(), 6));
        for (int j = 0; j < values.size() && j < 6; ++j) {
            const QString& v = values[j];
            if (!cell->dateStr || cell->dateStr->isEmpty())
                if (shortTitles.value(j).contains(QStringLiteral("日期")))
                    cell->dateStr = v;
            switch (j) {
            case 0:
                if (out.isDivSection && groupsOnFirst)
                    cell->dateStr = v;
                cell->leftUpStr = v;
                if ((!cell->dateStr || cell->dateStr->isEmpty()) && fullTitles.size() >= 13 &&
                    fullTitles[12] == QStringLiteral("委托时间") && groupsOnFirst)
                    cell->dateStr = fullTable[k].value(12);
                break;
            case 1: cell->leftDownStr = v; break;
            case 2:
                cell->middleUpStr = v;
                if (ctx.funcId == 28351)
                    cell->dateStr = v;
                break;
            case 3: cell->middelDownStr = v; break;
            case 4: cell->rightUpStr = v; break;
            default: cell->rightDownStr = v; break;
            }
        }
        out.cellValues << cell;
        out.dataRows << data;
        out.dataModel->addContentAtRow(data);
    }
    return out;
}

} // namespace ax
