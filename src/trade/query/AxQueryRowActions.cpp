#include "trade/query/AxQueryRowActions.h"

#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/registration/AxOPWATradePacket.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "network/AxTradePacket.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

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

bool AxQueryRowActions::send(const QString& operation, const std::optional<QVariantMap>& row, bool wait)
{
    const AxRowActionSpec* s = spec(operation);
    if (!s || (s->rowRequired && !row) || pending_)
        return false;
    auto packet = std::make_shared<AxTradePacket>(s->function);
    packet->setSubSystemNo(s->system);
    packet->appendRow();
    if (const AxUserTradeInfoModels* m = AxTradeConfigration::sharedManager().usermodels())
        m->setLoginInfoToPacket(*packet);
    for (const auto& [column, value] : columnsFor(*s, row.value_or(QVariantMap())))
        packet->insertValue(value, column);
    AxNetEvent event(packet);
    event.setSenderId(s->senderId);
    pending_ = s->senderId;
    pendingSpec_ = s;
    if (wait)
        if (auto* root = dynamic_cast<AxViewController*>(AxShellServices::rootController())) {
            root->presentBlockView();
            waiting_ = true;
        }
    if (!AxNetworkController::sendRequest(event, this)) {
        pending_ = 0;
        pendingSpec_ = nullptr;
        endWait();
        return false;
    }
    return true;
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
    productCancelRow_ = row;
    auto* alert = new axp::AlertView(QStringLiteral("是否注销"), QStringLiteral("分红日前解约当季只能享受活期利率，请谨慎操作。"),
                                     this, QStringLiteral("确定"), {QStringLiteral("取消")});
    alert->setTag(kProductCancelTag);
    alerts_ << alert;
    alert->show();
}

QString AxQueryRowActions::resultText(const AxRowActionSpec& spec, const QString& number)
{
    return number.isEmpty() ? QString::fromUtf8(spec.textWithoutNumber)
                            : QString::fromUtf8(spec.textWithNumber).arg(number);
}

QString AxQueryRowActions::numberOf(const AxRowActionSpec& spec, const AxNetEvent& answer)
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
    const AxByteData* body = answer.getMessageBody();
    if (!body)
        return {};
    if (spec.system == AxTradeAnswer::kJsonSystemNo) // the product channel answers in JSON
        return AxOPWATradePacket(AxFromStream{}, *body).getJsonString(column).value_or(QString()).trimmed();
    return AxTradePacket(AxFromStream{}, *body).getStringValue(column).value_or(QString()).trimmed();
}

bool AxQueryRowActions::onNetResponse(AxNetEvent& event)
{
    if (!pending_ || event.getSenderId() != pending_ || !pendingSpec_)
        return true;
    const AxRowActionSpec& s = *pendingSpec_;
    pending_ = 0;
    pendingSpec_ = nullptr;
    endWait();
    // Accepted only by the one rule: an order number in a refusal is no success.
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success) {
        // A refusal always says so, with the counter's words when it gives any.
        const bool cancel = QString::fromUtf8(s.textWithoutNumber).contains(QStringLiteral("撤"));
        AxConfigrationHelpers::MessageBox(!verdict.errorInfo.isEmpty() ? verdict.errorInfo
                                          : cancel                     ? QStringLiteral("撤单失败")
                                                                       : QStringLiteral("请求失败"),
                                          QStringLiteral("提示"));
        // A refused order cancel mostly means the order has moved on (filled, cancelled):
        // the list asks again so that it shows the order as it now stands.
        if (s.function == 304 || s.function == 334 || s.function == 7765)
            refreshPage();
        return true;
    }
    const QString text = resultText(s, numberOf(s, event));
    if (s.report == Report::Box) {
        AxConfigrationHelpers::MessageBox(text, QStringLiteral("提示"));
        return true;
    }
    auto* alert = new axp::AlertView(QStringLiteral("提示"), text, this, QStringLiteral("确定"));
    alert->setTag(kResultTag);
    alerts_ << alert;
    alert->show();
    return true;
}

void AxQueryRowActions::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (!alert)
        return;
    alerts_.removeAll(QPointer<axp::AlertView>(alert));
    if (alert->tag() == kProductCancelTag) {
        if (index == alert->cancelButtonIndex())
            send(QStringLiteral("sendRequestProductCancel"), productCancelRow_);
        return;
    }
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
    pending_ = 0;
    pendingSpec_ = nullptr;
    endWait();
    productCancelRow_.clear();
}

} // namespace ax
