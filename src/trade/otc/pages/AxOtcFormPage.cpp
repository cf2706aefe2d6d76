#include "trade/otc/pages/AxOtcFormPage.h"

namespace ax {

void AxOtcFormPage::componentWillDisappear()
{
    list_->setDelegate(nullptr);
    list_->pageWillDisappear();
}

void AxOtcFormPage::userSelectedCode(const QString& code)
{
    if (code.isEmpty())
        return;
    productCodeField()->setText(code.left(6));
    codeChanged();
}

bool AxOtcFormPage::textFieldShouldReturn(axp::TextField* f)
{
    f->resignFirstResponder();
    return true;
}

} // namespace ax
