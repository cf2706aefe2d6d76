#include "widgets/textfield/AxTextField.h"
#include "config/AxConfigration.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxSysConfig.h"
#include "platform/TextValues.h"

namespace ax {

// ---------------------------------------------------------------- switch bar

AxInputSwitchView::AxInputSwitchView(axp::View* superview) : axp::View(axp::Rect(0, 0, 96, 36), superview) {
    textLabel_ = new axp::Label(axp::Rect(2, 2, 44, 32), this);
    textLabel_->setBackgroundColor(Qt::transparent);
    textLabel_->setTextColor(Qt::white);
    switchButton_ = new axp::Button(axp::ButtonType::RoundedRect, axp::Rect(48, 2, 44, 32), this);
    switchButton_->setTitle(QStringLiteral("切换"));
    setAlpha(0.7);
    setBackgroundColor(QColor::fromRgbF(0.557f, 0.588f, 0.635f, 1.0f));
}

void AxInputSwitchView::setFrame(const axp::Rect&) { axp::View::setFrame(axp::Rect(0, 0, 96, 36)); }

// ---------------------------------------------------------------- field

namespace {
QString shortNameOf(int type) {
    auto* kb = dynamic_cast<AxKeyboardView*>(AxSysConfig::sharedManager().keyboardOfType(type));
    return kb ? kb->shortName() : QString();
}

// Whether the requirements file turns a feature on; a broken file counts as off.
bool featureOn(const QString& id) {
    try {
        return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(id);
    } catch (const AxConfigFailure&) {
        return false;
    }
}

int appType() {
    try {
        return AxRequirementsConfig::sharedManager().getAppType();
    } catch (const AxConfigFailure&) {
        return 0;
    }
}
} // namespace

AxTextField::AxTextField(const axp::Rect& frame, axp::View* superview) : axp::TextField(frame, superview) {
    transView_ = new AxKeyboardTransView(axp::Rect(0, 0, 320, 216));
    transView_->setDelegate(this);
    setInputView(transView_);
    switchView_ = std::make_unique<AxInputSwitchView>();
    index_ = AxKeyboardStock;
    transView_->setKeyboardType(AxKeyboardStock);
    switchView_->textLabel()->setText(QStringLiteral("股票"));
    if (appType() == AxRequirementsConfig::AppTypeFuture) {
        index_ = AxKeyboardLetters;
        transView_->setKeyboardType(AxKeyboardLetters);
        switchView_->textLabel()->setText(QStringLiteral("期货"));
    }
    switchView_->switchButton()->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { keyboardSwitch(); },
                                           this);
}

AxTextField::~AxTextField() {
    // The host is the field's, wherever it is shown (the keyboard area borrows it).
    delete transView_.data();
}

bool AxTextField::ask(axp::TextRange range, const QString& replacement) {
    axp::TextFieldDelegate* d = delegate();
    return !d || d->textFieldShouldChangeCharactersInRangeReplacementString(this, range, replacement);
}

void AxTextField::textChanged(const QString& next) {
    setText(next);
    setCursorPosition(int(next.size()));
    // A page's editing-changed action sees keyboard input as it sees typing.
    sendActionsForControlEvents(axp::ControlEventEditingChanged);
}

void AxTextField::keyTapWithTypeInputText(int keyType, const QString& input) {
    const QString old = text();
    const int length = int(old.size()); // UTF-16 units
    switch (keyType) {
    // A number field takes a key only when the whole text it leaves is a number.
    case AxKeyTypeText:
        if (!acceptsText(old + input) || !ask({length, 0}, input)) return;
        textChanged(old + input);
        return;
    case AxKeyTypeMarketHead:
        if (!acceptsText(input) || !ask({0, length}, input)) return;
        if (old == input) return;
        textChanged(input);
        return;
    case AxKeyTypeExit: {
        QPointer<AxTextField> self(this);
        resignFirstResponder();
        if (!self) return;
        if (auto* d = dynamic_cast<AxTextFieldDelegate*>(delegate())) d->textFieldDoWithExit(this);
        return;
    }
    case AxKeyTypeReturn:
        // The answer is not used: the field stays first responder.
        if (axp::TextFieldDelegate* d = delegate()) d->textFieldShouldReturn(this);
        return;
    case AxKeyTypeBackspace:
        if (old.isEmpty()) return;
        if (!acceptsText(old.left(length - 1)) || !ask({length - 1, 1}, QString())) return;
        textChanged(old.left(length - 1));
        return;
    case AxKeyTypeSwitchKeyboard:
        keyboardSwitch();
        return;
    default:
        return;
    }
}

void AxTextField::setAxKeyboardType(int type) {
    setInputView(transView_);
    index_ = type;
    transView_->setKeyboardType(type);
    switchView_->textLabel()->setText(shortNameOf(type));
}

void AxTextField::keyboardSwitch() {
    const int old = index_;
    int next = (old + 1) % 3;
    int lastCustom = AxKeyboardFutures;
    if (next == AxKeyboardFutures && !featureOn(QStringLiteral("1-13"))) {
        next = (AxKeyboardFutures + 1) % 3;
        lastCustom = AxKeyboardLetters;
    }
    innerAction_ = true;
    const bool system =
        old == lastCustom && axp::stringValue(AxConfigration::readConfigWithKey(QStringLiteral("need_system_keyboard"))) ==
                                 QLatin1String("true");
    if (system) {
        setInputView(nullptr);
        becomeFirstResponder();
        reloadInputViews();
        // The host comes back for the next time the field begins editing.
        setAxKeyboardType(AxKeyboardStock);
    } else {
        setAxKeyboardType(next);
        reloadInputViews();
    }
    innerAction_ = false;
}

// ---------------------------------------------------------------- with gaps

void AxTextFieldExt::setLeftGap(double g) {
    leftGap_ = g;
    layoutSubviews();
}

void AxTextFieldExt::setRightGap(double g) {
    rightGap_ = g;
    layoutSubviews();
}

axp::Rect AxTextFieldExt::textRectForBounds(const axp::Rect& b) const {
    const axp::Rect r = AxTextField::textRectForBounds(b);
    return axp::Rect(r.x() + leftGap_, r.y(), std::max(0.0, r.width() - leftGap_ - rightGap_), r.height());
}

axp::Rect AxTextFieldExt::leftViewRectForBounds(const axp::Rect& b) const {
    return AxTextField::leftViewRectForBounds(b).translated(leftGap_, 0);
}

axp::Rect AxTextFieldExt::rightViewRectForBounds(const axp::Rect& b) const {
    return AxTextField::rightViewRectForBounds(b).translated(-rightGap_, 0);
}

} // namespace ax
