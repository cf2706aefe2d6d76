#include "MainFrame/framework/AxTestPage.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxShellServices.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace ax {

AX_REGISTER_FACTORY(AxTestPage, "createTestPage:", &AxTestPage::createTestPage);
AX_REGISTER_FACTORY(AxTestPage, "createFillPage:", &AxTestPage::createFillPage);
extern const bool kAxTestPageFactoriesRegistered = true;

AxTestPage::AxTestPage() {
    setNavigationStatus(AxNavigationShownLeftOnly);
    // The bottom menu stays: the placeholder is often the first page of a stack
    // (the trade entry, the information entry), where no back arrow is offered.
    setMenuStatus(0);
}

QObject* AxTestPage::createTestPage(const QVariant&) {
    auto* page = new AxTestPage();
    page->setTitle(QStringLiteral("温馨提示"));
    page->setTargetName(QStringLiteral("testpage"));
    return page;
}

QObject* AxTestPage::createFillPage(const QVariant&) {
    // No title of its own: the opener gives it the function's, when it has one.
    return new AxTestPage();
}

void AxTestPage::loadView() {
    auto* view = new axp::View(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    view->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4")));
    auto* label = new axp::Label(axp::Rect(10, 100, 300, 100), view);
    label->setText(AxComponentFactory::underConstructionText());
    label->setTextAlignment(axp::TextAlignment::Center);
    label->setBackgroundColor(Qt::transparent);
    setView(view);
}

bool AxTestPage::respondsTo(AxSel sel) const {
    switch (sel) {
    case AxSel::ComponentWillDisplay:
    case AxSel::ComponentDidDisplay:
    case AxSel::ComponentWillDisappear:
    case AxSel::ComponentDidDisappear: return true;
    default: return false;
    }
}

void AxTestPage::menuBarClickedWithMenuID(QObject*, quint64 menuId) {
    auto forward = [this](const QString& name, quint64 number) {
        QObject* page = AxComponentFactory::createAndRegComponent(name, QVariant(), name);
        if (!page) return;
        AxMessage message(number, this);
        message.params().insert(QStringLiteral("targetpage"), AxMessage::objectValue(page));
        AxShellServices::distributeTradeMessage(message);
    };
    switch (menuId) {
    case 4096: AxShellServices::tradeLogout(); break;
    case 4097: forward(QStringLiteral("detailpage"), 5202); break;
    case 4098: forward(QStringLiteral("helppage"), 5203); break;
    default: break;
    }
}

} // namespace ax
