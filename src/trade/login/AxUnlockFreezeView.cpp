#include "trade/login/AxUnlockFreezeView.h"

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "widgets/keyboards/AxKeyboards.h"
#include "widgets/textfield/AxTextField.h"

namespace ax {

namespace {
const QColor kText(69, 69, 69);
}

AxUnlockFreezeView::AxUnlockFreezeView(const QString& message, const QString& account) : AxAlertView(QString(), QString())
{
    setBackgroundColor(QColor(102, 102, 102, 204));
    // The prompt's own pane: a plain rounded panel instead of the base's image.
    button2();
    axp::View* pane = alertView();
    if (auto* image = qobject_cast<axp::ImageView*>(pane))
        image->setImage(axp::Image());
    pane->setFrame(axp::Rect(pane->left(), 130, 288, 170));
    pane->setBackgroundColor(QColor(240, 240, 242));
    pane->setCornerRadius(8);
    // The base's own labels and first button give way to the prompt's parts.
    label1()->setHidden(true);
    label2()->setHidden(true);
    button1()->setHidden(true);
    auto* title = addLabelWithFrame(axp::Rect(10, 10, 264, 21), axp::TextAlignment::Center, QStringLiteral("当前账号已锁定"));
    title->setTextColor(kText);
    auto* strip = new axp::View(axp::Rect(0, 40, 288, 90), pane);
    strip->setBackgroundColor(Qt::white);
    addLabelWithFrame(axp::Rect(20, 56, 80, 21), axp::TextAlignment::Center, message);
    addLabelWithFrame(axp::Rect(110, 56, 140, 21), axp::TextAlignment::Left, account);
    addLabelWithFrame(axp::Rect(20, 92, 80, 21), axp::TextAlignment::Center, QStringLiteral("密码:"));
    field_ = new AxTextField(axp::Rect(109, 86, 140, 30));
    field_->setTag(9);
    field_->setAxKeyboardType(AxKeyboardNumber);
    field_->setSecureTextEntry(true);
    field_->setPlaceholder(QStringLiteral("请输入密码"));
    field_->setDelegate(this);
    addControl(field_); // control 0
    addButtonWithFrame(axp::Rect(19, 127, 120, 43), 1, QStringLiteral("解锁"));
    addButtonWithFrame(axp::Rect(149, 127, 120, 43), 2, QStringLiteral("注销"));
}

axp::Button* AxUnlockFreezeView::addButtonWithFrame(const axp::Rect& frame, int tag, const QString& title)
{
    // The base's buttons carry its click operation (re-entry guarded); the second one is
    // made on request and moved to the frame asked for.
    axp::Button* b = tag == 1 ? button1() : button2();
    b->setHidden(false);
    b->setFrame(frame);
    b->setTag(tag);
    b->setTitle(title);
    b->setTitleColor(QColor(42, 42, 42));
    b->setBackgroundImage(axp::Image());
    b->setBackgroundImage(axp::Image(), axp::ControlStateHighlighted);
    b->setBackgroundColor(Qt::transparent);
    return b;
}

axp::Label* AxUnlockFreezeView::addLabelWithFrame(const axp::Rect& frame, axp::TextAlignment align, const QString& text)
{
    auto* l = new axp::Label(frame, alertView());
    l->setTextAlignment(align);
    l->setText(text);
    l->setFont(axp::Font::systemFont(16));
    l->setTextColor(kText);
    l->setBackgroundColor(Qt::transparent);
    return l;
}

bool AxUnlockFreezeView::textFieldShouldBeginEditing(axp::TextField*)
{
    if (!raised_) {
        raised_ = true;
        changeAlertHeight(-44);
    }
    return true;
}

void AxUnlockFreezeView::textFieldDidEndEditing(axp::TextField*)
{
    if (raised_) {
        raised_ = false;
        changeAlertHeight(44);
    }
}

bool AxUnlockFreezeView::textFieldShouldReturn(axp::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

bool AxUnlockFreezeView::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                                 axp::TextRange range,
                                                                                 const QString& text)
{
    return field->text().size() - range.length + text.size() <= 20;
}

// --- the session's prompt ------------------------------------------------------------

void AxUnlockFreezePrompt::show(const QString& message, const QString& account)
{
    if (view_)
        view_->dispose(false);
    auto* v = new AxUnlockFreezeView(message, account);
    v->setDelegate(this);
    view_ = v;
    v->show();
    v->passwordField()->becomeFirstResponder();
}

void AxUnlockFreezePrompt::dispose(bool animated)
{
    if (view_)
        view_->dispose(animated);
    view_.clear();
}

void AxUnlockFreezePrompt::clearField()
{
    if (!view_)
        return;
    view_->passwordField()->setText(QString());
    view_->passwordField()->becomeFirstResponder();
}

void AxUnlockFreezePrompt::AxAlertViewButtonClicked(AxAlertView* alert, axp::Button* button)
{
    auto* v = qobject_cast<AxUnlockFreezeView*>(alert);
    if (!v || v != view_)
        return;
    AxTextField* field = v->passwordField();
    field->resignFirstResponder();
    const QString typed = field->text();
    AxTradeConfigration::sharedManager().unlockButtonClicked(button->tag(), typed);
}

} // namespace ax
