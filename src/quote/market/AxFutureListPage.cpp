#include "quote/market/AxFutureListPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Screen.h"
#include "quote/market/AxQuoteRows.h"
#include "quote/protocol/answers/AxQuoteSort.h"

namespace ax {

AX_REGISTER_FACTORY(AxFutureListPage, "createFutureListPage:", &AxFutureListPage::createFutureListPage);
extern const bool kAxFutureListPageRegistered = true;

namespace {

constexpr int kChangeCol = 10057;
constexpr std::int16_t kFuturesMarket = 0x4000;

// The exchanges by the names the menus pass, in the order the futures keyboard lists them.
struct Exchange {
    const char* name;
    std::int16_t bourse;
};
constexpr Exchange kExchanges[] = {
    {"大连期货", 0x4200},
    {"郑州期货", 0x4100},
    {"上海期货", 0x4300},
    {"股指期货", 0x4500},
};

} // namespace

std::int16_t AxFutureListPage::bourseOfMarket(const QString& marketName)
{
    for (const Exchange& e : kExchanges)
        if (marketName == QString::fromUtf8(e.name))
            return e.bourse;
    return kFuturesMarket;
}

QObject* AxFutureListPage::createFutureListPage(const QVariant& param)
{
    const QString name = param.toMap().value(QStringLiteral("marketName")).toString();
    return new AxFutureListPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()), name);
}

AxFutureListPage::AxFutureListPage(const axp::Rect& frame, const QString& marketName)
    : AxRankedQuotePage(frame, kSenderId, AxQuoteRows::quoteHeads()), marketType_(bourseOfMarket(marketName))
{
    setTitle(marketName.isEmpty() ? QStringLiteral("期货") : marketName);
    setBackgroundColor(uiColor("#f3f3f4"));
}

void AxFutureListPage::askPage(int begin)
{
    AxQuoteRows::askRankingPage(this, kSenderId, marketType_, kChangeCol, 1, begin);
}

std::optional<QList<AxHorverQuoteRow>> AxFutureListPage::rowsOfAnswer(AxNetEvent& event)
{
    const auto answer = AxQuoteRows::rankingAnswerOf(event);
    const AxAnsCustomSort* data = answer ? answer->getAnsCustomSortData() : nullptr;
    if (!data)
        return std::nullopt;
    return AxQuoteRows::rowsOfCustomSort(*data);
}

} // namespace ax
