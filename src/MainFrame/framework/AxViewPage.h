#pragma once
// Base of view-based pages (most pages): the page is its own view. It avoids the
// keyboard: while one of its fields edits, its content moves up just enough that the
// field and the views it keeps above the keyboard (axp::View::setKeptAboveKeyboard,
// its submit button) stay in sight.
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
