#include "trade/etf_hk_vote/AxHuGangTongQuotePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxPage.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "platform/ui/Screen.h"
#include "quote/market/AxQuoteRows.h"
#include "quote/protocol/answers/AxQuoteSort.h"
#include "widgets/hint/AxAlertStatusBarWidget.h"

namespace ax {

AX_REGISTER_FACTORY(AxHuGangTongQuotePage, "createPage:", &AxHuGangTongQuotePage::createPage);

QObject* AxHuGangTongQuotePage::createPage(const QVariant&)
{
    auto* page = new AxHuGangTongQuotePage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    const std::optional<QString> named = AxRequirementsConfig::sharedManager().functionAddedNameWithID(QStringLiteral("1-21-39"));
    page->setTitle(named && !named->isEmpty() ? *named : QStringLiteral("港股通"));
    return page;
}

AxHuGangTongQuotePage::AxHuGangTongQuotePage(const axp::Rect& frame)
    : AxRankedQuotePage(frame, kSenderId, AxQuoteRows::wideQuoteHeads())
{
    setPageCacheType(AxPageCacheMarketStack);
    setBackgroundColor(Qt::white);
    // Thirteen columns do not fit a phone's width: they move sideways under the names.
    quoteView()->setColumnWidth(64);
}

void AxHuGangTongQuotePage::componentDidDisplay()
{
    shown_ = true;
    AxRankedQuotePage::componentDidDisplay();
}

void AxHuGangTongQuotePage::componentDidDisappear()
{
    shown_ = false;
    AxRankedQuotePage::componentDidDisappear();
}

void AxHuGangTongQuotePage::askPage(int begin)
{
    AxQuoteRows::askRankingPage(this, kSenderId, kConnectMarket, kSortByChange, 1, begin, AxQuoteRows::wideQuoteFields());
}

std::optional<QList<AxHorverQuoteRow>> AxHuGangTongQuotePage::rowsOfAnswer(AxNetEvent& event)
{
    const std::unique_ptr<AxQuoteCustomSort> answer = AxQuoteRows::rankingAnswerOf(event);
    if (const AxAnsCustomSort* data = answer ? answer->getAnsCustomSortData() : nullptr)
        return AxQuoteRows::wideRowsOfCustomSort(*data);
    return std::nullopt;
}

void AxHuGangTongQuotePage::rowsShown()
{
    if (shown_)
        AxAlertStatusBarWidget::showHintWithStatus(QString::fromUtf8(kRefreshHint).arg(AxConfigrationHelpers::currentSystemTime()));
}

} // namespace ax
