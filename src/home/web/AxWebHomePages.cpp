#include "home/web/AxWebHomePages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "hybrid/bridge/HybridBridgeMainViewController.h"
#include "hybrid/bridge/HybridStartPage.h"
#include "info/messages/AxNotifyInfoCenter.h"
#include "info/messages/AxNotifyInfoEvents.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/Clock.h"
#include "platform/Sandbox.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QFileInfo>
#include <cmath>

namespace ax {

AX_REGISTER_FACTORY(AxHomePageForZORTWeb, "createPage:", &AxHomePageForZORTWeb::createPage);
AX_REGISTER_FACTORY(AxHomePageForLMKT, "createPage:", &AxHomePageForLMKT::createPage);

namespace {

constexpr int kBadgeTag = 4012;

axp::Button* barButton(const axp::Rect& r, const char* picture, axp::View* parent)
{
    auto* b = new axp::Button(axp::ButtonType::Custom, r, parent);
    b->setObjectName(QString::fromLatin1(picture));
    b->setImage(AxConfigrationHelpers::getImgFile(QString::fromLatin1(picture)), axp::ControlStateNormal);
    return b;
}

axp::Label* titleLabel()
{
    auto* l = new axp::Label(axp::Rect(0, 0, axp::Screen::main().bounds().width() / 320 * 160, 44));
    l->setFont(axp::Font::systemFont(20));
    l->setTextAlignment(axp::TextAlignment::Center);
    l->setTextColor(Qt::white);
    l->setBackgroundColor(Qt::transparent);
    return l;
}

void pushComponent(const QString& name, const QString& id)
{
    if (QObject* page = AxComponentFactory::createAndRegComponent(name, QVariant(), id))
        AxViewController::sharedManager().addPageToTop(page);
}

qreal contentHeight() { return std::floor(axp::Screen::main().pageSize().height() - 93); }

bool messageCentreShown()
{
    return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-22")) &&
           configText("support_message_center") == QLatin1String("true");
}

template <class Page>
void finishWebHome(Page* page)
{
    page->setTitle(configText("CFBundleDisplayName"));
    if (auto menu = AxMenuItemInfo::menuListWithSelectedMenuIDForStockEx(16))
        page->setMenuSource(*menu);
    AxConfigrationHelpers::showHomePageAffiche();
}

// Swipes over the web pages. The web engine takes the pointer events over its pages
// itself, so the paged area's swipe recognisers never see them there: this filter
// watches (and never takes) the presses and releases over the page's web views and
// reports a swipe as the recognisers measure one.
class SwipeOverWebContent : public QObject {
public:
    SwipeOverWebContent(AxHomePageForZORTWeb* page) : QObject(page), page_(page) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !overWebContent(widget))
            return false;
        const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
        const axp::Millis now = axp::Clock::current().monotonicMs();
        if (t == QEvent::MouseButtonPress) {
            start_ = at;
            startMs_ = now;
            pressed_ = true;
            return false;
        }
        if (!pressed_)
            return false;
        pressed_ = false;
        const QPointF d = at - start_;
        if (now - startMs_ > axp::SwipeGestureRecognizer::kMaxDuration || std::abs(d.x()) < axp::SwipeGestureRecognizer::kMinDistance ||
            std::abs(d.x()) < 2 * std::abs(d.y()))
            return false;
        if (d.x() < 0)
            page_->rightMove();
        else
            page_->leftMove();
        return false;
    }

private:
    bool overWebContent(QWidget* widget) const
    {
        for (HyBirdBaseView* v : page_->webViews())
            if (QWidget* engine = v->hybridController()->webView()->engineView())
                if (engine == widget || engine->isAncestorOf(widget))
                    return true;
        return false;
    }
    AxHomePageForZORTWeb* page_;
    QPointF start_;
    axp::Millis startMs_ = 0;
    bool pressed_ = false;
};

} // namespace

QStringList webHomePageNames(const QString& fallback)
{
    const QVariant v = AxConfigration::readConfigWithKey(QStringLiteral("web_url_home"));
    const QString text = v.isValid() && !v.isNull() ? v.toString() : fallback;
    QStringList out;
    for (const QString& entry : text.split(QLatin1Char(','))) {
        // Only the file name counts: an entry never names another folder.
        const QString name = QFileInfo(entry.trimmed()).fileName().trimmed();
        if (!name.isEmpty())
            out.append(name);
    }
    return out;
}

QString webHomeStartPage(const QString& documentsFolder, const QString& packageFolder, const QString& name)
{
    // The unpacked web package's copy, when the client checked that package; else the
    // package's own page of its web folder.
    const QString unpacked = QDir(axp::Sandbox::documentsDir()).filePath(documentsFolder + QLatin1Char('/') + name);
    if (QFileInfo(unpacked).isFile() && !HybridStartPage::resolve(unpacked, QString()).isEmpty())
        return unpacked;
    return QStringLiteral("./www/") + packageFolder + QLatin1Char('/') + name;
}

// --- the paged web home ------------------------------------------------------------------

QObject* AxHomePageForZORTWeb::createPage(const QVariant&)
{
    auto* page = new AxHomePageForZORTWeb(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    finishWebHome(page);
    return page;
}

AxHomePageForZORTWeb::AxHomePageForZORTWeb(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownAsBuilt);
    setMenuStatus(0);
    setPageCacheType(AxPageCacheCurrentStack);
    setBackgroundColor(Qt::transparent);
    iconConnection_ = QObject::connect(&AxNotifyInfoEvents::shared(), &AxNotifyInfoEvents::notifyInfoEventIcon, this,
                                       [this] { checkIfNewFlagNeeded(true); });
    const qreal S = axp::Screen::main().bounds().width(), h = contentHeight();
    urlHomeArray_ = webHomePageNames(QStringLiteral("index01.html,index02.html,index03.html"));
    const int count = int(urlHomeArray_.size());
    titleLable_ = titleLabel();
    titleLable_->setParent(this);

    pageContentView_ = new axp::ScrollView(axp::Rect(0, 0, S, h), this);
    pageContentView_->setScrollEnabled(true);
    pageContentView_->setPagingEnabled(true);
    pageContentView_->setContentSize(axp::Size(S * count, h));
    pageContentView_->setDelegate(this);

    pageControl_ = new AxPageControl(axp::Rect(0, h - 10, S, 10), this);
    pageControl_->setControlType(0);
    pageControl_->setImageNormal(AxConfigrationHelpers::getImgFile(QStringLiteral("home_point")));
    pageControl_->setImageHighlight(AxConfigrationHelpers::getImgFile(QStringLiteral("home_point_h")));
    pageControl_->setNumberOfPages(count);
    pageControl_->setCurrentPage(0);
    pageControl_->setBackgroundColor(Qt::transparent);
    pageControl_->setUserInteractionEnabled(false);
    pageControl_->setHidden(count <= 1);

    if (count > 0) {
        view1_ = new HyBirdBaseView(axp::Rect(0, 0, S, h), pageContentView_);
        view1_->setStartPage(webHomeStartPage(QStringLiteral("zortum"), QStringLiteral("zortum"), urlHomeArray_[0]));
        view1_->setFrame(axp::Rect(0, 0, S, h));
    }
    if (count >= 2) {
        view2_ = new HyBirdBaseView(axp::Rect(S, 0, S, h), pageContentView_);
        firstLoadIndex02_ = true;
    }
    if (count >= 3) {
        view3_ = new HyBirdBaseView(axp::Rect(2 * S, 0, S, h), pageContentView_);
        firstLoadIndex03_ = true;
    }
    bringSubviewToFront(pageControl_);

    for (int direction : {axp::SwipeGestureRecognizer::Left, axp::SwipeGestureRecognizer::Right}) {
        auto* swipe = new axp::SwipeGestureRecognizer(
            [this](axp::GestureRecognizer* g) { handleSwipe(static_cast<axp::SwipeGestureRecognizer*>(g)); }, this);
        swipe->setDirection(direction);
        swipe->setDelegate(this);
        pageContentView_->addGestureRecognizer(swipe);
    }
    new SwipeOverWebContent(this);
    buildNavigation();
}

AxHomePageForZORTWeb::~AxHomePageForZORTWeb() { QObject::disconnect(iconConnection_); }

QList<HyBirdBaseView*> AxHomePageForZORTWeb::webViews() const
{
    QList<HyBirdBaseView*> out;
    for (HyBirdBaseView* v : {view1_, view2_, view3_})
        if (v)
            out.append(v);
    return out;
}

void AxHomePageForZORTWeb::setTitle(const QString& title) { titleLable_->setText(title); }
QString AxHomePageForZORTWeb::title() const { return titleLable_->text(); }

void AxHomePageForZORTWeb::buildNavigation()
{
    axp::NavigationItem* item = navigationItem();
    auto* left = barButton(axp::Rect(0, 6, 35, 30), "top_icon_setting", nullptr);
    left->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navSetting(); }, this);
    item->setLeftBarButtonItem(axp::BarButtonItem::withCustomView(left));
    auto* right = new axp::View(axp::Rect(0, 0, 82, 44));
    if (messageCentreShown()) {
        msgButton_ = barButton(axp::Rect(0, 6, 35, 30), "top_icon_message", right);
        msgButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navMessage(); }, this);
    }
    barButton(axp::Rect(40, 6, 35, 30), "top_icon_search", right)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navSearch(); }, this);
    item->setRightBarButtonItem(axp::BarButtonItem::withCustomView(right));
    item->setTitleView(titleLable_);
}

void AxHomePageForZORTWeb::navSetting() { pushComponent(QStringLiteral("settingpage"), QStringLiteral("level1page")); }
void AxHomePageForZORTWeb::navSearch() { AxViewController::sharedManager().displaySearchView(); }

void AxHomePageForZORTWeb::navMessage()
{
    if (bNewMsg_)
        onNewNotifyMessageNotRead(false);
    pushComponent(QStringLiteral("notifyInfoCenterPage"), QStringLiteral("notifyInfoCenterPage"));
}

void AxHomePageForZORTWeb::checkIfNewFlagNeeded(bool force)
{
    if (force) {
        onNewNotifyMessageNotRead(true);
        return;
    }
    AxNotifyInfoCenter& centre = AxNotifyInfoCenter::defaultCenter();
    const bool unread = centre.hasNewMessage();
    if (!unread && requestForFirstTime_)
        centre.requestNotifyListBase(0, 20, true);
    onNewNotifyMessageNotRead(unread);
}

void AxHomePageForZORTWeb::onNewNotifyMessageNotRead(bool flag)
{
    if (!msgButton_)
        return;
    axp::View* badge = msgButton_->viewWithTag(kBadgeTag);
    if (!flag) {
        if (badge) {
            badge->removeFromSuperview();
            badge->deleteLater();
        }
        bNewMsg_ = false;
        return;
    }
    const axp::Image pic = AxConfigrationHelpers::getImgFile(QStringLiteral("top_icon_new_message"));
    if (!badge) {
        auto* iv = new axp::ImageView(axp::Rect(), msgButton_);
        iv->setTag(kBadgeTag);
        badge = iv;
    }
    static_cast<axp::ImageView*>(badge)->setImage(pic);
    badge->setFrame(axp::Rect(msgButton_->width() - pic.size().width() - 5, 5, pic.size().width(), pic.size().height()));
    bNewMsg_ = true;
}

int AxHomePageForZORTWeb::currentIndex() const
{
    // The index of an offset as the page counts it: whole pages of 320 points.
    return int((pageContentView_->contentOffset().x() + 1) / 320);
}

void AxHomePageForZORTWeb::handleSwipe(axp::SwipeGestureRecognizer* swipe)
{
    if (swipe->direction() == axp::SwipeGestureRecognizer::Right)
        leftMove();
    else if (swipe->direction() == axp::SwipeGestureRecognizer::Left)
        rightMove();
}

void AxHomePageForZORTWeb::leftMove()
{
    const int a = currentIndex();
    if (a <= 0)
        return;
    const qreal S = axp::Screen::main().bounds().width();
    pageContentView_->setContentOffset(axp::Point((a - 1) * S, 0), true);
    setDataForWebPage(a - 1);
    pageControl_->setCurrentPage(a - 1);
}

void AxHomePageForZORTWeb::rightMove()
{
    const int a = currentIndex();
    if (a >= urlHomeArray_.size() - 1)
        return;
    const qreal S = axp::Screen::main().bounds().width();
    pageContentView_->setContentOffset(axp::Point((a + 1) * S, 0), true);
    setDataForWebPage(a + 1);
    pageControl_->setCurrentPage(a + 1);
}

void AxHomePageForZORTWeb::setDataForWebPage(int page)
{
    HyBirdBaseView* view = nullptr;
    if (page == 1 && firstLoadIndex02_) {
        view = view2_;
        firstLoadIndex02_ = false;
    } else if (page == 2 && firstLoadIndex03_) {
        view = view3_;
        firstLoadIndex03_ = false;
    }
    if (!view)
        return;
    const axp::Rect f = view->frame();
    view->setStartPage(webHomeStartPage(QStringLiteral("zortum"), QStringLiteral("zortum"), urlHomeArray_[page]));
    view->setFrame(f);
}

void AxHomePageForZORTWeb::dealWithScollEndAciton() { pageControl_->setCurrentPage(currentIndex()); }

void AxHomePageForZORTWeb::scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* s, bool decelerate)
{
    if (s == pageContentView_ && !decelerate)
        dealWithScollEndAciton();
}
void AxHomePageForZORTWeb::scrollViewDidEndDecelerating(axp::ScrollView* s)
{
    if (s == pageContentView_)
        dealWithScollEndAciton();
}
void AxHomePageForZORTWeb::scrollViewDidEndScrollingAnimation(axp::ScrollView* s)
{
    if (s == pageContentView_)
        dealWithScollEndAciton();
}

// --- the LMKT web home -----------------------------------------------------------------

QObject* AxHomePageForLMKT::createPage(const QVariant&)
{
    auto* page = new AxHomePageForLMKT(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    finishWebHome(page);
    return page;
}

AxHomePageForLMKT::AxHomePageForLMKT(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownAsBuilt);
    setMenuStatus(0);
    setPageCacheType(AxPageCacheCurrentStack);
    setBackgroundColor(Qt::transparent);
    const qreal S = axp::Screen::main().bounds().width(), h = contentHeight();
    urlHomeArray_ = webHomePageNames(QStringLiteral("index.html"));
    titleLable_ = titleLabel();
    titleLable_->setParent(this);

    pageContentView_ = new axp::ScrollView(axp::Rect(0, 0, S, axp::Screen::main().pageSize().height() - 44), this);
    pageContentView_->setScrollEnabled(true);
    const bool tall = axp::Screen::main().bounds().height() >= 568;
    pageContentView_->setContentSize(axp::Size(S, tall ? h : h + 100));
    if (!urlHomeArray_.isEmpty()) {
        view1_ = new HyBirdBaseView(axp::Rect(0, 0, S, h), pageContentView_);
        view1_->hybridController()->webView()->keepTextSelectionToFields();
        view1_->setStartPage(webHomeStartPage(QStringLiteral("lmkt/lmkt"), QStringLiteral("lmkt"), urlHomeArray_[0]));
        view1_->setFrame(axp::Rect(0, 0, S, h));
    }

    axp::NavigationItem* item = navigationItem();
    auto* left = barButton(axp::Rect(0, 6, 35, 30), "top_icon_setting1", nullptr);
    left->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navSetting(); }, this);
    item->setLeftBarButtonItem(axp::BarButtonItem::withCustomView(left));
    auto* right = new axp::View(axp::Rect(0, 0, 82, 44));
    barButton(axp::Rect(40, 6, 35, 30), "top_icon_search1", right)
        ->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { navSearch(); }, this);
    item->setRightBarButtonItem(axp::BarButtonItem::withCustomView(right));
    auto* logo = new axp::ImageView(axp::Rect(0, 0, 106, 39));
    logo->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("lmktLogo")));
    logo->setContentMode(axp::ContentMode::ScaleAspectFit);
    item->setTitleView(logo);
}

AxHomePageForLMKT::~AxHomePageForLMKT() = default;

void AxHomePageForLMKT::setTitle(const QString& title) { titleLable_->setText(title); }
QString AxHomePageForLMKT::title() const { return titleLable_->text(); }
void AxHomePageForLMKT::navSetting() { pushComponent(QStringLiteral("settingpage"), QStringLiteral("level1page")); }
void AxHomePageForLMKT::navSearch() { AxViewController::sharedManager().displaySearchView(); }

} // namespace ax
