#include "quote/selfstock/AxSelfStockPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "quote/market/AxQuoteRows.h"
#include "quote/protocol/answers/AxQuoteSort.h"
#include "quote/selfstock/AxSelfStockEditPage.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "quote/selfstock/AxSelfStockSync.h"
#include "widgets/hint/AxAlertStatusBarWidget.h"

namespace ax {

AX_REGISTER_FACTORY(AxSelfStockPage, "createSelfStockPage:", &AxSelfStockPage::createSelfStockPage);

namespace {

bool newsEnabled()
{
    try {
        return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-45"));
    } catch (...) {
        return false;
    }
}

QString titleOf(int id)
{
    switch (id) {
    case AxSelfStockPage::News: return QStringLiteral("自选资讯");
    case AxSelfStockPage::LastBrowse: return QStringLiteral("最近浏览");
    case AxSelfStockPage::Edit: return QStringLiteral("自选编辑");
    default: return QStringLiteral("自选行情");
    }
}

} // namespace

QObject* AxSelfStockPage::createSelfStockPage(const QVariant& param)
{
    const int id = int(axp::leadingInteger(param.toMap().value(QStringLiteral("mystock_itemID")).toString()));
    return new AxSelfStockPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()),
                               id == LastBrowse || id == News ? id : Quotes);
}

// The confirmation alerts' delegate.
class AxSelfStockPage::AlertHandler final : public axp::AlertViewDelegate {
public:
    explicit AlertHandler(AxSelfStockPage& p) : page_(p) {}
    void alertViewClickedButtonAtIndex(axp::AlertView* a, int index) override { page_.alertViewClickedButtonAtIndex(a, index); }

private:
    AxSelfStockPage& page_;
};

AxSelfStockPage::AxSelfStockPage(const axp::Rect& frame, int pageType)
    : AxViewPage(frame), pageType_(pageType), alertHandler_(std::make_unique<AlertHandler>(*this))
{
    setNavigationStatus(3);
    setPageCacheType(AxPageCacheSelfStockStack);
    setMenuSource(AxMenuItemInfo::menuListWithSelectedMenuID(18));
    setTitle(QStringLiteral("我的自选"));
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("quotemodel"), QStringLiteral("bg")));
    tabIds_ = {Quotes};
    if (newsEnabled())
        tabIds_ << News;
    tabIds_ << LastBrowse << Edit;
    strip_ = new axp::View(axp::Rect(0, 0, frame.width(), kStripHeight), this);
    strip_->setBackgroundColor(Qt::white);
    for (int id : tabIds_) {
        auto* b = new axp::Button(axp::Rect(), strip_);
        b->setTitle(titleOf(id));
        b->setTitleColor(uiColor("#454545"));
        b->setTitleColor(uiColor("#f24957"), axp::ControlStateSelected);
        b->addTarget(axp::ControlEventTouchUpInside, [this, id](axp::Control*) { itemDidSelectItem(id); }, this);
        tabs_.append(b);
    }
    grid_ = new AxHorverQuoteNewView(belowStrip(), this);
    grid_->setHeadStringArray(AxQuoteRows::quoteHeads());
    grid_->setSortType(0);
    grid_->setPageType(0);
    grid_->setMultiPage(false);
    grid_->setTotalLoad(true);
    grid_->setPageItemCount(20);
    grid_->setQuoteDelegate(this, this);
    layoutStrip();
}

AxSelfStockPage::~AxSelfStockPage()
{
    showNews(false);
    AxNetworkController::removeNetworkListener(this);
}

axp::Rect AxSelfStockPage::belowStrip() const
{
    return axp::Rect(0, kStripHeight, frame().width(), frame().height() - kStripHeight);
}

void AxSelfStockPage::showNews(bool show)
{
    if (newsPage_) {
        newsPage_->componentDidDisappear();
        newsPage_->removeFromSuperview();
        delete newsPage_.data();
    }
    if (grid_)
        grid_->setHidden(show);
    if (!show)
        return;
    // A new list each time: it loads its first page as it is made.
    QObject* made = AxComponentFactory::sharedManager().createComponent(
        QStringLiteral("selfstocksinfolistpage"), QVariantMap{{QStringLiteral("embedded"), true}});
    newsPage_ = qobject_cast<AxViewPage*>(made);
    if (!newsPage_) {
        delete made;
        return;
    }
    addSubview(newsPage_);
    newsPage_->setFrame(belowStrip());
    newsPage_->adjustForContentSize(belowStrip().size());
}

bool AxSelfStockPage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentDidDisappear || sel == AxSel::SendRequest ||
           AxViewPage::respondsTo(sel);
}

void AxSelfStockPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (!grid_)
        return;
    strip_->setFrame(axp::Rect(0, 0, frame.width(), kStripHeight));
    grid_->setFrame(belowStrip());
    if (newsPage_) {
        newsPage_->setFrame(belowStrip());
        newsPage_->adjustForContentSize(belowStrip().size());
    }
    layoutStrip();
}

void AxSelfStockPage::layoutStrip()
{
    const qreal w = strip_->frame().width() / std::max<qsizetype>(tabs_.size(), 1);
    for (qsizetype i = 0; i < tabs_.size(); ++i)
        if (tabs_[i]) {
            tabs_[i]->setFrame(axp::Rect(i * w, 0, w, kStripHeight));
            tabs_[i]->setSelected(tabIds_[i] == pageType_);
        }
}

void AxSelfStockPage::componentDidDisplay()
{
    if (pageType_ == Edit)
        pageType_ = lastPageType_;
    if (!refreshed_)
        refreshed_ = connect(grid_, &AxHorverQuoteNewView::marketRefreshed, this, &AxSelfStockPage::notifyShowRefreshInfo);
    layoutStrip();
    if (pageType_ == News) {
        setTitle(titleOf(News));
        showNews(true);
        return;
    }
    bLastBrowserCodes_ = pageType_ == LastBrowse;
    if (bLastBrowserCodes_)
        setTitle(titleOf(LastBrowse));
    sendRequest();
}

void AxSelfStockPage::notifyShowRefreshInfo()
{
    AxAlertStatusBarWidget::showHintWithStatus(
        QStringLiteral("自选行情更新成功 %1").arg(axp::formatExchange(axp::exchangeNow(), QStringLiteral("HH:mm:ss"))));
}

void AxSelfStockPage::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    disconnect(refreshed_);
    refreshed_ = {};
    grid_->viewDidDisappear();
    if (newsPage_)
        newsPage_->componentDidDisappear();
}

void AxSelfStockPage::itemDidSelectItem(int tabId)
{
    lastPageType_ = pageType_;
    pageType_ = tabId;
    bNeedMessageNull_ = true;
    if (tabId == Edit) {
        if (QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("selfstockeditpage"), QVariant(),
                                                                      QStringLiteral("selfstockeditpage"))) {
            AxMessage m;
            m.setNumber(2003);
            m.setSender(this);
            m.params().insert(QStringLiteral("targetpage"), AxMessage::objectValue(page));
            AxMessageCenter::sendMessage(m);
        }
        return;
    }
    setTitle(titleOf(tabId));
    layoutStrip();
    showNews(tabId == News);
    if (tabId == News)
        return;
    bLastBrowserCodes_ = tabId == LastBrowse;
    grid_->setItemSelect(true);
    sendRequest();
}

void AxSelfStockPage::loadCodes()
{
    loadCodeInfoArray_ = bLastBrowserCodes_ ? AxSelfStockStore::lastBrowseStocks() : AxSelfStockStore::myStocks();
    if (bNeedMessageNull_ && loadCodeInfoArray_.isEmpty())
        AxViewController::sharedManager().displayNotification(bLastBrowserCodes_ ? QStringLiteral("无最近浏览记录!")
                                                                                 : QStringLiteral("没有添加自选股!"));
    bNeedMessageNull_ = false;
}

void AxSelfStockPage::sendRequest()
{
    loadCodes();
    // Every code in one request.
    grid_->setAllCodeInfoArray(loadCodeInfoArray_);
    grid_->setLoadCodeInfoArray(loadCodeInfoArray_);
    grid_->setPageItemCount(int(loadCodeInfoArray_.size()));
    grid_->sendRequest();
}

// The self-stock page tells a done upload or download in the banner and a failed one in
// a message box (the edit page uses a message box for both); after a download its grid
// asks its quotes again.
bool AxSelfStockPage::onNetResponse(AxNetEvent& event)
{
    const AxSelfStockSyncFlight::Kind kind = sync_.take(event);
    if (kind == AxSelfStockSyncFlight::Kind::Upload) {
        const bool ok = AxSelfStockSync::isUploadSuccess(event);
        if (ok)
            AxViewController::sharedManager().displayNotification(QStringLiteral("上传自选完成"));
        else
            AxConfigrationHelpers::MessageBox(QStringLiteral("上传自选失败"));
        return ok;
    }
    if (kind == AxSelfStockSyncFlight::Kind::Download) {
        const auto list = AxSelfStockSync::readDownload(event);
        if (!list) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("下载自选失败"));
            return false;
        }
        AxSelfStockStore::setMyStock(*list);
        sendRequest();
        AxViewController::sharedManager().displayNotification(QStringLiteral("下载自选完成"));
        return true;
    }
    return false;
}

void AxSelfStockPage::selectRowIndex(int row)
{
    if (row >= 0 && row < grid_->codeInfoArray().size())
        AxQuoteRows::openCompositePage(grid_->codeInfoArray(), row);
}

void AxSelfStockPage::menuBarClickedWithMenuID(int menuId)
{
    if (menuId == 4097) {
        itemDidSelectItem(Edit);
        return;
    }
    if (menuId != AxSelfStockEditPage::kMenuUpload && menuId != AxSelfStockEditPage::kMenuDownload)
        return;
    auto* alert = new axp::AlertView(QStringLiteral("提示"),
                                     menuId == AxSelfStockEditPage::kMenuUpload ? AxSelfStockEditPage::uploadQuestion()
                                                                                : AxSelfStockEditPage::downloadQuestion(),
                                     alertHandler_.get(), QString(), {QStringLiteral("确定"), QStringLiteral("取消")});
    alert->show();
}

void AxSelfStockPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) { sync_.sendChosen(alert->message(), index, this); }
void AxSelfStockPage::uploadSelfStocks() { sync_.send(AxSelfStockSyncFlight::Kind::Upload, this); }
void AxSelfStockPage::downloadSelfStocks() { sync_.send(AxSelfStockSyncFlight::Kind::Download, this); }

} // namespace ax
