#pragma once
// The base of the futures pages that carry a bottom menu of their own: while such a page
// is shown the root's bar holds its menu (bank transfers, password, logout, the exchanges'
// quote lists …), whose taps the root hands to the page; once it leaves, the bar holds the
// edition's main menu again.
#include "MainFrame/framework/AxViewPage.h"

namespace ax {

class AxFutsMenuPage : public AxViewPage {
    Q_OBJECT
public:
    using AxViewPage::AxViewPage;

    void componentWillDisplay() override;
    void componentWillDisappear() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxFutsMenuPage>(sel) || AxViewPage::respondsTo(sel);
    }
};

} // namespace ax
