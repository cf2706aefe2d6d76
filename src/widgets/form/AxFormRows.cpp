#include "widgets/form/AxFormRows.h"

#include "platform/ui/TextField.h"
#include "widgets/form/AxAmountRule.h"

namespace ax {

AxFormView::AxFormView(const axp::Rect& frame, qreal pitch, qreal labelWidth, axp::View* superview)
    : axp::View(frame, superview), pitch_(pitch), labelWidth_(labelWidth)
{
}

axp::View* AxFormView::addRow(const QString& label, axp::View* control, unsigned modes)
{
    auto* l = new axp::Label(axp::Rect(), this);
    l->setText(label);
    l->setBackgroundColor(Qt::transparent);
    if (control)
        addSubview(control);
    rows_.append({l, control, modes});
    layoutRows();
    return control;
}

void AxFormView::setMode(int mode)
{
    mode_ = mode;
    layoutRows();
}

bool AxFormView::isRowShown(const axp::View* control) const
{
    for (const Row& r : rows_)
        if (r.control == control)
            return r.modes == kAllModes || (mode_ >= 0 && mode_ < 32 && (r.modes >> mode_) & 1u);
    return false;
}

axp::Label* AxFormView::labelOf(const axp::View* control) const
{
    for (const Row& r : rows_)
        if (r.control == control)
            return r.label;
    return nullptr;
}

qreal AxFormView::contentHeight() const
{
    int shown = 0;
    for (const Row& r : rows_)
        if (isRowShown(r.control))
            ++shown;
    return shown * pitch_;
}

void AxFormView::layoutRows()
{
    qreal y = 0;
    const qreal w = width();
    for (const Row& r : rows_) {
        const bool shown = isRowShown(r.control);
        if (r.label) {
            r.label->setHidden(!shown);
            r.label->setFrame(axp::Rect(10, y, labelWidth_, pitch_));
        }
        if (r.control) {
            r.control->setHidden(!shown);
            r.control->setFrame(axp::Rect(10 + labelWidth_, y + 4, w - labelWidth_ - 20, pitch_ - 8));
        }
        if (shown)
            y += pitch_;
    }
}

AxFormValidators& AxFormValidators::add(std::function<bool()> passes, const QString& message)
{
    checks_.append({std::move(passes), message});
    return *this;
}

AxFormValidators& AxFormValidators::addAmount(const axp::TextField* field, const QString& emptyMessage,
                                              const QString& malformedMessage, int places)
{
    QPointer<const axp::TextField> f(field);
    add([f, places] { return f && axReadAmount(f->text(), places).kind != AxAmount::Empty &&
                             axReadAmount(f->text(), places).kind != AxAmount::Zero; },
        emptyMessage);
    add([f, places] { return f && axReadAmount(f->text(), places).kind == AxAmount::Valid; }, malformedMessage);
    return *this;
}

std::optional<QString> AxFormValidators::firstFailure() const
{
    for (const Check& c : checks_)
        if (!c.passes || !c.passes())
            return c.message;
    return std::nullopt;
}

} // namespace ax
