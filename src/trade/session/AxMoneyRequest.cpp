#include "trade/session/AxMoneyRequest.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxNetworkManager.h"
#include "network/AxTradeAnswer.h"
#include "network/AxTradePacket.h"
#include "platform/ExchangeTime.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace ax {

namespace {

constexpr AxMoneyFunction kFunctions[] = {
#define AX_MONEY_FUNCTION(key, system, function, kind, number, listSystem, listFunction) \
    {key, system, function, AxMoneyKind::kind, number, listSystem, listFunction},
#include "trade/session/AxMoneyFunctions.def"
#undef AX_MONEY_FUNCTION
};

constexpr std::pair<int, int> kRecordLists[] = {
#define AX_MONEY_FUNCTION(key, system, function, kind, number, listSystem, listFunction)
#define AX_MONEY_RECORD_LIST(system, function) {system, function},
#include "trade/session/AxMoneyFunctions.def"
#undef AX_MONEY_RECORD_LIST
#undef AX_MONEY_FUNCTION
};

struct KindWords {
    const char* placed;
    const char* refused;
    const char* unknown;
    const char* number = "委托编号";
    const char* noun = "委托"; // the request in the words that settle it: "已查到该委托"
};

// The customer's words per kind. An unknown outcome names the list to look at (a list of
// the business's menu); nothing here asks the customer to try again, as the counter may
// have acted.
KindWords wordsOf(AxMoneyKind kind)
{
    switch (kind) {
    case AxMoneyKind::Order: return {"委托请求已提交", "委托失败", "委托结果未知，请查询当日委托"};
    case AxMoneyKind::Cancel: return {"撤单请求已提交", "撤单失败", "撤单结果未知，请查询当日委托", "委托编号", "撤单"};
    case AxMoneyKind::Transfer: return {"转账委托请求已提交", "转账失败", "转账结果未知，请查询转账流水", "流水号", "转账"};
    // Between a multi-bank customer's fund accounts: listed apart from the bank transfers.
    case AxMoneyKind::InternalTransfer:
        return {"转账委托请求已提交", "转账失败", "转账结果未知，请查询当日内转流水", "流水号", "转账"};
    case AxMoneyKind::Freeze: return {"委托请求已提交", "委托失败", "委托结果未知，请查询当日委托"};
    case AxMoneyKind::Lock: return {"锁定请求已提交", "锁定失败", "锁定结果未知，请查询备兑可锁定", "委托编号", "锁定"};
    case AxMoneyKind::Repayment: return {"还款请求已提交", "还款失败", "还款结果未知，请查询融资负债", "委托编号", "还款"};
    case AxMoneyKind::Return: return {"还券请求已提交", "还券失败", "还券结果未知，请查询融券负债", "委托编号", "还券"};
    case AxMoneyKind::Subscription: return {"委托请求已提交", "委托失败", "委托结果未知，请查询当日委托"};
    case AxMoneyKind::Redemption: return {"赎回请求已提交", "赎回失败", "赎回结果未知，请查询当日委托", "委托编号", "赎回"};
    case AxMoneyKind::Plan: return {"定投请求已提交", "定投失败", "定投结果未知，请查询定投基金", "流水号", "定投"};
    case AxMoneyKind::Signing: return {"签署成功", "签署失败", "签署结果未知，请勿重复提交", "流水号", "签署"};
    // Giving up allotted shares cannot be undone: the allotments, not the orders, tell.
    case AxMoneyKind::GiveUp: return {"放弃请求已提交", "放弃失败", "放弃结果未知，请查询中签", "委托编号", "放弃"};
    case AxMoneyKind::Application:
        return {"申请已提交", "申请失败", "申请结果未知，请勿重复提交，稍后查询申请状态", "委托编号", "申请"};
    case AxMoneyKind::Setting: return {"设置已提交", "设置失败", "设置结果未知，请勿重复提交", "委托编号", "设置"};
    }
    return {"请求已提交", "请求失败", "结果未知，请查询当日委托"};
}

} // namespace

const AxMoneyFunction* AxMoneyFunctions::find(int system, int function)
{
    for (const AxMoneyFunction& f : kFunctions)
        if (f.system == system && f.function == function)
            return &f;
    return nullptr;
}

bool AxMoneyFunctions::isRecordList(int system, int function)
{
    return std::find(std::begin(kRecordLists), std::end(kRecordLists), std::pair{system, function}) != std::end(kRecordLists);
}

const AxMoneyFunction* AxMoneyFunctions::byKey(const QString& key)
{
    for (const AxMoneyFunction& f : kFunctions)
        if (key == QLatin1String(f.key))
            return &f;
    return nullptr;
}

std::span<const AxMoneyFunction> AxMoneyFunctions::all() { return kFunctions; }

namespace {

struct RowWords {
    const char* key;
    const char* when;
    const char* placed;
    const char* refused;
    const char* unknown;
    const char* noun;
};

constexpr RowWords kRowWords[] = {
#define AX_MONEY_WORDS(key, when, placed, refused, unknown, noun) {key, when, placed, refused, unknown, noun},
#include "trade/session/AxMoneyWords.def"
#undef AX_MONEY_WORDS
};

// The row of `fn`'s words for `request`: its kind of request's, else the row's, else none.
const RowWords* rowWordsOf(const AxMoneyFunction& fn, const AxTablePacket* request)
{
    const RowWords* row = nullptr;
    for (const RowWords& w : kRowWords) {
        if (qstrcmp(w.key, fn.key) != 0)
            continue;
        const QString when = QString::fromUtf8(w.when);
        if (when.isEmpty()) {
            if (!row)
                row = &w;
            continue;
        }
        const QString column = when.section(QLatin1Char('='), 0, 0), value = when.section(QLatin1Char('='), 1);
        if (request && request->bizTable().getString(column).value_or(QString()) == value)
            return &w;
    }
    return row;
}

} // namespace

AxMoneyWording AxMoneyFunctions::wording(const AxMoneyFunction& fn, const AxTablePacket* request)
{
    const KindWords kind = wordsOf(fn.kind);
    const RowWords* row = rowWordsOf(fn, request);
    const auto pick = [](const char* own, const char* fallback) { return QString::fromUtf8(own && *own ? own : fallback); };
    return {pick(row ? row->placed : nullptr, kind.placed), pick(row ? row->refused : nullptr, kind.refused),
            pick(row ? row->unknown : nullptr, kind.unknown), pick(row ? row->noun : nullptr, kind.noun)};
}

QString AxMoneyFunctions::unknownText(const AxMoneyFunction& fn) { return wording(fn).unknown; }

namespace {

constexpr AxMoneyLookup kLookups[] = {
#define AX_MONEY_LOOKUP(key, when, mode, match, number, state, effect) \
    {key, when, AxMoneyLookup::mode, match, number, state, effect},
#define AX_MONEY_STATE_CODES(column, codes)
#include "trade/session/AxMoneyLookups.def"
#undef AX_MONEY_STATE_CODES
#undef AX_MONEY_LOOKUP
};

struct StateCodes {
    const char* column;
    const char* codes; // "code=words", space-separated
};
constexpr StateCodes kStateCodes[] = {
#define AX_MONEY_LOOKUP(key, when, mode, match, number, state, effect)
#define AX_MONEY_STATE_CODES(column, codes) {column, codes},
#include "trade/session/AxMoneyLookups.def"
#undef AX_MONEY_STATE_CODES
#undef AX_MONEY_LOOKUP
};

QString cellOf(const AxBusinessTable& table, const QString& column)
{
    return table.getString(column).value_or(QString()).trimmed();
}

bool hasStateCodes(const QString& column)
{
    return std::any_of(std::begin(kStateCodes), std::end(kStateCodes),
                       [&](const StateCodes& c) { return column == QLatin1String(c.column); });
}

// The words of the state of the row at the cursor: its state column's text, or, for a
// column of the counter's codes, the code's words ("" for a code without words).
QString stateOf(const AxMoneyLookup& lookup, const AxBusinessTable& table)
{
    if (!*lookup.state)
        return QString();
    const QString column = QString::fromLatin1(lookup.state);
    const QString value = cellOf(table, column);
    if (!hasStateCodes(column))
        return value;
    return AxMoneyFunctions::stateName(column, value).value_or(QString());
}

// A list's text against a request's: the same text, the same number, or the same date
// with or without "-".
bool sameListValue(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    if (a.isEmpty() || b.isEmpty())
        return false;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    if (okA && okB)
        return std::abs(x - y) < 1e-9;
    static const QRegularExpression date(QStringLiteral("^[0-9]{4}-?[0-9]{2}-?[0-9]{2}$"));
    return date.match(a).hasMatch() && date.match(b).hasMatch() &&
           QString(a).remove(QLatin1Char('-')) == QString(b).remove(QLatin1Char('-'));
}

bool rowMatches(const AxMoneyLookup& lookup, const AxBusinessTable& request, const AxBusinessTable& list)
{
    const QStringList items = QString::fromUtf8(lookup.match).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A column the list does not carry (its query shows fewer columns than the member
    // record) tells nothing either way; at least one the list carries must agree.
    int compared = 0;
    for (const QString& item : items) {
        if (const qsizetype eq = item.indexOf(QLatin1Char('=')); eq > 0) {
            if (list.findColumn(item.left(eq)) < 0)
                continue;
            if (cellOf(list, item.left(eq)) != item.mid(eq + 1))
                return false;
            ++compared;
            continue;
        }
        const qsizetype gt = item.indexOf(QLatin1Char('>'));
        const QString asked = gt > 0 ? item.left(gt) : item, listed = gt > 0 ? item.mid(gt + 1) : item;
        if (list.findColumn(listed) < 0)
            continue;
        if (!sameListValue(cellOf(request, asked), cellOf(list, listed)))
            return false;
        ++compared;
    }
    return compared > 0;
}

QString rowKeyOf(const AxMoneyLookup& lookup, const AxBusinessTable& list)
{
    const QString number = *lookup.number ? cellOf(list, QString::fromLatin1(lookup.number)) : QString();
    if (!number.isEmpty())
        return QStringLiteral("#") + number;
    QStringList cells;
    for (int c = 0; c < list.getColumnCount(); ++c)
        cells << list.getStringWithIndex(c).value_or(QString());
    return cells.join(QLatin1Char('|'));
}

// When the row at the cursor was listed: its time ("HHmmss", "HH:mm:ss") on its day
// ("yyyyMMdd", "yyyy-MM-dd"; today when it shows none); invalid without a time.
QDateTime listedAtOf(const AxBusinessTable& list)
{
    QString time = cellOf(list, QStringLiteral("entrust_time")).remove(QLatin1Char(':'));
    if (time.isEmpty() || time.size() > 6)
        return {};
    time = time.rightJustified(6, QLatin1Char('0'));
    const QTime t = QTime::fromString(time, QStringLiteral("HHmmss"));
    const QString day = cellOf(list, QStringLiteral("entrust_date")).remove(QLatin1Char('-'));
    const QDate d = day.isEmpty() ? axp::exchangeToday() : QDate::fromString(day, QStringLiteral("yyyyMMdd"));
    if (!t.isValid() || !d.isValid())
        return {};
    return axp::exchangeDateTime(d, t);
}

// The later of two row numbers of one list ("A00003" after "A00001", "10" after "9").
bool numberedLater(const QString& a, const QString& b)
{
    return a.size() != b.size() ? a.size() > b.size() : a > b;
}

} // namespace

std::optional<QString> AxMoneyFunctions::stateName(const QString& column, const QString& code)
{
    const QString value = code.trimmed();
    for (const StateCodes& c : kStateCodes) {
        if (column != QLatin1String(c.column))
            continue;
        for (const QString& pair : QString::fromUtf8(c.codes).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (pair.section(QLatin1Char('='), 0, 0) == value)
                return pair.section(QLatin1Char('='), 1);
    }
    return std::nullopt;
}

const AxMoneyLookup* AxMoneyFunctions::lookup(const AxMoneyFunction& fn, const AxTablePacket* request)
{
    if (fn.listFunction == 0)
        return nullptr;
    const AxMoneyLookup* row = nullptr;
    for (const AxMoneyLookup& l : kLookups) {
        if (qstrcmp(l.key, fn.key) != 0)
            continue;
        const QString when = QString::fromUtf8(l.when);
        if (when.isEmpty()) {
            if (!row)
                row = &l;
            continue;
        }
        const QString column = when.section(QLatin1Char('='), 0, 0), value = when.section(QLatin1Char('='), 1);
        if (request && request->bizTable().getString(column).value_or(QString()) == value)
            return l.mode == AxMoneyLookup::Unlisted ? nullptr : &l;
    }
    return row && row->mode == AxMoneyLookup::Unlisted ? nullptr : row;
}

namespace {

// The newest data row of `list` that `request` names (located), or -1.
int newestMatch(const AxMoneyLookup& lookup, const AxBusinessTable& request, AxTablePacket& list)
{
    int best = -1;
    QString bestNumber;
    for (int r = 1; r < list.getRowCount(); ++r) {
        list.locateRow(r);
        if (!rowMatches(lookup, request, list.bizTable()))
            continue;
        const QString number = *lookup.number ? cellOf(list.bizTable(), QString::fromLatin1(lookup.number)) : QString();
        if (best >= 0 && !numberedLater(number, bestNumber))
            continue;
        best = r;
        bestNumber = number;
    }
    return best;
}

// Whether the row an action names shows that the action took (see AxMoneyLookup::effect),
// its row in `list` located at `row`; unset when the lookup cannot tell.
std::optional<bool> actionTook(const AxMoneyLookup& lookup, const AxBusinessTable& request, AxTablePacket& list, int row,
                               AxTablePacket* before)
{
    const QStringList effects = QString::fromUtf8(lookup.effect).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool unjudged = false;
    for (const QString& e : effects) {
        if (e == QLatin1String("gone"))
            continue;
        list.locateRow(row);
        if (e.startsWith(QLatin1Char('~'))) {
            if (stateOf(lookup, list.bizTable()).contains(e.mid(1)))
                return true;
            continue;
        }
        // A value against the one it had before the request: the row as it was is needed.
        const qsizetype gt = e.indexOf(QLatin1Char('>'));
        const QString column = gt > 0 ? e.mid(gt + 1) : e;
        const QString now = cellOf(list.bizTable(), column);
        const int was = before ? newestMatch(lookup, request, *before) : -1;
        if (was < 0) {
            unjudged = true;
            continue;
        }
        before->locateRow(was);
        const QString then = cellOf(before->bizTable(), column);
        before->beforeFirst();
        if (gt <= 0) {
            if (!sameListValue(now, then))
                return true;
            continue;
        }
        bool okNow = false, okThen = false, okAsked = false;
        const double moved = std::abs(now.toDouble(&okNow) - then.toDouble(&okThen));
        const double asked = cellOf(request, e.left(gt)).toDouble(&okAsked);
        if (!okNow || !okThen || !okAsked)
            unjudged = true;
        else if (std::abs(moved - asked) < 0.005)
            return true;
        else if (moved >= 0.005)
            unjudged = true; // moved otherwise than the request would have: not this request's doing alone
    }
    if (unjudged)
        return std::nullopt;
    return false;
}

} // namespace

AxMoneyFinding AxMoneyFunctions::find(const AxMoneyLookup& lookup, const AxTablePacket& request, AxTablePacket& list,
                                      RowCounts passOver, AxTablePacket* before)
{
    AxMoneyFinding best;
    const AxBusinessTable& table = list.bizTable();
    if (lookup.mode == AxMoneyLookup::Acts) {
        // An action on a listed row: found only when the row shows it.
        const int row = newestMatch(lookup, request.bizTable(), list);
        const QStringList effects = QString::fromUtf8(lookup.effect).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (row < 0) {
            best.gone = true;
            best.found = effects.contains(QStringLiteral("gone"));
            best.judged = best.found;
            if (*lookup.number)
                best.number = cellOf(request.bizTable(), QString::fromLatin1(lookup.number));
            list.beforeFirst();
            return best;
        }
        const std::optional<bool> took = actionTook(lookup, request.bizTable(), list, row, before);
        list.locateRow(row);
        best.number = *lookup.number ? cellOf(table, QString::fromLatin1(lookup.number)) : QString();
        best.state = stateOf(lookup, table);
        best.rowKey = rowKeyOf(lookup, table);
        best.found = took.value_or(false);
        best.judged = took.has_value();
        list.beforeFirst();
        return best;
    }
    for (int r = 1; r < list.getRowCount(); ++r) {
        list.locateRow(r);
        if (!rowMatches(lookup, request.bizTable(), table))
            continue;
        const QString key = rowKeyOf(lookup, table);
        if (lookup.mode == AxMoneyLookup::Adds && passOver.value(key) > 0) {
            --passOver[key];
            continue;
        }
        const QString number = *lookup.number ? cellOf(table, QString::fromLatin1(lookup.number)) : QString();
        if (best.found && !numberedLater(number, best.number))
            continue;
        best.found = true;
        best.number = number;
        best.state = stateOf(lookup, table);
        best.rowKey = key;
        best.listedAt = listedAtOf(table);
    }
    list.beforeFirst();
    return best;
}

AxMoneyFunctions::RowCounts AxMoneyFunctions::rowKeys(const AxMoneyLookup& lookup, AxTablePacket& list)
{
    RowCounts keys;
    for (int r = 1; r < list.getRowCount(); ++r) {
        list.locateRow(r);
        ++keys[rowKeyOf(lookup, list.bizTable())];
    }
    list.beforeFirst();
    return keys;
}

void AxMoneyFunctions::merge(RowCounts& into, const RowCounts& more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        into[it.key()] = std::max(into.value(it.key()), it.value());
}

QString AxMoneyFunctions::recordUnknownText(const QString& business, const QString& list)
{
    return QStringLiteral("%1结果未知，请勿重复提交，请查询%2").arg(business, list);
}

QString AxMoneyFunctions::placedText(const AxMoneyFunction& fn) { return wording(fn).placed; }

QString AxMoneyFunctions::refusedText(const AxMoneyFunction& fn) { return wording(fn).refused; }

QString AxMoneyFunctions::numberLabel(const AxMoneyFunction& fn) { return QString::fromUtf8(wordsOf(fn.kind).number); }

namespace {
QString numbered(const AxMoneyFunction& fn, const QString& number)
{
    return number.isEmpty() ? QString() : QStringLiteral("，") + AxMoneyFunctions::numberLabel(fn) + QStringLiteral("：") + number;
}
} // namespace

QString AxMoneyFunctions::foundText(const AxMoneyFunction& fn, const QString& number, const QString& state,
                                    const AxTablePacket* request)
{
    QString text = QStringLiteral("已查到该") + wording(fn, request).noun + numbered(fn, number);
    if (!state.isEmpty())
        text += QStringLiteral("，状态：") + state;
    return text;
}

QString AxMoneyFunctions::notFoundText(const AxMoneyFunction& fn, const AxTablePacket* request)
{
    return QStringLiteral("未查到该") + wording(fn, request).noun + QStringLiteral("，可重新提交");
}

QString AxMoneyFunctions::lateAcceptedText(const AxMoneyFunction& fn, const QString& number, const AxTablePacket* request)
{
    return QStringLiteral("该") + wording(fn, request).noun + QStringLiteral("已被受理") + numbered(fn, number);
}

QString AxMoneyFunctions::describe(const AxMoneyFunction& fn, const AxTablePacket& request, const AxMoneyContext& context)
{
    const AxBusinessTable& t = request.bizTable();
    const auto cell = [&](const char* column) { return cellOf(t, QString::fromLatin1(column)); };
    QStringList words;
    // The direction of an order.
    const QString bs = cell("entrust_bs");
    if (fn.kind == AxMoneyKind::Order || fn.kind == AxMoneyKind::Lock) {
        if (fn.kind == AxMoneyKind::Lock)
            words << (bs == QLatin1String("2") ? QStringLiteral("解锁") : QStringLiteral("锁定"));
        else if (bs == QLatin1String("1"))
            words << QStringLiteral("买入");
        else if (bs == QLatin1String("2"))
            words << QStringLiteral("卖出");
    }
    // What it is of: the security, fund, product or contract, with its name.
    QString code = context.security;
    for (const char* column : {"stock_code", "fund_code", "prod_code", "contract_code", "option_code", "component_code"})
        if (code.isEmpty())
            code = cell(column);
    QString name;
    for (const char* key : {"stock_name", "fund_name", "prod_name", "contract_name", "option_name", "component_name"})
        if (name.isEmpty())
            name = context.shown.value(QString::fromLatin1(key), cell(key));
    if (!code.isEmpty())
        words << (name.isEmpty() ? code : code + QLatin1Char(' ') + name);
    // An action on a row: the row's number.
    if (fn.kind == AxMoneyKind::Cancel || (code.isEmpty() && words.isEmpty())) {
        for (const auto& [column, label] : {std::pair{"entrust_no", ""}, {"serial_no", ""}, {"allotno", "申请编号"},
                                             {"compact_id", "合约编号"}, {"refpreapply_id", "申请编号"}})
            if (const QString n = cell(column); !n.isEmpty()) {
                words << (*label ? QString::fromUtf8(label) : numberLabel(fn)) + n;
                break;
            }
    }
    // How much.
    for (const auto& [column, label] : {std::pair{"entrust_amount", "数量"}, {"amount", "份额"}, {"trans_amount", "份额"},
                                         {"occur_amount", "数量"}, {"entrust_balance", "金额"}, {"balance", "金额"},
                                         {"occur_balance", "金额"}})
        if (const QString v = cell(column); !v.isEmpty()) {
            words << QString::fromUtf8(label) + v;
            break;
        }
    return words.join(QLatin1Char(' '));
}

QStringList AxMoneyOutcome::numbers() const
{
    QStringList out;
    for (const AxMoneyPart& p : parts)
        if (p.kind == AxMoneyPart::Placed && !p.number.isEmpty())
            out << p.number;
    return out;
}

AxMoneyRequest::AxMoneyRequest(std::shared_ptr<AxTablePacket> packet, AxMoneyContext context)
    : packet_(std::move(packet)), context_(std::move(context))
{
    if (packet_)
        function_ = AxMoneyFunctions::find(packet_->getSubSystemNo(), packet_->getFunctionId());
}

AxMoneyRequest::~AxMoneyRequest()
{
    if (packet_)
        packet_->wipeTypedSecrets();
}

std::unique_ptr<AxMoneyRequest> AxMoneyRequest::run(std::vector<std::unique_ptr<AxMoneyRequest>> parts, bool batch)
{
    parts.erase(std::remove(parts.begin(), parts.end(), nullptr), parts.end());
    if (parts.empty())
        return nullptr;
    std::unique_ptr<AxMoneyRequest> head = std::move(parts.front());
    parts.erase(parts.begin());
    head->rest_ = std::move(parts);
    head->batch_ = batch;
    return head;
}

AxMoneyWording AxMoneyRequest::wording() const
{
    return function_ ? AxMoneyFunctions::wording(*function_, packet_.get()) : AxMoneyWording{};
}

void AxMoneyRequest::word(AxMoneyPart& part) const
{
    if (!function_)
        return;
    const AxMoneyWording row = AxMoneyFunctions::wording(*function_);
    const AxMoneyWording own = wording();
    if (part.kind == AxMoneyPart::Unknown && part.text == row.unknown)
        part.text = own.unknown;
    else if (part.kind == AxMoneyPart::Refused && part.text == row.refused)
        part.text = own.refused;
    else if (part.kind == AxMoneyPart::Placed && own.placed != row.placed)
        part.text = own.placed;
}

std::unique_ptr<AxMoneyRequest> AxMoneyRequest::sequence(std::vector<std::unique_ptr<AxMoneyRequest>> parts)
{
    return run(std::move(parts), false);
}

std::unique_ptr<AxMoneyRequest> AxMoneyRequest::batch(std::vector<std::unique_ptr<AxMoneyRequest>> parts)
{
    return run(std::move(parts), true);
}

QString AxMoneyRequest::value(const QString& column) const
{
    return packet_ ? packet_->bizTable().getString(column).value_or(QString()) : QString();
}

AxMoneyPart judgeMoneyAnswer(const AxMoneyFunction& fn, const AxNetEvent& answer, std::shared_ptr<AxTablePacket>* answerOut,
                             bool* sessionRenewed, bool* notSent)
{
    AxMoneyPart part;
    part.function = &fn;
    const AxMoneyWording words = AxMoneyFunctions::wording(fn);
    const int rc = answer.getReturnCode();
    const int eventError = answer.getErrorNO();
    // Refused before it left: no network, an unwritable link, a request too large to frame.
    if (rc == AxNetworkManager::kRetNoNetwork || rc == AxNetworkManager::kRetNotWritable ||
        eventError == AxNetworkManager::kErrTooLarge) {
        part.kind = AxMoneyPart::Refused;
        part.errorNo = rc != 0 ? rc : eventError;
        part.text = answer.getErrorInfo().isEmpty() ? words.refused : answer.getErrorInfo();
        if (notSent)
            *notSent = true;
        return part;
    }
    // The counter did not act on a request with an expired token; the transport renews the
    // token and the customer confirms again (never sent again by itself).
    if (eventError == AxNetworkController::kErrTokenInvalid) {
        part.kind = AxMoneyPart::Refused;
        part.errorNo = eventError;
        part.text = QStringLiteral("会话已更新，请重新提交");
        if (sessionRenewed)
            *sessionRenewed = true;
        return part;
    }
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(answer);
    part.errorNo = v.errorNo;
    if (v.transportFailure) {
        part.kind = AxMoneyPart::Unknown;
        part.text = AxMoneyFunctions::unknownText(fn);
        return part;
    }
    const AxByteData* body = answer.getMessageBody();
    const bool hasBody = body && body->getDatalen() > 0;
    if (!v.success) {
        part.kind = AxMoneyPart::Refused;
        part.text = v.errorInfo.isEmpty() ? words.refused : v.errorInfo;
        return part;
    }
    // Success on the event: placed only when a dataset with a row says so.
    std::shared_ptr<AxTablePacket> p;
    if (hasBody) {
        p = std::make_shared<AxTablePacket>(AxFromStream{}, *body);
        if (p->isBrokenAnswer() || p->getRowCount() < 2)
            p.reset();
    }
    if (!p) {
        part.kind = AxMoneyPart::Unknown;
        part.text = AxMoneyFunctions::unknownText(fn);
        return part;
    }
    part.kind = AxMoneyPart::Placed;
    p->locateRow(1);
    if (fn.numberColumn && *fn.numberColumn)
        part.number = p->getStringValue(QString::fromLatin1(fn.numberColumn)).value_or(QString()).trimmed();
    if (answerOut)
        *answerOut = std::move(p);
    return part;
}

} // namespace ax
