#include "trade/pledge/financing/AxPledgeFinanceProduct.h"

#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"

namespace ax {

namespace {

const AxPledgeFinanceProduct kPledgeProducts[] = {
    {AxPledgeFinanceProduct::A, "vyxo", "1-21-50", "迅捷贷", "2", "365", false, "补充质押(补券)", "借款金额",
     "借款金额应大于0，请确认并重新输入！", "0", true, {{"2", "用途不限"}, {"1", "新股申购"}}},
    {AxPledgeFinanceProduct::B, "duxa", "1-21-49", "笃行贷", "1", "", true, "补充担保品", "金额",
     "金额应大于0，请确认并重新输入！", "1", true, {{"1", "新股申购"}}},
};

} // namespace

const AxPledgeFinanceProduct& AxPledgeFinanceProduct::of(Id id) { return kPledgeProducts[id == A ? 0 : 1]; }

const AxPledgeFinanceProduct* AxPledgeFinanceProduct::ofComponent(const QString& component)
{
    for (const AxPledgeFinanceProduct& p : kPledgeProducts)
        if (component.startsWith(QLatin1String(p.prefix)))
            return &p;
    return nullptr;
}

bool AxPledgeFinanceProduct::ownsInitialContract(const QMap<QString, QString>& contract) const
{
    const QString id = contract.value(QStringLiteral("AxContractIdKey"));
    if (id.isEmpty() || contract.value(QStringLiteral("AxJoinContractIdKey")) != id)
        return false;
    // Each product's own funder: the stock-pledge repo's contracts (funder "0") are no
    // product's.
    return contract.value(QStringLiteral("AxFunderNoKey")) == QLatin1String(funderNo);
}

QString axPledgeGuaranteeRatio(const QString& avMarginRatio, const QString& realBackBalance, const QString& entrustBalance)
{
    const double amount = axp::leadingDouble(entrustBalance);
    if (amount == 0)
        return QStringLiteral("--");
    const double ratio = axp::leadingDouble(avMarginRatio) * axp::leadingDouble(realBackBalance) / amount * 100;
    return axp::fixedText(ratio, 3) + QLatin1Char('%');
}

QString axPledgePercent(const QString& fraction)
{
    return axp::fixedText(axp::leadingDouble(fraction) * 100, 3) + QLatin1Char('%');
}

std::optional<qint64> axPledgeWholeAmount(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 12)
        return std::nullopt;
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    return t.toLongLong();
}

} // namespace ax

#include "config/AxConfigrationHelpers.h"
#include "platform/Clock.h"
#include "platform/ui/AlertView.h"

namespace ax {

namespace {

// Lives as a child of its alert: the callback goes when the alert goes.
class AxPledgeAlertRelay : public QObject, public axp::AlertViewDelegate {
public:
    AxPledgeAlertRelay(axp::AlertView* alert, std::function<void(int)> pressed) : QObject(alert), pressed_(std::move(pressed)) {}
    void alertViewClickedButtonAtIndex(axp::AlertView*, int index) override
    {
        if (pressed_ && index >= 0)
            pressed_(index);
    }

private:
    std::function<void(int)> pressed_;
};

} // namespace

axp::AlertView* axPledgeAlert(const QString& title, const QString& message, const QStringList& buttons,
                              std::function<void(int)> pressed)
{
    auto* alert = new axp::AlertView(title, message, nullptr, QString(), buttons);
    auto* relay = new AxPledgeAlertRelay(alert, std::move(pressed));
    alert->setDelegate(relay);
    AxConfigrationHelpers::formatMessageContent(alert);
    alert->show();
    return alert;
}

QString axPledgeToday() { return axp::exchangeToday().toString(QStringLiteral("yyyyMMdd")); }

} // namespace ax
