#pragma once
// The grid of menu buttons that slides up above the bottom bar: rows of four
// 79 x 43 buttons, 50 points apart, over the tiled background "moremenubg".
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <QList>

namespace ax {

class AxMoreMenuContentView : public axp::View {
    Q_OBJECT
public:
    explicit AxMoreMenuContentView(const axp::Rect& frame = axp::Rect());
    ~AxMoreMenuContentView() override;

    // Sizes the grid to ((n + 3) / 4) rows of 50 points less one, keeping its
    // top-left corner and width, and places the buttons in rows of four.
    void layoutItems(const QList<axp::View*>& items);
    // Places `items` in rows of four without changing the grid's own frame.
    static void placeItems(const QList<axp::View*>& items, qreal width);

    // Takes the grid's buttons out of it (they belong to the bar's cache), so
    // that deleting the grid never deletes a button.
    void detachItems();

    void drawRect(QPainter& p, const axp::Rect& rect) override;

    static constexpr qreal kRowHeight = 50;
    static constexpr qreal kItemWidth = 79;
    static constexpr qreal kItemHeight = 43;

private:
    axp::Image image_;
};

} // namespace ax
