#include "MainFrame/framework/AxPageBase.h"
#include "MainFrame/framework/AxNavInfoModel.h"
#include "MainFrame/framework/AxNetworkListenerRegistry.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"

namespace ax {

AxPageBase::AxPageBase() { AxNetworkListenerRegistry::add(this); }

AxPageBase::~AxPageBase() { AxNetworkListenerRegistry::remove(this); }

void AxPageBase::setTitle(const QString& title) {
    axp::NavigationItem* item = navigationItem();
    if (!item) return;
    auto* label = new axp::Label(axp::Rect(0, 0, axp::Screen::main().width() / 2, 44));
    label->setFont(axp::Font::systemFont(20));
    // A long title ("交易账号锁定时间设置") gets smaller rather than cut.
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.6);
    label->setTextAlignment(axp::TextAlignment::Center);
    label->setTextColor(Qt::white);
    label->setBackgroundColor(Qt::transparent);
    label->setText(title);
    item->setTitleView(label);
}

QString AxPageBase::title() const {
    // navigationItem() may create the item; the title itself does not change.
    auto* item = const_cast<AxPageBase*>(this)->navigationItem();
    if (!item) return QString();
    if (auto* label = dynamic_cast<axp::Label*>(item->titleView())) return label->text();
    return QString();
}

AxNavInfoModel AxNavInfoModel::fromPage(AxPage* page) {
    AxNavInfoModel m;
    if (!page) return m;
    if (auto* base = dynamic_cast<AxPageBase*>(page)) {
        m.setLeftView(base->repraceLeftView());
        m.setRightView(base->repraceRightView());
    }
    if (axp::NavigationItem* item = page->navigationItem()) m.setTitleView(item->titleView());
    return m;
}

} // namespace ax
