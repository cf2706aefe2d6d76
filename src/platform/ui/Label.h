#pragma once
// A text label: one or more lines, vertically centred, with alignment,
// line-break mode and shrinking to fit its width.
#include "platform/ui/Text.h"
#include "platform/ui/View.h"

#include <optional>

namespace axp {

enum class BaselineAdjustment { AlignBaselines = 0, AlignCenters = 1, None = 2 };

class Label : public View {
    Q_OBJECT
public:
    explicit Label(const Rect& frame = Rect(), View* superview = nullptr);

    QString text() const { return text_; }
    void setText(const QString& t);
    QFont font() const { return fontRef(); }
    void setFont(const QFont& f);
    QColor textColor() const { return color_; }
    void setTextColor(const QColor& c);
    QColor highlightedTextColor() const { return highlightedColor_; }
    void setHighlightedTextColor(const QColor& c) { highlightedColor_ = c; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool h);
    TextAlignment textAlignment() const { return align_; }
    void setTextAlignment(TextAlignment a);
    int numberOfLines() const { return lines_; }
    void setNumberOfLines(int n);
    LineBreakMode lineBreakMode() const { return mode_; }
    void setLineBreakMode(LineBreakMode m);
    bool adjustsFontSizeToFitWidth() const { return adjusts_; }
    void setAdjustsFontSizeToFitWidth(bool on);
    qreal minimumFontSize() const { return minSize_; }
    void setMinimumFontSize(qreal s) { minSize_ = s; }
    qreal minimumScaleFactor() const { return minScale_; }
    void setMinimumScaleFactor(qreal f) { minScale_ = f; }
    BaselineAdjustment baselineAdjustment() const { return baseline_; }
    void setBaselineAdjustment(BaselineAdjustment b) { baseline_ = b; }
    // Extra left indent of the text inside the bounds.
    qreal textIndent() const { return indent_; }
    void setTextIndent(qreal x);

    // The font size the text is drawn with after shrinking.
    qreal actualFontSize() const;
    Size sizeThatFits(const Size& size) const override;
    // Where the text goes inside `bounds`; override to move it.
    virtual Rect textRectForBounds(const Rect& bounds, int lines) const;
    void drawRect(QPainter& p, const Rect& rect) override;

private:
    const QFont& fontRef() const;

    QString text_;
    mutable std::optional<QFont> font_; // unset: the system font of the default size
    QColor color_ = Qt::black;
    QColor highlightedColor_;
    TextAlignment align_ = TextAlignment::Left;
    LineBreakMode mode_ = LineBreakMode::TruncateTail;
    BaselineAdjustment baseline_ = BaselineAdjustment::AlignBaselines;
    int lines_ = 1;
    qreal minSize_ = 0;
    qreal minScale_ = 0;
    qreal indent_ = 0;
    bool adjusts_ = false;
    bool highlighted_ = false;
    // The last shrunk size with what it was found for: a paint asks for it twice (the
    // text's box and the text) and a label mostly paints the same text again.
    struct Fitted {
        QString text;
        QFont font;
        qreal width = -1;
        qreal minimum = -1;
        qreal size = 0;
    };
    mutable Fitted fitted_;
};

} // namespace axp
