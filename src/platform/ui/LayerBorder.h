#pragma once
// A view's layer border, drawn above its subviews as the layer draws it (a table's
// border stays visible over its cells, a radio button's over its image). A plain
// widget, not a View: it takes no touches and is not among the subviews.
#include <QPointer>
#include <QWidget>

namespace axp {

class View;

class LayerBorder final : public QWidget {
public:
    explicit LayerBorder(View* owner);
    // Follows the owner's size, width, colour and corner radius; hides at width 0.
    void sync();

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    View* owner_;
};

} // namespace axp
