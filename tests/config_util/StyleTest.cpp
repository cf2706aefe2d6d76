// Style sheet dialect, class lookups and colour texts.
#include "config/AxCssProc.h"
#include "config/AxStyle.h"
#include "config/AxViewGeometry.h"
#include "support/TestSandbox.h"
#include "platform/Sandbox.h"
#include <gtest/gtest.h>

using namespace ax;

TEST(Style, ColourTexts) {
    struct Case { const char* text; std::uint32_t argb; };
    const std::vector<Case> cases{
        {"#FF0000", 0xFFFF0000}, {"#FF000080", 0x80FF0000}, {"#00ff0080", 0x8000FF00},
        {"#F00", 0xFFFF0000},     // too short: the red fallback
        {"Red", 0xFFFF0000},      // names are case-sensitive
        {"teal", 0xFF008080},     {"orange", 0xFFFFA500},
        {"clear", 0x00000000},    {"", 0x00000000},
        {"#12ZZ5678", 0x12000000}, // reading stops at the first non-hex digit: 0x12 is the alpha
    };
    for (const auto& c : cases)
        EXPECT_EQ(AxStyle::uiColorFromString(c.text).argb(), c.argb) << c.text;
    EXPECT_EQ(AxStyle::systemFontOfSize(14).family, "Helvetica Neue");
}

TEST(Style, SheetLookups) {
    auto sheet = AxCssProc::initWithText(
        "navbarbg { fc : navy ; bc:#112233; }\n"
        "quotemodel{bg: teal;}\n"
        "later { fc: #ABCDEF }\n"
        "empty {}\n");
    ASSERT_TRUE(sheet->source());
    EXPECT_EQ(sheet->valueOfCSS("navbarbg", "fc"), QString("#000080")); // spaces gone, name replaced
    EXPECT_EQ(sheet->valueOfCSS("navbarbg", "bc"), QString("#112233"));
    EXPECT_EQ(sheet->valueOfCSS("quotemodel", "bg"), QString("teal"));  // not a colour property
    EXPECT_EQ(sheet->valueOfCSS("navbarbg", "font-color"), std::nullopt); // forms are not folded
    EXPECT_EQ(sheet->valueOfCSS("nosuch", "fc"), std::nullopt);
    // The last listed class with a block decides, even when it lacks the property.
    EXPECT_EQ(sheet->valueOfCSS("navbarbg, later", "fc"), QString("#ABCDEF"));
    EXPECT_EQ(sheet->valueOfCSS("later,nosuch", "fc"), QString("#ABCDEF"));
    EXPECT_EQ(sheet->valueOfCSS("navbarbg,quotemodel", "fc"), std::nullopt);
    EXPECT_EQ(sheet->getColorProperty("navbarbg", 1).argb(), 0xFF112233u);
    EXPECT_EQ(sheet->getColorProperty("nosuch", 0), AxColor::black());

    EXPECT_EQ(sheet->addCSSItem("fc: red;"), "unuse0000");
    EXPECT_EQ(sheet->addCSSItem("fc: blue;"), "unuse0001");
    EXPECT_EQ(sheet->valueOfCSS("unuse0001", "fc"), QString("#0000FF"));
}

TEST(Style, MalformedOrMissingSheetsHaveNoBlocks) {
    for (const char* text : {"", "no braces at all", "{}", "name { novalue }"})
        EXPECT_FALSE(AxCssProc::initWithText(text)->source()) << text;
    EXPECT_FALSE(AxCssProc::initWithFileName("/nonexistent/styles.css")->source());
}

TEST(Style, ShippedSheetDefinesTheClassesAskedFor) {
    axtest::TestSandbox sandbox;
    auto sheet = AxCssProc::initWithFileName(axp::Sandbox::bundleDir() + "/styles.css");
    ASSERT_TRUE(sheet->source());
    for (const char* cls : {"navbarbg", "select_text_color", "actioncss", "appbackbg", "qrise", "qfall", "tradevalue"})
        EXPECT_TRUE(sheet->valueOfCSS(cls, "fc").has_value()) << cls;
    for (const char* cls : {"info_table_selectcolor", "quotetableselectcolor"})
        EXPECT_TRUE(sheet->valueOfCSS(cls, "bc").has_value()) << cls;
    EXPECT_EQ(sheet->valueOfCSS("titlewhite", "fc"), QString("#FFFFFF"));
}

TEST(Style, FrameTextScalesXAndWidthToThePage) {
    EXPECT_EQ(frameFromFrameString("10,20,100,30", 375), QRectF(11.71875, 20, 117.1875, 30));
    EXPECT_EQ(frameFromFrameString("10,20", 375), QRectF(11.71875, 20, 0, 0));
    EXPECT_EQ(frameFromFrameString("", 320), QRectF(0, 0, 0, 0));
}
