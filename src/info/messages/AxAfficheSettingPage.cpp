#include "info/messages/AxAfficheSettingPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "platform/ui/Screen.h"

namespace ax {

AX_REGISTER_FACTORY(AxAfficheSettingPage, "createAfficheSettingPage:", &AxAfficheSettingPage::createAfficheSettingPage);
extern const bool kAxAfficheSettingPageRegistered = true;

namespace {
const QString kShowAffiche = QStringLiteral("sys-showAffiche");
} // namespace

QObject* AxAfficheSettingPage::createAfficheSettingPage(const QVariant&)
{
    auto* page = new AxAfficheSettingPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(QStringLiteral("公告设置"));
    return page;
}

AxAfficheSettingPage::AxAfficheSettingPage(const axp::Rect& frame)
    : AxSwitchRowPage(frame, QStringLiteral("affiche_cell_indent"))
{
    loadRow();
}

bool AxAfficheSettingPage::switchOn() const { return AxConfigration::readConfigWithKey(kShowAffiche).toBool(); }

void AxAfficheSettingPage::onSwitchChange(bool on)
{
    AxConfigration::writeConfigWithKey(kShowAffiche, on);
    AxConfigration::sharedManager().saveFileDic();
}

} // namespace ax
