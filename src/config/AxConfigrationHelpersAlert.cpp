// The standard message box of AxConfigrationHelpers, on the UI layer's alert view.
#include "config/AxConfigrationHelpers.h"

#include "platform/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

namespace ax {

void AxConfigrationHelpers::MessageBox(const QString& message, const QString& title) {
    // Always later, on the main thread: callers may be on a background thread or
    // inside a layout pass.
    axp::postToMain([message, title] {
        auto* alert = new axp::AlertView(title, message, nullptr, QStringLiteral("确认"));
        alert->show();
        if (!alert->isVisible()) delete alert; // no window to show it in: nothing owns it
    });
}

void AxConfigrationHelpers::MessageBox(const QString& message) { MessageBox(message, QStringLiteral("提示")); }

void AxConfigrationHelpers::formatMessageContent(axp::AlertView* alert, double offset) {
    if (!alert) return;
    if (axp::Label* title = alert->titleLabel()) title->setFont(axp::Font::systemFont(20));
    alert->setMessageIndent(offset);
}

void AxConfigrationHelpers::formatMessageContent(axp::AlertView* alert) { formatMessageContent(alert, 50); }

} // namespace ax
