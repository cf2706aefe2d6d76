#include "widgets/AxWidgets.h"
#include "MainFrame/shell/AxShellPopupList.h"
#include "widgets/keyboards/AxKeyboards.h"
#include "widgets/popmenu/AxPopViewWidget.h"

namespace ax {

namespace {
// The shell's trade-type list drawn by the menu list widget.
class ShellPopupList final : public AxShellPopupList, public AxPopViewWidgetDelegate {
public:
    ShellPopupList(int style, OnSelect onSelect) : widget_(style), onSelect_(std::move(onSelect)) {
        widget_.setDelegate(this);
    }
    void setTitleArray(const QStringList& titles) override { widget_.setTitleArray(titles); }
    void setIconArray(const QStringList& names) override { widget_.setIconArray(names); }
    void showPopViewInView(axp::View* host, bool animated) override { widget_.showPopViewInView(host, animated); }
    void dismissPopViewAnimated(bool animated) override { widget_.dismissPopViewAnimated(animated); }
    bool checkSuperviewIsView(axp::View* view) const override { return widget_.checkSuperviewIsView(view); }
    void popViewWidgetDidSelectRow(AxPopViewWidget*, qint64 row) override {
        if (onSelect_) onSelect_(row);
    }
    AxPopViewWidget& widget() { return widget_; }

private:
    AxPopViewWidget widget_;
    OnSelect onSelect_;
};
} // namespace

void registerWidgetServices() {
    axInstallKeyboards();
    AxShellPopupList::setMaker([](int style, AxShellPopupList::OnSelect onSelect) -> std::unique_ptr<AxShellPopupList> {
        return std::make_unique<ShellPopupList>(style, std::move(onSelect));
    });
}

} // namespace ax
