#pragma once
// The rows of a business form and the checks run before its confirmation.
//
// AxFormView lays out label + control rows at one pitch; each row names the modes it
// shows in (a register / redeem / modify page is one form in three modes), and the rows
// of other modes leave no gap. The form owns its labels and controls (Qt parents).
//
// AxFormValidators holds the form's checks in order with their messages: the first that
// fails is what the customer reads, and nothing is confirmed.
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace axp {
class TextField;
}

namespace ax {

class AxFormView : public axp::View {
public:
    // Rows `pitch` points apart, labels `labelWidth` wide on the left.
    AxFormView(const axp::Rect& frame, qreal pitch, qreal labelWidth = 90, axp::View* superview = nullptr);

    // Every mode (the bits of `modes`, mode n being bit n); 0 shows the row in every mode.
    static constexpr unsigned kAllModes = 0;
    // Adds a row under the others: the label's text and `control`, which the form now
    // holds. Returns the control.
    axp::View* addRow(const QString& label, axp::View* control, unsigned modes = kAllModes);
    // Shows the rows of `mode` one pitch apart from the top; hides the others.
    void setMode(int mode);
    int mode() const { return mode_; }
    bool isRowShown(const axp::View* control) const;
    axp::Label* labelOf(const axp::View* control) const;
    // The height the shown rows take.
    qreal contentHeight() const;

private:
    struct Row {
        QPointer<axp::Label> label;
        QPointer<axp::View> control;
        unsigned modes;
    };
    void layoutRows();
    QList<Row> rows_;
    qreal pitch_;
    qreal labelWidth_;
    int mode_ = 0;
};

class AxFormValidators {
public:
    // A check that passes when `passes` answers true; `message` when it does not.
    AxFormValidators& add(std::function<bool()> passes, const QString& message);
    // The amount of `field` read by the one amount rule (widgets/form/AxAmountRule.h):
    // `emptyMessage` for nothing or zero, `malformedMessage` for a text that is no plain
    // decimal of `places` places. A field that is gone fails with `emptyMessage`.
    AxFormValidators& addAmount(const axp::TextField* field, const QString& emptyMessage,
                                const QString& malformedMessage, int places = 2);
    // The message of the first check that fails, in the order added; nothing when all pass.
    std::optional<QString> firstFailure() const;

private:
    struct Check {
        std::function<bool()> passes;
        QString message;
    };
    QList<Check> checks_;
};

} // namespace ax
