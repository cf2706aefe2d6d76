// The window's keyboard area, the system keyboard stand-in, and the picker,
// toolbar, page control and activity indicator views.
#include "platform/Clock.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Toolbar.h"
#include "uidriver/UiDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace axp;
using axtest::UiDriver;

namespace {

struct Keys : ::testing::Test {
    ScopedVirtualClock vc;
    Window window;
    UiDriver ui{&window};
    QStringList notices;
    Rect lastEnd;
    Keys() {
        window.makeKeyAndVisible();
        auto& c = KeyboardNotifications::center();
        QObject::connect(&c, &KeyboardNotifications::keyboardWillShow, &window, [this](const KeyboardNotice& n) {
            notices << QStringLiteral("willShow");
            lastEnd = n.frameEnd;
        });
        QObject::connect(&c, &KeyboardNotifications::keyboardDidShow, &window,
                         [this](const KeyboardNotice&) { notices << QStringLiteral("didShow"); });
        QObject::connect(&c, &KeyboardNotifications::keyboardWillHide, &window, [this](const KeyboardNotice& n) {
            notices << QStringLiteral("willHide");
            lastEnd = n.frameEnd;
        });
        QObject::connect(&c, &KeyboardNotifications::keyboardDidHide, &window,
                         [this](const KeyboardNotice&) { notices << QStringLiteral("didHide"); });
    }
};

struct Veto : TextFieldDelegate {
    QStringList offered;
    QString refuse;
    bool textFieldShouldChangeCharactersInRangeReplacementString(TextField*, TextRange, const QString& s) override {
        offered << s;
        return s != refuse;
    }
};

TEST_F(Keys, SystemKeyboardShowsForAFieldAndEveryTypedCharacterPassesTheDelegateOnce) {
    auto* field = new TextField(Rect(10, 100, 300, 30), &window);
    Veto veto;
    veto.refuse = QStringLiteral("x");
    field->setDelegate(&veto);
    int changed = 0;
    field->addTarget(ControlEventEditingChanged, [&](Control*) { ++changed; });

    EXPECT_FALSE(ui.keyboardShown());
    ASSERT_TRUE(ui.typeText(field, QStringLiteral("a1x中")));
    EXPECT_TRUE(ui.keyboardShown());
    EXPECT_EQ(ui.keyboardView(), window.keyboardArea()->systemKeyboard());
    EXPECT_EQ(window.keyboardArea()->frame(), Rect(0, 568 - 216, 320, 216));
    EXPECT_EQ(lastEnd, Rect(0, 568 - 216, 320, 216));
    EXPECT_EQ(field->text(), QStringLiteral("a1中"));
    EXPECT_EQ(veto.offered, (QStringList{"a", "1", "x", "中"}));
    EXPECT_EQ(changed, 3) << "one editing-changed per applied character, none for the vetoed one";

    // A tap on a drawn key types it; shift makes the next letter upper case.
    SystemKeyboard* kb = window.keyboardArea()->systemKeyboard();
    auto keyCentre = [&](const QString& id) {
        for (qreal y = 1; y < 216; y += 2)
            for (qreal x = 1; x < 320; x += 2)
                if (kb->keyAt(Point(x, y)) == id) return kb->convertToWindow(Point(x + 4, y + 4));
        return Point(-1, -1);
    };
    ui.tapAt(keyCentre(QStringLiteral("shift")));
    ui.tapAt(keyCentre(QStringLiteral("q")));
    EXPECT_EQ(field->text(), QStringLiteral("a1中Q"));
    ui.record(QStringLiteral("ui_system_keyboard"));

    EXPECT_EQ(notices, (QStringList{"willShow"}));
    ui.advance(300);
    EXPECT_EQ(notices, (QStringList{"willShow", "didShow"}));
    field->resignFirstResponder();
    EXPECT_FALSE(ui.keyboardShown());
    EXPECT_EQ(lastEnd, Rect(0, 568, 320, 216));
    ui.advance(300);
    EXPECT_EQ(notices, (QStringList{"willShow", "didShow", "willHide", "didHide"}));
}

TEST_F(Keys, AnInputViewIsBorrowedWhileItsFieldIsFirstResponderAndHandedBack) {
    auto* a = new TextField(Rect(10, 100, 300, 30), &window);
    auto* b = new TextField(Rect(10, 140, 300, 30), &window);
    auto pad = std::make_unique<View>(Rect(0, 0, 320, 216));
    auto* one = new Button(ButtonType::Custom, Rect(10, 10, 60, 40), pad.get());
    one->setTitle(QStringLiteral("1"));
    one->addTarget(ControlEventTouchUpInside, [a](Control*) { a->insertText(QStringLiteral("1")); });
    a->setInputView(pad.get());

    ASSERT_TRUE(a->becomeFirstResponder());
    EXPECT_EQ(ui.keyboardView(), pad.get());
    EXPECT_EQ(pad->window(), &window);
    // A page view added later over the bottom does not take the keyboard's taps.
    auto* cover = new View(Rect(0, 300, 320, 268), &window);
    cover->setBackgroundColor(Qt::red);
    EXPECT_TRUE(ui.tapKey(QStringLiteral("1")));
    EXPECT_EQ(a->text(), QStringLiteral("1"));

    ASSERT_TRUE(b->becomeFirstResponder());
    EXPECT_EQ(ui.keyboardView(), window.keyboardArea()->systemKeyboard());
    EXPECT_EQ(pad->superview(), nullptr) << "the input view goes back to its owner";
    EXPECT_EQ(notices, (QStringList{"willShow", "willShow"}));

    // A changed input view shows after reloadInputViews.
    auto other = std::make_unique<View>(Rect(0, 0, 320, 216));
    b->setInputView(other.get());
    EXPECT_EQ(ui.keyboardView(), window.keyboardArea()->systemKeyboard());
    b->reloadInputViews();
    EXPECT_EQ(ui.keyboardView(), other.get());
    b->setInputView(nullptr);
    b->reloadInputViews();
    EXPECT_EQ(ui.keyboardView(), window.keyboardArea()->systemKeyboard());
    delete b; // the first responder goes: the keyboard hides
    EXPECT_FALSE(ui.keyboardShown());
}

struct Wheel : PickerViewDataSource, PickerViewDelegate {
    QList<std::pair<int, int>> picked;
    int numberOfComponentsInPickerView(PickerView*) override { return 2; }
    int pickerViewNumberOfRowsInComponent(PickerView*, int c) override { return c == 0 ? 5 : 3; }
    std::optional<QString> pickerViewTitleForRowForComponent(PickerView*, int r, int c) override {
        return QStringLiteral("%1-%2").arg(c).arg(r);
    }
    void pickerViewDidSelectRowInComponent(PickerView*, int r, int c) override { picked.append({r, c}); }
};

TEST_F(Keys, PickerSelectsSilentlyFromCodeAndReportsTheUsersSpin) {
    Wheel wheel;
    auto* picker = new PickerView(Rect(0, 300, 320, 216), &window);
    picker->setDataSource(&wheel);
    picker->setDelegate(&wheel);
    picker->selectRow(9, 0, false);
    EXPECT_EQ(picker->selectedRowInComponent(0), 4) << "kept within the rows";
    EXPECT_TRUE(wheel.picked.isEmpty());
    EXPECT_TRUE(ui.spin(picker, 1, 2));
    EXPECT_FALSE(ui.spin(picker, 1, 3));
    EXPECT_EQ(wheel.picked, (QList<std::pair<int, int>>{{2, 1}}));
    // A tap one row above the band of column 0 moves it back one row.
    const auto cols = picker->componentColumns();
    ui.tapAt(picker->convertToWindow(Point(cols[0].first + 10, 108 - 40)));
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    EXPECT_EQ(wheel.picked.last(), (std::pair<int, int>{3, 0}));
}

TEST_F(Keys, ToolbarSharesTheSpareWidthAmongFlexibleSpaces) {
    auto* bar = new Toolbar(Rect(0, 100, 320, 44), &window);
    auto* cancel = new Button(ButtonType::Custom, Rect(0, 0, 44, 44));
    auto* done = new Button(ButtonType::Custom, Rect(0, 0, 44, 44));
    auto* title = new View(Rect(0, 0, 160, 44));
    ToolbarItem left(cancel), right(done), middle(title);
    ToolbarItem flex1(ToolbarSystemItem::FlexibleSpace), flex2(ToolbarSystemItem::FlexibleSpace);
    bar->setItems({&left, &flex1, &middle, &flex2, &right});
    EXPECT_EQ(cancel->frame().left(), 8);
    EXPECT_EQ(done->frame().right(), 312);
    EXPECT_NEAR(title->frame().center().x(), 160, 0.01);
    int tapped = 0;
    ToolbarItem plain(QStringLiteral("好"), ToolbarItemStyle::Plain, [&](ToolbarItem*) { ++tapped; });
    bar->setItems({&plain});
    EXPECT_EQ(cancel->superview(), nullptr) << "handed back to its item";
    EXPECT_TRUE(ui.tap(QStringLiteral("好")));
    EXPECT_EQ(tapped, 1);
    QPointer<View> kept(cancel);
    left.setCustomView(new View(Rect(0, 0, 10, 10)));
    EXPECT_FALSE(kept) << "an item's old view goes with the change";
}

TEST_F(Keys, PageControlMovesOnePageTowardsTheTapAndIndicatorHidesWhenStopped) {
    auto* dots = new PageControl(Rect(0, 300, 320, 37), &window);
    dots->setNumberOfPages(3);
    int changed = 0;
    dots->addTarget(ControlEventValueChanged, [&](Control*) { ++changed; });
    ui.tapAt(Point(300, 318));
    EXPECT_EQ(dots->currentPage(), 1);
    ui.tapAt(Point(20, 318));
    ui.tapAt(Point(20, 318));
    EXPECT_EQ(dots->currentPage(), 0);
    EXPECT_EQ(changed, 2) << "no change at the first page, no event";

    auto* spin = new ActivityIndicatorView(ActivityIndicatorViewStyle::Gray, &window);
    EXPECT_TRUE(spin->isHidden());
    spin->startAnimating();
    EXPECT_TRUE(spin->isAnimating());
    EXPECT_FALSE(spin->isHidden());
    spin->stopAnimating();
    EXPECT_TRUE(spin->isHidden());
    EXPECT_EQ(spin->frame().size(), Size(20, 20));
}

TEST_F(Keys, DatePickerKeepsItsDateWithinTheLimitsAndReportsOnlyTheUsersChange) {
    auto* picker = new DatePicker(Rect(0, 300, 320, 216), &window);
    picker->setDatePickerMode(DatePickerMode::Date);
    const QDateTime min(QDate(2026, 1, 1), QTime(0, 0)), max(QDate(2026, 12, 31), QTime(0, 0));
    picker->setMinimumDate(min);
    picker->setMaximumDate(max);
    int changed = 0;
    picker->addTarget(ControlEventValueChanged, [&](Control*) { ++changed; });
    picker->setDate(QDateTime(QDate(2030, 5, 1), QTime(0, 0)));
    EXPECT_EQ(picker->date(), max);
    EXPECT_EQ(changed, 0);
    ui.setDate(picker, QDateTime(QDate(2026, 3, 8), QTime(0, 0)));
    ui.setDate(picker, QDateTime(QDate(2026, 3, 8), QTime(0, 0)));
    ui.setDate(picker, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    EXPECT_EQ(picker->date(), min);
    EXPECT_EQ(changed, 2) << "the same date again is no change";
}

// The keys the system keyboard shows for a field follow the field's keyboard type.
TEST_F(Keys, TheSystemKeyboardShowsTheKeysOfTheFieldsKeyboardType) {
    struct Case {
        int type;
        SystemKeyboard::Layer layer;
        bool letters, digits, point, done;
    };
    const Case cases[] = {
        {KeyboardTypeDefault, SystemKeyboard::Layer::Letters, true, false, false, false},
        {KeyboardTypeASCIICapable, SystemKeyboard::Layer::Letters, true, false, false, false},
        {KeyboardTypeNumbersAndPunctuation, SystemKeyboard::Layer::Symbols, false, true, true, false},
        {KeyboardTypeNumberPad, SystemKeyboard::Layer::NumberPad, false, true, false, true},
        {KeyboardTypePhonePad, SystemKeyboard::Layer::NumberPad, false, true, false, true},
        {KeyboardTypeDecimalPad, SystemKeyboard::Layer::DecimalPad, false, true, true, true},
    };
    auto* first = new TextField(Rect(10, 60, 300, 30), &window);
    SystemKeyboard* kb = window.keyboardArea()->systemKeyboard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto* field = new TextField(Rect(10, 100, 300, 30), &window);
        field->setKeyboardType(c.type);
        ASSERT_TRUE(first->becomeFirstResponder());
        ASSERT_TRUE(ui.tap(field));
        ASSERT_EQ(ui.keyboardView(), kb);
        EXPECT_EQ(kb->layer(), c.layer);
        const QStringList keys = kb->keyNames();
        EXPECT_EQ(keys.contains(QStringLiteral("q")), c.letters);
        EXPECT_EQ(keys.contains(QStringLiteral("7")), c.digits);
        EXPECT_EQ(keys.contains(QStringLiteral(".")), c.point);
        EXPECT_EQ(keys.contains(QStringLiteral("done")), c.done);
        EXPECT_TRUE(keys.contains(QStringLiteral("backspace")));
        if (c.type == KeyboardTypeDecimalPad) ui.record(QStringLiteral("ui_decimal_pad"));
        delete field;
    }
    // The letters' "123" opens the digits, and "ABC" brings the letters back.
    ASSERT_TRUE(ui.tap(first));
    ASSERT_TRUE(ui.tapKey(QStringLiteral("123")));
    EXPECT_EQ(kb->layer(), SystemKeyboard::Layer::Symbols);
    ASSERT_TRUE(ui.tapKey(QStringLiteral("4")));
    ASSERT_TRUE(ui.tapKey(QStringLiteral("ABC")));
    ASSERT_TRUE(ui.tapKey(QStringLiteral("k")));
    EXPECT_EQ(first->text(), QStringLiteral("4k"));
    // A type set while the field edits shows at once.
    first->setKeyboardType(KeyboardTypeNumberPad);
    EXPECT_EQ(kb->layer(), SystemKeyboard::Layer::NumberPad);
}

// A price typed on the decimal pad's drawn keys; "完成" puts the keyboard away, as the
// return of the letters does once the field has taken it, and as a tap elsewhere does.
TEST_F(Keys, TheKeyboardGoesAwayByItsDoneAndReturnKeysAndByATapElsewhere) {
    auto* price = new TextField(Rect(10, 100, 300, 30), &window);
    price->setNumberInput(2);
    auto* name = new TextField(Rect(10, 140, 300, 30), &window);
    int pressed = 0;
    QString read; // what the button's action reads of the price
    auto* button = new Button(ButtonType::Custom, Rect(10, 200, 100, 40), &window);
    button->setTitle(QStringLiteral("买入"));
    button->addTarget(ControlEventTouchUpInside, [&](Control*) {
        ++pressed;
        read = price->text();
    });

    ASSERT_TRUE(ui.tap(price));
    EXPECT_EQ(price->keyboardType(), KeyboardTypeDecimalPad);
    for (const char* k : {"1", "2", ".", "5", ".", "0", "9"}) ASSERT_TRUE(ui.tapKey(QString::fromLatin1(k))) << k;
    EXPECT_EQ(price->text(), QStringLiteral("12.50")) << "a second point and a third place are refused";
    ASSERT_TRUE(ui.tapKey(QStringLiteral("完成")));
    EXPECT_FALSE(price->isFirstResponder());
    EXPECT_FALSE(ui.keyboardShown());

    struct Agrees : TextFieldDelegate {
        bool answer = true;
        bool textFieldShouldReturn(TextField*) override { return answer; }
    } agrees;
    name->setDelegate(&agrees);
    for (bool answer : {false, true}) {
        agrees.answer = answer;
        ASSERT_TRUE(ui.tap(name));
        ASSERT_TRUE(ui.tapKey(QStringLiteral("return")));
        EXPECT_EQ(name->isFirstResponder(), !answer) << "a refused return keeps the field editing";
    }

    // A tap on a control elsewhere: the control acts on the normalised number, then the
    // editing ends.
    ASSERT_TRUE(ui.tap(price));
    price->setText(QString());
    ASSERT_TRUE(ui.tapKeys(QStringLiteral("007.")));
    ASSERT_TRUE(ui.tap(button));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(read, QStringLiteral("7"));
    EXPECT_FALSE(price->isFirstResponder());
    EXPECT_FALSE(ui.keyboardShown());
    // A tap on the empty window, and a tap on another field, which then edits.
    ASSERT_TRUE(ui.tap(price));
    ui.tapAt(Point(160, 300));
    EXPECT_FALSE(ui.keyboardShown());
    ASSERT_TRUE(ui.tap(price));
    ASSERT_TRUE(ui.tap(name));
    EXPECT_TRUE(name->isFirstResponder());
    EXPECT_TRUE(ui.keyboardShown());
    // A drag is no tap: the keyboard stays.
    ui.drag(Point(160, 300), Point(160, 250));
    EXPECT_TRUE(name->isFirstResponder());
}

// One filter for every edit of a number field: each is judged on the whole text it
// would leave, before the delegate hears of it.
TEST_F(Keys, ANumberFieldTakesOnlyEditsThatLeaveAnExactDecimal) {
    enum How { Type, Paste, LineInsert };
    struct Case {
        int places;
        How how;
        const char* before;
        const char* input;
        const char* after;
    };
    const Case cases[] = {
        {2, Type, "", "a9.00", "9.00"},        {2, Type, "", "9.799.00", "9.79"},
        {2, Type, "", "1e2", "12"},            {2, Type, "", "10.01.9x", "10.01"},
        {0, Type, "", "100.5", "1005"},        {2, Type, "", ".5", ".5"},
        {2, Paste, "", "9.799.00", ""},        {2, Paste, "", "1e2", ""},
        {2, Paste, "", " 12", ""},             {2, Paste, "", "-3", ""},
        {2, Paste, "", "10.5", "10.5"},        {2, Paste, "1", "0.25", "10.25"},
        {3, Paste, "10", ".125", "10.125"},    {2, Paste, "10", ".125", "10"},
        {2, LineInsert, "9", "x", "9"},        {2, LineInsert, "9", ".5", "9.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 '%3'").arg(c.places).arg(int(c.how)).arg(QString::fromLatin1(c.input)).toStdString());
        auto* f = new TextField(Rect(10, 100, 300, 30), &window);
        f->setNumberInput(c.places);
        f->setText(QString::fromLatin1(c.before));
        Veto veto;
        veto.refuse = QStringLiteral("\u0001"); // agrees to everything
        f->setDelegate(&veto);
        ASSERT_TRUE(f->becomeFirstResponder());
        f->setCursorPosition(int(f->text().size()));
        const QString input = QString::fromLatin1(c.input);
        if (c.how == Type) {
            ui.typeText(f, input);
        } else if (c.how == Paste) {
            QApplication::clipboard()->setText(input);
            QTest::keyClick(f->lineEdit(), Qt::Key_V, Qt::ControlModifier);
        } else {
            f->lineEdit()->insert(input); // an edit the line makes on its own (a menu, a drop)
        }
        EXPECT_EQ(f->text(), QString::fromLatin1(c.after));
        // The delegate hears only of the edits taken.
        if (c.how == Type)
            EXPECT_EQ(veto.offered.join(QString()), QString::fromLatin1(c.after));
        else
            EXPECT_EQ(veto.offered.size(), QString::fromLatin1(c.after) == QString::fromLatin1(c.before) ? 0 : 1);
        delete f;
    }
    // Ending the edit leaves the number the request carries.
    auto* f = new TextField(Rect(10, 100, 300, 30), &window);
    f->setNumberInput(2);
    ui.typeText(f, QStringLiteral("007."));
    EXPECT_EQ(f->numberText(), QStringLiteral("7"));
    f->resignFirstResponder();
    EXPECT_EQ(f->text(), QStringLiteral("7"));
    // Fewer places refuse the text already there.
    f->setText(QStringLiteral("1.234"));
    f->setNumberInput(2);
    EXPECT_EQ(f->text(), QString());
}

// The form of the field being edited moves up so that the field and its submit button
// clear the keyboard, and back when the keyboard goes.
TEST_F(Keys, AFormMovesUpSoItsFieldAndSubmitButtonClearTheKeyboard) {
    struct Case {
        qreal fieldY, buttonY;
        bool buttonClears; // false: both cannot fit, the field wins
        bool moves;
    };
    const Case cases[] = {{300, 360, true, true}, {150, 330, true, true}, {380, 1000, false, true}, {40, 120, true, false}};
    const qreal keyboardTop = 568 - 216;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldY);
        auto* page = new View(Rect(0, 64, 320, 455), &window);
        page->setAvoidsKeyboard(true);
        auto* field = new TextField(Rect(10, c.fieldY, 300, 30), page);
        field->setNumberInput(0);
        auto* submit = new Button(ButtonType::Custom, Rect(10, c.buttonY, 300, 30), page);
        submit->setTitle(QStringLiteral("买入"));
        submit->setKeptAboveKeyboard(true);
        ASSERT_TRUE(ui.tap(field));
        const Rect f = field->convertRectToView(field->bounds(), nullptr);
        const Rect b = submit->convertRectToView(submit->bounds(), nullptr);
        EXPECT_LE(f.bottom(), keyboardTop);
        EXPECT_GE(f.top(), page->frame().top()) << "the field stays below the page's top";
        EXPECT_EQ(b.bottom() <= keyboardTop, c.buttonClears);
        EXPECT_EQ(page->bounds().top() > 0, c.moves);
        EXPECT_EQ(page->frame(), Rect(0, 64, 320, 455)) << "the page stays where it is; its content moves";
        if (c.moves && c.buttonClears) {
            // What shows above the keyboard takes the finger.
            View* hit = window.hitTest(b.center());
            EXPECT_TRUE(hit && hit->isDescendantOfView(submit));
            ui.record(QStringLiteral("ui_form_above_keyboard"));
        }
        ASSERT_TRUE(ui.tapKey(QStringLiteral("done")));
        EXPECT_EQ(page->bounds().topLeft(), Point(0, 0));
        delete page;
    }
    // A page that goes while its field edits is not moved back on its way out.
    auto* page = new View(Rect(0, 64, 320, 455), &window);
    page->setAvoidsKeyboard(true);
    auto* field = new TextField(Rect(10, 400, 300, 30), page);
    ASSERT_TRUE(ui.tap(field));
    ASSERT_GT(window.keyboardArea()->avoidingShift(), 0);
    delete page;
    EXPECT_FALSE(ui.keyboardShown());
    EXPECT_EQ(window.keyboardArea()->avoidingView(), nullptr);
}

// The date wheels show their rows and turn by a drag, a tap and the mouse wheel.
TEST_F(Keys, DatePickerWheelsTurnByADragATapAndTheMouseWheel) {
    auto* picker = new DatePicker(Rect(0, 352, 320, 216), &window);
    picker->setDatePickerMode(DatePickerMode::Date);
    picker->setDate(QDateTime(QDate(2026, 3, 8), QTime(0, 0)));
    int changed = 0;
    picker->addTarget(ControlEventValueChanged, [&](Control*) { ++changed; });
    ASSERT_EQ(picker->columns().size(), 3);
    EXPECT_EQ(picker->rowText(2, 0), QStringLiteral("8日"));
    EXPECT_EQ(picker->rowText(2, -2), QStringLiteral("6日")) << "the rows before and after the band show";
    EXPECT_EQ(picker->rowText(1, 1), QStringLiteral("4月"));
    ui.record(QStringLiteral("ui_date_picker"));

    auto centre = [&](int column, qreal dy) {
        const auto [x, w] = picker->columnSpan(column);
        return picker->convertToWindow(Point(x + w / 2, picker->bandTop() + DatePicker::kRowHeight / 2 + dy));
    };
    // Two rows up under the finger: two days later.
    ui.drag(centre(2, 0), centre(2, -2 * DatePicker::kRowHeight));
    EXPECT_EQ(picker->date().date(), QDate(2026, 3, 10));
    // A tap on the month below the band; the day stays within the month.
    picker->setDate(QDateTime(QDate(2026, 1, 31), QTime(0, 0)));
    ui.tapAt(centre(1, DatePicker::kRowHeight));
    EXPECT_EQ(picker->date().date(), QDate(2026, 2, 28));
    // The mouse wheel turned back a notch over the year.
    const Point at = picker->convertFromWindow(centre(0, 0));
    QWheelEvent wheel(at, picker->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(picker, &wheel);
    EXPECT_EQ(picker->date().date(), QDate(2025, 2, 28));
    EXPECT_EQ(changed, 3);
}

} // namespace

