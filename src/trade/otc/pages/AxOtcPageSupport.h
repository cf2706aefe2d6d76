#pragma once
// What the OTC product pages share besides the form toolkit: reading an answer's rows,
// the session's product accounts, and the look of their fields, values and buttons.
#include "platform/ui/Geometry.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace axp {
class Button;
class Label;
class TextField;
class TextFieldDelegate;
class View;
} // namespace axp

namespace ax {

class AxTablePacket;

// The data rows of an answer (a titled answer's title rows left out), column → text.
QList<QMap<QString, QString>> axOtcRows(AxTablePacket& answer);
// The session's product accounts (the OTC login's and the pages' lookups of 10450).
QList<QVariantMap> axOtcSessionAccounts();
// Adds the accounts of a TA accounts answer (10450) to the session, each once.
void axOtcKeepSessionAccounts(const QList<QMap<QString, QString>>& rows);

// The keys a field's text is typed with: the digits (amounts of shares, seats, numbers,
// dates), the digits with the point (a price or an amount of money, which take places:
// axOtcAmountTyping), the keyboard with letters (product codes such as "tg0001").
enum class AxOtcKeys { Digits, Decimal, Letters };
// A field with a rounded border, a clear button while editing, font 16 and the keyboard
// of its `keys`, `delegate` its delegate.
axp::TextField* axOtcTextField(axp::TextFieldDelegate* delegate, AxOtcKeys keys = AxOtcKeys::Digits);
// A value label, font 16, "#373737".
axp::Label* axOtcValueLabel(const QString& text = QString());
// The labels of a form in the pages' style (font 16, "#373737").
void axOtcStyleLabels(axp::View* form);
// The order button: "trade_btn_buy", the style's "tradebtnfontcolor", font 16.
axp::Button* axOtcSubmitButton(const QString& title, const axp::Rect& frame, axp::View* superview);
QColor axOtcPageBackground();
// A typed amount on its way: digits with at most one point (the whole text judged).
bool axOtcAmountTyping(const QString& wholeText);
// Whether money `amount` is more than the available money a form shows (compared in
// cents); an available figure not (yet) known ("--") holds nothing back: the counter decides.
bool axOtcAboveAvailable(const QString& amount, const QString& available);
struct AxMoneyOutcome;
// What an order's outcome says: placed, "委托成功,委托编号为:%1！" with `number`; unknown, the
// request lifecycle's notice; refused, the counter's words.
QString axOtcOutcomeText(const AxMoneyOutcome& outcome, const QString& number);

} // namespace ax
