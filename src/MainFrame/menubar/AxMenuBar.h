#pragma once
// The bottom menu bar: at most six buttons; with more than six visible entries
// the sixth button is "更多" (menu id 4095) and the entries from the sixth on go
// into a grid that slides up above the bar. The bar only draws, lays out, keeps
// the selection and forwards taps; what a menu id opens is the receiver's
// business (the root controller, or the presented page for ids from 4096 up).
//
// Ownership: every button ever made for an entry stays in the bar's cache for the
// bar's life (reused by later loads with the look it was first given); the bar
// deletes them when it goes. The grids are owned by the bar (or by the button of
// an inner list) and never own the buttons placed in them.
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "MainFrame/menubar/AxMenuItem.h"
#include "MainFrame/menubar/AxMoreMenuContentView.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/View.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <cstdint>

namespace ax {

class AxMenuBar;

// Who receives the taps: the bar's own delegate, the root controller, or a page
// that keeps custom lists (ids from 4096 up). `bar` is null when the tap comes
// through the root's path.
class AxMenuBarDelegate : public axp::Observed {
public:
    virtual void menuBarClickedWithMenuID(AxMenuBar* bar, std::uint64_t menuId) = 0;
};

// What the bar needs of the root controller; the root registers itself.
class AxMenuBarHost : public AxMenuBarDelegate {
public:
    virtual void dismissMoreMenu() = 0;
    // The presented page, when it takes taps of ids from 4096 up.
    virtual AxMenuBarDelegate* presentedMenuReceiver() = 0;
};

class AxMenuBar : public axp::View {
    Q_OBJECT
public:
    static constexpr std::uint64_t kMoreMenuID = 4095;
    static constexpr qreal kHeight = 49;
    static constexpr qreal kItemHeight = 43;

    explicit AxMenuBar(const axp::Rect& frame = axp::Rect());
    ~AxMenuBar() override;

    // The root controller (not owned; held weakly).
    static void setHost(AxMenuBarHost* host);
    static AxMenuBarHost* host();

    // Replaces the buttons with those of the visible entries of `source`.
    void loadItemsFromSource(const AxMenuItemList& source);
    // A list shown only as a grid (the bar shows none of it). With `direction`
    // set, the grid stays empty and zero high.
    void loadItemsFromCustomSource(const AxMenuItemList& source, bool direction);
    // Gives the button at a visible position the look of `info` (it keeps its tag).
    void reloadMenuAtIndex(int index, const AxMenuItemInfo& info);
    // Selects the button at a visible position, delivering no tap.
    void reloadMenuAtSelected(int index);
    // Slides a grid up into `container`: its bottom ends at `point`.y + 1.
    void presentMoreContentViewFromPoint(const axp::Point& point, axp::View* container);
    void dismissMoreContentView();
    // Takes every button off the bar and empties the list (the cache stays).
    void clearMenuBar();

    AxMenuBarDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxMenuBarDelegate* d) { delegate_ = d; }

    // Tap targets: touch up inside and touch down.
    void menuItemClicked(AxMenuItem* item);
    void menuItemStarusChange(AxMenuItem* item);

    // Read access for the root and tests.
    const QList<AxMenuItem*>& menuItems() const { return menuItems_; }
    AxMenuItem* moreItem() const { return moreItem_; }
    AxMenuItem* clickedMenuItem() const { return clickedMenuItem_; }
    AxMoreMenuContentView* moreContentView() const { return moreContentView_; }
    int cachedItemCount() const { return int(cachedMenuItems_.size()); }

    void layoutSubviews() override;

private:
    AxMenuItem* _menuItemWithMenuInfo(const AxMenuItemInfo& info);
    void _setMenuItem(AxMenuItem* item, const AxMenuItemInfo& info);
    void makeMoreItem();
    void layoutMoreContent();
    void loadCustomMoreContent(bool direction);
    void replaceGrid(qreal height);
    // The list position of a visible index (past the more button), or -1.
    int listIndexOf(int index) const;

    QList<AxMenuItem*> menuItems_;
    QHash<QString, QPointer<AxMenuItem>> cachedMenuItems_;
    QPointer<AxMenuItem> moreItem_;
    QPointer<AxMoreMenuContentView> moreContentView_;
    QPointer<AxMenuItem> clickedMenuItem_;
    axp::WeakRef<AxMenuBarDelegate> delegate_;
    axp::View* separator_ = nullptr;
};

} // namespace ax
