#pragma once
// A one-line text field whose every edit (typed, pasted, deleted, cleared, undone,
// dropped) is offered to the delegate as a range of the current text (UTF-16 units)
// and a replacement, and applied only when the delegate agrees. The editing line is a
// QLineEdit inside the field.
//
// A field in number input (setNumberInput) takes an edit only when the whole text it
// leaves is empty or an exact decimal with the field's places (axp::exactDecimal,
// platform/NumberText.h); that is judged before the delegate is asked, for every path
// an edit can take, the keyboards' keys included.
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"

class QLineEdit;

namespace axp {

class TextField;

struct TextRange {
    int location = 0;
    int length = 0;
};

class TextFieldDelegate : public Observed {
public:
    virtual bool textFieldShouldBeginEditing(TextField*) { return true; }
    virtual void textFieldDidBeginEditing(TextField*) {}
    virtual bool textFieldShouldEndEditing(TextField*) { return true; }
    virtual void textFieldDidEndEditing(TextField*) {}
    virtual bool textFieldShouldChangeCharactersInRangeReplacementString(TextField*, TextRange, const QString&) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField*) { return true; }
    virtual bool textFieldShouldReturn(TextField*) { return true; }
};

// The platform's keyboard types. The system keyboard lays out its keys by the type of
// the field it types into: letters (with a digits-and-punctuation layer) for the text
// types, a number pad for NumberPad, PhonePad and ASCIICapableNumberPad, and a number
// pad with "." for DecimalPad.
enum KeyboardType : int {
    KeyboardTypeDefault = 0,
    KeyboardTypeASCIICapable = 1,
    KeyboardTypeNumbersAndPunctuation = 2,
    KeyboardTypeURL = 3,
    KeyboardTypeNumberPad = 4,
    KeyboardTypePhonePad = 5,
    KeyboardTypeNamePhonePad = 6,
    KeyboardTypeEmailAddress = 7,
    KeyboardTypeDecimalPad = 8,
    KeyboardTypeTwitter = 9,
    KeyboardTypeWebSearch = 10,
    KeyboardTypeASCIICapableNumberPad = 11,
};

enum class TextBorderStyle { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };
enum class TextFieldViewMode { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };

class TextField : public Control {
    Q_OBJECT
public:
    explicit TextField(const Rect& frame = Rect(), View* superview = nullptr);
    ~TextField() override;

    QString text() const;
    // Not offered to the delegate. A value put here by the program is "prefilled": when
    // editing next begins it is selected, so the first key replaces it.
    void setText(const QString& t);
    // Empties the field, first overwriting the text it held where it is stored
    // (axp::wipeSecret): a password the form is done with.
    void clearSecret();
    QString placeholder() const;
    void setPlaceholder(const QString& p);
    QFont font() const { return font_; }
    void setFont(const QFont& f);
    QColor textColor() const { return color_; }
    void setTextColor(const QColor& c);
    TextAlignment textAlignment() const { return align_; }
    void setTextAlignment(TextAlignment a);
    TextBorderStyle borderStyle() const { return border_; }
    void setBorderStyle(TextBorderStyle s);
    TextFieldViewMode clearButtonMode() const { return clearMode_; }
    void setClearButtonMode(TextFieldViewMode m) { clearMode_ = m; }
    bool clearsOnBeginEditing() const { return clearsOnBegin_; }
    void setClearsOnBeginEditing(bool on) { clearsOnBegin_ = on; }
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool on);
    // A KeyboardType: which keys the system keyboard shows while this field is first
    // responder (a field with its own input view shows that instead). A change shows
    // at once when the field is editing.
    int keyboardType() const { return keyboardType_; }
    void setKeyboardType(int t);

    // Number input for a price, amount or money field: `places` fraction digits (0 for
    // a whole amount). From then on an edit is taken only when the text it leaves is
    // empty, a lone "." (a number on its way, with places) or passes
    // axp::exactDecimal(text, places); a number of more places than the new ones is
    // emptied. The
    // keyboard type becomes DecimalPad (NumberPad for 0 places); a later setKeyboardType
    // overrides it. When editing ends, the text becomes its normalised form
    // ("007." -> "7", "." -> ""), silently: it is the same number. A negative `places`
    // turns number input off. Code's setText is not judged (a page may show a word such
    // as "市价" there; it stays as it is when editing ends).
    void setNumberInput(int places);
    bool isNumberInput() const { return places_ >= 0; }
    int numberPlaces() const { return places_; }
    // Whether `next` may become the whole text (always true without number input).
    bool acceptsText(const QString& next) const;
    // The number the field holds, normalised (empty when it holds none). Without number
    // input, the text itself.
    QString numberText() const;
    // Puts a typed number in its normalised form now, silently (what ending the edit
    // does; a tap elsewhere does it before the tapped control reads the field).
    void normaliseNumber();
    void willEndEditingByTapElsewhere() override { normaliseNumber(); }
    // The return key's kind, as the platform numbers them: the default (a new line, "换行"
    // on the keyboard) or ReturnKeyDone ("完成": the Return ends the editing).
    static constexpr int ReturnKeyDefault = 0, ReturnKeyDone = 9;
    int returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(int t) { returnKeyType_ = t; }
    bool adjustsFontSizeToFitWidth() const { return adjusts_; }
    void setAdjustsFontSizeToFitWidth(bool on) {
        adjusts_ = on;
        fitFont();
    }
    qreal minimumFontSize() const { return minFont_; }
    void setMinimumFontSize(qreal s) {
        minFont_ = s;
        fitFont();
    }
    // Side views (owned) shown by their modes.
    View* leftView() const { return leftView_; }
    void setLeftView(View* v);
    TextFieldViewMode leftViewMode() const { return leftMode_; }
    void setLeftViewMode(TextFieldViewMode m);
    View* rightView() const { return rightView_; }
    void setRightView(View* v);
    TextFieldViewMode rightViewMode() const { return rightMode_; }
    void setRightViewMode(TextFieldViewMode m);
    // A view shown in the keyboard area instead of the system keyboard. Not owned:
    // the caller keeps it (the area borrows it while the field is first responder).
    // A change shows after reloadInputViews or the next time the field begins.
    View* inputView() const override { return inputView_; }
    void setInputView(View* v) { inputView_ = v; }
    bool typesWithSystemKeyboard() const override { return true; }

    TextFieldDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(TextFieldDelegate* d) { delegate_ = d; }

    bool isEditing() const { return isFirstResponder(); }
    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    // Edits as the keyboards make them, each through the delegate. Return whether applied.
    bool insertText(const QString& s);     // replaces the selection or inserts at the cursor
    bool deleteBackward();
    bool replaceRange(TextRange range, const QString& replacement);
    bool pressClearButton();
    bool pressReturn();
    int cursorPosition() const;
    void setCursorPosition(int pos);

    QLineEdit* lineEdit() const;
    virtual Rect textRectForBounds(const Rect& bounds) const;
    virtual Rect leftViewRectForBounds(const Rect& bounds) const;
    virtual Rect rightViewRectForBounds(const Rect& bounds) const;
    void layoutSubviews() override;
    void drawRect(QPainter& p, const Rect& rect) override;
    void touchesEnded(const TouchSet& touches) override;

private:
    class Line;
    bool shows(View* v, TextFieldViewMode m) const;
    Line* line_;
    WeakRef<TextFieldDelegate> delegate_;
    QFont font_;
    QColor color_ = Qt::black;
    TextAlignment align_ = TextAlignment::Left;
    TextBorderStyle border_ = TextBorderStyle::None;
    TextFieldViewMode clearMode_ = TextFieldViewMode::Never;
    TextFieldViewMode leftMode_ = TextFieldViewMode::Never, rightMode_ = TextFieldViewMode::Never;
    QPointer<View> leftView_, rightView_, inputView_;
    int keyboardType_ = 0;
    int returnKeyType_ = 0;
    int places_ = -1; // number input's places; -1: off
    // The text as the field last applied it: an edit the editing line makes on its own
    // (undo, a context-menu paste, a drop) is measured against it and offered again.
    QString applied_;
    void lineEdited();
    void setLineText(const QString& t);
    qreal minFont_ = 0;
    void fitFont();
    bool clearsOnBegin_ = false;
    bool prefilled_ = false; // the text was set by the program, not typed since
    bool secure_ = false;
    bool adjusts_ = false;
};

} // namespace axp
