#pragma once
// A check box: an image tick ("btn_checkbox.png" / "btn_checkbox_clicked.png")
// with an optional multi-line title. A tap ticks it, and unticks a ticked box only
// when `repeat` is set; the delegate hears every tap, never setIsChecked.
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"

namespace ax {

class AxCheckBoxWidgets;

class AxCheckBoxWidgetsDelegate : public virtual axp::Observed {
public:
    virtual void onCheckBoxClick(AxCheckBoxWidgets* box) {}
};

class AxCheckBoxWidgets : public axp::Button {
    Q_OBJECT
public:
    // The title wraps by character over any number of lines; `repeat` on.
    explicit AxCheckBoxWidgets(const axp::Rect& frame, axp::View* superview = nullptr);
    // Without the title settings; `repeat` as given.
    AxCheckBoxWidgets(const axp::Rect& frame, bool onrepeatclick, axp::View* superview = nullptr);

    bool isChecked() const { return isChecked_; }
    void setIsChecked(bool checked);
    bool repeat() const { return repeat_; }
    void setRepeat(bool on) { repeat_ = on; }
    AxCheckBoxWidgetsDelegate* deletegate() const { return deletegate_.get(); }
    void setDeletegate(AxCheckBoxWidgetsDelegate* d) { deletegate_ = d; }

    void checkBoxClicked();
    // A title of any number of lines takes the width right of the tick and the height its
    // wrapped text needs (at most the box's), centred beside the tick.
    void layoutSubviews() override;

private:
    void build();
    bool isChecked_ = false;
    bool repeat_ = true;
    axp::WeakRef<AxCheckBoxWidgetsDelegate> deletegate_;
};

} // namespace ax
