#include "uidriver/UiDriver.h"

#include <QPointer>
#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Render.h"
#include "support/TestSandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest/QTest>

namespace axtest {

using namespace axp;

UiDriver::UiDriver(Window* window) : window_(window ? window : Window::keyWindow()) {}

VirtualClock* UiDriver::clock() const {
    Clock& c = Clock::current();
    return c.isVirtual() ? static_cast<VirtualClock*>(&c) : nullptr;
}

void UiDriver::settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (window_) window_->layoutIfNeeded();
}

void UiDriver::advance(Millis ms) {
    if (VirtualClock* c = clock()) c->advance(ms);
    settle();
}

QList<View*> UiDriver::views(const std::function<bool(View*)>& pred) const {
    QList<View*> out;
    std::function<void(View*)> walk = [&](View* v) {
        if (v->isHidden() || v->alpha() <= 0.0) return;
        if (pred(v)) out.append(v);
        for (View* s : v->subviews()) walk(s);
    };
    if (window_) walk(window_);
    return out;
}

QString UiDriver::textOf(const View* v) {
    if (auto* l = dynamic_cast<const Label*>(v)) return l->text();
    if (auto* b = dynamic_cast<const Button*>(v)) return b->currentTitle();
    if (auto* f = dynamic_cast<const TextField*>(v)) return f->text().isEmpty() ? f->placeholder() : f->text();
    return {};
}

View* UiDriver::find(const QString& text) const {
    // A button is found by its title rather than by its inner label.
    const auto all = views([&](View* v) { return !text.isEmpty() && textOf(v) == text; });
    for (View* v : all)
        if (dynamic_cast<Button*>(v) || dynamic_cast<TextField*>(v)) return v;
    return all.isEmpty() ? nullptr : all.first();
}

View* UiDriver::findByTag(int tag) const {
    const auto all = views([&](View* v) { return v->tag() == tag; });
    return all.isEmpty() ? nullptr : all.first();
}

View* UiDriver::findByName(const QString& name) const {
    const auto all = views([&](View* v) { return v->objectName() == name; });
    return all.isEmpty() ? nullptr : all.first();
}

QStringList UiDriver::visibleTexts() const {
    QStringList out;
    for (View* v : views([](View* v) { return dynamic_cast<Label*>(v) != nullptr; }))
        if (!textOf(v).isEmpty()) out.append(textOf(v));
    return out;
}

void UiDriver::tapAt(const Point& p) {
    if (!window_) return;
    window_->sendTouch(TouchPhase::Began, p);
    window_->sendTouch(TouchPhase::Ended, p);
    settle();
}

bool UiDriver::tap(View* v) {
    if (!v || !window_) return false;
    // Settling delivers what is pending, which may rebuild the view's list and delete it
    // or take it off the screen: then nothing is touched.
    const QPointer<View> guard(v);
    settle();
    if (!guard || !v->window()) return false;
    const Point p = v->convertToWindow(v->bounds().center());
    View* hit = window_->hitTest(p);
    // Decide before the tap: what it does may delete the view (an alert's button).
    const bool onTarget = hit && hit->isDescendantOfView(v);
    tapAt(p);
    return onTarget;
}

bool UiDriver::tap(const QString& text) { return tap(find(text)); }

bool UiDriver::typeText(TextField* field, const QString& text) {
    if (!field || !field->becomeFirstResponder()) return false;
    if (!typed_.contains(field)) typed_ << field;
    settle();
    KeyboardArea* area = window_ ? window_->keyboardArea() : nullptr;
    if (area && area->shownView() == area->systemKeyboard() && field->isFirstResponder()) {
        area->systemKeyboard()->typeText(text);
    } else {
        for (int i = 0; i < text.size(); ++i) {
            const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
            const QString key = text.mid(i, pair ? 2 : 1);
            if (pair) ++i;
            field->insertText(key);
        }
    }
    settle();
    return true;
}

bool UiDriver::retypeText(TextField* field, const QString& text) {
    // A field left empty by the wipe may still follow the quote until the first typed key;
    // as a customer would, look at what the field shows and do it again when a push won.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!field || !field->becomeFirstResponder()) return false;
        pressBackspace(field, int(field->text().size()) + 16);
        if (!field->text().isEmpty() || !typeText(field, text)) return false;
        if (field->text() == text) return true;
    }
    return false;
}

QList<TextField*> UiDriver::typedFields() const {
    QList<TextField*> out;
    for (const QPointer<TextField>& f : typed_)
        if (f) out << f.data();
    return out;
}

bool UiDriver::keyboardShown() const {
    KeyboardArea* area = window_ ? window_->keyboardArea() : nullptr;
    return area && area->isShowing() && !area->isHidden();
}

View* UiDriver::keyboardView() const {
    KeyboardArea* area = window_ ? window_->keyboardArea() : nullptr;
    return area ? area->shownView() : nullptr;
}

View* UiDriver::findKey(const QString& label) const {
    KeyboardArea* area = window_ ? window_->keyboardArea() : nullptr;
    if (!area || area->isHidden() || label.isEmpty()) return nullptr;
    View* byTitle = nullptr;
    View* byLabel = nullptr;
    std::function<void(View*)> walk = [&](View* v) {
        if (v->isHidden() || v->alpha() <= 0.0) return;
        if (dynamic_cast<Control*>(v)) {
            if (!byLabel && v->property("axKeyLabel").toString() == label) byLabel = v;
            if (!byTitle && dynamic_cast<Button*>(v) && textOf(v) == label) byTitle = v;
        }
        for (View* s : v->subviews()) walk(s);
    };
    walk(area);
    return byLabel ? byLabel : byTitle;
}

bool UiDriver::tapKey(const QString& label) {
    if (View* key = findKey(label)) return tap(key);
    // The system keyboard draws its keys: a finger on the key's middle.
    KeyboardArea* area = window_ ? window_->keyboardArea() : nullptr;
    if (!area || area->isHidden() || area->shownView() != area->systemKeyboard()) return false;
    SystemKeyboard* kb = area->systemKeyboard();
    const std::optional<Rect> frame = kb->keyFrame(label);
    if (!frame) return false;
    tapAt(kb->convertToWindow(frame->center()));
    return true;
}

bool UiDriver::tapKeys(const QString& keys) {
    for (const QChar k : keys)
        if (!tapKey(QString(k))) return false;
    return true;
}

bool UiDriver::spin(PickerView* picker, int component, int row) {
    if (!picker) return false;
    const bool ok = picker->userSelectRow(row, component);
    settle();
    return ok;
}

void UiDriver::setDate(DatePicker* picker, const QDateTime& date) {
    if (picker) picker->userSetDate(date);
    settle();
}

void UiDriver::pressBackspace(TextField* field, int times) {
    if (!field) return;
    for (int i = 0; i < times; ++i) QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    settle();
}

void UiDriver::pressReturn(TextField* field) {
    if (field) QTest::keyClick(field->lineEdit(), Qt::Key_Return);
    settle();
}

void UiDriver::pan(const Point& from, const Point& to, int steps, Millis durationMs) {
    if (!window_) return;
    steps = std::max(1, steps);
    window_->sendTouch(TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
        if (VirtualClock* c = clock()) c->advance(durationMs / steps);
        window_->sendTouch(TouchPhase::Moved, from + (to - from) * (double(i) / steps));
    }
    window_->sendTouch(TouchPhase::Ended, to);
    settle();
}

void UiDriver::drag(const Point& from, const Point& to, int steps, Millis durationMs) {
    if (!window_) return;
    steps = std::max(1, steps);
    window_->sendTouch(TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
        if (VirtualClock* c = clock()) c->advance(durationMs / steps);
        window_->sendTouch(TouchPhase::Moved, from + (to - from) * (double(i) / steps));
    }
    // Held still for a moment: the last move, and so the release, has no speed.
    if (VirtualClock* c = clock()) c->advance(50);
    window_->sendTouch(TouchPhase::Moved, to);
    window_->sendTouch(TouchPhase::Ended, to);
    settle();
}

void UiDriver::twoFingerTouch(const Point& a1, const Point& b1, const Point& a2, const Point& b2, int steps,
                              Millis durationMs) {
    if (!window_) return;
    steps = std::max(1, steps);
    window_->sendTouches(TouchPhase::Began, {a1, b1});
    for (int i = 1; i <= steps; ++i) {
        if (VirtualClock* c = clock()) c->advance(durationMs / steps);
        const double f = double(i) / steps;
        window_->sendTouches(TouchPhase::Moved, {a1 + (a2 - a1) * f, b1 + (b2 - b1) * f});
    }
    window_->sendTouches(TouchPhase::Ended, {a2, b2});
    settle();
}

QStringList UiDriver::alertButtons() const {
    const auto all = alerts();
    QStringList out;
    if (all.isEmpty()) return out;
    for (int i = 0; i < all.last()->numberOfButtons(); ++i) out.append(all.last()->buttonTitleAtIndex(i));
    return out;
}

bool UiDriver::pressAlertButton(int index) {
    const auto all = alerts();
    if (all.isEmpty() || index < 0 || index >= all.last()->numberOfButtons()) return false;
    // Through the button on screen, as a finger would.
    AlertView* a = all.last();
    for (View* v : a->subviews())
        if (auto* b = dynamic_cast<Button*>(v); b && b->tag() == index) return tap(b);
    return false;
}

bool UiDriver::pressAlertButton(const QString& title) { return pressAlertButton(alertButtons().indexOf(title)); }

QString UiDriver::screenshot(const QString& name, View* view) {
    settle();
    const QString path = QDir(artifactsDir()).filePath(name + QStringLiteral(".png"));
    const QImage image = renderToImage(view ? view : window_, 2.0);
    if (image.isNull() || !QDir().mkpath(QFileInfo(path).absolutePath())) return QString();
    // zlib's fastest level (a quality of 80 is level 1): at the default level, zlib alone took a
    // tenth of a money road's processor time under the sanitizers, at this one a twentieth; the
    // files are some 7 % larger.
    return image.save(path, "PNG", 80) ? path : QString();
}

QString UiDriver::record(const QString& name, View* view) {
    static const bool kept = qEnvironmentVariable("AX_TEST_RECORDS") != QLatin1String("0");
    if (kept) return screenshot(name, view);
    // Still drawn, so that the drawing of every step runs under the sanitizers; the PNG
    // encoding was a seventh of a money road's processor time.
    settle();
    renderToImage(view ? view : window_, 2.0);
    return QString();
}

} // namespace axtest
