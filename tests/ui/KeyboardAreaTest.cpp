// The window's keyboard area, the system keyboard stand-in, and the picker,
// toolbar, page control and activity indicator views.
#include "platform/Clock.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Toolbar.h"
#include "uidriver/UiDriver.h"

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
    ui.screenshot(QStringLiteral("ui_system_keyboard"));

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

} // namespace

