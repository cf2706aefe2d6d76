#pragma once
// Fonts and text in points: the system face (a CJK-capable family from the
// machine), measuring and drawing with line-break modes, alignment and shrinking.
#include "platform/ui/Geometry.h"
#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

namespace axp {

enum class TextAlignment { Left = 0, Center = 1, Right = 2, Natural = 4 };

enum class LineBreakMode {
    WordWrap = 0,
    CharWrap = 1,
    Clip = 2,
    TruncateHead = 3,
    TruncateTail = 4,
    TruncateMiddle = 5,
};

namespace Font {
// The family used for every system and CJK face: "Noto Sans CJK SC" when
// installed, otherwise the best installed family with Chinese coverage.
QString systemFamily();
// Starts reading the machine's font database (the font configuration and every installed
// face) on a pool thread, once a process, so that the first text measured finds it read
// or waits for it there; the application object must exist.
void loadDatabaseInBackground();
// A font of `points` size (the pixel size at scale 1).
QFont systemFont(qreal points);
QFont boldSystemFont(qreal points);
// A named face; unknown names fall back to the system family (keeping weight
// hints such as "Bold" in the name).
QFont fontWithName(const QString& name, qreal points);
qreal pointSize(const QFont& font);
QFont withPointSize(const QFont& font, qreal points);
qreal lineHeight(const QFont& font);
qreal descender(const QFont& font); // negative, as the pages expect
// Size of the system font when nothing else is said.
inline constexpr qreal kSystemFontSize = 17.0;
} // namespace Font

// One line of `text`: logical width and line height.
Size sizeOfText(const QString& text, const QFont& font);
// Wrapped into `width` (word or character wrap; other modes measure one line
// clipped to the width), at most `maxHeight` high.
Size sizeOfText(const QString& text, const QFont& font, qreal width, LineBreakMode mode,
                qreal maxHeight = 1e9);
// Largest size from the font's own down to `minPoints` at which one line fits
// `width` (the minimum when none fits).
qreal fittingFontSize(const QString& text, const QFont& font, qreal width, qreal minPoints);

// Draws inside `rect` with the line-break mode and alignment; `lines` 0 = any.
// Returns the size drawn.
Size drawText(QPainter& p, const QString& text, const Rect& rect, const QFont& font,
              const QColor& color, LineBreakMode mode, TextAlignment align, int lines = 0);
// One line at a point (top-left), clipped to `width` when it is above 0.
Size drawText(QPainter& p, const QString& text, const Point& at, const QFont& font,
              const QColor& color, qreal width = 0, LineBreakMode mode = LineBreakMode::Clip);

} // namespace axp
