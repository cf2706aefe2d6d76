// The root controller's overlays, banner, forced rotation and swipe back.
#include "MainFrame/AxLeftPanel.h"
#include "MainFrame/framework/AxPage.h"
#include "MainFrame/framework/AxPageBase.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Render.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"

#include <QThreadPool>

#include <algorithm>
#include <numbers>

namespace ax {

namespace {

bool isLandscapeOrientation(axp::InterfaceOrientation o) {
    return o == axp::InterfaceOrientation::LandscapeLeft || o == axp::InterfaceOrientation::LandscapeRight;
}

QString overlayIdOf(QObject* o) {
    auto* c = dynamic_cast<AxComponent*>(o);
    return c ? c->componentID() : QString();
}

} // namespace

// ====================================================================== link cover

namespace {
constexpr qreal kLinkStripHeight = 22;
// Light enough that the figures stay readable, enough that none looks live.
const QColor kLinkVeil(242, 242, 242, 150);
const QColor kLinkStrip(0x33, 0x33, 0x33, 215);
} // namespace

axp::View* AxViewController::linkCover() const {
    return linkCover_ && !linkCover_->isHidden() && linkCover_->superview() ? linkCover_.data() : nullptr;
}

void AxViewController::updateLinkCover() {
    if (!contentView_) return;
    AxPage* page = pageOf(presentedPage_.get());
    AxNetworkStatusHooks* hooks = AxNetworkStatusHooks::installed();
    bool gone = false;
    if (page && hooks && status_ != SplashWaiting) {
        // The trade entry's pages show the counter's figures; the others the market's.
        const bool trade = currentMenuID_ == 515 || page->pageCacheType().value_or(0) == AxPageCacheTradeStack;
        gone = trade ? hooks->isTradeLinkGone() : hooks->isQuoteLinkGone();
    }
    if (!gone) {
        if (linkCover_) linkCover_->setHidden(true);
        if (linkStrip_) linkStrip_->setHidden(true);
        return;
    }
    if (!linkCover_) {
        auto* cover = new axp::View(contentView_->bounds(), contentView_);
        cover->setObjectName(QStringLiteral("linkCover"));
        cover->setUserInteractionEnabled(false);
        cover->setBackgroundColor(kLinkVeil);
        cover->setAutoresizingMask(axp::AutoresizingFlexibleWidth | axp::AutoresizingFlexibleHeight);
        linkCover_ = cover;
    }
    if (!linkStrip_) {
        auto* strip = new axp::Label(axp::Rect(0, 0, contentView_->width(), kLinkStripHeight));
        strip->setObjectName(QStringLiteral("linkCoverText"));
        strip->setUserInteractionEnabled(false);
        strip->setBackgroundColor(kLinkStrip);
        strip->setTextColor(Qt::white);
        strip->setFont(axp::Font::systemFont(12));
        strip->setTextAlignment(axp::TextAlignment::Center);
        strip->setText(linkGoneText());
        linkStrip_ = strip;
    }
    // A page that greys its own figures is only told about; the others are veiled.
    linkCover_->setBackgroundColor(page->greysOwnFiguresWithoutLink() ? QColor(Qt::transparent) : kLinkVeil);
    if (linkCover_->superview() != contentView_.data()) contentView_->addSubview(linkCover_);
    linkCover_->setFrame(contentView_->bounds());
    linkCover_->setHidden(false);
    contentView_->bringSubviewToFront(linkCover_);
    // The words take the status strip's place, where they hide no control of the page;
    // without a strip in view (the landscape screens) they stand at the page's top.
    axp::Window* window = view()->window();
    axp::View* statusBar = window ? window->statusBar() : nullptr;
    axp::View* host = statusBar && !statusBar->isHidden() ? statusBar : linkCover_.data();
    if (linkStrip_->superview() != host) host->addSubview(linkStrip_);
    linkStrip_->setFrame(host == statusBar ? statusBar->bounds() : axp::Rect(0, 0, linkCover_->width(), kLinkStripHeight));
    linkStrip_->setHidden(false);
    host->bringSubviewToFront(linkStrip_);
}

// ====================================================================== banner

void AxViewController::displayNotification(const QString& text) {
    if (notifyAnimating_ || !notifyhud_) return;
    notifyhud_->setText(text);
    // The banner is as wide as its text needs (220 at least), within the screen less a
    // margin each side; a text wider still goes on as many lines as it takes. It is never
    // cut short.
    constexpr qreal kPad = 12, kMin = 220, kMargin = 20;
    const QFont font = notifyhud_->font();
    const qreal room = std::max(kMin, view()->width() - 2 * kMargin);
    const qreal one = axp::sizeOfText(text, font).width() + 2 * kPad;
    if (one <= room) {
        notifyhud_->setNumberOfLines(1);
        notifyhud_->setWidth(std::max(kMin, one));
        notifyhud_->setHeight(36);
    } else {
        notifyhud_->setNumberOfLines(0);
        notifyhud_->setLineBreakMode(axp::LineBreakMode::WordWrap);
        const qreal high = axp::sizeOfText(text, font, room, axp::LineBreakMode::WordWrap).height();
        notifyhud_->setWidth(room);
        notifyhud_->setHeight(std::max<qreal>(36, high + 16));
    }
    notifyhud_->setCenterY(view()->height() - 76);
    notifyhud_->setCenterX(view()->width() / 2);
    view()->addSubview(notifyhud_);
    notifyhud_->setAlpha(1);
    notifyAnimating_ = true;
    // Shown for 0.8 s, then faded out at half speed.
    axp::after(800, this, [this] {
        axp::ViewAnimation::animate(0.5, [this] { if (notifyhud_) notifyhud_->setAlpha(0); },
                                    [this](bool) {
                                        if (notifyhud_) {
                                            notifyhud_->removeFromSuperview();
                                            own(notifyhud_);
                                            notifyhud_->setAlpha(1);
                                        }
                                        notifyAnimating_ = false;
                                    },
                                    this);
    });
}

QString AxViewController::notificationText() const { return notifyhud_ ? notifyhud_->text() : QString(); }

// ====================================================================== search, more, action, modal, block, shadow

void AxViewController::displaySearchView() { displaySearchViewWithDelegate(nullptr); }

void AxViewController::displaySearchViewWithDelegate(QObject* delegate) {
    // The code search's database opens off the main thread when the search is first shown,
    // before the first keystroke; a query that comes sooner opens it then. Not opened at
    // start: the home page maps none of the database's library.
    if (!databaseOpened_ && AxShellServiceHooks::shared().openDatabase) {
        databaseOpened_ = true;
        QThreadPool::globalInstance()->start(AxShellServiceHooks::shared().openDatabase);
    }
    if (!searchView_) {
        searchView_ = new axp::View(axp::Rect(0, 0, screenWidth_, screenHeight_ - kStatusStrip));
        searchView_->setBackgroundColor(Qt::white);
        searchView_->setObjectName(QStringLiteral("searchView"));
        own(searchView_);
    }
    if (AxPage* p = pageOf(presentedPage_.get())) {
        if (p->respondsTo(AxSel::ComponentWillDisappear)) p->componentWillDisappear();
        if (p->respondsTo(AxSel::ComponentDidDisappear)) p->componentDidDisappear();
    }
    searchDelegate_ = delegate;
    view()->addSubview(searchView_);
}

void AxViewController::dismissSearchView() {
    if (searchView_ && searchView_->superview()) {
        searchView_->removeFromSuperview();
        own(searchView_);
    }
    if (AxPage* p = pageOf(presentedPage_.get())) {
        if (p->respondsTo(AxSel::ComponentWillDisplay)) p->componentWillDisplay();
        if (p->respondsTo(AxSel::ComponentDidDisplay)) p->componentDidDisplay();
    }
}

void AxViewController::searchButtonPressed(QObject*) { displaySearchView(); }

void AxViewController::ensureMoreMenuView() {
    if (moreMenuView_) return;
    const bool land = isLandscapeOrientation(forceOrientation_);
    const bool navShown = navigationBar_ && navigationBar_->superview();
    const qreal top0 = biOS7_ ? kStatusStrip : 0;
    const qreal H = land ? screenWidth_ : screenHeight_;
    qreal h = (biOS7_ ? H : H - kStatusStrip) - kMenuBarHeight;
    if (navShown) h -= kNavigationBarHeight;
    auto* surface = new axp::Button(axp::Rect(0, navShown ? top0 + kNavigationBarHeight : top0,
                                              land ? screenHeight_ : screenWidth_, h));
    surface->setClipsToBounds(true);
    surface->setObjectName(QStringLiteral("moreMenuView"));
    QPointer<axp::Button> guard(surface);
    surface->addTarget(axp::ControlEventTouchUpInside, [this, guard](axp::Control*) {
        if (guard) dismissSelfPressed(guard);
    }, this);
    own(surface);
    moreMenuView_ = surface;
}

void AxViewController::displayMoreMenu() {
    if (actionView_ && actionView_->superview()) actionView_->removeFromSuperview();
    ensureMoreMenuView();
    view()->addSubview(moreMenuView_);
}

void AxViewController::dismissMoreMenu() {
    if (moreMenuView_) dismissSelfPressed(moreMenuView_);
}

void AxViewController::dismissSelfPressed(axp::View* v) {
    if (!v) return;
    QPointer<axp::View> guard(v);
    axp::ViewAnimation::beginAnimations(QStringLiteral("dismiss_self"));
    axp::ViewAnimation::setAnimationDuration(0.25);
    axp::ViewAnimation::setAnimationDidStop(
        [this, guard](const QString& name, bool) {
            if (name != QLatin1String("dismiss_self") || !guard) return;
            guard->removeFromSuperview();
            own(guard);
            guard->setAlpha(1);
        },
        this);
    v->setAlpha(0);
    axp::ViewAnimation::commitAnimations();
}

axp::View* AxViewController::acitonViewWithType(int kind) {
    if (!actionView_) {
        auto* b = new axp::Button(axp::Rect());
        QPointer<axp::Button> guard(b);
        b->addTarget(axp::ControlEventTouchUpInside, [this, guard](axp::Control*) {
            if (guard) dismissSelfPressed(guard);
        }, this);
        own(b);
        actionView_ = b;
    }
    if (actionView_->tag() != kind || kind == 1) {
        actionView_->setTag(kind);
        if (kind == 1) {
            const bool land = isLandscapeOrientation(forceOrientation_);
            const qreal top0 = biOS7_ ? kStatusStrip : 0;
            const qreal W = land ? screenHeight_ : screenWidth_, H = land ? screenWidth_ : screenHeight_;
            actionView_->setFrame(axp::Rect(0, top0, W, H - kStatusStrip - kMenuBarHeight + top0));
        } else if (kind == 0 && actionView_->superview()) {
            actionView_->removeFromSuperview();
            own(actionView_);
        }
    }
    return actionView_;
}

void AxViewController::presentActionView() {
    if (moreMenuView_ && moreMenuView_->superview()) moreMenuView_->removeFromSuperview();
    if (actionView_) view()->addSubview(actionView_);
}

void AxViewController::dismissActionView() {
    if (actionView_ && actionView_->superview()) {
        actionView_->removeFromSuperview();
        own(actionView_);
    }
}

void AxViewController::cleanActionView() {
    if (!actionView_) return;
    const QList<axp::View*> subs = actionView_->subviews();
    for (axp::View* v : subs) {
        v->removeFromSuperview();
        v->deleteLater();
    }
    actionView_->setTag(0);
}

void AxViewController::presentModelView() { view()->addSubview(modelView()); }

void AxViewController::dismissModelView() {
    if (modelView_ && modelView_->superview()) {
        modelView_->removeFromSuperview();
        own(modelView_);
    }
}

void AxViewController::cleanModelView() {
    dismissModelView();
    delete modelView_.data();
}

void AxViewController::presentBlockView() {
    if (!blockView_) {
        const bool land = isLandscapeOrientation(forceOrientation_);
        blockView_ = new axp::View(land ? axp::Rect(0, 0, screenHeight_ - kStatusStrip, screenWidth_)
                                        : axp::Rect(0, 0, screenWidth_, screenHeight_));
        blockView_->setBackgroundColor(Qt::gray);
        blockView_->setAlpha(0.2);
        own(blockView_);
    }
    // The wait covers the page, not its navigation bar: the customer may still leave the
    // page while its request is out (its outcome is shown wherever the customer is).
    if (navigationBar_ && navigationBar_->superview() == view())
        view()->insertSubviewBelow(blockView_, navigationBar_);
    else
        view()->addSubview(blockView_);
}

void AxViewController::dismissBlockView() {
    if (blockView_ && blockView_->superview()) {
        blockView_->removeFromSuperview();
        own(blockView_);
    }
}

void AxViewController::ShowShadowView(bool show) {
    if (!shadowView_) {
        shadowView_ = new axp::View(axp::Rect(0, 0, screenWidth_, 64), view());
        shadowView_->setBackgroundColor(QColor(0, 0, 0, 128));
    }
    if (show) {
        view()->bringSubviewToFront(shadowView_);
        shadowView_->setHidden(false);
    } else {
        shadowView_->setHidden(true);
    }
}

// ====================================================================== rotation

void AxViewController::_forceRotateToOrientation(axp::InterfaceOrientation o) {
    if (o == forceOrientation_) return;
    forceOrientation_ = o;
    auto& app = axp::Application::sharedApplication();
    app.setStatusBarOrientation(o, true);
    const qreal W = screenWidth_, H = screenHeight_;
    const qreal top0 = biOS7_ ? kStatusStrip : 0;
    axp::ViewAnimation::animate(app.statusBarOrientationAnimationDuration(), [this, &app, W, H, top0] {
        axp::View* root = view();
        QTransform t;
        axp::Point c(W / 2, H / 2 + 10);
        switch (app.statusBarOrientation()) {
        case axp::InterfaceOrientation::LandscapeLeft:
            t.rotateRadians(std::numbers::pi / 2);
            c = axp::Point(W / 2 - 10, H / 2);
            break;
        case axp::InterfaceOrientation::LandscapeRight:
            t.rotateRadians(3 * std::numbers::pi / 2);
            c = axp::Point(W / 2 + 10, H / 2);
            break;
        case axp::InterfaceOrientation::PortraitUpsideDown:
            t.rotateRadians(std::numbers::pi);
            c = axp::Point(W / 2, H / 2 - 10);
            break;
        default:
            break;
        }
        root->setTransform(t);
        root->setCenter(c);
        const bool land = isLandscapeOrientation(app.statusBarOrientation());
        root->setBounds(land ? axp::Rect(0, top0, H, W - kStatusStrip) : axp::Rect(0, top0, W, H - kStatusStrip));
    });
    refreshDisplay();
}

// ====================================================================== swipe back

QObject* AxViewController::previousPage() const {
    if (!currentPageStack_ || currentPageStack_->isEmpty()) return nullptr;
    const QString presented = overlayIdOf(presentedPage_.get());
    for (int i = int(currentPageStack_->size()) - 1; i >= 0; --i) {
        if (overlayIdOf((*currentPageStack_)[i].get()) == presented)
            return (*currentPageStack_)[i > 0 ? i - 1 : 0].get();
    }
    return currentPageStack_->last().get();
}

bool AxViewController::gestureRecognizerShouldBegin(axp::GestureRecognizer* g) {
    auto* pan = qobject_cast<axp::PanGestureRecognizer*>(g);
    if (!pan || pan != pan_.data()) return true;
    // Where the finger went down, in the key window.
    const axp::Point x = pan->locationInView(nullptr) - pan->translationInView(nullptr);
    if (x.x() <= 0 || x.x() > kSwipeEdge) return false;
    if (!currentPageStack_) return false;
    const qsizetype n = currentPageStack_->size();
    return n >= 2 || (n == 1 && currentPageStack_->first().get() != presentedPage_.get());
}

axp::View* AxViewController::previousPageScreenShot() {
    QObject* prevObj = previousPage();
    AxPage* prev = pageOf(prevObj);
    auto* shot = new axp::View(axp::Rect(0, 0, screenWidth_, screenHeight_ - kMenuBarHeight));
    shot->setObjectName(QStringLiteral("lastScreenShotView"));
    if (prev && prev->pageView()) {
        axp::View* pv = prev->pageView();
        const axp::Rect f = pv->superview() ? pv->frame() : axp::Rect(0, 0, contentView_->width(), contentView_->height());
        auto* img = new axp::ImageView(axp::Rect(f.x(), f.y() + contentView_->top(), f.width(), f.height()), shot);
        img->setImage(axp::imageFromView(pv));
        qreal bottom = img->bottom();
        if (prev->shouldShowIndexMarqee().value_or(false) && marqueeView_) {
            auto* m = new axp::ImageView(axp::Rect(0, bottom, marqueeView_->width(), marqueeView_->height()), shot);
            m->setImage(axp::imageFromView(marqueeView_));
            bottom = m->bottom();
        }
        if (prev->menuStatus() == 0 && menuBar_) {
            auto* b = new axp::ImageView(axp::Rect(0, bottom, menuBar_->width(), menuBar_->height()), shot);
            b->setImage(axp::imageFromView(menuBar_));
        }
    }
    previousPageModel_ = AxNavInfoModel::fromPage(prev);
    presentedPageModel_ = AxNavInfoModel::fromPage(pageOf(presentedPage_.get()));
    addRepraceView();
    return shot;
}

void AxViewController::addRepraceView() {
    const qreal dy = biOS7_ ? kStatusStrip : 0;
    for (axp::View* v : {previousPageModel_.titleView(), previousPageModel_.leftView(), previousPageModel_.rightView()}) {
        if (!v || v->superview()) continue; // a view still in the bar belongs to the shown page
        v->setTop(v->top() + dy);
        v->setAlpha(0);
        view()->addSubview(v);
    }
}

void AxViewController::resetRePraceViewFrame() {
    const qreal dy = biOS7_ ? kStatusStrip : 0;
    for (axp::View* v : {previousPageModel_.titleView(), previousPageModel_.leftView(), previousPageModel_.rightView()}) {
        if (!v || v->superview() != view()) continue;
        v->setTop(v->top() - dy);
        v->removeFromSuperview();
        v->setAlpha(1);
    }
    for (axp::View* v : {presentedPageModel_.titleView(), presentedPageModel_.leftView(), presentedPageModel_.rightView()})
        if (v) v->setAlpha(1);
}

void AxViewController::moveViewWithX(qreal x) {
    const qreal W = screenWidth_;
    x = std::clamp<qreal>(x, 0, W);
    contentView_->setLeft(x);
    if (lastScreenShotView_) lastScreenShotView_->setLeft(0.65 * x - 0.65 * W);
    const qreal a = 1 - 2 * x / W;
    if (axp::View* t = presentedPageModel_.titleView()) {
        t->setAlpha(a);
        Q_UNUSED(t);
    }
    for (axp::View* v : {presentedPageModel_.leftView(), presentedPageModel_.rightView()})
        if (v) v->setAlpha(a);
    const qreal b = 2 * x / W - 0.4;
    for (axp::View* v : {previousPageModel_.titleView(), previousPageModel_.leftView(), previousPageModel_.rightView()})
        if (v && v->superview() == view()) v->setAlpha(b);
    if (axp::View* t = previousPageModel_.titleView())
        if (t->superview() == view() && t->left() <= W / 2) t->setLeft(x == 0 ? W / 4 : 120 * x / W - W / 8);
}

void AxViewController::gestureAnimation(bool goBack) {
    const qreal target = goBack ? screenWidth_ : 0;
    QPointer<AxViewController> self(this);
    axp::ViewAnimation::animate(0.25, [this, target] { moveViewWithX(target); },
                                [this, goBack](bool) {
                                    if (goBack) {
                                        resetRePraceViewFrame();
                                        back(0);
                                        contentView_->setLeft(0);
                                        isMoving_ = false;
                                    } else {
                                        isMoving_ = false;
                                        if (backGroundView_) backGroundView_->setHidden(true);
                                        resetRePraceViewFrame();
                                        if (AxPage* p = pageOf(presentedPage_.get()))
                                            if (p->respondsTo(AxSel::StartPageScrollEvent)) p->startPageScrollEvent();
                                    }
                                    if (lastScreenShotView_) {
                                        lastScreenShotView_->removeFromSuperview();
                                        lastScreenShotView_->deleteLater();
                                    }
                                },
                                this);
}

void AxViewController::handelPan(axp::PanGestureRecognizer* pan) {
    const axp::Point at = pan->locationInView(nullptr);
    switch (pan->state()) {
    case axp::GestureState::Began: {
        isMoving_ = true;
        startPoint_ = at - pan->translationInView(nullptr);
        const qreal T = biOS7_ ? 64 : 44;
        if (!backGroundView_) {
            backGroundView_ = new axp::View(axp::Rect(0, T, view()->width(), view()->height() - T));
            backGroundView_->setBackgroundColor(QColor(QStringLiteral("#ffffff")));
        }
        view()->insertSubviewBelow(backGroundView_, contentView_);
        backGroundView_->setHidden(false);
        if (lastScreenShotView_) {
            lastScreenShotView_->removeFromSuperview();
            lastScreenShotView_->deleteLater();
        }
        axp::View* shot = previousPageScreenShot();
        shot->setLeft(-0.65 * screenWidth_);
        view()->insertSubviewBelow(shot, contentView_);
        lastScreenShotView_ = shot;
        if (AxPage* p = pageOf(presentedPage_.get()))
            if (p->respondsTo(AxSel::StopPageScrollEvent)) p->stopPageScrollEvent();
        moveViewWithX(at.x() - startPoint_.x());
        break;
    }
    case axp::GestureState::Changed:
        if (isMoving_) moveViewWithX(at.x() - startPoint_.x());
        break;
    case axp::GestureState::Ended:
        gestureAnimation(at.x() - startPoint_.x() > kSwipeThreshold);
        break;
    case axp::GestureState::Cancelled:
    case axp::GestureState::Failed:
        if (isMoving_) gestureAnimation(false);
        break;
    default:
        break;
    }
}

// ====================================================================== left function panel

void AxViewController::makeLeftPanel() {
    if (listMenuView_) return;
    listMenuView_ = new AxFuncitonListView(axp::Rect(0, 0, AxPageWidth - 44, screenHeight_ - 44));
    listMenuView_->setObjectName(QStringLiteral("listMenuView"));
    listMenuView_->setDelegate(this);
    own(listMenuView_);  // off screen until opened
    leftPanel_ = new AxLeftPanel(view(), listMenuView_, this);
}

void AxViewController::onExpandLeftView(bool open, bool animated) {
    if (leftPanel_) leftPanel_->onExpandLeftView(open, animated);
}

void AxViewController::onExpandLeftViewAnimated() {
    if (leftPanel_) leftPanel_->onExpandLeftViewAnimated();
}

void AxViewController::setGestureRecognizer(bool on) {
    if (leftPanel_) leftPanel_->setGestureRecognizer(on);
}

axp::SwipeGestureRecognizer* AxViewController::leftPanelSwipe() const {
    return leftPanel_ ? leftPanel_->swipe() : nullptr;
}

} // namespace ax
