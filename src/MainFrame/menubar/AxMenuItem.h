#pragma once
// One button of the bottom menu bar: an image area 30 points wide centred above
// an 11-point title. An entry with an inner list (the navigation entry) carries
// the buttons of that list and builds their grid when it is opened.
#include "platform/ui/Control.h"

#include <QList>
#include <QPointer>

namespace ax {

class AxMoreMenuContentView;

class AxMenuItem : public axp::Button {
    Q_OBJECT
public:
    explicit AxMenuItem(const axp::Rect& frame = axp::Rect());
    ~AxMenuItem() override;

    // Sets the frame and recomputes the image and title insets for the new width.
    void setFrame(const axp::Rect& frame) override;

    // Drops the previous grid; with a non-empty inner list, builds a grid with the
    // container's bounds and lays the inner buttons out in it. The grid is added
    // to nothing; the caller places it.
    void layoutMoreContentInView(axp::View* container);

    // Buttons of the entry's inner list (not owned: the bar's cache owns them).
    const QList<QPointer<AxMenuItem>>& innerItemList() const { return innerItemList_; }
    void setInnerItemList(const QList<AxMenuItem*>& items);
    AxMoreMenuContentView* moreContentView() const { return moreContentView_; }

    axp::Rect imageRectForContentRect(const axp::Rect& content) const override;
    axp::Rect titleRectForContentRect(const axp::Rect& content) const override;

private:
    void updateInsets();
    QList<QPointer<AxMenuItem>> innerItemList_;
    QPointer<AxMoreMenuContentView> moreContentView_;
};

} // namespace ax
