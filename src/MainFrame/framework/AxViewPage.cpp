#include "MainFrame/framework/AxViewPage.h"

namespace ax {

AxViewPage::AxViewPage(const axp::Rect& frame) : axp::View(frame) {
    // A page's form moves up out of the keyboard's way while one of its fields edits.
    setAvoidsKeyboard(true);
}

AxViewPage::~AxViewPage() = default;

axp::NavigationItem* AxViewPage::navigationItem() {
    if (!navigationItem_) navigationItem_ = std::make_unique<axp::NavigationItem>();
    return navigationItem_.get();
}

} // namespace ax
