#pragma once
// A toolbar of toolbar items laid out left to right: custom-view items at
// their own width, titled items as plain text buttons, flexible spaces sharing
// what is left, fixed spaces at their width. Items are the caller's and own their
// custom views; the toolbar shows those views (as its subviews) and buttons while
// they are its items, and hands a view back to its item when the item leaves.
#include "platform/ui/Control.h"

#include <QObject>

namespace axp {

enum class BarStyle { Default = 0, Black = 1 };
enum class ToolbarSystemItem { None = -1, FlexibleSpace = 5, FixedSpace = 6 };
enum class ToolbarItemStyle { Plain = 0, Bordered = 1, Done = 2 };

class ToolbarItem : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(ToolbarItem*)>;
    // A titled item (empty title: a blank slot).
    explicit ToolbarItem(const QString& title = QString(), ToolbarItemStyle style = ToolbarItemStyle::Plain,
                           Action action = {});
    // An item showing `customView`, owned by the item from now on.
    explicit ToolbarItem(View* customView);
    explicit ToolbarItem(ToolbarSystemItem system, Action action = {});
    ~ToolbarItem() override;

    QString title() const { return title_; }
    void setTitle(const QString& t);
    View* customView() const { return customView_; }
    // Takes `v`; the view it had goes.
    void setCustomView(View* v);
    ToolbarSystemItem systemItem() const { return system_; }
    ToolbarItemStyle style() const { return style_; }
    qreal width() const { return width_; }
    void setWidth(qreal w) { width_ = w; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    void setAction(Action a) { action_ = std::move(a); }
    void trigger();

signals:
    void changed();

private:
    QString title_;
    QPointer<View> customView_;
    ToolbarSystemItem system_ = ToolbarSystemItem::None;
    ToolbarItemStyle style_ = ToolbarItemStyle::Plain;
    Action action_;
    qreal width_ = 0;
    int tag_ = 0;
    bool enabled_ = true;
};

class Toolbar : public View {
    Q_OBJECT
public:
    explicit Toolbar(const Rect& frame = Rect(), View* superview = nullptr);
    ~Toolbar() override;

    QList<ToolbarItem*> items() const;
    void setItems(const QList<ToolbarItem*>& items, bool animated = false);
    BarStyle barStyle() const { return style_; }
    void setBarStyle(BarStyle s);
    QColor barTintColor() const { return tint_; }
    void setBarTintColor(const QColor& c);
    // The view that shows an item (its custom view or the toolbar's button), or null.
    View* viewForItem(ToolbarItem* item) const;

    void layoutSubviews() override;
    void drawRect(QPainter& p, const Rect& rect) override;

private:
    void rebuild();
    QList<QPointer<ToolbarItem>> items_;
    QList<QPointer<View>> shown_; // parallel to items_
    BarStyle style_ = BarStyle::Default;
    QColor tint_;
};

} // namespace axp
