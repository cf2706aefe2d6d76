#include "MainFrame/shell/AxViewController.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxNavigationItemMargin.h"
#include "MainFrame/framework/AxPage.h"
#include "MainFrame/framework/AxPageBase.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "platform/TextValues.h"
#include "platform/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Render.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

namespace ax {

namespace {

std::unique_ptr<AxViewController>& instance() {
    static std::unique_ptr<AxViewController> p;
    return p;
}
std::mutex& instanceLock() {
    static std::mutex m;
    return m;
}

AxTradeSessionHooks* tradeSession() { return AxTradeSessionHooks::installed(); }
bool loggedIn() { return tradeSession() && tradeSession()->loginstatus(); }
AxShellServiceHooks& services() { return AxShellServiceHooks::shared(); }

bool isLandscape(axp::InterfaceOrientation o) {
    return o == axp::InterfaceOrientation::LandscapeLeft || o == axp::InterfaceOrientation::LandscapeRight;
}

int cacheTypeOf(AxPage* p) { return p ? p->pageCacheType().value_or(0) : 0; }

// Searches a stack for a component id from the top (or from the bottom).
int indexOfId(const AxPageStack& s, const QString& id, bool fromTop) {
    auto idOf = [](const AxComponentRef& r) {
        auto* c = dynamic_cast<AxComponent*>(r.get());
        return c ? c->componentID() : QString();
    };
    if (fromTop) {
        for (int i = int(s.size()) - 1; i >= 0; --i)
            if (idOf(s[i]) == id) return i;
    } else {
        for (int i = 0; i < s.size(); ++i)
            if (idOf(s[i]) == id) return i;
    }
    return -1;
}

QString idOf(QObject* o) {
    auto* c = dynamic_cast<AxComponent*>(o);
    return c ? c->componentID() : QString();
}

} // namespace

// The page's view when it exists; never makes a controller's view on the way.
axp::View* axLoadedViewOf(QObject* page) {
    if (auto* vc = qobject_cast<axp::ViewController*>(page)) return vc->isViewLoaded() ? vc->view() : nullptr;
    return qobject_cast<axp::View*>(page);
}

AxViewController::SplashFactory& axSplashFactory() {
    static AxViewController::SplashFactory f;
    return f;
}

void AxViewController::own(axp::View* v) {
    if (v && !ownedViews_.contains(v)) ownedViews_.append(v);
}

// ====================================================================== creation

AxViewController& AxViewController::sharedManager() {
    std::lock_guard<std::mutex> lock(instanceLock());
    if (!instance()) instance().reset(new AxViewController());
    return *instance();
}

bool AxViewController::exists() { return instance() != nullptr; }

void AxViewController::shutdown() { resetForTesting(); }

void AxViewController::resetForTesting() {
    std::unique_ptr<AxViewController> old;
    {
        std::lock_guard<std::mutex> lock(instanceLock());
        old = std::move(instance());
    }
    old.reset();
}

void AxViewController::setSplashFactory(SplashFactory factory) { axSplashFactory() = std::move(factory); }

AxViewController::AxViewController() {
    const axp::Rect screen = axp::Screen::main().bounds();
    screenWidth_ = screen.width();
    screenHeight_ = screen.height();
    biOS7_ = AxConfigrationHelpers::isIOS7();
    pageStackDicForMenuID_.insert(QStringLiteral("16"), &pagesStack_);
    pageStackDicForMenuID_.insert(QStringLiteral("18"), &pagesStackMyStock_);
    pageStackDicForMenuID_.insert(QStringLiteral("23"), &pagesStackQuote_);
    pageStackDicForMenuID_.insert(QStringLiteral("515"), &pagesStackTrade_);
    pageStackDicForMenuID_.insert(QStringLiteral("944"), &pagesStackInfo_);
    view(); // builds the root view, the content view, the banner and the swipe gesture
    AxMessageCenter::setDefaultHandler(this);
    AxShellServices::setRootController(this);
    AxMenuBar::setHost(this);
}

AxViewController::~AxViewController() {
    if (AxMessageCenter::defaultHandler() == this) AxMessageCenter::setDefaultHandler(nullptr);
    if (AxShellServices::rootController() == this) AxShellServices::setRootController(nullptr);
    // Pages leave the view tree before it goes, so only their references end them.
    if (axp::View* v = axLoadedViewOf(presentedPage_.get())) v->removeFromSuperview();
    presentedPage_ = AxComponentRef();
    for (AxPageStack* s : {&pagesStack_, &pagesStackMyStock_, &pagesStackQuote_, &pagesStackTrade_, &pagesStackInfo_})
        s->clear();
    componentsDic_.clear();
    delete splashPage_.data();
    for (const auto& v : std::as_const(ownedViews_)) delete v.data();
    if (isViewLoaded()) {
        axp::View* v = view();
        v->removeFromSuperview();
        delete v;
    }
}

void AxViewController::loadView() {
    auto* root = new axp::View(axp::Rect(0, 0, screenWidth_, screenHeight_));
    root->setBackgroundColor(Qt::transparent);
    setView(root);
    contentView_ = new axp::View(root->bounds(), root);
    contentView_->setClipsToBounds(true);
    contentView_->setObjectName(QStringLiteral("contentView"));

    notifyhud_ = new axp::Label(axp::Rect(0, 0, 220, 36));
    notifyhud_->setTextAlignment(axp::TextAlignment::Center);
    notifyhud_->setTextColor(Qt::white);
    notifyhud_->setBackgroundColor(QColor(0, 0, 0, 200));
    notifyhud_->setCornerRadius(6);
    notifyhud_->setCenter(axp::Point(screenWidth_ / 2, root->height() - 76));
    own(notifyhud_); // kept off screen between banners; deleted with the controller

    pan_ = new axp::PanGestureRecognizer([this](axp::GestureRecognizer* g) {
        handelPan(static_cast<axp::PanGestureRecognizer*>(g));
    }, this);
    pan_->setDelegate(this);
    contentView_->addGestureRecognizer(pan_);
}

AxPage* AxViewController::pageOf(QObject* o) const { return dynamic_cast<AxPage*>(o); }

AxPageStack* AxViewController::stackFor(std::int64_t menuId) {
    return pageStackDicForMenuID_.value(QString::number(menuId), nullptr);
}

const AxPageStack* AxViewController::stackForMenuID(std::int64_t menuId) const {
    return pageStackDicForMenuID_.value(QString::number(menuId), nullptr);
}

void AxViewController::selectMenu(std::int64_t menuId) {
    currentMenuID_ = menuId;
    currentPageStack_ = stackFor(menuId);
}

void AxViewController::setRootBackground(const char* c) { view()->setBackgroundColor(uiColor(c)); }

axp::View* AxViewController::modelView() {
    if (!modelView_) {
        const qreal top = biOS7_ ? kStatusStrip : 0;
        const bool land = isLandscape(forceOrientation_);
        modelView_ = new axp::View(axp::Rect(0, top, land ? screenHeight_ : screenWidth_,
                                             (land ? screenWidth_ : screenHeight_) - kStatusStrip));
        own(modelView_);
    }
    return modelView_;
}

// ====================================================================== presentation

axp::Button* AxViewController::makeBarButton(const QString& image, int events, std::function<void()> action) {
    auto* b = new axp::Button(axp::Rect(0, 6, 49, 31));
    b->setImage(AxConfigrationHelpers::getImgFile(image));
    b->setObjectName(image);
    b->addTarget(events, [action](axp::Control*) { action(); }, this);
    return b;
}

void AxViewController::_presentPage(QObject* pageObject, bool backArrow, bool animate, int animation) {
    AxPage* page = pageOf(pageObject);
    if (!page) return;
    AxComponentRef keep = AxComponentRef::of(pageObject);
    bPagePresenting_ = true;
    axp::View* root = view();
    onExpandLeftView(false, false);
    if (actionView_ && actionView_->superview()) actionView_->removeFromSuperview();
    if (searchView_ && searchView_->superview()) searchView_->removeFromSuperview();
    if (moreMenuView_ && moreMenuView_->superview()) moreMenuView_->removeFromSuperview();
    if (blockView_ && blockView_->superview()) blockView_->removeFromSuperview();

    const int nav = page->navigationStatus();
    const int menu = page->menuStatus();
    // The start-up page covers the status strip; shown with a navigation bar (the site
    // choice of the settings) it lies below the bar as every page does.
    const bool isSplash = qobject_cast<AxSplashScreen*>(pageObject) != nullptr && nav == AxNavigationHidden;
    qreal width = root->width(), top = 0, height = root->height();
    if (biOS7_ && !isSplash) {
        top = kStatusStrip;
        height -= kStatusStrip;
    }
    if (isLandscape(forceOrientation_)) {
        width = screenHeight_;
        height = screenWidth_;
    }

    axp::NavigationItem* item = nullptr;
    if (navigationBar_) {
        if (nav == AxNavigationHidden) {
            if (navigationBar_->superview()) navigationBar_->removeFromSuperview();
        } else {
            if (!navigationBar_->superview()) root->addSubview(navigationBar_);
            // One edition's home page has a white bar.
            const bool whiteBar = QLatin1String(pageObject->metaObject()->className()) == QLatin1String("ax::AxHomePageForLMKT") &&
                                  axp::stringValue(AxConfigration::readConfigWithKey(QStringLiteral("business_type_flag"))) ==
                                      QLatin1String("lumKT");
            navigationBar_->setBarTintColor(whiteBar ? QColor(Qt::white)
                                                     : AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("navbarbg"), QStringLiteral("fc")));
            // The status strip above the bar is of the bar's colour again: a page that took
            // both for its own colour (a web page of the stock screens) gives them back.
            if (sysBarView_ && !whiteBar)
                sysBarView_->setBackgroundColor(navigationBar_->barTintColor());
            top += kNavigationBarHeight;
            height -= kNavigationBarHeight;
            auto* base = dynamic_cast<AxPageBase*>(pageObject);
            QPointer<QObject> guard(pageObject);
            if (nav == AxNavigationShownAsBuilt) {
                item = page->navigationItem();
            } else if (nav == AxNavigationShownLeftOnly) {
                item = page->navigationItem();
                if (item) {
                    axp::Button* b = backArrow ? makeBarButton(QStringLiteral("top_icon_back"), axp::ControlEventTouchUpInside,
                                                               [this, guard] { backButtonPressed(guard); })
                                               : nullptr;
                    setLeftBarButtonItem(item, b ? axp::BarButtonItem::withCustomView(b) : nullptr);
                    if (base) base->setRepraceLeftView(b);
                }
            } else if (nav == AxNavigationShownWithSearch) {
                item = page->navigationItem();
                if (item) {
                    axp::Button* b = backArrow ? makeBarButton(QStringLiteral("top_icon_back"), axp::ControlEventTouchDown,
                                                               [this, guard] { backButtonPressed(guard); })
                                               : nullptr;
                    setLeftBarButtonItem(item, b ? axp::BarButtonItem::withCustomView(b) : nullptr);
                    if (base) base->setRepraceLeftView(b);
                    if (cacheTypeOf(page) != AxPageCacheTradeStack && currentMenuID_ != 515) {
                        axp::Button* s = makeBarButton(QStringLiteral("top_icon_search"), axp::ControlEventTouchUpInside,
                                                       [this] { searchButtonPressed(nullptr); });
                        setRightBarButtonItem(item, axp::BarButtonItem::withCustomView(s));
                        if (base) base->setRepraceRightView(s);
                    }
                }
            }
        }
    }
    if (menuBar_) {
        if (menu == 0) {
            if (!menuBar_->superview()) root->addSubview(menuBar_);
            height -= kMenuBarHeight;
        } else if (menuBar_->superview()) {
            menuBar_->removeFromSuperview();
        }
    }

    if (page->respondsTo(AxSel::ComponentWillDisplay)) page->componentWillDisplay();
    if (item && navigationBar_) navigationBar_->setItems({item});

    contentView_->setFrame(axp::Rect(0, top, width, height));
    presentedPage_ = keep;
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_connect_timeout"), QStringLiteral("NO"));
    if (axp::View* pv = page->pageView()) {
        pv->setFrame(axp::Rect(0, 0, width, height));
        contentView_->addSubview(pv);
    }
    if (backGroundView_) backGroundView_->setHidden(true);
    if (animate && animation != 0) {
        axp::Transition t;
        t.duration = 0.3;
        t.timing = axp::TimingFunction::Default;
        if (animation == 1) {
            t.type = axp::TransitionType::MoveIn;
            t.subtype = axp::TransitionSubtype::FromRight;
        } else {
            t.type = axp::TransitionType::Push;
            t.subtype = axp::TransitionSubtype::FromLeft;
        }
        contentView_->addTransition(t);
    }
    if (page->respondsTo(AxSel::AdjustForContentSize) && !qobject_cast<axp::View*>(pageObject))
        page->adjustForContentSize(axp::Size(width, height));
    if (page->respondsTo(AxSel::ComponentDidDisplay)) page->componentDidDisplay();
    const auto wanted =
        page->pageOrientationWithInterfaceOrientation(axp::InterfaceOrientation::Portrait).value_or(axp::InterfaceOrientation::Portrait);
    if (wanted != forceOrientation_) _forceRotateToOrientation(wanted);
    bPagePresenting_ = false;
    // A page opened while its link is gone says so at once.
    updateLinkCover();
}

void AxViewController::_dismissPage(QObject* pageObject) {
    AxPage* page = pageOf(pageObject);
    if (!page) return;
    AxComponentRef keep = AxComponentRef::of(pageObject);
    if (page->respondsTo(AxSel::ComponentWillDisappear)) page->componentWillDisappear();
    if (axp::View* pv = axLoadedViewOf(pageObject)) pv->removeFromSuperview();
    if (page->respondsTo(AxSel::ComponentDidDisappear)) page->componentDidDisappear();
    if (moreMenuView_) {
        const QList<axp::View*> subs = moreMenuView_->subviews();
        for (axp::View* v : subs) {
            if (auto* grid = qobject_cast<AxMoreMenuContentView*>(v)) grid->detachItems();
            v->removeFromSuperview();
        }
    }
}

void AxViewController::dismissPresented(bool dropIdAlways) {
    QObject* p = presentedPage_.get();
    if (!p) {
        presentedPage_ = AxComponentRef();
        return;
    }
    AxComponentRef keep = presentedPage_;
    if (dropIdAlways || cacheTypeOf(pageOf(p)) == AxPageCacheNotKept) componentsDic_.remove(idOf(p));
    _dismissPage(p);
    presentedPage_ = AxComponentRef();
}

void AxViewController::_pushPageIntoStack(QObject* page, std::int64_t menuId) {
    AxPageStack* s = stackFor(menuId);
    if (!s || !page) return;
    const int at = indexOfId(*s, idOf(page), true);
    if (at >= 0) s->erase(s->begin() + at, s->end());
    s->append(AxComponentRef::of(page));
}

void AxViewController::_pushPageIntoStack(QObject* page) {
    if (!page) return;
    const int at = indexOfId(pagesStack_, idOf(page), false);
    if (at >= 0) pagesStack_.erase(pagesStack_.begin() + at, pagesStack_.end());
    pagesStack_.append(AxComponentRef::of(page));
}

void AxViewController::addPageToTop(QObject* page) {
    if (page) addPageToTop(page, 1);
}

void AxViewController::addPageToTop(QObject* pageObject, int animation) {
    AxPage* page = pageOf(pageObject);
    if (!page) return;
    AxComponentRef keep = AxComponentRef::of(pageObject);
    if (presentedPage_) dismissPresented(false);
    int t = cacheTypeOf(page);
    bool backArrow = false;
    if (t == AxPageCacheNotKept) {
        backArrow = currentPageStack_ && !currentPageStack_->isEmpty();
    } else {
        if (currentMenuID_ == 515) t = AxPageCacheTradeStack;
        else if (t == AxPageCacheTradeStack) t = AxPageCacheCurrentStack;
        if (t == AxPageCacheCurrentStack || t == AxPageCacheCurrentStackToo) {
            _pushPageIntoStack(pageObject, currentMenuID_);
            backArrow = currentPageStack_ && currentPageStack_->size() > 1;
        } else if (t == AxPageCacheMarketStack || t == AxPageCacheSelfStockStack || t == AxPageCacheTradeStack) {
            const std::int64_t target = t == AxPageCacheMarketStack ? 23 : t == AxPageCacheSelfStockStack ? 18 : 515;
            _pushPageIntoStack(pageObject, target);
            backArrow = stackFor(target)->size() > 1;
        }
    }
    _presentPage(pageObject, backArrow, animation != 0, animation);
}

void AxViewController::addNormalPage(const QString& name) { addNormalPage(name, 1); }

void AxViewController::addNormalPage(const QString& name, int animation) {
    QObject* page = AxComponentFactory::createAndRegComponent(name, QVariant(), name);
    if (page) addPageToTop(page, animation);
}

void AxViewController::addPageToTopOfEntry(QObject* page, std::int64_t menuId) {
    if (!page) return;
    const std::int64_t from = currentMenuID_;
    reloadMenuAtSelected(menuId);
    addPageToTop(page);
    if (from == currentMenuID_) return;
    std::erase_if(cameFrom_, [&](const auto& e) { return !e.first || e.first.data() == page; });
    cameFrom_.emplace_back(page, from);
}

bool AxViewController::backToEntryCameFrom() {
    QObject* shown = presentedPage_.get();
    std::erase_if(cameFrom_, [](const auto& e) { return !e.first; });
    const auto it = std::find_if(cameFrom_.begin(), cameFrom_.end(), [&](const auto& e) { return shown && e.first.data() == shown; });
    if (it == cameFrom_.end()) return false;
    const std::int64_t entry = it->second;
    cameFrom_.erase(it);
    AxPageStack* stack = stackFor(entry);
    if (entry == currentMenuID_ || !stack || stack->isEmpty()) return false;
    // The page leaves its entry's stack as a back from it would take it off; the entry it
    // came from shows the page the customer left, its stack as it was.
    if (currentPageStack_ && !currentPageStack_->isEmpty() && currentPageStack_->last().get() == shown)
        currentPageStack_->removeLast();
    dismissPresented(true);
    reloadMenuAtSelected(entry);
    showTopOfStack(currentPageStack_);
    return true;
}

void AxViewController::addLevel1Page(const QString& name) {
    QObject* page = AxComponentFactory::createAndRegComponent(name, QVariant(), QStringLiteral("level1page"));
    if (page) addPageToTop(page);
}

void AxViewController::insertPageToTop(QObject* page) {
    if (page && currentPageStack_) currentPageStack_->append(AxComponentRef::of(page));
}

void AxViewController::addPageToBottom(QObject* pageObject) {
    AxPage* page = pageOf(pageObject);
    if (!page) return;
    AxComponentRef keep = AxComponentRef::of(pageObject);
    dismissPresented(false);
    pagesStack_.clear();
    const int t = cacheTypeOf(page);
    if (t == AxPageCacheCurrentStack || t == AxPageCacheCurrentStackToo) _pushPageIntoStack(pageObject);
    _presentPage(pageObject, false, true, 1);
}

QObject* AxViewController::rootPageWihtCurrentStack() {
    if (!currentPageStack_ || currentPageStack_->isEmpty()) return nullptr;
    while (currentPageStack_->size() > 1) {
        AxComponentRef top = currentPageStack_->takeLast();
        QObject* p = top.get();
        if (!p) continue;
        if (p == presentedPage_.get()) {
            _dismissPage(p);
            presentedPage_ = AxComponentRef();
        }
        componentsDic_.remove(idOf(p));
    }
    return currentPageStack_->first().get();
}

void AxViewController::showTopOfStack(AxPageStack* stack) {
    dismissPresented(false);
    if (!stack || stack->isEmpty()) return;
    _presentPage(stack->last().get(), stack->size() > 1, false, 0);
}

void AxViewController::cutToBottomAndShow() {
    QObject* bottom = rootPageWihtCurrentStack();
    if (!bottom) return;
    AxComponentRef keep = AxComponentRef::of(bottom);
    if (presentedPage_.get() != bottom) dismissPresented(false);
    _presentPage(bottom, false, true, 1);
}

QObject* AxViewController::bottomPageOfCurrentStack() const {
    return currentPageStack_ && !currentPageStack_->isEmpty() ? currentPageStack_->first().get() : nullptr;
}

bool AxViewController::removePagesWithArray(const QList<QObject*>&) {
    pagesStackTrade_.clear();
    return true;
}

void AxViewController::home() {
    const QString name = judgeHomePage();
    QObject* page = nullptr;
    const int at = indexOfId(pagesStack_, name, false);
    AxComponentRef keep;
    if (at >= 0) keep = pagesStack_[at];
    else keep = AxComponentRef::of(AxComponentFactory::createAndRegComponent(name, QVariant(), name));
    page = keep.get();
    pagesStack_.clear();
    addPageToTop(page, 0);
}

void AxViewController::back() { back(2); }

void AxViewController::back(int animation) {
    if (bPagePresenting_) {
        axp::after(100, this, [this] { back(); });
        return;
    }
    QObject* leaving = presentedPage_.get();
    const bool fromSearch = leaving && leaving == openedFromSearch_.data();
    stepBack(animation);
    if (!fromSearch || presentedPage_.get() == leaving) return;
    // Back from a page the search opened: the search again, over where it was opened.
    openedFromSearch_.clear();
    searchShownAgain_ = true;
    displaySearchView();
    searchShownAgain_ = false;
}

void AxViewController::stepBack(int animation) {
    if (tradePopup_) tradePopup_->dismissPopViewAnimated(true);
    if (backToEntryCameFrom()) return;
    // A login the customer was sent to from a page of another entry (a stock page's 买入):
    // back returns to that page, not down the trade entry's stack.
    const AxTradeSessionHooks* session = AxTradeSessionHooks::installed();
    if (currentMenuID_ == 515 && !(session && session->loginstatus())) {
        QObject* shown = presentedPage_.get();
        const QString id = idOf(shown);
        const AxPageStack* entry = stackFor(lastSelMenuID_);
        // The stock pages' entries (self stocks, quotes); the home's own trade entry keeps
        // the login on back.
        const bool fromStocks = lastSelMenuID_ == 18 || lastSelMenuID_ == 23;
        if ((id == QLatin1String("tradeloginpage") || id == QLatin1String("activepage")) && fromStocks && entry && !entry->isEmpty()) {
            if (currentPageStack_ && !currentPageStack_->isEmpty() && currentPageStack_->last().get() == shown)
                currentPageStack_->removeLast();
            dismissPresented(true);
            if (backToEntryBeforeTrade()) return;
        }
    }
    AxComponentRef target;
    bool lentBack = false;
    if (currentPageStack_ && currentPageStack_->size() == 1) {
        target = currentPageStack_->first();
    } else if (currentPageStack_ && currentPageStack_->size() > 1) {
        if (currentPageStack_->last().get() == presentedPage_.get()) currentPageStack_->removeLast();
        target = currentPageStack_->last();
    } else {
        const bool reg = services().isShowRegWhenLogin && services().isShowRegWhenLogin() &&
                         !(services().isRegActive && services().isRegActive());
        const QString name = reg ? QStringLiteral("activepage") : QStringLiteral("tradeloginpage");
        target = AxComponentRef::of(AxComponentFactory::createAndRegComponent(name, QVariant(), name));
    }
    // A page never kept (a login left for a moment) was only lent to the stack so that
    // this step returns to it: it is shown again as it first was, off the stack.
    if (target && target.get() != presentedPage_.get() && cacheTypeOf(pageOf(target.get())) == AxPageCacheNotKept &&
        currentPageStack_ && !currentPageStack_->isEmpty() && currentPageStack_->last() == target) {
        currentPageStack_->removeLast();
        lentBack = true;
    }
    if (target.get() == presentedPage_.get()) {
        // Shown again: only its registration goes.
        componentsDic_.remove(idOf(presentedPage_.get()));
        _dismissPage(presentedPage_.get());
        presentedPage_ = AxComponentRef();
    } else {
        dismissPresented(true);
    }
    if (lentBack) componentsDic_.insert(idOf(target.get()), target.get());
    const bool backArrow = currentPageStack_ && currentPageStack_->size() > (lentBack ? 0 : 1);
    if (target) _presentPage(target.get(), backArrow, true, animation);
}

void AxViewController::backAgain() {
    back();
    back();
}

void AxViewController::backButtonPressed(QObject*) {
    if (AxPage* p = pageOf(presentedPage_.get()))
        if (p->defaultBackEvent().value_or(false)) return;
    back();
}

void AxViewController::addPageToBottomTrade(QObject* pageObject, int index) {
    AxComponentRef keep = AxComponentRef::of(pageObject);
    for (int i = int(pagesStackTrade_.size()) - 1; i >= index && i >= 0; --i) {
        QObject* p = pagesStackTrade_[i].get();
        if (!p) continue;
        AxComponentRef pk = pagesStackTrade_[i];
        _dismissPage(p);
        if (idOf(p) == QLatin1String("tradestocklistpage")) {
            for (const char* id : {"tradeholdingpage", "stockentrustpage", "tradeEntrustRevocablePage",
                                   "tradefunctionwithsearch", "tradefunctionwithtrade"})
                componentsDic_.remove(QString::fromLatin1(id));
        }
        componentsDic_.remove(idOf(p));
        if (p == presentedPage_.get()) presentedPage_ = AxComponentRef();
    }
    pagesStackTrade_.clear();
    if (!pageObject) return;
    if (currentMenuID_ == 515) addPageToTop(pageObject, 2);
    else {
        dismissPresented(false);
        _presentPage(pageObject, false, true, 1);
    }
}

void AxViewController::backToTradePageWithID(const QString& componentId) {
    const int at = indexOfId(pagesStackTrade_, componentId, true);
    if (at >= 0) {
        AxComponentRef found = pagesStackTrade_[at];
        while (pagesStackTrade_.size() > at + 1) {
            AxComponentRef top = pagesStackTrade_.takeLast();
            if (QObject* p = top.get()) {
                if (p == presentedPage_.get()) {
                    _dismissPage(p);
                    presentedPage_ = AxComponentRef();
                }
                componentsDic_.remove(idOf(p));
            }
        }
        addPageToTop(found.get(), 1);
        return;
    }
    reloadMenuAtSelected(515);
    QObject* page = AxComponentFactory::createAndRegComponent(componentId, QVariant(), componentId);
    if (page) addPageToTop(page);
}

void AxViewController::backToPageWithID(const QString& componentId) {
    const int at = indexOfId(pagesStack_, componentId, false);
    AxComponentRef target;
    if (at >= 0) {
        target = pagesStack_[at];
        while (pagesStack_.size() > at + 1) {
            AxComponentRef top = pagesStack_.takeLast();
            if (QObject* p = top.get()) {
                if (p == presentedPage_.get()) {
                    _dismissPage(p);
                    presentedPage_ = AxComponentRef();
                }
                componentsDic_.remove(idOf(p));
            }
        }
    } else if (!pagesStack_.isEmpty()) {
        target = pagesStack_.first();
    }
    if (!target) return;
    if (presentedPage_.get() != target.get()) dismissPresented(false);
    _presentPage(target.get(), pagesStack_.size() > 1, true, 2);
}

bool AxViewController::removePageWithID(const QString& componentId) {
    QObject* p = componentsDic_.value(componentId);
    if (!p) return false;
    const int at = indexOfId(pagesStack_, componentId, false);
    if (at >= 0) pagesStack_.removeAt(at);
    if (p == presentedPage_.get()) return true;
    componentsDic_.remove(componentId);
    return false;
}

void AxViewController::showCachePageFormTradeStack() {
    if (!pagesStackTrade_.isEmpty()) {
        AxComponentRef top = pagesStackTrade_.last();
        dismissPresented(false);
        _presentPage(top.get(), pagesStackTrade_.size() > 1, false, 0);
    } else if (tradeSession()) {
        addNormalPage(tradeSession()->tradeHomePageName(), 0);
    }
}

void AxViewController::showPageWithName(const QString& name, const QString& componentId, const QVariant& params) {
    const int at = indexOfId(pagesStack_, componentId, false);
    if (at >= 0) {
        AxComponentRef found = pagesStack_[at];
        if (AxPage* p = pageOf(found.get()))
            if (p->respondsTo(AxSel::UpdateWithParams)) p->updateWithParams(params);
        addPageToTop(found.get());
        return;
    }
    if (QObject* page = AxComponentFactory::createAndRegComponent(name, params, componentId)) addPageToTop(page);
}

void AxViewController::reloadPresentedPage() {
    AxComponentRef p = presentedPage_;
    if (!p) return;
    _dismissPage(p.get());
    _presentPage(p.get(), currentPageStack_ && currentPageStack_->size() > 1, false, 0);
}

bool AxViewController::isTradePage() const { return currentMenuID_ == 515 && loggedIn(); }

// ====================================================================== layout and bars

void AxViewController::refreshDisplay() {
    axp::View* root = view();
    const qreal W = root->width(), H = root->height();
    const qreal top0 = biOS7_ ? kStatusStrip : 0;
    qreal h = isLandscape(forceOrientation_) ? screenWidth_ : H - top0;
    qreal top = top0;
    if (navigationBar_) navigationBar_->setFrame(axp::Rect(0, top0, W, kNavigationBarHeight));
    if (menuBar_) menuBar_->setFrame(axp::Rect(0, H - kMenuBarHeight, W, kMenuBarHeight));
    if (modelView_) modelView_->setFrame(axp::Rect(0, top0, W, h));
    if (blockView_) blockView_->setFrame(axp::Rect(0, top0, W, h));
    AxPage* page = pageOf(presentedPage_.get());
    if (page) {
        if (page->navigationStatus() == AxNavigationHidden) {
            if (navigationBar_ && navigationBar_->superview()) navigationBar_->removeFromSuperview();
        } else if (navigationBar_) {
            if (!navigationBar_->superview()) root->addSubview(navigationBar_);
            h -= kNavigationBarHeight;
            top = top0 + kNavigationBarHeight;
        }
        if (menuBar_) {
            if (page->menuStatus() == 0) {
                if (!menuBar_->superview()) root->addSubview(menuBar_);
                h -= kMenuBarHeight;
            } else if (menuBar_->superview()) {
                menuBar_->removeFromSuperview();
            }
        }
    }
    if (moreMenuView_) moreMenuView_->setFrame(axp::Rect(0, top, W, h));
    contentView_->setFrame(axp::Rect(0, top, W, h));
    if (page) {
        if (axp::View* pv = page->pageView()) pv->setFrame(axp::Rect(0, 0, W, h));
        if (page->respondsTo(AxSel::AdjustForContentSize))
            page->adjustForContentSize(axp::Size(W, page->shouldShowIndexMarqee().value_or(false) ? h - 27 : h));
    }
    updateLinkCover();
}

void AxViewController::reloadMenuAtIndex(int index, const AxMenuItemInfo& info) {
    if (menuBar_) menuBar_->reloadMenuAtIndex(index, info);
}

void AxViewController::reloadMenu() {
    if (AxPage* p = pageOf(presentedPage_.get()))
        if (auto src = p->menuSource()) reloadMenuForSource(*src);
}

void AxViewController::reloadMenuForSource(const AxMenuItemList& source) {
    if (menuBar_) menuBar_->loadItemsFromSource(source);
}

void AxViewController::setNavigationTitle(const QString& title) {
    if (AxPage* p = pageOf(presentedPage_.get())) p->setTitle(title);
}

void AxViewController::addNavRepraceLeftView(axp::View* v, QObject* page) {
    if (auto* b = dynamic_cast<AxPageBase*>(page)) b->setRepraceLeftView(v);
}

void AxViewController::addNavRepraceRightView(axp::View* v, QObject* page) {
    if (auto* b = dynamic_cast<AxPageBase*>(page)) b->setRepraceRightView(v);
}

void AxViewController::changeStatusViewForPAVTKH(bool hide) {
    if (!biOS7_) return;
    if (sysBarView_) sysBarView_->setHidden(hide);
    axp::Application::sharedApplication().setStatusBarStyle(hide ? axp::StatusBarStyle::Default
                                                                 : axp::StatusBarStyle::LightContent);
}

// ====================================================================== platform callbacks

void AxViewController::viewWillAppear(bool) { setupEvent(); }

void AxViewController::viewWillDisappear(bool) {
    if (AxPage* p = pageOf(presentedPage_.get()))
        if (p->respondsTo(AxSel::ComponentWillDisappear)) p->componentWillDisappear();
}

void AxViewController::viewDidDisappear(bool) {
    if (AxPage* p = pageOf(presentedPage_.get()))
        if (p->respondsTo(AxSel::ComponentDidDisappear)) p->componentDidDisappear();
}

bool AxViewController::shouldAutorotate() const { return false; }

int AxViewController::supportedInterfaceOrientations() const { return axp::OrientationMaskPortrait; }

bool AxViewController::shouldAutorotateToInterfaceOrientation(axp::InterfaceOrientation o) const {
    if (AxPage* p = pageOf(presentedPage_.get())) return p->shouldAutorotateToInterfaceOrientation(o);
    return o == axp::InterfaceOrientation::Portrait;
}

void AxViewController::didRotateFromInterfaceOrientation(axp::InterfaceOrientation) {
    _forceRotateToOrientation(axp::Application::sharedApplication().statusBarOrientation());
}

} // namespace ax
