#pragma once
// The text field of the whole system. Its input view is a keyboard host showing
// one of the custom keyboards; key taps are applied with the same delegate
// checks a typed character gets, and the field cycles through the stock,
// letters and futures keyboards and, where the settings allow, the system one.
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "widgets/keyboards/AxKeyboardView.h"

#include <memory>

namespace ax {

class AxTextField;

class AxTextFieldDelegate : public axp::TextFieldDelegate {
public:
    // After the field has left editing through an exit key.
    virtual void textFieldDoWithExit(AxTextField*) {}
};

// The small switch bar a field owns (placed by no view of the system).
class AxInputSwitchView : public axp::View {
    Q_OBJECT
public:
    explicit AxInputSwitchView(axp::View* superview = nullptr);
    // Always (0, 0, 96, 36), whatever it is given.
    void setFrame(const axp::Rect& frame) override;
    axp::Label* textLabel() const { return textLabel_; }
    axp::Button* switchButton() const { return switchButton_; }

private:
    axp::Label* textLabel_;
    axp::Button* switchButton_;
};

class AxTextField : public axp::TextField, public AxKeyboardDelegate {
    Q_OBJECT
public:
    explicit AxTextField(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    ~AxTextField() override;

    void keyTapWithTypeInputText(int keyType, const QString& inputText) override;
    // Makes the host the input view again with that keyboard type (without
    // reloading the input views).
    void setAxKeyboardType(int type);
    // The custom keyboard type shown (the platform's keyboard-type trait is kept
    // but not answered here).
    int keyboardType() const { return index_; }
    void keyboardSwitch();
    // Raised while the field reloads its own input views (a keyboard switch), so
    // pages skip moving their forms for that show and hide.
    bool innerAction() const { return innerAction_; }

    AxInputSwitchView* switchView() const { return switchView_.get(); }
    AxKeyboardTransView* transView() const { return transView_; }
    int index() const { return index_; }

private:
    // Whether the delegate lets the change through.
    bool ask(axp::TextRange range, const QString& replacement);
    void textChanged(const QString& next);

    std::unique_ptr<AxInputSwitchView> switchView_;
    QPointer<AxKeyboardTransView> transView_;
    int index_ = AxKeyboardStock;
    bool innerAction_ = false;
};

// A field with inner gaps on the left and right.
class AxTextFieldExt : public AxTextField {
    Q_OBJECT
public:
    using AxTextField::AxTextField;
    double leftGap() const { return leftGap_; }
    void setLeftGap(double g);
    double rightGap() const { return rightGap_; }
    void setRightGap(double g);

    axp::Rect textRectForBounds(const axp::Rect& bounds) const override;
    axp::Rect editingRectForBounds(const axp::Rect& bounds) const { return textRectForBounds(bounds); }
    axp::Rect leftViewRectForBounds(const axp::Rect& bounds) const override;
    axp::Rect rightViewRectForBounds(const axp::Rect& bounds) const override;

private:
    double leftGap_ = 0;
    double rightGap_ = 0;
};

} // namespace ax
