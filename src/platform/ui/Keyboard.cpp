#include "platform/ui/Keyboard.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <QPainter>

namespace axp {

KeyboardNotifications& KeyboardNotifications::center() {
    static KeyboardNotifications c;
    return c;
}

// ---------------------------------------------------------------- system keyboard

SystemKeyboard::SystemKeyboard(const Rect& frame, View* superview) : View(frame, superview) {
    setBackgroundColor(QColor(0xd1, 0xd5, 0xdb));
}

QList<SystemKeyboard::Key> SystemKeyboard::keys() const {
    // Three rows of letters and a bottom row, laid out on the view's width.
    static const QString kRows[3] = {QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"),
                                     QStringLiteral("zxcvbnm")};
    const qreal w = width() / 10.0, h = 42, gap = 12;
    QList<Key> out;
    for (int r = 0; r < 3; ++r) {
        const QString& row = kRows[r];
        const qreal x0 = (width() - w * row.size()) / 2;
        for (int i = 0; i < row.size(); ++i) {
            const QString c = row.mid(i, 1);
            out.append({Rect(x0 + w * i + 3, 8 + r * (h + gap) / 1.0, w - 6, h), c, shift_ ? c.toUpper() : c});
        }
    }
    const qreal y3 = 8 + 2 * (h + gap);
    out.append({Rect(3, y3, w * 1.5 - 6, h), QStringLiteral("shift"), QStringLiteral("⇧")});
    out.append({Rect(width() - w * 1.5 + 3, y3, w * 1.5 - 6, h), QStringLiteral("backspace"), QStringLiteral("⌫")});
    const qreal y4 = 8 + 3 * (h + gap);
    out.append({Rect(w * 2 + 3, y4, w * 6 - 6, h), QStringLiteral("space"), QStringLiteral("space")});
    out.append({Rect(w * 8 + 3, y4, w * 2 - 6, h), QStringLiteral("return"), QStringLiteral("return")});
    return out;
}

QString SystemKeyboard::keyAt(const Point& p) const {
    for (const Key& k : keys())
        if (k.rect.contains(p)) return k.id;
    return QString();
}

TextField* SystemKeyboard::target() const {
    Window* w = window();
    return w ? dynamic_cast<TextField*>(w->firstResponder()) : nullptr;
}

int SystemKeyboard::typeText(const QString& text) {
    int applied = 0;
    for (int i = 0; i < text.size(); ++i) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size();
        const QString key = text.mid(i, pair ? 2 : 1);
        if (pair) ++i;
        TextField* f = target();
        if (!f) break; // the delegate may have ended editing
        if (f->insertText(key)) ++applied;
    }
    return applied;
}

bool SystemKeyboard::pressBackspace() {
    TextField* f = target();
    return f && f->deleteBackward();
}

bool SystemKeyboard::pressReturn() {
    TextField* f = target();
    return f && f->pressReturn();
}

void SystemKeyboard::touchesEnded(const TouchSet& touches) {
    if (touches.isEmpty()) return;
    const QString id = keyAt(touches.first().locationInView(this));
    if (id.isEmpty()) return;
    if (id == QLatin1String("shift")) {
        shift_ = !shift_;
    } else if (id == QLatin1String("backspace")) {
        pressBackspace();
    } else if (id == QLatin1String("return")) {
        pressReturn();
    } else if (id == QLatin1String("space")) {
        typeText(QStringLiteral(" "));
    } else {
        const bool up = shift_;
        shift_ = false;
        typeText(up ? id.toUpper() : id);
    }
    update();
}

void SystemKeyboard::drawRect(QPainter& p, const Rect&) {
    const QFont font = Font::systemFont(18);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Key& k : keys()) {
        const bool function = k.id.size() > 1;
        p.setPen(QPen(QColor(0x89, 0x8a, 0x8d), 0.5));
        p.setBrush(function ? QColor(0xac, 0xb3, 0xbc) : QColor(Qt::white));
        if (k.id == QLatin1String("shift") && shift_) p.setBrush(Qt::white);
        p.drawRoundedRect(k.rect, 5, 5);
        drawText(p, k.caption, k.rect.adjusted(0, (k.rect.height() - Font::lineHeight(font)) / 2, 0, 0), font,
                 Qt::black, LineBreakMode::Clip, TextAlignment::Center, 1);
    }
}

// ---------------------------------------------------------------- keyboard area

KeyboardArea::KeyboardArea(View* window)
    : View(Rect(0, window->height() - kHeight, window->width(), kHeight), window) {
    setObjectName(QStringLiteral("keyboardArea"));
    setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    setBackgroundColor(QColor(0xd1, 0xd5, 0xdb));
    system_ = new SystemKeyboard(Rect(0, 0, width(), kHeight), this);
    system_->setAutoresizingMask(AutoresizingFlexibleWidth);
    system_->setHidden(true);
    setHidden(true);
}

void KeyboardArea::place() {
    if (View* s = superview()) setFrame(Rect(0, s->height() - kHeight, s->width(), kHeight));
}

void KeyboardArea::showFor(View* responder, bool reload) {
    View* next = nullptr;
    if (responder) {
        next = responder->inputView();
        if (!next && responder->typesWithSystemKeyboard()) next = system_;
    }
    const bool wasShowing = isShowing();
    if (next == shown_ && (!next || next->superview() == this) && !(reload && next)) return;

    if (borrowed_ && borrowed_ != next && borrowed_->superview() == this) borrowed_->removeFromSuperview();
    borrowed_ = nullptr;
    system_->setHidden(next != system_);
    shown_ = next;
    place();
    const Rect shownFrame = frame();
    const Rect offFrame = shownFrame.translated(0, kHeight);
    if (next) {
        if (next != system_) {
            borrowed_ = next;
            next->setFrame(Rect(0, 0, width(), kHeight));
            addSubview(next);
        }
        const KeyboardNotice notice{wasShowing ? shownFrame : offFrame, shownFrame, 0.25};
        emit KeyboardNotifications::center().keyboardWillShow(notice);
        setHidden(false);
        if (auto* w = dynamic_cast<Window*>(superview())) w->bringOverlaysToFront();
        ViewAnimation::animate(
            notice.duration, [] {}, [notice](bool) { emit KeyboardNotifications::center().keyboardDidShow(notice); },
            this);
    } else if (wasShowing) {
        const KeyboardNotice notice{shownFrame, offFrame, 0.25};
        emit KeyboardNotifications::center().keyboardWillHide(notice);
        setHidden(true);
        ViewAnimation::animate(
            notice.duration, [] {}, [notice](bool) { emit KeyboardNotifications::center().keyboardDidHide(notice); },
            this);
    }
}

} // namespace axp
