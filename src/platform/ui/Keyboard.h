#pragma once
// The keyboard area of the window and what shows in it.
//
// When a responder that has an input view (or that types through the system
// keyboard) becomes first responder, the window places that view in a 216-point
// area at its bottom, where it is drawn and tapped like any view. Observers hear
// will-show / did-show and will-hide / did-hide, as pages that move their forms
// above the keyboard expect. The input view stays the responder's: the area only
// borrows it and hands it back, unparented, when the responder changes.
//
// The system keyboard is a stand-in a test types through: every character goes
// to the first responder's insertText, which offers it to the should-change
// delegate and raises one editing-changed event when applied.
#include "platform/ui/View.h"

#include <QObject>
#include <functional>
#include <optional>

namespace axp {

class TextField;
class Window;

struct KeyboardNotice {
    Rect frameBegin; // window coordinates
    Rect frameEnd;
    double duration = 0.25; // seconds
};

// Keyboard show and hide notices of every window, in the order they happen.
class KeyboardNotifications : public QObject {
    Q_OBJECT
public:
    static KeyboardNotifications& center();
signals:
    void keyboardWillShow(const axp::KeyboardNotice& notice);
    void keyboardDidShow(const axp::KeyboardNotice& notice);
    void keyboardWillHide(const axp::KeyboardNotice& notice);
    void keyboardDidHide(const axp::KeyboardNotice& notice);

private:
    KeyboardNotifications() = default;
};

// The will-show and will-hide notices for one owner while it is in a window: `follow` on
// each move to a window (none: it stops hearing). The owner is the connections' context,
// so a destroyed owner hears nothing.
class KeyboardWatch {
public:
    using Handler = std::function<void(const KeyboardNotice&)>;
    KeyboardWatch() = default;
    KeyboardWatch(const KeyboardWatch&) = delete;
    KeyboardWatch& operator=(const KeyboardWatch&) = delete;
    ~KeyboardWatch() { stop(); }

    void follow(QObject* owner, const Window* window, Handler willShow, Handler willHide);
    void stop();

private:
    QMetaObject::Connection show_;
    QMetaObject::Connection hide_;
};

// The on-screen stand-in of the platform keyboard: keys drawn and tappable, laid out
// by the keyboard type of the field it types into (TextField::keyboardType):
// - the text types: three rows of letters with shift and backspace, and a bottom row of
//   "123" (the digits-and-punctuation layer, whose "ABC" comes back), space and return,
//   captioned as on a phone set to Chinese ("空格"; "换行", or "完成" for a field whose
//   return key ends its editing);
//   NumbersAndPunctuation opens on the digits layer;
// - NumberPad, PhonePad, ASCIICapableNumberPad: the digits, backspace and "完成";
// - DecimalPad: the same with ".".
// Return offers the field's should-return and then, when the field agrees and is still
// first responder, ends its editing; "完成" ends editing at once. Either way the
// keyboard hides. typeText is what tests use to type without taps.
class SystemKeyboard : public View {
    Q_OBJECT
public:
    explicit SystemKeyboard(const Rect& frame = Rect(), View* superview = nullptr);

    // Types into the window's first responder (a text field), character by
    // character; a pair of UTF-16 surrogates is one character. Returns how many
    // were applied (a vetoed character is not).
    int typeText(const QString& text);
    bool pressBackspace();
    bool pressReturn();
    bool shifted() const { return shift_; }

    enum class Layer { Letters, Symbols, NumberPad, DecimalPad };
    Layer layer() const;
    // The first responder (or its keyboard type) changed: back to the first layer of
    // its type, shift off, drawn again.
    void responderChanged();

    // The key under a point of this view: a character, or a function key's name
    // ("shift", "backspace", "return", "space", "done", "symbols", "letters");
    // empty when none.
    QString keyAt(const Point& p) const;
    // The keys shown now, by name; and the frame (this view's coordinates) of the key
    // of that name or caption ("完成", "123"), none when it is not shown.
    QStringList keyNames() const;
    // The keys' captions as drawn ("空格", "换行" or "完成", "123" …).
    QStringList keyCaptions() const;
    std::optional<Rect> keyFrame(const QString& nameOrCaption) const;
    void drawRect(QPainter& p, const Rect& rect) override;
    void touchesEnded(const TouchSet& touches) override;

private:
    struct Key {
        Rect rect;
        QString id;
        QString caption;
    };
    QList<Key> keys() const;
    QList<Key> letterKeys() const;
    QList<Key> symbolKeys() const;
    QList<Key> padKeys(bool decimal) const;
    QString returnCaption() const;
    TextField* target() const;
    void press(const QString& id);
    bool shift_ = false;
    bool symbols_ = false;
};

// The bottom area of a window; made and kept by the window. It also moves the form of
// the first responder out of its way (View::setAvoidsKeyboard).
class KeyboardArea : public View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 216;
    explicit KeyboardArea(View* window);
    ~KeyboardArea() override;

    // The view shown: a responder's input view, the system keyboard, or null.
    View* shownView() const { return shown_; }
    SystemKeyboard* systemKeyboard() const { return system_; }
    bool isShowing() const { return shown_ != nullptr; }
    // Shows the input view of `responder` (or the system keyboard, or nothing)
    // and sends the notices of the change; a reload sends the show notices also
    // when the view stays the same.
    void showFor(View* responder, bool reload = false);

    // The view moved up for the keyboard now, and by how much (0: none).
    View* avoidingView() const { return avoiding_; }
    qreal avoidingShift() const { return avoiding_ ? shift_ : 0; }
    // A view that avoids the keyboard is going: no area moves it back (its subviews,
    // the first responder among them, go after it).
    static void forgetView(View* view);

private:
    void place();
    void avoid(View* responder);
    void restoreAvoiding();
    QPointer<View> shown_;
    // Compared only, never used: a responder is forgotten from its destroyed() signal, when it
    // is no longer a View.
    QPointer<QWidget> responder_;
    QPointer<View> avoiding_;
    qreal shift_ = 0;
    QPointer<View> borrowed_; // a responder's input view while shown
    SystemKeyboard* system_;
};

} // namespace axp
