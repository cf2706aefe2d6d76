#pragma once
// A single-choice list of full-width rows, each an AxSingleBoxWidgets with a
// selection image ("risk_select.png" / "risk_selectde.png"); the list tells its
// delegate (held weakly) which row became the choice.
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"

namespace ax {

class AxSingleBoxWidgetsDelegate : public virtual axp::Observed {
public:
    virtual void singleBoxTag(int tag) {}
};

class AxSingleBoxWidgets : public axp::Button {
    Q_OBJECT
public:
    explicit AxSingleBoxWidgets(const axp::Rect& frame, axp::View* superview = nullptr);
    bool isChecked() const { return isChecked_; }
    AxSingleBoxWidgetsDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxSingleBoxWidgetsDelegate* d) { delegate_ = d; }
    void setSingleBoxSelected();
    void setSingleBoxDeselected();
    void singleBoxClicked();

private:
    bool isChecked_ = false;
    axp::WeakRef<AxSingleBoxWidgetsDelegate> delegate_;
};

class AxSingleBoxDelegate : public virtual axp::Observed {
public:
    virtual void singleBoxSelectedTagResultTag(qint64 listTag, int rowTag) {}
};

class AxSingleBox : public axp::View, public AxSingleBoxWidgetsDelegate {
    Q_OBJECT
public:
    // One 30-point row per title, across the main screen's width.
    AxSingleBox(const axp::Rect& frame, const QStringList& boxArray, axp::View* superview = nullptr);
    const QList<AxSingleBoxWidgets*>& boxArray() const { return boxArray_; }
    AxSingleBoxDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxSingleBoxDelegate* d) { delegate_ = d; }
    // Makes row `tag` the choice and tells the delegate.
    void singleBoxTag(int tag) override;

private:
    QList<AxSingleBoxWidgets*> boxArray_; // subviews, in row order
    axp::WeakRef<AxSingleBoxDelegate> delegate_;
};

} // namespace ax
