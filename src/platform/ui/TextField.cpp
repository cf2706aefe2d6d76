#include "platform/ui/TextField.h"

#include "platform/NumberText.h"
#include "platform/Secret.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace axp {

// The editing line: keys, pastes and input-method text go to the field's delegate path.
class TextField::Line final : public QLineEdit {
public:
    explicit Line(TextField* owner) : QLineEdit(owner), owner_(owner) {
        setFrame(false);
        // Focus only through becomeFirstResponder: a click would otherwise give it to a
        // field whose delegate refused the edit (a picker's field), and its cursor would
        // blink there with no keyboard behind it.
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_MacShowFocusRect, false);
        setStyleSheet(QStringLiteral("background: transparent;"));
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (!owner_->isEnabled()) return;
        if (!owner_->isFirstResponder() && !owner_->becomeFirstResponder()) return;
        if (e->matches(QKeySequence::Paste)) {
            owner_->insertText(QApplication::clipboard()->text());
        } else if (e->key() == Qt::Key_Backspace) {
            owner_->deleteBackward();
        } else if (e->key() == Qt::Key_Delete) {
            const int c = cursorPosition();
            if (hasSelectedText()) owner_->insertText(QString());
            else if (c < text().size()) owner_->replaceRange({c, 1}, QString());
        } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            owner_->pressReturn();
        } else if (!e->text().isEmpty() && e->text().at(0).isPrint()) {
            owner_->insertText(e->text());
        } else {
            QLineEdit::keyPressEvent(e); // cursor movement and selection
        }
    }
    void inputMethodEvent(QInputMethodEvent* e) override {
        if (!e->commitString().isEmpty()) owner_->insertText(e->commitString());
        e->accept();
    }
    void mousePressEvent(QMouseEvent* e) override {
        // The press that begins the edit keeps what beginning set (a prefilled value
        // selected, else the cursor at the end): a tap left of a right-aligned number would
        // otherwise put the cursor in front of it, and the keys typed before the value.
        const bool began = !owner_->isFirstResponder();
        swallowed_ = false;
        if (!owner_->becomeFirstResponder()) return;
        if (began) {
            swallowed_ = true;
            return;
        }
        QLineEdit::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!swallowed_) QLineEdit::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (swallowed_) {
            swallowed_ = false;
            return;
        }
        QLineEdit::mouseReleaseEvent(e);
    }

private:
    TextField* owner_;
    bool swallowed_ = false;
};

TextField::TextField(const Rect& frame, View* superview) : Control(frame, superview), font_(Font::systemFont(17)) {
    line_ = new Line(this);
    // Made after the field may already be on screen: shown with it either way.
    line_->show();
    line_->setFont(font_);
    QObject::connect(line_, &QLineEdit::textChanged, this, [this] { fitFont(); });
    // Only edits the line makes on its own are "edited" (setText is not): they go back
    // through the delegate path like any other.
    QObject::connect(line_, &QLineEdit::textEdited, this, [this] { lineEdited(); });
    layoutSubviews();
}

TextField::~TextField() = default;

QLineEdit* TextField::lineEdit() const { return line_; }
QString TextField::text() const { return line_->text(); }
void TextField::setText(const QString& t) {
    setLineText(t);
    prefilled_ = !t.isEmpty();
}

void TextField::clearSecret() {
    QString held = line_->text(); // the line's own buffer, shared
    wipeSecret(held);
    wipeSecret(applied_);
    setLineText(QString());
}

void TextField::setLineText(const QString& t) {
    applied_ = t;
    line_->setText(t);
    // A field not being edited shows its text from the start (a long one loses its end),
    // not scrolled to a cursor nobody sees.
    if (!isFirstResponder()) line_->setCursorPosition(0);
    fitFont();
}

void TextField::lineEdited() {
    const QString now = line_->text();
    if (now == applied_) return;
    // The smallest range of the applied text that the line's edit replaced.
    const QString& old = applied_;
    qsizetype head = 0;
    while (head < old.size() && head < now.size() && old.at(head) == now.at(head)) ++head;
    qsizetype tail = 0;
    while (tail < old.size() - head && tail < now.size() - head &&
           old.at(old.size() - 1 - tail) == now.at(now.size() - 1 - tail))
        ++tail;
    const TextRange range{int(head), int(old.size() - head - tail)};
    const QString replacement = now.mid(head, now.size() - head - tail);
    setLineText(QString(old));
    replaceRange(range, replacement);
}

void TextField::setKeyboardType(int t) {
    keyboardType_ = t;
    // The system keyboard draws its keys for the field it types into.
    if (Window* w = isFirstResponder() ? window() : nullptr)
        if (KeyboardArea* area = w->keyboardArea(); area && area->shownView() == area->systemKeyboard())
            area->systemKeyboard()->responderChanged();
}

void TextField::setNumberInput(int places) {
    places_ = places < 0 ? -1 : places;
    if (places_ < 0) return;
    setKeyboardType(places_ == 0 ? KeyboardTypeNumberPad : KeyboardTypeDecimalPad);
    // A number of more places than the new ones goes; a word code put there stays.
    if (!acceptsText(text()) && exactDecimal(text(), 64)) setLineText(QString());
}

bool TextField::acceptsText(const QString& next) const {
    // A lone point is a number on its way (".5"), as the empty text is.
    return places_ < 0 || next.isEmpty() || (places_ > 0 && next == QLatin1String(".")) ||
           exactDecimal(next, places_).has_value();
}

void TextField::normaliseNumber() {
    // A number typed takes its normalised form; a text code put there stays.
    if (places_ >= 0 && acceptsText(text()) && numberText() != text()) setLineText(numberText());
}

QString TextField::numberText() const {
    if (places_ < 0) return text();
    return exactDecimal(text(), places_).value_or(QString());
}
QString TextField::placeholder() const { return line_->placeholderText(); }
void TextField::setPlaceholder(const QString& p) {
    line_->setPlaceholderText(p);
    fitFont();
}

void TextField::setFont(const QFont& f) {
    font_ = f;
    line_->setFont(f);
    fitFont();
}

// With fitting on, a text wider than the field is drawn smaller, down to the minimum size;
// so is the placeholder while the field is empty.
void TextField::fitFont() {
    if (!adjusts_) return;
    QFont f = font_;
    const qreal room = line_->width() - 6;
    const QString shown = line_->text().isEmpty() ? line_->placeholderText() : line_->text();
    if (room > 0 && !shown.isEmpty()) {
        const qreal size = fittingFontSize(shown, font_, room, minFont_ > 0 ? minFont_ : 8);
        if (size < Font::pointSize(font_)) f = Font::withPointSize(font_, size);
    }
    if (line_->font() != f) line_->setFont(f);
}

void TextField::setTextColor(const QColor& c) {
    color_ = c;
    QPalette pal = line_->palette();
    pal.setColor(QPalette::Text, c);
    line_->setPalette(pal);
}

void TextField::setTextAlignment(TextAlignment a) {
    align_ = a;
    Qt::Alignment q = Qt::AlignVCenter;
    q |= a == TextAlignment::Center ? Qt::AlignHCenter : a == TextAlignment::Right ? Qt::AlignRight : Qt::AlignLeft;
    line_->setAlignment(q);
}

void TextField::setBorderStyle(TextBorderStyle s) {
    border_ = s;
    if (s == TextBorderStyle::RoundedRect && !backgroundColor().alpha()) setBackgroundColor(Qt::white);
    layoutSubviews();
    update();
}

void TextField::setSecureTextEntry(bool on) {
    secure_ = on;
    line_->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setLeftView(View* v) {
    if (leftView_ != v) delete leftView_.data();
    leftView_ = v;
    if (v) addSubview(v);
    layoutSubviews();
}
void TextField::setRightView(View* v) {
    if (rightView_ != v) delete rightView_.data();
    rightView_ = v;
    if (v) addSubview(v);
    layoutSubviews();
}
void TextField::setLeftViewMode(TextFieldViewMode m) {
    leftMode_ = m;
    layoutSubviews();
}
void TextField::setRightViewMode(TextFieldViewMode m) {
    rightMode_ = m;
    layoutSubviews();
}

bool TextField::shows(View* v, TextFieldViewMode m) const {
    if (!v) return false;
    switch (m) {
    case TextFieldViewMode::Never: return false;
    case TextFieldViewMode::Always: return true;
    case TextFieldViewMode::WhileEditing: return isEditing();
    case TextFieldViewMode::UnlessEditing: return !isEditing();
    }
    return false;
}

Rect TextField::leftViewRectForBounds(const Rect& b) const {
    if (!shows(leftView_, leftMode_)) return Rect(b.topLeft(), Size(0, b.height()));
    const Size s = leftView_->frame().size();
    return Rect(b.x(), b.y() + (b.height() - s.height()) / 2, s.width(), s.height());
}

Rect TextField::rightViewRectForBounds(const Rect& b) const {
    if (!shows(rightView_, rightMode_)) return Rect(b.right(), b.y(), 0, b.height());
    const Size s = rightView_->frame().size();
    return Rect(b.right() - s.width(), b.y() + (b.height() - s.height()) / 2, s.width(), s.height());
}

Rect TextField::textRectForBounds(const Rect& b) const {
    const qreal pad = border_ == TextBorderStyle::None ? 0 : 7;
    // The platform's own side rectangles: a subclass that moves its side views
    // starts its text rectangle from this one.
    const Rect l = TextField::leftViewRectForBounds(b), r = TextField::rightViewRectForBounds(b);
    const qreal x = std::max(b.x() + pad, l.right());
    const qreal right = std::min(b.right() - pad, r.left());
    return Rect(x, b.y(), std::max(0.0, right - x), b.height());
}

void TextField::layoutSubviews() {
    const Rect b = bounds();
    // A side view its mode hides keeps its size (only hidden), so it shows at that size later.
    if (leftView_) {
        const bool on = shows(leftView_, leftMode_);
        leftView_->setHidden(!on);
        if (on) leftView_->setFrame(leftViewRectForBounds(b));
    }
    if (rightView_) {
        const bool on = shows(rightView_, rightMode_);
        rightView_->setHidden(!on);
        if (on) rightView_->setFrame(rightViewRectForBounds(b));
    }
    const Rect t = textRectForBounds(b).translated(-b.topLeft());
    line_->setGeometry(t.toRect());
    fitFont();
}

void TextField::drawRect(QPainter& p, const Rect& r) {
    if (border_ == TextBorderStyle::None) return;
    p.setPen(QPen(QColor(border_ == TextBorderStyle::RoundedRect ? QColor(204, 204, 204) : QColor(Qt::black)), 1));
    p.setBrush(Qt::NoBrush);
    const Rect br = r.adjusted(0.5, 0.5, -0.5, -0.5);
    if (border_ == TextBorderStyle::RoundedRect) p.drawRoundedRect(br, 5, 5);
    else p.drawRect(br);
}

void TextField::touchesEnded(const TouchSet& t) {
    Control::touchesEnded(t);
    becomeFirstResponder();
}

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!isEnabled() || !window()) return false;
    if (TextFieldDelegate* d = delegate_.get(); d && !d->textFieldShouldBeginEditing(this)) return false;
    if (!View::becomeFirstResponder()) return false;
    if (clearsOnBeginEditing()) setLineText(QString());
    line_->setCursorPosition(int(line_->text().size()));
    line_->setFocus(Qt::OtherFocusReason);
    layoutSubviews();
    QPointer<TextField> self(this);
    if (TextFieldDelegate* d = delegate_.get()) d->textFieldDidBeginEditing(this);
    if (!self) return true;
    // A value the program put there (a prefill, a row taken from a list) is selected: the
    // first key replaces it, never lands before or after it. A value the customer typed
    // keeps the cursor at its end.
    if (prefilled_ && isFirstResponder() && !line_->text().isEmpty()) line_->selectAll();
    sendActionsForControlEvents(ControlEventEditingDidBegin);
    return true;
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (TextFieldDelegate* d = delegate_.get(); d && !d->textFieldShouldEndEditing(this)) return false;
    View::resignFirstResponder();
    line_->clearFocus();
    normaliseNumber();
    line_->setCursorPosition(0);
    layoutSubviews();
    QPointer<TextField> self(this);
    if (TextFieldDelegate* d = delegate_.get()) d->textFieldDidEndEditing(this);
    if (self) sendActionsForControlEvents(ControlEventEditingDidEnd);
    return true;
}

int TextField::cursorPosition() const { return line_->cursorPosition(); }
void TextField::setCursorPosition(int pos) { line_->setCursorPosition(pos); }

bool TextField::replaceRange(TextRange range, const QString& replacement) {
    const QString old = line_->text();
    if (range.location < 0 || range.length < 0 || range.location + range.length > old.size()) return false;
    QString next = old;
    next.replace(range.location, range.length, replacement);
    // A number field judges the whole text the edit leaves, before anyone else.
    if (!acceptsText(next)) return false;
    if (TextFieldDelegate* d = delegate_.get();
        d && !d->textFieldShouldChangeCharactersInRangeReplacementString(this, range, replacement))
        return false;
    setLineText(next);
    prefilled_ = false;
    line_->setCursorPosition(range.location + int(replacement.size()));
    sendActionsForControlEvents(ControlEventEditingChanged);
    return true;
}

bool TextField::insertText(const QString& s) {
    TextRange r{line_->cursorPosition(), 0};
    if (line_->hasSelectedText()) r = {line_->selectionStart(), int(line_->selectedText().size())};
    return replaceRange(r, s);
}

bool TextField::deleteBackward() {
    if (line_->hasSelectedText()) return insertText(QString());
    const int c = line_->cursorPosition();
    if (c <= 0) return false;
    const QString t = line_->text();
    // A character outside the basic plane is two units and goes as one.
    const int n = (c >= 2 && t.at(c - 1).isLowSurrogate() && t.at(c - 2).isHighSurrogate()) ? 2 : 1;
    return replaceRange({c - n, n}, QString());
}

bool TextField::pressClearButton() {
    if (TextFieldDelegate* d = delegate_.get(); d && !d->textFieldShouldClear(this)) return false;
    setLineText(QString());
    prefilled_ = false;
    sendActionsForControlEvents(ControlEventEditingChanged);
    return true;
}

bool TextField::pressReturn() {
    TextFieldDelegate* d = delegate_.get();
    const bool ok = !d || d->textFieldShouldReturn(this);
    if (ok) sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
    return ok;
}

} // namespace axp
