// Check boxes, radio groups, the single-choice list and the custom button's touches
// and icon cycle, through the UI driver.
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/button/AxCustomButton.h"
#include "widgets/button/AxRadioButton.h"
#include "widgets/button/AxSingleBox.h"
#include "platform/ui/Text.h"
#include "support/WidgetFixture.h"

#include <memory>

using namespace ax;
using axtest::WidgetPhone;

namespace {

struct Taps : AxCheckBoxWidgetsDelegate, AxRadioButtonDelegate, AxCustomButtonTouchesDelegate, AxSingleBoxDelegate {
    int boxTaps = 0;
    QStringList choices;
    QStringList touches;
    QList<int> rows;
    void onCheckBoxClick(AxCheckBoxWidgets*) override { ++boxTaps; }
    void didSelectedRadioButtonGroupId(AxRadioButton* b, const QString& g) override {
        choices << g + QLatin1Char(':') + b->currentTitle();
    }
    void buttonTouchedDown(qint64 tag) override { touches << QStringLiteral("down%1").arg(tag); }
    void buttonTouchedUpInside(qint64 tag) override { touches << QStringLiteral("up%1").arg(tag); }
    void singleBoxSelectedTagResultTag(qint64, int row) override { rows << row; }
};

struct Buttons : WidgetPhone {
    Taps taps;
    Buttons() { AxRadioButton::removeFormRaidoDic(); }
    AxRadioButton* radio(const QString& group, const QString& title, qreal x, axp::View* parent) {
        auto* b = new AxRadioButton(&taps, group, parent);
        b->setFrame(axp::Rect(x, 100, 60, 80));
        b->setTitle(title);
        return b;
    }
};

TEST_F(Buttons, CheckBoxTicksAndUnticksOnlyWithRepeatAndReportsEveryTap) {
    auto* box = new AxCheckBoxWidgets(axp::Rect(10, 100, 200, 30), &window);
    auto* sticky = new AxCheckBoxWidgets(axp::Rect(10, 150, 200, 30), false, &window);
    box->setDeletegate(&taps);
    sticky->setDeletegate(&taps);
    box->setTitle(QStringLiteral("同意"));

    ASSERT_TRUE(ui.tap(box));
    EXPECT_TRUE(box->isChecked());
    ASSERT_TRUE(ui.tap(box));
    EXPECT_FALSE(box->isChecked()) << "repeat unticks";
    ui.tap(sticky);
    ui.tap(sticky);
    EXPECT_TRUE(sticky->isChecked()) << "without repeat a second tap keeps the tick";
    EXPECT_EQ(taps.boxTaps, 4);
    sticky->setIsChecked(false);
    EXPECT_EQ(taps.boxTaps, 4) << "setIsChecked does not call the delegate";
}

TEST_F(Buttons, ALongCheckBoxTitleWrapsBesideTheTickWithinTheBox) {
    const QString consent = QStringLiteral("本人确认已阅读并理解上述所有协议,具有相应的风险承受能力,充分了解并自愿接受所选择的服务内容");
    auto* box = new AxCheckBoxWidgets(axp::Rect(10, 100, 300, 54), &window);
    box->setTitle(consent);
    box->titleLabel()->setFont(axp::Font::systemFont(12));
    box->layoutIfNeeded();
    const axp::Rect title = box->titleLabel()->frame();
    const qreal oneLine = axp::sizeOfText(consent, box->titleLabel()->font()).height();
    // Several lines, all inside the box and right of the tick.
    EXPECT_GT(title.height(), oneLine * 1.5);
    EXPECT_LE(title.bottom(), box->bounds().bottom());
    EXPECT_LE(title.right(), box->bounds().right());
    EXPECT_GE(title.x(), box->imageView()->frame().right());
    EXPECT_GE(axp::sizeOfText(consent, box->titleLabel()->font(), title.width(), axp::LineBreakMode::CharWrap).height(),
              title.height() - 0.5);
}

TEST_F(Buttons, RadioGroupIsExclusiveAcrossPagesAndTellsOnlyRealChoices) {
    auto* pageA = new axp::View(axp::Rect(0, 20, 320, 200), &window);
    auto* pageB = new axp::View(axp::Rect(0, 240, 320, 200), &window);
    AxRadioButton* a1 = radio(QStringLiteral("g"), QStringLiteral("A1"), 0, pageA);
    AxRadioButton* a2 = radio(QStringLiteral("g"), QStringLiteral("A2"), 100, pageA);
    AxRadioButton* b1 = radio(QStringLiteral("g"), QStringLiteral("B1"), 0, pageB);
    AxRadioButton* other = radio(QStringLiteral("h"), QStringLiteral("H"), 200, pageB);
    for (auto* b : {a1, a2, b1, other}) b->setBorderWidth(1);

    ASSERT_TRUE(ui.tap(a1));
    ui.tap(other);
    EXPECT_TRUE(a1->checked() && a1->isSelected());
    EXPECT_TRUE(other->checked()) << "another group is not touched";
    ui.tap(b1);
    EXPECT_TRUE(b1->checked());
    EXPECT_FALSE(a1->checked()) << "the same group id on another page excludes";
    EXPECT_FALSE(a1->isSelected());
    EXPECT_EQ(b1->borderColor(), QColor(Qt::red));
    EXPECT_EQ(a1->borderColor().alpha(), 0);

    ui.tap(b1); // already the choice: nothing
    b1->setChecked(false); // unchecks without telling
    EXPECT_FALSE(b1->checked());
    a2->setChecked(true); // a choice made by code is told too
    EXPECT_EQ(taps.choices, (QStringList{"g:A1", "h:H", "g:B1", "g:A2"}));

    // A page that goes away takes its buttons out of the group.
    delete pageA;
    EXPECT_EQ(AxRadioButton::groupMembers(QStringLiteral("g")), (QList<AxRadioButton*>{b1}));
    ui.tap(b1);
    EXPECT_TRUE(b1->checked());
    AxRadioButton::removeFormRaidoDic();
    EXPECT_TRUE(AxRadioButton::groupMembers(QStringLiteral("g")).isEmpty());
}

TEST_F(Buttons, RadioButtonPutsItsImageAboveItsTitle) {
    auto* b = radio(QStringLiteral("g"), QStringLiteral("买入"), 0, &window);
    b->setFrame(axp::Rect(0, 100, 81, 100));
    EXPECT_EQ(b->imageRectForContentRect(b->bounds()), axp::Rect(20, 8, 41, 41));
    EXPECT_EQ(b->titleRectForContentRect(b->bounds()), axp::Rect(20, 54, 41, 46));
}

TEST_F(Buttons, CustomButtonCyclesItsIconsSkippingTheNeutralOneAndReportsTouches) {
    auto* b = new AxCustomButton(axp::Rect(10, 100, 100, 40), &window);
    b->setTag(7);
    b->setTitle(QStringLiteral("涨幅"));
    b->setCustomButtonType(AxCustomButton::CyclingIcon);
    b->setTouchesdelegate(&taps);
    const QList<axp::Image> icons = {axp::Image::withColor(Qt::gray, {8, 8}), axp::Image::withColor(Qt::red, {8, 8}),
                                     axp::Image::withColor(Qt::green, {8, 8})};
    b->setIconImgArray(icons, 0);
    QList<qint64> states{b->iconImgState()};
    for (int i = 0; i < 4; ++i) {
        ui.tap(b);
        states << b->iconImgState();
    }
    EXPECT_EQ(states, (QList<qint64>{0, 1, 2, 1, 2}));
    EXPECT_EQ(taps.touches.mid(0, 2), (QStringList{"down7", "up7"}));

    auto* counter = new AxCustomButton(axp::Rect(10, 200, 100, 40), &window);
    counter->setCustomButtonType(AxCustomButton::CyclingIcon);
    ui.tap(counter);
    ui.tap(counter);
    EXPECT_EQ(counter->iconImgState(), 2) << "without icons the state counts taps";
}

TEST_F(Buttons, PressedColourButtonShowsItsSelectColourOnlyWhileTouched) {
    auto* b = new AxCustomButtonNormal(axp::Rect(10, 100, 100, 40), &window);
    b->setBackgroundColor(QStringLiteral("#112233"), QStringLiteral("#445566"));
    EXPECT_EQ(b->backgroundColor(), QColor("#112233"));
    window.sendTouch(axp::TouchPhase::Began, b->convertToWindow(b->bounds().center()));
    EXPECT_EQ(b->backgroundColor(), QColor("#445566"));
    window.sendTouch(axp::TouchPhase::Ended, axp::Point(300, 500));
    EXPECT_EQ(b->backgroundColor(), QColor("#112233")) << "touch up outside restores";
}

TEST_F(Buttons, SingleChoiceListChoosesOneRowAndIgnoresTheChosenOne) {
    auto* list = new AxSingleBox(axp::Rect(0, 100, 320, 120),
                                 {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}, &window);
    list->setDelegate(&taps);
    ASSERT_EQ(list->boxArray().size(), 4);
    EXPECT_EQ(list->boxArray()[3]->frame(), axp::Rect(0, 89.5, 320, 30));
    ui.tap(list->boxArray()[2]);
    ui.tap(list->boxArray()[2]);
    ui.tap(list->boxArray()[0]);
    EXPECT_EQ(taps.rows, (QList<int>{2, 0}));
    EXPECT_TRUE(list->boxArray()[0]->isChecked());
    EXPECT_FALSE(list->boxArray()[2]->isChecked());
}

TEST_F(Buttons, DelegatesAreNotKeptAlive) {
    auto gone = std::make_unique<Taps>();
    auto* b = new AxCustomButton(axp::Rect(10, 100, 100, 40), &window);
    auto* r = new AxRadioButton(gone.get(), QStringLiteral("g"), &window);
    r->setFrame(axp::Rect(150, 100, 60, 60));
    b->setTouchesdelegate(gone.get());
    gone.reset();
    EXPECT_EQ(b->touchesdelegate(), nullptr);
    ui.tap(b); // must not reach the destroyed delegate
    ui.tap(r);
    EXPECT_TRUE(r->checked());
}

} // namespace
