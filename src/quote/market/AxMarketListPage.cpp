#include "quote/market/AxMarketListPage.h"

#include <QFontMetricsF>

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "quote/market/AxQuoteRows.h"
#include "quote/protocol/answers/AxQuoteSort.h"
#include "platform/NumberText.h"
#include "quote/protocol/model/AxNumberFormat.h"

namespace ax {

AX_REGISTER_FACTORY(AxMarketListPage, "createMarketListPage:", &AxMarketListPage::createMarketListPage);
extern const bool kAxMarketListPageRegistered = true;

namespace {

constexpr int kChangeCol = 10057, kAmountCol = 10051;
constexpr std::int16_t kBlockMarket = 0x1E01;

// A block row asks its name and its amounts as a quote row does, and its weighted
// change (112) with its leading riser (116, 108, 110) and faller (119, 109, 111).
std::vector<int> blockFields() { return {1, 2, 49, 50, 51, 112, 116, 108, 110, 119, 109, 111}; }

QStringList blockHeads()
{
    return {QStringLiteral("加权涨跌"), QStringLiteral("领涨股"), QStringLiteral("领涨幅"), QStringLiteral("领跌股"),
            QStringLiteral("领跌幅")};
}

AxBlockIndexBusinessData blockOf(const AxFieldRowView& f)
{
    AxBlockIndexBusinessData b;
    b.blockName = f.text(1).value_or(QString());
    b.blockCode = f.codeInfo().getCode();
    b.marketType = f.codeInfo().getCodeType();
    b.chengjiaoliang = stringWithAmountUnitOrDash(f.intValue(50));
    b.chengjiaoer = stringWithAmountUnit(f.doubleValue(51));
    // The weighted change and the leaders' changes of one row, in the same two decimals.
    b.zhangfu = axPercentText(f.doubleValue(112) * 100, 2);
    b.riseStockName = f.displayText(116);
    b.riseStockCode = f.displayText(108);
    b.riseRange = axPercentText(double(f.intValue(110)) / 10, 2);
    b.fallStockName = f.displayText(119);
    b.fallCode = f.displayText(109);
    b.fallRange = axPercentText(double(f.intValue(111)) / 10, 2);
    return b;
}

} // namespace

const std::vector<AxMarketListPage::Ranking>& AxMarketListPage::rankings()
{
    static const std::vector<Ranking> r = {
        {QStringLiteral("沪A涨幅"), 0x1101, kChangeCol, 1, false},
        {QStringLiteral("沪A跌幅"), 0x1101, kChangeCol, 0, false},
        {QStringLiteral("成交额"), 0x1101, kAmountCol, 1, false},
        {QStringLiteral("深A涨幅"), 0x1201, kChangeCol, 1, false},
        {QStringLiteral("板块"), kBlockMarket, kChangeCol, 1, true},
    };
    return r;
}

QObject* AxMarketListPage::createMarketListPage(const QVariant& param)
{
    auto* page = new AxMarketListPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    // A market asked for ("marketType", as the hot keys give it) opens on its ranking.
    const QVariant type = param.toMap().value(QStringLiteral("marketType"));
    if (type.isValid())
        for (std::size_t i = 0; i < rankings().size(); ++i)
            if (rankings()[i].marketType == static_cast<std::int16_t>(type.toInt())) {
                page->selectRanking(int(i));
                break;
            }
    return page;
}

AxMarketListPage::AxMarketListPage(const axp::Rect& frame) : AxMarketListPage(frame, rankings(), true) {}

AxMarketListPage::AxMarketListPage(const axp::Rect& frame, std::vector<Ranking> ranks, bool shareTransferEntry)
    : AxViewPage(frame), ranks_(std::move(ranks))
{
    setTitle(QStringLiteral("行情"));
    setPageCacheType(AxPageCacheMarketStack);
    setMenuSource(AxMenuItemInfo::menuListWithSelectedMenuID(23));
    setBackgroundColor(uiColor("#f3f3f4"));
    strip_ = new axp::View(axp::Rect(0, 0, frame.width(), kStripHeight), this);
    strip_->setBackgroundColor(Qt::white);
    for (std::size_t i = 0; i < ranks_.size(); ++i) {
        auto* b = new axp::Button(axp::Rect(), strip_);
        b->setTitle(ranks_[i].title);
        b->setTitleColor(uiColor("#454545"));
        b->setTitleColor(uiColor("#f24957"), axp::ControlStateSelected);
        b->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) { selectRanking(int(i)); }, this);
        tabs_.append(b);
    }
    // The share-transfer system ("股转系统", item "1-48" of the market menu) opens its own list.
    if (shareTransferEntry)
        shareTransfer_ = new axp::Button(axp::Rect(), strip_);
    if (shareTransfer_) {
        shareTransfer_->setTitle(QStringLiteral("股转系统"));
        shareTransfer_->setTitleColor(uiColor("#003f97"));
        shareTransfer_->addTarget(axp::ControlEventTouchUpInside, [](axp::Control*) {
            if (QObject* page = AxComponentFactory::createAndRegComponent(
                    QStringLiteral("shareTransferPage"), QVariantMap{{QStringLiteral("title"), QStringLiteral("股转系统")}},
                    QStringLiteral("shareTransferPage")))
                AxViewController::sharedManager().addPageToTop(page);
        }, this);
        shareTransfer_->titleLabel()->setFont(axp::Font::systemFont(13));
    }
    // Six captions share the strip: a size at which four characters fit a sixth of it.
    for (axp::Button* b : tabs_)
        b->titleLabel()->setFont(axp::Font::systemFont(13));
    table_ = new AxHorverQuoteView(axp::Rect(0, kStripHeight, frame.width(), frame.height() - kStripHeight), this);
    table_->setHeadStringArray(AxQuoteRows::quoteHeads());
    table_->setMultiPage(true);
    table_->setPageType(AxHorverQuoteView::kPageTypeBlockRows);
    table_->setQuoteDelegate(this, this);
    table_->setScrolldelegate(this, this);
    layoutStrip();
    selectRanking(0);
}

AxMarketListPage::~AxMarketListPage() { AxNetworkController::removeNetworkListener(this); }

bool AxMarketListPage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentDidDisappear || sel == AxSel::SendRequest ||
           AxViewPage::respondsTo(sel);
}

void AxMarketListPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (!table_)
        return;
    strip_->setFrame(axp::Rect(0, 0, frame.width(), kStripHeight));
    table_->setFrame(axp::Rect(0, kStripHeight, frame.width(), frame.height() - kStripHeight));
    layoutStrip();
}

void AxMarketListPage::layoutStrip()
{
    // Each tab takes its caption's width and an equal share of what is left, so that a
    // long caption ("股转系统") is not cut where an even split would leave it too narrow.
    QList<axp::Button*> all;
    for (axp::Button* b : tabs_)
        all.append(b);
    if (shareTransfer_)
        all.append(shareTransfer_);
    QList<qreal> widths;
    qreal used = 0;
    for (axp::Button* b : all) {
        const qreal w = b ? QFontMetricsF(b->titleLabel()->font()).horizontalAdvance(b->titleForState(axp::ControlStateNormal)) : 0;
        widths.append(w);
        used += w;
    }
    const qreal total = strip_->frame().width();
    const qreal spare = all.isEmpty() ? 0 : std::max<qreal>(0, total - used) / all.size();
    const qreal scale = used > total && used > 0 ? total / used : 1;
    qreal x = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const qreal w = widths[i] * scale + spare;
        if (all[i])
            all[i]->setFrame(axp::Rect(x, 0, w, kStripHeight));
        x += w;
    }
    for (qsizetype i = 0; i < tabs_.size(); ++i)
        if (tabs_[i])
            tabs_[i]->setSelected(i == current_);
}

void AxMarketListPage::componentDidDisplay()
{
    sendRequest();
    refreshTimer_.start(AxQuoteRows::refreshIntervalMs(), true, [this] { sendRequest(); }, this);
}

void AxMarketListPage::componentDidDisappear()
{
    refreshTimer_.invalidate();
    AxNetworkController::removeNetworkListener(this);
}

void AxMarketListPage::selectRanking(int index)
{
    if (index < 0 || index >= int(ranks_.size()))
        return;
    current_ = index;
    begin_ = 0;
    layoutStrip();
    // A block tab shows the block columns, every other tab the quote columns.
    table_->setHeadStringArray(ranks_[std::size_t(index)].blocks ? blockHeads() : AxQuoteRows::quoteHeads());
    table_->setContentDataArray({});
    sendRequest();
}

void AxMarketListPage::sendRequest()
{
    const Ranking& r = ranks_[std::size_t(current_)];
    AxQuoteRows::askRankingPage(this, kSenderId, r.marketType, r.colId, r.order, begin_,
                                r.blocks ? blockFields() : AxQuoteRows::quoteFields());
}

bool AxMarketListPage::onNetResponse(AxNetEvent& event)
{
    if (event.getSenderId() != kSenderId)
        return false;
    // On a failure the rows of the last answer stay.
    const auto answer = AxQuoteRows::rankingAnswerOf(event);
    const AxAnsCustomSort* data = answer ? answer->getAnsCustomSortData() : nullptr;
    if (!data)
        return true;
    const Ranking& r = ranks_[std::size_t(current_)];
    if (r.blocks) {
        QList<AxBlockIndexBusinessData> blocks;
        if (data->getSortData())
            for (const AxQurnSortData& d : *data->getSortData())
                blocks.append(blockOf(d.fieldBean));
        table_->setBlockIndexBusinessArray(blocks);
        table_->onBlockDataCome();
        return true;
    }
    QList<AxHorverQuoteRow> rows = AxQuoteRows::rowsOfCustomSort(*data);
    QList<AxCodeInfo> codes;
    for (const AxHorverQuoteRow& row : rows)
        codes.append(row.codeInfo);
    table_->setCodeInfoArray(codes);
    table_->setContentDataArray(rows);
    return true;
}

void AxMarketListPage::selectRowIndex(int row)
{
    const Ranking& r = ranks_[std::size_t(current_)];
    if (r.blocks) {
        const auto& blocks = table_->blockIndexBusinessArray();
        if (row < 0 || row >= blocks.size())
            return;
        QVariantMap params{{QStringLiteral("blockinfo"), QVariant::fromValue(blocks[row])}};
        if (QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("blockClassificationPage"), params,
                                                                      QStringLiteral("blockClassificationPage")))
            AxViewController::sharedManager().addPageToTop(page);
        return;
    }
    if (row >= 0 && row < table_->codeInfoArray().size())
        AxQuoteRows::openCompositePage(table_->codeInfoArray(), row);
}

void AxMarketListPage::scrollToPrePage()
{
    if (begin_ == 0)
        return;
    begin_ = std::max(0, begin_ - AxHorverQuoteView::kPageRows);
    sendRequest();
}

void AxMarketListPage::scrollToNextPage()
{
    // A block tab's rows are held as blocks, every other tab's as quote rows.
    const bool blocks = ranks_[std::size_t(current_)].blocks;
    const qsizetype shown = blocks ? table_->blockIndexBusinessArray().size() : table_->contentDataArray().size();
    if (shown < AxHorverQuoteView::kPageRows)
        return; // the last page
    begin_ += AxHorverQuoteView::kPageRows;
    sendRequest();
}

} // namespace ax
