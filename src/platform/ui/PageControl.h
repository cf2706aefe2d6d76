#pragma once
// Dots for the pages of a paged view: the current one in its own colour. A tap
// on the left or right half moves one page that way and sends value-changed
// (shown at once unless the display is deferred to updateCurrentPageDisplay).
#include "platform/ui/Control.h"

namespace axp {

class PageControl : public Control {
    Q_OBJECT
public:
    explicit PageControl(const Rect& frame = Rect(), View* superview = nullptr);

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int n);
    int currentPage() const { return current_; }
    virtual void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSingle_; }
    void setHidesForSinglePage(bool on) { hidesForSingle_ = on; update(); }
    bool defersCurrentPageDisplay() const { return defers_; }
    void setDefersCurrentPageDisplay(bool on) { defers_ = on; }
    virtual void updateCurrentPageDisplay();
    QColor pageIndicatorTintColor() const { return dot_; }
    void setPageIndicatorTintColor(const QColor& c) { dot_ = c; update(); }
    QColor currentPageIndicatorTintColor() const { return currentDot_; }
    void setCurrentPageIndicatorTintColor(const QColor& c) { currentDot_ = c; update(); }
    // The page whose dot is drawn as current.
    int displayedPage() const { return displayed_; }
    // Where dot `i` is drawn (this view's coordinates).
    Rect dotRect(int i) const;
    Size sizeForNumberOfPages(int n) const;

    // Called when a tap on the control ends, after the page has moved.
    virtual void endTrackingWithTouch(const Touch& touch);
    void touchesEnded(const TouchSet& touches) override;
    void drawRect(QPainter& p, const Rect& rect) override;

private:
    int pages_ = 0;
    int current_ = 0;
    int displayed_ = 0;
    bool hidesForSingle_ = false;
    bool defers_ = false;
    QColor dot_ = QColor(255, 255, 255, 80);
    QColor currentDot_ = Qt::white;
};

} // namespace axp
