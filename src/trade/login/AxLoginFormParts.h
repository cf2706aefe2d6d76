#pragma once
// The pieces the login forms share: right-aligned captions, picker fields with their
// drop button, the coloured form buttons, the four-digit picture code, the rule for the
// first character of an account, and the one-column picker sheet.
#include "platform/ui/Geometry.h"

#include <QString>
#include <QStringList>
#include <functional>

class QObject;

namespace axp {
class Button;
class Label;
class TextField;
class TextFieldDelegate;
class View;
}

namespace ax {

class AxPickerViewSheet;
class AxPickerViewSheetDelegate;

struct AxLoginFormParts {
    static axp::Label* caption(const axp::Rect& frame, const QString& text, qreal fontSize, axp::View* parent);
    // Puts the drop button ("trade_accountbtn") at the field's right; it calls `open`
    // while `context` lives.
    static void addDropButton(axp::TextField* field, std::function<void()> open, QObject* context);
    // A rounded field tagged `tag` with the drop button.
    static axp::TextField* pickerField(const axp::Rect& frame, int tag, axp::TextFieldDelegate* delegate,
                                       axp::View* parent, std::function<void()> open, QObject* context);
    // White title on `colour`, font 16, corner radius 4.
    static axp::Button* button(const axp::Rect& frame, const QString& title, const char* colour, axp::View* parent);
    // Four distinct digits from the system's secure random source (never a clock seed:
    // codes made in the same second differ).
    static QString drawValidateCode();
    // An account typed or pasted begins with a letter or a digit.
    static bool accountTextAllowed(const QString& replacement);
    // Shows a one-column picker titled `title` with `rows`, `selectedRow` chosen.
    static AxPickerViewSheet* showPicker(int tag, const QStringList& rows, int selectedRow, const QString& title,
                                         AxPickerViewSheetDelegate* delegate);
};

} // namespace ax
