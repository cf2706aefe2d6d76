#pragma once
// Drives the phone screen as a person would: find views by text, type, tag or
// name, tap, type through a field's delegate, pan and swipe, read texts, press
// alert buttons, advance the virtual clock, and save screenshots.
#include "platform/ui/AlertView.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <QPointer>
#include <QString>
#include <functional>

namespace axp {
class VirtualClock;
}

namespace axtest {

class UiDriver {
public:
    // Drives `window` (the key window when null). Pan, swipe and advance need a
    // virtual clock installed (axp::ScopedVirtualClock).
    explicit UiDriver(axp::Window* window = nullptr);

    axp::Window* window() const { return window_; }

    // Views on screen (not hidden anywhere up the tree), front-most last.
    QList<axp::View*> views(const std::function<bool(axp::View*)>& pred) const;
    // The first visible view whose shown text (label, button title, field text or
    // placeholder) equals `text`.
    axp::View* find(const QString& text) const;
    axp::View* findByTag(int tag) const;
    axp::View* findByName(const QString& objectName) const;
    template <class T>
    T* findByType(int index = 0) const {
        const auto all = views([](axp::View* v) { return dynamic_cast<T*>(v) != nullptr; });
        return index < all.size() ? dynamic_cast<T*>(all[index]) : nullptr;
    }
    // What a view shows as text (empty for views without text).
    static QString textOf(const axp::View* v);
    // Texts of all visible labels, in tree order.
    QStringList visibleTexts() const;

    // A touch down and up at the view's centre; returns whether the touch landed
    // on the view (or inside it) rather than on something covering it. A view that the
    // settling before the touch deleted or took off the screen is not touched (false).
    bool tap(axp::View* v);
    bool tap(const QString& text);
    void tapAt(const axp::Point& windowPoint);
    // Makes the field first responder and types `text` key by key, through the
    // system keyboard when that is what the field shows, else straight into the
    // field (each character through the should-change delegate, one editing-changed
    // per applied character). Returns false when the field refuses to begin.
    bool typeText(axp::TextField* field, const QString& text);
    // What a finger does to replace a field's text: the field begun (its cursor at the
    // end), wiped key by key, then `text` typed, again (up to three times) until the field
    // shows `text`. A field that follows a pushed quote stops at the first key that
    // changes it. False when the field refuses to begin, is not empty after the wipe or
    // never shows `text`.
    bool retypeText(axp::TextField* field, const QString& text);
    // The fields typeText and retypeText typed into since the last forgetTyped(), each once,
    // oldest first; a field since destroyed is left out.
    QList<axp::TextField*> typedFields() const;
    void forgetTyped() { typed_.clear(); }
    // The window's keyboard area: whether it shows, and what (an input view or
    // the system keyboard).
    bool keyboardShown() const;
    axp::View* keyboardView() const;
    // Taps the key of the shown keyboard whose title, or whose key label (the
    // "axKeyLabel" property keyboards give their keys: the text a key types, or
    // the name of its function), is `label`; on the system keyboard, the drawn key of
    // that name or caption ("7", ".", "done" or "完成", "123"). Returns false when
    // there is none.
    bool tapKey(const QString& label);
    // Taps one key per character of `keys`; false at the first that is not shown.
    bool tapKeys(const QString& keys);
    axp::View* findKey(const QString& label) const;
    // Spins a picker's component to a row, as a finger would (the delegate hears it).
    bool spin(axp::PickerView* picker, int component, int row);
    // Turns a date picker's wheels to `date` (value-changed follows a change).
    void setDate(axp::DatePicker* picker, const QDateTime& date);
    void pressBackspace(axp::TextField* field, int times = 1);
    void pressReturn(axp::TextField* field);
    // A drag in `steps` moves over `durationMs` of clock time, then release.
    void pan(const axp::Point& from, const axp::Point& to, int steps = 10, axp::Millis durationMs = 300);
    void swipe(const axp::Point& from, const axp::Point& to) { pan(from, to, 4, 120); }
    // A drag that comes to rest before the finger lifts: the release has no
    // velocity, so a scroll view only springs back or snaps.
    void drag(const axp::Point& from, const axp::Point& to, int steps = 10, axp::Millis durationMs = 300);
    // A quick stroke released while moving: a scroll view coasts on.
    void fling(const axp::Point& from, const axp::Point& to, axp::Millis durationMs = 80) { pan(from, to, 4, durationMs); }
    // Two fingers down at a1 and b1, moved together to a2 and b2 in `steps`, lifted.
    void twoFingerTouch(const axp::Point& a1, const axp::Point& b1, const axp::Point& a2, const axp::Point& b2,
                        int steps = 10, axp::Millis durationMs = 300);

    // Alerts on screen, oldest first; the front-most is last.
    QList<axp::AlertView*> alerts() const { return axp::AlertView::visibleAlerts(); }
    QStringList alertButtons() const;
    bool pressAlertButton(int index);
    bool pressAlertButton(const QString& title);

    // Moves the virtual clock (timers, animation completions) and serves posted work.
    void advance(axp::Millis ms);
    // Runs posted work and pending layout.
    void settle();
    // Saves the window (or `view`) to artifactsDir()/<name>.png at scale 2; returns the path.
    QString screenshot(const QString& name, axp::View* view = nullptr);
    // A step's picture for whoever reads the run: drawn as screenshot() draws it, and saved
    // unless AX_TEST_RECORDS is 0 (CI, whose pictures nobody reads); returns the path saved,
    // or an empty text.
    QString record(const QString& name, axp::View* view = nullptr);

private:
    axp::VirtualClock* clock() const;
    axp::Window* window_;
    QList<QPointer<axp::TextField>> typed_;
};

} // namespace axtest
