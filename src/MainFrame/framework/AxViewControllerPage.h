#pragma once
// Base of controller-based pages: the controller's view is the page's view and
// its own navigation item is the page's. The root controller places the view and
// drives the display callbacks itself; the platform's appearance callbacks are
// not used for that.
#include "MainFrame/framework/AxPageBase.h"
#include "platform/ui/ViewController.h"

namespace ax {

class AxViewControllerPage : public axp::ViewController, public AxPageBase {
    Q_OBJECT
public:
    AxViewControllerPage();
    // The view goes with the page, wherever it is placed.
    ~AxViewControllerPage() override;

    axp::NavigationItem* navigationItem() override { return axp::ViewController::navigationItem(); }
    void setTitle(const QString& title) override;
    QString title() const override { return AxPageBase::title(); }
    // Portrait only.
    bool shouldAutorotateToInterfaceOrientation(axp::InterfaceOrientation o) const override {
        return o == axp::InterfaceOrientation::Portrait;
    }
    axp::View* pageView() override { return view(); }
};

} // namespace ax
