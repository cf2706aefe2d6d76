// The contract sheet: confirm ends it only once the box is ticked, touches count
// only where they began, and the measures follow the page width.
#include "platform/ui/Screen.h"
#include "widgets/contract/AxSignContractView.h"
#include "support/WidgetFixture.h"

using namespace ax;
using axtest::WidgetPhone;

namespace {

struct Ends : AxSignContractViewDelegate {
    QList<qint64> indexes;
    void signContractViewDissmissWithButtonIndex(AxSignContractView*, qint64 i) override { indexes << i; }
};

struct Contract : WidgetPhone {
    Ends ends;
    QPointer<AxSignContractView> sheet;
    Contract() {
        auto* v = new AxSignContractView(axp::Rect());
        v->setTitle(QStringLiteral("风险揭示书"));
        v->setContent(QStringLiteral("一、投资有风险，入市需谨慎。").repeated(20));
        v->setDelegate(&ends);
        sheet = v;
    }
    void tapIn(const axp::Rect& r) { ui.tapAt(r.center()); }
    void drag(const axp::Rect& from, const axp::Rect& to) {
        window.sendTouch(axp::TouchPhase::Began, from.center());
        window.sendTouch(axp::TouchPhase::Ended, to.center());
    }
};

TEST_F(Contract, ConfirmEndsOnlyAfterTheBoxIsTicked) {
    sheet->setPrompt(QStringLiteral("我已详细阅读,并完全接受上述条款"));
    sheet->showContract();
    ASSERT_EQ(sheet->superview(), &window);
    EXPECT_EQ(sheet->frame(), axp::Rect(0, 0, 320, 568));
    ui.record(QStringLiteral("widgets_contract_unticked"));

    tapIn(sheet->rcBtn1());
    EXPECT_FALSE(sheet.isNull()) << "confirm does nothing before the tick";
    tapIn(sheet->rcCheck());
    tapIn(sheet->rcCheck());
    EXPECT_FALSE(sheet->checked()) << "ticking twice unticks";
    drag(sheet->rcCheck(), sheet->rcBtn1()); // began on the box, ended on confirm
    EXPECT_FALSE(sheet->checked());
    EXPECT_TRUE(ends.indexes.isEmpty());

    tapIn(sheet->rcCheck());
    EXPECT_TRUE(sheet->checked());
    ui.record(QStringLiteral("widgets_contract_ticked"));
    tapIn(sheet->rcBtn1());
    ui.settle();
    EXPECT_EQ(ends.indexes, (QList<qint64>{0}));
    EXPECT_TRUE(sheet.isNull()) << "the sheet removes itself";
}

TEST_F(Contract, WithoutAPromptOnlyCancelEnds) {
    sheet->showContract();
    EXPECT_TRUE(sheet->rcCheck().isEmpty());
    tapIn(sheet->rcBtn1());
    EXPECT_TRUE(ends.indexes.isEmpty());
    axp::Touch a, b;
    a.windowLocation = b.windowLocation = sheet->rcBtn2().center();
    sheet->touchesBegan({a, b});
    sheet->touchesEnded({a, b});
    EXPECT_TRUE(ends.indexes.isEmpty()) << "two fingers are ignored";
    tapIn(sheet->rcBtn2());
    ui.settle();
    EXPECT_EQ(ends.indexes, (QList<qint64>{1}));
}

TEST(ContractMeasures, FollowThePageWidth) {
    axp::Screen::main().configure(axp::Size(375, 667));
    {
        AxSignContractView v{axp::Rect()};
        EXPECT_DOUBLE_EQ(AxSignContractView::sheetLeft(), 17.578125);
        EXPECT_DOUBLE_EQ(AxSignContractView::sheetWidth(), 339.84375);
        EXPECT_EQ(v.scrollView()->frame(), axp::Rect(32.578125, 130, 309.84375, 244));
    }
    axp::Screen::main().configure(axp::Size(320, 568));
}

} // namespace
