#pragma once
// Small buttons: a text link (AxLinkWidgets), a button with a line under its title
// (AxUnderlineButton) and a button that carries a row action's parameters
// (CellButton).
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"

#include <QVariantMap>

namespace ax {

class AxLinkWidgetsDelegate : public virtual axp::Observed {
public:
    virtual void TouchUpInside() = 0;
};

class AxLinkWidgets : public axp::Button {
    Q_OBJECT
public:
    // initWithFrame:title:fontsize:: blue title (dark red when selected) in the
    // default face of `fontsize` points.
    AxLinkWidgets(const axp::Rect& frame, const QString& title, double fontsize, axp::View* superview = nullptr);
    AxLinkWidgetsDelegate* linkdelegate() const { return linkdelegate_.get(); }
    void setLinkdelegate(AxLinkWidgetsDelegate* d) { linkdelegate_ = d; }
    // Replace the normal-state title and title colour; an empty one is ignored.
    void setLinkTitle(const QString& title);
    void setLinkTitleColor(const QColor& color);
    void TouchUpInside();

private:
    axp::WeakRef<AxLinkWidgetsDelegate> linkdelegate_;
};

class AxUnderlineButton : public axp::Button {
    Q_OBJECT
public:
    explicit AxUnderlineButton(const axp::Rect& frame, axp::View* superview = nullptr) : axp::Button(frame, superview) {}
    // One line in the title's colour just under its baseline.
    void drawRect(QPainter& p, const axp::Rect& rect) override;
};

class CellButton : public axp::Button {
    Q_OBJECT
public:
    using axp::Button::Button;
    QVariantMap& dataParams() { return dataParams_; }
    void setDataParams(const QVariantMap& p) { dataParams_ = p; }

private:
    QVariantMap dataParams_;
};

} // namespace ax
