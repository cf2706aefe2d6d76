#include "config/AxStyle.h"
#include <QHash>
#include <cmath>

namespace ax {

namespace {
const QHash<QString, QString>& colorNames() {
    static const QHash<QString, QString> table{
        {QStringLiteral("aqua"), QStringLiteral("#00FFFF")},   {QStringLiteral("black"), QStringLiteral("#000000")},
        {QStringLiteral("blue"), QStringLiteral("#0000FF")},   {QStringLiteral("fuchsia"), QStringLiteral("#FF00FF")},
        {QStringLiteral("gray"), QStringLiteral("#808080")},   {QStringLiteral("green"), QStringLiteral("#008000")},
        {QStringLiteral("lime"), QStringLiteral("#00FF00")},   {QStringLiteral("maroon"), QStringLiteral("#800000")},
        {QStringLiteral("navy"), QStringLiteral("#000080")},   {QStringLiteral("olive"), QStringLiteral("#808000")},
        {QStringLiteral("orange"), QStringLiteral("#FFA500")}, {QStringLiteral("purple"), QStringLiteral("#800080")},
        {QStringLiteral("red"), QStringLiteral("#FF0000")},    {QStringLiteral("silver"), QStringLiteral("#C0C0C0")},
        {QStringLiteral("teal"), QStringLiteral("#008080")},   {QStringLiteral("white"), QStringLiteral("#FFFFFF")},
        {QStringLiteral("yellow"), QStringLiteral("#FFFF00")}, {QStringLiteral("clear"), QStringLiteral("#00000000")},
    };
    return table;
}

int hexDigit(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}
} // namespace

std::uint32_t AxColor::argb() const {
    auto ch = [](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return (ch(alpha) << 24) | (ch(red) << 16) | (ch(green) << 8) | ch(blue);
}

std::optional<QString> AxStyle::hexOfColorName(const QString& name) {
    auto it = colorNames().constFind(name);
    if (it == colorNames().constEnd()) return std::nullopt;
    return it.value();
}

AxColor AxStyle::uiColorFromString(const QString& text) {
    if (text.isEmpty()) return AxColor::clear();
    QString s = hexOfColorName(text).value_or(text);
    if (s.startsWith(QLatin1Char('#'))) {
        if (s.size() == 7) s += QLatin1String("FF");
        if (s.size() == 9) {
            // One hexadecimal number; reading stops at the first non-digit.
            std::uint32_t v = 0;
            for (int i = 1; i < 9; ++i) {
                const int d = hexDigit(s[i]);
                if (d < 0) break;
                v = (v << 4) | std::uint32_t(d);
            }
            return {((v >> 24) & 0xFF) / 255.0, ((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0,
                    (v & 0xFF) / 255.0};
        }
    }
    return AxColor::redColor();
}

AxFont AxStyle::systemFontOfSize(double size) { return {QStringLiteral("Helvetica Neue"), size}; }

} // namespace ax
