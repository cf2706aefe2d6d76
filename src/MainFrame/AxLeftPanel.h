#pragma once
// The root's left slide-in panel (a function list): opening moves every other
// subview of the root view, except the status strip, right by the screen width
// less 60 points and puts the panel in the freed strip; closing reverses it.
// The root controller owns one and calls these on its view; a rightward swipe
// on the root view opens the panel when the recogniser is on.
#include "platform/ui/View.h"

#include <QObject>
#include <QPointer>

namespace axp {
class GestureRecognizer;
class SwipeGestureRecognizer;
} // namespace axp

namespace ax {

class AxLeftPanel : public QObject {
    Q_OBJECT
public:
    // Neither is owned; the panel view is kept off screen by its creator.
    AxLeftPanel(axp::View* rootView, axp::View* panel, QObject* parent = nullptr);

    bool isOpen() const;
    // Opens when asked to open and it is closed, closes when asked to close and it
    // is open, else nothing.
    void onExpandLeftView(bool open, bool animated);
    void onExpandLeftViewAnimated() { onExpandLeftView(!isOpen(), true); }
    void moveViewRightForLeftPanel(bool animated);
    void restoreViewRemoveLeftPanel(bool animated);
    // true adds the swipe recogniser (made once) to the root view; false drops it.
    void setGestureRecognizer(bool on);
    void onSwipeThePage(axp::GestureRecognizer* recognizer);

    axp::SwipeGestureRecognizer* swipe() const;

private:
    qreal shift() const;
    void moveOthers(qreal dx);

    QPointer<axp::View> root_;
    QPointer<axp::View> panel_;
    QPointer<axp::GestureRecognizer> swipe_;
};

} // namespace ax
