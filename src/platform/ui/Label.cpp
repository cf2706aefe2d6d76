#include "platform/ui/Label.h"

#include <QPainter>
#include <cmath>

namespace axp {

Label::Label(const Rect& frame, View* superview) : View(frame, superview) {
    setUserInteractionEnabled(false);
}

// A setter that changes nothing asks for no frame: pushed figures are often set again as
// they were, and each frame of the window costs its whole composition.
void Label::setText(const QString& t) {
    if (t == text_) return;
    text_ = t;
    update();
}
// The default font is made when first asked for, not with the label: the start-up's first
// labels are made while the font database is still being read on its thread.
const QFont& Label::fontRef() const {
    if (!font_) font_ = Font::systemFont(Font::kSystemFontSize);
    return *font_;
}

void Label::setFont(const QFont& f) {
    if (f == fontRef()) return;
    font_ = f;
    update();
}
void Label::setTextColor(const QColor& c) {
    if (c == color_) return;
    color_ = c;
    update();
}
void Label::setHighlighted(bool h) {
    highlighted_ = h;
    update();
}
void Label::setTextAlignment(TextAlignment a) {
    if (a == align_) return;
    align_ = a;
    update();
}
void Label::setNumberOfLines(int n) {
    lines_ = std::max(0, n);
    update();
}
void Label::setLineBreakMode(LineBreakMode m) {
    mode_ = m;
    update();
}
void Label::setAdjustsFontSizeToFitWidth(bool on) {
    adjusts_ = on;
    update();
}
void Label::setTextIndent(qreal x) {
    indent_ = x;
    update();
}

qreal Label::actualFontSize() const {
    const qreal size = Font::pointSize(fontRef());
    if (!adjusts_ || lines_ != 1) return size;
    qreal minimum = minSize_;
    if (minScale_ > 0) minimum = std::max(minimum, size * minScale_);
    if (minimum <= 0) minimum = std::min(size, 6.0);
    const qreal w = width() - indent_;
    if (fitted_.width != w || fitted_.minimum != minimum || fitted_.text != text_ || fitted_.font != fontRef())
        fitted_ = Fitted{text_, fontRef(), w, minimum, fittingFontSize(text_, fontRef(), w, minimum)};
    return fitted_.size;
}

Size Label::sizeThatFits(const Size& size) const {
    const qreal maxW = size.width() > 0 ? size.width() : 1e6;
    if (lines_ == 1) {
        const Size s = sizeOfText(text_, fontRef());
        return Size(std::min(s.width(), maxW), s.height());
    }
    const LineBreakMode wrap = mode_ == LineBreakMode::CharWrap ? LineBreakMode::CharWrap : LineBreakMode::WordWrap;
    const qreal maxH = lines_ > 0 ? lines_ * Font::lineHeight(fontRef()) : 1e9;
    return sizeOfText(text_, fontRef(), maxW, wrap, maxH);
}

Rect Label::textRectForBounds(const Rect& b, int lines) const {
    const QFont f = Font::withPointSize(fontRef(), actualFontSize());
    const qreal lh = Font::lineHeight(f);
    int shown = 1;
    if (lines != 1) {
        const LineBreakMode wrap = mode_ == LineBreakMode::CharWrap ? LineBreakMode::CharWrap : LineBreakMode::WordWrap;
        const Size s = sizeOfText(text_, f, b.width() - indent_, wrap, lines > 0 ? lines * lh : b.height());
        shown = std::max(1, int(std::lround(s.height() / lh)));
    }
    const qreal h = std::min(b.height(), shown * lh);
    qreal y = b.y() + (b.height() - h) / 2;
    // Centring the drawn box keeps a shrunk line on the centre of the original one.
    return Rect(b.x() + indent_, y, b.width() - indent_, h);
}

void Label::drawRect(QPainter& p, const Rect& r) {
    if (text_.isEmpty()) return;
    const QFont f = Font::withPointSize(fontRef(), actualFontSize());
    const QColor c = highlighted_ && highlightedColor_.isValid() ? highlightedColor_ : color_;
    drawText(p, text_, textRectForBounds(r, lines_), f, c, mode_, align_, lines_);
}

} // namespace axp
