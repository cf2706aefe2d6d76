#pragma once
// The drop-down list the shell opens from the trade bar (button 9999). The
// widgets that draw it are built after the shell, so the widget library
// registers a maker at start; until then the shell has no such list.
#include <QStringList>
#include <functional>
#include <memory>

namespace axp {
class View;
}

namespace ax {

class AxShellPopupList {
public:
    virtual ~AxShellPopupList() = default;
    virtual void setTitleArray(const QStringList& titles) = 0;
    virtual void setIconArray(const QStringList& imageNames) = 0;
    virtual void showPopViewInView(axp::View* host, bool animated) = 0;
    virtual void dismissPopViewAnimated(bool animated) = 0;
    virtual bool checkSuperviewIsView(axp::View* view) const = 0;

    // `onSelect` gets the chosen row (-1 beyond the titles); style 1 shows icons.
    using OnSelect = std::function<void(qint64 row)>;
    using Maker = std::function<std::unique_ptr<AxShellPopupList>(int style, OnSelect onSelect)>;
    static void setMaker(Maker maker);
    // Null until a maker is registered.
    static std::unique_ptr<AxShellPopupList> make(int style, OnSelect onSelect);
};

} // namespace ax
