#include "widgets/keyboards/AxKeyboardView.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <QPainter>

namespace ax {

QString axKeyTypeWord(int keyType) {
    switch (keyType) {
    case AxKeyTypeText: return QStringLiteral("text");
    case AxKeyTypeMarketHead: return QStringLiteral("market_head");
    case AxKeyTypeMarket: return QStringLiteral("market");
    case AxKeyTypeExit: return QStringLiteral("exit");
    case AxKeyTypeReturn: return QStringLiteral("return");
    case AxKeyTypeBackspace: return QStringLiteral("backspace");
    case AxKeyTypeShift: return QStringLiteral("shift");
    case AxKeyTypeSwitchKeyboard: return QStringLiteral("switch_keyboard");
    }
    return QString();
}

int axKeyTypeOfWord(const QString& word) {
    // The exchange key has no word: the file cannot make one.
    static const QList<std::pair<QString, int>> kWords = {
        {QStringLiteral("market_head"), AxKeyTypeMarketHead}, {QStringLiteral("exit"), AxKeyTypeExit},
        {QStringLiteral("return"), AxKeyTypeReturn},          {QStringLiteral("backspace"), AxKeyTypeBackspace},
        {QStringLiteral("shift"), AxKeyTypeShift},            {QStringLiteral("switch_keyboard"), AxKeyTypeSwitchKeyboard}};
    for (const auto& [w, t] : kWords)
        if (w == word) return t;
    return AxKeyTypeText;
}

// ---------------------------------------------------------------- key

AxKeyboardKey::AxKeyboardKey(const axp::Rect& frame, axp::View* superview)
    : axp::Button(axp::ButtonType::Custom, frame, superview) {
    titleLabel()->setBackgroundColor(Qt::transparent);
    updateLabel();
}

void AxKeyboardKey::setInputStr(const QString& s) {
    inputStr_ = s;
    updateLabel();
}

void AxKeyboardKey::setKeyType(int t) {
    keyType_ = t;
    updateLabel();
}

void AxKeyboardKey::updateLabel() {
    // What a test taps the key by: the text it types, else its function's name.
    setProperty("axKeyLabel", inputStr_.isEmpty() ? axKeyTypeWord(keyType_) : inputStr_);
}

void AxKeyboardKey::setShadowWithColor(const QColor& color) {
    shadow_ = color;
    update();
}

// ---------------------------------------------------------------- keyboard

AxKeyboardView::AxKeyboardView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview) {
    background_ = new axp::ImageView(axp::Rect(0, 0, axp::Screen::main().width(), 216), this);
}

void AxKeyboardView::willMoveToSuperview(axp::View* superview) {
    // Keyboards are made in advance: the full-width background (about 1 MB at the screen's
    // scale) is decoded when one is first shown.
    if (superview && background_->image().isNull())
        background_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("keyboardbak")));
}

AxKeyboardDelegate* AxKeyboardView::receiver() const {
    auto* host = dynamic_cast<AxKeyboardTransView*>(superview());
    return host ? host->delegate() : nullptr;
}

void AxKeyboardView::connectKey(AxKeyboardKey* key) {
    QPointer<AxKeyboardKey> k(key);
    key->addTarget(axp::ControlEventTouchUpInside, [this, k](axp::Control*) {
        if (k) keyPressed(k);
    }, this);
}

void AxKeyboardView::endShift() {
    bShift_ = false;
    if (shiftKey_) shiftKey_->setSelected(false);
}

void AxKeyboardView::keyPressed(AxKeyboardKey* key) {
    if (!key) return;
    if (key->keyType() == AxKeyTypeShift) {
        bShift_ = !bShift_;
        shiftKey_ = key;
        key->setSelected(bShift_);
        return;
    }
    if (key->keyType() == AxKeyTypeSwitchKeyboard) endShift();
    AxKeyboardDelegate* r = receiver();
    if (!r) return;
    if (!bShift_ || key->keyType() != AxKeyTypeText) {
        r->keyTapWithTypeInputText(key->keyType(), key->inputStr());
        return;
    }
    // Shift lasts for one text key.
    const QString upper = key->inputStr().toUpper();
    endShift();
    r->keyTapWithTypeInputText(AxKeyTypeText, upper);
}

// ---------------------------------------------------------------- host

AxKeyboardTransView::AxKeyboardTransView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview) {}

AxKeyboardTransView::~AxKeyboardTransView() {
    // The keyboard is shared: it outlives every host that showed it.
    if (keyboardView_ && keyboardView_->superview() == this) keyboardView_->removeFromSuperview();
}

void AxKeyboardTransView::fetch() {
    keyboardView_ = dynamic_cast<AxKeyboardView*>(AxSysConfig::sharedManager().keyboardOfType(keyboardType_));
}

void AxKeyboardTransView::willMoveToWindow(axp::Window* window) {
    if (!window) return;
    if (!keyboardView_) fetch();
    // Adding takes the shared keyboard from the host that showed it before.
    if (keyboardView_ && keyboardView_->superview() != this) addSubview(keyboardView_);
}

void AxKeyboardTransView::setKeyboardType(int type) {
    if (type == keyboardType_) return;
    keyboardType_ = type;
    if (keyboardView_ && keyboardView_->superview() == this) keyboardView_->removeFromSuperview();
    keyboardView_ = nullptr;
    if (window()) {
        fetch();
        if (keyboardView_) addSubview(keyboardView_);
    }
}

} // namespace ax
