#include "info/messages/AxSwitchRow.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Label.h"

namespace ax {

void showSwitchRow(axp::Button* sw, bool on)
{
    if (!sw)
        return;
    sw->setSelected(on);
    sw->setTitle(on ? QStringLiteral("开") : QStringLiteral("关"));
    sw->setBackgroundColor(on ? uiColor("#4cd964") : uiColor("#c8c8c8"));
}

axp::TableViewCell* switchRowCell(axp::TableView* t, const QString& cellId, int tag, QPointer<axp::Button>& sw, bool on,
                                  const QString& text, QObject* context, std::function<void(bool)> changed)
{
    axp::TableViewCell* cell = t->dequeueReusableCellWithIdentifier(cellId);
    if (!cell)
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, cellId);
    cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    if (axp::View* old = cell->contentView()->viewWithTag(tag))
        delete old;
    sw = new axp::Button(axp::Rect(200, 10, 94, 27), cell->contentView());
    sw->setTag(tag);
    sw->setCornerRadius(13);
    sw->setTitleColor(Qt::white);
    axp::Button* made = sw;
    sw->addTarget(
        axp::ControlEventTouchUpInside,
        [made, changed = std::move(changed)](axp::Control*) {
            const bool next = !made->isSelected();
            showSwitchRow(made, next);
            changed(next);
        },
        context);
    showSwitchRow(sw, on);
    cell->textLabel()->setText(text);
    return cell;
}

} // namespace ax
