#include "MainFrame/registration/AxActiveUserPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxRequirementsConfig.h"
#include "platform/ui/Screen.h"

namespace ax {

AX_REGISTER_FACTORY(AxActiveUserPage, "createActiveUserPage:", &AxActiveUserPage::createActiveUserPage);

namespace {
std::function<void()>& redirectSlot()
{
    static std::function<void()> fn;
    return fn;
}
} // namespace

void AxActiveUserPage::setRegSuccessRedirect(std::function<void()> redirect) { redirectSlot() = std::move(redirect); }

QObject* AxActiveUserPage::createActiveUserPage(const QVariant&)
{
    auto* page = new AxActiveUserPage(axp::Rect(0, 0, axp::Screen::main().pageSize().width(), 416));
    page->setTargetName(QStringLiteral("activepage"));
    return page;
}

AxActiveUserPage::AxActiveUserPage(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownAsBuilt);
    setMenuStatus(2);
    setPageCacheType(1);
    regView_ = new AxRegristerSupportWidgets(QString());
    regView_->setFrame(axp::Rect(0, 0, axp::Screen::main().pageSize().width(), 460));
    regView_->setBackdelegate(this);
    addSubview(regView_);
    // The widget takes the page's size (the space under the navigation bar).
    regView_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

AxActiveUserPage::~AxActiveUserPage() = default;

void AxActiveUserPage::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (regView_)
        regView_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

axp::NavigationItem* AxActiveUserPage::navigationItem()
{
    axp::NavigationItem* item = AxViewPage::navigationItem();
    if (itemMade_)
        return item;
    itemMade_ = true;
    auto* cancel = new axp::Button(axp::ButtonType::System, axp::Rect(0, 0, 49, 31));
    cancel->setTitle(QStringLiteral("取消"));
    cancel->setTitleColor(Qt::white);
    cancel->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(16));
    cancel->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { leftBtnClick(); }, this);
    item->setLeftBarButtonItem(axp::BarButtonItem::withCustomView(cancel));
    if (AxViewController::exists())
        AxViewController::sharedManager().addNavRepraceLeftView(cancel, this);
    const bool login = AxRequirementsConfig::sharedManager().getAppType() == 3;
    setTitle(login ? QStringLiteral("用户登录") : QStringLiteral("用户激活"));
    return item;
}

void AxActiveUserPage::leftBtnClick()
{
    if (AxViewController::exists())
        AxViewController::sharedManager().willBack();
}

void AxActiveUserPage::regSupportLogin(AxRegristerSupportWidgets*)
{
    // The registration is on disk before the next page is shown.
    AxConfigration::sharedManager().saveFileDic();
    if (redirectSlot())
        redirectSlot()();
    else if (AxViewController::exists())
        AxViewController::sharedManager().back();
}

void AxActiveUserPage::regSupportUnLogin(AxRegristerSupportWidgets*)
{
    if (AxViewController::exists())
        AxViewController::sharedManager().back();
}

} // namespace ax
