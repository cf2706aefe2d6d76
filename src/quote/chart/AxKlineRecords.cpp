#include "quote/chart/AxKlineRecords.h"

#include <QDate>

namespace ax {

StockCompDayData StockCompDayData::fromPacked(const AxKlinePackedBar& b)
{
    StockCompDayData d;
    d.m_lDate = b.date;
    d.moneyStored = b.money;
    d.m_lTotal = b.total;
    d.m_nationalDebtRatio = b.nationalDebtRatio;
    d.restorePrices(b);
    return d;
}

void StockCompDayData::restorePrices(const AxKlinePackedBar& b)
{
    m_lClosePrice = b.close;
    m_lOpenPrice = b.open != 0 ? b.open : b.close;
    m_lMaxPrice = b.high != 0 ? b.high : m_lOpenPrice;
    m_lMinPrice = b.low != 0 ? b.low : m_lOpenPrice;
}

std::int64_t ChuQuan::valueTimeFromSeconds(std::int64_t seconds)
{
    const std::int64_t shifted = seconds + 8 * 3600;
    const std::int64_t days = shifted >= 0 ? shifted / 86400 : -((-shifted + 86399) / 86400);
    const QDate d = QDate(1970, 1, 1).addDays(days);
    return std::int64_t(d.year()) * 10000 + d.month() * 100 + d.day();
}

} // namespace ax
