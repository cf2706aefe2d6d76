#include "platform/ui/Toolbar.h"

#include <QPainter>

namespace axp {

ToolbarItem::ToolbarItem(const QString& title, ToolbarItemStyle style, Action action)
    : title_(title), style_(style), action_(std::move(action)) {}

ToolbarItem::ToolbarItem(View* customView) : customView_(customView) {}

ToolbarItem::ToolbarItem(ToolbarSystemItem system, Action action) : system_(system), action_(std::move(action)) {}

ToolbarItem::~ToolbarItem() { delete customView_.data(); }

void ToolbarItem::setTitle(const QString& t) {
    title_ = t;
    emit changed();
}

void ToolbarItem::setCustomView(View* v) {
    if (customView_ == v) return;
    View* old = customView_;
    customView_ = v;
    emit changed(); // the toolbar lets go of the old view first
    delete old;
}

void ToolbarItem::trigger() {
    if (enabled_ && action_) action_(this);
}

Toolbar::Toolbar(const Rect& frame, View* superview) : View(frame, superview) { setBarStyle(BarStyle::Default); }

Toolbar::~Toolbar() = default;

QList<ToolbarItem*> Toolbar::items() const {
    QList<ToolbarItem*> out;
    for (const auto& i : items_)
        if (i) out.append(i);
    return out;
}

void Toolbar::setItems(const QList<ToolbarItem*>& items, bool) {
    for (const auto& i : std::as_const(items_))
        if (i) disconnect(i, nullptr, this, nullptr);
    items_.clear();
    for (ToolbarItem* i : items) {
        items_.append(i);
        connect(i, &ToolbarItem::changed, this, &Toolbar::rebuild);
        connect(i, &QObject::destroyed, this, &Toolbar::rebuild);
    }
    rebuild();
}

void Toolbar::rebuild() {
    // Buttons the toolbar made go; custom views that are no longer items leave.
    for (const auto& v : std::as_const(shown_)) {
        if (!v) continue;
        bool custom = false;
        for (const auto& i : std::as_const(items_))
            if (i && i->customView() == v) custom = true;
        if (v->property("axToolbarButton").toBool()) {
            v->removeFromSuperview();
            v->deleteLater(); // its own tap may be what changed the items
        } else if (!custom && v->superview() == this) {
            v->removeFromSuperview();
        }
    }
    shown_.clear();
    for (const auto& i : std::as_const(items_)) {
        View* shown = nullptr;
        if (i && i->systemItem() == ToolbarSystemItem::None) {
            if (View* c = i->customView()) {
                if (c->superview() != this) addSubview(c);
                shown = c;
            } else if (!i->title().isEmpty()) {
                auto* b = new Button(ButtonType::System, Rect(), this);
                b->setProperty("axToolbarButton", true);
                b->setTitle(i->title());
                b->setTitleColor(style_ == BarStyle::Black ? QColor(Qt::white) : QColor(0x18, 0x78, 0xf0));
                b->sizeToFit();
                QPointer<ToolbarItem> item(i);
                b->addTarget(ControlEventTouchUpInside, [item](Control*) {
                    if (item) item->trigger();
                });
                shown = b;
            }
        }
        shown_.append(shown);
    }
    setNeedsLayout();
    layoutIfNeeded();
}

View* Toolbar::viewForItem(ToolbarItem* item) const {
    for (int i = 0; i < items_.size(); ++i)
        if (items_[i] == item) return shown_.value(i);
    return nullptr;
}

void Toolbar::layoutSubviews() {
    const qreal margin = 8, gap = 8;
    qreal fixed = 0;
    int flexible = 0;
    QList<qreal> widths;
    for (int k = 0; k < items_.size(); ++k) {
        ToolbarItem* i = items_[k];
        qreal w = 0;
        if (!i) {
        } else if (i->systemItem() == ToolbarSystemItem::FlexibleSpace) {
            ++flexible;
        } else if (i->systemItem() == ToolbarSystemItem::FixedSpace) {
            w = i->width();
        } else if (View* v = shown_.value(k)) {
            w = i->width() > 0 ? i->width() : v->width();
        }
        widths.append(w);
        fixed += w;
    }
    const int n = int(items_.size());
    const qreal spare = std::max<qreal>(0, width() - 2 * margin - fixed - gap * std::max(0, n - 1));
    qreal x = margin;
    for (int k = 0; k < n; ++k) {
        ToolbarItem* i = items_[k];
        qreal w = widths[k];
        if (i && i->systemItem() == ToolbarSystemItem::FlexibleSpace) w = spare / flexible;
        if (View* v = shown_.value(k)) v->setFrame(Rect(x, (height() - v->height()) / 2, w, v->height()));
        x += w + gap;
    }
}

void Toolbar::setBarStyle(BarStyle s) {
    style_ = s;
    update();
}

void Toolbar::setBarTintColor(const QColor& c) {
    tint_ = c;
    update();
}

void Toolbar::drawRect(QPainter& p, const Rect& r) {
    QColor fill = tint_.isValid() ? tint_ : (style_ == BarStyle::Black ? QColor(0x1a, 0x1a, 0x1a) : QColor(0xf7, 0xf7, 0xf7));
    p.fillRect(r, fill);
    p.setPen(QPen(QColor(0xb2, 0xb2, 0xb2), 0.5));
    p.drawLine(QPointF(0, 0.25), QPointF(width(), 0.25));
}

} // namespace axp
