#pragma once
// What every page answers, so that the root controller treats view-based and
// controller-based pages alike. Value-returning optional operations answer
// std::nullopt when the page does not implement them (the root then uses the
// default noted beside each); void ones answer respondsTo().
#include "MainFrame/framework/AxComponentNode.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Geometry.h"

#include <QVariant>
#include <optional>
#include <type_traits>

namespace axp {
class NavigationItem;
class View;
} // namespace axp

namespace ax {

// Navigation bar modes (navigationStatus).
enum AxNavigationStatus : int {
    AxNavigationShownWithSearch = 0, // page item or a titled one; back and search buttons
    AxNavigationHidden = 1,          // no bar; the page area starts at the top
    AxNavigationShownLeftOnly = 2,   // page item; the root sets only the left (back) item
    AxNavigationShownAsBuilt = 3,    // page item exactly as built
};

// Where the root keeps a page (pageCacheType).
enum AxPageCacheType : int {
    AxPageCacheCurrentStack = 0,
    AxPageCacheNotKept = 1,
    AxPageCacheCurrentStackToo = 2,
    AxPageCacheNotPushed = 3,
    AxPageCacheMarketStack = 4,
    AxPageCacheSelfStockStack = 5,
    AxPageCacheTradeStack = 6, // also: no search button
};

class AxPage : public AxComponentNode, public AxMessageHandleDelegate {
public:
    // Required.
    virtual int navigationStatus() const = 0;
    // 0: the bottom menu bar is shown (the page area loses 49 points); else hidden.
    virtual int menuStatus() const = 0;

    // Optional; nullopt counts as 0.
    virtual std::optional<int> pageCacheType() const { return std::nullopt; }
    // The page area's size after a layout change (AxSel::AdjustForContentSize).
    virtual void adjustForContentSize(const axp::Size& size) {}
    // The orientation the page wants; nullopt counts as portrait.
    virtual std::optional<axp::InterfaceOrientation>
    pageOrientationWithInterfaceOrientation(axp::InterfaceOrientation current) {
        return std::nullopt;
    }
    // The platform's rotation question (the same signature as the controller's).
    virtual bool shouldAutorotateToInterfaceOrientation(axp::InterfaceOrientation o) const {
        return o == axp::InterfaceOrientation::Portrait;
    }
    // Empty when the page has no title.
    virtual QString title() const { return QString(); }
    virtual void setTitle(const QString& title) {}
    // The page's navigation item, or null when it has none.
    virtual axp::NavigationItem* navigationItem() { return nullptr; }
    virtual std::optional<AxMenuItemList> menuSource() const { return std::nullopt; }
    virtual std::optional<bool> shouldShowIndexMarqee() const { return std::nullopt; }
    // New parameters for a page that is shown again (AxSel::UpdateWithParams).
    virtual void updateWithParams(const QVariant& params) {}
    // true: the page handled the back button itself.
    virtual std::optional<bool> defaultBackEvent() { return std::nullopt; }
    // Request the data again after a reconnection (AxSel::SendRequest).
    virtual void sendRequest() {}
    // The page greys its own figures while their link is gone; the root then only says
    // that the link is being made again, without veiling them as well.
    virtual bool greysOwnFiguresWithoutLink() const { return false; }
    virtual void startPageScrollEvent() {}
    virtual void stopPageScrollEvent() {}

    // The page's view (the view itself, or the controller's view).
    virtual axp::View* pageView() = 0;
};

// respondsTo() read off a page class, so that it cannot fall behind the class: an
// optional operation counts when T, or a base between T and the defaults, overrides
// it (an operation T only inherits keeps the defaults' member type). A page answers
//     return axOverriddenOperation<Page>(sel) || Base::respondsTo(sel);
template <class T>
constexpr bool axOverriddenOperation(AxSel sel)
{
#define AX_OVERRIDDEN(f, Default) (!std::is_same_v<decltype(&T::f), decltype(&Default::f)>)
    switch (sel) {
    case AxSel::ComponentWillDisplay: return AX_OVERRIDDEN(componentWillDisplay, AxComponentNode);
    case AxSel::ComponentDidDisplay: return AX_OVERRIDDEN(componentDidDisplay, AxComponentNode);
    case AxSel::ComponentWillDisappear: return AX_OVERRIDDEN(componentWillDisappear, AxComponentNode);
    case AxSel::ComponentDidDisappear: return AX_OVERRIDDEN(componentDidDisappear, AxComponentNode);
    case AxSel::AdjustForContentSize: return AX_OVERRIDDEN(adjustForContentSize, AxPage);
    case AxSel::UpdateWithParams: return AX_OVERRIDDEN(updateWithParams, AxPage);
    case AxSel::SendRequest: return AX_OVERRIDDEN(sendRequest, AxPage);
    case AxSel::StartPageScrollEvent: return AX_OVERRIDDEN(startPageScrollEvent, AxPage);
    case AxSel::StopPageScrollEvent: return AX_OVERRIDDEN(stopPageScrollEvent, AxPage);
    default: return false; // not page operations
    }
#undef AX_OVERRIDDEN
}

} // namespace ax
