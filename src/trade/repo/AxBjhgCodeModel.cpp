#include "trade/repo/AxBjhgCodeModel.h"

#include "platform/NumberText.h"

namespace ax {

AxBjhgCodeModel AxBjhgCodeModel::fromRow(const std::function<QString(const char* column)>& c)
{
    AxBjhgCodeModel m;
    m.code = c("stock_code");
    m.name = c("stock_name");
    m.exchangeType = c("exchange_type");
    m.apptermDay = c("appterm_day");
    m.expireYearRate = c("expire_year_rate");
    m.preendYearRate = c("preend_year_rate");
    m.bondTerm = c("bond_term");
    m.buyUnit = c("buy_unit");
    m.postponeName = c("postpone_name");
    m.enableQuota = c("enable_quota");
    m.usedQuota = c("used_quota");
    m.maxQuota = c("max_quota");
    m.bondAvlAmt = c("bond_avl_amt");
    m.lastContract = c("last_contract");
    m.bondBrkUnfrz = c("bond_brk_unfrz");
    m.bondDayAmt = c("bond_day_amt");
    m.remark = c("remark");
    m.endDateFlag = flagOf(c("end_date_flag"));
    m.posteponeFlag = postponeFlagOf(c("code_postpone_flag"));
    return m;
}

int AxBjhgCodeModel::postponeFlagOf(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= 0 && v <= 3 ? v : 0;
}

bool AxBjhgCodeModel::flagOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('Y'), Qt::CaseInsensitive) || t.startsWith(QLatin1Char('T'), Qt::CaseInsensitive))
        return true;
    return axp::leadingDouble(t) != 0;
}

AxBjhgCodeModel AxBjhgCodeModel::withTierRate(const AxBjhgCodeModel& tier, const QString& shownQuota) const
{
    AxBjhgCodeModel m = *this;
    m.initDate.clear();
    m.lowBalance.clear();
    m.highBalance.clear();
    m.positionStr.clear();
    m.enableQuota = shownQuota;
    m.expireYearRate = tier.expireYearRate;
    return m;
}

AxBjhgRenewal AxBjhgRenewal::of(int flag, bool endDateFlag)
{
    switch (flag) {
    case 1: return {true, false, false, false};
    case 2: return {false, true, endDateFlag, true};
    case 3: return {true, true, endDateFlag, true};
    default: return {};
    }
}

AxBjhgRenewal AxBjhgRenewal::switched(bool on, bool endDateFlag) { return {true, on, on && endDateFlag, on}; }

QDate axBjhgDefaultEndDate(const QString& setting, const QDate& today)
{
    if (setting.size() == 8) {
        const QDate d = QDate::fromString(setting, QStringLiteral("yyyyMMdd"));
        if (d.isValid())
            return d;
    } else if (setting == QLatin1String("0")) {
        return today;
    }
    // A year ahead on the same day; 29 February has none and gives 1 March.
    if (today.month() == 2 && today.day() == 29)
        return QDate(today.year() + 1, 3, 1);
    return QDate(today.year() + 1, today.month(), today.day());
}

int axBjhgTierIndex(const QList<AxBjhgCodeModel>& tiers, double amount)
{
    // The highest floor the amount reaches, in whatever order the counter listed them.
    int best = -1;
    for (int i = 0; i < int(tiers.size()); ++i) {
        const double low = axp::leadingDouble(tiers[i].lowBalance);
        if (low <= amount && (best < 0 || low >= axp::leadingDouble(tiers[best].lowBalance)))
            best = i;
    }
    return best;
}

} // namespace ax
