#include "quote/selfstock/AxNewSelfStockPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/Timer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "quote/market/AxQuoteRows.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/answers/AxQuoteSort.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/protocol/records/AxRealtimeRecords.h"
#include "quote/selfstock/AxSelfStockStore.h"

#include <QDebug>
#include <QUrl>
#include <algorithm>

namespace ax {

AX_REGISTER_FACTORY(AxNewSelfStockPage, "createSelfStockPage:", &AxNewSelfStockPage::createSelfStockPage);

namespace {

const std::vector<int> kFields = {1, 49, 2, 77, 50, 51, 47, 48, 46, 72, 93, 8, 118};
constexpr qreal kRefreshHeight = 50;

} // namespace

QObject* AxNewSelfStockPage::createSelfStockPage(const QVariant&)
{
    return new AxNewSelfStockPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxNewSelfStockPage::AxNewSelfStockPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setTitle(QStringLiteral("我的自选"));
    setNavigationStatus(3); // the page's own item: edit on the left, search on the right
    setPageCacheType(AxPageCacheSelfStockStack);
    setMenuSource(AxMenuItemInfo::menuListWithSelectedMenuID(18));
    setBackgroundColor(Qt::white);
    header_ = new AxSelfStockHeaderView(axp::Rect(0, 0, frame.width(), AxSelfStockHeaderView::height()), this);
    header_->setDelegate(this, this);
    table_ = new axp::TableView(
        axp::Rect(0, AxSelfStockHeaderView::height(), frame.width(), frame.height() - AxSelfStockHeaderView::height()),
        axp::TableViewStyle::Plain, this);
    table_->setRowHeight(AxSelfStockCell::height());
    table_->setSeparatorColor(uiColor("#d6d6d7"));
    table_->setDataSource(this);
    table_->setDelegate(this);
    refreshHeader_ = new AxTableTopView1(axp::Rect(0, -kRefreshHeight, frame.width(), kRefreshHeight), table_);
    refreshHeader_->setObjectName(QStringLiteral("refreshHeader"));
    refreshHeader_->displayNotification(0, -1);
    setupNavitaionItem();
}

void AxNewSelfStockPage::scrollViewDidScroll(axp::ScrollView*)
{
    const double y = table_->contentOffset().y();
    if (refreshing_ || y >= 0)
        return;
    refreshHeader_->countForState(y);
    refreshHeader_->displayNotification(refreshHeader_->state(), -1);
}

void AxNewSelfStockPage::scrollViewDidEndDraggingWillDecelerate(axp::ScrollView*, bool)
{
    if (refreshing_ || refreshHeader_->state() != 2)
        return;
    refreshing_ = true;
    refreshHeader_->setState(3);
    refreshHeader_->displayNotification(3, -1);
    table_->setContentInset(axp::EdgeInsets{kRefreshHeight, 0, 0, 0});
    sendRequest();
    axp::after(2000, this, [this] { doneLoadingTableViewData(); });
}

void AxNewSelfStockPage::doneLoadingTableViewData()
{
    if (!refreshing_)
        return;
    refreshing_ = false;
    refreshHeader_->setState(0);
    refreshHeader_->displayNotification(0, -1);
    table_->setContentInset(axp::EdgeInsets{});
}

namespace {

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

void AxNewSelfStockPage::selectPage(int index)
{
    if (!segmentView_)
        return;
    segment_ = index == 1 ? 1 : 0;
    paintSegments();
    if (segment_ == 1) {
        navigationItem()->setLeftBarButtonItem(nullptr);
        navigationItem()->setRightBarButtonItem(nullptr);
        if (!informationWeb_) {
            // Above the bottom menu and below the navigation bar of a page of start-up height.
            const axp::Screen& screen = axp::Screen::main();
            informationWeb_ =
                new axp::WebView(axp::Rect(0, 0, screen.width(), screen.pageSize().height() - 44 - 49), this);
            informationWeb_->setObjectName(QStringLiteral("informationWeb"));
            informationWeb_->setScalesPageToFit(true);
            informationWeb_->setDelegate(this);
        }
        informationWeb_->setHidden(false);
        bringSubviewToFront(informationWeb_);
        loadNews();
        return;
    }
    // Off the page: the list shows again.
    if (informationWeb_)
        informationWeb_->setHidden(true);
    setupNavitaionItem();
    sendRequest();
}

void AxNewSelfStockPage::loadNews()
{
    informationWeb_->stopLoading();
    urlString_ = getMyStockUrl();
    if (urlString_.isEmpty())
        return;
    // Only a web address opens (http, https); any other shows the view's words for it.
    if (!informationWeb_->loadAddress(urlString_))
        qWarning().noquote() << QStringLiteral("self-stock news: refused address of scheme \"%1\"").arg(QUrl(urlString_).scheme());
}

void AxNewSelfStockPage::releaseInformationWeb()
{
    if (!informationWeb_)
        return;
    informationWeb_->setDelegate(nullptr);
    informationWeb_->stopLoading();
    delete informationWeb_;
    informationWeb_ = nullptr;
}

bool AxNewSelfStockPage::webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl& url, axp::WebViewNavigationType)
{
    const QString address = url.toString(QUrl::FullyEncoded);
    if (address == QLatin1String("about:blank"))
        return true;
    // Scripts, files and the application's own schemes go nowhere, even when the
    // address happens to contain the news address.
    if (!isWebAddress(url)) {
        qWarning().noquote() << QStringLiteral("self-stock news: refused link of scheme \"%1\"").arg(url.scheme());
        return false;
    }
    if (!urlString_.isEmpty() && address.contains(urlString_))
        return true;
    const axp::NavigationBar* bar = AxViewController::sharedManager().navigationBar();
    if (QObject* page = AxComponentFactory::createAndRegComponent(
            QStringLiteral("webInfoListPage"),
            QVariantMap{{QStringLiteral("url"), address},
                        {QStringLiteral("NavBgColor"), bar ? bar->backgroundColor() : QColor()},
                        {QStringLiteral("pageType"), QStringLiteral("webStock")}},
            QStringLiteral("webInfoListPage")))
        AxViewController::sharedManager().addPageToTop(page);
    return false;
}

void AxNewSelfStockPage::setupNavitaionItem()
{
    auto* edit = new axp::Button(axp::Rect(0, 6, 50, 31));
    edit->setTitle(QStringLiteral("编辑"));
    edit->setTitleColor(Qt::white);
    edit->setObjectName(QStringLiteral("navEditting"));
    edit->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navEditting(); }, this);
    navigationItem()->setLeftBarButtonItem(axp::BarButtonItem::withCustomView(edit));
    auto* search = new axp::Button(axp::Rect(0, 6, 49, 31));
    const axp::Image icon = AxConfigrationHelpers::getImgFile(QStringLiteral("top_icon_search"));
    if (icon.isNull()) { // a package without the picture still offers the search
        search->setTitle(QStringLiteral("搜索"));
        search->setTitleColor(Qt::white);
    } else {
        search->setImage(icon);
    }
    search->setObjectName(QStringLiteral("navSearch"));
    search->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navSearch(); }, this);
    navigationItem()->setRightBarButtonItem(axp::BarButtonItem::withCustomView(search));
    // With a news address configured: the list/news switch as the title, made once.
    if (segmentView_ || getMyStockUrl().isEmpty())
        return;
    segmentView_ = new axp::View(axp::Rect(0, 0, 130, 31));
    segmentView_->setBackgroundColor(Qt::transparent);
    const QString titles[] = {QStringLiteral(" 自 选 "), QStringLiteral(" 资 讯 ")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new axp::Button(axp::Rect(i * 65, 0, 65, 31), segmentView_);
        b->setTitle(titles[i]);
        b->setTitleColor(Qt::white);
        b->setTitleColor(uiColor("#c8161d"), axp::ControlStateSelected);
        b->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) { selectPage(i); }, this);
    }
    // A white-tinted switch: white outline, the chosen segment filled white.
    segmentView_->setBorderColor(Qt::white);
    segmentView_->setBorderWidth(1);
    segmentView_->setCornerRadius(4);
    paintSegments();
    navigationItem()->setTitleView(segmentView_);
}

void AxNewSelfStockPage::paintSegments()
{
    const QList<axp::View*> buttons = segmentView_->subviews();
    for (int i = 0; i < buttons.size(); ++i)
        if (auto* b = dynamic_cast<axp::Button*>(buttons[i])) {
            b->setSelected(i == segment_);
            b->setBackgroundColor(i == segment_ ? QColor(Qt::white) : QColor(Qt::transparent));
        }
}

void AxNewSelfStockPage::navEditting()
{
    if (QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("selfstockeditpage"), QVariant(),
                                                                  QStringLiteral("selfstockeditpage")))
        AxViewController::sharedManager().addPageToTop(page);
}

void AxNewSelfStockPage::navSearch() { AxViewController::sharedManager().displaySearchView(); }

AxNewSelfStockPage::~AxNewSelfStockPage()
{
    releaseInformationWeb();
    answers_.dropAll();
    AxNetworkController::removeNetworkListener(this);
    AxNetworkController::unregisterAutoPush(this);
}

bool AxNewSelfStockPage::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::ComponentDidDisappear || sel == AxSel::SendRequest ||
           AxViewPage::respondsTo(sel);
}

void AxNewSelfStockPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (!table_)
        return;
    header_->setFrame(axp::Rect(0, 0, frame.width(), AxSelfStockHeaderView::height()));
    table_->setFrame(
        axp::Rect(0, AxSelfStockHeaderView::height(), frame.width(), frame.height() - AxSelfStockHeaderView::height()));
}

void AxNewSelfStockPage::componentDidDisplay() { sendQuotedRequest(); }

void AxNewSelfStockPage::componentDidDisappear()
{
    // The news page is made again on the next switch to news.
    if (segment_ != 1)
        releaseInformationWeb();
    answers_.dropAll();
    AxNetworkController::removeNetworkListener(this);
    AxNetworkController::unregisterAutoPush(this);
}

QString AxNewSelfStockPage::listKey()
{
    QStringList codes;
    for (const AxCodeInfo& c : AxSelfStockStore::myStocks())
        codes << c.getCode() + QLatin1Char(':') + QString::number(c.codeTypePattern());
    codes.sort();
    return codes.join(QLatin1Char(','));
}

void AxNewSelfStockPage::followTheStore()
{
    const QList<AxCodeInfo> stored = AxSelfStockStore::myStocks();
    auto at = [&](const Row& r) { return stored.indexOf(AxCodeInfo(r->basicInfo().code(), std::int16_t(r->basicInfo().type()))); };
    auto gone = [&](const Row& r) {
        if (at(r) >= 0)
            return false;
        staleRows_.remove(rowKey(*r));
        return true;
    };
    const QList<Row> shown = selfStockList_;
    originStockList_.removeIf(gone);
    std::stable_sort(originStockList_.begin(), originStockList_.end(), [&](const Row& a, const Row& b) { return at(a) < at(b); });
    const bool sorted = orderState_ == 1 || orderState_ == 2 || orderState_ == 4 || orderState_ == 5;
    if (sorted && !sameList_)
        selfStockList_.removeIf(gone);
    else
        selfStockList_ = originStockList_;
    if (selfStockList_ != shown)
        table_->reloadData();
}

void AxNewSelfStockPage::sendQuotedRequest()
{
    // What another page did to the list (the edit page's deletions and moves) shows at
    // once; the stocks added meanwhile come with the answer.
    followTheStore();
    const QList<AxCodeInfo> stocks = AxSelfStockStore::myStocks();
    auto packet = std::make_shared<AxQuoteCustomSort>();
    for (const AxCodeInfo& c : stocks)
        packet->addCodeInfo(c);
    packet->setCount(static_cast<std::int16_t>(stocks.size()));
    packet->addFields(kFields);
    AxNetEvent event(packet);
    event.setSenderId(kQuoteSenderId);
    // A refresh still out is dropped: this one asks for the list as it is now.
    if (!answers_.send(event, kQuoteSenderId, listKey()))
        markRowsStale();
    // Stocks listed without rows yet: no empty-list picture while their quotes are out.
    if (selfStockList_.isEmpty())
        table_->reloadData();
}

bool AxNewSelfStockPage::onNetResponse(AxNetEvent& event)
{
    // An answer asked for a list the store no longer holds (a stock deleted or added
    // since) would bring back rows that are gone: neither it nor its failure counts.
    if (!answers_.takeFor(event, listKey()))
        return false;
    if (event.getErrorNO() != 0 || event.getReturnCode() != 0) {
        // The rows of the last answer stay, but not as live figures; the page stays
        // subscribed, so that it hears of the link coming back.
        markRowsStale();
        if (!selfStockList_.isEmpty())
            AxNetworkController::registerAutoPush(this);
        else
            table_->reloadData(); // no rows: the empty-list picture, as after an answer
        if (!AxNetworkController::isNetWorkReachable())
            AxViewController::sharedManager().displayNotification(QStringLiteral("未检测到可用网络,请检查网络是否畅通"));
        return false;
    }
    const AxByteData* body = event.getMessageBody();
    if (event.getSenderId() != kQuoteSenderId || !event.getErrorInfo().isEmpty() || !body)
        return false;
    AxQuoteCustomSort answer(AxFromStream{}, *body);
    const AxAnsCustomSort* data = answer.getAnsCustomSortData();
    if (!data || !data->getSortData())
        return false;
    QList<Row> rows;
    for (const AxQurnSortData& d : *data->getSortData()) {
        const AxFieldRowView& f = d.fieldBean;
        const AxCodeInfo code = f.codeInfo();
        auto r = std::make_shared<AxStockStaticInfo>();
        r->basicInfo().setName(f.text(1).value_or(QString()));
        r->setCode(code.getCode(), code.codeTypePattern());
        r->currentPrice = f.intValue(49);
        const int layout = r->basicInfo().layoutType();
        r->basicInfo().setPreviousPrice(layout == 7 || layout == 2 ? f.intValue(77) : f.intValue(2));
        r->fundInfo().totalShare = static_cast<float>(f.intValue(8));
        r->basicInfo().setStop(static_cast<std::int32_t>(f.intValue(118)));
        rows.append(r);
    }
    // The stored order: a server may answer in its own order; the page shows the list
    // as the user keeps it.
    const QList<AxCodeInfo> stored = AxSelfStockStore::myStocks();
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        auto at = [&](const Row& r) {
            const qsizetype i = stored.indexOf(AxCodeInfo(r->basicInfo().code(), std::int16_t(r->basicInfo().type())));
            return i < 0 ? stored.size() : i;
        };
        return at(a) < at(b);
    });
    originStockList_ = rows;
    selfStockList_ = rows;
    sameList_ = false;
    staleRows_.clear();
    AxNetworkController::registerAutoPush(this);
    switch (orderState_) {
    case 1: reorderPrice(0); header_->restorePriceTitle(); break;
    case 2: reorderPrice(1); header_->restorePriceTitle(); break;
    case 4: reorderChange(0); header_->restoreChangeTitle(); break;
    case 5: reorderChange(1); header_->restoreChangeTitle(); break;
    default:
        table_->reloadData();
        // The news follows the listed codes.
        if (informationWeb_ && segment_ == 1)
            loadNews();
        break;
    }
    doneLoadingTableViewData();
    return true;
}

QString AxNewSelfStockPage::changeText(const Row& r) const
{
    const AxStockBasicInfo& b = r->basicInfo();
    switch (columnChangeType_) {
    case 1: {
        const QString t = b.zhangdieOfNewPrice(r->currentPrice);
        return axp::leadingDouble(t) > 0 ? QStringLiteral("+") + t : t;
    }
    case 2: return r->zongshizhiOfNewPrice(r->currentPrice >= 1 ? r->currentPrice : b.previousPrice());
    default: {
        const QString t = b.zhangdiefuOfNewPrice(r->currentPrice);
        return axp::leadingDouble(t) > 0 ? QStringLiteral("+") + t : t;
    }
    }
}

float AxNewSelfStockPage::changeKey(const Row& r) const
{
    const AxStockBasicInfo& b = r->basicInfo();
    switch (columnChangeType_) {
    case 1: return float(axp::leadingDouble(b.zhangdieOfNewPrice(r->currentPrice)));
    case 2:
        return r->fundInfo().totalShare * float(r->currentPrice) * (b.HKMarket() ? 1000.f : 10.f);
    default: return float(axp::leadingDouble(b.zhangdiefuOfNewPrice(r->currentPrice)));
    }
}

void AxNewSelfStockPage::reorderPrice(std::int64_t direction)
{
    if (direction == 2) {
        selfStockList_ = originStockList_;
        sameList_ = true;
        orderState_ = 3;
    } else {
        orderState_ = direction == 0 ? 1 : 2;
        selfStockList_ = originStockList_;
        sameList_ = false;
        std::stable_sort(selfStockList_.begin(), selfStockList_.end(), [direction](const Row& a, const Row& b) {
            return direction == 0 ? a->currentPrice < b->currentPrice : a->currentPrice > b->currentPrice;
        });
    }
    table_->reloadData();
}

void AxNewSelfStockPage::reorderChange(std::int64_t direction)
{
    if (direction == 2) {
        selfStockList_ = originStockList_;
        sameList_ = true;
        orderState_ = 6;
    } else {
        orderState_ = direction == 0 ? 4 : 5;
        QList<std::pair<float, Row>> keyed;
        for (const Row& r : originStockList_)
            keyed.append({changeKey(r), r}); // keys made once, not per comparison
        std::stable_sort(keyed.begin(), keyed.end(), [direction](const auto& a, const auto& b) {
            return direction == 0 ? a.first < b.first : a.first > b.first;
        });
        selfStockList_.clear();
        for (const auto& k : keyed)
            selfStockList_.append(k.second);
        sameList_ = false;
    }
    table_->reloadData();
}

void AxNewSelfStockPage::cellColumnDisplayChangeTitle()
{
    static const QString titles[] = {QStringLiteral("涨跌幅"), QStringLiteral("涨跌额"), QStringLiteral("总市值")};
    columnChangeType_ = (columnChangeType_ + 1) % 3;
    if (orderState_ != 1 && orderState_ != 2)
        orderState_ = 0;
    header_->changeBtnTitleWithType(titles[columnChangeType_]);
    table_->reloadData();
}

QList<axp::Button*> AxNewSelfStockPage::swipeTableCellSwipeButtons(const axp::IndexPath&, int direction)
{
    if (direction != 1)
        return {};
    QList<axp::Button*> out;
    // Delete, then pin to top: icons without titles.
    for (const char* name : {"mystock_delete", "mystock_top"}) {
        auto* b = new axp::Button(axp::Rect(0, 0, 55, AxSelfStockCell::height()));
        b->setObjectName(QString::fromLatin1(name));
        b->setImage(AxConfigrationHelpers::getImgFile(QString::fromLatin1(name)), axp::ControlStateNormal);
        b->setBackgroundColor(uiColor("#e3e3e3"));
        out.append(b);
    }
    return out;
}

bool AxNewSelfStockPage::swipeTableCellTappedButtonAtIndex(const axp::IndexPath& path, int index, int direction)
{
    if (direction != 1 || path.row < 0 || path.row >= selfStockList_.size())
        return true;
    const Row r = selfStockList_[path.row];
    const AxCodeInfo code(r->basicInfo().code(), std::int16_t(r->basicInfo().type()));
    if (index == 1) {
        AxSelfStockStore::delMyStock(code); // saves and announces 4002
        delStockListAtIndex(path.row);
        // The refresh that is out asked for the list with this stock: ask for it as it is.
        if (answers_.waiting(kQuoteSenderId))
            sendQuotedRequest();
    } else if (index == 0) {
        AxSelfStockStore::insertMyStockForTop(code);
        moveStockListToTopWithIndex(path.row);
    }
    table_->reloadData();
    return true;
}

void AxNewSelfStockPage::delStockListAtIndex(int i)
{
    if (i < 0 || i >= selfStockList_.size())
        return;
    const Row r = selfStockList_[i];
    for (qsizetype k = 0; k < originStockList_.size(); ++k)
        if (originStockList_[k]->isEqualTo(*r)) {
            originStockList_.removeAt(k);
            break;
        }
    if (sameList_)
        selfStockList_ = originStockList_;
    else
        selfStockList_.removeAt(i);
}

void AxNewSelfStockPage::moveStockListToTopWithIndex(int i)
{
    if (i < 0 || i >= selfStockList_.size())
        return;
    const Row r = selfStockList_[i];
    for (qsizetype k = 0; k < originStockList_.size(); ++k)
        if (originStockList_[k]->isEqualTo(*r)) {
            originStockList_.move(k, 0);
            break;
        }
    if (sameList_)
        selfStockList_ = originStockList_;
    else
        selfStockList_.move(i, 0);
}

std::optional<QList<AxPushCode>> AxNewSelfStockPage::getAutoPushDataWithPushType(int)
{
    if (selfStockList_.isEmpty())
        return std::nullopt;
    QList<AxPushCode> out;
    for (const Row& r : selfStockList_) {
        const int layout = r->basicInfo().layoutType();
        if (layout == 3 || layout == 4 || layout == 8)
            continue; // Hong Kong rows take no pushes
        out.append(AxQuotePushDecoders::pushCodeOf(AxCodeInfo(r->basicInfo().code(), std::int16_t(r->basicInfo().type()))));
    }
    return out;
}

void AxNewSelfStockPage::onAutoPushDataArrived(const AxPushRecords& records)
{
    if (records.empty() || !isAutoPush_)
        return;
    for (const AxPushRecord& rec : records) {
        const AxRealtimeItemRef rt = AxQuotePushDecoders::realtimeOf(rec);
        if (!rt || !rt->getData())
            continue;
        const AxCodeInfo& code = rt->getCodeInfo();
        for (const Row& r : selfStockList_)
            if (r->basicInfo().code() == code.getCode() && r->basicInfo().type() == code.codeTypePattern()) {
                r->currentPrice = rt->getData()->getNewPrice();
                staleRows_.remove(rowKey(*r));
                break;
            }
    }
    table_->reloadData();
}

QString AxNewSelfStockPage::rowKey(const AxStockStaticInfo& r)
{
    return r.basicInfo().code() + QLatin1Char(':') + QString::number(r.basicInfo().type());
}

void AxNewSelfStockPage::markRowsStale()
{
    const qsizetype before = staleRows_.size();
    for (const Row& r : selfStockList_)
        staleRows_.insert(rowKey(*r));
    if (staleRows_.size() != before)
        table_->reloadData();
}

void AxNewSelfStockPage::onAutoPushLinkLost() { markRowsStale(); }

void AxNewSelfStockPage::onAutoPushLinkEstablished()
{
    if (!staleRows_.isEmpty())
        sendQuotedRequest();
}

bool AxNewSelfStockPage::isRowStale(int row) const
{
    return row >= 0 && row < selfStockList_.size() && staleRows_.contains(rowKey(*selfStockList_[row]));
}

QString AxNewSelfStockPage::getMyStockUrl() const
{
    QString tmpl;
    for (const QString& entry : AxConfigration::readConfigWithKey(QStringLiteral("information_source_url")).toString().split(QLatin1Char(','))) {
        const QStringList parts = entry.split(QStringLiteral("_url="));
        if (parts.size() >= 2 && parts[0] == QLatin1String("mystock"))
            tmpl = parts[1];
    }
    QStringList codes;
    for (const Row& r : selfStockList_)
        codes << r->basicInfo().code();
    const QString joined = codes.join(QLatin1Char(','));
    tmpl.replace(QStringLiteral("{full_stock_code}"), joined);
    tmpl.replace(QStringLiteral("{jy:full_stock_code}"), joined);
    tmpl.replace(QStringLiteral("{openid}"), AxConfigration::readUserDefaultWithKey(QStringLiteral("deviceId")).toString());
    tmpl.replace(QStringLiteral("{app_type}"), QStringLiteral("ios"));
    return QString::fromLatin1(QUrl::toPercentEncoding(tmpl, "/:?&=%,.-_~#"));
}

QStringList AxNewSelfStockPage::rowTexts(int row) const
{
    if (row < 0 || row >= selfStockList_.size())
        return {};
    const Row& r = selfStockList_[row];
    return {r->basicInfo().name(), r->basicInfo().code(), r->basicInfo().stringOfPrice(r->currentPrice), changeText(r)};
}

void AxNewSelfStockPage::showZeroButton(bool show)
{
    if (!show) {
        if (zeroButton_) {
            zeroButton_->deleteLater();
            zeroButton_->removeFromSuperview();
            zeroButton_ = nullptr;
            table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::SingleLine);
        }
        return;
    }
    if (zeroButton_)
        return;
    const axp::Screen& screen = axp::Screen::main();
    const qreal sw = screen.width(), sh = screen.height();
    auto search = [](axp::Control*) { AxViewController::sharedManager().displaySearchView(); };
    auto* zero = new axp::Button(axp::Rect(0, 0, sw, sh - 20 - 44 - 49), table_);
    zero->setObjectName(QStringLiteral("zeroButton"));
    zero->setBackgroundColor(uiColor("#eeeeee"));
    zero->addTarget(axp::ControlEventTouchUpInside, search, this);
    table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);

    const qreal side = sh / 5;
    auto* picture = new axp::Button(axp::Rect((sw - side) / 2, zero->frame().height() / 2 - side, side, side), zero);
    picture->setObjectName(QStringLiteral("zero_self_stock"));
    picture->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("zero_self_stock")));
    picture->addTarget(axp::ControlEventTouchUpInside, search, this);

    const QString text = QStringLiteral("添加自选股");
    const QFont font = axp::Font::systemFont(16);
    const axp::Size size = axp::sizeOfText(text, font);
    const qreal th = size.height(), tw = size.width() + th + 5;
    auto* add = new axp::Button(axp::Rect((sw - tw) / 2, picture->frame().bottom() + 2 * th, tw, th), zero);
    add->setObjectName(QStringLiteral("addSelfStock"));
    add->setTitle(text);
    add->titleLabel()->setFont(font);
    add->setTitleColor(uiColor("#676769"));
    add->setContentHorizontalAlignment(axp::ContentHorizontalAlignment::Left);
    add->setContentEdgeInsets(axp::EdgeInsets{0, th + 5, 0, 0});
    add->addTarget(axp::ControlEventTouchUpInside, search, this);
    auto* icon = new axp::ImageView(axp::Rect(0, 0, th, th), add);
    icon->setObjectName(QStringLiteral("add_remind"));
    icon->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("add_remind")));

    zeroButton_ = zero;
    AxNetworkController::unregisterAutoPush(this);
}

int AxNewSelfStockPage::tableViewNumberOfRowsInSection(axp::TableView*, int)
{
    // The empty-list picture says the list is empty: not while the quotes of stocks it
    // holds (added on another page) are still out.
    showZeroButton(selfStockList_.isEmpty() &&
                   (AxSelfStockStore::myStocks().isEmpty() || !answers_.waiting(kQuoteSenderId)));
    return int(selfStockList_.size());
}

axp::TableViewCell* AxNewSelfStockPage::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    auto* cell = static_cast<AxSelfStockCell*>(t->dequeueReusableCellWithIdentifier(AxSelfStockCell::identifier()));
    if (!cell)
        cell = new AxSelfStockCell();
    cell->setDelegate(this, this);
    cell->setSwipeDelegate(this, this);
    cell->setIndexPath(p);
    cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    const Row& r = selfStockList_[p.row];
    const AxStockBasicInfo& b = r->basicInfo();
    cell->setStockName(b.name());
    cell->setStockCode(b.code());
    cell->setPrice(b.stringOfPrice(r->currentPrice));
    cell->setChangeValue(b.stop() == 1 && columnChangeType_ != 2 ? QStringLiteral("停牌") : changeText(r));
    cell->setStatus(b.dataStatusOfPrice(r->currentPrice));
    cell->setStale(staleRows_.contains(rowKey(*r)));
    cell->showFlagWithType(b.layoutType());
    return cell;
}

void AxNewSelfStockPage::tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    t->deselectRowAtIndexPath(p, true);
    if (p.row < 0 || p.row >= selfStockList_.size())
        return;
    QList<AxCodeInfo> codes;
    for (const Row& r : selfStockList_)
        codes.append(AxCodeInfo(r->basicInfo().code(), std::int16_t(r->basicInfo().type())));
    AxViewController::sharedManager().navigateToCompositePageWithParam(AxQuoteRows::compositeParams(codes, p.row));
}

} // namespace ax
