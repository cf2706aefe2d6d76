#pragma once
// A controller owning a lazily made view. Appearance callbacks are called by
// whoever shows the view (the root controller drives its pages itself); only
// modal presentation calls them on its own.
#include "platform/ui/Application.h"
#include "platform/ui/Geometry.h"
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace axp {

class View;
class NavigationItem;

enum InterfaceOrientationMask {
    OrientationMaskPortrait = 1 << 1,
    OrientationMaskLandscapeLeft = 1 << 4,
    OrientationMaskLandscapeRight = 1 << 3,
    OrientationMaskPortraitUpsideDown = 1 << 2,
};

class ViewController : public QObject {
    Q_OBJECT
public:
    explicit ViewController(QObject* parent = nullptr);
    ~ViewController() override;

    // Made on first use through loadView() and viewDidLoad(); owned by the controller
    // until it is placed in a superview.
    View* view();
    bool isViewLoaded() const { return view_ != nullptr; }
    NavigationItem* navigationItem();
    QString title() const { return title_; }
    virtual void setTitle(const QString& t) { title_ = t; }

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}

    virtual bool shouldAutorotate() const { return false; }
    virtual int supportedInterfaceOrientations() const { return OrientationMaskPortrait; }
    virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation o) const {
        return o == InterfaceOrientation::Portrait;
    }
    virtual void didRotateFromInterfaceOrientation(InterfaceOrientation from) {}
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }

    // Covers the key window with `vc`'s view (not owned); `completion` runs when done.
    void presentViewController(ViewController* vc, bool animated, std::function<void()> completion = {});
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    ViewController* presentedViewController() const { return presented_; }
    ViewController* presentingViewController() const { return presenting_; }

protected:
    void setView(View* v);

private:
    QPointer<View> view_;
    bool ownsView_ = true;
    std::unique_ptr<NavigationItem> navItem_;
    QString title_;
    QPointer<ViewController> presented_;
    QPointer<ViewController> presenting_;
};

} // namespace axp
