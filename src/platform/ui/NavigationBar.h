#pragma once
// The 44-point navigation bar and its items. An item owns the views set on it
// (title view, custom views of its bar button items); the bar shows the top
// item's views as its subviews while that item is on top, and never owns items.
#include "platform/ui/Control.h"

#include <QObject>
#include <memory>
#include <vector>

namespace axp {

class BarButtonItem {
public:
    // A custom view (owned by the item from now on).
    static std::unique_ptr<BarButtonItem> withCustomView(View* view);
    // Fixed space; a negative width pulls the next item towards the screen edge.
    static std::unique_ptr<BarButtonItem> fixedSpace(qreal width);
    // A plain titled item; the bar makes a button for it.
    static std::unique_ptr<BarButtonItem> withTitle(const QString& title, Control::Action action, QObject* context = nullptr);
    ~BarButtonItem();

    View* customView() const { return view_; }
    qreal width() const { return width_; }
    void setWidth(qreal w) { width_ = w; }
    bool isFixedSpace() const { return fixed_; }
    QString title() const { return title_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

private:
    friend class NavigationItem;
    BarButtonItem() = default;
    QPointer<View> view_;
    qreal width_ = 0;
    bool fixed_ = false;
    QString title_;
    int tag_ = 0;
};

class NavigationItem : public QObject {
    Q_OBJECT
public:
    explicit NavigationItem(const QString& title = QString(), QObject* parent = nullptr);
    ~NavigationItem() override;

    QString title() const { return title_; }
    void setTitle(const QString& t);
    // Owned by the item.
    View* titleView() const { return titleView_; }
    void setTitleView(View* v);
    BarButtonItem* leftBarButtonItem() const { return left_.empty() ? nullptr : left_.back().get(); }
    BarButtonItem* rightBarButtonItem() const { return right_.empty() ? nullptr : right_.back().get(); }
    void setLeftBarButtonItem(std::unique_ptr<BarButtonItem> item);
    void setRightBarButtonItem(std::unique_ptr<BarButtonItem> item);
    // Outermost first: left items from the left edge, right items from the right edge.
    void setLeftBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items);
    void setRightBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items);
    const std::vector<std::unique_ptr<BarButtonItem>>& leftBarButtonItems() const { return left_; }
    const std::vector<std::unique_ptr<BarButtonItem>>& rightBarButtonItems() const { return right_; }
    bool hidesBackButton() const { return hidesBack_; }
    void setHidesBackButton(bool h) { hidesBack_ = h; }

signals:
    void changed();

private:
    QString title_;
    QPointer<View> titleView_;
    std::vector<std::unique_ptr<BarButtonItem>> left_, right_;
    bool hidesBack_ = false;
};

class NavigationBar : public View {
    Q_OBJECT
public:
    explicit NavigationBar(const Rect& frame = Rect(), View* superview = nullptr);
    ~NavigationBar() override;

    // Items are not owned. The top item is shown.
    void pushNavigationItem(NavigationItem* item, bool animated = false);
    NavigationItem* popNavigationItem(bool animated = false);
    void setItems(const QList<NavigationItem*>& items, bool animated = false);
    QList<NavigationItem*> items() const;
    NavigationItem* topItem() const;
    NavigationItem* backItem() const;

    QColor barTintColor() const { return tint_; }
    void setBarTintColor(const QColor& c);
    Image backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(const Image& img);
    QColor titleColor() const { return titleColor_; }
    void setTitleColor(const QColor& c);
    // The label made for items that have a title but no title view.
    Label* titleLabel() const { return titleLabel_; }

    static constexpr qreal kHeight = 44.0;
    static constexpr qreal kEdgeMargin = 16.0;
    static constexpr qreal kItemSpacing = 8.0;
    void layoutSubviews() override;
    void drawRect(QPainter& p, const Rect& rect) override;

private:
    void showTop();
    QList<QPointer<NavigationItem>> items_;
    QList<QPointer<View>> shown_; // views of the top item placed in the bar
    Label* titleLabel_;
    QColor tint_;
    QColor titleColor_ = Qt::black;
    Image backgroundImage_;
};

} // namespace axp
