#pragma once
// Colour texts ("#RRGGBB", "#RRGGBBAA", colour names) to colours, and the system font.
// Colours are plain values here (the configuration layer has no GUI); the UI layer
// turns them into QColor.
#include <QString>
#include <cstdint>
#include <optional>

namespace ax {

struct AxColor {
    double red = 0, green = 0, blue = 0, alpha = 0; // 0 .. 1
    static AxColor black() { return {0, 0, 0, 1}; }
    static AxColor clear() { return {0, 0, 0, 0}; }
    static AxColor redColor() { return {1, 0, 0, 1}; }
    // 0xAARRGGBB, each channel rounded to 0 .. 255.
    std::uint32_t argb() const;
    bool operator==(const AxColor&) const = default;
};

struct AxFont {
    QString family;
    double pointSize = 0;
};

class AxStyle {
public:
    // Empty -> clear; a colour name -> its value; "#" + 6 or 8 hex digits -> that
    // colour (6 digits opaque); anything else -> red.
    static AxColor uiColorFromString(const QString& text);
    // "Helvetica Neue" at `size` points.
    static AxFont systemFontOfSize(double size);
    // "#RRGGBB" (or "#00000000" for clear) of a colour name matched exactly in lower case.
    static std::optional<QString> hexOfColorName(const QString& name);
};

} // namespace ax
