#include "MainFrame/framework/AxViewControllerPage.h"
#include "platform/ui/View.h"

namespace ax {

AxViewControllerPage::AxViewControllerPage() = default;

AxViewControllerPage::~AxViewControllerPage() {
    if (isViewLoaded()) delete view();
}

void AxViewControllerPage::setTitle(const QString& title) {
    axp::ViewController::setTitle(title);
    AxPageBase::setTitle(title);
}

} // namespace ax
