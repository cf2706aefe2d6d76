#pragma once
// What the OTC product forms with a product list under them share (the order and
// reservation form, the transfer form): their delegate roles, the list's tapped code
// taken into the code field (six characters at most) and looked up, Return closing the
// keyboard, and the list let go while the page is away.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/pickers/AxPickerViewSheet.h"

namespace ax {

class AxOtcFormPage : public AxViewPage,
                      public AxMoneyObserver,
                      public AxStockPositionDelegate,
                      public axp::TextFieldDelegate,
                      public AxPickerViewSheetDelegate {
    Q_OBJECT
public:
    using AxViewPage::AxViewPage;

    void componentWillDisappear() override;
    void userSelectedCode(const QString& code) override;
    bool textFieldShouldReturn(axp::TextField* f) override;

protected:
    // The product code field, and what an edit of it does.
    virtual axp::TextField* productCodeField() const = 0;
    virtual void codeChanged() = 0;
    // The product list under the form (a child view, made by the page).
    AxStockPositionView* list_ = nullptr;
};

} // namespace ax
