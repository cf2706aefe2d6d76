#include "trade/query/AxTradeSearchPage.h"

// A row of the configurable query page tapped: its detail page, the fund plan pages, or
// its configured action (an order cancel, for instance) made a request of the row as it
// stands, confirmed from that request and sent through the request lifecycle after a
// tenth of a second; the outcome told and the list asked again.

#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "platform/NumberText.h"
#include "platform/Timer.h"
#include "trade/entrust/AxQueryDisplay.h"
#include "trade/query/AxTradeSearchPageSupport.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

using namespace tradesearchpage;

namespace {

// The lines of the confirm alert by function: label, record column.
QList<std::pair<const char*, const char*>> confirmLinesOf(int funcId)
{
    switch (funcId) {
    case 401:
    case 7768:
        return {{"股东账户:", "stock_account"}, {"股票代码:", "stock_code"}, {"股票名称:", "stock_name"},
                {"委托价格:", "entrust_price"}, {"委托数量:", "entrust_amount"}};
    case 713:
        return {{"账户:", "stock_account"}, {"编号:", "entrust_no"}, {"代码:", "stock_code"}, {"名称:", "stock_name"},
                {"数量:", "entrust_amount"}};
    case 9120:
        return {{"账户:", "option_account"}, {"合约:", "option_code"}, {"价格:", "entrust_price"}, {"数量:", "entrust_amount"}};
    case 28730:
        return {{"账户:", "option_account"}, {"编号:", "entrust_no"}, {"价格:", "entrust_price"}, {"数量:", "entrust_amount"}};
    default: return {};
    }
}

} // namespace

QString AxTradeSearchPage::readAlertMsgForEventAtIndex(int index) const
{
    const std::unique_ptr<AxMoneyRequest> r = requestOfEventAtIndex(index);
    if (!r)
        return config_.alertMsgForEvent.isEmpty() ? QStringLiteral("--") : config_.alertMsgForEvent;
    return alertMsgOfRequest(*r);
}

QString AxTradeSearchPage::alertMsgOfRequest(const AxMoneyRequest& request) const
{
    const QString tail = config_.alertMsgForEvent.isEmpty() ? QStringLiteral("--") : config_.alertMsgForEvent;
    const auto lines = confirmLinesOf(config_.funcId);
    if (lines.isEmpty())
        return tail;
    auto valueOf = [&](const QString& column) {
        // What the request carries, else what the row showed when it was tapped.
        const QString v = request.value(column);
        return v.isEmpty() ? request.context().shown.value(column) : v;
    };
    // Each value as the row shows it (a price at its market's places): the number sent
    // is the same, written as the list writes it.
    const AxQueryRowSecurity security{valueOf(QStringLiteral("stock_code")).trimmed(),
                                      valueOf(QStringLiteral("exchange_type")).trimmed()};
    QStringList out;
    for (const auto& [label, column] : lines) {
        const QString name = QString::fromLatin1(column);
        const QString v = valueOf(name);
        out << QString::fromUtf8(label) +
                   (v.isEmpty() ? QStringLiteral("--") : AxQueryDisplay::text(config_.subSysNo, name, v.trimmed(), security));
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n') + tail;
}

std::unique_ptr<AxMoneyRequest> AxTradeSearchPage::requestOfEventAtIndex(int index) const
{
    if (index < 0 || index >= records_.size() || config_.funcIdForEvent == 0)
        return nullptr;
    const AxUserTradeInfoModels* account = AxTradeConfigration::sharedManager().usermodels();
    auto p = std::make_shared<AxTradePacket>(config_.funcIdForEvent);
    p->setSubSystemNo(config_.subSysNo);
    p->appendRow();
    if (account)
        account->setLoginInfoToPacket(*p);
    const QMap<QString, QString>& rec = records_[index];
    for (const QString& f : config_.fieldNameArrForEvent)
        if (!rec.value(f).isEmpty())
            p->insertValue(rec.value(f), f);
    if (config_.funcIdForEvent == 719)
        p->insertValue(QStringLiteral("0"), QStringLiteral("batch_flag"));
    // Fixed parameters win over a row column of the same name.
    for (const auto& [k, v] : config_.sendParamDictForEvent)
        p->insertValue(v, k);
    AxMoneyContext context;
    context.security = !rec.value(QStringLiteral("stock_code")).isEmpty() ? rec.value(QStringLiteral("stock_code"))
                                                                           : rec.value(QStringLiteral("option_code"));
    context.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    // The confirmation's lines the request does not carry, as the row showed them.
    for (const auto& [label, column] : confirmLinesOf(config_.funcId))
        context.shown.insert(QString::fromLatin1(column), rec.value(QString::fromLatin1(column)));
    auto request = std::make_unique<AxMoneyRequest>(p, context);
    request->setSenderId(config_.actionSenderId);
    return request;
}

void AxTradeSearchPage::showAlert(const QString& message, int tag, const QString& cancel, const QStringList& others)
{
    auto* alert = new axp::AlertView(QStringLiteral("提示"), message, alertLink_.get(), cancel, others);
    alert->setTag(tag);
    alerts_ << alert;
    alert->show();
}

void AxTradeSearchPage::tapRow(int index)
{
    if (index < 0 || index >= detailRows_.size())
        return;
    focusRow_ = index;
    if (config_.eventType == 1) {
        AxMoneyLifecycle& lifecycle = AxMoneyLifecycle::sharedManager();
        // One action at a time: a second confirmation waits for the first answer.
        if (lifecycle.isBusyOnTap(this))
            return;
        // The request is made of the row now; the confirmation shows it and "确定" sends it.
        std::unique_ptr<AxMoneyRequest> request = requestOfEventAtIndex(index);
        if (!request)
            return;
        AxMoneyConfirmation confirmation;
        confirmation.title = QStringLiteral("提示");
        confirmation.message = alertMsgOfRequest(*request);
        confirmation.confirmTitle = config_.confirmTitleForEvent;
        confirmation.cancelTitle = config_.cancelTitleForEvent;
        // The closing alert's touch must not reach a row underneath before the event runs.
        QPointer<AxTradeSearchPage> self(this);
        confirmation.gate = [self](std::function<void()> proceed, std::function<void()>) {
            if (!self)
                return;
            self->eventProceed_ = std::move(proceed);
            self->setUserInteractionEnabled(false);
            axp::after(kEventDelayMs, self.data(), [self] {
                if (self)
                    self->executeEvent();
            });
        };
        lifecycle.confirm(std::move(request), std::move(confirmation), this);
    } else if (config_.eventType == 0) {
        enterDetailOfRow(index);
    } else if (config_.jumpValue == QLatin1String("canBidProduct") || config_.jumpValue == QLatin1String("alreadyBidProduct")) {
        const bool add = config_.jumpValue == QLatin1String("canBidProduct");
        QVariantMap params;
        // The row's fund code: its fund_code column, else the second shown value (a list
        // whose shown columns start with the code and name would hand over the name).
        const QString recorded = records_.value(index).value(QStringLiteral("fund_code"));
        const QString code = !recorded.isEmpty() ? recorded : showRows_.value(index).value(1);
        if (add) {
            params.insert(QStringLiteral("fund_code"), code);
        } else {
            params.insert(QStringLiteral("fundcode"), code);
            params.insert(QStringLiteral("rowIndex"), QString::number(index));
            // The plan is known by its number: the list's order may change before it is read.
            params.insert(QStringLiteral("allotno"), records_.value(index).value(QStringLiteral("allotno")));
        }
        const QString component = add ? QStringLiteral("fundFixedAddViewPage") : QStringLiteral("fundFixedDetailPage");
        if (QObject* page = AxComponentFactory::createAndRegComponent(component, params, component))
            AxMessageCenter::sendMessage(2003, this, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
    }
}

void AxTradeSearchPage::enterDetailOfRow(int index)
{
    if (index < 0 || index >= detailRows_.size())
        return;
    QVariantMap params{{QStringLiteral("cellValues"), detailRows_[index]}, {QStringLiteral("fullTitle"), detailTitles_}};
    const QMap<QString, QString> rec = records_.value(index);
    if (config_.funcId == 9123 && configText("option_hold_detail_pingcang") == QLatin1String("1")) {
        params.insert(QStringLiteral("pingcang"), QStringLiteral("1"));
        params.insert(QStringLiteral("stockCodeValue"), rec.value(QStringLiteral("stock_code")));
        params.insert(QStringLiteral("contractCode"), rec.value(QStringLiteral("option_code")));
        params.insert(QStringLiteral("holdType"), rec.value(QStringLiteral("opthold_type")));
    }
    if (config_.funcId == 403 && configText("trade_hold_to_histroy_deal") == QLatin1String("1")) {
        params.insert(QStringLiteral("detail"), QStringLiteral("1"));
        params.insert(QStringLiteral("stockCodeValue"), rec.value(QStringLiteral("stock_code")));
    }
    const QString component = QStringLiteral("tradeSearchDetailPage");
    if (QObject* page = AxComponentFactory::createAndRegComponent(component, params, component))
        AxMessageCenter::sendMessage(2003, this, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}

void AxTradeSearchPage::executeEvent()
{
    setUserInteractionEnabled(true);
    if (config_.eventType == 0)
        enterDetailOfRow(focusRow_);
    else if (config_.eventType == 1)
        sendRequestOfEvent();
}

void AxTradeSearchPage::sendRequestOfEvent()
{
    if (std::function<void()> proceed = std::exchange(eventProceed_, {}))
        proceed();
}

void AxTradeSearchPage::sendConfirmedEvent()
{
    if (!eventProceed_)
        return;
    setUserInteractionEnabled(true);
    sendRequestOfEvent();
}

bool AxTradeSearchPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const bool cancel = config_.actionSenderId == kCancelSenderId;
    const bool shown = !isHidden() && window();
    const QPointer<AxTradeSearchPage> self(this);
    if (!o.placed()) {
        // A refusal always says so, with the counter's words when it gives any; an unknown
        // outcome in the lifecycle's words; one the list showed nothing of in its own. The
        // list asks again: the row has often moved on (filled, cancelled) or may have been
        // acted on.
        if (shown)
            sendTradeQueryRequest();
        if (!shown)
            return false;
        QString text;
        if (o.text.isEmpty() && !o.unknown())
            text = cancel ? QStringLiteral("撤单失败") : QStringLiteral("请求失败");
        AxMoneyLifecycle::notify(o, text);
        return true;
    }
    if (!shown)
        return false; // the list asks again when it shows
    // Placed, or found done once the list was asked: the list as it is now, once read.
    const QString number =
        o.answer ? o.answer->getStringValue(QStringLiteral("entrust_no")).value_or(QString()) : o.number;
    QString message = o.text;
    if (!o.resolved) {
        message = cancel ? QStringLiteral("撤单请求已提交") : QStringLiteral("请求已提交");
        if (!number.isEmpty())
            message += QStringLiteral("，委托编号：") + number;
    }
    if (axp::AlertView* a = AxMoneyLifecycle::notify(o, message, [self] {
            if (self)
                self->sendTradeQueryRequest();
        }))
        alerts_ << a;
    return true;
}

void AxTradeSearchPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int)
{
    if (alert && alert->tag() == 2)
        sendTradeQueryRequest();
}

} // namespace ax
