#include "trade/otc/AxOtcProductInfoData.h"

#include "platform/NumberText.h"

#include <QRegularExpression>

namespace ax {

AxOtcProductInfoData AxOtcProductInfoData::fromRow(const std::function<QString(const char*)>& column, bool editionYield)
{
    AxOtcProductInfoData d;
    d.prodRiskLevelStr = column("prodrisk_level");
    d.productTaNoStr = column("prodta_no");
    d.productCodeStr = column("prod_code");
    d.productNameStr = column("prod_name");
    d.expireDateStr = column("prod_end_date");
    d.expireProfitStr = column(editionYield ? "prodpay_ctrlstr" : "prodpre_ratio");
    d.taCode = column("ta_code");
    d.eContractFlag = column("econtract_flag");
    d.eContractContent = column("econtract_content");
    return d;
}

std::optional<QVariantMap> axOtcAccountByTaCode(const QList<QVariantMap>& accounts, const QString& taCode)
{
    std::optional<QVariantMap> found;
    if (taCode.trimmed().isEmpty())
        return found;
    for (const QVariantMap& a : accounts)
        if (a.value(QStringLiteral("ta_code")).toString().trimmed() == taCode.trimmed())
            found = a; // the last match wins
    return found;
}

namespace {

std::optional<long long> wholeLevel(const QString& text)
{
    static const QRegularExpression kWhole(QStringLiteral("^\\d{1,9}$"));
    const QString t = text.trimmed();
    if (!kWhole.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

} // namespace

bool axOtcRiskNeedsConfirmation(const QString& product, const QString& client)
{
    if (product.trimmed().isEmpty())
        return false;
    const std::optional<long long> p = wholeLevel(product), c = wholeLevel(client);
    if (!p || !c)
        return true;
    return *p > *c;
}

QString axOtcRiskLevelName(const QString& level)
{
    static const char* const kNames[] = {"默认型", "保守型", "稳健型", "积极型", "放弃型", "进取型", "激进型"};
    const std::optional<long long> l = wholeLevel(level);
    return l && *l >= 0 && *l <= 6 ? QString::fromUtf8(kNames[*l]) : QString();
}

AxOtcGateStep axOtcGateNext(const AxOtcGateFacts& f)
{
    using S = AxOtcGateStep;
    // Only "0" skips the contract: "1", "2" and any other flag ("3", "Y") open its step, so
    // a flag the page does not know never lets an order past an unsigned contract.
    const bool contract = !f.flag.isEmpty() && f.flag != QLatin1String("0");
    // A flag "0" needs neither the agreement nor a contract; a product whose record
    // carries no flag (the OPWA channel's) needs the agreement but has no contract.
    if (f.flag != QLatin1String("0")) {
        if (!f.rightHeld)
            return S::Agreement;
        if (contract && !f.contractAccepted) {
            if (!f.signedKnown)
                return S::ContractQuery;
            if (!*f.signedKnown || f.flag == QLatin1String("2"))
                return S::ContractView;
        }
    }
    if (!f.riskAccepted && axOtcRiskNeedsConfirmation(f.productLevel, f.clientLevel))
        return S::RiskConfirm;
    return S::Confirm;
}

QList<AxOtcGateStep> axOtcGateRoad(AxOtcGateFacts f, bool signedNow)
{
    QList<AxOtcGateStep> road;
    for (int guard = 0; guard < 8; ++guard) {
        const AxOtcGateStep s = axOtcGateNext(f);
        road << s;
        switch (s) {
        case AxOtcGateStep::Agreement: f.rightHeld = true; break;
        case AxOtcGateStep::ContractQuery: f.signedKnown = signedNow; break;
        case AxOtcGateStep::ContractView: f.contractAccepted = true; break;
        case AxOtcGateStep::RiskConfirm: f.riskAccepted = true; break;
        case AxOtcGateStep::Confirm: return road;
        }
    }
    return road;
}

std::optional<int> axOtcServiceMonths(const QString& amount, const QString& price, int minMonths)
{
    static const QRegularExpression kLeading(QStringLiteral("^\\s*(\\d{1,12})"));
    const auto whole = [](const QString& t) -> long long {
        const QRegularExpressionMatch m = kLeading.match(t);
        return m.hasMatch() ? m.captured(1).toLongLong() : 0;
    };
    // The amount is judged whole ("200.5" and "0200" are no amounts of months).
    static const QRegularExpression kWholeAmount(QStringLiteral("^[1-9]\\d{0,11}$"));
    if (!kWholeAmount.match(amount.trimmed()).hasMatch())
        return std::nullopt;
    const long long m = whole(amount), p = whole(price);
    if (p <= 0 || m <= 0)
        return std::nullopt;
    const long long q = m / p;
    if (q * p != m || q < minMonths || q > 1200)
        return std::nullopt;
    return int(q);
}

AxOtcServiceDates axOtcServiceDates(const QDate& today, int months)
{
    const QDate begin = today.addDays(1);
    const QDate end = begin.addMonths(months).addDays(1);
    const QString f = QStringLiteral("yyyyMMdd");
    return {begin.toString(f), end.toString(f)};
}

bool axOtcIsDate(const QString& text)
{
    static const QRegularExpression kDate(QStringLiteral("^\\d{8}$"));
    return kDate.match(text).hasMatch() && QDate::fromString(text, QStringLiteral("yyyyMMdd")).isValid();
}

} // namespace ax
