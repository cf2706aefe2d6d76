#include "trade/negotiated/AxShareTransferMarketPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "config/AxConfigration.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "quote/market/AxQuoteRows.h"
#include "quote/protocol/answers/AxQuoteSort.h"

namespace ax {

AX_REGISTER_FACTORY(AxShareTransferMarketPage, "createShareTransferPage:", &AxShareTransferMarketPage::createShareTransferPage);

namespace {
constexpr qreal kShareStripHeight = 34;
}

QList<AxMarketNameAndType> AxMarketNameAndType::parse(const QString& setting)
{
    QList<AxMarketNameAndType> out;
    for (const QString& entry : setting.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char('-'));
        if (parts.size() < 2)
            continue;
        bool ok = false;
        const int type = parts[1].trimmed().toInt(&ok, 16);
        if (parts[0].trimmed().isEmpty() || !ok)
            continue;
        out.append({parts[0].trimmed(), type});
    }
    return out;
}

QObject* AxShareTransferMarketPage::createShareTransferPage(const QVariant& params)
{
    return new AxShareTransferMarketPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()), params.toMap());
}

AxShareTransferMarketPage::AxShareTransferMarketPage(const axp::Rect& frame, const QVariantMap& params) : AxViewPage(frame)
{
    setPageCacheType(AxPageCacheMarketStack);
    setMenuSource(AxMenuItemInfo::menuListWithSelectedMenuID(23));
    setNavigationStatus(AxNavigationShownLeftOnly);
    setBackgroundColor(Qt::white);
    markets_ = AxMarketNameAndType::parse(AxConfigration::readConfigWithKey(QStringLiteral("share_transfer_market")).toString());
    if (markets_.isEmpty())
        return; // no market: no grid and no title
    const int given = params.value(QStringLiteral("marketType")).toString().toInt();
    const QString title = params.value(QStringLiteral("title")).toString();
    index_ = 0;
    for (int i = 0; i < markets_.size(); ++i)
        if (given != 0 && markets_[i].type == given)
            index_ = i;
    marketType_ = given != 0 ? given : markets_.first().type;
    setTitle(!title.isEmpty() && title != QStringLiteral("全部") ? title : markets_[index_].name);
    const qreal top = markets_.size() > 1 ? kShareStripHeight : 0;
    for (int i = 0; markets_.size() > 1 && i < markets_.size(); ++i) {
        auto* b = new axp::Button(axp::Rect(i * frame.width() / markets_.size(), 0, frame.width() / markets_.size(), top), this);
        b->setTitle(markets_[i].name);
        b->setTitleColor(QColor(QStringLiteral("#454545")));
        b->setTitleColor(QColor(QStringLiteral("#f24957")), axp::ControlStateSelected);
        b->setSelected(i == index_);
        b->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) { selectMarket(i); }, this);
        strip_.append(b);
    }
    table_ = new AxHorverQuoteView(axp::Rect(0, top, frame.width(), frame.height() - top), this);
    table_->setHeadStringArray(AxQuoteRows::quoteHeads());
    table_->setMultiPage(true);
    table_->setQuoteDelegate(this, this);
    table_->setScrolldelegate(this, this);
}

AxShareTransferMarketPage::~AxShareTransferMarketPage() { AxNetworkController::removeNetworkListener(this); }

bool AxShareTransferMarketPage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentDidDisappear || sel == AxSel::SendRequest ||
           AxViewPage::respondsTo(sel);
}

void AxShareTransferMarketPage::selectMarket(int index)
{
    if (index < 0 || index >= markets_.size() || !table_)
        return;
    index_ = index;
    marketType_ = markets_[index].type;
    begin_ = 0;
    setTitle(markets_[index].name);
    for (int i = 0; i < strip_.size(); ++i)
        if (strip_[i])
            strip_[i]->setSelected(i == index);
    table_->setContentDataArray({});
    sendRequest();
}

void AxShareTransferMarketPage::componentDidDisplay()
{
    if (!table_)
        return;
    sendRequest();
    refreshTimer_.start(AxQuoteRows::refreshIntervalMs(), true, [this] { sendRequest(); }, this);
}

void AxShareTransferMarketPage::componentDidDisappear()
{
    refreshTimer_.invalidate();
    AxNetworkController::removeNetworkListener(this);
}

void AxShareTransferMarketPage::sendRequest()
{
    if (table_)
        AxQuoteRows::askRankingPage(this, kSenderId, std::int16_t(marketType_), kSortId, 1, begin_);
}

bool AxShareTransferMarketPage::onNetResponse(AxNetEvent& event)
{
    if (event.getSenderId() != kSenderId)
        return false;
    const auto answer = AxQuoteRows::rankingAnswerOf(event);
    const AxAnsCustomSort* data = answer ? answer->getAnsCustomSortData() : nullptr;
    if (!data || !table_)
        return true; // the rows of the last answer stay
    const QList<AxHorverQuoteRow> rows = AxQuoteRows::rowsOfCustomSort(*data);
    QList<AxCodeInfo> codes;
    for (const AxHorverQuoteRow& row : rows)
        codes.append(row.codeInfo);
    table_->setCodeInfoArray(codes);
    table_->setContentDataArray(rows);
    return true;
}

void AxShareTransferMarketPage::selectRowIndex(int row)
{
    if (!table_ || row < 0 || row >= table_->codeInfoArray().size())
        return;
    // A row of the auction market opens its auction quotation.
    if (marketType_ == 12803) {
        if (QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("biddingQuotationPage"),
                                                                      AxQuoteRows::compositeParams(table_->codeInfoArray(), row),
                                                                      QStringLiteral("biddingQuotationPage")))
            AxViewController::sharedManager().addPageToTop(page);
        return;
    }
    AxQuoteRows::openCompositePage(table_->codeInfoArray(), row);
}

void AxShareTransferMarketPage::scrollToPrePage()
{
    if (begin_ == 0)
        return;
    begin_ = std::max(0, begin_ - AxHorverQuoteView::kPageRows);
    sendRequest();
}

void AxShareTransferMarketPage::scrollToNextPage()
{
    if (!table_ || table_->contentDataArray().size() < AxHorverQuoteView::kPageRows)
        return;
    begin_ += AxHorverQuoteView::kPageRows;
    sendRequest();
}

} // namespace ax
