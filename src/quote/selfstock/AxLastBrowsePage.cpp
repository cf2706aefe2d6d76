#include "quote/selfstock/AxLastBrowsePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Screen.h"
#include "quote/market/AxQuoteRows.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/selfstock/AxSelfStockStore.h"

namespace ax {

AX_REGISTER_FACTORY(AxLastBrowsePage, "createAxLastBrowsePage:", &AxLastBrowsePage::createAxLastBrowsePage);

QObject* AxLastBrowsePage::createAxLastBrowsePage(const QVariant&)
{
    return new AxLastBrowsePage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxLastBrowsePage::AxLastBrowsePage(const axp::Rect& frame) : AxViewPage(frame)
{
    setTitle(QStringLiteral("最近浏览"));
    setPageCacheType(AxPageCacheMarketStack);
    setMenuSource(AxMenuItemInfo::menuListWithSelectedMenuID(19));
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("quotemodel"), QStringLiteral("bg")));
    table_ = new AxBusinessLayoutView(axp::Rect(0, 0, frame.width(), frame.height()), this);
    table_->setHeadStringArray({QStringLiteral("现价"), QStringLiteral("涨跌"), QStringLiteral("涨幅")});
    table_->setSortType(0);
    table_->setPageType(8);
    table_->setLoadCodeInfoArray({});
    table_->setMultiPages(true);
    table_->setPageScrollDelegate(this, this);
    table_->setQuoteDelegate(this, this);
}

AxLastBrowsePage::~AxLastBrowsePage() = default;

bool AxLastBrowsePage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentDidDisappear || sel == AxSel::SendRequest ||
           AxViewPage::respondsTo(sel);
}

void AxLastBrowsePage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (table_)
        table_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxLastBrowsePage::componentDidDisappear() { table_->viewDidDisappear(); }

QList<AxCodeInfo> AxLastBrowsePage::getStockInPage(int page)
{
    loadCodeInfoArray_ = AxSelfStockStore::lastBrowseStocks();
    pageCodes_.clear();
    if (loadCodeInfoArray_.isEmpty()) {
        table_->setLoadCodeInfoArray({});
        table_->clear();
        AxViewController::sharedManager().displayNotification(QStringLiteral("无最近浏览记录!"));
        return pageCodes_;
    }
    for (qsizetype i = qsizetype(page - 1) * kPageRows; i < qsizetype(page) * kPageRows && i < loadCodeInfoArray_.size(); ++i)
        if (i >= 0)
            pageCodes_.append(loadCodeInfoArray_[i]);
    table_->setLoadCodeInfoArray(pageCodes_);
    table_->setPageItemCount(int(pageCodes_.size()));
    return pageCodes_;
}

void AxLastBrowsePage::sendRequest()
{
    getStockInPage(pageNumber_);
    if (!table_->loadCodeInfoArray().isEmpty())
        table_->sendRequest();
}

void AxLastBrowsePage::scrollToPrePage()
{
    if (!willScrollToPrePage())
        return;
    pageNumber_ = std::max(1, pageNumber_ - 1);
    sendRequest();
}

void AxLastBrowsePage::scrollToNextPage()
{
    if (!willScrollToNextPage())
        return;
    ++pageNumber_;
    sendRequest();
}

void AxLastBrowsePage::selectRowIndex(int row)
{
    if (row >= 0 && row < table_->codeInfoArray().size())
        AxQuoteRows::openCompositePage(table_->codeInfoArray(), row);
}

} // namespace ax
