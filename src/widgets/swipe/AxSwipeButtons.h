#pragma once
// The parts a list row is made of when it can be dragged sideways to reveal
// buttons behind it: the button, the view that holds and moves one side's
// buttons, the settings a delegate fills per side, the overlay that closes an
// open row when the user touches elsewhere, and the delegate protocol.
//
// The row itself (its pan, offset and snapping) belongs to the list; it
// implements AxSwipeCell so these parts can ask it to close. Every back
// reference here (the buttons view's cell, the overlay's open cell) is weak: the
// cell owns its buttons views, so a strong one would keep both alive forever.
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"

#include <QMatrix4x4>
#include <cstdint>
#include <functional>
#include <optional>

namespace ax {

enum AxSwipeDirection : std::int32_t { AxSwipeDirectionLeftToRight = 0, AxSwipeDirectionRightToLeft = 1 };
enum AxSwipeTransition : std::int32_t {
    AxSwipeTransitionBorder = 0,
    AxSwipeTransitionStatic = 1,
    AxSwipeTransitionDrag = 2,
    AxSwipeTransitionClipCenter = 3,
    AxSwipeTransition3D = 4,
};

struct AxSwipeSettings {
    std::int32_t transition = AxSwipeTransitionBorder;
    double threshold = 0.5;
};

struct AxSwipeExpansionSettings {
    std::int64_t buttonIndex = -1;
    bool fillOnTrigger = false;
    double threshold = 1.3;
};

class AxSwipeButton;

// Every operation optional.
class AxSwipeTableCellDelegate : public virtual axp::Observed {
public:
    enum class Sel { tappedButton, startAutoPush };
    virtual bool respondsTo(Sel) const { return false; }
    virtual std::optional<bool> swipeTableCellCanSwipe(axp::TableViewCell* cell, std::int32_t direction) {
        return std::nullopt;
    }
    // YES closes the row.
    virtual bool swipeTableCellTappedButtonAtIndexDirectionFromExpansion(const axp::IndexPath& path, std::int64_t index,
                                                                         std::int32_t direction, bool fromExpansion) {
        return false;
    }
    virtual QList<AxSwipeButton*> swipeTableCellSwipeButtonsForDirectionSwipeSettingsExpansionSettings(
        const axp::IndexPath& path, std::int32_t direction, AxSwipeSettings& settings,
        AxSwipeExpansionSettings& expansion) {
        return {};
    }
    virtual void stopAutoPush() {}
    virtual void startAutoPush() {}
};

// What the parts need of the row they belong to.
class AxSwipeCell {
public:
    virtual ~AxSwipeCell() = default;
    virtual axp::TableViewCell* swipeCellView() = 0;
    virtual AxSwipeTableCellDelegate* swipeDelegate() const = 0;
    virtual void hideSwipeAnimated(bool animated) = 0;
    virtual void setSwipeOffset(double offset) = 0;
};

class AxSwipeButton : public axp::Button {
    Q_OBJECT
public:
    // Takes the row; YES closes it after the tap.
    using Callback = std::function<bool(AxSwipeCell*)>;
    static AxSwipeButton* buttonWithTitle(const QString& title, const axp::Image& icon, const QColor& color,
                                          Callback callback);
    static AxSwipeButton* buttonWithTitle(const QString& title, const axp::Image& icon, const QColor& color);
    static AxSwipeButton* buttonWithTitle(const QString& title, const QColor& color, Callback callback);
    static AxSwipeButton* buttonWithTitle(const QString& title, const QColor& color);
    static AxSwipeButton* buttonChangeBackgroundColor(const QColor& color);
    static axp::Image imageWithColor(const QColor& color, const axp::Size& size);

    const Callback& callback() const { return callback_; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    bool callAxSwipeConvenienceCallback(AxSwipeCell* cell) { return callback_ ? callback_(cell) : false; }

private:
    AxSwipeButton();
    Callback callback_;
};

// One side's buttons, laid side by side in a clipping container.
class AxSwipeButtonsView : public axp::View {
    Q_OBJECT
public:
    AxSwipeButtonsView(const QList<axp::Button*>& buttons, std::int32_t direction);

    void resetButtons();
    void layoutExpansion(double offset);
    void layoutSubviews() override;
    void expandToOffset(double offset, std::int64_t buttonIndex);
    void endExpansioAnimated(bool animated);
    axp::Button* getExpandedButton() const { return expandedButton_; }
    void handleClick(axp::Button* button, bool fromExpansion);
    void buttonClicked(axp::Button* button) { handleClick(button, false); }
    // t: the revealed width over the view's width, at most 1.
    void transition(std::int32_t mode, double t);
    void transtitionFloatBorder(double t);
    void transitionStatic(double t);
    void transitionDrag(double t) {}
    void transitionClip(double t);
    void transition3D(double t);

    AxSwipeCell* cell() const;
    void setCell(AxSwipeCell* cell);
    axp::IndexPath indexPath() const { return indexPath_; }
    void setIndexPath(const axp::IndexPath& p) { indexPath_ = p; }
    const QList<axp::Button*>& buttons() const { return buttons_; }
    axp::View* container() const { return container_; }
    bool fromLeft() const { return fromLeft_; }
    // The container's layer transform of the 3D transition (with its perspective).
    QMatrix4x4 containerTransform3D() const { return transform3D_; }
    // Each button's mask of the clip transition, in the button's coordinates.
    axp::Rect maskOf(const axp::Button* b) const;
    // While turned, the container is drawn here through its layer transform.
    void drawRect(QPainter& p, const axp::Rect& rect) override;

private:
    QList<axp::Button*> buttons_;
    axp::View* container_;
    bool fromLeft_;
    QPointer<axp::Button> expandedButton_;
    double expansionOffset_ = 0;
    bool autoHideExpansion_ = false;
    QPointer<QObject> cellObject_;
    AxSwipeCell* cell_ = nullptr;
    axp::IndexPath indexPath_;
    QMatrix4x4 transform3D_;
    axp::Image turnedPicture_; // the container's picture while it is turned
    QHash<const axp::Button*, axp::Rect> masks_;
};

// Laid over the table while a row is open: a touch inside the open row goes to
// it; any other touch closes the row and goes no further.
class AxSwipeTableInputOverlay : public axp::View {
    Q_OBJECT
public:
    explicit AxSwipeTableInputOverlay(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    axp::View* hitTest(const axp::Point& point) override;
    AxSwipeCell* currentCell() const;
    void setCurrentCell(AxSwipeCell* cell);

private:
    QPointer<QObject> cellObject_;
    AxSwipeCell* cell_ = nullptr;
};

} // namespace ax
