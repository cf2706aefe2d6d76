// The indicator settings page and the indicator switch lists: range checks of the
// parameter fields, every key written on "确定", indicators without parameters, and
// the chart-type numbers the lists report. Screenshot under $AX_TEST_ARTIFACTS.
#include "config/AxConfigration.h"
#include "platform/Clock.h"
#include "platform/ui/Window.h"
#include "quote/stock/AxKlineSettingViews.h"
#include "support/TestSandbox.h"
#include "uidriver/UiDriver.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace ax;

namespace {

struct Host : AxKlineSettingDelegate, AxKLineSwitchDelegate {
    std::int64_t selectedIndicatrix() override { return selected; }
    void indicatrixSelectedWithIndex(std::int64_t i) override { confirmed.push_back(i); }
    void swithChartType(std::int64_t t) override { types.push_back(t); }
    std::int64_t selected = 1;
    std::vector<std::int64_t> confirmed, types;
};

struct SettingsTest : ::testing::Test {
    void SetUp() override
    {
        AxConfigration::resetForTesting();
        AxConfigration::sharedManager().loadConfigData();
        window.makeKeyAndVisible();
    }
    void TearDown() override { AxConfigration::resetForTesting(); }
    void type(IDXEditView* f, const QString& text)
    {
        f->editField()->becomeFirstResponder();
        f->editField()->setText(QString());
        ui.typeText(f->editField(), text);
        f->editField()->resignFirstResponder();
        ui.settle();
    }
    axtest::TestSandbox sandbox;
    axp::ScopedVirtualClock vclock;
    axp::Window window;
    axtest::UiDriver ui{&window};
    Host host;
};

} // namespace

TEST_F(SettingsTest, MacdFieldsRefuseOutOfRangeAndConfirmWritesEveryKey)
{
    AxConfigration::writeConfigWithKey(QStringLiteral("rsi_param"), QStringLiteral("7,14,21"));
    auto* page = new QuoteKlineSettingPage(axp::Rect(0, 40, 480, 243), &window);
    page->setDelegate(&host);
    page->setFocusIndex(1);
    EXPECT_EQ(page->idxSelectBtn()->currentTitle(), QStringLiteral("MACD"));
    IDXEditView* longField = page->idxField(1);
    EXPECT_EQ(longField->paramLabel(), QStringLiteral("长期"));
    EXPECT_EQ(longField->text(), QStringLiteral("26"));
    type(longField, QStringLiteral("120"));
    EXPECT_EQ(longField->lastMessage(), QStringLiteral("输入参数超出最大值:40 ,请重新输入参数！"));
    EXPECT_EQ(longField->text(), QStringLiteral("26"));
    type(longField, QStringLiteral("1"));
    EXPECT_EQ(longField->lastMessage(), QStringLiteral("输入参数超出最小值:2 ,请重新输入参数！"));
    EXPECT_EQ(longField->text(), QStringLiteral("26"));
    type(longField, QStringLiteral("030"));
    EXPECT_EQ(longField->text(), QStringLiteral("30"));
    ui.record(QStringLiteral("kline_settings"), page);

    ui.advance(3100); // the toast goes
    ASSERT_TRUE(ui.tap(page->idxConfirmBtn()));
    EXPECT_EQ(host.confirmed, std::vector<std::int64_t>{1});
    const std::pair<const char*, const char*> written[] = {
        {"ma_param", "5,10,30"},   {"macd_param", "12,30,9"}, {"kdj_param", "9,3,3"},   {"rsi_param", "7,14,21"},
        {"wr_param", "14,28"},     {"psy_param", "12,6"},     {"bias_param", "6,12,24"}, {"vr_param", "24"},
        {"boll_param", "20,2"},    {"dma_param", "10,50,10"}, {"dmi_param", "14,7"},     {"volhs_param", "5,10"},
        {"cci_param", "14"},
    };
    for (const auto& [key, value] : written)
        EXPECT_EQ(AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString(), QString::fromLatin1(value)) << key;
    delete page;
}

TEST_F(SettingsTest, IndicatorsShowTheirOwnFields)
{
    auto* page = new QuoteKlineSettingPage(axp::Rect(0, 40, 480, 243), &window);
    EXPECT_EQ(page->idxNameArray().size(), 15);
    page->setFocusIndex(10); // OBV
    EXPECT_FALSE(page->textLabel()->isHidden());
    EXPECT_FALSE(page->idxSettingBtn()->isEnabled());
    page->setFocusIndex(3); // WR
    EXPECT_TRUE(page->textLabel()->isHidden());
    EXPECT_FALSE(page->idxField(0)->isHidden());
    EXPECT_FALSE(page->idxField(1)->isHidden());
    EXPECT_TRUE(page->idxField(2)->isHidden());
    EXPECT_EQ(page->idxField(0)->paramLabel(), QStringLiteral("短期"));
    EXPECT_EQ(page->idxField(1)->paramLabel(), QStringLiteral("长期"));
    EXPECT_EQ(QuoteKlineSettingPage::getFocusIndexWithTitle(QStringLiteral("成交额")), 15);
    EXPECT_EQ(QuoteKlineSettingPage::getTitleWithIdxType(9), QStringLiteral("BOLL"));
    delete page;
}

TEST_F(SettingsTest, SwitchListsReportChartTypes)
{
    auto* lists = new AxKLineSwitchView(axp::Rect(0, 0, 60, 280), &window);
    lists->setDelegate(&host);
    lists->setUpArray({QStringLiteral("不复权"), QStringLiteral("前复权"), QStringLiteral("后复权")});
    lists->setDownArray(QuoteKlineSettingPage::idxArrayForLayout(0));
    ui.settle();
    EXPECT_EQ(lists->klineIdxType(), 16);
    EXPECT_EQ(lists->rowColor(true, 0), QColor(0xf2, 0x49, 0x57));
    // The rows' labels pass touches to their cells.
    ui.tap(QStringLiteral("前复权"));
    ui.tap(QStringLiteral("KDJ"));
    EXPECT_EQ(host.types, (std::vector<std::int64_t>{17, 4}));
    EXPECT_EQ(lists->rowColor(false, 2), QColor(0xf2, 0x49, 0x57));
    EXPECT_EQ(lists->rowColor(false, 0), QColor(0x45, 0x45, 0x45));
    // What the rows draw: each a switch cell whose label fills it in the row's colour.
    for (auto [row, text, color] : {std::tuple{0, "成交量", QColor(0x45, 0x45, 0x45)}, std::tuple{2, "KDJ", QColor(0xf2, 0x49, 0x57)}}) {
        auto* cell = qobject_cast<AxKLineSwitchViewCell*>(lists->downTableView()->cellForRowAtIndexPath(axp::IndexPath{0, row}));
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->label()->text(), QString::fromUtf8(text));
        EXPECT_EQ(cell->label()->textColor(), color);
        EXPECT_EQ(cell->label()->frame().size(), cell->contentView()->frame().size());
    }
    lists->reloadSwithView(9);
    EXPECT_EQ(lists->rowColor(false, 5), QColor(0xf2, 0x49, 0x57));
    lists->hideChuquanView();
    EXPECT_TRUE(lists->upTableView()->isHidden());
    EXPECT_EQ(lists->downTableView()->frame().height(), 280);
    delete lists;
}
