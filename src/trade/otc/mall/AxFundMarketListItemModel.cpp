#include "trade/otc/mall/AxFundMarketListItemModel.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/NumberText.h"
#include "quote/protocol/model/AxNumberFormat.h"
#include "trade/otc/mall/AxSuperMarketUtils.h"

namespace ax {

using U = AxSuperMarketUtils;

AxFundInfo AxFundInfo::initFundInfo(const QString& name, const QString& code, const QString& type)
{
    return AxFundInfo{AxConfigrationHelpers::trimString(type), AxConfigrationHelpers::trimString(name),
                      AxConfigrationHelpers::trimString(code)};
}

QString productsMallMode() { return configText("products_mall_mode").section(QLatin1Char(':'), 0, 0); }

namespace {

QString wholeNumber(const QString& t) { return QString::number(axp::leadingInteger(t.trimmed())); }

// A whole number in the amount units (万, 亿, 千亿).
QString inUnits(const QString& t) { return stringWithAmountUnit(double(axp::leadingInteger(t.trimmed()))); }

} // namespace

void fillFiguresByProfitMode(AxFundMarketListItemModel& m, const QString& mode, const AxRowColumn& col,
                             AxFigureStyle style)
{
    const bool financing = style == AxFigureStyle::Financing;
    if (mode == QLatin1String("0")) {
        m.sevenProfitPerYearTitle = financing ? QStringLiteral("净值") : QStringLiteral("单位净值");
        m.sevenProfitPerYear = U::keepFourDecimalString(col("prod_nav"));
        m.profitPerMillionTitle = QStringLiteral("累计净值");
        m.profitPerMillion = U::keepFourDecimalString(col("prod_nav_total"));
    } else if (mode == QLatin1String("1")) {
        m.sevenProfitPerYearTitle = financing ? QStringLiteral("七日年化收益率") : QStringLiteral("七日年化");
        m.sevenProfitPerYear = U::addPercentSignForString(col("prod_year_yield_rate"));
        m.profitPerMillionTitle = financing ? QStringLiteral("万份单位收益") : QStringLiteral("万份收益");
        m.profitPerMillion = U::keepFourDecimalString(col("gain"));
    } else if (mode == QLatin1String("2")) {
        if (financing) {
            m.sevenProfitPerYearTitle = QStringLiteral("预期年化收益率");
            m.sevenProfitPerYear = col("prod_year_yield_rate");
            m.profitPerMillionTitle.clear();
            m.profitPerMillion.clear();
            return;
        }
        m.sevenProfitPerYearTitle = QStringLiteral("预期收益");
        m.sevenProfitPerYear = U::addPercentSignForString(col("prod_year_yield_rate"));
        m.profitPerMillionTitle = QStringLiteral("起购金额");
        m.profitPerMillion = U::replaceWithDashIfStringIsNull(col("prod_start_balance"));
    }
}

AxFundMarketListItemModel AxMallRow::read(const AxRowColumn& col) const
{
    AxFundMarketListItemModel m;
    if (list == List::None)
        return m;
    m.fundCode = col("prod_code");
    switch (list) {
    case List::Calendar:
        m.kindPage = QStringLiteral("cprl");
        m.productId = col("prod_id");
        m.productKind = col("prod_kind");
        m.fundname = m.productName = col("prod_abbrname");
        m.risk = col("prod_risk_level");
        m.productStatus = col("prod_status");
        m.productUpperDate = col("prod_upper_date");
        break;
    case List::Wealth:
        m.kindPage = QStringLiteral("tz_lc");
        m.productId = col("prod_id");
        m.fundname = m.productName = col("prod_abbrname");
        m.risk = wholeNumber(col("prod_risk_level"));
        m.prodProfitMode = col("prod_profit_mode");
        fillFiguresByProfitMode(m, m.prodProfitMode, col, style);
        if (m.prodProfitMode == QLatin1String("0"))
            m.yearYieldRate = U::keepFourDecimalString(col("prod_year_yield_rate"));
        if (yieldAsRisk) {
            m.riskHint = QStringLiteral("年收益率");
            m.risk = m.yearYieldRate;
        }
        break;
    case List::Fund:
        m.kindPage = QStringLiteral("tz_jj");
        m.productName = col("prod_abbrname");
        m.risk = wholeNumber(col("prod_risk_level"));
        m.prodProfitMode = col("prod_profit_mode");
        fillFiguresByProfitMode(m, m.prodProfitMode, col, style);
        break;
    case List::Financing:
        m.kindPage = QStringLiteral("rz");
        m.fundname = m.productName = col("prod_name");
        m.prodProfitMode = col("prod_profit_mode");
        m.productIntroduction = col("prod_desc");
        m.productType = QString();
        fillFiguresByProfitMode(m, m.prodProfitMode, col, AxFigureStyle::Financing);
        break;
    case List::Bank: {
        m.kindPage = QStringLiteral("mlt_bank");
        m.productName = col("prod_abbrname");
        m.productKind = col("prod_kind");
        m.risk = col("prod_risk_level");
        m.sevenProfitPerYearTitle = QStringLiteral("预期收益");
        m.sevenProfitPerYear = U::addPercentSignForString(col("prod_profit_rate_max"));
        m.profitPerMillionTitle = QStringLiteral("起购金额");
        const QString start = col("prod_start_balance");
        m.profitPerMillion = bankStartInUnits ? inUnits(start) : U::replaceWithDashIfStringIsNull(start);
        break;
    }
    case List::Service:
        m.kindPage = QStringLiteral("mlt_service");
        m.productName = col("prod_abbrname");
        m.productKind = col("prod_kind");
        m.risk = col("prod_parvalue");
        m.riskHint = QStringLiteral("发行价格");
        m.sevenProfitPerYearTitle = QStringLiteral("起购时间");
        // A code the term table lacks has no term to show.
        m.sevenProfitPerYear = terms.contains(m.fundCode) ? QStringLiteral("%1个月").arg(terms.value(m.fundCode))
                                                          : QStringLiteral("--");
        m.profitPerMillionTitle = QStringLiteral("产品期限");
        m.profitPerMillion = QStringLiteral("%1天").arg(col("prod_term"));
        break;
    case List::None:
        break;
    }
    return m;
}

} // namespace ax
