#include "home/AxEditionHomePages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxURLUtil.h"
#include "home/AxHomeSettings.h"
#include "info/requests/AxInfoPackets.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "config/AxDebugLog.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/alert/AxSystemAlerts.h"

#include <QFileInfo>

namespace ax {

AX_REGISTER_FACTORY(AxHomePageForKOVA, "createPage:", &AxHomePageForKOVA::createPage);
AX_REGISTER_FACTORY(AxHomePageForZORT, "createPage:", &AxHomePageForZORT::createPage);
AX_REGISTER_FACTORY(AxHomePageForDunm, "createPage:", &AxHomePageForDunm::createPage);
extern const bool kAxEditionHomePagesRegistered = true;

namespace {

constexpr qreal kMarqueeHeight = 27;

axp::Button* barButton(const axp::Rect& r, const char* picture, axp::View* parent, bool background = false)
{
    auto* b = new axp::Button(axp::ButtonType::Custom, r, parent);
    b->setObjectName(QString::fromLatin1(picture));
    const axp::Image image = AxConfigrationHelpers::getImgFile(QString::fromLatin1(picture));
    if (background)
        b->setBackgroundImage(image, axp::ControlStateNormal);
    else
        b->setImage(image, axp::ControlStateNormal);
    return b;
}

axp::Label* navigationTitle(const QColor& background)
{
    const qreal w = axp::Screen::main().bounds().width() / 320 * 160;
    auto* title = new axp::Label(axp::Rect(0, 0, w, 44));
    title->setText(configText("CFBundleDisplayName"));
    title->setFont(axp::Font::systemFont(20));
    title->setTextColor(Qt::white);
    title->setTextAlignment(axp::TextAlignment::Center);
    title->setBackgroundColor(background);
    return title;
}

QList<axp::Image> builtInScenes()
{
    QList<axp::Image> out;
    for (const char* n : {"scene1", "scene2", "scene3"})
        out.append(AxConfigrationHelpers::getImgFile(QString::fromLatin1(n)));
    return out;
}

void pushComponent(const QString& name, const QVariant& params = QVariant(), const QString& id = QString())
{
    if (QObject* page = AxComponentFactory::createAndRegComponent(name, params, id.isEmpty() ? name : id))
        AxViewController::sharedManager().addPageToTop(page);
}

} // namespace

// --- shared marquee ---------------------------------------------------------------------

AxMarqueeView* makeHomeMarquee(const axp::Rect& frame, AxViewPage* page, AxMarqueeViewDelegate* delegate)
{
    auto* marquee = new AxMarqueeView(frame, page);
    marquee->setBackgroundColor(uiColor("#1e5ab4"));
    auto* bg = new axp::ImageView(axp::Rect(0, 0, frame.width(), kMarqueeHeight));
    bg->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("home_marqueeinfobg")));
    marquee->insertSubviewAtIndex(bg, 0);
    for (int i = 0; i < 2; ++i) {
        auto* roll = new AxInfoMarqueeItemView(axp::Rect(), nullptr);
        roll->setParent(marquee);
        marquee->addRollView(roll);
    }
    marquee->setDelegate(delegate, page);
    return marquee;
}

void sendHomeMarqueeRequest(AxViewPage* page, int senderId, const QString& defaultServiceNo)
{
    const auto [serviceNo, count] =
        AxMarqueeView::marqueeRequest(AxConfigration::readConfigWithKey(QStringLiteral("marquee")).toString(), defaultServiceNo);
    auto packet = std::make_shared<AxInfoTitle>();
    packet->setLServiceNO(serviceNo);
    packet->setRequestNum(count);
    AxNetEvent event(packet);
    event.setSenderId(senderId);
    AxNetworkController::sendRequest(event, page);
}

// --- KOVA ------------------------------------------------------------------------------

QObject* AxHomePageForKOVA::createPage(const QVariant&)
{
    auto* page = new AxHomePageForKOVA(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setRequestURL(configText("web_url_home"));
    AxConfigrationHelpers::showHomePageAffiche();
    return page;
}

AxHomePageForKOVA::AxHomePageForKOVA(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationHidden);
    setMenuStatus(2);
    setPageCacheType(AxPageCacheCurrentStack);
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")));
    webView_ = new axp::WebView(axp::Rect(0, 0, frame.width(), frame.height()), this);
    webView_->setScalesPageToFit(true);
    webView_->setDelegate(this);
    // A packaged page reads the files of the package's web folder only.
    webView_->setLocalFolders([] { return QStringList{AxURLUtil::appPathWithFilePath(QStringLiteral("www"))}; });
}

AxHomePageForKOVA::~AxHomePageForKOVA()
{
    // The web view's delegate goes first: no load event reaches a page being destroyed.
    if (webView_)
        webView_->setDelegate(nullptr);
}

bool AxHomePageForKOVA::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentWillDisplay || AxViewPage::respondsTo(sel);
}

QUrl AxHomePageForKOVA::contentUrl(const QString& requestURL)
{
    if (requestURL.isEmpty())
        return QUrl();
    // Only a plain web address is remote; every other text names a packaged page.
    if (requestURL.startsWith(QLatin1String("http://")))
        return QUrl(requestURL);
    QString path = requestURL;
    if (path.startsWith(QLatin1String("./")))
        path = QStringLiteral("www/") + path.mid(2);
    if (!path.startsWith(QLatin1String("www/")))
        path = QStringLiteral("www/") + path;
    const QString full = AxURLUtil::appPathWithFilePath(path);
    if (!QFileInfo::exists(full))
        AxDebugLog("路径错误");
    return QUrl::fromLocalFile(full);
}

void AxHomePageForKOVA::setRequestURL(const QString& url)
{
    if (url == requestURL_)
        return;
    requestURL_ = url;
    contentLoaded_ = false;
}

void AxHomePageForKOVA::componentWillDisplay()
{
    if (contentLoaded_ || requestURL_.isEmpty())
        return;
    contentLoaded_ = true;
    const QUrl url = contentUrl(requestURL_);
    // A configured web address opens as one (http only); a packaged page is the client's own.
    if (url.isLocalFile())
        webView_->loadRequest(url);
    else
        webView_->loadAddress(url.toString());
}

void AxHomePageForKOVA::webViewDidStartLoad(axp::WebView* view)
{
    if (!indicator_) {
        indicator_ = new axp::ActivityIndicatorView(axp::ActivityIndicatorViewStyle::Gray);
        indicator_->setFrame(axp::Rect(0, 0, 100, 100));
    }
    indicator_->setCenter(view->center());
    if (axp::View* parent = view->superview())
        parent->addSubview(indicator_);
    indicator_->startAnimating();
}

void AxHomePageForKOVA::stopIndicator()
{
    if (!indicator_)
        return;
    indicator_->stopAnimating();
    indicator_->removeFromSuperview();
}

void AxHomePageForKOVA::webViewDidFinishLoad(axp::WebView*) { stopIndicator(); }
void AxHomePageForKOVA::webViewDidFailLoad(axp::WebView*) { stopIndicator(); }

// --- ZORT ------------------------------------------------------------------------------

QObject* AxHomePageForZORT::createPage(const QVariant&)
{
    auto* page = new AxHomePageForZORT(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(configText("CFBundleDisplayName"));
    if (auto menu = AxMenuItemInfo::menuListWithSelectedMenuIDForStockEx(16))
        page->setMenuSource(*menu);
    return page;
}

AxHomePageForZORT::AxHomePageForZORT(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownAsBuilt);
    setMenuStatus(0);
    setPageCacheType(AxPageCacheCurrentStack);
    setBackgroundColor(uiColor("#f3f3f4"));
    generateNavigation();
    const qreal W = axp::Screen::main().bounds().width(), H = frame.height();
    scrollView_ = new axp::ScrollView(axp::Rect(0, 0, W, H - 44), this);
    scrollView_->setScrollEnabled(true);
    adsView_ = new AxAdvertisementWidgets(axp::Rect(0, 0, W, 160), scrollView_);
    const axp::Image scene = AxConfigrationHelpers::getImgFile(QStringLiteral("scene1"));
    adsView_->setShowIamges({scene, scene});
    adsView_->scheduledTimerWithTimeInterval(5);
    adsView_->setIsShowPageControl(false);
    fundItem_ = new AxFundRecommendItem(axp::Rect(0, 160, frame.width(), H - 44 - 160), this);
    // The panel's sample record (testFundData).
    AxFundRecommendModel sample;
    sample.name = QStringLiteral("栖桐稳盈 1 号");
    sample.description = QStringLiteral("产品投向：国债、金融债及高等级信用债，兼顾流动性与收益");
    sample.rate = QStringLiteral("6.50%");
    sample.doublerate = QStringLiteral("13.4倍");
    fundItem_->setData(sample);
}

void AxHomePageForZORT::generateNavigation()
{
    auto* right = new axp::View(axp::Rect(0, 0, 82, 44));
    barButton(axp::Rect(0, 6, 35, 30), "top_icon_setting", right)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navSetting(); }, this);
    barButton(axp::Rect(40, 6, 35, 30), "top_icon_search", right)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navSearch(); }, this);
    navigationItem()->setRightBarButtonItem(axp::BarButtonItem::withCustomView(right));
}

void AxHomePageForZORT::navSetting() { pushComponent(QStringLiteral("settingpage"), QVariant(), QStringLiteral("level1page")); }
void AxHomePageForZORT::navSearch() { AxViewController::sharedManager().displaySearchView(); }

// --- Dunm ------------------------------------------------------------------------------

QObject* AxHomePageForDunm::createPage(const QVariant&)
{
    return new AxHomePageForDunm(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
}

AxHomePageForDunm::AxHomePageForDunm(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownAsBuilt);
    setMenuStatus(2);
    setPageCacheType(AxPageCacheCurrentStack);
    const qreal P = axp::Screen::main().pageSize().width(), Q = axp::Screen::main().pageSize().height();
    const qreal W = frame.width(), H = frame.height();
    setBackgroundColor(uiColor("#f3f3f4"));

    auto* left = barButton(axp::Rect(0, 0, 49, 31), "home_title_set", nullptr, true);
    left->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { OnButtonSettingClick(); }, this);
    auto* right = barButton(axp::Rect(0, 0, 49, 31), "top_icon_search", nullptr, true);
    right->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { OnButtonSearchClick(); }, this);
    navigationItem()->setLeftBarButtonItem(axp::BarButtonItem::withCustomView(left));
    navigationItem()->setRightBarButtonItem(axp::BarButtonItem::withCustomView(right));
    navigationItem()->setTitleView(navigationTitle(Qt::black));

    adsView_ = new AxAdvertisementWidgets(axp::Rect(5, 3, P / 320 * 310, 40), this);
    adsView_->setShowIamges(builtInScenes());
    adsView_->scheduledTimerWithTimeInterval(5);

    segment_ = new AxSimpleSegmentView(axp::Rect(5, 46, 310, 30), this);
    segment_->backImageView()->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("tab_common_bg")));
    segment_->setHighImage(AxConfigrationHelpers::getImgFile(QStringLiteral("tab_common_high")));
    segment_->setSeparatorImage(AxConfigrationHelpers::getImgFile(QStringLiteral("tab_common_sep")));
    segment_->setNormalColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("segment_normaltext_dark"), QStringLiteral("fc")));
    segment_->setHighColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("segment_hitext_dark"), QStringLiteral("fc")));
    segment_->setDelegate(this);

    (void)AxSelfStockStore::lastBrowseStocks(); // the recently browsed stocks, loaded

    const axp::Rect panel(0, 78, 320, Q - 147);
    stockView_ = new axp::View(panel, this);
    stockView_->setBackgroundColor(QColor(Qt::gray));
    hotInfoView_ = new axp::View(panel, this);
    hotInfoView_->setBackgroundColor(QColor(Qt::blue));
    hotInfoView_->setHidden(true);
    dunmInfoView_ = new axp::View(panel, this);
    dunmInfoView_->setBackgroundColor(QColor(Qt::green));
    dunmInfoView_->setHidden(true);

    tabsItemArray_ = {QStringLiteral("我的自选"), QStringLiteral("热点咨询"), QStringLiteral("澄垣咨询")};
    currentIndex_ = 0;
    segment_->setTitles(tabsItemArray_);

    marqueeView_ = makeHomeMarquee(axp::Rect(0, H - kMarqueeHeight, W, kMarqueeHeight), this, this);
    AxTradeConfigration::sharedManager().loadMultiTradeAccountInfo();

    AxInformView::createInformWithTitle(QStringLiteral("公告"), QStringLiteral("2012-05-09 16:00"),
                                        QStringLiteral("栖桐证券iPhone高端版现已支持融资融券交易功能，现在处于测试阶段，敬请等待,确定"),
                                        QStringLiteral("确定"));
}

AxHomePageForDunm::~AxHomePageForDunm()
{
    if (marqueeView_)
        marqueeView_->endRoll();
    AxNetworkController::removeNetworkListener(this);
}

void AxHomePageForDunm::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (marqueeView_)
        marqueeView_->setFrame(axp::Rect(0, frame.height() - kMarqueeHeight, frame.width(), kMarqueeHeight));
}

bool AxHomePageForDunm::respondsTo(AxSel sel) const
{
    return sel == AxSel::ComponentDidDisplay || sel == AxSel::SendRequest || AxViewPage::respondsTo(sel);
}

void AxHomePageForDunm::componentDidDisplay() { sendInfoRequest(); }
void AxHomePageForDunm::sendRequest() { sendInfoRequest(); }
void AxHomePageForDunm::sendInfoRequest() { sendHomeMarqueeRequest(this, kMarqueeSenderId, QStringLiteral("4030")); }

bool AxHomePageForDunm::onNetResponse(AxNetEvent& event)
{
    if (event.getSenderId() != kMarqueeSenderId)
        return true;
    const std::optional<QVariantList> items = AxMarqueeView::itemsOfTitleAnswer(event);
    marqueeView_->loadItemsWithArray(items.value_or(QVariantList()));
    marqueeView_->beginRoll();
    return true;
}

void AxHomePageForDunm::segmentChangedFromTo(axp::View*, std::int64_t, std::int64_t to)
{
    currentIndex_ = to;
    const QList<axp::View*> all = panels();
    for (axp::View* v : all)
        v->setHidden(true);
    if (to >= 0 && to < all.size())
        all[int(to)]->setHidden(false);
}

void AxHomePageForDunm::marqueeDidSelectWithItem(AxMarqueeView*, const QVariant& item)
{
    AxMarqueeView::openInformationDetail(item, this);
}

void AxHomePageForDunm::onMarqueeViewButtonClicked(AxMarqueeView*) { pushComponent(QStringLiteral("branchpage")); }
void AxHomePageForDunm::OnButtonSearchClick() { AxViewController::sharedManager().displaySearchView(); }
void AxHomePageForDunm::OnButtonSettingClick()
{
    pushComponent(QStringLiteral("homesettingpage"), QVariantMap{{QStringLiteral("hometabs"), QStringLiteral("test")}});
}

} // namespace ax
