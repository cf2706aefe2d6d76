#pragma once
// The message centre's title view: the page title and, at its right end, the button that
// switches the list between all messages and new ones. The button asks the page the root
// presents to switch (onChangeShowNew); that page calls setCurrentNew back when its list
// has loaded.
#include "platform/ui/View.h"

namespace axp {
class Button;
class Label;
} // namespace axp

namespace ax {

class NotifyInfoTitleView : public axp::View {
    Q_OBJECT
public:
    explicit NotifyInfoTitleView(const axp::Rect& frame, axp::View* superview = nullptr);

    axp::Label* titleLabel() const { return titleLabel_; }
    axp::Button* button() const { return button_; }
    // true: the new messages show, the button offers all ("home_title_quanbuxinxi");
    // false: the button offers the new ones ("home_title_xinxi").
    void setCurrentNew(bool isNew);
    bool currentNew() const { return currentNew_; }
    void layoutSubviews() override;
    void onButtonReadNewInfoTouched();

private:
    axp::Label* titleLabel_ = nullptr;
    axp::Button* button_ = nullptr;
    bool currentNew_ = false;
};

} // namespace ax
