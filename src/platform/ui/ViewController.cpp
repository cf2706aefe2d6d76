#include "platform/ui/ViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace axp {

ViewController::ViewController(QObject* parent) : QObject(parent) {}

ViewController::~ViewController() {
    // A view still in a tree belongs to that tree; a detached one to us.
    if (view_ && !view_->superview()) delete view_.data();
}

View* ViewController::view() {
    if (!view_) {
        loadView();
        if (!view_) setView(new View(Rect(Point(0, 0), Screen::main().pageSize())));
        viewDidLoad();
    }
    return view_;
}

void ViewController::loadView() {
    auto* v = new View(Rect(Point(0, 0), Screen::main().pageSize()));
    v->setBackgroundColor(Qt::white);
    setView(v);
}

void ViewController::setView(View* v) { view_ = v; }

NavigationItem* ViewController::navigationItem() {
    if (!navItem_) {
        navItem_ = std::make_unique<NavigationItem>();
        navItem_->setTitle(title_);
    }
    return navItem_.get();
}

void ViewController::presentViewController(ViewController* vc, bool animated, std::function<void()> completion) {
    Window* w = Window::keyWindow();
    if (!vc || !w || presented_) return;
    presented_ = vc;
    vc->presenting_ = this;
    View* v = vc->view();
    v->setFrame(w->bounds());
    vc->viewWillAppear(animated);
    w->addSubview(v);
    vc->viewDidAppear(animated);
    if (completion) completion();
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    // Called on the presented controller or on the one that presented it.
    ViewController* target = presented_ ? presented_.data() : this;
    ViewController* presenter = target->presenting_;
    if (!presenter) return;
    target->viewWillDisappear(animated);
    if (target->isViewLoaded()) target->view()->removeFromSuperview();
    target->viewDidDisappear(animated);
    presenter->presented_ = nullptr;
    target->presenting_ = nullptr;
    if (completion) completion();
}

} // namespace axp
