#pragma once
// A component of the page tree as the factory and the root controller use it:
// the bus's read-only view (AxComponent: id, children, parent) plus the setters,
// the owned children and the four display callbacks.
//
// Display callbacks are optional operations: the defaults do nothing, and an
// implementation that overrides one also answers respondsTo() for it, because
// callers choose a fall-back when it is missing (a reconnect calls sendRequest
// on a page without componentDidDisplay).
#include "MainFrame/framework/AxComponentsDic.h"
#include "MainFrame/framework/AxSel.h"
#include "config/AxMessage.h"

namespace ax {

class AxComponentNode : public AxComponent {
public:
    QMap<QString, QObject*> componentsDic() const override { return components().map(); }
    // The children, owned through their references.
    virtual AxComponentsDic& components() = 0;
    virtual const AxComponentsDic& components() const = 0;
    virtual void setComponentID(const QString& id) = 0;
    // Not owned; held weakly.
    virtual void setParentComponent(QObject* parent) = 0;

    virtual void componentWillDisplay() {}
    virtual void componentDidDisplay() {}
    virtual void componentWillDisappear() {}
    virtual void componentDidDisappear() {}

    virtual bool respondsTo(AxSel sel) const { return false; }
};

} // namespace ax
