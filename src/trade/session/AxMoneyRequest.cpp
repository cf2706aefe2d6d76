#include "trade/session/AxMoneyRequest.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxNetworkManager.h"
#include "network/AxTradeAnswer.h"
#include "network/AxTradePacket.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace ax {

namespace {

constexpr AxMoneyFunction kFunctions[] = {
#define AX_MONEY_FUNCTION(key, system, function, kind, number, listSystem, listFunction) \
    {key, system, function, AxMoneyKind::kind, number, listSystem, listFunction},
#include "trade/session/AxMoneyFunctions.def"
#undef AX_MONEY_FUNCTION
};

struct KindWords {
    const char* placed;
    const char* refused;
    const char* unknown;
    const char* number = "委托编号";
};

// The customer's words per kind. An unknown outcome names the list to look at; nothing
// here asks the customer to try again, as the counter may have acted.
KindWords wordsOf(AxMoneyKind kind)
{
    switch (kind) {
    case AxMoneyKind::Order: return {"交易委托请求已提交", "委托失败", "委托结果未知，请查询当日委托"};
    case AxMoneyKind::Cancel: return {"撤单请求已提交", "撤单失败", "撤单结果未知，请查询当日委托"};
    case AxMoneyKind::Transfer: return {"转账请求已提交", "转账失败", "转账结果未知，请查询转账流水", "流水号"};
    // Between a multi-bank customer's fund accounts: listed apart from the bank transfers.
    case AxMoneyKind::InternalTransfer: return {"转账请求已提交", "转账失败", "转账结果未知，请查询当日内转流水", "流水号"};
    case AxMoneyKind::Freeze: return {"委托请求已提交", "委托失败", "委托结果未知，请查询当日委托"};
    case AxMoneyKind::Repayment: return {"还款请求已提交", "还款失败", "还款结果未知，请查询负债明细"};
    case AxMoneyKind::Subscription: return {"委托请求已提交", "委托失败", "委托结果未知，请查询当日委托"};
    case AxMoneyKind::Redemption: return {"赎回请求已提交", "赎回失败", "赎回结果未知，请查询当日委托"};
    case AxMoneyKind::Plan: return {"请求已提交", "请求失败", "结果未知，请查询定投计划"};
    case AxMoneyKind::Signing: return {"签署成功", "签署失败", "签署结果未知，请查询签署状态"};
    // Giving up allotted shares cannot be undone: the allotments, not the orders, tell.
    case AxMoneyKind::GiveUp: return {"放弃请求已提交", "放弃失败", "放弃结果未知，请查询中签记录"};
    case AxMoneyKind::Application: return {"申请已提交", "申请失败", "申请结果未知，请勿重复提交，稍后查询申请状态"};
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
};

constexpr RowWords kRowWords[] = {
#define AX_MONEY_WORDS(key, when, placed, refused, unknown) {key, when, placed, refused, unknown},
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
            pick(row ? row->unknown : nullptr, kind.unknown)};
}

QString AxMoneyFunctions::unknownText(const AxMoneyFunction& fn) { return wording(fn).unknown; }

namespace {

constexpr AxMoneyLookup kLookups[] = {
#define AX_MONEY_LOOKUP(key, when, mode, match, number, state) {key, when, AxMoneyLookup::mode, match, number, state},
#include "trade/session/AxMoneyLookups.def"
#undef AX_MONEY_LOOKUP
};

QString cellOf(const AxBusinessTable& table, const QString& column)
{
    return table.getString(column).value_or(QString()).trimmed();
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
    for (const QString& item : items) {
        if (const qsizetype eq = item.indexOf(QLatin1Char('=')); eq > 0) {
            if (cellOf(list, item.left(eq)) != item.mid(eq + 1))
                return false;
            continue;
        }
        const qsizetype gt = item.indexOf(QLatin1Char('>'));
        const QString asked = gt > 0 ? item.left(gt) : item, listed = gt > 0 ? item.mid(gt + 1) : item;
        if (list.findColumn(listed) < 0 || !sameListValue(cellOf(request, asked), cellOf(list, listed)))
            return false;
    }
    return !items.isEmpty();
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

// The later of two row numbers of one list ("A00003" after "A00001", "10" after "9").
bool numberedLater(const QString& a, const QString& b)
{
    return a.size() != b.size() ? a.size() > b.size() : a > b;
}

} // namespace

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

AxMoneyFinding AxMoneyFunctions::find(const AxMoneyLookup& lookup, const AxTablePacket& request, AxTablePacket& list,
                                      RowCounts passOver)
{
    AxMoneyFinding best;
    const AxBusinessTable& table = list.bizTable();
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
        best.state = *lookup.state ? cellOf(table, QString::fromLatin1(lookup.state)) : QString();
        best.rowKey = key;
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
