#pragma once
// The unlock prompt over the key window: "当前账号已锁定", the account of the current
// record, a password field and the buttons "解锁" (tag 1) and "注销" (tag 2). The
// session decides (AxTradeConfigration::unlockButtonClicked); the prompt never keeps
// or shows what was typed.
#include "platform/ui/TextField.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/alert/AxAlertView.h"

#include <QPointer>

namespace ax {

class AxTextField;

class AxUnlockFreezeView : public AxAlertView, public axp::TextFieldDelegate {
    Q_OBJECT
public:
    AxUnlockFreezeView(const QString& message, const QString& account);

    axp::Button* addButtonWithFrame(const axp::Rect& frame, int tag, const QString& title);
    axp::Label* addLabelWithFrame(const axp::Rect& frame, axp::TextAlignment align, const QString& text);
    AxTextField* passwordField() const { return field_; }

    bool textFieldShouldBeginEditing(axp::TextField*) override;
    void textFieldDidEndEditing(axp::TextField*) override;
    bool textFieldShouldReturn(axp::TextField*) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                 const QString& text) override;

private:
    AxTextField* field_ = nullptr;
    bool raised_ = false;
};

// What the session drives: makes the view on show, forwards its buttons to the session.
class AxUnlockFreezePrompt final : public AxUnlockPrompt, public AxAlertViewDelegate {
public:
    void show(const QString& message, const QString& account) override;
    void dispose(bool animated) override;
    void clearField() override;
    void AxAlertViewButtonClicked(AxAlertView* alert, axp::Button* button) override;
    AxUnlockFreezeView* view() const { return view_; }

private:
    QPointer<AxUnlockFreezeView> view_;
};

} // namespace ax
