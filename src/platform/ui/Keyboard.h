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

namespace axp {

class TextField;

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

// The on-screen stand-in of the platform keyboard: four rows of keys drawn and
// tappable; typeText is what tests use.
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

    // The key under a point of this view: a character, "shift", "backspace",
    // "return", "space"; empty when none.
    QString keyAt(const Point& p) const;
    void drawRect(QPainter& p, const Rect& rect) override;
    void touchesEnded(const TouchSet& touches) override;

private:
    struct Key {
        Rect rect;
        QString id;
        QString caption;
    };
    QList<Key> keys() const;
    TextField* target() const;
    bool shift_ = false;
};

// The bottom area of a window; made and kept by the window.
class KeyboardArea : public View {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 216;
    explicit KeyboardArea(View* window);

    // The view shown: a responder's input view, the system keyboard, or null.
    View* shownView() const { return shown_; }
    SystemKeyboard* systemKeyboard() const { return system_; }
    bool isShowing() const { return shown_ != nullptr; }
    // Shows the input view of `responder` (or the system keyboard, or nothing)
    // and sends the notices of the change; a reload sends the show notices also
    // when the view stays the same.
    void showFor(View* responder, bool reload = false);

private:
    void place();
    QPointer<View> shown_;
    QPointer<View> borrowed_; // a responder's input view while shown
    SystemKeyboard* system_;
};

} // namespace axp
