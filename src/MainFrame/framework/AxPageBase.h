#pragma once
// The fields and operations both page bases share: component id, parent and
// children, the bar and cache modes the root controller reads, the bottom-menu
// items, the bar views the root placed for the page, and the transport
// registration that ends before the page goes away.
//
// Not used on its own: AxViewPage and AxViewControllerPage derive from it next
// to their platform class.
#include "MainFrame/framework/AxPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace ax {

class AxPageBase : public AxPage, public AxNetworkListener {
public:
    AxPageBase();
    // Removes the page from the transport first, so nothing pending reaches it.
    ~AxPageBase() override;

    // --- component
    QString componentID() const override { return componentID_; }
    void setComponentID(const QString& id) override { componentID_ = id; }
    QObject* parentComponent() const override { return parent_.data(); }
    void setParentComponent(QObject* parent) override { parent_ = parent; }
    AxComponentsDic& components() override { return components_; }
    const AxComponentsDic& components() const override { return components_; }

    // --- page
    bool handleMessage(AxMessage& message) override { return false; }
    int navigationStatus() const override { return navigationStatus_; }
    void setNavigationStatus(int s) { navigationStatus_ = s; }
    int menuStatus() const override { return menuStatus_; }
    void setMenuStatus(int s) { menuStatus_ = s; }
    std::optional<int> pageCacheType() const override { return pageCacheType_; }
    void setPageCacheType(int t) { pageCacheType_ = t; }
    std::optional<AxMenuItemList> menuSource() const override { return menuSource_; }
    void setMenuSource(const AxMenuItemList& items) { menuSource_ = items; }

    // A title label as the navigation item's title view: half the screen wide,
    // 44 high, 20-point system font, centred white text on a clear background.
    void setTitle(const QString& title) override;
    // The title view's text.
    QString title() const override;

    // The back and search buttons the root placed in the bar for this page (the
    // bar owns them; null once they are gone).
    axp::View* repraceLeftView() const { return repraceLeftView_; }
    void setRepraceLeftView(axp::View* v) { repraceLeftView_ = v; }
    axp::View* repraceRightView() const { return repraceRightView_; }
    void setRepraceRightView(axp::View* v) { repraceRightView_ = v; }

private:
    QString componentID_;
    QPointer<QObject> parent_;
    AxComponentsDic components_;
    int navigationStatus_ = 0;
    int menuStatus_ = 0;
    int pageCacheType_ = 0;
    AxMenuItemList menuSource_;
    QPointer<axp::View> repraceLeftView_;
    QPointer<axp::View> repraceRightView_;
};

} // namespace ax
