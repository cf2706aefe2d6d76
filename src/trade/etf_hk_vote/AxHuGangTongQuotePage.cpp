// The connect quote list ("huGangTongQuotePage"): the Hong Kong stocks of the connect on
// the horizontal quote table, sorted by their change (largest first), in pages of 20,
// asked again every refresh period while shown, each answer noted in the status hint
// (" 港股行情更新成功 HH:mm:ss"); a tapped row opens the stock.
#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxRequirementsConfig.h"
#include "platform/ui/Screen.h"
#include "quote/market/AxMarketListPage.h"

namespace ax {

namespace {

// The quote server's Hong Kong market and its sort by change.
constexpr std::int16_t kConnectMarket = 0x2100;
constexpr std::int32_t kConnectSortByChange = 10057;

} // namespace

AX_REGISTER_FACTORY(AxHuGangTongQuotePage, "createPage:", [](const QVariant&) -> QObject* {
    auto* page = new AxMarketListPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()),
                                      {{QStringLiteral("港股通涨幅"), kConnectMarket, kConnectSortByChange, 1, false}});
    const std::optional<QString> named = AxRequirementsConfig::sharedManager().functionAddedNameWithID(QStringLiteral("1-21-39"));
    page->setTitle(named && !named->isEmpty() ? *named : QStringLiteral("港股通"));
    page->setRefreshHint(QStringLiteral(" 港股行情更新成功 %1"));
    return page;
});

} // namespace ax
