#pragma once
// A view's layer border, drawn above its subviews as the layer draws it (a table's
// border stays visible over its cells, a radio button's over its image), and the
// rounded clip of a view that masks to its bounds (its subviews are cut at the
// corners, to whole points). A plain widget, not a View: it takes no touches and
// is not among the subviews.
#include <QPointer>
#include <QWidget>

namespace axp {

class View;

class LayerBorder final : public QWidget {
public:
    explicit LayerBorder(View* owner);
    // Follows the owner's size, border, corner radius and clipping; hides at
    // border width 0.
    void sync();

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    View* owner_;
    bool masked_ = false;
};

} // namespace axp
