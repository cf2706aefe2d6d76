#include "platform/ui/Text.h"
#include "platform/ui/FontEngines.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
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
        QString text;
        QFont font;
        std::unique_ptr<QTextLayout> layout;
    };
    constexpr std::size_t kKept = 64;
    thread_local std::vector<Kept> kept;
    thread_local std::size_t next = 0;
    for (const Kept& k : kept)
        if (k.text == text && k.font == font) return k.layout.get();
    auto layout = std::make_unique<QTextLayout>(text, font);
    layout->setCacheEnabled(true); // the glyphs stay after endLayout: drawn without shaping again
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) line.setNumColumns(int(text.size()));
    layout->endLayout();
    if (layout->lineCount() != 1) return nullptr;
    Kept k{text, font, std::move(layout)};
    if (kept.size() < kKept) {
        kept.push_back(std::move(k));
        return kept.back().layout.get();
    }
    kept[next] = std::move(k);
    const QTextLayout* l = kept[next].layout.get();
    next = (next + 1) % kKept;
    return l;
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
    for (const Kept& k : kept)
        if (k.width == width && k.mode == mode && k.maxLines == maxLines && k.text == text && k.font == font)
            return k.lines;
    QList<Line> lines = laidOutLines(text, font, width, mode, maxLines);
    Kept k{text, font, width, mode, maxLines, lines};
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
        if (const QTextLayout* shaped = shapedLine(l.text, font)) shaped->draw(&p, QPointF(x, y));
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
