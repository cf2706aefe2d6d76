#include "info/messages/AxAPNsSettingPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "platform/ui/Screen.h"

namespace ax {

AX_REGISTER_FACTORY(AxAPNsSettingPage, "createPage:", &AxAPNsSettingPage::createPage);
extern const bool kAxAPNsSettingPageRegistered = true;

QObject* AxAPNsSettingPage::createPage(const QVariant&)
{
    auto* page = new AxAPNsSettingPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(AxAPNsSettingModel::title());
    return page;
}

AxAPNsSettingPage::AxAPNsSettingPage(const axp::Rect& frame)
    : AxSwitchRowPage(frame, QStringLiteral("apns_subcrib_cell_indent")), model_(std::make_unique<AxAPNsSettingModel>())
{
    connect(model_.get(), &AxAPNsSettingModel::switchChanged, this, &AxAPNsSettingPage::showSwitch);
    loadRow();
}

AxAPNsSettingPage::~AxAPNsSettingPage() = default;

} // namespace ax
