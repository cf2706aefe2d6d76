#pragma once
// The confirmation of a business form: one line per row, the row's label, a colon and its
// value, lines joined by "\r" (the alert shows one per line), drawn from the request that
// will be sent - never from the form's fields.
//
// A money-moving request (AxMoneyRequest, trade/session) is built first; its lines read
// the request's columns and the texts it captured, and the text goes to
// AxMoneyLifecycle::confirm, which shows it with "确定" at index 0, registers it with the
// trade-confirm alert list and sends that very request:
//
//   const QString text = AxFormConfirmation::text(kLines, [&](const QString& key) {
//       return request->context().shown.value(key, request->value(key)); });
//   AxMoneyConfirmation c;
//   c.message = text;
//   AxMoneyLifecycle::sharedManager().confirm(std::move(request), c, this);
//
// A request that moves no money (a setting, a registration query) is confirmed with
// show(), which shows the alert the same way.
#include <QList>
#include <QString>
#include <functional>

namespace axp {
class AlertView;
}

namespace ax {

struct AxConfirmLine {
    QString label; // "基金代码"
    QString key;   // the request's column or captured text the value is read from; empty:
                   // the line is the label alone ("长期有效": what the absent column means)
};

class AxFormConfirmation {
public:
    using Source = std::function<QString(const QString& key)>;
    // "label:value" per line, joined by "\r". With `invalidName` set, the warning
    // "\n<name>不合法，\n交易可能不成功" follows the lines.
    static QString text(const QList<AxConfirmLine>& lines, const Source& source, const QString& invalidName = {});
    // Shows `title` and `text` with "确定" (index 0) and "取消", registered with the
    // trade-confirm alert list (closed, as cancelled, when the application resigns
    // active). `answered(true)` after "确定", `answered(false)` otherwise; called once.
    // Returns the alert (owned by the window), or null when there is no window to ask in,
    // after `answered(false)`.
    static axp::AlertView* show(const QString& title, const QString& text, std::function<void(bool)> answered);
    // The same with the page's own button words ("确认" at index 0, "取消") and, when
    // `indent` is above 0, the message laid out left-aligned at that indent.
    static axp::AlertView* show(const QString& title, const QString& text, std::function<void(bool)> answered,
                                const QString& confirmTitle, const QString& cancelTitle, double indent = 0);
};

} // namespace ax
