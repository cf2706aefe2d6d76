#include "platform/ui/NavigationBar.h"

#include <QPainter>

namespace axp {

// ---------------------------------------------------------------- items

std::unique_ptr<BarButtonItem> BarButtonItem::withCustomView(View* view) {
    std::unique_ptr<BarButtonItem> item(new BarButtonItem);
    item->view_ = view;
    if (view) item->width_ = view->width();
    return item;
}

std::unique_ptr<BarButtonItem> BarButtonItem::fixedSpace(qreal width) {
    std::unique_ptr<BarButtonItem> item(new BarButtonItem);
    item->fixed_ = true;
    item->width_ = width;
    return item;
}

std::unique_ptr<BarButtonItem> BarButtonItem::withTitle(const QString& title, Control::Action action, QObject* context) {
    auto* b = new Button(ButtonType::System);
    b->setTitle(title);
    b->setFrame(Rect(0, 0, sizeOfText(title, b->titleLabel()->font()).width() + 8, 30));
    b->addTarget(ControlEventTouchUpInside, std::move(action), context);
    auto item = withCustomView(b);
    item->title_ = title;
    return item;
}

BarButtonItem::~BarButtonItem() {
    // The item owns its view wherever it is shown.
    delete view_.data();
}

NavigationItem::NavigationItem(const QString& title, QObject* parent) : QObject(parent), title_(title) {}

NavigationItem::~NavigationItem() {
    left_.clear();
    right_.clear();
    delete titleView_.data();
}

void NavigationItem::setTitle(const QString& t) {
    title_ = t;
    emit changed();
}

void NavigationItem::setTitleView(View* v) {
    if (titleView_ == v) return;
    delete titleView_.data();
    titleView_ = v;
    emit changed();
}

void NavigationItem::setLeftBarButtonItem(std::unique_ptr<BarButtonItem> item) {
    std::vector<std::unique_ptr<BarButtonItem>> v;
    if (item) v.push_back(std::move(item));
    setLeftBarButtonItems(std::move(v));
}

void NavigationItem::setRightBarButtonItem(std::unique_ptr<BarButtonItem> item) {
    std::vector<std::unique_ptr<BarButtonItem>> v;
    if (item) v.push_back(std::move(item));
    setRightBarButtonItems(std::move(v));
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items) {
    // The same view may be handed over again inside a new item: keep it alive.
    for (auto& old : left_)
        for (auto& n : items)
            if (n && old->customView() && old->customView() == n->customView()) old->view_ = nullptr;
    left_ = std::move(items);
    emit changed();
}

void NavigationItem::setRightBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items) {
    for (auto& old : right_)
        for (auto& n : items)
            if (n && old->customView() && old->customView() == n->customView()) old->view_ = nullptr;
    right_ = std::move(items);
    emit changed();
}

// ---------------------------------------------------------------- bar

NavigationBar::NavigationBar(const Rect& frame, View* superview)
    : View(frame.isEmpty() ? Rect(0, 0, 320, kHeight) : frame, superview) {
    setBackgroundColor(QColor(247, 247, 247));
    titleLabel_ = new Label(Rect(), this);
    titleLabel_->setFont(Font::boldSystemFont(17));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setTextColor(titleColor_);
}

NavigationBar::~NavigationBar() {
    // The views belong to their items: hand them back before Qt deletes children.
    for (const auto& v : std::as_const(shown_))
        if (v) v->removeFromSuperview();
}

void NavigationBar::pushNavigationItem(NavigationItem* item, bool) {
    if (!item) return;
    items_.removeAll(nullptr);
    items_.append(item);
    connect(item, &NavigationItem::changed, this, &NavigationBar::showTop, Qt::UniqueConnection);
    showTop();
}

NavigationItem* NavigationBar::popNavigationItem(bool) {
    items_.removeAll(nullptr);
    if (items_.isEmpty()) return nullptr;
    NavigationItem* top = items_.takeLast();
    disconnect(top, nullptr, this, nullptr);
    showTop();
    return top;
}

void NavigationBar::setItems(const QList<NavigationItem*>& items, bool) {
    for (const auto& i : std::as_const(items_))
        if (i) disconnect(i, nullptr, this, nullptr);
    items_.clear();
    for (NavigationItem* i : items)
        if (i) {
            items_.append(i);
            connect(i, &NavigationItem::changed, this, &NavigationBar::showTop, Qt::UniqueConnection);
        }
    showTop();
}

QList<NavigationItem*> NavigationBar::items() const {
    QList<NavigationItem*> out;
    for (const auto& i : items_)
        if (i) out.append(i);
    return out;
}

NavigationItem* NavigationBar::topItem() const {
    const auto all = items();
    return all.isEmpty() ? nullptr : all.last();
}

NavigationItem* NavigationBar::backItem() const {
    const auto all = items();
    return all.size() < 2 ? nullptr : all[all.size() - 2];
}

void NavigationBar::setBarTintColor(const QColor& c) {
    tint_ = c;
    update();
}
void NavigationBar::setBackgroundImage(const Image& img) {
    backgroundImage_ = img;
    update();
}
void NavigationBar::setTitleColor(const QColor& c) {
    titleColor_ = c;
    titleLabel_->setTextColor(c);
}

void NavigationBar::showTop() {
    for (const auto& v : std::as_const(shown_))
        if (v && v->superview() == this) v->removeFromSuperview();
    shown_.clear();
    NavigationItem* top = topItem();
    if (top) {
        if (View* tv = top->titleView()) shown_.append(tv);
        for (const auto& b : top->leftBarButtonItems())
            if (b->customView()) shown_.append(b->customView());
        for (const auto& b : top->rightBarButtonItems())
            if (b->customView()) shown_.append(b->customView());
        for (const auto& v : std::as_const(shown_)) addSubview(v);
    }
    titleLabel_->setText(top && !top->titleView() ? top->title() : QString());
    titleLabel_->setHidden(!top || top->titleView());
    layoutSubviews();
}

void NavigationBar::layoutSubviews() {
    NavigationItem* top = topItem();
    const qreal h = height();
    qreal leftEdge = kEdgeMargin;
    qreal rightEdge = width() - kEdgeMargin;
    if (top) {
        for (const auto& b : top->leftBarButtonItems()) {
            if (b->isFixedSpace()) {
                leftEdge += b->width();
                continue;
            }
            if (View* v = b->customView()) {
                v->setFrame(Rect(leftEdge, (h - v->height()) / 2, v->width(), v->height()));
                leftEdge += v->width() + kItemSpacing;
            }
        }
        for (const auto& b : top->rightBarButtonItems()) {
            if (b->isFixedSpace()) {
                rightEdge -= b->width();
                continue;
            }
            if (View* v = b->customView()) {
                v->setFrame(Rect(rightEdge - v->width(), (h - v->height()) / 2, v->width(), v->height()));
                rightEdge -= v->width() + kItemSpacing;
            }
        }
    }
    // The title sits in the middle of the bar, pushed aside only by the items.
    View* title = top && top->titleView() ? top->titleView() : titleLabel_;
    Size ts = title == titleLabel_ ? sizeOfText(titleLabel_->text(), titleLabel_->font()) : title->frame().size();
    if (title == titleLabel_) ts.setHeight(h);
    qreal x = (width() - ts.width()) / 2;
    x = std::max(x, leftEdge);
    if (x + ts.width() > rightEdge) x = std::max(leftEdge, rightEdge - ts.width());
    const qreal w = std::min(ts.width(), std::max(0.0, rightEdge - x));
    title->setFrame(Rect(x, (h - ts.height()) / 2, title == titleLabel_ ? w : ts.width(), ts.height()));
}

void NavigationBar::drawRect(QPainter& p, const Rect& r) {
    if (tint_.isValid()) p.fillRect(r, tint_);
    backgroundImage_.drawInRect(p, r);
}

} // namespace axp
