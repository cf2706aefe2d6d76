#pragma once
// The strip of news columns across the top of the information centre (and of the
// chapters of the company profile): pages of eight captions in four columns and two
// rows, paged sideways, with one dot per page under them once there are two pages.
//
// Ownership: the strip owns its buttons and dots; the delegate is not owned and is
// never called once destroyed.
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

#include <QList>
#include <QPointer>

namespace ax {

class AxInformationSecondMenu;

class AxInformationSecondMenuDelegate : public virtual axp::Observed {
public:
    virtual void onSecondMenuItemPressed(int index) = 0;
};

class AxInformationSecondMenuItem : public axp::Button {
    Q_OBJECT
public:
    AxInformationSecondMenuItem(const QString& name, int index, AxInformationSecondMenu* menu, axp::View* superview);
    QString name() const { return name_; }
    int index() const { return index_; }
    void onItemPressed();

private:
    QString name_;
    int index_ = 999;
    QPointer<AxInformationSecondMenu> menu_;
};

class AxInformationSecondMenu : public axp::View, public axp::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int kItemsPerPage = 8;
    static constexpr double kHeight = 70;
    explicit AxInformationSecondMenu(axp::View* superview = nullptr);

    void setMenuDelegate(AxInformationSecondMenuDelegate* d) { menuDelegate_ = d; }
    void addMenuItem(const QString& caption, int index);
    // Empties the strip (no items, one page, nothing selected, no dots shown).
    void removeAllMenuItems();
    void setItemSelected(int index);
    void refreshPageDot();
    // The strip and its scroll view become `lines` lines of 30 points (plus 10) high.
    void adjustForMenuSize(int lines);
    axp::Size countForNewSize() const;
    void onItemPressed(int index);

    int pageCount() const { return pageCount_; }
    int selectedItemIndex() const { return selectedItemIndex_; }
    const QList<QPointer<AxInformationSecondMenuItem>>& menuItems() const { return menuItemArray_; }
    const QList<QPointer<axp::ImageView>>& pageDots() const { return imageArray_; }
    axp::ScrollView* contentView() const { return contentView_; }

    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView*, bool) override { refreshPageDot(); }
    void scrollViewDidEndDecelerating(axp::ScrollView*) override { refreshPageDot(); }

private:
    QPointer<axp::ScrollView> contentView_;
    QList<QPointer<AxInformationSecondMenuItem>> menuItemArray_;
    QList<QPointer<axp::ImageView>> imageArray_;
    int pageCount_ = 1;
    int selectedItemIndex_ = -1;
    axp::WeakRef<AxInformationSecondMenuDelegate> menuDelegate_;
};

} // namespace ax
