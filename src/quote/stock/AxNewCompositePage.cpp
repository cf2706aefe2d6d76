#include "quote/stock/AxNewCompositePage.h"
#include "quote/stock/blocks/AxRelativeBlockView.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "network/AxNetEvent.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxNetworkController.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "platform/NumberText.h"
#include "platform/Timer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/records/AxRealtimeRecords.h"

#include <QDebug>
#include <QUrl>

namespace ax {

// Presents the landscape chart screen as a controller's view; the screen is laid out
// over the window it covers and asks for its data once shown.
class AxLandscapeChartHost final : public axp::ViewController {
public:
    ~AxLandscapeChartHost() override { delete chart_.data(); }
    AxNewCompositeHorizontalController* chart()
    {
        view();
        return chart_;
    }
    void loadView() override
    {
        chart_ = new AxNewCompositeHorizontalController();
        setView(chart_);
    }
    void viewDidAppear(bool) override
    {
        chart_->layoutScreenWithRect(chart_->frame());
        chart_->viewDidAppear();
    }
    void viewDidDisappear(bool) override { chart_->viewDidDisappear(); }

private:
    QPointer<AxNewCompositeHorizontalController> chart_;
};

AX_REGISTER_FACTORY(AxNewCompositePage, "createPage:", &AxNewCompositePage::createPage);
extern const bool kAxNewCompositePageRegistered = true;

using namespace stockui;

namespace {

AxNewCompositePage::PageOpener& opener()
{
    static AxNewCompositePage::PageOpener o;
    return o;
}
std::function<void(const QString&)>& notifier()
{
    static std::function<void(const QString&)> n;
    return n;
}
AxSelfStockService*& selfStock()
{
    static AxSelfStockService* s = nullptr;
    return s;
}
AxLastBrowseService*& lastBrowse()
{
    static AxLastBrowseService* s = nullptr;
    return s;
}

constexpr double kTabsHeight = 35, kWebHeight = 260;

const char* const kCapitalPath = "/trade_gawm/stock/capital_pie_chart_app.html?stock_code={full_stock_code}&prod=prvkhtml5"
                                 "&chnl=html5wenk&user_impType=weixin&openid={openid}";
const char* const kNewsPath = "/trade_gawm/stock/news_app.html?stock_code={full_stock_code}&prod=prvkhtml5&chnl=html5wenk"
                              "&user_impType={app_type}&openid={openid}";
const char* const kF10Path = "/trade_gawm/stock/stocks_business_app.html?stock_code={full_stock_code}&prod=prvkhtml5"
                             "&chnl=html5wenk&user_impType={app_type}&openid={openid}";

QString escaped(const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s, "/:?&=#%{}._-~+,;@!$'()*[]")); }

} // namespace

void AxSelfStockService::install(AxSelfStockService* s) { selfStock() = s; }
AxSelfStockService* AxSelfStockService::installed() { return selfStock(); }

AxSelfStockService::Change AxSelfStockService::toggle(const QString& code, int type, const QString& name, bool inList)
{
    AxSelfStockService* list = installed();
    Change c;
    if (inList) {
        c.done = list && list->delMyStockWithCode(code, type);
        c.banner = (c.done ? QStringLiteral("%1 删除成功") : QStringLiteral("%1 删除失败")).arg(name);
    } else {
        c.done = list && list->addMyStockWithCode(code, type);
        c.banner = (c.done ? QStringLiteral("%1 添加成功") : QStringLiteral("%1 添加失败")).arg(name);
    }
    return c;
}
QString AxSelfStockService::notReadyText() { return QStringLiteral("行情加载中，请稍后再试"); }
void AxLastBrowseService::install(AxLastBrowseService* s) { lastBrowse() = s; }
AxLastBrowseService* AxLastBrowseService::installed() { return lastBrowse(); }

void AxNewCompositePage::setPageOpener(PageOpener o) { opener() = std::move(o); }
void AxNewCompositePage::setNotifier(std::function<void(const QString&)> n) { notifier() = std::move(n); }

QString AxNewCompositePage::informationHost()
{
    const QString configured = AxConfigration::readConfigWithKey(QStringLiteral("information_server_host")).toString();
    // The device id travels in these addresses: the server is reached over TLS only.
    return configured.startsWith(QLatin1String("https://")) ? configured : QStringLiteral("https://info.example.com");
}

QObject* AxNewCompositePage::createPage(const QVariant& param)
{
    const QVariantMap p = param.toMap();
    auto* page = new AxNewCompositePage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    if (p.contains(QStringLiteral("codeList")))
        page->setCodeList(p.value(QStringLiteral("codeList")).toList(), p.value(QStringLiteral("codeIndex")).toInt());
    else if (p.value(QStringLiteral("basicInfo")).canConvert<std::shared_ptr<AxStockBasicInfo>>()) {
        auto b = p.value(QStringLiteral("basicInfo")).value<std::shared_ptr<AxStockBasicInfo>>();
        page->setBasicInfo(b);
        if (b)
            page->updateWithCodeInfo(AxCodeInfo(b->code(), std::int16_t(b->type())));
    } else if (p.contains(QStringLiteral("stock_code")))
        page->stockCode_ = p.value(QStringLiteral("stock_code")).toString();
    page->recordBrowsed();
    return page;
}

void AxNewCompositePage::recordBrowsed()
{
    if (!hasStock_)
        return;
    if (AxLastBrowseService* s = AxLastBrowseService::installed()) {
        const AxStockBasicInfo& b = staticInfo_.basicInfo();
        s->addLastBrowseStock(AxCodeInfo(b.code(), std::int16_t(b.type())));
    }
}

AxNewCompositePage::AxNewCompositePage(const axp::Rect& frame) : AxViewPage(frame)
{
    const double W = axp::Screen::main().width(), H = axp::Screen::main().height();
    setNavigationStatus(0);
    setMenuStatus(2);
    AxViewPage::setTitle(QStringLiteral("综合屏"));
    setBackgroundColor(hex("#eeeeee"));
    loader_ = std::make_unique<AxCompositeNetEvent>();
    loader_->setDelegate(this);
    getCodeInfoUrl();

    scrollView_ = new axp::ScrollView(axp::Rect(0, 0, W, H - 20 - 44 - 49), this);
    scrollView_->setBackgroundColor(hex("#eeeeee"));
    scrollView_->setBounces(false);
    scrollView_->setContentSize(axp::Size(W, AxCompositeHeadView::height() + kTabsHeight + kWebHeight));

    titleView_ = AxStockTitleView::forPage(W, this, [this] { preCodePress(); }, [this] { nextCodePress(); });
    if (auto* item = navigationItem())
        item->setTitleView(titleView_);

    headView_ = new AxCompositeHeadView(axp::Rect(0, 0, W, AxCompositeHeadView::height()), scrollView_);
    headView_->setDelegate(this);

    QStringList tabs{QStringLiteral("新闻"), QStringLiteral("公告"), QStringLiteral("研报")};
    if (!webUrlDic_.value(QStringLiteral("capital")).isEmpty())
        tabs << QStringLiteral("资金");
    informationBtnsView_ = new AxStockSegmentBar(axp::Rect(0, headView_->bottom(), W, kTabsHeight), tabs, scrollView_);
    informationBtnsView_->onChange = [this](int i) { infoBtnClick(i); };

    customBar_ = new AxIndividualShareMenuView(axp::Rect(0, H - 20 - 44 - 49, W, 49), this);
    customBar_->setDelegate(this);

    // The quote-data pop-up.
    girdMoreViewBG_ = new axp::Control(axp::Rect(0, 0, W, H), this);
    girdMoreViewBG_->setBackgroundColor(QColor(0, 0, 0, 128));
    girdMoreViewBG_->setHidden(true);
    girdMoreViewBG_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { gridMoreViewClose(); }, this);
    girdMoreView_ = new axp::View(axp::Rect((W - 256) / 2, 156, 256, 254), girdMoreViewBG_);
    girdMoreView_->setBackgroundColor(Qt::white);
    girdMoreView_->setCornerRadius(3);
    auto* boxTitle = makeLabel(girdMoreView_, axp::Rect(39, 0, 177, 40), kValue, 15, axp::TextAlignment::Center);
    boxTitle->setText(QStringLiteral("行情数据"));
    auto* line = new axp::View(axp::Rect(0, 39, 177, 1), boxTitle);
    line->setBackgroundColor(kBorder);
    auto* close = new axp::Button(axp::Rect(220, 0, 36, 36), girdMoreView_);
    close->setImage(axp::Image::named(QStringLiteral("gird_more_close")));
    close->setTitle(QStringLiteral("×"));
    close->setTitleColor(kHint);
    close->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { gridMoreViewClose(); }, this);
    infoPaneView_ = new AxInfoPaneView(axp::Rect(0, 56, 256, 182), girdMoreView_);
    infoPaneView_->setBackgroundColor(Qt::white);

    // The transparent layer of the "more" menu.
    moreBtnBackView_ = new axp::Control(axp::Rect(0, 0, W, H - 20 - 44 - 49), this);
    moreBtnBackView_->setBackgroundColor(Qt::transparent);
    moreBtnBackView_->setHidden(true);
    moreBtnBackView_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { moreBtnBackViewClick(); }, this);
}

AxNewCompositePage::~AxNewCompositePage()
{
    if (horizontalHost_) {
        horizontalHost_->chart()->setDelegate(nullptr);
        horizontalHost_->dismissViewControllerAnimated(false);
    }
    removeWebView();
    loader_->clearEvent();
    loader_->setDelegate(nullptr);
}

bool AxNewCompositePage::isLayout(std::initializer_list<int> kinds) const
{
    if (!hasStock_)
        return false;
    const int k = staticInfo_.basicInfo().layoutType();
    for (int x : kinds)
        if (x == k)
            return true;
    return false;
}

// --- security and code list ------------------------------------------------------------------

std::shared_ptr<AxStockBasicInfo> AxNewCompositePage::basicInfoOf(const QVariant& e)
{
    if (e.canConvert<std::shared_ptr<AxStockBasicInfo>>())
        return e.value<std::shared_ptr<AxStockBasicInfo>>();
    const QVariantMap m = e.toMap();
    if (m.contains(QStringLiteral("code")))
        return std::make_shared<AxStockBasicInfo>(m.value(QStringLiteral("name")).toString(),
                                                  m.value(QStringLiteral("code")).toString(),
                                                  m.value(QStringLiteral("type")).toInt());
    if (e.canConvert<AxCodeInfo>()) {
        const AxCodeInfo c = e.value<AxCodeInfo>();
        return std::make_shared<AxStockBasicInfo>(QString(), c.getCode(), c.getCodeType());
    }
    return nullptr;
}

void AxNewCompositePage::setCodeList(const QVariantList& list, int index)
{
    if (list.isEmpty())
        return;
    switchCodeList_ = list;
    codeIndex_ = index >= 0 && index < list.size() ? index : 0;
    updateTitleButtons();
    auto b = basicInfoOf(list.at(codeIndex_));
    setBasicInfo(b);
    if (b)
        updateWithCodeInfo(AxCodeInfo(b->code(), std::int16_t(b->type())));
}

void AxNewCompositePage::updateTitleButtons()
{
    titleView_->leftButton()->setEnabled(codeIndex_ > 0);
    titleView_->rightButton()->setEnabled(codeIndex_ < switchCodeList_.size() - 1);
}

void AxNewCompositePage::setBasicInfo(std::shared_ptr<AxStockBasicInfo> b)
{
    if (!b || (hasStock_ && staticInfo_.basicInfoPtr() == b))
        return;
    staticInfo_ = AxStockStaticInfo(b, nullptr);
    hasStock_ = true;
    loader_->configStock(staticInfo_);
    const AxStockBasicInfo& bi = *b;
    int trade = AxIndividualShareMenuView::kTradeChoice;
    if (bi.threeBoad() || bi.HKMarket())
        trade = AxIndividualShareMenuView::kTradeOrdinary;
    else if (bi.isOptionMarket())
        trade = AxIndividualShareMenuView::kTradeOption;
    else if (bi.future())
        trade = AxIndividualShareMenuView::kTradeFutures;
    customBar_->setAppointTradeType(trade);
    customBar_->setTradeable(!bi.index());
    AxSelfStockService* self = AxSelfStockService::installed();
    isInMyStock_ = self && self->isMyStockContainCode(bi.code(), bi.type());
    customBar_->setIsInSelfStock(isInMyStock_);
    setMoreViewTitleArray();
    const bool index = isLayout({1, 3});
    informationBtnsView_->setHidden(index);
    if (index) {
        removeWebView();
        scrollView_->setContentSize(axp::Size(scrollView_->width(), AxCompositeHeadView::height()));
    } else {
        scrollView_->setContentSize(
            axp::Size(scrollView_->width(), AxCompositeHeadView::height() + kTabsHeight + kWebHeight));
        loadWebView(currentButIndex_);
    }
    const bool small = bi.index() || bi.isOptionMarket();
    girdMoreView_->setHeight(small ? 228 : 254);
    infoPaneView_->setHeight(small ? 156 : 182);
    titleView_->setName(bi.name());
    titleView_->setCode(bi.code());
}

void AxNewCompositePage::updateWithCodeInfo(const AxCodeInfo& c) { headView_->updateWithCodeInfo(c); }

void AxNewCompositePage::preCodePress()
{
    if (codeIndex_ <= 0)
        return;
    --codeIndex_;
    codeChanged(switchCodeList_.at(codeIndex_));
}

void AxNewCompositePage::nextCodePress()
{
    if (codeIndex_ >= switchCodeList_.size() - 1)
        return;
    ++codeIndex_;
    codeChanged(switchCodeList_.at(codeIndex_));
}

void AxNewCompositePage::codeChanged(const QVariant& element)
{
    updateTitleButtons();
    auto b = basicInfoOf(element);
    if (!b)
        return;
    setBasicInfo(b);
    recordBrowsed();
    if (isLayout({4, 1, 3, 8}))
        headView_->hideChartTradePangeView();
    else
        headView_->showChartTradePangeView();
    headView_->updateWithCodeInfo(AxCodeInfo(b->code(), std::int16_t(b->type())));
    showMore(false);
    headView_->showNewSecurity(loader_->trendDataPackPtr(), loader_->klineDataPackPtr());
    sendRequest();
}

// --- showing and requests ------------------------------------------------------------------------

void AxNewCompositePage::componentWillDisplay()
{
    if (!hasStock_)
        return;
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    headView_->updateWithCodeInfo(AxCodeInfo(b.code(), std::int16_t(b.type())));
    if (isLayout({1, 3, 4, 8}))
        headView_->hideChartTradePangeView();
    AxSelfStockService* self = AxSelfStockService::installed();
    isInMyStock_ = self && self->isMyStockContainCode(b.code(), b.type());
    customBar_->setIsInSelfStock(isInMyStock_);
}

void AxNewCompositePage::componentDidDisplay()
{
    const QString hintKey = QStringLiteral("is_switch_cross_screen");
    if (AxConfigration::readConfigWithKey(hintKey).toString() != QLatin1String("1")) {
        // The landscape hint appears once per installation.
        AxConfigration::writeConfigWithKey(hintKey, QStringLiteral("1"));
        viewForSwitchCrossScreen_ = new axp::Control(axp::Rect(0, 0, width(), height()), this);
        viewForSwitchCrossScreen_->setBackgroundColor(QColor(0, 0, 0, 0x66));
        auto* image = new axp::ImageView(axp::Image::named(QStringLiteral("ax_switch_cross_screen")), viewForSwitchCrossScreen_);
        const axp::Rect c = headView_->headChartView()->container()->convertRectToView(
            headView_->headChartView()->container()->bounds(), this);
        image->setFrame(axp::Rect(c.center().x() - 150, c.center().y() - 65, 300, 130));
        viewForSwitchCrossScreen_->addTarget(axp::ControlEventTouchUpInside,
                                             [this](axp::Control*) { tapSwitchCrossScreenView(); }, this);
    }
    // The chart stays on the segment the customer chose (日K, 月K …) when the page shows
    // again: back from a page it opened, or with the link back after an outage. Only
    // another security starts on the trend (showNewSecurity), and sendRequest asks the
    // chosen segment's bars again.
    if (!stockCode_.isEmpty() && !hasStock_) {
        // Only a code was given: ask what it is first.
        auto q = std::make_shared<AxQurnStockExQuery>();
        q->setType(0);
        q->setCode(stockCode_);
        AxNetEvent ev(q);
        ev.setSenderId(kSenderStockInfo);
        AxNetworkController::sendRequest(ev, this);
        return;
    }
    sendRequest();
}

void AxNewCompositePage::tapSwitchCrossScreenView()
{
    if (!viewForSwitchCrossScreen_)
        return;
    viewForSwitchCrossScreen_->deleteLater();
    viewForSwitchCrossScreen_->setHidden(true);
    viewForSwitchCrossScreen_ = nullptr;
}

bool AxNewCompositePage::onNetResponse(AxNetEvent& e)
{
    if (e.getReturnCode() != 0 || e.getErrorNO() != 0) {
        headView_->refreshDisplay();
        return false;
    }
    const AxByteData* body = e.getMessageBody();
    if (!body)
        return false;
    AxTablePacket table(AxFromStream{}, *body);
    if (table.isBrokenAnswer())
        return false;
    auto rowCode = [&] {
        return std::make_shared<AxStockBasicInfo>(table.getStringValue(QStringLiteral("stock_name")).value_or(QString()),
                                                  table.getStringValue(QStringLiteral("stock_code")).value_or(QString()),
                                                  int(table.getLongValue(QStringLiteral("stock_type"))));
    };
    if (e.getSenderId() == kSenderStockInfo) {
        if (table.getRowCount() < 2)
            return true;
        table.beforeFirst();
        table.nextRow();
        auto b = rowCode();
        if (b->code().isEmpty())
            return true;
        setCodeList({QVariant::fromValue(b)}, 0);
        headView_->updateWithCodeInfo(AxCodeInfo(b->code(), std::int16_t(b->type())));
        sendRequest();
    } else if (e.getSenderId() == kSenderNeighbours) {
        if (table.getRowCount() < 2 || !hasStock_)
            return true;
        const AxNeighbourList n = axNeighbourListOf(table, staticInfo_.basicInfoPtr());
        setCodeList(n.list, n.index);
    }
    return true;
}

void AxNewCompositePage::sendRequest()
{
    if (!hasStock_)
        return;
    if (switchCodeList_.isEmpty()) {
        axSendNeighbourQuery(staticInfo_.basicInfo(), kSenderNeighbours, this);
    }
    loader_->sendFieldRequest();
    loader_->sendTrendRequest();
    if (staticInfo_.basicInfo().isOptionMarket())
        loader_->sendRealtimeRequest();
    if (headView_->headChartView()->currentType() != 0) {
        headView_->startLoading();
        loader_->sendKlineRequestWithPeriod(klinePeriod_);
    }
}

void AxNewCompositePage::componentWillDisappear() { loader_->clearEvent(); }

void AxNewCompositePage::componentDidDisappear()
{
    showMore(false);
    AxNetworkController::removeNetworkListener(this);
}

// --- user actions ------------------------------------------------------------------------------------

void AxNewCompositePage::switchChartTo(std::int64_t type)
{
    if (type == 1)
        klinePeriod_ = kPeriodDay;
    else if (type == 2)
        klinePeriod_ = kPeriodWeek;
    else if (type == 3)
        klinePeriod_ = kPeriodMonth;
    headView_->startLoading();
    loader_->sendKlineRequestWithPeriod(klinePeriod_);
    loader_->sendChuQuanRequest();
}

void AxNewCompositePage::headInfoViewClick() { openDetailInfo(configURL(2), QStringLiteral("webF10")); }

void AxNewCompositePage::headGridMoreBtnClick()
{
    bringSubviewToFront(girdMoreViewBG_);
    girdMoreViewBG_->setHidden(false);
}

void AxNewCompositePage::gridMoreViewClose() { girdMoreViewBG_->setHidden(true); }

void AxNewCompositePage::openComponent(const QString& name, const QVariantMap& params)
{
    QObject* page = AxComponentFactory::createAndRegComponent(name, params, name);
    if (opener()) {
        opener()(page, name, params);
        return;
    }
    if (auto* root = qobject_cast<AxViewController*>(AxShellServices::rootController()); root && page)
        root->addPageToTop(page);
}

void AxNewCompositePage::fastTradeWithDirection(std::int64_t direction)
{
    if (direction != 0 && direction != 1) {
        showMore(false);
        return;
    }
    if (!hasStock_)
        return;
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    if (b.future() && AxRequirementsConfig::sharedManager().getAppType() != 2) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("本版本暂不支期货交易"));
        return;
    }
    auto trade = std::make_shared<AxStockBasicInfo>(b.name(), b.layoutType() == 1 ? QString() : b.code(), b.type());
    QVariantMap params{{QStringLiteral("basicInfo"), QVariant::fromValue(trade)},
                       {QStringLiteral("EntrustPrice"), axp::fixedText(double(headView_->currentPrice()), 0)},
                       {QStringLiteral("EntrustTradeType"), axp::fixedText(double(customBar_->readCurrAppointTradeType()), 0)},
                       {QStringLiteral("direction"), direction == 0 ? QStringLiteral("buy") : QStringLiteral("sell")}};
    if (b.isOptionMarket()) {
        params.insert(QStringLiteral("stockCodeValue"), optionInfo_ ? optionInfo_->securityCode : QString());
        params.insert(QStringLiteral("contractCode"), b.code());
        params.insert(QStringLiteral("options"), QStringLiteral("options"));
    }
    // An order page is a trade page: the session's router shows it only to a logged-in
    // account of the bar's trade type (a margin order to the margin account), asking for
    // that login first when there is none.
    if (AxTradeSessionHooks* trade = AxTradeSessionHooks::installed()) {
        if (direction == 0)
            trade->fastBuyWithParams(params);
        else
            trade->fastSellWithParams(params);
    }
    showMore(false);
}

void AxNewCompositePage::manipulateSelfStock()
{
    // The bar has turned its button already: whatever happens below, it shows the list as
    // it is, so that a tap that did nothing leaves no word on it that the next tap belies.
    customBar_->setIsInSelfStock(isInMyStock_);
    auto tell = [](const QString& text) {
        if (notifier())
            notifier()(text);
        else
            AxShellServices::displayNotification(text);
    };
    if (!hasStock_)
        return;
    // The banner of the last change still moves: this tap is the same finger again.
    if (auto* root = qobject_cast<AxViewController*>(AxShellServices::rootController()); root && root->isNotificationAnimating())
        return;
    // Until the field answer has named the security, the banner could not say what was done.
    if (staticInfo_.basicInfo().name().isEmpty()) {
        tell(AxSelfStockService::notReadyText());
        return;
    }
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    const AxSelfStockService::Change c = AxSelfStockService::toggle(b.code(), b.type(), b.name(), isInMyStock_);
    if (c.done)
        isInMyStock_ = !isInMyStock_;
    customBar_->setIsInSelfStock(isInMyStock_);
    tell(c.banner);
    showMore(false);
}

void AxNewCompositePage::onFillHorizontalScreen()
{
    auto* root = qobject_cast<axp::ViewController*>(AxShellServices::rootController());
    if (!root || horizontalHost_ || root->presentedViewController())
        return;
    horizontalHost_ = std::make_unique<AxLandscapeChartHost>();
    AxNewCompositeHorizontalController* chart = horizontalHost_->chart();
    chart->setDelegate(this);
    chart->setKlinePeriod(klinePeriod_);
    chart->setChartType(headView_->headChartView()->currentType());
    chart->setStatusInfo(headView_->headChartView()->statusInfo());
    const AxStockStaticInfo none;
    chart->setStaticInfo(hasStock_ ? &staticInfo_ : &none);
    chart->updateHeadInfoWithNewPrice(headView_->currentPrice());
    root->presentViewController(horizontalHost_.get(), false);
}

void AxNewCompositePage::exitCompositeHorizontalView()
{
    if (!horizontalHost_)
        return;
    horizontalHost_->chart()->setDelegate(nullptr);
    horizontalHost_->dismissViewControllerAnimated(false);
    // Called from the screen's own close button: the screen is kept a moment longer.
    closingHost_ = std::move(horizontalHost_);
    axp::after(500, this, [this] { closingHost_.reset(); });
}

AxNewCompositeHorizontalController* AxNewCompositePage::horizontalController() const
{
    return horizontalHost_ ? horizontalHost_->chart() : nullptr;
}

void AxNewCompositePage::setMoreViewTitleArray()
{
    if (AxRequirementsConfig::sharedManager().getAppType() == 3) {
        customBar_->setIsHideMoreBtn(moreViewTitleArray_.isEmpty());
        return;
    }
    if (moreBtnView_) {
        delete moreBtnView_;
        moreBtnView_ = nullptr;
    }
    moreViewTitleArray_.clear();
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    if (!hasStock_ || b.index()) {
        customBar_->setIsHideMoreBtn(true);
        headView_->showInfoViewEventEnable(false);
        return;
    }
    if (b.normalStock())
        moreViewTitleArray_ << QStringLiteral("关联板块");
    if (b.stock() || b.future() || b.HKStock() || b.isOptionMarket())
        moreViewTitleArray_ << QStringLiteral("明细");
    if (!b.future() && !b.isOptionMarket())
        moreViewTitleArray_ << QStringLiteral("F10");
    headView_->showInfoViewEventEnable(moreViewTitleArray_.contains(QStringLiteral("F10")));
    if (moreViewTitleArray_.isEmpty())
        return;
    customBar_->setIsHideMoreBtn(false);
    const axp::Rect f = customBar_->readCurrMoreBtnFrame();
    const int n = moreViewTitleArray_.size();
    const double lw = moreBtnBackView_->width(), lh = moreBtnBackView_->height();
    moreBtnView_ = new axp::View(axp::Rect(lw - f.width(), lh - 35 * n - 3, f.width() - 3, 35 * n), moreBtnBackView_);
    moreBtnView_->setBackgroundColor(hex("#f3f3f4"));
    moreBtnView_->setBorderWidth(1);
    moreBtnView_->setBorderColor(kBorder);
    moreBtnView_->setCornerRadius(6);
    for (int i = 0; i < n; ++i) {
        auto* item = new axp::Button(axp::Rect(0, 35 * i, f.width() - 3, 35), moreBtnView_);
        item->setTag(i);
        item->setTitle(moreViewTitleArray_[i]);
        item->setTitleColor(kValue);
        item->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(14));
        const QString title = moreViewTitleArray_[i];
        item->addTarget(axp::ControlEventTouchUpInside, [this, title](axp::Control*) { moreItemClick(title); }, this);
        if (i < n - 1) {
            auto* sep = new axp::View(axp::Rect((f.width() - 3 - 60) / 2, 34, 60, 1), item);
            sep->setBackgroundColor(kBorder);
        }
    }
    bringSubviewToFront(moreBtnBackView_);
    moreBtnBackView_->setHidden(true);
}

void AxNewCompositePage::showMore(bool on)
{
    isShowMore_ = on;
    moreBtnBackView_->setHidden(!on);
    if (on)
        bringSubviewToFront(moreBtnBackView_);
}

void AxNewCompositePage::moreBtnClick() { showMore(!isShowMore_); }

void AxNewCompositePage::moreItemClick(const QString& title)
{
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    const QVariant code = QVariant::fromValue(AxCodeInfo(b.code(), std::int16_t(b.type())));
    if (title == QStringLiteral("关联板块"))
        openComponent(QStringLiteral("relativeBlockPage"), {{QStringLiteral("codeInfo"), code}});
    else if (title == QStringLiteral("明细"))
        openComponent(QStringLiteral("stockDetailQueryPage"), {{QStringLiteral("codeInfo"), code}});
    else if (title == QLatin1String("F10"))
        openDetailInfo(configURL(2), QStringLiteral("webF10"));
    showMore(false);
}

// --- web information ------------------------------------------------------------------------------------

void AxNewCompositePage::getCodeInfoUrl()
{
    webUrlDic_.clear();
    const QString text = AxConfigration::readConfigWithKey(QStringLiteral("information_source_url")).toString();
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QStringLiteral("_url="));
        if (parts.size() >= 2)
            webUrlDic_.insert(parts[0], parts[1]);
    }
}

QString AxNewCompositePage::configURL(int kind) const
{
    static const char* const kNames[] = {"capital", "stock_info", "f10"};
    static const char* const kPaths[] = {kCapitalPath, kNewsPath, kF10Path};
    if (kind < 0 || kind > 2 || !hasStock_)
        return QString();
    QString t = webUrlDic_.value(QString::fromLatin1(kNames[kind]));
    if (t.isEmpty())
        t = informationHost() + QString::fromLatin1(kPaths[kind]);
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    QString full = b.code();
    const int high = (b.type() >> 8) & 0xFF;
    if (high == 0x12)
        full = b.code() + QStringLiteral(".SZ");
    else if (high == 0x11)
        full = b.code() + QStringLiteral(".SS");
    else if (b.layoutType() == 4 || b.layoutType() == 8)
        full = b.code() + QStringLiteral(".HK");
    t.replace(QStringLiteral("{full_stock_code}"), full);
    t.replace(QStringLiteral("{jy:full_stock_code}"), b.code());
    t.replace(QStringLiteral("{openid}"), AxConfigration::readUserDefaultWithKey(QStringLiteral("deviceId")).toString());
    t.replace(QStringLiteral("{app_type}"), QStringLiteral("ios"));
    return kind == 1 ? t : escaped(t);
}

void AxNewCompositePage::loadWebView(int tab)
{
    QString url;
    static const char* const kScon[] = {"&scon=news_stock", "&scon=notice_stock", "&scon=cos_stock"};
    static const char* const kType[] = {"news", "gonggao", "yanbao"};
    if (tab >= 0 && tab <= 2) {
        url = configURL(1) + QString::fromLatin1(kScon[tab]);
        url.replace(QStringLiteral("{newstype}"), QString::fromLatin1(kType[tab]));
    } else if (tab == 3) {
        url = configURL(0);
    }
    webViewUrlString_ = escaped(url);
    createWebView();
    // A configured address opens only as a web address (http, https).
    if (!webViewUrlString_.isEmpty())
        webView_->loadAddress(webViewUrlString_);
}

void AxNewCompositePage::infoBtnClick(int index)
{
    currentButIndex_ = index;
    loadWebView(index);
}

void AxNewCompositePage::createWebView()
{
    removeWebView();
    webView_ = new axp::WebView(axp::Rect(0, informationBtnsView_->bottom(), scrollView_->width(), kWebHeight), scrollView_);
    webView_->setScalesPageToFit(true);
    webView_->setScrollEnabled(false);
    webView_->setDelegate(this);
}

void AxNewCompositePage::removeWebView()
{
    if (!webView_)
        return;
    webView_->setDelegate(nullptr);
    webView_->stopLoading();
    delete webView_;
    webView_ = nullptr;
}

void AxNewCompositePage::layoutWebArea()
{
    if (!webView_)
        return;
    const double h = std::max(kWebHeight, webView_->contentSize().height());
    webView_->setHeight(h);
    scrollView_->setContentSize(axp::Size(scrollView_->width(), h + AxCompositeHeadView::height() + kTabsHeight));
}

void AxNewCompositePage::webViewDidFinishLoad(axp::WebView*) { layoutWebArea(); }
void AxNewCompositePage::webViewContentSizeChanged(axp::WebView*, const axp::Size&) { layoutWebArea(); }

bool AxNewCompositePage::webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl& url, axp::WebViewNavigationType)
{
    const QString text = url.toString(QUrl::FullyEncoded);
    if (text == QLatin1String("about:blank") || (!webViewUrlString_.isEmpty() && text.contains(webViewUrlString_)) ||
        url == QUrl(webViewUrlString_))
        return true;
    if (currentButIndex_ == 3)
        return false;
    // Only web addresses may reach the web information page; other schemes could
    // drive the application's own page scheme.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        qWarning().noquote() << QStringLiteral("composite page: refused link of scheme \"%1\"").arg(scheme);
        return false;
    }
    openDetailInfo(text, QStringLiteral("webStock"));
    return false;
}

void AxNewCompositePage::openDetailInfo(const QString& url, const QString& pageType)
{
    QVariantMap params{{QStringLiteral("url"), url}, {QStringLiteral("NavBgColor"), headView_->stripColor()}};
    if (!pageType.isEmpty())
        params.insert(QStringLiteral("pageType"), pageType);
    openComponent(QStringLiteral("webInfoListPage"), params);
}

// --- loader callbacks --------------------------------------------------------------------------------------

void AxNewCompositePage::cneDidFinishFieldRequest(AxCompositeNetEvent& l, const AxQuoteFieldAnsData& a)
{
    staticInfo_ = l.staticInfo();
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    const AxCodeInfo code(b.code(), std::int16_t(b.type()));
    QString T = b.code();
    if (code.codeTypePattern() == 0x2601) {
        infoPaneView_->setFinacialData(AxHuGangTongFinancialData::fromFieldAnswer(a, code));
    } else if (b.threeBoad()) {
        const auto dic = AxConfigrationHelpers::getDicWithStr(
            AxConfigration::readConfigWithKey(QStringLiteral("share_transfer_market")).toString(), 1, QStringLiteral(","));
        const QString entry = dic ? dic->value(QString::number(b.type())) : QString();
        if (!entry.isEmpty())
            T += QStringLiteral(" ") + entry.left(2);
        const QString layer = a.getFCTypeNameWithEx(code).value_or(QString());
        if (!layer.isEmpty())
            T += QStringLiteral(" ") + layer;
    } else if (b.index()) {
        const auto companions = AxCompositeNetEvent::companionCodes(code.getCodeType());
        infoPaneView_->setAStockVolume(a.getAmountWidthEx(companions[0]));
        infoPaneView_->setBStockVolume(a.getAmountWidthEx(companions[1]));
        infoPaneView_->setNationVolume(a.getAmountWidthEx(companions[2]));
        infoPaneView_->setFundVolume(a.getAmountWidthEx(companions[3]));
    }
    titleView_->setName(b.name());
    titleView_->setCode(T);
    headView_->updateWithStaticInfo(staticInfo_);
    optionInfo_ = a.getOptionInfoEx(code);
    infoPaneView_->setStaticInfo(staticInfo_);
    infoPaneView_->setOptionInfo(optionInfo_);
}

void AxNewCompositePage::cneDidFinishTrendRequest(AxCompositeNetEvent& l, AxTrendDataPackHD&,
                                                  const AxBaseRealtimeData* realtime, const AxStockOtherData* other)
{
    auto record = realtime ? AxCompositeNetEvent::copyRecord(*realtime) : nullptr;
    headView_->updateWithRealtimeData(record);
    headView_->setupTrendDataPacket(l.trendDataPackPtr());
    headView_->refreshTrendView();
    infoPaneView_->updateWithRealtimeData(record, other);
}

void AxNewCompositePage::cneDidFinishRealtimeRequest(AxCompositeNetEvent&, const AxBaseRealtimeData& r,
                                                     const AxStockOtherData&)
{
    headView_->refreshTradePaneViewWithRealData(AxCompositeNetEvent::copyRecord(r));
}

void AxNewCompositePage::cneDidFinishKlineRequest(AxCompositeNetEvent& l, AxKlineDataPackHD&)
{
    headView_->setupKLineDataPacket(l.klineDataPackPtr());
    headView_->refreshKLineChart();
    headView_->endLoading();
}

void AxNewCompositePage::cneDidFailKlineRequest(AxCompositeNetEvent&, AxKlineDataPackHD&)
{
    headView_->refreshKLineChart();
    headView_->endLoading();
}

bool AxNewCompositePage::cneAutoPushDataArrive(AxCompositeNetEvent& l, const AxPushRecords& records)
{
    const AxStockBasicInfo& b = staticInfo_.basicInfo();
    const bool index = b.index();
    bool first = true;
    for (const AxPushRecord& rec : records) {
        const AxRealtimeItemRef item = AxQuotePushDecoders::realtimeOf(rec);
        if (!item)
            continue;
        const AxCodeInfo& c = item->getCodeInfo();
        if (c.codeTypePattern() == std::uint16_t(b.type()) && c.getCode() == b.code()) {
            const AxRealtimeRecordRef data = item->getData();
            if (!data)
                return true;
            // The panes keep the record beyond the push: a copy of it.
            std::shared_ptr<const AxBaseRealtimeData> kept = data.copy();
            const AxStockOtherData other = item->getOtherData();
            const AxTrendRealtime rt = AxCompositeNetEvent::trendPointOf(*item);
            AxTrendDataPackHD& trend = l.trendDataPack();
            if (trend.updateWithRealTimeData(rt)) {
                headView_->updateWithRealtimeData(kept);
                headView_->updateWithOtherData(&other);
                headView_->refreshTrendView();
            }
            infoPaneView_->updateWithRealtimeData(kept, &other);
            trend.startPulsing();
            // The loader has moved the newest K-line bar with the record.
            if (headView_->headChartView()->currentType() != 0)
                headView_->refreshKLineChart();
        } else if (index) {
            const auto companions = AxCompositeNetEvent::companionCodes(std::int16_t(b.type()));
            const std::int64_t total = item->getData() ? item->getData()->getTotal() : 0;
            if (c.getCode() == companions[0].getCode())
                infoPaneView_->setAStockVolume(total);
            else if (c.getCode() == companions[1].getCode())
                infoPaneView_->setBStockVolume(total);
            else if (c.getCode() == companions[2].getCode())
                infoPaneView_->setNationVolume(total);
            else if (c.getCode() == companions[3].getCode())
                infoPaneView_->setFundVolume(total);
        }
        if (first && !index)
            break;
        first = false;
    }
    return true;
}

} // namespace ax
