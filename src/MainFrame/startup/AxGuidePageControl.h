#pragma once
// The row of dots under the guides' pictures: one dot per page, the current one
// marked; a tap left or right of the middle moves one page and sends
// ControlEventValueChanged. Dots are images when set, else small discs.
#include "platform/ui/Control.h"

#include <QList>
#include <QPointer>

namespace ax {

class AxGuidePageControl : public axp::Control {
    Q_OBJECT
public:
    explicit AxGuidePageControl(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);

    int numberOfPages() const { return pages_; }
    void setNumberOfPages(int n);
    int currentPage() const { return current_; }
    // Clamped to the pages there are.
    void setCurrentPage(int page);
    // Images of the other dots and of the current one (null: discs).
    void setDotImages(const axp::Image& other, const axp::Image& current);

    void setFrame(const axp::Rect& frame) override;
    void touchesEnded(const axp::TouchSet& touches) override;

private:
    void rebuild();
    int pages_ = 0;
    int current_ = 0;
    axp::Image otherImage_;
    axp::Image currentImage_;
    QList<QPointer<axp::ImageView>> dots_;
};

} // namespace ax
