#pragma once
// Base of view-based pages (most pages): the page is its own view.
#include "MainFrame/framework/AxPageBase.h"
#include "platform/ui/NavigationBar.h"

#include <memory>

namespace ax {

class AxViewPage : public axp::View, public AxPageBase {
    Q_OBJECT
public:
    explicit AxViewPage(const axp::Rect& frame = axp::Rect());
    ~AxViewPage() override;

    // The page's own item, made empty on first use.
    axp::NavigationItem* navigationItem() override;
    void setTitle(const QString& title) override { AxPageBase::setTitle(title); }
    QString title() const override { return AxPageBase::title(); }
    axp::View* pageView() override { return this; }

private:
    std::unique_ptr<axp::NavigationItem> navigationItem_;
};

} // namespace ax
