#include "platform/ui/Keyboard.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <algorithm>

namespace axp {

KeyboardNotifications& KeyboardNotifications::center() {
    static KeyboardNotifications c;
    return c;
}

void KeyboardWatch::follow(QObject* owner, const Window* window, Handler willShow, Handler willHide) {
    stop();
    if (!window) return;
    KeyboardNotifications& c = KeyboardNotifications::center();
    show_ = QObject::connect(&c, &KeyboardNotifications::keyboardWillShow, owner, std::move(willShow));
    hide_ = QObject::connect(&c, &KeyboardNotifications::keyboardWillHide, owner, std::move(willHide));
}

void KeyboardWatch::stop() {
    QObject::disconnect(show_);
    QObject::disconnect(hide_);
}

// ---------------------------------------------------------------- system keyboard

SystemKeyboard::SystemKeyboard(const Rect& frame, View* superview) : View(frame, superview) {
    setBackgroundColor(QColor(0xd1, 0xd5, 0xdb));
}

SystemKeyboard::Layer SystemKeyboard::layer() const {
    const TextField* f = target();
    switch (f ? f->keyboardType() : KeyboardTypeDefault) {
    case KeyboardTypeNumberPad:
    case KeyboardTypePhonePad:
    case KeyboardTypeASCIICapableNumberPad: return Layer::NumberPad;
    case KeyboardTypeDecimalPad: return Layer::DecimalPad;
    default: return symbols_ ? Layer::Symbols : Layer::Letters;
    }
}

void SystemKeyboard::responderChanged() {
    const TextField* f = target();
    symbols_ = f && f->keyboardType() == KeyboardTypeNumbersAndPunctuation;
    shift_ = false;
    update();
}

QList<SystemKeyboard::Key> SystemKeyboard::keys() const {
    switch (layer()) {
    case Layer::NumberPad: return padKeys(false);
    case Layer::DecimalPad: return padKeys(true);
    case Layer::Symbols: return symbolKeys();
    case Layer::Letters: break;
    }
    return letterKeys();
}

namespace {
constexpr qreal kKeyH = 42, kGap = 12, kTop = 8;
qreal rowY(int r) { return kTop + r * (kKeyH + kGap); }
} // namespace

// Three rows of letters and a bottom row, laid out on the view's width.
QList<SystemKeyboard::Key> SystemKeyboard::letterKeys() const {
    static const QString kRows[3] = {QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"),
                                     QStringLiteral("zxcvbnm")};
    const qreal w = width() / 10.0;
    QList<Key> out;
    for (int r = 0; r < 3; ++r) {
        const QString& row = kRows[r];
        const qreal x0 = (width() - w * row.size()) / 2;
        for (int i = 0; i < row.size(); ++i) {
            const QString c = row.mid(i, 1);
            out.append({Rect(x0 + w * i + 3, rowY(r), w - 6, kKeyH), c, shift_ ? c.toUpper() : c});
        }
    }
    out.append({Rect(3, rowY(2), w * 1.5 - 6, kKeyH), QStringLiteral("shift"), QStringLiteral("⇧")});
    out.append({Rect(width() - w * 1.5 + 3, rowY(2), w * 1.5 - 6, kKeyH), QStringLiteral("backspace"),
                QStringLiteral("⌫")});
    out.append({Rect(3, rowY(3), w * 2 - 6, kKeyH), QStringLiteral("symbols"), QStringLiteral("123")});
    out.append({Rect(w * 2 + 3, rowY(3), w * 5 - 6, kKeyH), QStringLiteral("space"), QStringLiteral("空格")});
    out.append({Rect(w * 7 + 3, rowY(3), w * 3 - 6, kKeyH), QStringLiteral("return"), returnCaption()});
    return out;
}

// The keys read as on a phone set to Chinese: the return key by the field's kind.
QString SystemKeyboard::returnCaption() const {
    const TextField* f = target();
    return f && f->returnKeyType() == TextField::ReturnKeyDone ? QStringLiteral("完成") : QStringLiteral("换行");
}

// Digits and punctuation: the layer "123" opens.
QList<SystemKeyboard::Key> SystemKeyboard::symbolKeys() const {
    static const QString kRows[3] = {QStringLiteral("1234567890"), QStringLiteral("-/:;()¥&@\""),
                                     QStringLiteral(".,?!'")};
    const qreal w = width() / 10.0;
    QList<Key> out;
    for (int r = 0; r < 3; ++r) {
        const QString& row = kRows[r];
        const qreal kw = r == 2 ? w * 1.4 : w;
        const qreal x0 = (width() - kw * row.size()) / 2;
        for (int i = 0; i < row.size(); ++i) {
            const QString c = row.mid(i, 1);
            out.append({Rect(x0 + kw * i + 3, rowY(r), kw - 6, kKeyH), c, c});
        }
    }
    out.append({Rect(width() - w * 1.5 + 3, rowY(2), w * 1.5 - 6, kKeyH), QStringLiteral("backspace"),
                QStringLiteral("⌫")});
    out.append({Rect(3, rowY(3), w * 2 - 6, kKeyH), QStringLiteral("letters"), QStringLiteral("ABC")});
    out.append({Rect(w * 2 + 3, rowY(3), w * 5 - 6, kKeyH), QStringLiteral("space"), QStringLiteral("空格")});
    out.append({Rect(w * 7 + 3, rowY(3), w * 3 - 6, kKeyH), QStringLiteral("return"), returnCaption()});
    return out;
}

// A pad of four columns: the digits in three, backspace and "完成" in the fourth.
QList<SystemKeyboard::Key> SystemKeyboard::padKeys(bool decimal) const {
    const qreal w = width() / 4.0, h = 46, gap = 6;
    auto cell = [&](int col, int row, int cols = 1, int rows = 1) {
        return Rect(col * w + 3, gap + row * (h + gap), cols * w - 6, rows * h + (rows - 1) * gap);
    };
    QList<Key> out;
    for (int d = 1; d <= 9; ++d) {
        const QString c = QString::number(d);
        out.append({cell((d - 1) % 3, (d - 1) / 3), c, c});
    }
    if (decimal) {
        out.append({cell(0, 3), QStringLiteral("."), QStringLiteral(".")});
        out.append({cell(1, 3, 2), QStringLiteral("0"), QStringLiteral("0")});
    } else {
        out.append({cell(0, 3, 3), QStringLiteral("0"), QStringLiteral("0")});
    }
    out.append({cell(3, 0), QStringLiteral("backspace"), QStringLiteral("⌫")});
    out.append({cell(3, 1, 1, 3), QStringLiteral("done"), QStringLiteral("完成")});
    return out;
}

QString SystemKeyboard::keyAt(const Point& p) const {
    for (const Key& k : keys())
        if (k.rect.contains(p)) return k.id;
    return QString();
}

QStringList SystemKeyboard::keyNames() const {
    QStringList out;
    for (const Key& k : keys()) out << k.id;
    return out;
}

QStringList SystemKeyboard::keyCaptions() const {
    QStringList out;
    for (const Key& k : keys()) out << k.caption;
    return out;
}

std::optional<Rect> SystemKeyboard::keyFrame(const QString& name) const {
    const QList<Key> all = keys();
    for (const Key& k : all)
        if (k.id == name) return k.rect;
    for (const Key& k : all)
        if (k.caption == name) return k.rect;
    return std::nullopt;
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

void SystemKeyboard::press(const QString& id) {
    if (id == QLatin1String("shift")) {
        shift_ = !shift_;
    } else if (id == QLatin1String("symbols") || id == QLatin1String("letters")) {
        symbols_ = id == QLatin1String("symbols");
        shift_ = false;
    } else if (id == QLatin1String("backspace")) {
        pressBackspace();
    } else if (id == QLatin1String("return")) {
        // A field that takes the return and keeps the focus (none moved it on) is done.
        QPointer<TextField> f = target();
        if (f && f->pressReturn() && f && f->isFirstResponder()) f->resignFirstResponder();
    } else if (id == QLatin1String("done")) {
        if (TextField* f = target()) f->resignFirstResponder();
    } else if (id == QLatin1String("space")) {
        typeText(QStringLiteral(" "));
    } else {
        const bool up = shift_;
        shift_ = false;
        typeText(up ? id.toUpper() : id);
    }
}

void SystemKeyboard::touchesEnded(const TouchSet& touches) {
    if (touches.isEmpty()) return;
    const QString id = keyAt(touches.first().locationInView(this));
    if (id.isEmpty()) return;
    QPointer<SystemKeyboard> self(this);
    press(id);
    if (self) update();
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

namespace {
QList<KeyboardArea*>& areas() {
    static QList<KeyboardArea*> all;
    return all;
}
} // namespace

KeyboardArea::~KeyboardArea() { areas().removeAll(this); }

void KeyboardArea::forgetView(View* view) {
    for (KeyboardArea* a : std::as_const(areas()))
        if (a->avoiding_ == view) {
            a->avoiding_ = nullptr;
            a->shift_ = 0;
        }
}

KeyboardArea::KeyboardArea(View* window)
    : View(Rect(0, window->height() - kHeight, window->width(), kHeight), window) {
    setObjectName(QStringLiteral("keyboardArea"));
    setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    setBackgroundColor(QColor(0xd1, 0xd5, 0xdb));
    system_ = new SystemKeyboard(Rect(0, 0, width(), kHeight), this);
    system_->setAutoresizingMask(AutoresizingFlexibleWidth);
    system_->setHidden(true);
    setHidden(true);
    areas().append(this);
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
    // The system keyboard starts every field on the first layer of its type.
    if (responder != responder_) {
        responder_ = responder;
        system_->responderChanged();
    }
    const bool wasShowing = isShowing();
    if (next == shown_ && (!next || next->superview() == this) && !(reload && next)) {
        avoid(next ? responder : nullptr);
        return;
    }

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
        // After the observers have laid out their forms for the keyboard.
        avoid(responder);
        ViewAnimation::animate(
            notice.duration, [] {}, [notice](bool) { emit KeyboardNotifications::center().keyboardDidShow(notice); },
            this);
    } else if (wasShowing) {
        restoreAvoiding();
        const KeyboardNotice notice{shownFrame, offFrame, 0.25};
        emit KeyboardNotifications::center().keyboardWillHide(notice);
        setHidden(true);
        ViewAnimation::animate(
            notice.duration, [] {}, [notice](bool) { emit KeyboardNotifications::center().keyboardDidHide(notice); },
            this);
    } else {
        restoreAvoiding();
    }
}

void KeyboardArea::restoreAvoiding() {
    if (View* v = avoiding_.data()) {
        const Rect b = v->bounds();
        v->setBounds(b.translated(0, -shift_));
    }
    avoiding_ = nullptr;
    shift_ = 0;
}

namespace {
// The views of `box`'s subtree kept above the keyboard that show, in box coordinates.
void keptRects(View* box, View* v, QList<Rect>& out) {
    for (View* s : v->subviews()) {
        if (s->isHidden() || s->alpha() <= 0) continue;
        if (s->isKeptAboveKeyboard()) out.append(s->convertRectToView(s->bounds(), box));
        keptRects(box, s, out);
    }
}
// A kept view that lies beyond the bottom of a scroll view of the box it is in (the rest of
// the content below the fold) is scrolled into that view first, as far as the content goes
// and the responder stays in sight; the box's shift then brings it above the keyboard.
void scrollKeptIntoView(View* box, View* v, View* responder) {
    for (View* s : v->subviews()) {
        if (s->isHidden() || s->alpha() <= 0) continue;
        if (s->isKeptAboveKeyboard())
            for (View* up = s->superview(); up && up != box; up = up->superview()) {
                auto* scroll = dynamic_cast<ScrollView*>(up);
                if (!scroll || !scroll->clipsToBounds()) continue;
                const Rect kept = s->convertRectToView(s->bounds(), scroll);
                const Rect shown = scroll->bounds();
                qreal by = std::min(kept.bottom() - shown.bottom(), scroll->maximumOffset().y() - shown.top());
                if (responder->isDescendantOfView(scroll))
                    by = std::min(by, responder->convertRectToView(responder->bounds(), scroll).top() - shown.top());
                if (by > 0) scroll->setContentOffset(Point(shown.left(), shown.top() + by));
            }
        scrollKeptIntoView(box, s, responder);
    }
}
} // namespace

void KeyboardArea::avoid(View* responder) {
    restoreAvoiding();
    if (!responder || !isShowing() || !superview()) return;
    View* box = nullptr;
    for (View* v = responder->superview(); v && !box; v = v->superview())
        if (v->avoidsKeyboard()) box = v;
    if (!box || box->window() != superview()) return;
    scrollKeptIntoView(box, box, responder);
    // Everything in the box's own coordinates, the keyboard's top with a little room.
    const qreal keyboardTop = box->convertRectFromView(frame(), nullptr).top() - 4;
    const qreal visibleTop = box->bounds().top();
    const Rect field = responder->convertRectToView(responder->bounds(), box);
    qreal bottom = field.bottom();
    QList<Rect> kept;
    keptRects(box, box, kept);
    for (const Rect& r : kept) bottom = std::max(bottom, r.bottom());
    if (bottom <= keyboardTop) return;
    // As far as the kept views need, but never the responder above the box's top;
    // the responder itself always clears the keyboard.
    qreal shift = std::min(bottom - keyboardTop, field.top() - visibleTop - 4);
    shift = std::max({shift, field.bottom() - keyboardTop, 0.0});
    if (shift <= 0) return;
    box->setBounds(box->bounds().translated(0, shift));
    avoiding_ = box;
    shift_ = shift;
}

} // namespace axp
