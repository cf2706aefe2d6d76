#include "trade/negotiated/AxShareTransferMarketPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "config/AxConfigration.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "quote/market/AxQuoteRows.h"
#include "quote/protocol/answers/AxQuoteSort.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "widgets/hint/AxAlertStatusBarWidget.h"

namespace ax {

AX_REGISTER_FACTORY(AxShareTransferMarketPage, "createShareTransferPage:", &AxShareTransferMarketPage::createShareTransferPage);

namespace {
constexpr qreal kShareStripHeight = 34;

// The code types of a layer's "markets": hex types separated by ",", "0x" allowed.
std::vector<int> shareLayerTypes(const QString& markets)
{
    std::vector<int> out;
    for (QString part : markets.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        part = part.trimmed();
        if (part.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            part = part.mid(2);
        bool ok = false;
        const int type = part.toInt(&ok, 16);
        if (ok && type > 0)
            out.push_back(type);
    }
    return out;
}
} // namespace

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

QList<QVariantMap> AxShareTransferMarketPage::layerEntries()
{
    // The same parameters the quote menu's layer items ("1-48") carry.
    QList<QVariantMap> out;
    for (const AxStockTransferLayerModel& l : AxStockInfoDataImpl::sharedManager().stockTransferLayerArr()) {
        if (l.markerName.isEmpty() || shareLayerTypes(l.markets).empty())
            continue;
        out.append({{QStringLiteral("marker"), l.marker},
                    {QStringLiteral("markets"), l.markets},
                    {QStringLiteral("pageType"), QStringLiteral("layerPage")},
                    {QStringLiteral("codeNum"), l.codeNum},
                    {QStringLiteral("title"), l.markerName}});
    }
    return out;
}

QObject* AxShareTransferMarketPage::createShareTransferPage(const QVariant& params)
{
    return new AxShareTransferMarketPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()), params.toMap());
}

AxShareTransferMarketPage::AxShareTransferMarketPage(const axp::Rect& frame, const QVariantMap& params)
    : AxRankedQuotePage(frame, kSenderId, AxQuoteRows::wideQuoteHeads())
{
    setPageCacheType(AxPageCacheMarketStack);
    setMenuSource(AxMenuItemInfo::menuListWithSelectedMenuID(23));
    setNavigationStatus(AxNavigationShownLeftOnly);
    setBackgroundColor(Qt::white);
    // Thirteen columns do not fit a phone's width: they move sideways under the names.
    quoteView()->setColumnWidth(64);
    markets_ = AxMarketNameAndType::parse(AxConfigration::readConfigWithKey(QStringLiteral("share_transfer_market")).toString());
    layers_ = layerEntries();
    if (params.value(QStringLiteral("pageType")).toString() == QLatin1String("layerPage")) {
        buildStrip();
        selectLayer(params);
        return;
    }
    if (markets_.isEmpty()) {
        dropTable(); // no market: no table and no title
        return;
    }
    const int given = params.value(QStringLiteral("marketType")).toString().toInt();
    const QString title = params.value(QStringLiteral("title")).toString();
    index_ = 0;
    for (int i = 0; i < markets_.size(); ++i)
        if (given != 0 && markets_[i].type == given)
            index_ = i;
    marketType_ = given != 0 ? given : markets_.first().type;
    setTitle(!title.isEmpty() && title != QStringLiteral("全部") ? title : markets_[index_].name);
    buildStrip();
}

void AxShareTransferMarketPage::buildStrip()
{
    const int n = int(markets_.size() + layers_.size());
    if (n < 2)
        return;
    const qreal w = frame().width() / n;
    for (int i = 0; i < n; ++i) {
        auto* b = new axp::Button(axp::Rect(i * w, 0, w, kShareStripHeight), this);
        b->setTitle(i < markets_.size() ? markets_[i].name : layers_[i - markets_.size()].value(QStringLiteral("title")).toString());
        b->titleLabel()->setFont(axp::Font::systemFont(13));
        b->setTitleColor(QColor(QStringLiteral("#454545")));
        b->setTitleColor(QColor(QStringLiteral("#f24957")), axp::ControlStateSelected);
        b->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) {
            if (i < markets_.size())
                selectMarket(i);
            else
                selectLayer(layers_[i - markets_.size()]);
        }, this);
        strip_.append(b);
    }
    setTableTop(kShareStripHeight);
    markStrip();
}

void AxShareTransferMarketPage::markStrip()
{
    for (int i = 0; i < strip_.size(); ++i) {
        if (!strip_[i])
            continue;
        const bool on = i < markets_.size() ? pageType_ == kMarketPageType && i == index_
                                            : pageType_ == kLayerPageType &&
                                                  layers_[i - markets_.size()].value(QStringLiteral("marker")) ==
                                                      layer_.value(QStringLiteral("marker"));
        strip_[i]->setSelected(on);
    }
}

void AxShareTransferMarketPage::selectMarket(int index)
{
    if (index < 0 || index >= markets_.size() || !quoteView())
        return;
    pageType_ = kMarketPageType;
    layer_.clear();
    layerRows_ = 0;
    index_ = index;
    marketType_ = markets_[index].type;
    setTitle(markets_[index].name);
    markStrip();
    restartPaging();
    sendRequest();
}

void AxShareTransferMarketPage::selectLayer(const QVariantMap& layer)
{
    if (!quoteView())
        return;
    pageType_ = kLayerPageType;
    layer_ = layer;
    layerRows_ = std::max(0, layer.value(QStringLiteral("codeNum")).toString().trimmed().toInt());
    marketType_ = 0;
    setTitle(layer.value(QStringLiteral("title")).toString());
    markStrip();
    restartPaging();
    if (shown_)
        sendRequest();
}

void AxShareTransferMarketPage::componentDidDisplay()
{
    shown_ = true;
    AxRankedQuotePage::componentDidDisplay();
}

void AxShareTransferMarketPage::componentDidDisappear()
{
    // Away from the page no refresh is asked and no hint shown.
    shown_ = false;
    AxRankedQuotePage::componentDidDisappear();
}

void AxShareTransferMarketPage::askPage(int begin)
{
    if (pageType_ == kMarketPageType) {
        AxQuoteRows::askRankingPage(this, kSenderId, std::int16_t(marketType_), kSortId, 1, begin, AxQuoteRows::wideQuoteFields());
        return;
    }
    auto packet = std::make_shared<AxQuoteCustomSortForLayer>();
    packet->setColId(kLayerSortId);
    packet->setSortOrder(1);
    packet->setBegin(std::int16_t(begin));
    packet->setCount(std::int16_t(layerRows_ > 0 ? std::min(AxHorverQuoteView::kPageRows, layerRows_ - begin)
                                                 : AxHorverQuoteView::kPageRows));
    packet->setMarker(layer_.value(QStringLiteral("marker")).toString().trimmed().toLongLong());
    packet->addMarkets(shareLayerTypes(layer_.value(QStringLiteral("markets")).toString()));
    packet->addFields(AxQuoteRows::wideQuoteFields());
    AxNetworkController::removeNetworkListener(this);
    AxNetEvent event(packet);
    event.setSenderId(kSenderId);
    AxNetworkController::sendRequest(event, this);
}

std::optional<QList<AxHorverQuoteRow>> AxShareTransferMarketPage::rowsOfAnswer(AxNetEvent& event)
{
    const AxByteData* body = AxQuoteRows::listBodyOf(event);
    if (!body)
        return std::nullopt;
    // The answer of the request of the list shown (its function names its kind).
    if (pageType_ == kLayerPageType) {
        const AxQuoteCustomSortForLayer answer(AxFromStream{}, *body);
        if (const AxAnsCustomSort* data = answer.getAnsCustomSortData())
            return AxQuoteRows::wideRowsOfCustomSort(*data);
        return std::nullopt;
    }
    const AxQuoteCustomSort answer(AxFromStream{}, *body);
    if (const AxAnsCustomSort* data = answer.getAnsCustomSortData())
        return AxQuoteRows::wideRowsOfCustomSort(*data);
    return std::nullopt;
}

void AxShareTransferMarketPage::rowsShown()
{
    if (shown_)
        AxAlertStatusBarWidget::showHintWithStatus(
            QString::fromUtf8(kRefreshHint).arg(axp::formatExchange(axp::exchangeNow(), QStringLiteral("HH:mm:ss"))));
}

bool AxShareTransferMarketPage::hasNextPage() const
{
    if (pageType_ == kLayerPageType && layerRows_ > 0 && beginPosition() + AxHorverQuoteView::kPageRows >= layerRows_)
        return false;
    return AxRankedQuotePage::hasNextPage();
}

void AxShareTransferMarketPage::selectRowIndex(int row)
{
    // A row of the auction market opens its auction quotation.
    if (marketType_ == 12803 && quoteView() && row >= 0 && row < quoteView()->codeInfoArray().size()) {
        if (QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("biddingQuotationPage"),
                                                                      AxQuoteRows::compositeParams(quoteView()->codeInfoArray(), row),
                                                                      QStringLiteral("biddingQuotationPage")))
            AxViewController::sharedManager().addPageToTop(page);
        return;
    }
    AxRankedQuotePage::selectRowIndex(row);
}

} // namespace ax
