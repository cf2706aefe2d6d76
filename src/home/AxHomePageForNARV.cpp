#include "home/AxHomePageForNARV.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "info/messages/AxNotifyInfoCenter.h"
#include "info/messages/AxNotifyInfoEvents.h"
#include "info/requests/AxInfoPackets.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "platform/Sandbox.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace ax {

AX_REGISTER_FACTORY(AxHomePageForNARV, "createPage:", &AxHomePageForNARV::createPage);
extern const bool kAxHomePageForNARVRegistered = true;

namespace {
constexpr qreal kBarHeight = 44;
constexpr qreal kMenuHeight = 49;
constexpr qreal kTitleBarHeight = 26;
constexpr qreal kMessageListHeight = 220;

axp::Button* barButton(const axp::Rect& r, const char* picture, axp::View* parent)
{
    auto* b = new axp::Button(axp::ButtonType::Custom, r, parent);
    b->setObjectName(QString::fromLatin1(picture)); // as the root names its bar buttons
    b->setImage(AxConfigrationHelpers::getImgFile(QString::fromLatin1(picture)), axp::ControlStateNormal);
    return b;
}

// A carousel picture the server names `name` is kept in the carousel's own folder under a
// name the client makes (a digest of the server's name), never under the server's: a name
// such as "png/data.plist" must not choose which file is written.
bool storedAsJpeg(const QString& name) { return name.contains(QLatin1String("jpg")) && !name.contains(QLatin1String("png")); }
bool storablePicture(const QString& name) { return name.contains(QLatin1String("jpg")) || name.contains(QLatin1String("png")); }
QString storedPicturePath(const QString& name)
{
    const QString folder = QDir(axp::Sandbox::documentsDir()).filePath(QStringLiteral("advertisements"));
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(folder).filePath(QString::fromLatin1(digest) + (storedAsJpeg(name) ? QStringLiteral(".jpg") : QStringLiteral(".png")));
}
} // namespace

QObject* AxHomePageForNARV::createPage(const QVariant&)
{
    auto* page = new AxHomePageForNARV(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(configText("CFBundleDisplayName"));
    if (auto menu = AxMenuItemInfo::menuListWithSelectedMenuIDForStockEx(16)) page->setMenuSource(*menu);
    AxConfigrationHelpers::showHomePageAffiche();
    return page;
}

AxHomePageForNARV::AxHomePageForNARV(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownAsBuilt);
    setMenuStatus(0);
    setPageCacheType(AxPageCacheCurrentStack);
    setBackgroundColor(uiColor("#FAFAFA"));
    customizeNavigationControls();
    initControlsWithFrame();
    iconConnection_ = QObject::connect(&AxNotifyInfoEvents::shared(), &AxNotifyInfoEvents::notifyInfoEventIcon, this,
                                       [this] { onNewNotifyMessageNotRead(AxNotifyInfoCenter::defaultCenter().hasNewMessage()); });
    if (AxNotifyInfoCenter::defaultCenter().isEnabled())
        AxNotifyInfoCenter::defaultCenter().requestNotifyListBase(0, 20, true);
}

AxHomePageForNARV::~AxHomePageForNARV()
{
    QObject::disconnect(iconConnection_);
    if (newsWebView_) newsWebView_->setDelegate(nullptr);
    if (APNsView_) APNsView_->setHomePage(nullptr);
    if (selfStockTableView_) selfStockTableView_->viewDidDisappear();
    if (marqueeView_) marqueeView_->endRoll();
    if (exponentScorll_) exponentScorll_->unSubscribeAllExponentAutoPushListener();
    AxNetworkController::removeNetworkListener(this);
}

bool AxHomePageForNARV::respondsTo(AxSel sel) const
{
    switch (sel) {
    case AxSel::ComponentWillDisplay:
    case AxSel::ComponentDidDisplay:
    case AxSel::ComponentWillDisappear:
    case AxSel::ComponentDidDisappear:
    case AxSel::SendRequest:
    case AxSel::TouchIn: return true;
    default: return false;
    }
}

axp::Rect AxHomePageForNARV::adsFrame() const { return axp::Rect(0, 0, width(), width() * 110 / 320); }

void AxHomePageForNARV::customizeNavigationControls()
{
    auto* left = new axp::View(axp::Rect(0, 0, 44, 44));
    barButton(axp::Rect(7, 6, 35, 31), "top_icon_setting", left)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navSetting(); }, this);
    auto* right = new axp::View(axp::Rect(0, 0, 82, 44));
    if (AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-22")) &&
        configText("support_message_center") == QLatin1String("true")) {
        messageButton_ = barButton(axp::Rect(0, 6, 35, 31), "top_icon_message", right);
        messageButton_->setTag(501);
        messageButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navMessageCenter(); }, this);
    }
    auto* search = barButton(axp::Rect(40, 6, 35, 31), "top_icon_search", right);
    search->setTag(502);
    search->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navSearch(); }, this);
    AxViewController::sharedManager().addNavRepraceLeftView(left, this);
    AxViewController::sharedManager().addNavRepraceRightView(right, this);
    navigationItem()->setLeftBarButtonItem(axp::BarButtonItem::withCustomView(left));
    navigationItem()->setRightBarButtonItem(axp::BarButtonItem::withCustomView(right));
}

void AxHomePageForNARV::initControlsWithFrame()
{
    const qreal W = width(), H = height();
    const QVariant model = AxConfigration::readConfigWithKey(QStringLiteral("home_model"));
    const auto sections = homesettings::sections(model.toString(), model.isValid() && !model.isNull());
    auto on = [&](int n) { return !sections || sections->contains(n); };

    scrollHeight_ = H - kMenuHeight - kBarHeight - (on(5) ? kMarqueeHeight : 0);
    pageScrollView_ = new axp::ScrollView(axp::Rect(0, 0, W, scrollHeight_), this);
    pageScrollView_->setBackgroundColor(uiColor("#FAFAFA"));
    pageScrollView_->setDelegate(this);
    qreal y = 0;

    if (on(3)) {
        const QStringList ad = homesettings::value(QStringLiteral("advertisement")).split(QLatin1Char(','));
        if (ad.size() >= 3) {
            if (ad[0] == QLatin1String("0")) {
                imageArray_ = homesettings::advertisementFilesFromQurn(ad);
                if (configText("is_save") == QLatin1String("NO")) {
                    advertisementImageCount_ = int(imageArray_.size());
                    senderId_ = kPictureSenderId;
                    downloadNextPicture();
                } else {
                    adsView_ = new AxAdvertisementWidgets(adsFrame());
                    QList<axp::Image> stored;
                    for (const QString& name : imageArray_) {
                        QImage img(storedPicturePath(name));
                        if (!img.isNull()) stored.append(axp::Image(img, 1));
                    }
                    adsView_->setShowIamges(stored);
                    adsView_->scheduledTimerWithTimeInterval(5);
                    adsView_->setIsShowPageControl(true);
                    pageScrollView_->addSubview(adsView_);
                }
            } else if (ad[0] == QLatin1String("2")) {
                adsView_ = new AxAdvertisementWidgets(adsFrame());
                adsView_->scheduledTimerWithTimeInterval(5);
                adsView_->setIsShowPageControl(true);
                pageScrollView_->addSubview(adsView_);
                if (!homesettings::value(QStringLiteral("advertisement_web")).isEmpty()) {
                    startWebAdvertisements();
                } else {
                    QList<axp::Image> builtIn;
                    for (const char* n : {"scene1", "scene2", "scene3"})
                        builtIn.append(AxConfigrationHelpers::getImgFile(QString::fromLatin1(n)));
                    adsView_->setShowIamges(builtIn);
                    adsView_->setIsShowPageControl(true);
                }
            }
            y = W * 110 / 320;
        }
    }

    if (on(2)) {
        exponentScorll_ = new AxPageSwitchWidgets(axp::Rect(0, y, W, 88), 3, pageScrollView_);
        exponentScorll_->setForceShowPageControl(true);
        exponentScorll_->setBackgroundColor(uiColor("#FAFAFA"));
        exponentInfoInit();
        y += 88;
    }

    if (on(7)) y += initMainMenuWithOriginY(y);
    menuBottom_ = y;

    if (on(6)) {
        const auto n = AxSelfStockStore::myStocks().size();
        const qreal L = n > 2 ? 150 : qreal(n) * 50;
        mySelfStockView_ = loadMainColor("#e24c5e", QStringLiteral("自选"), axp::Rect(0, y, W, kTitleBarHeight));
        selfStockTableView_ = new AxSelfStockTableView(axp::Rect(0, y + kTitleBarHeight, W, L), false, pageScrollView_);
        selfStockTableView_->setBackgroundColor(Qt::transparent);
        selfStockTableView_->viewDidDisplay();
        selfStockTableView_->setBackgroundColor(uiColor("#fafafa"));
        if (n == 0) {
            mySelfStockView_->setHidden(true);
            selfStockTableView_->setHidden(true);
        } else {
            y += kTitleBarHeight + L;
        }
    }

    // The message section: the customer's messages, when the message centre is on.
    if (on(8) && AxNotifyInfoCenter::defaultCenter().isEnabled()) {
        APNsView_ = new AxAPNsView(axp::Rect(0, y, W, kMessageListHeight), pageScrollView_);
        APNsView_->setHomePage(this);
        y += kMessageListHeight;
    }
    setContentHeight(y);

    if (on(12)) {
        myNewsView_ = loadMainColor("#e24c5e", QStringLiteral("财经新闻"), axp::Rect(0, y, W, kTitleBarHeight));
        newsWebView_ = new axp::WebView(axp::Rect(0, y + kTitleBarHeight, W, 1), pageScrollView_);
        newsWebView_->setScalesPageToFit(true);
        newsWebView_->setScrollEnabled(false);
        newsWebView_->setDelegate(this);
        urlString_ = getHomeNewsUrl();
        newsPending_ = urlString_.isValid() && !urlString_.isEmpty();
        y += kTitleBarHeight + webFrameHeight_;
        setContentHeight(y);
    }

    if (on(5)) {
        marqueeView_ = new AxMarqueeView(axp::Rect(0, H - kMenuHeight - kBarHeight - kMarqueeHeight, W, kMarqueeHeight), this);
        auto* bg = new axp::ImageView(axp::Rect(0, 0, W, kMarqueeHeight));
        bg->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("home_marqueeinfobg")));
        bg->setBackgroundColor(uiColor("#F3F3F4"));
        marqueeView_->insertSubviewAtIndex(bg, 0);
        for (int i = 0; i < 2; ++i) {
            auto* roll = new AxInfoMarqueeItemView(axp::Rect(), nullptr);
            roll->setParent(marqueeView_);
            roll->setTextColorWithRgbString(QStringLiteral("#333333"));
            marqueeView_->addRollView(roll);
        }
        marqueeView_->setDelegate(this, this);
    }
}

qreal AxHomePageForNARV::initMainMenuWithOriginY(qreal y)
{
    const qreal W = width(), cw = W / 4;
    const bool messageCentre = configText("support_message_center") == QLatin1String("true");
    QList<AxMenuItemView*> cells;
    mainMenuScrollView_ = new axp::ScrollView(axp::Rect(0, y, W, 0), pageScrollView_);
    mainMenuScrollView_->setBackgroundColor(uiColor("#F3F3F4"));
    const auto items = AxRequirementsConfig::sharedManager().getDesktopItems().value_or(QList<AxRequirementsConfig::Item>());
    for (const auto& item : items) {
        if (!item || !item->bEnable) continue;
        if (item->itemId == QLatin1String("1-22") && !messageCentre) continue;
        AxMainMenuItem m;
        m.itemId = item->itemId;
        m.title = item->itemName;
        m.imageName = desktopItemImage(*item);
        m.himageName = item->itemHimg;
        const int i = int(cells.size());
        auto* cell = new AxMenuItemView(axp::Rect(cw * (i % 4), (i / 4) * 80, cw, 80), mainMenuScrollView_);
        cell->setDelegate(this, this);
        cell->setMenuItemContent(m);
        cell->setMenuItemFrame(axp::Rect(0, 0, cw, 80));
        cells.append(cell);
        if (cells.size() == 8) break;
    }
    const int k = int(cells.size());
    const qreal h = (k / 4) * 80 + 10 + (k % 4 ? 80 : 0);
    mainMenuScrollView_->setFrame(axp::Rect(0, y, W, h));
    // Every cell lies inside the grid: a drag on it scrolls the page (down to the rows
    // under the grid), not the grid.
    mainMenuScrollView_->setScrollEnabled(false);
    return h;
}

QList<AxMenuItemView*> AxHomePageForNARV::menuCells() const
{
    return mainMenuScrollView_ ? mainMenuScrollView_->subviewsOfType<AxMenuItemView>() : QList<AxMenuItemView*>();
}

void AxHomePageForNARV::exponentInfoInit()
{
    exponentCodeinfoArray_ = homesettings::indexEntries(homesettings::value(QStringLiteral("home_indexs")));
    QVariantList codeList;
    for (const AxHomeIndexEntry& e : exponentCodeinfoArray_)
        codeList.append(QVariantMap{{QStringLiteral("code"), e.code}, {QStringLiteral("type"), e.type}});
    for (int i = 0; i < exponentCodeinfoArray_.size(); ++i) {
        const AxHomeIndexEntry& e = exponentCodeinfoArray_[i];
        auto* tile = new AxExponentScrollWidgets(axp::Rect(0, 0, width() / 3, 88), e.code, e.type, 2);
        exponentScorll_->addUIView(tile);
        tile->setListParamInfo({{QStringLiteral("codeList"), codeList}, {QStringLiteral("codeIndex"), QString::number(i)}});
    }
    exponentScorll_->showView();
}

void AxHomePageForNARV::reloadExponents()
{
    if (!exponentScorll_) return;
    exponentScorll_->unSubscribeAllExponentAutoPushListener();
    exponentScorll_->clearViews();
    exponentInfoInit();
    refreshExponent();
}

void AxHomePageForNARV::saveExponents()
{
    if (!exponentScorll_) return;
    QList<AxHomeIndexEntry> now;
    for (const auto& v : exponentScorll_->views())
        if (auto* tile = qobject_cast<AxExponentScrollWidgets*>(v.data())) now.append({tile->type(), tile->code()});
    bool same = now.size() == exponentCodeinfoArray_.size();
    for (int i = 0; same && i < now.size(); ++i)
        same = now[i].type == exponentCodeinfoArray_[i].type && now[i].code == exponentCodeinfoArray_[i].code;
    if (same) return;
    // The home index setting edited the tiles in place: keep their new order and codes.
    exponentCodeinfoArray_ = now;
    AxConfigration::writeConfigWithKey(QStringLiteral("home_indexs"), homesettings::indexEntriesText(now));
    AxConfigration::sharedManager().saveFileDic();
}

void AxHomePageForNARV::setContentHeight(qreal y)
{
    pageScrollView_->setContentSize(axp::Size(width(), y > scrollHeight_ ? y : scrollHeight_ + 1));
    loadNewsWhenShown();
}

void AxHomePageForNARV::loadNewsWhenShown()
{
    if (!newsPending_ || !newsWebView_ || !pageScrollView_) return;
    // Its title (above the page) in view.
    const qreal top = newsWebView_->frame().y() - kTitleBarHeight;
    if (top >= pageScrollView_->contentOffset().y() + pageScrollView_->height()) return;
    newsPending_ = false;
    newsWebView_->loadAddress(urlString_.toString(QUrl::FullyEncoded));
}

axp::View* AxHomePageForNARV::loadMainColor(const char* colour, const QString& title, const axp::Rect& frame)
{
    auto* bar = new axp::View(frame, pageScrollView_);
    bar->setBackgroundColor(uiColor("#fafafa"));
    auto* mark = new axp::View(axp::Rect(10, 5, 2, 16), bar);
    mark->setBackgroundColor(uiColor(colour));
    auto* label = new axp::Label(axp::Rect(20, 0, frame.width() - 30, kTitleBarHeight), bar);
    label->setText(title);
    label->setFont(axp::Font::systemFont(16));
    label->setTextColor(uiColor("#333333"));
    label->setBackgroundColor(Qt::transparent);
    return bar;
}

void AxHomePageForNARV::layoutSomeControls()
{
    const qreal W = width();
    qreal y = menuBottom_;
    if (mySelfStockView_ && selfStockTableView_) {
        const auto n = AxSelfStockStore::myStocks().size();
        // Rows are 54 points from the first display on.
        const qreal L = n > 2 ? 162 : qreal(n) * 54;
        selfStockTableView_->setFrame(axp::Rect(0, y + kTitleBarHeight, W, L));
        // All rows shown: a drag on them scrolls the page (out from under the strip);
        // more rows than shown keep the list's own scrolling.
        if (axp::TableView* t = selfStockTableView_->tableView()) t->setScrollEnabled(n > 3);
        const bool shown = n > 0;
        mySelfStockView_->setHidden(!shown);
        selfStockTableView_->setHidden(!shown);
        if (shown) {
            mySelfStockView_->setFrame(axp::Rect(0, y, W, kTitleBarHeight));
            y += L + kTitleBarHeight;
        }
    }
    if (APNsView_) {
        APNsView_->setFrame(axp::Rect(0, y, W, kMessageListHeight));
        y += kMessageListHeight;
    }
    if (newsWebView_ && !urlString_.isEmpty()) {
        myNewsView_->setFrame(axp::Rect(0, y, W, kTitleBarHeight));
        newsWebView_->setFrame(axp::Rect(0, y + kTitleBarHeight, W, webFrameHeight_ > 0 ? webFrameHeight_ : 1));
        y += kTitleBarHeight + webFrameHeight_;
    }
    setContentHeight(y);
}

void AxHomePageForNARV::componentWillDisplay()
{
    if (APNsView_) APNsView_->componentWillDisplay();
}

void AxHomePageForNARV::componentWillDisappear()
{
    if (APNsView_) APNsView_->componentWillDisappear();
}

void AxHomePageForNARV::componentDidDisplay()
{
    if (selfStockTableView_ && !selfStockTableView_->isHidden()) selfStockTableView_->viewDidDisplay();
    saveExponents();
    layoutSomeControls();
    refreshExponent();
    sendMarqueeInfoRequest();
}

void AxHomePageForNARV::componentDidDisappear()
{
    if (marqueeView_) marqueeView_->endRoll();
    if (exponentScorll_) exponentScorll_->unSubscribeAllExponentAutoPushListener();
    if (selfStockTableView_) selfStockTableView_->viewDidDisappear();
}

void AxHomePageForNARV::sendRequest() { refreshExponent(); }

void AxHomePageForNARV::refreshExponent()
{
    if (!exponentScorll_) return;
    exponentScorll_->sendRequest();
    exponentScorll_->showView();
}

void AxHomePageForNARV::sendMarqueeInfoRequest()
{
    if (!marqueeView_) return;
    const auto [serviceNo, count] = AxMarqueeView::marqueeRequest(homesettings::value(QStringLiteral("marquee")));
    auto packet = std::make_shared<AxInfoTitle>();
    packet->setLServiceNO(serviceNo);
    packet->setRequestNum(count);
    AxNetEvent event(packet);
    event.setSenderId(kMarqueeSenderId);
    AxNetworkController::sendRequest(event, this);
}

bool AxHomePageForNARV::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if (sender == kMarqueeSenderId) {
        const std::optional<QVariantList> items = AxMarqueeView::itemsOfTitleAnswer(event);
        if (!items) return false;
        marqueeView_->loadItemsWithArray(*items);
        marqueeView_->beginRoll();
        return true;
    }
    if (sender == senderId_ && sender >= kPictureSenderId && sender < kPictureSenderId + imageArray_.size()) {
        if (event.getErrorNO() != 0 || event.getReturnCode() != 0) {
            AxConfigration::writeConfigWithKey(QStringLiteral("is_save"), QStringLiteral("NO"));
            return false;
        }
        updatePicture(event);
        ++senderId_;
        if (senderId_ - kPictureSenderId < imageArray_.size()) downloadNextPicture();
        return true;
    }
    return false;
}

// --- advertisement pictures --------------------------------------------------------------

void AxHomePageForNARV::startWebAdvertisements()
{
    const QString url = homesettings::advertisementDocumentUrl();
    if (url.isEmpty()) return;
    webSource_ = std::make_unique<AxAdImageDownload>();
    QPointer<AxHomePageForNARV> self(this);
    webSource_->getTamselAdImages(QUrl(url), [self](int position, const axp::Image& picture, const QString& link) {
        if (!self || !self->adsView_) return;
        // Shown as they arrive, in document order whatever order they came in.
        self->webPictures_[position] = picture;
        self->webLinks_[position] = link;
        self->adsView_->setShowIamges(self->webPictures_.values());
        self->adsView_->setShowImageTabUrls(self->webLinks_.values());
        self->adsView_->setIsShowPageControl(true);
    });
}

void AxHomePageForNARV::downloadNextPicture()
{
    const int i = senderId_ - kPictureSenderId;
    if (i < 0 || i >= imageArray_.size()) return;
    auto packet = std::make_shared<AxQurnFileDownPacket>();
    packet->setFileName(imageArray_[i]);
    AxNetEvent event(packet);
    event.setSenderId(senderId_);
    AxNetworkController::sendRequest(event, this);
}

void AxHomePageForNARV::updatePicture(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    auto answer = body ? AxQurnFileDownPacket::initWithStream(*body) : nullptr;
    const int i = senderId_ - kPictureSenderId;
    if (answer && answer->getErrorNO() == 0) {
        const QByteArray bytes = answer->getFileContent().value_or(QByteArray());
        QImage img;
        if (img.loadFromData(bytes)) {
            downloaded_.append(axp::Image(img, 1));
            const QString name = imageArray_[i];
            bool saved = false;
            if (storablePicture(name)) {
                const QString path = storedPicturePath(name);
                QDir().mkpath(QFileInfo(path).absolutePath());
                saved = storedAsJpeg(name) ? img.save(path, "JPEG", 100) : img.save(path, "PNG");
            }
            AxConfigration::writeConfigWithKey(QStringLiteral("is_save"), saved ? QStringLiteral("YES") : QStringLiteral("NO"));
        }
    }
    addImageView();
}

void AxHomePageForNARV::addImageView()
{
    // Every picture of the set is shown once the last has arrived, however many
    // the configuration names.
    if (senderId_ - kPictureSenderId + 1 < advertisementImageCount_) return;
    if (!adsView_) adsView_ = new AxAdvertisementWidgets(adsFrame());
    adsView_->setShowIamges(downloaded_);
    if (adsView_->getItemCount() > 0) {
        adsView_->scheduledTimerWithTimeInterval(3);
        adsView_->setIsShowPageControl(true);
        if (adsView_->superview() != pageScrollView_) pageScrollView_->addSubview(adsView_);
    }
}

// --- navigation ------------------------------------------------------------------------

void AxHomePageForNARV::openComponent(const QString& name, const QVariant& params)
{
    if (QObject* page = AxComponentFactory::createAndRegComponent(name, params, name))
        AxViewController::sharedManager().addPageToTop(page);
}

void AxHomePageForNARV::navSetting() { openComponent(QStringLiteral("settingpage")); }
void AxHomePageForNARV::navSearch() { AxViewController::sharedManager().displaySearchView(); }

void AxHomePageForNARV::navMessageCenter()
{
    if (bNewMsg_) onNewNotifyMessageNotRead(false);
    openComponent(QStringLiteral("notifyInfoCenterPage"));
}

void AxHomePageForNARV::OnButtonHomeIndexClick()
{
    openComponent(QStringLiteral("homesettingpage"),
                  homesettings::indexSettingPageParams(exponentScorll_, exponentCodeinfoArray_));
}

void AxHomePageForNARV::onNewNotifyMessageNotRead(bool flag)
{
    if (messageButton_) {
        axp::View* badge = messageButton_->viewWithTag(4012);
        if (flag) {
            const axp::Image pic = AxConfigrationHelpers::getImgFile(QStringLiteral("top_icon_new_message"));
            if (!badge) {
                auto* iv = new axp::ImageView(axp::Rect(), messageButton_);
                iv->setTag(4012);
                iv->setImage(pic);
                badge = iv;
            }
            badge->setFrame(axp::Rect(messageButton_->width() - pic.size().width() - 5, 5, pic.size().width(), pic.size().height()));
        } else if (badge) {
            badge->removeFromSuperview();
            badge->deleteLater();
        }
    }
    bNewMsg_ = flag;
}

void AxHomePageForNARV::marqueeDidSelectWithItem(AxMarqueeView*, const QVariant& item)
{
    AxMarqueeView::openInformationDetail(item, this);
}

void AxHomePageForNARV::onMarqueeViewButtonClicked(AxMarqueeView*) { openComponent(QStringLiteral("branchpage")); }

// --- financial news ------------------------------------------------------------------

QUrl AxHomePageForNARV::getHomeNewsUrl()
{
    const QStringList entries = configText("information_source_url").split(QLatin1Char(','));
    for (const QString& entry : entries) {
        const qsizetype at = entry.indexOf(QLatin1String("_url="));
        if (at < 0) continue;
        if (entry.left(at) != QLatin1String("home_news_tip")) continue;
        const QUrl url(entry.mid(at + 5), QUrl::TolerantMode);
        // Only a web address is loaded in the pane.
        return homesettings::isWebAddress(url) ? url : QUrl();
    }
    return QUrl();
}

bool AxHomePageForNARV::webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl& url, axp::WebViewNavigationType)
{
    const QString address = url.toString(QUrl::FullyEncoded);
    if (address == QLatin1String("about:blank")) return true;
    if (!urlString_.isEmpty() && address.contains(urlString_.toString(QUrl::FullyEncoded))) return true;
    // Other links open in the web list page, web addresses only: a page's script or
    // file links go nowhere.
    if (!homesettings::isWebAddress(url)) return false;
    const axp::NavigationBar* bar = AxViewController::sharedManager().navigationBar();
    openComponent(QStringLiteral("webInfoListPage"),
                  QVariantMap{{QStringLiteral("url"), address},
                              {QStringLiteral("NavBgColor"), bar ? bar->backgroundColor() : QColor()},
                              {QStringLiteral("pageType"), QStringLiteral("webStock")}});
    return false;
}

void AxHomePageForNARV::webViewDidFinishLoad(axp::WebView* view) { webViewContentSizeChanged(view, view->contentSize()); }

void AxHomePageForNARV::webViewContentSizeChanged(axp::WebView*, const axp::Size& size)
{
    if (size.height() <= 0 || size.height() == webFrameHeight_) return;
    // The whole article scrolls with the page.
    webFrameHeight_ = size.height();
    layoutSomeControls();
}

} // namespace ax
