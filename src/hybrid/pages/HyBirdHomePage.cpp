#include "hybrid/pages/HyBirdHomePage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "info/requests/AxInfoPackets.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "network/AxAutoPushManager.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/protocol/records/AxRealtimeRecords.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/selfstock/AxSelfStockStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace ax {

AX_REGISTER_FACTORY(HyBirdHomePage, "createPage:", &HyBirdHomePage::createPage);
extern const bool kHyBirdHomePageRegistered = true;
// The start-up's preparation: the page is the process's own, so the caller gets nothing to own.
AX_REGISTER_FACTORY(HyBirdHomePage, "getHybirdPage", [](const QVariant&) -> QObject* {
    HyBirdHomePage::getHybirdPage(true);
    return nullptr;
});

namespace {
constexpr qreal kMarqueeHeight = 27;
constexpr std::uint64_t kSelfStockMessages[] = {4001, 4002, 4003, 4005};
bool gPageLoaded = false;

QString jsonText(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

axp::Button* barButton(const axp::Rect& r, const char* picture, axp::View* parent)
{
    auto* b = new axp::Button(axp::ButtonType::Custom, r, parent);
    b->setImage(AxConfigrationHelpers::getImgFile(QString::fromLatin1(picture)), axp::ControlStateNormal);
    return b;
}
} // namespace

bool HyBirdHomePage::pageLoaded() { return gPageLoaded; }

// The push subscription of the securities the scripts asked for.
class HyBirdHomePage::PushFollower : public AxAutoPushDelegate {
public:
    explicit PushFollower(HyBirdHomePage* page) : page_(page) {}
    std::optional<QList<AxPushCode>> getAutoPushDataWithPushType(int) override
    {
        if (page_->quoted_.isEmpty())
            return std::nullopt;
        QList<AxPushCode> out;
        for (const Quoted& q : page_->quoted_)
            out.append(AxQuotePushDecoders::pushCodeOf(q.code));
        return out;
    }
    void onAutoPushDataArrived(const AxPushRecords& records) override
    {
        bool moved = false;
        for (const AxPushRecord& r : records)
            if (const AxRealtimeItemRef d = AxQuotePushDecoders::realtimeOf(r); d && d->getData()) {
                page_->pushArrived(*d);
                moved = true;
            }
        if (moved)
            page_->sendQuotes();
    }

private:
    HyBirdHomePage* page_;
};

namespace {
QPointer<HyBirdHomePage>& homeVariant()
{
    static QPointer<HyBirdHomePage> home;
    return home;
}
} // namespace

HyBirdHomePage* HyBirdHomePage::preparedPage() { return homeVariant().data(); }

HyBirdHomePage* HyBirdHomePage::getHybirdPage(bool ahead)
{
    QPointer<HyBirdHomePage>& home = homeVariant();
    if (home)
        return home.data();
    QStringList pages = configText("web_url_home").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString start = pages.isEmpty() ? QStringLiteral("./wenk/IOS/index/index.html") : pages.first().trimmed();
    auto* page = new HyBirdHomePage(start, !ahead);
    page->targetName = QStringLiteral("homepage");
    page->setTitle(configText("CFBundleDisplayName"));
    page->setMenuSource(AxMenuItemInfo::menuListForHomePage());
    home = page;
    // The edition's home is made: the run's announcement is due, as on every home.
    AxConfigrationHelpers::showHomePageAffiche();
    return page;
}

QObject* HyBirdHomePage::createPage(const QVariant&) { return getHybirdPage(); }

HyBirdHomePage::HyBirdHomePage(const QString& startPage, bool loadNow) : HybridBasePage(startPage, false)
{
    // A drag over the home scrolls it, as a finger does; it selects no text.
    hybridController()->webView()->keepTextSelectionToFields();
    if (loadNow)
        loadStartPageIfPending();
    operations_.insert(QStringLiteral("getStocksQuote:"), [this](const QVariant& v) { getStocksQuote(v); });
    operations_.insert(QStringLiteral("getStockList:"), [this](const QVariant& v) { getStockList(v); });
    operations_.insert(QStringLiteral("showMarquee:"), [this](const QVariant& v) { showMarquee(v); });
    operations_.insert(QStringLiteral("showProgressDialog:"), [this](const QVariant& v) { showProgressDialog(v); });
    operations_.insert(QStringLiteral("requestHomeWebData:"), [this](const QVariant& v) { requestHomeWebData(v); });
    if (isEmptyPage())
        return;
    const qreal W = axp::Screen::main().bounds().width();
    marqueeView_ = new AxMarqueeView(axp::Rect(0, 0, W, kMarqueeHeight), this);
    marqueeView_->setBackgroundColor(QColor(0x1e, 0x5a, 0xb4));
    auto* bg = new axp::ImageView(axp::Rect(0, 0, W, kMarqueeHeight));
    bg->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("home_marqueeinfobg")));
    marqueeView_->insertSubviewAtIndex(bg, 0);
    for (int i = 0; i < 2; ++i) {
        auto* roll = new AxInfoMarqueeItemViewEx(axp::Rect(), nullptr);
        roll->setParent(marqueeView_);
        marqueeView_->addRollView(roll);
    }
    marqueeView_->setDelegate(this, this);
    marqueeView_->setHidden(true);
    for (std::uint64_t n : kSelfStockMessages)
        AxMessageCenter::registerListener(this, n);
}

HyBirdHomePage::~HyBirdHomePage()
{
    followPushes(false);
    delayReload_.invalidate();
    AxMessageCenter::cancelAllEventsWithListener(this);
    AxNetworkController::removeNetworkListener(this);
    if (marqueeView_)
        marqueeView_->endRoll();
}

bool HyBirdHomePage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<HyBirdHomePage>(sel) || HybridBasePage::respondsTo(sel);
}

axp::NavigationItem* HyBirdHomePage::navigationItem()
{
    axp::NavigationItem* item = AxViewPage::navigationItem();
    if (itemBuilt_)
        return item;
    itemBuilt_ = true;
    if (targetName == QLatin1String("homepage")) {
        auto* right = new axp::View(axp::Rect(0, 0, 82, 44));
        barButton(axp::Rect(0, 6, 35, 30), "top_icon_setting", right)
            ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navSetting(); }, this);
        barButton(axp::Rect(40, 6, 35, 30), "top_icon_search", right)
            ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navSearch(); }, this);
        item->setRightBarButtonItem(axp::BarButtonItem::withCustomView(right));
        auto* title = new axp::Label(axp::Rect());
        title->setText(configText("CFBundleDisplayName"));
        title->setFont(axp::Font::boldSystemFont(17));
        title->setTextColor(Qt::white);
        title->setBackgroundColor(Qt::transparent);
        title->sizeToFit();
        item->setTitleView(title);
    } else if (targetName == QLatin1String("hybridInfo")) {
        // With the desktop item "1-52" the edition offers its fund list beside the
        // information, and shows the fund list first.
        const auto fundItem = AxRequirementsConfig::sharedManager().getDesktopDic().value(QStringLiteral("1-52"));
        const bool funds = fundItem && fundItem->bEnable;
        segment_ = new AxCustomSegmentControl(axp::Rect(0, 0, 280, 30));
        segment_->setTitleArray(funds ? QStringList{kFundTitle(), kInfoTitle()} : QStringList{kInfoTitle()});
        segment_->configureColorWithSelectedColor(Qt::white, Qt::transparent);
        segment_->configureTextColorWithSelectedColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#e4393c")), Qt::white);
        segment_->setBorderColor(Qt::white);
        segment_->addTarget(axp::ControlEventValueChanged, [this](axp::Control*) { segmentChanged(); }, this);
        item->setTitleView(segment_);
        if (funds)
            switchToFundView(true);
    }
    return item;
}

void HyBirdHomePage::segmentChanged()
{
    // By the title chosen: a segment of one title ("溪伴社资讯") never opens the fund list.
    const QString title = segment_->titleArray().value(int(segment_->selectedSegmentIndex()));
    if (title == kFundTitle())
        switchToFundView(true);
    else if (title == kInfoTitle())
        switchToFundView(false);
}

void HyBirdHomePage::switchToFundView(bool on)
{
    // Made once and kept, a child of this page from then on: off hides it.
    if (!on) {
        if (fundViewPage_)
            fundViewPage_->setHidden(true);
        return;
    }
    if (!fundViewPage_) {
        const QString name = QStringLiteral("fundCompanyPageForDUNM");
        fundViewPage_ = qobject_cast<AxViewPage*>(AxComponentFactory::createAndRegComponent(name, QVariant(), name));
        if (!fundViewPage_)
            return;
    }
    const axp::Size area = axp::Screen::main().pageSize();
    fundViewPage_->setFrame(axp::Rect(0, 0, area.width(), area.height()));
    fundViewPage_->adjustForContentSize(axp::Size(area.width(), area.height() - 49 - 44));
    fundViewPage_->componentDidDisplay();
    if (fundViewPage_->superview() != this)
        addSubview(fundViewPage_);
    fundViewPage_->setHidden(false);
    bringSubviewToFront(fundViewPage_);
}

void HyBirdHomePage::navSetting()
{
    HybridPageActions::openComponent(QStringLiteral("settingpage"), QVariant());
}

void HyBirdHomePage::navSearch() { AxViewController::sharedManager().displaySearchView(); }

void HyBirdHomePage::setTitleAction(const QVariant& text)
{
    if (targetName != QLatin1String("hybridInfo"))
        HybridBasePage::setTitleAction(text);
}

void HyBirdHomePage::adjustForContentSize(const axp::Size& size)
{
    if (marqueeView_ && !marqueeView_->isHidden()) {
        marqueeView_->setFrame(axp::Rect(0, size.height() - kMarqueeHeight, size.width(), kMarqueeHeight));
        hybridController()->view()->setFrame(axp::Rect(0, 0, size.width(), size.height() - kMarqueeHeight));
    } else {
        hybridController()->view()->setFrame(axp::Rect(0, 0, size.width(), size.height()));
    }
}

void HyBirdHomePage::hostDidFinishLoad() { gPageLoaded = true; }

// --- quotes and self stocks -------------------------------------------------------------

void HyBirdHomePage::getStocksQuote(const QVariant& args)
{
    const QVariantList list = args.toList();
    if (list.size() < 2 || !superview())
        return;
    const QString spec = list[1].toString();
    const qsizetype hash = spec.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return;
    functionNameAndArgStr_ = spec.left(hash);
    QList<AxCodeInfo> codes;
    for (const QString& item : spec.mid(hash + 1).split(QLatin1Char(','))) {
        const QString t = item.trimmed();
        if (t.isEmpty())
            continue;
        const QStringList parts = t.split(QLatin1Char('-'));
        if (parts.size() < 2)
            continue;
        codes.append(AxCodeInfo(parts[1].trimmed(), static_cast<std::int16_t>(parts[0].trimmed().toInt())));
    }
    codeInfoArray_ = codes;
    if (codes.isEmpty())
        return;
    auto packet = std::make_shared<AxQuoteFieldPacket>();
    for (const AxCodeInfo& c : codes)
        packet->addReqData(c);
    for (int f : {1, 2, 49, 51})
        packet->addReqField(f);
    AxNetEvent event(packet);
    event.setSenderId(kQuoteSenderId);
    codeInfoArrayDic_.insert(event.getEventID(), codes);
    AxNetworkController::sendRequest(event, this);
}

void HyBirdHomePage::responseForField(AxNetEvent& event)
{
    const auto it = codeInfoArrayDic_.find(event.getEventID());
    const AxByteData* body = event.getMessageBody();
    if (it == codeInfoArrayDic_.end() || !body)
        return;
    const QList<AxCodeInfo> codes = *it;
    codeInfoArrayDic_.erase(it);
    AxQuoteFieldPacket answer(AxFromStream{}, *body);
    const AxQuoteFieldAnsData* data = answer.getAnsFieldData();
    if (!data)
        return;
    quoted_.clear();
    for (const AxCodeInfo& c : codes) {
        Quoted q;
        q.code = c;
        q.name = data->getStockNameWidthEx(c).value_or(QString());
        q.prev = data->getLastClosePriceWidthEx(c);
        q.price = data->getNewPriceWithCodeEx(c);
        q.amount = static_cast<double>(data->getMoneyWithCodeEx(c));
        if ((c.getCodeType() & 0xF000) == 0x1000 && (c.getCodeType() & 0xFF) == 0)
            q.amount *= 100;
        quoted_.append(q);
    }
    sendQuotes();
    // The scripts' figures follow the market while the page is shown.
    followPushes(!bBackground_ && superview());
}

void HyBirdHomePage::pushArrived(const AxRealtimeItemRef& d)
{
    const AxCodeInfo& c = d.getCodeInfo();
    for (Quoted& q : quoted_) {
        if (q.code.getCode() != c.getCode() || (q.code.getCodeType() & 0xFFFF) != (c.getCodeType() & 0xFFFF))
            continue;
        if (d.getData()->getNewPrice() > 0)
            q.price = d.getData()->getNewPrice();
        if (d.getData()->has(AxSlot::TotalAmount)) {
            q.amount = d.getData()->totalAmount();
            if ((c.getCodeType() & 0xF000) == 0x1000 && (c.getCodeType() & 0xFF) == 0)
                q.amount *= 100;
        }
    }
}

void HyBirdHomePage::sendQuotes()
{
    QJsonArray records;
    for (const Quoted& q : quoted_) {
        const AxCodeInfo& c = q.code;
        AxStockBasicInfo info(QString(), c.getCode(), c.getCodeType());
        info.setPreviousPrice(q.prev);
        QString percent;
        if (q.price <= 0)
            percent = QStringLiteral("--");
        else if (q.prev <= 0)
            percent = QStringLiteral("0.0");
        else
            percent = QString::number(100.0 * static_cast<double>(q.price - q.prev) / static_cast<double>(q.prev), 'f', 2) +
                      QLatin1Char('%');
        QJsonObject r;
        r.insert(QStringLiteral("code"), c.getCode());
        r.insert(QStringLiteral("codeType"), c.getCodeType());
        r.insert(QStringLiteral("totalAmount"), q.amount);
        r.insert(QStringLiteral("codeName"), q.name);
        r.insert(QStringLiteral("limitPercent"), percent);
        r.insert(QStringLiteral("limitPrice"),
                 q.price > 0 && q.prev > 0 ? info.stringOfPurePrice(q.price - q.prev) : QStringLiteral("--"));
        r.insert(QStringLiteral("currentPrice"), q.price > 0 ? info.stringOfPrice(q.price) : QStringLiteral("--"));
        records.append(r);
    }
    QJsonObject o;
    o.insert(QStringLiteral("data"), records);
    o.insert(QStringLiteral("extarArgs"), functionNameAndArgStr_);
    hybridController()->scriptCall(QStringLiteral("packCallback"), jsonText(o));
}

void HyBirdHomePage::followPushes(bool on)
{
    if (on && !quoted_.isEmpty()) {
        if (!follower_)
            follower_ = std::make_unique<PushFollower>(this);
        AxNetworkController::registerAutoPush(follower_.get());
    } else if (follower_) {
        AxNetworkController::unregisterAutoPush(follower_.get());
    }
}

void HyBirdHomePage::getStockList(const QVariant& text)
{
    QStringList entries;
    if (!text.isNull())
        for (const AxCodeInfo& c : AxSelfStockStore::myStocks())
            entries.append(QString::number(c.getCodeType()) + QLatin1Char('-') + c.getCode());
    QJsonObject o;
    o.insert(QStringLiteral("stockList"), entries.join(QLatin1Char(',')));
    hybridController()->scriptCall(QStringLiteral("myStockListener"), jsonText(o));
}

// --- marquee ------------------------------------------------------------------------------

void HyBirdHomePage::showMarquee(const QVariant& text)
{
    if (!marqueeView_)
        return;
    if (text.toString() == QLatin1String("YES")) {
        const axp::Size area = size();
        marqueeView_->setHidden(false);
        bringSubviewToFront(marqueeView_);
        adjustForContentSize(area);
        sendInfoRequest();
    } else if (!marqueeView_->isHidden()) {
        marqueeView_->endRoll();
        marqueeView_->setHidden(true);
        adjustForContentSize(size());
    }
}

void HyBirdHomePage::sendInfoRequest()
{
    const auto [serviceNo, count] = AxMarqueeView::marqueeRequest(configText("marquee"), QStringLiteral("4030"));
    auto packet = std::make_shared<AxInfoTitle>();
    packet->setLServiceNO(serviceNo);
    packet->setRequestNum(count);
    if (!marquee_.declared(kMarqueeSenderId))
        marquee_.declare(kMarqueeSenderId, [] {
            return AxFormKey{{AxFormKey::Code, AxMarqueeView::marqueeRequest(configText("marquee"), QStringLiteral("4030")).first}};
        });
    AxNetEvent event(packet);
    event.setSenderId(kMarqueeSenderId);
    marquee_.asked(event, kMarqueeSenderId);
    AxNetworkController::sendRequest(event, this);
}

void HyBirdHomePage::marqueeDidSelectWithItem(AxMarqueeView*, const QVariant& item)
{
    AxMarqueeView::openInformationDetail(item, this);
}

void HyBirdHomePage::onMarqueeViewButtonClicked(AxMarqueeView*)
{
    HybridPageActions::openComponent(QStringLiteral("branchpage"), QVariant());
}

// --- waiting box ----------------------------------------------------------------------

void HyBirdHomePage::showProgressDialog(const QVariant& text)
{
    axp::View* web = hybridController()->webView();
    if (text.toString() == QLatin1String("NO"))
        endWaittingInView(web);
    else
        startWaittingInView(web, QString());
}

void HyBirdHomePage::startWaittingInView(axp::View* view, const QString& text)
{
    if (!view || view->viewWithTag(kWaitingTag))
        return;
    const qreal w = view->width();
    auto* box = new axp::View(axp::Rect(22, w / 2 - 64, w - 44, 128), view);
    box->setCornerRadius(6);
    box->setClipsToBounds(true);
    box->setBackgroundColor(QColor(0, 0, 0, 0));
    box->setAlpha(0.8);
    auto* spinner = new axp::ActivityIndicatorView(axp::ActivityIndicatorViewStyle::White, box);
    spinner->setFrame(axp::Rect((box->width() - 30) / 2, (box->height() - 30) / 2, 30, 30));
    spinner->startAnimating();
    auto* label = new axp::Label(axp::Rect(0, (box->height() + 30) / 2, box->width(), 30), box);
    label->setText(text);
    label->setTextAlignment(axp::TextAlignment::Center);
    label->setTextColor(Qt::white);
    label->setFont(axp::Font::systemFont(16));
    box->setTag(kWaitingTag);
    view->bringSubviewToFront(box);
    view->setUserInteractionEnabled(false);
}

void HyBirdHomePage::endWaittingInView(axp::View* view)
{
    if (!view)
        return;
    if (axp::View* box = view->viewWithTag(kWaitingTag)) {
        box->removeFromSuperview();
        box->deleteLater();
    }
    view->setUserInteractionEnabled(true);
}

// --- product list --------------------------------------------------------------------

void HyBirdHomePage::requestHomeWebData(const QVariant& args) { HybridPageActions::sendProductListRequest(args, this); }

void HyBirdHomePage::responseForHomeWebData(AxNetEvent& event)
{
    QJsonObject o;
    o.insert(QStringLiteral("device"), QString());
    const AxByteData* body = event.getMessageBody();
    if (event.getErrorNO() != 0 || !body) {
        o.insert(QStringLiteral("errorNo"), QString::number(event.getErrorNO() != 0 ? event.getErrorNO() : -1));
        hybridController()->scriptCall(QStringLiteral("backInfomation"), jsonText(o));
        return;
    }
    AxProductPacket answer(AxFromStream{}, *body);
    o.insert(QStringLiteral("errorNo"), QStringLiteral("0"));
    o.insert(QStringLiteral("resultCount"), QStringLiteral("1"));
    o.insert(QStringLiteral("resultList"),
             QJsonArray{QJsonObject::fromVariantMap(HybridPageActions::productListRow(answer, false))});
    hybridController()->scriptCall(QStringLiteral("backInfomation"), jsonText(o));
}

bool HyBirdHomePage::onNetResponse(AxNetEvent& event)
{
    // The marquee's titles only for the service asked last; the quotes by the codes each
    // asked; a web page's products all reach its script, which asked them.
    switch (event.getSenderId()) {
    case kMarqueeSenderId: {
        if (!marquee_.take(event))
            return true;
        const std::optional<QVariantList> items = AxMarqueeView::itemsOfTitleAnswer(event);
        if (items && marqueeView_) {
            marqueeView_->loadItemsWithArray(*items);
            marqueeView_->beginRoll();
        }
        return true;
    }
    case kQuoteSenderId:
        if (event.getErrorNO() == 0 && event.getReturnCode() == 0)
            responseForField(event);
        else
            codeInfoArrayDic_.remove(event.getEventID());
        return true;
    case kProductSenderId: responseForHomeWebData(event); return true;
    default: return true;
    }
}

// --- showing and hiding ----------------------------------------------------------------

bool HyBirdHomePage::handleMessage(AxMessage& message)
{
    for (std::uint64_t n : kSelfStockMessages) {
        if (message.number() != n)
            continue;
        if (bBackground_) {
            bNeedReload_ = true;
        } else {
            // Several changes within a second reload once.
            delayReload_.start(1000, false, [this] { hybridController()->webView()->reload(); }, this);
        }
        return true;
    }
    return false;
}

void HyBirdHomePage::reloadWebpages()
{
    bBackground_ = false;
    if (isEmptyPage())
        return;
    if (bNeedReload_) {
        hybridController()->webView()->reload();
        bNeedReload_ = false;
    } else {
        hybridController()->webView()->fireDocumentEvent(QStringLiteral("resume"));
    }
}

void HyBirdHomePage::componentDidDisplay()
{
    // Made ahead by the start-up: its page loads now, at its first showing.
    if (startPagePending()) {
        bBackground_ = false;
        loadStartPageIfPending();
    } else {
        reloadWebpages();
    }
    followPushes(true);
}

void HyBirdHomePage::componentDidDisappear()
{
    if (fundViewPage_ && !fundViewPage_->isHidden())
        fundViewPage_->componentDidDisappear();
    AxNetworkController::removeNetworkListener(this);
    codeInfoArrayDic_.clear();
    followPushes(false);
    bBackground_ = true;
    if (marqueeView_)
        marqueeView_->endRoll();
    if (!isEmptyPage())
        hybridController()->webView()->fireDocumentEvent(QStringLiteral("pause"));
}

void HyBirdHomePage::sendRequest()
{
    if (fundViewPage_)
        fundViewPage_->sendRequest();
    bNeedReload_ = true;
    reloadWebpages();
}

} // namespace ax
