#include "info/messages/AxAPNsSettingPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace ax {

AX_REGISTER_FACTORY(AxAPNsSettingPage, "createPage:", &AxAPNsSettingPage::createPage);
extern const bool kAxAPNsSettingPageRegistered = true;

namespace {
const QString kCellId = QStringLiteral("apns_subcrib_cell_indent");
} // namespace

QObject* AxAPNsSettingPage::createPage(const QVariant&)
{
    auto* page = new AxAPNsSettingPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(AxAPNsSettingModel::title());
    return page;
}

AxAPNsSettingPage::AxAPNsSettingPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    model_ = std::make_unique<AxAPNsSettingModel>();
    connect(model_.get(), &AxAPNsSettingModel::switchChanged, this, &AxAPNsSettingPage::showSwitch);
    table_ = new axp::TableView(axp::Rect(), axp::TableViewStyle::Grouped, this);
    table_->setTag(99);
    table_->setScrollEnabled(false);
    table_->setDataSource(this);
    table_->setDelegate(this);
    setFrame(frame);
    table_->reloadData();
}

AxAPNsSettingPage::~AxAPNsSettingPage() = default;

void AxAPNsSettingPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (table_)
        table_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxAPNsSettingPage::showSwitch(bool on)
{
    if (!switch_)
        return;
    switch_->setSelected(on);
    switch_->setTitle(on ? QStringLiteral("开") : QStringLiteral("关"));
    switch_->setBackgroundColor(on ? uiColor("#4cd964") : uiColor("#c8c8c8"));
}

axp::TableViewCell* AxAPNsSettingPage::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath&)
{
    axp::TableViewCell* cell = t->dequeueReusableCellWithIdentifier(kCellId);
    if (!cell)
        cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, kCellId);
    cell->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
    if (axp::View* old = cell->contentView()->viewWithTag(kSwitchTag))
        delete old;
    switch_ = new axp::Button(axp::Rect(200, 10, 94, 27), cell->contentView());
    switch_->setTag(kSwitchTag);
    switch_->setCornerRadius(13);
    switch_->setTitleColor(Qt::white);
    switch_->addTarget(
        axp::ControlEventTouchUpInside,
        [this](axp::Control*) {
            // The switch shows the user's choice at once; the model puts it back when
            // nothing could be sent, and follows the bind or unbind answer.
            const bool on = !switch_->isSelected();
            showSwitch(on);
            model_->onSwitchChange(on);
        },
        this);
    showSwitch(model_->switchOn());
    cell->textLabel()->setText(AxAPNsSettingModel::rowText());
    return cell;
}

} // namespace ax
