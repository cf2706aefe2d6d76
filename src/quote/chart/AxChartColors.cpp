#include "quote/chart/AxChartColors.h"

#include "config/AxConfigrationHelpers.h"

namespace ax {

namespace {
void take(QColor& c, const char* block)
{
    if (AxConfigrationHelpers::valueOfCSS(QString::fromLatin1(block), QStringLiteral("fc")))
        c = AxConfigrationHelpers::uiColorOfCSS(QString::fromLatin1(block), QStringLiteral("fc"));
}
} // namespace

AxChartColors AxChartColors::fromStyleSheet()
{
    AxChartColors c;
    take(c.bound, "qbound");
    take(c.rise, "qrise");
    take(c.stable, "qstable");
    take(c.fall, "qfall");
    take(c.line[0], "qline0");
    take(c.line[1], "qline1");
    take(c.line[2], "qline2");
    take(c.line[3], "qline3");
    take(c.amount, "qamount");
    take(c.time, "qtime");
    take(c.focus, "qfocus");
    take(c.overlay, "qoverlay");
    return c;
}

} // namespace ax
