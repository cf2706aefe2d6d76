// The history-day popup of the stock page's landscape chart draws each day of its picker
// whole in its column ("2026年11月18日周三", not "2026年11月18…"), at scale 1 and at scale 2.
#include "Screens.h"

#include "platform/ui/PickerView.h"
#include "platform/ui/Render.h"
#include "platform/ui/Text.h"
#include "quote/chart/AxKlineDataPackHD.h"
#include "quote/stock/AxQuoteSettingView.h"
#include "quote/stock/landscape/AxNewCompositeHorizontalController.h"

#include <QFontMetricsF>
#include <QImage>

using namespace ax;

namespace {

const AxCodeInfo kPickedStock(QStringLiteral("600000"), 0x1101);

class HistoryDayPicker : public screenstest::Screens {
protected:
    bool tapIn(axp::View* in, const QString& text)
    {
        for (axp::View* v : driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == text && v->isDescendantOfView(in); }))
            if (driver->tap(v))
                return true;
        return false;
    }
};

} // namespace

TEST_F(HistoryDayPicker, EachDayIsDrawnWholeInItsColumnAtScaleOneAndTwo)
{
    launchScreens();
    AxNewCompositePage* page = openStock(kPickedStock);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(driver->tap(page->headView()->headChartView()->container()));
    ASSERT_TRUE(waitFor([&] { return page->horizontalController() != nullptr; }));
    AxNewCompositeHorizontalController* screen = page->horizontalController();
    ASSERT_TRUE(tapIn(screen, QStringLiteral("日K")));
    AxKlineDataPackHD& k = screen->compositeNetEvent().klineDataPack();
    ASSERT_TRUE(waitFor([&] { return k.period() == kPeriodDay && k.pointNum() > 5 && !k.isRequesting(); }));
    // A day bar held, then the history pages: the picker of the days.
    k.setFocuseIndex(k.pointNum() - 3);
    screen->changeTabbar(0);
    ASSERT_TRUE(driver->tap(screen->historyBtn()));
    ASSERT_TRUE(screen->settingView() && screen->settingView()->type() == 2);
    axp::PickerView* picker = screen->settingView()->hisSelView()->picker();
    ASSERT_TRUE(picker && picker->window());
    driver->settle();
    const int selected = picker->selectedRowInComponent(0);
    ASSERT_GE(selected, 1);
    driver->record(QStringLiteral("history_day_picker"), screen->settingView());

    for (const qreal scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const QImage drawn = axp::renderToImage(picker, scale);
        ASSERT_FALSE(drawn.isNull());
        // The selected day and the one above it, each in its cell.
        for (const int offset : {0, -1}) {
            const int row = selected + offset;
            const QString title = picker->titleForRow(row, 0);
            ASSERT_TRUE(title.contains(QStringLiteral("年")) && title.contains(QStringLiteral("周"))) << title.toStdString();
            const axp::Rect cell = picker->titleCell(0, offset);
            const QFont font = picker->titleFont(row, 0);
            // Whole: the title as drawn needs no more than its cell, so nothing is cut off.
            const QFontMetricsF fm(font);
            EXPECT_LE(fm.horizontalAdvance(title), cell.width()) << title.toStdString() << " is cut to "
                                                                 << fm.elidedText(title, Qt::ElideRight, cell.width()).toStdString();
            EXPECT_EQ(fm.elidedText(title, Qt::ElideRight, cell.width()), title);
            // And its ink (the picker's text colours, black and the grey of the rows around)
            // stays inside the cell at this scale: no glyph runs into the edge where the
            // cell's clip would cut it.
            int left = -1, right = -1;
            for (int x = int(cell.x() * scale); x < int((cell.x() + cell.width()) * scale) && x < drawn.width(); ++x)
                for (int y = int((cell.y() + 3) * scale); y < int((cell.y() + cell.height() - 3) * scale) && y < drawn.height(); ++y)
                    if (qAlpha(drawn.pixel(x, y)) > 0 && qGray(drawn.pixel(x, y)) < 200) {
                        if (left < 0)
                            left = x;
                        right = x;
                        break;
                    }
            ASSERT_GE(left, 0) << "no title drawn in row " << row;
            EXPECT_GT(left, int(cell.x() * scale)) << title.toStdString();
            EXPECT_LT(right, int((cell.x() + cell.width()) * scale) - 1) << title.toStdString();
        }
    }
}
