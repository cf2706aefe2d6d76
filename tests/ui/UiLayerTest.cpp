// Behaviour of the phone UI layer through the test driver, on the virtual clock.
#include "platform/Clock.h"
#include "platform/Misc.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "support/TestSandbox.h"
#include "uidriver/UiDriver.h"

#include <QAccessible>
#include <QBackingStore>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <QTextLayout>
#include <QTimeZone>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

using namespace axp;
using axtest::UiDriver;

namespace {

struct Phone : ::testing::Test {
    ScopedVirtualClock vc;
    Window window;
    UiDriver ui{&window};
    Phone() { window.makeKeyAndVisible(); }
};

// ---------------------------------------------------------------- layout

struct CountingView : View {
    using View::View;
    int laidOut = 0;
    std::function<void()> during;
    void layoutSubviews() override {
        ++laidOut;
        if (during) during();
    }
};

// A layout pass reaches every view that asked for one, however deep and however it came into
// the tree, and lays out nothing else again.
TEST_F(Phone, ALayoutPassReachesEveryViewThatAskedAndNoOther) {
    auto* top = new CountingView(Rect(0, 20, 320, 400));
    window.addSubview(top);
    auto* left = new CountingView(Rect(0, 0, 160, 400));
    auto* right = new CountingView(Rect(160, 0, 160, 400));
    top->addSubview(left);
    top->addSubview(right);
    auto* deep = new CountingView(Rect(0, 0, 80, 80));
    left->addSubview(deep);
    window.layoutIfNeeded();
    ASSERT_EQ(std::vector<int>({top->laidOut, left->laidOut, right->laidOut, deep->laidOut}), std::vector<int>({1, 1, 1, 1}));

    // A deep view asks: it alone is laid out.
    deep->setNeedsLayout();
    window.layoutIfNeeded();
    EXPECT_EQ(std::vector<int>({top->laidOut, left->laidOut, right->laidOut, deep->laidOut}), std::vector<int>({1, 1, 1, 2}));

    // A branch made off the window, whose own views were laid out there, then one of them
    // asks again before the branch joins the window.
    auto* branch = new CountingView(Rect(0, 0, 100, 100));
    auto* leaf = new CountingView(Rect(0, 0, 50, 50));
    branch->addSubview(leaf);
    branch->layoutIfNeeded();
    leaf->setNeedsLayout();
    right->addSubview(branch);
    window.layoutIfNeeded();
    EXPECT_EQ(branch->laidOut, 2);
    EXPECT_EQ(leaf->laidOut, 2);
    EXPECT_EQ(left->laidOut, 1);

    // A view that asks while its parent lays out is laid out in the same pass; one that asks
    // again while it lays out itself waits for the next.
    top->during = [&] { deep->setNeedsLayout(); };
    left->during = [&] { left->during = nullptr; left->setNeedsLayout(); };
    top->setNeedsLayout();
    window.layoutIfNeeded();
    EXPECT_EQ(deep->laidOut, 3);
    EXPECT_EQ(left->laidOut, 1);
    top->during = nullptr;
    left->setNeedsLayout();
    window.layoutIfNeeded();
    EXPECT_EQ(left->laidOut, 2);
    window.layoutIfNeeded();
    EXPECT_EQ(left->laidOut, 3) << "the request made during its own layout";
    window.layoutIfNeeded();
    EXPECT_EQ(left->laidOut, 3);
}

// ---------------------------------------------------------------- table view

struct Rows : TableViewDataSource, TableViewDelegate {
    int rows = 10000;
    int asked = 0;
    QList<IndexPath> selected;
    int tableViewNumberOfRowsInSection(TableView*, int) override { return rows; }
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* t, const IndexPath& p) override {
        ++asked;
        auto* cell = t->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (!cell) cell = new TableViewCell(TableViewCellStyle::Default, QStringLiteral("row"));
        cell->textLabel()->setText(QStringLiteral("第%1行").arg(p.row));
        return cell;
    }
    qreal tableViewHeightForRowAtIndexPath(TableView*, const IndexPath& p) override { return p.row % 2 ? 50 : 40; }
    void tableViewDidSelectRowAtIndexPath(TableView*, const IndexPath& p) override { selected.append(p); }
};

TEST_F(Phone, LargeTableMakesCellsOnlyForVisibleRowsAndReusesThem) {
    Rows rows;
    auto* table = new TableView(Rect(0, 20, 320, 450), TableViewStyle::Plain, &window);
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    table->reloadData();
    // Rows alternate 40 and 50 points: 450 points show ten rows.
    EXPECT_EQ(table->contentSize().height(), 5000 * 90.0);
    EXPECT_EQ(table->visibleCells().size(), 10);
    EXPECT_EQ(table->cellsCreated(), 10);

    for (int step = 1; step <= 200; ++step) table->setContentOffset(Point(0, step * 37.0));
    EXPECT_LE(table->cellsCreated(), 12) << "scrolling must reuse cells, not make new ones";
    EXPECT_LE(table->visibleCells().size(), 11);

    // Row 82 begins at 41 * 90 = 3690 points: the first row shown at offset 7400 is 164.
    table->setContentOffset(Point(0, 7400));
    const auto paths = table->indexPathsForVisibleRows();
    ASSERT_FALSE(paths.isEmpty());
    EXPECT_EQ(paths.first(), (IndexPath{0, 164}));
    EXPECT_EQ(UiDriver::textOf(table->cellForRowAtIndexPath({0, 164})->textLabel()), QStringLiteral("第164行"));
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 165}), Rect(0, 7420, 320, 50));

    // A tap selects the row under the finger.
    EXPECT_TRUE(ui.tap(table->cellForRowAtIndexPath({0, 166})));
    ASSERT_EQ(rows.selected.size(), 1);
    EXPECT_EQ(rows.selected.first(), (IndexPath{0, 166}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 166}));

    // Fewer rows after a reload: the cells of vanished rows go back to the pool.
    rows.rows = 3;
    table->reloadData();
    EXPECT_EQ(table->visibleCells().size(), 0) << "offset lies past the content";
    table->setContentOffset(Point(0, 0));
    EXPECT_EQ(table->visibleCells().size(), 3);
    EXPECT_LE(table->cellsCreated(), 12);
}

TEST_F(Phone, DraggingATableCancelsTheRowTouchAndSpringsBackOnTheClock) {
    Rows rows;
    rows.rows = 5;
    auto* table = new TableView(Rect(0, 20, 320, 400), TableViewStyle::Plain, &window);
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    table->reloadData();
    ui.pan(Point(160, 100), Point(160, 200)); // pull down past the top
    EXPECT_TRUE(rows.selected.isEmpty()) << "a drag is not a tap";
    EXPECT_LT(table->contentOffset().y(), 0);
    ui.advance(299);
    EXPECT_LT(table->contentOffset().y(), 0);
    ui.advance(1);
    EXPECT_EQ(table->contentOffset().y(), 0.0);
}

// ---------------------------------------------------------------- alerts

struct AlertRecorder : AlertViewDelegate {
    QList<int> clicked, dismissed;
    void alertViewClickedButtonAtIndex(AlertView*, int i) override { clicked.append(i); }
    void alertViewDidDismissWithButtonIndex(AlertView*, int i) override { dismissed.append(i); }
};

TEST_F(Phone, AlertDelegateHearsThePressedButtonIndex) {
    AlertRecorder rec;
    auto* alert = new AlertView(QStringLiteral("提示"), QStringLiteral("确定要退出吗？"), &rec, QStringLiteral("取消"),
                                {QStringLiteral("确定"), QStringLiteral("稍后")});
    alert->setTag(42);
    alert->show();
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts().first()->tag(), 42);
    EXPECT_EQ(ui.alertButtons(), (QStringList{QStringLiteral("取消"), QStringLiteral("确定"), QStringLiteral("稍后")}));
    ui.record(QStringLiteral("ui_alert"));

    EXPECT_TRUE(ui.pressAlertButton(QStringLiteral("稍后")));
    EXPECT_EQ(rec.clicked, QList<int>{2});
    EXPECT_EQ(rec.dismissed, QList<int>{2});
    EXPECT_TRUE(ui.alerts().isEmpty());

    // Dismissal by code tells of the dismissal only, never of a click.
    QPointer<AlertView> second = new AlertView(QStringLiteral("交易确认"), QString(), &rec, QStringLiteral("好"));
    second->show();
    second->dismissWithClickedButtonIndex(-1, false);
    EXPECT_EQ(rec.clicked, QList<int>{2});
    EXPECT_EQ(rec.dismissed, (QList<int>{2, -1}));
    ui.settle();
    EXPECT_TRUE(second.isNull()) << "a dismissed alert is released";
}

TEST_F(Phone, DestroyedAlertDelegateIsNeverCalled) {
    auto rec = std::make_unique<AlertRecorder>();
    auto* alert = new AlertView(QStringLiteral("t"), QStringLiteral("m"), rec.get(), QStringLiteral("OK"));
    alert->show();
    rec.reset();
    EXPECT_TRUE(ui.pressAlertButton(0)); // must not reach the freed delegate
    EXPECT_TRUE(ui.alerts().isEmpty());
}

// ---------------------------------------------------------------- text fields

struct DigitsOnly : TextFieldDelegate {
    QList<std::pair<int, int>> ranges;
    QStringList replacements;
    bool textFieldShouldChangeCharactersInRangeReplacementString(TextField*, TextRange r, const QString& s) override {
        ranges.append({r.location, r.length});
        replacements.append(s);
        for (QChar c : s)
            if (!c.isDigit()) return false;
        return true;
    }
};

TEST_F(Phone, ShouldChangeDelegateSeesEachEditAndCanRefuseIt) {
    DigitsOnly filter;
    auto* field = new TextField(Rect(20, 100, 280, 40), &window);
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    field->setDelegate(&filter);
    int changed = 0;
    field->addTarget(ControlEventEditingChanged, [&](Control*) { ++changed; });

    ASSERT_TRUE(ui.typeText(field, QStringLiteral("12a3")));
    EXPECT_EQ(field->text(), QStringLiteral("123"));
    EXPECT_EQ(changed, 3) << "a refused key sends no editing-changed";
    EXPECT_EQ(filter.replacements, (QStringList{"1", "2", "a", "3"}));
    EXPECT_EQ(filter.ranges[3], (std::pair<int, int>{2, 0})) << "the refused 'a' left the cursor at 2";

    ui.pressBackspace(field);
    EXPECT_EQ(field->text(), QStringLiteral("12"));
    EXPECT_EQ(filter.ranges.last(), (std::pair<int, int>{2, 1}));
    EXPECT_EQ(filter.replacements.last(), QString());

    ui.typeText(field, QStringLiteral("价"));
    EXPECT_EQ(field->text(), QStringLiteral("12"));
    EXPECT_EQ(filter.replacements.last(), QStringLiteral("价"));
}

// A delegate that fills an empty field when editing begins, as the choosers do with a quota.
struct FillOnBegin : TextFieldDelegate {
    void textFieldDidBeginEditing(TextField* f) override {
        if (f->text().isEmpty()) f->setText(QStringLiteral("160000.00"));
    }
};

// A value the program put in a field (before editing, or as editing begins) is selected when
// editing begins: the first key replaces it. A value the customer typed keeps the cursor at
// its end. A mouse press that begins the edit keeps that, even left of a right-aligned number.
TEST_F(Phone, APrefilledValueIsReplacedByTheFirstKeyATypedOneIsContinued) {
    auto* field = new TextField(Rect(20, 100, 280, 40), &window);
    field->setTextAlignment(TextAlignment::Right);
    field->setNumberInput(2);
    struct Case {
        const char* prefilled;
        const char* typed;
        const char* result;
    } cases[] = {{"50000.00", "10000", "10000"}, {"8", "9", "9"}, {"", "12", "12"}};
    for (const Case& c : cases) {
        field->resignFirstResponder();
        field->setText(QString::fromLatin1(c.prefilled));
        ASSERT_TRUE(ui.typeText(field, QString::fromLatin1(c.typed)));
        EXPECT_EQ(field->text(), QString::fromLatin1(c.result)) << c.prefilled;
    }
    // Typed, left and begun again: the keys go on at its end.
    field->resignFirstResponder();
    ASSERT_TRUE(ui.typeText(field, QStringLiteral("3")));
    EXPECT_EQ(field->text(), QStringLiteral("123"));

    // Filled as editing begins, by a mouse press at the field's left edge: still replaced.
    FillOnBegin fill;
    field->resignFirstResponder();
    field->setText(QString());
    field->setDelegate(&fill);
    QTest::mouseClick(field->lineEdit(), Qt::LeftButton, {}, QPoint(2, field->lineEdit()->height() / 2));
    ASSERT_TRUE(field->isFirstResponder());
    EXPECT_EQ(field->text(), QStringLiteral("160000.00"));
    ASSERT_TRUE(ui.typeText(field, QStringLiteral("5000")));
    EXPECT_EQ(field->text(), QStringLiteral("5000"));
    // A press while editing places the cursor as usual: here before the first digit.
    QTest::mouseClick(field->lineEdit(), Qt::LeftButton, {}, QPoint(2, field->lineEdit()->height() / 2));
    EXPECT_EQ(field->cursorPosition(), 0);
    field->setDelegate(nullptr);
}

struct RefuseBegin : TextFieldDelegate {
    bool textFieldShouldBeginEditing(TextField*) override { return false; }
};

TEST_F(Phone, FieldThatRefusesToBeginTakesNoInput) {
    RefuseBegin refuse;
    auto* field = new TextField(Rect(20, 100, 280, 40), &window);
    field->setDelegate(&refuse);
    EXPECT_FALSE(ui.typeText(field, QStringLiteral("1")));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(field->text().isEmpty());
}

// A fitting field draws a text too wide for it smaller, no smaller than its minimum, and a text
// that fits, or any text without fitting, at its own size.
TEST_F(Phone, AFittingFieldShrinksOnlyTheTextThatDoesNotFit) {
    auto* field = new TextField(Rect(20, 100, 170, 31), &window);
    field->setFont(Font::systemFont(13));
    const QString longText = QStringLiteral("1——按合约开仓日期,全部偿还负债");
    field->setText(longText);
    const qreal own = field->lineEdit()->font().pointSizeF() > 0 ? field->lineEdit()->font().pointSizeF()
                                                                  : field->lineEdit()->font().pixelSize();
    field->setAdjustsFontSizeToFitWidth(true);
    field->setMinimumFontSize(9);
    const QFont shrunk = field->lineEdit()->font();
    const qreal size = shrunk.pointSizeF() > 0 ? shrunk.pointSizeF() : shrunk.pixelSize();
    EXPECT_LT(size, own);
    EXPECT_GE(size, 9);
    EXPECT_LE(QFontMetricsF(shrunk).horizontalAdvance(longText), field->lineEdit()->width());
    field->setText(QStringLiteral("短"));
    EXPECT_EQ(field->lineEdit()->font(), field->font());
}

// The fitting size is the largest of the font's own size and the sizes a point, two points …
// below it (above the minimum) at which the line fits, the minimum when none does: as a scan
// from the top finds it, whatever the text, width and minimum.
TEST_F(Phone, TheFittingFontSizeIsTheLargestStepThatFits) {
    auto scan = [](const QString& text, const QFont& font, qreal width, qreal minPoints) {
        for (qreal size = Font::pointSize(font); size > minPoints; size -= 1)
            if (QFontMetricsF(Font::withPointSize(font, size)).horizontalAdvance(text) <= width) return size;
        return std::max(minPoints, 1.0);
    };
    QFont pointFont = Font::systemFont(16);
    pointFont.setPointSizeF(15.5);
    // A spacing of whole pixels makes the width no longer grow in step with the size: the
    // width at the font's own size then says too many or too few steps.
    QFont tight = Font::systemFont(20), loose = Font::systemFont(20);
    tight.setLetterSpacing(QFont::AbsoluteSpacing, -3);
    loose.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    const struct {
        QFont font;
        const char* text;
    } cases[] = {
        {Font::systemFont(13), "1——按合约开仓日期,全部偿还负债"},
        {Font::boldSystemFont(17), "上证指数 3,245.67 +1.23%"},
        {Font::systemFont(30), "WWWWWWWWWWiiiiiiii"},
        {Font::systemFont(9), "短"},
        {pointFont, "深圳成指 10,234.56"},
        {tight, "成交量 12,345,678 手"},
        {loose, "成交量 12,345,678 手"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const qreal full = QFontMetricsF(c.font).horizontalAdvance(text);
        for (const qreal minimum : {0.0, 5.0, 8.5, 9.0, 12.0, 40.0})
            for (const qreal share : {-0.1, 0.0, 0.05, 0.3, 0.61, 0.77, 0.9, 0.97, 1.0, 1.5})
                EXPECT_EQ(fittingFontSize(text, c.font, full * share, minimum), scan(text, c.font, full * share, minimum))
                    << c.text << " share " << share << " minimum " << minimum;
    }
}

// A label given no font measures, shrinks and draws its text in the system font of the
// default size, the same as one given that font; setting that font again asks for no frame.
TEST_F(Phone, ALabelGivenNoFontUsesTheDefaultSystemFont) {
    const QString text = QStringLiteral("上证指数 3,245.67 +1.23%");
    const QFont standard = Font::systemFont(Font::kSystemFontSize);
    for (const bool adjusts : {false, true}) {
        SCOPED_TRACE(adjusts);
        Label fresh(Rect(0, 0, 120, 30));
        Label given(Rect(0, 0, 120, 30));
        given.setFont(standard);
        for (Label* l : {&fresh, &given}) {
            l->setAdjustsFontSizeToFitWidth(adjusts);
            l->setText(text);
        }
        EXPECT_EQ(fresh.font(), standard);
        EXPECT_EQ(fresh.actualFontSize(), given.actualFontSize());
        EXPECT_EQ(fresh.sizeThatFits(Size()), given.sizeThatFits(Size()));
        EXPECT_EQ(fresh.textRectForBounds(fresh.bounds(), 1), given.textRectForBounds(given.bounds(), 1));
        EXPECT_EQ(renderToImage(&fresh), renderToImage(&given));
    }
}

// A label that shrinks its text and a button that lays out its title keep what they
// measured; every change of text, font, width, minimum or indent is measured anew, in
// whatever order the changes come.
TEST_F(Phone, AShrunkLabelAndAButtonTitleFollowEveryChange) {
    Label label(Rect(0, 0, 120, 30));
    label.setAdjustsFontSizeToFitWidth(true);
    Button button(ButtonType::Custom, Rect(0, 0, 120, 30));
    const struct {
        const char* text;
        QFont font;
        qreal width;
        qreal minimum;
        qreal indent;
    } steps[] = {
        {"上证指数 3,245.67", Font::systemFont(17), 120, 0, 0},
        {"上证指数 3,245.67 +1.23%", Font::systemFont(17), 120, 0, 0},
        {"上证指数 3,245.67 +1.23%", Font::boldSystemFont(17), 120, 0, 0},
        {"上证指数 3,245.67 +1.23%", Font::boldSystemFont(17), 200, 0, 0},
        {"上证指数 3,245.67 +1.23%", Font::boldSystemFont(17), 200, 14, 0},
        {"上证指数 3,245.67 +1.23%", Font::boldSystemFont(17), 200, 14, 30},
        {"上证指数 3,245.67", Font::systemFont(12), 200, 14, 30},
        {"上证指数 3,245.67", Font::systemFont(17), 120, 0, 0},
    };
    for (const auto& s : steps) {
        const QString text = QString::fromUtf8(s.text);
        SCOPED_TRACE(s.text);
        label.setFrame(Rect(0, 0, s.width, 30));
        label.setText(text);
        label.setFont(s.font);
        label.setMinimumFontSize(s.minimum);
        label.setTextIndent(s.indent);
        const qreal minimum = s.minimum > 0 ? s.minimum : std::min(Font::pointSize(s.font), 6.0);
        EXPECT_EQ(label.actualFontSize(), fittingFontSize(text, s.font, s.width - s.indent, minimum));

        button.setFrame(Rect(0, 0, s.width, 30));
        button.setTitle(text, ControlStateNormal);
        button.titleLabel()->setFont(s.font);
        button.layoutSubviews();
        Button fresh(ButtonType::Custom, Rect(0, 0, s.width, 30));
        fresh.titleLabel()->setFont(s.font);
        fresh.setTitle(text, ControlStateNormal);
        EXPECT_EQ(button.titleLabel()->frame(), fresh.titleLabel()->frame());
        EXPECT_EQ(button.sizeThatFits(Size()), fresh.sizeThatFits(Size()));
    }
}

// Messages joined with carriage returns (the counters' and the confirmations' texts) break
// their lines there, as with line feeds.
TEST_F(Phone, ACarriageReturnBreaksALineAsALineFeedDoes) {
    const QFont f = Font::systemFont(14);
    const qreal line = Font::lineHeight(f);
    for (const char* text : {"基金代码:000011\r基金名称:乙成长混合", "基金代码:000011\n基金名称:乙成长混合",
                             "基金代码:000011\r\n基金名称:乙成长混合"})
        EXPECT_EQ(sizeOfText(QString::fromUtf8(text), f, 280, LineBreakMode::WordWrap, 1000).height(), std::ceil(2 * line))
            << text;
}

// A side view set before its mode shows it appears at its own size once the mode does.
TEST_F(Phone, ASideViewSetBeforeItsModeShowsAtItsOwnSize) {
    auto* field = new TextField(Rect(20, 100, 200, 45), &window);
    auto* icon = new View(Rect(0, 0, 30, 30));
    field->setRightView(icon);
    EXPECT_TRUE(icon->isHidden());
    field->setRightViewMode(TextFieldViewMode::Always);
    EXPECT_FALSE(icon->isHidden());
    EXPECT_EQ(icon->frame(), Rect(170, 7.5, 30, 30));
}

// ---------------------------------------------------------------- animations

TEST_F(Phone, AnimationCompletesOnlyWhenTheClockPassesItsDuration) {
    auto* v = new View(Rect(0, 0, 100, 100), &window);
    bool done = false;
    ViewAnimation::animate(0.25, [&] { v->setLeft(320); }, [&](bool finished) { done = finished; });
    EXPECT_EQ(v->left(), 320.0) << "end values are in place at once";
    ui.advance(249);
    EXPECT_FALSE(done);
    ui.advance(1);
    EXPECT_TRUE(done);

    // The begin/commit form reports its name when it stops.
    QString stopped;
    ViewAnimation::beginAnimations(QStringLiteral("dismiss_self"));
    ViewAnimation::setAnimationDuration(0.3);
    ViewAnimation::setAnimationDidStop([&](const QString& name, bool) { stopped = name; });
    v->setAlpha(0);
    ViewAnimation::commitAnimations();
    ui.advance(299);
    EXPECT_TRUE(stopped.isEmpty());
    ui.advance(1);
    EXPECT_EQ(stopped, QStringLiteral("dismiss_self"));
}

TEST_F(Phone, PageTransitionIsRecordedAndEndsAfterItsDuration) {
    auto* content = new View(Rect(0, 20, 320, 548), &window);
    bool finished = false;
    content->addTransition({TransitionType::MoveIn, TransitionSubtype::FromRight, 0.3, TimingFunction::Default,
                            [&](bool f) { finished = f; }},
                           QStringLiteral("expand"));
    ASSERT_TRUE(content->lastTransition());
    EXPECT_EQ(content->lastTransition()->type, TransitionType::MoveIn);
    EXPECT_EQ(content->lastTransition()->subtype, TransitionSubtype::FromRight);
    EXPECT_TRUE(content->hasTransitionForKey(QStringLiteral("expand")));
    ui.advance(299);
    EXPECT_FALSE(finished);
    ui.advance(1);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(content->hasTransitionForKey(QStringLiteral("expand")));
}

// ---------------------------------------------------------------- gestures

struct EdgeOnly : GestureRecognizerDelegate {
    bool gestureRecognizerShouldBegin(GestureRecognizer* r) override {
        const qreal x = r->locationInView(nullptr).x();
        return x > 0 && x <= 20 + PanGestureRecognizer::kHysteresis;
    }
};

TEST_F(Phone, PanReportsItsStatesAndTheDelegateCanStopItFromBeginning) {
    auto* content = new View(Rect(0, 20, 320, 548), &window);
    auto* button = new Button(ButtonType::System, Rect(100, 200, 120, 44), content);
    button->setTitle(QStringLiteral("买入"));
    int pressed = 0;
    button->addTarget(ControlEventTouchUpInside, [&](Control*) { ++pressed; });

    QList<GestureState> states;
    QList<qreal> translations;
    auto* pan = new PanGestureRecognizer([&](GestureRecognizer* g) {
        states.append(g->state());
        translations.append(static_cast<PanGestureRecognizer*>(g)->translationInView(content).x());
    });
    EdgeOnly edge;
    pan->setDelegate(&edge);
    content->addGestureRecognizer(pan);

    ui.pan(Point(5, 222), Point(205, 222), 10);
    ASSERT_GE(states.size(), 3);
    EXPECT_EQ(states.first(), GestureState::Began);
    EXPECT_EQ(states[1], GestureState::Changed);
    EXPECT_EQ(states.last(), GestureState::Ended);
    EXPECT_EQ(translations.last(), 200.0);
    EXPECT_EQ(pressed, 0) << "the pan took the touch from the button";

    states.clear();
    ui.pan(Point(60, 222), Point(260, 222), 10); // starts away from the edge
    EXPECT_TRUE(states.isEmpty());
    EXPECT_EQ(pan->state(), GestureState::Possible) << "reset after the touch ended";

    EXPECT_TRUE(ui.tap(QStringLiteral("买入")));
    EXPECT_EQ(pressed, 1);
}

TEST_F(Phone, SwipeRecognisesOnlyItsDirectionAndOnlyWhenQuick) {
    auto* area = new View(Rect(0, 20, 320, 548), &window);
    int swipes = 0;
    auto* swipe = new SwipeGestureRecognizer([&](GestureRecognizer* g) {
        EXPECT_EQ(g->state(), GestureRecognized);
        ++swipes;
    });
    swipe->setDirection(SwipeGestureRecognizer::Left);
    area->addGestureRecognizer(swipe);

    ui.swipe(Point(250, 300), Point(150, 305));
    EXPECT_EQ(swipes, 1);
    ui.swipe(Point(150, 300), Point(250, 300)); // the other way
    EXPECT_EQ(swipes, 1);
    ui.pan(Point(250, 300), Point(150, 300), 10, 3000); // too slow: 30 points take 0.9 s
    EXPECT_EQ(swipes, 1);
}

// ---------------------------------------------------------------- tree and pictures

TEST_F(Phone, SubviewOrderAndGeometryAccessors) {
    auto* parent = new View(Rect(10, 30, 200, 200), &window);
    auto* a = new View(Rect(0, 0, 50, 50), parent);
    auto* b = new View(Rect(0, 0, 50, 50), parent);
    auto* c = new View(Rect(0, 0, 50, 50));
    parent->insertSubviewBelow(c, a);
    EXPECT_EQ(parent->subviews(), (QList<View*>{c, a, b}));
    parent->bringSubviewToFront(c);
    EXPECT_EQ(parent->subviews(), (QList<View*>{a, b, c}));
    EXPECT_EQ(ui.window()->hitTest(Point(20, 40)), c);
    c->setUserInteractionEnabled(false);
    EXPECT_EQ(ui.window()->hitTest(Point(20, 40)), b);

    b->setFrame(Rect(5, 6, 187.5, 44));
    b->setRight(200);
    EXPECT_EQ(b->left(), 12.5);
    b->setCenterY(100);
    EXPECT_EQ(b->top(), 78.0);
    EXPECT_EQ(b->convertToWindow(Point(0, 0)), Point(22.5, 108));
    c->setTag(4012);
    EXPECT_EQ(window.viewWithTag(4012), c);
    a->removeFromSuperview();
    EXPECT_EQ(a->superview(), nullptr);
    delete a;
    EXPECT_EQ(parent->subviews().size(), 2);
    delete b;
    EXPECT_EQ(parent->subviews(), QList<View*>{c});
}

TEST_F(Phone, ScreenshotOfAPageWithACentredChineseLabel) {
    auto* bar = new NavigationBar(Rect(0, 20, 320, 44), &window);
    bar->setBarTintColor(QColor(0xc8, 0x1e, 0x1e));
    bar->setTitleColor(Qt::white);
    NavigationItem item(QStringLiteral("行情"));
    auto* back = new Button(ButtonType::System, Rect(0, 0, 44, 30));
    back->setTitle(QStringLiteral("返回"));
    back->setTitleColor(Qt::white);
    item.setLeftBarButtonItem(BarButtonItem::withCustomView(back));
    bar->pushNavigationItem(&item);
    EXPECT_EQ(back->superview(), bar);
    EXPECT_EQ(back->left(), NavigationBar::kEdgeMargin);

    auto* label = new Label(Rect(0, 200, 320, 60), &window);
    label->setText(QStringLiteral("欢迎使用证券交易"));
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(Font::boldSystemFont(24));
    label->setTextColor(QColor(0x33, 0x33, 0x33));

    const QString path = ui.screenshot(QStringLiteral("ui_chinese_label"));
    ASSERT_FALSE(path.isEmpty());
    QImage img(path);
    ASSERT_EQ(img.size(), QSize(640, 1136));
    // Ink in the label's band, symmetric about the centre line.
    int minX = 640, maxX = -1;
    for (int y = 400; y < 520; ++y)
        for (int x = 0; x < 640; ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    ASSERT_GE(maxX, 0) << "the label drew nothing";
    EXPECT_NEAR((minX + maxX) / 2.0, 320.0, 4.0);
    EXPECT_GT(maxX - minX, 200) << "eight wide glyphs at 24 points";
    // The navigation bar is red behind its white title.
    EXPECT_EQ(QColor(img.pixel(600, 80)), QColor(0xc8, 0x1e, 0x1e));
}

// A tall translucent background (an alert's dimming) is filled in bands: every pixel is
// blended once, as by one fill, at each whole scale and wherever the view lies.
TEST_F(Phone, ATallTranslucentBackgroundIsBlendedOnceOnEveryPixel) {
    const QColor dim(0, 0, 0, 102);
    struct Case {
        qreal scale;
        Rect frame;
    };
    for (const Case& c : {Case{1, Rect(0, 0, 60, 568)}, Case{2, Rect(0, 0, 60, 568)}, Case{2, Rect(5, 3, 50, 401)},
                          Case{3, Rect(0, 7, 60, 300)}, Case{1, Rect(2, 11, 40, 333)}}) {
        View page(Rect(0, 0, 70, 600));
        page.setBackgroundColor(Qt::white);
        auto* layer = new View(c.frame, &page);
        layer->setBackgroundColor(dim);
        const QImage drawn = renderToImage(&page, c.scale);

        QImage once(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        once.setDevicePixelRatio(c.scale);
        once.fill(Qt::transparent);
        QPainter p(&once);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(QRectF(0, 0, 70, 600), Qt::white);
        p.fillRect(c.frame, dim);
        p.end();
        int differing = 0;
        for (int y = 0; y < once.height(); ++y)
            for (int x = 0; x < once.width(); ++x)
                differing += drawn.pixel(x, y) != once.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "scale " << c.scale << ", top " << c.frame.y();
    }
}

// A rounded opaque background (an alert's box) is drawn, where it can be, as one fill between
// its corners and its path in the corners' bands: the pixels are those of the whole path
// filled at once, at each scale and size, whole and fractional, over stripes of colour.
TEST_F(Phone, ARoundedBackgroundIsDrawnAsItsWholePath) {
    const QColor box(248, 248, 248);
    struct Case {
        qreal scale;
        Rect frame;
        qreal radius;
    };
    for (const Case& c : {Case{1, Rect(25, 200, 270, 141), 7}, Case{2, Rect(25, 200, 270, 140.6), 7},
                          Case{3, Rect(10, 31, 50, 40), 7.5}, Case{2, Rect(3, 5, 60, 17), 7},
                          Case{1.5, Rect(25, 200, 270, 141), 7}, Case{1, Rect(4, 9, 33.5, 80), 3},
                          Case{2, Rect(0, 0, 70, 600), 20}, Case{3, Rect(25, 100.4, 270, 139.37), 7},
                          Case{1, Rect(25, 60, 270, 84.9), 7}}) {
        View page(Rect(0, 0, 320, 600));
        page.setBackgroundColor(Qt::white);
        for (int i = 0; i < 600; i += 4) {
            auto* stripe = new View(Rect(0, i, 320, 2), &page);
            stripe->setBackgroundColor(QColor((i * 7) % 255, 200 - (i * 3) % 150, (i * 11) % 255));
        }
        auto* layer = new View(c.frame, &page);
        layer->setBackgroundColor(box);
        layer->setCornerRadius(c.radius);
        const QImage drawn = renderToImage(&page, c.scale);

        layer->setHidden(true);
        QImage whole = renderToImage(&page, c.scale);
        ASSERT_EQ(whole.size(), drawn.size());
        QPainter p(&whole);
        p.setRenderHint(QPainter::Antialiasing);
        // Where the view is drawn: its widget's whole-point place.
        p.translate(layer->geometry().topLeft());
        QPainterPath path;
        path.addRoundedRect(Rect(0, 0, c.frame.width(), c.frame.height()), c.radius, c.radius);
        p.setClipRect(QRect(QPoint(0, 0), layer->geometry().size()));
        p.fillPath(path, box);
        p.end();
        int differing = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                differing += drawn.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "scale " << c.scale << ", " << c.frame.width() << " x " << c.frame.height();
    }
}

// A line's words are shaped once and drawn again from their glyphs: the pixels are those of
// the painter's own line at the same baseline, at every scale and fractional place, the
// second time as the first; one-line widths are the font metrics' and a paragraph breaks
// where the layout breaks it, also at a width just at its own.
TEST_F(Phone, KeptLinesDrawAndMeasureAsThePaintersOwn) {
    const QStringList texts = {QStringLiteral("交易提示"), QStringLiteral("委托已提交，委托编号：1025"), QStringLiteral("确定"),
                               QStringLiteral("04:29"), QStringLiteral("Fit AVATAR ffi 12.50%  "),
                               QStringLiteral("证券代码：600000 委托数量：100"), QStringLiteral("a\tb")};
    const QList<QFont> fonts = {Font::systemFont(14), Font::boldSystemFont(17), Font::boldSystemFont(12)};
    for (const QFont& f : fonts)
        for (const QString& text : texts) {
            const QFontMetricsF fm(f);
            EXPECT_EQ(sizeOfText(text, f).width(), std::ceil(fm.horizontalAdvance(text))) << text.toStdString();
            for (const qreal scale : {1.0, 2.0, 3.0})
                for (const QPointF at : {QPointF(3, 2), QPointF(3.25, 2.5), QPointF(10.7, 1.0 / 3)}) {
                  for (const qreal width : {380.0, 60.0})
                  for (const LineBreakMode mode : {LineBreakMode::Clip, LineBreakMode::TruncateTail}) {
                    const Rect rect(at, Size(width, 30));
                    const auto render = [&](bool own) {
                        QImage img(int(400 * scale), int(40 * scale), QImage::Format_RGB32);
                        img.fill(QColor(248, 248, 248));
                        QPainter p(&img);
                        p.scale(scale, scale);
                        p.setRenderHint(QPainter::Antialiasing);
                        if (own) {
                            p.setFont(f);
                            p.setPen(Qt::black);
                            p.setClipRect(rect, Qt::IntersectClip);
                            p.drawText(QPointF(at.x(), at.y() + fm.ascent()),
                                       mode == LineBreakMode::Clip ? text : fm.elidedText(text, Qt::ElideRight, width));
                        } else {
                            drawText(p, text, rect, f, Qt::black, mode, TextAlignment::Left, 1);
                        }
                        return img;
                    };
                    const QImage own = render(true);
                    EXPECT_TRUE(render(false) == own) << text.toStdString() << " at scale " << scale << ", x " << at.x();
                    EXPECT_TRUE(render(false) == own) << "drawn again: " << text.toStdString();
                  }
                }
        }
    // Breaking: a line at or just around its own width, as QTextLayout breaks it.
    const QFont f = Font::systemFont(14);
    for (const QString& text : {QStringLiteral("委托已提交，委托编号：1025"), QStringLiteral("Fit AVATAR ffi 12.50%")}) {
        QTextLayout one(text, f);
        one.beginLayout();
        one.createLine().setNumColumns(int(text.size()));
        one.endLayout();
        const qreal natural = one.lineAt(0).naturalTextWidth();
        for (const qreal w : {natural - 0.5, natural, natural + 0.5, natural / 2}) {
            QTextLayout wrapped(text, f);
            QTextOption opt;
            opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            wrapped.setTextOption(opt);
            wrapped.beginLayout();
            int lines = 0;
            for (QTextLine l = wrapped.createLine(); l.isValid(); l = wrapped.createLine(), ++lines) l.setLineWidth(w);
            wrapped.endLayout();
            EXPECT_EQ(sizeOfText(text, f, w, LineBreakMode::WordWrap, 1e6).height(), std::ceil(lines * QFontMetricsF(f).height()))
                << text.toStdString() << " at " << w;
        }
    }
}

// A line drawn again at the same place over the same flat colour is the pixels it drew there,
// and one that starts with the glyphs of a line drawn there (words whose number alone is new)
// is drawn by its layout only right of them: the pixels are the painter's own line's, at every
// scale and fractional place, left and centred, after lines of other words, numbers, lengths,
// colours and grounds, over a ground that is not flat, the first time and again.
TEST_F(Phone, KeptLinePicturesDrawAsThePaintersOwnLine) {
    const QString words = QStringLiteral("委托请求已提交，委托编号：");
    const QStringList texts = {words + QStringLiteral("1025"), words + QStringLiteral("1026"), words + QStringLiteral("1099"),
                               words + QStringLiteral("1025"), words + QStringLiteral("10250"), QStringLiteral("委托请求已提交"),
                               words + QStringLiteral("7"), QStringLiteral("Fit AVATAR ffi 12.50%"),
                               QStringLiteral("Fit AVATAR ffi 12.51%"), QStringLiteral("Fit AVATAR ffj 12.51%"),
                               words + QStringLiteral("1027"), words + QStringLiteral("1028")};
    const QColor grey(248, 248, 248), blue(0, 122, 255);
    for (const QFont& f : {Font::systemFont(14), Font::boldSystemFont(17)})
        for (const qreal scale : {1.0, 1.5, 2.0, 3.0})
            for (const QPointF at : {QPointF(3.1, 2.1), QPointF(3.4, 2.6), QPointF(3.6, 2.9), QPointF(3.9, 1.77), QPointF(4.05, 0.4), QPointF(5.55, 1.3)})
                for (const TextAlignment align : {TextAlignment::Left, TextAlignment::Center})
                    for (int round = 0; round < 2; ++round)
                        for (int i = 0; i < texts.size(); ++i) {
                            const QString& text = texts[i];
                            const QColor ground = i == 3 ? QColor(Qt::white) : grey;
                            const QColor pen = i == 2 || i == 9 ? blue : QColor(Qt::black);
                            const bool striped = i == 11 && round == 0;
                            const Rect rect(at, Size(300, 30));
                            const QFontMetricsF fm(f);
                            const auto render = [&](bool own) {
                                QImage img(int(400 * scale), int(40 * scale), QImage::Format_RGB32);
                                img.fill(ground);
                                QPainter p(&img);
                                if (striped)
                                    for (int x = 0; x < img.width(); x += 7) p.fillRect(QRect(x, 0, 2, img.height()), QColor(200, 230, 255));
                                p.scale(scale, scale);
                                p.setRenderHint(QPainter::Antialiasing);
                                if (own) {
                                    // The line's own layout, drawn as a label drew it before lines were kept.
                                    QTextLayout layout(text, f);
                                    layout.setCacheEnabled(true);
                                    layout.beginLayout();
                                    layout.createLine().setNumColumns(int(text.size()));
                                    layout.endLayout();
                                    const qreal w = layout.lineAt(0).horizontalAdvance();
                                    const qreal x = align == TextAlignment::Center ? rect.x() + (rect.width() - w) / 2 : rect.x();
                                    p.setPen(pen);
                                    p.setClipRect(rect, Qt::IntersectClip);
                                    layout.draw(&p, QPointF(x, rect.y()));
                                } else {
                                    drawText(p, text, rect, f, pen, LineBreakMode::Clip, align, 1);
                                }
                                return img;
                            };
                            const QImage own = render(true);
                            EXPECT_TRUE(render(false) == own)
                                << text.toStdString() << " at scale " << scale << ", x " << at.x() << ", round " << round
                                << (align == TextAlignment::Center ? ", centred" : "") << ", " << f.pixelSize() << " px";
                        }
}

// An alert whose dimming was made ahead shows in it over the whole window; one deleted
// unshown takes its dimming with it.
TEST_F(Phone, AnAlertsDimmingMadeAheadCoversTheWindowAndGoesWithIt) {
    auto* shown = new AlertView(QStringLiteral("交易提示"), QString(), nullptr, QStringLiteral("确定"));
    shown->prepareDimming();
    window.setFrame(Rect(0, 0, 320, 480));
    shown->show();
    ASSERT_TRUE(shown->isVisible());
    ASSERT_TRUE(shown->superview());
    EXPECT_EQ(shown->superview()->superview(), &window);
    EXPECT_EQ(shown->superview()->frame(), window.bounds());
    EXPECT_EQ(shown->center(), window.bounds().center());
    shown->pressButtonAtIndex(0);

    auto* unshown = new AlertView(QStringLiteral("提示"), QString(), nullptr, QStringLiteral("确定"));
    unshown->prepareDimming();
    const QPointer<View> dim = unshown->superview();
    ASSERT_TRUE(dim);
    delete unshown;
    EXPECT_TRUE(dim.isNull());
}

// The alert's dimming (made ahead) laid over the whole of `page`, the box at `centre`.
View* dimmedOver(View& page, AlertView* alert, const Point& centre) {
    alert->prepareDimming();
    View* dim = alert->superview();
    if (!dim) return nullptr;
    dim->setFrame(page.bounds());
    page.addSubview(dim);
    dim->layoutIfNeeded();
    alert->setCenter(centre);
    return dim;
}

// The dimming is not blended under the alert's opaque box: the picture is the one of a plain
// dimming blended over all of the page with the same box on it - at whole and other scales,
// with the box on a fractional place and height (its corners and edges over stripes of
// colour, which show any pixel left out or dimmed twice).
TEST_F(Phone, AnAlertsDimmingLeavesOutOnlyWhatItsBoxCovers) {
    struct Case {
        qreal scale;
        Point centre;
        QString words;
    };
    for (const Case& c : {Case{1, Point(160, 284), QStringLiteral("委托已提交，委托编号：1025")},
                          Case{2, Point(160, 200.3), QStringLiteral("委托已提交")},
                          Case{3, Point(150.5, 300.7), QStringLiteral("委托已提交\n委托编号：1025")},
                          Case{1.5, Point(160, 284), QStringLiteral("委托已撤销")}}) {
        View page(Rect(0, 0, 320, 568));
        page.setBackgroundColor(Qt::white);
        for (int i = 0; i < 568; i += 6) {
            auto* stripe = new View(Rect(0, i, 320, 3), &page);
            stripe->setBackgroundColor(QColor(30 + (i * 7) % 200, 200 - (i * 3) % 150, (i * 11) % 255));
        }
        auto* alert = new AlertView(QStringLiteral("交易提示"), c.words, nullptr, QStringLiteral("确定"));
        View* dim = dimmedOver(page, alert, c.centre);
        ASSERT_TRUE(dim);
        const QImage left = renderToImage(&page, c.scale);
        dim->removeFromSuperview();

        auto* plain = new View(page.bounds(), &page);
        plain->setBackgroundColor(QColor(0, 0, 0, 102));
        auto* box = new AlertView(QStringLiteral("交易提示"), c.words, nullptr, QStringLiteral("确定"));
        plain->addSubview(box);
        plain->layoutIfNeeded();
        box->setCenter(c.centre);
        ASSERT_EQ(box->frame(), alert->frame());
        const QImage whole = renderToImage(&page, c.scale);
        delete dim;

        ASSERT_EQ(left.size(), whole.size());
        int differing = 0;
        for (int y = 0; y < left.height(); ++y)
            for (int x = 0; x < left.width(); ++x)
                differing += left.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0) << "scale " << c.scale << ", box " << alert->frame().y() << " + "
                                << alert->frame().height();
    }
}

// An alert's buttons draw the lines above and between them, none on the box's own edges: its
// bottom corners are as round as its top ones (the pixels at the corners of its frame are the
// dimmed page), and the line above the buttons is still there.
TEST_F(Phone, AnAlertsButtonLinesLeaveItsCornersRound) {
    for (const qreal scale : {1.0, 2.0, 3.0})
        for (const QStringList& titles : {QStringList{QStringLiteral("确定")}, QStringList{QStringLiteral("确定"), QStringLiteral("取消")},
                                           QStringList{QStringLiteral("确定"), QStringLiteral("重新查询委托列表")}}) {
            View page(Rect(0, 0, 320, 568));
            page.setBackgroundColor(QColor(20, 20, 60));
            auto* alert = new AlertView(QStringLiteral("交易提示"), QStringLiteral("委托请求已提交"), nullptr, titles[0]);
            for (qsizetype i = 1; i < titles.size(); ++i) alert->addButtonWithTitle(titles[i]);
            ASSERT_TRUE(dimmedOver(page, alert, Point(160, 280)));
            const QImage img = renderToImage(&page, scale);
            const Rect f = alert->frame();
            const int left = int(std::ceil(f.x() * scale)), right = int(std::floor((f.x() + f.width()) * scale)) - 1;
            const int top = int(std::ceil(f.y() * scale)), bottom = int(std::floor((f.y() + f.height()) * scale)) - 1;
            const std::string what = "scale " + std::to_string(scale) + ", " + std::to_string(titles.size()) + " buttons";
            EXPECT_EQ(img.pixel(left, bottom), img.pixel(left, top)) << what;
            EXPECT_EQ(img.pixel(right, bottom), img.pixel(right, top)) << what;
            EXPECT_EQ(img.pixel(left, top), img.pixel(left - 2, top)) << what << ": a corner not of the page";
            // The line above the buttons, in the middle of the box: not the box's own white.
            const qreal lineY = (f.y() + f.height() - 44 * (titles.size() == 3 ? 2 : 1)) * scale;
            const QRgb line = img.pixel(int((f.x() + 60) * scale), int(std::floor(lineY)));
            const QRgb box = img.pixel(int((f.x() + 60) * scale), int(std::floor(lineY)) - 3 * int(scale));
            EXPECT_NE(line, box) << what << ": no line above the buttons";
        }
}

// A translucent view's fill is the raster engine's own fill of its colour over the picture
// under it, pixel for pixel: at whole scales (where the rows may be blended apart from the
// engine) and another one, for dark, light, coloured, nearly clear and nearly opaque colours,
// whole and through a repaint of two separate parts of the page (a clip of two rectangles).
TEST_F(Phone, ATranslucentFillIsTheRasterEnginesOwnFill) {
    View page(Rect(0, 0, 200, 120));
    page.setBackgroundColor(Qt::white);
    for (int i = 0; i < 120; i += 5) {
        auto* stripe = new View(Rect(0, i, 200, 3), &page);
        stripe->setBackgroundColor(QColor(30 + (i * 7) % 200, 200 - (i * 3) % 150, (i * 11) % 255, i % 2 ? 255 : 140));
    }
    const Rect over(10, 20, 150, 90);
    const QRegion twoParts = QRegion(0, 0, 60, 50) + QRegion(90, 60, 110, 60);
    for (const qreal scale : {1.0, 2.0, 3.0, 1.5})
        for (const QColor& colour : {QColor(0, 0, 0, 102), QColor(255, 255, 255, 128), QColor(30, 120, 200, 77),
                                      QColor(250, 10, 90, 1), QColor(0, 0, 0, 254)})
            for (const bool parts : {false, true}) {
                const QImage under = renderToImage(&page, scale);
                QImage expected = under;
                {
                    QPainter p(&expected);
                    p.setRenderHint(QPainter::Antialiasing);
                    if (parts) p.setClipRegion(twoParts);
                    p.fillRect(QRectF(over), colour);
                }
                auto* translucent = new View(over, &page);
                translucent->setBackgroundColor(colour);
                QImage drawn = under;
                {
                    QPainter p(&drawn);
                    page.render(&p, QPoint(), parts ? twoParts : QRegion(), QWidget::DrawChildren);
                }
                delete translucent;
                int differing = 0;
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = 0; x < drawn.width(); ++x) differing += drawn.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
                EXPECT_EQ(differing, 0) << "scale " << scale << ", colour " << colour.name(QColor::HexArgb).toStdString()
                                        << (parts ? ", two parts" : "");
            }
}

// A box made ahead has the accessible interfaces of its widgets made with it: showing it asks
// for none of them again.
std::vector<QObject*> accessibleAsked;
QAccessibleInterface* countingAccessibleFactory(const QString&, QObject* object) {
    if (accessibleAsked.empty() || accessibleAsked.back() != object) accessibleAsked.push_back(object);
    return nullptr;
}

TEST_F(Phone, AnAlertMadeAheadShowsWithoutMakingItsWidgetsAccessibleInterfaces) {
    accessibleAsked.clear();
    QAccessible::installFactory(countingAccessibleFactory);
    auto* alert = new AlertView(QStringLiteral("交易提示"), QString(), nullptr, QStringLiteral("确定"));
    alert->prepareDimming();
    const QPointer<View> dim = alert->superview();
    ASSERT_TRUE(dim);
    std::vector<QObject*> box{dim.data()};
    for (QWidget* w : dim->findChildren<QWidget*>()) box.push_back(w);
    const auto askedFor = [&](QObject* o) {
        return std::find(accessibleAsked.begin(), accessibleAsked.end(), o) != accessibleAsked.end();
    };
    for (QObject* o : box) EXPECT_TRUE(askedFor(o)) << o->metaObject()->className() << " not made ahead";

    accessibleAsked.clear();
    alert->setMessage(QStringLiteral("委托已提交，委托编号：1025"));
    alert->show();
    ui.settle();
    ASSERT_TRUE(alert->isVisible());
    for (QObject* o : box) EXPECT_FALSE(askedFor(o)) << o->metaObject()->className() << " made as it showed";
    QAccessible::removeFactory(countingAccessibleFactory);
    alert->pressButtonAtIndex(0);
    ui.settle();
}

// An alert shows over the window's picture as it stands: what is under its dimming is not
// drawn again, and the picture is the window's drawn afresh (render()) - with a change under
// it made just before it showed, with one made while it shows, under a second alert over the
// first, and once both are gone.
struct PaintCountingView : View {
    using View::View;
    int painted = 0;
    void drawRect(QPainter&, const Rect&) override { ++painted; }
};

TEST_F(Phone, AnAlertShowsOverTheWindowsPictureAsItStandsWithoutDrawingItAgain) {
    auto* page = new PaintCountingView(Rect(0, 20, 320, 548), &window);
    page->setBackgroundColor(QColor(0xf0, 0xf0, 0xf5));
    auto* label = new Label(Rect(10, 200, 300, 30), page);
    label->setText(QStringLiteral("可用资金：12,345.67"));
    auto* band = new View(Rect(0, 300, 320, 40), page);
    band->setBackgroundColor(QColor(0xc8, 0x1e, 0x1e));
    ui.settle();
    const auto onScreen = [&] {
        const QPaintDevice* device = window.backingStore()->paintDevice();
        return device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device)->copy() : QImage();
    };
    const auto afresh = [&] {
        QImage img(onScreen().size(), onScreen().format());
        img.fill(Qt::black);
        window.render(&img);
        return img;
    };
    const auto notice = [](const QString& words) {
        auto* a = new AlertView(QStringLiteral("交易提示"), words, nullptr, QStringLiteral("确定"));
        a->prepareDimming();
        return a;
    };
    ASSERT_FALSE(onScreen().isNull());
    ASSERT_EQ(onScreen().format(), QImage::Format_RGB32);
    ASSERT_TRUE(onScreen() == afresh());

    page->painted = 0;
    QPointer<AlertView> first = notice(QStringLiteral("委托已提交，委托编号：1025"));
    first->show();
    ui.settle();
    EXPECT_EQ(page->painted, 0) << "the page under the dimming was drawn again";
    EXPECT_TRUE(onScreen() == afresh()) << "the first alert";

    label->setText(QStringLiteral("可用资金：0.00"));
    band->setBackgroundColor(QColor(0x1e, 0x64, 0xc8));
    ui.settle();
    EXPECT_GT(page->painted, 0);
    EXPECT_TRUE(onScreen() == afresh()) << "a change under the alert while it shows";

    band->setBackgroundColor(QColor(0x1e, 0xc8, 0x64)); // not drawn yet when the second shows
    QPointer<AlertView> second = notice(QStringLiteral("委托已撤销"));
    second->show();
    ui.settle();
    EXPECT_TRUE(onScreen() == afresh()) << "a second alert, after a change under both";
    page->painted = 0;
    QPointer<AlertView> third = notice(QStringLiteral("第三"));
    third->show();
    ui.settle();
    EXPECT_EQ(page->painted, 0);
    EXPECT_TRUE(onScreen() == afresh()) << "a third alert";

    for (AlertView* a : {third.data(), second.data(), first.data()}) a->pressButtonAtIndex(0);
    ui.settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui.settle();
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
    EXPECT_TRUE(onScreen() == afresh()) << "the alerts gone";
}

// A box given its words and shown is laid out once: its own size, its layout's outcome, asks
// for no layout again.
struct CountingAlert : AlertView {
    using AlertView::AlertView;
    int laidOut = 0;
    void layoutSubviews() override {
        ++laidOut;
        AlertView::layoutSubviews();
    }
};

TEST_F(Phone, AnAlertGivenItsWordsAndShownIsLaidOutOnce) {
    for (const bool ahead : {true, false}) {
        auto* alert = new CountingAlert(QString(), QString(), nullptr, QStringLiteral("确定"));
        if (ahead) alert->prepareDimming();
        ui.settle();
        alert->laidOut = 0;
        alert->setTitle(QStringLiteral("交易提示"));
        alert->setMessage(QStringLiteral("委托已提交\n委托编号：1025"));
        alert->show();
        ui.settle();
        EXPECT_EQ(alert->laidOut, 1) << (ahead ? "dimming made ahead" : "dimming made at show");
        EXPECT_EQ(alert->center(), window.bounds().center());
        EXPECT_GT(alert->messageLabel()->frame().height(), alert->titleLabel()->frame().height());
        EXPECT_GE(alert->height(), alert->messageLabel()->frame().bottom() + 44);
        alert->pressButtonAtIndex(0);
        ui.settle();
    }
}

// The status strip's time is made once a minute, and again when the zone is set.
TEST_F(Phone, TheStatusStripsTimeFollowsTheZoneWithinTheMinute) {
    const QDateTime now = Clock::current().wallNow();
    setTimeZone(QTimeZone("Asia/Shanghai"));
    EXPECT_EQ(Window::statusBarText(), now.toTimeZone(QTimeZone("Asia/Shanghai")).toString(QStringLiteral("HH:mm")));
    setTimeZone(QTimeZone("America/New_York"));
    EXPECT_EQ(Window::statusBarText(), now.toTimeZone(QTimeZone("America/New_York")).toString(QStringLiteral("HH:mm")));
    setTimeZone(QTimeZone());
}

} // namespace

// A control that takes its page away on touch-down leaves the window before the
// finger lifts, so the window never hears that touch end; the next touch must
// still land (a tab tapped after going back).
TEST_F(Phone, TouchAfterAControlThatLeftTheWindowOnTouchDownStillLands) {
    window.makeKeyAndVisible();
    auto* page = new View(Rect(0, 64, 320, 455), &window);
    auto* back = new Button(Rect(0, 20, 49, 31), &window);
    back->addTarget(ControlEventTouchDown, [&](Control*) {
        back->removeFromSuperview();
        page->removeFromSuperview();
    });
    auto* tab = new Button(Rect(0, 519, 80, 49), &window);
    int tabTaps = 0;
    tab->addTarget(ControlEventTouchUpInside, [&](Control*) { ++tabTaps; });

    // The mouse as a person uses it: the release goes to the widget that was pressed.
    QTest::mousePress(back, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(back, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(back->window(), nullptr);
    QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(40, 20));
    EXPECT_EQ(tabTaps, 1);
    ASSERT_TRUE(ui.tap(tab));
    EXPECT_EQ(tabTaps, 2);
    delete back;
    delete page;
}

// ---------------------------------------------------------------- push service

namespace {
struct TokenDelegate : ApplicationDelegate {
    QList<QByteArray> tokens;
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token) override {
        tokens << token;
    }
};
} // namespace

TEST_F(Phone, ThePushServiceAnswersOnALaterTurnWithOneTokenPerInstallation) {
    auto& app = Application::sharedApplication();
    ApplicationDelegate* const before = app.delegate();
    TokenDelegate d;
    app.setDelegate(&d);
    QByteArray first;
    {
        axtest::TestSandbox installation;
        app.registerForRemoteNotifications();
        EXPECT_TRUE(d.tokens.isEmpty()) << "a phone never answers inside the call";
        ui.advance(1);
        app.registerForRemoteNotifications();
        ui.advance(1);
        ASSERT_EQ(d.tokens.size(), 2);
        first = d.tokens.first();
        EXPECT_EQ(first.size(), 32);
        EXPECT_EQ(d.tokens.last(), first) << "the installation keeps its token";
    }
    axtest::TestSandbox other;
    app.registerForRemoteNotifications();
    ui.advance(1);
    ASSERT_EQ(d.tokens.size(), 3);
    EXPECT_NE(d.tokens.last(), first);
    app.setDelegate(before);
}
