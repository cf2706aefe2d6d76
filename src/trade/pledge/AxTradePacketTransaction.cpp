#include "trade/pledge/AxTradePacketTransaction.h"

#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/Timer.h"
#include "platform/ui/View.h"
#include "trade/query/AxPledgeRecord.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormAnswers.h"

#include <QObject>
#include <QStringList>
#include <optional>

namespace ax {

namespace {

const AxTradePacketTransactionSpec kKinds[] = {
#define AX_TRANSACTION_KIND(id, name, amountKey, test, Request, hook, report, columns, sums)                        \
    {id,                                                                                                         \
     #name,                                                                                                      \
     #amountKey,                                                                                                 \
     QLatin1String(#test) == QLatin1String("Shares"),                                                            \
     QLatin1String(#report) == QLatin1String("Orders"),                                                          \
     columns,                                                                                                    \
     sums,                                                                                                       \
     []() -> std::unique_ptr<AxTablePacket> { return std::make_unique<Request>(); },                             \
     [](AxTradePacketTransactionDelegate& d, AxTradePacketTransaction& t, AxTablePacket& p) {                     \
         d.transaction##hook(t, static_cast<Request&>(p));                                                       \
     }},
#include "trade/pledge/AxTradePacketTransactionKinds.def"
#undef AX_TRANSACTION_KIND
};

// An exact decimal in millionths: the sums of fees and amounts never drift, whatever
// their size ("1234567.89" stays 1234567.89). A figure, and a sum, stays below a trillion
// (beyond any fee, amount or sum a counter sends): the millionths never overflow.
struct Decimal {
    static constexpr int kPlaces = 6;
    static constexpr std::int64_t kUnit = 1'000'000;
    static constexpr std::int64_t kLimit = 1'000'000'000'000LL * kUnit; // exclusive, in units
    std::int64_t units = 0;

    // The longest decimal prefix of `text` (a sign, digits, a point and digits); anything
    // else reads as 0. Digits beyond the sixth place round half away from zero. Nothing
    // for a figure of a trillion or more.
    static std::optional<Decimal> parse(const QString& text)
    {
        const QString t = text.trimmed();
        qsizetype i = 0;
        bool negative = false;
        if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
            negative = t[i++] == QLatin1Char('-');
        std::int64_t whole = 0, fraction = 0;
        int places = 0;
        bool roundUp = false;
        for (; i < t.size() && t[i].isDigit() && t[i] < QLatin1Char(0x80); ++i) {
            whole = whole * 10 + (t[i].unicode() - '0');
            if (whole >= kLimit / kUnit)
                return std::nullopt;
        }
        if (i < t.size() && t[i] == QLatin1Char('.'))
            for (++i; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i) {
                if (places < kPlaces) {
                    fraction = fraction * 10 + (t[i].unicode() - '0');
                    ++places;
                } else if (places == kPlaces) {
                    roundUp = t[i] >= QLatin1Char('5');
                    ++places;
                }
            }
        for (int p = std::min(places, kPlaces); p < kPlaces; ++p)
            fraction *= 10;
        Decimal d;
        d.units = whole * kUnit + fraction + (roundUp ? 1 : 0);
        if (d.units >= kLimit)
            return std::nullopt;
        if (negative)
            d.units = -d.units;
        return d;
    }
    // Adds `other` when the sum stays below a trillion either way; false (this unchanged)
    // otherwise.
    bool add(Decimal other)
    {
        std::int64_t sum = 0;
        if (__builtin_add_overflow(units, other.units, &sum) || sum >= kLimit || sum <= -kLimit)
            return false;
        units = sum;
        return true;
    }
    // "%.2f": rounded half away from zero to the cent.
    QString text2() const
    {
        const bool negative = units < 0;
        const std::int64_t a = negative ? -units : units;
        const std::int64_t cents = (a + 5'000) / 10'000;
        const QString body = QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
        return negative && cents != 0 ? QLatin1Char('-') + body : body;
    }
};

// The words for a counter's answer that does not read.
const QString kAbsurdFigureText = QStringLiteral("服务器返回的数据错误");

QString today() { return axp::exchangeToday().toString(QStringLiteral("yyyyMMdd")); }

} // namespace

// The lifecycle's outcome of the run's batch; once the transaction is gone the lifecycle
// shows it as a notice.
class AxTradePacketTransaction::OrderObserver final : public AxMoneyObserver {
public:
    explicit OrderObserver(AxTradePacketTransaction& t) : t_(t) {}
    bool moneyRequestDidFinish(const AxMoneyOutcome& o) override
    {
        // What the list showed of one order after the run's report: the lifecycle's words.
        if (!t_.delegate() || o.resolved)
            return false;
        // Reported on the next turn of the loop, after the lifecycle finished with the run.
        axp::postToMain([this, param = report(o)] { t_.reportOrders(param); }, &guard);
        return true;
    }
    axp::View* moneyWaitHost() override { return dynamic_cast<axp::View*>(t_.delegate()); }
    QObject guard; // drops what was posted when the run goes

private:
    AxTradePacketTransaction& t_;
};

namespace {
// The query of a record's check.
constexpr int kCheck = 1;
} // namespace

struct AxTradePacketTransaction::State {
    std::unique_ptr<OrderObserver> observer;
    std::vector<Decimal> sums;
    QStringList sumColumns, sumKeys;
    QVariantMap orderReport;
    // The check of the record the run stands at, asked last.
    AxFormAnswers checks;
    QObject guard; // drops the posted end report of an empty run
};

AxTradePacketTransaction::AxTradePacketTransaction(Dormant, AxTradePacketTransactionKind kind,
                                                   AxTradePacketTransactionDelegate* delegate)
    : spec_(spec(kind)), state_(std::make_unique<State>())
{
    if (delegate)
        delegate_ = AxWeakRef<AxTradePacketTransactionDelegate>(delegate, delegate->liveToken());
}

AxTradePacketTransaction::AxTradePacketTransaction(AxTradePacketTransactionKind kind, QList<QVariantMap> records,
                                                   AxTradePacketTransactionDelegate* delegate)
    : spec_(spec(kind)), records_(std::move(records)), state_(std::make_unique<State>())
{
    if (delegate)
        delegate_ = AxWeakRef<AxTradePacketTransactionDelegate>(delegate, delegate->liveToken());
    for (const QString& pair : QString::fromLatin1(spec_.sums).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        state_->sumColumns << pair.section(QLatin1Char('>'), 0, 0);
        state_->sumKeys << pair.section(QLatin1Char('>'), 1);
    }
    state_->sums.resize(state_->sumColumns.size());
    if (!spec_.orders) {
        sendNext();
        return;
    }
    // The whole run is built now and handed to the lifecycle as one batch.
    state_->observer = std::make_unique<OrderObserver>(*this);
    std::vector<std::unique_ptr<AxMoneyRequest>> orders = buildOrders(kind, records_, delegate);
    index_ = records_.size();
    if (orders.empty()) {
        finished_ = true;
        // Never inside the constructor: the owner stores the transaction first.
        axp::postToMain([this] { report(); }, &state_->guard);
        return;
    }
    AxMoneyOutcome held;
    for (const auto& r : orders)
        held.unsent.push_back({AxMoneyPart::Refused, r->function(), {}, {}, 0, r->label(), r->tag()});
    if (!AxMoneyLifecycle::sharedManager().submit(AxMoneyRequest::batch(std::move(orders)), state_->observer.get())) {
        // The lifecycle holds the business (an unknown outcome waits for its list) and
        // told the customer why: nothing is sent, and the report says so.
        finished_ = true;
        state_->orderReport = report(held);
        axp::postToMain([this] { report(); }, &state_->guard);
    }
}

std::vector<std::unique_ptr<AxMoneyRequest>> AxTradePacketTransaction::buildOrders(AxTradePacketTransactionKind kind,
                                                                                   const QList<QVariantMap>& records,
                                                                                   AxTradePacketTransactionDelegate* delegate)
{
    std::vector<std::unique_ptr<AxMoneyRequest>> orders;
    AxTradePacketTransaction builder(Dormant{}, kind, delegate);
    if (!builder.spec_.orders)
        return orders;
    const QString account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QVariantMap& record = records[i];
        if (!takesPart(builder.spec_, record))
            continue;
        AxMoneyContext context;
        context.security = AxPledgeRecord::text(record, pledge::AxStockCodeKey);
        context.account = account;
        auto request = std::make_unique<AxMoneyRequest>(builder.buildRequest(record), context);
        request->setSenderId(int(i + 1));
        request->setTag(int(i));
        request->setLabel(AxPledgeRecord::text(record, pledge::AxStockNameKey));
        orders.push_back(std::move(request));
    }
    return orders;
}

QVariantMap AxTradePacketTransaction::report(const AxMoneyOutcome& o)
{
    QVariantMap results;
    QVariantList placed;
    for (const AxMoneyPart& p : o.parts) {
        QString text;
        if (p.kind == AxMoneyPart::Placed) {
            text = QStringLiteral("委托成功!");
            placed << p.tag.toInt();
        } else if (p.kind == AxMoneyPart::Refused) {
            text = p.text.isEmpty() || (p.function && p.text == AxMoneyFunctions::refusedText(*p.function))
                       ? QStringLiteral("委托失败!")
                       : p.text;
        } else {
            text = p.text.isEmpty() && p.function ? AxMoneyFunctions::unknownText(*p.function) : p.text;
        }
        results.insert(QString::number(p.tag.toInt()), text);
    }
    for (const AxMoneyPart& p : o.unsent)
        results.insert(QString::number(p.tag.toInt()), AxMoneyLifecycle::kNotSentText);
    return {{pledge::AxParamInitEntrustCount, int(o.parts.size())},
            {pledge::AxParamInitEntrustResultMsgDictKey, results},
            {pledge::AxParamInitEntrustSuccessIndexs, placed}};
}

// A check's pending answer reaches nobody; posted steps die with the state.
AxTradePacketTransaction::~AxTradePacketTransaction() { AxNetworkController::removeNetworkListener(this); }

bool AxTradePacketTransaction::onNetResponse(AxNetEvent& event)
{
    // Only the answer of the record's check asked last, while the run still stands there.
    if (!spec_.orders && !finished_ && state_->checks.take(event))
        checkAnswered(event);
    return true;
}

#define AX_TRANSACTION_MAKER(fn, kind)                                                                               \
    std::unique_ptr<AxTradePacketTransaction> AxTradePacketTransaction::fn(QList<QVariantMap> records,              \
                                                                           AxTradePacketTransactionDelegate* d)     \
    {                                                                                                               \
        return std::make_unique<AxTradePacketTransaction>(AxTradePacketTransactionKind::kind, std::move(records), d); \
    }
AX_TRANSACTION_MAKER(initOfRepurchaseApplyCheckWithData, ApplyCheck)
AX_TRANSACTION_MAKER(initOfRepurchaseInitEntrustWithData, InitEntrust)
AX_TRANSACTION_MAKER(initOfRepurchaseCoverCheckWithData, CoverCheck)
AX_TRANSACTION_MAKER(initOfRepurchaseCoverEntrustWithData, CoverEntrust)
AX_TRANSACTION_MAKER(initOfRepurchaseReturnCheckWithData, ReturnCheck)
AX_TRANSACTION_MAKER(initOfRepurchaseReturnEntrustWithData, ReturnEntrust)
#undef AX_TRANSACTION_MAKER

int AxTradePacketTransaction::packetTransactionId() const { return spec_.id; }

std::span<const AxTradePacketTransactionSpec> AxTradePacketTransaction::kinds() { return kKinds; }

const AxTradePacketTransactionSpec& AxTradePacketTransaction::spec(AxTradePacketTransactionKind kind)
{
    return kKinds[static_cast<int>(kind)];
}

bool AxTradePacketTransaction::takesPart(const AxTradePacketTransactionSpec& spec, const QVariantMap& record)
{
    const auto it = record.constFind(QString::fromLatin1(spec.amountKey));
    if (it == record.constEnd())
        return false;
    const QString amount = it->toString().trimmed();
    if (spec.shares) {
        bool ok = false;
        const qlonglong n = amount.toLongLong(&ok);
        return ok && n > 0;
    }
    // Above 0.001; an amount of a trillion or more is the customer's to send, the counter's to refuse.
    const std::optional<Decimal> money = Decimal::parse(amount);
    return money ? money->units > 1'000 : !amount.startsWith(QLatin1Char('-'));
}

AxTradePacketTransactionDelegate* AxTradePacketTransaction::delegate() const { return delegate_.get(); }

std::shared_ptr<AxTablePacket> AxTradePacketTransaction::buildRequest(const QVariantMap& record)
{
    std::shared_ptr<AxTablePacket> packet = spec_.make();
    AxUserTradeInfoModels* account = AxTradeConfigration::sharedManager().usermodels();
    if (account)
        account->setLoginInfoToPacket(*packet);
    if (AxTradePacketTransactionDelegate* d = delegate())
        spec_.hook(*d, *this, *packet);
    const AxPacketSpec* packetSpec = nullptr;
    for (AxPacketFamilySpecs family : {repurchasePacketSpecs(), pledgeRequestPacketSpecs()})
        for (const AxPacketSpec* s : family)
            if (s->functionId == packet->getFunctionId())
                packetSpec = s;
    const QString amountKey = QString::fromLatin1(spec_.amountKey);
    for (const QString& item : QString::fromLatin1(spec_.columns).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString column, value;
        if (const qsizetype at = item.indexOf(QLatin1Char('@')); at > 0) {
            column = item.left(at);
            const QString market = AxPledgeRecord::text(record, item.mid(at + 1));
            value = account ? account->stockAccountWithExchangeType(market).value_or(QString()) : QString();
        } else if (const qsizetype from = item.indexOf(QLatin1Char('<')); from > 0) {
            column = item.left(from);
            const QString key = item.mid(from + 1);
            value = AxPledgeRecord::text(record, key == QLatin1String("$amount") ? amountKey : key);
        } else {
            column = item.section(QLatin1Char('='), 0, 0);
            value = item.section(QLatin1Char('='), 1);
            if (value == QLatin1String("$today"))
                value = today();
        }
        // Through the class's setter: one column, the last value wins over the hook's.
        bool set = false;
        if (packetSpec)
            for (const AxPacketColumnSpec& c : packetSpec->request)
                if (column == QLatin1String(c.column)) {
                    c.set(*packet, value);
                    set = true;
                }
        if (!set)
            packet->insertValue(value, column);
    }
    return packet;
}

void AxTradePacketTransaction::sendNext()
{
    if (finished_)
        return;
    while (index_ < records_.size() && !takesPart(spec_, records_[index_]))
        ++index_;
    if (index_ >= records_.size()) {
        finished_ = true;
        // Never inside the constructor: the owner stores the transaction first.
        axp::postToMain([this] { report(); }, &state_->guard);
        return;
    }
    std::shared_ptr<AxTablePacket> packet = buildRequest(records_[index_]);
    if (!state_->checks.declared(kCheck))
        state_->checks.declare(kCheck, [this] { return AxFormKey{{AxFormKey::List, QString::number(index_)}}; });
    AxNetEvent ev(packet);
    ev.setSenderId(int(index_ + 1));
    state_->checks.asked(ev, kCheck);
    AxNetworkController::sendRequest(ev, this);
}

void AxTradePacketTransaction::checkAnswered(AxNetEvent& event)
{
    if (spec_.orders || finished_)
        return;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    std::unique_ptr<AxTablePacket> answer;
    if (v.success && body && body->getDatalen() > 0) {
        answer = std::make_unique<AxTablePacket>(AxFromStream{}, *body);
        if (answer->isBrokenAnswer() || answer->getRowCount() < 2)
            answer.reset();
    }
    if (!answer) {
        // Refused, timed out or answered without a record: the check fails as a whole.
        finished_ = true;
        if (AxTradePacketTransactionDelegate* d = delegate())
            d->transactionParamCheckDidFail(*this);
        if (!v.errorInfo.isEmpty())
            AxConfigrationHelpers::MessageBox(v.errorInfo);
        return;
    }
    answer->locateRow(1);
    std::vector<Decimal> sums = state_->sums;
    for (qsizetype i = 0; i < state_->sumColumns.size(); ++i) {
        const std::optional<Decimal> figure =
            Decimal::parse(answer->getStringValue(state_->sumColumns[i]).value_or(QString()));
        if (!figure || !sums[i].add(*figure)) {
            // A fee or amount beyond any real one: the answer is not believed, the check
            // fails as a whole and nothing further is asked.
            finished_ = true;
            if (AxTradePacketTransactionDelegate* d = delegate())
                d->transactionParamCheckDidFail(*this);
            AxConfigrationHelpers::MessageBox(kAbsurdFigureText);
            return;
        }
    }
    state_->sums = std::move(sums);
    ++index_;
    sendNext();
}

void AxTradePacketTransaction::report()
{
    AxTradePacketTransactionDelegate* d = delegate();
    if (!d)
        return;
    QVariantMap param;
    if (spec_.orders) {
        reportOrders(state_->orderReport.isEmpty() ? report(AxMoneyOutcome{}) : state_->orderReport);
        return;
    }
    for (qsizetype i = 0; i < state_->sumKeys.size(); ++i)
        param.insert(state_->sumKeys[i], state_->sums[i].text2());
    d->transactionParamCheckDidSuccess(*this, param);
}

void AxTradePacketTransaction::reportOrders(const QVariantMap& param)
{
    finished_ = true;
    if (AxTradePacketTransactionDelegate* d = delegate())
        d->transactionPledgeEntrustDidFinish(*this, param);
}

} // namespace ax
