#include "platform/ui/Text.h"
#include "platform/ui/FontEngines.h"
#include "platform/ui/RasterPicture.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QThreadPool>
#include <algorithm>
#include <climits>
#include <limits>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace axp {

namespace Font {

QString systemFamily() {
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* wanted : {"Noto Sans CJK SC", "Noto Sans SC", "WenQuanYi Micro Hei", "Droid Sans Fallback"})
            if (families.contains(QString::fromLatin1(wanted))) return QString::fromLatin1(wanted);
        for (const QString& f : families)
            if (QFontDatabase::writingSystems(f).contains(QFontDatabase::SimplifiedChinese)) return f;
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

void loadDatabaseInBackground() {
    static std::once_flag once;
    // The application's end waits for the global pool's work.
    std::call_once(once, [] { QThreadPool::globalInstance()->start([] { (void)systemFamily(); }); });
}

static QFont make(qreal points, int weight) {
    QFont f(systemFamily());
    f.setPixelSize(std::max(1, int(std::lround(points))));
    f.setWeight(QFont::Weight(weight));
    // Unhinted metrics keep measurements the same at every scale.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont systemFont(qreal points) { return make(points, QFont::Normal); }
QFont boldSystemFont(qreal points) { return make(points, QFont::Bold); }

void makeEnginesAhead(int smallest, int largest) {
    static const QString digits = QStringLiteral("0123456789.,+-%");
    for (int points = smallest; points <= largest; ++points)
        for (const QFont& f : {systemFont(points), boldSystemFont(points)})
            (void)QFontMetricsF(f).horizontalAdvance(digits);
}

QFont fontWithName(const QString& name, qreal points) {
    const bool bold = name.contains(QLatin1String("bold"), Qt::CaseInsensitive) ||
                      name.contains(QLatin1String("medium"), Qt::CaseInsensitive);
    QFont f = make(points, bold ? QFont::Bold : QFont::Normal);
    const QString family = name.section(QLatin1Char('-'), 0, 0);
    if (!family.isEmpty() && QFontDatabase::families().contains(family)) {
        f.setFamilies({family, systemFamily()});
    }
    return f;
}

qreal pointSize(const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF(); }

QFont withPointSize(const QFont& font, qreal points) {
    QFont f = font;
    f.setPixelSize(std::max(1, int(std::lround(points))));
    return f;
}

qreal lineHeight(const QFont& font) { return QFontMetricsF(font).height(); }
qreal descender(const QFont& font) { return -QFontMetricsF(font).descent(); }

} // namespace Font

namespace {

bool wraps(LineBreakMode m) { return m == LineBreakMode::WordWrap || m == LineBreakMode::CharWrap; }

Qt::TextElideMode elideOf(LineBreakMode m) {
    switch (m) {
    case LineBreakMode::TruncateHead: return Qt::ElideLeft;
    case LineBreakMode::TruncateMiddle: return Qt::ElideMiddle;
    case LineBreakMode::TruncateTail: return Qt::ElideRight;
    default: return Qt::ElideNone;
    }
}

struct Line {
    QString text;
    qreal width;
};

// Whether a painter's line of `text` and a one-line layout of it are the same glyphs at the
// same places: no controls, separators, tabs or format characters (a layout breaks, spaces
// or hides them otherwise), no right-to-left runs.
bool shapesAsOneLine(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
            continue;
        }
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph: return false;
        default: break;
        }
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI: return false;
        default: break;
        }
        if (c.unicode() == 0xAD) return false;
    }
    return true;
}

// `text` shaped once as one line in `font`, or null when a layout of it would not draw as
// the painter draws the line (see shapesAsOneLine). A label's words are measured when it is
// laid out and drawn at each repaint under it (an alert's dimming repaints the whole window,
// the status strip's time and the alert's title and button with it): the lines shaped last
// are kept (per thread) and drawn again from their glyphs. Drawn with QTextLayout::draw the
// pixels are those of QPainter::drawText at the same baseline; the widths are those of
// QFontMetricsF::horizontalAdvance. The pointer holds until the next call.
const QTextLayout* shapedLine(const QString& text, const QFont& font) {
    if (!shapesAsOneLine(text)) return nullptr;
    struct Kept {
        std::size_t hash; // of the text: most kept lines differ from it there
        QString text;
        QFont font;
        std::unique_ptr<QTextLayout> layout;
    };
    constexpr std::size_t kKept = 64;
    thread_local std::vector<Kept> kept;
    thread_local std::size_t next = 0;
    const std::size_t hash = qHash(text);
    for (const Kept& k : kept)
        if (k.hash == hash && k.text == text && k.font == font) return k.layout.get();
    auto layout = std::make_unique<QTextLayout>(text, font);
    layout->setCacheEnabled(true); // the glyphs stay after endLayout: drawn without shaping again
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) line.setNumColumns(int(text.size()));
    layout->endLayout();
    if (layout->lineCount() != 1) return nullptr;
    Kept k{hash, text, font, std::move(layout)};
    if (kept.size() < kKept) {
        kept.push_back(std::move(k));
        return kept.back().layout.get();
    }
    kept[next] = std::move(k);
    const QTextLayout* l = kept[next].layout.get();
    next = (next + 1) % kKept;
    return l;
}

// ---- kept pictures of drawn lines
//
// Qt blends a glyph's edges into an opaque picture gamma-corrected, one pixel at a time: a
// line of a dozen CJK glyphs over a plain background takes tens of microseconds, and an
// alert's title, words and button are drawn afresh each time one shows. What a glyph draws
// depends only on the glyph, its place in device pixels (the line's glyphs and places, the
// painter's transform and point), the pen, the painter's hints and the pixels under it. So a
// line drawn over one flat opaque colour is kept as the pixels of the area its ink can reach
// within the clip (the last lines per thread), and:
//  - the same line at the same place, within the same clip, over the same colour is those
//    pixels copied;
//  - a line that starts with the same glyphs at the same places as one kept there (words
//    whose number alone is new) takes the kept pixels left of a column that the ink of those
//    first glyphs does not reach and that of the others (in either line) does not reach
//    back over, and is drawn by its layout only right of that column.
// Each pixel is then the one its glyphs draw over that colour, as the whole line draws it.

// A face a line's glyphs are of: its glyphs are drawn alike where these are the same. (Kept
// lines outlive the application object; a raw font holds its engine.)
struct Face {
    QString family, style;
    qreal pixelSize;
    int weight;
    bool operator==(const Face&) const = default;
};

struct GlyphInk {
    quint32 glyph;
    int font; // within the line's faces
    QPointF at; // in the painter's coordinates
    QRect ink; // the device pixels it can draw (none: empty)
};

struct LineInk {
    std::vector<Face> fonts;
    std::vector<GlyphInk> glyphs;
    QRect area; // every glyph's
};

struct LinePicture {
    QString text;
    QFont font;
    QRgb pen = 0;
    QRgb ground = 0;
    QTransform device;
    QPointF at;
    QRectF clip; // the painter's, in its own coordinates (none: empty)
    QRect system; // the system clip's rectangle (none: empty)
    QPainter::RenderHints hints;
    QImage::Format format = QImage::Format_Invalid;
    LineInk ink;
    QRect area; // the pixels the line can draw within the clips, in the device's pixels
    std::unique_ptr<quint32[]> pixels; // of `area`, row after row
};

// The device picture the painter draws in, when a kept line may be copied into it: the
// painter's raster picture (see rasterPictureOf), drawn with a plain pen.
QImage* keptLinesDevice(QPainter& p) {
    if (p.pen().style() != Qt::SolidLine || p.pen().brush().style() != Qt::SolidPattern) return nullptr;
    return rasterPictureOf(p);
}

// The line's glyphs drawn at `at` and the device pixels each one's ink can reach: its box
// (that of its outline as rasterized, an emboldened face's included) and a pixel around it,
// where the glyph is drawn at a fraction of a pixel from its place.
LineInk lineInk(const QTextLayout& layout, const QPointF& at, const QTransform& device) {
    LineInk out;
    for (const QGlyphRun& run : layout.lineAt(0).glyphRuns()) {
        const QRawFont font = run.rawFont();
        const Face face{font.familyName(), font.styleName(), font.pixelSize(), font.weight()};
        int index = 0;
        while (index < int(out.fonts.size()) && !(out.fonts[std::size_t(index)] == face)) ++index;
        if (index == int(out.fonts.size())) out.fonts.push_back(face);
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> places = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < places.size(); ++i) {
            const QRectF box = font.boundingRect(glyphs[i]);
            QRect ink;
            if (!box.isEmpty())
                ink = device.mapRect(box.translated(places[i] + at)).toAlignedRect().adjusted(-1, -1, 1, 1);
            out.area |= ink;
            out.glyphs.push_back({glyphs[i], index, places[i] + at, ink});
        }
    }
    return out;
}

// The one colour of `area` in the image, or 0 (no opaque colour is 0) when it is not flat.
QRgb flatColour(const QImage& image, const QRect& area) {
    const auto* first = reinterpret_cast<const quint32*>(image.constScanLine(area.top())) + area.left();
    const quint32 c = *first;
    if (qAlpha(c) != 255) return 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y)) + area.left();
        quint32 differs = 0;
        for (int x = 0; x < area.width(); ++x) differs |= row[x] ^ c;
        if (differs) return 0;
    }
    return c;
}

// Copies the kept pixels of `part` (within the kept area) into the image. The image's own
// rows: the painter draws into them as it goes, with nothing held back.
void copyKept(QImage& image, const LinePicture& k, const QRect& part) {
    auto* bits = const_cast<uchar*>(image.constBits());
    const qsizetype stride = image.bytesPerLine();
    const std::size_t w = std::size_t(k.area.width());
    for (int y = part.top(); y <= part.bottom(); ++y)
        std::memcpy(reinterpret_cast<quint32*>(bits + y * stride) + part.left(),
                    k.pixels.get() + std::size_t(y - k.area.top()) * w + std::size_t(part.left() - k.area.left()),
                    std::size_t(part.width()) * sizeof(quint32));
}

// The first device column right of the ink of the first glyphs of `line` that `kept` starts
// with at the same places, where no later glyph of either line draws; -1 for none.
int sharedStartColumn(const LineInk& line, const LineInk& kept) {
    std::size_t same = 0;
    while (same < line.glyphs.size() && same < kept.glyphs.size()) {
        const GlyphInk& a = line.glyphs[same];
        const GlyphInk& b = kept.glyphs[same];
        if (a.glyph != b.glyph || a.at != b.at || !(line.fonts[std::size_t(a.font)] == kept.fonts[std::size_t(b.font)])) break;
        ++same;
    }
    if (same == 0) return -1;
    // The leftmost pixel the glyphs from `from` on reach, in either line.
    const auto laterLeft = [](const LineInk& l, std::size_t from) {
        int left = INT_MAX;
        for (std::size_t i = from; i < l.glyphs.size(); ++i)
            if (!l.glyphs[i].ink.isEmpty()) left = std::min(left, l.glyphs[i].ink.left());
        return left;
    };
    // The most glyphs kept whose ink ends left of all the later ones'.
    for (std::size_t n = same; n > 0; --n) {
        int right = INT_MIN;
        for (std::size_t i = 0; i < n; ++i)
            if (!line.glyphs[i].ink.isEmpty()) right = std::max(right, line.glyphs[i].ink.right());
        if (right == INT_MIN) return -1;
        const int column = right + 1;
        if (column <= laterLeft(line, n) && column <= laterLeft(kept, n)) return column;
    }
    return -1;
}

// Draws the one-line `layout` of `text` at `at` with the painter's pen, as kept where it can
// be (see above), else by the layout; a line drawn over a flat colour is kept.
void drawLine(QPainter& p, const QString& text, const QFont& font, const QTextLayout& layout, const QPointF& at) {
    QImage* image = keptLinesDevice(p);
    // A clip of more than one rectangle has holes (or a path's edges) within its bounds; the
    // system clip (what of the device is being painted: a widget's rectangle) likewise.
    const QRegion system = image ? p.paintEngine()->systemClip() : QRegion();
    if (!image || system.rectCount() > 1 || (p.hasClipping() && p.clipRegion().rectCount() > 1)) {
        layout.draw(&p, at);
        return;
    }
    // At most 32 lines and 2 MiB of their pixels (an alert's line of words is some 20 KiB at
    // scale 1, nine times that at scale 3), none of more than a quarter of that.
    constexpr std::size_t kKept = 32, kKeptBytes = std::size_t(2) << 20;
    thread_local std::vector<LinePicture> kept;
    thread_local std::size_t next = 0, keptBytes = 0;
    const QTransform device = p.deviceTransform();
    const QRgb pen = p.pen().color().rgba();
    const QPainter::RenderHints hints = p.renderHints();
    const QRectF clip = p.hasClipping() ? p.clipBoundingRect() : QRectF();
    const QRect systemRect = system.boundingRect();
    // Drawn alike but for its glyphs and their places (the font, dearer to compare, aside).
    const auto samePlace = [&](const LinePicture& k) {
        return k.clip == clip && k.system == systemRect && k.pen == pen && k.hints == hints &&
               k.format == image->format() && k.device == device && image->rect().contains(k.area);
    };
    LinePicture* same = nullptr; // the line kept at this place, over what colour it was then
    for (LinePicture& k : kept) {
        if (k.text != text || k.at != at || !samePlace(k) || k.font != font) continue;
        same = &k;
        if (flatColour(*image, k.area) != k.ground) break;
        copyKept(*image, k, k.area);
        return;
    }
    // The pixels the line can draw: its ink's reach within the clip (its bounds in device
    // pixels and one more at each side, wherever a fractional scale rounds them).
    LineInk ink = lineInk(layout, at, device);
    QRect area = ink.area & image->rect();
    if (p.hasClipping()) area &= device.mapRect(clip).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (!system.isEmpty()) area &= systemRect;
    const QRgb ground = !area.isEmpty() ? flatColour(*image, area) : 0;
    const std::size_t bytes = std::size_t(area.width()) * std::size_t(area.height()) * sizeof(quint32);
    if (!ground || bytes > kKeptBytes / 4) {
        layout.draw(&p, at);
        return;
    }
    // A line kept at this place over this colour that starts as this one does.
    LinePicture* start = nullptr;
    int column = -1;
    if (!same)
        for (LinePicture& k : kept) {
            if (k.ground != ground || k.text.isEmpty() || k.text.front() != text.front() || !samePlace(k)) continue;
            const int c = sharedStartColumn(ink, k.ink);
            if (c > column && k.font == font) {
                column = c;
                start = &k;
            }
        }
    // Right of the column, in device pixels: the clip's left edge maps onto the column or just
    // right of it (never left of it), whether its mapping is rounded or floored.
    QRectF right;
    if (start && column > area.left()) {
        right = device.inverted().mapRect(QRectF(column, 0, image->width() - column, image->height()));
        for (int step = 0; step < 16 && device.map(QPointF(right.left(), 0)).x() < column; ++step)
            right.setLeft(std::nextafter(right.left(), std::numeric_limits<qreal>::infinity()));
        const qreal edge = device.map(QPointF(right.left(), 0)).x();
        if (edge < column || edge >= column + 0.25) right = QRectF();
    }
    if (!right.isEmpty()) {
        const QRect left = QRect(QPoint(area.left(), area.top()), QPoint(column - 1, area.bottom())) & start->area;
        if (!left.isEmpty()) copyKept(*image, *start, left);
        p.save();
        p.setClipRect(right, Qt::IntersectClip);
        layout.draw(&p, at);
        p.restore();
    } else {
        layout.draw(&p, at);
    }
    LinePicture k{text, font, pen, ground, device, at, clip, systemRect, hints, image->format(), std::move(ink), area, {}};
    const std::size_t w = std::size_t(area.width());
    k.pixels = std::make_unique_for_overwrite<quint32[]>(w * std::size_t(area.height()));
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(k.pixels.get() + y * w, reinterpret_cast<const quint32*>(image->constScanLine(area.top() + y)) + area.left(),
                    w * sizeof(quint32));
    const auto sizeOf = [](const LinePicture& l) { return std::size_t(l.area.width()) * std::size_t(l.area.height()) * sizeof(quint32); };
    // A line drawn over the one kept at its place with the same start (the words whose number
    // is new) takes that one's slot: the line it replaces is gone from there, and the lines
    // kept beside it (a title, a button) stay.
    LinePicture* slot = same ? same : start;
    if (!slot && kept.size() < kKept) {
        kept.emplace_back();
        slot = &kept.back();
    }
    if (!slot) {
        slot = &kept[next];
        next = (next + 1) % kKept;
    }
    keptBytes -= sizeOf(*slot);
    *slot = std::move(k);
    keptBytes += bytes;
    // Over the bytes: the lines kept longest go first (their slots left empty).
    for (std::size_t i = 0; keptBytes > kKeptBytes && i < kept.size(); ++i) {
        LinePicture& old = kept[(next + i) % kept.size()];
        if (&old == slot || old.text.isEmpty()) continue;
        keptBytes -= sizeOf(old);
        old = LinePicture();
    }
}

// The width of `text` on one line, as QFontMetricsF::horizontalAdvance tells it.
qreal lineAdvance(const QString& text, const QFont& font, const QFontMetricsF& fm) {
    if (const QTextLayout* l = shapedLine(text, font)) return l->lineAt(0).horizontalAdvance();
    return fm.horizontalAdvance(text);
}

QList<Line> laidOutLines(const QString& text, const QFont& font, qreal width, LineBreakMode mode, int maxLines);

// Breaks `text` into lines of at most `width` (explicit line breaks always break; a carriage
// return breaks a line as a line feed does, alone or before one). A view measures its text
// when laid out and breaks it again when drawn, and a frame draws the same texts as the one
// before: the lines of the texts broken last are kept (per thread) and taken again.
QList<Line> breakLines(const QString& text, const QFont& font, qreal width, LineBreakMode mode, int maxLines) {
    struct Kept {
        std::size_t hash; // of the text
        QString text;
        QFont font;
        qreal width;
        LineBreakMode mode;
        int maxLines;
        QList<Line> lines;
    };
    constexpr std::size_t kKept = 64;
    thread_local std::vector<Kept> kept;
    thread_local std::size_t next = 0;
    const std::size_t hash = qHash(text);
    for (const Kept& k : kept)
        if (k.hash == hash && k.width == width && k.mode == mode && k.maxLines == maxLines && k.text == text && k.font == font)
            return k.lines;
    QList<Line> lines = laidOutLines(text, font, width, mode, maxLines);
    Kept k{hash, text, font, width, mode, maxLines, lines};
    if (kept.size() < kKept) {
        kept.push_back(std::move(k));
    } else {
        kept[next] = std::move(k);
        next = (next + 1) % kKept;
    }
    return lines;
}

QList<Line> laidOutLines(const QString& text, const QFont& font, qreal width, LineBreakMode mode, int maxLines) {
    QList<Line> out;
    QFontMetricsF fm(font);
    QString unified = text;
    unified.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = unified.split(QLatin1Char('\n'));
    for (const QString& para : paragraphs) {
        const QTextLayout* one = nullptr;
        if (!wraps(mode) || width <= 0) {
            out.append({para, lineAdvance(para, font, fm)});
        } else if (!para.isEmpty() && (one = shapedLine(para, font)) && one->lineAt(0).naturalTextWidth() < width) {
            // A paragraph narrower than the line is one line, as the layout would break it.
            out.append({para, one->lineAt(0).naturalTextWidth()});
        } else {
            QTextLayout layout(para, font);
            QTextOption opt;
            opt.setWrapMode(mode == LineBreakMode::CharWrap ? QTextOption::WrapAnywhere
                                                            : QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(opt);
            layout.beginLayout();
            for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
                l.setLineWidth(width);
                out.append({para.mid(l.textStart(), l.textLength()), l.naturalTextWidth()});
            }
            layout.endLayout();
            if (para.isEmpty() && out.isEmpty()) out.append({QString(), 0});
        }
        if (maxLines > 0 && out.size() >= maxLines) break;
    }
    if (maxLines > 0 && out.size() > maxLines) out = out.mid(0, maxLines);
    return out;
}

} // namespace

Size sizeOfText(const QString& text, const QFont& font) {
    QFontMetricsF fm(font);
    return Size(std::ceil(lineAdvance(text, font, fm)), std::ceil(fm.height()));
}

Size sizeOfText(const QString& text, const QFont& font, qreal width, LineBreakMode mode, qreal maxHeight) {
    QFontMetricsF fm(font);
    if (!wraps(mode)) {
        const qreal w = lineAdvance(text, font, fm);
        return Size(std::ceil(width > 0 ? std::min(w, width) : w), std::ceil(std::min(fm.height(), maxHeight)));
    }
    const auto lines = breakLines(text, font, width, mode, 0);
    qreal w = 0;
    for (const auto& l : lines) w = std::max(w, l.width);
    qreal h = 0;
    for (int i = 0; i < lines.size(); ++i) {
        if (h + fm.height() > maxHeight + 0.001) break;
        h += fm.height();
    }
    return Size(std::ceil(w), std::ceil(h));
}

qreal fittingFontSize(const QString& text, const QFont& font, qreal width, qreal minPoints) {
    // The sizes tried are the font's own and each a point below it, down to the minimum; the
    // answer is the largest of them at which the line fits. Every size measured is a font of
    // its own to load, so the search starts where the widths at the font's own size say the
    // line fits (an unhinted line's width grows with its size) and steps from there.
    const qreal own = Font::pointSize(font);
    if (own <= minPoints) return std::max(minPoints, 1.0);
    auto fits = [&](qreal size) { return QFontMetricsF(Font::withPointSize(font, size)).horizontalAdvance(text) <= width; };
    const qreal ownWidth = QFontMetricsF(Font::withPointSize(font, own)).horizontalAdvance(text);
    if (ownWidth <= width) return own;
    // Steps below the font's own size: at least one (the own size does not fit), and the
    // sizes above the minimum only.
    const int last = int(std::ceil(own - minPoints)) - 1;
    if (last < 1) return std::max(minPoints, 1.0);
    int step = ownWidth > 0 ? int(std::ceil(own - own * width / ownWidth)) : 1;
    step = std::clamp(step, 1, last);
    // Up while the size a step larger fits, down while this one does not.
    while (step > 1 && fits(own - (step - 1))) --step;
    while (step <= last && !fits(own - step)) ++step;
    return step <= last ? own - step : std::max(minPoints, 1.0);
}

Size drawText(QPainter& p, const QString& text, const Rect& rect, const QFont& font, const QColor& color,
              LineBreakMode mode, TextAlignment align, int lines) {
    if (text.isEmpty()) return Size(0, 0);
    QFontMetricsF fm(font);
    // One-line labels never wrap; otherwise truncating and clipping modes wrap at
    // words like word wrap and differ only on the last line shown.
    const LineBreakMode wrapMode = lines == 1 ? LineBreakMode::Clip
                                   : mode == LineBreakMode::CharWrap ? LineBreakMode::CharWrap
                                                                     : LineBreakMode::WordWrap;
    int maxLines = lines;
    if (maxLines <= 0) maxLines = std::max(1, int(std::floor((rect.height() + 0.5) / fm.height())));
    QList<Line> all = breakLines(text, font, rect.width(), wrapMode, 0);
    QList<Line> ls = all.mid(0, maxLines);
    const Qt::TextElideMode elide = elideOf(mode);
    // A last line that is the text's last and fits is its own elision: the font metrics give
    // back a text no wider than the width as it is.
    const bool fitsWhole = elide != Qt::ElideNone && !ls.isEmpty() && ls.size() == all.size() && shapedLine(ls.last().text, font) &&
                           lineAdvance(ls.last().text, font, fm) <= rect.width();
    if (fitsWhole) {
        ls.last().width = lineAdvance(ls.last().text, font, fm);
    } else if (elide != Qt::ElideNone && !ls.isEmpty()) {
        QString rest;
        for (int i = ls.size() - 1; i < all.size(); ++i) rest += (i == ls.size() - 1 ? QString() : QStringLiteral(" ")) + all[i].text;
        Line& last = ls.last();
        last.text = fm.elidedText(rest, elide, rect.width());
        last.width = fm.horizontalAdvance(last.text);
    }
    p.save();
    p.setFont(font);
    p.setPen(color);
    p.setClipRect(rect, Qt::IntersectClip);
    qreal y = rect.y();
    qreal maxW = 0;
    for (const Line& l : ls) {
        qreal x = rect.x();
        if (align == TextAlignment::Center) x += (rect.width() - l.width) / 2;
        else if (align == TextAlignment::Right) x += rect.width() - l.width;
        if (const QTextLayout* shaped = shapedLine(l.text, font)) drawLine(p, l.text, font, *shaped, QPointF(x, y));
        else p.drawText(QPointF(x, y + fm.ascent()), l.text);
        y += fm.height();
        maxW = std::max(maxW, std::min(l.width, rect.width()));
    }
    p.restore();
    return Size(std::ceil(maxW), std::ceil(y - rect.y()));
}

Size drawText(QPainter& p, const QString& text, const Point& at, const QFont& font, const QColor& color, qreal width,
              LineBreakMode mode) {
    QFontMetricsF fm(font);
    const qreal w = width > 0 ? width : fm.horizontalAdvance(text) + 1;
    return drawText(p, text, Rect(at, Size(w, fm.height())), font, color, mode, TextAlignment::Left, 1);
}

} // namespace axp
