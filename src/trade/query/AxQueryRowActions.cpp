#include "trade/query/AxQueryRowActions.h"

#include "MainFrame/framework/AxShellServices.h"
#include "network/AxOPWATradePacket.h"

#include <QJsonDocument>
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "network/AxTradePacket.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

#include <iterator>

namespace ax {

namespace {

using Channel = AxRowActionSpec::Channel;
using Report = AxRowActionSpec::Report;

constexpr Channel Any = Channel::Any;
constexpr Channel Opwa = Channel::Opwa;
constexpr Channel Counter = Channel::Counter;
constexpr Report Alert = Report::Alert;
constexpr Report Box = Report::Box;

const AxRowActionSpec kSpecs[] = {
#define AX_ROW_ACTION(op, record, sys, fn, sender, channel, rowRequired, columns, number, withNo, withoutNo, report) \
    {#op, #record, sys, fn, sender, channel, rowRequired, columns, number, withNo, withoutNo, report},
#include "trade/query/AxQueryRowActions.def"
#undef AX_ROW_ACTION
};

QString setting(const char* key) { return AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString(); }

bool channelApplies(Channel c)
{
    if (c == Channel::Any)
        return true;
    return (setting("trade_otc_aisle") == QLatin1String("opwa")) == (c == Channel::Opwa);
}

QString rowText(const QVariantMap& row, const QString& key) { return row.value(key).toString(); }

std::vector<const AxPacketSpec*>& registeredRecords()
{
    static std::vector<const AxPacketSpec*> records;
    return records;
}

// The registered class of `spec`'s record, when a family declares it.
const AxPacketSpec* recordSpecOf(const AxRowActionSpec& spec)
{
    for (const AxPacketSpec* r : registeredRecords())
        if (r && QLatin1String(r->className) == QLatin1String(spec.record) && r->subSystemNo == spec.system &&
            r->functionId == spec.function)
            return r;
    return nullptr;
}

} // namespace

AxQueryRowActions& AxQueryRowActions::sharedManager()
{
    static AxQueryRowActions instance;
    return instance;
}

AxQueryRowActions::AxQueryRowActions() = default;

AxQueryRowActions::~AxQueryRowActions()
{
    for (const QPointer<axp::AlertView>& a : alerts_)
        if (a)
            a->setDelegate(nullptr);
}

void AxQueryRowActions::setDelegate(AxQueryRowActionsDelegate* d)
{
    delegate_ = d ? AxWeakRef<AxQueryRowActionsDelegate>(d, d->liveToken()) : AxWeakRef<AxQueryRowActionsDelegate>();
    // A page that becomes the delegate when shown takes over from the last acted-on list.
    setRefreshTarget(nullptr, {});
}

void AxQueryRowActions::setRefreshTarget(QObject* page, std::function<void()> refresh)
{
    refreshPage_ = page;
    refreshTarget_ = page ? std::move(refresh) : std::function<void()>();
}

void AxQueryRowActions::refreshPage()
{
    if (refreshPage_ && refreshTarget_) {
        const std::function<void()> refresh = refreshTarget_; // the page may aim anew while it queries
        refresh();
        return;
    }
    if (AxQueryRowActionsDelegate* d = delegate_.get())
        d->refreshTableDate();
}

void AxQueryRowActions::registerRecords(AxPacketFamilySpecs family)
{
    for (const AxPacketSpec* p : family)
        registeredRecords().push_back(p);
}

const AxRowActionSpec* AxQueryRowActions::spec(const QString& operation)
{
    for (const AxRowActionSpec& s : kSpecs)
        if (operation == QLatin1String(s.operation) && channelApplies(s.channel))
            return &s;
    return nullptr;
}

QList<AxRowActionSpec> AxQueryRowActions::allSpecs()
{
    return QList<AxRowActionSpec>(std::begin(kSpecs), std::end(kSpecs));
}

QList<std::pair<QString, QString>> AxQueryRowActions::columnsFor(const AxRowActionSpec& spec, const QVariantMap& row)
{
    QList<std::pair<QString, QString>> out;
    const QStringList items = QString::fromUtf8(spec.columns).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        if (const int eq = item.indexOf(QLatin1Char('=')); eq > 0) {
            out.append({item.left(eq), item.mid(eq + 1)});
        } else if (item.endsWith(QLatin1Char('?'))) {
            const QString col = item.chopped(1);
            if (const QString v = rowText(row, col); !v.isEmpty())
                out.append({col, v});
        } else if (const int at = item.indexOf(QLatin1Char('@')); at > 0) {
            // The account handed in wins; else the account's holder of that exchange.
            const QString col = item.left(at);
            QString v = rowText(row, col);
            if (v.isEmpty())
                if (const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels())
                    v = m->stockAccountWithExchangeType(rowText(row, QStringLiteral("exchange_type"))).value_or(QString());
            out.append({col, v});
        } else if (const int lt = item.indexOf(QLatin1Char('<')); lt > 0) {
            const QString source = item.mid(lt + 1);
            const int bar = source.indexOf(QLatin1Char('|'));
            QString v = rowText(row, bar < 0 ? source : source.left(bar));
            if (v.isEmpty() && bar >= 0)
                v = source.mid(bar + 1);
            out.append({item.left(lt), v});
        } else {
            out.append({item, rowText(row, item)});
        }
    }
    return out;
}

std::unique_ptr<AxMoneyRequest> AxQueryRowActions::request(const QString& operation, const std::optional<QVariantMap>& row)
{
    const AxRowActionSpec* s = spec(operation);
    if (!s || (s->rowRequired && !row))
        return nullptr;
    const AxPacketSpec* record = recordSpecOf(*s);
    std::shared_ptr<AxTablePacket> packet;
    if (record) {
        packet = record->make();
    } else {
        auto generic = std::make_shared<AxTradePacket>(s->function);
        generic->setSubSystemNo(s->system);
        generic->appendRow();
        packet = generic;
    }
    if (const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels())
        m->setLoginInfoToPacket(*packet);
    const QVariantMap values = row.value_or(QVariantMap());
    for (const auto& [column, value] : columnsFor(*s, values)) {
        const AxPacketColumnSpec* setter = nullptr;
        for (const AxPacketColumnSpec& c : record ? record->request : std::span<const AxPacketColumnSpec>())
            if (c.hasSetter() && QLatin1String(c.column) == column)
                setter = &c;
        if (setter)
            setter->set(*packet, value);
        else
            packet->insertValue(value, column);
    }
    AxMoneyContext context;
    for (const char* key : {"stock_code", "prod_code", "fund_code"})
        if (const QString v = rowText(values, QString::fromLatin1(key)); !v.isEmpty() && context.security.isEmpty())
            context.security = v;
    context.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    auto r = std::make_unique<AxMoneyRequest>(packet, context);
    r->setSenderId(s->senderId);
    // The outcome is worded by the operation's own row (two operations may share a record).
    r->setTag(static_cast<int>(s - kSpecs));
    return r;
}

bool AxQueryRowActions::confirm(const QString& operation, const std::optional<QVariantMap>& row,
                                const Confirmation& confirmation, bool wait, const void* list)
{
    std::unique_ptr<AxMoneyRequest> r = request(operation, row);
    if (!r || !r->function())
        return false;
    for (auto it = confirmation.figures.cbegin(); it != confirmation.figures.cend(); ++it)
        r->context().figures.insert(it.key(), it.value());
    AxMoneyConfirmation c;
    c.title = confirmation.title;
    c.message = confirmation.message;
    c.confirmTitle = confirmation.buttons.value(0, QStringLiteral("确定"));
    c.cancelTitle = confirmation.buttons.value(1);
    if (confirmation.leftAligned)
        c.messageIndent = 1;
    if (wait)
        c.gate = [this](std::function<void()> proceed, std::function<void()>) {
            startWait();
            proceed();
        };
    if (!AxMoneyLifecycle::sharedManager().confirm(std::move(r), std::move(c), this))
        return false;
    list_ = list;
    return true;
}

bool AxQueryRowActions::send(const QString& operation, const std::optional<QVariantMap>& row, bool wait)
{
    std::unique_ptr<AxMoneyRequest> r = request(operation, row);
    if (!r || !r->function())
        return false;
    AxMoneyLifecycle& lifecycle = AxMoneyLifecycle::sharedManager();
    if (lifecycle.isBusyOnTap(this))
        return false;
    if (wait)
        startWait();
    if (!lifecycle.submit(std::move(r), this)) {
        endWait();
        return false;
    }
    return true;
}

void AxQueryRowActions::addBusinessObserver(AxMoneyObserver* observer)
{
    if (observer)
        businessObservers_.emplace_back(observer, observer->liveToken());
}

void AxQueryRowActions::listRedrawn(const void* list)
{
    if (list && list == businessList_) {
        businessList_ = nullptr;
        AxMoneyLifecycle& lifecycle = AxMoneyLifecycle::sharedManager();
        for (const auto& [observer, alive] : businessObservers_)
            if (!alive.expired() && lifecycle.openConfirmation(observer))
                lifecycle.withdraw(observer);
    }
    if (!list || list != list_)
        return;
    list_ = nullptr;
    AxMoneyLifecycle& lifecycle = AxMoneyLifecycle::sharedManager();
    // Only a confirmation still open closes: one confirmed already is on its way.
    if (lifecycle.openConfirmation(this))
        lifecycle.withdraw(this);
}

void AxQueryRowActions::startWait()
{
    if (waiting_)
        return;
    if (auto* root = dynamic_cast<AxViewController*>(AxShellServices::rootController())) {
        root->presentBlockView();
        waiting_ = true;
    }
}

void AxQueryRowActions::endWait()
{
    if (!waiting_)
        return;
    waiting_ = false;
    if (auto* root = dynamic_cast<AxViewController*>(AxShellServices::rootController()))
        root->dismissBlockView();
}

void AxQueryRowActions::askConfirmToProductCancel(const QVariantMap& row)
{
    Confirmation c;
    c.title = QStringLiteral("是否注销");
    c.message = QStringLiteral("分红日前解约当季只能享受活期利率，请谨慎操作。");
    // Asked from the row's action alert: the list that showed the row, drawn anew, closes it.
    confirm(QStringLiteral("sendRequestProductCancel"), row, c, false, businessList_);
}

QString AxQueryRowActions::resultText(const AxRowActionSpec& spec, const QString& number)
{
    return number.isEmpty() ? QString::fromUtf8(spec.textWithoutNumber)
                            : QString::fromUtf8(spec.textWithNumber).arg(number);
}

QString AxQueryRowActions::numberOf(const AxRowActionSpec& spec, AxTablePacket& answer)
{
    QString column = QString::fromUtf8(spec.number);
    if (column.startsWith(QLatin1Char('@'))) {
        // The edition picks the column; a record that does not read it shows no number.
        const QString reads = column.section(QLatin1Char(':'), 1);
        const QString wanted = setting("custumer_type_flag") == QLatin1String("vbak") ? QStringLiteral("entrust_no")
                                                                                         : QStringLiteral("serial_no");
        column = wanted == reads ? wanted : QString();
    }
    if (column.isEmpty())
        return {};
    if (spec.system == AxTradeAnswer::kJsonSystemNo) {
        // The product channel's members read their numbers from the dataset's columns; an
        // answer that carries it only in its JSON object is read there.
        std::optional<QString> number = answer.getStringValue(column);
        if (!number || number->trimmed().isEmpty()) {
            const QString json = answer.getStringValue(QStringLiteral("json_result")).value_or(QString());
            if (json.size() > AxOPWATradePacket::kMaxJsonLength)
                return {};
            AxOPWATradePacket parsed(AxOPWATradePacket::kSystemNo, spec.function);
            parsed.setPDataContent(QJsonDocument::fromJson(json.toUtf8()).object());
            number = parsed.getJsonString(column);
        }
        return number.value_or(QString()).trimmed();
    }
    return answer.getStringValue(column).value_or(QString()).trimmed();
}

bool AxQueryRowActions::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    endWait();
    list_ = nullptr;
    const int index = o.tag.isValid() ? o.tag.toInt() : -1;
    if (index < 0 || index >= static_cast<int>(std::size(kSpecs)))
        return false;
    const AxRowActionSpec& s = kSpecs[index];
    const AxWeakRef<AxQueryRowActions> self(this, AxMoneyObserver::liveToken());
    if (!o.placed()) {
        // A refusal says so, with the counter's words when it gives any; an unknown outcome
        // in the lifecycle's words; one the list showed nothing of in its words. Either way
        // the row may have moved on (filled, cancelled, cancelled by this very request):
        // the list asks again at once.
        QString text = o.resolved ? o.text : o.text.isEmpty() ? QString() : o.text;
        if (text.isEmpty() && !o.unknown())
            text = QString::fromUtf8(s.textWithoutNumber).contains(QStringLiteral("撤")) ? QStringLiteral("撤单失败")
                                                                                      : QStringLiteral("请求失败");
        AxMoneyLifecycle::notify(o, text);
        refreshPage();
        return true;
    }
    // Placed, or found done once the list was asked: the list shows what it did.
    const QString text = o.resolved ? o.text : resultText(s, o.answer ? numberOf(s, *o.answer) : o.number);
    if (s.report == Report::Box) {
        AxMoneyLifecycle::notify(o, text);
        refreshPage();
        return true;
    }
    if (axp::AlertView* alert = AxMoneyLifecycle::notify(o, text, [self] {
            if (self.get())
                self.get()->refreshPage();
        }))
        alerts_ << alert;
    return true;
}

void AxQueryRowActions::alertViewClickedButtonAtIndex(axp::AlertView* alert, int)
{
    if (!alert)
        return;
    alerts_.removeAll(QPointer<axp::AlertView>(alert));
    refreshPage();
}

void AxQueryRowActions::resetForTesting()
{
    for (const QPointer<axp::AlertView>& a : alerts_)
        if (a) {
            a->setDelegate(nullptr);
            a->dismissWithClickedButtonIndex(-1, false);
        }
    alerts_.clear();
    delegate_ = {};
    refreshPage_.clear();
    refreshTarget_ = {};
    AxMoneyLifecycle::sharedManager().withdraw(this);
    list_ = nullptr;
    endWait();
}

} // namespace ax
