#include "home/web/AxHomePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "home/AxEditionHomePages.h"
#include "hybrid/pages/HyBirdBaseView.h"
#include "hybrid/pages/HyBirdHomePage.h"
#include "info/centre/AxInformationTableView.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "quote/selfstock/AxSelfStockTableView.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

AX_REGISTER_FACTORY(AxHomePage, "createPage:", &AxHomePage::createPage);

namespace {

constexpr qreal kMarqueeHeight = 27;
constexpr qreal kTabTop = 213;

axp::Button* backgroundButton(const char* picture, axp::View* parent = nullptr)
{
    auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 49, 31), parent);
    b->setObjectName(QString::fromLatin1(picture));
    b->setBackgroundImage(AxConfigrationHelpers::getImgFile(QString::fromLatin1(picture)), axp::ControlStateNormal);
    return b;
}

axp::Image picture(const char* name) { return AxConfigrationHelpers::getImgFile(QString::fromLatin1(name)); }

void pushComponent(const QString& name, const QVariant& params = QVariant())
{
    if (QObject* page = AxComponentFactory::createAndRegComponent(name, params, name))
        AxViewController::sharedManager().addPageToTop(page);
}

bool messageCentreOn() { return configText("support_message_center") == QLatin1String("true"); }

// "name-type" entries of "home_info_no", both parts non-empty after trimming.
QList<std::pair<QString, QString>> tabEntries(const QString& text)
{
    QList<std::pair<QString, QString>> out;
    for (const QString& entry : text.split(QLatin1Char(','))) {
        const QStringList parts = entry.split(QLatin1Char('-'));
        if (parts.size() < 2)
            continue;
        const QString name = parts[0].trimmed(), type = parts[1].trimmed();
        if (!name.isEmpty() && !type.isEmpty())
            out.append({name, type});
    }
    return out;
}

} // namespace

// --- the web services list ---------------------------------------------------------------

const QList<AxTamselTabView::Row>& AxTamselTabView::rows()
{
    static const QList<Row> r = {
        {QStringLiteral("觅岩问势"), QStringLiteral("权威数据分析，预测市场动向"), QStringLiteral("home_stockforecast"),
         QStringLiteral("hybridCaoPan"), false},
        {QStringLiteral("股市天气"), QStringLiteral("股市变幻莫测，分析时时把握"), QStringLiteral("home_stockweather"),
         QStringLiteral("hybirdWeatherPage"), false},
        // The registry's spelling of the optimisation page.
        {QStringLiteral("量化诊断"), QStringLiteral("量化择时，精准决策"), QStringLiteral("home_news"),
         QStringLiteral("hybirdtovuoptimizationPage"), false},
        {QStringLiteral("产品商城"), QStringLiteral("智慧投资，财富增值"), QStringLiteral("home_productmall"),
         QStringLiteral("hybirdWeiboPage"), false},
    };
    return r;
}

AxTamselTabView::AxTamselTabView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    table_ = new axp::TableView(axp::Rect(0, 0, frame.width(), frame.height()), axp::TableViewStyle::Plain, this);
    table_->setBackgroundColor(Qt::transparent);
    table_->setDataSource(this);
    table_->setDelegate(this);
}

void AxTamselTabView::layoutSubviews() { table_->setFrame(axp::Rect(0, 0, width(), height())); }

axp::TableViewCell* AxTamselTabView::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    const QString id = QStringLiteral("tamselcell");
    axp::TableViewCell* cell = t->dequeueReusableCellWithIdentifier(id);
    if (!cell) {
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Subtitle, id);
        cell->setBackgroundColor(Qt::transparent);
        auto* selected = new axp::View(axp::Rect());
        selected->setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("info_table_selectcolor"), QStringLiteral("bc")));
        cell->setSelectedBackgroundView(selected);
        cell->textLabel()->setFont(axp::Font::fontWithName(QStringLiteral("Arial"), 16));
        cell->detailTextLabel()->setFont(axp::Font::systemFont(12));
    }
    const Row& row = rows().value(p.row);
    cell->textLabel()->setText(row.title);
    cell->detailTextLabel()->setText(row.subtitle);
    cell->imageView()->setImage(AxConfigrationHelpers::getImgFile(row.image));
    return cell;
}

void AxTamselTabView::tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    const Row& row = rows().value(p.row);
    if (row.needLogin) {
        if (AxTradeSessionHooks* trade = AxTradeSessionHooks::installed())
            trade->loginWebPage(row.action);
    } else if (row.action == QLatin1String("hybirdWeiboPage")) {
        QObject* page = AxComponentFactory::createAndRegComponent(
            QStringLiteral("webpage"),
            QVariantMap{{QStringLiteral("webUrl"), configText("home_product_mall_url")}, {QStringLiteral("title"), QStringLiteral("产品商城")}},
            QStringLiteral("webpage"));
        if (page)
            AxMessageCenter::sendMessage(2003, this, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
    } else {
        pushComponent(row.action);
    }
    t->deselectRowAtIndexPath(p, true);
}

// --- the page -----------------------------------------------------------------------------

QObject* AxHomePage::createPage(const QVariant& param)
{
    if (configText("custumer_type_flag") == QLatin1String("dunmere"))
        return HyBirdHomePage::createPage(param); // announces itself once made
    auto* page = new AxHomePage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    AxConfigrationHelpers::showHomePageAffiche();
    return page;
}

bool AxHomePage::darkStyle() const
{
    return AxConfigration::readConfigWithKey(QStringLiteral("home_index_show_mode")).toInt() == 0;
}

axp::Rect AxHomePage::tabFrame() const { return axp::Rect(0, kTabTop, 320, tabHeight_); }

AxHomePage::AxHomePage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownAsBuilt);
    setMenuStatus(2);
    setPageCacheType(AxPageCacheCurrentStack);
    const axp::Size page = axp::Screen::main().pageSize();
    const qreal W = frame.width(), H = frame.height(), P = page.width();
    tabHeight_ = page.height() > 0 ? page.height() - 285 : 134;
    const bool dark = darkStyle();
    setBackgroundColor(dark ? uiColor("#f3f3f4") : QColor(Qt::white));

    // 2. the bar: search on the right, the product's name as title.
    auto* search = backgroundButton("top_icon_search");
    search->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { OnButtonSearchClick(); }, this);
    navigationItem()->setRightBarButtonItem(axp::BarButtonItem::withCustomView(search));
    auto* title = new axp::Label(axp::Rect(0, 0, axp::Screen::main().bounds().width() / 320 * 160, 44));
    title->setText(configText("CFBundleDisplayName"));
    title->setFont(axp::Font::systemFont(20));
    title->setTextColor(Qt::white);
    title->setTextAlignment(axp::TextAlignment::Center);
    title->setBackgroundColor(Qt::transparent);
    navigationItem()->setTitleView(title);

    // 3.-5. the menu strip, the split line and the tiles.
    if (!dark) {
        auto* under = new axp::ImageView(axp::Rect(0, 0, 320, 50), this);
        under->setImage(picture("home_main_menu"));
    }
    mainMenuScroll_ = new AxPageSwitchWidgets(axp::Rect(0, 0, 320, 50), 5, this);
    auto* line = new axp::ImageView(dark ? axp::Rect(0, 50, P, 2) : axp::Rect(0, 50, 320, 86), this);
    line->setImage(picture(dark ? "home_line" : "home-exponent"));
    exponentScorll_ = new AxPageSwitchWidgets(axp::Rect(0, 52, 320, 86), 2, this);

    // 6. the advertisement.
    if (!configText("advertisement_web").isEmpty()) {
        webAdsView_ = new HyBirdBaseView(axp::Rect(0, 138, P, 45), this);
        webAdsView_->setStartPage(QStringLiteral("./hoyb/IOS/home/index.html"));
        webAdsView_->setFrame(axp::Rect(0, 138, P, 45));
    } else {
        adsView_ = new AxAdvertisementWidgets(axp::Rect(5, 138, 310, 40), this);
        adsView_->setShowIamges({picture("scene1"), picture("scene2"), picture("scene3")});
        adsView_->scheduledTimerWithTimeInterval(5);
    }

    // 7. the tab row.
    segment_ = new AxSimpleSegmentView(axp::Rect(5, 180, 310, 30), this);
    segment_->backImageView()->setImage(picture("home_segment_bg"));
    segment_->setHighImage(picture("home_segment_center_highlighted"));
    segment_->setLeftHighImage(picture("home_segment_left_highlighted"));
    segment_->setRightHighImage(picture("home_segment_right_highlighted"));
    segment_->setSeparatorImage(picture("home_segment_separatorline"));
    segment_->setNormalColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("segment_normaltext_dark"), QStringLiteral("fc")));
    segment_->setHighColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("segment_hitext_dark"), QStringLiteral("fc")));
    segment_->setDelegate(this);
    if (dark) {
        lineView_ = new axp::ImageView(axp::Rect(0, 210, 320, 3), this);
        lineView_->setImage(picture("home_tab_down_bgd"));
    }

    // 8. the tab views.
    (void)AxSelfStockStore::lastBrowseStocks();
    layoutForSelfStock();
    layoutForTamSel();
    if (AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-22")) && messageCentreOn())
        layoutForAPNs();

    appType_ = AxRequirementsConfig::sharedManager().getAppType();
    if (appType_ == 2) {
        // 10. the futures edition: four stock-index futures tiles, two tabs.
        addFutureSubViews();
        futuresView_ = new axp::View(tabFrame(), this);
        futuresView_->setHidden(true);
        for (auto [name, type, view] : {std::tuple{QStringLiteral("我的自选"), QStringLiteral("8"), static_cast<axp::View*>(selfStockView_)},
                                        std::tuple{QStringLiteral("期货市场"), QStringLiteral("9"), futuresView_}}) {
            tabsItemArray_.append(name);
            tabsItemDic_.insert(name, AxTabsItem{name, type, view});
        }
    } else {
        // 9. the stock edition: the configured tiles and tabs, the index setting button.
        addStockSubViews();
        addStockTabsSubViews();
        auto* setting = backgroundButton("home_title_set");
        setting->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { OnButtonSettingClick(); }, this);
        navigationItem()->setLeftBarButtonItem(axp::BarButtonItem::withCustomView(setting));
    }
    currentIndex_ = 0;

    // 11. one tab: no tab row, the self stocks 30 points higher.
    if (tabsItemArray_.size() == 1) {
        segment_->setHidden(true);
        selfStockView_->setFrame(axp::Rect(0, 183, 320, tabHeight_));
        if (lineView_)
            lineView_->setFrame(axp::Rect(0, 180, 320, 3));
        hideTabViews();
        if (futuresView_)
            futuresView_->setHidden(true);
        selfStockView_->setHidden(false);
        selfStockView_->viewDidDisplay();
    } else if (tabsItemArray_.size() >= 2) {
        segment_->setTitles(tabsItemArray_);
        segmentChangedFromTo(segment_, 0, 0);
    }

    // 12. the marquee.
    marqueeView_ = makeHomeMarquee(axp::Rect(0, H - kMarqueeHeight, W, kMarqueeHeight), this, this);

    // 13. the menu, and the remembered trading accounts with their branches.
    buildMainMenu();
    AxTradeConfigration::sharedManager().loadMultiTradeAccountInfo();
    AxTradeConfigration::sharedManager().loadAccountBracheInfo();
}

AxHomePage::~AxHomePage()
{
    if (APNsView_)
        APNsView_->setHomePage(nullptr);
    if (marqueeView_)
        marqueeView_->endRoll();
    if (exponentScorll_)
        exponentScorll_->unSubscribeAllExponentAutoPushListener();
    AxNetworkController::removeNetworkListener(this);
}

void AxHomePage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (marqueeView_)
        marqueeView_->setFrame(axp::Rect(0, frame.height() - kMarqueeHeight, frame.width(), kMarqueeHeight));
}

bool AxHomePage::respondsTo(AxSel sel) const
{
    switch (sel) {
    case AxSel::ComponentWillDisplay:
    case AxSel::ComponentDidDisplay:
    case AxSel::ComponentWillDisappear:
    case AxSel::ComponentDidDisappear:
    case AxSel::SendRequest:
    case AxSel::TouchIn: return true;
    default: return AxViewPage::respondsTo(sel);
    }
}

void AxHomePage::layoutForSelfStock()
{
    if (!selfStockView_) {
        selfStockView_ = new AxSelfStockTableView(tabFrame(), false, this);
        selfStockView_->setBackgroundColor(Qt::transparent);
    }
    selfStockView_->setHidden(false);
}

void AxHomePage::layoutForTamSel()
{
    if (!tamselView_) {
        tamselView_ = new AxTamselTabView(tabFrame(), this);
        tamselView_->setBackgroundColor(Qt::transparent);
    }
    tamselView_->setHidden(false);
}

void AxHomePage::layoutForAPNs()
{
    if (!APNsView_) {
        APNsView_ = new AxAPNsView(tabFrame(), this);
        APNsView_->setBackgroundColor(Qt::transparent);
        APNsView_->setHomePage(this);
        needAPNs_ = true;
    }
    APNsView_->setHidden(false);
}

void AxHomePage::addStockSubViews()
{
    exponentCodeinfoArray_ = homesettings::indexEntries(configText("home_indexs"));
    QVariantList codeList;
    for (const AxHomeIndexEntry& e : exponentCodeinfoArray_)
        codeList.append(QVariantMap{{QStringLiteral("code"), e.code}, {QStringLiteral("type"), e.type}});
    const qreal h = AxConfigration::readConfigWithKey(QStringLiteral("home_index_show_mode")).toInt() == 1 ? 76 : 86;
    for (int i = 0; i < exponentCodeinfoArray_.size(); ++i) {
        const AxHomeIndexEntry& e = exponentCodeinfoArray_[i];
        auto* tile = new AxExponentScrollWidgets(axp::Rect(0, 0, 320, h), e.code, e.type, 1);
        tile->setListParamInfo({{QStringLiteral("codeList"), codeList}, {QStringLiteral("codeIndex"), QString::number(i)}});
        exponentScorll_->addUIView(tile);
    }
}

void AxHomePage::addFutureSubViews()
{
    for (const char* code : {"IF0001", "IF0002", "IF0003", "IF0004"})
        exponentScorll_->addUIView(new AxExponentScrollWidgets(axp::Rect(0, 0, 320, 86), QString::fromLatin1(code), 0x4501, 1));
}

void AxHomePage::addStockTabsSubViews()
{
    infoView_ = new AxInformationTableView(tabFrame(), this);
    infoView_->setBackgroundColor(Qt::transparent);
    infoView_->setDarkStyle(darkStyle());
    for (const auto& [name, type] : tabEntries(configText("home_info_no"))) {
        axp::View* view = infoView_;
        if (type == QLatin1String("8"))
            view = selfStockView_;
        else if (type == QLatin1String("10"))
            view = tamselView_;
        else if (type == QLatin1String("11"))
            view = APNsView_; // none without the message centre: the tab shows nothing
        else if (type == QLatin1String("9"))
            view = futuresView_;
        tabsItemArray_.append(name);
        tabsItemDic_.insert(name, AxTabsItem{name, type, view});
    }
    hideTabViews();
    if (!tabsItemArray_.isEmpty())
        if (axp::View* first = tabsItemDic_.value(tabsItemArray_.first()).view)
            first->setHidden(false);
}

void AxHomePage::hideTabViews()
{
    for (axp::View* v : {static_cast<axp::View*>(selfStockView_), static_cast<axp::View*>(infoView_),
                         static_cast<axp::View*>(tamselView_), static_cast<axp::View*>(APNsView_)})
        if (v)
            v->setHidden(true);
}

void AxHomePage::buildMainMenu()
{
    mainMenuScroll_->clearViews();
    const qreal cellWidth = axp::Screen::main().pageSize().width() / 8;
    const bool light = !darkStyle();
    const auto items = AxRequirementsConfig::sharedManager().getDesktopItems().value_or(QList<AxRequirementsConfig::Item>());
    int added = 0;
    for (const auto& item : items) {
        if (!item || !item->bEnable)
            continue;
        if (item->itemId == QLatin1String("1-22") && !messageCentreOn())
            continue;
        if (added > 160)
            break;
        AxMainMenuItem m;
        m.itemId = item->itemId;
        m.title = item->itemName;
        m.imageName = desktopItemImage(*item);
        m.himageName = item->itemHimg;
        auto* cell = new AxMenuItemView(axp::Rect(0, 0, cellWidth, 50));
        cell->setDelegate(this, this);
        cell->setMenuItemContent(m);
        if (light)
            cell->setTitleColor(uiColor("#373737"));
        mainMenuScroll_->addUIView(cell);
        ++added;
    }
    mainMenuScroll_->showView();
    // A strip cell is 50 points high: a small picture over a one-line title.
    for (const auto& v : mainMenuScroll_->views())
        if (auto* cell = qobject_cast<AxMenuItemView*>(v.data())) {
            const qreal cw = cell->width();
            cell->button()->setFrame(axp::Rect(0, 0, cw, 50));
            cell->pictureView()->setFrame(axp::Rect((cw - 28) / 2, 4, 28, 28));
            cell->pictureView()->setContentMode(axp::ContentMode::ScaleAspectFit);
            cell->titleLabel()->setFrame(axp::Rect(0, 33, cw, 15));
            cell->titleLabel()->setFont(axp::Font::systemFont(11));
            cell->titleLabel()->setTextColor(light ? uiColor("#373737") : uiColor("#3a3a3a"));
        }
}

void AxHomePage::segmentChangedFromTo(axp::View*, std::int64_t, std::int64_t to)
{
    currentIndex_ = to;
    if (appType_ == 2) {
        if (to == 0) {
            futuresView_->setHidden(true);
            selfStockView_->setHidden(false);
            selfStockView_->viewDidDisplay();
        } else if (to == 1) {
            futuresView_->setHidden(false);
            selfStockView_->setHidden(true);
            selfStockView_->viewDidDisappear();
        }
        return;
    }
    selfStockView_->viewDidDisappear();
    if (infoView_)
        infoView_->viewDidDisappear();
    hideTabViews();
    const QList<axp::Button*>& buttons = segment_->segments();
    if (to < 0 || to >= buttons.size())
        return;
    const auto it = tabsItemDic_.constFind(buttons[int(to)]->titleForState(axp::ControlStateNormal));
    if (it == tabsItemDic_.constEnd())
        return;
    const QString& type = it->type;
    if (type == QLatin1String("8")) {
        layoutForSelfStock();
        selfStockView_->viewDidDisplay();
    } else if (type == QLatin1String("10")) {
        layoutForTamSel();
    } else if (type == QLatin1String("11")) {
        if (APNsView_)
            layoutForAPNs();
    } else if (infoView_) {
        infoView_->setHidden(false);
        infoView_->setMenuItem(AxInformationMenuItem::withServiceNO(type, it->name), int(to));
        infoView_->setCount(10, false);
        infoView_->viewDidDisplay();
    }
}

void AxHomePage::componentWillDisplay()
{
    if (needAPNs_ && APNsView_)
        APNsView_->componentWillDisplay();
}

void AxHomePage::componentWillDisappear()
{
    if (needAPNs_ && APNsView_)
        APNsView_->componentWillDisappear();
}

void AxHomePage::componentDidDisplay() { sendRequest(); }

void AxHomePage::componentDidDisappear()
{
    marqueeView_->endRoll();
    exponentScorll_->unSubscribeAllExponentAutoPushListener();
    selfStockView_->viewDidDisappear();
    saveSubViews();
}

void AxHomePage::sendRequest()
{
    if (!selfStockView_->isHidden())
        selfStockView_->viewDidDisplay();
    if (infoView_ && !infoView_->isHidden())
        infoView_->viewDidDisplay();
    refreshExponent();
    sendMarqueeInfoRequest();
}

void AxHomePage::refreshExponent()
{
    exponentScorll_->sendRequest();
    exponentScorll_->showView();
}

void AxHomePage::saveSubViews()
{
    if (appType_ == 2)
        return; // the futures tiles are fixed, not the setting's
    QString text;
    for (const auto& v : exponentScorll_->views())
        if (auto* tile = qobject_cast<AxExponentScrollWidgets*>(v.data()))
            text += QString::number(tile->type()) + QLatin1Char('-') + tile->code() + QLatin1Char(',');
    AxConfigration::writeConfigWithKey(QStringLiteral("home_indexs"), text);
}

std::pair<QString, QString> AxHomePage::marqueeRequest()
{
    return AxMarqueeView::marqueeRequest(AxConfigration::readConfigWithKey(QStringLiteral("marquee")).toString(),
                                        QStringLiteral("4030"));
}

void AxHomePage::sendMarqueeInfoRequest() { sendHomeMarqueeRequest(this, kMarqueeSenderId, QStringLiteral("4030")); }

bool AxHomePage::onNetResponse(AxNetEvent& event)
{
    if (event.getSenderId() == kMarqueeSenderId) {
        // The titles as they came; an error answer leaves the strip empty.
        marqueeView_->loadItemsWithArray(AxMarqueeView::itemsOfTitleAnswer(event).value_or(QVariantList()));
        marqueeView_->beginRoll();
    } else if (event.getSenderId() == kNameSenderId) {
        respondseStockName(event);
    }
    return true;
}

void AxHomePage::touchInName(const QString& itemId, const QString&) { touchIn(itemId); }

void AxHomePage::touchIn(const QString& r)
{
    if (r == QLatin1String("1-24")) {
        pushComponent(QStringLiteral("hybridCaoPan"));
    } else if (r == QLatin1String("1-25")) {
        pushComponent(QStringLiteral("hybirdResearchPage"));
    } else if (r == QLatin1String("1-93")) {
        pushComponent(QStringLiteral("hybirdDataPage"));
    } else if (r == QLatin1String("1-21") || r == QLatin1String("2-6")) {
        if (AxTradeSessionHooks* trade = AxTradeSessionHooks::installed())
            trade->loginToStockTradePage(trade->tradeHomePageName(), {});
    } else if (QObject* page = AxComponentFactory::createAndRegComponentWithID(r, QVariantMap{{QStringLiteral("pagetitle"), r}})) {
        AxMessageCenter::sendMessage(2003, this, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
    }
}

void AxHomePage::OnButtonSearchClick() { AxViewController::sharedManager().displaySearchView(); }

void AxHomePage::OnButtonSettingClick()
{
    for (const auto& v : exponentScorll_->views())
        if (auto* tile = qobject_cast<AxExponentScrollWidgets*>(v.data()); tile && tile->exponentName()->text().isEmpty()) {
            requestForStockName();
            return;
        }
    switchToSettingPage();
}

void AxHomePage::requestForStockName()
{
    auto packet = std::make_shared<AxQuoteFieldPacket>();
    for (const auto& v : exponentScorll_->views())
        if (auto* tile = qobject_cast<AxExponentScrollWidgets*>(v.data()); tile && tile->exponentName()->text().isEmpty())
            packet->addReqData(AxCodeInfo(tile->code(), std::int16_t(tile->type())));
    packet->addReqField(1);
    AxNetEvent event(packet);
    event.setSenderId(kNameSenderId);
    AxNetworkController::sendRequest(event, this);
}

void AxHomePage::respondseStockName(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (event.getErrorNO() == 0 && event.getReturnCode() == 0 && body) {
        AxQuoteFieldPacket packet(AxFromStream{}, *body);
        if (const AxQuoteFieldAnsData* data = packet.getAnsFieldData())
            for (const auto& v : exponentScorll_->views())
                if (auto* tile = qobject_cast<AxExponentScrollWidgets*>(v.data()); tile && tile->exponentName()->text().isEmpty())
                    if (auto name = data->getStockNameWidthEx(AxCodeInfo(tile->code(), std::int16_t(tile->type()))))
                        tile->exponentName()->setText(*name);
    }
    // A failed name request still opens the setting page, the names missing.
    switchToSettingPage();
}

void AxHomePage::switchToSettingPage()
{
    pushComponent(QStringLiteral("homesettingpage"),
                  homesettings::indexSettingPageParams(exponentScorll_, exponentCodeinfoArray_));
}

void AxHomePage::marqueeDidSelectWithItem(AxMarqueeView*, const QVariant& item) { AxMarqueeView::openInformationDetail(item, this); }
void AxHomePage::onMarqueeViewButtonClicked(AxMarqueeView*) { pushComponent(QStringLiteral("branchpage")); }

void AxHomePage::onNewNotifyMessageNotRead(bool notRead)
{
    if (notRead)
        segment_->addBadgeImage(QStringLiteral("top_icon_new_message"), 2);
    else
        segment_->addBadgeImage(QString(), 2);
}

} // namespace ax
