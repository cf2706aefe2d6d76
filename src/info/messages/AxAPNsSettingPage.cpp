#include "info/messages/AxAPNsSettingPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "info/messages/AxSwitchRow.h"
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
    showSwitchRow(switch_, on);
}

axp::TableViewCell* AxAPNsSettingPage::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath&)
{
    // The switch shows the user's choice at once; the model puts it back when nothing
    // could be sent, and follows the bind or unbind answer.
    return switchRowCell(t, kCellId, kSwitchTag, switch_, model_->switchOn(), AxAPNsSettingModel::rowText(), this,
                         [this](bool on) { model_->onSwitchChange(on); });
}

} // namespace ax
