#include "info/messages/AxAfficheSettingPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "info/messages/AxSwitchRow.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace ax {

AX_REGISTER_FACTORY(AxAfficheSettingPage, "createAfficheSettingPage:", &AxAfficheSettingPage::createAfficheSettingPage);
extern const bool kAxAfficheSettingPageRegistered = true;

namespace {
const QString kCellId = QStringLiteral("affiche_cell_indent");
const QString kShowAffiche = QStringLiteral("sys-showAffiche");
} // namespace

QObject* AxAfficheSettingPage::createAfficheSettingPage(const QVariant&)
{
    auto* page = new AxAfficheSettingPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(QStringLiteral("公告设置"));
    return page;
}

AxAfficheSettingPage::AxAfficheSettingPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
    table_ = new axp::TableView(axp::Rect(), axp::TableViewStyle::Grouped, this);
    table_->setTag(99);
    table_->setScrollEnabled(false);
    table_->setDataSource(this);
    table_->setDelegate(this);
    setFrame(frame);
    table_->reloadData();
}

AxAfficheSettingPage::~AxAfficheSettingPage()
{
    table_->setDataSource(nullptr);
    table_->setDelegate(nullptr);
}

void AxAfficheSettingPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (table_)
        table_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxAfficheSettingPage::showSwitch(bool on)
{
    showSwitchRow(switch_, on);
}

void AxAfficheSettingPage::onSwitchChange(bool on)
{
    AxConfigration::writeConfigWithKey(kShowAffiche, on);
    AxConfigration::sharedManager().saveFileDic();
}

axp::TableViewCell* AxAfficheSettingPage::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath&)
{
    return switchRowCell(t, kCellId, kSwitchTag, switch_, AxConfigration::readConfigWithKey(kShowAffiche).toBool(),
                         QStringLiteral("显示首页公告"), this, [this](bool on) { onSwitchChange(on); });
}

} // namespace ax
