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

namespace ax {

AxSwitchRowPage::AxSwitchRowPage(const axp::Rect& frame, const QString& cellId) : AxViewPage(frame), cellId_(cellId)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    table_ = new axp::TableView(axp::Rect(), axp::TableViewStyle::Grouped, this);
    table_->setTag(99);
    table_->setScrollEnabled(false);
    setFrame(frame);
}

AxSwitchRowPage::~AxSwitchRowPage()
{
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
}

void AxSwitchRowPage::loadRow()
{
    table_->setDataSource(this);
    table_->setDelegate(this);
    table_->reloadData();
}

void AxSwitchRowPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (table_)
        table_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxSwitchRowPage::showSwitch(bool on)
{
    showSwitchRow(switch_, on);
}

axp::TableViewCell* AxSwitchRowPage::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath&)
{
    return switchRowCell(t, cellId_, kSwitchTag, switch_, switchOn(), rowText(), this, [this](bool on) { switchChanged(on); });
}

} // namespace ax
