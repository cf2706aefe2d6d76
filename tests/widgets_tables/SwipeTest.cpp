// Swipe buttons of a list row through the driver: the tapped index counted from
// the far end on the right side, the outside touch that closes the open row,
// the transitions' geometry, and no strong reference back to the row.
#include "TablePhone.h"
#include "platform/ui/Render.h"
#include "widgets/swipe/AxSwipeButtons.h"

using namespace ax;
using namespace axp;
using axtest::TablePhone;

namespace {

// A row as the self-stock list makes one: its content slides left to uncover
// the right side's buttons; an overlay over the table closes it.
struct Row : TableViewCell, AxSwipeCell {
    WeakRef<AxSwipeTableCellDelegate> delegate;
    IndexPath path;
    AxSwipeButtonsView* buttons = nullptr;
    QPointer<AxSwipeTableInputOverlay> overlay;
    Row() : TableViewCell(TableViewCellStyle::Default, "swipe") {}
    TableViewCell* swipeCellView() override { return this; }
    AxSwipeTableCellDelegate* swipeDelegate() const override { return delegate.get(); }
    void open(View* over) {
        AxSwipeSettings settings;
        AxSwipeExpansionSettings expansion;
        const auto made = delegate->swipeTableCellSwipeButtonsForDirectionSwipeSettingsExpansionSettings(
            path, AxSwipeDirectionRightToLeft, settings, expansion);
        buttons = new AxSwipeButtonsView(QList<Button*>(made.begin(), made.end()), AxSwipeDirectionRightToLeft);
        buttons->setCell(this);
        buttons->setIndexPath(path);
        insertSubviewBelow(buttons, contentView());
        buttons->setFrame(Rect(width() - buttons->width(), 0, buttons->width(), height()));
        setSwipeOffset(-buttons->width());
        buttons->transition(settings.transition, 1.0);
        overlay = new AxSwipeTableInputOverlay(over->bounds(), over);
        overlay->setCurrentCell(this);
    }
    void setSwipeOffset(double x) override { contentView()->setLeft(x); }
    void hideSwipeAnimated(bool) override {
        setSwipeOffset(0);
        if (overlay) overlay->deleteLater();
    }
};

struct List : TableViewDataSource, TableViewDelegate, AxSwipeTableCellDelegate {
    QStringList log;
    bool closeOnTap = false;
    bool respondsTo(Sel) const override { return true; }
    int tableViewNumberOfRowsInSection(TableView*, int) override { return 5; }
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* t, const IndexPath& p) override {
        auto* r = static_cast<Row*>(t->dequeueReusableCellWithIdentifier("swipe"));
        if (!r) r = new Row();
        r->delegate = this;
        r->path = p;
        r->textLabel()->setText(QStringLiteral("自选股 %1").arg(p.row));
        r->contentView()->setBackgroundColor(Qt::white);
        return r;
    }
    void tableViewDidSelectRowAtIndexPath(TableView*, const IndexPath& p) override {
        log << QStringLiteral("select %1").arg(p.row);
    }
    bool swipeTableCellTappedButtonAtIndexDirectionFromExpansion(const IndexPath& p, std::int64_t i, std::int32_t d,
                                                                 bool) override {
        log << QStringLiteral("tap %1 %2 %3").arg(p.row).arg(i).arg(d);
        return closeOnTap;
    }
    QList<AxSwipeButton*> swipeTableCellSwipeButtonsForDirectionSwipeSettingsExpansionSettings(
        const IndexPath&, std::int32_t, AxSwipeSettings& s, AxSwipeExpansionSettings&) override {
        s.transition = AxSwipeTransitionStatic;
        return {AxSwipeButton::buttonWithTitle("删除", Qt::red), AxSwipeButton::buttonWithTitle("置顶", Qt::gray)};
    }
    void startAutoPush() override { log << "push"; }
};

TEST_F(TablePhone, RightSideButtonsReportTheirIndexAndAnOutsideTouchClosesTheRow) {
    List list;
    auto* table = new TableView(Rect(0, 20, 320, 440), TableViewStyle::Plain, &window);
    table->setDataSource(&list);
    table->setDelegate(&list);
    table->reloadData();
    auto* row = static_cast<Row*>(table->cellForRowAtIndexPath(IndexPath{0, 1}));
    row->open(table);
    ui.settle();
    EXPECT_EQ(row->contentView()->left(), -row->buttons->width());
    ui.record(QStringLiteral("swiped_row"));

    Button* a = row->buttons->buttons()[0];
    Button* b = row->buttons->buttons()[1];
    ASSERT_TRUE(ui.tap(a));
    ASSERT_TRUE(ui.tap(b));
    EXPECT_EQ(list.log, (QStringList{"tap 1 1 1", "push", "tap 1 0 1", "push"})) << "counted from the far end";
    EXPECT_LT(row->contentView()->left(), 0) << "neither the callback nor the delegate closed it";

    list.log.clear();
    ui.tapAt(Point(160, 20 + 44 * 3 + 22)); // on row 3
    ui.settle();
    EXPECT_EQ(row->contentView()->left(), 0.0) << "the outside touch closed the row";
    EXPECT_TRUE(list.log.isEmpty()) << "and went no further";
    ui.tapAt(Point(160, 20 + 44 * 3 + 22));
    EXPECT_EQ(list.log, QStringList{"select 3"});
}

TEST_F(TablePhone, ButtonsViewSizesItsButtonsAndHoldsItsRowWeakly) {
    QList<Button*> buttons;
    for (auto [w, h] : {std::pair{60, 44}, std::pair{80, 50}, std::pair{60, 44}}) {
        auto* b = new Button(ButtonType::Custom, Rect(0, 0, w, h));
        buttons << b;
    }
    auto* view = new AxSwipeButtonsView(buttons, AxSwipeDirectionRightToLeft);
    EXPECT_EQ(view->frame(), Rect(0, 0, 240, 50));
    for (Button* b : buttons) EXPECT_EQ(b->frame().size(), Size(80, 50));

    {
        auto* row = new Row();
        view->setCell(row);
        EXPECT_EQ(view->cell(), row);
        delete row;
    }
    EXPECT_EQ(view->cell(), nullptr) << "a destroyed row is not reached through its buttons";
    view->handleClick(buttons[0], false); // no row: nothing, no crash
    view->expandToOffset(100, -1);
    view->expandToOffset(100, 3);
    EXPECT_EQ(view->getExpandedButton(), nullptr);
    delete view;

    auto* narrow = AxSwipeButton::buttonWithTitle("删", Qt::red);
    EXPECT_EQ(narrow->width(), 50.0);
    delete narrow;
}

TEST_F(TablePhone, SwipeButtonsAreDrawnInTheColourThePageGives) {
    // A white title over the page's colour; with no colour, the grey row with a dark title.
    const struct { QColor asked, fill, title; } cases[] = {
        {QColor(Qt::red), QColor(Qt::red), QColor(Qt::white)},
        {QColor(0x12, 0x6b, 0xd9), QColor(0x12, 0x6b, 0xd9), QColor(Qt::white)},
        {QColor(), QColor(0xe3, 0xe3, 0xe3), QColor(0x45, 0x45, 0x45)},
    };
    for (const auto& c : cases) {
        auto* b = AxSwipeButton::buttonWithTitle("置顶", c.asked);
        b->setFrame(Rect(0, 0, 60, 44));
        window.addSubview(b);
        const QImage img = renderToImage(b, 1);
        EXPECT_EQ(img.pixelColor(2, 2).rgb(), c.fill.rgb()) << c.asked.name().toStdString();
        EXPECT_EQ(b->titleColorForState(ControlStateNormal), c.title);
        EXPECT_NE(b->titleColorForState(ControlStateNormal).rgb(), img.pixelColor(2, 2).rgb());
        delete b;
    }
}

TEST_F(TablePhone, TransitionsPlaceTheButtonsAsTheRowMoves) {
    QList<Button*> two{new Button(ButtonType::Custom, Rect(0, 0, 55, 44)), new Button(ButtonType::Custom, Rect(0, 0, 55, 44))};
    AxSwipeButtonsView right(two, AxSwipeDirectionRightToLeft);
    right.transition(AxSwipeTransitionStatic, 0.5);
    EXPECT_EQ(two[0]->frame().x(), -55.0);
    EXPECT_EQ(two[1]->frame().x(), 0.0);
    right.transition(AxSwipeTransitionClipCenter, 0.5);
    EXPECT_EQ(right.maskOf(two[0]), Rect(27.5 - 13.75, 0, 27.5, 44));
    right.transition(AxSwipeTransition3D, 1.0);
    EXPECT_TRUE(right.containerTransform3D().isIdentity() == false);
    EXPECT_NEAR(right.containerTransform3D()(3, 2), -0.0025, 1e-9) << "the perspective entry";
    // Fully revealed, the container stands flat: a point maps to itself.
    const QPointF p = right.containerTransform3D().toTransform().map(QPointF(30, 10));
    EXPECT_NEAR(p.x(), 30, 1e-4);
    EXPECT_NEAR(p.y(), 10, 1e-4);
    right.transition(AxSwipeTransition3D, 0.5);
    EXPECT_NE(right.container()->transform(), QTransform()) << "half turned: a perspective picture";
}

TEST_F(TablePhone, HalfTurnedButtonsAreDrawnInPerspective) {
    QList<Button*> two;
    for (QColor c : {QColor(Qt::red), QColor(Qt::blue)}) {
        auto* b = new Button(ButtonType::Custom, Rect(0, 0, 80, 60));
        b->setBackgroundColor(c);
        two << b;
    }
    auto* view = new AxSwipeButtonsView(two, AxSwipeDirectionRightToLeft);
    view->setFrame(Rect(160, 100, 160, 60));
    window.addSubview(view);
    // The painted height of a column of the picture, in points.
    auto columnHeight = [&](const QImage& img, int x) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y) n += qAlpha(img.pixel(x, y)) > 128;
        return n / 2.0;
    };
    QImage flat = renderToImage(view, 2);
    EXPECT_EQ(columnHeight(flat, 20), 60.0);
    EXPECT_EQ(columnHeight(flat, 300), 60.0);
    view->transition(AxSwipeTransition3D, 0.5);
    QImage turned = renderToImage(view, 2);
    // Its far edge recedes: columns are shorter there than at the near edge.
    int first = -1, last = -1;
    for (int x = 0; x < turned.width(); ++x)
        if (columnHeight(turned, x) > 0) {
            if (first < 0) first = x;
            last = x;
        }
    ASSERT_GE(first, 0);
    EXPECT_NE(columnHeight(turned, first + 2), columnHeight(turned, last - 2));
    EXPECT_LT(last - first, 320) << "foreshortened";
    ui.record(QStringLiteral("swipe_buttons_turned"));
    view->transition(AxSwipeTransition3D, 1.0);
    EXPECT_EQ(columnHeight(renderToImage(view, 2), 20), 60.0);
}

} // namespace
